/*
 * Runs one of four read-only checks over the customer and machine rows and reports each deviation
 * through a callback. ControleSoort picks both the count for the progress display and the query;
 * Controleer then walks the rows in one pass, remembering only the previous customer, the previous
 * number and a counter. The two checks on machine numbers therefore depend on the ORDER BY of
 * their query.
 */
#include "service/ControleLijst.h"

#include "platform/Cursor.h"

namespace ControleLijst {

namespace {

const char* telSql(ControleSoort soort) {
    switch (soort) {
    case ControleSoort::Planweek:
        return "SELECT count(*) FROM Klanten";
    default:
        return "SELECT count(*) FROM Machine";
    }
}

const char* lijstSql(ControleSoort soort) {
    switch (soort) {
    case ControleSoort::Planweek:
        // Each customer with the plan weeks of its first machine (by ID) and whether it has one.
        return "SELECT k.Field1, k.Field27, "
               "(SELECT m.Field19 FROM Machine m WHERE m.Field2 = k.Field1 ORDER BY m.ID LIMIT 1), "
               "EXISTS (SELECT 1 FROM Machine m WHERE m.Field2 = k.Field1) "
               "FROM Klanten k ORDER BY k.Field1, k.ID";
    case ControleSoort::MachineNaam:
        // Exact text: a type in other letter case is no article number.
        return "SELECT m.Field2, m.Field1, m.Field3, "
               "EXISTS (SELECT 1 FROM articles a WHERE a.ArticleNummer = m.Field1 COLLATE BINARY) "
               "FROM Machine m ORDER BY m.ID";
    case ControleSoort::MachineNrs1:
        // The cast puts 10 after 9; as text, 10 would come before 2 and a correctly numbered
        // customer would be reported.
        return "SELECT m.Field2, m.Field1, m.Field3 FROM Machine m "
               "WHERE EXISTS (SELECT 1 FROM Klanten k WHERE k.Field1 = m.Field2) "
               "ORDER BY m.Field2, CAST(m.Field3 AS INTEGER), m.ID";
    case ControleSoort::MachineNrs2:
        // Equal pairs must stand next to each other, because Controleer compares a row only with
        // the one before it.
        return "SELECT Field2, Field1, Field3 FROM Machine ORDER BY Field2, Field3 COLLATE BINARY, ID";
    }
    return "";
}

} // namespace

QString Normaal(QString planweken) {
    planweken.remove(QStringLiteral("__-__"));
    // Both 05-31-__-__ and 05-31 end as 0531, so unfilled weeks make no difference.
    planweken.remove('-');
    return planweken.trimmed();
}

qint64 Stappen(platform::Database& db, ControleSoort soort) {
    return db.Scalar(QString::fromLatin1(telSql(soort))).toLongLong();
}

QString Controleer(platform::Database& db, ControleSoort soort,
                   const std::function<bool(const QStringList&)>& meld, const std::function<void()>& stap) {
    platform::Cursor c(db, QString::fromLatin1(lijstSql(soort)));
    // Raw texts, untrimmed: the checks compare what is stored.
    auto tekst = [&](int i) { return c.IsNull(i) ? QString() : c.Value(i).toString(); };
    QString vorigeKlant, vorigNummer;
    bool eerste = true;
    int plek = 0;
    while (c.Next()) {
        QStringList bevinding;
        switch (soort) {
        case ControleSoort::Planweek:
            // Skipped are a customer whose own text is null and one without a machine; a null on
            // the machine's side is compared as empty.
            if (!c.IsNull(1) && c.Int(3) != 0 && Normaal(tekst(1)) != Normaal(tekst(2)))
                bevinding = {tekst(0), tekst(1), tekst(2)};
            break;
        case ControleSoort::MachineNaam:
            if (c.Int(3) == 0) bevinding = {tekst(0), tekst(1), tekst(2)};
            break;
        case ControleSoort::MachineNrs1: {
            if (!eerste && tekst(0) != vorigeKlant) plek = 0;
            eerste = false;
            vorigeKlant = tekst(0);
            // Counts rows, not numbers: for 1, 2, 4, 5 the third row expects 3 and the fourth 4,
            // so both are reported.
            ++plek;
            bool getal = false;
            const int nummer = tekst(2).trimmed().toInt(&getal);
            if (!getal || nummer != plek)
                bevinding = {tekst(0), tekst(1), getal ? QString::number(nummer) : tekst(2)};
            break;
        }
        case ControleSoort::MachineNrs2:
            // The first row of a group is not reported: three equal rows give two findings.
            if (!eerste && tekst(0) == vorigeKlant && tekst(2) == vorigNummer)
                bevinding = {tekst(0), tekst(1), tekst(2)};
            eerste = false;
            vorigeKlant = tekst(0);
            vorigNummer = tekst(2);
            break;
        }
        if (stap) stap();
        if (!bevinding.isEmpty() && !meld(bevinding)) return {};
    }
    return c.Ok() ? QString() : c.Error();
}

} // namespace ControleLijst
