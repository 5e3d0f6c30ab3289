#pragma once
// The routines that show the current customer and machine on the service home screen and the
// hand-over protocol of the screens that pick a customer (customer list, overviews, agenda,
// plan-week overview). They write into frmVorerezIrerized, which is loaded while the service
// product runs.

#include <QString>

namespace module1ext {

// Loads HuidigKlantNummer into KlantGegevens and writes the customer card; enables the customer
// buttons. A number without a customer row clears the card and says so (false).
bool ToonKlantGegevens();
// Empties the machine card; with a current machine reads it and its type, runs the warranty check
// and writes the card. A machine row that is not found leaves the machine card empty.
void ToonMachineGegevens();
// The current customer and machine shown again as they are stored now, after a screen changed
// them (a visit entered, changed or deleted): both cards and the machine line with the plan
// weeks; the visit list stays as the screen left it, and so does HuidigeActie.
void ToonOpgeslagenKlant();
// GarantieTot/UitloopTot of the current machine (delivery date + 10/11 years, calendar dates)
// and the warranty label.
void ControleerGarantie();
// The one-line machine summary and the visits of the current machine, newest first.
void ToonServiceHistorie();
// Origin 1 overviews, 2 agenda, 3 plan-week overview, 4 customer list (the others cleared);
// every code saves the machine number.
void ZetHerkomstKlant(int n);
void HerstelMachineNummer();
// While "Wijzig Machine" is disabled: the customer back from the card.
void BewaarHuidigeKlant();
// The hand-over of a picked customer: origin, machine 0, the card and machine 1. False when no
// customer is on the card afterwards (an empty number, or one without a customer row).
bool GeefKlantDoor(int herkomst, const QString& klantnummer);

// The warranty messages.
inline constexpr const char* VerkeerdFormaat = "De oplever- en/of aankoopdatum heeft een verkeerd format.";
inline constexpr const char* Uitloop = "Deze machine zit in de uitlooptermijn.";
inline constexpr const char* Verlopen = "De garantietermijn van deze machine is verlopen.";

} // namespace module1ext
