// One import from statement file to booking lines: the rows posted per bank and format, the
// totals as the ledger computation gives them, the journal row, the work files gone, a second
// import that posts nothing, an overlapping one that posts its new lines only, refusals that
// change nothing, and an import stopped half-way that leaves the administration as it was.
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/telebanking/TelebankTestHelpers.h"
#include "platform/FileRights.h"
#include "support/KleineSchijf.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Telebank;

namespace {

const char* IngImportRekening = "NL69INGB0123456789";

QByteArray IngMt940Bestand(const QByteArray& transacties) {
    return QByteArray(":20:P240306000000001\r\n:25:NL69INGB0123456789EUR\r\n:28C:00000\r\n:60F:"
                      "C240304EUR1000,00\r\n") +
           transacties + Mt940Saldo("62F", "240306", 100000 + Mt940Mutaties(transacties));
}

const QByteArray OntvangstRegels =
    ":61:2403050305C1,56NTRFEREF//00000001\r\n/TRCD/00100/\r\n"
    ":86:/EREF/EV1//CNTP/NL32INGB0000012345/INGBNL2A/Klant BV///REMI/USTD//Fakt 121 \r\n"
    "dd 3-2/\r\n";
const QByteArray HuurRegels = ":61:2403060306D700,00NTRFEREF//00000002\r\n"
                              ":86:/CNTP/NL66RABO0160878799/RABONL2U/Verhuur BV///REMI/USTD//Huur maart/\r\n";
const QByteArray KostenRegels = ":61:2403070307D2,50NTRF\r\n:86:/REMI/USTD//Kosten/\r\n";

} // namespace

class TelebankImportTest : public TelebankTest {
  protected:
    void SetUp() override {
        TelebankTest::SetUp();
        BankDagboek("ING-BANK MT940", "NL69 INGB 0123 4567 89");
        // a debtor and a creditor known by their accounts, two invoices of the debtor
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1023, "Klant BV"));
        ASSERT_TRUE(db().Exec("UPDATE TABELD SET iban_1 = 'NL32 INGB 0000 0123 45' WHERE num = 1023"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 2001, "Verhuur BV"));
        ASSERT_TRUE(db().Exec("UPDATE TABELI SET iban_2 = 'NL66RABO0160878799' WHERE num = 2001"));
        // invoice 12 comes first: "Fakt 121" names 121 as a whole number, not 12
        for (qint64 f : {12, 121}) {
            BoekingTest::Lijn l;
            l.regel = f == 12 ? 1 : 2;
            l.s = "VERKOO";
            l.soort = "F";
            l.reken = 1300;
            l.sub = "D";
            l.relat = 1023;
            l.faktuur = f;
            l.centen = 10000;
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
        }
    }
    // The totals of the accounts, then the same after a full recomputation of the period.
    void TotalenAlsDeGrootboekberekening() {
        const qint64 bank = Totaal(1020), deb = Totaal(1300), cre = Totaal(1600);
        const auto r = PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31), {1600, 1300});
        (void)r;
        EXPECT_EQ(Totaal(1020), bank);
        EXPECT_EQ(Totaal(1300), deb);
        EXPECT_EQ(Totaal(1600), cre);
    }
    void GeenWerkbestanden(const QString& bank) {
        EXPECT_FALSE(QFile::exists(QDir(BankMap(bank)).filePath("schema.ini")));
        EXPECT_FALSE(QFile::exists(QDir(BankMap(bank)).filePath("output.asc")));
    }
};

