/*
 * Reads, stores, searches and deletes debtors (TABELD), creditors (TABELI) and sub-administrations
 * (TABELS), and the defaults kept in TABELA, all against an open administration. A test puts rows
 * in by SQL, calls the class of the kind, and compares either the global record of module1ext or
 * the stored column. Those records and HuidigRelatieNummer are shared by all calls: a get fills
 * what a later replace writes, and the number picks the row. The order of the statements inside a
 * test is therefore part of what it checks.
 */
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmPositieAdres.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"

#include <QLineEdit>

#include <QFile>

using namespace module1ext;

// The three kinds follow different rules. A debtor keeps its blanks and gets its flags in
// capitals, with Null as N; a creditor is trimmed; a sub-administration shows its flags as stored,
// with Null as empty text.
TEST_F(RelatieTest, AGetCopiesTheRowByTheKindsRules) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, c_aanmanen, bet_termij, dat_eerste, deb_kortin) "
                          "VALUES (12, ' Jansen ', 'j', 14.6, '2019-03-05', 2.5)"));
    // 70000 lies above 65535, the highest number 16 bits can hold.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELI (num, naam) VALUES (70000, ' Pietersen ')"));
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELS (num, naam, c_aanmanen, deb_inclus) VALUES (3, 'Sub', 'j', 'J')"));
    Debiteuren d;
    auto rs = d.GetDebiteuren(12);
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(HuidigRelatieNummer, 12);
    EXPECT_EQ(DebiteurGegevens.naam, " Jansen ");
    EXPECT_EQ(DebiteurGegevens.c_aanmanen, "J");
    EXPECT_EQ(DebiteurGegevens.deb_btw, "N") << "a Null flag of a debtor reads N";
    // The term is rounded to a whole number: 14.6 gives 15, where cutting off would give 14.
    EXPECT_EQ(DebiteurGegevens.bet_termij, "15");
    // Dates are stored as year-month-day and shown as day-month-year. A Null date, as in the next
    // check, becomes empty text.
    EXPECT_EQ(DebiteurGegevens.dat_eerste, "05-03-2019");
    EXPECT_EQ(DebiteurGegevens.dat_wijzig, "");
    EXPECT_EQ(DebiteurGegevens.deb_kortin, "2,5");
    Crediteuren c;
    ASSERT_TRUE(c.GetCrediteuren(70000)) << "numbers above 16 bits are read";
    EXPECT_EQ(CrediteurGegevens.naam, "Pietersen");
    EXPECT_EQ(CrediteurGegevens.bet_termij, "0");
    EXPECT_EQ(DebiteurGegevens.naam, " Jansen ") << "another kind's record is untouched";
    SubAdministraties s;
    ASSERT_TRUE(s.GetSubAdministraties(3));
    // The same lower case j that a debtor's get turns into J stays as it is here.
    EXPECT_EQ(SubAdminGegevens.c_aanmanen, "j");
    EXPECT_EQ(SubAdminGegevens.deb_btw, "");
    EXPECT_EQ(SubAdminGegevens.deb_inclus, "J");
    // Not found: the flag, the record kept, debtors give an empty set and the others nothing.
    HuidigeMenuKnop = "menuknop1";
    // Given a value other than 0 so that the 0 expected below shows that the failed get cleared
    // it.
    FactuurDebiteurNummer = 5;
    auto leeg = d.GetDebiteuren(99);
    ASSERT_TRUE(leeg);
    EXPECT_TRUE(leeg->Eof());
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(FactuurDebiteurNummer, 0);
    // Still 3, from the sub-administration read above: a failed get does not move the current
    // number.
    EXPECT_EQ(HuidigRelatieNummer, 3);
    EXPECT_EQ(DebiteurGegevens.naam, " Jansen ");
    EXPECT_EQ(c.GetCrediteuren(99), nullptr);
    // 0 gives every row and changes no record.
    auto alle = d.GetDebiteuren(0);
    // The flag was 1 after the miss, so this get has put it back to 0.
    EXPECT_EQ(NietGevonden, 0);
    EXPECT_EQ(alle->RecordCount(), 1);
    EXPECT_EQ(HuidigRelatieNummer, 3);
}

