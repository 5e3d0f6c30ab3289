#include "platform/XmlSchemaSnel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace platform::XmlSchema {

namespace {

constexpr QLatin1StringView XsdNs("http://www.w3.org/2001/XMLSchema");
constexpr std::string_view XsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// The schema's text as a tree, with each QName in an attribute value resolved against the
// namespaces in scope where it stands.
struct Knoop {
    QString ns, naam;
    QHash<QString, QString> attr;
    QHash<QString, QString> prefixen; // in scope
    std::vector<Knoop> kinderen;

    // {namespace, local name} of the QName in attribute `a`; nullopt when its prefix is unknown.
    std::optional<std::pair<QString, QString>> qnaam(const QString& a) const {
        const QString v = attr.value(a).trimmed();
        const qsizetype d = v.indexOf(QLatin1Char(':'));
        const QString prefix = d < 0 ? QString() : v.left(d);
        if (!prefixen.contains(prefix)) {
            if (prefix.isEmpty()) return std::pair{QString(), v};
            return std::nullopt;
        }
        return std::pair{prefixen.value(prefix), d < 0 ? v : v.mid(d + 1)};
    }
};

std::optional<Knoop> leesBoom(const QByteArray& xsd) {
    QXmlStreamReader r(xsd);
    std::vector<Knoop> stapel;
    std::vector<QHash<QString, QString>> scopes{{}};
    std::optional<Knoop> wortel;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            QHash<QString, QString> p = scopes.back();
            for (const auto& d : r.namespaceDeclarations())
                p.insert(d.prefix().toString(), d.namespaceUri().toString());
            scopes.push_back(p);
            Knoop k;
            k.ns = r.namespaceUri().toString();
            k.naam = r.name().toString();
            for (const auto& a : r.attributes())
                if (a.namespaceUri().isEmpty()) k.attr.insert(a.name().toString(), a.value().toString());
            k.prefixen = std::move(p);
            stapel.push_back(std::move(k));
            break;
        }
        case QXmlStreamReader::EndElement: {
            Knoop k = std::move(stapel.back());
            stapel.pop_back();
            scopes.pop_back();
            if (stapel.empty())
                wortel = std::move(k);
            else
                stapel.back().kinderen.push_back(std::move(k));
            break;
        }
        default:
            break;
        }
    }
    if (r.hasError() || !wortel) return std::nullopt;
    return wortel;
}

} // namespace

// (named, as the compiled schema's members are of these types)
namespace snel {

enum class Basis { String, Token, Decimal, NonNegativeInteger, Date, DateTime, Time };

// A simple type: its built-in base and the facets that restrict it.
struct Enkel {
    Basis basis = Basis::String;
    int length = -1, minLength = -1, maxLength = -1;
    int totalDigits = -1, fractionDigits = -1;
    bool nietNegatief = false; // minInclusive 0
    bool opsomming = false;
    std::unordered_set<std::string> waarden;
};

struct Deeltje {
    std::string naam;
    int min = 1, max = 1; // max -1: unbounded
    int inhoud = -1;
};

// What an element holds: a simple type's text, or a sequence of elements.
struct Inhoud {
    bool enkel = false;
    Enkel type;
    std::vector<Deeltje> reeks;
    // Per place in the sequence (and one past its end): the required particles before it, so
    // whether those between two places may all be left out is one compare.
    std::vector<int> verplicht;
};

} // namespace snel

using namespace snel;

struct Snel::Schema {
    std::string doelNs;
    std::string wortel;
    int wortelInhoud = -1;
    std::vector<Inhoud> inhouden;
};

namespace {

// Compiles the schema tree; every construct it does not know fails the whole.
class Vertaler {
  public:
    explicit Vertaler(const Knoop& schema) : s_(schema) {}

    std::shared_ptr<Snel::Schema> Vertaal() {
        if (s_.ns != XsdNs || s_.naam != QLatin1String("schema")) return nullptr;
        doel_ = s_.attr.value(QStringLiteral("targetNamespace"));
        // Local elements are in the target namespace only with elementFormDefault="qualified".
        if (!doel_.isEmpty() && s_.attr.value(QStringLiteral("elementFormDefault")) != QLatin1String("qualified"))
            return nullptr;
        for (auto it = s_.attr.begin(); it != s_.attr.end(); ++it)
            if (!QStringList{"targetNamespace", "elementFormDefault", "attributeFormDefault", "version"}.contains(it.key()))
                return nullptr;
        const Knoop* wortel = nullptr;
        for (const Knoop& k : s_.kinderen) {
            if (k.ns != XsdNs) return nullptr;
            if (k.naam == QLatin1String("annotation")) continue;
            const QString naam = k.attr.value(QStringLiteral("name"));
            if (k.naam == QLatin1String("element")) {
                if (wortel) return nullptr; // (one possible root only)
                wortel = &k;
            } else if (k.naam == QLatin1String("complexType") || k.naam == QLatin1String("simpleType")) {
                // (a name given twice is a schema libxml2 does not read)
                if (naam.isEmpty() || complex_.contains(naam) || simpel_.contains(naam)) return nullptr;
                (k.naam == QLatin1String("complexType") ? complex_ : simpel_).insert(naam, &k);
            } else {
                return nullptr;
            }
        }
        if (!wortel) return nullptr;
        uit_ = std::make_shared<Snel::Schema>();
        uit_->doelNs = doel_.toStdString();
        Deeltje d;
        if (!element(*wortel, d, true)) return nullptr;
        uit_->wortel = d.naam;
        uit_->wortelInhoud = d.inhoud;
        return uit_;
    }

