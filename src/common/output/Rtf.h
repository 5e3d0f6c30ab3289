#pragma once
// Our own small rich-text writer and reader for the report files the word processor opens: the
// text in one font (name, size, bold), tabs, line ends, page breaks and a picture at the start
// (the company logo). The reader takes back what the writer writes and the plain text of other
// simple RTF files; formatting it does not know is skipped.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Rtf {

struct Inhoud {
    QString tekst; // lines end in '\n' (the writer leaves out a CR); '\t' a tab, '\f' a page break
    QString lettertype = QStringLiteral("Courier New");
    double punten = 9; // font size in points (half points in the file)
    bool vet = false;
    QByteArray logo;                     // picture file bytes (JPEG or PNG); empty: none
    int logoBreedte = 0, logoHoogte = 0; // its size in twips as placed in the text
};

// The file's bytes (7-bit: every other character as \uN).
QByteArray Schrijf(const Inhoud& inhoud);
// nullopt when the bytes are no RTF.
std::optional<Inhoud> Lees(const QByteArray& bytes);

// Writes the file whole (under a temporary name, then one rename). False when it cannot be written.
bool SchrijfBestand(const QString& pad, const Inhoud& inhoud);
bool SchrijfBestand(const QString& pad, const QByteArray& bytes);
std::optional<Inhoud> LeesBestand(const QString& pad);

} // namespace Rtf
