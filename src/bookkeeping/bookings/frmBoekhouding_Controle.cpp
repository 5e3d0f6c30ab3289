// frmBoekhouding's account and invoice check: runs RekeningControle on the booking period and
// shows its outcome (the result list, or on request the message that all is in balance).
#include "bookkeeping/bookings/RekeningControle.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/frmControleRekeningenNew.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Datum.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

void frmBoekhouding::ControleerRekeningen(int& KeyCode) {
    using namespace module1ext;
    VerschilDagboeken.clear();
    HuidigeMenuKnop = MenuCode::Boeken;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    // Without a booking period the invoices of no date are examined; the journals still are.
    const auto r = RekeningControle::Controleer(*DatabaseVerbinding, van.value_or(QDate(9999, 12, 31)),
                                                tot.value_or(QDate(1, 1, 1)));
    VerschilDagboeken = r.verschillen;
    if (r.laatste) {
        while (HuidigDagboek.size() < 5)
            HuidigDagboek << QString();
        HuidigDagboek[0] = r.laatste->code;
        HuidigDagboek[1] = r.laatste->soort;
        HuidigDagboek[2] = r.laatste->tegen;
        DagboekSaldo = r.laatste->verwacht;
    }
    auto& hoofd = MDIForm1::Instance();
    if (r.HeeftVerschil()) {
        // The chooser asking where to take data from keeps its question standing.
        if (!hoofd.PanelTekst(3).startsWith(QLatin1String("Uit welke administratie"))) {
            // Unloaded first, so the list is filled from this check's outcome.
            auto& scherm = FormRegistry::Get<frmControleRekeningenNew>();
            if (scherm.IsLoaded()) scherm.Unload();
            scherm.Show();
            scherm.HoudInBeeld();
        }
    } else if (!r.volledig) {
        RodeMededeling(QStringLiteral("De controle van de grootboekrekeningen en dagboeken kon niet worden "
                                      "uitgevoerd (%1).")
                           .arg(r.fout));
    } else if (KeyCode != 0) {
        GroeneMededeling(MeldingEvenwicht);
    }
}
