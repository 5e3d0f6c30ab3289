#include "bookkeeping/journals/DagboekOpslag.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "bookkeeping/journals/frmDagBoek.h"
#include "platform/MessageService.h"
#include "support/TitelBalk.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace module1ext;
using BoekingTest::Voeg;

// The journal definition screen worked with the keyboard, opened from the list as a user does.
class frmDagBoekTest : public DagboekTest {
  protected:
    frmDagBoek& d() { return FormRegistry::Get<frmDagBoek>(); }

    // "&Invoeren" (Insert on the grid, Enter on the button) with the list's cursor on `rij`.
    frmDagBoek& Invoeren(const QString& rij = "KAS") {
        auto& s = Open();
        NaarDagboek(s, rij);
        Druk(Qt::Key_Insert);
        EXPECT_TRUE(d().isVisible());
        EXPECT_EQ(d().Caption(), "Dagboek Invoeren");
        EXPECT_EQ(QApplication::focusWidget(), d().Text1[0]);
        return d();
    }
    // "&Wijzigen" on the journal's row.
    frmDagBoek& Wijzigen(const QString& rij) {
        auto& s = Open();
        NaarDagboek(s, rij);
        Druk(Qt::Key_W);
        EXPECT_TRUE(d().isVisible());
        EXPECT_EQ(d().Caption(), "Dagboek Wijzigen");
        EXPECT_EQ(QApplication::focusWidget(), d().Combo1[0]);
        return d();
    }
    // Types a name and Enter in the name field.
    void Naam(const QString& naam) {
        d().Text1[0]->selectAll();
        Typ(naam);
        Toets(Qt::Key_Return);
    }
    // A pick from the list that has the keyboard, then Enter.
    void Kies(int lijst, const QString& begin) {
        QComboBox* c = d().Combo1[lijst];
        ASSERT_EQ(QApplication::focusWidget(), c) << "list " << lijst << " has no focus; "
                                                  << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        const int i = c->findText(begin, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << begin.toStdString();
        c->setCurrentIndex(i);
        Toets(Qt::Key_Return);
    }
    // Characters typed one key at a time where the keyboard is at that moment.
    static void TypPerToets(const QString& tekst) {
        for (const QChar c : tekst)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // Text beyond ASCII (accents, emoji) as a keyboard delivers it: one key event per character,
    // the character as its text (an emoji's both halves in one event).
    static void TypTekens(const QString& t) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const qsizetype n = t.at(i).isHighSurrogate() ? 2 : 1;
            const QString teken = t.mid(i, n);
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                teken.at(0).unicode() < 128 ? Qt::Key(teken.at(0).toUpper().unicode()) : Qt::Key_unknown,
                                teken, Qt::NoModifier);
            i += n - 1;
        }
    }
    QWidget* Focus() { return QApplication::focusWidget(); }
    QString Rij(const char* boek, const char* kolom) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM TABELC WHERE BOEK = ?").arg(kolom), {boek}).toString();
    }
    qint64 Totaal(int reken) { return db().Scalar("SELECT bedrag FROM TABELR WHERE REKEN = ?", {reken}).toLongLong(); }
};

