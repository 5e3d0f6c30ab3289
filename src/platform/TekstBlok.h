#pragma once
// Texts made one after the other in great numbers (the cells of a long list) kept together in
// blocks: each is an ordinary QString (copied, changed and freed like any), but one block holds
// the characters of many, so a list of 100,000 rows makes a few hundred allocations for its
// texts instead of one per cell, and touches far less new memory. A block goes back when the
// last text in it goes. A text changed while another still shares its block gets its own copy,
// as any shared QString does.

#include <QString>

namespace platform {

class TekstBlok {
  public:
    TekstBlok() = default;
    ~TekstBlok();
    TekstBlok(const TekstBlok&) = delete;
    TekstBlok& operator=(const TekstBlok&) = delete;

    // The text as a string whose characters stand in the current block (an empty text is a
    // plain empty string, a null text a null one).
    QString Maak(const QString& tekst);
    QString Getal(qint64 n);
    // Characters made elsewhere (an amount written into a buffer).
    QString Tekens(const char16_t* tekens, qsizetype n) { return plaats(tekens, n); }
    // UTF-8 bytes (a text column as SQLite holds it) as the text Cursor::Text gives: trimmed at
    // both ends.
    QString Utf8(QByteArrayView tekst);

    // Characters per block: a text longer than a block's tenth gets a block of its own size.
    static constexpr qsizetype BlokTekens = 4096;

  private:
    QString plaats(const char16_t* tekens, qsizetype n);
    // Room for n characters and the closing 0 in the current block (a new one when they do not
    // fit); nullptr for a text longer than a block's tenth, which gets a string of its own.
    char16_t* ruimte(qsizetype n);
    // The n characters written at `begin` (from ruimte) as a string.
    QString neem(char16_t* begin, qsizetype n);
    void laat();

    QTypedArrayData<char16_t>* blok_ = nullptr;
    char16_t* vrij_ = nullptr; // the first free character of the block
    qsizetype over_ = 0;       // characters left in it
};

} // namespace platform
