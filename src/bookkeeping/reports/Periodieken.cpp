/*
 * Builds the balance sheet, the profit and loss account, the equity course and the trial balance
 * as rows of text, and lays such rows out as a report. Amounts are whole cents, debit positive and
 * credit negative; the first three read the accounts by kind and group, turn the sign of the
 * credit side for display and write the cells into a grid in memory. The trial balance takes two
 * steps: BerekenSaldi fills working columns of TABELR from a period's booking lines, and Saldi
 * shows what those columns hold when it runs. RapportTekst runs no query: it picks cells from
 * finished rows by the column numbers the statements wrote them under.
 */
#include "bookkeeping/reports/Periodieken.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/ledger/GrootBoekGroepen.h"
#include "common/output/Csv.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QSet>
#include <cmath>
#include <map>

namespace Periodieken {

namespace {

using platform::Bedrag;

const QString Streep12 = QStringLiteral("------------");
const QString Streep14 = QStringLiteral("--------------");
const QString CrLf = QStringLiteral("\r\n");

// An amount in cents as "#0.00" with the decimal sign of the user; nothing for no value.
QString tekst(std::optional<qint64> centen) {
    // No value gives an empty cell, while an amount of 0 is written out as a zero, so the two stay
    // apart on the statement. Of the user's decimal sign only the first character counts, and a
    // comma stands in when none is set.
    if (!centen) return {};
    return Bedrag::Centen(*centen).Tekst(
        false, module1ext::DecimaalTeken.isEmpty() ? QChar(',') : module1ext::DecimaalTeken.at(0));
}
// The explicit optional sends the call to the overload above; passing the plain number on would
// call this function again without end.
QString tekst(qint64 centen) {
    return tekst(std::optional<qint64>(centen));
}
// Turns the sign of a credit amount for display. No value stays no value, so its cell stays empty
// instead of showing a zero.
std::optional<qint64> omgekeerd(std::optional<qint64> c) {
    return c ? std::optional<qint64>(-*c) : std::nullopt;
}
// For columns that hold whole cents, where 123450 is 1234.50. NULL becomes no value, not 0.
std::optional<qint64> centen(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toLongLong();
}

// One account as a statement shows it. Both amounts keep the ledger's sign, and an amount is
// without a value when its column is NULL; bedrag goes under the current year, bedragv under the
// year before.
struct Rekening {
    qint64 reken = 0;
    QString nummer; // as the grid shows it
    QString naam;
    qint64 groep = 0;
    qint64 kp = 0;
    std::optional<qint64> bedrag, bedragv;
};

// A group with its accounts, which may be none: a group row without accounts is kept by
// leesGroepen, and the statements print nothing for it.
struct Groep {
    qint64 nummer = 0;
    QString naam;
    std::vector<Rekening> rekeningen; // by account number
    // A group without a name shows under its number.
    QString Naam() const { return naam.isEmpty() ? QString::number(nummer) : naam; }
    // The group's count and sums; an empty value counts as 0.
    qint64 S() const {
        qint64 s = 0;
        for (const auto& r : rekeningen)
            s += r.bedrag.value_or(0);
        return s;
    }
    // The same sum over the amounts of the year before. Both sums keep the ledger's sign, so a
    // caller on the credit side negates them itself.
    qint64 SV() const {
        qint64 s = 0;
        for (const auto& r : rekeningen)
            s += r.bedragv.value_or(0);
        return s;
    }
};

// The groups of one kind in group-number order, each number once (the first name), with their
// accounts; then every account whose group has no row of this kind, each as a group of its own
// carrying the account's name (so it is on a line and its total is accounted for).
std::optional<std::vector<Groep>> leesGroepen(platform::Database& db, const QString& tabel,
                                              const QString& soort) {
    std::vector<Groep> groepen;
    // Maps a group number to its position in the vector, not to an address, because the vector may
    // move its elements while it grows.
    std::map<qint64, size_t> index;
    {
        const auto rijen = GrootBoekGroepen::GroepenVanSoort(db, soort);
        if (!rijen) return std::nullopt;
        for (const auto& [g, naam] : *rijen) {
            if (index.count(g)) continue;
            index[g] = groepen.size();
            groepen.push_back({g, naam, {}});
        }
    }
    // Only the copy has a cost-centre column.
    const QString kp = tabel == QLatin1String("TABELK") ? QStringLiteral("kostplaats") : QStringLiteral("0");
    // Table and column names cannot be bound, so they go into the text; the kind is bound. The
    // order by account within a group is what keeps each group's accounts sorted, as they are
    // simply appended. The constant 0 for a table without cost centres keeps the column positions
    // the same.
    auto q = db.Query(QStringLiteral("SELECT reken, naamrekeni, groep, %2, bedrag, bedragv FROM %1 "
                                     "WHERE soort = ? ORDER BY groep, reken")
                          .arg(tabel, kp),
                      {soort});
    if (!q) return std::nullopt;
    // Accounts without a group row are collected apart and appended after the loop, so they follow
    // the listed groups. Their number is not added to the index: accounts 1500 and 1510 that both
    // name an unlisted group 99 become two groups of one account, each printed without a subtotal.
    std::vector<Groep> los;
    while (q->next()) {
        Rekening r;
        // The number is read as a double and cut to a whole one, so a column stored as 1300.0
        // gives 1300.
        r.reken = static_cast<qint64>(q->value(0).toDouble());
        r.nummer = PeriodeCijfers::RekeningTekst(q->value(0));
        r.naam = q->value(1).toString();
        r.groep = static_cast<qint64>(q->value(2).toDouble());
        r.kp = static_cast<qint64>(q->value(3).toDouble());
        r.bedrag = centen(q->value(4));
        r.bedragv = centen(q->value(5));
        const auto it = index.find(r.groep);
        if (it != index.end())
            groepen[it->second].rekeningen.push_back(r);
        else
            los.push_back({r.groep, r.naam, {r}});
    }
    groepen.insert(groepen.end(), los.begin(), los.end());
    return groepen;
}

// The sum of one column over one kind; nullopt for no value at all.
std::optional<qint64> som(platform::Database& db, const QString& tabel, const char* kolom, const char* soort,
                          bool& ok) {
    // Column, table and kind are put into the statement's text, not bound, so callers must pass
    // fixed names from the code and no user input.
    const QVariant v =
        db.Scalar(QStringLiteral("SELECT sum(%1) FROM %2 WHERE soort = '%3'").arg(kolom, tabel, soort));
    // Only an invalid variant counts as a failure; a NULL sum, as SQL gives over no rows, is just
    // no value. The flag is cleared here and never set, so a caller can run several sums with one
    // flag and test it once at the end.
    if (!v.isValid()) ok = false;
    return centen(v);
}

// Cost centre 0 means none and shows as an empty cell. Accounts read from a table without that
// column carry 0 as well.
QString kp(const Rekening& r) {
    return r.kp ? QString::number(r.kp) : QString();
}

// The statement grid: row 0 the header (left to the screen), data rows from 1; it starts with
// the header and one empty row, as the screens' grids do.
class Rooster {
  public:
    // Starts with two rows, so Laatste() is 1 while a caller's own row counter is still 0. A
    // caller that appends one row per line therefore has its grid one row ahead of its counter:
    // after the first line the counter is 1 and Laatste() is 2.
    explicit Rooster(int kolommen) : kolommen_(kolommen), rijen_(2, QStringList(kolommen)) {}
    int Laatste() const { return int(rijen_.size()) - 1; }
    void VoegToe() { rijen_.emplace_back(kolommen_); }
    // Writes a cell; a row past the end is made first.
    void Zet(int r, int k, const QString& t) {
        // Rows are made on demand, so a write below the grid cannot miss; the column is not
        // checked and must lie within the width given at construction.
        while (r > Laatste())
            VoegToe();
        rijen_[r][k] = t;
    }
    // Writes the row's own number into column 0, over whatever stood there.
    void ZetNummer(int r) { Zet(r, 0, QString::number(r)); }
    // Returns a copy without row 0, so the first row of a statement is grid row 1.
    std::vector<QStringList> Rijen() const { return {rijen_.begin() + 1, rijen_.end()}; }

