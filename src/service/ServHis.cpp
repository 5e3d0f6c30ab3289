/*
 * Keeps the service visits of customers' machines in table ServHis, where Field2 is the customer,
 * Field3 the machine number as text and Field4 the visit date. Writing a visit takes its values
 * from the process-wide ServiceGegevens, and the list reads make their result the current record.
 * Many methods first reset NietGevonden, which a failed insert or DeleteServHis sets to 1. Two
 * repairs stand apart from daily use: HerstelMaanden corrects month numbers above 12, and
 * GetServHisToFillOtherColumns turns the older layout with one free text into separate columns.
 * Each runs in a transaction of its own.
 */
#include "service/ServHis.h"

#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {
// The pointer is not checked, so the database must be open before a method that uses it is called.
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}
} // namespace

const platform::Table& ServHis::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("ServHis"));
}

// Machine number -1 stands for all machines of the customer. A failed read gives nullptr and
// leaves the current record as it was.
std::shared_ptr<platform::RecordSet> ServHis::GetServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    const QString klant = klantnummer.trimmed();
    // No customer: every visit in table order for a machine number, nothing for "all machines".
    if (klant.isEmpty()) {
        auto rs = std::make_shared<platform::RecordSet>();
        if (machinenummer != -1) {
            auto q = db().Query(QStringLiteral("SELECT * FROM ServHis ORDER BY ID"));
            if (!q) return nullptr;
            *rs = platform::RecordSet::FromQuery(*q, &Tabel());
        }
        SetCurrentRecord(rs);
        return rs;
    }
    // Dates are stored year first, so text order is time order; among visits on one day the
    // highest ID comes first. Field3 holds text, which is why the number is bound as a string.
    auto q = machinenummer == -1
                 ? db().Query(
                       QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? ORDER BY Field4 DESC, ID DESC"),
                       {klant})
                 : db().Query(QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? AND Field3 = ? "
                                             "ORDER BY Field4 DESC, ID DESC"),
                              {klant, QString::number(machinenummer)});
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

bool ServHis::DeleteAlleServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    // This also stops -1, which means all machines in GetServHis, from being taken as a machine
    // here.
    if (machinenummer < 1) return db().Refuse(QStringLiteral("Er is geen machine gekozen."));
    return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ? AND Field3 = ?"),
                     {klantnummer.trimmed(), QString::number(machinenummer)});
}

bool ServHis::DeleteServHisVanKlant(const QString& klantnummer) {
    module1ext::NietGevonden = 0;
    return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ?"), {klantnummer.trimmed()});
}

// Closes the gap in the machine numbers after a machine is removed: with verwijderd 2 and tot 4,
// the visits of 3 go to 2, 4 to 3 and 5 to 4. The order must be ascending, because each number has
// to be vacated before the next one moves into it. The visits of the removed machine must be gone
// beforehand, or they would mix with those of its successor. The loop opens no transaction itself,
// so a caller that needs all or nothing has to hold one.
bool ServHis::VerAnderServHisNrinServHis(const QString& klantnummer, int verwijderd, int tot) {
    for (int n = verwijderd; n <= tot; ++n)
        if (!db().Exec(QStringLiteral("UPDATE ServHis SET Field3 = ? WHERE Field2 = ? AND Field3 = ?"),
                       {QString::number(n), klantnummer.trimmed(), QString::number(n + 1)}))
            return false;
    return true;
}

QString ServHis::ZonderApostrof(const QString& tekst) {
    QString t = tekst;
    return t.remove(QLatin1Char('\''));
}

std::optional<qint64> ServHis::InSertServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    auto& g = module1ext::ServiceGegevens;
    // The shared record itself is changed, so its remarks lose their apostrophes as well as the
    // stored row.
    g.OpMerkingen = ZonderApostrof(g.OpMerkingen);
    const bool richting = module1ext::OmkeerRichting;
    // The direction switch is process-wide: it is put off for this conversion to the stored date
    // form and restored at once.
    module1ext::OmkeerRichting = false;
    const QString datum = module1ext::OmkeerFunctie(g.Datum);
    module1ext::OmkeerRichting = richting;
    static const platform::TableStatements st(
        Tabel(), {},
        {QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3"),
         QStringLiteral("Field4"), QStringLiteral("Field5"), QStringLiteral("Field6"),
         QStringLiteral("Field7"), QStringLiteral("Field8"), QStringLiteral("Field9"),
         QStringLiteral("Field10"), QStringLiteral("Field11"), QStringLiteral("Field12"),
         QStringLiteral("Field13"), QStringLiteral("Field14"), QStringLiteral("Field15")});
    // A visit without a date would sort nowhere in the history: refused like a failed statement.
    if (datum.isEmpty()) {
        db().Refuse(QStringLiteral("\"%1\" is geen datum (kolom Field4).").arg(g.Datum));
        module1ext::NietGevonden = 1;
        return std::nullopt;
    }
    // The fifteen values stand in the order of Field1 to Field15; a value moved here ends up in
    // another column.
    const bool ok =
        st.Insert(db(), {module1ext::MachineGegevens.ArtikelNummer, klantnummer, QString::number(machinenummer),
                         datum, g.Monteur, g.SB, g.ST, g.LV, g.AS, g.GAR, g.FIL,
                         g.DSF, g.ZOUT, g.OpMerkingen, g.NotaNummer});
    if (!ok) {
        module1ext::NietGevonden = 1;
        return std::nullopt;
    }
    // This is the rowid of the latest insert on this connection, so no other insert may come
    // between.
    return db().Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// Lowers months above 12 by 12 and leaves the year and the day alone: 2008-15-03 becomes
