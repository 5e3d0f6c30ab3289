#pragma once
// One-off maintenance conversions of the service database, behind the hidden menu
// "ConversieDOSTabellen". Each runs as one statement, so a failure leaves the table as it was
// and is reported in red; they can be run again.
//
// Service route lists, customer buttons and conversions:
// - Conversions (`ServiceConversies.h`): Field33 and the old visit dates are each one statement (a
//   refused row undoes all and is reported); a machine's plan week that is null counts 0.

namespace ServiceConversies {

// "Creeren en Updaten Field32": a placeholder message only.
void CreateandUpdateField32();
// "Creeren en Updaten Field33": adds Klanten.Field33 when missing and stores per customer its
// service visits a year over its machines: per machine 0 for no plan week (empty or null), 2
// for two (a blank in the text), 1 otherwise. False when it failed (reported).
bool CreateandUpdateField33();
// "Converteren van ListviewDatum": visit dates dd-mm-yyyy of 1994 to 2004 become yyyy-mm-dd (a
// month of two blanks becomes 01). False when it failed (reported).
bool ConverterenvanListviewDatum();

} // namespace ServiceConversies
