// The dunning list's items against two computations of its own: a plain SQL statement that groups
// the debtors' item lines per invoice, and the item walk over the same lines read sorted, for every
// line shape a user can store (an invoice over several lines and days, lines stored out of their
// number order, a credit note, an opening balance and its repeat, payments booked apart and in a
// combined booking, a line of another kind, a sub-administration's line, one number at two
// debtors, a debtor not dunned and one without lines).

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/relations/Aanmaning.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "platform/Cursor.h"

using BoekingTest::Lijn;

namespace {

class AanmaanlijstTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1, "Één BV", "J", 30));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 2, "Twee 🚲", "J", 14));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 3, "Drie", "N", 30)); // not dunned
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 4, "Vier", "J", 30)); // no lines
        // Stored in this order; the line numbers say otherwise where it matters.
        const Lijn lijnen[] = {
            // 101 over two lines on two days, the later number stored first; paid in part, by bank
            // and by a combined booking (a normal line with VAT against the debtors' account)
            {.regel = 12,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-03-05",
             .centen = 5000,
             .oms = "Deel twee"},
            {.regel = 11,
             .s = "MEMORI",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-03-01",
             .centen = 10000,
             .oms = "Café ☕ deel één"},
            {.regel = 20,
             .s = "BANK",
             .soort = "N",
             .reken = 1300,
             .tegen = 1020,
             .sub = "D",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-04-01",
             .centen = -3000,
             .oms = "Betaling"},
            {.regel = 21,
             .s = "KAS",
             .soort = "N",
             .reken = 8001,
             .tegen = 1300,
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-04-02",
             .centen = 1000,
             .oms = "Contant",
             .btwCenten = 210},
            // a credit note
            {.regel = 30,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 102,
             .datum = "2024-05-01",
             .centen = -2500,
             .oms = "Creditnota"},
            // an opening balance and the invoice line that repeats it, stored first
            {.regel = 41,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 103,
             .datum = "2023-12-20",
             .centen = 2000,
             .oms = "Herhaald"},
            {.regel = 40,
             .s = "MEMORI",
             .soort = "B",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 103,
             .datum = "2024-01-01",
             .centen = 2000,
             .oms = "Beginbalans"},
            {.regel = 42,
             .s = "BANK",
             .soort = "N",
             .reken = 1300,
             .tegen = 1020,
             .sub = "D",
             .relat = 1,
             .faktuur = 103,
             .datum = "2024-02-01",
             .centen = -500},
            // a payment with no invoice line (paid in advance)
            {.regel = 50,
             .s = "BANK",
             .soort = "N",
             .reken = 1300,
             .tegen = 1020,
             .sub = "D",
             .relat = 1,
             .faktuur = 104,
             .datum = "2024-06-01",
             .centen = -1000,
             .oms = "Vooruit"},
            // a combined sale: its description from the first line that has one
            {.regel = 61,
             .s = "VERKOO",
             .soort = "V",
             .reken = 8001,
             .tegen = 1300,
             .relat = 1,
             .faktuur = 105,
             .datum = "2024-06-10",
             .centen = -12100,
             .oms = "Verkoop",
             .code = 1,
             .btwrek = 1701,
             .btwCenten = 2100},
            {.regel = 60,
             .s = "VERKOO",
             .soort = "V",
             .reken = 8001,
             .tegen = 1300,
             .relat = 1,
             .faktuur = 105,
             .datum = "2024-06-11",
             .centen = -1000},
            // an invoice line without description: the invoice shows none
            {.regel = 70,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 106,
             .datum = "2024-07-01",
             .centen = 4000},
            {.regel = 71,
             .s = "BANK",
             .soort = "N",
             .reken = 1300,
             .tegen = 1020,
             .sub = "D",
             .relat = 1,
             .faktuur = 106,
             .datum = "2024-07-02",
             .centen = -4000,
             .oms = "Betaald"},
            // lines that are no debtor's item: another kind, a sub-administration's, a creditor's
            {.regel = 80,
             .s = "INKOOP",
             .soort = "I",
             .reken = 1300,
             .sub = "D",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-03-01",
             .centen = 99900},
            {.regel = 81,
             .s = "MEMORI",
             .soort = "F",
             .reken = 1300,
             .sub = "S",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-03-01",
             .centen = 88800},
            {.regel = 82,
             .s = "INKOOP",
             .soort = "N",
             .reken = 1600,
             .sub = "C",
             .relat = 1,
             .faktuur = 101,
             .datum = "2024-03-01",
             .centen = 77700},
            // debtor 2's own 101, and its later invoices
            {.regel = 90,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 2,
             .faktuur = 101,
             .datum = "2024-02-01",
             .centen = 7000,
             .oms = "Twee's 101"},
            {.regel = 91,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 2,
             .faktuur = 99,
             .datum = "2024-12-30",
             .centen = 100},
            // debtor 3 is not dunned
            {.regel = 100,
             .s = "FAKTUU",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 3,
             .faktuur = 301,
             .datum = "2024-01-01",
             .centen = 5000},
        };
        for (const Lijn& l : lijnen)
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
    }

    // Per invoice by SQL alone: relation, number, amount (the B lines' if any, else the F and V
    // lines'), paid, the last amount line's date, the earliest amount date and the description (the
    // last F line's, else the first line's that has one), in cents and ISO dates.
    QStringList PerFactuur() {
        const QString regels = QStringLiteral(
            "SELECT RELAT, FAKTUUR, DB_SOORT, REGEL, DATUM, trim(coalesce(OMSCHRIJV,'')) AS OMS, "
            "CASE WHEN SubAdmin='D' THEN Bedrag WHEN DB_Soort='N' THEN -(Bedrag+BTW_BEDRAG) ELSE -Bedrag END "
            "AS A FROM TABELB WHERE RELAT IN (SELECT NUM FROM TABELD WHERE C_AANMANEN='J') "
            "AND " OPENPOSTEN_ITEMREGELS("D") "AND DB_SOORT IN ('B','F','N','V')");
        auto q = db().Query(
            "WITH r AS (" + regels +
            ") SELECT g.RELAT, g.FAKTUUR, "
            "CASE WHEN sum(g.DB_SOORT='B') > 0 THEN total(CASE WHEN g.DB_SOORT='B' THEN g.A END) "
            "ELSE total(CASE WHEN g.DB_SOORT IN ('F','V') THEN g.A END) END, "
            "total(CASE WHEN g.DB_SOORT='N' THEN g.A END), "
            "(SELECT x.DATUM FROM r x WHERE x.RELAT=g.RELAT AND x.FAKTUUR=g.FAKTUUR AND x.DB_SOORT<>'N' "
            " ORDER BY x.DB_SOORT DESC, x.REGEL DESC LIMIT 1), "
            "min(CASE WHEN g.DB_SOORT<>'N' THEN g.DATUM END), "
            "coalesce((SELECT x.OMS FROM r x WHERE x.RELAT=g.RELAT AND x.FAKTUUR=g.FAKTUUR AND "
            "x.DB_SOORT='F' "
            " ORDER BY x.REGEL DESC LIMIT 1), "
            " (SELECT x.OMS FROM r x WHERE x.RELAT=g.RELAT AND x.FAKTUUR=g.FAKTUUR AND x.OMS<>'' "
            " ORDER BY x.DB_SOORT, x.REGEL LIMIT 1), '') "
            "FROM r g GROUP BY g.RELAT, g.FAKTUUR ORDER BY g.RELAT, g.FAKTUUR");
        QStringList uit;
        while (q && q->next()) {
            QStringList rij;
            for (int k = 0; k < 7; ++k)
                rij << (k == 2 || k == 3 ? QString::number(q->value(k).toLongLong())
                                         : q->value(k).toString());
            uit << rij.join('|');
        }
        return uit;
    }

    // The item walk over the same lines read in its order (by debtor, invoice, kind and number).
    std::vector<OpenPosten::Post> Gewandeld(std::optional<qint64> relatie = {}) {
        QString sql = QStringLiteral(
            "SELECT TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, "
            "TABELB.OMSCHRIJV, TABELB.REGEL, TABELB.SUBADMIN, TABELB.BTW_BEDRAG FROM TABELB JOIN TABELD ON "
            "TABELD.NUM=TABELB.RELAT WHERE TABELD.C_AANMANEN='J' AND" OPENPOSTEN_ITEMREGELS(
                "D") "AND TABELB.DB_SOORT IN ('B','F','N','V')");
        if (relatie) sql += QStringLiteral(" AND TABELB.RELAT=") + QString::number(*relatie);
        sql += " ORDER BY TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.REGEL";
        platform::Cursor c(db(), sql, {}, AdminSchema::Tabel("TABELB"));
        std::vector<OpenPosten::Post> uit;
        OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, true},
                              [&](const OpenPosten::Post& p) { uit.push_back(p); });
        EXPECT_TRUE(OpenPosten::Voer(c, loop)) << c.Error().toStdString();
        return uit;
    }

    static QString Tekst(const OpenPosten::Post& p) {
        return QStringList{QString::number(p.relatie),
                           QString::number(p.faktuur),
                           QString::number(p.bedrag.InCenten()),
                           QString::number(p.betaald.InCenten()),
                           p.factuurDatum.toString(Qt::ISODate),
                           p.eersteBedragDatum.toString(Qt::ISODate),
                           p.omschrijving}
            .join('|');
    }
    // Every field of an item, for the comparison with the walk.
    static QString Alles(const OpenPosten::Post& p) {
        return Tekst(p) + '|' +
               QStringList{p.factuurDagboek,
                           p.betaalDatum.toString(Qt::ISODate),
                           p.betaalDagboek,
                           QString::number(p.beginbalans),
                           QString::number(p.heeftBedrag),
                           QString::number(p.heeftBetaling),
                           QString::number(p.regel)}
                   .join('|');
    }
};

