#include "bookkeeping/bookings/RekeningControle.h"

#include "bookkeeping/journals/DagBoeken.h"
#include "platform/Cursor.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace RekeningControle {

namespace {

struct Lezer {
    platform::Database& db;
    Resultaat& r;
    // A sum in cents; a failed statement marks the check incomplete and counts as no value.
    std::optional<qint64> waarde(const QString& sql, const QVariantList& params) {
        auto q = db.Query(sql, params);
        if (!q) {
            if (r.volledig) r.fout = db.LastError();
            r.volledig = false;
            return std::nullopt;
        }
        if (!q->next() || q->value(0).isNull()) return std::nullopt;
        return q->value(0).toLongLong();
    }
};

} // namespace

bool Resultaat::HeeftVerschil() const {
    for (const auto& v : verschillen)
        if (!v.Verschil.IsNul()) return true;
    return false;
}

namespace {

// The temporary table of the verdicts, made where needed and emptied.
bool leegFacturen(platform::Database& db) {
    return db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ControleFacturen (Faktuur REAL)")) &&
           db.Exec(QStringLiteral("DELETE FROM temp.ControleFacturen"));
}

// One invoice's sum, in whole cents, in number order: out of balance when it is not 0.00.
void beoordeel(FactuurControle& c, qint64 nummer, qint64 som, const std::function<void(qint64)>& stap) {
    if (som != 0) {
        c.facturen.push_back(nummer);
        c.verschil += platform::Bedrag::Centen(som);
    }
    ++c.gecontroleerd;
    if (stap) stap(c.gecontroleerd);
}

// The numbers out of balance kept in the temporary table, in one statement: a statement per number
// would be a write of the temporary file each.
void bewaarFacturen(platform::Database& db, FactuurControle& c) {
    if (c.facturen.empty()) return;
    QStringList nummers;
    nummers.reserve(qsizetype(c.facturen.size()));
    for (qint64 f : c.facturen)
        nummers << QString::number(f);
    if (!db.Exec(QStringLiteral("INSERT INTO temp.ControleFacturen (Faktuur) SELECT value FROM json_each(?)"),
                 {QLatin1Char('[') + nummers.join(QLatin1Char(',')) + QLatin1Char(']')})) {
        if (c.volledig) c.fout = db.LastError();
        c.volledig = false;
    }
}

} // namespace

FactuurControle ControleerFacturen(platform::Database& db, const QString& dagboek, const FactuurKeuze& keuze,
                                   const std::function<void(qint64)>& stap) {
    FactuurControle c;
    const auto mislukt = [&] {
        if (c.volledig) c.fout = db.LastError();
        c.volledig = false;
    };
    if (!leegFacturen(db)) {
        mislukt();
        return c;
    }
    if (dagboek.isEmpty()) return c;
    QString sql = QStringLiteral("SELECT coalesce(b.Faktuur, 0), sum(coalesce(b.Bedrag, 0)) FROM TABELB b "
                                 "WHERE b.S = ? AND b.DB_Soort = 'F'");
    QVariantList params{dagboek};
    if (keuze.van && keuze.tot) {
        sql += QStringLiteral(" AND b.Datum BETWEEN ? AND ?");
        params << keuze.van->toString(Qt::ISODate) << keuze.tot->toString(Qt::ISODate);
    }
    if (!keuze.zonderNummer) sql += QStringLiteral(" AND coalesce(b.Faktuur, 0) <> 0");
    // The debtors' numbers are read once into a list: TABELD has no index on its number, and a
    // look-up per line would read the whole table for each.
    if (keuze.alleenMetDebiteur) sql += QStringLiteral(" AND b.Relat IN (SELECT d.NUM FROM TABELD d)");
    sql += QStringLiteral(" GROUP BY coalesce(b.Faktuur, 0) ORDER BY 1");
    {
        auto q = db.Query(sql, params);
        if (!q) {
            mislukt();
            return c;
        }
        while (q->next())
            beoordeel(c, q->value(0).toLongLong(), q->value(1).toLongLong(), stap);
    }
    bewaarFacturen(db, c);
    return c;
}

qint64 AantalFacturen(platform::Database& db, const QString& dagboek) {
    return db
        .Scalar(QStringLiteral("SELECT count(DISTINCT Faktuur) FROM TABELB WHERE S = ? AND DB_Soort = 'F'"),
                {dagboek})
        .toLongLong();
}

bool VergeetFacturen(platform::Database& db) {
    return db.Exec(QStringLiteral("DELETE FROM temp.ControleFacturen"));
}

