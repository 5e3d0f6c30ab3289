/*
 * Reads, writes, searches and deletes the relation records of all three kinds, steered by one
 * table of columns. Get copies a row into the kind's shared record and notes its number in
 * HuidigRelatieNummer; InSert and Replace send that record back through schrijf. Replace takes its
 * number from that global, which must therefore still name the relation being edited. The
 * functions in Relaties add the rules around a record, such as number format, bookings, removal
 * and info file.
 */
#include "bookkeeping/relations/Relaties.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "platform/RecordSet.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "platform/TekstVouw.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cmath>

using namespace module1ext;
using platform::RecordSet;

namespace {

using Lid = QString RelatieRecord::*;

// How a column is read into its member and written back.
enum class Aard { Tekst, Iban, Vlag, Termijn, Getal, Datum };

// Which kinds hold a column: D debtors, C creditors, S sub-administrations.
constexpr int D = 1, C = 2, S = 4, DCS = D | C | S, DS = D | S;

// The three masks are separate because a kind may read a column it does not write.
// Sub-administrations read deb_inclus but never write it, and write c_aanmanen on insert but not
// on replace. The column name must exist in the schema, as schrijf uses the column found without a
// test.
struct Veld {
    const char* kolom;
    Lid lid;
    Aard aard;
    int soorten;       // kinds whose record holds it
    int nieuwSoorten;  // kinds whose insert writes it
    int wijzigSoorten; // kinds whose replace writes it
};

// The columns in the table's order; pa_afdruk, bank_giro, deb_taal and merk are no member.
const Veld velden[] = {
    {"init", &RelatieRecord::init, Aard::Tekst, DCS, DCS, DCS},
    {"sleutel_1", &RelatieRecord::sleutel_1, Aard::Tekst, DCS, DCS, DCS},
    {"kont_pers1", &RelatieRecord::kont_pers1, Aard::Tekst, DCS, DCS, DCS},
    {"naam", &RelatieRecord::naam, Aard::Tekst, DCS, DCS, DCS},
    {"adres", &RelatieRecord::adres, Aard::Tekst, DCS, DCS, DCS},
    {"pc", &RelatieRecord::pc, Aard::Tekst, DCS, DCS, DCS},
    {"plaats", &RelatieRecord::plaats, Aard::Tekst, DCS, DCS, DCS},
    {"pa", &RelatieRecord::pa, Aard::Tekst, DCS, DCS, DCS},
    {"pa_pc", &RelatieRecord::pa_pc, Aard::Tekst, DCS, DCS, DCS},
    {"pa_plaats", &RelatieRecord::pa_plaats, Aard::Tekst, DCS, DCS, DCS},
    {"telefoon", &RelatieRecord::telefoon, Aard::Tekst, DCS, DCS, DCS},
    {"telefax", &RelatieRecord::telefax, Aard::Tekst, DCS, DCS, DCS},
    {"auto_tel", &RelatieRecord::auto_tel, Aard::Tekst, DCS, DCS, DCS},
    {"pa_autotel", &RelatieRecord::pa_autotel, Aard::Tekst, DCS, DCS, DCS},
    {"kont_pers2", &RelatieRecord::kont_pers2, Aard::Tekst, DCS, DCS, DCS},
    {"giro", &RelatieRecord::giro, Aard::Tekst, DCS, DCS, DCS},
    {"bank", &RelatieRecord::bank, Aard::Tekst, DCS, DCS, DCS},
    {"opmerking", &RelatieRecord::opmerking, Aard::Tekst, DCS, DCS, DCS},
    {"btw_landco", &RelatieRecord::btw_landco, Aard::Tekst, DCS, DCS, DCS},
    {"btw_reken", &RelatieRecord::btw_reken, Aard::Tekst, DCS, DCS, DCS},
    {"btw_identi", &RelatieRecord::btw_identi, Aard::Tekst, DCS, DCS, DCS},
    {"bet_termij", &RelatieRecord::bet_termij, Aard::Termijn, DCS, DCS, DCS},
    {"c_aanmanen", &RelatieRecord::c_aanmanen, Aard::Vlag, DS, DS, D},
    {"deb_btw", &RelatieRecord::deb_btw, Aard::Vlag, DS, DS, D},
    {"deb_inclus", &RelatieRecord::deb_inclus, Aard::Vlag, DS, D, D},
    {"deb_kortin", &RelatieRecord::deb_kortin, Aard::Getal, DS, DS, D},
    {"deb_reken", &RelatieRecord::deb_reken, Aard::Getal, DS, DS, D},
    {"bank_naam", &RelatieRecord::bank_naam, Aard::Tekst, DCS, DCS, DCS},
    {"bank_plaat", &RelatieRecord::bank_plaat, Aard::Tekst, DCS, DCS, DCS},
    {"pa_telefoon", &RelatieRecord::pa_telefoon, Aard::Tekst, DCS, DCS, DCS},
    {"pa_telefax", &RelatieRecord::pa_telefax, Aard::Tekst, DCS, DCS, DCS},
    {"antwoordnr", &RelatieRecord::antwoordnr, Aard::Tekst, DCS, DCS, DCS},
    {"antwoordpc", &RelatieRecord::antwoordpc, Aard::Tekst, DCS, DCS, DCS},
    {"antwoordpl", &RelatieRecord::antwoordpl, Aard::Tekst, DCS, DCS, DCS},
    {"kamervkoop", &RelatieRecord::kamervkoop, Aard::Tekst, DCS, DCS, DCS},
    {"deb_pak_pa", &RelatieRecord::deb_pak_pa, Aard::Vlag, DS, DS, D},
    {"e_mail", &RelatieRecord::e_mail, Aard::Tekst, DCS, DCS, DCS},
    {"internet", &RelatieRecord::internet, Aard::Tekst, DCS, DCS, DCS},
    {"deb_n_afdr", &RelatieRecord::deb_n_afdr, Aard::Vlag, DS, DS, D},
    {"deb_memo", &RelatieRecord::deb_memo, Aard::Tekst, DCS, DCS, DCS},
    {"deb_g_rekr", &RelatieRecord::deb_g_rekr, Aard::Tekst, D, D, D},
    {"deb_g_perc", &RelatieRecord::deb_g_perc, Aard::Getal, D, D, D},
    {"dat_eerste", &RelatieRecord::dat_eerste, Aard::Datum, DCS, DCS, DCS},
    {"dat_wijzig", &RelatieRecord::dat_wijzig, Aard::Datum, DCS, DCS, DCS},
    {"iban_1", &RelatieRecord::iban_1, Aard::Iban, DCS, DCS, DCS},
    {"iban_1_bic", &RelatieRecord::iban_1_bic, Aard::Iban, DCS, DCS, DCS},
    {"iban_2", &RelatieRecord::iban_2, Aard::Iban, DCS, DCS, DCS},
    {"iban_2_bic", &RelatieRecord::iban_2_bic, Aard::Iban, DCS, DCS, DCS},
};

// Gives 1, 2 and 4 for enum values 0, 1 and 2, which must stay equal to the constants D, C and S.
int bit(RelatieSoort s) {
    return 1 << static_cast<int>(s);
}

// The lookup is dereferenced at once, so each table name in the kinds' table has to be known to
// AdminSchema.
const platform::Table& tabel(const RelatieSoortInfo& info) {
    return *AdminSchema::Tabel(QString::fromLatin1(info.tabel));
}

// A number as the user's locale writes it.
QString getalTekst(double v) {
    // Fifteen significant digits hide binary rounding and leave no trailing zeros: with a decimal
    // comma 2.5 becomes "2,5" and 8000 stays "8000".
    QString s = QString::number(v, 'g', 15);
    s.replace('.', DecimaalTeken);
    return s;
}

// The member's text from the stored value, by the kind's reading rules.
QString lees(const Veld& v, RelatieSoort soort, const QVariant& w) {
    // A column absent from the result is treated like a stored NULL.
    const bool leeg = !w.isValid() || w.isNull();
    switch (v.aard) {
    case Aard::Tekst:
    case Aard::Iban:
        if (leeg) return {};
        // Creditors are read without surrounding blanks, as are the debtors' VAT accounts.
        if (soort == RelatieSoort::Crediteur ||
            (soort == RelatieSoort::Debiteur && QLatin1String(v.kolom) == "btw_reken"))
            return w.toString().trimmed();
        return w.toString();
    case Aard::Vlag:
        // A debtor's flag is normalised, so that "j" reads as "J" and NULL as "N". The other kinds
        // show it as stored, with NULL as empty text.
        if (soort == RelatieSoort::Debiteur) return leeg ? QStringLiteral("N") : w.toString().toUpper();
        return leeg ? QString() : w.toString();
    case Aard::Termijn:
        if (leeg) return QStringLiteral("0");
        // Only sub-administrations keep a fraction in the payment term: 14.5 stays 14.5 for them
        // and rounds to 15 for the other two kinds.
        if (soort == RelatieSoort::SubAdmin) return getalTekst(w.toDouble());
        return QString::number(std::llround(w.toDouble()));
    case Aard::Getal:
        // Of the number columns only deb_g_perc reads NULL as "0"; for the others an empty value
        // stays distinct from zero.
        if (leeg) return QLatin1String(v.kolom) == "deb_g_perc" ? QStringLiteral("0") : QString();
        return getalTekst(w.toDouble());
    case Aard::Datum:
        return leeg ? QString() : w.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    }
    return {};
}

// The value the member stands for, by the kind's writing rules; `overslaan` when the column is
// to keep what it holds.
QVariant schrijfWaarde(const Veld& v, RelatieSoort soort, bool nieuw, QString tekst, bool& overslaan) {
    overslaan = false;
    const bool debiteur = soort == RelatieSoort::Debiteur;
    // Debtors are trimmed for every sort of column. For the other kinds plain text and flags go
    // back with the blanks they hold, and only the remaining sorts are trimmed below.
    if (debiteur) tekst = tekst.trimmed();
    switch (v.aard) {
    case Aard::Tekst:
    case Aard::Vlag:
        return tekst;
    case Aard::Iban:
        return tekst.trimmed();
    case Aard::Termijn:
        return tekst.trimmed();
    case Aard::Getal: {
        // A masked entry's unfilled places ("_") are no digits; a discount of prompts only is empty.
        tekst.remove('_');
        tekst = tekst.trimmed();
        // With a decimal comma an untouched mask "__,__" is reduced to "," and then to empty text,
        // while "_5,00" becomes "5,00".
        if (tekst == DecimaalTeken) tekst.clear();
        const bool kortingOfRekening =
            QLatin1String(v.kolom) == "deb_kortin" || QLatin1String(v.kolom) == "deb_reken";
        // On a debtor's replace an emptied discount or ledger account keeps its stored value. An
        // insert does write the empty value, and so does a replace for deb_g_perc.
        if (debiteur && !nieuw && kortingOfRekening && tekst.isEmpty()) overslaan = true;
        return tekst;
    }
    case Aard::Datum:
        // A debtor replaced without a first date gets today's date. Any other date goes on as
        // text, empty or not, for ToStorage to convert.
        tekst = tekst.trimmed();
        if (debiteur && !nieuw && QLatin1String(v.kolom) == "dat_eerste" && tekst.isEmpty())
            return QDate::currentDate();
        return tekst;
    }
    return tekst;
}

} // namespace

