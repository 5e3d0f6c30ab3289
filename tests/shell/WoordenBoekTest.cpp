/*
 * Runs the three passes over a dictionary register (one page per entry, one page per letter,
 * renumbering) and compares the files they leave with expected text and bytes. Small builders make
 * register lines and a template. The fixture writes them to scratch folders, calls a pass with
 * those folders in m_, and reads the result back from disk. The later tests drive the same passes
 * through the buttons of frmWoordenBoek, which gets its folders from the installation settings the
 * fixture fills. A register must be written before a pass runs, and the page pass needs the
 * template as well.
 */
#include "shell/WoordenBoek.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/frmWoordenBoek.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// A register line as the site lists an entry: the link, the word, 18 characters, the meaning
// and four closing characters.
QString Regel(int link, const QString& woord, const QString& betekenis) {
    // The three values go in with one arg call, so a "%" followed by a digit in a word or meaning
    // is not taken for a place to fill. After the word's "</a>" come "</td><td>betekent:", which
    // are the 18 characters (5 + 4 + 9), and "</p>" gives the four closing ones.
    return QStringLiteral("<p><a href=\"%1.htm\">%2</a></td><td>betekent:%3</p>")
        .arg(WoordenBoek::Nummer(link), woord, betekenis);
}

QStringList Kop() {
    QStringList kop;
    for (int i = 1; i <= 12; ++i)
        kop << QStringLiteral("<!-- kopregel %1 -->").arg(i);
    return kop;
}

// A template of `regels` lines as the generator expects it.
QStringList Sjabloon(int regels = 60, const QString& charset = "utf-8") {
    const char* zinnen[13] = {
        "het eerste woord daarna is:",    "het tweede woord daarna is: ",  "het derde woord daarna is: ",
        "het vierde woord daarna is: ",   "het vijfde woord daarna is: ",  "het zesde woord daarna is: ",
        "het zevende woord daarna is: ",  "het achtste woord daarna is: ", "het negende woord daarna is: ",
        "het tiende woord daarna is: ",   "het elfde woord daarna is: ",   "het twaalfde woord daarna is: ",
        "het dertiende woord daarna is: "};
    QStringList s;
    for (int t = 1; t <= regels; ++t) {
        if (t == 1)
            s << "<html><head><meta charset=\"" + charset + "\">";
        else if (t >= 3 && t <= 5)
            s << QStringLiteral("<t%1>Aagje</t%1>").arg(t);
        else if (t == 14)
            s << "<h1>Aagje</h1><p>Nieuwsgierig persoontje</p>";
        else if (t >= 15 && t <= 27)
            s << QString("<li>") + zinnen[t - 15] + (t == 15 ? " " : "") + "</li>";
        else if (t == 59)
            s << "NAVIGATIE";
        else
            s << QStringLiteral("<!-- %1 -->").arg(t);
    }
    return s;
}

} // namespace

// Gives each test its own input and output folder and the helpers to fill and read them. Tests of
// the passes hand m_ over directly; tests of the screen rely on the settings made in SetUp.
class WoordenBoekTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        m_.invoer = ScratchPath("woordenboekinput");
        m_.uitvoer = ScratchPath("woordenboekoutput");
        m_.site = "www.voorbeeld.test";
        // The output folder is not made here, so a pass has to make it itself; tests that put
        // something in it beforehand create it first.
        QDir().mkpath(m_.invoer);
        // The same three values as in m_, put where the screen finds them, so that both ways of
        // starting a pass work on the same files.
        Installatie::Zet("WoordenboekInvoer", m_.invoer);
        Installatie::Zet("WoordenboekUitvoer", m_.uitvoer);
        Installatie::Zet("WoordenboekSite", m_.site);
    }
    // Writes the bytes as given, without line end translation, and replaces an older file. The
    // ASSERT ends just this helper: the test itself goes on after a failed open.
    static void Schrijf(const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // A file that cannot be opened gives a text of its own, so a comparison tells a missing file
    // from an empty one.
    static QByteArray Bytes(const QString& pad) {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ontbreekt)");
    }
    // Writes the register as UTF-8 with CRLF after each line, the last one included. Tests of
    // another encoding write the file themselves with Schrijf.
    void Register(const QStringList& regels) {
        Schrijf(m_.Register(), (regels.join("\r\n") + "\r\n").toUtf8());
    }
    void ZetSjabloon(const QStringList& regels = Sjabloon()) {
        Schrijf(m_.Sjabloon(), (regels.join("\r\n") + "\r\n").toUtf8());
    }
    // Decodes as UTF-8, so it suits pages made from a UTF-8 template; the Windows-1252 pages are
    // compared through Bytes.
    QString Pagina(int n) const {
        return QString::fromUtf8(Bytes(m_.uitvoer + "/" + WoordenBoek::Nummer(n) + ".htm"));
    }
    // A register with entries 1 to aantal. All the words start with a "w", so the letter pass
    // makes one file of them, woord-w.htm.
    QStringList Regels(int aantal) {
        QStringList r = Kop();
        for (int i = 1; i <= aantal; ++i)
            r << Regel(i, QStringLiteral("woord%1").arg(i), QStringLiteral("betekenis %1").arg(i));
        return r;
    }
    WoordenBoek::Mappen m_;
};

