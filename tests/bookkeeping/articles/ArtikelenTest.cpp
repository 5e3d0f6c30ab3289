// The article and article-group records: reads, the search, the current article, and the
// writes of the two screens (whole rows, deletes guarded in their own transaction, clean-ups
// that keep rows in use, the group save with its re-posting and totals).
#include "bookkeeping/articles/Artikelen.h"
#include "bookkeeping/articles/ArtikelGroepen.h"
#include "bookkeeping/bookings/MutatieTestFixture.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/vat/BTW.h"

using namespace module1ext;

class ArtikelenTest : public MutatieTest {
  protected:
    void SetUp() override {
        MutatieTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELF"));
        ASSERT_TRUE(db().Exec(
            "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
            "art_vrkbtw) "
            "VALUES (12, 1, '  KOFFIE ', 'Koffie 100% arabica', 'zak', 4.5, 1), "
            "(3, 2, 'THEE', NULL, 'doos', 2.25, 2), (40000, NULL, 'a_b', 'Onderdeel', NULL, 1, 0)"));
    }
    QList<qint64> nummersVan(const std::shared_ptr<platform::RecordSet>& rs) {
        EXPECT_TRUE(rs);
        return rs ? nummers(*rs, "art_nummer") : QList<qint64>{};
    }
    qint64 getal(const QString& sql, const QVariantList& p = {}) { return db().Scalar(sql, p).toLongLong(); }
};

TEST_F(ArtikelenTest, AllArticlesComeInNumberOrderAndOneFillsTheCurrentArticle) {
    Artikelen a;
    NietGevonden = 1;
    EXPECT_EQ(nummersVan(a.GetArtikelen("")), QList<qint64>({3, 12, 40000}));
    EXPECT_EQ(NietGevonden, 0);
    EXPECT_EQ(a.CurrentRecord()->RecordCount(), 3);

    ArtikelGegevens = {};
    auto rs = a.GetArtikelen(" 12 ");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 12);
    EXPECT_EQ(ArtikelGegevens.KorteNaam, "KOFFIE");
    EXPECT_EQ(ArtikelGegevens.KorteNaam2, "KOFFIE");
    EXPECT_EQ(ArtikelGegevens.LangeNaam, "Koffie 100% arabica");
    EXPECT_EQ(ArtikelGegevens.Eenheid, "zak");
    EXPECT_EQ(ArtikelGegevens.Groep, 1);

    // A fraction is rounded down; a null description gives "".
    a.GetArtikelen("3,7");
    EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 3);
    EXPECT_EQ(ArtikelGegevens.LangeNaam, "");
    // A null group keeps the group member; a number above 32767 is read whole.
    a.GetArtikelen("40000");
    EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 40000);
    EXPECT_EQ(ArtikelGegevens.Groep, 2);
    // No such article, or no number: the texts empty, the numbers kept.
    for (const char* arg : {"99", "abc"}) {
        rs = a.GetArtikelen(arg);
        ASSERT_TRUE(rs) << arg;
        EXPECT_TRUE(rs->Eof());
        EXPECT_EQ(ArtikelGegevens.KorteNaam, "") << arg;
        EXPECT_EQ(ArtikelGegevens.Eenheid, "") << arg;
        EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 40000) << arg;
        EXPECT_EQ(ArtikelGegevens.Groep, 2) << arg;
    }
    // "0" gives the highest number and leaves the current article alone.
    rs = a.GetArtikelen("0");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("Hoogste"), 40000);
    EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 40000);

    a.SetMaxRecords(-5);
    EXPECT_EQ(a.MaxRecords(), 0);
    ASSERT_TRUE(db().Exec("DELETE FROM TABELF"));
    rs = a.GetArtikelen("");
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Eof());
}

