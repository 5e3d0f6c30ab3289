/*
 * Draws and handles a strip of page tabs without keeping anything per tab, so a very long report
 * costs no more than a short one. Tab widths depend only on the number of digits in the page
 * number; meet measures one width for each, and begin and tabAt convert between index and position
 * by whole groups. verschuiving_ is the number of pixels scrolled off at the left, and inBeeld
 * keeps it within range after each change of selection, count, size or style. Painting and mouse
 * clicks both rely on these same conversions, so they agree on where a tab lies.
 */
#include "common/output/PaginaTabs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabBarBase>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace {

// Enough for every page number an int can hold; breedtes_ is used from 1 up to this.
constexpr int MaxCijfers = 10;

int cijfers(qint64 getal) {
    int n = 1;
    while (getal >= 10 && n < MaxCijfers) {
        getal /= 10;
        ++n;
    }
    return n;
}

} // namespace

PaginaTabs::PaginaTabs(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    links_ = new QToolButton(this);
    links_->setObjectName(QStringLiteral("ScrollLeftButton"));
    links_->setArrowType(Qt::LeftArrow);
    rechts_ = new QToolButton(this);
    rechts_->setObjectName(QStringLiteral("ScrollRightButton"));
    rechts_->setArrowType(Qt::RightArrow);
    for (QToolButton* k : {links_, rechts_}) {
        k->setAutoRepeat(true);
        // The arrows take no focus, so clicking one leaves the keyboard where it was.
        k->setFocusPolicy(Qt::NoFocus);
        k->hide();
    }
    connect(links_, &QToolButton::clicked, this, [this] { schuif(-1); });
    connect(rechts_, &QToolButton::clicked, this, [this] { schuif(1); });
    meet();
}

QString PaginaTabs::tabText(int index) const {
    if (index < 0 || index >= aantal_) return {};
    return QStringLiteral("Page %1").arg(index + 1);
}

void PaginaTabs::meet() {
    // As the platform's strip sizes a tab: the text with the style's room around it.
    const QFontMetrics fm = fontMetrics();
    for (int n = 1; n <= MaxCijfers; ++n) {
        QStyleOptionTab o;
        o.initFrom(this);
        o.shape = QTabBar::RoundedNorth;
        // Zeros stand in for the digits: one width serves all numbers of the same length.
        o.text = QStringLiteral("Page ") + QString(n, QLatin1Char('0'));
        const int hRuimte = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &o, this);
        const int vRuimte = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &o, this);
        const QSize inhoud(fm.size(Qt::TextShowMnemonic, o.text).width() + hRuimte, fm.height() + vRuimte);
        const QSize maat = style()->sizeFromContents(QStyle::CT_TabBarTab, &o, inhoud, this);
        // At least 1, because tabAt divides by it.
        breedtes_[n] = std::max(1, maat.width());
        hoogte_ = std::max(hoogte_, maat.height());
    }
}

int PaginaTabs::breedte(int index) const {
    // Index 9 is "Page 10" and so takes the two-digit width; the sum is made in 64 bits so the
    // highest index cannot overflow.
    return breedtes_[cijfers(qint64(index) + 1)];
}

qint64 PaginaTabs::begin(int index) const {
    // The tabs before it, a group of equal widths for each number of digits.
    qint64 x = 0;
    qint64 laag = 1;
    for (int n = 1; n <= MaxCijfers && laag <= index; ++n, laag *= 10) {
        const qint64 tot = std::min<qint64>(laag * 10 - 1, index); // the numbers laag..tot lie before it
        // With widths 50 and 56, index 12 has nine one-digit and three two-digit tabs before it:
        // 450 + 168 = 618.
        x += (tot - laag + 1) * breedtes_[n];
    }
    return x;
}

qint64 PaginaTabs::totaleBreedte() const {
    // The start of the tab just past the last one is the width of them all.
    return begin(aantal_);
}

int PaginaTabs::zichtbareBreedte() const {
    // The left arrow marks where the room for tabs ends.
    return links_->isVisible() ? std::max(0, links_->x()) : width();
}

QRect PaginaTabs::tabRect(int index) const {
    if (index < 0 || index >= aantal_) return {};
    return QRect(int(begin(index) - verschuiving_), 0, breedte(index), hoogte_);
}

