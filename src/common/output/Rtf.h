#pragma once
// Our own small rich-text writer and reader for the report files the word processor opens: the
// text in one font (name, size, bold), tabs, line ends, page breaks and a picture at the start
// (the company logo). The reader takes back what the writer writes and the plain text of other
// simple RTF files; formatting it does not know is skipped.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace platform::FileRights {
class PrivateSaveFile;
}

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

// A file written a part at a time, as its text is made: the head (font, logo of `vorm`; its text
// is not used) when it opens, the parts gathered and written in large blocks, the tail and one
// rename at `Sluit`. A file that was not closed is not there. False once a write failed (and
// from then on).
class Schrijver {
  public:
    Schrijver(const QString& pad, const Inhoud& vorm);
    ~Schrijver();
    bool Deel(QStringView tekst);
    bool Sluit();

  private:
    void leeg();
    std::unique_ptr<platform::FileRights::PrivateSaveFile> f_;
    Inhoud vorm_;
    QByteArray buffer_;
    int kolom_ = 0;
    bool goed_ = false;
};

// Writes the file whole (under a temporary name, then one rename). False when it cannot be written.
bool SchrijfBestand(const QString& pad, const Inhoud& inhoud);
bool SchrijfBestand(const QString& pad, const QByteArray& bytes);
std::optional<Inhoud> LeesBestand(const QString& pad);

} // namespace Rtf
