// An amount typed from its decimal sign (",75"), from its digits ("12,5") or from a minus ("-3",
// "-,75"), in the numeric columns that share the grid's template step: the booking screen's
// amount on a bank journal and on a purchase journal's creditor line (which gives an amount its
// minus), as a new line and over a stored amount, and an invoice line's quantity and price, new
// and stored. Each typed as a user types it; what the cell shows and what is stored, sign included.

#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"

#include <QRegularExpression>

using namespace module1ext;

namespace {

// What is typed in the amount and what it must be: the text shown once Enter has left the cell,
// and the amount in cents.
struct DecimaalGeval {
    const char* getypt;
    const char* getoond;
    qint64 centen;
};

// --- The booking screen ------------------------------------------------------------------------

class DecimaalBoekingTest : public BalansTest {
  protected:
    using K = frmBalans1New;
    void SetUp() override {
        BalansTest::SetUp();
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier Één BV"));
    }
    // Backspace over what a cell proposes (the account of the line above, the date before).
    static void WisVoorstel(frmBalans1New& s) {
        const auto cijfers = [&] {
            const auto* box = s.clsmshflexgrid.EditBox();
            return box && box->text().contains(QRegularExpression("[0-9]"));
        };
        for (int i = 0; i < 12 && cijfers(); ++i)
            Toets(Qt::Key_Backspace);
        ASSERT_FALSE(cijfers()) << Staat(s).toStdString();
    }
    // From the empty last row, a new line up to its amount: in the bank journal on 4300, in the
    // purchase journal on the creditors' account 1600 for creditor 5.
    void NieuweRegelTotBedrag(frmBalans1New& s, bool inkoop) {
        while (s.MSHFlexGrid1->Row() < s.MSHFlexGrid1->Rows() - 1)
            Toets(Qt::Key_Down);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Regel) << Staat(s).toStdString();
        Toets(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(WisVoorstel(s));
        Cel(inkoop ? "1600" : "4300");
        if (inkoop) {
            ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
            Cel("5");
        }
        Toets(Qt::Key_Return); // document
        Toets(Qt::Key_Return); // cost centre
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Datum) << Staat(s).toStdString();
        ASSERT_NO_FATAL_FAILURE(WisVoorstel(s));
        Cel("15032024");
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    }
    // From the amount's cell: Enter leaves it, VAT code 0, and Enter on to the save.
    void BewaarVanafBedrag(frmBalans1New& s, const QString& bedrag) {
        Typ(bedrag);
        Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();
        getoond = s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Bedrag);
        Typ("0");
        for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != K::Regel; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Regel) << Staat(s).toStdString();
    }
    QString getoond; // the amount's cell as Enter left it
};

// An amount typed in a new line and over a stored one (121,00, with the journal's sign): the
// bank journal keeps the sign typed, the purchase journal's creditor line is always negative.
TEST_F(DecimaalBoekingTest, AnAmountTypedFromItsDecimalSignKeepsItsPlaceAndTheJournalsSign) {
    struct Geval {
        const char* dagboek;
        DecimaalGeval typ;
    };
    const Geval gevallen[] = {
        {"BANK", {",75", "0,75", 75}},     {"BANK", {"12,5", "12,50", 1250}},
        {"BANK", {"3", "3,00", 300}},      {"BANK", {"-3", "-3,00", -300}},
        {"BANK", {"-,75", "-0,75", -75}},  {"INKOOP", {",75", "-0,75", -75}},
        {"INKOOP", {"12,5", "-12,50", -1250}}, {"INKOOP", {"3", "-3,00", -300}},
        {"INKOOP", {"-3", "-3,00", -300}}, {"INKOOP", {"-,75", "-0,75", -75}},
    };
    for (const char* dagboek : {"BANK", "INKOOP"}) {
        const bool inkoop = QLatin1String(dagboek) == QLatin1String("INKOOP");
        auto& s = Open(dagboek);
        // The amount stored in a grid row's line (line numbers run through the whole file).
        const auto centen = [&](int rij) {
            return db()
                .Scalar("SELECT Bedrag FROM TABELB WHERE S=? AND Regel=?",
                        {dagboek, s.MSHFlexGrid1->TextMatrix(rij, K::Regel).toLongLong()})
                .toLongLong();
        };
        for (const Geval& g : gevallen) {
            if (QLatin1String(g.dagboek) != QLatin1String(dagboek)) continue;
            SCOPED_TRACE(std::string(dagboek) + " '" + g.typ.getypt + "'");
            // A stored line of 121,00 (the journal gives it its sign).
            ASSERT_NO_FATAL_FAILURE(NieuweRegelTotBedrag(s, inkoop));
            const int opgeslagen = s.MSHFlexGrid1->Row();
            ASSERT_NO_FATAL_FAILURE(BewaarVanafBedrag(s, "121,00"));
            ASSERT_EQ(centen(opgeslagen), inkoop ? -12100 : 12100) << Staat(s).toStdString();

            // A new line typed with the case's keys.
            ASSERT_NO_FATAL_FAILURE(NieuweRegelTotBedrag(s, inkoop));
            const int nieuw = s.MSHFlexGrid1->Row();
            ASSERT_NO_FATAL_FAILURE(BewaarVanafBedrag(s, g.typ.getypt));
            EXPECT_EQ(getoond.toStdString(), g.typ.getoond) << "new line";
            EXPECT_EQ(centen(nieuw), g.typ.centen) << "new line";

            // The stored line's amount typed anew.
            for (int i = 0; i < 4 && s.MSHFlexGrid1->Row() > opgeslagen; ++i)
                Toets(Qt::Key_Up);
            ASSERT_EQ(s.MSHFlexGrid1->Row(), opgeslagen) << Staat(s).toStdString();
            for (int i = 0; i < 10 && s.MSHFlexGrid1->Col() != K::Bedrag; ++i)
                Toets(Qt::Key_Return);
            ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
            ASSERT_EQ(s.clsmshflexgrid.EditBox()->text(), inkoop ? "-121,00" : "121,00") << Staat(s).toStdString();
            ASSERT_NO_FATAL_FAILURE(BewaarVanafBedrag(s, g.typ.getypt));
            EXPECT_EQ(getoond.toStdString(), g.typ.getoond) << "over the stored amount";
            EXPECT_EQ(centen(opgeslagen), g.typ.centen) << "over the stored amount";
        }
        s.Unload();
    }
}

