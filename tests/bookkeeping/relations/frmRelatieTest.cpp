#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/RelatieKaartToetsen.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/frmInfoTekstScherm.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "shell/FormRegistry.h"
#include "shell/VakGrens.h"
#include "shell/module1ext_Schermen.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace module1ext;

class frmRelatieTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        ASSERT_TRUE(Relatie("TABELD", 12, "Jansen", "Utrecht"));
        ASSERT_TRUE(Relatie("TABELI", 3, "Leverancier", "Breda"));
        ASSERT_TRUE(Relatie("TABELS", 4, "Filiaal", "Gouda"));
    }
    // The kind's list from the relations menu's fixed-data item.
    template <class Lijst> Lijst& OpenLijst(const char* item) {
        Kies(item);
        auto& l = FormRegistry::Get<Lijst>();
        EXPECT_TRUE(l.isVisible());
        l.MSHFlexGrid1->setFocus();
        l.clsmshflexgrid.fg_GotFocus();
        return l;
    }
    // A button of the list: Insert and Delete move the focus to it, Enter presses it.
    static void Knop(Qt::Key toets) {
        Toets(toets);
        Toets(Qt::Key_Return);
    }
    // Enter until field i (or the masked box over it) has the focus.
    static void EnterTot(frmRelatie& e, int i) {
        for (int n = 0; n < 60 && Veld(e) != i && Veld(e) != 100 + i && Veld(e) != 300; ++n)
            Toets(Qt::Key_Return);
    }
    // Enters, changes and deletes one relation of a kind by keys, from the kind's list.
    template <class Lijst, class Bewerk> void DoorloopSoort(const char* item, const char* tabel) {
        auto& l = OpenLijst<Lijst>(item);
        Knop(Qt::Key_Insert);
        auto& e = FormRegistry::Get<Bewerk>();
        ASSERT_TRUE(e.isVisible()) << tabel;
        const qint64 n = e.Text1(0)->text().toLongLong();
        ASSERT_GT(n, 0) << tabel;
        Toets(Qt::Key_Return);
        Typ("Nieuw");
        EnterTot(e, 999);
        ASSERT_EQ(Veld(e), 300) << tabel;
        Toets(Qt::Key_Return);
        EXPECT_EQ(Kolom(tabel, n, "naam").toString(), "Nieuw") << tabel;
        // Changed from its row in the list.
        e.Command1(0)->setFocus();
        Toets(Qt::Key_Return);
        ASSERT_TRUE(l.isVisible()) << tabel;
        l.MSHFlexGrid1->SetRow(l.MSHFlexGrid1->Rows() - 1);
        l.clsmshflexgrid.fg_EnterCell();
        ASSERT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Row(), 0), QString::number(n)) << tabel;
        l.Knop(frmRelatieLijst::Wijzigen)->setFocus();
        Toets(Qt::Key_Return);
        ASSERT_TRUE(e.isVisible()) << tabel;
        EnterTot(e, 1);
        for (int i = 0; i < 8; ++i)
            Toets(Qt::Key_Backspace);
        Typ("Anders");
        EnterTot(e, 999);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Kolom(tabel, n, "naam").toString(), "Anders") << tabel;
        // Deleted with a second press.
        e.Command1(0)->setFocus();
        Toets(Qt::Key_Return);
        ASSERT_TRUE(l.isVisible()) << tabel;
        l.MSHFlexGrid1->setFocus();
        l.MSHFlexGrid1->SetRow(l.MSHFlexGrid1->Rows() - 1);
        l.clsmshflexgrid.fg_EnterCell();
        l.Knop(frmRelatieLijst::Verwijderen)->setFocus();
        Toets(Qt::Key_Return);
        ASSERT_TRUE(e.isVisible()) << tabel;
        QTest::mouseClick(e.Text1(5), Qt::LeftButton);
        Toets(Qt::Key_Return);
        EXPECT_FALSE(Kolom(tabel, n, "num").isValid()) << tabel;
        e.Unload();
    }
    static int Veld(frmRelatie& e) {
        for (int i = 0; i < 45; ++i)
            if (QApplication::focusWidget() == e.Text1(i)) return i;
        if (QApplication::focusWidget() == e.MaskEdBox1()) return 100 + e.HuidigVeldIndex;
        if (QApplication::focusWidget() == e.Combo1() ||
            QApplication::focusWidget() == e.Combo1()->lineEdit())
            return 200;
        if (QApplication::focusWidget() == e.Command1(1)) return 300;
        return -1;
    }
};

