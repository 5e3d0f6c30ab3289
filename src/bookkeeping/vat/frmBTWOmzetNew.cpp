#include "bookkeeping/vat/frmBTWOmzetNew.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/reports/frmPeriodeCijfers.h"
#include "bookkeeping/reports/frmPeriodeStaat.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "platform/InputBlock.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace Twips = platform::Twips;
using namespace module1ext;
using BTWAangifte::Soort;

namespace {

constexpr int GridBreedte = 8824; // the seven columns' 8651 twips, times 1.02
constexpr int RijBoven = 4080;
// The date boxes are 120 twips wider than designed, so a whole date shows inside the frame.
constexpr int BoxBreedte = 1215;

const LijstKolom KolommenTabel[BTWAangifte::AantalKolommen] = {
    {"Code", 700, platform::FlexGrid::flexAlignLeftCenter, 6},
    {"Leveringen", 3000, platform::FlexGrid::flexAlignLeftCenter, 12},
    {"Omzet", 1250, platform::FlexGrid::flexAlignRightCenter, 32},
    {"Percent.", 1000, platform::FlexGrid::flexAlignRightCenter, 32},
    {"Berekend", 1350, platform::FlexGrid::flexAlignRightCenter, 8},
    {"Geboekt", 1350, platform::FlexGrid::flexAlignRightCenter, 25},
    SleutelKolom({}, "ID", 1),
};

} // namespace

