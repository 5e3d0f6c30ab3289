#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"

#include "bookkeeping/articles/ArtikelGroepen.h"
#include "bookkeeping/articles/Artikelen.h"
#include "bookkeeping/articles/module1ext_Artikelen.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "common/grid/GridInvoer.h"
#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

using namespace module1ext;
using Geld = platform::Bedrag;
using platform::FlexGrid;
namespace Twips = platform::Twips;
namespace Oms = FactuurOmschrijving;

namespace {

const QString Invoer = QStringLiteral("Invoeren");
const QString Wijzig = QStringLiteral("Wijzigen");

QChar decimaal() {
    return DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken[0];
}

// A scaled value as the grid shows it, with the user's decimal sign.
QString getalTekst(qint64 waarde, int schaal) {
    return Oms::VeldTekst(waarde, schaal).replace('.', decimaal());
}

// A line amount of 100000000 or more does not fit the amount column.
bool teGroot(platform::Bedrag b) {
    return b.InCenten() >= 10000000000LL || b.InCenten() <= -10000000000LL;
}

// The VAT codes an invoice line can take.
constexpr int Codes[] = {0, 1, 2, 5, 6};

} // namespace

frmFactuurenArtikelenNew::frmFactuurenArtikelenNew()
    : LijstScherm(QString(SchermNaam::frmFactuurenArtikelenNew),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    MSHFlexGrid4 = new FlexGrid(this);
    MSHFlexGrid4->setObjectName(QStringLiteral("MSHFlexGrid4"));
    MSHFlexGrid4->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid4->SetFixedRows(0);
    MSHFlexGrid4->SetFixedCols(0);
    MSHFlexGrid4->SetRows(1);
    MSHFlexGrid4->SetCols(5);
    const int breedte[5] = {1330, 1450, 1450, 1800, 1800};
    for (int k = 0; k < 5; ++k) {
        MSHFlexGrid4->SetColWidth(k, breedte[k]);
        MSHFlexGrid4->SetColAlignment(k, FlexGrid::flexAlignLeftCenter);
    }
    MSHFlexGrid4->setEnabled(false);
    rekeningen_ = new FlexGrid(this);
    rekeningen_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    rekeningen_->SetFixedCols(0);
    rekeningen_->SetFixedRows(1);
    rekeningen_->SetCols(8);
    const struct {
        const char* kop;
        int breedte;
        int uitlijning;
    } kolommen[8] = {{"Reken", 670, 7},   {"GroepsRekeningen", 3250, 1}, {"Soort", 750, 1}, {"Groep", 800, 7},
                     {"Totaal", 1500, 7}, {"Vorig jaar", 1500, 7},       {"Rel", 10, 1},    {"ID", 1, 1}};
    for (int k = 0; k < 8; ++k) {
        rekeningen_->SetTextMatrix(0, k, QString::fromLatin1(kolommen[k].kop));
        rekeningen_->SetColWidth(k, kolommen[k].breedte);
        rekeningen_->SetColAlignment(k, kolommen[k].uitlijning == 7 ? FlexGrid::flexAlignRightCenter
                                                                    : FlexGrid::flexAlignLeftCenter);
    }
    rekeningen_->SetBackColor(65535);
    rekeningen_->installEventFilter(this);
    rekeningen_->hide();
    MSHFlexGrid1->installEventFilter(this);
    resize(Twips::ToPixels(11835), Twips::ToPixels(6120));
}

std::span<const LijstKolom> frmFactuurenArtikelenNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Regel", 2, FlexGrid::flexAlignRightCenter, 0},
        {"Artikelen", 5000, FlexGrid::flexAlignLeftCenter, 29},
        {"Art.Nr.", 800, FlexGrid::flexAlignRightCenter, 6},
        {"Aantal", 1300, FlexGrid::flexAlignRightCenter, 11},
        {"Prijs", 1100, FlexGrid::flexAlignRightCenter, 10},
        {"Korting", 900, FlexGrid::flexAlignRightCenter, 6},
        {"Bedrag", 1500, FlexGrid::flexAlignRightCenter, 11},
        {"BTW", 850, FlexGrid::flexAlignRightCenter, 1},
        SleutelKolom({}, QStringLiteral("ID"), 1),
    };
    return k;
}

bool frmFactuurenArtikelenNew::invoerModus() const {
    return HuidigeMenuKnop == MenuCode::Boeken || HuidigeMenuKnop.startsWith(QLatin1String("menuknop3"));
}

module1ext::SchermStatus frmFactuurenArtikelenNew::Status() const {
    return {.ComboKolom = BTW, .MagDoorgaan = invoerModus(), .EersteInvoerKolom = 0, .EnterDoorgeven = true};
}

QWidget* frmFactuurenArtikelenNew::MSHFlexGrid3() {
    return rekeningen_;
}

