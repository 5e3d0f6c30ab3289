/*
 * Drives the dunning screen as a user does, by menu, keys and mouse, and checks which debtors and
 * invoices it lists, what the letters contain and to whom a letter is mailed. The screen tests
 * insert debtors and booking lines first, then open the screen, mark rows and press a button; the
 * outcome is read from the grids, the print file, the preview text or the message in the main
 * window. What is overdue depends on a clock that is fixed for these tests. The last test needs no
 * screen and compares the statement and letter texts with golden files.
 */
#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/relations/Aanmaning.h"
#include "bookkeeping/relations/PostenGolden.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "common/mail/frmSendMail.h"
#include "common/output/Preview.h"
#include "common/output/Rtf.h"
#include "common/output/frmPreview.h"
#include "platform/DocumentOpener.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QFile>
#include <QPushButton>

using namespace module1ext;
using AR = frmAanmanenRelatiesNew;
using BoekingTest::Voeg;

// Fixes what the results depend on: window size, decimal sign, date and company name. The helpers
// write debtors and booking lines and open the screen through its menu item.
class frmAanmanenRelatiesNewTest : public RelatieTest {
  protected:
    // The base goes first because it opens the administration and the main window that the rest
    // works on.
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        // Due dates are reckoned from this day. With the usual term of 30 days an invoice of 15
        // December 2024 falls due on 14 January 2025 and is not yet overdue.
        Aanmaning::Klok = [] { return QDate(2024, 12, 31); };
        BedrijfsNaam = "Bedrijf BV";
    }
    void TearDown() override {
        // The clock is shared by the whole program, so it is reset here; otherwise later tests
        // would run on the fixed date.
        Aanmaning::Klok = nullptr;
        RelatieTest::TearDown();
    }
    // Raised before each insert, so every booking line of a test gets its own line number,
    // starting at 1.
    qint64 regel_ = 0;
    // Only the first letter of soort picks the book: N, a payment, goes to BNK and the rest,
    // opening balances included, to VF. Amounts are in cents, and a payment is given as a negative
    // amount.
    bool Lijn(qint64 relat, const char* soort, qint64 faktuur, const char* datum, qint64 centen,
              const QString& oms = {}) {
        return Voeg(db(), {.regel = ++regel_,
                           .s = soort[0] == 'N' ? "BNK" : "VF",
                           .soort = soort,
                           .sub = "D",
                           .relat = relat,
                           .faktuur = faktuur,
                           .datum = datum,
                           .centen = centen,
                           .oms = oms});
    }
    bool Debiteur(qint64 n, const char* aanmanen = "J", int termijn = 30) {
        return BoekingTest::Relatie(db(), "TABELD", n, QStringLiteral("Klant %1").arg(n), aanmanen, termijn);
    }
    // Call this after the rows are inserted. If the screen does not appear, the message in the
    // main window is added to the failure, since it may tell why.
    AR& Open() {
        Kies("mnuAanmanenDebiteuren");
        auto& s = FormRegistry::Get<AR>();
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        return s;
    }
    // Reads one grid column as text from row 1, as row 0 is the header. This name hides the
    // database helper Kolom of RelatieTest within this class and its tests; that one needs
    // RelatieTest:: in front.
    static QStringList Kolom(platform::FlexGrid* g, int kolom) {
        QStringList k;
        for (int r = 1; r < g->Rows(); ++r)
            k << g->TextMatrix(r, kolom);
        return k;
    }
};

