/*
 * Edits one group of fifteen print lines in a grid and writes them back together. Open checks the
 * group's name, closes an editor still open and leaves the name in HuidigeSubKnop. Scherm_Load
 * turns that name into the first line number, has missing rows made and fills the grid. Bewaar
 * takes the way back: it copies the grid into the shared arrays KopVoetRegelTeksten and
 * KopVoetRegelUitlijning and lets BewaarGroep store the group. Scherm_Unload hands the keyboard
 * back to the opener and clears the shared name, so each opening has to set it anew.
 */
#include "bookkeeping/invoices/frmKHVRegelsNew.h"

#include <QMdiSubWindow>

#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

namespace {

struct GroepInfo {
    int eerste;
    const char* help;
};

// Finds a group by its caption, whatever the letter case, and gives none for another name. The
// help pages pair with KopHoofdenVoetRegels::Groepen by position, so a group added or moved there
// needs its page at the same place in this list.
std::optional<GroepInfo> groepVan(const QString& naam) {
    static const char* const help[] = {"KopRegelsFactuur.htm", "VoetregelsFactuur.htm",
                                       "KopregelsAanmanenRelaties.htm", "HoofdregelsAanmanenRelaties.htm",
                                       "VoetregelsAanmanenRelaties.htm"};
    for (std::size_t i = 0; i < KopHoofdenVoetRegels::Groepen.size(); ++i)
        if (naam.compare(QLatin1String(KopHoofdenVoetRegels::Groepen[i].naam), Qt::CaseInsensitive) == 0)
            return GroepInfo{KopHoofdenVoetRegels::Groepen[i].eerste, help[i]};
    return std::nullopt;
}

} // namespace

frmKHVRegelsNew::frmKHVRegelsNew()
    : LijstScherm(QString(SchermNaam::frmKHVRegelsNew), {"&Afsluiten", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Kopregels Wijzigen"));
    // Wide enough for "Regel 15" and high enough for the header and all fifteen lines unscrolled.
    resize(platform::Twips::ToPixels((9165 + 200) * 1.015), platform::Twips::ToPixels(16 * 270 + 700));
}

// The name is checked before anything else, so a wrong one leaves an editor that is already open
// as it was.
bool frmKHVRegelsNew::Open(const QString& groep) {
    if (!groepVan(groep)) {
        GroeneMededeling(QStringLiteral("\"%1\" is geen groep van kop- en voetregels.").arg(groep));
        return false;
    }
    if (Form* open = MenuRoute::Scherm(QString(SchermNaam::frmKHVRegelsNew)); open && open->IsLoaded())
        open->Unload();
    // This comes after the Unload, because Scherm_Unload clears the name, and before the screen is
    // shown, because Scherm_Load reads it.
    HuidigeSubKnop = groep;
    return MenuRoute::ToonScherm(QString(SchermNaam::frmKHVRegelsNew));
}

std::span<const LijstKolom> frmKHVRegelsNew::Kolommen() const {
    static const LijstKolom kolommen[AantalKolommen] = {
        {"Regel", 1000, FlexGrid::flexAlignLeftCenter, 5},
        {"Tekst", 7500, FlexGrid::flexAlignLeftCenter, TekstLengte},
        {"L/R", 800, FlexGrid::flexAlignLeftCenter, 1},
        SleutelKolom({}),
    };
    return kolommen;
}

module1ext::SchermStatus frmKHVRegelsNew::Status() const {
    return {.ComboKolom = Uitlijning,
            .RegelOpen = true,
            .HuidigeActie = "Wijzigen",
            .MagDoorgaan = true,
            .EersteInvoerKolom = Tekst};
}

QString frmKHVRegelsNew::HelpOnderwerp() const {
    const auto g = groepVan(HuidigeSubKnop);
    return g ? QString::fromLatin1(g->help) : QString();
}

void frmKHVRegelsNew::Scherm_Load() {
    // The screen has no control box: without the frame's system menu, Ctrl+W reaches the
    // buttons instead of closing the frame.
    if (QMdiSubWindow* sub = SubWindow()) sub->setSystemMenu(nullptr);
    const auto g = groepVan(HuidigeSubKnop);
    eerste_ = g ? g->eerste : 1;
    SetCaption(g ? HuidigeSubKnop : QStringLiteral("Kopregels Wijzigen"));
    MagWijzigen = true;
    // Rows that are missing are made first, so that the fifteen lines shown are the fifteen stored.
    if (!KopHoofdenVoetRegels::MaakOntbrekendeRegels(eerste_) && DatabaseVerbinding)
        RodeMededeling(DatabaseVerbinding->LastError());
    std::vector<QStringList> rijen;
    const auto gelezen = KopHoofdenVoetRegels::LeesAlle();
    for (int r = 0; r < 15; ++r) {
        const auto& rij = gelezen ? (*gelezen)[eerste_ + r] : std::nullopt;
        rijen.push_back({QStringLiteral("Regel %1").arg(r + 1), rij && rij->tekst ? *rij->tekst : QString(),
                         rij && rij->uitlijning ? *rij->uitlijning : QString(), QString::number(r + 1)});
    }
    VulRijen(rijen);
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(Tekst);
    GridKolomIndex = Tekst;
}

void frmKHVRegelsNew::Scherm_Unload() {
    GridKolomIndex = 0;
    // Only "menuknop62" leads back to the dunning screen; every other menu code goes to the
    // invoice list. An opener that is no longer loaded is passed over.
    const QString opener = HuidigeMenuKnop == "menuknop62" ? QString(SchermNaam::frmAanmanenRelatiesNew)
                                                           : QString(SchermNaam::frmFactuurBekijkenNew);
    if (Form* f = MenuRoute::Scherm(opener); f && f->IsLoaded())
        if (auto* grid = f->findChild<QWidget*>(QStringLiteral("MSHFlexGrid1"))) grid->setFocus();
    HuidigeSubKnop.clear();
    HuidigeActie.clear();
}

void frmKHVRegelsNew::MSHFlexGrid1_GotFocus() {
    HuidigeActie = QStringLiteral("Wijzigen");
    RegelOpen = true;
    MagWijzigen = true;
    TypenToegestaan = true;
}

void frmKHVRegelsNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // Esc closes without calling Bewaar. The key is set to 0 first, so that nothing after this
    // handler acts on it again.
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1 help
}

