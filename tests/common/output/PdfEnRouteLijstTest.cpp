// PDF files of the service product from page bitmaps in the mail folder, and the route list
// printed on one landscape page.
#include "OutputTest.h"
#include "PreviewTestSchermen.h"

#include "platform/DocumentOpener.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"

#include <QDir>
#include <QImage>

using namespace module1ext;

class PdfEnRouteLijstTest : public OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        MDIForm1::Instance().Tag = TagService;
        QDir(ProgramDir()).mkdir("mail-map");
        MenuRoute::RegistreerScherm("frmServiceRapport",
                                    [] { return &FormRegistry::Get<ServiceRapportScherm>(); });
        MenuRoute::RegistreerScherm("frmPreServiceRapport",
                                    [] { return &FormRegistry::Get<PreServiceRapportScherm>(); });
    }
    QString Map() const { return QDir(ProgramDir()).filePath("mail-map"); }
    QString InMap(const QString& naam) const { return QDir(Map()).filePath(naam); }

    // A service report of `paginas` machine pages as the report screens make it.
    QString MaakRapport(int paginas, const QString& naam) {
        auto& rapport = FormRegistry::Get<ServiceRapportScherm>();
        rapport.map = Map();
        rapport.naam = naam;
        rapport.paginas = paginas;
        rapport.Show();
        auto& pre = FormRegistry::Get<PreServiceRapportScherm>();
        pre.TotaalRapportPaginas = paginas;
        pre.cpPaginaNr = 1;
        rapport.CreateServiceRapport(); // the caller's bitmap of page 1
        QString pad = InMap(naam + (paginas > 1 ? "1" : "") + ".bmp");
        Preview::MaakPDF(&pre, pad);
        return pad;
    }
};

TEST_F(PdfEnRouteLijstTest, AServiceReportOfThreePagesTakesItsNameOverAnOlderFile) {
    QFile oud(InMap("16-26_10.000_Jansen_Utrecht_.pdf"));
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write("oude versie");
    oud.close();

    MaakRapport(3, "16-26_10.000_Jansen_Utrecht_");
    EXPECT_EQ(PdfPaginas(InMap("16-26_10.000_Jansen_Utrecht_.pdf")), 3);
    // The viewer opens it on the first page at 100 %: a destination, no script.
    EXPECT_EQ(PdfOpenActie(InMap("16-26_10.000_Jansen_Utrecht_.pdf")),
              R"([eerste pagina,"/XYZ",null,null,1])");
    EXPECT_FALSE(Lees(InMap("16-26_10.000_Jansen_Utrecht_.pdf")).contains("/JavaScript"));
    EXPECT_FALSE(QFile::exists(InMap("16-26_10.000_Jansen_Utrecht_1.pdf")));
    EXPECT_TRUE(QDir(Map()).entryList({"*.bmp"}).isEmpty());
    auto& rapport = FormRegistry::Get<ServiceRapportScherm>();
    EXPECT_EQ(rapport.volgende, 3);
    EXPECT_EQ(rapport.Venster()->y(), 0);                      // back at the top after the two captures
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty()); // the service product opens nothing

    // One machine: the PDF has the bitmap's name directly.
    MaakRapport(1, "16-26_10.001_Smit_Ede_");
    EXPECT_EQ(PdfPaginas(InMap("16-26_10.001_Smit_Ede_.pdf")), 1);
}

TEST_F(PdfEnRouteLijstTest, AFailedReplaceKeepsTheNewFileAndSaysSo) {
    QDir(Map()).mkdir("16-26_10.000_Jansen_Utrecht_.pdf");
    MaakRapport(2, "16-26_10.000_Jansen_Utrecht_");
    EXPECT_EQ(PdfPaginas(InMap("16-26_10.000_Jansen_Utrecht_1.pdf")), 2);
    EXPECT_TRUE(Paneel3().contains("16-26_10.000_Jansen_Utrecht_1.pdf"));
}

TEST_F(PdfEnRouteLijstTest, NamesAreCleanedAndTheMailFolderIsFoundInAnyCase) {
    QDir(ProgramDir()).mkdir("Mail-Map");
    const QString map = QDir(ProgramDir()).filePath("Mail-Map");
    QImage beeld(100, 140, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    RouteLijstScherm route;
    QString pad = QDir(map).filePath("2026-12-14 JB_10.000_\"Jansen, en Co\"_ Utrecht.bmp");
    // The route list's bitmap under its cleaned name.
    ASSERT_TRUE(beeld.save(QDir(map).filePath("2026-12-14 JB_10.000_Jansen en Co_Utrecht.bmp"), "BMP"));
    Preview::MaakPDF(&route, pad);
    EXPECT_EQ(pad, QDir(map).filePath("2026-12-14 JB_10.000_Jansen en Co_Utrecht.bmp"));
    EXPECT_EQ(PdfPaginas(QDir(map).filePath("2026-12-14 JB_10.000_Jansen en Co_Utrecht.pdf")), 1);
    EXPECT_EQ(PdfOpenActie(QDir(map).filePath("2026-12-14 JB_10.000_Jansen en Co_Utrecht.pdf")),
              R"([eerste pagina,"/XYZ",null,null,1])");
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty());
}

