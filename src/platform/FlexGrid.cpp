#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QLocale>
#include <algorithm>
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
    const QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Most texts of a list are no number; they are turned away without a parse.
    const QChar eerste = t.front();
    if (!eerste.isDigit() && eerste != '-' && eerste != '+' && eerste != '.' && eerste != ',')
        return std::nullopt;
    bool ok = false;
    double v = 0;
    if (!t.contains(groep)) {
        // The common case without grouping: only the decimal sign differs from the C form.
        QString c = t;
        c.replace(decimaal, QChar('.'));
        v = c.toDouble(&ok);
        if (ok) return v;
    }
    v = locale.toDouble(t, &ok);
    if (ok) return v;
    v = QLocale::c().toDouble(t, &ok);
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

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    model_->SetCols(2);
    model_->SetRows(2);
    for (int c = 0; c < 2; ++c)
        setColumnWidth(c, Twips::ToPixels(model_->cols[c].widthTwips));
}

FlexGrid::~FlexGrid() = default;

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
    model_->SetRows(n);
    if (row_ >= n) row_ = std::max(0, n - 1);
    if (row_ < fixedRows_ && n > fixedRows_) row_ = fixedRows_;
    rowSel_ = row_;
    syncCurrent();
}

void FlexGrid::SetCols(int n) {
    const int old = Cols();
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
    model_->ChangedAll();
}

void FlexGrid::SetFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, Cols());
    if (col_ < fixedCols_) SetCol(std::min(fixedCols_, Cols() - 1));
    model_->ChangedAll();
}

QString FlexGrid::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return {};
    return model_->rows[r][c].text;
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r][c].text = text;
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
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void FlexGrid::SetTopRow(int r) {
    if (r < 0 || r >= Rows()) return;
    scrollTo(model_->index(r, std::clamp(col_, 0, std::max(0, Cols() - 1))),
             QAbstractItemView::PositionAtTop);
}

bool FlexGrid::RowIsVisible(int r) const {
    if (r < 0 || r >= Rows()) return false;
    const int y = rowViewportPosition(r);
    return y >= 0 && y + rowHeight(r) <= viewport()->height();
}

bool FlexGrid::ColIsVisible(int c) const {
    if (c < 0 || c >= Cols()) return false;
    const int x = columnViewportPosition(c);
    return x >= 0 && x < viewport()->width();
}

qint64 FlexGrid::CellBackColor() const {
    if (row_ >= Rows() || col_ >= Cols()) return backColor_;
    const qint64 v = model_->rows[row_][col_].back;
    if (v != GeenKleur) return v;
    return (row_ < fixedRows_ || col_ < fixedCols_) ? backColorFixed_ : backColor_;
}

void FlexGrid::SetCellBackColor(qint64 colour) {
    if (row_ >= Rows() || col_ >= Cols()) return;
    model_->rows[row_][col_].back = colour;
    model_->Changed(row_, col_);
}

qint64 FlexGrid::CellForeColor() const {
    if (row_ >= Rows() || col_ >= Cols()) return foreColor_;
    const qint64 v = model_->rows[row_][col_].fore;
    return v != GeenKleur ? v : foreColor_;
}

void FlexGrid::SetCellForeColor(qint64 colour) {
    if (row_ >= Rows() || col_ >= Cols()) return;
    model_->rows[row_][col_].fore = colour;
    model_->Changed(row_, col_);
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
    if (row_ >= Rows() || col_ >= Cols()) return {};
    return visualRect(model_->index(row_, col_));
}

void FlexGrid::SetSort(int setting) {
    const int first = fixedRows_;
    const int n = Rows() - first;
    if (n < 2 || col_ < 0 || col_ >= Cols() || setting <= flexSortNone || setting > flexSortStringDescending)
        return;
    auto& rows = model_->rows;
    const int c = col_;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const QLocale locale;
    const QChar groep = locale.groupSeparator().front(), decimaal = locale.decimalPoint().front();

    // Keys are computed once per row, not once per comparison.
    if (setting == flexSortNumericAscending || setting == flexSortNumericDescending) {
        std::vector<double> key(n);
        for (int i = 0; i < n; ++i)
            key[i] = AlsGetal(rows[first + i][c].text, locale, groep, decimaal).value_or(0.0);
        if (setting == flexSortNumericAscending)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] > key[b]; });
    } else if (setting == flexSortGenericAscending || setting == flexSortGenericDescending) {
        // Numbers before texts; numbers by value, texts without regard to case.
        std::vector<std::optional<double>> num(n);
        std::vector<QString> txt(n);
        for (int i = 0; i < n; ++i) {
            num[i] = AlsGetal(rows[first + i][c].text, locale, groep, decimaal);
            if (!num[i]) txt[i] = rows[first + i][c].text.toCaseFolded();
        }
        auto less = [&](int a, int b) {
            if (num[a] && num[b]) return *num[a] < *num[b];
            if (num[a] != std::nullopt) return true;
            if (num[b] != std::nullopt) return false;
            return txt[a] < txt[b];
        };
        if (setting == flexSortGenericAscending)
            std::stable_sort(order.begin(), order.end(), less);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    } else {
        const bool noCase =
            setting == flexSortStringNoCaseAscending || setting == flexSortStringNoCaseDescending;
        const bool desc = setting == flexSortStringNoCaseDescending || setting == flexSortStringDescending;
        std::vector<QString> key(n);
        for (int i = 0; i < n; ++i)
            key[i] = noCase ? rows[first + i][c].text.toCaseFolded() : rows[first + i][c].text;
        if (!desc)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[b] < key[a]; });
    }

    std::vector<RowData> sorted;
    sorted.reserve(n);
    for (int i = 0; i < n; ++i)
        sorted.push_back(std::move(rows[first + order[i]]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + first);
    model_->Reordered();
}

void FlexGrid::Clear() {
    for (auto& r : model_->rows)
        for (auto& cell : r)
            cell.text.clear();
    model_->ChangedAll();
}

void FlexGrid::AddItem(const QString& tabbedText, int index) {
    const QStringList parts = tabbedText.split('\t');
    RowData row(Cols());
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        row[c].text = parts[c];
    const int at = (index < 0 || index > Rows()) ? Rows() : index;
    model_->InsertRow(at, std::move(row));
}

void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= Rows()) return;
    model_->RemoveRow(index);
    if (row_ >= Rows()) row_ = std::max(0, Rows() - 1);
    rowSel_ = row_;
    syncCurrent();
}

void FlexGrid::SetRedraw(bool on) {
    // While redrawing is off, cell changes send no notifications; switching it on repaints once.
    model_->quiet = !on;
    if (on) model_->ChangedAll();
    setUpdatesEnabled(on);
}

int FlexGrid::MouseRowAt(const QPoint& p) const {
    return rowAt(p.y());
}
int FlexGrid::MouseColAt(const QPoint& p) const {
    return columnAt(p.x());
}

} // namespace platform
