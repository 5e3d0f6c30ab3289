// The nine revenue lists, each opened through its menu item on one fixture: control breaks,
// signs, lines of one article and invoice that are not adjacent, a relation above 32767 and a
// total above 1,000,000.00 exact to the cent; and their text print.
#include "bookkeeping/articles/frmOmzetCijfersNew.h"
#include "bookkeeping/articles/ArtikelAfdruk.h"
#include "bookkeeping/articles/ArtikelTestHelpers.h"
#include "bookkeeping/articles/OmzetCijfers.h"
#include "bookkeeping/bookings/OmzetRegels.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"
#include "shell/FormRegistry.h"
#include "support/AlleRegelVormen.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <map>

using namespace module1ext;

namespace {
QByteArray lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Compares with the golden file; the text made is left beside it as "<naam>.nieuw" for review
// when it differs.
::testing::AssertionResult IsGolden(const QString& naam, const QString& tekst) {
    const QString pad = QStringLiteral(SUITE_TEST_DIR "/bookkeeping/articles/golden/") + naam;
    const QByteArray inhoud = tekst.toUtf8();
    if (lees(pad) == inhoud) return ::testing::AssertionSuccess();
    QFile n(pad + ".nieuw");
    if (n.open(QIODevice::WriteOnly)) n.write(inhoud);
    return ::testing::AssertionFailure()
           << naam.toStdString() << " differs; see " << pad.toStdString() << ".nieuw";
}
const QString A1 = "omschrijving van artikel 1";
const QString A2 = "omschrijving van artikel 2";

// An invoice line of an article on revenue account 8001, as the invoices book it.
BoekingTest::Lijn factuurLijn(qint64 regel, qint64 relat, qint64 factuur, qint64 artikel, const char* datum,
                              qint64 centen) {
    return BoekingTest::Lijn{.regel = regel,
                             .s = "FAKTUU",
                             .soort = "F",
                             .reken = 8001,
                             .sub = "F",
                             .relat = relat,
                             .faktuur = factuur,
                             .datum = datum,
                             .centen = centen,
                             .art = artikel,
                             .btwrek = 1701};
}
} // namespace

