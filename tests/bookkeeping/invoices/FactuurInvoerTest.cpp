// Making and changing an invoice as a user does: the journal list's Enter on the invoice journal
// opens the invoice choice; typed keys make the invoice head, the line editor takes an article
// from the picker, a free-text line of a second VAT class, a change, a line inserted above the
// first and the delete of a zero line; the booking lines and account totals are checked after
// each step.
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/invoices/FactuurGoud.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "bookkeeping/invoices/frmFactuurAfdrukken.h"
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoices/frmFactuurKiezen.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/vat/BTWAangifte.h"
#include "common/output/Preview.h"
#include "common/output/frmPreview.h"
#include "platform/DocumentOpener.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "support/KaartToetsen.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/WijzigingsTeller.h"

#include <QLineEdit>
#include <QSqlDriver>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

using namespace module1ext;
using E = frmFactuurenArtikelenNew;
using K = frmFactuurKiezen;

TEST_F(FactuurInvoerTest, AnInvoiceIsMadePickedChangedInsertedIntoAndDeletedFromByTypedKeys) {
    // The home screen behind the invoice screens counts the booking lines as they are stored.
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    auto telt = [&] {
        return thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0) ==
               QString::number(db().Scalar("SELECT count(*) FROM TABELB").toLongLong()) + " boekingsregels";
    };
    auto& k = OpenKiezen();
    EXPECT_TRUE(SchermZicht::Fouten(k).isEmpty()) << SchermZicht::Fouten(k).join("; ").toStdString();
    EXPECT_EQ(k.Text1(K::Nummer)->text(), "1") << "no invoice yet";
    EXPECT_EQ(Focus(), "Text1(0)");
    EXPECT_EQ(k.MSHFlexGrid1->TextMatrix(0, 2), "Nieuwe Factuur");

    // The head: a new number, the invoiced debtor, a delivery debtor, the date and a subject.
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(1)");
    Typ("40");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(2)");
    EXPECT_EQ(k.Text1(K::Aflever)->text(), "40") << "the delivery address defaults to the debtor";
    EXPECT_EQ(k.MSHFlexGrid1->TextMatrix(2, 2), "Jansen");
    Typ("41");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(3)");
    EXPECT_EQ(k.MSHFlexGrid1->TextMatrix(6, 2), "Pietersen");
    Typ("15032024");
    EXPECT_EQ(Focus(), "MaskEdBox1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(4)") << Paneel3().toStdString() << " | "
                                   << k.MaskEdBox1->displayText().toStdString() << " | "
                                   << FactuurKiezenDatum.toStdString();
    Typ("Levering d'r");
    Toets(Qt::Key_Return);

    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(e).isEmpty()) << SchermZicht::Fouten(e).join("; ").toStdString();
    EXPECT_EQ(e.Caption(), "Artikelen voor Factuur 1 van bedrijfsnr 40 (Jansen)");
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE SubAdmin='D'").toString(), "Levering d'r");
    EXPECT_EQ(db().Scalar("SELECT Art_Nummer FROM TABELB WHERE SubAdmin='D'").toLongLong(), 41);
    EXPECT_EQ(Factuur(1), (std::vector<Rij>{{2, 1300, 40, 0, "D", "2024-03-15", 3},
                                            {3, 1701, 40, 0, "", "2024-03-15", 3},
                                            {4, 1702, 40, 0, "", "2024-03-15", 3}}));
    EXPECT_EQ(FactuurKiezenRegelNummer, 2);
    EXPECT_TRUE(telt()) << thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0).toStdString();

    // An article from the picker: quantity 2 at its price of 10, code 1.
    Toets(Qt::Key_Return);
    KiesArtikel(1);
    ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::ArtNr), "1");
    Typ("2");
    EnterTot(e, E::BTW);
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Bedrag), "20,00") << RijTekst(e, 1).join("|").toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::BTW), "1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << Staat(e).toStdString();
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=5").toString(),
              "      2.000      10.000  0.001");
    EXPECT_EQ(Factuur(1), (std::vector<Rij>{{2, 1300, 40, 2420, "D", "2024-03-15", 3},
                                            {3, 1701, 40, -420, "", "2024-03-15", 3},
                                            {4, 1702, 40, 0, "", "2024-03-15", 3},
                                            {5, 8001, 40, -2000, "F", "2024-03-15", 3}}));
    EXPECT_EQ(Som(1), 0);
    EXPECT_EQ(Totaal(8001), Boekingen(8001));
    EXPECT_EQ(Totaal(1300), 2420);
    EXPECT_TRUE(telt()) << thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0).toStdString();
    EXPECT_EQ(e.MSHFlexGrid4->TextMatrix(0, 4), "Incl.: 24,20");
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 2) << "the cursor on the empty row for the next line";

    // A free-text line of the second class on its own revenue account.
    Toets(Qt::Key_F5);
    ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Artikelen; }, 2000))
        << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(2, E::ArtNr), "-1");
    Typ("Montage");
    EXPECT_EQ(e.clsmshflexgrid.EditBox()->text().toStdString(), "Montage") << Staat(e).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(e.Rekeningen()->isVisible()) << Staat(e).toStdString();
    ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.Rekeningen(); }, 2000))
        << Staat(e).toStdString();
    // 8002 is the second revenue account: one Down from the first.
    ASSERT_EQ(e.Rekeningen()->TextMatrix(2, 0), "8002");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Bedrag) << Staat(e).toStdString();
    EXPECT_EQ(e.GekozenOmzetRekening(), 8002);
    Typ("50");
    EXPECT_EQ(e.clsmshflexgrid.EditBox()->text().toStdString(), "50") << Staat(e).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
    Typ("2");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(2, E::Regel), "6") << Staat(e).toStdString();
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=6").toString().toStdString(),
              "Montage                      2");
    EXPECT_EQ(Factuur(1), (std::vector<Rij>{{2, 1300, 40, 7870, "D", "2024-03-15", 3},
                                            {3, 1701, 40, -420, "", "2024-03-15", 3},
                                            {4, 1702, 40, -450, "", "2024-03-15", 3},
                                            {5, 8001, 40, -2000, "F", "2024-03-15", 3},
                                            {6, 8002, 40, -5000, "F", "2024-03-15", 3}}));
    EXPECT_EQ(Totaal(8002), Boekingen(8002));
    EXPECT_EQ(Totaal(1702), -450);

    // The article line changed: quantity 3.
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Aantal) << Staat(e).toStdString();
    Typ("3");
    EnterTot(e, E::BTW);
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), -3000);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=5").toString(),
              "      3.000      10.000  0.001");
    EXPECT_EQ(Som(1), 0);
    EXPECT_EQ(Totaal(1701), -630);

    // A line inserted above the first: article 2 with a zero quantity takes number 5; the later
    // lines, the other journal's none, move up.
    while (e.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_Insert);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    EXPECT_EQ(db().Scalar("SELECT MAX(Regel) FROM TABELB").toLongLong(), 6) << "no room made before the save";
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 2, "0"));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Factuur(1), (std::vector<Rij>{{2, 1300, 40, 9080, "D", "2024-03-15", 3},
                                            {3, 1701, 40, -630, "", "2024-03-15", 3},
                                            {4, 1702, 40, -450, "", "2024-03-15", 3},
                                            {5, 8002, 40, 0, "F", "2024-03-15", 3},
                                            {6, 8001, 40, -3000, "F", "2024-03-15", 3},
                                            {7, 8002, 40, -5000, "F", "2024-03-15", 3}}));
    EXPECT_EQ(RijTekst(e, 1).mid(0, 3), QStringList({"5", "omschrijving van artikel 2", "2"}));
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(2, E::Regel), "6");

    // The zero line goes with a second Delete on it; the later lines move down.
    while (e.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Factuur(1), (std::vector<Rij>{{2, 1300, 40, 9080, "D", "2024-03-15", 3},
                                            {3, 1701, 40, -630, "", "2024-03-15", 3},
                                            {4, 1702, 40, -450, "", "2024-03-15", 3},
                                            {5, 8001, 40, -3000, "F", "2024-03-15", 3},
                                            {6, 8002, 40, -5000, "F", "2024-03-15", 3}}));
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5");
    EXPECT_TRUE(telt()) << thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0).toStdString();

    // "&Afsluiten" shows the summary.
    QTest::mouseClick(e.Knop(E::Afsluiten), Qt::LeftButton);
    auto& sam = FormRegistry::Get<frmFactuurAfdrukken>();
    ASSERT_TRUE(WachtTot([&] { return sam.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "90,80");
}

// Every amount the invoice road shows is written with the comma: the zeros the article picker
// puts into a picked line, the typed and computed amounts, the status row, the summary and the
// amount the choice shows for a stored invoice; no template zeros in a negative quantity; and the
// figures are the ones typed (2,5 x 32,50 less 10 % is 73,125: 73,13; 2,5 of an article at 15,00
// back is -37,50; VAT 21 % over 35,63 is 7,48).
TEST_F(FactuurInvoerTest, EveryAmountOfTheInvoiceRoadIsWrittenWithTheComma) {
    auto punten = [](Form& f) { return TekstZicht::PuntDecimalen(f).join("; ").toStdString(); };
    auto& e = NieuweFactuur("Levering");
    ASSERT_TRUE(e.isVisible());

    Toets(Qt::Key_Return);
    KiesArtikelMetToetsenbord(1);
    ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
    EXPECT_EQ(RijTekst(e, 1).mid(E::Aantal, 4), QStringList({"0,00", "10,00", "0,00", "0,00"}));
    EXPECT_EQ(punten(e), "");
    Typ("2,5");
    Toets(Qt::Key_Return);
    Typ("32,50");
    Toets(Qt::Key_Return);
    Typ("10");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
    EXPECT_EQ(RijTekst(e, 1).mid(E::Aantal, 5), QStringList({"2,5", "32,50", "10,00", "73,13", "1"}));
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << Staat(e).toStdString();
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), -7313);
    // The cursor went on to the next row: the saved line no longer looks current.
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 2);
    for (int c = E::Artikelen; c <= E::BTW; ++c)
        EXPECT_NE(e.MSHFlexGrid1->CelAchterkleur(1, c), clsFlexgridTest::KleurRegel) << c;
    EXPECT_NE(e.MSHFlexGrid1->CelAchterkleur(1, E::BTW), clsFlexgridTest::KleurCel);

    // A credit line: 2,5 of article 2 back.
    Toets(Qt::Key_Return);
    KiesArtikelMetToetsenbord(2);
    ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
    EXPECT_EQ(punten(e), "");
    Typ("-2,5");
    EnterTot(e, E::BTW);
    EXPECT_EQ(RijTekst(e, 2).mid(E::Aantal, 4), QStringList({"-2,5", "15,00", "0,00", "-37,50"}));
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=6").toLongLong(), 3750);
    EXPECT_EQ(Som(1), 0);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE SubAdmin='D' AND Faktuur=1").toLongLong(), 4311);
    EXPECT_EQ(e.MSHFlexGrid4->TextMatrix(0, 3), "Excl.: 35,63");
    EXPECT_EQ(e.MSHFlexGrid4->TextMatrix(0, 4), "Incl.: 43,11");
    EXPECT_EQ(punten(e), "");

    auto& sam = SluitEditorMetEsc(e);
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "43,11");
    EXPECT_EQ(punten(sam), "");

    // The choice shows the stored invoice's amount as the summary does.
    auto& k2 = OpenKiezen();
    Typ("1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(1)");
    EXPECT_EQ(k2.MSHFlexGrid1->TextMatrix(0, 2), "Factuurbedrag: 43,11");
    EXPECT_EQ(punten(k2), "");
}

