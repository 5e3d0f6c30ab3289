#pragma once
// A connection opened by `Database::Open` reads its file through a map of it, which serves passes
// over a whole table best (the pages come from the system's file cache, a fault per run of pages).
// A save reads few lines, each found through an index on a page of its own. Once another
// connection changed the file, SQLite drops its map and sets it up anew, and each such page then
// costs a page fault of its own, far more than reading it into SQLite's page cache. `LeesDoorCache`
// makes the connection read through its page cache while it lives (the map taken down) and sets
// the map as it was when it goes; what the statements read and write is the same either way.
#include "platform/Database.h"

#include <QVariant>
#include <optional>

namespace platform {

class LeesDoorCache {
  public:
    explicit LeesDoorCache(Database& db) : db_(db) {
        const QVariant v = db.Scalar(QStringLiteral("PRAGMA mmap_size"));
        if (v.isValid() && v.toLongLong() > 0 && db.Exec(QStringLiteral("PRAGMA mmap_size = 0")))
            was_ = v.toLongLong();
    }
    ~LeesDoorCache() {
        if (was_) db_.Exec(QStringLiteral("PRAGMA mmap_size = %1").arg(*was_));
    }
    LeesDoorCache(const LeesDoorCache&) = delete;
    LeesDoorCache& operator=(const LeesDoorCache&) = delete;

  private:
    Database& db_;
    std::optional<qint64> was_;
};

} // namespace platform
