#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "common/output/Preview.h"
#include "common/output/Rtf.h"
#include "platform/DocumentOpener.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace module1ext;
using G = frmGrootboekenNew;
using LedgerTest::IsGolden;

// A sale on revenue 8000 against cash with VAT on 1600, a large expense, an expense against the
// capital with VAT, a line of amount 0, and a line outside the booking period.
class GrootboekAfdrukkenTest : public LedgerSchermTest {
  protected:
    void SetUp() override {
        LedgerSchermTest::SetUp();
        BedrijfsNaam = "Testbedrijf BV";
        BedrijfsAdres = "Kerkstraat 1";
        BedrijfsPostcode = "1234 AB";
        BedrijfsPlaats = "Utrecht";
        LijstScheidingsTeken = ";";
        Rek({1000, "Kas", "A", 10});
        Rek({1600, "Af te dragen BTW", "P", 91});
        Rek({2000, "Kapitaal", "Q", 20});
        Rek({4000, "Huur", "K", 40});
        Rek({8000, "Omzet hoog", "O", 80});
        using L = BoekingTest::Lijn;
        for (const L& l : {L{.regel = 1, .s = "KAS", .reken = 8000, .tegen = 1000, .relat = 12, .faktuur = 2024001,
                             .datum = "2024-01-05", .centen = -10000, .oms = "Verkoop", .btwrek = 1600,
                             .btwCenten = -2100},
                           L{.regel = 2, .s = "MEM", .reken = 4000, .datum = "2024-02-10", .centen = 123456789,
                             .oms = "Grote post"},
                           L{.regel = 3, .s = "MEM", .reken = 4000, .tegen = 2000, .datum = "2024-03-01", .centen = 5000,
                             .oms = "Huur maart", .btwrek = 1600, .btwCenten = 1050},
                           L{.regel = 4, .s = "KAS", .reken = 1000, .datum = "2024-03-02", .centen = 0, .oms = "Nul"},
                           L{.regel = 5, .s = "KAS", .reken = 1000, .datum = "2023-12-31", .centen = 999, .oms = "Vorig jaar"}})
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
    }
    G& Open(const char* item) {
        Kies(item);
        auto& s = FormRegistry::Get<G>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static void Druk(G& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    QByteArray Bestand(const char* naam) { return LedgerTest::Werkbestand(ProgramDir(), naam); }
};

TEST_F(GrootboekAfdrukkenTest, MutationOverviewAsSpreadsheetAndAsTextMatchTheirGoldenFiles) {
    auto& s = Open("mnuAfdrukkenMutatiesRekeningen");
    EXPECT_EQ(s.Knop(2)->text(), "&Excel");
    EXPECT_EQ(s.Knop(3)->text(), "&Word");
    EXPECT_FALSE(s.Knop(1)->isEnabled());
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "De spreadsheet is aangemaakt");
    const QByteArray csv = Bestand("Afdruk.csv");
    EXPECT_TRUE(IsGolden("mutaties.csv", csv));
    // Exact cents (no single-precision amount), each matched account shown as itself.
    EXPECT_TRUE(csv.contains("2;MEM;10-02-2024;0;0;1234567,89;;4000;Grote post")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("3;MEM;01-03-2024;0;0;10,50;;1600;Huur maart")) << csv.toStdString();
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    EXPECT_TRUE(IsGolden("mutaties.txt", Bestand("Afdruk.txt")));
    // The word-processor file holds the text file's text.
    const auto rtf = Rtf::LeesBestand(ProgramDir() + "/Afdruk.rtf");
    ASSERT_TRUE(rtf);
    QFile txt(ProgramDir() + "/Afdruk.txt");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf->tekst, QString::fromUtf8(txt.readAll()).replace("\r\n", "\n"));
    // A spreadsheet after a text print is the same file as before it.
    Druk(s, 2);
    EXPECT_EQ(Bestand("Afdruk.csv"), csv);
}

TEST_F(GrootboekAfdrukkenTest, AWorkFileThatCannotBeWrittenStopsThePrintWithItsMessage) {
    auto& s = Open("mnuAfdrukkenMutatiesRekeningen");
    ASSERT_TRUE(QDir(ProgramDir()).mkpath("Afdruk.csv"));
    ASSERT_TRUE(QDir(ProgramDir()).mkpath("Afdruk.txt"));
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Sluit eerst het nog openstaande excel-bestand af.");
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "Sluit eerst het nog openstaande word-bestand af.");
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty());
}

TEST_F(GrootboekAfdrukkenTest, NothingInThePeriodPrintsNothing) {
    BoekingsPeriodeVan = "01-01-2030";
    BoekingsPeriodeTot = "31-12-2030";
    auto& s = Open("mnuAfdrukkenMutatiesRekeningen");
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "Er wordt niets geprint, omdat de rekeningnummers niet voorkomen in het mutatiebestand.");
    EXPECT_FALSE(QFile::exists(ProgramDir() + "/Afdruk.txt"));
}

