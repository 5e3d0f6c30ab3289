// The grid rules of the journal list, the booking search, the archive list, the print lines, the
// booking screen and the invoice lines that no other road of their own shows: each screen opened
// as its menu opens it, the keys typed and the clicks made as a user makes them, and what the
// screen then shows or stores.

#include "bookkeeping/admin/KiesTestHelpers.h"
#include "bookkeeping/admin/frmBackupenRestoreNew.h"
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/bookings/frmMutatieOverZichtNew.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "bookkeeping/schermen/GridRegelsHulp.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "shell/FormRegistry.h"
#include "support/TypTekst.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace module1ext;

namespace {

class GridRegelsBoekingTest : public BalansTest {};

// Enter in the restore list without archives asks for no Wijzigen: that list has no such button.
TEST_F(GridRegelsBoekingTest, EnterInAnEmptyRestoreListAsksForNoChange) {
    MDIForm1::Instance().MenuGekozen("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    auto& s = FormRegistry::Get<frmBackupenRestoreNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    ASSERT_TRUE(s.MSHFlexGrid1->TextMatrix(1, frmBackupenRestoreNew::Naam).isEmpty());
    s.clsmshflexgrid.fg_GotFocus();
    const QString voor = Paneel3();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), voor.toStdString());
    EXPECT_TRUE(s.isVisible());
}

// In the search for booking lines, Up on the first line found gives the search box the
// keyboard back, and what is typed there searches again.
TEST_F(GridRegelsBoekingTest, UpOnTheFirstFoundLineGoesBackToTheSearchBox) {
    using MO = frmMutatieOverZichtNew;
    for (qint64 r = 1; r <= 3; ++r)
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = r,
                                            .reken = 4300,
                                            .tegen = 1000,
                                            .datum = QStringLiteral("2024-03-%1").arg(r, 2, 10, QChar('0')),
                                            .centen = 100 * r,
                                            .oms = r == 3 ? "Koffie ☕" : "Huur Café Één"}));
    MO::ZoekVertraging = 0;
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), s.ZoekVak);
    const auto gevonden = [&] {
        QStringList k;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            k << s.MSHFlexGrid1->TextMatrix(r, 1);
        return k;
    };
    TypTekst("café");
    ASSERT_TRUE(WachtTot([&] { return !s.ZoektNog() && gevonden() == QStringList({"1", "2"}); }))
        << gevonden().join(',').toStdString();
    Toets(Qt::Key_Down);
    ASSERT_NE(QApplication::focusWidget(), s.ZoekVak);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
    Toets(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s.ZoekVak);
    s.ZoekVak->selectAll();
    TypTekst("☕");
    EXPECT_TRUE(WachtTot([&] { return !s.ZoektNog() && gevonden() == QStringList({"3"}); }))
        << gevonden().join(',').toStdString();
}

// In the text column of the print lines Down and Up go from line to line, also in a line being
// typed; what was typed stays in its line and is written with Wijzigen.
TEST_F(GridRegelsBoekingTest, DownAndUpGoFromPrintLineToPrintLineInTheTextColumn) {
    using KHV = frmKHVRegelsNew;
    HuidigeMenuKnop = "menuknop61";
    ASSERT_TRUE(KHV::Open("Kopregels Factuur")) << Paneel3().toStdString();
    auto& s = FormRegistry::Get<KHV>();
    s.clsmshflexgrid.fg_GotFocus();
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), KHV::Tekst);
    Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 2);
    TypTekst("Bäckerei Noël ☕");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 4);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), KHV::Tekst);
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, KHV::Tekst), "Bäckerei Noël ☕");
    EXPECT_TRUE(s.MSHFlexGrid1->TextMatrix(3, KHV::Tekst).isEmpty());
    s.Knop(KHV::Wijzigen)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=2").toString(), "Bäckerei Noël ☕");
}

