#pragma once
// What storing, changing and deleting one visit writes in the service database, each as one
// transaction: the visit row of ServiceGegevens (module1ext_Bezoek.h) and the last-visit dates of
// the machine and the customer. A failure leaves nothing of it written; the reason is the
// connection's LastError(). The visit screen shows the results on the home screen.
//
// Service visits and the service report:
// - Storing a visit (`BezoekOpslag`): a new visit, a change and a deletion are each one
//   `platform::Transaction` with their plan-week status and last-visit updates; a failure writes
//   nothing. `Machine::PutLaatsteBezoekInMachine` and `Klanten::PutLaatsteBezoekInKlanten` move a
//   last visit forward only (an older visit entered late keeps the newer date); a deletion recomputes
//   both from the newest remaining visit (`NieuwsteBezoek`, dates read with `LeesDatum`).

#include <QString>
#include <functional>
#include <optional>

namespace BezoekOpslag {

struct Uitkomst {
    qint64 id = 0;          // the new visit's ID
    QString laatsteMachine; // the machine's last visit afterwards (dd-mm-yyyy or "")
    QString laatsteKlant;   // the customer's last visit afterwards
};

// A new visit of the machine: the later of its stored and the new date as the last visit of
// machine and customer, and the ServHis row. `vooraf` runs first inside the same transaction
// (the plan-week steps of a servicebeurt); false from it stops the whole.
std::optional<Uitkomst> NieuwBezoek(const QString& klantnummer, int machinenummer,
                                    const std::function<bool()>& vooraf = {});

// Rewrites visit ServiceGegevens.ServHisID; `daarna` runs inside the same transaction (the
// plan-week status of the mark). False when nothing was written.
bool WijzigBezoek(const std::function<bool()>& daarna = {});

// Deletes the visit and recomputes the last-visit dates of the machine and the customer from the
// newest remaining visit; `vooraf` runs first inside the same transaction.
std::optional<Uitkomst> VerwijderBezoek(qint64 id, const QString& klantnummer, int machinenummer,
                                        const std::function<bool()>& vooraf = {});

// The newest visit date (dd-mm-yyyy; "" when none) of the machine, or of every machine of the
// customer for machine -1. Stored texts that are no date count as no visit. nullopt when the
// read failed.
std::optional<QString> NieuwsteBezoek(const QString& klantnummer, int machinenummer);

} // namespace BezoekOpslag
