#include "bookkeeping/invoices/FactuurOpslag.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Datum.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

using namespace module1ext;

namespace FactuurOpslag {

namespace {

platform::Database* db() {
    return DatabaseVerbinding ? &*DatabaseVerbinding : nullptr;
}

// An amount column read raw: whole cents.
platform::Bedrag centen(const QVariant& v) {
    return platform::Bedrag::Centen(v.isNull() ? 0 : v.toLongLong());
}

QString datumTekst(const QVariant& opgeslagen) {
    const QDate d = QDate::fromString(opgeslagen.toString().left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("dd-MM-yyyy") : QString();
}

bool geenFactuur(qint64 factuur) {
    return db()->Refuse(QStringLiteral("Factuur %1 bestaat niet.").arg(factuur));
}

// The accounts an invoice gives to: its rows' own accounts, the invoice journal's contra account,
// every VAT account, and `vorige`.
std::optional<std::set<qint64>> factuurRekeningen(qint64 factuur, const std::set<qint64>& vorige) {
    std::set<qint64> rekeningen = vorige;
    auto q = db()->Query("SELECT DISTINCT Reken FROM TABELB WHERE DB_SOORT='F' AND Faktuur=? "
                         "UNION SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT='F' "
                         "UNION SELECT BTW_REK FROM TABELW",
                         {factuur});
    if (!q) return std::nullopt;
    while (q->next())
        rekeningen.insert(q->value(0).toLongLong());
    rekeningen.erase(0);
    return rekeningen;
}

// The totals of `rekeningen` computed again from the booking lines of the booking period.
bool werkTotalenBij(const std::set<qint64>& rekeningen) {
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    return PeriodeCijfers::WerkBij(*db(), rekeningen, van ? *van : QDate(1900, 1, 1),
                                   tot ? *tot : QDate(9999, 12, 31),
                                   {CenDSubAdminRekening[0], CenDSubAdminRekening[1]});
}

bool werkRekeningenBij(qint64 factuur, const std::set<qint64>& vorige) {
    const auto rekeningen = factuurRekeningen(factuur, vorige);
    return rekeningen && werkTotalenBij(*rekeningen);
}

} // namespace

std::optional<BtwTabel> LeesBtwTabel(const QString& datum) {
    if (!db()) return std::nullopt;
    BtwTabel t{};
    const int k = BTW::KolomVoorDatum(datum);
    if (k == 0) return t;
    auto q = db()->Query(QStringLiteral("SELECT BTW_ID, BTW_REK, BTW_PERC%1 FROM TABELW").arg(k));
    if (!q) return std::nullopt;
    while (q->next()) {
        const qint64 id = q->value(0).toLongLong();
        if (id < 1 || id > 20) continue;
        qint64 tarief = 0;
        if (!q->value(2).isNull()) platform::GeschaaldVanDouble(q->value(2).toDouble(), 3, tarief);
        t[id] = {true, q->value(1).toLongLong(), tarief};
    }
    return t;
}

std::optional<QString> FactuurDatum(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->Query(
        "SELECT Datum FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel",
        {factuur});
    if (!q) return std::nullopt;
    if (!q->next()) {
        geenFactuur(factuur);
        return std::nullopt;
    }
    return datumTekst(q->value(0));
}

std::optional<std::vector<FactuurBedragen::Regel>> LeesRegels(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->Query("SELECT Regel, Bedrag, Omschrijv, Reken, BTW_REK FROM TABELB "
                         "WHERE DB_SOORT='F' AND SubAdmin='F' AND Faktuur=? ORDER BY Regel",
                         {factuur});
    if (!q) return std::nullopt;
    std::vector<FactuurBedragen::Regel> regels;
    while (q->next()) {
        FactuurBedragen::Regel r;
        r.regel = q->value(0).toLongLong();
        r.bedrag = centen(q->value(1));
        r.omschrijving = q->value(2).toString();
        r.reken = q->value(3).toLongLong();
        if (!q->value(4).isNull()) r.btwRek = q->value(4).toLongLong();
        regels.push_back(r);
    }
    return regels;
}

std::optional<FactuurBedragen::Totalen> BerekenTotalen(qint64 factuur) {
    const auto datum = FactuurDatum(factuur);
    if (!datum) return std::nullopt;
    const auto btw = LeesBtwTabel(*datum);
    const auto regels = LeesRegels(factuur);
    if (!btw || !regels) return std::nullopt;
    QString fout;
    const auto t = FactuurBedragen::Bereken(
        *regels, [&](int code) { return code >= 0 && code <= 20 ? (*btw)[code].tarief : 0; }, &fout);
    if (!t) db()->Refuse(fout);
    return t;
}

std::optional<platform::Bedrag> OpgeslagenTotaal(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->Query(
        "SELECT Bedrag FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel",
        {factuur});
    if (!q) return std::nullopt;
    if (!q->next()) {
        geenFactuur(factuur);
        return std::nullopt;
    }
    return centen(q->value(0));
}

bool ZetFactuurPeriode(qint64 factuur) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    const auto datum = FactuurDatum(factuur);
    if (!datum) return false;
    const QVariant som = db()->Scalar(
        "SELECT COALESCE(SUM(Bedrag),0) FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {factuur});
    if (!som.isValid()) return false;
    if (som.toLongLong() == 0) {
        const int maand = QDate::fromString(*datum, "dd-MM-yyyy").month();
        if (!db()->Exec("UPDATE TABELB SET periode=? WHERE DB_SOORT='F' AND Faktuur=?", {maand, factuur}))
            return false;
    }
    return tx.Commit();
}

bool WerkFactuurBij(qint64 factuur, const std::set<qint64>& vorige) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    const auto datum = FactuurDatum(factuur);
    if (!datum) return false;
    const auto btw = LeesBtwTabel(*datum);
    if (!btw) return false;
    const auto t = BerekenTotalen(factuur);
    if (!t) return false;

