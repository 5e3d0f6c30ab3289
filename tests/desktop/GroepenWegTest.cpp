// The account groups and the bookkeeping home screen on the desktop, with the data the product
// makes at its first start: a new group typed slowly and in one burst stores the same row, a group
// that accounts use keeps its kind and number whatever is typed into them, and the home screen has
// no title bar to move it by.

#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "desktop/Bureaublad.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

using Ggn = frmGrootboekGroepenNew;

class GroepenWegTest : public BureaubladTest {
  protected:
    // The groups screen from the home screen's one-key menu, as a user opens it.
    Ggn* OpenGroepen() {
        Toetsen("g Down Return");
        Ggn* s = nullptr;
        EXPECT_TRUE(WachtTot([&] { return (s = Scherm<Ggn>()) != nullptr; })) << Focus().toStdString();
        return s;
    }
    // The keys of a text, one key name a character (letters, digits and blanks).
    static QString Namen(const QString& tekst) {
        QStringList n;
        for (QChar c : tekst)
            n << (c == ' ' ? QStringLiteral("space") : QString(c));
        return n.join(' ');
    }
};

// Alt+I, the kind from its list (Down Down: K, Return), Return on to the number, the number,
// Return, the name, Return: the group is stored, whether the keys come one by one or all at once.
TEST_F(GroepenWegTest, ANewGroupTypedInOneBurstIsStoredAsTypedSlowly) {
    Start(Product::Boekhouding);
    const QString naam = "Automatiseringskosten";
    for (const bool stoot : {false, true}) {
        SCOPED_TRACE(stoot ? "stoot" : "langzaam");
        const QString nummer = stoot ? "77" : "47"; // numbers no group of the first start has
        Ggn* s = OpenGroepen();
        ASSERT_TRUE(s);
        const QString toetsen =
            "alt+i Down Down Return Return " + Namen(nummer) + " Return " + Namen(naam) + " Return";
        if (stoot)
            ASSERT_TRUE(Bureaublad::Burst({toetsen}));
        else
            Toetsen(toetsen);
        const QString sql = "SELECT reken_soor || '|' || groep_naam FROM TABELG WHERE groep_num=" + nummer;
        EXPECT_TRUE(WachtTot([&] { return Rij(sql) == "K|" + naam; }))
            << Rij(sql).toStdString() << " | " << module1ext::HuidigeActie.toStdString() << " | "
            << MDIForm1::Instance().PanelTekst(3).toStdString() << " | " << Focus().toStdString();
        Toetsen("Escape");
        s->Unload();
        ASSERT_TRUE(WachtTot([&] { return !Scherm<Ggn>(); }));
    }
}

// Alt+W on a group that an account uses: the letter typed over its kind and the digits typed over
// its number are refused with the reason, quick or slow; the name is stored, the number stays.
TEST_F(GroepenWegTest, AGroupInUseKeepsItsKindAndNumberWhateverIsTyped) {
    Start(Product::Boekhouding);
    for (const bool stoot : {false, true}) {
        SCOPED_TRACE(stoot ? "stoot" : "langzaam");
        Ggn* s = OpenGroepen();
        ASSERT_TRUE(s);
        // The first group of the list that an account uses.
        int rij = 0;
        for (int r = 1; r < s->MSHFlexGrid1->Rows() && !rij; ++r)
            if (Rij(QStringLiteral("SELECT count(*) FROM TABELR WHERE soort='%1' AND groep=%2")
                        .arg(s->MSHFlexGrid1->TextMatrix(r, Ggn::Rekensoort),
                             s->MSHFlexGrid1->TextMatrix(r, Ggn::GroepsNr))) != "0" &&
                s->MSHFlexGrid1->TextMatrix(r, Ggn::GroepsNr) != "91")
                rij = r;
        ASSERT_GT(rij, 0);
        const QString soort = s->MSHFlexGrid1->TextMatrix(rij, Ggn::Rekensoort);
        const QString nummer = s->MSHFlexGrid1->TextMatrix(rij, Ggn::GroepsNr);
        while (s->MSHFlexGrid1->Row() < rij)
            Toetsen("Down");
        const QString naam = stoot ? "Vaste activa" : "Liquide middelen";
        Toetsen("alt+w");
        ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; })) << Focus().toStdString();
        // The name typed in place of the one stored: Backspace takes that away first.
        QString weg;
        for (int i = 0; i < 30; ++i)
            weg += " BackSpace";
        const QString rest = "p Return 4 7 BackSpace Return" + weg + " " + Namen(naam) + " Return";
        if (stoot)
            ASSERT_TRUE(Bureaublad::Burst({rest}));
        else
            Toetsen(rest);
        const QString sql =
            QStringLiteral("SELECT groep_naam FROM TABELG WHERE reken_soor='%1' AND groep_num=%2")
                .arg(soort, nummer);
        EXPECT_TRUE(WachtTot([&] { return Rij(sql) == naam; }))
            << Rij(sql).toStdString() << " | " << MDIForm1::Instance().PanelTekst(3).toStdString();
        EXPECT_EQ(Rij("SELECT count(*) FROM TABELG WHERE groep_num=47"), "0");
        EXPECT_EQ(Cel(s->MSHFlexGrid1, rij, Ggn::GroepsNr), nummer);
        EXPECT_EQ(Cel(s->MSHFlexGrid1, rij, Ggn::Rekensoort), soort);
        Toetsen("Escape");
        s->Unload();
        ASSERT_TRUE(WachtTot([&] { return !Scherm<Ggn>(); }));
    }
}

