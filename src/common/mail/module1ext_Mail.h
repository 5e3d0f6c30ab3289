#pragma once
// The process-wide values the mail screens are handed by the screens that open them: the
// service report being made (its mechanic, header and product values), the service firm's
// mail and extra address data, the address name of the last bookkeeping print and the backup
// archive made or chosen. The openers fill them before they show the composer.

#include "shell/module1ext.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace module1ext {

// --- service product ---------------------------------------------------------------------------
inline bool AfspraakMailen = false;     // the next mail composer belongs to a service report
inline bool MonteurOpAfkorting = false; // mechanic look-ups search by abbreviation (mail book, route list)
inline bool ServiceSchermOpen = false;  // the service-visit form is open
inline bool AgendaBevestigen = false;   // the agenda entry waits for the second press of its save
// The mechanics' look-up (Monteur::GetMonteur of the service product, set by its registration):
// true when the key found a mechanic, copied into MonteurGegevens.
inline std::function<bool(const QString&)> ZoekMonteurActie;
// The mechanic and the service report being made are module1ext::MonteurGegevens and
// module1ext::RapportGegevens (shell/module1ext.h), shared with the route-list print.
// Service visits, disinfectant bottles and kilograms of salt of that report, and the further
// values of the route-list line it adds (kind of visit, filters, remark).
struct RouteLijstRecord {
    QString SB;
    QString DSF;
    QString ZOUT;
    QString ST;
    QString LV;
    QString FI;
    QString Opmerkingen;
};
inline RouteLijstRecord RouteLijstGegevens;
// The service firm's own data beside BedrijfsNaam and its address fields.
inline QString BedrijfsEmail1;
inline QString BedrijfsEmail2;
inline QString BedrijfsWebsite;
inline QString BedrijfsExtraLocatie;
inline QString BedrijfsExtraAdres;
inline QString BedrijfsExtraTelefoon;

// --- bookkeeping product -----------------------------------------------------------------------
inline QString AfdrukAdresNaam;        // name line of the address of the last invoice, packing slip or letter
inline QString BackupArchiefNaam;      // name (no extension) of the backup archive just made
inline QStringList BackupArchiefDelen; // the six columns of the archive chosen in the restore list

// The bookkeeping product's debtors as the composer needs them: the current relation number, a
// debtor's stored address and storing a typed one. The bookkeeping product sets them when it
// registers; unset (the service product) the composer has no debtor.
struct DebiteurKoppeling {
    std::function<qint64()> huidig;
    std::function<QString(qint64)> email;
    std::function<void(qint64, const QString&)> bewaarEmail;
};
inline DebiteurKoppeling MailDebiteur;

void ResetMail();

} // namespace module1ext
