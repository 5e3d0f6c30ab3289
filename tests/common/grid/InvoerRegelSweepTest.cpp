// Every text column of every list screen of both products, typed as a user types: each screen
// opened by its menu item (the master-data screen on each of its tables; a screen several items
// open, from the item that shows its Wijzigen), its first row that takes a change opened with
// Wijzigen, Enter to the column, the keys, Enter until the row is stored, the screen closed with
// its Afsluiten and opened again to read what was stored. The columns come from the screens' own tables
// (`LijstScherm::Kolommen`), so a column added later is typed without a line here.
//
// What every column must do: what is shown is what is stored; a character past the width is
// refused with the width named (in the first-key state too) and changes nothing; nothing is added
// that was not typed; Home, End, F2 and a click keep the text and the character goes to the caret.

#include "common/grid/LijstScherm.h"
#include "platform/FlexGrid.h"
#include "service/ServiceSchema.h"
#include "service/frmStamGegevensNew.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "support/KaartToetsen.h"
#include "support/SweepTekens.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/TypTekst.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace module1ext;

namespace {

// One place where a list is typed in: a menu item and, on the master-data screen, a table.
struct Plek {
    QString item;
    int tabel = -1;
};

using SweepTekens::Eerste;
using SweepTekens::Tekens;

class InvoerRegelSweepTest : public SuiteTest, public ::testing::WithParamInterface<Product> {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        if (GetParam() == Product::Service) {
            ASSERT_TRUE(ServiceSchema::MaakDemo(QDir(ProgramDir()).filePath("Database")));
        } else {
            ASSERT_TRUE(Startup::FillProgramFolder());
        }
        Startup::StartMainWindow(GetParam());
        SchermZicht::HoofdvensterOp(QSize(1600, 1000));
        ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    }

    static QString Paneel() { return MDIForm1::Instance().PanelTekst(3); }
    // Whether the status bar says something since WisMelding, not the window's resting text.
    static bool ZegtIets() {
        const QString p = Paneel();
        return !p.trimmed().isEmpty() && p != GeenMelding && !p.startsWith(Melding::AdministratiesStaanIn) &&
               !p.startsWith(Melding::DatabaseStaatIn);
    }

    // The list screen the place opens, in front; nullptr when it opens none.
    static LijstScherm* Open(const Plek& p, const QString& scherm) {
        // Closed as a user closes it: its Afsluiten button.
        if (auto* open = qobject_cast<LijstScherm*>(FormRegistry::FindByName(scherm)); open && open->isVisible())
            for (int i = 0; QPushButton* b = open->Knop(i); ++i)
                if (b->text().trimmed() == "&Afsluiten" && b->isEnabled() && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
        SluitAlleSchermen();
        QApplication::processEvents();
        MDIForm1::Instance().MenuGekozen(p.item);
        QApplication::processEvents();
        auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(scherm));
        if (!s || !s->isVisible()) return nullptr;
        if (p.tabel >= 0) {
            auto* stam = qobject_cast<frmStamGegevensNew*>(s);
            if (!stam) return nullptr;
            const QRect r = stam->TabelLijst->visualRect(stam->TabelLijst->model()->index(p.tabel, 0));
            QTest::mouseClick(stam->TabelLijst->viewport(), Qt::LeftButton, {}, r.center());
            QApplication::processEvents();
        }
        return s;
    }

    static QPushButton* Knop(LijstScherm& s, const char* tekst) {
        for (int i = 0; QPushButton* b = s.Knop(i); ++i)
            if (b->text().trimmed() == tekst && b->isEnabled() && b->isVisible()) return b;
        return nullptr;
    }
    // Where the change stands, for a message.
    static QString Staat(LijstScherm& s) {
        QWidget* f = QApplication::focusWidget();
        return QStringLiteral(" [rij %1 kol %2 actie '%3' toetsenbord %4 paneel '%5']")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(HuidigeActie, f ? f->objectName() : QStringLiteral("-"), Paneel());
    }

