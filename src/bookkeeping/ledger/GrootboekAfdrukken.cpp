#include "bookkeeping/ledger/GrootboekAfdrukken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "common/output/AlternatieveTab.h"
#include "common/output/Csv.h"
#include "platform/Cursor.h"
#include "shell/module1ext_Tekst.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {
// A line's columns as the overview reads them (both statements below select them in this order).
enum { KolRegel, KolS, KolDatum, KolRelat, KolFaktuur, KolReken, KolTegen, KolBtwRek, KolBedrag, KolBtw, KolOmschrijving };

// An account's lines of the period in line order, found through the three indexes of account,
// contra account and VAT account: for an account with more entries than a batch holds.
const char* RekeningRegels =
    "SELECT Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Omschrijv "
    "FROM TABELB WHERE (Reken = ?1 OR Tegen_REKE = ?1 OR BTW_REK = ?1) AND Datum BETWEEN ?2 AND ?3 "
    "ORDER BY Datum, Regel";
// The period's lines that touch one of `rekeningen` in the file's order: one pass for a batch of
// accounts (SQLite leaves the other lines out, `IN` matching as `=` does).
QString periodeRegels(const std::vector<qint64>& rekeningen) {
    QString lijst;
    for (qint64 r : rekeningen)
        lijst += (lijst.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(r);
    return QStringLiteral("SELECT Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, "
                          "Omschrijv FROM TABELB NOT INDEXED WHERE Datum BETWEEN ?1 AND ?2 AND (Reken IN (%1) OR "
                          "Tegen_REKE IN (%1) OR BTW_REK IN (%1))")
        .arg(lijst);
}

void leesRegel(const platform::Cursor& c, Boekingsregel& r) {
    r.regel = c.Int(KolRegel);
    r.s = c.Text(KolS);
    r.datum = c.Date(KolDatum);
    r.relat = getal(c.Value(KolRelat));
    r.faktuur = getal(c.Value(KolFaktuur));
    r.reken = c.Int(KolReken);
    r.tegen = c.Int(KolTegen);
    r.btwrek = c.Int(KolBtwRek);
    r.bedrag = c.Amount(KolBedrag);
    r.btw = c.Amount(KolBtw);
    r.omschrijving = c.Text(KolOmschrijving);
}

// The entry of `rekening` in a line it touches: its own line the amount, its contra line the
// amount and VAT reversed, its VAT line the VAT on top.
Bedrag postVan(const Boekingsregel& r, qint64 rekening) {
    Bedrag bedrag;
    if (r.reken == rekening) bedrag = r.bedrag;
    if (r.tegen == rekening) bedrag = -r.bedrag - r.btw;
    if (r.btwrek == rekening) bedrag += r.btw;
    return bedrag;
}

// The account a column names as the statement's `Reken = ?` matches it: a number equal to a whole
// account number; false for anything else (a text, a fraction, null).
bool rekeningIn(const platform::Cursor& c, int kolom, qint64& rekening) {
    if (c.Geheel(kolom, rekening)) return true;
    double d = 0;
    if (!c.Getal(kolom, d) || !(d >= -9.0e15 && d <= 9.0e15) || d != std::trunc(d)) return false;
    rekening = qint64(d);
    return true;
}

// Walks one account's lines through its indexes, each with its entry's amount; false when a read
// failed.
template <class Fn>
bool RegelsVan(platform::Database& db, qint64 rekening, const QString& van, const QString& tot, Fn&& regel) {
    platform::Cursor c(db, QString::fromLatin1(RekeningRegels), {rekening, van, tot}, AdminSchema::Tabel("TABELB"));
    Boekingsregel r;
    while (c.Next()) {
        leesRegel(c, r);
        if (!regel(r, postVan(r, rekening))) break;
    }
    return c.Ok();
}

// The listed accounts a line of the cursor touches (each once), as places in `plek`'s list.
template <class Plek>
int geraakt(const platform::Cursor& c, const Plek& plek, size_t uit[3]) {
    int n = 0;
    for (int kolom : {KolReken, KolTegen, KolBtwRek}) {
        qint64 rek = 0;
        if (!rekeningIn(c, kolom, rek)) continue;
        const auto it = plek.find(rek);
        if (it == plek.end()) continue;
        if (std::find(uit, uit + n, it->second) == uit + n) uit[n++] = it->second;
    }
    return n;
}

// Whether SQLite's ORDER BY Datum, Regel puts line a before line b: the date as the column
// compares (its letters without case), then the line number.
char klein(char x) {
    return x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x;
}
int vergelijkDatum(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = uchar(klein(a[i])), y = uchar(klein(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The lines of a batch of accounts, each line once however many of the batch's accounts it
// touches, packed in one block of memory: its date as stored and its line number (the order),
// then the values of Boekingsregel.
class Partij {
  public:
    struct Post {
        quint32 plek;  // the account's place in the batch
        quint32 lijn;  // where its line starts in the block (later lines further on)
        quint64 datum[2]; // the date's first 16 bytes, as the column compares them, as two numbers
        double regel;  // its line number as SQLite compares it
    };
    void Leeg() {
        blok_.clear();
        posten_.clear();
    }
    // Packs the cursor's current line for the batch's places `plek`.
    void Voeg(const platform::Cursor& c, const size_t* plek, int n, double regelNummer, Boekingsregel& r) {
        leesRegel(c, r);
        const auto lijn = quint32(blok_.size());
        const QByteArrayView datum = c.Utf8(KolDatum);
        zet(qint32(datum.size()));
        blok_.insert(blok_.end(), datum.begin(), datum.end());
        zet(r.regel);
        zet(r.s);
        zet(r.datum.toJulianDay());
        zet(r.relat);
        zet(r.faktuur);
        zet(r.reken);
        zet(r.tegen);
        zet(r.btwrek);
        zet(r.bedrag.InCenten());
        zet(r.btw.InCenten());
        zet(r.omschrijving);
        quint64 sleutel[2] = {0, 0};
        for (qsizetype i = 0; i < 16; ++i)
            sleutel[i / 8] = sleutel[i / 8] << 8 | (i < datum.size() ? quint8(klein(datum[i])) : 0);
        for (int i = 0; i < n; ++i)
            posten_.push_back({quint32(plek[i]), lijn, {sleutel[0], sleutel[1]}, regelNummer});
    }
    // Each place's entries together, in the places' order, each in line order (lines alike in
    // both keep the file's order).
    void Orden() {
        std::sort(posten_.begin(), posten_.end(), [this](const Post& a, const Post& b) {
            if (a.plek != b.plek) return a.plek < b.plek;
            if (a.datum[0] != b.datum[0]) return a.datum[0] < b.datum[0];
            if (a.datum[1] != b.datum[1]) return a.datum[1] < b.datum[1];
            if (a.lijn == b.lijn) return false;
            // Dates alike in their first 16 bytes: longer ones compared whole.
            const QByteArrayView da = datum(a.lijn), db = datum(b.lijn);
            if (da.size() > 16 || db.size() > 16)
                if (const int d = vergelijkDatum(da, db)) return d < 0;
            if (a.regel != b.regel) return a.regel < b.regel;
            return a.lijn < b.lijn;
        });
    }
    const std::vector<Post>& Posten() const { return posten_; }
    void Lees(quint32 lijn, Boekingsregel& r) const {
        const char* p = blok_.data() + lijn;
        const auto datumLengte = neem<qint32>(p);
        p += datumLengte;
        r.regel = neem<qint64>(p);
        neemTekst(p, r.s);
        r.datum = QDate::fromJulianDay(neem<qint64>(p));
        neemTekst(p, r.relat);
        neemTekst(p, r.faktuur);
        r.reken = neem<qint64>(p);
        r.tegen = neem<qint64>(p);
        r.btwrek = neem<qint64>(p);
        r.bedrag = Bedrag::Centen(neem<qint64>(p));
        r.btw = Bedrag::Centen(neem<qint64>(p));
        neemTekst(p, r.omschrijving);
    }

  private:
    template <class T>
    void zet(T v) {
        const auto* b = reinterpret_cast<const char*>(&v);
        blok_.insert(blok_.end(), b, b + sizeof v);
    }
    void zet(const QString& t) {
        zet(qint32(t.isNull() ? -1 : t.size()));
        const auto* b = reinterpret_cast<const char*>(t.constData());
        blok_.insert(blok_.end(), b, b + t.size() * qsizetype(sizeof(QChar)));
    }
    template <class T>
    static T neem(const char*& p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    static void neemTekst(const char*& p, QString& t) {
        const auto n = neem<qint32>(p);
        if (n < 0) {
            t = QString();
            return;
        }
        t.resize(n);
        std::memcpy(t.data(), p, size_t(n) * sizeof(QChar));
        p += size_t(n) * sizeof(QChar);
    }
    QByteArrayView datum(quint32 lijn) const {
        const char* p = blok_.data() + lijn;
        const auto n = neem<qint32>(p);
        return {p, n};
    }
    std::vector<char> blok_;
    std::vector<Post> posten_;
};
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
    // One pass over the period's lines: each account's entries counted (for the walk's batches),
    // and whether there is anything to print.
    std::vector<qint64> nummers;
    for (const RekeningBlok& blok : o.rekeningen)
        nummers.push_back(blok.nummer);
    platform::Cursor c(db, periodeRegels(nummers), {van, tot}, AdminSchema::Tabel("TABELB"));
    Boekingsregel r;
    while (c.Next()) {
        size_t geraaktePlekken[3];
        const int n = geraakt(c, plek, geraaktePlekken);
        if (n == 0) continue;
        double regelNummer = 0;
        if (!c.Getal(KolRegel, regelNummer)) o.opVolgorde = false;
        r.reken = c.Int(KolReken);
        r.tegen = c.Int(KolTegen);
        r.btwrek = c.Int(KolBtwRek);
        r.bedrag = c.Amount(KolBedrag);
        r.btw = c.Amount(KolBtw);
        for (int i = 0; i < n; ++i) {
            RekeningBlok& blok = o.rekeningen[geraaktePlekken[i]];
            ++blok.posten;
            if (!postVan(r, blok.nummer).IsNul()) o.leeg = false;
        }
    }
    if (!c.Ok()) return std::nullopt;
    return o;
}

namespace {
// One account's entries to `post` and its end to `blokEinde`, from `regels` (a walk that hands
// each line with its entry's amount to the function it is given); false when a read failed.
template <class Regels>
bool rekeningBlok(const RekeningBlok& blok, Regels&& regels, const PostFn& post, const BlokFn& blokEinde,
                  Totalen& totalen) {
    Bedrag debet, credit;
    bool posten = false;
    const bool gelezen = regels([&](const Boekingsregel& r, const Bedrag& b) {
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
    return true;
}
} // namespace

bool Doorloop(const Overzicht& o, const PostFn& post, const BlokFn& blokEinde, Totalen& totalen,
              const std::function<void(qint64, qint64)>& voortgang) {
    totalen = {};
    if (!o.db) return false;
    const auto aantal = qint64(o.rekeningen.size());
    const auto klaar = [&](size_t i) {
        if (voortgang) voortgang(qint64(i) + 1, aantal);
    };
    const qint64 grens = std::max<qint64>(1, o.partij);
    Partij partij;
    Boekingsregel r;
    for (size_t i = 0; i < o.rekeningen.size();) {
        const RekeningBlok& eerste = o.rekeningen[i];
        if (!o.opVolgorde || eerste.posten > grens) {
            // Alone, through its indexes: more entries than a batch holds.
            const bool gelezen = rekeningBlok(
                eerste, [&](auto&& regel) { return RegelsVan(*o.db, eerste.nummer, o.van, o.tot, regel); }, post,
                blokEinde, totalen);
            if (!gelezen) return false;
            klaar(i++);
            continue;
        }
        // A batch: the following accounts as long as their entries together stay within the
        // bound, their lines gathered in one pass over the period's lines.
        size_t eind = i;
        qint64 samen = 0;
        std::unordered_map<qint64, size_t> plek;
        std::vector<qint64> nummers;
        while (eind < o.rekeningen.size() && o.rekeningen[eind].posten <= grens &&
               samen + o.rekeningen[eind].posten <= grens) {
            samen += o.rekeningen[eind].posten;
            plek.emplace(o.rekeningen[eind].nummer, eind - i);
            nummers.push_back(o.rekeningen[eind].nummer);
            ++eind;
        }
        partij.Leeg();
        {
            platform::Cursor c(*o.db, periodeRegels(nummers), {o.van, o.tot}, AdminSchema::Tabel("TABELB"));
            while (c.Next()) {
                size_t geraaktePlekken[3];
                const int n = geraakt(c, plek, geraaktePlekken);
                if (n == 0) continue;
                double regelNummer = 0;
                if (!c.Getal(KolRegel, regelNummer)) return false; // the lines changed since they were counted
                partij.Voeg(c, geraaktePlekken, n, regelNummer, r);
            }
            if (!c.Ok()) return false;
        }
        partij.Orden();
        const auto& posten = partij.Posten();
        auto p = posten.begin();
        for (size_t j = i; j < eind; ++j) {
            const RekeningBlok& blok = o.rekeningen[j];
            const quint32 eigenPlek = quint32(j - i);
            rekeningBlok(
                blok,
                [&](auto&& regel) {
                    for (; p != posten.end() && p->plek == eigenPlek; ++p) {
                        partij.Lees(p->lijn, r);
                        regel(r, postVan(r, blok.nummer));
                    }
                    return true;
                },
                post, blokEinde, totalen);
            klaar(j);
        }
        i = eind;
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