  private:
    static bool alleen(const Knoop& k, std::initializer_list<const char*> toegestaan) {
        for (auto it = k.attr.begin(); it != k.attr.end(); ++it)
            if (std::none_of(toegestaan.begin(), toegestaan.end(),
                             [&](const char* a) { return it.key() == QLatin1String(a); }))
                return false;
        return true;
    }

    static std::optional<int> getal(const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
    }

    bool element(const Knoop& k, Deeltje& d, bool globaal) {
        if (!alleen(k, globaal ? std::initializer_list<const char*>{"name", "type"}
                               : std::initializer_list<const char*>{"name", "type", "minOccurs", "maxOccurs"}))
            return false;
        d.naam = k.attr.value(QStringLiteral("name")).toStdString();
        if (d.naam.empty()) return false;
        if (k.attr.contains(QStringLiteral("minOccurs"))) {
            const auto n = getal(k.attr.value(QStringLiteral("minOccurs")));
            if (!n) return false;
            d.min = *n;
        }
        if (k.attr.contains(QStringLiteral("maxOccurs"))) {
            const QString m = k.attr.value(QStringLiteral("maxOccurs")).trimmed();
            if (m == QLatin1String("unbounded")) {
                d.max = -1;
            } else {
                const auto n = getal(m);
                if (!n || *n < 1 || *n < d.min) return false;
                d.max = *n;
            }
        }
        const Knoop* binnen = nullptr;
        for (const Knoop& c : k.kinderen) {
            if (c.ns != XsdNs) return false;
            if (c.naam == QLatin1String("annotation")) continue;
            // (identity constraints, and anything else, are not checked here)
            if ((c.naam != QLatin1String("complexType") && c.naam != QLatin1String("simpleType")) || binnen)
                return false;
            binnen = &c;
        }
        if (binnen) {
            if (k.attr.contains(QStringLiteral("type")) || binnen->attr.contains(QStringLiteral("name"))) return false;
            d.inhoud = binnen->naam == QLatin1String("complexType") ? complex(*binnen) : simpel(*binnen);
            return d.inhoud >= 0;
        }
        if (!k.attr.contains(QStringLiteral("type"))) return false; // (anyType)
        d.inhoud = typeVan(k, QStringLiteral("type"));
        return d.inhoud >= 0;
    }

    // The content of the named or built-in type in attribute `a` of `k`.
    int typeVan(const Knoop& k, const QString& a) {
        const auto q = k.qnaam(a);
        if (!q) return -1;
        if (q->first == XsdNs) {
            Inhoud i;
            i.enkel = true;
            if (!basis(q->second, i.type.basis)) return -1;
            return voeg(std::move(i));
        }
        if (q->first != doel_) return -1;
        if (auto g = gedaan_.find(q->second); g != gedaan_.end()) return g->second;
        if (const Knoop* c = complex_.value(q->second)) return complex(*c, q->second);
        if (const Knoop* s = simpel_.value(q->second)) return simpel(*s, q->second);
        return -1;
    }

    static bool basis(const QString& naam, Basis& b) {
        static const std::map<QString, Basis> bekend{{"string", Basis::String},
                                                     {"token", Basis::Token},
                                                     {"decimal", Basis::Decimal},
                                                     {"nonNegativeInteger", Basis::NonNegativeInteger},
                                                     {"date", Basis::Date},
                                                     {"dateTime", Basis::DateTime},
                                                     {"time", Basis::Time}};
        const auto it = bekend.find(naam);
        if (it == bekend.end()) return false;
        b = it->second;
        return true;
    }

    int voeg(Inhoud i) {
        uit_->inhouden.push_back(std::move(i));
        return int(uit_->inhouden.size()) - 1;
    }

    int complex(const Knoop& k, const QString& naam = {}) {
        if (!alleen(k, {"name"})) return -1;
        const int nr = voeg({});
        if (!naam.isEmpty()) gedaan_.insert({naam, nr});
        std::vector<Deeltje> reeks;
        bool heeftReeks = false;
        for (const Knoop& c : k.kinderen) {
            if (c.ns != XsdNs) return -1;
            if (c.naam == QLatin1String("annotation")) continue;
            if (c.naam != QLatin1String("sequence") || heeftReeks || !c.attr.isEmpty()) return -1;
            heeftReeks = true;
            for (const Knoop& e : c.kinderen) {
                if (e.ns != XsdNs) return -1;
                if (e.naam == QLatin1String("annotation")) continue;
                if (e.naam != QLatin1String("element")) return -1;
                Deeltje d;
                if (!element(e, d, false)) return -1;
                // (a name twice in one sequence would make the greedy match below guess)
                if (std::any_of(reeks.begin(), reeks.end(), [&](const Deeltje& x) { return x.naam == d.naam; }))
                    return -1;
                reeks.push_back(std::move(d));
            }
        }
        Inhoud& in = uit_->inhouden[size_t(nr)];
        in.verplicht.assign(reeks.size() + 1, 0);
        for (size_t j = 0; j < reeks.size(); ++j)
            in.verplicht[j + 1] = in.verplicht[j] + (reeks[j].min > 0);
        in.reeks = std::move(reeks);
        return nr;
    }

