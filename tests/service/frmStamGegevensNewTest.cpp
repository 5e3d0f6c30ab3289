// The master-data screen, opened by its menu item and worked by keys: each table as it is laid
// out, rows added, changed and deleted, and the refusals that say why nothing was stored.
#include "ServiceTestHelpers.h"

#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/frmStamGegevensNew.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using Stam = frmStamGegevensNew;

class frmStamGegevensNewTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
    }
    Stam& Open() {
        MDIForm1::Instance().MenuGekozen("mnuStamgegevens");
        QApplication::processEvents();
        auto& s = FormRegistry::Get<Stam>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    // A click on the table's entry in the list, as the user chooses it.
    static void Kies(Stam& s, int tabel) {
        const QRect r = s.TabelLijst->visualRect(s.TabelLijst->model()->index(tabel, 0));
        QTest::mouseClick(s.TabelLijst->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    static void Druk(Stam& s, int knop) {
        s.Knop(knop)->setFocus();
        SchermZicht::Toets(Qt::Key_Return);
    }
    static void Typ(const QString& t) {
        QTest::keyClicks(QApplication::focusWidget(), t);
        QApplication::processEvents();
    }
    // Text beyond ASCII (accents, emoji) as a keyboard delivers it: one key event per character
    // that carries the character as its text.
    static void TypTekst(const QString& t) {
        for (int i = 0; i < t.size(); ++i) {
            const int n = t.at(i).isHighSurrogate() ? 2 : 1;
            const QString teken = t.mid(i, n);
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                teken.at(0).unicode() < 128 ? Qt::Key(teken.at(0).toUpper().unicode()) : Qt::Key_unknown,
                                teken, Qt::NoModifier);
            i += n - 1;
        }
        QApplication::processEvents();
    }
    static void Enter() { SchermZicht::Toets(Qt::Key_Return); }
    // Alt and a button's letter as the desktop delivers them: Alt pressed and released where the
    // keyboard is, the letter's press taken by the button's accelerator, its release arriving
    // where the keyboard is (after Alt's), then the button's click.
    static void AltToets(Qt::Key letter, QPushButton* knop) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt);
        QTest::keyRelease(w, letter);
        QApplication::processEvents();
        QTest::mouseClick(knop, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Puts the cursor on a data row, as the arrow keys do.
    static void NaarRij(Stam& s, int rij) {
        s.MSHFlexGrid1->setFocus();
        while (s.MSHFlexGrid1->Row() < rij && SchermZicht::Toets(Qt::Key_Down)) {
        }
        while (s.MSHFlexGrid1->Row() > rij && SchermZicht::Toets(Qt::Key_Up)) {
        }
    }
    static QString Rij(Stam& s, int r) {
        QStringList t;
        for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t.join('|');
    }
    static QString Staat(Stam& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' paneel '%5' label '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie, Paneel3(), s.Label1->text());
    }
};

TEST_F(frmStamGegevensNewTest, OpensOnTheBillingFormsAndListsEachTableAsLaidOut) {
    Exec("INSERT INTO Reden (ID, Redenomschrijving) VALUES (3, 'Storing'), (1, 'Servicebeurt'), (2, NULL)");
    Exec(
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (4, 'Piet', 'PB', NULL)");
    Exec("INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer) VALUES (9, 'Bakker', '030-1'), (3, 'Aalders', "
         "'2')");
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), Stam::Titel);
    EXPECT_EQ(s.GekozenTabel, Stam::Facturatie);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(s.Knop(k)->isEnabled()) << k;
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), 0);

    const struct {
        int tabel;
        const char* kop;    // header row, visible columns
        int rijen;          // data rows
        const char* eerste; // first data row, all columns
    } tabellen[] = {
        {Stam::Facturatie, "ID|Factuur", 2, "1|Per bezoek|1"},
        {Stam::Redenen, "ID|Reden", 3, "1|Servicebeurt|1"},
        {Stam::StatusGarantie, "ID|OmSchrijving", 1, "||"},
        {Stam::TelefoonInstellingen, "PoortNr|VoorCijfer", 1, "1|0|1"},
        {Stam::Kantoormedewerkers, "ID|MedeWerker|Afkor", 1, "|||"},
        {Stam::Medewerkers, "ID|MedeWerker|AfKorting|Telefoon/FaxNummer", 1, "4|Piet|PB||1"},
        {Stam::Telefoonnummers, "ID|Naam|TelefoonNummer|Omschrijving", 2, "3|Aalders|2||1"},
        {Stam::Machines, "MachineNr|OmSchrijving|MerkNaam|TypeNaam", 4, "001.0000|Geen machine||GEEN|1"},
        {Stam::Mailadressen, "ID|Naam|Mailadres|Omschrijving", 1, "||||"},
        {Stam::ServiceRapportGegevens, "ID|Omschrijving|Waarde", 10, "1|Bedrijfsnaam|Demo Waterservice|"},
    };
    for (const auto& t : tabellen) {
        SCOPED_TRACE(t.kop);
        Kies(s, t.tabel);
        EXPECT_EQ(s.GekozenTabel, t.tabel);
        QStringList kop;
        for (int c = 0; c + 1 < s.MSHFlexGrid1->Cols(); ++c)
            kop << s.MSHFlexGrid1->TextMatrix(0, c);
        EXPECT_EQ(kop.join('|'), t.kop);
        EXPECT_EQ(s.MSHFlexGrid1->Rows() - 1, t.rijen);
        EXPECT_EQ(Rij(s, 1), t.eerste);
    }
    // The reasons by number; the last row's line number is the count of rows.
    Kies(s, Stam::Redenen);
    EXPECT_EQ(Rij(s, 2), "2||2");
    EXPECT_EQ(Rij(s, 3), "3|Storing|3");
    // The list follows the arrow keys.
    QTest::mouseClick(s.TabelLijst->viewport(), Qt::LeftButton, {},
                      s.TabelLijst->visualRect(s.TabelLijst->model()->index(0, 0)).center());
    SchermZicht::Toets(Qt::Key_Down);
    EXPECT_EQ(s.GekozenTabel, Stam::Redenen);
    SchermZicht::Toets(Qt::Key_Up);
    SchermZicht::Toets(Qt::Key_Up);
    EXPECT_EQ(s.GekozenTabel, Stam::Facturatie);
    Druk(s, Stam::Afsluiten);
    EXPECT_FALSE(s.isVisible());
}

