// The customer card, opened from the "Relaties" menu and worked by keys: the number proposal,
// entering, changing and deleting a customer, and what a save does when it cannot finish.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "service/CodeTabellen.h"
#include "service/DubbeleRecords.h"
#include "service/Klanten.h"
#include "service/frmKlantIVW.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/VakGrens.h"
#include "support/TekstZicht.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

class frmKlantIVWTest : public ServiceTest {
  protected:
    frmKlantIVW& Open(const char* item) {
        MDIForm1::Instance().MenuGekozen(item);
        auto& k = FormRegistry::Get<frmKlantIVW>();
        QApplication::processEvents();
        return k;
    }
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); }
    // The action button twice: the confirmation, then the action.
    static void Bevestig(frmKlantIVW& k) {
        QTest::mouseClick(k.Command1(0), Qt::LeftButton);
        EXPECT_EQ(Paneel3(), KaartScherm::Bevestiging(HuidigeActie));
        QTest::mouseClick(k.Command1(0), Qt::LeftButton);
        QApplication::processEvents();
    }
    static QString Dubbel() {
        QFile f(DubbeleRecords::Pad());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(frmKlantIVWTest, ProposalsFollowTheHighestNumberAndNeverReachTheOneOffCard) {
    const struct {
        const char* hoogste;
        const char* voorstel;
    } gevallen[] = {{"10.000", "10.001"},
                    {"10.041", "10.042"},
                    {"09.120", "09.121"},
                    {"10.999", "11.000"},
                    {"99.997", "99.998"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(frmKlantIVW::VolgendNummer(g.hoogste).value_or("geen"), g.voorstel) << g.hoogste;
    EXPECT_FALSE(frmKlantIVW::VolgendNummer("99.998"));
    EXPECT_FALSE(frmKlantIVW::VolgendNummer("99.999"));
}

TEST_F(frmKlantIVWTest, ANewCustomerIsTypedInAndStoredOnTheSecondPress) {
    StartService();
    Leeg();
    auto& k = Open("mnuRelatieInvoeren");
    ASSERT_TRUE(k.isVisible());
    EXPECT_EQ(k.Caption(), "Klant Invoeren");
    EXPECT_EQ(k.Text1(frmKlantIVW::Nummer)->text(), "10.001");
    EXPECT_EQ(QApplication::focusWidget(), k.MaskEdBox1()); // the number's editor
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Naam));
    Typ("D'Amico Bakkerij");
    Toets(Qt::Key_Return);
    Typ("Kerkstraat 1");
    Toets(Qt::Key_Return);
    Typ("1234 AB");
    Toets(Qt::Key_Return);
    Typ("Utrecht");
    Toets(Qt::Key_Return);
    EXPECT_EQ(k.Text1(16)->text(), "Kerkstraat 1"); // copied into the invoice address
    Toets(Qt::Key_Return);
    EXPECT_EQ(k.Text1(6)->text(), "NEDERLAND");
    // Down to the bank box: a masked number, stored without points.
    for (int i = 6; i < frmKlantIVW::Bank; ++i)
        k.Text1(frmKlantIVW::Bank - 1)->setFocus();
    Toets(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), k.MaskEdBox1());
    Typ("NL91ABNA0417164300");
    EXPECT_EQ(k.Text1(frmKlantIVW::Bank)->text(), "NL91.ABNA.0417.1643.00");
    Bevestig(k);
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(Waarde("SELECT Field2 || '|' || Field17 || '|' || Field20 || '|' || Field32 FROM Klanten "
                     "WHERE Field1 = '10.001'")
                  .toString(),
              "D'Amico Bakkerij|Kerkstraat 1|NL91ABNA0417164300|0");
    auto& s = Thuis();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.001");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 1), "D'Amico Bakkerij");
    EXPECT_TRUE(s.Command1[2]->isEnabled());

    // The next card proposes 10.002; a highest 10.041 gives 10.042.
    Exec("INSERT INTO Klanten (Field1, Field2) VALUES ('10.041', 'X')");
    auto& k2 = Open("mnuRelatieInvoeren");
    EXPECT_EQ(k2.Text1(frmKlantIVW::Nummer)->text(), "10.042");
    k2.Unload();
}

