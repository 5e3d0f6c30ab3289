/*
 * Reads and writes the chart of accounts (TABELR), reads the report rows in TABELK by kind, and
 * answers whether booking lines in TABELB use an account. The record-set readers run through one
 * helper and keep their result as the object's current record, so a later read on the same object
 * replaces it. Yes/no questions and single-column updates have helpers of their own. All of it
 * works on the shared DatabaseVerbinding, except the functions that are handed a database.
 * Deleting an account by number does not look at its bookings, so a caller has to ask that first.
 */
#include "bookkeeping/ledger/GrootBoeken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/ledger/KostenPlaats.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <cmath>
#include <map>

using namespace module1ext;

namespace module1ext {
// Returns the ledger's process-wide values to their starting state. HuidigRekeningNummer, which
// RelatieNaamRekenReken fills, is not among them and keeps its value.
void ResetGrootboeken() {
    AlleenOmzetRekeningen = false;
    HuidigeRekeningNaam.clear();
    HuidigeRekeningSoort.clear();
    BewaardeActie.clear();
    VerwijderBevestigen = false;
    VorigeRegelRekening = 0;
    KostenPlaatsGegevens = {};
}
} // namespace module1ext

namespace {

// Runs a read and keeps its rows typed as the table's columns (a join is typed per column name).
std::shared_ptr<platform::RecordSet> lees(const QString& sql, const QVariantList& params, const char* tabel) {
    // A missing connection and a failed query both come back as nullptr, whereas a query that
    // finds nothing gives a set with no rows. Callers use that difference to decide whether to
    // replace their current record.
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, params);
    if (!q) return nullptr;
    return std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, AdminSchema::Tabel(tabel)));
}

// True when the bound look-up gives a row.
bool rekeningRijBestaat(const QString& sql, const QVariantList& params) {
    // A failed look-up also answers false, so false means "not found or not readable". The queries
    // passed in select a constant or a column fixed by their own condition, which keeps a found
    // row from yielding NULL.
    if (!DatabaseVerbinding) return false;
    const QVariant v = DatabaseVerbinding->Scalar(sql, params);
    return v.isValid() && !v.isNull();
}

const platform::Table& tabelR() {
    return *AdminSchema::Tabel("TABELR");
}

// The keyed update of one column of an account.
bool zetRekeningKolom(const char* kolom, qint64 reken, const QVariant& waarde) {
    if (!DatabaseVerbinding) return false;
    // One prepared description per column, made at the first update of that column and reused
    // afterwards. The map lives as long as the program, so the column names should stay a small
    // fixed set, as with the literals passed in below.
    static std::map<QString, platform::TableStatements> statements;
    auto it = statements.find(kolom);
    if (it == statements.end())
        it = statements.emplace(kolom, platform::TableStatements(tabelR(), {"reken"}, {"reken", kolom})).first;
    return it->second.Update(*DatabaseVerbinding, {reken, waarde});
}

// The full account row as BewaarRekening writes it. Values are matched by position, so a column
// added or moved here needs the same change in its value list.
const platform::TableStatements& rekeningRijStatements() {
    static const platform::TableStatements s(tabelR(), {"reken"},
                                             {"reken", "naamrekeni", "soort", "groep", "bedrag", "bedragv", "beg_bal",
                                              "jar_deb", "jar_cre", "sal_deb", "sal_cre", "subadmin"});
    return s;
}

// The whole part of an account number, as the original's conversion to a whole number did.
qint64 heel(double getal) {
    // Cuts towards zero and does not round: 1300.9 becomes 1300 and -2.5 becomes -2.
    return static_cast<qint64>(std::trunc(getal));
}

} // namespace

