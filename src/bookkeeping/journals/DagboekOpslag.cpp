/*
 * Turns the values of the journal screen into rows of TABELC, TABELR, TABELB and TABELA. VoegToe
 * and Wijzig first settle their refusals on plain reads, then open a transaction, and a return
 * before Commit leaves nothing behind. Wijzig re-points the booking lines before it sums them,
 * because the totals it stores in TABELR are made from the lines as they stand after the change.
 * Amounts are summed as whole cents, and small helpers keep one prepared set of statements per
 * column.
 */
#include "bookkeeping/journals/DagboekOpslag.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"

#include <QDir>
#include <cmath>

using platform::Bedrag;

namespace DagboekOpslag {

namespace {

// An account number as the fields hold it: the whole part of the number; nullopt for no number.
std::optional<qint64> Rekening(const QString& tekst) {
    // "1300 " gives 1300 and "12,7" gives 12, since the comma is read as a decimal point. An empty
    // text is no number and gives nullopt, not 0.
    QString t = tekst.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<qint64>(std::floor(d));
}

const platform::Table& Tabel(const char* naam) {
    // The pointer is followed untested, so the name must be one the administration's layout
    // describes.
    return *AdminSchema::Tabel(QString::fromLatin1(naam));
}

// A sum of amounts in cents; no line sums to 0. nullopt when the query fails.
std::optional<Bedrag> Som(platform::Database& db, const QString& sql, const QVariantList& params) {
    auto q = db.Query(sql, params);
    if (!q) return std::nullopt;
    // SQL gives NULL, not 0, for a sum over no lines, so NULL has to be told apart from a failed
    // query.
    if (!q->next() || q->value(0).isNull()) return Bedrag();
    return Bedrag::Centen(q->value(0).toLongLong());
}

// The statements of one account (REKEN) writing `kolom`.
platform::TableStatements perRekening(const char* kolom) {
    // REKEN is both the key and the first listed column, so Update takes the account number first
    // and the new value second.
    return platform::TableStatements(Tabel("TABELR"), {QStringLiteral("REKEN")},
                                     {QStringLiteral("REKEN"), QString::fromLatin1(kolom)});
}

bool ZetTotaal(platform::Database& db, qint64 rekening, Bedrag totaal) {
    static const platform::TableStatements st = perRekening("bedrag");
    return st.Update(db, {rekening, QVariant::fromValue(totaal)});
}

Uitkomst Mislukt(platform::Database& db) {
    // LastError is read while the result is built, so before the caller's Transaction is destroyed
    // and can use the database again.
    return {Uitkomst::Mislukt, QStringLiteral("Het dagboek is niet opgeslagen: ") + db.LastError()};
}

QVariant LeegIsNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

const QStringList& BankFormaten() {
    static const QStringList f{"SNS-BANK MT940", "ING-BANK MT940", "RABOBANK MT940", "ING-BANK CSV",    "SNS-BANK CSV",
                               "RABOBANK CSV",   "RABOBANK ASCII", "ABN-AMROBANK TAB", "ING-BANK ASCII"};
    return f;
}

QString BankMap(const QString& formaat) {
    // "RABOBANK MT940" has BANK at position 4, so the first 8 characters, "RABOBANK", are the
    // folder. "GEEN FORMAAT" has none and gives "GEE".
    const int p = formaat.indexOf(QLatin1String("BANK"), 0, Qt::CaseInsensitive);
    return p >= 0 ? formaat.left(p + 4) : formaat.left(3);
}

QString BankPad(const QString& formaat) {
    return QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("telebank/") + BankMap(formaat));
}

std::optional<Bedrag> VerzamelTotaal(platform::Database& db, qint64 rekening) {
    const auto eigen = Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE REKEN = ?"), {rekening});
    // A line booked on the account and against it counts once, as its own line. With 500.00 of own
    // lines and 120.00 from other accounts the total is 380.00.
    const auto tegen = Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE REKEN <> ? AND TEGEN_REKE = ?"),
                           {rekening, rekening});
    if (!eigen || !tegen) return std::nullopt;
    return *eigen - *tegen;
}