TEST_F(frmDagBoekTest, ANormalJournalIsAddedFieldByField) {
    auto& s = Invoeren();
    Naam("kas");
    EXPECT_EQ(Paneel3(), "Dit dagboek bestaat al. Kies een andere naam.");
    EXPECT_EQ(Focus(), s.Text1[0]);
    EXPECT_FALSE(s.Combo1[0]->isEnabled());
    Naam("KLEIN");
    EXPECT_EQ(s.Text1[1]->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(s.Text1[2]->text(), "0");
    EXPECT_EQ(s.Combo1[0]->itemText(0), "0" + QString(5, QChar(0x20)) + "Geen Tegenrekening" + QString(12, QChar(0x20)));
    EXPECT_EQ(s.Combo1[0]->itemText(3), "1000  Kas                           ");
    Kies(0, "0 ");
    EXPECT_EQ(s.Text1[3]->text(), "0 ");
    Kies(1, "N =");
    EXPECT_EQ(s.Text1[4]->text(), "N");
    EXPECT_TRUE(s.Label1[6]->isVisible());
    Kies(2, "J");
    Kies(3, "GEEN FORMAAT");
    EXPECT_EQ(Focus(), s.Text1[7]);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Focus(), s.Command1[1]);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
    EXPECT_TRUE(lijst.isVisible());
    EXPECT_TRUE(Kolom(lijst, frmDagBoekenNew::Dagboek).contains("KLEIN"));
    EXPECT_EQ(Rij("KLEIN", "DB_SOORT || '/' || TEGENREKEN || '/' || DB_DOC_NR"), "N/0.0/J");
    EXPECT_EQ(Rij("KLEIN", "Datum"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(db().Scalar("SELECT BANK_REKEN IS NULL FROM TABELC WHERE BOEK = 'KLEIN'").toBool());
}

TEST_F(frmDagBoekTest, ABankAccountIsTypedInTheMaskAndStoredWithoutDots) {
    auto& s = Invoeren();
    Naam("ING");
    Kies(0, "1090");
    Kies(1, "N =");
    Kies(2, "N");
    Kies(3, "ING-BANK MT940");
    EXPECT_EQ(Focus(), s.Text1[7]);
    QTest::keyClick(Focus(), 'n');
    EXPECT_EQ(Focus(), s.MaskEdBox1);
    EXPECT_EQ(s.MaskEdBox1->displayText(), "NAAA.AAAA.    .    .  ") << "no mask characters on screen";
    EXPECT_EQ(s.MaskEdBox1->cursorPosition(), 1);
    TypPerToets("L91ABNA0417164300");
    EXPECT_EQ(Focus(), s.Command1[1]) << s.MaskEdBox1->displayText().toStdString();
    EXPECT_EQ(s.Text1[7]->text(), "NL91.ABNA.0417.1643.00");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Rij("ING", "BANK_REKEN"), "NL91ABNA0417164300");
    EXPECT_EQ(Rij("ING", "BANKFORMAT"), "ING-BANK MT940");
    EXPECT_TRUE(Rij("ING", "Bank_Pad").isEmpty()) << "the add writes no folder";
    EXPECT_EQ(db().Scalar("SELECT TEGEN_REKE FROM TABELR WHERE REKEN = 1090").toString(), "T");
}

TEST_F(frmDagBoekTest, TheFieldRulesRefuseWhatBreaksTheJournalRules) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('VERK2', 'V', 1100)"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep) VALUES (1100, 'Debiteuren 2', 'A', 13)"));
    const QString eenV = "U kunt maar 1 dagboek van het soort V met deze tegenrekening invoeren.";
    {
        SCOPED_TRACE("R2 in add mode: the list's row (KAS) excuses nothing");
        auto& s = Invoeren("KAS");
        Naam("NIEUW");
        Kies(0, "1000");
        EXPECT_EQ(Paneel3(), "Er is al een dagboek van het soort N met deze tegenrekening aanwezig.");
        EXPECT_EQ(Focus(), s.Combo1[0]);
        EXPECT_FALSE(s.Combo1[1]->isEnabled());
        Toets(Qt::Key_Escape);
        Toets(Qt::Key_Return);
    }
    {
        SCOPED_TRACE("R2 in change mode: the journal's own contra account");
        auto& s = Wijzigen("KAS");
        Toets(Qt::Key_Return);
        EXPECT_EQ(Focus(), s.Combo1[1]);
        EXPECT_NE(Paneel3(), "Er is al een dagboek van het soort N met deze tegenrekening aanwezig.");
        s.Unload();
    }
    {
        SCOPED_TRACE("R3: another journal of the kind has the account; the journal's own is accepted");
        auto& s = Wijzigen("VERKOO");
        Kies(0, "1100");
        EXPECT_EQ(Paneel3(), eenV);
        EXPECT_EQ(Focus(), s.Combo1[0]);
        Kies(0, "1300");
        EXPECT_EQ(Focus(), s.Combo1[1]);
        s.Unload();
    }
    {
        SCOPED_TRACE("R4: one journal per kind and contra account when adding");
        auto& s = Invoeren();
        Naam("INK2");
        Kies(0, "1600");
        Kies(1, "I =");
        EXPECT_EQ(Paneel3(), "U kunt maar 1 dagboek van het soort I met deze tegenrekening invoeren.");
        EXPECT_EQ(Focus(), s.Combo1[1]);
        EXPECT_EQ(s.Combo1[1]->currentText(), "I = Inkoop");
        s.Unload();
    }
    {
        SCOPED_TRACE("R5, R6: one opening-balance and one invoicing journal");
        auto& s = Invoeren();
        Naam("BAL2");
        Kies(0, "0 ");
        Kies(1, "B =");
        EXPECT_EQ(Paneel3(), "U kunt maar 1 dagboek van de soort balans en deze tegenrekening aanmaken.");
        EXPECT_EQ(s.Combo1[1]->currentText(), "");
        Kies(1, "F =");
        EXPECT_EQ(Paneel3(), "U kunt maar 1 dagboek van de soort Factuur aanmaken.");
        s.Unload();
        auto& b = Wijzigen("BAL");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return); // kind B kept
        EXPECT_EQ(Focus(), b.Combo1[2]);
        b.Unload();
        auto& k = Wijzigen("GIRO");
        Toets(Qt::Key_Return);
        Kies(1, "F =");
        EXPECT_EQ(Paneel3(), "U kunt maar 1 dagboek van de soort Factuur aanmaken.");
        k.Unload();
    }
    {
        SCOPED_TRACE("R8 in add mode: the list's row (VERKOO) excuses nothing");
        auto& s = Invoeren("VERKOO");
        Naam("VERK3");
        Kies(0, "1300");
        const int v = s.Combo1[1]->findText("V =", Qt::MatchStartsWith);
        s.Combo1[1]->setCurrentIndex(v);
        Toets(Qt::Key_Down, Qt::ControlModifier); // on without the kind's check
        Kies(2, "J");
        EXPECT_EQ(Paneel3(), eenV);
        EXPECT_EQ(Focus(), s.Combo1[0]);
        s.Unload();
    }
    {
        SCOPED_TRACE("R1: an account gone from the ledger is emptied without a message");
        auto& s = Invoeren();
        Naam("X");
        ASSERT_TRUE(db().Exec("DELETE FROM TABELR WHERE REKEN = 1090"));
        WisMelding();
        Kies(0, "1090");
        EXPECT_EQ(s.Combo1[0]->currentText(), "");
        EXPECT_EQ(Focus(), s.Combo1[0]);
        EXPECT_EQ(Paneel3(), GeenMelding);
        s.Unload();
    }
    EXPECT_FALSE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK IN ('NIEUW', 'INK2', 'BAL2', 'VERK3', 'X')").isValid());
}