// Entry 1 is followed by two entries, two lines that are no entries, and then the end of the
// register, so one page shows each way a link to a following word can turn out.
TEST_F(WoordenBoekTest, ThreeEntriesGiveThreePagesWithWordMeaningLinksAndNavigation) {
    Register(Kop() + QStringList{Regel(1, "Aap", "een dier"), Regel(2, "Beer", "ook een dier"),
                                 Regel(3, "Cavia", "klein dier"), "</table>", "</body></html>"});
    ZetSjabloon();
    const auto u = WoordenBoek::PaginaPass(m_, {});
    ASSERT_EQ(u.einde, WoordenBoek::Einde::Klaar) << u.fout.toStdString();
    EXPECT_EQ(u.aantal, 3);
    EXPECT_EQ(QDir(m_.uitvoer).entryList(QDir::Files),
              (QStringList{"00000001.htm", "00000002.htm", "00000003.htm"}));
    // The work copy exists during the pass; one that reaches its end removes it.
    EXPECT_FALSE(QFile::exists(m_.Kopie()));

    const QString p1 = Pagina(1);
    EXPECT_TRUE(p1.endsWith("\r\n"));
    // The line ends of the template do not come through: sixty template lines become one line with
    // a single CRLF at its end.
    EXPECT_EQ(p1.count("\n"), 1); // one line
    EXPECT_TRUE(p1.contains("<t3>Aap</t3><t4>Aap</t4><t5>Aap</t5>"));
    EXPECT_TRUE(p1.contains("<h1>Aap</h1><p>een dier</p>"));
    const QString site = "http://www.voorbeeld.test/Woordenboek/";
    EXPECT_TRUE(
        p1.contains("<li>het eerste woord daarna is: <a href=\"" + site + "00000002.htm\">Beer </li>"));
    // In the first link the template's space ends up behind the word ("Beer </li>"); in the others
    // it stays before the link, so "Cavia" is followed by "</li>" at once.
    EXPECT_TRUE(
        p1.contains("<li>het tweede woord daarna is: <a href=\"" + site + "00000003.htm\">Cavia</li>"));
    // Following lines that are no entries give themselves whole; beyond the register nothing.
    EXPECT_TRUE(p1.contains("het derde woord daarna is: <a href=\"" + site + "00000004.htm\"></table></li>"));
    // The number in a link comes from the distance to the entry: this line is fourth after the
    // headings and gets 00000004, although no page of that number is made.
    EXPECT_TRUE(
        p1.contains("het vierde woord daarna is: <a href=\"" + site + "00000005.htm\"></body></html></li>"));
    EXPECT_TRUE(p1.contains("het vijfde woord daarna is: <a href=\"" + site + "00000006.htm\"></li>"));
    EXPECT_FALSE(p1.contains("NAVIGATIE"));
    // The outer links go thirteen entries back and forward, the inner ones go one. From entry 1,
    // back would be -12 and 0, and both are held at 1; forward gives 2 and 14.
    EXPECT_TRUE(p1.contains("<br>Navigatie <a href=\"00000001.htm\"> <<  </a>&nbsp;&nbsp;"
                            "<a href=\"00000001.htm\">  <   </a>&nbsp;&nbsp;   "
                            "<a href=\"00000002.htm\"  >>  </a>&nbsp;&nbsp;"
                            "  <a href=\"00000014.htm\"> >> </a></>"));
    EXPECT_TRUE(Pagina(3).contains("<h1>Cavia</h1><p>klein dier</p>"));
}

