// The administration settings screen as a user works it: opened by its menu item, rows typed in
// the masked editor with Enter and the arrows, "&Wijzigen" pressed, TABELA and the settings in
// memory checked.

#include "bookkeeping/admin/KiesTestHelpers.h"

#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/bookings/frmBoekhouding.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "support/WachtTot.h"

using namespace module1ext;
using S = frmAdministratieKenmerken;

class KenmerkenTest : public KiesSchermTest {
  protected:
    void SetUp() override {
        KiesSchermTest::SetUp();
        ASSERT_TRUE(DatabaseVerbinding->Exec(
            "UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024', "
            "Bedrijf='Oud BV', Telefoon='010', BankRek='', Deb_G_Perc=0"));
    }
    S& OpenKenmerken() {
        MDIForm1::Instance().MenuGekozen("mnuKenmerkenAdministratie");
        auto& s = FormRegistry::Get<S>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    // Types `tekst` over the current row: the editor's text is selected, so typing replaces it.
    static void Vul(const QString& tekst) {
        Typ(tekst);
        Toets(Qt::Key_Return);
    }
    static void NaarRij(S& s, int rij) {
        while (s.HuidigVeld < rij)
            Toets(Qt::Key_Down);
        while (s.HuidigVeld > rij)
            Toets(Qt::Key_Up);
    }
    QVariant Opgeslagen(const QString& kolom) {
        return DatabaseVerbinding->Scalar("SELECT " + kolom + " FROM TABELA");
    }
};

TEST_F(KenmerkenTest, TypedRowsAreStoredOnWijzigenWithoutPromptCharactersAndWhole) {
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    auto& s = OpenKenmerken();
    EXPECT_EQ(s.windowTitle(), "Kenmerken van deze Administratie");
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
    EXPECT_EQ(s.Text1[S::Bedrijf]->text(), "Oud BV");
    EXPECT_EQ(Paneel3(), S::MeldingNietBerekend);

    Vul("2025"); // fiscal year: the end date follows into 2025
    EXPECT_EQ(s.HuidigVeld, S::PeriodeVan);
    EXPECT_EQ(s.Text1[S::PeriodeTot]->text(), "31-12-2025");
    Vul("01012025");
    Vul("31122025");
    EXPECT_EQ(s.HuidigVeld, S::Bedrijf);
    Vul("nieuw bv");
    NaarRij(s, S::Telefoon);
    Vul("+31-10-12345678"); // 15 characters
    NaarRij(s, S::Bankrekening);
    Vul("NL91ABNA0417164300");
    NaarRij(s, S::BtwNummer);
    Vul("NL123456789B01");
    NaarRij(s, S::GPercentage);
    Vul("1250");
    EXPECT_EQ(QApplication::focusWidget(), s.Command1[S::Wijzigen]);
    // Nothing is stored before "&Wijzigen", and memory keeps what is stored.
    EXPECT_EQ(Opgeslagen("Bedrijf").toString(), "Oud BV");
    EXPECT_EQ(BedrijfsNaam, "Oud BV");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), S::MeldingOpgeslagen);
    EXPECT_EQ(Opgeslagen("Boekjaar").toString(), "2025");
    EXPECT_EQ(Opgeslagen("Boekja_van").toString(), "01-01-2025");
    EXPECT_EQ(Opgeslagen("Boekja_tot").toString(), "31-12-2025");
    EXPECT_EQ(Opgeslagen("Bedrijf").toString(), "NIEUW BV");
    EXPECT_EQ(Opgeslagen("Telefoon").toString(), "+31-10-12345678");
    EXPECT_EQ(Opgeslagen("BankRek").toString(), "nl91abna0417164300");
    EXPECT_EQ(Opgeslagen("BTW_Nummer").toString(), "NL123456789B01");
    EXPECT_EQ(Opgeslagen("Deb_G_Perc").toDouble(), 12.5);
    EXPECT_EQ(Opgeslagen("count(*)").toInt(), 1);
    // The home screen shows the saved company.
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Naam, 0), "NIEUW BV");
}

