#include "bookkeeping/reports/AuditFile.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "bookkeeping/reports/frmAuditFile.h"
#include "platform/Bedrag.h"
#include "platform/FileRights.h"
#include "platform/ProgramFolder.h"
#include "platform/XmlSchema.h"
#include "support/AlleRegelVormen.h"
#include "support/KleineSchijf.h"

#include <QBuffer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <csignal>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace module1ext;

// The file read back: the keys and the trLines per account, in cents.
struct Gelezen {
    std::vector<QString> relaties, rekeningen, btwCodes, perioden, namen;
    std::vector<QString> lijnRekeningen, lijnPerioden, lijnBtw, lijnRelaties;
    std::map<QString, qint64> perRekening; // opening balance and transaction lines
    std::map<QString, qint64> opening;     // the opening balance's lines
    std::vector<qint64> transactieSaldi;   // per transaction of the cash journal
    std::map<QString, qint64> onevenwichtig; // "journal nr" of every transaction that does not add up to 0
    std::map<QString, int> transacties;      // per journal
    std::vector<QString> lijnOmschrijvingen; // of every trLine
    std::map<std::pair<QString, QString>, qint64> perRelatie; // (custSupID, accID) of the trLines
    std::vector<QString> btwRichting;    // "journal docRef vatID vatAmnt vatAmntTp" of every trLine's vat
    std::vector<QString> kostenplaatsen; // "journal accID costID" of every trLine with one
    // per block ("openingBalance", "transactions"): lines, debit and credit as its head gives them
    // and as its lines add up
    std::map<QString, std::array<qint64, 3>> kop, geteld;
    QString fout;
};

static qint64 centen(const QString& bedrag) {
    return qRound64(bedrag.toDouble() * 100);
}

static Gelezen Lees(const QByteArray& xml) {
    Gelezen g;
    QXmlStreamReader r(xml);
    QStringList pad;
    QString periode, rekening, tp, soort, journaal, nr;
    QString lijnRelatie, docRef, kost, btw; // of the trLine being read
    qint64 bedrag = 0, saldo = 0;
    bool inLijn = false, kas = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pad << r.name().toString();
            const QString n = r.name().toString();
            if (n == "trLine" || n == "obLine")
                inLijn = true, rekening.clear(), bedrag = 0, lijnRelatie.clear(), docRef.clear(),
                kost.clear(), btw.clear();
            if (n == "transaction") saldo = 0, nr.clear(), ++g.transacties[journaal];
            const bool tekstElement =
                n != "transaction" && n != "trLine" && n != "vat" && n != "journal" &&
                n != "customerSupplier" && n != "ledgerAccount" && n != "period" && n != "vatCode" &&
                n != "obLine" && n != "streetAddress" && n != "postalAddress" && n != "header" &&
                n != "company" && n != "auditfile" && n != "customersSuppliers" && n != "generalLedger" &&
                n != "vatCodes" && n != "periods" && n != "openingBalance" && n != "transactions";
            if (!tekstElement) continue;
            const QString ouder = pad.size() > 1 ? pad[pad.size() - 2] : QString();
            const QString t = r.readElementText();
            pad.removeLast();
            if (ouder == "customerSupplier" && n == "custSupID") g.relaties.push_back(t);
            if (ouder == "customerSupplier" && n == "custSupName") g.namen.push_back(t);
            if (ouder == "ledgerAccount" && n == "accID") g.rekeningen.push_back(t);
            if (ouder == "vatCode" && n == "vatID") g.btwCodes.push_back(t);
            if (ouder == "period" && n == "periodNumber") g.perioden.push_back(t);
            if (ouder == "journal" && n == "jrnID") kas = t == "KAS", journaal = t;
            if (ouder == "transaction" && n == "nr") nr = t;
            if (ouder == "trLine" && n == "desc") g.lijnOmschrijvingen.push_back(t);
            if (ouder == "obLine" && n == "accID") rekening = t;
            if (ouder == "obLine" && n == "amnt") bedrag = centen(t);
            if (ouder == "obLine" && n == "amntTp") tp = t;
            if (ouder == "transaction" && n == "periodNumber") periode = t, g.lijnPerioden.push_back(t);
            if (ouder == "obLine" && n == "accID") g.lijnRekeningen.push_back(t);
            if (ouder == "vat" && n == "vatID") g.lijnBtw.push_back(t);
            if (ouder == "trLine" && n == "custSupID") g.lijnRelaties.push_back(t), lijnRelatie = t;
            if (ouder == "trLine" && n == "docRef") docRef = t;
            if (ouder == "trLine" && n == "costID") kost = t;
            if (ouder == "vat") btw += ' ' + t;
            if (ouder == "trLine" && n == "accID") rekening = t, g.lijnRekeningen.push_back(t);
            if (ouder == "trLine" && n == "amnt") bedrag = centen(t);
            if (ouder == "trLine" && n == "amntTp") tp = t;
            if ((ouder == "transactions" || ouder == "openingBalance") &&
                (n == "linesCount" || n == "totalDebit" || n == "totalCredit"))
                g.kop[ouder][n == "linesCount" ? 0 : n == "totalDebit" ? 1 : 2] =
                    n == "linesCount" ? t.toLongLong() : centen(t);
            continue;
        }
        if (r.isEndElement()) {
            const QString n = r.name().toString();
            if ((n == "trLine" || n == "obLine") && inLijn) {
                auto& t = g.geteld[n == "trLine" ? "transactions" : "openingBalance"];
                ++t[0], t[tp == "C" ? 2 : 1] += bedrag;
            }
            if (n == "trLine" && inLijn) {
                const qint64 b = tp == "C" ? -bedrag : bedrag;
                g.perRekening[rekening] += b;
                saldo += b;
                inLijn = false;
                if (!lijnRelatie.isEmpty()) g.perRelatie[{lijnRelatie, rekening}] += b;
                if (!btw.isEmpty()) g.btwRichting.push_back(journaal + ' ' + docRef + btw);
                if (!kost.isEmpty()) g.kostenplaatsen.push_back(journaal + ' ' + rekening + ' ' + kost);
            }
            if (n == "obLine" && inLijn) {
                const qint64 b = tp == "C" ? -bedrag : bedrag;
                g.perRekening[rekening] += b;
                g.opening[rekening] += b;
                inLijn = false;
            }
            if (n == "transaction" && kas) g.transactieSaldi.push_back(saldo);
            if (n == "transaction" && saldo != 0) g.onevenwichtig[journaal + ' ' + nr] = saldo;
            if (!pad.isEmpty()) pad.removeLast();
        }
    }
    if (r.hasError()) g.fout = r.errorString();
    return g;
}

