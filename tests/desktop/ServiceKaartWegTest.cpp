// The service product's cards on the desktop, reached as a user reaches them: "r" and Enter open
// the customer list from the home screen, Enter puts the customer on the home screen, Esc closes
// the list; then "w" opens the machine card, and a click on a line of the visit history and its
// pop-up entry "Wijzigen" open the visit screen. The card is walked down by Enter, and every box
// it takes typing in (from the card's own field table, `KaartScherm::Opgave`, so a box added later
// is typed too) is filled to its width and one character more, an accent first and an emoji as the
// last that fits:
// - slowly: the whole text typed; the last character is refused with the width named;
// - in a burst: all but the first character, Home, the first, End, the refused one and Enter in
//   one go, so the caret keys and the focus move are handled behind keys that wait in the queue.
// The card then saves by its action button's two presses; each box shows, and the database and
// the home screen hold, what was typed up to the width.

#include "desktop/Bureaublad.h"
#include "service/KaartScherm.h"
#include "service/frmAgendaNew.h"
#include "service/frmKlantIVW.h"
#include "service/frmKlantenNew.h"
#include "service/frmMachineIVW.h"
#include "service/frmServiceIVW.h"
#include "service/frmStamGegevensNew.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "support/KaartToetsen.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

struct ServiceKaartOpgave {
    const char* naam;
    // Opens the card from the home screen showing customer 10.001; the card or nullptr.
    KaartScherm* (*open)();
    // Boxes the walk passes without typing, each for its reason at the card's road below.
    std::set<int> nietGetypt;
    // The key of the row the card changes, read from the home screen before it opens.
    QString (*sleutel)();
    // The stored value of a box's column (%1) in that row (%2).
    const char* opgeslagen;
    // What the home screen shows of box i after the save.
    QString (*thuisToont)(int veld);
    // The card stores its texts in capitals.
    bool hoofdletters;
};

frmVorerezIrerized& Thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// Box i filled to width w and one more: an accent first, an emoji the last that fits, a blank
// inside and none around it; digits where the box takes digits only.
QStringList TekensVoor(int w, const QString& tekens) {
    QStringList t;
    if (!tekens.isEmpty()) {
        for (int n = 0; n <= w; ++n)
            t << QString::number((n + 1) % 10);
        return t;
    }
    static const QStringList vul = {"a", "ö", "B", " ", "c", "ü", "D", "☕"};
    t << QStringLiteral("É");
    for (int n = 1; n < w; ++n)
        t << vul[(n - 1) % vul.size()];
    if (w >= 2) t[w - 1] = QStringLiteral("😀");
    if (w >= 3 && t[w - 2] == QLatin1String(" ")) t[w - 2] = QStringLiteral("x");
    t << QStringLiteral("Z");
    return t;
}

template <class S> S* Zichtbaar() {
    auto* s = FormRegistry::Find<S>();
    return s && module1ext::IsZichtbaar(*s) ? s : nullptr;
}

int VakMetFocus(KaartScherm* k) {
    for (int j = 0; j < k->AantalVelden(); ++j)
        if (QApplication::focusWidget() == k->Text1(j)) return j;
    return -1;
}

