// The article screen as a user works it: opened from "&Artikelen", an article added, changed,
// searched, shown with prices including VAT and deleted; and the invoice editor's picker.
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/articles/ArtikelTestHelpers.h"
#include "bookkeeping/articles/frmArtikelGroepenNew.h"
#include "bookkeeping/articles/module1ext_Artikelen.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"
#include "platform/Twips.h"
#include "shell/SchermNamen.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>

using namespace module1ext;
using A = frmArtikelenNew;

class frmArtikelenNewTest : public ArtikelSchermTest {
  protected:
    A& Open() { return OpenMenu<A>("mnuFacturenArtikelen"); }
    QStringList Artikel(qint64 nr) {
        auto q = db().Query(
            "SELECT art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, art_vrkbtw FROM TABELF "
            "WHERE art_nummer=?",
            {nr});
        if (!q || !q->next()) return {"(geen)"};
        QStringList t;
        for (int i = 0; i < 6; ++i)
            t << q->value(i).toString();
        return t;
    }
};

TEST_F(frmArtikelenNewTest, OpensFromTheMenuWithTheArticlesInNumberOrder) {
    auto& s = Open();
    KijkOfGoedGeopend(s);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop63");
    EXPECT_EQ(s.Caption(), "Overzicht Artikelen (prijzen exclusief BTW)");
    EXPECT_EQ(s.Label3()->text(), "<F3>=Zoek naar    <F9>= Prijzen inclusief BTW");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Rij(s, 0), QStringList({"Art.Nr", "GrNr", "ArtikelCode", "ArtikelOmschrijving", "Eenheid",
                                      "Prijs", "BTW", "ID"}));
    EXPECT_EQ(Rij(s, 1),
              QStringList({"1", "1", "artikel 1", "omschrijving van artikel 1", "stuks", "10,00", "1", "1"}));
    EXPECT_EQ(Rij(s, 2)[5], "15,00");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

// Add, change, search and delete, step by step, with the table checked after each.
TEST_F(frmArtikelenNewTest, AnArticleIsAddedChangedFoundAndDeleted) {
    auto& s = Open();
    Druk(s, 1); // "&Invoeren"
    ASSERT_EQ(HuidigeActie, "Invoeren") << Staat(s).toStdString();
    Typ("30");
    Toets(Qt::Key_Return);
    Typ("2");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), A::Code) << Staat(s).toStdString();
    Typ("HAMER");
    Toets(Qt::Key_Return);
    Typ("Klauwhamer O'Brien");
    Toets(Qt::Key_Return);
    Typ("st");
    Toets(Qt::Key_Return);
    Typ("12,5");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), A::BTWCode) << Staat(s).toStdString();
    EXPECT_EQ(Artikel(30), QStringList({"(geen)"})) << "nothing is stored before the row is complete";
    Typ("5"); // a code without account or rate is not in the list
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.")
        << Staat(s).toStdString();
    EXPECT_EQ(Artikel(30), QStringList({"(geen)"}));
    Toets(Qt::Key_Backspace);
    Typ("2");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Artikel(30), QStringList({"2", "HAMER", "Klauwhamer O'Brien", "st", "12.5", "2"}))
        << Staat(s).toStdString();
    const int rij = s.MSHFlexGrid1->Rows() - 1;
    EXPECT_FALSE(s.MSHFlexGrid1->TextMatrix(rij, A::ID).isEmpty()) << "the row is marked as stored";

    // Change article 1: through the row with Enter, a new description.
    s.clsmshflexgrid.fg_GotFocus();
    int rij1 = 1;
    while (rij1 < s.MSHFlexGrid1->Rows() - 1 && s.MSHFlexGrid1->TextMatrix(rij1, A::ArtNr) != "1")
        ++rij1;
    NaarRij(s, rij1);
    Druk(s, 3); // "&Wijzigen"
    ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
    while (s.MSHFlexGrid1->Col() < A::Omschrijving)
        Toets(Qt::Key_Return);
    for (qsizetype i = s.clsmshflexgrid.EditBox()->text().size(); i > 0; --i)
        Toets(Qt::Key_Backspace);
    Typ("Schroevendraaier");
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != 0; ++i)
        Toets(Qt::Key_Return);
    EXPECT_EQ(Artikel(1), QStringList({"1", "artikel 1", "Schroevendraaier", "stuks", "10", "1"}))
        << Staat(s).toStdString();

    // F3: the list shows the articles whose text holds the word.
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_F3);
    ASSERT_TRUE(s.Text3()->isVisible()) << Staat(s).toStdString();
    Typ("hamer");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::ArtNr), "30");
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox()) << Staat(s).toStdString();

    // A new article with a number the table holds (not shown now) is refused at its group.
    Druk(s, 1);
    Typ("1");
    Toets(Qt::Key_Return);
    Typ("1");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Dit artikelnummer bestaat al. Kies een ander artikelnummer.")
        << Staat(s).toStdString();
    Toets(Qt::Key_Escape);
    Toets(Qt::Key_Escape);
    EXPECT_EQ(Artikel(1).value(2), "Schroevendraaier");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2) << Staat(s).toStdString();

    // Delete the found article: two presses.
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Het artikelnummer is verwijderd.");
    EXPECT_EQ(Artikel(30), QStringList({"(geen)"}));
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2) << "the only row is emptied";
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::ArtNr), "");
}