class AuditFileTest : public RapportTest {
  protected:
    QString Pad() const { return QDir(ProgramDir()).filePath("AuditFile.xml"); }
    QByteArray Bestand() {
        QFile f(Pad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // xmllint's verdict on the file against the format's schema ("" when it validates).
    QString Valideer() {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("xmllint",
                {"--noout", "--schema",
                 QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/reports/XmlAuditfileFinancieel3.2.xsd"),
                 Pad()});
        if (!p.waitForFinished(60000)) return "xmllint did not run: " + p.errorString();
        return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
    }
    frmAuditFile& Open() {
        Kies("mnuAfdrukkenAuditfile");
        return FormRegistry::Get<frmAuditFile>();
    }
    static void Toets(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Writes the file and gives the description of each line in the file's order: a line with a
    // contra account writes two trLines of one description, its own account's and its contra's.
    QStringList BeschrevenInVolgorde() {
        const auto u = AuditFile::Schrijf(db(), Pad());
        if (!u.gelukt) {
            ADD_FAILURE() << u.fout.toStdString();
            return {};
        }
        const Gelezen gelezen = Lees(Bestand());
        EXPECT_EQ(gelezen.fout, "");
        const auto& lijnen = gelezen.lijnOmschrijvingen;
        QStringList oms;
        for (size_t i = 0; i < lijnen.size(); i += 2) {
            oms << lijnen[i];
            EXPECT_EQ(lijnen[i], lijnen.at(i + 1));
        }
        return oms;
    }

    // Relations with awkward names, a debtor and a creditor of one number, the opening balance,
    // a cash line with VAT, a purchase line of a creditor, an invoice of three lines, and lines
    // outside the fiscal year or closed.
    void MaakFixture() {
        MaakSchema();
        btw1 = db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID = 1").toLongLong();
        btw3 = db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID = 3").toLongLong();
        ASSERT_GT(btw1, 0);
        ASSERT_GT(btw3, 0);
        for (qint64 r : {btw1, btw3})
            if (!db().Scalar("SELECT 1 FROM TABELR WHERE reken = ?", {r}).isValid())
                Rekening(r, "BTW", "P", 30, 0);
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        ASSERT_TRUE(
            db().Exec("INSERT INTO TABELD (num, naam, kont_pers1, telefoon, adres, pc, plaats) "
                      "VALUES (100, 'Jansen & <Zn>', 'Piet & Co', '010-1234567', 'Laan 2', '1000 AA', "
                      "'Stad')"));
        ASSERT_TRUE(db().Exec("INSERT INTO TABELI (num, naam) VALUES (100, 'Leverancier \"A\" & B')"));
        ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam) VALUES (200, 'Zonder boekingen')"));
        using BoekingTest::Voeg;
        qint64 regel = 0;
        auto L = [&](BoekingTest::Lijn l) {
            l.regel = ++regel;
            ASSERT_TRUE(Voeg(db(), l));
        };
        L({.s = "BAL",
           .soort = "B",
           .reken = 1000,
           .datum = "2024-01-01",
           .centen = 50000,
           .oms = "Beginbalans"});
        L({.s = "BAL", .soort = "B", .reken = 2000, .datum = "2024-01-01", .centen = -50000});
        L({.s = "KAS",
           .soort = "N",
           .reken = 8000,
           .tegen = 1000,
           .datum = "2024-02-10",
           .centen = -10000,
           .oms = "Verkoop <contant> & zo",
           .code = 1,
           .btwrek = btw1,
           .btwCenten = -2100});
        L({.s = "INKOOP",
           .soort = "I",
           .reken = 4000,
           .tegen = 1600,
           .sub = "C",
           .relat = 100,
           .faktuur = 77,
           .datum = "2024-03-05",
           .centen = 20000,
           .code = 3,
           .btwrek = btw3,
           .btwCenten = 4200});
        L({.s = "FAKTUU",
           .soort = "F",
           .reken = 1300,
           .sub = "D",
           .relat = 100,
           .faktuur = 2024001,
           .datum = "2024-04-01",
           .centen = 12100});
        L({.s = "FAKTUU",
           .soort = "F",
           .reken = 8000,
           .sub = "F",
           .relat = 100,
           .faktuur = 2024001,
           .datum = "2024-04-01",
           .centen = -10000});
        L({.s = "FAKTUU",
           .soort = "F",
           .reken = btw1,
           .faktuur = 2024001,
           .datum = "2024-04-01",
           .centen = -2100});
        L({.s = "KAS", .soort = "N", .reken = 4010, .tegen = 1000, .datum = "2023-12-31", .centen = 999});
        L({.s = "KAS",
           .soort = "N",
           .reken = 4010,
           .tegen = 1000,
           .datum = "2024-05-01",
           .centen = 555,
           .dicht = true});
        ASSERT_TRUE(db().Exec("UPDATE TABELC SET Tegenreken = 1600 WHERE DB_Soort = 'I'"));
        ASSERT_TRUE(db().Exec("UPDATE TABELC SET Tegenreken = 1300 WHERE DB_Soort = 'V'"));
    }
    qint64 btw1 = 0, btw3 = 0;
    // The fixture above and a line of every other kind the ledger computation tells apart: sales
    // lines with and without a relation and on the debtors' own account, a purchase line on the
    // creditors' own account and one without relation, a line against its own account, contra
    // and VAT accounts outside the chart or no VAT code's, the VAT account as own account, null
    // contra and VAT accounts, a line of 0.00, an unknown debtor, a second invoice numbered below
    // the first but booked after it, and descriptions with characters XML must escape or drop.
    void MaakAlleSoorten() {
        MaakFixture();
        if (HasFatalFailure()) return;
        using BoekingTest::Voeg;
        qint64 regel = 100;
        auto L = [&](BoekingTest::Lijn l) {
            l.regel = ++regel;
            ASSERT_TRUE(Voeg(db(), l));
        };
        L({.s = "VERKOO",
           .soort = "V",
           .reken = 8100,
           .tegen = 1300,
           .sub = "D",
           .relat = 100,
           .faktuur = 5001,
           .datum = "2024-06-30",
           .centen = -5000,
           .oms = "Verkoop op rekening",
           .code = 1,
           .btwrek = btw1,
           .btwCenten = -1050});
        L({.s = "VERKOO",
           .soort = "V",
           .reken = 1300,
           .tegen = 1300,
           .sub = "D",
           .relat = 100,
           .faktuur = 5002,
           .datum = "2024-07-01",
           .centen = 3000,
           .code = 1,
           .btwrek = btw1,
           .btwCenten = 630});
        L({.s = "VERKOO",
           .soort = "V",
           .reken = 8000,
           .tegen = 1300,
           .datum = "2024-07-02",
           .centen = -2000,
           .oms = "Contant \"los\" > 0",
           .code = 1,
           .btwrek = btw1,
           .btwCenten = -420});
        L({.s = "VERKOO",
           .soort = "V",
           .reken = 8000,
           .tegen = 1300,
           .sub = "D",
           .relat = 999,
           .datum = "2024-07-03",
           .centen = -1000,
           .oms = "Onbekende debiteur"});
        L({.s = "INKOOP",
           .soort = "I",
           .reken = 1600,
           .tegen = 1600,
           .sub = "C",
           .relat = 100,
           .faktuur = 78,
           .datum = "2024-08-01",
           .centen = -7000,
           .code = 3,
           .btwrek = btw3,
           .btwCenten = -1470});
        L({.s = "INKOOP",
           .soort = "I",
           .reken = 4010,
           .tegen = 1600,
           .datum = "2024-08-02",
           .centen = 1500,
           .oms = "Caf\u00e9 \u20ac 15",
           .code = 3,
           .btwrek = btw3,
           .btwCenten = 315});
        L({.s = "KAS",
           .soort = "N",
           .reken = 1000,
           .tegen = 1000,
           .datum = "2024-09-01",
           .centen = 4444,
           .oms = "Tab\there, CR\rhier, stuur\x01teken"});
        L({.s = "BANK", .soort = "N", .reken = 4000, .tegen = 1020, .datum = "2024-09-02", .centen = 2500});
        L({.s = "MEMORI",
           .soort = "N",
           .reken = 4000,
           .datum = "2024-09-03",
           .centen = 300,
           .btwrek = 4010,
           .btwCenten = 100});
        L({.s = "KAS",
           .soort = "N",
           .reken = btw1,
           .tegen = 1000,
           .datum = "2024-09-04",
           .centen = 500,
           .code = 1,
           .btwrek = btw1,
           .btwCenten = 105});
        L({.s = "KAS", .soort = "N", .reken = 4000, .tegen = 1000, .datum = "2024-09-05", .centen = 0});
        L({.s = "BAL",
           .soort = "B",
           .reken = 1300,
           .datum = "2024-01-01",
           .centen = 1000,
           .btwrek = btw1,
           .btwCenten = 77});
        for (const auto& [reken, centen] :
             {std::pair<qint64, qint64>{1300, 6050}, {8000, -5000}, {btw1, -1050}})
            L({.s = "FAKTUU",
               .soort = "F",
               .reken = reken,
               .sub = reken == 1300 ? "D" : "F",
               .relat = 100,
               .faktuur = 2024000,
               .datum = "2024-10-01",
               .centen = centen,
               .oms = "Tweede factuur"});
        ASSERT_TRUE(
            db().Exec("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, Datum, Bedrag, "
                      "BTW_REK, BTW_BEDRAG, DICHT) VALUES (0, 'KAS', 'N', 200, 4000, NULL, '2024-11-01', "
                      "1234, NULL, NULL, NULL)"));
    }
    // The file as written, its creation date (today) masked.
    QByteArray GemaskeerdBestand() {
        QByteArray xml = Bestand();
        const QByteArray vandaag =
            "<dateCreated>" + QDate::currentDate().toString(Qt::ISODate).toLatin1() + "</dateCreated>";
        EXPECT_TRUE(xml.contains(vandaag));
        return xml.replace(vandaag, "<dateCreated>DATUM</dateCreated>");
    }
};

TEST_F(AuditFileTest, TheFileOfAnAdministrationValidatesKeepsItsKeysAndAddsUpToTheLedger) {
    MaakFixture();
    auto& s = Open();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Label1()->text(), frmAuditFile::Uitleg);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1(1));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(s.Label1()->text(), frmAuditFile::MeldingKlaar);

    const QByteArray xml = Bestand();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    EXPECT_EQ(Valideer(), "");
    // A second press on the same administration writes the same file.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Bestand(), xml);
    const Gelezen g = Lees(xml);
    ASSERT_EQ(g.fout, "");