TEST_F(TelebankImportTest, Mt940PostsEachTransactionWithRelationInvoiceAndTotals) {
    const QString pad = Bestand("ING-BANK", "maart.swi", IngMt940Bestand(OntvangstRegels + HuurRegels));
    const Resultaat r =
        Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening, QDate(2024, 3, 1)));
    EXPECT_EQ(r.melding.toStdString(), "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(r.soort, Resultaat::Geboekt);
    EXPECT_EQ(Regels(), QStringList({"3 1300 D 1023 121 2024-03-05 -1,56 1020 Fakt 121 dd 3-2 -2 N",
                                     "4 1600 C 2001 0 2024-03-06 700,00 1020 Huur maart -2 N"}));
    EXPECT_EQ(Totaal(1020), -69844); // the bank account: minus what was booked against it
    TotalenAlsDeGrootboekberekening();
    // the journal keeps the start date chosen, not the newest booked one
    EXPECT_EQ(db().Scalar("SELECT Datum FROM TABELC WHERE BOEK = 'BANK'").toString().left(10), "2024-03-01");
    EXPECT_EQ(
        QDir::fromNativeSeparators(db().Scalar("SELECT Bank_Pad FROM TABELC WHERE BOEK = 'BANK'").toString()),
        BankMap("ING-BANK"));
    EXPECT_EQ(r.voorstel, QDate(2024, 3, 1));
    GeenWerkbestanden("ING-BANK");
    EXPECT_TRUE(QFile::exists(pad)); // the statement itself stays, under its own name
}

// A payment names an invoice booked in the sales or purchase journal as the booking screen books
// it by default: the relation's number on a revenue or cost line posted against the collective
// account, without relation kind. That line is the relation's item, so the payment takes its
// invoice number; a creditor with the debtor's number keeps its own invoices.
TEST_F(TelebankImportTest, APaymentOfASalesOrPurchaseJournalInvoiceTakesItsNumber) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 1023, "Ook 1023"));
    const BoekingTest::Lijn gecombineerd[] = {
        // creditor 1023's purchase 1002 comes first in line order
        {.regel = 3,
         .s = "INKOOP",
         .soort = "I",
         .reken = 7001,
         .tegen = 1600,
         .relat = 1023,
         .faktuur = 1002,
         .datum = "2024-02-01",
         .centen = 5000},
        {.regel = 4,
         .s = "VERKOO",
         .soort = "V",
         .reken = 8001,
         .tegen = 1300,
         .relat = 1023,
         .faktuur = 1001,
         .datum = "2024-02-10",
         .centen = -12100,
         .code = 1,
         .btwrek = 1701,
         .btwCenten = 2100},
        {.regel = 5,
         .s = "INKOOP",
         .soort = "I",
         .reken = 7001,
         .tegen = 1600,
         .relat = 2001,
         .faktuur = 502,
         .datum = "2024-02-12",
         .centen = 24200,
         .code = 3,
         .btwrek = 1703,
         .btwCenten = -4200},
    };
    for (const auto& l : gecombineerd)
        ASSERT_TRUE(BoekingTest::Voeg(db(), l));
    const QByteArray transacties = QByteArray(
        ":61:2403050305C121,00NTRFEREF//00000011\r\n"
        ":86:/EREF/EV11//CNTP/NL32INGB0000012345/INGBNL2A/Klant BV///REMI/USTD//FACTUUR 1002 en "
        "1001 br\xfbl\xe9"
        "e/\r\n"
        ":61:2403060306D242,00NTRFEREF//00000012\r\n"
        ":86:/EREF/EV12//CNTP/NL66RABO0160878799/RABONL2U/Verhuur BV///REMI/USTD//FACTUUR 502/\r\n");
    const QString pad = Bestand("ING-BANK", "maart.swi", IngMt940Bestand(transacties));
    const Resultaat r =
        Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening, QDate(2024, 3, 1)));
    ASSERT_EQ(r.soort, Resultaat::Geboekt) << r.melding.toStdString();
    EXPECT_EQ(Regels().join('\n').toStdString(),
              "6 1300 D 1023 1001 2024-03-05 -121,00 1020 FACTUUR 1002 en 1001 brûlée -2 N\n"
              "7 1600 C 2001 502 2024-03-06 242,00 1020 FACTUUR 502 -2 N");
}

