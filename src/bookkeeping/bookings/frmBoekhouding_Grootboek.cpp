// frmBoekhouding's ledger routines: the account totals of a period and the report period's
// preparation. The computation itself is PeriodeCijfers; here the menu code chooses the period
// and the messages, and the process-wide values are set.
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/BoekingOpzoeken.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Datum.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

namespace {

bool isOpen() {
    return module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen();
}

// A period bound as the settings row keeps it, read as a date ("dd-mm-yyyy", or what LeesDatum
// reads); nullopt for no date.
std::optional<QDate> alsDatum(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return std::nullopt;
    return platform::LeesDatum(tekst.trimmed());
}

} // namespace

bool frmBoekhouding::BerekenPeriodeCijfers() {
    using namespace module1ext;
    const QString knop = HuidigeMenuKnop;
    const bool btwAangifte = knop == MenuCode::BTWOmzet1 || knop == MenuCode::BTWOmzet2;
    const bool rapportPeriode = MenuCode::InGroep(knop, MenuCode::GroepPeriodiek) || btwAangifte;
    if (knop == MenuCode::Boeken)
        GroeneMededeling(MeldingAlleBoekingen);
    else if (knop == MenuCode::PeriodeCijfersTijdvak)
        GroeneMededeling(MeldingGeselecteerdePeriode);
    if (!isOpen()) return false;

    // A report computes over the stored report period; the booking period in memory stays as
    // read, so the booking screen keeps judging dates by it and a later settings save keeps it.
    if (rapportPeriode) {
        const auto periode = AdminKenmerken::OpgeslagenRapportPeriode(*DatabaseVerbinding);
        PeriodeVanDatum = periode.van;
        PeriodeTotDatum = periode.tot;
    }
    auto nietGezet = [](const QString& s) {
        return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("--");
    };
    if (nietGezet(PeriodeVanDatum) || nietGezet(PeriodeTotDatum)) return false;

    OntbrekendeRekening = false;
    BepalenCenDSubAdminRekening();
    const QString& van = rapportPeriode ? PeriodeVanDatum : BoekingsPeriodeVan;
    const QString& tot = rapportPeriode ? PeriodeTotDatum : BoekingsPeriodeTot;
    const auto r =
        PeriodeCijfers::Bereken(*DatabaseVerbinding, alsDatum(van), alsDatum(tot), CenDSubAdminRekening);
    switch (r.uitkomst) {
    case PeriodeCijfers::Uitkomst::OntbrekendeRekening:
        GroeneMededeling(MeldingOntbrekendeRekening(r.rekening));
        OntbrekendeRekening = true;
        return false;
    case PeriodeCijfers::Uitkomst::GeenDatums:
        return false;
    case PeriodeCijfers::Uitkomst::Fout:
        RodeMededeling(QStringLiteral("De grootboekrekeningen konden niet worden berekend (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return false;
    case PeriodeCijfers::Uitkomst::Berekend:
        break;
    }
    if (!btwAangifte) MDIForm1::Instance().VerwijderMededeling();
    return true;
}

bool frmBoekhouding::MaakPeriodeKlaarvoorPeriodieken() {
    using namespace module1ext;
    if (!isOpen()) return false;
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    // A settings row without a report period (or without a row) takes the fiscal year.
    const auto periode = AdminKenmerken::OpgeslagenRapportPeriode(*DatabaseVerbinding);
    const auto van = alsDatum(periode.van);
    const auto tot = alsDatum(periode.tot);
    const QString jaar = AdminBoekjaar.trimmed().isEmpty() ? QString::number(QDate::currentDate().year())
                                                           : AdminBoekjaar.trimmed();
    PeriodeVanDatum = van ? van->toString(QStringLiteral("dd-MM-yyyy")) : "01-01-" + jaar;
    PeriodeTotDatum = tot ? tot->toString(QStringLiteral("dd-MM-yyyy")) : "31-12-" + jaar;
    GroeneMededeling(MeldingPeriodieken);
    kenmerken.ReplaceAdminKenmerken();
    if (!BerekenPeriodeCijfers()) return false;
    return AdminKenmerken::ZetTotalenOverAlleBoekingen(*DatabaseVerbinding, false);
}

void frmBoekhouding::BepalenCenDSubAdminRekening() {
    using namespace module1ext;
    if (!isOpen()) return;
    // A journal without contra account (null) leaves its element as it was.
    for (int i = 0; i < 2; ++i)
        if (const auto tegen = BoekingOpzoeken::TegenrekeningVanSoort(QString::fromLatin1(i == 0 ? "I" : "V")))
            CenDSubAdminRekening[i] = *tegen;
}
