// Every screen of the bookkeeping product opened as a user opens it -- through its menu item, or
// from the screen that opens it -- with the main window at a laptop's and a desktop's size:
// the screen stands in view inside the work area at its design size, with the keyboard in an
// input; closed as a user closes it (Alt+A, Esc) and opened again, it does so once more.
// A screen added to the menu table joins by its row. Over an administration with every booking
// shape and the long values of real use, every screen shows each text whole.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/DagboekOpslag.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "support/AlleRegelVormen.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace module1ext;

namespace {

// Rows whose screen takes Alt+A as a question first, and why (Esc is tried all the same).
const QStringList GeenAltA = {
    // "&Afsluiten" first shows the check of last year's figures and keeps the screen open
    "mnuInstellingenGrootboekRekeningen",
};

// Menu rows left out, and why.
const QStringList Uitgezonderd = {
    // shows the program's version over everything and goes by itself; no input, no close key
    "mnuSplashKEL",
    // prints the chart at once into the print preview, which is what stays in view
    "mnuAfdrukkenRekeningenSchema",
    // the statements compute their figures and hand the report to the print preview at once,
    // unloading themselves; the preview is what stays in view
    "mnuPeriodiekenExploitatierekening",
    "mnuPeriodiekenExploitatierekeningKort",
    "mnuPeriodiekenBalans",
    "mnuPeriodiekenBalansKort",
    "mnuPeriodiekenVermogensVerloop",
    "mnuPeriodiekenVermogensVerloopKort",
    "mnuAfdrukkenSaldivandeRekeningen",
};

struct Rij {
    QString naam;                        // what the failure names
    QString scherm;                      // the screen that must stand in front
    std::function<bool()> open;          // opens it as a user does; false when that failed
    std::function<void()> opruimen = {}; // after the row: back to the home screen
};

class SchermenZoalsGebruikerTest : public SuiteTest, public ::testing::WithParamInterface<QSize> {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(GetParam());
        ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    }

    static bool Kies(const QString& item) {
        MDIForm1::Instance().MenuGekozen(item);
        QApplication::processEvents();
        return true;
    }
    static Form* Vind(const QString& naam) { return qobject_cast<Form*>(FormRegistry::FindByName(naam)); }