// A found line of a journal whose code begins with a zero opens that journal at that line, also
// after an amount was typed in another screen (which leaves the value check on): the code is no
// number whose zeros go.
TEST_F(GridRegelsBoekingTest, EnterOnAFoundLineOpensAJournalWhoseCodeBeginsWithAZero) {
    using MO = frmMutatieOverZichtNew;
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('01', 'N', 0)"));
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .s = "01", .reken = 4300, .datum = "2024-03-15",
                                        .centen = 2500, .oms = "Rente Één ☕"}));
    // A line begun in the cash journal up to its amount, then left with Esc.
    auto& b = Open("KAS");
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Typ("12,50");
    for (int i = 0; i < 10 && b.isVisible(); ++i)
        Toets(Qt::Key_Escape);
    ASSERT_FALSE(b.isVisible()) << Staat(b).toStdString();
    ASSERT_TRUE(Regels("KAS").isEmpty());

    MO::ZoekVertraging = 0;
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    TypTekst("één");
    ASSERT_TRUE(WachtTot([&] { return !s.ZoektNog() && s.MSHFlexGrid1->TextMatrix(1, 1) == "1"; }))
        << s.MSHFlexGrid1->TextMatrix(1, 0).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0).trimmed(), "01");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return b.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(HuidigDagboek.value(0).trimmed(), "01");
    EXPECT_TRUE(b.Caption().contains("Dagboek 01 ")) << b.Caption().toStdString();
    EXPECT_EQ(b.MSHFlexGrid1->TextMatrix(b.MSHFlexGrid1->Row(), frmBalans1New::Regel), "1") << Staat(b).toStdString();
    EXPECT_EQ(b.MSHFlexGrid1->TextMatrix(b.MSHFlexGrid1->Row(), frmBalans1New::Omschrijving), "Rente Één ☕");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0).trimmed(), "01");
}

// A click on the print lines' header sorts nothing, also after a click in the line being typed:
// the lines keep their places and Wijzigen stores each under its own number.
TEST_F(GridRegelsBoekingTest, AHeaderClickLeavesThePrintLinesInTheirPlaces) {
    using KHV = frmKHVRegelsNew;
    HuidigeMenuKnop = "menuknop61";
    ASSERT_TRUE(KHV::Open("Kopregels Factuur")) << Paneel3().toStdString();
    auto& s = FormRegistry::Get<KHV>();
    s.clsmshflexgrid.fg_GotFocus();
    TypTekst("Zeeman & Zn ☕");
    Toets(Qt::Key_Down);
    TypTekst("Appel Ünal");
    Toets(Qt::Key_Down);
    TypTekst("Midden");
    QLineEdit* tb = s.clsmshflexgrid.EditBox();
    ASSERT_NE(tb, nullptr);
    QTest::mouseClick(tb, Qt::LeftButton, {}, QPoint(4, tb->height() / 2));
    KopKlikSorteertNiet(*s.MSHFlexGrid1, KHV::Tekst, "print lines");
    EXPECT_EQ(GridKolomTeksten(*s.MSHFlexGrid1, KHV::Tekst).mid(0, 3), (QStringList{"Zeeman & Zn ☕", "Appel Ünal", "Midden"}));
    s.Knop(KHV::Wijzigen)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=1").toString(), "Zeeman & Zn ☕");
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=2").toString(), "Appel Ünal");
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=3").toString(), "Midden");
}

// An account refused in a booking line (1999 outside the opening balance) and then emptied keeps
// its cell on Enter: no account list opens over the line; the account typed next is taken.
TEST_F(GridRegelsBoekingTest, AnEmptiedAccountAfterARefusalKeepsItsCellOnEnter) {
    using K = frmBalans1New;
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .s = "BAL", .soort = "B", .reken = 1999,
                                        .datum = "2024-01-01", .centen = 100}));
    auto& s = Open("KAS");
    Toets(Qt::Key_Return);
    Cel("1999");
    ASSERT_EQ(Paneel3(), "U kunt de 1999-rkening alleen in de beginbalans gebruiken.") << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Reken);
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Backspace);
    ASSERT_TRUE(s.clsmshflexgrid.EditBox()->text().isEmpty());
    Toets(Qt::Key_Return);
    auto* rekeningen = qobject_cast<QWidget*>(FormRegistry::FindByName("frmGrootboekenNew"));
    EXPECT_FALSE(rekeningen && rekeningen->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
    Cel("4300");
    EXPECT_NE(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Reken), "4300");
}

class GridRegelsBoekingFactuurTest : public FactuurInvoerTest {};

// A VAT code not in the list, then emptied: Enter keeps the cell and goes no further (no save of
// the line is tried, so no refusal of one is said); the code typed next stores the line.
TEST_F(GridRegelsBoekingFactuurTest, AnEmptiedVatCodeAfterARefusalKeepsItsCellOnEnter) {
    auto& e = NieuweFactuur("Proef Één ☕");
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    Typ("3");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
    Toets(Qt::Key_Backspace);
    ASSERT_TRUE(e.clsmshflexgrid.EditBox()->text().isEmpty());
    Toets(Qt::Key_Return);
    EXPECT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
    EXPECT_FALSE(Paneel3().startsWith("Kies een BTW-code")) << Staat(e).toStdString();
    EXPECT_TRUE(e.MSHFlexGrid1->TextMatrix(1, E::Regel).isEmpty()) << "nothing stored";
    Typ("1");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(e.MSHFlexGrid1->TextMatrix(1, E::Regel).isEmpty()) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::BTW), "1");
}

