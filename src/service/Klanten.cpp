/*
 * Moves customer rows between table Klanten and the shared module1ext globals, over one shared
 * connection. GetKlanten loads a row into KlantGegevens through kopieer, and InSertKlanten and
 * ChangeKlanten take their values back out through kaartWaarden, so the card must be filled before
 * either of them runs. Columns and values are paired purely by position, which ties the lists from
 * velden to the member order in both helpers. The Zet methods write one column beside the number
 * and leave the card in memory as it is. GetKlantenToFillOtherColumns converts an older table and
 * relies on HeeftOudeIndeling to keep it from running twice.
 */
#include "service/Klanten.h"

#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QRegularExpression>
#include <QSqlQuery>

using platform::RecordSet;

namespace {

platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// Both ends are included: velden(2, 4) gives Field2, Field3, Field4. A `van` above `tot` gives an
// empty list.
QStringList velden(int van, int tot) {
    QStringList out;
    for (int i = van; i <= tot; ++i)
        out << QStringLiteral("Field%1").arg(i);
    return out;
}

// The card's members in the order of Field2 .. Field26.
QVariantList kaartWaarden() {
    // The 25 values pair by position with velden(2, 26). Moving, adding or dropping one here
    // without the same change in the column lists would store values under the wrong columns.
    const auto& k = module1ext::KlantGegevens;
    return {k.Naam,         k.Bezoekadres,     k.PostCode,      k.Woonplaats, k.Provincie,
            k.Land,         k.Telefoon1,       k.Telefoon2,     k.Facturatie, k.ContactPersoon,
            k.Afdeling,     k.Mobiel1,         k.Mobiel2,       k.Email,      k.InternetAdres,
            k.FactuurAdres, k.FactuurPostCode, k.FactuurPlaats, k.BankNummer, k.GiroNummer,
            k.KvKNummer,    k.BetalingsWijze,  k.BTWNummer,     k.Branche,    k.OpMerkingen};
}

// Overwrites the whole current customer from the row `rs` stands on, so edits in KlantGegevens
// that were not stored are lost.
void kopieer(const RecordSet& rs) {
    auto& k = module1ext::KlantGegevens;
    auto t = [&](int i) { return rs.Text(QStringLiteral("Field%1").arg(i)); };
    module1ext::HuidigKlantNummer = rs.Value(QStringLiteral("Field1")).toString();
    QString* leden[] = {
        &k.Naam,         &k.Bezoekadres,     &k.PostCode,      &k.Woonplaats, &k.Provincie,
        &k.Land,         &k.Telefoon1,       &k.Telefoon2,     &k.Facturatie, &k.ContactPersoon,
        &k.Afdeling,     &k.Mobiel1,         &k.Mobiel2,       &k.Email,      &k.InternetAdres,
        &k.FactuurAdres, &k.FactuurPostCode, &k.FactuurPlaats, &k.BankNummer, &k.GiroNummer,
        &k.KvKNummer,    &k.BetalingsWijze,  &k.BTWNummer,     &k.Branche,    &k.OpMerkingen,
        &k.PlanWeken,    &k.LaatsteBezoek};
    // Entry i comes from column i + 2: Naam (0) from Field2, OpMerkingen (24) from Field26,
    // LaatsteBezoek (26) from Field28. Field29 has no member here, which is why the statuses after
    // it are read by their own numbers.
    for (int i = 0; i < int(std::size(leden)); ++i)
        *leden[i] = t(i + 2);
    k.StatusPlanWeek1 = t(30);
    k.StatusPlanWeek2 = t(31);
    // toInt gives 0 for an empty or non-numeric text, so a row without a count reads as 0.
    k.AantalMachines = t(32).toInt();
    k.ServiceBeurtenPerJaar = t(33).toInt();
    k.HeeftNotities = rs.Flag(QStringLiteral("Field34"));
}

// The statements of the customer rows with number `Field1`, writing Field1 and then `kolommen`.
platform::TableStatements perNummer(const QStringList& kolommen = {}) {
    // The number is both the key and the first written column, so the callers pass one value list:
    // the number first, then the values in the order of `kolommen`. The default without extra
    // columns is enough for a delete.
    return platform::TableStatements(Klanten::Tabel(), {QStringLiteral("Field1")},
                                     QStringList{QStringLiteral("Field1")} << kolommen);
}

} // namespace