TEST_F(KenmerkenTest, ClosingUnsavedLeavesTableAndMemoryAsStored) {
    QFile samenvatting(Dir() + "/DEMO/DEMO.txt");
    ASSERT_TRUE(samenvatting.open(QIODevice::WriteOnly));
    samenvatting.close();
    auto& s = OpenKenmerken();
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    ASSERT_EQ(s.HuidigVeld, S::Bedrijf);
    Vul("ander bv");
    s.Command1[S::Afsluiten]->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Opgeslagen("Bedrijf").toString(), "Oud BV");
    EXPECT_EQ(BedrijfsNaam, "Oud BV");
    // The summary file is gone, for the list to write it anew.
    EXPECT_FALSE(QFile::exists(Dir() + "/DEMO/DEMO.txt"));
}

TEST_F(KenmerkenTest, RefusalsAndWarnings) {
    ASSERT_TRUE(BoekingTest::Voeg(*DatabaseVerbinding, {.regel = 1, .datum = "2024-01-15"}));
    auto& s = OpenKenmerken();
    // A fiscal year of two digits is no year: Enter keeps the row, "&Wijzigen" refuses.
    Vul("20");
    EXPECT_EQ(s.HuidigVeld, S::Boekjaar);
    s.Command1[S::Wijzigen]->setFocus();
    const int piepen = MDIForm1::Instance().Piepen();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), S::MeldingOngeldigJaar);
    EXPECT_EQ(MDIForm1::Instance().Piepen(), piepen + 1);
    EXPECT_EQ(Opgeslagen("Boekjaar").toString(), "2024");

    // A start after a booking warns and keeps the date.
    s.Text1[S::Boekjaar]->setFocus();
    Vul("2024");
    Vul("01022024");
    EXPECT_EQ(Paneel3(), S::MeldingVoorBegin);
    EXPECT_EQ(s.HuidigVeld, S::PeriodeTot);
    EXPECT_EQ(s.Text1[S::PeriodeVan]->text(), "01-02-2024");

    // An end date that is no date: Enter on the fiscal year says so and keeps the row.
    Toets(Qt::Key_Backspace);
    Vul("3112");
    s.Text1[S::Boekjaar]->setFocus();
    Vul("2024");
    EXPECT_EQ(Paneel3(), S::MeldingEindeGeenDatum);
    EXPECT_EQ(s.HuidigVeld, S::Boekjaar);
    // Closing after an edit with an unfinished end date is refused; "&Afsluiten" closes all the same.
    s.Unload();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), S::MeldingEindFormaat);
    s.Command1[S::Afsluiten]->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Opgeslagen("Boekja_tot").toString(), "31-12-2024");
}

// An opening-balance invoice of 2024 with no other line of its number: fiscal year 2024 is too low.
TEST_F(KenmerkenTest, AFiscalYearBelowAnOpenOpeningBalanceInvoiceIsRefused) {
    ASSERT_TRUE(BoekingTest::Voeg(*DatabaseVerbinding, {.regel = 1,
                                                        .s = "BAL",
                                                        .soort = "B",
                                                        .reken = 1300,
                                                        .sub = "D",
                                                        .relat = 10,
                                                        .faktuur = 123,
                                                        .datum = "2024-06-01",
                                                        .centen = 5000}));
    auto& s = OpenKenmerken();
    Vul("2024");
    EXPECT_EQ(Paneel3(), S::MeldingJaarTeLaag);
    EXPECT_EQ(s.HuidigVeld, S::Boekjaar);
    Vul("2025");
    EXPECT_EQ(s.HuidigVeld, S::PeriodeVan);
}

