#include "bookkeeping/bookings/PeriodeCijfers.h"

#include "bookkeeping/ledger/GrootBoeken.h"
#include "platform/Cursor.h"
#include "platform/PaginaCache.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace PeriodeCijfers {

namespace {

// The lowest booked account (over every line) without a complete chart row.
QString EersteOntbrekende() {
    return GeboekteRekeningen() +
           QStringLiteral(" SELECT g.rek FROM geboekt g WHERE NOT EXISTS (SELECT 1 FROM TABELR r WHERE r.reken = g.rek "
                          "AND r.bedrag IS NOT NULL AND r.bedragv IS NOT NULL AND r.naamrekeni IS NOT NULL "
                          "AND r.soort IS NOT NULL AND r.groep IS NOT NULL) ORDER BY g.rek LIMIT 1");
}

// Each open line of the period with its three contributions by SQLite (BijdrageKolommen), for the
// lines the program does not sum itself (see totalen). Parameters: c0, c1, van, tot (ISO); %1
// narrows the lines, %2 is the table's schema prefix and %3 an index choice.
QString bijdragenSql() {
    return QStringLiteral("SELECT ") + QLatin1String(BijdrageKolommen) +
           QStringLiteral(" FROM %2TABELB %3 WHERE ") + QLatin1String(OpenLijn) + QStringLiteral("%1");
}

// Those rows added by SQLite to their (own, contra, VAT) account's row (an upsert). %1: the rows.
const char* const GroepenUpsertSql = R"(
INSERT INTO temp.PeriodeGroepen (a, t, w, eigen, tegen, btw) %1
ON CONFLICT (a, t, w) DO UPDATE SET eigen = eigen + excluded.eigen, tegen = tegen + excluded.tegen,
                                    btw = btw + excluded.btw)";

// The totals per account from the groups, into temp.PeriodeTotalen, with the VAT table of schema
// prefix `prefix`; %1 narrows the accounts.
QString totalenSql(const QString& prefix) {
    return QStringLiteral("INSERT INTO temp.PeriodeTotalen (rek, bedrag) SELECT rek, sum(b) FROM ("
                          "SELECT a AS rek, eigen AS b FROM temp.PeriodeGroepen "
                          "UNION ALL SELECT t, tegen FROM temp.PeriodeGroepen WHERE ") +
           QLatin1String(TegenTelt) +
           QStringLiteral(" UNION ALL SELECT w, btw FROM temp.PeriodeGroepen WHERE ") + BtwTelt(prefix) +
           QStringLiteral(")%1 GROUP BY rek");
}

// The lines' contributions summed per account into temp.PeriodeTotalen (rek, bedrag). The program
// reads each line's bare columns (`lijnen`: LijnKolommen, and a column `teken`, +1 or -1, when
// `metTeken`; parameters `lijnParams`) and sums what Regel gives each account in whole cents, as
// it reads them: SQLite working out every line's contribution expressions took a good part of the
// time, and its GROUP BY sorted every line while the accounts are few. When a line holds anything
// else (a text, an amount with decimals, a sum beyond 64 bits) the sums are left to SQLite, whose
// arithmetic covers every case: `sqlLijnen` gives the same lines as a, t, w, eigen, tegen, btw
// (BijdrageKolommen; parameters c0, c1, then `lijnParams`), added per (own, contra, VAT) account
// by an upsert into temp.PeriodeGroepen and then per account with the VAT table of `prefix`.
bool totalen(platform::Database& db, const Regel& regel, const QString& lijnen, const QString& sqlLijnen,
             const QVariantList& lijnParams, std::array<qint64, 2> collectief, bool metTeken,
             const QString& prefix) {
    PerRekening<qint64> som;
    bool geheel = true;
    {
        // Kept: a save's follow-up reads its logged lines with the same text each time.
        platform::Cursor c(db, platform::Cursor::Bewaard{}, lijnen, lijnParams);
        const LijnLezer lezer(c);
        const int tekenKolom = metTeken ? c.Index(QStringLiteral("teken")) : -1;
        Lijn l;
        Bijdrage bij[3];
        while (geheel && c.Next()) {
            qint64 teken = 1;
            const int n = lezer.Lees(l) && (tekenKolom < 0 || c.Geheel(tekenKolom, teken)) ? regel.Bijdragen(l, bij) : -1;
            geheel = n >= 0;
            for (int k = 0; k < n && geheel; ++k) {
                qint64 b = 0;
                qint64& totaal = som[bij[k].rek];
                geheel = !__builtin_mul_overflow(bij[k].bedrag, teken, &b) && !__builtin_add_overflow(totaal, b, &totaal);
            }
        }
        if (!c.Ok()) return false;
    }
    if (!geheel) {
        QVariantList params{collectief[0], collectief[1]};
        params << lijnParams;
        return db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeGroepen")) &&
               db.Exec(QString::fromLatin1(GroepenUpsertSql).arg(sqlLijnen), params) &&
               db.Exec(totalenSql(prefix).arg(QString())) && db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeGroepen"));
    }
    // The accounts written a hundred rows to a statement, the rest one by one: two texts, both
    // kept, whatever the number of accounts (a save's follow-up writes a few).
    const auto& rijen = som.rijen();
    static const QString honderd = [] {
        QStringList waarden;
        for (int n = 0; n < 100; ++n)
            waarden << QStringLiteral("(?, ?)");
        return "INSERT INTO temp.PeriodeTotalen (rek, bedrag) VALUES " + waarden.join(',');
    }();
    size_t i = 0;
    for (; i + 100 <= rijen.size(); i += 100) {
        QVariantList params;
        for (size_t n = i; n < i + 100; ++n)
            params << rijen[n].first << rijen[n].second;
        if (!db.ExecKept(honderd, params)) return false;
    }
    for (; i < rijen.size(); ++i)
        if (!db.ExecKept(QStringLiteral("INSERT INTO temp.PeriodeTotalen (rek, bedrag) VALUES (?, ?)"),
                         {rijen[i].first, rijen[i].second}))
            return false;
    return true;
}

// The accounts the lines of a narrowed pass may touch.
const char* const Geraakt = "(SELECT rek FROM temp.GeraakteRekeningen)";