    int simpel(const Knoop& k, const QString& naam = {}) {
        if (!alleen(k, {"name"})) return -1;
        const Knoop* r = nullptr;
        for (const Knoop& c : k.kinderen) {
            if (c.ns != XsdNs) return -1;
            if (c.naam == QLatin1String("annotation")) continue;
            if (c.naam != QLatin1String("restriction") || r) return -1;
            r = &c;
        }
        if (!r || !alleen(*r, {"base"}) || !r->attr.contains(QStringLiteral("base"))) return -1;
        const int b = typeVan(*r, QStringLiteral("base"));
        if (b < 0 || !uit_->inhouden[size_t(b)].enkel) return -1;
        Inhoud i = uit_->inhouden[size_t(b)];
        Enkel& t = i.type;
        const bool opsommingVan = t.opsomming;
        bool nieuweOpsomming = false;
        for (const Knoop& f : r->kinderen) {
            if (f.ns != XsdNs) return -1;
            if (f.naam == QLatin1String("annotation")) continue;
            if (!alleen(f, {"value", "fixed"})) return -1;
            const QString w = f.attr.value(QStringLiteral("value"));
            auto strakker = [&](int& facet) {
                const auto n = getal(w);
                if (!n) return false;
                facet = facet < 0 ? *n : std::min(facet, *n);
                return true;
            };
            const bool tekst = t.basis == Basis::String;
            const bool cijfers = t.basis == Basis::Decimal || t.basis == Basis::NonNegativeInteger;
            bool goed = false;
            if (f.naam == QLatin1String("enumeration") && tekst && !opsommingVan) {
                t.waarden.insert(w.toStdString());
                nieuweOpsomming = goed = true;
            } else if (f.naam == QLatin1String("length") && tekst) {
                const auto n = getal(w);
                if (!n || (t.length >= 0 && t.length != *n)) return -1;
                t.length = *n;
                goed = true;
            } else if (f.naam == QLatin1String("minLength") && tekst) {
                const auto n = getal(w);
                if (!n) return -1;
                t.minLength = std::max(t.minLength, *n);
                goed = true;
            } else if (f.naam == QLatin1String("maxLength") && tekst) {
                goed = strakker(t.maxLength);
            } else if (f.naam == QLatin1String("totalDigits") && cijfers) {
                goed = strakker(t.totalDigits);
            } else if (f.naam == QLatin1String("fractionDigits") && t.basis == Basis::Decimal) {
                goed = strakker(t.fractionDigits);
            } else if (f.naam == QLatin1String("minInclusive") && cijfers && w.trimmed() == QLatin1String("0")) {
                t.nietNegatief = goed = true;
            }
            if (!goed) return -1;
        }
        t.opsomming = t.opsomming || nieuweOpsomming;
        const int nr = voeg(std::move(i));
        if (!naam.isEmpty()) gedaan_.insert({naam, nr});
        return nr;
    }

    const Knoop& s_;
    QString doel_;
    QHash<QString, const Knoop*> complex_, simpel_;
    std::map<QString, int> gedaan_;
    std::shared_ptr<Snel::Schema> uit_;
};

// --- Values ---

bool isBlank(char c) {
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

// Whether the `n` bytes at `a` and `b` are equal. (names are short: eight or four bytes at a time,
// the last word overlapping the ones before, beats a byte loop and a call)
[[gnu::always_inline]] inline bool gelijkeBytes(const char* a, const char* b, size_t n) {
    if (n >= 8) {
        quint64 x, y;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8), std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + n - 8, 8), std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }
    if (n >= 4) {
        quint32 x1, y1, x2, y2;
        std::memcpy(&x1, a, 4), std::memcpy(&y1, b, 4);
        std::memcpy(&x2, a + n - 4, 4), std::memcpy(&y2, b + n - 4, 4);
        return ((x1 ^ y1) | (x2 ^ y2)) == 0;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// (lengths first: most names that differ differ in length)
[[gnu::always_inline]] inline bool gelijk(const std::string& a, std::string_view b) {
    return a.size() == b.size() && gelijkeBytes(a.data(), b.data(), b.size());
}

bool cijfer(char c) {
    return c >= '0' && c <= '9';
}

// The bytes a text is mostly made of: printable ASCII but '&', '<' and '>', each a character
// that needs no further look.
struct Tabellen {
    bool gewoon[256] = {};
    bool naamEinde[256] = {}; // after a tag's name: blanks, '/' and '>'
    constexpr Tabellen() {
        for (int c = 0x20; c < 0x7f; ++c)
            gewoon[c] = c != '&' && c != '<' && c != '>';
        for (const char c : {' ', '\t', '\n', '\r', '/', '>'})
            naamEinde[static_cast<unsigned char>(c)] = true;
    }
};
constexpr Tabellen tabellen;

// The first byte from `i` on that is not plain text (Tabellen::gewoon), or `n`. (sixteen bytes at
// a time where the processor compares them side by side: a value's text is some ten bytes, and
// a byte loop cost two instructions a byte and a branch)
[[gnu::always_inline]] inline size_t gewoonTot(const char* d, size_t i, size_t n) {
#ifdef __SSE2__
    const __m128i spatie = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7f), en = _mm_set1_epi8('&'),
                  kleiner = _mm_set1_epi8('<'), groter = _mm_set1_epi8('>');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // (as signed bytes, those from 0x80 on are below 0x20 too)
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, spatie), _mm_cmpeq_epi8(v, del)),
                                       _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, en), _mm_cmpeq_epi8(v, kleiner)),
                                                    _mm_cmpeq_epi8(v, groter)));
        if (const int bits = _mm_movemask_epi8(m)) return i + size_t(__builtin_ctz(unsigned(bits)));
    }
