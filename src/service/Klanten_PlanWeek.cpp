// The plan-week operations of Klanten and Machine and the plan-week entry's store.
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/TableStatements.h"
#include "platform/TekstVouw.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/PlanWeek.h"
#include "service/ToonWeek.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QSqlQuery>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

using PlanWeek::Statussen;
using platform::RecordSet;

namespace {

platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// An empty status becomes a NULL of string type rather than "". leesStand turns NULL back into an
// empty status, so the two stay distinct and an unchanged pair compares as equal.
QVariant alsWaarde(const PlanWeek::Status& s) {
    return s ? QVariant(*s) : QVariant(QMetaType(QMetaType::QString));
}

// Weeks and statuses from one read of one row, so they belong together when PlanWeek works out the
// new statuses.
struct KlantStand {
    QString weken; // Field27 as stored
    Statussen status;
};

// The customer's stored weeks and statuses (its first row); nullopt when it has no row or the
// read failed (`fout` tells which).
std::optional<KlantStand> leesStand(const QString& nummer, bool* fout) {
    *fout = false;
    auto q = db().Query(
        QStringLiteral("SELECT Field27, Field30, Field31 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"),
        {nummer.trimmed()});
    // Both nullopt cases look alike to the caller, so `fout` separates them: callers return !fout,
    // which makes a missing customer a success and a failed read a failure.
    if (!q) {
        *fout = true;
        return std::nullopt;
    }
    if (!q->next()) return std::nullopt;
    // `i` is the position in the SELECT: 1 is Field30 and 2 is Field31.
    auto status = [&](int i) {
        const QVariant v = q->value(i);
        return v.isNull() ? PlanWeek::Status() : PlanWeek::Status(v.toString());
    };
    return KlantStand{q->value(0).toString(), {status(1), status(2)}};
}

// Writes both statuses together, so the caller passes the full pair even when only one has
// changed.
bool schrijfStatus(const QString& nummer, const Statussen& s) {
    static const platform::TableStatements st(
        Klanten::Tabel(), {QStringLiteral("Field1")},
        {QStringLiteral("Field1"), QStringLiteral("Field30"), QStringLiteral("Field31")});
    return st.Update(db(), {nummer.trimmed(), alsWaarde(s.eerste), alsWaarde(s.tweede)});
}

// A LIKE pattern that finds texts beginning with `tekst`, its own % and _ taken as themselves.
QString beginPatroon(const QString& tekst) {
    // The user's own wildcards get a backslash before the closing % is added, which leaves that %
    // as the only wildcard: 5_a becomes 5\_a, goes through Vouw and then gets its %.
    QString p;
    for (const QChar c : tekst) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) p += QLatin1Char('\\');
        p += c;
    }
    return platform::TekstVouw::Vouw(p) + QLatin1Char('%');
}

// Gives nullptr when the form does not exist or is not loaded, so the result must be tested before
// its controls are used.
frmVorerezIrerized* thuis() {
    auto* s = FormRegistry::Find<frmVorerezIrerized>();
    return s && s->IsLoaded() ? s : nullptr;
}

} // namespace

bool Klanten::UpdatePlanWeekinKlanten(const QString& nummer) {
    using namespace module1ext;
    // Stores the weeks only. The statuses follow in UpdateField30enField31inKlanten, which
    // BewaarPlanWeken calls next.
    return ZetPlanWeken(nummer, PlanWeek::Opslag(KlantPlanWeek1, KlantPlanWeek2));
}

bool Klanten::UpdateField30enField31inKlanten(const QString& nummer) {
    using namespace module1ext;
    bool fout = false;
    const auto stand = leesStand(nummer, &fout);
    if (!stand) return !fout; // no such customer: nothing to change
    // Carries the weeks from before and after the entry, so the OudeKlantPlanWeek values must
    // still be the former ones when this runs.
    PlanWeek::Invoer in;
    in.oud1 = OudeKlantPlanWeek1;
    in.oud2 = OudeKlantPlanWeek2;
    in.week1 = KlantPlanWeek1;
    in.week2 = KlantPlanWeek2;
    in.bezoek = HuidigeActie == QLatin1String("Invoeren");
    in.vanOverzicht = HerkomstPlanWeekOverzicht;
    in.gekozen = GekozenPlanWeek;
    const Statussen nieuw = PlanWeek::NaInvoer(stand->status, in);
    // An unchanged pair counts as done and writes nothing.
    return nieuw == stand->status || schrijfStatus(nummer, nieuw);
}

