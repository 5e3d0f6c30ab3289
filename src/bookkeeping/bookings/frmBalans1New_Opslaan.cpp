// Saving and deleting a booking line, and the rules of closing the booking screen. A save and a
// delete each run in one transaction with the journal balance and the totals of the touched
// accounts; a failure leaves the bookings, the totals, the balance and the grid as they were.
#include "bookkeeping/bookings/BoekingOpzoeken.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBalans1New_Hulp.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/PaginaCache.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QDate>
#include <QLabel>
#include <QTreeWidget>

using namespace module1ext;
using BoekingRegels::BedragTekst;
using BoekingRegels::LeesBedrag;
using BoekingRegels::LeesGetal;

namespace {

using namespace BalansHulp;

// What a save changes in memory, to be put back when the transaction fails.
struct Geheugen {
    platform::Bedrag saldo = DagboekSaldo, verschil = DagboekVerschil;
    QString regel = HuidigRegelNummer;
    void zetTerug() const {
        DagboekSaldo = saldo;
        DagboekVerschil = verschil;
        HuidigRegelNummer = regel;
    }
};

} // namespace

// --- taking the row into the current line ------------------------------------------------------

bool frmBalans1New::LeesBoekingsRegelUitGrid() {
    HuidigRekeningNummer = LeesGetal(Cel(Reken)) ? Cel(Reken).trimmed() : QStringLiteral("0");
    HuidigRelatieNummer = LeesGetal(Cel(Relat)).value_or(0);
    HuidigFactuurNummer = LeesGetal(Cel(Doknr)) ? Cel(Doknr).trimmed() : QStringLiteral("0");
    const auto kp = LeesGetal(Cel(KP));
    // A cost centre that the table does not hold (or a negative code) is not stored.
    if (kp && (*kp < 0 || (*kp != 0 && !BoekingOpzoeken::KostenplaatsBestaat(*kp)))) {
        groen(QStringLiteral("Kostenplaats %1 bestaat niet. Kies een bestaande kostenplaats.").arg(*kp));
        GridKolomIndex = KP;
        MSHFlexGrid1->SetCol(KP);
        MagDoorgaan = false;
        return false;
    }
    HuidigeKostenPlaats = int(kp.value_or(0));
    // A line on a debtors', creditors' or sub-administration account is a relation's line: without
    // its relation it would be lost to the relation's items.
    if (HuidigRelatieNummer == 0 && LeesGetal(HuidigRekeningNummer)) {
        const QString letter =
            BoekingOpzoeken::RekeningSubAdmin(*LeesGetal(HuidigRekeningNummer)).value_or(QString());
        if (letter == QLatin1String("D") || letter == QLatin1String("C") || letter == QLatin1String("S")) {
            RodeMededeling(QStringLiteral("Een boeking op rekening %1 moet een relatienummer hebben.")
                               .arg(HuidigRekeningNummer.trimmed()));
            GridKolomIndex = Relat;
            MSHFlexGrid1->SetCol(Relat);
            MagDoorgaan = false;
            return false;
        }
    }
    HuidigeBoekingsDatum = BoekingRegels::IsDatum(Cel(Datum)) ? Cel(Datum).trimmed() : QString();
    HuidigBedrag = LeesBedrag(Cel(Bedrag)).value_or(platform::Bedrag());
    const QString code = Cel(BTW).trimmed();
    if (!code.isEmpty() && code != QLatin1String("0") && LeesGetal(code)) {
        HuidigeBTWCode = int(*LeesGetal(code));
        HuidigBTWRekening = BoekingOpzoeken::BtwRekeningVanCode(HuidigeBTWCode).value_or(0);
    } else {
        HuidigeBTWCode = 0;
        HuidigBTWRekening = 0;
        ZetCel(BTW, QStringLiteral("0"));
        ZetCel(BTWBed, BedragTekst({}));
    }
    HuidigBTWBedrag = LeesBedrag(Cel(BTWBed)).value_or(platform::Bedrag());
    HuidigeOmschrijving = Cel(Omschrijving);
    ZetCel(ID, QString::number(Rij()));
    return true;
}