// The bookkeeping home screen has no title bar: the screen fills its frame, and a drag at its top
// leaves it where the program put it.
TEST_F(GroepenWegTest, TheHomeScreenHasNoTitleBarAndStaysWhereItIs) {
    Start(Product::Boekhouding);
    auto* thuis = qobject_cast<Form*>(FormRegistry::FindByName(QString::fromLatin1(TagBoekhouding)));
    ASSERT_TRUE(thuis);
    QMdiSubWindow* sub = thuis->SubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(thuis->mapTo(sub, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(thuis->size(), sub->size());
    const QPoint plek = sub->pos();
    ASSERT_TRUE(Bureaublad::Sleep(sub, QPoint(sub->width() / 2, 3), QPoint(sub->width() / 2 + 80, 60)));
    EXPECT_EQ(sub->pos(), plek);
    EXPECT_EQ(thuis->size(), sub->size());
}

} // namespace

// The chart of accounts: Wijzigen on its first account, Enter to the group column, its list opened
// with Down and the groups screen with Insert; Down Down and Enter there pick the third group of
// the account's kind, which the row shows at once and stores at its last Enter.
TEST_F(GroepenWegTest, EnterInTheGroupsScreenOpenedFromTheChartPicksTheGroupForTheAccount) {
    Start(Product::Boekhouding);
    const QString reken = Rij("SELECT CAST(reken AS INTEGER) FROM TABELR ORDER BY reken LIMIT 1");
    const QString soort = Rij("SELECT soort FROM TABELR WHERE reken=" + reken);
    const QString derde = Rij("SELECT CAST(groep_num AS INTEGER) FROM TABELG WHERE reken_soor='" + soort +
                              "' ORDER BY groep_num LIMIT 1 OFFSET 2");
    ASSERT_NE(derde, "(geen rij)") << "a third group of kind " << soort.toStdString();
    ASSERT_NE(Rij("SELECT CAST(groep AS INTEGER) FROM TABELR WHERE reken=" + reken), derde);
    Kies("mnuGrootBoekRekeningenGrootboekrekeningen");
    Toetsen("alt+w Return Return Return Down Insert");
    ASSERT_TRUE(WachtTot([&] { return Scherm<Ggn>() != nullptr; })) << Focus().toStdString();
    Toetsen("Down Down Return");
    ASSERT_TRUE(WachtTot([&] { return !Scherm<Ggn>(); })) << MDIForm1::Instance().PanelTekst(3).toStdString();
    for (int i = 0; i < 8 && !module1ext::HuidigeActie.isEmpty(); ++i)
        Toetsen("Return");
    EXPECT_TRUE(WachtTot([&] {
        return Rij("SELECT CAST(groep AS INTEGER) FROM TABELR WHERE reken=" + reken) == derde;
    })) << Rij("SELECT CAST(groep AS INTEGER) FROM TABELR WHERE reken=" + reken).toStdString()
        << " | " << module1ext::HuidigeActie.toStdString() << " | "
        << MDIForm1::Instance().PanelTekst(3).toStdString();
}
