// frmBoekhouding's follow-up of one saved line: the balance of the current journal and the
// totals of the accounts the line touches, each recomputed from the booking lines (so a repeated
// call gives the same result) without the full run of BerekenPeriodeCijfers.
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Datum.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QLabel>

namespace {

using module1ext::DatabaseVerbinding;

bool isOpen() {
    return DatabaseVerbinding && DatabaseVerbinding->IsOpen();
}

platform::Bedrag som(const QString& sql, const QVariantList& params) {
    return platform::Bedrag::Centen(DatabaseVerbinding->Scalar(sql, params).toLongLong());
}

std::optional<qint64> rekening(const QString& tekst) {
    bool ok = false;
    const double d = tekst.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<qint64>(d);
}

QString iso(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    return d ? d->toString(Qt::ISODate) : QString();
}

// An account's total from its own lines: amounts only, or amounts and VAT.
bool zetEigenTotaal(qint64 reken, bool metBtw) {
    return DatabaseVerbinding->Exec(
        QStringLiteral(
            "UPDATE TABELR SET bedrag = (SELECT coalesce(sum(coalesce(Bedrag, 0)%1), 0) FROM TABELB "
            "WHERE Reken = ?) WHERE reken = ?")
            .arg(metBtw ? QStringLiteral(" + coalesce(BTW_BEDRAG, 0)") : QString()),
        {reken, reken});
}

// A collective account: its own lines less the lines booked against it on other accounts.
bool zetCollectief(qint64 x) {
    return DatabaseVerbinding->Exec(
        QStringLiteral(
            "UPDATE TABELR SET bedrag = (SELECT coalesce(sum(Bedrag), 0) FROM TABELB WHERE Reken = ?) - "
            "(SELECT coalesce(sum(Bedrag), 0) FROM TABELB WHERE Reken <> ? AND Tegen_REKE = ?) "
            "WHERE reken = ?"),
        {x, x, x, x});
}

} // namespace

bool frmBoekhouding::BerekenDagboeksaldo(QWidget* formulier) {
    using namespace module1ext;
    if (!isOpen()) return false;
    const QString code = HuidigDagboek.value(0).trimmed();
    const QString soort = HuidigDagboek.value(1).trimmed().toUpper();
    const QString van = iso(BoekingsPeriodeVan), tot = iso(BoekingsPeriodeTot);
    if (soort == QLatin1String("N")) {
        const qint64 tegen = rekening(HuidigDagboek.value(2)).value_or(0);
        const platform::Bedrag a = som(
            QStringLiteral(
                "SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB WHERE DB_Soort <> 'N' "
                "AND DB_Soort <> 'F' AND Reken = ? AND Datum BETWEEN ? AND ?"),
            {tegen, van, tot});
        const platform::Bedrag b =
            som(QStringLiteral(
                    "SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB WHERE S = ? "
                    "AND DB_Soort = ? AND Tegen_REKE = ? AND Datum BETWEEN ? AND ?"),
                {code, soort, tegen, van, tot});
        DagboekSaldo = a - b;
        if (tegen != 0) {
            if (DatabaseVerbinding->Scalar(QStringLiteral("SELECT count(reken) FROM TABELR")).toLongLong() ==
                0)
                return true;
            const QVariant opgeslagen = DatabaseVerbinding->Scalar(
                QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ?"), {tegen});
            if (opgeslagen.isValid()) {
                DagboekVerschil = DagboekSaldo - platform::Bedrag::Centen(opgeslagen.toLongLong());
                if (!DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELR SET bedrag = ? WHERE reken = ?"),
                                              {DagboekSaldo.InCenten(), tegen}))
                    return false;
            }
        } else {
            DagboekVerschil = DagboekSaldo;
        }
    } else if (soort == QLatin1String("I") || soort == QLatin1String("V")) {
        DagboekSaldo =
            -som(QStringLiteral("SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB "
                                "WHERE (coalesce(Tegen_REKE, 0) = 0 OR SubAdmin <> '') AND S = ? "
                                "AND DB_Soort = ? AND Datum BETWEEN ? AND ?"),
                 {code, soort, van, tot});
        DagboekVerschil = DagboekSaldo;
    } else if (soort == QLatin1String("B")) {
        DagboekSaldo =
            -som(QStringLiteral("SELECT sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)) FROM TABELB "
                                "WHERE S = ? AND DB_Soort = ?"),
                 {code, soort});
        DagboekVerschil = DagboekSaldo;
    } else {
        return true; // the invoice journal keeps both values
    }
    if (formulier && formulier->objectName().startsWith(QLatin1String("frmBalans1")))
        if (auto* label = qobject_cast<QLabel*>(Element(*formulier, QStringLiteral("Label1"), 3)))
            label->setText("Saldo  " + code + "  " + DagboekSaldo.Tekst());
    return true;
}

bool frmBoekhouding::PasGrootBoekRekeningenaan(QWidget*) {
    using namespace module1ext;
    if (!isOpen()) return false;
    for (int i : {7, 9})
        if (i < OudeCelTeksten.size() && OudeCelTeksten[i].trimmed().isEmpty())
            OudeCelTeksten[i] = QStringLiteral("0");
    BepalenCenDSubAdminRekening();
    const qint64 c0 = CenDSubAdminRekening[0], c1 = CenDSubAdminRekening[1];
    platform::Transaction tr(*DatabaseVerbinding);
    if (!tr.Ok()) return false;
    bool goed = true;
    // The VAT accounts of codes 1 to 8: their own lines outside the opening balance, less the VAT
    // of the relation lines booked on the collective accounts that name them.
    goed &= DatabaseVerbinding->Exec(
        QStringLiteral(
            "UPDATE TABELR SET bedrag = "
            "(SELECT coalesce(sum(Bedrag), 0) FROM TABELB WHERE DB_Soort <> 'B' AND Reken = TABELR.reken) - "
            "(SELECT coalesce(sum(BTW_BEDRAG), 0) FROM TABELB WHERE DB_Soort <> 'B' AND "
            "((SubAdmin = 'D' AND Reken = ?) OR (SubAdmin = 'C' AND Reken = ?)) AND BTW_REK = TABELR.reken) "
            "WHERE reken IN (SELECT BTW_REK FROM TABELW WHERE BTW_ID BETWEEN 1 AND 8)"),
        {c1, c0});
    const QString soort = HuidigDagboek.value(1).trimmed().toUpper();
    const auto reken = rekening(HuidigRekeningNummer);
    const auto vorig = rekening(VorigRekeningNummer);
    const bool andereRekening = vorig && VorigRekeningNummer.trimmed() != HuidigRekeningNummer.trimmed();
    if (soort == QLatin1String("I") || soort == QLatin1String("V")) {
        const bool relatieRegel = HuidigRelatieNummer != 0 && rekening(HuidigFactuurNummer).value_or(0) != 0;
        if (reken) goed &= zetEigenTotaal(*reken, relatieRegel);
        // The account the line had before is recomputed here as in the other journals.
        if (andereRekening) goed &= zetEigenTotaal(*vorig, relatieRegel);
        if (soort == QLatin1String("V")) {
            goed &= zetCollectief(c1);
            goed &= zetCollectief(c0);
        } else {
            goed &= zetCollectief(c0);
            goed &= zetCollectief(c1);
        }
    } else if (soort == QLatin1String("N") || soort == QLatin1String("B")) {
        if (reken) goed &= zetEigenTotaal(*reken, false);
        if (andereRekening) goed &= zetEigenTotaal(*vorig, false);
    }
    return goed && tr.Commit();
}