    // The first row that takes a change opened for it (a row the list keeps fixed, as the first
    // VAT codes, refuses Wijzigen: the next one is taken; a list without rows gets one: Invoeren,
    // a key "9"), and Enter up to column `kolom`; false when the change does not come there (the
    // column takes no typing on a change), with `waarom`.
    static bool NaarKolom(LijstScherm& s, int kolom, QString& waarom) {
        auto* g = s.MSHFlexGrid1;
        g->setFocus();
        while (g->Row() > 1 && SchermZicht::Toets(Qt::Key_Up)) {
        }
        if (g->TextMatrix(1, 0).trimmed().isEmpty()) {
            QPushButton* invoeren = Knop(s, "&Invoeren");
            if (!invoeren) return waarom = "lege lijst zonder Invoeren", false;
            QTest::mouseClick(invoeren, Qt::LeftButton);
            QApplication::processEvents();
            TypTekst("9");
            if (HuidigeActie != "Invoeren") return waarom = "Invoeren opent geen regel" + Staat(s), false;
        } else {
            QPushButton* knop = Knop(s, "&Wijzigen");
            if (!knop) {
                QStringList t;
                for (int i = 0; QPushButton* b = s.Knop(i); ++i)
                    t << QStringLiteral("%1/%2/%3").arg(b->text()).arg(b->isEnabled()).arg(b->isVisible());
                return waarom = "geen Wijzigen " + t.join(',') + Staat(s), false;
            }
            QTest::mouseClick(knop, Qt::LeftButton);
            QApplication::processEvents();
            while (HuidigeActie != "Wijzigen") {
                // Wijzigen that opens a card of its own is typed in by the card's sweep.
                if (QWidget* f = QApplication::focusWidget(); !f || !s.isAncestorOf(f))
                    return waarom = "Wijzigen opent een ander scherm" + Staat(s), false;
                const int rij = g->Row();
                if (rij + 1 >= g->Rows() || g->TextMatrix(rij + 1, 0).trimmed().isEmpty())
                    return waarom = "Wijzigen opent geen wijziging" + Staat(s), false;
                g->setFocus();
                SchermZicht::Toets(Qt::Key_Down);
                if (g->Row() != rij + 1 || !(knop = Knop(s, "&Wijzigen")))
                    return waarom = "geen volgende rij met Wijzigen" + Staat(s), false;
                QTest::mouseClick(knop, Qt::LeftButton);
                QApplication::processEvents();
            }
        }
        const int rij = g->Row();
        const QString actie = HuidigeActie;
        for (int n = 0; n < g->Cols() && g->Col() != kolom && HuidigeActie == actie; ++n)
            SchermZicht::Toets(Qt::Key_Return);
        auto* box = s.clsmshflexgrid.EditBox();
        if (HuidigeActie == actie && g->Col() == kolom && g->Row() == rij && box && box->hasFocus()) return true;
        waarom = "Enter komt niet in de kolom" + Staat(s);
        return false;
    }

    // A new row (Invoeren) with key `sleutel`, and Enter up to column `kolom`, as a row is typed
    // in; false when the list takes no new row in the grid.
    static bool NieuweRegelTot(LijstScherm& s, int kolom, const QString& sleutel) {
        QPushButton* invoeren = Knop(s, "&Invoeren");
        if (!invoeren) return false;
        QTest::mouseClick(invoeren, Qt::LeftButton);
        QApplication::processEvents();
        auto* box = s.clsmshflexgrid.EditBox();
        if (HuidigeActie != "Invoeren" || !box || !box->hasFocus() || s.MSHFlexGrid1->Col() != 0) return false;
        TypTekst(sleutel);
        for (int n = 0; n < s.MSHFlexGrid1->Cols() && s.MSHFlexGrid1->Col() != kolom && HuidigeActie == "Invoeren"; ++n)
            SchermZicht::Toets(Qt::Key_Return);
        return HuidigeActie == "Invoeren" && s.MSHFlexGrid1->Col() == kolom && box->hasFocus();
    }

    // Enter until the row is stored; false when it is not.
    static bool Bewaar(LijstScherm& s) {
        const QString actie = HuidigeActie;
        for (int n = 0; n < 2 * s.MSHFlexGrid1->Cols() && HuidigeActie == actie; ++n)
            SchermZicht::Toets(Qt::Key_Return);
        return HuidigeActie != actie;
    }

