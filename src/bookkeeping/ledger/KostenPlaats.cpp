/*
 * Reads and writes the cost centres of TABELJ and keeps the first row of the last read in the
 * process-wide KostenPlaatsGegevens. GetKostenPlaats fills that record; ChangeKostenPlaats takes
 * the name to store from it, so the record has to hold the new name before the call. The static
 * methods leave that shared record alone and work from their arguments. Without an open database
 * the methods give their empty or failing result and run no query.
 */
#include "bookkeeping/ledger/KostenPlaats.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace {

// Built at the first call, so the schema must know TABELJ by then. KPCode alone is the key, and
// the values given to Update and Insert follow the column order set here: code, then name.
const platform::TableStatements& kostenPlaatsStatements() {
    static const platform::TableStatements s(*AdminSchema::Tabel("TABELJ"), {"KPCode"}, {"KPCode", "KPtekst"});
    return s;
}

} // namespace

std::shared_ptr<platform::RecordSet> KostenPlaats::GetKostenPlaats(qint64 intKostenPlaats) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    // 0 stands for the whole list, so a row stored under code 0 cannot be asked for on its own.
    auto q = intKostenPlaats == 0
                 ? DatabaseVerbinding->Query("SELECT * FROM TABELJ ORDER BY KPCODE")
                 : DatabaseVerbinding->Query("SELECT * FROM TABELJ WHERE KPCODE=?", {intKostenPlaats});
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, AdminSchema::Tabel("TABELJ")));
    KostenPlaatsGegevens.KPTekst = rs->Eof() ? QString() : rs->Text("KPTekst");
    if (!rs->Eof() && !rs->IsNull("KPCode")) KostenPlaatsGegevens.KPCode = rs->Int("KPCode");
    SetCurrentRecord(rs);
    return rs;
}

bool KostenPlaats::DeleteKostenPlaats(qint64 intKostenPlaatsid) {
    NietGevonden = 0;
    // The current record is emptied before the delete runs, so it is empty afterwards even when
    // the delete fails.
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    return DatabaseVerbinding && kostenPlaatsStatements().Delete(*DatabaseVerbinding, {intKostenPlaatsid});
}

bool KostenPlaats::ChangeKostenPlaats(qint64 intKostenPlaatsid) {
    return DatabaseVerbinding &&
           kostenPlaatsStatements().Update(*DatabaseVerbinding, {intKostenPlaatsid, KostenPlaatsGegevens.KPTekst});
}

KostenPlaats::Opslag KostenPlaats::BewaarKostenPlaats(qint64 code, const QString& naam, bool nieuw) {
    if (!DatabaseVerbinding) return Opslag::Mislukt;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    // The check shares one transaction with the write that it decides on, and the BestaatAl return
    // leaves before any Commit.
    const QVariant v = db.Scalar("SELECT 1 FROM TABELJ WHERE KPCODE=? LIMIT 1", {code});
    const bool bestaat = v.isValid() && !v.isNull();
    if (nieuw && bestaat) return Opslag::BestaatAl;
    // Commit is reached only when the write succeeded, since && stops at the first false.
    const bool ok = (bestaat ? kostenPlaatsStatements().Update(db, {code, naam})
                             : kostenPlaatsStatements().Insert(db, {code, naam})) &&
                    t.Commit();
    return ok ? Opslag::Bewaard : Opslag::Mislukt;
}

bool KostenPlaats::InGebruik(qint64 code) {
    if (!DatabaseVerbinding) return false;
    const QVariant v = DatabaseVerbinding->Scalar("SELECT 1 FROM TABELB WHERE KOSTPLAATS=? LIMIT 1", {code});
    return v.isValid() && !v.isNull();
}

QString KostenPlaats::Naam(qint64 code) {
    if (!DatabaseVerbinding) return {};
    return DatabaseVerbinding->Scalar("SELECT KPtekst FROM TABELJ WHERE KPCode=?", {code}).toString().trimmed();
}

bool KostenPlaats::VerwijderOnvolledigeKostenPlaatsen() {
    return DatabaseVerbinding &&
           DatabaseVerbinding->Exec("DELETE FROM TABELJ WHERE KPTEKST IS NULL OR KPCODE IS NULL");
}