    // Relations: debtor and creditor 100 apart, names whole (escaped in the file), the debtor
    // without lines left out.
    EXPECT_EQ(g.relaties, (std::vector<QString>{"D100", "C100"}));
    EXPECT_EQ(g.namen, (std::vector<QString>{"Jansen & <Zn>", "Leverancier \"A\" & B"}));
    EXPECT_TRUE(xml.contains("Jansen &amp; &lt;Zn&gt;"));
    // Keys the schema states but xmllint does not check.
    const std::set<QString> rekeningen(g.rekeningen.begin(), g.rekeningen.end());
    EXPECT_EQ(rekeningen.size(), g.rekeningen.size());
    for (const QString& r : g.lijnRekeningen)
        EXPECT_TRUE(rekeningen.count(r)) << r.toStdString();
    const std::set<QString> perioden(g.perioden.begin(), g.perioden.end());
    EXPECT_EQ(perioden.size(), 12u);
    for (const QString& p : g.lijnPerioden)
        EXPECT_TRUE(perioden.count(p)) << p.toStdString();
    const std::set<QString> codes(g.btwCodes.begin(), g.btwCodes.end());
    EXPECT_FALSE(g.lijnBtw.empty());
    for (const QString& c : g.lijnBtw)
        EXPECT_TRUE(codes.count(c)) << c.toStdString();
    const std::set<QString> relaties(g.relaties.begin(), g.relaties.end());
    EXPECT_EQ(std::set<QString>(g.lijnRelaties.begin(), g.lijnRelaties.end()),
              (std::set<QString>{"C100", "D100"}));
    for (const QString& r : g.lijnRelaties)
        EXPECT_TRUE(relaties.count(r)) << r.toStdString();
    // A cash line balances: own account, contra account and VAT account.
    EXPECT_EQ(g.transactieSaldi, (std::vector<qint64>{0}));

    // Each account's lines add up to what the ledger computation gives it over the fiscal year.
    const auto r = PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31), {1600, 1300});
    ASSERT_EQ(r.uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    auto q = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0");
    ASSERT_TRUE(q);
    std::map<QString, qint64> grootboek;
    while (q->next())
        grootboek[PeriodeCijfers::RekeningTekst(q->value(0))] = q->value(1).toLongLong();
    std::map<QString, qint64> bestand;
    for (const auto& [rek, b] : g.perRekening)
        if (b) bestand[rek] = b;
    EXPECT_EQ(bestand, grootboek);
    EXPECT_EQ(grootboek.at("1000"), 50000 + 12100);
}

TEST_F(AuditFileTest, AnAdministrationWithoutRelationsOrAccountsStillValidates) {
    for (const char* t : {"TABELB", "TABELR", "TABELD", "TABELI"})
        ASSERT_TRUE(db().Exec(QString("DELETE FROM ") + t));
    Open();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(Valideer(), "");
    const QByteArray xml = Bestand();
    EXPECT_FALSE(xml.contains("generalLedger"));
    EXPECT_TRUE(xml.contains("<customersSuppliers></customersSuppliers>") ||
                xml.contains("<customersSuppliers/>"));
}

TEST_F(AuditFileTest, AFailureIsReportedAndKeepsTheOldFile) {
    MaakFixture();
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    auto& s = Open();
    // A read that fails halfway through the document.
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELC RENAME TO TABELC_weg"));
    Toets(Qt::Key_Return);
    EXPECT_TRUE(Paneel3().startsWith("De auditfile is niet aangemaakt:")) << Paneel3().toStdString();
    EXPECT_EQ(s.Label1()->text(), frmAuditFile::Uitleg);
    EXPECT_EQ(Bestand(), "oud");
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELC_weg RENAME TO TABELC"));

    // A program folder that cannot be written.
    const QString oud = platform::ProgramFolder::Path();
    {
        QFile geenMap(ScratchPath("geen-map"));
        ASSERT_TRUE(geenMap.open(QIODevice::WriteOnly));
    }
    platform::ProgramFolder::SetPath(ScratchPath("geen-map/map")); // under a file: no folder
    Toets(Qt::Key_Return);
    EXPECT_TRUE(Paneel3().startsWith("De auditfile is niet aangemaakt: het bestand"))
        << Paneel3().toStdString();
    platform::ProgramFolder::SetPath(oud);
    EXPECT_EQ(Bestand(), "oud");

    // No administration open.
    DatabaseVerbinding->Close();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De auditfile is niet aangemaakt: er is geen administratie geopend.");
    EXPECT_EQ(Bestand(), "oud");

    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

// A disk that fills while the file is written says so in the system's words, for a room that
// runs out in the first block and for one that runs out later; the old file stays.
TEST_F(AuditFileTest, AFullDiskIsNamedAndKeepsTheOldFile) {
    MaakFixture();
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    const qint64 nodig = QFileInfo(Pad()).size();
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("oud");
    }
    for (qint64 ruimte : {qint64(700), nodig - 10}) {
        const QString fout = MetKleineSchijf(ruimte, [&] { return AuditFile::Schrijf(db(), Pad()).fout; });
        EXPECT_TRUE(fout.startsWith("de schijf is vol (")) << ruimte << ": " << fout.toStdString();
        EXPECT_EQ(Bestand(), "oud");
        EXPECT_EQ(QDir(ProgramDir()).entryList({"AuditFile.xml.*"}, QDir::Files), QStringList());
    }
}

// A run killed while it wrote leaves its owner-only work file "AuditFile.xml.XXXXXX" (of many
// megabytes in a large administration); the next run removes it.
TEST_F(AuditFileTest, TheWorkFileOfAKilledRunGoesAtTheNextRun) {
    MaakFixture();
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        AuditFile::OnderWeg = [](std::string&) { ::kill(::getpid(), SIGKILL); };
        platform::Database eigen;
        if (!eigen.Open(db().Path())) _exit(3);
        AuditFile::Schrijf(eigen, Pad());
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const QStringList resten = QDir(ProgramDir()).entryList({"AuditFile.xml.*"}, QDir::Files);
    ASSERT_EQ(resten.size(), 1);
    EXPECT_TRUE(platform::FileRights::IsPrivate(QDir(ProgramDir()).filePath(resten[0])));
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    EXPECT_EQ(QDir(ProgramDir()).entryList({"AuditFile.xml.*"}, QDir::Files), QStringList());
    EXPECT_EQ(Valideer(), "");
}

// Every kind of line: the file is the one recorded byte for byte (escapes, element order, the
// transactions per journal and invoice, the lines each contribution gives), it validates, and
// each account's lines add up to what the ledger computation gives it over the fiscal year.
TEST_F(AuditFileTest, EveryKindOfLineGivesTheRecordedFileAndTheLedgersTotals) {
    MaakAlleSoorten();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    // Several of these lines are documents of their own that do not add up to 0: the file is not
    // written, and the first five are named in the file's order.
    const auto geweigerd = AuditFile::Schrijf(db(), Pad());
    EXPECT_FALSE(geweigerd.gelukt);
    EXPECT_EQ(geweigerd.fout.toStdString(),
              "deze boekingen zijn niet in evenwicht: dagboek BANK, document 0 van 02-09-2024 (verschil 25,00); "
              "dagboek INKOOP, document 0 van 02-08-2024 (verschil 3,15); dagboek INKOOP, document 78 van "
              "01-08-2024 (verschil -84,70); dagboek KAS, document 0 van 01-09-2024 (verschil 44,44); dagboek "
              "KAS, document 0 van 04-09-2024 (verschil -1,05); en nog 4");
    EXPECT_FALSE(QFile::exists(Pad()));
    // Each balanced by a line on a suspense account, which takes exactly its own amount.
    const struct {
        const char* s;
        const char* soort;
        qint64 faktuur;
        const char* datum;
        qint64 centen;
    } tegen[] = {{"BANK", "N", 0, "2024-09-02", -2500}, // its contra account is outside the chart
                 {"INKOOP", "I", 0, "2024-08-02", -315}, {"INKOOP", "I", 78, "2024-08-01", 8470},
                 {"KAS", "N", 0, "2024-09-01", -4444},   {"KAS", "N", 0, "2024-09-04", 105},
                 {"KAS", "N", 0, "2024-11-01", -1234},   {"MEMORI", "N", 0, "2024-09-03", -300},
                 {"VERKOO", "V", 5002, "2024-07-01", -3630}, {"VERKOO", "V", 0, "2024-07-02", 420}};
    qint64 regel = 300;
    for (const auto& t : tegen)
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel, .s = t.s, .soort = t.soort, .reken = 1800,
                                             .faktuur = t.faktuur, .datum = t.datum, .centen = t.centen}));
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_EQ(Valideer(), "");
    const QByteArray xml = GemaskeerdBestand();
    EXPECT_EQ(xml, Golden("auditfile.xml", xml));

    const Gelezen g = Lees(xml);
    ASSERT_EQ(g.fout, "");
    const auto r = PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31), {1600, 1300});
    ASSERT_EQ(r.uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    auto q = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0");
    ASSERT_TRUE(q);
    std::map<QString, qint64> grootboek;
    while (q->next())
        grootboek[PeriodeCijfers::RekeningTekst(q->value(0))] = q->value(1).toLongLong();
    std::map<QString, qint64> bestand;
    for (const auto& [rek, b] : g.perRekening)
        if (b) bestand[rek] = b;
    EXPECT_EQ(bestand, grootboek);

    // Lines booked years before and after make the fiscal year a small part of the booked dates:
    // its lines are then read through the date index instead of one pass over the table, and the
    // file is the same (made again first: the computation above removed the incomplete account).
    ASSERT_TRUE(PeriodeCijfers::LeesHeleTabel(db(), QDate(2024, 1, 1), QDate(2024, 12, 31)));
    const auto heel = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(heel.gelukt) << heel.fout.toStdString();
    const QByteArray eerst = GemaskeerdBestand();
    for (const char* datum : {"2010-06-30", "2040-01-01"})
        ASSERT_TRUE(BoekingTest::Voeg(
            db(), {.regel = 900, .s = "BAL", .soort = "B", .reken = 1000, .datum = datum, .centen = 100}));
    ASSERT_FALSE(PeriodeCijfers::LeesHeleTabel(db(), QDate(2024, 1, 1), QDate(2024, 12, 31)));
    const auto v = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(v.gelukt) << v.fout.toStdString();
    EXPECT_EQ(GemaskeerdBestand(), eerst);
}

