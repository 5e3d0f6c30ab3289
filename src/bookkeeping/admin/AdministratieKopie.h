#pragma once
// The copy steps that fill a new administration from another one (the source), one group of
// tables per step, as the chooser's copy dialogue asks for them. Each step empties its tables in
// the administration open on `doel` and fills them again from the source's file: the source is
// attached read-only (by a bound path, before the step's transaction, as SQLite cannot attach inside one),
// every statement names its columns, and the whole step is one transaction, so a failed step
// leaves the new administration as it was. Booking lines are never copied.
//
// Administration chooser:
// - Copy steps (`AdministratieKopie`): one function per step, each attaching the source by a bound
//   path before its transaction (a missing source is refused, never made by ATTACH), naming every
//   column (the journals' list from the layout), and running whole or not at all; a failed step is
//   shown in a message box and the dialogue goes on. The relations' info texts (`*.txt`) are copied
//   whole (`QSaveFile`). The VAT codes take all thirteen rates (the thirteenth is the table rate a
//   copied settings row may switch on).

#include "platform/Database.h"

#include <QString>
#include <QStringList>

namespace AdministratieKopie {

struct Resultaat {
    bool gelukt = false;
    QString fout; // why it failed, in the system's words
};

// Column lists of the steps, in their order (the same names serve source and target).
const QStringList& InstellingKolommen();   // TABELA
const QStringList& RelatieKolommen();      // TABELD, TABELI, TABELS
const QStringList& ArtikelKolommen();      // TABELF
const QStringList& ArtikelGroepKolommen(); // TABELE
const QStringList& KopVoetKolommen();      // TABELH
const QStringList& GroepKolommen();        // TABELG
const QStringList& RekeningKolommen();     // TABELR
const QStringList& KostenPlaatsKolommen(); // TABELJ
const QStringList& BTWKolommen();          // TABELW
const QStringList& DagboekKolommen();      // TABELC: every column of the layout

// The steps; `bronPad` is the source's database file.
Resultaat KopieerKopEnVoetRegels(platform::Database& doel, const QString& bronPad);
// Replaces the seed settings row (company "Nieuwe Administratie") by the source's; the totals
// no longer count as computed over all bookings (UpdateDel false).
Resultaat KopieerBedrijfsKenmerken(platform::Database& doel, const QString& bronPad);
Resultaat KopieerRelaties(platform::Database& doel, const QString& bronPad);
// Empties the booking lines and takes over the journals; the opening-balance journal (kind B)
// gets contra account 0.
Resultaat KopieerDagboeken(platform::Database& doel, const QString& bronPad);
// A code whose twelfth rate is 0 takes its eleventh.
Resultaat KopieerBTWGegevens(platform::Database& doel, const QString& bronPad);
Resultaat KopieerArtikelen(platform::Database& doel, const QString& bronPad);
Resultaat KopieerGrootboek(platform::Database& doel, const QString& bronPad);
Resultaat KopieerKostenPlaatsen(platform::Database& doel, const QString& bronPad);
// The accounts with the source's totals as previous-year amounts and current totals 0.
Resultaat KopieerSaldi(platform::Database& doel, const QString& bronPad);

// Copies every "*.txt" file of folder `bronMap` (the relations' info texts) into `doelMap`,
// replacing a file of the same name; the two folders' summary files (named after the folder)
// are not copied. Returns the number copied; stops at the first that fails
// (`fout` then says which).
int KopieerTekstBestanden(const QString& bronMap, const QString& doelMap, QString* fout = nullptr);

} // namespace AdministratieKopie
