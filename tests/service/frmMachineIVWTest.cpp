// The machine card, opened by the home screen's machine buttons and worked by keys: entering,
// changing and deleting machines, and the refusals that keep a machine from being stored wrong.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "service/DubbeleRecords.h"
#include "service/frmMachineIVW.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "support/TekstZicht.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

// Works the machine card with real mouse clicks and key strokes, then reads the outcome back from
// the database, the home screen's grids and the message panel. Apart from the check of plan weeks
// and dates, the tests start the service, bring up a customer with GeefKlantDoor and open the card
// from a home-screen button. From there Typ and Toets act on whatever holds the focus, so the
// order of keys decides which box is filled. A valid card takes two presses through Druk: the
// first asks for confirmation, the second carries the action out. The card and home screen come
// from FormRegistry and are shared by everything that asks for them.
class frmMachineIVWTest : public ServiceTest {
  protected:
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    // The button decides the card's task: 2 enters, 3 changes, 4 deletes. Visibility is checked
    // with EXPECT because GoogleTest allows ASSERT only in functions returning void, so a card
    // that stays closed does not end the test here.
    frmMachineIVW& Open(int knop) {
        QTest::mouseClick(Thuis().Command1[knop], Qt::LeftButton);
        QApplication::processEvents();
        auto& m = FormRegistry::Get<frmMachineIVW>();
        EXPECT_TRUE(m.isVisible());
        return m;
    }
    // The focus is looked up at the moment of the key. Running the events afterwards lets a focus
    // move settle, so that the next call reaches the new box.
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    // The focused widget is looked up once for the whole text, so a text meant for two boxes needs
    // a Toets in between.
    static void Typ(const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); }
    static void Druk(frmMachineIVW& m) {
        QTest::mouseClick(m.Command1(0), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Gives number and Field4 per machine, such as "1:SN-1 2:ANDER". In SQL a NULL in either
    // column makes the whole pair NULL, which would show up as an empty piece.
    static QString Machines(const QString& klant) {
        QStringList out;
        auto q = Db().Query("SELECT Field3 || ':' || Field4 FROM Machine WHERE Field2 = ? ORDER BY Field3",
                            {klant});
        while (q->next())
            out << q->value(0).toString();
        return out.join(' ');
    }
};

TEST_F(frmMachineIVWTest, PlanWeeksAndDatesAreCompleteAndRealOrEmpty) {
    // An untouched mask counts as no week and drops out, so a lone second week comes back as the
    // only one. A half-filled week is refused, as are weeks 00 and 53.
    const struct {
        const char* tekst;
        const char* uit; // "!" refused
    } weken[] = {{"12-24 38-24", "12-24 38-24"},
                 {"12-24 __-__", "12-24"},
                 {"__-__ 38-24", "38-24"},
                 {"__-__ __-__", ""},
                 {"52-24", "52-24"},
                 {"53-24", "!"},
                 {"00-24", "!"},
                 {"12-2_ __-__", "!"},
                 {"1_-24", "!"}};
    for (const auto& w : weken) {
        const auto r = frmMachineIVW::LeesPlanWeken(w.tekst);
        // An empty result is a valid answer, "no weeks", and differs from no result at all, which
        // is turned into "!" here.
        EXPECT_EQ(r ? *r : QString("!"), QString(w.uit)) << w.tekst;
    }
    EXPECT_TRUE(frmMachineIVW::IsGoedeDatum(""));
    EXPECT_TRUE(frmMachineIVW::IsGoedeDatum("__-__-____"));
    // The day must exist in the calendar: 2024 is a leap year, so 29 February passes and 31
    // February does not.
    EXPECT_TRUE(frmMachineIVW::IsGoedeDatum("29-02-2024"));
    EXPECT_FALSE(frmMachineIVW::IsGoedeDatum("31-02-2024"));
    EXPECT_FALSE(frmMachineIVW::IsGoedeDatum("12-03-20__"));
}

TEST_F(frmMachineIVWTest, AMachineIsEnteredWithATypeTakenOnTheCardUnderTheNextStoredNumber) {
    StartService();
    GeefKlantDoor(4, "10.003"); // no machines yet
    auto& s = Thuis();
    // Without machines there is nothing to change, so the button that opens the card for a change
    // is off.
    EXPECT_FALSE(s.Command1[3]->isEnabled());
    auto& m = Open(2);
    EXPECT_EQ(m.Caption(), "Machine Invoeren");
    EXPECT_TRUE(m.Combo1()->isVisible());
    EXPECT_FALSE(m.Command1(0)->isEnabled());
    // Enabled through "Aantal spoelingen" without a type: refused.
    m.Text1(frmMachineIVW::Spoelingen)->setFocus();
    Typ("2");
    EXPECT_TRUE(m.Command1(0)->isEnabled());
    Druk(m);
    EXPECT_EQ(Paneel3(), "Kies eerst een machinetype.");
    // The type from the list.
    m.Text1(frmMachineIVW::Type)->setFocus();
    QApplication::processEvents();
    // The type box is an editable combo box, where either the box itself or its inner line edit
    // may report the focus.
    ASSERT_TRUE(m.Combo1()->hasFocus() || m.Combo1()->lineEdit()->hasFocus());
    // Setting the text selects nothing yet; it is Enter that looks the type up, fills Soort and
    // moves on to the serial number.
    m.Combo1()->setEditText("AF-400");
    Toets(Qt::Key_Return);
    EXPECT_EQ(m.Text1(frmMachineIVW::Soort)->text(), "Waterontharder");
    EXPECT_EQ(QApplication::focusWidget(), m.Text1(frmMachineIVW::Serie));
    Typ("SN-1");
    Toets(Qt::Key_Return);
    Typ("Kelder");
    // The first Enter leaves the box holding "Kelder", the other three pass boxes that stay empty.
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Return); // to the purchase date
    EXPECT_EQ(QApplication::focusWidget(), m.MaskEdBox1());
    // Only digits are typed, since the mask supplies the dashes: 01032024 stands for 01-03-2024.
    Typ("01032024");
    Toets(Qt::Key_Return);
    Typ("15032024");
    Toets(Qt::Key_Return);
    Typ("J");
    Toets(Qt::Key_Return); // to "Type Water": the warranty end is worked out
    // Ten years are counted from the second date, 15-03-2024, not from the purchase date of
    // 01-03-2024.
    EXPECT_EQ(m.Text1(frmMachineIVW::GarantieTot)->text(), "15-03-2034");
    m.Text1(frmMachineIVW::PlanWeken)->setFocus();
    QApplication::processEvents();
    // Fills the first week and leaves the second open, so 12-24 alone is stored.
    Typ("1224");
    Druk(m);
    EXPECT_EQ(Paneel3(), KaartScherm::Bevestiging("Invoeren"));
    Druk(m);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(Machines("10.003"), "1:SN-1");
    // The type is stored by its code: AF-400 chosen on the card becomes 002.0020 in Field1.
    EXPECT_EQ(Waarde("SELECT Field1 || '|' || Field10 || '|' || Field12 || '|' || Field19 FROM Machine "
                     "WHERE Field2 = '10.003'")
                  .toString(),
              "002.0020|15-03-2024|J|12-24");
    // Two separate ones, not eleven: one machine in Field32 and one plan week in Field33.
    EXPECT_EQ(Waarde("SELECT Field32 || Field33 FROM Klanten WHERE Field1 = '10.003'").toString(), "11");
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(25, 1), "1");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(3, 1), "SN-1");

    // The stored count lags behind the rows (another workstation): the number comes from the rows.
    Exec("INSERT INTO Machine (Field1, Field2, Field3, Field4) VALUES ('002.0010', '10.003', '2', 'ANDER')");
    auto& m2 = Open(2);
    m2.Combo1()->setEditText("ZF-10");
    Toets(Qt::Key_Return);
    Druk(m2);
    Druk(m2);
    // A count of one plus one would give 2 and clash with ANDER; the rows give 3. Nothing follows
    // the colon because the serial number was left empty.
    EXPECT_EQ(Machines("10.003"), "1:SN-1 2:ANDER 3:");
}