// A stored credit line changed by typing over its quantity: the first digit starts the value
// anew, its minus too, as it does over a positive quantity.
TEST_F(FactuurInvoerTest, TypingOverACreditQuantityStartsTheValueAnew) {
    auto& e = NieuweFactuur("Creditnota");
    ASSERT_TRUE(e.isVisible());
    Toets(Qt::Key_Return);
    KiesArtikelMetToetsenbord(1);
    ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
    Typ("-2");
    EnterTot(e, E::BTW);
    Toets(Qt::Key_Return);
    ASSERT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), 2000);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Aantal), "-2,000");

    // The line changed: 3 typed over -2,000.
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Aantal) << Staat(e).toStdString();
    Typ("3");
    EXPECT_EQ(e.clsmshflexgrid.EditBox()->text(), "3");
    EnterTot(e, E::BTW);
    EXPECT_EQ(RijTekst(e, 1).mid(E::Aantal, 4), QStringList({"3,00", "10,000", "0,00", "30,00"}));
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), -3000);
    EXPECT_EQ(Som(1), 0);
}

// An article line whose group holds no revenue account for the line's VAT code is refused: a new
// line in the words of the group table, a changed one in the words of the article groups, and in
// both cases the cursor goes back to the VAT code and nothing is stored.
TEST_F(FactuurInvoerTest, ALineWhoseGroupLacksTheVatCodeIsRefusedInTheWordsOfItsKind) {
    const QString nieuw = "Deze combinatie artikel en btw is niet ingevoerd in de artikelgroeptabel.";
    const QString gewijzigd =
        "Deze combinatie btwcode en artikelgroep is nog niet ingevoerd in de tabel Artikelgroepen.";
    // The group loses its account for code 1 while the line stands on its VAT code (another
    // program on the same administration changed the article groups).
    const auto zonderRekening = [&](bool zonder) {
        ASSERT_TRUE(db().Exec(zonder ? "UPDATE TABELE SET ART_GR_BT1=NULL WHERE ART_GROEP=1"
                                     : "UPDATE TABELE SET ART_GR_BT1=8001 WHERE ART_GROEP=1"));
    };
    auto& e = NieuweFactuur("Levering ☕");
    ASSERT_TRUE(e.isVisible());
    // A new line of article 1 (code 1).
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    zonderRekening(true);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), nieuw) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->Col(), E::BTW);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='F'").toLongLong(), 0);

    // Stored once the group has it again; then changed to 3 while the group loses it.
    zonderRekening(false);
    Toets(Qt::Key_Escape);
    for (int i = 0; i < 6 && e.MSHFlexGrid1->Col() != E::Regel; ++i)
        Toets(Qt::Key_Escape);
    while (e.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    if (e.MSHFlexGrid1->TextMatrix(1, E::ArtNr).isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    } else {
        Toets(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(EnterTot(e, E::BTW));
    }
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << Staat(e).toStdString();
    ASSERT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), -2000);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Aantal) << Staat(e).toStdString();
    Typ("3");
    ASSERT_NO_FATAL_FAILURE(EnterTot(e, E::BTW));
    zonderRekening(true);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), gewijzigd) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->Col(), E::BTW);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), -2000);
    EXPECT_EQ(Som(1), 0);
}