// The word is matched literally anywhere in description, code or unit; quotes, % and _ are
// ordinary characters.
TEST_F(ArtikelenTest, TheSearchFindsTheWordInDescriptionCodeOrUnit) {
    Artikelen a;
    const struct {
        const char* woord;
        QList<qint64> nummers;
    } gevallen[] = {
        {"offi", {12}},      // inside the description and the code
        {"doos", {3}},       // the unit
        {"100%", {12}},      // % as a character
        {"%", {12}},         //
        {"_", {40000}},      // _ as a character
        {"a_b", {40000}},    //
        {"O'Brien", {}},     // a quote makes no failing statement
        {"", {3, 12, 40000}} // every article with a description, code or unit
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(nummersVan(a.ZoekArtikelRegels(g.woord)), g.nummers) << g.woord;
}

TEST_F(ArtikelenTest, GroupsComeInNumberOrderAndOnlyForZero) {
    ArtikelGroepen g;
    auto rs = g.GetArtikelGroepen(0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(nummers(*rs, "art_groep"), QList<qint64>({0, 1, 2}));
    rs = g.GetArtikelGroepen(1);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsOpen());
}

TEST_F(ArtikelenTest, AnArticleIsStoredWholeAndANewNumberMayNotOverwriteAFinishedOne) {
    Artikelen a;
    Artikelen::Artikel nieuw{.nummer = 50,
                             .groep = 1,
                             .code = "O'NEIL",
                             .omschrijving = "Hamer",
                             .eenheid = "st",
                             .prijs = "12,50",
                             .btw = 2};
    EXPECT_EQ(a.BewaarArtikel(nieuw, true), Artikelen::Opslag::Bewaard);
    auto q = db().Query("SELECT art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, art_vrkbtw, "
                        "typeof(art_vrkpry) FROM TABELF WHERE art_nummer=50");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
    EXPECT_EQ(q->value(1).toString(), "O'NEIL");
    EXPECT_EQ(q->value(4).toDouble(), 12.5);
    EXPECT_EQ(q->value(5).toInt(), 2);
    EXPECT_EQ(q->value(6).toString(), "real") << "the price is stored as a number";
    // A second new article with that number is refused; nothing changes.
    nieuw.omschrijving = "Overschreven";
    EXPECT_EQ(a.BewaarArtikel(nieuw, true), Artikelen::Opslag::BestaatAl);
    EXPECT_EQ(db().Scalar("SELECT art_naamla FROM TABELF WHERE art_nummer=50").toString(), "Hamer");
    // An unfinished row of the number (no VAT code) is taken over.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer) VALUES (51)"));
    nieuw.nummer = 51;
    EXPECT_EQ(a.BewaarArtikel(nieuw, true), Artikelen::Opslag::Bewaard);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer=51 AND art_vrkbtw=2"), 1);
    // A price that is no amount is refused with the reason; nothing is written.
    nieuw.nummer = 52;
    nieuw.prijs = "twaalf";
    EXPECT_EQ(a.BewaarArtikel(nieuw, true), Artikelen::Opslag::Fout);
    EXPECT_FALSE(db().LastError().isEmpty());
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer=52"), 0);
}

// A typed-over number never writes into another article's row, and an article that invoices
// use keeps its number.
TEST_F(ArtikelenTest, AChangedNumberMovesTheRowOnlyWhenFreeAndUnused) {
    Artikelen a;
    Artikelen::Artikel x{.nummer = 3,
                         .groep = 2,
                         .code = "THEE",
                         .omschrijving = "Thee",
                         .eenheid = "doos",
                         .prijs = "2,25",
                         .btw = 2};
    EXPECT_EQ(a.BewaarArtikel(x, false, 12), Artikelen::Opslag::BestaatAl);
    EXPECT_EQ(db().Scalar("SELECT art_naamko FROM TABELF WHERE art_nummer=3").toString(), "THEE");
    EXPECT_EQ(db().Scalar("SELECT art_naamla FROM TABELF WHERE art_nummer=12").toString(),
              "Koffie 100% arabica");
    voeg({{.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .art = 12}});
    x.nummer = 13;
    EXPECT_EQ(a.BewaarArtikel(x, false, 12), Artikelen::Opslag::NummerInGebruik);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer=12"), 1);
    x.nummer = 4;
    EXPECT_EQ(a.BewaarArtikel(x, false, 3), Artikelen::Opslag::Bewaard);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer IN (3,4)"), 1);
    EXPECT_EQ(db().Scalar("SELECT art_naamla FROM TABELF WHERE art_nummer=4").toString(), "Thee");
}

TEST_F(ArtikelenTest, ADeleteLooksUpTheUseItself) {
    voeg({{.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .art = 12}});
    Artikelen a;
    EXPECT_EQ(a.DeleteArtikel(12), Artikelen::Verwijdering::InGebruik);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer=12"), 1);
    EXPECT_EQ(a.DeleteArtikel(3), Artikelen::Verwijdering::Verwijderd);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELF WHERE art_nummer=3"), 0);
}

// Half-made rows go unless a booking line uses the article; rows lacking only a description or
// unit stay.
TEST_F(ArtikelenTest, TheCleanUpKeepsArticlesInUse) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer) VALUES (70), (71)"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_naamko) VALUES ('zonder nummer')"));
    voeg({{.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .art = 71}});
    ASSERT_TRUE(Artikelen::VerwijderOnvolledigeArtikelen());
    QList<qint64> over;
    auto q = db().Query("SELECT art_nummer FROM TABELF ORDER BY art_nummer");
    while (q && q->next())
        over << q->value(0).toLongLong();
    // 40000 lacks its group but no line uses it; 3 lacks only its description.
    EXPECT_EQ(over, QList<qint64>({3, 12, 71}));
}

