/*
 * Reads and writes rows of table Machine, keyed by customer (Field2) and machine number (Field3),
 * with the shared record MachineGegevens holding the other columns. GetMachine fills that record
 * through kopieer; inserting and changing take its values back through Waarden, so it has to be
 * filled before either runs. VoerIn, Wijzig and Verwijder string the smaller methods together
 * inside one transaction and bring the customer's machine count, visits a year and last visit
 * along where they change. Numbers run from 1 without gaps: a new machine gets the highest number
 * plus one, and a deletion moves the later ones down.
 */
#include "service/Machine.h"

#include "platform/TableStatements.h"
#include "service/BezoekOpslag.h"
#include "service/Klanten.h"
#include "service/ServHis.h"
#include "platform/Schema.h"
#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

#include <QSqlQuery>

using platform::RecordSet;

namespace {

// The pointer is dereferenced without a test, so the connection has to be set before a method that
// goes through here is called.
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// Field1 to Field19 in ascending order; InSertMachine and ChangeMachine line up their values with
// it: type, customer, number, then the sixteen of Waarden().
QStringList alleVelden() {
    QStringList out;
    for (int i = 1; i <= 19; ++i)
        out << QStringLiteral("Field%1").arg(i);
    return out;
}

// Copies the row the record set stands on into MachineGegevens. Field2 and Field3 are left out
// because the key travels as arguments, not in the record.
void kopieer(const RecordSet& rs) {
    auto& m = module1ext::MachineGegevens;
    auto t = [&](int i) { return rs.Text(QStringLiteral("Field%1").arg(i)); };
    m.ArtikelNummer = t(1);
    m.SerieNummer = t(4);
    m.Locatie = t(5);
    m.Leverancier = t(6);
    // The seller is the key of the salesman overview: kept exactly as stored.
    m.Verkoper = rs.Value(QStringLiteral("Field7")).toString();
    m.AankoopBedrag = t(8);
    m.DatumAankoop = t(9);
    m.DatumLevering = t(10);
    m.TypeWater = t(11);
    m.ServiceGarantie = t(12);
    m.EASESysteem = t(13);
    m.HardheidIn = t(14);
    m.HardheidUit = t(15);
    m.SpoelVultijd = t(16);
    m.AantalSpoelingen = t(17);
    m.LaatsteBezoek = t(18);
    m.PlanWeken = t(19);
}

// The statements of one machine (customer Field2, machine Field3), writing the key and then
// `kolommen`.
platform::TableStatements perMachine(const QStringList& kolommen = {}) {
    return platform::TableStatements(Machine::Tabel(), {QStringLiteral("Field2"), QStringLiteral("Field3")},
                                     QStringList{QStringLiteral("Field2"), QStringLiteral("Field3")} << kolommen);
}

} // namespace

const platform::Table& Machine::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("Machine"));
}

// The order is positional: value 0 lands in Field4 and value 15 in Field19. A column added or
// moved here has to change in kopieer and alleVelden as well, or the values shift into their
// neighbours' columns.
QVariantList Machine::Waarden() {
    const auto& m = module1ext::MachineGegevens;
    return {
        m.SerieNummer,        m.Locatie,       m.Leverancier,  m.Verkoper,         m.AankoopBedrag,
        m.DatumAankoop,       m.DatumLevering, m.TypeWater,    m.ServiceGarantie,  m.EASESysteem,
        m.HardheidIn,         m.HardheidUit,   m.SpoelVultijd, m.AantalSpoelingen, m.LaatsteBezoek.trimmed(),
        // No weeks are stored as the empty text, never as NULL (a null QString binds as NULL).
        m.PlanWeken.trimmed().isNull() ? QStringLiteral("") : m.PlanWeken.trimmed()};
}

// Number 0 drops the condition on Field3 and so selects the customer's whole list; the copy in
// MachineGegevens is then the machine with the lowest ID.
std::shared_ptr<RecordSet> Machine::GetMachine(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    auto q =
        machinenummer == 0
            ? db().Query(QStringLiteral("SELECT * FROM Machine WHERE Field2 = ? ORDER BY ID"), {klantnummer})
            : db().Query(QStringLiteral("SELECT * FROM Machine WHERE Field2 = ? AND Field3 = ? ORDER BY ID"),
                         {klantnummer, QString::number(machinenummer)});
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &Tabel()));
    // Leaving before kopieer keeps the current machine intact when nothing was found.
    if (rs->Eof()) return nullptr;
    kopieer(*rs);
    SetCurrentRecord(rs);
    return rs;
}