// The use is looked up at the press: an article on an invoice line is never deleted, also after
// the grid's focus came during an edit; a key in the grid between the presses asks again.
TEST_F(frmArtikelenNewTest, AnArticleInUseIsNeverDeletedAndTheSecondPressLapses) {
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .art = 2}));
    auto& s = Open();
    NaarRij(s, 2);
    Druk(s, 3); // a change: the grid's focus during it leaves the article changeable
    Toets(Qt::Key_Escape);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Dit artikelnummer kan niet verwijderd worden, omdat het in een factuur wordt gebruikt.");
    Druk(s, 2);
    EXPECT_EQ(Artikel(2).value(0), "2");
    NaarRij(s, 1);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    s.clsmshflexgrid.fg_GotFocus();
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(Artikel(1).value(0), "1");
}

// Half-made rows go at load unless an invoice line has the article.
TEST_F(frmArtikelenNewTest, TheLoadRemovesOnlyUnusedHalfMadeArticles) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer) VALUES (70), (71)"));
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .art = 71}));
    auto& s = Open();
    EXPECT_EQ(Artikel(70), QStringList({"(geen)"}));
    EXPECT_EQ(Artikel(71).value(1), "");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, A::ArtNr), "71") << "shown for repair";
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, A::Prijs), "0,00");
}

// F9 shows prices including VAT and back; the stored prices come back, not ones computed back
// from the rounded inclusive prices.
TEST_F(frmArtikelenNewTest, F9ShowsPricesIncludingVatAndBackUnchanged) {
    ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_vrkpry=0.04 WHERE art_nummer=2"));
    auto& s = Open();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, A::Prijs), "0,04");
    Toets(Qt::Key_F9);
    EXPECT_EQ(s.Caption(), "Overzicht Artikelen (prijzen inclusief BTW)");
    EXPECT_EQ(s.Label3()->text(), "<F3>=Zoek naar    <F9>= Prijzen exclusief BTW");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs), "12,10") << "10,00 at 21%";
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::BTWCode), "0");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, A::Prijs), "0,05");
    Toets(Qt::Key_F9);
    EXPECT_EQ(s.Caption(), "Overzicht Artikelen (prijzen exclusief BTW)");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs), "10,00");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::BTWCode), "1");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, A::Prijs), "0,04");
    EXPECT_EQ(Artikel(2).value(4), "0.04");
}

// Insert in the group column opens the group screen; the group made there is offered when the
// article's row goes on.
TEST_F(frmArtikelenNewTest, InsertInTheGroupColumnOpensTheGroupScreen) {
    auto& s = Open();
    Druk(s, 1);
    Typ("31");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), A::GrNr) << Staat(s).toStdString();
    Toets(Qt::Key_Down); // the group list
    ASSERT_TRUE(s.clsmshflexgrid.ComboBox() && s.clsmshflexgrid.ComboBox()->isVisible())
        << Staat(s).toStdString();
    Toets(Qt::Key_Insert);
    auto& g = FormRegistry::Get<frmArtikelGroepenNew>();
    ASSERT_TRUE(g.isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop63");
    QComboBox lijst;
    g.Unload();
    EXPECT_TRUE(s.isVisible());
    s.MSHFlexGrid1->SetCol(A::GrNr);
    ASSERT_TRUE(db().Exec("INSERT INTO TABELE (art_groep, art_gr_naa, art_gr_bt0, art_gr_bt1, art_gr_bt2) "
                          "VALUES (9, 'Nieuw', 8001, 8101, 8201)"));
    s.VulCombo1(&lijst);
    EXPECT_EQ(lijst.itemText(lijst.count() - 1), "9 Nieuw");
}

