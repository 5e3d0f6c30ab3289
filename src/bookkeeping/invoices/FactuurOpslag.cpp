#include "bookkeeping/invoices/FactuurOpslag.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "bookkeeping/vat/BTW.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Cursor.h"
#include "platform/Datum.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

using namespace module1ext;

namespace FactuurOpslag {

namespace {

platform::Database* db() {
    return DatabaseVerbinding ? &*DatabaseVerbinding : nullptr;
}

// An amount column read raw: whole cents.
platform::Bedrag centen(const QVariant& v) {
    return platform::Bedrag::Centen(v.isNull() ? 0 : v.toLongLong());
}

QDate opgeslagenDag(const QVariant& opgeslagen) {
    // A stored date is written yyyy-mm-dd: read in Qt's quick ISO form, and in the general form
    // only when that does not take it.
    const QString tekst = opgeslagen.toString().left(10);
    const QDate iso = QDate::fromString(tekst, Qt::ISODate);
    return iso.isValid() ? iso : QDate::fromString(tekst, "yyyy-MM-dd");
}

QString datumTekst(const QDate& d) {
    return d.isValid() ? d.toString("dd-MM-yyyy") : QString();
}

QString datumTekst(const QVariant& opgeslagen) {
    return datumTekst(opgeslagenDag(opgeslagen));
}

bool geenFactuur(qint64 factuur) {
    return db()->Refuse(QStringLiteral("Factuur %1 bestaat niet.").arg(factuur));
}

// The accounts an invoice gives to: its rows' own accounts, the invoice journal's contra account,
// every VAT account, and `vorige`.
std::optional<std::set<qint64>> factuurRekeningen(qint64 factuur, const std::set<qint64>& vorige) {
    std::set<qint64> rekeningen = vorige;
    auto q = db()->QueryKept("SELECT DISTINCT Reken FROM TABELB WHERE DB_SOORT='F' AND Faktuur=? "
                             "UNION SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT='F' "
                             "UNION SELECT BTW_REK FROM TABELW",
                             {factuur});
    if (!q) return std::nullopt;
    while (q->next())
        rekeningen.insert(q->value(0).toLongLong());
    rekeningen.erase(0);
    return rekeningen;
}

// The totals of `rekeningen` computed again from the booking lines of the booking period.
bool werkTotalenBij(const std::set<qint64>& rekeningen) {
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    return PeriodeCijfers::WerkBij(*db(), rekeningen, van ? *van : QDate(1900, 1, 1),
                                   tot ? *tot : QDate(9999, 12, 31),
                                   {CenDSubAdminRekening[0], CenDSubAdminRekening[1]});
}

bool werkRekeningenBij(qint64 factuur, const std::set<qint64>& vorige) {
    const auto rekeningen = factuurRekeningen(factuur, vorige);
    return rekeningen && werkTotalenBij(*rekeningen);
}

} // namespace

std::optional<BtwTabel> LeesBtwTabel(const QString& datum) {
    if (!db()) return std::nullopt;
    BtwTabel t{};
    const int k = BTW::KolomVoorDatum(datum);
    if (k == 0) return t;
    // (one text per rate column, each kept)
    auto q = db()->QueryKept(QStringLiteral("SELECT BTW_ID, BTW_REK, BTW_PERC%1 FROM TABELW").arg(k));
    if (!q) return std::nullopt;
    while (q->next()) {
        const qint64 id = q->value(0).toLongLong();
        if (id < 1 || id > 20) continue;
        qint64 tarief = 0;
        if (!q->value(2).isNull()) platform::GeschaaldVanDouble(q->value(2).toDouble(), 3, tarief);
        t[id] = {true, q->value(1).toLongLong(), tarief};
    }
    return t;
}

std::optional<FactuurKop> LeesFactuurKop(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->QueryKept("SELECT Regel, Datum FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? "
                             "ORDER BY Regel LIMIT 1",
                             {factuur});
    if (!q) return std::nullopt;
    if (!q->next()) {
        geenFactuur(factuur);
        return std::nullopt;
    }
    const QDate dag = opgeslagenDag(q->value(1));
    return FactuurKop{q->value(0).toLongLong(), datumTekst(dag), dag};
}

std::optional<QString> FactuurDatum(qint64 factuur) {
    const auto kop = LeesFactuurKop(factuur);
    if (!kop) return std::nullopt;
    return kop->datum;
}

std::optional<std::vector<FactuurBedragen::Regel>> LeesRegels(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->QueryKept("SELECT Regel, Bedrag, Omschrijv, Reken, BTW_REK FROM TABELB "
                             "WHERE DB_SOORT='F' AND SubAdmin='F' AND Faktuur=? ORDER BY Regel",
                             {factuur});
    if (!q) return std::nullopt;
    std::vector<FactuurBedragen::Regel> regels;
    while (q->next()) {
        FactuurBedragen::Regel r;
        r.regel = q->value(0).toLongLong();
        r.bedrag = centen(q->value(1));
        r.omschrijving = q->value(2).toString();
        r.reken = q->value(3).toLongLong();
        if (!q->value(4).isNull()) r.btwRek = q->value(4).toLongLong();
        regels.push_back(r);
    }
    return regels;
}

namespace {

// The invoice's amounts from its lines at the rates of `btw` (the VAT table of its date).
std::optional<FactuurBedragen::Totalen> bereken(qint64 factuur, const BtwTabel& btw) {
    const auto regels = LeesRegels(factuur);
    if (!regels) return std::nullopt;
    QString fout;
    const auto t = FactuurBedragen::Bereken(
        *regels, [&](int code) { return code >= 0 && code <= 20 ? btw[code].tarief : 0; }, &fout);
    if (!t) db()->Refuse(fout);
    return t;
}

// The period of a balanced invoice dated `dag` set to its month.
bool zetPeriode(qint64 factuur, const QDate& dag) {
    const QVariant som = db()->ScalarKept(
        "SELECT COALESCE(SUM(Bedrag),0) FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {factuur});
    if (!som.isValid()) return false;
    if (som.toLongLong() != 0) return true;
    const int maand = dag.month();
    // Only lines of another period are written (?1 is the month): an invoice whose period stands
    // leaves its pages as they are.
    return db()->ExecKept(
        "UPDATE TABELB SET periode=? WHERE DB_SOORT='F' AND Faktuur=? AND periode IS NOT ?1",
        {maand, factuur});
}

} // namespace

std::optional<FactuurBedragen::Totalen> BerekenTotalen(qint64 factuur) {
    const auto datum = FactuurDatum(factuur);
    if (!datum) return std::nullopt;
    const auto btw = LeesBtwTabel(*datum);
    if (!btw) return std::nullopt;
    return bereken(factuur, *btw);
}

std::optional<platform::Bedrag> OpgeslagenTotaal(qint64 factuur) {
    if (!db()) return std::nullopt;
    auto q = db()->Query(
        "SELECT Bedrag FROM TABELB WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel",
        {factuur});
    if (!q) return std::nullopt;
    if (!q->next()) {
        geenFactuur(factuur);
        return std::nullopt;
    }
    return centen(q->value(0));
}

bool ZetFactuurPeriode(qint64 factuur) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    const auto kop = LeesFactuurKop(factuur);
    return kop && zetPeriode(factuur, kop->dag) && tx.Commit();
}

namespace {

// WerkFactuurBij's work for an invoice of debtor line `kop` with the VAT table `btw` of its date,
// inside the caller's transaction; the amounts it wrote.
std::optional<FactuurBedragen::Totalen> werkBij(qint64 factuur, const FactuurKop& kop, const BtwTabel& btw,
                                                const std::set<qint64>& vorige) {
    const auto t = bereken(factuur, btw);
    if (!t) return std::nullopt;
    // Each amount is written only to a line that holds another (?1 is the amount set): a save
    // that leaves a line's amount as it was, or the editor's close after its saves, changes no
    // page, and a transaction that changed none commits without waiting for the disk.
    if (!MutatieSql::WerkRegelsBij(*db(), {{"Bedrag", QVariant::fromValue(t->Inclusief())}},
                                   "DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? AND Bedrag IS NOT ?1",
                                   {factuur}))
        return std::nullopt;
    // The VAT per account: classes that share an account share its one VAT line. Only the
    // invoice's VAT lines are written (relation kind '' on their own VAT account), never an
    // article line that happens to be booked on the same account. The unary pluses keep the
    // update on the invoice index: a VAT account's index holds most of the table.
    std::map<qint64, platform::Bedrag> perRekening;
    for (int i = 1; i < int(FactuurBedragen::Klassen.size()); ++i) {
        const auto& code = btw[FactuurBedragen::Klassen[i]];
        if (code.bestaat) perRekening[code.rekening] += t->btw[i];
    }
    for (const auto& [rekening, bedrag] : perRekening)
        if (!MutatieSql::WerkRegelsBij(*db(), {{"Bedrag", QVariant::fromValue(-bedrag)}},
                                       "DB_SOORT='F' AND Faktuur=? AND +Reken=? AND +BTW_REK=Reken "
                                       "AND COALESCE(SubAdmin,'')='' AND Bedrag IS NOT ?1",
                                       {factuur, rekening}))
            return std::nullopt;
    if (!zetPeriode(factuur, kop.dag) || !werkRekeningenBij(factuur, vorige)) return std::nullopt;
    return t;
}

} // namespace

bool WerkFactuurBij(qint64 factuur, const std::set<qint64>& vorige) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    const auto kop = LeesFactuurKop(factuur);
    if (!kop) return false;
    const auto btw = LeesBtwTabel(kop->datum);
    if (!btw) return false;
    const auto t = werkBij(factuur, *kop, *btw, vorige);
    if (!t || !tx.Commit()) return false;
    FactuurTotalen = *t;
    return true;
}

