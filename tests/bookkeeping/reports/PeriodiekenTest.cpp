#include "bookkeeping/reports/Periodieken.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace module1ext;

class PeriodiekenTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        MaakSchema();
    }
    // The statement screen of a menu code, as the registry holds it.
    static frmPeriodeStaat& Scherm(const QString& code) {
        if (code == MenuCode::Balans || code == MenuCode::BalansKort)
            return FormRegistry::Get<frmPeriodeBalansNew>();
        if (code == MenuCode::Exploitatierekening || code == MenuCode::ExploitatierekeningKort)
            return FormRegistry::Get<frmPeriodeExplrekeningNew>();
        if (code == MenuCode::VermogensVerloop || code == MenuCode::VermogensVerloopKort)
            return FormRegistry::Get<frmPeriodeVermogenNew>();
        return FormRegistry::Get<frmSaldivandeRekeningenNew>();
    }
    // One line of the screen text that holds `stuk`.
    static QString Regel(const QString& stuk) {
        for (const QString& r : AfdrukTekst.split("\r\n"))
            if (r.contains(stuk)) return r;
        return {};
    }
};

TEST_F(PeriodiekenTest, EachStatementThroughItsMenuItemAndItsHomeKeyEqualsItsGoldenFiles) {
    struct Geval {
        const char* item;
        int toets;
        QLatin1String code;
        const char* naam;
    };
    const Geval gevallen[] = {
        {"mnuPeriodiekenBalans", '6', MenuCode::Balans, "balans"},
        {"mnuPeriodiekenBalansKort", '7', MenuCode::BalansKort, "balans_kort"},
        {"mnuPeriodiekenExploitatierekening", '4', MenuCode::Exploitatierekening, "exploitatie"},
        {"mnuPeriodiekenExploitatierekeningKort", '5', MenuCode::ExploitatierekeningKort, "exploitatie_kort"},
        {"mnuPeriodiekenVermogensVerloop", '8', MenuCode::VermogensVerloop, "vermogen"},
        {"mnuPeriodiekenVermogensVerloopKort", '9', MenuCode::VermogensVerloopKort, "vermogen_kort"},
        {"mnuAfdrukkenSaldivandeRekeningen", 'S', MenuCode::SaldiVanDeRekeningen, "saldi"},
    };
    for (const Geval& g : gevallen)
        for (const bool viaToets : {false, true}) {
            const QString wat = QString::fromLatin1(g.naam) + (viaToets ? " (toets)" : " (menu)");
            QFile::remove(QDir(ProgramDir()).filePath("Afdruk.csv"));
            if (viaToets)
                ThuisToets(g.toets);
            else
                Kies(g.item);
            ASSERT_EQ(HuidigeMenuKnop, g.code) << wat.toStdString() << " " << Paneel3().toStdString();
            auto& s = Scherm(g.code);
            const QString rooster = RoosterTekst(s);
            EXPECT_EQ(rooster.toUtf8(), Golden(QString::fromLatin1(g.naam) + ".rooster", rooster.toUtf8()))
                << wat.toStdString();
            EXPECT_EQ(AfdrukTekst.toUtf8(),
                      Golden(QString::fromLatin1(g.naam) + ".txt", AfdrukTekst.toUtf8()))
                << wat.toStdString();
            const QByteArray csv = Werkbestand("Afdruk.csv");
            EXPECT_EQ(csv, Golden(QString::fromLatin1(g.naam) + ".csv", csv)) << wat.toStdString();
            EXPECT_EQ(s.Knop(1)->text(), "Sch&erm");
        }
}

