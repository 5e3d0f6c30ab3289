#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace platform {

namespace {

struct Cell {
    QString text;
    qint64 back = FlexGrid::GeenKleur;
    qint64 fore = FlexGrid::GeenKleur;
};
using RowData = std::vector<Cell>;

struct ColumnInfo {
    int widthTwips = 960; // the original's default column width
    int alignment = FlexGrid::flexAlignGeneral;
    int data = 0;
};

// Reads a cell text as a number the way a user types it here (decimal comma), falling back to
// the C form; text that is no number counts as 0 for a numeric sort.
std::optional<double> AlsGetal(const QString& s, const QLocale& locale, QChar groep, QChar decimaal) {
    const QStringView t = QStringView(s).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Most texts of a list are no number; they are turned away without a parse.
    const QChar eerste = t.front();
    if (!eerste.isDigit() && eerste != '-' && eerste != '+' && eerste != '.' && eerste != ',')
        return std::nullopt;
    // The common case, a sign, digits and one decimal sign, is read without a copy of the text;
    // anything else goes the way of the locale.
    char buf[64];
    int n = 0;
    bool eenvoudig = t.size() < qsizetype(sizeof buf);
    for (qsizetype i = 0; i < t.size() && eenvoudig; ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            buf[n++] = char(c.unicode());
        else if (c == decimaal && c != groep)
            buf[n++] = '.';
        else if (i == 0 && c == '-')
            buf[n++] = '-';
        else if (!(i == 0 && c == '+'))
            eenvoudig = false;
    }
    if (eenvoudig && n > 0) {
        double v = 0;
        const auto [eind, fout] = std::from_chars(buf, buf + n, v);
        if (fout == std::errc() && eind == buf + n) return v;
    }
    bool ok = false;
    double v = 0;
    const QString tekst = t.toString();
    if (!tekst.contains(groep)) {
        // Without grouping only the decimal sign differs from the C form.
        QString c = tekst;
        c.replace(decimaal, QChar('.'));
        v = c.toDouble(&ok);
        if (ok) return v;
    }
    v = locale.toDouble(tekst, &ok);
    if (ok) return v;
    v = QLocale::c().toDouble(tekst, &ok);
    if (ok) return v;
    return std::nullopt;
}

} // namespace