// A billing form is added, renamed and deleted by keys; a quote is stored once.
TEST_F(frmStamGegevensNewTest, ARowIsAddedChangedAndDeletedByTypedKeys) {
    auto& s = Open();
    Druk(s, Stam::Invoeren);
    Typ("7");
    Enter();
    Typ("Contant's");
    Enter();
    EXPECT_EQ(Waarde("SELECT FactuurOmschrijving FROM Factuur WHERE ID = 7").toString(), "Contant's")
        << Staat(s).toStdString();
    int rij = -1;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        if (s.MSHFlexGrid1->TextMatrix(r, 0) == "7") rij = r;
    ASSERT_GT(rij, 0);
    // Its line number is the number of data rows it was stored among (the fresh row for the
    // next entry follows it).
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(rij, 2), QString::number(Aantal("SELECT count(*) FROM Factuur")));

    // Change the second form's text.
    Kies(s, Stam::Facturatie);
    NaarRij(s, 2);
    Druk(s, Stam::Wijzigen);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), 1); // the change starts in the text, not in the key
    SchermZicht::Toets(Qt::Key_End);
    Typ("/vooraf");
    Enter();
    EXPECT_EQ(Waarde("SELECT FactuurOmschrijving FROM Factuur WHERE ID = 2").toString(), "Jaarlijks/vooraf")
        << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM Factuur"), 3);

    // Delete the first: the question, then the delete.
    Kies(s, Stam::Facturatie);
    NaarRij(s, 1);
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(s.Label1->text(), "ID 1 verwijderen?");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Factuur WHERE ID = 1"), 1);
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Factuur WHERE ID = 1"), 0);
    EXPECT_EQ(s.Label1->text(), "");
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 3);
}

// Keys typed into the cells stay there: Delete takes one character (no control character is
// stored), a letter in the number column presses no button ("a" would have closed the window),
// and Enter after a save leads to a fresh row, so the next entry typed is stored too.
TEST_F(frmStamGegevensNewTest, KeysTypedIntoCellsStayInTheCellsAndRowAfterRowIsStored) {
    auto& s = Open();
    NaarRij(s, 1);
    Druk(s, Stam::Wijzigen);
    SchermZicht::Toets(Qt::Key_Home);
    // The Delete key as a keyboard sends it: its text is the character 127.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Delete, QString(QChar(0x7f)),
                        Qt::NoModifier);
    QApplication::processEvents();
    Enter();
    EXPECT_EQ(Waarde("SELECT FactuurOmschrijving FROM Factuur WHERE ID = 1").toString(), "er bezoek")
        << Staat(s).toStdString();

    Kies(s, Stam::Facturatie);
    Druk(s, Stam::Invoeren);
    Typ("a7");
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.MSHFlexGrid1->isAncestorOf(QApplication::focusWidget())) << Staat(s).toStdString();
    Enter();
    EXPECT_TRUE(s.isVisible());
    Typ("Contant");
    Enter();
    Typ("8");
    Enter();
    Typ("Pin");
    Enter();
    Typ("9");
    Enter();
    Typ("Bank");
    Enter();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Aantal("SELECT count(*) FROM Factuur"), 5) << Staat(s).toStdString();
    EXPECT_EQ(Waarde("SELECT group_concat(ID || ':' || FactuurOmschrijving, ' ') FROM "
                     "(SELECT * FROM Factuur ORDER BY ID)")
                  .toString(),
              "1:er bezoek 2:Jaarlijks 7:Contant 8:Pin 9:Bank");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Factuur WHERE instr(FactuurOmschrijving, char(127)) > 0"), 0);
}

