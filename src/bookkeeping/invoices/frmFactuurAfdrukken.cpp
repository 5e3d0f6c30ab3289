/*
 * Shows the addresses, amounts and VAT of the current invoice in a grid that cannot be edited,
 * with three buttons to print or leave. Form_Load closes the choice screen and calls Vul, which
 * copies HuidigFactuurNummer into `factuur_`; printing, the zero check and deletion then work on
 * that number, even if the shared one changes. Mouse clicks and keys meet in eventFilter, which
 * calls Druk, Sluit or Verlaat. Both ways out end in Sluit, which decides whether the choice
 * screen comes back.
 */
#include "bookkeeping/invoices/frmFactuurAfdrukken.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurAfdruk.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace module1ext;
namespace Twips = platform::Twips;

frmFactuurAfdrukken::frmFactuurAfdrukken() : Form(QString(SchermNaam::frmFactuurAfdrukken)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Actuele Factuur Afdrukken"));
    auto* label = new QLabel(QStringLiteral("Factuurgegevens:"), this);
    label->setObjectName(QStringLiteral("Label3"));
    label->setGeometry(Twips::ToPixels(120), Twips::ToPixels(120), Twips::ToPixels(1980),
                       Twips::ToPixels(255));
    MSHFlexGrid1 = new platform::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->SetCols(Kolommen);
    MSHFlexGrid1->SetRows(Rijen);
    MSHFlexGrid1->SetFixedRows(0);
    MSHFlexGrid1->SetFixedCols(0);
    // The amounts' column ends on the grid's edge (1350 would reach 25 twips past it and cut the
    // right-aligned amounts).
    const int breedtes[Kolommen] = {1125, 2750, 1150, 2425, 1325};
    // The widths add up to 8775 twips, exactly the width the grid gets below, so a wider column
    // must be paid for by another one.
    for (int k = 0; k < Kolommen; ++k)
        MSHFlexGrid1->SetColWidth(k, breedtes[k]);
    MSHFlexGrid1->SetColAlignment(0, platform::FlexGrid::flexAlignLeftCenter);
    MSHFlexGrid1->SetColAlignment(1, platform::FlexGrid::flexAlignLeftCenter);
    MSHFlexGrid1->SetColAlignment(4, platform::FlexGrid::flexAlignRightCenter);
    // One plain panel: no border, grid lines or scroll bars, the cells in the fixed cells' colour,
    // rows low enough that all fourteen show.
    MSHFlexGrid1->setShowGrid(false);
    MSHFlexGrid1->setFrameShape(QFrame::NoFrame);
    MSHFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->SetBackColor(MSHFlexGrid1->BackColorFixed());
    MSHFlexGrid1->verticalHeader()->setMinimumSectionSize(1); // the font's own minimum is higher
    for (int r = 0; r < Rijen - 1; ++r)
        MSHFlexGrid1->setRowHeight(r, Twips::ToPixels(240));
    // The grid takes no focus and is disabled, so the keyboard stays with the buttons that
    // eventFilter watches.
    MSHFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid1->setEnabled(false);
    MSHFlexGrid1->setGeometry(Twips::ToPixels(120), Twips::ToPixels(360), Twips::ToPixels(8775),
                              Twips::ToPixels(3495));
    const char* teksten[3] = {"&Pakbon Afdrukken", "&Factuur Afdrukken ", "&Afsluiten"};
    for (int i = 0; i < 3; ++i) {
        // Only the closing caption is padded, to 27 characters; a width of 0 leaves the other two
        // as they are.
        auto* k =
            new QPushButton(QString::fromLatin1(teksten[i]).leftJustified(i == Afsluiten ? 27 : 0), this);
        k->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        k->setAutoDefault(false);
        // The tops lie at 3840, 4080 and 4320 twips. The step of 240 is less than the height of
        // 255, so neighbours overlap by 15.
        k->setGeometry(Twips::ToPixels(7080), Twips::ToPixels(3840 + 240 * i), Twips::ToPixels(1815),
                       Twips::ToPixels(255));
        k->installEventFilter(this);
        // A click is replayed as a Return key press, so mouse and keyboard share one branch. The
        // button is looked up in `knoppen_` at click time, when the array has been filled.
        connect(k, &QPushButton::clicked, this, [this, i] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            eventFilter(knoppen_[i], &enter);
        });
        knoppen_[i] = k;
    }
    // A fixed frame with its caption and without control box.
    ZetRand(Rand::VastZonderKnoppen, QSize(9135, 4710));
    resize(Twips::ToPixels(9135), Twips::ToPixels(4710));
}

