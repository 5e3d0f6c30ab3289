#include "bookkeeping/admin/AdminKenmerken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Schema.h"
#include "shell/module1ext.h"

#include <QDate>
#include <cmath>

using namespace module1ext;

namespace {

QString tekst(const platform::RecordSet& rs, const char* kolom) {
    return rs.Value(kolom).toString().trimmed();
}

// A number as the user's locale writes it (decimal comma).
QString getalTekst(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    QString s = QString::number(v.toDouble(), 'g', 15);
    s.replace('.', DecimaalTeken);
    return s;
}

QString zonderPunten(QString s) {
    return s.remove('.');
}

} // namespace

std::shared_ptr<platform::RecordSet> AdminKenmerken::GetAdministratieKenmerken() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto& db = *DatabaseVerbinding;
    auto q = db.Query("SELECT * FROM TABELA");
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q));
    q.reset();
    const bool leeg = rs->Eof();
    auto waarde = [&](const char* kolom) { return leeg ? QString() : tekst(*rs, kolom); };

    if (leeg)
        AdminVersieNum = "01-01-1990";
    else if (rs->Value("VERSIENUM").isNull())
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
    AdminBTW = !leeg && rs->Value("BTW").toLongLong() != 0;
    BedrijfsBTWNummer = waarde("BTW_NUMMER");
    BedrijfsKvKNummer = waarde("NUM_KVK");
    AdminNummersOpFactuur = waarde("NummersopFactuur");
    DebGRekening = waarde("DEB_G_REKR");
    DebGPercentage = leeg ? QString() : getalTekst(rs->Value("DEB_G_PERC"));
    const QString vandaag = QDate::currentDate().toString("dd-MM-yyyy");
    PeriodeVanDatum = leeg ? QString() : (rs->Value("VanDatum").isNull() ? vandaag : waarde("VanDatum"));
    PeriodeTotDatum = leeg ? QString() : (rs->Value("TotDatum").isNull() ? vandaag : waarde("TotDatum"));
    AdminKostPlaats = leeg || rs->Value("Kostplaats").isNull() ? QString("J") : waarde("Kostplaats");

    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> AdminKenmerken::ReplaceAdminKenmerken() {
    NietGevonden = 0;
    if (DebGPercentage.trimmed().isEmpty()) DebGPercentage = "0.00";
    if (AdminBoekjaar.trimmed().isEmpty()) AdminBoekjaar = QString::number(QDate::currentDate().year());
    if (!DatabaseVerbinding) return nullptr;
    auto& db = *DatabaseVerbinding;
    const platform::Table& a = *AdminSchema::Tabel("TABELA");

    // A masked entry's blanks count as zeros; either decimal separator is accepted.
    QString perc = DebGPercentage;
    perc.replace('_', '0').replace(',', '.');
    const double percentage = std::round(perc.trimmed().toDouble() * 100.0) / 100.0;

    const std::vector<std::pair<const char*, QVariant>> waarden{
        {"Boekja_van", BoekingsPeriodeVan},
        {"Boekja_tot", BoekingsPeriodeTot},
        {"Bedrijf", BedrijfsNaam.left(40)},
        {"Adres", BedrijfsAdres.left(40)},
        {"PostCode", BedrijfsPostcode.left(7)},
        {"WoonPlaats", BedrijfsPlaats.left(40)},
        {"PB_Adres", BedrijfsPBAdres.left(40)},
        {"PB_PostCo", BedrijfsPBPostcode.left(7)},
        {"PB_Plaats", BedrijfsPBPlaats.left(40)},
        {"telefoon", BedrijfsTelefoon.left(11)},
        {"telefax", BedrijfsTelefax.left(11)},
        {"bankrek", zonderPunten(BedrijfsBankRekening)},
        {"postbank", zonderPunten(BedrijfsGiroRekening)},
        {"BTW_Nummer", BedrijfsBTWNummer.left(15)},
        {"NUM_KVK", BedrijfsKvKNummer.left(20)},
        {"nummersopfactuur", AdminNummersOpFactuur.left(1)},
        {"Deb_G_RekR", zonderPunten(DebGRekening)},
        {"Deb_G_Perc", percentage},
        {"VanDatum", PeriodeVanDatum},
        {"TotDatum", PeriodeTotDatum},
    };
    QStringList zetten;
    QVariantList params;
    for (const auto& [kolom, waarde] : waarden) {
        zetten << AdminSchema::Id(kolom) + "=?";
        params << platform::Schema::ToStorage(*a.column(kolom), waarde);
    }

    platform::Transaction tx(db);
    if (!tx.Ok()) return nullptr;
    const QVariant jaar = platform::Schema::ToStorage(*a.column("Boekjaar"), AdminBoekjaar.left(4));
    const QVariant aantal = db.Scalar("SELECT count(*) FROM TABELA");
    if (!aantal.isValid()) return nullptr;
    const bool gelukt = (aantal.toInt() == 0 ? db.Exec("INSERT INTO TABELA (Boekjaar) VALUES (?)", {jaar})
                                             : db.Exec("UPDATE TABELA SET Boekjaar=?", {jaar})) &&
                        db.Exec("UPDATE TABELA SET " + zetten.join(","), params) && tx.Commit();
    if (!gelukt) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>();
    SetCurrentRecord(rs);
    return rs;
}
