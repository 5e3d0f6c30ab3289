// A month of bookings typed through the booking screens as a bookkeeper types them: bank lines
// with VAT and debtor payments, purchase and sales invoices, memorial lines, and changes,
// inserts and deletes between them. After every step every account's total equals a full
// recomputation and every journal's lines keep one sequence without gaps.
#include "bookkeeping/bookings/BalansTestHelpers.h"

#include <QRegularExpression>

using namespace module1ext;
using K = frmBalans1New;

namespace {

QString Datum(int dag) {
    // Not "%1032024": Qt reads "%10" as the place marker.
    return QStringLiteral("%1").arg(dag, 2, 10, QChar('0')) + QStringLiteral("032024");
}

} // namespace

class BalansMaandTest : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        for (qint64 n = 1; n <= 4; ++n) {
            ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", n, QStringLiteral("Klant %1").arg(n)));
            ASSERT_TRUE(
                BoekingTest::Relatie(db(), "TABELI", 10 + n, QStringLiteral("Leverancier %1").arg(n)));
        }
        VolledigeBerekening();
    }

    // After every step: the totals as a full recomputation gives them, the numbers in one run.
    void Controleer(frmBalans1New& s, const QString& stap) {
        EXPECT_TRUE(TotalenAlsVolledig()) << stap.toStdString() << " " << Staat(s).toStdString();
        EXPECT_TRUE(NummersAaneengesloten(s)) << stap.toStdString();
    }
    void NaarRij(frmBalans1New& s, int rij) {
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        ASSERT_EQ(s.MSHFlexGrid1->Row(), rij) << Staat(s).toStdString();
    }
    // The bookkeeper backspaces over what a cell proposes (the account of the line above, the
    // date of the line before or today): Backspace turns the digits back into the template.
    static void WisVoorstel() {
        auto& s = FormRegistry::Get<frmBalans1New>();
        auto cijfers = [&] {
            const auto* box = s.clsmshflexgrid.EditBox();
            return box && box->text().contains(QRegularExpression("[0-9]"));
        };
        for (int i = 0; i < 12 && cijfers(); ++i)
            Toets(Qt::Key_Backspace);
        ASSERT_FALSE(cijfers()) << Staat(s).toStdString();
    }
    void NaarNieuweRegel(frmBalans1New& s) { NaarRij(s, s.MSHFlexGrid1->Rows() - 1); }

    // A line of a cash, bank or memorial journal on an ordinary account, with a VAT code.
    void GewoneRegel(const QString& reken, int dag, const QString& bedrag, const QString& code,
                     const QString& oms) {
        Toets(Qt::Key_Return);
        Cel(reken);
        Toets(Qt::Key_Return); // document
        Toets(Qt::Key_Return); // cost centre
        WisVoorstel();
        Cel(Datum(dag));
        Cel(bedrag);
        Cel(code);
        Toets(Qt::Key_Return); // VAT amount
        Cel(oms);
    }
    // A debtor's payment or a creditor's payment in a bank journal.
    void Betaling(const QString& reken, qint64 relatie, int dag, const QString& bedrag) {
        Toets(Qt::Key_Return);
        Cel(reken);
        Cel(QString::number(relatie));
        Toets(Qt::Key_Return); // document
        Toets(Qt::Key_Return); // cost centre
        WisVoorstel();
        Cel(Datum(dag));
        Cel(bedrag);
        Toets(Qt::Key_Return); // the relation's name as description: saved
    }
    // An invoice of a purchase or sales journal: the relation's line with VAT, then the line on
    // the cost or revenue account that takes the open balance.
    void Factuur(const QString& verzamel, qint64 relatie, int dag, const QString& bedrag, const QString& code,
                 const QString& tegen) {
        auto& s = FormRegistry::Get<frmBalans1New>();
        Toets(Qt::Key_Return);
        // After the first invoice the journal's new line shows the account of the line above
        // (the last invoice's cost or revenue line): the bookkeeper clears it and types the
        // collective account.
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
        // Backspace turns the copied digits back into the cell's template ("#####").
        auto cijfers = [&] {
            const auto* box = s.clsmshflexgrid.EditBox();
            return box && box->text().contains(QRegularExpression("[0-9]"));
        };
        for (int i = 0; i < 8 && cijfers(); ++i)
            Toets(Qt::Key_Backspace);
        ASSERT_FALSE(cijfers()) << Staat(s).toStdString();
        Cel(verzamel);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
        Cel(QString::number(relatie));
        Toets(Qt::Key_Return); // the proposed invoice number
        Toets(Qt::Key_Return); // cost centre
        WisVoorstel();
        Cel(Datum(dag));
        Cel(bedrag);
        Cel(code);
        Toets(Qt::Key_Return); // VAT amount
        Toets(Qt::Key_Return); // the relation's name: saved
        ASSERT_EQ(s.MSHFlexGrid1->Col(), 0) << Staat(s).toStdString();
        Toets(Qt::Key_Return);
        Cel(tegen);
        // Enter through what the line proposes (relation, document, cost centre, date, the open
        // balance as amount, VAT where the account asks for it) until the description saves it.
        for (int i = 0; i < 8 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), 0) << Staat(s).toStdString();
    }
    // A stored row's amount changed: walked with Enter from column 0 to the description.
    void WijzigBedrag(frmBalans1New& s, int rij, const QString& bedrag) {
        NaarRij(s, rij);
        for (int i = 0; i < 5; ++i)
            Toets(Qt::Key_Return);
        Typ(bedrag);
        // Amount, VAT code and VAT amount (an amount of 0 skips to the description), then the
        // description's Enter saves and entry goes back to column 0.
        for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), 0) << Staat(s).toStdString();
    }
    void Verwijder(frmBalans1New& s, int rij) {
        WijzigBedrag(s, rij, "0,00");
        NaarRij(s, rij);
        Toets(Qt::Key_Delete);
        Toets(Qt::Key_Delete);
    }
    void Sluit(frmBalans1New& s) {
        NaarNieuweRegel(s);
        Toets(Qt::Key_Escape);
        ASSERT_FALSE(s.isVisible()) << Staat(s).toStdString();
    }
};

