#include "bookkeeping/bookings/RekeningControle.h"

#include "bookkeeping/journals/DagBoeken.h"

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

FactuurControle ControleerFacturen(platform::Database& db, const QString& dagboek, const FactuurKeuze& keuze,
                                   const std::function<void(qint64)>& stap) {
    FactuurControle c;
    const auto mislukt = [&] {
        if (c.volledig) c.fout = db.LastError();
        c.volledig = false;
    };
    if (!db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ControleFacturen (Faktuur REAL)")) ||
        !db.Exec(QStringLiteral("DELETE FROM temp.ControleFacturen"))) {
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
        while (q->next()) {
            // Out of balance: the sum, in whole cents, is not 0.00.
            const qint64 som = q->value(1).toLongLong();
            if (som != 0) {
                c.facturen.push_back(q->value(0).toLongLong());
                c.verschil += platform::Bedrag::Centen(som);
            }
            ++c.gecontroleerd;
            if (stap) stap(c.gecontroleerd);
        }
    }
    // In one statement: a statement per number would be a write of the temporary file each.
    if (!c.facturen.empty()) {
        QStringList nummers;
        nummers.reserve(qsizetype(c.facturen.size()));
        for (qint64 f : c.facturen)
            nummers << QString::number(f);
        if (!db.Exec(QStringLiteral("INSERT INTO temp.ControleFacturen (Faktuur) SELECT value FROM json_each(?)"),
                     {QLatin1Char('[') + nummers.join(QLatin1Char(',')) + QLatin1Char(']')}))
            mislukt();
    }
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

Resultaat Controleer(platform::Database& db, const QDate& van, const QDate& tot) {
    Resultaat r;
    Lezer lees{db, r};

    // Invoice pass: the invoice journal's lines in the period that carry a debtor, summed per
    // invoice number; every invoice is tested, the last of the period too.
    module1ext::DagboekVerschilRegel facturen;
    if (const auto code = DagBoeken::EersteCodeVanSoort(db, QStringLiteral("F")))
        facturen.Dagboek = *code;
    else {
        r.volledig = false;
        r.fout = db.LastError();
    }
    const FactuurControle c = ControleerFacturen(
        db, facturen.Dagboek, {.van = van, .tot = tot, .zonderNummer = false, .alleenMetDebiteur = true});
    r.facturen = c.facturen;
    facturen.Verschil = c.verschil;
    if (!c.volledig) {
        if (r.volledig) r.fout = c.fout;
        r.volledig = false;
    }
    r.verschillen.push_back(facturen);

    // Journal pass: every journal but the invoice journal, by kind and code.
    struct Rij {
        QString code, soort, tegen;
    };
    std::vector<Rij> dagboeken;
    if (auto q =
            db.Query(QStringLiteral("SELECT boek, DB_Soort, Tegenreken FROM TABELC ORDER BY DB_Soort, boek"));
        q) {
        while (q->next()) {
            const QString soort = q->value(1).toString().trimmed().toUpper();
            if (soort == QLatin1String("F")) continue;
            const QVariant tv = q->value(2);
            dagboeken.push_back(
                {q->value(0).toString().trimmed(), soort,
                 tv.isNull() ? QStringLiteral("0") : QString::number(static_cast<qint64>(tv.toDouble()))});
        }
    } else {
        if (r.volledig) r.fout = db.LastError();
        r.volledig = false;
    }
    for (const Rij& d : dagboeken) {
        const qint64 tegen = d.tegen.toLongLong();
        qint64 deelA = 0, deelB = 0, opgeslagen = 0;
        if (d.soort == QLatin1String("N")) {
            if (tegen != 0)
                deelA = lees.waarde(QStringLiteral(
                                        "SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort <> 'N' AND Reken = ?"),
                                    {tegen})
                            .value_or(0);
            deelB =
                -lees.waarde(QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ? AND DB_Soort = ? AND "
                                            "Tegen_REKE = ?"),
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
            QString sql = QStringLiteral("SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB "
                                         "WHERE (coalesce(Tegen_REKE, 0) = 0 OR coalesce(SubAdmin, '') <> '') "
                                         "AND S = ? AND DB_Soort = ?");
            QVariantList params{d.code, d.soort};
            if (van.isValid() && tot.isValid()) {
                sql += QStringLiteral(" AND Datum BETWEEN ? AND ?");
                params << van.toString(Qt::ISODate) << tot.toString(Qt::ISODate);
            }
            deelB = -lees.waarde(sql, params).value_or(0);
        } else {
            deelB = lees.waarde(QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ? AND DB_Soort = ?"),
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
                const auto direct = lees.waarde(
                    QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort <> 'F' AND Reken = ?"),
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
