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
// line's and VAT lines' amounts, the period of a balanced invoice and the account totals. A
// refused or failed save changes nothing and says why. After a save the grid shows the lines as
// stored, so every row carries the number it has in the store.

#include "common/grid/LijstScherm.h"
#include "platform/Bedrag.h"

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
    int cpZijSprong() const override { return zijSprong_; }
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
    void leesRegels();
    void berekenTotalen();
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
    int zijSprong_ = 1;
    qint64 factuur_ = 0;
    qint64 relatie_ = 0;
    qint64 gekozenRekening_ = 0;
    QString verwijderKlaar_; // the line number the first Delete armed
    bool gekozen_ = false;   // an article was just picked for the current row
};
