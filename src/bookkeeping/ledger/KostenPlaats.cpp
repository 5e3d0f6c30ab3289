#include "bookkeeping/ledger/KostenPlaats.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "shell/module1ext.h"

using namespace module1ext;

std::shared_ptr<platform::RecordSet> KostenPlaats::GetKostenPlaats(qint64 intKostenPlaats) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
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
    SetCurrentRecord(std::make_shared<platform::RecordSet>());
    return DatabaseVerbinding && DatabaseVerbinding->Exec("DELETE FROM TABELJ WHERE KPCODE=?", {intKostenPlaatsid});
}

bool KostenPlaats::ChangeKostenPlaats(qint64 intKostenPlaatsid) {
    return DatabaseVerbinding && DatabaseVerbinding->Exec("UPDATE TABELJ SET KPTekst=? WHERE KPCODE=?",
                                                          {KostenPlaatsGegevens.KPTekst, intKostenPlaatsid});
}