    // The places of the product: every list screen its menu opens, the master data on each table.
    // A screen several items open (the chart of accounts: to pick from, to keep) is typed in where
    // its Wijzigen or Invoeren is shown, as a user who changes a row goes there.
    static std::vector<std::pair<Plek, QString>> Plekken(Product product) {
        const QString tag = product == Product::Service ? TagService : TagBoekhouding;
        std::vector<std::pair<Plek, QString>> uit;
        QStringList gezien;
        for (const MenuRoute::MenuRegel& r : MenuRoute::Tabel()) {
            if (r.product != tag || r.scherm.isEmpty() || gezien.contains(r.scherm)) continue;
            if (r.scherm == "frmStamGegevensNew") {
                gezien << r.scherm;
                for (int t = 0; t < frmStamGegevensNew::AantalTabellen; ++t)
                    uit.push_back({{r.item, t}, r.scherm});
                continue;
            }
            QString item;
            for (const MenuRoute::MenuRegel& ander : MenuRoute::Tabel()) {
                if (ander.product != tag || ander.scherm != r.scherm) continue;
                if (LijstScherm* s = Open({ander.item}, r.scherm); s && (Knop(*s, "&Wijzigen") || Knop(*s, "&Invoeren"))) {
                    item = ander.item;
                    break;
                }
            }
            gezien << r.scherm;
            uit.push_back({{item.isEmpty() ? r.item : item}, r.scherm});
        }
        SluitAlleSchermen();
        return uit;
    }

    // How the current row is found again when the screen opens anew: its hidden key, or its first
    // column where the list keeps no key (a first row from Invoeren got "9").
    struct RijSleutel {
        int kolom = 0;
        QString tekst;
    };
    static RijSleutel SleutelVan(LijstScherm& s) {
        auto* g = s.MSHFlexGrid1;
        const int sleutelKolom = int(s.Kolommen().size()) - 1;
        if (const QString k = g->TextMatrix(g->Row(), sleutelKolom).trimmed(); !k.isEmpty()) return {sleutelKolom, k};
        const QString k0 = g->TextMatrix(g->Row(), 0).trimmed();
        return {0, k0.isEmpty() ? QStringLiteral("9") : k0};
    }

    // The text column `kolom` of the row `sleutel` names, as the screen opened again shows it from
    // the table.
    static std::optional<QString> Opgeslagen(const Plek& p, const QString& scherm, const RijSleutel& sleutel,
                                             int kolom) {
        LijstScherm* s = Open(p, scherm);
        if (!s) return std::nullopt;
        auto* g = s->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, sleutel.kolom).trimmed() == sleutel.tekst) return g->TextMatrix(r, kolom);
        return std::nullopt;
    }
};

