// The lines of an invoice in the booking store: the debtor line and the VAT lines a new invoice
// starts with, article lines with the VAT line of their code, and the rewrites of the header, an
// article line and a VAT line. An invoice is the group of lines of the invoice journal (DB_SOORT
// 'F') that carry its number; every operation here stays within that group. Article and VAT
// lines store the negated amounts they are given (a credit), the debtor line its own sign.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/RecordSet.h"
#include "shell/module1ext.h"

#include <QDate>

using namespace module1ext;
using MutatieSql::Tekst;
using MutatieSql::Waarden;

namespace {

platform::Database& db() {
    return *DatabaseVerbinding;
}

std::optional<qint64> nummer(const QString& tekst, const char* wat) {
    const auto n = MutatieSql::Nummer(tekst);
    if (!n) db().Refuse(MutatieSql::GeenNummer(tekst, QString::fromUtf8(wat)));
    return n;
}

// The line number HuidigRegelNummer holds (at least 1).
std::optional<qint64> regel() {
    const auto n = MutatieSql::Nummer(HuidigRegelNummer);
    if (!n || *n < 1) {
        db().Refuse(MutatieSql::GeenNummer(HuidigRegelNummer, "regelnummer"));
        return std::nullopt;
    }
    return n;
}

// An article line's number as the line editor shows it: at least three digits (7 is "007").
QString drieCijfers(qint64 n) {
    return QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
}

// The stored date of an invoice's debtor line ("dd-mm-yyyy"); empty when the invoice has none yet.
QString opgeslagenFactuurDatum() {
    const auto factuur = MutatieSql::Nummer(HuidigFactuurNummer);
    if (!factuur || !DatabaseVerbinding) return {};
    const QVariant d = db().Scalar(
        "SELECT Datum FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel LIMIT 1",
        {*factuur});
    if (!d.isValid() || d.isNull()) return {};
    const QDate datum = QDate::fromString(d.toString().left(10), "yyyy-MM-dd");
    return datum.isValid() ? datum.toString("dd-MM-yyyy") : d.toString();
}

// The date of article lines: the invoice's own date, whichever screen opened the editor. Before
// the invoice has a debtor line, the date of the screen that is making it.
QString artikelDatum() {
    if (const QString d = opgeslagenFactuurDatum(); !d.isEmpty()) return d;
    return HuidigeMenuKnop.left(9) == "menuknop3" ? MutatieOverzichtDatum : FactuurKiezenDatum;
}

// The date rule of the rewrites: an invoice's lines always carry the invoice's date.
void rewriteDatum() {
    if (const QString d = opgeslagenFactuurDatum(); !d.isEmpty())
        HuidigeBoekingsDatum = d;
    else if (HuidigeMenuKnop == "menuknop1")
        HuidigeBoekingsDatum = FactuurKiezenDatum;
    else if (HuidigeMenuKnop.left(9) == "menuknop3")
        HuidigeBoekingsDatum = MutatieOverzichtDatum;
}

// Makes room at `n` only where a line already stands there: a caller that shifted the lines
// itself (the line editor) left the number free.
bool maakPlaats(qint64 n) {
    const auto bezet = MutatieSql::RegelBestaat(db(), n);
    if (!bezet) return false;
    return !*bezet || MutatieSql::SchuifOp(db(), n);
}

// The line values every invoice line carries: the journal, its period, no contra account.
Waarden factuurLijn(qint64 n, qint64 factuur) {
    return {{"S", HuidigDagboek.value(0).trimmed()},
            {"DB_Soort", HuidigDagboek.value(1).trimmed()},
            {"periode", HuidigePeriode},
            {"Regel", n},
            {"Tegen_REKE", 0},
            {"Faktuur", factuur},
            {"BTW_BEDRAG", QVariant::fromValue(platform::Bedrag())},
            {"DICHT", false}};
}

bool geenDagboek() {
    if (!HuidigDagboek.value(0).trimmed().isEmpty()) return false;
    db().Refuse(QStringLiteral("Er is geen dagboek gekozen."));
    return true;
}

// The invoice-number and line-number globals a failed compound operation puts back.
struct Bewaard {
    QString regel = HuidigRegelNummer, volgend = VolgendFactuurNummer, huidig = HuidigFactuurNummer,
            rekening = HuidigRekeningNummer, datum = HuidigeBoekingsDatum;
    platform::Bedrag bedrag = HuidigBedrag, btw = HuidigBTWBedrag;
    qint64 btwRekening = HuidigBTWRekening;
    void zetTerug() const {
        HuidigRegelNummer = regel;
        VolgendFactuurNummer = volgend;
        HuidigFactuurNummer = huidig;
        HuidigRekeningNummer = rekening;
        HuidigeBoekingsDatum = datum;
        HuidigBedrag = bedrag;
        HuidigBTWBedrag = btw;
        HuidigBTWRekening = btwRekening;
    }
};

} // namespace

