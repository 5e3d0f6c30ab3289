// The agenda as a user works it: a message entered for the customer on the home screen, listed
// newest first, picked by a click or a button (the report and visit screens asked for by name),
// marked red after the answer No, and deleted on the second press of "Verwijder regel".
#include "ServiceTestHelpers.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/Agenda.h"
#include "service/frmAgendaInvoer.h"
#include "service/frmAgendaNew.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/SchermNamen.h"
#include "support/SchermZicht.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace module1ext;
using Lijst = frmAgendaNew;
using Invoer = frmAgendaInvoer;

// Stands in for a screen another part of the program opens by name (the visit entry, the
// report page and its data window): it records that it was shown and has the controls the
// agenda reaches by name.
class AgendaDoelScherm : public Form {
  public:
    explicit AgendaDoelScherm(const QString& naam) : Form(naam) {
        datum = new QLineEdit(this);
        datum->setObjectName("MaskEdBox1");
        opmerkingen = new QLineEdit(this);
        opmerkingen->setObjectName("Text1(13)");
        opmerkingen->move(0, 40);
        resize(300, 200);
    }
    QLineEdit* datum;
    QLineEdit* opmerkingen;
    int geladen = 0;

  protected:
    void Form_Load() override { ++geladen; }
};

class frmAgendaNewTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        Exec("INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'Piet Bakker', 'PB'), "
             "(2, 'Anna de Vries', 'AV')");
        for (const char* naam : {"frmServiceIVW", "frmServiceRapport", "frmPreServiceRapport"}) {
            auto& s = doel[naam];
            MenuRoute::RegistreerScherm(naam, [naam, &s] {
                if (!s) s = new AgendaDoelScherm(naam);
                return static_cast<Form*>(s.data());
            });
        }
    }
    void TearDown() override {
        for (auto& [naam, s] : doel) {
            if (!s) continue;
            s->Unload();
            if (QWidget* sub = s->SubWindow())
                delete sub;
            else
                delete s.data();
        }
        ServiceTest::TearDown();
    }
    AgendaDoelScherm* Doel(const char* naam) { return doel[naam].data(); }
    bool Getoond(const char* naam) { return Doel(naam) && Doel(naam)->IsLoaded() && Doel(naam)->isVisible(); }

    Lijst& Open() {
        MDIForm1::Instance().MenuGekozen("mnuAgenda");
        QApplication::processEvents();
        auto& l = FormRegistry::Get<Lijst>();
        EXPECT_TRUE(l.isVisible()) << Paneel3().toStdString();
        return l;
    }
    static qint64 Regel(const QString& klant, const QString& bericht, const QVariant& id = {}) {
        Exec(
            "INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
            "Bericht) VALUES (?, '01-12-2026', '14-12-2010', 'PB', ?, 'Naam', 'Plaats', ?)",
            {id, klant, bericht});
        return Waarde("SELECT max(ID) FROM Agenda WHERE Bericht = ?", {bericht}).toLongLong();
    }
    static void Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { SchermZicht::Toets(k, mod); }
    static void Typ(const QString& tekst) {
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QApplication::processEvents();
    }
    // A button pressed from the keyboard: the focus on it, then Enter.
    static void Druk(QPushButton* knop) {
        knop->setFocus();
        QApplication::processEvents();
        Toets(Qt::Key_Return);
    }
    static void KlikRij(Lijst& l, int rij) {
        const QRect r = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(rij, Lijst::Naam));
        QTest::mouseClick(l.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    static QString Cel(Lijst& l, int rij, int kol) { return l.MSHFlexGrid1->TextMatrix(rij, kol); }
    static frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    static QString Kaart() { return Thuis().MSHFlexGrid1->TextMatrix(0, 1); }

    std::map<std::string, QPointer<AgendaDoelScherm>> doel;
};

