// The booking screen's side lists as a bookkeeper uses them while typing a line: the open
// invoices of the line's relation or of every relation of its kind (PageDown, Down, F5, Enter),
// the relation panel, the state of the line's invoice with its amount proposal, the bookings of
// an account (F9, F10) and the account's balance.
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/ZijLijsten.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "platform/Cursor.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QTreeView>
#include <QTreeWidget>

using namespace module1ext;
using K = frmBalans1New;
using BoekingTest::Lijn;
using BoekingTest::Voeg;

class ZijLijstTest : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        platform::InvoerDecimaalTeken = ",";
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 10, "Jansen"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 11, "Pietersen"));
        // Debtors' lines are booked positive, their payments negative (a creditor's the other way
        // round); the lists show both from the relation's side.
        const auto debiteur = [&](qint64 regel, const char* s, const char* soort, qint64 relat,
                                  qint64 faktuur, qint64 centen, const char* datum, const char* oms) {
            return Voeg(db(), Lijn{.regel = regel,
                                   .s = s,
                                   .soort = soort,
                                   .reken = 1300,
                                   .tegen = QString(soort) == "N" ? 1020 : 0,
                                   .sub = "D",
                                   .relat = relat,
                                   .faktuur = faktuur,
                                   .datum = datum,
                                   .centen = centen,
                                   .oms = oms});
        };
        // 2001 of debtor 10 is paid; 2002 is open for debtor 10 and for debtor 11 (one invoice number,
        // two items); 3001 of debtor 11 was carried over at 100.00, invoiced again at 50.00 this
        // year (which the opening balance already holds) and paid 30.00.
        ASSERT_TRUE(debiteur(1, "VERKOO", "V", 10, 2001, 12100, "2024-02-01", "Levering A"));
        ASSERT_TRUE(debiteur(2, "BANK", "N", 10, 2001, -12100, "2024-02-20", "Betaling A"));
        ASSERT_TRUE(debiteur(3, "VERKOO", "V", 10, 2002, 5000, "2024-03-01", "Levering B"));
        ASSERT_TRUE(debiteur(4, "VERKOO", "V", 11, 2002, 8000, "2024-03-02", "Levering C"));
        ASSERT_TRUE(debiteur(5, "BAL", "B", 11, 3001, 10000, "2024-01-01", "Beginbalans"));
        ASSERT_TRUE(debiteur(6, "VERKOO", "V", 11, 3001, 5000, "2024-01-15", "Levering D"));
        ASSERT_TRUE(debiteur(7, "BANK", "N", 11, 3001, -3000, "2024-04-01", "Betaling D"));
        ToonAllePosten = false;
    }
    static QTreeWidget* Lijst(frmBalans1New& s, const char* naam) { return s.findChild<QTreeWidget*>(naam); }
    // The open-invoices list (a view on the items, not a list of row objects).
    static QTreeView* PostenLijst(frmBalans1New& s) { return s.findChild<QTreeView*>("ListView2"); }
    // A cell of the open-invoices list as shown.
    static QString PostTekst(QTreeView* l, int rij, int kolom) {
        return l->model()->index(rij, kolom).data().toString();
    }
    // Invoice, description, amount, paid, balance and relation of each row of the open-invoices
    // list.
    static QStringList Posten(frmBalans1New& s) {
        using I = ZijLijsten::Item;
        QStringList uit;
        auto* l = PostenLijst(s);
        for (int i = 0; i < l->model()->rowCount(); ++i) {
            QStringList rij;
            for (int k : {I::FactuurNr, I::Omschrijving, I::Bedrag, I::Betaald, I::Saldo, I::Relatie})
                rij << PostTekst(l, i, k);
            uit << rij.join('|');
        }
        return uit;
    }
    static QStringList Rij(QTreeWidget* l, int i) {
        QStringList t;
        if (!l || i >= l->topLevelItemCount()) return t;
        for (int c = 0; c < l->columnCount(); ++c)
            t << l->topLevelItem(i)->text(c);
        return t;
    }
    // From an empty bank line: Enter into the account column, the debtors' account, Enter.
    static void NaarRelatieKolom(frmBalans1New& s) {
        Toets(Qt::Key_Return);
        Cel("1300");
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    }
};

