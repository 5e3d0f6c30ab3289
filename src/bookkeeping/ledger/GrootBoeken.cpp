#include "bookkeeping/ledger/GrootBoeken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/ledger/KostenPlaats.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/Database.h"
#include "shell/module1ext.h"

#include <cmath>

using namespace module1ext;

namespace module1ext {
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
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, params);
    if (!q) return nullptr;
    return std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, AdminSchema::Tabel(tabel)));
}

// The whole part of an account number, as the original's conversion to a whole number did.
qint64 heel(double getal) {
    return static_cast<qint64>(std::trunc(getal));
}

} // namespace

GrootBoeken::Rs GrootBoeken::GetExplRekeningLinks(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='K' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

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

GrootBoeken::Rs GrootBoeken::GetBalansPostenLinks(const QString& intKlantId) {
    NietGevonden = 0;
    if (!intKlantId.isEmpty()) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='A' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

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

GrootBoeken::Rs GrootBoeken::GetVermogensVerloopRechts(const QString& groep) {
    NietGevonden = 0;
    if (const auto g = MutatieSql::Getal(groep))
        SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='V' AND GROEP=? ORDER BY SOORT,GROEP,REKEN",
                              {heel(*g)}, "TABELK"));
    else
        SetCurrentRecord(lees("SELECT * FROM TABELK WHERE soort='V' ORDER BY SOORT,GROEP,REKEN", {}, "TABELK"));
    return CurrentRecord();
}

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
    NietGevonden = (!rs || rs->RecordCount() == 0) ? 1 : 0;
    SetCurrentRecord(rs);
    return rs;
}

GrootBoeken::Rs GrootBoeken::GetGrootBoekenmetSubAdministratie() {
    SetCurrentRecord(lees("SELECT * FROM TABELR WHERE SUBADMIN<>'' ORDER BY Reken", {}, "TABELR"));
    return CurrentRecord();
}

void GrootBoeken::RelatieRekenNaamReken(double rekennummer) {
    auto rs = lees("SELECT NAAMREKENI FROM TABELR WHERE Reken=?", {heel(rekennummer)}, "TABELR");
    if (!rs) return;
    SetCurrentRecord(rs);
    if (!rs->Eof() && !rs->IsNull("NAAMREKENI")) HuidigeRekeningNaam = rs->Value("NAAMREKENI").toString();
}

void GrootBoeken::RelatieNaamRekenReken() {
    auto rs = lees("SELECT REKEN FROM TABELR WHERE NAAMREKENI=?", {HuidigeRekeningNaam}, "TABELR");
    if (!rs) return;
    SetCurrentRecord(rs);
    if (!rs->Eof()) HuidigRekeningNummer = rs->Text("REKEN");
}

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

bool GrootBoeken::Deletegrootboeken(double intgrootboekenId) {
    if (!DatabaseVerbinding) return false;
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    return DatabaseVerbinding->Exec("DELETE FROM TABELR WHERE REKEN=?", {intgrootboekenId});
}

namespace {
// The collective mark as the chart screen stores it: its letter, or empty.
QString merk(const QString& subadmin) {
    return subadmin.trimmed().left(1).toUpper();
}
} // namespace

bool GrootBoeken::InSertgrootboeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                                    const QString& subadmin) {
    if (!DatabaseVerbinding) return false;
    NietGevonden = 0;
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    auto& db = *DatabaseVerbinding;
    // The number is the chart's key: an existing account is never overwritten by an insert.
    platform::Transaction t(db);
    const QVariant er = db.Scalar("SELECT 1 FROM TABELR WHERE REKEN=? LIMIT 1", {reken});
    if (er.isValid() && !er.isNull()) return false;
    return db.Exec("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, SUBADMIN, BEDRAG, BEDRAGV, BEG_BAL, JAR_DEB, "
                   "JAR_CRE, SAL_DEB, SAL_CRE) VALUES (?,?,?,?,?,0,0,0,0,0,0,0)",
                   {reken, naam, soort.trimmed().left(1).toUpper(), groep, merk(subadmin)}) &&
           t.Commit();
}

bool GrootBoeken::ReplaceGrootBoeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                                     const QString& subadmin) {
    if (!DatabaseVerbinding) return false;
    return DatabaseVerbinding->Exec("UPDATE TABELR SET NAAMREKENI=?, SOORT=?, GROEP=?, SUBADMIN=? WHERE REKEN=?",
                                    {naam, soort.trimmed().left(1).toUpper(), groep, merk(subadmin), reken});
}

bool GrootBoeken::ReplaceBedraginGrootBoeken(double lclBedrijfsreken, const platform::Bedrag& bedrag) {
    if (!DatabaseVerbinding) return false;
    return DatabaseVerbinding->Exec("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?",
                                    {bedrag.InCenten(), qint64(std::trunc(lclBedrijfsreken))});
}

qint64 GrootBoeken::AantalRekeningen(platform::Database& db) {
    return db.Scalar(QStringLiteral("SELECT count(reken) FROM TABELR")).toLongLong();
}

std::optional<platform::Bedrag> GrootBoeken::Totaal(platform::Database& db, qint64 reken) {
    const QVariant v = db.Scalar(QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ?"), {reken});
    if (!v.isValid()) return std::nullopt;
    return platform::Bedrag::Centen(v.toLongLong());
}
