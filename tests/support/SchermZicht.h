#pragma once
// What a user sees of a screen the moment it opens: whether it is in view, where its frame is in
// the main window's work area, its size against its design size, and where the keyboard is.
// Shared by the tests that open every screen of a product as its menu item opens it.
//
// Screens as they open:
// - Tests: `SchermZicht::Fouten(form)` lists what a user would find wrong with a screen as it stands
//   (not visible, minimised, frame outside the work area, smaller than its design size, keyboard
//   outside the screen or on a button while it has inputs); `SchermZicht::MenuSchermen` gives a
//   product's menu rows with a screen that is part of the program. The tests
//   `SchermenZoalsGebruikerTest` (bookkeeping) and `SchermenServiceTest` open every such row at
//   1280x800 and 1920x1080, close it with Alt+A (where one button carries that key) and Esc and open
//   it again; screens opened from other screens (the booking screen from the journal list, the
//   account picker from the booking screen) have rows of their own. A new screen joins by its menu
//   row; a row that cannot join says why in the test's list of exceptions. Waiting checks use
//   `WachtTot(predicate, ms)` (tests/support/WachtTot.h) inside `ASSERT_TRUE`/`EXPECT_TRUE`.
// - Texts in view: `SchermZicht::Fouten` also lists buttons and labels in view that lie over one
//   another by more than two pixels (`SchermZicht::Overlappend`; what lies outside the screen, as the
//   booking screen's spare buttons, is not seen). A button row with a hint (articles, relation lists,
//   mail book) gives each caption and hint the width its text needs. A fixed frame takes its design
//   size again at every opening, as one screen may open with several designs (the customer
//   overviews). Its design size is the outer size, so a button the title bar would push partly out of
//   view makes the frame grow to hold it (`Form::pasRandToe`); a button kept wholly outside stays
//   there. `SchermZicht::Afgesneden` lists buttons seen only in part (a form wider than its frame, as
//   the revenue lists had when a wider list was opened in a narrower frame): `Form::Show` grows the
//   frame of a reopened screen whose load made the form larger than the frame holds.

#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext_Schermen.h"
#include "support/WachtTot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>

namespace SchermZicht {

inline QString Naam(const QWidget* w) {
    if (!w) return QStringLiteral("(niets)");
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The texts a user reads on the screen: buttons and labels in view that show something.
inline std::vector<QWidget*> TekstControls(Form& f) {
    std::vector<QWidget*> uit;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != f.window()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) uit.push_back(w);
        if (auto* l = qobject_cast<QLabel*>(w); l && (!l->text().isEmpty() || !l->pixmap().isNull()))
            uit.push_back(w);
    }
    return uit;
}

// Buttons and labels in view that lie (partly) over one another, so that one hides the other's
// text; empty when none do.
inline QStringList Overlappend(Form& f) {
    QStringList fout;
    const auto controls = TekstControls(f);
    // What lies outside the screen (buttons kept below it) is seen by nobody.
    auto plek = [&](QWidget* w) {
        return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()).intersected(f.rect());
    };
    auto tekst = [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return QString();
    };
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // Neighbours that share a pixel or two (the design's own rounding) hide nothing.
            const QRect samen = plek(a).intersected(plek(b));
            if (samen.width() > 2 && samen.height() > 2)
                fout << QStringLiteral("\"%1\" over \"%2\"").arg(tekst(a), tekst(b));
        }
    return fout;
}

// Buttons the user sees only in part: partly in the screen's visible area (the frame may show
// less than the form holds) and partly outside it, so their caption is cut. A button kept wholly
// outside is not counted: nobody sees it.
inline QStringList Afgesneden(Form& f) {
    QStringList fout;
    const QRect zicht = f.visibleRegion().boundingRect();
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->window() != f.window()) continue;
        const QRect plek(b->mapTo(&f, QPoint(0, 0)), b->size());
        if (plek.intersects(zicht) && !zicht.contains(plek)) fout << b->text();
    }
    return fout;
}

