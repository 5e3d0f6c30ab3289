/*
 * Connects the booking screens and functions to the shell, the mail module and the process state,
 * which reach them through registered names and function hooks. Registreer fills these once the
 * product is put together; the work itself happens later, when a hook is called or a screen is
 * asked for by name. The two debtor helpers look up the open administration at each call, so they
 * follow a change of administration and do nothing while none is open.
 */
#include "bookkeeping/bookings/BoekingenRegistratie.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBalans2New.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/frmControleRekeningenNew.h"
#include "bookkeeping/bookings/frmMutatieBestandBeheer.h"
#include "bookkeeping/bookings/frmMutatieOverZichtNew.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/ProcessState.h"
#include "platform/Schema.h"
#include "shell/module1ext_Database.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"

namespace BoekingenRegistratie {

namespace {
// The e-mail address of a debtor in the open administration; "" when there is none.
QString debiteurEmail(qint64 nummer) {
    using module1ext::DatabaseVerbinding;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return {};
    return DatabaseVerbinding->Scalar(QStringLiteral("SELECT e_mail FROM TABELD WHERE NUM = ?"), {nummer})
        .toString()
        .trimmed();
}

// Stores the typed address in the debtor's record; a number that is no debtor changes nothing.
void bewaarDebiteurEmail(qint64 nummer, const QString& adres) {
    using module1ext::DatabaseVerbinding;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    // The typed text is the fallback: it is bound as it stands when the schema has no such table
    // or column, or when ToStorage gives no value.
    QVariant waarde = adres;
    if (const auto* t = AdminSchema::Tabel(QStringLiteral("TABELD")))
        if (const auto* k = t->column(QStringLiteral("e_mail")))
            if (const auto opgeslagen = platform::Schema::ToStorage(*k, adres)) waarde = opgeslagen.value;
    DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELD SET E_MAIL = ? WHERE NUM = ?"), {waarde, nummer});
}
} // namespace

void Registreer() {
    platform::ProcessState::RegistreerReset(&module1ext::ResetBoekingen,
                                            platform::ProcessState::Fase::Modules);
    // The number is read through a lambda at the moment of the call; passing its value here would
    // fix the debtor at registration.
    module1ext::MailDebiteur = {[] { return module1ext::HuidigRelatieNummer; }, &debiteurEmail,
                                &bewaarDebiteurEmail};
    MenuRoute::RegistreerScherm<frmBoekhouding>(QString::fromLatin1(TagBoekhouding));
    platform::ProcessState::RegistreerReset(&module1ext::ResetGrootboek, platform::ProcessState::Fase::Modules);
    module1ext::BerekenPeriodeCijfersActie = &frmBoekhouding::BerekenPeriodeCijfers;
    MenuRoute::RegistreerScherm<frmControleRekeningenNew>(QString(SchermNaam::frmControleRekeningenNew));
    MenuRoute::RegistreerScherm<frmBalans1New>(QString(SchermNaam::frmBalans1New));
    MenuRoute::RegistreerScherm<frmBalans2New>(QString(SchermNaam::frmBalans2New));
    MenuRoute::RegistreerScherm<frmMutatieBestandBeheer>(QString(SchermNaam::frmMutatieBestandBeheer));
    MenuRoute::RegistreerScherm<frmMutatieOverZichtNew>(QString(SchermNaam::frmMutatieOverZichtNew));
    platform::ProcessState::RegistreerReset(&MutatieBestand::Reset, platform::ProcessState::Fase::Modules);
    // Registering the reset does not run it. Archiveer and Nu are empty until Reset fills them,
    // and calling an empty std::function throws, so it runs once here.
    MutatieBestand::Reset();
    MenuRoute::IsdeDatabaseGoed = &frmBoekhouding::IsdeDatabaseGoed;
    // The hook takes no arguments, so the lambda supplies geenToets, starting from 0 at each call
    // and dropped afterwards.
    module1ext::ControleerRekeningenActie = [] {
        int geenToets = 0;
        frmBoekhouding::ControleerRekeningen(geenToets);
    };
}

} // namespace BoekingenRegistratie
