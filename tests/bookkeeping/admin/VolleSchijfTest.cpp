// Every write path of the bookkeeping under a full disk: the administration's file is given a
// fixed number of free pages (PRAGMA max_page_count on the program's connection, 512-byte pages,
// so nearly every write needs one), and the write is run once for each number from none up to
// the number it needs. Each run that fails must leave the file as it was, every row of every
// table, sound, and say that the disk is full.
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/telebanking/TelebankTestHelpers.h"

#include <functional>

using namespace module1ext;

namespace {

// Every table's rows in rowid order and the schema, as plain text: what the file holds.
QStringList VolleSchijfInhoud(const QString& pad) {
    platform::Database d;
    if (!d.Open(pad)) return {"niet te openen: " + d.LastError()};
    QStringList uit;
    auto schema = d.Query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    while (schema && schema->next())
        uit << schema->value(0).toString() + " " + schema->value(1).toString() + " " + schema->value(2).toString();
    for (const QString& t : d.Tables()) {
        auto q = d.Query("SELECT * FROM " + platform::Schema::QuoteName(t) + " ORDER BY rowid");
        while (q && q->next()) {
            QStringList rij{t};
            for (int k = 0; k < q->record().count(); ++k)
                rij << (q->value(k).isNull() ? "NULL" : q->value(k).toString());
            uit << rij.join("|");
        }
    }
    uit << "integrity " + d.Scalar("PRAGMA integrity_check").toString();
    return uit;
}

struct Schrijfpad {
    const char* naam;
    // Runs the write; false with the message the user reads in `melding`.
    std::function<bool(QString& melding)> schrijf;
};

} // namespace

class VolleSchijfTest : public TelebankTest {
  protected:
    void SetUp() override {
        TelebankTest::SetUp();
        BankDagboek("ING-BANK MT940", "NL69 INGB 0123 4567 89");
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1023, "Café 🍞 Über"));
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET MVorig = 0"));
        HuidigeMenuKnop = "menuknop1";
        StandaardRekeningJN = "J";
        for (int i = 1; i <= 30; ++i) {
            BoekingTest::Lijn l{.regel = i, .reken = 4000 + i % 5, .tegen = 1000, .centen = i * 137};
            l.oms = QString("Regel %1 café 🍞").arg(i);
            if (i % 7 == 0) {
                l.s = "VERKOO";
                l.soort = "F";
                l.reken = 1300;
                l.sub = "D";
                l.relat = 1023;
                l.faktuur = 100 + i;
            }
            ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
        }
        // An opening-balance journal line, so the opening balance has something to rebuild.
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 31, .s = "BAL", .soort = "B", .reken = 1000, .centen = 5000}));
        QByteArray mt940(":20:P240306000000001\r\n:25:NL69INGB0123456789EUR\r\n:28C:00000\r\n"
                         ":60F:C240304EUR1000,00\r\n");
        for (int i = 1; i <= 25; ++i) {
            const QString dag = QString("%1").arg(5 + i % 20, 2, 10, QChar('0'));
            mt940 += (":61:2403" + dag + "03" + dag + "D" + QString::number(i) + ",00NTRF\r\n" +
                      ":86:/REMI/USTD//Kosten " + QString::number(i) + " abonnement café/\r\n")
                         .toUtf8();
        }
        mt940 += ":62F:C240306EUR675,00\r\n";
        afschrift = Bestand("ing", "Afschrift.sta", mt940);

        // Small pages, none free: the file a full disk meets.
        pad = db().Path();
        ASSERT_TRUE(db().Exec("PRAGMA page_size = 512"));
        ASSERT_TRUE(db().Exec("VACUUM"));
        DatabaseVerbinding->Close();
        referentie = ScratchPath("referentie.db");
        QFile::remove(referentie);
        ASSERT_TRUE(QFile::copy(pad, referentie));
    }

    // The administration as it was, opened again with `vrij` pages of room.
    void Herstel(int vrij) {
        DatabaseVerbinding->Close();
        QFile::remove(pad);
        ASSERT_TRUE(QFile::copy(referentie, pad));
        ASSERT_TRUE(DatabaseVerbinding->Open(pad)) << DatabaseVerbinding->LastError().toStdString();
        const int paginas = db().Scalar("PRAGMA page_count").toInt();
        ASSERT_TRUE(db().Exec(QString("PRAGMA max_page_count = %1").arg(paginas + vrij)));
    }

    QString pad, referentie, afschrift;
};