// A line inserted above the invoice's last line is stored above it, and until it is stored the
// lines below it keep the numbers they are stored under: the new line takes its number when it
// is saved (the later lines then move up), so the grid never shows a number the store does not
// hold.
TEST_F(GridRegelsBoekingFactuurTest, ALineInsertedAboveTheLastIsStoredAboveIt) {
    auto& e = NieuweFactuur("Proef Één ☕");
    for (const char* aantal : {"2", "3"}) {
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, aantal));
        Typ("1");
        Toets(Qt::Key_Return);
    }
    const auto lijnen = [&] {
        std::vector<std::pair<qint64, qint64>> uit; // line, amount of the article lines
        for (const Rij& r : Factuur(1))
            if (r.sub == "F") uit.emplace_back(r.regel, r.centen);
        return uit;
    };
    using Lijnen = std::vector<std::pair<qint64, qint64>>;
    ASSERT_EQ(lijnen(), (Lijnen{{5, -2000}, {6, -3000}}));
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(e.MSHFlexGrid1->Row(), E::Regel), "6");
    Toets(Qt::Key_Insert);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 2) << Staat(e).toStdString();
    EXPECT_EQ(RijTekst(e, 2).join("|"), "||||||||");
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(3, E::Regel), "6") << "the last line as it is stored";
    EXPECT_EQ(lijnen(), (Lijnen{{5, -2000}, {6, -3000}}));

    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 2, "4"));
    Typ("1");
    Toets(Qt::Key_Return);
    EXPECT_EQ(lijnen(), (Lijnen{{5, -2000}, {6, -6000}, {7, -3000}}));
    const QStringList regels{e.MSHFlexGrid1->TextMatrix(1, E::Regel), e.MSHFlexGrid1->TextMatrix(2, E::Regel),
                             e.MSHFlexGrid1->TextMatrix(3, E::Regel)};
    const QStringList artikelen{e.MSHFlexGrid1->TextMatrix(1, E::ArtNr), e.MSHFlexGrid1->TextMatrix(2, E::ArtNr),
                                e.MSHFlexGrid1->TextMatrix(3, E::ArtNr)};
    EXPECT_EQ(regels, QStringList({"5", "6", "7"}));
    EXPECT_EQ(artikelen, QStringList({"1", "2", "1"})) << "the new line between the two";
}

// An invoice opened from the search for booking lines keeps its lines open: a zero line there
// goes with two presses of Delete, as in the invoice journal.
TEST_F(GridRegelsBoekingFactuurTest, AZeroLineOfAnInvoiceOpenedFromTheBookingSearchIsDeleted) {
    using MO = frmMutatieOverZichtNew;
    factuur(1, 40, 2, "2024-03-15", {{2000, 1}, {0, 1}});
    MO::ZoekVertraging = 0;
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    TypTekst("levering");
    ASSERT_TRUE(WachtTot([&] { return !s.ZoektNog() && s.MSHFlexGrid1->TextMatrix(1, 1) == "2"; }))
        << s.MSHFlexGrid1->TextMatrix(1, 1).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, MutatieOverzicht::Factuur), "F");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    auto& e = FormRegistry::Get<E>();
    ASSERT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_EQ(e.Caption(), "Artikelen voor Factuur 1 van bedrijfsnr 40 (Jansen)");
    const auto regels = [&] {
        QStringList uit;
        for (const Rij& r : Factuur(1))
            if (r.sub == "F") uit << QString::number(r.regel);
        return uit;
    };
    ASSERT_EQ(regels(), QStringList({"5", "6"}));
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(e.MSHFlexGrid1->Row(), E::Bedrag), "0,00") << Staat(e).toStdString();
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    Toets(Qt::Key_Delete);
    EXPECT_EQ(regels(), QStringList({"5"}));
    EXPECT_EQ(e.MSHFlexGrid1->Rows(), 3) << "the line left and the empty row";
    EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5");
    EXPECT_TRUE(e.MSHFlexGrid1->TextMatrix(2, E::Regel).isEmpty());
}

