#pragma once
// Record class of the account groups (TABELG): a group is named by its kind (REKEN_SOOR) and
// number (GROEP_NUM). The groups screen reads and writes its rows only through here.
//
// Member <-> column: soort reken_soor (one letter A, K, O, P, Q, V), nummer groep_num,
//   naam groep_naam (30 characters).
// Assumes an open `DatabaseVerbinding` for the writes; every value is bound and converted
// through the table description. A write returns false with Database::LastError() set.

#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class GrootBoekGroepen : public platform::RecordClass {
  public:
    QString Klantnummer;
    QString Straat;
    QString Plaats;

    // All groups (by kind and number), the groups of one kind (by number), or the one group of a
    // kind and number. A kind given as "A Activa" counts by its letter. Empty kind with a number:
    // an unopened record set. nullptr when the read failed.
    std::shared_ptr<platform::RecordSet> GetGrootBoekGroepen(const QString& strGroepsSoort,
                                                             const QString& strGroepsnr);

    // The numbered groups of one kind on `db`, by number, each row as stored (its name
    // trimmed); nullopt when they cannot be read.
    struct NummerNaam {
        qint64 nummer = 0;
        QString naam;
    };
    static std::optional<std::vector<NummerNaam>> GroepenVanSoort(platform::Database& db, const QString& soort);

    // True when the group of this kind and number is stored.
    static bool Bestaat(const QString& soort, qint64 nummer);
    // A new group row.
    static bool InSertGrootBoekGroep(const QString& soort, qint64 nummer, const QString& naam);
    // The stored group of this kind and number gets the name.
    static bool ReplaceGroepNaam(const QString& soort, qint64 nummer, const QString& naam);
    // The group stored as oudSoort/oudNummer becomes soort/nummer with the name.
    static bool HernummerGrootBoekGroep(const QString& oudSoort, qint64 oudNummer, const QString& soort,
                                        qint64 nummer, const QString& naam);
    // Deletes the group of this kind and number (the screen checks its use first).
    static bool DeleteGrootBoekGroep(const QString& soort, qint64 nummer);
    // Deletes the rows an entry left half-way: without kind, number or name.
    static bool VerwijderOnvolledigeGroepen();
};
