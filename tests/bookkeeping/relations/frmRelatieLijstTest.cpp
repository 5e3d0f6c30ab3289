/*
 * Checks the relation lists and the menu that opens them: moving through the menu, searching,
 * opening the edit screen or ledger card, deleting, and handing a chosen relation to a booking
 * screen. The fixture stores four debtors, and most tests open their list through the menu, send
 * keys and read the grid back as text. What Enter does in a list depends on shared state such as
 * the current menu button, which is why some tests set that state by hand before showing the list.
 * The search runs after a delay, so its results are waited for and not read at once.
 */
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "support/TekstZicht.h"
#include "support/WachtTot.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace module1ext;

// The numbers have gaps and two names begin with Jan. A search for "jan" therefore gives 1 and 12,
// which are not neighbours in the full list, and a number such as 13 has no relation of its own.
class frmRelatieLijstTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        // The search delay is a static member, so one assignment shortens it for the lists of all
        // kinds. It is set before a list is opened.
        frmRelatieLijst::ZoekVertraging = 5;
        ASSERT_TRUE(Relatie("TABELD", 1, "Jansen", "Utrecht"));
        ASSERT_TRUE(Relatie("TABELD", 7, "Pietersen", "Amsterdam"));
        ASSERT_TRUE(Relatie("TABELD", 12, "Janssens", "Breda"));
        ASSERT_TRUE(Relatie("TABELD", 15, "Smit", "Zwolle"));
    }
    frmRelatiesMenu& OpenMenu() {
        Kies("mnuRelaties2");
        auto& m = FormRegistry::Get<frmRelatiesMenu>();
        EXPECT_TRUE(m.isVisible());
        // Pending events are handled before the menu is returned, since callers check the focus
        // straight away.
        QApplication::processEvents();
        return m;
    }
    frmDebiteurenNew& OpenDebiteuren(const char* item = "mnuDebiteurenRelatieVasteGegevens") {
        Kies(item);
        auto& l = FormRegistry::Get<frmDebiteurenNew>();
        EXPECT_TRUE(l.isVisible());
        l.MSHFlexGrid1->setFocus();
        // Calling the handler directly makes sure that the grid's focus work is done before the
        // first key, whether or not setFocus delivers an event.
        l.clsmshflexgrid.fg_GotFocus();
        return l;
    }
    static QStringList Kolom(frmRelatieLijst& l, int kolom) {
        QStringList k;
        for (int r = 1; r < l.MSHFlexGrid1->Rows(); ++r)
            k << l.MSHFlexGrid1->TextMatrix(r, kolom);
        return k;
    }
    // Polls the number column until it holds exactly these numbers in this order. An empty result
    // is written as one empty string, because a list without matches keeps one blank row.
    static void WachtOpZoeken(frmRelatieLijst& l, const QStringList& nummers) {
        EXPECT_TRUE(WachtTot([&] { return Kolom(l, frmRelatieLijst::Nummer) == nummers; }, 2000))
            << Kolom(l, frmRelatieLijst::Nummer).join(',').toStdString();
    }
};

