// The phone book and the modem: the entries by name, and the bytes a pseudo-terminal receives
// when a number is dialled and the call is ended, with the home screen's dial button and notice
// label following.
#include "NepModem.h"
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "service/ModemPoort.h"
#include "service/frmTelefoonboekNew.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "support/SchermZicht.h"

#include <QPushButton>

using namespace module1ext;
using Tb = frmTelefoonboekNew;

class frmTelefoonboekNewTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Installatie::ZetBestand(QDir(ProgramDir()).filePath("Installatie.ini"));
        ASSERT_FALSE(modem.Apparaat().isEmpty());
        Installatie::Zet("ModemPoort3", modem.Apparaat());
        StartService();
        Exec("UPDATE Telefoon SET PoortNummer = 3, Voorcijfer = '0'");
        Exec("INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES "
             "(1, 'Zeeman', '030-123-45', 'Leverancier'), (2, 'Aalders', '06 12\r+ATZ', NULL), "
             "(3, 'Mulder', '', 'zonder nummer')");
    }
    void TearDown() override {
        if (auto* p = Modem::Poort()) p->Sluit();
        Installatie::ZetBestand({});
        ServiceTest::TearDown();
    }
    Tb& Open() {
        MDIForm1::Instance().MenuGekozen("mnuTelefoonBoek");
        QApplication::processEvents();
        auto& s = FormRegistry::Get<Tb>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    static void Druk(Tb& s, int knop) {
        s.Knop(knop)->setFocus();
        SchermZicht::Toets(Qt::Key_Return);
    }
    static void NaarRij(Tb& s, int rij) {
        s.MSHFlexGrid1->setFocus();
        while (s.MSHFlexGrid1->Row() < rij && SchermZicht::Toets(Qt::Key_Down)) {
        }
        while (s.MSHFlexGrid1->Row() > rij && SchermZicht::Toets(Qt::Key_Up)) {
        }
    }
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    NepModem modem;
};

TEST_F(frmTelefoonboekNewTest, DialsTheCurrentEntryAndHangsUpWithTheHomeScreenFollowing) {
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Telefoonboek");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    const char* namen[] = {"Aalders", "Mulder", "Zeeman"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(r, Tb::Naam), namen[r - 1]);
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(r, Tb::IDr), QString::number(r));
    }
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Nummer Bellen");

    // One dash out, the second kept; the prefix in front.
    NaarRij(s, 3);
    Druk(s, Tb::NummerBellen);
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT0030123-45\r")) << Paneel3().toStdString();
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Afbreken");
    EXPECT_FALSE(s.Knop(Tb::Afsluiten)->isEnabled());
    EXPECT_EQ(Thuis().Command2[0]->text(), "Afbreken");
    EXPECT_TRUE(Thuis().Label3[1]->isVisibleTo(&Thuis()));
    EXPECT_EQ(Thuis().Label3[1]->text(), "Het nummer 0030123-45 wordt nu gebeld.");
    EXPECT_TRUE(Modem::InGesprek());

    Druk(s, Tb::NummerBellen);
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT0030123-45\rATH\r"));
    EXPECT_FALSE(Modem::InGesprek());
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Nummer Bellen");
    EXPECT_TRUE(s.Knop(Tb::Afsluiten)->isEnabled());
    EXPECT_EQ(Thuis().Command2[0]->text(), "Klant\r\nBellen");
    EXPECT_FALSE(Thuis().Label3[1]->isVisibleTo(&Thuis()));
}

// Stored text never becomes a modem command, an empty number dials nothing, and a port that
// cannot be opened is reported with the buttons back.
TEST_F(frmTelefoonboekNewTest, OnlyDialCharactersAreSentAndAFailureIsReported) {
    auto& s = Open();
    NaarRij(s, 1); // Aalders: "06 12\r+ATZ"
    Druk(s, Tb::NummerBellen);
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT006 12\r"));
    Druk(s, Tb::NummerBellen);
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT006 12\rATH\r"));

    NaarRij(s, 2); // no number
    Druk(s, Tb::NummerBellen);
    EXPECT_EQ(Paneel3(), "Er is geen telefoonnummer om te bellen.");
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT006 12\rATH\r"));
    EXPECT_TRUE(s.Knop(Tb::Afsluiten)->isEnabled());
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Nummer Bellen");

    Exec("UPDATE Telefoon SET PoortNummer = 4");
    Installatie::Zet("ModemPoort4", QDir(ProgramDir()).filePath("geen-modem"));
    NaarRij(s, 3);
    Druk(s, Tb::NummerBellen);
    EXPECT_TRUE(Paneel3().startsWith("Poort 4 ")) << Paneel3().toStdString();
    EXPECT_TRUE(RodeMelding());
    EXPECT_TRUE(s.Knop(Tb::Afsluiten)->isEnabled());
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Nummer Bellen");
    EXPECT_EQ(Thuis().Command2[0]->text(), "Klant\r\nBellen");
    EXPECT_FALSE(Modem::InGesprek());
}

// The port belongs to the home screen: a phone book opened during a call offers "Afbreken", and
// "Afsluiten" closes the port without a hang-up command.
TEST_F(frmTelefoonboekNewTest, TheCallOutlivesThePhoneBook) {
    QString fout;
    ASSERT_TRUE(Modem::Bel("030-9", fout)) << fout.toStdString();
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT00309\r"));
    auto& s = Open();
    EXPECT_EQ(s.Knop(Tb::NummerBellen)->text(), "Afbreken");
    Druk(s, Tb::Afsluiten);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(Modem::InGesprek());
    EXPECT_EQ(modem.Lees(), QByteArray("ATDT00309\r"));
    EXPECT_EQ(Thuis().Command2[0]->text(), "Afbreken");
}
