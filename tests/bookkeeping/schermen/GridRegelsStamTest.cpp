// The grid rules of the invoice lines and of the master-data screens (articles, groups, accounts,
// cost centres) that no other road of their own shows: each screen opened as its menu opens it,
// the keys typed and the clicks made as a user makes them, and what the screen then shows or
// stores.

#include "bookkeeping/articles/ArtikelTestHelpers.h"
#include "bookkeeping/articles/frmArtikelGroepenNew.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/schermen/GridRegelsHulp.h"
#include "platform/Twips.h"
#include "support/TypTekst.h"
#include "support/WachtTot.h"

#include <QComboBox>
#include <QTest>

using namespace module1ext;

namespace {

// --- The invoice lines ----------------------------------------------------------------------------

class GridRegelsStamFactuurTest : public FactuurInvoerTest {
  protected:
    // A new invoice with line 5 of article 2 at quantity 0 and line 6 of article 1 at 2; the
    // cursor on the empty row below.
    E& TweeRegels() {
        auto& e = NieuweFactuur("Levering ☕");
        for (const auto& [rij, aantal] : {std::pair{2, "0"}, std::pair{1, "2"}}) {
            Toets(Qt::Key_Return);
            KiesArtikel(rij);
            EXPECT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000))
                << Staat(e).toStdString();
            Typ(aantal);
            EnterTot(e, E::BTW);
            Toets(Qt::Key_Return);
        }
        EXPECT_EQ(GridKolomTeksten(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""}))
            << Staat(e).toStdString();
        EXPECT_EQ(GridKolomTeksten(*e.MSHFlexGrid1, E::Bedrag), QStringList({"0,00", "20,00", ""}));
        return e;
    }
};

// A header click sorts no invoice lines: they stay in the order of their numbers.
TEST_F(GridRegelsStamFactuurTest, AHeaderClickLeavesTheLinesInTheirOrder) {
    auto& e = TweeRegels();
    for (int kolom : {E::Bedrag, E::Artikelen, E::Bedrag}) {
        KlikKop(*e.MSHFlexGrid1, kolom);
        EXPECT_EQ(GridKolomTeksten(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""})) << kolom;
    }
}

// The second Delete deletes a line only right after the first: an arrow, a page key or a digit
// pressed between them asks again, and the line stays.
TEST_F(GridRegelsStamFactuurTest, AKeyBetweenTheTwoDeletesKeepsTheLine) {
    auto& e = TweeRegels();
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    Toets(Qt::Key_Delete);
    ASSERT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    const struct {
        const char* naam;
        std::function<void()> toets;
    } tussen[] = {
        {"Up", [] { Toets(Qt::Key_Up); }},
        {"PageUp", [] { Toets(Qt::Key_PageUp); }},
        {"Home", [] { Toets(Qt::Key_Home); }},
        {"1", [] { Typ("1"); }},
    };
    for (const auto& t : tussen) {
        t.toets();
        ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << t.naam << ": " << Staat(e).toStdString();
        Toets(Qt::Key_Delete);
        EXPECT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.") << t.naam;
        EXPECT_EQ(Factuur(1).size(), 5u) << t.naam;
        EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << t.naam;
    }
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Factuur(1).size(), 4u) << "two Deletes in a row delete the line";
}

// A new line left from the article picker with Esc: Down stays in the line's number column and
// opens nothing; Esc ends the change, and in the article column the row keys leave the cursor on
// the new line.
TEST_F(GridRegelsStamFactuurTest, TheNewLineLeftFromThePickerKeepsTheCursor) {
    auto& e = TweeRegels();
    auto& a = FormRegistry::Get<frmArtikelenNew>();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Staat(e).toStdString();
    Toets(Qt::Key_Escape);
    ASSERT_TRUE(WachtTot([&] { return !a.isVisible(); }, 2000));
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Regel) << Staat(e).toStdString();
    for (int i = 0; i < 2; ++i) {
        Toets(Qt::Key_Down);
        EXPECT_EQ(e.MSHFlexGrid1->Row(), 3) << Staat(e).toStdString();
        EXPECT_EQ(e.MSHFlexGrid1->Col(), E::Regel) << Staat(e).toStdString();
        EXPECT_FALSE(a.isVisible());
    }
    Toets(Qt::Key_Escape);
    ASSERT_EQ(HuidigeActie, "") << Staat(e).toStdString();
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Artikelen) << Staat(e).toStdString();
    for (const auto toets : {Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp}) {
        Toets(toets);
        EXPECT_EQ(e.MSHFlexGrid1->Row(), 3) << toets << ": " << Staat(e).toStdString();
    }
    EXPECT_EQ(GridKolomTeksten(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""}));
}