class frmOmzetCijfersNewTest : public ArtikelSchermTest {
  protected:
    void SetUp() override {
        ArtikelSchermTest::SetUp();
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40000, "Groot BV"));
        ASSERT_TRUE(
            db().Exec("INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkpry, "
                      "art_vrkbtw) VALUES (3, 0, 'tekst', 'commentaar', 0, 0)"));
        const auto art = factuurLijn;
        for (const auto& l :
             {art(1, 40, 100, 1, "2024-01-01", -1000), art(2, 40, 100, 2, "2024-01-01", -500),
              art(3, 40000, 101, 1, "2024-02-01", -2000), art(4, 40, 102, 1, "2024-03-01", -300),
              // invoice 100 again, away from its other lines of article 1
              art(5, 40, 100, 1, "2024-01-01", -200), art(6, 40000, 103, 2, "2024-04-01", -100000099),
              art(7, 40000, 103, 2, "2024-04-01", -2), art(8, 40, 104, 3, "2024-05-01", 0),
              art(9, 40, 105, 1, "2025-01-01", -700),
              BoekingTest::Lijn{.regel = 10,
              .s = "VERKOO",
              .soort = "V",
              .reken = 1300,
              .sub = "D",
              .relat = 40,
              .datum = "2024-06-01",
              .centen = 2420},
              BoekingTest::Lijn{.regel = 11,
              .s = "VERKOO",
              .soort = "V",
              .reken = 8001,
              .tegen = 1300,
              .relat = 40,
              .datum = "2024-06-01",
              .centen = -2000}})
            ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    }
    frmOmzetCijfersNew& Open(const char* item) { return OpenMenu<frmOmzetCijfersNew>(item); }
    // The nine lists' menu items.
    static constexpr const char* Items[] = {
        "mnuTotaleOmzetperKlant",       "mnuGefactureerdeOmzetperklant", "mnuOmzetperklantperfactuur",
        "mnuOmzetperklantperartikel",   "mnuOmzetperArtikel",            "mnuOmzetperArtikelperKlant",
        "mnuOmzetperArtikelperFactuur", "mnuOmzetperArtikelperKlantperFactuur", "mnuOmzetperFactuur"};
    // A relation and an article whose names hold accents and emoji, and 150 invoice lines of
    // them and of the fixture's: more rows than one block of the grid's cells in most lists.
    void VoegLangeLijstToe() {
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, QStringLiteral("Zoë Müller 😀")));
        ASSERT_TRUE(db().Exec(
            "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkpry, art_vrkbtw) "
            "VALUES (7, 2, 'crème', 'crème brûlée ☕', 0, 0)"));
        for (int i = 0; i < 150; ++i)
            ASSERT_TRUE(BoekingTest::Voeg(db(), BoekingTest::Lijn{.regel = 100 + i,
                                                                  .s = "FAKTUU",
                                                                  .soort = "F",
                                                                  .reken = 8001,
                                                                  .sub = "F",
                                                                  .relat = i % 3 == 0 ? 41 : 40,
                                                                  .faktuur = 200 + i % 70,
                                                                  .datum = i % 2 ? "2024-09-30" : "2024-10-01",
                                                                  .centen = -(i + 1) * 101,
                                                                  .art = i % 5 == 0 ? 7 : 1,
                                                                  .btwrek = 1701}))
                << db().LastError().toStdString();
    }
    // The data rows without the hidden ID column, which must number them.
    std::vector<QStringList> Rijen(frmOmzetCijfersNew& s) {
        std::vector<QStringList> uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij = Rij(s, r);
            EXPECT_EQ(rij.takeLast(), QString::number(r));
            uit.push_back(rij);
        }
        return uit;
    }
};

TEST_F(frmOmzetCijfersNewTest, EachListGivesItsRowsFromItsMenuItem) {
    const QStringList jansen = {"40", "Jansen", "Straat 1", "1234 AB", "Plaats"};
    const QStringList groot = {"40000", "Groot BV", "Straat 1", "1234 AB", "Plaats"};
    const struct {
        const char* item;
        const char* titel;
        std::vector<QStringList> rijen;
    } lijsten[] = {
        {"mnuTotaleOmzetperKlant", "Omzet via verkoopboek per klant", {jansen + QStringList{"4,20"}}},
        {"mnuGefactureerdeOmzetperklant",
         "Gefactureerde Omzet per klant",
         {jansen + QStringList{"20,00"}, groot + QStringList{"1000021,01"}}},
        {"mnuOmzetperklantperfactuur",
         "Gefactureerde Omzet per klant per factuur",
         {{"40", "Jansen", "100", "01-01-2024", "17,00"},
          {"40", "Jansen", "102", "01-03-2024", "3,00"},
          {"40", "Jansen", "104", "01-05-2024", "0,00"},
          {"40000", "Groot BV", "101", "01-02-2024", "20,00"},
          {"40000", "Groot BV", "103", "01-04-2024", "1000001,01"}}},
        {"mnuOmzetperklantperartikel",
         "Gefactureerde Omzet per klant per artikel",
         {{"40", "Jansen", "1", A1, "15,00"},
          {"40", "Jansen", "2", A2, "5,00"},
          {"40000", "Groot BV", "1", A1, "20,00"},
          {"40000", "Groot BV", "2", A2, "1000001,01"}}},
        {"mnuOmzetperArtikel",
         "Gefactureerde Omzet per artikel",
         {{"1", "1", "artikel 1", A1, "35,00"}, {"2", "2", "artikel 2", A2, "1000006,01"}}},
        {"mnuOmzetperArtikelperKlant",
         "Gefactureerde Omzet per artikel per klant",
         {{"1", A1, "40", "Jansen", "15,00"},
          {"1", A1, "40000", "Groot BV", "20,00"},
          {"2", A2, "40", "Jansen", "5,00"},
          {"2", A2, "40000", "Groot BV", "1000001,01"}}},
        {"mnuOmzetperArtikelperFactuur",
         "Gefactureerde Omzet per artikel per factuur",
         {{"1", A1, "100", "40", "Jansen", "12,00"},
          {"1", A1, "101", "40000", "Groot BV", "20,00"},
          {"1", A1, "102", "40", "Jansen", "3,00"},
          {"2", A2, "100", "40", "Jansen", "5,00"},
          {"2", A2, "103", "40000", "Groot BV", "1000001,01"}}},
        {"mnuOmzetperArtikelperKlantperFactuur",
         "Gefactureerde Omzet per artikel per klant per factuur",
         {{"1", A1, "40", "Jansen", "100", "12,00"},
          {"1", A1, "40", "Jansen", "102", "3,00"},
          {"1", A1, "40000", "Groot BV", "101", "20,00"},
          {"2", A2, "40", "Jansen", "100", "5,00"},
          {"2", A2, "40000", "Groot BV", "103", "1000001,01"}}},
        // The last group (invoice 104) is left out: its total is exactly 0.
        {"mnuOmzetperFactuur",
         "Gefactureerde Omzet per factuur",
         {{"100", "01-01-2024", "40", "Jansen", "17,00"},
          {"101", "01-02-2024", "40000", "Groot BV", "20,00"},
          {"102", "01-03-2024", "40", "Jansen", "3,00"},
          {"103", "01-04-2024", "40000", "Groot BV", "1000001,01"}}},
    };
    for (const auto& l : lijsten) {
        auto& s = Open(l.item);
        if (&l == &lijsten[0]) KijkOfGoedGeopend(s);
        EXPECT_EQ(s.Caption(), l.titel) << l.item;
        EXPECT_EQ(Rijen(s), l.rijen) << l.item;
        Toets(Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible()) << l.item;
    }
}

