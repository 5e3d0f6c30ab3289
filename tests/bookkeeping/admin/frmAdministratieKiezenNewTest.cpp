#include "bookkeeping/admin/KiesTestHelpers.h"

#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/Datum.h"
#include "platform/FileDialogService.h"
#include "platform/FlexGrid.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"

#include <QFileSystemModel>
#include <QTreeView>

using namespace module1ext;
namespace M = KiesMelding;

TEST_F(KiesSchermTest, OpensFromItsMenuWithTheOpenAdministrationAndWhenTheNamedFileIsMissing) {
    auto& s = Open();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop125");
    EXPECT_EQ(s.Caption(), "Administratie Kiezen");
    EXPECT_EQ(Cel(s, 1, K::Naam), "DEMO");
    EXPECT_EQ(s.Knop(K::Herstellen)->text(), "Herstellen");
    EXPECT_EQ(Paneel3(), "Brookvaltimers 2010 werkt met: DEMO");
    // The activation wrote the open administration's summary (five lines) and shows it.
    EXPECT_TRUE(QFile::exists(Dir() + "/DEMO/DEMO.txt"));
    EXPECT_EQ(Cel(s, 1, K::Bedrijf), Waarde("DEMO", "SELECT Bedrijf FROM TABELA").toString());
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());

    // The administration named in the settings has no file: opening the connection shows the
    // chooser, ready to make it.
    Registry::Instance().RegSave("DatabaseNaam", "KL12");
    EXPECT_FALSE(OpenDatabase());
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), "De administratie KL12 bestaat niet. Druk op Enter om die nu aan te maken.");
    EXPECT_EQ(s.Knop(K::Herstellen)->text(), "Kiezen");
    EXPECT_FALSE(QFile::exists(Pad("KL12"))); // nothing is made by opening
}

TEST_F(KiesSchermTest, TypedNameTakesLettersAndKeypadDigitsUpToTenAndFiltersTheList) {
    Maak("ABC");
    Maak("Abx");
    Maak("XAB");
    auto& s = Open();
    Toets(Qt::Key_A);
    Toets(Qt::Key_B);
    Toets(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(Getypt(s), "AB1");
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(Getypt(s), "AB");
    EXPECT_EQ(ZoekTekst, "AB");
    EXPECT_EQ(Namen(s), (QStringList{"ABC", "ABX"}));
    Typ("1CDEFGHIJ"); // the eleventh character is not taken
    EXPECT_EQ(Getypt(s), "AB1CDEFGHI");
    EXPECT_EQ(Namen(s), QStringList{""});
    EXPECT_EQ(s.Knop(K::Herstellen)->text(), "Kiezen");
}

TEST_F(KiesSchermTest, ANewNameAndTwoEntersMakeTheAdministrationAtTheCurrentVersionAndAskToCopy) {
    auto& s = Open();
    Typ("kl12");
    EXPECT_EQ(Getypt(s), "KL12");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De administratie KL12 bestaat niet, druk op Enter om deze nu aan te maken.");
    EXPECT_EQ(Cel(s, 1, K::Naam), "KL12");
    EXPECT_FALSE(QFile::exists(Pad("KL12")));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(Pad("KL12")));
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(Pad("KL12")));
        EXPECT_EQ(AdminSchema::LeesVersie(db), SchemaVersie);
    }
    EXPECT_EQ(Paneel3(), M::GegevensOvernemen);
    EXPECT_TRUE(NieuweAdministratie);
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(K::Herstellen));
    EXPECT_FALSE(s.MSHFlexGrid1->isEnabled());

    // No, and No again: the chooser closes and the new administration is the open one.
    Druk(s, K::Afsluiten);
    EXPECT_EQ(Paneel3(), M::Afgebroken);
    Druk(s, K::Afsluiten);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Instelling("DatabaseNaam"), "KL12");
    EXPECT_EQ(OpenPad(), Pad("KL12"));
    EXPECT_EQ(Waarde("KL12", "SELECT MVorig FROM TABELA").toInt(), 1);
}

