// What is typed is what is stored, in every typed field of the bookkeeping's cards. The sweep is
// driven by the card's own field table (width, lower-case rule, record member and so the
// column), so a field added to the table is swept without a case. Each card is opened as its
// menu opens it, on a stored relation, and every field that takes text is typed into slowly (the
// program idle after each key) and in a burst (the keys one after another, nothing run between):
// - width + 1 characters, an accented letter first and an emoji last but one (one character): the
//   last is refused with the notice naming the width; the first width characters stay;
// - a text with a blank inside and none around it: as typed, nothing added;
// - a refused character (a lower-case letter where the table refuses those, else one past the
//   width) and Backspace: one typed character removed, nothing else, no selection left;
// - Home, End, F2 and a click, each followed by a character: it lands at the caret (a typed
//   character replaces the one after the caret on these cards).
// Then the card saves as its mode button does and the stored row is read back and compared with
// what the field shows. A numeric column (the payment term, the debtors' account) is typed in
// digits and takes no blank. Fields of a fixed form are left to their own tests: J/N fields, the
// masked fields (discount, VAT number, bank accounts, BICs), the VAT account's picker, the
// country code's two letters, and the dates the card fills itself.

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "bookkeeping/journals/frmDagBoek.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/frmRelatie.h"
#include "support/KaartToetsen.h"
#include "shell/FormRegistry.h"
#include "shell/VakGrens.h"
#include "shell/module1ext_Schermen.h"
#include "support/WachtTot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace module1ext;

namespace {

struct RelatieKaartSoort {
    const char* naam;
    const char* menuItem; // the kind's list, as the relations menu opens it
    const char* tabel;
    qint64 nummer;
};

const RelatieKaartSoort relatieKaarten[] = {
    {"debiteur", "mnuDebiteurenRelatieVasteGegevens", "TABELD", 12},
    {"crediteur", "mnuCrediteurenRelatieVasteGegevens", "TABELI", 3},
    {"subadministratie", "mnuSubAdministratiesRelatieVasteGegevens", "TABELS", 4},
};

using KaartToetsen::Tekens;

// One sweep case for one field: the stored text it starts from, the keys, what then stands.
struct VeldGeval {
    QString begin;
    std::function<void(QLineEdit&)> typen;
    QString verwacht;
    QString melding; // the notice the keys leave, "" none asked
};

// What a field takes: the card's width, its lower-case rule and whether its column is a number.
struct VeldSoort {
    int breedte;
    bool hoofdletters;
    bool getal;
};

// A character of the field's kind, the n-th of a run that keeps to its rule.
QString Vulling(const VeldSoort& v, int n) {
    if (v.getal) return QString::number((n + 1) % 10);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString klein = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    return QString((v.hoofdletters || n % 2 == 0 ? letters : klein).at(n % 26));
}

class KaartVeldSweepTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        ASSERT_TRUE(Relatie("TABELD", 12, "Jansen", "Utrecht"));
        ASSERT_TRUE(Relatie("TABELI", 3, "Leverancier", "Breda"));
        ASSERT_TRUE(Relatie("TABELS", 4, "Filiaal", "Gouda"));
    }

    // One key where the keyboard is; slowly the program then runs what it posted.
    void Druk(Qt::Key toets, const QString& tekst = {}) { KaartToetsen::Druk(toets, tekst, burst_); }
    void TypTekens(const QString& tekst) { KaartToetsen::Typ(tekst, burst_); }
    // A click that puts the caret before character `plek` of the field.
    void KlikOp(QLineEdit& veld, int plek) { KaartToetsen::KlikOp(veld, plek, burst_); }

    bool burst_ = false;
};

const char* const gevalNamen[] = {"breedte + 1", "spatie binnenin", "geweigerd teken en Backspace",
                                   "Home, End, F2 en een klik"};

