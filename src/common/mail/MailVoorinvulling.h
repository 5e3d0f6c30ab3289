#pragma once
// What the mail composer shows when it opens, worked out from the calling context: the active
// product, the menu code, the print being made, the appointment flag, the service home
// screen's customer card, the mail book's lists and the current records. The composer gathers
// the context (Context::Huidig) and fills its boxes with the result of Bepaal; both are plain
// functions a test can call without a window.

#include "common/mail/module1ext_Mail.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace MailVoorinvulling {

// One data row of a mail-book file list with its selection mark.
struct LijstRij {
    QStringList kolommen;
    bool gemarkeerd = false;
};

// What the appointment confirmation is written from.
struct Afspraak {
    QString klantNaam;
    QString contactPersoon;
    module1ext::MonteurRecord monteur;
    module1ext::RapportRecord rapport;
    module1ext::RouteLijstRecord routeLijst;
    QString bedrijfsNaam, bedrijfsAdres, bedrijfsPostcode, bedrijfsPlaats, bedrijfsTelefoon, bedrijfsEmail2,
        bedrijfsWebsite, bedrijfsExtraLocatie, bedrijfsExtraAdres, bedrijfsExtraTelefoon;
    QString webAdres; // the service programme's distributor (a setting)
};

struct Context {
    bool service = false; // the service product is active
    QString menuKnop;
    QString subKnop;
    bool afspraakMailen = false;
    // The service home screen's customer card (column 1): name, contact person, e-mail.
    QString kaartNaam, kaartContactPersoon, kaartEmail;
    // The mail book, when it is the screen opened last: the selected address ("Naam",
    // "Mail-adres") and the rows of its service-report and route-list lists.
    QString boekNaam, boekAdres;
    std::vector<LijstRij> rapporten, routeLijsten;
    QString programmaMap;
    Afspraak afspraak;
    // Bookkeeping: the address name of the last print, the current debtor's e-mail address,
    // the database folder and administration, and the backup archive made or chosen.
    QString afdrukAdresNaam, debiteurEmail;
    QString databaseDir, databaseNaam;
    QString backupArchiefNaam;
    QStringList backupArchiefDelen;
};

// The composer's boxes that the context fills; the rest come from the mail settings.
struct Velden {
    QString toName, to, cc, subject, message, attach;
};

Velden Bepaal(const Context& c);

// The appointment confirmation, lines joined by CR LF, no line break after the last one.
QString AfspraakTekst(const Afspraak& a);

// The names of the documents in the mail folder.
QString RapportBestand(const QString& programmaMap, const QStringList& kolommen);
QString RouteLijstBestand(const QString& programmaMap, const QStringList& kolommen);

} // namespace MailVoorinvulling
