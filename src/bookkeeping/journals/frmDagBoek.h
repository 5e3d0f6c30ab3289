#pragma once
// The journal definition screen ("Dagboek"), opened by the journal list to add a journal
// ("menuknop18", "Dagboek Invoeren") or to change the journal of the list's current row
// ("menuknop19", "Dagboek Wijzigen"). The user types a name (add only), then picks a contra
// account, a kind, the document-number flag and a bank format from four lists, each accepted by
// Enter under the journal rules (Combo1_KeyDown), and types a bank account in a masked box;
// "&Wijzigen" saves through DagboekOpslag and shows the list afresh. Field by field the screen
// unlocks the next field, as the rules allow. The typed boxes (name, bank account) take their
// columns' widths (the bank account's points not counted) through `VakGrens`, with its notice.
//
// Journals:
// - Definition screen `frmDagBoek` (a `Form` with the original's controls `Text1`, `Combo1`,
//   `MaskEdBox1`, `Command1`; keys are handled in one event filter in the original's key codes). The
//   field rules run on Enter in a list (`Combo1_KeyDown`); the journal on the list's row is "the
//   journal being changed" in change mode only. The save is `DagboekOpslag::VoegToe` / `Wijzig`: one
//   transaction, values bound and converted through the schema, sums in cents; when the contra
//   account moves, the account left is recomputed as own lines minus lines booked against it
//   (`DagboekOpslag::VerzamelTotaal`).

#include "bookkeeping/journals/DagBoeken.h"
#include "shell/Form.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDagBoek : public Form {
    Q_OBJECT
  public:
    frmDagBoek();

    // Controls under the original's names and indexes.
    std::array<QLineEdit*, 8> Text1{};
    std::array<QComboBox*, 4> Combo1{};
    std::array<QLabel*, 9> Label1{};
    std::array<QPushButton*, 2> Command1{};
    QLineEdit* MaskEdBox1 = nullptr;

    // The journal's name as loaded in change mode (the row the change updates).
    QString OudeDagboekNaam;
    // Characters of the contra-account list's text that hold the account number.
    int LengteTegenRekening = 0;
    // A pick with the mouse right after a list got the focus counts as Enter.
    bool KlikAlsEnter = false;

    // Refills the contra-account list from the ledger (the ledger accounts screen calls it when
    // it closes over this screen); the list's text is left empty.
    void LeesTegenRekeningNummersIn();

    // The characters a typed box takes (its column's width); 0 for a box the screen fills. The
    // keys of every box apply it.
    static int Limiet(int Index);

    // Key handlers in the original's key codes (GridToetsen) and shift states.
    void Combo1_KeyDown(int Index, int KeyCode, int Shift);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void MaskEdBox1_KeyDown(int& KeyCode, int Shift);
    void MaskEdBox1_KeyUp(int KeyCode, int Shift);
    void Command1_KeyDown(int Index, int KeyCode, int Shift);

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool WijzigModus() const;
    void ZetVeldLengtes();
    void VulKeuzeLijsten();
    void NaamControle();
    void EnterTegenRekening();
    void EnterSoort();
    void EnterDocNr();
    void EnterBankFormaat();
    void BankRekeningEnter();
    void NaarMaskerBox(QChar teken);
    void Combo1_GotFocus(int Index);
    void Text1_GotFocus(int Index);
    void MaskEdBox1_GotFocus();
    void Bewaar();
    void Sluit();
    // The account-number part of the contra-account list's text, and that part as a number.
    QString RekeningDeel();
    qint64 RekeningGetal();

    DagBoeken dagboeken_;
    QWidget* eersteFocus_ = nullptr;
    bool geactiveerd_ = false;
};