// A booking-period start that is no date is refused on "&Wijzigen" as it is on closing; nothing
// is stored.
TEST_F(KenmerkenTest, APeriodStartThatIsNoDateIsRefusedOnSaving) {
    auto& s = OpenKenmerken();
    Vul("2025");
    Vul("31022025");
    Vul("31122025");
    Toets(Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), s.Command1[S::Wijzigen]);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), S::MeldingBeginFormaat);
    EXPECT_EQ(Opgeslagen("Boekja_van").toString(), "01-01-2024");
    EXPECT_EQ(Opgeslagen("Boekjaar").toString(), "2024");
    EXPECT_EQ(BoekingsPeriodeVan, "01-01-2024");
    EXPECT_TRUE(s.isVisible());
}

// A period date typed to its last place is judged at once: a wrong one says so in red and puts
// the caret back on the year's last two digits, so retyping them can make it right.
TEST_F(KenmerkenTest, APeriodDateTypedToTheEndThatIsNoDateIsSaidAtOnce) {
    auto& s = OpenKenmerken();
    MDIForm1::Instance().VerwijderMededeling();
    const QString rust = Paneel3(); // what the status bar shows with no message
    Vul("2025");
    const struct {
        int rij;
        const char* getypt;
        const char* melding; // after the last key; nullptr: the load's message cleared
        int caret;
    } gevallen[] = {
        {S::PeriodeVan, "31022025", S::MeldingOnjuisteDatum, 8},
        {S::PeriodeTot, "31042025", S::MeldingOnjuisteDatum, 8},
        {S::PeriodeVan, "00012025", S::MeldingOnjuisteDatum, 8},
        {S::PeriodeVan, "01022025", nullptr, 10},
        {S::PeriodeTot, "0102", S::MeldingNietBerekend, -1}, // not at its end: not judged yet
    };
    for (const auto& g : gevallen) {
        NaarRij(s, g.rij);
        ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1) << g.getypt;
        GroeneMededeling(QString::fromUtf8(S::MeldingNietBerekend));
        Typ(QString::fromLatin1(g.getypt));
        EXPECT_EQ(Paneel3(), g.melding ? QString::fromUtf8(g.melding) : rust) << g.getypt;
        if (g.caret >= 0) {
            EXPECT_EQ(s.MaskEdBox1->cursorPosition(), g.caret) << g.getypt;
        }
        if (g.melding == S::MeldingOnjuisteDatum) {
            const QPalette p = MDIForm1::Instance().Panel(3)->palette();
            EXPECT_EQ(p.color(QPalette::Window), MDIForm1::VbKleur(Kleur::Rood));
            EXPECT_EQ(p.color(QPalette::WindowText), MDIForm1::VbKleur(Kleur::Wit));
        }
        Toets(Qt::Key_Escape); // back to what was loaded, a row up
    }
    // 29-02 of a year that is no leap year: the caret on the year's end, retyped to a leap year.
    NaarRij(s, S::PeriodeTot);
    Typ("29022025");
    EXPECT_EQ(Paneel3(), S::MeldingOnjuisteDatum);
    Typ("24");
    EXPECT_EQ(s.MaskEdBox1->displayText(), "29-02-2024");
    EXPECT_EQ(Paneel3(), rust);
    EXPECT_EQ(s.Text1[S::PeriodeTot]->text(), "29-02-2024");
}

// What the rows show is what was typed: no open places or separators where nothing is, the
// mask's separators only between characters typed; a typed IBAN is stored whole.
TEST_F(KenmerkenTest, MaskedRowsShowOnlyWhatIsTyped) {
    auto& s = OpenKenmerken();
    for (int r : {S::Bankrekening, S::Giro, S::KvK, S::BtwNummer, S::GRekening})
        EXPECT_EQ(s.Text1[r]->text(), "") << r;
    NaarRij(s, S::Bankrekening);
    const struct {
        const char* getypt;
        const char* zicht;
    } stappen[] = {{"NL", "NL"}, {"91", "NL91"}, {"A", "NL91.A"}, {"BNA04", "NL91.ABNA.04"},
                   {"17164300", "NL91.ABNA.0417.1643.00"}};
    for (const auto& st : stappen) {
        Typ(QString::fromLatin1(st.getypt));
        EXPECT_EQ(s.MaskEdBox1->text(), st.zicht) << st.getypt;
        EXPECT_EQ(s.Text1[S::Bankrekening]->text(), st.zicht) << st.getypt;
    }
    Toets(Qt::Key_Return);
    NaarRij(s, S::GPercentage);
    Typ("12,5");
    EXPECT_EQ(s.MaskEdBox1->text(), "12,5");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Command1[S::Wijzigen]);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), S::MeldingOpgeslagen);
    EXPECT_EQ(Opgeslagen("BankRek").toString(), "nl91abna0417164300");
    EXPECT_EQ(Opgeslagen("Deb_G_Perc").toDouble(), 12.5);
    EXPECT_EQ(s.Text1[S::Giro]->text(), "");
    EXPECT_EQ(s.Text1[S::GPercentage]->text(), "12,5");
}