QString frmFactuurenArtikelenNew::cel(int kolom) const {
    return GridInvoer::Lees(*this, kolom);
}

void frmFactuurenArtikelenNew::zetCel(int kolom, const QString& tekst) {
    GridInvoer::Zet(*this, kolom, tekst);
}

bool frmFactuurenArtikelenNew::meld(const QString& tekst) {
    GroeneMededeling(tekst);
    return false;
}

void frmFactuurenArtikelenNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // The status row under the grid at the left, the close button right of it at its design
    // place (as far as the width allows): the row never lies over the button.
    if (QPushButton* k = Knop(Afsluiten)) {
        constexpr int marge = 4;
        // The button at its design place, or as far right as a narrower screen lets it stand;
        // the status row gives way to it.
        const int x = std::max(marge, std::min(Twips::ToPixels(10200), width() - k->width() - marge));
        k->move(x, k->y());
        MSHFlexGrid4->setGeometry(0, k->y() - Twips::ToPixels(100),
                                  std::max(0, std::min(Twips::ToPixels(7935), x - marge)),
                                  k->height() + Twips::ToPixels(100));
        const QRect g = MSHFlexGrid1->geometry();
        MSHFlexGrid1->setGeometry(g.x(), g.y(), g.width(), std::max(0, MSHFlexGrid4->y() - g.y() - 2));
    }
}

// --- loading -------------------------------------------------------------------------------------

void frmFactuurenArtikelenNew::Scherm_Load() {
    verwijderKlaar_.clear();
    gekozen_ = false;
    gekozenRekening_ = 0;
    GridKolomIndex = 0;
    rekeningen_->hide();
    TypenToegestaan = true;
    WaardeGeldig = true;
    LijstModus = false;
    HuidigeSubAdmin = "D";
    GekozenBTWCode = -1;
    if (QLineEdit* box = clsmshflexgrid.EditBox()) box->installEventFilter(this);
    Knop(Invoeren)->hide();
    Knop(Verwijderen)->hide();
    factuur_ = HuidigFactuurNummer.trimmed().toLongLong();
    relatie_ = HuidigRelatieNummer;
    if (DatabaseVerbinding) {
        // The invoice journal is the current journal while its lines are entered.
        const auto journaal = DagBoeken::DagboekVanSoort(QStringLiteral("F"));
        HuidigDagboek = {journaal.boek.toString().trimmed(), "F", journaal.tegenRekening.toString().trimmed(), "F", ""};
        const auto kop = FactuurOpslag::LeesDebiteurRegel(factuur_);
        if (kop && kop->gevonden && !kop->relat.isNull()) relatie_ = kop->relat.toLongLong();
    }
    SetCaption("Artikelen voor Factuur " + HuidigFactuurNummer.trimmed() + " van bedrijfsnr " +
               QString::number(HuidigRelatieNummer) + " (" + DebiteurGegevens.naam.trimmed() + ")");
    leesRegels();
    berekenTotalen();
    MSHFlexGrid4->SetTextMatrix(0, 1, "Debiteur: " + QString::number(HuidigRelatieNummer));
    MSHFlexGrid4->SetTextMatrix(0, 2, "Factuur: " + HuidigFactuurNummer.trimmed());
    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->SetCol(Regel);
    EersteToets = true;
    clsmshflexgrid.fg_EnterCell();
}

std::optional<frmFactuurenArtikelenNew::RijTeksten>
frmFactuurenArtikelenNew::rijTeksten(const FactuurOpslag::ArtikelRegel& rg, int nummer) {
    // A row on its own VAT account is no article line.
    if (!rg.btwRek.isNull() && rg.btwRek.toLongLong() == rg.reken.toLongLong()) return std::nullopt;
    RijTeksten rij;
    const QString oms = rg.omschrijving.toString();
    const qint64 art = rg.artNummer.toLongLong();
    const Geld bedrag = -Geld::Centen(rg.bedrag.toLongLong());
    rij[Regel] = QString::number(rg.regel.toLongLong());
    rij[ArtNr] = QString::number(art);
    rij[Bedrag] = bedrag.Tekst(false, decimaal());
    rij[ID] = QString::number(nummer);
    if (art == -1) {
        rij[Artikelen] = Oms::VrijeTekst(oms).trimmed();
        const auto klasse = Oms::BtwKlasse(oms);
        rij[BTW] = klasse ? QString::number(*klasse) : QString();
    } else {
        rij[Artikelen] = rg.artNaam.toString().trimmed();
        if (const auto v = Oms::LeesArtikel(oms)) {
            rij[Aantal] = getalTekst(v->aantal, 3);
            rij[Prijs] = getalTekst(v->prijs, 3);
            rij[Korting] = getalTekst(v->korting, 2);
            rij[BTW] = QString::number(v->btwCode);
        }
    }
    return rij;
}