TEST_F(frmRelatieLijstTest, TheMenuOpensEachKindsListAndRemembersTheChoice) {
    auto& m = OpenMenu();
    EXPECT_TRUE(m.Frame1(0)->isVisible());
    EXPECT_FALSE(m.Frame1(1)->isVisible());
    // Command1 numbers the three tabs 0 to 2 and the entries after them. The kinds begin at 3, 8
    // and 13, so the same entry of a neighbouring kind lies five further or back.
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(0));
    Toets(Qt::Key_V); // the debtors' fixed data
    EXPECT_EQ(HuidigeMenuKnop, "menuknop511");
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(l.isVisible());
    EXPECT_EQ(l.Caption(), "Debiteuren Vaste Gegevens");
    EXPECT_EQ(Kolom(l, frmRelatieLijst::Nummer), QStringList({"1", "7", "12", "15"}));
    EXPECT_EQ(Kolom(l, frmRelatieLijst::ID), QStringList({"1", "7", "12", "15"}));
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(2, frmRelatieLijst::Plaats), "Amsterdam");
    // Closing the list brings the menu back on the chosen entry.
    l.MSHFlexGrid1->setFocus();
    // The close button's handler is called directly. The entry chosen with V was the debtors'
    // first, so the focus must return to 3.
    l.Command1_Click(frmRelatieLijst::Afsluiten);
    auto& m2 = FormRegistry::Get<frmRelatiesMenu>();
    ASSERT_TRUE(m2.isVisible());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), m2.Command1(3));
    // C then Enter: the creditors' fixed data.
    Toets(Qt::Key_C);
    EXPECT_TRUE(m2.Frame1(1)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), m2.Command1(8));
    Toets(Qt::Key_Return);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop521");
    EXPECT_TRUE(FormRegistry::Get<frmCrediteurenNew>().isVisible());
    // RegGet leaves the value it read in the setting member. What is stored is the index of the
    // chosen entry, here 8 for the creditors' first one.
    Registry::Instance().RegGet("RelatieMenu");
    EXPECT_EQ(Registry::Instance().setting, "8");
}

TEST_F(frmRelatieLijstTest, TheMenuKeysMoveBetweenKindsAndAStoredValueOutsideTheMenuReadsAsTheFirstTab) {
    // 25 lies beyond the last entry, so the menu must fall back to tab 0 and not look for a button
    // with that index.
    Registry::Instance().RegSave("RelatieMenu", "25");
    auto& m = OpenMenu();
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(0));
    Toets(Qt::Key_Right); // on a tab: the next kind is shown, the focus stays
    EXPECT_TRUE(m.Frame1(1)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(0));
    EXPECT_TRUE(m.IsMarkering(1));
    Toets(Qt::Key_S);
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(13));
    // From 13 two steps down give 15, the third entry of the subadministrations. Left then goes to
    // 10, the third entry of the creditors, which is 15 - 5.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(15));
    Toets(Qt::Key_Left); // the same entry of the creditors
    EXPECT_EQ(QApplication::focusWidget(), m.Command1(10));
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible());
}

TEST_F(frmRelatieLijstTest, TheSearchBoxListsExactlyTheMatchesAndEscFindsTheChosenRow) {
    auto& l = OpenDebiteuren();
    Toets(Qt::Key_F3);
    ASSERT_TRUE(l.Text3()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), l.Text3());
    // Typed in small letters, the text still finds Jansen and Janssens.
    Typ("jan");
    WachtOpZoeken(l, {"1", "12"});
    EXPECT_EQ(Kolom(l, frmRelatieLijst::ID), QStringList({"1", "12"})) << "the hidden number too";
    // Letters that no longer match, then a search that matches nothing: one empty row.
    Typ("x");
    WachtOpZoeken(l, {""});
    EXPECT_EQ(Kolom(l, frmRelatieLijst::Naam), QStringList({""}));
    // With the x removed the box holds "jan" again, so the matches must come back from an empty
    // result.
    Toets(Qt::Key_Backspace);
    WachtOpZoeken(l, {"1", "12"});
    // Enter takes the focus to the matches; Esc in the box hides it and keeps the chosen row.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Down);
    // The focus is in the grid at this point, so the key is sent to the box itself, which then
    // gets the focus back for the Esc below.
    QTest::keyClick(l.Text3(), Qt::Key_F3);
    l.Text3()->setFocus();
    // Row 2 of the matches is debtor 12, who stands in row 3 of the full list. The check after Esc
    // therefore looks at the number in the current row and not at the row's index.
    l.MSHFlexGrid1->SetRow(2);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(l.Text3()->isVisible());
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Row(), frmRelatieLijst::Nummer), "12");
    // Esc in the grid while the box holds text: the whole list again; a second Esc closes.
    int esc = 27;
    l.MSHFlexGrid1_KeyDown(esc, 0);
    EXPECT_EQ(Kolom(l, frmRelatieLijst::Nummer), QStringList({"1", "7", "12", "15"}));
    EXPECT_TRUE(l.isVisible());
    // The key code is set anew, so that a handler which changes its argument cannot spoil the
    // second call.
    esc = 27;
    l.MSHFlexGrid1_KeyDown(esc, 0);
    EXPECT_FALSE(l.isVisible());
    EXPECT_TRUE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
}