TEST_F(VolleSchijfTest, EveryWritePathLeavesTheFileAsItWasAndSaysTheDiskIsFull) {
    mutatieboeken mb;
    const auto fout = [this](QString& m) {
        m = db().LastError();
        return false;
    };
    const std::vector<Schrijfpad> paden = {
        {"boeking opslaan",
         [&](QString& m) {
             HuidigDagboek = {"KAS", "N", "1000"};
             HuidigRekeningNummer = "4300";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigBedrag = *platform::Bedrag::Lees("121,00");
             HuidigBTWBedrag = *platform::Bedrag::Lees("21,00");
             HuidigeOmschrijving = "Boeking café 🍞";
             HuidigeBTWCode = 1;
             HuidigBTWRekening = 1701;
             HuidigePeriode = 3;
             HuidigRegelNummer = "2";
             return mb.InSertMutatieBoeken() || fout(m);
         }},
        {"boeking verwijderen", [&](QString& m) { return MutatieSql::VerwijderRegel(db(), "KAS", 1) || fout(m); }},
        {"factuur opslaan",
         [&](QString& m) {
             VolgendFactuurNummer = "125";
             HuidigFactuurNummer = "125";
             HuidigRekeningNummer = "1300";
             FactuurDebiteurNummer = 1023;
             AfleverDebiteurNummer = 1023;
             HuidigBedrag = {};
             HuidigeOmschrijving = "Levering maart";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigDagboek = {"VERKOO", "F", "1300"};
             HuidigePeriode = 3;
             return mb.MaakNieuweFactuur() || fout(m);
         }},
        {"bankimport",
         [&](QString& m) {
             const auto r = Telebank::Importeer(
                 db(), Opdracht(Telebank::Bank::ING, Telebank::Formaat::Mt940, afschrift, "NL69INGB0123456789"));
             m = r.melding;
             return r.soort == Telebank::Resultaat::Geboekt && r.geboekt > 0;
         }},
        {"beginbalans",
         [&](QString& m) {
             const auto h = BeginbalansOpbouw::MaakOpnieuw(db(), 2024);
             m = h.fout;
             return h.uitkomst == BeginbalansOpbouw::Herbouw::Uitkomst::Gemaakt;
         }},
        {"jaarafsluiting",
         [&](QString& m) {
             return MutatieBestand::Verplaats(db(), {1300, 1600}).uitkomst == MutatieBestand::Uitkomst::Gedaan ||
                    fout(m);
         }},
        {"instellingen",
         [&](QString& m) {
             AdminKenmerken k;
             if (!k.GetAdministratieKenmerken()) return fout(m);
             BedrijfsNaam = QString("Bakkerij café 🍞 ").repeated(4);
             return k.ReplaceAdminKenmerken() != nullptr || fout(m);
         }},
    };
    const QStringList voor = VolleSchijfInhoud(referentie);
    ASSERT_TRUE(voor.contains("integrity ok"));
    for (const auto& p : paden) {
        SCOPED_TRACE(p.naam);
        int mislukt = 0;
        bool gelukt = false;
        for (int vrij = 0; vrij < 200 && !gelukt; ++vrij) {
            SCOPED_TRACE(vrij);
            Herstel(vrij);
            QString melding;
            gelukt = p.schrijf(melding);
            if (gelukt) break;
            ++mislukt;
            EXPECT_TRUE(melding.contains("De schijf is vol")) << melding.toStdString();
            EXPECT_EQ(db().TransactionDepth(), 0);
            EXPECT_FALSE(db().InTransaction());
            const QStringList na = VolleSchijfInhoud(pad);
            EXPECT_EQ(na, voor);
            if (na != voor) break;
        }
        // The write needed room, so the disk was full at least once; with room it goes through
        // and changes the file.
        EXPECT_TRUE(gelukt);
        EXPECT_GT(mislukt, 0);
        DatabaseVerbinding->Close();
        EXPECT_NE(VolleSchijfInhoud(pad), voor);
        ASSERT_TRUE(DatabaseVerbinding->Open(pad));
    }
}