// A stored line's quantity and price typed anew: each column has its own places before the
// decimal sign (quantity eight, price seven, both with three decimals), so a whole number that
// fits is taken whole; a decimal sign, a minus and Backspace work in those places.
TEST_F(GridRegelsBoekingFactuurTest, QuantityAndPriceTypedOverAStoredLineKeepTheirPlaces) {
    auto& e = NieuweFactuur("Proef Één ☕");
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    Typ("1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << Staat(e).toStdString();

    struct Geval {
        QString aantal, prijs;      // typed, "<" a Backspace
        QString toonAantal, toonPrijs; // the cells after Enter through to the VAT code
        QString opgeslagen;         // quantity, price and discount as stored
        qint64 centen;              // the line's amount as stored
    };
    const Geval gevallen[] = {
        {"1234", "56", "1234,00", "56,00", "   1234.000      56.000  0.00", -6910400},
        {"12<5", "1234,5", "15,00", "1234,5", "     15.000    1234.500  0.00", -1851750},
        {"-3", "7,25", "-3,000", "7,25", "     -3.000       7.250  0.00", 2175},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.aantal.toStdString() + " / " + g.prijs.toStdString());
        while (e.MSHFlexGrid1->Row() > 1)
            Toets(Qt::Key_Up);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Aantal) << Staat(e).toStdString();
        for (QChar c : g.aantal)
            c == '<' ? Toets(Qt::Key_Backspace) : Typ(QString(c));
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Prijs) << Staat(e).toStdString();
        Typ(g.prijs);
        EnterTot(e, E::BTW);
        EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Aantal), g.toonAantal);
        EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Prijs), g.toonPrijs);
        Toets(Qt::Key_Return);
        EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=5").toString(), g.opgeslagen + "1");
        EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=5").toLongLong(), g.centen);
    }
}

// The quantity typed right after the article picker hands the line back is taken whole, each
// key behind the one before it, whether the article was picked with Enter in the picker or with
// the keyboard's Enter still held when the editor comes back: the cell shows it and the line
// stores it (at the article's price of 10,00).
TEST_F(GridRegelsBoekingFactuurTest, TheQuantityTypedAfterTheArticlePickerIsTakenWhole) {
    auto& e = NieuweFactuur("Proef Één ☕");
    struct Geval {
        QString getypt;
        double aantal;
    };
    const Geval gevallen[] = {{"25", 25}, {"1234", 1234}, {"2,5", 2.5}};
    qint64 regel = 5;
    for (const bool toetsenbord : {false, true})
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(g.getypt.toStdString() + (toetsenbord ? " (keyboard)" : ""));
            Toets(Qt::Key_Return);
            toetsenbord ? KiesArtikelMetToetsenbord(1) : KiesArtikel(1);
            ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000))
                << Staat(e).toStdString();
            const int rij = e.MSHFlexGrid1->Row();
            Typ(g.getypt);
            Toets(Qt::Key_Return);
            ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Prijs) << Staat(e).toStdString();
            const QString cel = e.MSHFlexGrid1->TextMatrix(rij, E::Aantal);
            EXPECT_DOUBLE_EQ(QString(cel).replace(',', '.').toDouble(), g.aantal) << cel.toStdString();
            EnterTot(e, E::BTW);
            Typ("1");
            Toets(Qt::Key_Return);
            const QString opgeslagen =
                db().Scalar("SELECT Omschrijv FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?", {regel})
                    .toString();
            EXPECT_DOUBLE_EQ(opgeslagen.left(11).trimmed().toDouble(), g.aantal) << opgeslagen.toStdString();
            EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?",
                                  {regel})
                          .toLongLong(),
                      qRound64(-g.aantal * 1000));
            ++regel;
        }
}

// A discount has three places before the decimal sign: exactly 100 is typed and stored whole
// (a line for nothing), one over it is refused with its message and not stored.
TEST_F(GridRegelsBoekingFactuurTest, ADiscountOfAHundredIsTypedWhole) {
    auto& e = NieuweFactuur("Proef Één ☕");
    struct Geval {
        QString korting;    // typed
        QString opgeslagen; // the discount as the line stores it ("" not stored)
        qint64 centen;      // the line's amount: two at 10,00 less the discount
    };
    const Geval gevallen[] = {{"100", "100.00", 0}, {"12,5", " 12.50", -1750}, {"101", "", 0}};
    qint64 regel = 5;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.korting.toStdString());
        while (e.MSHFlexGrid1->Row() < e.MSHFlexGrid1->Rows() - 1)
            Toets(Qt::Key_Down);
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2", E::Korting));
        Typ(g.korting);
        Toets(Qt::Key_Return);
        const auto opgeslagen = [&] {
            return db().Scalar("SELECT Omschrijv FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?", {regel})
                .toString();
        };
        if (g.opgeslagen.isEmpty()) {
            EXPECT_EQ(Paneel3().toStdString(), "De korting kan niet meer dan 100 procent zijn.");
            EXPECT_EQ(e.MSHFlexGrid1->Col(), E::Korting) << Staat(e).toStdString();
            EXPECT_TRUE(opgeslagen().isEmpty());
            continue;
        }
        EnterTot(e, E::BTW);
        Typ("1");
        Toets(Qt::Key_Return);
        EXPECT_EQ(opgeslagen().mid(23, 6).toStdString(), g.opgeslagen.toStdString()) << opgeslagen().toStdString();
        EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?", {regel})
                      .toLongLong(),
                  g.centen);
        ++regel;
    }
}