#endif
    while (i < n && tabellen.gewoon[static_cast<unsigned char>(d[i])])
        ++i;
    return i;
}

// What the character check saw besides plain characters.
enum Gezien : unsigned { Ampersand = 1, Cr = 2, Groter = 4 };

// `t` as UTF-8 of XML characters only, counted in characters into `n`; `gezien` says whether an
// '&', a CR or a '>' is among them.
bool xmlTekens(std::string_view t, size_t& n, unsigned& gezien) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const auto* e = p + t.size();
    n = 0;
    gezien = 0;
    while (p < e) {
        const unsigned c = *p;
        if (c < 0x80) {
            if (c < 0x20) {
                if (c == '\r') gezien |= Cr;
                else if (c != '\t' && c != '\n') return false;
            } else if (c == '&') {
                gezien |= Ampersand;
            } else if (c == '>') {
                gezien |= Groter;
            }
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (e - p < 2 || (p[1] & 0xC0) != 0x80) return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (e - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
            const unsigned cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (e - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return false;
            const unsigned cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF) return false;
            p += 4;
        } else {
            return false;
        }
        ++n;
    }
    return true;
}

void utf8(std::string& uit, unsigned cp) {
    if (cp < 0x80) {
        uit += char(cp);
    } else if (cp < 0x800) {
        uit += char(0xC0 | (cp >> 6));
        uit += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        uit += char(0xE0 | (cp >> 12));
        uit += char(0x80 | ((cp >> 6) & 0x3F));
        uit += char(0x80 | (cp & 0x3F));
    } else {
        uit += char(0xF0 | (cp >> 18));
        uit += char(0x80 | ((cp >> 12) & 0x3F));
        uit += char(0x80 | ((cp >> 6) & 0x3F));
        uit += char(0x80 | (cp & 0x3F));
    }
}

// The text `ruw` with its references replaced into `uit`; false on a reference it does not know
// or a character XML cannot hold.
bool ontleed(std::string_view ruw, std::string& uit) {
    uit.clear();
    size_t i = 0;
    while (i < ruw.size()) {
        const size_t a = ruw.find('&', i);
        uit.append(ruw.substr(i, a == std::string_view::npos ? std::string_view::npos : a - i));
        if (a == std::string_view::npos) break;
        const size_t e = ruw.find(';', a);
        if (e == std::string_view::npos || e - a > 12) return false;
        const std::string_view ref = ruw.substr(a + 1, e - a - 1);
        if (ref == "amp") uit += '&';
        else if (ref == "lt") uit += '<';
        else if (ref == "gt") uit += '>';
        else if (ref == "quot") uit += '"';
        else if (ref == "apos") uit += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view c = ref.substr(hex ? 2 : 1);
            if (c.empty() || c.size() > 6) return false;
            unsigned cp = 0;
            for (const char x : c) {
                unsigned v;
                if (cijfer(x)) v = unsigned(x - '0');
                else if (hex && x >= 'a' && x <= 'f') v = unsigned(x - 'a' + 10);
                else if (hex && x >= 'A' && x <= 'F') v = unsigned(x - 'A' + 10);
                else return false;
                cp = cp * (hex ? 16 : 10) + v;
            }
            const bool teken = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                               (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
            if (!teken) return false;
            utf8(uit, cp);
        } else {
            return false;
        }
        i = e + 1;
    }
    return true;
}

// Fixed-width digits as a number, within [min, max].
bool veld(std::string_view t, size_t van, size_t n, int min, int max, int& uit) {
    uit = 0;
    for (size_t i = van; i < van + n; ++i) {
        if (!cijfer(t[i])) return false;
        uit = uit * 10 + (t[i] - '0');
    }
    return uit >= min && uit <= max;
}