TEST_P(InvoerRegelSweepTest, EveryTextColumnStoresWhatItShowsAndRefusesPastItsWidth) {
    QStringList fouten, overgeslagen;
    int geveegd = 0, nieuw = 0;
    for (const auto& [plek, scherm] : Plekken(GetParam())) {
        LijstScherm* s = Open(plek, scherm);
        if (!s) continue;
        const auto kolommen = s->Kolommen();
        const int sleutelKolom = int(kolommen.size()) - 1;
        const QString naam = scherm + (plek.tabel >= 0 ? QStringLiteral("[%1]").arg(plek.tabel) : QString());
        for (int k = 1; k < sleutelKolom; ++k) {
            const LijstKolom kol = kolommen[k];
            if (kol.uitlijning != platform::FlexGrid::flexAlignLeftCenter || kol.lengte <= 0 || kol.sleutel ||
                k == ComboKolom)
                continue;
            const QString wie = QStringLiteral("%1 %2 (%3)").arg(naam, kol.kop).arg(kol.lengte);
            const int w = kol.lengte;
            QString waarom;
            if (!(s = Open(plek, scherm)) || !NaarKolom(*s, k, waarom)) {
                overgeslagen << wie + ": " + waarom;
                continue;
            }
            auto* box = s->clsmshflexgrid.EditBox();
            const RijSleutel proef = SleutelVan(*s);
            // A column whose first letter is refused takes no text here (a fixed description, a
            // number typed left-aligned).
            TypTekst("E");
            if (box->text() != "E") {
                overgeslagen << wie + ": neemt geen tekst" + Staat(*s);
                continue;
            }
            if (!Bewaar(*s)) {
                overgeslagen << wie + ": de regel wordt niet opgeslagen" + Staat(*s);
                continue;
            }
            if (const auto e = Opgeslagen(plek, scherm, proef, k); e != "E") {
                overgeslagen << wie + ": neemt geen tekst (bewaard '" + e.value_or("?") + "')";
                continue;
            }
            if (!(s = Open(plek, scherm)) || !NaarKolom(*s, k, waarom)) {
                overgeslagen << wie + ": " + waarom;
                continue;
            }
            const RijSleutel sleutel = SleutelVan(*s);
            ++geveegd;
            const QString vol = Tekens(w + 1);
            const QString melding = QStringLiteral("In deze kolom passen niet meer dan %1 tekens.").arg(w);
            // Width + 1 typed into a new row, Enter between the cells: the last refused and said.
            if ((s = Open(plek, scherm)) && s->MSHFlexGrid1->ColData(0) >= 2 &&
                NieuweRegelTot(*s, k, QString::number(99 - nieuw))) {
                const QString nieuweSleutel = QString::number(99 - nieuw++);
                WisMelding();
                TypTekst(vol);
                box = s->clsmshflexgrid.EditBox();
                if (box->text() != Eerste(vol, w))
                    fouten << wie + QStringLiteral(", nieuwe regel: toont '%1', getypt '%2'").arg(box->text(), vol);
                if (Paneel() != melding) fouten << wie + ", nieuwe regel: melding '" + Paneel() + "'";
                WisMelding();
                if (!Bewaar(*s)) {
                    // A new row that stops in a later column asks a value the sweep does not type
                    // (a ledger account, a kind), and says so.
                    const bool gezegd = s->MSHFlexGrid1->Col() > k && ZegtIets();
                    (gezegd ? overgeslagen : fouten)
                        << wie + ", nieuwe regel: de regel wordt niet opgeslagen" +
                               (gezegd ? QString() : QStringLiteral(" en niets zegt waarom")) + Staat(*s);
                } else {
                    const auto opgeslagen = Opgeslagen(plek, scherm, {0, nieuweSleutel}, k);
                    if (opgeslagen != Eerste(vol, w))
                        fouten << wie + QStringLiteral(", nieuwe regel: bewaard '%1', getypt '%2'")
                                            .arg(opgeslagen.value_or("?"), vol);
                }
            }
            // Each case: the keys typed in the column as the change arrives there, what the box
            // must show, and that it is stored.
            auto geval = [&](const QString& soort, const std::function<void()>& toetsen, const QString& verwacht,
                             const QString& melding = {}) {
                QString waarom;
                if (!(s = Open(plek, scherm)) || !NaarKolom(*s, k, waarom)) {
                    fouten << wie + ", " + soort + ": " + waarom;
                    return;
                }
                box = s->clsmshflexgrid.EditBox();
                WisMelding();
                toetsen();
                if (!box) return;
                if (box->text() != verwacht)
                    fouten << wie + ", " + soort + QStringLiteral(": toont '%1', getypt '%2'").arg(box->text(), verwacht);
                if (!melding.isEmpty() && Paneel() != melding)
                    fouten << wie + ", " + soort + QStringLiteral(": melding '%1'").arg(Paneel());
                if (!Bewaar(*s)) {
                    fouten << wie + ", " + soort + ": de regel wordt niet opgeslagen" + Staat(*s);
                    SluitAlleSchermen();
                    return;
                }
                const auto opgeslagen = Opgeslagen(plek, scherm, sleutel, k);
                if (opgeslagen != verwacht)
                    fouten << wie + ", " + soort +
                                  QStringLiteral(": bewaard '%1', getoond '%2'").arg(opgeslagen.value_or("?"), verwacht);
            };
            // Width + 1 in the first-key state: the last refused, said, and nothing else moved.
            geval("breedte+1", [&] {
                TypTekst(Eerste(vol, w));
                const int caret = box->cursorPosition();
                TypTekst(vol.mid(Eerste(vol, w).size()));
                if (box->hasSelectedText() || box->cursorPosition() != caret)
                    fouten << wie + ": de geweigerde toets verplaatst de caret of selecteert";
            }, Eerste(vol, w), melding);
            // A refused character, then Backspace: the last typed character goes, no other.
            geval("geweigerd+Backspace", [&] {
                TypTekst(vol);
                QTest::keyClick(box, Qt::Key_Backspace);
            }, Eerste(vol, w - 1), melding);
            // A blank inside and none around: stored as typed.
            const QString blank = w >= 3 ? Eerste(QStringLiteral("R Zoë"), std::min(5, w - 1)) : QString();
            if (!blank.isEmpty() && w >= 4) {
                geval("blank binnenin", [&] { TypTekst(blank); }, blank);
                // From that stored text: Home, End, F2 and a click keep it, the character goes to the
                // caret.
                const struct {
                    const char* soort;
                    std::function<void()> plaats;
                    bool vooraan;
                } carets[] = {
                    {"Home", [&] { QTest::keyClick(box, Qt::Key_Home); }, true},
                    {"End", [&] { QTest::keyClick(box, Qt::Key_End); }, false},
                    {"F2", [&] { QTest::keyClick(box, Qt::Key_F2); }, false},
                    {"klik", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2)); },
                     false},
                };
                for (const auto& c : carets) {
                    geval(QStringLiteral("%1 vooraf").arg(c.soort), [&] { TypTekst(blank); }, blank);
                    geval(c.soort, [&] {
                        c.plaats();
                        TypTekst("Q");
                    }, c.vooraan ? "Q" + blank : blank + "Q");
                }
            }
        }
    }
    EXPECT_GT(geveegd, 0);
    EXPECT_TRUE(fouten.isEmpty()) << geveegd << " kolommen geveegd; fouten:\n"
                                  << fouten.join('\n').toStdString() << "\nniet te wijzigen:\n"
                                  << overgeslagen.join('\n').toStdString();
    std::cout << "geveegd " << geveegd << "; niet te wijzigen: " << overgeslagen.join(", ").toStdString() << "\n";
}