void frmKHVRegelsNew::VulCombo1(QComboBox* cb) {
    // The column is recorded even where no list is filled. Both entries begin with the letter that
    // Bewaar keeps, so their first character must stay R or L.
    ComboKolom = MSHFlexGrid1->Col();
    if (MSHFlexGrid1->Col() != Uitlijning) return;
    cb->clear();
    cb->addItem(QStringLiteral("R Rechts"));
    cb->addItem(QStringLiteral("L Links"));
    cb->setCurrentIndex(0);
}

void frmKHVRegelsNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    if (KeyCode == GridToetsen::vbKeyInsert) {
        GroeneMededeling(QStringLiteral("Er kan niets ingevoerd worden in deze combobox."));
    } else if (KeyCode == GridToetsen::vbKeyF1 && MenuRoute::ToonHelp) {
        MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), HelpOnderwerp());
    }
}

void frmKHVRegelsNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // On a button, Ctrl+A goes to "&Afsluiten" and Ctrl+W to "&Wijzigen".
    if (Shift == 2 && (KeyCode == 'A' || KeyCode == 'W')) {
        Knop(KeyCode == 'A' ? Afsluiten : Wijzigen)->setFocus();
        KeyCode = 0;
        return;
    }
    if (KeyCode == GridToetsen::vbKeyReturn || KeyCode == GridToetsen::vbKeySpace) {
        KeyCode = 0;
        if (Index == Afsluiten) {
            // Closing leaves what was typed unsaved. After a successful save the screen stays open
            // with the focus in the grid; after a refusal the focus is left where it was.
            Unload();
        } else if (Bewaar()) {
            MSHFlexGrid1->setFocus();
        }
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

// Checks and copies row by row, then stores the group in one call. A wrong alignment returns
// before that call, so the store is untouched, though the shared arrays already hold the rows
// before it. With eerste_ = 16, grid row 3 (r = 2) goes to index 18.
bool frmKHVRegelsNew::Bewaar() {
    for (int r = 0; r < 15; ++r) {
        const int n = eerste_ + r;
        const QString u = MSHFlexGrid1->TextMatrix(r + 1, Uitlijning).trimmed();
        // A choice from the list ("R Rechts") stands for its letter.
        const QString letter = u.left(1).toUpper();
        // An empty alignment passes this check and is handed on as empty; "r" becomes "R".
        if (!letter.isEmpty() && letter != "L" && letter != "R") {
            GroeneMededeling(
                QStringLiteral("Regel %1: de uitlijning is L (links) of R (rechts).").arg(r + 1));
            return false;
        }
        KopVoetRegelTeksten[n] = MSHFlexGrid1->TextMatrix(r + 1, Tekst);
        KopVoetRegelUitlijning[n] = letter;
    }
    if (!KopHoofdenVoetRegels::BewaarGroep(eerste_)) {
        RodeMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError()
                                          : QStringLiteral("Er is geen database geopend."));
        return false;
    }
    return true;
}

const GridRegels& frmKHVRegelsNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.geenAfdrukWissel = true;
        r.bladerKolom = Tekst;
        r.klikZetInvoerKolom = true;
        return r;
    }();
    return regels;
}
