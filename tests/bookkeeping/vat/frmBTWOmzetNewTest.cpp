#include "bookkeeping/vat/frmBTWOmzetNew.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "bookkeeping/reports/frmPeriodeCijfers.h"
#include "platform/InputBlock.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;

class frmBTWOmzetNewTest : public RapportTest {
  protected:
    using Soort = BTWAangifte::Soort;
    static BoekingTest::Lijn Artikel(char code, qint64 centen, qint64 faktuur) {
        return {.s = "VERK",
                .soort = "F",
                .reken = 8001,
                .sub = "F",
                .faktuur = faktuur,
                .centen = centen,
                .oms = QString(29, ' ') + QChar(code),
                .code = code - '0'};
    }
    static BoekingTest::Lijn Factuur(qint64 reken, qint64 centen, qint64 faktuur) {
        return {.s = "VERK", .soort = "F", .reken = reken, .sub = "F", .faktuur = faktuur, .centen = centen};
    }
    static BoekingTest::Lijn Debiteur(qint64 relat, qint64 centen, qint64 faktuur) {
        return {.s = "VERK",
                .soort = "F",
                .reken = 1300,
                .sub = "D",
                .relat = relat,
                .faktuur = faktuur,
                .centen = centen};
    }
    static BoekingTest::Lijn Journaal(const char* soort, qint64 reken, qint64 centen, qint64 relat = 0,
                                      qint64 btwrek = 0, qint64 btw = 0) {
        return {.s = soort,
                .soort = soort,
                .reken = reken,
                .relat = relat,
                .centen = centen,
                .btwrek = btwrek,
                .btwCenten = btw};
    }
    void SetUp() override {
        RapportTest::SetUp();
        ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, btw_landco) VALUES (11, 'Thuis', 'NL'), "
                              "(12, 'Belg', 'BE')"));
        // The return's edge cases on one administration, all in the second quarter of 2024:
        // 1a: article lines of code 1 and -259.50 of VAT on 1701 (260); 1e and 3: 1000 of code 0
        // of which 300 to a Belgian debtor; 5b: 250 of input tax.
        const BoekingTest::Lijn lijnen[] = {
            Artikel('1', -123600, 3), Factuur(1701, -25950, 3),   Debiteur(11, 149550, 3),
            Artikel('0', -30000, 7),  Debiteur(12, 30000, 7),     Artikel('0', -70000, 8),
            Debiteur(11, 70000, 8),   Journaal("I", 1703, 25000), Journaal("I", 1600, -25000)};
        qint64 regel = 0;
        for (BoekingTest::Lijn l : lijnen) {
            l.regel = ++regel;
            l.datum = "2024-05-10";
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
        }
        QFile::remove(QDir(ProgramDir()).filePath("Afdruk.csv"));
        AfdrukTekst = "vorige";
    }
    frmBTWOmzetNew& Open(Soort soort) {
        Kies(soort == Soort::Grootboek ? "mnuBTWOverZichtBTWOmzet1" : "mnuBTWOverZichtBTWOmzet2");
        if (soort == Soort::Grootboek) return FormRegistry::Get<frmBTWOmzet1New>();
        return FormRegistry::Get<frmBTWOmzet2New>();
    }
    static void Toets(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Typ(const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); }
    QString Tabela(const char* kolom) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM TABELA").arg(kolom)).toString();
    }
    static bool AlsDatumGeldig(const char* cijfers) {
        return QDate::fromString(QString::fromLatin1(cijfers), QStringLiteral("ddMMyyyy")).isValid();
    }
    static QString Cel(frmBTWOmzetNew& s, int rij, int kolom) {
        return s.MSHFlexGrid1->TextMatrix(rij, kolom);
    }
    static bool PreviewZichtbaar() {
        auto* p = FormRegistry::FindByName("frmPreview");
        return p && static_cast<QWidget*>(p)->isVisible();
    }
    static void SluitPreview() {
        if (auto* p = qobject_cast<Form*>(FormRegistry::FindByName("frmPreview"))) p->Unload();
    }
    // Types a whole date over a box from its first position.
    static void TypDatum(QLineEdit* box, const QString& cijfers) {
        box->setFocus();
        box->setCursorPosition(0);
        Typ(cijfers);
    }
    // The screen's button pressed as a user does: the keyboard on it, then Enter.
    static void Druk(frmBTWOmzetNew& s) {
        s.Knop(0)->setFocus();
        Toets(Qt::Key_Return);
    }
    void VergelijkGolden(const QString& naam, const QByteArray& nu) {
        const QString pad = QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/vat/golden/") + naam;
        QFile f(pad);
        if (!f.exists() && qEnvironmentVariableIsSet("RAPPORT_GOLDEN_SCHRIJVEN") &&
            f.open(QIODevice::WriteOnly))
            f.write(nu), f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        EXPECT_EQ(nu, f.readAll()) << naam.toStdString();
    }
};