TEST_F(TelebankImportTest, ASecondImportPostsNothingAndAnOverlappingOneOnlyItsNewLines) {
    const auto o = Opdracht(Bank::ING, Formaat::Mt940,
                            Bestand("ING-BANK", "a.swi", IngMt940Bestand(OntvangstRegels + HuurRegels)),
                            IngImportRekening);
    ASSERT_EQ(Importeer(db(), o).geboekt, 2);
    const QString na = Stand();
    const Resultaat twee = Importeer(db(), o);
    EXPECT_EQ(twee.geboekt, 0);
    EXPECT_EQ(twee.overgeslagen, 2);
    EXPECT_EQ(twee.melding,
              "Er zijn geen nieuwe ING-Bank-boekingen geimporteerd. 2 regel(s) stonden al in het dagboek en "
              "zijn overgeslagen.");
    EXPECT_EQ(Stand(), na);

    // the next statement repeats the rent and adds two equal bank charges of one day
    const auto o2 =
        Opdracht(Bank::ING, Formaat::Mt940,
                 Bestand("ING-BANK", "b.swi", IngMt940Bestand(HuurRegels + KostenRegels + KostenRegels)),
                 IngImportRekening);
    const Resultaat drie = Importeer(db(), o2);
    EXPECT_EQ(drie.geboekt, 2);
    EXPECT_EQ(drie.melding,
              "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie. 1 regel(s) stonden al in het "
              "dagboek en zijn overgeslagen.");
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[2], "5 1600 C 0 0 2024-03-07 2,50 1020 Kosten -2 N");
    EXPECT_EQ(r[3], "6 1600 C 0 0 2024-03-07 2,50 1020 Kosten -2 N");
    TotalenAlsDeGrootboekberekening();
}

TEST_F(TelebankImportTest, LinesBeforeTheDateFromOrOutsideThePeriodAreRefusedAndCounted) {
    const auto o = Opdracht(Bank::ING, Formaat::Mt940,
                            Bestand("ING-BANK", "a.swi", IngMt940Bestand(OntvangstRegels + HuurRegels)),
                            IngImportRekening, QDate(2024, 3, 6));
    const Resultaat r = Importeer(db(), o);
    EXPECT_EQ(r.geboekt, 1);
    EXPECT_EQ(r.voorVanaf, 1);
    EXPECT_EQ(r.melding.toStdString(), "Er zijn 1 ING-Bank-boekingen geimporteerd in de administratie. 1 "
                                       "regel(s) liggen voor de datum vanaf en zijn geweigerd.");
    EXPECT_EQ(Regels().size(), 1);
    auto buiten = Opdracht(Bank::ING, Formaat::Mt940, o.bestand, IngImportRekening, QDate(2024, 1, 1));
    buiten.periodeTot = QDate(2024, 3, 5);
    const Resultaat n = Importeer(db(), buiten);
    EXPECT_EQ(n.melding.toStdString(), "Er zijn 1 ING-Bank-boekingen geimporteerd in de administratie. 1 "
                                       "regel(s) vallen buiten de boekingsperiode en zijn geweigerd.");
    EXPECT_EQ(n.voorstel, QDate(2024, 1, 1));
    EXPECT_EQ(Regels().size(), 2);
}