// The article picker takes an article with Enter and with a double click alike: the line gets
// the article's description and number in their own columns and the keyboard stands in the
// quantity cell; typed on, the line comes to the same amount. A click in the line afterwards
// never writes the picker's row into it.
TEST_F(FactuurInvoerTest, ADoubleClickInTheArticlePickerFillsTheLineAsEnterDoes) {
    QStringList gekozen[2], bedrag[2];
    for (const bool dubbelklik : {false, true}) {
        SCOPED_TRACE(dubbelklik ? "dubbelklik" : "Enter");
        SluitAlleSchermen();
        auto& e = NieuweFactuur(dubbelklik ? "Muis" : "Toetsen");
        ASSERT_TRUE(e.isVisible());
        const QStringList voor = RijTekst(e, e.MSHFlexGrid1->Row());
        Toets(Qt::Key_Return);
        auto& a = FormRegistry::Get<frmArtikelenNew>();
        ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Paneel3().toStdString();
        auto* g = a.MSHFlexGrid1;
        // Article 2, the second row.
        const QStringList kiezerRij = {
            g->TextMatrix(2, frmArtikelenNew::ArtNr), g->TextMatrix(2, frmArtikelenNew::GrNr),
            g->TextMatrix(2, frmArtikelenNew::Code), g->TextMatrix(2, frmArtikelenNew::Omschrijving)};
        ASSERT_EQ(kiezerRij.value(0), "2");
        if (dubbelklik) {
            const QRect cel = g->visualRect(g->model()->index(2, frmArtikelenNew::Omschrijving));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cel.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cel.center());
            QApplication::processEvents();
        } else {
            a.clsmshflexgrid.fg_GotFocus();
            Toets(Qt::Key_Down);
            Toets(Qt::Key_Return);
        }
        ASSERT_TRUE(WachtTot([&] { return !a.isVisible(); }, 2000));
        ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000))
            << Staat(e).toStdString();
        const int r = e.MSHFlexGrid1->Row();
        gekozen[dubbelklik] = RijTekst(e, r).mid(E::Artikelen, E::BTW - E::Artikelen + 1);
        EXPECT_EQ(gekozen[dubbelklik].value(0), kiezerRij.value(3));
        EXPECT_EQ(gekozen[dubbelklik].value(1), "2");
        Typ("2");
        EnterTot(e, E::BTW);
        bedrag[dubbelklik] = RijTekst(e, r).mid(E::Aantal, 4);
        EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(r, E::Bedrag), "30,00")
            << RijTekst(e, r).join("|").toStdString();

        // A click in the line ends the unsaved edit: the line is put back as it was before the
        // pick, never given the picker's row ("artikel 2" as number, its description as quantity).
        auto* eg = e.MSHFlexGrid1;
        QTest::mouseClick(eg->viewport(), Qt::LeftButton, {},
                          eg->visualRect(eg->model()->index(r, E::Prijs)).center());
        QApplication::processEvents();
        const QStringList na = RijTekst(e, r);
        EXPECT_EQ(na.mid(E::Artikelen, E::ID - E::Artikelen), voor.mid(E::Artikelen, E::ID - E::Artikelen))
            << na.join("|").toStdString();
        EXPECT_NE(na.value(E::ArtNr), kiezerRij.value(2)) << na.join("|").toStdString();
    }
    EXPECT_EQ(gekozen[1], gekozen[0]);
    EXPECT_EQ(bedrag[1], bedrag[0]);
}

// The line editor opened on an invoice of the list names the invoice's own debtor, also when
// no debtor was read before.
TEST_F(FactuurInvoerTest, TheEditorOpenedFromTheInvoiceListNamesTheInvoicesDebtor) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    factuur(126, 41, 10, "2024-03-12", {{2000, 2}});
    Kies("mnuAfdrukkenBekijkenFacturen");
    auto& lijst = FormRegistry::Get<frmFactuurBekijkenNew>();
    ASSERT_TRUE(lijst.isVisible()) << Paneel3().toStdString();
    lijst.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Down);
    ASSERT_TRUE(WachtTot(
        [&] {
            return lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(), frmFactuurBekijkenNew::Factuur) ==
                   "126";
        },
        2000));
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(e.Caption(), "Artikelen voor Factuur 126 van bedrijfsnr 41 (Pietersen)");
    e.Knop(E::Afsluiten)->click();
    ASSERT_TRUE(lijst.isVisible());
    Toets(Qt::Key_Up);
    ASSERT_TRUE(WachtTot(
        [&] {
            return lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(), frmFactuurBekijkenNew::Factuur) ==
                   "125";
        },
        2000));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(e.Caption(), "Artikelen voor Factuur 125 van bedrijfsnr 40 (Jansen)");
}

// An existing invoice taken up in the choice: the empty extra debtor line goes (one always
// stays), a changed date moves every row, and the editor's Delete deletes only the line it was
// armed on.
TEST_F(FactuurInvoerTest, AHeadChangeMovesEveryRowAndASecondDeleteDeletesOnlyTheArmedLine) {
    factuur(125, 40, 2, "2024-03-10", {{0, 0}, {0, 0}, {1000, 1}});
    // Two debtor lines of amount 0 under another number: one stays.
    voeg({.regel = 20,
          .s = "FAKTUU",
          .soort = "F",
          .reken = 1300,
          .sub = "D",
          .relat = 40,
          .faktuur = 126,
          .datum = "2024-03-10"});
    voeg({.regel = 21,
          .s = "FAKTUU",
          .soort = "F",
          .reken = 1300,
          .sub = "D",
          .relat = 40,
          .faktuur = 126,
          .datum = "2024-03-10"});
    auto& k = OpenKiezen();
    Typ("126");
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=126 AND SubAdmin='D'").toInt(), 1);
    Toets(Qt::Key_Escape); // back to the number
    ASSERT_EQ(Focus(), "Text1(0)");

    Typ("125");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(1)");
    EXPECT_EQ(k.Text1(K::Datum)->text(), "10-03-2024");
    EXPECT_EQ(k.MSHFlexGrid1->TextMatrix(0, 2), "Factuurbedrag: 12,10");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(2)");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(3)");
    Typ("20032024");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(4)") << Paneel3().toStdString();
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(
        db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125 AND (Datum<>'2024-03-20' OR periode<>3)")
            .toInt(),
        0)
        << "every row of the invoice moves to the new date";
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 6);

    // Lines 5 and 6 have amount 0: Delete arms line 5; Delete on line 6 only arms that one.
    ASSERT_EQ(e.MSHFlexGrid1->Rows(), 5);
    while (e.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5");
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    Toets(Qt::Key_Down);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 2) << Staat(e).toStdString();
    Toets(Qt::Key_Delete);
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 6)
        << "nothing deleted yet";
    Toets(Qt::Key_Delete);
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 5);
    EXPECT_EQ(db().Scalar("SELECT Art_Nummer FROM TABELB WHERE Regel=5").toInt(), -1) << "line 5 stays";
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=6").toInt(), -1000)
        << "the later line moved down";
    EXPECT_EQ(Som(125), 0);

    // A line with an amount: Delete refuses and says why.
    for (int i = 0; i < 3 && e.MSHFlexGrid1->TextMatrix(e.MSHFlexGrid1->Row(), E::Regel) != "6"; ++i)
        Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(e.MSHFlexGrid1->Row(), E::Regel), "6");
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Wanneer u een artikel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");
}

