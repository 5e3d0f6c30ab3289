#pragma once
// The firm's own details (table overige, one value per row, ID 1 to 10): the record class
// Overige and the loader that reads them into the firm texts BedrijfsNaam .. BedrijfsExtraTelefoon
// or lays them out on the master-data screen. Rows are taken by their ID, not by their place in
// the table, so a missing row leaves only its own detail empty.
//
// Service master data, phone book and modem:
// - Firm details (`BedrijfsGegevens.h`): `overige` rows by `ID` 1 to 10, not by position.
//   `BedrijfsGegevens::Lees` fills `BedrijfsNaam` .. `BedrijfsExtraTelefoon` (row 3: postcode
//   characters 1-7, place 8-30); a missing ID or a null value gives "". `VulStamGegevens(grid)` first
//   adds the missing IDs 1-10 (ID and lower-case description, one transaction), then lays every row
//   out (label of IDs 1-10, "." for a null value). The home screen's `HaalBedrijfsGegevensOP(screen
//   name, grid)` chooses between them and runs `Lees` at its load.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

namespace platform {
class FlexGrid;
}

// Record class of overige, with the writes of the master-data screen and the loader: number 0
// to 99, description 25 and value 35 characters, an empty value stored as none (shown as "."
// on the master-data screen); found by the number; run as StamSchrijven says.
class Overige : public platform::RecordClass {
  public:
    // Every row in ID order; nullptr when the read failed.
    std::shared_ptr<platform::RecordSet> Getoverige();
    std::shared_ptr<platform::RecordSet> InSertoverige(int intOverigeId, const QString& strOverigeOmschrijving,
                                                       const QString& strOverigeWaarde);
    std::shared_ptr<platform::RecordSet> ReplaceOverige(int intOverigeId, const QString& strOverigeOmschrijving,
                                                        const QString& strOverigeWaarde);
    std::shared_ptr<platform::RecordSet> DeleteOverige(int intOverigeId);
};

// The four label tables (ID, omschrijving, invoer). Each Get opens "every row by ID" of its
// table; a table the database lacks is first made with its default rows (the labels with an
// empty invoer), in one transaction. nullptr when a statement failed (nothing is left half made).
class NAWData : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetNAWData();
};
class ControleData : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetControleData();
};
class MachineData : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetMachineData();
};
class LeveringsData : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetLeveringsData();
};

namespace BedrijfsGegevens {

inline constexpr int AantalRegels = 10;
// The label the master-data screen shows for ID 1..10 and the description a row added for a
// missing ID gets.
QString Label(int id);
QString NieuweOmschrijving(int id);

// Reading mode (home screen and service report): every firm text from the row with its ID; a
// missing row or a null value gives "". Row 3 holds postcode (characters 1-7) and place
// (characters 8-30), as they stand. False when the read failed (the texts are left as they were).
bool Lees();

// Master-data mode: first adds the rows of the IDs 1..10 the table lacks (ID and description,
// no value; one transaction), then lays every row out in ID order from grid row 1 on: column 0
// the ID, column 1 the label of IDs 1..10, column 2 the value (empty for a null value). The grid comes with its header and one empty row and ends with one empty row after the
// last filled one. Returns the number of rows laid out; -1 when a statement failed (the grid
// then keeps what it had and nothing is added).
int VulStamGegevens(platform::FlexGrid& grid);

} // namespace BedrijfsGegevens
