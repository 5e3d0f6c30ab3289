#include "bookkeeping/ledger/GrootboekAfdrukken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "common/output/AlternatieveTab.h"
#include "common/output/Csv.h"
#include "platform/Cursor.h"
#include "platform/Sorteerder.h"
#include "platform/VolleSchijf.h"
#include "shell/module1ext_Tekst.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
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
// The columns both walks read of a line, in the order leesRegel takes them.
#define REGEL_KOLOMMEN "Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Omschrijv"

// An account's lines of the period, found by the three indexes of account, contra account and VAT
// account: the walk per account, for a period holding a line whose order the one pass cannot
// keep (below), and the look for a first entry other than 0 (unordered, so SQLite hands the first
// line it finds at once).
const char* RekeningRegels = "SELECT " REGEL_KOLOMMEN " FROM TABELB WHERE (Reken = ?1 OR Tegen_REKE = ?1 OR "
                             "BTW_REK = ?1) AND Datum BETWEEN ?2 AND ?3 ORDER BY Datum, Regel, rowid";
const char* RekeningRegelsOngeordend = "SELECT " REGEL_KOLOMMEN " FROM TABELB WHERE (Reken = ?1 OR Tegen_REKE = ?1 "
                                       "OR BTW_REK = ?1) AND Datum BETWEEN ?2 AND ?3";
// Every line of the period once, for the one pass (%1: NOT INDEXED when the period spans a good
// part of the booked dates, so the table is read in its own order rather than through the date
// index).
const char* PeriodeRegels = "SELECT " REGEL_KOLOMMEN " FROM TABELB %1 WHERE Datum BETWEEN ?1 AND ?2";
#undef REGEL_KOLOMMEN

void leesRegel(const platform::Cursor& c, Boekingsregel& r) {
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
}

// The account's own line the amount, its contra line the amount and VAT reversed, its VAT line the
// VAT on top.
Bedrag bedragVoor(const Boekingsregel& r, qint64 rekening) {
    Bedrag bedrag;
    if (r.reken == rekening) bedrag = r.bedrag;
    if (r.tegen == rekening) bedrag = -r.bedrag - r.btw;
    if (r.btwrek == rekening) bedrag += r.btw;
    return bedrag;
}

// Walks one account's lines, each with its entry's amount; false when a read failed.
template <class Fn>
bool RegelsVan(platform::Database& db, qint64 rekening, const QString& van, const QString& tot, bool geordend,
               Fn&& regel) {
    platform::Cursor c(db, QString::fromLatin1(geordend ? RekeningRegels : RekeningRegelsOngeordend),
                       {rekening, van, tot}, AdminSchema::Tabel("TABELB"));
    Boekingsregel r;
    while (c.Next()) {
        leesRegel(c, r);
        if (!regel(r, bedragVoor(r, rekening))) break;
    }
    return c.Ok();
}

