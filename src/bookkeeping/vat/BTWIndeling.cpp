#include "bookkeeping/vat/BTWIndeling.h"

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