TEST_F(frmAanmanenRelatiesNewTest, TheListAndTheItemGridTakeTheSameOverdueItems) {
    ASSERT_TRUE(Debiteur(1));
    // Invoice 101 is 100,00 and the payment below takes off 40,00, which leaves the 60,00 expected
    // in the balance column.
    ASSERT_TRUE(Lijn(1, "F", 101, "2024-06-01", 10000, "Factuur 101"));
    ASSERT_TRUE(Lijn(1, "N", 101, "2024-12-30", -4000)); // paid yesterday: counts
    ASSERT_TRUE(Lijn(1, "F", 102, "2024-06-02", 5000));
    ASSERT_TRUE(Lijn(1, "N", 102, "2024-06-20", -5000)); // settled
    // The opening balance and the invoice line below both carry number 103 and 20,00. Counted
    // twice, the balance would be 40,00.
    ASSERT_TRUE(Lijn(1, "B", 103, "2024-01-01", 2000, "Beginbalans"));
    ASSERT_TRUE(Lijn(1, "F", 103, "2024-01-10", 2000)); // repeats the opening balance
    ASSERT_TRUE(Lijn(1, "F", 104, "2024-12-15", 7000)); // not yet due
    // Debtor 2: open invoices whose overdue lines sum to 0.00 (a credit invoice) is listed.
    ASSERT_TRUE(Debiteur(2));
    // The two invoices cancel out at 100,00 and -100,00, yet each is open by itself. A list that
    // went by the debtor's total would drop debtor 2.
    ASSERT_TRUE(Lijn(2, "F", 201, "2024-05-01", 10000));
    ASSERT_TRUE(Lijn(2, "F", 202, "2024-05-02", -10000));
    // Debtor 3 is not dunned; debtor 4 has only settled items.
    ASSERT_TRUE(Debiteur(3, "N"));
    ASSERT_TRUE(Lijn(3, "F", 301, "2024-05-01", 10000));
    ASSERT_TRUE(Debiteur(4));
    ASSERT_TRUE(Lijn(4, "F", 401, "2024-05-01", 10000));
    ASSERT_TRUE(Lijn(4, "N", 401, "2024-05-09", -10000));

    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Aanmanen Debiteuren van Bedrijf BV");
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, AR::Nr), QStringList({"1", "2"}));
    // Debtor 1's overdue open items: 101 with yesterday's payment, 103 once.
    EXPECT_EQ(Kolom(s.Posten(), AR::FactNr), QStringList({"101", "103"}));
    EXPECT_EQ(Kolom(s.Posten(), AR::Saldo), QStringList({"60,00", "20,00"}));
    EXPECT_EQ(Kolom(s.Posten(), AR::Betaald), QStringList({"40,00", "0,00"}));
    EXPECT_EQ(s.Posten()->TextMatrix(1, AR::Omschrijving), "Factuur 101");
    // "Alle &Posten": the settled one too; End and Home keep that mode.
    s.Knop(AR::AllePosten)->setFocus();
    Toets(Qt::Key_Return);
    // The caption names the mode the button switches to, so it reads Open while all items are
    // shown.
    EXPECT_EQ(s.Knop(AR::AllePosten)->text(), "Open &Posten");
    // 102 joins because it is settled; 104 stays out even now, because it is not yet due.
    EXPECT_EQ(Kolom(s.Posten(), AR::FactNr), QStringList({"101", "102", "103"}));
    s.MSHFlexGrid1->setFocus();
    s.clsmshflexgrid.fg_GotFocus();
    // End goes to the last debtor, number 2, and the item grid follows the cursor.
    Toets(Qt::Key_End);
    EXPECT_EQ(Kolom(s.Posten(), AR::FactNr), QStringList({"201", "202"}));
    s.Knop(AR::AllePosten)->setFocus();
    Toets(Qt::Key_Return); // back to open items
    s.MSHFlexGrid1->setFocus();
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Home);
    // 102 is gone again: the second press of the button holds for the debtor reached by Home as
    // well.
    EXPECT_EQ(Kolom(s.Posten(), AR::FactNr), QStringList({"101", "103"}));
    Toets(Qt::Key_Down);
    EXPECT_EQ(Kolom(s.Posten(), AR::Saldo), QStringList({"100,00", "-100,00"}));

    // The letter's header lines open in the print-line editor, on the dunning header's group.
    s.Knop(AR::Kopregels)->setFocus();
    Toets(Qt::Key_Return);
    auto& editor = FormRegistry::Get<frmKHVRegelsNew>();
    EXPECT_TRUE(editor.isVisible());
    // Number 31 is where the dunning header's lines begin in the print lines.
    EXPECT_EQ(editor.EersteRegel(), 31);
    EXPECT_EQ(HuidigeSubKnop, "Kopregels Aanmanen");
}

