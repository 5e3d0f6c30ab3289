// What is typed is what is stored, in every typed box of the service cards. The sweep is driven
// by the card's own field table (`KaartScherm::Opgave`: width, the characters a box takes, the
// stored column), so a box added to the table is swept without a case. The card is opened as the
// home screen's button opens it and its boxes are reached as a user reaches them, by Enter; every
// box that then takes the typing itself is typed into slowly (the program idle after each key)
// and in a burst (nothing run between the keys):
// - width + 1 characters, an accented letter first and an emoji as the last that fits: the last
//   is refused with the notice naming the width, the first width characters stay;
// - a text with a blank inside and none around it: as typed, nothing added;
// - one past the width (or, in a box that takes digits only, a letter and an emoji) and
//   Backspace: nothing changed by the refused key, no selection left, the refusal said (the width
//   or the characters the box takes named), one typed character removed;
// - End, Home, a click and F2, each followed by a character: it lands at the caret.
// Then the card saves as its action button does (two presses) and the stored row is read back,
// and the home screen's card shows what is stored.

#include "HistorieMenu.h"
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "service/frmKlantIVW.h"
#include "service/frmMachineIVW.h"
#include "service/frmServiceIVW.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "support/KaartToetsen.h"
#include "shell/FormRegistry.h"
#include "shell/VakGrens.h"
#include "shell/module1ext_Schermen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>

using namespace module1ext;

namespace {

using KaartToetsen::Tekens;

// One case of one box: the text it starts from, the keys, what then stands, the notice asked.
struct KaartGeval {
    QString begin;
    std::function<void(QLineEdit&)> typen;
    QString verwacht;
    QString melding;
};

const char* const kaartGevalNamen[] = {"breedte + 1", "spatie binnenin", "geweigerd teken en Backspace",
                                        "End, Home, een klik en F2"};

class ServiceKaartSweepTest : public ServiceTest {
  protected:
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }

    void Druk(Qt::Key toets, const QString& tekst = {}) { KaartToetsen::Druk(toets, tekst, burst_); }
    void Typ(const QString& tekst) { KaartToetsen::Typ(tekst, burst_); }
    // A click that puts the caret before character `plek` of the box.
    void KlikOp(QLineEdit& veld, int plek) { KaartToetsen::KlikOp(veld, plek, burst_); }

    // The cases of a box of width `w` that takes `tekens` ("" any), in the order of their names;
    // a case the box is too narrow for has no keys.
    std::vector<KaartGeval> Gevallen(int w, const QString& tekens) {
        const bool cijfers = !tekens.isEmpty();
        const auto vul = [&](int n) {
            return cijfers ? QString::number((n + 1) % 10) : QString(QChar(char16_t((n % 2 ? 'a' : 'A') + n % 26)));
        };
        std::vector<KaartGeval> g;
        {
            QStringList t;
            for (int n = 0; n <= w; ++n)
                t << vul(n);
            if (!cijfers) {
                t[0] = QStringLiteral("É");
                if (w >= 2) t[w - 1] = QStringLiteral("😀");
                t[w] = QStringLiteral("Z");
            }
            const QString tekst = t.join(QString());
            g.push_back({{}, [this, tekst](QLineEdit&) { Typ(tekst); }, t.mid(0, w).join(QString()), VakGrens::Melding(w)});
        }
        {
            const QString tekst = cijfers ? QString() : w >= 5 ? QStringLiteral("Ab Cé") : w >= 3 ? QStringLiteral("A é") : QString();
            if (tekst.isEmpty())
                g.push_back({}); // digits only, or too narrow for a blank inside
            else
                g.push_back({{}, [this, tekst](QLineEdit&) { Typ(tekst); }, tekst, {}});
        }
        {
            QString vol;
            for (int n = 0; n < w; ++n)
                vol += vul(n + 3);
            if (!cijfers) vol[0] = QChar(0xC9); // É
            // A box that takes digits refuses a letter and an emoji where it has room, naming
            // what it takes; any box refuses one past its width, naming the width.
            if (cijfers) vol.chop(1);
            const QString fout = cijfers ? QStringLiteral("a😀") : QStringLiteral("z");
            const QString melding = cijfers ? KaartScherm::TekenMelding(tekens) : VakGrens::Melding(w);
            g.push_back({vol,
                         [this, fout, melding](QLineEdit& veld) {
                             Druk(Qt::Key_End);
                             const QString voor = veld.text();
                             const int plek = veld.cursorPosition();
                             WisMelding();
                             Typ(fout);
                             EXPECT_EQ(veld.text().toStdString(), voor.toStdString()) << "het geweigerde teken veranderde het vak";
                             EXPECT_FALSE(veld.hasSelectedText()) << "het geweigerde teken liet een selectie";
                             EXPECT_EQ(veld.cursorPosition(), plek) << "het geweigerde teken verzette de cursor";
                             QApplication::processEvents();
                             EXPECT_EQ(Paneel3().toStdString(), melding.toStdString()) << "het geweigerde teken werd niet gemeld";
                             Druk(Qt::Key_Backspace);
                         },
                         vol.left(vol.size() - 1),
                         {}});
        }
        if (w < 4) {
            g.push_back({}); // too narrow for four characters
        } else {
            QString begin;
            for (int n = 0; n < std::min(4, w - 4); ++n)
                begin += vul(n + 5);
            const QString t = cijfers ? QStringLiteral("1234") : QStringLiteral("éöüà");
            // End: behind; Home: before all; a click before the second: there; F2 leaves the caret
            // where it stands, behind the clicked one.
            const QString verwacht = t.mid(1, 1) + t.mid(2, 1) + t.mid(3, 1) + begin + t.mid(0, 1);
            g.push_back({begin,
                         [this, t](QLineEdit& veld) {
                             Druk(Qt::Key_End);
                             Typ(t.mid(0, 1));
                             Druk(Qt::Key_Home);
                             Typ(t.mid(1, 1));
                             KlikOp(veld, 1);
                             EXPECT_EQ(veld.cursorPosition(), 1);
                             Typ(t.mid(2, 1));
                             Druk(Qt::Key_F2);
                             Typ(t.mid(3, 1));
                         },
                         verwacht,
                         {}});
        }
        return g;
    }

