#pragma once
// Record class of the articles (TABELF): every article in number order, a search on code,
// description and unit, one article into the current-article record `ArtikelGegevens`, and the
// article screen's writes (a whole article in one transaction, a delete that looks up the
// article's use in its own transaction, the clean-up of half-made rows).
//
// Member <-> column of `ArtikelGegevens` (module1ext_Boekingen.h):
//   ArtikelNummer  art_nummer        KorteNaam, KorteNaam2  art_naamko (trimmed)
//   LangeNaam      art_naamla        Eenheid                art_vrkeen
//   Groep          art_groep
// Assumes an open `DatabaseVerbinding`; every value is bound.
//
// Articles and revenue lists:
// - Registered by `ArtikelenRegistratie::Registreer()` (one line in `Samenstelling::Boekhouding()`).
// - Record classes: `Artikelen` (`TABELF`) and `ArtikelGroepen` (`TABELE`) read (all rows, the search
//   word matched literally with `%` and `_` escaped, one article into `ArtikelGegevens`) and carry
//   the two screens' writes, so the screens hold only keys and cells: an article is stored whole in
//   one transaction when its row is complete (no bare number row first), a delete looks up the use in
//   its own transaction, and the clean-ups remove a half-made row only when nothing uses it (no
//   booking line has the article, no article the group); the others stay on the screen for repair. A
//   typed-over number moves a row only to a free number and never while the old one is in use. Prices
//   and codes are stored as numbers through the schema's conversion.

#include "platform/RecordClass.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class Artikelen : public platform::RecordClass {
  public:
    // Template properties of this record-class family; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString Plaats;

    // "": every article by number. "0": the highest article number (one column `Hoogste`);
    // ArtikelGegevens is left alone. Any other text: the article whose number is the text's
    // number rounded down; its columns go to ArtikelGegevens (the texts "" and the numbers kept
    // when there is none). Sets NietGevonden to 0; nullptr only when the statement fails.
    std::shared_ptr<platform::RecordSet> GetArtikelen(const QString& intartikelId);

    // The articles whose description, code or unit holds the word (matched literally, `%` and
    // `_` included), by number.
    std::shared_ptr<platform::RecordSet> ZoekArtikelRegels(const QString& zoekwoord);

    // One article as the screen saves it; texts as typed, the price as typed ("12,50").
    struct Artikel {
        qint64 nummer = 0;
        qint64 groep = 0;
        QString code;
        QString omschrijving;
        QString eenheid;
        QString prijs;
        int btw = 0;
    };
    enum class Opslag { Bewaard, BestaatAl, NummerInGebruik, Fout };
    // Stores the article in one transaction: a new one (`nieuw`) is refused when the number
    // belongs to a finished article (one with a VAT code), an unfinished row of that number is
    // taken over. `oudNummer` is the number the row had when its edit began: a change writes
    // only that row, and a new number for it is refused when another article has that number
    // or booking lines use the old one. Fout: Database::LastError() says why.
    Opslag BewaarArtikel(const Artikel& a, bool nieuw, std::optional<qint64> oudNummer = std::nullopt);

    enum class Verwijdering { Verwijderd, InGebruik, Fout };
    // Deletes the article unless a booking line uses it; the use is looked up in the delete's
    // own transaction.
    Verwijdering DeleteArtikel(qint64 nummer);

    // The stored sales price of the article (null when none).
    static QVariant VerkoopPrijs(qint64 nummer);
    // True when a finished article (one with a VAT code) has the number.
    static bool IsAfgerond(qint64 nummer);
    // True when a booking line (any journal) carries the article number.
    static bool InGebruik(qint64 nummer);
    // Deletes the rows an entry left unfinished (a number, group, code, price or VAT code
    // missing) that no booking line uses; the others stay to be repaired on the screen.
    static bool VerwijderOnvolledigeArtikelen();
};
