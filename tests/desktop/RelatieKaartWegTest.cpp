// The debtor's and the creditor's card, typed on the desktop: the relation chosen in its list,
// Enter opens its card, Enter leads from field to field, a character typed replaces the one after
// the caret, Insert goes to the mode button and Enter stores. What is stored and what the field
// shows must be the typed value.

#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "desktop/Bureaublad.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

struct Kaart {
    const char* naam;
    const char* tabel; // the relations' table
    const char* menu;  // the list's menu item
    const char* fout = nullptr; // a known fault that still breaks this card; the roads are skipped
};

const Kaart kaarten[] = {
    {"debiteur", "TABELD", "mnuDebiteurenRelatieVasteGegevens",
     "typed characters do not replace the character after the caret on the relation cards (being mended on "
     "branch relaties)"},
    {"crediteur", "TABELI", "mnuCrediteurenRelatieVasteGegevens",
     "typed characters do not replace the character after the caret on the relation cards (being mended on "
     "branch relaties)"},
};

void PrintTo(const Kaart& k, std::ostream* os) {
    *os << k.naam;
}

class RelatieKaartWegTest : public BureaubladTest, public ::testing::WithParamInterface<Kaart> {
  protected:
    static constexpr int Nummer = 912, Naam = 1, Termijn = 25;

    // The relation's card opened from its list by Enter on its row, the keyboard in field 1.
    frmRelatie* OpenKaart() {
        const Kaart& k = GetParam();
        Start(Product::Boekhouding);
        const bool erIn = module1ext::DatabaseVerbinding->Exec(
            QStringLiteral("INSERT INTO %1 (num, naam, adres, pc, plaats, sleutel_1, bet_termij) "
                           "VALUES (?, 'Léon & Fils', 'Rue Neuve 1', '1000', 'Liège', 'LEON', 14)")
                .arg(k.tabel),
            {Nummer});
        EXPECT_TRUE(erIn);
        Kies(k.menu);
        frmRelatieLijst* lijst = nullptr;
        EXPECT_TRUE(WachtTot([&] {
            lijst = Scherm<frmDebiteurenNew>() ? static_cast<frmRelatieLijst*>(Scherm<frmDebiteurenNew>())
                                               : Scherm<frmCrediteurenNew>();
            return lijst != nullptr;
        })) << k.menu;
        if (!lijst) return nullptr;
        auto* g = lijst->MSHFlexGrid1;
        int rij = -1;
        for (int r = 1; r < g->Rows() && rij < 0; ++r)
            if (g->TextMatrix(r, 0) == QString::number(Nummer)) rij = r;
        EXPECT_GT(rij, 0) << "de relatie staat niet in de lijst";
        if (rij < 0) return nullptr;
        KlikCel(g, rij, 0);
        EXPECT_TRUE(WachtTot([&] { return g->Row() == rij; }));
        Toetsen("Return");
        frmRelatie* kaart = nullptr;
        EXPECT_TRUE(WachtTot([&] {
            kaart = Scherm<frmDebiteur>() ? static_cast<frmRelatie*>(Scherm<frmDebiteur>()) : Scherm<frmCrediteur>();
            return kaart && kaart->Text1(Naam)->hasFocus();
        })) << "toetsenbord op " << Focus().toStdString();
        return kaart;
    }
    // Enter from field to field until field i has the keyboard.
    static void EnterTot(frmRelatie* kaart, int i) {
        for (int n = 0; n < 45 && !kaart->Text1(i)->hasFocus(); ++n)
            Toetsen("Return");
        ASSERT_TRUE(kaart->Text1(i)->hasFocus()) << "toetsenbord op " << Focus().toStdString();
    }
    // Insert to the mode button and Enter on it: the relation is stored.
    static void Bewaar() {
        Toetsen("Insert Return");
    }
    QString Veld(const char* kolom) {
        return Rij(QStringLiteral("SELECT %1 FROM %2 WHERE num=%3").arg(kolom, GetParam().tabel).arg(Nummer));
    }
};

TEST_P(RelatieKaartWegTest, ThePaymentTermTypedOverItsOldDaysIsStored) {
    if (GetParam().fout) GTEST_SKIP() << GetParam().fout;
    frmRelatie* kaart = OpenKaart();
    ASSERT_NE(kaart, nullptr);
    EnterTot(kaart, Termijn);
    ASSERT_EQ(kaart->Text1(Termijn)->text(), "14");
    Typ("30");
    EXPECT_EQ(kaart->Text1(Termijn)->text(), "30");
    Bewaar();
    EXPECT_TRUE(WachtTot([&] { return Veld("bet_termij") == "30"; })) << "opgeslagen: " << Veld("bet_termij").toStdString();
    EXPECT_EQ(kaart->Text1(Termijn)->text(), "30");
}

TEST_P(RelatieKaartWegTest, AnAccentedNameTypedOverFromItsStartIsStored) {
    if (GetParam().fout) GTEST_SKIP() << GetParam().fout;
    frmRelatie* kaart = OpenKaart();
    ASSERT_NE(kaart, nullptr);
    Toetsen("Home");
    Typ("Noël");
    EXPECT_EQ(kaart->Text1(Naam)->text(), "Noël & Fils");
    Bewaar();
    EXPECT_TRUE(WachtTot([&] { return Veld("naam") == "Noël & Fils"; })) << "opgeslagen: " << Veld("naam").toStdString();
    EXPECT_EQ(kaart->Text1(Naam)->text(), "Noël & Fils");
}

INSTANTIATE_TEST_SUITE_P(Kaarten, RelatieKaartWegTest, ::testing::ValuesIn(kaarten),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