TEST_F(frmAanmanenRelatiesNewTest, ARunPrintsEveryMarkedRowEachLetterOnItsOwnPage) {
    for (qint64 n = 1; n <= 8; ++n) {
        ASSERT_TRUE(Debiteur(n));
        // Debtor n gets invoice 1000 + n for n times 10,00, so an invoice number tells whose items
        // are shown: 1005 at the end belongs to debtor 5.
        ASSERT_TRUE(Lijn(n, "F", 1000 + n, "2024-06-01", 1000 * n));
    }
    // Debtor 3 owes 40 invoices: its letter runs past 3,000 characters.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(Lijn(3, "F", 3100 + i, "2024-07-01", 1234));
    auto& s = Open();
    // The header and eight debtors.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 9);
    s.MSHFlexGrid1->setFocus();
    s.clsmshflexgrid.fg_GotFocus();
    // A move with Shift marks the row it leaves: rows 2, 3 and 4, then row 7, typed as a user
    // does (the release of Shift must not send the cursor back to row 1).
    const auto omlaag = [&](int shift) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down,
                        shift ? Qt::ShiftModifier : Qt::NoModifier);
    };
    // The cursor goes from row 1 to 2 without a mark. Three moves with Shift mark 2, 3 and 4 and
    // end on 5, two plain moves reach 7, and the last one with Shift marks 7 and ends on 8.
    omlaag(0);
    omlaag(1);
    omlaag(1);
    omlaag(1);
    omlaag(0);
    omlaag(0);
    omlaag(1);
    QStringList gemarkeerd;
    // A mark exists only as the text colour of the row, read here from column 0.
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        if (s.MSHFlexGrid1->CelVoorkleur(r, 0) == clsFlexgridTest::KleurGekozen)
            gemarkeerd << QString::number(r);
    ASSERT_EQ(gemarkeerd, QStringList({"2", "3", "4", "7"}));

    // The list of opened documents may already hold entries, so the test looks for growth. That
    // also makes sure there is a last entry to read below.
    const size_t geopend = platform::DocumentOpener::Recorded().size();
    s.Knop(AR::Brief)->setFocus();
    Toets(Qt::Key_Return);
    ASSERT_GT(platform::DocumentOpener::Recorded().size(), geopend);
    EXPECT_EQ(platform::DocumentOpener::Recorded().back().path, Preview::WerkBestand("Afdruk.rtf"));
    const auto in = Rtf::LeesBestand(Preview::WerkBestand("Afdruk.rtf"));
    ASSERT_TRUE(in);
    // Character 12 is the form feed, which starts a new page. It stands between letters only: one
    // behind the last letter would give a fifth, empty part.
    const QStringList brieven = in->tekst.split(QChar(12));
    ASSERT_EQ(brieven.size(), 4) << "four letters, no empty page behind the last";
    for (int i = 0; i < 4; ++i) {
        // The debtors are numbered 1 to 8 in list order, so a marked row number is also the
        // debtor's number.
        const qint64 n = QList<qint64>{2, 3, 4, 7}[i];
        EXPECT_TRUE(brieven[i].contains(QStringLiteral("Klant %1").arg(n))) << i;
        EXPECT_FALSE(brieven[i].trimmed().isEmpty());
    }
    // Debtor 3 is the second marked row, hence index 1. Its last invoice is 3100 + 39 = 3139;
    // finding it shows that the long letter was not cut off.
    EXPECT_GT(brieven[1].size(), 3000);
    EXPECT_TRUE(brieven[1].contains("Factuurbedrag") && brieven[1].contains("3139"));
    EXPECT_FALSE(QFile::exists(Preview::WerkBestand("AfdrukTotaal.rtf")));
    // The printed rows lose their mark.
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        EXPECT_EQ(s.MSHFlexGrid1->CelVoorkleur(r, 0), 0) << r;

    // Nothing marked: the run says how to mark.
    s.Knop(AR::Overzicht)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Klik op een regel of selecteer met Shift-toetst meerdere regels.");

    // A click on a debtor marks that row and shows its items.
    auto* vp = s.MSHFlexGrid1->viewport();
    const QRect rij5 = s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(5, AR::Nr));
    QTest::mouseClick(vp, Qt::LeftButton, {}, rij5.center());
    QApplication::processEvents();
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 5);
    EXPECT_EQ(s.MSHFlexGrid1->CelVoorkleur(5, 0), clsFlexgridTest::KleurGekozen);
    EXPECT_EQ(Kolom(s.Posten(), AR::FactNr), QStringList({"1005"}));
}

