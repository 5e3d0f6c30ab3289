#pragma once
// Record class of the booking lines (TABELB): the booking store through which the journal,
// booking, invoice, relation, overview and report screens read and write every booking line.
// See docs/ARCHITECTURE.md, "Booking store", for the whole picture.
//
// Assumes an open DatabaseVerbinding. Inputs are the process-wide booking-line and invoice
// values of module1ext_Boekingen.h (and HuidigDagboek, HuidigeMenuKnop, the booking period);
// the store leaves its results there too, as the screens expect.
//
// Reads:  a small read returns a record set read in full (also kept as CurrentRecord): an
//         unopened one where the operation's condition for running does not hold, nullptr when
//         a value cannot be used or the statement fails (Database::LastError says why). Large
//         reads stream through a platform::Cursor (nullptr where the condition does not hold;
//         a cursor that is not Ok() on a failure); a cursor must be let go before the booking
//         lines are changed.
// Writes: each save runs in one platform::Transaction (joining the caller's, if any) that also
//         takes the line and invoice numbers it needs, so it happens whole or not at all. They
//         return false with Database::LastError set when nothing was stored. Every value is
//         bound and converted through the table description: no quote is ever doubled, a
//         description is cut to its 30 characters, dates are stored as ISO text.
//
// TABELB, as the store writes it:
//   periode     period of the line's date (HuidigePeriode)
//   S, DB_Soort the journal's code and kind (HuidigDagboek elements 0 and 1)
//   Regel       line number: unique; a new line at n shifts the lines from n up by one
//   Reken       ledger account                 Tegen_REKE  contra account, 0 for none
//   SubAdmin    relation kind D, C, S; F on an invoice's article line; '' for none
//   Relat       relation number                Faktuur     invoice or document number, 0 for none
//   Datum       "yyyy-MM-dd"                   Bedrag      amount in cents, with its sign
//   Omschrijv   description, 30 characters     Art_Nummer  article; -1 free text; 0 for none
//   BTW_CODE, BTW_REK, BTW_BEDRAG  VAT code, its account and the VAT amount (cents)
//   KOSTPLAATS  cost centre                    DICHT       closed mark (never set by the store)

#include "bookkeeping/bookings/MutatieModi.h"
#include "platform/Cursor.h"
#include "platform/RecordClass.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>

class mutatieboeken : public platform::RecordClass {
  public:
    // Template properties of this record-class family; nothing reads them.
    QString Klantnummer;
    QString Straat;
    QString Plaats;

    using Zoektermen = MutatieModi::Zoektermen;
    using Selectie = MutatieModi::Selectie;

    // --- reads -----------------------------------------------------------------------------

    // The booking screen's search: lines of the current journal (HuidigDagboek element 0) whose
    // account name, date or amount as shown (31-12-2024, 12,50), description or document number
    // contains the word, in line order, each joined with its account. Runs only while the menu
    // code is "ZoekenNaar"; afterwards the menu code is "menuknop1" either way.
    std::shared_ptr<platform::RecordSet> ZoekMutatieRegels(const QString& zoekwoord);

    // The booking lines of the current screen mode (HuidigeMenuKnop) and its five arguments,
    // which are first copied into HuidigDagboek (A0 trimmed). NietGevonden becomes 0.
    std::shared_ptr<platform::RecordSet>
    GetMutatieBoeken(const QString& strzoekterm0, const QString& strzoekterm1, const QString& strZoekterm2,
                     const QString& strzoekterm3, const QString& strzoekterm4);
    // The same selection, streamed: for the large modes (the mutation search, the item lists of
    // all relations), where reading every line into memory would cost too much.
    std::unique_ptr<platform::Cursor> LeesMutatieBoeken(const Zoektermen& a);
    // Where a block of the mutation search's lines ended: the last line's stored date and row.
    struct ZoekPlek {
        QString datum;
        qint64 rij = 0;
    };
    // The mutation search's lines (every line of the booking period by date, as "menuknop33"
    // reads them without an invoice number) a block at a time: at most `aantal` lines after `na`
    // (none: from the first), in the order the whole read gives them; the column "blokrij" holds
    // each line's row for the next block. A key of the search costs one screenful whatever the
    // number of lines, and the file is let go between keys.
    std::unique_ptr<platform::Cursor> LeesMutatieZoekenBlok(const std::optional<ZoekPlek>& na, int aantal);

    // Every line of the booking period by date and line (only for the arguments "0", "0").
    std::unique_ptr<platform::Cursor> GetAlleMutatieBoeken(const QString& strRekenTerm0,
                                                           const QString& strRekenTerm1);
    // One pass (0 to 3) of the trial balance over the booking period (the report period in
    // memory is left alone): 0 the opening-balance lines by account, 1 the other lines by account, 2
    // those with a VAT account by VAT account, 3 those outside the invoice journal with a contra
    // account of their own by contra account.
    std::unique_ptr<platform::Cursor> GetAlleMutatieBoekenSaldivdRekeningen(int XeKeer);
    // The statement of trial-balance pass 0-3 (empty for another pass), its values still named.
    static QString SaldiPasSql(int XeKeer);

    // The debtor line of an invoice (only under "menuknop1" and "menuknop514").
    std::shared_ptr<platform::RecordSet> GetMutatieGegevensbijFactuurNr(const QString& lclfactuurnr);
    // The article lines of the current invoice (HuidigFactuurNummer), whatever their date, in
    // line order, each with its article's columns; a free-text line (article -1) comes with the
    // short name "temp" and the other article columns empty.
    std::shared_ptr<platform::RecordSet> GetMutatiesbijFactuurNr(const QString& lclfactuurnr);

