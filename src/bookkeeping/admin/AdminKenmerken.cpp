/*
 * Moves the administration's settings between the TABELA row and the process-wide values of
 * module1ext. GetAdministratieKenmerken fills those values from the row, and ReplaceAdminKenmerken
 * writes a fixed set of them back, inserting the row if there is none. The save stores whatever
 * the values hold at that moment, so read them first or the row is overwritten with something
 * else. The static functions work on single columns of a given connection and leave the
 * process-wide values alone.
 */
#include "bookkeeping/admin/AdminKenmerken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <QDate>
#include <map>

using namespace module1ext;

namespace {

// A number as the user's locale writes it (decimal comma).
QString getalTekst(const platform::RecordSet& rs, const char* kolom) {
    // A null stays an empty text, so it remains distinct from a stored 0.
    if (rs.IsNull(kolom)) return {};
    // Fifteen significant digits hide binary rounding: 0.1 shows as 0.1 and 12.5 becomes 12,5 when
    // DecimaalTeken is a comma.
    QString s = QString::number(rs.Double(kolom), 'g', 15);
    s.replace('.', DecimaalTeken);
    return s;
}

QString zonderPunten(QString s) {
    return s.remove('.');
}

const platform::Table& tabelA() {
    return *AdminSchema::Tabel("TABELA");
}

// The settings row has no key: there is one row, and the update writes it.
const platform::TableStatements& opdrachten() {
    // The order of these columns is the order of `waarden` in ReplaceAdminKenmerken. Values are
    // matched by position, so add, move or remove an entry in both lists together.
    static const platform::TableStatements s(
        tabelA(), {},
        {"Boekjaar", "Boekja_van", "Boekja_tot", "Bedrijf", "Adres", "PostCode", "WoonPlaats", "PB_Adres",
         "PB_PostCo", "PB_Plaats", "telefoon", "telefax", "bankrek", "postbank", "BTW_Nummer", "NUM_KVK",
         "nummersopfactuur", "Deb_G_RekR", "Deb_G_Perc", "VanDatum", "TotDatum"});
    return s;
}

// Writes of single columns of the one row.
const platform::TableStatements& kolomOpdracht(const QStringList& kolommen) {
    // One prepared set per column list, built at first use. The order of the names is part of the
    // key, and the references handed out stay valid because a std::map does not move its entries
    // when it grows.
    static std::map<QStringList, platform::TableStatements> opdrachten;
    auto it = opdrachten.find(kolommen);
    if (it == opdrachten.end()) it = opdrachten.try_emplace(kolommen, tabelA(), QStringList{}, kolommen).first;
    return it->second;
}

// The first value of a column of the row; invalid for no row or a failing statement.
QVariant kolomWaarde(platform::Database& db, const char* kolom) {
    // A column name cannot be bound as a parameter, so it is put into the SQL text itself; pass
    // only fixed names from the code.
    return db.Scalar(QStringLiteral("SELECT %1 FROM TABELA").arg(QLatin1String(kolom)));
}

QString alsPeriodeTekst(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

} // namespace

bool AdminKenmerken::HeeftInstellingen(platform::Database& db) {
    // The table is looked up first, so the count is not run without it. A failed count yields an
    // invalid value, which converts to 0 and so to false.
    return db.HasTable(QStringLiteral("TABELA")) &&
           db.Scalar(QStringLiteral("SELECT count(*) FROM TABELA")).toLongLong() > 0;
}

bool AdminKenmerken::VulOntbrekendeVersie(platform::Database& db) {
    // An invalid value also counts as null here, so the update is tried after a failed read as
    // well.
    if (!kolomWaarde(db, "versienum").isNull()) return true;
    return kolomOpdracht({QStringLiteral("versienum")}).Update(db, {1});
}

QString AdminKenmerken::OpgeslagenBoekjaar(platform::Database& db) {
    return kolomWaarde(db, "Boekjaar").toString();
}

QString AdminKenmerken::OpgeslagenBoekingsperiodeTot(platform::Database& db) {
    return kolomWaarde(db, "Boekja_tot").toString();
}

bool AdminKenmerken::ZetBoekingsperiode(platform::Database& db, const QString& van, const QString& tot) {
    return kolomOpdracht({QStringLiteral("Boekja_van"), QStringLiteral("Boekja_tot")}).Update(db, {van, tot});
}

AdminKenmerken::Periode AdminKenmerken::OpgeslagenRapportPeriode(platform::Database& db) {
    return {alsPeriodeTekst(kolomWaarde(db, "VanDatum")), alsPeriodeTekst(kolomWaarde(db, "TotDatum"))};
}

bool AdminKenmerken::InRapportPeriode(platform::Database& db, const QDate& datum) {
    // SQLite's date() gives yyyy-MM-dd, and text in that form sorts as dates do: 2024-02-10 falls
    // after 2024-01-31, while day-first text would sort by day. A null bound makes the comparison
    // null, so no row comes back and the answer is false.
    const QString iso = datum.toString("yyyy-MM-dd");
    const QVariant rij =
        db.Scalar(QStringLiteral("SELECT 1 FROM TABELA WHERE ? >= date(VanDatum) AND ? <= date(TotDatum)"), {iso, iso});
    return rij.isValid() && !rij.isNull();
}

std::optional<bool> AdminKenmerken::TotalenOverAlleBoekingen(platform::Database& db) {
    const QVariant v = kolomWaarde(db, "UpdateDel");
    // Kept apart from false, so the caller can tell an unknown state from totals known to be
    // partial.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt() != 0;
}

bool AdminKenmerken::ZetTotalenOverAlleBoekingen(platform::Database& db, bool overAlle) {
    return kolomOpdracht({QStringLiteral("UpdateDel")}).Update(db, {overAlle});
}

std::shared_ptr<platform::RecordSet> AdminKenmerken::GetAdministratieKenmerken() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto& db = *DatabaseVerbinding;
    // Kept on the connection, read on SQLite's own API: the start reads the settings row, some
    // eighty columns, and Qt's driver described every column anew at each read.
    auto q = db.QueryKept(QStringLiteral("SELECT * FROM TABELA"));
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromKept(*q, &tabelA()));
    // The values come from `rs` from here on; the kept query is let go before LeesVersie reads on
    // the same connection.
    q.reset();
    const bool leeg = rs->Eof();
    // Without a row this gives empty text, so values left from an earlier administration are
    // cleared.
    auto waarde = [&](const char* kolom) { return leeg ? QString() : rs->Text(kolom); };

    // The two fallbacks differ in form: day first without a row, year first for a null version.
    if (leeg)
        AdminVersieNum = "01-01-1990";
    else if (rs->IsNull("VERSIENUM"))
        AdminVersieNum = "1990-01-01";
    else
        AdminVersieNum = AdminSchema::LeesVersie(db);
    AdminBoekjaar = waarde("BOEKJAAR");
    BoekingsPeriodeVan = waarde("Boekja_van");
    BoekingsPeriodeTot = waarde("Boekja_tot");
    BedrijfsNaam = waarde("BEDRIJF");
    BedrijfsAdres = waarde("ADRES");
    BedrijfsPostcode = waarde("POSTCODE");
    BedrijfsPlaats = waarde("WOONPLAATS");
    BedrijfsPostbus = waarde("POSTBUS");
    BedrijfsPBAdres = waarde("PB_ADRES");
    BedrijfsPBPostcode = waarde("PB_POSTCO");
    BedrijfsPBPlaats = waarde("PB_PLAATS");
    BedrijfsTelefoon = waarde("TELEFOON");
    BedrijfsTelefax = waarde("TELEFAX");
    BedrijfsBankRekening = waarde("BANKREK");
    BedrijfsGiroRekening = waarde("POSTBANK");
    AdminBTW = !leeg && rs->Flag("BTW");
    BedrijfsBTWNummer = waarde("BTW_NUMMER");
    BedrijfsKvKNummer = waarde("NUM_KVK");
    AdminNummersOpFactuur = waarde("NummersopFactuur");
    DebGRekening = waarde("DEB_G_REKR");
    DebGPercentage = leeg ? QString() : getalTekst(*rs, "DEB_G_PERC");
    const QString vandaag = QDate::currentDate().toString("dd-MM-yyyy");
    // A null date in an existing row becomes today, and a later ReplaceAdminKenmerken stores that
    // date.
    PeriodeVanDatum = leeg ? QString() : (rs->IsNull("VanDatum") ? vandaag : waarde("VanDatum"));
    PeriodeTotDatum = leeg ? QString() : (rs->IsNull("TotDatum") ? vandaag : waarde("TotDatum"));
    AdminKostPlaats = leeg || rs->IsNull("Kostplaats") ? QString("J") : waarde("Kostplaats");

    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> AdminKenmerken::ReplaceAdminKenmerken() {
    NietGevonden = 0;
    // These defaults go into the process-wide values themselves, and stay there even when the save
    // then fails.
    if (DebGPercentage.trimmed().isEmpty()) DebGPercentage = "0.00";
    if (AdminBoekjaar.trimmed().isEmpty()) AdminBoekjaar = QString::number(QDate::currentDate().year());
    if (!DatabaseVerbinding) return nullptr;
    auto& db = *DatabaseVerbinding;

    // A masked entry's blanks count as zeros; either decimal separator is accepted. The
    // percentage is kept to the cent, rounded half away from zero.
    QString perc = DebGPercentage;
    // For example "_2,50" becomes "02.50", which reads as 2.5.
    perc.replace('_', '0').replace(',', '.');
    const auto percentage = platform::Bedrag::Lees(perc, '.');
    if (!percentage) {
        db.Refuse(QStringLiteral("\"%1\" is geen percentage (kolom Deb_G_Perc).").arg(DebGPercentage));
        return nullptr;
    }

    // Each text is cut to its column where it is stored (on a whole character); the year keeps
    // its four digits.
    const QVariantList waarden{AdminBoekjaar.left(4),
                               BoekingsPeriodeVan,
                               BoekingsPeriodeTot,
                               BedrijfsNaam,
                               BedrijfsAdres,
                               BedrijfsPostcode,
                               BedrijfsPlaats,
                               BedrijfsPBAdres,
                               BedrijfsPBPostcode,
                               BedrijfsPBPlaats,
                               BedrijfsTelefoon,
                               BedrijfsTelefax,
                               zonderPunten(BedrijfsBankRekening),
                               zonderPunten(BedrijfsGiroRekening),
                               BedrijfsBTWNummer,
                               BedrijfsKvKNummer,
                               AdminNummersOpFactuur,
                               zonderPunten(DebGRekening),
                               percentage->ToDouble(),
                               PeriodeVanDatum,
                               PeriodeTotDatum};

    // Joins the caller's transaction when there is one, so a larger save stays whole.
    platform::Transaction tx(db);
    if (!tx.Ok()) return nullptr;
    const QVariant aantal = db.Scalar("SELECT count(*) FROM TABELA");
    // A failed count must stop here: it would convert to 0 and insert a second row.
    if (!aantal.isValid()) return nullptr;
    // The commit is reached only when the write succeeded.
    const bool gelukt =
        (aantal.toInt() == 0 ? opdrachten().Insert(db, waarden) : opdrachten().Update(db, waarden)) && tx.Commit();
    if (!gelukt) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>();
    SetCurrentRecord(rs);
    return rs;
}