void frmFactuurAfdrukken::Form_Load() {
    // The choice screen closes; its values stay for the next invoice.
    if (Form* kiezen = MenuRoute::Scherm(QString(SchermNaam::frmFactuurKiezen)); kiezen && kiezen->IsLoaded())
        kiezen->Unload();
    Vul();
    // With the focus here, Return prints the invoice at once.
    knoppen_[FactuurAfdrukken]->setFocus();
}

void frmFactuurAfdrukken::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

// The cells are cleared before reading, so a failed read shows a message beside an empty grid and
// not the figures of an earlier invoice. Columns 0 and 1 take the invoice data, 3 and 4 the
// amounts; column 2 stays empty as a gap.
void frmFactuurAfdrukken::Vul() {
    for (int r = 0; r < Rijen; ++r)
        for (int k = 0; k < Kolommen; ++k)
            MSHFlexGrid1->SetTextMatrix(r, k, {});
    factuur_ = HuidigFactuurNummer.trimmed().toLongLong();
    const auto f = FactuurOpslag::LeesAfdruk(factuur_, QString::fromLatin1(FactuurAfdruk::Factuur));
    if (!f) {
        RodeMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        return;
    }
    // Amounts fall back to a comma when no decimal sign is set; otherwise only the first character
    // of the setting is used.
    const QChar dec = DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken[0];
    auto zet = [&](int r, int k, const QString& t) { MSHFlexGrid1->SetTextMatrix(r, k, t); };
    auto bedrag = [&](platform::Bedrag b) { return b.Tekst(false, dec); };
    auto tarief = [&](int i) { return platform::GeschaaldNaarTekst(f->totalen.tarief[i], 3, dec); };
    const auto& t = f->totalen;
    // Class order of the totals: 0, 1, 2, 5, 6.
    const QStringList links{"",       "",        "Naam1",   "Naam2", "Adres",  "Postcode",
                            "Plaats", "Deb.Nr.", "Fact.Dt", "Fact",  "Betreft"};
    // Entry r belongs to label r in `links`, and the loop runs over the length of `links`, so both
    // lists must stay equally long. Their eleven entries fill rows 0 to 10.
    const QStringList waarden{"",
                              "",
                              f->factuurAdres.naam1,
                              f->factuurAdres.naam2,
                              f->factuurAdres.adres,
                              f->factuurAdres.postcode,
                              f->factuurAdres.plaats,
                              f->debiteurNummer,
                              f->datum,
                              f->nummer,
                              f->betreft};
    for (int r = 0; r < links.size(); ++r) {
        zet(r, 0, links[r]);
        zet(r, 1, waarden[r]);
    }
    // The delivery address takes the three rows left below, 11 to 13. They stay blank when the
    // invoice prints no delivery block.
    if (f->afleverBlok) {
        zet(11, 1, f->afleverAdres.adres);
        zet(12, 1, f->afleverAdres.postcode);
        zet(13, 1, f->afleverAdres.plaats);
    }
    // `klasse` is an index into the totals, not a row: the low rate in row 1 comes from index 2
    // and the high rate in row 2 from index 1. Index 3 holds class 5 and index 4 class 6.
    const struct {
        int rij;
        const char* label;
        int klasse;
    } goederen[] = {{0, "Goederen geen BTW", 0},
                    {1, "Goederen laag BTW", 2},
                    {2, "Goederen hoog BTW", 1},
                    {3, "Goederen BTW-5", 3},
                    {4, "Goederen BTW-6", 4}};
    for (const auto& g : goederen) {
        zet(g.rij, 3, QString::fromLatin1(g.label));
        zet(g.rij, 4, bedrag(t.netto[g.klasse]));
    }
    zet(5, 4, "---------");
    zet(6, 4, bedrag(t.Exclusief()));
    // The same swap as for the goods: index 2, the low rate, stands above index 1. The percentages
    // come from the invoice's own totals.
    zet(8, 3, "BTW " + tarief(2) + " %");
    zet(8, 4, bedrag(t.btw[2]));
    zet(9, 3, "BTW " + tarief(1) + " %");
    zet(9, 4, bedrag(t.btw[1]));
    zet(10, 3, "BTW-5");
    zet(10, 4, bedrag(t.btw[3]));
    zet(11, 3, "BTW-6");
    zet(11, 4, bedrag(t.btw[4]));
    zet(12, 4, "---------");
    zet(13, 3, "Factuurbedrag");
    zet(13, 4, bedrag(t.Inclusief()));
}