bool WerkFactuurBij(qint64 factuur, const FactuurKop& kop, const BtwTabel& btw,
                    const std::set<qint64>& vorige) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    const auto t = werkBij(factuur, kop, btw, vorige);
    if (!t || !tx.Commit()) return false;
    FactuurTotalen = *t;
    return true;
}

bool VerwijderFactuur(qint64 factuur) {
    if (!db()) return false;
    platform::Transaction tx(*db());
    if (!tx.Ok()) return false;
    // The accounts are read before the rows go: their totals are computed again without them.
    const auto rekeningen = factuurRekeningen(factuur, {});
    return rekeningen && db()->Exec("DELETE FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {factuur}) &&
           werkTotalenBij(*rekeningen) && tx.Commit();
}

std::optional<FactuurTekst::Factuur> LeesAfdruk(qint64 factuur, const QString& subKnop) {
    if (!db()) return std::nullopt;
    FactuurTekst::Factuur f;
    qint64 relatie = 0, aflever = 0;
    {
        auto q = db()->Query("SELECT Relat, Art_Nummer, Datum, Omschrijv FROM TABELB "
                             "WHERE DB_SOORT='F' AND SubAdmin='D' AND Faktuur=? ORDER BY Regel",
                             {factuur});
        if (!q) return std::nullopt;
        if (!q->next()) {
            geenFactuur(factuur);
            return std::nullopt;
        }
        relatie = q->value(0).toLongLong();
        aflever = q->value(1).isNull() ? relatie : q->value(1).toLongLong();
        f.datum = datumTekst(q->value(2));
        f.betreft = q->value(3).toString().trimmed();
    }
    f.nummer = QString::number(factuur);
    f.debiteurNummer = QString::number(relatie);

    auto leesRelatie = [&](qint64 num, FactuurTekst::Adres& a, bool instellingen) -> bool {
        auto q = db()->Query(
            "SELECT naam, init, adres, pc, plaats, deb_n_afdr, deb_pak_pa, deb_inclus, btw_identi "
            "FROM TABELD WHERE num=?",
            {num});
        if (!q) return false;
        if (!q->next()) return true;
        auto s = [&](int i) { return q->value(i).toString().trimmed(); };
        a = {s(0), s(1), s(2), s(3), s(4)};
        if (instellingen) {
            f.debiteurNummerAfdrukken = s(5).toUpper() == "J";
            f.afleverBlok = s(6).toUpper() == "J";
            f.inclusief = s(7).toUpper() == "J";
            f.btwIdentificatie = s(8);
        }
        return true;
    };
    if (!leesRelatie(relatie, f.factuurAdres, true)) return std::nullopt;
    if (aflever != 0 && aflever != relatie) {
        if (!leesRelatie(aflever, f.afleverAdres, false)) return std::nullopt;
        f.afleverBlok = true;
    } else {
        f.afleverAdres = f.factuurAdres;
    }
    f.adresPositie = std::max(0, AdresPositie);

    // "+B.Regel": through the invoice index, not the whole table in line order (beside the join the planner
    // would walk the line index).
    auto q =
        db()->Query("SELECT B.Omschrijv, B.Bedrag, B.Art_Nummer, F.art_naamla, F.art_vrkeen, F.art_groep "
                    "FROM TABELB B LEFT JOIN TABELF F ON F.art_nummer=B.Art_Nummer "
                    "WHERE B.DB_SOORT='F' AND B.SubAdmin='F' AND B.Faktuur=? "
                    "AND (B.BTW_REK IS NULL OR B.BTW_REK<>B.Reken) ORDER BY +B.Regel",
                    {factuur});
    if (!q) return std::nullopt;
    while (q->next()) {
        FactuurTekst::Regel r;
        r.omschrijving = q->value(0).toString();
        r.bedrag = centen(q->value(1));
        r.vrijeTekst = q->value(2).toLongLong() == -1;
        r.artikelNaam = q->value(3).toString().trimmed();
        r.eenheid = q->value(4).toString().trimmed();
        r.commentaar = !q->value(5).isNull() && q->value(5).toLongLong() == 0;
        f.regels.push_back(r);
    }
    q.reset();

    const auto t = BerekenTotalen(factuur);
    if (!t) return std::nullopt;
    f.totalen = *t;

    const auto rijen = KopHoofdenVoetRegels::LeesAlle();
    const auto blokken = KopHoofdenVoetRegels::Bouw(rijen ? *rijen : KopHoofdenVoetRegels::Rijen{},
                                                    QStringLiteral("menuknop61"), subKnop);
    f.kopTekst = blokken.kop;
    f.voetTekst = blokken.voet;
    return f;
}

namespace {
Naw naw(const QSqlQuery& q, int eerste) {
    return {true, q.value(eerste), q.value(eerste + 1), q.value(eerste + 2), q.value(eerste + 3),
            q.value(eerste + 4)};
}
} // namespace

std::optional<DebiteurRegel> LeesDebiteurRegel(qint64 factuur) {
    if (!db()) return std::nullopt;
    // "+B.Regel": the invoice's few rows through the invoice index, then sorted, rather than the
    // whole table walked in line order (what the planner picks beside the join).
    auto q = db()->Query(
        "SELECT B.Faktuur, B.Relat, B.Art_Nummer, B.Datum, B.Omschrijv, B.Bedrag, B.Reken, B.Regel, D.naam, "
        "D.init, D.adres, D.pc, D.plaats FROM TABELB B LEFT JOIN TABELD D ON D.num=B.Relat "
        "WHERE B.DB_SOORT='F' AND B.SubAdmin='D' AND B.Faktuur=? ORDER BY +B.Regel LIMIT 1",
        {factuur});
    if (!q) return std::nullopt;
    DebiteurRegel r;
    if (!q->next()) return r;
    r.gevonden = true;
    r.faktuur = q->value(0);
    r.relat = q->value(1);
    r.artNummer = q->value(2);
    r.datum = q->value(3);
    r.omschrijving = q->value(4);
    r.bedrag = q->value(5);
    r.reken = q->value(6);
    r.regel = q->value(7);
    r.debiteur = naw(*q, 8);
    return r;
}

std::optional<qint64> DebiteurRegelNummer(qint64 factuur) {
    if (!db()) return std::nullopt;
    const QVariant v = db()->Scalar(
        "SELECT Regel FROM TABELB WHERE SubAdmin='D' AND DB_SOORT='F' AND Faktuur=? ORDER BY Regel LIMIT 1", {factuur});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

std::optional<Naw> LeesNaw(qint64 relatie) {
    const auto v = Debiteuren().LeesKolommen(relatie, {"naam", "init", "adres", "pc", "plaats"});
    if (!v) return std::nullopt;
    if (v->isEmpty()) return Naw{};
    return Naw{true, v->at(0), v->at(1), v->at(2), v->at(3), v->at(4)};
}

bool VerwijderNulDebiteurRegels(qint64 factuur) {
    if (!db()) return false;
    auto& d = *db();
    platform::Transaction tx(d);
    if (!tx.Ok()) return false;
    auto q = d.Query("SELECT Regel, Bedrag FROM TABELB WHERE SubAdmin='D' AND DB_SOORT='F' AND Faktuur=? ORDER BY Regel",
                     {factuur});
    if (!q) return false;
    std::vector<qint64> nul;
    int aantal = 0;
    while (q->next()) {
        ++aantal;
        if (q->value(1).toLongLong() == 0) nul.push_back(q->value(0).toLongLong());
    }
    q.reset();
    if (aantal < 2 || nul.empty()) return true;
    if (int(nul.size()) == aantal) nul.erase(nul.begin());
    for (qint64 r : nul)
        if (!d.Exec("DELETE FROM TABELB WHERE Regel=? AND SubAdmin='D' AND DB_SOORT='F'", {r})) return false;
    return tx.Commit();
}

bool ErZijnFacturen() {
    if (!db()) return false;
    const QVariant rij = db()->Scalar("SELECT 1 FROM TABELB WHERE DB_SOORT='F' LIMIT 1");
    return rij.isValid() && !rij.isNull();
}

namespace {

// The invoice's lines as the line list reads them, from the statement `sql` of that select with
// its values.
std::optional<std::vector<ArtikelRegel>> leesArtikelRegels(const QString& sql, const QVariantList& waarden) {
    if (!db()) return std::nullopt;
    auto q = db()->QueryKept(QStringLiteral("SELECT B.Regel, B.Omschrijv, B.Art_Nummer, B.Bedrag, B.Reken, "
                                            "B.BTW_REK, F.art_naamla FROM TABELB B LEFT JOIN TABELF F ON "
                                            "F.art_nummer=B.Art_Nummer AND B.Art_Nummer<>-1 WHERE B.DB_SOORT='F' "
                                            "AND B.SubAdmin='F' AND B.Faktuur=? ") +
                                 sql,
                             waarden);
    if (!q) return std::nullopt;
    std::vector<ArtikelRegel> uit;
    while (q->next())
        uit.push_back({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5), q->value(6)});
    return uit;
}

} // namespace

std::optional<std::vector<ArtikelRegel>> LeesArtikelRegels(qint64 factuur) {
    // "+B.Regel": the invoice's rows through the invoice index and then sorted; beside the join
    // the planner would otherwise walk the whole table in line order.
    return leesArtikelRegels(QStringLiteral("ORDER BY +B.Regel"), {factuur});
}

std::optional<std::vector<ArtikelRegel>> LeesArtikelRegel(qint64 factuur, qint64 regel) {
    return leesArtikelRegels(QStringLiteral("AND B.Regel=?"), {factuur, regel});
}

QVariant RegelRekening(qint64 regel) {
    return db() ? db()->Scalar("SELECT Reken FROM TABELB WHERE Regel=?", {regel}) : QVariant();
}

QVariant RegelBedrag(qint64 regel) {
    return db() ? db()->Scalar("SELECT Bedrag FROM TABELB WHERE Regel=?", {regel}) : QVariant();
}

std::optional<std::vector<OpenFactuur>> LeesOpenFacturen(const QDate& tot, QString& fout) {
    if (!db()) return std::nullopt;
    // Read forward straight off the statement: the list holds every open invoice of the period.
    platform::Cursor q(*db(),
                       "SELECT B.Faktuur, B.Datum, B.Bedrag, B.Omschrijv, D.num, D.naam, B.Regel, B.Art_Nummer "
                       "FROM TABELB B LEFT JOIN TABELD D ON D.num=B.Relat "
                       "WHERE B.DB_SOORT='F' AND B.SubAdmin='D' AND B.Datum BETWEEN '1900-01-01' AND ? "
                       "AND COALESCE(B.DICHT,0)=0 ORDER BY B.Faktuur",
                       {tot.toString("yyyy-MM-dd")});
    auto getal = [&q](int i) { return q.IsNull(i) ? std::nullopt : std::optional<qint64>(q.Int(i)); };
    std::vector<OpenFactuur> uit;
    while (q.Next())
        uit.push_back({.faktuur = getal(0),
                       .num = getal(4),
                       .regel = getal(6),
                       .artNummer = getal(7),
                       .datum = q.Date(1),
                       .bedrag = platform::Bedrag::Centen(q.Int(2)),
                       .omschrijving = q.Text(3),
                       .naam = q.Text(5)});
    if (!q.Ok()) {
        fout = q.Error();
        return std::nullopt;
    }
    return uit;
}

} // namespace FactuurOpslag