// Everything wrong with how the screen stands in front of the user; empty when all is right.
inline QStringList Fouten(Form& f) {
    QStringList fout;
    if (!module1ext::IsZichtbaar(f) || !f.isVisible()) return {QStringLiteral("niet zichtbaar")};
    QMdiSubWindow* sub = f.SubWindow();
    if (!sub) return {QStringLiteral("geen venster in het hoofdvenster")};
    if (sub->isMinimized()) fout << QStringLiteral("geminimaliseerd");
    const QSize ruimte = sub->mdiArea()->viewport()->size();
    const QRect werk(QPoint(0, 0), ruimte);
    if (!sub->isMaximized() && !werk.contains(sub->geometry()))
        fout << QStringLiteral("frame (%1,%2 %3x%4) buiten het werkgebied %5x%6")
                    .arg(sub->x())
                    .arg(sub->y())
                    .arg(sub->width())
                    .arg(sub->height())
                    .arg(ruimte.width())
                    .arg(ruimte.height());
    // At least the design size, as far as the work area (less the frame) holds it.
    const QMargins m = sub->contentsMargins();
    const QSize ontwerp = f.OntwerpGrootte().boundedTo(ruimte.shrunkBy(m));
    if (f.width() < ontwerp.width() || f.height() < ontwerp.height())
        fout << QStringLiteral("%1x%2, kleiner dan het ontwerp %3x%4")
                    .arg(f.width())
                    .arg(f.height())
                    .arg(ontwerp.width())
                    .arg(ontwerp.height());
    // The keyboard is in one of the screen's inputs; a screen without any has it on a control of
    // its own.
    QWidget* focus = QApplication::focusWidget();
    bool heeftInvoer = false;
    for (QWidget* w : f.findChildren<QWidget*>())
        if (Form::IsInvoer(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            heeftInvoer = true;
    if (!focus || (focus != &f && !f.isAncestorOf(focus)))
        fout << QStringLiteral("toetsenbord buiten het scherm: ") + Naam(focus);
    else if (heeftInvoer && !Form::IsInvoer(focus))
        fout << QStringLiteral("toetsenbord op ") + Naam(focus);
    for (const QString& o : Overlappend(f))
        fout << QStringLiteral("overlappend: ") + o;
    for (const QString& b : Afgesneden(f))
        fout << QStringLiteral("afgesneden: \"%1\"").arg(b);
    return fout;
}

// Does Alt+A close the screen for a user: exactly one button in view whose key is A (a second
// one would make the key go round between them)?
inline bool HeeftAfsluitToets(Form& f) {
    int n = 0;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const int amp = b->text().indexOf('&');
        if (b->isVisible() && b->isEnabled() && amp >= 0 && b->text().mid(amp + 1, 1).toUpper() == "A") ++n;
    }
    return n == 1;
}

// Whether a button of the screen is held down (a click not yet released); a letter clicks its button
// at once.
inline bool KnopIngedrukt(Form& f) {
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->isDown()) return true;
    return false;
}

// Types a key where the keyboard is, as a user does.
inline bool Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) return false;
    QTest::keyClick(w, k, mod);
    QApplication::processEvents();
    return true;
}

// Puts the main window in the normal state at the given size, as a user's desktop gives it.
inline void HoofdvensterOp(QSize grootte) {
    auto& m = MDIForm1::Instance();
    m.setWindowState(Qt::WindowNoState);
    m.setGeometry(QRect(QPoint(0, 0), grootte));
    QApplication::setActiveWindow(&m);
    QApplication::processEvents();
}

// The screens a product's menu table opens, as items: every row of the product whose screen
// is part of the program, less the rows the caller names (with a reason kept in its table).
inline std::vector<const MenuRoute::MenuRegel*> MenuSchermen(const QString& product,
                                                             const QStringList& uitgezonderd) {
    std::vector<const MenuRoute::MenuRegel*> uit;
    for (const auto& r : MenuRoute::Tabel()) {
        if (r.product != product || r.scherm.isEmpty() || !r.helpBestand.isEmpty()) continue;
        if (r.daarna == MenuRoute::Daarna::PrintEnSluit) continue; // prints and closes at once
        if (uitgezonderd.contains(r.item) || uitgezonderd.contains(r.scherm)) continue;
        if (!MenuRoute::Scherm(r.scherm)) continue; // not part of the program yet
        // An item the menu shows only with a customer on the home screen's card is not there
        // for the user without one.
        if (r.alleenMetKlant && !(MenuRoute::KlantOpKaart && MenuRoute::KlantOpKaart())) continue;
        uit.push_back(&r);
    }
    return uit;
}

} // namespace SchermZicht
