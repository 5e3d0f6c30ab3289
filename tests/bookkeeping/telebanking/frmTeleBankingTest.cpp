// The telebanking screen as a user works it: "TeleBanking", Enter on the bank journal, a file
// chosen in the file list, the date typed, "&Importeren" pressed; the same file again, a file
// of the wrong layout, and "Verwijder".
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/telebanking/TelebankTestHelpers.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/WachtTot.h"

#include <QFileSystemModel>
#include <QListWidget>
#include <QSignalSpy>
#include <QPushButton>
#include <QTreeView>

namespace {

// A ".940" statement in the bank's folder of an MT940 journal is listed under ".SWI".
QString NaamInDeBankmap(const QString& naam) {
    // The comparison is case-sensitive, and names with another ending come back unchanged, so
    // tests can pass CSV names through it too. chopped(4) takes off ".940": "sns-maart-2024.940"
    // gives "sns-maart-2024.SWI".
    return naam.endsWith(".940") ? naam.chopped(4) + ".SWI" : naam;
}

// The balances must stay in step with the two transactions: 0,00 plus the credit of 1,56 minus the
// debit of 700,00 gives the debit closing balance of 698,44. Both value dates, 5 and 6 March 2024,
// lie after the start date 01-03-2024 that the tests type, so an import books two lines.
const QByteArray SchermAfschrift =
    ":20:P1\r\n:25:NL69INGB0123456789EUR\r\n:60F:C240304EUR0,00\r\n"
    ":61:2403050305C1,56NTRF\r\n:86:/REMI/USTD//Fakt 121/\r\n"
    ":61:2403060306D700,00NTRF\r\n:86:/REMI/USTD//Huur maart/\r\n:62F:D240306EUR698,44\r\n";

} // namespace

// The tests share one journal, BANK, and reach the screen through the menu with real key presses.
// A key goes to whichever widget has the focus, so the order of the Enter presses matters, and
// many tests assert the focus before the next key.
class frmTeleBankingTest : public TelebankTest {
  protected:
    // Goes by way of the journal list: the cursor is put on BANK and Enter opens the telebanking
    // screen for it. The journal must therefore be set up with BankDagboek first, and files that
    // should be seen at opening must already be in the folder.
    frmTeleBanking& OpenVoorBank() {
        auto& lijst = Open("mnuTeleBanking");
        NaarDagboek(lijst, "BANK");
        Toets(Qt::Key_Return);
        return FormRegistry::Get<frmTeleBanking>();
    }
    // Reads the rows in the order shown, so a comparison with this list checks the sorting as well
    // as the names.
    static QStringList Bestanden(frmTeleBanking& s) {
        QStringList uit;
        for (int i = 0; i < s.File1->count(); ++i)
            uit << s.File1->item(i)->text();
        return uit;
    }
};

// Checks what the screen derives from the journal's format name: bank, file kind, file pattern and
// folder. The second half repeats this for formats whose names map less directly, such as
// FRIESLAND, which comes out as RABOBANK.
TEST_F(frmTeleBankingTest, OpensForTheBankJournalWithItsBankFormatAndFolder) {
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    Bestand("ING-BANK", "b.swi", SchermAfschrift);
    Bestand("ING-BANK", "a.940", SchermAfschrift);
    // Lies in the same folder but does not fit an MT940 journal: it has to be missing from the
    // file list and still be present on disk.
    Bestand("ING-BANK", "c.csv", "x");
    auto& s = OpenVoorBank();
    // An assertion rather than an expectation, because the rest reads a screen that must be up
    // first.
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // The faults are joined into one string and compared with an empty one, so a failure prints
    // each of them instead of just a count.
    EXPECT_EQ(SchermZicht::Fouten(s).join(" | ").toStdString(), "");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "ING-BANK");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 1), "SWI");
    // The pattern is in small letters while the renamed file ends in ".SWI"; the list below holds
    // both "a.SWI" and "b.swi", so the match must ignore case.
    EXPECT_EQ(s.Patroon(), "*.swi");
    EXPECT_EQ(s.Dir1Path(), BankMap("ING-BANK"));
    // the ".940" statement got the format's extension
    EXPECT_EQ(Bestanden(s), QStringList({"a.SWI", "b.swi"}));
    EXPECT_EQ(QDir(BankMap("ING-BANK")).entryList(QDir::Files), QStringList({"a.SWI", "b.swi", "c.csv"}));
    EXPECT_EQ(s.MaskEdBox1->displayText(), "01-01-2024");
    // With the focus on the file list, a user can choose a file with Enter straight after opening;
    // the other tests build on this.
    EXPECT_EQ(QApplication::focusWidget(), s.File1);

    // other formats
    const struct {
        // formaat goes into the journal; bank and soort are the two cells expected in the grid.
        // Each expected pattern is "*." with the first three characters of soort in small letters,
        // so "---------" gives "*.---".
        const char *formaat, *bank, *soort, *patroon;
    } gevallen[] = {{"ABN-AMROBANK TAB", "ABN-AMROBANK", "TAB", "*.tab"},
                    {"GEEN FORMAAT", "GEEN FORMAAT.", "---------", "*.---"},
                    {"FRIESLAND", "RABOBANK", "CSV", "*.csv"},
                    {"SNS-BANK CSV", "SNS-BANK", "CSV", "*.csv"}};
    for (const auto& g : gevallen) {
        // The screen is unloaded before the journal gets its next format, so that OpenVoorBank
        // goes through a new opening and the values checked belong to this case.
        s.Unload();
        BankDagboek(g.formaat, "NL69INGB0123456789");
        auto& t = OpenVoorBank();
        EXPECT_EQ(t.MSHFlexGrid1->TextMatrix(1, 0), g.bank) << g.formaat;
        EXPECT_EQ(t.MSHFlexGrid1->TextMatrix(1, 1), g.soort) << g.formaat;
        EXPECT_EQ(t.Patroon(), g.patroon) << g.formaat;
    }
}