TEST_F(frmBTWOmzetNewTest, BothScreensOpenOnTheVanBoxWithTheStoredPeriodAndTheEmptyReturn) {
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    for (BTWAangifte::Soort soort : {Soort::Grootboek, Soort::Factuur}) {
        auto& s = Open(soort);
        EXPECT_EQ(SchermZicht::Fouten(s).join("; ").toStdString(), "") << int(soort);
        EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
        // The row of boxes and buttons lies inside the screen, under the grid.
        for (QWidget* w : {static_cast<QWidget*>(s.MaskEdBox1(0)), static_cast<QWidget*>(s.MaskEdBox1(1)),
                           static_cast<QWidget*>(s.Knop(0)), static_cast<QWidget*>(s.Knop(1))})
            EXPECT_TRUE(s.rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_EQ(s.MaskEdBox1(0)->displayText(), "01-01-2024");
        EXPECT_EQ(s.MaskEdBox1(1)->displayText(), "30-06-2024");
        ASSERT_EQ(s.MSHFlexGrid1->Rows(), 14);
        EXPECT_EQ(s.MSHFlexGrid1->Cols(), 7);
        EXPECT_EQ(Cel(s, 0, 2), "Omzet");
        EXPECT_EQ(Cel(s, 1, 3), "0,00");
        EXPECT_EQ(Cel(s, 3, 0), soort == Soort::Grootboek ? "" : "1a");
        EXPECT_EQ(Cel(s, 13, 1), soort == Soort::Grootboek
                                     ? "Het berekende bedrag is een geschat en theoretisch bedrag"
                                     : "(*) = theoretisch en geschat bedrag");
        EXPECT_EQ(Cel(s, 12, 5), "0");
        // Up and Down move the grid's row and leave the keyboard in the Van box.
        const int rij = s.MSHFlexGrid1->Row();
        Toets(Qt::Key_Down);
        EXPECT_EQ(s.MSHFlexGrid1->Row(), rij + 1);
        s.MaskEdBox1(1)->setFocus();
        Toets(Qt::Key_Up);
        EXPECT_EQ(s.MSHFlexGrid1->Row(), rij);
        EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
        // Esc in the Tot box goes back to Van, in the Van box it closes the screen.
        s.MaskEdBox1(1)->setFocus();
        Toets(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
        Toets(Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
    }
}

TEST_F(frmBTWOmzetNewTest, TypedPeriodIsStoredOnlyWholeAndInOrder) {
    auto& s = Open(Soort::Grootboek);
    // Backspace at the start of a whole date deletes from its end.
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.MaskEdBox1(0)->displayText(), "01-01-202_");
    // A click in the grid (which opens its cell editor) hands the keyboard back to the Van box.
    s.MaskEdBox1(1)->setFocus();
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0))
        << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
    // Both boxes emptied read the same: the equal-dates message, nothing stored.
    Toets(Qt::Key_Return);
    s.MaskEdBox1(1)->setFocus();
    s.MaskEdBox1(1)->setText(QString());
    Druk(s);
    EXPECT_EQ(Paneel3(), frmBTWOmzetNew::MeldingGelijk);
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    // Enter on a date that is no date empties the box and keeps the keyboard there.
    TypDatum(s.MaskEdBox1(0), "31022024");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MaskEdBox1(0)->displayText(), frmBTWOmzetNew::LeegMasker);
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
    // Van empty: Enter on a good Tot stores nothing.
    TypDatum(s.MaskEdBox1(1), "30062024");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmBTWOmzetNew::MeldingVanGeenDatum);
    EXPECT_EQ(Tabela("VanDatum"), "01-01-2024");
    // Berekenen with Van empty does nothing.
    Druk(s);
    EXPECT_EQ(AfdrukTekst, "vorige");
    // Van later than Tot is refused, at Enter and at Berekenen.
    TypDatum(s.MaskEdBox1(0), "01072024");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1(1));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmPeriodeCijfers::MeldingEindVoorBegin);
    EXPECT_EQ(Tabela("VanDatum"), "01-01-2024");
    Druk(s);
    EXPECT_EQ(Paneel3(), frmPeriodeCijfers::MeldingEindVoorBegin);
    EXPECT_EQ(AfdrukTekst, "vorige");
    // Equal boxes: the message, nothing stored.
    TypDatum(s.MaskEdBox1(1), "01072024");
    Druk(s);
    EXPECT_EQ(Paneel3(), frmBTWOmzetNew::MeldingGelijk);
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    // After Enter in Van the first digit in Tot starts that box afresh.
    TypDatum(s.MaskEdBox1(0), "01042024");
    Toets(Qt::Key_Return);
    Typ("3");
    EXPECT_EQ(s.MaskEdBox1(1)->displayText(), "3_-__-____");
    Typ("0062024");
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(0));
    EXPECT_EQ(Tabela("VanDatum"), "01-04-2024");
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
}