bool tijd(std::string_view t) {
    int u, m, s;
    if (t.size() < 8 || t[2] != ':' || t[5] != ':' || !veld(t, 0, 2, 0, 23, u) || !veld(t, 3, 2, 0, 59, m) ||
        !veld(t, 6, 2, 0, 59, s))
        return false;
    if (t.size() == 8) return true;
    // (fractions of a second)
    if (t[8] != '.' || t.size() == 9 || t.size() > 20) return false;
    return std::all_of(t.begin() + 9, t.end(), cijfer);
}

// Digits with an optional fraction, no sign but a minus, no blanks; the digits counted as they
// stand (at least as many as the value's own, so a limit they keep, the value keeps).
bool getal(const Enkel& t, std::string_view w) {
    size_t i = 0;
    if (!w.empty() && w[0] == '-') {
        if (t.nietNegatief || t.basis == Basis::NonNegativeInteger) return false;
        i = 1;
    }
    size_t geheel = 0, breuk = 0;
    while (i < w.size() && cijfer(w[i]))
        ++i, ++geheel;
    if (!geheel) return false;
    if (i < w.size()) {
        if (w[i] != '.' || t.basis != Basis::Decimal) return false;
        ++i;
        while (i < w.size() && cijfer(w[i]))
            ++i, ++breuk;
        if (!breuk || i != w.size()) return false;
    }
    // (libxml2 holds a decimal in 24 digits at most)
    if (geheel + breuk > 18) return false;
    if (t.totalDigits >= 0 && int(geheel + breuk) > t.totalDigits) return false;
    if (t.fractionDigits >= 0 && int(breuk) > t.fractionDigits) return false;
    return true;
}

// Whether the value `w` (references replaced), of `tekens` characters, is certainly valid for
// the simple type; `cr`: its text as it stood held a CR.
bool geldig(const Enkel& t, std::string_view w, size_t tekens, bool cr) {
    switch (t.basis) {
    case Basis::String:
        if (t.length >= 0 || t.minLength >= 0 || t.opsomming) {
            // (a CR the parser would make a line feed of, as it stands)
            if (cr) return false;
        }
        if (t.length >= 0 && tekens != size_t(t.length)) return false;
        if (t.minLength >= 0 && tekens < size_t(t.minLength)) return false;
        if (t.maxLength >= 0 && tekens > size_t(t.maxLength)) return false;
        if (t.opsomming && !t.waarden.count(std::string(w))) return false;
        return true;
    case Basis::Token:
        // Already collapsed: no blanks at either end, no two together, none but spaces.
        if (!w.empty() && (w.front() == ' ' || w.back() == ' ')) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] == '\t' || w[i] == '\n' || w[i] == '\r' || (w[i] == ' ' && i + 1 < w.size() && w[i + 1] == ' '))
                return false;
        return true;
    case Basis::Decimal:
    case Basis::NonNegativeInteger:
        return getal(t, w);
    case Basis::Date:
        return GeldigeDag(w);
    case Basis::DateTime:
        return w.size() >= 19 && w[10] == 'T' && GeldigeDag(w.substr(0, 10)) && tijd(w.substr(11));
    case Basis::Time:
        return tijd(w);
    }
    return false;
}

// Whether a simple type's text `ruw` is certainly a valid value; `werk` is room to reuse.
bool waarde(const Enkel& t, std::string_view ruw, std::string& werk) {
    size_t tekens = ruw.size();
    unsigned gezien = 0, ontleedGezien = 0;
    if (!xmlTekens(ruw, tekens, gezien)) return false;
    // (text cannot hold "]]>")
    if ((gezien & Groter) && ruw.find("]]>") != std::string_view::npos) return false;
    std::string_view w = ruw;
    if (gezien & Ampersand) {
        if (!ontleed(ruw, werk)) return false;
        w = werk;
        if (!xmlTekens(w, tekens, ontleedGezien)) return false;
    }
    return geldig(t, w, tekens, gezien & Cr);
}

} // namespace

// --- The document ---

struct Snel::Staat {
    static constexpr size_t MaxTekst = size_t(1) << 20;
    static constexpr size_t MaxDiepte = 200;