// Fills temp.PeriodeTotalen (emptied first) with the contributions of the open lines of the
// period in `schema` ("main" or an attached one); `waar` narrows the lines, `rekeningen` the
// accounts, `index` chooses how the table is read.
bool bijdragen(platform::Database& db, const QString& schema, const QString& waar, const QString& rekeningen,
               const QString& index, std::array<qint64, 2> collectief, const QDate& van, const QDate& tot) {
    const QString prefix = schema == QLatin1String("main") ? QString() : schema + '.';
    const auto regel = Regel::Lees(db, collectief, prefix);
    const QString lijnen = (QStringLiteral("SELECT ") + QLatin1String(LijnKolommen) +
                            QStringLiteral(" FROM %2TABELB %3 WHERE ") + QLatin1String(OpenLijn) + QStringLiteral("%1"))
                               .arg(waar, prefix, index);
    return regel &&
           db.Exec(
               QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodeGroepen (a, t, w, eigen, tegen, btw, "
                              "PRIMARY KEY (a, t, w))")) &&
           db.ExecKept(QStringLiteral(
               "CREATE TEMP TABLE IF NOT EXISTS PeriodeTotalen (rek REAL PRIMARY KEY, bedrag INTEGER)")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeTotalen")) &&
           totalen(db, *regel, lijnen, bijdragenSql().arg(waar, prefix, index),
                   {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)}, collectief, false, prefix) &&
           (rekeningen.isEmpty() ||
            db.Exec("DELETE FROM temp.PeriodeTotalen WHERE rowid NOT IN (SELECT rowid FROM temp.PeriodeTotalen" +
                    rekeningen + ')'));
}

// The follow-up of saved lines from the lines themselves. Temporary triggers of the connection
// log every booking line written, changed or deleted (its old row with sign -1, its new row with
// +1) into temp.RegelDelta while temp.TotalenBasis says that the stored totals plus the logged
// lines' contributions are the full computation of its period for its collective accounts. A
// follow-up of that period then adds the logged lines' contributions to the totals (the same
// definition, so the sums are the full computation's) and empties the log: its cost follows the
// changed lines, not the table. Whatever could change what a line gives without changing the line
// (a VAT account, a chart row added or removed) ends the basis, and so does a log past
// LogGrens lines (a bulk change) or a commit of another connection to the file (whose lines this
// connection's triggers do not see): the next follow-up recomputes its accounts from the table
// and starts a basis again. A total that another routine writes (a journal's balance on its
// contra account) is kept as its difference in temp.TotaalBuitenGezet, so the follow-up takes it
// off again. The log and the basis are temporary tables, so they roll back with the transaction
// that wrote them.
//
// The same log keeps the followed sums of temp.VolgSommen (VolgSom) up to date: each is its sum
// over the table minus what the logged lines give it, folded with the log whenever the log is
// emptied, and dropped with the basis.
constexpr int LogGrens = 20000;
const char* const RegelVelden =
    "Reken, Tegen_REKE, BTW_REK, DB_Soort, Relat, Bedrag, BTW_BEDRAG, Datum, DICHT, S, SubAdmin";
// What a line gives a followed sum.
const char* const LijnBedrag = "coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)";

QString regelWaarden(const char* rij) {
    QStringList v;
    for (const QString& k : QString::fromLatin1(RegelVelden).split(QStringLiteral(", ")))
        v << QLatin1String(rij) + '.' + k;
    return v.join(QStringLiteral(", "));
}

// Whether this connection's log stands. Made once per connection: the last of its objects there
// means all are. Asked at every follow-up, so the question is kept prepared on the connection; it
// reads the schema as it stands, so triggers gone since (a rollback, a table dropped and made
// again) are seen and made anew.
bool logGemaakt(platform::Database& db) {
    const QVariant er =
        db.ScalarKept("SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name = 'RegelDeltaTotaalV'");
    return er.isValid() && er.toLongLong() == 1;
}

// Whether the connection has its temporary database at all (where a log lives), asked without
// making it: the first look into one sets up its page cache, some twenty fresh pages of memory.
bool heeftTijdelijk(platform::Database& db) {
    const QVariant n = db.ScalarKept("SELECT count(*) FROM pragma_database_list WHERE name = 'temp'");
    return n.isValid() && n.toLongLong() == 1;
}

bool zetLogKlaar(platform::Database& db) {
    if (logGemaakt(db)) return true;
    const QString velden = QString::fromLatin1(RegelVelden);
    const QString logNieuw = "INSERT INTO RegelDelta (teken, " + velden + ") VALUES (1, " + regelWaarden("NEW") + ");";
    const QString logOud = "INSERT INTO RegelDelta (teken, " + velden + ") VALUES (-1, " + regelWaarden("OLD") + ");";
    const QString aan = QStringLiteral("WHEN (SELECT volg FROM TotalenBasis) = 1 BEGIN ");
    const QString basisWeg =
        QStringLiteral(" BEGIN DELETE FROM TotalenBasis; DELETE FROM RegelDelta; DELETE FROM VolgSommen; END");
    // The follow-up's work tables are made with them (telLogBij writes into them).
    return db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodeGroepen (a, t, w, eigen, tegen, btw, "
                                  "PRIMARY KEY (a, t, w))")) &&
           db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodeTotalen (rek REAL PRIMARY KEY, bedrag INTEGER)")) &&
           db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TotalenBasis (van TEXT, tot TEXT, c0, c1, volg INTEGER, "
                                  "versie INTEGER)")) &&
           db.Exec("CREATE TEMP TABLE IF NOT EXISTS RegelDelta (nr INTEGER PRIMARY KEY, teken INTEGER, " + velden + ")") &&
           db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS VolgSommen (sleutel TEXT PRIMARY KEY, waar TEXT, "
                                  "p1, p2, p3, p4, p5, p6, som INTEGER)")) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaNieuw AFTER INSERT ON main.TABELB " + aan + logNieuw + " END") &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaWeg AFTER DELETE ON main.TABELB " + aan + logOud + " END") &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaAnders AFTER UPDATE OF " + velden + " ON main.TABELB " +
                   aan + logOud + logNieuw + " END") &&
           db.Exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaVol AFTER INSERT ON temp.RegelDelta "
                                  "WHEN NEW.nr > %1").arg(LogGrens) + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaBtwNieuw AFTER INSERT ON main.TABELW" + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaBtwWeg AFTER DELETE ON main.TABELW" + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaBtwAnders AFTER UPDATE OF BTW_REK ON main.TABELW" + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaRekNieuw AFTER INSERT ON main.TABELR" + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaRekWeg AFTER DELETE ON main.TABELR" + basisWeg) &&
           db.Exec("CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaRekAnders AFTER UPDATE OF reken ON main.TABELR" + basisWeg) &&
           db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TotaalBuitenGezet (rek PRIMARY KEY, verschil)")) &&
           db.ExecKept(QStringLiteral(
               "CREATE TEMP TRIGGER IF NOT EXISTS RegelDeltaTotaalV AFTER UPDATE OF bedrag ON main.TABELR "
               "WHEN (SELECT volg FROM TotalenBasis) = 1 "
               "BEGIN INSERT INTO TotaalBuitenGezet (rek, verschil) "
               "VALUES (NEW.reken, coalesce(NEW.bedrag, 0) - coalesce(OLD.bedrag, 0)) "
               "ON CONFLICT (rek) DO UPDATE SET verschil = verschil + excluded.verschil; END"));
}

