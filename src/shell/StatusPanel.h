#pragma once
// One panel of the main window's status bar: a coloured background with one line of text.
// The text is measured in the status bar's font and drawn in Arial 9.8, at the place the
// alignment gives (left; right, ending two pixels before the edge; centred). text() always
// holds exactly the text last given, because screens read it back as state.
//
// Shell conventions:
// - Status bar: `MDIForm1::Mededeling(text, background, foreground, beep)` (beeps only for beep ==
//   1), `VerwijderMededeling()` (the product's standard text; not repainted while it stands),
//   `PanelText(panel, text, bk, fg, align)`; `PanelTekst(3)` reads the message panel back exactly.
//   Colours are the original's 0x00BBGGRR values (`Kleur::Groen`, `Kleur::Rood`, ...), shared texts
//   in `Melding::`. Each panel is a `StatusPanel` (a QLabel that paints its own background and places
//   the text: measured in the bar's font, drawn in Arial 9.8; align 1 ends two pixels before the
//   right edge). Panels 1 and 2 are 3200 and 4100 twips wide; panel 3 fills the rest (minus 100
//   twips) whenever the window is activated or resized. A click on a panel shows a hint in the
//   bookkeeping product only.

#include <QColor>
#include <QLabel>
#include <QPoint>

class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    explicit StatusPanel(QWidget* parent = nullptr);

    // Paints `text` on `background` in `foreground`; align 1 right, 2 centred, else left.
    void Paint(const QString& text, const QColor& background, const QColor& foreground, int align);

    int Alignment() const { return align_; }
    // The width the panel asks for, in pixels. It never holds the window at that width: when
    // the bar is narrower the panel is cut, as a text longer than the panel is.
    void SetBreedte(int pixels);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Top-left corner of the text inside the panel, in pixels (where paintEvent draws it).
    QPoint TextPosition() const;
    // The font the text is drawn in.
    static QFont DrawFont();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    int align_ = 0;
    int breedte_ = 0;
};
