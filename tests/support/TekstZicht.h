#pragma once
// Whether a user reads every text of a screen whole: a label, button or check box whose caption
// is wider or higher than the room its style draws it in, a column header or a filled cell
// wider than its column, a row of a plain list wider than the list, a control that sticks out
// of the screen (or of the box it stands in), a button on the screen's very edge. The widths are measured as Qt draws them (the widget's
// own font, the style's margins), so a text that is clipped or elided on screen is found here.

#include "shell/Form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <functional>

namespace TekstZicht {

// Pixels a button keeps from the screen's right and bottom edge, and a column may lose of its
// right margin at a list's edge.
inline constexpr int RandMarge = 4;

inline QString Wie(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

inline bool InBeeld(const QWidget* w, const Form& f) {
    return w->isVisible() && w->window() == f.window() && w->width() > 0 && w->height() > 0;
}

// The size a label's text takes as the label lays it out at its present width.
inline QSize LabelTekstMaat(const QLabel& l, int breedte) {
    const QString t = l.text();
    const bool rijk = l.textFormat() == Qt::RichText ||
                      (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (rijk) {
        QTextDocument doc;
        doc.setDefaultFont(l.font());
        doc.setDocumentMargin(0);
        doc.setHtml(t);
        if (l.wordWrap()) doc.setTextWidth(breedte);
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    const QFontMetrics fm(l.font());
    const int vlag = Qt::TextExpandTabs | (l.buddy() ? Qt::TextShowMnemonic : 0);
    if (!l.wordWrap()) return fm.size(vlag, t);
    // A word longer than the line cannot wrap: it is cut all the same.
    int breedsteWoord = 0;
    for (const QString& woord : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        breedsteWoord = std::max(breedsteWoord, fm.horizontalAdvance(woord));
    const QRect r = fm.boundingRect(QRect(0, 0, breedte, 100000), vlag | Qt::TextWordWrap | int(l.alignment()), t);
    return QSize(std::max(breedsteWoord, std::min(r.width(), breedte)), r.height());
}

inline QStringList LabelIngekort(QLabel& l) {
    if (l.text().isEmpty()) return {};
    const int m = l.margin();
    QRect ruimte = l.contentsRect().adjusted(m, m, -m, -m);
    if (l.indent() > 0) {
        if (l.alignment() & (Qt::AlignLeft | Qt::AlignRight)) ruimte.setWidth(ruimte.width() - l.indent());
        if (l.alignment() & (Qt::AlignTop | Qt::AlignBottom)) ruimte.setHeight(ruimte.height() - l.indent());
    }
    const QSize nodig = LabelTekstMaat(l, ruimte.width());
    if (nodig.width() <= ruimte.width() && nodig.height() <= ruimte.height()) return {};
    return {QStringLiteral("%1 \"%2\": tekst %3x%4 in %5x%6")
                .arg(Wie(&l), l.text())
                .arg(nodig.width())
                .arg(nodig.height())
                .arg(ruimte.width())
                .arg(ruimte.height())};
}

// The room a button's style gives its caption: beside the check mark or the round, inside the
// bevel of a push button (less its icon).
inline QStringList KnopIngekort(QAbstractButton& b) {
    if (b.text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    QRect ruimte;
    if (qobject_cast<QCheckBox*>(&b))
        ruimte = b.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &b);
    else if (qobject_cast<QRadioButton*>(&b))
        ruimte = b.style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, &b);
    else if (auto* p = qobject_cast<QPushButton*>(&b)) {
        if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
        ruimte = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
        if (!b.icon().isNull()) ruimte.setWidth(ruimte.width() - b.iconSize().width() - 4);
    } else
        return {};
    const QSize nodig = QFontMetrics(b.font()).size(Qt::TextShowMnemonic, b.text());
    if (nodig.width() <= ruimte.width() && nodig.height() <= ruimte.height()) return {};
    return {QStringLiteral("%1 \"%2\": tekst %3x%4 in %5x%6")
                .arg(Wie(&b), b.text())
                .arg(nodig.width())
                .arg(nodig.height())
                .arg(ruimte.width())
                .arg(ruimte.height())};
}

// The rows of a plain list (one column, top to bottom, as a file list) wider than the list shows
// them: the list cuts a long name at its edge, and no key scrolls it sideways.
inline QStringList EnkeleLijstIngekort(QListView& v, int maxRijen) {
    QStringList fout;
    QAbstractItemModel* model = v.model();
    if (!model || v.viewMode() != QListView::ListMode || v.flow() != QListView::TopToBottom || v.isWrapping())
        return fout;
    QStyleOptionViewItem opt;
    opt.initFrom(v.viewport());
    opt.font = v.font();
    opt.fontMetrics = QFontMetrics(v.font());
    opt.widget = &v;
    const int heeft = v.viewport()->width();
    const int rijen = std::min(model->rowCount(v.rootIndex()), maxRijen);
    for (int r = 0; r < rijen; ++r) {
        if (v.isRowHidden(r)) continue;
        const QModelIndex i = model->index(r, v.modelColumn(), v.rootIndex());
        const QString t = i.data(Qt::DisplayRole).toString();
        if (t.trimmed().isEmpty()) continue;
        const int nodig = v.itemDelegateForIndex(i)->sizeHint(opt, i).width();
        if (nodig > heeft)
            fout << QStringLiteral("%1 regel %2 \"%3\": %4 in %5").arg(Wie(&v)).arg(r).arg(t).arg(nodig).arg(heeft);
    }
    return fout;
}

// Headers and filled cells of a table or tree wider than their column, as the view's delegate
// measures them (text, margins, icon); the first `maxRijen` rows.
inline QStringList LijstIngekort(QAbstractItemView& v, int maxRijen) {
    QStringList fout;
    QAbstractItemModel* model = v.model();
    if (!model) return fout;
    auto* tabel = qobject_cast<QTableView*>(&v);
    auto* boom = qobject_cast<QTreeView*>(&v);
    if (auto* lijst = qobject_cast<QListView*>(&v); lijst && !tabel && !boom)
        return EnkeleLijstIngekort(*lijst, maxRijen);
    if (!tabel && !boom) return fout;
    QHeaderView* kop = tabel ? tabel->horizontalHeader() : boom->header();
    const int kolommen = model->columnCount();
    auto breedte = [&](int c) { return kop->sectionSize(c); };
    // A column of a pixel or two is the design's way of keeping a key out of sight.
    auto verborgen = [&](int c) { return kop->isSectionHidden(c) || breedte(c) <= 2; };
    // What the list shows of each column when it stands at its left: a list narrower than its
    // columns cuts the last ones at its edge.
    std::vector<int> zicht(kolommen, 0);
    for (int plaats = 0, x = 0; plaats < kolommen; ++plaats) {
        const int l = kop->logicalIndex(plaats) >= 0 ? kop->logicalIndex(plaats) : plaats; // shown order
        if (verborgen(l)) continue;
        zicht[l] = std::clamp(v.viewport()->width() - x, 0, breedte(l));
        x += breedte(l);
    }
    // A column the list's edge cuts (more than a few pixels of its margin) is not in view whole.
    // A tree scrolls sideways to its current row's name by itself; a table stands at its left.
    auto gesneden = [&](int c) { return tabel && zicht[c] < breedte(c) - RandMarge; };
    // A list with more than one row shows at least two of them whole.
    int getoond = 0;
    for (QModelIndex i = model->index(0, 0, v.rootIndex()); i.isValid() && getoond < 2;
         i = boom ? boom->indexBelow(i) : model->index(i.row() + 1, 0, v.rootIndex()))
        if (!(tabel && tabel->isRowHidden(i.row()))) ++getoond;
    if (const int rij = v.sizeHintForRow(0); getoond >= 2 && rij > 0 && v.viewport()->height() < 2 * rij)
        fout << QStringLiteral("%1 toont %2 pixels: minder dan twee regels van %3").arg(Wie(&v)).arg(v.viewport()->height()).arg(rij);
    std::vector<bool> gemeld(kolommen, false);
    auto meldGesneden = [&](int c) {
        if (gemeld[c]) return;
        gemeld[c] = true;
        fout << QStringLiteral("%1 kolom %2 toont %3 van %4 pixels").arg(Wie(&v)).arg(c).arg(zicht[c]).arg(breedte(c));
    };
    if (kop->isVisible()) {
        const QFontMetrics fm(kop->font());
        const int marge = 2 * kop->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kop);
        for (int c = 0; c < kolommen; ++c) {
            const QString t = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (verborgen(c) || t.isEmpty()) continue;
            const int nodig = fm.horizontalAdvance(t) + marge;
            if (gesneden(c)) meldGesneden(c);
            if (nodig > zicht[c])
                fout << QStringLiteral("%1 kop %2 \"%3\": %4 in %5").arg(Wie(&v)).arg(c).arg(t).arg(nodig).arg(zicht[c]);
        }
    }
    QStyleOptionViewItem opt;
    opt.initFrom(v.viewport());
    opt.font = v.font();
    opt.fontMetrics = QFontMetrics(v.font());
    opt.widget = &v;
    const int rijen = std::min(model->rowCount(), maxRijen);
    for (int r = 0; r < rijen; ++r) {
        if (tabel && (tabel->isRowHidden(r) || tabel->rowHeight(r) <= 0)) continue;
        if (boom && boom->isRowHidden(r, QModelIndex())) continue;
        for (int c = 0; c < kolommen; ++c) {
            if (verborgen(c)) continue;
            const QModelIndex i = model->index(r, c);
            const QString t = i.data(Qt::DisplayRole).toString();
            if (t.trimmed().isEmpty()) continue;
            if (gesneden(c)) meldGesneden(c);
            QAbstractItemDelegate* d = v.itemDelegateForIndex(i);
            int nodig = d->sizeHint(opt, i).width();
            // A list that clips instead of eliding shows nothing of the blanks it cuts at the end.
            if (v.textElideMode() == Qt::ElideNone) {
                qsizetype eind = t.size();
                while (eind > 0 && t[eind - 1] == QLatin1Char(' ')) --eind;
                nodig -= opt.fontMetrics.horizontalAdvance(t.mid(eind));
            }
            // A cell that spans its neighbours has their room too.
            int heeft = 0;
            for (int k = c; k < c + (tabel ? tabel->columnSpan(r, c) : 1) && k < kolommen; ++k)
                heeft += zicht[k];
            if (boom) heeft = breedte(c) - (c == boom->header()->logicalIndex(0) && boom->rootIsDecorated()
                                               ? boom->indentation()
                                               : 0);
            if (nodig > heeft)
                fout << QStringLiteral("%1 cel %2,%3 \"%4\": %5 in %6")
                            .arg(Wie(&v))
                            .arg(r)
                            .arg(c)
                            .arg(t)
                            .arg(nodig)
                            .arg(heeft);
        }
    }
    return fout;
}

// A control a user sees only in part: partly outside the screen or the box it stands in (one
// kept wholly outside is seen by nobody), or a button pressed against the screen's right or
// bottom edge (where a frame too small for it puts it); a design's button at the left or top
// edge is its own choice.

inline bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QFrame*>(w) || qobject_cast<const QGroupBox*>(w) || Form::IsInvoer(w);
}
inline QStringList BuitenRand(Form& f) {
    QStringList fout;
    std::function<void(QWidget*)> loop = [&](QWidget* bak) {
        const QRect binnen = bak == &f ? f.rect() : bak->contentsRect();
        for (QObject* o : bak->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisibleTo(bak) || w->isWindow() || !InBeeld(w, f)) continue;
            if (!IsControl(w)) continue; // a picture of the screen's own (a page) scrolls in its box
            const QRect plek = w->geometry();
            if (plek.intersects(binnen) && !binnen.contains(plek))
                fout << QStringLiteral("%1 (%2,%3 %4x%5) valt buiten %6 (%7x%8)")
                            .arg(Wie(w))
                            .arg(plek.x())
                            .arg(plek.y())
                            .arg(plek.width())
                            .arg(plek.height())
                            .arg(Wie(bak))
                            .arg(binnen.width())
                            .arg(binnen.height());
            else if (bak == &f && qobject_cast<QAbstractButton*>(w) && binnen.contains(plek) &&
                     (plek.right() > binnen.right() - RandMarge || plek.bottom() > binnen.bottom() - RandMarge))
                fout << QStringLiteral("%1 \"%2\" op de rand van het scherm")
                            .arg(Wie(w), static_cast<QAbstractButton*>(w)->text());
            // Into the boxes that hold controls; a compound control's own parts are its business.
            const QByteArray soort = w->metaObject()->className();
            if (qobject_cast<QGroupBox*>(w) || qobject_cast<QStackedWidget*>(w) || soort == "QWidget" ||
                soort == "QFrame")
                loop(w);
        }
    };
    loop(&f);
    return fout;
}

// The caption wider than the room its frame's title bar gives it.
// A paint device that draws nothing and keeps every text a painter draws on it, as the
// painter lays it out (after any eliding by the widget or its style).
class TekstOpname : public QPaintDevice {
public:
    explicit TekstOpname(QSize maat) : maat_(maat) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    const QStringList& Teksten() const { return motor_.teksten; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return maat_.width();
        case PdmHeight: return maat_.height();
        case PdmWidthMM: return maat_.width() * 254 / 960;
        case PdmHeightMM: return maat_.height() * 254 / 960;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    struct Motor : QPaintEngine {
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& t) override { teksten << t.text(); }
        Type type() const override { return QPaintEngine::User; }
        QStringList teksten;
    };
    QSize maat_;
    mutable Motor motor_;
};

// The caption as the frame's title bar paints it: the sub-window and its style each cut a
// caption that does not fit with an ellipsis, each by its own measure of the room.
inline QStringList TitelIngekort(Form& f) {
    QMdiSubWindow* sub = f.SubWindow();
    if (!sub || sub->windowTitle().isEmpty() || !(sub->windowFlags() & Qt::WindowTitleHint)) return {};
    const int hoogte = std::max(1, sub->contentsMargins().top());
    TekstOpname opname(QSize(sub->width(), hoogte));
    sub->render(&opname, QPoint(), QRegion(0, 0, sub->width(), hoogte), QWidget::DrawWindowBackground);
    const QString titel = sub->windowTitle();
    for (const QString& t : opname.Teksten())
        if (t.contains(QChar(0x2026)) && !titel.contains(QChar(0x2026)))
            return {QStringLiteral("titel \"%1\" getekend als \"%2\"").arg(titel.simplified(), t.simplified())};
    return {};
}

// The text a drop-down list shows in its box, wider than the box's text field.
inline QStringList KeuzeIngekort(QComboBox& c) {
    QString t = c.isEditable() && c.lineEdit() ? c.lineEdit()->text() : c.currentText();
    if (!c.isEditable() && c.currentIndex() < 0) t = c.placeholderText(); // what the box shows
    if (t.trimmed().isEmpty()) return {};
    int ruimte = 0;
    if (c.isEditable() && c.lineEdit()) {
        ruimte = c.lineEdit()->width() - 4; // the line edit's own margins
    } else {
        QStyleOptionComboBox opt;
        opt.initFrom(&c);
        opt.editable = c.isEditable();
        opt.currentText = t;
        ruimte = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width();
    }
    const int nodig = QFontMetrics(c.font()).horizontalAdvance(t);
    if (nodig <= ruimte) return {};
    return {QStringLiteral("%1 \"%2\": %3 in %4").arg(Wie(&c), t).arg(nodig).arg(ruimte)};
}

// Every amount the screen shows with a point as its decimal sign ("0.00", "12.10") where the
// program writes the comma. A date ("15.03.2024"), a number grouped in thousands ("10.001",
// "1.234,56"), a version ("2.0") or a format written in zeros ("Perc(00.00)") is no such amount.
inline QStringList PuntDecimalen(Form& f, int maxRijen = 400) {
    static const QRegularExpression bedrag(QStringLiteral("(?<![\\d.,])-?(?!00)\\d+\\.\\d{2}(?![\\d.,])"));
    QStringList fout;
    auto kijk = [&](const QWidget* w, const QString& waar, const QString& t) {
        if (const auto m = bedrag.match(t); m.hasMatch())
            fout << QStringLiteral("%1 %2 \"%3\"").arg(Wie(w), waar, t);
    };
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!InBeeld(w, f)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) kijk(l, QString(), l->text());
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < std::min(m->rowCount(), maxRijen); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    kijk(v, QStringLiteral("cel %1,%2").arg(r).arg(c), m->index(r, c).data().toString());
        }
    }
    return fout;
}

