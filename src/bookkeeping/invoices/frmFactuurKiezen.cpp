/*
 * Lets the user pick an existing invoice or start a new one by walking through number, relation,
 * delivery address, date and subject, five edit boxes laid over a disabled grid that shows labels,
 * address data and key hints. eventFilter sends the keys of each box to a handler per box; Enter
 * checks the box, fills the panel and moves the focus on. The state passed between steps and to
 * other screens sits in shared globals such as HuidigFactuurNummer, FactuurBestaat and
 * DebiteurGegevens, so the order in which they are set matters. Enter on the subject writes the
 * debtor line, opens the line editor and closes this screen.
 */
#include "bookkeeping/invoices/frmFactuurKiezen.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;

namespace {

// What displayText() gives for the date box with nothing filled in; isDatum() rejects it, so a
// blank box does not pass as a date.
const QString LegeDatum = QStringLiteral("__-__-____");
const QString NieuweFactuur = QStringLiteral("Nieuwe Factuur");
// The two values of VanuitScherm. Enter in one of the first three boxes sets Kiezen, Down in them
// or opening the invoice list sets Bekijken. enterDatum then picks its date check by it, and
// enterBetreft the kind of insert for a new invoice.
const QString Kiezen = QStringLiteral("VanuitfrmFactuurKiezen");
const QString Bekijken = QStringLiteral("VanuitfrmFactuurBekijken");

bool isDatum(const QString& t) {
    return QDate::fromString(t.trimmed(), "dd-MM-yyyy").isValid();
}

// An invalid date gives month 0, so callers test with isDatum() first.
int maand(const QString& t) {
    return QDate::fromString(t.trimmed(), "dd-MM-yyyy").month();
}

QString vandaag() {
    return QDate::currentDate().toString("dd-MM-yyyy");
}

// A stored date as the boxes show it.
QString datumTekst(const QVariant& v) {
    // Only the first ten characters count, so a time behind the date is dropped:
    // "2024-03-05T00:00:00" becomes "05-03-2024". A null or unreadable value gives an empty text.
    const QDate d = QDate::fromString(v.toString().left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("dd-MM-yyyy") : QString();
}

// Null stays an empty box instead of becoming 0, because the focus and Enter rules treat an empty
// box differently from a filled one.
QString getal(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// An invoice number as typed: a whole number 1 to 999999.
std::optional<qint64> factuurNummer(const QString& t) {
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok && n >= 1 && n <= 999999 ? std::optional<qint64>(n) : std::nullopt;
}

// The name rule: a debtor without a name shows its second name line as its name.
void naamRegel(bool initLeeg) {
    // Works on the shared DebiteurGegevens, so the debtor must have been fetched first. With
    // initLeeg the second line moves up and is emptied, so the panel does not show the same text
    // twice; without it the line is copied and init stays as it was.
    if (DebiteurGegevens.naam.trimmed().isEmpty() && !DebiteurGegevens.init.trimmed().isEmpty()) {
        DebiteurGegevens.naam = DebiteurGegevens.init;
        if (initLeeg) DebiteurGegevens.init.clear();
    }
}

} // namespace

frmFactuurKiezen::frmFactuurKiezen() : Form(QString(SchermNaam::frmFactuurKiezen)) {
    ZetRand(Rand::VastZonderKnoppen);
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFocusPolicy(Qt::NoFocus);
    // In box order. Six characters fit the highest invoice number, 999999, and ten fit a date as
    // dd-MM-yyyy.
    const int lengte[AantalBoxen] = {6, 6, 6, 10, 30};
    for (int i = 0; i < AantalBoxen; ++i) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        b->setMaxLength(lengte[i]);
        b->installEventFilter(this);
        boxen_[i] = b;
    }
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    // Each position takes a digit and shows "_" while empty. text() leaves those blanks out, which
    // is why the date is read back with displayText().
    MaskEdBox1->setInputMask(QStringLiteral("99-99-9999;_"));
    MaskEdBox1->installEventFilter(this);
    MaskEdBox1->hide();
    // Tab order: the boxes, then the date box; the panel takes no focus.
    for (int i = 0; i + 1 < AantalBoxen; ++i)
        setTabOrder(boxen_[i], boxen_[i + 1]);
    setTabOrder(boxen_[Betreft], MaskEdBox1);
    // Comes after the boxes are made, since opmaak() ends by placing them over the grid.
    opmaak();
    // The grid (from 240 twips, 8775 wide) whole, with the same margin at its right.
    resize(Twips::ToPixels(240 + 8775 + 240), Twips::ToPixels(4800));
}

void frmFactuurKiezen::opmaak() {
    auto* g = MSHFlexGrid1;
    g->SetRows(15);
    g->SetCols(4);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    // One plain panel: no border, no grid lines, the cells in the fixed cells' colour.
    g->setShowGrid(false);
    g->setFrameShape(QFrame::NoFrame);
    g->SetBackColor(g->BackColorFixed());
    const int breedte[4] = {2300, 1200, 2600, 2650};
    for (int k = 0; k < 4; ++k)
        g->SetColWidth(k, breedte[k]);
    g->SetColAlignment(2, FlexGrid::flexAlignLeftCenter);
    for (int r = 0; r < 15; ++r)
        g->setRowHeight(r, Twips::ToPixels(240));
    const char* labels[AantalBoxen] = {
        "FactuurNummer:", "Relatie:", "Afleveradres:", "FactuurDatum:", "Betreft:"};
    for (int i = 0; i < AantalBoxen; ++i)
        g->SetTextMatrix(BoxRij[i], 0, QString::fromLatin1(labels[i]));
    // The boxes are children of the form and not of the grid, so they stay usable while the grid
    // itself takes no mouse or keys.
    g->setEnabled(false);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setGeometry(Twips::ToPixels(240), 0, Twips::ToPixels(8775), Twips::ToPixels(3855));
    plaatsBoxen();
}

// Each box lies over its row of column 1, wherever the panel draws that row.
void frmFactuurKiezen::plaatsBoxen() {
    auto* g = MSHFlexGrid1;
    // Cell rectangles count from the grid's viewport, the boxes from the form; this offset turns
    // the one into the other.
    const QPoint oorsprong = g->geometry().topLeft() + g->viewport()->geometry().topLeft();
    for (int i = 0; i < AantalBoxen; ++i) {
        const QRect cel = g->CellRect(BoxRij[i], 1).translated(oorsprong);
        // The subject box is wider than its 1200-twip column and runs on over column 2, to make
        // room for a text of 30 characters.
        boxen_[i]->setGeometry(cel.x(), cel.y(), i == Betreft ? Twips::ToPixels(3255) : cel.width(),
                               std::max(cel.height(), boxen_[i]->sizeHint().height() - 4));
    }
    MaskEdBox1->setGeometry(boxen_[Datum]->x(), boxen_[Datum]->y(), Twips::ToPixels(1335),
                            boxen_[Datum]->height());
    // The panel holds all its rows, and the screen the panel.
    const QRect laatste = g->CellRect(14, 0);
    // Measured from the bottom of the last row, 14, as it is really drawn, plus 4 pixels. The form
    // below only grows to fit and does not shrink, so calling this again on load does no harm to a
    // larger window.
    const int hoogte = g->viewport()->y() + laatste.y() + laatste.height() + 4;
    if (hoogte > 0) g->resize(g->width(), hoogte);
    if (height() < g->height() + Twips::ToPixels(300)) resize(width(), g->height() + Twips::ToPixels(300));
}

void frmFactuurKiezen::zetCel(int rij, int kol, const QString& t) {
    MSHFlexGrid1->SetTextMatrix(rij, kol, t);
}

// Clears the address column and the hints in rows 1 to 4. The hint in row 0, column 3 stays, so a
// caller that wants it gone or changed sets it itself. Row 0 of column 2 is emptied too, and
// callers that start a new invoice write "Nieuwe Factuur" there afterwards.
void frmFactuurKiezen::wisPaneel() {
    for (int r = 0; r <= 11; ++r)
        zetCel(r, 2, {});
    for (int r = 1; r <= 4; ++r)
        zetCel(r, 3, {});
}

void frmFactuurKiezen::Form_Load() {
    SetCaption(QStringLiteral("Factuur Kiezen ") + QString(80, ' ') +
               " Boekingsperiode:  " + BoekingsPeriodeVan + " tot " + BoekingsPeriodeTot);
    VanuitScherm = Kiezen;
    zetCel(0, 2, NieuweFactuur);
    if (Form* lijst = MenuRoute::Scherm(QString(SchermNaam::frmDagBoekenNew)); lijst && lijst->IsLoaded())
        lijst->Unload();
    FactuurKiesVeld = 0;
    bevestigTeller_ = 0;
    // Puts back what an earlier use may have changed: the date box can still be open over the
    // date, and the delivery and subject boxes can be disabled.
    MaskEdBox1->hide();
    boxen_[Datum]->show();
    for (auto* b : boxen_)
        b->setEnabled(true);
    plaatsBoxen();
    mutatieboeken_.BepaalHoogsteFactuurNr();
    boxen_[Nummer]->setText(VolgendFactuurNummer);
    boxen_[Nummer]->setFocus();
}

void frmFactuurKiezen::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

// False for a text that is not a relation number and also when there is no database connection, so
// true guarantees that LeesNummer() gives a value for this text.
bool frmFactuurKiezen::debiteurBestaat(const QString& tekst) const {
    const auto n = Relaties::LeesNummer(tekst);
    if (!n || !DatabaseVerbinding) return false;
    return Debiteuren().Bestaat(*n);
}

// enterDatum and enterBetreft do nothing until this holds.
bool frmFactuurKiezen::beideDebiteuren() const {
    return debiteurBestaat(boxen_[Relatie]->text()) && debiteurBestaat(boxen_[Aflever]->text());
}

// --- focus ------------------------------------------------------------------------------------

void frmFactuurKiezen::boxKrijgtFocus(int i) {
    // Runs on FocusIn. The hint goes in column 3 of the box's own row and is wiped again on
    // FocusOut.
    static const char* prompts[AantalBoxen] = {"<Pijl Neer> = Keuze Facturen", "<Pijl Neer> = Keuze Relaties",
                                               "<Pijl Neer> = Keuze Relaties", "", ""};
    QString prompt = QString::fromLatin1(prompts[i]);
    if (i == Datum) {
        // Decided before today's date is filled in at the end of this method, so a date box that
        // was empty on entry offers to confirm the system date.
        if (isDatum(boxen_[Datum]->text()))
            prompt = " <Enter> = Bevestig datum";
        else if (boxen_[Datum]->text().isEmpty() && !boxen_[Aflever]->text().isEmpty())
            prompt = " <Enter> = Bevestig systeemdatum";
    }
    if (i == Betreft && !boxen_[Datum]->text().isEmpty()) prompt = " <Enter> = Bevestig Invoer";
    zetCel(BoxRij[i], 3, prompt);
    // A box is entered in order: not past an empty one.
    if (i == Relatie && !factuurNummer(boxen_[Nummer]->text())) {
        for (int b = Relatie; b < AantalBoxen; ++b)
            boxen_[b]->clear();
        boxen_[Nummer]->setFocus();
        return;
    }
    // setFocus() brings this method up again for the previous box, so the focus falls back step by
    // step to the first gap. With only a number filled in, a click on the subject goes to the
    // date, then the delivery address, and ends on the relation.
    if (i > Relatie && boxen_[i - 1]->text().isEmpty() && boxen_[i - 1]->isVisible()) {
        boxen_[i - 1]->setFocus();
        return;
    }
    // From here the first typed character replaces what the box holds instead of adding to it;
    // toetsInBox switches this off after that key.
    eersteToetsWist_ = true;
    if (i == Datum && beideDebiteuren() && boxen_[Datum]->text().isEmpty()) boxen_[Datum]->setText(vandaag());
}

// --- the screen's own procedures --------------------------------------------------------------

void frmFactuurKiezen::ToonFactuurGegevens() {
    // Reads the invoice from HuidigFactuurNummer and not from the number box, so callers set that
    // global first. A failed read leaves the screen as it was; a number without a debtor line is
    // shown as a new invoice.
    if (!DatabaseVerbinding) return;
    const auto q = FactuurOpslag::LeesDebiteurRegel(HuidigFactuurNummer.trimmed().toLongLong());
    if (!q) return;
    if (!q->gevonden) {
        for (auto* b : boxen_)
            b->clear();
        wisPaneel();
        boxen_[Nummer]->setText(HuidigFactuurNummer.isEmpty() ? QStringLiteral("1") : HuidigFactuurNummer);
        zetCel(0, 2, NieuweFactuur);
        zetCel(0, 3, QStringLiteral("<Pijl Neer> = Facturenoverzicht"));
        return;
    }
    boxen_[Nummer]->setText(getal(q->faktuur));
    boxen_[Relatie]->setText(getal(q->relat));
    // The debtor line keeps the delivery debtor in its article number; enterBetreft puts it there
    // through ArtikelGegevens when it updates an invoice.
    boxen_[Aflever]->setText(getal(q->artNummer));
    boxen_[Datum]->setText(datumTekst(q->datum));
    boxen_[Betreft]->setText(q->omschrijving.toString().trimmed());
    if (!q->omschrijving.isNull()) FactuurBetreft = q->omschrijving.toString().trimmed();
    zetCel(0, 2,
           q->bedrag.isNull() ? QString()
                              : "Factuurbedrag: " + platform::Bedrag::Centen(q->bedrag.toLongLong()).Tekst());
    const auto& deb = q->debiteur;
    zetCel(2, 2, deb.naam.toString().trimmed());
    zetCel(3, 2, deb.init.toString().trimmed());
    zetCel(4, 2, deb.adres.toString().trimmed());
    zetCel(5, 2,
           deb.plaats.isNull() ? QString()
                               : deb.pc.toString().trimmed() + "  " + deb.plaats.toString().trimmed());
    const auto aflever = Relaties::LeesNummer(boxen_[Aflever]->text());
    if (!aflever) return;
    const auto d = FactuurOpslag::LeesNaw(*aflever);
    if (!d) return;
    // When the delivery debtor cannot be found, the data filled in above is wiped again and only
    // the invoice number stays.
    if (!d->gevonden) {
        for (auto* b : boxen_)
            b->clear();
        wisPaneel();
        zetCel(0, 3, {});
        boxen_[Nummer]->setText(HuidigFactuurNummer);
        return;
    }
    zetCel(6, 2, d->naam.toString().trimmed());
    zetCel(7, 2, d->init.toString().trimmed());
    zetCel(8, 2, d->adres.toString().trimmed());
    zetCel(9, 2, d->plaats.isNull() ? QString() : d->pc.toString().trimmed() + "  " + d->plaats.toString().trimmed());
}

void frmFactuurKiezen::StuurNAWGegevensNaarScherm(int index) {
    // The address comes from DebiteurGegevens and the number from HuidigRelatieNummer, so both
    // must belong to the same debtor before the call. index is the box number: 1 for the relation,
    // 2 for the delivery address.
    const RelatieRecord& d = DebiteurGegevens;
    const QString nummer = QString::number(HuidigRelatieNummer);
    if (index == 1) {
        zetCel(2, 2, d.naam);
        if (!d.init.isEmpty()) zetCel(3, 2, d.init);
        zetCel(4, 2, d.adres);
        zetCel(5, 2, d.pc + "  " + d.plaats);
        boxen_[Relatie]->setText(nummer);
        FactuurRelatieNummers[0] = HuidigRelatieNummer;
        FactuurDebiteurNummer = HuidigRelatieNummer;
        // Only an empty delivery box gets the default, so choosing another relation does not
        // overwrite a delivery address already entered.
        if (boxen_[Aflever]->text().isEmpty()) {
            // The delivery address defaults to the same debtor (its postal address when it
            // wants its parcels there).
            boxen_[Aflever]->setText(nummer);
            zetCel(6, 2, d.naam);
            zetCel(7, 2, d.init);
            const bool postadres = d.deb_pak_pa.trimmed() == "J";
            zetCel(8, 2, postadres ? d.pa : d.adres);
            zetCel(9, 2, postadres ? d.pa_pc + "  " + d.pa_plaats : d.pc + "  " + d.plaats);
            if (!postadres) AfleverDebiteurNummer = HuidigRelatieNummer;
        }
        // The box may have been disabled while an unknown relation number was being typed, and a
        // disabled box cannot take the focus.
        boxen_[Aflever]->setEnabled(true);
        boxen_[Aflever]->setFocus();
    } else if (index == 2) {
        FactuurRelatieNummers[1] = HuidigRelatieNummer;
        AfleverDebiteurNummer = HuidigRelatieNummer;
        boxen_[Aflever]->setText(nummer);
        zetCel(6, 2, d.naam);
        zetCel(7, 2, d.init);
        zetCel(8, 2, d.adres);
        zetCel(9, 2, d.pc + "  " + d.plaats);
        boxen_[Datum]->show();
        boxen_[Datum]->setFocus();
    }
}

void frmFactuurKiezen::VerwijderNulDebiteurRegels() {
    const auto n = factuurNummer(boxen_[Nummer]->text());
    if (!n || !DatabaseVerbinding) return;
    // More than one debtor line: those of amount 0 go, but one debtor line always stays.
    if (!FactuurOpslag::VerwijderNulDebiteurRegels(*n)) RodeMededeling(DatabaseVerbinding->LastError());
}

// --- Enter per box ----------------------------------------------------------------------------

void frmFactuurKiezen::enterNummer() {
    const QString tekst = boxen_[Nummer]->text().trimmed();
    if (tekst.isEmpty()) return;
    const auto n = factuurNummer(tekst);
    if (!n) {
        GroeneMededeling(QStringLiteral("Een factuurnummer is een getal van 1 tot en met 999999."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    mutatieboeken_.KijkOfDeFactuurAlBestaat(QString::number(*n));
    zetCel(3, 3, {});
    if (FactuurBestaat) {
        // Done before the debtor line is read, so that the values copied below do not come from a
        // line that is removed here.
        VerwijderNulDebiteurRegels();
        const auto q = FactuurOpslag::LeesDebiteurRegel(*n);
        if (!q || !q->gevonden) return;
        // These globals carry the stored line over to enterBetreft, which uses the account number
        // when it rewrites the invoice.
        HuidigRekeningNummer = getal(q->reken);
        HuidigRegelNummer = getal(q->regel);
        HuidigBedrag = platform::Bedrag::Centen(q->bedrag.toLongLong());
        FactuurKiezenDatum = datumTekst(q->datum);
        boxen_[Datum]->setText(FactuurKiezenDatum);
        VolgendFactuurNummer = QString::number(*n);
        // Must be set before ToonFactuurGegevens(), which looks the invoice up by it.
        HuidigFactuurNummer = VolgendFactuurNummer;
        ArtikelGegevens.ArtikelNummer = q->artNummer.toLongLong();
        FactuurBetreft = q->omschrijving.isNull() ? QString() : q->omschrijving.toString().trimmed();
        boxen_[Betreft]->setText(FactuurBetreft);
        const qint64 relatie = q->relat.toLongLong();
        debiteuren_.GetDebiteuren(relatie);
        boxen_[Relatie]->setText(QString::number(relatie));
        ToonFactuurGegevens();
        zetCel(0, 2, "Factuurbedrag: " + HuidigBedrag.Tekst());
        boxen_[Relatie]->setFocus();
        return;
    }
    HuidigFactuurNummer = QString::number(*n);
    VolgendFactuurNummer = HuidigFactuurNummer;
    // Writes the number back in plain form: "007" becomes "7".
    boxen_[Nummer]->setText(HuidigFactuurNummer);
    for (int b = Relatie; b < AantalBoxen; ++b)
        boxen_[b]->clear();
    wisPaneel();
    zetCel(0, 2, NieuweFactuur);
    zetCel(2, 3, QStringLiteral("<Pijl Neer> = Facturenoverzicht"));
    mutatieboeken_.BepaalHoogsteRegelNr();
    boxen_[Relatie]->setFocus();
}

// Takes over an invoice chosen elsewhere as if Enter was pressed on its number. Because it calls
// enterNummer() directly and not through the key handler, VanuitScherm keeps its value and a
// choice from the list stays on the list route.
void frmFactuurKiezen::NeemFactuurOver(qint64 factuur) {
    boxen_[Nummer]->setText(QString::number(factuur));
    boxen_[Nummer]->setFocus();
    enterNummer();
}

void frmFactuurKiezen::openDebiteurenLijst(int i) {
    // Records which box the list was opened for, 1 or 2; the invoice list and a fresh load set it
    // to 0.
    FactuurKiesVeld = i;
    MenuRoute::ToonScherm(QString(SchermNaam::frmDebiteurenNew));
}

void frmFactuurKiezen::enterRelatie(int i) {
    QLineEdit* box = boxen_[i];
    if (box->text().trimmed().isEmpty()) return openDebiteurenLijst(i);
    const auto n = Relaties::LeesNummer(box->text());
    if (!n) return;
    debiteuren_.GetDebiteuren(*n);
    // An unknown debtor empties the box, so the next Enter opens the debtor list.
    if (NietGevonden || !debiteurBestaat(box->text())) {
        box->clear();
        box->setFocus();
        return;
    }
    naamRegel(true);
    HuidigRelatieNummer = *n;
    StuurNAWGegevensNaarScherm(i);
    // For the relation, the call above has already moved the focus to the delivery box. Only the
    // delivery address goes on to the date.
    if (i == Relatie) {
        FactuurRelatieNummer = *n;
        return;
    }
    AfleverDebiteurNummer = *n;
    if (boxen_[Datum]->text().trimmed().isEmpty()) boxen_[Datum]->setText(vandaag());
    if (isDatum(boxen_[Datum]->text())) {
        boxen_[Datum]->show();
        boxen_[Datum]->setFocus();
    } else {
        toonDatumBox(LegeDatum, 0);
    }
}

void frmFactuurKiezen::toonDatumBox(const QString& tekst, int caret) {
    // The masked box lies on the same spot as the plain date box and is raised to cover it. caret
    // is the position where typing goes on.
    MaskEdBox1->setText(tekst);
    MaskEdBox1->show();
    MaskEdBox1->raise();
    MaskEdBox1->setFocus();
    MaskEdBox1->setCursorPosition(caret);
}

void frmFactuurKiezen::enterDatum() {
    if (!beideDebiteuren()) return;
    if (boxen_[Datum]->text().trimmed().isEmpty()) boxen_[Datum]->setText(vandaag());
    const QString datum = boxen_[Datum]->text().trimmed();
    if (!isDatum(datum)) {
        // With the box empty, another Enter fills in today's date.
        boxen_[Datum]->clear();
        return;
    }
    if (VanuitScherm == Bekijken) {
        // From a list: only a closed period stops the date.
        const QDate d = QDate::fromString(datum, "dd-MM-yyyy");
        if (!DatabaseVerbinding || !AdminKenmerken::InRapportPeriode(*DatabaseVerbinding, d)) {
            GroeneMededeling(QStringLiteral("U wilt boeken in een periode die afgesloten is."));
            // The subject stays locked until a date is accepted, which enables it again below.
            // Without a database connection the date is refused in the same way.
            boxen_[Betreft]->setEnabled(false);
            return;
        }
        FactuurKiezenDatum = datum;
        HuidigePeriode = maand(datum);
        boxen_[Betreft]->setEnabled(true);
        MDIForm1::Instance().VerwijderMededeling();
        boxen_[Betreft]->setFocus();
        return;
    }
    if (!frmBoekhouding::IsBoekJaarGelijkAanFactuurJaar(datum)) return;
    // bevestigTeller_ is kept between calls for this check; it goes back to 0 on load and when the
    // masked date box gets the focus with both debtors known.
    if (!frmBoekhouding::ValtDatuminBoekingsperiode(MSHFlexGrid1, datum, bevestigTeller_)) return;
    FactuurKiezenDatum = datum;
    boxen_[Betreft]->setFocus();
}

void frmFactuurKiezen::enterBetreft() {
    if (!beideDebiteuren()) return;
    // Normally the date confirmed earlier; if there is none, what stands in the masked box is
    // tried, and without a valid date nothing is saved.
    if (!isDatum(FactuurKiezenDatum)) FactuurKiezenDatum = MaskEdBox1->displayText();
    if (!isDatum(FactuurKiezenDatum)) return;
    const auto factuur = factuurNummer(boxen_[Nummer]->text());
    if (!factuur) {
        GroeneMededeling(QStringLiteral("Een factuurnummer is een getal van 1 tot en met 999999."));
        return boxen_[Nummer]->setFocus();
    }
    // Both numbers are sure to have a value, since beideDebiteuren() has already read them from
    // the same boxes.
    const qint64 relatie = *Relaties::LeesNummer(boxen_[Relatie]->text());
    const qint64 aflever = *Relaties::LeesNummer(boxen_[Aflever]->text());
    // The subject is bound as typed, so an apostrophe is stored as one.
    FactuurBetreft = boxen_[Betreft]->text();
    // The insert and update calls below take no arguments, so the invoice's data has to stand in
    // these globals before they run.
    HuidigeOmschrijving = FactuurBetreft;
    HuidigFactuurNummer = QString::number(*factuur);
    VolgendFactuurNummer = HuidigFactuurNummer;
    HuidigePeriode = maand(FactuurKiezenDatum);
    FactuurDebiteurNummer = relatie;
    AfleverDebiteurNummer = aflever;
    FactuurRelatieNummers = {relatie, aflever};
    HuidigeSubAdmin = "D";
    if (!FactuurBestaat) {
        HuidigBedrag = {};
        HuidigBTWBedrag = {};
        // From a list (the overview path) a new invoice gets its debtor line only; its VAT
        // lines follow with the first line of each code.
        const bool ok = VanuitScherm == Bekijken ? mutatieboeken_.InsertFactuurinMutatieBoeken1()
                                                 : mutatieboeken_.MaakNieuweFactuur();
        if (!ok) return RodeMededeling(DatabaseVerbinding->LastError());
    } else {
        // The head of an existing invoice: a closed invoice stays as it is.
        const auto kop = FactuurOpslag::DebiteurRegelNummer(*factuur);
        HuidigRegelNummer = kop ? QString::number(*kop) : QString();
        // A closed booking ends here with nothing written, and the screen stays open.
        if (frmBoekhouding::IsBoekingEchtDicht(HuidigRegelNummer.toLongLong(), FactuurKiezenDatum)) return;
        FactuurRegelRekening = HuidigRekeningNummer.toLongLong();
        ArtikelGegevens.ArtikelNummer = aflever;
        HuidigRelatieNummer = relatie;
        // A new date may fall under other VAT rates: the VAT lines and totals follow at once.
        bool ok = false;
        {
            platform::Transaction tx(*DatabaseVerbinding);
            // Each step runs only if the one before it succeeded, so the commit is not reached
            // when the debtor line or the recalculation fails. The block ends the transaction
            // before the error is shown.
            ok = tx.Ok() && mutatieboeken_.ReplaceMutatieBoekenVanuitBoekingenFactuur() &&
                 FactuurOpslag::WerkFactuurBij(*factuur) && tx.Commit();
        }
        if (!ok) return RodeMededeling(DatabaseVerbinding->LastError());
    }
    HuidigFactuurNummer = VolgendFactuurNummer;
    // 0 when no debtor line is found.
    FactuurKiezenRegelNummer = FactuurOpslag::DebiteurRegelNummer(HuidigFactuurNummer.toLongLong()).value_or(0);
    FactuurBestaat = true;
    Relaties::BewaarLaatstGekozen(RelatieSoort::Debiteur, relatie);
    frmBoekhouding::ToonAantalBoekingsregels();
    // The editor works for the invoiced relation: its new lines carry that relation, so the
    // VAT-line look-up by relation finds the invoice's own VAT lines.
    debiteuren_.GetDebiteuren(relatie);
    naamRegel(false);
    HuidigRelatieNummer = relatie;
    HuidigeMenuKnop = QString(MenuCode::Boeken);
    MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurenArtikelenNew));
    Unload();
}

void frmFactuurKiezen::openFacturenLijst() {
    FactuurKiesVeld = 0;
    if (!FactuurOpslag::ErZijnFacturen()) {
        GroeneMededeling(
            QStringLiteral("Er zijn nog geen facturen aangemaakt. Druk op Enter om door te gaan."));
        return;
    }
    // Set here as well, because the Up key leads here without toetsInBox having changed the route.
    VanuitScherm = Bekijken;
    eersteToetsWist_ = true;
    MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurBekijkenNew));
}