class FlexGridModel : public QAbstractTableModel {
  public:
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(cols.size());
    }

    QVariant data(const QModelIndex& idx, int role) const override {
        if (!idx.isValid()) return {};
        const Cell& cell = rows[idx.row()][idx.column()];
        const bool fixed = idx.row() < grid_->fixedRows_ || idx.column() < grid_->fixedCols_;
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::TextAlignmentRole: {
            const int a = cols[idx.column()].alignment;
            if (a >= 6 && a <= 8) return int(Qt::AlignRight | Qt::AlignVCenter);
            if (a >= 3 && a <= 5) return int(Qt::AlignHCenter | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
            if (cell.back != FlexGrid::GeenKleur) return FlexGrid::ToQColor(cell.back);
            return FlexGrid::ToQColor(fixed ? grid_->backColorFixed_ : grid_->backColor_);
        case Qt::ForegroundRole:
            return FlexGrid::ToQColor(cell.fore != FlexGrid::GeenKleur ? cell.fore : grid_->foreColor_);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        if (!idx.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    void Changed(int r, int c) {
        if (!quiet) emit dataChanged(index(r, c), index(r, c));
    }
    void ChangedAll() {
        if (!rows.empty() && !cols.empty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, int(cols.size()) - 1));
    }

    void SetRows(int n) {
        n = std::max(n, 0);
        const int old = int(rows.size());
        if (n > old) {
            beginInsertRows({}, old, n - 1);
            rows.resize(n, RowData(cols.size()));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows.resize(n);
            endRemoveRows();
        }
    }
    void SetCols(int n) {
        n = std::max(n, 0);
        const int old = int(cols.size());
        if (n > old) {
            beginInsertColumns({}, old, n - 1);
            cols.resize(n);
            for (auto& r : rows)
                r.resize(n);
            endInsertColumns();
        } else if (n < old) {
            beginRemoveColumns({}, n, old - 1);
            cols.resize(n);
            for (auto& r : rows)
                r.resize(n);
            endRemoveColumns();
        }
    }
    void InsertRow(int at, RowData row) {
        beginInsertRows({}, at, at);
        rows.insert(rows.begin() + at, std::move(row));
        endInsertRows();
    }
    void RemoveRow(int at) {
        beginRemoveRows({}, at, at);
        rows.erase(rows.begin() + at);
        endRemoveRows();
    }
    void Reordered() {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

    std::vector<RowData> rows;
    std::vector<ColumnInfo> cols;
    bool quiet = false;

  private:
    FlexGrid* grid_;
};

// The fixed rows alone, for the views that keep them at the top: a view over every row would
// lay out a header of tens of thousands of sections for a band of one row.
class FlexGridBandModel : public QAbstractTableModel {
  public:
    FlexGridBandModel(FlexGridModel* bron, FlexGrid* grid)
        : QAbstractTableModel(grid), bron_(bron), grid_(grid) {
        connect(
            bron, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
                const int n = rowCount();
                if (a.row() < n)
                    emit dataChanged(index(a.row(), a.column()), index(std::min(b.row(), n - 1), b.column()));
            });
        // Rows added or removed after the fixed rows leave the band as it is.
        auto rijen = [this](const QModelIndex&, int first, int) {
            if (first < grid_->fixedRows_) Opnieuw();
        };
        connect(bron, &QAbstractItemModel::rowsInserted, this, rijen);
        connect(bron, &QAbstractItemModel::rowsRemoved, this, rijen);
        connect(bron, &QAbstractItemModel::columnsInserted, this, &FlexGridBandModel::Opnieuw);
        connect(bron, &QAbstractItemModel::columnsRemoved, this, &FlexGridBandModel::Opnieuw);
        connect(bron, &QAbstractItemModel::modelReset, this, &FlexGridBandModel::Opnieuw);
        // A sort moves data rows only; the band just repaints.
        connect(bron, &QAbstractItemModel::layoutChanged, this, [this] {
            if (rowCount() > 0 && columnCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::min(grid_->fixedRows_, bron_->rowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : bron_->columnCount();
    }
    QVariant data(const QModelIndex& idx, int role) const override {
        return idx.isValid() ? bron_->data(bron_->index(idx.row(), idx.column()), role) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        return idx.isValid() ? bron_->flags(bron_->index(idx.row(), idx.column())) : Qt::NoItemFlags;
    }
    void Opnieuw() {
        beginResetModel();
        endResetModel();
    }

  private:
    FlexGridModel* bron_;
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), model_(new FlexGridModel(this)), band_(new FlexGridBandModel(model_, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Scrolling goes by whole rows and columns, as the fixed band and TopRow count on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::VolgScroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::VolgScroll);
    model_->SetCols(2);
    model_->SetRows(2);
    for (int c = 0; c < 2; ++c)
        setColumnWidth(c, Twips::ToPixels(model_->cols[c].widthTwips));
}

QColor FlexGrid::ToQColor(qint64 colour) {
    if (colour < 0) return {};
    if (colour & 0x80000000LL) return QColor(240, 240, 240); // system colours: the window face
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

int FlexGrid::Rows() const {
    return model_->rowCount();
}
int FlexGrid::Cols() const {
    return model_->columnCount();
}

void FlexGrid::SetRows(int n) {
    if (n != Rows()) ++rijVersie_, ++tekstVersie_;
    model_->SetRows(n);
    if (row_ >= n) row_ = std::max(0, n - 1);
    if (row_ < fixedRows_ && n > fixedRows_) row_ = fixedRows_;
    rowSel_ = row_;
    syncCurrent();
}

void FlexGrid::SetCols(int n) {
    const int old = Cols();
    if (n != old) ++tekstVersie_;
    model_->SetCols(n);
    for (int c = old; c < n; ++c)
        setColumnWidth(c, Twips::ToPixels(model_->cols[c].widthTwips));
    if (col_ >= n) col_ = std::max(0, n - 1);
    if (col_ < fixedCols_ && n > fixedCols_) col_ = fixedCols_;
    colSel_ = col_;
    syncCurrent();
}

void FlexGrid::SetFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, Rows());
    if (row_ < fixedRows_) SetRow(std::min(fixedRows_, Rows() - 1));
    band_->Opnieuw();
    model_->ChangedAll();
    // The band views follow once the screen has set up its grid, not at every step of it.
    scheduleDelayedItemsLayout();
}

void FlexGrid::SetFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, Cols());
    if (col_ < fixedCols_) SetCol(std::min(fixedCols_, Cols() - 1));
    model_->ChangedAll();
    scheduleDelayedItemsLayout();
}

int FlexGrid::VasteHoogte() const {
    int h = 0;
    for (int r = 0; r < std::min(fixedRows_, Rows()); ++r)
        h += rowHeight(r);
    return h;
}

int FlexGrid::VasteBreedte() const {
    int w = 0;
    for (int c = 0; c < std::min(fixedCols_, Cols()); ++c)
        w += columnWidth(c);
    return w;
}

QTableView* FlexGrid::MaakVastDeel(QAbstractItemModel* model) {
    auto* deel = new QTableView(this);
    deel->setModel(model);
    deel->horizontalHeader()->hide();
    deel->verticalHeader()->hide();
    deel->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    deel->horizontalHeader()->setMinimumSectionSize(1);
    deel->setFrameShape(QFrame::NoFrame);
    deel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    deel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    deel->setVerticalScrollMode(ScrollPerItem);
    deel->setHorizontalScrollMode(ScrollPerItem);
    deel->setSelectionMode(QAbstractItemView::NoSelection);
    deel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    deel->setAutoScroll(false);
    deel->setWordWrap(false);
    // Only a picture of the fixed cells: clicks, the wheel and focus reach the grid beneath, whose
    // MouseRowAt/MouseColAt put a point over the fixed band on the fixed row or column.
    deel->setAttribute(Qt::WA_TransparentForMouseEvents);
    deel->setFocusPolicy(Qt::NoFocus);
    // Its own range follows later than the grid's; the scroll position is taken over again then.
    connect(deel->verticalScrollBar(), &QScrollBar::rangeChanged, this, &FlexGrid::VolgScroll);
    connect(deel->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FlexGrid::VolgScroll);
    return deel;
}

void FlexGrid::PlaatsVasteDelen() {
    const QRect vp = viewport()->geometry();
    const int h = std::min(VasteHoogte(), vp.height());
    const int w = std::min(VasteBreedte(), vp.width());
    auto plaats = [&](QTableView*& deel, QAbstractItemModel* model, bool nodig, const QRect& waar) {
        if (!nodig) {
            // A view that is not needed costs nothing on a refill or sort. It goes later: this
            // runs from a layout, possibly while the grid's own children are being shown.
            if (deel) {
                deel->hide();
                deel->deleteLater();
            }
            deel = nullptr;
            return;
        }
        if (!deel) deel = MaakVastDeel(model);
        // The same look and cell sizes as the grid itself.
        if (deel->font() != font()) deel->setFont(font());
        deel->setShowGrid(showGrid());
        deel->setGridStyle(gridStyle());
        deel->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        for (int r = 0; r < std::min(fixedRows_, Rows()); ++r)
            if (deel->rowHeight(r) != rowHeight(r)) deel->setRowHeight(r, rowHeight(r));
        for (int c = 0; c < Cols(); ++c)
            if (deel->columnWidth(c) != columnWidth(c)) deel->setColumnWidth(c, columnWidth(c));
        deel->setGeometry(waar);
        deel->show();
        deel->raise();
    };
    plaats(vastLinks_, model_, w > 0, QRect(vp.x(), vp.y(), w, vp.height()));
    plaats(vastBoven_, band_, h > 0, QRect(vp.x(), vp.y(), vp.width(), h));
    plaats(vastHoek_, band_, h > 0 && w > 0, QRect(vp.x(), vp.y(), w, h)); // over both, as it never scrolls
    VolgScroll();
}

void FlexGrid::VolgScroll() {
    if (vastBoven_) {
        vastBoven_->verticalScrollBar()->setValue(0);
        vastBoven_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    if (vastLinks_) {
        vastLinks_->verticalScrollBar()->setValue(verticalScrollBar()->value());
        vastLinks_->horizontalScrollBar()->setValue(0);
    }
    if (vastHoek_) {
        vastHoek_->verticalScrollBar()->setValue(0);
        vastHoek_->horizontalScrollBar()->setValue(0);
    }
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    PlaatsVasteDelen();
}

namespace {
// The per-item scroll value that puts section `i` just past `band` pixels of fixed sections.
template <typename Maat> int WaardeNaBand(int i, int band, Maat maat) {
    int v = i;
    while (v > 0 && band > 0)
        band -= maat(--v);
    return v;
}
} // namespace

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int v = verticalScrollBar()->value();
    const int hz = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    // A fixed cell is always in sight, so its axis does not scroll; a data cell that ended up under
    // the fixed band is brought out just below or beside it.
    const int r = index.row(), c = index.column();
    if (r < fixedRows_)
        verticalScrollBar()->setValue(v);
    else if (const int band = VasteHoogte(); rowViewportPosition(r) < band)
        verticalScrollBar()->setValue(WaardeNaBand(r, band, [this](int i) { return rowHeight(i); }));
    if (c < fixedCols_)
        horizontalScrollBar()->setValue(hz);
    else if (const int band = VasteBreedte(); columnViewportPosition(c) < band)
        horizontalScrollBar()->setValue(WaardeNaBand(c, band, [this](int i) { return columnWidth(i); }));
}

QString FlexGrid::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return {};
    return model_->rows[r][c].text;
}

const QString& FlexGrid::Tekst(int r, int c) const {
    static const QString leeg;
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return leeg;
    return model_->rows[r][c].text;
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r][c].text = text;
    ++tekstVersie_;
    model_->Changed(r, c);
}

void FlexGrid::SetRow(int r) {
    if (r < 0 || r >= Rows()) return;
    row_ = r;
    rowSel_ = r;
    syncCurrent();
}

void FlexGrid::SetCol(int c) {
    if (c < 0 || c >= Cols()) return;
    col_ = c;
    colSel_ = c;
}

void FlexGrid::syncCurrent() {
    if (row_ >= 0 && row_ < Rows() && col_ >= 0 && col_ < Cols() && selectionModel())
        selectionModel()->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
}

int FlexGrid::ColWidth(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    return model_->cols[c].widthTwips;
}

void FlexGrid::SetColWidth(int c, int twips) {
    if (c < 0 || c >= Cols()) return;
    model_->cols[c].widthTwips = twips;
    setColumnWidth(c, std::max(0, Twips::ToPixels(twips)));
}

int FlexGrid::ColAlignment(int c) const {
    if (c < 0 || c >= Cols()) return flexAlignGeneral;
    return model_->cols[c].alignment;
}

void FlexGrid::SetColAlignment(int c, int alignment) {
    if (c < 0 || c >= Cols()) return;
    model_->cols[c].alignment = alignment;
    model_->ChangedAll();
}

int FlexGrid::ColData(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    return model_->cols[c].data;
}

void FlexGrid::SetColData(int c, int value) {
    if (c < 0 || c >= Cols()) return;
    model_->cols[c].data = value;
}

int FlexGrid::RowHeight(int r) const {
    if (r < 0 || r >= Rows()) return 0;
    return int(Twips::FromPixels(rowHeight(r)));
}

int FlexGrid::TopRow() const {
    const int band = VasteHoogte();
    int r = rowAt(band);
    if (r >= 0 && rowViewportPosition(r) < band) ++r; // partly under the fixed rows: not the top
    if (r < 0 || r >= Rows()) return std::clamp(fixedRows_, 0, std::max(0, Rows() - 1));
    return r;
}

void FlexGrid::SetTopRow(int r) {
    if (r < 0 || r >= Rows()) return;
    // A fixed row as the top row means the data scrolled back to its start.
    r = std::max(r, std::min(fixedRows_, Rows() - 1));
    scrollTo(model_->index(r, std::clamp(col_, 0, std::max(0, Cols() - 1))),
             QAbstractItemView::PositionAtTop);
}

bool FlexGrid::RowIsVisible(int r) const {
    if (r < 0 || r >= Rows()) return false;
    const int y = CellRect(r, 0).y();
    return y >= (r < fixedRows_ ? 0 : VasteHoogte()) && y + rowHeight(r) <= viewport()->height();
}

bool FlexGrid::ColIsVisible(int c) const {
    if (c < 0 || c >= Cols()) return false;
    const int x = CellRect(0, c).x();
    return x >= (c < fixedCols_ ? 0 : VasteBreedte()) && x < viewport()->width();
}

qint64 FlexGrid::CellBackColor() const {
    return CelAchterkleur(row_, col_);
}

void FlexGrid::SetCellBackColor(qint64 colour) {
    ZetCelAchterkleur(row_, col_, colour);
}

qint64 FlexGrid::CellForeColor() const {
    return CelVoorkleur(row_, col_);
}

void FlexGrid::SetCellForeColor(qint64 colour) {
    ZetCelVoorkleur(row_, col_, colour);
}

qint64 FlexGrid::CelAchterkleur(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return backColor_;
    const qint64 v = model_->rows[r][c].back;
    if (v != GeenKleur) return v;
    return (r < fixedRows_ || c < fixedCols_) ? backColorFixed_ : backColor_;
}

void FlexGrid::ZetCelAchterkleur(int r, int c, qint64 colour) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r][c].back = colour;
    model_->Changed(r, c);
}