// The reverse of begin; -1 for a point outside the strip, under the arrows or past the last tab.
int PaginaTabs::tabAt(const QPoint& punt) const {
    if (punt.y() < 0 || punt.y() >= std::max(hoogte_, height()) || punt.x() < 0 || punt.x() >= zichtbareBreedte())
        return -1;
    qint64 x = punt.x() + verschuiving_;
    qint64 laag = 1;
    for (int n = 1; n <= MaxCijfers && laag <= aantal_; ++n, laag *= 10) {
        const qint64 inGroep = std::min<qint64>(laag * 10 - 1, aantal_) - laag + 1;
        // With widths 50 and 56, x = 500 passes the first group, leaving 50, which falls in index
        // 9.
        if (x < inGroep * breedtes_[n]) return int(laag - 1 + x / breedtes_[n]);
        x -= inGroep * breedtes_[n];
    }
    return -1;
}

void PaginaTabs::setCurrentIndex(int index) {
    if (index < 0 || index >= aantal_) return;
    const bool ander = index != huidig_;
    huidig_ = index;
    // Done for the current tab too, so choosing it again brings it back after scrolling; the
    // signal comes last, and only for a real change.
    inBeeld(index);
    update();
    if (ander) emit currentChanged(index);
}

void PaginaTabs::ZetAantal(int aantal) {
    aantal_ = std::max(0, aantal);
    // Going from 12 tabs to 5 with index 8 current selects index 4 and signals it. With no tabs
    // left, huidig_ keeps its value and nothing is signalled.
    const bool ander = aantal_ > 0 && huidig_ >= aantal_;
    if (ander) huidig_ = aantal_ - 1;
    plaatsKnoppen();
    inBeeld(huidig_);
    update();
    if (ander) emit currentChanged(huidig_);
}

void PaginaTabs::inBeeld(int index) {
    // Comes first, as the visible width depends on whether the arrows show.
    plaatsKnoppen();
    const qint64 zicht = zichtbareBreedte();
    const qint64 totaal = totaleBreedte();
    if (index >= 0 && index < aantal_) {
        // Moves no further than needed: in a view of 300, a tab from 562 to 618 gives a shift of
        // 318.
        const qint64 links = begin(index), rechts = links + breedte(index);
        if (links < verschuiving_)
            verschuiving_ = links;
        else if (rechts > verschuiving_ + zicht)
            verschuiving_ = rechts - zicht;
    }
    // Pulls the strip back when tabs were removed or the view grew, so no gap stays at the right.
    verschuiving_ = std::clamp<qint64>(verschuiving_, 0, std::max<qint64>(0, totaal - zicht));
    links_->setEnabled(verschuiving_ > 0);
    rechts_->setEnabled(verschuiving_ < totaal - zicht);
}

void PaginaTabs::plaatsKnoppen() {
    // Compared with the full width, not the visible one, so the arrows' own room does not decide
    // whether they appear.
    const bool nodig = totaleBreedte() > width();
    if (nodig) {
        const int knop = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
        links_->setGeometry(width() - 2 * knop, 0, knop, height());
        rechts_->setGeometry(width() - knop, 0, knop, height());
    }
    links_->setVisible(nodig);
    rechts_->setVisible(nodig);
    if (!nodig) verschuiving_ = 0;
}

void PaginaTabs::schuif(int richting) {
    const int zicht = zichtbareBreedte();
    if (zicht <= 0) return;
    if (richting > 0) {
        // The tab cut off at the right comes whole into view, or the one after it.
        int index = tabAt(QPoint(zicht - 1, 0));
        // With all tabs 50 wide and a view of 300, index 5 ends exactly at the edge, so index 6 is
        // taken and the shift becomes 50.
        if (index >= 0 && begin(index) + breedte(index) - verschuiving_ <= zicht) ++index;
        if (index >= 0 && index < aantal_) verschuiving_ = begin(index) + breedte(index) - zicht;
    } else {
        int index = tabAt(QPoint(0, 0));
        // When the first tab in view already starts at the edge, the one before it is taken; at
        // the very first nothing moves.
        if (index >= 0 && begin(index) >= verschuiving_) --index;
        if (index >= 0) verschuiving_ = begin(index);
    }
    // -1 only limits the shift and updates the arrows; passing the current index would scroll
    // straight back to it.
    inBeeld(-1);
    update();
}

