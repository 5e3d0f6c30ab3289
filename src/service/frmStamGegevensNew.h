#pragma once
// The master-data screen ("Beheer van de stamgegevens"): a list of ten tables at the top left,
// the chosen table's rows in the data grid below it (the grid the controller is attached to),
// a notice line between them for the delete question and four buttons on the right. Rows are
// added (Invoeren) and changed (Wijzigen) by typing; Enter in the last visible column stores the
// row. Verwijderen (and Delete in the table list or in the first column) asks first and deletes
// at the second press, a machine type only while no machine uses it. The firm details are
// changed row after row: a row chosen with the arrows, Wijzigen or Enter (or a character typed
// on it), the value, Enter, which stores it and ends the change on that row; their labels are
// fixed, so the change starts in the value (End, Home, F2 and the arrows keep its text, as in
// every grid) and what is typed on a label goes to the value. A cell takes what its column
// holds; a longer text (from an older file) is named when its change opens, never cut unseen.
// Every save and delete is one transaction with bound values; a save that writes nothing says
// why. The window takes its size from the chosen table: 6000 twips wide for the first five, its
// grid's width (the columns x 1.07) x 1.05 for the others, 4805 high, 1900 below the top, by the
// home screen's right edge.
//
// Service master data, phone book and modem:
// - Master-data screen `frmStamGegevensNew` (a `LijstScherm`): the table list `TabelLijst` (its own
//   grid, no controller), `Label1`, the data grid `MSHFlexGrid1` with the controller, laid out per
//   table with `ZetKolommen` from one table of `Opzet` (list entry, table, key, columns, fields, help
//   topic). A save (Enter in the last visible column) or a delete goes through the table's record
//   class (`SchrijfRij`, `VerwijderUitTabel`; the existence test `StamSchrijven::Bestaat`) in one
//   `Transaction` with bound values (the mail addresses by the screen's own statements, each
//   kept whole). A save that writes nothing says why in red (key found while adding,
//   missing while changing, a port other than 1-9, a prefix other than one digit or none, a key
//   that is no whole number, a refused statement).
//   Verwijderen, and
//   Delete in the table list or the grid's first column, ask first ("ID n verwijderen?", "MachineNr
//   n verwijderen?", or the in-use notice) and delete at the second press on the same row; another
//   row asks again, and a machine type's use is tested at both presses. Reason 1 keeps Verwijderen
//   and Wijzigen off. `Telefoon` and `overige` rows are not deleted (only the grid row goes; the next
//   choice shows them again).
// - Grid key routine for outside callers (`mshflexgrid2_KeyDown`): Delete asks and deletes as the
//   Verwijderen button does (the row leaves the grid too); after every key the buttons follow the row
//   (`ZetKnoppen`: reason 1 is neither changed nor deleted).

#include "common/grid/LijstScherm.h"
#include "common/mail/MailAdres.h"
#include "service/Articles.h"
#include "service/BedrijfsGegevens.h"
#include "service/CodeTabellen.h"
#include "service/Telefoon.h"

#include <QString>

class QLabel;

class frmStamGegevensNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    // The tables in the order of the list; the index is GekozenTabel.
    enum Tabel {
        Facturatie,
        Redenen,
        StatusGarantie,
        TelefoonInstellingen,
        Kantoormedewerkers,
        Medewerkers,
        Telefoonnummers,
        Machines,
        Mailadressen,
        ServiceRapportGegevens,
        AantalTabellen
    };
    enum KnopIndex { Afsluiten, Invoeren, Verwijderen, Wijzigen };

    frmStamGegevensNew();

    static constexpr const char* Titel = "Beheer van de stamgegevens";
    // The window's size and place in twips: the first five tables (two or three short columns)
    // in a narrow window, the others as wide as their grid (its columns x 1.07) and 5% more for
    // the frame; always as high, at the same height below the top.
    static constexpr int SmalleBreedte = 6000;
    static constexpr int Hoogte = 4805;
    static constexpr int Boven = 1900;
    static int Breedte(int tabel);
    static constexpr const char* IdKomtAlVoor = "Deze ID komt al voor, kies een andere.";
    static constexpr const char* InGebruik = "Deze machine kan niet verwijderd, want is in gebruik.";

    platform::FlexGrid* TabelLijst = nullptr; // the list of the ten tables
    QLabel* Label1 = nullptr;                 // the delete question or the in-use notice
    int GekozenTabel = 0;

    std::span<const LijstKolom> Kolommen() const override;
    // Shows table `index`: its columns, its rows, the buttons it allows.
    void KiesTabel(int index);
    // Stores the data grid's current row (Enter in its last visible column).
    void SaveStamGegevens();

    void Command1_Click(int Index) override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // The data grid's key routine for outside callers: Delete asks for and deletes the current
    // row as the Verwijderen button does (the row leaves the grid too); after any key the
    // buttons follow the row (reason 1 is neither changed nor deleted).
    void mshflexgrid2_KeyDown(int& KeyCode, int Shift);

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void VulTabel();
    // The frame of the chosen table: its width, the fixed height, its place by the home screen.
    void ZetMaat();
    // The edit box of a firm detail moved from its label to its value.
    void NaarWaarde();
    // After a new row was stored (row `opgeslagen`), the next entry on a fresh row below it.
    void VolgendeInvoer(int opgeslagen);
    void DrukVerwijderen();
    bool VerwijderRij(const QString& sleutel);
    // The shown table's row written or deleted through its record class; false with the
    // reason in the connection's LastError.
    bool SchrijfRij(bool invoeren, const QStringList& cellen);
    bool VerwijderUitTabel(const QString& sleutel);
    void ZetKnoppen();
    void ZetLijstKleur();
    QString Cel(int kolom) const;
    bool Meld(const QString& tekst); // red notice, false
    // A text of row `rij` longer than its column (a value an older file holds) is said when its
    // change opens, with what will be stored: the store cuts it to the column.
    void MeldTeLang(int rij);

    QString vraagSleutel_; // the key the delete question named; empty: no question
    bool verwijderenToegestaan_ = false;
    bool opgeslagen_ = false; // the last Enter stored its row
    Factuur factuur_;
    Reden reden_;
    ::Status status_;
    Telefoon telefoon_;
    KantoorMW kantoorMW_;
    Monteur monteur_;
    TelefoonBoek telefoonBoek_;
    Articles articles_;
    MailAdres mailAdres_;
    Overige overige_;
};
