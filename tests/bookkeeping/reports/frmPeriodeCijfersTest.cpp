#include "bookkeeping/reports/frmPeriodeCijfers.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;

class frmPeriodeCijfersTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        MaakSchema();
    }
    frmPeriodeCijfers& Open() {
        Kies("mnuPeriodiekenPeriodeCijfersTijdvak");
        return FormRegistry::Get<frmPeriodeCijfers>();
    }
    static void Toets(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Typ(const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); }
    QString Tabela(const char* kolom) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM TABELA").arg(kolom)).toString();
    }
};

TEST_F(frmPeriodeCijfersTest, OpensOnTheBeginDateInsideTheMainWindowAtItsDesignSize) {
    auto& s = Open();
    EXPECT_EQ(HuidigeMenuKnop, MenuCode::PeriodeCijfersTijdvak);
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
    QWidget* venster = s.Venster();
    ASSERT_TRUE(venster->parentWidget());
    EXPECT_TRUE(venster->parentWidget()->rect().contains(venster->geometry())) << venster->geometry().x();
    EXPECT_GE(venster->width(), platform::Twips::ToPixels(3600));
    EXPECT_EQ(s.MaskEdBox1(0)->text(), "01-01-2024");
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-2024");
    EXPECT_FALSE(s.MaskEdBox1(1)->isEnabled());
    EXPECT_FALSE(s.Command1(0)->isEnabled());
    EXPECT_EQ(Tabela("UpdateDel"), "0"); // opening alone marks the totals as a report period's
}

TEST_F(frmPeriodeCijfersTest, TypingBothDatesAndSavingStoresTheReportPeriodOnly) {
    auto& s = Open();
    // The first digit starts the box afresh; the counter then skips the dashes.
    Typ("3");
    EXPECT_EQ(s.MaskEdBox1(0)->text(), "3_-__-____");
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.MaskEdBox1(0)->text(), "__-__-____");
    Typ("010120249"); // the ninth digit is dropped
    EXPECT_EQ(s.MaskEdBox1(0)->text(), "01-01-2024");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1(1));
    // Digits are dropped at the end of the box until Backspace moves the counter back.
    Typ("9");
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-2024");
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Backspace);
    Typ("2025");
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-2025");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Command1(0));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmPeriodeCijfers::MeldingKlaar);
    EXPECT_EQ(Tabela("VanDatum"), "01-01-2024");
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2025");
    EXPECT_EQ(Tabela("UpdateDel"), "0");
    // Begun on 1 January: recomputed at once over the report period (the September line too).
    EXPECT_EQ(db().Scalar("SELECT bedrag FROM TABELR WHERE reken = 8000").toLongLong(), -123456789 - 777);
    // The booking period stays, in memory and in the row, also after a second save.
    EXPECT_EQ(BoekingsPeriodeVan, "01-01-2024");
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");
    s.MaskEdBox1(1)->setFocus();
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Backspace);
    Typ("2024");
    s.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    EXPECT_EQ(Tabela("Boekja_van"), "01-01-2024");
    EXPECT_EQ(Tabela("Boekja_tot"), "31-12-2024");
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");
}

TEST_F(frmPeriodeCijfersTest, IncompleteAndReversedPeriodsAreRefusedAndNothingIsStored) {
    auto& s = Open();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Command1(0));
    // A box edited into an incomplete date after the Enter.
    s.MaskEdBox1(1)->setFocus();
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-202_");
    s.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmPeriodeCijfers::MeldingGeenDatum);
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    // An end before the begin (a box that gets the focus takes digits after a Backspace).
    s.MaskEdBox1(1)->setFocus();
    Typ("4");
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-202_");
    Toets(Qt::Key_Backspace);
    Typ("3");
    EXPECT_EQ(s.MaskEdBox1(1)->text(), "30-06-2023");
    s.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmPeriodeCijfers::MeldingEindVoorBegin);
    EXPECT_EQ(Tabela("TotDatum"), "30-06-2024");
    // Enter on a date that is no date, or a month above 12, empties the box.
    for (const char* fout : {"31022024", "01132024"}) {
        s.MaskEdBox1(0)->setFocus();
        for (int i = 0; i < 10; ++i)
            Toets(Qt::Key_Backspace);
        Typ(fout);
        Toets(Qt::Key_Return);
        EXPECT_EQ(s.MaskEdBox1(0)->text(), frmPeriodeCijfers::LeegMasker) << fout;
        EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1(0));
    }
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}