// Number 0 returns the whole table in number order and leaves the shared record alone; another
// number loads that one relation. When nothing is returned, NietGevonden tells why: 1 means the
// number does not exist, 0 that there was no connection or the query failed.
std::shared_ptr<RecordSet> RelatieKlasse::Get(qint64 nummer) {
    NietGevonden = 0;
    SetCurrentRecord(nullptr);
    if (!DatabaseVerbinding) return nullptr;
    const auto& info = Info();
    const QString t = QString::fromLatin1(info.tabel);
    auto q = nummer == 0
                 ? DatabaseVerbinding->Query("SELECT * FROM " + t + " ORDER BY NUM")
                 : DatabaseVerbinding->Query("SELECT * FROM " + t + " WHERE NUM = ? ORDER BY NUM", {nummer});
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &tabel(info)));
    // The query is released as soon as the set is built; all that follows reads from the set.
    q.reset();
    if (nummer == 0) return rs;
    if (rs->Eof()) {
        NietGevonden = 1;
        // For an unknown number debtors still get the empty set, the other kinds nullptr, so a
        // caller that serves all kinds has to test for both.
        if (soort_ != RelatieSoort::Debiteur) return nullptr;
        if (HuidigeMenuKnop == MenuCode::Boeken) FactuurDebiteurNummer = 0;
        return rs;
    }
    HuidigRelatieNummer = rs->Int("NUM");
    RelatieRecord& r = *info.record;
    // Members of columns that the kind does not hold are skipped and keep their earlier content.
    for (const Veld& v : velden)
        if (v.soorten & bit(soort_)) r.*(v.lid) = lees(v, soort_, rs->Value(QLatin1String(v.kolom)));
    return rs;
}

