#pragma once
// What every record class (one per table or table family) begins with: the record set of its
// last query and the record limit. A record class runs its statements on the process's
// connection with bound parameters, keeps the record set here and copies a keyed row into the
// table's current record.

#include "platform/RecordSet.h"

#include <memory>

namespace platform {

class RecordClass {
  public:
    virtual ~RecordClass() = default;

    // The record set of the last query; nullptr when none was stored.
    std::shared_ptr<RecordSet> CurrentRecord() const { return currentRecord_; }
    void SetCurrentRecord(std::shared_ptr<RecordSet> rs) { currentRecord_ = std::move(rs); }

    int MaxRecords() const { return maxRecords_; }
    void SetMaxRecords(int n) { maxRecords_ = n < 0 ? 0 : n; }

  private:
    std::shared_ptr<RecordSet> currentRecord_;
    int maxRecords_ = 0;
};

} // namespace platform