TEST_F(BalansMaandTest, AMonthOfBankPurchaseSalesAndMemorialLinesKeepsTotalsAndNumbersRight) {
    // Purchase invoices.
    {
        auto& s = Open("INKOOP");
        for (int i = 0; i < 5; ++i) {
            Factuur("1600", 11 + i % 4, 1 + i, QStringLiteral("%1,00").arg(121 * (i + 1)), "3",
                    i % 2 ? "7001" : "4300");
            Controleer(s, QStringLiteral("inkoopfactuur %1").arg(i + 1));
        }
        ASSERT_EQ(Regels("INKOOP").size(), 10) << Staat(s).toStdString();
        Sluit(s);
    }
    // Sales invoices.
    {
        auto& s = Open("VERKOO");
        for (int i = 0; i < 5; ++i) {
            Factuur("1300", 1 + i % 4, 6 + i, QStringLiteral("%1,00").arg(242 * (i + 1)), "1", "8001");
            Controleer(s, QStringLiteral("verkoopfactuur %1").arg(i + 1));
        }
        ASSERT_EQ(Regels("VERKOO").size(), 10) << Staat(s).toStdString();
        Sluit(s);
    }
    // The bank: costs with VAT, debtors' receipts and creditors' payments, a change and a delete.
    {
        auto& s = Open("BANK");
        for (int i = 0; i < 6; ++i) {
            GewoneRegel(i % 2 ? "4400" : "4300", 11 + i, QStringLiteral("%1,50").arg(20 + i),
                        i % 3 ? "3" : "0", QStringLiteral("Kosten %1").arg(i + 1));
            Controleer(s, QStringLiteral("bankregel %1").arg(i + 1));
        }
        for (int i = 0; i < 4; ++i) {
            Betaling("1300", 1 + i, 17 + i, QStringLiteral("%1,00").arg(242 * (i + 1)));
            Controleer(s, QStringLiteral("ontvangst %1").arg(i + 1));
            Betaling("1600", 11 + i, 17 + i, QStringLiteral("-%1,00").arg(121 * (i + 1)));
            Controleer(s, QStringLiteral("betaling %1").arg(i + 1));
        }
        ASSERT_EQ(Regels("BANK").size(), 14) << Regels("BANK").join(" ").toStdString() << " " << Staat(s).toStdString();
        WijzigBedrag(s, 2, "30,25");
        Controleer(s, "bankregel gewijzigd");
        // A line inserted above the third.
        NaarRij(s, 3);
        Toets(Qt::Key_Insert);
        GewoneRegel("4400", 13, "12,10", "3", "Ingevoegd");
        Controleer(s, "bankregel ingevoegd");
        Verwijder(s, 5);
        Controleer(s, "bankregel verwijderd");
        ASSERT_EQ(Regels("BANK").size(), 14) << Regels("BANK").join(" ").toStdString() << " " << Staat(s).toStdString();
        Sluit(s);
    }
    // Memorial lines in balanced pairs, a change, an insert and a delete.
    {
        auto& s = Open("MEMORI");
        for (int i = 0; i < 4; ++i) {
            GewoneRegel("4300", 25 + i, QStringLiteral("%1,00").arg(10 + i), "0", "Herboeking");
            Controleer(s, QStringLiteral("memoriaal %1a").arg(i + 1));
            GewoneRegel("4400", 25 + i, QStringLiteral("-%1,00").arg(10 + i), "0", "Herboeking");
            Controleer(s, QStringLiteral("memoriaal %1b").arg(i + 1));
        }
        WijzigBedrag(s, 1, "15,00");
        Controleer(s, "memoriaal gewijzigd");
        WijzigBedrag(s, 2, "-15,00");
        Controleer(s, "memoriaal tegenboeking gewijzigd");
        NaarRij(s, 1);
        Toets(Qt::Key_Insert);
        GewoneRegel("4100", 24, "5,00", "0", "Nieuw");
        Controleer(s, "memoriaal ingevoegd");
        NaarRij(s, 2);
        Toets(Qt::Key_Insert);
        GewoneRegel("4000", 24, "-5,00", "0", "Nieuw");
        Controleer(s, "memoriaal tegenboeking ingevoegd");
        Verwijder(s, 9);
        Controleer(s, "memoriaal verwijderd");
        Verwijder(s, 9);
        Controleer(s, "memoriaal tegenboeking verwijderd");
        ASSERT_EQ(Regels("MEMORI").size(), 8) << Staat(s).toStdString();
        EXPECT_EQ(DagboekSaldo.InCenten(), 0) << Regels("MEMORI").join(" ").toStdString();
        Sluit(s);
    }
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB").toInt(), 42);
}