// ".940" statements in the bank's folder get the extension ".SWI" each time the screen becomes
// active; a statement whose new name is taken already, in any letter case, keeps its name and
// its neighbour keeps its content; ".940" files elsewhere, and in the folder of a CSV journal,
// keep their names.
TEST_F(frmTeleBankingTest, Mt940StatementsDeliveredAs940AreRenamedWithoutOverwritingAnything) {
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    // Differs from SchermAfschrift on purpose: if a rename replaced the neighbouring file, the
    // content checks below would show it.
    const QByteArray ander = ":20:ANDER\r\n:25:NL69INGB0123456789EUR\r\n";
    // A space, an accent and a character outside the basic Unicode plane must survive the rename
    // unchanged.
    Bestand("ING-BANK", "maart Café 🍞.940", SchermAfschrift);
    Bestand("ING-BANK", "april.940", SchermAfschrift);
    // The new name would be "april.SWI", which differs from this file in case alone. On a
    // case-sensitive file system both could exist, so this case demands a comparison that ignores
    // case; "mei" below covers the exact clash.
    Bestand("ING-BANK", "april.swi", ander);
    Bestand("ING-BANK", "mei.940", SchermAfschrift);
    Bestand("ING-BANK", "mei.SWI", ander);
    // Has neither extension of the rename, so it keeps its name; it is still expected in the list,
    // although the pattern shown for this format is "*.swi".
    Bestand("ING-BANK", "juni.sta", SchermAfschrift);
    Bestand("ING-BANK/archief", "2025.940", SchermAfschrift);
    Bestand("RABOBANK", "r.940", SchermAfschrift);
    // Gives "(weg)" for a file that cannot be opened, so a vanished file fails with a clear
    // difference instead of looking like an empty one.
    const auto inhoud = [&](const QString& naam) {
        QFile f(BankMap("ING-BANK") + "/" + naam);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(weg)");
    };
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // Reads the folder itself rather than the list on the screen, so a file lost or doubled by the
    // rename shows up here even if the screen would hide it.
    EXPECT_EQ(QDir(BankMap("ING-BANK")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList({"april.940", "april.swi", "juni.sta", "maart Café 🍞.SWI", "mei.940", "mei.SWI"}));
    EXPECT_EQ(inhoud("maart Café 🍞.SWI"), SchermAfschrift);
    EXPECT_EQ(inhoud("april.940"), SchermAfschrift);
    EXPECT_EQ(inhoud("april.swi"), ander);
    EXPECT_EQ(inhoud("mei.940"), SchermAfschrift);
    EXPECT_EQ(inhoud("mei.SWI"), ander);
    // the kept ones stay in the list, to be chosen as they are
    EXPECT_EQ(Bestanden(s),
              QStringList({"april.940", "april.swi", "juni.sta", "maart Café 🍞.SWI", "mei.940", "mei.SWI"}));
    EXPECT_TRUE(QFile::exists(BankMap("ING-BANK") + "/archief/2025.940"));
    EXPECT_TRUE(QFile::exists(BankMap("RABOBANK") + "/r.940"));

    // a statement saved while the screen is open is renamed when the screen is active again
    Bestand("ING-BANK", "juli.940", SchermAfschrift);
    // Closing and opening again makes the screen active once more, which is the moment at which
    // the renaming takes place.
    s.Unload();
    auto& t = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return t.isVisible(); }));
    EXPECT_TRUE(Bestanden(t).contains("juli.SWI"));
    // and it imports under its new name
    ASSERT_EQ(QApplication::focusWidget(), t.File1);
    // The statement is picked by its name because other files sort before it, and a bare Enter
    // would choose whichever row is current.
    t.File1->setCurrentItem(t.File1->findItems("juli.SWI", Qt::MatchExactly).value(0));
    Toets(Qt::Key_Return);
    // The first Enter took the file and moved on to the date box. After the typed date one Enter
    // goes to the import button and the next one presses it.
    Typ("01032024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.");

    // a CSV journal of the same bank leaves ".940" files alone
    Bestand("ING-BANK", "aug.940", SchermAfschrift);
    t.Unload();
    // The same journal gets a CSV format. Its bank folder stays the same, so just the format can
    // explain why "aug.940" is now left alone.
    BankDagboek("ING-BANK CSV", "NL69INGB0123456789");
    auto& u = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return u.isVisible(); }));
    EXPECT_TRUE(QFile::exists(BankMap("ING-BANK") + "/aug.940"));
}

// A statement file without a statement in it is refused, as a refusal, when it is imported.
TEST_F(frmTeleBankingTest, AFileWithoutAStatementIsRefusedInRed) {
    // The two files have a valid outer form without any transaction: one holds the MT940 envelope
    // blocks and an end mark, the other just the row of column headings.
    const struct {
        const char *formaat, *map, *bestand;
        QByteArray inhoud;
    } gevallen[] = {
        {"ING-BANK MT940", "ING-BANK", "leeg.swi",
         "{1:F01INGBNL2AXXXX0000000000}{2:I940INGBNL2AXXXN}{4:\r\n-}\r\n"},
        {"ING-BANK CSV", "ING-BANK", "leeg.csv",
         "\"Datum\";\"Naam / Omschrijving\";\"Rekening\";\"Tegenrekening\";\"Code\";\"Af Bij\";\"Bedrag "
         "(EUR)\";\"Mutatiesoort\";\"Mededelingen\";\"Saldo na mutatie\";\"Tag\"\r\n"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.formaat);
        BankDagboek(g.formaat, "NL69INGB0123456789");
        // Both cases use the ING-BANK folder, so it is emptied first and Enter meets the file of
        // this case alone.
        QDir(BankMap(g.map)).removeRecursively();
        Bestand(g.map, g.bestand, g.inhoud);
        // Taken after the journal and the file are in place, so a difference at the end can come
        // from the screen and the import alone.
        const QString voor = Stand();
        auto& s = OpenVoorBank();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
        Toets(Qt::Key_Return);
        // The choice itself is accepted, since the layout is right; that there is no statement in
        // the file comes out at the press of the button.
        ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
        Typ("01032024");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(), "Het bestand is niet ingelezen: het bestand bevat geen afschrift.");
        // The text alone does not show that the message is presented as a refusal, so the colours
        // of the status panel are checked too: white on red.
        const QPalette p = MDIForm1::Instance().Panel(3)->palette();
        EXPECT_EQ(p.color(QPalette::Window), MDIForm1::VbKleur(Kleur::Rood));
        EXPECT_EQ(p.color(QPalette::WindowText), MDIForm1::VbKleur(Kleur::Wit));
        EXPECT_EQ(Stand(), voor);
        s.Unload();
    }
}

