#pragma once
// The detail levels under an item, shared by the items screens: the invoice's booking lines of
// the item's relation (the invoice's balance as the item list counts it, and a later invoice line
// standing in for the opening-balance row), the test whether a booking line opens the invoice's
// article lines, the article lines themselves, and the relation panel's cells. Values are bound.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieSoort.h"

#include <QStringList>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace FactuurDetail {

// Booking-line columns: journal, line, relation, document, date, amount, description.
struct Regels {
    bool ok = true;
    QString fout;                   // why the read failed
    std::vector<QStringList> rijen; // the cells of each row
    OpenPosten::Bedrag saldo;       // the item's balance
};

// The lines of invoice `factuur` of relation `relatie` up to `tot` (an invalid date: no bound),
// in line order, read as the item lists of the kind read them.
Regels BoekingsRegels(RelatieSoort soort, qint64 factuur, qint64 relatie, const QDate& tot);

// Whether Enter on a booking line opens its invoice's article lines: the line must be of an
// invoicing journal and itself of kind F, and the invoice must have article lines.
enum class Artikelen { Ja, Nee, GeenArtikelen };
Artikelen KanArtikelenTonen(const QString& dagboek, qint64 document, qint64 regel);
inline constexpr const char* GeenArtikelenMelding = "Er zijn nog geen artikelen aanwezig in deze factuur.";

// The article lines of invoice `factuur` (VAT lines left out): description, article, quantity,
// price, discount, amount, VAT code.
Regels ArtikelRegels(const QString& factuur);

// The relation panel: three rows of three 40-character cells (name or initials, postal address,
// postcode and town; phone, fax, e-mail; website, contact, `laatsteCel`), from the relation's
// record, which it reads into the kind's current record.
std::vector<QStringList> PaneelCellen(RelatieSoort soort, qint64 relatie, const QString& laatsteCel);

// The relation panel: three rows of three cells without fixed rows, scroll bars or focus, and
// the height that shows its three rows whole.
void MaakPaneel(platform::FlexGrid& g);
int PaneelHoogte(const platform::FlexGrid& g);

// Writes rows of cells from row 1 on (at least one empty data row), each with its number in
// column `idKolom`.
void VulGrid(platform::FlexGrid& g, const std::vector<QStringList>& rijen, int idKolom);

// The steps the item screens share. Each shows its lines in the grid (numbered in column 7); a
// read that fails is reported in the status bar, leaves the grid empty and gives false.
// The booking lines of one item, up to the end of the booking period, with the item's balance in
// the header's amount cell.
bool ToonBoekingsRegels(platform::FlexGrid& g, RelatieSoort soort, qint64 factuur, qint64 relatie);
bool ToonArtikelRegels(platform::FlexGrid& g, const QString& factuur);
// Whether Enter on a booking line may open the article level; says so when the invoice has none.
bool MagArtikelenTonen(const QString& dagboek, qint64 document, qint64 regel);

} // namespace FactuurDetail