void frmBalans1New::BepaalNieuwRegelNummer() {
    auto* g = MSHFlexGrid1;
    const int rij = Rij(), rijen = g->Rows();
    if (rij >= 2 && rij <= rijen - 2) {
        HuidigRegelNummer = QString::number(LeesGetal(CelBoven(Regel)).value_or(0) + 1);
        ZetCel(Regel, HuidigRegelNummer);
        return;
    }
    // Above the journal's first line: the new line takes that line's number, which moves up.
    if (rij == 1 && rijen > 2) {
        if (const auto onder = LeesGetal(g->TextMatrix(2, Regel))) {
            HuidigRegelNummer = QString::number(*onder);
            return;
        }
    }
    // Line numbers are 64-bit: an administration can hold far more than 32,767 lines.
    const auto max = db() ? MutatieSql::HoogsteRegel(*db()) : std::nullopt;
    HuidigRegelNummer = QString::number(max.value_or(0) + 1);
}

// --- Enter in the description: the save ----------------------------------------------------------

void frmBalans1New::BewaarRegel() {
    // The save lets no window events run before or while it writes (a key or click taken in
    // between would act on a half-saved line); the status-bar message goes.
    MDIForm1::Instance().VerwijderMededeling();
    if (const auto n = LeesGetal(HuidigRegelNummer)) {
        const QString iso =
            QDate::fromString(Cel(Datum).trimmed(), QStringLiteral("dd-MM-yyyy")).toString(Qt::ISODate);
        if (frmBoekhouding::IsBoekingEchtDicht(*n, iso)) return;
    }
    auto* d = db();
    if (!d) return;
    VorigRekeningNummer = LeesGetal(GridRegelWaarden.value(Reken)) ? GridRegelWaarden.value(Reken).trimmed()
                                                                   : QStringLiteral("0");
    VerbergLijsten();
    dblOpenstaandSaldo = {};

    auto* g = MSHFlexGrid1;
    const int rij = Rij();
    const bool opgeslagen = !Cel(Regel).trimmed().isEmpty();
    const Geheugen geheugen;
    // The line-number cells as they were, to put back when the save fails.
    QStringList nummers;
    for (int r = 0; r < g->Rows(); ++r)
        nummers << g->TextMatrix(r, Regel);
    auto mislukt = [&](const QString& reden) {
        geheugen.zetTerug();
        for (int r = 0; r < g->Rows() && r < nummers.size(); ++r)
            g->SetTextMatrix(r, Regel, nummers[r]);
        RodeMededeling("De boekingsregel is niet opgeslagen: " + reden);
        MagDoorgaan = false;
        GridKolomIndex = Omschrijving;
    };

    // The save, the journal's balance, the totals and the line count read few lines each, through
    // SQLite's page cache (see platform/PaginaCache.h).
    const platform::LeesDoorCache cache(*d);
    platform::Transaction tx(*d);
    if (!tx.Ok()) return mislukt(d->LastError());
    qint64 labelNummer = 0;
    bool goed = true;
    if (opgeslagen) {
        HuidigRegelNummer = Cel(Regel).trimmed();
        if (!LeesBoekingsRegelUitGrid()) return;
        if (Soort() != QLatin1String("F")) goed = mutatie_.ReplaceMutatieBoekenVanuitBoekingengeenFactuur();
        labelNummer = LeesGetal(HuidigRegelNummer).value_or(0);
    } else {
        BepaalNieuwRegelNummer();
        if (!LeesBoekingsRegelUitGrid()) {
            g->SetTextMatrix(rij, Regel, nummers.value(rij));
            geheugen.zetTerug();
            return;
        }
        const qint64 n = LeesGetal(HuidigRegelNummer).value_or(0);
        const bool tussen = rij > 1 && rij < g->Rows() - 2;
        goed = tussen ? mutatie_.InsertExtraBoekingsRegel() : mutatie_.InSertMutatieBoeken();
        if (goed) {
            // The store moved every line from the new number on up by one: every other row of the
            // grid that shows such a number follows, so a later change finds its own line.
            const qint64 nieuw = tussen ? n : LeesGetal(HuidigRegelNummer).value_or(n);
            for (int r = 1; r < g->Rows(); ++r) {
                if (r == rij) continue;
                if (const auto m = LeesGetal(g->TextMatrix(r, Regel)); m && *m >= nieuw)
                    g->SetTextMatrix(r, Regel, QString::number(*m + 1));
            }
            g->SetTextMatrix(rij, Regel, QString::number(nieuw));
        }
        labelNummer = LeesGetal(HuidigRegelNummer).value_or(0) + 1;
    }
    goed =
        goed && frmBoekhouding::BerekenDagboeksaldo(this) && frmBoekhouding::PasGrootBoekRekeningenaan(this);
    if (!goed || !tx.Commit()) {
        const QString reden = d->LastError();
        tx.Rollback();
        return mislukt(reden);
    }

    VerbergNullen();
    frmBoekhouding::ToonAantalBoekingsregels();
    ToonSaldoLabel();
    ToonRegelNummer(QString::number(labelNummer));
    HuidigeKolom = 0;
    zijSprong_ = 1;
    HuidigeSubAdmin.clear();
    if (opgeslagen) HuidigeBTWCode = 0;
    if (!g->TextMatrix(g->Rows() - 1, Regel).isEmpty()) g->AddItem(QString());
}

