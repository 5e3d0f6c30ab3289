#pragma once
// The line editor of one invoice ("Artikelen voor Factuur n ..."): its article, free-text and
// comment lines in a grid, a status row with the line number, debtor, invoice and the totals
// excluding and including VAT, and the revenue-account list a free-text line picks its account
// from. What it does depends on the menu code it opens under: "menuknop1" (the journal road) and
// "menuknop3*" (the mutation overviews) enter and change lines; "menuknop61" (the invoice list)
// and "menuknop65" (the invoice check) show them.
//
// Every way out of the screen in the entry modes runs the totals pass (debtor line, VAT lines and
// account totals at the rates of the invoice's date); a failed pass keeps the screen open.
//
// A line is saved with Enter in the VAT column, in one transaction with everything that follows
// from it: room made at its number, the line, its VAT line when the invoice lacks one, the debtor
// line's and VAT lines' amounts, the period of a balanced invoice and the account totals. Its
// checks read in that transaction too, and what they read (the debtor line, the VAT table of the
// invoice's date) is passed on to the store rather than read again. A refused or failed save
// changes nothing and says why. After a save the grid shows the lines as
// stored, so every row carries the number it has in the store.
//
// Invoicing:
// - Journal road (`frmFactuurKiezen`, `frmFactuurenArtikelenNew`): Enter on the invoicing journal
//   opens the choice (five boxes over a plain panel; the date is typed in the masked box
//   `MaskEdBox1`). Enter in the subject makes a new invoice (`mutatieboeken::MaakNieuweFactuur`) or
//   rewrites the head (`ReplaceMutatieBoekenVanuitBoekingenFactuur`, which also moves every row's
//   date and period and gives the VAT lines the subject), sets `FactuurKiezenDatum` and
//   `FactuurKiezenRegelNummer` (module1ext_Facturen.h) and opens the editor for the *invoiced*
//   relation. Down in the number box opens the invoice list as picker (under "menuknop1" its Enter
//   hands the number back through `frmFactuurKiezen::NeemFactuurOver`). The editor takes its Enter
//   column by column itself (`ga(kolom)`: the controller does not move on), opens the article picker
//   (`frmArtikelenNew` writes the pick into its current row) and, for a free-text line (F5), the
//   revenue-account list `MSHFlexGrid3` (Up/Down, PageUp/PageDown or a click move its current row,
//   Enter takes that row's account); each line needs its own chosen account. A save (Enter in the VAT
//   column) runs in one transaction: the store's `VoegFactuurRegelToe` (room at the number, the line,
//   its VAT line dated as the line, on the code's account from the VAT table the save read in that
//   transaction) or `ReplaceFacturenVanuitBoeken` plus
//   `InsertFactuurBTWinMutatieBoeken`, then `FactuurOpslag::WerkFactuurBij`; on a refusal or failure
//   nothing is stored and the status bar says why. After a save or delete the grid is read again from
//   the store, so every row shows its stored number; a new line saved from the last row behind every
//   line shown moved none of them, so only its own row is read (and the empty row added), as the
//   whole grid read again would show it. Delete needs a second press on the same line
//   (any other key disarms it); the closed check (`IsBoekingEchtDicht` with the invoice's debtor
//   line) guards saves and deletes in every mode. The store dates article and VAT lines with the
//   invoice's own date in every mode. A head rewrite in the choice runs `WerkFactuurBij` in the same
//   transaction (a new date may fall under other rates), and every way out of the editor in the entry
//   modes and under "menuknop65" ("&Afsluiten", Esc on the button or the last row, the frame's close)
//   runs it in `Form_QueryUnload`: booked and printed VAT never differ; a failed pass keeps the
//   editor open. The status row stands left under the grid, "&Afsluiten" right of it.

#include "bookkeeping/invoices/FactuurBedragen.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "common/grid/LijstScherm.h"
#include "platform/Bedrag.h"

#include <array>
#include <optional>

class frmFactuurenArtikelenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Regel, Artikelen, ArtNr, Aantal, Prijs, Korting, Bedrag, BTW, ID, AantalKolommen };
    enum Knoppen { Afsluiten, Invoeren, Verwijderen };

    frmFactuurenArtikelenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override {
        int toets = 13;
        Command1_KeyDown(Index, toets, 0);
    }
    void VulCombo1(QComboBox* lijst) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* lijst) override;
    QWidget* MSHFlexGrid3() override;

    platform::FlexGrid* MSHFlexGrid4 = nullptr; // the status row
    platform::FlexGrid* Rekeningen() const { return rekeningen_; }
    // The invoice total excluding VAT as last computed.
    platform::Bedrag TotaalExclusief;
    // The revenue account chosen for the free-text line being entered (0: none yet).
    qint64 GekozenOmzetRekening() const { return gekozenRekening_; }

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("ArtikelenopFactuur.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    bool Form_QueryUnload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool invoerModus() const;
    QString cel(int kolom) const;
    void zetCel(int kolom, const QString& tekst);
    bool vrijeTekst() const { return cel(ArtNr) == "-1"; }
    using RijTeksten = std::array<QString, AantalKolommen>;
    // A stored line's row as the grid shows it, `nummer` its place among the rows; none for a
    // line the grid does not show.
    static std::optional<RijTeksten> rijTeksten(const FactuurOpslag::ArtikelRegel& rg, int nummer);
    void leesRegels();
    // After a new line `regel` saved from the grid's last row `rij`: when the save moved no line
    // shown above it, that row shows the line as stored and an empty row follows, as leesRegels
    // would leave them; false (nothing changed) otherwise.
    bool toonNieuweLaatsteRegel(int rij, qint64 regel);
    void berekenTotalen();
    // The amounts in the status row, kept as FactuurTotalen and TotaalExclusief.
    void toonTotalen(const FactuurBedragen::Totalen& t);
    void ga(int kolom);
    void openKiezer();
    void maakVrijeTekst();
    void enterKorting();
    void bewaar();
    std::optional<qint64> omzetRekening(qint64 artikel, int code);
    void verwijder();
    void toonRekeningen();
    void kiesRekening();
    void sluit(bool metTotalen);
    bool meld(const QString& tekst);

    platform::FlexGrid* rekeningen_ = nullptr;
    qint64 factuur_ = 0;
    qint64 relatie_ = 0;
    qint64 gekozenRekening_ = 0;
    QString verwijderKlaar_; // the line number the first Delete armed
    bool gekozen_ = false;   // an article was just picked for the current row
};
