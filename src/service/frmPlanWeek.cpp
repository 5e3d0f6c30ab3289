/*
 * Lets the user edit a customer's two plan weeks, written as "ww-yy". Form_Load splits the stored
 * text over two boxes, the key handlers check week and year during typing, and OK checks both
 * weeks again before saving and refreshing the home screen. When the dialog belongs to a visit,
 * the callbacks BezoekSchermAan, VoltooiBezoek and SluitBezoek, each optional, link it to that
 * visit.
 */
#include "service/frmPlanWeek.h"

#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/PlanWeek.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

namespace {

// Gives null when the home screen does not exist or is not loaded, so callers check the result
// before use.
frmVorerezIrerized* thuis() {
    auto* s = FormRegistry::Find<frmVorerezIrerized>();
    return s && s->IsLoaded() ? s : nullptr;
}

void thuisAan(bool aan) {
    if (auto* s = thuis()) s->setEnabled(aan);
}

} // namespace

frmPlanWeek::frmPlanWeek()
    : WeekScherm(QString(SchermNaam::frmPlanWeek), QStringLiteral("Planning ServiceBeurt(en)"),
                 QStringLiteral("ServiceBeurt 1 in PlanWeek"), QStringLiteral("ServiceBeurt 2 in PlanWeek")) {
    ZetRand(Rand::VastMetSluitknop);
    resize(platform::Twips::ToPixels(4700), platform::Twips::ToPixels(960));
}

// Accepts last year up to two years ahead, judged by the last two characters: in 2025 that is 24
// to 27, so "12-28" fails. An unfilled year such as "2_" fails as a number.
bool frmPlanWeek::JaarGoed(const QString& week, const QDate& vandaag) {
    const QString t = week.trimmed();
    if (t.size() < 2) return false;
    bool ok = false;
    const int jaar = t.right(2).toInt(&ok);
    const int nu = vandaag.year() % 100;
    return ok && jaar >= nu - 1 && jaar <= nu + 2;
}

bool frmPlanWeek::voorBezoek() const {
    return HuidigeActie == QLatin1String("Invoeren") || HerkomstAgenda;
}

// For a visit the home screen is switched off while the dialog is open. Each way out must switch
// it on again or hand over to VoltooiBezoek.
void frmPlanWeek::Form_Load() {
    if (voorBezoek()) {
        if (BezoekSchermAan) BezoekSchermAan(false);
        thuisAan(false);
    }
    Klanten k;
    const QString nummer = thuis() ? thuis()->MSHFlexGrid1->TextMatrix(0, 1) : HuidigKlantNummer;
    k.GetKlanten(nummer, 0);
    // The stored weeks split at the last blank.
    const QString weken = KlantGegevens.PlanWeken.trimmed();
    // "12-25 38-25" gives "12-25" and "38-25"; a single "12-25" has no blank and leaves the second
    // week empty.
    const auto blank = weken.lastIndexOf(QLatin1Char(' '));
    KlantPlanWeek1 = blank < 0 ? weken : weken.left(blank).trimmed();
    KlantPlanWeek2 = blank < 0 ? QString() : weken.mid(blank + 1).trimmed();
    ZetRand(Rand::VastMetSluitknop, QSize(4700, 960));
    Centreer(4700, 960);
    for (int i = 0; i < 2; ++i) {
        // With a mask set, an empty box still displays its blanks, and MaskerLos reads the
        // displayed text.
        MaskEdBox1[i]->setInputMask({});
        MaskEdBox1[i]->clear();
        Text1[i]->setText(i == 0 ? KlantPlanWeek1 : KlantPlanWeek2);
        ToonTekst(i);
    }
    OudeKlantPlanWeek1 = Text1[0]->text().trimmed();
    OudeKlantPlanWeek2 = Text1[1]->text().trimmed();
    Command1[0]->setEnabled(true);
    InvoerToegestaan = true;
}

void frmPlanWeek::Form_Unload() {
    InvoerToegestaan = true;
}

// Returns true for a key that needs no further handling. The keys shared by both week boxes go
// first; after that blanks, letters and punctuation are swallowed. Whether a place is still open
// is measured before the key acts, and decides if OK is enabled.
bool frmPlanWeek::TekstToets(int i, int KeyCode) {
    const bool open = Text1[i]->text().contains(QLatin1Char('_'));
    bool afgehandeld = false;
    const WeekToets gedeeld = WeekToetsen(i, KeyCode);
    if (gedeeld == WeekToets::Klaar) return true;
    if (gedeeld == WeekToets::Verwerkt) {
        afgehandeld = true;
    } else if (KeyCode >= ' ' && KeyCode < GridToetsen::vbKeyPageUp) {
        afgehandeld = true; // a blank is no week character
    } else if (KeyCode >= 'A' && KeyCode <= 'Z') {
        afgehandeld = true;
    } else if (KeyCode >= GridToetsen::vbKeyComma && KeyCode <= 222) {
        afgehandeld = true; // punctuation
    }
    Command1[0]->setEnabled(!open);
    return afgehandeld;
}