TEST_F(frmBTWOmzetNewTest, LedgerReturnComputesTwiceOnOneScreenAndKeepsTheBookingPeriod) {
    auto& s = Open(Soort::Grootboek);
    TypDatum(s.MaskEdBox1(0), "01042024");
    Toets(Qt::Key_Return);
    Typ("30062024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return); // on Berekenen
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_TRUE(s.isVisible()); // the ledger-based screen stays under the preview
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
    EXPECT_FALSE(Paneel3().startsWith("Even geduld")) << Paneel3().toStdString();
    EXPECT_EQ(Cel(s, 1, 5), "260");
    EXPECT_EQ(Cel(s, 1, 2), "1238");
    EXPECT_EQ(Cel(s, 1, 4), "259,98");
    EXPECT_EQ(Cel(s, 5, 2), "700");
    EXPECT_EQ(Cel(s, 6, 2), "300");
    EXPECT_EQ(Cel(s, 8, 2), "2238");
    EXPECT_EQ(Cel(s, 9, 5), "260");
    EXPECT_EQ(Cel(s, 10, 5), "250");
    EXPECT_EQ(Cel(s, 12, 5), "10");
    VergelijkGolden("grootboek_afdruk.csv", Werkbestand("Afdruk.csv"));
    EXPECT_TRUE(AfdrukTekst.contains("Periode: 01-04-2024 tot en met 30-06-2024 (boekjaar: 2024)"));

    // A second computation on the same screen over another period.
    TypDatum(s.MaskEdBox1(0), "01052024");
    Toets(Qt::Key_Return);
    Typ("31052024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Cel(s, 9, 5), "260");
    EXPECT_EQ(Tabela("VanDatum"), "01-05-2024");
    EXPECT_EQ(Tabela("TotDatum"), "31-05-2024");
    EXPECT_EQ(Tabela("Boekja_van"), "01-01-2024");
    EXPECT_EQ(Tabela("Boekja_tot"), "31-12-2024");
    // Closing the preview closes the screen.
    SluitPreview();
    EXPECT_TRUE(WachtTot([&] { return !s.isVisible(); }, 2000));
}

TEST_F(frmBTWOmzetNewTest, InvoiceReturnClosesItsScreenAndShowsTheReport) {
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                  "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, "
                  "DICHT) VALUES (0, 'VERK', 'F', 50, 8001, 0, 'F', 0, 9, '2024-05-11', -123450, ?, 0, 1, "
                  "0, 0, 0, 0)",
                  {QString(29, ' ') + "1"}));
    auto& s = Open(Soort::Factuur);
    // F1 in a date box opens the screen's own help topic.
    const auto help = MenuRoute::ToonHelp;
    QString onderwerp;
    MenuRoute::ToonHelp = [&](const QString&, const QString& o) { onderwerp = o; };
    Toets(Qt::Key_F1);
    MenuRoute::ToonHelp = help;
    EXPECT_EQ(onderwerp, "BTW-omzet_obv_Gefactureerde_omzet.htm");
    TypDatum(s.MaskEdBox1(0), "01042024");
    Toets(Qt::Key_Return);
    Typ("30062024");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Knop(0));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_TRUE(AfdrukTekst.contains("Periode: 01-04-2024 tot en met 30-06-2024"));
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
    // 1a: 1236 + 1234.50 of code 1 is 2470.50, shown 2471; 5b 250; 3 and 1e 300 and 700.
    EXPECT_TRUE(AfdrukTekst.contains("1a Hoog Tarief:          2471\t")) << AfdrukTekst.toStdString();
    EXPECT_TRUE(AfdrukTekst.contains("1e 0-Tarief   :           700\t"));
    EXPECT_TRUE(AfdrukTekst.contains("3  buitenland:            300"));
    VergelijkGolden("factuur_afdruk.csv", Werkbestand("Afdruk.csv"));
}

