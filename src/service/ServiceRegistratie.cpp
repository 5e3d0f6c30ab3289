/*
 * Connects the service screens, menu items and callbacks to the registries and hooks of the shell,
 * the mail window and the plan-week screen. Registreer stores functions under names or in hook
 * variables, and the work happens later, when one of them is called. Handlers that need a screen
 * look it up at that moment, so no screen pointer is kept between calls. The home screen's
 * handlers go through thuis() and do nothing, or give an empty answer, while that screen is not
 * loaded.
 */
#include "service/ServiceRegistratie.h"

#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/ProcessState.h"
#include "service/Agenda.h"
#include "service/CodeTabellen.h"
#include "service/PlanWeek.h"
#include "service/RouteLijst.h"
#include "service/ServiceConversies.h"
#include "service/ServiceSchema.h"
#include "service/frmAgendaInvoer.h"
#include "service/frmAgendaNew.h"
#include "service/frmControleLijst.h"
#include "service/frmKlantIVW.h"
#include "service/frmKlantenNew.h"
#include "service/frmMachineIVW.h"
#include "service/frmOverZichtenNew.h"
#include "service/frmPlanWeek.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "service/frmRoutelijstNew.h"
#include "service/frmPreServiceRapport.h"
#include "service/frmServiceIVW.h"
#include "service/frmServiceRapport.h"
#include "service/frmStamGegevensNew.h"
#include "service/frmTelefoonboekNew.h"
#include "service/frmToonWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext_Database.h"

