/*
 * Works with plan weeks, texts such as "12-24" with the week number in front and two year digits
 * behind; two of them share one column as "12-24 38-24". The functions in PlanWeek split, join,
 * compare and roll these texts and derive the statuses, without touching the database or the
 * screen. Those in module1ext apply them to the customer and its machines. VerschuifPlanWeekKlant
 * leaves in PlanWeekVerschoven which weeks moved, and VerschuifPlanWeekMachines reads that
 * together with the OudeKlantPlanWeek texts.
 */
#include "service/PlanWeek.h"

#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/module1ext.h"

#include <QSqlQuery>
#include <QTreeWidget>
#include <map>
#include <vector>

namespace PlanWeek {

namespace {
// Week number (characters 1-2) of a week text.
QString nummer(const QString& week) {
    return week.left(2);
}
bool isSB(const QString& soort) {
    return soort == QLatin1String("SB") || soort == QLatin1String("S.B.");
}
} // namespace

QString Eerste(const QString& weken) {
    return weken.trimmed().mid(0, 5);
}

// The second week starts at position 6, after five characters and a blank; with a single week
// stored the result is empty.
QString Tweede(const QString& weken) {
    return weken.trimmed().mid(6, 5);
}

// The blank is there even when a week is missing: two empty weeks give " " and a lone first week
// "12-24 ". Comparisons and length tests therefore trim first.
QString Tekst(const QString& week1, const QString& week2) {
    return week1.trimmed() + QLatin1Char(' ') + week2.trimmed();
}

// A lone second week moves to the front: "" and "38-24" become "38-24 ". That way a trimmed length
// of 5 means one week, in first place.
QString Opslag(const QString& week1, const QString& week2) {
    if (week1.trimmed().isEmpty() && !week2.trimmed().isEmpty()) return Tekst(week2, QString());
    return Tekst(week1, week2);
}

// Puts the year in front so that plain text order follows year and then week: "50-24" gives
// "2450", which sorts before "2503" from "03-25".
QString Sleutel(const QString& week) {
    return week.mid(3, 2) + week.mid(0, 2);
}

// Week 53 is refused, so "53-24" is false. The comparison with '9' keeps out digits of other
// scripts that isDigit would let through.
bool IsWeek(const QString& week) {
    if (week.size() != 5 || week[2] != QLatin1Char('-')) return false;
    for (int i : {0, 1, 3, 4})
        if (!week[i].isDigit() || week[i].unicode() > '9') return false;
    const int n = week.left(2).toInt();
    return n >= 1 && n <= 52;
}

QString VolgendJaar(const QString& week) {
    // Two year digits: the year after 99 is 00.
    const int jaar = (week.mid(3, 2).toInt() + 1) % 100;
    return nummer(week) + QLatin1Char('-') + QStringLiteral("%1").arg(jaar, 2, 10, QLatin1Char('0'));
}

// Judges by length alone. BerekenServiceBeurtenPerJaar applies the same lengths in its own loop,
// so a change of the text format has to reach both.
int Beurten(const QString& machineWeken) {
    const auto n = machineWeken.trimmed().size();
    return n == 5 ? 1 : n == 11 ? 2 : 0;
}

// Both ends count, and a period may cross the new year: "50-24" lies between "48-24" and "03-25".
// The length test keeps out an empty week, which would otherwise match an empty period.
bool InPeriode(const QString& week, const QString& begin, const QString& einde) {
    const QString s = Sleutel(week);
    return s.size() == 4 && s >= Sleutel(begin) && s <= Sleutel(einde);
}

Statussen NaInvoer(Statussen nu, const Invoer& in) {
    const QString oud[2] = {in.oud1.trimmed(), in.oud2.trimmed()};
    const QString week[2] = {in.week1.trimmed(), in.week2.trimmed()};
    Status* status[2] = {&nu.eerste, &nu.tweede};
    for (int k = 0; k < 2; ++k) {
        // Just a week entered where there was none starts waiting; one that replaces another week
        // keeps the status it had.
        if (!in.bezoek && oud[k].isEmpty() && !week[k].isEmpty() && !in.vanOverzicht)
            *status[k] = QString(Wacht);
        if (in.bezoek && !week[k].isEmpty() && week[k] == in.gekozen) *status[k] = QString(Klaar);
        if (week[k].isEmpty()) status[k]->reset();
    }
    // A lone second week is stored as the first: its status goes with it.
    if (week[0].isEmpty() && !week[1].isEmpty()) {
        nu.eerste = nu.tweede;
        nu.tweede.reset();
    }
    // With one week left, whichever field it was typed in, a second status would belong to
    // nothing.
    if (Opslag(week[0], week[1]).trimmed().size() == 5) nu.tweede.reset();
    return nu;
}

Statussen NaBezoek(Statussen nu, const QString& soort, const QString& klantWeken, const QString& opgeslagen,
                   const QString& planWeek, bool vanOverzicht, bool* datumZetten) {
    if (datumZetten) *datumZetten = false;
    const QString deel[2] = {Eerste(klantWeken), Tweede(klantWeken)};
    Status* status[2] = {&nu.eerste, &nu.tweede};
    // A visit without a kind sets the first status to waiting whichever week was planned; the loop
    // below then has no branch for it.
    if (soort.isEmpty()) nu.eerste = QString(Wacht);
    for (int k = 0; k < 2; ++k) {
        // A status changes solely for the week the visit was planned in, and when it was reached
        // from the overview. If both weeks equal planWeek, both change.
        if (deel[k] != planWeek || !vanOverzicht) continue;
        if (isSB(soort)) {
            *status[k] = QString(Klaar);
            if (datumZetten) *datumZetten = true;
        } else if (soort == Pland) {
            *status[k] = QString(Pland);
        }
    }
    if (opgeslagen.trimmed().size() == 5) nu.tweede.reset();
    return nu;
}

// Compares week and year: with "12-24" and "38-24" and "12-24" chosen, the result is "12-25" and
// "38-24" with verschoven {true, false}.
Rol RolKlant(const QString& week1, const QString& week2, const QString& gekozen) {
    Rol r{week1, week2, {}};
    QString* week[2] = {&r.week1, &r.week2};
    const QString sleutel = Sleutel(gekozen.trimmed());
    for (int k = 0; k < 2; ++k) {
        const QString w = week[k]->trimmed();
        if (w.isEmpty() || Sleutel(w) != sleutel) continue;
        r.verschoven[k] = true;
        *week[k] = VolgendJaar(w);
    }
    return r;
}

// Matches on the week number alone and takes the new year from the customer's old week, so a
// machine still at "12-23" moves with the customer's "12-24" straight to "12-25".
QString RolMachine(const QString& machineWeken, const std::array<bool, 2>& verschoven, const QString& oud1,
                   const QString& oud2) {
    QString week[2] = {Eerste(machineWeken), Tweede(machineWeken)};
    const QString oud[2] = {oud1.trimmed(), oud2.trimmed()};
    for (QString& w : week) {
        if (w.isEmpty()) continue;
        for (int k = 0; k < 2; ++k)
            if (verschoven[k] && !oud[k].isEmpty() && nummer(w) == nummer(oud[k])) {
                w = VolgendJaar(oud[k]);
                // One move is enough: a second old week with the same number must not be applied
                // to the week just rolled.
                break;
            }
    }
    if (week[0].isEmpty() && !week[1].isEmpty()) std::swap(week[0], week[1]);
    return Tekst(week[0], week[1]).trimmed();
}

// The pair is tried before the single weeks. With old weeks "12-24" and "38-24", a machine holding
// just "38-24" gets the new second week. When the customer had one old week the trimmed pair
// equals it, so that machine takes both new weeks. nullopt marks a machine whose weeks differ from
// the customer's.
std::optional<QString> KopieNaarMachine(const QString& machineWeken, const QString& oud1, const QString& oud2,
                                        const QString& week1, const QString& week2) {
    const QString m = machineWeken.trimmed();
    if (m == Tekst(oud1, oud2).trimmed()) return Tekst(week1, week2).trimmed();
    if (m == oud1.trimmed()) return week1.trimmed();
    if (m == oud2.trimmed()) return week2.trimmed();
    return std::nullopt;
}

} // namespace PlanWeek