// A machine type that machines use is kept, whether the button or the Delete key asks; the
// second press deletes the row the question named, and on another row it asks again.
TEST_F(frmStamGegevensNewTest, AMachineTypeInUseIsRefusedByButtonAndDeleteKey) {
    auto& s = Open();
    Kies(s, Stam::Machines);
    NaarRij(s, 2); // 002.0010, used by a demonstration machine
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, 0), "002.0010");
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(s.Label1->text(), Stam::InGebruik);
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles WHERE ArticleNummer = '002.0010'"), 1);

    Kies(s, Stam::Machines);
    NaarRij(s, 2);
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(s.Label1->text(), Stam::InGebruik) << Staat(s).toStdString();
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles WHERE ArticleNummer = '002.0010'"), 1);

    // 001.0000 is not used: Delete asks; on another row the next Delete asks again.
    Kies(s, Stam::Machines);
    NaarRij(s, 1);
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(s.Label1->text(), "MachineNr  001.0000 verwijderen?");
    NaarRij(s, 4); // 003.0010, used as well
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(s.Label1->text(), Stam::InGebruik) << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles"), 4);
    // A machine of the type comes between the question and the second press: nothing goes.
    NaarRij(s, 1);
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(s.Label1->text(), "MachineNr  001.0000 verwijderen?");
    MachineRij("10.003", "1", "001.0000");
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles WHERE ArticleNummer = '001.0000'"), 1);
    EXPECT_EQ(s.Label1->text(), Stam::InGebruik);
    Exec("DELETE FROM Machine WHERE Field2 = '10.003'");
    Kies(s, Stam::Machines);
    NaarRij(s, 1);
    SchermZicht::Toets(Qt::Key_Delete);
    SchermZicht::Toets(Qt::Key_Delete);
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles WHERE ArticleNummer = '001.0000'"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "002.0010");
}

// The data grid's key routine for outside callers: Delete on a reason asks, the second Delete
// takes the row from the table and from the grid; reason 1 keeps both buttons off, as on screen.
TEST_F(frmStamGegevensNewTest, TheGridsKeyRoutineDeletesAReasonOnlyAfterTheQuestionAndKeepsReasonOne) {
    Exec("INSERT INTO Reden (ID, Redenomschrijving) VALUES (1, 'Servicebeurt'), (3, 'Storing ☕')");
    auto& s = Open();
    Kies(s, Stam::Redenen);
    NaarRij(s, 1);
    int toets = GridToetsen::vbKeyDown;
    s.mshflexgrid2_KeyDown(toets, 0);
    EXPECT_FALSE(s.Knop(Stam::Verwijderen)->isEnabled());
    EXPECT_FALSE(s.Knop(Stam::Wijzigen)->isEnabled());

    NaarRij(s, 2);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, 0), "3");
    toets = GridToetsen::vbKeyDelete;
    s.mshflexgrid2_KeyDown(toets, 0);
    EXPECT_EQ(s.Label1->text(), "ID 3 verwijderen?");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Reden WHERE ID = 3"), 1);
    EXPECT_TRUE(s.Knop(Stam::Verwijderen)->isEnabled());
    toets = GridToetsen::vbKeyDelete;
    s.mshflexgrid2_KeyDown(toets, 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Reden WHERE ID = 3"), 0);
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        EXPECT_NE(s.MSHFlexGrid1->TextMatrix(r, 0), "3") << "the deleted reason left the grid";
    EXPECT_EQ(Aantal("SELECT count(*) FROM Reden WHERE ID = 1"), 1);
}