TEST_F(ZijLijstTest, OpenInvoicesOfEveryDebtorArePickedIntoTheLineAndItsAmountAndDescriptionFollow) {
    auto& s = Open("BANK");
    NaarRelatieKolom(s);
    // PageDown in the relation column: the open invoices of every debtor, one row per invoice of
    // one relation. 3001 counts its opening balance once (not 100.00 + 50.00 + 50.00 = 200.00 as
    // the taken-off-twice rule would give) and its payment of this year.
    Toets(Qt::Key_PageDown);
    auto* posten = PostenLijst(s);
    ASSERT_TRUE(posten->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), posten);
    EXPECT_EQ(Posten(s),
              QStringList({"2002|Levering B|50,00|0,00|50,00|10", "2002|Levering C|80,00|0,00|80,00|11",
                           "3001|Beginbalans|100,00|30,00|70,00|11"}));
    // The relation panel shows the first item's relation.
    auto* relatie = Lijst(s, "ListView4");
    ASSERT_TRUE(relatie->isVisible());
    EXPECT_EQ(Rij(relatie, 0), QStringList({"10", "JANSEN", "Jansen", "Straat 1", "1234 AB    Plaats"}));

    // F5: all items, the paid one too; F5 again: the open ones.
    Toets(Qt::Key_F5);
    EXPECT_TRUE(ToonAllePosten);
    EXPECT_EQ(Posten(s).value(0), QString("2001|Betaling A|121,00|121,00|0,00|10"))
        << Posten(s).join(" / ").toStdString();
    EXPECT_EQ(Posten(s).size(), 4);
    Toets(Qt::Key_F5);
    EXPECT_EQ(Posten(s).size(), 3);

    // Down to the third item: the panel follows its relation; Enter picks it.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    EXPECT_EQ(Rij(relatie, 0).value(0), "11");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(posten->isVisible());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Relat), "11");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Doknr), "3001");
    EXPECT_EQ(HuidigFactuurNummer, "3001");
    EXPECT_EQ(s.dblOpenstaandSaldo.InCenten(), 7000);
    EXPECT_EQ(s.strPostOmschrijving, "Beginbalans");
    auto* staat = Lijst(s, "ListView5");
    ASSERT_TRUE(staat->isVisible());
    EXPECT_EQ(Rij(staat, 0), QStringList({"Factuur 3001", "Beginbalans", "Bedrag:100,00", "15-01-2024",
                                          "Betaald 30,00", "01-04-2024", "Saldo: 70,00"}));
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();

    // On through the line: the invoice's state again, the date, PageDown proposes the payment
    // that settles it and the invoice's description; the line is saved on debtor 11's 3001.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Rij(staat, 0).value(6), "Saldo: 70,00");
    while (s.MSHFlexGrid1->Col() < K::Datum && s.MSHFlexGrid1->Col() > K::Doknr)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Datum) << Staat(s).toStdString();
    Cel("01052024");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Bedrag), "-70,00")
        << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    while (s.MSHFlexGrid1->Col() != K::Omschrijving && s.MSHFlexGrid1->Col() > K::Bedrag)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Omschrijving), "Beginbalans");
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE S='BANK' AND Relat=11 AND Faktuur=3001 AND "
                          "Datum='2024-05-01'")
                  .toLongLong(),
              -7000)
        << Regels("BANK").join(' ').toStdString();
    EXPECT_FALSE(staat->isVisible()) << "saving hides the side lists";
}