// Mend: "Kiezen" with the name of an administration that is there makes nothing and asks no copy
// question; the chooser closes and opens that administration as it is.
TEST_F(KiesSchermTest, ChoosingTheNameOfAnExistingAdministrationCopiesNothingAndKeepsItsBookings) {
    Maak("KL12", "Bestaand BV",
         {"INSERT INTO TABELB (Regel, Reken, S, Bedrag, Datum) VALUES (1, 1000, 'KAS', 500, '2024-01-02')"});
    auto& s = Open();
    Typ("KL");
    ASSERT_EQ(Namen(s), QStringList{"KL12"});
    Toets(Qt::Key_Insert); // new-administration mode
    EXPECT_EQ(s.Knop(K::Herstellen)->text(), "Kiezen");
    Druk(s, K::Herstellen);
    EXPECT_NE(Paneel3(), M::GegevensOvernemen);
    EXPECT_FALSE(NieuweAdministratie);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELB").toInt(), 1);
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELA").toInt(), 1);
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Bestaand BV");
    EXPECT_EQ(OpenPad(), Pad("KL12"));
}

TEST_F(KiesSchermTest, EnterOpensTheRowAndEscClosesOnTheChosenAdministration) {
    Maak("Jansen", "Jansen, B.V.",
         {"INSERT INTO TABELB (Regel, Reken, S, Bedrag, Datum) VALUES (1, 1000, 'KAS', 5, '2024-01-02')"});
    auto& thuis = FormRegistry::Get<frmBoekhouding>(); // its information grid, reached by name
    auto& s = Open();
    KopierenActief = true;
    Typ("JA");
    ASSERT_EQ(Namen(s), QStringList{"JANSEN"});
    EXPECT_EQ(Cel(s, 1, K::Bedrijf), "Jansen, B.V."); // written in this scan, read whole
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Brookvaltimers 2010 gaat nu met JANSEN werken.");
    // Shift pressed and let go on its own (a capital not typed after all) leaves the message.
    Toets(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(Paneel3(), "Brookvaltimers 2010 gaat nu met JANSEN werken.");
    EXPECT_EQ(OpenPad(), Pad("Jansen")); // the folder and file found without regard to case
    EXPECT_EQ(BedrijfsNaam, "Jansen, B.V.");
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(2, 0), "JANSEN, B.V."); // the home screen's capitals
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(4, 0), "1234 AA Woonplaats");
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(5, 0), "1 boekingsregels");
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(6, 0), "BTW-percentage afhankelijk van datum");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(KopierenActief);
    EXPECT_EQ(Instelling("DatabaseNaam"), "Jansen");
    EXPECT_EQ(OpenPad(), Pad("Jansen"));
    EXPECT_EQ(Waarde("Jansen", "SELECT MVorig FROM TABELA").toInt(), 1);

    // Reopened, the list reads the name back from its summary file, the company whole.
    auto& t = Open();
    EXPECT_EQ(Paneel3(), "Brookvaltimers 2010 werkt met: Jansen"); // activated again
    Typ("J");
    ASSERT_EQ(Namen(t), QStringList{"JANSEN"});
    EXPECT_EQ(Cel(t, 1, K::Bedrijf), "Jansen, B.V.");
}

TEST_F(KiesSchermTest, AMousePickOpensTheClickedAdministrationAndClosesTheChooser) {
    Maak("KL12");
    Maak("KL13", "Klik BV");
    auto& s = Open();
    Typ("KL");
    ASSERT_EQ(Namen(s), (QStringList{"KL12", "KL13"}));
    auto* g = s.MSHFlexGrid1;
    const QRect cel = g->visualRect(g->model()->index(2, K::Bedrijf));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cel.center());
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Instelling("DatabaseNaam"), "KL13");
    EXPECT_EQ(OpenPad(), Pad("KL13"));
    EXPECT_EQ(BedrijfsNaam, "Klik BV");
}

TEST_F(KiesSchermTest, EnteringAnotherDatabaseFolderMakesItTheAdministrationsFolder) {
    const QString ander = ScratchPath("kantoor/Database");
    ASSERT_TRUE(QDir().mkpath(ander + "/ANDER/sub"));
    ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), ander + "/ANDER/ANDER.db"));
    auto& s = Open();
    Druk(s, K::Map);
    ASSERT_TRUE(s.Dir1->isVisible());
    s.Dir1->setFocus();
    // Moving with the keys enters nothing; Enter does, and a folder inside a Database folder
    // stands for that Database folder.
    s.Dir1->setCurrentIndex(s.Dir1Model->index(ander + "/ANDER/sub"));
    Toets(Qt::Key_Up);
    EXPECT_EQ(HuidigeDatabaseDir, Dir());
    s.Dir1->setCurrentIndex(s.Dir1Model->index(ander + "/ANDER/sub"));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Instelling("DatabaseDir"), ander);
    EXPECT_EQ(HuidigeDatabaseDir, ander);
    EXPECT_EQ(s.Dir1Path(), ander);
    EXPECT_EQ(Namen(s), QStringList{"ANDER"});
    EXPECT_EQ(s.Label2->text(), "De administratie staat in de map: " + ander);
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
}

