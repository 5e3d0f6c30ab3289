#pragma once
// The printed invoice and packing slip of one stored invoice as fixed-width page text (lines
// ending in CR LF), made from plain data: the address and settings of the invoice's own debtor
// and delivery relation, its lines with their articles, its amounts and the print-line blocks.
// `FactuurAfdruk` gathers that data from the administration; these builders only lay it out.
//
// Columns of an invoice line (84 characters): quantity right-aligned in 1-8, description 13-42,
// price right-aligned ending in 52, unit 55-61, discount 62-70, amount 71-81, VAT letter 84. The
// layout (`KolomIndeling`) follows from the lines: 1 when an article line has a discount, else 2
// when there is an article line, else 3 for free text only, 0 for none.

#include "bookkeeping/invoices/FactuurBedragen.h"
#include "platform/Bedrag.h"

#include <QString>
#include <vector>

namespace FactuurTekst {

struct Adres {
    QString naam1, naam2, adres, postcode, plaats;
};

struct Regel {
    bool vrijeTekst = false; // ART_NUMMER -1
    QString omschrijving;    // the packed OMSCHRIJV
    platform::Bedrag bedrag; // BEDRAG (minus the net amount)
    QString artikelNaam;     // ART_NAAMLA
    QString eenheid;         // ART_VRKEEN
    bool commentaar = false; // the article is of group 0: only its name prints
};

struct Factuur {
    QString nummer;         // invoice number as printed
    QString datum;          // "dd-mm-yyyy"
    QString betreft;        // the subject as typed
    QString debiteurNummer; // the invoiced relation's number
    Adres factuurAdres;
    Adres afleverAdres;                   // the delivery relation
    bool afleverBlok = false;             // print the delivery block
    bool debiteurNummerAfdrukken = false; // Deb_N_Afdr "J"
    bool inclusief = false;               // Deb_INCLUS "J": prices and amounts including VAT
    QString btwIdentificatie;             // BTW_IDENTI
    int adresPositie = 0;                 // blanks in front of each address line
    std::vector<Regel> regels;            // in line order
    FactuurBedragen::Totalen totalen;
    QString kopTekst = QStringLiteral("\r\n"); // header block (starts with CR LF)
    QString voetTekst;                         // footer block (invoices only)
};

int KolomIndeling(const std::vector<Regel>& regels);

// The invoice text. `decimaal` is the decimal sign amounts are printed with.
QString MaakFactuur(const Factuur& f, QChar decimaal);
// The packing-slip text (no prices, amounts, totals or footer).
QString MaakPakbon(const Factuur& f, QChar decimaal);

} // namespace FactuurTekst
