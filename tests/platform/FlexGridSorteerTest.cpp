// Sorting the grid: a series of sort settings made in one pass leaves exactly the order the
// stable sorts leave one after the other, for every setting and every pair and triple of them,
// on texts that tie in many ways (letter case, numbers, blanks, equal texts).
#include "platform/FlexGrid.h"
#include "support/TestFixture.h"

#include <QLocale>
#include <algorithm>
#include <array>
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
    static void Vul(FlexGrid& g, int n) {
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
    // A short list and a long one: they are sorted in different ways.
    for (const int n : {40, 120})
    for (const auto& reeks : reeksen) {
        std::string naam = std::to_string(n) + " rows: ";
        for (int s : reeks)
            naam += std::to_string(s) + " ";
        SCOPED_TRACE(naam);
        FlexGrid g;
        Vul(g, n);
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
    Vul(g, 120);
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

// The grid keeps each column's sort keys between sorts and makes them again only for cells that
// changed. Long texts that part only after their twelfth character, in letter case or at their
// end, leading quotes and numbers, through many sorts with texts changed, rows added and removed
// between them: every sort leaves the order of the stable sorts, and the order check of the
// type-ahead agrees with comparing the texts themselves.
TEST_F(FlexGridSorteerTest, KeptKeysFollowChangedAddedAndRemovedRowsThroughManySorts) {
    QStringList lang = Waarden;
    lang << "'s-HertogenboscH" << "'s-Hertogenbosch-Noord" << "Bergen op Zoom" << "Bergen op Zoom-Oost"
         << "bergen op zoom" << "`Bergen op Zoom" << "aap noot mies wim" << "Aap noot mies Wim"
         << "aap noot mies wi" << "aap noot mies_wim" << "_onderstreept" << "123456789012,5"
         << "Ärger über alles und mehr" << "ärger über alles und mehr" << "Bergen op Zo" << "aap noot mie";
    quint32 toeval = 12345;
    auto volgende = [&](int n) {
        toeval = toeval * 1103515245u + 12345u;
        return int((toeval >> 8) % quint32(n));
    };
    FlexGrid g;
    g.SetCols(3);
    g.SetRows(1);
    int nummer = 0;
    auto nieuweRij = [&] { return lang[volgende(int(lang.size()))] + "\t" + QString::number(++nummer) + "\t" +
                                  lang[volgende(int(lang.size()))]; };
    for (int i = 0; i < 150; ++i)
        g.AddItem(nieuweRij());
    auto hoofdletterKleiner = [](QStringView a, QStringView b) {
        auto deel = [](QStringView t) { return t.startsWith('`') || t.startsWith('\'') ? t.mid(1) : t; };
        a = deel(a), b = deel(b);
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
            const char16_t x = a[i].toUpper().unicode(), y = b[i].toUpper().unicode();
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    };
    for (int ronde = 0; ronde < 120; ++ronde) {
        SCOPED_TRACE(ronde);
        const int kolom = volgende(2) * 2;
        for (int wijziging = volgende(4); wijziging > 0; --wijziging) {
            switch (volgende(ronde % 30 == 29 ? 5 : 3)) {
            case 0:
                g.SetTextMatrix(1 + volgende(g.Rows() - 1), volgende(2) * 2, lang[volgende(int(lang.size()))]);
                break;
            case 1:
                g.AddItem(nieuweRij(), 1 + volgende(g.Rows() - 1));
                break;
            case 2:
                g.RemoveItem(1 + volgende(g.Rows() - 1));
                break;
            case 3:
                g.SetRows(g.Rows() + 1 + volgende(3)); // rows of empty cells
                break;
            default:
                // Everything emptied and filled again.
                g.Clear();
                for (int r = 1; r < g.Rows(); ++r)
                    for (const int c : {0, 2})
                        if (volgende(3)) g.SetTextMatrix(r, c, lang[volgende(int(lang.size()))]);
            }
        }
        std::vector<int> reeks{1 + volgende(8)};
        if (volgende(2)) reeks.push_back(1 + volgende(8));
        std::vector<std::array<QString, 3>> rijen;
        for (int r = 1; r < g.Rows(); ++r)
            rijen.push_back({g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)});
        for (int st : reeks)
            std::stable_sort(rijen.begin(), rijen.end(),
                             [&](const auto& x, const auto& y) { return Voor(st, x[size_t(kolom)], y[size_t(kolom)]); });
        QStringList verwacht, gekregen;
        for (const auto& r : rijen)
            verwacht << r[0] + "|" + r[1] + "|" + r[2];
        g.SetCol(kolom);
        g.SetSortReeks(reeks);
        for (int r = 1; r < g.Rows(); ++r)
            gekregen << g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2);
        ASSERT_EQ(gekregen, verwacht);
        for (int c : {0, 2}) {
            bool stijgt = true;
            for (int r = 2; r < g.Rows() && stijgt; ++r)
                stijgt = !hoofdletterKleiner(g.Tekst(r, c), g.Tekst(r - 1, c));
            EXPECT_EQ(g.StijgtVoorZoeken(c, 1), stijgt) << "kolom " << c;
        }
    }
    // Far more long texts than cells go through half of a column over time, while the other half
    // keeps its texts: each long text still sorts as its words say.
    g.SetRows(41);
    for (int r = 1; r <= 20; ++r)
        g.SetTextMatrix(r, 0, QStringLiteral("Stichting nummer %1").arg(volgende(4000)));
    for (int i = 0; i < 3000; ++i)
        g.SetTextMatrix(21 + i % 20, 0, i % 3 ? QStringLiteral("Stichting nummer %1").arg(i) : lang[volgende(int(lang.size()))]);
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, 1, QString::number(r));
    {
        std::vector<std::pair<QString, QString>> rijen;
        for (int r = 1; r < g.Rows(); ++r)
            rijen.emplace_back(g.TextMatrix(r, 0), g.TextMatrix(r, 1));
        std::stable_sort(rijen.begin(), rijen.end(),
                         [](const auto& x, const auto& y) { return Voor(FlexGrid::flexSortStringAscending, x.first, y.first); });
        QStringList verwacht, gekregen;
        for (const auto& [t, i] : rijen)
            verwacht << t + "|" + i;
        g.SetCol(0);
        g.SetSort(FlexGrid::flexSortStringAscending);
        for (int r = 1; r < g.Rows(); ++r)
            gekregen << g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1);
        EXPECT_EQ(gekregen, verwacht);
    }
    // A list in the type-ahead's order is recognised as such, also with quotes and long texts.
    g.SetRows(1);
    for (const char* t : {"'aap noot mies wi", "AAP NOOT MIES WIM", "aap noot mies_wim", "`Bergen op Zoom", "bergen op zoom-oost", "_x"})
        g.AddItem(QString::fromUtf8(t));
    EXPECT_TRUE(g.StijgtVoorZoeken(0, 1));
    g.SetTextMatrix(2, 0, "aap noot mies wh");
    EXPECT_FALSE(g.StijgtVoorZoeken(0, 1));
}

} // namespace