// Mend: Esc in the grid leaves the closing's refusal standing, so the second Esc ends in DEMO as
// the second press of a button does.
TEST_F(KiesSchermTest, ADamagedAdministrationClosedTwiceEndsInDemo) {
    Maak("KAPOT", {}, {"DROP TABLE TABELB"});
    auto& s = Open();
    Typ("KAP");
    Toets(Qt::Key_Return);
    ASSERT_EQ(OpenPad(), Pad("KAPOT"));
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), DatabaseMelding::ErnstigeFouten);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Instelling("DatabaseNaam"), "DEMO");
    EXPECT_EQ(OpenPad(), Pad("DEMO"));

    // The same with the button.
    auto& t = Open();
    Typ("KAP");
    Toets(Qt::Key_Return);
    Druk(t, K::Afsluiten);
    EXPECT_TRUE(t.isVisible());
    Druk(t, K::Afsluiten);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(OpenPad(), Pad("DEMO"));
}

// The copy dialogue as the user answers it: a new administration, the source picked in the grid,
// then one answer per question on the buttons.
class KiesKopieTest : public KiesSchermTest {
  protected:
    void SetUp() override {
        KiesSchermTest::SetUp();
        Maak("BRON", "Bron BV",
             {"DELETE FROM TABELH",
              "INSERT INTO TABELH (regelnummer, regeltekst, linksofrechts) VALUES (1,'Kop','L')",
              "INSERT INTO TABELD (num, naam) VALUES (10, 'Debiteur Tien')",
              "UPDATE TABELC SET Tegenreken=1999 WHERE DB_Soort='B'",
              "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag) VALUES (1234, 'Bank', 'A', 10, "
              "50000)",
              "INSERT INTO TABELB (Regel, Reken, S, Bedrag, Datum) VALUES (1, 1234, 'BANK', 50000, "
              "'2024-01-02')"});
        QFile info(Dir() + "/BRON/D10.txt");
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("Een goede klant\r\n");
    }
    // Makes the new administration (KL12) by typing its name and says Yes to copying: the
    // question for the source follows, with the keyboard in the list to pick it.
    K& TotBronVraag(const QString& nieuw = "KL12") {
        auto& s = Open();
        Typ(nieuw);
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3(), M::GegevensOvernemen);
        Druk(s, K::Herstellen);
        EXPECT_EQ(Paneel3(), M::BronVraag);
        EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
        return s;
    }
    // The same, then BRON picked and taken; the question for the company details follows.
    K& TotBron(const QString& nieuw = "KL12") {
        auto& s = TotBronVraag(nieuw);
        Typ("BR");
        EXPECT_EQ(Namen(s), QStringList{"BRON"});
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3(), "De gegevens uit BRON overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");
        Druk(s, K::Herstellen);
        EXPECT_EQ(Paneel3(), M::Bedrijfskenmerken);
        return s;
    }
};

TEST_F(KiesKopieTest, YesToEveryQuestionFillsTheNewAdministrationFromTheSource) {
    auto& s = TotBron();
    const char* vragen[] = {M::Relaties,  M::Dagboeken, M::BTWDeze,    M::Artikelen,
                            M::Grootboek, M::Saldi,     M::Beginbalans};
    for (const char* volgende : vragen) {
        Druk(s, K::Herstellen);
        EXPECT_EQ(Paneel3(), volgende);
    }
    // No opening balance: the dialogue ends and the chooser closes on the new administration.
    Druk(s, K::Afsluiten);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(OpenPad(), Pad("KL12"));
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Bron BV");
    EXPECT_EQ(Waarde("KL12", "SELECT group_concat(regeltekst) FROM TABELH").toString(), "Kop");
    EXPECT_EQ(Waarde("KL12", "SELECT naam FROM TABELD").toString(), "Debiteur Tien");
    EXPECT_EQ(Waarde("KL12", "SELECT Tegenreken FROM TABELC WHERE DB_Soort='B'").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELB").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT bedrag || '/' || bedragv FROM TABELR WHERE reken=1234").toString(),
              "0/50000");
    EXPECT_TRUE(QFile::exists(Dir() + "/KL12/D10.txt")); // the relation's info text went with it
    EXPECT_EQ(Waarde("BRON", "SELECT count(*) FROM TABELB").toInt(), 1);
    // The list shows the copied company, not the seed row's.
    auto& t = Open();
    Typ("KL");
    EXPECT_EQ(Cel(t, 1, K::Bedrijf), "Bron BV");
}

