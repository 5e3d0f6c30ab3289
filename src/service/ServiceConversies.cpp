/*
 * Brings stored customer and visit values up to date with SQL on the open database. The two
 * working conversions go straight to DatabaseVerbinding and end in true or in meldFout, which
 * shows the error and supplies the false they return. Only the Field33 run shows the waiting
 * notice and opens a transaction, since it may need two statements.
 */
#include "service/ServiceConversies.h"

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QLabel>

using namespace module1ext;

namespace ServiceConversies {

namespace {

bool meldFout(const QString& wat) {
    RodeMededeling(QStringLiteral("De conversie van %1 is mislukt en ongedaan gemaakt: %2")
                       .arg(wat, DatabaseVerbinding ? DatabaseVerbinding->LastError()
                                                    : QStringLiteral("de database is niet geopend.")));
    return false;
}

// The home screen's red notice label while a conversion runs.
class Melding {
  public:
    Melding() {
        thuis_ = FormRegistry::Find<frmVorerezIrerized>();
        if (!thuis_) return;
        QLabel* l = thuis_->Label3[1];
        const QString tekst = QStringLiteral("Even geduld aub...");
        l->setText(tekst);
        l->resize(platform::Twips::ToPixels(76 * int(tekst.size())), l->height());
        l->show();
        // Painted at once, because the conversion that follows keeps the event loop from drawing
        // the label.
        l->repaint();
    }
    ~Melding() {
        if (thuis_) thuis_->Label3[1]->hide();
    }

  private:
    frmVorerezIrerized* thuis_ = nullptr;
};

} // namespace

void CreateandUpdateField32() {
    platform::MessageService::MsgBox(QStringLiteral("Tijdelijk nog leeg: mnuCreateandUpdateField32"),
                                     platform::vbOKOnly);
}

bool CreateandUpdateField33() {
    if (!DatabaseVerbinding) return meldFout(QStringLiteral("Field33"));
    platform::Database& db = *DatabaseVerbinding;
    Melding melding;
    platform::Transaction tx(db);
    if (!tx.Ok()) return meldFout(QStringLiteral("Field33"));
    if (!db.HasColumn(QStringLiteral("Klanten"), QStringLiteral("Field33")) &&
        !db.Exec(QStringLiteral("ALTER TABLE Klanten ADD COLUMN Field33 TEXT")))
        return meldFout(QStringLiteral("Field33"));
    // Machines with "12-25 38-25" and "12-25" give 2 + 1, stored as the text "3". The trim keeps a
    // trailing blank from counting as a second week, and the outer COALESCE gives a customer
    // without machines "0".
    const bool ok = db.Exec(QStringLiteral("UPDATE Klanten SET Field33 = CAST((SELECT COALESCE(SUM(CASE"
                                           " WHEN TRIM(COALESCE(m.Field19, '')) = '' THEN 0"
                                           " WHEN INSTR(TRIM(m.Field19), ' ') > 0 THEN 2 ELSE 1 END), 0)"
                                           " FROM Machine m WHERE m.Field2 = Klanten.Field1) AS TEXT)"));
    if (!ok || !tx.Commit()) return meldFout(QStringLiteral("Field33"));
    return true;
}

bool ConverterenvanListviewDatum() {
    if (!DatabaseVerbinding) return meldFout(QStringLiteral("de bezoekdatums"));
    // "15-03-1999" becomes "1999-03-15". Characters 7 to 10 of the result are "3-15", which is not
    // in the year list, so a second run passes over converted dates.
    const bool ok = DatabaseVerbinding->Exec(QStringLiteral(
        "UPDATE ServHis SET Field4 = SUBSTR(Field4, 7, 4) || '-' ||"
        " CASE WHEN SUBSTR(Field4, 4, 2) = '  ' THEN '01' ELSE SUBSTR(Field4, 4, 2) END || '-' ||"
        " SUBSTR(Field4, 1, 2)"
        " WHERE SUBSTR(Field4, 7, 4) IN ('1994', '1995', '1996', '1997', '1998', '1999', '2000', '2001',"
        " '2002', '2003', '2004')"));
    return ok || meldFout(QStringLiteral("de bezoekdatums"));
}

} // namespace ServiceConversies