// The lines of the one pass that have an entry to print, kept in a work file in the order they
// were read and found again by their place in a map of it: a line is read once however many of the
// listed accounts it touches, and the program's own memory does not grow with the period (the
// map's pages are the system's file cache). Each line is its numbers followed by its four texts
// (UTF-16). (A read of each line from the file was tried: its call into the system cost more than
// the walk per account saved.)
class Regelbestand {
  public:
    Regelbestand() = default;
    ~Regelbestand() {
        if (kaart_) bestand_.unmap(kaart_);
    }
    Regelbestand(const Regelbestand&) = delete;
    Regelbestand& operator=(const Regelbestand&) = delete;
    // A line's place: its start in the work file (48 bits) and its length (16 bits).
    using Plek = quint64;
    // `r` added; its place, or nullopt when the work file could not be written or the line is
    // longer than a place can say (a text of thousands of characters).
    std::optional<Plek> Voeg(const Boekingsregel& r) {
        if (!fout_.isEmpty()) return std::nullopt;
        const quint64 begin = geschreven_ + quint64(buf_.size());
        Kop k{r.regel,
              r.datum.isValid() ? r.datum.toJulianDay() : Ongeldig,
              r.reken,
              r.tegen,
              r.btwrek,
              r.bedrag.InCenten(),
              r.btw.InCenten(),
              {quint32(r.s.size()), quint32(r.relat.size()), quint32(r.faktuur.size()),
               quint32(r.omschrijving.size())}};
        const quint64 lengte =
            sizeof k + quint64(r.s.size() + r.relat.size() + r.faktuur.size() + r.omschrijving.size()) * sizeof(QChar);
        if (lengte > 0xffff || begin >> 48) return std::nullopt;
        buf_.append(reinterpret_cast<const char*>(&k), sizeof k);
        for (const QString* t : {&r.s, &r.relat, &r.faktuur, &r.omschrijving})
            buf_.append(reinterpret_cast<const char*>(t->constData()), t->size() * qsizetype(sizeof(QChar)));
        if (buf_.size() >= Blok && !schrijf()) return std::nullopt;
        return begin << 16 | lengte;
    }
    // All lines are in: from now on Lees finds them. False when the work file could not be
    // written or mapped.
    bool Klaar() {
        if (!fout_.isEmpty() || !schrijf()) return false;
        if (geschreven_ == 0) return true;
        if (!bestand_.flush() || !(kaart_ = bestand_.map(0, qint64(geschreven_)))) fout_ = bestand_.errorString();
        return fout_.isEmpty();
    }
    // The line at `plek` (a place Voeg gave) into `r`.
    bool Lees(Plek plek, Boekingsregel& r) {
        const uchar* p = kaart_ + (plek >> 16);
        Kop k;
        std::memcpy(&k, p, sizeof k);
        r.regel = k.regel;
        r.datum = k.dag == Ongeldig ? QDate() : QDate::fromJulianDay(k.dag);
        r.reken = k.reken;
        r.tegen = k.tegen;
        r.btwrek = k.btwrek;
        r.bedrag = Bedrag::Centen(k.bedrag);
        r.btw = Bedrag::Centen(k.btw);
        const auto* t = reinterpret_cast<const QChar*>(p + sizeof k);
        QString* velden[] = {&r.s, &r.relat, &r.faktuur, &r.omschrijving};
        for (int i = 0; i < 4; ++i) {
            velden[i]->setUnicode(t, qsizetype(k.lengte[i]));
            t += k.lengte[i];
        }
        return true;
    }

    // Why writing the work file failed; empty when nothing failed.
    QString Fout() const { return fout_; }

  private:
    static constexpr qint64 Ongeldig = std::numeric_limits<qint64>::min();
    static constexpr qsizetype Blok = qsizetype(1) << 20;
    struct Kop {
        qint64 regel, dag, reken, tegen, btwrek, bedrag, btw;
        quint32 lengte[4];
    };
    static_assert(sizeof(Kop) % sizeof(char16_t) == 0);

    bool schrijf() {
        if (buf_.isEmpty()) return true;
        if (!bestand_.isOpen() && !bestand_.open()) {
            fout_ = bestand_.errorString();
            return false;
        }
        if (!platform::VolleSchijf::SchrijfAlles(bestand_, buf_.constData(), buf_.size(), &fout_)) {
            if (fout_.isEmpty()) fout_ = platform::VolleSchijf::FoutVan(bestand_);
            return false;
        }
        geschreven_ += quint64(buf_.size());
        buf_.resize(0);
        return true;
    }

    QTemporaryFile bestand_;
    QByteArray buf_;
    quint64 geschreven_ = 0;
    uchar* kaart_ = nullptr;
    QString fout_;
};

// An entry in the overview's order: its account's block, the day (yyyyMMdd), the line number (a
// line without one first), then the order of the pass; with its line's place and its amount.
struct Post {
    quint32 blok = 0, dag = 0;
    qint64 regel = 0;
    quint64 plek = 0;
    qint64 centen = 0;
    bool operator<(const Post& o) const {
        return std::tie(blok, dag, regel, plek) < std::tie(o.blok, o.dag, o.regel, o.plek);
    }
};
constexpr qint64 GeenRegel = std::numeric_limits<qint64>::min();

