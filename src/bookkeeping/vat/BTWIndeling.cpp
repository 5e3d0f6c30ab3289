/*
 * Reads accounts joined to their groups into a record set that also becomes the current record,
 * and writes back one account's VAT code; both need an open DatabaseVerbinding.
 */
#include "bookkeeping/vat/BTWIndeling.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

using namespace module1ext;

std::shared_ptr<platform::RecordSet> BTWIndeling::GetBTWIndeling() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query("SELECT TABELG.*, TABELR.* FROM TABELG JOIN TABELR "
                                       "ON TABELG.REKEN_SOOR=TABELR.SOORT AND TABELG.GROEP_NUM=TABELR.GROEP "
                                       "WHERE TABELR.SOORT='O' ORDER BY TABELR.Reken");
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q));
    SetCurrentRecord(rs);
    return rs;
}

bool BTWIndeling::ReplaceBTWCode(double rekening, const QString& code) {
    if (!DatabaseVerbinding) return false;
    static const platform::TableStatements s(*AdminSchema::Tabel("TABELR"), {"reken"}, {"reken", "btw_code"});
    // The values follow the column order given above, reken then btw_code. A caller may clear the
    // code with a null QString; the literal makes that an empty, non-null string.
    return s.Update(*DatabaseVerbinding, {rekening, code.isEmpty() ? QStringLiteral("") : code});
}