// --- keys -------------------------------------------------------------------------------------

bool frmFactuurKiezen::toetsInBox(int i, QKeyEvent* e) {
    // Returns true when the key is dealt with here, which keeps it from the edit box; false lets
    // the box handle it as usual.
    const int code = GridToetsen::KeyCode(*e);
    QLineEdit* box = boxen_[i];
    if (i <= Aflever) {
        if (code == GridToetsen::vbKeyReturn) VanuitScherm = Kiezen;
        if (code == GridToetsen::vbKeyDown) VanuitScherm = Bekijken;
    }
    switch (code) {
    case GridToetsen::vbKeyReturn:
        if (VanuitScherm != Kiezen && VanuitScherm != Bekijken) return true;
        if (i == Nummer) enterNummer();
        if (i == Relatie || i == Aflever) enterRelatie(i);
        if (i == Datum) enterDatum();
        if (i == Betreft) enterBetreft();
        return true;
    case GridToetsen::vbKeyEscape:
        MDIForm1::Instance().VerwijderMededeling();
        if (i == Nummer) {
            Unload();
        } else if (boxen_[i - 1]->isVisible()) {
            boxen_[i - 1]->setFocus();
        }
        return true;
    case GridToetsen::vbKeyUp:
        if (i == Nummer) {
            openFacturenLijst();
        } else {
            if (i == Betreft) boxen_[Datum]->show();
            boxen_[i - 1]->setFocus();
        }
        return true;
    case GridToetsen::vbKeyDown:
        if (i == Nummer) openFacturenLijst();
        // A filled box with an unknown debtor number does not open the list; the key is swallowed.
        if ((i == Relatie || i == Aflever) &&
            (box->text().trimmed().isEmpty() || debiteurBestaat(box->text())))
            openDebiteurenLijst(i);
        return true;
    case GridToetsen::vbKeyPageUp:
    case GridToetsen::vbKeyPageDown:
        if (i == Nummer) {
            // Browses by number, whether or not the invoice exists: Page Down on 41 shows 42, as a
            // new invoice if there is none, and 999999 is the end. This only shows the invoice;
            // Enter on the number is what settles FactuurBestaat.
            eersteToetsWist_ = true;
            bool ok = false;
            const qint64 n = box->text().trimmed().toLongLong(&ok);
            if (!ok) return true;
            if (code == GridToetsen::vbKeyPageDown)
                HuidigFactuurNummer = QString::number(std::min<qint64>(n + 1, 999999));
            else if (n > 1)
                HuidigFactuurNummer = QString::number(n - 1);
            ToonFactuurGegevens();
        }
        return true;
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("FactuurAanmaken.htm"));
        return true;
    case GridToetsen::vbKeyBack:
        // The caret to the end; a first Backspace in a filled date box starts the date anew.
        box->end(false);
        if (eersteToetsWist_) {
            eersteToetsWist_ = false;
            if (i == Datum && !box->text().isEmpty()) {
                const QString t = box->text();
                // Drops the last character and goes on in the masked box: "05-03-2024" becomes
                // "05-03-202_" with the caret at position 9.
                toonDatumBox(t.left(t.size() - 1), t.size() - 1);
                return true;
            }
        }
        return false;
    default:
        break;
    }
    const QString t = e->text();
    // Tab, the arrows to the side and other keys without a printable character go to the edit box
    // untouched.
    if (t.isEmpty() || !t[0].isPrint()) return false;
    const bool cijfer = t[0].isDigit();
    // The relation and date boxes take digits only.
    if ((i == Relatie || i == Aflever || i == Datum) && !cijfer) return true;
    if (i == Datum) {
        if (eersteToetsWist_) {
            eersteToetsWist_ = false;
            // The first digit opens the masked box with that digit in place and the caret behind
            // it, so typing simply continues there.
            toonDatumBox(t.left(1), 1);
            return true;
        }
        return true; // a confirmed date is typed anew in the date box
    }
    if (eersteToetsWist_) {
        eersteToetsWist_ = false;
        // The box is emptied and the key passed on, so typing 7 over "120" leaves "7".
        box->clear();
    }
    return false;
}

