// Every menu item's screen opened by keys and closed by Esc, in both products, on the desktop. The
// keys are those a user has: the home screen's letter pops the menu up with its first item ready
// (or a letter of the home screen opens the item's screen itself), then the item's marked letter
// when no other item of that menu shares it, else Down to the item, Right into a sub-menu, and
// Enter. The screen must stand in front with the keyboard in it; after Esc no screen is left open
// and the home screen has the keyboard again. One process per menu of the bar keeps the set short.

#include "desktop/Bureaublad.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>

namespace {

struct MenuVanDeBalk {
    const char* naam; // what a failure names
    Product product;
    const char* menu;  // the menu of the bar (or an item in the bar itself)
    const char* toets; // the home screen's key that pops it up (or opens the item)
};

const MenuVanDeBalk menus[] = {
    {"boekingen", Product::Boekhouding, "mnuDagBoeken", "b"},
    {"mutaties", Product::Boekhouding, "mnuMutaties", "m"},
    {"periodieken", Product::Boekhouding, "mnuPeriodeCijfers", "p"},
    {"relaties", Product::Boekhouding, "mnuRelaties2", "r"},
    {"facturen", Product::Boekhouding, "mnuFacturen", "f"},
    {"grootboeken", Product::Boekhouding, "mnuGrootboek", "g"},
    {"telebanking", Product::Boekhouding, "mnuTeleBanking", "t"},
    {"afdrukken", Product::Boekhouding, "mnuAfdrukken", "a"},
    {"btw", Product::Boekhouding, "mnuBTW", "w"},
    {"instellingen", Product::Boekhouding, "mnuInstellingenKEL", "i"},
    {"help", Product::Boekhouding, "mnuHelpmenuKEL", "h"},
    {"mailboek", Product::Service, "mnuMailBoek", "m"},
    {"overzichten", Product::Service, "mnuRapportages", "o"},
    {"stamgegevens", Product::Service, "mnuStamgegevens", "s"},
    {"routelijsten", Product::Service, "mnuRoutelijsten", "l"},
    {"agenda", Product::Service, "mnuAgenda", "a"},
    {"planningen", Product::Service, "mnuPlanning", "p"},
    {"relaties_service", Product::Service, "mnuRelaties1", "r"},
    {"telefoonboek", Product::Service, "mnuTelefoonBoek", "t"},
    {"instellingen_service", Product::Service, "mnuInstellingenDUVA", "i"},
    {"help_service", Product::Service, "mnuHelpmenuDUVA", "h"},
};

void PrintTo(const MenuVanDeBalk& m, std::ostream* os) {
    *os << m.naam;
}

// Items whose screen is no screen to open and close here, with the reason.
const QStringList overgeslagen = {
    "mnuInstellingenKiesAdministratie", // closes the administration: the chooser has roads of its own
};

// Screens (or items) closed by keys of their own rather than one Esc.
const QMap<QString, QString> sluitToets = {
    {"frmComputerNaam", "alt+a"},          // "&Afsluiten"; Enter in the name box only stores the name
    {"frmDebCreSubAdmNew", "Down Escape"}, // Esc closes from the number column outside a change
    {"mnuInstellingenGrootboekRekeningen", "Escape Escape"}, // opens in a change: Esc ends it first
};

// What a user can choose in a menu: the visible, enabled actions that are no separator.
QList<QAction*> Kiesbaar(QMenu* m) {
    QList<QAction*> uit;
    for (QAction* a : m->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) uit << a;
    return uit;
}

// The marked letter of a caption ("&Balans" is b), or none.
QChar Letter(const QString& tekst) {
    const qsizetype i = tekst.indexOf('&');
    return i >= 0 && i + 1 < tekst.size() ? tekst[i + 1].toLower() : QChar();
}

// The keys that choose an action of a popped-up menu whose first item is ready.
QString KeysNaar(QMenu* m, QAction* doel) {
    const QList<QAction*> keuzes = Kiesbaar(m);
    for (int i = 0; i < keuzes.size(); ++i) {
        QAction* a = keuzes[i];
        QString naar;
        if (a == doel) {
            const QChar l = Letter(a->text());
            int zelfde = 0;
            for (QAction* b : keuzes)
                zelfde += !l.isNull() && Letter(b->text()) == l;
            if (zelfde == 1) return QString(l);
            return QString("Down ").repeated(i) + "Return";
        }
        if (QMenu* sub = a->menu())
            if (const QString binnen = KeysNaar(sub, doel); !binnen.isEmpty())
                return QString("Down ").repeated(i) + "Right " + binnen;
    }
    return {};
}

class MenuWegTest : public BureaubladTest, public ::testing::WithParamInterface<MenuVanDeBalk> {
  protected:
    static QList<Form*> OpenSchermen(Form* thuis) {
        QList<Form*> uit;
        for (QObject* o : FormRegistry::All())
            if (auto* f = qobject_cast<Form*>(o); f && f != thuis && module1ext::IsZichtbaar(*f)) uit << f;
        return uit;
    }
    static QString Namen(const QList<Form*>& schermen) {
        QStringList n;
        for (Form* f : schermen)
            n << f->Name();
        return n.join(", ");
    }
    static bool InScherm(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
};

TEST_P(MenuWegTest, EachItemOpensByItsKeysInFrontAndEscClosesItBackToTheHomeScreen) {
    const MenuVanDeBalk& m = GetParam();
    Start(m.product);
    auto& hoofd = MDIForm1::Instance();
    Form* thuis = MenuRoute::Scherm(hoofd.Tag);
    ASSERT_NE(thuis, nullptr);
    QAction* balk = hoofd.MenuItem(m.menu);
    ASSERT_NE(balk, nullptr) << m.menu;

    int gekozen = 0;
    for (const MenuRoute::MenuRegel& r : MenuRoute::Tabel()) {
        if (r.product != hoofd.Tag || r.scherm.isEmpty() || !r.helpBestand.isEmpty() ||
            overgeslagen.contains(r.item))
            continue;
        if (!MenuRoute::Scherm(r.scherm)) continue; // not part of the program
        // An item for the customer on the card does nothing without one (the home screen shows none).
        if (r.alleenMetKlant && !(MenuRoute::KlantOpKaart && MenuRoute::KlantOpKaart())) continue;
        QAction* item = hoofd.MenuItem(r.item);
        if (!item) continue; // no menu item: reached through a screen's buttons
        QString keys;
        if (item == balk)
            keys = m.toets;
        else if (QMenu* menu = balk->menu(); menu && item->isVisible() && item->isEnabled())
            keys = KeysNaar(menu, item);
        if (keys.isEmpty()) continue; // not in this menu, or hidden or disabled there
        if (item != balk) keys = QString(m.toets) + " " + keys;
        SCOPED_TRACE(r.item.toStdString() + ": " + keys.toStdString());
        ++gekozen;

        Toetsen(keys);
        // The screen, or the print preview of a report screen that goes as soon as it has printed.
        Form* s = nullptr;
        const auto voor = [&] {
            Form* scherm = MenuRoute::Scherm(r.scherm);
            Form* preview = MenuRoute::Scherm("frmPreview");
            s = module1ext::IsZichtbaar(*scherm)               ? scherm
                : preview && module1ext::IsZichtbaar(*preview) ? preview
                                                               : nullptr;
            return s && InScherm(s);
        };
        ASSERT_TRUE(WachtTot(voor)) << r.scherm.toStdString() << (s ? " open" : " niet open")
                                    << "; toetsenbord op " << Focus().toStdString() << "; "
                                    << hoofd.PanelTekst(3).toStdString();
        if (QMdiSubWindow* sub = s->SubWindow())
            EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub) << "het scherm staat niet vooraan";

        Toetsen(sluitToets.value(r.item, sluitToets.value(s->Name(), "Escape")));
        ASSERT_TRUE(WachtTot([&] { return OpenSchermen(thuis).isEmpty() && InScherm(thuis); }))
            << "open: " << Namen(OpenSchermen(thuis)).toStdString() << "; toetsenbord op "
            << Focus().toStdString();
    }
    EXPECT_GT(gekozen, 0) << "geen scherm in " << m.menu;
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuWegTest, ::testing::ValuesIn(menus),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