TEST_F(frmKlantIVWTest, TheOneOffCardIsShownNotStoredAndATakenNumberIsRefusedInTheSave) {
    StartService();
    auto& k = Open("mnuRelatieInvoeren");
    EXPECT_EQ(k.Text1(frmKlantIVW::Nummer)->text(), "10.004");
    // Meanwhile another workstation stores 10.004.
    Klant("10.004", "Andere werkplek");
    k.Text1(frmKlantIVW::Naam)->setText("Tweede");
    Bevestig(k);
    EXPECT_TRUE(k.isVisible());
    EXPECT_EQ(Paneel3(), "Het Klantnummer 10.004 bestaat al.");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten WHERE Field1 = '10.004'"), 1);
    EXPECT_TRUE(Dubbel().isEmpty());
    k.Unload();

    auto& k2 = Open("mnuRelatieInvoeren");
    k2.MaskEdBox1()->setFocus();
    k2.MaskEdBox1()->setCursorPosition(0);
    Typ("99999");
    Toets(Qt::Key_Return);
    EXPECT_EQ(k2.Text1(frmKlantIVW::Nummer)->text(), "99.999");
    Typ("Eenmalig");
    Bevestig(k2);
    EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(1, 1), "Eenmalig");
    EXPECT_TRUE(Thuis().Command2[2]->isEnabled());
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten WHERE Field1 = '99.999'"), 0);
    // After 99.998 there is no number left to propose.
    Klant("99.998", "Laatste");
    auto& k3 = Open("mnuRelatieInvoeren");
    EXPECT_TRUE(k3.Text1(frmKlantIVW::Nummer)->text().isEmpty());
    EXPECT_TRUE(Paneel3().contains("geen klantnummer meer vrij"));
}

TEST_F(frmKlantIVWTest, AChangeKeepsWhatWasTypedElsewhereAndRemovesAStoredCopy) {
    StartService();
    GeefKlantDoor(4, "10.002");
    Klant("10.002", "Kopie"); // stored twice
    Exec("UPDATE Klanten SET Field17 = 'Postbus 9', Field20 = 'OUD-FORMAAT' WHERE Field1 = '10.002'");
    GeefKlantDoor(4, "10.002");
    auto& k = Open("mnuRelatieWijzigen");
    ASSERT_TRUE(k.isVisible());
    EXPECT_FALSE(k.Text1(frmKlantIVW::Nummer)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Naam));
    Toets(Qt::Key_Return); // to the address, then change it
    k.Text1(2)->selectAll();
    Typ("Nieuwe Weg 2");
    Toets(Qt::Key_Return);
    // The invoice address the user typed elsewhere stays.
    EXPECT_EQ(k.Text1(16)->text(), "Postbus 9");
    // Passing through the bank box leaves a stored text that does not fit the mask.
    k.Text1(frmKlantIVW::Bank)->setFocus();
    QApplication::processEvents();
    Toets(Qt::Key_Return);
    EXPECT_EQ(k.Text1(frmKlantIVW::Bank)->text(), Thuis().MSHFlexGrid1->TextMatrix(19, 1));
    Bevestig(k);
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten WHERE Field1 = '10.002'"), 1);
    EXPECT_EQ(Waarde("SELECT Field3 || '|' || Field17 FROM Klanten WHERE Field1 = '10.002'").toString(),
              "Nieuwe Weg 2|Postbus 9");
    EXPECT_TRUE(Dubbel().endsWith(" 10.002\r\n"));
    EXPECT_EQ(Dubbel().count("\r\n"), 1);
    EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(2, 1), "Nieuwe Weg 2");
}

TEST_F(frmKlantIVWTest, DeletingTheShownCustomerTakesMachinesVisitsNotesAndLeavesAPlaceholder) {
    StartService();
    GeefKlantDoor(4, "10.001");
    QTest::mouseClick(Thuis().Text1_1, Qt::LeftButton); // makes the notes file
    const QString notities = frmVorerezIrerized::NotitieBestand("10.001");
    ASSERT_TRUE(QFile::exists(notities));
    auto& k = Open("mnuRelatieVerwijderen");
    ASSERT_TRUE(k.isVisible());
    for (int i = 0; i < k.AantalVelden(); ++i)
        EXPECT_FALSE(k.Text1(i)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), k.Command1(1));
    Bevestig(k);
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(Waarde("SELECT group_concat(Field2) FROM Klanten WHERE Field1 = '10.001'").toString(),
              "Vrije Nummer");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Machine WHERE Field2 = '10.001'"), 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field2 = '10.001'"), 0);
    EXPECT_FALSE(QFile::exists(notities));
    EXPECT_TRUE(Thuis().MSHFlexGrid1->TextMatrix(0, 1).isEmpty());
    // Without a customer on the card the item does not open the card.
    MDIForm1::Instance().MenuGekozen("mnuRelatieVerwijderen");
    EXPECT_FALSE(k.isVisible());
}

