#include "bookkeeping/articles/ArtikelGroepen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Datum.h"
#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <cmath>

using namespace module1ext;

namespace {

const platform::Table& tabelE() {
    return *AdminSchema::Tabel("TABELE");
}

const platform::TableStatements& statements() {
    static const platform::TableStatements s(
        tabelE(), {"art_groep"},
        {"art_groep", "art_gr_bt0", "art_gr_bt1", "art_gr_bt2", "art_gr_bt5", "art_gr_bt6"});
    return s;
}

const platform::TableStatements& naamStatements() {
    static const platform::TableStatements s(tabelE(), {"art_groep"}, {"art_groep", "art_gr_naa"});
    return s;
}

bool heeft(const QString& sql, const QVariantList& params) {
    const QVariant v = DatabaseVerbinding->Scalar(sql, params);
    return v.isValid() && !v.isNull();
}

QVariant waarde(const std::optional<qint64>& r) {
    return r ? QVariant(*r) : QVariant();
}

// Brings the totals up to date after lines moved from `oud` (none: account 0) to `nieuw`, in this
// transaction, over the booking period and with the collective accounts the booking screen's
// follow-up takes: only the accounts such a move can change (PeriodeCijfers::GeraaktDoorVerhuizing),
// so a group of many lines is not followed by a sum again of every VAT and collective account.
bool pasTotalenAan(platform::Database& db, qint64 nieuw, std::optional<qint64> oud) {
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const std::array<qint64, 2> collectief{CenDSubAdminRekening[0], CenDSubAdminRekening[1]};
    const auto btw = BTW::Rekeningen(db);
    if (!btw) return false;
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    return PeriodeCijfers::WerkBij(db, PeriodeCijfers::GeraaktDoorVerhuizing(oud.value_or(0), nieuw, collectief, *btw),
                                   van ? *van : QDate(1900, 1, 1), tot ? *tot : QDate(9999, 12, 31), collectief);
}

} // namespace

std::shared_ptr<platform::RecordSet> ArtikelGroepen::GetArtikelGroepen(qint64 intArtikelGroepNummer) {
    NietGevonden = 0;
    if (intArtikelGroepNummer != 0) {
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    std::shared_ptr<platform::RecordSet> rs;
    if (DatabaseVerbinding)
        if (auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM TABELE ORDER BY art_groep")))
            rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &tabelE()));
    SetCurrentRecord(rs);
    return rs;
}

std::optional<ArtikelGroepen::Opslag>
ArtikelGroepen::BewaarArtikelGroep(const Groep& g, const Rekeningen& oud, std::optional<qint64> oudNummer) {
    if (!DatabaseVerbinding) return std::nullopt;
    if (g.nummer != 0 && (!g.rekeningen[0] || !g.rekeningen[1] || !g.rekeningen[2]))
        return Opslag::Onvolledig;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    if (!t.Ok()) return std::nullopt;
    const bool bestaat = Bestaat(g.nummer);
    const bool verhuist = oudNummer && *oudNummer != g.nummer && Bestaat(*oudNummer);
    bool ok = true;
    if (verhuist) {
        // A stored group that gets another number is moved as a whole, never into another
        // group's row, and only while no article refers to its old number.
        if (bestaat) return Opslag::BestaatAl;
        if (InGebruik(*oudNummer)) return Opslag::NummerInGebruik;
        ok = db.Exec(QStringLiteral("UPDATE TABELE SET art_groep=? WHERE art_groep=?"),
                     {g.nummer, *oudNummer});
    } else if (!oudNummer && bestaat) {
        return Opslag::BestaatAl;
    }
    const QVariantList waarden{g.nummer,
                               waarde(g.rekeningen[0]),
                               waarde(g.rekeningen[1]),
                               waarde(g.rekeningen[2]),
                               waarde(g.rekeningen[3]),
                               waarde(g.rekeningen[4])};
    // A new group is inserted whole; a stored (or just moved) one is updated.
    const bool nieuw = !bestaat && !verhuist;
    ok = ok && (nieuw ? statements().Insert(db, waarden) : statements().Update(db, waarden));
    // A name that reads as a number is not taken (the group keeps the name it had).
    if (ok && !g.naam.trimmed().isEmpty() && !MutatieSql::Getal(g.naam.trimmed()))
        ok = naamStatements().Update(db, {g.nummer, g.naam});
    // The group's invoice article lines (relation kind F, the VAT code in character 30 of the
    // description) move from the old account, or from account 0 when the column had none.
    for (size_t i = 0; ok && i < BTWCodes.size(); ++i) {
        const auto& nieuw = g.rekeningen[i];
        if (!nieuw || nieuw == oud[i]) continue;
        ok = db.Exec(QStringLiteral(
                         "UPDATE TABELB SET Reken=? WHERE SubAdmin='F' AND %1=? "
                         "AND Reken=? AND Art_Nummer IN (SELECT art_nummer FROM TABELF WHERE art_groep=?)")
                         .arg(FactuurOmschrijving::KlasseSql(QStringLiteral("Omschrijv"))),
                     {*nieuw, QString::number(BTWCodes[i]), oud[i].value_or(0), g.nummer}) &&
             pasTotalenAan(db, *nieuw, oud[i]);
    }
    if (!ok || !t.Commit()) return std::nullopt;
    return Opslag::Bewaard;
}