// Compares whole rows, hidden column included, for the full list as well as for search results, so
// that a column filled differently by one of the two is noticed.
TEST_F(frmRelatieLijstTest, TheListAndASearchShowEveryColumnAsStored) {
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELD (num, sleutel_1, naam, adres, pc, plaats, pa, pa_pc, pa_plaats) "
                  "VALUES (?,?,?,?,?,?,?,?,?)",
                  {20, QString::fromUtf8("CAFÉ"), QString::fromUtf8("Café Lumière ☕"),
                   QString::fromUtf8("Rue de l'Église 3"), "1000", "Bruxelles", "Postbus 12", "1000 BX",
                   QString::fromUtf8("Élancourt")}));
    auto& l = OpenDebiteuren();
    // Takes all columns of the rows below the heading. The result can be compared in one go, and a
    // missing or extra row fails the comparison as well.
    const auto rijen = [&] {
        std::vector<QStringList> uit;
        for (int r = 1; r < l.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij;
            for (int c = 0; c < l.MSHFlexGrid1->Cols(); ++c)
                rij << l.MSHFlexGrid1->TextMatrix(r, c);
            uit.push_back(rij);
        }
        return uit;
    };
    // Number, search key, name, street, postcode, place, the three postal-address columns
    // (empty where none is stored) and the hidden number.
    const auto rij = [](const char* nr, const char* naam, const char* plaats) {
        return QStringList{nr, QString(naam).toUpper(), naam, "Straat 1", "1234 AB", plaats, "", "", "", nr};
    };
    const QStringList cafe = {"20",
                              QString::fromUtf8("CAFÉ"),
                              QString::fromUtf8("Café Lumière ☕"),
                              QString::fromUtf8("Rue de l'Église 3"),
                              "1000",
                              "Bruxelles",
                              "Postbus 12",
                              "1000 BX",
                              QString::fromUtf8("Élancourt"),
                              "20"};
    EXPECT_EQ(rijen(),
              (std::vector<QStringList>{rij("1", "Jansen", "Utrecht"), rij("7", "Pietersen", "Amsterdam"),
                                        rij("12", "Janssens", "Breda"), rij("15", "Smit", "Zwolle"), cafe}));
    Toets(Qt::Key_F3);
    // "umi" occurs inside Lumière but not in the key CAFÉ, so this match has to come from the
    // name, from the middle of it and regardless of letter case.
    Typ("UMI");
    WachtOpZoeken(l, {"20"});
    EXPECT_EQ(rijen(), std::vector<QStringList>{cafe});
    // Goes from one match to two others, which shows that the rows of the previous search are
    // replaced and not added to.
    l.Text3()->clear();
    Typ("jan");
    WachtOpZoeken(l, {"1", "12"});
    EXPECT_EQ(rijen(),
              (std::vector<QStringList>{rij("1", "Jansen", "Utrecht"), rij("12", "Janssens", "Breda")}));
}

TEST_F(frmRelatieLijstTest, SearchCharactersAreTakenLiterallyAndQuotesEmptyTheBox) {
    ASSERT_TRUE(Relatie("TABELD", 20, "100% Vers"));
    auto& l = OpenDebiteuren();
    Toets(Qt::Key_F3);
    // Taken as an SQL wildcard, a percent sign would match all five debtors; taken literally it
    // matches only "100% Vers".
    Typ("%");
    WachtOpZoeken(l, {"20"});
    l.Text3()->clear();
    // A single quote is not searched for: the box is cleared, and that too is waited for.
    Typ("'");
    EXPECT_TRUE(WachtTot([&] { return l.Text3()->text().isEmpty(); }, 2000))
        << l.Text3()->text().toStdString();
}