TEST_F(ArtikelenTest, GroupCleanUpAndDeleteKeepGroupsThatArticlesHave) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELE (art_groep, art_gr_naa) VALUES (7, 'half'), (8, NULL)"));
    ASSERT_TRUE(db().Exec("UPDATE TABELE SET art_gr_bt1=NULL WHERE art_groep=1"));
    ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_groep=7 WHERE art_nummer=3"));
    ASSERT_TRUE(ArtikelGroepen::VerwijderOnvolledigeGroepen());
    QList<qint64> over;
    auto q = db().Query("SELECT art_groep FROM TABELE ORDER BY art_groep");
    while (q && q->next())
        over << q->value(0).toLongLong();
    EXPECT_EQ(over, QList<qint64>({0, 1, 2, 7}));
    ArtikelGroepen g;
    EXPECT_EQ(g.DeleteArtikelGroep(0), ArtikelGroepen::Verwijdering::Commentaar);
    EXPECT_EQ(g.DeleteArtikelGroep(7), ArtikelGroepen::Verwijdering::InGebruik);
    EXPECT_EQ(g.DeleteArtikelGroep(2), ArtikelGroepen::Verwijdering::Verwijderd);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELE WHERE art_groep IN (2,7)"), 1);
}

// A changed account moves only the invoice article lines of this group's articles with that VAT
// code, and both accounts' totals follow in the same transaction.
TEST_F(ArtikelenTest, AGroupSaveMovesItsOwnLinesAndBothTotalsFollow) {
    // Groups 0 and 1 share 8001/8101/8201 (the seed); article 12 is in group 1, 3 in group 2.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELR WHERE reken IN (8001,8101,8201,8301)"));
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) VALUES "
                  "(8001,'Omzet 0','O',80,0,0),(8101,'Omzet 1','O',80,0,0),(8201,'Omzet 2','O',80,0,0),"
                  "(8301,'Omzet nieuw','O',80,0,0)"));
    auto art = [](qint64 regel, qint64 artikel, qint64 reken, QString code, qint64 centen) {
        return BoekingTest::Lijn{.regel = regel,
                                 .s = "FAKTUU",
                                 .soort = "F",
                                 .reken = reken,
                                 .sub = "F",
                                 .centen = centen,
                                 .oms = QString(29, ' ') + code,
                                 .art = artikel};
    };
    voeg({art(1, 12, 8101, "1", -1000), // group 1, code 1: moves
          art(2, 3, 8101, "1", -2000),  // group 2 on the same account: stays
          art(3, 12, 8001, "0", -4000), // group 1, code 0: its column is unchanged
          art(4, 12, 0, "2", -800)});   // unbooked, code 2: a column that had no account takes it
    // Groups 0 and 1 share their code-0 and code-1 accounts; group 1 has none for code 2.
    ASSERT_TRUE(db().Exec("UPDATE TABELE SET art_gr_bt0=8001, art_gr_bt1=8101 WHERE art_groep IN (0, 1)"));
    ASSERT_TRUE(db().Exec("UPDATE TABELE SET art_gr_bt2=NULL WHERE art_groep=1"));
    ArtikelGroepen g;
    const ArtikelGroepen::Rekeningen oud{8001, 8101, std::nullopt, std::nullopt, std::nullopt};
    const auto r = g.BewaarArtikelGroep(
        {.nummer = 1, .naam = "Dranken", .rekeningen = {8001, 8301, 8201, {}, {}}}, oud, 1);
    ASSERT_EQ(r, ArtikelGroepen::Opslag::Bewaard) << db().LastError().toStdString();
    EXPECT_EQ(getal("SELECT Reken FROM TABELB WHERE Regel=1"), 8301);
    EXPECT_EQ(getal("SELECT Reken FROM TABELB WHERE Regel=2"), 8101);
    EXPECT_EQ(getal("SELECT Reken FROM TABELB WHERE Regel=3"), 8001);
    EXPECT_EQ(getal("SELECT Reken FROM TABELB WHERE Regel=4"), 8201);
    EXPECT_EQ(getal("SELECT bedrag FROM TABELR WHERE reken=8301"), -1000);
    EXPECT_EQ(getal("SELECT bedrag FROM TABELR WHERE reken=8101"), -2000);
    EXPECT_EQ(getal("SELECT bedrag FROM TABELR WHERE reken=8201"), -800);
    EXPECT_EQ(db().Scalar("SELECT art_gr_naa FROM TABELE WHERE art_groep=1").toString(), "Dranken");
    EXPECT_EQ(getal("SELECT art_gr_bt1 FROM TABELE WHERE art_groep=1"), 8301);
    // Group 0 keeps the shared accounts.
    EXPECT_EQ(getal("SELECT art_gr_bt1 FROM TABELE WHERE art_groep=0"), 8101);
    EXPECT_EQ(VorigRekeningNummer, "0") << "the line globals are given back";
}