TEST_F(TelebankImportTest, DifferentLinesOfOneDayAndAmountFromTwoStatementsBothBook) {
    // the first 30 characters alike, or the whole description alike with another counterparty
    const QByteArray kostenA = ":61:2403070307D2,50NTRF\r\n:86:/REMI/USTD//Kosten betaalverkeer februari zakelijk "
                               "pakket/\r\n";
    const QByteArray kostenB = ":61:2403070307D2,50NTRF\r\n:86:/REMI/USTD//Kosten betaalverkeer februari extra "
                               "pinpas/\r\n";
    const QByteArray zoe = ":61:2403070307C40,00NTRF\r\n:86:/CNTP/NL91ABNA0417164300/ABNANL2A/Zoe///REMI/USTD//"
                           "Terugbetaling lunch/\r\n";
    const QByteArray jan = ":61:2403070307C40,00NTRF\r\n:86:/CNTP/NL02ABNA0123456789/ABNANL2A/Jan///REMI/USTD//"
                           "Terugbetaling lunch/\r\n";
    ASSERT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940,
                                       Bestand("ING-BANK", "a.swi", IngMt940Bestand(kostenA + zoe)),
                                       IngImportRekening))
                  .geboekt,
              2);
    const Resultaat r = Importeer(
        db(), Opdracht(Bank::ING, Formaat::Mt940,
                       Bestand("ING-BANK", "b.swi", IngMt940Bestand(kostenA + kostenB + zoe + jan)),
                       IngImportRekening));
    EXPECT_EQ(r.geboekt, 2);
    EXPECT_EQ(r.overgeslagen, 2);
    EXPECT_EQ(Regels(), QStringList({"3 1600 C 0 0 2024-03-07 2,50 1020 Kosten betaalverkeer februari -2 N",
                                     "4 1300 D 0 0 2024-03-07 -40,00 1020 Terugbetaling lunch -2 N",
                                     "5 1600 C 0 0 2024-03-07 2,50 1020 Kosten betaalverkeer februari -2 N",
                                     "6 1300 D 0 0 2024-03-07 -40,00 1020 Terugbetaling lunch -2 N"}));
    // a line booked before the whole descriptions were kept is still known by its 30 characters
    ASSERT_TRUE(db().Exec("DELETE FROM TelebankRegel"));
    EXPECT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, BankMap("ING-BANK") + "/b.swi",
                                       IngImportRekening))
                  .overgeslagen,
              4);
    EXPECT_EQ(Regels().size(), 4);
    TotalenAlsDeGrootboekberekening();
}

TEST_F(TelebankImportTest, CsvExportsOfTheThreeBanksPostLikeEachOther) {
    // ING
    const QByteArray ing =
        "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\","
        "\"Bedrag (EUR)\",\"MutatieSoort\",\"Mededelingen\"\r\n"
        "\"20240305\",\"Klant BV\",\"NL69INGB0123456789\",\"NL32INGB0000012345\",\"OV\",\"Bij\",\"12,50\","
        "\"Overschrijving\",\"Fakt 121\"\r\n"
        "\"20240306\",\"Verhuur BV\",\"NL69INGB0123456789\",\"\",\"IC\",\"Af\",\"700,00\",\"Incasso\","
        "\"Huur maart\"\r\n";
    Resultaat r = Importeer(
        db(), Opdracht(Bank::ING, Formaat::Csv, Bestand("ING-BANK", "ing.csv", ing), IngImportRekening));
    EXPECT_EQ(r.melding.toStdString(), "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(Regels(), QStringList({"3 1300 0 0 0 2024-03-05 -12,50 1020 Fakt 121 -2 N",
                                     "4 1600 0 0 0 2024-03-06 700,00 1020 Huur maart -2 N"}));
    GeenWerkbestanden("ING-BANK");

    // Rabobank: the title line is not posted, the staged account and amount are
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE S = 'BANK'"));
    const QByteArray rabo =
        "Boekdatum,Valutadatum,Rek.nr.klant,Muntsoort,Bedrag,Bij/Af,Transactiesoort,Tegenrekening,Naam "
        "(tegenrekening),"
        "Adres (tegenrekening),Postcode Woonplaats (tegenrekening),Betalingskenmerk,Omschrijving\r\n"
        "20-03-2024,20-03-2024,0123456789,EUR,\"25,00\",Bij,OV,NL32INGB0000012345,Klant,,,,Fakt 7\r\n"
        "21-03-2024,21-03-2024,0123456789,EUR,\"3,10\",Af,BA,,Winkel,,,,Pinbetaling\r\n";
    r = Importeer(db(),
                  Opdracht(Bank::Rabobank, Formaat::Csv, Bestand("RABOBANK", "r.csv", rabo), "123456789"));
    EXPECT_EQ(r.melding.toStdString(), "Er zijn 2 RABOBANK-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(Regels(), QStringList({"3 1300 0 0 0 2024-03-20 -25,00 1020 Fakt 7 -2 N",
                                     "4 1600 0 0 0 2024-03-21 3,10 1020 Pinbetaling -2 N"}));
    TotalenAlsDeGrootboekberekening();

    // SNS: account 4, the file's own sign, no padding blanks
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE S = 'BANK'"));
    QStringList v(19, QString());
    v[0] = "16-03-2024";
    v[1] = "0123456789";
    v[10] = "-12.50";
    v[17] = "'Boodschappen'";
    r = Importeer(db(), Opdracht(Bank::SNS, Formaat::Csv,
                                 Bestand("SNS-BANK", "s.csv", v.join(',').toUtf8() + "\r\n"), "#123456789"));
    EXPECT_EQ(r.melding.toStdString(), "Er zijn 1 SNS-Bank-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(Regels(), QStringList({"3 4 0 0 0 2024-03-16 -12,50 1020 Boodschappen -2 N"}));
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELR WHERE reken = 4").toInt(),
              1); // created, as it is posted on
    GeenWerkbestanden("SNS-BANK");
}