// Letter case has to be ignored beyond plain ASCII: "émi" must find a name that begins with a
// capital É, and "ÖHMAN" one that is stored as Öhman.
TEST_F(frmRelatieLijstTest, TheSearchBoxFindsAccentedNamesWhateverTheirLetterCase) {
    ASSERT_TRUE(Relatie("TABELD", 30, QString::fromUtf8("Émile Zola"), QString::fromUtf8("Élancourt")));
    ASSERT_TRUE(Relatie("TABELD", 31, QString::fromUtf8("Bäckerei Öhman")));
    auto& l = OpenDebiteuren();
    Toets(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), l.Text3());
    // The outcome of the wait is left unused, because the comparison after it prints both lists
    // when they differ.
    const auto wacht = [&](const QStringList& nummers) {
        WachtTot([&] { return Kolom(l, frmRelatieLijst::Nummer) == nummers; });
        EXPECT_EQ(Kolom(l, frmRelatieLijst::Nummer), nummers);
    };
    // Accented letters come as the keyboard sends them: a key event carrying the character.
    const auto typ = [&](const char* tekst) {
        for (const QChar c : QString::fromUtf8(tekst)) {
            QKeyEvent druk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(l.Text3(), &druk);
            QApplication::sendEvent(l.Text3(), &los);
        }
    };
    typ("émi");
    wacht({"30"});
    l.Text3()->clear();
    typ("ÖHMAN");
    wacht({"31"});
    l.Text3()->clear();
    typ("bäck");
    wacht({"31"});
}

TEST_F(frmRelatieLijstTest, EnterOpensTheEditScreenAndTheListOpensAtTheRelationChosenLast) {
    auto& l = OpenDebiteuren();
    // Row 3 is debtor 12. SetRow is followed by the cell handler, so that the list has handled the
    // new row before Enter is pressed.
    l.MSHFlexGrid1->SetRow(3);
    l.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    // The number is stored as soon as the relation is chosen. It is what the second opening,
    // further down, uses to find its row.
    EXPECT_EQ(db().Scalar("SELECT Last_DebNr FROM TABELA").toInt(), 12);
    auto& e = FormRegistry::Get<frmDebiteur>();
    ASSERT_TRUE(e.isVisible());
    EXPECT_FALSE(l.isVisible()) << "hidden under the edit screen";
    EXPECT_EQ(HuidigeRelatieNaam, "Janssens");
    EXPECT_EQ(e.Text1(0)->text(), "12");
    EXPECT_EQ(e.Text1(1)->text(), "Janssens");
    EXPECT_EQ(e.Command1(1)->text(), "&Wijzigen");
    // Both screens are unloaded so that the list is built again and has to find its row from the
    // stored number, not from a grid that kept its position.
    e.Unload();
    l.Unload();
    auto& l2 = OpenDebiteuren();
    EXPECT_EQ(l2.MSHFlexGrid1->TextMatrix(l2.MSHFlexGrid1->Row(), 0), "12");
}

TEST_F(frmRelatieLijstTest, LedgerCardAndItemsWithoutBookingLinesSaySoAndUnbuiltScreensSayTheyAreMissing) {
    auto& l = OpenDebiteuren("mnuDebiteurenRelatieGrootBoekKaart");
    // Opening the list for the ledger card also settles which collective account the card is
    // about.
    EXPECT_EQ(HuidigRekeningNummer, "1300");
    EXPECT_EQ(HuidigeRekeningNaam, "Debiteuren");
    l.MSHFlexGrid1->SetRow(2);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er is geen Grootboekkaart voor deze klant aanwezig.");
    EXPECT_TRUE(l.isVisible());
    // The choice is remembered even though no card was opened.
    EXPECT_EQ(db().Scalar("SELECT Last_DebNr FROM TABELA").toInt(), 7);
    EXPECT_EQ(DebiteurGegevens.naam, "Pietersen") << "the relation's name, not its search key";
    // With a booking line, where the ledger card is not part of the program: the list says so.
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), {.regel = 1, .soort = "V", .sub = "D", .relat = 7, .datum = "2024-02-01"}));
    // A factory that yields no form takes the place of the card's own. Debtor 7 now has a booking
    // line, so the check for lines passes and the list gets as far as asking for the screen.
    MenuRoute::RegistreerScherm(QString(SchermNaam::frmRelatieGrootboekKaartNew),
                                [] { return static_cast<Form*>(nullptr); });
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Dit onderdeel is nog niet beschikbaar.");
    EXPECT_TRUE(l.isVisible());
}