TEST_F(frmOmzetCijfersNewTest, WithoutAnInvoiceJournalTheListIsEmptyWithTheMessage) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELC WHERE DB_SOORT='F'"));
    auto& s = Open("mnuTotaleOmzetperKlant");
    EXPECT_EQ(Paneel3(), "Er zijn geen gegevens van het soort 'F' aanwezig.");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "");
    Toets(Qt::Key_Escape);
    EXPECT_NE(Paneel3(), "Er zijn geen gegevens van het soort 'F' aanwezig.");
}

TEST_F(frmOmzetCijfersNewTest, ThePrintsMatchTheirGoldenFiles) {
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 5, 7));
    const ArtikelAfdruk::Bedrijf bedrijf{"Een bedrijfsnaam van meer dan dertig tekens",
                                         "Lange straatnaam 100 bis", "Dorp"};
    const std::vector<QStringList> omzet{
        {"1", "Een artikelomschrijving van dertig", "100", "40", "Jansen", "12,00"},
        {"2", A2, "103", "40000", "Groot BV", "1000001,00"},
        {"", "", "", "", "", ""},
    };
    const QString t = ArtikelAfdruk::OmzetLijst("menuknop86", bedrijf, moment, omzet);
    EXPECT_TRUE(IsGolden("Afdruk.txt", t));
    const QStringList regels = t.split("\r\n");
    EXPECT_EQ(regels[5].mid(39, 30), bedrijf[0].left(30)) << "the address overwrites the name from 70 on";
    EXPECT_EQ(regels[9].mid(19, 20), "Een artikelomschrijv");
    EXPECT_EQ(regels[10].mid(114, 10), "1000001,00") << "the amount ends at 124";
    EXPECT_EQ(regels[11], QString(400, ' '));
    const std::vector<QStringList> artikelen{{"1", "1", "artikel 1", A1, "stuks", "10,00", "1"}};
    EXPECT_TRUE(IsGolden("ArtikelLijst.txt", ArtikelAfdruk::ArtikelLijst(bedrijf, moment, artikelen)));
}

