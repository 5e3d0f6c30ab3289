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

QString datumTekst(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString getal(const QVariant& v) {
    if (v.isNull()) return {};
    const double d = v.toDouble();
    return d == qint64(d) ? QString::number(qint64(d)) : v.toString();
}

// One line of the report buffer's 400 columns with its texts placed (a text outside 1..400 left
// out, one running past the end cut there) and CR LF, made in `regel`: the overview makes one per
// entry, hundreds of thousands, in the same room.
void vulBuffer(QString& regel, std::initializer_list<std::pair<QString, int>> delen) {
    constexpr int Breedte = AlternatieveTab::RegelBreedte;
    regel.fill(QLatin1Char(' '), Breedte + 2);
    QChar* d = regel.data();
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
        t += Csv::Veld(v, sep);
    }
    t += CrLf;
}
} // namespace

std::optional<Overzicht> Verzamel(platform::Database& db, const std::vector<qint64>& rekeningen, const QString& van,
                                  const QString& tot, const std::function<void(qint64)>& voortgang) {
    Overzicht o;
    std::unordered_map<qint64, size_t> plek;
    for (qint64 r : rekeningen) {
        if (plek.count(r)) continue; // an account listed twice gets one block
        plek.emplace(r, o.rekeningen.size());
        o.rekeningen.push_back({r, {}, {}, {}, {}});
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
    platform::Cursor c(db,
                       "SELECT Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, "
                       "Omschrijv FROM TABELB WHERE Datum BETWEEN ? AND ? ORDER BY Datum, Regel",
                       {van, tot}, AdminSchema::Tabel("TABELB"));
    if (!c.Ok()) return std::nullopt;
    qint64 gelezen = 0;
    while (c.Next()) {
        if (voortgang) voortgang(++gelezen);
        Boekingsregel r;
        r.regel = c.Int(0);
        r.s = c.Text(1);
        r.datum = c.Date(2);
        r.relat = getal(c.Value(3));
        r.faktuur = getal(c.Value(4));
        r.reken = c.Int(5);
        r.tegen = c.Int(6);
        r.btwrek = c.Int(7);
        r.bedrag = c.Amount(8);
        r.btw = c.Amount(9);
        r.omschrijving = c.Text(10);
        const int index = int(o.regels.size());
        // Each listed account the line touches gets one entry: its own account the amount, its
        // contra account the amount and VAT reversed, its VAT account the VAT on top.
        const qint64 kandidaten[3] = {r.reken, r.tegen, r.btwrek};
        bool gebruikt = false;
        for (int k = 0; k < 3; ++k) {
            const qint64 rek = kandidaten[k];
            bool eerder = false;
            for (int j = 0; j < k; ++j)
                eerder = eerder || kandidaten[j] == rek;
            if (eerder) continue;
            const auto it = plek.find(rek);
            if (it == plek.end()) continue;
            Bedrag bedrag;
            if (r.reken == rek) bedrag = r.bedrag;
            if (r.tegen == rek) bedrag = -r.bedrag - r.btw;
            if (r.btwrek == rek) bedrag += r.btw;
            ++o.aantalRegels;
            if (bedrag.IsNul()) continue;
            RekeningBlok& blok = o.rekeningen[it->second];
            blok.posten.push_back({index, bedrag});
            if (bedrag.InCenten() >= 0)
                blok.debet += bedrag, o.debet += bedrag;
            else
                blok.credit += bedrag, o.credit += bedrag;
            gebruikt = true;
        }
        if (gebruikt) o.regels.push_back(std::move(r));
    }
    return o;
}

void MutatieCsv(const Overzicht& o, const QString& sep, const Schrijf& schrijf) {
    // Every row through the one spreadsheet rule: a description or name holding the separator
    // stays one field.
    QString t;
    const auto rij = [&](std::initializer_list<QString> velden) {
        maakRij(t, velden, sep);
        schrijf(t);
    };
    rij({"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving"});
    for (const auto& blok : o.rekeningen) {
        if (blok.posten.empty()) continue;
        const QString nummer = QString::number(blok.nummer);
        for (const Post& p : blok.posten) {
            const Boekingsregel& r = o.regels[size_t(p.regel)];
            const bool debet = p.bedrag.InCenten() >= 0;
            rij({QString::number(r.regel), r.s, datumTekst(r.datum), r.relat, r.faktuur,
                 debet ? p.bedrag.Tekst() : QString(), debet ? QString() : p.bedrag.Tekst(), nummer,
                 r.omschrijving});
        }
        rij({"", "", "", "", "", "-------------", "--------------"});
        rij({"Debet  ", "", "", "", "", blok.debet.Tekst()});
        rij({"Credit  ", "", "", "", "", "", blok.credit.Tekst()});
        rij({"Saldo  ", blok.naam, "", "", "", "", (blok.debet + blok.credit).Tekst()});
    }
    schrijf(CrLf);
    schrijf(Csv::Regel({"Aantal regels: ", QString::number(o.aantalRegels), "", "Debet: ", o.debet.Tekst(), "",
                        "Credit: ", o.credit.Tekst(), "", "saldo: " + (o.debet + o.credit).Tekst()},
                       sep));
    schrijf(CrLf);
    schrijf(u"Einde overzicht");
}

QString MutatieCsv(const Overzicht& o, const QString& sep) {
    QString t;
    MutatieCsv(o, sep, [&t](QStringView deel) { t += deel; });
    return t;
}

void MutatieTekst(const Overzicht& o, const Kop& kop, const Schrijf& schrijf) {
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
    for (const auto& blok : o.rekeningen) {
        if (blok.posten.empty()) continue;
        const QString nummer = QString::number(blok.nummer);
        for (const Post& p : blok.posten) {
            const Boekingsregel& r = o.regels[size_t(p.regel)];
            const bool debet = p.bedrag.InCenten() >= 0;
            uit({{QString::number(r.regel), 20},
                 {r.s, 32},
                 {datumTekst(r.datum), 40},
                 {r.relat, 57},
                 {r.faktuur, 70},
                 {p.bedrag.Tekst(), 87},
                 {nummer, 95},
                 {r.omschrijving, debet ? 105 : 110}});
        }
        uit({{"---------", 62}, {"----------", 74}});
        uit({{"Debet    ", 20}, {blok.debet.Tekst(), 62}});
        uit({{"Credit  ", 20}, {blok.credit.Tekst(), 74}});
        uit({{"Saldo  " + blok.naam, 20}, {(blok.debet + blok.credit).Tekst(), 74}});
        uit({{QString(101, QChar(0x2013)), 20}});
    }
    const QString streep(100, '-');
    uit({{streep, 20}});
    uit({{"Aantal regels: " + QString::number(o.aantalRegels), 38},
         {"Debet: " + o.debet.Tekst(), 64},
         {"Credit:" + o.credit.Tekst(), 92},
         {"saldo: " + (o.debet + o.credit).Tekst(), 105}});
    uit({{streep, 20}});
    uit({{"Einde overzicht", 20}});
    uit({{streep, 20}});
    // The page is filled up to its 87th line, counted from 6 plus one per entry found.
    const qint64 regelTeller = 6 + o.aantalRegels;
    for (qint64 n = regelTeller; n <= 87; ++n)
        uit({});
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
