#pragma once
// Record class of the chart of accounts (TABELR) and its period copy (TABELK): the one place
// where account rows are read for the chart screens and the period statements. Every value is
// bound; a search word is matched literally (its % and _ escaped). Reads return the record set
// (also kept as CurrentRecord), nullptr when the statement failed.

#include "platform/Bedrag.h"
#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QString>
#include <memory>
#include <optional>

class GrootBoeken : public platform::RecordClass {
  public:
    using Rs = std::shared_ptr<platform::RecordSet>;

    // Template properties of the record-class family; nothing reads them.
    QString Klantnummer;
    QString Straat;
    QString Plaats;

    // The statement sides read the period copy TABELK, by kind, group and number. With a
    // non-empty argument no statement runs and an unopened record set comes back.
    Rs GetExplRekeningLinks(const QString& intKlantId);  // costs (K)
    Rs GetExplRekeningRechts(const QString& intKlantId); // revenues (O)
    Rs GetBalansPostenLinks(const QString& intKlantId);  // assets (A)
    Rs GetBalansPostenRechts(const QString& intKlantId); // liabilities (P)
    // The private accounts (V) of one group; the right side takes the group as text and gives
    // all V accounts for a text that is no number.
    Rs GetVermogensVerloopLinks(qint64 groep);
    Rs GetVermogensVerloopRechts(const QString& groep);

    // Accounts with their group's columns (an account whose group is missing is left out).
    Rs GetGrootBoekenOmschrijving();
    // The collective account(s) of a relation kind ("D", "C", "S").
    Rs ZoekRelatiesCDofS(const QString& strLetter);
    Rs GetRelatieRekeningNrSubAdmin(qint64 rekeningnr);
    // Accounts whose name holds the word anywhere (letter case ignored), by number.
    Rs ZoekGrootboekRegels(const QString& zoekwoord);
    // All accounts by number (only revenue accounts while AlleenOmzetRekeningen is set), or the
    // one account of the trimmed number. NietGevonden is 1 when nothing came back.
    Rs Getgrootboeken(const QString& intRekenNr);
    // Accounts that carry a collective mark, by number.
    Rs GetGrootBoekenmetSubAdministratie();
    // HuidigeRekeningNaam := the name of the account (whole part of the number); unchanged when
    // there is none.
    void RelatieRekenNaamReken(double rekennummer);
    // HuidigRekeningNummer := the number of the account named HuidigeRekeningNaam.
    void RelatieNaamRekenReken();
    // Deletes the account row; the screen checks its use first. False when the delete failed.
    bool Deletegrootboeken(double intgrootboekenId);

    // Writes an account without a screen: a new row with number, name, kind (its first letter),
    // group and collective mark; a changed name, kind, group and mark of an existing one; a new
    // total. False when the statement failed (a number that exists already, for the insert).
    bool InSertgrootboeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                           const QString& subadmin);
    bool ReplaceGrootBoeken(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                            const QString& subadmin);
    bool ReplaceBedraginGrootBoeken(double lclBedrijfsreken, const platform::Bedrag& bedrag);

    // The one rule for incomplete chart rows (an entry left half-way: a row lacking its number,
    // name, kind, group, total or previous-year amount): such a row is deleted unless a booking
    // line (as its own, contra or VAT account), a journal (contra account) or a VAT code refers
    // to it; a row without a number always goes. Every place that tidies the chart calls this.
    // False when the statement failed (LastError says why); nothing is deleted then.
    static bool VerwijderOnvolledigeRekeningen(platform::Database& db);

    // The accounts that have a number (0 when the statement failed).
    static qint64 AantalRekeningen(platform::Database& db);
    // The stored total of an account (a null total is 0); nullopt when there is no such account
    // (or the statement failed).
    static std::optional<platform::Bedrag> Totaal(platform::Database& db, qint64 reken);
};