TEST_F(ZijLijstTest, TheListOfOneRelationSelectsTheLinesInvoiceAndSaysWhenNothingIsOpen) {
    auto& s = Open("BANK");
    NaarRelatieKolom(s);
    Cel("11");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    // The relation panel after Enter in the relation column.
    EXPECT_EQ(Rij(Lijst(s, "ListView4"), 0).value(2), "Pietersen");
    // Down in the document column: all items of debtor 11, the line's own invoice 11 selected (not
    // invoice 5, the first item whose relation number equals the document number).
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 30,
                                .s = "VERKOO",
                                .soort = "V",
                                .reken = 1300,
                                .sub = "D",
                                .relat = 11,
                                .faktuur = 5,
                                .centen = 1000,
                                .oms = "Levering E"}));
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 31,
                                .s = "VERKOO",
                                .soort = "V",
                                .reken = 1300,
                                .sub = "D",
                                .relat = 11,
                                .faktuur = 11,
                                .centen = 2000,
                                .oms = "Levering F"}));
    Typ("11");
    Toets(Qt::Key_Down);
    auto* posten = PostenLijst(s);
    ASSERT_TRUE(posten->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(Posten(s),
              QStringList({"5|Levering E|10,00|0,00|10,00|11", "11|Levering F|20,00|0,00|20,00|11",
                           "2002|Levering C|80,00|0,00|80,00|11", "3001|Beginbalans|100,00|30,00|70,00|11"}));
    ASSERT_TRUE(posten->currentIndex().isValid());
    EXPECT_EQ(PostTekst(posten, posten->currentIndex().row(), ZijLijsten::Item::FactuurNr), "11");
    // Esc leaves the list for the line, in the document column.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(posten->isVisible());
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Doknr);

    // Everything of debtor 11 paid: PageDown shows the empty list, says so, and F5 shows all.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE Regel IN (30, 31)"));
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 8,
                                .s = "BANK",
                                .reken = 1300,
                                .tegen = 1020,
                                .sub = "D",
                                .relat = 11,
                                .faktuur = 2002,
                                .centen = -8000}));
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 9,
                                .s = "BANK",
                                .reken = 1300,
                                .tegen = 1020,
                                .sub = "D",
                                .relat = 11,
                                .faktuur = 3001,
                                .centen = -7000}));
    HuidigRelatieNummer = 11;
    Toets(Qt::Key_PageDown);
    ASSERT_TRUE(posten->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(posten->model()->rowCount(), 0);
    EXPECT_EQ(Paneel3(), "Er zijn geen openstaande posten. Druk op F5 om alle posten te zien.");
    Toets(Qt::Key_F5);
    EXPECT_EQ(posten->model()->rowCount(), 2);
    // Enter on an item of the full list picks it.
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Doknr), "2002");
    EXPECT_TRUE(s.dblOpenstaandSaldo.IsNul());
}

TEST_F(ZijLijstTest, TheInvoiceStateCountsThisYearsPaymentsOfACarriedOverInvoice) {
    auto& s = Open("BANK");
    NaarRelatieKolom(s);
    Cel("11");
    Cel("3001");
    auto* staat = Lijst(s, "ListView5");
    ASSERT_TRUE(staat->isVisible()) << Staat(s).toStdString();
    // The carried-over amount, not the invoice line booked again; this year's payment counts.
    EXPECT_EQ(Rij(staat, 0), QStringList({"Factuur 3001", "Beginbalans", "Bedrag: 100,00", "01-04-2024",
                                          "Betaald:30,00", "01-04-2024", "Saldo: 70,00"}));
    EXPECT_EQ(s.dblOpenstaandSaldo.InCenten(), 7000);
    EXPECT_EQ(HuidigFactuurNummer, "3001");
}

TEST_F(ZijLijstTest, TheBalancePanelFollowsTheLinesAccountAndKeepsEveryDigit) {
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedrag=1234567891, bedragv=-123456789 WHERE reken=4300"));
    auto& s = Open("BANK");
    Toets(Qt::Key_Return);
    Cel("4300");
    auto* saldo = Lijst(s, "ListView6");
    ASSERT_TRUE(saldo->isVisible()) << Staat(s).toStdString();
    const QString naam4300 =
        db().Scalar("SELECT NaamRekeni FROM TABELR WHERE reken=4300").toString().trimmed();
    EXPECT_EQ(Rij(saldo, 0).value(0).trimmed(), "Rekening: " + naam4300);
    EXPECT_EQ(Rij(saldo, 1), QStringList({"Saldo huidig jaar: ", "12345678,91"}));
    EXPECT_EQ(Rij(saldo, 2), QStringList({"Saldo vorig jaar : ", "-1234567,89"}));
    // Back to the account column, another account: the panel shows that one.
    while (s.MSHFlexGrid1->Col() > K::Reken)
        Toets(Qt::Key_Up);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
    ASSERT_TRUE(saldo->isVisible()) << Staat(s).toStdString();
    Typ("1300");
    Toets(Qt::Key_Return);
    const QString naam1300 =
        db().Scalar("SELECT NaamRekeni FROM TABELR WHERE reken=1300").toString().trimmed();
    EXPECT_EQ(Rij(saldo, 0).value(0).trimmed(), "Rekening: " + naam1300) << Staat(s).toStdString();
}