// The administration's own record that its stored totals are the full computation of a period,
// so that a new connection (the next start of the program, another workstation) follows on from
// them instead of summing every line again. main.TotalenStand holds the period, the collective
// accounts and SQLite's schema cookie of the moment, main.TotalenStandSom the followed sums of
// that moment. The record is written last in the transaction that made the totals so (a full
// computation or a follow-up), and it is current exactly while it is there:
//   - triggers in the file itself take it away at any change that can change a total: a booking
//     line written, changed or deleted, a chart row added, removed or renumbered, a stored total
//     written, a VAT code's account. They fire for every program that writes the file, this one
//     on any connection, another through SQLite, so a change made elsewhere is never missed;
//   - whatever drops or rebuilds those triggers or tables changes the schema cookie, and a record
//     of another cookie is not trusted;
//   - a copied or restored file carries its record together with the lines and totals it speaks
//     of; a rebuild from what could still be read of a damaged file does not copy it.
// Writes that touch none of these (the settings row, the open marker, a journal's balance written
// onto its contra account as the total already stood) leave it standing, so the program's own
// writes at start and close do not throw it away (the file's change counter, which every commit
// moves, would).
const char* const StandTabel = "TotalenStand";
const char* const StandWachters[][2] = {
    {"TotalenStandRegelNieuw", "AFTER INSERT ON TABELB"},
    {"TotalenStandRegelWeg", "AFTER DELETE ON TABELB"},
    {"TotalenStandRegelAnders", "AFTER UPDATE OF %1 ON TABELB"},
    {"TotalenStandRekNieuw", "AFTER INSERT ON TABELR"},
    {"TotalenStandRekWeg", "AFTER DELETE ON TABELR"},
    {"TotalenStandRekAnders",
     "AFTER UPDATE OF reken, bedrag ON TABELR WHEN OLD.reken IS NOT NEW.reken OR OLD.bedrag IS NOT NEW.bedrag"},
    {"TotalenStandBtwNieuw", "AFTER INSERT ON TABELW"},
    {"TotalenStandBtwWeg", "AFTER DELETE ON TABELW"},
    {"TotalenStandBtwAnders", "AFTER UPDATE OF BTW_REK ON TABELW"},
};

bool heeftStand(platform::Database& db) {
    const QVariant v = db.ScalarKept(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                                 {QString::fromLatin1(StandTabel)});
    return v.isValid() && v.toLongLong() == 1;
}

// The record's tables and triggers, made in a file where any of them is missing (inside the
// caller's transaction): a table rebuilt by an upgrade loses its triggers.
bool maakStand(platform::Database& db) {
    // Asked at every save, kept prepared as zetLogKlaar's question is; one ? per guard.
    static constexpr const char* Geteld =
        "SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger' AND name IN (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Q_ASSERT(std::count(Geteld, Geteld + std::strlen(Geteld), '?') == qsizetype(std::size(StandWachters)));
    QVariantList waarden;
    for (const auto& wachter : StandWachters)
        waarden << QString::fromLatin1(wachter[0]);
    const QVariant er = db.ScalarKept(Geteld, waarden);
    if (!er.isValid()) return false;
    if (er.toLongLong() == qint64(std::size(StandWachters))) return true;
    if (!db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.TotalenStand (van TEXT, tot TEXT, c0, c1, schema INTEGER)")) ||
        !db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.TotalenStandSom (sleutel TEXT PRIMARY KEY, waar TEXT, "
                                "p1, p2, p3, p4, p5, p6, som INTEGER)")))
        return false;
    for (const auto& [naam, wanneer] : StandWachters) {
        // Only the booking lines' guard names the line columns (its "%1").
        QString wanneerTekst = QString::fromLatin1(wanneer);
        if (wanneerTekst.contains(QLatin1String("%1"))) wanneerTekst = wanneerTekst.arg(QLatin1String(RegelVelden));
        if (!db.Exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS main.%1 %2 BEGIN DELETE FROM TotalenStand; "
                                    "DELETE FROM TotalenStandSom; END")
                         .arg(QLatin1String(naam), wanneerTekst)))
            return false;
    }
    return true;
}

// Whether the file holds a current record: its stored totals are the full computation of the
// recorded period, as the file's schema stands now.
bool standGeldt(platform::Database& db) {
    if (!heeftStand(db)) return false;
    // Kept, as heeftStand's question: an opening that finds it current asks it again as it takes
    // the record up.
    const QVariant n = db.ScalarKept(QStringLiteral("SELECT count(*) FROM main.TotalenStand "
                                                    "WHERE schema = (SELECT schema_version FROM pragma_schema_version)"));
    return n.isValid() && n.toLongLong() == 1;
}

// Takes the file's record as this connection's basis when it has none running: the stored totals
// are the full computation of the recorded period, with nothing logged since, and the followed
// sums start from the recorded ones. False when there is no current record.
bool neemStand(platform::Database& db) {
    if (!standGeldt(db)) return false;
    return db.ExecKept(QStringLiteral("DELETE FROM temp.TotalenBasis")) && db.ExecKept(QStringLiteral("DELETE FROM temp.RegelDelta")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.TotaalBuitenGezet")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.VolgSommen")) &&
           db.ExecKept(QStringLiteral("INSERT INTO temp.VolgSommen (sleutel, waar, p1, p2, p3, p4, p5, p6, som) "
                                  "SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM main.TotalenStandSom")) &&
           db.ExecKept(QStringLiteral("INSERT INTO temp.TotalenBasis (van, tot, c0, c1, volg, versie) "
                                  "SELECT van, tot, c0, c1, 1, (SELECT data_version FROM pragma_data_version) "
                                  "FROM main.TotalenStand"));
}