TEST_F(PeriodiekenTest, EveryAccountInATotalIsOnALineAndTheEquityAgrees) {
    ASSERT_TRUE(MaakPeriodeCijfers());
    // Balance sheet: the ungrouped accounts have lines, the doubled group lists its account once,
    // the two equity groups list the equity account once.
    const auto balans = Periodieken::Balans(db(), false);
    ASSERT_TRUE(balans);
    auto telCel = [](const std::vector<QStringList>& rijen, int kolom, const QString& tekst) {
        int n = 0;
        for (const auto& r : rijen)
            n += r.value(kolom) == tekst;
        return n;
    };
    EXPECT_EQ(telCel(balans->rijen, 1, "Debiteuren zonder groep"), 1);
    EXPECT_EQ(telCel(balans->rijen, 1, "Liquide middelen"), 1); // the single account of group 20
    EXPECT_EQ(telCel(balans->rijen, 1, "Liquide middelen (dubbel)"), 0);
    EXPECT_EQ(telCel(balans->rijen, 7, "Rekening-courant zonder g"), 0);
    EXPECT_EQ(telCel(balans->rijen, 7, "Rekening-courant zonder groep"), 1);
    EXPECT_EQ(telCel(balans->rijen, 7, "Kapitaal"), 1);
    QString vermogen;
    for (const auto& r : balans->rijen)
        if (r.value(7) == "Vermogen") vermogen = r.value(9);

    // Profit and loss: the nameless revenue group shows under its number in the short form; the
    // ungrouped cost account has a line.
    const auto kort = Periodieken::Exploitatie(db(), true);
    ASSERT_TRUE(kort);
    EXPECT_EQ(telCel(kort->rijen, 7, "61"), 1);
    const auto vol = Periodieken::Exploitatie(db(), false);
    ASSERT_TRUE(vol);
    EXPECT_EQ(telCel(vol->rijen, 1, "Diversen zonder groep"), 1);

    // Equity course: the ungrouped private account counts, so the closing equity equals the
    // balance sheet's.
    for (const bool k : {false, true}) {
        const auto v = Periodieken::Vermogen(db(), k);
        ASSERT_TRUE(v);
        QString eind;
        for (const auto& r : v->rijen)
            if (r.value(1) == "Eindvermogen") eind = r.value(4);
        EXPECT_EQ(eind, vermogen) << k;
        EXPECT_FALSE(vermogen.isEmpty());
    }
}

TEST_F(PeriodiekenTest, AZeroSubtotalShowsZeroNotTheResult) {
    // Only a loss: begin equity 0, no private accounts, so the increase subtotal is 0.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 1, .s = "MEMORI", .reken = 4000, .datum = "2024-03-01", .centen = 5000}));
    ASSERT_TRUE(MaakPeriodeCijfers());
    const auto v = Periodieken::Vermogen(db(), false);
    ASSERT_TRUE(v);
    bool nulRegel = false;
    for (const auto& r : v->rijen) {
        if (r.value(1).startsWith("Toename")) {
            EXPECT_EQ(r.value(3), "0,00") << r.join('|').toStdString();
            nulRegel = true;
        }
        EXPECT_NE(r.value(3), "-50,00") << r.join('|').toStdString();
    }
    EXPECT_TRUE(nulRegel);
}

TEST_F(PeriodiekenTest, AnAmountWiderThanItsFieldKeepsEveryDigit) {
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    // "-1234575,66" in the 10 wide credit column: the line is one character longer, not cut.
    const QString omzet = Regel("Omzet hoog");
    EXPECT_TRUE(omzet.contains("0,00-1234575,66 ")) << omzet.toStdString();
    EXPECT_EQ(omzet.size(), 126) << omzet.toStdString();
    EXPECT_TRUE(Regel("Kas").contains(" 1234567,89")) << Regel("Kas").toStdString();
    // The spreadsheet field with the separator and the quote is quoted whole.
    EXPECT_TRUE(Werkbestand("Afdruk.csv").contains("\"Huur; \"\"kantoor\"\""));
}

// The report of the balance sheet and the profit and loss account gives an account's name as
// the statement holds it, up to 29 characters, on either side and in the spreadsheet file; a
// longer name shows its first 29.
TEST_F(PeriodiekenTest, AccountNamesShowTheirTwentyNineCharactersOnEitherSide) {
    const std::pair<qint64, const char*> namen[] = {
        {4010, "Lonen en salarissen personeel"},  // 29, a cost line
        {4000, "Huisvestingskosten kantoor Zoë"}, // 30
    };
    for (const auto& [reken, naam] : namen)
        ASSERT_TRUE(
            db().Exec("UPDATE TABELR SET naamrekeni = ? WHERE reken = ?", {QString::fromUtf8(naam), reken}));
    const struct {
        const char* item;
        const char* naam;
        const char* bedrag;
        const char* niet;
    } gevallen[] = {
        {"mnuPeriodiekenExploitatierekening", "Lonen en salarissen personeel ", "250,50", nullptr},
        {"mnuPeriodiekenExploitatierekening", "Huisvestingskosten kantoor Zo ", "1000,00", "Zoë"},
        {"mnuPeriodiekenBalans", "Rekening-courant zonder groep ", "0,00", nullptr}, // 29, a liability line
        {"mnuPeriodiekenBalans", "Auto's met een heel lange naa ", "0,00", "naam"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Kies(g.item);
        const QString regel = Regel(QString::fromUtf8(g.naam));
        ASSERT_FALSE(regel.isEmpty()) << AfdrukTekst.toStdString();
        // The amount of the year follows the name's field and the cost-centre field.
        const qsizetype na = regel.indexOf(QString::fromUtf8(g.naam)) + 29;
        EXPECT_EQ(regel.mid(na, 28).trimmed(), g.bedrag) << regel.toStdString();
        if (g.niet) {
            EXPECT_FALSE(regel.contains(QString::fromUtf8(g.niet))) << regel.toStdString();
        }
        EXPECT_TRUE(
            QString::fromUtf8(Werkbestand("Afdruk.csv")).contains(QString::fromUtf8(g.naam).trimmed()));
    }
}

TEST_F(PeriodiekenTest, AFailedComputationStopsTheLoadWithItsReasonAndNoPreview) {
    // A booked account missing from the chart: the computation's message, nothing shown.
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 90, .s = "MEMORI", .reken = 7777, .datum = "2024-03-01", .centen = 100}));
    for (const char* item : {"mnuPeriodiekenBalans", "mnuPeriodiekenExploitatierekening",
                             "mnuPeriodiekenVermogensVerloop", "mnuAfdrukkenSaldivandeRekeningen"}) {
        AfdrukTekst = "vorige";
        QFile::remove(QDir(ProgramDir()).filePath("Afdruk.csv"));
        Kies(item);
        EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingOntbrekendeRekening("7777")) << item;
        EXPECT_EQ(AfdrukTekst, "vorige") << item;
        EXPECT_TRUE(Werkbestand("Afdruk.csv").isEmpty()) << item;
        auto* preview = FormRegistry::FindByName("frmPreview");
        EXPECT_TRUE(!preview || !static_cast<QWidget*>(preview)->isVisible()) << item;
    }
}