TEST_F(frmRelatieTest, ANewDebtorIsEnteredByKeysFromTheDefaults) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Deb_Dagen = 21, DebBTWRek = 1500"));
    DebiteurGegevens.bank = "OUD";
    DebiteurGegevens.deb_g_perc = "5";
    auto& l = OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    Toets(Qt::Key_Insert);
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.Command1(1)->text(), "&Invoeren");
    EXPECT_EQ(e.Text1(0)->text(), "13");
    EXPECT_EQ(e.Text1(25)->text(), "21");
    EXPECT_EQ(e.Text1(26)->text(), "J");
    EXPECT_EQ(e.Text1(28)->text(), "N");
    EXPECT_EQ(e.Text1(31)->text(), "1300");
    EXPECT_EQ(e.Text1(35)->text(), "1500");
    EXPECT_EQ(e.Text1(43)->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    ASSERT_EQ(Veld(e), 0);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Veld(e), 1);
    Typ("De Vries");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Typ("VRIES");
    EnterTot(e, 11);
    Typ("abc012"); // lower-case letters are refused in the phone field
    EXPECT_EQ(e.Text1(11)->text(), "012");
    EnterTot(e, 27);
    Toets(Qt::Key_N); // the N key sets the flag
    EXPECT_EQ(e.Text1(27)->text(), "N");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Veld(e), 28);
    e.Text1(28)->setText("x");
    Toets(Qt::Key_Return); // not J or N: emptied, the focus stays
    EXPECT_EQ(e.Text1(28)->text(), "");
    EXPECT_EQ(Veld(e), 28);
    Toets(Qt::Key_Return); // empty becomes N
    EXPECT_EQ(e.Text1(28)->text(), "N");
    EnterTot(e, 32);
    ASSERT_EQ(Veld(e), 132) << "the discount is typed in the masked box";
    Typ("0250");
    EXPECT_EQ(e.Text1(32)->text(), "02,50");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Veld(e), 33);
    Typ("nl");
    EXPECT_EQ(e.Text1(33)->text(), "NL");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Veld(e), 134);
    Typ("NL001234567B01");
    EXPECT_EQ(e.Text1(34)->text(), "NL.0012.34.567.B01");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Veld(e), 200) << "the VAT account in its combo box";
    Toets(Qt::Key_Return);
    EXPECT_EQ(Veld(e), 36);
    EnterTot(e, 38);
    ASSERT_EQ(Veld(e), 138);
    Typ("NL00BANK0123"); // half a bank account: the places not typed stay blank in the field
    EXPECT_EQ(e.Text1(38)->text(), "NL00.BANK.0123.    .  ");
    EnterTot(e, 42);
    EXPECT_EQ(Veld(e), 42);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Veld(e), 300);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er is een nieuwe debiteur ingevoerd in de administratie.");
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_EQ(Kolom("TABELD", 13, "naam").toString(), "De Vries");
    EXPECT_EQ(Kolom("TABELD", 13, "sleutel_1").toString(), "VRIES");
    EXPECT_EQ(Kolom("TABELD", 13, "telefoon").toString(), "012");
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 13, "bet_termij").toDouble(), 21);
    EXPECT_EQ(Kolom("TABELD", 13, "deb_n_afdr").toString(), "N");
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 13, "deb_kortin").toDouble(), 2.5);
    EXPECT_EQ(Kolom("TABELD", 13, "btw_landco").toString(), "NL");
    EXPECT_EQ(Kolom("TABELD", 13, "btw_identi").toString(), "NL001234567B01");
    EXPECT_EQ(Kolom("TABELD", 13, "btw_reken").toString(), "1500");
    EXPECT_EQ(Kolom("TABELD", 13, "iban_1").toString(), "NL00BANK0123");
    EXPECT_EQ(Kolom("TABELD", 13, "deb_memo").toString(), "N");
    EXPECT_EQ(Kolom("TABELD", 13, "bank").toString(), "") << "nothing of the debtor read last";
    EXPECT_EQ(Kolom("TABELD", 13, "deb_g_perc").toString(), "");
    // The list shows the new debtor in its last row.
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Rows() - 1, 0), "13");
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Rows() - 1, 2), "De Vries");
    // A second press stores nothing more.
    WisMelding();
    e.Command1(1)->click();
    EXPECT_EQ(Paneel3(), GeenMelding);
}

