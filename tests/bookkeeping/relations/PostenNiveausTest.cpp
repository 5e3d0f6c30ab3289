// The items screens of all relations of one kind, walked from the relations menu as a user does:
// the kind's letter and the entry's letter, then Enter level by level down to an invoice's
// article lines. Every level and every view of both screens, for all three kinds: what each
// level's columns are, and that "a" (the keyboard to "&Afsluiten") then Esc closes the screen
// from wherever it stands and brings the relations menu back, typed slowly and in a burst.

#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "shell/FormRegistry.h"
#include "shell/module1ext_Schermen.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QPushButton>

using namespace module1ext;
using BoekingTest::Voeg;

namespace {

// One kind as its items screens know it: the relations menu's tab letter, the relation whose
// invoice has every level behind it, and the level-3 header naming the kind's own account.
struct PostenSoort {
    const char* naam;
    char tab;
    const char* tabel;
    const char* sub;
    qint64 relatie;
    qint64 betaald; // a relation whose items are all paid
    const char* regelKop;
};
const PostenSoort postenSoorten[] = {
    {"debiteuren", 'd', "TABELD", "D", 7, 9, "=Saldo Boekingen op deb.rek."},
    {"crediteuren", 'c', "TABELI", "C", 21, 22, "=Saldo Boekingen op cre.rek"},
    {"subadministraties", 's', "TABELS", "S", 31, 32, "=Saldo Boekingen op sub.rek"},
};

// The two screens: the relations menu's entry letter and how deep they go.
struct PostenLijst {
    const char* naam;
    char entree;
    int niveaus;
};
const PostenLijst alleRelaties{"alle relaties posten", 'a', 4};
const PostenLijst postenLijst{"posten", 'p', 3};

// A column as the screen's layout of a level gives it: header (nullptr: the invoice's sum
// written in afterwards), width in twips, alignment ('R', 'L', or '-' for none given).
struct KolomVorm {
    const char* kop;
    int breedte;
    char uitlijning;
};
using NiveauVorm = std::vector<KolomVorm>;

std::vector<NiveauVorm> VormenVan(const PostenLijst& lijst, const PostenSoort& soort) {
    if (lijst.niveaus == 4)
        return {
            {{"RelatieNr.", 1000, 'R'},
             {"Bedrag", 1500, 'R'},
             {"Fact.Datum", 1500, 'L'},
             {"Betaald", 1500, 'R'},
             {"Bet.Datum", 1500, 'L'},
             {"Saldo", 1100, 'R'},
             {"ID", 1, '-'}},
            {{"Fact.Nr.", 1000, 'R'},
             {"Bedrag", 1400, 'R'},
             {"Fact.Datum", 1500, 'L'},
             {"Betaald", 1400, 'R'},
             {"Bet.Datum", 1500, 'L'},
             {"Saldo", 1400, 'R'},
             {"ID", 1, '-'}},
            {{"Dagboek", 1150, 'L'},
             {"Regel", 900, 'R'},
             {"Relat", 900, 'R'},
             {"Doc.Nr", 1200, 'R'},
             {"Datum", 1150, 'L'},
             {nullptr, 1050, 'R'},
             {soort.regelKop, 3000, 'L'},
             {"ID", 1, '-'}},
            {{"ArtikelNaam", 3050, 'L'},
             {"Art.Nr.", 800, 'R'},
             {"Aantal", 1000, 'R'},
             {"Prijs", 1250, 'R'},
             {"Korting", 1250, 'R'},
             {"Bedrag", 1250, 'R'},
             {"BTW", 800, 'R'},
             {"ID", 1, '-'}},
        };
    return {
        {{"Fact.Nr", 1000, 'R'},
         {"Bedrag", 1300, 'R'},
         {"Fact.Datum", 1500, 'L'},
         {"Betaald", 1300, 'R'},
         {"Bet.Datum", 1500, 'L'},
         {"Saldo", 1300, 'R'},
         {"ID", 10, 'R'}},
        {{"Dagboek", 1050, 'L'},
         {"Regel", 1000, 'R'},
         {"Relat", 1000, 'R'},
         {"Doc.Nr.", 1050, 'R'},
         {"Datum", 1200, 'R'},
         {nullptr, 1250, 'R'},
         {"=Saldo Boekingen op sub.rek", 3000, 'L'},
         {"ID", 1, '-'}},
        {{"ArtikelNaam", 3050, 'L'},
         {"Art.Nr", 800, 'R'},
         {"Aantal", 800, 'R'},
         {"Prijs", 1250, 'R'},
         {"Korting", 1250, 'R'},
         {"Bedrag", 1250, 'R'},
         {"BTW", 800, 'R'},
         {"ID", 1, '-'}},
    };
}

} // namespace

class PostenNiveausTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort) VALUES ('VF','F'), ('INK','I'), ('BNK','N')"));
        // Every kind has its collective account.
        if (db().Scalar("SELECT count(*) FROM TABELR WHERE subadmin='S'").toInt() == 0)
            ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin) VALUES "
                                  "(1350, 'Subadministraties', 'A', 13, 'S')"));
        ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer, art_naamla, art_vrkpry) VALUES (5, 'Tôle 🔩', 1250)"));
        qint64 regel = 0, factuur = 600;
        for (const PostenSoort& s : postenSoorten) {
            ASSERT_TRUE(Relatie(s.tabel, s.relatie, QStringLiteral("Café %1 🍞").arg(s.naam)));
            ASSERT_TRUE(Relatie(s.tabel, s.betaald, QStringLiteral("Voldaan %1").arg(s.naam)));
            const auto lijn = [&](const char* dagboek, const char* soort, const char* sub, qint64 relat,
                                  qint64 centen) {
                return Voeg(db(), {.regel = ++regel,
                                   .s = dagboek,
                                   .soort = soort,
                                   .sub = sub,
                                   .relat = relat,
                                   .faktuur = factuur,
                                   .datum = "2024-05-02",
                                   .centen = centen,
                                   .oms = QStringLiteral("Crème brûlée ☕")});
            };
            // The open invoice: its line of the invoicing journal first (Enter on it opens the
            // article lines), the purchase that keeps a creditor's or sub-administration's item
            // open, and one article line.
            ++factuur;
            ASSERT_TRUE(lijn("VF", "F", s.sub, s.relatie, 12100));
            if (s.sub[0] != 'D') ASSERT_TRUE(lijn("INK", "I", s.sub, s.relatie, -24200));
            ASSERT_TRUE(Voeg(db(), {.regel = ++regel,
                                    .s = "VF",
                                    .soort = "F",
                                    .reken = 8000,
                                    .sub = "F",
                                    .relat = s.relatie,
                                    .faktuur = factuur,
                                    .datum = "2024-05-02",
                                    .centen = -10000,
                                    .oms = QStringLiteral("8").leftJustified(11) +
                                           QStringLiteral("12.50").leftJustified(12) + QString(6, ' ') + "2",
                                    .art = 5,
                                    .code = 2,
                                    .btwrek = 1600}));
            // The paid invoice of the other relation.
            ++factuur;
            const bool debiteur = s.sub[0] == 'D';
            ASSERT_TRUE(lijn(debiteur ? "VF" : "INK", debiteur ? "F" : "I", s.sub, s.betaald, debiteur ? 700 : -700));
            ASSERT_TRUE(lijn("BNK", "N", s.sub, s.betaald, debiteur ? -700 : 700));
        }
    }
    void TearDown() override {
        module1ext::SluitAlleSchermen();
        RelatieTest::TearDown();
    }

    // The screen from the relations menu: the kind's tab letter, then the entry's letter.
    PostenNiveauScherm* Open(const PostenLijst& lijst, const PostenSoort& soort) {
        Kies("mnuRelaties2");
        auto& menu = FormRegistry::Get<frmRelatiesMenu>();
        EXPECT_TRUE(WachtTot([&] { return menu.isVisible() && menu.isAncestorOf(QApplication::focusWidget()); }));
        Typ(QString(QChar(soort.tab)));
        Typ(QString(QChar(lijst.entree)));
        PostenNiveauScherm* s = nullptr;
        if (lijst.niveaus == 4)
            s = &FormRegistry::Get<frmAlleRelatiesPostenNew>();
        else
            s = &FormRegistry::Get<frmPostenNew>();
        EXPECT_TRUE(WachtTot([&] {
            QWidget* f = QApplication::focusWidget();
            return s->isVisible() && f && (f == s->MSHFlexGrid1 || s->MSHFlexGrid1->isAncestorOf(f) ||
                                           f == s->clsmshflexgrid.EditBox());
        })) << Paneel3().toStdString();
        return s;
    }
    // Enter until the level is shown; the first row of every level leads on.
    static void Naar(PostenNiveauScherm& s, int niveau) {
        while (s.Niveau() < niveau) {
            const int was = s.Niveau();
            Toets(Qt::Key_Return);
            ASSERT_EQ(s.Niveau(), was + 1) << "Enter op niveau " << was << ": " << Paneel3().toStdString();
        }
    }
    static QString Menu() { return FormRegistry::Get<frmRelatiesMenu>().isVisible() ? "menu" : "geen menu"; }
};

