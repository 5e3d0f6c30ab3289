#pragma once
// What the relation screens look up in the tables of other subsystems (the chart of accounts
// TABELR with its groups TABELG, the VAT table TABELW, the journals TABELC): named reads on
// DatabaseVerbinding, every value bound. Each returns nothing (an empty list, nullopt, false)
// when there is no connection or the table cannot be read.

#include <QString>
#include <optional>
#include <vector>

namespace RelatieOpzoeken {

// An account of the chart with its name.
struct Rekening {
    qint64 nummer = 0;
    QString naam; // as stored
};

// The first account of the chart, in the order the table gives, whose relation letter
// (SUBADMIN) is `letter`: the collective account the relation lists and the new debtor take.
std::optional<Rekening> VerzamelRekening(const QString& letter);
// The contra account of the journals of kind `boekSoort` (compared in capitals).
std::optional<qint64> TegenRekening(const QString& boekSoort);
// Every VAT account above 0 of the VAT table, in its order.
std::vector<qint64> BTWRekeningen();
// The liability accounts (kind P) of group 91 that are a VAT code's account with a rate above 0
// in rate column `kolom` (1-12, the fiscal year's), by number; empty for another column.
std::vector<qint64> BTWSchuldRekeningen(int kolom);
// Whether `rekening` is a VAT code's account with a rate above 0 in rate column `kolom` (1-12).
bool IsBTWRekeningMetTarief(qint64 rekening, int kolom);

} // namespace RelatieOpzoeken