TEST_F(frmRelatieTest, TheNumberOfANewRelationIsAWholeNumberNotInUse) {
    OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    Knop(Qt::Key_Insert);
    auto& e = FormRegistry::Get<frmDebiteur>();
    const struct {
        const char* tekst;
        const char* melding;
    } gevallen[] = {
        {"012", "Het debiteurnummer 012 bestaat al."},
        {"0", "Het debiteurnummer kan niet 0 zijn; het moet 1 of hoger zijn."},
        {"-5", "Het debiteurnummer kan niet 0 zijn; het moet 1 of hoger zijn."},
        {"", "U heeft nog geen debiteurnummer ingevoerd."},
        {"A1", "U heeft nog geen debiteurnummer ingevoerd."},
        {"1,5", "U heeft nog geen debiteurnummer ingevoerd."},
    };
    for (const auto& g : gevallen) {
        e.Text1(0)->setText(g.tekst);
        e.Text1(0)->setFocus();
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3(), g.melding) << g.tekst;
        EXPECT_EQ(Veld(e), 0) << g.tekst;
        e.Command1(1)->click();
        EXPECT_EQ(HuidigeActie, "Invoeren") << g.tekst;
    }
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELD").toInt(), 1);
}

TEST_F(frmRelatieTest, AChangeIsStoredAndWrittenIntoTheList) {
    ASSERT_TRUE(db().Exec("UPDATE TABELI SET iban_1='NL00BANK0123456789', btw_identi='NL001234567B01', "
                          "dat_wijzig='2020-03-05' WHERE NUM=3"));
    auto& l = OpenLijst<frmCrediteurenNew>("mnuCrediteurenRelatieVasteGegevens");
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmCrediteur>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.Text1(34)->text(), "NL.0012.34.567.B01");
    EXPECT_EQ(e.Text1(38)->text(), "NL00.BANK.0123.4567.89");
    EXPECT_EQ(e.Text1(43)->text(), "05-03-2020") << "an empty creation date shows the change date";
    EXPECT_FALSE(e.Text1(26)->isEnabled());
    EXPECT_EQ(Veld(e), 1);
    Toets(Qt::Key_End);
    Typ(" BV");
    EnterTot(e, 25);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Veld(e), 33) << "creditors skip the debtor fields";
    Toets(Qt::Key_Return);
    ASSERT_EQ(Veld(e), 134);
    EXPECT_EQ(e.MaskEdBox1()->displayText(), "NL.0012.34.567.B01")
        << "the creditor's mask takes the letters too";
    Toets(Qt::Key_Up);
    EXPECT_EQ(Veld(e), 33);
    Toets(Qt::Key_Up);
    EXPECT_EQ(Veld(e), 25);
    e.Command1(1)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De crediteur is gewijzigd opgeslagen in de administratie.");
    EXPECT_EQ(Kolom("TABELI", 3, "naam").toString(), "Leverancier BV");
    EXPECT_EQ(Kolom("TABELI", 3, "btw_identi").toString(), "NL001234567B01") << "a text only laid is kept";
    EXPECT_EQ(Kolom("TABELI", 3, "iban_1").toString(), "NL00BANK0123456789");
    EXPECT_EQ(Kolom("TABELI", 3, "dat_eerste").toString(), "2020-03-05");
    EXPECT_EQ(Kolom("TABELI", 3, "dat_wijzig").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(1, 2), "Leverancier BV");
    // Afsluiten shows the list with the focus in its grid.
    e.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(l.isVisible());
}

