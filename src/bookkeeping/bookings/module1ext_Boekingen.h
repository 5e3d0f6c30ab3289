#pragma once
// The current booking line and the current invoice, kept process-wide as the booking and invoice
// screens fill them before they call the booking store (mutatieboeken), and as the store leaves
// them afterwards. Dates are texts as typed ("dd-mm-yyyy"); numbers that the screens keep as
// text stay text, so a screen can put back what it showed.

#include "platform/Bedrag.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace module1ext {

// --- the booking line being saved ------------------------------------------------------------
inline QString HuidigRegelNummer;        // line number (TABELB.Regel)
inline QString HuidigRekeningNummer;     // ledger account
inline QString HuidigeBoekingsDatum;     // booking date; the VAT lookup also leaves its date here
inline QString HuidigFactuurNummer;      // invoice or document number
inline QString HuidigeOmschrijving;      // description
inline qint64 HuidigRelatieNummer = 0;   // debtor, creditor or sub-administration; 0 for none
inline int HuidigeBTWCode = 0;
inline int HuidigeKostenPlaats = 0;
inline int HuidigePeriode = 0;           // period of the line's date within the booking period
inline qint64 HuidigeTegenRekening = 0;  // contra account derived when the line is saved
inline platform::Bedrag HuidigBedrag;    // amount; a line of a normal journal without relation
                                         // kind is stored (and left here) net of its VAT
inline platform::Bedrag HuidigBTWBedrag; // VAT amount of the line
// The relation kind (HuidigeSubAdmin), the current journal (HuidigDagboek) and the contra-account
// setting (StandaardRekeningJN) are in module1ext.h; the VAT account of the line
// (HuidigBTWRekening) and the rate of its code (HuidigBTWPercentage) in module1ext_BTW.h.

// --- invoices --------------------------------------------------------------------------------
inline QString VolgendFactuurNummer;     // the next free invoice number (empty: none left)
inline bool FactuurBestaat = false;      // the number last tested belongs to an existing invoice
inline qint64 FactuurDebiteurNummer = 0; // the invoice's debtor
inline qint64 AfleverDebiteurNummer = 0; // the delivery-address debtor
inline qint64 FactuurRegelRekening = 0;  // revenue account of an article line (debtors' account for the header)
inline QString FactuurRegelBedrag;       // an article line's amount as typed
inline QString FactuurBetreft;           // the invoice subject
inline std::array<qint64, 2> FactuurRelatieNummers{}; // element 0: the invoice's debtor
// The invoice date of the invoice-choice screen (frmFactuurKiezen.cpFactuurDatum) and the date
// of the line chosen in the mutation overview (frmMutatieOverZichtNew.cpFactuurDatum); those
// screens write them here, so that they outlive the screens as the original's form values did.
inline QString FactuurKiezenDatum;
inline QString MutatieOverzichtDatum;

// The current article: `Artikelen::GetArtikelen` fills it from one TABELF row; the invoice
// screens write its number into the lines of invoices and keep working values in it.
struct ArtikelRecord {
    qint64 ArtikelNummer = 0; // art_nummer
    QString KorteNaam;        // art_naamko, trimmed
    QString LangeNaam;        // art_naamla, trimmed
    QString KorteNaam2;       // art_naamko again (the same value as KorteNaam)
    QString Eenheid;          // art_vrkeen, trimmed
    qint64 Groep = 0;         // art_groep
};
inline ArtikelRecord ArtikelGegevens;

// --- the home screen's computations, called by the other bookkeeping screens -------------------
// `frmBoekhouding::BerekenPeriodeCijfers`: rebuilds every account total of the active period and
// copies the chart to TABELK; true when the run completed. Set when the bookings subsystem
// registers; unset, a caller says the computation is not available and goes on without it.
inline std::function<bool()> BerekenPeriodeCijfersActie;

void ResetBoekingen();

} // namespace module1ext
