// Type-ahead in the list screens, typed on the desktop: a letter jumps to the first row that
// starts with it, Enter stands on that row, Wijzigen and the Enters through the row store it.
// (lists without Wijzigen: the letter and Enter). The row must be stored as it was, and each cell of it show its own column's text throughout.

#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "common/grid/LijstScherm.h"
#include "desktop/Bureaublad.h"
#include "shell/module1ext.h"

#include <QRegularExpression>

namespace {

struct Lijst {
    const char* naam;   // what a failure names
    Product product;
    const char* open;   // the keys on the home screen, or a menu item ("mnu...")
    const char* scherm; // the list screen that must stand in front
    const char* typ;    // the type-ahead
    const char* sleutel; // the key text of the row the type-ahead must find
    const char* sql;    // the stored row, %1 its key
    bool wijzigen = true; // the list has a Wijzigen button (Alt+W) that changes the row in the grid
    const char* zaai = ""; // rows the list needs, stored before it opens
    bool zoekt = true;     // false: the screen's rule is that typing does not search; the row stays
    const char* naar = ""; // keys to the column searched, before the type-ahead
};

const Lijst lijsten[] = {
    {"rekeningschema", Product::Boekhouding, "g Return", "frmGrootboekenNew", "i", "7001",
     "SELECT reken, naamrekeni, soort, groep, subadmin FROM TABELR WHERE reken=%1"},
    {"rekeningschema via menu", Product::Boekhouding, "mnuGrootBoekRekeningenGrootboekrekeningen",
     "frmGrootboekenNew", "kas", "1000", "SELECT reken, naamrekeni, soort, groep, subadmin FROM TABELR WHERE reken=%1"},
    {"rekeningen met subadministratie", Product::Boekhouding,
     "mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie", "frmGrootboekenmetSubadminNew", "d", "1300",
     "SELECT reken, naamrekeni, soort, groep, subadmin FROM TABELR WHERE reken=%1", false},
    {"omschrijving van de groepen", Product::Boekhouding, "mnuGrootBoekRekeningenOmschrijvingvandeGroepen",
     "frmGrootboekenOmschrijvingNew", "a", "A", "SELECT * FROM TABELG WHERE reken_soor='%1' ORDER BY groep_num", false},
    {"kostenplaatsen", Product::Boekhouding, "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew", "7", "7",
     "SELECT KPCODE, KPTEKST FROM TABELJ WHERE KPCODE=%1", true,
     "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (3, 'Drie'), (7, 'Werkplaats Zuid ✓'), (12, 'Kantine')"},
    {"artikelen", Product::Boekhouding, "mnuFacturenArtikelen", "frmArtikelenNew", "12", "12",
     "SELECT art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, art_vrkbtw FROM TABELF "
     "WHERE art_nummer=%1",
     true,
     "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, art_vrkbtw) "
     "VALUES (3, 2, 'THEE', 'Thé vert', 'doos', 2.25, 2), (12, 1, 'KOFFIE', 'Koffie arabica ☕', 'zak', 4.5, 1), "
     "(40, 1, 'ONDERDEEL', 'Onderdeel', 'st', 1, 0)"},
    {"artikelgroepen", Product::Boekhouding, "mnuFacturenArtikelGroepen", "frmArtikelGroepenNew", "2", "2",
     "SELECT * FROM TABELE WHERE art_groep=%1"},
    // The VAT codes take no type-ahead: typing a digit leaves the list as it stands.
    {"btw-codes", Product::Boekhouding, "mnuBTWRekeningen", "frmBTWNew", "2", "0",
     "SELECT group_concat(BTW_ID || ':' || BTW_REK, ' ') FROM TABELW WHERE BTW_ID >= %1",
     false, "", false},
    {"stamgegevens", Product::Service, "mnuStamgegevens", "frmStamGegevensNew", "2", "2",
     "SELECT ID, FactuurOmschrijving FROM Factuur WHERE ID=%1"},
    // Searched by name: the numbers are compared as numbers with the locale's decimal comma.
    {"klanten", Product::Service, "mnuRelatiescherm", "frmKlantenNew", "qu", "98.345",
     "SELECT Field1, Field2, Field3 FROM Klanten WHERE Field1='%1'", false,
     "INSERT INTO Klanten (Field1, Field2, Field3, Field5) VALUES ('98.344', 'Qaf Zoë', 'Markt 1', 'Ede'), "
     "('98.345', 'Quirijn Noël ☕', 'Dorpsstraat 5', 'Zwolle'), ('98.346', 'Quté Über', 'Plein 2', 'Breda')",
     true, "Right Right"},
    {"telefoonboek", Product::Service, "mnuTelefoonBoek", "frmTelefoonboekNew", "b", "Bakkerij Noël",
     "SELECT Naam, TelefoonNummer, Omschrijving FROM Telefoonboek WHERE Naam='%1'", false,
     "INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES (1, 'Aqua Zoë', '0318-1', 'Ede'), "
     "(2, 'Bakkerij Noël', '038-2', 'Brood ☕'), (3, 'Café Über', '076-3', 'Breda')"},
};

void PrintTo(const Lijst& l, std::ostream* os) {
    *os << l.naam;
}

class TypeAheadWegTest : public BureaubladTest, public ::testing::WithParamInterface<Lijst> {
  protected:
    static LijstScherm* Lijstscherm(const char* naam) {
        auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(naam));
        return s && module1ext::IsZichtbaar(*s) ? s : nullptr;
    }
    // The texts each column of the row shows, beside those the grid holds: the columns in view,
    // less the last, the row's hidden key, which the row overlay leaves out.
    static void ZieRij(platform::FlexGrid* g, int rij, const QStringList& verwacht, const char* moment) {
        for (int k = 0; k + 1 < g->Cols(); ++k)
            if (g->ColWidth(k) > 0 && g->viewport()->rect().contains(g->visualRect(g->model()->index(rij, k))))
                EXPECT_EQ(Cel(g, rij, k), verwacht[k]) << "kolom " << k << " " << moment;
    }
};

