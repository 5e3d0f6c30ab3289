/*
 * Finds the account and rate of VAT codes in TABELW for a date, and writes them back. A lookup
 * first settles the date from the active menu, maps it to one of twelve rate columns, reads the
 * rows and leaves the outcome in process-wide values as well as in the returned record set.
 * Storing takes its column from the date the lookup left behind, so a lookup for the right screen
 * has to come first. The static account queries use neither date nor column.
 */
#include "bookkeeping/vat/BTW.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

using namespace module1ext;

namespace {

// The twelve date windows of the rate columns, both ends included; a later window wins, so the
// overlapping ends of windows 5 to 9 give way to their successors.
struct Venster {
    const char* van;
    const char* tot;
};
constexpr Venster vensters[12] = {
    {"1001-01-01", "1969-01-01"}, {"1969-01-01", "1971-01-01"}, {"1971-01-01", "1973-01-01"},
    {"1973-01-01", "1976-01-01"}, {"1976-01-01", "1984-10-01"}, {"1984-01-01", "1986-10-01"},
    {"1986-01-01", "1989-10-01"}, {"1989-01-01", "1992-10-01"}, {"1992-01-01", "2001-01-01"},
    {"2001-01-01", "2012-10-01"}, {"2012-10-01", "2018-12-31"}, {"2019-01-01", "9999-12-31"},
};

// A date as the windows compare it: yyyy-mm-dd, or the text unchanged when it is no date.
QString vergelijkVorm(const QString& datum) {
    // Text that is no date goes through unchanged and is compared as plain text; an empty one
    // sorts before every window start and so ends at column 0.
    const auto d = LeesDatum(datum);
    return d ? d->toString("yyyy-MM-dd") : datum;
}

QString getalTekst(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return "0";
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return "0";
    // Fifteen significant digits without trailing zeros: 21.0 gives "21", and 17.5 gives "17,5"
    // where the decimal sign is a comma.
    QString s = QString::number(d, 'g', 15);
    s.replace('.', DecimaalTeken);
    return s;
}

// The lookup date the asking screen stands for; it replaces HuidigeBoekingsDatum, as the
// screens rely on.
void kiesOpzoekDatum() {
    // These tests are not exclusive: a later one overwrites the date an earlier one set, so their
    // order decides. When none applies, the date already in HuidigeBoekingsDatum stands.
    if (HuidigDagboek.value(1) == "F" && HuidigeMenuKnop == MenuCode::Boeken) HuidigeBoekingsDatum = FactuurKiezenDatum;
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties)) HuidigeBoekingsDatum = MutatieOverzichtDatum;
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepBTW) || HuidigeMenuKnop == MenuCode::VoorkeurenDCS ||
        HuidigeMenuKnop == MenuCode::Artikelen)
        HuidigeBoekingsDatum = vergelijkVorm("01-01-" + AdminBoekjaar);
}

} // namespace

QString BTW::Tekst(const QVariant& waarde) {
    return getalTekst(waarde);
}

int BTW::KolomVoorDatum(const QString& datum, bool vanaf1900) {
    const QString d = vergelijkVorm(datum);
    int kolom = 0;
    // The loop runs to the end instead of stopping at the first hit, which is what lets the later
    // window win: 1984-05-01 fits windows 5 and 6 and gives column 6. Comparing text works because
    // yyyy-MM-dd sorts in date order.
    for (int k = 0; k < 12; ++k) {
        const QString van = (k == 0 && vanaf1900) ? QString("1900-01-01") : QString(vensters[k].van);
        if (van <= d && QString(vensters[k].tot) >= d) kolom = k + 1;
    }
    return kolom;
}

