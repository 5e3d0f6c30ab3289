#pragma once
// The open-items screens' grid rules: creditors 5 and 6 with invoices 1001 and 1002; debtors 7
// and 40000, both dunned, with one overdue invoice each; the clock at the end of 2024.

#include "bookkeeping/relations/Aanmaning.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"

class GridRegelsBoekPostenTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        module1ext::DecimaalTeken = ",";
        module1ext::BedrijfsNaam = "Bakkerij Één";
        Aanmaning::Klok = [] { return QDate(2024, 12, 31); };
        // Creditors 5 and 6 with invoices 1001 and 1002; debtors 7 and 40000, both dunned,
        // with one overdue invoice each.
        ASSERT_TRUE(Relatie("TABELI", 5, "Molen Ürk"));
        ASSERT_TRUE(Relatie("TABELI", 6, "Zuivel Ærø 🧀"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 7, "Café Zeven", "J", 30));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40000, "Grootklant Noël ☕", "J", 30));
        const struct {
            const char* sub;
            qint64 relat, faktuur, centen;
        } posten[] = {
            {"C", 5, 1001, -1000}, {"C", 6, 1002, -2000}, {"D", 7, 701, 3000}, {"D", 40000, 40001, 4000}};
        qint64 regel = 0;
        for (const auto& p : posten)
            ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel,
                                                 .s = p.sub[0] == 'C' ? "INK" : "VF",
                                                 .soort = p.sub[0] == 'C' ? "I" : "F",
                                                 .sub = p.sub,
                                                 .relat = p.relat,
                                                 .faktuur = p.faktuur,
                                                 .datum = "2024-05-01",
                                                 .centen = p.centen,
                                                 .oms = QStringLiteral("Factuur %1").arg(p.faktuur)}));
    }
    void TearDown() override {
        Aanmaning::Klok = nullptr;
        RelatieTest::TearDown();
    }
};
