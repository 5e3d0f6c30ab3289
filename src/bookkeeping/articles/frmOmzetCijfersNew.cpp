#include "bookkeeping/articles/frmOmzetCijfersNew.h"

#include "bookkeeping/articles/ArtikelAfdruk.h"
#include "bookkeeping/articles/OmzetCijfers.h"
#include "bookkeeping/bookings/OmzetRegels.h"
#include "common/output/Preview.h"
#include "platform/GridToetsen.h"
#include "platform/TekstBlok.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDateTime>
#include <QPushButton>

using namespace module1ext;
namespace Twips = platform::Twips;

frmOmzetCijfersNew::frmOmzetCijfersNew()
    : LijstScherm(QString(SchermNaam::frmOmzetCijfersNew), {"&Afsluiten", "Af&drukken"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Omzetcijffers"));
}

std::span<const LijstKolom> frmOmzetCijfersNew::Kolommen() const {
    return OmzetCijfers::Kolommen(HuidigeMenuKnop);
}

module1ext::SchermStatus frmOmzetCijfersNew::Status() const {
    return {.LijstModus = true, .RegelOpen = true, .MagDoorgaan = true};
}

void frmOmzetCijfersNew::Scherm_Load() {
    TypenToegestaan = false;
    MagWijzigen = false;
    SetCaption(OmzetCijfers::Titel(HuidigeMenuKnop));
    // The size follows from the list's columns.
    int breedte = 0;
    for (const LijstKolom& k : Kolommen())
        breedte += k.breedte;
    const int scherm = int(1.02 * 1.03 * breedte);
    // A list opened after a wider one keeps the size the screen already has, so it never opens
    // smaller than it first did.
    resize(QSize(Twips::ToPixels(scherm), Twips::ToPixels(int(0.55 * scherm))).expandedTo(size()));
    // The hidden ID column holds the row's number.
    const int id = int(Kolommen().size()) - 1;
    std::optional<OmzetCijfers::Uitkomst> inGeheugen;
    if (auto bronnen = OmzetRegels::LeesBronnen()) inGeheugen = OmzetCijfers::Maak(HuidigeMenuKnop, *bronnen);
    if (inGeheugen) {
        if (inGeheugen->rijen == 0)
            MaakLeeg();
        else {
            // Every row's number is a text of its own: they share blocks.
            platform::TekstBlok nummers;
            VulRijen(inGeheugen->rijen, [&](int r, int c) {
                return c == id ? nummers.Getal(r + 1) : inGeheugen->tekst(r, c);
            });
        }
    } else {
        std::vector<QStringList> rijen;
        if (auto regels = OmzetRegels::Lees()) rijen = OmzetCijfers::Rijen(HuidigeMenuKnop, *regels);
        for (size_t i = 0; i < rijen.size(); ++i) {
            while (rijen[i].size() < id)
                rijen[i] << QString();
            rijen[i] << QString::number(i + 1);
        }
        if (rijen.empty())
            MaakLeeg();
        else
            VulRijen(rijen);
    }
    SchaalFormulier(*this);
    clsmshflexgrid.fg_EnterCell();
}

void frmOmzetCijfersNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmOmzetCijfersNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // The two buttons stand side by side at the bottom right.
    QPushButton* afsluiten = Knop(0);
    QPushButton* afdrukken = Knop(1);
    if (!afsluiten || !afdrukken) return;
    const int b = Twips::ToPixels(1095), h = afsluiten->height();
    afdrukken->setGeometry(width() - int(1.4 * b), afsluiten->y(), b, h);
    afsluiten->setGeometry(width() - int(2.4 * b), afsluiten->y(), b, h);
}

void frmOmzetCijfersNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // The list is read-only: only Esc and F1 mean something to the screen.
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmOmzetCijfersNew::Command1_Click(int Index) {
    if (Index == 0) {
        Unload();
    } else if (Index == 1) {
        PrintOmzetCijfers();
        MSHFlexGrid1->setFocus();
    }
}

void frmOmzetCijfersNew::PrintOmzetCijfers() {
    GroeneMededeling(QStringLiteral("De omzetcijfers worden nu geprint. Even geduld alstublieft."));
    HuidigeActie = QStringLiteral("Printen");
    clsmshflexgrid.SelecteerAlles();
    std::vector<QStringList> rijen;
    const int kolommen = MSHFlexGrid1->Cols() - 1; // the ID column is never printed
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c < kolommen; ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    const QString tekst = ArtikelAfdruk::OmzetLijst(
        HuidigeMenuKnop, {BedrijfsNaam, BedrijfsAdres, BedrijfsPlaats}, QDateTime::currentDateTime(), rijen);
    // The writers report a file that cannot be written and return false; nothing is opened then.
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::ZetAfdrukTxtOmInRtf()) return;
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met KEL2010."));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}
