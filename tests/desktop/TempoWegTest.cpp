// Keys at any pace, on the desktop: the same keys typed one at a time (each handled before the
// next is sent) and sent in one burst (every press and release in the server's queue before the
// program handles the first, as a quick typist or a key macro sends them) store the same row and
// leave the same screen in front. Three roads where a step used to let the keys behind it through
// early or late: a button's accelerator that opens a row, a card opened over its list, a list
// opened from the home screen's one-key menu.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "desktop/Bureaublad.h"
#include "service/frmAgendaNew.h"
#include "service/frmStamGegevensNew.h"
#include "shell/module1ext.h"

#include <QRegularExpression>
#include <functional>

namespace {

enum class Tempo { Traag, Burst };

class TempoBasis : public BureaubladTest {
  protected:
    // A new debtor: Insert and Enter in the list open the card, Enter leads from the number to the
    // name, each value typed with Enter after it, Insert and Enter store: every value in its field.
    // `stuur` sends the keys, split where a packet ends.
    static void NieuweDebiteur(const std::function<void(const QStringList&)>& stuur, const QList<QStringList>& pakketten) {
        Kies("mnuDebiteurenRelatieVasteGegevens");
        ASSERT_TRUE(WachtTot([&] {
            auto* l = Scherm<frmDebiteurenNew>();
            QWidget* f = QApplication::focusWidget();
            return l && f && (f == l->MSHFlexGrid1 || l->MSHFlexGrid1->isAncestorOf(f));
        })) << "toetsenbord op " << Focus().toStdString();
        const QString voor = Rij("SELECT COUNT(*) FROM TABELD");

        for (const QStringList& pakket : pakketten)
            stuur(pakket);
        const QString sql = "SELECT naam, init, adres FROM TABELD WHERE naam LIKE 'B%'";
        EXPECT_TRUE(WachtTot([&] { return Rij(sql) == "Bakker|Noël ☕|Kerkstraat 1"; }))
            << Rij(sql).toStdString() << "; " << Paneel3().toStdString()
            << "; toetsenbord op " << Focus().toStdString();
        EXPECT_EQ(Rij("SELECT COUNT(*) FROM TABELD"), QString::number(voor.toInt() + 1));
        auto* kaart = Scherm<frmDebiteur>();
        ASSERT_NE(kaart, nullptr) << "toetsenbord op " << Focus().toStdString();
        EXPECT_EQ(kaart->Text1(1)->text(), "Bakker");
        EXPECT_EQ(kaart->Text1(2)->text(), "Noël ☕");
        EXPECT_EQ(kaart->Text1(4)->text(), "Kerkstraat 1");
        // Stored, the card hands the keyboard to its first button, as at one key a second: no
        // step of its opening moves it back into a field once the keys are handled.
        EXPECT_EQ(QApplication::focusWidget(), kaart->findChild<QWidget*>("Command1(0)"))
            << "toetsenbord op " << Focus().toStdString();
    }
};

class TempoWegTest : public TempoBasis, public ::testing::WithParamInterface<Tempo> {
  protected:
    // The steps at the test's pace: key names as Toetsen takes them, or a text in double quotes.
    static void Stuur(const QStringList& stappen) {
        if (GetParam() == Tempo::Burst) return Burst(stappen);
        for (const QString& stap : stappen) {
            if (stap.startsWith('"'))
                Typ(stap.mid(1, stap.size() - 2));
            else
                Toetsen(stap);
        }
    }
    static QString Melding() { return "; " + Paneel3() + "; toetsenbord op " + Focus(); }
};

// Service master data, Facturatie: Alt+I opens a row, its number and description typed with Enter
// after each; the row is stored and the screen stays, the letters never reach the home screen.
TEST_P(TempoWegTest, AnInvoicingRowOpenedByItsAcceleratorIsStored) {
    Start(Product::Service);
    Kies("mnuStamgegevens");
    frmStamGegevensNew* s = nullptr;
    ASSERT_TRUE(WachtTot([&] { return (s = Scherm<frmStamGegevensNew>()) != nullptr; }));
    ASSERT_EQ(s->GekozenTabel, frmStamGegevensNew::Facturatie);
    ASSERT_EQ(Rij("SELECT COUNT(*) FROM Factuur WHERE ID=7"), "0");

    Stuur({"alt+i", "\"7\"", "Return", "\"Kas ☕ é\"", "Return"});
    EXPECT_TRUE(WachtTot([&] { return Rij("SELECT ID, FactuurOmschrijving FROM Factuur WHERE ID=7") == "7|Kas ☕ é"; }))
        << Rij("SELECT group_concat(ID || ':' || FactuurOmschrijving, ', ') FROM Factuur").toStdString()
        << Melding().toStdString();
    EXPECT_EQ(Scherm<frmStamGegevensNew>(), s) << "het scherm is dicht" << Melding().toStdString();
    EXPECT_EQ(Scherm<frmAgendaNew>(), nullptr) << "de letters werkten het menu van het hoofdscherm";
    int rij = -1;
    for (int r = 1; r < s->MSHFlexGrid1->Rows(); ++r)
        if (s->MSHFlexGrid1->TextMatrix(r, 0) == "7") rij = r;
    ASSERT_GT(rij, 0) << "de rij staat niet in de lijst";
    EXPECT_EQ(Cel(s->MSHFlexGrid1, rij, 1), "Kas ☕ é");
}

const QStringList DebiteurToetsen = {"Insert Return Return", "\"Bakker\"", "Return", "\"Noël ☕\"",
                                     "Return Return", "\"Kerkstraat 1\"", "Insert Return"};

// The whole road at the test's pace: in one burst, the card's load and the name's keys all wait in
// the queue together.
TEST_P(TempoWegTest, ANewDebtorTypedFieldByFieldIsStoredFieldByField) {
    Start(Product::Boekhouding);
    NieuweDebiteur([](const QStringList& k) { Stuur(k); }, {DebiteurToetsen});
}

using TempoPakkettenTest = TempoBasis;

// The same keys in two bursts, as a quick typist's reach the program: it has a turn between them,
// with the card opened and the name begun.
TEST_F(TempoPakkettenTest, ANewDebtorTypedInTwoPacketsIsStoredFieldByField) {
    Start(Product::Boekhouding);
    NieuweDebiteur([](const QStringList& k) { Burst(k); },
                   {{"Insert Return Return", "\"Ba\""},
                    {"\"kker\"", "Return", "\"Noël ☕\"", "Return Return", "\"Kerkstraat 1\"", "Insert Return"}});
}

// The journal list by its letter on the home screen, Down to the bank journal and Enter open its
// booking screen; a line typed behind it goes into that screen, never to the home screen's menu.
TEST_P(TempoWegTest, TheBookingScreenOpenedFromTheHomeScreenTakesTheLineTypedBehindIt) {
    Start(Product::Boekhouding);
    ASSERT_EQ(Rij("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"), "(geen rij)");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    // Where the bank journal stands in the list, read once by opening it.
    Toetsen("b");
    auto* lijst = Scherm<frmDagBoekenNew>();
    ASSERT_NE(lijst, nullptr);
    auto* g = lijst->MSHFlexGrid1;
    int rij = -1;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == "BANK") rij = r;
    ASSERT_GE(rij, g->Row());
    const QString omlaag = QString("Down ").repeated(rij - g->Row()).trimmed();
    Toetsen("Escape");
    ASSERT_TRUE(WachtTot([] { return Scherm<frmDagBoekenNew>() == nullptr; }));