// Unlike GetMachine this leaves MachineGegevens alone and hands back an empty set when no row
// matches, so nullptr means a failed read.
std::shared_ptr<RecordSet> Machine::ControleerMachine(const QString& artikelnummer) {
    auto q = db().Query(QStringLiteral("SELECT * FROM Machine WHERE Field1 = ?"), {artikelnummer});
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

std::optional<bool> Machine::TypeInGebruik(const QString& artikelnummer) {
    if (!module1ext::DatabaseVerbinding) return std::nullopt;
    const QVariant v = module1ext::DatabaseVerbinding->ScalarKept(TypeInGebruikSql, {artikelnummer});
    // EXISTS yields a row with 0 or 1 whatever the table holds, so an invalid value can only come
    // from a failed read and must not pass for "not in use".
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}

bool Machine::InSertMachine(const QString& klantnummer, int machinenummer, const QString& artikelnummer) {
    module1ext::NietGevonden = 0;
    // The key list is empty because an insert has no condition; the customer and number are
    // written as ordinary columns.
    static const platform::TableStatements st(Tabel(), {}, alleVelden());
    QVariantList w{artikelnummer, klantnummer, QString::number(machinenummer)};
    w << Waarden();
    return st.Insert(db(), w);
}

bool Machine::DeleteMachine(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    // Refused before a statement is built, so the 0 that means "all machines" in GetMachine can
    // never reach a delete.
    if (machinenummer < 1) return db().Refuse(GeenMachine());
    static const platform::TableStatements st = perMachine();
    return st.Delete(db(), {klantnummer.trimmed(), QString::number(machinenummer)});
}

// Removes the machine rows alone: the visits in ServHis and the customer's count are not touched
// here.
bool Machine::DeleteAlleMachines(const QString& klantnummer) {
    module1ext::NietGevonden = 0;
    return db().Exec(QStringLiteral("DELETE FROM Machine WHERE Field2 = ?"), {klantnummer.trimmed()});
}

// The new type comes from MachineGegevens.ArtikelNummer, not from an argument. The update reaches
// every row with this customer and number, which is why Wijzig removes a duplicate first.
bool Machine::ChangeMachine(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    if (machinenummer < 1) return db().Refuse(GeenMachine());
    // The whole machine number is written back (a number of three digits stays itself).
    static const platform::TableStatements st(Tabel(), {QStringLiteral("Field2"), QStringLiteral("Field3")},
                                              alleVelden());
    QVariantList w{module1ext::MachineGegevens.ArtikelNummer, klantnummer, QString::number(machinenummer)};
    w << Waarden();
    if (!st.Update(db(), w)) return false;
    // An UPDATE that matches no row is not an SQL error, so the row count is what reveals a
    // machine that has meanwhile disappeared.
    if (db().RowsAffected() == 0)
        return db().Refuse(QStringLiteral("Machine %1 van klant %2 staat niet (meer) in de database.")
                               .arg(machinenummer)
                               .arg(klantnummer));
    return true;
}

// Works upwards, so each machine drops into the number just vacated. With 2 deleted and tot = 4
// the steps are 3 to 2, 4 to 3 and 5 to 4; the last matches nothing when 4 was the highest.
// Working downwards would carry 5 to 4 and then on to 3, piling machines onto one number.
bool Machine::VerAnderMachineNrinMachine(const QString& klantnummer, int verwijderd, int tot) {
    for (int n = verwijderd; n <= tot; ++n)
        if (!db().Exec(QStringLiteral("UPDATE Machine SET Field3 = ? WHERE Field2 = ? AND Field3 = ?"),
                       {QString::number(n), klantnummer, QString::number(n + 1)}))
            return false;
    return true;
}

bool Machine::HeeftMachines(const QString& klantnummer) {
    return db()
        .Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Machine WHERE Field2 = ?)"), {klantnummer})
        .toBool();
}

std::vector<Machine::RapportRegel> Machine::RapportPagina(const QString& klantnummer, int pagina) {
    std::vector<RapportRegel> regels;
    // The LEFT JOIN keeps a machine whose type is missing from articles, and ifnull turns its
    // description into empty text. Page 1 starts at offset 0 and page 3 at 14; a page below 1 is
    // read as page 1.
    auto q = db().Query(
        QStringLiteral(
            "SELECT ifnull(a.ArticleType, ''), ifnull(a.ArticleMerk, ''), ifnull(a.ArticleOmschrijving, ''), "
            "ifnull(m.Field5, ''), ifnull(m.Field19, ''), ifnull(m.Field18, '') "
            "FROM Machine m LEFT JOIN articles a ON a.ArticleNummer = m.Field1 "
            "WHERE m.Field2 = ? ORDER BY m.ID LIMIT 7 OFFSET ?"),
        {klantnummer, std::max(0, pagina - 1) * 7});
    if (!q) return regels;
    while (q->next()) {
        auto t = [&](int i) { return q->value(i).toString().trimmed(); };
        regels.push_back({t(0), t(1), t(2), t(3), t(4), t(5)});
    }
    return regels;
}

