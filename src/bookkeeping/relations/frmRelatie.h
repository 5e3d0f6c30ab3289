#pragma once
// The edit screen of one relation (debtor, creditor or sub-administration): 45 fields worked
// from the keyboard one after the other, the masked fields (discount, VAT number, bank accounts,
// BICs) in one masked edit box laid over the field, the VAT account in a combo box. Opened by
// the relation list in one mode (enter, change, delete); the mode button saves through the
// kind's record class in one transaction and keeps the list in step.
//
// Relations:
// - Edit screens: `frmRelatie` keeps the field table (label, width, member) once; the masked fields
//   use one `QLineEdit` with an input mask laid over the field, written back into field and record
//   only on the user's edits (`textEdited`), so a stored text that does not fit a mask is never
//   overwritten by merely passing through. The untyped places of a mask stay blank (no prompt
//   character on screen) and the box opens selected, so the first key replaces the value; the
//   discount field shows its value with two decimals. Saving strips the masks' dots and blanks.
// - Typing, alike in every kind: a field reached by a key has the caret at the start of its text,
//   and a typed character replaces the one after the caret (a selection the user made is
//   replaced whole; a new relation's proposed number is selected, so the first key replaces it).
//   A field's width holds what is typed through `VakGrens`: a character beyond it is refused with
//   the notice, and a longer stored value is shown and kept whole. A relation opened to be
//   deleted asks for the second press with the keyboard on "&Verwijderen".

#include "bookkeeping/relations/RelatieSoort.h"
#include "bookkeeping/relations/Relaties.h"
#include "shell/Form.h"

#include <QPointer>
#include <QStringList>
#include <array>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRelatie : public Form {
    Q_OBJECT
  public:
    explicit frmRelatie(RelatieSoort soort);
    const RelatieSoortInfo& Info() const { return Soort(soort_); }

    // One field of the card: its label, the width its column holds, the record member it shows
    // (none for the number) and whether lower-case letters are refused in it. The keys apply the
    // table, so a field added to it is held to its width and rule without more.
    struct VeldInfo {
        const char* label;
        int breedte;
        QString module1ext::RelatieRecord::* lid;
        bool geenKleineLetters;
    };
    static constexpr int AantalVelden = 45;
    static const VeldInfo& Veld(int i);
    // How a field takes what is typed: as text (held to its width and rule), J or N, through the
    // masked box, picked in the VAT accounts' box, as a country's two letters, or not at all.
    enum class Vorm { Tekst, JaNee, Masker, Keuze, LandCode, Vast };
    Vorm VormVan(int veld) const;
    RelatieSoort SoortVanScherm() const { return soort_; }

    QLineEdit* Text1(int i) const { return velden_[i]; }
    QLabel* Label1(int i) const { return labels_[i]; }
    QComboBox* Combo1() const { return combo_; }
    QLineEdit* MaskEdBox1() const { return masker_; }
    QPushButton* Command1(int i) const { return knoppen_[i]; }

    QStringList OudeVeldTeksten;
    int HuidigVeldIndex = 0;

    // True when the number of a new relation is refused (the refusal is in the status bar).
    bool ControleerNieuwNummer();
    // Enter on the mode button: enters, changes or deletes by the mode.
    void Bewaar();
    // Shows the relation's info text, or creates its file the first time.
    void OpenInfoTekst();
    // The name and address fields into the list's current row.
    void StuurNAWGegevensNaarLijst();
    // The mask of a masked field, in the masked box's own notation ("" for other fields).
    QString Masker(int veld) const;

  protected:
    void Form_Load() override;
    // The field the opening's action starts in (the number of a new relation, the name of one
    // changed), or the button that confirms a delete.
    QWidget* EersteInvoer() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsJN(int veld) const;
    bool IsMasker(int veld) const;
    bool Ingeschakeld(int veld) const;
    void VeldKrijgtFocus(int i);
    bool VeldToets(int i, const QKeyEvent& toets);
    bool MaskerToets(int KeyCode);
    void ComboToets(int KeyCode);
    void KnopToets(int index, int KeyCode);
    void VeldVerlaten(int i);
    // Delete mode: the request for the second press, with the keyboard on the mode button.
    void VraagBevestiging();
    void Sluit(bool focusOpLijst);
    void NaarVeld(int i);
    void Vooruit(int i);
    void Terug(int i);
    void KopieerVelden();
    void ToonRecord();
    void ToonVoorkeuren();
    void Melding(const QString& tekst);
    class frmRelatieLijst* Lijst() const;

    RelatieSoort soort_;
    RelatieKlasse klasse_;
    std::array<QLineEdit*, 45> velden_{};
    std::array<QLabel*, 45> labels_{};
    QComboBox* combo_ = nullptr;
    QLineEdit* masker_ = nullptr;
    std::array<QPushButton*, 2> knoppen_{};
    QPointer<QWidget> eerste_; // where the keyboard goes when the card shows
};

class frmDebiteur : public frmRelatie {
    Q_OBJECT
  public:
    frmDebiteur() : frmRelatie(RelatieSoort::Debiteur) {}
};
class frmCrediteur : public frmRelatie {
    Q_OBJECT
  public:
    frmCrediteur() : frmRelatie(RelatieSoort::Crediteur) {}
};
class frmSubAdministratie : public frmRelatie {
    Q_OBJECT
  public:
    frmSubAdministratie() : frmRelatie(RelatieSoort::SubAdmin) {}
};