// Statements under the names the banks give them (account and period) stand whole in the file
// list, at the first opening and after the folder list opens another folder with longer names.
TEST_F(frmTeleBankingTest, StatementNamesAsTheBanksGiveThemStandWhole) {
    // Whether a name fits depends on the space it gets, so the window is set to a fixed size
    // before anything is measured.
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    Bestand("ING-BANK", "NL69INGB0123456789_01-03-2026_31-03-2026.sta", SchermAfschrift);
    Bestand("ING-BANK", "maart.swi", SchermAfschrift);
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // The order ignores case: "maart" comes before "NL69", whereas a comparison by character code
    // would put the capital N first.
    EXPECT_EQ(Bestanden(s), QStringList({"maart.swi", "NL69INGB0123456789_01-03-2026_31-03-2026.sta"}));
    // TekstZicht looks for texts that are cut short, and the result is joined so that a failure
    // names them. An empty string means that each file name is shown in full.
    EXPECT_EQ(TekstZicht::Ingekort(s).join(" | ").toStdString(), "");
    EXPECT_EQ(SchermZicht::Fouten(s).join(" | ").toStdString(), "");

    // The folder name has spaces, accents and an emoji, so that opening it also checks how such a
    // path passes through the folder model.
    const QString archief = BankMap("ING-BANK") + "/archief 2025 Café Über 🍞";
    ASSERT_TRUE(QDir().mkpath(archief));
    Bestand("ING-BANK/archief 2025 Café Über 🍞",
            "MT940_NL69INGB0123456789_20251201_20251231_Zakelijke_Rekening.940", SchermAfschrift);
    // The folder is opened with the keyboard: it is made current in the tree and Enter opens it,
    // so the tree needs the focus first.
    s.Dir1->setFocus();
    s.Dir1->setCurrentIndex(s.Dir1Model->index(archief));
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Dir1Path(), archief);
    // The statement keeps its ".940" here, because this is a folder below the bank's own one, and
    // it is listed under that name.
    EXPECT_EQ(Bestanden(s), QStringList({"MT940_NL69INGB0123456789_20251201_20251231_Zakelijke_Rekening.940"}));
    EXPECT_EQ(TekstZicht::Ingekort(s).join(" | ").toStdString(), "");
    EXPECT_EQ(SchermZicht::Fouten(s).join(" | ").toStdString(), "");
}