TEST_F(frmRelatieTest, ARelationThatIsGoneIsNotShownAsTheOneReadLast) {
    auto& l = OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    ASSERT_TRUE(db().Exec("DELETE FROM TABELD WHERE NUM = 12")); // by another user, say
    DebiteurGegevens.naam = "Vorige";
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.Text1(1)->text(), "");
    EXPECT_FALSE(e.Command1(1)->isEnabled());
    EXPECT_EQ(Paneel3(), "De debiteur 12 bestaat niet (meer) in de administratie.");
    (void)l;
}

TEST_F(frmRelatieTest, ASubAdministrationIsDeletedWithItsNoteAfterTheSecondPress) {
    QFile note(Relaties::InfoBestand(RelatieSoort::SubAdmin, 4));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("oud\r\n");
    note.close();
    auto& l = OpenLijst<frmSubAdministratiesNew>("mnuSubAdministratiesRelatieVasteGegevens");
    Knop(Qt::Key_Delete);
    auto& e = FormRegistry::Get<frmSubAdministratie>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.Command1(1)->text(), "&Verwijderen");
    EXPECT_EQ(QApplication::focusWidget(), e.Command1(1));
    e.Command1(0)->setFocus();
    WisMelding();
    QTest::mouseClick(e.Text1(5), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "Druk nogmaals op de knop verwijderen om het verwijderen te bevestigen.");
    EXPECT_EQ(QApplication::focusWidget(), e.Command1(1));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De subadministratie is verwijderd uit de administratie.");
    EXPECT_FALSE(Kolom("TABELS", 4, "num").isValid());
    EXPECT_FALSE(QFile::exists(note.fileName()));
    EXPECT_FALSE(e.Command1(1)->isEnabled());
    EXPECT_FALSE(l.IsLoaded());
    // A booking that arrived meanwhile stops a delete at the second press as well.
    ASSERT_TRUE(Relatie("TABELS", 5, "Tweede"));
    e.Unload();
    HuidigRelatieNummer = 5;
    HuidigeActie = "Verwijderen";
    e.Show();
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .sub = "S", .relat = 5}));
    e.Command1(1)->click();
    EXPECT_EQ(Paneel3(),
              "Deze relatie kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.");
    EXPECT_TRUE(Kolom("TABELS", 5, "num").isValid());
}

TEST_F(frmRelatieTest, AFailedSaveSaysSoAndStoresNothing) {
    auto& l = OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmDebiteur>();
    e.Text1(1)->setText("Nieuw");
    ASSERT_TRUE(db().Exec(
        "CREATE TRIGGER weiger BEFORE UPDATE ON TABELD BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    e.Command1(1)->click();
    EXPECT_TRUE(Paneel3().startsWith("De debiteur is niet opgeslagen:")) << Paneel3().toStdString();
    EXPECT_EQ(Kolom("TABELD", 12, "naam").toString(), "Jansen");
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(1, 2), "Jansen");
    EXPECT_EQ(HuidigeActie, "Wijzigen") << "the user can try again";
}

TEST_F(frmRelatieTest, ANoteSurvivesOpenAndSaveUnchangedAndStaysWithItsRelation) {
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET deb_memo = 'J' WHERE NUM = 12"));
    OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmDebiteur>();
    const QString pad = Relaties::InfoBestand(RelatieSoort::Debiteur, 12);
    // The first Enter in field 42 makes the file.
    e.Text1(42)->setFocus();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(pad));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "voer hier uw tekst in\r\n");
    f.close();
    // A long note: written, opened, saved unchanged, byte for byte.
    QString lang;
    for (int i = 0; i < 1200; ++i)
        lang += QStringLiteral("regel %1 é\r\n").arg(i);
    ASSERT_TRUE(frmInfoTekstScherm::Schrijf(pad, lang.chopped(2)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray voor = f.readAll();
    f.close();
    e.Text1(42)->setFocus();
    Toets(Qt::Key_Return);
    auto& editor = FormRegistry::Get<frmInfoTekstScherm>();
    ASSERT_TRUE(editor.isVisible());
    e.Text1(0)->setText("99"); // the edit screen's field changes; the editor keeps debtor 12
    editor.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), voor);
    f.close();
    EXPECT_FALSE(QFile::exists(Relaties::InfoBestand(RelatieSoort::Debiteur, 99)));
    EXPECT_EQ(editor.Text1()->toPlainText().count('\n'), 1199);
}

