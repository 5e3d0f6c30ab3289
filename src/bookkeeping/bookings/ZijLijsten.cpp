/*
 * Turns booking lines, relation records and account balances of the open administration into plain
 * values and text cells for the booking screen. The two invoice functions choose and order lines
 * of TABELB and feed a cursor to the OpenPosten walk, which calls back with finished items; their
 * amounts then pass through one sign rule, so creditors and debtors read alike. The relation,
 * bookings and balance functions are single queries without that walk. No state is kept between
 * calls. A failed read comes back as nullopt or, for the open-invoices list, as a flag with the
 * error text.
 */
#include "bookkeeping/bookings/ZijLijsten.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"
#include "platform/Database.h"

namespace ZijLijsten {

using platform::Bedrag;

namespace {

// From the relation's side: what a debtor owes, what is owed to a creditor.
Bedrag zijde(RelatieSoort s, const Bedrag& b) {
    // A creditor's amounts change sign: -121.00 in the walk becomes 121.00 owed to the creditor,
    // while a debtor's 121.00 stays as it is.
    return s == RelatieSoort::Crediteur ? -b : b;
}

QString bedrag(const Bedrag& b) {
    return BoekingRegels::BedragTekst(b);
}

// The journal kinds whose lines the open-invoices list reads.
QStringList soortenVan(RelatieSoort soort, const QString& dagboekSoort) {
    if (dagboekSoort == QLatin1String("I") || dagboekSoort == QLatin1String("V"))
        return {QStringLiteral("B"), dagboekSoort, QStringLiteral("F"), QStringLiteral("N")};
    if (soort == RelatieSoort::Crediteur)
        return {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N")};
    return {QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("V")};
}

} // namespace

// The default branch also answers for Aantal, which is the number of columns and not a column, and
// for a number out of range: both give an empty text.
QString Item::Cel(int kolom) const {
    switch (kolom) {
    case Regel:
        return QString::number(regel);
    case FactuurNr:
        return QString::number(faktuur);
    case Omschrijving:
        return omschrijving;
    case Bedrag:
        return BoekingRegels::BedragTekst(bedrag);
    case Datum:
        return PostenOpmaak::DatumTekst(datum);
    case Betaald:
        return BoekingRegels::BedragTekst(betaald);
    case BetaalDatum:
        return PostenOpmaak::DatumTekst(betaalDatum);
    case Saldo:
        return BoekingRegels::BedragTekst(saldo);
    case Relatie:
        return QString::number(relatie);
    default:
        return {};
    }
}

// The journal wins over the line: in a purchase journal a line of kind "D" still gives creditors.
// The line's own kind counts in the other journals.
std::optional<RelatieSoort> SoortVanLijst(const QString& dagboekSoort, const QString& subAdmin) {
    if (dagboekSoort == QLatin1String("I")) return RelatieSoort::Crediteur;
    if (dagboekSoort == QLatin1String("V")) return RelatieSoort::Debiteur;
    if (subAdmin == QLatin1String("C")) return RelatieSoort::Crediteur;
    if (subAdmin == QLatin1String("D")) return RelatieSoort::Debiteur;
    return std::nullopt;
}

OpenFacturen LeesOpenFacturen(platform::Database& db, RelatieSoort soort, const QString& dagboekSoort,
                              qint64 relatie, bool toonAlle) {
    OpenFacturen uit;
    const QStringList soorten = soortenVan(soort, dagboekSoort);
    QVariantList params;
    for (const QString& s : soorten)
        params << s;
    // The relation's own lines: those that move its kind's collective account (the item walk's
    // rule, served by the index on relation kind and number). Every relation's are every item
    // line of the kind: read in the table's order, as a walk of an index would fetch each line
    // out of the file's order.
    const bool alle = relatie == 0;
    // %1 becomes one question mark per journal kind ("?,?,?,?" for four), %2 the condition for
    // item lines and %3 the index hint or nothing. The bound values must follow the order of the
    // question marks, so the kinds go into params first.
    QString sql = QStringLiteral("SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, REGEL, SUBADMIN, "
                                 "BTW_BEDRAG FROM TABELB%3 WHERE DB_SOORT IN (%1) AND %2")
                      .arg(QStringList(soorten.size(), QStringLiteral("?")).join(','), OpenPosten::ItemRegels(soort),
                           alle ? QStringLiteral(" NOT INDEXED") : QString());
    // An item is one invoice of one relation: the lines of one invoice number come relation by
    // relation, the opening balance (B) before the invoice lines. Every relation's lines are
    // sorted so in memory, which costs less than SQLite's sort of them.
    if (!alle) {
        // The relation's question mark stands last in the statement, so its value is appended
        // after the kinds. The order groups the lines of an invoice and puts B before the other
        // kinds, as the walk expects.
        sql += QStringLiteral(" AND RELAT=? ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL");
        params << relatie;
    }
    platform::Cursor c(db, sql, params, AdminSchema::Tabel(QStringLiteral("TABELB")));
    // The walk calls this once per item it lists. Paid amounts have the opposite sign of the
    // invoice, hence the extra minus: a debtor's -100.00 becomes 100.00, and a creditor's 100.00
    // becomes -100.00, which zijde turns back to 100.00.
    OpenPosten::Loop loop({soort, OpenPosten::Groep::Factuur, toonAlle}, [&](const OpenPosten::Post& p) {
        Item i;
        i.regel = p.regel;
        i.faktuur = p.faktuur;
        i.relatie = p.relatie;
        i.omschrijving = p.omschrijving;
        i.bedrag = zijde(soort, p.bedrag);
        i.betaald = zijde(soort, -p.betaald);
        i.saldo = zijde(soort, p.Saldo());
        i.datum = p.factuurDatum;
        i.betaalDatum = p.betaalDatum;
        uit.items.push_back(std::move(i));
    });
    // The lines of all relations come unsorted and are put in order by VoerInVolgorde; those of
    // one relation are already sorted by the query. After a failure the items gathered so far are
    // dropped, so a half-read list cannot pass for a complete one.
    if (!(alle ? OpenPosten::VoerInVolgorde(c, loop, OpenPosten::Volgorde::FactuurRelatieSoortRegel)
               : OpenPosten::Voer(c, loop))) {
        uit.gelezen = false;
        uit.fout = c.Error();
        uit.items.clear();
        return uit;
    }
    // Groups are counted, not listed items. With toonAlle false and every invoice paid, items is
    // empty while this is true, which lets the screen tell "nothing open" from "no lines at all".
    uit.regelsGevonden = loop.AantalGroepen() > 0;
    return uit;
}

// A shown creditor balance of 121.00 becomes -121.00 in a journal of kind N and stays 121.00 in a
// purchase journal.
Bedrag FactuurSaldo(const Bedrag& getoondSaldo, const QString& dagboekSoort, const QString& subAdmin) {
    if (dagboekSoort == QLatin1String("N") && subAdmin == QLatin1String("C")) return -getoondSaldo;
    return getoondSaldo;
}

std::optional<QStringList> RelatieRij(platform::Database& db, const QString& subAdmin, qint64 relatie) {
    // A table name cannot be a bound value, so it is put into the statement as text. It comes from
    // these three literals alone; any other kind leaves the pointer null and returns before the
    // query.
    const char* tabel = subAdmin == QLatin1String("D")   ? "TABELD"
                        : subAdmin == QLatin1String("C") ? "TABELI"
                        : subAdmin == QLatin1String("S") ? "TABELS"
                                                         : nullptr;
    if (!tabel || relatie == 0) return std::nullopt;
    auto q = db.Query(QStringLiteral("SELECT NUM, SLEUTEL_1, NAAM, ADRES, PC, PLAATS FROM %1 WHERE NUM=?")
                          .arg(QLatin1String(tabel)),
                      {relatie});
    if (!q || !q->next()) return std::nullopt;
    const auto tekst = [&](int i) {
        return q->value(i).isNull() ? QString() : q->value(i).toString().trimmed();
    };
    // Postcode and place share one cell with four spaces between them. A null postcode empties the
    // whole cell, even when there is a place.
    const QString plaats =
        q->value(4).isNull() ? QString() : q->value(4).toString() + QString(4, ' ') + tekst(5);
    return QStringList{QString::number(q->value(0).toLongLong()), tekst(1), tekst(2), tekst(3), plaats};
}

std::optional<FactuurStaat> LeesFactuurStaat(platform::Database& db, qint64 rekening, const QString& subAdmin,
                                             qint64 relatie, qint64 factuur, const QString& documentTekst) {
    RelatieSoort soort;
    if (subAdmin == QLatin1String("D"))
        soort = RelatieSoort::Debiteur;
    else if (subAdmin == QLatin1String("C"))
        soort = RelatieSoort::Crediteur;
    else if (subAdmin == QLatin1String("S"))
        soort = RelatieSoort::SubAdmin;
    else
        return std::nullopt;
    // The opening balance first: an invoice carried over takes its amount from it, and its
    // payments of this year still count.
    platform::Cursor c(
        db,
        QStringLiteral("SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, REGEL FROM TABELB "
                       "WHERE REKEN=? AND SUBADMIN=? AND RELAT=? AND FAKTUUR=? "
                       "ORDER BY DB_SOORT, REGEL"),
        {rekening, subAdmin, relatie, factuur}, AdminSchema::Tabel(QStringLiteral("TABELB")));
    // The WHERE clause leaves one relation and one invoice number, so the callback only has to
    // keep the item. The third loop setting is true so that an invoice paid in full is reported
    // too; without matching lines post stays empty and the result is nullopt.
    std::optional<OpenPosten::Post> post;
    QDate laatste;
    OpenPosten::Loop loop({soort, OpenPosten::Groep::Factuur, true},
                          [&](const OpenPosten::Post& p) { post = p; });
    if (!OpenPosten::Voer(c, loop) || !post) return std::nullopt;
    // Takes the later of the two dates. An invalid date is skipped, and when both are invalid the
    // cell is made from an invalid date.
    for (const QDate& d : {post->factuurDatum, post->betaalDatum})
        if (d.isValid() && (!laatste.isValid() || d > laatste)) laatste = d;
    FactuurStaat s;
    s.saldo = zijde(soort, post->Saldo());
    s.omschrijving = post->omschrijving;
    // Seven cells, in the order of the seven headings the booking screen gives its invoice state
    // list. Adding or moving one means changing those headings as well.
    s.cellen = {QStringLiteral("Factuur ") + documentTekst,
                post->omschrijving,
                QStringLiteral("Bedrag: ") + bedrag(zijde(soort, post->bedrag)),
                PostenOpmaak::DatumTekst(post->betaalDatum),
                QStringLiteral("Betaald:") + bedrag(zijde(soort, -post->betaald)),
                PostenOpmaak::DatumTekst(laatste),
                QStringLiteral("Saldo: ") + bedrag(s.saldo)};
    return s;
}

std::optional<std::vector<QStringList>> RekeningBoekingen(platform::Database& db, const QString& rekening,
                                                          bool opDatum) {
    bool ok = false;
    // An amount of typing left to do shows as "#" in the cell, so "12###" reads as account 12.
    // Empty text or other characters fail the conversion and give nullopt.
    const qint64 nummer = QString(rekening).remove('#').trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    platform::Cursor c(db,
                       QStringLiteral("SELECT S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV FROM TABELB "
                                      "WHERE REKEN=? ORDER BY ") +
                           (opDatum ? QStringLiteral("DATUM, REGEL") : QStringLiteral("REGEL")),
                       {nummer}, AdminSchema::Tabel(QStringLiteral("TABELB")));
    std::vector<QStringList> rijen;
    const auto getal = [&](int i) { return c.IsNull(i) ? QString() : QString::number(c.Int(i)); };
    // A null column becomes an empty cell, not "0" or "0,00". The loop also stops on an error, so
    // c.Ok() below must be asked before the rows are handed out.
    while (c.Next())
        rijen.push_back({c.Text(0), getal(1), getal(2), getal(3), PostenOpmaak::DatumTekst(c.Date(4)),
                         c.IsNull(5) ? QString() : bedrag(c.Amount(5)), c.Text(6)});
    if (!c.Ok()) return std::nullopt;
    return rijen;
}

std::optional<Saldi> RekeningSaldo(platform::Database& db, qint64 rekening) {
    auto q = db.Query(QStringLiteral("SELECT bedrag, bedragv FROM TABELR WHERE reken=?"), {rekening});
    if (!q || !q->next()) return std::nullopt;
    // Both columns hold whole cents: 12100 becomes 121.00. A null value converts to 0 and shows as
    // a zero balance.
    return Saldi{Bedrag::Centen(q->value(0).toLongLong()), Bedrag::Centen(q->value(1).toLongLong())};
}

} // namespace ZijLijsten