// A sales journal on 1300 with 500.00 of lines and an opening balance of 200.00 on 1300.
class frmDagBoekWijzigTest : public frmDagBoekTest {
  protected:
    void SetUp() override {
        frmDagBoekTest::SetUp();
        ASSERT_TRUE(Voeg(db(), {.regel = 1, .s = "BAL", .soort = "B", .reken = 1300, .datum = "2024-01-01", .centen = 20000}));
        ASSERT_TRUE(Voeg(db(), {.regel = 2, .s = "VERKOO", .soort = "V", .reken = 8001, .tegen = 1300, .datum = "2024-02-01",
                                .centen = 30000}));
        ASSERT_TRUE(Voeg(db(), {.regel = 3, .s = "VERKOO", .soort = "V", .reken = 8001, .tegen = 1300, .datum = "2024-03-01",
                                .centen = 20000}));
    }
    // Accepts the fields as loaded: contra account, kind (picked or kept), flag; then saves.
    void WijzigVerkoo(const QString& soort) {
        auto& s = Wijzigen("VERKOO");
        Toets(Qt::Key_Return);
        if (soort.isEmpty())
            Toets(Qt::Key_Return);
        else
            Kies(1, soort);
        Toets(Qt::Key_Return);
        ASSERT_EQ(Focus(), s.Command1[1]);
        Toets(Qt::Key_Return);
    }
};

