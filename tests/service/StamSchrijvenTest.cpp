// The write operations of the master-data record classes: code tables, machine types, phone
// tables, firm details and the label tables, each read back with plain SQL.
#include "ServiceTestHelpers.h"

#include "platform/MessageService.h"
#include "service/Articles.h"
#include "service/BedrijfsGegevens.h"
#include "service/CodeTabellen.h"
#include "service/Telefoon.h"

#include <functional>
#include <map>

using namespace module1ext;
using platform::MessageService;

namespace {

using Uitkomst = std::shared_ptr<platform::RecordSet>;

// One numbered table and its class's three writes, given the number and up to three texts.
struct Schrijver {
    const char* tabel;
    const char* kolommen; // the text columns joined with '|' in the read-back
    std::function<Uitkomst(int, QStringList)> voegToe, wijzig;
    std::function<Uitkomst(int)> verwijder;
};

} // namespace

class StamSchrijvenTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        MessageService::ClearShown();
    }
    // The text columns of row `id` of `tabel`, '|'-joined ("-" for a null); "" when no row.
    static QString Rij(const QString& tabel, const QString& kolommen, const QVariant& id,
                       const QString& sleutel = "ID") {
        QStringList delen;
        for (const QString& k : kolommen.split('|'))
            delen << QString("ifnull(%1, '-')").arg(k);
        return Waarde(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(delen.join(" || '|' || "), tabel, sleutel),
                      {id})
            .toString();
    }
};

