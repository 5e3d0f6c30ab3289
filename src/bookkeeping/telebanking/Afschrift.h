#pragma once
// What the statement readers share: a statement file's text, its transactions, a refusal that
// names the line and the fault, amounts in exact cents and bank accounts compared as IBANs.
// The readers are pure: bytes in, transactions or a refusal out; nothing here touches a
// database or a file.

#include "platform/Bedrag.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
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

} // namespace Telebank