TEST_F(frmBTWOmzetNewTest, RatesAreThoseOfTheReportPeriodNotOfTheFiscalYear) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Boekjaar = '2018'"));
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 90, .reken = 1000, .datum = "2020-02-01", .centen = 100}));
    auto& s = Open(Soort::Grootboek);
    TypDatum(s.MaskEdBox1(0), "01012020");
    TypDatum(s.MaskEdBox1(1), "31032020");
    Druk(s);
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_EQ(Cel(s, 2, 3), "9,00"); // 2018 had 6 %
    EXPECT_EQ(Cel(s, 1, 3), "21,00");
}

TEST_F(frmBTWOmzetNewTest, AStoppedComputationShowsItsReasonNoPreviewAndTheNextPressComputes) {
    auto& s = Open(Soort::Grootboek);
    const auto stopt = [&](const char* geval, const QString& melding) {
        Druk(s);
        EXPECT_EQ(Paneel3(), melding) << geval;
        EXPECT_EQ(MDIForm1::Instance().Panel(3)->palette().color(QPalette::Window), QColor(255, 0, 0))
            << geval;
        EXPECT_EQ(AfdrukTekst, "vorige") << geval;
        EXPECT_TRUE(Werkbestand("Afdruk.csv").isEmpty()) << geval;
        EXPECT_FALSE(PreviewZichtbaar()) << geval;
        EXPECT_FALSE(platform::InputBlock::IsBlocked()) << geval;
        EXPECT_FALSE(s.IsBezig()) << geval;
        EXPECT_EQ(Cel(s, 1, 5), "0") << geval;
    };
    // A booked account missing from the chart.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 90, .reken = 7777, .datum = "2024-03-01", .centen = 100}));
    stopt("missing account", frmBoekhouding::MeldingOntbrekendeRekening("7777"));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE reken = 7777"));
    // A query that fails.
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELD RENAME TO TABELD_WEG"));
    Druk(s);
    EXPECT_TRUE(Paneel3().startsWith("Het BTW-overzicht kon niet worden berekend"))
        << Paneel3().toStdString();
    EXPECT_FALSE(PreviewZichtbaar());
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELD_WEG RENAME TO TABELD"));
    // No rate column for the period's first day.
    TypDatum(s.MaskEdBox1(0), "01011000");
    stopt("no rate column", "Er zijn geen BTW-percentages voor de datum 01-01-1000.");
    // The next press computes, also with a wait message left standing in the status bar.
    TypDatum(s.MaskEdBox1(0), "01012024");
    GroeneMededeling(QString::fromLatin1(BTWAangifte::MeldingWachtGrootboek));
    Druk(s);
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_EQ(Cel(s, 1, 5), "260");
    EXPECT_FALSE(Werkbestand("Afdruk.csv").isEmpty());
}

