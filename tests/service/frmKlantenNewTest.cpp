// The customer list, worked by keys as the user does: type-ahead, filter, pick, close.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/frmKlantenNew.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/Registry.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;

// Opens the customer list through the main menu, works it by keys and mouse clicks, and compares
// the grid, the search text and the home screen's card with what should follow. Each test starts
// with StartService; a test that needs its own customers empties the table and stores them before
// opening the list. Keys go to the widget that has the focus, so the order of the steps counts: F3
// sends the next keys to a filter box, and typed digits add up in one search text. A pick is
// checked on the home screen, a close by the number kept for the next start.
class frmKlantenNewTest : public ServiceTest {
  protected:
    // Takes the menu route and only then asks the registry for the form, so the menu item is
    // tested too. If the list stays hidden, the status bar text is printed with the failure.
    // Pending events run before the return, so the focus has settled when the first key is sent.
    frmKlantenNew& Open() {
        MDIForm1::Instance().MenuGekozen("mnuRelatiescherm");
        auto& l = FormRegistry::Get<frmKlantenNew>();
        EXPECT_TRUE(l.isVisible()) << Paneel3().toStdString();
        QApplication::processEvents();
        return l;
    }
    // Needs a widget with the focus. Events are processed after each key, so a focus change made
    // by one key is in effect before the next is sent.
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    // Row 0 is the header, so the customers start at row 1.
    static QString Cel(frmKlantenNew& l, int rij, int kol) { return l.MSHFlexGrid1->TextMatrix(rij, kol); }
};

TEST_F(frmKlantenNewTest, OpensAtItsSizeAndTypeAheadFindsANumberWithItsPoint) {
    StartService();
    Leeg();
    // Six numbers come before 10.000, so it stands on row 7 and a cursor that never moved from
    // 09.990 fails the check.
    for (const char* nr : {"09.990", "09.991", "09.992", "09.993", "09.994", "09.995", "10.000", "10.001",
                           "10.002", "10.003", "10.004", "10.005"})
        Klant(nr, QString("K") + nr);
    auto& l = Open();
    EXPECT_EQ(l.Caption(), "Relatie Overzicht");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop81");
    EXPECT_EQ(l.Venster()->size(), QSize(platform::Twips::ToPixels(13800), platform::Twips::ToPixels(7500)));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(l.isAncestorOf(focus));
    // With the focus on a button, the digits typed below would go to that button and not to the
    // list.
    EXPECT_FALSE(qobject_cast<QPushButton*>(focus));
    EXPECT_EQ(Cel(l, 1, frmKlantenNew::Nummer), "09.990");
    EXPECT_EQ(AantalKlanten, 12);
    // Five digits and no point: the search text gets its point by itself and ends as "10.000".
    for (Qt::Key k : {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_0})
        Toets(k);
    EXPECT_EQ(ZoekTekst, "10.000");
    EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), "10.000");
}

TEST_F(frmKlantenNewTest, EnterPicksAndStaysOpenAfsluitenStoresTheRowAndFilterFinds) {
    StartService();
    auto& l = Open();
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    Toets(Qt::Key_Down); // 10.002
    Toets(Qt::Key_Return);
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(0, 1), "10.002");
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_TRUE(l.isVisible());
    // F3: the six boxes; "smit" in the name box leaves the one customer.
    Toets(Qt::Key_F3);
    ASSERT_TRUE(l.Filter[frmKlantenNew::Naam]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), l.Filter[frmKlantenNew::Naam]);
    QTest::keyClicks(QApplication::focusWidget(), "smit");
    // Rows() counts the header as well, so 2 means one customer is left.
    EXPECT_EQ(l.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Cel(l, 1, frmKlantenNew::Nummer), "10.003");
    // Esc ends the filtering and gives the grid back. The cursor is then on 10.003, while the
    // customer picked earlier is 10.002, so the checks below can tell the two numbers apart.
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(l.MSHFlexGrid1->isEnabled());
    // "Afsluiten" picks nothing, but stores the cursor row for the next start.
    l.Knop(frmKlantenNew::Afsluiten)->click();
    EXPECT_FALSE(l.isVisible());
    Registry::Instance().RegGet("BedrijfsNrDUVA");
    EXPECT_EQ(BewaardKlantNummer, "10.003");
    EXPECT_EQ(HuidigKlantNummer, "10.002"); // still the customer the card shows
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(0, 1), "10.002");
}