TEST_F(frmDagBoekWijzigTest, AChangedSalesOrPurchaseJournalRecomputesItsContraAccount) {
    WijzigVerkoo("");
    EXPECT_FALSE(d().isVisible());
    EXPECT_EQ(Totaal(1300), 70000) << "opening plus journal for a sales journal";
    EXPECT_EQ(Rij("VERKOO", "BANKFORMAT"), "GEEN FORMAAT");
    EXPECT_EQ(Rij("VERKOO", "BANK_REKEN"), "0");
    EXPECT_EQ(Rij("VERKOO", "Bank_Pad"), QDir(ProgramDir()).filePath("telebank/GEE"));
    EXPECT_EQ(db().Scalar("SELECT S FROM TABELA").toInt(), 8);
    auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
    EXPECT_TRUE(lijst.isVisible());
    EXPECT_EQ(lijst.Cel(frmDagBoekenNew::Dagboek), "VERKOO") << "the list reselects the row";

    WijzigVerkoo("I =");
    EXPECT_EQ(Totaal(1300), -30000) << "opening minus journal for a purchase journal";
    EXPECT_EQ(Rij("VERKOO", "DB_SOORT"), "I");
    EXPECT_EQ(BoekingTest::Regels(db(), "DB_Soort = 'I'"), QStringList({"2:8001:30000", "3:8001:20000"}));
}

