#pragma once
// The base of the customer card and the machine card: a column of labelled boxes (Label1(i),
// Text1(i)) in a frame, one masked editor (MaskEdBox1(0)) laid over the masked box that has the
// focus and written back into it only on the user's own edits (so a stored text that does not
// fit the mask is never overwritten by passing through), one drop-down list (Combo1) laid over a
// box, the action button Command1(0) that acts on its second press and "Afsluiten" Command1(1).
// The label of the box with the focus turns green. A card names its boxes, masks, moves and
// what the action does.
//
// Service customers and machines:
// - Cards `frmKlantIVW`, `frmMachineIVW` stand on `KaartScherm`: one column of boxes (a box's limit
//   holds for typed and pasted text only (`VakGrens`), so a longer stored value is shown and kept whole;
//   a box whose table entry names the characters it takes refuses any other, typed or in a paste,
//   which is refused whole, and says in the status bar what it takes), one masked editor written
//   back only on the user's edits, one drop-down list, the action button acting
//   on its second press (the panel-3 text). Each save or delete runs in one `platform::Transaction`;
//   the home screen, `DubbeleRecords.txt` and the notes file follow only a commit, and a failure
//   shows red with nothing changed. The green of the field that has the focus is set on its label's
//   palette (`KaartScherm::MarkeerLabel`, also the visit screen's, through `Form::MarkeerLabel`,
//   which the relation screen uses for its selection colours too): a style sheet taken off again
//   would leave the label in the application's letter. Esc in a field closes the customer card and
//   takes the machine card's keyboard to "Afsluiten" first (`EscSluitVeld`). A new customer number is
//   checked again in the save; a new machine takes the highest stored number + 1; a clean-up deletes
//   a second row of the same key by `ID` (the first stays) and logs it.

#include "shell/Form.h"

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class KaartScherm : public Form {
    Q_OBJECT
  public:
    // One box: its caption and the limit of what is typed into it, the width of the column it
    // is stored in (a longer stored value is shown and kept whole; a key beyond the limit is
    // refused with a notice), that column: its table and name ("" for a box the card works out
    // and does not store), and the characters it takes ("" any). The card and anything that
    // checks it read this one table.
    struct Veld {
        QString kop;
        int lengte = 0;
        QString tabel;
        QString kolom;
        QString tekens;
    };
    // Places in twips: labels at labelX, boxes at veldX (veldBreedte wide), row i at y0 + dy*i.
    struct Opmaak {
        int labelX, labelBreedte, veldX, veldBreedte, y0, dy;
        QRect knop0, knop1; // the action button and "Afsluiten"
        QSize frame;
    };
    KaartScherm(const QString& naam, const std::vector<Veld>& velden, const Opmaak& opmaak);

    QLineEdit* Text1(int i) const { return velden_.at(i); }
    QLabel* Label1(int i) const { return labels_.at(i); }
    QLineEdit* MaskEdBox1() const { return masker_; }
    QComboBox* Combo1() const { return combo_; }
    QPushButton* Command1(int i) const { return i == 0 ? actie_ : afsluiten_; }
    int HuidigVeld = 0;
    int AantalVelden() const { return int(velden_.size()); }
    // Box i as the card's table describes it.
    const Veld& Opgave(int i) const { return opgaven_.at(i); }

    // "Druk nogmaals op de knop <actie> om het <actie> te bevestigen."
    static QString Bevestiging(const QString& actie);
    // The notice of a character refused by a box that takes only `tekens`, which it names.
    static QString TekenMelding(const QString& tekens);
    // The green of the field that has the focus on its label, or the label back as it was.
    static void MarkeerLabel(QLabel* label, bool aan);
    // The action button: the first press shows the confirmation (after Voorwaarde), a press while
    // it still stands acts (Actie).
    void Command1_Click(int Index);

  protected:
    // The mask of a box in the original's notation ("##.###", "AAAA.AAAA.####.####.##"); "" none.
    virtual QString Masker(int veld) const = 0;
    // Where Enter, Down and Up go from a box (-1: stay; a box may also act itself and return -1).
    virtual int NaEnter(int veld) = 0;
    virtual int NaOmlaag(int veld) = 0;
    virtual int NaOmhoog(int veld) = 0;
    // Checks of the first press; false refuses (the card said why).
    virtual bool Voorwaarde() { return true; }
    // The second press.
    virtual void Actie() = 0;
    virtual void VeldKrijgtFocus(int veld) { (void)veld; }
    virtual void VeldVerlaten(int veld) { (void)veld; }
    // A key in the drop-down list (Enter, Esc, ...); true when used.
    virtual bool LijstToets(int KeyCode) {
        (void)KeyCode;
        return false;
    }
    // A key released in a box (after it changed the text).
    virtual void VeldToetsOp(int veld, int KeyCode) { (void)veld, (void)KeyCode; }
    // A character typed into a box (an emoji whole); false refuses it. By default the characters
    // the box's table entry names.
    virtual bool MagTeken(int veld, const QString& teken) {
        const QString& t = opgaven_.at(veld).tekens;
        return t.isEmpty() || t.contains(teken);
    }
    // The help topic of F1.
    virtual QString HelpOnderwerp() const { return {}; }
    // Esc in a field (or in the masked editor) closes the card, or takes the keyboard to
    // "Afsluiten" first, where a second Esc closes it.
    virtual bool EscSluitVeld() const { return false; }

    void NaarVeld(int veld);
    // The box's text with the masked editor's prompts ("_") and points removed.
    static QString ZonderMasker(const QString& tekst);
    // Shows the list over a box with these entries and gives it the focus.
    void ToonLijst(int veld, const QStringList& regels);
    void VerbergLijst();

    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QFrame* frame_ = nullptr;

  private:
    bool veldToets(int veld, int KeyCode);
    // Each box's caption, limit in characters (held for typed and pasted text, VakGrens) and column.
    std::vector<Veld> opgaven_;
    std::vector<QLabel*> labels_;
    std::vector<QLineEdit*> velden_;
    QLineEdit* masker_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* actie_ = nullptr;
    QPushButton* afsluiten_ = nullptr;
};
