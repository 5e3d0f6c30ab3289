#pragma once
// Route lists: the customers one mechanic visits on one day. Each customer on a route is one
// line of table RouteLijst; the lines of one route share the route key `sleutelveld` (the visit
// date yyyy-mm-dd, one blank, the mechanic's abbreviation) and stand in the order of their `ID`.
// `ID` is the line's place within its route and is not unique; every line also has a key of its
// own (`RegelID`) by which it is removed and renumbered, so an action on one line or one route
// never touches a line of another route or a second line of the same customer.
//
// The service-report screen adds the current customer to the route of the report
// (InSertRouteLijst); the route-list screen reads, renumbers and removes lines.
//
// Service route lists, customer buttons and conversions:
// - Route lists (`RouteLijst.h`): table `RouteLijst` (in `ServiceSchema`, made at opening when
//   missing, indexed on `sleutelveld`): `ID` is a line's place in its route and is not unique,
//   `RegelID` the line's own key. The route key is the visit date yyyy-mm-dd, a blank and the
//   mechanic's abbreviation. `InSertRouteLijst` (the service report's "Wilt u de klant in de
//   Routelijst opnemen?") adds the current customer (`KlantGegevens`, `Klant` the first 24 characters
//   of the name) with `RouteLijstGegevens` to the end of the route of `RapportGegevens.Datum` and
//   `MonteurGegevens.Kort`, one transaction, values bound; a report date that is no date or no
//   mechanic is refused with the reason (`InSertRouteLijst(fout)`, or red in the status bar).
//   `DeleteRouteLijst(key, RegelID)`, `Hernummer(key, RegelIDs)` (one transaction) and
//   `VerwijderRoute(key)` act on the lines of one route only. `RouteLijstModus` is the mail book's
//   `MonteurOpAfkorting` (mechanics by abbreviation); `NogmaalsDrukken` is the process-wide two-press
//   flag.

#include "common/mail/module1ext_Mail.h"
#include "platform/RecordClass.h"
#include "shell/module1ext.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace module1ext {
// The key of the route shown on the route-list screen ("" while none is shown).
inline QString HuidigeRouteSleutel;
// While on, mechanics are looked up by their abbreviation and GetRouteLijst with no mechanic
// lists the route keys. The same switch as the mail book's look-up by abbreviation.
inline bool& RouteLijstModus = MonteurOpAfkorting;
// The two-press delete of the screens that delete on a second press: true while a first press
// waits for its second.
inline bool NogmaalsDrukken = false;
void ResetRouteLijst();
} // namespace module1ext

class RouteLijst : public platform::RecordClass {
  public:
    // Texts that are part of the record-class template; nothing reads them.
    QString RLikelnummer, Straat, RLWoonPlaats;

    // The lines of one route (`monteur` not empty: key `datum` trimmed, a blank, `monteur`), or
    // with an empty `monteur` every line of every route (newest key first, lines by ID), or while
    // RouteLijstModus is on the distinct route keys. While NogmaalsDrukken is on the distinct
    // keys are returned whatever the arguments. Never nullptr: a failed read gives an unopened,
    // empty record set (at its end at once).
    std::shared_ptr<platform::RecordSet> GetRouteLijst(QString& monteur, const QString& datum);

    // Adds the current customer (KlantGegevens) to the route of the report being made
    // (RapportGegevens.Datum, MonteurGegevens.Kort), with the route-line values of
    // RouteLijstGegevens; the line goes to the end of its route. `Klant` holds the first 24
    // characters of the name. A report date that is no date, or no mechanic, is refused with the
    // reason in `fout` and nothing stored; so is a statement the database refuses.
    bool InSertRouteLijst(QString& fout);
    // The same; a refusal is shown in red in the status bar.
    bool InSertRouteLijst();

    // Removes the one line with this own key from route `sleutel`. False with the reason in
    // `fout` when the statement fails or no such line is on that route.
    bool DeleteRouteLijst(const QString& sleutel, qint64 regelId, QString& fout);

    // The route keys, newest first. False with the reason when the read fails.
    static bool Sleutels(QStringList& sleutels, QString& fout);
    // The lines of route `sleutel` in their order; nullptr when the read fails.
    std::shared_ptr<platform::RecordSet> RegelsVan(const QString& sleutel);

    // Gives the lines of route `sleutel` the IDs 1, 2, ... in the order of `regelIds` (their own
    // keys), in one transaction; lines not named keep their ID. False with the reason.
    static bool Hernummer(const QString& sleutel, const QVector<qint64>& regelIds, QString& fout);

    // Removes every line of route `sleutel`. False with the reason.
    static bool VerwijderRoute(const QString& sleutel, QString& fout);

    // The route key of a report date (dd-mm-yyyy or yyyy-mm-dd) and a mechanic's abbreviation;
    // "" when the date is no date or the abbreviation is empty.
    static QString Sleutel(const QString& datum, const QString& kort);
};
