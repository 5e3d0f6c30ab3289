#include "platform/BureaubladStijl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace platform::BureaubladStijl {

namespace {

class Stijl : public QProxyStyle {
  public:
    explicit Stijl(QStyle* basis) : QProxyStyle(basis) {}

    void drawControl(ControlElement element, const QStyleOption* optie, QPainter* p,
                     const QWidget* widget) const override {
        // Qt's styles draw a button's focus only after a focus change by Tab; the desktop draws
        // it whenever the button has the keyboard.
        const auto* knop = qstyleoption_cast<const QStyleOptionButton*>(optie);
        if (!knop || !(knop->state & State_HasFocus)) {
            QProxyStyle::drawControl(element, optie, p, widget);
            return;
        }
        QStyleOptionButton metFocus(*knop);
        metFocus.state |= State_KeyboardFocusChange;
        QProxyStyle::drawControl(element, &metFocus, p, widget);
        if (element == CE_PushButton) {
            // The desktop's dotted rectangle inside the button, around its caption.
            const QRect vak = subElementRect(SE_PushButtonFocusRect, &metFocus, widget).adjusted(1, 1, -1, -1);
            p->save();
            p->setPen(QPen(knop->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(vak.adjusted(0, 0, -1, -1));
            p->restore();
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* optie, const QWidget* widget) const override {
        // A field asks how wide to paint its cursor with its own state (the field itself, or only
        // its panel's option): nothing while another control has the keyboard. A field that passed
        // the keyboard on from its own focus handling still blinks its cursor otherwise.
        if (metric == PM_TextCursorWidth) {
            const auto* veld = qobject_cast<const QLineEdit*>(widget);
            const bool zonderToetsenbord =
                veld ? !veld->hasFocus() : (!widget && optie && !(optie->state & State_HasFocus));
            if (zonderToetsenbord) return 0;
        }
        return QProxyStyle::pixelMetric(metric, optie, widget);
    }
};

} // namespace

void Installeer() {
    if (!qApp || dynamic_cast<Stijl*>(QApplication::style())) return;
    QStyle* basis = QStyleFactory::create(QApplication::style()->name());
    if (!basis) return;
    QApplication::setStyle(new Stijl(basis));
}

} // namespace platform::BureaubladStijl