// The article picker over the invoice lines: a move to the code column sorts the articles by
// their codes, the article the cursor was on staying current.
TEST_F(GridRegelsStamFactuurTest, AMoveToTheCodeColumnOfTheArticlePickerSortsByCode) {
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
        "art_vrkbtw) VALUES (3, 1, 'Zeep 🧼', 'Groene zeep', 'fles', 4.5, 1)"));
    auto& e = NieuweFactuur("Levering ☕");
    auto& a = FormRegistry::Get<frmArtikelenNew>();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Staat(e).toStdString();
    a.clsmshflexgrid.fg_GotFocus();
    ASSERT_EQ(GridKolomTeksten(*a.MSHFlexGrid1, frmArtikelenNew::ArtNr), QStringList({"1", "2", "3"}));
    Toets(Qt::Key_Down);
    ASSERT_EQ(a.MSHFlexGrid1->Row(), 2);
    while (a.MSHFlexGrid1->Col() < frmArtikelenNew::Code) {
        const int kolom = a.MSHFlexGrid1->Col();
        Toets(Qt::Key_Right);
        ASSERT_GT(a.MSHFlexGrid1->Col(), kolom);
    }
    EXPECT_EQ(GridKolomTeksten(*a.MSHFlexGrid1, frmArtikelenNew::Code),
              QStringList({"Zeep 🧼", "artikel 1", "artikel 2"}));
    EXPECT_EQ(a.MSHFlexGrid1->TextMatrix(a.MSHFlexGrid1->Row(), frmArtikelenNew::ArtNr), "2");
}

// --- The articles and the chart of accounts -----------------------------------------------------------

class GridRegelsStamLijstTest : public ArtikelSchermTest {};

// A letter typed in the article list looks the article up by its code.
TEST_F(GridRegelsStamLijstTest, ALetterTypedInTheArticleListFindsTheArticleByItsCode) {
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
        "art_vrkbtw) VALUES (3, 1, 'Zeep 🧼', 'Groene zeep', 'fles', 4.5, 1)"));
    auto& s = OpenMenu<frmArtikelenNew>("mnuFacturenArtikelen");
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
    Typ("z");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), frmArtikelenNew::Code), "Zeep 🧼")
        << Staat(s).toStdString();
}

// The kind's drop-down in the chart is wide enough to read the kinds (2500 twips), far wider than
// its narrow column.
TEST_F(GridRegelsStamLijstTest, TheKindDropDownOfTheChartIsWideEnoughForTheKinds) {
    using G = frmGrootboekenNew;
    Rek({1000, "Kas", "A", 10});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    Rek({4000, "Huur ☕", "K", 40});
    auto& s = OpenMenu<G>("mnuGrootBoekRekeningenGrootboekrekeningen");
    NaarRij(s, 1);
    Druk(s, 3); // "&Wijzigen"
    ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != G::Soort; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::Soort) << Staat(s).toStdString();
    Toets(Qt::Key_Down);
    QComboBox* cb = s.clsmshflexgrid.ComboBox();
    ASSERT_TRUE(cb && cb->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(cb->width(), platform::Twips::ToPixels(2500));
    EXPECT_GT(cb->width(), s.MSHFlexGrid1->CellRect(1, G::Soort).width() * 2);
    cb->hidePopup();
}