// The G-account percentage shows as held, two digits before the decimal sign and two after (0
// too); a stored value comes back from the screen as it went in.
TEST_F(KenmerkenTest, ThePercentageShowsTwoDigitsEachSideOfItsSign) {
    const struct {
        const char* opgeslagen;
        const char* zicht;
    } gevallen[] = {{"0", "00,00"}, {"5", "05,00"}, {"12.5", "12,50"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen);
        ASSERT_TRUE(DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELA SET Deb_G_Perc=%1").arg(g.opgeslagen)));
        auto& s = OpenKenmerken();
        EXPECT_EQ(s.Text1[S::GPercentage]->text(), g.zicht);
        NaarRij(s, S::GPercentage);
        EXPECT_EQ(s.MaskEdBox1->text(), g.zicht);
        Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s.Command1[S::Wijzigen]);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3(), S::MeldingOpgeslagen);
        EXPECT_EQ(Opgeslagen("Deb_G_Perc").toDouble(), QString::fromLatin1(g.opgeslagen).toDouble());
        s.Unload();
        ASSERT_FALSE(s.isVisible());
    }
}

// A text longer than its box shows from its start, in the box and in the row opened over it
// (its whole text selected for the first key to replace), not scrolled to its end.
TEST_F(KenmerkenTest, ALongTextShowsFromItsStart) {
    const QString naam = "VAN DEN BERG INSTALLATIETECHNIEK BV ÉÉN";
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf=?", {naam}));
    auto& s = OpenKenmerken();
    // Where the caret stands once the box is drawn: at its left edge when the start is in view.
    const auto caretLinks = [](QLineEdit* box) {
        box->grab();
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    QLineEdit* box = s.Text1[S::Bedrijf];
    ASSERT_EQ(box->text(), naam);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(naam), box->width()) << "the name is longer than its box";
    EXPECT_LT(caretLinks(box), 8);
    NaarRij(s, S::Bedrijf);
    EXPECT_EQ(s.MaskEdBox1->selectedText(), naam);
    EXPECT_EQ(s.MaskEdBox1->cursorPosition(), 0);
    EXPECT_LT(caretLinks(s.MaskEdBox1), 8);
    // Left again, the box shows its start once more.
    Toets(Qt::Key_Down);
    EXPECT_LT(caretLinks(box), 8);
}

// Alt with a letter opens the main window's menu of that letter; the row keeps its text.
TEST_F(KenmerkenTest, AnAltKeyOpensItsMenuAndTypesNothing) {
    auto& s = OpenKenmerken();
    NaarRij(s, S::Bedrijf);
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
    Toets(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(s.MaskEdBox1->text(), "Oud BV");
    EXPECT_EQ(s.Text1[S::Bedrijf]->text(), "Oud BV");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().remove('&'), "Instellingen");
    // Esc closes the menu and the keyboard is back in the row, which the arrows leave as before.
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == s.MaskEdBox1; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "geen");
    EXPECT_EQ(s.HuidigVeld, S::Bedrijf);
    Toets(Qt::Key_Down);
    EXPECT_EQ(s.HuidigVeld, S::Adres);
    EXPECT_EQ(s.Text1[S::Bedrijf]->text(), "Oud BV");
}
