// The go-to-line and search box under the booking grid (Text3 with its caption Label3). The
// search waits ZoekVertraging ms after the last key and runs once for the text then typed; a key
// typed meanwhile replaces the pending search, so no stale result overwrites a newer one.
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBalans1New_Hulp.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

using namespace module1ext;
using BoekingRegels::BedragTekst;
using BoekingRegels::LeesGetal;

namespace {
// These captions double as the state of the box: NaarRegelModus compares the label with this very
// text, so both modes need captions that differ.
const QString NaarRegel = QStringLiteral("Naar regel: ");
const QString ZoekNaar = QStringLiteral("Zoek naar: ");
using BalansHulp::groen;
} // namespace

bool frmBalans1New::NaarRegelModus() const {
    return Label3_->text() == NaarRegel;
}

// The caption is set here because it decides how Text3_KeyDown and Text3_KeyPress treat the keys
// that follow.
void frmBalans1New::OpenZoekVak(bool zoeken, const QString& tekst) {
    Label3_->setText(zoeken ? ZoekNaar : NaarRegel);
    Label3_->show();
    // The limit comes before the text, as a line edit cuts its text to the limit in force: a
    // proposed search of ten characters would otherwise lose three after a go-to-line.
    Text3_->setMaxLength(zoeken ? 10 : 7);
    Text3_->setText(tekst);
    Text3_->show();
    Label1[2]->show();
    // The box keeps its own row above the labels (the screen's layout), so it covers none.
    // A proposed line number is replaced by the first digit typed.
    RegelOpen = true;
    Text3_->setFocus();
}

void frmBalans1New::SluitZoekVak() {
    // Stopping the timer drops a search that still waits; raising the generation makes one already
    // inside Zoek return without filling the grid.
    zoekTimer_.stop();
    ++zoekGeneratie_;
    Text3_->hide();
    Label3_->hide();
}

void frmBalans1New::Text3_KeyDown(int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        const bool zoeken = !NaarRegelModus();
        SluitZoekVak();
        // A search has put its hits in the grid, so Escape loads the booking lines again.
        // Go-to-line leaves the rows alone and needs no reload.
        if (zoeken) {
            MDIForm1::Instance().VerwijderMededeling();
            ToonBoekingsRegels();
        }
        MSHFlexGrid1->setFocus();
        return;
    }
    if (NaarRegelModus()) {
        if (KeyCode == GridToetsen::vbKeyReturn && !Text3_->text().isEmpty()) {
            const auto n = LeesGetal(Text3_->text());
            if (!n) {
                Text3_->clear();
                return;
            }
            auto* g = MSHFlexGrid1;
            int stop = -1;
            for (int r = 1; r < g->Rows(); ++r) {
                const auto m = LeesGetal(g->TextMatrix(r, Regel));
                if (!m) {
                    // Stopping here would give row 0, the header.
                    if (r == 1) continue;
                    stop = r - 1;
                    break;
                }
                if (*m >= *n) {
                    stop = r;
                    break;
                }
            }
            if (stop >= 1) g->SetRow(stop);
            SluitZoekVak();
            ToonRegelNummer(Cel(Regel));
            HuidigRegelNummer = Cel(Regel);
            GridKolomIndex = 0;
            g->SetCol(0);
            g->setFocus();
            clsmshflexgrid.fg_EnterCell();
            return;
        }
        // Clearing the flag makes this happen once: with 41 proposed, typing 1 and then 2 gives
        // 12.
        if (KeyCode >= '0' && KeyCode <= '9' && RegelOpen) {
            Text3_->clear();
            RegelOpen = false;
        }
        if (KeyCode >= 'A' && KeyCode <= 'Z') Text3_->clear();
        return;
    }
    // Enter does not wait for the timer, which is stopped so that the same search does not run a
    // second time.
    if (KeyCode == GridToetsen::vbKeyReturn && !Text3_->text().isEmpty()) {
        zoekTimer_.stop();
        Zoek(Text3_->text());
        return;
    }
    if (KeyCode == GridToetsen::vbKeyDown) clsmshflexgrid.Tb_KeyDown(GridToetsen::vbKeyDown, 0);
}

// True when the box takes the character.
bool frmBalans1New::Text3_KeyPress(QChar teken) {
    // In search mode the coming text is worked out from the key, as the box does not hold it yet:
    // "12" with a 3 gives "123", with backspace "1". A full box refuses the character and leaves a
    // waiting search as it is.
    if (NaarRegelModus()) return teken.isDigit();
    if (teken.unicode() == GridToetsen::vbKeyBack)
        zoekWoord_ = Text3_->text().chopped(Text3_->text().isEmpty() ? 0 : 1);
    else if (Text3_->text().size() < Text3_->maxLength())
        zoekWoord_ = Text3_->text() + teken;
    else
        return false;
    groen(QStringLiteral("Even geduld alstublieft..."));
    ++zoekGeneratie_;
    zoekTimer_.start(ZoekVertraging);
    return true;
}

