// Saving one booking line from the booking screen: the insert with its shift of the later lines,
// the extra line typed between two lines, and the rewrite of a line. Each runs in one
// transaction; the globals the store leaves for the caller change only when the save succeeded
// (apart from the line preparation, which the caller reads either way).
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/module1ext.h"

#include <algorithm>

using namespace module1ext;
using MutatieSql::Tekst;
using MutatieSql::Waarden;

namespace {

// The current line as the preparation leaves it.
struct Lijn {
    QString dagboek;         // S
    QString soort;           // DB_Soort
    qint64 dagboekTegen = 0; // the journal's contra account, 0 for none
    qint64 rekening = 0;
    qint64 document = 0;
    bool inkoopOfVerkoop() const { return soort == "I" || soort == "V"; }
};

// The amount a line of this journal stores: a normal journal's line without relation kind is
// booked net of its VAT, every other line as given. The rewrite and the extra line follow the
// same rule, so rewriting a line unchanged keeps its amount.
platform::Bedrag opTeSlaanBedrag(const Lijn& l) {
    return l.soort == "N" && HuidigeSubAdmin.isEmpty() ? HuidigBedrag - HuidigBTWBedrag : HuidigBedrag;
}

// The columns every save writes from the current line.
Waarden regelWaarden(const Lijn& l, qint64 tegen) {
    return {{"periode", HuidigePeriode},
            {"Reken", l.rekening},
            {"Tegen_REKE", tegen},
            {"SubAdmin", Tekst(HuidigeSubAdmin)},
            {"Relat", HuidigRelatieNummer},
            {"Faktuur", l.document},
            {"KOSTPLAATS", HuidigeKostenPlaats},
            {"Datum", HuidigeBoekingsDatum},
            {"Bedrag", QVariant::fromValue(opTeSlaanBedrag(l))},
            {"Omschrijv", Tekst(HuidigeOmschrijving.trimmed())},
            {"BTW_CODE", HuidigeBTWCode},
            {"BTW_REK", HuidigBTWRekening},
            {"BTW_BEDRAG", QVariant::fromValue(HuidigBTWBedrag)}};
}

std::optional<qint64> regelNummer(platform::Database& db) {
    const auto n = MutatieSql::Nummer(HuidigRegelNummer);
    if (!n || *n < 1) {
        db.Refuse(MutatieSql::GeenNummer(HuidigRegelNummer, "regelnummer"));
        return std::nullopt;
    }
    return n;
}

// The line preparation every save begins with: the document number, the contra account of the
// line and of the relation, and the relation kind of a purchase or sales line booked on another
// account than the journal's own. Refuses (nothing changed) a line it cannot store.
std::optional<Lijn> bereidVoor(qint64& tegenRekening) {
    auto& db = *DatabaseVerbinding;
    Lijn l;
    l.dagboek = HuidigDagboek.value(0).trimmed();
    l.soort = HuidigDagboek.value(1).trimmed();
    const QString tegenTekst = HuidigDagboek.value(2).trimmed();
    if (l.dagboek.isEmpty()) {
        db.Refuse(QStringLiteral("Er is geen dagboek gekozen."));
        return std::nullopt;
    }
    if (!tegenTekst.isEmpty()) {
        const auto t = MutatieSql::Nummer(tegenTekst);
        if (!t) {
            db.Refuse(MutatieSql::GeenNummer(tegenTekst, "tegenrekening"));
            return std::nullopt;
        }
        l.dagboekTegen = *t;
    }
    const auto rekening = MutatieSql::Nummer(HuidigRekeningNummer);
    if (!rekening) {
        db.Refuse(MutatieSql::GeenNummer(HuidigRekeningNummer, "rekeningnummer"));
        return std::nullopt;
    }
    l.rekening = *rekening;
    const QString document =
        HuidigFactuurNummer.trimmed().isEmpty() ? QStringLiteral("0") : HuidigFactuurNummer;
    const auto doc = MutatieSql::Nummer(document);
    if (!doc) {
        db.Refuse(MutatieSql::GeenNummer(document, "documentnummer"));
        return std::nullopt;
    }
    l.document = *doc;

    HuidigFactuurNummer = document;
    const bool metRelatie =
        HuidigRelatieNummer != 0 && (StandaardRekeningJN == "J" || HuidigeSubAdmin.isEmpty());
    HuidigeTegenRekening = metRelatie ? l.dagboekTegen : 0;
    tegenRekening = l.inkoopOfVerkoop() ? HuidigeTegenRekening : l.dagboekTegen;
    // With the standard contra account, a purchase or sales line on another account than the
    // journal's is booked without relation kind but keeps its relation number.
    if (l.inkoopOfVerkoop() && StandaardRekeningJN == "J" && HuidigRekeningNummer.trimmed() != tegenTekst)
        HuidigeSubAdmin.clear();
    return l;
}

} // namespace