// A group of more lines than the follow-up logs moves off the debtors' collective account: every
// total is summed again where the move can change it, including the VAT accounts, whose part of
// a relation's sales line turns once the line leaves the collective account. Whatever the path,
// the stored totals are the full computation's afterwards.
TEST_F(ArtikelenTest, AGroupOfManyLinesOffACollectiveAccountLeavesEveryTotalAsTheFullComputation) {
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const qint64 debiteuren = CenDSubAdminRekening[1];
    const auto btw = BTW::Rekeningen(db());
    ASSERT_TRUE(btw && !btw->empty());
    ASSERT_NE(debiteuren, 0);
    const qint64 btwRek = btw->front();
    ASSERT_TRUE(db().Exec("DELETE FROM TABELR WHERE reken IN (8301)"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) VALUES "
                          "(8301,'Omzet café ☕','O',80,0,0)"));
    // 10,001 relation lines of the sales journal on the collective account, article 12 (group 1),
    // VAT code 1 in character 30, and one of the other group that stays.
    ASSERT_TRUE(db().Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
        "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
        "Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG) "
        "SELECT 'VERK', 'V', i, ?, 1300, 'F', 40, 100 + i % 7, '2024-03-01', -(100 + i), "
        "'Koffie één 😀' || substr('                              ', 1, 17) || '1', 12, 1, ?, -(21 + i % 3) FROM n",
        {debiteuren, btwRek}));
    voeg({{.regel = 10002, .s = "VERK", .soort = "V", .reken = debiteuren, .sub = "F", .centen = -500,
           .oms = QString(29, ' ') + "1", .art = 3}});
    ASSERT_TRUE(db().Exec("UPDATE TABELE SET art_gr_bt1=? WHERE art_groep=1", {debiteuren}));
    ASSERT_EQ(PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31), CenDSubAdminRekening).uitkomst,
              PeriodeCijfers::Uitkomst::Berekend);
    const auto totaal = [&](qint64 rek) { return getal("SELECT bedrag FROM TABELR WHERE reken=?", {rek}); };
    const qint64 collectiefVoor = totaal(debiteuren), nieuwVoor = totaal(8301), btwVoor = totaal(btwRek);
    ArtikelGroepen g;
    const auto r = g.BewaarArtikelGroep({.nummer = 1, .naam = "Dranken", .rekeningen = {8001, 8301, 8201, {}, {}}},
                                        {8001, debiteuren, 8201, {}, {}}, 1);
    ASSERT_EQ(r, ArtikelGroepen::Opslag::Bewaard) << db().LastError().toStdString();
    EXPECT_EQ(aantal("Reken = 8301"), 10001);
    // the move changed the collective account, the new account and the VAT account
    EXPECT_NE(totaal(debiteuren), collectiefVoor);
    EXPECT_NE(totaal(8301), nieuwVoor);
    EXPECT_NE(totaal(btwRek), btwVoor);
    EXPECT_TRUE(BoekingTest::TotalenAlsVolledig(db()));
}

