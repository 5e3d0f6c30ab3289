#pragma once
// The flex grid of the screens: a table whose fixed rows and columns are ordinary rows and
// columns 0..n-1 drawn as headers, with a current cell (Row, Col), per-cell colours and the
// original's sort settings. The fixed rows stay at the top and the fixed columns at the left
// while the data scrolls: views over the same model are laid over the viewport's edges, so every
// index stays that of the model. Texts live in one flat model of our own (no item object per cell),
// so lists of tens of thousands of rows fill, sort and search quickly.
//
// Platform layer:
// - `FlexGrid` (replaces the flex grid): a `QTableView` over one flat model of its own (no item
//   object per cell): fixed rows and columns are ordinary rows/columns 0..n-1 drawn as headers that
//   stay at the top and left while the data scrolls (mouse-transparent views laid over the viewport's
//   edges; a point over them maps to the fixed row/column, and `TopRow` is the first data row below
//   them), so `Rows`, `Cols`, `FixedRows`, `TextMatrix(r,c)`, `Row`/`Col`, `ColWidth` (twips),
//   `ColAlignment` (1 text, 7 numbers), `ColData` (edit limit), `TopRow`,
//   `CellBackColor`/`CellForeColor` of the current cell, `SetSort` with the original's settings,
//   `AddItem`/`RemoveItem`, `SetRedraw` keep the original's indexes (rows added together, as a list
//   fills, keep their cells in one block that goes with its last row, and a row keeps colours only
//   once a cell of it gets one); setting `Row`/`Col` raises no
//   event. A grid without a grid controller (a pick list) is moved by the view's own arrow, page and
//   Home/End keys and clicks, and `Row`/`Col` (and `RowSel`/`ColSel`) follow those moves, never onto
//   a fixed row or column; a grid controller takes those events itself

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTableView>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class FlexGridModel;
class FlexGridBandModel;

class FlexGrid : public QTableView {
    Q_OBJECT
  public:
    // Column alignments of the original; 1 is text (left), 7 is numbers (right).
    enum Alignment {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignCenterCenter = 4,
        flexAlignRightCenter = 7,
        flexAlignGeneral = 9
    };
    // Sort settings of the original.
    enum SortSetting {
        flexSortNone = 0,
        flexSortGenericAscending = 1,
        flexSortGenericDescending = 2,
        flexSortNumericAscending = 3,
        flexSortNumericDescending = 4,
        flexSortStringNoCaseAscending = 5,
        flexSortStringNoCaseDescending = 6,
        flexSortStringAscending = 7,
        flexSortStringDescending = 8,
    };
    static constexpr qint64 GeenKleur = -1; // a cell without a colour of its own

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Shrinking drops rows/columns at the end; growing adds empty ones.
    int Rows() const;
    void SetRows(int n);
    int Cols() const;
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    QString TextMatrix(int r, int c) const;
    // The same without a copy, for loops over many rows; valid until the cell changes.
    const QString& Tekst(int r, int c) const;
    void SetTextMatrix(int r, int c, const QString& text);
    // The same taking the text over, for fills of many cells.
    void SetTextMatrix(int r, int c, QString&& text);
    // Many rows at once, as a list fills: the grid ends after `aantal` rows from `vanRij` on, and
    // their cells take tekst(i, c) for the i-th of them (moved in, not copied; colours stay).
    // The views hear of it once.
    void VulRijen(int vanRij, int aantal, const std::function<QString(int i, int c)>& tekst);
    // Rows written one after the other from `vanRij` on while a reader makes them, for a list whose
    // length is known only at its end (rows may still leave its end or its middle while it is
    // written): the grid's rows there take the texts in place (their colours stay), and rows beyond
    // them are made in blocks of many rows. Klaar ends the grid after the rows written, as VulRijen
    // would leave it, and the views hear of it once. Until then the rows from `vanRij` on are work
    // space that no view is told of; without Klaar the grid ends at `vanRij`.
    class Aanvulling {
      public:
        Aanvulling(FlexGrid& grid, int vanRij);
        ~Aanvulling();
        Aanvulling(const Aanvulling&) = delete;
        Aanvulling& operator=(const Aanvulling&) = delete;
        size_t Rijen() const;
        // A row of empty cells at the end; its index among the written rows.
        size_t Nieuw();
        QString& Tekst(size_t rij, int kolom);
        // The rows from `rijen` on leave.
        void Kort(size_t rijen);
        // The row leaves; those after it move up.
        void Verwijder(size_t rij);
        void Klaar();

      private:
        struct Werk;
        FlexGrid& grid_;
        std::unique_ptr<Werk> werk_;
    };

