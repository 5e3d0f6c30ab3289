/*
 * Reads and writes the modem settings and the phone book, and passes what it reads to the rest of
 * the program through the globals of module1ext. Reads run their own query, turn it into a
 * RecordSet with the table's description and make that the current record. Writes go through
 * StamSchrijven, after a check of the settings or, for a new phone book entry, of its number. What
 * GetTelefoonboek lists depends on HuidigeMenuKnop, so the menu code has to be set before the
 * call.
 */
#include "service/Telefoon.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "service/StamSchrijven.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QRegularExpression>

using namespace module1ext;
using platform::RecordSet;

std::shared_ptr<RecordSet> Telefoon::GetTelefoon(QString& intTelefoonId) {
    NietGevonden = 0;
    intTelefoonId = intTelefoonId.trimmed();
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM Telefoon"));
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("Telefoon")));
    // An empty table skips this block: both globals keep their values, and the set, already at its
    // end, is still returned as a successful read.
    if (!rs->Eof()) {
        const QVariant poort = rs->Value(QStringLiteral("PoortNummer"));
        bool ok = false;
        const int p = poort.toInt(&ok);
        // toInt clears `ok` for text that is no number, so such a port leaves TelefoonPoort alone,
        // as a null does.
        if (!poort.isNull() && ok) TelefoonPoort = p;
        const QVariant voor = rs->Value(QStringLiteral("Voorcijfer"));
        if (!voor.isNull()) TelefoonVoorcijfer = voor.toString().trimmed();
    }
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<RecordSet> TelefoonBoek::GetTelefoonboek(int intTelefoonBoekNr) {
    NietGevonden = 0;
    const platform::Table* t = ServiceSchema::Tabel("Telefoonboek");
    // Stays empty when there is no connection, so a missing connection and a failed query take the
    // same branch below.
    std::optional<QSqlQuery> q;
    if (intTelefoonBoekNr == 0) {
        QString sql;
        // Only these two menu codes fill `sql`. Sorting on ID after Naam gives entries with the
        // same name a fixed order.
        if (HuidigeMenuKnop == MenuCode::StamGegevens)
            sql = QStringLiteral("SELECT * FROM Telefoonboek ORDER BY ID");
        else if (HuidigeMenuKnop == MenuCode::TelefoonBoek)
            sql = QStringLiteral("SELECT * FROM Telefoonboek ORDER BY Naam, ID");
        // Under another menu code nothing is read. The caller gets a set that was never opened,
        // with NietGevonden still 0, so this does not count as a failure.
        if (sql.isEmpty()) {
            auto leeg = std::make_shared<RecordSet>();
            SetCurrentRecord(leeg);
            return leeg;
        }
        if (DatabaseVerbinding) q = DatabaseVerbinding->Query(sql);
        if (!q) {
            NietGevonden = 1;
            return nullptr;
        }
        // A phone book without entries also ends here, with NietGevonden 0; only the search for a
        // single number reports an empty result as not found.
        auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, t));
        SetCurrentRecord(rs);
        return rs;
    }
    if (DatabaseVerbinding)
        q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM Telefoonboek WHERE ID = ?"),
                                      {intTelefoonBoekNr});
    auto rs = q ? std::make_shared<RecordSet>(RecordSet::FromQuery(*q, t)) : nullptr;
    // Returning here, before the copy, leaves MachineGegevens and the current record as they were
    // when the number is unknown.
    if (!rs || rs->Eof()) {
        NietGevonden = 1;
        return nullptr;
    }
    // The fields of MachineGegevens serve as carriers here: after this call they hold a phone book
    // entry, and what they held before is overwritten.
    MachineGegevens.ArtikelNummer = rs->Text(QStringLiteral("Naam"));
    MachineGegevens.Soort = rs->Text(QStringLiteral("TelefoonNummer"));
    MachineGegevens.Merk = rs->Text(QStringLiteral("Omschrijving"));
    SetCurrentRecord(rs);
    return rs;
}