// The group of an article or an account being changed, through the group's drop-down and the
// group screen that Insert opens over the row.
class GridRegelsStamGroepTest : public ArtikelSchermTest {
  protected:
    // The opening both roads share: the screen opened by its menu item, row 1 taken with
    // Wijzigen, Enter up to the group column and Down: the drop-down of the groups is open.
    // `rij` is the row as it stood before; `tekst`, when given, is typed over the text of column
    // `tekstKolom` on the way.
    template <class S>
    QComboBox* OpenGroepKeuze(S& s, int kolom, QStringList& rij, int tekstKolom = -1, const QString& tekst = {}) {
        rij = Rij(s, 1);
        NaarRij(s, 1);
        Druk(s, 3); // "&Wijzigen"
        EXPECT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
        for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() != kolom; ++i) {
            if (s.MSHFlexGrid1->Col() == tekstKolom) {
                for (qsizetype n = s.clsmshflexgrid.EditBox()->text().size(); n > 0; --n)
                    Toets(Qt::Key_Backspace);
                TypTekst(tekst);
                EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, tekstKolom), tekst) << Staat(s).toStdString();
            }
            Toets(Qt::Key_Return);
        }
        EXPECT_EQ(s.MSHFlexGrid1->Col(), kolom) << Staat(s).toStdString();
        Toets(Qt::Key_Down); // the drop-down of the groups
        QComboBox* cb = s.clsmshflexgrid.ComboBox();
        EXPECT_TRUE(cb && cb->isVisible() && cb->view()->isVisible()) << Staat(s).toStdString();
        return cb && cb->view()->isVisible() && s.MSHFlexGrid1->Col() == kolom ? cb : nullptr;
    }
    // Insert opens the group screen over the row; Esc closes it again.
    template <class S, class Groepen> void GroepSchermHeenEnTerug(S& s) {
        Toets(Qt::Key_Insert);
        auto& g = FormRegistry::Get<Groepen>();
        ASSERT_TRUE(WachtTot([&] { return g.isVisible(); }, 2000)) << Staat(s).toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_TRUE(WachtTot([&] { return !g.isVisible(); }, 2000));
    }
    // Esc in the group column gives the cell the group the row had; Esc back to the first
    // column leaves the whole row as it was, and the stored group too.
    template <class S> void EscGeeftOudeRij(S& s, int kolom, const QStringList& rij, const char* sql) {
        Toets(Qt::Key_Escape);
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, kolom), rij.value(kolom)) << Staat(s).toStdString();
        for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Escape);
        EXPECT_EQ(Rij(s, 1), rij) << Staat(s).toStdString();
        EXPECT_EQ(db().Scalar(sql).toString(), rij.value(kolom));
    }

    // The group screen opened and closed again with the group the row had: Esc leaves the cell
    // with that group, not an empty one; the row keeps what is stored.
    template <class S, class Groepen> void EscNaGroepScherm(const char* menu, int kolom, const char* sql) {
        auto& s = OpenMenu<S>(menu);
        QStringList rij;
        ASSERT_TRUE(OpenGroepKeuze(s, kolom, rij));
        GroepSchermHeenEnTerug<S, Groepen>(s);
        if (HasFatalFailure()) return;
        EscGeeftOudeRij(s, kolom, rij, sql);
    }
};

// Another group picked in the drop-down, Insert, and the group screen closed again: the drop-down
// is open again at once on the group picked, the row still being changed. Enter takes that group
// and the row stores it; Esc gives the row its old group back, in the cell and stored.
class GridRegelsStamGroepKeuzeTest : public GridRegelsStamGroepTest {
  protected:
    template <class S, class Groepen>
    void KeuzeNaGroepScherm(const char* menu, int kolom, const char* sql, std::initializer_list<bool> wegen,
                            int tekstKolom = -1) {
        for (const bool nemen : wegen) {
            SCOPED_TRACE(nemen ? "Enter" : "Esc");
            auto& s = OpenMenu<S>(menu);
            QStringList rij;
            // On the Esc road a text typed on the way is given back too.
            QComboBox* cb = OpenGroepKeuze(s, kolom, rij, nemen ? -1 : tekstKolom, "Kas café ☕ nieuw");
            ASSERT_TRUE(cb);
            const QString groep = rij.value(kolom);
            for (int i = 0; i < cb->count() && cb->currentText().section(' ', 0, 0) == groep; ++i)
                Toets(Qt::Key_Down);
            const QString gekozen = cb->currentText();
            ASSERT_NE(gekozen.section(' ', 0, 0), groep) << gekozen.toStdString();
            GroepSchermHeenEnTerug<S, Groepen>(s);
            if (HasFatalFailure()) return;
            cb = s.clsmshflexgrid.ComboBox();
            ASSERT_TRUE(cb);
            EXPECT_TRUE(WachtTot([&] { return cb->view()->isVisible(); }, 2000)) << Staat(s).toStdString();
            EXPECT_EQ(HuidigeActie, "Wijzigen");
            EXPECT_EQ(cb->currentText(), gekozen);
            if (nemen) {
                Toets(Qt::Key_Return);
                EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, kolom), gekozen.section(' ', 0, 0)) << Staat(s).toStdString();
                for (int i = 0; i < 8 && !HuidigeActie.isEmpty(); ++i)
                    Toets(Qt::Key_Return);
                EXPECT_EQ(db().Scalar(sql).toString(), gekozen.section(' ', 0, 0)) << Staat(s).toStdString();
            } else {
                EscGeeftOudeRij(s, kolom, rij, sql);
            }
            s.Unload();
            ASSERT_TRUE(WachtTot([&] { return !s.isVisible(); }, 2000));
        }
    }
};

