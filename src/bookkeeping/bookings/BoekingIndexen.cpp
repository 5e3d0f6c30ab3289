#include "bookkeeping/bookings/BoekingIndexen.h"

#include "bookkeeping/admin/AdminSchema.h"

namespace BoekingIndexen {

bool MaakOntbrekende(platform::Database& db) {
    bool alles = true;
    for (const auto& t : AdminSchema::Tabellen()) {
        if (t.indexes.empty() || !db.HasTable(t.name)) continue;
        for (const auto& sql : platform::Schema::CreateIndexSql(t))
            alles = db.Exec(sql) && alles;
    }
    return alles;
}

} // namespace BoekingIndexen
