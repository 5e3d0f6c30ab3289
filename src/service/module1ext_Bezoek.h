#pragma once
// The process-wide values of the visit screen, the service report and its page: the visit being
// entered, changed or deleted (ServiceGegevens), the date and history line the visit screen keeps
// between visits, the report header read back from table Rapport and the machine page the report
// shows. The screens fill them; the record classes and the completion of a visit read them.

#include <QString>

namespace module1ext {

// The visit being entered, changed or deleted: one member per ServHis column (Field4 .. Field15)
// and the visit's ID. Datum is dd-mm-yyyy for a new visit and yyyy-mm-dd for a changed one.
struct ServiceRecord {
    QString Datum;       // Field4
    QString Monteur;     // Field5, the mechanic's abbreviation
    QString SB;          // Field6, servicebeurt mark
    QString ST;          // Field7, breakdown mark
    QString LV;          // Field8, delivery mark
    QString AS;          // Field9, aftersale mark
    QString GAR;         // Field10, warranty mark
    QString FIL;         // Field11, filters
    QString DSF;         // Field12, disinfection
    QString ZOUT;        // Field13, kilograms of salt
    QString OpMerkingen; // Field14
    QString NotaNummer;  // Field15
    qint64 ServHisID = 0;
};
inline ServiceRecord ServiceGegevens;
inline QString VorigeServiceDatum;    // the visit date accepted last, offered for the next visit
inline int GekozenHistorieRegel = -1; // the history line being changed (position from the top)

// The report header read back from table Rapport (rows "1" to "4"); Datum also follows every
// date the report-data window accepts.
struct LaatsteRapportRecord {
    QString Datum;
    QString Medewerker;
    QString Status;
    QString Reden;
    QString Facturatie;
};
inline LaatsteRapportRecord LaatsteRapportGegevens;
// The title of the service report being made ("<firm> Service Rapport", "... Bezoek Rapport").
inline QString RapportTitel;
// The group of seven machines the report page shows: 1 for machines 1 to 7.
inline int HuidigeRapportPagina = 1;

void ResetBezoek();

} // namespace module1ext