TEST_F(GridRegelsStamGroepKeuzeTest, TheGroupPickedBeforeTheGroupScreenIsOpenAgainForEnterOrEsc) {
    KeuzeNaGroepScherm<frmArtikelenNew, frmArtikelGroepenNew>("mnuFacturenArtikelen", frmArtikelenNew::GrNr,
                                                              "SELECT art_groep FROM TABELF WHERE art_nummer=1", {true, false});
    Rek({1000, "Kas ☕", "A", 10});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    KeuzeNaGroepScherm<frmGrootboekenNew, frmGrootboekGroepenNew>("mnuGrootBoekRekeningenGrootboekrekeningen",
                                                                  frmGrootboekenNew::Groep,
                                                                  "SELECT groep FROM TABELR WHERE reken=1000", {true, false},
                                                                  frmGrootboekenNew::Omschrijving);
}

// The group screen opened from the chart's group column (Insert) lists the groups of the
// account's kind; Enter on one picks it: the screen closes, its number stands in the account's
// row, and the row stores it.
TEST_F(GridRegelsStamGroepTest, EnterInTheGroupScreenPicksTheGroupForTheAccount) {
    using G = frmGrootboekenNew;
    using Ggn = frmGrootboekGroepenNew;
    Rek({1000, "Kas ☕", "A", 10});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    auto& s = OpenMenu<G>("mnuGrootBoekRekeningenGrootboekrekeningen");
    QStringList rij;
    ASSERT_TRUE(OpenGroepKeuze(s, G::Groep, rij));
    Toets(Qt::Key_Insert);
    auto& g = FormRegistry::Get<Ggn>();
    ASSERT_TRUE(WachtTot([&] { return g.isVisible(); }, 2000)) << Staat(s).toStdString();
    QString gekozen;
    for (int r = 1; r < g.MSHFlexGrid1->Rows(); ++r) {
        EXPECT_EQ(g.MSHFlexGrid1->TextMatrix(r, Ggn::Rekensoort), "A") << r;
        if (gekozen.isEmpty() && g.MSHFlexGrid1->TextMatrix(r, Ggn::GroepsNr) != rij.value(G::Groep)) {
            while (g.MSHFlexGrid1->Row() < r)
                Toets(Qt::Key_Down);
            gekozen = g.MSHFlexGrid1->TextMatrix(r, Ggn::GroepsNr);
        }
    }
    ASSERT_FALSE(gekozen.isEmpty()) << "a second group of kind A";
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return !g.isVisible(); }, 2000)) << Paneel3().toStdString();
    EXPECT_TRUE(WachtTot([&] { return s.MSHFlexGrid1->TextMatrix(1, G::Groep) == gekozen; }, 2000))
        << Staat(s).toStdString();
    for (int i = 0; i < 8 && !HuidigeActie.isEmpty(); ++i)
        Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT groep FROM TABELR WHERE reken=1000").toString(), gekozen) << Staat(s).toStdString();
}

TEST_F(GridRegelsStamGroepTest, EscAfterTheGroupScreenGivesTheArticleItsOldGroupBack) {
    EscNaGroepScherm<frmArtikelenNew, frmArtikelGroepenNew>("mnuFacturenArtikelen", frmArtikelenNew::GrNr,
                                                            "SELECT art_groep FROM TABELF WHERE art_nummer=1");
}

TEST_F(GridRegelsStamGroepTest, EscAfterTheGroupScreenGivesTheAccountItsOldGroupBack) {
    Rek({1000, "Kas ☕", "A", 10});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    EscNaGroepScherm<frmGrootboekenNew, frmGrootboekGroepenNew>("mnuGrootBoekRekeningenGrootboekrekeningen",
                                                                frmGrootboekenNew::Groep,
                                                                "SELECT groep FROM TABELR WHERE reken=1000");
}