TEST_F(frmKlantenNewTest, AMouseReleaseOnARowPicksAndClosesOnTheHeaderItOnlySorts) {
    StartService();
    auto& l = Open();
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    // visualRect gives its rectangle in viewport coordinates, so the clicks must be sent to the
    // viewport and not to the grid itself.
    auto* vp = l.MSHFlexGrid1->viewport();
    const QRect kop = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(0, frmKlantenNew::Naam));
    QTest::mouseClick(vp, Qt::LeftButton, {}, kop.center());
    QApplication::processEvents();
    EXPECT_TRUE(l.isVisible());
    EXPECT_TRUE(thuis.MSHFlexGrid1->TextMatrix(0, 1).isEmpty());
    EXPECT_EQ(Cel(l, 1, frmKlantenNew::Naam), "Bakkerij De Korenaar");
    // Measured after the header click, because that click has put the rows in name order; 10.003
    // is on the third row there.
    const QRect rij3 = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(3, frmKlantenNew::Naam));
    QTest::mouseClick(vp, Qt::LeftButton, {}, rij3.center());
    QApplication::processEvents();
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(0, 1), "10.003");
    Registry::Instance().RegGet("BedrijfsNrDUVA");
    EXPECT_EQ(BewaardKlantNummer, "10.003");
}

TEST_F(frmKlantenNewTest, AHeaderClickedAgainReversesItsOrderButTheNumberColumnEndsAscending) {
    StartService();
    auto& l = Open();
    auto* vp = l.MSHFlexGrid1->viewport();
    auto klik = [&](int kolom) {
        const QRect kop = l.MSHFlexGrid1->visualRect(l.MSHFlexGrid1->model()->index(0, kolom));
        QTest::mouseClick(vp, Qt::LeftButton, {}, kop.center());
        QApplication::processEvents();
    };
    // The column's texts from top to bottom, leaving out rows without an ID, which hold no
    // customer.
    auto kolom = [&](int k) {
        QStringList t;
        for (int r = 1; r < l.MSHFlexGrid1->Rows(); ++r)
            if (!Cel(l, r, frmKlantenNew::ID).isEmpty()) t << Cel(l, r, k);
        return t;
    };
    // With a single name, ascending and descending would be the same list and the order checks
    // would prove nothing.
    ASSERT_GE(kolom(frmKlantenNew::Naam).size(), 3);
    Toets(Qt::Key_Down); // the cursor on the second customer, which sorting must keep
    const QString klant = Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer);
    // Sorts by QString's own comparison, which goes by character code and not by the rules of a
    // language.
    auto oplopend = [](QStringList t) {
        QStringList s = t;
        std::sort(s.begin(), s.end());
        return s;
    };
    auto aflopend = [&](QStringList t) {
        QStringList s = oplopend(t);
        std::reverse(s.begin(), s.end());
        return s;
    };
    klik(frmKlantenNew::Naam);
    EXPECT_EQ(kolom(frmKlantenNew::Naam), oplopend(kolom(frmKlantenNew::Naam)));
    // The row number may change with the sort; what must stay is the customer under the cursor.
    EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), klant);
    klik(frmKlantenNew::Naam);
    EXPECT_EQ(kolom(frmKlantenNew::Naam), aflopend(kolom(frmKlantenNew::Naam)));
    EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), klant);
    klik(frmKlantenNew::Naam);
    EXPECT_EQ(kolom(frmKlantenNew::Naam), oplopend(kolom(frmKlantenNew::Naam)));
    // Two clicks in a row: a column that simply reversed would be descending after the second.
    for (int i = 0; i < 2; ++i) {
        klik(frmKlantenNew::Nummer);
        EXPECT_EQ(kolom(frmKlantenNew::Nummer), oplopend(kolom(frmKlantenNew::Nummer))) << "klik " << i + 1;
    }
    EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), klant);
}

TEST_F(frmKlantenNewTest, TheListShowsEveryCustomerAsStoredAndTheFilterSearchesThoseRows) {
    StartService();
    Leeg();
    // An invalid QVariant is stored as NULL, unlike the "" used for some other values; the list
    // must show both as empty.
    const QVariant leeg;
    const struct {
        // Stored out of number order and with 10.002 twice, so both the sorting and the order
        // within one number are tested.
        QVariant nummer, planweek, naam, straat, postcode, plaats;
    } klanten[] = {
        {"10.002", "12-25 38-25", QString::fromUtf8("Café Émile ☕"), "Dorpsstraat 1", "1234 AB", "Zwolle"},
        {"10.001", leeg, "Jansen", leeg, "", "Zwolle"},
        {"10.002", "", QString::fromUtf8("Bakker 😀"), "Kerkweg 2", "5678 CD", leeg},
        {"09.999", "01-52", "  spaties  ", "Laan 3", "1000 AA", "Delft"},
    };
    for (const auto& k : klanten)
        Exec(
            "INSERT INTO Klanten (Field1, Field27, Field2, Field3, Field4, Field5) VALUES (?, ?, ?, ?, ?, ?)",
            {k.nummer, k.planweek, k.naam, k.straat, k.postcode, k.plaats});
    // Looked up by name, since the number 10.002 belongs to two rows and the names are all
    // different.
    const auto id = [](const char* naam) {
        return Waarde("SELECT ID FROM Klanten WHERE Field2 = ?", {QString::fromUtf8(naam)}).toString();
    };
    // In number order, a number's rows in the order they were stored; a column without a value
    // shows empty, texts as stored (blanks kept).
    const QStringList verwacht[] = {
        {"09.999", "01-52", "  spaties  ", "Laan 3", "1000 AA", "Delft", id("  spaties  ")},
        {"10.001", "", "Jansen", "", "", "Zwolle", id("Jansen")},
        {"10.002", "12-25 38-25", QString::fromUtf8("Café Émile ☕"), "Dorpsstraat 1", "1234 AB", "Zwolle",
         id("Café Émile ☕")},
        {"10.002", "", QString::fromUtf8("Bakker 😀"), "Kerkweg 2", "5678 CD", "", id("Bakker 😀")},
    };
    auto& l = Open();
    const auto rijen = [&] {
        std::vector<QStringList> uit;
        for (int r = 1; r < l.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij;
            for (int c = 0; c < frmKlantenNew::AantalKolommen; ++c)
                rij << Cel(l, r, c);
            uit.push_back(rij);
        }
        return uit;
    };
    // Comparing the whole list also catches a missing, extra or misplaced row.
    EXPECT_EQ(rijen(), std::vector<QStringList>(std::begin(verwacht), std::end(verwacht)));
    // The filter searches the rows the list read, letter case aside.
    Toets(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), l.Filter[frmKlantenNew::Naam]);
    QTest::keyClicks(QApplication::focusWidget(), "KER");
    // "KER" is found in "Bakker" and in no other name.
    EXPECT_EQ(rijen(), std::vector<QStringList>{verwacht[3]});
}

