#pragma once
// What the period report tests share: the bookkeeping main window with a fresh administration,
// a small chart of their own (groups of every kind, a group number listed twice, two equity
// groups, an account of each side outside every group), booking lines that give the accounts
// their totals, the report time pinned, and the statements opened as their menu items and the
// home screen's keys open them.

#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/reports/frmPeriodeStaat.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class RapportTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        using namespace module1ext;
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "RAP"));
        // The home screen, once its keys load it, opens this administration again.
        Registry::Instance().RegSave("DatabaseDir", HuidigeDatabaseDir);
        Registry::Instance().RegSave("DatabaseNaam", "RAP");
        ASSERT_TRUE(
            db().Exec("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024', "
                      "VanDatum='01-01-2024', TotDatum='30-06-2024', Bedrijf='Brouwer & Zn', "
                      "Adres='Dorpsstraat 1', PostCode='1234 AB', WoonPlaats='Ergens', UpdateDel=1"));
        LijstScheidingsTeken = ";";
        frmPeriodeStaat::Klok = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)); };
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }

    // The chart: groups and accounts with their previous-year totals; this year's totals come
    // from the booking lines (each on its own account only).
    void MaakSchema() {
        ASSERT_TRUE(db().Exec("DELETE FROM TABELR"));
        ASSERT_TRUE(db().Exec("DELETE FROM TABELG"));
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        const std::tuple<const char*, int, const char*> groepen[] = {{"A", 10, "Vaste activa"},
                                                                     {"A", 20, "Liquide middelen"},
                                                                     {"A", 20, "Liquide middelen (dubbel)"},
                                                                     {"A", 25, "Lege groep"},
                                                                     {"P", 30, "Crediteuren"},
                                                                     {"P", 35, "Leningen"},
                                                                     {"Q", 40, "Eigen vermogen"},
                                                                     {"Q", 41, "Kapitaal"},
                                                                     {"K", 50, "Bedrijfskosten"},
                                                                     {"K", 55, "Afschrijvingen"},
                                                                     {"O", 60, "Omzet"},
                                                                     {"O", 61, ""},
                                                                     {"V", 70, "Prive-opnamen"},
                                                                     {"V", 71, "Prive-stortingen"}};
        for (const auto& [soort, nr, naam] : groepen)
            ASSERT_TRUE(db().Exec("INSERT INTO TABELG (reken_soor, groep_num, groep_naam) VALUES (?,?,?)",
                                  {soort, nr, naam}));
        Rekening(100, "Gebouwen", "A", 10, 1000000);
        Rekening(110, "Inventaris", "A", 10, 50000);
        Rekening(120, "Auto's met een heel lange naam", "A", 10, 0);
        Rekening(1000, "Kas", "A", 20, 20000);
        Rekening(1300, "Debiteuren zonder groep", "A", 99, 15000);
        Rekening(1600, "Crediteuren", "P", 30, -40000);
        Rekening(1700, "Lening bank", "P", 35, -500000);
        Rekening(1710, "Lening familie", "P", 35, QVariant());
        Rekening(1800, "Rekening-courant zonder groep", "P", 98, 0);
        Rekening(2000, "Kapitaal", "Q", 40, -300000);
        Rekening(4000, "Huur; \"kantoor\"", "K", 50, 120000);
        Rekening(4010, "Energie", "K", 50, 30000);
        Rekening(4500, "Afschrijving gebouw", "K", 55, 20000);
        Rekening(4999, "Diversen zonder groep", "K", 97, 0);
        Rekening(8000, "Omzet hoog", "O", 60, -9000000);
        Rekening(8100, "Omzet naamloos", "O", 61, -1000);
        Rekening(2100, "Prive-opnamen", "V", 70, 0);
        Rekening(2110, "Prive-storting", "V", 71, 0);
        Rekening(2199, "Prive zonder groep", "V", 96, 0);
        // This year's totals (cents), each line on its own account.
        const std::pair<qint64, qint64> bedragen[] = {
            {100, 900000},   {110, 45000},       {1000, 123456789}, {1300, 12100}, {1600, -30000},
            {1700, -450000}, {2000, -300000},    {4000, 100000},    {4010, 25050}, {4500, 20000},
            {4999, 999},     {8000, -123456789}, {8100, -5000},     {2100, 30000}, {2110, -10000},
            {2199, 2500},    {1600, -340649}}; // the last one balances the period's lines
        qint64 regel = 0;
        for (const auto& [reken, centen] : bedragen)
            ASSERT_TRUE(BoekingTest::Voeg(
                db(),
                {.regel = ++regel, .s = "MEMORI", .reken = reken, .datum = "2024-03-01", .centen = centen}));
        // Outside the report period: counts in the booking period only.
        ASSERT_TRUE(BoekingTest::Voeg(
            db(), {.regel = ++regel, .s = "MEMORI", .reken = 8000, .datum = "2024-09-01", .centen = -777}));
    }
    void Rekening(qint64 reken, const QString& naam, const QString& soort, qint64 groep,
                  const QVariant& vorig) {
        ASSERT_TRUE(
            db().Exec("INSERT INTO TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep, beg_bal) "
                      "VALUES (0, ?, ?, ?, ?, ?, 0)",
                      {vorig.isNull() ? QVariant(0) : vorig, reken, naam, soort, groep}));
        if (vorig.isNull()) {
            ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedragv = NULL WHERE reken = ?", {reken}));
        }
    }

    // The report period's totals as a statement's load makes them.
    static bool MaakPeriodeCijfers() {
        module1ext::HuidigeMenuKnop = MenuCode::Balans;
        return frmBoekhouding::MaakPeriodeKlaarvoorPeriodieken();
    }
    static void Kies(const char* item) { MDIForm1::Instance().MenuGekozen(item); }
    // The home screen's key handler, as the preview reaches it.
    static void ThuisToets(int toets) {
        auto& thuis = FormRegistry::Get<frmBoekhouding>();
        const int code = toets;
        thuis.Form_KeyDown(code, 0);
    }
    template <class S> static std::vector<QStringList> Rooster(S& s) {
        std::vector<QStringList> uit;
        for (int r = 0; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij;
            for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
                rij << s.MSHFlexGrid1->TextMatrix(r, c);
            uit.push_back(rij);
        }
        return uit;
    }
    // The grid as text: one line per row, cells between "|".
    template <class S> static QString RoosterTekst(S& s) {
        QString t;
        for (const auto& rij : Rooster(s))
            t += rij.join('|') + '\n';
        return t;
    }
    QByteArray Werkbestand(const char* naam) {
        QFile f(QDir(ProgramDir()).filePath(naam));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A golden file; with RAPPORT_GOLDEN_SCHRIJVEN set, a missing one is written from `nu`.
    static QByteArray Golden(const QString& naam, const QByteArray& nu) {
        const QString pad = QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/reports/golden/") + naam;
        QFile f(pad);
        if (!f.exists() && qEnvironmentVariableIsSet("RAPPORT_GOLDEN_SCHRIJVEN") &&
            f.open(QIODevice::WriteOnly))
            f.write(nu), f.close();
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        return f.readAll();
    }
};
