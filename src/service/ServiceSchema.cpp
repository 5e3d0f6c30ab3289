#include "service/ServiceSchema.h"

#include "platform/DatabaseFile.h"
#include "common/mail/MailAdres.h"
#include "platform/TableStatements.h"

#include <QDir>

using platform::ColType;
using platform::Column;
using platform::Table;

namespace ServiceSchema {

namespace {

// A billing form's text: the code table holds it and a customer's billing form is one of them,
// picked from that table's list, so both columns take it whole.
constexpr int FactuurVorm = 24;

Column T(const QString& n, int w) {
    return Column{n, ColType::Text, w};
}
Column Id() {
    Column c{QStringLiteral("ID"), ColType::Integer};
    c.primaryKey = true;
    c.autoIncrement = true;
    return c;
}
Column Nr(const char* n) {
    return Column{n, ColType::Integer};
}

// Field1 .. FieldN as text of the given widths.
std::vector<Column> velden(std::initializer_list<int> breedtes) {
    std::vector<Column> out{Id()};
    int i = 1;
    for (int b : breedtes)
        out.push_back(T(QStringLiteral("Field%1").arg(i++), b));
    return out;
}

std::vector<Table> maak() {
    std::vector<Table> t;
    // Customers. Widths take what the customer card accepts (longer than the old layout's for
    // the phones, mail, internet and invoice addresses, for bank, giro and VAT, and for the
    // billing form, which holds a whole form of the code table).
    {
        Table k{QStringLiteral("Klanten"),
                velden({6, 30, 24, 7,  20, 20, 20, 17, 17,  FactuurVorm, 20, 20, 20, 20, 40, 30, 24,
                        7, 20, 22, 22, 20, 20, 18, 30, 200, 11, 30, 5,  5,  5,  4,  4}),
                {}};
        k.columns.push_back(Column{QStringLiteral("Field34"), ColType::YesNo, 0, 0, false});
        // Not unique: a number stored twice must load, so the card's clean-up can remove it.
        k.indexes = {{QStringLiteral("KlantenField1"), {QStringLiteral("Field1")}}};
        t.push_back(std::move(k));
    }
    // Machines: each column holds the longest value the insert or the change writes.
    {
        Table m{QStringLiteral("Machine"),
                velden({8, 6, 4, 20, 20, 20, 20, 12, 10, 10, 4, 1, 1, 4, 4, 4, 4, 10, 11}),
                {}};
        m.indexes = {{QStringLiteral("MachineKlant"), {QStringLiteral("Field2"), QStringLiteral("Field3")}},
                     {QStringLiteral("MachineType"), {QStringLiteral("Field1")}}};
        t.push_back(std::move(m));
    }
    // Visits.
    {
        Table s{QStringLiteral("ServHis"), velden({8, 6, 4, 10, 4, 12, 2, 2, 2, 3, 3, 3, 4, 90, 15}), {}};
        s.indexes = {{QStringLiteral("ServHisMachineDatum"),
                      {QStringLiteral("Field2"), QStringLiteral("Field3"), QStringLiteral("Field4")}}};
        t.push_back(std::move(s));
    }
    t.push_back(Table{QStringLiteral("articles"),
                      {Id(), T("ArticleNummer", 8), T("ArticleOmschrijving", 30), T("ArticleMerk", 30),
                       T("ArticleType", 30)},
                      {{QStringLiteral("articlesNummer"), {QStringLiteral("ArticleNummer")}}}});
    t.push_back(Table{QStringLiteral("Monteur"),
                      {Nr("ID"), T("MonteurNaam", 30), T("MonteurKort", 3), T("MonteurTelefoon", 26)},
                      {}});
    t.push_back(Table{QStringLiteral("KantoorMW"), {Nr("ID"), T("KMNaam", 30), T("KMKort", 2)}, {}});
    t.push_back(Table{QStringLiteral("Factuur"), {Nr("ID"), T("FactuurOmschrijving", FactuurVorm)}, {}});
    t.push_back(Table{QStringLiteral("Reden"), {Nr("ID"), T("Redenomschrijving", 35)}, {}});
    t.push_back(Table{QStringLiteral("Status"), {Nr("ID"), T("Statusomschrijving", 30)}, {}});
    t.push_back(Table{QStringLiteral("overige"), {Nr("ID"), T("omschrijving", 25), T("waarde", 35)}, {}});
    t.push_back(Table{QStringLiteral("Telefoon"), {Nr("PoortNummer"), T("Voorcijfer", 4)}, {}});
    t.push_back(Table{QStringLiteral("Telefoonboek"),
                      {Nr("ID"), T("Naam", 25), T("TelefoonNummer", 16), T("Omschrijving", 25)},
                      {}});
    t.push_back(MailAdres::Tabel());
    // What a servicebeurt rolled: per visit, the customer's plan weeks (Machine "") and each
    // machine's before and after, so deleting the visit can put them back.
    t.push_back(Table{QStringLiteral("PlanWeekRol"),
                      {Id(), Nr("ServHisID"), T("Klant", 6), T("Machine", 4), T("Voor", 11), T("Na", 11)},
                      {{QStringLiteral("PlanWeekRolBezoek"), {QStringLiteral("ServHisID")}}}});
    // The last report header: rows "1" to "5" (date, staff member, status, reason, billing form).
    t.push_back(Table{QStringLiteral("Rapport"), {Id(), T("Field1", 2), T("Field3", 50)}, {}});
    // The planning period: only row 1 is used (first and last week, ww-yy).
    t.push_back(Table{QStringLiteral("toonweek"), {Id(), T("Field1", 5), T("Field2", 5)}, {}});
    // Route-list lines: ID is the line's place within its route, RegelID the line's own key.
    {
        Column regel{QStringLiteral("RegelID"), ColType::Integer};
        regel.primaryKey = true;
        regel.autoIncrement = true;
        t.push_back(Table{QStringLiteral("RouteLijst"),
                          {regel, Nr("ID"), T("sleutelveld", 20), T("Klant", 24), T("Straat", 30),
                           T("Woonplaats", 24), T("Monteur", 4), T("SB", 10), T("ST", 10), T("LV", 10),
                           T("FI", 10), T("DSF", 10), T("ZOUT", 10), T("Opmerkingen", 50)},
                          {{QStringLiteral("RouteLijstSleutel"), {QStringLiteral("sleutelveld")}}}});
    }
    // Agenda messages: the ID (64 bits) orders them, newest highest; a customer's lines are
    // marked together.
    t.push_back(Table{QStringLiteral("Agenda"),
                      {Id(), T("DatumInvoer", 10), T("DatumLimiet", 10), T("Medewerker", 2), T("Bedrijfsnr", 6),
                       T("Bedrijfsnaam", 30), T("Plaats", 20), T("Bericht", 200), T("AgendaKleur", 1)},
                      {{QStringLiteral("AgendaKlant"), {QStringLiteral("Bedrijfsnr")}}}});
    return t;
}

bool voegToe(platform::Database& db, const QString& tabel, const QStringList& kolommen,
             const QVariantList& w) {
    const Table* t = Tabel(tabel);
    return t && platform::TableStatements(*t, {}, kolommen).Insert(db, w);
}

// A few customers with machines and visits, enough to try every screen.
bool vulDemo(platform::Database& db) {
    const QStringList art{"ArticleNummer", "ArticleOmschrijving", "ArticleMerk", "ArticleType"};
    const QVariantList types[] = {{"001.0000", "Geen machine", "", "GEEN"},
                                  {"002.0010", "Waterontharder", "Aquaflow", "AF-200"},
                                  {"002.0020", "Waterontharder", "Aquaflow", "AF-400"},
                                  {"003.0010", "Filter", "Zuiver", "ZF-10"}};
    for (const auto& r : types)
        if (!voegToe(db, "articles", art, r)) return false;
    const QStringList kl{"Field1",  "Field2",  "Field3",  "Field4",  "Field5",  "Field6",  "Field7",
                         "Field8",  "Field10", "Field11", "Field15", "Field25", "Field26", "Field27",
                         "Field30", "Field31", "Field32", "Field33", "Field34"};
    const QVariantList klanten[] = {
        {"10.001", "Bakkerij De Korenaar", "Dorpsstraat 12", "1234 AB", "Amersfoort", "Utrecht", "NEDERLAND",
         "033-1234567", "Per bezoek", "J. de Vries", "info@korenaar.example", "Bakkerij", "Ingang achterom",
         "12-25 38-25", "wacht", "wacht", "2", "4", false},
        {"10.002", "Hotel Zonneweide", "Parkweg 3", "3811 CD", "Amersfoort", "Utrecht", "NEDERLAND",
         "033-7654321", "Jaarlijks", "M. Jansen", "receptie@zonneweide.example", "Horeca", "", "20-25",
         "pland", QVariant(), "1", "1", false},
        {"10.003", "Tandartspraktijk Smit", "Leusderweg 40", "3817 KB", "Amersfoort", "Utrecht", "NEDERLAND",
         "033-4567890", "Per bezoek", "A. Smit", "", "Zorg", "", QVariant(), QVariant(), QVariant(), "0", "0",
         false}};
    for (const auto& r : klanten)
        if (!voegToe(db, "Klanten", kl, r)) return false;
    const QStringList ma{"Field1",  "Field2",  "Field3",  "Field4",  "Field5",  "Field6",  "Field7",
                         "Field8",  "Field9",  "Field10", "Field11", "Field12", "Field13", "Field14",
                         "Field15", "Field16", "Field17", "Field18", "Field19"};
    const QVariantList machines[] = {
        {"002.0010", "10.001", "1", "AF2-0001", "Kelder", "Aquaflow", "Peter", "1250", "01-03-2020",
         "15-03-2020", "HARD", "J", "N", "18", "6", "12", "2", "12-09-2025", "12-25 38-25"},
        {"003.0010", "10.001", "2", "ZF-7781", "Keuken", "Zuiver", "Peter", "300", "01-03-2021", "15-03-2021",
         "HARD", "N", "N", "18", "4", "8", "1", "", "12-25"},
        {"002.0020", "10.002", "1", "AF4-0112", "Technische ruimte", "Aquaflow", "Sandra", "2400",
         "10-05-2016", "20-05-2016", "ZACH", "J", "J", "12", "4", "20", "3", "", "20-25"}};
    for (const auto& r : machines)
        if (!voegToe(db, "Machine", ma, r)) return false;
    const QStringList sh{"Field1", "Field2", "Field3", "Field4", "Field5", "Field6", "Field14"};
    const QVariantList bezoeken[] = {
        {"002.0010", "10.001", "1", "2025-09-12", "PB", "SB", "Harsbed gespoeld"},
        {"002.0010", "10.001", "1", "2025-03-20", "PB", "SB", ""}};
    for (const auto& r : bezoeken)
        if (!voegToe(db, "ServHis", sh, r)) return false;
    const QStringList ov{"ID", "omschrijving", "waarde"};
    const char* namen[] = {"Bedrijfsnaam", "Adres",  "Postcode", "Plaats",         "Telefoon",
                           "Email1",       "Email2", "Website",  "ExtraVestiging", "ExtraTelefoon"};
    for (int i = 0; i < 10; ++i)
        if (!voegToe(db, "overige", ov,
                     {i + 1, namen[i], i == 0 ? QVariant("Demo Waterservice") : QVariant()}))
            return false;
    return voegToe(db, "Factuur", {"ID", "FactuurOmschrijving"}, {1, "Per bezoek"}) &&
           voegToe(db, "Factuur", {"ID", "FactuurOmschrijving"}, {2, "Jaarlijks"}) &&
           voegToe(db, "Telefoon", {"PoortNummer", "Voorcijfer"}, {1, "0"}) &&
           db.Exec(QStringLiteral("UPDATE toonweek SET Field1 = '01-25', Field2 = '52-25' WHERE ID = 1"));
}

} // namespace

const std::vector<Table>& Tabellen() {
    static const std::vector<Table> t = maak();
    return t;
}

const Table* Tabel(const QString& naam) {
    for (const auto& t : Tabellen())
        if (t.name.compare(naam, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

int Breedte(const QString& tabel, const QString& kolom) {
    if (const Table* t = Tabel(tabel))
        for (const auto& c : t->columns)
            if (c.name.compare(kolom, Qt::CaseInsensitive) == 0) return c.size;
    return 0;
}

bool VoegKolommenToe(platform::Database& db, const platform::Table& t) {
    const QStringList bestaand = db.Columns(t.name);
    for (const auto& kolom : t.columns)
        if (!bestaand.contains(kolom.name, Qt::CaseInsensitive) &&
            !db.Exec("ALTER TABLE " + t.name + " ADD COLUMN " + platform::Schema::ColumnDefinition(kolom)))
            return false;
    return true;
}

bool ControleerTabellen(platform::Database& db) {
    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    for (const auto& t : Tabellen()) {
        if (!db.HasTable(t.name) && !db.Exec(platform::Schema::CreateTableSql(t))) return false;
        for (const auto& sql : platform::Schema::CreateIndexSql(t))
            if (!db.Exec(sql)) return false;
    }
    // The report header's five rows, which the report-data window only updates.
    for (int rij = 1; rij <= 5; ++rij)
        if (!db.Exec(QStringLiteral("INSERT INTO Rapport (Field1, Field3) SELECT ?, '' "
                                    "WHERE NOT EXISTS (SELECT 1 FROM Rapport WHERE Field1 = ?)"),
                     {QString::number(rij), QString::number(rij)}))
            return false;
    // The planning period's one row, so a period chosen on the screen always has its place.
    if (!db.Exec(QStringLiteral(
            "INSERT INTO toonweek (ID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM toonweek WHERE ID = 1)")))
        return false;
    return tx.Commit();
}

bool MaakDemo(const QString& databaseMap) {
    if (!QDir().mkpath(databaseMap)) return false;
    const QString pad = QDir(databaseMap).filePath(QStringLiteral("DuvaDEMO") + platform::DatabaseExtension);
    platform::DatabaseFile::Options opties;
    opties.onlyWhenMissing = true;
    const auto uit = platform::DatabaseFile::Replace(
        pad,
        [](const QString& werk, QString* fout) {
            return platform::DatabaseFile::FillNew(
                werk, [](platform::Database& db) { return ControleerTabellen(db) && vulDemo(db); }, fout);
        },
        opties);
    return uit.ok() || uit.result == platform::DatabaseFile::Result::AlreadyThere;
}

} // namespace ServiceSchema