// Prints the invoice for a value other than PakbonAfdrukken; eventFilter sends only the two print
// buttons here.
void frmFactuurAfdrukken::Druk(int knop) {
    FactuurAfdruk::Toon(factuur_, QString::fromLatin1(knop == PakbonAfdrukken ? FactuurAfdruk::Pakbon
                                                                              : FactuurAfdruk::Factuur));
}

// The choice screen returns only under "menuknop1"; under another menu button the summary just
// closes.
void frmFactuurAfdrukken::Sluit() {
    Unload();
    if (HuidigeMenuKnop == "menuknop1") MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurKiezen));
}

// The way out by Esc. It asks its question only when the total could be read and is zero, and
// closes the screens after either answer.
void frmFactuurAfdrukken::Verlaat() {
    // The question reads the stored total: what the invoice amounts to, whatever was printed.
    const auto totaal = FactuurOpslag::OpgeslagenTotaal(factuur_);
    if (totaal && totaal->IsNul()) {
        // The second button, No, is the default, so a stray Return does not delete the invoice.
        const int antwoord = platform::MessageService::MsgBox(
            QStringLiteral("Het factuurbedrag is 0. Wilt u de factuur verwijderen?"),
            platform::vbYesNo | platform::vbDefaultButton2, HuidigeDatabaseNaam);
        if (antwoord == platform::vbYes) {
            // The shared number is set back to the invoice of this summary before the deletion
            // starts.
            HuidigFactuurNummer = QString::number(factuur_);
            if (!FactuurOpslag::VerwijderFactuur(factuur_))
                RodeMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        }
    }
    for (const auto naam : {SchermNaam::frmFactuurenArtikelenNew, SchermNaam::frmArtikelenNew})
        if (Form* f = MenuRoute::Scherm(QString(naam)); f && f->IsLoaded()) f->Unload();
    Sluit();
}

// Handles key presses on the three buttons and passes other events and objects on to Form.
bool frmFactuurAfdrukken::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (watched == knoppen_[i]) index = i;
    if (index < 0) return Form::eventFilter(watched, event);
    const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
    switch (code) {
    case GridToetsen::vbKeyReturn:
    case GridToetsen::vbKeySpace:
        if (index == Afsluiten)
            Sluit();
        else
            Druk(index);
        return true;
    // Esc takes the road with the zero question, whereas the closing button calls Sluit directly
    // and does not ask.
    case GridToetsen::vbKeyEscape:
        Verlaat();
        return true;
    // The letters only move the focus to a button; Return or Space then presses it.
    case 'A':
        knoppen_[Afsluiten]->setFocus();
        return true;
    case 'F':
        knoppen_[FactuurAfdrukken]->setFocus();
        return true;
    case 'P':
        knoppen_[PakbonAfdrukken]->setFocus();
        return true;
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("FactuurActueleAfdrukken.htm"));
        return true;
    // Other keys are swallowed, so Tab and the arrows do not move the focus between the buttons.
    default:
        return true;
    }
}