// A save whose follow-up fails changes nothing: the line, the room made for it and the
// invoice's amounts are as before, and the status bar says why.
TEST_F(FactuurInvoerTest, ASaveWhoseAccountTotalsFailChangesNothing) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 2) << Staat(e).toStdString();
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "1", E::Korting));
    Typ("10");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(2, E::Bedrag), "9,00");

    // The account totals cannot be written: the line, its room and the invoice's amounts stay
    // as they were.
    const auto voor = Factuur(125);
    const qint64 hoogste = db().Scalar("SELECT MAX(Regel) FROM TABELB").toLongLong();
    ASSERT_TRUE(db().Exec(
        "CREATE TRIGGER weiger BEFORE UPDATE ON TABELR BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Factuur(125), voor);
    EXPECT_EQ(db().Scalar("SELECT MAX(Regel) FROM TABELB").toLongLong(), hoogste);
    EXPECT_TRUE(Paneel3().contains("geweigerd")) << Paneel3().toStdString();
    ASSERT_TRUE(db().Exec("DROP TRIGGER weiger"));
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=6").toLongLong(), -900)
        << Staat(e).toStdString();
    EXPECT_EQ(Som(125), 0);
}

// A line's save reads the VAT table once, in its own transaction, and books the VAT line on the
// account that table gives the code: the account another workstation gave the code while the line
// was being typed, without reading the code's account a second time.
TEST_F(FactuurInvoerTest, ALinesVatLineTakesTheCodesAccountFromTheVatTableTheSaveRead) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "1"));
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(e.MSHFlexGrid1->Row(), E::BTW), "1") << Staat(e).toStdString();
    {
        platform::Database ander;
        ASSERT_TRUE(ander.Open(db().Path())) << ander.LastError().toStdString();
        ASSERT_TRUE(ander.Exec("UPDATE TABELW SET BTW_REK=1711 WHERE BTW_ID=1"));
    }

    sqlite3* h = *static_cast<sqlite3* const*>(db().Handle().driver()->handle().constData());
    std::vector<std::string> gelopen;
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* c, void* p, void*) {
            static_cast<std::vector<std::string>*>(c)->emplace_back(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
            return 0;
        },
        &gelopen);
    Toets(Qt::Key_Return);
    sqlite3_trace_v2(h, 0, nullptr, nullptr);

    const qint64 regel = db().Scalar("SELECT MAX(Regel) FROM TABELB WHERE Faktuur=125 AND SubAdmin='F'").toLongLong();
    ASSERT_GT(regel, 0) << Paneel3().toStdString();
    EXPECT_EQ(db().Scalar("SELECT BTW_REK FROM TABELB WHERE Regel=?", {regel}).toLongLong(), 1711);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE Faktuur=125 AND Reken=1711 AND BTW_REK=1711 "
                          "AND COALESCE(SubAdmin,'')=''")
                  .toLongLong(),
              1);
    EXPECT_EQ(db().Scalar("SELECT Regel FROM TABELB WHERE Faktuur=125 AND Reken=1711").toLongLong(), regel + 1);
    EXPECT_GE(gelopen.size(), 20u);
    for (const std::string& sql : gelopen)
        EXPECT_EQ(sql.find("FROM TABELW WHERE"), std::string::npos) << sql;
}

// After a save the keyboard is where the next line is typed: the box over the empty row's number
// cell, empty, with the keyboard, the row under it as the editor shows it when opened on the same
// invoice; the Enter typed behind the saving one, slowly or in a burst, opens the article picker
// for the next line.
TEST_F(FactuurInvoerTest, AfterASaveTheNextKeyLandsInTheEmptyRowAsWhenTheEditorOpens) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    struct Beeld {
        int rij, kolom, caret;
        QRect box;
        QString tekst, regel, focus, kleuren;
        bool zichtbaar;
        bool operator==(const Beeld&) const = default;
    };
    auto beeld = [](E& e) {
        QLineEdit* box = e.clsmshflexgrid.EditBox();
        const int r = e.MSHFlexGrid1->Row();
        QStringList kleuren;
        for (int c = 0; c < E::AantalKolommen; ++c)
            kleuren << QString::number(e.MSHFlexGrid1->CelAchterkleur(r, c));
        return Beeld{r, e.MSHFlexGrid1->Col(), box->cursorPosition(), box->geometry(), box->text(),
                     RijTekst(e, r).join('|'), QString::fromStdString(Focus()), kleuren.join(' '),
                     box->isVisible()};
    };
    auto toon = [](const Beeld& b) {
        return QStringLiteral("rij %1 kol %2 caret %3 box %4,%5 %6x%7 '%8' [%9] focus %10 kleuren %11 %12")
            .arg(b.rij).arg(b.kolom).arg(b.caret).arg(b.box.x()).arg(b.box.y()).arg(b.box.width())
            .arg(b.box.height()).arg(b.tekst, b.regel, b.focus, b.kleuren).arg(b.zichtbaar)
            .toStdString();
    };
    for (const bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "burst" : "traag");
        ASSERT_TRUE(OpenRegels125());
        auto& e = FormRegistry::Get<E>();
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "1"));
        const int regels = e.MSHFlexGrid1->Rows();
        KaartToetsen::Druk(Qt::Key_Return, "\r", burst);
        const Beeld naOpslaan = beeld(e);
        EXPECT_EQ(e.MSHFlexGrid1->Rows(), regels + 1) << Staat(e).toStdString();
        EXPECT_FALSE(e.MSHFlexGrid1->TextMatrix(regels - 1, E::Regel).isEmpty()) << "the line saved";
        EXPECT_EQ(naOpslaan.rij, regels);
        EXPECT_EQ(naOpslaan.focus.toStdString(), e.clsmshflexgrid.EditBox()->objectName().toStdString());
        EXPECT_EQ(naOpslaan.box, e.MSHFlexGrid1->CellRect()) << toon(naOpslaan);
        KaartToetsen::Druk(Qt::Key_Return, "\r", burst);
        auto& a = FormRegistry::Get<frmArtikelenNew>();
        ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Staat(e).toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_TRUE(WachtTot([&] { return !a.isVisible() && e.isVisible(); }, 2000)) << Staat(e).toStdString();
        ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.clsmshflexgrid.EditBox(); }, 2000))
            << Staat(e).toStdString();
        e.Unload();

        // The same invoice opened anew: the row a user starts typing in.
        ASSERT_TRUE(OpenRegels125());
        ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.clsmshflexgrid.EditBox(); }, 2000))
            << Staat(e).toStdString();
        const Beeld geopend = beeld(e);
        EXPECT_EQ(naOpslaan, geopend) << toon(naOpslaan) << "\n" << toon(geopend);
        e.Unload();
    }
}

