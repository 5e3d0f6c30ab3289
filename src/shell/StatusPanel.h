#pragma once
// One panel of the main window's status bar: a coloured background with one line of text.
// The text is measured in the status bar's font and drawn in Arial 9.8, at the place the
// alignment gives (left; right, ending two pixels before the edge; centred). text() always
// holds exactly the text last given, because screens read it back as state.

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
