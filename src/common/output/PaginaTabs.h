#pragma once
// The preview's page tabs, "Page 1" to "Page N": a tab strip that draws only the tabs in view.
// A report of ten thousand pages has ten thousand tabs; a general tab strip lays out every tab
// again for each tab added, so filling it took minutes. Here a tab's place follows from its number
// (all tabs with as many digits are as wide), so adding, taking away and finding a tab take the
// same time whatever the number of pages, and no memory is held per tab.
//
// It looks and answers as the platform's tab strip: the style draws each tab and the base line,
// the current tab is raised, two arrow buttons scroll the strip when the tabs do not fit, a click
// chooses a tab, Left and Right (with the focus on the strip) go to the tab before or after, and
// `currentChanged` tells the choice.

#include <QString>
#include <QWidget>

class QStyleOptionTab;
class QToolButton;

class PaginaTabs : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaTabs(QWidget* parent = nullptr);

    int count() const { return aantal_; }
    // "Page n+1" for tab n; empty outside the tabs.
    QString tabText(int index) const;
    int currentIndex() const { return aantal_ > 0 ? huidig_ : -1; }
    // Chooses the tab and brings it into view; `currentChanged` when it is another tab.
    void setCurrentIndex(int index);
    // Tabs 1 to `aantal`; the current tab stays where it is, or becomes the last when it goes.
    void ZetAantal(int aantal);
    // Where tab `index` is on the strip (empty outside the tabs); the tab under a point, or -1.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& punt) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void currentChanged(int index);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    // A tab's width by its number of digits, and where tab `index` begins on the whole strip.
    int breedte(int index) const;
    qint64 begin(int index) const;
    qint64 totaleBreedte() const;
    void meet();
    void optie(QStyleOptionTab& o, int index) const;
    void inBeeld(int index);
    void plaatsKnoppen();
    void schuif(int richting);
    int zichtbareBreedte() const;

    int aantal_ = 1;
    int huidig_ = 0;
    qint64 verschuiving_ = 0; // pixels of the strip scrolled out of view on the left
    int hoogte_ = 0;
    int breedtes_[11] = {}; // by number of digits, 1 to 10
    QToolButton* links_ = nullptr;
    QToolButton* rechts_ = nullptr;
};