TEST_F(frmRelatieTest, ANoteThatCannotBeWrittenSaysSo) {
    auto& editor = FormRegistry::Get<frmInfoTekstScherm>();
    editor.ZetRelatie(RelatieSoort::Crediteur, 3);
    AdministratieMap = "ONBEKEND"; // no such folder: the file cannot be made
    editor.Show();
    editor.Text1()->setPlainText("tekst");
    WisMelding();
    editor.Command1(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De infotekst kon niet worden opgeslagen.");
    EXPECT_FALSE(QFile::exists(Relaties::InfoBestand(RelatieSoort::Crediteur, 3)));
}

TEST_F(frmRelatieTest, EachKindIsEnteredChangedAndDeletedByKeys) {
    DoorloopSoort<frmDebiteurenNew, frmDebiteur>("mnuDebiteurenRelatieVasteGegevens", "TABELD");
    DoorloopSoort<frmCrediteurenNew, frmCrediteur>("mnuCrediteurenRelatieVasteGegevens", "TABELI");
    DoorloopSoort<frmSubAdministratiesNew, frmSubAdministratie>("mnuSubAdministratiesRelatieVasteGegevens",
                                                                "TABELS");
}

// The label of the field with the keyboard is marked; once the keyboard has passed on, every
// label reads in one font again, and only the current one is marked.
TEST_F(frmRelatieTest, TheLabelsTheKeyboardPassedKeepTheFontOfTheOthers) {
    OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    Knop(Qt::Key_Insert);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    Toets(Qt::Key_Return);
    Typ("De Bakker");
    EnterTot(e, 10);
    ASSERT_EQ(Veld(e), 10);
    const QFont gewoon = e.Label1(21)->font();
    const QColor achter = e.Label1(21)->palette().color(e.Label1(21)->backgroundRole());
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(e.Label1(i)->font(), gewoon) << i << " " << e.Label1(i)->text().toStdString();
        const bool gemarkeerd = e.Label1(i)->palette().color(e.Label1(i)->backgroundRole()) != achter &&
                                e.Label1(i)->autoFillBackground();
        EXPECT_EQ(gemarkeerd, i == 10) << i;
    }
    e.Unload();
}

// The discount is typed in its masked box without prompt characters on screen: "2,5" typed
// reads 2,50 in the field and is stored as 2.5.
TEST_F(frmRelatieTest, TheDiscountShowsNoPromptCharactersWhileTypedOrAfter) {
    auto& l = OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    (void)l;
    Knop(Qt::Key_Insert);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    const qint64 n = e.Text1(0)->text().toLongLong();
    Toets(Qt::Key_Return);
    Typ("De Bakker");
    EnterTot(e, 32);
    ASSERT_EQ(Veld(e), 132);
    EXPECT_FALSE(e.MaskEdBox1()->displayText().contains('_')) << e.MaskEdBox1()->displayText().toStdString();
    Typ("2,5");
    EXPECT_FALSE(e.MaskEdBox1()->displayText().contains('_')) << e.MaskEdBox1()->displayText().toStdString();
    EXPECT_EQ(e.Text1(32)->text(), "2,50");
    EnterTot(e, 999);
    ASSERT_EQ(Veld(e), 300);
    EXPECT_EQ(e.Text1(32)->text(), "2,50");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Kolom("TABELD", n, "deb_kortin").toDouble(), 2.5);
    e.Unload();

    // A stored discount changed: the first key typed replaces it.
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET deb_kortin=12.5 WHERE num=12"));
    auto& lijst = OpenLijst<frmDebiteurenNew>("mnuDebiteurenRelatieVasteGegevens");
    ASSERT_EQ(lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(), 0), "12");
    Knop(Qt::Key_W);
    ASSERT_TRUE(e.isVisible());
    ASSERT_EQ(e.Text1(0)->text(), "12");
    EnterTot(e, 32);
    ASSERT_EQ(Veld(e), 132);
    Typ("7");
    EXPECT_EQ(e.Text1(32)->text(), "7,00");
    EnterTot(e, 999);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Kolom("TABELD", 12, "deb_kortin").toDouble(), 7.0);
    e.Unload();
}