// A save that stores nothing says why: a machine number another row holds, a key that is not
// stored while changing, a port outside 1-9 and a prefix that is not one digit.
TEST_F(frmStamGegevensNewTest, ASaveThatStoresNothingSaysWhy) {
    auto& s = Open();
    Kies(s, Stam::Machines);
    Druk(s, Stam::Invoeren);
    Typ("002.0020");
    for (const char* t : {"Filter", "Merk"}) {
        Enter();
        Typ(t);
    }
    Enter();
    Typ("Type");
    Enter();
    EXPECT_EQ(Paneel3(), Stam::IdKomtAlVoor) << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles WHERE ArticleNummer = '002.0020'"), 1);

    Kies(s, Stam::TelefoonInstellingen);
    EXPECT_FALSE(s.Knop(Stam::Invoeren)->isEnabled());
    EXPECT_FALSE(s.Knop(Stam::Verwijderen)->isEnabled());
    EXPECT_TRUE(s.Knop(Stam::Wijzigen)->isEnabled());
    // A prefix that is not one digit, or a stored port outside 1-9, is refused; one digit is
    // stored in the one row.
    const struct {
        int poort; // stored before the change
        const char* voor;
        const char* melding; // "" stored
    } gevallen[] = {
        {3, "x", "Het voorcijfer moet één cijfer zijn of leeg blijven; er is niets bewaard."},
        {0, "9", "Het poortnummer moet een cijfer van 1 tot en met 9 zijn; er is niets bewaard."},
        {3, "9", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.poort) + " " + g.voor);
        Exec("UPDATE Telefoon SET PoortNummer = ?, Voorcijfer = '0'", {g.poort});
        Kies(s, Stam::TelefoonInstellingen);
        Druk(s, Stam::Wijzigen);
        Enter();
        SchermZicht::Toets(Qt::Key_End);
        SchermZicht::Toets(Qt::Key_Backspace);
        Typ(g.voor);
        Enter();
        EXPECT_EQ(RodeMelding() ? Paneel3() : QString(), g.melding) << Staat(s).toStdString();
    }
    EXPECT_EQ(Aantal("SELECT count(*) FROM Telefoon"), 1);
    EXPECT_EQ(Waarde("SELECT PoortNummer || '/' || Voorcijfer FROM Telefoon").toString(), "3/9");

    // Changing a reason whose number was typed over: no such row, nothing stored.
    Exec("INSERT INTO Reden (ID, Redenomschrijving) VALUES (1, 'Servicebeurt'), (3, 'Storing')");
    Kies(s, Stam::Redenen);
    EXPECT_FALSE(s.Knop(Stam::Verwijderen)->isEnabled()); // reason 1 stays
    EXPECT_FALSE(s.Knop(Stam::Wijzigen)->isEnabled());
    NaarRij(s, 2);
    EXPECT_TRUE(s.Knop(Stam::Verwijderen)->isEnabled()) << Staat(s).toStdString();
    s.MSHFlexGrid1->SetTextMatrix(2, 0, "8");
    Druk(s, Stam::Wijzigen);
    s.clsmshflexgrid.EditBox()->selectAll();
    Typ("Lekkage");
    Enter();
    EXPECT_EQ(Paneel3(), "ID 8 komt niet voor; er is niets bewaard.") << Staat(s).toStdString();
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(Aantal("SELECT count(*) FROM Reden WHERE Redenomschrijving = 'Lekkage'"), 0);
}

// An empty firm-details table shows and stores the ten rows; an empty value shows empty (no mark
// that a change at the caret would store with it), left so it is stored empty, a typed one as
// typed, also from Home, End or F2.
TEST_F(frmStamGegevensNewTest, TheFirmDetailsAreCompletedAndChanged) {
    Exec("DELETE FROM overige");
    auto& s = Open();
    Kies(s, Stam::ServiceRapportGegevens);
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 11);
    EXPECT_EQ(Aantal("SELECT count(*) FROM overige"), 10);
    EXPECT_EQ(Aantal("SELECT min(ID) * 100 + max(ID) FROM overige"), 110);
    EXPECT_EQ(Rij(s, 10), "10|Extratelefoon||");
    NaarRij(s, 4);
    Druk(s, Stam::Wijzigen);
    Enter();
    s.clsmshflexgrid.EditBox()->selectAll();
    Typ("033-7654321");
    Enter();
    EXPECT_EQ(Waarde("SELECT waarde FROM overige WHERE ID = 4").toString(), "033-7654321")
        << Staat(s).toStdString();
    Kies(s, Stam::ServiceRapportGegevens);
    NaarRij(s, 5);
    Druk(s, Stam::Wijzigen);
    Enter();
    Enter();
    EXPECT_TRUE(Waarde("SELECT waarde FROM overige WHERE ID = 5").isNull()) << Staat(s).toStdString();
    EXPECT_EQ(Waarde("SELECT omschrijving FROM overige WHERE ID = 5").toString(), "Emailadres 1");
    for (const auto& [toets, typ] : {std::pair{Qt::Key_Home, "NL-"}, {Qt::Key_F2, "X"}, {Qt::Key_End, "/7"}}) {
        SCOPED_TRACE(typ);
        Exec("UPDATE overige SET waarde = NULL WHERE ID = 6");
        Kies(s, Stam::ServiceRapportGegevens);
        NaarRij(s, 6);
        Druk(s, Stam::Wijzigen);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "");
        SchermZicht::Toets(toets);
        Typ(typ);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), typ);
        Enter();
        EXPECT_EQ(Waarde("SELECT waarde FROM overige WHERE ID = 6").toString(), typ) << Staat(s).toStdString();
    }
}

