// On the administration of every line shape, the trial balance shows per account what the ledger
// gives (the recomputation from the lines' meaning, and TABELR), its debit equals its credit,
// and the balance sheet balances with the profit and loss account's result.
#include "bookkeeping/reports/Periodieken.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "support/AlleRegelVormen.h"

using namespace module1ext;

namespace {

// A report amount ("366.97", "-1092,00", "1.254,00" grouped or not) in cents.
qint64 SaldiCenten(QString t) {
    t = t.trimmed();
    if (t.isEmpty()) return 0;
    const qsizetype komma = t.lastIndexOf(','), punt = t.lastIndexOf('.');
    const QChar decimaal = komma > punt ? QChar(',') : QChar('.');
    QString schoon;
    for (const QChar c : t)
        if (c.isDigit() || c == '-') schoon += c;
        else if (c == decimaal) schoon += '.';
    return qRound64(schoon.toDouble() * 100);
}

} // namespace

class SaldiAansluitingTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
};

TEST_F(SaldiAansluitingTest, TheTrialBalanceShowsTheLedgerPerAccountAndDebitEqualsCredit) {
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    const auto begin = AlleRegelVormen::Beginbalans(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    std::map<qint64, qint64> tabelR;
    auto q = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0");
    while (q && q->next())
        tabelR[q->value(0).toLongLong()] = q->value(1).toLongLong();
    q.reset();
    ASSERT_EQ(tabelR, grootboek);

    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto& s = FormRegistry::Get<frmSaldivandeRekeningenNew>();
    const auto rooster = Rooster(s);
    ASSERT_GE(rooster.size(), 4u);
    std::map<qint64, qint64> saldi, beginSaldi;
    qint64 debet = 0, credit = 0;
    for (size_t r = 1; r + 2 < rooster.size(); ++r) {
        const QStringList& rij = rooster[r];
        const qint64 rek = rij[0].toLongLong();
        const qint64 beg = SaldiCenten(rij[3]), deb = SaldiCenten(rij[4]), cre = SaldiCenten(rij[5]);
        const qint64 sdeb = SaldiCenten(rij[6]), scre = SaldiCenten(rij[7]), saldo = SaldiCenten(rij[8]);
        EXPECT_GE(deb, 0) << rek;
        EXPECT_LE(cre, 0) << rek;
        EXPECT_EQ(beg + deb + cre, saldo) << rek;
        EXPECT_EQ(sdeb + scre, saldo) << rek;
        if (saldo) saldi[rek] = saldo;
        if (beg) beginSaldi[rek] = beg;
        debet += sdeb;
        credit += scre;
    }
    EXPECT_EQ(saldi, grootboek) << "per account, the ledger's total";
    EXPECT_EQ(beginSaldi, begin) << "the opening balance";
    EXPECT_EQ(saldi.at(7001), 36697) << "a purchase booked including VAT counts net of its VAT";
    EXPECT_EQ(saldi.at(1704), 3303);
    EXPECT_EQ(saldi.count(1600) ? saldi.at(1600) : 0, grootboek.at(1600));
    EXPECT_EQ(debet, -credit) << "debit equals credit";
    EXPECT_GT(debet, 0);
    const QStringList& totaal = rooster.back();
    EXPECT_EQ(totaal[1], "Totaal");
    EXPECT_EQ(SaldiCenten(totaal[6]), debet);
    EXPECT_EQ(SaldiCenten(totaal[7]), credit);
    EXPECT_EQ(SaldiCenten(totaal[8]), 0);
    EXPECT_EQ(SaldiCenten(totaal[3]) + SaldiCenten(totaal[4]) + SaldiCenten(totaal[5]), 0);
}

TEST_F(SaldiAansluitingTest, TheBalanceSheetBalancesAndItsResultIsTheProfitAndLossResult) {
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    // The result from the recomputation: revenue less costs.
    qint64 resultaat = 0, activa = 0;
    for (const auto& [rek, centen] : grootboek) {
        const QString soort = db().Scalar("SELECT soort FROM TABELR WHERE reken = ?", {rek}).toString();
        if (soort == "K" || soort == "O") resultaat -= centen;
        if (soort == "A") activa += centen;
    }
    EXPECT_EQ(resultaat, 30803);
    ASSERT_TRUE(MaakPeriodeCijfers());
    const auto balans = Periodieken::Balans(db(), true);
    const auto exploitatie = Periodieken::Exploitatie(db(), false);
    ASSERT_TRUE(balans && exploitatie);
    // Short balance sheet: columns 3 (activa) and 9 (passiva, equity and its change) above the
    // totals row.
    qint64 links = 0, rechts = 0, toeAfname = 0;
    QStringList totaal;
    for (const QStringList& rij : balans->rijen) {
        if (rij.value(1) == "Totaal") {
            totaal = rij;
            break;
        }
        links += SaldiCenten(rij.value(3)); // (a dash row reads as 0)
        rechts += SaldiCenten(rij.value(9));
        if (rij.value(7) == "Toe/Afname") toeAfname = SaldiCenten(rij.value(9));
    }
    ASSERT_FALSE(totaal.isEmpty());
    EXPECT_EQ(links, activa);
    EXPECT_EQ(rechts, activa) << "passiva, equity and its change equal the activa";
    EXPECT_EQ(SaldiCenten(totaal.value(3)), activa);
    EXPECT_EQ(toeAfname, resultaat);
    qint64 winst = 0;
    for (const auto& rij : exploitatie->rijen)
        if (rij.value(7) == "Resultaat") winst = SaldiCenten(rij.value(9));
    EXPECT_EQ(winst, resultaat);
}