// The folder tree fills in the background, and each parent that is read can add rows above the
// open folder and shift it. The test therefore looks at the position twice: once as soon as it is
// right, and once after the whole path has been read.
TEST_F(frmTeleBankingTest, TheOpenFolderStandsInSightHoweverDeepItIs) {
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    QString diep = BankMap("ING-BANK");
    // Twelve levels, numbered 0 to 11, so the deepest folder is "afschriften-van-de-bank-11". With
    // an indentation per level, the name would lie far to the right unless the view scrolls along.
    for (int i = 0; i < 12; ++i)
        diep += QStringLiteral("/afschriften-van-de-bank-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(diep));
    // The spy has to exist before Dir1Open, or folders read in between would be missing from its
    // record and the wait for the whole path could not end well.
    QSignalSpy gelezen(s.Dir1Model, &QFileSystemModel::directoryLoaded);
    s.Dir1Open(diep);
    // The name of the open folder starts at the left edge of the view, with the branch mark
    // before it, also once the model has read the parents in the background.
    const auto inZicht = [&] {
        // The current index is asked for again at every attempt, since the model may still be
        // changing while the test waits.
        const QModelIndex i = s.Dir1->currentIndex();
        if (!i.isValid() || i.data().toString() != "afschriften-van-de-bank-11") return false;
        const QRect r = s.Dir1->visualRect(i);
        // The name may start between half an indentation and one indentation plus four pixels.
        // With an indentation of 20 that is from 10 to 24: room for the branch mark, but not for a
        // further level. The row must also fall within the height of the view.
        return r.left() >= s.Dir1->indentation() / 2 && r.left() <= s.Dir1->indentation() + 4 &&
               r.top() >= 0 && r.bottom() <= s.Dir1->viewport()->height();
    };
    ASSERT_TRUE(WachtTot(inZicht, 5000))
        << s.Dir1->visualRect(s.Dir1->currentIndex()).x() << " of " << s.Dir1->viewport()->width();
    // Once the model has read every folder on the way to it, the name is still in sight.
    const auto allesGelezen = [&] {
        // The list is built anew on each call, because the spy keeps collecting signals while
        // WachtTot repeats the question.
        QStringList mappen;
        for (const QList<QVariant>& sein : gelezen)
            mappen << sein.at(0).toString();
        // Walks from the deepest folder up to the root. One folder that has not been reported yet
        // ends the walk with false, and the wait tries again; cdUp fails at the root, and by then
        // each folder on the way has been found.
        for (QDir map(diep);; ) {
            if (!mappen.contains(map.absolutePath())) return false;
            if (!map.cdUp()) return true;
        }
    };
    ASSERT_TRUE(WachtTot(allesGelezen));
    // Asked again because the later reads may have moved the rows after the first check had
    // already passed.
    EXPECT_TRUE(WachtTot(inZicht));
}

// One long session, in which each step relies on the lines left by the one before: one typed line,
// two imported, a repeated import, a line of another journal, and then the removal of everything
// in BANK.
TEST_F(frmTeleBankingTest, ImportByTypedKeysThenAgainThenDelete) {
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    Bestand("ING-BANK", "maart.swi", SchermAfschrift);
    // a typed line of the journal ahead of the import, and a line of another journal after
    BoekingTest::Lijn getypt;
    getypt.regel = 1;
    getypt.s = "BANK";
    getypt.reken = 8000;
    getypt.tegen = 1020;
    getypt.centen = 500;
    ASSERT_TRUE(BoekingTest::Voeg(db(), getypt));
    // The home screen behind the import shows the count of booking lines as the lines go in and out.
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    // Reads the grid at each call, so the same expression can be used before and after the lines
    // change.
    auto regelsThuis = [&] { return thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0); };
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    ASSERT_EQ(QApplication::focusWidget(), s.File1);
    Toets(Qt::Key_Return); // choose maart.swi
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
    // Just the digits are typed; the mask of the box supplies the dashes, as the next check shows.
    Typ("01032024");
    EXPECT_EQ(s.MaskEdBox1->displayText(), "01-03-2024");
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1[1]);
    Toets(Qt::Key_Return); // "&Importeren"
    EXPECT_EQ(Paneel3().toStdString(), "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.");
    // The typed line and the two imported ones together.
    EXPECT_EQ(regelsThuis(), "3 boekingsregels");
    // The typed line keeps number 1 and the import continues at 2. The credit of 1,56 is booked as
    // -1,56 on 1300 with D, the debit of 700,00 as a positive amount on 1600 with C, both against
    // 1020.
    EXPECT_EQ(Regels(), QStringList({"1 8000  0 0 2024-03-01 5,00 1020  0 N",
                                     "2 1300 D 0 0 2024-03-05 -1,56 1020 Fakt 121 -2 N",
                                     "3 1600 C 0 0 2024-03-06 700,00 1020 Huur maart -2 N"}));
    // the date box keeps the date chosen: a newer one would keep out the next statement's lines
    // with earlier value dates
    EXPECT_EQ(s.MaskEdBox1->displayText(), "01-03-2024");
    EXPECT_EQ(module1ext::BankDagboekDatum, "01-03-2024");
    // No working file may stay behind in the user's bank folder after an import.
    EXPECT_FALSE(QFile::exists(BankMap("ING-BANK") + "/output.asc"));
    // The focus remains on the import button, so the next Enter repeats the import without
    // choosing the file again.
    EXPECT_EQ(QApplication::focusWidget(), s.Command1[1]);

    // the same file again: both lines are in the journal already
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(),
              "Er zijn geen nieuwe ING-Bank-boekingen geimporteerd. 2 regel(s) stonden al in het dagboek en "
              "zijn overgeslagen.");
    EXPECT_EQ(Regels().size(), 3);

    // a line of another journal after the imported ones keeps its place in one sequence
    BoekingTest::Lijn kas;
    // Number 4 follows the three lines of BANK. After these are removed it must have moved up to
    // 1.
    kas.regel = 4;
    kas.s = "KAS";
    kas.reken = 8000;
    kas.tegen = 1000;
    kas.centen = 100;
    ASSERT_TRUE(BoekingTest::Voeg(db(), kas));

    // "Verwijder": asked first, naming how many lines go
    platform::MessageService::QueueAnswer(platform::vbNo);
    QTest::mouseClick(s.Label2[1], Qt::LeftButton);
    // Guards the call to back() below, which may not be used on an empty container.
    ASSERT_FALSE(platform::MessageService::Shown().empty());
    EXPECT_EQ(platform::MessageService::Shown().back().prompt,
              "Wilt u alle 3 boekingsregels van dagboek BANK verwijderen, ook de regels die met de hand zijn "
              "ingevoerd?");
    // After "no" nothing has gone. The count in the question is three and not four, as the KAS
    // line is not part of this journal.
    EXPECT_EQ(Regels().size(), 3);
    platform::MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Label2[1], Qt::LeftButton);
    EXPECT_EQ(Regels(), QStringList());
    // Two things at once: the line of the other journal is still there, and the numbering has
    // closed the gap, from 4 to 1.
    EXPECT_EQ(db().Scalar("SELECT Regel FROM TABELB WHERE S = 'KAS'").toInt(), 1);
    // All three removed lines were booked against 1020, so its total has to return to zero along
    // with them.
    EXPECT_EQ(Totaal(1020), 0);
    EXPECT_EQ(Paneel3().toStdString(), "Er zijn 3 boekingsregels van dagboek BANK verwijderd.");
    EXPECT_EQ(regelsThuis(), "1 boekingsregels"); // the other journal's line

    // Esc closes the screen
    s.File1->setFocus();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(frmTeleBankingTest, AFileOfTheWrongLayoutIsRefusedWhenChosenAndAtThePress) {
    BankDagboek("ING-BANK CSV", "NL69INGB0123456789");
    // Eight fields, where a file with nine ("goed.csv" below) is accepted for the same format.
    Bestand("ING-BANK", "acht.csv", "a,b,c,d,e,f,g,h\r\n");
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(),
              "Het bestand dat u heeft geselecteerd, heeft niet het juiste formaat.");
    // After a refused choice the user stays in the list and can pick another file at once.
    EXPECT_EQ(QApplication::focusWidget(), s.File1);
    // The same text is expected again, so the old message has to be wiped first; otherwise the
    // second check would pass on the first message.
    WisMelding();
    // Goes to the button directly, past the choice in the list: the press must check the layout
    // for itself.
    s.Command1[1]->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(),
              "Het bestand dat u heeft geselecteerd, heeft niet het juiste formaat.");

    // a date box without a date
    Bestand("ING-BANK", "goed.csv", "a,b,c,d,e,f,g,h,i\r\n");
    // The file was added while the screen was open, so the folder is opened again to bring it into
    // the list.
    s.Dir1Open(BankMap("ING-BANK"));
    // Row 0 is "acht.csv", which sorts before "goed.csv".
    s.File1->setCurrentRow(1);
    s.File1->setFocus();
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
    Typ("1");
    s.MaskEdBox1->setText("");
    // Enter lets the user leave the empty date box without a message; the complaint comes with the
    // second Enter, at the press of the button.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), "U heeft geen datum ingevoerd. Probeer opnieuw.");
    // typing "a" goes to "&Afsluiten"
    s.MaskEdBox1->setFocus();
    Toets(Qt::Key_A);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1[0]);
}

