#pragma once
// The 75 print lines of TABELH, in five groups of fifteen: invoice header (1-15) and footer
// (16-30), dunning header (31-45), body (46-60) and footer (61-75). A line prints when its text is
// not Null and does not read as the number 0 and its alignment is "L" or "R" (either case; a
// Null alignment beside a text counts as right); a right-aligned line is indented 80 minus a
// width measured over the invoice header lines (the longest trimmed text; for the footers the
// scan stops at the first Null line), so every right-aligned line starts in one column.
//
// The builder is pure (`Bouw`, over the rows as read); `BepaalKopHoofdenVoetTekst` reads the
// table and leaves the blocks in the process-wide values, as the invoice texts and the dunning
// letter read them.
//
// Invoicing:
// - Firm details in the header: `KopHoofdenVoetRegels::VulLegeKopRegels` fills the invoice header
//   lines (1-15) from the settings' firm details (name, address, postcode and place, phone, VAT
//   number, IBAN, chamber-of-commerce number; right-aligned) when none of them prints anything; the
//   settings screen's save and every invoice print call it, so a new administration's first invoice
//   is complete. Lines that print are never replaced; the user edits them in `frmKHVRegelsNew`.

#include "platform/RecordClass.h"

#include <QString>
#include <array>
#include <optional>

class KopHoofdenVoetRegels : public platform::RecordClass {
  public:
    static constexpr int AantalRegels = 75;
    static constexpr int TekstLengte = 74;

    // One TABELH row as read: Null columns are nullopt.
    struct Rij {
        std::optional<QString> tekst;
        std::optional<QString> uitlijning;
    };
    // Index 1..75; a row that is missing from the table is nullopt.
    using Rijen = std::array<std::optional<Rij>, AantalRegels + 1>;

    // The groups: first line and caption of the line editor's group list.
    struct Groep {
        int eerste;
        const char* naam;
    };
    static constexpr std::array<Groep, 5> Groepen{{{1, "Kopregels Factuur"},
                                                   {16, "Voetregels Factuur"},
                                                   {31, "Kopregels Aanmanen"},
                                                   {46, "Hoofdregels Aanmanen"},
                                                   {61, "Voetregels Aanmanen"}}};

    struct Blokken {
        QString kop = QStringLiteral("\r\n"), hoofd, voet;
        int hoofdRegels = 0;
        std::array<QString, AantalRegels + 1> teksten{}; // each line taken: its text and CR LF
    };
    // The blocks of a print: the invoice header (and footer when `subKnop` holds "Factuur" in any
    // case) under "menuknop1" and "menuknop61", the three dunning blocks under "menuknop62".
    static Blokken Bouw(const Rijen& rijen, const QString& menuKnop, const QString& subKnop);

    // Number of dunning body lines the last build under "menuknop62" took.
    int cpHoofdRegelNr = 0;

    // Reads the row of one line (zero or one row) into the current record.
    std::shared_ptr<platform::RecordSet> GetKopHoofdenVoetRegels(int intRegelNr);
    // Reads every row (1..75) at once.
    static std::optional<Rijen> LeesAlle();
    // Writes line n from KopVoetRegelTeksten(n), cut to 74 characters, and KopVoetRegelUitlijning(n),
    // which must be one letter L or R (either case) or empty; the row is made when missing.
    // False with LastError() set when refused or not written.
    bool ReplaceKopHoofdenVoetRegels(int intRegelNr);
    // Writes the fifteen lines of the group that starts at `eerste` from the two arrays in one
    // transaction: all of them or none.
    static bool BewaarGroep(int eerste);
    // Makes the missing rows of the group that starts at `eerste`.
    static bool MaakOntbrekendeRegels(int eerste);
    // When none of the invoice header lines (1-15) prints anything, fills them with the firm
    // details of the settings (name, address, postcode and place, phone, VAT number, IBAN,
    // chamber-of-commerce number), one detail a line, right-aligned, in one transaction; the user
    // changes them in the print-line editor like any other line. Lines that print already are
    // never replaced. False with LastError() set when not written.
    static bool VulLegeKopRegels();

    // Builds the blocks from the table under HuidigeMenuKnop and HuidigeSubKnop into
    // KopRegelTekst, HoofdRegelTekst, VoetRegelTekst and KopVoetRegelTeksten. A table that cannot
    // be read gives the empty blocks (a single CR LF header).
    void BepaalKopHoofdenVoetTekst();
};
