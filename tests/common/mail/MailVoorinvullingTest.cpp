/*
 * Checks what the mail composer is filled in with beforehand and how the file names in the mail
 * folder are divided into lists. AfspraakTekst turns an appointment into a letter; Bepaal looks at
 * the menu, the buttons and the flags in a Context and gives the fields, with that same letter as
 * message when an appointment is to be mailed. MailMap::Verdeel takes file names apart into
 * reports and route lists, and Bepaal builds attachment names of the same shape from such parts.
 * Input goes in as plain values, so a case needs neither a screen nor a mail server.
 */
#include "common/mail/MailVoorinvulling.h"
#include "common/mail/MailMap.h"
#include "support/TestFixture.h"

using namespace MailVoorinvulling;

namespace {

class MailVoorinvullingTest : public SuiteTest {
  protected:
    // Many values have blanks around them on purpose, because the letter must show them trimmed: "
    // 14-12-2026 " becomes "d.d. 14-12-2026 gepland".
    static Afspraak Voorbeeld() {
        Afspraak a;
        a.klantNaam = "  Fam. Jansen ";
        a.contactPersoon = " P. Jansen ";
        a.monteur = {"JB", " Jan Bos ", "06-1234"};
        a.rapport = {" 14-12-2026 ",
                     " Jaarlijks onderhoud ",
                     "1",
                     "2",
                     " Zoutblokken ",
                     " 3 ",
                     " zak ",
                     "Sleutel onder de mat",
                     {},
                     {},
                     0,
                     {}};
        // These become the counts in the letter: 1 servicebeurt, 0 desinfectie middel and 25 kg. A
        // 0 is printed here, whereas a product quantity of "0" drops its whole line.
        a.routeLijst = {"1", "0", " 25 ", {}, {}, {}, {}};
        // The letter cuts this name in two ways. The first eight characters give "Aqua Zac", and
        // the first word with its blank gives "Aqua ", which is why two blanks follow "Aqua" in
        // the expected text.
        a.bedrijfsNaam = "Aqua Zacht Service BV";
        a.bedrijfsAdres = "Dorpsstraat 1";
        a.bedrijfsPostcode = "1234 AB";
        a.bedrijfsPlaats = "Ergens";
        a.bedrijfsTelefoon = "010-1234567";
        a.bedrijfsEmail2 = "planning@aquazacht.nl";
        a.bedrijfsWebsite = " www.aquazacht.nl ";
        a.webAdres = "www.brookvaltimers.nl/duva";
        return a;
    }
};

TEST_F(MailVoorinvullingTest, AppointmentTextHasThePartsLines) {
    const QString verwacht =
        QStringList{
            "Geachte heer / mevrouw P. Jansen,",
            "",
            "",
            "Betreft: Afspraak bevestiging",
            "",
            "",
            "Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze Aqua Zac "
            "medewerkers:",
            "Service Monteur:  Jan Bos   06-1234",
            "",
            "de volgende werkzaamheden/leveringen staan d.d. 14-12-2026 gepland:",
            "",
            "Reden bezoek : Jaarlijks onderhoud",
            "",
            "1 servicebeurt waterontharder(s)",
            "1 voorfilter(s)",
            "2 nafilter(s)",
            "0 desinfectie middel Vesk-Lunor 1 ltr.",
            "25 kg Aqua  regeneratiezout tabletten",
            "",
            "Zoutblokken 3 zak",
            "",
            "opmerkingen : Sleutel onder de mat",
            "",
            "Hopende u hiermee van dienst te zijn geweest, verblijven wij met vriendelijke groet,",
            "",
            "afdeling planning / logistiek",
            "Aqua Zacht Service BV ",
            "Dorpsstraat 1",
            "1234 AB Ergens",
            "010-1234567",
            "e-mail: planning@aquazacht.nl",
            "",
            "(Dit bericht is automatisch gegenereerd)",
            "",
            "Voor het laatste Aqua  nieuws bezoek onze homepage www.aquazacht.nl of wilt u het nieuwste",
            "Aqua  Serviceprogramma gratis ontvangen, surf dan naar www.brookvaltimers.nl/duva"}
            .join("\r\n");
    // The text is compared as a whole, so each blank, empty line and CR LF counts.
    EXPECT_EQ(AfspraakTekst(Voorbeeld()), verwacht);
}

TEST_F(MailVoorinvullingTest, AppointmentTextEdgeCases) {
    Afspraak a = Voorbeeld();
    // A contact person of blanks only counts as none, and the greeting falls back on the
    // customer's name.
    a.contactPersoon = "   ";
    a.rapport.Hoeveelheid = "0";
    // Five characters without a blank: the cut at eight keeps the name whole, while the first word
    // comes out empty.
    a.bedrijfsNaam = "Zacht";
    a.bedrijfsExtraLocatie = "Vestiging Zuid";
    a.bedrijfsExtraTelefoon = "020-999";
    const QStringList regels = AfspraakTekst(a).split("\r\n");
    EXPECT_EQ(regels[0], "Geachte heer / mevrouw Fam. Jansen,");
    EXPECT_EQ(regels[6],
              "Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze Zacht "
              "medewerkers:");
    EXPECT_EQ(regels[17], "25 kg  regeneratiezout tabletten"); // no first word: two blanks
    EXPECT_EQ(regels[18], "");
    EXPECT_EQ(regels[19], "opmerkingen : Sleutel onder de mat"); // quantity "0": no product line
    const int e = int(regels.indexOf("e-mail: planning@aquazacht.nl"));
    ASSERT_GT(e, 0);
    // The extra location and its telephone number come after one more empty line, and no empty
    // line separates them from the closing remark.
    EXPECT_EQ(regels.mid(e + 1, 5),
              (QStringList{"", "", "Vestiging Zuid", "020-999", "(Dit bericht is automatisch gegenereerd)"}));
    EXPECT_EQ(regels.last(), " Serviceprogramma gratis ontvangen, surf dan naar www.brookvaltimers.nl/duva");
    // An empty quantity is not the same as "0": the product line stays, with two blanks where the
    // number would be.
    a.rapport.Hoeveelheid = "";
    EXPECT_TRUE(AfspraakTekst(a).contains("\r\nZoutblokken  zak\r\n\r\nopmerkingen"));
}

TEST_F(MailVoorinvullingTest, FieldsPerContext) {
    const QString prog = ProgramDir();
    // Card, debtor and backup data are all filled in at once, so each case also shows which values
    // must be left alone. The balance sheet, for instance, has to leave the address empty although
    // a debtor address is there.
    Context basis;
    basis.programmaMap = prog;
    basis.afspraak = Voorbeeld();
    basis.kaartNaam = "Fam. Jansen";
    basis.kaartContactPersoon = "P. Jansen";
    basis.kaartEmail = "jansen@klant.nl";
    basis.afdrukAdresNaam = "Debiteur BV";
    basis.debiteurEmail = "deb@klant.nl";
    basis.databaseDir = "/data/Database";
    basis.databaseNaam = "KLANT1";
    basis.backupArchiefNaam = "KLANT1_2026_12_14_09_30";
    basis.backupArchiefDelen = QStringList{"KLANT1", "2026", "12", "14", "09", "30"};

    struct Geval {
        const char* wat;
        std::function<void(Context&)> zet;
        Velden verwacht;
    };
    // The blank at the end belongs to the expected subject.
    const QString dienst = "Servicebericht van Aqua Zacht Service BV ";
    const QString rtf = prog + "/Afdruk.rtf";
    const std::vector<Geval> gevallen{
        {"service, home screen",
         [](Context& c) { c.service = true; },
         {"P. Jansen", "jansen@klant.nl", "planning@aquazacht.nl", dienst, "", ""}},
        {"service, no contact person",
         [](Context& c) {
             c.service = true;
             // A blank contact person makes the name fall back on kaartNaam; the address still
             // comes from the card.
             c.kaartContactPersoon = " ";
         },
         {"Fam. Jansen", "jansen@klant.nl", "planning@aquazacht.nl", dienst, "", ""}},
        {"service, mail book",
         [](Context& c) {
             c.service = true;
             // Written in capitals here and in small letters in the case with the blank name,
             // since the menu code is matched without regard to case. In the mail book, the book's
             // name and address replace those of the card.
             c.menuKnop = "MAILADRES";
             c.boekNaam = "Kantoor";
             c.boekAdres = "kantoor@klant.nl";
             // The flag behind each row tells whether it is chosen; the third is not, so its file
             // is left out. A file name is the row's fields with "_" after each one and then
             // ".pdf", and the paths are joined with ";".
             c.rapporten = {{{"01-27 27-27", "10.001", "Jansen", "Ergens"}, true},
                            {{"", "10.002", "", "Daar"}, true}, // plan week and name empty: passed over
                            {{"02-27", "10.003", "Pietersen", "Hier"}, false}};
             c.routeLijsten = {{{"2026-12-14", "JB"}, true}};
         },
         {"Kantoor", "kantoor@klant.nl", "planning@aquazacht.nl", dienst, "",
          prog + "/mail-map/01-27 27-27_10.001_Jansen_Ergens_.pdf;" + prog + "/mail-map/2026-12-14_JB_.pdf"}},
        {"service, mail book, blank name",
         [](Context& c) {
             c.service = true;
             c.menuKnop = "mailadres";
             // A blank name in the mail book stays empty. It does not fall back on the card's
             // name, which belongs to someone other than the chosen address.
             c.boekNaam = "  ";
             c.boekAdres = "a@b.nl";
         },
         {"", "a@b.nl", "planning@aquazacht.nl", dienst, "", ""}},
        {"invoice",
         [](Context& c) {
             c.menuKnop = "menuknop61";
             c.subKnop = "factuur";
         },
         {"Debiteur BV", "deb@klant.nl", "", "Toezending factuur", "", rtf}},
        {"packing slip",
         [](Context& c) {
             c.menuKnop = "menuknop61";
             c.subKnop = "Pakbon";
         },
         {"Debiteur BV", "deb@klant.nl", "", "Toezending pakbon", "", rtf}},
        {"dunning letter",
         [](Context& c) {
             c.menuKnop = "menuknop62";
             c.subKnop = "Brief";
         },
         {"Debiteur BV", "deb@klant.nl", "", "Toezending brief", "", rtf}},
        {"statement without debtor address",
         [](Context& c) {
             c.menuKnop = "menuknop62";
             c.subKnop = "Overzicht";
             // Without a debtor address only the To field is empty; name, subject and attachment
             // are still filled in.
             c.debiteurEmail.clear();
         },
         {"Debiteur BV", "", "", "Toezending overzicht", "", rtf}},
        // The company's own figures never go to the debtor a screen chose earlier.
        {"balance sheet", [](Context& c) { c.menuKnop = "menuknop44"; }, {"", "", "", "", "", rtf}},
        {"profit and loss", [](Context& c) { c.menuKnop = "menuknop42"; }, {"", "", "", "", "", rtf}},
        {"account balances", [](Context& c) { c.menuKnop = "menuknop47"; }, {"", "", "", "", "", rtf}},
        {"backup",
         [](Context& c) { c.menuKnop = "menuknop1241"; },
         {"", "", "", "", "", "/data/Database/KLANT1/KLANT1_2026_12_14_09_30.zip"}},
        {"restore",
         [](Context& c) { c.menuKnop = "menuknop1242"; },
         {"", "", "", "", "Deze backup van de admninistratie moet u plaatsen in de submap database\\KLANT1.",
          "/data/Database/KLANT1/KLANT1_2026_12_14_09_30.zip"}},
        {"other", [](Context& c) { c.menuKnop = "menuknop11"; }, {"", "", "", "", "", ""}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // A fresh copy for each case, so that no change carries over into the next.
        Context c = basis;
        g.zet(c);
        const Velden v = Bepaal(c);
        EXPECT_EQ(v.toName, g.verwacht.toName);
        EXPECT_EQ(v.to, g.verwacht.to);
        EXPECT_EQ(v.cc, g.verwacht.cc);
        EXPECT_EQ(v.subject, g.verwacht.subject);
        EXPECT_EQ(v.message, g.verwacht.message);
        EXPECT_EQ(v.attach, g.verwacht.attach);
    }
    Context c = basis;
    c.service = true;
    // With both flags set the message is the letter itself; the service cases above leave this
    // flag alone and expect an empty message.
    c.afspraakMailen = true;
    EXPECT_EQ(Bepaal(c).message, AfspraakTekst(basis.afspraak));
}

TEST_F(MailVoorinvullingTest, MailFolderNamesAreSortedIntoTheTwoLists) {
    int opzoekingen = 0;
    // Stands in for the lookup of a mechanic by abbreviation and counts its calls. The count of 2
    // at the end shows that only JB and XY were looked up; the name that is too short was dropped
    // before that.
    auto zoek = [&](const QString& a) -> std::optional<MailMap::Monteur> {
        ++opzoekingen;
        if (a == "JB") return MailMap::Monteur{"JB", "Jan Bos", "06-1234"};
        return std::nullopt;
    };
    const QStringList namen{"01-27 27-27_10.001_Jansen_Ergens_.pdf",
                            "2026-12-14_J_.pdf",  // 17 characters: cannot be cut, passed over
                            "2026-12-14_JB_.pdf", // route list
                            "2026-12-15_XY_.PDF", // unknown mechanic
                            "02-27_10.002_De Vries_Daar_.jpg",
                            "02-27_10.002_De Vries_Daar_.bmp", // page image: not listed
                            "notities.txt",
                            "03-27_10,003_Klaas_Hier_.pdf"};
    const MailMap::Resultaat r = MailMap::Verdeel(namen, zoek);
    ASSERT_EQ(r.rapporten.size(), 3u);
    // The fifth field is a running number within its own list. Names that are passed over do not
    // use one up, so the .jpg gets 2 and the last report 3.
    EXPECT_EQ(r.rapporten[0], (QStringList{"01-27 27-27", "10.001", "Jansen", "Ergens", "1"}));
    EXPECT_EQ(r.rapporten[1], (QStringList{"02-27", "10.002", "De Vries", "Daar", "2"}));
    // The comma in "10,003" is taken out, while the point in "10.001" stays.
    EXPECT_EQ(r.rapporten[2], (QStringList{"03-27", "10003", "Klaas", "Hier", "3"}));
    ASSERT_EQ(r.routeLijsten.size(), 1u);
    // The name and telephone number come from the lookup, not from the file name.
    EXPECT_EQ(r.routeLijsten[0], (QStringList{"2026-12-14", "JB", "Jan Bos", "06-1234", "1"}));
    // A route list with an unknown mechanic is not listed, but its abbreviation is reported. Its
    // ".PDF" in capitals is recognised like the small letters.
    EXPECT_EQ(r.onbekendeAfkortingen, QStringList{"XY"});
    EXPECT_EQ(opzoekingen, 2);
}

} // namespace