void frmFactuurenArtikelenNew::leesRegels() {
    auto* g = MSHFlexGrid1;
    // Every row read anew, its colours too: a first row kept would keep the current row's
    // colours of the line saved in it, and read as a second cursor. The rows are worked out
    // first and then written in one fill, which the views hear of once.
    g->SetRows(1);
    std::vector<RijTeksten> rijen;
    const auto regels = DatabaseVerbinding ? FactuurOpslag::LeesArtikelRegels(factuur_) : std::nullopt;
    if (regels)
        for (const auto& rg : *regels)
            if (auto rij = rijTeksten(rg, int(rijen.size()) + 1)) rijen.push_back(std::move(*rij));
    const int k = int(rijen.size());
    // The entry modes keep one empty row behind the lines (as does a grid without lines).
    const int leeg = invoerModus() || k == 0 ? 1 : 0;
    g->VulRijen(1, k + leeg, [&](int i, int c) { return i < k ? std::move(rijen[size_t(i)][size_t(c)]) : QString(); });
    if (DatabaseVerbinding && !regels) RodeMededeling(DatabaseVerbinding->LastError());
}

bool frmFactuurenArtikelenNew::toonNieuweLaatsteRegel(int rij, qint64 regel) {
    auto* g = MSHFlexGrid1;
    // Only the grid's last row, in an entry mode, below stored lines each shown at its own place
    // and numbered below `regel`: the save made room for nothing above it.
    if (!invoerModus() || rij != g->Rows() - 1) return false;
    for (int r = 1; r < rij; ++r) {
        bool ok = false;
        if (g->Tekst(r, Regel).toLongLong(&ok) >= regel || !ok || g->Tekst(r, ID) != QString::number(r)) return false;
    }
    const auto gelezen = FactuurOpslag::LeesArtikelRegel(factuur_, regel);
    if (!gelezen || gelezen->size() != 1) return false;
    auto teksten = rijTeksten(gelezen->front(), rij);
    if (!teksten) return false;
    // The row as a fill writes it (no colours of its own), and the empty row behind it.
    g->ZetRijAchterkleur(rij, FlexGrid::GeenKleur);
    g->VulRijen(rij, 2, [&](int i, int c) { return i == 0 ? std::move((*teksten)[size_t(c)]) : QString(); });
    return true;
}

void frmFactuurenArtikelenNew::berekenTotalen() {
    const auto t = FactuurOpslag::BerekenTotalen(factuur_);
    if (!t) {
        if (DatabaseVerbinding) RodeMededeling(DatabaseVerbinding->LastError());
        return;
    }
    toonTotalen(*t);
}

void frmFactuurenArtikelenNew::toonTotalen(const FactuurBedragen::Totalen& t) {
    FactuurTotalen = t;
    TotaalExclusief = t.Exclusief();
    MSHFlexGrid4->SetTextMatrix(0, 0, "Regel: " + HuidigRegelNummer);
    MSHFlexGrid4->SetTextMatrix(0, 3, "Excl.: " + t.Exclusief().Tekst(false, decimaal()));
    MSHFlexGrid4->SetTextMatrix(0, 4, "Incl.: " + t.Inclusief().Tekst(false, decimaal()));
}

void frmFactuurenArtikelenNew::Scherm_Unload() {
    rekeningen_->hide();
    HuidigeKolom = 0;
    HuidigeBTWCode = 0;
    AlleenOmzetRekeningen = false;
    if (Form* k = MenuRoute::Scherm(QString(SchermNaam::frmArtikelenNew)); k && k->IsLoaded()) k->Unload();
}

// --- keys ------------------------------------------------------------------------------------------

void frmFactuurenArtikelenNew::ga(int kolom) {
    MagDoorgaan = false;
    // The cells are checked when a line is saved, not per typed character.
    ControleerWaarde = false;
    HuidigeActie = cel(ID).isEmpty() ? Invoer : Wijzig;
    RegelOpen = true;
    GridKolomIndex = kolom;
    MSHFlexGrid1->SetCol(kolom);
    clsmshflexgrid.fg_EnterCell();
    // The first key typed replaces what the cell shows.
    if (auto* box = clsmshflexgrid.EditBox()) box->setCursorPosition(0);
}

void frmFactuurenArtikelenNew::MSHFlexGrid1_GotFocus() {
    const int kolom = MSHFlexGrid1->Col();
    const QString regel = cel(Regel);
    if (!regel.isEmpty()) MSHFlexGrid4->SetTextMatrix(0, 0, "Regel: " + regel);
    if (kolom == Aantal && cel(Aantal).isEmpty()) zetCel(Aantal, getalTekst(0, 2));
    if (kolom == Korting && cel(Korting).isEmpty()) zetCel(Korting, getalTekst(0, 2));
    if (kolom == BTW && cel(BTW).isEmpty()) zetCel(BTW, QStringLiteral("0"));
    AlleenOmzetRekeningen = vrijeTekst();
}

void frmFactuurenArtikelenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    const int kolom = MSHFlexGrid1->Col();
    if (KeyCode != GridToetsen::vbKeyDelete) verwijderKlaar_.clear();
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        break;
    case GridToetsen::vbKeyF5:
        // Once the grid controller is done with the key, the cursor stands in the text.
        if (invoerModus() && (kolom == Artikelen || (kolom == Regel && cel(Regel).isEmpty())))
            platform::ToetsTempo::NaDezeToets(this, [this] {
                if (IsLoaded()) maakVrijeTekst();
            });
        return;
    case GridToetsen::vbKeyDelete:
        if (kolom == Regel) verwijder();
        return;
    case GridToetsen::vbKeyDown:
        if (kolom == Artikelen && invoerModus() && !vrijeTekst()) openKiezer();
        return;
    case GridToetsen::vbKeyF1:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    default:
        return;
    }
    // Enter, column by column.
    MDIForm1::Instance().VerwijderMededeling();
    switch (kolom) {
    case Regel:
        if (!invoerModus()) return;
        gekozenRekening_ = 0;
        if (!cel(Regel).isEmpty()) {
            // A stored line is changed: a free-text line keeps its account until another is chosen.
            if (vrijeTekst() && DatabaseVerbinding)
                gekozenRekening_ = FactuurOpslag::RegelRekening(cel(Regel).toLongLong()).toLongLong();
            return ga(vrijeTekst() ? Artikelen : Aantal);
        }
        if (vrijeTekst()) return ga(Artikelen);
        return openKiezer();
    case Artikelen:
        if (vrijeTekst()) {
            if (cel(Artikelen).isEmpty()) return ga(Artikelen);
            return toonRekeningen();
        }
        if (cel(ArtNr).isEmpty() || cel(ArtNr) == "0") return openKiezer();
        HuidigeKolom = 3;
        return ga(Aantal);
    case ArtNr:
        return ga(Aantal);
    case Aantal:
        if (!Oms::LeesGetal(cel(Aantal), 3)) zetCel(Aantal, getalTekst(0, 2));
        if (Oms::LeesGetal(cel(Prijs), 3).value_or(0) == 0 && DatabaseVerbinding) {
            const QVariant p = Artikelen::VerkoopPrijs(cel(ArtNr).toLongLong());
            qint64 prijs = 0;
            if (p.isValid() && !p.isNull()) platform::GeschaaldVanDouble(p.toDouble(), 3, prijs);
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Prijs, getalTekst(prijs, 3));
        }
        return ga(Prijs);
    case Prijs:
        if (!Oms::LeesGetal(cel(Prijs), 3)) zetCel(Prijs, getalTekst(0, 3));
        return ga(Korting);
    case Korting:
        return enterKorting();
    case Bedrag:
        if (cel(Bedrag).isEmpty()) zetCel(Bedrag, getalTekst(0, 2));
        if (!Geld::Lees(cel(Bedrag))) return ga(Bedrag);
        zetCel(Bedrag, Geld::Lees(cel(Bedrag))->Tekst(false, decimaal()));
        return ga(BTW);
    case BTW:
        return bewaar();
    default:
        return;
    }
}

void frmFactuurenArtikelenNew::enterKorting() {
    if (!Oms::LeesGetal(cel(Korting), 2)) zetCel(Korting, getalTekst(0, 2));
    const qint64 korting = *Oms::LeesGetal(cel(Korting), 2);
    if (korting > 10000) {
        meld(QStringLiteral("De korting kan niet meer dan 100 procent zijn."));
        return ga(Korting);
    }
    const Oms::ArtikelVelden v{Oms::LeesGetal(cel(Aantal), 3).value_or(0),
                               Oms::LeesGetal(cel(Prijs), 3).value_or(0), korting, 0};
    const auto bedrag = Oms::NettoBedrag(v);
    if (!bedrag || teGroot(*bedrag)) {
        meld(QStringLiteral("Het bedrag is te groot. Pas het aantal artikelen of de prijs aan."));
        return ga(Aantal);
    }
    zetCel(Korting, getalTekst(korting, 2));
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Bedrag, bedrag->Tekst(false, decimaal()));
    if (GekozenBTWCode != -1)
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), BTW, QString::number(GekozenBTWCode));
    ga(BTW);
}

void frmFactuurenArtikelenNew::openKiezer() {
    if (!invoerModus()) return;
    FactuurArtikelNummer = cel(ArtNr).remove('#').toLongLong();
    VrijeTekstRegel = false;
    AlleenOmzetRekeningen = false;
    clsmshflexgrid.fg_leavecell();
    MSHFlexGrid1->setEnabled(false);
    gekozen_ = true;
    MenuRoute::ToonScherm(QString(SchermNaam::frmArtikelenNew));
}