bool RelatieKlasse::InSert(qint64 nummer) {
    // The number becomes the current one before the write, and stays so even if the write fails.
    HuidigRelatieNummer = nummer;
    return schrijf(nummer, true);
}

bool RelatieKlasse::Replace() {
    return schrijf(HuidigRelatieNummer, false);
}

// Works in two stages. First each column of the kind is converted, so a value that cannot be
// stored ends the call before a transaction is opened. Then the row is created if needed and
// filled by one UPDATE. On failure fout_ holds the reason: a text of its own, the conversion's
// message or the database's error.
bool RelatieKlasse::schrijf(qint64 nummer, bool nieuw) {
    NietGevonden = 0;
    fout_.clear();
    if (!DatabaseVerbinding) {
        fout_ = QStringLiteral("Er is geen administratie geopend.");
        return false;
    }
    auto& db = *DatabaseVerbinding;
    const auto& info = Info();
    const platform::Table& t = tabel(info);
    const RelatieRecord& r = *info.record;
    QStringList zet;
    QVariantList waarden;
    for (const Veld& v : velden) {
        if (!((nieuw ? v.nieuwSoorten : v.wijzigSoorten) & bit(soort_))) continue;
        bool overslaan = false;
        QVariant w = schrijfWaarde(v, soort_, nieuw, r.*(v.lid), overslaan);
        if (overslaan) continue;
        const platform::Column* k = t.column(QLatin1String(v.kolom));
        auto opgeslagen = platform::Schema::ToStorage(*k, w);
        if (!opgeslagen) {
            fout_ = opgeslagen.error;
            return false;
        }
        // The debtors' replace keeps the whole part of its ledger account.
        if (soort_ == RelatieSoort::Debiteur && !nieuw && QLatin1String(v.kolom) == "deb_reken" &&
            !opgeslagen.value.isNull())
            opgeslagen.value = std::floor(opgeslagen.value.toDouble());
        // The assignment and its value are added as a pair, and a skipped column adds neither;
        // otherwise the placeholders would shift against the values.
        zet << platform::Schema::QuoteName(QLatin1String(v.kolom)) + " = ?";
        waarden << opgeslagen.value;
    }
    const QString tn = QString::fromLatin1(info.tabel);
    platform::Transaction tx(db);
    bool gelukt = tx.Ok();
    if (gelukt && nieuw) {
        // A new relation starts as a row with only its number, and the UPDATE below fills it. If
        // the number already exists, no second row is made and that row is overwritten.
        const QVariant er = db.Scalar("SELECT NUM FROM " + tn + " WHERE NUM = ?", {nummer});
        if (!er.isValid()) gelukt = db.Exec("INSERT INTO " + tn + " (NUM) VALUES (?)", {nummer});
    }
    if (gelukt) {
        // The number is appended last because its placeholder, in the WHERE clause, comes after
        // those of the columns.
        waarden << nummer;
        gelukt = db.Exec("UPDATE " + tn + " SET " + zet.join(", ") + " WHERE NUM = ?", waarden);
        // The statement can succeed without matching a row, for instance when the relation was
        // deleted while it was being edited. That counts as a failure with its own message, and
        // the function leaves without a commit.
        if (gelukt && db.RowsAffected() == 0) {
            fout_ = QStringLiteral("De %1 %2 bestaat niet (meer) in de administratie.")
                        .arg(QLatin1String(info.woord))
                        .arg(nummer);
            return false;
        }
    }
    if (gelukt) gelukt = tx.Commit();
    if (!gelukt) fout_ = db.LastError();
    return gelukt;
}