TEST_F(frmTeleBankingTest, EachBankAndFormatImportsItsOwnFixtureByTypedKeys) {
    // A row of 19 fields of which four are filled: date, account, signed amount and description.
    // The amount has a point as decimal mark and the description stands in single quotes; the line
    // expected below shows "-12,50" and no quotes.
    QStringList sns(19, QString());
    sns[0] = "16-03-2024";
    sns[1] = "0123456789";
    sns[10] = "-12.50";
    sns[17] = "'Boodschappen'";
    // rekening is the account set in the journal, melding the text of the status panel, and regels
    // the booking lines in the notation of Regels().
    const struct {
        const char *formaat, *map, *bestand, *rekening;
        QByteArray inhoud;
        const char* melding;
        QStringList regels;
    } gevallen[] = {
        {"ING-BANK MT940",
         "ING-BANK",
         "a.swi",
         "NL69INGB0123456789",
         SchermAfschrift,
         "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.",
         {"1 1300 D 0 0 2024-03-05 -1,56 1020 Fakt 121 -2 N",
          "2 1600 C 0 0 2024-03-06 700,00 1020 Huur maart -2 N"}},
        {"SNS-BANK MT940",
         "SNS-BANK",
         "a.940",
         "NL69INGB0123456789",
         SchermAfschrift,
         "Er zijn 2 SNS-Bank-boekingen geimporteerd in de administratie.",
         {"1 1300 D 0 0 2024-03-05 -1,56 1020 Fakt 121 -2 N",
          "2 1600 C 0 0 2024-03-06 700,00 1020 Huur maart -2 N"}},
        {"RABOBANK MT940",
         "RABOBANK",
         "a.swi",
         "NL12RABO0123456789",
         ":20:R\r\n:25:NL12RABO0123456789 "
         "EUR\r\n:60F:C240319EUR0,00\r\n:61:2403200320C000000000025,00N541NONREF\r\nNL32INGB0000012345 Klant\r\n"
         ":86:/REMI/Fakt 7\r\n:62F:C240320EUR25,00\r\n",
         "Er zijn 1 RABOBANK-boekingen geimporteerd in de administratie.",
         {"1 1300 D 0 0 2024-03-20 -25,00 1020 Fakt 7 -2 N"}},
        {"ING-BANK CSV",
         "ING-BANK",
         "a.csv",
         "NL69INGB0123456789",
         "\"20240305\",\"Klant "
         "BV\",\"NL69INGB0123456789\",\"\",\"OV\",\"Bij\",\"12,50\",\"Overschrijving\",\"Fakt 121\"\r\n",
         "Er zijn 1 ING-Bank-boekingen geimporteerd in de administratie.",
         {"1 1300 0 0 0 2024-03-05 -12,50 1020 Fakt 121 -2 N"}},
        {"RABOBANK CSV",
         "RABOBANK",
         "a.csv",
         "123456789",
         "Boekdatum,Valutadatum,Rek.nr.klant,Muntsoort,Bedrag,Bij/Af,Transactiesoort,Tegenrekening,Naam "
         "(tegenrekening),"
         "Adres (tegenrekening),Postcode Woonplaats (tegenrekening),Betalingskenmerk,Omschrijving\r\n"
         "21-03-2024,21-03-2024,0123456789,EUR,\"3,10\",Af,BA,,Winkel,,,,Pinbetaling\r\n",
         "Er zijn 1 RABOBANK-boekingen geimporteerd in de administratie.",
         {"1 1600 0 0 0 2024-03-21 3,10 1020 Pinbetaling -2 N"}},
        {"SNS-BANK CSV",
         "SNS-BANK",
         "a.csv",
         "123456789",
         sns.join(',').toUtf8() + "\r\n",
         "Er zijn 1 SNS-Bank-boekingen geimporteerd in de administratie.",
         {"1 4 0 0 0 2024-03-16 -12,50 1020 Boodschappen -2 N"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.formaat);
        // Starts each case with an empty booking table, so the expected numbers begin at 1 and the
        // equal ING and SNS statements do not meet each other's lines.
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        // For the Rabobank and SNS CSV cases the journal has 123456789 while the file says
        // 0123456789: the leading zero must not keep the lines out.
        BankDagboek(g.formaat, g.rekening);
        QDir(BankMap(g.map)).removeRecursively();
        Bestand(g.map, g.bestand, g.inhoud);
        auto& s = OpenVoorBank();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
        ASSERT_EQ(QApplication::focusWidget(), s.File1);
        // With one file in the list, Enter can choose no other.
        ASSERT_EQ(s.File1->count(), 1);
        Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
        Typ("01032024");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(), g.melding);
        EXPECT_EQ(Regels().join(" | ").toStdString(), g.regels.join(" | ").toStdString());
        // Lists everything in the folder, so this also shows that the import leaves no extra file.
        // For the SNS statement "a.940" the name expected is "a.SWI".
        EXPECT_EQ(QDir(BankMap(g.map)).entryList(QDir::Files), QStringList{NaamInDeBankmap(g.bestand)});
        // The date in the box must be stored with the journal. "01-03-2024" is turned into
        // "2024-03-01" for the comparison, and left(10) drops a time part if there is one.
        EXPECT_EQ(db().Scalar("SELECT Datum FROM TABELC WHERE BOEK = 'BANK'").toString().left(10),
                  QDate::fromString(s.MaskEdBox1->displayText(), "dd-MM-yyyy").toString("yyyy-MM-dd"));
        s.Unload();
    }
}

