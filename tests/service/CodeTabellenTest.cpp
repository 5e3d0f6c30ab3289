// The code tables' look-ups, the firm details by ID and the phone book's reads, on the
// demonstration service database.
#include "ServiceTestHelpers.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "service/BedrijfsGegevens.h"
#include "service/CodeTabellen.h"
#include "service/Machine.h"
#include "service/Telefoon.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/SchermNamen.h"

using namespace module1ext;
using platform::MessageService;

// Runs the code tables' look-ups on rows with fixed IDs and checks what they leave behind. A
// look-up hands back a record set, but also fills global records such as MonteurGegevens and
// RapportGegevens, and most report a miss in NietGevonden. The tests therefore set those globals
// first, often to an old value, call the look-up, and then read them again. Keys are passed as a
// QString variable because the look-up trims the caller's own text. The later tests do the same
// for the firm details, their grid and the phone book, and one reads SQLite's query plan.
class CodeTabellenTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        // The rows differ where the look-ups branch: Jan has no telephone, and Bob's abbreviation
        // has four characters, one more than the length still taken for an abbreviation.
        Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
             "(1, 'Piet Bakker', 'PB', '06-1'), (2, 'Jan de Wit', 'JW', NULL), (3, 'Bob', 'BOBB', '06-3')");
        Exec("INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'Anna', 'AN'), (2, 'Bea', NULL)");
        // The gap in the IDs makes Storing the second row with ID 3, so a look-up that returned
        // the position instead of the ID would show.
        Exec("INSERT INTO Reden (ID, Redenomschrijving) VALUES (1, 'Servicebeurt/Levering producten'), "
             "(3, 'Storing')");
        // The last two texts differ only after "100": with % as a wildcard the key "100%" would
        // fit both, and with _ as a wildcard "1_0" would too.
        Exec("INSERT INTO Status (ID, Statusomschrijving) VALUES (1, 'Garantie'), (2, 'Geen garantie'), "
             "(3, '100% service'), (4, '1000 service')");
        // The shown messages are kept between calls, so anything from the start-up must go before
        // a test counts them.
        MessageService::ClearShown();
    }
    void TearDown() override {
        // These flags are globals that outlive the fixture; left on, they would change the column
        // GetMonteur searches in a later test of the same process.
        MonteurOpAfkorting = ServiceSchermOpen = AgendaBevestigen = false;
        ServiceTest::TearDown();
    }
};

