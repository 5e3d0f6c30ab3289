// A column typed past its width on the desktop, one screen of each kind (a list, the master data,
// the firm details): the row chosen with a click, Wijzigen (Alt+W), Enter to the cell, the width
// of the screen's own column table and one character more typed in one burst from the first-key
// state. The last character is refused with the width named; the cell shows, and the file holds,
// the first width characters.

#include "common/grid/LijstScherm.h"
#include "desktop/Bureaublad.h"
#include "service/frmStamGegevensNew.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

struct BreedteCel {
    const char* naam;
    Product product;
    const char* open;   // the menu item
    const char* scherm; // the screen that must stand in front
    const char* zaai;   // the row the change starts from
    int tabel;          // the master-data table chosen in its list; -1 none
    const char* sleutel;
    int kolom;
    const char* sql; // the stored value
};

const BreedteCel breedteCellen[] = {
    {"kostenplaatsen", Product::Boekhouding, "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew",
     "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats Zuid')", -1, "7", 1,
     "SELECT KPTEKST FROM TABELJ WHERE KPCODE=7"},
    {"stamgegevens machines", Product::Service, "mnuStamgegevens", "frmStamGegevensNew",
     "INSERT INTO articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES ('0-77', "
     "'Espresso', 'Koffie', 'EM')",
     frmStamGegevensNew::Machines, "0-77", 1, "SELECT ArticleOmschrijving FROM articles WHERE ArticleNummer='0-77'"},
    {"bedrijfsgegevens", Product::Service, "mnuStamgegevens", "frmStamGegevensNew",
     "UPDATE overige SET waarde='Industrieweg 7' WHERE ID=2", frmStamGegevensNew::ServiceRapportGegevens, "2",
     2, "SELECT waarde FROM overige WHERE ID=2"},
};

void PrintTo(const BreedteCel& c, std::ostream* os) {
    *os << c.naam;
}

class KolomBreedteWegTest : public BureaubladTest, public ::testing::WithParamInterface<BreedteCel> {};

TEST_P(KolomBreedteWegTest, ACharacterPastTheWidthIsRefusedAndTheCellShowsWhatIsStored) {
    const BreedteCel& c = GetParam();
    Start(c.product);
    ASSERT_TRUE(module1ext::DatabaseVerbinding->Exec(c.zaai)) << c.zaai;
    Kies(c.open);
    LijstScherm* s = nullptr;
    ASSERT_TRUE(WachtTot([&] {
        s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(c.scherm));
        return s && module1ext::IsZichtbaar(*s);
    })) << c.open << " opent " << c.scherm << " niet";
    if (c.tabel >= 0) {
        auto* lijst = static_cast<frmStamGegevensNew*>(s)->TabelLijst;
        const QRect r = lijst->visualRect(lijst->model()->index(c.tabel, 0));
        ASSERT_TRUE(Bureaublad::Klik(lijst->viewport(), r.center()));
        ASSERT_TRUE(WachtTot([&] { return static_cast<frmStamGegevensNew*>(s)->GekozenTabel == c.tabel; }));
    }
    auto* g = s->MSHFlexGrid1;
    const int breedte = s->Kolommen()[size_t(c.kolom)].lengte;
    ASSERT_GT(breedte, 0);
    int rij = -1;
    for (int r = 1; r < g->Rows() && rij < 0; ++r)
        if (g->TextMatrix(r, 0) == c.sleutel) rij = r;
    ASSERT_GT(rij, 0) << "geen rij " << c.sleutel;

    KlikCel(g, rij, 0);
    ASSERT_TRUE(WachtTot([&] { return g->Row() == rij; }));
    Toetsen("alt+w");
    ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }))
        << "Wijzigen gaat niet aan; toetsenbord op " << Focus().toStdString();
    for (int n = 0; n < g->Cols() && g->Col() != c.kolom; ++n)
        Toetsen("Return");
    ASSERT_EQ(g->Col(), c.kolom);
    QLineEdit* box = s->clsmshflexgrid.EditBox();
    ASSERT_TRUE(WachtTot([&] { return box && box->hasFocus(); })) << "toetsenbord op " << Focus().toStdString();

    // Letters, an accent, digits and an emoji (one character), the width and one more.
    const QString pool = QStringLiteral("Espré12-K😀oX");
    const QList<uint> tekens = pool.toUcs4();
    QList<uint> getypt;
    for (int i = 0; i <= breedte; ++i)
        getypt << tekens[i % tekens.size()];
    const QString alles = QString::fromUcs4(reinterpret_cast<const char32_t*>(getypt.constData()), getypt.size());
    const QString past =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(getypt.constData()), getypt.size() - 1);
    Typ(alles);
    EXPECT_EQ(Cel(g, rij, c.kolom), past) << "tijdens het typen";
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3),
              QStringLiteral("In deze kolom passen niet meer dan %1 tekens.").arg(breedte));
    for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen" && Rij(c.sql) != past; ++n)
        Toetsen("Return");
    EXPECT_EQ(Rij(c.sql), past);
    EXPECT_EQ(Cel(g, rij, c.kolom), past) << "na het opslaan";
}

INSTANTIATE_TEST_SUITE_P(Schermen, KolomBreedteWegTest, ::testing::ValuesIn(breedteCellen), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.naam);
    n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return n.toStdString();
});

} // namespace
