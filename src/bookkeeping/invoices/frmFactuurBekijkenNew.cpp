/*
 * Lists the open invoices up to the end of the booking period, with a panel above that shows the
 * debtor of the current row. Scherm_Load fills the list and the panel; after that, keys that can
 * change the row queue HaalDebiteurGegevensOp to refresh the panel. Under MenuCode::Boeken the
 * list is a picker, and Return hands the number to frmFactuurKiezen. Otherwise Return copies the
 * row into the shared invoice values and opens the line editor. The list hides behind a preview or
 * the editor, and unloads when it is closed.
 */
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurAfdruk.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/invoices/frmFactuurKiezen.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/relations/Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/Datum.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;

namespace {

// One row of the debtor panel: the label in the fixed column and the debtor column whose value
// stands beside it.
struct PaneelRij {
    const char* label;
    const char* kolom;
};
// The order is that of the panel's rows and of the values read for them. The second "Postcode" and
// "Plaats" belong to the postal address, hence the other column names.
constexpr PaneelRij paneel[frmFactuurBekijkenNew::PaneelRijen] = {{"Naam", "naam"},
                                                                  {"Bijvoegsel", "init"},
                                                                  {"Contactpersoon1", "kont_pers1"},
                                                                  {"Adres", "adres"},
                                                                  {"Postcode", "pc"},
                                                                  {"Plaats", "plaats"},
                                                                  {"Postadres", "pa"},
                                                                  {"Postcode", "pa_pc"},
                                                                  {"Plaats", "pa_plaats"},
                                                                  {"Telefoonnummer", "telefoon"},
                                                                  {"Telefax", "telefax"}};

// A day as the list shows it, "dd-MM-yyyy"; empty for no date.
QString datumTekst(const QDate& d) {
    // The year limits keep the text at ten characters, which with the closing zero fills the
    // buffer of eleven exactly. 3 February 2024 gives "03-02-2024".
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return {};
    char t[11];
    std::snprintf(t, sizeof t, "%02d-%02d-%04d", d.day(), d.month(), d.year());
    return QString::fromLatin1(t, 10);
}

// Does nothing when the screen does not exist or is not loaded, so callers need not check first.
void sluit(const QLatin1String& naam) {
    if (Form* f = MenuRoute::Scherm(QString(naam)); f && f->IsLoaded()) f->Unload();
}

} // namespace

