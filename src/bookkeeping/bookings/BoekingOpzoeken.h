#pragma once
// The booking screen's look-ups, each written once, beside the store: what an account, a
// relation, a VAT code, a journal or a line of the open administration holds, as the screen's key
// handlers ask it. Every value is bound; without an open administration (or when a statement
// fails) a look-up answers as if nothing was found.

#include <QString>
#include <optional>
#include <vector>

namespace BoekingOpzoeken {

// --- accounts (TABELR) ---
bool RekeningBestaat(qint64 reken);
QString RekeningNaam(qint64 reken);
// The account's relation kind ("D", "C", "S" or empty); nullopt for no row or a null kind.
std::optional<QString> RekeningSubAdmin(qint64 reken);
// The account's kind ("O", "K", ...); nullopt for no row.
std::optional<QString> RekeningSoort(qint64 reken);
// The account's stored total in cents (0 for no row).
qint64 RekeningTotaal(qint64 reken);
// The account's sign (PlusofMin) is "-": its opening value is entered as a negative amount.
bool IsMinRekening(double reken);
struct Rekening {
    QString reken;
    QString naam;
};
// The lowest account with this relation kind, or of this account kind; nullopt for none.
std::optional<Rekening> EersteRekeningMetSubAdmin(const QString& letter);
std::optional<Rekening> EersteRekeningVanSoort(const QString& soort);

// --- journals (TABELC) ---
// The contra account of the first journal of a kind; nullopt for none (or a null one).
std::optional<qint64> TegenrekeningVanSoort(const QString& soort);
// A journal of this kind exists (the opening balance's kind "B" never counts).
bool DagboekSoortBestaat(const QString& soort);
// The account is the contra account of a cash, bank or giro journal.
bool IsTegenrekeningVanGeldDagboek(qint64 reken);

// --- relations (TABELD debtors, TABELI creditors, TABELS sub-administrations) ---
bool RelatieBestaat(const QString& letter, qint64 num);
std::optional<QString> RelatieNaam(const QString& letter, qint64 num);
// The VAT account a debtor ("D") or creditor ("C") books on by default, as stored; empty for
// none (or another kind).
QString RelatieBtwRekening(const QString& letter, qint64 num);
// The last relation number used of a kind (TABELA); nullopt for none.
std::optional<qint64> LaatsteRelatieNummer(const QString& letter);

// --- VAT codes (TABELW) and cost centres (TABELJ) ---
std::optional<qint64> BtwRekeningVanCode(qint64 code);
std::optional<qint64> BtwCodeVanRekening(qint64 reken);
bool IsBtwRekening(qint64 reken);
bool KostenplaatsBestaat(qint64 code);

// --- booking lines (TABELB) ---
// A line of a journal, by journal and number: its contra account and its article.
std::optional<qint64> TegenrekeningVanRegel(const QString& dagboek, qint64 regel);
std::optional<qint64> ArtikelVanRegel(const QString& dagboek, qint64 regel);
std::optional<qint64> RelatieVanRegel(const QString& dagboek, qint64 regel);
// The relation of the journal's last line on `reken` up to line `totRegel`.
std::optional<qint64> VorigeRelatie(const QString& dagboek, qint64 reken, qint64 totRegel);
// The highest document number of a journal; nullopt for none.
std::optional<qint64> HoogsteDocumentNummer(const QString& soort, const QString& dagboek);
// The sum of amount and VAT of a document's lines in a journal, in cents; nullopt for no lines.
std::optional<qint64> DocumentSom(const QString& dagboek, qint64 faktuur);
// The same sum over the lines of a journal kind; nullopt for no lines.
std::optional<qint64> DocumentSomVanSoort(const QString& soort, qint64 faktuur);
// The same sum over the lines of a journal kind booked on one account.
qint64 DocumentSomOpRekening(const QString& soort, qint64 reken, qint64 faktuur);
// An invoice number among the lines of the journal kinds `soorten` (a purchase journal: "B" and
// "I"; a sales journal "B", "F" and "V"): the relation kind of its first line (nullopt for no
// line), whether another relation than `relat` has it, and whether `relat` has it (in a sales
// journal: a line without relation).
std::optional<QString> FactuurSubAdmin(const QString& soort, qint64 faktuur);
bool FactuurVanAndereRelatie(const QString& soort, qint64 relat, qint64 faktuur);
bool FactuurVanRelatie(const QString& soort, qint64 relat, qint64 faktuur);

// The lines of a purchase or sales journal that carry its invoices (those booked against the
// journal's contra account `tegen` or against none), by invoice number and line; a null relation
// kind of such a line is first stored as empty.
struct FactuurRegel {
    qint64 reken = 0, relat = 0, faktuur = 0, bedrag = 0, btw = 0, tegen = 0; // amounts in cents
    QString subAdmin, soort;
};
std::vector<FactuurRegel> FactuurRegels(const QString& soort, qint64 tegen);

} // namespace BoekingOpzoeken