    const Schema* schema = nullptr;
    struct Open {
        int inhoud;
        const std::string* naam;
        size_t deel = 0; // in the sequence
        int keer = 0;    // of that particle
    };
    // Per content and place in its sequence (`na`: 0 before its first child, j + 1 after the
    // particle j): the particle whose element came next there last time, so the next start tag is
    // mostly compared with that one name alone (a document repeats its elements in one order).
    std::vector<std::vector<quint32>> gok;
    void Begin(const Schema* s) {
        schema = s;
        gok.resize(s->inhouden.size());
        for (size_t k = 0; k < gok.size(); ++k)
            for (size_t j = 0; j <= s->inhouden[k].reeks.size(); ++j)
                gok[k].push_back(quint32(std::min(j, std::max<size_t>(s->inhouden[k].reeks.size(), 1) - 1)));
    }
    // (a particle is counted once it matched: no count, the sequence's start)
    static size_t na(const Open& o) { return o.keer ? o.deel + 1 : 0; }
    // The open elements, innermost last: MaxDiepte at most, as each is checked before it opens
    // (in place, so opening one is a store, with no path that grows a vector).
    struct Stapel {
        std::array<Open, MaxDiepte> e;
        size_t n = 0;
        bool empty() const { return !n; }
        size_t size() const { return n; }
        Open& back() { return e[n - 1]; }
        const Open& back() const { return e[n - 1]; }
        void push_back(const Open& o) { e[n++] = o; }
        void pop_back() { --n; }
    } open;
    bool mis = false;     // cannot vouch
    bool gezien = false;  // the root element was seen
    bool klaar = false;   // and closed
    bool begin = true;    // at the document's first byte
    bool inTag = false;
    std::string tag;      // a tag cut at a block's end, so far
    std::string tekst;    // a simple element's text cut at a block's end, so far
    std::string_view los; // or its text whole within the block
    bool losGewoon = false; // `los` is plain text (Tabellen::gewoon)
    std::string werk;
    size_t blanco = 0;    // blanks between tags so far


    bool fout() {
        mis = true;
        return false;
    }

    bool enkel() const { return !open.empty() && schema->inhouden[size_t(open.back().inhoud)].enkel; }

    // Text between tags; `heel` when the tag after it is in the same block, `gewoon` when it is
    // plain text (Tabellen::gewoon).
    bool tekstDeel(std::string_view t, bool heel, bool gewoon) {
        if (t.empty()) return true;
        if (enkel()) {
            if (heel && tekst.empty()) {
                los = t;
                losGewoon = gewoon;
                return true;
            }
            if (tekst.size() + t.size() > MaxTekst) return fout();
            tekst.append(t);
            return true;
        }
        blanco += t.size();
        if (blanco > MaxTekst) return fout();
        for (const char c : t)
            if (!isBlank(c)) return fout();
        return true;
    }

    // Whether the particle `j` of the sequence `in` may come next in `o` (the same once more
    // within its most times, or a later one with the particles between optional and the current
    // one there its least times); if so `o` is at it, counted once more.
    static bool naar(Open& o, const Inhoud& in, size_t j) {
        if (j == o.deel) {
            const int max = in.reeks[j].max;
            if (max >= 0 && o.keer >= max) return false;
        } else {
            if (j < o.deel || o.keer < in.reeks[o.deel].min || in.verplicht[j] != in.verplicht[o.deel + 1])
                return false;
            o.deel = j, o.keer = 0;
        }
        ++o.keer;
        return true;
    }

    // The child `naam` of the open element; its particle, or nullptr. (the names of a sequence
    // differ: the one that is named is the only one that can match)
    const Deeltje* kind(std::string_view naam) {
        Open& o = open.back();
        const Inhoud& in = schema->inhouden[size_t(o.inhoud)];
        if (in.enkel || o.deel >= in.reeks.size()) return nullptr;
        quint32& g = gok[size_t(o.inhoud)][na(o)];
        size_t j = g;
        if (!gelijk(in.reeks[j].naam, naam)) {
            j = o.deel;
            while (j < in.reeks.size() && !gelijk(in.reeks[j].naam, naam))
                ++j;
            if (j == in.reeks.size()) return nullptr;
        }
        if (!naar(o, in, j)) return nullptr;
        g = quint32(j);
        return &in.reeks[j];
    }

    bool sluitInhoud() {
        Open& o = open.back();
        const Inhoud& in = schema->inhouden[size_t(o.inhoud)];
        if (in.enkel)
            // (plain text is its own value, a character a byte)
            return !tekst.empty() ? waarde(in.type, tekst, werk)
                   : losGewoon    ? geldig(in.type, los, los.size(), false)
                                  : waarde(in.type, los, werk);
        // (the particle it is at its least times, and none after it required)
        if (o.deel >= in.reeks.size()) return true;
        return o.keer >= in.reeks[o.deel].min && in.verplicht[o.deel + 1] == in.verplicht[in.reeks.size()];
    }