TEST_F(frmAgendaNewTest, AMessageIsEnteredListedPickedAnsweredAndDeletedOnTheSecondPress) {
    GeefKlantDoor(4, "10.001");
    ASSERT_EQ(Kaart(), "10.001");
    // The home screen's "Agenda Invoeren" opens the entry by name.
    ASSERT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmAgendaInvoer)));
    QApplication::processEvents();
    auto& in = FormRegistry::Get<Invoer>();
    EXPECT_TRUE(SchermZicht::Fouten(in).isEmpty()) << SchermZicht::Fouten(in).join("; ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), in.MaskEdBox1);
    EXPECT_EQ(in.Text1[Invoer::InvoerDatum]->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(in.Text1[Invoer::KlantNaam]->text(), "Bakkerij De Korenaar");
    EXPECT_EQ(in.Text1[Invoer::KlantPlaats]->text(), "Amersfoort");
    EXPECT_FALSE(in.Combo1->isEnabled());
    EXPECT_FALSE(in.Command1[Invoer::InVoeren]->isEnabled());

    // A month above 12 empties the mask; a whole date is accepted and opens the staff list.
    Typ("14132026");
    Toets(Qt::Key_Return);
    EXPECT_EQ(in.MaskEdBox1->displayText(), Invoer::LegeDatum);
    Typ("20122026");
    Toets(Qt::Key_Return);
    EXPECT_TRUE(in.Text1[Invoer::LimietDatum]->isVisible());
    EXPECT_EQ(in.Text1[Invoer::LimietDatum]->text(), "20-12-2026");
    EXPECT_FALSE(in.MaskEdBox1->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), in.Combo1);
    Typ("A"); // the staff member whose name starts with A
    Toets(Qt::Key_Return);
    EXPECT_EQ(in.Text1[Invoer::MedeWerker]->text(), "AV");
    ASSERT_TRUE(in.Command1[Invoer::InVoeren]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren]);
    in.Text1_7->setFocus();
    Typ("Bel 'm Terug");
    Druk(in.Command1[Invoer::InVoeren]);
    EXPECT_EQ(Paneel3(), Invoer::BevestigInvoeren);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    Toets(Qt::Key_Return); // the second press stores and shows the list
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 1);
    EXPECT_FALSE(in.isVisible());
    auto& l = FormRegistry::Get<Lijst>();
    ASSERT_TRUE(l.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(l).isEmpty()) << SchermZicht::Fouten(l).join("; ").toStdString();
    EXPECT_EQ(l.Caption(), Lijst::Titel);
    EXPECT_EQ(Cel(l, 1, Lijst::InvoerDat), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(Cel(l, 1, Lijst::LimietDat), "2026-12-20");
    EXPECT_EQ(Cel(l, 1, Lijst::MW), "AV");
    EXPECT_EQ(Cel(l, 1, Lijst::Klantnr), "10.001");
    EXPECT_EQ(Cel(l, 1, Lijst::Naam), "Bakkerij De Korenaar");
    EXPECT_EQ(Cel(l, 1, Lijst::Bericht), "bel m terug");
    const qint64 id = Waarde("SELECT ID FROM Agenda").toLongLong();

    // The card shows another customer; a click on the line picks it as from the agenda.
    GeefKlantDoor(4, "10.002");
    KlikRij(l, 1);
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(Kaart(), "10.001");
    EXPECT_TRUE(HerkomstAgenda);
    EXPECT_EQ(AgendaGegevens.ID, id);
    EXPECT_EQ(AgendaGegevens.Bericht, "bel m terug");
    EXPECT_EQ(HuidigMachineNummer, 1);

    // The visit that follows is answered No: the customer's lines are red from the next opening.
    Agenda a;
    ASSERT_TRUE(a.VerwijderBerichtuitAgenda(AntwoordNee));
    EXPECT_EQ(AgendaGegevens.ID, 0);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(l.isVisible());
    Open();
    for (int c = 0; c < Lijst::AantalKolommen; ++c)
        EXPECT_EQ(l.MSHFlexGrid1->CelVoorkleur(1, c), Kleur::Rood) << c;

    // "Verwijder regel": the first press asks, the second deletes.
    Druk(l.Knop(Lijst::VerwijderRegel));
    EXPECT_EQ(Paneel3(), Lijst::BevestigVerwijderen);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 1);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    EXPECT_NE(Paneel3(), Lijst::BevestigVerwijderen);
    EXPECT_EQ(l.MSHFlexGrid1->Rows(), 2); // the header and one blank line
    EXPECT_TRUE(Cel(l, 1, Lijst::ID).isEmpty());
}