// Records the basis just set in the file, or, when the stored totals are not the full computation
// of it (a total another routine wrote stays recorded as a difference), takes the record away.
bool bewaarStand(platform::Database& db) {
    const QVariant verschil = db.ScalarKept(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM temp.TotaalBuitenGezet WHERE verschil <> 0 OR typeof(verschil) <> 'integer')"));
    if (!verschil.isValid()) return false;
    if (verschil.toBool())
        return !heeftStand(db) ||
               (db.ExecKept(QStringLiteral("DELETE FROM main.TotalenStand")) && db.ExecKept(QStringLiteral("DELETE FROM main.TotalenStandSom")));
    if (!maakStand(db)) return false;
    // A record that already says this (a follow-up that changed no line and no total, as the
    // invoice editor's close after its saves) is left as it stands: the transaction then writes
    // no page of the file, and its commit does not wait for the disk.
    // (a condition of a WHERE stops at the first that fails: a save that changed a line finds the
    // record gone, taken away by the file's triggers, and compares nothing)
    const QVariant zelfde = db.ScalarKept(QStringLiteral(
        "SELECT EXISTS (SELECT 1 WHERE (SELECT count(*) FROM main.TotalenStand) = 1 "
        "AND (SELECT count(*) FROM temp.TotalenBasis) = 1 "
        "AND EXISTS (SELECT van, tot, c0, c1, (SELECT schema_version FROM pragma_schema_version) "
        "FROM temp.TotalenBasis INTERSECT SELECT van, tot, c0, c1, schema FROM main.TotalenStand) "
        "AND NOT EXISTS (SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM temp.VolgSommen "
        "EXCEPT SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM main.TotalenStandSom) "
        "AND NOT EXISTS (SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM main.TotalenStandSom "
        "EXCEPT SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM temp.VolgSommen))"));
    if (!zelfde.isValid()) return false;
    if (zelfde.toBool()) return true;
    return db.ExecKept(QStringLiteral("DELETE FROM main.TotalenStand")) &&
           db.ExecKept(QStringLiteral("DELETE FROM main.TotalenStandSom")) &&
           db.ExecKept(
               QStringLiteral("INSERT INTO main.TotalenStandSom (sleutel, waar, p1, p2, p3, p4, p5, p6, som) "
                              "SELECT sleutel, waar, p1, p2, p3, p4, p5, p6, som FROM temp.VolgSommen")) &&
           db.ExecKept(
               QStringLiteral("INSERT INTO main.TotalenStand (van, tot, c0, c1, schema) "
                              "SELECT van, tot, c0, c1, (SELECT schema_version FROM pragma_schema_version) "
                              "FROM temp.TotalenBasis"));
}

// Whether the log has held every line change of the file since a basis was set (of whatever
// period): a basis is running and no other connection committed since, or the file's record of
// current totals is taken as the basis. Assumes zetLogKlaar ran on this connection in the caller's
// transaction (it is asked once a follow-up, not once a step).
bool logLoopt(platform::Database& db) {
    const QVariant v = db.ScalarKept(QStringLiteral("SELECT count(*) FROM temp.TotalenBasis WHERE volg = 1 AND versie = "
                                                "(SELECT data_version FROM pragma_data_version)"));
    if (!v.isValid()) return false;
    return v.toLongLong() == 1 || neemStand(db);
}

// Adds what the logged lines give each followed sum to it (the log is about to be emptied).
bool vouwLog(platform::Database& db) {
    const QVariant leeg = db.ScalarKept(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM temp.RegelDelta)"));
    if (!leeg.isValid()) return false;
    if (leeg.toBool()) return true;
    struct Som {
        QString waar;
        QVariantList params; // the condition's, then the key
    };
    std::vector<Som> sommen;
    {
        auto q = db.QueryKept(QStringLiteral("SELECT sleutel, waar, p1, p2, p3, p4, p5, p6 FROM temp.VolgSommen"));
        if (!q) return false;
        while (q->next()) {
            Som s{q->value(1).toString(), {}};
            for (int i = 0; i < std::min<int>(6, int(s.waar.count('?'))); ++i)
                s.params << q->value(2 + i);
            s.params << q->value(0);
            sommen.push_back(std::move(s));
        }
    }
    for (const Som& s : sommen)
        if (!db.ExecKept(QStringLiteral("UPDATE temp.VolgSommen SET som = som + (SELECT coalesce(sum(teken * (%1)), 0) "
                                    "FROM temp.RegelDelta WHERE %2) WHERE sleutel = ?")
                         .arg(QLatin1String(LijnBedrag), s.waar),
                     s.params))
            return false;
    return true;
}

// The stored totals are now the full computation of [van, tot] for `collectief`: the log starts
// empty from here. `logLiep`: the log held every line change since the previous basis, so the
// followed sums stay (the log folded in); otherwise they go. `houdVerschillen`: the whole-cent
// differences other routines wrote onto totals the follow-up did not name stay recorded (those
// totals are their basis value plus that difference); otherwise they are forgotten. Assumes
// zetLogKlaar ran, as logLoopt does.
bool zetBasis(platform::Database& db, const QDate& van, const QDate& tot, std::array<qint64, 2> collectief,
              bool logLiep, bool houdVerschillen) {
    return (logLiep ? vouwLog(db) : db.ExecKept(QStringLiteral("DELETE FROM temp.VolgSommen"))) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.TotalenBasis")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.RegelDelta")) &&
           db.ExecKept(houdVerschillen
                       ? QStringLiteral("DELETE FROM temp.TotaalBuitenGezet WHERE typeof(verschil) <> 'integer'")
                       : QStringLiteral("DELETE FROM temp.TotaalBuitenGezet")) &&
           db.ExecKept(QStringLiteral("INSERT INTO temp.TotalenBasis (van, tot, c0, c1, volg, versie) "
                                  "VALUES (?, ?, ?, ?, 1, (SELECT data_version FROM pragma_data_version))"),
                   {van.toString(Qt::ISODate), tot.toString(Qt::ISODate), collectief[0], collectief[1]}) &&
           bewaarStand(db);
}

// Whether the log holds every change since the totals were the full computation of this very
// period and these collective accounts.
bool basisGeldt(platform::Database& db, const QDate& van, const QDate& tot, std::array<qint64, 2> collectief) {
    const QVariant n =
        db.ScalarKept(QStringLiteral("SELECT count(*) FROM temp.TotalenBasis WHERE volg = 1 AND van = ? AND tot = ? "
                                     "AND c0 = ? AND c1 = ? AND versie = (SELECT data_version FROM pragma_data_version)"),
                      {van.toString(Qt::ISODate), tot.toString(Qt::ISODate), collectief[0], collectief[1]});
    return n.isValid() && n.toLongLong() == 1;
}