// The captions stand in the order of the button numbers that Command1_KeyDown switches on, so a
// new button needs a change in both places.
frmFactuurBekijkenNew::frmFactuurBekijkenNew()
    : LijstScherm(
          QString(SchermNaam::frmFactuurBekijkenNew),
          {"&Afsluiten", "Toon &Pakbon", "Toon &Factuur", "&Kopregels", "&Voetregels", "Positie Ad&res"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Facturen Bekijken"));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid2->SetCols(2);
    MSHFlexGrid2->SetRows(PaneelRijen);
    MSHFlexGrid2->SetFixedRows(0);
    MSHFlexGrid2->SetFixedCols(1);
    MSHFlexGrid2->SetColWidth(0, 3000);
    MSHFlexGrid2->SetColWidth(1, 7000);
    for (int r = 0; r < PaneelRijen; ++r)
        MSHFlexGrid2->SetTextMatrix(r, 0, QString::fromLatin1(paneel[r].label));
    resize(Twips::ToPixels(11280), Twips::ToPixels(5400 + 700));
}

// Scherm_Load builds its rows in this same order, and the column names used as indexes follow it
// too. RegelNr and PB are only 10 wide: they are there to carry values that the Return key reads
// back from the row, not to be read by the user.
std::span<const LijstKolom> frmFactuurBekijkenNew::Kolommen() const {
    static const LijstKolom kolommen[AantalKolommen] = {
        {"Factuur", 850, FlexGrid::flexAlignRightCenter, 6},
        {"Datum", 1450, FlexGrid::flexAlignLeftCenter, 10},
        {"Bedrag", 1200, FlexGrid::flexAlignRightCenter, 10},
        {"Betreft", 2850, FlexGrid::flexAlignLeftCenter, 25},
        {"Nr", 800, FlexGrid::flexAlignRightCenter, 6},
        {"Bedrijfsnaam", 3400, FlexGrid::flexAlignLeftCenter, 30},
        {"RegelNr", 10, FlexGrid::flexAlignLeftCenter, 6},
        {"PB", 10, FlexGrid::flexAlignLeftCenter, 7},
        SleutelKolom({}),
    };
    return kolommen;
}

module1ext::SchermStatus frmFactuurBekijkenNew::Status() const {
    return {.LijstModus = true, .EnterDoorgeven = true};
}

// The base class places the buttons and the list first; only then is the list's lower edge known,
// which is kept while its top moves down. With 11 rows of 20 pixels in a window 600 high the panel
// gets min(300, 224) = 224. A list that ended at pixel 499 then becomes 500 - 224 = 276 high.
void frmFactuurBekijkenNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // The debtor panel above, the list below it down to the buttons.
    const int paneelHoogte = std::min(height() / 2, MSHFlexGrid2->rowHeight(0) * PaneelRijen + 4);
    MSHFlexGrid2->setGeometry(0, 0, width(), paneelHoogte);
    const QRect lijst = MSHFlexGrid1->geometry();
    MSHFlexGrid1->setGeometry(0, paneelHoogte, width(), std::max(0, lijst.bottom() + 1 - paneelHoogte));
}

void frmFactuurBekijkenNew::Scherm_Load() {
    if (!DatabaseVerbinding) return;
    const QVariant boek = DagBoeken::DagboekVanSoort(QStringLiteral("F")).boek;
    // Without a journal of kind "F" there is nothing to list, and the screen stays open with only
    // this message.
    if (!boek.isValid() || boek.isNull()) {
        GroeneMededeling(QStringLiteral("Er zijn geen factuurgegevens in de administratie opgeslagen."));
        return;
    }
    HuidigDagboek = {boek.toString().trimmed(), "F", "", "", ""};
    AdresPositieInstelling::Lees();
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    QString fout;
    // A period end that cannot be read as a date becomes the last day of the year 9999, so in
    // practice it sets no limit.
    const auto facturen = FactuurOpslag::LeesOpenFacturen(tot ? *tot : QDate(9999, 12, 31), fout);
    if (!facturen) {
        RodeMededeling(fout);
        return;
    }
    std::vector<QStringList> rijen;
    // A missing number becomes an empty cell. Later reads of that cell fail to convert, which is
    // how gekozenFactuur and the debtor panel notice it.
    auto getal = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
    const QChar decimaal = DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken[0];
    // The last value is a running number from 1: the size is taken before the row is added.
    for (const auto& f : *facturen)
        rijen.push_back({getal(f.faktuur), datumTekst(f.datum), f.bedrag.Tekst(false, decimaal), f.omschrijving,
                         getal(f.num), f.naam, getal(f.regel), getal(f.artNummer), QString::number(rijen.size() + 1)});
    VulRijen(rijen);
    MSHFlexGrid1->SetRow(1);
    // As the invoice picker: on the first invoice not below the number typed in the choice.
    if (HuidigeMenuKnop == MenuCode::Boeken)
        if (Form* kiezen = MenuRoute::Scherm(QString(SchermNaam::frmFactuurKiezen)))
            if (auto* box = kiezen->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))) {
                const qint64 getypt = box->text().trimmed().toLongLong();
                int r = 1;
                // Counts on rising invoice numbers. With 101, 105 and 110 in the list, 104 typed
                // stops at row 2 and 200 at the last row, 3. An empty or unreadable entry counts
                // as 0 and stays on row 1.
                while (r < MSHFlexGrid1->Rows() - 1 &&
                       MSHFlexGrid1->TextMatrix(r, Factuur).toLongLong() < getypt)
                    ++r;
                MSHFlexGrid1->SetRow(r);
            }
    MSHFlexGrid1->SetCol(Factuur);
    // Called directly, as no key press has yet queued a refresh for the first row.
    HaalDebiteurGegevensOp();
}

void frmFactuurBekijkenNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    // The closed list lets its rows go (every open invoice of the period): they are read afresh
    // at the next opening, which then does not first free the last list.
    MaakLeeg();
}

// Looks the debtor up by the number in the current row. Without a valid row, a number or a
// successful read it returns before it touches the panel.
void frmFactuurBekijkenNew::HaalDebiteurGegevensOp() {
    const int r = MSHFlexGrid1->Row();
    if (!DatabaseVerbinding || r < 1 || r >= MSHFlexGrid1->Rows()) return;
    bool ok = false;
    const qint64 num = MSHFlexGrid1->TextMatrix(r, Nr).toLongLong(&ok);
    if (!ok) return;
    QStringList kolommen;
    for (const auto& p : paneel)
        kolommen << QString::fromLatin1(p.kolom);
    const auto waarden = Debiteuren().LeesKolommen(num, kolommen);
    if (!waarden) return;
    // Value i belongs to panel row i, because the columns were requested in the order of `paneel`.
    for (int i = 0; i < PaneelRijen && i < waarden->size(); ++i)
        MSHFlexGrid2->SetTextMatrix(i, 1, waarden->at(i).toString().trimmed());
}

// Gives no number when only the heading row exists, when no row below it is current, or when the
// cell does not hold a number.
std::optional<qint64> frmFactuurBekijkenNew::gekozenFactuur() const {
    const int r = MSHFlexGrid1->Row();
    if (MSHFlexGrid1->Rows() < 2 || r < 1) return std::nullopt;
    bool ok = false;
    const qint64 n = MSHFlexGrid1->TextMatrix(r, Factuur).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void frmFactuurBekijkenNew::DrukFactuurofPakbonaf(const QString& subKnop) {
    // Set before the preview is made, because the build of the print lines looks in HuidigeSubKnop
    // to decide whether the footer is included.
    HuidigeSubKnop = subKnop;
    const auto n = gekozenFactuur();
    if (!n) return;
    // The preview shows the list again when it closes.
    if (FactuurAfdruk::Toon(*n, subKnop)) Hide();
}

void frmFactuurBekijkenNew::sluitHulpschermen() {
    sluit(SchermNaam::frmPositieAdres);
    sluit(SchermNaam::frmKHVRegelsNew);
}

// Setting KeyCode to 0 marks the key as dealt with. Esc on a button only closes the helper screens
// and returns to the list; Esc in the list itself closes the screen. Keys other than Esc, Return
// and Space go to the base class.
void frmFactuurBekijkenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        MDIForm1::Instance().VerwijderMededeling();
        sluitHulpschermen();
        MSHFlexGrid1->setFocus();
        return;
    }
    if (KeyCode != GridToetsen::vbKeyReturn && KeyCode != GridToetsen::vbKeySpace) {
        LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
        return;
    }
    KeyCode = 0;
    switch (Index) {
    case Afsluiten:
        // The helper screens go first, so they do not stay behind without the list they were
        // opened from.
        sluitHulpschermen();
        Unload();
        break;
    case ToonPakbon:
        DrukFactuurofPakbonaf(QString::fromLatin1(FactuurAfdruk::Pakbon));
        break;
    case ToonFactuur:
        DrukFactuurofPakbonaf(QString::fromLatin1(FactuurAfdruk::Factuur));
        break;
    case Kopregels:
    case Voetregels:
        sluit(SchermNaam::frmPositieAdres);
        // The text must equal a group name in KopHoofdenVoetRegels::Groepen, as those are the
        // captions of the line editor's group list.
        frmKHVRegelsNew::Open(
            QString::fromLatin1(Index == Kopregels ? "Kopregels Factuur" : "Voetregels Factuur"));
        break;
    case PositieAdres:
        sluitHulpschermen();
        MenuRoute::ToonScherm(QString(SchermNaam::frmPositieAdres));
        break;
    default:
        break;
    }
}

void frmFactuurBekijkenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // Digits of the numeric keypad become ordinary digits first, so the test for '0' to '9' at the
    // end covers both.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn: {
        KeyCode = 0;
        const auto n = gekozenFactuur();
        if (!n) return;
        if (HuidigeMenuKnop == MenuCode::Boeken) {
            // The invoice picker of the invoice choice: the choice takes the invoice as if its
            // number had been typed there.
            auto* kiezen =
                qobject_cast<frmFactuurKiezen*>(MenuRoute::Scherm(QString(SchermNaam::frmFactuurKiezen)));
            // Unloading empties the list, but `n` is a copy of the number and `kiezen` was looked
            // up before, so both can still be used afterwards.
            Unload();
            if (kiezen && kiezen->IsLoaded()) kiezen->NeemFactuurOver(*n);
            return;
        }
        // The row is copied into the shared values before the editor is opened, and the list hides
        // only if the editor could be shown. The PB cell supplies the delivery relation's number;
        // an empty cell gives 0.
        const int r = MSHFlexGrid1->Row();
        FactuurBestaat = true;
        HuidigFactuurNummer = QString::number(*n);
        VolgendFactuurNummer = HuidigFactuurNummer;
        HuidigRegelNummer = MSHFlexGrid1->TextMatrix(r, RegelNr);
        FactuurBetreft = MSHFlexGrid1->TextMatrix(r, Betreft);
        HuidigeBoekingsDatum = MSHFlexGrid1->TextMatrix(r, Datum);
        FactuurKiezenDatum = HuidigeBoekingsDatum;
        FactuurDebiteurNummer = MSHFlexGrid1->TextMatrix(r, Nr).toLongLong();
        AfleverDebiteurNummer = MSHFlexGrid1->TextMatrix(r, PB).toLongLong();
        HuidigRelatieNummer = FactuurDebiteurNummer;
        // The editor names the invoice's debtor in its caption: the debtor read last may be
        // another one, or none at all since the program started.
        Debiteuren().GetDebiteuren(FactuurDebiteurNummer);
        // The line editor shows this list again when it closes.
        if (MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurenArtikelenNew))) Hide();
        return;
    }
    case GridToetsen::vbKeyEscape:
        KeyCode = 0;
        Unload();
        return;
    case GridToetsen::vbKeyUp:
    case GridToetsen::vbKeyDown:
    case GridToetsen::vbKeyPageUp:
    case GridToetsen::vbKeyPageDown:
    case GridToetsen::vbKeyHome:
    case GridToetsen::vbKeyEnd:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        // Queued so that it runs after this key has been handled and reads the row the grid ended
        // on. It is called by its name as text, so renaming the method means changing the text
        // here and below.
        QMetaObject::invokeMethod(this, "HaalDebiteurGegevensOp", Qt::QueuedConnection);
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        // Tested after the base class has run, on the key code as that call left it. A typed digit
        // can move the list to another row, and the panel has to follow.
        if (KeyCode >= '0' && KeyCode <= '9')
            QMetaObject::invokeMethod(this, "HaalDebiteurGegevensOp", Qt::QueuedConnection);
    }
}

// The rules are built once, at the first call, and shared. `naZoeken` refreshes the debtor panel
// after a search, which can change the row without an arrow key.
const GridRegels& frmFactuurBekijkenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        r.naZoeken = [](GridHost& host) { host.HaalDebiteurGegevensOp(0); };
        r.kopKlikAlleenFocus = true;
        return r;
    }();
    return regels;
}
