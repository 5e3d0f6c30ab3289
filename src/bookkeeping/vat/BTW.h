#pragma once
// Record class of the VAT codes (TABELW): the one place that tells which account and which rate
// a VAT code has on a date. The date follows from the screen that asks (the menu code), the
// rate column from twelve fixed date windows; the results are left in the process-wide VAT
// values (module1ext_BTW.h) and in the returned record set (BTW_ID, BTW_REK, BTW_PERC).
//
// VAT codes:
// - Lookup: `BTW::GetBTW(code)` is the one place that tells a VAT code's account and rate on a date.
//   The date follows from `HuidigeMenuKnop` (the invoice date in the invoice journal, the chosen
//   line's date in the mutation overviews, 1 January of `AdminBoekjaar` for the VAT, article and
//   relation-default screens, else `HuidigeBoekingsDatum`) and is left in `HuidigeBoekingsDatum`; the
//   rate column comes from twelve fixed date windows (`BTW::KolomVoorDatum`). Results go to the
//   record set (`BTW_ID`, `BTW_REK`, `BTW_PERC`) and to `BTWRekeningen`/`BTWPercentages` (by code,
//   never by row position; a missing code reads "0") and `HuidigBTWRekening`/`HuidigBTWPercentage`
//   (src/bookkeeping/vat/module1ext_BTW.h). A code without a row sets `NietGevonden` with account and
//   rate 0. `ReplaceBTW(account, rate, code)` writes the column of the last lookup's date (column 13
//   while `AdminBTW` is set); rates keep their fraction, accounts are 64-bit.

#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class BTW : public platform::RecordClass {
  public:
    // Template properties of this record-class family; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // The rate column (0 to 12) of the last lookup made under the relation defaults' menu code.
    int cpKolomNr = 0;

    // Looks up code 1 to 20, or every code for 0. Returns nullptr for a code above 20 (the
    // current record is then left as it was) or when the table cannot be read; an unopened
    // record set when the lookup date falls in no window.
    std::shared_ptr<platform::RecordSet> GetBTW(int btwcode);

    // Stores the account and rate of a code in the rate column of the date the last lookup
    // left in HuidigeBoekingsDatum (column 13 in the table-dependent mode). False when that date
    // falls in no window or the write failed; nothing is stored then.
    bool ReplaceBTW(qint64 rekeningnr, double percentage, int recordnummer);

    // The rate column (1 to 12) of a date text; 0 when no window holds it. With vanaf1900 the
    // first window starts on 1900-01-01, as for writing.
    static int KolomVoorDatum(const QString& datum, bool vanaf1900 = false);

    // A stored account or rate as the screens show it: a whole number without decimals, a
    // fraction with the decimal sign of the user's locale ("17,5"); "0" for an empty column.
    static QString Tekst(const QVariant& waarde);

    // The accounts of the codes 1 and up, as stored (null for a code without one).
    static QVariantList RekeningenVanCodes();
    // True when a VAT code has the account.
    static bool IsBTWRekening(qint64 rekening);

    // Every account a VAT code books on (0 left out), each once; nullopt when the statement
    // failed.
    static std::optional<std::vector<qint64>> Rekeningen(platform::Database& db);
};