// The picker of invoice entry, opened over the invoice line editor of a new invoice.
class ArtikelKiezerTest : public frmArtikelenNewTest {
  protected:
    void SetUp() override {
        frmArtikelenNewTest::SetUp();
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1,
                                             .s = "FAKTUU",
                                             .soort = "F",
                                             .reken = 1300,
                                             .sub = "D",
                                             .relat = 40,
                                             .faktuur = 1,
                                             .datum = "2024-03-01",
                                             .art = 40}));
        HuidigDagboek = {"FAKTUU", "F", "1300"};
        FactuurKiezenDatum = "01-03-2024";
        HuidigeMenuKnop = "menuknop1";
        HuidigFactuurNummer = "1";
        HuidigRelatieNummer = 40;
        FactuurBestaat = true;
        ASSERT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurenArtikelenNew)));
        editor = &FormRegistry::Get<frmFactuurenArtikelenNew>();
        ASSERT_TRUE(editor->isVisible());
        editor->MSHFlexGrid1->setEnabled(false);
    }
    A& OpenKiezer() {
        HuidigeMenuKnop = "menuknop1";
        auto& s = FormRegistry::Get<A>();
        s.Show();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // Columns "Artikelen" to "BTW" of the editor's row.
    QStringList Rij(int r) const {
        QStringList t;
        for (int c = 1; c <= 7; ++c)
            t << editor->MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    QPointer<frmFactuurenArtikelenNew> editor;
};

TEST_F(ArtikelKiezerTest, EnterPicksTheStoredPriceAndCodeAlsoAfterF9) {
    auto& s = OpenKiezer();
    EXPECT_EQ(s.Label3()->text(), "<F3>=Zoek naar       ");
    NaarRij(s, 2);
    Toets(Qt::Key_F9);
    ASSERT_EQ(s.Caption(), "Overzicht Artikelen (prijzen inclusief BTW)");
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, A::Prijs), "18,15");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(Rij(1), QStringList({"omschrijving van artikel 2", "2", "0,00", "15,00", "0,00", "0,00", "0"}));
    EXPECT_EQ(GekozenBTWCode, 1) << "the article's own code";
    EXPECT_EQ(ArtikelGegevens.ArtikelNummer, 2);
    EXPECT_EQ(editor->MSHFlexGrid1->Col(), 3);
    EXPECT_TRUE(editor->MSHFlexGrid1->isEnabled());

    // Without F9 the same article hands over the same values.
    editor->MSHFlexGrid1->setEnabled(false);
    auto& t = OpenKiezer();
    NaarRij(t, 1);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Rij(1)[3], "10,00");
    EXPECT_EQ(GekozenBTWCode, 1);
}

TEST_F(ArtikelKiezerTest, AnEmptyListSaysSoAndEscInTheFirstColumnGivesTheEditorBack) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELF"));
    auto& s = OpenKiezer();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er zijn geen artikelen aanwezig in de administratie.");
    EXPECT_TRUE(s.isVisible());
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(editor->MSHFlexGrid1->isEnabled());
}

TEST_F(frmArtikelenNewTest, TheListPrintWritesItsColumnsAndOpensTheRtf) {
    BedrijfsNaam = "Bedrijf BV";
    auto& s = Open();
    Toets(Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(s.Knop(3)->text(), "Af&drukken") << Staat(s).toStdString();
    s.Command1_Click(3);
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    QFile f(Preview::WerkBestand(Preview::AfdrukTxt));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList regels = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_EQ(regels.size(), 8); // two empty lines, title, company, heading, two articles, the end
    EXPECT_EQ(regels[2], "\tArtikelen");
    EXPECT_TRUE(regels[3].startsWith("\tBedrijfsnaam: Bedrijf BV\t"));
    EXPECT_EQ(regels[4].mid(9, 6), "Art.Nr");
    EXPECT_EQ(regels[5].mid(49, 26), "omschrijving van artikel 1");
    EXPECT_EQ(regels[5].mid(109, 5), "10,00");
    EXPECT_EQ(regels[5].size(), 400);
    ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
    EXPECT_TRUE(platform::DocumentOpener::Recorded().back().path.endsWith("Afdruk.rtf"));
}

namespace {

// What the user sees of the current row: the overlay drawn over it, and the box over its cell.
template <class S> QStringList ZichtbareRij(S& s) {
    QStringList t;
    auto* regel = s.clsmshflexgrid.RijOverlay();
    for (int c = 0; regel && c < s.MSHFlexGrid1->Cols(); ++c)
        t << (c == s.MSHFlexGrid1->Col() && s.clsmshflexgrid.EditBox()->isVisible()
                  ? s.clsmshflexgrid.EditBox()->text()
                  : regel->TextMatrix(0, c));
    return t;
}

} // namespace

// The current row shows what the list holds right after F9 turns the prices and after F3's
// search, before the cursor moves.
TEST_F(frmArtikelenNewTest, TheCurrentRowIsRedrawnAfterF9AndAfterTheF3Search) {
    Kies("mnuFacturenArtikelen");
    auto& s = FormRegistry::Get<A>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
    for (int kolom : {int(A::ArtNr), int(A::Prijs)}) {
        SCOPED_TRACE(kolom);
        while (s.MSHFlexGrid1->Col() < kolom)
            Toets(Qt::Key_Right);
        Toets(Qt::Key_F9);
        ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs), "12,10") << Staat(s).toStdString();
        EXPECT_EQ(ZichtbareRij(s), Rij(s, 1)) << Staat(s).toStdString();
        Toets(Qt::Key_F9);
        ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs), "10,00");
        EXPECT_EQ(ZichtbareRij(s), Rij(s, 1)) << Staat(s).toStdString();
    }
    Toets(Qt::Key_F3);
    ASSERT_TRUE(s.Text3()->isVisible()) << Staat(s).toStdString();
    Typ("artikel 2");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2) << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::ArtNr), "2");
    EXPECT_EQ(ZichtbareRij(s), Rij(s, 1)) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(ZichtbareRij(s), Rij(s, 1)) << Staat(s).toStdString();
}

