#include "service/Telefoon.h"

#include "platform/Database.h"
#include "service/ServiceSchema.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

using namespace module1ext;
using platform::RecordSet;

std::shared_ptr<RecordSet> Telefoon::GetTelefoon(QString& intTelefoonId) {
    NietGevonden = 0;
    intTelefoonId = intTelefoonId.trimmed();
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM Telefoon"));
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("Telefoon")));
    if (!rs->Eof()) {
        const QVariant poort = rs->Value(QStringLiteral("PoortNummer"));
        bool ok = false;
        const int p = poort.toInt(&ok);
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
    std::optional<QSqlQuery> q;
    if (intTelefoonBoekNr == 0) {
        QString sql;
        if (HuidigeMenuKnop == MenuCode::StamGegevens)
            sql = QStringLiteral("SELECT * FROM Telefoonboek ORDER BY ID");
        else if (HuidigeMenuKnop == MenuCode::TelefoonBoek)
            sql = QStringLiteral("SELECT * FROM Telefoonboek ORDER BY Naam, ID");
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
        auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, t));
        SetCurrentRecord(rs);
        return rs;
    }
    if (DatabaseVerbinding)
        q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM Telefoonboek WHERE ID = ?"),
                                      {intTelefoonBoekNr});
    auto rs = q ? std::make_shared<RecordSet>(RecordSet::FromQuery(*q, t)) : nullptr;
    if (!rs || rs->Eof()) {
        NietGevonden = 1;
        return nullptr;
    }
    MachineGegevens.ArtikelNummer = rs->Text(QStringLiteral("Naam"));
    MachineGegevens.Soort = rs->Text(QStringLiteral("TelefoonNummer"));
    MachineGegevens.Merk = rs->Text(QStringLiteral("Omschrijving"));
    SetCurrentRecord(rs);
    return rs;
}