TEST_F(frmAgendaNewTest, AnEmptyListShowsABlankLineOnWhichTheActionsDoNothing) {
    auto& l = Open();
    EXPECT_TRUE(SchermZicht::Fouten(l).isEmpty()) << SchermZicht::Fouten(l).join("; ").toStdString();
    EXPECT_EQ(l.MSHFlexGrid1->Rows(), 2);
    for (int k : {Lijst::Servicerapport, Lijst::Serviceinvoer, Lijst::VerwijderRegel}) {
        Druk(l.Knop(k));
        Toets(Qt::Key_Return);
    }
    l.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Return);
    KlikRij(l, 1);
    EXPECT_TRUE(l.isVisible());
    EXPECT_FALSE(HerkomstAgenda);
    EXPECT_EQ(AgendaGegevens.ID, 0);
    EXPECT_FALSE(Getoond("frmServiceIVW"));
    EXPECT_FALSE(Getoond("frmServiceRapport"));
    EXPECT_NE(Paneel3(), Lijst::BevestigVerwijderen);
    Druk(l.Knop(Lijst::Afsluiten));
    EXPECT_FALSE(l.isVisible());
}

TEST_F(frmAgendaNewTest, ALineAboveSixteenBitsIsPickedAndMovingAwayDisarmsTheDelete) {
    const qint64 laag = Regel("10.002", "laag", 7);
    const qint64 hoog = Regel("10.001", "hoog", 40000);
    const qint64 hoger = Regel("10.002", "hoger", 40001);
    auto& l = Open();
    ASSERT_EQ(Cel(l, 1, Lijst::ID).toLongLong(), hoger);
    ASSERT_EQ(Cel(l, 2, Lijst::ID).toLongLong(), hoog);
    ASSERT_EQ(Cel(l, 3, Lijst::ID).toLongLong(), laag);
    EXPECT_EQ(Cel(l, 2, Lijst::LimietDat), "2010-12-14");
    KlikRij(l, 2);
    EXPECT_EQ(AgendaGegevens.ID, hoog);
    EXPECT_EQ(Kaart(), "10.001");

    // Asked on line 40000, then moved to line 7: that press asks again and deletes nothing.
    Druk(l.Knop(Lijst::VerwijderRegel));
    EXPECT_EQ(Paneel3(), Lijst::BevestigVerwijderen);
    l.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Down);
    ASSERT_EQ(l.MSHFlexGrid1->Row(), 3);
    Druk(l.Knop(Lijst::VerwijderRegel));
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 3);
    EXPECT_EQ(Paneel3(), Lijst::BevestigVerwijderen);
    // Back on line 40000: asked, then deleted by its own number.
    l.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Up);
    ASSERT_EQ(l.MSHFlexGrid1->Row(), 2);
    Druk(l.Knop(Lijst::VerwijderRegel));
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 3);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda WHERE ID = ?", {hoog}), 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 2);
    EXPECT_EQ(l.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Cel(l, 1, Lijst::ID).toLongLong(), hoger);
    EXPECT_EQ(Cel(l, 2, Lijst::ID).toLongLong(), laag);
}

TEST_F(frmAgendaNewTest, ServicerapportAndServiceinvoerPickTheLineAndAskForTheirScreens) {
    const qint64 id = Regel("10.001", "filter meenemen", 40000);
    auto& l = Open();
    Druk(l.Knop(Lijst::Servicerapport));
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(Kaart(), "10.001");
    EXPECT_EQ(AgendaGegevens.ID, id);
    EXPECT_TRUE(HerkomstAgenda);
    EXPECT_TRUE(AfspraakMailen);
    ASSERT_TRUE(Getoond("frmServiceRapport"));
    ASSERT_TRUE(Getoond("frmPreServiceRapport"));
    EXPECT_EQ(QApplication::focusWidget(), Doel("frmPreServiceRapport")->datum);
    auto& bericht = FormRegistry::Get<frmAgendaGegevens>();
    ASSERT_TRUE(bericht.isVisible());
    EXPECT_EQ(bericht.Text1->toPlainText(), "filter meenemen");
    EXPECT_EQ(Doel("frmPreServiceRapport")->opmerkingen->text(), "filter meenemen");
    // The message window stands right under the report's data window, as far as the work area
    // holds it.
    const QRect pre = Doel("frmPreServiceRapport")->Venster()->geometry();
    const int gebied = MDIForm1::Instance().MdiArea()->viewport()->height();
    EXPECT_EQ(bericht.Venster()->geometry().topLeft(),
              QPoint(pre.left(), std::min(pre.top() + pre.height(), gebied - bericht.Venster()->height())));

    // Opened again, the report windows are opened anew.
    AgendaGegevens.ID = 0;
    Open();
    Druk(l.Knop(Lijst::Serviceinvoer));
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(HuidigeActie, "Invoeren");
    EXPECT_EQ(AgendaGegevens.ID, id);
    ASSERT_TRUE(Getoond("frmServiceIVW"));
    EXPECT_EQ(Doel("frmServiceIVW")->geladen, 1);
}