TEST_F(PeriodiekenTest, AFailedSpreadsheetPassIsReportedAndExcelDoesNotOpenTheOldFile) {
    ASSERT_TRUE(QDir(ProgramDir()).mkpath("Afdruk.csv"));
    for (const char* item : {"mnuPeriodiekenBalans", "mnuPeriodiekenExploitatierekening",
                             "mnuPeriodiekenVermogensVerloop", "mnuAfdrukkenSaldivandeRekeningen"}) {
        WisMelding();
        Kies(item);
        EXPECT_EQ(Paneel3(), Preview::MeldingAfgebroken) << item;
        EXPECT_TRUE(AfdrukTekst.contains("Tijdstip afdrukken")) << item; // the screen pass still ran
        const size_t geopend = platform::DocumentOpener::Recorded().size();
        Preview::OpenAfdrukInExcel();
        EXPECT_EQ(platform::DocumentOpener::Recorded().size(), geopend) << item;
        EXPECT_EQ(Paneel3(), Preview::MeldingAfgebroken) << item;
    }
}

TEST_F(PeriodiekenTest, TheTrialBalanceFailingMidwayLeavesTheChartAsItWas) {
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto voor =
        db().Query("SELECT reken, beg_bal, jar_deb, jar_cre, sal_deb, sal_cre FROM TABELR ORDER BY reken");
    ASSERT_TRUE(voor);
    QStringList eerst;
    while (voor->next())
        eerst << QStringList{voor->value(0).toString(), voor->value(2).toString(), voor->value(3).toString(),
                             voor->value(5).toString()}
                     .join(':');
    voor.reset();
    EXPECT_TRUE(eerst.contains("1000:1234567.89:0:0")) << eerst.join(' ').toStdString();

    // A new line, then a trigger that makes the last statement of the run fail.
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 91, .s = "MEMORI", .reken = 1000, .datum = "2024-04-01", .centen = 100}));
    ASSERT_TRUE(db().Exec("CREATE TEMP TRIGGER stop AFTER UPDATE OF jar_deb ON TABELR WHEN NEW.jar_deb > 0 "
                          "BEGIN SELECT RAISE(ABORT, 'stop'); END"));
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    EXPECT_TRUE(Paneel3().startsWith("De saldi van de rekeningen konden niet worden berekend"))
        << Paneel3().toStdString();
    auto na =
        db().Query("SELECT reken, beg_bal, jar_deb, jar_cre, sal_deb, sal_cre FROM TABELR ORDER BY reken");
    ASSERT_TRUE(na);
    QStringList daarna;
    while (na->next())
        daarna << QStringList{na->value(0).toString(), na->value(2).toString(), na->value(3).toString(),
                              na->value(5).toString()}
                      .join(':');
    EXPECT_EQ(daarna, eerst);
}