// Delete (the list's "v") puts the keyboard on "&Verwijderen", and the button shows it as a focused
// button shows it on the desktop: drawn otherwise than when another button has the keyboard.
TEST_F(frmRelatieTest, TheButtonThatHasTheKeyboardShowsIt) {
    Kies("mnuDebiteurenRelatieVasteGegevens");
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(l.isVisible());
    QPushButton* verwijderen = l.Knop(frmRelatieLijst::Verwijderen);
    QPushButton* wijzigen = l.Knop(frmRelatieLijst::Wijzigen);
    Toets(Qt::Key_Delete); // the key of "&Verwijderen" in the list
    ASSERT_EQ(QApplication::focusWidget(), verwijderen);
    const QImage verwijderenMet = verwijderen->grab().toImage();
    const QImage wijzigenZonder = wijzigen->grab().toImage();
    Toets(Qt::Key_W);
    ASSERT_EQ(QApplication::focusWidget(), wijzigen);
    EXPECT_NE(verwijderen->grab().toImage(), verwijderenMet) << "the focus frame went with the keyboard";
    EXPECT_NE(wijzigen->grab().toImage(), wijzigenZonder) << "the focus frame came with the keyboard";
    // The Enter that follows presses the button the user sees marked.
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.Command1(1)->text(), "&Wijzigen");
}

// The number proposed for a new relation is replaced by the first key typed: 40 typed over the
// proposal 13 is 40, not 1340 or 4013.
TEST_F(frmRelatieTest, TheFirstKeyReplacesTheProposedNumber) {
    const struct {
        const char* item;
        const char* tabel;
    } gevallen[] = {{"mnuDebiteurenRelatieVasteGegevens", "TABELD"},
                    {"mnuCrediteurenRelatieVasteGegevens", "TABELI"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tabel);
        Kies(g.item);
        Knop(Qt::Key_Insert);
        QWidget* nummer = QApplication::focusWidget();
        auto* veld = qobject_cast<QLineEdit*>(nummer);
        ASSERT_NE(veld, nullptr);
        ASSERT_EQ(veld->objectName(), "Text1(0)");
        ASSERT_NE(veld->text(), "");
        Typ("40");
        EXPECT_EQ(veld->text(), "40");
        Toets(Qt::Key_Return);
        EXPECT_EQ(veld->text(), "40");
        EXPECT_NE(QApplication::focusWidget(), nummer) << Paneel3().toStdString();
        Toets(Qt::Key_Escape);
        Toets(Qt::Key_Escape);
        module1ext::SluitAlleSchermen();
    }
}

// A field the keyboard has left draws no text cursor: in the delete form a click in a field
// sends the keyboard to "&Verwijderen", and the (empty) field the click went to shows none.
TEST_F(frmRelatieTest, AFieldWithoutTheKeyboardDrawsNoTextCursor) {
    Kies("mnuDebiteurenRelatieVasteGegevens");
    Knop(Qt::Key_Delete);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    QLineEdit* leeg = nullptr;
    for (int i = 1; i < 45 && !leeg; ++i)
        if (e.Text1(i)->isVisible() && e.Text1(i)->isEnabled() && e.Text1(i)->text().isEmpty())
            leeg = e.Text1(i);
    ASSERT_NE(leeg, nullptr);
    QTest::mouseClick(leeg, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), e.Command1(1));
    // An empty field shows only its background inside its frame; a cursor would be a line of the
    // text colour.
    const QImage beeld = leeg->grab().toImage();
    const QColor tekst = leeg->palette().color(QPalette::Text);
    int tekstPunten = 0;
    for (int y = 3; y < beeld.height() - 3; ++y)
        for (int x = 3; x < beeld.width() - 3; ++x)
            tekstPunten += beeld.pixelColor(x, y) == tekst;
    EXPECT_EQ(tekstPunten, 0);
}