// Adds the logged lines' contributions to the stored totals, except to those another routine
// wrote a total that is no whole-cent difference onto (they are summed again, or left). Assumes
// zetLogKlaar ran: its work tables are made with the log.
bool telLogBij(platform::Database& db, const QDate& van, const QDate& tot, std::array<qint64, 2> collectief) {
    const auto regel = Regel::Lees(db, collectief);
    const QString lijnen = QStringLiteral("SELECT teken, ") + QLatin1String(LijnKolommen) +
                           QStringLiteral(" FROM temp.RegelDelta WHERE ") + QLatin1String(OpenLijn);
    const QString sqlLijnen = QStringLiteral("SELECT a, t, w, teken * eigen, teken * tegen, teken * btw FROM (SELECT teken, ") +
                              QLatin1String(BijdrageKolommen) + QStringLiteral(" FROM temp.RegelDelta WHERE ") +
                              QLatin1String(OpenLijn) + ')';
    return regel && db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeTotalen")) &&
           totalen(db, *regel, lijnen, sqlLijnen, {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)}, collectief,
                   true, QString()) &&
           db.ExecKept(QStringLiteral("UPDATE TABELR SET bedrag = coalesce(TABELR.bedrag, 0) + p.bedrag "
                                  "FROM temp.PeriodeTotalen p WHERE p.rek = TABELR.reken AND p.bedrag <> 0 "
                                  "AND p.rek NOT IN (SELECT rek FROM temp.TotaalBuitenGezet "
                                  "WHERE typeof(verschil) <> 'integer')")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeGroepen")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeTotalen"));
}

} // namespace

// --- a line's contributions in the program ----------------------------------------------------

namespace {

// Each column of a line is read once as SQLite holds it (Cursor::LeesRuw, of the live row or of
// a copy) and taken by the rules below; a pass over a period reads very many lines.
using Ruw = platform::Cursor::Ruw;

// An account as the rule compares it, 0 for none (null); false for a text or a whole number past
// 2^53.
bool rekening(const Ruw& v, double& uit) {
    uit = 0;
    return v.soort == Ruw::Geen || v.ExactGetal(uit);
}

// An amount in cents, 0 for null; false for anything but a whole number.
bool centen(const Ruw& v, qint64& uit) {
    uit = v.soort == Ruw::Geheel ? v.geheel : 0;
    return v.soort == Ruw::Geheel || v.soort == Ruw::Geen;
}

} // namespace

LijnLezer::LijnLezer(const platform::Cursor& c)
    : c_(c), soort_(c.Index(QStringLiteral("lijnSoort"))), reken_(c.Index(QStringLiteral("a"))),
      tegen_(c.Index(QStringLiteral("t"))), btwRek_(c.Index(QStringLiteral("w"))),
      relat_(c.Index(QStringLiteral("lijnRelat"))), bedrag_(c.Index(QStringLiteral("lijnBedrag"))),
      btwBedrag_(c.Index(QStringLiteral("lijnBtwBedrag"))) {}

template <class R>
bool LijnLezer::Lees(const R& c, Lijn& uit) const {
    const Ruw soort = c.LeesRuw(soort_);
    uit.soort = soort.soort == Ruw::Tekst && soort.tekst.size() == 1 ? soort.tekst[0] : char(0);
    // Relat takes part as `coalesce(Relat, 0) <> 0`: a text is never the number 0.
    const Ruw relat = c.LeesRuw(relat_);
    uit.relatie = relat.soort == Ruw::Geheel ? relat.geheel != 0
                  : relat.soort == Ruw::Reeel ? relat.getal != 0
                                              : relat.soort != Ruw::Geen;
    return rekening(c.LeesRuw(reken_), uit.reken) && rekening(c.LeesRuw(tegen_), uit.tegen) &&
           rekening(c.LeesRuw(btwRek_), uit.btwRek) && centen(c.LeesRuw(bedrag_), uit.bedrag) &&
           centen(c.LeesRuw(btwBedrag_), uit.btwBedrag);
}

template <class R>
void LijnLezer::LeesAfgerond(const R& c, Lijn& uit) const {
    if (Lees(c, uit)) return;
    const auto getal = [&](int i) {
        double d = 0;
        return c.Getal(i, d) ? d : 0.0;
    };
    uit.reken = getal(reken_), uit.tegen = getal(tegen_), uit.btwRek = getal(btwRek_);
    uit.bedrag = c.IsTekst(bedrag_) ? 0 : c.Int(bedrag_);
    uit.btwBedrag = c.IsTekst(btwBedrag_) ? 0 : c.Int(btwBedrag_);
}

bool LijnLezer::Lees(Lijn& uit) const {
    return Lees(c_, uit);
}

void LijnLezer::LeesAfgerond(Lijn& uit) const {
    LeesAfgerond(c_, uit);
}

template bool LijnLezer::Lees(const platform::Cursor&, Lijn&) const;
template void LijnLezer::LeesAfgerond(const platform::Cursor&, Lijn&) const;
template bool LijnLezer::Lees(const platform::Cursor::Rij&, Lijn&) const;
template void LijnLezer::LeesAfgerond(const platform::Cursor::Rij&, Lijn&) const;

Regel::Regel(std::array<qint64, 2> collectief, std::vector<double> btwRekeningen)
    : collectief_(collectief), btwRekeningen_(std::move(btwRekeningen)) {}

std::optional<Regel> Regel::Lees(platform::Database& db, std::array<qint64, 2> collectief, const QString& prefix) {
    // A VAT code's account as `w IN (SELECT BTW_REK FROM TABELW)` finds it: a number by its value
    // (a text or null there matches no account).
    // (the VAT table's few rows, read at every save's follow-up: kept)
    std::vector<double> btw;
    platform::Cursor c(db, platform::Cursor::Bewaard{}, QStringLiteral("SELECT BTW_REK FROM %1TABELW").arg(prefix));
    while (c.Next()) {
        double d = 0;
        if (c.Getal(0, d) && std::find(btw.begin(), btw.end(), d) == btw.end()) btw.push_back(d);
    }
    if (!c.Ok()) return std::nullopt;
    return Regel(collectief, std::move(btw));
}