  private:
    int kolommen_;
    std::vector<QStringList> rijen_;
};

// Columns of the two-sided statements.
enum Kol { Nr = 0, LNaam, LKp, LJaar, LVorig, Tussen, RNr, RNaam, RKp, RJaar, RVorig };

} // namespace

// --- balance sheet ---------------------------------------------------------------------------

std::optional<Staat> Balans(platform::Database& db, bool kort) {
    // The balance sheet reads TABELK, the copy with cost centres; the other statements read
    // TABELR.
    const QString tabel = QStringLiteral("TABELK");
    const auto activa = leesGroepen(db, tabel, QStringLiteral("A"));
    const auto passiva = leesGroepen(db, tabel, QStringLiteral("P"));
    if (!activa || !passiva) return std::nullopt;
    Rooster g(TweeZijdigKolommen);
    Staat s;
    s.titel = kort ? QStringLiteral("PeriodeCijfers BalansVerKort") : QStringLiteral("PeriodeCijfers Balans");

    // Moves the counter to the next row and leaves it there as a blank line. The left side (1)
    // appends a grid row every time; the right side (2) fills rows the left side already made, and
    // Zet adds one when they run out.
    auto legeRegel = [&](int zijde, int& r) {
        ++r;
        if (zijde == 1) {
            g.VoegToe();
            g.ZetNummer(r);
            for (int k : {LNaam, LKp, LJaar, LVorig})
                g.Zet(r, k, {});
        } else {
            g.ZetNummer(r);
            for (int k : {RNr, RKp, RJaar})
                g.Zet(r, k, {});
        }
    };
    // Writes the rule on the left (1), the right (2) or both sides (3). For one side the counter
    // ends on the row below the rule, where the caller puts the total at once. For both sides it
    // stays on the rule itself, and the caller must step on before writing.
    auto streepRegel = [&](int zijde, int& r) {
        ++r;
        if (zijde != 2) g.VoegToe();
        g.ZetNummer(r);
        if (zijde != 2) {
            g.Zet(r, LNaam, {});
            g.Zet(r, LJaar, Streep12), g.Zet(r, LVorig, Streep12);
        }
        if (zijde != 1) {
            g.Zet(r, RNaam, {});
            g.Zet(r, RJaar, Streep12), g.Zet(r, RVorig, Streep12);
        }
        if (zijde != 3) ++r;
    };

    int r = 0;
    if (!kort) {
        for (const Groep& gr : *activa) {
            const qint64 n = qint64(gr.rekeningen.size());
            qint64 k = 0;
            for (const Rekening& a : gr.rekeningen) {
                ++r;
                g.VoegToe();
                g.Zet(r, Nr, a.nummer);
                // A group of one account takes the group's name and gets no subtotal. The cut at
                // 29 characters matches the name column of the report text.
                g.Zet(r, LNaam, (n == 1 ? gr.naam : a.naam).left(29));
                g.Zet(r, LKp, kp(a));
                g.Zet(r, LJaar, tekst(a.bedrag));
                g.Zet(r, LVorig, tekst(a.bedragv));
                // The counter k moves only in groups of more than one account and reaches n at the
                // last one, which triggers the rule and the subtotal. A group of two accounts
                // fills rows 1 and 2, the rule row 3, the subtotal row 4 and a blank row 5.
                if (n > 1 && ++k == n) {
                    // Appends the row for the subtotal; streepRegel appends the one for the rule.
                    // Two rows for two steps of the counter keep the grid exactly one row ahead of
                    // it.
                    g.VoegToe();
                    streepRegel(1, r);
                    g.Zet(r, Nr, a.nummer);
                    g.Zet(r, LNaam, gr.naam.left(29));
                    g.Zet(r, LKp, kp(a));
                    g.Zet(r, LJaar, tekst(gr.S()));
                    g.Zet(r, LVorig, tekst(gr.SV()));
                }
                if (n == 1 || k == n) legeRegel(1, r);
            }
        }
    } else {
        for (const Groep& gr : *activa) {
            if (gr.rekeningen.empty()) continue;
            ++r;
            g.VoegToe();
            g.ZetNummer(r);
            g.Zet(r, LNaam, gr.naam);
            g.Zet(r, LKp, {});
            // A group sum counts empty amounts as 0, so this cell is filled even when none of the
            // group's accounts has an amount.
            g.Zet(r, LJaar, tekst(gr.S()));
            g.Zet(r, LVorig, tekst(gr.SV()));
        }
    }
    // The last grid row after the left side, one past its last line. The right side starts again
    // at the top and reuses the rows up to here; the closing total must come below it.
    const int E = g.Laatste();
    r = 0;
    // Adds a row once the right side has come down to the end of the left. Called after the
    // counter has moved, before the row is written.
    auto voorbij = [&] {
        if (r >= E) g.VoegToe();
    };
    for (const Groep& gr : *passiva) {
        const qint64 n = qint64(gr.rekeningen.size());
        if (kort) {
            if (n == 0) continue;
            ++r;
            voorbij();
            g.ZetNummer(r);
            g.Zet(r, Tussen, {});
            g.Zet(r, RNaam, gr.naam);
            g.Zet(r, RKp, {});
            g.Zet(r, RJaar, tekst(-gr.S()));
            g.Zet(r, RVorig, tekst(-gr.SV()));
            continue;
        }
        // The same steps as on the left, with the sign turned: an account of -400.00 shows as
        // 400.00. The subtotal follows the last account of a group of two or more, and a blank
        // line follows each group.
        qint64 k = 0;
        for (const Rekening& p : gr.rekeningen) {
            ++r;
            voorbij();
            g.ZetNummer(r);
            g.Zet(r, RNr, p.nummer);
            g.Zet(r, RNaam, (n == 1 ? gr.naam : p.naam).left(29));
            g.Zet(r, RKp, kp(p));
            g.Zet(r, RJaar, tekst(omgekeerd(p.bedrag)));
            g.Zet(r, RVorig, tekst(omgekeerd(p.bedragv)));
            if (n > 1 && ++k == n) {
                voorbij();
                streepRegel(2, r);
                voorbij();
                g.ZetNummer(r);
                g.Zet(r, RNr, p.nummer);
                g.Zet(r, RNaam, gr.naam.left(29));
                g.Zet(r, RKp, kp(p));
                g.Zet(r, RJaar, tekst(-gr.S()));
                g.Zet(r, RVorig, tekst(-gr.SV()));
            }
            if (n == 1 || k == n) {
                voorbij();
                legeRegel(2, r);
            }
        }
    }

    // Closing section: the equity of the start of the year, its change and the totals.
    bool ok = true;
    // The equity at the start is the sum over kind Q. It is a credit, so it is negated here to
    // count as positive in the sums below.
    const qint64 B = -som(db, tabel, "bedrag", "Q", ok).value_or(0);
    const qint64 BV = -som(db, tabel, "bedragv", "Q", ok).value_or(0);
    // The equity accounts are listed one by one without groups, each on a line of its own, with
    // the sign turned as for the liabilities.
    auto q = db.Query(QStringLiteral("SELECT reken, naamrekeni, kostplaats, bedrag, bedragv FROM TABELK "
                                     "WHERE soort = 'Q' ORDER BY reken"));
    if (!q) return std::nullopt;
    while (q->next()) {
        Rekening e;
        e.naam = q->value(1).toString();
        e.kp = static_cast<qint64>(q->value(2).toDouble());
        ++r;
        g.VoegToe();
        g.ZetNummer(r);
        g.Zet(r, RNaam, e.naam.left(29));
        g.Zet(r, RKp, kp(e));
        g.Zet(r, RJaar, tekst(omgekeerd(centen(q->value(3)))));
        g.Zet(r, RVorig, tekst(omgekeerd(centen(q->value(4)))));
    }
    q.reset();
    // The asset sums are kept as optionals next to their plain values: the calculation needs a
    // number, while the total line stays empty when there is no asset amount at all.
    const auto somA = som(db, tabel, "bedrag", "A", ok), somAV = som(db, tabel, "bedragv", "A", ok);
    const qint64 A = somA.value_or(0), AV = somAV.value_or(0);
    const qint64 P = som(db, tabel, "bedrag", "P", ok).value_or(0);
    const qint64 PV = som(db, tabel, "bedragv", "P", ok).value_or(0);
    // One test covers all the sums above, since each of them can only clear the flag.
    if (!ok) return std::nullopt;
    // The change in equity is what remains of assets and liabilities after the opening equity.
    // With assets 1000.00, liabilities -400.00 and opening equity 500.00 it is 1000 - 400 - 500 =
    // 100.00, and the equity line below shows 600.00.
    const qint64 C = A + P - B, CV = AV + PV - BV;
    ++r;
    g.VoegToe();
    g.ZetNummer(r);
    g.Zet(r, RNaam, QStringLiteral("Toe/Afname"));
    g.Zet(r, RJaar, tekst(C));
    g.Zet(r, RVorig, tekst(CV));
    if (!kort) {
        g.VoegToe();
        streepRegel(2, r);
        g.VoegToe();
        g.ZetNummer(r);
        g.Zet(r, RNaam, QStringLiteral("Vermogen"));
        g.Zet(r, RJaar, tekst(B + C));
        g.Zet(r, RVorig, tekst(BV + CV));
    }
    g.VoegToe();
    legeRegel(2, r);
    // The closing rule and totals must stand below both sides, so the counter goes down to the end
    // of the left side when the right side is shorter.
    if (r < E) r = E;
    streepRegel(3, r);
    g.VoegToe();
    ++r;
    g.ZetNummer(r);
    g.Zet(r, LNaam, QStringLiteral("Totaal"));
    g.Zet(r, LJaar, tekst(somA));
    // The right side prints the asset total too. The two are equal by the way the change was
    // worked out: liabilities 400.00, opening equity 500.00 and change 100.00 make the 1000.00 of
    // the assets.
    g.Zet(r, RJaar, tekst(somA));
    g.Zet(r, LVorig, tekst(somAV));
    g.Zet(r, RVorig, tekst(somAV));
    g.Zet(r, RNaam, QStringLiteral("Totaal"));
    s.rijen = g.Rijen();
    return s;
}

// --- profit and loss account -------------------------------------------------------------------

std::optional<Staat> Exploitatie(platform::Database& db, bool kort) {
    const QString tabel = QStringLiteral("TABELR");
    const auto kosten = leesGroepen(db, tabel, QStringLiteral("K"));
    const auto opbrengsten = leesGroepen(db, tabel, QStringLiteral("O"));
    if (!kosten || !opbrengsten) return std::nullopt;
    Rooster g(TweeZijdigKolommen);
    Staat s;
    s.titel = kort ? QStringLiteral("PeriodeCijfers ExploitatieRekening Verkort")
                   : QStringLiteral("PeriodeCijfers ExploitatieRekening");
    int r = 0;
    // Cost side: every line adds a row; revenue side: a row is added only when it is missing.
    auto plaats = [&](int zijde) {
        ++r;
        if (zijde == 1)
            g.VoegToe();
        else if (r > g.Laatste())
            g.VoegToe();
    };
    // Unlike the balance sheet's rule, this one leaves the counter on the row below it for every
    // side, both sides together included, so the caller writes the total without stepping on.
    auto streepRegel = [&](int zijde) {
        if (zijde == 3) {
            ++r;
            g.VoegToe();
        } else
            plaats(zijde);
        g.ZetNummer(r);
        if (zijde != 2) {
            g.Zet(r, LNaam, {});
            g.Zet(r, LJaar, Streep12), g.Zet(r, LVorig, Streep12);
        }
        if (zijde != 1) {
            g.Zet(r, RNaam, {});
            g.Zet(r, RJaar, Streep12), g.Zet(r, RVorig, Streep12);
        }
        ++r;
    };
    auto legeRegel = [&](int zijde) {
        plaats(zijde);
        g.ZetNummer(r);
    };
    // Writes one whole side, costs (1) or revenue (2), starting at row 1 again. The choice of side
    // sets only the columns, the sign and the way rows are added; the layout of groups, rules and
    // subtotals is shared.
    auto zijde = [&](const std::vector<Groep>& groepen, int z) {
        const int nr = z == 1 ? Nr : RNr, naam = z == 1 ? LNaam : RNaam, kpk = z == 1 ? LKp : RKp,
                  jaar = z == 1 ? LJaar : RJaar, vorig = z == 1 ? LVorig : RVorig;
        // Costs are debits and shown as stored; revenue is stored negative and shown with the sign
        // turned.
        const int teken = z == 1 ? 1 : -1;
        auto bedrag = [&](std::optional<qint64> c) {
            return tekst(c ? std::optional<qint64>(*c * teken) : c);
        };
        r = 0;
        for (const Groep& gr : groepen) {
            const qint64 n = qint64(gr.rekeningen.size());
            if (kort) {
                if (n == 0) continue;
                plaats(z);
                g.ZetNummer(r);
                // Naam() falls back to the group's number here, so a group without a name still
                // has a readable line.
                g.Zet(r, naam, gr.Naam());
                g.Zet(r, kpk, {});
                g.Zet(r, jaar, tekst(gr.S() * teken));
                g.Zet(r, vorig, tekst(gr.SV() * teken));
                continue;
            }
            qint64 k = 0;
            for (const Rekening& a : gr.rekeningen) {
                plaats(z);
                // On the cost side column 0 takes the account number in the next line. On the
                // revenue side the account number has a column of its own, and column 0 gets the
                // row number.
                if (z == 2) g.ZetNummer(r);
                g.Zet(r, nr, a.nummer);
                g.Zet(r, naam, (n == 1 ? gr.Naam() : a.naam).left(29));
                g.Zet(r, kpk, kp(a));
                g.Zet(r, jaar, bedrag(a.bedrag));
                g.Zet(r, vorig, bedrag(a.bedragv));
                // As on the balance sheet: the rule and the subtotal follow the last account of a
                // group of two or more. The rule's helper leaves the counter on the subtotal's
                // row, for which the grid still needs a row.
                if (n > 1 && ++k == n) {
                    streepRegel(z);
                    if (z == 1)
                        g.VoegToe();
                    else if (r > g.Laatste())
                        g.VoegToe();
                    if (z == 2) g.ZetNummer(r);
                    g.Zet(r, nr, a.nummer);
                    g.Zet(r, naam, gr.Naam().left(29));
                    g.Zet(r, kpk, kp(a));
                    g.Zet(r, jaar, tekst(gr.S() * teken));
                    g.Zet(r, vorig, tekst(gr.SV() * teken));
                }
                if (n == 1 || k == n) legeRegel(z);
            }
        }
    };
    // The costs must be written first: they append a row for every line, while the revenue side
    // fills those rows from the top and appends only past their end.
    zijde(*kosten, 1);
    // Kept so that the closing totals can be placed below the cost side when that is the longer
    // one.
    const int laatsteKosten = g.Laatste();
    zijde(*opbrengsten, 2);

    bool ok = true;
    // Cost sums stay optional for the total line, which is empty when no cost account has an
    // amount; the result is worked out with 0 in that case.
    const auto somK = som(db, tabel, "bedrag", "K", ok), somKV = som(db, tabel, "bedragv", "K", ok);
    const qint64 C = somK.value_or(0), CV = somKV.value_or(0);
    const qint64 R = -som(db, tabel, "bedrag", "O", ok).value_or(0);
    const qint64 RV = -som(db, tabel, "bedragv", "O", ok).value_or(0);
    if (!ok) return std::nullopt;
    streepRegel(2);
    g.VoegToe();
    g.ZetNummer(r);
    g.Zet(r, RNaam, QStringLiteral("Opbrengsten"));
    g.Zet(r, RJaar, tekst(R));
    g.Zet(r, RVorig, tekst(RV));
    g.VoegToe();
    ++r;
    g.ZetNummer(r);
    g.Zet(r, RNaam, QStringLiteral("Resultaat"));
    // Revenue less costs, so a loss shows as a negative amount.
    g.Zet(r, RJaar, tekst(R - C));
    g.Zet(r, RVorig, tekst(RV - CV));
    if (r < laatsteKosten) r = laatsteKosten;
    streepRegel(3);
    g.VoegToe();
    g.ZetNummer(r);
    g.Zet(r, LNaam, QStringLiteral("Totaal"));
    g.Zet(r, LJaar, tekst(somK));
    g.Zet(r, LVorig, tekst(somKV));
    g.Zet(r, RNaam, QStringLiteral("Totaal"));
    // Both sides close with the cost total. On the right that is revenue less the result: revenue
    // 1000.00 and costs 800.00 give a result of 200.00, and 1000 - 200 is the 800.00 printed on
    // both sides.
    g.Zet(r, RJaar, tekst(somK));
    g.Zet(r, RVorig, tekst(somKV));
    s.rijen = g.Rijen();
    return s;
}

// --- equity course -----------------------------------------------------------------------------

std::optional<Staat> Vermogen(platform::Database& db, bool kort) {
    const QString tabel = QStringLiteral("TABELR");
    bool ok = true;
    const qint64 opbrengst = som(db, tabel, "bedrag", "O", ok).value_or(0);
    const qint64 kosten = som(db, tabel, "bedrag", "K", ok).value_or(0);
    const qint64 begin = -som(db, tabel, "bedrag", "Q", ok).value_or(0);
    const auto groepen = leesGroepen(db, tabel, QStringLiteral("V"));
    if (!ok || !groepen) return std::nullopt;
    // Revenue is stored negative and costs positive, so the result is the negated sum: revenue
    // -1000.00 and costs 800.00 give 200.00, a profit. Below 0 it is a loss.
    const qint64 resultaat = -(opbrengst + kosten);
    // These names apply within this method only and hide the column numbers of the two-sided
    // statements.
    enum { Nr, Oms, Bedr, Sub, Tot };
    const QString blanco22(22, QLatin1Char(' '));

    Rooster g(VermogenKolommen);
    Staat s;
    s.titel = kort ? QStringLiteral("PeriodeCijfers Vermogensverloop Verkort")
                   : QStringLiteral("PeriodeCijfers Vermogensverloop");
    int r = 0;
    // A new row at the bottom; its number in column 0 unless told otherwise.
    auto rij = [&](bool nummer = true) {
        g.VoegToe();
        ++r;
        if (nummer) g.ZetNummer(r);
        return r;
    };
    auto leeg = [&] { rij(); };

    rij();
    g.Zet(r, Oms, QStringLiteral("Beginvermogen"));
    g.Zet(r, Tot, tekst(begin));
    if (kort) ++r; // row 2 stays empty

    // One pass over the groups: an increase (group sum below 0) or a decrease (above 0).
    auto pas = [&](bool toename, bool resultaatRegel, const QString& eersteVoorvoegsel) {
        qint64 totaal = 0;
        int sectie = resultaatRegel ? (toename ? 1 : 0) : 0;
        for (const Groep& gr : *groepen) {
            const qint64 somGroep = gr.S();
            // A group belongs to one of the two passes by the sign of its sum, and a group that
            // sums to 0 appears in neither. Its accounts are then left out as well, even if they
            // hold amounts that cancel out.
            if (gr.rekeningen.empty() || (toename ? somGroep >= 0 : somGroep <= 0)) continue;
            // Both kinds are returned and printed as positive amounts: a group sum of -500.00 is
            // an increase of 500.00, one of 300.00 a decrease of 300.00.
            const qint64 bedrag = toename ? -somGroep : somGroep;
            if (kort) {
                ++sectie;
                rij();
                // The word for increase or decrease is used only when no profit or loss line came
                // before, as that line already carries it. Other lines get 22 blanks in its place.
                const QString voor = !resultaatRegel && sectie == 1 ? eersteVoorvoegsel : blanco22;
                g.Zet(r, Oms, voor + gr.naam);
                g.Zet(r, Sub, tekst(bedrag));
            } else {
                for (const Rekening& a : gr.rekeningen) {
                    ++sectie;
                    // Skips accounts without an amount and with 0. This also ensures that the
                    // optional holds a value where it is read below.
                    if (a.bedrag.value_or(0) == 0) continue;
                    rij();
                    const QString voor = !resultaatRegel && sectie == 1 ? eersteVoorvoegsel : blanco22;
                    g.Zet(r, Oms, voor + a.naam);
                    // The sign follows the pass, not the account: in a group that is an increase
                    // as a whole, an account that moved the other way shows as negative, so the
                    // lines add up to the group's sum.
                    g.Zet(r, Bedr, tekst(toename ? -*a.bedrag : *a.bedrag));
                }
                rij();
                g.Zet(r, Bedr, Streep12);
                rij();
                g.Zet(r, Oms, blanco22 + gr.naam);
                g.Zet(r, Sub, tekst(bedrag));
                leeg();
            }
            totaal += bedrag;
        }
        return totaal;
    };

    // Increases.
    const bool winst = resultaat > 0;
    if (winst) {
        rij(!kort);
        g.Zet(r, Oms, QStringLiteral("Toename Bedrijfswinst"));
        g.Zet(r, Sub, tekst(resultaat));
        if (!kort) leeg();
    }
    // The call writes the lines of the increases while it adds them up, so it has to run here,
    // before the subtotal's line is made. The opening equity and a profit are added, so the
    // subtotal is the equity before any decrease.
    const qint64 subtotaal = pas(true, winst, QStringLiteral("Toename ")) + begin + (winst ? resultaat : 0);
    if (!kort && subtotaal == 0) {
        // A zero subtotal still gets its line, showing that zero as the decrease side does.
        rij();
        g.Zet(r, Oms, QStringLiteral("Toename"));
        g.Zet(r, Sub, tekst(0));
        leeg();
    }
    rij();
    g.Zet(r, Sub, Streep14);
    rij();
    g.Zet(r, Tot, tekst(subtotaal));
    leeg();

    // Decreases.
    const bool verlies = resultaat < 0;
    if (verlies) {
        rij();
        g.Zet(r, Oms, QStringLiteral("Afname          Bedrijfsverlies"));
        g.Zet(r, Sub, tekst(-resultaat));
        if (!kort) leeg();
    }
    // A loss was printed above by itself, so it is added to what the pass returns. The pass prints
    // the decreasing groups as it goes.
    const qint64 afname =
        pas(false, verlies, kort ? QStringLiteral("Afname       ") : QStringLiteral("Afname    ")) +
        (verlies ? -resultaat : 0);
    // Without any decrease the section still gets one line with a zero, so the rule and total
    // below do not stand alone.
    if (afname == 0) {
        rij(kort);
        g.Zet(r, Oms, QStringLiteral("Afname"));
        g.Zet(r, Sub, tekst(0));
    }
    rij(kort);
    g.Zet(r, Sub, Streep14);
    rij(kort);
    g.Zet(r, Tot, tekst(afname));

    leeg();
    rij();
    g.Zet(r, Tot, Streep12);
    rij();
    g.Zet(r, Oms, QStringLiteral("Eindvermogen"));
    // Opening 600.00, profit 200.00 and an increase of 100.00 make a subtotal of 900.00; decreases
    // of 300.00 leave 600.00 at the end.
    g.Zet(r, Tot, tekst(subtotaal - afname));
    s.rijen = g.Rijen();
    return s;
}

// --- trial balance -----------------------------------------------------------------------------

namespace {

// The opening balance, debit and credit side of every account the period's open lines give
// something, into temp.SaldiWerk: each line's contributions (PeriodeCijfers::Regel, the ledger
// computation's own rule) to its own, contra and VAT account, the opening-balance lines to `beg`,
// every other contribution to `deb` or `cre` by its sign. `index` chooses how the table is read;
// parameters: the collective accounts, then the period (ISO).
//
// The lines' bare columns are read once and summed per account here, in whole cents: summed by
// SQLite, the three contributions of a line were a union of three reads of the table and a sort of
// all of them into a temporary B-tree for the grouping, while the accounts are few. A line that
// holds anything but whole numbers (an amount with decimals, an account stored as text, a sum
// beyond 64 bits) leaves the sums to SQLite's statement, whose arithmetic covers every case.
bool saldiWerk(platform::Database& db, const QString& index, const QVariantList& params) {
    // One account's sums in cents. The credit side holds negative amounts, so the three added
    // together are the balance.
    struct Zijden {
        qint64 beg = 0, deb = 0, cre = 0;
    };
    // The rule needs the two collective accounts, the first two parameters. The cursor below takes
    // only the other two, the period.
    const auto regel = PeriodeCijfers::Regel::Lees(db, {params[0].toLongLong(), params[1].toLongLong()});
    if (!regel) return false;
    PeriodeCijfers::PerRekening<Zijden> rekeningen;
    // Stays true as long as the sums kept here are exact. Once it is false the loop stops and the
    // partial sums are dropped for those of the SQL statement.
    bool geheel = true;
    {
        platform::Cursor c(db,
                           QStringLiteral("SELECT %1 FROM TABELB %2 WHERE %3")
                               .arg(QLatin1String(PeriodeCijfers::LijnKolommen), index,
                                    QLatin1String(PeriodeCijfers::OpenLijn)),
                           params.mid(2));
        const PeriodeCijfers::LijnLezer lezer(c);
        PeriodeCijfers::Lijn l;
        PeriodeCijfers::Bijdrage bij[3];
        while (geheel && c.Next()) {
            // A line that cannot be read as whole numbers gives -1, as does a negative answer of
            // the rule; either one ends the exact route.
            const int n = lezer.Lees(l) ? regel->Bijdragen(l, bij) : -1;
            geheel = n >= 0;
            // (the kind as stored: an opening-balance line is one of kind "B")
            const bool begin = l.soort == 'B';
            for (int k = 0; k < n && geheel; ++k) {
                // The account is entered before the test for a zero amount, so an account that
                // takes only zero contributions still gets a row, as the grouping in the SQL
                // statement gives it one.
                Zijden& z = rekeningen[bij[k].rek];
                const qint64 b = bij[k].bedrag;
                if (!begin && b == 0) continue;
                // Opening lines go to one sum whatever their sign; other contributions go to the
                // debit or credit side by theirs. A contribution of -20.00 is added to the credit
                // side as -2000.
                qint64& zijde = begin ? z.beg : b > 0 ? z.deb : z.cre;
                // The built-in reports a sum beyond 64 bits. What it leaves in the sum does not
                // matter then, because the loop ends and nothing collected here is written.
                geheel = !__builtin_add_overflow(zijde, b, &zijde);
            }
        }
        // Tested after the loop, because a failed read must not pass for the end of the lines and
        // leave sums over part of the period.
        if (!c.Ok()) return false;
    }
    if (!geheel) {
        const QString lijnen =
            QStringLiteral("SELECT coalesce(DB_Soort, '') AS soort, %1 FROM TABELB %2 WHERE %3")
                .arg(QLatin1String(PeriodeCijfers::BijdrageKolommen), index, QLatin1String(PeriodeCijfers::OpenLijn));
        // One contribution column split into the opening balance, the debit and the credit side.
        auto zijden = [](const char* kolom) {
            return QStringLiteral("CASE WHEN soort = 'B' THEN %1 ELSE 0 END AS beg, "
                                  "CASE WHEN soort <> 'B' AND %1 > 0 THEN %1 ELSE 0 END AS deb, "
                                  "CASE WHEN soort <> 'B' AND %1 < 0 THEN %1 ELSE 0 END AS cre")
                .arg(QLatin1String(kolom));
        };
        // Does the whole calculation in one statement: the lines' contributions once as a common
        // table, then its own, contra and VAT columns below each other, grouped by account. All
        // four parameters are bound here, the collective accounts first, since the contribution
        // columns stand before the period in the text.
        return db.Exec(QStringLiteral("DELETE FROM temp.SaldiWerk")) &&
               db.Exec(QStringLiteral("INSERT INTO temp.SaldiWerk (rek, beg, deb, cre) "
                                      "WITH l AS (%1) SELECT rek, sum(beg), sum(deb), sum(cre) FROM ("
                                      "SELECT a AS rek, %2 FROM l UNION ALL SELECT t, %3 FROM l WHERE %4 "
                                      "UNION ALL SELECT w, %5 FROM l WHERE %6) GROUP BY rek")
                           .arg(lijnen, zijden("eigen"), zijden("tegen"), QLatin1String(PeriodeCijfers::TegenTelt),
                                zijden("btw"), PeriodeCijfers::BtwTelt()),
                       params);
    }
    // The accounts written a hundred rows to a statement.
    const auto& gesommeerd = rekeningen.rijen();
    // Four values a row make at most 400 bound values a statement. The inner loop moves i on, so
    // 250 accounts go out as 100, 100 and 50, and with no accounts nothing is run.
    for (size_t i = 0; i < gesommeerd.size();) {
        QStringList rijen;
        QVariantList waarden;
        for (int n = 0; n < 100 && i < gesommeerd.size(); ++n, ++i) {
            const auto& [rek, z] = gesommeerd[i];
            rijen << QStringLiteral("(?, ?, ?, ?)");
            waarden << rek << z.beg << z.deb << z.cre;
        }
        if (!db.Exec("INSERT INTO temp.SaldiWerk (rek, beg, deb, cre) VALUES " + rijen.join(','), waarden))
            return false;
    }
    return true;
}

} // namespace

// Recomputes the working columns of every account in TABELR for the period and reports success
// only after the commit. On any other way out gelukt stays false; ontbrekend is filled only when a
// booked account is missing from the chart.
SaldiUitkomst BerekenSaldi(platform::Database& db, const QDate& van, const QDate& tot) {
    SaldiUitkomst u;
    if (!van.isValid() || !tot.isValid()) {
        db.Refuse(QStringLiteral("De boekingsperiode is geen geldige periode."));
        return u;
    }
    // The check of the accounts, the sums and the update of the chart belong to one transaction,
    // so the stored columns are not replaced by half a calculation. Every return before Commit
    // leaves it uncommitted.
    platform::Transaction tr(db);
    if (!tr.Ok()) return u;
    // A booked account missing from the chart stops the run, as the period computation stops.
    {
        // Looks for the lowest booked account number without a row in TABELR. The update further
        // on only reaches accounts that have a row, so a missing one would drop out of the totals
        // without a word.
        auto q = db.Query(PeriodeCijfers::GeboekteRekeningen() +
                          QStringLiteral(" SELECT g.rek FROM geboekt g WHERE NOT EXISTS (SELECT 1 FROM TABELR r "
                                         "WHERE r.reken = g.rek) ORDER BY g.rek LIMIT 1"));
        if (!q) return u;
        if (q->next()) {
            u.ontbrekend = PeriodeCijfers::RekeningTekst(q->value(0));
            return u;
        }
    }
    // Every line gives what the ledger computation gives (PeriodeCijfers' one definition of a
    // line's contributions to its own, contra and VAT account), so each account's balance here is
    // its ledger total and debit equals credit: the opening-balance lines to beg_bal, every other
    // contribution to the debit or credit side of the account that takes it.
    const QString index =
        PeriodeCijfers::LeesHeleTabel(db, van, tot) ? QStringLiteral("NOT INDEXED") : QString();
    const auto collectief = PeriodeCijfers::VerzamelRekeningen(db);
    // The order is fixed: saldiWerk takes the collective accounts from the first two places and
    // the period from the other two, as ISO text.
    const QVariantList params{collectief[0], collectief[1], van.toString(Qt::ISODate), tot.toString(Qt::ISODate)};
    // The steps run in this order and stop at the first failure: the work table is made and
    // emptied, filled, the chart's columns are set to 0, then filled from it. The reset is needed
    // because the second update touches only accounts with a row in the work table. Sums are
    // divided by 100.0 to store amounts, and the balance goes to one side by its sign: 10000 +
    // 5000 - 20000 cents is -5000, so sal_deb is 0 and sal_cre -50.00.
    if (!db.Exec(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS SaldiWerk (rek REAL PRIMARY KEY, beg INTEGER, "
                           "deb INTEGER, cre INTEGER)")) ||
        !db.Exec(QStringLiteral("DELETE FROM temp.SaldiWerk")) || !saldiWerk(db, index, params) ||
        !db.Exec(QStringLiteral(
            "UPDATE TABELR SET beg_bal = 0, jar_deb = 0, jar_cre = 0, sal_deb = 0, sal_cre = 0")) ||
        !db.Exec(QStringLiteral(
            "UPDATE TABELR SET beg_bal = w.beg / 100.0, jar_deb = w.deb / 100.0, "
            "jar_cre = w.cre / 100.0, "
            "sal_deb = CASE WHEN w.beg + w.deb + w.cre > 0 THEN (w.beg + w.deb + w.cre) / 100.0 "
            "ELSE 0 END, "
            "sal_cre = CASE WHEN w.beg + w.deb + w.cre <= 0 THEN (w.beg + w.deb + w.cre) / 100.0 "
            "ELSE 0 END FROM temp.SaldiWerk w WHERE w.rek = TABELR.reken")) ||
        !db.Exec(QStringLiteral("DELETE FROM temp.SaldiWerk")))
        return u;
    // Success is what the commit returns, not merely that the statements ran.
    u.gelukt = tr.Commit();
    return u;
}

// Shows the working columns as they are stored; it computes no balances from booking lines, so
// BerekenSaldi has to run first for the wanted period.
std::optional<Staat> Saldi(platform::Database& db) {
    // Every account, whatever another screen left in AlleenOmzetRekeningen.
    auto q = db.Query(QStringLiteral("SELECT reken, naamrekeni, bedragv, beg_bal, jar_deb, jar_cre, sal_deb, "
                                     "sal_cre FROM TABELR ORDER BY reken, soort, groep"));
    if (!q) return std::nullopt;
    Staat s;
    s.titel = QStringLiteral("Saldi van de Rekeningen");
    // Stored amounts in cents (bedragv) or as numbers (the working columns).
    auto alsCenten = [](const QVariant& v, bool geld) -> qint64 {
        // NULL counts as 0 here, so every amount cell is filled, unlike on the statements above. A
        // number that cannot be turned into an amount also counts as 0.
        if (v.isNull() || !v.isValid()) return 0;
        if (geld) return v.toLongLong();
        return Bedrag::VanDouble(v.toDouble()).value_or(Bedrag()).InCenten();
    };
    // Places 0 to 5 total the six stored columns, place 6 the balance; the place is the grid
    // column less 2.
    qint64 totaal[7] = {};
    while (q->next()) {
        QStringList rij(SaldiKolommen);
        rij[0] = PeriodeCijfers::RekeningTekst(q->value(0));
        rij[1] = q->value(1).toString();
        for (int k = 0; k < 6; ++k) {
            // Only the first of the six columns, last year's amount, is stored in cents; the
            // others hold amounts and are converted before they are added, so the totals are exact
            // sums of the cents shown.
            const qint64 c = alsCenten(q->value(2 + k), k == 0);
            rij[2 + k] = tekst(c);
            totaal[k] += c;
        }
        // The credit balance is stored negative or 0 and the other side is then 0, so adding the
        // two gives the signed balance: 0 and -50.00 give -50.00.
        const qint64 saldo = alsCenten(q->value(6), false) + alsCenten(q->value(7), false);
        rij[8] = tekst(saldo);
        totaal[6] += saldo;
        s.rijen.push_back(rij);
    }
    // An empty chart gives one blank row, without a rule or totals.
    if (s.rijen.empty()) {
        s.rijen.push_back(QStringList(SaldiKolommen));
        return s;
    }
    QStringList streep(SaldiKolommen), tot(SaldiKolommen);
    streep[1] = QString(46, QLatin1Char('-'));
    tot[1] = QStringLiteral("Totaal");
    for (int k = 2; k <= 8; ++k) {
        streep[k] = QStringLiteral("-----------");
        tot[k] = tekst(totaal[k - 2]);
    }
    s.rijen.push_back(streep);
    s.rijen.push_back(tot);
    return s;
}

// --- report text -------------------------------------------------------------------------------

namespace {

// Right-aligned in n, cut as the text routines cut; an amount is never cut but widens its field.
QString rechts(int n, const QString& t, bool bedrag = false) {
    // The length is compared without surrounding blanks. An amount of 12 characters in a field of
    // 10 comes back whole and pushes the rest of its line to the right, because a cut amount would
    // read as another number.
    const QString v = t.trimmed();
    if (bedrag && v.size() > n) return v;
    return module1ext::VulLinksAan(n, t);
}
QString links(int n, const QString& t) {
    return module1ext::VulRechtsAan(n, t);
}

// An account or group name takes the whole of its 29 characters on either side of the balance
// sheet and the profit and loss account; the header and the rules widen with it.
constexpr int NaamBreedte = 29;
// The 11 characters a name has beyond 18. The rules and headers add it, so a change of the name's
// width must come through these two constants.
constexpr int NaamExtra = NaamBreedte - 18;

// One cell of a body line: which grid column it comes from, how wide it is, on which side it is
// padded, and whether it is an amount that may not be cut.
struct Veld {
    int kolom;
    int breedte;
    bool rechtsUitgelijnd;
    bool bedrag;
};

} // namespace

// Builds the whole report as one string with CR LF line ends: a title block, the column header and
// a line per row. An empty separator gives text in fixed widths; any other gives separated values,
// with every line passed through the Csv functions.
QString RapportTekst(Soort soort, const Kop& kop, const std::vector<QStringList>& rijen, const QString& sep) {
    const bool csv = !sep.isEmpty();
    // Joins the cells of a line. In fixed-width text they are put together without anything in
    // between, so each cell must already have its full width.
    auto regel = [&](const QStringList& velden) {
        return (csv ? Csv::Regel(velden, sep) : velden.join(QString())) + CrLf;
    };
    // For lines that are one piece of text. In separated output such a line is a single field, so
    // a separator inside a company name or address does not split it.
    auto enkel = [&](const QString& t) { return (csv ? Csv::Veld(t, sep) : t) + CrLf; };
    const QString datum = kop.tijdstip.date().toString(QStringLiteral("dd-MM-yyyy"));
    const QString tijd = kop.tijdstip.time().toString(QStringLiteral("HH:mm:ss"));
    const QString periode = "Dit betreft de periode " + kop.van + " - " + kop.tot;

    QString t = CrLf;
    if (soort == Soort::Saldi) {
        t += enkel(links(30, QStringLiteral("Saldi van de Rekeningen")));
        t += CrLf;
        t += enkel(rechts(13, QStringLiteral("Bedrijfsnaam: ")) + "  " + kop.bedrijfsnaam + "  " + kop.adres +
                   "\t" + kop.postcode + "\t" + kop.plaats);
        t += enkel(rechts(19, QStringLiteral("Tijdstip afdrukken: ")) + "  " + datum + rechts(13, tijd));
        t += enkel(links(38, QStringLiteral("Aantal records in het mutatiebestand:    ")) + kop.database +
                   " TABELB " + QString::number(kop.aantalMutaties));
        t += enkel(links(39, QStringLiteral("Aantal records in het grootboekbestand:  ")) + kop.database +
                   " TABELR " + QString::number(kop.aantalRekeningen));
        t += enkel(periode);
        t += CrLf;
    } else {
        // Both tables are indexed by the value of the report kind, so the balance sheet, the
        // profit and loss account and the equity course must keep the values 0, 1 and 2. The trial
        // balance has no entry here and is handled by the branch above.
        static const char* const titels[3][2] = {{"Balans", "Balans verkort"},
                                                 {"ExploitatieRekening", "ExploitatieRekening verkort"},
                                                 {"Vermogensverloop", "Vermogensverloop verkort"}};
        static const char* const koppen[3] = {"Balans", "EXPLOITATIEREKENING", "Vermogensverloop"};
        const int i = int(soort);
        t += enkel(QString::fromLatin1(titels[i][kop.kort ? 1 : 0]));
        const QString tussen = soort == Soort::Balans ? QStringLiteral("  ") : QStringLiteral("\t");
        t += enkel("Bedrijfsnaam: " + kop.bedrijfsnaam + tussen + kop.adres + tussen + kop.plaats);
        t += enkel(periode);
        t += enkel("Tijdstip afdrukken: " + datum + "\t" + tijd);
        t += CrLf;
        t += enkel(QString::fromLatin1(koppen[i]));
    }
    // The two-sided statements have two name columns, each 11 characters wider than 18, so their
    // rule is 135 + 22 = 157 characters long.
    const int strepen = soort == Soort::Vermogen ? 106 : 135 + 2 * NaamExtra;
    const QString streep = rechts(strepen, QString(strepen, QLatin1Char('-')));
    if (soort != Soort::Saldi) t += enkel(streep);

    // Column header.
    switch (soort) {
    case Soort::Balans:
    case Soort::Exploitatie: {
        const bool balans = soort == Soort::Balans;
        const QString links1 = balans ? QStringLiteral("ACTIVA") : QStringLiteral("KOSTEN");
        const QString rechts1 = balans ? QStringLiteral("PASSIVA") : QStringLiteral("OPBRENGSTEN");
        // The separated header needs nine fields in the order of the nine body fields below, with
        // empty ones for the cost centres and the gap between the sides. The fixed-width header is
        // laid out with blanks instead.
        if (csv)
            t += regel({balans ? links1 : links(NaamBreedte, links1),
                        {},
                        rechts(14, kop.jaar),
                        rechts(14, "V.JAAR"),
                        {},
                        balans ? rechts1 : links(NaamBreedte, rechts1),
                        {},
                        rechts(32 + NaamExtra, kop.jaar),
                        rechts(14, "V.JAAR")});
        else
            t += links1 + QString(24 + NaamExtra, ' ') + rechts(14, kop.jaar) + rechts(14, "V.JAAR") +
                 QString(balans ? 20 : 16, ' ') + rechts1 + rechts(32 + NaamExtra, kop.jaar) +
                 rechts(14, "V.JAAR") + CrLf;
        break;
    }
    case Soort::Vermogen:
        if (csv)
            t += regel({QStringLiteral("Omschrijving"), kop.kort ? QString() : QStringLiteral("Bedrag"),
                        QStringLiteral("Subtotaal"), QStringLiteral("Totaal")});
        else if (kop.kort)
            t += "Omschrijving" + QString(56, ' ') + rechts(16, "Subtotaal") + rechts(16, "Totaal") + CrLf;
        else
            t += "Omschrijving" + QString(39, ' ') + rechts(16, "Bedrag") + rechts(16, "Subtotaal") +
                 rechts(16, "Totaal") + CrLf;
        break;
    case Soort::Saldi:
        t += regel({links(5, "Reken"), links(34, "Omschrijving"), rechts(10, "Vorig Jaar"),
                    rechts(14, "Begin.Bal"), rechts(14, "Jaar-Deb"), rechts(10, "Jaar-Cre"),
                    rechts(10, "Saldo-Deb"), rechts(14, "Saldo-Cre"), rechts(14, "Saldo")});
        break;
    }
    if (soort != Soort::Saldi) t += enkel(streep);

    // Body.
    std::vector<Veld> velden;
    switch (soort) {
    case Soort::Balans:
    case Soort::Exploitatie: {
        // The balance sheet's column for the year before is 4 wider, in step with the gap in its
        // header of 20 blanks against 16.
        const int vorig = soort == Soort::Balans ? 18 : 14;
        // The fields name grid columns, so this list has to follow any change in the statements'
        // column order. The columns with row and account numbers are left out of the report.
        velden = {{LNaam, NaamBreedte, false, false},
                  {LKp, 14, true, false},
                  {LJaar, 14, true, true},
                  {LVorig, vorig, true, true},
                  {Tussen, 14, false, false},
                  {RNaam, NaamBreedte, false, false},
                  {RKp, 14, true, false},
                  {RJaar, 14, true, true},
                  {RVorig, 14, true, true}};
        break;
    }
    case Soort::Vermogen:
        // Only the three amount columns are listed; the description in column 1 is added by itself
        // in the loop below, 52 wide.
        velden = {{2, 16, true, true}, {3, 16, true, true}, {4, 16, true, true}};
        break;
    case Soort::Saldi:
        velden = {{0, 5, false, false}, {1, 34, false, false}, {2, 10, true, true},
                  {3, 14, true, true},  {4, 14, true, true},   {5, 10, true, true},
                  {6, 10, true, true},  {7, 14, true, true},   {8, 14, true, true}};
        break;
    }
    for (const QStringList& rij : rijen) {
        QStringList uit;
        if (soort == Soort::Vermogen) {
            // The equity course goes into separated output with its cells as they are, without
            // padding. Column 0, the row number, is skipped.
            if (csv) {
                t += regel(rij.mid(1, 5));
                continue;
            }
            uit << links(52, rij.value(1));
        }
        for (const Veld& v : velden) {
            // value() gives an empty text for a column the row does not have, so a short row still
            // yields a line of full width.
            const QString cel = rij.value(v.kolom);
            uit << (v.rechtsUitgelijnd ? rechts(v.breedte, cel, v.bedrag) : links(v.breedte, cel));
        }
        t += regel(uit);
    }
    return t;
}

} // namespace Periodieken
