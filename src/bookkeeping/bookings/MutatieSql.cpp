/*
 * Prepares SQL for the booking store and carries out the writes on the booking lines in TABELB.
 * Statement text with named values goes through Maak, which gives Bind a lookup that tries the
 * caller's values before the standard ones; a failure comes back as text in the Opdracht. Column
 * writes go through Opslag first, so a value the layout refuses stops the write before any SQL
 * runs, and the reason is left with the database by Refuse. Renumbering ignores the journal:
 * SchuifOp opens a gap and VerwijderRegel closes one across the lines of all journals together.
 */
#include "bookkeeping/bookings/MutatieSql.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"
#include "shell/module1ext_Tekst.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <map>

namespace MutatieSql {

// The description is built once per list of tables and kept under the names joined by commas, so
// the same tables in another order make a separate entry. Each name must be a table of the layout,
// as the lookup's result is used directly.
const Join& Kolommen(const QStringList& tabellen) {
    static std::map<QString, Join> klaar; // nodes stay put: callers keep the description
    const QString sleutel = tabellen.join(',');
    if (auto it = klaar.find(sleutel); it != klaar.end()) return it->second;

    // Counted in lower case because SQLite ignores case in column names: Reken in TABELB and reken
    // in TABELR count as 2, and come out as TABELB.REKEN and TABELR.REKEN.
    QHash<QString, int> aantal; // how many of the tables carry each column name
    for (const auto& t : tabellen)
        for (const auto& c : AdminSchema::Tabel(t)->columns)
            ++aantal[c.name.toLower()];
    Join j;
    QStringList lijst;
    for (const auto& t : tabellen)
        for (const auto& c : AdminSchema::Tabel(t)->columns) {
            const QString kolom = t + "." + AdminSchema::Id(c.name);
            platform::Column r = c;
            if (aantal.value(c.name.toLower()) > 1) {
                r.name = t + "." + c.name.toUpper();
                lijst << kolom + " AS " + AdminSchema::Id(r.name);
            } else {
                lijst << kolom;
            }
            // Added in step with the select list, so that position n here describes column n of
            // the result.
            j.resultaat.columns.push_back(r);
        }
    j.kolommen = lijst.join(", ");
    return klaar.emplace(sleutel, std::move(j)).first->second;
}

// "Datum BETWEEN :van AND :tot" becomes "Datum BETWEEN ? AND ?" with two values. A name that
// stands twice is asked for and bound twice, since each ? takes its own value. The pattern knows
// nothing of SQL quotes, so a colon followed by a letter inside a literal counts as a name too. On
// failure `params` keeps the values gathered so far.
std::optional<QString> Bind(const QString& sql,
                            const std::function<std::optional<QVariant>(const QString&)>& waarde,
                            QVariantList& params, QString* fout) {
    static const QRegularExpression naam(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
    QString uit;
    qsizetype vanaf = 0;
    for (auto it = naam.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const auto w = waarde(m.captured(1));
        if (!w) {
            if (fout) *fout = m.captured(1);
            return std::nullopt;
        }
        uit += sql.mid(vanaf, m.capturedStart() - vanaf) + "?";
        params << *w;
        vanaf = m.capturedEnd();
    }
    return uit + sql.mid(vanaf);
}

// Year first and fixed in width, this form sorts as text in date order, which BETWEEN on a stored
// date relies on.
std::optional<QString> IsoDatum(const QString& tekst) {
    const auto d = module1ext::LeesDatum(tekst);
    if (!d) return std::nullopt;
    return d->toString("yyyy-MM-dd");
}

std::optional<double> Getal(const QString& tekst) {
    bool ok = false;
    const double d = GetLocalInfo::NaarPuntNotatie(tekst).toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

QString BevatPatroon(const QString& tekst) {
    QString t = tekst;
    // The backslash goes first; done later, it would double the ones just put before % and _. The
    // text 5%_a gives %5\%\_a%, and an empty text gives %%, which matches any text that is not
    // null.
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return "%" + t + "%";
}

std::optional<qint64> Nummer(const QString& tekst) {
    // At most 15 digits, so the conversion below cannot overflow a qint64: 0012 gives 12, a number
    // of 16 digits gives nullopt.
    static const QRegularExpression geheel(QStringLiteral("^[+-]?\\d{1,15}$"));
    const QString t = tekst.trimmed();
    if (!geheel.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

QString GeenNummer(const QString& waarde, const QString& wat) {
    return QStringLiteral("\"%1\" is geen %2.").arg(waarde, wat);
}

QString GeenDatum(const QString& waarde, const QString& wat) {
    return QStringLiteral("\"%1\" is geen datum (%2).").arg(waarde, wat);
}

Opdracht Maak(const QString& sql, const EigenWaarde& eigen) {
    using namespace module1ext;
    Opdracht o;
    auto waarde = [&](const QString& naam) -> std::optional<QVariant> {
        QVariant w;
        // A caller's name hides a standard one of the same name. The callback writes straight into
        // the statement's `fout`, so a text set there makes the statement unusable even if it
        // answers false.
        if (eigen && eigen(naam, w, o.fout)) {
            if (!o.fout.isEmpty()) return std::nullopt;
            return w;
        }
        auto datum = [&](const QString& tekst, const char* wat) -> std::optional<QVariant> {
            if (auto d = IsoDatum(tekst)) return *d;
            o.fout = GeenDatum(tekst, QString::fromUtf8(wat));
            return std::nullopt;
        };
        if (naam == "van") return datum(BoekingsPeriodeVan, "begin van de boekingsperiode");
        if (naam == "tot") return datum(BoekingsPeriodeTot, "einde van de boekingsperiode");
        if (naam == "begin") return QStringLiteral("1900-01-01");
        if (naam == "vandaag") return QDate::currentDate().toString("yyyy-MM-dd");
        if (naam == "relatie") return HuidigRelatieNummer;
        if (naam == "decimaal") return DecimaalTeken.isEmpty() ? QStringLiteral(",") : DecimaalTeken;
        if (naam == "factuur") {
            if (auto n = Nummer(HuidigFactuurNummer)) return *n;
            o.fout = GeenNummer(HuidigFactuurNummer, "factuurnummer");
            return std::nullopt;
        }
        o.fout = QStringLiteral("Onbekende waarde :%1 in een opdracht.").arg(naam);
        return std::nullopt;
    };
    QString naam;
    if (auto s = Bind(sql, waarde, o.params, &naam)) {
        o.sql = *s;
    } else if (o.fout.isEmpty()) {
        // ok() looks at `fout` alone, so a failed bind must never leave it empty. The SQL stays
        // empty in that case.
        o.fout = QStringLiteral("Onbekende waarde :%1 in een opdracht.").arg(naam);
    }
    return o;
}

QVariant Tekst(const QString& tekst) {
    return tekst.isNull() ? QVariant(QStringLiteral("")) : QVariant(tekst);
}

namespace {

// A TABELB column by the name a caller writes it in, with its quoted name: the layout is fixed for
// the life of the program, so each name is looked up and quoted once a thread (a line save names
// some twenty columns each time).
struct RegelKolom {
    const platform::Column* kolom = nullptr;
    QString id;
};
// Keys are the names as spelled, and an unknown name is kept as well, with a null column. The
// reference points into the hash and may be lost at the next insert, so use it for one column at a
// time.
const RegelKolom& regelKolom(const QString& naam) {
    thread_local QHash<QString, RegelKolom> bekend;
    if (const auto it = bekend.constFind(naam); it != bekend.cend()) return *it;
    RegelKolom k;
    k.kolom = AdminSchema::Tabel("TABELB")->column(naam);
    if (k.kolom) k.id = AdminSchema::Id(k.kolom->name);
    return *bekend.insert(naam, k);
}

} // namespace

// Names and values are appended in the same order, so the nth name belongs to the nth value. After
// a refusal `namen` may be partly filled.
std::optional<QVariantList> Opslag(const Waarden& w, QStringList& namen, QString& fout) {
    QVariantList uit;
    uit.reserve(qsizetype(w.size()));
    namen.reserve(namen.size() + qsizetype(w.size()));
    for (const auto& [naam, waarde] : w) {
        const RegelKolom& k = regelKolom(naam);
        const platform::Column* c = k.kolom;
        if (!c) {
            fout = QStringLiteral("TABELB heeft geen kolom %1.").arg(naam);
            return std::nullopt;
        }
        platform::Schema::Stored st = platform::Schema::ToStorage(*c, waarde);
        if (!st) {
            fout = st.error;
            return std::nullopt;
        }
        // Every booking line has a date: an empty one is refused, not stored as none.
        if (c->type == platform::ColType::Date && st.value.isNull()) {
            fout = QStringLiteral("\"%1\" is geen datum (kolom %2).").arg(waarde.toString(), c->name);
            return std::nullopt;
        }
        namen << k.id;
        // Empty text is stored as '' (ToStorage keeps it; a null QString would bind as null).
        uit << (c->type == platform::ColType::Text && !st.value.isNull() ? Tekst(st.value.toString())
                                                                         : st.value);
    }
    return uit;
}

bool VoegRegelIn(platform::Database& db, const Waarden& w) {
    QStringList namen;
    QString fout;
    const auto params = Opslag(w, namen, fout);
    if (!params) return db.Refuse(fout);
    QStringList vragen;
    for (qsizetype i = 0; i < namen.size(); ++i)
        vragen << "?";
    return db.ExecKept("INSERT INTO TABELB (" + namen.join(",") + ") VALUES (" + vragen.join(",") + ")", *params);
}

// `waar` is pasted into the statement as it stands, so values belong in `waarParams`. `w` needs at
// least one column, or the SET list is empty.
bool WerkRegelsBij(platform::Database& db, const Waarden& w, const QString& waar,
                   const QVariantList& waarParams) {
    QStringList namen;
    QString fout;
    auto params = Opslag(w, namen, fout);
    if (!params) return db.Refuse(fout);
    for (auto& n : namen)
        n += "=?";
    // The values of SET come before those of WHERE, as their ? signs do in the text.
    return db.ExecKept("UPDATE TABELB SET " + namen.join(",") + " WHERE " + waar, *params + waarParams);
}

bool SchuifOp(platform::Database& db, qint64 regel) {
    return db.ExecKept("UPDATE TABELB SET Regel=Regel+1 WHERE Regel>=?", {regel});
}

std::optional<qint64> HoogsteRegel(platform::Database& db) {
    // The coalesce makes an empty table answer 0, which leaves an invalid value to mean a failed
    // read.
    const QVariant v = db.ScalarKept("SELECT coalesce(max(Regel), 0) FROM TABELB");
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<bool> RegelBestaat(platform::Database& db, qint64 regel, const QString& dagboek) {
    const QVariant v = dagboek.isEmpty()
                           ? db.Scalar("SELECT count(*) FROM TABELB WHERE Regel=?", {regel})
                           : db.Scalar("SELECT count(*) FROM TABELB WHERE Regel=? AND S=?", {regel, dagboek});
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong() > 0;
}

bool VerwijderRegel(platform::Database& db, const QString& dagboek, qint64 regel) {
    platform::Transaction tx(db);
    if (!tx.Ok() || !db.Exec("DELETE FROM TABELB WHERE S=? AND Regel=?", {dagboek, regel})) return false;
    // The count must be read before another statement runs on the connection. Leaving here skips
    // the commit, and the later lines are not renumbered.
    if (db.RowsAffected() != 1) return db.Refuse(RegelNietVanDagboek(db, regel, dagboek));
    return db.Exec("UPDATE TABELB SET Regel=Regel-1 WHERE Regel>?", {regel}) && tx.Commit();
}

bool NeemBeginBalansOver(platform::Database& db) {
    const QVariant vorig = db.Scalar("SELECT sum(bedragv) FROM TABELR WHERE coalesce(SubAdmin,'')=''");
    if (!vorig.isValid() || vorig.isNull() || vorig.toLongLong() != 0) return true;
    const QVariant beginBalans =
        db.Scalar("SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort='B' AND coalesce(SubAdmin,'')=''");
    if (!beginBalans.isValid() || beginBalans.isNull() || beginBalans.toLongLong() == 0) return true;
    platform::Transaction tx(db);
    // The IN condition keeps accounts without such opening lines out of the update; for them the
    // sum would be null and overwrite their BedragV. An account with opening lines of 10000 and
    // -2500 gets 7500.
    return tx.Ok() &&
           db.Exec(
               "UPDATE TABELR SET BedragV = (SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort='B' AND "
               "coalesce(TABELB.SubAdmin,'')='' AND TABELB.Reken=TABELR.reken) "
               "WHERE reken IN (SELECT Reken FROM TABELB WHERE DB_Soort='B' AND coalesce(SubAdmin,'')='')") &&
           tx.Commit();
}

QString RegelNietVanDagboek(platform::Database& db, qint64 regel, const QString& dagboek) {
    // Asked without the journal: once the line was not found in `dagboek`, a hit here means it
    // stands in another one.
    if (RegelBestaat(db, regel).value_or(false))
        return QStringLiteral("Regel %1 hoort niet bij dagboek %2.").arg(regel).arg(dagboek);
    return QStringLiteral("Regel %1 bestaat niet meer.").arg(regel);
}

} // namespace MutatieSql
