#pragma once
// The dunning texts of one debtor: the statement block ("Overzicht") and the letter ("Brief"),
// fixed-width lines of 80 characters built from the debtor's overdue items as the dunning screen
// lists them (the item walk's `Vervallen`): one line per invoice, the invoice's amount, what was
// paid on it and its balance; the total is the sum of the lines printed. No number is cut: a
// field too narrow for its value grows.
//
// Open items:
// - Dunning (`frmAanmanenRelatiesNew`, "menuknop62"; `Aanmaning`): `LeesDebiteuren` reads the debtors
//   to be dunned once and their B, F, N and V item lines once in file order, summed per invoice in
//   memory to the items the walk gives over the sorted lines (only the items are sorted; a test holds
//   the two equal); an item is due when its
//   earliest amount line plus the debtor's term lies before `Aanmaning::Vandaag()` (tests set
//   `Aanmaning::Klok`), payments count whenever booked; the list holds the debtors with an open due
//   item and the item grid those items (all of them after "Alle &Posten", whatever key moved the
//   row). A run prints every marked row (blue text in column 0) in order: the statement
//   (`Aanmaning::Overzicht`) or the letter (`Aanmaning::Brief`, between the TABELH lines 31-75 as the
//   invoices' builder `KopHoofdenVoetRegels::Bouw` places them, read once per run), one line per
//   invoice, the total that of the lines printed, the delivery block from the debtor's own record.
//   Several debtors: the home screen's bar over status panel 3 (`Voortgang`, src/common/output, also
//   used by the ledger prints), and the letters end in `Afdruk.rtf`, each on its page, opened in the
//   word processor. "&Kopregels", "&Hoofdregels" and "&Voetregels" go through
//   `frmAanmanenRelatiesNew::OpenRegelEditor`, which opens the invoicing's print-line editor on the
//   letter's group (`frmKHVRegelsNew::Open`). A click on a debtor row reaches the screen through its
//   own filter on the grid's viewport; Shift+Down marks rows (the controller's key-up leaves a bare
//   Shift out of the type-ahead).

#include "bookkeeping/relations/OpenPosten.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Aanmaning {

// The debtor as the texts name it (TABELD).
struct Debiteur {
    qint64 nummer = 0;
    QString naam, init, adres, pc, plaats;
    QString pa, pa_pc, pa_plaats; // the delivery address; empty parts fall back to the main address
    bool afleverAdres = false;    // DEB_PAK_PA "J": the letter prints the delivery block
};

// Today for the dunning (the term, the statement's date); tests set it.
inline std::function<QDate()> Klok;
inline QDate Vandaag() {
    return Klok ? Klok() : QDate::currentDate();
}

QString KopRegel();                           // the column header line
QString ItemRegel(const OpenPosten::Post& p); // one invoice: number, date, amount, paid, balance
OpenPosten::Bedrag Totaal(const std::vector<OpenPosten::Post>& posten);

// The statement block; `eerste` puts the run's title above it ("Overzicht alle posten" or
// "Overzicht openstaande posten" and the date).
QString Overzicht(const Debiteur& d, const std::vector<OpenPosten::Post>& posten, bool eerste, bool toonAlle,
                  const QDate& vandaag);

// The letter between the header and footer lines of TABELH, the body lines after the address.
QString Brief(const Debiteur& d, const std::vector<OpenPosten::Post>& posten, int adresPositie,
              const QString& kop, const QString& hoofd, const QString& voet);

// --- the debtors to be dunned ------------------------------------------------------------------

// A debtor marked for dunning ("C_AANMANEN" J) with its items: every invoice of its B, F, N and
// V lines (the opening rule applied, payments whenever booked) and the term that makes one due.
struct DebiteurPosten {
    qint64 nummer = 0;
    QString sleutel, naam, adres, pc, plaats, aanmanen;
    int termijn = 0;
    std::vector<OpenPosten::Post> posten; // all of them, settled ones too
    // The overdue items: those whose earliest amount line plus the term lies before `vandaag`;
    // with `toonAlle` false only those whose balance is not 0.00.
    std::vector<OpenPosten::Post> Vervallen(const QDate& vandaag, bool toonAlle) const;
};

// The debtors to be dunned in number order, each with its items in number order (one pass over
// the lines, no join and no sort of them; a debtor number stored twice counts once);
// with `relatie` only that debtor. `ok` false (with `fout`) when the read failed.
std::vector<DebiteurPosten> LeesDebiteuren(std::optional<qint64> relatie, bool& ok, QString& fout);
// The dunning list: the debtors with at least one open overdue item.
std::vector<DebiteurPosten> TeManen(std::vector<DebiteurPosten> alle, const QDate& vandaag);

} // namespace Aanmaning
