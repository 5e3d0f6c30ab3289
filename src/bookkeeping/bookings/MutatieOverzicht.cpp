#include "bookkeeping/bookings/MutatieOverzicht.h"

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/TekstBlok.h"

#include <optional>

namespace MutatieOverzicht {

using PostenOpmaak::BedragTekst;
using PostenOpmaak::DatumTekst;
using Soort = Rekening::Soort;

Rekening::Soort SoortVan(const QString& subAdmin) {
    const QString s = subAdmin.trimmed().toUpper();
    if (s == QLatin1String("D")) return Soort::Debiteuren;
    if (s == QLatin1String("C")) return Soort::Crediteuren;
    if (s == QLatin1String("S")) return Soort::SubAdministraties;
    return Soort::Gewoon;
}

namespace {

struct Kolommen {
    int s, regel, relat, faktuur, datum, bedrag, oms, soort, reken, tegen, btwRek, btwBedrag;
    explicit Kolommen(const platform::Cursor& c)
        : s(c.Index("S")), regel(c.Index("REGEL")), relat(c.Index("RELAT")), faktuur(c.Index("FAKTUUR")),
          datum(c.Index("DATUM")), bedrag(c.Index("BEDRAG")), oms(c.Index("OMSCHRIJV")),
          soort(c.Index("DB_SOORT")), reken(c.Index("REKEN")), tegen(c.Index("TEGEN_REKE")),
          btwRek(c.Index("BTW_REK")), btwBedrag(c.Index("BTW_BEDRAG")) {}
};

// A line's kind (DB_SOORT in capitals) as the amount rules ask for it: normal, purchase, sales,
// opening balance, or another.
enum class Dagsoort { Anders, N, I, V, B };
Dagsoort DagsoortVan(const QString& soortGroot) {
    if (soortGroot.size() != 1) return Dagsoort::Anders;
    switch (soortGroot.at(0).unicode()) {
    case 'N': return Dagsoort::N;
    case 'I': return Dagsoort::I;
    case 'V': return Dagsoort::V;
    case 'B': return Dagsoort::B;
    default: return Dagsoort::Anders;
    }
}

// What one line shows in the amount cell and what it counts in the totals.
struct Telling {
    std::optional<Bedrag> cel;      // the amount cell; none: empty
    std::optional<Bedrag> telt;     // what goes into the totals and the invoice group's sum
    Bedrag extraDebet, extraCredit; // corrections of a journal's contra account
};

std::optional<Bedrag> bedragVan(const platform::Cursor& c, int i) {
    if (i < 0 || c.IsNull(i)) return std::nullopt;
    return c.Amount(i);
}

bool is(const platform::Cursor& c, int i, qint64 nummer) {
    return i >= 0 && !c.IsNull(i) && c.Int(i) == nummer;
}

// An ordinary account: its own lines keep their amount, purchase and sales lines show their gross
// amount (the journal's contra account its negative), a line found by its VAT account shows the
// VAT amount reversed, a VAT line of a normal journal counts against the totals. A journal's
// contra account corrects its totals by the VAT of its normal lines and by twice its opening lines.
Telling Gewoon(const platform::Cursor& c, const Kolommen& k, const Rekening& r, Dagsoort soort) {
    Telling t;
    const auto bedrag = bedragVan(c, k.bedrag);
    bool btwRegel = false;
    if (is(c, k.reken, r.nummer) || is(c, k.tegen, r.nummer)) {
        t.cel = bedrag;
    } else if (is(c, k.btwRek, r.nummer)) {
        if (const auto btw = bedragVan(c, k.btwBedrag)) t.cel = -*btw;
        btwRegel = soort == Dagsoort::N;
    } else {
        t.cel = bedrag;
    }
    if (t.cel && (soort == Dagsoort::I || soort == Dagsoort::V) && !r.isBtwRekening)
        *t.cel += bedragVan(c, k.btwBedrag).value_or(Bedrag());
    if (t.cel && soort == Dagsoort::I && is(c, k.reken, r.cenD[0])) t.cel = -*t.cel;
    if (t.cel && soort == Dagsoort::V && is(c, k.reken, r.cenD[1])) t.cel = -*t.cel;
    if (r.isDagboekRekening && bedrag && !bedrag->IsNul()) {
        const bool debet = *bedrag > Bedrag();
        Bedrag& kant = debet ? t.extraDebet : t.extraCredit;
        if (soort == Dagsoort::N) kant += bedragVan(c, k.btwBedrag).value_or(Bedrag());
        if (soort == Dagsoort::B) kant -= *bedrag * 2;
    }
    if (t.cel && !t.cel->IsNul()) t.telt = btwRegel ? -*t.cel : *t.cel;
    return t;
}

// A text that repeats row after row (a journal code, a kind, a relation, a date) is made once
// and shared by the rows that hold it: a list of 100,000 lines would otherwise make each again.
class Herhaald {
  public:
    const QString& Tekst(const platform::Cursor& c, int i) {
        if (i < 0 || c.IsNull(i)) return leeg_;
        if (c.IsTekst(i)) {
            const QByteArrayView b = c.Utf8(i);
            if (soort_ != Soort::Tekst || b != QByteArrayView(bytes_)) {
                soort_ = Soort::Tekst;
                bytes_ = b.toByteArray();
                tekst_ = c.Text(i);
            }
            return tekst_;
        }
        if (qint64 n = 0; c.HeelGetal(i, n)) {
            if (soort_ != Soort::Getal || n != getal_) {
                soort_ = Soort::Getal;
                getal_ = n;
                tekst_ = QString::number(n);
            }
            return tekst_;
        }
        soort_ = Soort::Geen;
        tekst_ = c.Text(i);
        return tekst_;
    }
    // A date column's text: a day stored as text is known again by its bytes, without reading it.
    const QString& Datum(const platform::Cursor& c, int i) {
        if (c.IsTekst(i)) {
            const QByteArrayView b = c.Utf8(i);
            if (soort_ != Soort::Tekst || b != QByteArrayView(bytes_)) {
                soort_ = Soort::Tekst;
                bytes_ = b.toByteArray();
                tekst_ = DatumTekst(c.Date(i));
            }
            return tekst_;
        }
        const QDate d = c.Date(i);
        if (soort_ != Soort::Datum || d != datum_) {
            soort_ = Soort::Datum;
            datum_ = d;
            tekst_ = DatumTekst(d);
        }
        return tekst_;
    }

