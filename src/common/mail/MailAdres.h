#pragma once
// Record class of the service product's address book (table mailadres: ID, Naam, mailAdres,
// Omschrijving). The mail book lists it by name, the master-data screen by number. The class
// keeps only the row set of its last statement; no row is copied into a process-wide record.
// Values are bound, so a name or address with an apostrophe is stored as typed.

#include "platform/Database.h"
#include "platform/RecordClass.h"
#include "platform/Schema.h"

#include <QString>
#include <functional>
#include <memory>

class MailAdres : public platform::RecordClass {
  public:
    // The table's description (the service database makes it from this).
    static const platform::Table& Tabel();

    // Template properties of this record-class family; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // nummer 0: every row, ordered by ID under the master-data screen ("stamgegevens") and by
    // name under the mail book ("mailadres"); under any other menu code no statement runs and
    // an unopened row set is returned. Another number: that row (an empty row set when none).
    // nullptr when the statement fails (no table, no connection).
    std::shared_ptr<platform::RecordSet> Getmailadres(int nummer);
    // Adds a row: the id whole, name cut to 25, address to 35 and description to 25 characters
    // (whole characters), each as typed: nothing is added.
    std::shared_ptr<platform::RecordSet> InSertmailadres(int id, const QString& naam, const QString& adres,
                                                         const QString& omschrijving);
    // Changes the row with this id (whole number), texts cut as for an insert.
    std::shared_ptr<platform::RecordSet> Replacemailadres(int id, const QString& naam, const QString& adres,
                                                          const QString& omschrijving);
    std::shared_ptr<platform::RecordSet> Deletemailadres(int id);
    // Adds (`invoeren`) or changes a row as the service master data types it: the screen holds its
    // own widths (an address of 40 characters), so nothing is cut here.
    bool SchrijfZoalsGetypt(bool invoeren, const QVariant& id, const QString& naam, const QString& adres,
                            const QString& omschrijving);

  private:
    // Runs one query on the shared connection and keeps its rows; nullptr when it failed.
    std::shared_ptr<platform::RecordSet> lees(const QString& sql, const QVariantList& waarden);
    // Runs one write on the shared connection; a closed row set, or nullptr when it failed.
    std::shared_ptr<platform::RecordSet> schrijf(const std::function<bool(platform::Database&)>& schrijf);
};
