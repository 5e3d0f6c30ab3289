#pragma once
// Record class of the account groups (TABELG): a group is named by its kind (REKEN_SOOR) and
// number (GROEP_NUM). Only the read is used; the groups screen writes with statements of its own.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class GrootBoekGroepen : public platform::RecordClass {
  public:
    QString Klantnummer;
    QString Straat;
    QString Plaats;

    // All groups (by kind and number), the groups of one kind (by number), or the one group of a
    // kind and number. A kind given as "A Activa" counts by its letter. Empty kind with a number:
    // an unopened record set. nullptr when the read failed.
    std::shared_ptr<platform::RecordSet> GetGrootBoekGroepen(const QString& strGroepsSoort,
                                                             const QString& strGroepsnr);
};