namespace {

// The real-layout statements, kept with the fuzz corpus as its seeds.
QByteArray EchtAfschrift(const char* pad) {
    // SUITE_TESTS_DIR must be defined by the build as a string literal, since it is joined to the
    // rest of the path at compile time. The paths in the tables are relative to the corpus folder.
    QFile f(QStringLiteral(SUITE_TESTS_DIR "/../fuzz/corpus/") + QString::fromLatin1(pad));
    // A file that cannot be opened fails the test with its path, but the function still returns,
    // with empty content.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad;
    return f.readAll();
}

} // namespace

TEST_F(frmTeleBankingTest, RealStatementsOfTheThreeBanksImportEveryLineOfTheAccountOnce) {
    // relations known by their accounts, so the MT940 lines find them
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1023, "Café Bakker"));
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET iban_1 = 'NL20RABO0300123456' WHERE num = 1023"));
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1024, "Müller"));
    // Stored with spaces and in the second account field, while the Rabobank statement has the
    // number unbroken. The line expected there still carries relation 1024.
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET iban_2 = 'NL75 INGB 0001 2345 67' WHERE num = 1024"));
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 2001, "Verhuur Über BV"));
    ASSERT_TRUE(db().Exec("UPDATE TABELI SET iban_1 = 'NL66RABO0160878799' WHERE num = 2001"));
    // an administration whose booking period holds both years of the statements
    module1ext::BoekingsPeriodeVan = "01-01-2013";
    module1ext::BoekingsPeriodeTot = "31-12-2025";
    const struct {
        // woord is the bank's name as the messages spell it, which differs from the format name:
        // "ING-Bank" for "ING-BANK MT940".
        const char *formaat, *map, *bestand, *rekening, *woord;
        // The description here holds at most 30 characters, with an emoji counted as a single one
        // and a space at the end dropped. "Factuur 2024-031 onderhoud waterontharder ✅" becomes
        // "Factuur 2024-031 onderhoud wat".
        QStringList regels; // "regel reken soort relat faktuur datum bedrag tegen oms art dbsoort"
        QStringList volledig; // the whole description and the counterparty's account, per line
    } gevallen[] = {
        {"ING-BANK MT940",
         "ING-BANK",
         "mt940_ing/ing-maart-2024.sta",
         "NL69INGB0123456789",
         "ING-Bank",
         {"1 1300 D 1023 0 2024-03-04 -125,00 1020 Factuur 2024-017 croissants 🥐 -2 N",
          "2 1600 C 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N",
          "3 1600 C 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N",
          "4 1600 C 2001 0 2024-03-06 700,00 1020 Huur maart 2024 Über-kantoor -2 N",
          "5 1300 D 0 0 2024-03-02 -40,00 1020 Terugbetaling lunch -2 N",
          "6 1300 D 0 0 2024-03-02 -40,00 1020 Terugbetaling lunch -2 N"},
         {"Factuur 2024-017 croissants 🥐 en broodjes, met dank|NL20RABO0300123456",
          "Kosten betaalverkeer februari zakelijk pakket|NL69INGB0123456789",
          "Kosten betaalverkeer februari extra pinpas|NL69INGB0123456789",
          "Huur maart 2024 Über-kantoor|NL66RABO0160878799", "Terugbetaling lunch|NL91ABNA0417164300",
          "Terugbetaling lunch|NL02ABNA0123456789"}},
        {"SNS-BANK MT940",
         "SNS-BANK",
         "mt940_ing/sns-maart-2024.940",
         "NL12SNSB0123456789",
         "SNS-Bank",
         {"1 1600 C 0 0 2024-03-14 42,75 1020 Lunch team maart, bon 4471 -2 N",
          "2 1300 D 0 0 2024-03-15 -1250,00 1020 Factuur 2024-031 onderhoud wat -2 N",
          "3 1600 C 0 0 2024-03-15 12,10 1020 Abonnement maart -2 N"},
         {"Lunch team maart, bon 4471|NL20INGB0001234567",
          "Factuur 2024-031 onderhoud waterontharder ✅|NL39RABO0300065264",
          "Abonnement maart|NL59INGB0000000001"}},
        {"RABOBANK MT940",
         "RABOBANK",
         "mt940_rabobank/rabobank-oud-2013.swi",
         "0123456789",
         "RABOBANK",
         {"1 1600 C 0 0 2013-01-31 45,00 1020 Café Zoë 🍞 lunch vergadering j -2 N",
          "2 1300 D 0 0 2013-01-31 -250,00 1020 Factuur 2013-004 Betaling dank -2 N"},
         {"Café Zoë 🍞 lunch vergadering januari 2013 bon 12|987654321",
          "Factuur 2013-004 Betaling dank u wel|P0001234567"}},
        {"RABOBANK MT940",
         "RABOBANK",
         "mt940_rabobank/rabobank-iban-2024.swi",
         "NL12RABO0123456789",
         "RABOBANK",
         {"1 1300 D 1024 0 2024-03-04 -300,00 1020 bijdrage maart 2024 🎉 -2 N",
          "2 1600 C 0 0 2024-03-05 89,95 1020 Energie Über BV -2 N",
          "3 1600 C 0 0 2024-03-06 15,00 1020 Kosten Rabo BasisPakket maart -2 N"},
         {"bijdrage maart 2024 🎉|NL75INGB0001234567", "Energie Über BV|NL44ABNA0123456789",
          "Kosten Rabo BasisPakket maart|"}},
        {"ING-BANK CSV",
         "ING-BANK",
         "csv_ing/ing-nieuw-2024.csv",
         "NL69INGB0123456789",
         "ING-Bank",
         {"1 1300 0 0 0 2024-03-04 -125,00 1020 Naam: Café Bakker 🍞 Omschrijvi -2 N",
          "2 1600 0 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N",
          "3 1600 0 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N",
          "4 1600 0 0 0 2024-03-06 1234,00 1020 Huur maart, kantoor -2 N"},
         {"Naam: Café Bakker 🍞 Omschrijving: Factuur 2024-017 IBAN: NL20RABO0300123456|NL20RABO0300123456",
          "Kosten betaalverkeer februari zakelijk pakket|", "Kosten betaalverkeer februari extra pinpas|",
          "Huur maart, kantoor|NL66RABO0160878799"}},
        // the current export: ";" between the fields, thousands marks in the amounts
        {"ING-BANK CSV",
         "ING-BANK",
         "csv_ing/ing-puntkomma-2025.csv",
         "NL69INGB0123456789",
         "ING-Bank",
         {"1 1300 0 0 0 2025-01-02 -2000132,35 1020 Naam: Café Zoë Bouw 🏗️ Omschri -2 N",
          "2 1600 0 0 0 2025-01-03 2,50 1020 Kosten betaalverkeer december -2 N",
          "3 1600 0 0 0 2025-01-06 1234,00 1020 Naam: Verhuur Über BV Omschrij -2 N"},
         {"Naam: Café Zoë Bouw 🏗️ Omschrijving: Factuur 2025-001; verbouwing IBAN: NL20RABO0300123456 "
          "Valutadatum: 02-01-2025|NL20RABO0300123456",
          "Kosten betaalverkeer december zakelijk pakket|",
          "Naam: Verhuur Über BV Omschrijving: Huur januari ✅ IBAN: NL66RABO0160878799 Machtiging ID: "
          "M-2024-17 Incassant ID: NL98ZZZ123456780000 Doorlopende incasso Valutadatum: 06-01-2025|"
          "NL66RABO0160878799"}},
        {"ING-BANK CSV",
         "ING-BANK",
         "csv_ing/ing-oud-2013.csv",
         "123456789",
         "ING-Bank",
         {"1 1300 0 0 0 2013-03-04 -40,00 1020 Terugbetaling lunch 🍕 -2 N",
          "2 1600 0 0 0 2013-03-05 17,50 1020 Pasvolgnr 001 05-03-2013 19:12 -2 N",
          "3 1600 0 0 0 2013-03-06 89,95 1020 Energie BV -2 N"},
         {"Terugbetaling lunch 🍕|9876543", "Pasvolgnr 001 05-03-2013 19:12|P1234567", "Energie BV|"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bestand);
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        BankDagboek(g.formaat, g.rekening);
        QDir(BankMap(g.map)).removeRecursively();
        // The corpus path has a subfolder in it, while the bank's folder should get the bare file
        // name.
        const QString naam = QFileInfo(QString::fromLatin1(g.bestand)).fileName();
        Bestand(g.map, naam, EchtAfschrift(g.bestand));
        auto& s = OpenVoorBank();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
        ASSERT_EQ(Bestanden(s), QStringList{NaamInDeBankmap(naam)});
        Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
        // Earlier than the oldest line in the tables, 31 January 2013, so the start date refuses
        // nothing.
        Typ("01012013");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(), QStringLiteral("Er zijn %1 ").arg(g.regels.size()).toStdString() +
                                               g.woord + "-boekingen geimporteerd in de administratie.");
        EXPECT_EQ(Regels().join("\n").toStdString(), g.regels.join("\n").toStdString());
        QStringList volledig;
        // Takes the newest rows, as many as this case should have booked, since the loop empties
        // TABELB but not this table. The dates are compared as text: "2013-01-31" is greater than
        // "2013".
        auto q = db().Query("SELECT Omschrijving, Tegenrekening FROM TelebankRegel WHERE S = 'BANK' AND "
                            "Datum >= '2013' ORDER BY rowid DESC LIMIT ?",
                            {static_cast<int>(g.regels.size())});
        // The query runs from new to old, so prepending restores the booking order. If the query
        // fails the list stays empty and the comparison below reports it.
        while (q && q->next())
            volledig.prepend(q->value(0).toString() + '|' + q->value(1).toString());
        EXPECT_EQ(volledig.join("\n").toStdString(), g.volledig.join("\n").toStdString());

        // the same file again books nothing
        ASSERT_EQ(QApplication::focusWidget(), s.Command1[1]);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(),
                  "Er zijn geen nieuwe " + std::string(g.woord) +
                      QStringLiteral("-boekingen geimporteerd. %1 regel(s) stonden al in het dagboek en zijn "
                                     "overgeslagen.")
                          .arg(g.regels.size())
                          .toStdString());
        EXPECT_EQ(Regels().size(), g.regels.size());
        s.Unload();
    }
}

