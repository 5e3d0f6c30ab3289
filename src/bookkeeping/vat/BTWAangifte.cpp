#include "bookkeeping/vat/BTWAangifte.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/relations/BuitenlandseDebiteur.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"

#include <QLocale>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace BTWAangifte {

namespace {

// One group of the period's booking lines: the lines that agree in everything the return
// distinguishes, with their sums in cents.
struct Groep {
    QString soort, sub, code30; // journal kind, relation kind, VAT code of an article line
    int btwCode = 0;
    qint64 reken = 0, btwRek = 0;
    bool metRelatie = false, buitenland = false;
    qint64 bedrag = 0, btw = 0;
};

// The columns of the period's lines that the return tells apart: journal kind, relation kind,
// the VAT code of an article line (the description's character as the invoice store puts it),
// VAT code, account, VAT account, whether the line has a relation, and whether that relation is
// a foreign debtor (BuitenlandseDebiteur's rule; for a code-0 article line: whether its
// invoice went to one). The foreign debtors' numbers are a set the engine builds once (a
// non-correlated IN).
QStringList GroepKolommen() {
    const QString buitenlands = QStringLiteral("(SELECT d.NUM FROM TABELD d WHERE %1)")
                                    .arg(BuitenlandseDebiteur::Voorwaarde(QStringLiteral("d.BTW_LANDCO")));
    const QString klasse = FactuurOmschrijving::KlasseSql(QStringLiteral("b.Omschrijv"));
    return {QStringLiteral("trim(b.DB_Soort)"),
            QStringLiteral("trim(b.SubAdmin)"),
            QStringLiteral("CASE WHEN trim(b.SubAdmin) = 'F' THEN %1 ELSE '' END").arg(klasse),
            QStringLiteral("b.BTW_CODE"),
            QStringLiteral("b.Reken"),
            QStringLiteral("b.BTW_Rek"),
            QStringLiteral("b.Relat <> 0"),
            QStringLiteral("CASE WHEN trim(b.SubAdmin) = 'D' THEN b.Relat IN %1 "
                           "WHEN trim(b.SubAdmin) = 'F' AND %2 = '0' THEN EXISTS (SELECT 1 "
                           "FROM TABELB f WHERE f.Faktuur = b.Faktuur AND trim(f.SubAdmin) = 'D' "
                           "AND trim(f.DB_Soort) = 'F' AND f.Relat IN %1) "
                           "ELSE 0 END")
                .arg(buitenlands, klasse)};
}

// How the period's lines are read: in one pass over the table when the period spans a good part
// of the booked dates (as the trial balance reads it), through the date index when it is short.
QString Lezing(platform::Database& db, const QDate& van, const QDate& tot) {
    return PeriodeCijfers::LeesHeleTabel(db, van, tot) ? QStringLiteral("NOT INDEXED") : QString();
}

// The period's lines grouped by SQLite (GROUP BY), the sums in its own arithmetic.
std::optional<std::vector<Groep>> LeesGroepen(platform::Database& db, const QString& lezing, const QDate& van,
                                              const QDate& tot) {
    const QString sql = QStringLiteral("SELECT %1, sum(b.Bedrag), sum(b.BTW_BEDRAG) FROM TABELB b %2 "
                                       "WHERE b.Datum BETWEEN ? AND ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8")
                            .arg(GroepKolommen().join(QStringLiteral(", ")), lezing);
    auto q = db.Query(sql, {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    if (!q) return std::nullopt;
    std::vector<Groep> groepen;
    while (q->next()) {
        Groep g;
        g.soort = q->value(0).toString();
        g.sub = q->value(1).toString();
        g.code30 = q->value(2).toString();
        g.btwCode = q->value(3).toInt();
        g.reken = static_cast<qint64>(q->value(4).toDouble());
        g.btwRek = static_cast<qint64>(q->value(5).toDouble());
        g.metRelatie = q->value(6).toInt() != 0;
        g.buitenland = q->value(7).toInt() != 0;
        g.bedrag = q->value(8).toLongLong();
        g.btw = q->value(9).toLongLong();
        groepen.push_back(g);
    }
    return groepen;
}

// A line's share of the intra-community supplies (cents; null for a line that is none): what the
// foreign debtors' lines of the invoicing and sales journals move on the debtors' account (the
// IC list's lines).
QString IcKolom() {
    return QStringLiteral("CASE WHEN %2 THEN %1 END")
        .arg(OpenPosten::AandeelSql(QStringLiteral("b")),
             BuitenlandseDebiteur::IcRegels(QStringLiteral("b")));
}

// The intra-community supplies of the period in cents, summed by SQLite.
std::optional<qint64> IcLeveringen(platform::Database& db, const QString& lezing, const QDate& van,
                                   const QDate& tot) {
    auto q =
        db.Query(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM TABELB b %2 WHERE b.Datum BETWEEN ? AND ?")
                     .arg(IcKolom(), lezing),
                 {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toLongLong();
}

// Whether the period holds a booking line other than the opening balance.
bool HeeftBoekingen(const std::vector<Groep>& groepen) {
    return std::any_of(groepen.begin(), groepen.end(), [](const Groep& g) { return g.soort != QLatin1String("B"); });
}

// A sum over the groups that match; nullopt when none matches (the SQL sum over no lines).
std::optional<qint64> Som(const std::vector<Groep>& groepen, const std::function<bool(const Groep&)>& past,
                          qint64 Groep::*veld) {
    std::optional<qint64> som;
    for (const Groep& g : groepen)
        if (past(g)) som = som.value_or(0) + g.*veld;
    return som;
}

// a / b rounded to the nearest whole number, halves away from zero (b > 0).
qint64 Deel(qint64 a, qint64 b) {
    const qint64 q = (a < 0 ? -a : a);
    const qint64 r = (q + b / 2) / b;
    return a < 0 ? -r : r;
}

// The first three digits of an account, compared as digits (1701 and 1702 share "170").
QString Voorvoegsel(qint64 reken) {
    return QString::number(reken).left(3);
}

QString FoutTekst(platform::Database& db) {
    return QStringLiteral("Het BTW-overzicht kon niet worden berekend (%1).").arg(db.LastError());
}

// The first account of the chart marked as a collective account of this kind ("D" or "C").
std::optional<qint64> Verzamelrekening(platform::Database& db, const char* soort, QString& fout) {
    bool gelezen = false;
    const auto r = RelatieOpzoeken::VerzamelRekening(db, QString::fromLatin1(soort), &gelezen);
    if (!gelezen) {
        fout = FoutTekst(db);
        return std::nullopt;
    }
    if (!r) {
        fout =
            QStringLiteral("Er is geen grootboekrekening voor de %1 (subadministratie %2) in het grootboek. "
                           "Voer deze eerst in.")
                .arg(soort[0] == 'D' ? QStringLiteral("debiteuren") : QStringLiteral("crediteuren"),
                     QString::fromLatin1(soort));
        return std::nullopt;
    }
    return r->nummer;
}

// The marked collective account of this kind, 0 when the chart marks none (no line is then on
// it); nullopt when the chart cannot be read.
std::optional<qint64> VerzamelrekeningOfNul(platform::Database& db, const char* soort) {
    bool gelezen = false;
    const auto r = RelatieOpzoeken::VerzamelRekening(db, QString::fromLatin1(soort), &gelezen);
    if (!gelezen) return std::nullopt;
    return r ? r->nummer : 0;
}

// Box 5b: the input tax of the period as a positive amount in cents, which is what the period's
// lines give the accounts of the reclaimable codes (3, 4, 7, 8; those with an account and a rate,
// a shared account once) by the ledger's own definition of a line's contribution. A purchase
// stores its VAT part with the opposite sign of its amount, and whether that part lands on the
// VAT account as it stands or turned depends on the line's shape (on the creditors' account or
// on a cost account with the relation); the ledger's rule knows every shape, so the return
// cannot disagree with the ledger. Opening-balance lines are last year's and stay out.
// The accounts, as an SQL list; empty when no code has both.
QString VoorbelastingRekeningen(const Tarieven& t) {
    QStringList rekeningen;
    for (int k : {3, 4, 7, 8})
        if (t.rekening[k] > 0 && t.honderdsten[k] > 0 && !rekeningen.contains(QString::number(t.rekening[k])))
            rekeningen << QString::number(t.rekening[k]);
    return rekeningen.join(',');
}

// The input tax summed by SQLite.
std::optional<qint64> Voorbelasting(platform::Database& db, const QString& rekeningen, const QString& lezing,
                                    qint64 crediteuren, qint64 debiteuren, const QDate& van,
                                    const QDate& tot) {
    if (rekeningen.isEmpty()) return 0;
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(CASE WHEN a IN (%1) THEN eigen ELSE 0 END), 0) "
                       "+ coalesce(sum(CASE WHEN t IN (%1) AND %2 THEN tegen ELSE 0 END), 0) "
                       "+ coalesce(sum(CASE WHEN w IN (%1) AND %3 THEN btw ELSE 0 END), 0) "
                       "FROM (SELECT %4 FROM TABELB %5 WHERE Datum BETWEEN ? AND ? AND DB_Soort <> 'B')")
            .arg(rekeningen, QString::fromLatin1(PeriodeCijfers::TegenTelt), PeriodeCijfers::BtwTelt(),
                 QString::fromLatin1(PeriodeCijfers::BijdrageKolommen), lezing);
    auto q = db.Query(sql, {crediteuren, debiteuren, van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toLongLong();
}

// What the return reads from the period's lines: their groups, the intra-community supplies and
// the input tax (cents).
struct Periode {
    std::vector<Groep> groepen;
    qint64 ic = 0;
    qint64 voorbelasting = 0;
};

// Every line of the period with the columns a line's contributions depend on
// (PeriodeCijfers::LijnKolommen: its journal kind, accounts, relation and amounts), and beside them
// the bare columns its group and its IC share are told by (BuitenlandseDebiteur::IcKolommen:
// relation kind and the accounts as stored; description, VAT code, invoice). Parameters: the
// creditors' and the debtors' collective account (given back as columns: the contribution rule
// that takes them is the program's, PeriodeCijfers::Regel), the first and the last day. The group's
// texts and the IC share are worked out from the bare columns in the program (LeesPeriode), so
// SQLite makes no text and no expression per line.
QString PeriodeSelect(const QString& lezing) {
    return QStringLiteral("SELECT %1, %2, b.Omschrijv AS lijnOmschrijving, b.BTW_CODE AS lijnCode, "
                          "b.Faktuur AS lijnFaktuur, ? AS crediteuren, ? AS debiteuren FROM TABELB b %3 "
                          "WHERE b.Datum BETWEEN ? AND ?")
        .arg(QLatin1String(PeriodeCijfers::LijnKolommen), QLatin1String(BuitenlandseDebiteur::IcKolommen), lezing);
}

// Whether an invoice went to a foreign debtor: it holds a debtor line of the invoicing journal to a
// foreign debtor, of any date. One parameter: the invoice number.
QString FactuurBuitenlandSql() {
    return QStringLiteral("SELECT EXISTS (SELECT 1 FROM TABELB f WHERE f.Faktuur = ? AND trim(f.SubAdmin) = 'D' "
                          "AND trim(f.DB_Soort) = 'F' AND f.Relat IN (SELECT d.NUM FROM TABELD d WHERE %1))")
        .arg(BuitenlandseDebiteur::Voorwaarde(QStringLiteral("d.BTW_LANDCO")));
}

// One group's key as the program reads it: the journal kind and the relation kind as trim() gives
// them (one character, 0 for none), the invoice line's class (its one ASCII character, 0 for none,
// Overig for any other character: the return compares it with digits only), and the numbers.
struct Sleutel {
    static constexpr char Overig = char(0x80);
    char soort = 0, sub = 0, klasse = 0;
    bool relatie = false, buitenland = false;
    int code = 0;
    qint64 reken = 0, btwRek = 0;
    bool operator==(const Sleutel&) const = default;
};
struct SleutelHash {
    size_t operator()(const Sleutel& k) const {
        quint64 h = (quint64(quint8(k.soort)) << 56) ^ (quint64(quint8(k.sub)) << 48) ^
                    (quint64(quint8(k.klasse)) << 40) ^ (quint64(k.relatie) << 33) ^ (quint64(k.buitenland) << 32) ^
                    quint32(k.code);
        for (const qint64 v : {k.reken, k.btwRek}) {
            h = (h ^ quint64(v)) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        return size_t(h);
    }
};

// The period read once. Whole-cent amounts are summed here as they are read: SQLite's GROUP BY
// sorted every line on eight keys, and the IC supplies and the input tax were two more passes.
// A line's IC share is BuitenlandseDebiteur::IcRegel's, the input tax PeriodeCijfers::Regel's.
// A line with anything else (a fraction of a cent, a text, a sum beyond 64 bits, a journal or
// relation kind of more than one character or outside ASCII) leaves the sums to SQLite's own
// statements, whose arithmetic covers every case. The groups are keyed by the values the return
// compares, so lines SQLite would group apart (1701 and 1701.0) meet here; every figure is a sum
// over groups that match, which whole cents leave the same.
std::optional<Periode> LeesPeriode(platform::Database& db, const QDate& van, const QDate& tot,
                                   const QString& voorbelastingRekeningen, qint64 crediteuren,
                                   qint64 debiteuren) {
    const QString lezing = Lezing(db, van, tot);
    Periode p;
    const auto icRegel = BuitenlandseDebiteur::IcRegel::Lees(db);
    bool geheel = icRegel.has_value();
    if (geheel) {
        std::unordered_map<Sleutel, size_t, SleutelHash> index;
        // The input tax: what each line that is no opening balance gives those accounts, by the
        // ledger's own rule (PeriodeCijfers::Regel).
        std::vector<double> voorRekeningen;
        for (const QString& r : voorbelastingRekeningen.split(',', Qt::SkipEmptyParts))
            voorRekeningen.push_back(r.toDouble());
        std::optional<PeriodeCijfers::Regel> regel;
        if (!voorRekeningen.empty()) {
            regel = PeriodeCijfers::Regel::Lees(db, {crediteuren, debiteuren});
            if (!regel) return std::nullopt;
        }
        platform::Cursor c(db, PeriodeSelect(lezing),
                           {crediteuren, debiteuren, van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
        const PeriodeCijfers::LijnLezer lezer(c);
        const BuitenlandseDebiteur::IcRegel::Lezer icLezer(*icRegel, c);
        const int kSoort = c.Index(QStringLiteral("lijnSoort")), kRelat = c.Index(QStringLiteral("lijnRelat")),
                  kSub = c.Index(QStringLiteral("lijnSub")), kOmschrijving = c.Index(QStringLiteral("lijnOmschrijving")),
                  kCode = c.Index(QStringLiteral("lijnCode")), kFaktuur = c.Index(QStringLiteral("lijnFaktuur"));
        // Whether the line is no opening balance (`DB_Soort <> 'B'` as its column compares, letter
        // case aside; a null is none).
        // The kind columns' bytes of the current row (Cursor::Utf8), read once: every rule below
        // looks at them.
        QByteArrayView soortBytes, subBytes;
        const auto telt = [&] {
            if (c.IsNull(kSoort)) return false;
            const QByteArrayView t = soortBytes;
            return !(t.size() == 1 && (t[0] == 'B' || t[0] == 'b'));
        };
        const auto voorbelasting = [&](const PeriodeCijfers::Lijn& l) {
            if (!regel || !telt()) return true;
            PeriodeCijfers::Bijdrage bij[3];
            const int n = regel->Bijdragen(l, bij);
            for (int k = 0; k < n; ++k)
                if (std::find(voorRekeningen.begin(), voorRekeningen.end(), bij[k].rek) != voorRekeningen.end() &&
                    __builtin_add_overflow(p.voorbelasting, bij[k].bedrag, &p.voorbelasting))
                    return false;
            return n >= 0;
        };
        // A whole number of the column, 0 for null; false for anything else.
        const auto getal = [&](int k, qint64& uit) {
            uit = 0;
            return c.IsNull(k) || c.Geheel(k, uit);
        };
        // A number as SQLite compares it with another (a double holds it exactly); false for a
        // text or a whole number past 2^53, true with `leeg` for null.
        const auto vergelijkbaar = [&](int k, double& uit, bool& leeg) {
            leeg = c.IsNull(k);
            return leeg || c.ExactGetal(k, uit);
        };
        const auto tel = [](qint64 w, qint64& som) { return !__builtin_add_overflow(som, w, &som); };
        // A journal or relation kind as trim() gives it (spaces off both ends): 0 for null or
        // empty, else its one printable ASCII character; false for anything else.
        const auto teken = [&](int k, QByteArrayView t, char& uit) {
            uit = 0;
            if (c.IsNull(k)) return true;
            if (!c.IsTekst(k)) return false;
            qsizetype b = 0, e = t.size();
            while (b < e && t[b] == ' ')
                ++b;
            while (e > b && t[e - 1] == ' ')
                --e;
            if (e == b) return true;
            const auto ch = static_cast<unsigned char>(t[b]);
            if (e - b > 1 || ch < 0x21 || ch > 0x7e) return false;
            uit = char(ch);
            return true;
        };
        // Whether an invoice went to a foreign debtor, asked once per invoice.
        std::unordered_map<double, bool> facturen;
        const auto factuurBuitenland = [&](bool& uit) {
            double f = 0;
            bool leeg = false;
            if (!vergelijkbaar(kFaktuur, f, leeg)) return false;
            uit = false;
            if (leeg) return true;
            if (f == 0) f = 0; // -0.0 is 0
            if (const auto gevonden = facturen.find(f); gevonden != facturen.end()) {
                uit = gevonden->second;
                return true;
            }
            const QVariant waarde = c.IsGeheel(kFaktuur) ? QVariant(c.Int(kFaktuur)) : QVariant(f);
            auto q = db.Query(FactuurBuitenlandSql(), {waarde});
            if (!q || !q->next()) return false;
            uit = q->value(0).toInt() != 0;
            facturen.emplace(f, uit);
            return true;
        };
        Sleutel vorige;
        Groep* laatste = nullptr; // lines of one group often follow each other
        PeriodeCijfers::Lijn l;
        while (geheel && c.Next()) {
            Sleutel s;
            qint64 code = 0, ic = 0;
            soortBytes = c.Utf8(kSoort);
            subBytes = c.Utf8(kSub);
            geheel = lezer.Lees(l) && teken(kSoort, soortBytes, s.soort) && teken(kSub, subBytes, s.sub) &&
                     getal(kCode, code) && code == static_cast<int>(code) && icLezer.Aandeel(soortBytes, subBytes, ic);
            if (!geheel) break;
            // (an account as the return compares it: the number's whole part)
            s.reken = static_cast<qint64>(l.reken);
            s.btwRek = static_cast<qint64>(l.btwRek);
            s.relatie = l.relatie;
            s.code = static_cast<int>(code);
            if (s.sub == 'F' && !c.IsNull(kOmschrijving)) {
                // The invoice line's class (FactuurOmschrijving's character).
                if (!(geheel = c.IsTekst(kOmschrijving))) break;
                const QByteArrayView k = FactuurOmschrijving::KlasseUtf8(c.Utf8(kOmschrijving));
                s.klasse = k.isEmpty()                                               ? char(0)
                           : k.size() == 1 && static_cast<unsigned char>(k[0]) < 0x80 ? k[0]
                                                                                      : Sleutel::Overig;
            }
            // A debtor line: whether its relation is a foreign debtor; a code-0 article line:
            // whether its invoice went to one.
            if (s.sub == 'D') {
                double r = 0;
                bool leeg = false;
                if (!(geheel = vergelijkbaar(kRelat, r, leeg))) break;
                s.buitenland = !leeg && icRegel->Buitenlands(r);
            } else if (s.sub == 'F' && s.klasse == '0') {
                if (!(geheel = factuurBuitenland(s.buitenland))) break;
            }
            if (!laatste || !(s == vorige)) {
                auto [it, nieuw] = index.try_emplace(s, p.groepen.size());
                if (nieuw) {
                    const auto tekst = [](char t) {
                        return t == 0                 ? QString()
                               : t == Sleutel::Overig ? QString(QChar(0xFFFD))
                                                      : QString(QLatin1Char(t));
                    };
                    Groep g;
                    g.soort = tekst(s.soort);
                    g.sub = tekst(s.sub);
                    g.code30 = tekst(s.klasse);
                    g.btwCode = s.code;
                    g.reken = s.reken;
                    g.btwRek = s.btwRek;
                    g.metRelatie = s.relatie;
                    g.buitenland = s.buitenland;
                    p.groepen.push_back(g);
                }
                laatste = &p.groepen[it->second];
                vorige = s;
            }
            geheel = tel(l.bedrag, laatste->bedrag) && tel(l.btwBedrag, laatste->btw) && tel(ic, p.ic) &&
                     voorbelasting(l);
        }
        if (!c.Ok()) return std::nullopt;
    }
    if (geheel) return p;
    const auto groepen = LeesGroepen(db, lezing, van, tot);
    const auto ic = groepen ? IcLeveringen(db, lezing, van, tot) : std::nullopt;
    const auto voor =
        ic ? Voorbelasting(db, voorbelastingRekeningen, lezing, crediteuren, debiteuren, van, tot)
           : std::nullopt;
    if (!voor) return std::nullopt;
    return Periode{*groepen, *ic, *voor};
}

// Whether the period holds a line of the invoicing journal (its kind "F" as trim() gives it, as
// Factureert compares).
bool HeeftFactuurRegel(const std::vector<Groep>& groepen) {
    return std::any_of(groepen.begin(), groepen.end(), [](const Groep& g) { return g.soort == QLatin1String("F"); });
}

// Whether the invoicing journal holds any line, whatever its date; nullopt when the lines cannot
// be read.
std::optional<bool> Factureert(platform::Database& db) {
    auto q = db.Query(QStringLiteral("SELECT 1 FROM TABELB WHERE trim(DB_Soort) = 'F' LIMIT 1"));
    if (!q) return std::nullopt;
    return q->next();
}

// True when an earlier code of `codes` before `k` has the same account: the account is then
// counted for that code only.
bool Gedeeld(const Tarieven& t, std::initializer_list<int> codes, int k) {
    for (int j : codes) {
        if (j == k) return false;
        if (t.rekening[j] == t.rekening[k]) return true;
    }
    return false;
}

// The first reclaimable code whose account is booked on (any date) while it has no rate.
std::optional<QString> OntbrekendPercentage(platform::Database& db, const Tarieven& t) {
    for (int k : {3, 4, 7, 8}) {
        if (t.rekening[k] <= 0 || t.honderdsten[k] != 0) continue;
        auto q = db.Query(QStringLiteral("SELECT 1 FROM TABELB WHERE Reken = ? LIMIT 1"), {t.rekening[k]});
        if (!q || q->next()) return QString::fromLatin1(MeldingGeenPercentage) + QString::number(k);
    }
    return std::nullopt;
}

// The rates shown and the VAT each rate gives on its row's turnover; 5a their sum.
void VulBerekend(Aangifte& a, const Tarieven& t) {
    const std::pair<Regel*, int> rijen[] = {{&a.hoog, 1}, {&a.laag, 2}, {&a.btw5, 5}, {&a.btw6, 6}};
    a.berekend5a = 0;
    for (auto [r, k] : rijen) {
        r->percentage = t.honderdsten[k];
        r->berekend = Deel(r->omzet * r->percentage, 100);
        a.berekend5a += r->berekend;
    }
    a.nul.percentage = 0;
    a.nul.berekend = 0;
}

void VulTotalen(Aangifte& a) {
    a.totaal = a.hoog.omzet + a.laag.omzet + a.btw5.omzet + a.btw6.omzet + a.nul.omzet + a.buitenland;
    a.geboekt5a = a.hoog.geboekt + a.laag.geboekt + a.btw5.geboekt + a.btw6.geboekt;
    a.geboekt5g = a.geboekt5a - a.geboekt5b;
    // Input tax is booked only; the computed amount to pay takes it as booked.
    a.berekend5b = a.geboekt5b * 100;
    a.berekend5g = a.berekend5a - a.berekend5b;
}

bool IsArtikel(const Groep& g, const char* code) {
    return g.soort == QLatin1String("F") && g.sub == QLatin1String("F") && g.code30 == QLatin1String(code);
}

// Turnover of the article lines of one VAT code, shown positive (article lines are credit).
qint64 ArtikelOmzet(const std::vector<Groep>& gr, const char* code) {
    return -Heel(Som(
                     gr, [&](const Groep& g) { return IsArtikel(g, code); }, &Groep::bedrag)
                     .value_or(0));
}

} // namespace

qint64 Heel(qint64 centen) {
    return Deel(centen, 100);
}

qint64 Afgekapt(qint64 centen) {
    return centen / 100; // integer division cuts toward zero
}

std::optional<Tarieven> LeesTarieven(platform::Database& db, const QDate& dag, QString& fout) {
    const int kolom = BTW::KolomVoorDatum(dag.toString(Qt::ISODate));
    if (kolom == 0) {
        fout =
            QStringLiteral("Er zijn geen BTW-percentages voor de datum %1.").arg(dag.toString("dd-MM-yyyy"));
        return std::nullopt;
    }
    auto q = db.Query(QStringLiteral("SELECT BTW_ID, BTW_REK, BTW_PERC%1 FROM TABELW").arg(kolom));
    if (!q) {
        fout = FoutTekst(db);
        return std::nullopt;
    }
    Tarieven t;
    while (q->next()) {
        const qint64 id = q->value(0).toLongLong();
        if (id < 1 || id > 8) continue;
        t.rekening[id] = static_cast<qint64>(q->value(1).toDouble());
        qint64 h = 0;
        if (platform::GeschaaldVanDouble(q->value(2).toDouble(), 2, h) == platform::Leesuitkomst::Goed)
            t.honderdsten[id] = h;
    }
    return t;
}

Resultaat BerekenGrootboek(platform::Database& db, const QDate& van, const QDate& tot) {
    Resultaat uit;
    const auto t = LeesTarieven(db, van, uit.fout);
    if (!t) return uit;
    const auto deb = Verzamelrekening(db, "D", uit.fout);
    if (!deb) return uit;
    const auto cred = Verzamelrekening(db, "C", uit.fout);
    if (!cred) return uit;
    const auto periode = LeesPeriode(db, van, tot, VoorbelastingRekeningen(*t), *cred, *deb);
    if (!periode) {
        uit.fout = FoutTekst(db);
        return uit;
    }
    const auto& gr = periode->groepen;
    if (!HeeftBoekingen(gr)) {
        uit.geenBoekingen = true;
        return uit;
    }
    const qint64 D = *deb;
    Aangifte a;
    const auto acc = [&](int k) { return t->rekening[k]; };
    const auto telt = [&](int k, std::initializer_list<int> codes) {
        return acc(k) > 0 && !Gedeeld(*t, codes, k);
    };
    const auto uitgaand = {1, 2, 5, 6};

    // The VAT of the sales and normal journals of one code that pays VAT (cents, credit negative
    // in the books, so the VAT due comes out positive).
    const auto verkoopBTW = [&](int k) -> qint64 {
        if (!telt(k, uitgaand) || t->honderdsten[k] <= 0) return 0;
        const qint64 r = acc(k);
        const QString vv = Voorvoegsel(r);
        qint64 d = 0;
        d -= Som(
                 gr, [&](const Groep& g) { return g.soort == "V" && g.reken == r; }, &Groep::bedrag)
                 .value_or(0);
        d -= Som(
                 gr, [&](const Groep& g) { return g.soort == "V" && g.reken == D && g.btwRek == r; },
                 &Groep::btw)
                 .value_or(0);
        d += Som(
                 gr,
                 [&](const Groep& g) {
                     return g.soort == "V" && g.metRelatie && g.reken != D && Voorvoegsel(g.reken) != vv &&
                            g.btwRek == r;
                 },
                 &Groep::btw)
                 .value_or(0);
        d -= Som(
                 gr, [&](const Groep& g) { return g.soort == "N" && g.reken == r; }, &Groep::bedrag)
                 .value_or(0);
        d -= Som(
                 gr, [&](const Groep& g) { return g.soort == "N" && g.btwRek == r; }, &Groep::btw)
                 .value_or(0);
        return d;
    };
    // The invoicing journal's VAT on the code's account, rounded to euros.
    const auto factuurBTW = [&](int k) -> qint64 {
        if (!telt(k, uitgaand)) return 0;
        const auto s = Som(
            gr, [&](const Groep& g) { return g.soort == "F" && g.reken == acc(k); }, &Groep::bedrag);
        return s ? -Heel(*s) * 100 : 0;
    };
    // Rows 1a and 1b: the codes 1 and 5, and 2 and 6; the booked VAT per code is kept as the
    // difference each code makes to the rounded row.
    const auto hoogLaag = [&](Regel& rij, int basis, int extra) {
        qint64 cel = factuurBTW(basis) + verkoopBTW(basis);
        a.geboekteBTW[basis] = Heel(cel);
        cel += verkoopBTW(extra);
        a.geboekteBTW[extra] = Heel(cel - a.geboekteBTW[basis] * 100);
        rij.geboekt = Heel(cel);
    };
    hoogLaag(a.hoog, 1, 5);
    hoogLaag(a.laag, 2, 6);

    // Rows BTW-5 and BTW-6: the invoiced and the normal-journal turnover of the code together,
    // with the sales to debtors at that code's VAT account; the VAT at the code's rate.
    const auto overig = [&](Regel& rij, int k, const char* code) {
        qint64 o = ArtikelOmzet(gr, code);
        o -= Heel(Som(
                      gr, [&](const Groep& g) { return g.soort == "N" && g.sub.isEmpty() && g.btwCode == k; },
                      &Groep::bedrag)
                      .value_or(0));
        if (telt(k, uitgaand)) {
            const qint64 r = acc(k);
            const auto opDeb = [&](const Groep& g) {
                return g.soort == "V" && g.metRelatie && g.btwRek == r && g.reken == D;
            };
            const auto opAnder = [&](const Groep& g) {
                return g.soort == "V" && g.metRelatie && g.btwRek == r && g.reken != r && g.reken != D;
            };
            o += Heel(Som(gr, opDeb, &Groep::bedrag).value_or(0) + Som(gr, opDeb, &Groep::btw).value_or(0));
            o -= Heel(Som(gr, opAnder, &Groep::bedrag).value_or(0) +
                      Som(gr, opAnder, &Groep::btw).value_or(0));
        }
        rij.omzet = o;
        rij.geboekt = Deel(o * t->honderdsten[k], 10000);
    };
    overig(a.btw5, 5, "5");
    overig(a.btw6, 6, "6");

    // Row 3: the intra-community supplies; row 1e: the zero-rate turnover of the invoices to
    // Dutch debtors.
    a.buitenland = Heel(periode->ic);
    a.nul.omzet =
        -Heel(Som(
                  gr, [](const Groep& g) { return IsArtikel(g, "0") && g.btwCode == 0 && !g.buitenland; },
                  &Groep::bedrag)
                  .value_or(0));

    // Rows 1a and 1b show the turnover that the booked VAT implies.
    for (int k : uitgaand)
        a.berekendeOmzet[k] =
            t->honderdsten[k] == 0 ? 0 : Deel(a.geboekteBTW[k] * 1000000, t->honderdsten[k]);
    a.hoog.omzet = Heel(a.berekendeOmzet[1] + a.berekendeOmzet[5]);
    a.laag.omzet = Heel(a.berekendeOmzet[2] + a.berekendeOmzet[6]);
    VulBerekend(a, *t);

    if (auto w = OntbrekendPercentage(db, *t)) a.waarschuwing = *w;

    a.geboekt5b = Heel(periode->voorbelasting);
    VulTotalen(a);
    uit.aangifte = a;
    return uit;
}

Resultaat BerekenFactuur(platform::Database& db, const QDate& van, const QDate& tot) {
    Resultaat uit;
    const auto t = LeesTarieven(db, van, uit.fout);
    if (!t) return uit;
    // Row 5b as on the ledger-based return, but only for an administration that invoices (its
    // invoicing journal holds a line, of any date): one that books its sales in the sales journal
    // and invoices nothing has no turnover on this return, and its input tax alone would make it
    // a claim. Without a marked collective account no line is on it.
    // The period read with its input tax answers the question whenever it holds an invoicing
    // line itself; only a period without one asks the whole table, which has no index that finds
    // such a line without walking the lines of every journal before it.
    std::optional<Periode> periode;
    std::optional<bool> factureert;
    QString fout; // why the first read stopped, should no later read give the period
    const auto crediteuren = VerzamelrekeningOfNul(db, "C");
    const auto debiteuren = crediteuren ? VerzamelrekeningOfNul(db, "D") : std::nullopt;
    if (debiteuren) {
        periode = LeesPeriode(db, van, tot, VoorbelastingRekeningen(*t), *crediteuren, *debiteuren);
        if (!periode) fout = FoutTekst(db);
        if (periode && HeeftFactuurRegel(periode->groepen)) factureert = true;
    }
    if (!factureert) {
        factureert = Factureert(db);
        if (factureert && !*factureert) {
            // The groups and the IC supplies do not hang on the input tax's accounts.
            if (periode)
                periode->voorbelasting = 0;
            else
                periode = LeesPeriode(db, van, tot, QString(), 0, 0);
        }
        if (!factureert) periode.reset();
    }
    if (!periode) {
        uit.fout = factureert && *factureert && !fout.isEmpty() ? fout : FoutTekst(db);
        return uit;
    }
    const auto& gr = periode->groepen;
    if (!HeeftBoekingen(gr)) {
        uit.geenBoekingen = true;
        return uit;
    }
    Aangifte a;
    a.hoog.omzet = ArtikelOmzet(gr, "1");
    a.laag.omzet = ArtikelOmzet(gr, "2");
    a.btw5.omzet = ArtikelOmzet(gr, "5");
    a.btw6.omzet = ArtikelOmzet(gr, "6");
    a.buitenland = Heel(
        Som(
            gr, [](const Groep& g) { return g.sub == "D" && g.soort == "F" && g.buitenland; }, &Groep::bedrag)
            .value_or(0));
    a.nul.omzet =
        -Heel(Som(
                  gr, [](const Groep& g) { return IsArtikel(g, "0") && !g.buitenland; }, &Groep::bedrag)
                  .value_or(0));
    VulBerekend(a, *t);

    // The VAT booked in the invoicing journal on each code's account, cut to whole euros toward
    // zero (33.60 booked files 33).
    const auto uitgaand = {1, 2, 5, 6};
    const std::pair<Regel*, int> rijen[] = {{&a.hoog, 1}, {&a.laag, 2}, {&a.btw5, 5}, {&a.btw6, 6}};
    for (auto [rij, k] : rijen) {
        const qint64 r = t->rekening[k];
        rij->geboekt = 0;
        if (r <= 0 || Gedeeld(*t, uitgaand, k)) continue;
        const auto s = Som(
            gr, [&](const Groep& g) { return g.soort == "F" && g.reken == r; }, &Groep::bedrag);
        if (s) rij->geboekt = -Afgekapt(*s);
    }

    if (auto w = OntbrekendPercentage(db, *t)) a.waarschuwing = *w;

    a.geboekt5b = Heel(periode->voorbelasting);
    VulTotalen(a);
    uit.aangifte = a;
    return uit;
}

Resultaat Bereken(Soort soort, platform::Database& db, const QDate& van, const QDate& tot) {
    return soort == Soort::Grootboek ? BerekenGrootboek(db, van, tot) : BerekenFactuur(db, van, tot);
}

QString PeriodeSql(platform::Database& db, const QDate& van, const QDate& tot) {
    return PeriodeSelect(Lezing(db, van, tot));
}

namespace {

QString Procent(qint64 honderdsten, QChar decimaal) {
    return platform::GeschaaldNaarTekst(honderdsten, 2, decimaal);
}

QString Centen(qint64 centen, QChar decimaal) {
    return platform::GeschaaldNaarTekst(centen, 2, decimaal);
}

const QString Streep = QStringLiteral("---------------");

std::vector<QStringList> Leeg(Soort soort) {
    const bool g = soort == Soort::Grootboek;
    std::vector<QStringList> r(AantalRijen - 1, QStringList(AantalKolommen));
    const auto zet = [&](int rij, const QString& code, const QString& tekst) {
        r[rij - 1][Code] = code;
        r[rij - 1][Leveringen] = tekst;
    };
    zet(Hoog, "1a", "Hoog Tarief");
    zet(Laag, "1b", "Laag Tarief");
    zet(Btw5, g ? QString() : QStringLiteral("1a"), "BTW-5");
    zet(Btw6, g ? QString() : QStringLiteral("1b"), "BTW-6");
    zet(Nul, "1e", "0-tarief");
    zet(Buitenland, "3", "Buitenland");
    zet(Streep1, {}, Streep);
    zet(Totaal, {}, "Totaal");
    zet(R5a, "5a", "Verschuldigde omzetbelasting");
    zet(R5b, "5b", "Voorbelasting");
    zet(Streep2, {}, Streep);
    zet(R5g, "5g", "Totaal te betalen/terug");
    zet(Noot, {},
        g ? QStringLiteral("Het berekende bedrag is een geschat en theoretisch bedrag")
          : QStringLiteral("(*) = theoretisch en geschat bedrag"));
    r[Totaal - 1][Berekend] = r[Totaal - 1][Geboekt] = Streep;
    r[Streep2 - 1][Berekend] = r[Streep2 - 1][Geboekt] = Streep;
    r[R5b - 1][Percent] = r[R5g - 1][Percent] = QStringLiteral("*");
    return r;
}

} // namespace

std::vector<QStringList> BeginCellen(Soort soort, QChar decimaal) {
    auto r = Leeg(soort);
    for (int rij : {Hoog, Laag, Btw5, Btw6, Nul}) {
        r[rij - 1][Omzet] = r[rij - 1][Berekend] = r[rij - 1][Geboekt] = QStringLiteral("0");
        r[rij - 1][Percent] = Procent(0, decimaal);
    }
    r[Buitenland - 1][Omzet] = r[Totaal - 1][Omzet] = QStringLiteral("0");
    for (int rij : {R5a, R5b, R5g})
        r[rij - 1][Berekend] = r[rij - 1][Geboekt] = QStringLiteral("0");
    return r;
}

std::vector<QStringList> Cellen(Soort soort, const Aangifte& a, QChar decimaal) {
    auto r = Leeg(soort);
    const std::pair<int, const Regel*> rijen[] = {
        {Hoog, &a.hoog}, {Laag, &a.laag}, {Btw5, &a.btw5}, {Btw6, &a.btw6}, {Nul, &a.nul}};
    for (auto [rij, regel] : rijen) {
        r[rij - 1][Omzet] = QString::number(regel->omzet);
        r[rij - 1][Percent] = Procent(regel->percentage, decimaal);
        r[rij - 1][Berekend] = Centen(regel->berekend, decimaal);
        r[rij - 1][Geboekt] = QString::number(regel->geboekt);
    }
    r[Buitenland - 1][Omzet] = QString::number(a.buitenland);
    r[Totaal - 1][Omzet] = QString::number(a.totaal);
    const std::tuple<int, qint64, qint64> vijf[] = {
        {R5a, a.berekend5a, a.geboekt5a}, {R5b, a.berekend5b, a.geboekt5b}, {R5g, a.berekend5g, a.geboekt5g}};
    for (auto [rij, berekend, geboekt] : vijf) {
        r[rij - 1][Berekend] = Centen(berekend, decimaal);
        r[rij - 1][Geboekt] = QString::number(geboekt);
    }
    return r;
}

namespace {

// Right-aligned in n characters; a longer value keeps every character (the field widens).
QString L(int n, const QString& x) {
    return x.trimmed().rightJustified(n, ' ');
}
// Left-aligned in n characters, cut to n (the head lines).
QString R(int n, const QString& x) {
    return x.left(n).leftJustified(n, ' ');
}

} // namespace

QString RapportTekst(Soort soort, const Aangifte& a, const Kop& kop, QChar decimaal) {
    const bool g = soort == Soort::Grootboek;
    const auto c = Cellen(soort, a, decimaal);
    const auto cel = [&](int rij, int kolom) { return c[rij - 1][kolom]; };
    const QString nl = QStringLiteral("\r\n");
    const int G = g ? 11 : 10;
    QString t;
    t += nl;
    t += QString(70, '-') + nl;
    t += R(80, (g ? QStringLiteral("BTW-Overzicht obv grootboekindeling voor administratie ")
                  : QStringLiteral("BTW-Overzicht obv Gefactureerde omzet voor administratie ")) +
                   kop.administratie) +
         nl;
    t += R(80, "van " + kop.bedrijf + "||" + kop.adres + "||" + kop.postcode + "||" + kop.plaats) + nl;
    t += QString(70, '-') + nl;
    t += "Periode: " + kop.van + " tot en met " + kop.tot + " (boekjaar: " + kop.boekjaar + ")" + nl;
    t += "Opgesteld: " + kop.opgesteld.date().toString("dd-MM-yyyy") + '\t' +
         kop.opgesteld.time().toString("HH:mm:ss") + nl;
    t += QStringLiteral("\n") + nl + QStringLiteral("\n") + nl;
    t += QString(45, ' ') + "---------- BTW ----------" + nl;
    t += QStringLiteral("Leveringen:            Omzet:          %:       Berekend:     Geboekt:  ") + nl;
    t += QStringLiteral("---------------  ------------     --------   ------------  ------------") + nl;
    const auto regel = [&](const char* label, const QString& omzet, int rij, const QString& geboekt) {
        t += QString::fromLatin1(label) + L(10, omzet) + '\t' + L(12, cel(rij, Percent)) + '\t' +
             L(9, cel(rij, Berekend)) + '\t' + L(G, geboekt) + nl;
    };
    if (g) {
        const auto omzet = [&](int k) { return QString::number(Heel(a.berekendeOmzet[k])); };
        const auto btw = [&](int k) { return QString::number(a.geboekteBTW[k]); };
        regel("1a Hoog Tarief:    ", omzet(1), Hoog, btw(1));
        regel("1b Laag Tarief:    ", omzet(2), Laag, btw(2));
        regel("   BTW-5      :    ", omzet(5), Btw5, btw(5));
        regel("   BTW-6      :    ", omzet(6), Btw6, btw(6));
    } else {
        regel("1a Hoog Tarief:    ", cel(Hoog, Omzet), Hoog, cel(Hoog, Geboekt));
        regel("1b Laag Tarief:    ", cel(Laag, Omzet), Laag, cel(Laag, Geboekt));
    }
    const QString blanco = QString(224, ' ') + nl;
    t += blanco;
    regel("1e 0-Tarief   :    ", cel(Nul, Omzet), Nul, cel(Nul, Geboekt));
    t += blanco;
    t += "3  buitenland:     " + L(10, cel(Buitenland, Omzet)) + nl;
    t += blanco;
    t += QString(20, ' ') + "---------" + nl;
    const qint64 totaal =
        g ? Heel(a.berekendeOmzet[1] + a.berekendeOmzet[2] + a.berekendeOmzet[5] + a.berekendeOmzet[6]) +
                a.nul.omzet + a.buitenland
          : a.totaal;
    t += "Totaal        :    " + L(10, QString::number(totaal)) + nl;
    t += blanco;
    t += QString(45, ' ') + "------------  ------------" + nl;
    const auto vijf = [&](const char* label, int rij) {
        t += QString::fromLatin1(label) + QString(15, ' ') + L(9, cel(rij, Berekend)) + '\t' +
             L(G, cel(rij, Geboekt)) + nl;
    };
    vijf("5a Verschuldigde Omzetbelasting  ", R5a);
    vijf("5b Voorbelasting                 ", R5b);
    t += QString(48, ' ') + nl;
    t += QString(45, ' ') + "-------------  ------------" + nl;
    vijf("5g  Totaal te betalen/terug      ", R5g);
    t += QString(45, ' ') + "=============  ============" + nl;
    t += blanco;
    t += (g ? QStringLiteral("Het berekende bedrag is een geschat en theoretisch bedrag")
            : QStringLiteral("Het berekende bedrag is een geschat en theoretisch bedrag.")) +
         nl;
    t += nl;
    return t;
}

} // namespace BTWAangifte