TEST_F(frmOmzetCijfersNewTest, AfdrukkenWritesTheListAndOpensTheRtf) {
    BedrijfsNaam = "Bedrijf BV";
    auto& s = Open("mnuOmzetperArtikel");
    s.Knop(1)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    EXPECT_EQ(HuidigeActie, "Printen");
    const QStringList regels =
        QString::fromUtf8(lees(Preview::WerkBestand(Preview::AfdrukTxt))).split("\r\n");
    ASSERT_EQ(regels.size(), 12);
    EXPECT_EQ(regels[2].trimmed(), "Omzet per artikel");
    EXPECT_EQ(regels[9].mid(49, 9), "artikel 1");
    EXPECT_EQ(regels[10].mid(104, 10), "1000006,01");
    ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
    EXPECT_TRUE(platform::DocumentOpener::Recorded().back().path.endsWith("Afdruk.rtf"));
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
}

TEST_F(frmOmzetCijfersNewTest, AnRtfThatCannotBeWrittenStopsThePrintAndOpensNothing) {
    ASSERT_TRUE(QDir().mkpath(Preview::WerkBestand(Preview::AfdrukRtf)));
    const size_t geopend = platform::DocumentOpener::Recorded().size();
    auto& s = Open("mnuOmzetperFactuur");
    s.Knop(1)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Het afdrukken is afgebroken, bv. omdat het output-bestand nog open staat.");
    EXPECT_EQ(platform::DocumentOpener::Recorded().size(), geopend);
}

TEST_F(frmOmzetCijfersNewTest, StreamedLinesGiveTheRowsOfTheRecordSet) {
    // The screen reads its lines once through a cursor; the rows are those of the whole record set.
    for (int code = 80; code <= 88; ++code) {
        HuidigeMenuKnop = QStringLiteral("menuknop%1").arg(code);
        mutatieboeken boeken;
        auto rs = boeken.OmzetPerKlant();
        auto regels = OmzetRegels::Lees();
        ASSERT_TRUE(rs && regels) << code;
        const auto uitSet = OmzetCijfers::Rijen(HuidigeMenuKnop, *rs);
        EXPECT_FALSE(uitSet.empty() && code != 80) << code;
        EXPECT_EQ(OmzetCijfers::Rijen(HuidigeMenuKnop, *regels), uitSet) << code;
    }
}