// 2008-03-03. The result is the number of rows changed, 0 when there was nothing to do, and
// nullopt only after a failure.
std::optional<int> ServHis::HerstelMaanden() {
    static const platform::TableStatements st(Tabel(), {QStringLiteral("ID")},
                                              {QStringLiteral("Field4"), QStringLiteral("ID")});
    platform::Transaction tx(db());
    if (!tx.Ok()) return std::nullopt;
    // Characters 6 and 7 are the month.
    auto q = db().Query(
        QStringLiteral("SELECT ID, Field4 FROM ServHis WHERE CAST(substr(Field4, 6, 2) AS INTEGER) > 12"));
    if (!q) return std::nullopt;
    // The rows are collected first, so the table is not changed while the query is still walking
    // through it.
    std::vector<std::pair<QVariant, QString>> rijen;
    while (q->next()) {
        const QString d = q->value(1).toString();
        const int maand = d.mid(5, 2).toInt() - 12;
        rijen.emplace_back(q->value(0),
                           d.left(5) + QStringLiteral("%1").arg(maand, 2, 10, QLatin1Char('0')) + d.mid(7));
    }
    for (const auto& [id, datum] : rijen)
        if (!st.Update(db(), {datum, id})) return std::nullopt;
    if (!tx.Commit()) return std::nullopt;
    return int(rijen.size());
}

// Customer, machine and article number (Field1 to Field3) are not written, so the visit stays
// where it belongs. The date goes in as it stands, without the conversion of InSertServHis, and
// must therefore already have the stored form.
bool ServHis::ReplaceServHis(qint64 id) {
    module1ext::NietGevonden = 0;
    auto& g = module1ext::ServiceGegevens;
    g.OpMerkingen = ZonderApostrof(g.OpMerkingen);
    static const platform::TableStatements st(
        Tabel(), {QStringLiteral("ID")},
        {QStringLiteral("Field4"), QStringLiteral("Field5"), QStringLiteral("Field6"),
         QStringLiteral("Field7"), QStringLiteral("Field8"), QStringLiteral("Field9"),
         QStringLiteral("Field10"), QStringLiteral("Field11"), QStringLiteral("Field12"),
         QStringLiteral("Field13"), QStringLiteral("Field14"), QStringLiteral("Field15"),
         QStringLiteral("ID")});
    if (!st.Update(db(), {g.Datum, g.Monteur, g.SB, g.ST, g.LV, g.AS, g.GAR, g.FIL, g.DSF, g.ZOUT,
                          g.OpMerkingen, g.NotaNummer, id}))
        return false;
    // An update that matches no row succeeds in SQL, so an unknown id is turned into a refusal
    // here.
    if (db().RowsAffected() == 0)
        return db().Refuse(QStringLiteral("ServHis: het ServHisIDnummer komt niet voor"));
    return true;
}

namespace {
// Shared by the two deletes below, which differ only in whether a failure sets NietGevonden. An id
// that does not exist is not reported as a failure.
bool verwijderBezoek(qint64 id) {
    static const platform::TableStatements st(ServHis::Tabel(), {QStringLiteral("ID")}, {QStringLiteral("ID")});
    return st.Delete(db(), {id});
}
} // namespace

bool ServHis::DeleteServHis(qint64 id) {
    module1ext::NietGevonden = 0;
    if (verwijderBezoek(id)) return true;
    module1ext::NietGevonden = 1;
    return false;
}

bool ServHis::DeleteServHisfromListView(qint64 id) {
    module1ext::NietGevonden = 0;
    return verwijderBezoek(id);
}

// The cast sorts machine 10 after machine 2, which text order would not. Within a machine the rows
// follow their ID, so its last row is the visit entered last. Without a customer no order is asked
// for.
std::shared_ptr<platform::RecordSet> ServHis::GetServHisvoorLaatsteBezoekMachine(const QString& klantnummer) {
    module1ext::NietGevonden = 0;
    auto q = klantnummer.trimmed().isEmpty()
                 ? db().Query(QStringLiteral("SELECT * FROM ServHis"))
                 : db().Query(QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? "
                                             "ORDER BY CAST(Field3 AS INTEGER), ID"),
                              {klantnummer.trimmed()});
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