// Imports a month's statement and then a follow-up whose four lines each meet a different fate.
// The message must account for all four, so that a user can see why just one was added.
TEST_F(frmTeleBankingTest, AnEarlierValueDateInTheNextStatementIsBookedAndNothingIsDroppedUnsaid) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    // The digits at the start of the names fix the order in the list, so Down can reach the second
    // file later on.
    Bestand("ING-BANK", "1-maart.sta", EchtAfschrift("mt940_ing/ing-maart-2024.sta"));
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    Toets(Qt::Key_Return);
    Typ("01032024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Regels().size(), 6);
    // the next day's statement: a line dated before the newest booked one, another bank charge
    // of the same day and amount with another description, one of the previous year and one
    // before the date box
    Bestand("ING-BANK", "2-maart.sta",
            ":20:P240309000000001\r\n:25:NL69INGB0123456789EUR\r\n:28C:00001\r\n:60F:C240307EUR734,56\r\n"
            ":61:2403050308D2,50NTRFNONREF\r\n:86:/REMI/USTD//Kosten betaalverkeer februari creditcard/\r\n"
            ":61:2403050308D2,50NTRFNONREF\r\n:86:/CNTP/NL69INGB0123456789/INGBNL2A/ING Bank NV///REMI/U"
            "STD//Ko\r\nsten betaalverkeer februari extra pinpas/\r\n"
            ":61:2312310308C9,00NTRFNONREF\r\n:86:/REMI/USTD//Rente 2023/\r\n"
            ":61:2402280308C3,00NTRFNONREF\r\n:86:/REMI/USTD//Correctie februari/\r\n"
            ":62F:C240308EUR741,56\r\n");
    // Opening again brings the new file into the list, and shows at the same time that the chosen
    // date outlives the screen.
    s.Unload();
    auto& t = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return t.isVisible(); }));
    // the date box still holds the date chosen, not the newest booked one
    EXPECT_EQ(t.MaskEdBox1->displayText(), "01-03-2024");
    ASSERT_EQ(QApplication::focusWidget(), t.File1);
    Toets(Qt::Key_Down);
    ASSERT_EQ(t.File1->currentItem()->text(), "2-maart.sta");
    // No date is typed this time: the first Enter takes the file, the second leaves the date box
    // as it is, and the third presses the button.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    // The credit card charge of 5 March is booked. The "extra pinpas" charge is there already, and
    // is recognised although its text is broken over two lines. 31-12-2023 falls outside the
    // period of 2024, and 28-02-2024 lies within it but before 01-03-2024.
    EXPECT_EQ(Paneel3().toStdString(),
              "Er zijn 1 ING-Bank-boekingen geimporteerd in de administratie. 1 regel(s) stonden al in het "
              "dagboek en zijn overgeslagen. 1 regel(s) vallen buiten de boekingsperiode en zijn geweigerd. 1 "
              "regel(s) liggen voor de datum vanaf en zijn geweigerd.");
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[6].toStdString(), "7 1600 C 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N");
}

