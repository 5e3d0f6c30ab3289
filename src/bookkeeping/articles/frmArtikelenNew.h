#pragma once
// The article screen ("Artikelen"): maintains TABELF under "menuknop63" (add, change, delete,
// search with F3, prices shown including or excluding VAT with F9, the list print), and is the
// invoice line editor's article picker under "menuknop1" and the codes beginning "menuknop3"
// (Enter or a double click writes the article into the editor's current line and closes; the
// editor's saved line texts, which this list's grid controller overwrites, are given back when it
// closes, so a later click in the editor never writes this list's row there). The grid controller does
// the cell editing; this screen carries the checks of the group and VAT columns and the save of
// a whole article, which goes through the record class `Artikelen` in one transaction.
// F9 changes only what the grid shows: a save and a pick always use the stored price excluding
// VAT and the article's own VAT code.
//
// Articles and revenue lists:
// - Article screen `frmArtikelenNew`: maintenance under "menuknop63", picker under "menuknop1" and
//   "menuknop3*" (the invoice line editor is reached by name, `frmFactuurenArtikelenNew`, and its
//   grid `MSHFlexGrid1` takes the pick). F9 (key preview) changes only the display: the stored prices
//   and codes are kept per article number while prices include VAT, come back unchanged, and a pick
//   hands over the stored price excluding VAT with the article's own code; "&Invoeren"/"&Wijzigen"
//   switch the display back first. Insert in the group column's list opens `frmArtikelGroepenNew`.
//   Under "menuknop61" the screen is the narrow list under the line editor (`PlaatsOnderEditor`: the
//   editor's width, 3500 twips high, bottom on the editor's bottom, 100 twips right of it).

#include "bookkeeping/articles/ArtikelGroepen.h"
#include "bookkeeping/articles/Artikelen.h"
#include "common/grid/LijstScherm.h"

#include <QHash>
#include <QPair>

class QLabel;
class QLineEdit;

class frmArtikelenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { ArtNr, GrNr, Code, Omschrijving, Eenheid, Prijs, BTWCode, ID, AantalKolommen };

    frmArtikelenNew();

    std::span<const LijstKolom> Kolommen() const override;
    QString HostTag() const override { return QStringLiteral("F3 Is actief"); }
    QLineEdit* Text3() override { return Text3_; }
    QLabel* Label3() override { return Label3_; }

    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // F9 anywhere on the screen switches the price display.
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // True while the grid shows prices including VAT.
    bool PrijzenInclusief() const { return inclusief_; }
    // Switches the price display (F9).
    void WisselPrijsWeergave();
    // The list print: Afdruk.txt, Afdruk.rtf, opened in the word processor.
    void DrukArtikelLijst();
    // The search the box runs on every key released in it: the articles whose description,
    // code or unit holds the box's text.
    void ZoekNaar();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("Artikelen.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Kiezer() const;
    bool Onderhoud() const;
    void Vul(platform::RecordSet& rs);
    void PlaatsOnderEditor();
    void Verwijder();
    bool ControleerGroep();
    bool ControleerNummer();
    bool ControleerBTW();
    void Bewaar();
    void Kies();
    QString Cel(int kolom) const;
    // The stored price (excluding VAT) and VAT code of a row, whatever the grid shows.
    QPair<QString, QString> Opgeslagen(int rij) const;

    QLineEdit* Text3_ = nullptr;
    QLabel* Label3_ = nullptr;
    Artikelen artikelen_;
    ArtikelGroepen groepen_;
    bool inclusief_ = false;
    // Price and VAT code as stored, by article number, while prices include VAT.
    QHash<QString, QPair<QString, QString>> exclusief_;
    QStringList bewaardeRegelTeksten_; // the editor's saved line texts while this list picks
};