// Customer numbers are two digits, a point and three digits, whatever the locale's decimal sign:
// each digit typed stands the list on the first customer from the number typed so far ("12.3"
// after 1, 2, 3 lies between 12.299 and 12.301), not on a number read with the decimal comma
// (12.3 as 123, before every customer).
TEST_F(frmKlantenNewTest, EachDigitTypedStandsOnTheFirstCustomerFromTheNumberSoFar) {
    StartService();
    Leeg();
    // 12.299 and 12.301 lie on either side of 12.3, so the third digit has to move the cursor from
    // the one to the other.
    for (const char* nr : {"10.001", "12.299", "12.301", "12.345", "12.350", "98.345"})
        Klant(nr, QStringLiteral("Klant %1 Zoë ☕").arg(nr));
    auto& l = Open();
    ASSERT_EQ(Cel(l, 1, frmKlantenNew::Nummer), "10.001");
    const struct {
        Qt::Key toets;
        const char* zoek;
        const char* klant;
    } stappen[] = {
        {Qt::Key_1, "1", "10.001"},      {Qt::Key_2, "12", "12.299"},     {Qt::Key_3, "12.3", "12.301"},
        {Qt::Key_4, "12.34", "12.345"}, {Qt::Key_5, "12.345", "12.345"},
    };
    // The steps build on each other: the search text grows from "1" to "12.345", and the point
    // appears with the third digit. At "12.34" the cursor is already on 12.345, so the last digit
    // leaves it there.
    for (const auto& s : stappen) {
        Toets(s.toets);
        EXPECT_EQ(ZoekTekst, s.zoek);
        EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), s.klant) << "na " << s.zoek;
    }
}

// The number typed as the list shows it, its point included, finds that customer as the digits
// alone do: the point the list puts after the second digit is the one typed there, not a second.
TEST_F(frmKlantenNewTest, ANumberTypedWithItsPointFindsThatCustomer) {
    StartService();
    Leeg();
    // Up to "10.00" the first customer from that number is 10.001; only the final 7 leads to
    // 10.007, past 10.006.
    for (const char* nr : {"10.001", "10.006", "10.007", "10.009"})
        Klant(nr, QStringLiteral("Klant %1 Zoë ☕").arg(nr));
    // toetsen and zoek run side by side, one expected search text for each key, so they must be
    // equally long.
    const struct {
        const char* naam;
        std::vector<Qt::Key> toetsen;
        std::vector<const char*> zoek;
    } wegen[] = {
        {"met punt",
         {Qt::Key_1, Qt::Key_0, Qt::Key_Period, Qt::Key_0, Qt::Key_0, Qt::Key_7},
         {"1", "10", "10.", "10.0", "10.00", "10.007"}},
        {"zonder punt", {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_7}, {"1", "10", "10.0", "10.00", "10.007"}},
    };
    for (const auto& w : wegen) {
        auto& l = Open();
        // A search text left over from the previous round would be put before the digits of this
        // one.
        ASSERT_EQ(ZoekTekst, "");
        for (size_t i = 0; i < w.toetsen.size(); ++i) {
            Toets(w.toetsen[i]);
            EXPECT_EQ(ZoekTekst, w.zoek[i]) << w.naam << " na toets " << i;
        }
        EXPECT_EQ(Cel(l, l.MSHFlexGrid1->Row(), frmKlantenNew::Nummer), "10.007") << w.naam;
        Toets(Qt::Key_Return); // picks it: the home screen's card shows it
        EXPECT_EQ(FormRegistry::Get<frmVorerezIrerized>().MSHFlexGrid1->TextMatrix(0, 1), "10.007") << w.naam;
        // Enter picks but leaves the list open, so it is unloaded here to let the next round open
        // it afresh.
        l.Unload();
    }
}