// Each kind without a collective account and without relations explains, in four lines, how to
// mark one; the debtors' and creditors' third line says which account to mark.
TEST_F(frmRelatieLijstTest, WithoutCollectiveAccountOrRelationsTheListExplains) {
    // The letter is the mark that is removed from the accounts, tabel the relation table that is
    // emptied, and scherm the name under which the list is found. The word in soort fills the
    // second and fourth line of the explanation, while plaats is the third line as a whole.
    const struct {
        const char* letter;
        const char* tabel;
        const char* item;
        const char* scherm;
        const char* paneel;
        const char* soort;
        const char* plaats;
    } gevallen[] = {
        {"D", "TABELD", "mnuDebiteurenRelatieGrootBoekKaart", "frmDebiteurenNew",
         "Er is geen grootboekrekening gedefinieerd als debiteur in het rekeningschema.", "debiteuren",
         "Plaats een 'D' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het "
         "scherm 'grootboekrekeningen' om dit alsnog te doen."},
        {"C", "TABELI", "mnuCrediteurenRelatieGrootBoekKaart", "frmCrediteurenNew",
         "Er is geen grootboekrekening gedefinieerd als crediteur in het rekeningschema.", "crediteuren",
         "Plaats een 'C' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het "
         "scherm 'grootboekrekeningen' om dit alsnog te doen."},
        // (the empty list's own message follows the account's)
        {"S", "TABELS", "mnuSubAdministratiesRelatieGrootBoekKaart", "frmSubAdministratiesNew",
         "Er zijn geen subadministraties.", "Subadministratie",
         "Plaats een 'S' in de kolom Rel van de grootboekrekening in het scherm 'grootboekrekeningen' om dit "
         "alsnog te doen."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.letter);
        ASSERT_TRUE(db().Exec("UPDATE TABELR SET SUBADMIN = NULL WHERE SUBADMIN = ?", {QString(g.letter)}));
        // A table name cannot be bound as a parameter, so it is put into the statement as text; it
        // comes from the fixed list above.
        ASSERT_TRUE(db().Exec(QStringLiteral("DELETE FROM %1").arg(g.tabel)));
        Kies(g.item);
        // The three lists are different classes, so the form is looked up by name and cast to
        // their common base. A form of another type would give null and fail the check below.
        auto* l = qobject_cast<frmRelatieLijst*>(FormRegistry::FindByName(g.scherm));
        ASSERT_TRUE(l && l->isVisible());
        EXPECT_EQ(Paneel3(), g.paneel);
        EXPECT_TRUE(l->Label2()->isVisible());
        EXPECT_EQ(
            l->Label2()->text(),
            QStringList(
                {"Er zijn geen boekingsregels gevonden voor deze keuze.",
                 QStringLiteral("U heeft geen grootboekrekening aangemerkt als %1- rekening.").arg(g.soort),
                 g.plaats,
                 QStringLiteral("Wanneer u meerdere grootboekrekeningen aangemerkt hebt als %1- "
                                "rekening, dan vraagt het programma naar de te gebruiken rekening.")
                     .arg(g.soort)})
                .join("\r\n"));
        EXPECT_TRUE(TekstZicht::LabelIngekort(*l->Label2()).isEmpty())
            << TekstZicht::LabelIngekort(*l->Label2()).join("; ").toStdString();
        // Two rows are the heading and one blank row, which is why Enter on an empty list needs a
        // check of its own.
        EXPECT_EQ(l->MSHFlexGrid1->Rows(), 2);
        Toets(Qt::Key_Return); // on the empty row: nothing
        EXPECT_TRUE(l->isVisible());
        // Closed before the next case, so that one list's texts cannot be taken for another's.
        l->Unload();
    }
}

