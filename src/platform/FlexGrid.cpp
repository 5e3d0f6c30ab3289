#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {

// The cells' text a pixel from the grid lines, as the original grid drew it, where Qt's styles
// keep three pixels on either side: the design's column widths were made for texts with that
// little room around them. Only the grid's own cells; its scroll bars and edit box keep the style.
class CelStijl : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_FocusFrameHMargin) return 0; // the text margin is this plus one
        return QProxyStyle::pixelMetric(m, o, w);
    }
    // One for every grid; it lives as long as the program (a grid may outlive the application
    // object in a test, and a style must outlive its widgets).
    static QStyle* Een() {
        static CelStijl* stijl = new CelStijl;
        return stijl;
    }
};

#ifdef __linux__
// Blocks of a megabyte or more that long arrays gave back, kept (up to a bound) for the next long
// array: memory the process used before is ready at once, while fresh memory is handed out by the
// system one page fault at a time, which on a long list cost more than its whole sort. Each block
// starts with a small header holding its mapped size.
class GrooteBlokken {
  public:
    static constexpr size_t Kop = 64;
    static constexpr size_t GrootePagina = size_t(2) << 20;
    static void* Neem(size_t bytes) {
        const size_t maat = (bytes + Kop + 4095) / 4096 * 4096;
        char* blok = nullptr;
        {
            std::lock_guard slot(Slot());
            auto& lijst = Lijst();
            // The smallest kept block it fits in, when that is not more than twice the size asked.
            auto beste = lijst.end();
            for (auto it = lijst.begin(); it != lijst.end(); ++it)
                if (Maat(*it) >= maat && Maat(*it) <= 2 * maat &&
                    (beste == lijst.end() || Maat(*it) < Maat(*beste)))
                    beste = it;
            if (beste != lijst.end()) {
                blok = *beste;
                totaal -= Maat(blok);
                lijst.erase(beste);
            }
        }
        if (!blok) {
            // Mapped a large page beyond the size, so that the block starts on a large page and
            // the system can back it with large pages (one fault for 2 MB instead of 512).
            void* p = mmap(nullptr, maat + GrootePagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                           -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            const auto begin = reinterpret_cast<uintptr_t>(p);
            const uintptr_t uitgelijnd = (begin + GrootePagina - 1) & ~uintptr_t(GrootePagina - 1);
            // The parts before and after the aligned block go back at once.
            if (uitgelijnd > begin) munmap(p, uitgelijnd - begin);
            if (const size_t na = GrootePagina - (uitgelijnd - begin))
                munmap(reinterpret_cast<void*>(uitgelijnd + maat), na);
            blok = reinterpret_cast<char*>(uitgelijnd);
            // A hint: without large pages all works as before. The block is backed as it is
            // written, not before: room a growing list never reaches costs nothing.
            madvise(blok, maat, MADV_HUGEPAGE);
            *reinterpret_cast<size_t*>(blok) = maat;
        }
        return blok + Kop;
    }
    static void Geef(void* p) {
        char* blok = static_cast<char*>(p) - Kop;
        std::lock_guard slot(Slot());
        auto& lijst = Lijst();
        lijst.push_back(blok);
        totaal += Maat(blok);
        // Over the bound, the oldest blocks go back to the system.
        while (totaal > MaxTotaal || lijst.size() > MaxBlokken) {
            totaal -= Maat(lijst.front());
            munmap(lijst.front(), Maat(lijst.front()));
            lijst.erase(lijst.begin());
        }
    }

  private:
    static constexpr size_t MaxTotaal = size_t(64) << 20;
    static constexpr size_t MaxBlokken = 12;
    static size_t Maat(const char* blok) {
        return *reinterpret_cast<const size_t*>(blok);
    }
    // Never destroyed: arrays held in statics give their blocks back while the program ends.
    static std::mutex& Slot() {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<char*>& Lijst() {
        static auto* l = new std::vector<char*>;
        return *l;
    }
    static inline size_t totaal = 0;
};
#endif

// Storage for the grid's long arrays (its rows, the sort keys, the sorts' work space): one of a
// megabyte or more is a kept or mapped block.
template <class T> struct GrootGeheugen {
    using value_type = T;
    static constexpr size_t Groot = size_t(1) << 20;
    GrootGeheugen() = default;
    template <class U> GrootGeheugen(const GrootGeheugen<U>&) {}
    T* allocate(size_t n) {
#ifdef __linux__
        if (n * sizeof(T) >= Groot) return static_cast<T*>(GrooteBlokken::Neem(n * sizeof(T)));
#endif
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
#ifdef __linux__
        if (n * sizeof(T) >= Groot) return GrooteBlokken::Geef(p);
#endif
        ::operator delete(p);
    }
    template <class U> bool operator==(const GrootGeheugen<U>&) const {
        return true;
    }
};
template <class T> using GrooteLijst = std::vector<T, GrootGeheugen<T>>;

// The room a growing long array takes next for `nodig` elements (twice what it had, at least):
// past the size at which the system hands out fresh pages for it anyway, whole large pages, so a
// list of 100,000 rows grows through a few blocks backed at once rather than page by page.
template <class T> size_t GrooteCapaciteit(size_t nodig, size_t nu) {
    const size_t n = std::max(nodig, 2 * nu);
#ifdef __linux__
    constexpr size_t Vers = size_t(128) << 10; // where the allocator maps fresh memory of its own
    if (n * sizeof(T) >= Vers) {
        const size_t p = GrooteBlokken::GrootePagina;
        return ((n * sizeof(T) + GrooteBlokken::Kop + p - 1) / p * p - GrooteBlokken::Kop) / sizeof(T);
    }
#endif
    return n;
}

// A cell is its text alone; colours, which few cells of a list have, are kept beside the row's
// cells only once one of them gets one. A first fill pays for every fresh page it writes (in a
// fresh process the system hands out memory at several milliseconds a megabyte), and a list of
// 100,000 rows of nine cells is 7 MB smaller without a colour in every cell.
struct Cell {
    QString text;
};
// A colour in 32 bits (0x00BBGGRR, or a system colour with the top bit set); Geen: none.
namespace Kleur {
constexpr quint32 Geen = 0xFFFFFFFF;
inline quint32 Bewaar(qint64 kleur) { return kleur < 0 || kleur >= qint64(Geen) ? Geen : quint32(kleur); }
inline qint64 Lees(quint32 kleur) { return kleur == Geen ? FlexGrid::GeenKleur : qint64(kleur); }
} // namespace Kleur
// A row's cells. Rows made together (a list grown by many rows at once) keep their cells in one
// block they share, which goes back when its last row goes: a list of 100,000 rows takes one
// allocation (a large block) instead of one per row, which in a fresh process cost more than
// reading the rows. A row made alone, copied or given another number of cells has a block of its
// own. A block's rows may also be made one at a time as a list grows (Blok::Nieuw, MaakIn): the
// room no row took is never written, so the system never backs it.
class RowData {
  public:
    struct Blok;
    RowData() = default;
    explicit RowData(size_t n) {
        MaakSamen(this, 1, n);
    }
    RowData(const RowData& o) {
        MaakSamen(this, 1, o.Aantal());
        std::copy(o.begin(), o.end(), begin());
        if (o.kleuren_) std::copy_n(o.kleuren_, 2 * o.Aantal(), Kleuren());
    }
    RowData(RowData&& o) noexcept : cellen_(std::exchange(o.cellen_, nullptr)), blok_(std::exchange(o.blok_, nullptr)),
                                    kleuren_(std::exchange(o.kleuren_, nullptr)) {}
    RowData& operator=(const RowData& o) {
        if (this != &o) *this = RowData(o);
        return *this;
    }
    RowData& operator=(RowData&& o) noexcept {
        if (this != &o) {
            Geef();
            cellen_ = std::exchange(o.cellen_, nullptr);
            blok_ = std::exchange(o.blok_, nullptr);
            kleuren_ = std::exchange(o.kleuren_, nullptr);
        }
        return *this;
    }
    ~RowData() { Geef(); }

    // Room for `aantal` rows of `n` cells, none of them made yet.
    struct Blok {
        size_t rijen; // rows that still hold cells in it
        size_t bytes;
        size_t n;     // cells per row
        size_t plaats; // rows it has room for
        size_t gemaakt = 0; // rows made in it so far
        static Blok* Nieuw(size_t aantal, size_t n) {
            const size_t bytes = KopMaat + aantal * n * sizeof(Cell);
            char* geheugen = GrootGeheugen<char>().allocate(bytes);
            return new (geheugen) Blok{0, bytes, n, aantal};
        }
        Cell* Cellen() { return std::launder(reinterpret_cast<Cell*>(reinterpret_cast<char*>(this) + KopMaat)); }
        bool Vol() const { return gemaakt == plaats; }
    };
    // The block's next row (it has room) becomes `rij`'s cells (rij holds none), made empty.
    static void MaakIn(RowData& rij, Blok* blok) {
        Cell* cellen = blok->Cellen() + blok->gemaakt * blok->n;
        std::uninitialized_value_construct_n(cellen, blok->n);
        ++blok->gemaakt;
        ++blok->rijen;
        rij.cellen_ = cellen;
        rij.blok_ = blok;
    }
    // `aantal` rows from `rijen` on (empty ones) get `n` empty cells each, all in one block.
    static void MaakSamen(RowData* rijen, size_t aantal, size_t n) {
        if (aantal == 0 || n == 0) return;
        Blok* blok = Blok::Nieuw(aantal, n);
        for (size_t i = 0; i < aantal; ++i)
            MaakIn(rijen[i], blok);
    }

    // How many rows of `n` cells the next block of a list that already has `rijen` rows gets:
    // blocks double with the list, from 64 rows; once a block is a megabyte or more it fills whole
    // large pages (2 or 4 MB), so a long list's cells are backed a large page at a time as
    // the grid's other long arrays are. Fresh memory in small pages took half of a first fill of
    // 100,000 rows, one page fault per 4 KB.
    static size_t RijenVoorBlok(size_t rijen, size_t n) {
        const size_t rij = std::max<size_t>(n, 1) * sizeof(Cell);
        const size_t blok = std::max<size_t>(rijen, 64);
#ifdef __linux__
        const size_t bytes = KopMaat + blok * rij;
        if (bytes >= GrootGeheugen<char>::Groot) {
            // What a block of whole large pages holds after GrooteBlokken's header and its own.
            const size_t paginas = std::clamp<size_t>(
                (bytes + GrooteBlokken::Kop + GrooteBlokken::GrootePagina - 1) / GrooteBlokken::GrootePagina, 1, 2);
            return std::max<size_t>((paginas * GrooteBlokken::GrootePagina - GrooteBlokken::Kop - KopMaat) / rij, 1);
        }
#endif
        return blok;
    }

    Cell& operator[](size_t c) { return cellen_[c]; }
    const Cell& operator[](size_t c) const { return cellen_[c]; }
    Cell* begin() { return cellen_; }
    Cell* end() { return cellen_ + Aantal(); }
    const Cell* begin() const { return cellen_; }
    const Cell* end() const { return cellen_ + Aantal(); }
    const Cell* data() const { return cellen_; }
    size_t Aantal() const { return blok_ ? blok_->n : 0; }
    void resize(size_t n) {
        if (n == Aantal()) return;
        RowData nieuw(n);
        const size_t m = std::min(n, Aantal());
        std::move(begin(), begin() + m, nieuw.begin());
        if (kleuren_ && m > 0) {
            std::copy_n(kleuren_, 2 * m, nieuw.Kleuren());
        }
        *this = std::move(nieuw);
    }

    // A cell's colours (GeenKleur: none of its own).
    qint64 Achter(size_t c) const { return kleuren_ ? Kleur::Lees(kleuren_[2 * c]) : FlexGrid::GeenKleur; }
    qint64 Voor(size_t c) const { return kleuren_ ? Kleur::Lees(kleuren_[2 * c + 1]) : FlexGrid::GeenKleur; }
    void ZetAchter(size_t c, qint64 kleur) {
        if (kleuren_ || Kleur::Bewaar(kleur) != Kleur::Geen) Kleuren()[2 * c] = Kleur::Bewaar(kleur);
    }
    void ZetVoor(size_t c, qint64 kleur) {
        if (kleuren_ || Kleur::Bewaar(kleur) != Kleur::Geen) Kleuren()[2 * c + 1] = Kleur::Bewaar(kleur);
    }

  private:
    static constexpr size_t KopMaat = (sizeof(Blok) + alignof(Cell) - 1) / alignof(Cell) * alignof(Cell);
    // The colours, made (none for every cell) when a cell first gets one.
    quint32* Kleuren() {
        if (!kleuren_) {
            const size_t n = 2 * std::max<size_t>(Aantal(), 1);
            kleuren_ = new quint32[n];
            std::fill_n(kleuren_, n, Kleur::Geen);
        }
        return kleuren_;
    }
    void Geef() {
        delete[] std::exchange(kleuren_, nullptr);
        if (!blok_) return;
        std::destroy_n(cellen_, blok_->n);
        if (--blok_->rijen == 0) {
            const size_t bytes = blok_->bytes;
            blok_->~Blok();
            GrootGeheugen<char>().deallocate(reinterpret_cast<char*>(blok_), bytes);
        }
        cellen_ = nullptr;
        blok_ = nullptr;
    }

    Cell* cellen_ = nullptr;
    Blok* blok_ = nullptr;
    quint32* kleuren_ = nullptr; // two for each cell (back, fore), or none
};

// A cell's keys for sorting and for the type-ahead's order check, made once from its text and
// kept until the text changes: its first twelve characters packed in three words (most
// comparisons of a long list are of whole numbers in one array; the case-folded and capital forms
// are made from them) and its number.
struct CelSleutel {
    quint64 tekens[3];
    double waarde; // NaN: no number
    int lengte;    // -1: not made (the cell changed since)
    // For a text longer than the packed characters, a number the column's equal texts share (0 for
    // shorter texts): long texts that repeat down a list (a town, a group) compare equal unread.
    quint32 tekst;
};

// The keys of one column, by present place: they move with the rows, so every pass over a column
// (a sort, the type-ahead's order check, making the keys) reads them one after the other.
struct KolomSleutels {
    GrooteLijst<CelSleutel> sleutel;
    bool allesGeldig = false;
    QChar groep, decimaal;
    QHash<QString, quint32> langeTeksten; // the long texts' numbers
    quint32 volgendeTekst = 1;
    void Maak(CelSleutel& s, const QString& t);
};

struct ColumnInfo {
    int widthTwips = 960; // the original's default column width
    int alignment = FlexGrid::flexAlignGeneral;
    int data = 0;
};

// Reads a cell text as a number the way a user types it here (decimal comma), falling back to
// the C form; text that is no number counts as 0 for a numeric sort.
std::optional<double> AlsGetal(const QString& s, QChar groep, QChar decimaal) {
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
    v = QLocale().toDouble(tekst, &ok);
    if (ok) return v;
    v = QLocale::c().toDouble(tekst, &ok);
    if (ok) return v;
    return std::nullopt;
}

void KolomSleutels::Maak(CelSleutel& s, const QString& t) {
    s.tekens[0] = s.tekens[1] = s.tekens[2] = 0;
    const qsizetype n = std::min<qsizetype>(12, t.size());
    for (qsizetype i = 0; i < n; ++i)
        s.tekens[i / 4] |= quint64(t[i].unicode()) << (48 - 16 * (i % 4));
    const auto g = AlsGetal(t, groep, decimaal);
    s.waarde = g ? *g : std::numeric_limits<double>::quiet_NaN();
    s.lengte = int(t.size());
    s.tekst = 0;
    if (t.size() > 12) {
        // A number is never handed out twice, so a key made before the table started anew (when
        // it holds far more texts than the column has cells) still tells its text apart.
        if (langeTeksten.size() > 2 * qsizetype(sleutel.size()) + 1024) langeTeksten.clear();
        auto it = langeTeksten.constFind(t);
        if (it == langeTeksten.cend()) it = langeTeksten.insert(t, volgendeTekst++);
        s.tekst = *it;
    }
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
        const RowData& rij = rows[idx.row()];
        const Cell& cell = rij[idx.column()];
        const bool fixed = idx.row() < grid_->fixedRows_ || idx.column() < grid_->fixedCols_;
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::TextAlignmentRole: {
            // 0-8: left, centre, right by threes; top, centre, bottom within each.
            const int a = cols[idx.column()].alignment;
            if (a < 0 || a > 8) return int(Qt::AlignLeft | Qt::AlignVCenter);
            const Qt::Alignment h = a >= 6 ? Qt::AlignRight : a >= 3 ? Qt::AlignHCenter : Qt::AlignLeft;
            const Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
            return int(h | v);
        }
        case Qt::BackgroundRole:
            if (const qint64 k = rij.Achter(idx.column()); k != FlexGrid::GeenKleur) return FlexGrid::ToQColor(k);
            return FlexGrid::ToQColor(fixed ? grid_->backColorFixed_ : grid_->backColor_);
        case Qt::ForegroundRole:
            if (const qint64 k = rij.Voor(idx.column()); k != FlexGrid::GeenKleur) return FlexGrid::ToQColor(k);
            return FlexGrid::ToQColor(grid_->foreColor_);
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
            rows.resize(n);
            RowData::MaakSamen(rows.data() + old, size_t(n - old), cols.size());
            for (auto& k : sleutels)
                if (k) k->sleutel.resize(size_t(n), LegeSleutel()); // new cells are empty
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows.resize(n);
            for (auto& k : sleutels)
                if (k) k->sleutel.resize(size_t(n));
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
            sleutels.clear();
            endInsertColumns();
        } else if (n < old) {
            beginRemoveColumns({}, n, old - 1);
            cols.resize(n);
            for (auto& r : rows)
                r.resize(n);
            sleutels.clear();
            endRemoveColumns();
        }
    }
    void InsertRow(int at, RowData row) {
        beginInsertRows({}, at, at);
        rows.insert(rows.begin() + at, std::move(row));
        for (size_t c = 0; c < sleutels.size(); ++c) {
            if (!sleutels[c]) continue;
            KolomSleutels& k = *sleutels[c];
            CelSleutel s;
            k.Maak(s, rows[size_t(at)][c].text);
            k.sleutel.insert(k.sleutel.begin() + at, s);
        }
        endInsertRows();
    }
    // The rows from `van` on were written in place (their texts changed unannounced) up to `eind`,
    // or up to the end of the rows and `nieuw` after them: the grid ends at `eind`.
    void Neem(int van, int eind, GrooteLijst<RowData>& nieuw) {
        const int oud = int(rows.size());
        if (eind < oud) {
            beginRemoveRows({}, eind, oud - 1);
            rows.resize(size_t(eind));
            for (auto& k : sleutels)
                if (k) k->sleutel.resize(size_t(eind));
            endRemoveRows();
        } else if (!nieuw.empty()) {
            beginInsertRows({}, oud, oud + int(nieuw.size()) - 1);
            if (nieuw.size() > rows.size() && nieuw.capacity() - nieuw.size() >= rows.size()) {
                // A long list's own array takes the few rows before it and becomes the grid's:
                // no second array of every row, in fresh memory, on its first fill.
                nieuw.insert(nieuw.begin(), std::make_move_iterator(rows.begin()),
                             std::make_move_iterator(rows.end()));
                rows.swap(nieuw);
            } else {
                rows.reserve(rows.size() + nieuw.size());
                std::move(nieuw.begin(), nieuw.end(), std::back_inserter(rows));
            }
            for (auto& k : sleutels)
                if (k) k->sleutel.resize(rows.size(), LegeSleutel());
            endInsertRows();
        }
        nieuw.clear();
        for (size_t c = 0; c < sleutels.size(); ++c) {
            if (!sleutels[c]) continue;
            KolomSleutels& k = *sleutels[c];
            for (int r = van; r < int(rows.size()); ++r)
                k.Maak(k.sleutel[size_t(r)], rows[size_t(r)][c].text);
        }
        if (!quiet && int(rows.size()) > van && !cols.empty())
            emit dataChanged(index(van, 0), index(int(rows.size()) - 1, int(cols.size()) - 1));
    }
    void RemoveRow(int at) {
        beginRemoveRows({}, at, at);
        rows.erase(rows.begin() + at);
        for (auto& k : sleutels)
            if (k) k->sleutel.erase(k->sleutel.begin() + at);
        endRemoveRows();
    }
    void Reordered() {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

    // A cell's text changed: a column whose keys are kept gets the cell's new key at once, while
    // the text is at hand (a list filled again is ready to be sorted and searched).
    void TekstGewijzigd(int r, int c) {
        if (size_t(c) >= sleutels.size() || !sleutels[c]) return;
        KolomSleutels& k = *sleutels[c];
        k.Maak(k.sleutel[size_t(r)], rows[size_t(r)][size_t(c)].text);
    }
    // Every text emptied: the kept keys become those of an empty cell.
    void AllesLeeg() {
        for (auto& k : sleutels) {
            if (!k) continue;
            std::fill(k->sleutel.begin(), k->sleutel.end(), LegeSleutel());
        }
    }
    // The rows took new places: new data place j holds the row that stood at `eerste + volgorde[j]`.
    // The rows and the kept keys are gathered into work space, which then holds the old lists.
    void Herschik(int eerste, const GrooteLijst<int>& volgorde, GrooteLijst<RowData>& rijWerk,
                  GrooteLijst<CelSleutel>& sleutelWerk);
    // The keys of column c for every row, made for the rows that lack them.
    const KolomSleutels& SleutelsVan(int c);

    GrooteLijst<RowData> rows;
    std::vector<ColumnInfo> cols;
    bool quiet = false;

  private:
    static CelSleutel LegeSleutel() { return {{0, 0, 0}, std::numeric_limits<double>::quiet_NaN(), 0, 0}; }

    FlexGrid* grid_;
    std::vector<std::unique_ptr<KolomSleutels>> sleutels; // by column; made when first asked for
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
    setStyle(CelStijl::Een());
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
    // The views of the fixed band are made by the first layout after this one, once the screen has
    // given the grid its own shape (its rows and columns, its first show, or the delayed layout):
    // a grid without fixed rows or columns never makes them.
    gevormd_ = true;
    scheduleDelayedItemsLayout();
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
    deel->setStyle(style());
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
    if (gevormd_) PlaatsVasteDelen();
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
    SetTextMatrix(r, c, QString(text));
}

void FlexGrid::SetTextMatrix(int r, int c, QString&& text) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r][c].text = std::move(text);
    model_->TekstGewijzigd(r, c);
    ++tekstVersie_;
    model_->Changed(r, c);
}