// Enter on a column left empty: a column that must be filled keeps the row there, says why and
// stores nothing of the row; one that may stay empty lets the row go on. Every column of the
// screens' own tables (`LijstScherm::Kolommen`): emptied in a stored row opened with Wijzigen, and
// reached in a new row whose text columns are typed and whose other columns are left empty; slowly
// and in a burst.
TEST_P(InvoerRegelSweepTest, EnterOnAnEmptyColumnThatMustBeFilledSaysWhyTheRowStays) {
    QStringList fouten, verplicht, overgeslagen;
    int nieuw = 0, geleegd = 0;
    for (const bool burst : {false, true}) {
        const QString tempo = burst ? QStringLiteral(" (stoot)") : QString();
        auto druk = [&](Qt::Key k) { KaartToetsen::Druk(k, {}, burst); };
        // Enter in column `kolom`; true when the row stays there with its change still open.
        auto blijft = [&](LijstScherm& s, int kolom) {
            const QString actie = HuidigeActie;
            const int rij = s.MSHFlexGrid1->Row();
            druk(Qt::Key_Return);
            QApplication::processEvents();
            return HuidigeActie == actie && s.MSHFlexGrid1->Col() == kolom && s.MSHFlexGrid1->Row() == rij;
        };
        for (const auto& [plek, scherm] : Plekken(GetParam())) {
            LijstScherm* s = Open(plek, scherm);
            if (!s) continue;
            const auto kolommen = s->Kolommen();
            const int sleutelKolom = int(kolommen.size()) - 1;
            const QString naam = scherm + (plek.tabel >= 0 ? QStringLiteral("[%1]").arg(plek.tabel) : QString());

            // A stored row, each column emptied in turn.
            for (int k = 1; k < sleutelKolom; ++k) {
                const QString wie = QStringLiteral("%1 %2%3").arg(naam, kolommen[k].kop, tempo);
                QString waarom;
                if (!(s = Open(plek, scherm)) || !NaarKolom(*s, k, waarom)) continue;
                const RijSleutel sleutel = SleutelVan(*s);
                const QString voor = s->MSHFlexGrid1->TextMatrix(s->MSHFlexGrid1->Row(), k);
                // A list without rows got a new one: nothing of it may be stored.
                const bool bewaard =
                    !s->MSHFlexGrid1->TextMatrix(s->MSHFlexGrid1->Row(), sleutelKolom).trimmed().isEmpty();
                auto* box = s->clsmshflexgrid.EditBox();
                druk(Qt::Key_End);
                for (int n = int(box->text().size()); n > 0 && !box->text().isEmpty(); --n)
                    druk(Qt::Key_Backspace);
                QApplication::processEvents();
                if (!box->text().isEmpty()) {
                    overgeslagen << wie + ": laat zich niet leegmaken ('" + box->text() + "')";
                    continue;
                }
                ++geleegd;
                WisMelding();
                if (!blijft(*s, k)) continue;
                verplicht << wie;
                if (!ZegtIets()) fouten << wie + ": Enter blijft op de lege kolom en zegt niet waarom" + Staat(*s);
                if (const auto na = Opgeslagen(plek, scherm, sleutel, k); bewaard ? na != voor : na.has_value())
                    fouten << wie + QStringLiteral(": bewaard '%1', was '%2'").arg(na.value_or("?"), voor);
            }

            // A new row: its key, its text columns typed, the others left empty.
            if (!(s = Open(plek, scherm)) || s->MSHFlexGrid1->ColData(0) < 2) continue;
            const QString sleutel = QString::number(89 - nieuw++);
            if (!NieuweRegelTot(*s, 1, sleutel)) continue;
            for (int k = 1; k < sleutelKolom && HuidigeActie == "Invoeren"; ++k) {
                if (s->MSHFlexGrid1->Col() != k) break;
                const QString wie = QStringLiteral("%1 %2, nieuwe regel%3").arg(naam, kolommen[k].kop, tempo);
                if (kolommen[k].uitlijning == platform::FlexGrid::flexAlignLeftCenter && kolommen[k].lengte >= 5 &&
                    k != ComboKolom)
                    KaartToetsen::Typ(QStringLiteral("Zoë ☕"), burst);
                QApplication::processEvents();
                WisMelding();
                if (!blijft(*s, k)) continue;
                if (!s->clsmshflexgrid.EditBox() || !s->clsmshflexgrid.EditBox()->text().isEmpty()) break;
                verplicht << wie;
                if (!ZegtIets()) fouten << wie + ": Enter blijft op de lege kolom en zegt niet waarom" + Staat(*s);
                // The row stays unstored: opened again, the list has no row with its key.
                if (Opgeslagen(plek, scherm, {0, sleutel}, 0))
                    fouten << wie + ": de halve regel " + sleutel + " is bewaard";
                break;
            }
        }
    }
    EXPECT_GT(geleegd, 0);
    if (GetParam() == Product::Boekhouding) EXPECT_FALSE(verplicht.isEmpty());
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join('\n').toStdString() << "\nverplicht:\n"
                                  << verplicht.join('\n').toStdString();
    std::cout << "verplicht: " << verplicht.join(", ").toStdString()
              << "\nniet leeg te maken: " << overgeslagen.join(", ").toStdString() << "\n";
}