// Entry 20 lies far enough from the start for both links back to be free of the lower limit: 20 -
// 13 = 7 and 20 - 1 = 19. Forward there is no upper limit: 20 + 13 = 33 is linked although the
// register ends at 25.
TEST_F(WoordenBoekTest, EntryTwentyLinksBackAndForwardAndAShortTemplateHasNoNavigation) {
    Register(Regels(25));
    ZetSjabloon();
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    const QString p = Pagina(20);
    EXPECT_TRUE(p.contains("<a href=\"00000007.htm\"> <<  </a>"));
    EXPECT_TRUE(p.contains("<a href=\"00000019.htm\">  <   </a>"));
    EXPECT_TRUE(p.contains("<a href=\"00000021.htm\"  >>  </a>"));
    EXPECT_TRUE(p.contains("<a href=\"00000033.htm\"> >> </a></>"));
    // The links run from 21 to 33; from 26 on there is no entry behind them, yet the links are
    // there.
    for (int k = 1; k <= 13; ++k)
        EXPECT_TRUE(p.contains(QStringLiteral("Woordenboek/%1.htm\">").arg(WoordenBoek::Nummer(20 + k))))
            << k;
    EXPECT_TRUE(p.contains("Woordenboek/00000025.htm\">woord25</li>"));

    // With 58 lines the template ends just before the navigation mark. The second pass writes over
    // the pages of the first, otherwise page 20 would still show its navigation.
    ZetSjabloon(Sjabloon(58));
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    EXPECT_FALSE(Pagina(20).contains("Navigatie"));
    EXPECT_TRUE(Pagina(20).contains("<h1>woord20</h1>"));
}

TEST_F(WoordenBoekTest, PagesKeepTheEncodingOfRegisterAndTemplate) {
    // Windows-1252 register and template: the page is Windows-1252 too, byte for byte.
    QStringList regels = Kop() << Regel(1, QString::fromUtf8("café"), QString::fromUtf8("koffiehuis, één"));
    // For é the Latin-1 and Windows-1252 bytes are the same (0xE9), so toLatin1 serves to write
    // both files. The register names no charset of its own.
    Schrijf(m_.Register(), (regels.join("\r\n") + "\r\n").toLatin1());
    Schrijf(m_.Sjabloon(), (Sjabloon(60, "windows-1252").join("\r\n") + "\r\n").toLatin1());
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    QByteArray pagina = Bytes(m_.uitvoer + "/00000001.htm");
    EXPECT_TRUE(pagina.contains("<h1>caf\xe9</h1><p>koffiehuis, \xe9\xe9n</p>"));
    EXPECT_TRUE(pagina.contains("charset=\"windows-1252\""));

    // A UTF-8 register into a Windows-1252 template: the characters go over in Windows-1252,
    // and what it cannot hold becomes a character reference.
    Register(Kop() << Regel(1, QString::fromUtf8("euro€"), QString::fromUtf8("munt ë")));
    // The Windows-1252 template of the first part is still on disk; just the register has changed
    // to UTF-8.
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    pagina = Bytes(m_.uitvoer + "/00000001.htm");
    EXPECT_TRUE(pagina.contains("<h1>euro\x80</h1><p>munt \xeb</p>")); // the euro sign is 0x80 there
    Register(Kop() << Regel(1, QString::fromUtf8("Ωmega"), "letter"));
    // Omega has no place in Windows-1252 and comes out by its Unicode number: U+03A9 is 937.
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    EXPECT_TRUE(Bytes(m_.uitvoer + "/00000001.htm").contains("<h1>&#937;mega</h1>"));

    // UTF-8 throughout stays UTF-8.
    Register(Kop() << Regel(1, QString::fromUtf8("euro€"), QString::fromUtf8("munt ë")));
    // From here the template is UTF-8 as well, so the same euro sign must come out as its UTF-8
    // bytes and not as 0x80.
    ZetSjabloon();
    ASSERT_EQ(WoordenBoek::PaginaPass(m_, {}).einde, WoordenBoek::Einde::Klaar);
    EXPECT_TRUE(Bytes(m_.uitvoer + "/00000001.htm")
                    .contains(QString::fromUtf8("<h1>euro€</h1><p>munt ë</p>").toUtf8()));
}

