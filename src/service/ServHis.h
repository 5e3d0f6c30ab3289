#pragma once
// Record class of the visits (table ServHis): the operations the customer and machine screens
// use, and the insert, change and delete of one visit from ServiceGegevens (module1ext_Bezoek.h)
// for the visit screen. Assumes an open DatabaseVerbinding; values are bound, so a quote in a
// value needs no doubling; apostrophes in the remarks are removed as the remarks always were.
//
// Service visits and the service report:
// - Visit records: `ServHis` adds `InSertServHis` (returns the new row's ID), `ReplaceServHis` and
//   `DeleteServHis` over `module1ext::ServiceGegevens` (module1ext_Bezoek.h, with
//   `VorigeServiceDatum`, `LaatsteRapportGegevens`, `HuidigeRapportPagina`). Values are bound; the
//   remarks lose their apostrophes; the machine number and the mechanic's abbreviation are kept
//   whole. A date that is no date is refused. `GetServHis` without a customer number gives every
//   visit of the table (none for machine -1); the home screen's history asks only for a customer
//   shown. Index `ServHisMachineDatum` (customer, machine, date).
// - Kept routines (no button runs them): `ServHis::DeleteServHisfromListView` (no message),
//   `GetServHisvoorLaatsteBezoekMachine` (by machine number), `GetServHisToFillOtherColumns` (an
//   older table ending at `Field7`: the free text becomes the remarks, marks, disinfection and salt
//   are read out of it into the current columns; one transaction, refused on the current layout);
//   `frmPreServiceRapport::MaakJpgVanRapport` and `frmRoutelijstNew::RouteBmpNaarJpg` (through
//   `BmpNaarJpg` in cImage.h), `StempelAfbeeldingen` (two pictures on a `BmpGen` canvas) and
//   `CombineerPDFBestanden` (qpdf's library, `platform::PdfOpenActie::VoegSamen`; the target is
//   written whole). `frmServiceIVW::HeeftKlantMachines` guards the visit screen's opening.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>
#include <optional>

class ServHis : public platform::RecordClass {
  public:
    // Template properties every record class of this family carries; nothing reads them.
    QString Klantnummer;
    QString Straat;
    QString Plaats;

    // The visits of one machine, newest first; -1: every visit of the customer. Without a
    // customer number: every visit of the table (an empty set for -1). nullptr when the read
    // failed.
    std::shared_ptr<platform::RecordSet> GetServHis(const QString& klantnummer, int machinenummer);
    // The visits of one machine; a number below 1 names no machine and is refused.
    bool DeleteAlleServHis(const QString& klantnummer, int machinenummer);
    // The visits of every machine of the customer, for a customer that goes.
    bool DeleteServHisVanKlant(const QString& klantnummer);
    // After machine `verwijderd` was deleted: the visits of machines verwijderd+1 .. tot+1 move
    // down by one.
    bool VerAnderServHisNrinServHis(const QString& klantnummer, int verwijderd, int tot);

    // A new visit of the machine from ServiceGegevens (its date turned into yyyy-mm-dd, in the
    // record too) and MachineGegevens.ArtikelNummer; each value cut to its column's width, as the
    // change cuts it (a converted visit's "S.B." stays whole). Returns the new row's ID; nullopt and NietGevonden 1 when the
    // statement failed.
    std::optional<qint64> InSertServHis(const QString& klantnummer, int machinenummer);
    // Rewrites Field4 .. Field15 of visit ServiceGegevens.ServHisID from ServiceGegevens (the date
    // as the record holds it). False when no row has the ID.
    bool ReplaceServHis(qint64 id);
    // Deletes one visit; false (NietGevonden 1) when the statement failed.
    bool DeleteServHis(qint64 id);
    // The same delete for a list that reports on its own: no word of the class's own.
    bool DeleteServHisfromListView(qint64 id);
    // The visits of one customer by machine number (every visit when the number is empty), for a
    // last-visit pass over all machines at once.
    std::shared_ptr<platform::RecordSet> GetServHisvoorLaatsteBezoekMachine(const QString& klantnummer);

    // The older visit table ends at Field7 with the whole visit as free text: the conversion moves
    // that text into the remarks and reads the marks, the disinfection and the salt out of it.
    // Refused (nothing changed) when the table has the current layout already.
    bool GetServHisToFillOtherColumns();
    std::optional<bool> HeeftOudeIndeling();
    // Visit dates (Field4, yyyy-mm-dd) whose month is above 12 get that month minus 12, kept two
    // digits, in one transaction. The number of dates mended; nullopt (nothing changed) when a
    // statement failed.
    static std::optional<int> HerstelMaanden();
    // The remarks as stored: without apostrophes, at most 90 characters.
    static QString ZonderApostrof(const QString& tekst);

    static const platform::Table& Tabel();
};