// Every text of the screen the user cannot read whole; empty when all fit.
inline QStringList Ingekort(Form& f, int maxRijen = 400) {
    QStringList fout = TitelIngekort(f);
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!InBeeld(w, f)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) fout << LabelIngekort(*l);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) fout << KnopIngekort(*b);
        if (auto* c = qobject_cast<QComboBox*>(w)) fout << KeuzeIngekort(*c);
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // The fixed rows and columns a grid lays over its own edges are views of its model.
            bool deel = false;
            for (QWidget* p = v->parentWidget(); p && p != &f; p = p->parentWidget())
                if (qobject_cast<QAbstractItemView*>(p)) deel = true;
            if (!deel) fout << LijstIngekort(*v, maxRijen);
        }
    }
    fout << BuitenRand(f);
    return fout;
}

// The labels drawn in another letter than their screen's: a label that was marked (the green
// of the field that has the focus) and unmarked again must come back in the screen's font.
inline QStringList AndereLetter(Form& f) {
    QStringList fout;
    const QFontInfo scherm(f.font());
    for (QLabel* l : f.findChildren<QLabel*>()) {
        if (!InBeeld(l, f)) continue;
        const QFontInfo eigen(l->font());
        if (eigen.family() != scherm.family() || eigen.pixelSize() != scherm.pixelSize())
            fout << QStringLiteral("%1 \"%2\" in %3 %4px, het scherm in %5 %6px")
                        .arg(Wie(l), l->text(), eigen.family())
                        .arg(eigen.pixelSize())
                        .arg(scherm.family())
                        .arg(scherm.pixelSize());
    }
    return fout;
}

} // namespace TekstZicht