TEST_F(frmAanmanenRelatiesNewTest, TheLettersLinesStandWhereTheirAlignmentPutsThem) {
    ASSERT_TRUE(Debiteur(1));
    ASSERT_TRUE(Lijn(1, "F", 101, "2024-06-01", 10000));
    // Line 1 sets the width of the right-aligned column (80 minus its 20 characters); "0" and a
    // line without an alignment letter are left out.
    const struct {
        int nr;
        const char* tekst;
        const char* uitlijning;
    } regels[] = {{1, "Bedrijf BV Utrecht 1", "L"}, {31, "Kop rechts", "R"},   {32, "0", "L"},
                  {46, "Geachte klant,", "l"},      {47, "Niet gedrukt", "X"}, {61, "Met groet", "L"}};
    // The lines already present are removed, so the letter can hold only the six of this test.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELH"));
    for (const auto& r : regels)
        ASSERT_TRUE(db().Exec("INSERT INTO TABELH (RegelNummer, RegelTekst, LinksofRechts) VALUES (?, ?, ?)",
                              {r.nr, r.tekst, r.uitlijning}));
    auto& s = Open();
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    // A click marks the debtor.
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(1, AR::Nr)).center());
    s.Knop(AR::Brief)->setFocus();
    Toets(Qt::Key_Return);
    // One letter goes to the preview.
    const QString t = AfdrukTekst;
    ASSERT_TRUE(t.contains("Klant 1")) << Paneel3().toStdString();
    const QStringList r = t.split("\r\n");
    EXPECT_TRUE(r.contains(QString(60, ' ') + "Kop rechts")) << t.toStdString();
    EXPECT_TRUE(r.contains("Geachte klant,"));
    EXPECT_TRUE(r.contains("Met groet"));
    // This compares whole lines, so a 0 inside an amount does not count. The next check searches
    // the full text.
    EXPECT_FALSE(r.contains("0"));
    EXPECT_FALSE(t.contains("Niet gedrukt"));
    // The order on paper is header lines (31), the debtor's address, the opening lines (46), the
    // invoice table and then the closing lines (61).
    EXPECT_LT(t.indexOf("Kop rechts"), t.indexOf("Klant 1"));
    EXPECT_LT(t.indexOf("Geachte klant,"), t.indexOf("Factuurbedrag"));
    EXPECT_LT(t.indexOf("Factuurbedrag"), t.indexOf("Met groet"));
}