TEST_F(frmAgendaNewTest, ALineOfADeletedCustomerOpensNoCardAndNoScreen) {
    Regel("10.999", "klant bestaat niet meer");
    GeefKlantDoor(4, "10.002");
    auto& l = Open();
    Druk(l.Knop(Lijst::Serviceinvoer));
    EXPECT_FALSE(Getoond("frmServiceIVW"));
    Druk(l.Knop(Lijst::Servicerapport));
    EXPECT_FALSE(Getoond("frmServiceRapport"));
    EXPECT_FALSE(Getoond("frmPreServiceRapport"));
    KlikRij(l, 1);
    EXPECT_EQ(AgendaGegevens.ID, 0);
    EXPECT_NE(Kaart(), "10.999");
    EXPECT_TRUE(l.isVisible());
}

TEST_F(frmAgendaNewTest, EnterShowsTheCustomerAsFromACustomerListAndAHeaderClickPicksNothing) {
    Regel("10.002", "offerte sturen");
    GeefKlantDoor(4, "10.001");
    auto& l = Open();
    const QRect kop = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(0, Lijst::Naam));
    QTest::mouseClick(l.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, kop.center());
    QApplication::processEvents();
    EXPECT_EQ(Kaart(), "10.001");
    EXPECT_EQ(AgendaGegevens.ID, 0);
    l.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Kaart(), "10.002");
    EXPECT_FALSE(HerkomstAgenda);
    EXPECT_TRUE(HerkomstKlantenLijst);
    EXPECT_EQ(AgendaGegevens.ID, 0);
    EXPECT_TRUE(l.isVisible());
    // A double click picks and closes.
    const QRect rij = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(1, Lijst::Naam));
    QTest::mouseClick(l.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, rij.center());
    QTest::mouseDClick(l.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, rij.center());
    QApplication::processEvents();
    EXPECT_FALSE(l.isVisible());
    EXPECT_TRUE(HerkomstAgenda);
    EXPECT_NE(AgendaGegevens.ID, 0);
}

TEST_F(frmAgendaNewTest, InVoerenNeedsAnAcceptedDeadlineAndAFoundStaffMember) {
    GeefKlantDoor(4, "10.001");
    ASSERT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmAgendaInvoer)));
    QApplication::processEvents();
    auto& in = FormRegistry::Get<Invoer>();
    auto* invoeren = in.Command1[Invoer::InVoeren];
    // A whole date typed enables the list; made incomplete, entering the list refuses it.
    Typ("01022027");
    EXPECT_TRUE(in.Combo1->isEnabled());
    Toets(Qt::Key_Backspace);
    in.Combo1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Paneel3(), Invoer::FouteDatum);
    EXPECT_EQ(QApplication::focusWidget(), in.MaskEdBox1);
    EXPECT_FALSE(invoeren->isEnabled());
    in.MaskEdBox1->clear();
    Typ("01022027");
    Toets(Qt::Key_Return);
    ASSERT_EQ(in.Text1[Invoer::LimietDatum]->text(), "01-02-2027");
    // Enter on the list's own text finds nobody: nothing to store.
    Toets(Qt::Key_Return);
    EXPECT_FALSE(invoeren->isEnabled());
    EXPECT_EQ(Paneel3(), Invoer::GeenMedewerker);
    QTest::mouseClick(invoeren, Qt::LeftButton);
    QTest::mouseClick(invoeren, Qt::LeftButton);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    // A staff member found, then the deadline opened again with Space: nothing to store either.
    in.Combo1->setFocus();
    Typ("P");
    Toets(Qt::Key_Return);
    ASSERT_EQ(in.Text1[Invoer::MedeWerker]->text(), "PB");
    ASSERT_TRUE(invoeren->isEnabled());
    in.Text1[Invoer::LimietDatum]->setFocus();
    Toets(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), in.MaskEdBox1);
    EXPECT_EQ(in.MaskEdBox1->displayText(), Invoer::LegeDatum);
    QTest::mouseClick(invoeren, Qt::LeftButton);
    QTest::mouseClick(invoeren, Qt::LeftButton);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    // Esc in the message goes to "Afsluiten"; a second Esc closes without storing.
    in.Text1_7->setFocus();
    Typ("niets");
    Toets(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), in.Command1[Invoer::Afsluiten]);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(in.isVisible());
    EXPECT_FALSE(AgendaBevestigen);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
}