// The info text flag of the debtor record and that of the defaults act as one value, so the last
// read wins. Debtor 1 turns the default N into J, and reading the defaults again turns the
// debtor's flag back into N.
TEST_F(RelatieTest, InfoTextFlagIsTheDefaultOfItsKind) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, deb_memo) VALUES (1, 'A', 'J')"));
    DebCreSubAdm v;
    ASSERT_TRUE(v.GetDebCreSubAdm());
    EXPECT_EQ(RelatieVoorkeuren.DEB_MEMO, "N");
    Debiteuren().GetDebiteuren(1);
    EXPECT_EQ(RelatieVoorkeuren.DEB_MEMO, "J");
    v.GetDebCreSubAdm();
    EXPECT_EQ(DebiteurGegevens.deb_memo, "N");
}

TEST_F(RelatieTest, AnInsertWritesEveryColumnOfTheKindInOneTransaction) {
    // The record is global and may still hold the fields of an earlier read, so it is emptied
    // before the fields under test are set.
    DebiteurGegevens = {};
    auto& r = DebiteurGegevens;
    // The quote here and the one in the town must reach the columns unchanged, while the blanks
    // around the name go.
    r.naam = "  O'Brien  ";
    r.plaats = "'s-Hertogenbosch";
    r.bet_termij = "30";
    r.deb_kortin = "02,50";
    r.deb_reken = "1300";
    r.iban_1 = "NL00BANK0123456789";
    r.dat_eerste = "05-03-2020";
    r.dat_wijzig = "06-03-2020";
    r.c_aanmanen = "J";
    Debiteuren d;
    ASSERT_TRUE(d.InSertDebiteuren(41)) << d.Fout().toStdString();
    EXPECT_EQ(Kolom("TABELD", 41, "naam").toString(), "O'Brien") << "debtors are stored trimmed";
    EXPECT_EQ(Kolom("TABELD", 41, "plaats").toString(), "'s-Hertogenbosch");
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 41, "deb_kortin").toDouble(), 2.5);
    EXPECT_EQ(Kolom("TABELD", 41, "dat_eerste").toString(), "2020-03-05");
    EXPECT_EQ(Kolom("TABELD", 41, "iban_1").toString(), "NL00BANK0123456789");
    // A second insert of the number adds no row.
    ASSERT_TRUE(d.InSertDebiteuren(41));
    // The second call also returned true, so the result does not tell a new number from one that
    // already had a row.
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELD").toInt(), 1);

    // A value the column cannot take stores nothing: not the stub row, not one column.
    CrediteurGegevens = {};
    CrediteurGegevens.naam = "Leverancier";
    CrediteurGegevens.dat_wijzig = "geen datum";
    Crediteuren c;
    EXPECT_FALSE(c.InSertCrediteuren(7));
    EXPECT_NE(c.Fout(), "");
    // Scalar gives an invalid value when there is no row, which is how a missing row is told apart
    // here. Number 7 is thus still free for the insert below.
    EXPECT_FALSE(Kolom("TABELI", 7, "num").isValid());
    // Creditors keep their blanks and never write the debtor columns.
    CrediteurGegevens.dat_wijzig = "";
    CrediteurGegevens.naam = " Leverancier ";
    CrediteurGegevens.c_aanmanen = "J";
    ASSERT_TRUE(c.InSertCrediteuren(7));
    EXPECT_EQ(Kolom("TABELI", 7, "naam").toString(), " Leverancier ");
    // isNull would also hold if the row were missing; the check of the name just above shows that
    // it is there.
    EXPECT_TRUE(Kolom("TABELI", 7, "c_aanmanen").isNull());
}