TEST_F(KiesKopieTest, NoFromTheCompanyQuestionOnKeepsTheSeedsButTakesTheHeaderLines) {
    auto& s = TotBron();
    const char* vragen[] = {M::Relaties,  M::Dagboeken, M::BTWNieuwe,  M::Artikelen,
                            M::Grootboek, M::Saldi,     M::Beginbalans};
    for (const char* volgende : vragen) {
        Druk(s, K::Afsluiten);
        EXPECT_EQ(Paneel3(), volgende);
    }
    Druk(s, K::Afsluiten);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
    EXPECT_EQ(Waarde("KL12", "SELECT group_concat(regeltekst) FROM TABELH").toString(), "Kop");
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELD").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELR WHERE reken=1234").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT UpdateDel FROM TABELA").toInt(), 0);
}

TEST_F(KiesKopieTest, TheNewAdministrationCannotBeItsOwnSource) {
    auto& s = TotBronVraag();
    Typ("KL");
    ASSERT_EQ(Namen(s), QStringList{"KL12"});
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), M::BronVraag);
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
}

// "Kiezen" with the new administration's own row current names it as the source: the choice is
// refused, nothing is asked to confirm, and "Kiezen" again copies nothing into it.
TEST_F(KiesKopieTest, KiezenOnTheNewAdministrationsOwnRowIsRefused) {
    auto& s = TotBronVraag();
    Typ("KL");
    ASSERT_EQ(Namen(s), QStringList{"KL12"});
    Druk(s, K::Herstellen);
    EXPECT_EQ(Paneel3(), M::NietUitDeze);
    Druk(s, K::Herstellen);
    EXPECT_EQ(Paneel3(), M::NietUitDeze);
    EXPECT_NE(Paneel3(), M::Bedrijfskenmerken);
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
    // Another row is still taken.
    Typ("BR");
    ASSERT_EQ(Namen(s), QStringList{"BRON"});
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De gegevens uit BRON overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");
}

// While the name typed is the new administration's own, Enter in the list takes no source, also
// from a row that End moved to with the typed name left standing; once Up or Down takes a row's
// name, Enter takes that row.
TEST_F(KiesKopieTest, WhileTheTypedNameIsTheNewAdministrationsEnterTakesNoSource) {
    auto& s = TotBronVraag();
    Maak("KL123", "Tweede BV");
    Typ("KL12");
    ASSERT_EQ(Namen(s), (QStringList{"KL12", "KL123"}));
    Toets(Qt::Key_End);
    ASSERT_EQ(Cel(s, s.MSHFlexGrid1->Row(), K::Naam), "KL123");
    ASSERT_EQ(Getypt(s), "KL12");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), M::BronVraag);
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Down);
    ASSERT_EQ(Getypt(s), "KL123");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De gegevens uit KL123 overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");
}