// The presence of Field8 tells the layouts apart; nullopt means that there is no table to judge.
std::optional<bool> ServHis::HeeftOudeIndeling() {
    if (!db().HasTable(QStringLiteral("ServHis"))) return std::nullopt;
    return !db().Columns(QStringLiteral("ServHis")).contains(QStringLiteral("Field8"), Qt::CaseInsensitive);
}

namespace {
// The marks the older free text carries, each with the column it goes to and the mark written
// there; the first text found is enough (case as typed in the older program).
struct OudMerk {
    const char* kolom;
    const char* merk;
    QStringList teksten;
};
// The entries are independent, so one text can set several marks: "STORING GARANTIE" fills both
// Field7 and Field10. The blank in "SB " keeps a longer word that starts with SB from matching.
const std::vector<OudMerk>& OudeMerken() {
    static const std::vector<OudMerk> merken = {
        {"Field6", "S.B.", {"S.B.", "SB ", "SERVICE-ABONNEMENT "}},
        {"Field7", "S.T.", {"STORING", "S.T."}},
        {"Field8", "L.V.", {"LEVERING"}},
        {"Field9", "A.S.", {"AFTERSALE"}},
        {"Field10", "GAR.", {"GARANTIE", "GAR"}},
        {"Field12", "DSF.", {"DESINFECTIE", "DSF", "DESINF"}},
    };
    return merken;
}

// The salt amount in front of " KG ZOUT": up to three characters before it, trimmed ("25 KG ZOUT"
// gives 25, "... 125 KG ZOUT" gives 125); nothing when the text begins with it.
std::optional<QString> OudZout(const QString& tekst) {
    // The test covers both a missing text (-1) and one at the very start (0). In "AB 25 KG ZOUT"
    // the position is 5, so characters 2 to 4 are taken and " 25" is trimmed to 25.
    const qsizetype p = tekst.indexOf(QStringLiteral(" KG ZOUT"));
    if (p < 1) return std::nullopt;
    const qsizetype van = std::max<qsizetype>(0, p - 3);
    return tekst.mid(van, p - van).trimmed();
}
} // namespace

// The layout is checked first because a second run would overwrite the remarks with the marks that
// the first run put in Field7.
bool ServHis::GetServHisToFillOtherColumns() {
    const auto oud = HeeftOudeIndeling();
    if (!oud) return db().Refuse(QStringLiteral("De servicehistorie kan niet worden gelezen."));
    if (!*oud) return db().Refuse(QStringLiteral("De servicehistorie heeft de nieuwe indeling al."));
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    // The columns must exist before the update below can name them. In that update the right-hand
    // sides see the row as it was, so Field14 receives the old Field7 although the same statement
    // empties Field7.
    if (!ServiceSchema::VoegKolommenToe(db(), Tabel())) return false;
    // The free text becomes the remarks and the old sixth column the salt; every mark starts empty.
    if (!db().Exec(QStringLiteral("UPDATE ServHis SET Field14 = Field7, Field13 = Field6, Field6 = '', "
                                  "Field7 = '', Field8 = '', Field9 = '', Field10 = '', Field11 = '', "
                                  "Field12 = '', Field15 = ''")))
        return false;
    auto q = db().Query(QStringLiteral("SELECT ID, Field14 FROM ServHis ORDER BY ID"));
    if (!q) return false;
    std::vector<std::pair<qint64, QString>> rijen;
    while (q->next())
        rijen.emplace_back(q->value(0).toLongLong(), q->value(1).toString());
    // The search reads the copy in Field14, which the marks never touch, so the order of the marks
    // does not matter.
    for (const auto& [id, tekst] : rijen) {
        for (const auto& m : OudeMerken()) {
            const bool gevonden = std::any_of(m.teksten.begin(), m.teksten.end(),
                                              [&](const QString& t) { return tekst.contains(t); });
            // A column name cannot be bound, so it is put into the statement from the fixed list
            // above; the mark and the id are bound.
            if (gevonden &&
                !db().Exec(
                    QStringLiteral("UPDATE ServHis SET %1 = ? WHERE ID = ?").arg(QLatin1String(m.kolom)),
                    {QString::fromLatin1(m.merk), id}))
                return false;
        }
        // Only an amount found in the text replaces the salt taken from the old sixth column.
        if (const auto zout = OudZout(tekst);
            zout && !db().Exec(QStringLiteral("UPDATE ServHis SET Field13 = ? WHERE ID = ?"), {*zout, id}))
            return false;
    }
    // Until this commit the new columns, the moved texts and the marks are all provisional, so
    // after a failure the old layout remains and the conversion can be started again.
    return tx.Commit();
}