// A letter page holds whole register lines in register order. Its name takes the case of the first
// entry met: "appel" comes before "Aap" and gives woord-a, "banaan" before "Boom" gives woord-b.
// "anker" joins the first page although entries with a "b" stand between. The pass needs no
// template.
TEST_F(WoordenBoekTest, LettersInEitherCaseShareOnePageNamedAfterTheFirst) {
    QDir().mkpath(m_.uitvoer);
    Schrijf(m_.uitvoer + "/woord-A.htm", "van een eerdere keer");
    Schrijf(m_.Kopie(), "achtergebleven werkkopie");
    const QStringList entries = {Regel(1, "appel", "vrucht"), Regel(2, "Aap", "dier"),
                                 Regel(3, "banaan", "vrucht"), Regel(4, "Boom", "plant"),
                                 Regel(5, "anker", "later nog een a")};
    Register(Kop() + entries + QStringList{"</table>"});
    const auto u = WoordenBoek::LetterPass(m_, {});
    ASSERT_EQ(u.einde, WoordenBoek::Einde::Klaar) << u.fout.toStdString();
    // The old woord-A.htm must be gone, not left beside woord-a.htm, and "</table>" must not have
    // made a page.
    EXPECT_EQ(QDir(m_.uitvoer).entryList(QDir::Files), (QStringList{"woord-a.htm", "woord-b.htm"}));
    EXPECT_EQ(Bytes(m_.uitvoer + "/woord-a.htm"),
              (entries[0] + "\r\n" + entries[1] + "\r\n" + entries[4] + "\r\n").toUtf8());
    EXPECT_EQ(Bytes(m_.uitvoer + "/woord-b.htm"), (entries[2] + "\r\n" + entries[3] + "\r\n").toUtf8());
    EXPECT_FALSE(QFile::exists(m_.Kopie()));
}

// The numbers 5, 9 and 2 become 1, 2 and 3 by their place in the register, not by sorting. The
// result replaces the register itself, so the lines after the last entry are lost from it.
TEST_F(WoordenBoekTest, RenumberingNumbersTheEntriesInOrderAndDropsWhatFollows) {
    Register(Kop() +
             QStringList{Regel(5, "a", "x"), Regel(9, "b", "y"), Regel(2, "c", "z"), "</table>", "</html>"});
    const auto u = WoordenBoek::Herindexeer(m_, {});
    ASSERT_EQ(u.einde, WoordenBoek::Einde::Klaar) << u.fout.toStdString();
    const QStringList verwacht =
        Kop() + QStringList{Regel(1, "a", "x"), Regel(2, "b", "y"), Regel(3, "c", "z")};
    EXPECT_EQ(Bytes(m_.Register()), (verwacht.join("\r\n") + "\r\n").toUtf8());
    EXPECT_FALSE(QFile::exists(m_.Werkbestand()));
}

// The steps follow the order of the refusals: register, template, then the folders. Each step
// supplies what the one before lacked, so the next reason comes up.
TEST_F(WoordenBoekTest, MissingFilesAndAnOutputFolderHoldingTheInputAreRefusedBeforeAnythingIsTouched) {
    QDir().mkpath(m_.uitvoer);
    Schrijf(m_.uitvoer + "/eigen.htm", "blijft");
    // The file looked at afterwards stands in the fixture's own output folder, also when the
    // folders passed in name another one.
    auto geweigerd = [&](const WoordenBoek::Mappen& m, const QString& melding) {
        const auto u = WoordenBoek::PaginaPass(m, {});
        EXPECT_EQ(u.einde, WoordenBoek::Einde::Fout);
        EXPECT_TRUE(u.fout.startsWith(melding)) << u.fout.toStdString();
        EXPECT_EQ(Bytes(m_.uitvoer + "/eigen.htm"), "blijft");
    };
    geweigerd(m_, "Het register ");
    Register(Regels(2));
    geweigerd(m_, "Het paginasjabloon ");
    ZetSjabloon();
    // The same folder written differently: the added "/." makes a plain comparison of the two
    // texts fail to see it.
    auto zelfde = m_;
    zelfde.uitvoer = m_.invoer + "/.";
    geweigerd(zelfde, "De uitvoermap ");
    // Here the output folder is the one above the input folder, so it holds the register and the
    // template one level down.
    auto ouder = m_;
    ouder.uitvoer = ScratchPath("");
    geweigerd(ouder, "De uitvoermap ");
    EXPECT_TRUE(QFile::exists(m_.Register()));
    EXPECT_TRUE(QFile::exists(m_.Sjabloon()));
}