void PaginaTabs::optie(QStyleOptionTab& o, int index) const {
    o.initFrom(this);
    // initFrom describes the whole strip; focus and hover are removed here and focus is given back
    // to the current tab alone.
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    o.rect = tabRect(index);
    o.row = 0;
    o.shape = QTabBar::RoundedNorth;
    o.text = tabText(index);
    o.tabIndex = index;
    if (index == huidig_) {
        o.state |= QStyle::State_Selected;
        if (hasFocus()) o.state |= QStyle::State_HasFocus;
    }
    if (isActiveWindow()) o.state |= QStyle::State_Active;
    // Lets the style draw the edges that touch the selected tab differently.
    if (index > 0 && index - 1 == huidig_)
        o.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (index + 1 < aantal_ && index + 1 == huidig_)
        o.selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        o.selectedPosition = QStyleOptionTab::NotAdjacent;
    const bool eerste = index == 0, laatste = index == aantal_ - 1;
    o.position = eerste && laatste ? QStyleOptionTab::OnlyOneTab
                 : eerste          ? QStyleOptionTab::Beginning
                 : laatste         ? QStyleOptionTab::End
                                   : QStyleOptionTab::Middle;
}

void PaginaTabs::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionTabBarBase basis;
    basis.initFrom(this);
    basis.shape = QTabBar::RoundedNorth;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    basis.rect = QRect(0, height() - overlap, width(), overlap);
    basis.tabBarRect = QRect(0, 0, zichtbareBreedte(), hoogte_);
    basis.selectedTabRect = tabRect(huidig_);
    p.drawPrimitive(QStyle::PE_FrameTabBarBase, basis);

    // Only the tabs in view; the current one last, over its neighbours.
    const int zicht = zichtbareBreedte();
    // Keeps a partly visible tab from being painted in the arrows' room.
    p.setClipRect(0, 0, zicht, height());
    const int eerste = tabAt(QPoint(0, 0));
    QStyleOptionTab o;
    // Starts at the tab under the left edge and stops at the first one beyond the view, however
    // many there are.
    for (int i = std::max(0, eerste); i >= 0 && i < aantal_ && begin(i) - verschuiving_ < zicht; ++i) {
        if (i == huidig_) continue;
        optie(o, i);
        p.drawControl(QStyle::CE_TabBarTab, o);
    }
    if (huidig_ < aantal_ && tabRect(huidig_).intersects(QRect(0, 0, zicht, height()))) {
        optie(o, huidig_);
        p.drawControl(QStyle::CE_TabBarTab, o);
    }
}

void PaginaTabs::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int index = tabAt(e->position().toPoint());
    if (index >= 0) setCurrentIndex(index);
    e->accept();
}

void PaginaTabs::keyPressEvent(QKeyEvent* e) {
    const int stap = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
    if (stap == 0) {
        e->ignore();
        return;
    }
    // The inner max keeps the upper limit from falling below the lower one when there are no tabs;
    // setCurrentIndex then refuses index 0. At either end the index stays and no signal follows.
    setCurrentIndex(std::clamp(huidig_ + stap, 0, std::max(0, aantal_ - 1)));
}

void PaginaTabs::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    inBeeld(huidig_);
}

void PaginaTabs::changeEvent(QEvent* e) {
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        // Measured first, since the scroll position and the size hint are computed from these
        // widths.
        meet();
        inBeeld(huidig_);
        updateGeometry();
        update();
    }
    QWidget::changeEvent(e);
}

QSize PaginaTabs::sizeHint() const {
    // Limited to the largest size a widget may have, which many pages can exceed.
    return QSize(int(std::min<qint64>(totaleBreedte(), QWIDGETSIZE_MAX)), hoogte_);
}

QSize PaginaTabs::minimumSizeHint() const {
    const int knop = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
    // Room for both arrows is enough, so a layout may make the strip narrower than its tabs.
    return QSize(2 * knop, hoogte_);
}