// The line number in a booking line's key column is not shown in the edit box over it: the box
// draws it in its background colour. The other columns show their text.
TEST_F(GridRegelsBoekingTest, TheLineNumberIsNotShownInTheEditBox) {
    using K = frmBalans1New;
    auto& s = Open("KAS");
    QLineEdit* tb = s.clsmshflexgrid.EditBox();
    ASSERT_NE(tb, nullptr);
    const auto onzichtbaar = [&] {
        return tb->palette().color(QPalette::Text) == tb->palette().color(QPalette::Base);
    };
    Toets(Qt::Key_Return);
    Cel("1701");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("25,00");
    TypTekst("Rente Één");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("KAS"), QStringList({"1:1701:2500:0:0:0:0"})) << Staat(s).toStdString();
    EXPECT_TRUE(onzichtbaar()) << Staat(s).toStdString();
    Toets(Qt::Key_Up);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1) << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Regel) << Staat(s).toStdString();
    EXPECT_EQ(tb->text(), "1");
    EXPECT_TRUE(onzichtbaar()) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
    EXPECT_EQ(tb->text(), "1701");
    EXPECT_FALSE(onzichtbaar()) << Staat(s).toStdString();
}

class GridRegelsBoekingKiesTest : public KiesSchermTest {};

// Down and Up in the chooser's list put the name of the administration moved to in place of the
// name typed, and Enter opens that administration.
TEST_F(GridRegelsBoekingKiesTest, DownAndUpInTheChooserShowTheNameMovedTo) {
    Maak("KL12", "Één BV");
    Maak("KL13", "Café ☕ BV");
    auto& s = Open();
    Typ("KL");
    ASSERT_EQ(Namen(s), (QStringList{"KL12", "KL13"}));
    ASSERT_EQ(Getypt(s), "KL");
    Toets(Qt::Key_Down);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(Getypt(s), "KL13");
    Toets(Qt::Key_Up);
    EXPECT_EQ(Getypt(s), "KL12");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    EXPECT_EQ(OpenPad(), Pad("KL13"));
    EXPECT_EQ(BedrijfsNaam, "Café ☕ BV");
}

class GridRegelsBoekingBTWTest : public BTWSchermTest {};

// Backspace in a VAT rate takes its characters away down to an empty cell, each press at least
// one, as the rate is typed without a template; the rate typed after them is the one stored.
TEST_F(GridRegelsBoekingBTWTest, BackspaceEmptiesAVatRateForTheRateTypedAfter) {
    Kies("mnuBTWRekeningen");
    auto& s = FormRegistry::Get<frmBTWNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    s.clsmshflexgrid.fg_GotFocus();
    for (int r = 1; r < 6; ++r)
        Toets(Qt::Key_Down);
    Toets(Qt::Key_W);
    Toets(Qt::Key_Return);
    ASSERT_EQ(HuidigeActie, "Wijzigen");
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != frmBTWNew::Percentage; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Percentage);
    QLineEdit* tb = s.clsmshflexgrid.EditBox();
    Typ("13,5");
    ASSERT_EQ(tb->text(), "13,5");
    for (int i = 0; i < 6 && !tb->text().isEmpty(); ++i) {
        const QString voor = tb->text();
        Toets(Qt::Key_Backspace);
        EXPECT_LT(tb->text().size(), voor.size()) << voor.toStdString();
    }
    EXPECT_TRUE(tb->text().isEmpty()) << tb->text().toStdString();
    Typ("8");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(6, frmBTWNew::Percentage), "8");
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT BTW_PERC12 FROM TABELW WHERE BTW_ID=6").toDouble(), 8.0);
}

} // namespace