// Deletes without looking at bookings or the info file; VerwijderRelatie takes care of both. As
// schrijf shows, a successful Exec does not prove that a row matched.
bool RelatieKlasse::Delete(qint64 nummer) {
    NietGevonden = 0;
    SetCurrentRecord(nullptr);
    if (!DatabaseVerbinding) return false;
    return DatabaseVerbinding->Exec("DELETE FROM " + QString::fromLatin1(Info().tabel) + " WHERE NUM = ?",
                                    {nummer});
}

namespace {
// The search of Zoek and LijstRegels: the folded word anywhere in the search key, name, street or
// town (the pattern bound twice per column), in number order.
const QString ZoekVoorwaarde =
    QStringLiteral(" WHERE ") + platform::TekstVouw::Voorwaarde({"sleutel_1", "naam", "adres", "plaats"}) +
    QStringLiteral(" ORDER BY NUM");

// The word as the search binds it; nullopt when the folding function cannot be registered.
std::optional<QVariantList> ZoekPatroon(const QString& zoekwoord) {
    // Letter case is ignored for every letter (SQLite's LIKE alone folds A-Z only).
    if (!platform::TekstVouw::Registreer(*DatabaseVerbinding)) return std::nullopt;
    // Wildcards typed by the user are escaped before folding, so they are searched for as ordinary
    // characters.
    const QString p = platform::TekstVouw::Vouw(Relaties::LikePatroon(zoekwoord));
    // The count must follow ZoekVoorwaarde: a column added there needs two more copies here.
    return QVariantList(8, p); // twice for each of the four columns
}
} // namespace

