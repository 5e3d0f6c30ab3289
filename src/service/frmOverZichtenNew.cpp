/*
 * Shows one customer or machine-type overview in a read-only grid and turns it into a Word report,
 * a spreadsheet or a list of mail addresses. Scherm_Load copies the shared OverzichtSoort into
 * soort_, reads the lines from the database and fills the grid; the button handlers then start
 * from the grid's cells. A mouse release passes the clicked customer to the home screen through
 * shared state. Sluit puts the machine number back before leaving, while DubbelKlik does not.
 */
#include "service/frmOverZichtenNew.h"

#include "platform/GridToetsen.h"
#include "common/mail/frmBulkMail.h"
#include "common/output/Preview.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/KlantOverzicht.h"
#include "service/Klanten.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

using platform::FlexGrid;
using platform::Twips::ToPixels;
using namespace module1ext;

namespace {
frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}
} // namespace

frmOverZichtenNew::frmOverZichtenNew()
    : LijstScherm(QString(SchermNaam::frmOverZichtenNew), {"&Word", "&Afsluiten", "&Email", "Excel"}) {
    ZetRand(Rand::VastZonderKnoppen);
    setWindowTitle(QStringLiteral("Overzichten"));
    for (int i = 0; i < 3; ++i) {
        Text3_[i] = new QLineEdit(this);
        Text3_[i]->setObjectName(QStringLiteral("Text3(%1)").arg(i));
        Text3_[i]->setReadOnly(true);
        Text3_[i]->setEnabled(false);
        Text3_[i]->hide();
    }
    Knop(Email)->hide();
    resize(ToPixels(12860), ToPixels(7500));
}

// Reads the shared OverzichtSoort and not soort_, so it also answers before Scherm_Load has made
// its copy. A kind without columns of its own gets those of "RelatieNummer".
std::span<const LijstKolom> frmOverZichtenNew::Kolommen() const {
    const auto k = KlantOverzicht::Kolommen(OverzichtSoort);
    if (!k.empty()) return k;
    return KlantOverzicht::Kolommen(QStringLiteral("RelatieNummer"));
}

module1ext::SchermStatus frmOverZichtenNew::Status() const {
    return {-1, true, false, QString(), true, QString(), 0, false, false};
}

QString frmOverZichtenNew::HelpOnderwerp() const {
    return "DUVAOverzichten" + OverzichtSoort + ".htm";
}

// Places everything from the current window height, with the grid ending 100 twips above the row
// of buttons. xs follows KnopIndex, so Excel, last in the enum, stands leftmost at 3600. The lower
// bound of zero prevents negative sizes in a very low window.
void frmOverZichtenNew::SchikKnoppen() {
    if (!MSHFlexGrid1) return;
    const int hoogte = height();
    const int boven = std::max(0, hoogte - ToPixels(800));
    MSHFlexGrid1->setGeometry(0, 0, width(), std::max(0, hoogte - ToPixels(900)));
    const int xs[] = {5040, 6480, 7800, 3600};
    for (int i = 0; i < 4; ++i)
        if (Knop(i)) Knop(i)->setGeometry(ToPixels(xs[i]), boven, ToPixels(1215), ToPixels(255));
    const int tx[] = {0, 11040, 11760};
    const int tb[] = {855, 675, 675};
    for (int i = 0; i < 3; ++i)
        if (Text3_[i]) Text3_[i]->setGeometry(ToPixels(tx[i]), boven, ToPixels(tb[i]), ToPixels(285));
}

