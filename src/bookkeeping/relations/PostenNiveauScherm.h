#pragma once
// The drill-down of the open-items screens (frmPostenNew, frmAlleRelatiesPostenNew,
// frmRelatiePostenNew, frmRelatieGrootboekKaartNew): levels shown one at a time in one grid,
// from a list (items, relations, a card's lines) down to an invoice's booking lines and its
// article lines. What the levels do is written here once:
// - Enter asks the screen whether the current row opens the next level (`Opent`); when it does,
//   the row goes on the level stack, the next level is laid out (`NiveauKolommen`) and filled
//   (`Toon`), its row is marked and the list gets the focus.
// - Esc in the list and "&Afsluiten" go back one level: the level above is laid out and filled
//   again with the row it was left on at hand; on level 1 the screen closes (`Sluit`).
// - F5 and the Posten button switch open and all items on levels 1 to `Regels::wisselTot` (the
//   grid controller has switched ToonAllePosten before it passes F5 on; it lets F5 through only
//   while `PostenWisselbaar`, which the layout of each level sets); the level is filled again.
// - A moves to "&Afsluiten" on every level (so A then Esc, Esc on a button, closes the screen
//   from wherever it stands), P to the Posten button and D, on level 1 of a screen that prints,
//   to "Af&drukken"; the moving keys (PgUp, PgDn, End, Home, Up, Down) go to `Beweegt`.
// A screen gives its levels' columns and fills, its close, its print and the rules of `Regels`.

#include "common/grid/LijstScherm.h"

#include <vector>

class QLabel;

class PostenNiveauScherm : public LijstScherm {
    Q_OBJECT
  public:
    // The button bar every open-items screen has (a screen that does not print hides index 2).
    enum Knoppen { Afsluiten, Posten, Afdrukken };
    // Why a level is filled: going down into it, coming back up into it, or F5 on it.
    enum class Aanleiding { Neer, Terug, Wissel };

    // The level shown: 1 the screen's first list, one more for each Enter that opened a level.
    int Niveau() const { return int(gekozen_.size()) + 1; }

    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    // A in the list, before the grid controller sees it (see MSHFlexGrid1_KeyDown).
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // Enter and Esc type nothing into the screen's controls.
    void Form_KeyPress(int& KeyAscii) override;

  protected:
    // Where the four screens differ in the way they walk their levels.
    struct Regels {
        int niveaus = 3;                 // the deepest level
        int wisselTot = 1;               // F5 and the Posten button work on levels 1 to this
        bool afdrukken = true;           // "Af&drukken" prints level 1 (D moves to it there)
        bool pAlleenInKolom0 = false;    // P moves to the Posten button only from column 0
        bool terugWistMelding = true;    // going back (and closing) first clears the status message
        bool escOpKnopNaarLijst = false; // Esc on a button gives the list the focus (else it closes)
    };

    PostenNiveauScherm(const QString& naam, const QStringList& knoppen, Regels regels);

    // Back to level 1 (the screen's load), laid out; the screen fills it.
    void BeginOpNiveau1();
    // The Posten button and the F5 hint name what F5 shows next: "Alle &Posten" while the open
    // items are shown, "Openst. &Posten" (the hint `openHint`) while all are.
    void ZetPostenKnop(QLabel& hint, const char* openHint = "<F5>=Openst. posten");

    // The columns of `niveau`.
    virtual std::span<const LijstKolom> NiveauKolommen(int niveau) const = 0;
    // Whether row `rij` of level `niveau` (below the deepest) opens the next level; when it does,
    // the screen keeps what that level shows (the chosen invoice, relation, line). False leaves
    // the level as it is (a message the screen gives stays).
    virtual bool Opent(int niveau, int rij) = 0;
    // Fills the level now shown (already laid out, unless `waarom` is Wissel) and puts its current
    // row. `rij` is, with Terug, the row this level was left on; otherwise the row chosen on the
    // level above (0 on level 1).
    virtual void Toon(Aanleiding waarom, int rij) = 0;
    // Esc or "&Afsluiten" on level 1.
    virtual void Sluit() = 0;
    // After a level's columns are laid out: a screen that takes each level's own width sets it.
    virtual void NiveauUitgelegd(int niveau) { (void)niveau; }
    // "Af&drukken" on level 1.
    virtual void Druk() {}
    // A moving key after the controller moved the row; by default the relation panel follows.
    virtual void Beweegt(int KeyCode, int Shift);

    void Kies();
    void Terug();

  private:
    void LegNiveauUit();
    void Markeer();

    Regels regels_;
    std::vector<int> gekozen_; // per level above the one shown: the row that opened the next
};
