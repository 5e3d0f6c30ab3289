// The agenda's records: inserting as the entry hands a line over, reading newest first, and the
// answer to the agenda question after a visit or a report (delete the picked line, or mark the
// customer's lines).
#include "ServiceTestHelpers.h"

#include "service/Agenda.h"

using namespace module1ext;

class AgendaTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(ServiceSchema::MaakDemo(QDir(ProgramDir()).filePath("Database")));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(QDir(ProgramDir()).filePath("Database/DuvaDEMO.db")));
    }
    // A stored line of a customer with its mark; returns its ID.
    static qint64 Regel(const QString& klant, const QString& bericht, const QVariant& kleur = {},
                        const QVariant& id = {}) {
        Exec(
            "INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
            "Bericht, AgendaKleur) VALUES (?, '01-12-2026', '14-12-2026', 'PB', ?, 'Naam', 'Plaats', ?, ?)",
            {id, klant, bericht, kleur});
        return Waarde("SELECT max(ID) FROM Agenda WHERE Bericht = ?", {bericht}).toLongLong();
    }
    static QVariant Kleur(qint64 id) { return Waarde("SELECT AgendaKleur FROM Agenda WHERE ID = ?", {id}); }
};

TEST_F(AgendaTest, InsertedLinesComeBackNewestFirstTrimmedCutAndWithoutQuotes) {
    Agenda a;
    NietGevonden = 1;
    auto leeg = a.GetAgenda();
    ASSERT_TRUE(leeg);
    EXPECT_TRUE(leeg->Eof());
    EXPECT_EQ(NietGevonden, 0);

    AgendaGegevens = {0,
                      "15-12-2026",
                      "20-12-2026",
                      "PB",
                      "10.001",
                      "  Bakkerij 't Hoekje  ",
                      "Dorpsstraat 1",
                      " 's-Hertogenbosch ",
                      "eerst bellen"};
    ASSERT_TRUE(a.InSertAgenda()) << Db().LastError().toStdString();
    AgendaGegevens.Bedrijfsnr = "10.002";
    AgendaGegevens.Bedrijfsnaam = "Hotel";
    AgendaGegevens.Plaats = "Ede";
    AgendaGegevens.Bericht = QString("it's ") + QString(250, 'x');
    ASSERT_TRUE(a.InSertAgenda());

    auto rs = a.GetAgenda();
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(a.CurrentRecord(), rs);
    // Newest first.
    EXPECT_EQ(rs->Text("Bedrijfsnr"), "10.002");
    const QString bericht = rs->Value("Bericht").toString();
    EXPECT_EQ(bericht.size(), Agenda::MaxBericht);
    EXPECT_TRUE(bericht.startsWith("its xxx"));
    EXPECT_TRUE(rs->Value("AgendaKleur").isNull());
    rs->MoveNext();
    EXPECT_EQ(rs->Text("Bedrijfsnr"), "10.001");
    EXPECT_EQ(rs->Value("Bedrijfsnaam").toString(), "Bakkerij t Hoekje");
    EXPECT_EQ(rs->Value("Plaats").toString(), "s-Hertogenbosch");
    EXPECT_EQ(rs->Text("DatumInvoer"), "15-12-2026");
    EXPECT_EQ(rs->Text("DatumLimiet"), "20-12-2026");
    EXPECT_EQ(rs->Text("Medewerker"), "PB");
    EXPECT_LT(rs->Int("ID"), Waarde("SELECT max(ID) FROM Agenda").toLongLong());
}