void FlexGrid::VulRijen(int vanRij, int aantal, const std::function<QString(int, int)>& tekst) {
    vanRij = std::max(vanRij, 0);
    aantal = std::max(aantal, 0);
    SetRows(vanRij + aantal);
    const int cols = Cols();
    for (int i = 0; i < aantal; ++i) {
        RowData& rij = model_->rows[size_t(vanRij + i)];
        for (int c = 0; c < cols; ++c) {
            rij[size_t(c)].text = tekst(i, c);
            model_->TekstGewijzigd(vanRij + i, c);
        }
    }
    ++tekstVersie_;
    if (!model_->quiet && aantal > 0 && cols > 0)
        emit model_->dataChanged(model_->index(vanRij, 0), model_->index(vanRij + aantal - 1, cols - 1));
}

// The rows written: the first `ter` in the grid's own rows from `van` on, the rest in `rijen`,
// whose rows from `gebruikt - ter` on were written and left again (empty). Rows beyond the grid's
// are made one at a time in `blok`'s room, so a block's room no row took is never written.
struct FlexGrid::Aanvulling::Werk {
    FlexGridModel* model;
    int van;
    size_t ter;
    GrooteLijst<RowData> rijen;
    RowData::Blok* blok = nullptr;
    size_t gebruikt = 0;
    size_t cellen;
    bool klaar = false;
    RowData& Rij(size_t r) { return r < ter ? model->rows[size_t(van) + r] : rijen[r - ter]; }
    void Leeg(size_t r) {
        for (Cell& cel : Rij(r))
            cel.text = QString();
    }
};

