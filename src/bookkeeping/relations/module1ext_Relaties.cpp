/*
 * Defines the shared relation defaults, whose reference members alias the current records and
 * AdminKostPlaats, and resets the relation state.
 */
#include "bookkeeping/relations/module1ext_Relaties.h"

#include "shell/module1ext.h"

namespace module1ext {

RelatieVoorkeurenRecord RelatieVoorkeuren(DebiteurGegevens.deb_memo, CrediteurGegevens.deb_memo,
                                          SubAdminGegevens.deb_memo, AdminKostPlaats);

void ResetRelaties() {
    // Emptying the three records also empties DEB_MEMO, CRE_MEMO and SUB_MEMO, which refer to
    // their deb_memo.
    DebiteurGegevens = {};
    CrediteurGegevens = {};
    SubAdminGegevens = {};
    HuidigeRelatieNaam.clear();
    HuidigeRekeningNaam.clear();
    FactuurRelatieNummer = 0;
    FactuurKiesVeld = 0;
    MagVerwijderen = false;
    BewaardeActie.clear();
    LijstRijNummer = 0;
    auto& v = RelatieVoorkeuren;
    // Cleared one by one, since reference members rule out assigning a fresh record; Kostplaats
    // keeps its value.
    for (QString* s : {&v.DEBBTWrek, &v.CREBTWrek, &v.SUBBTWrek, &v.DEB_DAGEN, &v.CRE_DAGEN, &v.SUB_DAGEN,
                       &v.DEB_AANMAA, &v.CRE_AANMAA, &v.SUB_AANMAA, &v.DEB_N_AFDR, &v.DEB_PAK_PA, &v.DEB_BTW,
                       &v.DEB_INCLUS, &v.DEB_KORTIN})
        s->clear();
    AdresPositie = 30;
}

} // namespace module1ext