TEST_F(PdfEnRouteLijstTest, ATargetThatCannotBeWrittenIsRefused) {
    QDir(Map()).mkdir("route.pdf");
    RouteLijstScherm route;
    QString pad = InMap("route.bmp");
    WisMelding();
    Preview::MaakPDF(&route, pad);
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingInGebruik));
    EXPECT_TRUE(Preview::IsBestandInGebruik(InMap("route.pdf")));
    EXPECT_FALSE(Preview::IsBestandInGebruik(InMap("bestaat-niet.pdf")));
    EXPECT_NE(Paneel3(), QString::fromUtf8(Preview::MeldingInGebruik));
}

class RouteLijstTest : public PdfEnRouteLijstTest {
  protected:
    // A route of the given visits plus the totals line.
    RouteLijstScherm& Route(const QList<QStringList>& bezoeken) {
        auto& s = FormRegistry::Get<RouteLijstScherm>();
        auto* g = s.MSHFlexGrid1;
        g->SetCols(13);
        g->SetRows(int(bezoeken.size()) + 1);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        const QStringList koppen{"Naam", "Straat", "Plaats", "MT",          "SB", "ST",         "LV",
                                 "FI",   "DSF",    "Zout",   "Opmerkingen", "ID", "SleutelVeld"};
        for (int c = 0; c < 13; ++c)
            g->SetTextMatrix(0, c, koppen[c]);
        for (int r = 0; r < bezoeken.size(); ++r)
            for (int c = 0; c < bezoeken[r].size(); ++c)
                g->SetTextMatrix(r + 1, c, bezoeken[r][c]);
        auto* rit = s.MSHFlexGrid3;
        rit->SetCols(6);
        rit->SetRows(2);
        const QStringList waarden{"08:00", "16:30", "08:30", "12000", "12150", "150"};
        for (int c = 0; c < 6; ++c)
            rit->SetTextMatrix(1, c, waarden[c]);
        BedrijfsNaam = "Waterzacht BV";
        MonteurGegevens.Naam = "Jan de Boer";
        RapportGegevens.Datum = "14-12-2026";
        return s;
    }
    // The first word with this text at or below the height `vanaf`.
    static const Woord* Vind(const std::vector<Woord>& woorden, const QString& tekst, double vanaf = -1) {
        for (const auto& w : woorden)
            if (w.tekst == tekst && w.y > vanaf) return &w;
        return nullptr;
    }
    static bool OpRegel(const std::vector<Woord>& woorden, const QString& tekst, double y) {
        for (const auto& w : woorden)
            if (w.tekst == tekst && std::abs(w.y - y) < 1) return true;
        return false;
    }
};