// The look-up result is dereferenced at once, so ServiceSchema has to define a table named
// Klanten.
const platform::Table& Klanten::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("Klanten"));
}

QStringList Klanten::KaartKolommen() {
    return velden(2, 26);
}

namespace {
// The customer list's columns.
QString lijstKolommen() {
    // Stops before FROM so that each caller can add its own FROM and ORDER BY. LijstRegels and
    // GetKlanten share it, which keeps their columns the same.
    return QStringLiteral("SELECT Field1 AS Nummer, Field27 AS Planweek, Field2 AS Naam, Field3 AS Adres, "
                          "Field4 AS Postcode, Field5 AS Plaats, ID");
}
} // namespace

std::unique_ptr<platform::Cursor> Klanten::LijstRegels() {
    module1ext::NietGevonden = 0;
    auto c = std::make_unique<platform::Cursor>(
        db(), lijstKolommen() + QStringLiteral(" FROM Klanten ORDER BY Field1, ID"), QVariantList{},
        &Tabel());
    // A cursor that did not start is dropped here, so the caller gets either a started one or
    // nullptr.
    return c->Ok() ? std::move(c) : nullptr;
}

// nullptr has two meanings: the query failed, or the number was "0" and the answer is in
// VolgendKlantNummer. A number that no row has is neither: it gives a set at its end.
std::shared_ptr<RecordSet> Klanten::GetKlanten(const QString& intKlantId, int kolom) {
    using namespace module1ext;
    NietGevonden = 0;
    const QString nummer = intKlantId.trimmed();
    if (nummer == QLatin1String("0")) {
        const QVariant hoogste = db().Scalar(QStringLiteral("SELECT max(Field1) FROM Klanten"));
        // An invalid value with an error text is a failed read, and VolgendKlantNummer then keeps
        // its former value.
        if (!hoogste.isValid() && !db().LastError().isEmpty()) return nullptr;
        // max() over an empty table is NULL, which gives "10.000". Otherwise the highest number
        // itself is handed over, not the next one: with "10.025" stored the result is "10.025".
        VolgendKlantNummer =
            hoogste.isNull() || !hoogste.isValid() ? QStringLiteral("10.000") : hoogste.toString();
        return nullptr;
    }
    QString sql;
    QVariantList params;
    // `kolom` counts from 0 and is clamped to the existing columns: 4 sorts by Field5, -1 by
    // Field1 and 99 by Field34. ID settles ties, so rows with equal values keep a fixed order.
    if (nummer.isEmpty()) {
        // The sort column is a column number, never text from outside.
        const QString orde =
            QStringLiteral(" FROM Klanten ORDER BY Field%1, ID").arg(std::clamp(kolom, 0, 33) + 1);
        if (HuidigeMenuKnop == MenuCode::Relatiescherm)
            sql = lijstKolommen() + orde;
        else if (HuidigeMenuKnop == MenuCode::KlantOverzichten)
            sql = QStringLiteral(
                      "SELECT Field1, Field2, Field3, Field4, Field5, Field8, Field25, Field27, Field30, "
                      "Field31, Field32, Field33, ID") +
                  orde;
        else {
            // An unopened set instead of nullptr, so the caller can tell "nothing to read under
            // this menu" from a failed query.
            SetCurrentRecord(std::make_shared<RecordSet>());
            return CurrentRecord();
        }
    } else {
        // All columns are needed because kopieer reads up to Field34. Rows sharing a number come
        // in ID order, so the one with the lowest ID fills the card.
        sql = QStringLiteral("SELECT * FROM Klanten WHERE Field1 = ? ORDER BY ID");
        params = {nummer};
    }
    auto q = db().Query(sql, params);
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &Tabel()));
    // During entry of a new customer KlantGegevens holds the values InSertKlanten will store, and
    // a copy would replace them. When no row is found the former current customer stays in place.
    if (!nummer.isEmpty() && !rs->Eof() && HuidigeMenuKnop != MenuCode::RelatieInvoeren &&
        HuidigeActie != QLatin1String("Invoeren"))
        kopieer(*rs);
    SetCurrentRecord(rs);
    return rs;
}

std::optional<bool> Klanten::Bestaat(const QString& nummer) {
    const QVariant n =
        db().Scalar(QStringLiteral("SELECT count(*) FROM Klanten WHERE Field1 = ?"), {nummer.trimmed()});
    // count(*) yields a row even when nothing matches, so an invalid value can only mean a failed
    // read. Callers must test the optional before its content: an optional holding false is itself
    // true in a condition.
    if (!n.isValid()) return std::nullopt;
    return n.toLongLong() > 0;
}

