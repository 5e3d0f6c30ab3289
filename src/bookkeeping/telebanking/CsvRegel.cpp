#include "bookkeeping/telebanking/CsvRegel.h"

#include <string>

namespace Telebank::CsvRegel {

namespace {
// A unit of the line while the quote rules run: a character, or one of the two markers that
// stand for a data quote and a data separator. Markers are not text, so data can never be
// mistaken for one.
constexpr char32_t DataQuote = 0x110000;
constexpr char32_t DataScheiding = 0x110001;
constexpr char32_t Quote = U'"';

using Eenheden = std::vector<char32_t>;

bool IsScheiding(const Eenheden& u, size_t i, const Eenheden& s) {
    if (s.empty() || i + s.size() > u.size()) return false;
    for (size_t k = 0; k < s.size(); ++k)
        if (u[i + k] != s[k]) return false;
    return true;
}
bool Quotes(const Eenheden& u, size_t i, size_t n) {
    if (i + n > u.size()) return false;
    for (size_t k = 0; k < n; ++k)
        if (u[i + k] != Quote) return false;
    return true;
}
} // namespace

std::optional<QStringList> SplitsEenvoudig(const QString& regel, const QString& scheiding) {
    const QString s = scheiding.trimmed();
    if (regel.isEmpty() || s.size() != 1 || s.at(0) == QLatin1Char('"')) return std::nullopt;
    const QChar sep = s.at(0), quote = QLatin1Char('"');
    QStringList velden;
    const qsizetype n = regel.size();
    for (qsizetype i = 0;;) {
        qsizetype eind = 0;
        if (i < n && regel.at(i) == quote) {
            // a quoted field: its closing quote is the next one and ends the field
            const qsizetype sluit = regel.indexOf(quote, i + 1);
            if (sluit < 0 || (sluit + 1 < n && regel.at(sluit + 1) != sep)) return std::nullopt;
            velden << regel.mid(i + 1, sluit - i - 1);
            eind = sluit + 1;
        } else {
            const qsizetype volgende = regel.indexOf(sep, i);
            eind = volgende < 0 ? n : volgende;
            const QStringView veld = QStringView(regel).mid(i, eind - i);
            if (veld.contains(quote)) return std::nullopt;
            velden << veld.toString();
        }
        if (eind >= n) return velden;
        if (velden.size() >= MaxVelden) return std::nullopt; // the general walk refuses it
        i = eind + 1;
    }
}

std::optional<QStringList> Splits(const QString& regel, const QString& scheiding, bool* ongepaard) {
    if (ongepaard) *ongepaard = false;
    if (auto velden = SplitsEenvoudig(regel, scheiding)) return velden;
    return SplitsAlgemeen(regel, scheiding, ongepaard);
}

std::optional<QStringList> SplitsAlgemeen(const QString& regel, const QString& scheiding, bool* ongepaard) {
    if (ongepaard) *ongepaard = false;
    if (regel.isEmpty()) return QStringList{};
    Eenheden u, s;
    for (char32_t c : regel.toUcs4())
        u.push_back(c);
    for (char32_t c : scheiding.trimmed().toUcs4())
        s.push_back(c);

    // A separator followed by three quotes: the separator and a data quote.
    Eenheden v;
    for (size_t i = 0; i < u.size();) {
        if (IsScheiding(u, i, s) && Quotes(u, i + s.size(), 3)) {
            v.insert(v.end(), s.begin(), s.end());
            v.push_back(DataQuote);
            i += s.size() + 3;
        } else
            v.push_back(u[i++]);
    }
    // Three quotes followed by a separator: a data quote and the separator.
    u.clear();
    for (size_t i = 0; i < v.size();) {
        if (Quotes(v, i, 3) && IsScheiding(v, i + 3, s)) {
            u.push_back(DataQuote);
            u.insert(u.end(), s.begin(), s.end());
            i += 3 + s.size();
        } else
            u.push_back(v[i++]);
    }
    // Two quotes that are a whole field: an empty field. Other two quotes in a row: a data quote.
    v.clear();
    for (size_t i = 0; i < u.size();) {
        const bool begin = i == 0 || (i >= s.size() && IsScheiding(u, i - s.size(), s));
        if (Quotes(u, i, 2) && begin && (i + 2 == u.size() || IsScheiding(u, i + 2, s))) {
            i += 2;
        } else if (Quotes(u, i, 2)) {
            v.push_back(DataQuote);
            i += 2;
        } else
            v.push_back(u[i++]);
    }
    // Quote pairs from the left: their separators become data separators, the quotes go.
    for (;;) {
        const auto eerste = std::find(v.begin(), v.end(), Quote);
        if (eerste == v.end()) break;
        const auto tweede = std::find(eerste + 1, v.end(), Quote);
        if (tweede == v.end()) {
            if (ongepaard) *ongepaard = true;
            break;
        }
        Eenheden binnen;
        const size_t van = static_cast<size_t>(eerste - v.begin()) + 1,
                     tot = static_cast<size_t>(tweede - v.begin());
        for (size_t i = van; i < tot;) {
            if (!s.empty() && i + s.size() <= tot && IsScheiding(v, i, s)) {
                binnen.push_back(DataScheiding);
                i += s.size();
            } else
                binnen.push_back(v[i++]);
        }
        const auto pos = eerste - v.begin();
        v.erase(eerste, tweede + 1);
        v.insert(v.begin() + pos, binnen.begin(), binnen.end());
    }
    // Split at the separators; the markers become what they stand for.
    QStringList velden;
    std::u32string veld;
    auto klaar = [&] {
        velden << QString::fromUcs4(veld.data(), static_cast<qsizetype>(veld.size()));
        veld.clear();
    };
    for (size_t i = 0; i < v.size();) {
        if (IsScheiding(v, i, s)) {
            klaar();
            if (velden.size() >= MaxVelden) return std::nullopt;
            i += s.size();
        } else if (v[i] == DataQuote) {
            veld += Quote;
            ++i;
        } else if (v[i] == DataScheiding) {
            veld.append(s.begin(), s.end());
            ++i;
        } else
            veld += v[i++];
    }
    klaar();
    return velden;
}

Of<std::vector<QStringList>> Lees(const QByteArray& bytes, const QString& scheiding) {
    auto tekst = Tekst(bytes);
    if (auto* w = std::get_if<Weigering>(&tekst)) return *w;
    return LeesTekst(std::get<QString>(tekst), scheiding);
}

Of<std::vector<QStringList>> LeesTekst(const QString& tekst, const QString& scheiding) {
    std::vector<QStringList> uit;
    const QStringList regels = Regels(tekst);
    uit.reserve(static_cast<size_t>(regels.size()));
    for (qsizetype i = 0; i < regels.size(); ++i) {
        bool ongepaard = false;
        auto velden = Splits(regels[i], scheiding, &ongepaard);
        if (ongepaard)
            return Weigering{static_cast<int>(i + 1),
                             QStringLiteral("een aanhalingsteken in de regel wordt niet gesloten.")};
        if (!velden)
            return Weigering{static_cast<int>(i + 1),
                             QStringLiteral("de regel heeft meer dan %1 velden.").arg(MaxVelden)};
        uit.push_back(std::move(*velden));
    }
    return uit;
}

QString Veld(const QStringList& velden, int n) {
    if (n < 1 || n > velden.size()) return {};
    // Read through a const reference: a copy indexed for writing would be copied whole first.
    const QString& v = velden[n - 1];
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == QLatin1Char(' '))
        ++b;
    while (e > b && v[e - 1] == QLatin1Char(' '))
        --e;
    return v.mid(b, e - b);
}

} // namespace Telebank::CsvRegel
