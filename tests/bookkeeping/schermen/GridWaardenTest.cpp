// What a grid cell shows and what is stored agree, whatever was stored before or typed: a stored
// value longer than its column's width is shown and kept whole (only a character typed past the
// width is refused, and said), and a text typed from Home shows after storing as it was stored.
// Every screen is opened by its menu item and worked by keys where the keyboard is.

#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/schermen/BoekhoudingWegTest.h"
#include "common/grid/LijstScherm.h"
#include "support/WachtTot.h"

#include <QLineEdit>
#include <QTest>

using namespace module1ext;

namespace {

struct WaardeCel {
    const char* naam;
    const char* menu;
    const char* scherm;
    const char* zaai;    // the row, stored before the screen opens
    const char* sleutel; // the text of the row's first column
    int kolom;           // the column changed
    const char* sql;     // the stored value
};

const WaardeCel waardeCellen[] = {
    {"kostenplaatsen", "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew",
     "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, '%1')", "7", frmKostenPlaatsNew::Omschrijving,
     "SELECT KPTEKST FROM TABELJ WHERE KPCODE=7"},
    {"rekeningschema", "mnuGrootBoekRekeningenGrootboekrekeningen", "frmGrootboekenNew",
     "UPDATE TABELR SET naamrekeni='%1' WHERE reken=4300", "4300", frmGrootboekenNew::Omschrijving,
     "SELECT naamrekeni FROM TABELR WHERE reken=4300"},
};

void PrintTo(const WaardeCel& c, std::ostream* os) {
    *os << c.naam;
}

class GridWaardenTest : public BoekhoudingWegTest, public ::testing::WithParamInterface<WaardeCel> {
  protected:
    static std::string Waarde(const char* sql) { return db().Scalar(sql).toString().toStdString(); }
    // Text beyond ASCII (accents, emoji) as a keyboard delivers it where the keyboard is: one key
    // event per character, carrying the character as its text.
    static void TypTekst(const QString& t) {
        for (const char32_t c : t.toUcs4()) {
            const QString teken = QString::fromUcs4(&c, 1);
            const Qt::Key k = c < 128 ? Qt::Key(teken.toUpper().at(0).unicode()) : Qt::Key_unknown;
            QWidget* w = Focus();
            ASSERT_NE(w, nullptr) << "geen toetsenbord bij '" << teken.toStdString() << "'";
            QTest::sendKeyEvent(QTest::Click, w, k, teken, Qt::NoModifier);
            QApplication::processEvents();
        }
    }
    static std::string Tekst(const QString& t) { return t.toStdString(); }
    // The screen opened by its menu item, standing on the row of the key.
    static LijstScherm* Open(const WaardeCel& c) {
        MDIForm1::Instance().MenuGekozen(c.menu);
        QApplication::processEvents();
        auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(c.scherm));
        if (!s || !s->isVisible()) return nullptr;
        auto* g = s->MSHFlexGrid1;
        int doel = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == c.sleutel) doel = r;
        for (int n = 0; n < 200 && g->Row() < doel; ++n)
            SchermZicht::Toets(Qt::Key_Down);
        return g->Row() == doel ? s : nullptr;
    }
    // Wijzigen (Alt+W) on the current row, then Enter on to the column.
    static void Wijzig(LijstScherm& s, int kolom) {
        Toets(Qt::Key_W, Qt::AltModifier);
        ASSERT_TRUE(WachtTot([] { return HuidigeActie == "Wijzigen"; })) << Staat(s).toStdString();
        for (int n = 0; n < s.MSHFlexGrid1->Cols() && s.MSHFlexGrid1->Col() != kolom; ++n)
            Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), kolom) << Staat(s).toStdString();
    }
    // Enter on through the row until it is stored.
    static void BewaarRegel(LijstScherm& s) {
        for (int n = 0; n < 2 * s.MSHFlexGrid1->Cols() && !HuidigeActie.isEmpty(); ++n)
            Toets(Qt::Key_Return);
        EXPECT_TRUE(HuidigeActie.isEmpty()) << "de regel is niet opgeslagen; " << Staat(s).toStdString();
    }
};

// A cost centre's name of 32 characters, as the file holds it, in a column of 30 (an older file or
// another screen stored it): the cell entered for a change shows it whole, storing the row
// unchanged keeps it whole, and a character typed at its end is refused with the column's message,
// the value staying whole.
TEST_F(GridWaardenTest, AStoredValueWiderThanItsColumnIsShownAndKeptWhole) {
    const WaardeCel& c = waardeCellen[0];                                    // the cost centres
    const QString lang = QStringLiteral("Werkplaats Zuid-Oost ✓ Café Noël"); // 32 characters
    ASSERT_EQ(lang.size(), 32);
    ASSERT_TRUE(db().Exec(QString(c.zaai).arg(lang))) << c.zaai;
    ASSERT_EQ(Waarde(c.sql), Tekst(lang));
    LijstScherm* s = Open(c);
    ASSERT_NE(s, nullptr) << c.menu << " " << Paneel().toStdString();
    auto* g = s->MSHFlexGrid1;
    const int rij = g->Row();
    ASSERT_EQ(Tekst(g->TextMatrix(rij, c.kolom)), Tekst(lang));

    Wijzig(*s, c.kolom);
    EXPECT_EQ(Tekst(Box(*s)), Tekst(lang)) << "de cel van de wijziging";
    BewaarRegel(*s);
    EXPECT_EQ(Waarde(c.sql), Tekst(lang)) << Staat(*s).toStdString();
    EXPECT_EQ(Tekst(g->TextMatrix(rij, c.kolom)), Tekst(lang));

    Wijzig(*s, c.kolom);
    Toets(Qt::Key_End);
    TypTekst(QStringLiteral("😀"));
    EXPECT_EQ(Paneel(), "In deze kolom passen niet meer dan 30 tekens.") << Staat(*s).toStdString();
    EXPECT_EQ(Tekst(Box(*s)), Tekst(lang));
    BewaarRegel(*s);
    EXPECT_EQ(Waarde(c.sql), Tekst(lang)) << Staat(*s).toStdString();
    EXPECT_EQ(Tekst(g->TextMatrix(rij, c.kolom)), Tekst(lang));
}

// Typed from Home, a blank before the text is not typed (a row is stored without leading blanks):
// the cell shows, while typing and after the row is stored, the text that is stored.
TEST_P(GridWaardenTest, ABlankTypedAtHomeIsNotShownWhereItIsNotStored) {
    const WaardeCel& c = GetParam();
    const QString oud = QStringLiteral("Bäckerei Noël");
    ASSERT_TRUE(db().Exec(QString(c.zaai).arg(oud))) << c.zaai;
    LijstScherm* s = Open(c);
    ASSERT_NE(s, nullptr) << c.menu << " " << Paneel().toStdString();
    auto* g = s->MSHFlexGrid1;
    const int rij = g->Row();
    const QString verwacht = QStringLiteral("✓ é ") + oud;

    Wijzig(*s, c.kolom);
    Toets(Qt::Key_Home);
    TypTekst(QStringLiteral(" ✓ é "));
    EXPECT_EQ(Tekst(Box(*s)), Tekst(verwacht)) << "tijdens het typen";
    BewaarRegel(*s);
    EXPECT_EQ(Waarde(c.sql), Tekst(verwacht)) << Staat(*s).toStdString();
    EXPECT_EQ(Tekst(g->TextMatrix(rij, c.kolom)), Tekst(verwacht)) << "na het opslaan";
}

INSTANTIATE_TEST_SUITE_P(Schermen, GridWaardenTest, ::testing::ValuesIn(waardeCellen),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