FlexGrid::Aanvulling::Aanvulling(FlexGrid& grid, int vanRij) : grid_(grid), werk_(std::make_unique<Werk>()) {
    Werk& w = *werk_;
    w.model = grid.model_;
    w.van = std::clamp(vanRij, 0, grid.Rows());
    w.ter = size_t(grid.Rows() - w.van);
    w.cellen = size_t(grid.Cols());
}

FlexGrid::Aanvulling::~Aanvulling() {
    if (!werk_->klaar) {
        Kort(0);
        Klaar();
    }
}

size_t FlexGrid::Aanvulling::Rijen() const {
    return werk_->gebruikt;
}

size_t FlexGrid::Aanvulling::Nieuw() {
    Werk& w = *werk_;
    if (w.gebruikt < w.ter) {
        w.Leeg(w.gebruikt);
    } else if (w.gebruikt - w.ter == w.rijen.size()) {
        const size_t al = w.rijen.size();
        // Room beyond the rows written is never touched, so a list still short reserves far
        // ahead: a list of 100,000 rows is not copied (and backed twice) on its way there.
        if (al == w.rijen.capacity())
            w.rijen.reserve(GrooteCapaciteit<RowData>(al < 65536 ? std::max<size_t>(64 * al, 64) : al + 1, al));
        w.rijen.emplace_back();
        if (w.cellen > 0) {
            if (!w.blok || w.blok->Vol()) w.blok = RowData::Blok::Nieuw(RowData::RijenVoorBlok(al, w.cellen), w.cellen);
            RowData::MaakIn(w.rijen.back(), w.blok);
        }
    }
    return w.gebruikt++;
}

