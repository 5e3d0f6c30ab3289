#include "common/output/Csv.h"

#include <type_traits>

namespace Csv {

namespace {

// What the rule makes of one field, for text and for UTF-8 bytes alike.
struct Wijze {
    bool quoten = false;  // between double quotes, inner quotes doubled
    bool apostrof = false; // a leading apostrophe, so a spreadsheet takes the field as text
};

// A number as the passes write one: one sign, digits with grouping and decimal marks, perhaps a
// percent sign ("-15,00", "+3", "-1.234,56", "-2%").
template <class V> bool IsGetal(V v) {
    const qsizetype n = qsizetype(v.size());
    qsizetype i = 0;
    if (i < n && (v[i] == '-' || v[i] == '+')) ++i;
    bool cijfer = false;
    for (; i < n; ++i) {
        const auto c = v[i];
        if (c >= '0' && c <= '9')
            cijfer = true;
        else if (c == '%' && i + 1 == n)
            break;
        else if (c != '.' && c != ',')
            return false;
    }
    return cijfer;
}

bool Bevat(QStringView v, QStringView s) { return !s.isEmpty() && v.indexOf(s) >= 0; }
bool Bevat(QByteArrayView v, QByteArrayView s) { return !s.isEmpty() && v.indexOf(s) >= 0; }
bool Bevat(std::string_view v, std::string_view s) {
    // (one byte, as a separator is, in the same look as the other bytes the rule looks for)
    return s.size() > 1 && v.find(s) != std::string_view::npos;
}

template <class V> Wijze Beoordeel(V v, V scheiding) {
    Wijze w;
    w.quoten = Bevat(v, scheiding);
    if constexpr (std::is_same_v<V, std::string_view>) {
        const char een = scheiding.size() == 1 ? scheiding[0] : '"';
        for (size_t i = 0; i < v.size() && !w.quoten; ++i)
            w.quoten = v[i] == een || v[i] == '"' || v[i] == '\r' || v[i] == '\n';
    } else {
        for (qsizetype i = 0; i < v.size() && !w.quoten; ++i)
            w.quoten = v[i] == '"' || v[i] == '\r' || v[i] == '\n';
    }
    // A text that a spreadsheet would run as a formula (also "-" and "+" before other than a
    // number, which some programs read as one, and a tab or carriage return before a formula,
    // which some programs pass over) is written as text; a number stays a number.
    if (!v.empty()) {
        const auto c = v[0];
        w.apostrof = (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r') && !IsGetal(v);
    }
    return w;
}

} // namespace

namespace {
template <class Uit, class V> void plak(Uit& uit, V v) {
    uit.append(v);
}
void plak(std::string& uit, char c) {
    uit.push_back(c);
}

template <class Uit, class V> void voegToe(Uit& uit, V v, V scheiding) {
    const Wijze w = Beoordeel(v, scheiding);
    if (w.quoten) plak(uit, '"');
    if (w.apostrof) plak(uit, '\'');
    if (!w.quoten) {
        plak(uit, v);
        return;
    }
    for (const auto ch : v) {
        if (ch == '"') plak(uit, '"');
        plak(uit, ch);
    }
    plak(uit, '"');
}
} // namespace

QString Veld(const QString& veld, const QString& scheiding) {
    const Wijze w = Beoordeel(QStringView(veld), QStringView(scheiding));
    if (!w.quoten && !w.apostrof) return veld;
    QString uit;
    voegToe(uit, QStringView(veld), QStringView(scheiding));
    return uit;
}

QString Regel(const QStringList& velden, const QString& scheiding) {
    QString uit;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0) uit += scheiding;
        uit += Veld(velden.at(i), scheiding);
    }
    return uit;
}

void VoegVeldToe(QString& uit, QStringView v, QStringView scheiding) {
    voegToe(uit, v, scheiding);
}

void VoegVeldToe(QByteArray& uit, QByteArrayView v, QByteArrayView scheiding) {
    voegToe(uit, v, scheiding);
}

void VoegVeldToe(std::string& uit, std::string_view v, std::string_view scheiding) {
    voegToe(uit, v, scheiding);
}

} // namespace Csv