void frmOverZichtenNew::Scherm_Load() {
    // Before the controller's own handling of the grid's mouse (installed later runs first).
    MSHFlexGrid1->viewport()->installEventFilter(this);
    soort_ = OverzichtSoort;
    HuidigeMenuKnop = QString(MenuCode::KlantOverzichten);
    HuidigeGridRij = 0;
    BewaarHuidigeKlant();
    HuidigMachineNummer = 0;
    const bool machines = soort_ == QLatin1String("Machines");
    Text3_[0]->setVisible(!machines);
    Text3_[1]->hide();
    Text3_[2]->hide();
    Knop(Email)->setVisible(soort_ == QLatin1String("Email"));
    // The column index is shared and may come from a wider list: with five columns, 4 stays and 5
    // becomes 0.
    if (GridKolomIndex > int(Kolommen().size()) - 1) GridKolomIndex = 0;
    setWindowTitle(machines ? QStringLiteral("Overzicht machinepark") : "Relatie-Overzicht obv. " + soort_);
    auto& s = thuis();
    // The width follows the kind, with 3% on top of the grid's width: 10000 twips gives 10300. The
    // move below centres with the nominal 12860 by 7500 instead, 1000 twips above the middle.
    ZetRand(Rand::VastZonderKnoppen, QSize(int(KlantOverzicht::GridBreedte(soort_) * 1.03), 7500));
    if (QWidget* v = Venster()) {
        v->move(std::max(0, (s.width() - ToPixels(12860)) / 2),
                std::max(0, (s.height() - ToPixels(7500)) / 2 - ToPixels(1000)));
    }
    SchikKnoppen();
    // The window is already laid out at this point, so without a database it stays open with the
    // message and without lines.
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) {
        RodeMededeling(QStringLiteral("Er is geen database geopend."));
        return;
    }
    MDIForm1::Instance().Mededeling(QStringLiteral("Even geduld alstublieft..."), Kleur::Groen, Kleur::Zwart,
                                    0);
    if (machines)
        MachineGegevens.ArtikelNummer = MachineGegevens.Soort = MachineGegevens.Merk =
            MachineGegevens.Type = {};
    const auto regels = KlantOverzicht::Lees(*DatabaseVerbinding, soort_);
    VulRijen(regels.rijen);
    MDIForm1::Instance().VerwijderMededeling();
    // A failed read still shows whatever lines came back. This message follows the removal of the
    // wait message, so that it is not taken away with it.
    if (!regels.fout.isEmpty())
        RodeMededeling(QStringLiteral("Het overzicht kan niet worden gelezen: %1").arg(regels.fout));
    if (soort_ == QLatin1String("PostCode") && !regels.rijen.empty()) {
        Text3_[1]->setText(QString::number(regels.machines));
        Text3_[2]->setText(QString::number(regels.bezoeken));
        Text3_[1]->show();
        Text3_[2]->show();
    }
    Text3_[0]->setText(QString::number(regels.rijen.size()));
    clsmshflexgrid.MoveToCell(13, 0);
}

void frmOverZichtenNew::Scherm_Unload() {
    auto& s = thuis();
    s.MSHFlexGrid1->SetRow(0);
    s.MSHFlexGrid1->SetCol(0);
    s.MSHFlexGrid1->setFocus();
    HuidigeMenuKnop.clear();
}

// Row 0 holds the headings and is left out, so a grid of 4 rows gives 3 lists, each in column
// order.
std::vector<QStringList> frmOverZichtenNew::Rijen() const {
    std::vector<QStringList> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

void frmOverZichtenNew::MaakWord() {
    auto& s = thuis();
    // The bar is borrowed from the home screen and must go back through GeefVoortgangTerug before
    // any return. Its range is twice the row count, half for marking and half for the text: 51
    // rows stop at 51 and end at 102.
    QProgressBar* balk = s.LeenVoortgang(2 * MSHFlexGrid1->Rows());
    clsmshflexgrid.SelecteerAlles();
    balk->setValue(MSHFlexGrid1->Rows());
    std::vector<QStringList> gemarkeerd;
    for (const QStringList& rij : Rijen())
        gemarkeerd.push_back(rij); // every line carries the mark after SelecteerAlles
    AfdrukTekst = KlantOverzicht::WordTekst(soort_, BedrijfsNaam, gemarkeerd);
    balk->setValue(balk->maximum());
    // The && keeps the RTF conversion from running when the text file could not be written.
    const bool geschreven = Preview::SchrijfAfdrukTxt(AfdrukTekst + "\r\n") && Preview::ZetAfdrukTxtOmInRtf();
    s.GeefVoortgangTerug();
    if (!geschreven) {
        RodeMededeling(QString::fromUtf8(Preview::MeldingAfgebroken));
        return;
    }
    MDIForm1::Instance().Mededeling(
        QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met DUVA2010."), Kleur::Groen,
        Kleur::Zwart, 0);
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}

void frmOverZichtenNew::MaakExcel() {
    auto& s = thuis();
    s.LeenVoortgang(2 * MSHFlexGrid1->Rows());
    clsmshflexgrid.SelecteerAlles();
    QStringList koppen;
    for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
        koppen << MSHFlexGrid1->TextMatrix(0, c);
    QString tekst = KlantOverzicht::CsvTekst(soort_, koppen, Rijen());
    AfdrukTekst = tekst;
    tekst.chop(2); // the writer ends the file with the last line break
    const bool geschreven = Preview::SchrijfAfdrukCsv(tekst);
    s.GeefVoortgangTerug();
    if (!geschreven) {
        RodeMededeling(QString::fromUtf8(Preview::MeldingAfgebroken));
        return;
    }
    Preview::OpenAfdrukInExcel(this);
}

// Adds to the addresses already in the mail screen. That screen is shown first and looked up
// afterwards; if it is not found, no address is collected.
void frmOverZichtenNew::VerzamelEmail() {
    if (soort_ != QLatin1String("Email")) return;
    MenuRoute::ToonScherm(QStringLiteral("frmBulkMail"));
    auto* mail = FormRegistry::Find<frmBulkMail>();
    MDIForm1::Instance().Mededeling(
        QStringLiteral("Even geduld alstublieft...De emailadressen worden opgezocht."), Kleur::Groen,
        Kleur::Zwart, 0);
    if (mail) {
        // Each address once, joined by ";" without one at the end, behind what the box holds.
        QStringList adressen = mail->txtTo->text().split(';', Qt::SkipEmptyParts);
        // Trimming lets the comparison below recognise an address typed after a blank: a box with
        // "A; B" and marked customers with b and C ends as "A;B;C".
        for (QString& a : adressen)
            a = a.trimmed();
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
            MSHFlexGrid1->SetRow(r);
            const QString klant = MSHFlexGrid1->TextMatrix(r, 0).trimmed();
            // A marked line is known by its text colour, read in the current column. Lines whose
            // first cell is no customer number are passed over.
            if (MSHFlexGrid1->CelVoorkleur(r, MSHFlexGrid1->Col()) != clsFlexgridTest::KleurGekozen ||
                !Klanten::IsKlantNummer(klant))
                continue;
            const QString adres = Klanten::Email(klant);
            if (!adres.isEmpty() && !adressen.contains(adres, Qt::CaseInsensitive)) adressen << adres;
        }
        mail->txtTo->setText(adressen.join(';'));
    }
    MDIForm1::Instance().Mededeling(QStringLiteral("U kunt nu de email opmaken en versturen."), Kleur::Groen,
                                    Kleur::Zwart, 0);
}