// A mail address is typed in, changed and deleted: the address takes the 40 characters of its
// column (the 41st is refused with the width named), and what is shown is what is stored.
TEST_F(frmStamGegevensNewTest, AMailAddressKeepsTheFortyCharactersOfItsColumn) {
    auto& s = Open();
    Kies(s, Stam::Mailadressen);
    Druk(s, Stam::Invoeren);
    Typ("4");
    Enter();
    TypTekst("Café 🍞 Über");
    Enter();
    const QString adres = QStringLiteral("heel.lange.naam.voor.de.afdelingen@ex.nl"); // 40 characters
    ASSERT_EQ(adres.size(), 40);
    Typ(adres + "x");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 40 tekens.") << Staat(s).toStdString();
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), adres);
    Enter();
    Typ("Bakkerij");
    Enter();
    EXPECT_EQ(Waarde("SELECT Naam || '|' || mailAdres || '|' || Omschrijving FROM mailadres WHERE ID = 4")
                  .toString(),
              "Café 🍞 Über|" + adres + "|Bakkerij")
        << Staat(s).toStdString();
    Kies(s, Stam::Mailadressen);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 2), adres);

    Kies(s, Stam::Mailadressen);
    NaarRij(s, 1);
    Druk(s, Stam::Wijzigen);
    Enter();
    // The whole address taken away by Backspace, then the new one typed.
    for (int i = 0; i < 40; ++i)
        SchermZicht::Toets(Qt::Key_Backspace);
    Typ("info@bakker.nl");
    Enter();
    Enter();
    EXPECT_EQ(Waarde("SELECT mailAdres FROM mailadres WHERE ID = 4").toString(), "info@bakker.nl")
        << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM mailadres"), 1);

    Kies(s, Stam::Mailadressen);
    NaarRij(s, 1);
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(s.Label1->text(), "ID 4 verwijderen?");
    Druk(s, Stam::Verwijderen);
    EXPECT_EQ(Aantal("SELECT count(*) FROM mailadres"), 0);
}

// The firm details are filled row after row with the keys of the screen: a row chosen with the
// arrow keys, Wijzigen or Enter, the value, Enter. Every row of the ten takes its value
// and keeps its fixed label; arrows that lead onto the label column never let a key land in a
// label.
TEST_F(frmStamGegevensNewTest, TheFirmDetailsAreTypedRowAfterRow) {
    auto& s = Open();
    Kies(s, Stam::ServiceRapportGegevens);
    const QString labels[10] = {"Bedrijfsnaam",     "Straat en huisnummer", "Postcode en plaats",
                                "Telefoon/Telefax", "Emailadres 1",         "Emailadres 2",
                                "Website",          "Extralocatie",         "Extraadres",
                                "Extratelefoon"};
    const QString waarden[10] = {"Aqua Service BV",    "Industrieweg 7",      "3812 AB  Amersfoort",
                                 "033-4561234",        "info@aquaservice.nl", "planning@aquaservice.nl",
                                 "www.aquaservice.nl", "Vestiging Zwolle ✓",  "Markt 3",
                                 "038-1112223"};
    for (int rij = 1; rij <= 10; ++rij) {
        SCOPED_TRACE(rij);
        // The row chosen with the arrows, as the user sees the cursor.
        for (int i = 0; i < 12 && s.MSHFlexGrid1->Row() < rij; ++i)
            SchermZicht::Toets(Qt::Key_Down);
        for (int i = 0; i < 12 && s.MSHFlexGrid1->Row() > rij; ++i)
            SchermZicht::Toets(Qt::Key_Up);
        ASSERT_EQ(s.MSHFlexGrid1->Row(), rij) << Staat(s).toStdString();
        if (rij % 2 == 1) {
            AltToets(Qt::Key_W, s.Knop(Stam::Wijzigen)); // "&Wijzigen"
        } else
            Enter();
        TypTekst(waarden[rij - 1]);
        Enter();
        EXPECT_EQ(Waarde("SELECT waarde FROM overige WHERE ID = ?", {rij}).toString(), waarden[rij - 1])
            << Staat(s).toStdString();
        // The grid shows what is stored, its label and its value.
        EXPECT_TRUE(WachtOp([&] { return HuidigeActie.isEmpty() && s.MSHFlexGrid1->Row() == rij; }));
        EXPECT_EQ(Rij(s, rij).section('|', 0, 2),
                  QString("%1|%2|%3").arg(rij).arg(labels[rij - 1], waarden[rij - 1]))
            << Staat(s).toStdString();
    }
    EXPECT_EQ(
        Waarde("SELECT group_concat(waarde, '|') FROM (SELECT waarde FROM overige ORDER BY ID)").toString(),
        QStringList(waarden, waarden + 10).join('|'));
    // Up, Right twice and a key: what is typed is a value, never part of a label.
    SchermZicht::Toets(Qt::Key_Up);
    SchermZicht::Toets(Qt::Key_Right);
    SchermZicht::Toets(Qt::Key_Right);
    Typ("X");
    Enter();
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Waarde("SELECT omschrijving FROM overige WHERE ID = ?", {id}).toString(), labels[id - 1]);
    }
    EXPECT_EQ(Aantal("SELECT count(*) FROM overige WHERE waarde = 'X'"), 1) << Staat(s).toStdString();
}