frmBTWOmzetNew::frmBTWOmzetNew(const Variant& v)
    : LijstScherm(QString::fromLatin1(v.naam), {"&Berekenen", "&Afsluiten   "}), variant_(v) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QString::fromLatin1(v.titel));
    const char* labels[2] = {"Van: ", "Tot en met:"};
    for (int i = 0; i < 2; ++i) {
        label_[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        label_[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        box_[i] = new QLineEdit(this);
        box_[i]->setObjectName(QStringLiteral("MaskEdBox1(%1)").arg(i));
        box_[i]->setInputMask(QStringLiteral("99-99-9999;_"));
        box_[i]->installEventFilter(this);
    }
    setTabOrder(box_[0], box_[1]);
    setTabOrder(box_[1], Knop(1));
    setTabOrder(Knop(1), Knop(0));
    // The grid never keeps the keyboard: Tab skips it and a click hands it to the Van box.
    MSHFlexGrid1->setFocusPolicy(Qt::ClickFocus);
    MSHFlexGrid1->installEventFilter(this);
    // The designed 4380 twips include the caption; the row of boxes and buttons under the grid
    // (4080 + 255) needs the caption's height more to stay in view. The contents keep the
    // design's width (the grid and 200 twips), the frame's borders come beside it.
    ZetRand(Rand::VastZonderKnoppen, QSize(GridBreedte + 200 + 150, 4800));
    SchikKnoppen();
}

frmBTWOmzet1New::frmBTWOmzet1New()
    : frmBTWOmzetNew({Soort::Grootboek, "frmBTWOmzet1New", "BTW-Omzet obv Grootboekrekeningen-indeling",
                      "BTW-omzet_obv_Grootboekrekening-indeling.htm", 3960}) {}

frmBTWOmzet2New::frmBTWOmzet2New()
    : frmBTWOmzetNew({Soort::Factuur, "frmBTWOmzet2New", "BTW-Omzet obv gefactureerde omzet",
                      "BTW-omzet_obv_Gefactureerde_omzet.htm", 3840}) {}

std::span<const LijstKolom> frmBTWOmzetNew::Kolommen() const {
    return KolommenTabel;
}

void frmBTWOmzetNew::SchikKnoppen() {
    if (!box_[0]) return; // the base lays out before the boxes exist
    MSHFlexGrid1->setGeometry(Twips::Rect(0, 0, GridBreedte, 4095));
    label_[0]->setGeometry(Twips::Rect(0, RijBoven, 615, 255));
    box_[0]->setGeometry(Twips::Rect(720, RijBoven, BoxBreedte, 255));
    label_[1]->setGeometry(Twips::Rect(2400, RijBoven, 1215, 255));
    box_[1]->setGeometry(Twips::Rect(variant_.totLinks, RijBoven, BoxBreedte, 255));
    Knop(1)->setGeometry(Twips::Rect(6360, RijBoven, 1215, 255));
    Knop(0)->setGeometry(Twips::Rect(7560, RijBoven, 1215, 255));
}

QWidget* frmBTWOmzetNew::EersteInvoer() {
    return box_[0];
}

QDate frmBTWOmzetNew::AlsDatum(const QString& tekst) {
    return QDate::fromString(tekst, QStringLiteral("dd-MM-yyyy"));
}

void frmBTWOmzetNew::ToonRijen(const std::vector<QStringList>& rijen) {
    MSHFlexGrid1->SetRows(int(rijen.size()) + 1);
    for (int r = 0; r < int(rijen.size()); ++r)
        for (int c = 0; c < BTWAangifte::ID; ++c)
            MSHFlexGrid1->SetTextMatrix(r + 1, c, rijen[r][c]);
    // The note under the return reads across the empty amount columns beside it.
    if (MSHFlexGrid1->Rows() > BTWAangifte::Noot && MSHFlexGrid1->columnSpan(BTWAangifte::Noot, BTWAangifte::Leveringen) == 1)
        MSHFlexGrid1->setSpan(BTWAangifte::Noot, BTWAangifte::Leveringen, 1, BTWAangifte::ID - BTWAangifte::Leveringen);
}

void frmBTWOmzetNew::Scherm_Load() {
    bezig_ = false;
    eersteToetsWist_ = false;
    PeriodeVanDatum.clear();
    PeriodeTotDatum.clear();
    AdminKenmerken().GetAdministratieKenmerken();
    // A stored text that is no date leaves the box empty.
    for (int i = 0; i < 2; ++i) {
        const QDate d =
            platform::LeesDatum((i == 0 ? PeriodeVanDatum : PeriodeTotDatum).trimmed()).value_or(QDate());
        box_[i]->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    }
    Knop(0)->setEnabled(true);
    ToonRijen(BTWAangifte::BeginCellen(variant_.soort, DecimaalTeken.at(0)));
    MSHFlexGrid1->SetRow(1);
    clsmshflexgrid.fg_EnterCell();
    // The grid's cell editor, which a click opens, hands the keyboard on as the grid does: the
    // return is computed, not typed.
    for (QWidget* w : MSHFlexGrid1->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmBTWOmzetNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmBTWOmzetNew::Help() {
    int f1 = GridToetsen::vbKeyF1;
    LijstScherm::MSHFlexGrid1_KeyDown(f1, 0);
}

void frmBTWOmzetNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        KeyCode = 0;
        Help();
    }
}

void frmBTWOmzetNew::Command1_Click(int Index) {
    if (Index == 0)
        Berekenen();
    else
        Unload();
}

bool frmBTWOmzetNew::eventFilter(QObject* watched, QEvent* event) {
    const auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && w && (w == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(w))) {
        box_[0]->setFocus();
        eersteToetsWist_ = true;
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != box_[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            box_[i]->setCursorPosition(0);
            // The ledger-based screen types over a box it enters, except the Tot box that Enter
            // in the Van box hands the keyboard to.
            if (variant_.soort == Soort::Grootboek && wisVoorBox_ != i) eersteToetsWist_ = false;
            wisVoorBox_ = -1;
        } else if (event->type() == QEvent::KeyPress) {
            int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            BoxToets(i, code);
            return code == 0;
        }
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

void frmBTWOmzetNew::BoxToets(int index, int& KeyCode) {
    QLineEdit* box = box_[index];
    const bool datum = AlsDatum(box->displayText()).isValid();
    switch (KeyCode) {
    case GridToetsen::vbKeyBack:
        if (box->cursorPosition() == 0 && datum) box->setCursorPosition(box->displayText().size());
        return; // the box deletes as usual
    case GridToetsen::vbKeyReturn:
        KeyCode = 0;
        if (!datum) {
            box->setText(QString());
            box->setCursorPosition(0);
            return;
        }
        if (index == 0) {
            eersteToetsWist_ = true;
            wisVoorBox_ = 1;
            box_[1]->setFocus();
            return;
        }
        {
            // The period is stored only whole and in order.
            const QDate van = AlsDatum(box_[0]->displayText()), tot = AlsDatum(box->displayText());
            if (!van.isValid()) {
                GroeneMededeling(QString::fromLatin1(MeldingVanGeenDatum));
                box_[0]->setFocus();
                return;
            }
            if (tot < van) {
                GroeneMededeling(QString::fromLatin1(frmPeriodeCijfers::MeldingEindVoorBegin));
                return;
            }
            PeriodeVanDatum = box_[0]->displayText();
            PeriodeTotDatum = box->displayText();
            AdminKenmerken().ReplaceAdminKenmerken();
            Knop(0)->setEnabled(true);
            Knop(0)->setFocus();
        }
        return;
    case GridToetsen::vbKeyEscape:
        KeyCode = 0;
        if (index == 1)
            box_[0]->setFocus();
        else
            Unload();
        return;
    case GridToetsen::vbKeyUp:
    case GridToetsen::vbKeyDown:
        clsmshflexgrid.MoveToCell(KeyCode == GridToetsen::vbKeyUp ? 4 : 3, 0);
        KeyCode = 0;
        box_[0]->setFocus();
        box_[0]->setCursorPosition(1);
        return;
    default:
        break;
    }
    const int cijfer = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (cijfer >= '0' && cijfer <= '9' && box->cursorPosition() == 0 && eersteToetsWist_) {
        box->setText(QString());
        box->setCursorPosition(0);
        eersteToetsWist_ = false;
    }
}

// A refused period asks the user to put a date right: the keyboard goes to that date's box,
// where the first digit starts it afresh, so the message's request can be met at once.
void frmBTWOmzetNew::NaarBox(int index) {
    eersteToetsWist_ = true;
    if (box_[index]->hasFocus()) {
        box_[index]->setCursorPosition(0);
        return;
    }
    wisVoorBox_ = index;
    box_[index]->setFocus();
}

void frmBTWOmzetNew::Berekenen() {
    const QString vanTekst = box_[0]->displayText(), totTekst = box_[1]->displayText();
    if (vanTekst == totTekst) {
        GroeneMededeling(QString::fromLatin1(MeldingGelijk));
        NaarBox(0);
        return;
    }
    if (bezig_) return;
    const QDate van = AlsDatum(vanTekst), tot = AlsDatum(totTekst);
    if (!van.isValid() || !tot.isValid()) {
        GroeneMededeling(QString::fromLatin1(van.isValid() ? MeldingTotGeenDatum : MeldingVanGeenDatum));
        NaarBox(van.isValid() ? 1 : 0);
        return;
    }
    if (tot < van) {
        GroeneMededeling(QString::fromLatin1(frmPeriodeCijfers::MeldingEindVoorBegin));
        NaarBox(1);
        return;
    }
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    PeriodeVanDatum = vanTekst;
    PeriodeTotDatum = totTekst;

    bezig_ = true;
    const auto klaar = qScopeGuard([this] { bezig_ = false; });
    const bool grootboek = variant_.soort == Soort::Grootboek;
    const QString wacht = QString::fromLatin1(grootboek ? BTWAangifte::MeldingWachtGrootboek
                                                        : BTWAangifte::MeldingWachtFactuur);
    QString waarschuwing;
    {
        platform::InputBlock::Guard blok;
        AdminKenmerken().ReplaceAdminKenmerken();
        GroeneMededeling(wacht);
        OntbrekendeRekening = false;
        if (!frmBoekhouding::BerekenPeriodeCijfers()) {
            // The ledger check's own message (a missing account) turns red; without one, ours.
            const QString tekst = MDIForm1::Instance().PanelTekst(3);
            RodeMededeling(tekst.startsWith(QLatin1String("Even geduld")) || tekst.isEmpty()
                               ? QStringLiteral("Het BTW-overzicht kon niet worden berekend.")
                               : tekst);
            return;
        }
        const auto r = BTWAangifte::Bereken(variant_.soort, *DatabaseVerbinding, van, tot);
        if (r.geenBoekingen) {
            // The screen stays, with the return as it stood, so the dates can be put right.
            GroeneMededeling(QString::fromLatin1(BTWAangifte::MeldingGeenBoekingen));
            NaarBox(0);
            return;
        }
        if (!r.aangifte) {
            RodeMededeling(r.fout);
            return;
        }
        const QChar decimaal = DecimaalTeken.at(0);
        ToonRijen(BTWAangifte::Cellen(variant_.soort, *r.aangifte, decimaal));
        clsmshflexgrid.fg_EnterCell();
        waarschuwing = r.aangifte->waarschuwing;
        const BTWAangifte::Kop kop{HuidigeDatabaseNaam, BedrijfsNaam,    BedrijfsAdres,
                                   BedrijfsPostcode,    BedrijfsPlaats,  AdminBoekjaar,
                                   PeriodeVanDatum,     PeriodeTotDatum, frmPeriodeStaat::Nu()};
        const QString tekst = BTWAangifte::RapportTekst(variant_.soort, *r.aangifte, kop, decimaal);
        if (!Preview::SchrijfAfdrukCsv(tekst)) return;
        AfdrukTekst = tekst;
        if (!grootboek) Unload();
        Preview::ToonAfdruk();
    }
    if (MDIForm1::Instance().PanelTekst(3).startsWith(QLatin1String("Even geduld")))
        MDIForm1::Instance().VerwijderMededeling();
    // A code without its rate stays named, also after the invoice-based screen has gone.
    if (!waarschuwing.isEmpty()) RodeMededeling(waarschuwing);
}