// --- Delete ------------------------------------------------------------------------------------

void frmBalans1New::Verwijder() {
    auto* g = MSHFlexGrid1;
    const QString regel = Cel(Regel).trimmed();
    if (regel.isEmpty()) {
        if (Rij() > 1 && g->Rows() > 2) g->RemoveItem(Rij());
        if (Rij() >= g->Rows()) g->SetRow(g->Rows() - 1);
        verwijderKlaar_.clear();
        clsmshflexgrid.fg_EnterCell();
        HuidigeActie.clear();
        return;
    }
    HuidigRegelNummer = regel;
    if (Cel(BTWBed).isEmpty()) ZetCel(BTWBed, QStringLiteral("0"));
    const auto n = LeesGetal(regel);
    auto* d = db();
    if (!n || !d) return;
    const QString dagboek = HuidigDagboek.value(0).trimmed();
    const auto art = BoekingOpzoeken::ArtikelVanRegel(dagboek, *n);
    if (!art) {
        // A row whose number is not a line of this journal never deletes another journal's line.
        RodeMededeling("De boekingsregel is niet verwijderd: " +
                       MutatieSql::RegelNietVanDagboek(*d, *n, dagboek));
        verwijderKlaar_.clear();
        return;
    }
    const bool bank = *art == -2;
    if (verwijderKlaar_ == regel) {
        verwijderKlaar_.clear();
        VerwijderBoekingsRegel();
        return;
    }
    const auto bedrag = LeesBedrag(Cel(Bedrag));
    const auto btw = LeesBedrag(Cel(BTWBed));
    // An amount that is not a number never lets a line go.
    if (bedrag && btw && BoekingRegels::MagRegelWeg(*bedrag, *btw, bank)) {
        groen(bank ? QStringLiteral(
                         "Druk nogmaals om deze geimporteerde bankboeking definitief te verwijderen.")
                   : QStringLiteral("Druk nogmaals om deze boeking definitief te verwijderen."));
        verwijderKlaar_ = regel;
    } else {
        groen(QStringLiteral(
            "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken."));
    }
}