    // Sets VolgendFactuurNummer and HuidigFactuurNummer to the number after the highest invoice.
    // When every number up to 999999 is given, both become empty, the status bar says so, and
    // the result is false: no existing invoice's number is ever handed out.
    bool BepaalHoogsteFactuurNr();
    // Sets HuidigRegelNummer to the highest line number plus one ("1" for none).
    void BepaalHoogsteRegelNr();
    // FactuurBestaat: the number (as typed) is that of an existing invoice.
    void KijkOfDeFactuurAlBestaat(const QString& lclfactuurnr);
    // Deletes every line of an invoice; later lines keep their numbers. True for an empty
    // argument (nothing to do).
    bool DeleteMutatieBoekenobvFactuurNr(const QString& strMutatieBoekenId);

    // --- saving a booking line (from the booking-line values) -----------------------------

    // Inserts the current line at HuidigRegelNummer, after shifting the lines from there up; an
    // empty number, or one past the end, becomes the highest number plus one.
    bool InSertMutatieBoeken();
    // Inserts the current line between two lines: at HuidigRegelNummer, which must have a line
    // above it, taking that line's journal and article; HuidigRegelNummer is raised by one.
    bool InsertExtraBoekingsRegel();
    // Rewrites line HuidigRegelNummer from the current line (journal and article stay).
    bool ReplaceMutatieBoekenVanuitBoekingengeenFactuur();

    // --- invoice lines ----------------------------------------------------------------------

    // A new invoice in one go: the next line and invoice numbers, the debtor line and the VAT
    // lines of codes 1 and 2 (what InsertFactuurinMutatieBoeken1 to 3 do one by one).
    bool MaakNieuweFactuur();
    bool InsertFactuurinMutatieBoeken1(); // the debtor line
    bool InsertFactuurinMutatieBoeken2(); // the VAT line of account 1701, code 1
    bool InsertFactuurinMutatieBoeken3(); // the VAT line of account 1702, code 2
    bool InsertFactuurinMutatieBoeken4(); // an article line at HuidigRegelNummer
    // The VAT line of the current code, after the article line, when the invoice has none on
    // that code's VAT account yet.
    bool InsertFactuurBTWinMutatieBoeken();
    // An article line typed in the line editor at HuidigRegelNummer: the later lines shift up,
    // then the article line and, where needed, its VAT line are stored, all in one transaction.
    // Both take the invoice's date: `factuurDatum` ("dd-mm-yyyy") when the caller read it in its
    // own transaction, otherwise as the store reads it. `btwRekening` is the account of
    // HuidigeBTWCode when the caller read the VAT table in its own transaction and refused a code
    // it does not hold; without it the store reads the code's account itself.
    bool VoegFactuurRegelToe(const QString& factuurDatum = {}, std::optional<qint64> btwRekening = std::nullopt);
    bool ReplaceMutatieBoekenVanuitBoekingenFactuur(); // the invoice header on its debtor line
    bool ReplaceFacturenVanuitBoeken();                // an article line
    bool ReplaceBTWFacturenVanuitBoeken();             // the VAT line of the current code

    // --- revenue ---------------------------------------------------------------------------

    // The revenue list of the menu code ("menuknop80" to "menuknop88") over the booking
    // period. nullptr when the administration has no invoice journal (the status bar says so),
    // for another menu code, or on a failure.
    std::shared_ptr<platform::RecordSet> OmzetPerKlant();

    // --- counts, bounds and marks of the whole table (mutatieboeken_Tellingen.cpp) ----------
    // On any open connection; a failing statement counts as nothing found.

    // Every booking line; the lines that carry a line number (as the trial balance's head
    // counts them).
    static qint64 AantalRegels(platform::Database& db);
    static qint64 AantalGenummerdeRegels(platform::Database& db);
    // The earliest and the latest booking date; nullopt for no line (or no date).
    static std::optional<QDate> EersteDatum(platform::Database& db);
    static std::optional<QDate> LaatsteDatum(platform::Database& db);
    // Whether an opening-balance invoice (a line of kind B of a debtor or creditor, with an
    // amount and an invoice number) dated in `jaar` or later is carried by no line of another
    // kind with the same relation kind and invoice number: it belongs to an earlier year.
    static bool HeeftBeginbalansFactuurVanaf(platform::Database& db, int jaar);
    // The closed mark (DICHT) of an invoice, read on its debtor line in the invoice journal
    // (`factuur` bound as given: a number, or the text typed), and of the line with this number
    // outside that journal; nullopt for no such line.
    static std::optional<bool> IsFactuurDicht(platform::Database& db, const QVariant& factuur);
    static std::optional<bool> IsRegelDicht(platform::Database& db, qint64 regel);
    // The relation kind (trimmed; "" when null) and relation (0 when null) of the (first) line
    // with this number; nullopt for no such line or when the lines cannot be read.
    struct RegelRelatie {
        QString subAdmin;
        qint64 relat = 0;
    };
    static std::optional<RegelRelatie> LeesRegelRelatie(platform::Database& db, qint64 regel);
    // Numbers the opening-balance lines (kind B) 1, 2, ... by account, relation, invoice and
    // former number, in one statement. False when it failed.
    static bool NummerBeginbalansRegels(platform::Database& db);

  private:
    std::shared_ptr<platform::RecordSet> leesAlles(const QString& sql, const QVariantList& params,
                                                   const platform::Table* kolommen);
    qint64 tegenRekening_ = 0; // the contra account derived for the line being saved
};
