#pragma once
// Record class of the visits (table ServHis): the operations the customer and machine screens
// use. Assumes an open DatabaseVerbinding; values are bound.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class ServHis : public platform::RecordClass {
  public:
    // The visits of one machine, newest first; -1: every visit of the customer. nullptr when the
    // read failed.
    std::shared_ptr<platform::RecordSet> GetServHis(const QString& klantnummer, int machinenummer);
    // The visits of one machine, or of every machine of the customer for 0.
    bool DeleteAlleServHis(const QString& klantnummer, int machinenummer);
    // After machine `verwijderd` was deleted: the visits of machines verwijderd+1 .. tot+1 move
    // down by one.
    bool VerAnderServHisNrinServHis(const QString& klantnummer, int verwijderd, int tot);

    static const platform::Table& Tabel();
};