// The flags of the calling screens choose the column: the last of the four tests that holds.
TEST_F(CodeTabellenTest, GetMonteurLooksUpByNameOrAbbreviationAsTheFlagsSay) {
    // Both length cases miss on purpose. "BOBB" has four characters and is sought among the names,
    // "Bob" has three and is sought among the abbreviations, though each exists in the other
    // column.
    const struct {
        bool afkorting, service, agenda;
        const char* actie;
        const char* sleutel;
        const char* naam; // "" not found
    } gevallen[] = {
        {false, false, false, "", "Piet Bakker", "Piet Bakker"}, // test 1: by name
        {false, false, false, "", "PB", ""},
        {true, false, false, "", "JW", "Jan de Wit"}, // test 2: by abbreviation
        {true, false, false, "", "Jan de Wit", ""},
        {false, true, true, "", "PB", "Piet Bakker"},         // service form, agenda waiting
        {false, true, false, "", "PB", ""},                   // service form alone: by name
        {false, true, false, "Wijzigen", "JW", "Jan de Wit"}, // test 3: short key
        {false, true, false, "Wijzigen", "BOBB", ""},         // test 4: 4 characters is a name
        {false, true, false, "Wijzigen", "Bob", ""},          // 3 characters: an abbreviation
        {false, true, false, "Wijzigen", "Jan de Wit", "Jan de Wit"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.sleutel);
        MonteurOpAfkorting = g.afkorting;
        ServiceSchermOpen = g.service;
        AgendaBevestigen = g.agenda;
        HuidigeActie = g.actie;
        // Emptied each round, so that an empty name after a miss is not confused with one left by
        // the round before.
        MonteurGegevens = {};
        MessageService::ClearShown();
        Monteur m;
        QString k = g.sleutel;
        auto rs = m.GetMonteur(k);
        // A miss here still gives a record set, standing at its end, and NietGevonden stays 0; the
        // message is what tells the user. The look-ups in the next test return null and set
        // NietGevonden to 1 instead.
        ASSERT_TRUE(rs);
        EXPECT_EQ(MonteurGegevens.Naam, g.naam);
        EXPECT_EQ(NietGevonden, 0);
        if (QString(g.naam).isEmpty()) {
            EXPECT_TRUE(rs->Eof());
            ASSERT_EQ(MessageService::Shown().size(), 1u);
            EXPECT_EQ(MessageService::Shown()[0].prompt,
                      QString("Monteur: het Monteurnummer (%1) komt niet voor").arg(g.sleutel));
        } else {
            EXPECT_TRUE(MessageService::Shown().empty());
        }
    }
    // A null telephone reads as empty; a key of blanks lists every mechanic and is trimmed.
    MonteurOpAfkorting = true;
    MonteurGegevens.Telefoon = "oud";
    Monteur m;
    QString k = "JW";
    m.GetMonteur(k);
    EXPECT_EQ(MonteurGegevens.Telefoon, "");
    EXPECT_EQ(MonteurGegevens.Kort, "JW");
    k = "   ";
    auto alle = m.GetMonteur(k);
    ASSERT_TRUE(alle);
    EXPECT_EQ(k, "");
    EXPECT_EQ(alle->RecordCount(), 3);
    // Sorted by name or by abbreviation Bob would come first, so PB in front shows that neither
    // decides the order.
    EXPECT_EQ(alle->Text("MonteurKort"), "PB");
}

// After a miss the text of the last hit stays in the record. Factuur and Reden clear only the ID,
// to "" and 0, so the ID and not the text tells whether the record is valid.
TEST_F(CodeTabellenTest, TheOtherLookupsFillTheirRecordsAndSayWhenNothingIsFound) {
    KantoorMW kmw;
    QString k = " Bea ";
    KantoorMWGegevens.Kort = "XX";
    ASSERT_TRUE(kmw.GetKantoorMW(k));
    EXPECT_EQ(k, "Bea");
    EXPECT_EQ(KantoorMWGegevens.Naam, "Bea");
    EXPECT_EQ(KantoorMWGegevens.Kort, ""); // a null reads as empty
    k = "Niemand";
    EXPECT_FALSE(kmw.GetKantoorMW(k));
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(KantoorMWGegevens.Naam, "Bea");

    Factuur f;
    k = "Jaarlijks";
    ASSERT_TRUE(f.GetFactuur(k));
    EXPECT_EQ(RapportGegevens.FacturatieID, "2");
    EXPECT_EQ(RapportGegevens.Facturatie, "Jaarlijks");
    k = "Contant";
    EXPECT_FALSE(f.GetFactuur(k));
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(RapportGegevens.FacturatieID, "");
    EXPECT_EQ(RapportGegevens.Facturatie, "Jaarlijks");

    Reden r;
    k = "Storing";
    ASSERT_TRUE(r.GetReden(k));
    EXPECT_EQ(RapportGegevens.RedenID, 3);
    EXPECT_EQ(RapportGegevens.Reden, "Storing");
    k = "Onbekend";
    EXPECT_FALSE(r.GetReden(k));
    EXPECT_EQ(RapportGegevens.RedenID, 0);
    EXPECT_EQ(RapportGegevens.Reden, "Storing");
    k = "";
    auto alle = r.GetReden(k);
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->RecordCount(), 2);
}