std::shared_ptr<platform::RecordSet> BTW::GetBTW(int btwcode) {
    NietGevonden = 0;
    kiesOpzoekDatum();
    // Each lookup ends the column 13 mode, so AdminBTW must be set after the lookup and before
    // ReplaceBTW.
    AdminBTW = false;
    const int k = KolomVoorDatum(HuidigeBoekingsDatum);
    BTWRekeningen[0] = "0";
    BTWPercentages[0] = "0";
    if (btwcode < 0 || btwcode > HoogsteBTWCode) return nullptr;

    auto rs = std::make_shared<platform::RecordSet>();
    if (k != 0) {
        // A column name cannot be a bound parameter, so the number is put into the text; here k is
        // always 1 to 12. The alias gives readers one name whatever the column.
        if (!DatabaseVerbinding) return nullptr;
        // Code order, so that every code lands at its own index whatever order the rows were
        // stored in.
        const QString sql = QStringLiteral("SELECT BTW_ID, BTW_REK, BTW_PERC%1 AS BTW_PERC FROM TABELW").arg(k);
        auto q = btwcode == 0 ? DatabaseVerbinding->Query(sql + " ORDER BY BTW_ID")
                              : DatabaseVerbinding->Query(sql + " WHERE BTW_ID=?", {btwcode});
        if (!q) return nullptr;
        *rs = platform::RecordSet::FromQuery(*q);
    }

    if (btwcode != 0 && k != 0) {
        if (rs->Eof()) {
            // A code without a row: reported as not found, with account and rate 0.
            NietGevonden = 1;
            BTWRekeningen[btwcode] = "0";
            BTWPercentages[btwcode] = "0";
            HuidigBTWRekening = 0;
            HuidigBTWPercentage = 0;
        } else {
            BTWRekeningen[btwcode] = getalTekst(rs->Value("BTW_REK"));
            BTWPercentages[btwcode] = getalTekst(rs->Value("BTW_PERC"));
            HuidigBTWRekening = rs->Value("BTW_REK").toLongLong();
            HuidigBTWPercentage = rs->Value("BTW_PERC").toDouble();
        }
    }
    const bool zelfLopen = HuidigeMenuKnop == MenuCode::BTWRekeningen || HuidigeMenuKnop == MenuCode::Artikelen ||
                           HuidigeMenuKnop == MenuCode::VoorkeurenDCS;
    // Under these three menu codes a lookup of all codes leaves the two arrays as they were; the
    // rows are then only in the record set.
    if (btwcode == 0 && k != 0 && !zelfLopen) {
        // Cleared first, so a code without a row does not keep the values of an earlier date.
        for (int i = 1; i <= 8; ++i) {
            BTWRekeningen[i] = "0";
            BTWPercentages[i] = "0";
        }
        for (; !rs->Eof(); rs->MoveNext()) {
            const qint64 id = rs->Value("BTW_ID").toLongLong();
            if (id < 1 || id > 8) continue;
            BTWRekeningen[id] = getalTekst(rs->Value("BTW_REK"));
            BTWPercentages[id] = getalTekst(rs->Value("BTW_PERC"));
        }
        // The loop has run to the end; the caller gets the set back at its first row.
        rs->MoveFirst();
    }
    if (k == 0)
        for (int i = 1; i <= 8; ++i)
            BTWRekeningen[i] = "0";
    if (btwcode == 0) {
        HuidigBTWRekening = 0;
        HuidigBTWPercentage = 0;
    }
    if (HuidigeMenuKnop == MenuCode::VoorkeurenDCS) cpKolomNr = k;
    SetCurrentRecord(rs);
    return rs;
}

bool BTW::ReplaceBTW(qint64 rekeningnr, double percentage, int recordnummer) {
    // Writing is stricter than reading for early dates: 1850-01-01 reads column 1 but gives 0
    // here, so nothing is stored. The UPDATE changes existing rows only and adds none for an
    // unknown code.
    const int k = AdminBTW ? 13 : KolomVoorDatum(HuidigeBoekingsDatum, true);
    NietGevonden = 0;
    if (k == 0 || !DatabaseVerbinding) return false;
    return DatabaseVerbinding->Exec(
        QStringLiteral("UPDATE TABELW SET BTW_PERC%1=?, BTW_REK=? WHERE BTW_ID=?").arg(k),
        {percentage, static_cast<double>(rekeningnr), recordnummer});
}

// An empty list can also mean that there is no connection or that the query failed.
QVariantList BTW::RekeningenVanCodes() {
    QVariantList uit;
    if (!DatabaseVerbinding) return uit;
    if (auto q = DatabaseVerbinding->Query("SELECT BTW_REK FROM TABELW WHERE BTW_ID>0"))
        while (q->next())
            uit << q->value(0);
    return uit;
}

bool BTW::IsBTWRekening(qint64 rekening) {
    if (!DatabaseVerbinding) return false;
    // Looks at every row, whatever its BTW_ID, so account 0 matches too when a row stores 0.
    const QVariant v = DatabaseVerbinding->Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_REK=? LIMIT 1", {rekening});
    return v.isValid() && !v.isNull();
}

std::optional<std::vector<qint64>> BTW::Rekeningen(platform::Database& db) {
    // Rows with a null account drop out as well, since NULL <> 0 is not true in SQL. An empty
    // vector therefore means that no code has an account.
    auto q = db.Query(QStringLiteral("SELECT DISTINCT BTW_REK FROM TABELW WHERE BTW_REK <> 0"));
    if (!q) return std::nullopt;
    std::vector<qint64> uit;
    while (q->next())
        uit.push_back(q->value(0).toLongLong());
    return uit;
}
