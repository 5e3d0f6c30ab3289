#pragma once
// The process-wide values the mail screens are handed by the screens that open them: the
// service report being made (its mechanic, header and product values), the service firm's
// mail and extra address data, the address name of the last bookkeeping print and the backup
// archive made or chosen. The openers fill them before they show the composer.

#include <QString>
#include <QStringList>

namespace module1ext {

// --- service product ---------------------------------------------------------------------------
inline bool AfspraakMailen = false;     // the next mail composer belongs to a service report
inline bool MonteurOpAfkorting = false; // mechanic look-ups search by abbreviation (mail book, route list)
// The mechanic found last (route list) or the staff member of the service report.
struct MonteurRecord {
    QString Kort;
    QString Naam;
    QString Telefoon;
};
inline MonteurRecord MonteurGegevens;
// Header and product values of the service report being made.
struct RapportRecord {
    QString Datum;
    QString Reden;
    QString VoorFilter;
    QString NaFilter;
    QString VrijProduct;
    QString Hoeveelheid;
    QString Eenheid;
    QString Opmerkingen;
};
inline RapportRecord RapportGegevens;
// Service visits, disinfectant bottles and kilograms of salt of that report.
struct RouteLijstRecord {
    QString SB;
    QString DSF;
    QString ZOUT;
};
inline RouteLijstRecord RouteLijstGegevens;
// The service firm's own data beside BedrijfsNaam and its address fields.
inline QString BedrijfsEmail2;
inline QString BedrijfsWebsite;
inline QString BedrijfsExtraLocatie;
inline QString BedrijfsExtraAdres;
inline QString BedrijfsExtraTelefoon;

// --- bookkeeping product -----------------------------------------------------------------------
inline QString AfdrukAdresNaam;        // name line of the address of the last invoice, packing slip or letter
inline QString BackupArchiefNaam;      // name (no extension) of the backup archive just made
inline QStringList BackupArchiefDelen; // the six columns of the archive chosen in the restore list

void ResetMail();

} // namespace module1ext