// The file's writer gives the bytes QXmlStreamWriter gives for the same elements: every ASCII
// character, text beyond Latin-1 and beyond the BMP, empty elements and blocks, numbers, amounts
// and days, a text whose escaped bytes are larger than a block; control characters XML cannot hold
// are dropped and an optional element without a value is left out.
TEST(AuditFileXmlTest, WritesTheBytesOfAStreamWriter) {
    QString ascii;
    for (char16_t c = 0x20; c < 0x80; ++c)
        ascii += QChar(c);
    QStringList teksten = {ascii,
                               "\t\n\r",
                               " spaties rondom ",
                               "",
                               "]]> &amp; <![CDATA[x]]>",
                               QString::fromUtf8("Caf\u00e9 \u20ac \u00ff \u0100 \u4e2d"),
                               QString::fromUtf8("\U0001D11E noot"),
                               QString(QChar(0xFFFD)),
                               // longer escaped than the writer's block and the room it keeps beyond it
                               QString::fromUtf8("\"&<> \u00e9\U0001F600").repeated(200000)};
    // Short texts with each escaped character at each place, across every length the writer
    // takes whole (up to two words).
    for (int n = 1; n <= 17; ++n)
        for (int i = 0; i < n; ++i)
            for (const char c : {'&', '<', '>', '"'}) {
                QString t = QString::fromUtf8("dé☕ab").repeated(4).left(n);
                t[i] = QLatin1Char(c);
                teksten << t;
            }
    const qint64 bedragen[] = {0, 5, -5, 99, 100, -12345678901, std::numeric_limits<qint64>::max()};
    const QDate dagen[] = {QDate(2024, 1, 1), QDate(1999, 12, 31), QDate(9999, 12, 31), QDate(1000, 2, 28),
                           QDate()};

    QBuffer eigen, qt;
    ASSERT_TRUE(eigen.open(QIODevice::WriteOnly));
    ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
    AuditFile::Xml x(&eigen);
    QXmlStreamWriter w(&qt);
    x.open("blok");
    w.writeStartElement("blok");
    for (const QString& t : teksten) {
        x.veld("t", t);
        w.writeTextElement("t", t);
        x.optie("o", t);
        if (!t.trimmed().isEmpty()) w.writeTextElement("o", t.trimmed());
    }
    x.open("leeg");
    w.writeStartElement("leeg");
    x.sluit();
    w.writeEndElement();
    for (qint64 b : bedragen) {
        x.bedrag("amnt", b);
        w.writeTextElement("amnt", platform::Bedrag::Centen(b < 0 ? -b : b).Tekst(false, QLatin1Char('.')));
        x.getal("nr", b);
        w.writeTextElement("nr", QString::number(b));
    }
    for (const QDate& d : dagen) {
        x.datum("dag", d);
        w.writeTextElement("dag", d.toString(Qt::ISODate));
    }
    // each character to escape at each place of a text of up to three words of eight bytes, after a
    // byte above ASCII or not
    for (const char* teken : {"&", "<", ">", "\""})
        for (int lengte = 1; lengte <= 24; ++lengte)
            for (int plek = 0; plek < lengte; ++plek)
                for (const QString& voor : {QString(), QStringLiteral("\u00e9")}) {
                    const QString t = voor + QString(plek, QLatin1Char('a')) + teken + QString(lengte - plek - 1, QLatin1Char('b'));
                    x.tekst("e", t.toStdString());
                    w.writeTextElement("e", t);
                }
    x.veld("kort", "abcdef", 3);
    w.writeTextElement("kort", "abc");
    x.veld("stuur", QString("a") + QChar(1) + "b" + QChar(0x1f) + "c\x7f");
    w.writeTextElement("stuur", "abc\x7f");
    x.sluit();
    w.writeEndElement();
    ASSERT_TRUE(x.leeg());
    EXPECT_FALSE(w.hasError());
    EXPECT_EQ(eigen.data(), qt.data());
}

// Every journal is written, however many there are (a line of the last one among them).
TEST_F(AuditFileTest, SixHundredJournalsAreAllWritten) {
    const int eerder = db().Scalar("SELECT count(*) FROM TABELC").toInt();
    {
        platform::Transaction t(db());
        for (int i = 0; i < 600; ++i)
            ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES (?, 'N', 1000)",
                                  {QString("Z%1").arg(i, 3, 10, QChar('0'))}));
        ASSERT_TRUE(t.Commit());
    }
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 1, .s = "Z599", .reken = 4000, .tegen = 1000, .datum = "2024-05-01", .centen = 700}));
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    const QByteArray xml = Bestand();
    EXPECT_EQ(xml.count("<journal>"), eerder + 600);
    EXPECT_TRUE(xml.contains("<jrnID>Z599</jrnID><desc>Kas, bank en memoriaal</desc><jrnTp>M</jrnTp>"
                             "<offsetAccID>1000</offsetAccID><transaction><nr>1</nr>"));
    EXPECT_EQ(Valideer(), "");
}

// A journal names its bank account in the file only when it has one: the "0" a journal without
// one stores is no account number, nor is an empty or missing one.
TEST_F(AuditFileTest, OnlyAJournalWithABankAccountNamesIt) {
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET Bank_Reken = '0'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET Bank_Reken = 'NL69INGB0123456789' WHERE boek = 'BANK'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET Bank_Reken = ' 0 ' WHERE boek = 'GIRO'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET Bank_Reken = NULL WHERE boek = 'KAS'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET Bank_Reken = '' WHERE boek = 'MEMORI'"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken, Bank_Reken) "
                          "VALUES ('RABO', 'N', 1010, 'NL02RABO0123456789')"));
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    Open();
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(Valideer(), "");
    std::map<std::string, std::string> rekeningVan; // journal -> bankAccNr as the file gives it
    QXmlStreamReader r(Bestand());
    QString journaal;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("jrnID")) journaal = r.readElementText();
        if (r.name() == QLatin1String("bankAccNr"))
            rekeningVan[journaal.toStdString()] = r.readElementText().toStdString();
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(rekeningVan, (std::map<std::string, std::string>{{"BANK", "NL69INGB0123456789"},
                                                               {"RABO", "NL02RABO0123456789"}}));
}

// A line is in a journal of the list only when it stores the journal's code as text, byte for
// byte: a code in another letter case, with a trailing blank, stored as a blob or not in the list
// at all puts the line in the transactions' totals only, and no trLine of it is written.
TEST_F(AuditFileTest, ALineIsInAJournalOnlyWhenItStoresItsCodeAsItIs) {
    MaakFixture();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const struct {
        const char* s;
        const char* oms;
        bool blob;
    } gevallen[] = {{"KAS", "zoals opgeslagen", false}, {"kas", "kleine letters", false},
                    {"Kas", "hoofdletter", false},      {"KAS ", "met spatie", false},
                    {"KAS", "als blob", true},          {"ONBEKEND", "niet in de lijst", false}};
    qint64 regel = 500;
    for (const auto& g : gevallen) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel, .s = g.s, .reken = 4000, .tegen = 1000,
                                             .datum = "2024-06-01", .centen = 100 * regel, .oms = g.oms}));
        if (g.blob) {
            ASSERT_TRUE(db().Exec("UPDATE TABELB SET S = CAST(S AS BLOB) WHERE Omschrijv = ?", {g.oms}));
        }
    }
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    const Gelezen g = Lees(Bestand());
    ASSERT_EQ(g.fout, "");
    std::set<QString> geschreven;
    for (const QString& oms : g.lijnOmschrijvingen)
        geschreven.insert(oms);
    for (const auto& geval : gevallen)
        EXPECT_EQ(geschreven.count(geval.oms), std::string(geval.oms) == "zoals opgeslagen" ? 1u : 0u) << geval.oms;
    // each of the five lines of no journal takes its part on its own and its contra account
    EXPECT_EQ(g.kop.at("transactions")[0] - g.geteld.at("transactions")[0], 2 * 5);
}