namespace {
// The statuses after a visit or report; a week set "klaar" also stores *bezoekDatum as the last
// visit, unless bezoekDatum is null.
bool naBezoek(const QString& nummer, const QString& soort, const QString& planWeek,
              const QString* bezoekDatum) {
    using namespace module1ext;
    bool fout = false;
    const auto stand = leesStand(nummer, &fout);
    if (!stand) return !fout;
    // Set by NaBezoek to tell whether the visit date has to be stored as well.
    bool datum = false;
    // Gets the plan weeks twice: as the card in memory holds them and as the row holds them now.
    // KlantGegevens must therefore belong to the customer `nummer`.
    const Statussen nieuw = PlanWeek::NaBezoek(stand->status, soort, KlantGegevens.PlanWeken, stand->weken,
                                               planWeek, HerkomstPlanWeekOverzicht, &datum);
    // Date and statuses form one unit: if the status write fails, the method returns before Commit
    // and the new date is not kept without its status.
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    if (datum && bezoekDatum && !Klanten::ZetLaatsteBezoek(nummer, *bezoekDatum)) return false;
    if (nieuw != stand->status && !schrijfStatus(nummer, nieuw)) return false;
    return tx.Commit();
}
} // namespace

bool Klanten::UpdateSBinKlanten(const QString& nummer, const QString& soort, const QString& planWeek,
                                const QString& bezoekDatum) {
    // The pointer is never null on this path, so a week set "klaar" stores bezoekDatum as given,
    // the empty default included.
    return naBezoek(nummer, soort, planWeek, &bezoekDatum);
}

bool Klanten::ZetServiceBeurtKlaar(const QString& nummer, const QString& planWeek) {
    // The null pointer keeps naBezoek from writing Field28, even when a week becomes "klaar".
    return naBezoek(nummer, QStringLiteral("SB"), planWeek, nullptr);
}