// Rows of kind K. A non-empty argument does not filter: it gives an empty set without any read.
// When the read fails, the current record becomes nullptr, so the caller must test the result
// before using it.
GrootBoeken::Rs GrootBoeken::GetExplRekeningLinks(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='K' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

// Counterpart of GetExplRekeningLinks for kind O. Because the old record set survives a failed
// read, the returned rows may belong to an earlier call on this object.
GrootBoeken::Rs GrootBoeken::GetExplRekeningRechts(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    // A failing read leaves the previous record set in place.
    if (auto rs = lees("SELECT * FROM TABELK WHERE soort='O' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"))
        SetCurrentRecord(rs);
    return CurrentRecord();
}

// Kind A, with the same rules as GetExplRekeningLinks: an argument gives an empty set, a failed
// read nullptr.
GrootBoeken::Rs GrootBoeken::GetBalansPostenLinks(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='A' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

// Kind P; after a failed read it hands back the previous record set, as GetExplRekeningRechts
// does.
GrootBoeken::Rs GrootBoeken::GetBalansPostenRechts(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    if (auto rs = lees("SELECT * FROM TABELK WHERE soort='P' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"))
        SetCurrentRecord(rs);
    return CurrentRecord();
}

GrootBoeken::Rs GrootBoeken::GetVermogensVerloopLinks(qint64 groep) {
    NietGevonden = 0;
    SetCurrentRecord(
        lees("SELECT * FROM TABELK WHERE soort='V' AND GROEP=? ORDER BY SOORT,GROEP,REKEN", {groep}, "TABELK"));
    return CurrentRecord();
}

// A readable number limits the kind V rows to that group, with any fraction cut off ("3.8" reads
// group 3). Empty or unreadable text widens the result to all groups of kind V instead of giving
// none.
GrootBoeken::Rs GrootBoeken::GetVermogensVerloopRechts(const QString& groep) {
    NietGevonden = 0;
    if (const auto g = MutatieSql::Getal(groep))
        SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='V' AND GROEP=? ORDER BY SOORT,GROEP,REKEN",
                              {heel(*g)}, "TABELK"));
    else
        SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='V' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

// Joins each account to its group on number and kind together, since the group number alone is not
// unique. An account whose group is not stored in TABELG drops out of the list.
GrootBoeken::Rs GrootBoeken::GetGrootBoekenOmschrijving() {
    NietGevonden = 0;
    SetCurrentRecord(lees("SELECT TABELG.*, TABELR.* FROM TABELG, TABELR WHERE TABELG.GROEP_NUM=TABELR.GROEP AND "
                          "TABELG.REKEN_SOOR=TABELR.SOORT ORDER BY SOORT,GROEP,REKEN",
                          {}, "TABELR"));
    return CurrentRecord();
}

GrootBoeken::Rs GrootBoeken::ZoekRelatiesCDofS(const QString& strLetter) {
    SetCurrentRecord(lees("SELECT * FROM TABELR WHERE subadmin=?", {strLetter}, "TABELR"));
    return CurrentRecord();
}

// The result has the single column SubAdmin; it is also what the object holds as current record
// afterwards, in place of any full account row.
GrootBoeken::Rs GrootBoeken::GetRelatieRekeningNrSubAdmin(qint64 rekeningnr) {
    SetCurrentRecord(lees("SELECT SubAdmin FROM TABELR WHERE REKEN=?", {rekeningnr}, "TABELR"));
    return CurrentRecord();
}

GrootBoeken::Rs GrootBoeken::ZoekGrootboekRegels(const QString& zoekwoord) {
    // The word is matched as typed: a quote, % or _ in it is an ordinary character.
    SetCurrentRecord(lees("SELECT * FROM TABELR WHERE NAAMREKENI LIKE ? ESCAPE '\\' ORDER BY REKEN",
                          {MutatieSql::BevatPatroon(zoekwoord)}, "TABELR"));
    return CurrentRecord();
}

// Without a number it lists the chart, narrowed to kind O while AlleenOmzetRekeningen is set; a
// look-up by number ignores that flag. The number is bound as read, without cutting a fraction, so
// "1300.5" is not taken for 1300.
GrootBoeken::Rs GrootBoeken::Getgrootboeken(const QString& intRekenNr) {
    const QString nr = intRekenNr.trimmed();
    Rs rs;
    if (nr.isEmpty())
        rs = lees(AlleenOmzetRekeningen ? "SELECT * FROM TABELR WHERE SOORT='O' ORDER BY REKEN,SOORT,GROEP"
                                        : "SELECT * FROM TABELR ORDER BY REKEN,SOORT,GROEP",
                  {}, "TABELR");
    else if (const auto g = MutatieSql::Getal(nr))
        rs = lees("SELECT * FROM TABELR WHERE REKEN=?", {*g}, "TABELR");
    else
        rs = std::make_shared<platform::RecordSet>(); // no number: no account
    // A failed read counts as not found too. Callers that must tell the two apart have to check
    // the returned pointer, which is nullptr only after a failure.
    NietGevonden = (!rs || rs->RecordCount() == 0) ? 1 : 0;
    SetCurrentRecord(rs);
    return rs;
}

GrootBoeken::Rs GrootBoeken::GetGrootBoekenmetSubAdministratie() {
    // The comparison also leaves out accounts whose SUBADMIN is NULL, because NULL<>'' is not true
    // in SQL.
    SetCurrentRecord(lees("SELECT * FROM TABELR WHERE SUBADMIN<>'' ORDER BY Reken", {}, "TABELR"));
    return CurrentRecord();
}

// Looks up the name for a number and puts it in HuidigeRekeningNaam. If the account is missing,
// has no name or cannot be read, the old name stays, so a caller that needs to notice this must
// clear it beforehand.
void GrootBoeken::RelatieRekenNaamReken(double rekennummer) {
    auto rs = lees("SELECT NAAMREKENI FROM TABELR WHERE Reken=?", {heel(rekennummer)}, "TABELR");
    if (!rs) return;
    SetCurrentRecord(rs);
    if (!rs->Eof() && !rs->IsNull("NAAMREKENI")) HuidigeRekeningNaam = rs->Value("NAAMREKENI").toString();
}

// The reverse look-up, from HuidigeRekeningNaam to HuidigRekeningNummer. Names are not a key: when
// two accounts share one, the first row returned counts, and the query sets no order. Without a
// match the old number remains.
void GrootBoeken::RelatieNaamRekenReken() {
    auto rs = lees("SELECT REKEN FROM TABELR WHERE NAAMREKENI=?", {HuidigeRekeningNaam}, "TABELR");
    if (!rs) return;
    SetCurrentRecord(rs);
    if (!rs->Eof()) HuidigRekeningNummer = rs->Text("REKEN");
}

// Removes accounts with a NULL in a required column, but keeps those still referred to. An account
// 1300 without a group stays while one booking line, journal or TABELW row names it; a row without
// a number goes regardless, as nothing can refer to it. An amount of 0 is not NULL and does not
// make a row incomplete.
bool GrootBoeken::VerwijderOnvolledigeRekeningen(platform::Database& db) {
    // Each reference is one EXISTS on an index of the referring table.
    return db.Exec(QStringLiteral(
        "DELETE FROM TABELR WHERE (reken IS NULL OR bedrag IS NULL OR bedragv IS NULL OR naamrekeni IS NULL "
        "OR soort IS NULL OR groep IS NULL) AND (reken IS NULL OR ("
        "NOT EXISTS (SELECT 1 FROM TABELB WHERE TABELB.Reken = TABELR.reken) "
        "AND NOT EXISTS (SELECT 1 FROM TABELB WHERE TABELB.Tegen_REKE = TABELR.reken) "
        "AND NOT EXISTS (SELECT 1 FROM TABELB WHERE TABELB.BTW_REK = TABELR.reken) "
        "AND NOT EXISTS (SELECT 1 FROM TABELC WHERE TABELC.Tegenreken = TABELR.reken) "
        "AND NOT EXISTS (SELECT 1 FROM TABELW WHERE TABELW.BTW_REK = TABELR.reken)))"));
}

// Empties the current record before deleting, so the object no longer shows the removed account
// even if the delete then fails. Ask RekeningGeboekt first, as bookings are not checked here.
bool GrootBoeken::Deletegrootboeken(double intgrootboekenId) {
    if (!DatabaseVerbinding) return false;
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    static const platform::TableStatements s(tabelR(), {"reken"}, {"reken"});
    return s.Delete(*DatabaseVerbinding, {intgrootboekenId});
}

namespace {
// The collective mark as the chart screen stores it: its letter, or empty.
QString merk(const QString& subadmin) {
    // Only the first letter is kept, in upper case: " debiteuren" becomes "D", and blanks alone
    // become an empty mark.
    return subadmin.trimmed().left(1).toUpper();
}
} // namespace

// Adds an account with all seven amounts at zero. False covers a number already in use as well as
// a database failure; BewaarRekening tells these apart.
bool GrootBoeken::InSertgrootboeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                                    const QString& subadmin) {
    if (!DatabaseVerbinding) return false;
    NietGevonden = 0;
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    auto& db = *DatabaseVerbinding;
    // The number is the chart's key: an existing account is never overwritten by an insert.
    platform::Transaction t(db);
    // The look-up and the insert share one transaction, and Commit is reached only when the insert
    // succeeded.
    const QVariant er = db.Scalar("SELECT 1 FROM TABELR WHERE REKEN=? LIMIT 1", {reken});
    if (er.isValid() && !er.isNull()) return false;
    static const platform::TableStatements s(tabelR(), {},
                                             {"reken", "naamrekeni", "soort", "groep", "subadmin", "bedrag", "bedragv",
                                              "beg_bal", "jar_deb", "jar_cre", "sal_deb", "sal_cre"});
    return s.Insert(db, {reken, naam, soort.trimmed().left(1).toUpper(), groep, merk(subadmin), 0, 0, 0, 0, 0, 0, 0}) &&
           t.Commit();
}

