#pragma once
// Record class of the chart of accounts (TABELR) and its period copy (TABELK): the one place
// where the chart, journal, VAT, article and invoice screens read and write account rows. Every
// value is bound; a search word is matched literally (its % and _ escaped); a row or column
// write goes through the table's statements (TableStatements), so values are converted as the
// table stores them. Reads return the record set (also kept as CurrentRecord), nullptr when the
// statement failed.
//
// Ledger accounts:
// - Record classes: `GrootBoeken` (chart `TABELR`, the statement sides read the period copy
//   `TABELK`), `GrootBoekGroepen` (`TABELG`), `KostenPlaats` (`TABELJ`); every value bound, the
//   search word of `ZoekGrootboekRegels` matched literally (`LIKE ? ESCAPE '\'` with `%` and `_`
//   escaped). Process-wide values of the chart in `module1ext_Grootboeken.h`
//   (`AlleenOmzetRekeningen`, `HuidigeRekeningNaam`, `BewaardeActie`, `VerwijderBevestigen`, ...).

#include "platform/Bedrag.h"
#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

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

    // --- Questions the chart screens ask of an account (false without a connection) ---------
    // True when an account of this kind has this group.
    static bool GroepHeeftRekeningen(const QString& soort, qint64 groep);
    // True when the chart holds the account (on `db`, or on the open administration).
    static bool RekeningBestaat(platform::Database& db, qint64 reken);
    static bool RekeningBestaat(qint64 reken);
    // True when a booking line has the account as its own, contra or VAT account.
    static bool RekeningGeboekt(qint64 reken);
    // True when an account carries the collective mark (C, D or S).
    static bool SubAdminBestaat(const QString& letter);
    // The collective mark of the account, trimmed; "" when there is none.
    static QString SubAdmin(qint64 reken);
    // The same, telling apart: nullopt for no row or a null mark.
    static std::optional<QString> LeesSubAdmin(qint64 reken);
    // The sum of the previous-year column over the chart; nullopt when no account has a value
    // there (or the read failed).
    static std::optional<platform::Bedrag> TotaalVorigJaar();
    // True when the chart holds the account with this kind.
    static bool IsRekeningVanSoort(qint64 reken, const QString& soort);
    // True when a booking line has the account as its own or its VAT account.
    static bool GeboektAlsEigenOfBTWRekening(qint64 reken);
    // The same, leaving out the lines of the opening balance (relation kind B) on its own account.
    static bool GeboektBuitenBeginBalans(qint64 reken);
    // The accounts of kind P in group 91 (the VAT accounts' group, which must be stored), by number.
    static QVariantList BTWGroepRekeningen();
    // Number and name of every account, by number (then kind and group).
    struct NummerNaam {
        QVariant reken; // as stored; null for a row without number
        QString naam;
    };
    static std::vector<NummerNaam> RekeningenOpNummer();
    // The rows of the accounts of one kind, by number, as stored; nullopt when they cannot be read.
    struct RekeningRij {
        QVariant reken, naam, soort, groep, bedrag, bedragv, subadmin;
    };
    static std::optional<std::vector<RekeningRij>> RekeningRijenVanSoort(const QString& soort);
    // Number and name of the accounts of one kind, by number.
    static std::vector<NummerNaam> RekeningenVanSoort(const QString& soort);

    // --- Writes of the chart screen, through the table's statements ----------------------------
    // One column of the account: the previous-year amount, the VAT account of the settings view
    // (0: none), the plus-or-minus sign.
    static bool ReplaceVorigJaar(qint64 reken, const platform::Bedrag& bedrag);
    static bool ReplaceBTWReken(qint64 reken, qint64 btwReken);
    static bool ReplacePlusofMin(qint64 reken, const QString& teken);
    // A new VAT account: kind P, group 91, totals 0.
    static bool InSertBTWRekening(qint64 reken, const QString& naam);
    // Deletes the account numbered 0 (left by a VAT code that lost its account).
    static bool VerwijderRekeningNul();

    // An account row as the chart screen saves it; the amounts and group as typed (text), the
    // rest as stored. Balances of the year start at 0.
    struct Rekening {
        qint64 reken = 0;
        QString naam, soort; // soort: the kind's letter
        QString groep, bedrag, bedragv;
        QString subadmin; // collective mark letter or ""
    };
    enum class Opslag {
        Bewaard,
        Onleesbaar, // a value the table cannot store; `fout` names it and its column
        BestaatAl,  // weigerBestaande and the number is in the chart
        Mislukt     // the write failed, Database::LastError() says why
    };
    // Adds the account or rewrites the stored one, in one transaction; nothing is written
    // unless all of it is.
    static Opslag BewaarRekening(const Rekening& r, bool weigerBestaande, QString& fout);

    // The accounts that have a number (0 when the statement failed).
    static qint64 AantalRekeningen(platform::Database& db);
    // The stored total of an account (a null total is 0); nullopt when there is no such account
    // (or the statement failed).
    static std::optional<platform::Bedrag> Totaal(platform::Database& db, qint64 reken);
};
