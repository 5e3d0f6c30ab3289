// A list re-sorted or jumped through, then Enter and Wijzigen, typed on the desktop with the data
// each product makes at its first start: a column move that sorts the list by that column, a
// letter that jumps to a row, Enter, Up, and Enter through the row until it is stored. Nothing is
// typed, so after every step the current row holds one of the rows the list opened with (a sort
// only reorders them), each of its cells shows its own column's text, and the table stays as it
// was.

#include "common/grid/LijstScherm.h"
#include "desktop/Bureaublad.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QApplication>

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

namespace {

struct Herschikking {
    const char* naam; // what a failure names
    Product product;
    const char* scherm; // the list screen the keys open
    // The keys from the home screen, separated by blanks; "klik" is a click on the grid's first
    // cell of its first row, "wijzig" is Alt+W and Enter through the row until it is stored.
    // (Where Wijzigen is refused, the keys say Alt+W and the Enters themselves.)
    const char* toetsen;
    const char* tabel; // the whole table, as stored
};

const Herschikking wegen[] = {
    {"rekeningschema", Product::Boekhouding, "frmGrootboekenNew", "g Return i Return wijzig",
     "SELECT group_concat(reken || ':' || naamrekeni || ':' || soort || ':' || groep, ' ') FROM TABELR"},
    {"artikelen", Product::Boekhouding, "frmArtikelenNew", "f Down Down Return a Return wijzig",
     "SELECT group_concat(art_nummer || ':' || art_groep || ':' || art_naamko || ':' || art_naamla, ' ') "
     "FROM TABELF"},
    {"grootboekgroepen", Product::Boekhouding, "frmGrootboekGroepenNew",
     "g Down Return klik Right Right a Return Up wijzig",
     "SELECT group_concat(reken_soor || ':' || groep_num || ':' || groep_naam, ' ') FROM TABELG"},
    {"grootboekgroepen zonder letter", Product::Boekhouding, "frmGrootboekGroepenNew",
     "g Down Return klik Right Right Return Up wijzig",
     "SELECT group_concat(reken_soor || ':' || groep_num || ':' || groep_naam, ' ') FROM TABELG"},
    {"stamgegevens facturatie", Product::Service, "frmStamGegevensNew", "s klik Right j Return Up wijzig",
     "SELECT group_concat(ID || ':' || FactuurOmschrijving, ' ') FROM Factuur"},
    {"stamgegevens facturatie zonder letter", Product::Service, "frmStamGegevensNew",
     "s klik Right Return Up wijzig",
     "SELECT group_concat(ID || ':' || FactuurOmschrijving, ' ') FROM Factuur"},
    {"artikelgroepen", Product::Boekhouding, "frmArtikelGroepenNew",
     "f Down Down Down Return klik Right a Return alt+w Return Return Return Return Return Return Return "
     "Return",
     "SELECT group_concat(art_groep || ':' || art_gr_naa || ':' || art_gr_bt0 || ':' || art_gr_bt6, ' ') "
     "FROM TABELE"},
};

void PrintTo(const Herschikking& w, std::ostream* os) {
    *os << w.naam;
}

class HerschikWegTest : public BureaubladTest, public ::testing::WithParamInterface<Herschikking> {
  protected:
    static QString RijTekst(platform::FlexGrid* g, int rij) {
        QStringList t;
        for (int k = 0; k < g->Cols(); ++k)
            t << g->TextMatrix(rij, k);
        return t.join('|');
    }
    static LijstScherm* Lijstscherm(const char* naam) {
        auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(naam));
        return s && module1ext::IsZichtbaar(*s) ? s : nullptr;
    }
    // Every column in view of the current row shows the text the grid holds for it (the last,
    // the row's hidden key, the row overlay leaves out); else the first that does not.
    static std::string ZieRij(platform::FlexGrid* g, const QString& stap) {
        const int rij = g->Row();
        for (int k = 0; k + 1 < g->Cols(); ++k)
            if (g->columnWidth(k) > 0 &&
                g->viewport()->rect().contains(g->visualRect(g->model()->index(rij, k))) &&
                Cel(g, rij, k) != g->TextMatrix(rij, k))
                return QStringLiteral("na '%1' toont rij %2 kolom %3 '%4' waar de cel '%5' houdt")
                    .arg(stap)
                    .arg(rij)
                    .arg(k)
                    .arg(Cel(g, rij, k), g->TextMatrix(rij, k))
                    .toStdString();
        return {};
    }
};