// A letter mailed from its preview is addressed to its own debtor: the composer's name is the
// debtor's, whatever was printed before.
TEST_F(frmAanmanenRelatiesNewTest, ALettersMailIsAddressedToItsDebtorsName) {
    ASSERT_TRUE(Debiteur(1));
    ASSERT_TRUE(Debiteur(2));
    // Changed before the screen opens. The accents and the emoji have to survive the letter, the
    // preview and the mail form.
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET naam='Café Über 🍞', e_mail='cafe@klant.nl' WHERE num=2"));
    ASSERT_TRUE(Lijn(1, "F", 101, "2024-06-01", 10000));
    ASSERT_TRUE(Lijn(2, "F", 102, "2024-06-02", 5000));
    auto& s = Open();
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    // The row is looked up by debtor number, so the test does not depend on how the list is sorted
    // now that the name no longer follows the number.
    const int rij = s.MSHFlexGrid1->TextMatrix(1, AR::Nr) == "2" ? 1 : 2;
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(rij, AR::Nr)).center());
    s.Knop(AR::Brief)->setFocus();
    Toets(Qt::Key_Return);
    auto& preview = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
    ASSERT_TRUE(AfdrukTekst.contains("Café Über 🍞"));
    preview.CmdClose->setFocus();
    // M moves the focus from the close button to the mail button without pressing it; the Space
    // below does that.
    QTest::keyClick(preview.CmdClose, Qt::Key_M);
    ASSERT_EQ(QApplication::focusWidget(), preview.cmdMailen);
    QTest::keyClick(preview.cmdMailen, Qt::Key_Space);
    // Find can return nothing when the form does not exist, so the pointer is tested before its
    // fields are read.
    auto* mail = FormRegistry::Find<frmSendMail>();
    ASSERT_TRUE(mail && mail->isVisible());
    EXPECT_EQ(mail->txtToName->text(), "Café Über 🍞");
    EXPECT_EQ(mail->txtTo->text(), "cafe@klant.nl");
    EXPECT_EQ(mail->txtSubject->text(), "Toezending brief");
    // The preview comes from the shared form registry, so it is unloaded here and does not stay
    // open for the next test.
    preview.Unload();
}

// Runs without the fixture: no administration or window is needed, since debtor, items and date
// are all passed in. That is why it sets the decimal sign itself.
TEST(AanmaningTest, StatementAndLetterMatchTheirGoldenFiles) {
    // Makes an item dated in June 2024 from amounts in cents. What is paid is negative, so 12100
    // with -4000 leaves 81,00 open.
    const auto post = [](qint64 f, int dag, qint64 bedrag, qint64 betaald) {
        OpenPosten::Post p;
        p.faktuur = f;
        p.factuurDatum = QDate(2024, 6, dag);
        p.bedrag = OpenPosten::Bedrag::Centen(bedrag);
        p.betaald = OpenPosten::Bedrag::Centen(betaald);
        return p;
    };
    module1ext::DecimaalTeken = ",";
    // A balance of ten million and an invoice number of eight digits keep every digit.
    const std::vector<OpenPosten::Post> posten = {post(20240003, 1, 12100, -4000),
                                                  post(20240004, 2, -5000, 0), post(1001, 3, 1000000000, 0)};
    Aanmaning::Debiteur d{40000,           "Klant BV", "Afdeling Inkoop", "Straat 1", "1234 AB", "Utrecht",
                          "Magazijnweg 9", "",         "Nieuwegein",      true};
    // Two statements are joined into one text: one with items and one with none, so the golden
    // file also fixes what an empty statement looks like. The date is an argument, so the clock
    // plays no part.
    const QString overzicht = Aanmaning::Overzicht(d, posten, true, false, QDate(2024, 12, 31)) +
                              Aanmaning::Overzicht(d, {}, false, false, QDate(2024, 12, 31));
    const QString brief = Aanmaning::Brief(d, posten, 5, "Kop\r\n", "Geachte klant,\r\n", "Voet\r\n");
    EXPECT_EQ(overzicht, PostenGolden("Aanmaning_Overzicht.txt", overzicht));
    EXPECT_EQ(brief, PostenGolden("Aanmaning_Brief.txt", brief));
}