bool frmBalans1New::VerwijderBoekingsRegel() {
    auto* g = MSHFlexGrid1;
    auto* d = db();
    const auto n = LeesGetal(Cel(Regel));
    if (!d || !n) return false;
    const Geheugen geheugen;
    // The totals of every account the line gave to follow the delete.
    HuidigRekeningNummer = Cel(Reken).trimmed();
    VorigRekeningNummer = HuidigRekeningNummer;
    HuidigRelatieNummer = LeesGetal(Cel(Relat)).value_or(0);
    HuidigFactuurNummer = LeesGetal(Cel(Doknr)) ? Cel(Doknr).trimmed() : QStringLiteral("0");
    const QString dagboek = HuidigDagboek.value(0).trimmed();
    platform::Transaction tx(*d);
    bool goed = tx.Ok() && MutatieSql::VerwijderRegel(*d, dagboek, *n) &&
                frmBoekhouding::BerekenDagboeksaldo(this) && frmBoekhouding::PasGrootBoekRekeningenaan(this);
    if (!goed || !tx.Commit()) {
        const QString reden = d->LastError();
        tx.Rollback();
        geheugen.zetTerug();
        RodeMededeling("De boekingsregel is niet verwijderd: " + reden);
        return false;
    }
    const int rij = Rij();
    g->RemoveItem(rij);
    if (rij >= g->Rows()) g->SetRow(g->Rows() - 1);
    frmBoekhouding::ToonAantalBoekingsregels();
    // Every line after the deleted one moved down in the whole table; the rows follow.
    for (int r = 1; r < g->Rows(); ++r)
        if (const auto m = LeesGetal(g->TextMatrix(r, Regel)); m && *m > *n)
            g->SetTextMatrix(r, Regel, QString::number(*m - 1));
    ToonSaldoLabel();
    HuidigRegelNummer.clear();
    MDIForm1::Instance().VerwijderMededeling();
    clsmshflexgrid.fg_EnterCell();
    return true;
}

// --- closing -------------------------------------------------------------------------------------

bool frmBalans1New::MagSluiten() {
    if (HuidigeMenuKnop == MenuCode::Boeken) frmBoekhouding::BerekenDagboeksaldo(this);
    const qint64 tegen = LeesGetal(HuidigDagboek.value(2)).value_or(0);
    // A contra account without ledger row counts as a total of 0.
    platform::Bedrag tegenTotaal;
    if (tegen != 0) tegenTotaal = platform::Bedrag::Centen(BoekingOpzoeken::RekeningTotaal(tegen));
    const bool mag =
        DagboekSaldo.IsNul() || (Soort() == QLatin1String("N") && tegen != 0 && tegenTotaal == DagboekSaldo);
    if (mag && Soort() == QLatin1String("B") && HuidigeMenuKnop == MenuCode::Boeken) DraagBeginBalansOver();
    return mag;
}

void frmBalans1New::DraagBeginBalansOver() {
    if (auto* d = db(); d && !MutatieSql::NeemBeginBalansOver(*d))
        RodeMededeling("De beginbalans is niet overgenomen: " + d->LastError());
}

// --- F5: invoice balance -------------------------------------------------------------------------

void frmBalans1New::ControleerFacturenInEvenwicht() {
    frmBoekhouding::BepalenCenDSubAdminRekening();
    const QString soort = Soort();
    if (soort != QLatin1String("V") && soort != QLatin1String("I")) {
        groen(QStringLiteral("Deze functie werkt alleen in het Inkoop- en Verkoopboek."));
        return;
    }
    const qint64 tegen = LeesGetal(HuidigDagboek.value(2)).value_or(0);
    qint64 som = 0, laatste = 0;
    bool eerste = true;
    const qint64 crediteuren = CenDSubAdminRekening[0], debiteuren = CenDSubAdminRekening[1];
    for (const auto& r : BoekingOpzoeken::FactuurRegels(soort, tegen)) {
        const bool buiten =
            (r.soort == QLatin1String("V") && r.tegen == debiteuren && r.reken != debiteuren) ||
            (r.subAdmin.isEmpty() && r.relat != 0 && r.faktuur != 0 && r.reken != crediteuren &&
             r.tegen == crediteuren && r.soort == QLatin1String("I"));
        if (buiten) continue;
        if ((eerste || r.faktuur != laatste) && som != 0) break;
        if (eerste || r.faktuur != laatste) som = 0;
        eerste = false;
        som += r.bedrag + r.btw;
        laatste = r.faktuur;
    }
    if (som != 0) {
        RodeMededeling("Factuur " + QString::number(laatste) + " is niet in evenwicht.");
        return;
    }
    const QString tekst = QStringLiteral("Alle facturen in dit dagboek zijn in evenwicht.");
    groen(tekst);
    bool getoond = false;
    WachtMetMededeling(1, tekst, getoond);
    MDIForm1::Instance().VerwijderMededeling();
}
