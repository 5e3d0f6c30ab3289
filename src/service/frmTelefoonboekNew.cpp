/*
 * Fills a grid with the phone book rows and dials the number of the current one through Modem. The
 * caption of the NummerBellen button carries the call state: Scherm_Load sets it from
 * Modem::InGesprek, Bel and Verbreek change it, and Command1_Click reads it to decide which of the
 * two runs. Both switch Afsluiten off first, and it comes back only on the paths that end without
 * a call.
 */
#include "service/frmTelefoonboekNew.h"

#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "service/ModemPoort.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
using platform::Twips::ToPixels;

frmTelefoonboekNew::frmTelefoonboekNew()
    : LijstScherm(QString(SchermNaam::frmTelefoonboekNew), {"&Afsluiten", QString::fromLatin1(BelKnop)}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Telefoonboek"));
    // 6100 is the sum of the column widths in Kolommen (2400 + 1400 + 2300); the other 120 twips
    // are added to it.
    resize(ToPixels(6100 + 120), ToPixels(6525));
}

std::span<const LijstKolom> frmTelefoonboekNew::Kolommen() const {
    // Static because the returned span points into this array, which must outlive the call. The
    // order has to match enum Kolom: Bel reads its cell by that index and Scherm_Load fills the
    // cells in the same order.
    static const LijstKolom k[AantalKolommen] = {
        {"Naam", 2400, FlexGrid::flexAlignLeftCenter, 0, "Naam"},
        {"Telefoonnummer", 1400, FlexGrid::flexAlignLeftCenter, 0, "TelefoonNummer"},
        {"Omschrijving", 2300, FlexGrid::flexAlignLeftCenter, 0, "Omschrijving"},
        SleutelKolom({}, QStringLiteral("IDr")),
    };
    return k;
}

// A list to look names up in: the arrows move through the rows and a typed name is searched
// (no row is open for typing).
module1ext::SchermStatus frmTelefoonboekNew::Status() const {
    return {.LijstModus = true};
}

void frmTelefoonboekNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    QPushButton* bel = Knop(NummerBellen);
    QPushButton* af = Knop(Afsluiten);
    if (!bel || !af) return;
    // "Nummer Bellen" first on the bottom line, "Afsluiten" beside it.
    const QRect links = af->geometry();
    // Both rectangles are copied before either button moves, as each new place is worked out from
    // the old ones. With links at x 10 and rechts 100 wide, Afsluiten lands at 114.
    const QRect rechts = bel->geometry();
    bel->setGeometry(links.x(), links.y(), rechts.width(), rechts.height());
    af->setGeometry(links.x() + rechts.width() + 4, links.y(), links.width(), links.height());
}

void frmTelefoonboekNew::Scherm_Load() {
    SetCaption(QStringLiteral("Telefoonboek"));
    ZoekTekst.clear();
    // A column index past the last column, such as 4, falls back to the first.
    if (GridKolomIndex > IDr) GridKolomIndex = 0;
    Knop(NummerBellen)
        ->setText(Modem::InGesprek() ? QString::fromLatin1(Modem::Afbreken) : QString::fromLatin1(BelKnop));
    Knop(Afsluiten)->setEnabled(true);
    std::vector<QStringList> rijen;
    if (auto rs = telefoonBoek_.GetTelefoonboek(0)) {
        // The IDr cell is a running number (1, 2, 3) in reading order, not a value from the
        // record. Without a record set the list is filled with no rows.
        int n = 0;
        for (; rs->IsOpen() && !rs->Eof(); rs->MoveNext())
            rijen.push_back({rs->Text("Naam"), rs->Text("TelefoonNummer"), rs->Text("Omschrijving"),
                             QString::number(++n)});
    }
    VulRijen(rijen);
    clsmshflexgrid.MoveToCell(13, 0);
}

void frmTelefoonboekNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmTelefoonboekNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        // KeyCode is a reference, so zero tells the caller that the key is used up.
        KeyCode = 0;
        Unload();
        MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmTelefoonboekNew::Command1_Click(int Index) {
    if (Index == Afsluiten) {
        if (Modem::InGesprek()) {
            Modem::Poort()->Sluit();
            GroeneMededeling(QString::fromLatin1(Modem::Verbroken));
        }
        Unload();
        return;
    }
    // Any caption other than these two makes the button do nothing.
    const QString opschrift = Knop(NummerBellen)->text();
    if (opschrift == QLatin1String(Modem::Afbreken))
        Verbreek();
    else if (opschrift.contains(QLatin1String("bellen"), Qt::CaseInsensitive))
        Bel();
}

void frmTelefoonboekNew::Bel() {
    // Stays off after a successful dial, until Verbreek; only a refused dial turns it on again
    // here.
    Knop(Afsluiten)->setEnabled(false);
    QString fout;
    if (!Modem::Bel(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Telefoonnummer), fout)) {
        RodeMededeling(fout);
        Knop(Afsluiten)->setEnabled(true);
        return;
    }
    Knop(NummerBellen)->setText(QString::fromLatin1(Modem::Afbreken));
}

void frmTelefoonboekNew::Verbreek() {
    Knop(Afsluiten)->setEnabled(false);
    Modem::Verbreek();
    // The buttons return to their idle state only while the phone book is still the current menu
    // choice.
    if (HuidigeMenuKnop == MenuCode::TelefoonBoek) {
        Knop(Afsluiten)->setEnabled(true);
        Knop(NummerBellen)->setText(QString::fromLatin1(BelKnop));
    }
}