bool Regel::Delen(const Lijn& l, std::array<qint64, 3>& uit) const {
    // DB_Soort compares without letter case (its column's collation).
    const char s = l.letter();
    const bool inOfVerkoop = s == 'I' || s == 'V';
    qint64 geheel = 0; // amount and VAT together
    if (__builtin_add_overflow(l.bedrag, l.btwBedrag, &geheel)) return false;
    const auto min = [](qint64 v, qint64& uit) { return !__builtin_sub_overflow(qint64(0), v, &uit); };
    // The own account: a relation line of a purchase or sales journal posted against another
    // account takes the whole; otherwise the amount, and account 0 nothing.
    uit[Bijdrage::Eigen] = inOfVerkoop && l.relatie && l.tegen != 0 && l.reken != l.tegen ? geheel
                           : l.reken != 0                                               ? l.bedrag
                                                                                        : 0;
    // The contra account: the whole the other way in a normal journal, the amount the other way in a
    // purchase or sales journal.
    uit[Bijdrage::Tegen] = 0;
    if (s == 'N' && !min(geheel, uit[Bijdrage::Tegen])) return false;
    if (inOfVerkoop && !min(l.bedrag, uit[Bijdrage::Tegen])) return false;
    // The VAT account: nothing of an opening balance; turned for a relation line of a purchase
    // (sales) journal not booked on the creditors' (debtors') collective account.
    uit[Bijdrage::Btw] = l.beginbalans() ? 0 : l.btwBedrag;
    if (l.relatie && ((s == 'I' && l.reken != double(collectief_[0])) || (s == 'V' && l.reken != double(collectief_[1]))) &&
        !min(l.btwBedrag, uit[Bijdrage::Btw]))
        return false;
    return true;
}

int Regel::Bijdragen(const Lijn& l, Bijdrage uit[3]) const {
    std::array<qint64, 3> deel{};
    if (!Delen(l, deel)) return -1;
    int n = 0;
    uit[n++] = {Bijdrage::Eigen, l.reken, deel[Bijdrage::Eigen]};
    if (l.tegen != l.reken) uit[n++] = {Bijdrage::Tegen, l.tegen, deel[Bijdrage::Tegen]};
    if (l.btwRek != 0 && l.btwRek != l.reken &&
        std::find(btwRekeningen_.begin(), btwRekeningen_.end(), l.btwRek) != btwRekeningen_.end())
        uit[n++] = {Bijdrage::Btw, l.btwRek, deel[Bijdrage::Btw]};
    return n;
}


// Walking the date index fetches the period's lines one by one in date order, which is not the
// order they sit in the file once bookings were made back-dated; a period that spans a good part
// of the booked dates is read faster by one pass over the whole table. The dates' span comes from
// the date index (two look-ups). True when the table should be read whole.
namespace {
bool heleTabel(platform::Database& db, const QString& prefix, const QDate& van, const QDate& tot) {
    auto q =
        db.Query(QStringLiteral("SELECT (SELECT min(Datum) FROM %1TABELB), (SELECT max(Datum) FROM %1TABELB)")
                     .arg(prefix));
    if (!q || !q->next()) return false;
    const QDate eerste = QDate::fromString(q->value(0).toString().left(10), Qt::ISODate);
    const QDate laatste = QDate::fromString(q->value(1).toString().left(10), Qt::ISODate);
    if (!eerste.isValid() || !laatste.isValid()) return false;
    const qint64 span = eerste.daysTo(laatste) + 1;
    const qint64 periode = std::max(van, eerste).daysTo(std::min(tot, laatste)) + 1;
    return periode * 4 >= span;
}
} // namespace

bool LeesHeleTabel(platform::Database& db, const QDate& van, const QDate& tot) {
    return heleTabel(db, QString(), van, tot);
}

QString GeboekteRekeningen() {
    // The queue starts with null (when a line has no account) and the lowest number, and each
    // number found adds the next one above it, until none is left (a null that ends the walk);
    // the null of a line without account adds nothing.
    return QStringLiteral(
        "WITH RECURSIVE stap(rek, verder) AS ("
        "SELECT NULL, 0 WHERE EXISTS (SELECT 1 FROM TABELB WHERE Reken IS NULL) "
        "UNION ALL SELECT (SELECT Reken FROM TABELB WHERE Reken IS NOT NULL ORDER BY Reken LIMIT 1), 1 "
        "UNION ALL SELECT (SELECT b.Reken FROM TABELB b WHERE b.Reken > s.rek ORDER BY b.Reken LIMIT 1), 1 "
        "FROM stap s WHERE s.verder AND s.rek IS NOT NULL), "
        "geboekt(rek) AS (SELECT rek FROM stap WHERE rek IS NOT NULL OR NOT verder)");
}

std::array<qint64, 2> VerzamelRekeningen(platform::Database& db) {
    std::array<qint64, 2> uit{};
    for (int i = 0; i < 2; ++i) {
        const QVariant v = db.ScalarKept(QStringLiteral("SELECT TegenReken FROM TABELC WHERE DB_Soort = ? LIMIT 1"),
                                     {i == 0 ? "I" : "V"});
        uit[size_t(i)] = v.isNull() || !v.isValid() ? 0 : qint64(v.toDouble());
    }
    return uit;
}

QString BtwTelt(const QString& prefix) {
    return QStringLiteral("w <> 0 AND w <> a AND w IN (SELECT BTW_REK FROM %1TABELW)").arg(prefix);
}