TEST_F(frmMachineIVWTest, AChangeCarriesTheTypeIntoTheVisitsAndRemovesAStoredCopy) {
    StartService();
    GeefKlantDoor(4, "10.001");
    QTest::mouseClick(Thuis().Command1[0], Qt::LeftButton); // machine 2
    ASSERT_EQ(HuidigMachineNummer, 2);
    Bezoek("10.001", "2", "2025-01-10");
    // A second row under the same customer and machine number, which the change has to bring back
    // to one.
    MachineRij("10.001", "2", "002.0010", "KOPIE");
    auto& m = Open(3);
    EXPECT_EQ(QApplication::focusWidget(), m.Text1(frmMachineIVW::Serie));
    // A box 2 that names no type is refused.
    m.Text1(frmMachineIVW::Type)->setText("ONBEKEND");
    Druk(m);
    Druk(m);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(Paneel3().contains("ONBEKEND"));
    m.Text1(frmMachineIVW::Type)->setText("AF-200");
    // The apostrophes must reach the database intact, and the text is stored in capitals.
    m.Text1(4)->setText("O'Brien's kelder");
    Druk(m);
    Druk(m);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(Aantal("SELECT count(*) FROM Machine WHERE Field2 = '10.001' AND Field3 = '2'"), 1);
    EXPECT_EQ(Waarde("SELECT Field1 || '|' || Field5 FROM Machine WHERE Field2 = '10.001' AND Field3 = '2'")
                  .toString(),
              "002.0010|O'BRIEN'S KELDER");
    EXPECT_EQ(Waarde("SELECT Field1 FROM ServHis WHERE Field2 = '10.001' AND Field3 = '2'").toString(),
              "002.0010");
    QFile f(DubbeleRecords::Pad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the carriage return is compared too. Only
    // the end of the last line is fixed: customer, type code, machine number.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).endsWith(" 10.001 002.0010 2\r\n"));
    EXPECT_EQ(Thuis().ListView2->topLevelItem(0)->text(1), "AF-200");
}

TEST_F(frmMachineIVWTest, DeletingMachineTwoOfThreeRenumbersTheThirdWithItsVisits) {
    StartService();
    Klant("10.009", "Drie", 3);
    MachineRij("10.009", "1", "002.0010", "EEN", "12-25");
    MachineRij("10.009", "2", "002.0010", "TWEE", "12-25 38-25");
    MachineRij("10.009", "3", "002.0010", "DRIE", "20-25");
    Bezoek("10.009", "2", "2025-02-01");
    Bezoek("10.009", "3", "2025-03-01");
    GeefKlantDoor(4, "10.009");
    QTest::mouseClick(Thuis().Command1[0], Qt::LeftButton);
    ASSERT_EQ(HuidigMachineNummer, 2);
    auto& m = Open(4);
    for (int i = 0; i < m.AantalVelden(); ++i)
        EXPECT_FALSE(m.Text1(i)->isEnabled());
    // The keyboard starts on the other button, not on the one that deletes.
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(1));
    Druk(m);
    Druk(m);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(Machines("10.009"), "1:EEN 2:DRIE");
    // The visit of February went with machine 2; the one of March followed its machine from 3 to
    // 2.
    EXPECT_EQ(Waarde("SELECT group_concat(Field3 || '=' || Field4) FROM ServHis WHERE Field2 = '10.009'")
                  .toString(),
              "2=2025-03-01");
    // Two machines remain with one plan week each, and Field28 holds the date of the remaining
    // visit, day first.
    EXPECT_EQ(
        Waarde("SELECT Field32 || '|' || Field33 || '|' || Field28 FROM Klanten WHERE Field1 = '10.009'")
            .toString(),
        "2|2|01-03-2025");
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_EQ(Thuis().MSHFlexGrid2->TextMatrix(3, 1), "EEN");
}