// Returns the matches as a RecordSet, whereas LijstRegels hands out the running query. An empty
// word is not treated apart here but searched for as the pattern "%%".
std::shared_ptr<RecordSet> RelatieKlasse::Zoek(const QString& zoekwoord) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    const auto p = ZoekPatroon(zoekwoord);
    if (!p) return nullptr;
    auto q = DatabaseVerbinding->Query(
        "SELECT NUM AS Nummer, SLEUTEL_1 AS Zoekargument, NAAM AS Naam, ADRES AS Adres, PC, PLAATS AS "
        "Plaats, PA, "
        "PA_PC, PA_PLAATS, NUM FROM " +
            QString::fromLatin1(Info().tabel) + ZoekVoorwaarde,
        *p);
    if (!q) return nullptr;
    return std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &tabel(Info())));
}

std::optional<QSqlQuery> RelatieKlasse::LijstRegels(const QString& zoekwoord) {
    if (!DatabaseVerbinding) return std::nullopt;
    // This local text hides the column table of the same name for the rest of the method.
    const QString velden =
        QStringLiteral(
            "SELECT NUM AS Nummer, SLEUTEL_1 AS Zoekargument, NAAM AS Naam, ADRES AS Straat, PC AS Postcode, "
            "PLAATS AS Plaats, PA, PA_PC, PA_PLAATS, NUM AS NR FROM ") +
        QLatin1String(Info().tabel);
    std::optional<QSqlQuery> q;
    // Without a word the condition is left out altogether, so the full list does not depend on the
    // folding function being registered.
    if (zoekwoord.isEmpty()) {
        q = DatabaseVerbinding->Query(velden + " ORDER BY NUM");
    } else {
        const auto p = ZoekPatroon(zoekwoord);
        if (!p) return std::nullopt;
        q = DatabaseVerbinding->Query(velden + ZoekVoorwaarde, *p);
    }
    // The caller can go through the rows once with next() and cannot return to an earlier one.
    if (q) q->setForwardOnly(true);
    return q;
}

// Reads all addresses in one query, so that a list can look up names by number without a query per
// line. Each entry holds name, street, postcode and town, trimmed. An empty map may also mean that
// the read failed.
std::map<qint64, QStringList> RelatieKlasse::Adressen() {
    std::map<qint64, QStringList> uit;
    if (!DatabaseVerbinding) return uit;
    if (auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT NUM, NAAM, ADRES, PC, PLAATS FROM ") +
                                           QLatin1String(Info().tabel)))
        while (q->next())
            uit[q->value(0).toLongLong()] = {
                q->value(1).toString().trimmed(), q->value(2).toString().trimmed(),
                q->value(3).toString().trimmed(), q->value(4).toString().trimmed()};
    return uit;
}

// An unknown number and an empty key both give empty text; use Bestaat where the difference
// matters.
QString RelatieKlasse::Sleutel(qint64 nummer) {
    if (!DatabaseVerbinding) return {};
    return DatabaseVerbinding
        ->Scalar(QStringLiteral("SELECT sleutel_1 FROM %1 WHERE NUM=?").arg(QLatin1String(Info().tabel)),
                 {nummer})
        .toString()
        .trimmed();
}

