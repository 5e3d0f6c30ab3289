// A change typed over a stored value, on the desktop, in every grid screen where a user changes
// one: the row chosen, Wijzigen (Alt+W), Enter to the cell, then End, Home, F2 or a click in the
// middle of the text, a text typed, and Enter until the row is stored. The stored value and the
// cell must both be the old text with the typed text where the caret stood.

#include "common/grid/LijstScherm.h"
#include "desktop/Bureaublad.h"
#include "service/frmStamGegevensNew.h"
#include "shell/module1ext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

struct Wijzigbaar {
    const char* naam; // what a failure names
    Product product;
    const char* open;             // the menu item
    const char* scherm;           // the screen that must stand in front
    const char* zaai;             // rows the screen needs, stored before it opens ("" none)
    int tabel;                    // the master-data table chosen in its list; -1 none
    const char* sleutel;          // the text of the row's first column
    int kolom;                    // the column typed in
    const char* sql;              // the stored value
    const char* typ = " ✓é";      // the text typed after the old text (before it: the blank goes last)
    const char* toetsen = "";     // keys after the menu item that bring the screen up (a button's Alt+letter)
    const char* wijzig = "alt+w"; // the keys that open the row for a change ("" where it is always open)
    const char* bewaar = ""; // the keys that store the change; "": Enter through the row until it is stored
    // The keys go straight after Wijzigen, with the keyboard still on the row's fixed label: what
    // is typed goes to the value (no click: a click chooses the value cell itself).
    bool vanafLabel = false;
    const char* fout = nullptr; // a known fault that still breaks this row; its roads are skipped
};

const Wijzigbaar cellen[] = {
    {"rekeningschema", Product::Boekhouding, "mnuGrootBoekRekeningenGrootboekrekeningen", "frmGrootboekenNew",
     "", -1, "1000", 1, "SELECT naamrekeni FROM TABELR WHERE reken=1000"},
    {"grootboekgroepen", Product::Boekhouding, "mnuGrootboekgroepen", "frmGrootboekGroepenNew", "", -1, "A",
     2, "SELECT groep_naam FROM TABELG WHERE reken_soor='A' ORDER BY groep_num"},
    {"kostenplaatsen", Product::Boekhouding, "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew",
     "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats Zuid')", -1, "7", 1,
     "SELECT KPTEKST FROM TABELJ WHERE KPCODE=7"},
    {"artikelgroepen", Product::Boekhouding, "mnuFacturenArtikelGroepen", "frmArtikelGroepenNew", "", -1, "1",
     1, "SELECT art_gr_naa FROM TABELE WHERE art_groep=1"},
    {"artikelen", Product::Boekhouding, "mnuFacturenArtikelen", "frmArtikelenNew",
     "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, art_vrkbtw) "
     "VALUES (12, 1, 'KOFFIE', 'Koffie arabica', 'zak', 4.5, 1)",
     -1, "12", 3, "SELECT art_naamla FROM TABELF WHERE art_nummer=12"},
    {"kop- en voetregels", Product::Boekhouding, "mnuAfdrukkenBekijkenFacturen", "frmKHVRegelsNew",
     "UPDATE TABELH SET RegelTekst='Bäckerei Noël', LinksofRechts='L' WHERE RegelNummer=1", -1, "Regel 1", 1,
     "SELECT RegelTekst FROM TABELH WHERE RegelNummer=1", " ✓é", "alt+k", "", "Return alt+w"},
    {"stamgegevens facturatie", Product::Service, "mnuStamgegevens", "frmStamGegevensNew", "",
     frmStamGegevensNew::Facturatie, "2", 1, "SELECT FactuurOmschrijving FROM Factuur WHERE ID=2"},
    {"stamgegevens medewerkers", Product::Service, "mnuStamgegevens", "frmStamGegevensNew",
     "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (87, 'Jürgen Bakker', "
     "'JBA', '06-1')",
     frmStamGegevensNew::Medewerkers, "87", 1, "SELECT MonteurNaam FROM Monteur WHERE ID=87"},
    {"bedrijfsgegevens", Product::Service, "mnuStamgegevens", "frmStamGegevensNew",
     "UPDATE overige SET waarde='Industrieweg 7' WHERE ID=2", frmStamGegevensNew::ServiceRapportGegevens, "2",
     2, "SELECT waarde FROM overige WHERE ID=2"},
    {"bedrijfsgegevens vanaf het label", Product::Service, "mnuStamgegevens", "frmStamGegevensNew",
     "UPDATE overige SET waarde='Rue de l''Église 7-11' WHERE ID=2",
     frmStamGegevensNew::ServiceRapportGegevens, "2", 2, "SELECT waarde FROM overige WHERE ID=2",
     " (achterom) ✓é", "", "alt+w", "", true},
};

enum class Weg { End, Home, F2, Klik };
const char* const wegNamen[] = {"End", "Home", "F2", "Klik"};

struct Geval {
    Wijzigbaar cel;
    Weg weg;
};

void PrintTo(const Geval& g, std::ostream* os) {
    *os << g.cel.naam << " " << wegNamen[int(g.weg)];
}