TEST_F(GrootboekAfdrukkenTest, TheChartPrintWritesTheGridAsShown) {
    auto& s = Open("mnuGrootBoekRekeningenGrootboekrekeningen");
    Toets(Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(s.Knop(3)->text(), "Af&drukken");
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    EXPECT_TRUE(IsGolden("rekeningschema.txt", Bestand("Afdruk.txt")));
}

TEST_F(GrootboekAfdrukkenTest, TheChartOfAccountsReportGoesToThePreviewAndTheSpreadsheetFile) {
    Rek({9000, "Een naam van veertig tekens lang, precies", "K", 90});
    Kies("mnuAfdrukkenRekeningenSchema");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop104");
    EXPECT_TRUE(IsGolden("rekeningenschema.csv", Bestand("Afdruk.csv")));
    const QStringList regels = AfdrukTekst.split("\r\n");
    ASSERT_GE(regels.size(), 9);
    EXPECT_EQ(regels[1], "Rekeningschema      ");
    EXPECT_EQ(regels[7], QString("A").leftJustified(15) + "    10" + QString(16, ' ') + "1000" +
                             QString("   Kas").leftJustified(35));
    EXPECT_EQ(regels[7].size(), 76);
    EXPECT_EQ(regels.last(), "");
    EXPECT_TRUE(regels[regels.size() - 2].endsWith("   Een naam van veertig tekens lang"));
    Form* preview = MenuRoute::Scherm("frmPreview");
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
}

// While the period's lines are read the home screen's progress bar stands in the status bar and
// runs up to the number of lines; afterwards it is hidden and back on the home screen.
TEST_F(GrootboekAfdrukkenTest, BothMutationPrintsShowTheirProgressInTheStatusBar) {
    Form* home = MenuRoute::Scherm("frmBoekhouding");
    ASSERT_TRUE(home);
    auto* balk = home->findChild<QProgressBar*>("ProgressBar1");
    ASSERT_TRUE(balk);
    QList<int> waarden;
    QList<QWidget*> ouders;
    QObject::connect(balk, &QProgressBar::valueChanged, balk, [&](int w) {
        waarden << w;
        ouders << balk->parentWidget();
        EXPECT_TRUE(balk->isVisibleTo(balk->parentWidget()));
    });
    auto& s = Open("mnuAfdrukkenMutatiesRekeningen");
    for (int knop : {2, 3}) {
        waarden.clear();
        ouders.clear();
        Druk(s, knop);
        // Four lines lie in the booking period.
        EXPECT_EQ(waarden, QList<int>({0, 4})) << knop;
        ASSERT_FALSE(ouders.isEmpty());
        EXPECT_EQ(ouders.last(), MDIForm1::Instance().Panel(3)->parentWidget()) << knop;
        EXPECT_EQ(balk->maximum(), 4);
        EXPECT_EQ(balk->parentWidget(), home);
        EXPECT_FALSE(balk->isVisibleTo(home));
    }
}

// A description or account name holding the separator or a quote stays one field of its row, in
// the mutation overview's spreadsheet and in the chart report's.
TEST_F(GrootboekAfdrukkenTest, SeparatorsAndQuotesInTextsKeepTheSpreadsheetsColumns) {
    Rek({4100, "Huur; \"kantoor\"", "K", 40});
    using L = BoekingTest::Lijn;
    ASSERT_TRUE(BoekingTest::Voeg(db(), L{.regel = 6,
                                          .s = "MEM",
                                          .reken = 4100,
                                          .datum = "2024-03-05",
                                          .centen = 2500,
                                          .oms = "Huur; maart \"B\""}));
    auto& s = Open("mnuAfdrukkenMutatiesRekeningen");
    Druk(s, 2);
    ASSERT_EQ(Paneel3(), "De spreadsheet is aangemaakt");
    const QString csv = QString::fromUtf8(Bestand("Afdruk.csv"));
    EXPECT_TRUE(csv.contains("\r\n6;MEM;05-03-2024;0;0;25,00;;4100;\"Huur; maart \"\"B\"\"\"\r\n"))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("\r\nSaldo  ;\"Huur; \"\"kantoor\"\"\";;;;;25,00\r\n")) << csv.toStdString();
    // Every row of a posting has its nine fields.
    for (const QString& rij : csv.split("\r\n")) {
        if (rij.startsWith("6;")) {
            EXPECT_EQ(rij.count(';') - 1, 8) << rij.toStdString();
        }
    }

    Kies("mnuAfdrukkenRekeningenSchema");
    const QString schema = QString::fromUtf8(Bestand("Afdruk.csv"));
    const QString naam = QString("   Huur; \"kantoor\"").leftJustified(35);
    EXPECT_TRUE(schema.contains(";\"" + QString(naam).replace("\"", "\"\"") + "\"\r\n"))
        << schema.toStdString();
}

