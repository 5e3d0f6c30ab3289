/*
 * Lists the journals for which the check left a difference, and keeps that list in front while the
 * program is still starting. Scherm_Load fills the grid from module1ext::VerschilDagboeken, so the
 * check must have filled it before the screen loads. HoudInBeeld queues a return to the front and
 * tries Plaats at once; when the work area is still too small, eventFilter repeats Plaats at its
 * resizes until it reports done.
 */
#include "bookkeeping/bookings/frmControleRekeningenNew.h"

#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

frmControleRekeningenNew::frmControleRekeningenNew()
    : LijstScherm(QString(SchermNaam::frmControleRekeningenNew), {}) {
    setWindowTitle(QStringLiteral("Dagboekcontrolescherm"));
    // Its two columns and a few journals in view, the caption whole.
    resize(platform::Twips::ToPixels(4200), platform::Twips::ToPixels(2800));
}

std::span<const LijstKolom> frmControleRekeningenNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Dagboek", 1400, platform::FlexGrid::flexAlignLeftCenter, 10},
        {"Verschil", 1200, platform::FlexGrid::flexAlignRightCenter, 10},
        SleutelKolom(QString()),
    };
    return k;
}

void frmControleRekeningenNew::Scherm_Load() {
    std::vector<QStringList> rijen;
    // An entry whose difference is nul gets no row; the others supply two texts, which leaves the
    // key column without one.
    for (const auto& v : module1ext::VerschilDagboeken)
        if (!v.Verschil.IsNul()) rijen.push_back({v.Dagboek, v.Verschil.Tekst()});
    VulRijen(rijen);
}

void frmControleRekeningenNew::HoudInBeeld() {
    // The home screen whose load ran the check is shown after it and takes the front: the list
    // takes it back once the start is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QMdiSubWindow* sub = SubWindow();
            if (!IsLoaded() || !sub || !sub->isVisible() || !sub->mdiArea()) return;
            sub->mdiArea()->setActiveSubWindow(sub);
            ZetFocusInInvoer();
        },
        Qt::QueuedConnection);
    // True means there is nothing to wait for, either because the frame fits or because it is
    // gone; only a work area that is too small leads to the filter below.
    if (Plaats()) return;
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // A repeated call finds the same viewport already watched and does not register again.
    if (!area || wachtOp_ == area->viewport()) return;
    wachtOp_ = area->viewport();
    wachtOp_->installEventFilter(this);
}

bool frmControleRekeningenNew::Plaats() {
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!sub || !area || !IsLoaded()) return true; // nothing left to place
    const QSize ruimte = area->viewport()->size();
    const QSize nodig = OntwerpGrootte().grownBy(sub->contentsMargins());
    if (ruimte.width() < nodig.width() || ruimte.height() < nodig.height()) return false;
    // Only a frame smaller than needed is touched; expandedTo keeps a side that is already larger,
    // so 350x100 against a need of 300x200 becomes 350x200.
    if (sub->width() < nodig.width() || sub->height() < nodig.height()) {
        sub->resize(sub->size().expandedTo(nodig));
        sub->move((ruimte.width() - sub->width()) / 2, (ruimte.height() - sub->height()) / 2);
        area->setActiveSubWindow(sub);
        ZetFocusInInvoer();
    }
    return true;
}

bool frmControleRekeningenNew::eventFilter(QObject* o, QEvent* e) {
    if (o == wachtOp_ && e->type() == QEvent::Resize && Plaats()) {
        wachtOp_->removeEventFilter(this);
        wachtOp_ = nullptr;
    }
    return LijstScherm::eventFilter(o, e);
}

void frmControleRekeningenNew::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        // The base handler must get the code before it is cleared, since it reads the key from the
        // same variable.
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        KeyCode = 0;
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF5) {
        KeyCode = 0;
        MDIForm1::Instance().activateWindow();
        MDIForm1::Instance().setFocus();
        return;
    }
    // Modifier keys alone are no key press of the user's.
    if (KeyCode == GridToetsen::vbKeyShift || KeyCode == GridToetsen::vbKeyControl ||
        KeyCode == GridToetsen::vbKeyMenu)
        return;
    KeyCode = 0;
    Unload();
}