QString& FlexGrid::Aanvulling::Tekst(size_t rij, int kolom) {
    return werk_->Rij(rij)[size_t(kolom)].text;
}

void FlexGrid::Aanvulling::Kort(size_t rijen) {
    Werk& w = *werk_;
    for (size_t r = rijen; r < w.gebruikt; ++r)
        w.Leeg(r);
    w.gebruikt = std::min(w.gebruikt, rijen);
}

void FlexGrid::Aanvulling::Verwijder(size_t rij) {
    Werk& w = *werk_;
    if (rij >= w.gebruikt) return;
    // The texts move up; each row keeps its place (and its colours).
    for (size_t r = rij; r + 1 < w.gebruikt; ++r) {
        RowData& naar = w.Rij(r);
        RowData& van = w.Rij(r + 1);
        for (size_t c = 0; c < w.cellen; ++c)
            naar[c].text = std::move(van[c].text);
    }
    Kort(w.gebruikt - 1);
}

void FlexGrid::Aanvulling::Klaar() {
    Werk& w = *werk_;
    w.klaar = true;
    const int n = w.van + int(w.gebruikt);
    w.rijen.resize(w.gebruikt > w.ter ? w.gebruikt - w.ter : 0);
    if (n != grid_.Rows()) ++grid_.rijVersie_, ++grid_.tekstVersie_;
    ++grid_.tekstVersie_;
    w.model->Neem(w.van, n, w.rijen);
    // The current row as SetRows leaves it.
    if (grid_.row_ >= n) grid_.row_ = std::max(0, n - 1);
    if (grid_.row_ < grid_.fixedRows_ && n > grid_.fixedRows_) grid_.row_ = grid_.fixedRows_;
    grid_.rowSel_ = grid_.row_;
    grid_.syncCurrent();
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

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    const QScopedValueRollback<bool> beweegt(gebruikerBeweegt_, true);
    QTableView::keyPressEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QScopedValueRollback<bool> beweegt(gebruikerBeweegt_, true);
    QTableView::mousePressEvent(e);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only the user's own moves: a model change also moves the view's cursor, which says nothing
    // about the current cell.
    if (!gebruikerBeweegt_ || !current.isValid()) return;
    const int r = std::max(current.row(), std::min(fixedRows_, Rows() - 1));
    const int c = std::max(current.column(), std::min(fixedCols_, Cols() - 1));
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    if (r != current.row() || c != current.column()) syncCurrent();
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
    const qint64 v = model_->rows[r].Achter(size_t(c));
    if (v != GeenKleur) return v;
    return (r < fixedRows_ || c < fixedCols_) ? backColorFixed_ : backColor_;
}