// Clicks the entry of the pop-up menu open now; false when none is open or it has no such entry.
bool KiesInPopup(const QString& item) {
    QMenu* menu = nullptr;
    WachtTot([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    if (!menu) return false;
    for (QAction* a : menu->actions())
        if (a->text() == item && a->isEnabled()) return Bureaublad::Klik(menu, menu->actionGeometry(a).center());
    return false;
}

// The card of class S once it is shown with the keyboard in it.
template <class S> KaartScherm* KaartMetToetsenbord() {
    S* s = nullptr;
    WachtTot([&] {
        s = Zichtbaar<S>();
        return s && QApplication::focusWidget() && s->isAncestorOf(QApplication::focusWidget());
    });
    return s;
}

const ServiceKaartOpgave serviceKaarten[] = {
    // The customer card on the shown customer, by "e" and the "Relaties" pop-up's "Wijzigen". Not
    // typed: the number (fixed on a change), the invoice form (taken from its list), the bank and
    // giro numbers and the VAT number (the masked editor takes them) and the number of machines
    // (counted by the machine card). The invoice addresses and the country, which the card fills
    // as the address and the province are left, come after them and are typed over as any box.
    {"klantkaart",
     [] {
         Bureaublad::Toetsen("e");
         return KiesInPopup(QStringLiteral("Wijzigen")) ? KaartMetToetsenbord<frmKlantIVW>() : nullptr;
     },
     {frmKlantIVW::Nummer, frmKlantIVW::Facturatie, frmKlantIVW::Bank, frmKlantIVW::Giro, frmKlantIVW::Btw,
      frmKlantIVW::AantalMachines},
     [] { return Thuis().MSHFlexGrid1->TextMatrix(0, 1); },
     "SELECT %1 FROM Klanten WHERE Field1 = '%2'",
     [](int veld) { return Thuis().MSHFlexGrid1->TextMatrix(veld, 1); },
     false},
    // The machine card of the home screen's current machine. Not typed: the type's three boxes
    // (taken from the type list), the two dates and the plan weeks (the masked editor takes their
    // digits), the last visit (filled by the visits).
    {"machinekaart",
     [] {
         Bureaublad::Toetsen("w");
         frmMachineIVW* m = nullptr;
         WachtTot([&] {
             m = Zichtbaar<frmMachineIVW>();
             return m && VakMetFocus(m) >= 0;
         });
         return static_cast<KaartScherm*>(m);
     },
     {frmMachineIVW::Soort, frmMachineIVW::Merk, frmMachineIVW::Type, frmMachineIVW::Aankoop, frmMachineIVW::Levering,
      frmMachineIVW::PlanWeken, frmMachineIVW::LaatsteBezoek},
     [] { return QString::number(module1ext::HuidigMachineNummer); },
     "SELECT %1 FROM Machine WHERE Field2 = '10.001' AND Field3 = '%2'",
     [](int veld) { return Thuis().MSHFlexGrid2->TextMatrix(veld, 1); },
     true},
    // The visit screen on the newest visit, from the history's pop-up. Not typed: the date (fixed
    // on a change), the mechanic (taken from its list) and the five marks (Enter sets and clears
    // their code).
    {"bezoekscherm",
     [] {
         auto* lijst = Thuis().ListView1;
         QTreeWidgetItem* r = lijst->topLevelItem(0);
         if (!r) return static_cast<KaartScherm*>(nullptr);
         lijst->scrollToItem(r);
         return Bureaublad::Klik(lijst->viewport(), lijst->visualItemRect(r).center()) &&
                        KiesInPopup(QStringLiteral("Wijzigen"))
                    ? KaartMetToetsenbord<frmServiceIVW>()
                    : nullptr;
     },
     {frmServiceIVW::Datum, frmServiceIVW::Monteur, 2, 3, 4, 5, 6},
     [] { return Thuis().ListView1->topLevelItem(0)->text(12); },
     "SELECT %1 FROM ServHis WHERE ID = %2",
     [](int veld) { return Thuis().ListView1->topLevelItem(0)->text(veld); },
     false},
};

void PrintTo(const ServiceKaartOpgave& k, std::ostream* os) {
    *os << k.naam;
}

class ServiceKaartWegBasis : public BureaubladTest {
  protected:
    // The customer list from the home screen's key, the customer picked by Enter, the list
    // closed by Esc: the home screen shows 10.001.
    void KlantOpHetBeginscherm() {
        Toetsen("r Return");
        frmKlantenNew* lijst = LijstMetToetsenbord<frmKlantenNew>();
        ASSERT_NE(lijst, nullptr) << "toetsenbord op " << Focus().toStdString();
        ASSERT_EQ(lijst->MSHFlexGrid1->TextMatrix(lijst->MSHFlexGrid1->Row(), 0), "10.001");
        Toetsen("Return");
        ASSERT_TRUE(WachtTot([&] { return Thuis().MSHFlexGrid1->TextMatrix(0, 1) == "10.001"; }));
        Toetsen("Escape");
        ASSERT_TRUE(WachtTot([&] {
            QWidget* f = QApplication::focusWidget();
            return !Scherm<frmKlantenNew>() && f && (f == &Thuis() || Thuis().isAncestorOf(f));
        })) << "toetsenbord op " << Focus().toStdString();
    }
};

class ServiceKaartWegTest : public ServiceKaartWegBasis,
                            public ::testing::WithParamInterface<std::tuple<ServiceKaartOpgave, bool>> {};

class ServiceKaartWegBurstTest : public ServiceKaartWegBasis {};

TEST_P(ServiceKaartWegTest, EveryTypedBoxStoresWhatItShowsUpToItsWidth) {
    const ServiceKaartOpgave& opgave = std::get<0>(GetParam());
    const bool burst = std::get<1>(GetParam());
    Start(Product::Service);
    KlantOpHetBeginscherm();
    ASSERT_GE(Thuis().ListView1->topLevelItemCount(), 1);
    const QString sleutel = opgave.sleutel();
    KaartScherm* k = opgave.open();
    ASSERT_NE(k, nullptr) << "de kaart is niet open; toetsenbord op " << Focus().toStdString();

    std::map<int, QString> getoond;
    std::set<int> bereikt;
    for (int stap = 0; stap < 3 * k->AantalVelden(); ++stap) {
        const int i = VakMetFocus(k);
        if (i >= 0 && !bereikt.count(i)) {
            bereikt.insert(i);
            const KaartScherm::Veld& v = k->Opgave(i);
            SCOPED_TRACE("vak " + std::to_string(i) + " " + v.kop.toStdString());
            if (!opgave.nietGetypt.count(i)) {
                EXPECT_FALSE(v.kolom.isEmpty()) << "een getypt vak zonder kolom";
                if (!v.tekens.isEmpty()) {
                    // A character the box does not take, a letter and an emoji: refused with
                    // the characters it takes named, and nothing moved.
                    WisMelding();
                    if (burst) {
                        Burst({"End shift+Home Delete", "\"1\"", "\"é😀\""});
                    } else {
                        Toetsen("End shift+Home Delete");
                        Typ("1é😀");
                    }
                    EXPECT_EQ(k->Text1(i)->text(), "1");
                    EXPECT_EQ(k->Text1(i)->cursorPosition(), 1);
                    EXPECT_FALSE(k->Text1(i)->hasSelectedText());
                    EXPECT_EQ(Paneel3(), KaartScherm::TekenMelding(v.tekens));
                }
                const QStringList t = TekensVoor(v.lengte, v.tekens);
                const QString verwacht = t.mid(0, v.lengte).join(QString());
                WisMelding();
                if (burst) {
                    QStringList keys = {"End shift+Home Delete"};
                    if (v.lengte > 1) keys << '"' + t.mid(1, v.lengte - 1).join(QString()) + '"';
                    keys << "Home" << '"' + t[0] + '"' << "End" << '"' + t[v.lengte] + '"' << "Return";
                    Burst(keys);
                } else {
                    Toetsen("End shift+Home Delete");
                    Typ(t.join(QString()));
                }
                EXPECT_EQ(k->Text1(i)->text(), verwacht);
                EXPECT_EQ(Paneel3(), VakGrens::Melding(v.lengte));
                getoond[i] = k->Text1(i)->text();
                if (burst) continue; // the burst's Enter moved on
            }
        }
        QWidget* f = QApplication::focusWidget();
        if (f == k->Command1(0) || f == k->Command1(1)) break;
        const int huidig = k->HuidigVeld;
        Toetsen("Return");
        if (!WachtTot([&] { return QApplication::focusWidget() != f || k->HuidigVeld != huidig; }, 1000)) break;
    }
    for (int j = 0; j < k->AantalVelden(); ++j)
        if (!k->Opgave(j).kolom.isEmpty() && !opgave.nietGetypt.count(j))
            EXPECT_TRUE(getoond.count(j)) << "vak " << j << " " << k->Opgave(j).kop.toStdString() << " niet bereikt";

    // The action button twice, as a user saves.
    for (int druk = 0; druk < 2 && k->isVisible(); ++druk) {
        ASSERT_TRUE(Bureaublad::Klik(k->Command1(0), k->Command1(0)->rect().center()));
        if (druk == 0)
            ASSERT_TRUE(WachtTot([&] { return Paneel3().startsWith(QLatin1String("Druk nogmaals")); }))
                << Paneel3().toStdString();
    }
    ASSERT_TRUE(WachtTot([&] { return !k->isVisible(); })) << "niet opgeslagen: " << Paneel3().toStdString();
    for (const auto& [i, tekst] : getoond) {
        const QString kolom = k->Opgave(i).kolom;
        SCOPED_TRACE("vak " + std::to_string(i) + " " + kolom.toStdString());
        const QString opgeslagen =
            Rij(QString::fromLatin1(opgave.opgeslagen).arg(kolom, sleutel));
        EXPECT_EQ(opgeslagen, opgave.hoofdletters ? tekst.toUpper() : tekst);
        EXPECT_EQ(opgave.thuisToont(i), opgeslagen) << "het beginscherm toont niet wat is opgeslagen";
    }
}

// A quick typist's "w" and the boxes behind it in one burst: the keys that arrive before the
// machine card is shown wait for it, and none of them works the home screen's one-key menu.
TEST_F(ServiceKaartWegBurstTest, TheKeysBehindTheMachineCardsKeyLandInItsBoxes) {
    Start(Product::Service);
    KlantOpHetBeginscherm();
    const QString machine = QString::number(module1ext::HuidigMachineNummer);
    Burst({"w", "End shift+Home Delete", "\"Sérïe 😀 12\"", "Return", "End shift+Home Delete", "\"kelder ☕\"", "Return"});
    frmMachineIVW* m = Zichtbaar<frmMachineIVW>();
    ASSERT_NE(m, nullptr) << "de machinekaart is niet open; toetsenbord op " << Focus().toStdString();
    EXPECT_EQ(m->Text1(frmMachineIVW::Serie)->text(), "Sérïe 😀 12");
    EXPECT_EQ(m->Text1(frmMachineIVW::Serie + 1)->text(), "kelder ☕");
    EXPECT_TRUE(m->Text1(frmMachineIVW::Serie + 2)->hasFocus()) << "toetsenbord op " << Focus().toStdString();
    EXPECT_EQ(Zichtbaar<frmAgendaNew>(), nullptr) << "een letter werkte het menu van het beginscherm";
    EXPECT_EQ(Zichtbaar<frmStamGegevensNew>(), nullptr) << "een letter werkte het menu van het beginscherm";
    for (int druk = 0; druk < 2; ++druk) {
        ASSERT_TRUE(Bureaublad::Klik(m->Command1(0), m->Command1(0)->rect().center()));
        if (druk == 0) ASSERT_TRUE(WachtTot([&] { return Paneel3().startsWith(QLatin1String("Druk nogmaals")); }));
    }
    ASSERT_TRUE(WachtTot([&] { return !m->isVisible(); })) << "niet opgeslagen: " << Paneel3().toStdString();
    EXPECT_EQ(Rij(QStringLiteral("SELECT Field4, Field5 FROM Machine WHERE Field2 = '10.001' AND Field3 = '%1'").arg(machine)),
              "SÉRÏE 😀 12|KELDER ☕");
}

INSTANTIATE_TEST_SUITE_P(Kaarten, ServiceKaartWegTest,
                         ::testing::Combine(::testing::ValuesIn(serviceKaarten), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).naam) +
                                    (std::get<1>(info.param) ? "_burst" : "_langzaam");
                         });

} // namespace
