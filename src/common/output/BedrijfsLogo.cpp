/*
 * Copies the logo switches between memory and TABELA. Both directions walk Kolommen by index, so
 * its order must stay that of LogoSchakelaars. Each call first sets the shared NietGevonden to 0
 * and needs an open database.
 */
#include "common/output/BedrijfsLogo.h"

#include "shell/module1ext.h"

#include <QStringList>
#include <QVariant>

namespace BedrijfsLogo {

namespace {

// The eight switches' columns of TABELA, in the order of LogoSchakelaars.
const char* const Kolommen[8] = {"logoperiode",    "logofactuur",       "logoaanmaning",
                                 "logodagboek",    "logogrootboek",     "logosaldivdrekeningen",
                                 "logoopenposten", "logobtwoverzichten"};

} // namespace

void getlogo() {
    using namespace module1ext;
    NietGevonden = 0;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    QStringList namen;
    for (const char* k : Kolommen)
        namen << QString::fromLatin1(k);
    auto q = DatabaseVerbinding->Query("SELECT " + namen.join(", ") + " FROM TABELA");
    // A failed query or an empty table leaves the switches as they were.
    if (!q || !q->next()) return;
    for (int i = 0; i < 8; ++i)
        LogoSchakelaars[i] = !q->value(i).isNull() && q->value(i).toInt() != 0;
}

bool ReplaceLogo() {
    using namespace module1ext;
    NietGevonden = 0;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return false;
    QStringList zet;
    QVariantList waarden;
    for (int i = 0; i < 8; ++i) {
        zet << QString::fromLatin1(Kolommen[i]) + "=?";
        waarden << (LogoSchakelaars[i] ? 1 : 0);
    }
    // There is no WHERE, so every row of TABELA gets the same values.
    return DatabaseVerbinding->Exec("UPDATE TABELA SET " + zet.join(", "), waarden);
}

} // namespace BedrijfsLogo