void FlexGrid::ZetCelAchterkleur(int r, int c, qint64 colour) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r].ZetAchter(size_t(c), colour);
    model_->Changed(r, c);
}

void FlexGrid::ZetCelAchterkleuren(int r, const std::function<qint64(int)>& kleur) {
    if (r < 0 || r >= Rows()) return;
    int eerste = -1, laatste = -1;
    for (int c = 0; c < Cols(); ++c) {
        const qint64 k = kleur(c);
        if (CelAchterkleur(r, c) == k) continue;
        model_->rows[r].ZetAchter(size_t(c), k);
        if (eerste < 0) eerste = c;
        laatste = c;
    }
    if (eerste >= 0 && !model_->quiet) emit model_->dataChanged(model_->index(r, eerste), model_->index(r, laatste));
}

qint64 FlexGrid::CelVoorkleur(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return foreColor_;
    const qint64 v = model_->rows[r].Voor(size_t(c));
    return v != GeenKleur ? v : foreColor_;
}

void FlexGrid::ZetCelVoorkleur(int r, int c, qint64 colour) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    model_->rows[r].ZetVoor(size_t(c), colour);
    model_->Changed(r, c);
}

void FlexGrid::ZetRijVoorkleur(int r, qint64 colour) {
    zetRijKleur(r, colour, false);
}

void FlexGrid::ZetRijAchterkleur(int r, qint64 colour) {
    zetRijKleur(r, colour, true);
}

void FlexGrid::zetRijKleur(int r, qint64 colour, bool achter) {
    if (r < 0 || r >= Rows()) return;
    RowData& rij = model_->rows[r];
    for (size_t c = 0; c < rij.Aantal(); ++c)
        achter ? rij.ZetAchter(c, colour) : rij.ZetVoor(c, colour);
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

template <class T> int Drie(T x, T y) {
    return x < y ? -1 : y < x ? 1 : 0;
}

// The three forms of a text, one character at a time.
char16_t AlsGeschreven(char16_t u) {
    return u;
}
char16_t Gevouwen(char16_t u) {
    return u < 0x80                ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u)
           : QChar::isSurrogate(u) ? u
                                   : char16_t(QChar::toCaseFolded(char32_t(u)));
}
char16_t Hoofdletter(char16_t u) {
    if (u < 0x80) return char16_t(u >= 'a' && u <= 'z' ? u - 32 : u);
    return QChar(u).toUpper().unicode();
}

// A cell as the type-ahead reads it: a leading ` or ' does not count.
QStringView Zoekdeel(QStringView cel) {
    if (cel.startsWith(QLatin1Char('`')) || cel.startsWith(QLatin1Char('\''))) return cel.mid(1);
    return cel;
}

// Character i (0-11) of a cell, from its packed words.
char16_t Teken(const CelSleutel& s, int i) {
    return char16_t(s.tekens[i / 4] >> (48 - 16 * (i % 4)));
}