std::optional<qint64> Klanten::Aantal() {
    const QVariant n = db().Scalar(QStringLiteral("SELECT count(*) FROM Klanten"));
    if (!n.isValid()) return std::nullopt;
    return n.toLongLong();
}

namespace {
// Column `kolom` of the number's first row by ID, trimmed ("" without a row).
QString klantVeld(const QString& nummer, const char* kolom) {
    // `kolom` goes into the SQL text itself, so it must be a fixed column name from this code; the
    // number is bound as passed, without trimming. A failed read also ends as "".
    return db()
        .Scalar(QStringLiteral("SELECT %1 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1")
                    .arg(QLatin1String(kolom)),
                {nummer})
        .toString()
        .trimmed();
}
} // namespace

QString Klanten::Email(const QString& nummer) {
    return klantVeld(nummer, "Field15");
}

QString Klanten::Facturatie(const QString& nummer) {
    return klantVeld(nummer, "Field10");
}

std::optional<QStringList> Klanten::LaatsteBezoeken() {
    auto q = db().Query(QStringLiteral("SELECT Field28 FROM Klanten ORDER BY ID"));
    if (!q) return std::nullopt;
    QStringList uit;
    // Empty dates stay in the list, and NULL becomes "", so there is one entry for each row read.
    while (q->next())
        uit << q->value(0).toString();
    return uit;
}

bool Klanten::DeleteKlanten(const QString& nummer) {
    module1ext::NietGevonden = 0;
    // Built on the first call and kept, since it depends on the schema alone; the number is bound
    // anew each time.
    static const platform::TableStatements st = perNummer();
    return st.Delete(db(), {nummer.trimmed()});
}

bool Klanten::InsertLegeKlant(const QString& nummer) {
    static const platform::TableStatements st(Tabel(), {},
                                              {QStringLiteral("Field1"), QStringLiteral("Field2")});
    return st.Insert(db(), {nummer, QStringLiteral("Vrije Nummer")});
}

bool Klanten::InSertKlanten(const QString& nummer) {
    module1ext::NietGevonden = 0;
    // 28 columns against 28 values: the number, the 25 card values and the two zeros for Field32
    // and Field33. The key list is empty because an insert looks up no row.
    static const platform::TableStatements st(
        Tabel(), {}, velden(1, 26) << QStringLiteral("Field32") << QStringLiteral("Field33"));
    QVariantList w{nummer};
    w << kaartWaarden() << QStringLiteral("0") << QStringLiteral("0");
    return st.Insert(db(), w);
}

bool Klanten::ChangeKlanten(const QString& nummer) {
    // Field27 and later are left out on purpose of the column list: plan weeks, last visit,
    // statuses and counts have their own writers and survive a change of the card.
    static const platform::TableStatements st(Tabel(), {QStringLiteral("Field1")}, velden(1, 26));
    QVariantList w{nummer.trimmed()};
    w << kaartWaarden();
    if (!st.Update(db(), w)) return false;
    // An UPDATE that matches no row is no SQL error, so the row count has to tell. It must be read
    // before another statement runs on the connection.
    if (db().RowsAffected() == 0)
        return db().Refuse(
            QStringLiteral("Klant %1 staat niet (meer) in de database.").arg(nummer.trimmed()));
    return true;
}

bool Klanten::ZetAantalMachines(const QString& nummer, int aantal) {
    static const platform::TableStatements st = perNummer({QStringLiteral("Field32")});
    // Stored as decimal text, like the "0" of InSertKlanten; kopieer turns it back into a number.
    return st.Update(db(), {nummer.trimmed(), QString::number(aantal)});
}

bool Klanten::ZetServiceBeurten(const QString& nummer, int aantal) {
    static const platform::TableStatements st = perNummer({QStringLiteral("Field33")});
    return st.Update(db(), {nummer.trimmed(), QString::number(aantal)});
}

bool Klanten::ZetLaatsteBezoek(const QString& nummer, const QString& datum) {
    static const platform::TableStatements st = perNummer({QStringLiteral("Field28")});
    // Replaces the stored date without comparing. PutLaatsteBezoekInKlanten picks the later date
    // before it calls this.
    return st.Update(db(), {nummer.trimmed(), datum});
}