namespace {

// A journal the check examines: code and kind as TABELC gives them (the kind in capitals), its
// contra account as the list writes it ("0" for none) and as a number.
struct Journaal {
    QString code, soort, tegen;
    qint64 tegenGetal = 0;
};

// What the lines give the journals and invoices, summed in one pass over the line table.
struct Sommen {
    std::vector<qint64> journaal; // per journal, its own part (deelB below)
    struct OpRekening {
        qint64 andereDanN = 0; // lines of another kind than N booked on the account
        qint64 andereDanF = 0; // lines of another kind than F booked on the account
        bool gezienF = false;  // ... of which at least one with an amount (a sum of none is no value)
    };
    std::unordered_map<qint64, OpRekening> rekening; // per contra account of a journal
    std::vector<std::pair<qint64, qint64>> facturen; // invoice number and sum, in number order
};

// Text as the line table's text columns compare it (COLLATE NOCASE): ASCII letters folded, every
// other byte as it is.
void voegGevouwenToe(std::string& uit, QByteArrayView t) {
    for (char ch : t)
        uit += ch >= 'A' && ch <= 'Z' ? char(ch + ('a' - 'A')) : ch;
}

// A line's journal code and kind as one key: the code's length first, so no two pairs meet.
void sleutel(std::string& uit, QByteArrayView code, QByteArrayView soort) {
    uit.clear();
    const quint32 n = quint32(code.size());
    uit.append(reinterpret_cast<const char*>(&n), sizeof n);
    voegGevouwenToe(uit, code);
    voegGevouwenToe(uit, soort);
}

// The sums of every journal's and invoice's statement below, from one pass over the line table in
// its stored order: each statement walked its index and fetched its lines one by one, together
// several times what one pass costs. The period's bounds are compared by SQLite, text is compared
// as its columns compare it (ASCII letter case folded). nullopt when a line holds what the
// program does not compare or sum exactly as SQLite does (a number stored as text or with a
// fraction, an amount stored as a double, a text column holding another kind of value, amounts
// whose sizes together pass 64 bits)
// or a statement failed: the caller then asks SQLite statement by statement.
std::optional<Sommen> leesSommen(platform::Database& db, const std::vector<Journaal>& journalen,
                                 const QString& factuurDagboek, const QDate& van, const QDate& tot) {
    Sommen s;
    s.journaal.assign(journalen.size(), 0);
    std::unordered_map<std::string, std::vector<size_t>> perSleutel;
    // Per journal which rule sums its lines: N, I or V (one rule), any other kind.
    enum Aard : char { KasBank, InkoopVerkoop, Ander };
    std::vector<Aard> aard;
    for (size_t j = 0; j < journalen.size(); ++j) {
        const QString& soort = journalen[j].soort;
        aard.push_back(soort == QLatin1String("N")                                       ? KasBank
                       : soort == QLatin1String("I") || soort == QLatin1String("V") ? InkoopVerkoop
                                                                                        : Ander);
        std::string k;
        sleutel(k, journalen[j].code.toUtf8(), journalen[j].soort.toUtf8());
        perSleutel[k].push_back(j);
        s.rekening[journalen[j].tegenGetal];
    }
    std::string factuurCode;
    voegGevouwenToe(factuurCode, factuurDagboek.toUtf8());
    std::unordered_set<qint64> debiteuren;
    if (!factuurDagboek.isEmpty()) {
        platform::Cursor d(db, QStringLiteral("SELECT NUM FROM TABELD"));
        while (d.Next()) {
            qint64 num = 0;
            if (d.HeleWaarde(0, num))
                debiteuren.insert(num);
            else if (!d.IsNull(0))
                return std::nullopt;
        }
        if (!d.Ok()) return std::nullopt;
    }
    std::unordered_map<qint64, qint64> facturen;

    enum { kS, kSoort, kReken, kTegen, kSub, kRelat, kFaktuur, kBedrag, kBtw, kPeriode };
    platform::Cursor c(db,
                       QStringLiteral("SELECT S, DB_Soort, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Bedrag, "
                                      "BTW_BEDRAG, Datum BETWEEN ? AND ? FROM TABELB"),
                       {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    // A column's value, or none for null: text in a text column, a whole number in a number column.
    struct Tekst {
        QByteArrayView t;
        bool er = false;
    };
    struct Getal {
        qint64 v = 0;
        bool er = false;
    };
    const auto tekst = [&](int i, Tekst& t) {
        t.er = !c.IsNull(i);
        if (t.er && !c.IsTekst(i)) return false;
        t.t = t.er ? c.Utf8(i) : QByteArrayView();
        return true;
    };
    const auto geheel = [&](int i, Getal& g) {
        g.er = !c.IsNull(i);
        g.v = 0;
        return !g.er || c.Geheel(i, g.v);
    };
    const auto nummer = [&](int i, Getal& g) {
        g.er = !c.IsNull(i);
        g.v = 0;
        return !g.er || c.HeleWaarde(i, g.v);
    };
    const auto isSoort = [](const Tekst& t, char kleineLetter) {
        return t.er && t.t.size() == 1 && (t.t[0] == kleineLetter || t.t[0] == kleineLetter - ('a' - 'A'));
    };
    // Every amount's size added up: while that stays within 64 bits, no sum in any order passes them.
    quint64 grootte = 0;
    const auto erbij = [&](qint64 v) {
        return !__builtin_add_overflow(grootte, v < 0 ? quint64(0) - quint64(v) : quint64(v), &grootte) &&
               grootte <= quint64(std::numeric_limits<qint64>::max());
    };
    std::string k;
    Tekst code, soort, sub;
    Getal reken, tegen, relat, faktuur, bedrag, btw, periode;
    // A column that no rule reads for a line is not read: only what a line's own sums compare must
    // be a value the program takes exactly.
    while (c.Next()) {
        if (!tekst(kSoort, soort) || !nummer(kReken, reken) || !geheel(kBedrag, bedrag) || !erbij(bedrag.v))
            return std::nullopt;
        if (!soort.er) continue; // every rule compares the kind: a line without one counts nowhere
        if (reken.er)
            if (auto r = s.rekening.find(reken.v); r != s.rekening.end()) {
                if (!isSoort(soort, 'n')) r->second.andereDanN += bedrag.v;
                if (!isSoort(soort, 'f')) {
                    r->second.andereDanF += bedrag.v;
                    r->second.gezienF = r->second.gezienF || bedrag.er;
                }
            }
        if (!tekst(kS, code)) return std::nullopt;
        if (!code.er) continue;
        bool tegenGelezen = false, periodeGelezen = false;
        const auto leesTegen = [&] { return std::exchange(tegenGelezen, true) || nummer(kTegen, tegen); };
        const auto inPeriode = [&] {
            if (!std::exchange(periodeGelezen, true)) geheel(kPeriode, periode);
            return periode.v != 0;
        };
        sleutel(k, code.t, soort.t);
        if (auto p = perSleutel.find(k); p != perSleutel.end())
            for (size_t j : p->second) {
                if (aard[j] == Ander) {
                    s.journaal[j] += bedrag.v;
                    continue;
                }
                if (!leesTegen()) return std::nullopt;
                if (aard[j] == KasBank) {
                    if (tegen.er && tegen.v == journalen[j].tegenGetal) s.journaal[j] += bedrag.v;
                } else if (inPeriode()) {
                    if (tegen.v != 0 && (!tekst(kSub, sub) || !sub.er || sub.t.isEmpty())) {
                        if (sub.er && !c.IsTekst(kSub)) return std::nullopt;
                        continue;
                    }
                    if (!geheel(kBtw, btw) || !erbij(btw.v)) return std::nullopt;
                    s.journaal[j] += bedrag.v + btw.v;
                }
            }
        if (!factuurCode.empty() && isSoort(soort, 'f') && size_t(code.t.size()) == factuurCode.size() &&
            inPeriode()) {
            if (!nummer(kFaktuur, faktuur) || !nummer(kRelat, relat)) return std::nullopt;
            if (faktuur.v == 0 || !relat.er || !debiteuren.contains(relat.v)) continue;
            k.clear();
            voegGevouwenToe(k, code.t);
            if (k == factuurCode) facturen[faktuur.v] += bedrag.v;
        }
    }
    if (!c.Ok()) return std::nullopt;
    s.facturen.assign(facturen.begin(), facturen.end());
    std::sort(s.facturen.begin(), s.facturen.end());
    return s;
}

} // namespace

Resultaat Controleer(platform::Database& db, const QDate& van, const QDate& tot) {
    Resultaat r;
    Lezer lees{db, r};

    // The invoice journal, and every other journal by kind and code.
    module1ext::DagboekVerschilRegel facturen;
    const auto factuurCode = DagBoeken::EersteCodeVanSoort(db, QStringLiteral("F"));
    if (factuurCode)
        facturen.Dagboek = *factuurCode;
    else {
        r.volledig = false;
        r.fout = db.LastError();
    }
    std::vector<Journaal> journalen;
    QString journaalFout;
    if (auto q =
            db.Query(QStringLiteral("SELECT boek, DB_Soort, Tegenreken FROM TABELC ORDER BY DB_Soort, boek"));
        q) {
        while (q->next()) {
            const QString soort = q->value(1).toString().trimmed().toUpper();
            if (soort == QLatin1String("F")) continue;
            const QVariant tv = q->value(2);
            Journaal d{q->value(0).toString().trimmed(), soort,
                       tv.isNull() ? QStringLiteral("0") : QString::number(static_cast<qint64>(tv.toDouble()))};
            d.tegenGetal = d.tegen.toLongLong();
            journalen.push_back(d);
        }
    } else {
        journaalFout = db.LastError();
    }
    const std::optional<Sommen> sommen =
        factuurCode && journaalFout.isEmpty() && van.isValid() && tot.isValid()
            ? leesSommen(db, journalen, facturen.Dagboek, van, tot)
            : std::nullopt;

    // Invoice pass: the invoice journal's lines in the period that carry a debtor, summed per
    // invoice number; every invoice is tested, the last of the period too.
    FactuurControle c;
    if (sommen) {
        if (!leegFacturen(db)) {
            c.volledig = false;
            c.fout = db.LastError();
        } else if (!facturen.Dagboek.isEmpty()) {
            for (const auto& [nummer, som] : sommen->facturen)
                beoordeel(c, nummer, som, {});
            bewaarFacturen(db, c);
        }
    } else {
        c = ControleerFacturen(db, facturen.Dagboek,
                               {.van = van, .tot = tot, .zonderNummer = false, .alleenMetDebiteur = true});
    }
    r.facturen = c.facturen;
    facturen.Verschil = c.verschil;
    if (!c.volledig) {
        if (r.volledig) r.fout = c.fout;
        r.volledig = false;
    }
    r.verschillen.push_back(facturen);
    if (!journaalFout.isEmpty()) {
        if (r.volledig) r.fout = journaalFout;
        r.volledig = false;
    }

    // Journal pass: every journal but the invoice journal, by kind and code.
    for (size_t j = 0; j < journalen.size(); ++j) {
        const Journaal& d = journalen[j];
        const qint64 tegen = d.tegenGetal;
        const Sommen::OpRekening* opTegen = sommen ? &sommen->rekening.at(tegen) : nullptr;
        qint64 deelA = 0, deelB = 0, opgeslagen = 0;
        if (d.soort == QLatin1String("N")) {
            if (tegen != 0)
                deelA = opTegen ? opTegen->andereDanN
                                : lees.waarde(QStringLiteral(
                                                  "SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort <> 'N' AND Reken = ?"),
                                              {tegen})
                                      .value_or(0);
            deelB = sommen ? -sommen->journaal[j]
                           : -lees.waarde(QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ? AND DB_Soort = ? "
                                                         "AND Tegen_REKE = ?"),
                                          {d.code, d.soort, tegen})
                                  .value_or(0);
            if (d.tegen != QLatin1String("0"))
                opgeslagen = lees.waarde(QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ?"), {tegen})
                                 .value_or(0);
        } else if (d.soort == QLatin1String("I") || d.soort == QLatin1String("V")) {
            // A purchase or sales journal balances as the booking screen lets it close: a line
            // booked against the contra account without a relation carries its own counter-entry
            // and adds nothing, every other line counts with its VAT. Summing every amount would
            // call a journal closed at 0,00 out of balance by its combined lines.
            if (sommen) {
                deelB = -sommen->journaal[j];
            } else {
                QString sql =
                    QStringLiteral("SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB "
                                   "WHERE (coalesce(Tegen_REKE, 0) = 0 OR coalesce(SubAdmin, '') <> '') "
                                   "AND S = ? AND DB_Soort = ?");
                QVariantList params{d.code, d.soort};
                if (van.isValid() && tot.isValid()) {
                    sql += QStringLiteral(" AND Datum BETWEEN ? AND ?");
                    params << van.toString(Qt::ISODate) << tot.toString(Qt::ISODate);
                }
                deelB = -lees.waarde(sql, params).value_or(0);
            }
        } else {
            deelB = sommen ? sommen->journaal[j]
                           : lees.waarde(QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ? AND DB_Soort = ?"),
                                         {d.code, d.soort})
                                 .value_or(0);
        }
        const qint64 verwacht = deelA + deelB;
        r.laatste = Dagboek{d.code, d.soort, d.tegen, platform::Bedrag::Centen(verwacht)};
        module1ext::DagboekVerschilRegel regel;
        if (verwacht != opgeslagen) {
            // An account whose stored total is empty is not judged; a missing account is.
            bool leegBedrag = false;
            if (auto q =
                    db.Query(QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ? LIMIT 1"), {tegen});
                q) {
                leegBedrag = q->next() && q->value(0).isNull();
            } else {
                if (r.volledig) r.fout = db.LastError();
                r.volledig = false;
            }
            if (!leegBedrag) {
                const auto direct =
                    opTegen ? (opTegen->gezienF ? std::optional<qint64>(opTegen->andereDanF) : std::nullopt)
                            : lees.waarde(QStringLiteral(
                                              "SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort <> 'F' AND Reken = ?"),
                                          {tegen});
                if (direct && *direct != opgeslagen) {
                    regel.Dagboek = d.code;
                    regel.Verschil = platform::Bedrag::Centen(verwacht - opgeslagen);
                }
            }
        }
        r.verschillen.push_back(regel);
    }
    return r;
}

} // namespace RekeningControle