// The four cases of one field, from its kind, in the order of their names; a case the field has
// no use for has no keys.
std::vector<std::pair<const char*, VeldGeval>> VeldGevallen(const VeldSoort& v, std::function<void(QLineEdit&, int)> klik,
                                                       std::function<void(Qt::Key, QString)> druk,
                                                       std::function<void(QString)> typ) {
    const int w = v.breedte;
    std::vector<std::pair<const char*, VeldGeval>> g;
    // Width + 1: an accented letter, a run, an emoji as the last that fits, one more.
    {
        QString tekst;
        if (v.getal) {
            for (int n = 0; n <= w; ++n)
                tekst += Vulling(v, n);
        } else {
            tekst = QStringLiteral("É");
            for (int n = 1; n < w - 1; ++n)
                tekst += Vulling(v, n);
            tekst += QStringLiteral("😀Z");
        }
        const QStringList tekens = Tekens(tekst);
        g.push_back({"breedte + 1",
                     {QString(), [typ, tekst](QLineEdit&) { typ(tekst); }, tekens.mid(0, w).join(QString()),
                      VakGrens::Melding(w)}});
    }
    if (v.getal) {
        g.push_back({"spatie binnenin", {}});
    } else {
        const QString tekst = v.hoofdletters ? QStringLiteral("AB CÉ") : QStringLiteral("Ab Cé");
        g.push_back({"spatie binnenin", {QString(), [typ, tekst](QLineEdit&) { typ(tekst); }, tekst, {}}});
    }
    // A refused character and Backspace: the rule's lower-case letter after the first typed one,
    // or one past the width at the end.
    {
        QString vol = v.getal ? QString() : QStringLiteral("É");
        while (vol.size() < w)
            vol += Vulling(v, int(vol.size()) + 3);
        const QString eerste = v.getal ? QStringLiteral("7") : QStringLiteral("Q");
        QString verwacht;
        std::function<void(QLineEdit&)> keys;
        if (v.hoofdletters) {
            verwacht = vol.mid(1);
            keys = [=](QLineEdit& veld) {
                typ(eerste);
                const QString voor = veld.text();
                typ(QStringLiteral("a"));
                EXPECT_EQ(veld.text().toStdString(), voor.toStdString()) << "de geweigerde kleine letter veranderde het veld";
                EXPECT_FALSE(veld.hasSelectedText()) << "de geweigerde kleine letter liet een selectie";
                druk(Qt::Key_Backspace, QString());
            };
        } else {
            verwacht = eerste + vol.mid(1, w - 2);
            keys = [=](QLineEdit& veld) {
                typ(eerste);
                druk(Qt::Key_End, QString());
                const QString voor = veld.text();
                typ(QStringLiteral("z"));
                EXPECT_EQ(veld.text().toStdString(), voor.toStdString()) << "het teken voorbij de breedte veranderde het veld";
                EXPECT_FALSE(veld.hasSelectedText()) << "het geweigerde teken liet een selectie";
                druk(Qt::Key_Backspace, QString());
            };
        }
        g.push_back({"geweigerd teken en Backspace", {vol, keys, verwacht, {}}});
    }
    // Home, End, F2 and a click, each followed by a character, which replaces the one after the
    // caret or stands at the end.
    {
        const int lengte = std::min(4, w - 1);
        QString begin;
        for (int n = 0; n < lengte; ++n)
            begin += Vulling(v, n + 5);
        const auto teken = [&](int n) { return v.getal ? QString::number(n) : v.hoofdletters ? QString("ÉÖÜÀ").mid(n, 1) : QString("éöüà").mid(n, 1); };
        const QString t0 = teken(0), t1 = teken(1), t2 = teken(2), t3 = teken(3);
        // End: added behind; Home: over the first; a click before the second: over it; F2: at
        // the end again, added while it fits.
        QString m = begin + t0;
        m[0] = t1.at(0);
        const int klikPlek = 1;
        m[klikPlek] = t2.at(0);
        if (m.size() < w) m += t3;
        g.push_back({"Home, End, F2 en een klik",
                     {begin,
                      [=](QLineEdit& veld) {
                          druk(Qt::Key_End, QString());
                          typ(t0);
                          druk(Qt::Key_Home, QString());
                          typ(t1);
                          klik(veld, klikPlek);
                          EXPECT_EQ(veld.cursorPosition(), klikPlek);
                          typ(t2);
                          druk(Qt::Key_F2, QString());
                          typ(t3);
                      },
                      m,
                      {}}});
    }
    return g;
}