// End or Home in a cell being changed keeps its text, and what is typed then goes where the
// caret is; a blank typed after End (or after a Backspace) is a blank, not the start of a new
// text.
TEST_F(frmArtikelenNewTest, EndAndHomeKeepTheDescriptionAndTypingGoesToTheCaret) {
    const struct {
        Qt::Key toets;
        int backspaces;
        const char* typ;
        const char* verwacht;
    } gevallen[] = {
        {Qt::Key_End, 0, " bonen", "Koffie bonen"},
        {Qt::Key_End, 2, " bonen", "Koff bonen"},
        {Qt::Key_Home, 0, "Verse ", "Verse Koffie"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.verwacht);
        ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_naamla='Koffie' WHERE art_nummer=1"));
        Kies("mnuFacturenArtikelen");
        auto& s = FormRegistry::Get<A>();
        ASSERT_TRUE(s.isVisible());
        ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
        QTest::mouseClick(s.Knop(3), Qt::LeftButton); // "&Wijzigen"
        ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
        for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() < A::Omschrijving; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), A::Omschrijving) << Staat(s).toStdString();
        Toets(g.toets);
        for (int i = 0; i < g.backspaces; ++i)
            Toets(Qt::Key_Backspace);
        Typ(g.typ);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), QString::fromUtf8(g.verwacht));
        for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Return);
        EXPECT_EQ(Artikel(1).value(2), QString::fromUtf8(g.verwacht)) << Staat(s).toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_FALSE(s.isVisible());
    }
}

// Home, End, F2 or a click in a price being changed keep the number, and a digit goes where the
// caret is; one the price has no place for is refused and said. What the cell shows before Enter
// is what is stored.
TEST_F(frmArtikelenNewTest, HomeEndF2AndAClickKeepThePriceAndTheDigitGoesToTheCaret) {
    const struct {
        const char* wat;
        std::function<void(QLineEdit&)> caret;
        const char* typ;
        const char* getoond;
        const char* opgeslagen;
        const char* melding;
    } gevallen[] = {
        {"Home", [](QLineEdit&) { Toets(Qt::Key_Home); }, "4", "421,00", "421", ""},
        {"End", [](QLineEdit&) { Toets(Qt::Key_End); }, "4", "21,00", "21",
         "In deze kolom passen niet meer dan 2 cijfers na de komma."},
        {"F2", [](QLineEdit&) { Toets(Qt::Key_F2); }, "4", "21,00", "21",
         "In deze kolom passen niet meer dan 2 cijfers na de komma."},
        {"Home, Right", [](QLineEdit&) { Toets(Qt::Key_Home), Toets(Qt::Key_Right); }, "7", "271,00", "271", ""},
        {"a click before the number",
         [](QLineEdit& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2 - box.fontMetrics().horizontalAdvance("21,00"), box.height() / 2)); },
         "1", "121,00", "121", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_vrkpry=21 WHERE art_nummer=1"));
        Kies("mnuFacturenArtikelen");
        auto& s = FormRegistry::Get<A>();
        ASSERT_TRUE(s.isVisible());
        ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
        QTest::mouseClick(s.Knop(3), Qt::LeftButton); // "&Wijzigen"
        ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
        for (int i = 0; i < 8 && s.MSHFlexGrid1->Col() < A::Prijs; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), A::Prijs) << Staat(s).toStdString();
        QLineEdit& box = *s.clsmshflexgrid.EditBox();
        ASSERT_EQ(box.text(), "21,00");
        WisMelding();
        g.caret(box);
        Typ(g.typ);
        EXPECT_EQ(box.text(), QString::fromUtf8(g.getoond));
        if (*g.melding) EXPECT_EQ(Paneel3(), QString::fromUtf8(g.melding));
        for (int i = 0; i < 6 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Return);
        EXPECT_EQ(Artikel(1).value(4), QString::fromUtf8(g.opgeslagen)) << Staat(s).toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_FALSE(s.isVisible());
    }
}