namespace {

// The line editor's grid as a user sees it, one line a part: the number of rows, the first row in
// view, the current cell, every cell's text and colours, the box (place, text, caret, selection,
// shown) and where the keyboard is, the overlay row over the current row and the status row's
// debtor, invoice and totals.
std::string GridBeeld(E& e) {
    auto* g = e.MSHFlexGrid1;
    QStringList uit;
    uit << QStringLiteral("rijen %1, bovenste %2, cel %3,%4").arg(g->Rows()).arg(g->TopRow()).arg(g->Row()).arg(g->Col());
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList cellen;
        for (int c = 0; c < g->Cols(); ++c)
            cellen << QStringLiteral("%1 (%2/%3)")
                          .arg(g->TextMatrix(r, c))
                          .arg(g->CelAchterkleur(r, c), 0, 16)
                          .arg(g->CelVoorkleur(r, c), 0, 16);
        uit << QStringLiteral("rij %1: ").arg(r) + cellen.join(" | ");
    }
    const QLineEdit* box = e.clsmshflexgrid.EditBox();
    const QRect b = box->geometry();
    QWidget* focus = QApplication::focusWidget();
    uit << QStringLiteral("box %1,%2 %3x%4 '%5' caret %6 selectie '%7' %8 focus %9")
               .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
               .arg(box->text()).arg(box->cursorPosition()).arg(box->selectedText())
               .arg(box->isVisible() ? "getoond" : "verborgen", focus ? focus->objectName() : QStringLiteral("-"));
    const auto* overlay = e.clsmshflexgrid.RijOverlay();
    QStringList boven;
    for (int c = 0; c < overlay->Cols(); ++c)
        boven << overlay->TextMatrix(0, c);
    uit << QStringLiteral("overlay %1,%2: ").arg(overlay->x()).arg(overlay->y()) + boven.join(" | ");
    // (the status row's first cell names the line last saved, which an editor opened anew does not)
    QStringList status;
    for (int c = 1; c < e.MSHFlexGrid4->Cols(); ++c)
        status << e.MSHFlexGrid4->TextMatrix(0, c);
    uit << QStringLiteral("status ") + status.join(" | ");
    return uit.join('\n').toStdString();
}

} // namespace

// After a save or a delete the grid is the grid of the same invoice opened anew: its rows' texts
// and colours, the row in view, the current cell, the box, the overlay row and the totals. A
// free-text line saved at the end, one inserted in the middle, a changed line and a deleted one,
// on an invoice of more lines than the grid shows, each saving or deleting key pressed slowly and
// in a burst (nothing run between it and the look at the grid, and once what it posted has run).
// The editor's close leaves the invoice's rows at its date's rates; after saves that already
// did, it finds nothing to write, and the file is left as the last save wrote it.
TEST_F(FactuurInvoerTest, ClosingTheEditorAfterItsSavesWritesNothing) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    const auto rijen = [&] {
        QStringList r;
        auto q = db().Query(
            "SELECT Regel, Reken, Bedrag, periode, Omschrijv FROM TABELB WHERE Faktuur=125 ORDER BY Regel");
        while (q && q->next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                          q->value(3).toString(), q->value(4).toString());
        auto t = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0 ORDER BY reken");
        while (t && t->next())
            r << QStringLiteral("totaal %1 %2").arg(t->value(0).toString(), t->value(1).toString());
        return r;
    };
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "1"));
    const int regels = e.MSHFlexGrid1->Rows();
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->Rows(), regels + 1) << Staat(e).toStdString();
    const QStringList opgeslagen = rijen();
    const quint32 teller = WijzigingsTeller(db().Path());
    ASSERT_NE(teller, 0u);
    ASSERT_TRUE(e.Unload());
    EXPECT_EQ(WijzigingsTeller(db().Path()), teller) << "the close wrote the file";
    EXPECT_EQ(rijen(), opgeslagen);
}

TEST_F(FactuurInvoerTest, AfterASaveOrDeleteTheGridIsTheGridOfTheInvoiceOpenedAnew) {
    factuur(125, 40, 2, "2024-03-10",
            {{1000, 1}, {0, 1},    {2500, 2}, {1200, 0}, {800, 1},  {0, 2},    {4100, 1}, {350, 2},
             {9900, 1}, {120, 0},  {760, 2},  {5000, 1}, {430, 1},  {2200, 2}, {990, 0},  {1800, 1},
             {60, 2},   {7300, 1}, {150, 1},  {3100, 2}, {640, 1},  {2900, 0}, {45, 2},   {8800, 1},
             {510, 1},  {1750, 2}, {330, 0},  {6200, 1}, {95, 2},   {4400, 1}});
    // Texts with accents and an emoji, each with its own VAT class.
    for (auto q = db().Query("SELECT Regel, BTW_CODE FROM TABELB WHERE Faktuur=125 AND SubAdmin='F'"); q && q->next();)
        ASSERT_TRUE(db().Exec("UPDATE TABELB SET Omschrijv=? WHERE Regel=?",
                              {FactuurOmschrijving::PakVrijeTekst(
                                   QStringLiteral("Crème brûlée n° %1 🍮").arg(q->value(0).toLongLong()),
                                   q->value(1).toInt()),
                               q->value(0)}));
    ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
    auto& e = FormRegistry::Get<E>();
    // The cursor to grid row `rij`, from the empty last row the editor opens on.
    auto naarRij = [&](int rij) {
        while (e.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
    };
    // The first line of amount 0, whose second Delete deletes it.
    auto nulRegel = [&] {
        for (int r = 1; r < e.MSHFlexGrid1->Rows(); ++r)
            if (e.MSHFlexGrid1->TextMatrix(r, E::Bedrag) == "0,00") return r;
        return -1;
    };
    const struct {
        const char* naam;
        // The keys up to the one that saves or deletes; that key, pressed as the case asks.
        std::function<void()> voor;
        Qt::Key toets;
        int verschil; // the invoice's rows after it, less those before
        QString tekst; // the text of the line saved, which the status row then names
    } gevallen[] = {
        {"aan het eind",
         [&] {
             ASSERT_NO_FATAL_FAILURE(TypNieuweVrijeTekst(e, QStringLiteral("Thé à la menthe 🍵"), "42", "1"));
         },
         Qt::Key_Return, 1, QStringLiteral("Thé à la menthe 🍵")},
        {"in het midden",
         [&] {
             naarRij(3);
             Toets(Qt::Key_Insert);
             ASSERT_EQ(e.MSHFlexGrid1->Row(), 3) << Staat(e).toStdString();
             ASSERT_NO_FATAL_FAILURE(TypNieuweVrijeTekst(e, QStringLiteral("Crêpe Suzette 🥞"), "17", "2"));
         },
         Qt::Key_Return, 1, QStringLiteral("Crêpe Suzette 🥞")},
        {"gewijzigd",
         [&] {
             naarRij(4);
             Toets(Qt::Key_Return);
             ASSERT_NO_FATAL_FAILURE(TypVrijeTekst(e, QStringLiteral("Café crème ☕"), "77", "2"));
         },
         Qt::Key_Return, 0, QStringLiteral("Café crème ☕")},
        {"verwijderd",
         [&] {
             const int rij = nulRegel();
             ASSERT_GT(rij, 0);
             naarRij(rij);
             Toets(Qt::Key_Delete);
             ASSERT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
         },
         Qt::Key_Delete,
         -1,
         {}},
    };
    for (const bool burst : {false, true})
        for (const auto& g : gevallen) {
            SCOPED_TRACE(std::string(g.naam) + (burst ? ", burst" : ", traag"));
            ASSERT_TRUE(OpenRegels125());
            ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.clsmshflexgrid.EditBox(); }, 2000));
            ASSERT_GT(e.MSHFlexGrid1->Rows(), e.MSHFlexGrid1->height() / e.MSHFlexGrid1->rowHeight(1))
                << "more lines than the grid shows";
            const qint64 regels = db().Scalar("SELECT count(*) FROM TABELB WHERE Faktuur=125").toLongLong();
            ASSERT_NO_FATAL_FAILURE(g.voor());
            KaartToetsen::Druk(g.toets, g.toets == Qt::Key_Return ? QStringLiteral("\r") : QString(), burst);
            const std::string direct = GridBeeld(e);
            if (g.toets == Qt::Key_Return) {
                // The grid's focus rule run once more over the cell the save left changes
                // nothing: the Enter whose save ran it leaves the rule at that.
                e.clsmshflexgrid.fg_GotFocus();
                EXPECT_EQ(GridBeeld(e), direct);
            }
            QApplication::processEvents();
            const std::string daarna = GridBeeld(e);
            ASSERT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE Faktuur=125").toLongLong(), regels + g.verschil)
                << Paneel3().toStdString();
            if (!g.tekst.isEmpty()) {
                // The status row names the line saved by its stored number. (The burst's pass
                // saves the text again beside the line the slow pass left, so the number is
                // looked up, not the text.)
                const QString getoond = e.MSHFlexGrid4->TextMatrix(0, 0);
                ASSERT_TRUE(getoond.startsWith("Regel: ")) << getoond.toStdString();
                EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE Faktuur=125 AND Regel=? "
                                      "AND instr(Omschrijv, ?) > 0",
                                      {getoond.mid(7).toLongLong(), g.tekst})
                              .toLongLong(),
                          1)
                    << getoond.toStdString();
            }
            e.Unload();

            ASSERT_TRUE(OpenRegels125());
            ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.clsmshflexgrid.EditBox(); }, 2000));
            const std::string geopend = GridBeeld(e);
            EXPECT_EQ(direct, geopend);
            EXPECT_EQ(daarna, geopend);
            e.Unload();
        }
}