// The status is found by the beginning of its text; a percent sign or underscore is a character
// of the text, not a wildcard.
TEST_F(CodeTabellenTest, GetStatusMatchesAPrefixWithWildcardsTakenLiterally) {
    const struct {
        const char* sleutel;
        const char* uit; // "" not found
    } gevallen[] = {{"Gar", "Garantie"}, {"geen", "Geen garantie"}, {"100%", "100% service"}, {"%", ""},
                    {"1_0", ""},         {"Onbekend", ""}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.sleutel);
        // Unlike Reden, a miss empties the status text; the old value makes that visible.
        RapportGegevens.Status = "oud";
        Status s;
        QString k = g.sleutel;
        auto rs = s.GetStatus(k);
        EXPECT_EQ(RapportGegevens.Status, g.uit);
        EXPECT_EQ(bool(rs), !QString(g.uit).isEmpty());
        EXPECT_EQ(NietGevonden, QString(g.uit).isEmpty() ? 1 : 0);
    }
}

// The firm texts come from the row with their ID: with a gap only the missing detail is empty,
// and a null value empties its detail in every row.
TEST_F(CodeTabellenTest, TheHomeScreenReadsTheFirmDetailsByID) {
    Exec("DELETE FROM overige");
    Exec("INSERT INTO overige (ID, omschrijving, waarde) VALUES (1, 'a', 'Waterservice BV'), "
         "(2, 'b', 'Dorpsstraat 1'), (4, 'd', '033-1234567'), (5, 'e', NULL)");
    BedrijfsEmail1 = "oud@example.nl";
    BedrijfsPlaats = "oud";
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    ASSERT_TRUE(thuis.HaalBedrijfsGegevensOP(QString(SchermNaam::frmVorerezIrerized)));
    EXPECT_EQ(BedrijfsNaam, "Waterservice BV");
    EXPECT_EQ(BedrijfsAdres, "Dorpsstraat 1");
    EXPECT_EQ(BedrijfsPostcode, "");
    EXPECT_EQ(BedrijfsPlaats, "");
    EXPECT_EQ(BedrijfsTelefoon, "033-1234567");
    EXPECT_EQ(BedrijfsEmail1, "");

    // Row 3 is split after the seventh character, nothing trimmed.
    Exec("INSERT INTO overige (ID, omschrijving, waarde) VALUES (3, 'c', '3811 CD Amersfoort')");
    ASSERT_TRUE(thuis.HaalBedrijfsGegevensOP("frmServiceRapport"));
    EXPECT_EQ(BedrijfsPostcode, "3811 CD");
    EXPECT_EQ(BedrijfsPlaats, " Amersfoort");
    // Another screen's name reads nothing.
    BedrijfsNaam = "blijft";
    // An unknown screen name counts as success, so true does not mean that the details were read.
    EXPECT_TRUE(thuis.HaalBedrijfsGegevensOP("frmAnders"));
    EXPECT_EQ(BedrijfsNaam, "blijft");
}

TEST_F(CodeTabellenTest, TheMasterDataLayoutAddsExactlyTheMissingIDs) {
    for (const char* opzet : {"", "(1,'x','Naam BV'),(2,'y',NULL),(4,'z','033-1'),(12,'extra','vrij')"}) {
        SCOPED_TRACE(opzet);
        Exec("DELETE FROM overige");
        // With no rows to add, the statement would end at VALUES, which is not valid SQL.
        if (*opzet) Exec(QString("INSERT INTO overige (ID, omschrijving, waarde) VALUES ") + opzet);
        platform::FlexGrid grid;
        grid.SetCols(4);
        grid.SetRows(2);
        grid.SetFixedRows(1);
        const int n = BedrijfsGegevens::VulStamGegevens(grid);
        // The second layout has IDs 1, 2, 4 and 12. Seven of 1 to 10 are missing, so 4 + 7 = 11
        // rows result; the empty table gets all ten.
        const int verwacht = *opzet ? 11 : 10;
        ASSERT_EQ(n, verwacht);
        // The grid has the fixed heading row and one further row besides the data: 10 gives 12, 11
        // gives 13.
        EXPECT_EQ(grid.Rows(), verwacht + 2);
        EXPECT_EQ(Aantal("SELECT count(*) FROM overige WHERE ID BETWEEN 1 AND 10"), 10);
        EXPECT_EQ(Aantal("SELECT count(*) FROM overige"), verwacht);
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r));
            EXPECT_EQ(grid.TextMatrix(r, 1), BedrijfsGegevens::Label(r));
        }
        EXPECT_EQ(Waarde("SELECT omschrijving FROM overige WHERE ID=3").toString(), "postcode en plaats");
        EXPECT_EQ(grid.TextMatrix(3, 2), "");
        if (*opzet) {
            EXPECT_EQ(grid.TextMatrix(1, 2), "Naam BV");
            EXPECT_EQ(grid.TextMatrix(4, 2), "033-1");
            EXPECT_EQ(grid.TextMatrix(11, 0), "12");
            // The row's own description, "extra", is not shown: the label column stays blank for
            // an ID above 10.
            EXPECT_EQ(grid.TextMatrix(11, 1), "");
            EXPECT_EQ(grid.TextMatrix(11, 2), "vrij");
        }
    }
}