// Changes name, kind, group and mark of the account and leaves its amounts alone, unlike
// BewaarRekening, which writes the whole row. The number is the key and cannot be changed this
// way.
bool GrootBoeken::ReplaceGrootBoeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                                     const QString& subadmin) {
    if (!DatabaseVerbinding) return false;
    static const platform::TableStatements s(tabelR(), {"reken"}, {"reken", "naamrekeni", "soort", "groep", "subadmin"});
    return s.Update(*DatabaseVerbinding, {reken, naam, soort.trimmed().left(1).toUpper(), groep, merk(subadmin)});
}

// Writes the account's current total; ReplaceVorigJaar does the same for last year's column,
// bedragv.
bool GrootBoeken::ReplaceBedraginGrootBoeken(double lclBedrijfsreken, const platform::Bedrag& bedrag) {
    return zetRekeningKolom("bedrag", qint64(std::trunc(lclBedrijfsreken)), QVariant::fromValue(bedrag));
}

// Kind and group number are both needed, since group 10 of kind A and group 10 of kind P are
// different groups.
bool GrootBoeken::GroepHeeftRekeningen(const QString& soort, qint64 groep) {
    return rekeningRijBestaat("SELECT 1 FROM TABELR WHERE SOORT=? AND GROEP=? LIMIT 1", {soort, groep});
}