namespace {

// The modem settings as they can be dialled: a port 1 to 9, a prefix of one digit or none.
bool geldigeInstelling(int poort, const QString& voorcijfer) {
    // The question mark lets the empty prefix through. Port 3 with "0" or "" passes; port 0, port
    // 10 or prefix "12" is refused.
    static const QRegularExpression cijfer(QStringLiteral("^[0-9]?$"));
    if (poort >= 1 && poort <= 9 && cijfer.match(voorcijfer).hasMatch()) return true;
    // The callers return at once on false and never reach Schrijf, so NietGevonden is cleared
    // here.
    NietGevonden = 0;
    if (DatabaseVerbinding)
        DatabaseVerbinding->Refuse(
            QStringLiteral("De poort is een cijfer van 1 tot en met 9 en het voorcijfer één cijfer of leeg."));
    return false;
}

// The modem settings: one row (port, prefix), changed as a whole.
const platform::TableStatements& modemStatements() {
    // Built once, at the first call, and then shared by insert and replace. No key column is
    // named, so an update is not limited to one row.
    static const platform::TableStatements st(*ServiceSchema::Tabel(QStringLiteral("Telefoon")));
    return st;
}

// The order is tied to the value lists in InSertTelefoonboek and ReplaceTelefoonboek: name,
// number, remark. Change all three together.
const QStringList telefoonboekKolommen{QStringLiteral("Naam"), QStringLiteral("TelefoonNummer"),
                                       QStringLiteral("Omschrijving")};

} // namespace

std::shared_ptr<RecordSet> Telefoon::ReplaceTelefoon(int intTelefoonId, const QString& intTelefoonVoorCijfer) {
    if (!geldigeInstelling(intTelefoonId, intTelefoonVoorCijfer)) return nullptr;
    return StamSchrijven::Schrijf(*this, [&](platform::Database& db) {
        // An empty prefix is stored as null, and GetTelefoon skips a null, so reading it back
        // leaves TelefoonVoorcijfer at its earlier value.
        return modemStatements().Update(db, {intTelefoonId, StamSchrijven::OfNull(intTelefoonVoorCijfer)});
    });
}

std::shared_ptr<RecordSet> Telefoon::InSertTelefoon(int intTelefoonId, const QString& intTelefoonVoorCijfer) {
    if (!geldigeInstelling(intTelefoonId, intTelefoonVoorCijfer)) return nullptr;
    return StamSchrijven::Schrijf(*this, [&](platform::Database& db) {
        return modemStatements().Insert(db, {intTelefoonId, StamSchrijven::OfNull(intTelefoonVoorCijfer)});
    });
}

std::shared_ptr<RecordSet> TelefoonBoek::InSertTelefoonboek(int intTelefoonBoekId, const QString& strTelefoonBoekNaam,
                                                            const QString& strTelefoonBoekNummer,
                                                            const QString& strTelefoonBoekOmschrijving) {
    // The range is tested before VoegToe, which itself only refuses a number that is already
    // taken.
    if (!StamSchrijven::GeldigNummer(intTelefoonBoekId)) return nullptr;
    return StamSchrijven::VoegToe(*this, QStringLiteral("Telefoonboek"), QStringLiteral("ID"), intTelefoonBoekId,
                                  telefoonboekKolommen,
                                  {strTelefoonBoekNaam, strTelefoonBoekNummer, strTelefoonBoekOmschrijving});
}

std::shared_ptr<RecordSet> TelefoonBoek::ReplaceTelefoonboek(int intTelefoonBoekId, const QString& strTelefoonBoekNaam,
                                                             const QString& strTelefoonBoekNummer,
                                                             const QString& strTelefoonBoekOmschrijving) {
    // The column list lacks ID, so Wijzig puts the number in front and four values go to the
    // update: ID, Naam, TelefoonNummer, Omschrijving.
    return StamSchrijven::Wijzig(*this, QStringLiteral("Telefoonboek"), QStringLiteral("ID"), intTelefoonBoekId,
                                 telefoonboekKolommen,
                                 {strTelefoonBoekNaam, strTelefoonBoekNummer, strTelefoonBoekOmschrijving});
}

std::shared_ptr<RecordSet> TelefoonBoek::DeleteTelefoonboek(int TelefoonboekID) {
    return StamSchrijven::Verwijder(*this, QStringLiteral("Telefoonboek"), QStringLiteral("ID"), TelefoonboekID);
}