// Each way a group is saved leaves one row of its number: a new group, a stored one, a moved one.
TEST_F(ArtikelenTest, EachGroupSaveLeavesOneRowOfTheNumber) {
    ArtikelGroepen g;
    using O = ArtikelGroepen::Opslag;
    const ArtikelGroepen::Rekeningen rek{1, 2, 3, {}, {}};
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 7, .naam = "zeven", .rekeningen = rek}, {}, std::nullopt), O::Bewaard);
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 7, .naam = "Zeven", .rekeningen = rek}, rek, 7), O::Bewaard);
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 8, .naam = "acht", .rekeningen = rek}, rek, 7), O::Bewaard);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELE WHERE art_groep=7"), 0);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELE WHERE art_groep=8"), 1);
    EXPECT_EQ(db().Scalar("SELECT art_gr_naa FROM TABELE WHERE art_groep=8").toString(), "acht");
    EXPECT_EQ(getal("SELECT art_gr_bt2 FROM TABELE WHERE art_groep=8"), 3);
}

TEST_F(ArtikelenTest, AGroupSaveRefusesWhatWouldOverwriteOrLoseData) {
    ArtikelGroepen g;
    const ArtikelGroepen::Rekeningen oud{8002, 8102, 8202, {}, {}};
    using O = ArtikelGroepen::Opslag;
    // No BT1: nothing written.
    EXPECT_EQ(
        g.BewaarArtikelGroep({.nummer = 2, .naam = "x", .rekeningen = {8002, {}, 8202, {}, {}}}, oud, 2),
        O::Onvolledig);
    // A new group with a number that exists; a stored group typed over onto another's number.
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 1, .naam = "nieuw", .rekeningen = {1, 2, 3, {}, {}}}, {},
                                   std::nullopt),
              O::BestaatAl);
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 1, .naam = "x", .rekeningen = oud}, oud, 2), O::BestaatAl);
    EXPECT_EQ(db().Scalar("SELECT art_gr_naa FROM TABELE WHERE art_groep=1").toString(), "artikelgroep1");
    // Group 1 has article 12: it keeps its number.
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 9, .naam = "x", .rekeningen = oud}, oud, 1),
              O::NummerInGebruik);
    // A free number for an unused group moves the row; a name that reads as a number is kept out.
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELE (art_groep, art_gr_naa, art_gr_bt0, art_gr_bt1, art_gr_bt2, art_gr_bt5) "
        "VALUES (5, 'vijf', 1, 2, 3, 4)"));
    EXPECT_EQ(g.BewaarArtikelGroep({.nummer = 6, .naam = "123", .rekeningen = {1, 2, 3, {}, {}}},
                                   {1, 2, 3, 4, {}}, 5),
              O::Bewaard);
    EXPECT_EQ(getal("SELECT count(*) FROM TABELE WHERE art_groep=5"), 0);
    EXPECT_EQ(db().Scalar("SELECT art_gr_naa FROM TABELE WHERE art_groep=6").toString(), "vijf");
    EXPECT_TRUE(db().Scalar("SELECT art_gr_bt5 FROM TABELE WHERE art_groep=6").isNull())
        << "an emptied BT5 is null";
}