// Takes the database from the caller, so it can run on a connection other than the shared one; the
// overload below uses DatabaseVerbinding and answers false without it.
bool GrootBoeken::RekeningBestaat(platform::Database& db, qint64 reken) {
    const QVariant v = db.Scalar("SELECT Reken FROM TABELR WHERE Reken=? LIMIT 1", {reken});
    return v.isValid() && !v.isNull();
}

bool GrootBoeken::RekeningBestaat(qint64 reken) {
    return DatabaseVerbinding && RekeningBestaat(*DatabaseVerbinding, reken);
}

// Counts an account as booked when a line has it as its own account, contra account or BTW_REK.
// The SELECT without a table gives one row or none, which is what the helper tests.
bool GrootBoeken::RekeningGeboekt(qint64 r) {
    // Each of the three uses is looked up on its own index.
    return rekeningRijBestaat("SELECT 1 WHERE EXISTS (SELECT 1 FROM TABELB WHERE Reken=?) OR EXISTS (SELECT 1 FROM "
                              "TABELB WHERE Tegen_REKE=?) OR EXISTS (SELECT 1 FROM TABELB WHERE BTW_REK=?)",
                              {r, r, r});
}

bool GrootBoeken::SubAdminBestaat(const QString& letter) {
    return rekeningRijBestaat("SELECT subadmin FROM TABELR WHERE subadmin=? LIMIT 1", {letter});
}

// Gives an empty text for an unmarked account, an unknown one and a failed read alike. Use
// LeesSubAdmin where that difference matters.
QString GrootBoeken::SubAdmin(qint64 reken) {
    return LeesSubAdmin(reken).value_or(QString());
}

std::optional<QString> GrootBoeken::LeesSubAdmin(qint64 reken) {
    if (!DatabaseVerbinding) return std::nullopt;
    const QVariant v = DatabaseVerbinding->Scalar("SELECT SUBADMIN FROM TABELR WHERE REKEN=?", {reken});
    // No row, a failed read and a NULL mark all end here; a mark stored as an empty text is
    // returned as an empty text.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString().trimmed();
}

