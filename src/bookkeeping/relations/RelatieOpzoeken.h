#pragma once
// What the relation screens look up in the tables of other subsystems (the chart of accounts
// TABELR with its groups TABELG, the VAT table TABELW, the journals TABELC): named reads on
// DatabaseVerbinding, every value bound. Each returns nothing (an empty list, nullopt, false)
// when there is no connection or the table cannot be read.

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace RelatieOpzoeken {

// An account of the chart with its name.
struct Rekening {
    qint64 nummer = 0;
    QString naam; // as stored
};

// The collective account of relation letter `letter` ("D", "C" or "S") in the chart of `db`:
// the first account, in the order the table holds them, whose SUBADMIN is the letter (blanks
// around it aside). A chart may mark several accounts with one letter (one copied from elsewhere
// or typed before the ledger screen refused a second); every list, screen, run and report that
// needs a kind's collective account takes it from here, so they all name the same one. nullopt
// when no account carries the letter or the chart cannot be read; `gelezen` (when given) tells
// the two apart.
std::optional<Rekening> VerzamelRekening(platform::Database& db, const QString& letter,
                                         bool* gelezen = nullptr);
// The same on DatabaseVerbinding (nullopt without connection).
std::optional<Rekening> VerzamelRekening(const QString& letter, bool* gelezen = nullptr);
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