qint64 FlexGrid::CelVoorkleur(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return foreColor_;
    const qint64 v = model_->rows[r][c].fore;
    return v != GeenKleur ? v : foreColor_;
}

void FlexGrid::ZetCelVoorkleur(int r, int c, qint64 colour) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r][c].fore = colour;
    model_->Changed(r, c);
}

void FlexGrid::ZetRijVoorkleur(int r, qint64 colour) {
    if (r < 0 || r >= Rows()) return;
    for (Cell& cel : model_->rows[r])
        cel.fore = colour;
    if (!model_->quiet && Cols() > 0)
        emit model_->dataChanged(model_->index(r, 0), model_->index(r, Cols() - 1));
}

void FlexGrid::SetBackColor(qint64 colour) {
    backColor_ = colour;
    model_->ChangedAll();
}

void FlexGrid::SetBackColorFixed(qint64 colour) {
    backColorFixed_ = colour;
    model_->ChangedAll();
}

void FlexGrid::SetForeColor(qint64 colour) {
    foreColor_ = colour;
    model_->ChangedAll();
}

QRect FlexGrid::CellRect() const {
    return CellRect(row_, col_);
}

QRect FlexGrid::CellRect(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return {};
    // Fixed rows and columns are shown at their place from the viewport's edge, never scrolled.
    const int x = c < fixedCols_ ? horizontalHeader()->sectionPosition(c) : columnViewportPosition(c);
    const int y = r < fixedRows_ ? verticalHeader()->sectionPosition(r) : rowViewportPosition(r);
    const int lijn = showGrid() ? 1 : 0; // as visualRect: the grid line is not part of the cell
    return QRect(x, y, columnWidth(c) - lijn, rowHeight(r) - lijn);
}