// The file's sort of the year's lines runs with a small page cache; a connection with a large one
// gets its own back afterwards, after a written file and after a refused one alike.
TEST_F(AuditFileTest, TheConnectionKeepsItsPageCacheSize) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    ASSERT_TRUE(db().Exec("PRAGMA cache_size = -65536"));
    const QVariant voor = db().Scalar("PRAGMA cache_size");
    ASSERT_NE(voor.toLongLong(), -8192);
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 1, .s = "KAS", .reken = 4000, .tegen = 1000, .datum = "2024-05-01", .centen = 700}));
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    EXPECT_EQ(db().Scalar("PRAGMA cache_size"), voor);
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), {.regel = 2, .s = "KAS", .reken = 4000, .tegen = 4000, .datum = "2024-05-02", .centen = 700}));
    ASSERT_FALSE(AuditFile::Schrijf(db(), Pad()).gelukt);
    EXPECT_EQ(db().Scalar("PRAGMA cache_size"), voor);
}

// The lines come in the file's order (journal in the list's order, document, day, line number, the
// line stored first) whatever order they are stored in: 80 lines of three journals stored
// shuffled, some in runs of the file's order, others far apart between lines of another year;
// documents with a fraction, lines without a number, lines with equal keys. The same when one
// line holds a value the program leaves to SQLite to order (a line number stored as text, a day
// with its time), which then orders them all.
TEST_F(AuditFileTest, EachLineComesInTheFilesOrderWhateverOrderItIsStoredIn) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    struct Volgorde {
        int dagboek; // place in the list: BANK, KAS, MEMORI
        double document;
        QString dag;
        std::optional<double> regel;
        int opgeslagen = 0; // the order it was stored in
        QString oms;
    };
    const char* const dagboeken[] = {"BANK", "KAS", "MEMORI"};
    std::vector<Volgorde> regels;
    QRandomGenerator r(68);
    for (int i = 0; i < 80; ++i) {
        Volgorde v{int(r.bounded(3)), double(r.bounded(4)) * 2.5, QStringLiteral("2024-0%1-1%2").arg(1 + r.bounded(3)).arg(r.bounded(2)),
                   r.bounded(6) == 0 ? std::nullopt : std::optional<double>(double(r.bounded(5)))};
        regels.push_back(v);
    }
    // stored shuffled, but every fifth line with the four before it in the file's order
    std::vector<size_t> plek(regels.size());
    std::iota(plek.begin(), plek.end(), size_t(0));
    std::shuffle(plek.begin(), plek.end(), std::mt19937(68));
    const auto kleiner = [&](const Volgorde& a, const Volgorde& b) {
        const double ra = a.regel.value_or(-1e300), rb = b.regel.value_or(-1e300);
        return std::tie(a.dagboek, a.document, a.dag, ra, a.opgeslagen) <
               std::tie(b.dagboek, b.document, b.dag, rb, b.opgeslagen);
    };
    for (size_t i = 0; i + 5 <= plek.size(); i += 5)
        std::sort(plek.begin() + qsizetype(i), plek.begin() + qsizetype(i) + 5,
                  [&](size_t a, size_t b) { return kleiner(regels[a], regels[b]); });
    int opgeslagen = 0;
    ASSERT_TRUE(db().Exec("BEGIN"));
    for (size_t i : plek) {
        Volgorde& v = regels[i];
        v.opgeslagen = ++opgeslagen;
        v.oms = QStringLiteral("r%1 ☕").arg(v.opgeslagen);
        // lines of another year between some of them, so the reads jump
        for (int k = int(r.bounded(3)) == 0 ? 20 : 0; k > 0; --k)
            ASSERT_TRUE(BoekingTest::Voeg(db(), {.s = "KAS", .reken = 4000, .tegen = 1000, .datum = "2023-06-30", .centen = 5}));
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = qint64(v.regel.value_or(0)), .s = dagboeken[v.dagboek], .reken = 4000,
                                             .tegen = 1000, .datum = v.dag, .centen = 100 + opgeslagen, .oms = v.oms}));
        ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur = ?, Regel = ? WHERE rowid = last_insert_rowid()",
                              {v.document, v.regel ? QVariant(*v.regel) : QVariant()}));
    }
    ASSERT_TRUE(db().Exec("COMMIT"));
    // A line that leaves the order to SQLite sits in a document of its own, last in its journal.
    const struct {
        const char* wat;
        const char* regel;
        const char* dag;
    } gevallen[] = {{"getallen", nullptr, nullptr}, {"regelnummer als tekst", "'12a'", "'2024-02-02'"},
                    {"dag met tijd", "7", "'2024-02-02 10:00'"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        std::vector<Volgorde> verwacht = regels;
        if (g.regel) {
            ASSERT_TRUE(BoekingTest::Voeg(db(), {.s = "MEMORI", .reken = 4000, .tegen = 1000, .faktuur = 99,
                                                 .centen = 7, .oms = "apart"}));
            ASSERT_TRUE(db().Exec(QStringLiteral("UPDATE TABELB SET Regel = %1, Datum = %2 WHERE Omschrijv = 'apart'")
                                      .arg(QLatin1String(g.regel), QLatin1String(g.dag))));
            verwacht.push_back({2, 99, QString(), 0.0, 0, "apart"});
        }
        std::stable_sort(verwacht.begin(), verwacht.end(), kleiner);
        const QStringList oms = BeschrevenInVolgorde();
        QStringList verwachtOms;
        for (const Volgorde& v : verwacht)
            verwachtOms << v.oms;
        EXPECT_EQ(oms.join(", ").toStdString(), verwachtOms.join(", ").toStdString());
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE Omschrijv = 'apart'"));
    }
}

// The order holds for numbers at the ends of what a place keeps short and just past them (whole
// numbers of 32 bits, a line without a number, a row id of 35 bits) and beyond (a fraction, numbers
// past 2^31, row ids past 2^35), the lines stored in the reverse of the file's order.
TEST_F(AuditFileTest, EachLineComesInTheFilesOrderWhateverItsNumbers) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const double grens = 2147483648.0; // 2^31
    const double documenten[] = {-grens - 1, -grens, -1, 0, 2.5, grens - 1, grens, 1e15};
    const std::optional<double> regels[] = {std::nullopt, -grens - 1, -grens, -7, 0, grens - 1, grens};
    const char* const dagen[] = {"2024-01-01", "2024-12-31"};
    struct Regel {
        double document;
        QString dag;
        std::optional<double> regel;
        qint64 rij;
        QString oms;
    };
    std::vector<Regel> verwacht;
    for (double d : documenten)
        for (const auto& r : regels)
            verwacht.push_back({d, dagen[verwacht.size() % 2], r, 0, QString()});
    // two lines of one document, day and number apart only by their row ids, on either side of 2^35
    const qint64 rijGrens = qint64(1) << 35;
    verwacht.push_back({3, dagen[0], 1.0, rijGrens, QString()});
    verwacht.push_back({3, dagen[0], 1.0, rijGrens - 1, QString()});
    const auto kleiner = [](const Regel& a, const Regel& b) {
        const double ra = a.regel.value_or(-std::numeric_limits<double>::infinity()),
                     rb = b.regel.value_or(-std::numeric_limits<double>::infinity());
        return std::tie(a.document, a.dag, ra, a.rij) < std::tie(b.document, b.dag, rb, b.rij);
    };
    // (the lines of a row id of their own last: a line stored after them would take a row id past theirs)
    std::stable_partition(verwacht.begin(), verwacht.end(), [](const Regel& v) { return v.rij != 0; });
    ASSERT_TRUE(db().Exec("BEGIN"));
    int n = 0;
    for (auto v = verwacht.rbegin(); v != verwacht.rend(); ++v) {
        v->oms = QStringLiteral("r%1").arg(++n);
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.s = "KAS", .reken = 4000, .tegen = 1000, .datum = v->dag,
                                             .centen = 100 + n, .oms = v->oms}));
        ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur = ?, Regel = ? WHERE rowid = last_insert_rowid()",
                              {v->document, v->regel ? QVariant(*v->regel) : QVariant()}));
        if (v->rij) {
            ASSERT_TRUE(db().Exec("UPDATE TABELB SET rowid = ? WHERE rowid = last_insert_rowid()", {v->rij}));
        } else {
            v->rij = db().Scalar("SELECT last_insert_rowid()").toLongLong();
        }
    }
    ASSERT_TRUE(db().Exec("COMMIT"));
    std::stable_sort(verwacht.begin(), verwacht.end(), kleiner);
    const QStringList oms = BeschrevenInVolgorde();
    QStringList verwachtOms;
    for (const Regel& v : verwacht)
        verwachtOms << v.oms;
    EXPECT_EQ(oms.join(", ").toStdString(), verwachtOms.join(", ").toStdString());
}