void frmFactuurenArtikelenNew::maakVrijeTekst() {
    if (vrijeTekst()) return;
    AlleenOmzetRekeningen = true;
    gekozenRekening_ = 0;
    const int r = MSHFlexGrid1->Row();
    MSHFlexGrid1->SetTextMatrix(r, Artikelen, QStringLiteral("Vrije Tekst"));
    MSHFlexGrid1->SetTextMatrix(r, ArtNr, QStringLiteral("-1"));
    for (int c : {Aantal, Prijs, Korting})
        MSHFlexGrid1->SetTextMatrix(r, c, {});
    ga(Artikelen);
}

// --- the revenue-account list of a free-text line -------------------------------------------------

void frmFactuurenArtikelenNew::toonRekeningen() {
    if (!DatabaseVerbinding) return;
    const auto rijen = GrootBoeken::RekeningRijenVanSoort(QStringLiteral("O"));
    if (!rijen) return RodeMededeling(DatabaseVerbinding->LastError());
    auto* l = rekeningen_;
    l->SetRows(1);
    int r = 0;
    int huidige = 1;
    for (const auto& rij : *rijen) {
        ++r;
        l->SetRows(r + 1);
        const qint64 reken = rij.reken.toLongLong();
        l->SetTextMatrix(r, 0, QString::number(reken));
        l->SetTextMatrix(r, 1, rij.naam.toString().trimmed());
        l->SetTextMatrix(r, 2, rij.soort.toString().trimmed());
        l->SetTextMatrix(r, 3, QString::number(rij.groep.toLongLong()));
        l->SetTextMatrix(r, 4, Geld::Centen(rij.bedrag.toLongLong()).Tekst(false, decimaal()));
        l->SetTextMatrix(r, 5, Geld::Centen(rij.bedragv.toLongLong()).Tekst(false, decimaal()));
        l->SetTextMatrix(r, 6, rij.subadmin.toString().trimmed());
        l->SetTextMatrix(r, 7, QString::number(r));
        if (reken == gekozenRekening_) huidige = r;
    }
    if (r == 0) {
        meld(QStringLiteral("Er zijn geen omzetrekeningen in het grootboek."));
        return ga(Artikelen);
    }
    clsmshflexgrid.fg_leavecell();
    const QRect cel = MSHFlexGrid1->CellRect(MSHFlexGrid1->Row(), 0);
    l->setGeometry(0, MSHFlexGrid1->y() + cel.y(), Twips::ToPixels(8800),
                   std::min(MSHFlexGrid1->height() - cel.y(), l->rowHeight(0) * 6 + 4));
    l->SetRow(huidige);
    l->SetCol(0);
    l->show();
    l->raise();
    // The list takes the keyboard once the grid controller has finished with this Enter.
    platform::ToetsTempo::NaDezeToets(l, [l] {
        if (l->isVisible()) l->setFocus();
    });
}

void frmFactuurenArtikelenNew::kiesRekening() {
    auto* l = rekeningen_;
    if (l->Row() < 1 || !invoerModus()) return;
    gekozenRekening_ = l->TextMatrix(l->Row(), 0).toLongLong();
    l->hide();
    MSHFlexGrid1->setFocus();
    if (!Geld::Lees(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Bedrag)))
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Bedrag, {});
    ga(Bedrag);
    if (auto* box = clsmshflexgrid.EditBox()) box->setFocus();
}

bool frmFactuurenArtikelenNew::eventFilter(QObject* watched, QEvent* event) {
    // An amount is typed as it stands (the controller's digit template is for the article
    // columns); it is read when the line is saved.
    if (watched == clsmshflexgrid.EditBox() && event->type() == QEvent::KeyPress &&
        MSHFlexGrid1->Col() == Bedrag)
        ControleerWaarde = false;
    if (watched == rekeningen_ && event->type() == QEvent::KeyPress) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
        if (code == GridToetsen::vbKeyReturn) {
            kiesRekening();
            return true;
        }
        if (code == GridToetsen::vbKeyEscape) {
            rekeningen_->hide();
            ga(Artikelen);
            return true;
        }
    }
    // Back from the article picker: the picked article's quantity is entered next.
    if (watched == MSHFlexGrid1 && event->type() == QEvent::FocusIn && gekozen_) {
        platform::ToetsTempo::NaDezeToets(this, [this] {
            Form* kiezer = MenuRoute::Scherm(QString(SchermNaam::frmArtikelenNew));
            if (!gekozen_ || (kiezer && kiezer->isVisible()) || !IsLoaded()) return;
            gekozen_ = false;
            if (!cel(ArtNr).isEmpty() && !vrijeTekst()) {
                HuidigeKolom = 3;
                ga(Aantal);
            }
        });
    }
    return LijstScherm::eventFilter(watched, event);
}