namespace module1ext {

namespace {

// A home screen that is registered but not loaded counts as absent, so its grids are left alone.
frmVorerezIrerized* thuis() {
    auto* s = FormRegistry::Find<frmVorerezIrerized>();
    return s && s->IsLoaded() ? s : nullptr;
}

} // namespace

bool ZetMachineWeken(const QString& klantnummer, const std::map<QString, QString>& nieuw) {
    // Without entries the CASE below would have no WHEN, which is not valid SQL.
    if (nieuw.empty()) return true;
    // One statement: every machine changes from its own old text, never from a text just written.
    // A machine without weeks may hold NULL or "": both are the empty text here.
    QString sql = QStringLiteral("UPDATE Machine SET Field19 = CASE trim(coalesce(Field19, ''))");
    QVariantList params;
    QStringList plaatsen;
    for (const auto& [oud, weken] : nieuw) {
        sql += QStringLiteral(" WHEN ? THEN ?");
        params << oud << (weken.isNull() ? QStringLiteral("") : weken);
        plaatsen << QStringLiteral("?");
    }
    // The CASE has no ELSE and would give NULL for an unlisted text; the IN list keeps such
    // machines out of the update.
    sql += QStringLiteral(" END WHERE Field2 = ? AND trim(coalesce(Field19, '')) IN (%1)")
               .arg(plaatsen.join(QLatin1Char(',')));
    // Binding follows the placeholders: the old and new pairs, the customer, then the old texts
    // once more for IN.
    params << klantnummer.trimmed();
    for (const auto& [oud, weken] : nieuw)
        params << oud;
    return DatabaseVerbinding->Exec(sql, params);
}

void ResetPlanWeken() {
    KlantPlanWeek1.clear();
    KlantPlanWeek2.clear();
    OudeKlantPlanWeek1.clear();
    OudeKlantPlanWeek2.clear();
    PlanWeekVerschoven = {};
    PlanPeriodeBegin.clear();
    PlanPeriodeEinde.clear();
    PlanFilterPostcode.clear();
    PlanFilterPlaats.clear();
}

bool VerschuifPlanWeekMachines() {
    auto& db = *DatabaseVerbinding;
    // VerschuifPlanWeekKlant calls this while its own transaction is open, so Transaction has to
    // bear nesting.
    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    std::map<QString, QString> nieuw;
    {
        auto q = db.Query(
            QStringLiteral("SELECT DISTINCT trim(coalesce(Field19, '')) FROM Machine WHERE Field2 = ?"),
            {HuidigKlantNummer});
        if (!q) return false;
        while (q->next()) {
            const QString oud = q->value(0).toString();
            const QString weken =
                PlanWeek::RolMachine(oud, PlanWeekVerschoven, OudeKlantPlanWeek1, OudeKlantPlanWeek2);
            // Unchanged texts stay out of the map, so those machines are not rewritten.
            if (weken != oud) nieuw[oud] = weken;
        }
    }
    if (!ZetMachineWeken(HuidigKlantNummer, nieuw)) return false;
    if (!tx.Commit()) return false;
    // The machine card shows the current machine's weeks as stored now.
    if (auto* s = thuis(); s && HuidigMachineNummer > 0) {
        Machine m;
        if (m.GetMachine(HuidigKlantNummer, HuidigMachineNummer))
            s->MSHFlexGrid2->SetTextMatrix(19, 1, MachineGegevens.PlanWeken.trimmed());
    }
    return true;
}

bool VerschuifPlanWeekKlant(const QString& klantnummer) {
    auto& db = *DatabaseVerbinding;
    PlanWeekVerschoven = {};
    const auto rol = PlanWeek::RolKlant(KlantPlanWeek1, KlantPlanWeek2, GekozenPlanWeek);
    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    if (!Klanten::ZetPlanWeken(klantnummer, PlanWeek::Tekst(rol.week1, rol.week2))) return false;
    // Set before the machines are handled, because VerschuifPlanWeekMachines reads it; the failure
    // paths below clear it again.
    PlanWeekVerschoven = rol.verschoven;
    if ((rol.verschoven[0] || rol.verschoven[1]) && !VerschuifPlanWeekMachines()) {
        PlanWeekVerschoven = {};
        return false;
    }
    if (!tx.Commit()) {
        PlanWeekVerschoven = {};
        return false;
    }
    // The customer's weeks in memory change after the commit, so a failure leaves them equal to
    // what is stored.
    KlantPlanWeek1 = rol.week1;
    KlantPlanWeek2 = rol.week2;
    if (auto* s = thuis(); s && KlantGegevens.AantalMachines > 0 && s->ListView2->topLevelItemCount() > 0)
        s->ListView2->topLevelItem(0)->setText(2, rol.week1.trimmed() + QStringLiteral("    ") +
                                                      rol.week2.trimmed());
    return true;
}

} // namespace module1ext