// The room for a bank's own statement check: the three banks that will get one hear that it is
// not there yet; any other name (also a near one) leaves the status bar alone.
TEST_F(frmTeleBankingTest, TheBankCheckSaysItIsStillToComeOnlyForItsThreeBanks) {
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // The names are compared exactly: "ING-BANK" and "rabobank" are near to two of the three, and
    // must give no message.
    const struct {
        const char* bank;
        bool melding;
    } gevallen[] = {{"INGBank", true}, {"RaboBank", true}, {"ABN-AMRO", true},
                    {"ING-BANK", false}, {"rabobank", false}, {"", false}};
    for (const auto& g : gevallen) {
        // Wiped before each name, or the message of an earlier pass would still be in the panel
        // and count for this one.
        MDIForm1::Instance().VerwijderMededeling();
        frmTeleBanking::BankNaam = QString::fromLatin1(g.bank);
        s.ControleerBank();
        // Compares two truth values, so a message that appears where it should not fails just as a
        // missing one does.
        EXPECT_EQ(Paneel3() == "De controle moet nog ingebouwd worden.", g.melding) << g.bank;
    }
    // BankNaam is static and outlives the screen and this test, so it is emptied for the tests
    // that follow.
    frmTeleBanking::BankNaam.clear();
}

// A statement cut off inside its third transaction is refused whole through the screen, in red,
// naming the line: nothing of it is booked. The whole file imported afterwards books each of its
// lines once, the third among them with its whole description.
TEST_F(frmTeleBankingTest, ACutStatementBooksNothingAndTheWholeOneAfterItBooksEachLineOnce) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    BankDagboek("ING-BANK MT940", "NL69INGB0123456789");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    Bestand("ING-BANK", "1-afgebroken.sta", EchtAfschrift("mt940_ing/ing-maart-2024-afgebroken.sta"));
    // The state before the import, to be compared with the state after the refusal.
    const QString voor = Stand();
    auto& s = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // The first file is current as soon as the screen opens, so Enter chooses it without an arrow
    // key.
    ASSERT_EQ(s.File1->currentItem()->text(), "1-afgebroken.sta");
    Toets(Qt::Key_Return);
    Typ("01032024");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(),
              "Het bestand is niet ingelezen, regel 17: het afschrift van regel 2 heeft geen eindsaldo (:62F:); "
              "het bestand is afgebroken of beschadigd.");
    const QPalette p = MDIForm1::Instance().Panel(3)->palette();
    EXPECT_EQ(p.color(QPalette::Window), MDIForm1::VbKleur(Kleur::Rood));
    EXPECT_EQ(Stand(), voor);
    // The transactions that stood complete before the break must be missing as well; booking them
    // would be half an import.
    EXPECT_TRUE(Regels().isEmpty());
    s.Unload();

    Bestand("ING-BANK", "2-heel.sta", EchtAfschrift("mt940_ing/ing-maart-2024.sta"));
    auto& t = OpenVoorBank();
    ASSERT_TRUE(WachtTot([&] { return t.isVisible(); }));
    // The cut file is still in the folder and comes first, so one step down reaches the whole one.
    Toets(Qt::Key_Down);
    ASSERT_EQ(t.File1->currentItem()->text(), "2-heel.sta");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), "Er zijn 6 ING-Bank-boekingen geimporteerd in de administratie.");
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 6);
    // The third line is the one in which the other file breaks off.
    EXPECT_EQ(r[2].toStdString(), "3 1600 C 0 0 2024-03-05 2,50 1020 Kosten betaalverkeer februari -2 N");
    // The booking line holds just the shortened text, so the full description is looked up in
    // TelebankRegel. Exactly one row also means that the refused import left none behind there.
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TelebankRegel WHERE Omschrijving = 'Kosten betaalverkeer februari "
                          "extra pinpas'")
                  .toInt(),
              1);
    t.Unload();
}
