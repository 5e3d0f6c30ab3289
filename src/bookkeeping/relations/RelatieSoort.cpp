/*
 * Holds what differs between the three relation kinds as constant rows, and finds a row by kind or
 * by menu code. Both lookups hand out the table's own row, which lives as long as the program, so
 * callers neither copy nor free it. Code that handles a relation takes its table name, letter and
 * messages from such a row instead of branching on the kind.
 */
#include "bookkeeping/relations/RelatieSoort.h"

using namespace module1ext;

namespace {
// The rows must stand in the order of the enum values 0, 1 and 2, because Soort uses the value as
// index. The initialisers go by position: a field added to RelatieSoortInfo needs its value at the
// same place in all three rows, or the texts after it shift to the wrong member. The empty journal
// kind of the sub-administrations is meaningful, since HeeftBoekingen chooses its query by it.
const RelatieSoortInfo soorten[3] = {
    {RelatieSoort::Debiteur, "D", "TABELD", &DebiteurGegevens, "frmDebiteurenNew", "frmDebiteur", "menuknop51",
     "Last_DebNr", "V", "Debiteuren", "debiteur", "U heeft nog geen debiteurnummer ingevoerd.",
     "Het debiteurnummer kan niet 0 zijn; het moet 1 of hoger zijn.", "Het debiteurnummer ",
     "Er is een nieuwe debiteur ingevoerd in de administratie.",
     "De debiteur is gewijzigd opgeslagen in de administratie.", "De debiteur is verwijderd uit de administratie.",
     "Deze debiteur kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.",
     "Er is geen grootboekrekening gedefinieerd als debiteur in het rekeningschema.",
     "Er is geen Grootboekkaart voor deze klant aanwezig.", "Er zijn geen Relatie Posten voor deze klant aanwezig.",
     "Bekijken/Aanpassen Debiteurgegevens", "voer hier uw tekst in", "DebiteurenGegevens.htm",
     "GrootboekkaartDebiteuren.htm", "RelatiePostenDebiteuren.htm", "DebiteurenGegevens.htm#Hierdebet"},
    {RelatieSoort::Crediteur, "C", "TABELI", &CrediteurGegevens, "frmCrediteurenNew", "frmCrediteur", "menuknop52",
     "Last_CreNr", "I", "Crediteuren", "crediteur", "U heeft nog geen crediteurnummer ingevoerd.",
     "Het crediteurnummer kan niet 0 zijn; het moet 1 of hoger zijn.", "Het crediteurnummer ",
     "Er is een nieuwe crediteur ingevoerd in de administratie.",
     "De crediteur is gewijzigd opgeslagen in de administratie.", "De crediteur is verwijderd uit de administratie.",
     "Deze crediteur kan niet verwijderd worden, omdat er nog boekingen van deze crediteur bestaan.",
     "Er is geen grootboekrekening gedefinieerd als crediteur in het rekeningschema.",
     "Er is geen Grootboekkaart voor deze crediteur aanwezig.",
     "Er zijn geen Relatie Posten voor deze crediteur aanwezig.", "Bekijken/Aanpassen Crediteurgegevens",
     "Voer hier uw tekst in.", "CrediteurenGegevens.htm", "GrootboekkaartCrediteuren.htm",
     "RelatiePostenCrediteuren.htm", "CrediteurenGegevens.htm#Hiercredit"},
    {RelatieSoort::SubAdmin, "S", "TABELS", &SubAdminGegevens, "frmSubAdministratiesNew", "frmSubAdministratie",
     "menuknop53", "Last_SubNr", "", "Subadministraties", "subadministratie",
     "U heeft nog geen subadministratie-nummer ingevoerd.",
     "Het subadministratienummer kan niet 0 zijn; het moet 1 of hoger zijn.", "Het subadministratie-nummer ",
     "Er is een nieuwe subadministratie ingevoerd in de administratie.",
     "De subadministratie is gewijzigd opgeslagen in de administratie.",
     "De subadministratie is verwijderd uit de administratie.",
     "Deze relatie kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.",
     "Er is geen grootboekrekening gedefinieerd als Subadministratie in het rekeningschema.",
     "Er is geen Grootboekkaart voor deze Subadministratie aanwezig.",
     "Er zijn geen Relatie Posten voor deze Subadministratie aanwezig.", "Gegevens van de Subadministratie",
     "Voer hier uw tekst in.", "SubadministratiesGegevens.htm", "GrootboekkaartSubadministraties.htm",
     "RelatiePostenSubadministraties.htm", "SubAdministratiesGegevens.htm#Hiersubadm"},
};
} // namespace

// There is no range check, so the value must be one of the three enumerators.
const RelatieSoortInfo& Soort(RelatieSoort soort) {
    return soorten[static_cast<int>(soort)];
}

// The prefixes differ in their last digit, so at most one row fits: "menuknop531" gives the
// sub-administrations, while the shorter "menuknop5" gives nullptr. Callers must test for that.
const RelatieSoortInfo* SoortVanCode(const QString& menuCode) {
    for (const auto& s : soorten)
        if (menuCode.startsWith(QLatin1String(s.codeBegin))) return &s;
    return nullptr;
}
