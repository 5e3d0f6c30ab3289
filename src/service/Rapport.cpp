/*
 * Moves the values of the report header between table Rapport and the process-wide report data,
 * one row for each value. Reading fills LaatsteRapportGegevens, while writing takes its text from
 * RapportGegevens and MonteurGegevens, so a stored value shows up in LaatsteRapportGegevens only
 * after the next GetRapport.
 */
#include "service/Rapport.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "platform/RecordSet.h"
#include "service/ServiceSchema.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"

using namespace module1ext;

std::shared_ptr<platform::RecordSet> Rapport::GetRapport() {
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT * FROM Rapport WHERE Field1 IN ('1', '2', '3', '4') ORDER BY Field1"));
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(
        platform::RecordSet::FromQuery(*q, ServiceSchema::Tabel(QStringLiteral("Rapport"))));
    const int sleutel = rs->Index(QStringLiteral("Field1"));
    const int waarde = rs->Index(QStringLiteral("Field3"));
    // Rows are placed by their key and not by their position; a key without a row leaves its
    // member as it was.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString w = rs->Text(waarde);
        switch (rs->Text(sleutel).toInt()) {
        case 1:
            LaatsteRapportGegevens.Datum = w;
            break;
        case 2:
            LaatsteRapportGegevens.Medewerker = w;
            break;
        case 3:
            LaatsteRapportGegevens.Status = w;
            break;
        case 4:
            LaatsteRapportGegevens.Reden = w;
            break;
        default:
            break;
        }
    }
    // The loop ends past the last row, so the caller gets the set back at its start.
    rs->MoveFirst();
    SetCurrentRecord(rs);
    return rs;
}

bool Rapport::ReplaceRapport(int rij) {
    const QString* waarden[] = {&RapportGegevens.Datum, &MonteurGegevens.Naam, &RapportGegevens.Status,
                                &RapportGegevens.Reden, &RapportGegevens.Facturatie};
    // Row keys run one ahead of rij: 2 writes Status to row "3".
    if (rij < 0 || rij > 4) return false;
    static const platform::TableStatements st(*ServiceSchema::Tabel(QStringLiteral("Rapport")),
                                              {QStringLiteral("Field1")},
                                              {QStringLiteral("Field1"), QStringLiteral("Field3")});
    // The values follow the column list, Field1 before Field3.
    return st.Update(*DatabaseVerbinding, {QString::number(rij + 1), waarden[rij]->trimmed()});
}
