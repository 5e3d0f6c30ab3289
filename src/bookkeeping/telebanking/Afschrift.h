#pragma once
// What the statement readers share: a statement file's text, its transactions, a refusal that
// names the line and the fault, amounts in exact cents and bank accounts compared as IBANs.
// The readers are pure: bytes in, transactions or a refusal out; nothing here touches a
// database or a file.
//
// Telebanking:
// - Readers are pure functions from a file's bytes to `Telebank::Afschrift` (the transactions of the
//   journal's account, signed as booking lines: money received kind 'D' and negative, paid 'C' and
//   positive) or a `Telebank::Weigering` naming the line and the fault ("Het bestand is niet
//   ingelezen, regel 4: ..."). A statement is refused whole: an empty file, UTF-16 or NUL bytes, an
//   unclosed quote, a line of more than 32,767 fields, a date or amount that does not read, an Af/Bij
//   field that is neither word, a ":61:" line too short, a ":25:" line without an account. Text is
//   UTF-8 when it decodes as such, else Windows-1252 (`CodePage::Utf8OfWindows1252`); amounts are
//   exact cents. - `CsvRegel` is the delimited-text reader: the quote rules work on characters and
//   two markers that are not text, so data holding the old placeholder words stays as typed; a field
//   that is exactly two quotes is empty. - `LeesMt940`: only the blocks whose ":25:" account is the
//   journal's are taken; the ":25:" line as the banks write it (`RekeningVan`: account number or
//   IBAN, with or without a blank and currency, or bank code "/" account); ":940:" and the
//   "{1:...}{4:" / "-}" envelope are structure. A transaction is complete at the next tag or at the
//   end of the file. Value date YYMMDD in this century; the mark "C"/"D" after the optional entry
//   date; the reversal marks RC/RD are refused. The ":86:" continuation lines are joined whole (a
//   full 65-character line directly, a shorter one with a blank). Description: "/REMI/" (ING's
//   "USTD//" or "STRD/CUR/" taken off; empty as in "/REMI//ISDT/" counts as none), else the name
//   ("/NAME/", the third part of ING's "/CNTP/"), else the whole block; counterparty: first part of
//   "/CNTP/", else "/IBAN/"; Rabobank: the line after ":61:" when there is one. - `BankCsv`: ING (9
//   fields, date yyyymmdd or, in older exports, dd-mm-yyyy), SNS (19 fields, date dd-mm-yyyy, the
//   amount's own sign, enclosing quotes of the description dropped), Rabobank (13 titled fields, date
//   dd-mm-yyyy). The decimal sign is the one of "," and "." that the field holds. Accounts compare as
//   IBANs (`ZelfdeRekening`: blanks, dots, "#" and letter case ignored, an all-digit number without
//   leading zeros, an old Dutch number matches the IBAN that holds it).
// - Balances (`SaldoKeten`): a statement's transactions must lead from the balance it opens with
//   to the balance it closes with, or the file is refused whole as cut off or damaged. MT940: each
//   statement's ":60F:" to its ":62F:" (":60M:"/":62M:" for a statement over several messages); a
//   statement without its closing balance, and a ":61:" or ":62F:" line outside an opened one, are
//   refused. CSV: ING's current export states the balance after each line ("Saldo na mutatie"),
//   SNS the balance before it (field 9); consecutive lines of the account must join up
//   (`SaldiSluitenAan`, oldest or newest first). ING's older export and Rabobank's state no
//   balance and no count: a file of theirs cut exactly at a line's end cannot be told.
// - Fuzzing (fuzz/): one libFuzzer target per reader (MT940 of ING and Rabobank, the three CSV
//   layouts, the delimited-text reader) over `fuzz/Doelen.h`, built with clang when `-DSUITE_FUZZ=ON`
//   asks (the readers and `Bedrag`, `CodePage`, `Datum` compiled in); the corpus in
//   `fuzz/corpus/<target>/` (add every crasher found there) replays in CTest (`fuzz_corpus`) through
//   a plain `main` built with the normal compiler. Each target takes the journal's account from the
//   input (the first ":25:" line, the account field of a CSV export's last line), so the transactions
//   are read; the replay fails when a reader's seeds read none. The seeds include the real-layout
//   statements the telebanking tests import (ING, SNS, Rabobank old and IBAN, ING CSV old and new).

#include "platform/Bedrag.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace Telebank {

// One transaction of a statement, signed as a booking line of a bank journal: money received
// is kind 'D' with a negative amount (a credit on the debtors' collective account), money paid
// kind 'C' with a positive amount.
struct Transactie {
    int regel = 0;           // line of the file the transaction starts on (1-based)
    QDate datum;             // booking date
    platform::Bedrag bedrag; // signed as TABELB.Bedrag
    QChar soort;             // 'D' money received, 'C' money paid
    QString omschrijving;    // description, TABs made blanks, trimmed
    QString tegenrekening;   // the counterparty's account as the file gives it ("" for none)
    QString extra;           // a field the CSV staging keeps in its invoice column
};