// The screen makes its rows in memory from the line table and the joined tables read once each;
// they are the rows of the joined, ordered statement's record set for all nine lists, also where
// the join repeats a line (a relation, an article or a journal stored twice), a key is null or no
// whole number, an invoice's lines differ in date, and article 0 joins the group before it. A
// stored value the join in memory does not compare as SQLite does sends the screen to the statement.
TEST_F(frmOmzetCijfersNewTest, TheRowsMadeInMemoryAreTheRowsOfTheJoinedStatement) {
    const auto art = factuurLijn;
    for (const auto& l : {art(20, 40, 106, 2, "2024-07-02", -111), art(21, 40000, 106, 1, "2024-07-01", -222),
                          art(22, 40, 106, 2, "2024-07-03", -333), art(23, 777, 107, 1, "2024-07-01", -444),
                          art(24, 40, 108, 0, "2024-07-01", -555), art(25, 40, 108, -5, "2024-07-01", -666),
                          art(26, 40, 0, 1, "2024-08-01", -777)})
        ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=NULL WHERE Regel=26"));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=109.5 WHERE Regel=23"));
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkpry, art_vrkbtw) "
        "VALUES (0, 1, 'nul', 'artikel nul', 0, 0), (-5, 1, 'min', 'artikel min vijf', 0, 0)"));
    auto tekst = [](const std::vector<QStringList>& rijen) {
        std::vector<std::string> t;
        for (const QStringList& r : rijen)
            t.push_back(r.join('|').toStdString());
        return t;
    };
    // `statement`: the lists whose rows come from the joined statement (a value they read that the
    // join in memory does not compare).
    auto vergelijk = [&](const char* wat, std::initializer_list<int> statement) {
        for (int code = 80; code <= 88; ++code) {
            HuidigeMenuKnop = QStringLiteral("menuknop%1").arg(code);
            mutatieboeken boeken;
            auto rs = boeken.OmzetPerKlant();
            auto bronnen = OmzetRegels::LeesBronnen();
            ASSERT_TRUE(rs && bronnen) << wat << " " << code;
            const auto rijen = OmzetCijfers::Rijen(HuidigeMenuKnop, *bronnen);
            EXPECT_EQ(rijen.has_value(),
                      std::find(statement.begin(), statement.end(), code) == statement.end())
                << wat << " " << code;
            if (rijen)
                EXPECT_EQ(tekst(*rijen), tekst(OmzetCijfers::Rijen(HuidigeMenuKnop, *rs)))
                    << wat << " " << code;
        }
    };
    vergelijk("one row each", {});
    // Both ways share the list per article's rule: the line of article 0 joins the run of article
    // -5 before it (5,55 + 6,66), and the row shows the fields of the run's last line.
    {
        HuidigeMenuKnop = QStringLiteral("menuknop84");
        auto bronnen = OmzetRegels::LeesBronnen();
        ASSERT_TRUE(bronnen);
        const auto rijen = OmzetCijfers::Rijen(HuidigeMenuKnop, *bronnen);
        ASSERT_TRUE(rijen && !rijen->empty());
        EXPECT_EQ(tekst(*rijen).front(), "0|1|nul|artikel nul|12,21");
    }
    // A relation, an article and the invoice journal stored twice: the join gives their lines twice.
    // (Which of two rows of one number with other names shows is the statement's plan's choice.)
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkpry, art_vrkbtw) "
        "SELECT art_nummer, art_groep, art_naamko, art_naamla, art_vrkpry, art_vrkbtw FROM TABELF "
        "WHERE art_nummer=2"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_SOORT) VALUES ('FAKTUU', 'F')"));
    vergelijk("rows twice", {});
    // An invoice number stored as text, which the statement compares as text.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur='abc' WHERE Regel=20"));
    vergelijk("text", {82, 86, 87, 88});
    auto& s = Open("mnuOmzetperklantperfactuur");
    mutatieboeken boeken;
    auto rs = boeken.OmzetPerKlant();
    ASSERT_TRUE(rs);
    EXPECT_EQ(tekst(Rijen(s)), tekst(OmzetCijfers::Rijen(HuidigeMenuKnop, *rs)));
}

// A period of one month of a longer year is read through the date index, so the lines come in
// the order of their days, not in the order they were booked. The list per invoice breaks on its
// relation in booking order all the same: invoice 106's lines of relation 40, 40000 and 40 are
// three rows, which read in the order of their days would be two.
TEST_F(frmOmzetCijfersNewTest, AMonthReadThroughTheDateIndexKeepsTheBookingOrderWithinAnInvoice) {
    auto art = [](qint64 regel, qint64 relat, qint64 factuur, const char* datum, qint64 centen) {
        return factuurLijn(regel, relat, factuur, 1, datum, centen);
    };
    for (const auto& l : {art(20, 40, 106, "2024-07-02", -111), art(21, 40000, 106, "2024-07-01", -222),
                          art(22, 40, 106, "2024-07-03", -333), art(23, 40, 107, "2024-07-01", -444)})
        ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    BoekingsPeriodeVan = "01-07-2024";
    BoekingsPeriodeTot = "31-07-2024";
    HuidigeMenuKnop = QStringLiteral("menuknop88");
    {
        // The lines do come out of booking order here, or this test shows nothing.
        auto bronnen = OmzetRegels::LeesBronnen();
        ASSERT_TRUE(bronnen);
        std::vector<qint64> volgorde;
        while (bronnen->regels->Next())
            volgorde.push_back(bronnen->regels->Int(0));
        ASSERT_EQ(volgorde.size(), 4u);
        ASSERT_FALSE(std::is_sorted(volgorde.begin(), volgorde.end()));
    }
    for (int code = 80; code <= 88; ++code) {
        HuidigeMenuKnop = QStringLiteral("menuknop%1").arg(code);
        mutatieboeken boeken;
        auto rs = boeken.OmzetPerKlant();
        auto bronnen = OmzetRegels::LeesBronnen();
        ASSERT_TRUE(rs && bronnen) << code;
        const auto rijen = OmzetCijfers::Rijen(HuidigeMenuKnop, *bronnen);
        ASSERT_TRUE(rijen) << code;
        EXPECT_EQ(*rijen, OmzetCijfers::Rijen(HuidigeMenuKnop, *rs)) << code;
    }
    auto& s = Open("mnuOmzetperFactuur");
    EXPECT_EQ(Rijen(s), (std::vector<QStringList>{{"106", "02-07-2024", "40", "Jansen", "1,11"},
                                                  {"106", "01-07-2024", "40000", "Groot BV", "2,22"},
                                                  {"106", "03-07-2024", "40", "Jansen", "3,33"},
                                                  {"107", "01-07-2024", "40", "Jansen", "4,44"}}));
}