// Two texts in one form, compared from character `vanaf` on (they are equal before it):
// character codes, a shorter text before a longer one it begins.
template <class Vorm> int VergelijkVanaf(QStringView a, QStringView b, qsizetype vanaf, Vorm vorm) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = vanaf; i < n; ++i) {
        const char16_t x = vorm(a[i].unicode()), y = vorm(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return Drie(a.size(), b.size());
}

// Two cells in one form, from the characters of their packed words (`overslaan` leading
// characters passed over in each); the texts themselves, asked for only then, where those
// characters cannot decide. The texts handed over start after the passed-over characters.
template <class Vorm, class TekstA, class TekstB>
int VergelijkCellen(const CelSleutel& a, int overslaanA, const CelSleutel& b, int overslaanB, TekstA ta,
                    TekstB tb, Vorm vorm) {
    if (a.tekst != 0 && a.tekst == b.tekst) return 0; // one long text
    const int la = a.lengte - overslaanA, lb = b.lengte - overslaanB;
    const int n = std::min({la, lb, 12 - overslaanA, 12 - overslaanB});
    for (int i = 0; i < n; ++i) {
        const char16_t x = vorm(Teken(a, i + overslaanA)), y = vorm(Teken(b, i + overslaanB));
        if (x != y) return x < y ? -1 : 1;
    }
    if (n == la || n == lb) return Drie(la, lb); // one ends where they are still equal
    return VergelijkVanaf(ta(), tb(), n, vorm);
}

// The first twelve characters as written, compared at once: where the words differ they decide.
int VergelijkWoorden(const CelSleutel& a, const CelSleutel& b) {
    for (int i = 0; i < 3; ++i)
        if (a.tekens[i] != b.tekens[i]) return a.tekens[i] < b.tekens[i] ? -1 : 1;
    return 0;
}

// A cell whose text starts with ` or ': the type-ahead passes the sign over.
int ZoekOverslaan(const CelSleutel& s) {
    const char16_t eerste = s.lengte > 0 ? Teken(s, 0) : 0;
    return eerste == '`' || eerste == '\'' ? 1 : 0;
}

// The first setting's key of a text row: packed words, length and present place, so most of a
// long sort compares whole numbers in one array.
struct TekstSleutel {
    quint64 w[3];
    int lengte;
    int rij;
};

// Orders text keys on their words, then their length, where every length past the words counts
// as one (the rest of such texts is compared apart); equal keys keep the order they came in.
// A radix sort on the 16-bit characters, last place first, that passes over every place holding
// the same character in all keys: the texts of a list often share their start, and a sort that
// compares would mostly lose time on guessing wrong which way a comparison goes.
void SorteerTekstSleutels(GrooteLijst<TekstSleutel>& ts, GrooteLijst<TekstSleutel>& werk,
                          std::vector<quint32>& telling) {
    const size_t m = ts.size();
    auto lengte = [](const TekstSleutel& t) { return unsigned(std::min(t.lengte, 13)); };
    if (m < 64) {
        std::stable_sort(ts.begin(), ts.end(), [&](const TekstSleutel& a, const TekstSleutel& b) {
            for (int i = 0; i < 3; ++i)
                if (a.w[i] != b.w[i]) return a.w[i] < b.w[i];
            return lengte(a) < lengte(b);
        });
        return;
    }
    quint64 en[3] = {~0ULL, ~0ULL, ~0ULL}, of[3] = {0, 0, 0};
    unsigned kortst = 13, langst = 0;
    for (const TekstSleutel& t : ts) {
        for (int i = 0; i < 3; ++i)
            en[i] &= t.w[i], of[i] |= t.w[i];
        kortst = std::min(kortst, lengte(t));
        langst = std::max(langst, lengte(t));
    }
    telling.resize(65536);
    werk.resize(m);
    auto ronde = [&](auto plaats) {
        unsigned laag = 65535, hoog = 0;
        for (const TekstSleutel& t : ts) {
            const unsigned d = plaats(t);
            ++telling[d];
            laag = std::min(laag, d), hoog = std::max(hoog, d);
        }
        quint32 begin = 0;
        for (unsigned d = laag; d <= hoog; ++d)
            begin += std::exchange(telling[d], begin);
        for (const TekstSleutel& t : ts)
            werk[telling[plaats(t)]++] = t;
        std::fill(telling.begin() + laag, telling.begin() + hoog + 1, 0);
        ts.swap(werk);
    };
    if (kortst != langst) ronde(lengte);
    for (int w = 2; w >= 0; --w)
        for (int schuif = 0; schuif < 64; schuif += 16)
            if (((en[w] ^ of[w]) >> schuif & 0xFFFF) != 0)
                ronde([w, schuif](const TekstSleutel& t) { return unsigned(t.w[w] >> schuif & 0xFFFF); });
}

} // namespace

const KolomSleutels& FlexGridModel::SleutelsVan(int c) {
    if (sleutels.size() < cols.size()) sleutels.resize(cols.size());
    const QLocale locale;
    const QChar groep = locale.groupSeparator().front(), decimaal = locale.decimalPoint().front();
    auto& p = sleutels[size_t(c)];
    if (p && (p->decimaal != decimaal || p->groep != groep)) p.reset(); // numbers read under another locale
    if (!p) {
        p = std::make_unique<KolomSleutels>();
        p->groep = groep;
        p->decimaal = decimaal;
    }
    KolomSleutels& k = *p;
    if (k.allesGeldig) return k;
    // Many keys to make (a new column): the rows and texts are asked for ahead, as they lie apart
    // in memory; a few keys to make again are found without that.
    const bool veel = k.sleutel.size() < rows.size();
    k.sleutel.resize(rows.size(), CelSleutel{{0, 0, 0}, 0, -1, 0});
    const int n = int(rows.size());
    for (int r = 0; r < n; ++r) {
        if (veel) {
            if (r + 16 < n) __builtin_prefetch(rows[size_t(r + 16)].data() + c);
            if (r + 8 < n) __builtin_prefetch(rows[size_t(r + 8)][size_t(c)].text.constData());
        }
        CelSleutel& sleutel = k.sleutel[size_t(r)];
        if (sleutel.lengte < 0) k.Maak(sleutel, rows[size_t(r)][size_t(c)].text);
    }
    k.allesGeldig = true;
    return k;
}

