// The mutation overview's search box: every key that changes the text searches the booking
// period's lines again for it, a moment after the last key. The first screen of matches is shown
// at once, then the totals of all matches, then the further matches a block at a time, each step
// in a turn of its own: a newer key makes the running search stale and it stops at its next step.
#include "bookkeeping/bookings/MutatieZoeken.h"
#include "bookkeeping/bookings/frmMutatieOverZichtNew.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/GridToetsen.h"
#include "platform/Cursor.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

struct frmMutatieOverZichtNew::ZoekStand {
    quint64 generatie = 0;
    QString woord;
    std::optional<mutatieboeken::ZoekPlek> na; // where the last block ended
    int rijen = 0;                             // lines listed so far
    bool gelezen = false;                      // every match is listed
    bool totalen = false;                      // the totals are written
};

void frmMutatieOverZichtNew::StartZoeken() {
    ++zoekGeneratie_; // a search still running is stale from now on
    zoekTimer_.start(std::max(ZoekVertraging, 0));
}

void frmMutatieOverZichtNew::ZoekNu() {
    zoekTimer_.stop();
    const quint64 generatie = ++zoekGeneratie_;
    HuidigeSubAdmin.clear();
    const QString woord = ZoekVak->text();
    zoek_.reset();
    zoekActief_ = false;
    if (woord.isEmpty()) {
        // Nothing searched, nothing listed: the totals are those of the (empty) list.
        zoekMinimum_ = 0;
        MaakLijstLeeg();
        return;
    }
    zoek_ = std::make_shared<ZoekStand>();
    zoek_->generatie = generatie;
    zoek_->woord = woord;
    zoekActief_ = true;
    MaakLijstLeeg();
    ZoekStap(generatie);
}

void frmMutatieOverZichtNew::ZoekStap(quint64 generatie) {
    if (generatie != zoekGeneratie_ || !zoek_ || !IsLoaded()) return; // a newer key took over
    ZoekStand& z = *zoek_;
    if (z.gelezen || (z.rijen > 0 && !z.totalen)) {
        // The totals of every match, once the first screen stands.
        const auto t = MutatieZoeken::Totalen(z.woord);
        if (!t) {
            zoek_.reset();
            zoekActief_ = false;
            MaakLijstLeeg();
            PostenOpmaak::MeldLeesFout(QStringLiteral("De boekingsregels konden niet worden doorzocht"),
                                       DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
            return;
        }
        ZetTotalen(t->first, t->second);
        z.totalen = true;
    } else {
        const int aantal = z.rijen == 0 ? std::max(EersteScherm, zoekMinimum_) : Blok;
        zoekMinimum_ = 0;
        auto c = MutatieZoeken::LeesBlok(z.na, aantal, z.woord);
        if (!c || !c->Ok()) {
            const QString reden = c ? c->Error() : QString();
            zoek_.reset();
            zoekActief_ = false;
            MaakLijstLeeg();
            PostenOpmaak::MeldLeesFout(QStringLiteral("De boekingsregels konden niet worden doorzocht"),
                                       reden);
            return;
        }
        const int s = c->Index("S"), regel = c->Index("REGEL"), reken = c->Index("REKEN"),
                  faktuur = c->Index("FAKTUUR"), datum = c->Index("DATUM"), bedrag = c->Index("BEDRAG"),
                  oms = c->Index("OMSCHRIJV"), soort = c->Index("DB_SOORT"), blokrij = c->Index("blokrij");
        FlexGrid* g = MSHFlexGrid1;
        const bool eerste = z.rijen == 0;
        g->SetRedraw(false);
        int gelezen = 0;
        auto tekst = [&](int i) { return c->IsNull(i) ? QString() : c->Text(i); };
        while (c->Next()) {
            ++gelezen;
            const int r = ++z.rijen;
            if (r >= g->Rows()) g->SetRows(r + 1);
            // Each line's own amount, as it was booked.
            const QString cellen[MutatieOverzicht::AantalKolommen] = {
                c->Text(s),
                tekst(regel),
                tekst(reken),
                tekst(faktuur),
                PostenOpmaak::DatumTekst(c->Date(datum)),
                c->IsNull(bedrag) ? QString() : PostenOpmaak::BedragTekst(c->Amount(bedrag)),
                tekst(oms),
                tekst(soort),
                QString::number(r)};
            for (int k = 0; k < MutatieOverzicht::AantalKolommen; ++k)
                g->SetTextMatrix(r, k, cellen[k]);
            z.na = mutatieboeken::ZoekPlek{c->Date(datum).toString(Qt::ISODate), c->Int(blokrij)};
        }
        if (!c->Ok()) {
            const QString reden = c->Error();
            g->SetRedraw(true);
            zoek_.reset();
            zoekActief_ = false;
            MaakLijstLeeg();
            PostenOpmaak::MeldLeesFout(QStringLiteral("De boekingsregels konden niet worden doorzocht"),
                                       reden);
            return;
        }
        if (gelezen < aantal) z.gelezen = true;
        g->SetRedraw(true);
        if (eerste) {
            g->SetRow(1);
            g->SetCol(0);
            if (z.rijen > 0) clsmshflexgrid.fg_EnterCell();
        }
    }
    if (z.gelezen && z.totalen) {
        zoek_.reset();
        zoekActief_ = false;
        return;
    }
    // The next step in a turn of its own, so a key typed meanwhile comes first.
    QPointer<frmMutatieOverZichtNew> zelf(this);
    QTimer::singleShot(0, this, [zelf, generatie] {
        if (zelf) zelf->ZoekStap(generatie);
    });
}

bool frmMutatieOverZichtNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ZoekVak && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        const int shift = GridToetsen::Shift(*ke);
        switch (code) {
        case GridToetsen::vbKeyEscape:
            Sluit();
            return true;
        case 38:
        case 40:
        case 34:
            MSHFlexGrid1->setFocus();
            clsmshflexgrid.fg_EnterCell();
            return true;
        case GridToetsen::vbKeyReturn:
            if (MSHFlexGrid1->Rows() >= 2) {
                int k = GridToetsen::vbKeyReturn;
                MSHFlexGrid1_KeyDown(k, 0);
            }
            return true;
        case 112: {
            int k = 112;
            LijstScherm::MSHFlexGrid1_KeyDown(k, 0); // help
            return true;
        }
        case 'A':
            if (shift == 2) {
                Knop(Afsluiten)->setFocus();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}