Uitkomst VoegToe(platform::Database& db, const Velden& v) {
    const auto tegen = Rekening(v.tegen);
    if (!tegen) return {Uitkomst::Geweigerd, QStringLiteral("De tegenrekening is geen getal.")};
    const QString soort = v.soort.trimmed();
    const QString eenPerSoort =
        QStringLiteral("U kunt maar 1 dagboek van het soort ") + v.soort + QStringLiteral(" met deze tegenrekening invoeren.");
    auto q = db.Query(QStringLiteral("SELECT 1 FROM TABELC WHERE DB_SOORT = ? AND TEGENREKEN = ? LIMIT 1"),
                      {soort, *tegen});
    if (!q) return Mislukt(db);
    QString melding;
    // For a kind N journal without contra account the message is kept and returned with the saved
    // outcome, so a caller can find a text beside Bewaard.
    if (q->next()) {
        melding = eenPerSoort;
        // Any number of N journals without a contra account may exist.
        if (!(soort.toUpper() == QLatin1String("N") && v.tegen.trimmed() == QLatin1String("0")))
            return {Uitkomst::Geweigerd, melding};
    }
    // Ends the read before the transaction below starts writing.
    q.reset();

    std::vector<std::pair<QString, QVariant>> rij{{"BOEK", v.code.trimmed()},
                                                  {"DATUM", v.datum.trimmed()},
                                                  {"BOEKBEDRAG", v.totaal.trimmed()},
                                                  {"TEGENREKEN", *tegen},
                                                  {"DB_SOORT", soort},
                                                  {"DB_DOC_NR", v.docnr.trimmed()}};
    // A bank account is stored whenever one was typed; without a format the bank statement
    // import still asks for one (an empty format stays unset).
    QString bank = v.bank;
    bank.remove('.');
    if (!bank.trimmed().isEmpty()) {
        // Number and format go together: without a typed number neither column is given a value,
        // even when a format was chosen.
        rij.emplace_back("BANK_REKEN", bank.trimmed());
        rij.emplace_back("BANKFORMAT", LeegIsNull(v.formaat.trimmed()));
    }
    platform::Transaction tx(db);
    if (!tx.Ok() || !AdminSchema::VoegRijToe(db, Tabel("TABELC"), rij)) return Mislukt(db);
    static const platform::TableStatements tegenrekening = perRekening("TEGEN_REKE");
    // The contra account is marked "T" in the same transaction, so a mark that fails takes the new
    // journal row with it.
    if (v.tegen.trimmed() != QLatin1String("0") && !tegenrekening.Update(db, {*tegen, QStringLiteral("T")}))
        return Mislukt(db);
    if (!tx.Commit()) return Mislukt(db);
    return {Uitkomst::Bewaard, melding};
}