// The invoice list as the choice's invoice picker: Down in the number box opens it on the number
// typed, Enter hands the invoice back to the choice, which shows it as if its number were typed.
TEST_F(FactuurInvoerTest, DownInTheNumberBoxPicksAnInvoiceFromTheList) {
    auto& k = OpenKiezen();
    Toets(Qt::Key_Down);
    EXPECT_EQ(Paneel3(), "Er zijn nog geen facturen aangemaakt. Druk op Enter om door te gaan.");
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    factuur(126, 41, 10, "2024-03-12", {{2000, 2}});
    Typ("126");
    Toets(Qt::Key_Down);
    auto& lijst = FormRegistry::Get<frmFactuurBekijkenNew>();
    ASSERT_TRUE(WachtTot([&] { return lijst.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(), frmFactuurBekijkenNew::Factuur),
              "126");
    lijst.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Up);
    ASSERT_TRUE(WachtTot(
        [&] {
            return lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(),
                                                  frmFactuurBekijkenNew::Factuur) == "125";
        },
        2000));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return !lijst.isVisible(); }, 2000));
    EXPECT_EQ(k.Text1(K::Nummer)->text(), "125");
    EXPECT_EQ(k.Text1(K::Relatie)->text(), "40");
    EXPECT_EQ(k.Text1(K::Datum)->text(), "10-03-2024");
    EXPECT_EQ(k.MSHFlexGrid1->TextMatrix(2, 2), "Jansen");
    EXPECT_EQ(Focus(), "Text1(1)");
    EXPECT_TRUE(FactuurBestaat);
}

// Under the invoice list the article list stands narrow under the line editor: as wide as the
// editor, 3500 twips high, its bottom on the editor's bottom, 100 twips right of its left edge.
TEST_F(FactuurInvoerTest, TheArticleListUnderTheViewedInvoiceStandsNarrowUnderTheEditor) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    Kies("mnuAfdrukkenBekijkenFacturen");
    auto& lijst = FormRegistry::Get<frmFactuurBekijkenNew>();
    ASSERT_TRUE(lijst.isVisible()) << Paneel3().toStdString();
    lijst.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(e).isEmpty()) << SchermZicht::Fouten(e).join("; ").toStdString();
    ASSERT_EQ(e.MSHFlexGrid1->Rows(), 2) << "the viewing mode shows the lines only";
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Bedrag), "10,00");

    MenuRoute::ToonScherm(QString(SchermNaam::frmArtikelenNew));
    auto& a = FormRegistry::Get<frmArtikelenNew>();
    ASSERT_TRUE(a.isVisible());
    EXPECT_EQ(a.Caption(), "");
    EXPECT_EQ(a.Knop(3)->text(), "&Wijzigen");
    EXPECT_EQ(a.height(), platform::Twips::ToPixels(3500));
    EXPECT_EQ(a.width(), e.width());
    const QRect ev = e.Venster()->geometry(), av = a.Venster()->geometry();
    EXPECT_EQ(av.bottom(), ev.bottom());
    // 100 twips right of the editor, as far as the work area holds it.
    const int ruimte = a.Venster()->parentWidget()->width() - av.width();
    EXPECT_EQ(av.left(), std::min(ev.left() + platform::Twips::ToPixels(100), ruimte));
    a.Unload();
    e.Knop(E::Afsluiten)->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(lijst.isVisible()) << "the list is shown again";
}

// The revenue account of a free-text line is the one the user moves to in the list, with the
// arrow keys or a click, not the one the list opened on.
TEST_F(FactuurInvoerTest, TheRevenueAccountMovedToWithTheKeysOrAClickIsTheOneStored) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    QStringList omzet; // the revenue accounts in the list's order, from the chart
    for (auto q = db().Query("SELECT Reken FROM TABELR WHERE Soort='O' ORDER BY Reken"); q && q->next();)
        omzet << q->value(0).toString();
    ASSERT_GE(omzet.size(), 7);
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    const struct {
        const char* tekst;
        int rij;   // the list's row picked: 1 is where it opens
        bool klik; // picked with a click instead of Down keys
    } gevallen[] = {{"Zes keer omlaag", 7, false}, {"Geklikt", 3, true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        Toets(Qt::Key_F5);
        ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Artikelen; }, 2000))
            << Staat(e).toStdString();
        Typ(QString::fromUtf8(g.tekst));
        Toets(Qt::Key_Return);
        auto* lijst = e.Rekeningen();
        ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == lijst; }, 2000))
            << Staat(e).toStdString();
        ASSERT_EQ(lijst->TextMatrix(1, 0), omzet[0]) << "the list opens on the first account";
        if (g.klik)
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->CellRect(g.rij, 1).center());
        else
            for (int i = 1; i < g.rij; ++i)
                Toets(Qt::Key_Down);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Bedrag) << Staat(e).toStdString();
        EXPECT_EQ(e.GekozenOmzetRekening(), omzet[g.rij - 1].toLongLong());
        Typ("100");
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
        Typ("1");
        Toets(Qt::Key_Return);
        EXPECT_EQ(
            db().Scalar("SELECT Reken FROM TABELB WHERE Faktuur=125 AND Art_Nummer=-1 AND Omschrijv LIKE ?",
                        {QString::fromUtf8(g.tekst) + "%"})
                .toString(),
            omzet[g.rij - 1]);
        EXPECT_EQ(Totaal(omzet[g.rij - 1].toLongLong()), Boekingen(omzet[g.rij - 1].toLongLong()));
    }
}