// The journal card, added from the journal list: every box that takes the typed text itself (its
// width from the card's own limits; the bank account, whose letters and digits go to the masked
// box over it, takes the mask's inputs and is left to its own tests). A typed character is put in
// at the caret here. Each case is stored as a new journal and read back by the name the box shows.
class DagboekKaartSweepTest : public DagboekTest {
  protected:
    void Druk(Qt::Key toets, const QString& tekst = {}) { KaartToetsen::Druk(toets, tekst, burst_); }
    void TypTekens(const QString& tekst) { KaartToetsen::Typ(tekst, burst_); }
    // A pick from the list that has the keyboard, then Enter.
    void KiesUit(frmDagBoek& d, int lijst, const QString& begin) {
        QComboBox* c = d.Combo1[lijst];
        ASSERT_EQ(QApplication::focusWidget(), c) << "lijst " << lijst;
        c->setCurrentIndex(c->findText(begin, Qt::MatchStartsWith));
        Toets(Qt::Key_Return);
        QApplication::processEvents();
    }
    bool burst_ = false;
};

TEST_F(DagboekKaartSweepTest, EveryTypedBoxOfTheJournalCardStoresWhatItShows) {
    auto& d = FormRegistry::Get<frmDagBoek>();
    std::vector<int> velden;
    for (int i = 0; i < int(d.Text1.size()); ++i)
        if (frmDagBoek::Limiet(i) > 0 && d.Text1[i]->geometry() != d.MaskEdBox1->geometry()) velden.push_back(i);
    ASSERT_FALSE(velden.empty());
    for (const int i : velden) {
        const int w = frmDagBoek::Limiet(i);
        ASSERT_GE(w, 6) << "veld " << i;
        QString vol = QStringLiteral("É");
        while (vol.size() < w)
            vol += QChar(char16_t((vol.size() % 2 ? 'a' : 'A') + vol.size()));
        QString teLang = QStringLiteral("É") + vol.mid(1, w - 2) + QStringLiteral("😀Z");
        const struct {
            const char* wat;
            QString typ;          // typed from the empty box
            QString na;           // then a refused key and Backspace ("z"), or Home, End, a click
            QString verwacht;
            QString melding;
        } gevallen[] = {
            {"breedte + 1", teLang, {}, Tekens(teLang).mid(0, w).join(QString()), VakGrens::Melding(w)},
            {"spatie binnenin", QStringLiteral("Ab Cé"), {}, QStringLiteral("Ab Cé"), {}},
            {"geweigerd teken en Backspace", vol, QStringLiteral("backspace"), vol.left(w - 1), {}},
            {"Home, End en een klik", QStringLiteral("Abcd"), QStringLiteral("caret"), QStringLiteral("öüAbcdé"), {}},
        };
        for (const auto& g : gevallen) {
            for (const bool burst : {false, true}) {
                burst_ = burst;
                SCOPED_TRACE(std::string("veld ") + std::to_string(i) + ", " + g.wat + (burst ? ", burst" : ", langzaam"));
                auto& lijst = Open();
                NaarDagboek(lijst, "KAS");
                Toets(Qt::Key_Insert);
                Toets(Qt::Key_Return);
                QApplication::processEvents();
                ASSERT_TRUE(d.isVisible());
                for (int n = 0; n < 10 && QApplication::focusWidget() != d.Text1[i]; ++n)
                    Toets(Qt::Key_Return);
                QLineEdit& veld = *d.Text1[i];
                ASSERT_EQ(QApplication::focusWidget(), &veld);
                WisMelding();
                TypTekens(g.typ);
                if (g.na == QLatin1String("backspace")) {
                    const QString voor = veld.text();
                    TypTekens(QStringLiteral("z"));
                    EXPECT_EQ(veld.text().toStdString(), voor.toStdString()) << "het teken voorbij de breedte veranderde het veld";
                    EXPECT_FALSE(veld.hasSelectedText());
                    Druk(Qt::Key_Backspace);
                } else if (g.na == QLatin1String("caret")) {
                    Druk(Qt::Key_End);
                    TypTekens(QStringLiteral("é"));
                    Druk(Qt::Key_Home);
                    TypTekens(QStringLiteral("ö"));
                    QPoint p;
                    for (int x = 0; x < veld.width() && p.isNull(); ++x)
                        if (veld.cursorPositionAt(QPoint(x, veld.height() / 2)) == 1) p = QPoint(x, veld.height() / 2);
                    QTest::mouseClick(&veld, Qt::LeftButton, Qt::NoModifier, p);
                    EXPECT_EQ(veld.cursorPosition(), 1);
                    TypTekens(QStringLiteral("ü"));
                }
                QApplication::processEvents();
                EXPECT_EQ(veld.text().toStdString(), g.verwacht.toStdString());
                if (!g.melding.isEmpty()) EXPECT_EQ(Paneel3().toStdString(), g.melding.toStdString());
                const QString getoond = veld.text();
                // On through the lists to the save.
                Toets(Qt::Key_Return);
                QApplication::processEvents();
                KiesUit(d, 0, "0 ");
                KiesUit(d, 1, "N =");
                KiesUit(d, 2, "J");
                KiesUit(d, 3, "GEEN FORMAAT");
                ASSERT_EQ(QApplication::focusWidget(), d.Text1[7]);
                Toets(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), d.Command1[1]) << Paneel3().toStdString();
                Toets(Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_FALSE(d.isVisible()) << "niet opgeslagen: " << Paneel3().toStdString();
                EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELC WHERE boek = ?", {getoond}).toInt(), 1)
                    << "opgeslagen: "
                    << db().Scalar("SELECT group_concat(boek, '|') FROM TABELC").toString().toStdString();
                ASSERT_TRUE(db().Exec("DELETE FROM TABELC WHERE boek = ?", {getoond}));
                SluitAlleSchermen();
            }
        }
    }
}