TEST_F(RouteLijstTest, PrintsOneLandscapePageWithTheColumnsAndTheTripBlock) {
    auto& s = Route({{"Jansen", "Lange Nieuwstraat 123 achterom bij de", "Utrecht", "A1", "1", "0", "0", "1",
                      "2", "25", "hond"},
                     {"Totaal", "", "", "", "1", "", "", "", "2", "25", "niet te zien"}});
    ASSERT_TRUE(Preview::PrintRouteLijst(*s.MSHFlexGrid1));
    EXPECT_EQ(PdfPaginas(PrinterPdf()), 1);
    EXPECT_EQ(PdfInfo(PrinterPdf(), "Page size"), "842 x 595 pts (A4)");
    const auto woorden = PdfWoorden(PrinterPdf());
    const Woord* adres = Vind(woorden, "Adres");
    ASSERT_NE(adres, nullptr);
    const double kolom = adres->x / 38; // "Adres" stands at print column 39
    EXPECT_NEAR(kolom, 4.4, 0.4);       // the classic average character of Arial 10
    // Every header at its print column, all on the page.
    const std::vector<std::pair<QString, int>> koppen{
        {"Naam", 1}, {"Plaats", 69}, {"Mt", 97},   {"SB", 105},   {"ST", 113},
        {"LV", 121}, {"FI", 129},    {"DSF", 137}, {"Zout", 145}, {"Opmerkingen", 153}};
    for (const auto& [tekst, k] : koppen) {
        const Woord* w = Vind(woorden, tekst);
        ASSERT_NE(w, nullptr) << tekst.toStdString();
        EXPECT_NEAR(w->x, (k - 1) * kolom, 0.5) << tekst.toStdString();
        EXPECT_NEAR(w->y, adres->y, 0.5) << tekst.toStdString();
    }
    // Title: company, mechanic at 60, date at 100, between two rules.
    const Woord* titel = Vind(woorden, "RouteLijst");
    ASSERT_NE(titel, nullptr);
    EXPECT_TRUE(OpRegel(woorden, "Waterzacht", titel->y));
    const Woord* route = Vind(woorden, "Route");
    ASSERT_NE(route, nullptr);
    EXPECT_NEAR(route->x, 59 * kolom, 0.5);
    EXPECT_TRUE(OpRegel(woorden, "Boer", titel->y));
    const Woord* datum = Vind(woorden, "14-12-2026");
    ASSERT_NE(datum, nullptr);
    EXPECT_NEAR(datum->x, 99 * kolom, 0.5);
    EXPECT_NEAR(datum->y, titel->y, 0.5);
    // The visit: the street cut to 28 characters, remarks at 153. (A value that would start left
    // of where the line already reaches goes to the next line, as on a line printer.)
    const Woord* klant = Vind(woorden, "Jansen");
    ASSERT_NE(klant, nullptr);
    EXPECT_TRUE(OpRegel(woorden, "achter", klant->y));
    EXPECT_FALSE(Vind(woorden, "achterom"));
    const Woord* opm = Vind(woorden, "hond");
    ASSERT_NE(opm, nullptr);
    EXPECT_NEAR(opm->x, 152 * kolom, 0.5);
    // The totals line has no remarks and a rule under it.
    const Woord* totaal = Vind(woorden, "Totaal");
    ASSERT_NE(totaal, nullptr);
    const double regel = (adres->y - titel->y) / 2; // title, rule, headers
    EXPECT_FALSE(Vind(woorden, "niet"));
    EXPECT_TRUE(OpRegel(woorden, QString(224, '-'), totaal->y + regel));
    // A short route keeps the trip block low: a rule, one empty line for every value from the
    // grid's rows - 1 (2) up to 16, a rule, the headers.
    const Woord* rit = Vind(woorden, "StartTijd");
    ASSERT_NE(rit, nullptr);
    EXPECT_NEAR((rit->y - totaal->y) / regel, 1 + 15 + 1 + 1, 0.01);
    EXPECT_NEAR(rit->x, 29 * kolom, 0.5);
    const Woord* eind = Vind(woorden, "EindTijd");
    ASSERT_NE(eind, nullptr);
    EXPECT_NEAR(eind->x, 49 * kolom, 0.5);
    for (const auto& [waarde, k] :
         std::vector<std::pair<QString, int>>{{"08:00", 30}, {"12150", 110}, {"150", 130}}) {
        const Woord* w = Vind(woorden, waarde, rit->y);
        ASSERT_NE(w, nullptr) << waarde.toStdString();
        EXPECT_NEAR(w->x, (k - 1) * kolom, 0.5) << waarde.toStdString();
        EXPECT_NEAR(w->y, rit->y + regel, 0.5) << waarde.toStdString();
    }
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2); // the grid rests on the totals line
}

TEST_F(RouteLijstTest, ALongRouteHasNoFillerAndAnEmptyFirstColumnDoesNotMoveTheRow) {
    QList<QStringList> bezoeken;
    for (int i = 1; i <= 17; ++i)
        bezoeken << QStringList{QStringLiteral("Klant%1").arg(i), "Straat", "Ede"};
    bezoeken << QStringList{"", "zonder naam"} << QStringList{"Totaal", "", "", "", "17"};
    auto& s = Route(bezoeken);
    ASSERT_TRUE(Preview::PrintRouteLijst(*s.MSHFlexGrid1));
    EXPECT_EQ(PdfPaginas(PrinterPdf()), 1);
    const auto woorden = PdfWoorden(PrinterPdf());
    const Woord* eerste = Vind(woorden, "Klant1");
    const Woord* tweede = Vind(woorden, "Klant2");
    const Woord* totaal = Vind(woorden, "Totaal");
    const Woord* rit = Vind(woorden, "StartTijd");
    ASSERT_TRUE(eerste && tweede && totaal && rit);
    EXPECT_NEAR((rit->y - totaal->y) / (tweede->y - eerste->y), 3, 0.01);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 18); // 17 moves: the nameless row moved nothing
}
