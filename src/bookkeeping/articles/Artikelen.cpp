/*
 * Reads, searches, saves and deletes the rows of TABELF through the shared connection. Every read
 * leaves its result as the current record, and a lookup by number also copies the row into the
 * shared ArtikelGegevens. Saving and deleting open a transaction first and make their checks
 * inside it, so a refusal returns before Commit. Updates pick their row by number, which is why
 * renumbering is a step of its own.
 */
#include "bookkeeping/articles/Artikelen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <cmath>

using namespace module1ext;

namespace {

using Rs = std::shared_ptr<platform::RecordSet>;

const platform::Table& tabelF() {
    return *AdminSchema::Tabel("TABELF");
}

// The columns the article screen writes, the number first; rows are picked by number.
const platform::TableStatements& statements() {
    // Built once, at the first call. Values are passed by position, so the list in BewaarArtikel
    // must keep this column order.
    static const platform::TableStatements s(
        tabelF(), {"art_nummer"},
        {"art_nummer", "art_groep", "art_naamko", "art_naamla", "art_vrkeen", "art_vrkpry", "art_vrkbtw"});
    return s;
}

// Gives nullptr both without a connection and when the statement fails.
Rs lees(const QString& sql, const QVariantList& params = {}) {
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, params);
    if (!q) return nullptr;
    return std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &tabelF()));
}

// True when the statement yields a non-null value; no row counts as false. Callers check the
// connection first, since it is dereferenced here.
bool heeft(const QString& sql, const QVariantList& params) {
    const QVariant v = DatabaseVerbinding->Scalar(sql, params);
    return v.isValid() && !v.isNull();
}

} // namespace

Rs Artikelen::GetArtikelen(const QString& intartikelId) {
    NietGevonden = 0;
    if (intartikelId.isEmpty()) {
        SetCurrentRecord(lees(QStringLiteral("SELECT * FROM TABELF ORDER BY art_nummer")));
        return CurrentRecord();
    }
    // Compared before trimming, so only the exact text "0" asks for the highest number.
    if (intartikelId == QLatin1String("0")) {
        SetCurrentRecord(lees(QStringLiteral("SELECT max(art_nummer) AS Hoogste FROM TABELF")));
        return CurrentRecord();
    }
    // A text read as 12.7 looks up article 12. Text that is no number runs no statement and gets a
    // default record set, keeping nullptr for a failed one.
    const auto getal = MutatieSql::Getal(intartikelId.trimmed());
    Rs rs = getal ? lees(QStringLiteral("SELECT * FROM TABELF WHERE art_nummer=? ORDER BY art_nummer"),
                         {static_cast<qint64>(std::floor(*getal))})
                  : std::make_shared<platform::RecordSet>();
    // Leaves before ArtikelGegevens and the current record are touched, so both still hold the
    // previous article.
    if (!rs) return nullptr;
    // A missing row or column counts as null: the texts become "", the numbers stay.
    const bool rij = rs->IsOpen() && !rs->Eof();
    auto tekst = [&](const char* kolom) { return rij ? rs->Text(QLatin1String(kolom)) : QString(); };
    // Without a row the earlier number remains, so a caller must look at the record set to learn
    // whether the article was found.
    if (rij && !rs->IsNull(QStringLiteral("art_nummer")))
        ArtikelGegevens.ArtikelNummer = static_cast<qint64>(rs->Double(QStringLiteral("art_nummer")));
    ArtikelGegevens.KorteNaam = tekst("art_naamko");
    ArtikelGegevens.LangeNaam = tekst("art_naamla");
    ArtikelGegevens.KorteNaam2 = tekst("art_naamko");
    ArtikelGegevens.Eenheid = tekst("art_vrkeen");
    if (rij && !rs->IsNull(QStringLiteral("art_groep")))
        ArtikelGegevens.Groep = static_cast<qint64>(rs->Double(QStringLiteral("art_groep")));
    SetCurrentRecord(rs);
    return rs;
}