bool frmFactuurKiezen::toetsInDatumBox(QKeyEvent* e) {
    const int code = GridToetsen::KeyCode(*e);
    switch (code) {
    case GridToetsen::vbKeyReturn:
    case GridToetsen::vbKeyDown: {
        const QString t = MaskEdBox1->displayText();
        // An incomplete or impossible date, such as 31-02-2024, blanks the box so it can be typed
        // again.
        if (!isDatum(t)) {
            toonDatumBox(LegeDatum, 0);
            return true;
        }
        if (!frmBoekhouding::IsBoekJaarGelijkAanFactuurJaar(t)) return true;
        if (!frmBoekhouding::ValtDatuminBoekingsperiode(MSHFlexGrid1, t, bevestigTeller_)) return true;
        // Filled before the focus moves, because boxKrijgtFocus sends the subject back to an empty
        // visible date box.
        boxen_[Datum]->setText(t);
        boxen_[Datum]->show();
        FactuurKiezenDatum = t;
        MaskEdBox1->hide();
        boxen_[Betreft]->setFocus();
        return true;
    }
    case GridToetsen::vbKeyEscape:
        // Unlike in the other boxes past the number, Escape here closes the whole screen; Up is
        // the way back to the delivery address.
        Unload();
        return true;
    case GridToetsen::vbKeyUp:
        MaskEdBox1->hide();
        boxen_[Aflever]->setFocus();
        return true;
    default:
        return false;
    }
}

bool frmFactuurKiezen::eventFilter(QObject* watched, QEvent* event) {
    int i = -1;
    for (int b = 0; b < AantalBoxen; ++b)
        if (watched == boxen_[b]) i = b;
    if (i >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            boxKrijgtFocus(i);
            break;
        case QEvent::FocusOut:
            zetCel(BoxRij[i], 3, {});
            break;
        case QEvent::KeyPress:
            return toetsInBox(i, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // Checked as the number is typed: the delivery box is open only while the relation box
            // holds an existing debtor. An empty relation box leaves it as it was.
            if (i == Relatie && !boxen_[Relatie]->text().isEmpty())
                boxen_[Aflever]->setEnabled(debiteurBestaat(boxen_[Relatie]->text()));
            break;
        default:
            break;
        }
    } else if (watched == MaskEdBox1) {
        if (event->type() == QEvent::FocusIn) {
            MaskEdBox1->move(MaskEdBox1->x(), boxen_[Datum]->y());
            if (beideDebiteuren()) bevestigTeller_ = 0;
        }
        if (event->type() == QEvent::KeyPress) return toetsInDatumBox(static_cast<QKeyEvent*>(event));
    }
    return Form::eventFilter(watched, event);
}
