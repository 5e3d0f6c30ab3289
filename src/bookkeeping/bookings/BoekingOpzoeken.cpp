/*
 * Answers questions about accounts, journals, relations, VAT codes and stored booking lines, each
 * with one small SQL lookup or by passing the question on to GrootBoeken, RelatieKlasse, Relaties
 * or BTW. The SQL runs on the shared connection `DatabaseVerbinding`, and every function here that
 * queries it first checks that it is open, so without an administration the answer is that of "not
 * found": nullopt, false, an empty text, 0 or an empty list. Nothing is cached in this namespace
 * and the calls need no order among themselves. FactuurRegels is the exception among the lookups,
 * as it also updates lines before it reads them.
 */
#include "bookkeeping/bookings/BoekingOpzoeken.h"

#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Database.h"
#include "shell/module1ext.h"

#include <QVariant>
#include <QVariantList>

namespace BoekingOpzoeken {

namespace {

// The first value of a query; invalid for no row, no administration or a failing statement.
QVariant waarde(const QString& sql, const QVariantList& params = {}) {
    using module1ext::DatabaseVerbinding;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return {};
    return DatabaseVerbinding->Scalar(sql, params);
}

// Tests for a row, not for its content. The callers select either a constant or a column their
// WHERE clause has already matched to a value, so a NULL cannot blur the answer.
bool heeftRij(const QString& sql, const QVariantList& params = {}) {
    return waarde(sql, params).isValid();
}

// Needed for max() and sum(): over no lines at all SQL still gives one row, holding NULL. That
// must become nullopt, not 0, so that "no lines" stays apart from a real total of 0.
std::optional<qint64> getal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// The relation kind of a letter; nullopt for none.
std::optional<RelatieSoort> relatieSoort(const QString& letter) {
    if (letter == QLatin1String("D")) return RelatieSoort::Debiteur;
    if (letter == QLatin1String("C")) return RelatieSoort::Crediteur;
    if (letter == QLatin1String("S")) return RelatieSoort::SubAdmin;
    return std::nullopt;
}

// The journal kinds whose lines carry a purchase or a sales journal's invoice numbers.
QString factuurSoorten(const QString& soort) {
    // The result is pasted into the SQL text, so it must stay one of these two fixed lists; the
    // caller's `soort` only chooses between them. Any kind other than "I" gets the second list, so
    // "V" looks in B, F and V.
    return soort == QLatin1String("I") ? QStringLiteral("('B','I')") : QStringLiteral("('B','F','V')");
}

// A column name cannot be bound as a parameter, so `kolom` goes into the statement as text and
// must be a literal from this file. The value itself is bound. When several accounts match, the
// lowest number wins; a NULL number or name leaves that field of the result at its default.
std::optional<Rekening> eersteRekening(const char* kolom, const QString& waardeTekst) {
    auto* d = module1ext::DatabaseVerbinding.get();
    if (!d || !d->IsOpen()) return std::nullopt;
    auto q = d->Query(QStringLiteral("SELECT reken, naamrekeni FROM TABELR WHERE %1=? ORDER BY reken LIMIT 1")
                          .arg(QLatin1String(kolom)),
                      {waardeTekst});
    if (!q || !q->next()) return std::nullopt;
    Rekening r;
    if (!q->value(0).isNull()) r.reken = q->value(0).toString();
    if (!q->value(1).isNull()) r.naam = q->value(1).toString();
    return r;
}

} // namespace

bool RekeningBestaat(qint64 reken) {
    return GrootBoeken::RekeningBestaat(reken);
}

// An unknown account and one without a name both give an empty text; use RekeningBestaat to tell
// them apart.
QString RekeningNaam(qint64 reken) {
    return waarde(QStringLiteral("SELECT NaamRekeni FROM TABELR WHERE reken=?"), {reken}).toString();
}

std::optional<QString> RekeningSubAdmin(qint64 reken) {
    return GrootBoeken::LeesSubAdmin(reken);
}

std::optional<QString> RekeningSoort(qint64 reken) {
    const QVariant v = waarde(QStringLiteral("SELECT Soort FROM TABELR WHERE reken=?"), {reken});
    if (!v.isValid()) return std::nullopt;
    return v.toString().trimmed();
}

// Gives 0 for an unknown account as well as for a total of 0.
qint64 RekeningTotaal(qint64 reken) {
    return waarde(QStringLiteral("SELECT bedrag FROM TABELR WHERE reken=?"), {reken}).toLongLong();
}

bool IsMinRekening(double reken) {
    const QVariant teken = waarde(QStringLiteral("SELECT PlusofMin FROM TABELR WHERE REKEN = ?"), {reken});
    // An unknown account gives an invalid value, which counts as null here, so the answer is
    // false.
    return !teken.isNull() && teken.toString().trimmed() == QLatin1String("-");
}

std::optional<Rekening> EersteRekeningMetSubAdmin(const QString& letter) {
    return eersteRekening("subadmin", letter);
}

std::optional<Rekening> EersteRekeningVanSoort(const QString& soort) {
    return eersteRekening("soort", soort);
}

std::optional<qint64> TegenrekeningVanSoort(const QString& soort) {
    // Asked at every save that follows the totals up: kept on the connection.
    using module1ext::DatabaseVerbinding;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return std::nullopt;
    const QVariant v =
        DatabaseVerbinding->ScalarKept(QStringLiteral("SELECT TegenReken FROM TABELC WHERE DB_Soort=? LIMIT 1"), {soort});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    // Read as a double and then cut to a whole number, because a text such as "1300.0" would not
    // convert directly to an integer; here it gives 1300. Text that is no number gives nullopt
    // instead of account 0.
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return qint64(d);
}

// Kind "B" is left out by the statement itself, so asking for "B" is always answered with false.
bool DagboekSoortBestaat(const QString& soort) {
    return heeftRij(QStringLiteral("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT<>'B' AND DB_SOORT=?"),
                    {soort});
}

bool IsTegenrekeningVanGeldDagboek(qint64 reken) {
    return heeftRij(QStringLiteral("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=?"),
                    {reken});
}

bool RelatieBestaat(const QString& letter, qint64 num) {
    const auto soort = relatieSoort(letter);
    return soort && RelatieKlasse(*soort).Bestaat(num);
}

std::optional<QString> RelatieNaam(const QString& letter, qint64 num) {
    const auto soort = relatieSoort(letter);
    if (!soort) return std::nullopt;
    return RelatieKlasse(*soort).Naam(num);
}

QString RelatieBtwRekening(const QString& letter, qint64 num) {
    // This test must come before the dereference below, since relatieSoort gives nullopt for an
    // unknown letter. "S" is a known kind but is turned away here too and gives an empty text.
    if (letter != QLatin1String("D") && letter != QLatin1String("C")) return {};
    return waarde("SELECT BTW_REKEN FROM " + QLatin1String(Soort(*relatieSoort(letter)).tabel) + " WHERE NUM=?", {num})
        .toString();
}

std::optional<qint64> LaatsteRelatieNummer(const QString& letter) {
    const auto soort = relatieSoort(letter);
    return soort ? Relaties::LaatstGekozen(*soort) : std::nullopt;
}

std::optional<qint64> BtwRekeningVanCode(qint64 code) {
    const QVariant v = waarde(QStringLiteral("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?"), {code});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> BtwCodeVanRekening(qint64 reken) {
    const QVariant v = waarde(QStringLiteral("SELECT BTW_ID FROM TABELW WHERE BTW_REK=?"), {reken});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

bool IsBtwRekening(qint64 reken) {
    return BTW::IsBTWRekening(reken);
}

bool KostenplaatsBestaat(qint64 code) {
    return heeftRij(QStringLiteral("SELECT KPCODE FROM TABELJ WHERE KPCODE=?"), {code});
}

std::optional<qint64> TegenrekeningVanRegel(const QString& dagboek, qint64 regel) {
    const QVariant v =
        waarde(QStringLiteral("SELECT Tegen_Reke FROM TABELB WHERE S=? AND Regel=?"), {dagboek, regel});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> ArtikelVanRegel(const QString& dagboek, qint64 regel) {
    const QVariant v =
        waarde(QStringLiteral("SELECT Art_Nummer FROM TABELB WHERE S=? AND Regel=?"), {dagboek, regel});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> RelatieVanRegel(const QString& dagboek, qint64 regel) {
    const QVariant v = waarde(QStringLiteral("SELECT RELAT FROM TABELB WHERE REGEL = ? AND S = ?"), {regel, dagboek});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> VorigeRelatie(const QString& dagboek, qint64 reken, qint64 totRegel) {
    const QVariant v =
        waarde(QStringLiteral("SELECT Relat FROM TABELB WHERE Regel IN (SELECT max(Regel) FROM "
                              "TABELB WHERE S=? AND Reken=? AND Regel<=?)"),
               {dagboek, reken, totRegel});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> HoogsteDocumentNummer(const QString& soort, const QString& dagboek) {
    return getal(
        waarde(QStringLiteral("SELECT max(Faktuur) FROM TABELB WHERE DB_Soort=? AND S=?"), {soort, dagboek}));
}

// Adds amount and VAT per line before summing: lines of 10000 + 2100 and 500 + 105 give 12705. A
// line where either is NULL drops out of the sum whole.
std::optional<qint64> DocumentSom(const QString& dagboek, qint64 faktuur) {
    return getal(waarde(QStringLiteral("SELECT sum(Bedrag + BTW_BEDRAG) FROM TABELB WHERE S=? AND Faktuur=?"),
                        {dagboek, faktuur}));
}

std::optional<qint64> DocumentSomVanSoort(const QString& soort, qint64 faktuur) {
    return getal(waarde(
        QStringLiteral("SELECT sum(Bedrag + BTW_BEDRAG) FROM TABELB WHERE DB_Soort=? AND Faktuur=?"), {soort, faktuur}));
}

qint64 DocumentSomOpRekening(const QString& soort, qint64 reken, qint64 faktuur) {
    return waarde(
               QStringLiteral("SELECT sum(Bedrag + BTW_BEDRAG) FROM TABELB WHERE DB_Soort=? AND Reken=? AND "
                              "Faktuur=?"),
               {soort, reken, faktuur})
        .toLongLong();
}

// The line with the lowest number decides for the whole invoice. Nullopt means no such invoice; an
// empty text means its first line carries no letter.
std::optional<QString> FactuurSubAdmin(const QString& soort, qint64 faktuur) {
    const QVariant v = waarde("SELECT SubAdmin FROM TABELB WHERE DB_Soort IN " + factuurSoorten(soort) +
                                  " AND Faktuur=? ORDER BY Regel LIMIT 1",
                              {faktuur});
    if (!v.isValid()) return std::nullopt;
    return v.toString().trimmed();
}

// Lines with relation 0 do not count as another relation's.
bool FactuurVanAndereRelatie(const QString& soort, qint64 relat, qint64 faktuur) {
    return heeftRij("SELECT 1 FROM TABELB WHERE DB_Soort IN " + factuurSoorten(soort) +
                        " AND Relat<>0 AND Relat<>? AND Faktuur=?",
                    {relat, faktuur});
}

bool FactuurVanRelatie(const QString& soort, qint64 relat, qint64 faktuur) {
    // Both forms hold exactly one placeholder, so the bound values keep their order: relation
    // first, then invoice number.
    const QString eigen =
        soort == QLatin1String("I") ? QStringLiteral("Relat=?") : QStringLiteral("Relat=0 AND Relat<>?");
    return heeftRij("SELECT 1 FROM TABELB WHERE DB_Soort IN " + factuurSoorten(soort) + " AND " + eigen +
                        " AND Faktuur=?",
                    {relat, faktuur});
}

std::vector<FactuurRegel> FactuurRegels(const QString& soort, qint64 tegen) {
    std::vector<FactuurRegel> uit;
    auto* d = module1ext::DatabaseVerbinding.get();
    if (!d || !d->IsOpen()) return uit;
    {
        // Fills NULL letters for every line of this kind, not just those of `tegen`. The inner
        // block ends the transaction before the SELECT starts. If the update fails the reading
        // still goes on, and a NULL letter then reads as an empty text.
        platform::Transaction tx(*d);
        if (tx.Ok() &&
            d->Exec(QStringLiteral("UPDATE TABELB SET SubAdmin='' WHERE SubAdmin IS NULL AND DB_Soort=?"),
                    {soort}))
            tx.Commit();
    }
    // Lines with contra account 0 are taken along with those of `tegen`. The order keeps the lines
    // of one invoice number together, in line order.
    auto q =
        d->Query(QStringLiteral("SELECT Reken, SubAdmin, Relat, Faktuur, Bedrag, BTW_BEDRAG, DB_Soort, "
                                "Tegen_Reke FROM TABELB WHERE DB_Soort=? AND (Tegen_Reke=? OR Tegen_Reke=0) "
                                "ORDER BY Faktuur, Regel"),
                 {soort, tegen});
    // A failed query gives the same empty list as a kind without lines.
    while (q && q->next()) {
        FactuurRegel r;
        r.reken = q->value(0).toLongLong();
        r.subAdmin = q->value(1).toString().trimmed();
        r.relat = q->value(2).toLongLong();
        r.faktuur = q->value(3).toLongLong();
        r.bedrag = q->value(4).toLongLong();
        r.btw = q->value(5).toLongLong();
        r.soort = q->value(6).toString();
        r.tegen = q->value(7).toLongLong();
        uit.push_back(std::move(r));
    }
    return uit;
}

} // namespace BoekingOpzoeken