TEST_F(StamSchrijvenTest, CodeTablesPhoneBookAndFirmDetailsAreWrittenByNumberWithTextsCutToTheirColumns) {
    Monteur monteur;
    KantoorMW kantoor;
    Factuur factuur;
    Reden reden;
    Status status;
    TelefoonBoek boek;
    Overige overige;
    const QString lang(60, QChar(0xE9)); // "ééé...": longer than every column
    const Schrijver schrijvers[] = {
        {"Monteur", "MonteurNaam|MonteurKort|MonteurTelefoon",
         [&](int id, QStringList t) { return monteur.InSertmonteur(id, t[0], t[1], t[2]); },
         [&](int id, QStringList t) { return monteur.Replacemonteur(id, t[0], t[1], t[2]); },
         [&](int id) { return monteur.Deletemonteur(id); }},
        {"KantoorMW", "KMNaam|KMKort",
         [&](int id, QStringList t) { return kantoor.InSertKantoorMW(id, t[0], t[1]); },
         [&](int id, QStringList t) { return kantoor.ReplaceKantoorMW(id, t[0], t[1]); },
         [&](int id) { return kantoor.DeleteKantoorMW(id); }},
        {"Factuur", "FactuurOmschrijving", [&](int id, QStringList t) { return factuur.InSertFactuur(id, t[0]); },
         [&](int id, QStringList t) { return factuur.ReplaceFactuur(id, t[0]); },
         [&](int id) { return factuur.DeleteFactuur(id); }},
        {"Reden", "Redenomschrijving", [&](int id, QStringList t) { return reden.InSertReden(id, t[0]); },
         [&](int id, QStringList t) { return reden.ReplaceReden(id, t[0]); },
         [&](int id) { return reden.DeleteReden(id); }},
        {"Status", "Statusomschrijving", [&](int id, QStringList t) { return status.InSertStatus(id, t[0]); },
         [&](int id, QStringList t) { return status.ReplaceStatus(id, t[0]); },
         [&](int id) { return status.DeleteStatus(id); }},
        {"Telefoonboek", "Naam|TelefoonNummer|Omschrijving",
         [&](int id, QStringList t) { return boek.InSertTelefoonboek(id, t[0], t[1], t[2]); },
         [&](int id, QStringList t) { return boek.ReplaceTelefoonboek(id, t[0], t[1], t[2]); },
         [&](int id) { return boek.DeleteTelefoonboek(id); }},
        {"overige", "omschrijving|waarde", [&](int id, QStringList t) { return overige.InSertoverige(id, t[0], t[1]); },
         [&](int id, QStringList t) { return overige.ReplaceOverige(id, t[0], t[1]); },
         [&](int id) { return overige.DeleteOverige(id); }},
    };
    // Widths written on insert and on replace, per table, in column order: one width per column,
    // whichever writes it.
    const std::map<QString, std::pair<std::vector<int>, std::vector<int>>> breedtes = {
        {"Monteur", {{30, 3, 26}, {30, 3, 26}}},  {"KantoorMW", {{30, 2}, {30, 2}}},
        {"Factuur", {{24}, {24}}},                {"Reden", {{35}, {35}}},
        {"Status", {{30}, {30}}},                 {"Telefoonboek", {{25, 16, 25}, {25, 16, 25}}},
        {"overige", {{25, 35}, {25, 35}}},
    };
    for (const auto& s : schrijvers) {
        SCOPED_TRACE(s.tabel);
        const QString tabel = s.tabel;
        const int n = QString(s.kolommen).count('|') + 1;
        Exec(QString("DELETE FROM %1").arg(tabel));
        const auto verwacht = [&](const std::vector<int>& b, const QString& tekst) {
            QStringList uit;
            // Characters as the database counts them: an emoji is one.
            const auto tekens = tekst.toUcs4();
            for (int i = 0; i < n; ++i)
                uit << QString::fromUcs4(reinterpret_cast<const char32_t*>(tekens.constData()), qMin<qsizetype>(b[i], tekens.size()));
            return uit.join('|');
        };
        // Insert: the row with its texts cut to the columns; an apostrophe is stored as typed.
        ASSERT_TRUE(s.voegToe(7, QStringList(3, lang))) << Db().LastError().toStdString();
        EXPECT_EQ(Rij(tabel, s.kolommen, 7), verwacht(breedtes.at(tabel).first, lang));
        ASSERT_TRUE(s.voegToe(8, QStringList(3, "'s-Hertogenbosch")));
        EXPECT_EQ(Rij(tabel, s.kolommen, 8), verwacht(breedtes.at(tabel).first, "'s-Hertogenbosch"));
        // A number already there, or one of three digits, is refused and nothing changes.
        EXPECT_FALSE(s.voegToe(7, QStringList(3, "Nieuw")));
        EXPECT_TRUE(Db().LastError().contains("ID 7 komt al voor")) << Db().LastError().toStdString();
        EXPECT_FALSE(s.voegToe(123, QStringList(3, "Nieuw")));
        EXPECT_FALSE(s.voegToe(-1, QStringList(3, "Nieuw")));
        EXPECT_EQ(Aantal(QString("SELECT count(*) FROM %1").arg(tabel)), 2);
        EXPECT_EQ(Rij(tabel, s.kolommen, 7), verwacht(breedtes.at(tabel).first, lang));
        // Replace: found by number, the other row untouched.
        ASSERT_TRUE(s.wijzig(7, QStringList(3, lang.left(3) + "x" + lang)));
        EXPECT_EQ(Rij(tabel, s.kolommen, 7), verwacht(breedtes.at(tabel).second, lang.left(3) + "x" + lang));
        EXPECT_EQ(Rij(tabel, s.kolommen, 8), verwacht(breedtes.at(tabel).first, "'s-Hertogenbosch"));
        // An emoji is cut whole or not at all, on insert as on replace.
        const QString emoji = QString::fromUtf8("😀").repeated(40);
        ASSERT_TRUE(s.voegToe(9, QStringList(3, emoji)));
        EXPECT_EQ(Rij(tabel, s.kolommen, 9), verwacht(breedtes.at(tabel).first, emoji));
        ASSERT_TRUE(s.wijzig(9, QStringList(3, "é" + emoji)));
        EXPECT_EQ(Rij(tabel, s.kolommen, 9), verwacht(breedtes.at(tabel).second, "é" + emoji));
        ASSERT_TRUE(s.verwijder(9));
        // Delete: that row only; a number that is not there changes nothing and is no failure.
        ASSERT_TRUE(s.verwijder(7));
        EXPECT_TRUE(s.verwijder(55));
        EXPECT_EQ(Aantal(QString("SELECT count(*) FROM %1").arg(tabel)), 1);
        EXPECT_EQ(Rij(tabel, s.kolommen, 7), "");
    }

    // A statement that fails reaches the caller, with the reason.
    Exec("CREATE TRIGGER weiger BEFORE UPDATE ON Status BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    EXPECT_FALSE(status.ReplaceStatus(8, "Nieuw"));
    EXPECT_TRUE(Db().LastError().contains("geweigerd")) << Db().LastError().toStdString();
}

TEST_F(StamSchrijvenTest, ReasonOneKeepsItsTextAndARefusedReasonSaysSo) {
    Reden r;
    ASSERT_TRUE(r.InSertReden(1, "Servicebeurt"));
    ASSERT_TRUE(r.ReplaceReden(1, "Iets anders"));
    EXPECT_EQ(Waarde("SELECT Redenomschrijving FROM Reden WHERE ID = 1").toString(), Reden::VasteReden);
    EXPECT_EQ(NietGevonden, 0);
    EXPECT_FALSE(r.InSertReden(1, "Nog een"));
    EXPECT_EQ(NietGevonden, 1);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt, Reden::IndexKomtAlVoor);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Reden WHERE ID = 1"), 1);
}