// A line is of the opening balance when its kind is the letter B in either case, as the column
// compares it, and only then: a kind that merely starts with it, holds it beside other characters
// or stores its byte as a blob is a transaction's line; an opening line without an amount or on an
// account outside the chart is left out. The year's pass and the sorted read alike.
TEST_F(AuditFileTest, ALineIsOfTheOpeningBalanceOnlyWhenItsKindIsTheLetterB) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    struct Geval {
        const char* soort; // as SQL
        qint64 reken, centen;
    };
    const Geval open[] = {{"'B'", 1000, 500}, {"'b'", 4000, -700}, {"'B'", 1000, 0}, {"'B'", 77777, 300}};
    ASSERT_FALSE(db().Scalar("SELECT 1 FROM TABELR WHERE reken = 77777").isValid());
    const char* const anders[] = {"'B '", "' B'", "'BB'", "''", "NULL", "x'42'", "'é'", "'B😀'", "'Ｂ'"};
    ASSERT_TRUE(db().Exec("BEGIN"));
    qint64 regel = 0;
    for (const Geval& g : open) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel, .reken = g.reken, .centen = g.centen}));
        ASSERT_TRUE(
            db().Exec(QStringLiteral("UPDATE TABELB SET DB_Soort = %1 WHERE rowid = last_insert_rowid()")
                          .arg(QString::fromUtf8(g.soort))));
    }
    // each other kind two lines of a document of its own that add up to 0, on their own accounts
    qint64 document = 500;
    for (const char* soort : anders) {
        ++document;
        for (const auto& [reken, centen] :
             {std::pair{qint64(4000), qint64(250)}, std::pair{qint64(1000), qint64(-250)}}) {
            ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel,
                                                 .reken = reken,
                                                 .faktuur = document,
                                                 .centen = centen,
                                                 .oms = QString::fromUtf8(soort)}));
            ASSERT_TRUE(
                db().Exec(QStringLiteral("UPDATE TABELB SET DB_Soort = %1 WHERE rowid = last_insert_rowid()")
                              .arg(QString::fromUtf8(soort))));
        }
    }
    ASSERT_TRUE(db().Exec("COMMIT"));
    const QByteArray inOrde = [&] {
        const auto u = AuditFile::Schrijf(db(), Pad());
        EXPECT_TRUE(u.gelukt) << u.fout.toStdString();
        return Bestand();
    }();
    const Gelezen g = Lees(inOrde);
    ASSERT_EQ(g.fout, "");
    EXPECT_EQ(g.opening, (std::map<QString, qint64>{{"1000", 500}, {"4000", -700}}));
    ASSERT_TRUE(g.kop.count("openingBalance"));
    EXPECT_EQ(g.kop.at("openingBalance"), g.geteld.at("openingBalance"));
    EXPECT_EQ(g.kop.at("openingBalance")[0], 2);
    EXPECT_EQ(g.transacties.at("KAS"), int(std::size(anders)));
    ASSERT_TRUE(g.kop.count("transactions"));
    EXPECT_EQ(g.kop.at("transactions"), g.geteld.at("transactions"));
    EXPECT_EQ(g.kop.at("transactions")[0], 2 * qint64(std::size(anders)));
    QStringList beschreven(g.lijnOmschrijvingen.begin(), g.lijnOmschrijvingen.end());
    beschreven.removeDuplicates();
    QStringList verwacht;
    for (const char* soort : anders)
        verwacht << QString::fromUtf8(soort);
    EXPECT_EQ(beschreven.join(" | ").toStdString(), verwacht.join(" | ").toStdString());
    // A day stored with its time leaves the order to SQLite's sorted read: the same file.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Datum = '2024-03-01 10:00' WHERE Regel = ?", {regel}));
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    EXPECT_EQ(Bestand(), inOrde);
}

// A day stored with its time and a document number, cost centre and VAT code stored as text (as an
// older file may hold them) are written as what they read as, as a plainly stored line's are: the
// day without its time and in its month, each number as SQLite reads its digits.
TEST_F(AuditFileTest, ADayWithItsTimeAndNumbersStoredAsTextAreWrittenAsTheirValues) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const qint64 btw3 = db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID = 3").toLongLong();
    ASSERT_GT(btw3, 0);
    if (!db().Scalar("SELECT 1 FROM TABELR WHERE reken = ?", {btw3}).isValid()) Rekening(btw3, "BTW", "P", 30, 0);
    for (const char* oms : {"gewoon ☕", "anders 🍞"})
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 900, .s = "MEMORI", .reken = 4000, .tegen = 1000, .faktuur = 89,
                                             .datum = "2024-05-06", .centen = 2345, .oms = oms, .code = 3,
                                             .btwrek = btw3, .btwCenten = 100}));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET KOSTPLAATS = 12 WHERE Omschrijv = 'gewoon ☕'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Datum = '2024-05-07 09:30', Faktuur = '89a', KOSTPLAATS = '12x', "
                          "BTW_CODE = '3x' WHERE Omschrijv = 'anders 🍞'"));
    ASSERT_EQ(db().Scalar("SELECT typeof(Faktuur) || typeof(KOSTPLAATS) || typeof(BTW_CODE) FROM TABELB "
                          "WHERE Omschrijv = 'anders 🍞'")
                  .toString(),
              "texttexttext");
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    const QByteArray xml = Bestand();
    const Gelezen g = Lees(xml);
    ASSERT_EQ(g.fout, "");
    EXPECT_EQ(g.transacties.at("MEMORI"), 2);
    EXPECT_EQ(QStringList(g.lijnPerioden.begin(), g.lijnPerioden.end()).join(' '), "5 5");
    // own, contra and VAT account of each line on its day
    for (const char* dag : {"2024-05-06", "2024-05-07"}) {
        EXPECT_EQ(xml.count(QByteArray("<trDt>") + dag + "</trDt>"), 1) << dag;
        EXPECT_EQ(xml.count(QByteArray("<effDate>") + dag + "</effDate>"), 3) << dag;
    }
    EXPECT_EQ(QStringList(g.btwRichting.begin(), g.btwRichting.end()).join('\n').toStdString(),
              "MEMORI 89 3 21.000 1.00 D\nMEMORI 89 3 21.000 1.00 D");
    EXPECT_EQ(QStringList(g.kostenplaatsen.begin(), g.kostenplaatsen.end()).join('\n').toStdString(),
              "MEMORI 4000 12\nMEMORI 4000 12");
}

// Lines on the first and last days of months and of the year, a leap day and a day stored with its
// time: each transaction and each of its lines is dated with the day as it is stored (without its
// time), in the day's month, with the VAT rate of that day.
TEST_F(AuditFileTest, DaysAtMonthAndYearEndsAndALeapDayAreWrittenAsStored) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const qint64 btw3 = db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID = 3").toLongLong();
    ASSERT_GT(btw3, 0);
    if (!db().Scalar("SELECT 1 FROM TABELR WHERE reken = ?", {btw3}).isValid()) Rekening(btw3, "BTW", "P", 30, 0);
    const struct {
        const char* opgeslagen;
        const char* dag;
        const char* maand;
    } dagen[] = {
        {"2024-01-01", "2024-01-01", "1"}, {"2024-01-31", "2024-01-31", "1"},
        {"2024-02-29", "2024-02-29", "2"}, {"2024-03-01", "2024-03-01", "3"},
        {"2024-06-30 23:59:59", "2024-06-30", "6"}, {"2024-12-31", "2024-12-31", "12"},
    };
    qint64 document = 700;
    for (const auto& d : dagen) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = document, .s = "MEMORI", .reken = 4000, .tegen = 1000,
                                             .faktuur = document, .datum = d.opgeslagen, .centen = 2345,
                                             .oms = "dag één 📅", .code = 3, .btwrek = btw3, .btwCenten = 100}));
        ++document;
    }
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    const QByteArray xml = Bestand();
    const Gelezen g = Lees(xml);
    ASSERT_EQ(g.fout, "");
    QStringList maanden;
    for (const auto& d : dagen) {
        // own, contra and VAT account of the line
        EXPECT_EQ(xml.count(QByteArray("<trDt>") + d.dag + "</trDt>"), 1) << d.opgeslagen;
        EXPECT_EQ(xml.count(QByteArray("<effDate>") + d.dag + "</effDate>"), 3) << d.opgeslagen;
        maanden << d.maand;
    }
    EXPECT_EQ(QStringList(g.lijnPerioden.begin(), g.lijnPerioden.end()).join(' '), maanden.join(' '));
    EXPECT_EQ(g.btwRichting.size(), std::size(dagen));
    for (const QString& b : g.btwRichting)
        EXPECT_TRUE(b.endsWith(" 3 21.000 1.00 D")) << b.toStdString();
    EXPECT_EQ(g.lijnOmschrijvingen.size(), 3 * std::size(dagen));
    for (const QString& o : g.lijnOmschrijvingen)
        EXPECT_EQ(o, QStringLiteral("dag één 📅"));
}