bool mutatieboeken::InsertFactuurinMutatieBoeken1() {
    NietGevonden = 0;
    if (!DatabaseVerbinding || geenDagboek()) return false;
    const auto rekening = nummer(HuidigRekeningNummer, "rekeningnummer");
    if (!rekening) return false;
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    // The line and invoice numbers are taken inside the transaction: the line after the last,
    // and the invoice number shown unless another invoice took it meanwhile.
    const auto hoogste = MutatieSql::HoogsteRegel(db());
    if (!hoogste) return false;
    const qint64 n = *hoogste + 1;
    std::optional<qint64> factuur;
    if (!VolgendFactuurNummer.trimmed().isEmpty()) {
        factuur = nummer(VolgendFactuurNummer, "factuurnummer");
        if (!factuur) return false;
        KijkOfDeFactuurAlBestaat(QString::number(*factuur));
        if (FactuurBestaat) factuur.reset();
        FactuurBestaat = false;
    }
    if (!factuur) {
        if (!BepaalHoogsteFactuurNr()) {
            return VolgendFactuurNummer.isEmpty()
                       ? db().Refuse(QStringLiteral("Dit is het hoogst mogelijke factuurnummer."))
                       : false;
        }
        factuur = VolgendFactuurNummer.toLongLong();
    }
    Waarden w = factuurLijn(n, *factuur);
    w.insert(w.end(), {{"Reken", *rekening},
                       {"Datum", FactuurKiezenDatum},
                       {"SubAdmin", "D"},
                       {"Relat", FactuurDebiteurNummer},
                       {"BTW_CODE", 0},
                       {"BTW_REK", 0},
                       {"KOSTPLAATS", 0},
                       {"Bedrag", QVariant::fromValue(HuidigBedrag)},
                       {"Omschrijv", Tekst(HuidigeOmschrijving.trimmed())},
                       {"Art_Nummer", AfleverDebiteurNummer}});
    if (!MutatieSql::VoegRegelIn(db(), w) || !tx.Commit()) return false;
    HuidigRegelNummer = QString::number(n);
    VolgendFactuurNummer = QString::number(*factuur);
    HuidigFactuurNummer = VolgendFactuurNummer;
    return true;
}

