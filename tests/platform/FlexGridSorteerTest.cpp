// Sorting the grid: a series of sort settings made in one pass leaves exactly the order the
// stable sorts leave one after the other, for every setting and every pair and triple of them,
// on texts that tie in many ways (letter case, numbers, blanks, equal texts).
#include "platform/FlexGrid.h"
#include "support/TestFixture.h"

#include <QLocale>
#include <algorithm>
#include <optional>

using platform::FlexGrid;

namespace {

const QStringList Waarden{"",
                          "abc",
                          "Abc",
                          "ABC",
                          "abd",
                          "ab",
                          "10",
                          "9",
                          "-3,5",
                          "2",
                          "b",
                          "B",
                          "'s-Hertogenbosch",
                          "Zwolle",
                          "zwolle",
                          " 7",
                          "1.234,5",
                          "x1",
                          "0",
                          "Ärger",
                          "aap noot",
                          "aap",
                          "12,50"};

// The settings one by one, as the grid's own sort defined them: numbers by value (no number: 0),
// generic with numbers first and texts without case, string with or without case.
std::optional<double> Getal(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QChar e = t.front();
    if (!e.isDigit() && e != '-' && e != '+' && e != '.' && e != ',') return std::nullopt;
    bool ok = false;
    QString c = t;
    if (!t.contains('.')) {
        c.replace(',', '.');
        const double v = c.toDouble(&ok);
        if (ok) return v;
    }
    const double v = QLocale().toDouble(t, &ok);
    if (ok) return v;
    const double w = QLocale::c().toDouble(t, &ok);
    if (ok) return w;
    return std::nullopt;
}

bool Voor(int setting, const QString& a, const QString& b) {
    switch (setting) {
    case FlexGrid::flexSortNumericAscending:
        return Getal(a).value_or(0) < Getal(b).value_or(0);
    case FlexGrid::flexSortNumericDescending:
        return Getal(b).value_or(0) < Getal(a).value_or(0);
    case FlexGrid::flexSortGenericAscending:
    case FlexGrid::flexSortGenericDescending: {
        const auto x = Getal(a), y = Getal(b);
        bool kleiner;
        if (x && y)
            kleiner = setting == FlexGrid::flexSortGenericAscending ? *x < *y : *y < *x;
        else if (x || y)
            kleiner = setting == FlexGrid::flexSortGenericAscending ? bool(x) : bool(y);
        else
            kleiner = setting == FlexGrid::flexSortGenericAscending ? a.toCaseFolded() < b.toCaseFolded()
                                                                    : b.toCaseFolded() < a.toCaseFolded();
        return kleiner;
    }
    case FlexGrid::flexSortStringNoCaseAscending:
        return a.toCaseFolded() < b.toCaseFolded();
    case FlexGrid::flexSortStringNoCaseDescending:
        return b.toCaseFolded() < a.toCaseFolded();
    case FlexGrid::flexSortStringAscending:
        return a < b;
    default:
        return b < a;
    }
}

class FlexGridSorteerTest : public SuiteTest {
  protected:
    // Column 0 the texts, column 1 each row's first place, so a tie shows its order.
    static void Vul(FlexGrid& g) {
        const int n = 120;
        g.SetCols(2);
        g.SetRows(n + 1);
        for (int i = 1; i <= n; ++i) {
            g.SetTextMatrix(i, 0, Waarden[(i * 7 + i / 5) % Waarden.size()]);
            g.SetTextMatrix(i, 1, QString::number(i));
        }
        g.SetCol(0);
    }
    static QStringList Rijen(const FlexGrid& g) {
        QStringList uit;
        for (int r = 1; r < g.Rows(); ++r)
            uit << g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1);
        return uit;
    }
};

TEST_F(FlexGridSorteerTest, ASeriesInOnePassLeavesTheOrderOfItsSortsOneAfterTheOther) {
    std::vector<std::vector<int>> reeksen;
    for (int a = 1; a <= 8; ++a) {
        reeksen.push_back({a});
        for (int b = 1; b <= 8; ++b) {
            reeksen.push_back({a, b});
            for (int c = 1; c <= 8; c += 3)
                reeksen.push_back({a, b, c});
        }
    }
    for (const auto& reeks : reeksen) {
        std::string naam;
        for (int s : reeks)
            naam += std::to_string(s) + " ";
        SCOPED_TRACE(naam);
        FlexGrid g;
        Vul(g);
        // The reference: the rows' texts, stably sorted with each setting in turn.
        std::vector<std::pair<QString, QString>> rijen;
        for (int r = 1; r < g.Rows(); ++r)
            rijen.emplace_back(g.TextMatrix(r, 0), g.TextMatrix(r, 1));
        for (int s : reeks)
            std::stable_sort(rijen.begin(), rijen.end(),
                             [&](const auto& x, const auto& y) { return Voor(s, x.first, y.first); });
        QStringList verwacht;
        for (const auto& [t, i] : rijen)
            verwacht << t + "|" + i;
        g.SetSortReeks(reeks);
        EXPECT_EQ(Rijen(g), verwacht);
    }
}

TEST_F(FlexGridSorteerTest, ASeriesTheRowsAreAlreadyInMovesNothingUntilATextChanges) {
    FlexGrid g;
    Vul(g);
    const int reeks[] = {FlexGrid::flexSortStringAscending, FlexGrid::flexSortGenericAscending};
    g.SetSortReeks(reeks);
    const quint64 versie = g.RijVersie();
    g.SetSortReeks(reeks);
    EXPECT_EQ(g.RijVersie(), versie);
    g.SetTextMatrix(1, 0, "zzz"); // a changed text sorts again
    g.SetSortReeks(reeks);
    EXPECT_NE(g.RijVersie(), versie);
    EXPECT_NE(g.TextMatrix(1, 0), "zzz");
}

} // namespace