TEST_F(frmRelatieLijstTest, TheDeleteButtonAsksAboutTheRowUnderTheCursor) {
    // Debtor 12 carries a combined booking: a sales line without a relation letter.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .soort = "V", .sub = "", .relat = 12}));
    auto& l = OpenDebiteuren();
    l.MSHFlexGrid1->SetRow(1); // the guard ran for debtor 1 when the grid got the focus
    l.clsmshflexgrid.fg_GotFocus();
    // The permission now belongs to debtor 1, who has no bookings. It is out of date once the row
    // changes, so the delete button has to check again for debtor 12; relying on the earlier
    // answer would open the edit screen for deletion.
    EXPECT_TRUE(MagVerwijderen);
    l.MSHFlexGrid1->SetRow(3); // moved without the grid losing the focus
    l.Command1_Click(frmRelatieLijst::Verwijderen);
    EXPECT_EQ(Paneel3(),
              "Deze debiteur kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.");
    EXPECT_FALSE(FormRegistry::Get<frmDebiteur>().isVisible());
    EXPECT_EQ(HuidigeActie, "Verwijderen");
}

// The booking screen is not part of this subsystem: a stand-in under its name with the grid
// and relation panel the picker writes into.
class BoekingStandIn : public Form {
    Q_OBJECT
  public:
    // The object names matter: they are the names of the grid and the panel that the pick fills.
    // Both are children of the form, which deletes them, so the class needs no destructor.
    BoekingStandIn() : Form("frmBalans1New") {
        grid = new platform::FlexGrid(this);
        grid->setObjectName("MSHFlexGrid1");
        grid->SetCols(6);
        grid->SetRows(3);
        grid->SetFixedRows(1);
        paneel = new QTreeWidget(this);
        paneel->setObjectName("ListView4");
        paneel->setColumnCount(5);
    }
    // Q_INVOKABLE makes the method callable by its name through Qt's meta-object system, without
    // knowledge of this class. The counter shows how often the panel was reset.
    Q_INVOKABLE void ListViewColumnHeaders4() {
        paneel->clear();
        ++koppen;
    }
    platform::FlexGrid* grid;
    QTreeWidget* paneel;
    int koppen = 0;
};

TEST_F(frmRelatieLijstTest, APickFromABookingLineWritesTheRelationBack) {
    BoekingStandIn boeking;
    MenuRoute::RegistreerScherm("frmBalans1New", [&] { return &boeking; });
    boeking.Show();
    // Row 1 is the booking line that asks for a relation; the pick must come back to this same
    // row. Its account, 1300, is also the one in the journal below.
    boeking.grid->SetRow(1);
    boeking.grid->SetTextMatrix(1, 1, "1300");
    HuidigDagboek = QStringList{"VK", "V", "1300", "", ""};
    HuidigeMenuKnop = "menuknop1";
    HuidigRelatieNummer = 13; // the line's relation: the list opens at the next one there is
    OudeRegelTeksten = QStringList{"a", "b", "c"};
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    l.Show();
    // There is no debtor 13, so the list stands on 15, the next higher number, and not on 12.
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Row(), 0), "15");
    l.MSHFlexGrid1->setFocus();
    l.clsmshflexgrid.fg_GotFocus();
    l.MSHFlexGrid1->SetRow(2);
    l.clsmshflexgrid.fg_EnterCell();
    // The saved texts are overwritten while the list is open. The list must have kept a, b and c
    // from when it was shown, or the check at the end finds this value.
    OudeRegelTeksten = QStringList{"overschreven"};
    Toets(Qt::Key_Return);
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(HuidigRelatieNummer, 7);
    EXPECT_EQ(boeking.grid->TextMatrix(1, 3), "7");
    EXPECT_EQ(boeking.grid->TextMatrix(1, 2), "Debiteuren") << "the line stood on the collective account";
    // The cursor moves one column past the relation number, ready for the next field of the line.
    EXPECT_EQ(boeking.grid->Col(), 4);
    EXPECT_EQ(boeking.koppen, 1);
    ASSERT_EQ(boeking.paneel->topLevelItemCount(), 1);
    // The panel's columns: number, search key, name, address, postcode and place.
    EXPECT_EQ(boeking.paneel->topLevelItem(0)->text(0), "7");
    EXPECT_EQ(boeking.paneel->topLevelItem(0)->text(2), "Pietersen");
    EXPECT_EQ(DebiteurGegevens.plaats, "Amsterdam");
    EXPECT_EQ(OudeRegelTeksten, QStringList({"a", "b", "c"})) << "the booking line's saved texts are back";
    EXPECT_EQ(HuidigeActie, "Wijzigen");
    EXPECT_EQ(db().Scalar("SELECT Last_DebNr FROM TABELA").toInt(), 7);
    boeking.Unload();
}

