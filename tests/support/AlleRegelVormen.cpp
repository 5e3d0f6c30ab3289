/*
 * Fills a test administration through the program's own storing code and, separately, recomputes
 * its ledger from the stored lines. Vul writes the settings and relations, sends typed lines
 * through Typ and invoices through Factuur, imports a bank statement and has the account totals
 * computed; VulVorigJaar goes through Typ alone. Typ and Factuur hand their values over in the
 * module1ext globals, so these must be set before the storing call. Tel reads the stored lines
 * back and sorts their amounts into two maps, from which Grootboek and Beginbalans make their
 * results.
 */
#include "AlleRegelVormen.h"

#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/telebanking/TelebankImport.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/Cursor.h"
#include "shell/module1ext.h"

#include <QDir>
#include <QFile>
#include <set>

using namespace module1ext;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

namespace AlleRegelVormen {
namespace {

// For literals that Lees can read: its result is dereferenced without a test. Cents follow a
// comma, as in "60,50".
platform::Bedrag Euro(const char* tekst) {
    return *platform::Bedrag::Lees(QString::fromLatin1(tekst));
}

// Adds the connection's last error to the message, so call it straight after the failed step.
// Without a connection the error text stays empty.
AssertionResult Fout(const QString& wat) {
    return AssertionFailure() << wat.toStdString() << ": "
                              << (DatabaseVerbinding ? DatabaseVerbinding->LastError().toStdString() : "");
}

// The rate of a VAT code on a date, as the booking screen asks it.
double Tarief(int code, const QString& datum) {
    const auto tabel = FactuurOpslag::LeesBtwTabel(datum);
    // Tarief is kept in thousandths: 21000 gives 21.0. Code 0 and a table that cannot be read both
    // give 0.0.
    return tabel && code > 0 ? double((*tabel)[code].tarief) / 1000.0 : 0.0;
}

// One line typed in the booking screen and saved with Enter: the values the screen leaves for
// the store, the VAT part computed from the amount as the screen computes it (negative in a
// purchase or sales journal, with the amount's sign in a normal journal).
struct Getypt {
    QStringList dagboek; // code, kind, contra account
    QString datum;       // dd-MM-yyyy
    qint64 rekening = 0;
    // Signed and including VAT: positive is a debit on `rekening`, negative a credit. A cash sale
    // of 109,00 is therefore typed as "-109,00".
    const char* bedrag = "0";
    int code = 0;
    // "D" for a debtor or "C" for a creditor; empty when the line has no relation, and `relatie`
    // is then 0.
    QString sub;
    qint64 relatie = 0;
    qint64 document = 0;
    QString omschrijving;
    qint64 kostenplaats = 0;
};

// Sets the same globals on each call, also those the line does not use, so that no relation, VAT
// code or cost centre of the line before is carried into this one.
AssertionResult Typ(const Getypt& g) {
    HuidigDagboek = g.dagboek;
    HuidigRegelNummer.clear();
    HuidigRekeningNummer = QString::number(g.rekening);
    HuidigeBoekingsDatum = g.datum;
    HuidigePeriode = QDate::fromString(g.datum, "dd-MM-yyyy").month();
    HuidigBedrag = Euro(g.bedrag);
    HuidigeBTWCode = g.code;
    // Follows the numbering of the seed's codes, 1 to 4 on 1701 to 1704. A code with an account
    // outside that pattern would need the table, as Factuur uses it.
    HuidigBTWRekening = g.code == 0 ? 0 : 1700 + g.code;
    HuidigBTWPercentage = Tarief(g.code, g.datum);
    // Needs the amount and the percentage set just above; computed earlier, it would use those of
    // the previous line.
    const platform::Bedrag deel = BoekingRegels::BtwDeel(HuidigBedrag, HuidigBTWPercentage);
    const QString soort = g.dagboek.value(1);
    // In a sales or purchase journal the VAT part gets the sign opposite to the amount: a sale of
    // -121,00 at 21 % gives +21,00, a purchase of 400,00 at 9 % gives -33,03. A normal journal
    // keeps the sign: -109,00 at 9 % gives -9,00. Tel's branches count on these signs.
    HuidigBTWBedrag = g.code == 0 ? platform::Bedrag() : (soort == "N" ? deel : -deel);
    HuidigeSubAdmin = g.sub;
    HuidigRelatieNummer = g.relatie;
    HuidigFactuurNummer = QString::number(g.document);
    HuidigeOmschrijving = g.omschrijving;
    HuidigeKostenPlaats = g.kostenplaats;
    mutatieboeken mb;
    if (!mb.InSertMutatieBoeken()) return Fout("regel " + g.omschrijving);
    return AssertionSuccess();
}

// An invoice made in the invoice choice and filled in the line editor: an article line (its
// quantity and price packed into the description, as the editor packs them) or a free-text line
// (artikel -1, its amount as typed).
struct FactuurRegel {
    qint64 rekening;
    int code;
    qint64 artikel;
    qint64 aantal; // article: quantity in thousandths
    qint64 prijs;  // article: unit price in thousandths; free text: the amount in cents
    QString tekst; // free text
};

// Makes the invoice first and then adds its lines one at a time, bringing the invoice up to date
// after each. Stops at the first failure; lines committed before it stay stored.
AssertionResult Factuur(qint64 nummer, qint64 debiteur, const QString& datum, const QString& betreft,
                        const std::vector<FactuurRegel>& regels) {
    HuidigDagboek = {"FAKTUU", "F", "1300", "F", QString::number(nummer)};
    FactuurKiezenDatum = datum;
    HuidigeBoekingsDatum = datum;
    FactuurBetreft = betreft;
    HuidigeOmschrijving = betreft;
    HuidigFactuurNummer = QString::number(nummer);
    VolgendFactuurNummer = HuidigFactuurNummer;
    HuidigePeriode = QDate::fromString(datum, "dd-MM-yyyy").month();
    FactuurDebiteurNummer = debiteur;
    AfleverDebiteurNummer = debiteur;
    FactuurRelatieNummers = {debiteur, debiteur};
    HuidigeSubAdmin = "D";
    HuidigRekeningNummer = "1300";
    HuidigBedrag = {};
    HuidigBTWBedrag = {};
    mutatieboeken mb;
    if (!mb.MaakNieuweFactuur()) return Fout("factuur " + QString::number(nummer));
    const auto tabel = FactuurOpslag::LeesBtwTabel(datum);
    if (!tabel) return Fout("btw-tabel");
    for (const FactuurRegel& r : regels) {
        const FactuurOmschrijving::ArtikelVelden velden{r.aantal, r.prijs, 0, r.code};
        // The two kinds of line use different units. An article of 10000 by 10000 thousandths is
        // 10 x 10,00 = 100,00, while a free-text price of 5000 is 50,00 in cents. A negative
        // quantity makes a credit line: -5000 by 10000 gives -50,00.
        const auto bedrag = r.artikel == -1 ? platform::Bedrag::Centen(r.prijs)
                                            : FactuurOmschrijving::NettoBedrag(velden).value_or(platform::Bedrag());
        const QString omschrijving = r.artikel == -1 ? FactuurOmschrijving::PakVrijeTekst(r.tekst, r.code)
                                                     : FactuurOmschrijving::PakArtikel(velden).value_or(QString());
        // Read again for each line, because the highest number moves up as lines are stored. With
        // no number found the count starts at 1.
        HuidigRegelNummer = QString::number(MutatieSql::HoogsteRegel(*DatabaseVerbinding).value_or(0) + 1);
        // The numbers and the relation are set again for each line, so that it does not depend on
        // what the storing calls before it left in these globals.
        HuidigFactuurNummer = QString::number(nummer);
        VolgendFactuurNummer = HuidigFactuurNummer;
        HuidigRelatieNummer = debiteur;
        FactuurRelatieNummers[0] = debiteur;
        FactuurRegelRekening = r.rekening;
        // The same amount goes over twice, as text with a decimal comma and as a value; keep the
        // two equal.
        FactuurRegelBedrag = bedrag.Tekst(false, ',');
        HuidigBedrag = bedrag;
        HuidigeBTWCode = r.code;
        HuidigBTWRekening = r.code > 0 ? (*tabel)[r.code].rekening : 0;
        HuidigBTWPercentage = r.code > 0 ? double((*tabel)[r.code].tarief) / 1000.0 : 0.0;
        // An article or free-text line carries its code and rate but no VAT amount, as the VAT of
        // an invoice stands on lines of its own.
        HuidigBTWBedrag = {};
        HuidigeOmschrijving = omschrijving;
        HuidigeKostenPlaats = 0;
        HuidigePeriode = QDate::fromString(datum, "dd-MM-yyyy").month();
        ArtikelGegevens.ArtikelNummer = r.artikel;
        platform::Transaction tx(*DatabaseVerbinding);
        // The conditions run from left to right, so Commit is reached only after both the line and
        // the invoice update have succeeded, and the two are stored together.
        if (!tx.Ok() || !mb.VoegFactuurRegelToe() || !FactuurOpslag::WerkFactuurBij(nummer) || !tx.Commit())
            return Fout("factuurregel " + omschrijving);
    }
    return AssertionSuccess();
}

} // namespace

namespace {

AssertionResult Relaties(platform::Database& db) {
    struct R {
        const char* tabel;
        qint64 num;
        QString naam;
        const char* land;
        const char* btwNummer;
        const char* iban;
    };
    // The IBANs of both debtors return as counter accounts in Afschrift, which spells the names
    // without accents. Change them in both places.
    const R relaties[] = {
        {"TABELD", Debiteur, QStringLiteral("Bakkerij Über"), "NL", "NL001234567B01", "NL32INGB0000012345"},
        {"TABELD", IcDebiteur, QStringLiteral("Café Lumière"), "BE", "0123456749", "BE68539007547034"},
        {"TABELI", Crediteur, QStringLiteral("Groothandel Zoet"), "NL", "NL009876543B01", "NL91ABNA0417164300"},
    };
    // The table name is put in with arg because SQL placeholders take values, not names. The
    // search key is the first 12 characters of the name in capitals: "Bakkerij Über" becomes
    // "BAKKERIJ ÜBE".
    for (const R& r : relaties)
        if (!db.Exec(QStringLiteral("INSERT INTO %1 (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, "
                                    "bet_termij, btw_landco, btw_identi, iban_1) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
                         .arg(r.tabel),
                     {r.num, r.naam, QStringLiteral("Molenweg 3"), QStringLiteral("1234 AB"),
                      QStringLiteral("Ergens"), r.naam.left(12).toUpper(), QStringLiteral("J"), 30,
                      QString::fromLatin1(r.land), QString::fromLatin1(r.btwNummer), QString::fromLatin1(r.iban)}))
            return Fout("relatie");
    return AssertionSuccess();
}

// The bank statement: ING MT940 of the journal's account.
QByteArray Afschrift() {
    // The balances must keep adding up: 1000,00 + 100,00 + 75,50 + 510,00 - 2,50 = 1683,00. Vul
    // expects exactly these four entries to be booked, so an entry more or less changes its check
    // too.
    return QByteArray(":20:P240630000000001\r\n:25:NL69INGB0123456789EUR\r\n:28C:00001\r\n"
                      ":60F:C240101EUR1000,00\r\n"
                      ":61:2405010501C100,00NTRFEREF//00000001\r\n"
                      ":86:/EREF/E1//CNTP/NL32INGB0000012345/INGBNL2A/Bakkerij Uber///REMI/USTD//"
                      "Fakt 2024001 deel 1/\r\n"
                      ":61:2405150515C75,50NTRFEREF//00000002\r\n"
                      ":86:/EREF/E2//CNTP/NL32INGB0000012345/INGBNL2A/Bakkerij Uber///REMI/USTD//"
                      "Fakt 2024001 deel 2/\r\n"
                      ":61:2406010601C510,00NTRFEREF//00000003\r\n"
                      ":86:/EREF/E3//CNTP/BE68539007547034/GEBABEBB/Cafe Lumiere///REMI/USTD//"
                      "Factuur 2024002/\r\n"
                      ":61:2406300630D2,50NTRF\r\n:86:/REMI/USTD//Kosten juni/\r\n"
                      ":62F:C240630EUR1683,00\r\n");
}

} // namespace

AssertionResult Vul(const QString& werkMap) {
    if (!DatabaseVerbinding) return AssertionFailure() << "no administration open";
    auto& db = *DatabaseVerbinding;
    // The year and period are set both in memory and in TABELA; keep them equal, and equal to Van
    // and Tot.
    BoekingsPeriodeVan = "01-01-2024";
    BoekingsPeriodeTot = "31-12-2024";
    AdminBoekjaar = "2024";
    StandaardRekeningJN = "J";
    HuidigeMenuKnop = "menuknop1";
    if (!db.Exec("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024', "
                 "VanDatum='01-01-2024', TotDatum='31-12-2024', Bedrijf='Bakkerij De Korenaar', "
                 "BTW_Nummer='NL000099998B57'"))
        return Fout("instellingen");
    if (auto r = Relaties(db); !r) return r;

    // The third value is the contra account. With 0, as for the opening balance and the memorial
    // journal, Tel books no other side, so the lines of such a journal must balance among
    // themselves.
    const QStringList bal{"BAL", "B", "0"}, kas{"KAS", "N", "1000"}, bank{"BANK", "N", "1020"},
        verkoop{"VERKOO", "V", "1300"}, inkoop{"INKOOP", "I", "1600"}, memoriaal{"MEMORI", "N", "0"};
    // The opening lines add up to zero: 1000,00 + 242,00 - 150,00 - 1092,00. The credit note has
    // the sign opposite to a sale: 60,50 at 21 % puts 50,00 back on revenue and 10,50 on VAT, and
    // takes 60,50 off the debtor.
    const Getypt getypt[] = {
        // the opening balance
        {bal, "01-01-2024", 1020, "1000,00", 0, {}, 0, 0, "Beginsaldo bank"},
        {bal, "01-01-2024", 1300, "242,00", 0, "D", Debiteur, 99, "Factuur 99 vorig jaar"},
        {bal, "01-01-2024", 1600, "-150,00", 0, "C", Crediteur, 501, "Inkoop 501 vorig jaar"},
        {bal, "01-01-2024", 1999, "-1092,00", 0, {}, 0, 0, "Vermogen begin boekjaar"},
        // plain bookings with VAT at both rates
        {kas, "05-02-2024", 8101, "-109,00", 2, {}, 0, 0, "Kasverkoop brood"},
        {kas, "06-02-2024", 4300, "60,50", 3, {}, 0, 0, "Papier en inkt", 12},
        // combined sales bookings and a credit note
        {verkoop, "10-02-2024", 8001, "-121,00", 1, "D", Debiteur, 7, "Taarten februari"},
        {verkoop, "12-02-2024", 8101, "-218,00", 2, "D", Debiteur, 8, "Brood februari"},
        {verkoop, "20-02-2024", 8001, "60,50", 1, "D", Debiteur, 9, "Creditnota taarten"},
        // a combined booking to the foreign debtor: an IC supply at code 0, outside the invoices
        {verkoop, "25-02-2024", 8201, "-200,00", 0, "D", IcDebiteur, 10, "Taarten België"},
        // purchases: amount including VAT, negative VAT part
        {inkoop, "01-03-2024", 7001, "400,00", 4, "C", Crediteur, 502, "Meel maart"},
        {inkoop, "02-03-2024", 7002, "242,00", 3, "C", Crediteur, 503, "Verpakking maart"},
        // typed bank lines: creditor payments and a debtor payment
        {bank, "15-03-2024", 1600, "400,00", 0, "C", Crediteur, 502, "Betaling meel"},
        {bank, "16-03-2024", 1600, "150,00", 0, "C", Crediteur, 501, "Betaling 501"},
        {bank, "18-03-2024", 1300, "-121,00", 0, "D", Debiteur, 7, CafeOmschrijving},
        // a memorial document of two lines
        {memoriaal, "31-03-2024", 4800, "25,00", 0, {}, 0, 900, "Rente lening"},
        {memoriaal, "31-03-2024", 1800, "-25,00", 0, {}, 0, 900, "Rente lening"},
    };
    for (const Getypt& g : getypt)
        if (auto r = Typ(g); !r) return r;

    // Comes to 100,00 + 21,00 and 50,00 + 4,50, together 175,50, which the statement's payments of
    // 100,00 and 75,50 settle exactly.
    if (auto r = Factuur(2024001, Debiteur, "15-04-2024", QStringLiteral("Levering april"),
                         {{8001, 1, 1, 10000, 10000, {}}, {8101, 2, -1, 0, 5000, QStringLiteral("Broodjes à la carte")}});
        !r)
        return r;
    if (auto r = Factuur(2024002, IcDebiteur, "20-05-2024", QStringLiteral("Levering België"),
                         {{8201, 0, -1, 0, 50000, QStringLiteral("Taarten naar België")}});
        !r)
        return r;
    if (auto r = Factuur(2024003, Debiteur, "10-06-2024", QStringLiteral("Creditnota april"),
                         {{8001, 1, 1, -5000, 10000, {}}});
        !r)
        return r;

    // The bank statement, imported as the telebanking screen imports it.
    if (!db.Exec("UPDATE TABELC SET BANK_REKEN='NL69INGB0123456789', BANKFORMAT='ING-Bank MT940', "
                 "Datum='2024-01-01' WHERE BOEK='BANK'"))
        return Fout("bankdagboek");
    const QString map = QDir(werkMap).filePath("ING-BANK");
    // If the folder cannot be made, opening the file in it fails and the fill ends there.
    QDir().mkpath(map);
    const QString pad = QDir(map).filePath("afschrift.swi");
    {
        // The block closes the file, and so writes out its buffer, before the import reads it.
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Afschrift()) < 0)
            return AssertionFailure() << "statement file";
    }
    Telebank::Opdracht o;
    o.bank = Telebank::Bank::ING;
    o.formaat = Telebank::Formaat::Mt940;
    o.bestand = pad;
    o.code = "BANK";
    o.tegen = 1020;
    o.bankRekening = "NL69INGB0123456789";
    o.vanaf = Van;
    o.rekeningNaam = "Bank";
    o.periodeVan = Van;
    o.periodeTot = Tot;
    const auto imp = Telebank::Importeer(db, o);
    if (imp.soort != Telebank::Resultaat::Geboekt || imp.geboekt != 4)
        return AssertionFailure() << "bank import: " << imp.melding.toStdString();