// Here an unknown number is told apart: it gives nullopt, while a relation whose name is NULL
// gives empty text. Unlike the key, the name is not trimmed.
std::optional<QString> RelatieKlasse::Naam(qint64 nummer) {
    if (!DatabaseVerbinding) return std::nullopt;
    const QVariant v = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT Naam FROM %1 WHERE NUM=?").arg(QLatin1String(Info().tabel)), {nummer});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// There are three outcomes: nullopt when no columns are asked for or the read fails, an empty list
// when the number does not exist, and otherwise one value per column in the order asked. Column
// names cannot be bound, so they are quoted into the SQL text.
std::optional<QVariantList> RelatieKlasse::LeesKolommen(qint64 nummer, const QStringList& kolommen) {
    if (!DatabaseVerbinding || kolommen.isEmpty()) return std::nullopt;
    QStringList namen;
    for (const auto& k : kolommen)
        namen << platform::Schema::QuoteName(k);
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT %1 FROM %2 WHERE num=?").arg(namen.join(','), QLatin1String(Info().tabel)), {nummer});
    if (!q) return std::nullopt;
    QVariantList uit;
    if (q->next())
        for (int i = 0; i < kolommen.size(); ++i)
            uit << q->value(i);
    return uit;
}

// The value found does not matter, only that a row came back. Without a connection the answer is
// false as well.
bool RelatieKlasse::Bestaat(qint64 nummer) {
    return DatabaseVerbinding &&
           DatabaseVerbinding
               ->Scalar(QStringLiteral("SELECT NUM FROM ") + QLatin1String(Info().tabel) + " WHERE NUM = ?",
                        {nummer})
               .isValid();
}

int RelatieKlasse::Aantal() {
    if (!DatabaseVerbinding) return 0;
    return DatabaseVerbinding->Scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(Info().tabel))
        .toInt();
}

// On an empty table max() yields NULL, which becomes nullopt, so the caller decides on the first
// number. The detour through double also accepts a number stored as 12.0.
std::optional<qint64> RelatieKlasse::HoogsteNummer() {
    if (!DatabaseVerbinding) return std::nullopt;
    const QVariant max =
        DatabaseVerbinding->Scalar(QStringLiteral("SELECT max(NUM) FROM ") + QLatin1String(Info().tabel));
    if (!max.isValid() || max.isNull()) return std::nullopt;
    return qint64(max.toDouble());
}

namespace Relaties {

// Searches the column table in reverse, from member to column: the member pc gives "pc". A member
// without a row in the table gives empty text.
QString Kolom(Lid lid) {
    for (const Veld& v : velden)
        if (v.lid == lid) return QString::fromLatin1(v.kolom);
    return {};
}

std::optional<qint64> LaatstGekozen(RelatieSoort soort) {
    if (!DatabaseVerbinding) return std::nullopt;
    const QVariant v = DatabaseVerbinding->Scalar(QStringLiteral("SELECT ") +
                                                  QLatin1String(Soort(soort).lastKolom) + " FROM TABELA");
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return qint64(v.toDouble());
}

bool BewaarLaatstGekozen(RelatieSoort soort, qint64 nummer) {
    if (!DatabaseVerbinding) return false;
    // One statement per kind: the settings row's column of the kind, every row (there is one).
    static const auto zet = [] {
        // Built once, on the first call, and in enum order, because the kind's value is the index
        // used below.
        std::vector<platform::TableStatements> z;
        for (RelatieSoort s : {RelatieSoort::Debiteur, RelatieSoort::Crediteur, RelatieSoort::SubAdmin})
            z.emplace_back(*AdminSchema::Tabel(QStringLiteral("TABELA")), QStringList(),
                           QStringList{QLatin1String(Soort(s).lastKolom)});
        return z;
    }();
    return zet[size_t(soort)].Update(*DatabaseVerbinding, {nummer});
}

// Tells whether the relation has at least one line for its card. Debtors leave out journal kind
// "I" and creditors "V", while sub-administrations leave out none. With that filter a line whose
// DB_Soort is NULL drops out too, since comparing NULL is never true in SQL.
bool HeeftKaartRegels(RelatieSoort soort, qint64 nummer, const std::optional<QDate>& tot) {
    if (!DatabaseVerbinding) return false;
    QString sql = QStringLiteral("SELECT 1 FROM TABELB WHERE RELAT = ? AND ");
    QVariantList p{nummer};
    if (soort != RelatieSoort::SubAdmin) {
        sql += QStringLiteral("DB_Soort <> ? AND");
        p << (soort == RelatieSoort::Debiteur ? QStringLiteral("I") : QStringLiteral("V"));
    }
    sql += OpenPosten::ItemRegels(soort);
    if (tot) {
        sql += QStringLiteral(" AND Datum <= ?");
        // The values must be added in the order of their placeholders: number, journal kind, date.
        // The end date itself is included and bound as ISO text, such as 2024-03-31.
        p << tot->toString(Qt::ISODate);
    }
    return DatabaseVerbinding->Scalar(sql + " LIMIT 1", p).isValid();
}

// Accepts 1 to 999999 with blanks around it: " 0042 " gives 42, while "000000", "-5" and "1234567"
// give nullopt. The length test comes before the conversion, so that cannot overflow.
std::optional<qint64> LeesNummer(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.size() > 6) return std::nullopt;
    // isDigit also accepts digits of other scripts; the comparison with '9' leaves only 0 to 9.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > 999999) return std::nullopt;
    return n;
}