TEST_F(StamSchrijvenTest, AMechanicsChangedAbbreviationIsStoredOnHisRow) {
    Monteur m;
    ASSERT_TRUE(m.InSertmonteur(4, "Piet", "PBXY", "06"));
    EXPECT_EQ(Waarde("SELECT MonteurKort FROM Monteur WHERE ID = 4").toString(), "PBX");
    // The replace keeps the width of the insert: one width for the column.
    ASSERT_TRUE(m.Replacemonteur(4, "Piet", "PBQZ", "06"));
    EXPECT_EQ(Waarde("SELECT MonteurKort FROM Monteur WHERE ID = 4").toString(), "PBQ");
}

TEST_F(StamSchrijvenTest, MachineTypesAreWrittenByTheirNumber) {
    Articles a;
    Exec("DELETE FROM articles");
    const QString kolommen = "ArticleNummer|ArticleOmschrijving|ArticleMerk|ArticleType";
    // The texts are kept as far as their columns hold them (30 characters).
    ASSERT_TRUE(
        a.InSertArticles("002.0010", "Ontharder café", "Über-merk", "TYPE 'A' 1234567890123456789012345"));
    EXPECT_EQ(Rij("articles", kolommen, "002.0010", "ArticleNummer"),
              "002.0010|Ontharder café|Über-merk|TYPE 'A' 123456789012345678901");
    EXPECT_FALSE(a.InSertArticles("002.0010", "Dubbel", "", ""));
    EXPECT_FALSE(a.InSertArticles("  ", "Zonder nummer", "", ""));
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles"), 1);
    ASSERT_TRUE(a.InSertArticles("003.0001", "Filter", "", ""));
    // An emoji at a column's edge is kept whole: the number and the texts hold characters.
    const QString emoji = QString::fromUtf8("😀");
    ASSERT_TRUE(a.InSertArticles("004.000" + emoji + "9", QString(29, 'a') + emoji + "b", "", ""));
    EXPECT_EQ(Rij("articles", "ArticleNummer|ArticleOmschrijving", "004.000" + emoji, "ArticleNummer"),
              "004.000" + emoji + "|" + QString(29, 'a') + emoji);
    ASSERT_TRUE(a.DeleteArticles("004.000" + emoji));
    ASSERT_TRUE(a.ReplaceArticles("002.0010", "Ontharder 🍞", "Merk", "T2"));
    EXPECT_EQ(Rij("articles", kolommen, "002.0010", "ArticleNummer"), "002.0010|Ontharder 🍞|Merk|T2");
    EXPECT_EQ(Rij("articles", kolommen, "003.0001", "ArticleNummer"), "003.0001|Filter||");
    ASSERT_TRUE(a.DeleteArticles("002.0010"));
    EXPECT_EQ(Aantal("SELECT count(*) FROM articles"), 1);
}