std::optional<platform::Bedrag> GrootBoeken::TotaalVorigJaar() {
    if (!DatabaseVerbinding) return std::nullopt;
    auto q = DatabaseVerbinding->Query("SELECT sum(bedragv), count(bedragv) FROM TABELR");
    // sum() over no values is NULL, which would read as zero. The count of non-NULL amounts
    // separates a chart without last-year figures (nullopt) from one whose figures cancel out,
    // such as 500 and -500, which gives a total of 0.
    if (!q || !q->next() || q->value(1).toLongLong() == 0) return std::nullopt;
    return platform::Bedrag::Centen(q->value(0).toLongLong());
}


bool GrootBoeken::ReplaceVorigJaar(qint64 reken, const platform::Bedrag& bedrag) {
    return zetRekeningKolom("bedragv", reken, QVariant::fromValue(bedrag));
}

bool GrootBoeken::ReplaceBTWReken(qint64 reken, qint64 btwReken) {
    return zetRekeningKolom("btwreken", reken, btwReken);
}

bool GrootBoeken::ReplacePlusofMin(qint64 reken, const QString& teken) {
    return zetRekeningKolom("plusofmin", reken, teken);
}

// Stores a complete account, as a new row or over the existing one, and reports which obstacle
// stopped it. Kind and mark are written as given, without the trimming and upper-casing that
// InSertgrootboeken applies, so the caller supplies them in stored form.
GrootBoeken::Opslag GrootBoeken::BewaarRekening(const Rekening& r, bool weigerBestaande, QString& fout) {
    if (!DatabaseVerbinding) return Opslag::Mislukt;
    // Follows the column order of rekeningRijStatements: the five zeros land in beg_bal, jar_deb,
    // jar_cre, sal_deb and sal_cre. They are written on an update too, so saving an existing
    // account resets those five columns.
    const QVariantList waarden{r.reken, r.naam, r.soort, r.groep, r.bedrag, r.bedragv, 0, 0, 0, 0, 0, r.subadmin};
    // The values are checked before anything is looked up or written.
    std::vector<const platform::Column*> kolommen;
    for (const auto& naam : rekeningRijStatements().Kolommen())
        kolommen.push_back(tabelR().column(naam));
    // This trial conversion only serves to fill fout and to report Onleesbaar apart from Mislukt;
    // its converted values are dropped, and the statements below receive the original list.
    if (!platform::TableStatements::Converteer(kolommen, waarden, fout)) return Opslag::Onleesbaar;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    // Runs on the same shared connection as the transaction, so the choice between update and
    // insert is made inside it.
    const bool bestond = RekeningBestaat(r.reken);
    // A new account may not overwrite one the chart holds.
    if (bestond && weigerBestaande) return Opslag::BestaatAl;
    const bool ok = (bestond ? rekeningRijStatements().Update(db, waarden) : rekeningRijStatements().Insert(db, waarden)) &&
                    t.Commit();
    return ok ? Opslag::Bewaard : Opslag::Mislukt;
}

// A failed read gives the same empty list as an empty chart. Numbers are passed on as raw
// variants, so a NULL number stays recognisable.
std::vector<GrootBoeken::NummerNaam> GrootBoeken::RekeningenOpNummer() {
    std::vector<NummerNaam> uit;
    if (!DatabaseVerbinding) return uit;
    auto q = DatabaseVerbinding->Query("SELECT REKEN, NAAMREKENI FROM TABELR ORDER BY REKEN, SOORT, GROEP");
    while (q && q->next())
        uit.push_back({q->value(0), q->value(1).toString()});
    return uit;
}

bool GrootBoeken::IsRekeningVanSoort(qint64 reken, const QString& soort) {
    return rekeningRijBestaat("SELECT reken FROM TABELR WHERE soort=? AND reken=? LIMIT 1", {soort, reken});
}

// Leaves out the contra account, so an account used only as Tegen_REKE answers false here but true
// in RekeningGeboekt.
bool GrootBoeken::GeboektAlsEigenOfBTWRekening(qint64 r) {
    return rekeningRijBestaat("SELECT BTW_REK FROM TABELB WHERE BTW_REK=? LIMIT 1", {r}) ||
           rekeningRijBestaat("SELECT REKEN FROM TABELB WHERE REKEN=? LIMIT 1", {r});
}

