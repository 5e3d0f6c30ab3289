// A card's field typed past its width on the desktop: the debtors' list from its menu item, on the
// debtor chosen last, Enter on it opens its card in the name field, and the width of the card's own field
// table and one character more come in one burst (an accent first, an emoji as the last that
// fits). The last is refused with the width named; the field shows, and the file holds after the
// mode button, the first width characters.

#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "desktop/Bureaublad.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class KaartVeldWegTest : public BureaubladTest {};

TEST_F(KaartVeldWegTest, AWidthAndOneMoreInABurstStoresTheWidthInTheRelationCard) {
    constexpr int Nummer = 913, Naam = 1;
    Start(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding->Exec(
        "INSERT INTO TABELD (num, naam, adres, pc, plaats, sleutel_1) VALUES (?, '', 'Rue Neuve 1', '1000', "
        "'Liège', 'LEEG')",
        {Nummer}));
    // The list opens on the debtor chosen last: no click that a window still being placed by the
    // window manager could send to the screen behind it.
    ASSERT_TRUE(Relaties::BewaarLaatstGekozen(RelatieSoort::Debiteur, Nummer));
    Kies("mnuDebiteurenRelatieVasteGegevens");
    frmRelatieLijst* lijst = LijstMetToetsenbord<frmDebiteurenNew>();
    ASSERT_NE(lijst, nullptr) << "toetsenbord op " << Focus().toStdString();
    auto* g = lijst->MSHFlexGrid1;
    int rij = -1;
    for (int r = 1; r < g->Rows() && rij < 0; ++r)
        if (g->TextMatrix(r, 0) == QString::number(Nummer)) rij = r;
    ASSERT_GT(rij, 0) << "de debiteur staat niet in de lijst";
    ASSERT_TRUE(WachtTot([&] { return g->Row() == rij; })) << "de lijst staat op rij " << g->Row();
    Toetsen("Return");
    frmRelatie* kaart = nullptr;
    ASSERT_TRUE(WachtTot([&] {
        kaart = Scherm<frmDebiteur>();
        return kaart && kaart->Text1(Naam)->hasFocus();
    })) << "toetsenbord op " << Focus().toStdString();

    const int breedte = frmRelatie::Veld(Naam).breedte;
    QString past = QStringLiteral("É");
    for (int i = 1; i < breedte - 1; ++i)
        past += QChar(i % 2 ? 'a' + i % 26 : 'A' + i % 26);
    past += QStringLiteral("😀");
    Burst({'"' + past + "Z\""});
    EXPECT_EQ(kaart->Text1(Naam)->text(), past) << "tijdens het typen";
    EXPECT_EQ(Paneel3(), VakGrens::Melding(breedte));

    for (int n = 0; n < 60 && !kaart->Command1(1)->hasFocus(); ++n)
        Toetsen("Return");
    ASSERT_TRUE(kaart->Command1(1)->hasFocus()) << "toetsenbord op " << Focus().toStdString();
    Toetsen("Return");
    const QString sql = QStringLiteral("SELECT naam FROM TABELD WHERE num=%1").arg(Nummer);
    EXPECT_TRUE(WachtTot([&] { return Rij(sql) == past; }))
        << "opgeslagen: " << Rij(sql).toStdString() << "; " << Paneel3().toStdString();
    EXPECT_EQ(kaart->Text1(Naam)->text(), past) << "na het opslaan";
}

} // namespace