bool Klanten::ZetPlanWeken(const QString& nummer, const QString& weken) {
    static const platform::TableStatements st = perNummer({QStringLiteral("Field27")});
    return st.Update(db(), {nummer.trimmed(), weken});
}

bool Klanten::ZetNotities(const QString& nummer, bool heeft) {
    static const platform::TableStatements st = perNummer({QStringLiteral("Field34")});
    // Written as 1 or 0, which kopieer reads back with Flag.
    return st.Update(db(), {nummer.trimmed(), heeft ? 1 : 0});
}

// Removes at most one row a call: with IDs 4, 9 and 12 under one number, 9 goes and 4 and 12 stay.
// No second row is a success with `verwijderd` false.
bool Klanten::VerwijderDubbeleKlant(const QString& nummer, bool& verwijderd) {
    verwijderd = false;
    auto q = db().Query(QStringLiteral("SELECT ID FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 2"),
                        {nummer.trimmed()});
    if (!q) return false;
    // The second next() also moves the query to the second row, whose ID is deleted below.
    if (!q->next() || !q->next()) return true;
    // The key is ID, because a delete by Field1 would take the first row as well.
    static const platform::TableStatements st(Tabel(), {QStringLiteral("ID")}, {QStringLiteral("ID")});
    verwijderd = st.Delete(db(), {q->value(0)});
    return verwijderd;
}

bool Klanten::IsKlantNummer(const QString& tekst) {
    // Nothing is trimmed: "10.025" matches, "10.25" and " 10.025" do not.
    static const QRegularExpression re(QStringLiteral("^\\d\\d\\.\\d\\d\\d$"));
    return re.match(tekst).hasMatch();
}

std::optional<bool> Klanten::HeeftOudeIndeling() {
    if (!db().HasTable(QStringLiteral("Klanten"))) return std::nullopt;
    return !db().Columns(QStringLiteral("Klanten")).contains(QStringLiteral("Field18"), Qt::CaseInsensitive);
}

bool Klanten::GetKlantenToFillOtherColumns() {
    module1ext::NietGevonden = 0;
    // A second run would move contents that are already in place: Field21 would be filled from
    // Field11, which by then holds the former Field13.
    const auto oud = HeeftOudeIndeling();
    if (!oud) return db().Refuse(QStringLiteral("De klantentabel kan niet worden gelezen."));
    if (!*oud) return db().Refuse(QStringLiteral("De klantentabel heeft de nieuwe indeling al."));
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    // The columns come first because the UPDATE below writes beyond Field17. The transaction is
    // already open, so they belong to the same unit as the moves.
    if (!ServiceSchema::VoegKolommenToe(db(), Tabel())) return false;
    // One statement: every value is read from the row as it was (the moves read each source
    // before it is overwritten).
    if (!db().Exec(QStringLiteral(
            "UPDATE Klanten SET Field25 = Field12, Field24 = '', Field23 = Field14, Field14 = '', "
            "Field21 = Field11, Field20 = Field10, Field26 = '', Field27 = Field15, Field28 = Field16, "
            "Field29 = Field17, Field19 = Field5, Field18 = Field4, Field17 = Field3, Field16 = '', "
            "Field15 = '', Field12 = '', Field11 = Field13, Field13 = '', Field10 = 'FaxNr', "
            "Field22 = 'KvKNr', Field30 = 'wacht'")))
        return false;
    // The rows are collected before the first change, so the table is not updated while the SELECT
    // is still walking through it.
    std::vector<std::pair<QVariant, QString>> nummers;
    {
        auto q = db().Query(QStringLiteral("SELECT ID, Field1 FROM Klanten"));
        if (!q) return false;
        while (q->next()) {
            const QString v = q->value(1).toString().trimmed();
            // Counts the characters after the point, at most three, without blanks. Zeros are
            // added at the end: "10.5" has one and becomes "10.500", "12.34" becomes "12.340".
            const int n = QString(v.mid(3, 3)).remove(QLatin1Char(' ')).size();
            if (n < 3) nummers.emplace_back(q->value(0), v + QString(3 - n, QLatin1Char('0')));
        }
    }
    // Updated by ID, since several rows may carry the same number.
    for (const auto& [id, nummer] : nummers)
        if (!db().Exec(QStringLiteral("UPDATE Klanten SET Field1 = ? WHERE ID = ?"), {nummer, id})) return false;
    return tx.Commit();
}
