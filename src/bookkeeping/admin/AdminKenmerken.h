#pragma once
// Record class of the administration's settings row (TABELA): reads the row into the
// process-wide settings values (module1ext) and writes them back. The model for every other
// record class: the shared members come from platform::RecordClass, statements bind values.

#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class AdminKenmerken : public platform::RecordClass {
  public:
    // Template properties every record class of this family carries; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // Reads the first row of TABELA into the settings values (defaults when there is no row)
    // and returns the record set, standing on that row or at its end. nullptr when the table
    // cannot be read (no connection, no TABELA); the values are then left as they were.
    std::shared_ptr<platform::RecordSet> GetAdministratieKenmerken();

    // Writes the settings values back (making the row when there is none), all in one
    // transaction. Returns an unopened record set, or nullptr when the write failed (nothing
    // of it is then stored).
    std::shared_ptr<platform::RecordSet> ReplaceAdminKenmerken();

    // --- single columns of the settings row, on any open connection -----------------------

    // TABELA holds its row; false when it holds none, or is missing or unreadable.
    static bool HeeftInstellingen(platform::Database& db);
    // A row without a version (a null versienum) gets version 1; false when that write failed.
    // Nothing is written when the row has a version.
    static bool VulOntbrekendeVersie(platform::Database& db);
    // The fiscal year as stored; empty for none.
    static QString OpgeslagenBoekjaar(platform::Database& db);
    // The stored end of the booking period (Boekja_tot) as text; empty for none.
    static QString OpgeslagenBoekingsperiodeTot(platform::Database& db);
    // Writes the booking period (Boekja_van, Boekja_tot, as dd-mm-yyyy); false when it failed.
    static bool ZetBoekingsperiode(platform::Database& db, const QString& van, const QString& tot);
    // The report period as stored (VanDatum, TotDatum), each as text: a date as dd-mm-yyyy, any
    // other value as it stands; empty for none.
    struct Periode {
        QString van, tot;
    };
    static Periode OpgeslagenRapportPeriode(platform::Database& db);
    // True when the date lies in that period (both ends included; the invoices take it as the
    // open period); false outside it, or when the row cannot be read.
    static bool InRapportPeriode(platform::Database& db, const QDate& datum);

    // Whether the account totals (TABELR.bedrag) stand as computed over all bookings (the flag
    // UpdateDel): true after the journals' full computation; false once a report period's
    // computation wrote them, or when settings were taken over. nullopt when the flag cannot be
    // read (no row, a null flag, a failing statement).
    static std::optional<bool> TotalenOverAlleBoekingen(platform::Database& db);
    // Sets that flag; false (LastError says why) when the write failed.
    static bool ZetTotalenOverAlleBoekingen(platform::Database& db, bool overAlle);
};