    // The screen opens with the keyboard in the new line's account cell.
    Stuur({"b", omlaag, "Return"});
    ASSERT_TRUE(WachtTot([] { return Scherm<frmBalans1New>() != nullptr; }))
        << "het boekingenscherm is niet open" << Melding().toStdString();
    auto* s = Scherm<frmBalans1New>();
    ASSERT_TRUE(WachtTot([&] { return s->MSHFlexGrid1->Col() == frmBalans1New::Reken; }));
    Stuur({"\"4300\"", "Return Return Return", "\"01012024\"", "Return", "\"121,00\"", "Return", "\"3\"",
           "Return Return", "\"Café ☕ 😀\"", "Return"});
    const QString sql = "SELECT Reken, Bedrag, BTW_BEDRAG, Omschrijv FROM TABELB WHERE S='BANK' AND Regel=1";
    EXPECT_TRUE(WachtTot([&] { return Rij(sql) == "4300|10000|2100|Café ☕ 😀"; }))
        << Rij(sql).toStdString() << Melding().toStdString();
    EXPECT_EQ(Scherm<frmBalans1New>(), s) << Melding().toStdString();
    EXPECT_EQ(Cel(s->MSHFlexGrid1, 1, frmBalans1New::Omschrijving), "Café ☕ 😀");
}

INSTANTIATE_TEST_SUITE_P(Tempi, TempoWegTest, ::testing::Values(Tempo::Traag, Tempo::Burst),
                         [](const auto& info) { return info.param == Tempo::Traag ? "traag" : "burst"; });

} // namespace