TEST_P(HerschikWegTest, EveryStepLeavesEachCellItsOwnTextAndTheTableAsItWas) {
    const Herschikking& w = GetParam();
    Start(w.product);
    const QString tabel = Rij(w.tabel);
    LijstScherm* s = nullptr;
    QSet<QString> rijen; // the rows of the list as it opened
    auto kijk = [&](const QString& stap) {
        if (!(s = Lijstscherm(w.scherm))) return;
        auto* g = s->MSHFlexGrid1;
        if (rijen.isEmpty())
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                rijen << RijTekst(g, r);
        EXPECT_TRUE(rijen.contains(RijTekst(g, g->Row())))
            << "na '" << stap.toStdString() << "' houdt rij " << g->Row() << " '"
            << RijTekst(g, g->Row()).toStdString() << "', geen van de rijen van de lijst";
        EXPECT_EQ(ZieRij(g, stap), "");
    };
    for (const QString& stap : QString::fromUtf8(w.toetsen).split(' ')) {
        if (stap == "klik") {
            ASSERT_TRUE(WachtTot([&] { return (s = Lijstscherm(w.scherm)) != nullptr; }))
                << w.scherm << " staat niet voor; toetsenbord op " << Focus().toStdString();
            KlikCel(s->MSHFlexGrid1, 1, 0);
            ASSERT_TRUE(WachtTot([&] { return s->MSHFlexGrid1->Row() == 1; }));
        } else if (stap == "wijzig") {
            ASSERT_NE(s = Lijstscherm(w.scherm), nullptr);
            Toetsen("alt+w");
            ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }))
                << "Wijzigen gaat niet aan; toetsenbord op " << Focus().toStdString();
            auto* g = s->MSHFlexGrid1;
            for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen"; ++n) {
                Toetsen("Return");
                kijk("Wijzigen, Return " + QString::number(n + 1));
            }
            EXPECT_NE(module1ext::HuidigeActie, "Wijzigen") << "de regel wordt niet opgeslagen";
        } else {
            Toetsen(stap);
        }
        kijk(stap);
    }
    ASSERT_NE(s, nullptr) << w.toetsen << " opent " << w.scherm << " niet";
    EXPECT_EQ(Rij(w.tabel), tabel);
}

INSTANTIATE_TEST_SUITE_P(Lijsten, HerschikWegTest, ::testing::ValuesIn(wegen), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.naam);
    n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return n.toStdString();
});