    if (!MutatieSql::WerkRegelsBij(*db(), {{"Bedrag", QVariant::fromValue(t->Inclusief())}},
                                   "DB_SOORT='F' AND SubAdmin='D' AND Faktuur=?", {factuur}))
        return false;
    // The VAT per account: classes that share an account share its one VAT line. Only the
    // invoice's VAT lines are written (relation kind '' on their own VAT account), never an
    // article line that happens to be booked on the same account. The unary pluses keep the
    // update on the invoice index: a VAT account's index holds most of the table.
    std::map<qint64, platform::Bedrag> perRekening;
    for (int i = 1; i < int(FactuurBedragen::Klassen.size()); ++i) {
        const auto& code = (*btw)[FactuurBedragen::Klassen[i]];
        if (code.bestaat) perRekening[code.rekening] += t->btw[i];
    }
    for (const auto& [rekening, bedrag] : perRekening)
        if (!MutatieSql::WerkRegelsBij(*db(), {{"Bedrag", QVariant::fromValue(-bedrag)}},
                                       "DB_SOORT='F' AND Faktuur=? AND +Reken=? AND +BTW_REK=Reken "
                                       "AND COALESCE(SubAdmin,'')=''",
                                       {factuur, rekening}))
            return false;
    if (!ZetFactuurPeriode(factuur)) return false;
    if (!werkRekeningenBij(factuur, vorige) || !tx.Commit()) return false;
    FactuurTotalen = *t;
    return true;
}

bool VerwijderFactuur(qint64 factuur) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    // The accounts are read before the rows go: their totals are computed again without them.
    const auto rekeningen = factuurRekeningen(factuur, {});
    return rekeningen && db()->Exec("DELETE FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {factuur}) &&
           werkTotalenBij(*rekeningen) && tx.Commit();
}

std::optional<FactuurTekst::Factuur> LeesAfdruk(qint64 factuur, const QString& subKnop) {
    if (!db()) return std::nullopt;
    FactuurTekst::Factuur f;
    qint64 relatie = 0, aflever = 0;
    {
        auto q = db()->Query("SELECT Relat, Art_Nummer, Datum, Omschrijv FROM TABELB "
                             "WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel",
                             {factuur});
        if (!q) return std::nullopt;
        if (!q->next()) {
            geenFactuur(factuur);
            return std::nullopt;
        }
        relatie = q->value(0).toLongLong();
        aflever = q->value(1).isNull() ? relatie : q->value(1).toLongLong();
        f.datum = datumTekst(q->value(2));
        f.betreft = q->value(3).toString().trimmed();
    }
    f.nummer = QString::number(factuur);
    f.debiteurNummer = QString::number(relatie);

    auto leesRelatie = [&](qint64 num, FactuurTekst::Adres& a, bool instellingen) -> bool {
        auto q = db()->Query(
            "SELECT naam, init, adres, pc, plaats, deb_n_afdr, deb_pak_pa, deb_inclus, btw_identi "
            "FROM TABELD WHERE num=?",
            {num});
        if (!q) return false;
        if (!q->next()) return true;
        auto s = [&](int i) { return q->value(i).toString().trimmed(); };
        a = {s(0), s(1), s(2), s(3), s(4)};
        if (instellingen) {
            f.debiteurNummerAfdrukken = s(5).toUpper() == "J";
            f.afleverBlok = s(6).toUpper() == "J";
            f.inclusief = s(7).toUpper() == "J";
            f.btwIdentificatie = s(8);
        }
        return true;
    };
    if (!leesRelatie(relatie, f.factuurAdres, true)) return std::nullopt;
    if (aflever != 0 && aflever != relatie) {
        if (!leesRelatie(aflever, f.afleverAdres, false)) return std::nullopt;
        f.afleverBlok = true;
    } else {
        f.afleverAdres = f.factuurAdres;
    }
    f.adresPositie = std::max(0, AdresPositie);

    // "+B.Regel": through the invoice index, not the whole table in line order (beside the join the planner
    // would walk the line index).
    auto q =
        db()->Query("SELECT B.Omschrijv, B.Bedrag, B.Art_Nummer, F.art_naamla, F.art_vrkeen, F.art_groep "
                    "FROM TABELB B LEFT JOIN TABELF F ON F.art_nummer=B.Art_Nummer "
                    "WHERE B.DB_SOORT='F' AND B.SubAdmin='F' AND B.Faktuur=? "
                    "AND (B.BTW_REK IS NULL OR B.BTW_REK<>B.Reken) ORDER BY +B.Regel",
                    {factuur});
    if (!q) return std::nullopt;
    while (q->next()) {
        FactuurTekst::Regel r;
        r.omschrijving = q->value(0).toString();
        r.bedrag = centen(q->value(1));
        r.vrijeTekst = q->value(2).toLongLong() == -1;
        r.artikelNaam = q->value(3).toString().trimmed();
        r.eenheid = q->value(4).toString().trimmed();
        r.commentaar = !q->value(5).isNull() && q->value(5).toLongLong() == 0;
        f.regels.push_back(r);
    }
    q.reset();

    const auto t = BerekenTotalen(factuur);
    if (!t) return std::nullopt;
    f.totalen = *t;

    const auto rijen = KopHoofdenVoetRegels::LeesAlle();
    const auto blokken = KopHoofdenVoetRegels::Bouw(rijen ? *rijen : KopHoofdenVoetRegels::Rijen{},
                                                    QStringLiteral("menuknop61"), subKnop);
    f.kopTekst = blokken.kop;
    f.voetTekst = blokken.voet;
    return f;
}

} // namespace FactuurOpslag