// The first Down opens the staff list on its first entry and one Enter there chooses it.
TEST_F(frmAgendaNewTest, DownOpensTheStaffListAtItsFirstEntryAndOneEnterChooses) {
    GeefKlantDoor(4, "10.001");
    ASSERT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmAgendaInvoer)));
    QApplication::processEvents();
    auto& in = FormRegistry::Get<Invoer>();
    Typ("20122026");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), in.Combo1);
    ASSERT_GE(in.Combo1->count(), 2);
    Toets(Qt::Key_Down); // opens the list on the first entry
    ASSERT_TRUE(in.Combo1->view()->isVisible());
    EXPECT_EQ(in.Combo1->view()->currentIndex().row(), 0);
    Toets(Qt::Key_Return);
    EXPECT_EQ(in.Combo1->currentIndex(), 0);
    EXPECT_FALSE(in.Text1[Invoer::MedeWerker]->text().isEmpty()) << Paneel3().toStdString();
    EXPECT_TRUE(in.Command1[Invoer::InVoeren]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren])
        << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
    in.Unload();
}

// After the staff member is chosen the keyboard stands on "InVoeren"; the message typed there
// goes into "Bericht": its blanks press no button, its letters open nothing on the home screen,
// and the two presses of Enter store it whole.
TEST_F(frmAgendaNewTest, TheMessageTypedAfterChoosingTheStaffMemberIsStoredWhole) {
    ASSERT_TRUE(GeefKlantDoor(4, "10.001"));
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QTest::mouseClick(thuis.Command2[4], Qt::LeftButton);
    QApplication::processEvents();
    auto& in = FormRegistry::Get<Invoer>();
    ASSERT_TRUE(in.isVisible());
    Typ("20122026");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren]);
    const QString bericht = QStringLiteral("Ontharder lekt, bel voor 10 uur");
    Typ(bericht);
    EXPECT_TRUE(in.isVisible());
    EXPECT_EQ(in.Text1_7->toPlainText(), bericht);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    EXPECT_FALSE(FormRegistry::Find<Lijst>() && FormRegistry::Find<Lijst>()->isVisible());
    // Tab back to the button, then Enter twice: the confirmation, then the store.
    Toets(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren]);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Waarde("SELECT Bericht FROM Agenda").toString(), bericht.toLower()); // stored in lower case
}

// The message takes 200 characters as they are stored: an emoji is one, kept whole; what is
// typed beyond is not kept, and the status bar says so.
TEST_F(frmAgendaNewTest, AFullMessageKeepsAnEmojiWholeAndSaysTheRestIsNotInIt) {
    ASSERT_TRUE(GeefKlantDoor(4, "10.001"));
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QTest::mouseClick(thuis.Command2[4], Qt::LeftButton);
    QApplication::processEvents();
    auto& in = FormRegistry::Get<Invoer>();
    ASSERT_TRUE(in.isVisible());
    Typ("20122026");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren]);
    const QString emoji = QString::fromUtf8("😀");
    Typ(QString(199, 'x'));
    for (const QString& teken : {emoji, QString("y")})
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, teken, Qt::NoModifier);
    EXPECT_EQ(in.Text1_7->toPlainText(), QString(199, 'x') + emoji);
    EXPECT_EQ(Paneel3(), "Dit vak neemt ten hoogste 200 tekens; wat verder getypt is, staat er niet in.");
    Toets(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), in.Command1[Invoer::InVoeren]);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Waarde("SELECT Bericht FROM Agenda").toString(), QString(199, 'x') + emoji);
}
