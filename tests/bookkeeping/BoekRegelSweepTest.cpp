// Every typed text column of the entry grids, the booking screen's line and an invoice's
// free-text line, typed as a user types: the screen opened as its menu opens it, Enter along the
// stored line to the column, the keys, Enter until the line is saved, then the stored line read
// back. The columns come from the screens' own tables (`Kolommen`), so a column added later is
// typed without a line here.
//
// What every column must do: what is shown is what is stored; a character past the width is
// refused with the width named (in the first-key state too) and changes nothing; nothing is added
// that was not typed; a refused character then Backspace takes only the last typed one; Home, End,
// F2 and a click keep the text and the character goes to the caret.

#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/InvoerGridTestHelpers.h"
#include "support/SweepTekens.h"

using namespace module1ext;
using SweepTekens::Eerste;
using SweepTekens::Tekens;

namespace {

class BoekRegelSweepTest : public InvoerGridTest {};

TEST_F(BoekRegelSweepTest, EveryTypedTextColumnOfTheEntryGridsStoresWhatItShows) {
    // A bank line and an invoice of debtor 40 with one free-text line.
    voeg({.regel = 2, .s = "BANK", .reken = 4300, .tegen = 1020, .datum = "2024-03-15", .centen = 10000, .oms = "Huur"});
    factuur(1, 40, 3, "2024-03-15", {{1000, 1}});
    const qint64 vrijeRegel = 6;
    ASSERT_EQ(db().Scalar("SELECT Art_Nummer FROM TABELB WHERE Regel=?", {vrijeRegel}).toLongLong(), -1);

    // The stored text of a column; nullopt: no field known for it.
    auto opgeslagen = [&](bool boeking, int kolom) -> std::optional<QString> {
        if (boeking && kolom == B::Omschrijving)
            return db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=2").toString();
        if (!boeking && kolom == E::Artikelen)
            return FactuurOmschrijving::VrijeTekst(
                db().Scalar("SELECT Omschrijv FROM TABELB WHERE Regel=?", {vrijeRegel}).toString());
        return std::nullopt;
    };

    QStringList fouten, overgeslagen, gezien;
    for (const bool boeking : {true, false}) {
        auto open = [&]() -> LijstScherm* {
            if (boeking) return OpenBoeking("BANK");
            return OpenFactuur(1);
        };
        LijstScherm* s = open();
        ASSERT_NE(s, nullptr) << Paneel3().toStdString();
        const auto kolommen = s->Kolommen();
        for (int k = 1; k < int(kolommen.size()); ++k) {
            const LijstKolom kol = kolommen[size_t(k)];
            if (kol.sleutel || kol.uitlijning != platform::FlexGrid::flexAlignLeftCenter || kol.lengte <= 0) continue;
            const QString wie = QStringLiteral("%1 %2 (%3)").arg(boeking ? "boeking" : "factuur", kol.kop).arg(kol.lengte);
            const int w = kol.lengte;
            // A column that Enter passes by, or whose first letter is refused, takes no typing.
            if (!(s = open()) || !EnterNaar(*s, k)) {
                overgeslagen << wie + ": Enter komt er niet";
                continue;
            }
            TypTekst("E");
            if (s->clsmshflexgrid.EditBox()->text() != "E") {
                overgeslagen << wie + ": neemt geen tekst";
                continue;
            }
            SluitAlleSchermen();
            gezien << kol.kop;
            const QString vol = Tekens(w + 1);
            const QString melding = QStringLiteral("In deze kolom passen niet meer dan %1 tekens.").arg(w);

            // Each case: the keys typed in the column as Enter arrives there, what the box must
            // show, and that it is stored and shown so after the save.
            auto geval = [&](const QString& soort, const std::function<void(QLineEdit&)>& toetsen, const QString& verwacht,
                             const QString& verwachteMelding = {}) {
                const QString waar = wie + ", " + soort;
                if (!(s = open()) || !EnterNaar(*s, k)) {
                    fouten << waar + ": Enter komt niet in de kolom; " + Paneel3();
                    return;
                }
                auto* g = s->MSHFlexGrid1;
                const int rij = g->Row();
                QLineEdit* box = s->clsmshflexgrid.EditBox();
                WisMelding();
                toetsen(*box);
                if (box->text() != verwacht)
                    fouten << waar + QStringLiteral(": toont '%1', verwacht '%2'").arg(box->text(), verwacht);
                if (!verwachteMelding.isEmpty() && Paneel3() != verwachteMelding)
                    fouten << waar + QStringLiteral(": melding '%1'").arg(Paneel3());
                if (!Bewaar(*s, rij)) {
                    fouten << waar + QStringLiteral(": de regel wordt niet opgeslagen (rij %1 kolom %2, toetsenbord %3); %4")
                                         .arg(g->Row())
                                         .arg(g->Col())
                                         .arg(QString::fromStdString(Focus()), Paneel3());
                    return;
                }
                if (const auto o = opgeslagen(boeking, k); !o)
                    fouten << waar + ": geen opgeslagen veld bekend voor deze kolom";
                else if (*o != verwacht)
                    fouten << waar + QStringLiteral(": bewaard '%1', getoond '%2'").arg(*o, verwacht);
                if (g->TextMatrix(rij, k) != verwacht)
                    fouten << waar + QStringLiteral(": na het opslaan toont de cel '%1'").arg(g->TextMatrix(rij, k));
            };
            // Width + 1 in the first-key state: the last refused, said, and nothing else moved.
            geval("breedte+1", [&](QLineEdit& box) {
                TypTekst(Eerste(vol, w));
                const int caret = box.cursorPosition();
                TypTekst(vol.mid(Eerste(vol, w).size()));
                if (box.hasSelectedText() || box.cursorPosition() != caret)
                    fouten << wie + ": de geweigerde toets verplaatst de caret of selecteert";
            }, Eerste(vol, w), melding);
            // A refused character, then Backspace: the last typed character goes, no other.
            geval("geweigerd+Backspace", [&](QLineEdit& box) {
                TypTekst(vol);
                QTest::keyClick(&box, Qt::Key_Backspace);
            }, Eerste(vol, w - 1), melding);
            // A blank inside and none around: stored as typed.
            const QString blank = Eerste(QStringLiteral("R Zoë 😀"), std::min(7, w - 1));
            geval("blank binnenin", [&](QLineEdit&) { TypTekst(blank); }, blank);
            // From that stored text: Home, End, F2 and a click keep it, the character goes to the caret.
            const struct {
                const char* soort;
                std::function<void(QLineEdit&)> plaats;
                bool vooraan;
            } carets[] = {
                {"Home", [](QLineEdit& box) { QTest::keyClick(&box, Qt::Key_Home); }, true},
                {"End", [](QLineEdit& box) { QTest::keyClick(&box, Qt::Key_End); }, false},
                {"F2", [](QLineEdit& box) { QTest::keyClick(&box, Qt::Key_F2); }, false},
                {"klik", [](QLineEdit& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() / 2)); },
                 false},
            };
            for (const auto& c : carets) {
                geval(QStringLiteral("%1 vooraf").arg(c.soort), [&](QLineEdit&) { TypTekst(blank); }, blank);
                geval(c.soort, [&](QLineEdit& box) {
                    c.plaats(box);
                    TypTekst("Q");
                }, c.vooraan ? "Q" + blank : blank + "Q");
            }
        }
    }
    for (const char* kop : {"Omschrijving", "Artikelen"})
        EXPECT_TRUE(gezien.contains(kop)) << kop << " is never typed in; " << overgeslagen.join("; ").toStdString();
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join('\n').toStdString() << "\nniet getypt: "
                                  << overgeslagen.join("; ").toStdString();
}

} // namespace