// Each level's columns as the screen lays them out: header, width and alignment, for both screens
// and the three kinds.
TEST_F(PostenNiveausTest, EachLevelLaysOutItsOwnColumns) {
    for (const PostenLijst* lijst : {&alleRelaties, &postenLijst}) {
        for (const PostenSoort& soort : postenSoorten) {
            SCOPED_TRACE(std::string(lijst->naam) + ", " + soort.naam);
            PostenNiveauScherm* s = Open(*lijst, soort);
            ASSERT_TRUE(s);
            const auto vormen = VormenVan(*lijst, soort);
            for (int niveau = 1; niveau <= lijst->niveaus; ++niveau) {
                SCOPED_TRACE(niveau);
                Naar(*s, niveau);
                const auto* g = s->MSHFlexGrid1;
                const NiveauVorm& vorm = vormen[niveau - 1];
                ASSERT_EQ(g->Cols(), int(vorm.size()));
                for (int c = 0; c < g->Cols(); ++c) {
                    SCOPED_TRACE(c);
                    if (vorm[c].kop) EXPECT_EQ(g->TextMatrix(0, c), QString::fromUtf8(vorm[c].kop));
                    EXPECT_EQ(g->ColWidth(c), vorm[c].breedte);
                    if (vorm[c].uitlijning != '-')
                        EXPECT_EQ(g->ColAlignment(c), vorm[c].uitlijning == 'R' ? platform::FlexGrid::flexAlignRightCenter
                                                                               : platform::FlexGrid::flexAlignLeftCenter);
                }
            }
            module1ext::SluitAlleSchermen();
        }
    }
}

// "a" gives "&Afsluiten" the keyboard, and Esc on a button closes the screen: on every level, in
// every view, whatever the list's first column holds (on the booking and article lines a letter
// is also a search in a text column), the relations menu comes back. Typed slowly (every key
// handled before the next) and in a burst (the keys one after another, nothing run between).
TEST_F(PostenNiveausTest, AThenEscClosesEveryLevelBackToTheRelationsMenu) {
    for (const bool burst : {false, true}) {
        for (const PostenLijst* lijst : {&alleRelaties, &postenLijst}) {
            for (const PostenSoort& soort : postenSoorten) {
                for (int niveau = 1; niveau <= lijst->niveaus; ++niveau) {
                    SCOPED_TRACE(std::string(lijst->naam) + ", " + soort.naam + ", niveau " +
                                 std::to_string(niveau) + (burst ? ", burst" : ", langzaam"));
                    PostenNiveauScherm* s = Open(*lijst, soort);
                    ASSERT_TRUE(s);
                    Naar(*s, niveau);
                    ASSERT_FALSE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
                    if (burst) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    } else {
                        Toets(Qt::Key_A);
                        EXPECT_EQ(QApplication::focusWidget(), s->Knop(PostenNiveauScherm::Afsluiten));
                        Toets(Qt::Key_Escape);
                    }
                    EXPECT_TRUE(WachtTot([&] { return !s->isVisible(); }))
                        << "nog open op niveau " << s->Niveau();
                    EXPECT_TRUE(WachtTot([&] { return FormRegistry::Get<frmRelatiesMenu>().isVisible(); }));
                    module1ext::SluitAlleSchermen();
                }
            }
        }
    }
}

// However the opener left the switch (the creditors' menu entry asks for all items, a screen
// before may have left it on), the list opens on the open items: the paid relation is not
// listed, and the button and the hint offer all items. F5 then lists it.
TEST_F(PostenNiveausTest, AllRelationsItemsOpenOnTheOpenItems) {
    for (const PostenSoort& soort : postenSoorten) {
        SCOPED_TRACE(soort.naam);
        ToonAllePosten = true;
        auto* s = static_cast<frmAlleRelatiesPostenNew*>(Open(alleRelaties, soort));
        ASSERT_TRUE(s);
        EXPECT_FALSE(ToonAllePosten);
        const auto nummers = [&] {
            QStringList n;
            for (int r = 1; r < s->MSHFlexGrid1->Rows(); ++r)
                n << s->MSHFlexGrid1->TextMatrix(r, 0);
            return n;
        };
        const QString open = QString::number(soort.relatie), betaald = QString::number(soort.betaald);
        EXPECT_EQ(nummers(), QStringList({open, "---------", "Totaal"}));
        EXPECT_EQ(s->Knop(PostenNiveauScherm::Posten)->text(), "Alle &Posten");
        EXPECT_EQ(s->Label1->text(), "<F5>=Alle posten");
        Toets(Qt::Key_F5);
        EXPECT_TRUE(ToonAllePosten);
        EXPECT_EQ(nummers(), QStringList({open, betaald, "---------", "Totaal"}));
        module1ext::SluitAlleSchermen();
    }
}
