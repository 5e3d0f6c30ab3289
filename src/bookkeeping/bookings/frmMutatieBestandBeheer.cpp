/*
 * Runs the maintenance actions on the bookings file, each behind its own group of buttons.
 * Form_Load enables everything and then, when HuidigeMenuKnop matches one of four menu codes,
 * disables the groups that do not belong to it. Clicks and the Return key both end in
 * Command1_Click, which picks the action by button index. Moving, deleting and cleaning first call
 * MaakBackup and stop if it fails; after a successful change they refresh the booking line count
 * and then show the result. Switching and reopening periods go straight to MutatieBestand without
 * a backup.
 */
#include "bookkeeping/bookings/frmMutatieBestandBeheer.h"

#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/GridToetsen.h"
#include "platform/Datum.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const Kaders[5] = {"", "Mutatiebestand Leegmaken", "Mutatiebestand Saneren",
                               "Mutatiebestand Periodes Aanzetten of uitzetten",
                               "Mutatiebestand Gesloten Periodes openen "};
// Buttons are addressed by position: this table, KnopKader, Command1 and the switch in
// Command1_Click share one index, so an insertion has to be carried through all of them.
const char* const Knoppen[9] = {"&Verplaatsen",      "Ver&wijderen",     "&Afsluiten      ",
                                "&Saneren       ",   "&Afsluiten      ", "&Aanzetten    ",
                                "&Afsluiten       ", "&Openen      ",    "&Afsluiten      "};
// The frame each button stands in.
const int KnopKader[9] = {1, 1, 1, 2, 2, 3, 3, 4, 4};
// Indexed by label number, not by frame number: text 1, about lines with amount 0, goes through
// LabelKader to frame 2.
const char* const Uitleg[5] = {
    "",
    "Wanneer u hiervoor kiest, dan worden nu alle boekingen met bedrag 0 (muv de facturen) verwijderd. Uit "
    "voorzorg "
    "maakt KEL2010 eerst een backup van het mutatiebestand. voor u.",
    "Wanneer u hiervoor kiest, dan worden alle boekingen verwijderd en het jaartotaal wel resp. niet naar "
    "het vorig "
    "jaar verplaatst. Uit voorzorg  maakt KEL2010 een backup van het mutatiebestand.",
    "Hier kunt u  periodes aan- dan wel uitzetten. Wanneer u de periodes aanzet, dan ziet u in het "
    "boekingenscherm "
    "alleen de boekingen die bij de boekingsperiode horen.",
    "Ik wil de laatste afgesloten boekingsperiode weer openen zodat ik daar weer in kan gaan boeken en "
    "wijzigen of "
    "verwijderen"};
// Label n explains frame: label 1 the cleaning (frame 2), label 2 the emptying (frame 1).
const int LabelKader[5] = {0, 2, 1, 3, 4};

bool isOpen() {
    return module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen();
}

} // namespace

frmMutatieBestandBeheer::frmMutatieBestandBeheer() : Form(QString(SchermNaam::frmMutatieBestandBeheer)) {
    ZetRand(Rand::ZonderKnoppen);
    setWindowTitle(QStringLiteral("MutatieBestandBeheerScherm"));
    auto* hoofd = new QVBoxLayout(this);
    std::array<QVBoxLayout*, 5> kaderLayout{};
    for (int f = 1; f <= 4; ++f) {
        Frame[f] = new QGroupBox(QString::fromLatin1(Kaders[f]), this);
        Frame[f]->setObjectName(QStringLiteral("Frame%1").arg(f));
        kaderLayout[f] = new QVBoxLayout(Frame[f]);
        hoofd->addWidget(Frame[f]);
    }
    for (int l = 1; l <= 4; ++l) {
        Label[l] = new QLabel(Frame[LabelKader[l]]);
        Label[l]->setObjectName(QStringLiteral("Label%1").arg(l));
        Label[l]->setWordWrap(true);
        kaderLayout[LabelKader[l]]->addWidget(Label[l]);
    }
    for (int i = 0; i < 9; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(Knoppen[i]), Frame[KnopKader[i]]);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // The filter sees key presses before the button does, which lets Return and Escape act
        // from whichever button has the focus.
        Command1[i]->installEventFilter(this);
        kaderLayout[KnopKader[i]]->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[5]->setDefault(true);
}