// The screen writes the rows it makes in memory straight into its grid: every list's grid holds
// those rows, in their order, numbered in the hidden ID column, names with accents and emoji as
// stored, over more rows than one block of the grid's cells.
TEST_F(frmOmzetCijfersNewTest, TheGridHoldsTheRowsMadeInMemory) {
    ASSERT_NO_FATAL_FAILURE(VoegLangeLijstToe());
    bool accenten = false;
    for (const char* item : Items) {
        auto& s = Open(item);
        const auto getoond = Rijen(s);
        auto bronnen = OmzetRegels::LeesBronnen();
        ASSERT_TRUE(bronnen) << item;
        const auto rijen = OmzetCijfers::Rijen(HuidigeMenuKnop, *bronnen);
        ASSERT_TRUE(rijen) << item;
        if (rijen->empty())
            EXPECT_EQ(getoond, std::vector<QStringList>{QStringList(int(s.Kolommen().size()) - 1)}) << item;
        else
            EXPECT_EQ(getoond, *rijen) << item;
        for (const QStringList& r : getoond)
            accenten = accenten || r.contains(QStringLiteral("Zoë Müller 😀")) ||
                       r.contains(QStringLiteral("crème brûlée ☕"));
        Toets(Qt::Key_Escape);
    }
    EXPECT_TRUE(accenten);
}