namespace {
// The Qt key of an xdotool key name in the cards' key table.
Qt::Key KaartToets(const char* naam) {
    static const std::pair<const char*, Qt::Key> namen[] = {
        {"Return", Qt::Key_Return}, {"Insert", Qt::Key_Insert}, {"Delete", Qt::Key_Delete},
        {"Escape", Qt::Key_Escape}, {"F2", Qt::Key_F2},         {"End", Qt::Key_End},
        {"Home", Qt::Key_Home},     {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
        {"BackSpace", Qt::Key_Backspace},
    };
    for (const auto& [n, k] : namen)
        if (qstrcmp(n, naam) == 0) return k;
    ADD_FAILURE() << "no key named " << naam;
    return Qt::Key_unknown;
}
} // namespace

// A typed character replaces the one after the caret, alike in the debtor and the creditor card
// and in every field: the caret stands at the start of a field the keyboard comes to, a character
// beyond the field's width is refused with the notice, an emoji is replaced whole and a stored
// text as wide as its column is kept whole. Opened from the menu, typed as the key table has it,
// read back from the file.
TEST_F(frmRelatieTest, TypedTextReplacesTheTextAfterTheCaretInEveryCard) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Deb_Dagen = 21, Cre_Dagen = 21"));
    for (const auto& g : RelatieKaartToetsen::Gevallen()) {
        SCOPED_TRACE(g.wat);
        ASSERT_TRUE(db().Exec(QString::fromUtf8(g.voor)));
        const auto loop = [](const std::vector<RelatieKaartToetsen::Stap>& stappen) {
            for (const auto& s : stappen)
                for (int n = 0; n < s.keer; ++n)
                    if (s.toets)
                        Toets(KaartToets(s.toets));
                    else
                        Typ(QString::fromUtf8(s.tekst));
        };
        Kies(g.menuItem);
        WisMelding();
        loop(g.naarVeld);
        frmRelatie* e = nullptr;
        for (QWidget* w = QApplication::focusWidget(); w && !e; w = w->parentWidget())
            e = qobject_cast<frmRelatie*>(w);
        ASSERT_NE(e, nullptr) << "no card has the keyboard";
        ASSERT_EQ(QApplication::focusWidget(), e->Text1(g.veld));
        loop(g.typen);
        EXPECT_EQ(e->Text1(g.veld)->text(), QString::fromUtf8(g.getoond));
        EXPECT_EQ(Paneel3().startsWith(QStringLiteral("Dit vak neemt ten hoogste")), g.vol)
            << Paneel3().toStdString();
        loop(g.bewaren);
        EXPECT_EQ(HuidigeActie, "") << "saved: " << Paneel3().toStdString();
        EXPECT_EQ(Kolom(g.tabel, g.nummer, g.kolom).toString(), QString::fromUtf8(g.opgeslagen));
        module1ext::SluitAlleSchermen();
    }
}

// Delete and Enter in a relation list open the card asking for the second press, with the
// keyboard on "&Verwijderen": the next Enter deletes. Alike in every list.
TEST_F(frmRelatieTest, DeleteOpensTheCardWithTheKeyboardOnTheDeleteButton) {
    const struct {
        const char* item;
        const char* tabel;
        qint64 nummer;
    } gevallen[] = {{"mnuDebiteurenRelatieVasteGegevens", "TABELD", 12},
                    {"mnuCrediteurenRelatieVasteGegevens", "TABELI", 3},
                    {"mnuSubAdministratiesRelatieVasteGegevens", "TABELS", 4}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tabel);
        Kies(g.item);
        Knop(Qt::Key_Delete);
        auto* knop = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(knop, nullptr);
        EXPECT_EQ(knop->text(), "&Verwijderen");
        EXPECT_EQ(knop->objectName(), "Command1(1)");
        EXPECT_EQ(Paneel3(), "Druk nogmaals op de knop verwijderen om het verwijderen te bevestigen.");
        // What the opening left to run (the window's activation, its timers) keeps it there.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), knop);
        Toets(Qt::Key_Return);
        EXPECT_FALSE(Kolom(g.tabel, g.nummer, "num").isValid());
        module1ext::SluitAlleSchermen();
    }
}