void frmMutatieBestandBeheer::Form_Load() {
    module1ext::ZetKeyPreview(*this, true);
    for (int f = 1; f <= 4; ++f)
        Frame[f]->setEnabled(true);
    for (int l = 1; l <= 4; ++l) {
        Label[l]->setEnabled(true);
        Label[l]->setText(QString::fromLatin1(Uitleg[l]));
    }
    // A widget that was disabled explicitly stays disabled when its frame is enabled again, so a
    // reload has to restore each button itself.
    for (auto* k : Command1)
        k->setEnabled(true);
    // The group of the menu item stays usable; the others are switched off.
    struct Groep {
        QLatin1String code;
        int kader;
    };
    const Groep groepen[] = {{MenuCode::SanerenMutatieBestand, 2},
                             {MenuCode::LeegmakenMutatieBestand, 1},
                             {MenuCode::PeriodiekenMutatieBestand, 3},
                             {MenuCode::PeriodesMutatieBestandOpenen, 4}};
    // For the cleaning code kader is 2, so frame 2, label 1 and buttons 3 and 4 stay usable. A
    // code outside the table matches nothing and leaves all four groups enabled.
    for (const Groep& g : groepen) {
        if (module1ext::HuidigeMenuKnop != g.code) continue;
        for (int f = 1; f <= 4; ++f)
            if (f != g.kader) Frame[f]->setEnabled(false);
        for (int l = 1; l <= 4; ++l)
            if (LabelKader[l] != g.kader) Label[l]->setEnabled(false);
        for (int i = 0; i < 9; ++i)
            if (KnopKader[i] != g.kader) Command1[i]->setEnabled(false);
    }
    // WisselPeriodes overwrites this caption, so loading puts the table's text back.
    Command1[5]->setText(QString::fromLatin1(Knoppen[5]));
    // The focus goes to the first usable button: index 3 for cleaning, index 0 when all groups are
    // enabled.
    for (auto* k : Command1)
        if (k->isEnabled()) {
            k->setFocus();
            break;
        }
    // The explanations are known now: the screen takes the height its texts and buttons need at
    // its width, so no explanation is cut and no button squeezed.
    if (QLayout* l = layout()) {
        l->activate();
        // Word-wrapped labels need more height as the width shrinks, so the height is asked for
        // the current width; the window is only enlarged here, never reduced.
        const int nodig = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
        if (height() < nodig) resize(width(), nodig);
    }
}

void frmMutatieBestandBeheer::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmMutatieBestandBeheer::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        KeyCode = 0;
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"),
                                QStringLiteral("Mutatiebestand_leegmaken.htm"));
    }
}

bool frmMutatieBestandBeheer::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    for (int i = 0; i < 9; ++i) {
        if (o != Command1[i]) continue;
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e));
        // Return is consumed after the direct call, so the button does not handle the same key
        // press again.
        if (code == GridToetsen::vbKeyReturn) {
            Command1_Click(i);
        } else if (code == GridToetsen::vbKeyEscape) {
            Unload();
        } else if (code == 'A') {
            if (Command1[0]->isEnabled()) Command1[0]->setFocus();
        } else {
            return false; // arrows and Tab move as usual
        }
        return true;
    }
    return Form::eventFilter(o, e);
}

void frmMutatieBestandBeheer::Command1_Click(int Index) {
    // Needed for calls that do not come from a mouse click, such as the one in eventFilter; a
    // disabled button then does nothing.
    if (Index < 0 || Index > 8 || !Command1[Index]->isEnabled()) return;
    switch (Index) {
    case 0:
        Verplaatsen();
        break;
    case 1:
        Verwijderen();
        break;
    case 3:
        Saneren();
        break;
    case 5:
        WisselPeriodes();
        break;
    case 7:
        OpenPeriodes();
        break;
    // Indexes 2, 4, 6 and 8 are the closing buttons of the four frames.
    default:
        Unload();
        break;
    }
}