// A machine type's texts take what the type table holds: "Osmose-installatie" is stored whole.
TEST_F(frmStamGegevensNewTest, AMachineTypeKeepsItsWholeTexts) {
    auto& s = Open();
    Kies(s, Stam::Machines);
    QTest::mouseClick(s.Knop(Stam::Invoeren), Qt::LeftButton);
    for (const char* t :
         {"004.0010", "Osmose-installatie", "Aquaflow Industrie", "OS-1200 Omgekeerde osmose"}) {
        TypTekst(QString::fromUtf8(t));
        Enter();
    }
    EXPECT_EQ(Waarde("SELECT ArticleOmschrijving || '|' || ArticleMerk || '|' || ArticleType FROM articles "
                     "WHERE ArticleNummer = '004.0010'")
                  .toString(),
              "Osmose-installatie|Aquaflow Industrie|OS-1200 Omgekeerde osmose")
        << Staat(s).toStdString();
}

// The mechanics: the header "AfKorting" reads whole, and while a new mechanic is typed in the
// rows keep their order, the new one where it is entered.
TEST_F(frmStamGegevensNewTest, TheMechanicsShowTheirHeaderWholeAndKeepTheirOrderWhileOneIsEntered) {
    Exec(
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
        "(1, 'Piet Bakker', 'PB', '06-1'), (2, 'Kees de Wit', 'KDW', '06-2'), (3, 'Ans Smit', 'AS', '06-3')");
    auto& s = Open();
    Kies(s, Stam::Medewerkers);
    EXPECT_EQ(TekstZicht::LijstIngekort(*s.MSHFlexGrid1, 20), QStringList());
    // The user clicks a name, then Alt+I.
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(2, 1)).center());
    QApplication::processEvents();
    AltToets(Qt::Key_I, s.Knop(Stam::Invoeren)); // "&Invoeren"
    const auto ids = [&] {
        QStringList t;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            t << s.MSHFlexGrid1->TextMatrix(r, 0);
        return t;
    };
    // The stored mechanics as the grid shows them, the one being entered left out.
    const auto andere = [&] {
        QStringList t = ids();
        t.removeAll(QString());
        t.removeAll(QStringLiteral("4"));
        return t.join(',');
    };
    Typ("4");
    EXPECT_EQ(andere(), "1,2,3") << ids().join(',').toStdString();
    Enter();
    TypTekst("Jan de Boer");
    EXPECT_EQ(andere(), "1,2,3") << ids().join(',').toStdString();
    Enter();
    Typ("JDB");
    Enter();
    Typ("06-4");
    Enter();
    EXPECT_EQ(Waarde("SELECT MonteurNaam || '|' || MonteurKort FROM Monteur WHERE ID = 4").toString(),
              "Jan de Boer|JDB")
        << Staat(s).toStdString();
    EXPECT_EQ(andere(), "1,2,3") << ids().join(',').toStdString();
    EXPECT_TRUE(ids().contains("4"));
}

// Mechanics entered one after another keep their order while the next one is typed: each fresh
// row opens under the one just stored.
TEST_F(frmStamGegevensNewTest, MechanicsEnteredOneAfterAnotherKeepTheirOrder) {
    auto& s = Open();
    Kies(s, Stam::Medewerkers);
    QTest::mouseClick(s.Knop(Stam::Invoeren), Qt::LeftButton);
    QApplication::processEvents();
    const char* rijen[][4] = {{"1", "Piet Bakker", "PB", "06-1"}, {"2", "Kees de Wit", "KDW", "06-2"},
                              {"3", "Ans Smit", "AS", "06-3"}};
    for (const auto& r : rijen) {
        for (const char* t : r) {
            Typ(t);
            Enter();
        }
        QApplication::processEvents();
    }
    QStringList ids;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        ids << s.MSHFlexGrid1->TextMatrix(r, 0);
    EXPECT_EQ(Waarde("SELECT group_concat(ID || ':' || MonteurNaam || ':' || MonteurKort, ' ') FROM "
                     "(SELECT * FROM Monteur ORDER BY ID)")
                  .toString(),
              "1:Piet Bakker:PB 2:Kees de Wit:KDW 3:Ans Smit:AS");
    // The stored rows in their order, the fresh row for the next one under them.
    EXPECT_EQ(ids.join(','), "1,2,3,") << Staat(s).toStdString();
}