// A line's number at the bounds of the whole numbers written as digits, beyond them, negative,
// stored as a real or with a fraction: its transaction and its trLines carry the text the ledger's
// rule gives it.
TEST_F(AuditFileTest, ALinesNumberAtItsBoundsIsWrittenAsTheLedgersRuleGivesIt) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const QVariant regels[] = {qint64(999999999999999), qint64(-999999999999999), qint64(1000000000000000),
                               -1e15, 1e15,  qint64(-7), qint64(0), 2.5, 123.0, -0.0};
    ASSERT_TRUE(db().Exec("BEGIN"));
    qint64 document = 600;
    for (const QVariant& r : regels) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.s = "KAS", .reken = 4000, .tegen = 1000, .faktuur = document++,
                                             .datum = "2024-02-29", .centen = 100, .oms = "nummer ✓ 🧾"}));
        ASSERT_TRUE(db().Exec("UPDATE TABELB SET Regel = ? WHERE rowid = last_insert_rowid()", {r}));
    }
    ASSERT_TRUE(db().Exec("COMMIT"));
    const auto u = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    const QByteArray xml = Bestand();
    ASSERT_EQ(Lees(xml).fout, "");
    for (const QVariant& r : regels) {
        const QByteArray t = PeriodeCijfers::RekeningTekst(r).toUtf8();
        ASSERT_FALSE(t.isEmpty());
        // the transaction, then its own and its contra account's line
        for (const QByteArray& nr : {t, t + ".1", t + ".2"})
            EXPECT_GE(xml.count("<nr>" + nr + "</nr>"), 1) << nr.toStdString();
    }
}

// The administration of every line shape, a relation line's description beyond ASCII among them.
class AuditFileAlleVormenTest : public AuditFileTest {
  protected:
    void SetUp() override {
        AuditFileTest::SetUp();
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
    static std::map<QString, qint64> AlsTekst(const std::map<qint64, qint64>& m) {
        std::map<QString, qint64> uit;
        for (const auto& [r, c] : m)
            uit[QString::number(r)] = c;
        return uit;
    }
    static std::map<QString, qint64> ZonderNul(std::map<QString, qint64> m) {
        std::erase_if(m, [](const auto& p) { return p.second == 0; });
        return m;
    }
    QStringList WerkBestanden() const {
        return QDir(ProgramDir()).entryList({"AuditFile.xml.*"}, QDir::Files);
    }
};

TEST_F(AuditFileAlleVormenTest, ValidatesAndItsOpeningBalanceAndTransactionsAreTheLedger) {
    auto& s = Open();
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(s.Label1()->text(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(Valideer(), "");
    const QByteArray xml = Bestand();
    EXPECT_FALSE(xml.contains('\0'));
    const Gelezen g = Lees(xml);
    ASSERT_EQ(g.fout, "");

    // The relation line and its contra line both carry the line's own description.
    EXPECT_EQ(std::count(g.lijnOmschrijvingen.begin(), g.lijnOmschrijvingen.end(), AlleRegelVormen::CafeOmschrijving),
              2);
    // Opening balance once, in openingBalance; with the transactions it is the ledger.
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    EXPECT_EQ(ZonderNul(g.opening),
              AlsTekst(AlleRegelVormen::Beginbalans(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot)));
    EXPECT_EQ(ZonderNul(g.perRekening), AlsTekst(grootboek));
    EXPECT_EQ(g.transacties.count("BAL"), 0u) << "no opening-balance line among the transactions";
    // Every transaction balances; a document of several lines is one transaction.
    EXPECT_TRUE(g.onevenwichtig.empty()) << g.onevenwichtig.begin()->first.toStdString();
    EXPECT_EQ(g.transacties.at("MEMORI"), 1);
    EXPECT_EQ(g.transacties.at("FAKTUU"), 3);
}

// Every relation with lines on its collective account is listed, the combined bookings' only
// relation among them (the foreign debtor 41's sale on 8201), and the lines on that account carry
// its number, so per relation they add up to its share of the year's lines (the opening balance
// is no transaction). Worked out by hand from the line shapes:
//   debtor 40    combined sales 121,00 + 218,00 - 60,50, invoices 175,50 - 60,50, paid 121,00 +
//                100,00 + 75,50: 97,00
//   debtor 41    invoice 500,00, combined sale 200,00, paid 510,00: 190,00
//   creditor 20  combined purchases 400,00 and 242,00, paid 400,00 + 150,00: -92,00
//   debtor 42    (added here) its one combined sale: 60,50
// The VAT of a line goes the way it goes on the VAT account (a purchase's input tax is debit, a
// sale's VAT credit, a credit note's the other way), and a line's cost centre is named.
TEST_F(AuditFileAlleVormenTest, RelationsTheirCollectiveLinesTheVatDirectionAndTheCostCentre) {
    // and debtor 42, whose only line is a combined sale of 60,50 (10,50 VAT) as the booking
    // screen stores it
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 42, QStringLiteral("Épicerie Zoë 🍞")));
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 500,
                                         .s = "VERKOO",
                                         .soort = "V",
                                         .reken = 8001,
                                         .tegen = 1300,
                                         .relat = 42,
                                         .faktuur = 11,
                                         .datum = "2024-03-20",
                                         .centen = -6050,
                                         .oms = QStringLiteral("Taart voor Zoë"),
                                         .code = 1,
                                         .btwrek = 1701,
                                         .btwCenten = 1050}));
    Open();
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(Valideer(), "");
    const Gelezen g = Lees(Bestand());
    ASSERT_EQ(g.fout, "");
    EXPECT_EQ(g.relaties, (std::vector<QString>{"D40", "D41", "D42", "C20"}));
    EXPECT_EQ(g.perRelatie, (std::map<std::pair<QString, QString>, qint64>{{{"D40", "1300"}, 9700},
                                                                           {{"D41", "1300"}, 19000},
                                                                           {{"D42", "1300"}, 6050},
                                                                           {{"C20", "1600"}, -9200}}));
    // Per line with VAT: journal, document, code, rate, amount, direction. The invoices' article
    // lines only name their code (their VAT is on VAT lines of its own).
    EXPECT_EQ(QStringList(g.btwRichting.begin(), g.btwRichting.end()).join('\n').toStdString(),
              "INKOOP 502 4 9.000 33.03 D\n"  // purchase at 9 %: input tax, debit
              "INKOOP 503 3 21.000 42.00 D\n" // purchase at 21 %
              "KAS  2 9.000 9.00 C\n"         // the cash sale: VAT due, credit
              "KAS  3 21.000 10.50 D\n"       // office costs: input tax
              "VERKOO 7 1 21.000 21.00 C\n"   // combined sales: VAT due
              "VERKOO 8 2 9.000 18.00 C\n"
              "VERKOO 9 1 21.000 10.50 D\n" // the credit note turns it
              "VERKOO 11 1 21.000 10.50 C");
    EXPECT_EQ(QStringList(g.kostenplaatsen.begin(), g.kostenplaatsen.end()).join('\n').toStdString(),
              "KAS 4300 12");
}

// The lines, debit and credit the file gives before the opening balance's and the transactions'
// lines are what those lines add up to, also with lines an older file stores in other forms: an
// amount with a fraction of a cent (read rounded to the cent), an amount stored as text (read as
// nothing), VAT with a fraction; each a memorial document of its own that balances as it is read
// (own +amount, contra -(amount + VAT), VAT account +VAT).
TEST_F(AuditFileAlleVormenTest, TheTotalsBeforeTheLinesAreWhatTheLinesAddUpToWhateverALineStores) {
    const char* const vormen[][2] = {{"100.5", "21"}, {"'100 €'", "21"}, {"100", "-20.5"}, {"-99.49", "20.51"}};
    qint64 document = 910;
    for (const auto& [bedrag, btw] : vormen) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = document, .s = "MEMORI", .soort = "N", .reken = 4800,
                                             .tegen = 1800, .faktuur = document, .datum = "2024-06-30",
                                             .centen = 1, .btwrek = 1703, .btwCenten = 1}));
        ASSERT_TRUE(db().Exec(QStringLiteral("UPDATE TABELB SET Bedrag = %1, BTW_BEDRAG = %2 WHERE Faktuur = %3")
                                  .arg(QString::fromUtf8(bedrag), QLatin1String(btw))
                                  .arg(document++)));
    }
    Open();
    Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    const Gelezen g = Lees(Bestand());
    ASSERT_EQ(g.fout, "");
    EXPECT_EQ(g.transacties.at("MEMORI"), 1 + int(std::size(vormen)));
    EXPECT_TRUE(g.onevenwichtig.empty()) << g.onevenwichtig.begin()->first.toStdString();
    for (const char* blok : {"openingBalance", "transactions"}) {
        SCOPED_TRACE(blok);
        ASSERT_TRUE(g.kop.count(blok) && g.geteld.count(blok));
        EXPECT_EQ(g.kop.at(blok), g.geteld.at(blok));
        EXPECT_GT(g.geteld.at(blok)[0], 0);
    }
}