TEST_F(frmBTWOmzetNewTest, APeriodWithoutBookingsAsksToCheckTheDatesAndFilesNothing) {
    // The first quarter holds no booking line, then only an opening balance: on both screens the
    // green request to check the dates, no report, and the screen stays for the dates.
    for (BTWAangifte::Soort soort : {Soort::Grootboek, Soort::Factuur}) {
        for (const char* geval : {"no line", "opening balance only"}) {
            if (QLatin1String(geval) == QLatin1String("opening balance only")) {
                ASSERT_TRUE(BoekingTest::Voeg(
                    db(), {.regel = 80, .s = "BEGIN", .soort = "B", .reken = 1000, .datum = "2024-01-01", .centen = 5000}));
            }
            auto& s = Open(soort);
            TypDatum(s.MaskEdBox1(0), "01012024");
            Toets(Qt::Key_Return);
            Typ("31032024");
            Toets(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), s.Knop(0));
            Toets(Qt::Key_Return);
            EXPECT_EQ(Paneel3(), BTWAangifte::MeldingGeenBoekingen) << int(soort) << geval;
            EXPECT_EQ(MDIForm1::Instance().Panel(3)->palette().color(QPalette::Window), QColor(0, 255, 0))
                << int(soort) << geval;
            EXPECT_TRUE(s.isVisible()) << int(soort) << geval;
            EXPECT_FALSE(PreviewZichtbaar()) << int(soort) << geval;
            EXPECT_EQ(AfdrukTekst, "vorige") << int(soort) << geval;
            EXPECT_TRUE(Werkbestand("Afdruk.csv").isEmpty()) << int(soort) << geval;
            EXPECT_FALSE(platform::InputBlock::IsBlocked()) << int(soort) << geval;
            EXPECT_EQ(Cel(s, 1, 5), "0") << int(soort) << geval;
        }
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE DB_Soort = 'B'"));
    }
    // A period with bookings computes as before.
    auto& s = Open(Soort::Grootboek);
    TypDatum(s.MaskEdBox1(0), "01042024");
    Toets(Qt::Key_Return);
    Typ("30062024");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Knop(0));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_EQ(Cel(s, 1, 5), "260");
}

TEST_F(frmBTWOmzetNewTest, ARefusedPeriodHandsTheKeyboardToTheDateToPutRight) {
    // Each refusal of "&Berekenen" names a date to correct; the keyboard lands in that date's box,
    // where the first digit typed starts the date afresh. Typed with Enter and Tab only.
    struct Geval {
        const char* naam;
        const char* van;
        const char* tot;
        bool vanMetTab; // a Van that Enter would refuse is left with Tab
        const char* melding;
        int box;
    };
    const Geval gevallen[] = {
        {"no bookings", "01012023", "31032023", false, BTWAangifte::MeldingGeenBoekingen, 0},
        {"equal dates", "01042024", "01042024", false, frmBTWOmzetNew::MeldingGelijk, 0},
        {"Van no date", "31022024", "30062024", true, frmBTWOmzetNew::MeldingVanGeenDatum, 0},
        {"Tot no date", "01042024", "31062024", false, frmBTWOmzetNew::MeldingTotGeenDatum, 1},
        {"Tot before Van", "01072024", "30062024", false, frmPeriodeCijfers::MeldingEindVoorBegin, 1},
    };
    for (BTWAangifte::Soort soort : {Soort::Grootboek, Soort::Factuur}) {
        for (const Geval& g : gevallen) {
            const std::string wat = g.naam + std::string(soort == Soort::Grootboek ? " (ledger)" : " (invoices)");
            auto& s = Open(soort);
            ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0)) << wat;
            Typ(g.van);
            Toets(g.vanMetTab ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1(1)) << wat;
            Typ(g.tot);
            // A Tot that Enter takes hands the keyboard to Berekenen; else Tab past Afsluiten.
            if (AlsDatumGeldig(g.van) && AlsDatumGeldig(g.tot) && QDate::fromString(g.tot, "ddMMyyyy") >= QDate::fromString(g.van, "ddMMyyyy")) {
                Toets(Qt::Key_Return);
            } else {
                Toets(Qt::Key_Tab);
                Toets(Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), s.Knop(0)) << wat;
            Toets(Qt::Key_Return);
            EXPECT_EQ(Paneel3(), g.melding) << wat;
            EXPECT_FALSE(PreviewZichtbaar()) << wat;
            EXPECT_EQ(AfdrukTekst, "vorige") << wat;
            ASSERT_TRUE(s.isVisible()) << wat;
            EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(g.box))
                << wat << ": " << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
            Typ("0");
            EXPECT_EQ(s.MaskEdBox1(g.box)->displayText(), "0_-__-____") << wat;
            s.Unload();
        }
    }
    // After the request the user types the right period and the return is computed.
    auto& s = Open(Soort::Grootboek);
    Typ("01012023");
    Toets(Qt::Key_Return);
    Typ("31032023");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), BTWAangifte::MeldingGeenBoekingen);
    Typ("01042024");
    Toets(Qt::Key_Return);
    Typ("30062024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([] { return PreviewZichtbaar(); }, 3000));
    EXPECT_EQ(Cel(s, 1, 5), "260");
    EXPECT_EQ(Tabela("VanDatum"), "01-04-2024");
}