std::shared_ptr<RecordSet> Klanten::GetKLantenvoorPlanWeek(int selectie, const QString& /*klantnummer*/,
                                                           int /*kolom*/) {
    using namespace module1ext;
    NietGevonden = 0;
    ToonWeek periode;
    periode.Gettoonweek(1);
    // Remembers the outcome of the period read and puts it back after the query, so NietGevonden
    // tells the caller about the period. A failure there does not stop the list.
    const int fout = NietGevonden;
    static const QLatin1String status[] = {PlanWeek::Klaar, PlanWeek::Pland, PlanWeek::Wacht};
    // The clamp keeps the index inside the three statuses: -1 picks the first and 5 the last.
    const QString s = status[std::clamp(selectie, 0, 2)];
    // SQLite tests the conditions of a pass over the table in the order written: a typed filter,
    // which passes few rows, comes first, so the rows it turns away have only their first columns
    // read and never the statuses at the end of the row.
    QString waar;
    // The values must follow the order of the question marks: first the filter patterns, then the
    // status twice. With only a postcode filled in, that is its pattern, "wacht", "wacht".
    QVariantList params;
    if (selectie == 2) {
        // A box of blanks filters nothing; the place keeps its inner and trailing blanks.
        const QString postcode = PlanFilterPostcode.trimmed();
        const QString plaats = PlanFilterPlaats.trimmed().isEmpty() ? QString() : PlanFilterPlaats;
        for (const auto& [veld, tekst] : {std::pair{"Field4", postcode}, std::pair{"Field5", plaats}}) {
            if (tekst.isEmpty()) continue;
            // Comes before the query that uses the condition from Lijkt. A failure ends the method
            // without setting CurrentRecord().
            if (!platform::TekstVouw::Registreer(db())) return nullptr;
            // Each condition carries its own trailing AND because a fixed condition always
            // follows; without filters `waar` is simply empty.
            waar += platform::TekstVouw::Lijkt(QLatin1String(veld)) + QStringLiteral(" AND ");
            params << beginPatroon(tekst);
        }
    }
    params << s << s;
    // The brackets are needed since AND binds tighter than OR. A NULL in Field27 is dropped too,
    // as a comparison with NULL is not true.
    const QString sql =
        QStringLiteral("SELECT ID, Field1, Field2, Field3, Field4, Field5, Field27, Field30, Field31 "
                       "FROM Klanten WHERE ") +
        waar + QStringLiteral("(Field30 = ? OR Field31 = ?) AND trim(Field27) <> '' ORDER BY Field27, ID");
    auto q = db().Query(sql, params);
    NietGevonden = fout;
    if (!q) {
        // An empty set takes the place of the former one, so CurrentRecord() does not go on
        // offering an earlier selection.
        SetCurrentRecord(std::make_shared<RecordSet>());
        return nullptr;
    }
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

// Passes the customer's new weeks on to the machines only when the current machine still had the
// customer's old weeks. A machine with weeks of its own is left alone, and at most a message is
// shown.
bool Machine::PutVorerezIrerizedInMachine(const QString& nummer) {
    using namespace module1ext;
    const QString klant = nummer.trimmed();
    // The current machine is the one the machine summary shows.
    if (auto* s = thuis(); s && s->ListView2->topLevelItemCount() > 0) {
        bool ok = false;
        // HuidigMachineNummer changes only when the first column holds a number, and it keeps that
        // value after this method.
        const int n = s->ListView2->topLevelItem(0)->text(0).trimmed().toInt(&ok);
        if (ok) HuidigMachineNummer = n;
    }
    // coalesce makes a machine without weeks read as "", so only a missing row gives no value.
    const QVariant huidig = db().Scalar(
        QStringLiteral(
            "SELECT trim(coalesce(Field19, '')) FROM Machine WHERE Field2 = ? AND Field3 = ? ORDER BY ID "
            "LIMIT 1"),
        {klant, QString::number(HuidigMachineNummer)});
    if (!huidig.isValid() && !db().LastError().isEmpty()) return false;
    if (!huidig.isValid() || huidig.isNull()) return true; // no current machine: nothing to copy to
    const QString weken = huidig.toString();
    if (weken == PlanWeek::Tekst(OudeKlantPlanWeek1, OudeKlantPlanWeek2).trimmed()) {
        std::map<QString, QString> nieuw;
        // Decides once for each different text instead of once for each machine. `nieuw` maps the
        // trimmed old text to its replacement.
        auto q = db().Query(
            QStringLiteral("SELECT DISTINCT trim(coalesce(Field19, '')) FROM Machine WHERE Field2 = ?"), {klant});
        if (!q) return false;
        while (q->next()) {
            const QString oud = q->value(0).toString();
            const auto kopie = PlanWeek::KopieNaarMachine(oud, OudeKlantPlanWeek1, OudeKlantPlanWeek2,
                                                          KlantPlanWeek1, KlantPlanWeek2);
            // No copy, or a copy equal to the old text, stays out of the map and so causes no
            // write.
            if (kopie && *kopie != oud) nieuw[oud] = *kopie;
        }
        return ZetMachineWeken(klant, nieuw);
    }
    // BewaarPlanWeken has already stored the new weeks by now, so a machine that matches them
    // gives no message even though it differed from the old ones.
    const QVariant klantWeken = db().Scalar(
        QStringLiteral("SELECT Field27 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"), {klant});
    if (!klantWeken.isValid() && !db().LastError().isEmpty()) return false;
    if (weken != klantWeken.toString().trimmed())
        MDIForm1::Instance().Mededeling(QString::fromLatin1(MachinePlanWeekWijktAf), Kleur::Rood, Kleur::Wit,
                                        1);
    // The deviation is only reported; returning true lets the save go on.
    return true;
}

namespace module1ext {

// Saves a plan-week entry as one transaction. The customer's weeks are written first because the
// machine step reads Field27 back, and the shared week values change only after the commit, so a
// failed save leaves them as they were for another try.
bool BewaarPlanWeken(const QString& klantnummer) {
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    Klanten k;
    Machine m;
    // The chain stops at the first step that fails, and Commit is reached only when all of them
    // succeeded.
    if (!k.UpdatePlanWeekinKlanten(klantnummer) || !k.UpdateField30enField31inKlanten(klantnummer) ||
        !m.PutVorerezIrerizedInMachine(klantnummer) || !BerekenServiceBeurtenPerJaar(klantnummer) ||
        !tx.Commit())
        return false;
    // Brings the values in memory in line with the stored form: an empty first week with a second
    // week of 12 ends as first week 12 and an empty second.
    const QString opslag = PlanWeek::Opslag(KlantPlanWeek1, KlantPlanWeek2);
    KlantPlanWeek1 = PlanWeek::Eerste(opslag);
    KlantPlanWeek2 = PlanWeek::Tweede(opslag);
    // The saved weeks become the old ones for the next entry. Without this the next save would
    // compare the machines with outdated weeks and could skip the copy.
    OudeKlantPlanWeek1 = KlantPlanWeek1;
    OudeKlantPlanWeek2 = KlantPlanWeek2;
    return true;
}

} // namespace module1ext
