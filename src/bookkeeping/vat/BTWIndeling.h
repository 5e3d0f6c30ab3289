#pragma once
// Record class of the VAT code per revenue account: the list of revenue accounts (TABELR rows
// of kind 'O') with their account group, in account order, that the screen of the VAT codes per
// account shows.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class BTWIndeling : public platform::RecordClass {
  public:
    // Template properties of this record-class family; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // Every revenue account whose group exists for kind 'O', with the group's columns first;
    // nullptr when the tables cannot be read.
    std::shared_ptr<platform::RecordSet> GetBTWIndeling();
    // Gives the account the VAT code ("" for none), through the chart's statements; false when
    // the write failed (Database::LastError says why).
    static bool ReplaceBTWCode(double rekening, const QString& code);
};