// A statement refused whole: the line (0: the file as a whole) and the fault, in Dutch.
struct Weigering {
    int regel = 0;
    QString fout;
    // "Het bestand is niet ingelezen, regel 4: ..." / "Het bestand is niet ingelezen: ..."
    QString Melding() const;
};

// The refusal of a file that holds no statement at all: no account block of MT940, no line of a
// CSV export besides its titles.
Weigering GeenAfschrift();

// What a reader gives: the transactions of the journal's account, and whether the file held
// that account at all (an MT940 block or a CSV line of it).
struct Afschrift {
    std::vector<Transactie> transacties;
    bool rekeningGevonden = false;
};

template <class T> using Of = std::variant<T, Weigering>;

// The text of a statement file: UTF-8 when it decodes as such (a byte-order mark dropped), else
// Windows-1252. Refused: an empty file, UTF-16 or UTF-32 (a byte-order mark of theirs) and any
// file holding NUL bytes.
Of<QString> Tekst(const QByteArray& bytes);

// The lines of a text: split at CR LF, LF or CR; a last line without a line break counts, an
// empty last piece after the final break does not.
QStringList Regels(const QString& tekst);

// The value of a text of one to nine ASCII digits; nullopt for any other text.
std::optional<int> Cijfers(QStringView tekst);

// A day of digits read, as platform::LeesDatum reads a year of four digits (year 0 and a day the
// calendar lacks refused), without its detour through a local date and time: a statement has a
// date on every line.
std::optional<QDate> Dag(int jaar, int maand, int dag);

// An amount with a decimal sign `teken` (',' or '.'), at most two decimals, no grouping, an
// optional leading sign; nullopt when the text is anything else.
std::optional<platform::Bedrag> LeesBedrag(QString tekst, QChar teken);
// A CSV amount as the banks write it: "12,50", "12.50", "2.000.132,35", "2,000,132.35",
// "2.000.132". A text holding both ',' and '.' has the last one as its decimal sign and the
// other grouping the thousands; a text holding one of them once has it as its decimal sign,
// more than once as its thousands mark. nullopt when the groups are not one to three digits and
// then threes, or the decimal sign is followed by other than one or two digits.
std::optional<platform::Bedrag> LeesCsvBedrag(const QString& tekst);

// A bank account as compared: blanks, dots and "#" dropped, capitals; an all-digit number
// without its leading zeros.
QString NormaalRekening(const QString& rekening);
// Whether two accounts name the same one: equal as above, or an old Dutch account number and
// the IBAN that holds it (NLkk BANK 0123456789). Two empty accounts match nothing.
bool ZelfdeRekening(const QString& a, const QString& b);

// A description as stored: TABs made blanks, no leading or trailing blanks.
QString SchoneOmschrijving(QString tekst);

// The balances a statement states, held to its transactions: the one rule of every reader whose
// layout states them (MT940's opening and closing balance, the balance beside each line of a CSV
// export that has one). A statement opens with a balance, each transaction changes it, and the
// balance it closes with is the one they lead to. A file cut off or damaged shows itself here: a
// transaction lost, an amount or a balance changed, a statement that opens and never closes. Such
// a file is refused whole, naming the line, so nothing of it is booked.
class SaldoKeten {
  public:
    // Opens a statement with `saldo` on line `regel`; `naam` names that balance in a refusal
    // ("het beginsaldo (:60F:)").
    void Open(int regel, platform::Bedrag saldo, const QString& naam);
    bool IsOpen() const { return open_; }
    // A transaction of the open statement on line `regel`, as the change of the account's
    // balance (money received positive); refused when the sum no longer fits an amount.
    std::optional<Weigering> Mutatie(int regel, platform::Bedrag verandering);
    // Closes the open statement with `saldo` on line `regel` (named `naam` in a refusal); refused
    // when its transactions do not lead from its opening balance to this one.
    std::optional<Weigering> Sluit(int regel, platform::Bedrag saldo, const QString& naam);
    // The refusal of a statement begun on line `begin` that reaches line `regel` (the next
    // statement, or the end of the file) without its closing balance `naam`.
    static Weigering NietGesloten(int regel, int begin, const QString& naam);

  private:
    bool open_ = false;
    int regel_ = 0;
    QString naam_;
    platform::Bedrag begin_, stand_;
};

// The balance a CSV line states beside its transaction, before it (SNS) or after it (ING's
// current export), and the other one that the line's amount gives.
struct RegelSaldo {
    int regel = 0;
    QDate datum;
    platform::Bedrag voor, na;
};
// Holds the lines of one account to each other by SaldoKeten: each line's balance before it is
// the balance the line before it left. The exports list the oldest line first or the newest, as
// their dates tell; lines all of one day are held in the order in which their balances join up
// (when neither does, the refusal of the one that held the longer). `regels` are consecutive
// lines of the account that each state a balance: a line without one ends a run for the caller.
std::optional<Weigering> SaldiSluitenAan(const std::vector<RegelSaldo>& regels);

} // namespace Telebank