// "&Afsluiten" lies in view beside the status row, nothing over it: a click on it, as a user
// clicks, closes the editor and shows the summary.
TEST_F(FactuurInvoerTest, TheCloseButtonIsInViewAndAClickOnItShowsTheSummary) {
    factuur(125, 40, 2, "2024-03-10", {{1000, 1}});
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    QPushButton* knop = e.Knop(E::Afsluiten);
    ASSERT_TRUE(knop->isVisible());
    const QRect plek(knop->mapTo(&e, QPoint(0, 0)), knop->size());
    EXPECT_TRUE(e.rect().contains(plek)) << "within the screen";
    // What a click at each corner and the middle reaches is the button itself.
    for (const QPoint p : {plek.center(), plek.topLeft() + QPoint(2, 2), plek.topRight() + QPoint(-2, 2),
                           plek.bottomLeft() + QPoint(2, -2), plek.bottomRight() + QPoint(-2, -2)})
        EXPECT_EQ(e.childAt(p), knop)
            << SchermZicht::Naam(e.childAt(p)).toStdString() << " at " << p.x() << "," << p.y();
    EXPECT_TRUE(e.MSHFlexGrid4->isVisible());
    EXPECT_FALSE(e.MSHFlexGrid4->geometry().intersects(knop->geometry()));
    QTest::mouseClick(knop, Qt::LeftButton);
    auto& sam = FormRegistry::Get<frmFactuurAfdrukken>();
    ASSERT_TRUE(WachtTot([&] { return sam.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "12,10");
}

namespace {

// VAT at `procent` on a net amount in cents, rounded half up once (the amounts here are positive).
qint64 btwVan(qint64 netto, qint64 procent) {
    return (netto * procent + 50) / 100;
}

} // namespace

// An invoice's date moved across the rise of the high rate (19 % up to 1 October 2012, 21 % from
// that day): its VAT lines, debtor line and account totals are booked at the new rate as soon as
// the head is taken, and the summary prints what is booked.
TEST_F(FactuurInvoerTest, ADateMovedAcrossARateChangeBooksTheVatAtTheNewRate) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB")); // only the invoice's lines in the period
    BoekingsPeriodeVan = "01-01-2012";
    BoekingsPeriodeTot = "31-12-2012";
    AdminBoekjaar = "2012";
    ASSERT_TRUE(
        db().Exec("UPDATE TABELA SET Boekjaar='2012', Boekja_van='01-01-2012', Boekja_tot='31-12-2012'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC10=19, BTW_PERC11=21 WHERE BTW_ID=1"));
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC10=6, BTW_PERC11=6 WHERE BTW_ID=2"));
    factuur(125, 40, 2, "2012-09-20", {{100000, 1}, {5000, 2}, {1999, 1}});
    const qint64 hoog = 100000 + 1999, laag = 5000;
    ASSERT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=3").toLongLong(), -btwVan(hoog, 19));

    OpenKiezen();
    Typ("125");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(1)");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(3)");
    Typ("15102012");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), "Text1(4)") << Paneel3().toStdString();
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();

    const qint64 totaal = hoog + laag + btwVan(hoog, 21) + btwVan(laag, 6);
    const std::vector<Rij> verwacht{{2, 1300, 40, totaal, "D", "2012-10-15", 10},
                                    {3, 1701, 40, -btwVan(hoog, 21), "", "2012-10-15", 10},
                                    {4, 1702, 40, -btwVan(laag, 6), "", "2012-10-15", 10},
                                    {5, 8001, 40, -100000, "F", "2012-10-15", 10},
                                    {6, 8001, 40, -5000, "F", "2012-10-15", 10},
                                    {7, 8001, 40, -1999, "F", "2012-10-15", 10}};
    EXPECT_EQ(Factuur(125), verwacht);
    for (qint64 reken : {1300, 1701, 1702, 8001})
        EXPECT_EQ(Totaal(reken), Boekingen(reken)) << reken;
    EXPECT_EQ(e.MSHFlexGrid4->TextMatrix(0, 4),
              "Incl.: " + platform::Bedrag::Centen(totaal).Tekst(false, ','));

    // Leaving with Esc changes nothing more; the summary prints the booked amounts.
    auto& sam = SluitEditorMetEsc(e);
    EXPECT_EQ(Factuur(125), verwacht);
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(9, 3), "BTW 21,000 %");
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(9, 4),
              platform::Bedrag::Centen(btwVan(hoog, 21)).Tekst(false, ','));
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), platform::Bedrag::Centen(totaal).Tekst(false, ','));
}

// The VAT table corrected while an invoice's lines are open (the rate of its date was wrong):
// whichever way the user leaves the line editor, its VAT lines, debtor line and account totals
// follow the rates of its date.
class FactuurUitwegTest : public FactuurInvoerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FactuurUitwegTest, EveryWayOutOfTheLineEditorBooksTheVatAtTheRatesOfTheDate) {
    factuur(125, 40, 2, "2024-03-10", {{100000, 1}});
    ASSERT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=3").toLongLong(), -btwVan(100000, 21));
    ASSERT_TRUE(OpenRegels125());
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=19 WHERE BTW_ID=1"));