Rs Artikelen::ZoekArtikelRegels(const QString& zoekwoord) {
    NietGevonden = 0;
    // The pattern has to escape with the backslash, the character the ESCAPE clauses name.
    const QString patroon = MutatieSql::BevatPatroon(zoekwoord);
    SetCurrentRecord(lees(QStringLiteral("SELECT * FROM TABELF WHERE art_naamla LIKE ? ESCAPE '\\' OR "
                                         "art_naamko LIKE ? ESCAPE '\\' OR art_vrkeen LIKE ? ESCAPE '\\' "
                                         "ORDER BY art_nummer"),
                          {patroon, patroon, patroon}));
    return CurrentRecord();
}

Artikelen::Opslag Artikelen::BewaarArtikel(const Artikel& a, bool nieuw, std::optional<qint64> oudNummer) {
    if (!DatabaseVerbinding) return Opslag::Fout;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    if (!t.Ok()) return Opslag::Fout;
    const QVariantList waarden{a.nummer, a.groep, a.code, a.omschrijving, a.eenheid, a.prijs, a.btw};
    const bool afgerond = IsAfgerond(a.nummer);
    // Differs from `afgerond` for a half-made row: if article 12 is stored with a null VAT code,
    // `bestaat` is true and `afgerond` false, so a new article 12 updates that row.
    const bool bestaat = heeft(QStringLiteral("SELECT 1 FROM TABELF WHERE art_nummer=?"), {a.nummer});
    bool ok = false;
    if (nieuw) {
        if (afgerond) return Opslag::BestaatAl;
        ok = bestaat ? statements().Update(db, waarden) : statements().Insert(db, waarden);
    } else if (oudNummer && *oudNummer != a.nummer) {
        // A typed-over number moves the row only when that number is free and no invoice line
        // refers to the old one; it never writes into another article's row.
        if (bestaat) return Opslag::BestaatAl;
        if (InGebruik(*oudNummer)) return Opslag::NummerInGebruik;
        // The order matters: going from 12 to 15, the row is first renumbered to 15, and only then
        // can the update by number find it and fill the other columns.
        ok = db.Exec(QStringLiteral("UPDATE TABELF SET art_nummer=? WHERE art_nummer=?"),
                     {a.nummer, *oudNummer}) &&
             statements().Update(db, waarden);
    } else {
        // Also inserts when the row being edited has meanwhile disappeared.
        ok = bestaat ? statements().Update(db, waarden) : statements().Insert(db, waarden);
    }
    return ok && t.Commit() ? Opslag::Bewaard : Opslag::Fout;
}

Artikelen::Verwijdering Artikelen::DeleteArtikel(qint64 nummer) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return Verwijdering::Fout;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    if (!t.Ok()) return Verwijdering::Fout;
    if (InGebruik(nummer)) return Verwijdering::InGebruik;
    return statements().Delete(db, {nummer}) && t.Commit() ? Verwijdering::Verwijderd : Verwijdering::Fout;
}

// Number 0 counts as unused without a query.
bool Artikelen::InGebruik(qint64 nummer) {
    return DatabaseVerbinding && nummer != 0 &&
           heeft(QStringLiteral("SELECT 1 FROM TABELB WHERE Art_Nummer=? LIMIT 1"), {nummer});
}

// A missing description or unit alone does not make a row unfinished. A row without a number goes
// regardless, as no booking line can match null.
bool Artikelen::VerwijderOnvolledigeArtikelen() {
    return DatabaseVerbinding &&
           DatabaseVerbinding->Exec(QStringLiteral(
               "DELETE FROM TABELF WHERE (art_nummer IS NULL OR art_groep IS NULL OR art_naamko IS NULL OR "
               "art_vrkpry IS NULL OR art_vrkbtw IS NULL) AND (art_nummer IS NULL OR NOT EXISTS "
               "(SELECT 1 FROM TABELB WHERE TABELB.Art_Nummer = TABELF.art_nummer))"));
}

// VAT code 0 counts as finished; only null does not.
bool Artikelen::IsAfgerond(qint64 nummer) {
    return DatabaseVerbinding &&
           heeft(QStringLiteral("SELECT 1 FROM TABELF WHERE art_nummer=? AND art_vrkbtw IS NOT NULL"), {nummer});
}

QVariant Artikelen::VerkoopPrijs(qint64 nummer) {
    return DatabaseVerbinding
               ? DatabaseVerbinding->Scalar(QStringLiteral("SELECT art_vrkpry FROM TABELF WHERE art_nummer=?"), {nummer})
               : QVariant();
}