// A list opened again looks as one opened for the first time, whatever the list before it was and
// whatever was done in it: the screen's grid and the row overlay, which an opening takes over from
// the one before, and the edit box carry nothing of it (rows, texts, column widths, colours, a
// sort, the current row, the box's text, caret and place).
TEST_F(frmOmzetCijfersNewTest, AListOpenedAgainLooksAsOpenedOnce) {
    ASSERT_NO_FATAL_FAILURE(VoegLangeLijstToe());
    // Everything of the grid, its overlay and its box that a user sees or that the rules read.
    auto beeld = [](frmOmzetCijfersNew& s) {
        QStringList b;
        // The current row's paint follows the last key, which the controller keeps from the opening
        // before; every other colour is the list's own.
        auto kleuren = [&](const platform::FlexGrid& g, int r, int c) {
            const bool geverfd = &g == s.MSHFlexGrid1 && r == g.Row();
            return QStringLiteral(" %1/%2").arg(geverfd ? QString("-") : QString::number(g.CelAchterkleur(r, c))).arg(g.CelVoorkleur(r, c));
        };
        auto grid = [&](const char* naam, const platform::FlexGrid* g) {
            if (!g) return b << QStringLiteral("%1: geen").arg(naam), void();
            b << QStringLiteral("%1: %2x%3 vast %4/%5 cel %6,%7 boven %8 zichtbaar %9")
                     .arg(naam)
                     .arg(g->Rows())
                     .arg(g->Cols())
                     .arg(g->FixedRows())
                     .arg(g->FixedCols())
                     .arg(g->Row())
                     .arg(g->Col())
                     .arg(g->TopRow())
                     .arg(g->isVisible());
            b << QStringLiteral("  kleuren %1 %2 %3").arg(g->BackColor()).arg(g->BackColorFixed()).arg(g->ForeColor());
            // The screen keeps the size of a wider list opened before; its overlay has none of its own.
            if (g != s.MSHFlexGrid1)
                b << QStringLiteral("  plek %1,%2 %3x%4").arg(g->x()).arg(g->y()).arg(g->width()).arg(g->height());
            for (int c = 0; c < g->Cols(); ++c)
                b << QStringLiteral("  kolom %1: %2 %3 %4").arg(c).arg(g->ColWidth(c)).arg(g->ColAlignment(c)).arg(
                         g->ColData(c));
            for (int r = 0; r < g->Rows(); ++r) {
                QString rij = QStringLiteral("  %1:").arg(r);
                for (int c = 0; c < g->Cols(); ++c)
                    rij += QStringLiteral(" '%1'").arg(g->TextMatrix(r, c)) + kleuren(*g, r, c);
                b << rij;
            }
        };
        grid("lijst", s.MSHFlexGrid1);
        grid("overlay", s.clsmshflexgrid.RijOverlay());
        const QLineEdit* box = s.clsmshflexgrid.EditBox();
        if (!box) return (b << "box: geen").join('\n').toStdString();
        b << QStringLiteral("box %1: '%2' caret %3 gekozen '%4' gewijzigd %5 terug %6 zichtbaar %7")
                 .arg(box->objectName(), box->text())
                 .arg(box->cursorPosition())
                 .arg(box->selectedText())
                 .arg(box->isModified())
                 .arg(box->isUndoAvailable())
                 .arg(box->isVisible());
        b << QStringLiteral("  plek %1,%2 %3x%4 uitlijning %5 kleur %6 rand %7 focus %8")
                 .arg(box->x())
                 .arg(box->y())
                 .arg(box->width())
                 .arg(box->height())
                 .arg(int(box->alignment()))
                 .arg(box->palette().color(QPalette::Base).name())
                 .arg(box->hasFrame())
                 .arg(QApplication::focusWidget() == box);
        return b.join('\n').toStdString();
    };
    // The screen as if it had never been opened: the next opening makes it anew.
    auto vergeet = [](frmOmzetCijfersNew& s) {
        if (s.IsLoaded()) s.Unload();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(s.parentWidget()))
            delete sub;
        else
            delete &s;
        ASSERT_EQ(FormRegistry::Find<frmOmzetCijfersNew>(), nullptr);
    };
    for (size_t a = 0; a < std::size(Items); ++a) {
        for (const size_t b : {a, (a + 4) % std::size(Items)}) {
            SCOPED_TRACE(std::string(Items[a]) + " after " + Items[b]);
            if (auto* s = FormRegistry::Find<frmOmzetCijfersNew>()) ASSERT_NO_FATAL_FAILURE(vergeet(*s));
            auto& eerst = Open(Items[a]);
            const std::string eenmaal = beeld(eerst);
            Toets(Qt::Key_Escape);
            ASSERT_NO_FATAL_FAILURE(vergeet(eerst));
            // Another list (or the same), worked with: a row further down, a sort, every row
            // marked as a print marks them, the last row with the list scrolled to it, a letter
            // typed into the box.
            auto& ander = Open(Items[b]);
            NaarRij(ander, std::min(3, ander.MSHFlexGrid1->Rows() - 1));
            bool aflopend = true;
            ander.clsmshflexgrid.SortCol(1, aflopend);
            ander.clsmshflexgrid.SelecteerAlles();
            ander.clsmshflexgrid.fg_GotFocus();
            Toets(Qt::Key_End);
            Typ("Zo");
            for (int esc = 0; esc < 3 && ander.IsLoaded(); ++esc) // the first may end the search
                Toets(Qt::Key_Escape);
            ASSERT_FALSE(ander.IsLoaded());
            auto& weer = Open(Items[a]);
            EXPECT_EQ(beeld(weer), eenmaal);
            Toets(Qt::Key_Escape);
        }
    }
}