    const std::string weg = GetParam();
    if (weg == "Esc op de laatste regel") {
        ASSERT_EQ(e.MSHFlexGrid1->Row(), e.MSHFlexGrid1->Rows() - 1) << Staat(e).toStdString();
        Toets(Qt::Key_Escape);
    } else if (weg == "Esc op Afsluiten") {
        QPushButton* knop = e.Knop(E::Afsluiten);
        QTest::mousePress(knop, Qt::LeftButton); // the keyboard goes to the button with the press
        ASSERT_EQ(QApplication::focusWidget(), knop);
        Toets(Qt::Key_Escape);
    } else {
        // The frame's own close.
        e.Venster()->close();
    }
    ASSERT_TRUE(WachtTot([&] { return !e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=3").toLongLong(), -btwVan(100000, 19));
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=2").toLongLong(),
              100000 + btwVan(100000, 19));
    EXPECT_EQ(Som(125), 0);
    for (qint64 reken : {1300, 1701, 8001})
        EXPECT_EQ(Totaal(reken), Boekingen(reken)) << reken;
}

INSTANTIATE_TEST_SUITE_P(Uitwegen, FactuurUitwegTest,
                         ::testing::Values("Esc op de laatste regel", "Esc op Afsluiten", "Venster sluiten"));

namespace {

// The number of pages pdfinfo reads in the file; -1 when it is no PDF.
int pdfPaginas(const QString& pad) {
    QProcess p;
    p.start("pdfinfo", {pad});
    p.waitForFinished(30000);
    if (p.exitCode() != 0) return -1;
    const auto m = QRegularExpression("^Pages:\\s*(\\d+)", QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The whole road of an invoice by typed keys, up to its prints: debtor 40 with the address the
// golden texts were laid out for, the print lines "Kelly Techniek" (header) and "Betaling binnen
// 30 dagen" (footer).
class FactuurAfdrukRoute : public FactuurInvoerTest {
  protected:
    void SetUp() override {
        FactuurInvoerTest::SetUp();
        ASSERT_TRUE(db().Exec("UPDATE TABELD SET init='Installatie', adres='Dorpsstraat 1', pc='1234 AB', "
                              "plaats='Utrecht' WHERE num=40"));
        ASSERT_TRUE(db().Exec("UPDATE TABELD SET naam='Jansen Bouw', init='', adres='Kade 7', pc='5678 CD', "
                              "plaats='Zwolle' WHERE num=41"));
        ASSERT_TRUE(db().Exec(
            "UPDATE TABELH SET RegelTekst='Kelly Techniek', LinksofRechts='L' WHERE RegelNummer=1"));
        ASSERT_TRUE(db().Exec("UPDATE TABELH SET RegelTekst='Betaling binnen 30 dagen', LinksofRechts='L' "
                              "WHERE RegelNummer=16"));
    }

    // Invoice 125 of debtor 40 for delivery relation `aflever`, dated 10-03-2024, subject
    // "Levering 't Hoekje", made in the choice; the editor opens.
    E& MaakFactuur(const char* aflever) {
        auto& k = OpenKiezen();
        Typ("125");
        Toets(Qt::Key_Return);
        EXPECT_EQ(Focus(), "Text1(1)") << Paneel3().toStdString();
        Typ("40");
        Toets(Qt::Key_Return);
        EXPECT_EQ(Focus(), "Text1(2)");
        Typ(aflever);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Focus(), "Text1(3)");
        Typ("10032024");
        Toets(Qt::Key_Return);
        EXPECT_EQ(Focus(), "Text1(4)") << Paneel3().toStdString();
        Typ("Levering 't Hoekje");
        Toets(Qt::Key_Return);
        auto& e = FormRegistry::Get<E>();
        EXPECT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
        EXPECT_FALSE(k.isVisible());
        return e;
    }

    // A free-text line on revenue account 8001, saved with Enter on its VAT code.
    void VrijeRegel(E& e, const char* tekst, const char* bedrag, const char* code) {
        ASSERT_NO_FATAL_FAILURE(
            TypNieuweVrijeTekst(e, QString::fromUtf8(tekst), QString::fromUtf8(bedrag), QString::fromUtf8(code)));
        const int regels = e.MSHFlexGrid1->Rows();
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Rows(), regels + 1) << Staat(e).toStdString();
    }

    // Each print from the summary's keys: the button's Enter opens the preview, its "F" and
    // Space make the PDF, Esc closes it back to the summary with the keyboard on the button. The
    // texts are the golden "<naam>_factuur.txt" and "<naam>_pakbon.txt"; then "&Afsluiten" goes
    // back to the choice for the next invoice.
    void DrukAf(frmFactuurAfdrukken& sam, const QString& naam) {
        ASSERT_EQ(Focus(), "Command1(1)");
        auto& preview = FormRegistry::Get<frmPreview>();
        const QString pdf = Preview::WerkBestand(Preview::AfdrukPdf);
        const struct {
            Qt::Key knop;
            const char* focus;
            const char* soort;
        } afdrukken[] = {{Qt::Key_F, "Command1(1)", "factuur"}, {Qt::Key_P, "Command1(0)", "pakbon"}};
        for (const auto& a : afdrukken) {
            const QString golden = naam + "_" + a.soort + ".txt";
            SCOPED_TRACE(golden.toStdString());
            Toets(a.knop);
            ASSERT_EQ(Focus(), a.focus);
            Toets(Qt::Key_Return);
            ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
            EXPECT_TRUE(FactuurGoud::IsGoudenTekst(golden, AfdrukTekst));
            QFile::remove(pdf);
            platform::DocumentOpener::Reset();
            platform::DocumentOpener::SetRecording(true);
            Toets(Qt::Key_F);
            ASSERT_EQ(QApplication::focusWidget(), preview.btnPDF);
            Toets(Qt::Key_Space);
            EXPECT_EQ(preview.cpAantalPages, 1);
            EXPECT_EQ(pdfPaginas(pdf), preview.cpAantalPages) << Paneel3().toStdString();
            ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
            EXPECT_EQ(platform::DocumentOpener::Recorded().back().path, pdf);
            Toets(Qt::Key_Escape);
            ASSERT_TRUE(WachtTot([&] { return !preview.isVisible() && sam.isVisible(); }, 2000));
            ASSERT_TRUE(WachtTot([&] { return Focus() == a.focus; }, 2000)) << Focus();
        }
        Toets(Qt::Key_A);
        Toets(Qt::Key_Return);
        EXPECT_FALSE(sam.isVisible());
        EXPECT_TRUE(WachtTot([&] { return FormRegistry::Get<K>().isVisible(); }, 2000));
    }
};

// Prices excluding VAT with the debtor number and a delivery block: two free-text lines at 21 %
// (the first cut to the 29 characters a line holds).
TEST_F(FactuurAfdrukRoute, TheSummaryPrintsTheTypedInvoiceAndItsPackingSlipToPdfThroughThePreview) {
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET deb_n_afdr='J', deb_inclus='N', btw_identi='NL123456789B01' "
                          "WHERE num=40"));
    auto& e = MaakFactuur("41");
    ASSERT_NO_FATAL_FAILURE(VrijeRegel(e, "Onderhoud ketel volgens contract", "120", "1"));
    ASSERT_NO_FATAL_FAILURE(VrijeRegel(e, "Korting", "-10", "1"));
    EXPECT_EQ(Som(125), 0);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Faktuur=125 AND SubAdmin='D'").toLongLong(),
              13310);

    auto& sam = SluitEditorMetEsc(e);
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "133,10");
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(11, 1), "Kade 7");
    ASSERT_NO_FATAL_FAILURE(DrukAf(sam, "indeling3"));
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 5);
}

// Prices including VAT, no delivery block: an article from the picker (two at 12.50, shown at
// 15.13 with VAT) and a free-text line of amount 0 without VAT.
TEST_F(FactuurAfdrukRoute, AnInvoiceIncludingVatWithAnArticlePrintsAsItsGoldenText) {
    ASSERT_TRUE(
        db().Exec("UPDATE TABELD SET deb_n_afdr='N', deb_inclus='J', btw_identi='123456789' WHERE num=40"));
    ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_naamla='Filterpatroon', art_vrkeen='stuks', art_vrkpry=12.5 "
                          "WHERE art_nummer=1"));
    auto& e = MaakFactuur("40");
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Bedrag), "25,00");
    Typ("1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << Staat(e).toStdString();
    ASSERT_NO_FATAL_FAILURE(VrijeRegel(e, "Voorrijkosten", "0", "0"));
    EXPECT_EQ(Som(125), 0);

    auto& sam = SluitEditorMetEsc(e);
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "30,25");
    ASSERT_NO_FATAL_FAILURE(DrukAf(sam, "indeling2"));
}

// A free-text line typed with a letter and an emoji beyond ASCII keeps its VAT class where the
// database reads it: by hand 100,00 at 21 % is 100 of turnover in box 1a, 21,00 computed and the
// invoice's 21,00 of VAT booked, and the invoice's total 121,00.
TEST_F(FactuurAfdrukRoute, AFreeTextWithAnEmojiStaysInTheInvoiceReturnWithItsVat) {
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET deb_n_afdr='N', deb_inclus='N' WHERE num=40"));
    auto& e = MaakFactuur("40");
    ASSERT_NO_FATAL_FAILURE(VrijeRegel(e, "Brød 🍞 Brood", "100", "1"));
    EXPECT_EQ(db().Scalar("SELECT rtrim(substr(Omschrijv, 1, 29)) || '|' || substr(Omschrijv, 30, 1) "
                          "FROM TABELB WHERE Faktuur=125 AND Art_Nummer=-1")
                  .toString(),
              "Brød 🍞 Brood|1");
    auto& sam = SluitEditorMetEsc(e);
    EXPECT_EQ(sam.MSHFlexGrid1->TextMatrix(13, 4), "121,00");

    const auto r = BTWAangifte::Bereken(BTWAangifte::Soort::Factuur, db(), QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_TRUE(r.aangifte) << r.fout.toStdString();
    EXPECT_EQ(r.aangifte->hoog.omzet, 100);
    EXPECT_EQ(r.aangifte->hoog.berekend, 2100);
    EXPECT_EQ(r.aangifte->hoog.geboekt, 21);
    EXPECT_EQ(r.aangifte->geboekt5a, 21);
    EXPECT_EQ(r.aangifte->totaal, 100);
}