TEST_F(AgendaTest, TheAnswerDeletesThePickedLineMarksTheCustomerOrDoesNothingAndAlwaysClearsThePick) {
    struct Geval {
        int antwoord;
        bool gekozenWeg; // the picked line is deleted
        bool klantRood;  // every line of the customer carries the mark
    };
    const Geval gevallen[] = {{AntwoordJa, true, false}, {AntwoordNee, false, true}, {2, false, false}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        Exec("DELETE FROM Agenda");
        const qint64 a1 = Regel("10.001", "een");
        const qint64 a2 = Regel("10.001", "twee", "1");
        const qint64 a3 = Regel("10.001", "drie");
        const qint64 ander = Regel("10.002", "ander");
        HuidigKlantNummer = "10.001";
        AgendaGegevens.ID = a3;
        Agenda a;
        ASSERT_TRUE(a.VerwijderBerichtuitAgenda(g.antwoord));
        EXPECT_EQ(AgendaGegevens.ID, 0);
        EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda WHERE ID = ?", {a3}), g.gekozenWeg ? 0 : 1);
        EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), g.gekozenWeg ? 3 : 4);
        EXPECT_EQ(Kleur(a1).toString(), g.klantRood ? "1" : "");
        EXPECT_EQ(Kleur(a2).toString(), "1");
        if (!g.gekozenWeg) {
            EXPECT_EQ(Kleur(a3).toString(), g.klantRood ? "1" : "");
        }
        EXPECT_TRUE(Kleur(ander).isNull());
        // Asked again without a new pick: there is no line 0, nothing more goes.
        ASSERT_TRUE(a.VerwijderBerichtuitAgenda(AntwoordJa));
        EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), g.gekozenWeg ? 3 : 4);
    }
}

TEST_F(AgendaTest, LinesBeyondSixteenBitsArePickedAndDeletedByTheirOwnNumber) {
    // IDs that a 16-bit number would turn into another line's (40000 - 65536 = -25536) or cut.
    for (const qint64 hoog : {qint64(40000), qint64(5'000'000'001)}) {
        SCOPED_TRACE(hoog);
        Exec("DELETE FROM Agenda");
        Regel("10.001", "laag", {}, 7);
        Regel("10.001", "vreemd", {}, -25536);
        Regel("10.001", "hoog", {}, hoog);
        AgendaGegevens.ID = hoog;
        Agenda a;
        ASSERT_TRUE(a.VerwijderBerichtuitAgenda(AntwoordJa));
        EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda WHERE ID = ?", {hoog}), 0);
        EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 2);
        // A new line gets a number above the highest.
        AgendaGegevens.Bericht = "nieuw";
        ASSERT_TRUE(a.InSertAgenda());
        auto rs = a.GetAgenda();
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->Text("Bericht"), "nieuw");
        EXPECT_GT(rs->Int("ID"), hoog);
    }
}

TEST_F(AgendaTest, AFileWithoutTheAgendaGetsItWhenOpened) {
    Exec("DROP TABLE Agenda");
    ASSERT_TRUE(ServiceSchema::ControleerTabellen(Db()));
    EXPECT_TRUE(Db().HasTable("Agenda"));
    Agenda a;
    AgendaGegevens.Bericht = "na het openen";
    EXPECT_TRUE(a.InSertAgenda()) << Db().LastError().toStdString();
}

// The texts of the record-class shape are the class's own: what `nummer` stores `Klantnummer`
// gives back, `Straat` and `Plaats` keep what they are given, and none of them reaches a stored
// line (its place comes from the line being entered). A negative record limit is kept as 0.
TEST_F(AgendaTest, TheClassKeepsItsOwnTextsApartFromTheStoredLines) {
    Agenda a;
    EXPECT_EQ(a.Klantnummer(), "");
    a.nummer("10.007");
    a.Straat("Kerkstraat 1 ☕");
    a.Plaats("Zoetermeer");
    a.SetMaxRecords(-3);
    EXPECT_EQ(a.Klantnummer(), "10.007");
    EXPECT_EQ(a.Straat(), "Kerkstraat 1 ☕");
    EXPECT_EQ(a.Plaats(), "Zoetermeer");
    EXPECT_EQ(a.MaxRecords(), 0);

    AgendaGegevens = {0, "15-12-2026", "20-12-2026", "PB", "10.001", "Bakker", "Markt 2", "Ede", "bellen"};
    ASSERT_TRUE(a.InSertAgenda()) << Db().LastError().toStdString();
    EXPECT_EQ(Waarde("SELECT Plaats || '|' || Bedrijfsnr FROM Agenda").toString(), "Ede|10.001");
    EXPECT_EQ(a.Plaats(), "Zoetermeer");
    EXPECT_EQ(a.Klantnummer(), "10.007");
}