TEST_F(frmMachineIVWTest, AnEntryThatFailsMidwayStoresNothing) {
    StartService();
    GeefKlantDoor(4, "10.003");
    // RAISE(ABORT) undoes only the failing statement. Earlier changes in the same transaction
    // would stand unless the save rolls them back, which the unchanged Field32 below checks.
    Exec("CREATE TRIGGER weiger BEFORE INSERT ON Machine BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    auto& m = Open(2);
    m.Combo1()->setEditText("AF-200");
    Toets(Qt::Key_Return);
    Druk(m);
    Druk(m);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(Waarde("SELECT Field32 FROM Klanten WHERE Field1 = '10.003'").toString(), "0");
    EXPECT_EQ(Machines("10.003"), "");
}

// The type list of a new machine: the first Down gives its first entry, one Enter takes it and
// the keyboard goes on to the serial number.
TEST_F(frmMachineIVWTest, TheFirstDownInTheTypeListGivesTheFirstEntryAndEnterTakesIt) {
    StartService();
    GeefKlantDoor(4, "10.003");
    auto& m = Open(2);
    auto* lijst = m.Combo1();
    ASSERT_TRUE(lijst->isVisible());
    ASSERT_TRUE(lijst->hasFocus() || lijst->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    // With a single entry, a Down that skipped the first one could not be told apart.
    ASSERT_GE(lijst->count(), 2);
    const QString eerste = lijst->itemText(0).trimmed();
    Toets(Qt::Key_Down);
    EXPECT_EQ(lijst->currentText().trimmed(), eerste);
    Toets(Qt::Key_Return);
    EXPECT_EQ(m.Text1(frmMachineIVW::Type)->text(), eerste);
    EXPECT_EQ(QApplication::focusWidget(), m.Text1(frmMachineIVW::Serie));
    // Closes the card without pressing OK, so the half-entered machine is not stored.
    m.Unload();
}

// The labels the focus passed over keep the card's letter (the green comes and goes, nothing else).
TEST_F(frmMachineIVWTest, ALabelLeftByTheFocusKeepsTheCardsLetter) {
    StartService();
    GeefKlantDoor(4, "10.003");
    auto& m = Open(2);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return); // the first type
    ASSERT_EQ(QApplication::focusWidget(), m.Text1(frmMachineIVW::Serie));
    // Each Enter takes the focus off one more box, so its label has been green and must have
    // returned to normal.
    for (const char* t : {"SN-001", "Kelder", "Aqua BV", "Piet"}) {
        Typ(QString::fromUtf8(t));
        Toets(Qt::Key_Return);
    }
    Typ("1250,50");
    Toets(Qt::Key_Return);
    Typ("15032024");
    Toets(Qt::Key_Return);
    const QStringList fout = TekstZicht::AndereLetter(m);
    EXPECT_TRUE(fout.isEmpty()) << fout.join("; ").toStdString();
    m.Unload();
}

// A change typed as the card gives it: a plain box starts with the caret at its start and takes
// what its column holds; the masked boxes overwrite the stored date and plan week place by place.
TEST_F(frmMachineIVWTest, AChangeTypedOverTheStoredValuesIsStoredWhole) {
    StartService();
    GeefKlantDoor(4, "10.001");
    ASSERT_EQ(HuidigMachineNummer, 1);
    auto& m = Open(3);
    ASSERT_EQ(QApplication::focusWidget(), m.Text1(frmMachineIVW::Serie));
    EXPECT_EQ(m.Text1(frmMachineIVW::Serie)->cursorPosition(), 0);
    // With the caret at the start, typing would go in front of the stored number; selecting all
    // first makes it replace the number.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Typ("AF2-0001-NL-2026/7");
    EXPECT_EQ(m.Text1(frmMachineIVW::Serie)->text(), "AF2-0001-NL-2026/7");
    // The limit on the steps makes a box that is never reached fail the check below instead of
    // looping forever.
    for (int i = 0; i < 10 && m.HuidigVeld != frmMachineIVW::Aankoop; ++i)
        Toets(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), m.MaskEdBox1());
    ASSERT_EQ(m.Text1(frmMachineIVW::Aankoop)->text(), "01-03-2020");
    // No clearing is needed: the digits replace the stored date in place, and the text box behind
    // the mask follows before the box is left.
    Typ("02042021");
    EXPECT_EQ(m.Text1(frmMachineIVW::Aankoop)->text(), "02-04-2021");
    for (int i = 0; i < 15 && m.HuidigVeld != frmMachineIVW::PlanWeken; ++i)
        Toets(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), m.MaskEdBox1());
    ASSERT_EQ(m.Text1(frmMachineIVW::PlanWeken)->text(), "12-25 38-25");
    Typ("14264026");
    EXPECT_EQ(m.Text1(frmMachineIVW::PlanWeken)->text(), "14-26 40-26");
    Druk(m);
    Druk(m);
    ASSERT_FALSE(m.isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(
        Waarde("SELECT Field4 || '|' || Field9 || '|' || Field19 FROM Machine WHERE Field2 = '10.001' AND "
               "Field3 = '1'")
            .toString(),
        "AF2-0001-NL-2026/7|02-04-2021|14-26 40-26");
}