    // The booking screen of the journal list's row of `dagboek`, opened with Enter (or the screen
    // `scherm` the list of menu item `item` opens for it).
    static bool OpenDagboek(const QString& dagboek, const QString& item = QStringLiteral("mnuDagBoeken"),
                            const QString& scherm = QString(SchermNaam::frmBalans1New)) {
        Kies(item);
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        if (!lijst || !lijst->isVisible()) return false;
        auto* g = lijst->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == dagboek) {
                for (int n = 1; n < r; ++n)
                    SchermZicht::Toets(Qt::Key_Down);
                SchermZicht::Toets(Qt::Key_Return);
                Form* s = Vind(scherm);
                return s && s->isVisible();
            }
        return false;
    }
    // The screen that Enter on the journal list's row of `dagboek` opens.
    static bool OpenDagboekScherm(const QString& dagboek, QLatin1String scherm,
                                  const QString& item = QStringLiteral("mnuDagBoeken")) {
        Kies(item);
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        if (!lijst || !lijst->isVisible()) return false;
        auto* g = lijst->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == dagboek) {
                while (g->Row() < r)
                    SchermZicht::Toets(Qt::Key_Down);
                while (g->Row() > r)
                    SchermZicht::Toets(Qt::Key_Up);
                SchermZicht::Toets(Qt::Key_Return);
                Form* s = Vind(QString(scherm));
                return s && s->isVisible();
            }
        return false;
    }
    // One invoice of a debtor in the booking period, for the screens that show an invoice.
    static bool MaakFactuur() {
        auto& db = *DatabaseVerbinding;
        if (db.Scalar("SELECT 1 FROM TABELB WHERE DB_SOORT='F' AND Faktuur=9001").isValid()) return true;
        const QString van = QDate::fromString(BoekingsPeriodeVan, "dd-MM-yyyy").toString("yyyy-MM-dd");
        return db.Exec("INSERT OR IGNORE INTO TABELD (num, naam) VALUES (9001, 'Klant')") &&
               db.Exec("INSERT INTO TABELB (S, DB_SOORT, Regel, periode, Reken, Tegen_REKE, SubAdmin, Relat, "
                       "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, "
                       "KOSTPLAATS) "
                       "SELECT 'FAKTUU', 'F', COALESCE(MAX(Regel),0)+1, 1, 1300, 0, 'D', 9001, 9001, ?, 0, "
                       "'Test', 9001, 0, 0, 0, 0 FROM TABELB",
                       {van});
    }
    static void Typ(const QString& t) {
        for (QChar c : t)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
    // The booking screen and its pickers closed, whatever line stands half typed (the user
    // would walk back with Esc; the row's subject is the picker, not that walk).
    static void SluitBoeking() {
        for (const char* naam : {"frmGrootboekenNew", "frmKostenPlaatsNew", "frmCrediteurenNew"})
            if (Form* k = Vind(naam); k && k->IsLoaded()) k->Unload();
        if (auto* s = FormRegistry::Find<frmBalans1New>(); s && s->IsLoaded()) {
            HuidigeKolom = 0;
            s->UnloadWithoutAsking();
        }
    }

    // Checks the screen as it stands; on a fault, says what and where.
    static bool Zie(const Rij& rij, const QString& moment) {
        Form* f = Vind(rij.scherm);
        if (!f) {
            ADD_FAILURE() << rij.naam.toStdString() << " " << moment.toStdString() << ": geen scherm "
                          << rij.scherm.toStdString() << "; "
                          << MDIForm1::Instance().PanelTekst(3).toStdString();
            return false;
        }
        const QStringList fout = SchermZicht::Fouten(*f);
        if (!fout.isEmpty()) {
            ADD_FAILURE() << rij.naam.toStdString() << " (" << rij.scherm.toStdString() << ") "
                          << moment.toStdString() << ": " << fout.join("; ").toStdString() << " | "
                          << MDIForm1::Instance().PanelTekst(3).toStdString();
            return false;
        }
        return true;
    }

    static void Loop(const Rij& rij) {
        const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> sluiters[] = {
            {"Alt+A", {Qt::Key_A, Qt::AltModifier}}, {"Esc", {Qt::Key_Escape, Qt::NoModifier}}};
        for (const auto& [naam, toets] : sluiters) {
            if (!rij.open()) {
                ADD_FAILURE() << rij.naam.toStdString() << ": opent niet; "
                              << MDIForm1::Instance().PanelTekst(3).toStdString();
                break;
            }
            if (!Zie(rij, "geopend")) break;
            Form* f = Vind(rij.scherm);
            // Alt+A is a user's way out only where one button carries that key.
            if (toets.second == Qt::AltModifier &&
                (!SchermZicht::HeeftAfsluitToets(*f) || GeenAltA.contains(rij.naam))) {
                f->Unload();
                continue;
            }
            SchermZicht::Toets(toets.first, toets.second);
            // A screen may ask once before it goes (the previous-year check of the chart's
            // settings); the user presses again once the first press has done its work.
            WachtTot([&] { return !IsZichtbaar(*f) || !SchermZicht::KnopIngedrukt(*f); });
            if (IsZichtbaar(*f)) SchermZicht::Toets(toets.first, toets.second);
            if (!WachtTot([&] { return !f || !IsZichtbaar(*f); }, 1000)) {
                ADD_FAILURE() << rij.naam.toStdString() << ": " << naam
                              << " sluit het scherm niet; toetsenbord op "
                              << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
                f->Unload();
            }
            if (!rij.open()) {
                ADD_FAILURE() << rij.naam.toStdString() << ": opent niet opnieuw na " << naam;
                break;
            }
            if (!Zie(rij, QStringLiteral("opnieuw geopend na ") + naam)) break;
            if (rij.opruimen) rij.opruimen();
            SluitAlleSchermen();
        }
        if (rij.opruimen) rij.opruimen();
        SluitAlleSchermen();
    }

    // Every screen of the product as a row: the menu's, then those opened from other screens.
    static std::vector<Rij> Rijen() {
        std::vector<Rij> rijen;
        for (const MenuRoute::MenuRegel* r :
             SchermZicht::MenuSchermen(QString::fromLatin1(TagBoekhouding), Uitgezonderd))
            rijen.push_back({r->item, r->scherm, [item = r->item] { return Kies(item); }});

        // Screens opened from other screens.
        const QString balans = QString(SchermNaam::frmBalans1New);
        rijen.push_back({"boekingsscherm vanuit de dagboekenlijst", balans, [] { return OpenDagboek("KAS"); }});
        // The journal overview and the invoice check, from the journal list of their menu codes.
        const QString overzicht = QString(SchermNaam::frmBalans2New);
        rijen.push_back({"dagboekoverzicht vanuit de dagboekenlijst", overzicht,
                         [overzicht] { return OpenDagboek("KAS", "mnuOverzichten", overzicht); }});
        rijen.push_back({"controle facturen vanuit de dagboekenlijst", overzicht, [overzicht] {
                             return OpenDagboek("FAKTUU", "mnuFacturenControleFacturen", overzicht);
                         }});
        // The print preview, as a report hands its text to it (the chart of accounts).
        rijen.push_back({"afdrukvoorbeeld van het rekeningschema", QStringLiteral("frmPreview"),
                         [] { return Kies("mnuAfdrukkenRekeningenSchema"); }});
        // The account picker: a letter in the account column of a new line.
        rijen.push_back({"rekeningkiezer", QString(SchermNaam::frmGrootboekenNew),
                         [] {
                             SluitBoeking();
                             if (!OpenDagboek("KAS")) return false;
                             // The screen opens in the new line's account cell; elsewhere Enter
                             // takes the user there.
                             if (auto* b = FormRegistry::Find<frmBalans1New>(); b && b->MSHFlexGrid1->Col() != 1)
                                 SchermZicht::Toets(Qt::Key_Return);
                             Typ("k");
                             return true;
                         },
                         &SluitBoeking});
        // The invoice choice: Enter on the invoicing journal.
        rijen.push_back({"factuurkeuze vanuit de dagboekenlijst", QString(SchermNaam::frmFactuurKiezen),
                         [] { return OpenDagboekScherm("FAKTUU", SchermNaam::frmFactuurKiezen); }});
        // The statement import: the bank journal of an ING account in MT940, its folder holding
        // statements under the names the bank gives them (account and period), Enter on it in
        // the journal list of "TeleBanking".
        rijen.push_back({"telebanking vanuit de dagboekenlijst", QString(SchermNaam::frmTeleBanking), [] {
                             const QString map = DagboekOpslag::BankPad(QStringLiteral("ING-BANK MT940"));
                             if (!DatabaseVerbinding->Exec(
                                     "UPDATE TABELC SET BANKFORMAT = 'ING-BANK MT940', "
                                     "Bank_Reken = 'NL69INGB0123456789', Bank_Pad = ? WHERE boek = 'BANK'",
                                     {map}))
                                 return false;
                             if (!QDir().mkpath(map)) return false;
                             for (const char* naam : {"NL69INGB0123456789_01-03-2026_31-03-2026.sta",
                                                      "MT940_NL69INGB0123456789_20260401_20260430.940"}) {
                                 QFile f(QDir(map).filePath(QString::fromLatin1(naam)));
                                 if (!f.open(QIODevice::WriteOnly)) return false;
                                 f.write(":20:940S\r\n:25:NL69INGB0123456789EUR\r\n");
                             }
                             return OpenDagboekScherm("BANK", SchermNaam::frmTeleBanking,
                                                      QStringLiteral("mnuTeleBanking"));
                         }});
        // The journal definition: "w" (to "&Wijzigen") and Enter in the journal list, as a user
        // gives the bank journal its bank account and format before the statement import.
        rijen.push_back({"dagboek wijzigen vanuit de dagboekenlijst", QString(SchermNaam::frmDagBoek), [] {
                             Kies("mnuDagBoeken");
                             Typ("w");
                             SchermZicht::Toets(Qt::Key_Return);
                             Form* s = Vind(QString(SchermNaam::frmDagBoek));
                             return s && s->isVisible();
                         }});
        // The invoice line editor: Enter on an invoice in the invoice list.
        rijen.push_back(
            {"factuurregels vanuit de factuurlijst", QString(SchermNaam::frmFactuurenArtikelenNew), [] {
                 if (!MaakFactuur()) return false;
                 Kies("mnuAfdrukkenBekijkenFacturen");
                 Form* lijst = Vind(QString(SchermNaam::frmFactuurBekijkenNew));
                 if (!lijst || !lijst->isVisible()) return false;
                 SchermZicht::Toets(Qt::Key_Return);
                 Form* e = Vind(QString(SchermNaam::frmFactuurenArtikelenNew));
                 return e && e->isVisible();
             }});
        // The mutation overview of the account the picker stands on.
        rijen.push_back({"mutatieoverzicht vanuit de rekeningkiezer", QString(SchermNaam::frmMutatieOverZichtNew),
                         [] {
                             Kies("mnuMutatiesMutatieOverzicht");
                             SchermZicht::Toets(Qt::Key_Return);
                             return true;
                         },
                         [] {
                             if (Form* k = Vind("frmGrootboekenNew"); k && k->IsLoaded()) k->Unload();
                         }});
        return rijen;
    }

    // Every `Delen`th row from row `deel` on. The rows go in parts, each a test of its own, so the
    // parts run side by side.
    static constexpr size_t Delen = 4;
    static void LoopDeel(size_t deel) {
        const std::vector<Rij> rijen = Rijen();
        for (size_t i = deel; i < rijen.size(); i += Delen) {
            SCOPED_TRACE(rijen[i].naam.toStdString());
            Loop(rijen[i]);
        }
    }
};