QString RekeningTekst(const QVariant& waarde) {
    if (waarde.isNull() || !waarde.isValid()) return {};
    bool ok = false;
    const double d = waarde.toDouble(&ok);
    if (!ok) return waarde.toString();
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

bool KopieerNaarTabelK(platform::Database& db) {
    // TABELK has one column more than TABELR (kostplaats, left empty); an older file may carry
    // extra columns of its own. Only the columns both have are copied, each by name.
    const QStringList k = db.Columns(QStringLiteral("TABELK"));
    QStringList namen;
    for (const QString& c : db.Columns(QStringLiteral("TABELR")))
        for (const QString& kc : k)
            if (c.compare(kc, Qt::CaseInsensitive) == 0) namen << ('"' + c + '"');
    if (namen.isEmpty())
        return db.Refuse(QStringLiteral("TABELK en TABELR hebben geen gemeenschappelijke kolommen."));
    platform::Transaction tr(db);
    if (!tr.Ok()) return false;
    if (!db.ExecKept(QStringLiteral("DELETE FROM TABELK"))) return false;
    const QString lijst = namen.join(',');
    if (!db.Exec("INSERT INTO TABELK (" + lijst + ") SELECT " + lijst + " FROM TABELR")) return false;
    return tr.Commit();
}

Resultaat Bereken(platform::Database& db, std::optional<QDate> van, std::optional<QDate> tot,
                  std::array<qint64, 2> collectief) {
    Resultaat r;
    platform::Transaction tr(db);
    if (!tr.Ok()) return r;
    if (!GrootBoeken::VerwijderOnvolledigeRekeningen(db)) return r;
    auto q = db.Query(EersteOntbrekende());
    if (!q) return r;
    if (q->next()) {
        r.uitkomst = Uitkomst::OntbrekendeRekening;
        r.rekening = RekeningTekst(q->value(0));
        q.reset();
        if (!tr.Commit()) r.uitkomst = Uitkomst::Fout;
        return r;
    }
    q.reset();
    if (!van || !tot || !van->isValid() || !tot->isValid()) {
        r.uitkomst = tr.Commit() ? Uitkomst::GeenDatums : Uitkomst::Fout;
        return r;
    }
    if (!bijdragen(db, QStringLiteral("main"), QString(), QString(),
                   LeesHeleTabel(db, *van, *tot) ? QStringLiteral("NOT INDEXED") : QString(), collectief,
                   *van, *tot) ||
        !db.ExecKept(QStringLiteral("UPDATE TABELR SET bedrag = 0")) ||
        !db.ExecKept(QStringLiteral(
            "UPDATE TABELR SET bedrag = p.bedrag FROM temp.PeriodeTotalen p WHERE p.rek = TABELR.reken")) ||
        !db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeTotalen")) || !KopieerNaarTabelK(db) ||
        !zetLogKlaar(db) || !zetBasis(db, *van, *tot, collectief, logLoopt(db), false))
        return r;
    r.uitkomst = tr.Commit() ? Uitkomst::Berekend : Uitkomst::Fout;
    return r;
}

bool TotalenVan(platform::Database& db, const QString& schema, const QDate& van, const QDate& tot,
                std::array<qint64, 2> collectief) {
    Q_ASSERT(QRegularExpression(QStringLiteral("^[a-z]+$")).match(schema).hasMatch());
    // The same statements as the computation's, reading the tables of that schema, the table in
    // one pass when the period spans a good part of its dates (as the computation reads it).
    const QString prefix = schema == QLatin1String("main") ? QString() : schema + '.';
    return bijdragen(db, schema, QString(), QString(),
                     heleTabel(db, prefix, van, tot) ? QStringLiteral("NOT INDEXED") : QString(), collectief,
                     van, tot);
}

namespace {

// Sets each of `rekeningen` to what the period's lines give it, summed from the lines booked on,
// against or with VAT on those accounts (joins the caller's transaction).
bool zetUitRegels(platform::Database& db, const std::set<qint64>& rekeningen, const QDate& van, const QDate& tot,
                  std::array<qint64, 2> collectief) {
    if (rekeningen.empty()) return true;
    if (!db.Exec(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS GeraakteRekeningen (rek REAL PRIMARY KEY)")) ||
        !db.ExecKept(QStringLiteral("DELETE FROM temp.GeraakteRekeningen")))
        return false;
    for (qint64 r : rekeningen)
        if (!db.ExecKept(QStringLiteral("INSERT OR IGNORE INTO temp.GeraakteRekeningen (rek) VALUES (?)"), {r}))
            return false;
    // An account that no open line of the period touches any more gets a total of 0.
    // Usually only the lines booked on, against or with VAT on one of them are read (each found
    // through its index). When the accounts' own lines alone are a quarter of the table or more
    // (a collective account after an import), the period is read as the full computation reads
    // it: a line that touches none of the accounts only adds to other accounts, which are left
    // out of the totals all the same.
    const QString g = QString::fromLatin1(Geraakt);
    const QVariant veel = db.Scalar("SELECT (SELECT count(*) FROM (SELECT 1 FROM TABELB WHERE Reken IN " + g +
                                    " LIMIT (SELECT (coalesce(max(rowid), 0) + 3) / 4 FROM TABELB))) * 4 >= "
                                    "(SELECT coalesce(max(rowid), 0) FROM "
                                    "TABELB) AND EXISTS (SELECT 1 FROM TABELB)");
    if (!veel.isValid()) return false;
    const bool heel = veel.toBool();
    const QString waar =
        heel ? QString() : " AND (Reken IN " + g + " OR Tegen_REKE IN " + g + " OR BTW_REK IN " + g + ")";
    const QString index = heel && LeesHeleTabel(db, van, tot) ? QStringLiteral("NOT INDEXED") : QString();
    // A few accounts' lines are looked up one by one (see platform/PaginaCache.h).
    std::optional<platform::LeesDoorCache> cache;
    if (!heel) cache.emplace(db);
    return bijdragen(db, QStringLiteral("main"), waar, " WHERE rek IN " + g, index, collectief, van, tot) &&
           db.Exec(
               QStringLiteral("UPDATE TABELR SET bedrag = coalesce((SELECT p.bedrag FROM temp.PeriodeTotalen p "
                              "WHERE p.rek = TABELR.reken), 0) "
                              "WHERE reken IN (SELECT rek FROM temp.GeraakteRekeningen)")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.GeraakteRekeningen")) &&
           db.ExecKept(QStringLiteral("DELETE FROM temp.PeriodeTotalen"));
}

// Takes off what other routines wrote onto the totals of `rekeningen` since the basis, where that
// is a whole number of cents (the total is then what the basis and the log give it again), and
// returns those of `rekeningen` whose written total is no such difference (they are summed
// again). The others' differences stay recorded.
std::optional<std::set<qint64>> zetBuitenGezetTerug(platform::Database& db, const std::set<qint64>& rekeningen) {
    std::set<qint64> opnieuw;
    std::vector<std::pair<QVariant, QVariant>> terug; // account as stored, difference
    {
        auto q = db.QueryKept(QStringLiteral("SELECT rek, verschil, typeof(verschil) = 'integer' FROM temp.TotaalBuitenGezet"));
        if (!q) return std::nullopt;
        while (q->next()) {
            if (!rekeningen.count(q->value(0).toLongLong())) continue;
            if (q->value(2).toBool())
                terug.emplace_back(q->value(0), q->value(1));
            else
                opnieuw.insert(q->value(0).toLongLong());
        }
    }
    for (const auto& [rek, verschil] : terug)
        if (!db.ExecKept(QStringLiteral("UPDATE TABELR SET bedrag = coalesce(bedrag, 0) - ? WHERE reken = ?"), {verschil, rek}) ||
            !db.ExecKept(QStringLiteral("DELETE FROM temp.TotaalBuitenGezet WHERE rek = ?"), {rek}))
            return std::nullopt;
    for (qint64 rek : opnieuw)
        if (!db.ExecKept(QStringLiteral("DELETE FROM temp.TotaalBuitenGezet WHERE rek = ?"), {rek})) return std::nullopt;
    return opnieuw;
}

} // namespace

bool WerkBij(platform::Database& db, const std::set<qint64>& rekeningen, const QDate& van, const QDate& tot,
             std::array<qint64, 2> collectief) {
    if (rekeningen.empty()) return true;
    platform::Transaction tr(db);
    if (!tr.Ok() || !zetLogKlaar(db)) return false;
    const bool liep = logLoopt(db);
    if (basisGeldt(db, van, tot, collectief)) {
        // The follow-up's own writes are no changes to record: the log pauses until the new basis.
        // A total that another routine wrote since (a journal's balance on its contra account)
        // is no sum of logged lines: its difference is taken off, or (no whole cents) it is
        // summed again from its lines, if the caller names it.
        if (!db.ExecKept(QStringLiteral("UPDATE temp.TotalenBasis SET volg = 0"))) return false;
        const auto opnieuw = zetBuitenGezetTerug(db, rekeningen);
        return opnieuw && telLogBij(db, van, tot, collectief) && zetUitRegels(db, *opnieuw, van, tot, collectief) &&
               zetBasis(db, van, tot, collectief, liep, true) && tr.Commit();
    }
    return zetUitRegels(db, rekeningen, van, tot, collectief) && zetBasis(db, van, tot, collectief, liep, false) &&
           tr.Commit();
}

std::set<qint64> GeraaktDoorVerhuizing(qint64 oud, qint64 nieuw, std::array<qint64, 2> collectief,
                                       const std::vector<qint64>& btwRekeningen) {
    std::set<qint64> uit{oud, nieuw};
    for (const qint64 c : collectief)
        if (c != 0 && uit.count(c)) {
            uit.insert(btwRekeningen.begin(), btwRekeningen.end());
            break;
        }
    uit.erase(0);
    return uit;
}

bool VolgVanafHier(platform::Database& db) {
    // Without a current record and without a log of its own the connection has nothing to follow
    // on from, and until a follow-up sets a basis its log would hold nothing (it logs only while
    // a basis runs); each follow-up makes the log itself before it sets one. So an opening of a
    // file without one (a new administration, the demonstration one) makes none of its tables and
    // triggers: their making is most of what an opening costs. Nor does it look for a log in a
    // temporary database it never had.
    if (!standGeldt(db) && !(heeftTijdelijk(db) && logGemaakt(db))) return false;
    return zetLogKlaar(db) && logLoopt(db);
}

std::optional<qint64> VolgSom(platform::Database& db, const QString& waar, const QVariantList& params) {
    Q_ASSERT(params.size() <= 6 && waar.count('?') == params.size());
    const QString overTabel =
        QStringLiteral("SELECT sum(%1), typeof(sum(%1)) FROM TABELB WHERE %2").arg(QLatin1String(LijnBedrag), waar);
    const auto uitTabel = [&]() -> std::optional<qint64> {
        auto q = db.Query(overTabel, params);
        if (!q || !q->next()) return std::nullopt;
        return q->value(0).toLongLong();
    };
    if (!zetLogKlaar(db) || !logLoopt(db)) return uitTabel();
    // The key: the condition and its values, each with its type (a number is no text to SQLite).
    QString sleutel = waar;
    for (const QVariant& p : params)
        sleutel += '\x1f' + QString::fromLatin1(p.typeName()) + ':' + p.toString();
    const QString overLog = QStringLiteral("(SELECT coalesce(sum(teken * (%1)), 0) FROM temp.RegelDelta WHERE %2)")
                                .arg(QLatin1String(LijnBedrag), waar);
    {
        auto q = db.Query("SELECT som + " + overLog + " FROM temp.VolgSommen WHERE sleutel = ?", QVariantList(params) << sleutel);
        if (!q) return std::nullopt;
        if (q->next()) return q->value(0).toLongLong();
    }
    // Not followed yet: summed over the table once, kept as that sum minus what the log gives.
    auto q = db.Query(overTabel, params);
    if (!q || !q->next()) return std::nullopt;
    const qint64 som = q->value(0).toLongLong();
    const QString soort = q->value(1).toString();
    q.reset();
    if (soort != QLatin1String("integer") && soort != QLatin1String("null")) return som; // not whole cents
    QVariantList waarden{sleutel, waar};
    for (int i = 0; i < 6; ++i)
        waarden << (i < params.size() ? params[i] : QVariant());
    waarden << som;
    waarden << params;
    if (!db.Exec("INSERT INTO temp.VolgSommen (sleutel, waar, p1, p2, p3, p4, p5, p6, som) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ? - " + overLog + ")",
                 waarden))
        return std::nullopt;
    return som;
}

std::optional<qint64> DagboekSaldoCenten(platform::Database& db, const QString& code, const QString& soort,
                                         qint64 tegen, const QString& van, const QString& tot) {
    const auto som = [&](const char* waar, const QVariantList& params) {
        return VolgSom(db, QString::fromLatin1(waar), params).value_or(0);
    };
    if (soort == QLatin1String("N"))
        return som("DB_Soort <> 'N' AND DB_Soort <> 'F' AND Reken = ? AND Datum BETWEEN ? AND ?", {tegen, van, tot}) -
               som("S = ? AND DB_Soort = ? AND Tegen_REKE = ? AND Datum BETWEEN ? AND ?",
                   {code, soort, tegen, van, tot});
    if (soort == QLatin1String("I") || soort == QLatin1String("V"))
        return -som("(coalesce(Tegen_REKE, 0) = 0 OR SubAdmin <> '') AND S = ? AND DB_Soort = ? "
                    "AND Datum BETWEEN ? AND ?",
                    {code, soort, van, tot});
    if (soort == QLatin1String("B")) return -som("S = ? AND DB_Soort = ?", {code, soort});
    return std::nullopt;
}

} // namespace PeriodeCijfers
