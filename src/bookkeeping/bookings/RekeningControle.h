#pragma once
// The account and invoice check, without a window: every invoice of the invoice journal in the
// booking period must add up to 0.00, and for every other journal the total its lines give for
// its contra account must agree with that account's stored total (TABELR.bedrag).
// frmBoekhouding::ControleerRekeningen shows the outcome.

#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Database.h"

#include <QDate>
#include <vector>

namespace RekeningControle {

// The journal last examined, as the check leaves it in HuidigDagboek and DagboekSaldo.
struct Dagboek {
    QString code, soort, tegen;
    platform::Bedrag verwacht; // the expected total of its contra account
};

struct Resultaat {
    // Element 0 the invoice journal (the sum of the invoices that do not add up), then every
    // other journal in the order of TABELC by kind and code, each with its difference (zero when
    // in order). The code of a journal in order stays empty, as the result list shows only
    // differences.
    std::vector<module1ext::DagboekVerschilRegel> verschillen;
    // The invoice numbers found out of balance (also kept in the temporary table
    // temp.ControleFacturen until the next check).
    std::vector<qint64> facturen;
    std::optional<Dagboek> laatste;
    bool volledig = true; // every statement ran; false: `fout` says which failed
    QString fout;

    bool HeeftVerschil() const;
};

// Runs the check on the open administration for the booking period `van`..`tot` (both
// included); reads only, apart from its temporary table.
Resultaat Controleer(platform::Database& db, const QDate& van, const QDate& tot);

} // namespace RekeningControle