ArtikelGroepen::Verwijdering ArtikelGroepen::DeleteArtikelGroep(qint64 nummer) {
    NietGevonden = 0;
    if (nummer == 0) return Verwijdering::Commentaar;
    if (!DatabaseVerbinding) return Verwijdering::Fout;
    auto& db = *DatabaseVerbinding;
    platform::Transaction t(db);
    if (!t.Ok()) return Verwijdering::Fout;
    if (InGebruik(nummer)) return Verwijdering::InGebruik;
    return statements().Delete(db, {nummer}) && t.Commit() ? Verwijdering::Verwijderd : Verwijdering::Fout;
}

bool ArtikelGroepen::InGebruik(qint64 nummer) {
    return DatabaseVerbinding &&
           heeft(QStringLiteral("SELECT 1 FROM TABELF WHERE art_groep=? LIMIT 1"), {nummer});
}

bool ArtikelGroepen::Bestaat(qint64 nummer) {
    return DatabaseVerbinding &&
           heeft(QStringLiteral("SELECT 1 FROM TABELE WHERE art_groep=? LIMIT 1"), {nummer});
}

bool ArtikelGroepen::VerwijderOnvolledigeGroepen() {
    return DatabaseVerbinding &&
           DatabaseVerbinding->Exec(QStringLiteral(
               "DELETE FROM TABELE WHERE (art_gr_naa IS NULL OR art_gr_bt0 IS NULL OR art_gr_bt1 IS NULL OR "
               "art_gr_bt2 IS NULL) AND (art_groep IS NULL OR NOT EXISTS "
               "(SELECT 1 FROM TABELF WHERE TABELF.art_groep = TABELE.art_groep))"));
}

std::optional<ArtikelGroepen::Rekeningen> ArtikelGroepen::LeesRekeningen(qint64 nummer) {
    if (!DatabaseVerbinding) return std::nullopt;
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT art_gr_bt0, art_gr_bt1, art_gr_bt2, art_gr_bt5, art_gr_bt6 FROM TABELE WHERE art_groep=?"),
        {nummer});
    if (!q || !q->next()) return std::nullopt;
    Rekeningen r;
    for (int i = 0; i < 5; ++i)
        if (!q->value(i).isNull()) r[size_t(i)] = qint64(std::llround(q->value(i).toDouble()));
    return r;
}

bool ArtikelGroepen::ArtikelRegelsMetBTWCode(int code) {
    return DatabaseVerbinding &&
           heeft(QStringLiteral("SELECT 1 FROM TABELB WHERE BTW_CODE=? AND Art_Nummer<>0 LIMIT 1"), {code});
}

std::optional<qint64> ArtikelGroepen::OmzetRekening(qint64 artikel, int code) {
    if (!DatabaseVerbinding || code < 0 || code > 9) return std::nullopt;
    const QVariant v = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT E.ART_GR_BT%1 FROM TABELE E, TABELF F WHERE E.ART_GROEP=F.ART_GROEP AND F.ART_NUMMER=?")
            .arg(code),
        {artikel});
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 r = v.toString().trimmed().toLongLong(&ok);
    return ok && r > 0 ? std::optional<qint64>(r) : std::nullopt;
}