// Backspace passes even when input is locked and lifts the lock that MaskerLos sets. The test
// against '9' keeps out digits of other scripts, which isDigit accepts.
bool frmPlanWeek::MaskerTeken(int /*i*/, QChar c) {
    if (c == QChar(8)) {
        InvoerToegestaan = true;
        return true;
    }
    return c.isDigit() && c.unicode() <= '9' && InvoerToegestaan;
}

// The week numbers are compared once both have their second digit; "38" before "12" locks further
// digits until a backspace. Otherwise caret 3 means the week number is complete and caret 5 the
// year, and each is checked at that moment.
void frmPlanWeek::MaskerLos(int i, int /*KeyCode*/) {
    const QString eerste = Text1[0]->text();
    const QString tweede = MaskEdBox1[1]->displayText();
    if (eerste.size() >= 2 && tweede.size() >= 2 && eerste[1].isDigit() && tweede[1].isDigit() &&
        eerste.left(2) > tweede.left(2)) {
        GroeneMededeling(QString::fromLatin1(WeekVolgorde));
        InvoerToegestaan = false;
        return;
    }
    const int caret = Caret(i);
    if (caret == 3 && FoutWeekNummer(i)) return;
    if (caret == 5 && ControleerJaar(i)) Command1[0]->setEnabled(true);
}

bool frmPlanWeek::ControleerJaar(int i) {
    const QString week = MaskEdBox1[i]->displayText().trimmed();
    if (week.isEmpty()) return false;
    if (JaarGoed(week)) return true;
    GroeneMededeling(QString::fromLatin1(JaarVerschilt));
    return false;
}

void frmPlanWeek::OK() {
    MDIForm1::Instance().VerwijderMededeling();
    KlantPlanWeek1 = Text1[0]->text().trimmed();
    KlantPlanWeek2 = Text1[1]->text().trimmed();
    // A week is complete or empty: a week with an open place would never roll or fall due.
    for (const QString& w : {KlantPlanWeek1, KlantPlanWeek2})
        if (!w.isEmpty() && !PlanWeek::IsWeek(w)) {
            GroeneMededeling(QString::fromLatin1(WeekOnvolledig));
            return;
        }
    // Equal weeks are refused too, since the first must be strictly smaller. Either week may be
    // empty.
    if (!KlantPlanWeek1.isEmpty() && !KlantPlanWeek2.isEmpty() && !(KlantPlanWeek1 < KlantPlanWeek2)) {
        GroeneMededeling(QString::fromLatin1(WeekVolgorde));
        return;
    }
    if (!BewaarPlanWeken(HuidigKlantNummer)) {
        RodeMededeling(
            QStringLiteral("De planweken zijn niet opgeslagen: %1").arg(DatabaseVerbinding->LastError()));
        return;
    }
    // Reads the customer again so that the shared data follow what was just saved.
    Klanten k;
    k.GetKlanten(HuidigKlantNummer, 0);
    auto* s = thuis();
    if (s && s->ListView2->topLevelItemCount() > 0) {
        auto* regel = s->ListView2->topLevelItem(0);
        regel->setText(1, MachineGegevens.Type);
        regel->setText(2, KlantPlanWeek1 + QStringLiteral("    ") + KlantPlanWeek2);
        regel->setText(3, MachineGegevens.GarantieTot);
    }
    Machine m;
    // GetMachine stands before the test on s, so MachineGegevens is refreshed even without a home
    // screen. Row 19 is the plan weeks' place on the machine card.
    if (m.GetMachine(HuidigKlantNummer, HuidigMachineNummer) && s)
        s->MSHFlexGrid2->SetTextMatrix(19, 1, MachineGegevens.PlanWeken);
    // Taken before Unload, so the choice below rests on the state in which the dialog was used.
    // With a callback, VoltooiBezoek takes over and the home screen is not switched on here.
    const bool bezoek = voorBezoek();
    Unload();
    if (bezoek && VoltooiBezoek)
        VoltooiBezoek();
    else if (bezoek)
        thuisAan(true);
}

void frmPlanWeek::Afsluiten() {
    // A visit waiting for its plan weeks is dropped.
    if (SluitBezoek) SluitBezoek();
    Unload();
    thuisAan(true);
}
