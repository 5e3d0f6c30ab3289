#pragma once
// The article group screen ("Artikelgroepen"): maintains TABELE under "menuknop64", and is
// opened over the article screen by Insert in its group column. A group has a name and one
// revenue account per VAT code; a save stores the row, moves the group's booked invoice article
// lines to a changed account and recomputes both accounts' totals in one transaction (record
// class `ArtikelGroepen`). Group 0 serves the invoices' comment lines and is never changed or
// deleted here.

#include "bookkeeping/articles/ArtikelGroepen.h"
#include "common/grid/LijstScherm.h"

#include <optional>

class frmArtikelGroepenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Omschrijving, BT0, BT1, BT2, BT5, BT6, ID, AantalKolommen };

    frmArtikelGroepenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;

  private:
    bool VanuitArtikelen() const;
    void NeemOudeWaarden();
    void Bewaar();
    void Verwijder();
    QString Cel(int kolom) const;

    ArtikelGroepen groepen_;
    // The row's number and accounts as stored when its edit began; a save re-posts from these
    // accounts only. No number: a new group.
    std::optional<qint64> oudNummer_;
    ArtikelGroepen::Rekeningen oudeRekeningen_;
};