TEST_F(TelebankImportTest, ARefusedFileChangesNothingAndSaysWhy) {
    const QByteArray utf16("\xFF\xFE:\0002\0000\0:\0", 10);
    const struct {
        const char* naam;
        QByteArray inhoud;
        const char* melding;
        bool rood; // a refusal; another account's statement is information
    } gevallen[] = {
        {"ander.swi",
         QByteArray(":20:X\r\n:25:NL11INGB0999999999EUR\r\n:60F:C240301EUR1000,00\r\n") + HuurRegels +
             ":62F:C240306EUR300,00\r\n",
         "Het rekeningnummer komt niet voor in de boekingen.", false},
        {"kort.swi",
         QByteArray(":20:X\r\n:25:NL69INGB0123456789EUR\r\n:60F:C240301EUR1000,00\r\n") + HuurRegels +
             ":61:2403\r\n",
         "Het bestand is niet ingelezen, regel 6: de regel :61: is te kort voor datum, teken en bedrag.", true},
        {"utf16.swi", utf16,
         "Het bestand is niet ingelezen: het bestand is geen tekstbestand van 8 bits of UTF-8 (UTF-16 of "
         "nul-tekens).",
         true},
        {"leeg.swi", QByteArray(), "Het bestand is niet ingelezen: het bestand is leeg.", true},
        // a download without a statement in it
        {"geen.swi", "{1:F01INGBNL2AXXXX0000000000}{2:I940INGBNL2AXXXN}{4:\r\n-}\r\n",
         "Het bestand is niet ingelezen: het bestand bevat geen afschrift.", true},
    };
    const QString voor = Stand();
    for (const auto& g : gevallen) {
        const Resultaat r =
            Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, Bestand("ING-BANK", g.naam, g.inhoud),
                                     IngImportRekening));
        EXPECT_EQ(r.melding.toStdString(), g.melding) << g.naam;
        EXPECT_EQ(r.rood, g.rood) << g.naam;
        EXPECT_NE(r.soort, Resultaat::Geboekt);
        EXPECT_EQ(Stand(), voor) << g.naam;
        GeenWerkbestanden("ING-BANK");
    }
    // a missing collective account names the line of the transaction that needs it
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET subadmin = '' WHERE reken = 1600"));
    const QString zonder = Stand();
    const Resultaat r =
        Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940,
                                 Bestand("ING-BANK", "c.swi", IngMt940Bestand(OntvangstRegels + HuurRegels)),
                                 IngImportRekening));
    EXPECT_EQ(r.melding,
              "Het bestand is niet ingelezen, regel 9: het grootboek heeft geen verzamelrekening van de "
              "crediteuren.");
    EXPECT_EQ(Stand(), zonder);
    // a file that is gone
    const Resultaat weg = Importeer(
        db(), Opdracht(Bank::ING, Formaat::Mt940, BankMap("ING-BANK") + "/weg.swi", IngImportRekening));
    EXPECT_EQ(weg.melding.toStdString(), "Het bestand weg.swi bestaat niet.");
}