// The ways a user closes a list screen; each must leave it as the next opening expects it.
struct Sluiten {
    const char* naam;
    std::function<void(LijstScherm&)> doe;
};
const Sluiten SluitWegen[] = {
    {"Afsluiten", [](LijstScherm& s) {
         for (int i = 0; QPushButton* b = s.Knop(i); ++i)
             if (b->text().trimmed() == "&Afsluiten") QTest::mouseClick(b, Qt::LeftButton);
     }},
    {"Alt+A", [](LijstScherm&) { SchermZicht::Toets(Qt::Key_A, Qt::AltModifier); }},
    {"sluitknop", [](LijstScherm& s) {
         if (s.SubWindow()) s.SubWindow()->close();
     }},
    {"Esc", [](LijstScherm&) {
         for (int n = 0; n < 3 && SchermZicht::Toets(Qt::Key_Escape);)
             ++n;
     }},
    {"ander menu", [](LijstScherm&) { SluitAlleSchermen(); }},
};

// Lists and the master data: a row changed with Wijzigen (stored, or left open), the screen closed
// in each way a user closes it and opened again from its menu: Wijzigen is there and a change
// typed with it is stored.
TEST_P(InvoerRegelSweepTest, WijzigenWorksAfterAChangeWhateverClosedTheScreen) {
    const std::vector<std::pair<Plek, QString>> plekken =
        GetParam() == Product::Service
            ? std::vector<std::pair<Plek, QString>>{{{"mnuStamgegevens", frmStamGegevensNew::Machines},
                                                     "frmStamGegevensNew"},
                                                    {{"mnuStamgegevens", frmStamGegevensNew::Facturatie},
                                                     "frmStamGegevensNew"}}
            : std::vector<std::pair<Plek, QString>>{{{"mnuGrootboekRekeningenKostenPlaats"}, "frmKostenPlaatsNew"},
                                                    {{"mnuFacturenArtikelen"}, "frmArtikelenNew"},
                                                    {{"mnuGrootboekgroepen"}, "frmGrootboekGroepenNew"}};
    int n = 0;
    for (const auto& [plek, scherm] : plekken) {
        for (const Sluiten& weg : SluitWegen) {
            for (const bool bewaard : {true, false}) {
                const QString wie = QStringLiteral("%1[%2] %3 %4")
                                        .arg(scherm)
                                        .arg(plek.tabel)
                                        .arg(weg.naam, bewaard ? "na bewaren" : "met open wijziging");
                LijstScherm* s = Open(plek, scherm);
                ASSERT_NE(s, nullptr) << wie.toStdString();
                // The first text column the list takes a change in.
                const auto kolommen = s->Kolommen();
                int k = 1;
                while (k < int(kolommen.size()) && (kolommen[k].uitlijning != platform::FlexGrid::flexAlignLeftCenter ||
                                                    kolommen[k].lengte < 4 || kolommen[k].sleutel))
                    ++k;
                ASSERT_LT(k, int(kolommen.size()) - 1) << wie.toStdString();
                QString waarom;
                ASSERT_TRUE(NaarKolom(*s, k, waarom)) << wie.toStdString() << waarom.toStdString();
                const RijSleutel sleutel = SleutelVan(*s);
                TypTekst(QStringLiteral("Zoë %1").arg(++n));
                if (bewaard) ASSERT_TRUE(Bewaar(*s)) << wie.toStdString() << Staat(*s).toStdString();

                weg.doe(*s);
                QApplication::processEvents();
                ASSERT_FALSE(s->isVisible()) << wie.toStdString() << ": het scherm is niet dicht";
                MDIForm1::Instance().MenuGekozen(plek.item);
                QApplication::processEvents();
                s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(scherm));
                ASSERT_TRUE(s && s->isVisible()) << wie.toStdString();
                if (plek.tabel >= 0) {
                    auto* stam = qobject_cast<frmStamGegevensNew*>(s);
                    const QRect r = stam->TabelLijst->visualRect(stam->TabelLijst->model()->index(plek.tabel, 0));
                    QTest::mouseClick(stam->TabelLijst->viewport(), Qt::LeftButton, {}, r.center());
                    QApplication::processEvents();
                }
                EXPECT_NE(Knop(*s, "&Wijzigen"), nullptr) << wie.toStdString() << ": Wijzigen staat uit";
                if (!NaarKolom(*s, k, waarom)) {
                    ADD_FAILURE() << wie.toStdString() << ": " << waarom.toStdString();
                    continue;
                }
                const QString daarna = QStringLiteral("Noël ☕ %1").arg(n);
                TypTekst(daarna);
                ASSERT_TRUE(Bewaar(*s)) << wie.toStdString() << Staat(*s).toStdString();
                EXPECT_EQ(Opgeslagen(plek, scherm, sleutel, k), daarna) << wie.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Producten, InvoerRegelSweepTest, ::testing::Values(Product::Boekhouding, Product::Service),
                         [](const auto& info) { return info.param == Product::Service ? "Service" : "Boekhouding"; });

} // namespace