bool frmMutatieBestandBeheer::MaakBackup() {
    using namespace module1ext;
    if (!isOpen()) {
        RodeMededeling(QStringLiteral("Er is geen administratie geopend."));
        return false;
    }
    GroeneMededeling(MeldingBackup);
    // The archive lies next to the administration's database.
    const QString database = DatabaseVerbinding->Path();
    // MutatieBestand::Nu, when set, supplies the time used in the name; otherwise the system clock
    // does.
    const QString pad = MutatieBestand::VrijArchiefPad(
        QFileInfo(database).absolutePath(),
        MutatieBestand::ArchiefNaam(HuidigeDatabaseNaam.trimmed(),
                                    MutatieBestand::Nu ? MutatieBestand::Nu() : QDateTime::currentDateTime(),
                                    MutatieBestand::Cijfers::ZonderVoorloopnullen));
    QString fout;
    // An unset Archiveer counts as a failed backup, and fout is then empty in the message.
    // Returning false is what stops the callers before they change anything.
    if (!MutatieBestand::Archiveer || !MutatieBestand::Archiveer(*DatabaseVerbinding, database, pad, &fout)) {
        RodeMededeling(
            QStringLiteral("De backup kon niet worden gemaakt (%1). Het mutatiebestand is niet gewijzigd.")
                .arg(fout));
        return false;
    }
    return true;
}

void frmMutatieBestandBeheer::NaWijziging() {
    FormRegistry::Get<frmBoekhouding>().VulAantalBoekingsregels();
}

void frmMutatieBestandBeheer::Verplaatsen() {
    using namespace module1ext;
    if (!MaakBackup()) return;
    // Verplaats receives these contra accounts, so they are looked up again first; a lookup
    // without a result leaves the earlier element in place.
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const auto r = MutatieBestand::Verplaats(*DatabaseVerbinding, CenDSubAdminRekening);
    switch (r.uitkomst) {
    case MutatieBestand::Uitkomst::Gedaan:
        NaWijziging();
        GroeneMededeling(MeldingVerplaatst);
        break;
    // Sets the same shared flag as the period computation and names the account; the line count is
    // not refreshed in this branch.
    case MutatieBestand::Uitkomst::OntbrekendeRekening:
        OntbrekendeRekening = true;
        GroeneMededeling(frmBoekhouding::MeldingOntbrekendeRekening(r.rekening));
        break;
    case MutatieBestand::Uitkomst::Fout:
        RodeMededeling(QStringLiteral("Het mutatiebestand is niet gewijzigd (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        break;
    }
}

void frmMutatieBestandBeheer::Verwijderen() {
    using namespace module1ext;
    if (!MaakBackup()) return;
    if (!MutatieBestand::Verwijder(*DatabaseVerbinding)) {
        RodeMededeling(QStringLiteral("Het mutatiebestand is niet gewijzigd (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return;
    }
    NaWijziging();
    GroeneMededeling(MeldingVerwijderd);
}

void frmMutatieBestandBeheer::Saneren() {
    using namespace module1ext;
    // The label promises a backup first.
    if (!MaakBackup()) return;
    const auto n = MutatieBestand::Saneer(*DatabaseVerbinding);
    // Tests for an empty result, not for zero: a result that holds 0 goes on and is reported as 0
    // records.
    if (!n) {
        RodeMededeling(QStringLiteral("Het mutatiebestand is niet gewijzigd (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return;
    }
    NaWijziging();
    GroeneMededeling(MeldingGesaneerd(*n));
}

void frmMutatieBestandBeheer::WisselPeriodes() {
    if (!isOpen()) return;
    const auto nieuw = MutatieBestand::WisselPeriodes(*module1ext::DatabaseVerbinding);
    // Empty and false differ here: an empty result leaves the caption alone, while the contained
    // value, true or false, picks one of the two captions.
    if (!nieuw) return;
    // The caption names what the next press does.
    Command1[5]->setText(*nieuw ? QStringLiteral("&Aanzetten") : QStringLiteral("&Uitzetten"));
}

void frmMutatieBestandBeheer::OpenPeriodes() {
    using namespace module1ext;
    if (!isOpen()) return;
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    // With either bound unreadable as a date the call below is not made; the range comes from the
    // booking period in memory, not from the report period.
    if (!van || !tot) return;
    MutatieBestand::OpenPeriodes(*DatabaseVerbinding, *van, *tot);
}
