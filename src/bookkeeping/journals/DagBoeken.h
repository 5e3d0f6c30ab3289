#pragma once
// Record class of the journals (TABELC): reads one journal by its code, or every journal in the
// order of the list (kind, then code). Journal codes are compared trimmed and without regard to
// letter case, and always bound, so a quote in a code is just a character. Also the table's own
// counts that the journal list shows: the booking lines of each journal in the booking period,
// all in one pass over the lines.
//
// Assumes an open DatabaseVerbinding. Adding and changing a journal is the definition screen's
// save (DagboekOpslag), deleting one the list's delete button.
//
// Journals:
// - Record class `DagBoeken` (TABELC): `GetDagBoeken("")` gives every journal by kind and code,
//   `GetDagBoeken(code)` one journal (trimmed, letter case ignored, bound); a failing read shows the
//   original's message box and sets `NietGevonden`. `DagBoeken::TelRegels(van, tot)` is the list's
//   line counts: one pass over the lines in the file's order (with the opening balance's), counted
//   per journal code in a hash table, not a query per journal.
// - Hand-over values (`module1ext_Dagboeken.h`): `HuidigDagboekDocNr`, `BankDagboekDatum`,
//   `VerwijderenGevraagd`, and `ZetHuidigDagboek(i, text)` for the five elements of `HuidigDagboek`.
//   Screens of other subsystems read these; the list opens them by name (`frmBalans1New`,
//   `frmFactuurKiezen`, `frmBalans2New`, `frmTeleBanking`), so a screen not built yet says "Dit
//   onderdeel is nog niet beschikbaar.".

#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class DagBoeken : public platform::RecordClass {
  public:
    // Template properties every record class of this family carries; nothing reads them.
    QString nummer;
    QString Straat;
    QString Plaats;
    QString Klantnummer() const { return nummer; }

    // The empty code gives every journal ordered by kind and code; any other code (trimmed) the
    // journal of that code, or an empty record set (NietGevonden stays 0: callers test Eof).
    // A failing read shows "De administratie is al geopend. Sluit die eerst en ga dan verder",
    // sets NietGevonden to 1 and returns nullptr.
    std::shared_ptr<platform::RecordSet> GetDagBoeken(const QString& intDagBoekID);

    // The bank settings of a bank journal, by its code exactly as stored: the statement format
    // (BANKFORMAT), the folder of the statements (Bank_Pad, trimmed) and the bank account
    // (Bank_Reken, trimmed). All empty when there is no such journal (or the read failed); a
    // null column is empty.
    struct BankGegevens {
        QString formaat, pad, rekening;
    };
    static BankGegevens LeesBankGegevens(platform::Database& db, const QString& code);

    // Line counts of the journals for the list, from the booking period as dd-mm-yyyy texts.
    struct RegelAantallen {
        QHash<QString, qint64> perCode; // journal code (trimmed, upper case) -> lines not of kind B
        qint64 openingsBalans = 0;      // lines of kind B up to the period's end, and those without relation kind
        qint64 Voor(const QString& code) const { return perCode.value(code.trimmed().toUpper(), 0); }
    };
    // nullopt when a period date is no date or a query fails.
    static std::optional<RegelAantallen> TelRegels(const QString& periodeVan, const QString& periodeTot);

    // --- Questions the journal and chart screens ask (false without a connection) ------------
    // Kinds are compared without regard to letter case, as the table stores them.
    // True when a journal of this code is stored (code trimmed, letter case ignored).
    static bool Bestaat(const QString& code);
    // True when a journal has the account as its contra account.
    static bool IsTegenRekening(qint64 rekening);
    // True when a journal of this kind has the account as its contra account.
    static bool IsTegenRekeningVanSoort(const QString& soort, qint64 rekening);
    // True when a journal of this kind is stored.
    static bool HeeftSoort(const QString& soort);
    // True when a booking line belongs to the journal (any date, any kind); nullopt when the
    // lines cannot be read.
    static std::optional<bool> HeeftBoekingen(const QString& code);
    // The bank format of the journal of kind N with this code and contra account; nullopt when
    // there is none.
    static std::optional<QString> BankFormaat(const QString& code, const QVariant& tegenRekening);
    // The stored last date of the journal with this code and contra account (null when none).
    static QVariant Datum(const QString& code, const QVariant& tegenRekening);
    // The document-number switch of the journal ("J", "N"), trimmed; "" when none is stored.
    static QString DocNr(const QString& code);
    // The code and contra account of the (first) journal of a kind, as stored; both null when
    // there is none.
    struct CodeEnTegen {
        QVariant boek, tegenRekening;
    };
    static CodeEnTegen DagboekVanSoort(const QString& soort);
    // The journal whose stored code, trimmed, equals `code` exactly: its code, contra account and
    // document-number switch, as stored; nullopt when there is none or the journals cannot be read.
    struct Kop {
        QVariant boek, tegenRekening, docNr;
    };
    static std::optional<Kop> LeesKop(const QString& code);
    // The lowest code (trimmed) among the journals of a kind, on `db`; "" when there is none,
    // nullopt when the journals cannot be read (db.LastError() says why).
    static std::optional<QString> EersteCodeVanSoort(platform::Database& db, const QString& soort);
    // Deletes the journal (the list checks its lines first); false when the delete failed.
    static bool DeleteDagBoek(const QString& code);
};