TEST_F(AanmaanlijstTest, EveryItemEqualsThePlainSqlSumAndTheWalkOverTheSortedLines) {
    bool ok = false;
    QString fout;
    const auto debiteuren = Aanmaning::LeesDebiteuren(std::nullopt, ok, fout);
    ASSERT_TRUE(ok) << fout.toStdString();
    QStringList nummers, items, alles;
    for (const auto& d : debiteuren) {
        nummers << QString::number(d.nummer);
        for (const auto& p : d.posten) {
            items << Tekst(p);
            alles << Alles(p);
        }
    }
    EXPECT_EQ(nummers, QStringList({"1", "2"}));
    EXPECT_EQ(debiteuren.front().naam, "Één BV");
    EXPECT_EQ(debiteuren.back().termijn, 14);
    EXPECT_EQ(items.join("\n").toStdString(), PerFactuur().join("\n").toStdString());
    QStringList gewandeld;
    for (const auto& p : Gewandeld())
        gewandeld << Alles(p);
    EXPECT_EQ(alles.join("\n").toStdString(), gewandeld.join("\n").toStdString());
    // By hand, the shapes that decide: 101 counts both lines and both payments (the combined one
    // with its VAT), shows its last line's day and its last invoice line's description; 103 counts
    // its opening balance once.
    EXPECT_EQ(items.value(0).toStdString(), "1|101|15000|-4210|2024-03-05|2024-03-01|Deel twee");
    EXPECT_EQ(items.value(2).toStdString(), "1|103|2000|-500|2023-12-20|2023-12-20|Herhaald");
    EXPECT_EQ(items.value(4).toStdString(), "1|105|13100|0|2024-06-10|2024-06-10|Verkoop");

    // One debtor read alone gives the same items.
    const auto twee = Aanmaning::LeesDebiteuren(2, ok, fout);
    ASSERT_TRUE(ok) << fout.toStdString();
    ASSERT_EQ(twee.size(), 1u);
    QStringList alleen, tweeGewandeld;
    for (const auto& p : twee.front().posten)
        alleen << Alles(p);
    for (const auto& p : Gewandeld(2))
        tweeGewandeld << Alles(p);
    EXPECT_EQ(alleen.join("\n").toStdString(), tweeGewandeld.join("\n").toStdString());
    EXPECT_EQ(alleen.size(), 2);

    // The list to dun: debtor 1's open overdue items in number order (the advance payment has no
    // invoice day to be due from, 106 is settled); of debtor 2 only 101, its 99 not yet due.
    const auto lijst = Aanmaning::TeManen(debiteuren, QDate(2024, 12, 31));
    ASSERT_EQ(lijst.size(), 2u);
    QStringList open;
    for (const auto& p : lijst.front().Vervallen(QDate(2024, 12, 31), false))
        open << QString::number(p.faktuur);
    EXPECT_EQ(open, QStringList({"101", "102", "103", "105"}));
    QStringList tweeOpen;
    for (const auto& p : lijst.back().Vervallen(QDate(2024, 12, 31), false))
        tweeOpen << QString::number(p.faktuur);
    EXPECT_EQ(tweeOpen, QStringList({"101"}));
}

