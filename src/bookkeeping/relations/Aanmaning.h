#pragma once
// The dunning texts of one debtor: the statement block ("Overzicht") and the letter ("Brief"),
// fixed-width lines of 80 characters built from the debtor's overdue items as the dunning screen
// lists them (the item walk's `Vervallen`): one line per invoice, the invoice's amount, what was
// paid on it and its balance; the total is the sum of the lines printed. No number is cut: a
// field too narrow for its value grows.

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

// The debtors to be dunned in number order, each with its items (one statement, streamed);
// with `relatie` only that debtor. `ok` false (with `fout`) when the read failed.
std::vector<DebiteurPosten> LeesDebiteuren(std::optional<qint64> relatie, bool& ok, QString& fout);
// The dunning list: the debtors with at least one open overdue item.
std::vector<DebiteurPosten> TeManen(std::vector<DebiteurPosten> alle, const QDate& vandaag);

} // namespace Aanmaning
