#pragma once
// Record class of the relation defaults kept in the administration's settings row (TABELA):
// what a new debtor, creditor or sub-administration starts with, and the cost-centre switch.
// It reads them into RelatieVoorkeuren and writes them back in one transaction. Also the
// address indent of printed letters (TABELA.Positie, AdresPositie).
//
// Relations:
// - Defaults and address indent: `DebCreSubAdm` reads and writes the defaults in `TABELA` (one
//   transaction); `AdresPositieInstelling::Lees/Bewaar` keep `TABELA.Positie` and `AdresPositie`;
//   `frmPositieAdres` edits it (shown by name by the invoice view).

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class DebCreSubAdm : public platform::RecordClass {
  public:
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // Fills RelatieVoorkeuren from TABELA (the replacements of a Null column; without a row
    // days and discount "0", flags ""; the VAT accounts are then left as they were). nullptr
    // when the table cannot be read.
    std::shared_ptr<platform::RecordSet> GetDebCreSubAdm();
    // Writes RelatieVoorkeuren into TABELA (making the row when there is none): numbers that do
    // not read as numbers (or a discount with an unfilled "#") as 0. False when it could not be
    // written; nothing is stored then.
    bool ReplaceDebCreSubAdm();
};

namespace AdresPositieInstelling {
// Reads TABELA.Positie into AdresPositie (a Null value becomes 30 in the table first).
int Lees();
// Takes TABELA.Positie into AdresPositie when it holds a value, changing nothing in the table;
// returns AdresPositie.
int Neem();
// Stores an indent of 0 to 99 in TABELA.Positie and AdresPositie; false when refused or not stored.
bool Bewaar(int positie);
} // namespace AdresPositieInstelling