void FlexGrid::SetSort(int setting) {
    const int een[] = {setting};
    SetSortReeks(een);
}

namespace {

// The keys of one sort setting for every data row, computed once per sort (never per comparison).
// Texts are views: of the cells themselves, or of one buffer that holds every folded text.
struct SorteerSleutels {
    int setting = FlexGrid::flexSortNone;
    std::vector<char16_t> buffer;    // folded texts, one after the other
    std::vector<const QChar*> begin; // text settings: where a row's text starts ...
    std::vector<int> lengte;         // ... and its length
    QStringView Tekst(int i) const { return QStringView(begin[i], lengte[i]); }
};

bool IsGetalSetting(int s) {
    return s == FlexGrid::flexSortNumericAscending || s == FlexGrid::flexSortNumericDescending;
}
bool IsGeneriekSetting(int s) {
    return s == FlexGrid::flexSortGenericAscending || s == FlexGrid::flexSortGenericDescending;
}
bool IsGevouwenSetting(int s) {
    return IsGeneriekSetting(s) || s == FlexGrid::flexSortStringNoCaseAscending ||
           s == FlexGrid::flexSortStringNoCaseDescending;
}
bool IsAflopend(int s) {
    return s == FlexGrid::flexSortGenericDescending || s == FlexGrid::flexSortNumericDescending ||
           s == FlexGrid::flexSortStringNoCaseDescending || s == FlexGrid::flexSortStringDescending;
}

int Teken(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// -1, 0 or 1 for rows a and b under one setting, ascending (the caller turns descending round).
// `waarde` holds each row's number (NaN: the cell holds none).
int Vergelijk(const SorteerSleutels& k, const std::vector<double>& waarde, int a, int b) {
    if (IsGetalSetting(k.setting)) {
        const double x = std::isnan(waarde[a]) ? 0.0 : waarde[a], y = std::isnan(waarde[b]) ? 0.0 : waarde[b];
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (IsGeneriekSetting(k.setting)) {
        // Numbers before texts; numbers by value, texts without regard to case.
        const bool x = !std::isnan(waarde[a]), y = !std::isnan(waarde[b]);
        if (x && y) return waarde[a] < waarde[b] ? -1 : waarde[b] < waarde[a] ? 1 : 0;
        if (x) return -1;
        if (y) return 1;
    }
    return Teken(k.Tekst(a).compare(k.Tekst(b)));
}

// A text key's first twelve characters packed in three words, so most comparisons of a long sort
// are of whole numbers in one array; only texts equal that far are compared further.
struct TekstSleutel {
    quint64 w[3];
    int lengte;
    int rij;
};

TekstSleutel MaakTekstSleutel(QStringView t, int rij) {
    TekstSleutel k{{0, 0, 0}, int(t.size()), rij};
    for (int i = 0; i < 12 && i < t.size(); ++i)
        k.w[i / 4] |= quint64(t[i].unicode()) << (48 - 16 * (i % 4));
    return k;
}

} // namespace

// Work space of the sorts, kept from one sort to the next: a long list is sorted again and again
// (a header click, a first key) without asking the memory for megabytes each time.
struct FlexGrid::SorteerWerk {
    std::vector<double> waarde; // each row's number; NaN: none
    std::vector<SorteerSleutels> sleutels;
    std::vector<int> volgorde; // new place -> old place; after a sort -1 - old place
    std::vector<TekstSleutel> tekstSleutels;
    int eerste = 0; // the first data row of the last sort
};

void FlexGrid::SetSortReeks(std::span<const int> settings) {
    const int first = fixedRows_;
    const int n = Rows() - first;
    if (col_ < 0 || col_ >= Cols()) return;
    // The settings that sort, most important first, each once: a stable sort with a setting
    // used before changes nothing the later one left.
    std::vector<int> reeks;
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
        if (*it > flexSortNone && *it <= flexSortStringDescending &&
            std::find(reeks.begin(), reeks.end(), *it) == reeks.end())
            reeks.push_back(*it);
    if (n < 2 || reeks.empty()) return;
    if (gesorteerdKolom_ == col_ && gesorteerdReeks_ == reeks && gesorteerdVersie_ == tekstVersie_) return;
    if (!werk_) werk_ = std::make_unique<SorteerWerk>();
    SorteerWerk& w = *werk_;

    auto& rows = model_->rows;
    const int c = col_;
    const QLocale locale;
    const QChar groep = locale.groupSeparator().front(), decimaal = locale.decimalPoint().front();
    const bool getallen = std::any_of(reeks.begin(), reeks.end(),
                                      [](int s) { return IsGetalSetting(s) || IsGeneriekSetting(s); });
    w.sleutels.resize(reeks.size());
    for (size_t k = 0; k < reeks.size(); ++k) {
        SorteerSleutels& sk = w.sleutels[k];
        sk.setting = reeks[k];
        sk.buffer.clear();
        sk.begin.resize(IsGetalSetting(sk.setting) ? 0 : n);
        sk.lengte.resize(IsGetalSetting(sk.setting) ? 0 : n);
    }
    w.waarde.resize(getallen ? n : 0);
    // One pass over the rows reads every key of every setting. Rows and their texts lie apart in
    // memory; asking for a row's cells and a text a few rows ahead keeps the pass from waiting on
    // each of them in turn.
    for (int i = 0; i < n; ++i) {
        if (i + 16 < n) __builtin_prefetch(rows[first + i + 16].data());
        if (i + 8 < n) __builtin_prefetch(rows[first + i + 8][c].text.constData());
        const QString& t = rows[first + i][c].text;
        double waarde = std::numeric_limits<double>::quiet_NaN();
        if (getallen) {
            if (const auto v = AlsGetal(t, locale, groep, decimaal)) waarde = *v;
            w.waarde[i] = waarde;
        }
        for (SorteerSleutels& sk : w.sleutels) {
            if (IsGetalSetting(sk.setting)) continue;
            if (!IsGevouwenSetting(sk.setting)) {
                sk.begin[i] = t.constData();
                sk.lengte[i] = int(t.size());
                continue;
            }
            // A number cell of a generic sort is ordered by its value: its text is not needed.
            const bool alleenWaarde = IsGeneriekSetting(sk.setting) && !std::isnan(waarde);
            sk.lengte[i] = alleenWaarde ? 0 : int(t.size());
            if (!alleenWaarde)
                for (QChar ch : t) {
                    const char16_t u = ch.unicode();
                    sk.buffer.push_back(u < 0x80             ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u)
                                        : ch.isSurrogate() ? u
                                                           : char16_t(QChar::toCaseFolded(char32_t(u))));
                }
        }
    }
    for (SorteerSleutels& sk : w.sleutels) {
        if (!IsGevouwenSetting(sk.setting)) continue;
        size_t p = 0;
        for (int i = 0; i < n; ++i) {
            sk.begin[i] = reinterpret_cast<const QChar*>(sk.buffer.data() + p);
            p += size_t(sk.lengte[i]);
        }
    }

    // Ties under every setting keep the rows' present order: the sort is stable.
    const auto& sleutels = w.sleutels;
    auto volgordeVanaf = [&](size_t vanaf) {
        return [&, vanaf](int a, int b) {
            for (size_t k = vanaf; k < sleutels.size(); ++k) {
                const int v = Vergelijk(sleutels[k], w.waarde, a, b);
                if (v != 0) return IsAflopend(sleutels[k].setting) ? v > 0 : v < 0;
            }
            return a < b;
        };
    };
    std::vector<int>& order = w.volgorde;
    order.resize(n);
    const SorteerSleutels& eerste = sleutels.front();
    if (IsGetalSetting(eerste.setting)) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), volgordeVanaf(0));
    } else {
        // Number cells (generic settings) before the texts, each part ascending first.
        int begin = 0;
        if (IsGeneriekSetting(eerste.setting)) {
            for (int i = 0; i < n; ++i)
                if (!std::isnan(w.waarde[i])) order[begin++] = i;
            std::sort(order.begin(), order.begin() + begin, volgordeVanaf(0));
        }
        for (int i = 0, p = begin; i < n; ++i)
            if (begin == 0 || std::isnan(w.waarde[i])) order[p++] = i;
        // Texts: sorted on the first setting's text, then each run of equal texts ordered by the
        // further settings and the present order (a setting that is the same all through a run
        // is passed over: a run of one town is kept in its present order at once).
        std::vector<TekstSleutel>& ts = w.tekstSleutels;
        ts.clear();
        for (int p = begin; p < n; ++p)
            ts.push_back(MaakTekstSleutel(eerste.Tekst(order[p]), order[p]));
        auto kleiner = [&](const TekstSleutel& a, const TekstSleutel& b) {
            for (int k = 0; k < 3; ++k)
                if (a.w[k] != b.w[k]) return a.w[k] < b.w[k];
            if (a.lengte <= 12 && b.lengte <= 12) return a.lengte < b.lengte;
            return eerste.Tekst(a.rij).mid(12).compare(eerste.Tekst(b.rij).mid(12)) < 0;
        };
        std::sort(ts.begin(), ts.end(), kleiner);
        for (size_t p = 0; p < ts.size(); ++p)
            order[begin + int(p)] = ts[p].rij;
        auto zelfde = [&](size_t k, const int* a, int m) {
            const SorteerSleutels& sk = sleutels[k];
            for (int i = 1; i < m; ++i)
                if (Vergelijk(sk, w.waarde, a[0], a[i]) != 0) return false;
            return true;
        };
        std::vector<std::pair<int, int>> groepen; // runs: start and length in `order`
        for (int p = begin; p < n;) {
            int q = p + 1;
            while (q < n && !kleiner(ts[size_t(p - begin)], ts[size_t(q - begin)])) // equal texts
                ++q;
            int* a = order.data() + p;
            const int m = q - p;
            if (m > 1) {
                std::vector<size_t> verder;
                for (size_t k = 1; k < sleutels.size(); ++k)
                    if (!zelfde(k, a, m)) verder.push_back(k);
                std::sort(a, a + m, [&](int x, int y) {
                    for (size_t k : verder) {
                        const int v = Vergelijk(sleutels[k], w.waarde, x, y);
                        if (v != 0) return IsAflopend(sleutels[k].setting) ? v > 0 : v < 0;
                    }
                    return x < y;
                });
            }
            groepen.emplace_back(p, m);
            p = q;
        }
        if (IsAflopend(eerste.setting)) {
            // Descending: the runs in the other order, each run as it is; texts before numbers.
            std::vector<int> nieuw;
            nieuw.reserve(n);
            for (auto it = groepen.rbegin(); it != groepen.rend(); ++it)
                nieuw.insert(nieuw.end(), order.begin() + it->first, order.begin() + it->first + it->second);
            nieuw.insert(nieuw.end(), order.begin(), order.begin() + begin); // sorted descending above
            order = std::move(nieuw);
        }
    }

    // The rows move into their new places along the cycles of the order, without a copy of the
    // list; each place keeps a mark of the row it took (-1 - old place).
    for (int i = 0; i < n; ++i) {
        if (order[i] < 0) continue;
        RowData bewaard = std::move(rows[first + i]);
        int j = i;
        while (true) {
            const int bron = order[j];
            order[j] = -1 - bron;
            if (bron == i) {
                rows[first + j] = std::move(bewaard);
                break;
            }
            rows[first + j] = std::move(rows[first + bron]);
            j = bron;
        }
    }
    w.eerste = first;
    ++rijVersie_, ++tekstVersie_;
    gesorteerdKolom_ = col_;
    gesorteerdReeks_ = std::move(reeks);
    gesorteerdVersie_ = tekstVersie_;
    laatsteSortVersie_ = rijVersie_;
    model_->Reordered();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::PlekNaSort(int oudeRij) const {
    if (!werk_ || laatsteSortVersie_ != rijVersie_) return -1;
    const int oud = oudeRij - werk_->eerste;
    const auto& order = werk_->volgorde;
    for (int j = 0; j < int(order.size()); ++j)
        if (-1 - order[j] == oud) return werk_->eerste + j;
    return -1;
}