    // The totals as the screens leave them after their follow-ups.
    const auto uit = PeriodeCijfers::Bereken(db, Van, Tot, {CrediteurenRekening, DebiteurenRekening});
    if (uit.uitkomst != PeriodeCijfers::Uitkomst::Berekend) return Fout("totalen");
    return AssertionSuccess();
}

// Needs an open administration, as Vul does, but leaves the fiscal year and booking period as they
// are. Documents 99 and 501 and their amounts match the opening lines in Vul.
AssertionResult VulVorigJaar() {
    const QStringList verkoop{"VERKOO", "V", "1300"}, inkoop{"INKOOP", "I", "1600"};
    const Getypt getypt[] = {
        {verkoop, "15-12-2023", 8001, "-242,00", 1, "D", Debiteur, 99, "Taarten december"},
        {inkoop, "20-12-2023", 7002, "150,00", 3, "C", Crediteur, 501, "Verpakking december"},
    };
    for (const Getypt& g : getypt)
        if (auto r = Typ(g); !r) return r;
    return AssertionSuccess();
}

namespace {

// The accounts of the VAT codes: only they take a line's VAT part.
std::set<qint64> BtwRekeningen(platform::Database& db) {
    std::set<qint64> uit;
    if (auto q = db.Query("SELECT DISTINCT BTW_REK FROM TABELW WHERE coalesce(BTW_REK, 0) <> 0"))
        while (q->next())
            uit.insert(q->value(0).toLongLong());
    return uit;
}

// Adds to the maps without clearing them: B lines go into `begin`, other kinds into `rest`, in
// cents. A failed read is reported as a test failure and the maps stay as they were.
void Tel(platform::Database& db, const QDate& van, const QDate& tot, std::map<qint64, qint64>* begin,
         std::map<qint64, qint64>* rest) {
    const std::set<qint64> btwRekeningen = BtwRekeningen(db);
    std::set<qint64> schema;
    if (auto q = db.Query("SELECT reken FROM TABELR"))
        while (q->next())
            schema.insert(q->value(0).toLongLong());
    // Both end dates count. A line with DICHT empty or 0 is open; others are left out.
    auto q = db.Query("SELECT DB_Soort, Reken, Tegen_REKE, SubAdmin, Relat, Bedrag, BTW_REK, BTW_BEDRAG, Regel "
                      "FROM TABELB WHERE Datum BETWEEN ? AND ? AND coalesce(DICHT, 0) = 0",
                      {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    if (!q) {
        ADD_FAILURE() << "the lines cannot be read: " << db.LastError().toStdString();
        return;
    }
    while (q->next()) {
        const QString soort = q->value(0).toString();
        const qint64 rek = q->value(1).toLongLong(), tegen = q->value(2).toLongLong();
        const QString sub = q->value(3).toString();
        const qint64 relat = q->value(4).toLongLong(), bedrag = q->value(5).toLongLong();
        const qint64 btwRek = q->value(6).toLongLong(), btw = q->value(7).toLongLong();
        auto& doel = soort == "B" ? *begin : *rest;
        auto boek = [&](qint64 rekening, qint64 centen) {
            // Account 0, accounts missing from TABELR and zero amounts are passed over, so they
            // create no entry in the map.
            if (rekening != 0 && schema.count(rekening) && centen != 0) doel[rekening] += centen;
        };
        // A line that stands on its VAT account itself already brings the VAT in as its amount;
        // counting the VAT part too would double it.
        const bool btwTelt = btwRekeningen.count(btwRek) && btwRek != rek;
        if (soort == "B") {
            boek(rek, bedrag);
        } else if (soort == "N") {
            boek(rek, bedrag);
            if (btwTelt) boek(btwRek, btw);
            // The amount is net here, so the contra account gets both parts: a cash sale stored as
            // -100,00 and -9,00 puts 109,00 on 1000.
            if (tegen != rek) boek(tegen, -(bedrag + btw));
        } else if ((soort == "I" || soort == "V") && relat != 0 && tegen != 0 && rek != tegen) {
            // a combined booking: the relation's collective account takes the whole amount
            boek(rek, bedrag + btw);
            // A sale of -121,00 with VAT +21,00 gives -100,00 on revenue, 121,00 on the debtors
            // and -21,00 on VAT, together zero.
            boek(tegen, -bedrag);
            if (btwTelt) boek(btwRek, -btw);
        } else if (soort == "F") {
            // Booked on one side, without the journal's contra account: the invoice's debtor line
            // brings the other side.
            boek(rek, bedrag);
            // an invoice's VAT is on its own VAT lines; an article line only names its code
            if (btwTelt) boek(btwRek, btw);
        } else {
            // The line is in neither map, but the loop goes on, so one run names all lines of an
            // unknown shape.
            ADD_FAILURE() << "line " << q->value(8).toLongLong() << " has a shape the recomputation "
                          << "does not know: kind " << soort.toStdString() << ", relation kind '"
                          << sub.toStdString() << "'";
        }
    }
}

} // namespace

std::map<qint64, qint64> Grootboek(platform::Database& db, const QDate& van, const QDate& tot) {
    std::map<qint64, qint64> begin, rest;
    Tel(db, van, tot, &begin, &rest);
    // After Vul, account 1600 opens at -150,00 and moves by -400,00 - 242,00 + 400,00 + 150,00,
    // which makes -242,00, or -24200 in the result.
    for (const auto& [r, c] : begin)
        rest[r] += c;
    // Done after the merge, since an opening amount and the period may cancel out. An account
    // missing from the result has a balance of zero.
    std::erase_if(rest, [](const auto& p) { return p.second == 0; });
    return rest;
}

// Runs the full count and drops the period's part, so both functions rest on one reading of the
// lines.
std::map<qint64, qint64> Beginbalans(platform::Database& db, const QDate& van, const QDate& tot) {
    std::map<qint64, qint64> begin, rest;
    Tel(db, van, tot, &begin, &rest);
    std::erase_if(begin, [](const auto& p) { return p.second == 0; });
    return begin;
}

} // namespace AlleRegelVormen
