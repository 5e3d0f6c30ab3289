#include "bookkeeping/admin/AdminUpgrade.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "platform/InputBlock.h"
#include "platform/RecordSet.h"
#include "platform/Schema.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using AdminSchema::Id;
using platform::ColType;
using platform::Column;
using platform::Database;
using platform::Table;

namespace AdminUpgrade {

namespace {

QString lager(const QString& s) {
    return s.toLower();
}

// The storage class a column of the layout is declared with.
QString opslagType(const Column& c) {
    switch (c.type) {
    case ColType::Real:
        return "REAL";
    case ColType::Short:
    case ColType::Integer:
    case ColType::YesNo:
    case ColType::Decimal:
        return "INTEGER";
    default:
        return "TEXT";
    }
}

// A number held in a text column reads as the number without a fraction when it is whole.
QString alsTekst(const QString& e) {
    return "CASE WHEN typeof(" + e + ")='real' AND " + e + "=CAST(" + e + " AS INTEGER) THEN CAST(CAST(" + e +
           " AS INTEGER) AS TEXT) ELSE CAST(" + e + " AS TEXT) END";
}

// Expression that turns a value of an old column (declared `oudType`) into the storage form of
// `doel`. Old files hold plain numbers; only INTEGER-declared decimals are already scaled. The
// kind of each value is looked at first, so a number is taken as it is and never passes through
// text; only text is tested for being a number (an empty text or an old mark holds none).
QString omzetting(const Column& doel, const QString& e, const QString& oudType) {
    // A column declared as text (the old char and memo fields) holds nothing but text: SQLite
    // turned any number put into it into text already.
    const bool oudTekst = oudType.contains("CHAR") || oudType.contains("CLOB") || oudType.contains("TEXT");
    // Text (or a blob) is tested for reading as a number; anything else is a number or NULL.
    auto getal = [&](const QString& alsGetal) {
        const QString tekst = "CASE WHEN trim(" + e + ") GLOB '[-+.0-9]*' THEN " + alsGetal + " END";
        if (oudTekst) return tekst;
        return "CASE typeof(" + e + ") WHEN 'text' THEN " + tekst + " WHEN 'blob' THEN " + tekst + " ELSE " +
               alsGetal + " END";
    };
    switch (doel.type) {
    case ColType::Real:
        return getal("CAST(" + e + " AS REAL)");
    case ColType::Short:
    case ColType::Integer:
        return getal("CAST(round(" + e + ") AS INTEGER)");
    case ColType::Decimal: {
        if (AdminSchema::IsOpslagVorm(oudType)) return e;
        const QString factor = QString::number(static_cast<qint64>(std::pow(10, doel.scale)));
        return getal("CAST(round(CAST(" + e + " AS REAL)*" + factor + ") AS INTEGER)");
    }
    case ColType::YesNo:
        return "CASE typeof(" + e + ") WHEN 'null' THEN 0 WHEN 'integer' THEN (" + e +
               "<>0) WHEN 'real' THEN (" + e + "<>0) ELSE CASE WHEN upper(trim(" + e +
               ")) IN ('','0','F','N','FALSE','NEE') THEN 0 ELSE 1 END END";
    case ColType::Text:
    case ColType::Memo:
        // Old fixed-width (char) columns pad their text with blanks; stored without them, a
        // lookup by value (S = 'KAS') finds every line.
        if (oudTekst) return "rtrim(" + e + ",' ')";
        return "rtrim(" + alsTekst(e) + ",' ')";
    case ColType::Date:
    case ColType::DateTime:
        return e;
    }
    return e;
}

struct Fase {
    explicit Fase(const Table* d, QStringList weg = {}) : doel(d), verwijder(std::move(weg)) {}
    const Table* doel = nullptr;
    QStringList verwijder;              // old columns the current layout no longer has
    std::map<QString, QString> bronnen; // target column (lower case) -> expression over the old columns
    std::set<QString> nieuw;            // target columns (lower case) the table did not have
    // Values for what an old table leaves empty (NULL), in order: taken in the rebuild's
    // INSERT ... SELECT, or set by an update when the table needs no rebuild.
    std::vector<std::pair<QString, QString>> standaard;
    QString waar; // the old rows that are carried over (an SQL condition); empty: all
    // Columns derived in the rebuild from other columns' converted values (given by lower-case
    // target name); only a rebuild derives them, a table that needs none is left to the caller.
    std::map<QString, std::function<QString(const std::map<QString, QString>& omgezet)>> afgeleid;
    // Small lists the rebuild joins to the old rows (the JOIN clauses, given the converted
    // values); their columns are named so that they can never be taken for an old column.
    std::function<QString(const std::map<QString, QString>& omgezet)> koppeling;
    bool aangemaakt = false;
    bool herbouwd = false; // the rows went through the rebuild's INSERT ... SELECT
};

bool heeft(const std::vector<std::pair<QString, QString>>& k, const QString& naam) {
    for (const auto& [n, t] : k)
        if (n.compare(naam, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool maakIndexen(Database& db, const Table& t) {
    for (const auto& sql : platform::Schema::CreateIndexSql(t))
        if (!db.Exec(sql)) return false;
    return true;
}

// Brings one table to its layout: created when missing, otherwise rebuilt once when its
// columns (names, order or storage) differ. Columns the layout does not know and that are not
// listed for removal are kept at the end.
using Kolommen = std::vector<std::pair<QString, QString>>;

// `gelezen`: the table's columns when the caller has just read them, so they are not read twice.
bool naarLayout(Database& db, Fase& f, const Kolommen* gelezen = nullptr) {
    const Table& t = *f.doel;
    const Kolommen oud = gelezen ? *gelezen : AdminSchema::KolomTypen(db, t.name);
    if (oud.empty()) {
        f.aangemaakt = true;
        for (const auto& c : t.columns)
            f.nieuw.insert(lager(c.name));
        return db.Exec(platform::Schema::CreateTableSql(t)) && maakIndexen(db, t);
    }
    std::map<QString, std::pair<QString, QString>> bestaand; // lower name -> (name, type)
    for (const auto& [n, ty] : oud)
        bestaand[lager(n)] = {n, ty};
    std::set<QString> weg;
    for (const auto& v : f.verwijder)
        weg.insert(lager(v));

    QStringList defs, doelNamen, bronExpr;
    QStringList gewenst, gewenstType;
    std::map<QString, QString> omgezet; // target column (lower case) -> its converted value
    for (const auto& c : t.columns) {
        const QString k = lager(c.name);
        defs << platform::Schema::ColumnDefinition(c);
        doelNamen << Id(c.name);
        gewenst << k;
        gewenstType << opslagType(c);
        auto b = f.bronnen.find(k);
        auto it = bestaand.find(k);
        if (it == bestaand.end()) f.nieuw.insert(k);
        QString expr = c.type == ColType::YesNo ? "0" : "NULL";
        if (b != f.bronnen.end())
            expr = omzetting(c, "(" + b->second + ")", QString()); // an expression: any kind of value
        else if (it != bestaand.end())
            expr = omzetting(c, Id(it->second.first), it->second.second);
        for (const auto& [kolom, waarde] : f.standaard)
            if (lager(kolom) == k) expr = expr == "NULL" ? waarde : "coalesce(" + expr + "," + waarde + ")";
        omgezet[k] = expr;
    }
    for (const auto& c : t.columns) {
        const QString k = lager(c.name);
        auto a = f.afgeleid.find(k);
        bronExpr << (a != f.afgeleid.end() ? "(" + a->second(omgezet) + ")" : omgezet[k]);
    }
    for (const auto& [n, ty] : oud) {
        const QString k = lager(n);
        if (t.column(n) || weg.count(k)) continue;
        defs << Id(n) + (ty.isEmpty() ? QString() : " " + ty);
        doelNamen << Id(n);
        bronExpr << Id(n);
        gewenst << k;
        gewenstType << ty;
    }
    bool gelijk = gewenst.size() == static_cast<int>(oud.size()) && f.bronnen.empty();
    for (int i = 0; gelijk && i < gewenst.size(); ++i)
        gelijk = lager(oud[i].first) == gewenst[i] && oud[i].second == gewenstType[i];
    if (gelijk) {
        // Already in its layout: what the rebuild would have done to the values is done in place.
        if (!f.waar.isEmpty() && !db.Exec("DELETE FROM " + Id(t.name) + " WHERE NOT (" + f.waar + ")"))
            return false;
        for (const auto& [kolom, waarde] : f.standaard)
            if (!db.Exec("UPDATE " + Id(t.name) + " SET " + Id(kolom) + "=" + waarde + " WHERE " + Id(kolom) +
                         " IS NULL"))
                return false;
        return maakIndexen(db, t);
    }

    // One pass over the old rows: values converted, empty ones filled; the indexes are built
    // once the new table holds its data.
    f.herbouwd = true;
    const QString nieuw = t.name + "_nieuw";
    return db.Exec("DROP TABLE IF EXISTS " + Id(nieuw)) &&
           db.Exec("CREATE TABLE " + Id(nieuw) + " (" + defs.join(", ") + ")") &&
           db.Exec("INSERT INTO " + Id(nieuw) + " (" + doelNamen.join(",") + ") SELECT " +
                   bronExpr.join(",") + " FROM " + Id(t.name) +
                   (f.koppeling ? " " + f.koppeling(omgezet) : "") +
                   (f.waar.isEmpty() ? "" : " WHERE " + f.waar)) &&
           db.Exec("DROP TABLE " + Id(t.name)) &&
           db.Exec("ALTER TABLE " + Id(nieuw) + " RENAME TO " + Id(t.name)) && maakIndexen(db, t);
}

// Runs one table's work as one unit inside the upgrade's transaction: a table that fails is
// undone whole, the tables before it stay done. `fout` keeps the reason.
template <class Werk> bool alsEenheid(Database& db, Werk werk, QString& fout) {
    if (!db.Exec("SAVEPOINT upgrade_tabel")) {
        fout = db.LastError();
        return false;
    }
    if (werk() && db.Exec("RELEASE upgrade_tabel")) return true;
    fout = db.LastError();
    db.Exec("ROLLBACK TO upgrade_tabel");
    db.Exec("RELEASE upgrade_tabel");
    return false;
}

// Phone numbers that older files kept as an area code and a subscriber number: the two parts
// joined, cut to 15 characters, and the part that is there kept when the other is empty.
void telefoonBron(Fase& f, const std::vector<std::pair<QString, QString>>& oud, const QString& doel,
                  const QString& deel1, const QString& deel2) {
    QStringList delen;
    for (const auto& d : {deel1, deel2})
        if (heeft(oud, d)) delen << "trim(coalesce(" + Id(d) + ",''))";
    f.verwijder << deel1 << deel2;
    if (delen.isEmpty()) return;
    QString expr = "nullif(substr(" + delen.join("||") + ",1,15),'')";
    if (heeft(oud, doel)) expr = "coalesce(" + expr + "," + Id(doel) + ")";
    f.bronnen[lager(doel)] = expr;
}

bool relatieFase(Database& db, const char* naam) {
    Fase f{AdminSchema::Tabel(naam)};
    const auto oud = AdminSchema::KolomTypen(db, naam);
    telefoonBron(f, oud, "telefoon", "netn", "abon");
    telefoonBron(f, oud, "telefax", "netn_fax", "abon_fax");
    telefoonBron(f, oud, "pa_telefax", "pa_netnfax", "pa_abonfax");
    telefoonBron(f, oud, "pa_telefoon", "pa_netn", "pa_abon");
    const QString t = Id(naam);
    // The old bank and giro numbers become the 18-character IBAN form the screens expect, as
    // "AA" followed by the number right-aligned in 16 digits (123456789 -> AA0000000123456789):
    // a place-holder whose country and check digits the user fills in. A number that is not all
    // digits (an IBAN already, or with separators) is taken as it stands.
    const auto iban = [&t](const char* kolom, const char* bron) {
        const QString b = QStringLiteral("trim(%1)").arg(QLatin1String(bron));
        const QString cijfers = QStringLiteral("ltrim(%1,'0')").arg(b);
        return "UPDATE " + t + " SET " + QLatin1String(kolom) + "=CASE WHEN " + b +
               " NOT GLOB '*[^0-9]*' THEN 'AA'||substr('0000000000000000'||" + cijfers + ",-max(16,length(" +
               cijfers + "))) ELSE " + b + " END WHERE " + QLatin1String(kolom) + " IS NULL AND " + b +
               "<>''";
    };
    return naarLayout(db, f, &oud) && db.Exec("UPDATE " + t + " SET auto_tel=substr(auto_tel,1,15)") &&
           db.Exec("UPDATE " + t + " SET pa_autotel=substr(pa_autotel,1,15)") &&
           db.Exec("UPDATE " + t + " SET plaats=trim(plaats) WHERE plaats<>trim(plaats)") &&
           db.Exec(iban("iban_1", "bank")) && db.Exec(iban("iban_2", "giro"));
}

// A value the upgrade puts in place only where the column is new or holds nothing, so the
// user's own settings survive a repeated upgrade.
bool beginwaarde(Database& db, const Fase& f, const QString& kolom, const QVariant& waarde) {
    const Column& c = *f.doel->column(kolom);
    const platform::Schema::Stored s = platform::Schema::ToStorage(c, waarde);
    if (!s) return db.Refuse(s.error);
    const QVariant opslag = s.value;
    if (f.nieuw.count(lager(c.name))) return db.Exec("UPDATE TABELA SET " + Id(c.name) + "=?", {opslag});
    return db.Exec("UPDATE TABELA SET " + Id(c.name) + "=? WHERE " + Id(c.name) + " IS NULL OR trim(" +
                       Id(c.name) + ")=''",
                   {opslag});
}

bool faseA(Database& db) {
    Fase f{AdminSchema::Tabel("TABELA"), {"afdruk_1", "afdruk_2", "afdruk_3", "afdruk_4", "DatabaseNaam"}};
    return naarLayout(db, f) &&
           db.Exec("UPDATE TABELA SET Boekja_van='01-01-1900' WHERE Boekja_van IS NULL") &&
           db.Exec("UPDATE TABELA SET Boekja_tot='31-12-2100' WHERE Boekja_tot IS NULL") &&
           db.Exec("UPDATE TABELA SET positie=30 WHERE positie IS NULL") &&
           db.Exec("UPDATE TABELA SET nummersopfactuur='J' WHERE nummersopfactuur IS NULL") &&
           db.Exec("UPDATE TABELA SET Boekjaar=substr(trim(Boekjaar),1,4) WHERE "
                   "Boekjaar<>substr(trim(Boekjaar),1,4)") &&
           beginwaarde(db, f, "S", 1) && beginwaarde(db, f, "VanDatum", "01-01-1900") &&
           beginwaarde(db, f, "TotDatum", "31-12-9999") && beginwaarde(db, f, "kostplaats", "J") &&
           beginwaarde(db, f, "VroegsteDatum", "01-01-1900") &&
           (!f.nieuw.count("toonalleboekingen") || db.Exec("UPDATE TABELA SET toonalleboekingen=1"));
}

// Every booking line gets the contra account its journal's kind calls for: opening-balance
// and normal journals their journal's account, purchase and sales lines it only when they
// carry a relation and an invoice number, invoicing lines none.
bool tegenrekeningen(Database& db) {
    if (!db.HasTable("TABELC")) return true;
    auto q = db.Query("SELECT TEGENREKEN, BOEK, DB_SOORT FROM TABELC ORDER BY TEGENREKEN");
    if (!q) return false;
    auto dagboeken = platform::RecordSet::FromQuery(*q);
    q.reset();
    for (; !dagboeken.Eof(); dagboeken.MoveNext()) {
        const QString code = dagboeken.Value("BOEK").toString().trimmed();
        const QVariant soortWaarde = dagboeken.Value("DB_SOORT");
        if (code.isEmpty() || soortWaarde.isNull()) continue; // a journal without code has no lines
        const QString soort = soortWaarde.toString().trimmed();
        const QVariant tegen =
            dagboeken.Value("TEGENREKEN").isNull() ? QVariant(0.0) : dagboeken.Value("TEGENREKEN");
        // The lines' journal codes are stored without padding by now, so these look-ups go
        // through the journal index instead of reading every line.
        const QString vanDagboek = "S=?";
        const QString metSoort = " AND EXISTS (SELECT 1 FROM TABELB x WHERE x.S=? AND x.DB_Soort=?)";
        bool ok = true;
        if (soort == "I" || soort == "V") {
            ok = db.Exec("UPDATE TABELB SET Tegen_REKE=? WHERE " + vanDagboek +
                             " AND (Relat<>0 AND Faktuur<>0)" + metSoort,
                         {tegen, code, code, soort}) &&
                 db.Exec("UPDATE TABELB SET Tegen_REKE=0 WHERE " + vanDagboek +
                             " AND (Relat=0 OR Faktuur=0)" + metSoort,
                         {code, code, soort});
        } else if (soort == "F") {
            ok = db.Exec("UPDATE TABELB SET Tegen_REKE=0 WHERE " + vanDagboek, {code});
        } else {
            ok = db.Exec("UPDATE TABELB SET Tegen_REKE=? WHERE " + vanDagboek, {tegen, code});
        }
        if (!ok) return false;
    }
    return true;
}

// The VAT codes the TABELW phase will leave, in the order its loop walks them: the eight seed
// codes while the table is still of the older kind, the table's own rows otherwise.
std::optional<std::vector<std::pair<QVariant, QVariant>>> btwCodesNaUpgrade(Database& db) {
    std::vector<std::pair<QVariant, QVariant>> codes; // (BTW_ID, BTW_REK)
    const auto oud = AdminSchema::KolomTypen(db, "TABELW");
    if (oud.empty() || !heeft(oud, "BTW_PERC13")) {
        for (int code = 1; code <= 8; ++code)
            codes.emplace_back(double(code), double(1700 + code));
        return codes;
    }
    auto q = db.Query("SELECT BTW_ID, BTW_REK FROM TABELW ORDER BY rowid");
    if (!q) return std::nullopt;
    while (q->next()) {
        codes.emplace_back(q->value(0), q->value(1));
        if (q->value(0).toDouble() == 9) break;
    }
    return codes;
}

// The booking lines' derived columns are filled in the rebuild itself, from two small lists of
// this connection: the contra account by journal code, and the VAT code by VAT account. The
// loops over journals and codes that give the same values afterwards then find nothing to do.
// Journal codes that occur twice keep the loop (the later journal's rules overrule the
// earlier's line by line). False when the lists could not be made.
bool vouwAfgeleideKolommen(Database& db, Fase& f, const std::vector<std::pair<QString, QString>>& oud,
                           bool& tegenGevouwen) {
    tegenGevouwen = false;
    if (!db.Exec("DROP TABLE IF EXISTS temp.upgrade_dagboeken") ||
        !db.Exec("CREATE TEMP TABLE upgrade_dagboeken (upgrade_code TEXT COLLATE NOCASE PRIMARY KEY, "
                 "upgrade_modus INTEGER, upgrade_tegen REAL)") ||
        !db.Exec("DROP TABLE IF EXISTS temp.upgrade_btw") ||
        !db.Exec("CREATE TEMP TABLE upgrade_btw (upgrade_rek REAL PRIMARY KEY, upgrade_id REAL)"))
        return false;
    const auto codes = btwCodesNaUpgrade(db);
    if (!codes) return false;
    // A later code on the same account wins, as the loop's later update does.
    for (const auto& [id, rek] : *codes)
        if (!db.Exec("INSERT OR REPLACE INTO temp.upgrade_btw (upgrade_rek, upgrade_id) VALUES (?, ?)",
                     {rek, id}))
            return false;
    f.koppeling = [](const std::map<QString, QString>& w) {
        return "LEFT JOIN temp.upgrade_btw ON upgrade_rek=" + w.at("reken") +
               " LEFT JOIN temp.upgrade_dagboeken ON upgrade_code=" + w.at("s");
    };
    f.afgeleid["btw_rek"] = [](const std::map<QString, QString>& w) {
        return "CASE WHEN upgrade_rek IS NOT NULL THEN " + w.at("reken") + " ELSE " + w.at("btw_rek") +
               " END";
    };
    f.afgeleid["btw_code"] = [](const std::map<QString, QString>& w) {
        return "coalesce(upgrade_id," + w.at("btw_code") + ")";
    };

    if (!db.HasTable("TABELC") || !heeft(oud, "S")) return true;
    auto q = db.Query("SELECT TEGENREKEN, BOEK, DB_SOORT FROM TABELC ORDER BY TEGENREKEN");
    if (!q) return false;
    struct Dagboek {
        QString code, soort;
        QVariant tegen;
    };
    std::vector<Dagboek> dagboeken;
    std::set<QString> gezien;
    while (q->next()) {
        const QString code = q->value(1).toString().trimmed();
        if (code.isEmpty() || q->value(2).isNull()) continue;   // a journal without code has no lines
        if (!gezien.insert(code.toUpper()).second) return true; // a code twice: the loop decides
        dagboeken.push_back(
            {code, q->value(2).toString().trimmed(), q->value(0).isNull() ? QVariant(0.0) : q->value(0)});
    }
    q.reset();
    const bool metSoort = heeft(oud, "DB_Soort");
    for (const auto& d : dagboeken) {
        int modus = 0;                 // the journal's account
        if (d.soort == "F") modus = 2; // none
        if (d.soort == "I" || d.soort == "V") {
            // Purchase and sales rules apply to a journal that has lines of its own kind.
            const bool heeftSoort =
                metSoort &&
                db.Scalar(
                      "SELECT 1 FROM TABELB WHERE rtrim(S,' ')=? COLLATE NOCASE AND rtrim(DB_Soort,' ')=? "
                      "COLLATE NOCASE" +
                          (f.waar.isEmpty() ? QString() : " AND " + f.waar) + " LIMIT 1",
                      {d.code, d.soort})
                    .isValid();
            if (!heeftSoort) continue;
            modus = 1; // the journal's account where relation and invoice are given, else none
        }
        if (!db.Exec("INSERT INTO temp.upgrade_dagboeken (upgrade_code, upgrade_modus, upgrade_tegen) VALUES "
                     "(?, ?, ?)",
                     {d.code, modus, d.tegen}))
            return false;
    }
    f.afgeleid["tegen_reke"] = [](const std::map<QString, QString>& w) {
        const QString relat = w.at("relat"), faktuur = w.at("faktuur");
        return "coalesce(CASE upgrade_modus WHEN 0 THEN upgrade_tegen WHEN 2 THEN 0 WHEN 1 THEN CASE WHEN " +
               relat + "<>0 AND " + faktuur + "<>0 THEN upgrade_tegen WHEN " + relat + "=0 OR " + faktuur +
               "=0 THEN 0 END END," + w.at("tegen_reke") + ")";
    };
    tegenGevouwen = true;
    return true;
}

// `btwGevouwen`: set when the rebuilt booking lines already carry the VAT account and code of
// every line on a VAT account, so the TABELW phase need not go over them again.
bool faseB(Database& db, bool& btwGevouwen) {
    const auto oud = AdminSchema::KolomTypen(db, "TABELB");
    Fase f{AdminSchema::Tabel("TABELB"), {"Boekgedaa", "TEMP_GETAL", "BOEK_SALDO"}};
    // Lines marked 'T' in the contra account are no booking lines; they are not carried over.
    if (heeft(oud, "Tegen_REKE")) f.waar = Id("Tegen_REKE") + " IS NOT 'T'";
    for (const char* k : {"Art_Nummer", "BTW_CODE", "BTW_REK", "BTW_BEDRAG", "KOSTPLAATS", "periode"})
        f.standaard.emplace_back(k, "0");
    bool tegenGevouwen = false;
    if (!oud.empty() && !vouwAfgeleideKolommen(db, f, oud, tegenGevouwen)) return false;
    if (!db.Exec("DROP INDEX IF EXISTS TEMP_GETAL") || !naarLayout(db, f, &oud)) return false;
    // A table that needed no rebuild gets its contra accounts by the loop.
    if ((!tegenGevouwen || !f.herbouwd) && !tegenrekeningen(db)) return false;
    btwGevouwen = f.herbouwd && !oud.empty();
    return db.Exec("DROP TABLE IF EXISTS temp.upgrade_dagboeken") &&
           db.Exec("DROP TABLE IF EXISTS temp.upgrade_btw");
}

bool faseC(Database& db) {
    Fase f{AdminSchema::Tabel("TABELC"), {"BANK_FORMAAT"}};
    const auto oud = AdminSchema::KolomTypen(db, "TABELC");
    // The bank format's older column name: its value moves to the new column.
    if (heeft(oud, "BANK_FORMAAT") && !heeft(oud, "BANKFORMAT")) f.bronnen["bankformat"] = Id("BANK_FORMAAT");
    return naarLayout(db, f, &oud);
}

bool faseK(Database& db) {
    Fase f{AdminSchema::Tabel("TABELK"), {"kostenplaats"}};
    const auto oud = AdminSchema::KolomTypen(db, "TABELK");
    if (heeft(oud, "kostenplaats") && !heeft(oud, "kostplaats")) f.bronnen["kostplaats"] = Id("kostenplaats");
    return naarLayout(db, f, &oud);
}

bool faseR(Database& db) {
    Fase f{AdminSchema::Tabel("TABELR"), {"TEL_Veld", "BEDR_VOORK"}};
    f.standaard = {{"bedragv", "0"}, {"naamrekeni", alsTekst(Id("reken"))}, {"groep", "0"}, {"soort", "'O'"}};
    QCoreApplication::processEvents(); // the window repaints while input is blocked
    return naarLayout(db, f);
}

bool faseH(Database& db) {
    Fase f{AdminSchema::Tabel("TABELH")};
    if (!naarLayout(db, f)) return false;
    if (!f.aangemaakt) return true;
    for (int n = 1; n <= 75; ++n)
        if (!db.Exec("INSERT INTO TABELH (regelnummer) VALUES (?)", {n})) return false;
    return true;
}

// The VAT codes of an administration that does not have the thirteenth rate yet are replaced
// by the eight seed codes; a table already in the current layout keeps the user's codes.
bool faseW(Database& db, bool btwGevouwen) {
    const Table& w = *AdminSchema::Tabel("TABELW");
    const auto oud = AdminSchema::KolomTypen(db, "TABELW");
    if (oud.empty() || !heeft(oud, "BTW_PERC13")) {
        if (!db.Exec("DROP TABLE IF EXISTS TABELW") || !db.Exec(platform::Schema::CreateTableSql(w)))
            return false;
        const double hoog[13] = {0, 12, 14, 16, 18, 19, 20, 18.5, 17.5, 19, 21, 21, 21};
        const double laag[13] = {0, 4, 4, 4, 4, 5, 6, 6, 6, 6, 6, 9, 9};
        for (int code = 1; code <= 8; ++code) {
            std::vector<std::pair<QString, QVariant>> rij{{"BTW_ID", code}, {"BTW_REK", 1700 + code}};
            for (int i = 0; i < 13; ++i)
                rij.emplace_back(QStringLiteral("BTW_PERC%1").arg(i + 1),
                                 code > 4 ? 0.0 : (code % 2 == 1 ? hoog[i] : laag[i]));
            if (!AdminSchema::VoegRijToe(db, w, rij)) return false;
        }
    } else {
        Fase f{&w};
        if (!naarLayout(db, f, &oud)) return false;
    }
    // Booking lines on a VAT account get that account and its code.
    auto q = db.Query("SELECT BTW_ID, BTW_REK FROM TABELW ORDER BY rowid");
    if (!q) return false;
    auto codes = platform::RecordSet::FromQuery(*q);
    q.reset();
    for (; !codes.Eof(); codes.MoveNext()) {
        const QVariant rek = codes.Value("BTW_REK");
        const QVariant id = codes.Value("BTW_ID");
        // Only lines that do not have them yet are written; after the rebuild of the booking
        // lines they all have them.
        if (!btwGevouwen &&
            (!db.Exec("UPDATE TABELB SET BTW_REK=Reken WHERE Reken=? AND BTW_REK IS NOT Reken", {rek}) ||
             !db.Exec("UPDATE TABELB SET BTW_CODE=? WHERE Reken=? AND BTW_CODE IS NOT ?", {id, rek, id})))
            return false;
        if (!db.Exec("UPDATE TABELW SET BTW_PERC13=BTW_PERC12 WHERE BTW_REK=? AND BTW_PERC13 IS NULL", {rek}))
            return false;
        if (id.toDouble() == 9) break;
    }
    return true;
}

bool eenvoudig(Database& db, const char* naam, QStringList verwijder = {}) {
    Fase f{AdminSchema::Tabel(naam), verwijder};
    return naarLayout(db, f);
}

// The standard article groups that still hold the accounts earlier versions seeded (every VAT
// code's sales one rate off) get the accounts of their own rates; a group the user changed in
// any of the three columns stays as it is.
bool zetStandaardGroepen(Database& db) {
    for (const auto& g : AdminDatabase::StandaardArtikelGroepen())
        if (!db.Exec("UPDATE TABELE SET art_gr_bt0=?, art_gr_bt1=?, art_gr_bt2=? WHERE art_groep=? "
                     "AND art_gr_bt0=? AND art_gr_bt1=? AND art_gr_bt2=?",
                     {g.bt[0], g.bt[1], g.bt[2], g.groep, g.vroeger[0], g.vroeger[1], g.vroeger[2]}))
            return false;
    return true;
}

// Inside the upgrade's own transaction.
bool faseE(Database& db) {
    return eenvoudig(db, "TABELE") && zetStandaardGroepen(db);
}

} // namespace

bool HerstelStandaardArtikelGroepen(Database& db) {
    // Looked for first, so an administration whose groups are right (every opening after the
    // first) is only read; one statement kept for every group.
    bool oud = false;
    for (const auto& g : AdminDatabase::StandaardArtikelGroepen()) {
        const QVariant n = db.ScalarKept("SELECT count(*) FROM TABELE WHERE art_groep=? AND art_gr_bt0=? "
                                         "AND art_gr_bt1=? AND art_gr_bt2=?",
                                         {g.groep, g.vroeger[0], g.vroeger[1], g.vroeger[2]});
        if (!n.isValid()) return false;
        oud = oud || n.toLongLong() > 0;
    }
    if (!oud) return true;
    platform::Transaction tr(db);
    return tr.Ok() && zetStandaardGroepen(db) && tr.Commit();
}

bool HernoemTabellen(Database& db, const QString& naam) {
    if (naam.trimmed().isEmpty()) return true;
    bool ok = true;
    for (const QString& tabel : db.Tables()) {
        if (tabel.size() != naam.size() + 1 || !tabel.startsWith(naam, Qt::CaseInsensitive)) continue;
        const QChar letter = tabel.back().toUpper();
        if (!letter.isLetter() || letter.unicode() > 'Z') continue;
        const QString nieuw = QStringLiteral("TABEL") + letter;
        if (tabel.compare(nieuw, Qt::CaseInsensitive) == 0 || db.HasTable(nieuw)) continue;
        ok = db.Exec("ALTER TABLE " + Id(tabel) + " RENAME TO " + Id(nieuw)) && ok;
    }
    return ok;
}

Resultaat PasDatabaseAan(Database& db, const QString& naam, const Voortgang& voortgang) {
    Resultaat r;
    bool btwGevouwen = false;
    const std::vector<std::pair<QString, std::function<bool()>>> fasen{
        {"",
         [&] {
             // Tables no version uses any more, also under the administration's own name.
             for (const QString& oud : {QString("TABELV"), naam + "H", QString("TABELM"), naam + "W"})
                 if (!naam.isEmpty() || oud.startsWith("TABEL"))
                     if (db.HasTable(oud) && oud.compare("TABELW", Qt::CaseInsensitive) != 0 &&
                         oud.compare("TABELH", Qt::CaseInsensitive) != 0 && !db.Exec("DROP TABLE " + Id(oud)))
                         return false;
             return HernoemTabellen(db, naam);
         }},
        {"TABELA", [&] { return faseA(db); }},
        {"TABELB", [&] { return faseB(db, btwGevouwen); }},
        {"TABELC", [&] { return faseC(db); }},
        {"TABELD", [&] { return relatieFase(db, "TABELD"); }},
        {"TABELE", [&] { return faseE(db); }},
        {"TABELF", [&] { return eenvoudig(db, "TABELF"); }},
        {"TABELG", [&] { return eenvoudig(db, "TABELG"); }},
        {"TABELI", [&] { return relatieFase(db, "TABELI"); }},
        {"TABELJ", [&] { return eenvoudig(db, "TABELJ", {"KPNUM"}); }},
        {"TABELK", [&] { return faseK(db); }},
        {"TABELR", [&] { return faseR(db); }},
        {"TABELS", [&] { return relatieFase(db, "TABELS"); }},
        {"TABELH", [&] { return faseH(db); }},
        {"TABELW", [&] { return faseW(db, btwGevouwen); }},
        {"TABELO", [&] { return eenvoudig(db, "TABELO"); }},
        {"TABELT", [&] { return eenvoudig(db, "TABELT"); }},
    };
    // The rows each table's phase works through, read before the legacy tables go.
    std::vector<qint64> gewicht;
    qint64 totaal = 0;
    for (const auto& [tabel, werk] : fasen) {
        qint64 rijen = 1;
        if (!tabel.isEmpty() && voortgang) {
            const QString oudeNaam = naam + tabel.right(1);
            const QString bron = db.HasTable(tabel) ? tabel : (db.HasTable(oudeNaam) ? oudeNaam : QString());
            if (!bron.isEmpty()) rijen += db.Scalar("SELECT count(*) FROM " + Id(bron)).toLongLong();
        }
        gewicht.push_back(rijen);
        totaal += rijen;
    }
    // One transaction for the whole upgrade (a program cut off halfway leaves the file as it
    // was), each table a unit of its own within it.
    if (!db.Exec("SAVEPOINT upgrade")) {
        r.fout = db.LastError();
        return r;
    }
    // Only the outermost release writes to the file, so only a commit can fail here: it is
    // rolled back whole and the connection is back in autocommit, the reason kept.
    auto sluitAf = [&] {
        if (db.Exec("RELEASE upgrade")) return true;
        if (r.fout.isEmpty()) r.fout = db.LastError();
        db.Exec("ROLLBACK");
        return false;
    };
    qint64 gedaan = 0;
    for (std::size_t i = 0; i < fasen.size(); ++i) {
        const auto& [tabel, werk] = fasen[i];
        if (!alsEenheid(db, werk, r.fout)) {
            r.tabel = tabel;
            sluitAf(); // the tables before it stay done
            return r;
        }
        gedaan += gewicht[i];
        if (voortgang) voortgang(gedaan, totaal);
    }
    // The stamp comes once, after the last table: a cut-off upgrade is done again next time.
    const Column& versie = *AdminSchema::Tabel("TABELA")->column("versienum");
    if (!db.Exec("UPDATE TABELA SET versienum=?",
                 {platform::Schema::ToStorage(versie, QString(AdminSchema::SchemaVersie)).value})) {
        r.tabel = "TABELA";
        r.fout = db.LastError();
        sluitAf();
        return r;
    }
    r.gelukt = sluitAf();
    return r;
}

Resultaat PasAanMetMelding(Database& db, const QString& naam, const Voortgang& voortgang) {
    using namespace module1ext;
    Resultaat r;
    auto& hoofd = MDIForm1::Instance();
    if (!HuidigeMenuKnop.startsWith("menuknop124"))
        hoofd.Mededeling("De database wordt nu aangepast aan de nieuwe eisen. Eventjes geduld aub.",
                         Kleur::Groen, Kleur::Zwart, 0);
    // A journal out of balance is finished first; the message stays as the sign.
    if (!DagboekVerschil.IsNul()) {
        r.fout = "Het dagboeksaldo is niet 0.";
        return r;
    }
    // No key or click reaches the program while the tables are rebuilt.
    const platform::InputBlock::Guard blokkeer;
    r = PasDatabaseAan(db, naam, voortgang);
    if (r.gelukt)
        hoofd.VerwijderMededeling();
    else
        hoofd.Mededeling("De database kon niet worden aangepast (" + r.tabel + "): " + r.fout, Kleur::Rood,
                         Kleur::Wit, 0);
    return r;
}

Resultaat mnuDatabaseAanpassen_Click() {
    using namespace module1ext;
    Resultaat r;
    r.fout = "Er is geen administratie geopend.";
    if (HuidigeMenuKnop != "menuknop128" && HuidigeMenuKnop != "menuknop125") {
        if (IsNiets(DatabaseVerbinding)) return r;
        // A connection that never opened: the repair, whose reopening brings the file up to date.
        if (!DatabaseVerbinding->IsOpen()) {
            HerstelDatabase();
            return r;
        }
    }
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return r;
    return PasAanMetMelding(*DatabaseVerbinding, HuidigeDatabaseNaam);
}

} // namespace AdminUpgrade