    // Down the card by Enter from where it opened, typing case `nr` into each box that takes the
    // typing itself (the masked editor and the list are passed by Enter); what the boxes then show.
    std::map<int, QString> TypOverDeKaart(KaartScherm& k, std::size_t nr, std::set<int>& bereikt,
                                          const std::set<int>& nietGetypt) {
        std::map<int, QString> getoond;
        for (int stap = 0; stap < 3 * k.AantalVelden(); ++stap) {
            int i = -1;
            for (int j = 0; j < k.AantalVelden(); ++j)
                if (QApplication::focusWidget() == k.Text1(j)) i = j;
            if (i >= 0 && !bereikt.count(i)) {
                bereikt.insert(i);
                const KaartScherm::Veld& v = k.Opgave(i);
                SCOPED_TRACE("vak " + std::to_string(i) + " " + v.kop.toStdString());
                EXPECT_FALSE(v.kolom.isEmpty()) << "een getypt vak zonder kolom";
                const KaartGeval g = Gevallen(v.lengte, v.tekens)[nr];
                if (g.typen && !nietGetypt.count(i)) {
                    // The stored value the case starts from, as the card shows it.
                    k.Text1(i)->setText(g.begin);
                    k.Text1(i)->setCursorPosition(0);
                    WisMelding();
                    g.typen(*k.Text1(i));
                    QApplication::processEvents();
                    EXPECT_EQ(k.Text1(i)->text().toStdString(), g.verwacht.toStdString());
                    if (!g.melding.isEmpty()) EXPECT_EQ(Paneel3().toStdString(), g.melding.toStdString());
                    getoond[i] = k.Text1(i)->text();
                }
            }
            QWidget* voor = QApplication::focusWidget();
            const int huidig = k.HuidigVeld;
            Druk(Qt::Key_Return);
            QApplication::processEvents();
            if (QApplication::focusWidget() == voor && k.HuidigVeld == huidig) break; // the last box
            if (QApplication::focusWidget() == k.Command1(0) || QApplication::focusWidget() == k.Command1(1))
                break; // past the last box, to the buttons
        }
        return getoond;
    }
    // The action button twice, as the card saves.
    static void Bewaar(KaartScherm& k) {
        QTest::mouseClick(k.Command1(0), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(k.Command1(0), Qt::LeftButton);
        QApplication::processEvents();
    }

    bool burst_ = false;
};

// The machine card, changing the second machine of a customer: every box Enter reaches that takes
// the typing itself. The card stores its texts in capitals (as its home-screen card and the
// printed reports show them), so what is stored is what the box shows in capitals. Not typed here,
// each for its reason: the type's three boxes (taken from the type list), the two dates and the
// plan weeks (the masked editor takes their digits), the last visit (filled by the visits) and the
// warranty end (worked out from the delivery date, not stored).
TEST_F(ServiceKaartSweepTest, EveryTypedBoxOfTheMachineCardStoresWhatItShows) {
    StartService();
    const std::set<int> nietGetypt = {frmMachineIVW::Soort,    frmMachineIVW::Merk,     frmMachineIVW::Type,
                                      frmMachineIVW::Aankoop,  frmMachineIVW::Levering, frmMachineIVW::PlanWeken,
                                      frmMachineIVW::LaatsteBezoek};
    for (const bool burst : {false, true}) {
        for (std::size_t nr = 0; nr < std::size(kaartGevalNamen); ++nr) {
            SCOPED_TRACE(std::string(kaartGevalNamen[nr]) + (burst ? ", burst" : ", langzaam"));
            burst_ = false;
            ASSERT_TRUE(GeefKlantDoor(4, "10.001"));
            QTest::mouseClick(Thuis().Command1[0], Qt::LeftButton);
            QApplication::processEvents();
            const QString machine = QString::number(HuidigMachineNummer);
            QTest::mouseClick(Thuis().Command1[3], Qt::LeftButton);
            QApplication::processEvents();
            auto& m = FormRegistry::Get<frmMachineIVW>();
            ASSERT_TRUE(m.isVisible());
            burst_ = burst;
            std::set<int> bereikt;
            const std::map<int, QString> getoond = TypOverDeKaart(m, nr, bereikt, nietGetypt);
            // Every stored box is typed into, or named above with its reason.
            for (int j = 0; j < m.AantalVelden(); ++j)
                if (!m.Opgave(j).kolom.isEmpty() && m.Opgave(j).tabel == QLatin1String("Machine"))
                    EXPECT_NE(bereikt.count(j) + nietGetypt.count(j), 0u) << "vak " << j << " niet bereikt";
            ASSERT_GE(getoond.size(), 5u);
            Bewaar(m);
            ASSERT_FALSE(m.isVisible()) << "niet opgeslagen: " << Paneel3().toStdString();
            for (const auto& [i, tekst] : getoond) {
                const QString kolom = m.Opgave(i).kolom;
                SCOPED_TRACE("vak " + std::to_string(i) + " " + kolom.toStdString());
                const QString opgeslagen =
                    Waarde(QStringLiteral("SELECT %1 FROM Machine WHERE Field2 = '10.001' AND Field3 = ?").arg(kolom),
                           {machine})
                        .toString();
                EXPECT_EQ(opgeslagen.toStdString(), tekst.trimmed().toUpper().toStdString())
                    << "opgeslagen is niet wat het vak toont";
                EXPECT_EQ(Thuis().MSHFlexGrid2->TextMatrix(i, 1).toStdString(), opgeslagen.toStdString())
                    << "de kaart van het beginscherm toont niet wat is opgeslagen";
            }
            SluitAlleSchermen();
        }
    }
}

// The customer card, changing the shown customer from the "Relaties" menu: every box Enter
// reaches that takes the typing itself; the invoice addresses and the country, which the card
// fills as the address and the province are left, are typed over as any box. Not typed here, each
// for its reason: the number (fixed on a change), the invoice form (taken from its list), the bank
// and giro numbers and the VAT number (the masked editor takes them) and the number of machines
// (counted by the machine card).
TEST_F(ServiceKaartSweepTest, EveryTypedBoxOfTheCustomerCardStoresWhatItShows) {
    StartService();
    const std::set<int> nietGetypt = {frmKlantIVW::Nummer, frmKlantIVW::Facturatie, frmKlantIVW::Bank,
                                      frmKlantIVW::Giro,   frmKlantIVW::Btw,        frmKlantIVW::AantalMachines};
    for (const bool burst : {false, true}) {
        for (std::size_t nr = 0; nr < std::size(kaartGevalNamen); ++nr) {
            SCOPED_TRACE(std::string(kaartGevalNamen[nr]) + (burst ? ", burst" : ", langzaam"));
            burst_ = false;
            ASSERT_TRUE(GeefKlantDoor(4, "10.002"));
            MDIForm1::Instance().MenuGekozen("mnuRelatieWijzigen");
            QApplication::processEvents();
            auto& k = FormRegistry::Get<frmKlantIVW>();
            ASSERT_TRUE(k.isVisible());
            burst_ = burst;
            std::set<int> bereikt;
            const std::map<int, QString> getoond = TypOverDeKaart(k, nr, bereikt, nietGetypt);
            for (int j = 0; j < k.AantalVelden(); ++j)
                EXPECT_NE(bereikt.count(j) + nietGetypt.count(j), 0u) << "vak " << j << " niet bereikt";
            ASSERT_GE(getoond.size(), 15u);
            Bewaar(k);
            ASSERT_FALSE(k.isVisible()) << "niet opgeslagen: " << Paneel3().toStdString();
            for (const auto& [i, tekst] : getoond) {
                const QString kolom = k.Opgave(i).kolom;
                SCOPED_TRACE("vak " + std::to_string(i) + " " + kolom.toStdString());
                const QString opgeslagen =
                    Waarde(QStringLiteral("SELECT %1 FROM Klanten WHERE Field1 = '10.002'").arg(kolom)).toString();
                EXPECT_EQ(opgeslagen.toStdString(), tekst.toStdString()) << "opgeslagen is niet wat het vak toont";
                EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(i, 1).toStdString(), opgeslagen.toStdString())
                    << "de kaart van het beginscherm toont niet wat is opgeslagen";
            }
            SluitAlleSchermen();
        }
    }
}