TEST_F(AuditFileAlleVormenTest, ADocumentThatDoesNotBalanceIsNamedAndNothingIsWritten) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    // A third line of memorial document 900 that the other two do not balance.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 500, .s = "MEMORI", .soort = "N", .reken = 4800, .faktuur = 900,
                                         .datum = "2024-03-31", .centen = 1000}));
    Open();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), "De auditfile is niet aangemaakt: deze boeking is niet in evenwicht: "
                                       "dagboek MEMORI, document 900 van 31-03-2024 (verschil 10,00).");
    EXPECT_EQ(Bestand(), "oud");
    EXPECT_EQ(WerkBestanden(), QStringList());
}

TEST_F(AuditFileAlleVormenTest, AFileThatFailsTheSchemaIsNotLeftAndTheMessageSaysWhatFailed) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    // The file spoilt on its way, as a NUL byte in a description once spoilt it.
    AuditFile::OnderWeg = [](std::string& blok) {
        const std::string eur = "<curCode>EUR</curCode>";
        if (const auto i = blok.find(eur); i != std::string::npos) blok.replace(i, eur.size(), "<curCode>EURO</curCode>");
    };
    Open();
    Toets(Qt::Key_Return);
    AuditFile::OnderWeg = nullptr;
    EXPECT_TRUE(Paneel3().startsWith("De auditfile is niet aangemaakt: het bestand voldoet niet aan het schema van "
                                     "de auditfile (regel 1: Element '{http://www.auditfiles.nl/XAF/3.2}curCode'"))
        << Paneel3().toStdString();
    EXPECT_EQ(Bestand(), "oud");
    EXPECT_EQ(WerkBestanden(), QStringList());

    // Spoilt in its last bytes: the check reads the document to its end before it takes its name.
    AuditFile::OnderWeg = [](std::string& blok) {
        const std::string einde = "</company></auditfile>\n";
        if (blok.ends_with(einde)) blok.insert(blok.size() - einde.size(), "<onbekend/>");
    };
    Toets(Qt::Key_Return);
    AuditFile::OnderWeg = nullptr;
    EXPECT_TRUE(Paneel3().startsWith("De auditfile is niet aangemaakt: het bestand voldoet niet aan het schema van "
                                     "de auditfile (regel 1: Element '{http://www.auditfiles.nl/XAF/3.2}onbekend'"))
        << Paneel3().toStdString();
    EXPECT_EQ(Bestand(), "oud");
    EXPECT_EQ(WerkBestanden(), QStringList());

    // Unspoilt, it takes the name.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmAuditFile::MeldingKlaar);
    EXPECT_EQ(Valideer(), "");
    EXPECT_EQ(WerkBestanden(), QStringList());
}

// Checked in pieces of a few transactions each, the file of every line shape is valid and takes
// its name; an account number too long in the last transaction line, far into the file, is found
// in its piece with the file's own line, and the file is refused as a whole one would be.
TEST_F(AuditFileAlleVormenTest, CheckedInManyPiecesAFaultInALaterPieceRefusesTheFile) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const size_t stuk = AuditFile::ControleStuk;
    AuditFile::ControleStuk = 1;
    const auto geldig = AuditFile::Schrijf(db(), Pad());
    ASSERT_TRUE(geldig.gelukt) << geldig.fout.toStdString();
    EXPECT_EQ(Valideer(), "");
    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("oud");
    }
    qint64 regel = 0;
    AuditFile::OnderWeg = [&](std::string& blok) {
        const auto lijn = blok.rfind("<trLine>");
        if (lijn == std::string::npos) return;
        const auto rek = blok.find("<accID>", lijn) + 7;
        blok.insert(rek, std::string(36, '9'));
        regel = 1 + std::count(blok.begin(), blok.begin() + qsizetype(rek), '\n');
    };
    const auto fout = AuditFile::Schrijf(db(), Pad());
    AuditFile::OnderWeg = nullptr;
    AuditFile::ControleStuk = stuk;
    EXPECT_FALSE(fout.gelukt);
    EXPECT_GT(regel, 0);
    EXPECT_TRUE(fout.fout.startsWith(
        QString("het bestand voldoet niet aan het schema van de auditfile (regel %1: Element "
                "'{http://www.auditfiles.nl/XAF/3.2}accID': [facet 'maxLength']")
            .arg(regel)))
        << fout.fout.toStdString();
    EXPECT_EQ(Bestand(), "oud");
    EXPECT_EQ(WerkBestanden(), QStringList());
}

// The check in pieces rests on this: nothing in the format's schema relates one part of the file
// to another. Its keys and key references name elements in no namespace, and the file's are all in
// the format's, so they select nothing: an account listed twice and a line on an account that is
// not listed still validate (a fault of content does not). Should the schema's keys ever take
// hold, this fails, and the pieces could no longer be checked apart. The check reads the schema
// without them (ControleSchema) and must give the same verdicts.
TEST_F(AuditFileAlleVormenTest, TheSchemasKeysSelectNothingSoThePiecesCanBeCheckedApart) {
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    const QByteArray xml = Bestand();
    auto controleer = [&](QByteArray x) {
        const QString pad = ScratchPath("sleutels.xml");
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(x);
        f.close();
        const auto vol = platform::XmlSchema::Controleer(pad, AuditFile::Schema()).value_or("geldig").toStdString();
        EXPECT_EQ(platform::XmlSchema::Controleer(pad, AuditFile::ControleSchema()).value_or("geldig").toStdString(),
                  vol);
        return vol;
    };
    const qsizetype rek = xml.indexOf("<ledgerAccount>"), rekEind = xml.indexOf("</ledgerAccount>", rek) + 16;
    const qsizetype lijn = xml.indexOf("<accID>", xml.indexOf("<trLine>")) + 7;
    ASSERT_GT(rek, 0);
    ASSERT_GT(lijn, 7);
    QByteArray sleutelsFout = xml;
    sleutelsFout.insert(lijn, "999999");
    sleutelsFout.insert(rekEind, xml.mid(rek, rekEind - rek));
    EXPECT_EQ(controleer(sleutelsFout), "geldig");
    QByteArray inhoudFout = xml;
    inhoudFout.insert(lijn, std::string(40, '9').c_str());
    EXPECT_NE(controleer(inhoudFout), "geldig");
}
// The lines' places counted on a thread of their own and sorted in runs of two, spilled to a
// work file and merged back, give the file the places sorted in memory give; a run that cannot be
// written ends the file with its reason, and the old file stays.
TEST_F(AuditFileTest, PlacesSortedInSmallRunsGiveTheSameFileAndARunNotWrittenIsReported) {
    MaakFixture();
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    ASSERT_TRUE(AuditFile::Schrijf(db(), Pad()).gelukt);
    const QByteArray inGeheugen = Bestand();
    const size_t run = AuditFile::SorteerRun;
    AuditFile::SorteerRun = 32;
    const auto uitkomst = AuditFile::Schrijf(db(), Pad());
    EXPECT_TRUE(uitkomst.gelukt) << uitkomst.fout.toStdString();
    EXPECT_EQ(Bestand(), inGeheugen);

    {
        QFile f(Pad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("oud");
    }
    const bool tmpGezet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    // (a file where the folder of work files should be: no work file can be made, not even by root)
    {
        QFile geenMap(ScratchPath("geen-tmp"));
        ASSERT_TRUE(geenMap.open(QIODevice::WriteOnly));
    }
    qputenv("TMPDIR", ScratchPath("geen-tmp").toLocal8Bit());
    const auto fout = AuditFile::Schrijf(db(), Pad());
    if (tmpGezet)
        qputenv("TMPDIR", tmp);
    else
        qunsetenv("TMPDIR");
    AuditFile::SorteerRun = run;
    EXPECT_FALSE(fout.gelukt);
    EXPECT_FALSE(fout.fout.isEmpty());
    EXPECT_EQ(Bestand(), "oud");
    EXPECT_EQ(QDir(ProgramDir()).entryList({"AuditFile.xml.*"}, QDir::Files), QStringList());
}
