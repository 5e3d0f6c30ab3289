#pragma once
// The agenda of the service product: short messages per customer with a deadline and an office
// staff member (table Agenda), the record class that reads and writes them, and the agenda line
// that the agenda screens hand to the visit and report screens (AgendaGegevens). A line is
// inserted by the agenda entry, listed newest first, marked red when the agenda question after a
// visit or report is answered No, and deleted from the list or by the answer Yes. Values are
// bound; single quotes are taken out of the texts (never doubled). Assumes an open
// DatabaseVerbinding.
//
// Service agenda:
// - Records (`Agenda.h`): table `Agenda` (`ID` auto-increment, 64 bits; dates dd-mm-yyyy as typed;
//   index on `Bedrijfsnr`). `Agenda::GetAgenda` lists by `ID` descending (a customer number narrows
//   it to that customer); `InSertAgenda` writes `module1ext::AgendaGegevens` with bound values,
//   single quotes taken out (never doubled), names and places trimmed, the message cut to 200
//   characters; `DeleteAgenda(id)`, `PutAgendaKleur(klant)` (mark "1": red in the list).
//   `VerwijderBerichtuitAgenda(answer)` is what the visit and report screens call after their agenda
//   question: 6 deletes the picked line `AgendaGegevens.ID`, 7 marks every line of
//   `HuidigKlantNummer`, and the pick is 0 afterwards whatever the answer. `AgendaGegevens` (the
//   picked or new line; `ID` 0 = none) is reset with the process state (`ResetAgenda`).
// - The class's `Klantnummer` (what `nummer` stored), `Straat` and `Plaats` are plain texts of its
//   own that no screen uses; `Plaats` is not the column. The report page number
//   (`HuidigeRapportPagina`) is set by the report screens' own opening.

#include "platform/Cursor.h"
#include "platform/RecordClass.h"

#include <QString>
#include <memory>

namespace module1ext {

// The agenda line being entered, or the one picked in the agenda list. Dates are dd-mm-yyyy as
// typed or shown.
struct AgendaRecord {
    qint64 ID = 0; // Agenda.ID of the picked line; 0: no line picked
    QString DatumInvoer;
    QString DatumLimiet;
    QString Medewerker; // the office staff member's short code
    QString Bedrijfsnr;
    QString Bedrijfsnaam;
    QString Adres; // shown by the entry, never stored
    QString Plaats;
    QString Bericht;
};
inline AgendaRecord AgendaGegevens;

// The answers of a Yes/No message box that VerwijderBerichtuitAgenda acts on.
inline constexpr int AntwoordJa = 6;
inline constexpr int AntwoordNee = 7;

void ResetAgenda();

} // namespace module1ext

class Agenda : public platform::RecordClass {
  public:
    static constexpr int MaxBericht = 200;

    // The texts every record class of this family carries: stored and given back as they are.
    QString Klantnummer() const { return nummer_; }
    void nummer(const QString& tekst) { nummer_ = tekst; }
    QString Straat() const { return straat_; }
    void Straat(const QString& tekst) { straat_ = tekst; }
    QString Plaats() const { return plaats_; }
    void Plaats(const QString& tekst) { plaats_ = tekst; }

    // Every line, newest (highest ID) first; with a customer number only that customer's lines.
    // nullptr when the read failed (the current record stays).
    std::shared_ptr<platform::RecordSet> GetAgenda(const QString& intKlantId = {});
    // The same lines read one at a time, for the agenda list; nullptr without a connection (a
    // failed query gives a cursor that is not Ok()).
    std::unique_ptr<platform::Cursor> LeesAgenda();
    // Inserts the line held in AgendaGegevens (names and places trimmed, the message cut to
    // MaxBericht characters, single quotes taken out, no mark). False with the connection's
    // LastError() when nothing was stored.
    bool InSertAgenda();
    // Deletes the line with this ID (none for 0).
    bool DeleteAgenda(qint64 intAgendaId);
    // Marks every line of the customer ("1" in AgendaKleur): the list shows them red.
    bool PutAgendaKleur(const QString& intKlantNr);
    // After the agenda question of a visit or a report: 6 (Yes) deletes the picked line
    // AgendaGegevens.ID, 7 (No) marks every line of HuidigKlantNummer, any other answer writes
    // nothing. AgendaGegevens.ID is 0 afterwards in every case, so a later visit or report
    // asks no question until a line is picked again. False when the statement failed.
    bool VerwijderBerichtuitAgenda(int result);

    // A text as the agenda stores it: every single quote taken out.
    static QString ZonderQuotes(const QString& tekst);
    static const platform::Table& Tabel();

  private:
    QString nummer_;
    QString straat_;
    QString plaats_;
};
