// The debtor's and the creditor's card, typed on the desktop: Insert in the list opens a new
// relation's card, Enter on a row the relation's, Enter leads from field to field, a character typed replaces the one after
// the caret, Insert goes to the mode button and Enter stores. What is stored and what the field
// shows must be the typed value.

#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "desktop/Bureaublad.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

struct Kaart {
    const char* naam;
    const char* tabel;   // the relations' table
    const char* menu;    // the list's menu item
    const char* termijn; // the payment term a new relation of the kind gets
    const char* typ;     // the payment term typed over it
    // A known fault that still breaks typing over the payment term; that road is skipped with it.
    const char* termijnFout = nullptr;
};

const Kaart kaarten[] = {
    {"debiteur", "TABELD", "mnuDebiteurenRelatieVasteGegevens", "14", "30"},
    {"crediteur", "TABELI", "mnuCrediteurenRelatieVasteGegevens", "30", "60"},
};

void PrintTo(const Kaart& k, std::ostream* os) {
    *os << k.naam;
}

class RelatieKaartWegTest : public BureaubladTest, public ::testing::WithParamInterface<Kaart> {
  protected:
    static constexpr int Nummer = 912, Naam = 1, Termijn = 25;

    // The kind's list from its menu item, a stored relation in it.
    frmRelatieLijst* OpenLijst() {
        const auto& k = GetParam();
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
        // The keyboard in the list, as the menu leaves it.
        EXPECT_TRUE(WachtTot([&] {
            QWidget* f = QApplication::focusWidget();
            return lijst && f && (f == lijst->MSHFlexGrid1 || lijst->MSHFlexGrid1->isAncestorOf(f));
        })) << "toetsenbord op " << Focus().toStdString();
        return lijst;
    }
    // The card in front, once field i has the keyboard.
    static frmRelatie* KaartOp(int i) {
        frmRelatie* kaart = nullptr;
        EXPECT_TRUE(WachtTot([&] {
            kaart = Scherm<frmDebiteur>() ? static_cast<frmRelatie*>(Scherm<frmDebiteur>()) : Scherm<frmCrediteur>();
            return kaart && kaart->Text1(i)->hasFocus();
        })) << "toetsenbord op " << Focus().toStdString();
        return kaart;
    }
    // Enter from field to field until field i (or the mode button, i -1) has the keyboard.
    static void EnterTot(frmRelatie* kaart, int i) {
        QWidget* doel = i < 0 ? static_cast<QWidget*>(kaart->Command1(1)) : kaart->Text1(i);
        for (int n = 0; n < 50 && !doel->hasFocus(); ++n)
            Toetsen("Return");
        ASSERT_TRUE(doel->hasFocus()) << "toetsenbord op " << Focus().toStdString();
    }
    QString Veld(const char* kolom, const QString& num) {
        return Rij(QStringLiteral("SELECT %1 FROM %2 WHERE num=%3").arg(kolom, GetParam().tabel, num));
    }
    QString Melding() { return "; " + Paneel3() + "; toetsenbord op " + Focus(); }
};

// A new relation: Insert in the list, Enter to the payment term (the default 14), 30 typed,
// Insert to the mode button, Enter stores.
TEST_P(RelatieKaartWegTest, ThePaymentTermTypedOverItsDefaultIsStored) {
    const Kaart& k = GetParam();
    if (k.termijnFout) GTEST_SKIP() << k.termijnFout;
    ASSERT_NE(OpenLijst(), nullptr);
    Toetsen("Insert Return");
    frmRelatie* kaart = KaartOp(0);
    ASSERT_NE(kaart, nullptr);
    const QString num = kaart->Text1(0)->text().trimmed();
    Toetsen("Return");
    Typ("Café Noël");
    EnterTot(kaart, Termijn);
    ASSERT_EQ(kaart->Text1(Termijn)->text(), k.termijn);
    Typ(k.typ);
    EXPECT_EQ(kaart->Text1(Termijn)->text(), k.typ);
    Toetsen("Insert Return");
    EXPECT_TRUE(WachtTot([&] { return Veld("bet_termij", num) == k.typ; }))
        << "opgeslagen: " << Veld("bet_termij", num).toStdString() << Melding().toStdString();
    EXPECT_EQ(Veld("naam", num), "Café Noël");
    EXPECT_EQ(kaart->Text1(Termijn)->text(), k.typ);
}

// A stored relation: Enter on its row in the list, Home in the name, a name typed over the old
// one's first characters, Enter to the mode button and Enter stores.
TEST_P(RelatieKaartWegTest, AnAccentedNameTypedOverFromItsStartIsStored) {
    frmRelatieLijst* lijst = OpenLijst();
    ASSERT_NE(lijst, nullptr);
    auto* g = lijst->MSHFlexGrid1;
    int rij = -1;
    for (int r = 1; r < g->Rows() && rij < 0; ++r)
        if (g->TextMatrix(r, 0) == QString::number(Nummer)) rij = r;
    ASSERT_GT(rij, 0) << "de relatie staat niet in de lijst";
    KlikCel(g, rij, 0);
    ASSERT_TRUE(WachtTot([&] { return g->Row() == rij; }));
    Toetsen("Return");
    frmRelatie* kaart = KaartOp(Naam);
    ASSERT_NE(kaart, nullptr);
    Toetsen("Home");
    Typ("Noël");
    EXPECT_EQ(kaart->Text1(Naam)->text(), "Noël & Fils");
    EnterTot(kaart, -1);
    Toetsen("Return");
    const QString num = QString::number(Nummer);
    EXPECT_TRUE(WachtTot([&] { return Veld("naam", num) == "Noël & Fils"; }))
        << "opgeslagen: " << Veld("naam", num).toStdString() << Melding().toStdString();
    EXPECT_EQ(kaart->Text1(Naam)->text(), "Noël & Fils");
}

INSTANTIATE_TEST_SUITE_P(Kaarten, RelatieKaartWegTest, ::testing::ValuesIn(kaarten),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
