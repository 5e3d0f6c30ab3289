#include "common/output/BedrijfsLogo.h"

#include "shell/module1ext.h"

namespace BedrijfsLogo {

void getlogo() {
    using namespace module1ext;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT logoperiode, logofactuur, logoaanmaning, logodagboek, logogrootboek, "
                       "logosaldivdrekeningen, logoopenposten FROM TABELA"));
    if (!q || !q->next()) return;
    for (int i = 0; i < 7; ++i)
        LogoSchakelaars[i] = q->value(i).toInt() != 0;
}

} // namespace BedrijfsLogo