// The revenue per article over every shape of stored line, with two lines of article 2 added as
// an invoice stores them (at the low rate, one without relation, one outside the period): per
// article in group other than 0, minus the sum of its invoice lines in the booking period,
// recomputed here from the raw lines.
class OmzetAlleVormenTest : public BTWSchermTest {
  protected:
    void SetUp() override {
        BTWSchermTest::SetUp();
        DecimaalTeken = ",";
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
        auto art2 = [](qint64 regel, qint64 relat, const char* datum, qint64 centen) {
            return BoekingTest::Lijn{.regel = regel,
                                     .s = "FAKTUU",
                                     .soort = "F",
                                     .reken = 8101,
                                     .sub = "F",
                                     .relat = relat,
                                     .faktuur = 2024009,
                                     .datum = datum,
                                     .centen = centen,
                                     .art = 2,
                                     .code = 2,
                                     .btwrek = 1702};
        };
        const qint64 regel = db().Scalar("SELECT max(Regel) FROM TABELB").toLongLong();
        for (const auto& l :
             {art2(regel + 1, AlleRegelVormen::Debiteur, "2024-07-01", -4500),
              art2(regel + 2, 0, "2024-12-31", -1234), art2(regel + 3, 0, "2025-01-01", -999)})
            ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    }
};

TEST_F(OmzetAlleVormenTest, TheRevenuePerArticleIsTheSumOfItsInvoiceLinesInThePeriod) {
    struct Artikel {
        QString groep, kort, lang;
        qint64 centen = 0;
        bool geboekt = false;
    };
    std::map<qint64, Artikel> artikelen;
    auto f = db().Query("SELECT art_nummer, art_groep, art_naamko, art_naamla FROM TABELF");
    ASSERT_TRUE(f);
    while (f->next())
        if (f->value(1).toLongLong() != 0)
            artikelen[f->value(0).toLongLong()] = {f->value(1).toString(), f->value(2).toString(),
                                                   f->value(3).toString()};
    auto b = db().Query("SELECT SubAdmin, Datum, Art_Nummer, Bedrag FROM TABELB");
    ASSERT_TRUE(b);
    int regels = 0;
    while (b->next()) {
        const QDate datum = QDate::fromString(b->value(1).toString(), Qt::ISODate);
        const auto a = artikelen.find(b->value(2).toLongLong());
        if (b->value(0).toString() != "F" || b->value(2).isNull() || a == artikelen.end() ||
            datum < AlleRegelVormen::Van || datum > AlleRegelVormen::Tot)
            continue;
        a->second.centen -= b->value(3).toLongLong(); // stored in cents
        a->second.geboekt = true;
        ++regels;
    }
    EXPECT_EQ(regels, 4) << "article 1 on invoice 2024001, its credit invoice and two of article 2";
    std::vector<QStringList> verwacht;
    for (const auto& [nummer, a] : artikelen)
        if (a.geboekt)
            verwacht.push_back(
                {QString::number(nummer), a.groep, a.kort, a.lang,
                 QStringLiteral("%1,%2").arg(a.centen / 100).arg(a.centen % 100, 2, 10, QChar('0'))});
    // By hand: article 1 is 100,00 less the credit invoice's 50,00; article 2 45,00 + 12,34.
    ASSERT_EQ(verwacht.size(), 2u);
    EXPECT_EQ(verwacht[0].last(), "50,00");
    EXPECT_EQ(verwacht[1].last(), "57,34");

    Kies("mnuOmzetperArtikel");
    auto& s = FormRegistry::Get<frmOmzetCijfersNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    std::vector<QStringList> rijen;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c < s.MSHFlexGrid1->Cols() - 1; ++c)
            rij << s.MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    EXPECT_EQ(rijen, verwacht);
}