// Every list screen of both products, opened by its menu item: a click on the first row, a column
// move, Enter, Up, a letter of the last row, Enter, and where the screen has Wijzigen, Alt+W and
// Enter through the row. Nothing is typed over a value, so the database stays as it was.
class AlleLijstenWegTest : public HerschikWegTest {
  protected:
    // The whole administration: every table's rows in their stored order.
    static QString Database() {
        QStringList uit;
        auto tabellen = module1ext::DatabaseVerbinding->Query(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        QStringList namen;
        while (tabellen && tabellen->next())
            namen << tabellen->value(0).toString();
        for (const QString& t : namen) {
            auto q = module1ext::DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            while (q && q->next()) {
                QStringList velden;
                // An empty field stored without a value, as 0 or as an empty text is the same
                // to a user; storing a row unchanged may write one as another. The relation a
                // list stood on last (Last_DebNr ...) is remembered by its nature.
                for (int i = 0; i < q->record().count(); ++i) {
                    if (q->record().fieldName(i).startsWith("Last_")) continue;
                    const QString v = q->value(i).toString();
                    velden << q->record().fieldName(i) + "=" + (v == "0" ? QString() : v);
                }
                uit << t + ": " + velden.join('|');
            }
        }
        return uit.join('\n');
    }
    // Closes what the road opened (the list, and what Enter opened from it): Esc as a user
    // would, and what stays is closed by the program, so the next menu item may open.
    static void SluitAlles() {
        Form* thuis = MenuRoute::Scherm(MDIForm1::Instance().Tag);
        const auto open = [&] {
            for (QObject* o : FormRegistry::All())
                if (auto* f = qobject_cast<Form*>(o); f && f != thuis && module1ext::IsZichtbaar(*f))
                    return f;
            return static_cast<Form*>(nullptr);
        };
        for (int n = 0; n < 6 && open(); ++n)
            Toetsen("Escape");
        for (int n = 0; n < 10; ++n)
            if (Form* f = open()) f->Unload();
        module1ext::HuidigeActie.clear();
        ASSERT_EQ(open(), nullptr) << open()->Name().toStdString() << " blijft open";
    }
    static QAbstractButton* Knop(LijstScherm* s, const QString& tekst) {
        for (QAbstractButton* b : s->Command1())
            if (b && b->isVisible() && b->isEnabled() && b->text() == tekst) return b;
        return nullptr;
    }
};

TEST_P(AlleLijstenWegTest, EnterAndWijzigenAfterAColumnMoveAndALetterStoreNothing) {
    const Product product = GetParam().product;
    Start(product);
    for (const QString& zaai : QString::fromUtf8(GetParam().scherm).split(';'))
        ASSERT_TRUE(module1ext::DatabaseVerbinding->Exec(zaai)) << zaai.toStdString();
    auto& hoofd = MDIForm1::Instance();
    QStringList gelopen; // the lists walked
    QSet<QString> gezien;
    for (const MenuRoute::MenuRegel& r : MenuRoute::Tabel()) {
        if (r.product != hoofd.Tag || r.scherm.isEmpty() || gezien.contains(r.item)) continue;
        auto* s = qobject_cast<LijstScherm*>(MenuRoute::Scherm(r.scherm));
        if (!s || r.alleenMetKlant) continue;
        gezien << r.item;
        // Enter in the preferences ticks the setting the row stands for: a change by its nature.
        if (r.scherm == "frmBedrijfslogo") continue;
        SCOPED_TRACE(r.item.toStdString() + " " + r.scherm.toStdString());
        Kies(r.item);
        // Only a list that takes the keyboard itself (its grid, or the edit box over it).
        const auto inLijst = [&] {
            QWidget* f = QApplication::focusWidget();
            return module1ext::IsZichtbaar(*s) && s->MSHFlexGrid1 && f &&
                   (f == s->MSHFlexGrid1 || s->MSHFlexGrid1->isAncestorOf(f));
        };
        // The menu road has shown the screen with its keyboard by the time it returns (and what it
        // left for its keys to finish runs now): whether the list has it is known without waiting
        // on the clock, which a busy machine would outrun.
        QApplication::processEvents();
        QApplication::processEvents();
        if (!inLijst()) {
            SluitAlles();
            continue;
        }
        auto* g = s->MSHFlexGrid1;
        // A list that opens in a change (the accounts' settings) takes typing as a change.
        if (g->Rows() <= g->FixedRows() + 1 || !module1ext::HuidigeActie.isEmpty()) {
            SluitAlles();
            continue;
        }
        gelopen << r.scherm;
        const QString database = Database();
        QSet<QString> rijen;
        for (int rij = g->FixedRows(); rij < g->Rows(); ++rij)
            rijen << RijTekst(g, rij);
        bool fout = false; // the first fault of a list is said, not each step after it
        auto kijk = [&](const QString& stap) {
            if (fout || !module1ext::IsZichtbaar(*s) || !s->MSHFlexGrid1) return;
            if (!rijen.contains(RijTekst(g, g->Row()))) {
                fout = true;
                ADD_FAILURE() << "na '" << stap.toStdString() << "' houdt rij " << g->Row() << " '"
                              << RijTekst(g, g->Row()).toStdString() << "', geen van de rijen van de lijst";
            } else if (const std::string z = ZieRij(g, stap); !z.empty()) {
                fout = true;
                ADD_FAILURE() << z;
            }
        };
        QStringList stappen = {"klik", "Right", "Return", "Up"};
        const QString laatste = g->TextMatrix(g->Rows() - 1, std::min(1, g->Cols() - 1)).trimmed().toLower();
        if (!laatste.isEmpty() && laatste[0].isLetterOrNumber() && laatste[0].unicode() < 128)
            stappen << QString(laatste[0]) << "Return";
        for (const QString& stap : stappen) {
            if (!inLijst()) break;
            if (stap == "klik")
                KlikCel(g, g->FixedRows(), 0);
            else
                Toetsen(stap);
            kijk(stap);
        }
        if (module1ext::IsZichtbaar(*s) && Knop(s, "&Wijzigen") && module1ext::HuidigeActie.isEmpty()) {
            Toetsen("alt+w");
            if (WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }, 1000))
                for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen"; ++n) {
                    Toetsen("Return");
                    kijk("Wijzigen, Return " + QString::number(n + 1));
                }
        }
        const QString na = Database();
        if (na != database) {
            // The rows that went or came, not the whole administration.
            const QStringList voor = database.split('\n'), daarna = na.split('\n');
            QStringList verschil;
            for (const QString& r : voor)
                if (!daarna.contains(r)) verschil << "- " + r;
            for (const QString& r : daarna)
                if (!voor.contains(r)) verschil << "+ " + r;
            ADD_FAILURE() << "de administratie is gewijzigd:\n" << verschil.join('\n').toStdString();
        }
        SluitAlles();
    }
    EXPECT_GT(gelopen.size(), 3) << gelopen.join(' ').toStdString();
}