TEST_F(PeriodiekenTest, TheTrialBalanceListsEveryAccountAndLeavesTheReportPeriodAlone) {
    AlleenOmzetRekeningen = true;
    PeriodeVanDatum = "01-01-2024";
    PeriodeTotDatum = "30-06-2024";
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto& s = FormRegistry::Get<frmSaldivandeRekeningenNew>();
    const qint64 rekeningen = db().Scalar("SELECT count(*) FROM TABELR").toLongLong();
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), rekeningen + 3);
    EXPECT_EQ(PeriodeTotDatum, "30-06-2024");
    EXPECT_TRUE(Regel("Dit betreft de periode").endsWith("01-01-2024 - 31-12-2024"));
    // The line outside the report period counts over the booking period.
    EXPECT_TRUE(Regel("Omzet hoog").contains("-1234575,66")) << Regel("Omzet hoog").toStdString();
}

// The keys of a statement screen while it is loaded, typed where the keyboard is: F1 in the grid
// opens the statement's topic (the trial balance's from its buttons too); typed characters leave
// the statement as it is; Esc closes the three statements, while on the trial balance's
// grid it moves the keyboard to the report button, and Esc there closes.
TEST_F(PeriodiekenTest, TheStatementKeysOpenTheTopicLeaveTheGridAndClose) {
    QStringList hulp;
    MenuRoute::ToonHelp = [&](const QString& bestand, const QString& onderwerp) {
        hulp << bestand + ":" + onderwerp;
    };
    const struct {
        const char* item;
        QLatin1String code;
        const char* onderwerp;
    } gevallen[] = {
        {"mnuPeriodiekenBalans", MenuCode::Balans, "Balans.htm"},
        {"mnuPeriodiekenBalansKort", MenuCode::BalansKort, "Balans_Verkort.htm"},
        {"mnuPeriodiekenExploitatierekening", MenuCode::Exploitatierekening, "Exploitatierekening.htm"},
        {"mnuPeriodiekenExploitatierekeningKort", MenuCode::ExploitatierekeningKort,
         "Exploitatierekening_Verkort.htm"},
        {"mnuPeriodiekenVermogensVerloop", MenuCode::VermogensVerloop, "Vermogensverloop.htm"},
        {"mnuPeriodiekenVermogensVerloopKort", MenuCode::VermogensVerloopKort,
         "Vermogensverloop_Verkort.htm"},
        {"mnuAfdrukkenSaldivandeRekeningen", MenuCode::SaldiVanDeRekeningen,
         "AfdrukkenSaldivandeRekeningen.htm"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.item);
        const QString topic = QString("KELHELP.chm:") + g.onderwerp;
        hulp.clear();
        Kies(g.item);
        auto& s = Scherm(g.code);
        ASSERT_TRUE(s.IsLoaded());
        s.activateWindow();
        s.MSHFlexGrid1->setFocus();
        QWidget* box = QApplication::focusWidget();
        ASSERT_EQ(box, s.clsmshflexgrid.EditBox());
        QTest::keyClick(box, Qt::Key_F1);
        EXPECT_EQ(hulp, QStringList{topic});

        const QString rooster = RoosterTekst(s);
        const QString cel = s.clsmshflexgrid.EditBox()->text();
        QTest::keyClicks(box, "x17");
        EXPECT_EQ(RoosterTekst(s), rooster);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), cel);
        ASSERT_EQ(QApplication::focusWidget(), box);

        const bool saldi = g.code == MenuCode::SaldiVanDeRekeningen;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (saldi) {
            ASSERT_TRUE(s.IsLoaded());
            ASSERT_EQ(QApplication::focusWidget(), s.Knop(1));
            QTest::keyClick(s.Knop(1), Qt::Key_F1);
            EXPECT_EQ(hulp, (QStringList{topic, topic}));
            QTest::keyClick(s.Knop(1), Qt::Key_Escape);
        }
        EXPECT_FALSE(s.IsLoaded());
    }
    MenuRoute::ToonHelp = nullptr;
}

// The characters the screen keeps from its controls, as the grid controller hands each typed one.
TEST_F(PeriodiekenTest, TheStatementsSwallowEnterAAndDAndTheTrialBalanceAllButADE) {
    const struct {
        QLatin1String code;
        const char* door; // of Enter, "A", "D", "a", "d", "e", "x", "1"
    } gevallen[] = {
        {MenuCode::Balans, "adex1"},
        {MenuCode::Exploitatierekening, "adex1"},
        {MenuCode::VermogensVerloop, "adex1"},
        {MenuCode::SaldiVanDeRekeningen, "ade"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code.data());
        auto& s = Scherm(g.code);
        QString door;
        for (const int teken : {13, int('A'), int('D'), int('a'), int('d'), int('e'), int('x'), int('1')}) {
            int ascii = teken;
            static_cast<GridHost&>(s).Form_KeyPress(ascii);
            EXPECT_TRUE(ascii == 0 || ascii == teken);
            if (ascii) door += QChar(ascii);
        }
        EXPECT_EQ(door.toStdString(), g.door);
    }
}