// The import's other stops, each before anything is posted: a statement that cannot be read, a
// journal without a contra account, and a statement folder where the work files cannot be made.
TEST_F(TelebankImportTest, AnUnreadableFileAJournalWithoutContraAccountOrUnwritableWorkFilesPostNothing) {
    const QString goed = Bestand("ING-BANK", "s.swi", IngMt940Bestand(OntvangstRegels + HuurRegels));
    const QString map = QDir::toNativeSeparators(BankMap("ING-BANK"));
    const struct {
        const char* geval;
        std::function<void(Telebank::Opdracht&)> maak;
        QString melding;
    } gevallen[] = {
        {"a folder for a file",
         [this](Telebank::Opdracht& o) {
             o.bestand = QDir(BankMap("ING-BANK")).filePath("map.swi");
             QDir().mkpath(o.bestand);
         },
         "Het bestand is niet ingelezen: het bestand is niet te lezen ("},
        {"no contra account", [](Telebank::Opdracht& o) { o.tegen = 0; },
         "Het dagboek heeft geen tegenrekening; de bankrekening in het grootboek ontbreekt."},
        {"work file blocked",
         [this](Telebank::Opdracht&) { QDir().mkpath(QDir(BankMap("ING-BANK")).filePath("output.asc")); },
         "De werkbestanden in " + map +
             " zijn niet te schrijven: output.asc kan niet worden gemaakt; er is "
             "niets geboekt."},
    };
    const QString voor = Stand();
    for (const auto& g : gevallen) {
        Telebank::Opdracht o = Opdracht(Bank::ING, Formaat::Mt940, goed, IngImportRekening);
        g.maak(o);
        const Resultaat r = Importeer(db(), o);
        EXPECT_TRUE(r.melding.startsWith(g.melding)) << g.geval << ": " << r.melding.toStdString();
        EXPECT_TRUE(r.rood) << g.geval;
        EXPECT_NE(r.soort, Resultaat::Geboekt) << g.geval;
        EXPECT_EQ(Stand(), voor) << g.geval;
        EXPECT_FALSE(QFile::exists(QDir(BankMap("ING-BANK")).filePath("schema.ini"))) << g.geval;
    }
    // once the folder is free again the same statement posts
    ASSERT_TRUE(QDir(QDir(BankMap("ING-BANK")).filePath("output.asc")).removeRecursively());
    EXPECT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, goed, IngImportRekening)).geboekt, 2);
}

// A statement folder on a disk without room for the work files says the disk is full, in the
// words every write uses, and posts nothing.
TEST_F(TelebankImportTest, WorkFilesTheDiskHasNoRoomForSayTheDiskIsFull) {
    QByteArray regels;
    for (int i = 1; i <= 200; ++i)
        regels += ":61:2403060306D" + QByteArray::number(i) + ",00NTRF\r\n:86:/REMI/USTD//Café 🍞 bon " +
                  QByteArray::number(i) + "/\r\n";
    const QString pad = Bestand("ING-BANK", "vol.swi", IngMt940Bestand(regels));
    const QString map = QDir::toNativeSeparators(BankMap("ING-BANK"));
    // An import before it made what the administration keeps of imports: this one writes no
    // byte to the database before its work files.
    ASSERT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940,
                                       Bestand("ING-BANK", "huur.swi", IngMt940Bestand(HuurRegels)),
                                       IngImportRekening))
                  .geboekt,
              1);
    const QString voor = Stand();
    const QString melding = MetKleineSchijf(4096, [&] {
        return Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening)).melding;
    });
    EXPECT_TRUE(
        melding.startsWith("De werkbestanden in " + map + " zijn niet te schrijven: de schijf is vol ("))
        << melding.toStdString();
    EXPECT_TRUE(melding.endsWith("; er is niets geboekt.")) << melding.toStdString();
    EXPECT_EQ(Stand(), voor);
    GeenWerkbestanden("ING-BANK");
}