// A box that takes only some characters (the card's own table names them) takes them pasted as
// typed: a pasted text of its characters goes in, one holding any other is refused whole and said.
TEST_F(frmMachineIVWTest, APasteIntoABoxOfSomeCharactersKeepsItsRule) {
    StartService();
    GeefKlantDoor(4, "10.001");
    auto& m = Open(3);
    int getest = 0;
    for (int i = 0; i < m.AantalVelden(); ++i) {
        const QString tekens = m.Opgave(i).tekens;
        // An empty set means the box has no character rule of its own.
        if (tekens.isEmpty()) continue;
        SCOPED_TRACE(m.Opgave(i).kop.toStdString());
        for (int n = 0; n < 20 && m.HuidigVeld != i; ++n)
            Toets(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), m.Text1(i));
        QLineEdit& vak = *m.Text1(i);
        vak.setText(tekens.left(1));
        vak.setCursorPosition(1);
        // The first text starts with an allowed character, so a box that kept the good part and
        // dropped the rest would fail.
        for (const QString geweigerd : {tekens.left(1) + "a", QStringLiteral("😀"), QStringLiteral("1 000")}) {
            // Wiping the panel makes every refusal show its own message; one left from the
            // previous paste would hide a silent refusal.
            WisMelding();
            QApplication::clipboard()->setText(geweigerd);
            QTest::keyClick(&vak, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(vak.text().toStdString(), tekens.left(1).toStdString()) << geweigerd.toStdString();
            EXPECT_EQ(vak.cursorPosition(), 1);
            EXPECT_EQ(Paneel3().toStdString(), KaartScherm::TekenMelding(tekens).toStdString());
        }
        // The paste goes in at the caret, behind the character already there: a set starting with
        // "01" would turn "0" into "001".
        QApplication::clipboard()->setText(tekens.left(2));
        QTest::keyClick(&vak, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(vak.text().toStdString(), (tekens.left(1) + tekens.left(2)).toStdString());
        ++getest;
    }
    // Without this the test would pass with nothing checked if no box had a character rule.
    EXPECT_GT(getest, 0) << "geen vak met een eigen tekenregel";
}