void FlexGrid::Clear() {
    for (auto& r : model_->rows)
        for (auto& cell : r)
            cell.text.clear();
    ++tekstVersie_;
    model_->ChangedAll();
}

void FlexGrid::AddItem(const QString& tabbedText, int index) {
    const QStringList parts = tabbedText.split('\t');
    RowData row(Cols());
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        row[c].text = parts[c];
    const int at = (index < 0 || index > Rows()) ? Rows() : index;
    ++rijVersie_, ++tekstVersie_;
    model_->InsertRow(at, std::move(row));
}

void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= Rows()) return;
    ++rijVersie_, ++tekstVersie_;
    model_->RemoveRow(index);
    if (row_ >= Rows()) row_ = std::max(0, Rows() - 1);
    rowSel_ = row_;
    syncCurrent();
}

bool FlexGrid::Redraw() const {
    return !model_->quiet;
}

void FlexGrid::SetRedraw(bool on) {
    // While redrawing is off, cell changes send no notifications; switching it on repaints once.
    model_->quiet = !on;
    if (on) model_->ChangedAll();
    setUpdatesEnabled(on);
}

// A point over the fixed band is on the fixed row or column shown there, whatever data scrolled
// beneath it.
int FlexGrid::MouseRowAt(const QPoint& p) const {
    for (int r = 0, y = 0; p.y() >= 0 && r < std::min(fixedRows_, Rows()); ++r)
        if (p.y() < (y += rowHeight(r))) return r;
    return rowAt(p.y());
}
int FlexGrid::MouseColAt(const QPoint& p) const {
    for (int c = 0, x = 0; p.x() >= 0 && c < std::min(fixedCols_, Cols()); ++c)
        if (p.x() < (x += columnWidth(c))) return c;
    return columnAt(p.x());
}

} // namespace platform
