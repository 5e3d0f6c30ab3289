#pragma once
// The one rule for spreadsheet files (Afdruk.csv and the other passes): a field is written as it
// is, or between double quotes with its inner quotes doubled when it holds the separator, a quote
// or a line break. A text that begins with "=", "+", "-", "@", a tab or a carriage return gets a
// leading apostrophe, so the spreadsheet program that opens the file shows it as text and never
// runs it as a formula; a number ("-15,00") is written as it is. Every pass that writes fields
// goes through here, so a description holding the separator never shifts the columns and none
// runs as a formula.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>

namespace Csv {

// One field, quoted when it must be.
QString Veld(const QString& veld, const QString& scheiding);

// One row: the fields through `Veld`, joined by the separator.
QString Regel(const QStringList& velden, const QString& scheiding);

// The same field appended to `uit`, for a pass that writes its rows into one text it keeps.
void VoegVeldToe(QString& uit, QStringView veld, QStringView scheiding);

// The same rule on UTF-8 bytes, for a pass that builds a large file without a text object per
// field: appends the field, quoted when it must be, to `uit`.
void VoegVeldToe(QByteArray& uit, QByteArrayView veld, QByteArrayView scheiding);
// The same into a std::string, whose small appends copy in place where a QByteArray's go through
// its general insert.
void VoegVeldToe(std::string& uit, std::string_view veld, std::string_view scheiding);

} // namespace Csv