// The opening-balance question: the date box shows today, Enter takes it, the date starts the
// booking period (its end stays), and Enter again closes on the new administration, which the
// summary file, status panel 2 and the home screen's line count then describe.
TEST_F(KiesKopieTest, TheOpeningBalanceDateStartsTheBookingPeriodAndTheNewAdministrationIsShown) {
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    auto& s = TotBron();
    for (int i = 0; i < 7; ++i)
        Druk(s, K::Herstellen); // yes to every step
    ASSERT_EQ(Paneel3(), M::Beginbalans);
    const QString eind = Waarde("KL12", "SELECT Boekja_tot FROM TABELA").toString();
    ASSERT_GT(platform::LeesDatum(eind).value_or(QDate()), QDate(2026, 1, 1));
    QString bron;
    QDate datum;
    K::MaakBeginbalansAanActie = [&](const QString& b, const QDate& d) {
        bron = b, datum = d;
        EXPECT_TRUE(module1ext::DatabaseVerbinding->Exec(
            "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Bedrag, Datum) VALUES "
            "('BEGIN','B',1,1234,50000,'2026-01-01'),('BEGIN','B',2,1999,-50000,'2026-01-01')"));
        return K::Beginbalans{K::Beginbalans::Uitkomst::Gemaakt, 2, {}};
    };
    Druk(s, K::Herstellen);
    EXPECT_EQ(Paneel3(), M::BeginbalansDatum);
    ASSERT_TRUE(s.MaskEdBox1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1);
    EXPECT_EQ(s.MaskEdBox1->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    Typ("01012026"); // the first digit replaces the date shown
    EXPECT_EQ(s.MaskEdBox1->text(), "01-01-2026");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), M::AllesOvergenomen);
    EXPECT_EQ(bron, "BRON");
    EXPECT_EQ(datum, QDate(2026, 1, 1));
    EXPECT_EQ(Waarde("KL12", "SELECT Boekja_van FROM TABELA").toString(), "01-01-2026");
    EXPECT_EQ(Waarde("KL12", "SELECT Boekja_tot FROM TABELA").toString(), eind);
    s.MaskEdBox1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(OpenPad(), Pad("KL12"));

    EXPECT_EQ(MDIForm1::Instance().PanelTekst(2), "Het programma gebruikt: KL12.db");
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0), "2 boekingsregels");
    // The new folder holds the relation's info text and its own summary, not the source's.
    EXPECT_EQ(QDir(Dir() + "/KL12").entryList({"*.txt"}, QDir::Files, QDir::Name),
              (QStringList{"D10.txt", "KL12.txt"}));
    EXPECT_EQ(AdministratieOverzicht::LeesSamenvatting(Dir() + "/KL12/KL12.txt").value(1), "Bron BV");
}

// "Alle gegevens zijn overgenomen" only when everything asked for was taken over; otherwise the
// end says what is missing, and the booking period is set all the same.
TEST_F(KiesKopieTest, TheEndSaysWhatWasNotTakenOver) {
    using U = K::Beginbalans::Uitkomst;
    const struct {
        const char* naam;
        bool bouwer;
        U uitkomst;
        bool stapFaalt;
        const char* melding;
    } gevallen[] = {
        {"KA1", false, U::Gemaakt, false,
         "Niet alle gegevens zijn overgenomen: het aanmaken van de beginbalans is nog niet beschikbaar. Kies "
         "nu "
         "afsluiten."},
        {"KA2", true, U::Mislukt, false,
         "Niet alle gegevens zijn overgenomen: de beginbalans is niet aangemaakt (schijf vol). Kies nu "
         "afsluiten."},
        {"KA3", true, U::Leeg, false,
         "Niet alle gegevens zijn overgenomen: de beginbalans is leeg (BRON heeft geen saldi en geen "
         "openstaande "
         "posten). Kies nu afsluiten."},
        {"KA4", true, U::GeenDagboek, false,
         "Niet alle gegevens zijn overgenomen: de beginbalans is niet aangemaakt (er is geen dagboek van "
         "soort B). "
         "Kies nu afsluiten."},
        {"KA5", true, U::Gemaakt, true,
         "Niet alle gegevens zijn overgenomen: de relaties. Kies nu afsluiten."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.bouwer)
            K::MaakBeginbalansAanActie = [&](const QString&, const QDate&) {
                return K::Beginbalans{g.uitkomst, g.uitkomst == U::Gemaakt ? 3 : 0, "schijf vol"};
            };
        else
            K::MaakBeginbalansAanActie = nullptr;
        auto& s = TotBron(g.naam);
        Druk(s, K::Herstellen); // company details
        if (g.stapFaalt) {
            platform::Database b;
            ASSERT_TRUE(b.Open(Pad("BRON")));
            ASSERT_TRUE(b.Exec("ALTER TABLE TABELI RENAME TO TABELI_weg"));
        }
        Druk(s, K::Herstellen); // relations
        if (g.stapFaalt) {
            platform::Database b;
            ASSERT_TRUE(b.Open(Pad("BRON")));
            ASSERT_TRUE(b.Exec("ALTER TABLE TABELI_weg RENAME TO TABELI"));
        }
        for (int i = 0; i < 5; ++i)
            Druk(s, K::Afsluiten);
        ASSERT_EQ(Paneel3(), M::Beginbalans);
        Druk(s, K::Herstellen);
        Typ("01022026");
        Toets(Qt::Key_Return);
        EXPECT_EQ(Paneel3().toStdString(), g.melding);
        EXPECT_EQ(Waarde(g.naam, "SELECT Boekja_van FROM TABELA").toString().toStdString(), "01-02-2026");
        s.MaskEdBox1->setFocus();
        Toets(Qt::Key_Return);
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(OpenPad(), Pad(g.naam));
    }
}