TEST_F(RelatieTest, AReplaceKeepsWhatItsEmptyMembersLeaveAndFailsWithoutARow) {
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELD (num, naam, deb_kortin, deb_reken, dat_eerste) VALUES (5, 'A', 3, 1300, NULL)"));
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELS (num, naam, c_aanmanen, deb_reken) VALUES (5, 'S', 'J', 1400)"));
    Debiteuren d;
    // The get fills the whole record first. The replace writes from that record, so the fields the
    // test does not touch carry the row's own values.
    d.GetDebiteuren(5);
    DebiteurGegevens.deb_kortin = "";
    DebiteurGegevens.deb_reken = "";
    DebiteurGegevens.naam = "B";
    // The replace takes no number of its own: it writes to the row this global points at.
    HuidigRelatieNummer = 5;
    ASSERT_TRUE(d.ReplaceDebiteuren()) << d.Fout().toStdString();
    // An empty amount means keep what is stored, not 0, so the 3 and the 1300 stay.
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 5, "deb_kortin").toDouble(), 3);
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 5, "deb_reken").toDouble(), 1300);
    EXPECT_EQ(Kolom("TABELD", 5, "dat_eerste").toString(), QDate::currentDate().toString("yyyy-MM-dd"))
        << "an empty creation date becomes today's";
    EXPECT_EQ(Kolom("TABELD", 5, "naam").toString(), "B");
    // The fraction does not reach the column: 1300,7 leaves 1300, where rounding would give 1301.
    DebiteurGegevens.deb_reken = "1300,7";
    ASSERT_TRUE(d.ReplaceDebiteuren());
    EXPECT_DOUBLE_EQ(Kolom("TABELD", 5, "deb_reken").toDouble(), 1300);
    // The sub-administrations' replace leaves the debtor columns alone.
    SubAdministraties s;
    s.GetSubAdministraties(5);
    SubAdminGegevens.c_aanmanen = "";
    SubAdminGegevens.deb_reken = "";
    ASSERT_TRUE(s.ReplaceSubAdministraties());
    EXPECT_EQ(Kolom("TABELS", 5, "c_aanmanen").toString(), "J");
    EXPECT_DOUBLE_EQ(Kolom("TABELS", 5, "deb_reken").toDouble(), 1400);
    // No row: a failure, and nothing is made.
    HuidigRelatieNummer = 6;
    EXPECT_FALSE(d.ReplaceDebiteuren());
    EXPECT_FALSE(Kolom("TABELD", 6, "num").isValid());
}

TEST_F(RelatieTest, TheSearchTakesPercentAndUnderscoreLiterally) {
    ASSERT_TRUE(Relatie("TABELD", 1, "Jansen"));
    ASSERT_TRUE(Relatie("TABELD", 2, "100% Fruit"));
    ASSERT_TRUE(Relatie("TABELD", 3, "A_B", "Amsterdam"));
    ASSERT_TRUE(Relatie("TABELD", 4, "Smit", "Janssen"));
    Debiteuren d;
    // Joins the numbers found in the order of the record set, so the comparisons below check the
    // order of the rows as well as the selection.
    auto nummers = [&](const QString& w) {
        QStringList n;
        auto rs = d.ZoekDebiteurenRegels(w);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            n << rs->Text("Nummer");
        return n.join(',');
    };
    // Row 1 matches on its name, Jansen, and row 4 only on its town, Janssen: the search covers
    // both and ignores case.
    EXPECT_EQ(nummers("jan"), "1,4");
    // As an SQL wildcard % would match all four rows, and _ every row with at least one character.
    // Taken literally, each finds the one name that contains it.
    EXPECT_EQ(nummers("%"), "2");
    EXPECT_EQ(nummers("_"), "3");
    // An empty search word filters nothing.
    EXPECT_EQ(nummers(""), "1,2,3,4");
}