    // The root's attributes: the target namespace as the default, the instance namespace as
    // "xsi", and a plain xsi:schemaLocation; nothing else.
    bool wortelAttributen(std::string_view a) {
        bool standaard = false, xsi = false, locatie = false;
        size_t i = 0;
        for (;;) {
            while (i < a.size() && isBlank(a[i]))
                ++i;
            if (i == a.size()) break;
            const size_t n = i;
            while (i < a.size() && a[i] != '=' && !isBlank(a[i]))
                ++i;
            const std::string_view naam = a.substr(n, i - n);
            if (i == a.size() || a[i] != '=' || i + 1 >= a.size()) return false;
            const char q = a[i + 1];
            if (q != '"' && q != '\'') return false;
            const size_t e = a.find(q, i + 2);
            if (e == std::string_view::npos) return false;
            const std::string_view w = a.substr(i + 2, e - i - 2);
            i = e + 1;
            if (i < a.size() && !isBlank(a[i])) return false;
            if (naam == "xmlns" && !standaard) {
                if (w != schema->doelNs || w.empty()) return false;
                standaard = true;
            } else if (naam == "xmlns:xsi" && !xsi) {
                if (w != XsiNs) return false;
                xsi = true;
            } else if (naam == "xsi:schemaLocation" && !locatie) {
                locatie = true;
                bool spatie = true;
                for (const char c : w) {
                    const bool gewoon = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || cijfer(c) || c == ':' ||
                                        c == '/' || c == '.' || c == '_' || c == '-';
                    if (c == ' ' && !spatie) spatie = true;
                    else if (gewoon) spatie = false;
                    else return false;
                }
                if (w.empty() || spatie) return false;
            } else {
                return false;
            }
        }
        return standaard == !schema->doelNs.empty() && (!locatie || xsi);
    }

    // A tag, `t` the bytes between '<' and '>'.
    bool leesTag(std::string_view t) {
        if (t.empty()) return fout();
        const char c = t[0];
        if (c == '/') {
            size_t k = 1;
            while (k < t.size() && !isBlank(t[k]))
                ++k;
            for (size_t w = k; w < t.size(); ++w)
                if (!isBlank(t[w])) return fout();
            return sluitElement(t.substr(1, k - 1)) || fout();
        }
        if (c == '?') {
            if (!begin || (t != R"(?xml version="1.0" encoding="UTF-8"?)" &&
                           t != R"(?xml version="1.0" encoding="UTF-8" ?)"))
                return fout();
            begin = false;
            return true;
        }
        begin = false;
        if (c == '!' || klaar) return fout();
        const bool leeg = t.back() == '/';
        if (leeg) t.remove_suffix(1);
        size_t k = 0;
        while (k < t.size() && !isBlank(t[k]))
            ++k;
        const std::string_view naam = t.substr(0, k);
        if (open.empty()) {
            if (gezien || naam != schema->wortel || !wortelAttributen(t.substr(k))) return fout();
            gezien = true;
            opent(schema->wortelInhoud, &schema->wortel);
        } else {
            for (size_t w = k; w < t.size(); ++w)
                if (!isBlank(t[w])) return fout();
            if (open.size() >= MaxDiepte) return fout();
            const Deeltje* d = kind(naam);
            if (!d) return fout();
            opent(d->inhoud, &d->naam);
        }
        if (leeg) return sluitElement(naam) || fout();
        return true;
    }

    // A start tag that is its name alone ("<naam>", or "<naam/>" when `leeg`), below the root: what
    // leesTag makes of it, without looking for the name's end again.
    bool leesKind(std::string_view naam, bool leeg) {
        begin = false;
        if (naam.empty() || naam[0] == '!' || klaar || open.empty() || open.size() >= MaxDiepte) return fout();
        const Deeltje* d = kind(naam);
        if (!d) return fout();
        opent(d->inhoud, &d->naam);
        if (leeg) return sluitOpen() || fout();
        return true;
    }

    // An element opened: its content on the stack, its text and blanks begun afresh.
    void opent(int inhoud, const std::string* naam) {
        open.push_back({inhoud, naam});
        tekst.clear();
        los = {};
        blanco = 0;
    }

    bool sluitElement(std::string_view naam) {
        return !open.empty() && gelijk(*open.back().naam, naam) && sluitOpen();
    }

    // The innermost open element ends (its name already compared).
    bool sluitOpen() {
        if (!sluitInhoud()) return false;
        open.pop_back();
        tekst.clear();
        los = {};
        blanco = 0;
        if (open.empty()) klaar = true;
        return true;
    }

    // Up to the first `c` from `i` (the spans between tags are short: a plain loop beats a call).
    static size_t tot(const char* d, size_t i, size_t n, char c) {
        while (i < n && d[i] != c)
            ++i;
        return i;
    }

