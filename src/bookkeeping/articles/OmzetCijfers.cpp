#include "bookkeeping/articles/OmzetCijfers.h"

#include "platform/Bedrag.h"
#include "platform/FlexGrid.h"
#include "platform/TekstBlok.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <string_view>
#include <utility>

using platform::FlexGrid;

namespace OmzetCijfers {

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// What one booking line gives the lists.
struct Regel {
    qint64 relatie = 0;
    QString factuur, artikel, naam, adres, pc, plaats, langeNaam, korteNaam, groep, datum;
    platform::Bedrag bedrag;
};

enum Veld { Relatie, Factuur, Artikel, Naam, Adres, Pc, Plaats, LangeNaam, KorteNaam, Groep, Datum };

struct Lijst {
    const char* menuKnop;
    const char* titel;
    std::vector<LijstKolom> kolommen; // with ID last
    std::vector<Veld> velden;         // the row's texts before Totaal
    std::vector<Veld> sleutels;       // a change of one of these starts a new group
};

QString getalTekst(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    const double d = v.toDouble();
    return d == std::trunc(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

const std::vector<Lijst>& lijsten() {
    static const LijstKolom id = SleutelKolom({});
    static const std::vector<Lijst> l{
        {"menuknop80",
         "Omzet via verkoopboek per klant",
         {{"RelNr", 700, R},
          {"Naam Relatie", 2500, L},
          {"Adres", 2500, L},
          {"PC", 1000, L},
          {"Plaats", 2500, L},
          {"Totaal", 1100, R},
          id},
         {Relatie, Naam, Adres, Pc, Plaats},
         {Relatie}},
        {"menuknop81",
         "Gefactureerde Omzet per klant",
         {{"RelNr", 700, R},
          {"Naam Relatie", 2500, L},
          {"Adres", 2500, L},
          {"PC", 1000, L},
          {"Plaats", 2500, L},
          {"Totaal", 1100, R},
          id},
         {Relatie, Naam, Adres, Pc, Plaats},
         {Relatie}},
        {"menuknop82",
         "Gefactureerde Omzet per klant per factuur",
         {{"RelatieNr", 1100, R},
          {"Naam Relatie", 3000, L},
          {"Factuur", 1500, L},
          {"Datum", 1500, L},
          {"Totaal", 1150, R},
          id},
         {Relatie, Naam, Factuur, Datum},
         {Factuur, Relatie}},
        {"menuknop83",
         "Gefactureerde Omzet per klant per artikel",
         {{"RelatieNr", 1000, R},
          {"Naam Relatie", 3000, L},
          {"Art_Nr", 800, R},
          {"Art_Naam Lang", 2700, L},
          {"Totaal", 1100, R},
          id},
         {Relatie, Naam, Artikel, LangeNaam},
         {Artikel, Relatie}},
        {"menuknop84",
         "Gefactureerde Omzet per artikel",
         {{"Art_Nr", 1000, R},
          {"Art_Gr", 800, R},
          {"Art_Naam Kort", 1500, L},
          {"Art_Naam Lang", 3500, L},
          {"Totaal", 1100, R},
          id},
         {Artikel, Groep, KorteNaam, LangeNaam},
         {Artikel}},
        {"menuknop85",
         "Gefactureerde Omzet per artikel per klant",
         {{"Art_Nr", 800, R},
          {"Art_Naam Lang", 3800, L},
          {"Relatie", 900, L},
          {"Naam Relatie", 3000, L},
          {"Totaal", 1200, R},
          id},
         {Artikel, LangeNaam, Relatie, Naam},
         {Artikel, Relatie}},
        {"menuknop86",
         "Gefactureerde Omzet per artikel per factuur",
         {{"Art_Nr", 800, R},
          {"Art_Naam", 3800, L},
          {"FactuurNr", 1100, L},
          {"Relat", 700, L},
          {"Naam Relatie", 3000, L},
          {"Totaal", 1250, R},
          id},
         {Artikel, LangeNaam, Factuur, Relatie, Naam},
         {Artikel, Factuur}},
        {"menuknop87",
         "Gefactureerde Omzet per artikel per klant per factuur",
         {{"Art_Nr", 800, R},
          {"Art_Naam Lang", 3800, L},
          {"Relat", 900, L},
          {"Naam Relatie", 3000, L},
          {"Fac_Nr", 1000, R},
          {"Totaal", 1100, R},
          id},
         {Artikel, LangeNaam, Relatie, Naam, Factuur},
         {Artikel, Relatie, Factuur}},
        {"menuknop88",
         "Gefactureerde Omzet per factuur",
         {{"Fac_Nr", 900, R},
          {"Datum", 1200, L},
          {"Relatie", 1000, L},
          {"Naam Relatie", 3000, L},
          {"Totaal", 1200, R},
          SleutelKolom({}, QStringLiteral("ID"), 1, R)},
         {Factuur, Datum, Relatie, Naam},
         {Factuur, Relatie}},
    };
    return l;
}

const Lijst* zoek(const QString& menuKnop) {
    for (const Lijst& l : lijsten())
        if (menuKnop == QLatin1String(l.menuKnop)) return &l;
    return nullptr;
}

// A field's text held by the line; the relation is held as a number (`tekst` makes its text).
const QString& veld(const Regel& r, Veld v) {
    static const QString geen;
    switch (v) {
    case Relatie:
        return geen;
    case Factuur:
        return r.factuur;
    case Artikel:
        return r.artikel;
    case Naam:
        return r.naam;
    case Adres:
        return r.adres;
    case Pc:
        return r.pc;
    case Plaats:
        return r.plaats;
    case LangeNaam:
        return r.langeNaam;
    case KorteNaam:
        return r.korteNaam;
    case Groep:
        return r.groep;
    case Datum:
        return r.datum;
    }
    return geen;
}

QString tekst(const Regel& r, Veld v) {
    return v == Relatie ? QString::number(r.relatie) : veld(r, v);
}

// A row of a list: the line whose fields it shows and the total of its run.
template <class Lijn> struct Reeks {
    Lijn laatste;
    platform::Bedrag totaal;
};

// The control breaks of a list, one rule for every way its lines are read: a row per run of lines
// whose keys read alike, showing the fields of the run's last line and the run's total; in list 84
// a line of article 0 joins the run before it; a last run that sums to nothing shows no row.
// `volgende(nu)` puts the next line in `nu` (false at the end); `zelfde(vorig, nu, v)` says
// whether key v reads alike on both; `artikelNul(nu)` whether a line is of article 0;
// `bedrag(nu)` is a line's amount. `verwacht` is room for the rows made (at most one per line).
template <class Lijn, class Volgende, class Zelfde, class ArtikelNul, class BedragVan>
std::vector<Reeks<Lijn>> breek(const Lijst& l, Volgende volgende, Zelfde zelfde, ArtikelNul artikelNul,
                               BedragVan bedrag, size_t verwacht = 0) {
    const bool perArtikel = l.menuKnop == std::string_view("menuknop84");
    std::vector<Reeks<Lijn>> groepen;
    groepen.reserve(verwacht);
    auto nieuweGroep = [&](const Lijn& vorig, const Lijn& nu) {
        for (Veld v : l.sleutels) {
            if (v == Artikel && perArtikel && artikelNul(nu)) continue;
            if (!zelfde(vorig, nu, v)) return true;
        }
        return false;
    };
    Lijn vorig{}, nu{};
    platform::Bedrag totaal;
    bool eerste = true;
    while (volgende(nu)) {
        if (!eerste && nieuweGroep(vorig, nu)) {
            groepen.push_back({std::move(vorig), totaal});
            vorig = Lijn{};
            totaal = {};
        }
        eerste = false;
        totaal = totaal + bedrag(nu);
        vorig = std::move(nu);
    }
    if (!eerste && !totaal.IsNul()) groepen.push_back({std::move(vorig), totaal});
    return groepen;
}

// A cell of a row: the fields of its last line (`tekst(r, v)` a field's text), then the total (a
// sales list's as booked, the invoice lists' turned round); "" beyond.
template <class Lijn, class Tekst>
QString celTekst(const Lijst& l, const Reeks<Lijn>& g, size_t kolom, Tekst tekst) {
    if (kolom < l.velden.size()) return tekst(g.laatste, l.velden[kolom]);
    if (kolom > l.velden.size()) return {};
    return (l.menuKnop == std::string_view("menuknop80") ? g.totaal : -g.totaal).Tekst();
}

// The rows' texts of every column but ID.
template <class Lijn, class Tekst>
std::vector<QStringList> rijTeksten(const Lijst& l, const std::vector<Reeks<Lijn>>& groepen, Tekst tekst) {
    std::vector<QStringList> rijen;
    rijen.reserve(groepen.size());
    for (const Reeks<Lijn>& g : groepen) {
        QStringList rij;
        rij.reserve(qsizetype(l.kolommen.size())); // the screen adds the ID column
        for (size_t k = 0; k <= l.velden.size(); ++k)
            rij << celTekst(l, g, k, tekst);
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

} // namespace

QString Titel(const QString& menuKnop) {
    const Lijst* l = zoek(menuKnop);
    return l ? QString::fromLatin1(l->titel) : QString();
}

std::span<const LijstKolom> Kolommen(const QString& menuKnop) {
    const Lijst* l = zoek(menuKnop);
    return l ? std::span<const LijstKolom>(l->kolommen) : std::span<const LijstKolom>();
}

namespace {

// A date stored as "yyyy-MM-dd" (a valid day) as "dd-MM-yyyy", read straight from the cursor's
// bytes; a null string for anything else, which the caller reads the slow way.
template <class Lezer> QString snelleDatum(const Lezer& rs, int index) {
    if constexpr (std::is_same_v<Lezer, platform::Cursor>) {
        if (!rs.IsTekst(index)) return {};
        const QByteArrayView b = rs.Utf8(index);
        if (b.size() != 10 || b[4] != '-' || b[7] != '-') return {};
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            if (b[i] < '0' || b[i] > '9') return {};
        auto getal = [&b](int van, int lengte) {
            int n = 0;
            for (int i = van; i < van + lengte; ++i)
                n = n * 10 + (b[i] - '0');
            return n;
        };
        if (!QDate(getal(0, 4), getal(5, 2), getal(8, 2)).isValid()) return {};
        const char d[10] = {b[8], b[9], '-', b[5], b[6], '-', b[0], b[1], b[2], b[3]};
        return QString::fromLatin1(d, 10);
    } else {
        return {};
    }
}

// A stored date as the lists show it ("dd-MM-yyyy"); what is no date as it is stored.
QString datumTekst(const QVariant& d) {
    const QDate datum =
        d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString(), Qt::ISODate);
    return datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : d.toString();
}

// A column's text as the line before made it, made again only when the stored value changed:
// the lines of one group mostly repeat their names, so a long list makes each text about once.
// The stored value is compared as SQLite holds it (its kind and bytes or number), which is all
// the text depends on; another kind of value (null) is made each time.
struct VorigeTekst {
    int soort = 0; // 0 none, 1 text, 2 whole number, 3 other number
    QByteArray bytes;
    qint64 geheel = 0;
    double getal = 0;
    QString tekst;
};

template <class Lezer, class Maak> QString tekstVan(const Lezer& rs, int index, VorigeTekst& v, Maak maak) {
    if constexpr (std::is_same_v<Lezer, platform::Cursor>) {
        qint64 g = 0;
        double d = 0;
        if (rs.IsTekst(index)) {
            const QByteArrayView b = rs.Utf8(index);
            if (v.soort == 1 && b == QByteArrayView(v.bytes)) return v.tekst;
            v.soort = 1;
            // The buffer is kept and refilled: a new text costs no allocation once it has grown.
            v.bytes.resize(b.size());
            std::copy(b.begin(), b.end(), v.bytes.data());
        } else if (rs.Geheel(index, g)) {
            if (v.soort == 2 && g == v.geheel) return v.tekst;
            v.soort = 2;
            v.geheel = g;
        } else if (rs.Getal(index, d)) {
            if (v.soort == 3 && d == v.getal && std::signbit(d) == std::signbit(v.getal)) return v.tekst;
            v.soort = 3;
            v.getal = d;
        } else {
            v.soort = 0;
            return maak();
        }
        return v.tekst = maak();
    } else {
        return maak();
    }
}

// The control-break pass over the lines, read from a record set or a cursor; `volgende` steps to
// the next line (the first call to the first) and is false at the end.
template <class Lezer, class Volgende>
std::vector<QStringList> maakRijen(const QString& menuKnop, Lezer& rs, Volgende volgende) {
    const Lijst* l = zoek(menuKnop);
    if (!l) return {};
    // The columns are resolved once; a list's query lacks some of them (-1 reads as empty).
    const int iRelat = rs.Index("RELAT"), iFaktuur = rs.Index("FAKTUUR"), iArt = rs.Index("ART_NUMMER"),
              iNaam = rs.Index("NAAM"), iAdres = rs.Index("ADRES"), iPc = rs.Index("PC"),
              iPlaats = rs.Index("PLAATS"), iLang = rs.Index("ART_NAAMLA"), iKort = rs.Index("ART_NAAMKO"),
              iGroep = rs.Index("ART_GROEP"), iDatum = rs.Index("DATUM"), iBedrag = rs.Index("BEDRAG");
    // Only the fields the list shows or groups by are read.
    auto gebruikt = [l](Veld v) {
        return std::find(l->velden.begin(), l->velden.end(), v) != l->velden.end() ||
               std::find(l->sleutels.begin(), l->sleutels.end(), v) != l->sleutels.end();
    };
    auto nodig = [&](int index, Veld v) { return gebruikt(v) ? index : -1; };
    const int jRelat = nodig(iRelat, Relatie), jFaktuur = nodig(iFaktuur, Factuur),
              jArt = nodig(iArt, Artikel), jNaam = nodig(iNaam, Naam), jAdres = nodig(iAdres, Adres),
              jPc = nodig(iPc, Pc), jPlaats = nodig(iPlaats, Plaats), jLang = nodig(iLang, LangeNaam),
              jKort = nodig(iKort, KorteNaam), jGroep = nodig(iGroep, Groep), jDatum = nodig(iDatum, Datum);
    VorigeTekst vFaktuur, vArt, vNaam, vAdres, vPc, vPlaats, vLang, vKort, vGroep;
    auto getal = [&](int j, VorigeTekst& v) {
        return j < 0 ? QString() : tekstVan(rs, j, v, [&] { return getalTekst(rs.Value(j)); });
    };
    auto text = [&](int j, VorigeTekst& v) {
        return j < 0 ? QString() : tekstVan(rs, j, v, [&] { return rs.Text(j); });
    };
    auto lees = [&] {
        Regel r;
        r.relatie = jRelat >= 0 ? static_cast<qint64>(rs.Double(jRelat)) : 0;
        r.factuur = getal(jFaktuur, vFaktuur);
        r.artikel = getal(jArt, vArt);
        r.naam = text(jNaam, vNaam);
        r.adres = text(jAdres, vAdres);
        r.pc = text(jPc, vPc);
        r.plaats = text(jPlaats, vPlaats);
        r.langeNaam = text(jLang, vLang);
        r.korteNaam = text(jKort, vKort);
        r.groep = getal(jGroep, vGroep);
        if (jDatum >= 0) r.datum = snelleDatum(rs, jDatum);
        if (jDatum >= 0 && r.datum.isNull()) r.datum = datumTekst(rs.Value(jDatum));
        if (iBedrag >= 0 && !rs.IsNull(iBedrag)) r.bedrag = rs.Amount(iBedrag);
        return r;
    };
    const auto groepen = breek<Regel>(
        *l,
        [&](Regel& nu) {
            if (!volgende()) return false;
            nu = lees();
            return true;
        },
        [](const Regel& vorig, const Regel& nu, Veld v) {
            return v == Relatie ? vorig.relatie == nu.relatie : veld(vorig, v) == veld(nu, v);
        },
        [](const Regel& nu) { return nu.artikel == QLatin1String("0"); },
        [](const Regel& nu) { return nu.bedrag; });
    return rijTeksten(*l, groepen, [](const Regel& r, Veld v) { return tekst(r, v); });
}

} // namespace

std::vector<QStringList> Rijen(const QString& menuKnop, platform::RecordSet& rs) {
    if (!rs.IsOpen()) return {};
    bool eerste = true;
    return maakRijen(menuKnop, rs, [&] {
        if (eerste)
            rs.MoveFirst();
        else
            rs.MoveNext();
        eerste = false;
        return !rs.Eof();
    });
}

std::vector<QStringList> Rijen(const QString& menuKnop, platform::Cursor& c) {
    return maakRijen(menuKnop, c, [&] { return c.Next(); });
}

namespace {

// A key column's value as the joined statement orders and compares it: null (NaN, which SQLite
// never stores as a number) first, then numbers.
struct Waarde {
    double getal = std::numeric_limits<double>::quiet_NaN();
    bool IsNull() const { return std::isnan(getal); }
    bool operator<(const Waarde& b) const { return IsNull() ? !b.IsNull() : !b.IsNull() && getal < b.getal; }
};

// Reads a key column: a number exactly as SQLite compares it, or null; false for anything else.
bool leesWaarde(const platform::Cursor& c, int index, Waarde& w) {
    w = {};
    if (c.IsNull(index)) return true;
    return c.ExactGetal(index, w.getal);
}

// The same from a value read raw from the line table's pass.
bool leesWaarde(const platform::Cursor::Ruw& r, Waarde& w) {
    w = {};
    if (r.soort == platform::Cursor::Ruw::Geen) return true;
    return r.ExactGetal(w.getal);
}

// A number's text in the list (getalTekst): a whole number written whole.
QString getalTekst(double d) {
    if (d == std::trunc(d) && std::abs(d) < 9.2e18) return QString::number(qint64(d));
    return getalTekst(QVariant(d));
}

// Whether two key values give one text in the list: whole numbers as whole numbers.
bool zelfdeTekst(const Waarde& a, const Waarde& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    if (a.getal == b.getal) return true;
    const bool heelA = a.getal == std::trunc(a.getal), heelB = b.getal == std::trunc(b.getal);
    if (heelA && heelB) return false;
    return getalTekst(a.getal) == getalTekst(b.getal);
}

QString waardeTekst(const Waarde& w) {
    return w.IsNull() ? QString() : getalTekst(w.getal);
}

// A day held as yyyyMMdd as the lists show it, "dd-MM-yyyy", written out at once in the block.
QString dagTekst(platform::TekstBlok& teksten, quint32 dag) {
    char16_t t[10];
    char16_t* p = t;
    auto twee = [&p](quint32 n) {
        *p++ = char16_t(u'0' + n / 10 % 10);
        *p++ = char16_t(u'0' + n % 10);
    };
    twee(dag % 100);
    *p++ = u'-';
    twee(dag / 100 % 100);
    *p++ = u'-';
    twee(dag / 1000000);
    twee(dag / 10000 % 100);
    return teksten.Tekens(t, 10);
}

// A key value's text (waardeTekst) in the block: a whole number written whole.
QString waardeTekst(platform::TekstBlok& teksten, const Waarde& w) {
    if (w.IsNull()) return {};
    if (w.getal == std::trunc(w.getal) && std::abs(w.getal) < 9.2e18) return teksten.Getal(qint64(w.getal));
    return getalTekst(w.getal);
}

// A joined row's texts; its number's text made once, when a list first shows it.
struct RelatieRij {
    QString naam, adres, pc, plaats, nummer;
};
struct ArtikelRij {
    QString groep, kort, lang, nummer;
};

// One line after the join: its keys, the relation and article row it joined, its date
// (yyyyMMdd, or minus one more than the index of a text kept aside) and its amount.
struct Lijn {
    Waarde relat, faktuur, artikel;
    qint64 volgorde = 0;
    int relatie = -1, artikelRij = -1;
    qint64 datum = 0;
    platform::Bedrag bedrag;
};

// A table of rows by their key number, duplicates kept in the order read (the join gives a line
// once per matching row).
// A number's bits as a hash key: numbers that compare equal give one key (0 and -0), and null one
// of its own.
quint64 bits(double d) {
    if (d == 0) d = 0;
    if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN();
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
struct BitsHash {
    // A whole number's bits end in zeros: every bit is mixed into the low ones a table uses.
    size_t operator()(quint64 b) const noexcept {
        b = (b ^ (b >> 30)) * 0xBF58476D1CE4E5B9ull;
        b = (b ^ (b >> 27)) * 0x94D049BB133111EBull;
        return size_t(b ^ (b >> 31));
    }
};
struct SleutelHash {
    size_t operator()(const std::array<quint64, 3>& k) const noexcept {
        return BitsHash()(k[0]) ^ BitsHash()(k[1] * 0x9E3779B97F4A7C15ull) ^
               BitsHash()(k[2] * 0xC2B2AE3D27D4EB4Full);
    }
};

// The groups by the keys of the order, open addressing over the group's place in a vector: one
// allocation for the whole table, none per group.
class Groepen {
  public:
    // The place of the group with these keys, or `nieuw` (which the caller then fills) when there
    // is none yet; `sleutels` gives a place's keys.
    template <class Sleutels> size_t Zoek(const std::array<quint64, 3>& k, size_t nieuw, Sleutels sleutels) {
        if ((aantal_ + 1) * 2 > vakken_.size()) groei(sleutels);
        const size_t masker = vakken_.size() - 1;
        for (size_t i = SleutelHash()(k) & masker;; i = (i + 1) & masker) {
            if (vakken_[i] == leeg) {
                vakken_[i] = nieuw;
                ++aantal_;
                return nieuw;
            }
            if (sleutels(vakken_[i]) == k) return vakken_[i];
        }
    }

  private:
    static constexpr size_t leeg = ~size_t(0);
    template <class Sleutels> void groei(Sleutels sleutels) {
        std::vector<size_t> oud(std::max<size_t>(1024, vakken_.size() * 2), leeg);
        oud.swap(vakken_);
        const size_t masker = vakken_.size() - 1;
        for (size_t plek : oud) {
            if (plek == leeg) continue;
            size_t i = SleutelHash()(sleutels(plek)) & masker;
            while (vakken_[i] != leeg)
                i = (i + 1) & masker;
            vakken_[i] = plek;
        }
    }
    std::vector<size_t> vakken_;
    size_t aantal_ = 0;
};

// The rows of a joined table by their key number, open addressing in one flat vector: a lookup
// per line costs no walk over nodes spread through the heap (each a cache miss) and no division
// by a prime, which on a year of invoices took a good part of the list's time.
class Index {
  public:
    std::vector<int> volgende;
    void Voeg(double sleutel, int rij) {
        volgende.push_back(-1);
        if ((aantal_ + 1) * 2 > vakken_.size()) groei();
        const quint64 k = bits(sleutel);
        Vak& v = vak(k);
        if (v.rij < 0) {
            v = {k, rij, rij};
            ++aantal_;
            return;
        }
        volgende[size_t(v.laatste)] = rij;
        v.laatste = rij;
    }
    int Eerste(double sleutel) const {
        if (vakken_.empty()) return -1;
        const quint64 k = bits(sleutel);
        const size_t masker = vakken_.size() - 1;
        for (size_t i = BitsHash()(k) & masker;; i = (i + 1) & masker) {
            const Vak& v = vakken_[i];
            if (v.rij < 0 || v.sleutel == k) return v.rij;
        }
    }

  private:
    struct Vak {
        quint64 sleutel = 0;
        int rij = -1, laatste = -1;
    };
    Vak& vak(quint64 k) {
        const size_t masker = vakken_.size() - 1;
        size_t i = BitsHash()(k) & masker;
        while (vakken_[i].rij >= 0 && vakken_[i].sleutel != k)
            i = (i + 1) & masker;
        return vakken_[i];
    }
    void groei() {
        std::vector<Vak> oud(std::max<size_t>(256, vakken_.size() * 2));
        oud.swap(vakken_);
        for (const Vak& v : oud)
            if (v.rij >= 0) vak(v.sleutel) = v;
    }
    std::vector<Vak> vakken_;
    size_t aantal_ = 0;
};

} // namespace

namespace {

// What the rows of a list made in memory show, kept for the texts of their cells.
struct Staat {
    const Lijst* lijst = nullptr;
    std::vector<RelatieRij> relaties;
    std::vector<ArtikelRij> artikelen;
    std::vector<QString> datumTeksten;
    std::vector<Lijn> lijnen;
    std::vector<Reeks<const Lijn*>> reeksen;
    // The texts every row has of its own (an invoice number, a day, a total) share blocks: a list
    // of thousands of rows would otherwise make a string per cell.
    platform::TekstBlok teksten;

    static qint64 RelatieNummer(const Lijn& n) {
        return n.relat.IsNull() ? qint64(0) : static_cast<qint64>(n.relat.getal);
    }
    QString Tekst(const Lijn& n, Veld v) {
        const RelatieRij* r = n.relatie >= 0 ? &relaties[size_t(n.relatie)] : nullptr;
        const ArtikelRij* a = n.artikelRij >= 0 ? &artikelen[size_t(n.artikelRij)] : nullptr;
        switch (v) {
        case Relatie:
            // A line that joined a relation row carries that row's number (the join compares them).
            if (n.relatie >= 0) {
                QString& t = relaties[size_t(n.relatie)].nummer;
                if (t.isNull()) t = QString::number(RelatieNummer(n));
                return t;
            }
            return teksten.Getal(RelatieNummer(n));
        case Factuur:
            return waardeTekst(teksten, n.faktuur);
        case Artikel:
            if (n.artikelRij >= 0) {
                QString& t = artikelen[size_t(n.artikelRij)].nummer;
                if (t.isNull()) t = waardeTekst(n.artikel);
                return t;
            }
            return waardeTekst(teksten, n.artikel);
        case Naam:
            return r ? r->naam : QString();
        case Adres:
            return r ? r->adres : QString();
        case Pc:
            return r ? r->pc : QString();
        case Plaats:
            return r ? r->plaats : QString();
        case LangeNaam:
            return a ? a->lang : QString();
        case KorteNaam:
            return a ? a->kort : QString();
        case Groep:
            return a ? a->groep : QString();
        case Datum:
            if (n.datum < 0) return datumTeksten[size_t(-n.datum - 1)];
            return dagTekst(teksten, quint32(n.datum));
        }
        return {};
    }
};

} // namespace

std::optional<Uitkomst> Maak(const QString& menuKnop, OmzetRegels::Bronnen& b) {
    const Lijst* l = zoek(menuKnop);
    if (!l || !b.regels) return Uitkomst{};
    auto staat = std::make_shared<Staat>();
    staat->lijst = l;
    auto& relaties = staat->relaties;
    auto& artikelen = staat->artikelen;
    auto& datumTeksten = staat->datumTeksten;
    auto& lijnen = staat->lijnen;
    // Room for the lines of a year of invoices at once: a list that grows by doubling copies its
    // lines several times, each time into memory it has not touched yet; room not used is never
    // touched.
    constexpr size_t Ruimte = size_t(1) << 16;
    lijnen.reserve(Ruimte);
    auto gebruikt = [l](Veld v) {
        return std::find(l->velden.begin(), l->velden.end(), v) != l->velden.end() ||
               std::find(l->sleutels.begin(), l->sleutels.end(), v) != l->sleutels.end();
    };
    // A joined row's texts as Cursor::Text gives them, in the blocks of the list's own texts.
    auto naam = [&teksten = staat->teksten](const platform::Cursor& c, int i) {
        return c.IsTekst(i) ? teksten.Utf8(c.Utf8(i)) : teksten.Maak(c.Text(i));
    };
    Index relatieIndex;
    if (b.relaties) {
        auto& c = *b.relaties;
        const bool adres = gebruikt(Adres) || gebruikt(Pc) || gebruikt(Plaats);
        while (c.Next()) {
            Waarde w;
            if (!leesWaarde(c, 0, w)) return std::nullopt;
            if (w.IsNull()) continue; // joins no line
            relaties.push_back({naam(c, 1), adres ? naam(c, 2) : QString(), adres ? naam(c, 3) : QString(),
                                adres ? naam(c, 4) : QString()});
            relatieIndex.Voeg(w.getal, int(relaties.size()) - 1);
        }
        if (!c.Ok()) return std::nullopt;
    }
    Index artikelIndex;
    if (b.artikelen) {
        auto& c = *b.artikelen;
        const bool kort = gebruikt(KorteNaam), groep = gebruikt(Groep);
        while (c.Next()) {
            Waarde w;
            if (!leesWaarde(c, 0, w)) return std::nullopt;
            if (w.IsNull()) continue;
            qint64 heel = 0;
            const bool groepHeel = groep && c.HeelGetal(1, heel) && std::abs(heel) < qint64(platform::Cursor::ExactTot);
            artikelen.push_back({!groep      ? QString()
                                 : groepHeel ? QString::number(heel)
                                            : getalTekst(c.Value(1)),
                                 kort ? naam(c, 2) : QString(), naam(c, 3)});
            artikelIndex.Voeg(w.getal, int(artikelen.size()) - 1);
        }
        if (!c.Ok()) return std::nullopt;
    }
    // A journal's name as stored with the number of rows that carry it.
    std::unordered_map<QByteArray, int> dagboeken;
    if (b.dagboeken) {
        auto& c = *b.dagboeken;
        while (c.Next()) {
            if (c.IsNull(0)) continue;
            if (!c.IsTekst(0)) return std::nullopt;
            ++dagboeken[c.Utf8(0).toByteArray()];
        }
        if (!c.Ok()) return std::nullopt;
    }
    // The statement's order, ties in the order the lines were booked, a line's rows of the join in
    // the order they were read.
    std::vector<Veld> orde;
    if (menuKnop == QLatin1String("menuknop82"))
        orde = {Relatie, Factuur};
    else if (menuKnop == QLatin1String("menuknop83"))
        orde = {Relatie, Artikel};
    else if (menuKnop == QLatin1String("menuknop84"))
        orde = {Artikel};
    else if (menuKnop == QLatin1String("menuknop85"))
        orde = {Artikel, Relatie};
    else if (menuKnop == QLatin1String("menuknop86"))
        orde = {Artikel, Factuur};
    else if (menuKnop == QLatin1String("menuknop87"))
        orde = {Artikel, Relatie, Factuur};
    else if (menuKnop == QLatin1String("menuknop88"))
        orde = {Factuur};
    else
        orde = {Relatie};
    auto lid = [](Veld v) {
        return v == Relatie ? &Lijn::relat : v == Factuur ? &Lijn::faktuur : &Lijn::artikel;
    };
    auto sleutel = [&](const Lijn& n, Veld v) -> const Waarde& { return n.*lid(v); };
    std::vector<Waarde Lijn::*> ordeLeden;
    for (Veld v : orde)
        ordeLeden.push_back(lid(v));
    // List 88 orders by invoice alone and breaks on its relation too: a relation between two lines
    // of one invoice breaks it, so its lines are kept one by one, chained per invoice in the order
    // they come. Only the invoices are sorted then, not every line. The other lists break only
    // where a key of their order changes.
    const bool perRegel = menuKnop == QLatin1String("menuknop88");
    struct Keten {
        int eerste, laatste;
    };
    std::vector<Keten> ketens;
    std::vector<int> naLijn; // the next line of the same invoice, -1 after its last
    // The table grows with the groups: one sized for a year at once is missed in the cache at every
    // line where the groups are few.
    Groepen som;
    auto sleutelsVan = [&](const Lijn& j) {
        std::array<quint64, 3> k{};
        for (size_t i = 0; i < ordeLeden.size(); ++i)
            k[i] = bits((j.*ordeLeden[i]).getal);
        return k;
    };

    const bool datum = gebruikt(Datum);
    // A key the list neither shows, breaks on nor joins by is not read (every column asked of a
    // line is a call into SQLite).
    const bool relat = b.relaties || gebruikt(Relatie), faktuur = gebruikt(Factuur),
               artikel = b.artikelen || gebruikt(Artikel);
    if (perRegel) naLijn.reserve(Ruimte);
    auto& c = *b.regels;
    // The statement holds the columns its list uses, after the row's number; one it lacks reads as
    // null.
    const int kRelat = c.Index(QStringLiteral("RELAT")), kFaktuur = c.Index(QStringLiteral("FAKTUUR")),
              kArtikel = c.Index(QStringLiteral("ART_NUMMER")), kDatum = c.Index(QStringLiteral("DATUM")),
              kDagboek = c.Index(QStringLiteral("S")), kBedrag = c.Index(QStringLiteral("BEDRAG"));
    // The keys, the journal and the day are read raw, each with SQLite's own calls alone: a year
    // of lines asks for some hundred thousand of them. The amount keeps the typed read, which
    // knows how its column stores cents.
    using Ruw = platform::Cursor::Ruw;
    while (c.Next()) {
        Lijn n;
        const Ruw rij = c.LeesRuw(0);
        if (rij.soort != Ruw::Geheel) return std::nullopt;
        n.volgorde = rij.geheel;
        if ((relat && !leesWaarde(c.LeesRuw(kRelat), n.relat)) ||
            (faktuur && !leesWaarde(c.LeesRuw(kFaktuur), n.faktuur)) ||
            (artikel && !leesWaarde(c.LeesRuw(kArtikel), n.artikel)))
            return std::nullopt;
        int keer = 1;
        if (b.dagboeken) {
            const Ruw boek = c.LeesRuw(kDagboek);
            if (boek.soort == Ruw::Geen) continue;
            if (boek.soort != Ruw::Tekst) return std::nullopt;
            const auto it = dagboeken.find(boek.tekst.toByteArray());
            if (it == dagboeken.end()) continue;
            keer = it->second;
        }
        if (!c.IsNull(kBedrag)) n.bedrag = c.Amount(kBedrag) * keer;
        if (datum) {
            quint32 dag = 0;
            const Ruw d = c.LeesRuw(kDatum);
            if (d.soort == Ruw::Tekst && platform::Cursor::DagAlsGetal(d.tekst, dag) &&
                QDate::isValid(int(dag / 10000), int(dag / 100 % 100), int(dag % 100))) {
                n.datum = dag;
            } else {
                datumTeksten.push_back(datumTekst(c.Value(kDatum)));
                n.datum = -qint64(datumTeksten.size());
            }
        }
        // The join: one line for every relation row and article row that matches.
        const int eersteRelatie = !b.relaties        ? -2
                                  : n.relat.IsNull() ? -1
                                                     : relatieIndex.Eerste(n.relat.getal);
        const int eersteArtikel = !b.artikelen         ? -2
                                  : n.artikel.IsNull() ? -1
                                                       : artikelIndex.Eerste(n.artikel.getal);
        if (eersteRelatie == -1 || eersteArtikel == -1) continue;
        for (int r = eersteRelatie; r != -1; r = r < 0 ? -1 : relatieIndex.volgende[size_t(r)]) {
            for (int a = eersteArtikel; a != -1; a = a < 0 ? -1 : artikelIndex.volgende[size_t(a)]) {
                Lijn j = n;
                j.relatie = r;
                j.artikelRij = a;
                if (perRegel) {
                    const int nieuw = int(lijnen.size());
                    const size_t keten = som.Zoek(sleutelsVan(j), ketens.size(), [&](size_t k) {
                        return sleutelsVan(lijnen[size_t(ketens[k].eerste)]);
                    });
                    lijnen.push_back(j);
                    naLijn.push_back(-1);
                    if (keten == ketens.size()) {
                        ketens.push_back({nieuw, nieuw});
                    } else {
                        naLijn[size_t(ketens[keten].laatste)] = nieuw;
                        ketens[keten].laatste = nieuw;
                    }
                } else {
                    // The lines of one value of the order's keys are summed as they come: the list
                    // makes no break among them, and shows the fields of the last of them.
                    const size_t plek = som.Zoek(sleutelsVan(j), lijnen.size(),
                                                 [&](size_t i) { return sleutelsVan(lijnen[i]); });
                    if (plek == lijnen.size()) {
                        lijnen.push_back(j);
                    } else {
                        Lijn& g = lijnen[plek];
                        const platform::Bedrag totaal = g.bedrag + j.bedrag;
                        if (std::tie(j.volgorde, j.relatie, j.artikelRij) >
                            std::tie(g.volgorde, g.relatie, g.artikelRij))
                            g = j;
                        g.bedrag = totaal;
                    }
                }
                if (a < 0) break;
            }
            if (r < 0) break;
        }
    }
    if (!c.Ok()) return std::nullopt;

    // The groups are sorted by their keys taken out once, each beside its place: a comparison then
    // reads one small record, not a line's members through a table of pointers to them.
    struct Plaats {
        std::array<double, 3> getal; // the order's keys, a null as 0 with `nul` set
        std::array<bool, 3> nul;
        int plek;
    };
    const size_t aantalSleutels = ordeLeden.size();
    auto plaats = [&](const Lijn& n, int plek) {
        Plaats p{{}, {}, plek};
        for (size_t i = 0; i < aantalSleutels; ++i) {
            const Waarde& w = n.*ordeLeden[i];
            p.nul[i] = w.IsNull();
            p.getal[i] = w.IsNull() ? 0.0 : w.getal;
        }
        return p;
    };
    // As Waarde orders them: null first, then numbers.
    auto voor = [aantalSleutels](const Plaats& x, const Plaats& y) {
        for (size_t i = 0; i < aantalSleutels; ++i) {
            if (x.nul[i] != y.nul[i]) return x.nul[i];
            if (x.getal[i] != y.getal[i]) return x.getal[i] < y.getal[i];
        }
        return false;
    };
    auto geboekt = [](const Lijn* x, const Lijn* y) {
        return std::tie(x->volgorde, x->relatie, x->artikelRij) < std::tie(y->volgorde, y->relatie, y->artikelRij);
    };
    // The lines in the statement's order. A key of the order has one group (one line in the lists
    // that sum as they read), so the groups are sorted by their keys alone; the lines of one
    // invoice in list 88 come in booking order unless the table was read through an index, and
    // are sorted among themselves then.
    std::vector<const Lijn*> inOrde;
    inOrde.reserve(lijnen.size());
    std::vector<Plaats> plaatsen;
    if (perRegel) {
        plaatsen.reserve(ketens.size());
        for (size_t k = 0; k < ketens.size(); ++k)
            plaatsen.push_back(plaats(lijnen[size_t(ketens[k].eerste)], int(k)));
        std::sort(plaatsen.begin(), plaatsen.end(), voor);
        for (const Plaats& p : plaatsen) {
            const size_t van = inOrde.size();
            for (int i = ketens[size_t(p.plek)].eerste; i >= 0; i = naLijn[size_t(i)])
                inOrde.push_back(&lijnen[size_t(i)]);
            if (!std::is_sorted(inOrde.begin() + qsizetype(van), inOrde.end(), geboekt))
                std::sort(inOrde.begin() + qsizetype(van), inOrde.end(), geboekt);
        }
    } else {
        plaatsen.reserve(lijnen.size());
        for (size_t i = 0; i < lijnen.size(); ++i)
            plaatsen.push_back(plaats(lijnen[i], int(i)));
        std::sort(plaatsen.begin(), plaatsen.end(), voor);
        for (const Plaats& p : plaatsen)
            inOrde.push_back(&lijnen[size_t(p.plek)]);
    }

    // The lines in order, as the joined statement gives them; keys compared as the list shows them.
    size_t volgende = 0;
    staat->reeksen = breek<const Lijn*>(
        *l,
        [&](const Lijn*& nu) {
            if (volgende == inOrde.size()) return false;
            nu = inOrde[volgende++];
            return true;
        },
        [&](const Lijn* vorig, const Lijn* nu, Veld v) {
            return v == Relatie ? Staat::RelatieNummer(*vorig) == Staat::RelatieNummer(*nu)
                                : zelfdeTekst(sleutel(*vorig, v), sleutel(*nu, v));
        },
        [](const Lijn* nu) { return nu->artikel.getal == 0; }, [](const Lijn* nu) { return nu->bedrag; },
        lijnen.size());
    Uitkomst u;
    u.rijen = int(staat->reeksen.size());
    u.tekst = [staat](int rij, int kolom) {
        const Lijst& lijst = *staat->lijst;
        const Reeks<const Lijn*>& g = staat->reeksen[size_t(rij)];
        if (size_t(kolom) == lijst.velden.size()) {
            // The total as Bedrag::Tekst writes it (celTekst), in the block.
            const platform::Bedrag totaal = lijst.menuKnop == std::string_view("menuknop80") ? g.totaal : -g.totaal;
            char16_t teken[48];
            const int plek = platform::GeschaaldNaarTekens(totaal.InCenten(), 2, u',', false, teken);
            return staat->teksten.Tekens(teken + plek, 48 - plek);
        }
        return celTekst(lijst, g, size_t(kolom), [&](const Lijn* n, Veld v) { return staat->Tekst(*n, v); });
    };
    return u;
}

std::optional<std::vector<QStringList>> Rijen(const QString& menuKnop, OmzetRegels::Bronnen& bronnen) {
    const auto u = Maak(menuKnop, bronnen);
    if (!u) return std::nullopt;
    const int kolommen = int(Kolommen(menuKnop).size()) - 1;
    std::vector<QStringList> rijen;
    rijen.reserve(size_t(u->rijen));
    for (int r = 0; r < u->rijen; ++r) {
        QStringList rij;
        for (int k = 0; k < kolommen; ++k)
            rij << u->tekst(r, k);
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

} // namespace OmzetCijfers