TEST_F(frmKlantIVWTest, ADeleteThatFailsMidwayChangesNothing) {
    StartService();
    GeefKlantDoor(4, "10.001");
    // The visits cannot be deleted: the machines and the customer row must stay as well.
    Exec("CREATE TRIGGER weiger BEFORE DELETE ON ServHis BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    auto& k = Open("mnuRelatieVerwijderen");
    Bevestig(k);
    EXPECT_TRUE(k.isVisible());
    EXPECT_TRUE(Paneel3().startsWith("De klant is niet verwijderd"));
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(Waarde("SELECT Field2 FROM Klanten WHERE Field1 = '10.001'").toString(),
              "Bakkerij De Korenaar");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Machine WHERE Field2 = '10.001'"), 2);
    EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(0, 1), "10.001");
}


// The billing-form list takes the first Down to its first entry and one Enter picks it.
TEST_F(frmKlantIVWTest, TheFirstDownInTheBillingFormListGivesTheFirstEntryAndEnterPicksIt) {
    StartService();
    Leeg();
    QStringList vormen;
    auto q = DatabaseVerbinding->Query("SELECT FactuurOmschrijving FROM Factuur ORDER BY ID");
    while (q && q->next())
        vormen << q->value(0).toString().trimmed();
    ASSERT_GE(vormen.size(), 2);
    auto& k = Open("mnuRelatieInvoeren");
    ASSERT_TRUE(k.isVisible());
    Toets(Qt::Key_Return); // the proposed number
    ASSERT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Naam));
    // Typed as a keyboard sends them: a letter outside ASCII comes as its text.
    for (QChar c : QStringLiteral("Über Café"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    for (int veld = frmKlantIVW::Naam; veld < frmKlantIVW::Telefoon2; ++veld)
        Toets(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Telefoon2));
    Toets(Qt::Key_Down); // opens the list
    auto* lijst = k.findChild<QComboBox*>("Combo1");
    ASSERT_TRUE(lijst && lijst->isVisible());
    ASSERT_TRUE(lijst == QApplication::focusWidget() || lijst->isAncestorOf(QApplication::focusWidget()));
    Toets(Qt::Key_Down);
    EXPECT_EQ(lijst->currentText(), vormen[0]);
    Toets(Qt::Key_Return);
    EXPECT_EQ(k.Text1(frmKlantIVW::Facturatie)->text(), vormen[0]);
    EXPECT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::ContactPersoon));
    k.Unload();
}

// A field's label is green while the field has the focus and comes back, when the focus moves
// on, as it was: the card's own letter, not a larger one.
TEST_F(frmKlantIVWTest, ALabelLeftByTheFocusKeepsTheCardsLetter) {
    StartService();
    Leeg();
    auto& k = Open("mnuRelatieInvoeren");
    ASSERT_TRUE(k.isVisible());
    ASSERT_TRUE(TekstZicht::AndereLetter(k).isEmpty());
    Toets(Qt::Key_Return); // the proposed number
    for (int veld = frmKlantIVW::Naam; veld < frmKlantIVW::Telefoon2; ++veld) {
        Typ(QStringLiteral("Tekst ") + QString::number(veld));
        Toets(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Telefoon2));
    const QStringList fout = TekstZicht::AndereLetter(k);
    EXPECT_TRUE(fout.isEmpty()) << fout.join("; ").toStdString();
    k.Unload();
}

// Esc closes the customer card from wherever the keyboard is in it, and stores nothing.
TEST_F(frmKlantIVWTest, EscInAFieldClosesTheCardWithoutStoring) {
    StartService();
    Leeg();
    for (int enters : {0, 1, 3}) { // the number's editor, the name, the postcode
        SCOPED_TRACE(enters);
        auto& k = Open("mnuRelatieInvoeren");
        ASSERT_TRUE(k.isVisible());
        for (int i = 0; i < enters; ++i) {
            if (i > 0) Typ("Tekst");
            Toets(Qt::Key_Return);
        }
        Toets(Qt::Key_Escape);
        EXPECT_TRUE(WachtOp([&] { return !k.isVisible(); }, 1000));
        EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten"), 0);
    }
}