// The whole overview in one pass over the period's lines: each line's entries of the listed
// accounts sorted in bounded runs (platform::Sorteerder) by account, day and line number, then
// handed out in that order. nullopt, before anything was handed out, when a line holds a value
// whose order or account the pass cannot tell as SQLite tells it (a day stored in another form,
// a line number with a fraction or stored as text); the walk per account then does it.
std::optional<bool> inEenPass(const Overzicht& o, const PostFn& post, const BlokFn& blokEinde, Totalen& totalen,
                              const std::function<void(qint64, qint64)>& voortgang) {
    std::unordered_map<qint64, quint32> blokVan;
    blokVan.reserve(o.rekeningen.size());
    for (size_t i = 0; i < o.rekeningen.size(); ++i)
        blokVan.emplace(o.rekeningen[i].nummer, quint32(i));
    const QDate van = QDate::fromString(o.van, Qt::ISODate), tot = QDate::fromString(o.tot, Qt::ISODate);
    const bool heel = van.isValid() && tot.isValid() && PeriodeCijfers::LeesHeleTabel(*o.db, van, tot);
    platform::Cursor c(*o.db, QString::fromLatin1(PeriodeRegels).arg(heel ? QStringLiteral("NOT INDEXED") : QString()),
                       {o.van, o.tot}, AdminSchema::Tabel("TABELB"));
    platform::Sorteerder<Post> posten;
    Regelbestand regels;
    Boekingsregel r;
    qint64 aantal = 0;
    while (c.Next()) {
        // The listed accounts the line touches, each once, as the statement per account finds
        // them: a stored whole number equal to the account's.
        qint64 nummers[3];
        quint32 blokken[3];
        int n = 0;
        for (int k : {5, 6, 7}) {
            qint64 v = 0;
            if (!c.HeleWaarde(k, v)) {
                // (a whole number beyond 2^53 stored as a double could still equal one)
                if (double d = 0; c.Getal(k, d) && std::trunc(d) == d) return std::nullopt;
                continue;
            }
            const auto it = blokVan.find(v);
            if (it == blokVan.end() || std::find(nummers, nummers + n, v) != nummers + n) continue;
            nummers[n] = v;
            blokken[n++] = it->second;
        }
        if (!n) continue;
        aantal += n;
        leesRegel(c, r);
        std::optional<Regelbestand::Plek> plek;
        Post p;
        for (int i = 0; i < n; ++i) {
            const Bedrag b = bedragVoor(r, nummers[i]);
            if (b.IsNul()) continue;
            if (!plek) {
                if (!c.DagAlsGetal(2, p.dag)) return std::nullopt;
                if (c.IsNull(0))
                    p.regel = GeenRegel;
                else if (!c.HeleWaarde(0, p.regel) || p.regel == GeenRegel)
                    return std::nullopt;
                if (!(plek = regels.Voeg(r))) return regels.Fout().isEmpty() ? std::nullopt : std::optional(false);
                p.plek = *plek;
            }
            p.blok = blokken[i];
            p.centen = b.InCenten();
            if (!posten.Voeg(p)) return false;
        }
    }
    if (!c.Ok() || !posten.Klaar() || !regels.Klaar()) return false;
    totalen.aantalRegels = aantal;
    Post p;
    bool er = posten.Volgende(p);
    for (quint32 i = 0; i < o.rekeningen.size(); ++i) {
        const RekeningBlok& blok = o.rekeningen[i];
        Bedrag debet, credit;
        bool geschreven = false;
        for (; er && p.blok == i; er = posten.Volgende(p)) {
            const Bedrag b = Bedrag::Centen(p.centen);
            if (b.InCenten() >= 0)
                debet += b;
            else
                credit += b;
            if (!regels.Lees(p.plek, r)) return false;
            post(blok, r, b);
            geschreven = true;
        }
        totalen.debet += debet;
        totalen.credit += credit;
        if (geschreven) blokEinde(blok, debet, credit);
        if (voortgang) voortgang(i + 1, qint64(o.rekeningen.size()));
    }
    return posten.Fout().isEmpty();
}
// Whether the listed accounts touch few of the lines (a quarter at most, counted in their indexes
// over all dates): then the walk per account, which reads only their lines, costs less than one
// pass over all of the period's lines.
bool weinigRegels(const Overzicht& o) {
    const qint64 alle = o.db->Scalar(QStringLiteral("SELECT count(*) FROM TABELB")).toLongLong();
    qint64 geraakt = 0;
    for (const RekeningBlok& blok : o.rekeningen)
        for (const char* sql : {"SELECT count(*) FROM TABELB WHERE Reken = ?",
                                "SELECT count(*) FROM TABELB WHERE Tegen_REKE = ?",
                                "SELECT count(*) FROM TABELB WHERE BTW_REK = ?"}) {
            geraakt += o.db->Scalar(QString::fromLatin1(sql), {blok.nummer}).toLongLong();
            if (geraakt * 4 > alle) return false;
        }
    return true;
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
        const bool gelezen = RegelsVan(db, blok.nummer, van, tot, false, [&](const Boekingsregel&, const Bedrag& b) {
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
    if (!weinigRegels(o)) {
        if (const auto gedaan = inEenPass(o, post, blokEinde, totalen, voortgang)) return *gedaan;
    }
    totalen = {};
    qint64 gedaan = 0;
    for (const RekeningBlok& blok : o.rekeningen) {
        Bedrag debet, credit;
        bool posten = false;
        const bool gelezen =
            RegelsVan(*o.db, blok.nummer, o.van, o.tot, true, [&](const Boekingsregel& r, const Bedrag& b) {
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