void FlexGridModel::Herschik(int eerste, const GrooteLijst<int>& volgorde, GrooteLijst<RowData>& rijWerk,
                             GrooteLijst<CelSleutel>& sleutelWerk) {
    const int n = int(volgorde.size());
    auto verzamel = [&](auto& lijst, auto& werk) {
        werk.resize(lijst.size());
        for (int i = 0; i < eerste; ++i)
            werk[size_t(i)] = std::move(lijst[size_t(i)]);
        for (int j = 0; j < n; ++j) {
            if (j + 8 < n) __builtin_prefetch(&lijst[size_t(eerste + volgorde[size_t(j + 8)])]);
            werk[size_t(eerste + j)] = std::move(lijst[size_t(eerste + volgorde[size_t(j)])]);
        }
        lijst.swap(werk);
    };
    verzamel(rows, rijWerk);
    for (auto& k : sleutels)
        if (k) verzamel(k->sleutel, sleutelWerk);
}

namespace {

// Work space of the sorts, kept from one sort to the next and shared by every grid: a long list is
// sorted again and again (a header click, a first key), and a list opened again sorts in memory
// that is already there. Only the order of the last sort stays with each grid.
struct GedeeldSorteerWerk {
    GrooteLijst<double> waarde; // each row's number, by present place; NaN: none
    GrooteLijst<TekstSleutel> tekstSleutels, tekstWerk;
    std::vector<quint32> telling;
    GrooteLijst<RowData> rijen;       // the rows' list before the last sort, emptied
    GrooteLijst<CelSleutel> sleutels; // a column's keys before the last sort
    std::vector<int> plek;            // a run's rows, by present place
    GrooteLijst<std::pair<int, int>> groepen;
};
GedeeldSorteerWerk& GedeeldWerk() {
    static GedeeldSorteerWerk werk;
    return werk;
}

} // namespace

struct FlexGrid::SorteerWerk {
    GrooteLijst<int> volgorde; // new place -> old place
    int eerste = 0;            // the first data row of the last sort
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
    GedeeldSorteerWerk& g = GedeeldWerk();

    auto& rows = model_->rows;
    const size_t c = size_t(col_);
    // The column's keys are kept from earlier sorts and searches and follow every change of a
    // text: only a column never sorted or searched before has its texts read for them.
    const CelSleutel* k = model_->SleutelsVan(col_).sleutel.data() + first; // by present data place
    // The numbers side by side, as a sort on them compares them again and again.
    auto& waarde = g.waarde;
    waarde.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        waarde[size_t(i)] = k[i].waarde;
    auto tekst = [&](int i) { return QStringView(rows[size_t(first + i)][c].text); };
    // Where texts are read one row after the other (runs of equal long texts), a row's cell and
    // its text are asked for ahead: they lie apart in memory.
    auto vooruit = [&](const int* plek, int i, int m) {
        if (i + 16 < m) __builtin_prefetch(rows[size_t(first + plek[i + 16])].data() + c);
        if (i + 8 < m) __builtin_prefetch(rows[size_t(first + plek[i + 8])][c].text.constData());
    };

    // -1, 0 or 1 for rows a and b under one setting, ascending (the caller turns descending round).
    auto vergelijk = [&](int setting, int a, int b) {
        const double wx = waarde[size_t(a)], wy = waarde[size_t(b)];
        if (IsGetalSetting(setting)) return Drie(std::isnan(wx) ? 0.0 : wx, std::isnan(wy) ? 0.0 : wy);
        if (IsGeneriekSetting(setting)) {
            // Numbers before texts; numbers by value, texts without regard to case.
            const bool gx = !std::isnan(wx), gy = !std::isnan(wy);
            if (gx && gy) return Drie(wx, wy);
            if (gx) return -1;
            if (gy) return 1;
        }
        const CelSleutel &x = k[a], &y = k[b];
        auto ta = [&] { return tekst(a); };
        auto tb = [&] { return tekst(b); };
        if (IsGevouwenSetting(setting)) return VergelijkCellen(x, 0, y, 0, ta, tb, Gevouwen);
        if (const int v = VergelijkWoorden(x, y)) return v;
        return VergelijkCellen(x, 0, y, 0, ta, tb, AlsGeschreven);
    };