// The VAT line of code 1 or 2 that every invoice starts with, after the line before it.
static bool vasteBTWRegel(int code, qint64 rekening) {
    NietGevonden = 0;
    if (!DatabaseVerbinding || geenDagboek()) return false;
    const auto vorige = regel();
    if (!vorige) return false;
    const auto factuur = nummer(VolgendFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    const qint64 n = *vorige + 1;
    platform::Transaction tx(db());
    if (!tx.Ok() || !maakPlaats(n)) return false;
    Waarden w = factuurLijn(n, *factuur);
    w.insert(w.end(), {{"Reken", rekening},
                       {"Datum", FactuurKiezenDatum},
                       {"SubAdmin", Tekst({})},
                       {"Relat", FactuurDebiteurNummer},
                       {"Bedrag", QVariant::fromValue(platform::Bedrag())},
                       {"BTW_CODE", code},
                       {"BTW_REK", rekening},
                       {"KOSTPLAATS", 0},
                       {"Omschrijv", Tekst(HuidigeOmschrijving.trimmed())},
                       {"Art_Nummer", AfleverDebiteurNummer}});
    if (!MutatieSql::VoegRegelIn(db(), w) || !tx.Commit()) return false;
    HuidigRekeningNummer = QString::number(rekening);
    HuidigRegelNummer = QString::number(n);
    return true;
}

bool mutatieboeken::InsertFactuurinMutatieBoeken2() {
    return vasteBTWRegel(1, 1701);
}

bool mutatieboeken::InsertFactuurinMutatieBoeken3() {
    return vasteBTWRegel(2, 1702);
}

bool mutatieboeken::MaakNieuweFactuur() {
    if (!DatabaseVerbinding) return false;
    const Bewaard voor;
    platform::Transaction tx(db());
    if (tx.Ok() && InsertFactuurinMutatieBoeken1() && InsertFactuurinMutatieBoeken2() &&
        InsertFactuurinMutatieBoeken3() && tx.Commit())
        return true;
    voor.zetTerug();
    return false;
}

// An article line at HuidigRegelNummer dated `datum`; `vrij`: the caller has just made room at
// that number itself.
static bool artikelRegel(const QString& datum, bool vrij) {
    NietGevonden = 0;
    if (!DatabaseVerbinding || geenDagboek()) return false;
    const auto bedrag = platform::Bedrag::Lees(FactuurRegelBedrag);
    if (!bedrag) return db().Refuse(QStringLiteral("\"%1\" is geen bedrag.").arg(FactuurRegelBedrag));
    const auto n = regel();
    if (!n) return false;
    const auto factuur = nummer(VolgendFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    platform::Transaction tx(db());
    if (!tx.Ok() || (!vrij && !maakPlaats(*n))) return false;
    Waarden w = factuurLijn(*n, *factuur);
    w.insert(w.end(), {{"Reken", FactuurRegelRekening},
                       {"Datum", datum},
                       {"Bedrag", QVariant::fromValue(-*bedrag)},
                       {"SubAdmin", "F"},
                       {"Relat", HuidigRelatieNummer},
                       {"BTW_CODE", HuidigeBTWCode},
                       {"BTW_REK", HuidigBTWRekening},
                       {"KOSTPLAATS", HuidigeKostenPlaats},
                       {"Omschrijv", Tekst(HuidigeOmschrijving)},
                       {"Art_Nummer", ArtikelGegevens.ArtikelNummer}});
    if (!MutatieSql::VoegRegelIn(db(), w) || !tx.Commit()) return false;
    HuidigBedrag = *bedrag;
    HuidigRegelNummer = drieCijfers(*n);
    HuidigeBoekingsDatum = datum;
    return true;
}

bool mutatieboeken::InsertFactuurinMutatieBoeken4() {
    return DatabaseVerbinding && artikelRegel(artikelDatum(), false);
}

// The VAT line of the current code behind the article line at HuidigRegelNummer, dated as that
// line: `regelDatum` when the caller just wrote it, otherwise as it is stored. The code's account
// is `codeRekening` when the caller read the VAT table in this same transaction (and refused a
// code it does not hold), otherwise it is read here. `mb` holds the invoice's line on that
// account as its current record when there is one.
static bool btwRegel(mutatieboeken& mb, const std::optional<QString>& regelDatum,
                     std::optional<qint64> codeRekening = std::nullopt) {
    if (HuidigeBTWCode <= 0) return true;
    if (!DatabaseVerbinding || geenDagboek()) return false;
    const auto n = regel();
    if (!n) return false;
    const auto factuur = nummer(HuidigFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    const auto volgend = nummer(VolgendFactuurNummer, "factuurnummer");
    if (!volgend) return false;

    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    qint64 btwRekening = 0;
    if (codeRekening) {
        btwRekening = *codeRekening;
    } else {
        auto rek = db().QueryKept("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", {HuidigeBTWCode});
        if (!rek) return false;
        if (!rek->next())
            return db().Refuse(QStringLiteral("BTW-code %1 staat niet in de BTW-tabel.").arg(HuidigeBTWCode));
        btwRekening = rek->value(0).toLongLong();
    }
    HuidigBTWRekening = btwRekening;
    // Does the invoice have its line on this VAT account already? (Codes 1 and 2 always do.)
    auto bestaand =
        db().QueryKept("SELECT Reken FROM TABELB WHERE DB_SOORT='F' AND Faktuur=? AND Relat=? AND Reken=?",
                       {*factuur, HuidigRelatieNummer, btwRekening});
    if (!bestaand) return false;
    auto rs = std::make_shared<platform::RecordSet>(
        platform::RecordSet::FromKept(*bestaand, AdminSchema::Tabel("TABELB")));
    bestaand.reset();
    mb.SetCurrentRecord(rs);
    if (!rs->Eof()) return tx.Commit();

    NietGevonden = 0;
    const auto bedrag = platform::Bedrag::Lees(FactuurRegelBedrag);
    if (!bedrag) return db().Refuse(QStringLiteral("\"%1\" is geen bedrag.").arg(FactuurRegelBedrag));
    const auto btw = platform::Bedrag::VanDouble(HuidigBTWPercentage / 100.0 * bedrag->ToDouble());
    if (!btw) return db().Refuse(QStringLiteral("Het BTW-bedrag is te groot."));
    // The VAT line takes the date of its article line, the line just above it.
    QString datum;
    if (regelDatum) {
        datum = *regelDatum;
    } else {
        datum = artikelDatum();
        if (const QVariant d = db().Scalar("SELECT Datum FROM TABELB WHERE Regel=?", {*n});
            d.isValid() && !d.isNull())
            datum = d.toString();
    }
    if (!MutatieSql::SchuifOp(db(), *n + 1)) return false;
    Waarden w = factuurLijn(*n + 1, *volgend);
    w.insert(w.end(), {{"Reken", btwRekening},
                       {"Datum", datum},
                       {"Bedrag", QVariant::fromValue(-*btw)},
                       {"SubAdmin", Tekst({})},
                       {"Relat", HuidigRelatieNummer},
                       {"BTW_CODE", HuidigeBTWCode},
                       {"BTW_REK", btwRekening},
                       {"KOSTPLAATS", HuidigeKostenPlaats},
                       {"Omschrijv", Tekst(FactuurBetreft)},
                       {"Art_Nummer", 0}});
    if (!MutatieSql::VoegRegelIn(db(), w) || !tx.Commit()) return false;
    HuidigBedrag = *bedrag;
    HuidigBTWBedrag = *btw;
    HuidigRegelNummer = drieCijfers(*n);
    return true;
}

bool mutatieboeken::InsertFactuurBTWinMutatieBoeken() {
    return btwRegel(*this, std::nullopt);
}

bool mutatieboeken::VoegFactuurRegelToe(const QString& factuurDatum, std::optional<qint64> btwRekening) {
    if (!DatabaseVerbinding) return false;
    const auto n = regel();
    if (!n) return false;
    const Bewaard voor;
    platform::Transaction tx(db());
    if (!tx.Ok() || !MutatieSql::SchuifOp(db(), *n)) {
        voor.zetTerug();
        return false;
    }
    // The lines take the invoice's date; without one from the caller it is read as the store reads
    // it. The shift left the number free.
    const QString datum = factuurDatum.isEmpty() ? artikelDatum() : factuurDatum;
    if (artikelRegel(datum, true) && btwRegel(*this, datum, btwRekening) && tx.Commit()) return true;
    voor.zetTerug();
    return false;
}

bool mutatieboeken::ReplaceMutatieBoekenVanuitBoekingenFactuur() {
    if (HuidigFactuurNummer.trimmed().isEmpty()) HuidigFactuurNummer = "0";
    if (HuidigRegelNummer.trimmed().isEmpty()) return true;
    if (!DatabaseVerbinding) return false;
    const auto n = regel();
    if (!n) return false;
    const auto factuur = nummer(HuidigFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    const Waarden kop{{"Reken", FactuurRegelRekening},
                      {"Tegen_REKE", 0},
                      {"SubAdmin", Tekst(HuidigeSubAdmin)},
                      {"Faktuur", *factuur},
                      {"Datum", FactuurKiezenDatum},
                      {"Omschrijv", Tekst(HuidigeOmschrijving)},
                      {"Bedrag", QVariant::fromValue(HuidigBedrag)},
                      {"Art_Nummer", ArtikelGegevens.ArtikelNummer}};
    if (!MutatieSql::WerkRegelsBij(db(), kop, "Regel=?", {*n})) return false;
    if (db().RowsAffected() == 0) return db().Refuse(QStringLiteral("Regel %1 bestaat niet meer.").arg(*n));
    // The debtor typed on the header becomes the relation of the invoice's own lines; a payment
    // or a purchase document in another journal that carries the same number keeps its own.
    if (!MutatieSql::WerkRegelsBij(db(), {{"Relat", HuidigRelatieNummer}}, "Faktuur=? AND DB_SOORT='F'",
                                   {*factuur}))
        return false;
    // A changed date moves the whole invoice: every row takes the invoice's date and period, and
    // its VAT lines the subject.
    if (!MutatieSql::WerkRegelsBij(db(), {{"Datum", FactuurKiezenDatum}, {"periode", HuidigePeriode}},
                                   "Faktuur=? AND DB_SOORT='F'", {*factuur}) ||
        !MutatieSql::WerkRegelsBij(db(), {{"Omschrijv", Tekst(HuidigeOmschrijving)}},
                                   "Faktuur=? AND DB_SOORT='F' AND (SubAdmin IS NULL OR SubAdmin='')",
                                   {*factuur}))
        return false;
    return tx.Commit();
}

bool mutatieboeken::ReplaceFacturenVanuitBoeken() {
    if (HuidigFactuurNummer.trimmed().isEmpty()) HuidigFactuurNummer = "0";
    rewriteDatum();
    if (!DatabaseVerbinding) return false;
    const auto n = regel();
    if (!n) return false;
    const auto factuur = nummer(HuidigFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    const Waarden w{{"Reken", FactuurRegelRekening},
                    {"Relat", FactuurRelatieNummers[0]},
                    {"Faktuur", *factuur},
                    {"Datum", HuidigeBoekingsDatum},
                    {"DB_Soort", HuidigDagboek.value(1).trimmed()},
                    {"Bedrag", QVariant::fromValue(-HuidigBedrag)},
                    {"Omschrijv", Tekst(HuidigeOmschrijving)},
                    {"Art_Nummer", ArtikelGegevens.ArtikelNummer},
                    {"BTW_REK", HuidigBTWRekening},
                    {"BTW_CODE", HuidigeBTWCode}};
    if (!MutatieSql::WerkRegelsBij(db(), w, "Regel=?", {*n})) return false;
    if (db().RowsAffected() == 0) return db().Refuse(QStringLiteral("Regel %1 bestaat niet meer.").arg(*n));
    return tx.Commit();
}

bool mutatieboeken::ReplaceBTWFacturenVanuitBoeken() {
    if (HuidigFactuurNummer.trimmed().isEmpty()) HuidigFactuurNummer = "0";
    rewriteDatum();
    if (!DatabaseVerbinding) return false;
    const auto factuur = nummer(HuidigFactuurNummer, "factuurnummer");
    if (!factuur) return false;
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    const Waarden w{{"Datum", HuidigeBoekingsDatum},
                    {"DB_Soort", HuidigDagboek.value(1).trimmed()},
                    {"Bedrag", QVariant::fromValue(-HuidigBTWBedrag)},
                    {"BTW_CODE", HuidigeBTWCode},
                    {"BTW_REK", HuidigBTWRekening},
                    {"BTW_BEDRAG", QVariant::fromValue(platform::Bedrag())},
                    {"periode", HuidigePeriode}};
    // The invoice's own line on the code's VAT account (none: nothing to rewrite).
    return MutatieSql::WerkRegelsBij(db(), w, "Faktuur=? AND Relat=? AND Reken=? AND DB_SOORT='F'",
                                     {*factuur, HuidigRelatieNummer, HuidigBTWRekening}) &&
           tx.Commit();
}
