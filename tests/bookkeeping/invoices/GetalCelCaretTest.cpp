// Every number cell of the entry grids (the booking screen's line, an invoice line) changed from a
// caret the user chose: Home, End, F2 or a click keep the number and the digit goes where the caret
// is, typed slowly and in one burst. The columns are the screens' own: each typed column whose
// template has a decimal sign. What the cell shows before Enter is what the line stores and what
// the cell shows after the save.
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/InvoerGridTestHelpers.h"

using namespace module1ext;

namespace {

using F = frmFactuurenArtikelenNew;

// A caret step and what it leaves of the number shown before it.
struct GetalCaret {
    const char* naam;
    std::vector<InvoerStap> stappen;
    std::function<QString(const QString&)> verwacht;
};

// A shown number as a count of its smallest unit ("1.210,5" with 3 decimals is 1210500).
qint64 AlsGetal(const QString& t, int decimalen) {
    QString s = t;
    s.remove('.');
    const qsizetype komma = s.indexOf(',');
    const QString heel = komma < 0 ? s : s.left(komma);
    const QString deel = (komma < 0 ? QString() : s.mid(komma + 1)).leftJustified(decimalen, '0').left(decimalen);
    return (heel + deel).toLongLong();
}

class GetalCelCaretTest : public InvoerGridTest {};

TEST_F(GetalCelCaretTest, AChosenCaretKeepsEveryNumberAndTheDigitIsStoredWhereItWasShown) {
    const GetalCaret carets[] = {
        {"Home", {{Qt::Key_Home}, Teken('1')}, [](const QString& t) { return "1" + t; }},
        {"End, Backspace", {{Qt::Key_End}, {Qt::Key_Backspace}, Teken('4')},
         [](const QString& t) { return t.chopped(1) + "4"; }},
        {"F2, Backspace", {{Qt::Key_F2}, {Qt::Key_Backspace}, Teken('4')},
         [](const QString& t) { return t.chopped(1) + "4"; }},
        {"klik", {{.klik = true}, Teken('1')}, [](const QString& t) { return "1" + t; }},
        // Backspace where the caret is, not at the end; Delete as the last key before Enter.
        {"Home, Right, Backspace", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_Backspace}, Teken('3')},
         [](const QString& t) { return "3" + t.mid(1); }},
        {"Home, Delete", {{Qt::Key_Home}, {Qt::Key_Delete}}, [](const QString& t) { return t.mid(1); }},
    };
    // A bank line of 1.000,00 with 21 % VAT (shown with its VAT) and an invoice with one
    // article line: 2 of article 1 at its price of 10.
    voeg({.regel = 2, .s = "BANK", .reken = 4300, .tegen = 1020, .datum = "2024-03-15", .centen = 100000, .code = 1,
          .btwrek = 1701, .btwCenten = 21000});
    {
        auto& e = NieuweFactuur("Levering");
        ASSERT_TRUE(e.isVisible());
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, 1, "2"));
        Toets(Qt::Key_Return);
        SluitAlleSchermen();
    }
    const qint64 factuurRegel =
        db().Scalar("SELECT Regel FROM TABELB WHERE Art_Nummer=1 AND DB_SOORT='F' AND SubAdmin='F'").toLongLong();
    ASSERT_GT(factuurRegel, 0);
    // Each case starts from the lines as they were stored first.
    const QString factuurOms = db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=?", {factuurRegel}).toString();
    const qint64 factuurBedrag = db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=?", {factuurRegel}).toLongLong();
    auto zetTerug = [&] {
        return db().Exec("UPDATE TABELB SET Bedrag=100000, BTW_BEDRAG=21000 WHERE Regel=2") &&
               db().Exec("UPDATE TABELB SET Omschrijv=?, Bedrag=? WHERE Regel=?",
                         {factuurOms, factuurBedrag, factuurRegel});
    };
    // What the line stores for a column, in the column's smallest unit; nullopt: no field known.
    auto opgeslagen = [&](bool boeking, int kolom) -> std::optional<qint64> {
        if (boeking) {
            auto q = db().Query("SELECT Bedrag, BTW_BEDRAG FROM TABELB WHERE Regel=2");
            if (!q || !q->next()) return std::nullopt;
            // The amount shows the line with its VAT.
            if (kolom == B::Bedrag) return q->value(0).toLongLong() + q->value(1).toLongLong();
            if (kolom == B::BTWBed) return q->value(1).toLongLong();
            return std::nullopt;
        }
        const auto v = FactuurOmschrijving::LeesArtikel(
            db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=?", {factuurRegel}).toString());
        if (!v) return std::nullopt;
        if (kolom == F::Aantal) return v->aantal;
        if (kolom == F::Prijs) return v->prijs;
        if (kolom == F::Korting) return v->korting;
        return std::nullopt;
    };

    QStringList fouten, gezien;
    for (const bool boeking : {true, false}) {
        auto open = [&]() -> LijstScherm* {
            if (!zetTerug()) return nullptr;
            if (boeking) return OpenBoeking("BANK");
            return OpenFactuur(1);
        };
        LijstScherm* s = open();
        ASSERT_NE(s, nullptr) << Paneel3().toStdString();
        const auto kolommen = s->Kolommen();
        const auto& sjabloon = s->SchermRegels().sjabloon;
        ASSERT_TRUE(sjabloon);
        for (int k = 1; k < int(kolommen.size()); ++k) {
            const LijstKolom& kol = kolommen[size_t(k)];
            if (kol.sleutel || kol.uitlijning != platform::FlexGrid::flexAlignRightCenter || kol.lengte <= 0) continue;
            const int komma = sjabloon(1, k, kol.lengte, 3).kommaPlek;
            if (komma < 1 || komma > kol.lengte) continue;
            const int decimalen = kol.lengte - komma;
            for (const GetalCaret& c : carets) {
                for (const bool burst : {false, true}) {
                    const QString wie = QStringLiteral("%1 %2, %3 %4")
                                            .arg(boeking ? "boeking" : "factuur", kol.kop, c.naam,
                                                 burst ? "in een burst" : "traag");
                    if (!(s = open())) {
                        fouten << wie + ": het scherm opent niet; " + Paneel3();
                        continue;
                    }
                    auto* g = s->MSHFlexGrid1;
                    const int rij = g->Row();
                    // Enter passes a computed amount by: nothing is typed there.
                    if (!EnterNaar(*s, k)) break;
                    QLineEdit* box = s->clsmshflexgrid.EditBox();
                    const QString oud = box->text();
                    const QString verwacht = c.verwacht(oud);
                    WisMelding();
                    Stuur(*box, c.stappen, burst);
                    const QString getoond = box->text();
                    if (getoond != verwacht)
                        fouten << wie + QStringLiteral(": toont '%1' na '%2', verwacht '%3' (melding '%4')")
                                            .arg(getoond, oud, verwacht, Paneel3());
                    if (g->TextMatrix(rij, k) != getoond)
                        fouten << wie + QStringLiteral(": de cel houdt '%1', het vak toont '%2'")
                                            .arg(g->TextMatrix(rij, k), getoond);
                    if (!Bewaar(*s, rij)) {
                        fouten << wie + ": de regel wordt niet opgeslagen; " + Paneel3();
                        continue;
                    }
                    gezien << kol.kop;
                    const auto bewaard = opgeslagen(boeking, k);
                    if (!bewaard)
                        fouten << wie + ": geen opgeslagen veld bekend voor deze kolom";
                    else if (*bewaard != AlsGetal(getoond, decimalen))
                        fouten << wie + QStringLiteral(": bewaard %1, getoond '%2'").arg(*bewaard).arg(getoond);
                    if (AlsGetal(g->TextMatrix(rij, k), decimalen) != AlsGetal(getoond, decimalen))
                        fouten << wie + QStringLiteral(": na het opslaan toont de cel '%1', getoond was '%2'")
                                            .arg(g->TextMatrix(rij, k), getoond);
                }
            }
        }
    }
    for (const char* kop : {"Bedrag", "BTWBed", "Aantal", "Prijs", "Korting"})
        EXPECT_TRUE(gezien.contains(kop)) << kop << " is never typed in";
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join('\n').toStdString();
}

} // namespace