// Runs a waiting search at once, and does nothing when none waits.
void frmBalans1New::ZoekNu() {
    if (!zoekTimer_.isActive()) return;
    zoekTimer_.stop();
    Zoek(zoekWoord_);
}

void frmBalans1New::Zoek(const QString& woord) {
    // Each call takes its own number, compared again after the query; a difference means that the
    // result no longer belongs to the box.
    const quint64 generatie = ++zoekGeneratie_;
    HuidigeMenuKnop = QStringLiteral("ZoekenNaar");
    ZetZoekGridKolommen();
    auto rs = mutatie_.ZoekMutatieRegels(woord);
    // A newer key (or the box closing) made this search stale.
    if (generatie != zoekGeneratie_) return;
    // A failed query is treated like one without hits. Past this point there is at least one
    // record, so row 1 exists.
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
        groen(QStringLiteral("Geen gegevens gevonden."));
        clsmshflexgrid.fg_EnterCell();
        RegelOpen = true;
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    auto* g = MSHFlexGrid1;
    g->SetRedraw(false);
    const int iRegel = rs->Index("REGEL"), iS = rs->Index("S"), iReken = rs->Index("TABELB.REKEN"),
              iNaam = rs->Index("NAAMREKENI"), iFak = rs->Index("FAKTUUR"), iKp = rs->Index("KOSTPLAATS"),
              iDatum = rs->Index("DATUM"), iBedrag = rs->Index("TABELB.BEDRAG"),
              iBtwRek = rs->Index("BTW_REK"), iBtw = rs->Index("BTW_BEDRAG"), iOms = rs->Index("OMSCHRIJV");
    // One row extra for the header: three hits give four rows, filled from 1 to 3.
    g->SetRows(rs->RecordCount() + 1);
    int r = 1;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++r) {
        const QDate d = rs->Date(iDatum);
        // The order of this list is the column order of the grid. GaNaarGevondenRegel reads the
        // journal back from column 1, the S field, so that place must not shift.
        const QStringList rij{QString::number(rs->Int(iRegel)), rs->Text(iS),
                              // The whole account, not a part of it.
                              QString::number(rs->Int(iReken)), rs->Text(iNaam),
                              rs->Int(iFak) == 0 ? QString() : QString::number(rs->Int(iFak)),
                              rs->Int(iKp) == 0 ? QString() : QString::number(rs->Int(iKp)),
                              d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(),
                              BedragTekst(rs->Amount(iBedrag)), QString::number(rs->Int(iBtwRek)),
                              BedragTekst(rs->Amount(iBtw)), rs->Text(iOms), QString::number(r)};
        for (int c = 0; c < AantalKolommen; ++c)
            g->SetTextMatrix(r, c, rij.value(c));
    }
    g->SetRow(1);
    g->SetRedraw(true);
    clsmshflexgrid.fg_EnterCell();
}

void frmBalans1New::GaNaarGevondenRegel(qint64 regel) {
    if (!Text3_->isVisible()) return;
    MSHFlexGrid1->setFocus();
    Text3_->hide();
    // A hit from another journal is not among the lines of the open one, so the search result
    // stays in the grid.
    if (Cel(1).trimmed() != HuidigDagboek.value(0).trimmed()) {
        groen(QStringLiteral("Dit dagboek is momenteel niet in het eerste scherm zichtbaar."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    // A search still waiting would otherwise overwrite the booking lines loaded below.
    zoekTimer_.stop();
    ++zoekGeneratie_;
    HuidigeMenuKnop = QStringLiteral("menuknop1");
    ToonBoekingsRegels();
    auto* g = MSHFlexGrid1;
    // The row of a hit says nothing about its place among the journal's lines, so the line is
    // looked up again by number after the reload.
    for (int r = 1; r < g->Rows(); ++r)
        if (LeesGetal(g->TextMatrix(r, Regel)) == regel) {
            g->SetRow(r);
            break;
        }
    GridKolomIndex = 0;
    g->SetCol(0);
    HuidigeActie.clear();
    Label3_->hide();
    HuidigRegelNummer = QString::number(regel);
    ToonRegelNummer(HuidigRegelNummer);
    clsmshflexgrid.fg_EnterCell();
}