// --- the VAT-code list ---------------------------------------------------------------------------

void frmFactuurenArtikelenNew::VulCombo1(QComboBox* lijst) {
    if (!lijst) return;
    lijst->clear();
    lijst->addItem(QStringLiteral("0"));
    const auto tabel = FactuurOpslag::LeesBtwTabel(FactuurKiezenDatum);
    if (!tabel) return;
    for (int code : {1, 2, 5, 6}) {
        const auto& c = (*tabel)[code];
        if (!c.bestaat || c.rekening < 1 || c.tarief <= 0) continue;
        if (!vrijeTekst() && !omzetRekening(cel(ArtNr).toLongLong(), code)) continue;
        lijst->addItem(QString::number(code));
    }
}

void frmFactuurenArtikelenNew::Combo1_KeyDown(int KeyCode, int Shift, QComboBox* lijst) {
    (void)Shift, (void)lijst;
    if (KeyCode == GridToetsen::vbKeyF1 || KeyCode == GridToetsen::vbKeyInsert)
        meld(QStringLiteral("U kunt hier alleen de BTW-code selecteren, niet een nieuwe invoeren."));
}

// The revenue account the article's group holds for the VAT code.
std::optional<qint64> frmFactuurenArtikelenNew::omzetRekening(qint64 artikel, int code) {
    if (!DatabaseVerbinding || code < 0 || code > 9) return std::nullopt;
    return ArtikelGroepen::OmzetRekening(artikel, code);
}

// --- saving a line -----------------------------------------------------------------------------------