namespace {

// Long lists keep their rows and keys in large blocks, which a grid gives back and the next grid
// of about that size takes again: lists one after the other, each smaller or larger than the one
// before, sort right on two columns, with no row lost or doubled.
TEST(FlexGridLangeLijstTest, ListsOneAfterTheOtherSortRightInMemoryAnEarlierListGaveBack) {
    quint32 toeval = 777;
    auto volgende = [&](int n) {
        toeval = toeval * 1103515245u + 12345u;
        return int((toeval >> 8) % quint32(n));
    };
    for (const int n : {60000, 45000, 90000}) {
        SCOPED_TRACE(n);
        FlexGrid g;
        g.SetCols(3);
        g.SetRows(n + 1);
        for (int i = 1; i <= n; ++i) {
            g.SetTextMatrix(i, 0, QStringLiteral("Naam%1").arg(volgende(n / 3), 6, 10, QChar('0')));
            g.SetTextMatrix(i, 1, QString::number(i));
            g.SetTextMatrix(i, 2, volgende(2) ? QStringLiteral("'s-Hertogenbosch") : QStringLiteral("Bergen op Zoom"));
        }
        for (const int kolom : {0, 2, 0}) {
            g.SetCol(kolom);
            g.SetSort(FlexGrid::flexSortStringAscending);
            std::vector<char> gezien(size_t(n) + 1, 0);
            int fouten = 0;
            for (int r = 1; r <= n; ++r) {
                const int id = g.TextMatrix(r, 1).toInt();
                if (id < 1 || id > n || gezien[size_t(id)]++) ++fouten;
                if (r > 1 && g.Tekst(r, kolom) < g.Tekst(r - 1, kolom)) ++fouten;
            }
            EXPECT_EQ(fouten, 0) << "kolom " << kolom;
        }
        EXPECT_TRUE(g.StijgtVoorZoeken(0, 1));
        EXPECT_FALSE(g.StijgtVoorZoeken(2, 1));
    }
}

} // namespace