    bool lees(std::string_view b) {
        if (mis) return false;
        const char* d = b.data();
        const size_t n = b.size();
        size_t i = 0;
        while (i < n) {
            if (inTag) {
                const size_t e = tot(d, i, n, '>');
                if (tag.size() + (e - i) > MaxTekst) return fout();
                tag.append(d + i, e - i);
                if (e == n) return true;
                i = e + 1;
                // (a '>' inside a quoted value of the root's)
                if (!gezien && (std::count(tag.begin(), tag.end(), '"') % 2 || std::count(tag.begin(), tag.end(), '\'') % 2)) {
                    tag += '>';
                    continue;
                }
                inTag = false;
                if (!leesTag(tag)) return false;
                continue;
            }
            // (a value's text is mostly plain: then the search for its end is its character check)
            // (mostly a tag follows a tag)
            size_t lt = d[i] == '<' ? i : gewoonTot(d, i, n);
            const bool gewoon = lt == n || d[lt] == '<';
            if (!gewoon) lt = tot(d, lt, n, '<');
            if (lt > i) {
                begin = false;
                if (open.empty()) {
                    for (size_t k = i; k < lt; ++k)
                        if (!isBlank(d[k])) return fout();
                } else if (!tekstDeel(std::string_view(d + i, lt - i), lt < n && gezien, gewoon)) {
                    return false;
                }
            }
            if (lt == n) return true;
            // Most tags are a name alone, whole within the block: an end tag is the open element's
            // name, a start tag's name is read up to its end once.
            if (gezien && lt + 1 < n) {
                const char c = d[lt + 1];
                if (c == '/') {
                    if (!open.empty()) {
                        const std::string& naam = *open.back().naam;
                        const size_t e = lt + 2 + naam.size();
                        if (e < n && d[e] == '>' && gelijk(naam, std::string_view(d + lt + 2, naam.size()))) {
                            i = e + 1;
                            if (!sluitOpen()) return fout();
                            continue;
                        }
                    }
                } else if (c != '?' && c != '!') {
                    // The child the sequence had here last time, compared as it stands.
                    if (!open.empty() && open.size() < MaxDiepte) {
                        Open& o = open.back();
                        const Inhoud& in = schema->inhouden[size_t(o.inhoud)];
                        if (o.deel < in.reeks.size()) {
                            const size_t j = gok[size_t(o.inhoud)][na(o)];
                            const Deeltje& dl = in.reeks[j];
                            const size_t e = lt + 1 + dl.naam.size();
                            if (e < n && d[e] == '>' && gelijkeBytes(dl.naam.data(), d + lt + 1, dl.naam.size()) &&
                                naar(o, in, j)) {
                                i = e + 1;
                                // A value as most are: plain text and its end tag, whole in the block,
                                // checked at once (what opening, reading the text and closing do).
                                const Inhoud& kind = schema->inhouden[size_t(dl.inhoud)];
                                if (kind.enkel && i < n) {
                                    const size_t t = d[i] == '<' ? i : gewoonTot(d, i, n);
                                    const size_t g = t + 2 + dl.naam.size();
                                    if (g < n && d[t] == '<' && d[t + 1] == '/' && d[g] == '>' &&
                                        gelijkeBytes(dl.naam.data(), d + t + 2, dl.naam.size())) {
                                        if (!geldig(kind.type, std::string_view(d + i, t - i), t - i, false)) return fout();
                                        blanco = 0;
                                        i = g + 1;
                                        continue;
                                    }
                                }
                                opent(dl.inhoud, &dl.naam);
                                continue;
                            }
                        }
                    }
                    size_t e = lt + 1;
                    while (e < n && !tabellen.naamEinde[static_cast<unsigned char>(d[e])])
                        ++e;
                    const std::string_view naam(d + lt + 1, e - lt - 1);
                    if (e < n && d[e] == '>') {
                        i = e + 1;
                        if (!leesKind(naam, false)) return false;
                        continue;
                    }
                    if (e + 1 < n && d[e] == '/' && d[e + 1] == '>') {
                        i = e + 2;
                        if (!leesKind(naam, true)) return false;
                        continue;
                    }
                }
            }
            // Tags are mostly whole within the block: read in place (the root's, with quoted
            // values, and the declaration go through the kept tag).
            if (gezien) {
                const size_t gt = tot(d, lt + 1, n, '>');
                if (gt < n) {
                    i = gt + 1;
                    if (!leesTag(std::string_view(d + lt + 1, gt - lt - 1))) return false;
                    continue;
                }
            }
            if (!tekst.empty() || los.empty()) {
            } else {
                // (the text before a tag cut at the block's end is kept with it)
                tekst.assign(los);
                los = {};
            }
            inTag = true;
            tag.clear();
            i = lt + 1;
        }
        return true;
    }
};

Snel::~Snel() = default;

std::unique_ptr<Snel> Snel::Maak(const QByteArray& xsd) {
    const auto boom = leesBoom(xsd);
    if (!boom) return nullptr;
    auto schema = Vertaler(*boom).Vertaal();
    if (!schema) return nullptr;
    std::unique_ptr<Snel> s(new Snel);
    s->schema_ = std::move(schema);
    s->Begin();
    return s;
}

void Snel::Begin() {
    s_ = std::make_unique<Staat>();
    s_->Begin(schema_.get());
}

bool Snel::Lees(std::string_view bytes) {
    return s_->lees(bytes);
}

bool Snel::Einde() {
    return !s_->mis && !s_->inTag && s_->klaar;
}

bool GeldigeDag(std::string_view t) {
    int j, m, d;
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !veld(t, 0, 4, 1, 9999, j) || !veld(t, 5, 2, 1, 12, m))
        return false;
    static const int dagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schrikkel = j % 4 == 0 && (j % 100 != 0 || j % 400 == 0);
    return veld(t, 8, 2, 1, dagen[m - 1] + (m == 2 && schrikkel), d);
}

bool SnelGeldig(const QByteArray& xsd, std::string_view document) {
    const auto s = Snel::Maak(xsd);
    return s && s->Lees(document) && s->Einde();
}

} // namespace platform::XmlSchema