void frmFactuurenArtikelenNew::bewaar() {
    if (!DatabaseVerbinding) return;
    const int rij = MSHFlexGrid1->Row();
    // Nothing was stored: the line stays as typed, the cursor on its VAT code.
    const auto mislukt = [this] {
        const QString fout = DatabaseVerbinding->LastError();
        ga(BTW);
        RodeMededeling(fout);
    };
    // What the save checks and the store writes from is read in the save's own transaction, each
    // once: the invoice's debtor line (its number and date) and the VAT table of that date. A
    // refusal rolls it back before it is shown.
    platform::Transaction tx(*DatabaseVerbinding);
    if (!tx.Ok()) return mislukt();
    // The invoice as a whole may be closed, in every mode.
    const auto kop = FactuurOpslag::LeesFactuurKop(factuur_);
    if (!kop) {
        tx.Rollback();
        return (void)RodeMededeling(DatabaseVerbinding->LastError());
    }
    if (frmBoekhouding::IsBoekingEchtDicht(kop->regel, kop->datum)) return tx.Rollback();
    bool codeOk = false;
    const int code = cel(BTW).toInt(&codeOk);
    if (!codeOk || std::find(std::begin(Codes), std::end(Codes), code) == std::end(Codes)) {
        tx.Rollback();
        WaardeGeldig = false;
        meld(QStringLiteral("Kies een BTW-code uit de lijst (0, 1, 2, 5 of 6)."));
        return ga(BTW);
    }
    const auto tabel = FactuurOpslag::LeesBtwTabel(kop->datum);
    if (!tabel) {
        tx.Rollback();
        return (void)RodeMededeling(DatabaseVerbinding->LastError());
    }
    if (code > 0 && !(*tabel)[code].bestaat) {
        tx.Rollback();
        meld(QStringLiteral("BTW-code %1 staat niet in de BTW-tabel.").arg(code));
        return ga(BTW);
    }
    const bool vrij = vrijeTekst();
    const bool bestaand = !cel(Regel).isEmpty();
    Geld bedrag;
    QString omschrijving;
    qint64 rekening = 0;
    qint64 artikel = -1;
    if (vrij) {
        const auto b = Geld::Lees(cel(Bedrag));
        if (!b) {
            tx.Rollback();
            meld(QStringLiteral("Het bedrag is geen getal."));
            return ga(Bedrag);
        }
        if (gekozenRekening_ <= 0) {
            tx.Rollback();
            meld(QStringLiteral("Kies eerst een omzetrekening voor deze regel."));
            return ga(Artikelen);
        }
        bedrag = *b;
        rekening = gekozenRekening_;
        omschrijving = Oms::PakVrijeTekst(cel(Artikelen), code);
    } else {
        artikel = cel(ArtNr).toLongLong();
        const Oms::ArtikelVelden v{Oms::LeesGetal(cel(Aantal), 3).value_or(0),
                                   Oms::LeesGetal(cel(Prijs), 3).value_or(0),
                                   Oms::LeesGetal(cel(Korting), 2).value_or(0), code};
        const auto oms = Oms::PakArtikel(v);
        const auto netto = Oms::NettoBedrag(v);
        if (!oms || !netto || teGroot(*netto)) {
            tx.Rollback();
            meld(QStringLiteral("Het bedrag is te groot. Pas het aantal artikelen of de prijs aan."));
            return ga(Aantal);
        }
        const auto r = omzetRekening(artikel, code);
        if (!r) {
            tx.Rollback();
            // A new line and a changed one are refused in words of their own.
            meld(bestaand ? QStringLiteral("Deze combinatie btwcode en artikelgroep is nog niet ingevoerd in de "
                                           "tabel Artikelgroepen.")
                          : QStringLiteral("Deze combinatie artikel en btw is niet ingevoerd in de artikelgroeptabel."));
            MSHFlexGrid1->SetTextMatrix(rij, BTW, QStringLiteral("0"));
            return ga(BTW);
        }
        bedrag = *netto;
        omschrijving = *oms;
        rekening = *r;
    }

    // The booking-line values the store reads.
    const qint64 n =
        bestaand ? cel(Regel).toLongLong()
                 : (rij + 1 < MSHFlexGrid1->Rows() && !MSHFlexGrid1->TextMatrix(rij + 1, Regel).isEmpty()
                        ? MSHFlexGrid1->TextMatrix(rij + 1, Regel).toLongLong()
                        : MutatieSql::HoogsteRegel(*DatabaseVerbinding).value_or(0) + 1);
    std::set<qint64> vorige;
    if (bestaand) {
        const QVariant oud = FactuurOpslag::RegelRekening(n);
        if (oud.isValid() && !oud.isNull() && oud.toLongLong() != rekening) vorige.insert(oud.toLongLong());
    }
    HuidigRegelNummer = QString::number(n);
    HuidigFactuurNummer = QString::number(factuur_);
    VolgendFactuurNummer = HuidigFactuurNummer;
    HuidigRelatieNummer = relatie_;
    FactuurRelatieNummers[0] = relatie_;
    FactuurRegelRekening = rekening;
    FactuurRegelBedrag = bedrag.Tekst(false, decimaal());
    HuidigBedrag = bedrag;
    HuidigeBTWCode = code;
    HuidigBTWRekening = code > 0 ? (*tabel)[code].rekening : 0;
    HuidigBTWPercentage = code > 0 ? double((*tabel)[code].tarief) / 1000.0 : 0.0;
    HuidigBTWBedrag = {};
    HuidigeOmschrijving = omschrijving;
    HuidigeKostenPlaats = 0;
    HuidigePeriode = kop->dag.month();
    ArtikelGegevens.ArtikelNummer = artikel;

    mutatieboeken mb;
    const bool regelOk = bestaand ? mb.ReplaceFacturenVanuitBoeken() &&
                                        (code == 0 || mb.InsertFactuurBTWinMutatieBoeken())
                                  : mb.VoegFactuurRegelToe(kop->datum, (*tabel)[code].rekening);
    if (!regelOk || !FactuurOpslag::WerkFactuurBij(factuur_, *kop, *tabel, vorige) || !tx.Commit()) {
        tx.Rollback();
        return mislukt();
    }
    HuidigRegelNummer = QString::number(n);
    frmBoekhouding::ToonAantalBoekingsregels();
    // The grid shows the lines as stored (a VAT line added behind the line moved the later
    // ones), with the cursor on the empty row for the next line.
    gekozenRekening_ = 0;
    HuidigeKolom = 0;
    // The amounts are those the save just wrote from the stored lines. A line saved behind every
    // other line moved none of them: its row alone is read, as stored.
    if (bestaand || !toonNieuweLaatsteRegel(rij, n)) leesRegels();
    // (the status row names line `n`: HuidigRegelNummer holds its number)
    toonTotalen(FactuurTotalen);
    HuidigeActie.clear();
    RegelOpen = false;
    MagDoorgaan = false;
    GridKolomIndex = Regel;
    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->SetCol(Regel);
    // The grid's focus rule runs as after any Enter that leaves the grid's row, the keyboard in
    // the box over the new row. When the box has the keyboard in the active window, that rule
    // lays the box over the new row's cell itself, so it is not laid there a second time first.
    QLineEdit* box = clsmshflexgrid.EditBox();
    const bool regelLegtBox = box && QApplication::focusWidget() == box && MSHFlexGrid1->isActiveWindow();
    if (!regelLegtBox) clsmshflexgrid.fg_EnterCell();
    clsmshflexgrid.FocusRegel();
}

// --- deleting a line -----------------------------------------------------------------------------