bool mutatieboeken::InSertMutatieBoeken() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return false;
    auto& db = *DatabaseVerbinding;
    const auto l = bereidVoor(tegenRekening_);
    if (!l) return false;

    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    // The line number is taken inside the transaction: none given, or one past the end, is the
    // end; the lines from it up move up by one.
    const auto hoogste = MutatieSql::HoogsteRegel(db);
    if (!hoogste) return false;
    qint64 n = *hoogste + 1;
    if (!HuidigRegelNummer.trimmed().isEmpty()) {
        const auto gegeven = regelNummer(db);
        if (!gegeven) return false;
        n = std::min(*gegeven, n);
    }
    Waarden w = regelWaarden(*l, tegenRekening_);
    w.insert(w.begin(), {{"S", l->dagboek}, {"DB_Soort", l->soort}, {"Regel", n}});
    // An ordinary line has no article: the article of an invoice screen does not belong to it.
    w.push_back({"Art_Nummer", 0});
    w.push_back({"DICHT", false});
    if (!MutatieSql::SchuifOp(db, n) || !MutatieSql::VoegRegelIn(db, w) || !tx.Commit()) return false;

    HuidigBedrag = opTeSlaanBedrag(*l);
    HuidigRegelNummer = QString::number(n);
    return true;
}

bool mutatieboeken::InsertExtraBoekingsRegel() {
    if (!DatabaseVerbinding) return false;
    auto& db = *DatabaseVerbinding;
    const auto l = bereidVoor(tegenRekening_);
    if (!l) return false;
    const auto n = regelNummer(db);
    if (!n) return false;

    // The contra account of the extra line: the journal's in a normal journal, and in a purchase
    // or sales journal for a relation's line booked without relation kind; otherwise none.
    qint64 tegen = 0;
    if (l->soort == "N" || (l->inkoopOfVerkoop() && HuidigRelatieNummer != 0 && HuidigeSubAdmin.isEmpty()))
        tegen = l->dagboekTegen;

    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    const auto boven = MutatieSql::RegelBestaat(db, *n - 1);
    if (!boven) return false;
    if (!*boven)
        return db.Refuse(QStringLiteral("Er is geen regel %1 om een regel onder in te voegen.").arg(*n - 1));
    if (!MutatieSql::SchuifOp(db, *n)) return false;
    // The new line starts as the line above it (its journal and article) with the typed values.
    Waarden w = regelWaarden(*l, tegen);
    w.push_back({"Regel", *n});
    QStringList namen;
    QString fout;
    const auto params = MutatieSql::Opslag(w, namen, fout);
    if (!params) return db.Refuse(fout);
    QStringList vragen;
    for (qsizetype i = 0; i < namen.size(); ++i)
        vragen << "?";
    if (!db.Exec("INSERT INTO TABELB (S, DB_Soort, Art_Nummer, DICHT, " + namen.join(",") +
                     ") SELECT S, DB_Soort, Art_Nummer, 0, " + vragen.join(",") +
                     " FROM TABELB WHERE Regel=? LIMIT 1",
                 *params + QVariantList{*n - 1}) ||
        !tx.Commit())
        return false;
    HuidigRegelNummer = QString::number(*n + 1);
    return true;
}

bool mutatieboeken::ReplaceMutatieBoekenVanuitBoekingengeenFactuur() {
    if (!DatabaseVerbinding) return false;
    auto& db = *DatabaseVerbinding;
    const auto l = bereidVoor(tegenRekening_);
    if (!l) return false;
    const auto n = regelNummer(db);
    if (!n) return false;

    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    // A line is addressed by its journal and number: a number that names another journal's line
    // (or none) changes nothing and is not silently "saved".
    if (!MutatieSql::WerkRegelsBij(db, regelWaarden(*l, tegenRekening_), "S=? AND Regel=?", {l->dagboek, *n}))
        return false;
    if (db.RowsAffected() == 0) return db.Refuse(MutatieSql::RegelNietVanDagboek(db, *n, l->dagboek));
    return tx.Commit();
}