TEST_F(StamSchrijvenTest, TheModemSettingsTakeAPortDigitAndAPrefixDigitOrNone) {
    Telefoon t;
    Exec("DELETE FROM Telefoon");
    ASSERT_TRUE(t.InSertTelefoon(3, "0"));
    EXPECT_EQ(Rij("Telefoon", "PoortNummer|Voorcijfer", 3, "PoortNummer"), "3|0");
    ASSERT_TRUE(t.ReplaceTelefoon(2, ""));
    EXPECT_EQ(Rij("Telefoon", "PoortNummer|Voorcijfer", 2, "PoortNummer"), "2|-");
    for (const auto& [poort, voor] : std::vector<std::pair<int, QString>>{{0, "1"}, {10, "1"}, {2, "12"}, {2, "x"}}) {
        EXPECT_FALSE(t.ReplaceTelefoon(poort, voor)) << poort << voor.toStdString();
        EXPECT_FALSE(t.InSertTelefoon(poort, voor));
    }
    EXPECT_EQ(Aantal("SELECT count(*) FROM Telefoon"), 1);
    EXPECT_EQ(Rij("Telefoon", "PoortNummer|Voorcijfer", 2, "PoortNummer"), "2|-");
}

TEST_F(StamSchrijvenTest, ALabelTableIsMadeOnceWithItsDefaultRows) {
    const struct {
        const char* tabel;
        std::function<Uitkomst()> open;
        int rijen;
        const char* eerste;
        const char* laatste;
    } tabellen[] = {
        {"NAWData", [] { return NAWData().GetNAWData(); }, 7, "Bedrijfsnaam    ", "Website         "},
        {"ControleData", [] { return ControleData().GetControleData(); }, 20, "Controle 1   ", "Controle 20  "},
        {"MachineData", [] { return MachineData().GetMachineData(); }, 6, "Kenmerk 1       ", "Kenmerk 6      "},
        {"LeveringsData", [] { return LeveringsData().GetLeveringsData(); }, 3, "Levering 1      ",
         "Levering 3      "},
    };
    for (const auto& t : tabellen) {
        SCOPED_TRACE(t.tabel);
        ASSERT_FALSE(Db().HasTable(t.tabel));
        auto rs = t.open();
        ASSERT_TRUE(rs) << Db().LastError().toStdString();
        EXPECT_EQ(rs->RecordCount(), t.rijen);
        EXPECT_EQ(rs->Value("omschrijving").toString(), t.eerste); // on row 1
        EXPECT_EQ(Waarde(QString("SELECT omschrijving FROM %1 WHERE ID = ?").arg(t.tabel), {t.rijen}).toString(),
                  t.laatste);
        EXPECT_EQ(Aantal(QString("SELECT count(*) FROM %1 WHERE invoer = ''").arg(t.tabel)), t.rijen);
        // Once there, it is only opened.
        Exec(QString("UPDATE %1 SET invoer = 'café' WHERE ID = 1").arg(t.tabel));
        rs = t.open();
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), t.rijen);
        EXPECT_EQ(rs->Value("invoer").toString(), "café");
    }
    // A name taken by something that is no table: refused, nothing half made.
    Exec("DROP TABLE NAWData");
    Exec("CREATE VIEW NAWData AS SELECT 1 AS ID");
    EXPECT_FALSE(NAWData().GetNAWData());
    EXPECT_FALSE(Db().HasTable("NAWData"));
}