// A mechanic's fields take one width each, in the cell, on add and on change: the abbreviation 3
// (the fourth letter is refused and said, so the cell shows what is stored), the telephone 26
// (whole on change as on add). A longer abbreviation an older file holds is not cut unseen: the
// change says what will be stored as it opens.
TEST_F(frmStamGegevensNewTest, AMechanicsFieldsTakeOneWidthInTheCellOnAddAndOnChange) {
    const QString telefoon = QStringLiteral("+31 6 1234 5678 privé ☎ 12"); // 26 characters
    auto& s = Open();
    Kies(s, Stam::Medewerkers);
    QTest::mouseClick(s.Knop(Stam::Invoeren), Qt::LeftButton);
    QApplication::processEvents();
    Typ("5");
    Enter();
    TypTekst("Jörg Öztürk");
    Enter();
    Typ("PBOE");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 3 tekens.") << Staat(s).toStdString();
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "PBO");
    Enter();
    TypTekst(telefoon);
    Enter();
    EXPECT_EQ(Waarde("SELECT MonteurNaam || '|' || MonteurKort || '|' || MonteurTelefoon FROM Monteur WHERE ID = 5")
                  .toString(),
              "Jörg Öztürk|PBO|" + telefoon)
        << Staat(s).toStdString();

    // The change: a fourth letter refused as on the add, the telephone kept whole.
    const QString nieuw = QStringLiteral("+31 6 8765 4321 zaak ☎ 99"); // 25 characters, then one more
    Kies(s, Stam::Medewerkers);
    NaarRij(s, 1);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "5");
    EXPECT_EQ(Rij(s, 1), "5|Jörg Öztürk|PBO|" + telefoon + "|1");
    Druk(s, Stam::Wijzigen);
    Enter(); // the name as it is
    Typ("KDWX");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 3 tekens.") << Staat(s).toStdString();
    Enter();
    TypTekst(nieuw + "9");
    Enter();
    EXPECT_EQ(Waarde("SELECT MonteurKort || '|' || MonteurTelefoon FROM Monteur WHERE ID = 5").toString(),
              "KDW|" + nieuw + "9")
        << Staat(s).toStdString();

    // An abbreviation of four letters from an older file: the change says, as it opens, what the
    // column will keep.
    Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (6, 'Ans Smit', 'ANSM', "
         "'06-3')");
    Kies(s, Stam::Medewerkers);
    NaarRij(s, 2);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, 0), "6");
    Druk(s, Stam::Wijzigen);
    EXPECT_EQ(Paneel3(), "In de kolom AfKorting passen niet meer dan 3 tekens: \"ANSM\" wordt bewaard als \"ANS\".")
        << Staat(s).toStdString();
    EXPECT_TRUE(RodeMelding());
    TypTekst("Ans Smit-Jansen");
    Enter();
    Enter();
    Enter();
    EXPECT_EQ(Waarde("SELECT MonteurNaam || '|' || MonteurKort FROM Monteur WHERE ID = 6").toString(),
              "Ans Smit-Jansen|ANS");
}