void frmFactuurenArtikelenNew::verwijder() {
    const QString regel = cel(Regel);
    if (regel.isEmpty() && cel(Bedrag).isEmpty()) {
        // A row that was never stored goes from the grid only.
        if (MSHFlexGrid1->Row() < MSHFlexGrid1->Rows() - 1) MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
        HuidigeActie.clear();
        clsmshflexgrid.fg_EnterCell();
        return;
    }
    if (regel.isEmpty()) return;
    const auto bedrag = Geld::Lees(cel(Bedrag));
    if (!bedrag || !bedrag->IsNul()) {
        if (invoerModus())
            meld(QStringLiteral(
                "Wanneer u een artikel wilt verwijderen, dan moet u eerst het bedrag 0 maken."));
        return;
    }
    // The stored amount decides, not the rounded text.
    const QVariant opgeslagen =
        FactuurOpslag::RegelBedrag(regel.toLongLong());
    if (!opgeslagen.isValid() || opgeslagen.toLongLong() != 0) {
        if (invoerModus())
            meld(QStringLiteral(
                "Wanneer u een artikel wilt verwijderen, dan moet u eerst het bedrag 0 maken."));
        return;
    }
    if (verwijderKlaar_ != regel) {
        // The second press deletes only the line the first was made on.
        verwijderKlaar_ = regel;
        meld(QStringLiteral("Druk nogmaals om dit artikel definitief te verwijderen."));
        return;
    }
    verwijderKlaar_.clear();
    const auto kop = FactuurOpslag::LeesFactuurKop(factuur_);
    if (!kop || frmBoekhouding::IsBoekingEchtDicht(kop->regel, kop->datum)) return;
    const QVariant rekening =
        FactuurOpslag::RegelRekening(regel.toLongLong());
    bool ok = false;
    {
        platform::Transaction tx(*DatabaseVerbinding);
        ok = tx.Ok() &&
             MutatieSql::VerwijderRegel(*DatabaseVerbinding, HuidigDagboek.value(0), regel.toLongLong()) &&
             FactuurOpslag::WerkFactuurBij(factuur_, {rekening.toLongLong()}) && tx.Commit();
    }
    if (!ok) return RodeMededeling(DatabaseVerbinding->LastError());
    MDIForm1::Instance().VerwijderMededeling();
    frmBoekhouding::ToonAantalBoekingsregels();
    leesRegels();
    berekenTotalen();
    HuidigeActie.clear();
    GridKolomIndex = Regel;
    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->SetCol(Regel);
    clsmshflexgrid.fg_EnterCell();
}

// --- buttons and closing -------------------------------------------------------------------------

bool frmFactuurenArtikelenNew::Form_QueryUnload() {
    // Every way out (the button, Esc, the main window closing) leaves the invoice's debtor and
    // VAT lines at the rates of its date, also when its date changed since the lines were saved:
    // booked VAT and printed VAT never differ.
    const QString modus = HuidigeMenuKnop;
    if (!factuur_ || !(invoerModus() || modus == MenuCode::ControleFacturen)) return true;
    if (!FactuurOpslag::WerkFactuurBij(factuur_)) {
        RodeMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        return false;
    }
    return true;
}

void frmFactuurenArtikelenNew::sluit(bool metTotalen) {
    const QString modus = HuidigeMenuKnop;
    if (metTotalen) MDIForm1::Instance().VerwijderMededeling();
    if (!Unload()) return;
    AlleenOmzetRekeningen = false;
    if (modus == MenuCode::Boeken) {
        MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurAfdrukken));
    } else if (modus == MenuCode::FacturenBekijken) {
        if (Form* l = MenuRoute::Scherm(QString(SchermNaam::frmFactuurBekijkenNew)); l && l->IsLoaded())
            l->Show();
    } else if (modus.startsWith(QLatin1String("menuknop3"))) {
        if (Form* l = MenuRoute::Scherm(QString(SchermNaam::frmMutatieOverZichtNew)); l && l->IsLoaded())
            l->Show();
    } else {
        HuidigeMenuKnop.clear();
        VanuitScherm.clear();
    }
}

void frmFactuurenArtikelenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyReturn || KeyCode == GridToetsen::vbKeySpace) {
        KeyCode = 0;
        if (Index == Afsluiten) sluit(true);
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        sluit(false);
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

const GridRegels& frmFactuurenArtikelenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.invoerRegels = true;
        r.regelsInvoegbaarBijMutaties = true;
        // Quantities and prices with three decimals, the line's amount with two; a discount with
        // two behind three places, so that 100 percent is typed whole.
        r.sjabloon = [](int, int kolom, int lengte, int) -> GridRegels::Sjabloon {
            return {(kolom == Aantal || kolom == Prijs) ? lengte - 3 : lengte - 2,
                    kolom == Bedrag ? QStringLiteral("########.##") : QString()};
        };
        r.legeCelHoudtVast = true;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        r.schermRondtOmlaagAf = true;
        r.cijfersNaarScherm = true;
        r.vasteRijKolom = Artikelen;
        r.kopKlikAlleenFocus = true;
        return r;
    }();
    return regels;
}
