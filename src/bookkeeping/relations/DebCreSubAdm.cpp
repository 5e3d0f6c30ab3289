/*
 * Moves the relation settings between the one row of TABELA and the shared RelatieVoorkeuren,
 * whose fields are texts. Reading fills those fields, with a default for a null column, and makes
 * the record set the current record; writing turns the texts back into column values and updates
 * the row in one transaction, inserting it first when the table is empty. The address position
 * lives in the same row but has its own calls, which keep the last known value in AdresPositie and
 * fall back on it when nothing can be read.
 */
#include "bookkeeping/relations/DebCreSubAdm.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/RecordSet.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <QCoreApplication>

using namespace module1ext;

namespace {

const platform::Table& tabelA() {
    return *AdminSchema::Tabel(QStringLiteral("TABELA"));
}

// Fifteen significant digits keep binary noise out of the text: 0.1 stays 0.1, shown with
// DecimaalTeken in place of the point.
QString getalTekst(const QVariant& v) {
    QString s = QString::number(v.toDouble(), 'g', 15);
    s.replace('.', DecimaalTeken);
    return s;
}

// The locale-aware numeric test of a whole text (empty is not numeric).
bool numeriek(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return false;
    // A throwaway Real column lets the schema's own conversion decide what counts as a number.
    platform::Column c{QStringLiteral("getal"), platform::ColType::Real};
    return platform::Schema::ToStorage(c, tekst.trimmed()).ok();
}

} // namespace

// Null means no open database or a failed query; the settings and the current record are then left
// as they were.
std::shared_ptr<platform::RecordSet> DebCreSubAdm::GetDebCreSubAdm() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM TABELA"));
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &tabelA()));
    q.reset();
    auto& v = RelatieVoorkeuren;
    if (rs->Eof()) {
        v.DEB_DAGEN = v.CRE_DAGEN = v.SUB_DAGEN = QStringLiteral("0");
        for (QString* s : {&v.DEB_AANMAA, &v.CRE_AANMAA, &v.SUB_AANMAA, &v.DEB_MEMO, &v.CRE_MEMO, &v.SUB_MEMO,
                           &v.DEB_N_AFDR, &v.DEB_PAK_PA, &v.DEB_BTW, &v.DEB_INCLUS, &v.Kostplaats})
            s->clear();
        v.DEB_KORTIN = QStringLiteral("0");
        // An empty table still yields a record set, so the caller can tell it from a failure.
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    auto getal = [&](const char* k, const char* leeg) {
        return rs->IsNull(k) ? QString::fromLatin1(leeg) : getalTekst(rs->Value(k));
    };
    auto tekst = [&](const char* k, const char* leeg) {
        return rs->IsNull(k) ? QString::fromLatin1(leeg) : rs->Value(k).toString();
    };
    v.DEBBTWrek = getal("DebBTWRek", "0");
    v.CREBTWrek = getal("CREBTWRek", "0");
    v.SUBBTWrek = getal("SUBBTWRek", "0");
    v.DEB_DAGEN = getal("Deb_Dagen", "0");
    v.CRE_DAGEN = getal("Cre_dagen", "0");
    v.SUB_DAGEN = getal("Sub_dagen", "0");
    v.DEB_AANMAA = tekst("Deb_Aanmaa", "N");
    v.CRE_AANMAA = tekst("Cre_Aanmaa", "N");
    v.SUB_AANMAA = tekst("Sub_Aanmaa", "N");
    v.DEB_MEMO = tekst("Deb_Memo", "N");
    v.CRE_MEMO = tekst("Cre_Memo", "N");
    v.SUB_MEMO = tekst("Sub_Memo", "N");
    v.DEB_N_AFDR = tekst("Deb_N_Afdr", "");
    v.DEB_PAK_PA = tekst("Deb_Pak_pa", "");
    v.DEB_BTW = tekst("Deb_BTW", "");
    v.DEB_INCLUS = tekst("Deb_inclus", "");
    // A null discount becomes an empty text where the other numbers become 0; saving that empty
    // text stores 0.
    v.DEB_KORTIN = getal("Deb_Kortin", "");
    v.Kostplaats = tekst("Kostplaats", "J");
    SetCurrentRecord(rs);
    return rs;
}