// The visit screen, changing the newest visit from the history list's pop-up: every box Enter
// reaches that takes the typing itself. Not typed here, each for its reason: the date (fixed on a
// change, the masked editor takes it), the mechanic (taken from its list) and the five marks
// (Enter sets and clears their code).
TEST_F(ServiceKaartSweepTest, EveryTypedBoxOfTheVisitScreenStoresWhatItShows) {
    StartService();
    Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (1, 'Piet Bakker', 'PB', '06-1')");
    const std::set<int> nietGetypt = {frmServiceIVW::Datum, frmServiceIVW::Monteur, 2, 3, 4, 5, 6};
    for (const bool burst : {false, true}) {
        for (std::size_t nr = 0; nr < std::size(kaartGevalNamen); ++nr) {
            SCOPED_TRACE(std::string(kaartGevalNamen[nr]) + (burst ? ", burst" : ", langzaam"));
            burst_ = false;
            ASSERT_TRUE(GeefKlantDoor(4, "10.001"));
            ASSERT_GE(Thuis().ListView1->topLevelItemCount(), 1);
            const QString datum = Thuis().ListView1->topLevelItem(0)->text(0);
            ASSERT_TRUE(KiesInHistorie(Thuis().ListView1, 0, "Wijzigen"));
            QApplication::processEvents();
            auto& k = FormRegistry::Get<frmServiceIVW>();
            ASSERT_TRUE(k.isVisible());
            burst_ = burst;
            std::set<int> bereikt;
            const std::map<int, QString> getoond = TypOverDeKaart(k, nr, bereikt, nietGetypt);
            for (int j = 0; j < k.AantalVelden(); ++j)
                EXPECT_NE(bereikt.count(j) + nietGetypt.count(j), 0u) << "vak " << j << " niet bereikt";
            ASSERT_GE(getoond.size(), 3u); // the two boxes of three characters take no caret case
            burst_ = false;
            WisMelding();
            Bewaar(k);
            ASSERT_TRUE(WachtOp([&] { return !k.isVisible(); })) << "niet opgeslagen: " << Paneel3().toStdString();
            for (const auto& [i, tekst] : getoond) {
                const QString kolom = k.Opgave(i).kolom;
                SCOPED_TRACE("vak " + std::to_string(i) + " " + kolom.toStdString());
                const QString opgeslagen =
                    Waarde(QStringLiteral("SELECT %1 FROM ServHis WHERE Field2 = '10.001' AND Field4 = ?").arg(kolom),
                           {datum})
                        .toString();
                EXPECT_EQ(opgeslagen.toStdString(), tekst.toStdString()) << "opgeslagen is niet wat het vak toont";
                EXPECT_EQ(Thuis().ListView1->topLevelItem(0)->text(i).toStdString(), opgeslagen.toStdString())
                    << "de historie van het beginscherm toont niet wat is opgeslagen";
            }
            SluitAlleSchermen();
        }
    }
}

} // namespace