// Each account's entries in the overview are those a statement of its own finds, in line order
// (by date, then line number, then as stored), with the amount the account takes: the lines are
// stored out of date order, several on one date, with an account that is its own contra account,
// VAT on the line's own account, a contra account outside the chart, amounts of 0 and a line after
// the period; an account listed twice is one block, one without lines none. Each case changes some
// lines into a shape the overview must order as SQLite does: a day with a time after it, a line
// number with a fraction, stored as text or missing, two lines with one number on one day, a
// contra account stored as text.
TEST_F(GrootboekAfdrukkenTest, EachAccountsEntriesAreThoseOfAStatementOfItsOwnInLineOrder) {
    using L = BoekingTest::Lijn;
    const qint64 rek[] = {1000, 1600, 2000, 4000, 8000};
    for (int k = 0; k < 48; ++k) {
        L l{.regel = 100 + (k * 37) % 48,
            .s = "MEM",
            .reken = rek[k % 5],
            .tegen = k % 8 == 0 ? rek[k % 5] : k % 11 == 0 ? 9999 : rek[(k + 2) % 5],
            .relat = k % 4,
            .faktuur = 2024000 + k,
            .datum = QStringLiteral("2024-%1-%2").arg(3 - k % 3, 2, 10, QChar('0')).arg(10 + (k * 5) % 4),
            .centen = k % 6 == 0 ? 0 : (k * 1234) % 9000 - 4500,
            .oms = QString::fromUtf8("Post é ☕ 😀 %1").arg(k),
            .btwrek = k % 3 == 0 ? 1600 : k % 7 == 0 ? rek[k % 5] : 0,
            .btwCenten = k % 3 == 0 || k % 7 == 0 ? k * 13 : 0};
        ASSERT_TRUE(BoekingTest::Voeg(db(), l));
    }
    ASSERT_TRUE(BoekingTest::Voeg(db(), L{.regel = 1, .reken = 1000, .datum = "2025-01-01", .centen = 777}));

    const struct {
        const char* naam;
        const char* wijziging; // on the lines as stored, or none
    } gevallen[] = {
        {"as stored", nullptr},
        {"a day with a time", "UPDATE TABELB SET Datum = Datum || ' 10:30' WHERE Regel IN (101, 120)"},
        {"a line number with a fraction", "UPDATE TABELB SET Regel = Regel + 0.5 WHERE Regel % 5 = 2"},
        {"a line number as text", "UPDATE TABELB SET Regel = 'r' || Regel WHERE Regel IN (110, 131)"},
        {"lines without a number", "UPDATE TABELB SET Regel = NULL WHERE Regel % 7 = 3"},
        {"one number twice on a day", "UPDATE TABELB SET Regel = 100 WHERE Regel BETWEEN 100 AND 130"},
        {"a contra account as text", "UPDATE TABELB SET Tegen_REKE = 'tegen' WHERE Regel % 4 = 1"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        ASSERT_TRUE(db().Exec("SAVEPOINT geval"));
        if (geval.wijziging) {
            ASSERT_TRUE(db().Exec(QString::fromLatin1(geval.wijziging)));
        }
        QStringList verwacht;
        for (qint64 r : {8000, 1000, 7777, 4000, 1600, 2000, 9999}) {
            auto q = db().Query("SELECT Regel, CASE WHEN Tegen_REKE = ? THEN -Bedrag - BTW_BEDRAG WHEN Reken = ? THEN "
                                "Bedrag ELSE 0 END + CASE WHEN BTW_REK = ? THEN BTW_BEDRAG ELSE 0 END AS b FROM TABELB "
                                "WHERE (Reken = ? OR Tegen_REKE = ? OR BTW_REK = ?) AND Datum BETWEEN '2024-01-01' "
                                "AND '2024-12-31' ORDER BY Datum, Regel, rowid",
                                {r, r, r, r, r, r});
            ASSERT_TRUE(q);
            while (q->next()) {
                if (q->value(1).toLongLong() == 0) continue;
                // The line number as a number reads it: a fraction rounded, a text or none as 0.
                const QVariant regel = q->value(0);
                const qint64 nummer = regel.isNull() || regel.typeId() == QMetaType::QString ? 0 : qRound64(regel.toDouble());
                verwacht << QStringLiteral("%1:%2:%3").arg(r).arg(nummer).arg(q->value(1).toLongLong());
            }
        }
        ASSERT_GT(verwacht.size(), 60);

        const auto o = GrootboekAfdrukken::Verzamel(db(), {8000, 1000, 7777, 4000, 1600, 1000, 2000, 9999}, "2024-01-01",
                                                    "2024-12-31");
        ASSERT_TRUE(o);
        QStringList posten, blokken;
        GrootboekAfdrukken::Totalen totalen;
        ASSERT_TRUE(GrootboekAfdrukken::Doorloop(
            *o,
            [&](const GrootboekAfdrukken::RekeningBlok& b, const GrootboekAfdrukken::Boekingsregel& r,
                const platform::Bedrag& bedrag) {
                posten << QStringLiteral("%1:%2:%3").arg(b.tekst).arg(r.regel).arg(bedrag.InCenten());
            },
            [&](const GrootboekAfdrukken::RekeningBlok& b, auto&&...) { blokken << b.tekst; }, totalen));
        EXPECT_EQ(posten, verwacht);
        EXPECT_EQ(blokken, (QStringList{"8000", "1000", "4000", "1600", "2000", "9999"}));
        ASSERT_TRUE(db().Exec("ROLLBACK TO geval"));
        ASSERT_TRUE(db().Exec("RELEASE geval"));
    }
}
