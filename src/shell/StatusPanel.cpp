/*
 * Draws a label as a flat coloured block with one line of text at a computed spot. Paint stores
 * the colours in the palette, the alignment in align_ and the text in the QLabel; paintEvent reads
 * them back, with TextPosition giving the corner. SetBreedte sets the preferred and largest width,
 * so a layout can still shrink the panel.
 */
#include "shell/StatusPanel.h"

#include "platform/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStatusBar>

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StatusPanel::SetBreedte(int pixels) {
    breedte_ = std::max(0, pixels);
    setMinimumWidth(0);
    setMaximumWidth(breedte_);
    updateGeometry();
}

QSize StatusPanel::sizeHint() const {
    return {breedte_, QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

QFont StatusPanel::DrawFont() {
    QFont f("Arial");
    f.setPointSizeF(9.8);
    return f;
}

void StatusPanel::Paint(const QString& text, const QColor& background, const QColor& foreground, int align) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, foreground);
    setPalette(pal);
    align_ = align;
    setText(text);
    // QLabel knows nothing of align_, so a change of alignment alone needs this repaint.
    update();
}

QPoint StatusPanel::TextPosition() const {
    using namespace platform;
    // Measured in the bar's font (the panel inherits it), in twips as the layout was designed.
    const QWidget* bar = this;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QStatusBar*>(w)) {
            bar = w;
            break;
        }
    const QFontMetrics fm(bar->font());
    const int w = Twips::FromPixels(width());
    const int h = Twips::FromPixels(height());
    const int th = Twips::FromPixels(fm.height());
    // A third of the spare height goes above the text: a panel of 300 twips with 240 of text gives
    // y = 20.
    const int y = (h - th) / 3;
    // Only a right or centred text is placed by its width; a left one starts at the edge.
    int x = 0;
    if (align_ == 1 || align_ == 2) {
        const int tw = Twips::FromPixels(fm.horizontalAdvance(text()));
        // Centring 1000 twips of text in 3200 gives x = 1100; a text clearly wider than the panel
        // gives a negative x and loses its start.
        x = align_ == 1 ? w - tw - Twips::FromPixels(2) : (w - tw) / 2;
    }
    return {Twips::ToPixels(x), Twips::ToPixels(y)};
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (text().isEmpty()) return;
    p.setPen(palette().color(QPalette::WindowText));
    const QFont f = DrawFont();
    p.setFont(f);
    const QPoint at = TextPosition();
    // drawText wants the baseline, so the ascent is added to the top corner.
    p.drawText(at.x(), at.y() + QFontMetrics(f).ascent(), text());
}