// A changed account in an article group whose VAT code invoice lines use is warned about when it
// is chosen from the drop-down.
TEST_F(GridRegelsStamLijstTest, AnAccountChosenForAnArticleGroupInUseIsWarnedAbout) {
    using G = frmArtikelGroepenNew;
    for (qint64 r : {8001, 8101, 8201, 8002, 8102, 8202, 8301})
        Rek({r, QStringLiteral("Omzet %1 ☕").arg(r), "O", 80});
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F",
                                         .art = 1, .code = 1}));
    auto& s = OpenMenu<G>("mnuFacturenArtikelGroepen");
    NaarRij(s, 2); // group 1
    Druk(s, 3);    // "&Wijzigen"
    ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
    for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() != G::BT1; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::BT1) << Staat(s).toStdString();
    Toets(Qt::Key_Down);
    QComboBox* cb = s.clsmshflexgrid.ComboBox();
    ASSERT_TRUE(cb && cb->isVisible()) << Staat(s).toStdString();
    while (cb->currentText().isEmpty() || cb->currentText().startsWith("8001"))
        Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    EXPECT_NE(s.MSHFlexGrid1->TextMatrix(2, G::BT1), "8001") << Staat(s).toStdString();
    EXPECT_EQ(Paneel3(), "Aanpassing van de grootboekrekening leidt tot andere resultaten en saldi-overzicht.")
        << Staat(s).toStdString();
}

// The account settings: a header click sorts nothing, the drop-downs are as wide as their
// columns, and an amount typed for the previous year keeps its two decimals.
TEST_F(GridRegelsStamLijstTest, TheAccountSettingsKeepTheirOrderAndTheirColumns) {
    using G = frmGrootboekenNew;
    Rek({1000, "Kas ☕", "A", 10});
    Rek({4000, "Huur", "K", 40});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    auto& s = OpenMenu<G>("mnuInstellingenGrootboekRekeningen");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::IVorigJaar) << Staat(s).toStdString();
    Typ("1234,56");
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT bedragv FROM TABELR WHERE reken=1000").toLongLong(), 123456)
        << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, G::IVorigJaar), "1234,56");
    KopKlikSorteertNiet(*s.MSHFlexGrid1, G::Omschrijving, "settings");
    for (const auto& [knop, kolom] : {std::pair{2, int(G::IBTWRek)}, std::pair{3, int(G::IPlusofMin)}}) {
        Druk(s, knop);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), kolom) << Staat(s).toStdString();
        Toets(Qt::Key_Down);
        QComboBox* cb = s.clsmshflexgrid.ComboBox();
        ASSERT_TRUE(cb && cb->isVisible()) << kolom << ": " << Staat(s).toStdString();
        EXPECT_EQ(cb->width(), platform::Twips::ToPixels(s.MSHFlexGrid1->ColWidth(kolom))) << kolom;
        cb->hidePopup();
        Toets(Qt::Key_Escape);
    }
}

// A letter typed in the chart of accounts looks the account up by its description (the list
// sorted on it), the cursor going to that column; the row keeps its texts and no edit starts.
TEST_F(GridRegelsStamLijstTest, ALetterTypedInTheChartFindsTheAccountByItsDescription) {
    using G = frmGrootboekenNew;
    Rek({1000, "Kas ☕", "A", 10});
    Rek({1300, "Debiteuren", "A", 13, "D"});
    Rek({4000, "Huur ☕", "K", 40});
    Rek({4100, "Wagenpark 🚗", "K", 41});
    Rek({4200, "Inkopen", "K", 41});
    const struct {
        const char* letters;
        const char* rekening;
        const char* omschrijving;
    } gevallen[] = {
        {"h", "4000", "Huur ☕"}, {"w", "4100", "Wagenpark 🚗"}, {"de", "1300", "Debiteuren"}, {"i", "4200", "Inkopen"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.letters);
        auto& s = OpenMenu<G>("mnuGrootBoekRekeningenGrootboekrekeningen");
        ASSERT_EQ(s.MSHFlexGrid1->Col(), G::Reken) << Staat(s).toStdString();
        Typ(g.letters);
        const int rij = s.MSHFlexGrid1->Row();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(rij, G::Omschrijving), g.omschrijving) << Staat(s).toStdString();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(rij, G::Reken), g.rekening);
        EXPECT_EQ(s.MSHFlexGrid1->Col(), G::Omschrijving);
        EXPECT_EQ(HuidigeActie, "");
        s.Unload();
        ASSERT_TRUE(WachtTot([&] { return !s.isVisible(); }, 2000));
    }
}

} // namespace
