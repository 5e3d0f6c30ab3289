#include "service/ServHis.h"

#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QSqlQuery>

namespace {
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}
} // namespace

const platform::Table& ServHis::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("ServHis"));
}

std::shared_ptr<platform::RecordSet> ServHis::GetServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    auto q = machinenummer == -1
                 ? db().Query(
                       QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? ORDER BY Field4 DESC, ID DESC"),
                       {klantnummer.trimmed()})
                 : db().Query(QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? AND Field3 = ? "
                                             "ORDER BY Field4 DESC, ID DESC"),
                              {klantnummer.trimmed(), QString::number(machinenummer)});
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

bool ServHis::DeleteAlleServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    if (machinenummer < 1) return db().Refuse(QStringLiteral("Er is geen machine gekozen."));
    return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ? AND Field3 = ?"),
                     {klantnummer.trimmed(), QString::number(machinenummer)});
}

bool ServHis::DeleteServHisVanKlant(const QString& klantnummer) {
    module1ext::NietGevonden = 0;
    return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ?"), {klantnummer.trimmed()});
}

bool ServHis::VerAnderServHisNrinServHis(const QString& klantnummer, int verwijderd, int tot) {
    for (int n = verwijderd; n <= tot; ++n)
        if (!db().Exec(QStringLiteral("UPDATE ServHis SET Field3 = ? WHERE Field2 = ? AND Field3 = ?"),
                       {QString::number(n), klantnummer.trimmed(), QString::number(n + 1)}))
            return false;
    return true;
}

QString ServHis::ZonderApostrof(const QString& tekst) {
    QString t = tekst;
    return t.remove(QLatin1Char('\''));
}

std::optional<qint64> ServHis::InSertServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    auto& g = module1ext::ServiceGegevens;
    g.OpMerkingen = ZonderApostrof(g.OpMerkingen);
    const bool richting = module1ext::OmkeerRichting;
    module1ext::OmkeerRichting = false;
    const QString datum = module1ext::OmkeerFunctie(g.Datum);
    module1ext::OmkeerRichting = richting;
    static const platform::TableStatements st(
        Tabel(), {},
        {QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3"),
         QStringLiteral("Field4"), QStringLiteral("Field5"), QStringLiteral("Field6"),
         QStringLiteral("Field7"), QStringLiteral("Field8"), QStringLiteral("Field9"),
         QStringLiteral("Field10"), QStringLiteral("Field11"), QStringLiteral("Field12"),
         QStringLiteral("Field13"), QStringLiteral("Field14"), QStringLiteral("Field15")});
    // A visit without a date would sort nowhere in the history: refused like a failed statement.
    if (datum.isEmpty()) {
        db().Refuse(QStringLiteral("\"%1\" is geen datum (kolom Field4).").arg(g.Datum));
        module1ext::NietGevonden = 1;
        return std::nullopt;
    }
    const bool ok =
        st.Insert(db(), {module1ext::MachineGegevens.ArtikelNummer.left(8), klantnummer,
                         QString::number(machinenummer), datum.left(10), g.Monteur, g.SB.left(2),
                         g.ST.left(2), g.LV.left(2), g.AS.left(2), g.GAR.left(3), g.FIL.left(3),
                         g.DSF.left(3), g.ZOUT.left(4), g.OpMerkingen.left(90), g.NotaNummer.left(15)});
    if (!ok) {
        module1ext::NietGevonden = 1;
        return std::nullopt;
    }
    return db().Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

bool ServHis::ReplaceServHis(qint64 id) {
    module1ext::NietGevonden = 0;
    auto& g = module1ext::ServiceGegevens;
    g.OpMerkingen = ZonderApostrof(g.OpMerkingen);
    static const platform::TableStatements st(
        Tabel(), {QStringLiteral("ID")},
        {QStringLiteral("Field4"), QStringLiteral("Field5"), QStringLiteral("Field6"),
         QStringLiteral("Field7"), QStringLiteral("Field8"), QStringLiteral("Field9"),
         QStringLiteral("Field10"), QStringLiteral("Field11"), QStringLiteral("Field12"),
         QStringLiteral("Field13"), QStringLiteral("Field14"), QStringLiteral("Field15"),
         QStringLiteral("ID")});
    if (!st.Update(db(), {g.Datum.left(10), g.Monteur, g.SB.left(12), g.ST.left(2), g.LV.left(2),
                          g.AS.left(2), g.GAR.left(3), g.FIL.left(3), g.DSF.left(3), g.ZOUT.left(4),
                          g.OpMerkingen.left(90), g.NotaNummer.left(15), id}))
        return false;
    if (db().RowsAffected() == 0)
        return db().Refuse(QStringLiteral("ServHis: het ServHisIDnummer komt niet voor"));
    return true;
}

bool ServHis::DeleteServHis(qint64 id) {
    module1ext::NietGevonden = 0;
    if (db().Exec(QStringLiteral("DELETE FROM ServHis WHERE ID = ?"), {id})) return true;
    module1ext::NietGevonden = 1;
    return false;
}