TEST_F(ZijLijstTest, F9AndF10ListTheAccountsBookingsAndEscOrEnterClosesTheList) {
    auto& s = Open("BANK");
    Toets(Qt::Key_Return);
    Typ("1300");
    Toets(Qt::Key_F9);
    auto* boekingen = Lijst(s, "ListView3");
    ASSERT_TRUE(boekingen->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), boekingen);
    ASSERT_EQ(boekingen->topLevelItemCount(), 7);
    EXPECT_EQ(Rij(boekingen, 0),
              QStringList({"VERKOO", "1", "10", "2001", "01-02-2024", "121,00", "Levering A"}));
    EXPECT_EQ(Rij(boekingen, 4).value(1), "5");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(boekingen->isVisible());
    EXPECT_TRUE(HuidigeSubKnop.isEmpty());
    // F10: by date, then line.
    Toets(Qt::Key_F10);
    ASSERT_TRUE(boekingen->isVisible()) << Staat(s).toStdString();
    QStringList regels;
    for (int i = 0; i < boekingen->topLevelItemCount(); ++i)
        regels << boekingen->topLevelItem(i)->text(1);
    EXPECT_EQ(regels, QStringList({"5", "6", "1", "2", "3", "4", "7"}));
    Toets(Qt::Key_Return);
    EXPECT_FALSE(boekingen->isVisible());
}

TEST_F(ZijLijstTest, TheBookingsListOpenedFromTheCostCentrePickerClosesOnEsc) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (1, 'Kantoor')"));
    auto& s = Open("BANK");
    Toets(Qt::Key_Return);
    Cel("1300");
    // The cost-centre picker, as the booking screen opens it, asks for the account's bookings.
    s.MSHFlexGrid1->SetCol(K::KP);
    HuidigeMenuKnop = "menuknop1";
    HuidigeSubKnop = "frmKostenPlaats";
    QMetaObject::invokeMethod(&s, "ToonListview3", Qt::DirectConnection, Q_ARG(int, 1));
    auto* boekingen = Lijst(s, "ListView3");
    ASSERT_TRUE(boekingen->isVisible());
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(boekingen->isVisible());
    EXPECT_TRUE(HuidigeSubKnop.isEmpty());
}

TEST_F(ZijLijstTest, TheSideListFunctionsAnswerWithoutAWindow) {
    // Relation 0 is no relation: no row, not the debtor with the lowest number.
    EXPECT_FALSE(ZijLijsten::RelatieRij(db(), "D", 0));
    EXPECT_EQ(ZijLijsten::RelatieRij(db(), "D", 10).value_or(QStringList()).value(2), "Jansen");
    EXPECT_FALSE(ZijLijsten::RelatieRij(db(), "", 10));
    // A relation without a stored postcode: no place either.
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET pc=NULL WHERE num=10"));
    EXPECT_EQ(ZijLijsten::RelatieRij(db(), "D", 10).value_or(QStringList()).value(4), "");
    // An account typed with "#" is looked up without it.
    EXPECT_EQ(
        ZijLijsten::RekeningBoekingen(db(), "#13#00", false).value_or(std::vector<QStringList>()).size(), 7u);
    EXPECT_FALSE(ZijLijsten::RekeningBoekingen(db(), "abc", false));
    // Which kind a journal's list shows.
    const struct {
        const char* dagboek;
        const char* sub;
        std::optional<RelatieSoort> soort;
    } soorten[] = {{"I", "", RelatieSoort::Crediteur},
                   {"V", "", RelatieSoort::Debiteur},
                   {"N", "C", RelatieSoort::Crediteur},
                   {"N", "D", RelatieSoort::Debiteur},
                   {"N", "S", std::nullopt},
                   {"B", "", std::nullopt}};
    for (const auto& g : soorten)
        EXPECT_EQ(ZijLijsten::SoortVanLijst(g.dagboek, g.sub), g.soort) << g.dagboek << g.sub;
    // The amount proposal's balance: a creditor's is turned in a normal journal only.
    const auto b = platform::Bedrag::Centen(600);
    EXPECT_EQ(ZijLijsten::FactuurSaldo(b, "N", "C").InCenten(), -600);
    EXPECT_EQ(ZijLijsten::FactuurSaldo(b, "I", "C").InCenten(), 600);
    EXPECT_EQ(ZijLijsten::FactuurSaldo(b, "N", "D").InCenten(), 600);
    // A creditor's items from the creditor's side: a purchase of -10.00 paid 4.00 leaves 6.00.
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Groothandel"));
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 20,
                                .s = "INKOOP",
                                .soort = "I",
                                .reken = 1600,
                                .sub = "C",
                                .relat = 5,
                                .faktuur = 77,
                                .centen = -1000}));
    ASSERT_TRUE(Voeg(db(), Lijn{.regel = 21,
                                .s = "BANK",
                                .reken = 1600,
                                .tegen = 1020,
                                .sub = "C",
                                .relat = 5,
                                .faktuur = 77,
                                .centen = 400}));
    const auto p = ZijLijsten::LeesOpenFacturen(db(), RelatieSoort::Crediteur, "N", 0, false);
    ASSERT_TRUE(p.gelezen);
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0].Cel(ZijLijsten::Item::Bedrag), "10,00");
    EXPECT_EQ(p.items[0].Cel(ZijLijsten::Item::Betaald), "4,00");
    EXPECT_EQ(p.items[0].Cel(ZijLijsten::Item::Saldo), "6,00");
}