Uitkomst Wijzig(platform::Database& db, const Velden& v, const QString& oudeNaam, const LijstRij& oud,
                const std::vector<LijstRij>& andere, int lijstRij) {
    const auto tegenGetal = Rekening(v.tegen);
    if (!tegenGetal) return {Uitkomst::Geweigerd, QStringLiteral("De tegenrekening is geen getal.")};
    const qint64 tegen = *tegenGetal;
    const QString soort = v.soort.trimmed();
    // `andere` leaves out the journal being changed, so keeping its own contra account is no
    // conflict. The third value asks for a message box.
    for (const LijstRij& r : andere)
        if (r.soort.trimmed() == soort && tegen != 0 && Rekening(r.tegen) == tegen)
            return {Uitkomst::Geweigerd, QStringLiteral("Deze tegenrekening is al gebruikt. Kies een ander numer."), true};

    QString formaat = v.formaat.trimmed();
    // A choice outside the nine formats is stored as no format, which also makes the statement
    // folder "telebank/GEE".
    if (!BankFormaten().contains(formaat)) formaat = QStringLiteral("GEEN FORMAAT");
    const QString code = v.code.trimmed();
    const qint64 oudTegen = Rekening(oud.tegen).value_or(0);
    QString bank = v.bank;
    bank.remove('.');

    platform::Transaction tx(db);
    if (!tx.Ok()) return Mislukt(db);
    // The row is written as the add writes it: each value through its column, so a text is cut
    // to the column's width on a whole character alike on add and change.
    static const platform::TableStatements journaal(
        Tabel("TABELC"), {QStringLiteral("boek")},
        {"boek", "Bank_Pad", "Boekbedrag", "Tegenreken", "DB_Soort", "DB_Doc_Nr", "Bank_Reken", "BANKFORMAT"});
    // The values follow the column list, and the first one is the key. The row is found by the old
    // name, and v.code is not written here.
    if (!journaal.Update(db, {oudeNaam.trimmed(), BankPad(formaat), v.totaal.trimmed(), tegen, soort, v.docnr.trimmed(),
                              bank.trimmed(), formaat}))
        return Mislukt(db);
    // The lines are found by the old kind and old code, so this must use `oud` and run before the
    // sums below.
    if (!db.Exec(QStringLiteral("UPDATE TABELB SET TEGEN_REKE = ?, DB_SOORT = ? WHERE DB_SOORT = ? AND S = ?"),
                 {tegen, soort, oud.soort.trimmed(), oud.code.trimmed()}))
        return Mislukt(db);

    if (tegen != 0) {
        if (!db.Exec(QStringLiteral("UPDATE TABELB SET TEGEN_REKE = ? WHERE S = ?"), {tegen, code})) return Mislukt(db);
        const auto opening =
            Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE REKEN = ? AND DB_SOORT = 'B'"), {tegen});
        // From another account: the journal's own lines; from none: every line on the account.
        const auto lijnen = oudTegen != 0
                                ? Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ?"), {code})
                                : Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE REKEN = ?"), {tegen});
        if (!opening || !lijnen) return Mislukt(db);
        // With 1000.00 of opening balance and 250.00 of lines, kind V stores 1250.00 and another
        // kind 750.00.
        if (!ZetTotaal(db, tegen, soort == QLatin1String("V") ? *opening + *lijnen : *opening - *lijnen))
            return Mislukt(db);
        // The account the journal leaves loses its lines: its total is made again from what is
        // still booked on it and against it.
        if (oudTegen != 0 && oudTegen != tegen) {
            // Reads the lines inside this transaction, after they were re-pointed, so the moved
            // ones no longer count against the old account.
            const auto oudTotaal = VerzamelTotaal(db, oudTegen);
            if (!oudTotaal || !ZetTotaal(db, oudTegen, *oudTotaal)) return Mislukt(db);
        }
    } else if (oudTegen != 0) {
        // The journal gives up its contra account. Its lines are freed first, then the total of
        // the account it had is made again. When there was no account before or after, no total is
        // touched.
        if (!db.Exec(QStringLiteral("UPDATE TABELB SET TEGEN_REKE = 0 WHERE S = ?"), {code})) return Mislukt(db);
        const auto nietN = Som(
            db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE REKEN = ? AND DB_SOORT <> 'N'"), {oudTegen});
        const auto journaal = Som(db, QStringLiteral("SELECT sum(Bedrag) FROM TABELB WHERE S = ?"), {code});
        if (!nietN || !journaal || !ZetTotaal(db, oudTegen, *nietN + *journaal)) return Mislukt(db);
    }
    if (!BewaarLijstRij(db, lijstRij)) return Mislukt(db);
    if (!tx.Commit()) return Mislukt(db);
    // The default outcome is Bewaard without a message.
    return {};
}

std::optional<qint64> LeesLijstRij(platform::Database& db) {
    const QVariant s = db.Scalar(QStringLiteral("SELECT S FROM TABELA"));
    if (!s.isValid() || s.isNull()) return std::nullopt;
    return s.toLongLong();
}

namespace {
// The keyless update of one column of the settings row.
bool zetKenmerk(platform::Database& db, const char* kolom, const QVariant& waarde) {
    // With no key columns the update is not narrowed to a row, so it relies on TABELA holding the
    // one settings row. The statements are built per call because the column differs.
    return platform::TableStatements(*AdminSchema::Tabel(QStringLiteral("TABELA")), {}, {QString::fromLatin1(kolom)})
        .Update(db, {waarde});
}
} // namespace

bool BewaarLijstRij(platform::Database& db, int lijstRij) {
    // Opens no transaction itself, so Wijzig can call it inside its own and have the row number
    // undone with the rest.
    return zetKenmerk(db, "S", lijstRij);
}

} // namespace DagboekOpslag