// The cast makes max compare numbers; as texts "9" would rank above "10". A customer without
// machines gives 0 through coalesce, so an invalid value is left to mean a failed read.
std::optional<int> Machine::HoogsteNummer(const QString& klantnummer) {
    const QVariant v = db().Scalar(
        QStringLiteral("SELECT coalesce(max(CAST(Field3 AS INTEGER)), 0) FROM Machine WHERE Field2 = ?"),
        {klantnummer});
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// Stores the highest number rather than a row count, so a duplicated row does not inflate it:
// numbers 1, 2, 2, 3 give 3. After a deletion it has to run once the later machines have moved
// down.
std::optional<int> Machine::ZetAantal(const QString& klantnummer) {
    const auto n = HoogsteNummer(klantnummer.trimmed());
    if (!n || !Klanten::ZetAantalMachines(klantnummer, *n)) return std::nullopt;
    return n;
}

bool Machine::ZetLaatsteBezoek(const QString& klantnummer, int machinenummer, const QString& datum) {
    static const platform::TableStatements st = perMachine({QStringLiteral("Field18")});
    return st.Update(db(), {klantnummer.trimmed(), QString::number(machinenummer), datum});
}

// Two tables change here without a transaction of its own; Wijzig supplies the one that keeps them
// together.
bool Machine::ZetType(const QString& klantnummer, int machinenummer, const QString& artikelnummer) {
    static const platform::TableStatements st = perMachine({QStringLiteral("Field1")});
    // Listed in the order the ServHis statement binds them; the machine statement wants the key
    // first, hence the picking by index below.
    const QVariantList w{artikelnummer, klantnummer.trimmed(), QString::number(machinenummer)};
    // Every visit of the machine takes the new type too.
    return st.Update(db(), {w[1], w[2], artikelnummer}) &&
           db().Exec(QStringLiteral("UPDATE ServHis SET Field1 = ? WHERE Field2 = ? AND Field3 = ?"), w);
}

// One call removes at most one row: LIMIT 2 fetches the row that stays and the first copy after
// it.
bool Machine::VerwijderDubbeleMachine(const QString& klantnummer, int machinenummer, QStringList& dubbel) {
    dubbel.clear();
    auto rijen = db().Query(QStringLiteral("SELECT ID, Field1, Field2, Field3 FROM Machine WHERE Field2 = ? AND "
                                           "Field3 = ? ORDER BY ID LIMIT 2"),
                            {klantnummer.trimmed(), QString::number(machinenummer)});
    if (!rijen) return false;
    // Fewer than two rows is the normal case and counts as success, with `dubbel` left empty.
    if (!rijen->next() || !rijen->next()) return true;
    dubbel = {rijen->value(2).toString(), rijen->value(1).toString(), rijen->value(3).toString()};
    // Deleting goes by ID because customer and number are the same in both rows and would take the
    // original too.
    static const platform::TableStatements st(Tabel(), {QStringLiteral("ID")}, {QStringLiteral("ID")});
    return st.Delete(db(), {rijen->value(0)});
}

std::optional<int> Machine::VoerIn(const QString& klantnummer, const QString& artikelnummer) {
    const QString klant = klantnummer.trimmed();
    platform::Transaction tx(db());
    const auto hoogste = tx.Ok() ? HoogsteNummer(klant) : std::nullopt;
    if (!hoogste) return std::nullopt;
    // With 2 as the highest stored number the new machine becomes 3; a customer's first machine
    // gets 1 because HoogsteNummer then returns 0.
    const int n = *hoogste + 1;
    Machine m;
    // The row must exist before the count and the visits a year are worked out from the table. The
    // chain stops at the first failure, and returning without Commit gives up the whole
    // transaction.
    if (!m.InSertMachine(klant, n, artikelnummer) || !ZetAantal(klant) ||
        !module1ext::BerekenServiceBeurtenPerJaar(klant) || !tx.Commit())
        return std::nullopt;
    return n;
}

bool Machine::Wijzig(const QString& klantnummer, int machinenummer, QStringList& dubbel) {
    const QString klant = klantnummer.trimmed();
    dubbel.clear();
    if (machinenummer < 1) return db().Refuse(GeenMachine());
    platform::Transaction tx(db());
    Machine m;
    // The type first, in every row of the number, so a stored copy is recognised as one.
    const bool ok = tx.Ok() && ZetType(klant, machinenummer, module1ext::MachineGegevens.ArtikelNummer) &&
                    VerwijderDubbeleMachine(klant, machinenummer, dubbel) && m.ChangeMachine(klant, machinenummer) &&
                    module1ext::BerekenServiceBeurtenPerJaar(klant) && tx.Commit();
    // The removal of the copy was not committed either, so its key must not end up in the caller's
    // log.
    if (!ok) dubbel.clear();
    return ok;
}

// With machines 1 to 4 and 2 deleted, 3 and 4 become 2 and 3 and the stored count becomes 3.
bool Machine::Verwijder(const QString& klantnummer, int machinenummer) {
    const QString klant = klantnummer.trimmed();
    if (machinenummer < 1) return db().Refuse(GeenMachine());
    platform::Transaction tx(db());
    const auto hoogste = tx.Ok() ? HoogsteNummer(klant) : std::nullopt;
    if (!hoogste) return false;
    Machine m;
    ServHis sh;
    // Deletion precedes renumbering in both tables. The other way round machine 3 would already
    // carry number 2 and be deleted along with it, and its visits would go the same way.
    if (!m.DeleteMachine(klant, machinenummer) || !m.VerAnderMachineNrinMachine(klant, machinenummer, *hoogste) ||
        !sh.DeleteAlleServHis(klant, machinenummer) ||
        !sh.VerAnderServHisNrinServHis(klant, machinenummer, *hoogste))
        return false;
    const auto aantal = ZetAantal(klant);
    // Read after the visits are gone, so a visit of the deleted machine cannot remain the
    // customer's last one.
    const auto laatste = BezoekOpslag::NieuwsteBezoek(klant, -1);
    if (!aantal || !laatste || !Klanten::ZetLaatsteBezoek(klant, *laatste) ||
        !module1ext::BerekenServiceBeurtenPerJaar(klant))
        return false;
    // No machine left: no plan weeks either (two empty weeks and their blank).
    if (*aantal == 0 && !Klanten::ZetPlanWeken(klant, QStringLiteral(" "))) return false;
    return tx.Commit();
}

// The presence of Field17 decides; a missing table gives nullopt, not "new layout".
std::optional<bool> Machine::HeeftOudeIndeling() {
    if (!db().HasTable(QStringLiteral("Machine"))) return std::nullopt;
    return !db().Columns(QStringLiteral("Machine")).contains(QStringLiteral("Field17"), Qt::CaseInsensitive);
}

bool Machine::GetMachineToFillOtherColumns() {
    const auto oud = HeeftOudeIndeling();
    if (!oud) return db().Refuse(QStringLiteral("De machinetabel kan niet worden gelezen."));
    if (!*oud) return db().Refuse(QStringLiteral("De machinetabel heeft de nieuwe indeling al."));
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    // The columns have to exist first, because the update below writes Field17.
    if (!ServiceSchema::VoegKolommenToe(db(), Tabel())) return false;
    // Right-hand sides in an UPDATE see the row as it was, so Field12, Field14 and Field16 can
    // rotate without a spare column: a, b, c become c, a, b. A second run would shift the values
    // again, which the layout test above prevents.
    return db().Exec(QStringLiteral("UPDATE Machine SET Field17 = Field15, Field15 = Field13, Field13 = Field5, "
                                    "Field5 = Field4, Field12 = Field16, Field16 = Field14, Field14 = Field12, "
                                    "Field4 = ''")) &&
           tx.Commit();
}

namespace module1ext {

// Counts from the stored rows, so callers run it after their changes to Machine. Machines with
// "12-24", "12-24 38-24" and no weeks give 1 + 2 + 0 = 3; a text of another length counts as 0.
bool BerekenServiceBeurtenPerJaar(const QString& klantnummer) {
    int aantal = 0;
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT Field19 FROM Machine WHERE Field2 = ?"),
                                       {klantnummer});
    if (!q) return false;
    while (q->next()) {
        const int lengte = q->value(0).toString().trimmed().size();
        aantal += lengte == 5 ? 1 : lengte == 11 ? 2 : 0;
    }
    KlantGegevens.ServiceBeurtenPerJaar = aantal;
    return Klanten::ZetServiceBeurten(klantnummer, aantal);
}

} // namespace module1ext