TEST_P(SchermenZoalsGebruikerTest,
       EveryScreenOpensInViewWithTheKeyboardInAnInputAlsoAfterClosingAndReopening) {
    LoopDeel(0);
}
TEST_P(SchermenZoalsGebruikerTest,
       EveryScreenOpensInViewWithTheKeyboardInAnInputAlsoAfterClosingAndReopeningPart2) {
    LoopDeel(1);
}
TEST_P(SchermenZoalsGebruikerTest,
       EveryScreenOpensInViewWithTheKeyboardInAnInputAlsoAfterClosingAndReopeningPart3) {
    LoopDeel(2);
}
TEST_P(SchermenZoalsGebruikerTest,
       EveryScreenOpensInViewWithTheKeyboardInAnInputAlsoAfterClosingAndReopeningPart4) {
    LoopDeel(3);
}

// Values as long and wide as real ones: a 5-digit relation (the largest there are), names with
// accents and an emoji, amounts in the millions, an 8-digit invoice; added beside every booking
// shape of the test administration.
::testing::AssertionResult LangeWaarden() {
    auto& db = *DatabaseVerbinding;
    const QString naam = QStringLiteral("Woningbouw Müller & Zoë BV 🍞");
    if (!db.Exec("INSERT INTO TABELD (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, bet_termij, "
                 "btw_landco, btw_identi, iban_1, telefoon, e_mail) "
                 "VALUES (32100, ?, 'Burgemeester Wijnbergstraat 128', '9999 ZZ', 'Sint-Oedenrode', "
                 "'WONINGBOUW', 'J', 30, 'NL', 'NL001234567B01', 'NL32INGB0000012345', '0413-123456', "
                 "'administratie@woningbouw-muller.nl')",
                 {naam}) ||
        !db.Exec("INSERT INTO TABELI (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, bet_termij) "
                 "VALUES (32200, 'Groothandel Ĳssel & Čapek 🚚', 'Industrieweg 2048', '1000 AB', "
                 "'Capelle aan den IJssel', 'GROOTHANDEL', 'J', 30)"))
        return ::testing::AssertionFailure() << "relaties: " << db.LastError().toStdString();
    // Debtor 40's sales document 7 and invoice 2024001 once more, 10203 times as large, for the
    // long relation under an 8-digit invoice number.
    for (const auto& [journaal, oud, nieuw] :
         {std::tuple{"VERKOO", 7, 20240107}, std::tuple{"FAKTUU", 2024001, 20240101}})
        if (!db.Exec("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                     "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, "
                     "DICHT) SELECT periode, S, DB_Soort, Regel + (SELECT MAX(Regel) FROM TABELB), Reken, "
                     "Tegen_REKE, SubAdmin, CASE WHEN Relat = 40 THEN 32100 ELSE Relat END, ?, Datum, "
                     "Bedrag * 10203, 'Levering café Zoë 🍞', Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG * 10203, "
                     "KOSTPLAATS, DICHT FROM TABELB WHERE S = ? AND Faktuur = ?",
                     {nieuw, QString::fromLatin1(journaal), oud}))
            return ::testing::AssertionFailure() << journaal << ": " << db.LastError().toStdString();
    return ::testing::AssertionSuccess();
}

