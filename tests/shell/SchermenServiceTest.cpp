// Every screen of the service product's menu table opened as its item opens it, with the main
// window at a laptop's and a desktop's size: in view inside the work area at its design size,
// the keyboard in an input; closed as a user closes it (Alt+A, Esc) and opened again, the same.
// A screen added to the menu table joins by its row. With customers, machines and visits as long
// and wide as real ones, every screen shows each text whole.

#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/TestFixture.h"

#include <QApplication>

using namespace module1ext;

namespace {

// Menu rows left out, and why.
const QStringList Uitgezonderd = {
    // shows the program's version over everything and goes by itself; no input, no close key
    "mnuSplashDUVA",
};

// Screens that Esc does not close, and why (Alt+A or their own button does).
const QStringList GeenEsc = {
    // the computer-name box keeps Esc for its text field; "Afsluiten" closes it
    "frmComputerNaam",
};

class SchermenServiceTest : public SuiteTest, public ::testing::WithParamInterface<QSize> {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Service);
        SchermZicht::HoofdvensterOp(GetParam());
    }
};

TEST_P(SchermenServiceTest, EveryScreenOpensInViewWithTheKeyboardInAnInputAlsoAfterClosingAndReopening) {
    const auto rijen = SchermZicht::MenuSchermen(QString::fromLatin1(TagService), Uitgezonderd);
    ASSERT_FALSE(rijen.empty());
    for (const MenuRoute::MenuRegel* r : rijen) {
        SCOPED_TRACE(r->item.toStdString());
        const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> sluiters[] = {
            {"Alt+A", {Qt::Key_A, Qt::AltModifier}}, {"Esc", {Qt::Key_Escape, Qt::NoModifier}}};
        for (const auto& [naam, toets] : sluiters) {
            for (int keer = 0; keer < 2; ++keer) {
                MDIForm1::Instance().MenuGekozen(r->item);
                QApplication::processEvents();
                auto* f = qobject_cast<Form*>(FormRegistry::FindByName(r->scherm));
                ASSERT_TRUE(f) << MDIForm1::Instance().PanelTekst(3).toStdString();
                const QStringList fout = SchermZicht::Fouten(*f);
                EXPECT_TRUE(fout.isEmpty()) << r->scherm.toStdString() << (keer ? " opnieuw na " : " ")
                                            << naam << ": " << fout.join("; ").toStdString();
                if (keer == 1) break;
                if ((toets.second == Qt::AltModifier && !SchermZicht::HeeftAfsluitToets(*f)) ||
                    (toets.first == Qt::Key_Escape && GeenEsc.contains(r->scherm))) {
                    f->Unload(); // no button carries Alt+A here
                    continue;
                }
                SchermZicht::Toets(toets.first, toets.second);
                // Esc in a card's field first takes the keyboard to its buttons; the user presses
                // it again there, once the first press has done its work.
                WachtTot([&] { return !IsZichtbaar(*f) || !SchermZicht::KnopIngedrukt(*f); });
                if (IsZichtbaar(*f)) SchermZicht::Toets(toets.first, toets.second);
                EXPECT_TRUE(WachtTot([&] { return !IsZichtbaar(*f); }, 1000))
                    << naam << " sluit " << r->scherm.toStdString() << " niet; toetsenbord op "
                    << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
                f->Unload();
            }
            SluitAlleSchermen();
        }
    }
}

TEST_P(SchermenServiceTest, EveryScreenShowsItsTextsWholeOverRealisticData) {
    auto& db = *DatabaseVerbinding;
    const QString naam = QStringLiteral("Woningbouw Müller & Zoë BV 🍞");
    ASSERT_TRUE(db.Exec("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, "
                        "Field10, Field11, Field15, Field25, Field26, Field27, Field28, Field29, Field32, Field33, "
                        "Field34) VALUES ('99.999', ?, 'Burgemeester Wijnbergstraat 128', '9999 ZZ', "
                        "'Sint-Oedenrode', 'Noord-Brabant', 'NEDERLAND', '0413-123456', 'Per bezoek', "
                        "'Zoë van der Wiel-Öztürk', 'administratie@woningbouw-muller.nl', 'Woningbouw', "
                        "'Sleutel bij de buren 🔑', '12-25 38-25', 'wacht', 'wacht', '1', '4', '0')",
                        {naam}))
        << db.LastError().toStdString();
    ASSERT_TRUE(db.Exec("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, "
                        "Field9, Field10, Field19) VALUES ('002.0010', '99.999', '1', 'AF2-20251234', "
                        "'Meterkast achter de garage', 'Aquaflow', 'Zoë', '1234567,89', '28-02-2025', "
                        "'15-03-2025', '12-25 38-25')"))
        << db.LastError().toStdString();
    ASSERT_TRUE(db.Exec("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field6, Field14) VALUES "
                        "('002.0010', '99.999', '1', '2025-12-31', 'PB', 'SB', 'Harsbed gespoeld, café 🍞')"))
        << db.LastError().toStdString();
    const auto rijen = SchermZicht::MenuSchermen(QString::fromLatin1(TagService), Uitgezonderd);
    ASSERT_FALSE(rijen.empty());
    for (const MenuRoute::MenuRegel* r : rijen) {
        SCOPED_TRACE(r->item.toStdString());
        MDIForm1::Instance().MenuGekozen(r->item);
        QApplication::processEvents();
        auto* f = qobject_cast<Form*>(FormRegistry::FindByName(r->scherm));
        if (!f || !f->isVisible()) {
            ADD_FAILURE() << r->item.toStdString() << ": geen scherm " << r->scherm.toStdString() << "; "
                          << MDIForm1::Instance().PanelTekst(3).toStdString();
        } else {
            const QStringList fout = TekstZicht::Ingekort(*f) + TekstZicht::PuntDecimalen(*f);
            EXPECT_TRUE(fout.isEmpty()) << r->item.toStdString() << " (" << r->scherm.toStdString() << "):\n  "
                                        << fout.join("\n  ").toStdString();
        }
        SluitAlleSchermen();
    }
}

INSTANTIATE_TEST_SUITE_P(Hoofdvenster, SchermenServiceTest,
                         ::testing::Values(QSize(1280, 800), QSize(1920, 1080)), [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
