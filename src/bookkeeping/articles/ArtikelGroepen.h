#pragma once
// Record class of the article groups (TABELE): the groups in number order, and the group
// screen's writes. A group holds one revenue account per VAT code (0, 1, 2, 5, 6); invoice
// entry books an article line on the account of its article's group for the line's code, so a
// save that changes an account moves the group's booked invoice article lines along and
// recomputes both accounts' totals, all in one transaction.
//
// Member <-> column of `Groep`:  nummer art_groep, naam art_gr_naa,
//   rekeningen[0..4] art_gr_bt0, art_gr_bt1, art_gr_bt2, art_gr_bt5, art_gr_bt6.
// Assumes an open `DatabaseVerbinding`; every value is bound.
//
// Articles and revenue lists:
// - Group save: `ArtikelGroepen::BewaarArtikelGroep` writes the row, moves the booked invoice article
//   lines of *this group's* articles (relation kind F, VAT code in character 30 of the description)
//   from each changed account (or from account 0 for a column that had none) and recomputes the
//   totals of the new and the old account through `frmBoekhouding::PasGrootBoekRekeningenaan`, all in
//   one transaction; the line globals it sets for that call are given back. The old accounts are the
//   stored row's own, read when the edit begins.

#include "platform/RecordClass.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class ArtikelGroepen : public platform::RecordClass {
  public:
    // The VAT codes that have an account column, in column order.
    static constexpr std::array<int, 5> BTWCodes{0, 1, 2, 5, 6};
    using Rekeningen = std::array<std::optional<qint64>, 5>;

    // 0: every group by number. Any other value runs nothing and gives an unopened record set.
    // Sets NietGevonden to 0.
    std::shared_ptr<platform::RecordSet> GetArtikelGroepen(qint64 intArtikelGroepNummer);

    struct Groep {
        qint64 nummer = 0;
        QString naam;          // not stored when it reads as a number
        Rekeningen rekeningen; // empty: none (BT5, BT6 only)
    };
    enum class Opslag {
        Bewaard,
        Onvolledig,     // a group other than 0 without BT0, BT1 or BT2
        BestaatAl,      // a new number (or a stored group's new number) another group has
        NummerInGebruik // a stored group's number changed while articles have the old one
    };
    // Stores the group with the re-posting and the totals in one transaction. `oud` are the
    // group's accounts as its edit began and `oudNummer` its number then (none for a new group).
    // Each account that changed moves the invoice article lines of this group's articles with
    // that VAT code from the old account (or from account 0 when there was none) to the new one,
    // and both accounts' totals are recomputed from all lines. nullopt: the save failed
    // (Database::LastError says why) and nothing was written.
    std::optional<Opslag> BewaarArtikelGroep(const Groep& g, const Rekeningen& oud,
                                             std::optional<qint64> oudNummer);

    enum class Verwijdering { Verwijderd, Commentaar, InGebruik, Fout };
    // Deletes the group unless it is group 0 or an article has it; the use is looked up in the
    // delete's own transaction.
    Verwijdering DeleteArtikelGroep(qint64 nummer);

    // The stored accounts of the group (empty where a column has none); nullopt when the group
    // is not stored or cannot be read.
    static std::optional<Rekeningen> LeesRekeningen(qint64 nummer);
    // The revenue account the article's group holds for the VAT code; nullopt when it has none
    // (or the code has no account column).
    static std::optional<qint64> OmzetRekening(qint64 artikel, int code);
    // True when a booking line of an article carries the VAT code.
    static bool ArtikelRegelsMetBTWCode(int code);
    // True when an article has the group.
    static bool InGebruik(qint64 nummer);
    // True when the group is stored.
    static bool Bestaat(qint64 nummer);
    // Deletes the groups without name or BT0, BT1 or BT2 that no article has; the others stay
    // to be repaired on the screen.
    static bool VerwijderOnvolledigeGroepen();
};