// --- The invoice lines -------------------------------------------------------------------------

class DecimaalFactuurTest : public FactuurInvoerTest {
  protected:
    // A quantity or price cell as a number ("0,750" is 0.75); NaN where it holds no number.
    static double AlsGetal(const QString& cel) {
        bool ok = false;
        const double v = QString(cel).replace(',', '.').toDouble(&ok);
        return ok ? v : std::nan("");
    }
    QString Omschrijving(qint64 regel) {
        return db()
            .Scalar("SELECT Omschrijv FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?", {regel})
            .toString();
    }
    qint64 Centen(qint64 regel) {
        return db()
            .Scalar("SELECT Bedrag FROM TABELB WHERE DB_SOORT='F' AND Faktuur=1 AND Regel=?", {regel})
            .toLongLong();
    }
};

// A quantity and a price typed from a decimal sign, from digits or from a minus, in a new line
// (the quantity straight after the article picker, the price over the article's 10,00) and over
// a stored line (quantity 2, price 10,00): the cells show them, the line stores them and its
// amount.
TEST_F(DecimaalFactuurTest, AQuantityAndAPriceTypedFromTheirDecimalSignKeepTheirPlaces) {
    struct Geval {
        QString aantal, prijs; // typed
        double hoeveel, aan;   // the quantity and the price they are
    };
    const Geval gevallen[] = {
        {",75", ",4", 0.75, 0.4},
        {"12,5", "12,5", 12.5, 12.5},
        {"-3", ",25", -3, 0.25},
        {"-,5", "3", -0.5, 3},
    };
    auto& e = NieuweFactuur("Proef Één ☕");
    ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
    Typ("1");
    Toets(Qt::Key_Return);
    ASSERT_EQ(Omschrijving(5).left(23), "      2.000      10.000") << Staat(e).toStdString();
    qint64 regel = 5;
    for (const Geval& g : gevallen) {
        const qint64 centen = -qRound64(g.hoeveel * g.aan * 100);
        const auto controleer = [&](int rij, qint64 nr, const char* waar) {
            EXPECT_DOUBLE_EQ(AlsGetal(e.MSHFlexGrid1->TextMatrix(rij, E::Aantal)), g.hoeveel)
                << waar << " " << e.MSHFlexGrid1->TextMatrix(rij, E::Aantal).toStdString();
            EXPECT_DOUBLE_EQ(AlsGetal(e.MSHFlexGrid1->TextMatrix(rij, E::Prijs)), g.aan)
                << waar << " " << e.MSHFlexGrid1->TextMatrix(rij, E::Prijs).toStdString();
            const QString oms = Omschrijving(nr);
            EXPECT_DOUBLE_EQ(oms.left(11).trimmed().toDouble(), g.hoeveel) << waar << " " << oms.toStdString();
            EXPECT_DOUBLE_EQ(oms.mid(11, 12).trimmed().toDouble(), g.aan) << waar << " " << oms.toStdString();
            EXPECT_EQ(Centen(nr), centen) << waar;
        };
        SCOPED_TRACE(g.aantal.toStdString() + " / " + g.prijs.toStdString());

        // A new line.
        while (e.MSHFlexGrid1->Row() < e.MSHFlexGrid1->Rows() - 1)
            Toets(Qt::Key_Down);
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, g.aantal, E::Prijs));
        const int rij = e.MSHFlexGrid1->Row();
        Typ(g.prijs);
        ASSERT_NO_FATAL_FAILURE(EnterTot(e, E::BTW));
        Typ("1");
        Toets(Qt::Key_Return);
        controleer(rij, ++regel, "new line");

        // The first line, stored at 2 by 10,00 or at the case before, typed anew.
        while (e.MSHFlexGrid1->Row() > 1)
            Toets(Qt::Key_Up);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Aantal) << Staat(e).toStdString();
        Typ(g.aantal);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Prijs) << Staat(e).toStdString();
        Typ(g.prijs);
        ASSERT_NO_FATAL_FAILURE(EnterTot(e, E::BTW));
        Toets(Qt::Key_Return);
        controleer(1, 5, "over the stored line");
    }
}

} // namespace