TEST_F(frmDagBoekWijzigTest, MovingTheContraAccountRewritesTheTotalsOfBothAccounts) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELC WHERE BOEK = 'BANK'"));
    ASSERT_TRUE(Voeg(db(), {.regel = 4, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01", .centen = 50000}));
    ASSERT_TRUE(Voeg(db(), {.regel = 5, .s = "BAL", .soort = "B", .reken = 1020, .datum = "2024-01-01", .centen = 5000}));
    ASSERT_TRUE(Voeg(db(), {.regel = 6, .reken = 8001, .tegen = 1000, .centen = 12000}));
    ASSERT_TRUE(Voeg(db(), {.regel = 7, .reken = 4300, .tegen = 1000, .centen = -2000}));
    ASSERT_TRUE(Voeg(db(), {.regel = 8, .s = "MEMORI", .reken = 4000, .tegen = 1000, .centen = 700}));
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedrag = 99900 WHERE REKEN IN (1000, 1020)"));
    auto& s = Wijzigen("KAS");
    Kies(0, "1020");
    Toets(Qt::Key_Return); // kind N
    Toets(Qt::Key_Return); // flag
    ASSERT_EQ(Focus(), s.Combo1[3]);
    Toets(Qt::Key_Return); // format
    Toets(Qt::Key_Return); // bank account
    ASSERT_EQ(Focus(), s.Command1[1]);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE S = 'KAS' AND TEGEN_REKE = 1020").toInt(), 2);
    EXPECT_EQ(Totaal(1020), 5000 - 10000) << "opening minus the journal's lines";
    EXPECT_EQ(Totaal(1000), 50000 - 700) << "own lines minus those still booked against it";
    EXPECT_EQ(Rij("KAS", "TEGENREKEN").toDouble(), 1020);
}

TEST_F(frmDagBoekWijzigTest, ASaveThatFailsHalfwayLeavesEverythingAsItWas) {
    ASSERT_TRUE(db().Exec("CREATE TRIGGER vast BEFORE UPDATE ON TABELR BEGIN SELECT RAISE(ABORT, 'vast'); END"));
    const QStringList regels = BoekingTest::Regels(db(), "1");
    const QString c = db().Scalar("SELECT group_concat(BOEK || DB_SOORT || ifnull(Bank_Pad, '-'), ',') FROM TABELC").toString();
    WijzigVerkoo("I =");
    EXPECT_TRUE(d().isVisible());
    EXPECT_TRUE(Paneel3().startsWith("Het dagboek is niet opgeslagen")) << Paneel3().toStdString();
    EXPECT_EQ(db().Scalar("SELECT group_concat(BOEK || DB_SOORT || ifnull(Bank_Pad, '-'), ',') FROM TABELC").toString(), c);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB WHERE DB_SOORT = 'V'").toInt(), 2);
    EXPECT_EQ(BoekingTest::Regels(db(), "1"), regels);
    EXPECT_EQ(Totaal(1300), 0);
    EXPECT_EQ(db().Scalar("SELECT S FROM TABELA").toInt(), 1);
}

TEST_F(frmDagBoekTest, TheAddStoresABankAccountWithoutFormatAndRefusesASecondJournalOfAKindAndAccount) {
    using namespace DagboekOpslag;
    const auto u = VoegToe(db(), {"NOG", "01-02-2024", "0", "1090", "N", "J", "", "NL91.ABNA.0417.1643.00"});
    EXPECT_EQ(u.soort, Uitkomst::Bewaard);
    EXPECT_EQ(Rij("NOG", "BANK_REKEN"), "NL91ABNA0417164300");
    EXPECT_TRUE(db().Scalar("SELECT BANKFORMAT IS NULL FROM TABELC WHERE BOEK = 'NOG'").toBool());
    EXPECT_EQ(VoegToe(db(), {"INK2", "01-02-2024", "0", "1600", "I", "J", "", ""}).soort, Uitkomst::Geweigerd);
    // Journals of kind N without contra account are never refused.
    EXPECT_EQ(VoegToe(db(), {"MEM2", "01-02-2024", "0", "0", "N", "J", "", ""}).soort, Uitkomst::Bewaard);
    EXPECT_FALSE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK = 'INK2'").isValid());
    for (const auto& [formaat, map] :
         {std::pair{"ING-BANK MT940", "ING-BANK"}, std::pair{"rabobank csv", "rabobank"},
          std::pair{"ABN-AMROBANK TAB", "ABN-AMROBANK"}, std::pair{"GEEN FORMAAT", "GEE"}})
        EXPECT_EQ(BankMap(formaat), map);
}

// The typed boxes take no more than their columns hold, counted as the column counts (an emoji is
// one character): a key beyond is refused with the notice, so the stored value is what the box
// shows, alike when the journal is added and when it is changed.
TEST_F(frmDagBoekTest, TheTypedBoxesTakeWhatTheirColumnsHoldSoAddAndChangeStoreWhatTheBoxShows) {
    const QString achttien = QString::fromUtf8("é-ü-ö-ä-ß-ñ-ç-å-øÿ"); // 18 characters, no letter A-Z
    const QString teLang = achttien + QString::fromUtf8("😀ê-");
    const QString vol18 = "Dit vak neemt ten hoogste 18 tekens; wat verder getypt is, staat er niet in.";

    auto& s = Invoeren();
    TypTekens(QString::fromUtf8("Bäk😀erij!"));
    EXPECT_EQ(s.Text1[0]->text(), QString::fromUtf8("Bäk😀erij")) << "8 characters, the emoji one of them";
    EXPECT_EQ(Paneel3(), "Dit vak neemt ten hoogste 8 tekens; wat verder getypt is, staat er niet in.");
    Toets(Qt::Key_Return);
    Kies(0, "0 ");
    Kies(1, "N =");
    Kies(2, "J");
    Kies(3, "GEEN FORMAAT");
    ASSERT_EQ(Focus(), s.Text1[7]);
    WisMelding();
    TypTekens(teLang);
    EXPECT_EQ(s.Text1[7]->text(), achttien);
    EXPECT_EQ(s.childAt(s.Text1[7]->geometry().center()), s.Text1[7]) << "the box typed into is in view";
    EXPECT_EQ(Paneel3(), vol18);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Focus(), s.Command1[1]);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Rij("Bäk😀erij", "BANK_REKEN"), achttien);

    // Enter asks whether the account is whole by the same count: 18 characters with an emoji
    // among them (19 UTF-16 units) are whole.
    const QString metEmoji = QString::fromUtf8("é-ü-ö-ä-ß-ñ-ç-å-😀ÿ");
    for (const auto& [getypt, bewaard] : {std::pair{teLang, achttien}, std::pair{metEmoji + "ê", metEmoji}}) {
        auto& w = Wijzigen("KAS");
        Toets(Qt::Key_Return); // contra account
        Toets(Qt::Key_Return); // kind N
        Toets(Qt::Key_Return); // flag
        Toets(Qt::Key_Return); // format
        ASSERT_EQ(Focus(), w.Text1[7]);
        WisMelding();
        w.Text1[7]->selectAll();
        TypTekens(getypt);
        EXPECT_EQ(w.Text1[7]->text(), bewaard);
        EXPECT_EQ(Paneel3(), vol18);
        Toets(Qt::Key_Return);
        ASSERT_EQ(Focus(), w.Command1[1]) << bewaard.toStdString();
        Toets(Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Rij("KAS", "BANK_REKEN"), bewaard);
    }
}

