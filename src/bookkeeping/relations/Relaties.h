#pragma once
// The record classes of the three relation tables (TABELD debtors, TABELI creditors, TABELS
// sub-administrations): one implementation, the kinds' differences in tables. A Get copies a
// row into the kind's current record (DebiteurGegevens, ...) and HuidigRelatieNummer; an insert
// or replace writes the record back in one transaction, every value converted through the
// table's columns, so a value that cannot be stored stores nothing and says why (Fout()).
//
// Relations:
// - Kinds as a table: debtors (`TABELD`), creditors (`TABELI`) and sub-administrations (`TABELS`)
//   share one implementation; `Soort(RelatieSoort)` (RelatieSoort.h) gives what differs (letter,
//   table, current record, screen names, menu-code prefix, last-chosen column of `TABELA`, the
//   journal kind of combined bookings, every message). The screens are one class per role
//   (`frmRelatieLijst`, `frmRelatie`) with a one-line subclass per kind for the registry
//   (`frmDebiteurenNew`, `frmDebiteur`, ...).
// - Records: `module1ext::DebiteurGegevens`, `CrediteurGegevens`, `SubAdminGegevens`
//   (module1ext_Relaties.h), every member text and named like its column; the relation number is
//   `HuidigRelatieNummer` (module1ext_Boekingen.h). The three info-text defaults of
//   `RelatieVoorkeuren` are references to the records' `deb_memo`, its `Kostplaats` to
//   `AdminKostPlaats`. A new relation starts from an empty record and the defaults.
// - Record classes: `RelatieKlasse` (Relaties.h) with `Debiteuren`, `Crediteuren`,
//   `SubAdministraties` naming its operations. Reading and writing follow one column table (member,
//   reading rule, which kinds hold it, which kinds' insert and replace write it). A write is one
//   UPDATE of the kind's columns (after the number's row is made for an insert) in one transaction,
//   each value through `Schema::ToStorage`; a refused value or failed statement stores nothing and
//   `Fout()` says why; a replace without a row fails. The search (folded with `platform::TekstVouw`)
//   binds its word as a LIKE pattern with `%`, `_` and `\` escaped. `Relaties::VerwijderRelatie` runs
//   the booking guard and the delete in one transaction and removes the relation's info file; the
//   guard counts lines of the relation's letter and, for debtors and creditors, sales or purchase
//   lines that carry the number without a letter (combined bookings). Relation numbers typed by users
//   are whole numbers 1-999999 (`Relaties::LeesNummer`). The relation screens hold no SQL: they call
//   `RelatieKlasse` (lists, search, addresses, existence), `Relaties` (the last chosen relation in
//   `TABELA`, written by `TableStatements`; whether a relation has card lines) and `RelatieOpzoeken`
//   (the collective account, contra account and VAT accounts they look up in other subsystems'
//   tables).

#include "bookkeeping/relations/RelatieSoort.h"
#include "platform/RecordClass.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class RelatieKlasse : public platform::RecordClass {
  public:
    explicit RelatieKlasse(RelatieSoort soort) : soort_(soort) {}
    const RelatieSoortInfo& Info() const { return Soort(soort_); }

    // With 0 every row in number order (no record changes); otherwise the row of that number,
    // copied into the record. A number without a row sets NietGevonden and leaves the record
    // as it was; debtors then return an empty record set, the others nullptr (as they always
    // do when the table cannot be read).
    std::shared_ptr<platform::RecordSet> Get(qint64 nummer);
    // A new relation: its row is made when the number has none, then the record's columns of
    // the kind are written. False (nothing stored) when a value is refused or a statement fails.
    bool InSert(qint64 nummer);
    // The record into the row of HuidigRelatieNummer; a number without a row is a failure.
    bool Replace();
    // Deletes the row of the number. Nothing else is looked at (the guard is VerwijderRelatie's).
    bool Delete(qint64 nummer);
    // The rows whose search key, name, street or town contain the word (as text, % and _ taken
    // literally), in number order, with Nummer, Zoekargument, Naam, Adres, PC, Plaats, PA, PA_PC,
    // PA_PLAATS and NUM.
    std::shared_ptr<platform::RecordSet> Zoek(const QString& zoekwoord);
    // The relation list's rows in number order, read forward only, with Nummer, Zoekargument,
    // Naam, Straat, Postcode, Plaats, PA, PA_PC, PA_PLAATS and NR; with a word only those that
    // Zoek finds. nullopt when the table cannot be read.
    std::optional<QSqlQuery> LijstRegels(const QString& zoekwoord = {});
    // Per number: name, street, postcode and town, each trimmed (empty when unreadable).
    std::map<qint64, QStringList> Adressen();
    // The search key (SLEUTEL_1) of the number, trimmed; "" without a row.
    QString Sleutel(qint64 nummer);
    // The name of the number as stored ("" when null); nullopt without a row (or when the table
    // cannot be read).
    std::optional<QString> Naam(qint64 nummer);
    // The named columns (fixed column names of the kind's table) of the number, in that order; an
    // empty list without a row; nullopt when no column is named or the table cannot be read.
    std::optional<QVariantList> LeesKolommen(qint64 nummer, const QStringList& kolommen);
    // Whether the table holds a row of the number (false when it cannot be read).
    bool Bestaat(qint64 nummer);
    // How many relations the table holds (0 when it cannot be read).
    int Aantal();
    // The highest number in the table; nullopt when it is empty or cannot be read.
    std::optional<qint64> HoogsteNummer();

    // Why the last write failed, in the system's words.
    QString Fout() const { return fout_; }

  private:
    bool schrijf(qint64 nummer, bool nieuw);
    RelatieSoort soort_;
    QString fout_;
};