// A firm detail is changed from the caret as in every grid: the change opened on the row (Alt+W or
// Enter), then End, Home, F2 or an arrow keep the stored text, and what is typed goes in at the
// caret. Only a key typed at once replaces the text, as in every cell just opened. The keys as a
// user presses them, one route a row.
TEST_F(frmStamGegevensNewTest, AFirmDetailIsChangedFromTheCaretAsInEveryGrid) {
    enum Stap { AltW, Return, End, Home, F2, Right, Left };
    const QString oud = QStringLiteral("Rue de l'Église 7-11");
    const struct {
        const char* route;
        std::vector<Stap> toetsen;
        QString getypt;
        QString verwacht;
    } routes[] = {
        {"Alt+W End", {AltW, End}, " (achterom)", oud + " (achterom)"},
        {"Alt+W F2 End", {AltW, F2, End}, " (achterom)", oud + " (achterom)"},
        {"Alt+W Right End", {AltW, Right, End}, " (achterom)", oud + " (achterom)"},
        {"Alt+W Left End", {AltW, Left, End}, " (achterom)", oud + " (achterom)"},
        {"Alt+W Home", {AltW, Home}, "Bij ", "Bij " + oud},
        {"Alt+W F2", {AltW, F2}, "-b", oud + "-b"},
        {"Enter End", {Return, End}, " (achterom)", oud + " (achterom)"},
        {"Alt+W", {AltW}, "Markt 3 ✓", "Markt 3 ✓"},
    };
    auto& s = Open();
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        Exec("UPDATE overige SET waarde = ? WHERE ID = 2", {oud});
        Kies(s, Stam::ServiceRapportGegevens);
        NaarRij(s, 2);
        ASSERT_EQ(s.MSHFlexGrid1->Row(), 2) << Staat(s).toStdString();
        for (Stap t : r.toetsen) {
            switch (t) {
            case AltW:
                AltToets(Qt::Key_W, s.Knop(Stam::Wijzigen)); // "&Wijzigen"
                break;
            case Return:
                Enter();
                break;
            case End:
                SchermZicht::Toets(Qt::Key_End);
                break;
            case Home:
                SchermZicht::Toets(Qt::Key_Home);
                break;
            case F2:
                SchermZicht::Toets(Qt::Key_F2);
                break;
            case Right:
                SchermZicht::Toets(Qt::Key_Right);
                break;
            case Left:
                SchermZicht::Toets(Qt::Key_Left);
                break;
            }
        }
        TypTekst(r.getypt);
        Enter();
        EXPECT_EQ(Waarde("SELECT waarde FROM overige WHERE ID = 2").toString(), r.verwacht) << Staat(s).toStdString();
        EXPECT_TRUE(WachtOp([&] { return HuidigeActie.isEmpty(); })) << Staat(s).toStdString();
        EXPECT_EQ(Rij(s, 2).section('|', 0, 2), "2|Straat en huisnummer|" + r.verwacht);
    }
}

// The window's size follows the chosen table: narrow for the first five, as wide as the grid and
// its frame for the others; always as high and as far below the top.
TEST_F(frmStamGegevensNewTest, TheWindowTakesTheSizeOfTheChosenTable) {
    SchermZicht::HoofdvensterOp(QSize(1920, 1080));
    auto& s = Open();
    using platform::Twips::ToPixels;
    const struct {
        int tabel;
        int breedte; // twips: 6000, or the columns (the hidden line number too) x 1.07 x 1.05
    } tabellen[] = {
        {Stam::Facturatie, 6000},
        {Stam::Redenen, 6000},
        {Stam::StatusGarantie, 6000},
        {Stam::TelefoonInstellingen, 6000},
        {Stam::Kantoormedewerkers, 6000},
        {Stam::Medewerkers, int((500 + 2700 + 900 + 2300 + 10) * 1.07 * 1.05)},
        {Stam::Telefoonnummers, int((450 + 2250 + 2000 + 2000 + 10) * 1.07 * 1.05)},
        {Stam::Machines, 9673},
        {Stam::Mailadressen, int((450 + 2250 + 3500 + 2500 + 10) * 1.07 * 1.05)},
        {Stam::ServiceRapportGegevens, int((450 + 2950 + 2950 + 10) * 1.07 * 1.05)},
    };
    for (const auto& t : tabellen) {
        SCOPED_TRACE(t.tabel);
        Kies(s, t.tabel);
        QWidget* v = s.Venster();
        ASSERT_NE(v, &s);
        EXPECT_NEAR(v->width(), ToPixels(t.breedte), 1);
        EXPECT_NEAR(v->height(), ToPixels(4805), 1);
        EXPECT_NEAR(v->y(), ToPixels(1900), 1);
        // The grid lies wholly in the window, its columns in view.
        EXPECT_LE(s.MSHFlexGrid1->geometry().right(), s.width());
        EXPECT_LE(s.MSHFlexGrid1->geometry().bottom(), s.height());
        EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    }
}

// A row opened by its button's letter and typed at once, the keys one behind the other without the
// program getting a turn between them (a quick typist): Alt+I opens the row when it is pressed, so
// the number and the description land in it and Enter stores it.
TEST_F(frmStamGegevensNewTest, ARowOpenedByItsLetterTakesTheKeysTypedRightBehindIt) {
    auto& s = Open();
    ASSERT_EQ(s.GekozenTabel, Stam::Facturatie);
    ASSERT_EQ(Aantal("SELECT count(*) FROM Factuur WHERE ID = 7"), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "Kas");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Waarde("SELECT FactuurOmschrijving FROM Factuur WHERE ID = 7").toString(), "Kas") << Staat(s).toStdString();
    EXPECT_TRUE(s.isVisible());
}
