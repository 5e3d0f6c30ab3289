// The items screens of all relations, typed on the desktop from the relations menu: the kind's
// letter and the entry's letter, Enter down to a level, then "a" and Esc. On every level and in
// every view the screen closes and the relations menu stands in front again with the keyboard,
// ready for the next road.

#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "desktop/Bureaublad.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

namespace {

class PostenSluitenWegTest : public BureaubladTest {
  protected:
    // Per kind one relation with an invoice that has every level behind it: its line of the
    // invoicing journal first (Enter on it opens the article lines), a purchase that keeps the
    // item of a creditor or sub-administration open, and one article line.
    void Zaai() {
        auto& db = *module1ext::DatabaseVerbinding;
        ASSERT_TRUE(db.Exec("DELETE FROM TABELC WHERE boek IN ('VF','INK','BNK')"));
        ASSERT_TRUE(db.Exec("INSERT INTO TABELC (boek, DB_Soort) VALUES ('VF','F'), ('INK','I'), ('BNK','N')"));
        if (db.Scalar("SELECT count(*) FROM TABELR WHERE subadmin='S'").toInt() == 0)
            ASSERT_TRUE(db.Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin) VALUES "
                                "(1350, 'Subadministraties', 'A', 13, 'S')"));
        ASSERT_TRUE(db.Exec("DELETE FROM TABELF WHERE art_nummer=5"));
        ASSERT_TRUE(db.Exec("INSERT INTO TABELF (art_nummer, art_naamla, art_vrkpry) VALUES (5, 'Tôle 🔩', 1250)"));
        const struct {
            const char* tabel;
            const char* sub;
            int relatie;
        } soorten[] = {{"TABELD", "D", 7}, {"TABELI", "C", 21}, {"TABELS", "S", 31}};
        // Only these lines and relations, dated on the first day of the booking period.
        ASSERT_TRUE(db.Exec("DELETE FROM TABELB"));
        const QString datum = module1ext::LeesDatum(module1ext::BoekingsPeriodeVan).value_or(QDate(2024, 1, 1)).toString(Qt::ISODate);
        int regel = 90000, factuur = 9600;
        const QString lijn = QStringLiteral(
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, "
            "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
            "VALUES (0,?,?,?,?,0,?,?,?,'%1',?,?,?,?,?,0,0,0)").arg(datum);
        for (const auto& s : soorten) {
            ++factuur;
            ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM %1").arg(s.tabel)));
            ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO %1 (num, naam, adres, pc, plaats, sleutel_1) VALUES "
                                               "(?, 'Café Noël 🍞', 'Straat 1', '1234 AB', 'Liège', 'CAFE')")
                                    .arg(s.tabel),
                                {s.relatie}));
            ASSERT_TRUE(db.Exec(lijn, {"VF", "F", ++regel, 1000, s.sub, s.relatie, factuur, 12100,
                                       "Crème brûlée ☕", 0, 0, 0}));
            if (s.sub[0] != 'D')
                ASSERT_TRUE(db.Exec(lijn, {"INK", "I", ++regel, 1000, s.sub, s.relatie, factuur, -24200,
                                           "Inkoop", 0, 0, 0}));
            ASSERT_TRUE(db.Exec(lijn, {"VF", "F", ++regel, 8000, "F", s.relatie, factuur, -10000,
                                       QStringLiteral("8").leftJustified(11) +
                                           QStringLiteral("12.50").leftJustified(12) + QString(6, ' ') + "2",
                                       5, 2, 1600}));
        }
    }
    static bool InLijst(PostenNiveauScherm* s) {
        QWidget* f = QApplication::focusWidget();
        return s && f && (f == s->MSHFlexGrid1 || s->MSHFlexGrid1->isAncestorOf(f) ||
                          f == s->clsmshflexgrid.EditBox());
    }
    static bool MenuVooraan() {
        auto* menu = Scherm<frmRelatiesMenu>();
        QWidget* f = QApplication::focusWidget();
        return menu && f && menu->isAncestorOf(f);
    }
};

TEST_F(PostenSluitenWegTest, AThenEscClosesEveryLevelAndViewBackToTheRelationsMenu) {
    Start(Product::Boekhouding);
    Zaai();
    Kies("mnuRelaties2");
    ASSERT_TRUE(WachtTot(MenuVooraan)) << "toetsenbord op " << Focus().toStdString();
    const struct {
        const char* tab;    // the kind's letter in the relations menu
        const char* entree; // "a" all relations' items, "p" the items per invoice
        int niveau;
    } wegen[] = {
        {"c", "a", 1}, {"c", "a", 2}, {"c", "a", 3}, {"c", "a", 4}, {"c", "p", 1}, {"c", "p", 2},
        {"c", "p", 3}, {"d", "a", 3}, {"d", "a", 4}, {"d", "p", 2}, {"s", "a", 4}, {"s", "p", 3},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(std::string(w.tab) + " " + w.entree + ", niveau " + std::to_string(w.niveau));
        Toetsen(QStringLiteral("%1 %2").arg(w.tab, w.entree));
        PostenNiveauScherm* s = nullptr;
        ASSERT_TRUE(WachtTot([&] {
            s = w.entree[0] == 'a' ? static_cast<PostenNiveauScherm*>(Scherm<frmAlleRelatiesPostenNew>())
                                   : Scherm<frmPostenNew>();
            return InLijst(s);
        })) << "toetsenbord op " << Focus().toStdString() << "; " << Paneel3().toStdString();
        for (int n = 1; n < w.niveau; ++n) {
            Toetsen("Return");
            ASSERT_TRUE(WachtTot([&] { return s->Niveau() == n + 1 && InLijst(s); }))
                << "niveau " << s->Niveau() << "; " << Paneel3().toStdString();
        }
        Toetsen("a Escape");
        ASSERT_TRUE(WachtTot([&] { return !module1ext::IsZichtbaar(*s) && MenuVooraan(); }))
            << (module1ext::IsZichtbaar(*s) ? "nog open op niveau " + std::to_string(s->Niveau()) : std::string())
            << "; toetsenbord op " << Focus().toStdString();
    }
}

} // namespace