class CelWijzigenWegTest : public BureaubladTest, public ::testing::WithParamInterface<Geval> {
  protected:
    static LijstScherm* Lijstscherm(const char* naam) {
        auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(naam));
        return s && module1ext::IsZichtbaar(*s) ? s : nullptr;
    }
    // A click in the middle of the edit box's text, where a user points between two characters.
    static void KlikMiddenInTekst(QLineEdit* box) {
        const QString t = box->text();
        const QFontMetrics fm(box->font());
        const int helft = fm.horizontalAdvance(t.left(t.size() / 2));
        const int breedte = fm.horizontalAdvance(t);
        const QRect r = box->contentsRect().marginsRemoved(box->textMargins());
        // The line edit keeps two pixels between its frame and the text.
        const int begin = box->alignment().testFlag(Qt::AlignRight) ? r.right() - 2 - breedte : r.left() + 2;
        ASSERT_TRUE(Bureaublad::Klik(box, QPoint(begin + helft, box->height() / 2)))
            << "de klik kwam niet aan";
    }
};

TEST_P(CelWijzigenWegTest, TypedTextLandsAtTheCaret) {
    const Wijzigbaar& c = GetParam().cel;
    const Weg weg = GetParam().weg;
    if (c.fout) {
        GTEST_SKIP() << c.fout;
    }
    Start(c.product);
    if (*c.zaai) ASSERT_TRUE(module1ext::DatabaseVerbinding->Exec(c.zaai)) << c.zaai;
    Kies(c.open);
    if (*c.toetsen) Toetsen(c.toetsen);
    LijstScherm* s = nullptr;
    ASSERT_TRUE(WachtTot([&] { return (s = Lijstscherm(c.scherm)) != nullptr; }))
        << c.open << " " << c.toetsen << " opent " << c.scherm << " niet";
    if (c.tabel >= 0) {
        auto* lijst = static_cast<frmStamGegevensNew*>(s)->TabelLijst;
        const QRect r = lijst->visualRect(lijst->model()->index(c.tabel, 0));
        ASSERT_TRUE(Bureaublad::Klik(lijst->viewport(), r.center()));
        ASSERT_TRUE(WachtTot([&] { return static_cast<frmStamGegevensNew*>(s)->GekozenTabel == c.tabel; }));
    }
    auto* g = s->MSHFlexGrid1;
    int rij = -1;
    for (int r = 1; r < g->Rows() && rij < 0; ++r)
        if (g->TextMatrix(r, 0) == c.sleutel) rij = r;
    ASSERT_GT(rij, 0) << "geen rij " << c.sleutel;
    const QString oud = Rij(c.sql);
    ASSERT_EQ(g->TextMatrix(rij, c.kolom), oud);

    // The row chosen with a click on its first cell, then Wijzigen, and Enter to the cell.
    KlikCel(g, rij, 0);
    ASSERT_TRUE(WachtTot([&] { return g->Row() == rij; }));
    if (*c.wijzig) Toetsen(c.wijzig);
    ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }))
        << "Wijzigen gaat niet aan; toetsenbord op " << Focus().toStdString();
    QLineEdit* box = s->clsmshflexgrid.EditBox();
    if (!c.vanafLabel) {
        for (int n = 0; n < g->Cols() && g->Col() != c.kolom; ++n)
            Toetsen("Return");
        ASSERT_EQ(g->Col(), c.kolom);
        ASSERT_TRUE(WachtTot([&] { return box && box->hasFocus() && box->text() == oud; }))
            << "toetsenbord op " << Focus().toStdString() << ", vak '"
            << (box ? box->text().toStdString() : "") << "'";
    }

    // Typed before the old text, a blank goes behind to separate the two; the one in front is not
    // typed (a row is stored without leading blanks), so the cell never shows it.
    QString typ = QString::fromUtf8(c.typ);
    if (weg == Weg::Home && typ.startsWith(' ')) typ += ' ';
    QString verwacht;
    switch (weg) {
    case Weg::End:
        ASSERT_NO_FATAL_FAILURE(Toetsen("End"));
        verwacht = oud + typ;
        break;
    case Weg::Home:
        ASSERT_NO_FATAL_FAILURE(Toetsen("Home"));
        verwacht = typ.mid(typ.startsWith(' ') ? 1 : 0) + oud;
        break;
    case Weg::F2:
        ASSERT_NO_FATAL_FAILURE(Toetsen("F2"));
        verwacht = oud + typ;
        break;
    case Weg::Klik: {
        KlikMiddenInTekst(box);
        ASSERT_TRUE(WachtTot([&] { return box->cursorPosition() > 0 && box->cursorPosition() < oud.size(); }))
            << "de klik zette het tekstpunt op " << box->cursorPosition();
        const int caret = box->cursorPosition();
        verwacht = oud.left(caret) + typ + oud.mid(caret);
        break;
    }
    }
    // A key that never arrived ends the road here: what follows would only wait for a row that
    // cannot come.
    ASSERT_NO_FATAL_FAILURE(Typ(typ));
    EXPECT_EQ(Cel(g, rij, c.kolom), verwacht) << "tijdens het typen";

    if (*c.bewaar) {
        Toetsen(c.bewaar);
        WachtTot([&] { return Rij(c.sql) == verwacht; });
    } else {
        for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen" && Rij(c.sql) != verwacht;
             ++n)
            Toetsen("Return");
    }
    EXPECT_EQ(Rij(c.sql), verwacht);
    EXPECT_EQ(Cel(g, rij, c.kolom), verwacht) << "na het opslaan";
}

std::vector<Geval> Gevallen() {
    std::vector<Geval> v;
    for (const Wijzigbaar& c : cellen)
        for (Weg w : {Weg::End, Weg::Home, Weg::F2, Weg::Klik})
            if (w != Weg::Klik || !c.vanafLabel) v.push_back({c, w});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Schermen, CelWijzigenWegTest, ::testing::ValuesIn(Gevallen()), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.cel.naam) + "_" + wegNamen[int(info.param.weg)];
    n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return n.toStdString();
});

} // namespace
