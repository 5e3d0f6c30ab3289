#include "shell/Form.h"

#include "platform/BureaubladStijl.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextEdit>

namespace {

// The caption whose runs of two or more blanks are shortened, longest first, until it is no
// wider than the room (or no run is left to shorten).
QString TitelPassend(const QString& titel, const QFontMetrics& fm, int ruimte) {
    QString t = titel;
    static const QRegularExpression blanken(QStringLiteral(" {2,}"));
    while (fm.horizontalAdvance(t) > ruimte) {
        qsizetype plek = -1, lengte = 0;
        for (auto it = blanken.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedLength() > lengte) {
                plek = m.capturedStart();
                lengte = m.capturedLength();
            }
        }
        if (plek < 0) break;
        t.remove(plek, 1);
    }
    return t;
}

} // namespace

// The screens were designed in twips around the dialog font of their time, 8.25-point
// MS Sans Serif: 11 pixels high, digits 6 pixels wide. Every screen's controls get a face of the
// same widths at the same pixel size (Arial, which fontconfig gives as the metric-compatible
// Liberation Sans), so a label, button or column holds the text its design size was made for,
// whatever the desktop's own font. A control that names a font of its own keeps it.
QFont Form::SchermLettertype() {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent) {
    setObjectName(formName);
    setFont(SchermLettertype());
    platform::BureaubladStijl::Installeer();
    platform::ToetsTempo::Installeer();
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

QMdiSubWindow* Form::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* Form::Venster() {
    if (QMdiSubWindow* sub = SubWindow()) return sub;
    return this;
}

void Form::ZetRand(Rand rand, QSize ontwerpTwips) {
    rand_ = rand;
    ontwerpTwips_ = ontwerpTwips;
    pasRandToe();
}

void Form::MaakSubVenster() {
    if (SubWindow()) return;
    auto* main = FormRegistry::Find<MDIForm1>();
    if (!main) return;
    QMdiSubWindow* sub = main->MdiArea()->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The caption in the same font as the screen: a design's caption (spaces and all) was made
    // for the width of its frame.
    sub->setFont(font());
    sub->hide();
    pasRandToe();
}

void Form::MarkeerLabel(QLabel* label, bool aan, const QColor& achter, const QColor& tekst) {
    QPalette p;
    if (aan) {
        p = label->palette();
        p.setColor(QPalette::Window, achter);
        if (tekst.isValid()) p.setColor(QPalette::WindowText, tekst);
    }
    label->setPalette(p);
}

bool Form::event(QEvent* e) {
    const bool klaar = QWidget::event(e);
    // The form follows its frame's size, so a resized frame is seen here too.
    if (e->type() == QEvent::WindowTitleChange || e->type() == QEvent::Resize) pasTitelAan();
    return klaar;
}

void Form::pasTitelAan() {
    QMdiSubWindow* sub = SubWindow();
    if (!sub) return;
    QString titel = windowTitle();
    if (titel.isEmpty()) {
        // A home screen's title bar stays empty; another frame keeps a caption of its own.
        if ((rand_ == Rand::ZonderKnoppen || rand_ == Rand::ZonderTitel) && !sub->windowTitle().isEmpty())
            sub->setWindowTitle(QString());
        return;
    }
    if (titel.contains(QStringLiteral("  "))) {
        // The room the style gives the caption in the title bar as the frame lays it out (its
        // border, the window icon, the buttons), less the margin the style keeps inside it
        // (Qt's Fusion draws the caption 7 pixels in from each side).
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = int(sub->windowState());
        opt.subControls = QStyle::SC_All;
        opt.icon = sub->windowIcon();
        const int rand = sub->contentsMargins().left();
        opt.rect = QRect(rand, rand, sub->width() - 2 * rand,
                         sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
        const int ruimte =
            sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width() - 16;
        titel = TitelPassend(titel, QFontMetrics(sub->font()), ruimte);
    }
    if (sub->windowTitle() != titel) sub->setWindowTitle(titel);
}

void Form::pasRandToe() {
    QMdiSubWindow* sub = SubWindow();
    if (!sub || rand_ == Rand::Normaal) return;
    Qt::WindowFlags vlaggen = Qt::SubWindow | Qt::CustomizeWindowHint;
    vlaggen |= rand_ == Rand::VastZonderTitel || rand_ == Rand::ZonderTitel ? Qt::FramelessWindowHint
                                                                             : Qt::WindowTitleHint;
    if (rand_ == Rand::VastMetSluitknop) vlaggen |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (sub->windowFlags() != vlaggen) sub->setWindowFlags(vlaggen); // it would hide a shown frame
    if (!vast()) return;
    QSize grootte = sub->sizeHint();
    // A form placed by hand (no layout) or sized by hand without a design size keeps the size its
    // constructor or load gave it, and at least what its contents need (a row of buttons), as an ordinary frame
    // gets when it first opens.
    if ((!layout() || testAttribute(Qt::WA_Resized)) && !ontwerpTwips_.isValid())
        grootte = grootte.expandedTo(size().expandedTo(minimumSizeHint()).grownBy(sub->contentsMargins()));
    if (ontwerpTwips_.isValid())
        grootte = grootte.expandedTo(QSize(platform::Twips::ToPixels(ontwerpTwips_.width()),
                                           platform::Twips::ToPixels(ontwerpTwips_.height())));
    // The design size is the outer size; a button the frame's title bar would push partly out of
    // view, or that a row of buttons wider than the form pushes out at its right, gets the room it
    // needs, with 60 twips beside and below it rather than the frame's edge (one kept wholly
    // outside the screen stays there). The form takes the frame's size at once, so a screen that
    // lays its buttons out by its width (a list's button row) does so before they are measured
    // again; a row whose buttons widen with the form is followed a few times.
    for (int keer = 0; keer < 16; ++keer) {
        QRect knoppen;
        for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
            const QRect plek(b->mapTo(this, QPoint(0, 0)), b->size());
            if (b->isVisibleTo(this) && plek.intersects(rect())) knoppen |= plek;
        }
        if (!knoppen.isNull())
            grootte = grootte.expandedTo(
                QSize(knoppen.right() + 1 + platform::Twips::ToPixels(60),
                      knoppen.bottom() + 1 + platform::Twips::ToPixels(60))
                    .grownBy(sub->contentsMargins()));
        if (keer > 0 && grootte == sub->size()) break;
        sub->setFixedSize(grootte);
        const QSize binnen = grootte.shrunkBy(sub->contentsMargins());
        if (size() == binnen) break;
        const QSize oud = size();
        resize(binnen);
        if (!isVisible()) { // a hidden form hears of its new size only when it is shown
            QResizeEvent e(binnen, oud);
            QCoreApplication::sendEvent(this, &e);
        }
    }
}

void Form::Show() {
    // The sub-window comes first: a screen that places or sizes itself in its load
    // (Venster()) then moves its frame, from the first opening on.
    MaakSubVenster();
    QMdiSubWindow* sub = SubWindow();
    const bool eerste = sub && !geplaatst_;
    if (eerste) {
        // The area gave the frame its own guess (a bare title bar, below the home screen); the
        // screen's size is known before its load, so a load that centres the screen centres
        // the real frame.
        ontwerp_ = size();
        plaatsEersteKeer({}, {});
    }
    const QSize subVoor = sub ? sub->size() : QSize();
    const QPoint posVoor = sub ? sub->pos() : QPoint();
    const QSize eigenVoor = size();
    Load();
    if (!loaded_) { // the load itself unloaded the form
        Hide();
        return;
    }
    pasRandToe(); // the load may have changed what the fixed frame must hold
    if (sub) {
        if (eerste) {
            // A load may size the form once more (its columns, its mode).
            if (size() != eigenVoor) ontwerp_ = size();
        } else if (!vast() && size() != eigenVoor) {
            // A reopened screen that grew in its load (a wider list) gets a frame that holds it:
            // a form wider than its frame has what lies at its right cut off.
            const QSize nodig = size().grownBy(sub->contentsMargins());
            if (!QRect(QPoint(), sub->size()).contains(QRect(QPoint(), nodig)))
                sub->resize(sub->size().expandedTo(nodig));
        }
        // A fixed frame's design size is its outer size; the form has what the frame holds. A
        // load may give the frame another design size at every opening (one screen, several
        // reports), so it is taken again each time.
        if (vast() && ontwerpTwips_.isValid())
            ontwerp_ = QSize(platform::Twips::ToPixels(ontwerpTwips_.width()),
                             platform::Twips::ToPixels(ontwerpTwips_.height()))
                           .shrunkBy(sub->contentsMargins());
        else if (vast()) // without a design size: what the frame holds
            ontwerp_ = sub->size().shrunkBy(sub->contentsMargins());
        if (eerste) {
            plaatsEersteKeer(subVoor, posVoor);
            geplaatst_ = true;
        }
        if (sub->isMinimized()) sub->showNormal();
        PasInWerkgebied();
        sub->show();
        show();
        if (auto* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        ZetFocusInInvoer();
    } else {
        show();
        activateWindow();
    }
}

void Form::plaatsEersteKeer(QSize subVoor, QPoint posVoor) {
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    const QSize ruimte = area->viewport()->size();
    if (!vast() && (!subVoor.isValid() || sub->size() == subVoor)) {
        // The frame around the design size, as far as the area holds it.
        const QMargins m = sub->contentsMargins();
        QSize doel = ontwerp_.expandedTo(minimumSizeHint()).grownBy(m);
        if (ruimte.width() > 0 && ruimte.height() > 0) doel = doel.boundedTo(ruimte);
        sub->resize(doel.expandedTo(sub->minimumSizeHint()));
    }
    if (posVoor.isNull() ? true : sub->pos() == posVoor) {
        // A screen that does not place itself opens in the middle of the work area.
        sub->move(std::max(0, (ruimte.width() - sub->width()) / 2),
                  std::max(0, (ruimte.height() - sub->height()) / 2));
    }
}

void Form::PasInWerkgebied() {
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized()) return;
    const QSize ruimte = area->viewport()->size();
    if (ruimte.width() <= 0 || ruimte.height() <= 0) return;
    QSize grootte = sub->size();
    if (sub->minimumSize() != sub->maximumSize()) { // a sizeable frame shrinks to the area
        grootte = grootte.boundedTo(ruimte).expandedTo(sub->minimumSize());
        if (grootte != sub->size()) sub->resize(grootte);
    }
    QPoint p = sub->pos();
    p.setX(std::max(0, std::min(p.x(), ruimte.width() - sub->width())));
    p.setY(std::max(0, std::min(p.y(), ruimte.height() - sub->height())));
    if (p != sub->pos()) sub->move(p);
}

bool Form::IsInvoer(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QWidget* Form::EersteInvoer() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && IsInvoer(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    // Inputs left out of the tab order (the original switched many tab stops off) still take
    // the keyboard when they are the only ones.
    for (QWidget* w : findChildren<QWidget*>())
        if (IsInvoer(w) && w->isVisibleTo(this) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

void Form::ZetFocusInInvoer() {
    if (!loaded_ || isHidden()) return;
    QWidget* nu = window()->focusWidget();
    if (nu && isAncestorOf(nu) && nu->isVisible() && IsInvoer(nu)) return;
    if (QWidget* w = EersteInvoer()) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A screen without inputs: the keyboard on its first control, never outside it.
    if (nu && isAncestorOf(nu) && nu->isVisible()) return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Form::Hide() {
    if (auto* sub = SubWindow())
        sub->hide();
    else
        hide();
}

bool Form::Unload() {
    if (!loaded_) return true;
    if (unloading_) return true;
    if (!Form_QueryUnload()) return false;
    UnloadWithoutAsking();
    return true;
}

bool Form::QueryUnload() {
    if (!loaded_ || unloading_) return true;
    return Form_QueryUnload();
}

void Form::UnloadWithoutAsking() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    loaded_ = false;
    Form_Unload();
    // The frame would give the keyboard back to the control that had it (often the button
    // that closed the screen) when it opens again.
    if (QWidget* f = focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    Hide();
    unloading_ = false;
    geefToetsenbordDoor();
}

void Form::geefToetsenbordDoor() {
    QMdiSubWindow* eigen = SubWindow();
    QMdiArea* area = eigen ? eigen->mdiArea() : nullptr;
    if (!area) return;
    // Where the unload (or a screen it opened) put the keyboard, it stays: in a screen in view,
    // or in another window (a message box).
    if (QWidget* nu = QApplication::focusWidget()) {
        if (nu->window() != area->window()) return;
        for (QWidget* w = nu; w && nu->isVisible(); w = w->parentWidget())
            if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) return;
    }
    const auto vensters = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = vensters.rbegin(); it != vensters.rend(); ++it) {
        QMdiSubWindow* sub = *it;
        auto* f = qobject_cast<Form*>(sub->widget());
        if (sub == eigen || !f || !f->IsLoaded() || !sub->isVisible() || sub->isMinimized() || !f->isEnabled())
            continue;
        if (area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
        f->ZetFocusInInvoer();
        return;
    }
}

void Form::Activated() {
    if (loaded_) Form_Activate();
}

void Form::closeEvent(QCloseEvent* e) {
    if (unloading_ || Unload())
        e->accept();
    else
        e->ignore();
}