TEST_F(TelebankImportTest, Windows1252DescriptionsKeepTheirLetters) {
    const QByteArray bestand =
        IngMt940Bestand(":61:2403050305C10,00NTRF\r\n:86:/REMI/USTD//Caf\xE9 De Kroon \xE0 la carte, een "
                        "hele lange omschrijving/\r\n");
    ASSERT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, Bestand("ING-BANK", "e.swi", bestand),
                                       IngImportRekening))
                  .geboekt,
              1);
    // cut to the column's 30 characters
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S = 'BANK'").toString(),
              QString::fromUtf8("Caf\xC3\xA9 De Kroon \xC3\xA0 la carte, een"));
    // and a second import of it still finds it among the journal's lines
    EXPECT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, BankMap("ING-BANK") + "/e.swi",
                                       IngImportRekening))
                  .overgeslagen,
              1);
}

// A description with accents and emoji is cut as its column cuts every text: 30 characters, an
// emoji one of them, never half of one; a second import of it finds it among the journal's lines.
TEST_F(TelebankImportTest, DescriptionsAreCutToTheColumnInWholeCharacters) {
    const QString omschrijving =
        QStringLiteral("Café 🍞 Zoë 🍞 Über 🍞 lunch 🥐 vergadering januari");
    const QByteArray bestand =
        IngMt940Bestand(":61:2403050305C10,00NTRF\r\n:86:/REMI/USTD//" + omschrijving.toUtf8() + "/\r\n");
    ASSERT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, Bestand("ING-BANK", "u.swi", bestand),
                                       IngImportRekening))
                  .geboekt,
              1);
    const QList<uint> tekens = omschrijving.toUcs4();
    const QString verwacht = QString::fromUcs4(reinterpret_cast<const char32_t*>(tekens.constData()), 30);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S = 'BANK'").toString(), verwacht.trimmed());
    EXPECT_EQ(db().Scalar("SELECT length(Omschrijv) FROM TABELB WHERE S = 'BANK'").toInt(), 30);
    EXPECT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, BankMap("ING-BANK") + "/u.swi",
                                       IngImportRekening))
                  .overgeslagen,
              1);
}

TEST_F(TelebankImportTest, AnImportKilledBeforeItsCommitLeavesTheAdministrationAsItWas) {
    const QString pad = Bestand("ING-BANK", "k.swi", IngMt940Bestand(OntvangstRegels + HuurRegels));
    const QString voor = Stand();
    for (const char* stap : {"geboekt", "klaar"}) {
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            StapHaak = [stap](const char* s) {
                if (QByteArray(s) == stap) _exit(7);
            };
            Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7) << stap;
        EXPECT_EQ(Stand(), voor) << stap;
    }
    // and the administration still takes the import
    EXPECT_EQ(Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening)).geboekt, 2);
}