// The item lists of all debtors read the lines in the table's order and sort them in memory: every
// item equals the walk over the same lines sorted by SQLite (per invoice and per relation; lines
// alike in invoice, relation and kind in the order they were stored).
TEST_F(AanmaanlijstTest, TheItemListsOfAllDebtorsGiveTheItemsOfTheLinesSortedBySqlite) {
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    const struct {
        const char* menu;
        OpenPosten::Volgorde volgorde;
        const char* orderBy;
    } lijsten[] = {
        {"menuknop515", OpenPosten::Volgorde::FactuurRelatieSoort,
         " ORDER BY TABELB.FAKTUUR, TABELB.RELAT, TABELB.DB_SOORT, TABELB.rowid"},
        {"menuknop514", OpenPosten::Volgorde::RelatieFactuurSoort,
         " ORDER BY TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.rowid"},
    };
    for (const auto& l : lijsten) {
        SCOPED_TRACE(l.menu);
        const auto s = MutatieModi::Kies(l.menu, {"", "", "", "", ""});
        const auto items = [&](const QString& sql, bool gesorteerd) {
            platform::Cursor c(db(), sql, s.params, s.kolommen);
            QStringList uit;
            OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, true},
                                  [&](const OpenPosten::Post& p) { uit << Alles(p); });
            EXPECT_TRUE(gesorteerd ? OpenPosten::Voer(c, loop) : OpenPosten::VoerInVolgorde(c, loop, l.volgorde))
                << c.Error().toStdString();
            return uit;
        };
        const QStringList inVolgorde = items(s.sql, false);
        EXPECT_GE(inVolgorde.size(), 8);
        EXPECT_EQ(inVolgorde.join("\n").toStdString(),
                  items(QString(s.sql).replace(" NOT INDEXED", "") + l.orderBy, true).join("\n").toStdString());
    }
}

// A debtor number the relation table holds twice (nothing keeps it unique) lists its lines once:
// a join with the table listed each line once per record and doubled the item.
TEST_F(AanmaanlijstTest, ADebtorStoredTwiceCountsItsLinesOnceInTheListPerInvoice) {
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    const auto items = [&] {
        const auto s = MutatieModi::Kies("menuknop515", {"", "", "", "", ""});
        platform::Cursor c(db(), s.sql, s.params, s.kolommen);
        QStringList uit;
        OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, true},
                              [&](const OpenPosten::Post& p) { uit << Alles(p); });
        EXPECT_TRUE(OpenPosten::VoerInVolgorde(c, loop, OpenPosten::Volgorde::FactuurRelatieSoort))
            << c.Error().toStdString();
        return uit;
    };
    const QStringList eenmaal = items();
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1, "Één BV (kopie)", "J", 30));
    EXPECT_EQ(items().join("\n").toStdString(), eenmaal.join("\n").toStdString());
}

} // namespace