// As BTW_REK any line counts; as the line's own account only those with a DB_SOORT other than 'B'.
// An account with nothing but 'B' lines of its own therefore answers false. A line with a NULL
// DB_SOORT fails the comparison and does not count as own use.
bool GrootBoeken::GeboektBuitenBeginBalans(qint64 r) {
    return rekeningRijBestaat("SELECT Regel FROM TABELB WHERE BTW_REK=? OR (REKEN=? AND DB_SOORT<>'B') LIMIT 1",
                              {r, r});
}

// Lists the accounts of kind P in group 91, the place where InSertBTWRekening puts them. Because
// of the join the list stays empty until that group itself is stored in TABELG.
QVariantList GrootBoeken::BTWGroepRekeningen() {
    QVariantList uit;
    if (!DatabaseVerbinding) return uit;
    if (auto q = DatabaseVerbinding->Query(
            "SELECT REKEN FROM TABELR JOIN TABELG ON TABELG.REKEN_SOOR=TABELR.SOORT AND "
            "TABELG.GROEP_NUM=TABELR.GROEP WHERE TABELR.SOORT='P' AND TABELG.GROEP_NUM=91 ORDER BY REKEN"))
        while (q->next())
            uit << q->value(0);
    return uit;
}

// Fixes kind P and group 91 and sets the seven amounts to zero. It does no look-up of its own for
// an existing number, so the caller checks with RekeningBestaat first.
bool GrootBoeken::InSertBTWRekening(qint64 reken, const QString& naam) {
    if (!DatabaseVerbinding) return false;
    static const platform::TableStatements s(tabelR(), {},
                                             {"reken", "naamrekeni", "soort", "groep", "bedrag", "bedragv", "beg_bal",
                                              "jar_deb", "jar_cre", "sal_deb", "sal_cre"});
    return s.Insert(*DatabaseVerbinding, {reken, naam, QStringLiteral("P"), 91, 0, 0, 0, 0, 0, 0, 0});
}

// Deletes the account stored under number 0. A row whose number is NULL is a different case,
// handled by VerwijderOnvolledigeRekeningen.
bool GrootBoeken::VerwijderRekeningNul() {
    if (!DatabaseVerbinding) return false;
    static const platform::TableStatements s(tabelR(), {"reken"}, {"reken"});
    return s.Delete(*DatabaseVerbinding, {0});
}

std::vector<GrootBoeken::NummerNaam> GrootBoeken::RekeningenVanSoort(const QString& soort) {
    std::vector<NummerNaam> uit;
    if (!DatabaseVerbinding) return uit;
    auto q = DatabaseVerbinding->Query("SELECT reken, naamrekeni FROM TABELR WHERE soort=? ORDER BY reken", {soort});
    while (q && q->next())
        uit.push_back({q->value(0), q->value(1).toString()});
    return uit;
}

// Keeps every column as a raw variant, so NULL amounts and marks stay distinct from zero and empty
// text. Unlike RekeningenVanSoort, it reports a failed read as nullopt.
std::optional<std::vector<GrootBoeken::RekeningRij>> GrootBoeken::RekeningRijenVanSoort(const QString& soort) {
    if (!DatabaseVerbinding) return std::nullopt;
    auto q = DatabaseVerbinding->Query("SELECT REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV, SUBADMIN "
                                       "FROM TABELR WHERE SOORT=? ORDER BY REKEN",
                                       {soort});
    if (!q) return std::nullopt;
    std::vector<RekeningRij> uit;
    while (q->next())
        uit.push_back({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5), q->value(6)});
    return uit;
}

// count(reken) skips rows without a number. A failed read yields 0, the same as an empty chart.
qint64 GrootBoeken::AantalRekeningen(platform::Database& db) {
    return db.Scalar(QStringLiteral("SELECT count(reken) FROM TABELR")).toLongLong();
}

// The stored amount is in whole cents: 12345 stands for 123.45. nullopt means that no value came
// back, which is not the same as a total of 0.
std::optional<platform::Bedrag> GrootBoeken::Totaal(platform::Database& db, qint64 reken) {
    const QVariant v = db.Scalar(QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ?"), {reken});
    if (!v.isValid()) return std::nullopt;
    return platform::Bedrag::Centen(v.toLongLong());
}