// The work files hold the statement's transactions: under a mask that lets everybody read what
// is made, they are their owner's only while the import runs, also where an older run left them
// readable for all. An import killed while they stand leaves them; the next import in that
// folder removes them, also one that is refused.
TEST_F(TelebankImportTest, TheWorkFilesAreTheOwnersOnlyAndTheNextImportRemovesWhatAKilledOneLeft) {
    const mode_t oud = ::umask(022);
    const QString pad = Bestand("ING-BANK", "k.swi", IngMt940Bestand(OntvangstRegels + HuurRegels));
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    const QDir map(BankMap("ING-BANK"));
    QFile rest(map.filePath("output.asc"));
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    rest.write("regel\treken\r\n1\t1300\r\n");
    rest.close();
    ASSERT_FALSE(platform::FileRights::IsPrivate(rest.fileName()));
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        StapHaak = [&map](const char* s) {
            if (QByteArray(s) != "geboekt") return;
            const bool eigen = platform::FileRights::IsPrivate(map.filePath("output.asc")) &&
                               platform::FileRights::IsPrivate(map.filePath("schema.ini"));
            _exit(eigen ? 7 : 8);
        };
        Importeer(db(), Opdracht(Bank::ING, Formaat::Mt940, pad, IngImportRekening));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ::umask(oud);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "the work files were readable by others while the import ran";
    EXPECT_TRUE(QFile::exists(map.filePath("output.asc")));
    EXPECT_TRUE(QFile::exists(map.filePath("schema.ini")));

    const Resultaat geweigerd = Importeer(
        db(), Opdracht(Bank::ING, Formaat::Mt940, Bestand("ING-BANK", "leeg.swi", {}), IngImportRekening));
    EXPECT_NE(geweigerd.soort, Resultaat::Geboekt);
    GeenWerkbestanden("ING-BANK");
}

// The staged work file as it stands while the lines are posted: its titles, then per line the
// fields of its layout (schema.ini) separated by TABs, the day as yyyymmdd and the amount with
// the decimal comma and five blanks, in UTF-8; an SNS export with the bank account in place of
// account and relation.
TEST_F(TelebankImportTest, TheWorkFileHoldsEachLineInItsFixedLayout) {
    QByteArray gezien;
    const QDir map(BankMap("ING-BANK"));
    StapHaak = [&](const char* s) {
        if (QByteArray(s) != "geboekt") return;
        QFile f(map.filePath("output.asc"));
        if (f.open(QIODevice::ReadOnly)) gezien = f.readAll();
    };
    const QByteArray ing =
        "\"20240305\",\"Klant BV\",\"NL69INGB0123456789\",\"NL32INGB0000012345\",\"OV\",\"Bij\",\"12,50\","
        "\"Overschrijving\",\"Fakt 121 café 🍞\"\r\n"
        "\"20241231\",\"Verhuur BV\",\"NL69INGB0123456789\",\"\",\"IC\",\"Af\",\"1.700,05\",\"Incasso\","
        "\"\"\r\n";
    Resultaat r = Importeer(
        db(), Opdracht(Bank::ING, Formaat::Csv, Bestand("ING-BANK", "ing.csv", ing), IngImportRekening));
    EXPECT_EQ(r.geboekt, 2) << r.melding.toStdString();
    EXPECT_EQ(gezien.toStdString(), "Regel\tReken\tDatum\tBedrag\tOmschrijving\r\n"
                                    "3\t1300\t0\t0\t0\t20240305\t-12,50     \tFakt 121 café 🍞\r\n"
                                    "4\t1600\t0\t0\t0\t20241231\t1700,05     \tVerhuur BV\r\n");

    gezien.clear();
    const QDir sns(BankMap("SNS-BANK"));
    StapHaak = [&](const char* s) {
        if (QByteArray(s) != "geboekt") return;
        QFile f(sns.filePath("output.asc"));
        if (f.open(QIODevice::ReadOnly)) gezien = f.readAll();
    };
    QStringList v(19, QString());
    v[0] = "16-03-2024";
    v[1] = "0123456789";
    v[10] = "-12.50";
    v[17] = "'Boodschappen'";
    r = Importeer(db(), Opdracht(Bank::SNS, Formaat::Csv,
                                 Bestand("SNS-BANK", "s.csv", v.join(',').toUtf8() + "\r\n"), "#123456789"));
    StapHaak = nullptr;
    EXPECT_EQ(r.geboekt, 1) << r.melding.toStdString();
    EXPECT_EQ(gezien.toStdString(), "Regel\tReken\tDatum\tBedrag\tOmschrijving\r\n"
                                    "5\t123456789\t20240316\t-12,50     \tBoodschappen\r\n");
}
