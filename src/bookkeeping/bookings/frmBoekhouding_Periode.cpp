// frmBoekhouding's booking-period rules: whether a date or a stored line may be booked, the
// period number of a line, and the numbering of the opening-balance lines.
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

namespace {

// Colours of the information messages and of the errors.
constexpr qint64 Groen = 65280, Zwart = 0, Rood = 255, Wit = 0xFFFFFF;

// The booking grid's date column, where entry goes back to for a date that is no date.
constexpr int DatumKolom = 6;

std::optional<QDate> datum(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return std::nullopt;
    return platform::LeesDatum(tekst.trimmed());
}

bool isOpeningsBalans() {
    return module1ext::HuidigDagboek.value(1).trimmed().compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
}

} // namespace

int frmBoekhouding::BerekenPeriodeobvLengte(const QString& datumTekst, const QString& cpVanPeriode,
                                            const QString& cpTotPeriode) {
    int periode = 1;
    const auto van = datum(cpVanPeriode), tot = datum(cpTotPeriode);
    if (van && tot) {
        // The day after 31-12-9999 does not exist: that period is measured without it.
        const qint64 lengte = van->daysTo(*tot) + (*tot == QDate(9999, 12, 31) ? 0 : 1);
        // The month stands in characters 4 and 5 of dd-mm-yyyy; a text in another form gives
        // the month of the date it reads as.
        bool ok = false;
        int maand = datumTekst.mid(3, 2).toInt(&ok);
        if (!ok || maand < 1 || maand > 12) {
            const auto d = datum(datumTekst);
            maand = d ? d->month() : 1;
        }
        if (lengte >= 28 && lengte <= 31)
            periode = maand;
        else if (lengte >= 90 && lengte <= 92)
            periode = (maand - 1) / 3 + 1;
    }
    if (isOpeningsBalans()) periode = 1;
    module1ext::HuidigePeriode = periode;
    return periode;
}

bool frmBoekhouding::ValtDatuminBoekingsperiode(platform::FlexGrid* grid, const QString& datumTekst,
                                                int& intinitiatie) {
    using namespace module1ext;
    auto& hoofd = MDIForm1::Instance();
    if (BoekingsPeriodeVan.trimmed().isEmpty() || BoekingsPeriodeTot.trimmed().isEmpty()) {
        bool numeriek = false;
        AdminBoekjaar.trimmed().toInt(&numeriek);
        if (numeriek) {
            if (BoekingsPeriodeVan.trimmed().isEmpty())
                BoekingsPeriodeVan = "01-01-" + AdminBoekjaar.trimmed();
            if (BoekingsPeriodeTot.trimmed().isEmpty())
                BoekingsPeriodeTot = "31-12-" + AdminBoekjaar.trimmed();
        } else {
            hoofd.Mededeling(MeldingGeenBoekjaar, Groen, Zwart, 0);
        }
    }
    const auto d = datum(datumTekst);
    if (!d) {
        // Refused and said, as the amount and account cells say theirs.
        hoofd.Mededeling(MeldingGeenDatum, Rood, Wit, 1);
        HuidigeKolom = DatumKolom;
        if (grid) grid->SetCol(DatumKolom);
        MagDoorgaan = false;
        return false;
    }
    const auto van = datum(BoekingsPeriodeVan), tot = datum(BoekingsPeriodeTot);
    // Without a booking period no date can be judged: it is refused (the fiscal-year message
    // above says what is missing).
    if (!van || !tot) {
        MagDoorgaan = false;
        return false;
    }
    if (*van <= *d && *d <= *tot) {
        BerekenPeriodeobvLengte(datumTekst, BoekingsPeriodeVan, BoekingsPeriodeTot);
        hoofd.VerwijderMededeling();
        return true;
    }
    if (*d > *tot) {
        if (intinitiatie >= 1) {
            intinitiatie = 0;
            hoofd.VerwijderMededeling();
            return true;
        }
        hoofd.Mededeling(MeldingNaPeriode, Groen, Zwart, 1);
        MagDoorgaan = true;
        ++intinitiatie;
        BerekenPeriodeobvLengte(datumTekst, BoekingsPeriodeVan, BoekingsPeriodeTot);
        return false;
    }
    if (intinitiatie >= 1) intinitiatie = 0;
    hoofd.Mededeling(MeldingVoorPeriode, Groen, Zwart, 1);
    MagDoorgaan = false;
    ++intinitiatie;
    BerekenPeriodeobvLengte(datumTekst, BoekingsPeriodeVan, BoekingsPeriodeTot);
    return false;
}

bool frmBoekhouding::IsBoekJaarGelijkAanFactuurJaar(const QString& Text) {
    using namespace module1ext;
    const auto d = datum(Text);
    if (!d) return false;
    const auto van = datum(BoekingsPeriodeVan), tot = datum(BoekingsPeriodeTot);
    if (van && tot && *van <= *d && *d <= *tot) {
        MagDoorgaan = true;
        return true;
    }
    MDIForm1::Instance().Mededeling(MeldingBuitenPeriode(BoekingsPeriodeVan, BoekingsPeriodeTot), Groen,
                                    Zwart, 0);
    MagDoorgaan = false;
    return false;
}

bool frmBoekhouding::IsBoekingEchtDicht(qint64 regelnummer, const QString& datumTekst) {
    using namespace module1ext;
    if (regelnummer <= 0) return false;
    WaardeGeldig = false;
    MagDoorgaan = false;
    bool dicht = false;
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen()) {
        std::optional<bool> gemarkeerd;
        if (HuidigDagboek.value(1).trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) {
            // The invoice's debtor line stands for the whole invoice.
            bool ok = false;
            const qint64 factuur = HuidigFactuurNummer.trimmed().toLongLong(&ok);
            gemarkeerd = mutatieboeken::IsFactuurDicht(
                *DatabaseVerbinding, ok ? QVariant(factuur) : QVariant(HuidigFactuurNummer.trimmed()));
        } else {
            gemarkeerd = mutatieboeken::IsRegelDicht(*DatabaseVerbinding, regelnummer);
        }
        if (gemarkeerd) {
            const auto d = datum(datumTekst), van = datum(BoekingsPeriodeVan);
            dicht = *gemarkeerd || (d && van && *d < *van);
        }
    }
    if (dicht) {
        MDIForm1::Instance().Mededeling(MeldingAfgesloten, Rood, Wit, 0);
        return true;
    }
    WaardeGeldig = true;
    MagDoorgaan = true;
    return false;
}

bool frmBoekhouding::HerNummeringRegels() {
    using namespace module1ext;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return false;
    return mutatieboeken::NummerBeginbalansRegels(*DatabaseVerbinding);
}
