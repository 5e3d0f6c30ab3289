#include "bookkeeping/invoices/FactuurAfdruk.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/invoices/FactuurTekst.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/relations/DebCreSubAdm.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Preview.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace FactuurAfdruk {

bool MaakTekst(qint64 factuur, const QString& subKnop) {
    if (!DatabaseVerbinding) return false;
    AdresPositieInstelling::Lees();
    // Firm details entered before the header lines were filled from them still reach the print;
    // a header that cannot be filled leaves the print as the lines stand.
    KopHoofdenVoetRegels::VulLegeKopRegels();
    const auto f = FactuurOpslag::LeesAfdruk(factuur, subKnop);
    if (!f) return false;
    const QChar decimaal = DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken[0];
    HuidigeSubKnop = subKnop;
    // The mail of this print goes to the name on its address block.
    AfdrukAdresNaam = f->factuurAdres.naam1;
    HuidigFactuurNummer = f->nummer;
    HuidigeBoekingsDatum = f->datum;
    FactuurTotalen = f->totalen;
    AfdrukTekst = subKnop == QLatin1String(Pakbon) ? FactuurTekst::MaakPakbon(*f, decimaal)
                                                   : FactuurTekst::MaakFactuur(*f, decimaal);
    return true;
}

bool Toon(qint64 factuur, const QString& subKnop) {
    if (!MaakTekst(factuur, subKnop)) {
        RodeMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError()
                                          : QStringLiteral("Er is geen administratie geopend."));
        return false;
    }
    Preview::ToonAfdruk();
    return true;
}

} // namespace FactuurAfdruk
