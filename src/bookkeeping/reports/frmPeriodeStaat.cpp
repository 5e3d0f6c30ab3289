/*
 * Shows the balance sheet, profit and loss account, equity course and trial balance, which share
 * one base screen. On loading, the base class calculates, has the subclass build the rows, fills
 * the grid and prints twice: first to the spreadsheet file, then to the preview. Once active, the
 * screen closes itself. Subclasses supply the columns, the rows and the help topic, and the trial
 * balance also its own calculation. The print step reads the grid and the caption of the second
 * button, so both must be set before it runs.
 */
#include "bookkeeping/reports/frmPeriodeStaat.h"
#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "common/output/Preview.h"
#include "platform/Datum.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// These captions also act as a switch: Afdrukken compares the button's text with them to choose
// its output, so a change of wording has to be made here and nowhere else.
const QString Excel = QStringLiteral("&Excel");
const QString Scherm = QStringLiteral("Sch&erm");

bool isOpen() {
    return DatabaseVerbinding && DatabaseVerbinding->IsOpen();
}

LijstKolom kolom(const QString& kop, int breedte, int uitlijning) {
    return {kop, breedte, uitlijning};
}

// The columns of the two-sided statements; `links`/`rechts` head the two text columns.
std::vector<LijstKolom> tweeZijdig(const QString& links, const QString& rechts) {
    // Five columns for each side with a narrow spacer between them, then the key column: twelve in
    // all, the number in TweeZijdigKolommen. The texts of a row are placed by position, so the
    // order must match the rows that Periodieken builds.
    const int R = FlexGrid::flexAlignRightCenter, L = FlexGrid::flexAlignLeftCenter;
    const QString jaar = AdminBoekjaar;
    return {
        kolom("Nummer", 10, R), kolom(links, 3400, L),        kolom("KP", 800, R),
        kolom(jaar, 1200, R),   kolom("Vorig Jaar", 1200, R), kolom("  ", 300, L),
        kolom("Nummer", 10, R), kolom(rechts, 3400, L),       kolom("KP", 800, R),
        kolom(jaar, 1200, R),   kolom("Vorig Jaar", 1200, R), SleutelKolom({}, QStringLiteral("ID"), 10, R)};
}

} // namespace

// The button order fixes the indexes used below: 0 closes, 1 prints. The initial caption of button
// 1 is neither of the two output captions, so Afdrukken does nothing until Scherm_Load has changed
// it.
frmPeriodeStaat::frmPeriodeStaat(const QString& naam, Periodieken::Soort soort, const QString& knop)
    : LijstScherm(naam, {"&Afsluiten", knop}), soort_(soort) {}

std::span<const LijstKolom> frmPeriodeStaat::Kolommen() const {
    // The table is kept in a member because the returned span only points to it; a local vector
    // would be gone on return. A later call replaces the contents, so a span must not be held
    // across calls.
    kolommen_ = Kolomtabel();
    return kolommen_;
}

bool frmPeriodeStaat::Kort() const {
    return HuidigeMenuKnop == MenuCode::BalansKort || HuidigeMenuKnop == MenuCode::ExploitatierekeningKort ||
           HuidigeMenuKnop == MenuCode::VermogensVerloopKort;
}