bool DebCreSubAdm::ReplaceDebCreSubAdm() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return false;
    auto& db = *DatabaseVerbinding;
    const auto& v = RelatieVoorkeuren;
    // The text is cut before it is tested, leading spaces counted: with length 2, "120" gives 12.
    // What is not a number is stored as 0.
    auto getal = [](const QString& s, int lengte) -> QVariant {
        const QString deel = s.left(lengte);
        return numeriek(deel) ? QVariant(deel.trimmed()) : QVariant(0);
    };
    const QString korting = v.DEB_KORTIN.left(5);
    const std::vector<std::pair<const char*, QVariant>> kolommen{
        {"DebBTWRek", getal(v.DEBBTWrek, 5)},
        {"CREBTWRek", getal(v.CREBTWrek, 5)},
        {"SUBBTWRek", getal(v.SUBBTWrek, 5)},
        {"Deb_Dagen", getal(v.DEB_DAGEN, 2)},
        {"Cre_dagen", getal(v.CRE_DAGEN, 2)},
        {"Sub_dagen", getal(v.SUB_DAGEN, 2)},
        {"Deb_Aanmaa", v.DEB_AANMAA},
        {"Cre_Aanmaa", v.CRE_AANMAA},
        {"Sub_Aanmaa", v.SUB_AANMAA},
        {"Deb_Memo", v.DEB_MEMO},
        {"Cre_Memo", v.CRE_MEMO},
        {"Sub_Memo", v.SUB_MEMO},
        {"Deb_N_Afdr", v.DEB_N_AFDR},
        {"Deb_Pak_pa", v.DEB_PAK_PA},
        {"Deb_BTW", v.DEB_BTW},
        {"Deb_inclus", v.DEB_INCLUS},
        {"Deb_Kortin",
         !korting.contains('#') && numeriek(korting) ? QVariant(korting.trimmed()) : QVariant(0)},
        {"Kostplaats", v.Kostplaats},
    };
    // One loop fills both lists, so each value stands at its column's place. The static statement
    // keeps the names of the first call, which requires the column order to stay fixed.
    QStringList namen;
    QVariantList waarden;
    for (const auto& [kolom, waarde] : kolommen) {
        namen << QLatin1String(kolom);
        waarden << waarde;
    }
    // The settings row is the table's only row: no key picks it.
    static const platform::TableStatements st(tabelA(), {}, namen);
    // Only serves to make the row exist: the 3 it puts in Deb_Dagen is overwritten by the update
    // that follows in the same transaction.
    static const platform::TableStatements nieuw(tabelA(), {}, {QStringLiteral("Deb_Dagen")});
    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    const QVariant aantal = db.Scalar(QStringLiteral("SELECT count(*) FROM TABELA"));
    if (!aantal.isValid()) return false;
    if (aantal.toInt() == 0 && !nieuw.Insert(db, {3})) return false;
    if (!st.Update(db, waarden)) return false;
    if (!tx.Commit()) return false;
    // Pending events run after the commit, so their handlers can run before the caller gets its
    // result.
    QCoreApplication::processEvents();
    return true;
}

namespace AdresPositieInstelling {

// Writes before it reads: a null position is first stored as 30. Without a row AdresPositie keeps
// its value.
int Lees() {
    if (!DatabaseVerbinding) return AdresPositie;
    DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELA SET Positie = 30 WHERE Positie IS NULL"));
    const QVariant v = DatabaseVerbinding->Scalar(QStringLiteral("SELECT Positie FROM TABELA"));
    if (v.isValid() && !v.isNull()) AdresPositie = v.toInt();
    return AdresPositie;
}

// Reads without storing a default, so a null position leaves both the table and AdresPositie
// unchanged.
int Neem() {
    if (!DatabaseVerbinding) return AdresPositie;
    const QVariant p = DatabaseVerbinding->Scalar(QStringLiteral("SELECT Positie FROM TABELA"));
    if (p.isValid() && !p.isNull()) AdresPositie = p.toInt();
    return AdresPositie;
}

// Takes 0 to 99; AdresPositie follows only once the update has succeeded.
bool Bewaar(int positie) {
    if (positie < 0 || positie > 99 || !DatabaseVerbinding) return false;
    static const platform::TableStatements st(tabelA(), {}, {QStringLiteral("Positie")});
    if (!st.Update(*DatabaseVerbinding, {positie})) return false;
    AdresPositie = positie;
    return true;
}

} // namespace AdresPositieInstelling