TEST_F(RelatieTest, TheSearchIgnoresLetterCaseForEveryLetterNotOnlyAToZ) {
    ASSERT_TRUE(Relatie("TABELD", 1, QString::fromUtf8("Émile Zola")));
    ASSERT_TRUE(Relatie("TABELD", 2, QString::fromUtf8("Öztürk Bouw"), QString::fromUtf8("Ærøskøbing")));
    ASSERT_TRUE(Relatie("TABELD", 3, QString::fromUtf8("Ångström 100% Zuivel")));
    ASSERT_TRUE(Relatie("TABELD", 4, "Emile Jansen"));
    // The Kelvin sign folds to an ASCII k; the name is otherwise ASCII in capitals.
    ASSERT_TRUE(Relatie("TABELD", 5, QString::fromUtf8("\u212AOELTECHNIEK DE VRIES 🧊")));
    Debiteuren d;
    auto nummers = [&](const char* w) {
        QStringList n;
        auto rs = d.ZoekDebiteurenRegels(QString::fromUtf8(w));
        // An ASSERT cannot be used in a lambda that returns a value, so a missing set is reported
        // here and the loop is skipped by the test below.
        EXPECT_TRUE(rs) << w;
        if (rs)
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                n << rs->Text("Nummer");
        return n.join(',');
    };
    // Case is folded but accents are kept: emile finds row 4 and not Émile in row 1. The word "m
    // 1_0" would match "Ångström 100%" if _ stood for any character, so it must find nothing; koel
    // finds row 5 through the folded Kelvin sign.
    const struct {
        const char* woord;
        const char* gevonden;
    } gevallen[] = {
        {"é", "1"},        {"ÉMILE", "1"}, {"émile zola", "1"}, {"emile", "4"},         {"ÖZTÜRK", "2"},
        {"ærø", "2"},      {"ÆRØ", "2"},   {"ångström", "3"},   {"ÅNGSTRÖM 100%", "3"}, {"100%", "3"},
        {"m 1_0", ""},     {"%", "3"},     {"_", ""},           {"zola", "1"},          {"koel", "5"},
        {"de vries", "5"}, {"🧊", "5"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(nummers(g.woord), g.gevonden) << g.woord;
}

TEST_F(RelatieTest, RelationNumbersAreWholeNumbersOneToNineHundredNinetyNineThousand) {
    const struct {
        const char* tekst;
        qint64 nummer; // 0: refused
    } gevallen[] = {{"12", 12}, {"012", 12}, {"999999", 999999}, {"1000000", 0}, {"0", 0},
                    {"-5", 0},  {"1,5", 0},  {"A1", 0},          {"", 0},        {" 7 ", 7}};
    // A refusal comes back without a value and is read as 0, which cannot be mistaken for a result
    // because 0 itself is refused. Leading zeros and surrounding blanks are accepted; 1000000 is
    // one past the highest number.
    for (const auto& g : gevallen)
        EXPECT_EQ(Relaties::LeesNummer(g.tekst).value_or(0), g.nummer) << g.tekst;
}

TEST_F(RelatieTest, TheDeleteGuardCountsCombinedBookingsAndTheNoteGoes) {
    ASSERT_TRUE(Relatie("TABELD", 12, "Jansen"));
    ASSERT_TRUE(Relatie("TABELD", 13, "Smit"));
    ASSERT_TRUE(Relatie("TABELI", 12, "Lev"));
    // A combined booking carries the debtor on a sales line without a letter.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .soort = "V", .sub = "", .relat = 12}));
    // Debtor 12 and creditor 12 share a number, so the guard must look at the kind of line too.
    // The sales line counts for the debtor only.
    EXPECT_TRUE(Relaties::HeeftBoekingen(RelatieSoort::Debiteur, 12));
    EXPECT_FALSE(Relaties::HeeftBoekingen(RelatieSoort::Crediteur, 12));
    EXPECT_FALSE(Relaties::HeeftBoekingen(RelatieSoort::SubAdmin, 12));
    // The delete checks for bookings itself and returns the reason; the row stays.
    EXPECT_EQ(Relaties::VerwijderRelatie(RelatieSoort::Debiteur, 12),
              Relaties::VerwijderUitkomst::HeeftBoekingen);
    EXPECT_TRUE(Kolom("TABELD", 12, "num").isValid());

    QFile note(Relaties::InfoBestand(RelatieSoort::Debiteur, 13));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("oud\r\n");
    // Closed before the delete, which has to remove the file: Windows does not remove a file that
    // is still open.
    note.close();
    EXPECT_EQ(Relaties::VerwijderRelatie(RelatieSoort::Debiteur, 13),
              Relaties::VerwijderUitkomst::Verwijderd);
    EXPECT_FALSE(Kolom("TABELD", 13, "num").isValid());
    EXPECT_FALSE(QFile::exists(note.fileName())) << "a new debtor 13 does not inherit the note";
}

TEST_F(RelatieTest, DefaultsAreReadAndWrittenInTABELA) {
    DebCreSubAdm v;
    ASSERT_TRUE(v.GetDebCreSubAdm());
    // A reference to the global record, so each later get shows through r without assigning it
    // again.
    auto& r = RelatieVoorkeuren;
    EXPECT_EQ(r.DEBBTWrek, "0");
    EXPECT_EQ(r.DEB_DAGEN, "14");
    EXPECT_EQ(r.CRE_DAGEN, "30");
    EXPECT_EQ(r.DEB_AANMAA, "J");
    EXPECT_EQ(r.DEB_PAK_PA, "N");
    EXPECT_EQ(r.Kostplaats, "J");
    // Too long a text is cut to the column's digits and not refused: 1512345 becomes 15123, and
    // the 123 days below become 12. Text that is no number, such as abc or 1#,5#, is stored as 0.
    r.DEBBTWrek = "1512345";
    r.CREBTWrek = "abc";
    r.DEB_DAGEN = "123";
    r.DEB_KORTIN = "1#,5#";
    r.CRE_MEMO = "J";
    ASSERT_TRUE(v.ReplaceDebCreSubAdm());
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT DebBTWRek FROM TABELA").toDouble(), 15123);
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT CREBTWRek FROM TABELA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_Dagen FROM TABELA").toDouble(), 12);
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_Kortin FROM TABELA").toDouble(), 0);
    EXPECT_EQ(db().Scalar("SELECT Cre_Memo FROM TABELA").toString(), "J");
    r.DEB_KORTIN = "12,50";
    ASSERT_TRUE(v.ReplaceDebCreSubAdm());
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_Kortin FROM TABELA").toDouble(), 12.5);
    // An empty TABELA: the save makes the row and sets every column.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELA"));
    r.DEB_DAGEN = "x";
    ASSERT_TRUE(v.ReplaceDebCreSubAdm());
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELA").toInt(), 1);
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_Dagen FROM TABELA").toDouble(), 0);
    v.GetDebCreSubAdm();
    // The record still held 12,50 when the new row was made. It comes back from the number 12.5,
    // so without the trailing zero.
    EXPECT_EQ(r.DEB_KORTIN, "12,5");
}

TEST_F(RelatieTest, TheAddressIndentIsStoredInTABELA) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Positie = NULL"));
    // Null in the column reads as an indent of 30.
    EXPECT_EQ(AdresPositieInstelling::Lees(), 30);
    EXPECT_TRUE(AdresPositieInstelling::Bewaar(45));
    EXPECT_EQ(db().Scalar("SELECT Positie FROM TABELA").toInt(), 45);
    EXPECT_EQ(AdresPositie, 45);
    // A refused value leaves the stored 45 alone.
    EXPECT_FALSE(AdresPositieInstelling::Bewaar(100));
    EXPECT_EQ(db().Scalar("SELECT Positie FROM TABELA").toInt(), 45);
}

TEST_F(RelatieTest, TheAddressIndentScreenStoresEveryDigitAtOnce) {
    ASSERT_TRUE(MenuRoute::ToonScherm("frmPositieAdres"));
    auto& s = FormRegistry::Get<frmPositieAdres>();
    QApplication::processEvents();
    // The keys below go to whatever has the focus, so the field must have it as soon as the screen
    // shows.
    ASSERT_EQ(QApplication::focusWidget(), s.Text1());
    EXPECT_EQ(s.Text1()->text(), "30");
    auto positie = [&] { return db().Scalar("SELECT Positie FROM TABELA").toInt(); };
    // The first digit replaces the 30 that was shown instead of being added behind it, and is
    // stored at once.
    Toets(Qt::Key_4);
    EXPECT_EQ(s.Text1()->text(), "4");
    EXPECT_EQ(positie(), 4);
    Toets(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(positie(), 45);
    Toets(Qt::Key_6); // a third digit changes nothing
    Toets(Qt::Key_X);
    EXPECT_EQ(s.Text1()->text(), "45");
    // From here field and column differ: the field shows 4 and TABELA still holds 45, until the
    // next digit is typed.
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.Text1()->text(), "4");
    EXPECT_EQ(positie(), 45) << "Backspace stores nothing";
    // Space empties the field, so the 7 that follows is stored as 7 and not as 47.
    Toets(Qt::Key_Space);
    EXPECT_EQ(s.Text1()->text(), "");
    Toets(Qt::Key_7);
    EXPECT_EQ(positie(), 7);
    EXPECT_EQ(AdresPositie, 7);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(RelatieTest, TheLastChosenRelationIsKeptPerKindInItsOwnColumn) {
    // 40000 does not fit in a signed 16-bit number and 700001 in no 16-bit number at all, so both
    // check that the columns keep large numbers whole.
    const struct {
        RelatieSoort soort;
        const char* kolom;
        qint64 nummer;
    } gevallen[] = {{RelatieSoort::Debiteur, "Last_DebNr", 40000},
                    {RelatieSoort::Crediteur, "Last_CreNr", 700001},
                    {RelatieSoort::SubAdmin, "Last_SubNr", 3}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.kolom);
        ASSERT_TRUE(Relaties::BewaarLaatstGekozen(g.soort, g.nummer)) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT %1 FROM TABELA").arg(g.kolom)).toLongLong(), g.nummer);
        EXPECT_EQ(Relaties::LaatstGekozen(g.soort), g.nummer);
    }
    // Each kind wrote only its own column.
    EXPECT_EQ(Relaties::LaatstGekozen(RelatieSoort::Debiteur), 40000);
    // Null means that nothing was chosen yet, and is returned as no value instead of 0.
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Last_CreNr = NULL"));
    EXPECT_EQ(Relaties::LaatstGekozen(RelatieSoort::Crediteur), std::nullopt);
}
