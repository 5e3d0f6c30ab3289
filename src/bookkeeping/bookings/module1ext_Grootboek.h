#pragma once
// Process-wide results of the home screen's ledger routines: the account check of the totals
// run, the two collective accounts, and the differences the account and invoice check found.
// Other bookkeeping screens read them after calling the routines, as the original's callers did.

#include "platform/Bedrag.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace module1ext {

// True when the last totals run stopped on a booked account the chart lacks (or holds
// incomplete); false once a run gets past its period guard without that.
inline bool OntbrekendeRekening = false;

// The collective accounts: element 0 the contra account of the purchase journal (creditors),
// element 1 that of the sales journal (debtors); an element keeps its value while its journal
// has no contra account.
inline std::array<qint64, 2> CenDSubAdminRekening{};

// The account the saved line had before the change ("0" when its grid row held none); the
// account follow-up recomputes it too.
inline QString VorigRekeningNummer = QStringLiteral("0");

// One difference found by the account and invoice check: the journal's code and the amount.
struct DagboekVerschilRegel {
    QString Dagboek;
    platform::Bedrag Verschil;
};
// Slot 0: the invoice journal (sum of the invoices that do not add up); then every other
// journal examined, in the order of TABELC by kind and code, each with its difference (zero when
// in order). Cleared by every check; the result screen reads it.
inline std::vector<DagboekVerschilRegel> VerschilDagboeken;

void ResetGrootboek();

} // namespace module1ext
