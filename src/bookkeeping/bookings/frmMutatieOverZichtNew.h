#pragma once
// The mutation overview ("MutatieOverzicht"): the booking lines of the booking period of one
// ledger account in line order ("menuknop31") or date order ("menuknop32") -- of one relation
// when the account is a collective one --, of one cost centre ("menuknop75", by line or by date),
// or those a typed search finds ("menuknop33", the search box above the list). Under the list
// the debit and credit totals and their balance. F5 switches between all lines and open items
// (invoice groups whose counted amounts do not cancel); Enter opens a line in the booking screen
// (or an invoicing journal's invoice in the invoice editor) and the overview comes back on that
// row when the opened screen closes; Esc closes it and shows the screen it came from.
//
// Mutation overview and ledger card:
// - Overview (`frmMutatieOverZichtNew`, a `LijstScherm`): the mode is the menu code at load (31/32 an
//   account, by line or date, of one relation on a collective account; 75 a cost centre,
//   `cpKostenPlaats`/`cpVolgorde`; 33 the search). The account is taken at load from the picker's
//   `cpMutatieZoekReken`, so a line opened in the booking screen does not change it. The store's rows
//   35-40 select the lines (bound, index-served); `MutatieOverzicht::Lees` makes rows and totals
//   without a window: the amount rules per account kind, the open-items verdict from the walk (a
//   settled invoice group goes whole, the last one too; the totals keep it), the invoice line in the
//   opening balance's row. Its rows are arrays of texts (a repeated journal code, relation or date
//   shared, not made again; a line's own texts stand many to a shared block, `platform::TekstBlok`,
//   each still an ordinary `QString`), moved into the grid's cells by `FlexGrid::VulRijen`, the
//   grid's bulk fill that `LijstScherm::VulRijen` uses for every list. Every activation lists all
//   lines again and returns to the row of the line opened last (`cpMutatieZoekRegel`); Enter sets the
//   booking-line globals, `VorigeMenuKnop` and `BoekingVanuitOverzicht`, hides the overview and shows
//   the booking screen (or the invoice editor, by name), whose unload shows it again. A journal or
//   debtor that is gone is said and nothing opens.

#include "bookkeeping/bookings/MutatieOverzicht.h"
#include "common/grid/LijstScherm.h"

#include <QTimer>

class QLineEdit;

class frmMutatieOverZichtNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    using Kolom = MutatieOverzicht::Kolom;
    enum Knoppen { Afsluiten };

    frmMutatieOverZichtNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    QWidget* Text1(int Index) override;

    // Fills the list and the totals for the screen's mode (the search mode: empties them).
    void ToonMutaties();

    // The search box's search: waits ZoekVertraging ms after the last key; tests set 0 and call
    // ZoekNu. A newer key makes a pending or running search stale: it stops at its next block.
    void ZoekNu();
    static inline int ZoekVertraging = 200;
    // Lines of the first screen of matches; the rest follows a block at a time.
    static inline int EersteScherm = 40;
    static inline int Blok = 2000;
    // True while a search still adds lines or has its totals to write.
    bool ZoektNog() const { return zoekActief_; }

    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the totals
    QLineEdit* ZoekVak = nullptr;               // Text1(0)

    // The list row to come back to after a line was opened from the list (0: none), and the date
    // of the invoice line opened last (MutatieOverzichtDatum holds it for the invoice routines).
    double cpMutatieZoekRegel = 0;
    QString cpFactuurDatum;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("MutatiesZoeken.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    void SchikKnoppen() override;
    QWidget* EersteInvoer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ZoekModus() const;
    void ZetTotalen(const MutatieOverzicht::Bedrag& debet, const MutatieOverzicht::Bedrag& credit);
    void MaakLijstLeeg();
    void ZoekVak_KeyDown(QKeyEvent* e);
    void StartZoeken();
    void ZoekStap(quint64 generatie);
    void OpenRegel();
    void Sluit();
    bool OpenBoeking(int rij);
    bool OpenFactuur(int rij);

    QString modus_;                       // the menu code the screen was opened with
    MutatieOverzicht::Rekening rekening_; // what the lines are read for
    qint64 relatie_ = 0;                  // the relation of a collective account (0: none)
    QString relatieScherm_;               // the relation list it came from, shown again on closing
    int volgorde_ = 1;                    // cost centre: 1 by line, 2 by date
    QTimer zoekTimer_;
    quint64 zoekGeneratie_ = 0;
    bool zoekActief_ = false;
    int zoekMinimum_ = 0; // the next search lists at least this many lines at once (a row to return to)
    struct ZoekStand;
    std::shared_ptr<ZoekStand> zoek_;
};