// A box takes what its column holds; typed beyond it, the box keeps what fits and the status bar
// says that the rest is not in it.
TEST_F(frmKlantIVWTest, ABoxThatIsFullSaysSo) {
    StartService();
    auto& k = Open("mnuRelatieInvoeren");
    ASSERT_TRUE(k.isVisible());
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Naam));
    Typ("Bakkerij Brood & Banket");
    Toets(Qt::Key_Return);
    EXPECT_NE(Paneel3(),
              QString("Dit vak neemt ten hoogste 24 tekens; wat verder getypt is, staat er niet in."));
    Typ("Burgemeester van Nispenstraat 112");
    EXPECT_EQ(k.Text1(2)->text(), "Burgemeester van Nispens");
    EXPECT_EQ(Paneel3(),
              QString("Dit vak neemt ten hoogste 24 tekens; wat verder getypt is, staat er niet in."));
}

// A box counts as its column does: an emoji is one character, typed or pasted whole or not at
// all, never half of one.
TEST_F(frmKlantIVWTest, AFullBoxTakesAnEmojiWholeOrNotAtAll) {
    StartService();
    auto& k = Open("mnuRelatieInvoeren");
    ASSERT_TRUE(k.isVisible());
    Toets(Qt::Key_Return);
    Typ("Bakkerij");
    Toets(Qt::Key_Return);
    QLineEdit* adres = k.Text1(2); // 24 characters
    ASSERT_EQ(QApplication::focusWidget(), adres);
    Typ("Burgemeester van Nispe"); // 22
    for (const QString& teken : {QString::fromUtf8("😀"), QString::fromUtf8("é"), QString::fromUtf8("😀")})
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, teken, Qt::NoModifier);
    EXPECT_EQ(adres->text(), QString::fromUtf8("Burgemeester van Nispe😀é"));
    const QString vol = "Dit vak neemt ten hoogste 24 tekens; wat verder getypt is, staat er niet in.";
    EXPECT_EQ(Paneel3(), vol);

    // Pasted: as far as it fits, on a whole character.
    Toets(Qt::Key_Backspace);
    Toets(Qt::Key_Backspace);
    WisMelding();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("é😀x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(adres->text(), QString::fromUtf8("Burgemeester van Nispeé😀"));
    EXPECT_EQ(Paneel3(), vol);
}

// A billing form picked from the list is stored whole, so the service report finds the form by
// the customer's text; a form longer than the box (one an older file holds) is cut as a typed text
// is, and said so, the box showing what is stored.
TEST_F(frmKlantIVWTest, ABillingFormPickedFromTheListIsStoredWholeOrItsCutIsSaid) {
    StartService();
    Leeg();
    Exec("DELETE FROM Factuur");
    Exec("INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (1, 'Per bezoek'), "
         "(2, 'Automatische incasso jaa'), (3, 'Automatische incasso per kwartaal')");
    const int breedte = ServiceSchema::Breedte("Factuur", "FactuurOmschrijving");
    ASSERT_EQ(breedte, 24);
    const struct {
        int omlaag; // Down presses in the list to the form
        QString naam;
        QString opgeslagen;
        QString melding;
        const char* gevonden; // the form's ID the report finds ("" none)
    } gevallen[] = {
        {2, QStringLiteral("Über Café 🍞"), QStringLiteral("Automatische incasso jaa"), QString(), "2"},
        {3, QStringLiteral("Bäckerei Groß"), QStringLiteral("Automatische incasso per"), VakGrens::Melding(breedte),
         ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.omlaag);
        auto& k = Open("mnuRelatieInvoeren");
        ASSERT_TRUE(k.isVisible());
        const QString nummer = k.Text1(frmKlantIVW::Nummer)->text();
        Toets(Qt::Key_Return); // the proposed number
        ASSERT_EQ(QApplication::focusWidget(), k.Text1(frmKlantIVW::Naam));
        for (QChar c : g.naam)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        for (int veld = frmKlantIVW::Naam; veld < frmKlantIVW::Telefoon2; ++veld)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_Down); // opens the list
        for (int i = 0; i < g.omlaag; ++i)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_Return);
        EXPECT_EQ(k.Text1(frmKlantIVW::Facturatie)->text(), g.opgeslagen);
        if (!g.melding.isEmpty()) {
            EXPECT_EQ(Paneel3(), g.melding);
        }
        Bevestig(k);
        EXPECT_FALSE(k.isVisible()) << Paneel3().toStdString();
        EXPECT_EQ(Waarde("SELECT Field10 FROM Klanten WHERE Field1 = ?", {nummer}).toString(), g.opgeslagen);
        // The service report's look-up of the customer's form.
        QString vorm = Klanten::Facturatie(nummer);
        Factuur f;
        f.GetFactuur(vorm);
        EXPECT_EQ(RapportGegevens.FacturatieID, g.gevonden) << vorm.toStdString();
    }
}
