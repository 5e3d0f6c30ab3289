#include "bookkeeping/relations/BuitenlandseDebiteur.h"

#include "platform/Cursor.h"
#include "platform/Database.h"

#include <algorithm>

namespace BuitenlandseDebiteur {

namespace {

// A number column as SQLite compares it with another number: `leeg` for null; false for a text,
// a blob or a whole number a double does not hold exactly.
bool Getal(const platform::Cursor& c, int k, double& uit, bool& leeg) {
    leeg = c.IsNull(k);
    return leeg || c.ExactGetal(k, uit);
}

// The numbers a one-column statement gives, sorted, as `x IN (...)` compares them with a number (a
// text or null there equals none); nullopt when they cannot be read or one passes 2^53.
std::optional<std::vector<double>> Nummers(platform::Database& db, const QString& sql) {
    platform::Cursor c(db, sql);
    std::vector<double> uit;
    while (c.Next()) {
        double d = 0;
        bool leeg = false;
        if (Getal(c, 0, d, leeg)) {
            if (!leeg) uit.push_back(d);
        } else if (c.IsGeheel(0)) {
            return std::nullopt;
        }
    }
    if (!c.Ok()) return std::nullopt;
    std::sort(uit.begin(), uit.end());
    return uit;
}

// A kind column's one letter in capitals, as `IN ('F', 'V')` compares it (the column ignores
// letter case), from its bytes as Cursor::Utf8 gives them; 0 for anything but a text of one byte.
char Letter(QByteArrayView t) {
    if (t.size() != 1) return 0;
    const char l = t[0];
    return l >= 'a' && l <= 'z' ? char(l - 'a' + 'A') : l;
}

} // namespace

std::optional<IcRegel> IcRegel::Lees(platform::Database& db) {
    const auto buitenlands = Nummers(
        db, QStringLiteral("SELECT d.NUM FROM TABELD d WHERE %1").arg(Voorwaarde(QStringLiteral("d.BTW_LANDCO"))));
    const auto verzamel = buitenlands ? Nummers(db, QStringLiteral(OPENPOSTEN_VERZAMELREKENINGEN("D"))) : std::nullopt;
    if (!verzamel) return std::nullopt;
    IcRegel r;
    r.buitenlands_ = *buitenlands;
    r.verzamel_ = *verzamel;
    return r;
}

bool IcRegel::Buitenlands(double relatie) const {
    return std::binary_search(buitenlands_.begin(), buitenlands_.end(), relatie);
}

IcRegel::Lezer::Lezer(const IcRegel& regel, const platform::Cursor& c)
    : regel_(regel), c_(c), soort_(c.Index(QStringLiteral("lijnSoort"))), sub_(c.Index(QStringLiteral("lijnSub"))),
      relat_(c.Index(QStringLiteral("lijnRelat"))), reken_(c.Index(QStringLiteral("a"))),
      tegen_(c.Index(QStringLiteral("t"))), bedrag_(c.Index(QStringLiteral("lijnBedrag"))) {}

bool IcRegel::Lezer::Aandeel(qint64& uit) const {
    return Aandeel(c_.Utf8(soort_), c_.Utf8(sub_), uit);
}

bool IcRegel::Lezer::Aandeel(QByteArrayView soortBytes, QByteArrayView subBytes, qint64& uit) const {
    uit = 0;
    // DB_Soort IN ('F', 'V') and SubAdmin IN ('D', '') (an empty text, not a null).
    const char soort = Letter(soortBytes);
    if (soort != 'F' && soort != 'V') return true;
    if (!c_.IsTekst(sub_)) return true;
    const bool debiteur = Letter(subBytes) == 'D';
    if (!debiteur && !subBytes.isEmpty()) return true;
    // Relat <> 0 (a text is never the number 0).
    double relatie = 0;
    bool leeg = false;
    const bool getal = Getal(c_, relat_, relatie, leeg);
    if (leeg || (getal && relatie == 0)) return true;
    // Without the letter: a sales line posted against a debtors' collective account other than its
    // own (null accounts compare with nothing).
    if (!debiteur) {
        if (soort != 'V') return true;
        double reken = 0, tegen = 0;
        bool rekenLeeg = false, tegenLeeg = false;
        if (!Getal(c_, reken_, reken, rekenLeeg) || !Getal(c_, tegen_, tegen, tegenLeeg)) return false;
        if (rekenLeeg || tegenLeeg || tegen == reken ||
            !std::binary_search(regel_.verzamel_.begin(), regel_.verzamel_.end(), tegen))
            return true;
    }
    // Relat IN (the foreign debtors).
    if (!getal) return false;
    if (!regel_.Buitenlands(relatie)) return true;
    // The share: the amount on the account, the contra part turned (a null adds nothing).
    qint64 bedrag = 0;
    if (c_.IsNull(bedrag_)) return true;
    if (!c_.Geheel(bedrag_, bedrag)) return false;
    if (debiteur) {
        uit = bedrag;
        return true;
    }
    return !__builtin_sub_overflow(qint64(0), bedrag, &uit);
}

} // namespace BuitenlandseDebiteur