// The store writes a changed journal's texts by the columns' widths, as it writes an added one.
TEST_F(frmDagBoekTest, AChangedJournalIsStoredByTheColumnsWidthsAsAnAddedOne) {
    using namespace DagboekOpslag;
    const QString bank = QString::fromUtf8("é-ü-ö-ä-ß-ñ.ç-å-øÿ😀ê-"); // 21 characters and a point
    ASSERT_EQ(VoegToe(db(), {"NIEUW", "01-02-2024", "0", "0", "N", QString::fromUtf8("J😀"), "", bank}).soort,
              Uitkomst::Bewaard);
    ASSERT_EQ(Wijzig(db(), {"KAS", "01-02-2024", "0", "1000", "N", QString::fromUtf8("J😀"), "", bank}, "KAS",
                     {"KAS", "N", "1000"}, {}, 1)
                  .soort,
              Uitkomst::Bewaard);
    for (const char* boek : {"NIEUW", "KAS"}) {
        SCOPED_TRACE(boek);
        EXPECT_EQ(Rij(boek, "BANK_REKEN"), QString::fromUtf8("é-ü-ö-ä-ß-ñç-å-øÿ😀"));
        EXPECT_EQ(Rij(boek, "DB_DOC_NR"), "J");
    }
}

// The journal list has no control box: with its definition screen open over it, a click where an
// ordinary frame has its close button leaves the list open under the definition.
TEST_F(frmDagBoekTest, TheListStaysOpenUnderItsDefinitionWhereAnOrdinaryFrameHasItsCloseButton) {
    auto& lijst = Open();
    auto& def = Wijzigen("KAS");
    QMdiSubWindow* lijstRand = lijst.SubWindow();
    QMdiSubWindow* defRand = def.SubWindow();
    ASSERT_TRUE(lijstRand && defRand);
    // The definition stands below the list's title bar, so the click lands on the list's frame.
    defRand->move(defRand->x(), lijstRand->geometry().top() + lijstRand->height() / 2);
    ASSERT_TRUE(KlikOpDeSluitknopPlek(*lijstRand));
    EXPECT_TRUE(lijst.IsLoaded());
    EXPECT_TRUE(lijst.isVisible());
    EXPECT_TRUE(def.isVisible());
    EXPECT_TRUE(def.IsLoaded());
    EXPECT_EQ(def.Caption(), "Dagboek Wijzigen");
}