TEST_P(SchermenZoalsGebruikerTest, EveryScreenShowsItsTextsWholeOverRealisticData) {
    ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("")));
    ASSERT_TRUE(LangeWaarden());
    for (const Rij& rij : Rijen()) {
        SCOPED_TRACE(rij.naam.toStdString());
        if (!rij.open()) {
            ADD_FAILURE() << rij.naam.toStdString() << ": opent niet; "
                          << MDIForm1::Instance().PanelTekst(3).toStdString();
        } else if (Form* f = Vind(rij.scherm); !f || !f->isVisible()) {
            ADD_FAILURE() << rij.naam.toStdString() << ": geen scherm " << rij.scherm.toStdString() << "; "
                          << MDIForm1::Instance().PanelTekst(3).toStdString() << "; toetsenbord op "
                          << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
        } else {
            const QStringList fout = TekstZicht::Ingekort(*f) + TekstZicht::PuntDecimalen(*f);
            EXPECT_TRUE(fout.isEmpty()) << rij.naam.toStdString() << " (" << rij.scherm.toStdString()
                                        << "):\n  " << fout.join("\n  ").toStdString();
        }
        if (rij.opruimen) rij.opruimen();
        SluitAlleSchermen();
    }
}

// Screens whose design gives their size (twips, with the frame): they open at least that large,
// their contents at least as wide as the design, from their menu item.
TEST_P(SchermenZoalsGebruikerTest, ScreensOfAKnownDesignSizeOpenAtLeastThatLarge) {
    const struct {
        const char* item;
        int breedte, hoogte;
    } ontwerpen[] = {
        {"mnuDagBoeken", 9000, 5000},
        {"mnuBTWOverZichtBTWOmzet1", 9024, 4380}, // the grid's 8824 twips and 200 beside it
        {"mnuBTWOverZichtBTWOmzet2", 9024, 4380},
        {"mnuVoorkeurenDCS", 6270, 3660},
    };
    for (const auto& o : ontwerpen) {
        SCOPED_TRACE(o.item);
        ASSERT_TRUE(Kies(o.item));
        const MenuRoute::MenuRegel* regel = nullptr;
        for (const auto& r : MenuRoute::Tabel())
            if (r.item == QLatin1String(o.item)) regel = &r;
        ASSERT_NE(regel, nullptr);
        Form* f = Vind(regel->scherm);
        ASSERT_TRUE(f && f->isVisible() && f->SubWindow()) << MDIForm1::Instance().PanelTekst(3).toStdString();
        const QSize ontwerp(platform::Twips::ToPixels(o.breedte), platform::Twips::ToPixels(o.hoogte));
        EXPECT_GE(f->SubWindow()->width(), ontwerp.width());
        EXPECT_GE(f->SubWindow()->height(), ontwerp.height());
        EXPECT_GE(f->width(), ontwerp.width()) << "inhoud " << f->width() << "x" << f->height();
        SluitAlleSchermen();
    }
}

INSTANTIATE_TEST_SUITE_P(Hoofdvenster, SchermenZoalsGebruikerTest,
                         ::testing::Values(QSize(1280, 800), QSize(1920, 1080)), [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