// Every relation's open invoices are read in the table's order and sorted in memory: each item
// equals the walk over the same lines as SQLite sorts them, also where the line numbers do not
// follow the order the lines were stored in (a line inserted before an earlier one), which
// decides the item's last day, description and line.
TEST_F(ZijLijstTest, EveryRelationsInvoicesEqualTheWalkOverTheLinesAsSqliteSortsThem) {
    const auto regel = [&](qint64 nr, const char* s, const char* soort, qint64 relat, qint64 centen,
                           const char* datum, const char* oms) {
        return Voeg(db(), Lijn{.regel = nr,
                               .s = s,
                               .soort = soort,
                               .reken = 1300,
                               .tegen = QString(soort) == "N" ? 1020 : 0,
                               .sub = "D",
                               .relat = relat,
                               .faktuur = 4001,
                               .datum = datum,
                               .centen = centen,
                               .oms = oms});
    };
    ASSERT_TRUE(regel(9, "VERKOO", "V", 10, 2000, "2024-05-02", "Tweede levering ✓"));
    ASSERT_TRUE(regel(8, "VERKOO", "V", 10, 1000, "2024-05-01", "Eerste levering"));
    ASSERT_TRUE(regel(12, "BANK", "N", 11, -300, "2024-06-02", "Tweede betaling"));
    ASSERT_TRUE(regel(11, "BANK", "N", 11, -200, "2024-06-01", "Eerste betaling"));
    ASSERT_TRUE(regel(10, "VERKOO", "V", 11, 700, "2024-05-20", "Levering 🚚"));
    const auto tekst = [](qint64 regel, qint64 faktuur, qint64 relatie, const QString& oms, qint64 bedrag,
                          qint64 betaald, qint64 saldo, const QDate& datum, const QDate& betaalDatum) {
        return QStringList{QString::number(regel),  QString::number(faktuur), QString::number(relatie),
                           oms,                     QString::number(bedrag),  QString::number(betaald),
                           QString::number(saldo),  datum.toString(Qt::ISODate), betaalDatum.toString(Qt::ISODate)}
            .join('|');
    };
    for (const bool toonAlle : {false, true}) {
        SCOPED_TRACE(toonAlle);
        const auto lijst = ZijLijsten::LeesOpenFacturen(db(), RelatieSoort::Debiteur, "N", 0, toonAlle);
        ASSERT_TRUE(lijst.gelezen) << lijst.fout.toStdString();
        QStringList gelezen, gesorteerd;
        for (const auto& i : lijst.items)
            gelezen << tekst(i.regel, i.faktuur, i.relatie, i.omschrijving, i.bedrag.InCenten(),
                             i.betaald.InCenten(), i.saldo.InCenten(), i.datum, i.betaalDatum);
        platform::Cursor c(db(),
                           "SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, REGEL, SUBADMIN, "
                           "BTW_BEDRAG FROM TABELB WHERE DB_SOORT IN ('B','F','N','V') AND" +
                               OpenPosten::ItemRegels(RelatieSoort::Debiteur) +
                               "ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL",
                           {}, AdminSchema::Tabel("TABELB"));
        OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, toonAlle},
                              [&](const OpenPosten::Post& p) {
                                  gesorteerd << tekst(p.regel, p.faktuur, p.relatie, p.omschrijving,
                                                      p.bedrag.InCenten(), -p.betaald.InCenten(),
                                                      p.Saldo().InCenten(), p.factuurDatum, p.betaalDatum);
                              });
        ASSERT_TRUE(OpenPosten::Voer(c, loop)) << c.Error().toStdString();
        EXPECT_EQ(gelezen.join('\n').toStdString(), gesorteerd.join('\n').toStdString());
        // By hand: debtor 10's 4001 shows its last line (9) with its day and its first line's
        // description; debtor 11's payments come before its sale, the later one's day shown.
        EXPECT_TRUE(gelezen.contains("9|4001|10|Eerste levering|3000|0|3000|2024-05-02|"))
            << gelezen.join('\n').toStdString();
        EXPECT_TRUE(gelezen.contains("10|4001|11|Eerste betaling|700|500|200|2024-05-20|2024-06-02"))
            << gelezen.join('\n').toStdString();
    }
}