#include "frmRelatieLijstTest.moc"

TEST_F(frmRelatieLijstTest, DigitsAndCapitalsReachNoControlWhileTheSearchBoxIsHidden) {
    auto& l = OpenDebiteuren();
    // In a change mode with typing allowed (as a picker's activation and the screen before can
    // leave them) a character that reaches the grid's edit box in the number column is refused
    // with a message.
    HuidigeActie = QStringLiteral("Wijzigen");
    TypenToegestaan = true;
    ASSERT_EQ(l.MSHFlexGrid1->Col(), frmRelatieLijst::Nummer);
    // A capital and a digit stand for the two groups that are held back. The panel is cleared
    // first, so a refusal message would show as a change, and the edit box must still hold the 1
    // of the first debtor.
    for (const char* teken : {"X", "7"}) {
        WisMelding();
        const QString leeg = Paneel3();
        Typ(teken);
        EXPECT_EQ(Paneel3(), leeg) << teken;
        EXPECT_EQ(l.clsmshflexgrid.EditBox()->text(), "1") << teken;
    }
    // This is the counterpart that gives the silence above its meaning: under the same settings
    // another character does reach the edit box and is refused aloud.
    Typ("-");
    EXPECT_EQ(Paneel3(), "Het sleutelveld kan niet gewijzigd worden.") << "another character passes";
    // With the search box open every character reaches it.
    Toets(Qt::Key_F3);
    ASSERT_TRUE(l.Text3()->isVisible());
    Typ("Jan7");
    EXPECT_EQ(l.Text3()->text(), "Jan7");
}

TEST_F(frmRelatieLijstTest, ACapitalInTheNumberColumnMovesToItsButtonOrSearchesTheKeys) {
    // Opened for the mutation overview the letter of a button moves the focus to it.
    HuidigeMenuKnop = QStringLiteral("menuknop31");
    // The screen is shown by name and not through the menu, so the menu button set above stays the
    // one the list goes by.
    MenuRoute::ToonScherm(QString(SchermNaam::frmDebiteurenNew));
    auto& m = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(m.isVisible());
    m.MSHFlexGrid1->setFocus();
    m.clsmshflexgrid.fg_GotFocus();
    ASSERT_EQ(m.MSHFlexGrid1->Col(), frmRelatieLijst::Nummer);
    Toets(Qt::Key_W, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), m.Knop(frmRelatieLijst::Wijzigen));
    // Unloaded first, because the same list is opened again below under another menu button and
    // must take up that one.
    m.Unload();
    // From the relations menu a letter in the number column searches the search keys.
    auto& l = OpenDebiteuren();
    ASSERT_EQ(l.MSHFlexGrid1->Col(), frmRelatieLijst::Nummer);
    // The same kind of key now does something else: P finds the key PIETERSEN, and the cursor
    // moves from the number column to the search key column.
    Toets(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(l.MSHFlexGrid1->TextMatrix(l.MSHFlexGrid1->Row(), frmRelatieLijst::Naam), "Pietersen");
    EXPECT_EQ(l.MSHFlexGrid1->Col(), frmRelatieLijst::Zoekargument);
    EXPECT_EQ(l.clsmshflexgrid.EditBox()->text(), "PIETERSEN") << "the character itself is typed nowhere";
}