// Every text field of the debtor's, the creditor's and the sub-administration's card, from the
// card's own table.
TEST_F(KaartVeldSweepTest, EveryTextFieldOfTheRelationCardsStoresWhatItShows) {
    for (const RelatieKaartSoort& k : relatieKaarten) {
        for (const bool burst : {false, true}) {
            burst_ = burst;
            // The fields that take text, and the sweep's cases of each, named by their number.
            Kies(k.menuItem);
            Toets(Qt::Key_Return);
            frmRelatie* kaart = nullptr;
            for (QWidget* w = QApplication::focusWidget(); w && !kaart; w = w->parentWidget())
                kaart = qobject_cast<frmRelatie*>(w);
            ASSERT_NE(kaart, nullptr) << k.naam << ": Enter in de lijst opent de kaart niet";
            std::vector<int> velden;
            for (int i = 0; i < frmRelatie::AantalVelden; ++i)
                if (kaart->VormVan(i) == frmRelatie::Vorm::Tekst) velden.push_back(i);
            SluitAlleSchermen();
            ASSERT_GT(velden.size(), 20u) << k.naam;
            const platform::Table& tabel = *AdminSchema::Tabel(QString::fromLatin1(k.tabel));
            const auto soortVan = [&](int i) {
                const QString kolom = Relaties::Kolom(frmRelatie::Veld(i).lid);
                const platform::Column* c = tabel.column(kolom);
                EXPECT_NE(c, nullptr) << kolom.toStdString();
                const bool getal = c && c->type != platform::ColType::Text && c->type != platform::ColType::Memo;
                return std::pair{kolom, VeldSoort{frmRelatie::Veld(i).breedte, frmRelatie::Veld(i).geenKleineLetters, getal}};
            };
            // The cases of all fields, run a case at a time over the whole card.
            for (std::size_t nr = 0; nr < std::size(gevalNamen); ++nr) {
                SCOPED_TRACE(std::string(k.naam) + ", " + gevalNamen[nr] + (burst ? ", burst" : ", langzaam"));
                std::map<int, VeldGeval> perVeld;
                for (int i : velden) {
                    auto g = VeldGevallen(
                        soortVan(i).second, [this](QLineEdit& v, int p) { KlikOp(v, p); },
                        [this](Qt::Key t, QString s) { Druk(t, s); }, [this](QString s) { TypTekens(s); });
                    ASSERT_EQ(g.size(), std::size(gevalNamen));
                    if (g[nr].second.typen) perVeld[i] = g[nr].second;
                }
                // The stored values the case starts from.
                for (const auto& [i, g] : perVeld) {
                    const QString kolom = soortVan(i).first;
                    ASSERT_TRUE(db().Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE num = ?").arg(k.tabel, kolom),
                                          {g.begin.isEmpty() ? QVariant() : QVariant(g.begin), k.nummer}))
                        << kolom.toStdString();
                }
                Kies(k.menuItem);
                Toets(Qt::Key_Return);
                kaart = nullptr;
                for (QWidget* w = QApplication::focusWidget(); w && !kaart; w = w->parentWidget())
                    kaart = qobject_cast<frmRelatie*>(w);
                ASSERT_NE(kaart, nullptr);
                std::map<int, QString> getoond;
                for (const auto& [i, g] : perVeld) {
                    SCOPED_TRACE(std::string("veld ") + std::to_string(i) + " " + frmRelatie::Veld(i).label);
                    for (int n = 0; n < 60 && QApplication::focusWidget() != kaart->Text1(i); ++n)
                        Toets(Qt::Key_Return);
                    ASSERT_EQ(QApplication::focusWidget(), kaart->Text1(i));
                    if (g.begin.isEmpty() && kaart->Text1(i)->text() == QLatin1String("0"))
                        ; // an empty payment term shows 0, typed over as any text
                    else
                        ASSERT_EQ(kaart->Text1(i)->text().toStdString(), g.begin.toStdString());
                    WisMelding();
                    g.typen(*kaart->Text1(i));
                    QApplication::processEvents();
                    EXPECT_EQ(kaart->Text1(i)->text().toStdString(), g.verwacht.toStdString());
                    if (!g.melding.isEmpty()) EXPECT_EQ(Paneel3().toStdString(), g.melding.toStdString());
                    getoond[i] = kaart->Text1(i)->text();
                }
                for (int n = 0; n < 60 && QApplication::focusWidget() != kaart->Command1(1); ++n)
                    Toets(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), kaart->Command1(1));
                Toets(Qt::Key_Return);
                EXPECT_EQ(HuidigeActie, "") << "niet opgeslagen: " << Paneel3().toStdString();
                for (const auto& [i, tekst] : getoond) {
                    const auto [kolom, soort] = soortVan(i);
                    SCOPED_TRACE(std::string("veld ") + std::to_string(i) + " " + kolom.toStdString());
                    const QVariant opgeslagen = Kolom(k.tabel, k.nummer, kolom.toLatin1().constData());
                    const QString gelezen =
                        soort.getal ? QString::number(opgeslagen.toDouble()) : opgeslagen.toString();
                    EXPECT_EQ(gelezen.toStdString(), tekst.toStdString()) << "opgeslagen is niet wat het veld toont";
                    EXPECT_EQ(kaart->Text1(i)->text().toStdString(), tekst.toStdString());
                }
                SluitAlleSchermen();
            }
        }
    }
}

} // namespace