TEST_P(TypeAheadWegTest, TypeAheadEnterAndChangeStoreTheRowAsItWas) {
    const Lijst& l = GetParam();
    Start(l.product);
    if (*l.zaai) ASSERT_TRUE(module1ext::DatabaseVerbinding->Exec(l.zaai)) << l.zaai;
    if (QString(l.open).startsWith("mnu"))
        Kies(l.open);
    else
        Toetsen(l.open);
    LijstScherm* s = Lijstscherm(l.scherm);
    ASSERT_NE(s, nullptr) << "'" << l.open << "' opent " << l.scherm << " niet; toetsenbord op " << Focus().toStdString();
    auto* g = s->MSHFlexGrid1;
    const QString sql = QString(l.sql).arg(l.sleutel);
    const QString opgeslagen = Rij(sql);
    ASSERT_NE(opgeslagen, "(geen rij)") << sql.toStdString();

    if (*l.naar) Toetsen(l.naar);
    if (!l.zoekt) {
        // The list as it stands: the row, and the order of the rows.
        const int voor = g->Row();
        QStringList volgorde;
        for (int r = 1; r < g->Rows(); ++r)
            volgorde << g->TextMatrix(r, 0);
        Typ(l.typ);
        EXPECT_EQ(g->Row(), voor);
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(g->TextMatrix(r, 0), volgorde.value(r - 1)) << "rij " << r;
        EXPECT_EQ(Rij(sql), opgeslagen);
        return;
    }
    Typ(l.typ);
    ASSERT_TRUE(WachtTot([&] { return g->TextMatrix(g->Row(), 0) == l.sleutel; }))
        << "de type-ahead staat op rij " << g->Row() << " '" << g->TextMatrix(g->Row(), 0).toStdString()
        << "'; toetsenbord op " << Focus().toStdString() << "; kolom " << g->Col() << " van rij " << g->Row() << ": '"
        << g->TextMatrix(g->Row(), g->Col()).toStdString() << "'";
    const int rij = g->Row();
    QStringList teksten;
    for (int k = 0; k < g->Cols(); ++k)
        teksten << g->TextMatrix(rij, k);
    ZieRij(g, rij, teksten, "na de type-ahead");

    Toetsen("Return");
    ZieRij(g, rij, teksten, "na Enter");

    EXPECT_EQ(Rij(sql), opgeslagen);
    if (!l.wijzigen) return;

    // Wijzigen, then Enter through the row until it is stored, as a user does.
    // Alt+W clicks the button at once, as its click does.
    Toetsen("alt+w");
    ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }))
        << "Wijzigen gaat niet aan; toetsenbord op " << Focus().toStdString();
    for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen"; ++n)
        Toetsen("Return");
    EXPECT_NE(module1ext::HuidigeActie, "Wijzigen") << "de regel wordt niet opgeslagen";
    EXPECT_EQ(Rij(sql), opgeslagen);
    ZieRij(g, rij, teksten, "na Wijzigen");
}

INSTANTIATE_TEST_SUITE_P(Lijsten, TypeAheadWegTest, ::testing::ValuesIn(lijsten), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.naam);
    n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return n.toStdString();
});

} // namespace