// Expects an open connection, which Scherm_Load has checked. The calculation comes before the copy
// to TABELK, since the statements would otherwise be built from older totals.
bool frmPeriodeStaat::Bereken() {
    // The report period's totals, then the fresh copy the statements read.
    if (!frmBoekhouding::MaakPeriodeKlaarvoorPeriodieken()) return false;
    if (!PeriodeCijfers::KopieerNaarTabelK(*DatabaseVerbinding)) {
        RodeMededeling(QStringLiteral("De grootboekrekeningen konden niet worden gekopieerd (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return false;
    }
    AdminKenmerken().GetAdministratieKenmerken();
    return true;
}

void frmPeriodeStaat::Scherm_Load() {
    ZetTabStopsUit(*this);
    HuidigeGridRij = 0;
    // Records whether an error message is showing. Scherm_Unload then leaves that message alone;
    // without this it would vanish at once, as the screen closes itself right after activation.
    melding_ = false;
    if (!isOpen()) return;
    if (!Bereken()) {
        melding_ = true;
        return;
    }
    const auto staat = Bouw(Kort());
    if (!staat) {
        melding_ = true;
        RodeMededeling(QStringLiteral("Het overzicht kon niet worden samengesteld (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return;
    }
    // The grid has to be filled before printing, because Afdrukken takes its rows from the grid
    // and not from the statement.
    VulRijen(staat->rijen);
    if (soort_ != Periodieken::Soort::Saldi) SetCaption(staat->titel);
    if (soort_ == Periodieken::Soort::Saldi) HuidigeGridRij = 1;
    // The spreadsheet pass runs first and the preview second, each chosen by the caption set just
    // before the call.
    Knop(1)->setText(Excel);
    Afdrukken();
    Knop(1)->setText(Scherm);
    Afdrukken();
}

void frmPeriodeStaat::Form_Activate() {
    // Nothing to work in here: the screen goes as soon as it is active (the preview stays).
    platform::ToetsTempo::NaDezeToets(this, [this] {
        // This runs later than the activation, and the screen may have been closed in the
        // meantime.
        if (IsLoaded()) Unload();
    });
}

void frmPeriodeStaat::Scherm_Unload() {
    if (!melding_) MDIForm1::Instance().VerwijderMededeling();
}

// Collects what the report head shows from the shared administration data. Both row counts query
// the database, so the caller must have checked the connection; for the other three statements
// they stay 0.
Periodieken::Kop frmPeriodeStaat::Kop() const {
    Periodieken::Kop k;
    k.kort = Kort();
    k.bedrijfsnaam = BedrijfsNaam;
    k.adres = BedrijfsAdres;
    k.postcode = BedrijfsPostcode;
    k.plaats = BedrijfsPlaats;
    k.jaar = AdminBoekjaar;
    k.database = HuidigeDatabaseNaam;
    k.tijdstip = Nu();
    if (soort_ == Periodieken::Soort::Saldi) {
        // The trial balance names the booking period it ran over.
        k.van = BoekingsPeriodeVan;
        k.tot = BoekingsPeriodeTot;
        k.aantalMutaties = mutatieboeken::AantalGenummerdeRegels(*DatabaseVerbinding);
        k.aantalRekeningen = GrootBoeken::AantalRekeningen(*DatabaseVerbinding);
    } else {
        // The other statements cover the report period, which can differ from the booking period.
        k.van = PeriodeVanDatum;
        k.tot = PeriodeTotDatum;
    }
    return k;
}

void frmPeriodeStaat::Afdrukken() {
    const QString knop = Knop(1)->text().trimmed();
    if (knop != Excel && knop != Scherm) return;
    if (!isOpen()) return;
    // Indexed by the value of Soort: Balans 0, Exploitatie 1, Vermogen 2. Saldi is 3 and has no
    // entry, so the test below also keeps the index within the array.
    static const char* const titels[] = {"Periodieken Afdrukscherm Balans",
                                         "Periodieken Afdrukscherm Exploitatierekening",
                                         "Periodieken Afdrukscherm Vermogensverloop"};
    if (soort_ != Periodieken::Soort::Saldi) SetCaption(QString::fromLatin1(titels[int(soort_)]));
    std::vector<QStringList> rijen;
    // Row 0 is skipped because the report text writes its own column header. The columns are all
    // copied, the key column included, to keep the row width the report expects.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    const bool excel = knop == Excel;
    // An empty separator selects the fixed-width layout for the preview.
    AfdrukTekst = Periodieken::RapportTekst(soort_, Kop(), rijen, excel ? LijstScheidingsTeken : QString());
    if (excel) {
        // Reports a failure itself; the preview still follows and the message stays.
        if (!Preview::SchrijfAfdrukCsv(AfdrukTekst)) melding_ = true;
    } else
        Preview::ToonAfdruk();
}

// A mouse click is treated as Enter on the same button. The handler takes the key by reference,
// hence the local variable.
void frmPeriodeStaat::Command1_Click(int Index) {
    int code = GridToetsen::vbKeyReturn;
    Command1_KeyDown(Index, code, 1);
}

void frmPeriodeStaat::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // Enter prints only on button 1; on the other button it closes the screen, as Esc does on
    // both.
    if (KeyCode == GridToetsen::vbKeyReturn && Index == 1) return Afdrukken();
    if (KeyCode == GridToetsen::vbKeyReturn || KeyCode == GridToetsen::vbKeyEscape) {
        Unload();
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmPeriodeStaat::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (soort_ == Periodieken::Soort::Saldi) {
        // Nothing to do in the grid: the keys go to the report button.
        if (HuidigeMenuKnop == MenuCode::SaldiVanDeRekeningen && KeyCode != 0) {
            // Zero marks the key as used, so nothing else acts on it after the focus has moved.
            KeyCode = 0;
            Knop(1)->setFocus();
        }
        return;
    }
    // For the balance sheet and the profit and loss account Esc is left to Form_KeyDown, which
    // closes them.
    if (KeyCode == GridToetsen::vbKeyEscape && soort_ != Periodieken::Soort::Vermogen) return;
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // Esc closes, F1 opens the topic
}

void frmPeriodeStaat::Form_KeyDown(int& KeyCode, int Shift) {
    if (soort_ == Periodieken::Soort::Saldi) {
        // F1 is passed to the base class directly, because this class's own grid handler would
        // swallow it for the trial balance.
        if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        // The key is cleared before the screen closes, so that it is not handled again afterwards.
        KeyCode = 0;
        Unload();
    }
}

void frmPeriodeStaat::Form_KeyPress(int& KeyAscii) {
    if (soort_ == Periodieken::Soort::Saldi) {
        // The letters let through are the underlined ones in the button captions: a for
        // &Afsluiten, d for Af&drukken, e for &Excel and Sch&erm.
        if (KeyAscii != 'a' && KeyAscii != 'd' && KeyAscii != 'e') KeyAscii = 0;
    } else if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == 'A' || KeyAscii == 'D') {
        KeyAscii = 0;
    }
}

QString frmPeriodeStaat::HelpOnderwerp() const {
    return Onderwerp(Kort());
}

// --- balance sheet -----------------------------------------------------------------------------

frmPeriodeBalansNew::frmPeriodeBalansNew()
    : frmPeriodeStaat(QString(SchermNaam::frmPeriodeBalansNew), Periodieken::Soort::Balans,
                      QStringLiteral("A&fdrukken")) {
    SetCaption(QStringLiteral("Periode Balans"));
}
std::vector<LijstKolom> frmPeriodeBalansNew::Kolomtabel() const {
    return tweeZijdig(QStringLiteral("Activa"), QStringLiteral("Passiva"));
}
// Called from Scherm_Load after the connection check, which is why the pointer is dereferenced
// without a test; the other Bouw overrides rely on the same.
std::optional<Periodieken::Staat> frmPeriodeBalansNew::Bouw(bool kort) {
    return Periodieken::Balans(*DatabaseVerbinding, kort);
}
QString frmPeriodeBalansNew::Onderwerp(bool kort) const {
    return kort ? QStringLiteral("Balans_Verkort.htm") : QStringLiteral("Balans.htm");
}
void frmPeriodeBalansNew::Scherm_Unload() {
    HuidigeActie.clear();
    // The base version must still be called, as it decides whether the message on the main window
    // goes or stays.
    frmPeriodeStaat::Scherm_Unload();
}

// --- profit and loss account --------------------------------------------------------------------

frmPeriodeExplrekeningNew::frmPeriodeExplrekeningNew()
    : frmPeriodeStaat(QString(SchermNaam::frmPeriodeExplrekeningNew), Periodieken::Soort::Exploitatie,
                      QStringLiteral("Af&drukken")) {
    SetCaption(QStringLiteral("Periode ExploitatieRekening"));
}
std::vector<LijstKolom> frmPeriodeExplrekeningNew::Kolomtabel() const {
    return tweeZijdig(QStringLiteral("Kosten"), QStringLiteral("Opbrengsten"));
}
std::optional<Periodieken::Staat> frmPeriodeExplrekeningNew::Bouw(bool kort) {
    return Periodieken::Exploitatie(*DatabaseVerbinding, kort);
}
QString frmPeriodeExplrekeningNew::Onderwerp(bool kort) const {
    return kort ? QStringLiteral("Exploitatierekening_Verkort.htm")
                : QStringLiteral("Exploitatierekening.htm");
}

// --- equity course ------------------------------------------------------------------------------

frmPeriodeVermogenNew::frmPeriodeVermogenNew()
    : frmPeriodeStaat(QString(SchermNaam::frmPeriodeVermogenNew), Periodieken::Soort::Vermogen,
                      QStringLiteral("Af&drukken")) {
    SetCaption(QStringLiteral("Periode Vermogen"));
}
std::vector<LijstKolom> frmPeriodeVermogenNew::Kolomtabel() const {
    // Six columns, the number in VermogenKolommen; the first and last are only 10 twips wide.
    const int R = FlexGrid::flexAlignRightCenter, L = FlexGrid::flexAlignLeftCenter;
    return {kolom("Nummer", 10, R),      kolom("Omschrijving", 5400, L), kolom("Bedrag", 1400, R),
            kolom("Subtotaal", 1400, R), kolom("Totaal", 1400, R),       SleutelKolom({}, "ID", 10, R)};
}
std::optional<Periodieken::Staat> frmPeriodeVermogenNew::Bouw(bool kort) {
    return Periodieken::Vermogen(*DatabaseVerbinding, kort);
}
QString frmPeriodeVermogenNew::Onderwerp(bool kort) const {
    return kort ? QStringLiteral("Vermogensverloop_Verkort.htm") : QStringLiteral("Vermogensverloop.htm");
}

// --- trial balance -------------------------------------------------------------------------------

frmSaldivandeRekeningenNew::frmSaldivandeRekeningenNew()
    : frmPeriodeStaat(QString(SchermNaam::frmSaldivandeRekeningenNew), Periodieken::Soort::Saldi,
                      QStringLiteral("Af&drukken")) {
    SetCaption(QStringLiteral("Saldi van de Rekeningen"));
}
std::vector<LijstKolom> frmSaldivandeRekeningenNew::Kolomtabel() const {
    // Ten columns, the number in SaldiKolommen, in the order in which Periodieken::Saldi fills its
    // rows.
    const int L = FlexGrid::flexAlignLeftCenter;
    return {{"Reken", 775, FlexGrid::flexAlignRightCenter, 6},
            {"Naamrekening", 3000, L, 12},
            {"Vorig Jaar", 1350, L, 32},
            {"Beginbalans", 1350, L, 32},
            {"Jaar-Debet", 1350, L, 8},
            {"Jaar-Credit", 1350, L, 25},
            {"Saldo-Debet", 1350, L},
            {"Saldo-Credit", 1350, L},
            {"Saldo", 1350, L},
            SleutelKolom({}, "ID", 1, L)};
}
// Replaces the base calculation completely: it works from the booking period, and neither computes
// the report period nor refreshes TABELK.
bool frmSaldivandeRekeningenNew::Bereken() {
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    // A date that cannot be read is handed over as a null QDate.
    const auto u =
        Periodieken::BerekenSaldi(*DatabaseVerbinding, van.value_or(QDate()), tot.value_or(QDate()));
    // The missing account is tested before gelukt, so that the user sees which account to add
    // instead of a general database error.
    if (!u.ontbrekend.isEmpty()) {
        GroeneMededeling(frmBoekhouding::MeldingOntbrekendeRekening(u.ontbrekend));
        OntbrekendeRekening = true;
        return false;
    }
    if (!u.gelukt) {
        RodeMededeling(QStringLiteral("De saldi van de rekeningen konden niet worden berekend (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return false;
    }
    return true;
}
// There is no short form of the trial balance, so the argument is ignored here and in Onderwerp.
std::optional<Periodieken::Staat> frmSaldivandeRekeningenNew::Bouw(bool) {
    return Periodieken::Saldi(*DatabaseVerbinding);
}
QString frmSaldivandeRekeningenNew::Onderwerp(bool) const {
    return QStringLiteral("AfdrukkenSaldivandeRekeningen.htm");
}

const GridRegels& frmSaldivandeRekeningenNew::EigenGridRegels() {
    // Built once and kept for the whole run, since the function returns a reference. Sorting is
    // off because it could move the dash and total rows from the bottom in among the accounts.
    static const GridRegels regels = [] {
        GridRegels r;
        r.geenSorteren = true;
        return r;
    }();
    return regels;
}
