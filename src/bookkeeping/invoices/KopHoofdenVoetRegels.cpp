/*
 * Reads and writes the print lines in TABELH and turns them into text blocks for invoices and
 * dunning letters. For a print, BepaalKopHoofdenVoetTekst reads the rows with LeesAlle, passes
 * them to Bouw with the current menu and sub button, and leaves the blocks in the shared values of
 * module1ext. Saving runs the other way: the shared arrays of texts and alignments must be filled
 * before ReplaceKopHoofdenVoetRegels or BewaarGroep is called. VulLegeKopRegels writes firm
 * details straight to the table and does not touch those arrays.
 */
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"

#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace {

// Null when no administration is open, so callers test it before their first statement.
platform::Database* db() {
    return DatabaseVerbinding ? &*DatabaseVerbinding : nullptr;
}

const platform::Table& tabelH() {
    return *AdminSchema::Tabel(QStringLiteral("TABELH"));
}

// The statements of one line by its number, written as number, text, alignment.
const platform::TableStatements& regelStatements() {
    // Built once, at the first call. Update and Insert take the same value list, so both are
    // called with number, text and alignment in this order.
    static const platform::TableStatements st(
        tabelH(), {QStringLiteral("RegelNummer")},
        {QStringLiteral("RegelNummer"), QStringLiteral("RegelTekst"), QStringLiteral("LinksofRechts")});
    return st;
}

// The longest trimmed text among the invoice header lines; `totEersteLege` ends the scan at the
// first line without a text (the footer's rule).
int breedte(const KopHoofdenVoetRegels::Rijen& rijen, bool totEersteLege) {
    int b = 0;
    for (int n = 1; n <= 15; ++n) {
        const auto& r = rijen[n];
        if (!r || !r->tekst) {
            if (totEersteLege) break;
            continue;
        }
        b = std::max(b, int(r->tekst->trimmed().size()));
    }
    return b;
}

// True for "0", " 0 " or "0.00". An empty text does not convert, so it is not zero and can still
// print as a blank line.
bool leestAlsNul(const QString& tekst) {
    bool ok = false;
    const double d = tekst.trimmed().toDouble(&ok);
    return ok && d == 0;
}

} // namespace

KopHoofdenVoetRegels::Blokken KopHoofdenVoetRegels::Bouw(const Rijen& rijen, const QString& menuKnop,
                                                         const QString& subKnop) {
    Blokken b;
    // A longest header text of 32 characters gives an indent of 48. The lower bound of 0 covers
    // texts longer than 80.
    const int kopInspring = std::max(0, 80 - breedte(rijen, false));
    const int voetInspring = std::max(0, 80 - breedte(rijen, true));
    // Appends the printable lines among the fifteen from `van` to one block. A skipped line leaves
    // no gap in the block, and its entry in `teksten` stays empty.
    auto regels = [&](int van, int inspring, QString& blok, int* geteld) {
        for (int n = van; n < van + 15; ++n) {
            const auto& r = rijen[n];
            if (!r || !r->tekst || leestAlsNul(*r->tekst)) continue;
            const QString u = r->uitlijning ? r->uitlijning->toLower() : QStringLiteral("r");
            // An empty alignment, which ReplaceKopHoofdenVoetRegels accepts, matches neither
            // letter and so keeps the line out of print.
            if (u != "r" && u != "l") continue;
            b.teksten[n] = *r->tekst + "\r\n";
            blok += (u == "r" ? QString(inspring, ' ') : QString()) + b.teksten[n];
            if (geteld) ++*geteld;
        }
    };
    if (menuKnop == "menuknop61" || menuKnop == "menuknop1") {
        regels(1, kopInspring, b.kop, nullptr);
        if (subKnop.contains("factuur", Qt::CaseInsensitive)) regels(16, voetInspring, b.voet, nullptr);
    } else if (menuKnop == "menuknop62") {
        regels(31, kopInspring, b.kop, nullptr);
        regels(46, kopInspring, b.hoofd, &b.hoofdRegels);
        regels(61, voetInspring, b.voet, nullptr);
    }
    return b;
}

// Without a database the current record stays as it was; after a failed query it becomes the empty
// set that is returned.
std::shared_ptr<platform::RecordSet> KopHoofdenVoetRegels::GetKopHoofdenVoetRegels(int intRegelNr) {
    NietGevonden = 0;
    auto rs = std::make_shared<platform::RecordSet>();
    if (!db()) return rs;
    auto q = db()->Query("SELECT * FROM TABELH WHERE RegelNummer=?", {intRegelNr});
    if (q) *rs = platform::RecordSet::FromQuery(*q);
    SetCurrentRecord(rs);
    return rs;
}

// An empty result means the table could not be read, which VulLegeKopRegels must tell apart from a
// table without rows before it writes.
std::optional<KopHoofdenVoetRegels::Rijen> KopHoofdenVoetRegels::LeesAlle() {
    if (!db()) return std::nullopt;
    auto q = db()->Query(
        "SELECT RegelNummer, RegelTekst, LinksofRechts FROM TABELH WHERE RegelNummer BETWEEN 1 AND 75");
    if (!q) return std::nullopt;
    Rijen rijen{};
    while (q->next()) {
        const int n = q->value(0).toInt();
        if (n < 1 || n > AantalRegels) continue;
        Rij r;
        if (!q->value(1).isNull()) r.tekst = q->value(1).toString();
        if (!q->value(2).isNull()) r.uitlijning = q->value(2).toString();
        rijen[n] = r;
    }
    return rijen;
}