class frmWoordenBoekTest : public WoordenBoekTest {
  protected:
    // Opens the screen by its menu item, which needs the bookkeeping product's menu and a user who
    // is logged in. Because it returns a reference it can check with EXPECT but not with ASSERT.
    frmWoordenBoek& Open() {
        auto& main = MDIForm1::Instance();
        main.Tag = TagBoekhouding;
        main.ToonMenuItems();
        main.show();
        module1ext::IsIngelogd = true;
        main.MenuGekozen("mnuInstellingenWoordenBoek");
        auto& s = FormRegistry::Get<frmWoordenBoek>();
        EXPECT_TRUE(s.IsLoaded() && s.isVisible());
        return s;
    }
};

TEST_F(frmWoordenBoekTest, ThePassesRunFromTheirButtonsAndSayWhenTheyAreDone) {
    Register(Regels(30));
    ZetSjabloon();
    auto& s = Open();
    EXPECT_EQ(s.Caption(), "Produceer de html-files");

    // A second press while the page pass runs is ignored.
    QSignalSpy klaar(&s, &frmWoordenBoek::PassKlaar);
    // The pass runs inside the click of the next line and handles events as it goes. The timer's
    // click therefore lands in the middle of it, and one PassKlaar shows that no second pass
    // started.
    QTimer::singleShot(0, s.Command1, [&] { QTest::mouseClick(s.Command1, Qt::LeftButton); });
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    EXPECT_EQ(klaar.count(), 1);
    EXPECT_EQ(QDir(m_.uitvoer).entryList(QDir::Files).size(), 30);
    EXPECT_EQ(Paneel3(), "Klaar met aanmaken van individuele files");
    EXPECT_TRUE(s.Label1->text().startsWith("Start : "));
    EXPECT_EQ(s.cmdAfsluiten->text(), "Afsluiten");
    ASSERT_NE(s.ProgressBar1, nullptr);
    EXPECT_FALSE(s.ProgressBar1->isVisible());
    // The bar belongs to the main window's status bar, not to the screen, and is hidden again once
    // the pass is done.
    EXPECT_EQ(s.ProgressBar1->parentWidget(), static_cast<QWidget*>(MDIForm1::Instance().statusBar()));

    QTest::mouseClick(s.Command2, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "Klaar met aanmaken van Letters");
    EXPECT_TRUE(QFile::exists(m_.uitvoer + "/woord-w.htm"));
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "Klaar met herindexeren.");

    // Without a template the page pass says so in red and leaves the pages alone.
    QFile::remove(m_.Sjabloon());
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    EXPECT_TRUE(Paneel3().startsWith("Het paginasjabloon ")) << Paneel3().toStdString();
    // The 30 pages and woord-w.htm, all from the earlier passes.
    EXPECT_EQ(QDir(m_.uitvoer).entryList(QDir::Files).size(), 31);
}

// The close button works in two steps: the first press sets the wish to stop, the second closes
// the screen. The first is sent by a timer, so that it arrives while the click on Command1 is
// still busy with the pass.
TEST_F(frmWoordenBoekTest, AfsluitenStopsARunningPagePassAndClosesWithTheSecondPress) {
    Register(Regels(30));
    ZetSjabloon();
    auto& s = Open();
    // The first press stops the pass at its next line; what it made so far stays.
    QTimer::singleShot(0, s.cmdAfsluiten, [&] { QTest::mouseClick(s.cmdAfsluiten, Qt::LeftButton); });
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    EXPECT_TRUE(s.Stoppen());
    EXPECT_LT(QDir(m_.uitvoer).entryList(QDir::Files).size(), 30);
    // A pass that is stopped leaves its work copy, unlike one that reaches its end.
    EXPECT_TRUE(QFile::exists(m_.Kopie()));
    EXPECT_TRUE(s.IsLoaded());
    QTest::mouseClick(s.cmdAfsluiten, Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());

    // On an idle screen the first press only arms.
    auto& t = Open();
    // The screen was closed with the wish to stop still set. That one press does not close it now
    // shows that opening starts afresh.
    QTest::mouseClick(t.cmdAfsluiten, Qt::LeftButton);
    EXPECT_TRUE(t.IsLoaded());
    QTest::mouseClick(t.cmdAfsluiten, Qt::LeftButton);
    EXPECT_FALSE(t.IsLoaded());
}