// Sub-administrations are matched by letter and number alone. For debtors and creditors a line
// also counts when it has no letter but belongs to the kind's own journal, "V" or "I", so such
// bookings block a removal as well.
bool HeeftBoekingen(RelatieSoort soort, qint64 nummer) {
    if (!DatabaseVerbinding) return false;
    const auto& info = Soort(soort);
    const QString boekSoort = QString::fromLatin1(info.boekSoort);
    const QVariant v =
        boekSoort.isEmpty()
            ? DatabaseVerbinding->Scalar("SELECT 1 FROM TABELB WHERE SUBADMIN = ? AND RELAT = ? LIMIT 1",
                                         {QString::fromLatin1(info.letter), nummer})
            : DatabaseVerbinding->Scalar("SELECT 1 FROM TABELB WHERE RELAT = ? AND ((" +
                                             OpenPosten::ItemRegels(soort) +
                                             ") OR (coalesce(SUBADMIN, '') = '' AND DB_Soort = ?)) LIMIT 1",
                                         {nummer, boekSoort});
    return v.isValid();
}

VerwijderUitkomst VerwijderRelatie(RelatieSoort soort, qint64 nummer, QString* fout) {
    if (!DatabaseVerbinding) return VerwijderUitkomst::Mislukt;
    auto& db = *DatabaseVerbinding;
    // The bookings check and the DELETE belong inside this one transaction, in that order. The
    // returns before Commit leave the relation in place.
    platform::Transaction tx(db);
    if (!tx.Ok()) {
        if (fout) *fout = db.LastError();
        return VerwijderUitkomst::Mislukt;
    }
    // This outcome sets no error text; it is a refusal and not a failed statement, and the caller
    // tells the two apart by the result.
    if (HeeftBoekingen(soort, nummer)) return VerwijderUitkomst::HeeftBoekingen;
    NietGevonden = 0;
    if (!db.Exec("DELETE FROM " + QString::fromLatin1(Soort(soort).tabel) + " WHERE NUM = ?", {nummer}) ||
        !tx.Commit()) {
        if (fout) *fout = db.LastError();
        return VerwijderUitkomst::Mislukt;
    }
    // The info file goes only after the commit, so a removal that fails keeps its notes. From here
    // on the outcome is Verwijderd, whatever happens to the file.
    const QString info = InfoBestand(soort, nummer);
    if (QFile::exists(info)) QFile::remove(info);
    return VerwijderUitkomst::Verwijderd;
}

// The letter keeps equal numbers of different kinds apart: debtor 12 has D12.txt and creditor 12
// has C12.txt, both in the administration's own folder.
QString InfoBestand(RelatieSoort soort, qint64 nummer) {
    return QDir(QDir(HuidigeDatabaseDir).filePath(AdministratieMap))
        .filePath(QString::fromLatin1(Soort(soort).letter) + QString::number(nummer) +
                  QStringLiteral(".txt"));
}

QString LikePatroon(const QString& woord) {
    QString w = woord;
    // The backslash must be doubled first, or the ones added for % and _ would be doubled too. The
    // word 50%_a becomes %50\%\_a%, where only the outer two signs are wildcards.
    w.replace('\\', QLatin1String("\\\\"))
        .replace('%', QLatin1String("\\%"))
        .replace('_', QLatin1String("\\_"));
    return '%' + w + '%';
}

} // namespace Relaties