    // Ties under every setting keep the rows' present order: the sort is stable.
    auto volgordeVanaf = [&](size_t vanaf) {
        return [&, vanaf](int a, int b) {
            for (size_t s = vanaf; s < reeks.size(); ++s) {
                const int v = vergelijk(reeks[s], a, b);
                if (v != 0) return IsAflopend(reeks[s]) ? v > 0 : v < 0;
            }
            return a < b;
        };
    };
    auto& order = w.volgorde;
    order.resize(size_t(n));
    const int eerste = reeks.front();
    if (IsGetalSetting(eerste)) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), volgordeVanaf(0));
    } else {
        // Number cells (generic settings) before the texts, each part ascending first.
        int begin = 0;
        if (IsGeneriekSetting(eerste)) {
            for (int i = 0; i < n; ++i)
                if (!std::isnan(waarde[size_t(i)])) order[size_t(begin++)] = i;
            std::sort(order.begin(), order.begin() + begin, volgordeVanaf(0));
        }
        for (int i = 0, p = begin; i < n; ++i)
            if (begin == 0 || std::isnan(waarde[size_t(i)])) order[size_t(p++)] = i;
        // Texts: sorted on the first setting's text, then each run of equal texts ordered by the
        // further settings and the present order (a setting that is the same all through a run
        // is passed over: a run of one town is kept in its present order at once).
        const bool gevouwen = IsGevouwenSetting(eerste);
        auto& ts = g.tekstSleutels;
        ts.clear();
        ts.reserve(size_t(n - begin));
        for (int p = begin; p < n; ++p) {
            const int rij = order[size_t(p)];
            const CelSleutel& s = k[rij];
            TekstSleutel t{{s.tekens[0], s.tekens[1], s.tekens[2]}, s.lengte, rij};
            if (gevouwen) {
                t.w[0] = t.w[1] = t.w[2] = 0;
                for (int i = 0; i < 12 && i < s.lengte; ++i)
                    t.w[i / 4] |= quint64(Gevouwen(Teken(s, i))) << (48 - 16 * (i % 4));
            }
            ts.push_back(t);
        }
        SorteerTekstSleutels(ts, g.tekstWerk, g.telling);
        auto rest = [&](const TekstSleutel& a, const TekstSleutel& b) {
            if (k[a.rij].tekst != 0 && k[a.rij].tekst == k[b.rij].tekst) return 0;
            return gevouwen ? VergelijkVanaf(tekst(a.rij), tekst(b.rij), 12, Gevouwen)
                            : VergelijkVanaf(tekst(a.rij), tekst(b.rij), 12, AlsGeschreven);
        };
        auto& groepen = g.groepen; // runs of equal texts: start and length in `order`
        groepen.clear();
        for (int p = 0, m = int(ts.size()); p < m;) {
            // Equal words and either equal lengths or both past the words: equal as far as known.
            int q = p + 1;
            const TekstSleutel& a = ts[size_t(p)];
            auto zelfdeWoorden = [&](const TekstSleutel& b) {
                return std::equal(a.w, a.w + 3, b.w) &&
                       (a.lengte == b.lengte || (a.lengte > 12 && b.lengte > 12));
            };
            while (q < m && zelfdeWoorden(ts[size_t(q)]))
                ++q;
            bool gelijk = true;
            // One long text all through the run (as its number says) needs no reading.
            const quint32 lang = k[a.rij].tekst;
            if (a.lengte > 12 && lang != 0)
                for (int r = p + 1; r < q && gelijk; ++r)
                    gelijk = k[ts[size_t(r)].rij].tekst == lang;
            if (a.lengte > 12 && !gelijk) {
                gelijk = true;
                std::vector<int>& plek = g.plek;
                plek.clear();
                for (int r = p; r < q; ++r)
                    plek.push_back(ts[size_t(r)].rij);
                for (int r = p + 1; r < q && gelijk; ++r) {
                    vooruit(plek.data(), r - p, q - p);
                    gelijk = rest(a, ts[size_t(r)]) == 0;
                }
            }
            if (gelijk) {
                groepen.emplace_back(begin + p, q - p);
            } else {
                // Texts that differ past the packed words: ordered by the rest of the text.
                std::sort(ts.begin() + p, ts.begin() + q, [&](const TekstSleutel& x, const TekstSleutel& y) {
                    const int v = rest(x, y);
                    return v != 0 ? v < 0 : x.rij < y.rij;
                });
                for (int r = p; r < q;) {
                    int s = r + 1;
                    while (s < q && rest(ts[size_t(r)], ts[size_t(s)]) == 0)
                        ++s;
                    groepen.emplace_back(begin + r, s - r);
                    r = s;
                }
            }
            p = q;
        }
        for (size_t p = 0; p < ts.size(); ++p)
            order[size_t(begin) + p] = ts[p].rij;
        auto zelfde = [&](size_t s, const int* a, int m) {
            for (int i = 1; i < m; ++i) {
                if (i + 8 < m) __builtin_prefetch(&k[a[i + 8]]);
                if (k[a[0]].lengte > 12 && (k[a[0]].tekst == 0 || k[a[i]].tekst != k[a[0]].tekst))
                    vooruit(a, i, m);
                if (vergelijk(reeks[s], a[0], a[i]) != 0) return false;
            }
            return true;
        };
        for (const auto& [p, m] : groepen) {
            if (m < 2) continue;
            int* a = order.data() + p;
            std::vector<size_t> verder;
            for (size_t s = 1; s < reeks.size(); ++s)
                if (!zelfde(s, a, m)) verder.push_back(s);
            if (verder.empty()) continue; // already in the present order
            std::sort(a, a + m, [&](int x, int y) {
                for (size_t s : verder) {
                    const int v = vergelijk(reeks[s], x, y);
                    if (v != 0) return IsAflopend(reeks[s]) ? v > 0 : v < 0;
                }
                return x < y;
            });
        }
        if (IsAflopend(eerste)) {
            // Descending: the runs in the other order, each run as it is; texts before numbers.
            GrooteLijst<int> nieuw;
            nieuw.reserve(size_t(n));
            for (auto it = groepen.rbegin(); it != groepen.rend(); ++it)
                nieuw.insert(nieuw.end(), order.begin() + it->first, order.begin() + it->first + it->second);
            nieuw.insert(nieuw.end(), order.begin(), order.begin() + begin); // sorted descending above
            order = std::move(nieuw);
        }
    }

    // The rows and the kept keys of every column move into their new places.
    model_->Herschik(first, order, g.rijen, g.sleutels);
    w.eerste = first;
    ++rijVersie_, ++tekstVersie_;
    gesorteerdKolom_ = col_;
    gesorteerdReeks_ = std::move(reeks);
    gesorteerdVersie_ = tekstVersie_;
    laatsteSortVersie_ = rijVersie_;
    model_->Reordered();
}

bool FlexGrid::StijgtVoorZoeken(int c, int vanRij) const {
    if (c < 0 || c >= Cols()) return true; // every cell reads as empty
    const CelSleutel* k = model_->SleutelsVan(c).sleutel.data();
    const auto& rows = model_->rows;
    const int rijen = Rows();
    for (int i = std::max(vanRij, 0) + 1; i < rijen; ++i) {
        const CelSleutel &a = k[i - 1], &b = k[i];
        // A long text may have to be read: its cell and text are asked for ahead.
        if (i + 16 < rijen && k[i + 16].lengte > 11 && k[i + 16].tekst != k[i + 15].tekst)
            __builtin_prefetch(rows[size_t(i + 16)].data() + c);
        if (i + 8 < rijen && k[i + 8].lengte > 11 && k[i + 8].tekst != k[i + 7].tekst)
            __builtin_prefetch(rows[size_t(i + 8)][size_t(c)].text.constData());
        auto deel = [&](int r) { return [&, r] { return Zoekdeel(rows[size_t(r)][size_t(c)].text); }; };
        const int v =
            VergelijkCellen(b, ZoekOverslaan(b), a, ZoekOverslaan(a), deel(i), deel(i - 1), Hoofdletter);
        if (v < 0) return false;
    }
    return true;
}
FlexGrid::~FlexGrid() = default;

int FlexGrid::PlekNaSort(int oudeRij) const {
    if (!werk_ || laatsteSortVersie_ != rijVersie_) return -1;
    const int oud = oudeRij - werk_->eerste;
    const auto& order = werk_->volgorde;
    for (int j = 0; j < int(order.size()); ++j)
        if (order[size_t(j)] == oud) return werk_->eerste + j;
    return -1;
}

void FlexGrid::Clear() {
    for (auto& r : model_->rows)
        for (auto& cell : r)
            cell.text.clear();
    model_->AllesLeeg();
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