namespace {

// A payment term that is no number (an upper-case letter passes the keys, as the card's rule has
// it) is said on the save, and the stored term is not kept unseen under the one the field shows.
TEST_F(KaartVeldSweepTest, APaymentTermThatIsNoNumberIsSaidOnTheSave) {
    for (const RelatieKaartSoort& k : relatieKaarten) {
        if (QLatin1String(k.tabel) == "TABELS") continue; // stored as typed, or the save says why
        SCOPED_TRACE(k.naam);
        ASSERT_TRUE(db().Exec(QStringLiteral("UPDATE %1 SET bet_termij = 14 WHERE num = ?").arg(k.tabel), {k.nummer}));
        Kies(k.menuItem);
        Toets(Qt::Key_Return);
        frmRelatie* kaart = nullptr;
        for (QWidget* w = QApplication::focusWidget(); w && !kaart; w = w->parentWidget())
            kaart = qobject_cast<frmRelatie*>(w);
        ASSERT_NE(kaart, nullptr);
        constexpr int Termijn = 25;
        for (int n = 0; n < 60 && QApplication::focusWidget() != kaart->Text1(Termijn); ++n)
            Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), kaart->Text1(Termijn));
        Typ("A");
        ASSERT_EQ(kaart->Text1(Termijn)->text().toStdString(), "A4");
        for (int n = 0; n < 60 && QApplication::focusWidget() != kaart->Command1(1); ++n)
            Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(), "De betaaltermijn is geen getal; typ het aantal dagen.");
        EXPECT_EQ(HuidigeActie, "Wijzigen");
        EXPECT_EQ(QApplication::focusWidget(), kaart->Text1(Termijn));
        EXPECT_DOUBLE_EQ(Kolom(k.tabel, k.nummer, "bet_termij").toDouble(), 14);
        // Put right, it is stored.
        Toets(Qt::Key_Home);
        Typ("3");
        for (int n = 0; n < 60 && QApplication::focusWidget() != kaart->Command1(1); ++n)
            Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(HuidigeActie, "");
        EXPECT_DOUBLE_EQ(Kolom(k.tabel, k.nummer, "bet_termij").toDouble(), 34);
        SluitAlleSchermen();
    }
}

} // namespace
