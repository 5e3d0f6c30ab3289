#include "bookkeeping/ledger/GrootboekAfdrukken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "common/output/AlternatieveTab.h"
#include "common/output/Csv.h"
#include "platform/Cursor.h"
#include "shell/module1ext_Tekst.h"

#include <algorithm>
#include <unordered_map>

using platform::Bedrag;

namespace GrootboekAfdrukken {

namespace {
const QString CrLf = QStringLiteral("\r\n");

// "dd-MM-yyyy", once per entry in both prints: the digits placed directly for the years of four
// digits, the calendar's own formatting for any other.
QString datumTekst(const QDate& d) {
    if (!d.isValid()) return {};
    int jaar = 0, maand = 0, dag = 0;
    d.getDate(&jaar, &maand, &dag);
    if (jaar < 1000 || jaar > 9999) return d.toString(QStringLiteral("dd-MM-yyyy"));
    const auto cijfer = [](int n) { return QChar(u'0' + n % 10); };
    const QChar t[10] = {cijfer(dag / 10),    cijfer(dag),         QLatin1Char('-'), cijfer(maand / 10),
                         cijfer(maand),       QLatin1Char('-'),    cijfer(jaar / 1000), cijfer(jaar / 100),
                         cijfer(jaar / 10),   cijfer(jaar)};
    return QString(t, 10);
}

QString getal(const QVariant& v) {
    if (v.isNull()) return {};
    const double d = v.toDouble();
    return d == qint64(d) ? QString::number(qint64(d)) : v.toString();
}

// The same of a cursor's column: a whole number written at once, any other value as above.
QString getal(const platform::Cursor& c, int i) {
    qint64 n = 0;
    return c.HeelGetal(i, n) ? QString::number(n) : getal(c.Value(i));
}

// One line of the report buffer's 400 columns with its texts placed (a text outside 1..400 left
// out, one running past the end cut there) and CR LF, made in `regel`: the overview makes one per
// entry, hundreds of thousands, in the same room.
void vulBuffer(QString& regel, std::initializer_list<std::pair<QString, int>> delen) {
    constexpr int Breedte = AlternatieveTab::RegelBreedte;
    regel.resize(Breedte + 2);
    QChar* d = regel.data();
    std::fill_n(reinterpret_cast<char16_t*>(d), Breedte, u' ');
    for (const auto& [tekst, kolom] : delen) {
        if (kolom < 1 || kolom > Breedte) continue;
        const int van = kolom - 1;
        std::copy_n(tekst.constData(), std::min<qsizetype>(tekst.size(), Breedte - van), d + van);
    }
    d[Breedte] = QLatin1Char('\r');
    d[Breedte + 1] = QLatin1Char('\n');
}

QString buffer(std::initializer_list<std::pair<QString, int>> delen) {
    QString regel;
    vulBuffer(regel, delen);
    return regel;
}

// A spreadsheet row as Csv::Regel makes it, and CR LF, in `t` (kept from row to row) without a
// list of fields.
void maakRij(QString& t, std::initializer_list<QString> velden, const QString& sep) {
    t.resize(0);
    bool eerste = true;
    for (const QString& v : velden) {
        if (!eerste) t += sep;
        eerste = false;
        Csv::VoegVeldToe(t, v, sep);
    }
    t += CrLf;
}
} // namespace

namespace {
// An account's lines of the period in line order: the three indexes of account, contra account
// and VAT account find them, so a walk over all accounts reads each line once per account it
// touches and never the period's other lines. (Gathering a bounded batch of accounts in one pass
// over all the period's lines was tried: its passes grow with the lines, so its time grows with
// their square, twice this walk's at 1,000,000 lines and no faster at 200,000.)
const char* RekeningRegels =
    "SELECT Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Omschrijv "
    "FROM TABELB WHERE (Reken = ?1 OR Tegen_REKE = ?1 OR BTW_REK = ?1) AND Datum BETWEEN ?2 AND ?3 "
    "ORDER BY Datum, Regel";

// Walks one account's lines, each with its entry's amount; false when a read failed.
template <class Fn>
bool RegelsVan(platform::Database& db, qint64 rekening, const QString& van, const QString& tot, Fn&& regel) {
    platform::Cursor c(db, QString::fromLatin1(RekeningRegels), {rekening, van, tot}, AdminSchema::Tabel("TABELB"));
    while (c.Next()) {
        Boekingsregel r;
        r.regel = c.Int(0);
        r.s = c.Text(1);
        r.datum = c.Date(2);
        r.relat = getal(c, 3);
        r.faktuur = getal(c, 4);
        r.reken = c.Int(5);
        r.tegen = c.Int(6);
        r.btwrek = c.Int(7);
        r.bedrag = c.Amount(8);
        r.btw = c.Amount(9);
        r.omschrijving = c.Text(10);
        // The account's own line the amount, its contra line the amount and VAT reversed, its
        // VAT line the VAT on top.
        Bedrag bedrag;
        if (r.reken == rekening) bedrag = r.bedrag;
        if (r.tegen == rekening) bedrag = -r.bedrag - r.btw;
        if (r.btwrek == rekening) bedrag += r.btw;
        if (!regel(r, bedrag)) break;
    }
    return c.Ok();
}
} // namespace

std::optional<Overzicht> Verzamel(platform::Database& db, const std::vector<qint64>& rekeningen, const QString& van,
                                  const QString& tot) {
    Overzicht o;
    o.db = &db;
    o.van = van;
    o.tot = tot;
    std::unordered_map<qint64, size_t> plek;
    for (qint64 r : rekeningen) {
        if (plek.count(r)) continue; // an account listed twice gets one block
        plek.emplace(r, o.rekeningen.size());
        o.rekeningen.push_back({r, {}, QString::number(r)});
    }
    // Names read once.
    {
        auto q = db.Query("SELECT REKEN, NAAMREKENI FROM TABELR");
        if (!q) return std::nullopt;
        while (q->next()) {
            const auto it = plek.find(qint64(q->value(0).toDouble()));
            if (it != plek.end()) o.rekeningen[it->second].naam = q->value(1).toString().trimmed();
        }
    }
    // Whether there is anything to print: the walk up to the first entry other than 0.
    for (const RekeningBlok& blok : o.rekeningen) {
        const bool gelezen = RegelsVan(db, blok.nummer, van, tot, [&](const Boekingsregel&, const Bedrag& b) {
            o.leeg = b.IsNul();
            return o.leeg;
        });
        if (!gelezen) return std::nullopt;
        if (!o.leeg) break;
    }
    return o;
}

bool Doorloop(const Overzicht& o, const PostFn& post, const BlokFn& blokEinde, Totalen& totalen,
              const std::function<void(qint64, qint64)>& voortgang) {
    totalen = {};
    if (!o.db) return false;
    qint64 gedaan = 0;
    for (const RekeningBlok& blok : o.rekeningen) {
        Bedrag debet, credit;
        bool posten = false;
        const bool gelezen = RegelsVan(*o.db, blok.nummer, o.van, o.tot, [&](const Boekingsregel& r, const Bedrag& b) {
            ++totalen.aantalRegels;
            if (b.IsNul()) return true;
            if (b.InCenten() >= 0)
                debet += b;
            else
                credit += b;
            posten = true;
            post(blok, r, b);
            return true;
        });
        if (!gelezen) return false;
        totalen.debet += debet;
        totalen.credit += credit;
        if (posten) blokEinde(blok, debet, credit);
        if (voortgang) voortgang(++gedaan, qint64(o.rekeningen.size()));
    }
    return true;
}

bool MutatieCsv(const Overzicht& o, const QString& sep, const Schrijf& schrijf, const Voortgang& voortgang) {
    // Every row through the one spreadsheet rule: a description or name holding the separator
    // stays one field.
    QString t;
    const auto rij = [&](std::initializer_list<QString> velden) {
        maakRij(t, velden, sep);
        schrijf(t);
    };
    rij({"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving"});
    Totalen totaal;
    const bool gelezen = Doorloop(
        o,
        [&](const RekeningBlok& blok, const Boekingsregel& r, const Bedrag& bedrag) {
            const bool debet = bedrag.InCenten() >= 0;
            rij({QString::number(r.regel), r.s, datumTekst(r.datum), r.relat, r.faktuur,
                 debet ? bedrag.Tekst() : QString(), debet ? QString() : bedrag.Tekst(), blok.tekst, r.omschrijving});
        },
        [&](const RekeningBlok& blok, const Bedrag& debet, const Bedrag& credit) {
            rij({"", "", "", "", "", "-------------", "--------------"});
            rij({"Debet  ", "", "", "", "", debet.Tekst()});
            rij({"Credit  ", "", "", "", "", "", credit.Tekst()});
            rij({"Saldo  ", blok.naam, "", "", "", "", (debet + credit).Tekst()});
        },
        totaal, voortgang);
    schrijf(CrLf);
    schrijf(Csv::Regel({"Aantal regels: ", QString::number(totaal.aantalRegels), "", "Debet: ", totaal.debet.Tekst(),
                        "", "Credit: ", totaal.credit.Tekst(), "", "saldo: " + (totaal.debet + totaal.credit).Tekst()},
                       sep));
    schrijf(CrLf);
    schrijf(u"Einde overzicht");
    return gelezen;
}

QString MutatieCsv(const Overzicht& o, const QString& sep) {
    QString t;
    MutatieCsv(o, sep, [&t](QStringView deel) { t += deel; });
    return t;
}

bool MutatieTekst(const Overzicht& o, const Kop& kop, const Schrijf& schrijf, const Voortgang& voortgang) {
    QString regel;
    const auto uit = [&](std::initializer_list<std::pair<QString, int>> delen) {
        vulBuffer(regel, delen);
        schrijf(regel);
    };
    for (int i = 0; i < 4; ++i)
        schrijf(CrLf);
    uit({{"MUTATIE-OVERZICHT", 20}, {"Brookvaltimers 2010 - Pag.", 86}});
    uit({{"Bedrijfsnaam: " + kop.bedrijfsnaam + "\t" + kop.adres + "\t" + kop.postcode + "\t" + kop.plaats, 20}});
    uit({{"Tijdstip afdrukken: " + kop.tijdstip.date().toString("dd-MM-yyyy"), 20},
         {kop.tijdstip.time().toString("HH:mm:ss"), 51}});
    schrijf(CrLf);
    schrijf(CrLf);
    uit({{"Aantal records in het mutatiebestand   " + kop.database + " TABELB " + QString::number(kop.aantalMutaties),
          20}});
    uit({{"Aantal records in het grootboekbestand " + kop.database + " TABELR " +
              QString::number(kop.aantalRekeningen),
          20}});
    uit({{"Regel  Dagboek      Datum       Relatie   Boekst.  ---------Bedrag---------  Reken   Omschrijving", 20}});
    schrijf(CrLf);
    schrijf(CrLf);
    Totalen totaal;
    const bool gelezen = Doorloop(
        o,
        [&](const RekeningBlok& blok, const Boekingsregel& r, const Bedrag& bedrag) {
            const bool debet = bedrag.InCenten() >= 0;
            uit({{QString::number(r.regel), 20},
                 {r.s, 32},
                 {datumTekst(r.datum), 40},
                 {r.relat, 57},
                 {r.faktuur, 70},
                 {bedrag.Tekst(), 87},
                 {blok.tekst, 95},
                 {r.omschrijving, debet ? 105 : 110}});
        },
        [&](const RekeningBlok& blok, const Bedrag& debet, const Bedrag& credit) {
            uit({{"---------", 62}, {"----------", 74}});
            uit({{"Debet    ", 20}, {debet.Tekst(), 62}});
            uit({{"Credit  ", 20}, {credit.Tekst(), 74}});
            uit({{"Saldo  " + blok.naam, 20}, {(debet + credit).Tekst(), 74}});
            uit({{QString(101, QChar(0x2013)), 20}});
        },
        totaal, voortgang);
    const QString streep(100, '-');
    uit({{streep, 20}});
    uit({{"Aantal regels: " + QString::number(totaal.aantalRegels), 38},
         {"Debet: " + totaal.debet.Tekst(), 64},
         {"Credit:" + totaal.credit.Tekst(), 92},
         {"saldo: " + (totaal.debet + totaal.credit).Tekst(), 105}});
    uit({{streep, 20}});
    uit({{"Einde overzicht", 20}});
    uit({{streep, 20}});
    // The page is filled up to its 87th line, counted from 6 plus one per entry found.
    const qint64 regelTeller = 6 + totaal.aantalRegels;
    for (qint64 n = regelTeller; n <= 87; ++n)
        uit({});
    return gelezen;
}

QString MutatieTekst(const Overzicht& o, const Kop& kop) {
    QString t;
    MutatieTekst(o, kop, [&t](QStringView deel) { t += deel; });
    return t;
}

QString RekeningSchemaTekst(const std::vector<QStringList>& rijen, const Kop& kop) {
    QString t = CrLf + CrLf + "\tGrootBoeken" + CrLf;
    t += "\tBedrijfsnaam: " + kop.bedrijfsnaam + "\t" + kop.adres + "\t" + kop.plaats;
    t += "\tTijdstip afdrukken: " + kop.tijdstip.date().toString("dd-MM-yyyy") + "\t" +
         kop.tijdstip.time().toString("HH:mm:ss") + CrLf;
    t += buffer({{"RekenNr", 10},
                 {"Omschrijving", 20},
                 {"Soort", 60},
                 {"Groep", 70},
                 {"Totaal", 95},
                 {"Voorheen", 110},
                 {"CDS", 130}});
    for (const QStringList& r : rijen)
        t += buffer({{r.value(0), 10},
                     {r.value(1).left(35), 20},
                     {r.value(2), 60},
                     {r.value(3), 70},
                     {r.value(4), 95},
                     {r.value(5), 110},
                     {r.value(6), 130}});
    return t;
}

QString RekeningenSchemaRapport(const std::vector<QStringList>& rijen, const Kop& kop, const QString& sep) {
    using module1ext::VulLinksAan;
    using module1ext::VulRechtsAan;
    const QString& r = sep;
    // The spreadsheet pass writes each field by the spreadsheet rule and a heading line as one
    // field; the text pass (no separator) keeps them as they are.
    const auto veld = [&sep](const QString& v) { return sep.isEmpty() ? v : Csv::Veld(v, sep); };
    QString t = CrLf;
    t += VulRechtsAan(20, QStringLiteral("Rekeningschema")) + CrLf;
    t += CrLf;
    t += veld(VulLinksAan(13, QStringLiteral("Bedrijfsnaam: ")) + "\t" + kop.bedrijfsnaam + "\t" + kop.adres +
              "\t" + kop.postcode + "\t" + kop.plaats) +
         CrLf;
    t += VulLinksAan(19, QStringLiteral("Tijdstip afdrukken: ")) + "\t\t" +
         kop.tijdstip.date().toString("dd-MM-yyyy") + VulLinksAan(13, kop.tijdstip.time().toString("HH:mm:ss")) +
         CrLf;
    t += CrLf;
    t += VulRechtsAan(15, QStringLiteral("Soort")) + r + VulLinksAan(10, QStringLiteral("Groep")) + r +
         VulLinksAan(16, QStringLiteral("Reken            ")) + r + r +
         VulRechtsAan(35, QStringLiteral("  Omschrijving")) + CrLf;
    for (const QStringList& rij : rijen)
        t += veld(VulRechtsAan(15, rij.value(0))) + r + veld(VulLinksAan(6, rij.value(1))) + r +
             veld(VulLinksAan(20, rij.value(2))) + r + r + veld(VulRechtsAan(35, "   " + rij.value(3))) +
             CrLf;
    return t;
}

void TelKop(platform::Database& db, Kop& kop) {
    kop.aantalMutaties = db.Scalar(QStringLiteral("SELECT count(REGEL) FROM TABELB")).toLongLong();
    kop.aantalRekeningen = db.Scalar(QStringLiteral("SELECT count(REKEN) FROM TABELR")).toLongLong();
}

qint64 AantalRegels(platform::Database& db, const QString& van, const QString& tot) {
    return db.Scalar(QStringLiteral("SELECT count(*) FROM TABELB WHERE Datum BETWEEN ? AND ?"), {van, tot}).toLongLong();
}

} // namespace GrootboekAfdrukken