// The machine number, zeroed on load and by clicks, comes back from BewaardMachineNummer; the
// current customer becomes the one on the home screen's card. The focus is set after Unload
// because Scherm_Unload also sets it, and the later call wins.
void frmOverZichtenNew::Sluit() {
    auto& s = thuis();
    HuidigMachineNummer = BewaardMachineNummer;
    HuidigKlantNummer = s.MSHFlexGrid1->TextMatrix(0, 1);
    HerkomstOverzichten = false;
    s.update();
    Unload();
    HerstelMachineNummer();
    s.SetFocusNaSluitenOverzichten();
    MDIForm1::Instance().VerwijderMededeling();
}

// Restores nothing, unlike Sluit: the release of the first click has already handed the customer
// over. The list is unloaded before the home screen's button code runs.
void frmOverZichtenNew::DubbelKlik() {
    Unload();
    thuis().Command1_Click(1);
}

void frmOverZichtenNew::Command1_Click(int Index) {
    switch (Index) {
    case Word:
        MaakWord();
        break;
    case Afsluiten:
        Sluit();
        break;
    case Email:
        VerzamelEmail();
        break;
    case Excel:
        MaakExcel();
        break;
    default:
        break;
    }
}

// Keys other than Escape and F1 do not reach LijstScherm's handler, so its other list keys have no
// effect here.
void frmOverZichtenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape || KeyCode == GridToetsen::vbKeyF1)
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmOverZichtenNew::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// The machine number is cleared because it belonged to the previous choice. Machine types are no
// customers, so that kind stops before GeefKlantDoor; with no line below the heading current, an
// empty number is passed.
void frmOverZichtenNew::MSHFlexGrid1_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
    HuidigMachineNummer = 0;
    ZetHerkomstKlant(1);
    thuis().Label3[2]->hide();
    if (soort_ == QLatin1String("Machines")) return;
    const int rij = MSHFlexGrid1->Row();
    GeefKlantDoor(1, rij >= 1 ? MSHFlexGrid1->TextMatrix(rij, 0) : QString());
}

bool frmOverZichtenNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DubbelKlik();
        // The list has just been unloaded, so the grid must not handle the double click as well.
        return true;
    }
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        // A release on a heading row picks nothing. SetRow comes first because
        // MSHFlexGrid1_MouseUp reads the customer from the current row; returning false lets the
        // grid handle the release too.
        if (rij >= MSHFlexGrid1->FixedRows()) {
            MSHFlexGrid1->SetRow(rij);
            MSHFlexGrid1_MouseUp(int(me->button()), 0, 0, MSHFlexGrid1->RowHeight(0));
        }
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

// Built once, on first use, and shared by reference from then on; rules not set here keep the
// defaults of GridRegels.
const GridRegels& frmOverZichtenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.regelsMarkeren = true;
        r.klikNaarScherm = true;
        r.geenWijzigenNodig = true;
        r.klantNummerZoeken = true;
        return r;
    }();
    return regels;
}