// Updates the row first and inserts it only when the update succeeded but touched no row.
bool KopHoofdenVoetRegels::ReplaceKopHoofdenVoetRegels(int intRegelNr) {
    NietGevonden = 0;
    GridRegelNummer = intRegelNr;
    if (!db()) return false;
    // Checked before the arrays are read, because the number is also their index.
    if (intRegelNr < 1 || intRegelNr > AantalRegels)
        return db()->Refuse(QStringLiteral("Regel %1 bestaat niet.").arg(intRegelNr));
    // A line written is never Null: an empty cell is stored as the empty text.
    const QString tekst = QStringLiteral("") + KopVoetRegelTeksten[intRegelNr].left(TekstLengte);
    const QString u = QStringLiteral("") + KopVoetRegelUitlijning[intRegelNr].trimmed().toUpper();
    if (!u.isEmpty() && u != "L" && u != "R")
        return db()->Refuse(QStringLiteral("Uitlijning \"%1\" is geen L of R.").arg(u));
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    if (!regelStatements().Update(*db(), {intRegelNr, tekst, u})) return false;
    if (db()->RowsAffected() == 0 && !regelStatements().Insert(*db(), {intRegelNr, tekst, u})) return false;
    return tx.Commit();
}

bool KopHoofdenVoetRegels::BewaarGroep(int eerste) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    KopHoofdenVoetRegels k;
    for (int n = eerste; n < eerste + 15; ++n)
        if (!k.ReplaceKopHoofdenVoetRegels(n)) return false;
    return tx.Commit();
}

bool KopHoofdenVoetRegels::MaakOntbrekendeRegels(int eerste) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    // A new line holds only its number: text and alignment stay Null until it is written.
    static const platform::TableStatements nieuw(tabelH(), {}, {QStringLiteral("RegelNummer")});
    for (int n = eerste; n < eerste + 15; ++n) {
        const QVariant er = db()->Scalar("SELECT COUNT(*) FROM TABELH WHERE RegelNummer=?", {n});
        // An invalid answer is a failed count and must not pass for zero, which would lead to an
        // insert.
        if (!er.isValid()) return false;
        if (er.toInt() == 0 && !nieuw.Insert(*db(), {n})) return false;
    }
    return tx.Commit();
}

bool KopHoofdenVoetRegels::VulLegeKopRegels() {
    if (!db()) return false;
    const auto rijen = LeesAlle();
    if (!rijen) return false;
    for (int n = 1; n <= 15; ++n) {
        const auto& r = (*rijen)[n];
        // Only the text counts here: a line with text but no alignment also stops the fill, so the
        // user's text is not overwritten.
        if (r && r->tekst && !r->tekst->trimmed().isEmpty() && !leestAlsNul(*r->tekst)) return true;
    }
    auto q =
        db()->Query("SELECT Bedrijf, Adres, PostCode, WoonPlaats, telefoon, BTW_Nummer, bankrek, NUM_KVK "
                    "FROM TABELA");
    if (!q) return false;
    if (!q->next()) return true;
    auto veld = [&](int i) { return q->value(i).toString().trimmed(); };
    auto met = [](const QString& label, const QString& waarde) {
        return waarde.isEmpty() ? QString() : label + waarde;
    };
    // Empty details are dropped below, so without a phone number the VAT number moves up one line.
    // Trimming removes the two blanks when postcode or place is missing.
    const QStringList details{veld(0),
                              veld(1),
                              (veld(2) + QStringLiteral("  ") + veld(3)).trimmed(),
                              met(QStringLiteral("Telefoon: "), veld(4)),
                              met(QStringLiteral("BTW-nummer: "), veld(5)),
                              met(QStringLiteral("IBAN: "), veld(6).toUpper()),
                              met(QStringLiteral("KvK-nummer: "), veld(7))};
    // The fields are already copied into `details`; `veld` reads from the query and cannot be used
    // after this.
    q.reset();
    QStringList regels;
    for (const QString& d : details)
        if (!d.isEmpty()) regels << d.left(TekstLengte);
    if (regels.isEmpty()) return true;
    // The rows must exist first, because the updates below do not add them.
    platform::Transaction tx(*db());
    if (!tx.Ok() || !MaakOntbrekendeRegels(1)) return false;
    for (int i = 0; i < regels.size(); ++i)
        if (!regelStatements().Update(*db(), {i + 1, regels[i], QStringLiteral("R")})) return false;
    return tx.Commit();
}

void KopHoofdenVoetRegels::BepaalKopHoofdenVoetTekst() {
    const auto rijen = LeesAlle();
    const Blokken b = Bouw(rijen ? *rijen : Rijen{}, HuidigeMenuKnop, HuidigeSubKnop);
    KopRegelTekst = b.kop;
    HoofdRegelTekst = b.hoofd;
    VoetRegelTekst = b.voet;
    // Lines that were not taken keep the text the array already held.
    for (int n = 1; n <= AantalRegels; ++n)
        if (!b.teksten[n].isEmpty()) KopVoetRegelTeksten[n] = b.teksten[n];
    if (HuidigeMenuKnop == "menuknop62") cpHoofdRegelNr = b.hoofdRegels;
}
