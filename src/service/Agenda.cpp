/*
 * Reads and writes the rows of table Agenda over the shared connection. The line to store, and the
 * line picked for deletion, travel in the global AgendaGegevens, so it has to be filled before
 * InSertAgenda or VerwijderBerichtuitAgenda is called. Without an open connection the reads give
 * nullptr and the writes false.
 */
#include "service/Agenda.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

using namespace module1ext;
using platform::RecordSet;

namespace module1ext {
void ResetAgenda() {
    AgendaGegevens = {};
}
} // namespace module1ext

namespace {

platform::Database* db() {
    return DatabaseVerbinding && DatabaseVerbinding->IsOpen() ? DatabaseVerbinding.get() : nullptr;
}

} // namespace

const platform::Table& Agenda::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("Agenda"));
}

QString Agenda::ZonderQuotes(const QString& tekst) {
    QString t = tekst;
    t.remove(QLatin1Char('\''));
    return t;
}

// The number is trimmed first, so a text of blanks alone counts as no customer and lists every
// line.
std::shared_ptr<RecordSet> Agenda::GetAgenda(const QString& intKlantId) {
    NietGevonden = 0;
    auto* d = db();
    if (!d) return nullptr;
    const QString klant = intKlantId.trimmed();
    auto q =
        klant.isEmpty()
            ? d->Query(QStringLiteral("SELECT * FROM Agenda ORDER BY ID DESC"))
            : d->Query(QStringLiteral("SELECT * FROM Agenda WHERE Bedrijfsnr = ? ORDER BY ID DESC"), {klant});
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &Tabel()));
    // Reached only after a query that ran, so a failed read leaves the earlier current record in
    // place.
    SetCurrentRecord(rs);
    return rs;
}

// Unlike GetAgenda this leaves the current record alone; the cursor belongs to the caller and uses
// the connection.
std::unique_ptr<platform::Cursor> Agenda::LeesAgenda() {
    NietGevonden = 0;
    auto* d = db();
    if (!d) return nullptr;
    return std::make_unique<platform::Cursor>(*d, QStringLiteral("SELECT * FROM Agenda ORDER BY ID DESC"),
                                              QVariantList{}, &Tabel());
}

bool Agenda::InSertAgenda() {
    NietGevonden = 0;
    auto* d = db();
    if (!d) return false;
    // Built once, at the first call that has a connection. The values below must keep the order of
    // these column names.
    static const platform::TableStatements schrijf(
        Tabel(), {},
        {"DatumInvoer", "DatumLimiet", "Medewerker", "Bedrijfsnr", "Bedrijfsnaam", "Plaats", "Bericht"});
    const auto& a = AgendaGegevens;
    return schrijf.Insert(*d, {ZonderQuotes(a.DatumInvoer), ZonderQuotes(a.DatumLimiet),
                               ZonderQuotes(a.Medewerker), ZonderQuotes(a.Bedrijfsnr),
                               ZonderQuotes(a.Bedrijfsnaam).trimmed(), ZonderQuotes(a.Plaats).trimmed(),
                               ZonderQuotes(a.Bericht)});
}

bool Agenda::DeleteAgenda(qint64 intAgendaId) {
    auto* d = db();
    static const platform::TableStatements st(Tabel(), {QStringLiteral("ID")}, {QStringLiteral("ID")});
    return d && st.Delete(*d, {intAgendaId});
}

bool Agenda::PutAgendaKleur(const QString& intKlantNr) {
    auto* d = db();
    return d && d->Exec(QStringLiteral("UPDATE Agenda SET AgendaKleur = '1' WHERE Bedrijfsnr = ?"),
                        {intKlantNr.trimmed()});
}

bool Agenda::VerwijderBerichtuitAgenda(int result) {
    bool ok = true;
    if (result == AntwoordJa)
        ok = DeleteAgenda(AgendaGegevens.ID);
    else if (result == AntwoordNee)
        ok = PutAgendaKleur(HuidigKlantNummer);
    // Cleared only after the branches above, because DeleteAgenda still needs the ID.
    AgendaGegevens.ID = 0;
    return ok;
}
