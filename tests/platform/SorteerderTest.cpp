#include "platform/Sorteerder.h"
#include "support/KleineSchijf.h"
#include "support/TestFixture.h"

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

namespace {

// A row's key, many rows sharing one, and its row id.
struct SorteerRij {
    qint32 sleutel = 0;
    qint64 rij = 0;
    bool operator<(const SorteerRij& o) const { return sleutel != o.sleutel ? sleutel < o.sleutel : rij < o.rij; }
    bool operator==(const SorteerRij&) const = default;
};

std::vector<SorteerRij> SorteerInvoer(int aantal, quint32 zaad) {
    QRandomGenerator r(zaad);
    std::vector<SorteerRij> v;
    for (int i = 0; i < aantal; ++i)
        v.push_back({qint32(r.bounded(50)) - 25, qint64(r.generate64() >> 1)});
    return v;
}

// What the sorter gives back, all of it.
std::vector<SorteerRij> Gesorteerd(platform::Sorteerder<SorteerRij>& s, const std::vector<SorteerRij>& invoer) {
    for (const SorteerRij& r : invoer)
        EXPECT_TRUE(s.Voeg(r)) << s.Fout().toStdString();
    EXPECT_TRUE(s.Klaar()) << s.Fout().toStdString();
    std::vector<SorteerRij> uit;
    for (SorteerRij r; s.Volgende(r);)
        uit.push_back(r);
    EXPECT_EQ(s.Fout(), "");
    return uit;
}

} // namespace

// Whether the rows fit in one run's memory or take one run or many in the work file (a run's
// boundary just before, at and after the last row), every row comes back once, in order.
TEST(SorteerderTest, GivesEveryRowOnceInOrderWhateverTheRuns) {
    const struct {
        int aantal;
        size_t perRun;
        size_t runs;
    } gevallen[] = {{0, 4, 0},   {1, 4, 0},     {3, 4, 0},    {4, 4, 0},      {5, 4, 2},
                    {8, 4, 2},   {9, 4, 3},     {1000, 7, 143}, {1000, 999, 2}, {5000, 100000, 0},
                    {20000, 64, 313}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.aantal << " rows, " << g.perRun << " a run");
        const auto invoer = SorteerInvoer(g.aantal, quint32(g.aantal * 31 + g.perRun));
        auto verwacht = invoer;
        std::sort(verwacht.begin(), verwacht.end());
        platform::Sorteerder<SorteerRij> s(g.perRun);
        EXPECT_EQ(Gesorteerd(s, invoer), verwacht);
        EXPECT_EQ(s.Runs(), g.runs);
        EXPECT_EQ(s.Aantal(), size_t(g.aantal));
    }
}

// A run that finds no room on the disk stops the sort with the disk's reason; what fitted in
// memory still sorts.
TEST(SorteerderTest, ARunWithoutRoomOnTheDiskIsNamed) {
    const auto invoer = SorteerInvoer(3000, 7);
    const QString fout = MetKleineSchijf(10000, [&] {
        platform::Sorteerder<SorteerRij> s(1000);
        for (const SorteerRij& r : invoer)
            if (!s.Voeg(r)) return s.Fout();
        return s.Klaar() ? QStringLiteral("geschreven") : s.Fout();
    });
    EXPECT_TRUE(fout.startsWith("de schijf is vol (")) << fout.toStdString();
    EXPECT_EQ(MetKleineSchijf(10000,
                              [&] {
                                  platform::Sorteerder<SorteerRij> s(5000);
                                  for (const SorteerRij& r : invoer)
                                      if (!s.Voeg(r)) return s.Fout();
                                  return s.Klaar() ? QStringLiteral("geschreven") : s.Fout();
                              }),
              "geschreven");
}