  private:
    enum class Soort { Geen, Getal, Tekst, Datum } soort_ = Soort::Geen;
    qint64 getal_ = 0;
    QByteArray bytes_;
    QDate datum_;
    QString tekst_;
    static inline const QString leeg_;
};

// A collective account shows every line's amount and counts the relation's own lines on it: for
// debtors and creditors booked on it or against it, for sub-administrations booked on it.
Telling Verzamel(const platform::Cursor& c, const Kolommen& k, const Rekening& r) {
    Telling t;
    t.cel = bedragVan(c, k.bedrag);
    const bool eigen = r.soort == Soort::SubAdministraties
                           ? is(c, k.reken, r.nummer)
                           : is(c, k.reken, r.nummer) || is(c, k.tegen, r.nummer);
    if (eigen && t.cel && !t.cel->IsNul()) t.telt = t.cel;
    return t;
}

// A cost centre: every line as booked.
Telling Kostenplaats(const platform::Cursor& c, const Kolommen& k) {
    Telling t;
    t.cel = bedragVan(c, k.bedrag);
    if (t.cel && !t.cel->IsNul()) t.telt = t.cel;
    return t;
}

// The side follows the amount as shown; what is counted goes there (a VAT line of a normal
// journal counts its amount reversed, so it lowers its side).
void tel(Uitkomst& u, const std::optional<Bedrag>& cel, const std::optional<Bedrag>& telt, int teken = 1) {
    if (!cel || !telt || cel->IsNul()) return;
    (*cel > Bedrag() ? u.debet : u.credit) += teken > 0 ? *telt : -*telt;
}

// A line's own texts as Cursor::Text gives them, made in the block without a string of their own
// on the way: a whole number of a number column (a line or document number), and a text column's
// text (the description).
QString GetalTekst(platform::TekstBlok& teksten, const platform::Cursor& c, int i) {
    qint64 n = 0;
    return c.HeelGetal(i, n) ? teksten.Getal(n) : teksten.Maak(c.Text(i));
}
QString TekstTekst(platform::TekstBlok& teksten, const platform::Cursor& c, int i) {
    return c.IsTekst(i) ? teksten.Utf8(c.Utf8(i)) : teksten.Maak(c.Text(i));
}
// An amount as BedragTekst writes it (`decimaal` its decimal sign), in the block.
QString BedragInBlok(platform::TekstBlok& teksten, const Bedrag& b, QChar decimaal) {
    char16_t teken[48];
    const int plek = platform::GeschaaldNaarTekens(b.InCenten(), 2, decimaal, false, teken);
    return teksten.Tekens(teken + plek, 48 - plek);
}

} // namespace

Uitkomst Lees(platform::Cursor& c, const Rekening& r, bool toonAlle, platform::FlexGrid::Aanvulling& rijen) {
    Uitkomst u;
    if (!c.Ok()) {
        u.ok = false;
        u.fout = c.Error();
        return u;
    }
    const Kolommen k(c);
    // The rows go straight into the list; those of the invoice group being read stand at its end
    // (from `groepBegin` on), and what each of them counted and its kind beside it.
    struct GroepRij {
        std::optional<Bedrag> cel, telt;
        bool begin;
    };
    std::vector<GroepRij> groep;
    size_t groepBegin = 0;
    // The texts of every line are its own (a line number, an amount, a description): they share
    // blocks, as a list of 100,000 lines would otherwise make half a million small strings.
    platform::TekstBlok teksten;
    // A group that stays has its final rows: each gets its number now, while its row is at hand.
    auto sluit = [&](bool tonen) {
        if (!tonen) rijen.Kort(groepBegin);
        for (size_t i = groepBegin; i < rijen.Rijen(); ++i)
            rijen.Tekst(i, ID) = teksten.Getal(qint64(i) + 1);
        groep.clear();
        groepBegin = rijen.Rijen();
    };
    OpenPosten::Loop loop(
        {.groep = OpenPosten::Groep::Factuur,
         .toonAlle = toonAlle,
         .telling = OpenPosten::Telling::Gegeven,
         .beginbalans = OpenPosten::Beginbalans::Vervangt},
        [&](const OpenPosten::Post&) { sluit(true); }, [&](const OpenPosten::Post&) { sluit(false); });
    OpenPosten::Regel regel;
    Herhaald dagboek, relatie, soortTekst, datum;
    // BedragTekst's decimal sign, the same for every line.
    const QChar decimaal = BedragTekst(Bedrag::Centen(1)).at(1);
    Dagsoort dagsoort = Dagsoort::Anders;
    QString vorigeSoort;
    while (c.Next()) {
        const QString& soort = soortTekst.Tekst(c, k.soort);
        if (soort != vorigeSoort || soort.isNull() != vorigeSoort.isNull()) {
            vorigeSoort = soort;
            dagsoort = DagsoortVan(soort.toUpper());
        }
        const Telling t = r.soort == Soort::Gewoon         ? Gewoon(c, k, r, dagsoort)
                          : r.soort == Soort::Kostenplaats ? Kostenplaats(c, k)
                                                           : Verzamel(c, k, r);
        // The walk counts what the line counts here; a line of the list is no relation's item, so
        // the group is the document number alone.
        regel.faktuur = c.Int(k.faktuur);
        regel.relatie = 0;
        regel.soort = soort.isEmpty() ? QChar() : soort.at(0);
        regel.bedrag = t.telt ? std::optional<Bedrag>(*t.telt) : std::optional<Bedrag>(Bedrag());
        const OpenPosten::Stand stand = loop.Lees(regel);

        tel(u, t.cel, t.telt);
        u.debet += t.extraDebet;
        u.credit += t.extraCredit;
        if (stand.vervangtBegin) {
            // The invoice line stands in the row of the invoice's opening balance, which leaves
            // the list and the totals.
            for (size_t i = groep.size(); i-- > 0;)
                if (groep[i].begin) {
                    tel(u, groep[i].cel, groep[i].telt, -1);
                    groep.erase(groep.begin() + qsizetype(i));
                    rijen.Verwijder(groepBegin + i);
                    break;
                }
        }
        const size_t rij = rijen.Nieuw();
        rijen.Tekst(rij, Dagboek) = dagboek.Tekst(c, k.s);
        rijen.Tekst(rij, RegelNr) = GetalTekst(teksten, c, k.regel);
        rijen.Tekst(rij, Relatie) = relatie.Tekst(c, k.relat);
        if (!c.IsNull(k.faktuur)) rijen.Tekst(rij, Boekst) = GetalTekst(teksten, c, k.faktuur);
        rijen.Tekst(rij, Datum) = datum.Datum(c, k.datum);
        if (t.cel) rijen.Tekst(rij, BedragKolom) = BedragInBlok(teksten, *t.cel, decimaal);
        rijen.Tekst(rij, Omschrijving) = TekstTekst(teksten, c, k.oms);
        rijen.Tekst(rij, Factuur) = soort;
        groep.push_back({t.cel, t.telt, dagsoort == Dagsoort::B});
    }
    if (!c.Ok()) {
        u = Uitkomst{};
        u.ok = false;
        u.fout = c.Error();
        return u;
    }
    loop.Sluit();
    u.rijen = rijen.Rijen();
    return u;
}

ZonderKaart::ZonderKaart(platform::Database& db) : db_(db) {
    if (!db_.IsOpen()) return;
    kaart_ = db_.Scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong();
    if (kaart_ > 0) db_.Exec(QStringLiteral("PRAGMA mmap_size = 0"));
}

ZonderKaart::~ZonderKaart() {
    if (kaart_ > 0 && db_.IsOpen()) db_.Exec(QStringLiteral("PRAGMA mmap_size = %1").arg(kaart_));
}

QString SaldoTekst(const Bedrag& saldo) {
    const QString bedrag = BedragTekst(saldo);
    return QStringLiteral("Per saldo:") + QString(14, ' ') + QString(bedrag.size(), ' ') + bedrag;
}

} // namespace MutatieOverzicht
