#pragma once
// The telebanking screen of one bank journal: the bank and format of the journal, the
// statement folder and its files of the format's extension, the date "Datum vanaf" and the
// import press. Opened only by the journal list on Enter on a bank journal (menu "TeleBanking"),
// after it has set HuidigDagboek and BankDagboekDatum.
//
// MT940 statements delivered as ".940" in the bank's folder are renamed to ".SWI" when the
// screen becomes active (GetFiles).
//
// A file is checked when it is chosen (Enter or a double click in the file list) and again at
// the press; the press hands the file to the import of the journal's bank and the file's kind
// (MT940 or CSV) and shows its outcome. "Verwijder" removes the journal's booking lines after
// asking.
//
// Telebanking:
// - Screen `frmTeleBanking`: bank and format cells from `TABELC.BANKFORMAT` with the four
//   substitutions, the folder view of `MapWeergave`, a file list of the format's extension (MT940
//   also ".940"; nothing is renamed), the date box, "&Importeren"/"&Afsluiten" and the label
//   "Verwijder", which asks first and removes the journal's lines in one transaction, closing the gap
//   in `Regel` and recomputing the totals (and their `TelebankRegel` rows). MT940 files are listed
//   under ".swi", ".940" and ".sta". The file list takes the width of its longest name (the banks
//   name statements after account and period) and the screen grows with it within the work area
//   (`VerbreedBestanden`); it never narrows while open. `ControleerBank` is the room for a bank's own
//   statement check: for the bank named in `BankNaam` ("INGBank", "RaboBank", "ABN-AMRO") it says the
//   check is still to come.
#include "shell/Form.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
namespace platform {
class FlexGrid;
}

class frmTeleBanking : public Form {
    Q_OBJECT
  public:
    frmTeleBanking();

    platform::FlexGrid* MSHFlexGrid1 = nullptr; // "Bank", "FORMAAT", "ID"; one data row
    QTreeView* Dir1 = nullptr;                  // the folder list
    QFileSystemModel* Dir1Model = nullptr;
    QListWidget* File1 = nullptr;    // the statement files of the format's extension
    QLabel* Label2[2] = {};          // "Huidig Pad:", "Verwijder"
    QLineEdit* Text1 = nullptr;      // the folder list's path
    QLabel* Label1[2] = {};          // "Datum vanaf:", "Lokatie van het telebank-bestand" (hidden)
    QLineEdit* MaskEdBox1 = nullptr; // "Datum vanaf", dd-mm-yyyy
    QPushButton* Command1[2] = {};   // "&Afsluiten", "&Importeren"

    QString Dir1Path() const { return pad_; }
    // Opens a folder in the folder list and lists its statement files.
    void Dir1Open(const QString& map);
    // The file list's pattern: "*." and the format's first three letters in lower case.
    QString Patroon() const;
    // Enter (or a double click) in the file list: the chosen file's check.
    void File1_Kies();
    void Command1_Click(int index);
    // Gives each ".940" file of the folder the extension ".SWI" (runs for an MT940 journal on the
    // bank's own folder each time the screen becomes active). A file whose new name is taken
    // already, in any letter case, keeps its name and stays listed; nothing is overwritten. A
    // rename that fails leaves the file as it was.
    void GetFiles(const QString& map);
    // A click on "Verwijder".
    void VerwijderDagboekRegels();
    // Room for a bank's own statement check: for the three banks that will have one, the status
    // bar says it is not there yet; for any other bank name nothing happens.
    static inline QString BankNaam;
    void ControleerBank();

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    QWidget* EersteInvoer() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QString Bank() const;
    QString Formaat() const;
    QString GekozenBestand() const;
    // The check of a file of that bank and extension; true for a pair without a check.
    bool Controleer(const QString& bestand) const;
    void VulBestanden();
    void VerbreedBestanden();
    void Importeer();
    QString pad_;
    bool wisBijEersteToets_ = false;
};