// Rows for the lists the first start leaves empty ("scherm" holds them here).
const Herschikking producten[] = {
    {"boekhouding", Product::Boekhouding,
     "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (3, 'Drie'), (7, 'Werkplaats Zuid ✓'), (12, 'Kantine');"
     "INSERT INTO TABELD (num, naam, plaats, sleutel_1) VALUES (10, 'Zoë Bakker', 'Ede', 'ZOE'), "
     "(11, 'Ålesund Vis ☕', 'Bergen', 'ALE'), (12, 'Noël Café', 'Gent', 'NOEL');"
     "INSERT INTO TABELI (num, naam, plaats, sleutel_1) VALUES (20, 'Über Druk', 'Köln', 'UBER'), "
     "(21, 'Aardig Papier', 'Ede', 'AARD')",
     "", ""},
    {"service", Product::Service,
     "INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES (1, 'Aqua Zoë', '0318-1', "
     "'Ede'), "
     "(2, 'Bakkerij Noël', '038-2', 'Brood ☕'), (3, 'Café Über', '076-3', 'Breda');"
     "INSERT INTO Klanten (Field1, Field2, Field3, Field5) VALUES ('98.344', 'Qaf Zoë', 'Markt 1', 'Ede'), "
     "('98.345', 'Quirijn Noël ☕', 'Dorpsstraat 5', 'Zwolle')",
     "", ""},
};

INSTANTIATE_TEST_SUITE_P(Producten, AlleLijstenWegTest, ::testing::ValuesIn(producten),
                         [](const auto& info) { return std::string(info.param.naam); });

} // namespace