class Debiteuren : public RelatieKlasse {
  public:
    Debiteuren() : RelatieKlasse(RelatieSoort::Debiteur) {}
    std::shared_ptr<platform::RecordSet> GetDebiteuren(qint64 n) { return Get(n); }
    bool InSertDebiteuren(qint64 n) { return InSert(n); }
    bool ReplaceDebiteuren() { return Replace(); }
    bool DeleteDebiteuren(qint64 n) { return Delete(n); }
    std::shared_ptr<platform::RecordSet> ZoekDebiteurenRegels(const QString& w) { return Zoek(w); }
};
class Crediteuren : public RelatieKlasse {
  public:
    Crediteuren() : RelatieKlasse(RelatieSoort::Crediteur) {}
    std::shared_ptr<platform::RecordSet> GetCrediteuren(qint64 n) { return Get(n); }
    bool InSertCrediteuren(qint64 n) { return InSert(n); }
    bool ReplaceCrediteuren() { return Replace(); }
    bool DeleteCrediteuren(qint64 n) { return Delete(n); }
    std::shared_ptr<platform::RecordSet> ZoekCrediteurenRegels(const QString& w) { return Zoek(w); }
};
class SubAdministraties : public RelatieKlasse {
  public:
    SubAdministraties() : RelatieKlasse(RelatieSoort::SubAdmin) {}
    std::shared_ptr<platform::RecordSet> GetSubAdministraties(qint64 n) { return Get(n); }
    bool InSertSubAdministraties(qint64 n) { return InSert(n); }
    bool ReplaceSubAdministraties() { return Replace(); }
    bool DeleteSubAdministraties(qint64 n) { return Delete(n); }
    std::shared_ptr<platform::RecordSet> ZoekSubadministratiesRegels(const QString& w) { return Zoek(w); }
};

namespace Relaties {
// A relation number as a user types it: a whole number 1 to 999999 ("012" is 12); nullopt else.
std::optional<qint64> LeesNummer(const QString& tekst);
// True when booking lines refer to the relation: its items' lines (OpenPosten::ItemRegels: of its
// letter, and for debtors and creditors the combined bookings), and for debtors and creditors also
// any sales or purchase line that carries the number without a letter.
bool HeeftBoekingen(RelatieSoort soort, qint64 nummer);
enum class VerwijderUitkomst { Verwijderd, HeeftBoekingen, Mislukt };
// Deletes a relation in one transaction with its guard, and removes its info file, so that a new
// relation with that number starts without a note. `fout` says why on failure.
VerwijderUitkomst VerwijderRelatie(RelatieSoort soort, qint64 nummer, QString* fout = nullptr);
// The info file of a relation: <administrations>/<administration>/<letter><number>.txt.
QString InfoBestand(RelatieSoort soort, qint64 nummer);
// The relation last chosen in the kind's lists (TABELA: Last_DebNr, Last_CreNr, Last_SubNr);
// nullopt when none is stored or the settings cannot be read.
std::optional<qint64> LaatstGekozen(RelatieSoort soort);
// Stores it as the one last chosen; false when not stored (Database::LastError says why).
bool BewaarLaatstGekozen(RelatieSoort soort, qint64 nummer);
// Whether the relation has lines for its ledger card and items list: its items' lines
// (OpenPosten::ItemRegels) dated up to `tot` (any date without one), a debtor's I lines and a
// creditor's V lines left out.
bool HeeftKaartRegels(RelatieSoort soort, qint64 nummer, const std::optional<QDate>& tot);
// The LIKE pattern of a search word: % and _ and the escape sign taken literally.
QString LikePatroon(const QString& woord);
// The column a member of the relation record is read from and written to; "" for none.
QString Kolom(QString module1ext::RelatieRecord::* lid);
} // namespace Relaties