TEST_F(KiesSchermTest, MapShowsTheFolderViewThenTheNetworkButtonAndANetworkPickListsThatFolder) {
    const QString ander = ScratchPath("server/Database");
    ASSERT_TRUE(QDir().mkpath(ander + "/NET"));
    ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), ander + "/NET/NET.db"));
    auto& s = Open();
    Druk(s, K::Map);
    EXPECT_TRUE(s.Dir1->isVisible());
    EXPECT_FALSE(s.Command2->isVisible());
    Druk(s, K::Map);
    EXPECT_FALSE(s.Dir1->isVisible());
    ASSERT_TRUE(s.Command2->isVisible());
    Druk(s, K::Map);
    EXPECT_TRUE(s.Dir1->isVisible());
    Druk(s, K::Map);

    // A cancelled pick changes no folder.
    platform::FileDialogService::QueueAnswer("");
    s.Command2->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), M::GeenAdministraties);
    EXPECT_EQ(HuidigeDatabaseDir, Dir());
    // An administration's own folder picked: its Database folder is the new folder, the
    // administration the chosen one.
    platform::FileDialogService::QueueAnswer(ander + "/NET");
    s.Command2->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Instelling("DatabaseDir"), ander);
    EXPECT_EQ(Instelling("DatabaseNaam"), "NET");
    EXPECT_EQ(Namen(s), QStringList{"NET"});
    EXPECT_EQ(Paneel3(), "De administraties staan in: " + ander);
}

TEST_F(KiesSchermTest, HerstellenUpgradesTheOpenAdministrationAndKeepsTheChooserOpen) {
    auto& s = Open();
    SluitDatabase(); // the repair opens it first
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(Pad("DEMO")));
        ASSERT_TRUE(db.Exec("ALTER TABLE TABELJ DROP COLUMN KPtekst"));
    }
    Druk(s, K::Herstellen);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(OpenPad(), Pad("DEMO"));
    EXPECT_TRUE(DatabaseVerbinding->HasColumn("TABELJ", "KPtekst"));
}

TEST_F(KiesSchermTest, ATypedNameWhoseFolderHoldsNoDatabaseIsNotMade) {
    ASSERT_TRUE(QDir().mkpath(Dir() + "/LEEG"));
    auto& s = Open();
    Typ("LEEG");
    ASSERT_EQ(Namen(s), QStringList{"LEEG"});
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), DatabaseMelding::StartMetDemo);
    EXPECT_EQ(Instelling("DatabaseNaam"), "LEEG");
    EXPECT_FALSE(QFile::exists(Pad("LEEG")));
    EXPECT_TRUE(s.isVisible());
}

// A step that fails leaves its tables as they were, says so in a box (the message panel holds the
// dialogue's state) and the next question follows.
TEST_F(KiesKopieTest, AFailedStepIsReportedInABoxAndTheDialogueGoesOn) {
    auto& s = TotBron();
    Druk(s, K::Herstellen); // company details
    {
        platform::Database b;
        ASSERT_TRUE(b.Open(Pad("BRON")));
        ASSERT_TRUE(b.Exec("DROP TABLE TABELI"));
    }
    platform::MessageService::ClearShown();
    Druk(s, K::Herstellen); // relations
    EXPECT_EQ(Paneel3(), M::Dagboeken);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_TRUE(
        platform::MessageService::Shown().front().prompt.startsWith("Het overnemen uit BRON is mislukt"));
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELD").toInt(), 0);
    EXPECT_FALSE(QFile::exists(Dir() + "/KL12/D10.txt"));
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
}

