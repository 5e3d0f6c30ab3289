/*
 * Decides whether account 1999 may be entered on a booking line. Controleer1999Rekening gathers
 * the journal, the line's old cells and the count into an Invoer1999. Beslis1999 judges that
 * without touching globals, and the outcome goes back into the entry flags.
 */
#include "shell/module1ext_Rekening1999.h"

#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

namespace module1ext {

namespace {
QString element(const QStringList& l, int i) {
    // A missing cell reads as empty, so a short list counts as a line that did not have 1999.
    return i < l.size() ? l[i].trimmed() : QString();
}
} // namespace

Besluit1999 Beslis1999(const Invoer1999& in) {
    const bool is1999 = in.rekening.trimmed() == QLatin1String("1999");
    // A line that had account 1999 before it was edited is never refused.
    const bool wasAl1999 = element(in.regelWaarden, 1) == QLatin1String("1999");
    // Comes before the screen tests, so on frmBalans1New the answer MaarEen is reached only in
    // journal "B".
    if (in.dagboekSoort != QLatin1String("B") && is1999 && !wasAl1999 && in.aantal1999 > 0)
        return Besluit1999::AlleenBeginbalans;
    if (in.scherm == QLatin1String("frmBalans1New"))
        return is1999 && !wasAl1999 && in.aantal1999 > 0 ? Besluit1999::MaarEen : Besluit1999::Toegestaan;
    if (in.scherm == QLatin1String("frmGrootboekenNew")) {
        if (!is1999 || element(in.regelWaarden, 0) != QLatin1String("1999") || in.aantal1999 == 0)
            return Besluit1999::Toegestaan;
        return Besluit1999::MaarEen;
    }
    return Besluit1999::Toegestaan;
}

bool Controleer1999Rekening(const QString& scherm, const QString& rekening) {
    Invoer1999 in;
    in.scherm = scherm;
    // With fewer than two elements the kind stays empty, which is treated as a journal other than
    // "B".
    in.dagboekSoort = HuidigDagboek.size() > 1 ? HuidigDagboek[1].trimmed() : QString();
    in.rekening = rekening;
    in.regelWaarden = GridRegelWaarden;
    // Without an open connection the count stays 0, and Beslis1999 then allows the entry.
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        in.aantal1999 =
            DatabaseVerbinding->Scalar(QStringLiteral("SELECT count(*) FROM TABELB WHERE Reken = ?"), {1999})
                .toInt();

    const Besluit1999 b = Beslis1999(in);
    if (b == Besluit1999::Toegestaan) {
        // Other screens get false with the flags left as they were; a refusal below clears them
        // for every screen.
        if (scherm == QLatin1String("frmBalans1New")) {
            MagDoorgaan = true;
            CelGoedgekeurd = true;
        } else if (scherm == QLatin1String("frmGrootboekenNew")) {
            MagDoorgaan = true;
            CelGoedgekeurd = true;
            HuidigeKolom = 1;
            GridKolomIndex = 1;
        }
        return false;
    }
    MagDoorgaan = false;
    CelGoedgekeurd = false;
    GroeneMededeling(b == Besluit1999::AlleenBeginbalans
                         ? QStringLiteral("U kunt de 1999-rkening alleen in de beginbalans gebruiken.")
                         : QStringLiteral("U kunt maar 1 1999-rekening in uw administratie opnemen."));
    return true;
}

} // namespace module1ext