TEST_F(frmRelatieLijstTest, InsertGoesToTheEnterButtonAndEnterThenOpensAnEmptyEditScreen) {
    // In the number column and, after the row was walked, in the list as it stands.
    for (int stap = 0; stap < 2; ++stap) {
        SCOPED_TRACE(stap);
        auto& l = OpenDebiteuren();
        // The second round starts from a row reached by key, so Insert is also tried after the
        // list has handled a row change.
        if (stap == 1) Toets(Qt::Key_Down);
        const int rij = l.MSHFlexGrid1->Row();
        Toets(Qt::Key_Insert);
        EXPECT_EQ(QApplication::focusWidget(), l.Knop(frmRelatieLijst::Invoeren))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        // Find may give null when the screen was never made, so the pointer is tested before use.
        // After Enter it is looked up again, because the screen may not have existed the first
        // time.
        auto* e = FormRegistry::Find<frmDebiteur>();
        EXPECT_FALSE(e && e->isVisible()) << "Insert presses no button";
        EXPECT_EQ(l.MSHFlexGrid1->Row(), rij);
        // Five rows are the heading and the four debtors.
        EXPECT_EQ(l.MSHFlexGrid1->Rows(), 5) << "no row is added to the list";
        Toets(Qt::Key_Return);
        e = FormRegistry::Find<frmDebiteur>();
        ASSERT_TRUE(e && e->isVisible());
        EXPECT_EQ(HuidigeActie, "Invoeren");
        EXPECT_EQ(e->Command1(1)->text(), "&Invoeren");
        EXPECT_TRUE(e->Text1(1)->text().isEmpty());
        // Both are closed so that the second round opens a new list and finds no edit screen left
        // visible from the first.
        e->Unload();
        l.Unload();
    }
}

TEST_F(frmRelatieLijstTest, TheMenuTabsShowTheirNamesWhole) {
    auto& m = OpenMenu();
    for (int k = 0; k < 3; ++k) {
        QLineEdit* tab = m.Command1(k);
        SCOPED_TRACE(tab->text().toStdString());
        ASSERT_TRUE(tab->isVisible());
        // The text's width in the tab's own font, plus 6, has to fit within the tab.
        EXPECT_LE(tab->fontMetrics().horizontalAdvance(tab->text()) + 6, tab->width());
        if (k < 2) {
            // The last tab has no neighbour, hence the limit on k. Geometry is measured within the
            // parent widget, so the comparison relies on the tabs sharing one.
            EXPECT_FALSE(tab->geometry().intersects(m.Command1(k + 1)->geometry()))
                << "the next tab lies over this one's last letters";
        }
    }
    // Typed keys still work the tabs: C goes to the creditors.
    Toets(Qt::Key_C);
    EXPECT_TRUE(m.Frame1(1)->isVisible());
}

TEST_F(frmRelatieLijstTest, TheSearchHintIsReadWhole) {
    auto& l = OpenDebiteuren();
    auto* hint = l.findChild<QLabel*>("Label3");
    ASSERT_TRUE(hint && hint->isVisible());
    // The size hint is the width the label asks for to show its text, so a narrower label would
    // cut the hint off.
    EXPECT_GE(hint->width(), hint->sizeHint().width()) << hint->text().toStdString();
    // F3 opens the search box beside it, not over it.
    Toets(Qt::Key_F3);
    // The box is looked up after F3, since its place matters only once it is shown.
    auto* box = l.findChild<QLineEdit*>("Text3");
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_FALSE(box->geometry().intersects(hint->geometry()));
}