TEST_F(KiesKopieTest, BreakingOffTheCopyLeavesTheNewAdministrationEmptyAndClosesOnIt) {
    auto& s = TotBronVraag();
    Druk(s, K::Afsluiten); // no source
    EXPECT_EQ(Paneel3(), M::GeenBron);
    Druk(s, K::Herstellen); // "Kiezen" does nothing here
    EXPECT_EQ(Paneel3(), M::GeenBron);
    Druk(s, K::Afsluiten);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(OpenPad(), Pad("KL12"));
    EXPECT_EQ(Waarde("KL12", "SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");

    // Broken off at the first question, Enter in the grid closes as well.
    auto& t = Open();
    Typ("KL13");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Druk(t, K::Afsluiten);
    EXPECT_EQ(Paneel3(), M::Afgebroken);
    EXPECT_EQ(QApplication::focusWidget(), t.clsmshflexgrid.EditBox());
    Toets(Qt::Key_Return);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(OpenPad(), Pad("KL13"));
}

TEST_F(KiesSchermTest, AnAdministrationNamedByANumberShowsItsFolderAtLoad) {
    Maak("2019");
    Registry::Instance().RegSave("DatabaseNaam", "2019");
    ASSERT_TRUE(OpenDatabase());
    auto& s = Open();
    EXPECT_EQ(s.Label2->text(), "De administratie staat in de map: " + Dir() + "/2019");
}

TEST_F(KiesSchermTest, AFolderThatIsNoAdministrationsFolderKeepsTheChooserOpen) {
    const QString data = ScratchPath("kantoor/Data");
    ASSERT_TRUE(QDir().mkpath(data + "/DEMO"));
    ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), data + "/DEMO/DEMO.db"));
    auto& s = Open();
    HuidigeDatabaseDir = data;
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), M::GeenDatabaseMap);
}

// Capitals typed with Shift are taken as the letters they are; Shift with a digit is no name.
TEST_F(KiesSchermTest, CapitalsTypedWithShiftAreTaken) {
    Maak("JANSEN");
    auto& s = Open();
    for (Qt::Key k : {Qt::Key_J, Qt::Key_A, Qt::Key_N, Qt::Key_S, Qt::Key_E, Qt::Key_N})
        Toets(k, Qt::ShiftModifier);
    EXPECT_EQ(Getypt(s), "JANSEN");
    EXPECT_EQ(Namen(s), QStringList{"JANSEN"});
    Toets(Qt::Key_1, Qt::ShiftModifier); // "!"
    EXPECT_EQ(Getypt(s), "JANSEN");
}

// The network test against the kernel's own account of its interfaces: on line when an
// interface that is not the loopback is operationally up.
TEST(KiesOnline, OnLineWhenAnInterfaceBesidesTheLoopbackIsUp) {
    bool verwacht = false;
    const QDir net("/sys/class/net");
    for (const QString& naam : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile vlaggen(net.filePath(naam + "/flags")), staat(net.filePath(naam + "/operstate"));
        if (!vlaggen.open(QIODevice::ReadOnly) || !staat.open(QIODevice::ReadOnly)) continue;
        const bool lus = vlaggen.readAll().trimmed().toUInt(nullptr, 16) & 0x8; // IFF_LOOPBACK
        if (!lus && staat.readAll().trimmed() == "up") verwacht = true;
    }
    EXPECT_EQ(frmAdministratieKiezenNew::IsOnline(), verwacht);
}

// A double click on a row while the copy's source is picked takes that row as the source: the
// confirmation follows with "Kiezen" at hand, and "Kiezen" copies from it.
TEST_F(KiesKopieTest, ADoubleClickOnARowTakesItAsTheSource) {
    auto& s = TotBronVraag();
    Typ("BR");
    ASSERT_EQ(Namen(s), QStringList{"BRON"});
    auto* g = s.MSHFlexGrid1;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, K::Bedrijf).center());
    QApplication::processEvents();
    EXPECT_EQ(Paneel3(), "De gegevens uit BRON overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(K::Herstellen));
    Druk(s, K::Herstellen);
    EXPECT_EQ(Paneel3(), M::Bedrijfskenmerken);
    EXPECT_EQ(Waarde("KL12", "SELECT group_concat(regeltekst) FROM TABELH").toString(), "Kop");
}

// A double click on the empty row left by a name that matches nothing takes no source: "Kiezen"
// then copies from no nameless administration.
TEST_F(KiesKopieTest, ADoubleClickOnTheEmptyRowTakesNoSource) {
    auto& s = TotBronVraag();
    Typ("ZZ");
    ASSERT_EQ(Namen(s), QStringList{""});
    auto* g = s.MSHFlexGrid1;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, K::Bedrijf).center());
    QApplication::processEvents();
    Druk(s, K::Herstellen);
    EXPECT_NE(Paneel3(), M::GegevensUit(""));
    EXPECT_NE(Paneel3(), M::Bedrijfskenmerken);
}