TEST_F(CodeTabellenTest, PhoneBookAndModemSettingsAreRead) {
    // Name order and ID order are opposite here, so the first row tells which one the menu code
    // chose.
    Exec("INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES "
         "(2, 'Zeeman', '030-2', NULL), (5, 'Aalders', '030-5', 'Buurman')");
    TelefoonBoek tb;
    HuidigeMenuKnop = MenuCode::TelefoonBoek;
    auto rs = tb.GetTelefoonboek(0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Text("Naam"), "Aalders");
    HuidigeMenuKnop = MenuCode::StamGegevens;
    rs = tb.GetTelefoonboek(0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Text("Naam"), "Zeeman");
    HuidigeMenuKnop = "iets";
    rs = tb.GetTelefoonboek(0);
    ASSERT_TRUE(rs);
    // An unknown menu code gives a record set that is not null but was never opened; callers must
    // test IsOpen before reading.
    EXPECT_FALSE(rs->IsOpen());
    MachineGegevens.Merk = "oud";
    // A number other than 0 picks one entry by ID, even with the unknown menu code still set, and
    // puts it in the machine record: name, number and description land in ArtikelNummer, Soort and
    // Merk.
    ASSERT_TRUE(tb.GetTelefoonboek(2));
    EXPECT_EQ(MachineGegevens.ArtikelNummer, "Zeeman");
    EXPECT_EQ(MachineGegevens.Soort, "030-2");
    EXPECT_EQ(MachineGegevens.Merk, "");
    EXPECT_FALSE(tb.GetTelefoonboek(9));
    EXPECT_EQ(NietGevonden, 1);

    Telefoon t;
    QString k = " ";
    ASSERT_TRUE(t.GetTelefoon(k));
    EXPECT_EQ(TelefoonPoort, 1);
    EXPECT_EQ(TelefoonVoorcijfer, "0");
    Exec("UPDATE Telefoon SET PoortNummer = NULL, Voorcijfer = '9'");
    t.GetTelefoon(k);
    EXPECT_EQ(TelefoonPoort, 1); // a null keeps the value read before
    EXPECT_EQ(TelefoonVoorcijfer, "9");
}

// Whether machines use a type is one look-up on the index of Machine.Field1, however many
// machines there are.
TEST_F(CodeTabellenTest, TheMachineTypeInUseTestUsesTheTypeIndex) {
    // The plan is asked for the very SQL text that Machine uses, so a change there that loses the
    // index fails here.
    auto q = Db().Query(QString("EXPLAIN QUERY PLAN ") + Machine::TypeInGebruikSql, {"002.0010"});
    ASSERT_TRUE(q);
    QStringList plan;
    while (q->next())
        plan << q->value(3).toString();
    EXPECT_TRUE(plan.join('\n').contains("USING COVERING INDEX MachineType"))
        << plan.join('\n').toStdString();
    // Comparing with a filled optional makes an empty answer fail both checks, instead of passing
    // for "not in use".
    EXPECT_EQ(Machine::TypeInGebruik("002.0010"), std::optional<bool>(true));
    EXPECT_EQ(Machine::TypeInGebruik("009.9999"), std::optional<bool>(false));
}