    // The current cell and the selection's far corner.
    int Row() const { return row_; }
    void SetRow(int r);
    int Col() const { return col_; }
    void SetCol(int c);
    int RowSel() const { return rowSel_; }
    void SetRowSel(int r) { rowSel_ = r; }
    int ColSel() const { return colSel_; }
    void SetColSel(int c) { colSel_ = c; }
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& t) { SetTextMatrix(row_, col_, t); }

    // Column layout: width in twips, alignment, and ColData (the edit limit of the column).
    int ColWidth(int c) const;
    void SetColWidth(int c, int twips);
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int alignment);
    int ColData(int c) const;
    void SetColData(int c, int value);
    int RowHeight(int r) const;

    // The first data row shown below the fixed rows.
    int TopRow() const;
    void SetTopRow(int r);
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;

    // Colours of the current cell, as 0x00BBGGRR values; GeenKleur reads back as the grid's colour.
    qint64 CellBackColor() const;
    void SetCellBackColor(qint64 colour);
    qint64 CellForeColor() const;
    void SetCellForeColor(qint64 colour);
    // The same for any cell, without making it current (loops over many rows use these).
    qint64 CelAchterkleur(int r, int c) const;
    void ZetCelAchterkleur(int r, int c, qint64 colour);
    qint64 CelVoorkleur(int r, int c) const;
    void ZetCelVoorkleur(int r, int c, qint64 colour);
    // Every cell of a row at once (GeenKleur: none of their own, as a fill makes a row).
    void ZetRijVoorkleur(int r, qint64 colour);
    void ZetRijAchterkleur(int r, qint64 colour);
    // Each cell of row r the background `kleur(c)` gives its column, set only where the cell shows
    // another; the views hear of the cells changed at once, not cell by cell.
    void ZetCelAchterkleuren(int r, const std::function<qint64(int)>& kleur);
    qint64 BackColor() const { return backColor_; }
    void SetBackColor(qint64 colour);
    qint64 BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(qint64 colour);
    qint64 ForeColor() const { return foreColor_; }
    void SetForeColor(qint64 colour);

    // Geometry of the current cell (or of any cell) as shown in the viewport, in pixels; a fixed
    // row or column keeps its place at the viewport's edge.
    QRect CellRect() const;
    QRect CellRect(int r, int c) const;

    // Sorts the data rows (FixedRows..Rows-1) on column Col with a sort setting; stable.
    void SetSort(int setting);
    // Sorts on column Col with several settings one after the other, in one pass: the order is
    // the one the stable sorts would leave (the last setting decides, ties keep the earlier
    // sorts' order). Settings that sort nothing are passed over; a series the rows are already
    // in (same column, same settings, no text changed since) moves nothing.
    void SetSortReeks(std::span<const int> settings);
    // Whether the rows from `vanRij` on rise in column c as the type-ahead compares texts:
    // character codes in capitals, a leading ` or ' passed over, a shorter text before a longer
    // one it begins. Reads the keys the sorts keep, so a check after a sort touches few texts.
    bool StijgtVoorZoeken(int c, int vanRij) const;
    // Where the row that stood at `oudeRij` before the last sort stands now; -1 when the rows
    // changed since (or never were sorted).
    int PlekNaSort(int oudeRij) const;
    // Empties every cell's text (shape and colours stay).
    void Clear();
    // Adds a row of tab-separated texts at the end or before index.
    void AddItem(const QString& tabbedText, int index = -1);
    void RemoveItem(int index);

    // Off while many cells change (fill, search); on repaints once.
    void SetRedraw(bool on);
    bool Redraw() const;

    // Counters that change whenever the rows change order or number (a sort, an added or removed
    // row, a new row count), and whenever any text changes: what was learnt about the rows (which
    // row a text belongs to, whether a column is in order) holds while they stay the same.
    quint64 RijVersie() const { return rijVersie_; }
    quint64 TekstVersie() const { return tekstVersie_; }

    // The cell under a viewport point (-1 outside).
    int MouseRowAt(const QPoint& p) const;
    int MouseColAt(const QPoint& p) const;

    static QColor ToQColor(qint64 colour);

    // Scrolls a data cell into sight below and beside the fixed rows and columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void updateGeometries() override;
    // A grid without a grid controller (a pick list) is moved by the view's own arrow keys, page
    // keys and clicks: the current cell (Row, Col) follows them, and stays off the fixed rows and
    // columns. The controller takes those events itself, so its grids are not touched by this.
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    friend class FlexGridModel;
    friend class FlexGridBandModel;
    void syncCurrent();
    // Every cell of row r takes `colour` as its back (achter) or fore colour; the views hear once.
    void zetRijKleur(int r, qint64 colour, bool achter);
    // Height of the fixed rows and width of the fixed columns as shown.
    int VasteHoogte() const;
    int VasteBreedte() const;
    QTableView* MaakVastDeel(QAbstractItemModel* model);
    void PlaatsVasteDelen();
    void VolgScroll();

    FlexGridModel* model_ = nullptr;
    FlexGridBandModel* band_ = nullptr;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    bool gebruikerBeweegt_ = false; // a key or click of the user's is moving the view's cursor
    bool gevormd_ = false;          // the constructor has given the grid its first shape
    qint64 backColor_ = 0xFFFFFF;
    qint64 backColorFixed_ = 0xC0C0C0;
    qint64 foreColor_ = 0;
    quint64 rijVersie_ = 0;
    quint64 tekstVersie_ = 0;
    // The sort the rows are known to be in: column, settings, and the texts it was made on.
    struct SorteerWerk;
    std::unique_ptr<SorteerWerk> werk_;
    quint64 laatsteSortVersie_ = 0;
    int gesorteerdKolom_ = -1;
    std::vector<int> gesorteerdReeks_;
    quint64 gesorteerdVersie_ = 0;
    // Views of the fixed rows (scroll sideways with the data), the fixed columns (scroll up and
    // down with it) and their corner (never scrolls); made when first needed.
    QTableView* vastBoven_ = nullptr;
    QTableView* vastLinks_ = nullptr;
    QTableView* vastHoek_ = nullptr;
};

} // namespace platform