namespace ServiceRegistratie {

namespace {
// The home screen's customer card, when it is loaded.
frmVorerezIrerized* thuis() {
    // A screen can be found in the registry without being loaded, so both are tested. Callers must
    // check for nullptr before they use the result.
    auto* s = FormRegistry::Find<frmVorerezIrerized>();
    return s && s->IsLoaded() ? s : nullptr;
}
} // namespace

// Each call wraps the VulDatabaseMap hook found at that moment in a new one, while the other hooks
// assigned here are simply replaced.
void Registreer() {
    MenuRoute::RegistreerScherm<frmVorerezIrerized>(QString::fromLatin1(TagService));
    MenuRoute::RegistreerScherm<frmKlantenNew>(QString(SchermNaam::frmKlantenNew));
    MenuRoute::RegistreerScherm<frmKlantIVW>(QString(SchermNaam::frmKlantIVW));
    MenuRoute::RegistreerScherm<frmMachineIVW>(QString(SchermNaam::frmMachineIVW));
    MenuRoute::RegistreerScherm<frmOverZichtenNew>(QString(SchermNaam::frmOverZichtenNew));
    MenuRoute::RegistreerScherm<frmControlePlanweekNew>(QString(SchermNaam::frmControlePlanweekNew));
    MenuRoute::RegistreerScherm<frmControleMachineNaamNew>(QString(SchermNaam::frmControleMachineNaamNew));
    MenuRoute::RegistreerScherm<frmControleMachineNrs1New>(QString(SchermNaam::frmControleMachineNrs1New));
    MenuRoute::RegistreerScherm<frmControleMachineNrs2New>(QString(SchermNaam::frmControleMachineNrs2New));
    MenuRoute::RegistreerScherm<frmStamGegevensNew>(QString(SchermNaam::frmStamGegevensNew));
    MenuRoute::RegistreerScherm<frmTelefoonboekNew>(QString(SchermNaam::frmTelefoonboekNew));
    MenuRoute::RegistreerScherm<frmServiceIVW>(QString(SchermNaam::frmServiceIVW));
    MenuRoute::RegistreerScherm<frmServiceRapport>(QString(SchermNaam::frmServiceRapport));
    MenuRoute::RegistreerScherm<frmPreServiceRapport>(QString(SchermNaam::frmPreServiceRapport));
    platform::ProcessState::RegistreerReset(&module1ext::ResetBezoek, platform::ProcessState::Fase::Modules);
    // A servicebeurt waits on the plan-week screen, which completes or drops it.
    frmPlanWeek::BezoekSchermAan = [](bool aan) {
        // Find can come back empty, so switching the visit screen on or off has no effect when
        // there is none.
        if (auto* f = FormRegistry::Find<frmServiceIVW>()) f->setEnabled(aan);
    };
    frmPlanWeek::VoltooiBezoek = [] {
        // Resumes the visit entry with the code "SB" once the plan weeks are settled. Get returns
        // a reference, so there is no null test here as there is in the two neighbouring hooks.
        FormRegistry::Get<frmServiceIVW>().ServiceInvoerenofAanpassen(QStringLiteral("SB"));
    };
    frmPlanWeek::SluitBezoek = [] {
        if (auto* f = FormRegistry::Find<frmServiceIVW>(); f && f->IsLoaded()) f->Unload();
    };
    MenuRoute::RegistreerScherm<frmPlanWeek>(QString(SchermNaam::frmPlanWeek));
    MenuRoute::RegistreerScherm<frmToonWeek>(QString(SchermNaam::frmToonWeek));
    MenuRoute::RegistreerScherm<frmPlanWeekOverzichtNew>(QString(SchermNaam::frmPlanWeekOverzichtNew));
    MenuRoute::RegistreerScherm<frmRoutelijstNew>(QString(SchermNaam::frmRoutelijstNew));
    MenuRoute::RegistreerScherm<frmAgendaNew>(QString(SchermNaam::frmAgendaNew));
    MenuRoute::RegistreerScherm<frmAgendaInvoer>(QString(SchermNaam::frmAgendaInvoer));
    MenuRoute::RegistreerScherm<frmAgendaGegevens>(QString(SchermNaam::frmAgendaGegevens));
    platform::ProcessState::RegistreerReset(&module1ext::ResetAgenda, platform::ProcessState::Fase::Modules);

    // The demonstration service database beside what the folder already gets (a test process
    // registers both products).
    EersteStart::VulDatabaseMap = [vorige = EersteStart::VulDatabaseMap](const QString& map) {
        // The capture copies the old hook before the assignment replaces it, so both products fill
        // the folder. The old hook's result is kept in a variable first, so MaakDemo runs even
        // when that hook returned false; the whole succeeds only if both did. Without an earlier
        // hook that part counts as done.
        const bool ander = !vorige || vorige(map);
        return ServiceSchema::MaakDemo(map) && ander;
    };
    // True when at least one record matches the key. A null record set and an empty one both give
    // false, so the caller cannot tell a failed read from an unknown mechanic. GetMonteur works on
    // the copy k, which leaves the caller's key untouched.
    module1ext::ZoekMonteurActie = [](const QString& sleutel) {
        Monteur m;
        QString k = sleutel;
        auto rs = m.GetMonteur(k);
        return rs && !rs->Eof();
    };
    // The check also repairs: it creates missing tables, indexes and fixed rows in one
    // transaction, and false means it was not committed. A table that already exists keeps the
    // columns it has.
    module1ext::ControleerServiceDatabaseActie = [](platform::Database& db) {
        return ServiceSchema::ControleerTabellen(db);
    };
    platform::ProcessState::RegistreerReset(&module1ext::ResetRouteLijst,
                                            platform::ProcessState::Fase::Modules);
    platform::ProcessState::RegistreerReset(&module1ext::ResetHoofdscherm,
                                            platform::ProcessState::Fase::Modules);
    // The home screen's items: the test message, the card print and the history pop-up.
    MenuRoute::RegistreerActie(QStringLiteral("mnuSMSTest"), [] {
        // The test number is asked for when the item is chosen, not at registration.
        if (auto* s = thuis())
            s->SendSMS(Installatie::SmsTestNummer(), QString::fromLatin1(frmVorerezIrerized::SmsTestTekst));
    });
    MenuRoute::RegistreerActie(QStringLiteral("mnuAfdrukkenKlantenkaart"), [] {
        if (auto* s = thuis()) s->AfdrukkenKlantenkaart();
    });
    MenuRoute::RegistreerActie(QStringLiteral("mnuServHServicerapport"), [] {
        if (auto* s = thuis()) s->HistorieServiceRapport();
    });
    // Changing and deleting a visit share one routine: false changes the chosen visit, true
    // deletes it.
    MenuRoute::RegistreerActie(QStringLiteral("mnuServHisWijzigen"), [] {
        if (auto* s = thuis()) s->HistorieWijzigen(false);
    });
    MenuRoute::RegistreerActie(QStringLiteral("mnuServHisVerwijderen"), [] {
        if (auto* s = thuis()) s->HistorieWijzigen(true);
    });
    MenuRoute::RegistreerActie(QStringLiteral("mnuCreateandUpdateField32"),
                               &ServiceConversies::CreateandUpdateField32);
    // The result can be dropped here, because a conversion that fails has already shown its
    // message through meldFout.
    MenuRoute::RegistreerActie(QStringLiteral("mnuCreateandUpdateField33"),
                               [] { ServiceConversies::CreateandUpdateField33(); });
    MenuRoute::RegistreerActie(QStringLiteral("mnuConverterenvanListviewDatum"),
                               [] { ServiceConversies::ConverterenvanListviewDatum(); });
    // Column 1 of the card's grid holds the values, and a blank top row means no customer is
    // shown. A cell with only spaces counts as blank too.
    MenuRoute::KlantOpKaart = [] {
        auto* s = thuis();
        return s && !s->MSHFlexGrid1->TextMatrix(0, 1).trimmed().isEmpty();
    };
    // Lets the mail window read the card without holding the home screen itself. An empty string
    // can mean an empty cell or a home screen that is not loaded.
    frmSendMail::KlantKaartWaarde = [](int rij) {
        auto* s = thuis();
        return s ? s->MSHFlexGrid1->TextMatrix(rij, 1) : QString();
    };
    platform::ProcessState::RegistreerReset(&module1ext::ResetPlanWeken,
                                            platform::ProcessState::Fase::Modules);
    // Passes the mail window's call on to the card's own leave-cell handler, so that handling
    // stays in one place.
    frmSendMail::KlantKaartLeaveCell = [] {
        if (auto* s = thuis()) s->mshflexgrid1_LeaveCell();
    };
}

} // namespace ServiceRegistratie
