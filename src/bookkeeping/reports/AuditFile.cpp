#include "bookkeeping/reports/AuditFile.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "platform/FileRights.h"
#include "platform/NieuwePaginas.h"
#include "platform/Sorteerder.h"
#include "platform/VolleSchijf.h"
#include "platform/XmlSchema.h"
#include "platform/XmlSchemaSnel.h"
#include "shell/module1ext.h"

#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <array>
#include <charconv>
#include <limits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <mutex>
#include <thread>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>

namespace AuditFile {

namespace {

// Text that XML 1.0 can hold (control characters other than TAB, LF and CR cannot), cut to the
// schema's maximum length.
QString schoon(const QString& t, int max = -1) {
    QString s;
    s.reserve(t.size());
    for (QChar c : t)
        if (c.unicode() >= 0x20 || c == '\t' || c == '\n' || c == '\r') s += c;
    return max >= 0 ? s.left(max) : s;
}

QString nummer(const QVariant& v) {
    return PeriodeCijfers::RekeningTekst(v);
}

} // namespace

namespace {
// Room kept beyond a block's own bytes, so the element that fills it finds room without growing it.
constexpr size_t Rand = size_t(64) << 10;
// A tag's bytes beyond its name: "<>" and "</>".
constexpr size_t TagRand = 5;

// (the bytes copied are mostly a tag's name or a short value: two overlapping words in place of
// a call to memcpy, which cost a file of 200,000 lines some 180 million instructions)
inline char* kopieer(char* p, std::string_view t) {
    const char* s = t.data();
    const size_t n = t.size();
    if (n >= 8 && n <= 16) {
        quint64 a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        quint32 a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + n - 4, &b, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            p[i] = s[i];
    } else {
        std::memcpy(p, s, n);
    }
    return p + n;
}
} // namespace

namespace {
// Writes all bytes: a write the disk takes in part is followed by one of the rest, which fails
// with the system's reason (a full disk), so the reason can be told.
bool schrijfAlles(QIODevice* dev, const char* data, qint64 n) {
    for (qint64 w = 0; n > 0; data += w, n -= w)
        if ((w = dev->write(data, n)) <= 0) return false;
    return true;
}
} // namespace

// The thread that writes the full blocks in order and hands them to the check; after a failed
// write it writes no more and the check gets nothing more.
struct Xml::Schrijver {
    QIODevice* dev;
    platform::XmlSchema::Stroom* controle = nullptr;
    std::mutex m;
    std::condition_variable cv;
    std::optional<std::pair<std::string, size_t>> vol; // full, not yet taken
    bool bezig = false;                                 // a block is being written
    std::vector<std::string> vrij;                      // to fill again
    bool einde = false;
    bool fout = false;
    std::thread draad;

    explicit Schrijver(QIODevice* device) : dev(device) {
        draad = std::thread([this] { loop(); });
    }
    ~Schrijver() {
        {
            std::lock_guard l(m);
            einde = true;
        }
        cv.notify_all();
        draad.join();
    }

    void loop() {
        for (;;) {
            std::pair<std::string, size_t> b;
            {
                std::unique_lock l(m);
                cv.wait(l, [&] { return vol || einde; });
                if (!vol) return;
                b = std::move(*vol);
                vol.reset();
                bezig = true;
                cv.notify_all();
            }
            const bool goed = !fout && schrijfAlles(dev, b.first.data(), qint64(b.second));
            if (goed && controle) controle->Voeg(b.first, b.second);
            std::lock_guard l(m);
            fout = fout || !goed;
            vrij.push_back(std::move(b.first));
            bezig = false;
            cv.notify_all();
        }
    }
};

Xml::Xml(QIODevice* device) : schrijver_(std::make_unique<Schrijver>(device)) {
    maakRuimte(Blok + Rand);
}

Xml::~Xml() = default;

void Xml::controle(platform::XmlSchema::Stroom* stroom) {
    std::lock_guard l(schrijver_->m);
    schrijver_->controle = stroom;
}

void Xml::maakRuimte(size_t lengte) {
    const size_t n = p_ ? gevuld() : 0;
    if (buf_.capacity() < lengte) {
        buf_.reserve(lengte);
        platform::NeemPaginas(buf_.data() + buf_.size(), buf_.capacity() - buf_.size());
    }
    buf_.resize(lengte);
    p_ = buf_.data() + n;
    eind_ = buf_.data() + buf_.size();
}

void Xml::groei(size_t n) {
    maakRuimte(std::max(buf_.size() * 2, gevuld() + n + Rand));
}

// (inlined: every element of a value opens and ends with them)
[[gnu::always_inline]] inline char* Xml::begin(char* p, std::string_view naam) {
    if (startOpen_) *p++ = '>', startOpen_ = false;
    *p++ = '<';
    p = kopieer(p, naam);
    *p++ = '>';
    return p;
}

[[gnu::always_inline]] inline char* Xml::eind(char* p, std::string_view naam) {
    *p++ = '<';
    *p++ = '/';
    p = kopieer(p, naam);
    *p++ = '>';
    return p;
}

namespace {
// Whether any of the word's eight bytes is one that text escapes ('&', '<', '>', '"').
[[gnu::always_inline]] inline bool teEscapen(quint64 w) {
    constexpr quint64 Een = 0x0101010101010101ull, Hoog = 0x8080808080808080ull;
    const auto nul = [](quint64 v) { return (v - Een) & ~v & Hoog; };
    return nul(w ^ (Een * '&')) | nul(w ^ (Een * '<')) | nul(w ^ (Een * '>')) | nul(w ^ (Een * '"'));
}
} // namespace

char* Xml::inhoud(char* p, std::string_view t) {
    // (most text needs no escape: eight bytes at a time, the last eight overlapping the ones
    // before, or a short text as two overlapping halves, until one may)
    const char* s = t.data();
    const size_t n = t.size();
#ifdef __SSE2__
    if (n >= 8 && n <= 16) {
        // (a text of eight to sixteen bytes, as a day or a description mostly is: its first and
        // last eight compared side by side at once)
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + n - 8));
        const __m128i v = _mm_unpacklo_epi64(a, b);
        const __m128i m =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('>')), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        if (!_mm_movemask_epi8(m)) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), a);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p + n - 8), b);
            return p + n;
        }
    }
#endif
    size_t i = 0;
    if (n >= 8) {
        quint64 w;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, s + i, 8);
            if (teEscapen(w)) break;
            std::memcpy(p + i, &w, 8);
        }
        if (i + 8 > n) {
            if (i == n) return p + n;
            std::memcpy(&w, s + n - 8, 8);
            if (!teEscapen(w)) {
                std::memcpy(p + n - 8, &w, 8);
                return p + n;
            }
        }
    } else if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        if (!teEscapen(quint64(a) | quint64(b) << 32)) {
            std::memcpy(p, &a, 4);
            std::memcpy(p + n - 4, &b, 4);
            return p + n;
        }
    }
    p += i;
    t.remove_prefix(i);
    for (const char c : t) {
        switch (c) {
        case '&':
            p = kopieer(p, "&amp;");
            break;
        case '<':
            p = kopieer(p, "&lt;");
            break;
        case '>':
            p = kopieer(p, "&gt;");
            break;
        case '"':
            p = kopieer(p, "&quot;");
            break;
        default:
            *p++ = c;
        }
    }
    return p;
}

void Xml::open(std::string_view naam) {
    char* p = ruimte(naam.size() + 2);
    if (startOpen_) *p++ = '>';
    *p++ = '<';
    p_ = kopieer(p, naam);
    stapel_.push_back(naam);
    startOpen_ = true;
}

void Xml::sluit() {
    const std::string_view naam = stapel_.back();
    stapel_.pop_back();
    char* p = ruimte(naam.size() + 3);
    if (startOpen_) {
        *p++ = '/', *p++ = '>';
        startOpen_ = false;
    } else {
        p = eind(p, naam);
    }
    p_ = p;
    if (gevuld() >= Blok) geefDoor();
}

void Xml::veld(std::string_view naam, const QString& waarde, int max) {
    tekst(naam, schoon(waarde, max).toStdString());
}

void Xml::optie(std::string_view naam, const QString& waarde, int max) {
    const QString s = schoon(waarde, max).trimmed();
    if (!s.isEmpty()) tekst(naam, s.toStdString());
}

void Xml::tekst(std::string_view naam, std::string_view utf8) {
    char* p = ruimte(2 * naam.size() + TagRand + 1 + 6 * utf8.size());
    p = begin(p, naam);
    p = inhoud(p, utf8);
    p_ = eind(p, naam);
}

void Xml::tekst(std::string_view naam, std::initializer_list<std::string_view> delen) {
    size_t n = 2 * naam.size() + TagRand + 1;
    for (std::string_view d : delen)
        n += 6 * d.size();
    char* p = begin(ruimte(n), naam);
    for (std::string_view d : delen)
        p = inhoud(p, d);
    p_ = eind(p, naam);
}

void Xml::getal(std::string_view naam, qint64 waarde) {
    char* p = begin(ruimte(2 * naam.size() + TagRand + 1 + 20), naam);
    p = std::to_chars(p, p + 20, waarde).ptr;
    p_ = eind(p, naam);
}

void Xml::bedrag(std::string_view naam, qint64 centen) {
    char* p = begin(ruimte(2 * naam.size() + TagRand + 1 + 23), naam);
    const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
    p = std::to_chars(p, p + 20, mag / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + mag % 100 / 10);
    *p++ = char('0' + mag % 10);
    p_ = eind(p, naam);
}

namespace {
// A day as ISO text ("2024-03-01"), of its parts when they are at hand.
void dagTekst(std::string& uit, const QDate& d, int j, int m, int g) {
    if (!d.isValid() || j < 1000 || j > 9999) {
        uit = d.toString(Qt::ISODate).toStdString();
        return;
    }
    char t[10];
    t[0] = char('0' + j / 1000), t[1] = char('0' + j / 100 % 10), t[2] = char('0' + j / 10 % 10),
    t[3] = char('0' + j % 10), t[4] = '-', t[5] = char('0' + m / 10), t[6] = char('0' + m % 10), t[7] = '-',
    t[8] = char('0' + g / 10), t[9] = char('0' + g % 10);
    uit.assign(t, 10);
}
} // namespace

void Xml::datum(std::string_view naam, const QDate& d) {
    std::string t;
    dagTekst(t, d, d.year(), d.month(), d.day());
    tekst(naam, t);
}

void Xml::ruw(std::string_view bytes) {
    char* p = ruimte(bytes.size() + 1);
    if (startOpen_) *p++ = '>', startOpen_ = false;
    p_ = kopieer(p, bytes);
    if (gevuld() >= Blok) geefDoor();
}

void Xml::geefDoor() {
    size_t n = gevuld();
    if (!n) return;
    if (OnderWeg) {
        buf_.resize(n);
        OnderWeg(buf_);
        n = buf_.size();
    }
    {
        Schrijver& w = *schrijver_;
        std::unique_lock l(w.m);
        w.cv.wait(l, [&] { return !w.vol; });
        w.vol.emplace(std::move(buf_), n);
        // (the check gives its blocks back to fill again, so a block need not be cleared)
        buf_ = std::string();
        if (!w.vrij.empty()) buf_ = std::move(w.vrij.back()), w.vrij.pop_back();
        w.cv.notify_all();
    }
    p_ = nullptr;
    maakRuimte(Blok + Rand);
}

bool Xml::leeg() {
    geefDoor();
    Schrijver& w = *schrijver_;
    std::unique_lock l(w.m);
    w.cv.wait(l, [&] { return !w.vol && !w.bezig; });
    return !w.fout;
}

namespace {

QString tekst(const QSqlQuery& q, const char* kolom) {
    const int i = q.record().indexOf(QString::fromLatin1(kolom));
    return i < 0 ? QString() : q.value(i).toString().trimmed();
}

// What a journal's kind is in the format.
QString journaalSoort(const QString& soort) {
    if (soort == QLatin1String("B")) return QStringLiteral("O");
    if (soort == QLatin1String("I")) return QStringLiteral("P");
    if (soort == QLatin1String("V") || soort == QLatin1String("F")) return QStringLiteral("S");
    return QStringLiteral("M");
}
QString journaalOmschrijving(const QString& soort) {
    if (soort == QLatin1String("B")) return QStringLiteral("Beginbalans");
    if (soort == QLatin1String("I")) return QStringLiteral("Inkoop");
    if (soort == QLatin1String("V")) return QStringLiteral("Verkoop");
    if (soort == QLatin1String("F")) return QStringLiteral("Facturering");
    return QStringLiteral("Kas, bank en memoriaal");
}

// A prepared forward-only statement on the connection; false when it did not run.
bool loop(platform::Database& db, QSqlQuery& q, const QString& sql) {
    q = QSqlQuery(db.Handle());
    q.setForwardOnly(true);
    if (q.prepare(sql)) return true;
    return db.Failed(q.lastError());
}

// The failure of a read of `q` as the database says every failure (never the driver's English).
QString leesFout(platform::Database& db, const QSqlQuery& q) {
    db.Failed(q.lastError());
    return db.LastError();
}

// Every read of one file sees the administration at one moment: a read transaction around them
// (inside a caller's transaction that one does).
class LeesMoment {
  public:
    explicit LeesMoment(platform::Database& db)
        : db_(db), eigen_(!db.InTransaction() && db.Exec(QStringLiteral("BEGIN"))) {}
    ~LeesMoment() {
        if (eigen_ && !db_.Exec(QStringLiteral("COMMIT"))) db_.Exec(QStringLiteral("ROLLBACK"));
    }
    LeesMoment(const LeesMoment&) = delete;
    LeesMoment& operator=(const LeesMoment&) = delete;

  private:
    platform::Database& db_;
    bool eigen_;
};

// An account, line or invoice number's text as the file writes it: a whole number's digits are
// written in place (several per line: no string is assigned for them), any other text is kept.
class Nummer {
  public:
    Nummer() = default;
    Nummer(const Nummer&) = delete;
    Nummer& operator=(const Nummer&) = delete;
    operator std::string_view() const { return tekst_ ? std::string_view(opslag_) : std::string_view(cijfers_, n_); }
    void geheel(qint64 v) {
        n_ = size_t(std::to_chars(cijfers_, cijfers_ + sizeof cijfers_, v).ptr - cijfers_);
        tekst_ = false;
    }
    void tekst(std::string t) {
        opslag_ = std::move(t);
        tekst_ = true;
    }

  private:
    char cijfers_[24];
    size_t n_ = 0;
    bool tekst_ = false;
    std::string opslag_;
};

// An account, line or invoice number of the current row as the file writes it (RekeningTekst:
// whole numbers without a fraction), into `uit`.
template <class R>
void nummer(Nummer& uit, const R& c, int i) {
    constexpr qint64 grens = 1000000000000000;
    if (qint64 v = 0; c.Geheel(i, v) && v > -grens && v < grens) return uit.geheel(v);
    // A number column stores a whole number as a real.
    if (double d = 0; c.Getal(i, d) && d == std::floor(d) && std::fabs(d) < double(grens))
        return uit.geheel(qint64(d));
    uit.tekst(PeriodeCijfers::RekeningTekst(c.Value(i)).toStdString());
}

// The day of the current row as the file writes it (ISO, as dagTekst: empty for none), into
// `uit`, and its month (0 for none). A day stored as the store writes it, of four digits from the
// year 1000 on, is its own text: no calendar object needs to be made of it.
template <class R>
int dagVan(const R& c, int i, std::string& uit) {
    const QByteArrayView u = c.Utf8(i);
    if (u.size() >= 10 && u[0] != '0') {
        const std::string_view dag(u.data(), 10);
        if (platform::XmlSchema::GeldigeDag(dag)) {
            uit.assign(dag);
            return (u[5] - '0') * 10 + (u[6] - '0');
        }
    }
    const QDate d = c.Date(i);
    int j = 0, m = 0, g = 0;
    d.getDate(&j, &m, &g);
    dagTekst(uit, d, j, m, g);
    return m;
}

// A day written by dagTekst as its date again (an invalid one for none).
QDate datumVan(const std::string& dag) {
    return QDate::fromString(QString::fromLatin1(dag), Qt::ISODate);
}

// A description as the file writes it: control characters dropped, blanks around it trimmed.
// Plain printable ASCII, the common case, is taken as it is.
template <class R>
std::string_view omschrijving(const R& c, int i, std::string& opslag) {
    const QByteArrayView u = c.Utf8(i);
    bool gewoon = !u.isEmpty() && u.front() != ' ' && u.back() != ' ';
    for (qsizetype k = 0; gewoon && k < u.size(); ++k)
        gewoon = u[k] >= 0x20 && u[k] < 0x7f;
    if (gewoon) return {u.data(), size_t(u.size())};
    opslag = schoon(c.IsNull(i) ? QString() : c.Value(i).toString()).trimmed().toStdString();
    return opslag;
}

// The connection's page cache at most 8 MB while it lives, then as it was.
class KleineCache {
  public:
    explicit KleineCache(platform::Database& db) : db_(db) {
        const QVariant v = db.Scalar(QStringLiteral("PRAGMA cache_size"));
        const QVariant pagina = db.Scalar(QStringLiteral("PRAGMA page_size"));
        if (v.isValid() && !v.isNull()) {
            // Negative: KiB; positive: pages.
            const qint64 n = v.toLongLong();
            const qint64 kib = n < 0 ? -n : n * std::max<qint64>(pagina.toLongLong(), 512) / 1024;
            if (kib > 8192) {
                was_ = n;
                db.Exec(QStringLiteral("PRAGMA cache_size = -8192"));
            }
        }
    }
    ~KleineCache() {
        if (was_) db_.Exec(QStringLiteral("PRAGMA cache_size = %1").arg(*was_));
    }
    KleineCache(const KleineCache&) = delete;
    KleineCache& operator=(const KleineCache&) = delete;

  private:
    platform::Database& db_;
    std::optional<qint64> was_;
};

// The year's lines handled on a thread of their own (counted, or made into the file's text), so
// a pass's reads through SQLite and the work on the lines read before run side by side. The pass
// copies each row into a batch (the batches and their memory used again); the thread takes the
// batches in order.
class RijenDraad {
  public:
    struct Regel {
        platform::Cursor::Rij rij;
        quint32 blok = 0; // of the line's place
    };
    explicit RijenDraad(std::function<void(const Regel&)> schrijf) : schrijf_(std::move(schrijf)) {
        vul_.resize(Grootte);
        draad_ = std::thread([this] { loop(); });
    }
    ~RijenDraad() { stop(); }
    RijenDraad(const RijenDraad&) = delete;
    RijenDraad& operator=(const RijenDraad&) = delete;

    // The next line's place in the batch being filled.
    Regel& Nieuw() {
        if (n_ == Grootte) geefDoor();
        return vul_[n_++];
    }
    // Every line handed on is handled when this returns.
    void Klaar() {
        geefDoor();
        stop();
    }

  private:
    // (a batch of 256 lines: a hand-over a batch costs far less than a line's text)
    static constexpr size_t Grootte = 256, Diepte = 4;
    void geefDoor() {
        if (!n_) return;
        std::unique_lock l(m_);
        cv_.wait(l, [&] { return vol_.size() < Diepte; });
        vol_.emplace_back(std::move(vul_), n_);
        vul_.clear();
        if (!vrij_.empty()) vul_ = std::move(vrij_.back()), vrij_.pop_back();
        if (vul_.size() < Grootte) vul_.resize(Grootte);
        n_ = 0;
        cv_.notify_all();
    }
    void loop() {
        for (;;) {
            std::pair<std::vector<Regel>, size_t> partij;
            {
                std::unique_lock l(m_);
                cv_.wait(l, [&] { return !vol_.empty() || einde_; });
                if (vol_.empty()) return;
                partij = std::move(vol_.front());
                vol_.pop_front();
                cv_.notify_all();
            }
            for (size_t i = 0; i < partij.second; ++i)
                schrijf_(partij.first[i]);
            std::lock_guard l(m_);
            vrij_.push_back(std::move(partij.first));
        }
    }
    void stop() {
        {
            std::lock_guard l(m_);
            einde_ = true;
        }
        cv_.notify_all();
        if (draad_.joinable()) draad_.join();
    }

    const std::function<void(const Regel&)> schrijf_;
    std::vector<Regel> vul_;
    size_t n_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::pair<std::vector<Regel>, size_t>> vol_;
    std::vector<std::vector<Regel>> vrij_;
    bool einde_ = false;
    std::thread draad_;
};

// The journals' places in the file's list, while a file is made (a temporary table).
constexpr const char* DagboekTabel = "AuditFileDagboeken";

// The journals' table goes when the file's reads end, made or not.
struct DagboekTabelWeg {
    platform::Database& db;
    ~DagboekTabelWeg() { db.Exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(DagboekTabel))); }
};

struct Dagboek {
    QString boek, soort;
    qint64 tegen = 0;
    QString bank;
};

// A document whose lines do not add up to 0, as the message names it.
QString Onevenwichtig(const QString& dagboek, const std::string& document, const QDate& datum,
                      qint64 verschil) {
    return QStringLiteral("dagboek %1, document %2 van %3 (verschil %4)")
        .arg(dagboek, QString::fromStdString(document), datum.toString(QStringLiteral("dd-MM-yyyy")),
             platform::Bedrag::Centen(verschil).Tekst(false, ','));
}

} // namespace

QByteArray Schema() {
    QFile f(QStringLiteral(":/auditfile/XmlAuditfileFinancieel3.2.xsd"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ControleSchema() {
    static const QRegularExpression sleutel(QStringLiteral(R"(\s*<xsd:(key|keyref|unique)\b[^>]*>.*?</xsd:\1>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(Schema()).remove(sleutel).toUtf8();
}

platform::XmlSchema::Delen ControleDelen() {
    return {{"auditfile/company/customersSuppliers/customerSupplier", "auditfile/company/generalLedger/ledgerAccount",
             "auditfile/company/openingBalance/obLine", "auditfile/company/transactions/journal",
             "auditfile/company/transactions/journal/transaction"},
             ControleStuk, ControleStuk < 4096 ? 0 : size_t(4)};
}

QString RelatieID(const QString& soort, const QVariant& nummer) {
    return soort + PeriodeCijfers::RekeningTekst(nummer);
}

namespace {

// The making of one audit file, step by step; each step returns why it failed, or nothing. The
// steps run in the order of the file: settings, master data, totals, the journal pass, and the
// check and rename.
class Opbouw {
  public:
    Opbouw(platform::Database& db, const QString& pad) : db_(db), pad_(pad) {}

    // Settings: reads the fiscal year and the company (TABELA) and the collective accounts, opens
    // the work file with its check and writes the declaration, the header and the company's own
    // elements.
    std::optional<QString> Instellingen();
    // Master data: the debtors and creditors with lines of their kind, each once.
    std::optional<QString> Relaties();
    // Master data: the collective accounts of the chart and the chart itself (left out when empty).
    std::optional<QString> Grootboek();
    // Master data: the VAT codes (left out when there are none) and the twelve months.
    std::optional<QString> BtwEnPerioden();
    // Master data read for the pass, not written: the journals in their order and the VAT rates.
    std::optional<QString> DagboekenEnTarieven();
    // Totals and order: the lines, debit and credit of the opening balance and of the
    // transactions, counted in one pass over the year's lines in the table's order (the file puts
    // them before the lines); in the same pass each line to be written gets its place in the file.
    std::optional<QString> Totalen();
    // The journal pass: the year's lines once in the file's order, written as they come: the
    // opening balance, then the transactions by journal, each block after its totals; refused
    // when a document does not add up to 0 or the lines do not give the totals counted before.
    // The lines are read by their places in the file, or, when a line's place holds a value the
    // program does not order exactly as SQLite does, sorted by SQLite.
    std::optional<QString> JournaalPass();
    // Check and rename: waits for the check that read along; the file takes its name only when it
    // is valid, and the old file stays otherwise.
    std::optional<QString> ControleerEnNoem();

  private:
    QString NietTeSchrijven() const {
        return platform::VolleSchijf::NietGeschreven(pad_, QStringLiteral("het bestand %1").arg(QDir::toNativeSeparators(pad_)));
    }
    struct Bijdrage {
        int k, kolom;
        qint64 rek, b;
    };
    struct Telling {
        qint64 lijnen = 0, debet = 0, credit = 0;
        void tel(qint64 b) { ++lijnen, (b > 0 ? debet : credit) += b > 0 ? b : -b; }
        void tel(const Bijdrage* bij, int n) {
            for (int k = 0; k < n; ++k)
                tel(bij[k].b);
        }
        bool operator==(const Telling&) const = default;
    };
    // A line's place in the file, as the sorted statement orders the lines: the opening balance
    // first (blok 0) by line number, then the other lines by journal (blok: its place in the list
    // + 1), document number, day and line number; the row last. Numbers as SQLite compares them (a
    // line without a number first), the day as its digits (yyyyMMdd). The two highest bits of
    // `blok` are no part of the order: whether the line is a debtor's or a creditor's item.
    struct Plaats {
        static constexpr quint32 Debiteur = 0x80000000u, Crediteur = 0x40000000u, Journaal = 0x3fffffffu;
        quint32 blok = 0;
        quint32 dag = 0;
        double document = 0;
        double regel = 0;
        qint64 rij = 0;
        bool operator<(const Plaats& o) const {
            if ((blok & Journaal) != (o.blok & Journaal)) return (blok & Journaal) < (o.blok & Journaal);
            return std::tie(document, dag, regel, rij) < std::tie(o.document, o.dag, o.regel, o.rij);
        }
        // Of whose items the line is one (0 debtors, 1 creditors), -1 none.
        int post() const { return blok & Debiteur ? 0 : blok & Crediteur ? 1 : -1; }
    };
    // The places of the lines to write, sorted in bounded memory and read back in order. A place
    // whose numbers are whole and within bounds (nearly always) is kept in 16 bytes, its fields
    // packed from the most significant bit on in the order's own order, so that the two words
    // compare as the place does:
    //   journal   12 bits  blok's place in the list (+ 1; 0 the opening balance)
    //   document  32 bits  the whole number + 2^31
    //   day       14 bits  0 for none, else the digits' distance from the fiscal year's (yyyy0000) + 1
    //   line      33 bits  0 for none, else the whole number + 2^31 + 1
    //   row       35 bits  the row id
    //   items      2 bits  blok's debtor and creditor bits, after the row id (no part of the order)
    // Any other place is kept whole in a sorter of its own; the two are merged as they are read.
    class Plaatsen {
      public:
        // `jaar`: the fiscal year, whose days a short place holds.
        explicit Plaatsen(int jaar) : dagBasis_(quint32(jaar) * 10000) {}
        // False once a run could not be written (Fout() says why).
        bool Voeg(const Plaats& p) {
            Kort k;
            return kort(p, k) ? kort_.Voeg(k) : heel_.Voeg(p);
        }
        bool Klaar() {
            const bool kortKlaar = kort_.Klaar();
            return heel_.Klaar() && kortKlaar;
        }
        // The next place in order; false at the end or when a run could not be read back.
        bool Volgende(Plaats& uit) {
            if (!begonnen_) {
                begonnen_ = true;
                leesKort(), leesHeel();
            }
            if (!volgendKort_ && !volgendHeel_) return false;
            auto& eerst = !volgendHeel_ || (volgendKort_ && *volgendKort_ < *volgendHeel_) ? volgendKort_ : volgendHeel_;
            uit = *eerst;
            if (&eerst == &volgendKort_)
                leesKort();
            else
                leesHeel();
            return Fout().isEmpty();
        }
        size_t Aantal() const { return kort_.Aantal() + heel_.Aantal(); }
        QString Fout() const { return kort_.Fout().isEmpty() ? heel_.Fout() : kort_.Fout(); }

      private:
        struct Kort {
            quint64 hoog = 0, laag = 0;
            bool operator<(const Kort& o) const { return hoog != o.hoog ? hoog < o.hoog : laag < o.laag; }
            // `bits` (1 to 63) more of the value, `v` below all that came before.
            void voeg(quint64 v, int bits) {
                hoog = hoog << bits | laag >> (64 - bits);
                laag = laag << bits | v;
            }
            // The `bits` that came last, taken off.
            quint64 neem(int bits) {
                const quint64 v = laag & ((quint64(1) << bits) - 1);
                laag = laag >> bits | hoog << (64 - bits);
                hoog >>= bits;
                return v;
            }
        };
        static constexpr int JournaalBits = 12, DocumentBits = 32, DagBits = 14, RegelBits = 33, RijBits = 35,
                             PostBits = 2;
        static_assert(JournaalBits + DocumentBits + DagBits + RegelBits + RijBits + PostBits == 128);
        static constexpr double Midden = 2147483648.0; // 2^31

        // A whole number in [-2^31, 2^31) + 2^31.
        static bool geheel(double d, quint64& uit) {
            if (!(d >= -Midden && d < Midden) || d != std::floor(d)) return false;
            uit = quint64(qint64(d) + qint64(Midden));
            return true;
        }
        bool kort(const Plaats& p, Kort& k) const {
            const quint32 journaal = p.blok & Plaats::Journaal;
            quint64 document = 0, regel = 0;
            if (journaal >> JournaalBits || !geheel(p.document, document)) return false;
            if (p.regel != -std::numeric_limits<double>::infinity()) {
                if (!geheel(p.regel, regel)) return false;
                ++regel;
            }
            if (p.dag && (p.dag < dagBasis_ || p.dag - dagBasis_ >= (quint32(1) << DagBits) - 1)) return false;
            if (p.rij < 0 || quint64(p.rij) >> RijBits) return false;
            k.voeg(journaal, JournaalBits);
            k.voeg(document, DocumentBits);
            k.voeg(p.dag ? p.dag - dagBasis_ + 1 : 0, DagBits);
            k.voeg(regel, RegelBits);
            k.voeg(quint64(p.rij), RijBits);
            k.voeg(p.blok >> 30, PostBits);
            return true;
        }
        Plaats heel(Kort k) const {
            Plaats p;
            p.blok = quint32(k.neem(PostBits)) << 30;
            p.rij = qint64(k.neem(RijBits));
            const quint64 regel = k.neem(RegelBits);
            p.regel = regel ? double(qint64(regel) - 1 - qint64(Midden)) : -std::numeric_limits<double>::infinity();
            const quint64 dag = k.neem(DagBits);
            p.dag = dag ? dagBasis_ + quint32(dag) - 1 : 0;
            p.document = double(qint64(k.neem(DocumentBits)) - qint64(Midden));
            p.blok |= quint32(k.neem(JournaalBits));
            return p;
        }
        void leesKort() {
            Kort k;
            if (kort_.Volgende(k))
                volgendKort_ = heel(k);
            else
                volgendKort_.reset();
        }
        void leesHeel() {
            Plaats p;
            if (heel_.Volgende(p))
                volgendHeel_ = p;
            else
                volgendHeel_.reset();
        }

        // (runs of 2 MB, one large page, by default: with runs of 8 MB a year of 200,000 lines kept its
        // 3 MB of places in memory and one of a million lines a whole run's 8 MB, so the peak grew with
        // the lines; 2 MB more of them are written to the work file and merged back)
        const quint32 dagBasis_;
        platform::Sorteerder<Kort> kort_{std::max<size_t>(1, SorteerRun / sizeof(Kort))};
        platform::Sorteerder<Plaats> heel_{std::max<size_t>(1, SorteerRun / sizeof(Plaats))};
        bool begonnen_ = false;
        std::optional<Plaats> volgendKort_, volgendHeel_; // each sorter's next place
    };
    // The column numbers of `c`; -1 for a column it does not have.
    void Kolommen(const platform::Cursor& c);
    // The place of the current line of the pass over the year, in journal `plek` (none for the
    // opening balance); false when a value of it cannot be ordered as SQLite orders it.
    template <class R>
    bool PlaatsVan(const R& c, std::optional<size_t> plek, Plaats& uit) const;
    // The line's columns as the ledger computation reads them (an amount it does not sum exactly,
    // with a fraction of a cent or an account stored as text, read rounded).
    template <class R> PeriodeCijfers::Lijn LeesLijn(const R& r) const;
    // The contributions of line `l` that is not of the opening balance: its own account
    // always, the contra and the VAT account where they take their part; only those with an
    // amount on an account of the chart. Into `bij`; how many.
    int Bijdragen(const PeriodeCijfers::Lijn& l, Bijdrage* bij);
    // Of whose items the current line is one (0 debtors, 1 creditors), -1 none.
    template <class R>
    int Post(const R& c) const;
    // The place in the list of the current line's journal, as the sorted statement's join with the
    // journals' table finds it: the code stored as text and equal byte for byte (another letter
    // case, trailing blanks or a value that is no text find none).
    template <class R>
    std::optional<size_t> DagboekVan(const R& c);
    // One line of the pass over the year counted, and its place kept; why that failed.
    template <class R>
    std::optional<QString> TelRegel(const R& c);
    // One line of the pass, in the journal at `plek` in the list (none: a line of a journal that
    // is not there, counted in the totals only), an item of the relations `post` (as Post).
    // `ob`: a line of the opening balance.
    // (of the cursor, or of a copy of its row on the thread that writes)
    template <class R>
    void SchrijfRegel(const R& c, bool ob, std::optional<size_t> plek, int post);
    // A kind-B line of the opening balance, or the contributions of another.
    template <class R>
    void ObRegel(const R& c);
    template <class R>
    void TransactieRegel(const R& c, size_t plek, int post, const Bijdrage* bij, int n);
    // Closes the transaction that is open (naming it when it does not add up to 0).
    void SluitTransactie();
    // The trLine of one contribution of the current line (its day, invoice number and description
    // at hand), with the relation (in `relatie_`) when the contribution is of the kind
    // `relatieKant` (none: 0), the cost centre and the VAT.
    template <class R>
    void TrLine(const R& c, const Bijdrage& d, int post, int relatieKant, qint64 factuurNummer,
                std::string_view oms);
    // Opens a journal's element with its own fields.
    void SchrijfJournaal(const Dagboek& d);
    // Closes what is open and writes the journals before `tot` (those without lines empty).
    void JournaalTot(size_t tot);
    // Closes the opening balance when it is open and opens the transactions with their totals.
    void BeginTransacties();
    void Adres(const char* element, const QString& straat, const QString& postcode, const QString& plaats);
    // The statements of the year's lines: with their totals' and places' columns in the table's
    // order (Jaarpass), the columns the file writes sorted into the file's order (Gesorteerd),
    // and the same columns of the table from a row id on (Vanaf).
    enum class Lezing { Jaarpass, Gesorteerd, Vanaf };
    QString RegelsVanHetJaar(QVariantList& params, Lezing lezing) const;

    platform::Database& db_;
    const QString pad_;
    QString boekjaar_;
    int jaar_ = 0;
    QDate van_, tot_;
    std::array<qint64, 2> collectief_{};

    std::optional<platform::FileRights::PrivateSaveFile> bestand_;
    std::optional<platform::XmlSchema::Stroom> controle_;
    std::optional<Xml> s_;

    std::set<qint64> relaties_[2]; // debtors, creditors written
    std::set<qint64> verzamel_[2]; // the collective accounts of debtors and creditors
    std::set<qint64> rekeningen_;  // the chart's accounts
    std::vector<Dagboek> dagboeken_;
    std::vector<QByteArray> dagboekCodes_; // their codes as stored (UTF-8), in the list's order
    size_t vorigDagboek_ = 0;              // the journal found last: the next line's, mostly
    std::map<std::pair<qint64, int>, double> tarieven_; // by code and rate column

    // The pass's state and totals.
    struct KolomNummers {
        int plek, s, rij, regel, soort, datum, fak, oms, rel, code, a, t, w, ob, obRek, obBedrag, post,
            kost;
    } i_{};
    // A line's contributions: the rule, its reader on the pass's cursor, and what the own, contra
    // and VAT account take of the current line.
    std::optional<PeriodeCijfers::Regel> bijdrageRegel_;
    std::optional<PeriodeCijfers::LijnLezer> lezer_;
    quint64 getallen_ = 0; // the columns whose texts a copied row reads as numbers too
    std::array<qint64, 3> delen_{};
    std::unordered_set<qint64> inGrootboek_;
    Telling ob_, transacties_;             // counted before the pass
    Telling teSchrijven_;                  // of them, the transactions' lines of a listed journal
    Telling obGeteld_, transactiesGeteld_; // and in it
    // The places of the lines to write, gathered before the pass; none when a place could not be
    // ordered as SQLite orders it (SQLite then sorts the lines).
    std::optional<Plaatsen> plaatsen_;
    bool obOpen_ = false;                  // the opening balance's element is open
    bool transactiesOpen_ = false;         // the transactions' element is open
    size_t volgende_ = 0;                  // the next journal to open
    bool journaal_ = false;                // a journal element is open
    bool transactie_ = false;              // a transaction element is open
    Nummer regel_, fak_, rek_, relatie_;
    std::string opslag_, dag_;
    qint64 saldo_ = 0;    // of the transaction being written
    QString openDagboek_; // its journal, document and day, for the message
    std::string openDocument_, openDag_;
    QStringList onevenwichtig_; // the documents that do not add up to 0
    int lijn_ = 0;
    // The rate column of each day met (by its text), worked out once (reading a date text back is
    // slow).
    std::map<std::string, int, std::less<>> kolomVanDag_;
};

std::optional<QString> Opbouw::Instellingen() {
    auto a = db_.Query(QStringLiteral("SELECT * FROM TABELA"));
    if (!a) return db_.LastError();
    if (!a->next()) return QStringLiteral("de administratie heeft geen kenmerken");
    boekjaar_ = tekst(*a, "Boekjaar");
    jaar_ = boekjaar_.left(4).toInt();
    if (jaar_ < 1900 || jaar_ > 9999)
        return QStringLiteral("het boekjaar \"%1\" is geen jaartal").arg(boekjaar_);
    van_ = QDate(jaar_, 1, 1), tot_ = QDate(jaar_, 12, 31);
    // The collective accounts of the purchase and sales journals, as the computation takes them.
    collectief_ = PeriodeCijfers::VerzamelRekeningen(db_);
    bijdrageRegel_ = PeriodeCijfers::Regel::Lees(db_, collectief_);
    if (!bijdrageRegel_) return db_.LastError();

    // The file is written under a work name beside it and takes its name only once it is complete
    // and valid against the format's schema: a failed or invalid file never stands as the audit
    // file, and the old one stays.
    bestand_.emplace(pad_);
    if (!bestand_->open()) return NietTeSchrijven();
    // The check reads the document as it is written; only a document the quick check cannot
    // vouch for is read again from the work file, in pieces in threads of their own.
    Xml& s = s_.emplace(&*bestand_);
    s.controle(&controle_.emplace(ControleSchema(), ControleDelen(), bestand_->fileName()));
    s.ruw(R"(<?xml version="1.0" encoding="UTF-8"?><auditfile xmlns="http://www.auditfiles.nl/XAF/3.2" )"
          R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
          R"(xsi:schemaLocation="http://www.auditfiles.nl/XAF/3.2 XmlAuditfileFinancieel3.2.xsd">)");

    s.open("header");
    s.veld("fiscalYear", boekjaar_, 9);
    s.datum("startDate", van_);
    s.datum("endDate", tot_);
    s.veld("curCode", QStringLiteral("EUR"));
    s.datum("dateCreated", QDate::currentDate());
    s.veld("softwareDesc", QStringLiteral("KEL2010"));
    s.optie("softwareVersion", module1ext::ProgrammaVersie, 20);
    s.sluit();

    s.open("company");
    s.veld("companyName", tekst(*a, "Bedrijf"));
    s.veld("taxRegistrationCountry", QStringLiteral("NL"));
    s.veld("taxRegIdent", tekst(*a, "BTW_Nummer"), 30);
    Adres("streetAddress", tekst(*a, "Adres"), tekst(*a, "PostCode"), tekst(*a, "WoonPlaats"));
    Adres("postalAddress", tekst(*a, "PB_Adres"), tekst(*a, "PB_Postco"), tekst(*a, "PB_Plaats"));
    return std::nullopt;
}

void Opbouw::Adres(const char* element, const QString& straat, const QString& postcode,
                   const QString& plaats) {
    if (straat.isEmpty() && postcode.isEmpty() && plaats.isEmpty()) return;
    Xml& s = *s_;
    s.open(element);
    s.optie("streetname", straat);
    s.optie("city", plaats, 50);
    s.optie("postalCode", postcode, 10);
    s.veld("country", QStringLiteral("NL"));
    s.sluit();
}

std::optional<QString> Opbouw::Relaties() {
    // Debtors and creditors with lines on their collective account (combined bookings
    // included: the relation's items), each once.
    Xml& s = *s_;
    QSqlQuery q;
    s.open("customersSuppliers");
    for (const auto& [tabel, soort, tp] : {std::tuple{"TABELD", "D", "C"}, std::tuple{"TABELI", "C", "S"}}) {
        if (!loop(db_, q,
                  QStringLiteral(
                      "SELECT * FROM %1 r WHERE EXISTS (SELECT 1 FROM TABELB WHERE TABELB.Relat = r.Num "
                      "AND %2) ORDER BY r.Num")
                      .arg(QLatin1String(tabel),
                           OpenPosten::ItemRegels(soort[0] == 'D' ? RelatieSoort::Debiteur
                                                                  : RelatieSoort::Crediteur))) ||
            !q.exec())
            return leesFout(db_, q);
        std::set<qint64>& gehad = relaties_[soort[0] == 'D' ? 0 : 1];
        while (q.next()) {
            const QVariant num = q.value(q.record().indexOf(QStringLiteral("Num")));
            if (!gehad.insert(qint64(num.toDouble())).second) continue;
            s.open("customerSupplier");
            s.veld("custSupID", RelatieID(QString::fromLatin1(soort), num), 35);
            s.optie("custSupName", tekst(q, "Naam"), 50);
            s.optie("contact", tekst(q, "Kont_Pers1"), 50);
            s.optie("telephone", tekst(q, "Telefoon"), 30);
            s.optie("fax", tekst(q, "Telefax"), 30);
            s.optie("eMail", tekst(q, "E_Mail"));
            s.optie("website", tekst(q, "Internet"));
            s.optie("commerceNr", tekst(q, "KamerVKoop"), 999);
            s.veld("custSupTp", QString::fromLatin1(tp));
            Adres("streetAddress", tekst(q, "Adres"), tekst(q, "PC"), tekst(q, "Plaats"));
            Adres("postalAddress", tekst(q, "PA"), tekst(q, "PA_PC"), tekst(q, "Pa_plaats"));
            s.sluit();
        }
    }
    s.sluit();
    return std::nullopt;
}

std::optional<QString> Opbouw::Grootboek() {
    // The accounts the chart marks as the debtors' and the creditors' collective accounts: the
    // relation's number goes with a line's part on one of them.
    QSqlQuery q;
    if (!loop(
            db_, q,
            QStringLiteral("SELECT Reken, trim(SubAdmin) FROM TABELR WHERE trim(SubAdmin) IN ('D', 'C')")) ||
        !q.exec())
        return leesFout(db_, q);
    while (q.next())
        verzamel_[q.value(1).toString() == QLatin1String("D") ? 0 : 1].insert(qint64(q.value(0).toDouble()));

    // The chart: P for costs and revenue, B for the balance accounts. An empty chart leaves the
    // block out (it must hold an account).
    if (!loop(db_, q,
              QStringLiteral("SELECT reken, naamrekeni, soort FROM TABELR WHERE reken IS NOT NULL "
                             "ORDER BY reken")) ||
        !q.exec())
        return leesFout(db_, q);
    Xml& s = *s_;
    bool grootboek = false;
    while (q.next()) {
        if (!rekeningen_.insert(qint64(q.value(0).toDouble())).second) continue;
        if (!grootboek) s.open("generalLedger"), grootboek = true;
        s.open("ledgerAccount");
        s.veld("accID", nummer(q.value(0)), 35);
        s.veld("accDesc", q.value(1).toString());
        const QString soort = q.value(2).toString().trimmed().toUpper();
        s.veld("accTp", soort == QLatin1String("K") || soort == QLatin1String("O") ? QStringLiteral("P")
                                                                                   : QStringLiteral("B"));
        s.sluit();
    }
    if (grootboek) s.sluit();
    return std::nullopt;
}

std::optional<QString> Opbouw::BtwEnPerioden() {
    // VAT codes: codes 1, 2, 5 and 6 are paid, 3, 4, 7 and 8 claimed; an account outside the
    // chart is not named.
    QSqlQuery q;
    if (!loop(
            db_, q,
            QStringLiteral("SELECT BTW_ID, BTW_REK FROM TABELW WHERE BTW_ID IS NOT NULL ORDER BY BTW_ID")) ||
        !q.exec())
        return leesFout(db_, q);
    Xml& s = *s_;
    bool btw = false;
    while (q.next()) {
        if (!btw) s.open("vatCodes"), btw = true;
        const qint64 code = qint64(q.value(0).toDouble());
        const qint64 rek = qint64(q.value(1).toDouble());
        s.open("vatCode");
        s.veld("vatID", QString::number(code));
        s.veld("vatDesc", QStringLiteral("BTW-code %1").arg(code));
        if (rekeningen_.count(rek)) {
            const bool betalen = code == 1 || code == 2 || code == 5 || code == 6;
            const bool vorderen = code == 3 || code == 4 || code == 7 || code == 8;
            if (betalen) s.veld("vatToPayAccID", QString::number(rek));
            if (vorderen) s.veld("vatToClaimAccID", QString::number(rek));
        }
        s.sluit();
    }
    if (btw) s.sluit();

    // The twelve months of the fiscal year.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    s.open("periods");
    for (int m = 1; m <= 12; ++m) {
        const QDate begin(jaar_, m, 1);
        s.open("period");
        s.getal("periodNumber", m);
        s.veld("periodDesc", nl.monthName(m) + ' ' + QString::number(jaar_), 50);
        s.datum("startDatePeriod", begin);
        s.datum("endDatePeriod", begin.addMonths(1).addDays(-1));
        s.sluit();
    }
    s.sluit();
    return std::nullopt;
}

std::optional<QString> Opbouw::DagboekenEnTarieven() {
    // The journals, each code once whatever its letter case.
    QSqlQuery q;
    if (!loop(db_, q,
              QStringLiteral("SELECT boek, DB_Soort, Tegenreken, Bank_Reken FROM TABELC ORDER BY boek")) ||
        !q.exec())
        return leesFout(db_, q);
    std::set<QString> boeken;
    while (q.next()) {
        const QString boek = q.value(0).toString().trimmed();
        if (boek.isEmpty() || !boeken.insert(boek.toUpper()).second) continue;
        dagboeken_.push_back({boek, q.value(1).toString().trimmed().toUpper(), qint64(q.value(2).toDouble()),
                              q.value(3).toString()});
        dagboekCodes_.push_back(boek.toUtf8());
    }
    // Their places in the list, for the statements that put a line in its journal: a table whose
    // key finds a line's journal at once (a list of values was searched through for every line).
    if (!db_.Exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(DagboekTabel))) ||
        !db_.Exec(QStringLiteral("CREATE TEMP TABLE %1 (code TEXT PRIMARY KEY, plek INTEGER NOT NULL)")
                      .arg(QLatin1String(DagboekTabel))))
        return db_.LastError();
    for (size_t i = 0; i < dagboeken_.size(); ++i)
        if (!db_.Exec(QStringLiteral("INSERT INTO temp.%1 (code, plek) VALUES (?, ?)").arg(QLatin1String(DagboekTabel)),
                      {dagboeken_[i].boek, qint64(i)}))
            return db_.LastError();
    // The VAT rates by code and rate column, for the VAT of a line.
    auto t = db_.Query(QStringLiteral("SELECT * FROM TABELW"));
    if (!t) return db_.LastError();
    while (t->next())
        for (int k = 1; k <= 13; ++k) {
            const int i = t->record().indexOf(QStringLiteral("BTW_PERC%1").arg(k));
            if (i >= 0) tarieven_[{qint64(t->value(0).toDouble()), k}] = t->value(i).toDouble();
        }
    return std::nullopt;
}

// The statements over the year's open lines. The file's order: first the opening balance, the
// kind-B lines with an amount on an account of the chart, by line number; then the other lines by
// journal (its place in the list; a line of a journal that is not there is counted in the totals
// only), document number and date, then by line. Each line's contributions come from the ledger
// computation's own definition. A kind-B line is read as the ledger computation reads it (the kind
// in the column's own letter case rule) and is only part of the opening balance.
QString Opbouw::RegelsVanHetJaar(QVariantList& params, Lezing lezing) const {
    // The columns the file writes of a line, and whether it is a relation's item and of the opening
    // balance (the walk from a row id on has both from the year's pass, the place: a subquery in it
    // would be run anew at each seek, and the kind is asked once).
    // (each column once: the kind, the relation, the opening balance's account and amount are read
    // from the line's own columns, LijnKolommen; every column a row gives costs each step, and the
    // year's lines are read twice. The journal's code only where a statement looks it up.)
    const QString kolommen =
        QStringLiteral("rowid AS rij, Regel, %1Datum, coalesce(Faktuur, 0) AS Faktuur, "
                       "Omschrijv, BTW_CODE, KOSTPLAATS, %2%3")
            .arg(lezing == Lezing::Vanaf ? QString() : QStringLiteral("S, "),
                 QLatin1String(PeriodeCijfers::LijnKolommen),
                 lezing == Lezing::Vanaf ? QString() : QStringLiteral(", coalesce(DB_Soort = 'B', 0) AS ob"));
    // Of whose items a line is one, as Post() reads it (as a condition SQLite stops at the first part
    // that decides it, so the creditors' rule is worked out only for a line that is no debtor's item;
    // as a value it works out every part)
    const QString posten = QStringLiteral("CASE WHEN %1 THEN 0 WHEN %2 THEN 1 ELSE -1 END AS post")
                               .arg(OpenPosten::ItemRegels(RelatieSoort::Debiteur),
                                    OpenPosten::ItemRegels(RelatieSoort::Crediteur));
    if (lezing == Lezing::Vanaf)
        return QStringLiteral("SELECT %1 FROM TABELB WHERE rowid >= ? ORDER BY rowid").arg(kolommen);

    // A year that spans a good part of the booked dates is read in one pass over the table, as the
    // ledger computation reads it, rather than line by line through the date index.
    const QString index =
        PeriodeCijfers::LeesHeleTabel(db_, van_, tot_) ? QStringLiteral("NOT INDEXED") : QString();
    params << van_.toString(Qt::ISODate) << tot_.toString(Qt::ISODate);
    // The lines the file takes: every open line of the year but a kind-B line, which is only part
    // of the opening balance, with an amount on an account of the chart.
    const QString waar = QStringLiteral("%1 AND (NOT coalesce(DB_Soort = 'B', 0) OR "
                                        "(coalesce(Bedrag, 0) <> 0 AND Reken IN (SELECT reken FROM TABELR)))")
                             .arg(QLatin1String(PeriodeCijfers::OpenLijn));
    // (the pass over the year finds each line's journal itself: a join looked it up in the table's
    // index for every line; and it reads whether a line is of the opening balance of its kind, as
    // its contributions read it: a column of its own cost SQLite's work and a copy every line)
    if (lezing == Lezing::Jaarpass)
        return QStringLiteral("SELECT rowid AS rij, Regel, S, Datum, coalesce(Faktuur, 0) AS Faktuur, %1, %2 "
                              "FROM TABELB %3 WHERE %4")
            .arg(QLatin1String(PeriodeCijfers::LijnKolommen), posten, index, waar);
    return QStringLiteral(
               "SELECT j.plek, l.* FROM (SELECT %1, %2 FROM TABELB %3 WHERE %4) l "
               "LEFT JOIN temp.%5 j ON j.code = l.S "
               "ORDER BY l.ob DESC, CASE WHEN l.ob THEN NULL ELSE j.plek END, "
               "CASE WHEN l.ob THEN NULL ELSE l.Faktuur END, CASE WHEN l.ob THEN NULL ELSE l.Datum END, "
               "l.Regel, l.rij")
        .arg(kolommen, posten, index, waar, QLatin1String(DagboekTabel));
}

void Opbouw::Kolommen(const platform::Cursor& c) {
    auto k = [&](const char* naam) { return c.Index(QLatin1String(naam)); };
    i_.a = k("a"), i_.t = k("t"), i_.w = k("w"), i_.ob = k("ob");
    // (the opening balance's account and amount are the line's own: a null amount reads as 0)
    i_.obRek = i_.a, i_.obBedrag = k("lijnBedrag");
    i_.plek = k("plek"), i_.s = k("S"), i_.rij = k("rij"), i_.regel = k("Regel"), i_.soort = k("lijnSoort"), i_.datum = k("Datum"),
    i_.fak = k("Faktuur"), i_.oms = k("Omschrijv"), i_.rel = k("lijnRelat"), i_.code = k("BTW_CODE"),
    i_.post = k("post"), i_.kost = k("KOSTPLAATS");
    lezer_.emplace(c);
    // (the journal's code, the day, the kind and the description are read only as text)
    getallen_ = ~quint64(0);
    for (int i : {i_.s, i_.datum, i_.soort, i_.oms})
        if (i >= 0 && i < 64) getallen_ &= ~(quint64(1) << i);
}

namespace {
// A number of a line's place as SQLite orders it: null first (as -infinity, so no infinite value
// may come), whole numbers and reals by their value (exact as doubles up to 2^53); false for
// anything else (text).
template <class R>
bool getalVoorVolgorde(const R& c, int i, double& uit) {
    if (c.IsNull(i)) {
        uit = -std::numeric_limits<double>::infinity();
        return true;
    }
    return c.ExactGetal(i, uit) && std::isfinite(uit);
}

} // namespace

template <class R>
bool Opbouw::PlaatsVan(const R& c, std::optional<size_t> plek, Plaats& uit) const {
    uit = {};
    uit.rij = c.Int(i_.rij);
    if (!getalVoorVolgorde(c, i_.regel, uit.regel)) return false;
    if (!plek) return true;
    if (*plek + 1 > Plaats::Journaal) return false;
    const int post = Post(c);
    uit.blok = quint32(*plek + 1) | (post == 0 ? Plaats::Debiteur : post == 1 ? Plaats::Crediteur : 0);
    return getalVoorVolgorde(c, i_.fak, uit.document) && uit.document != -std::numeric_limits<double>::infinity() &&
           c.DagAlsGetal(i_.datum, uit.dag);
}

template <class R> PeriodeCijfers::Lijn Opbouw::LeesLijn(const R& r) const {
    PeriodeCijfers::Lijn l;
    lezer_->LeesAfgerond(r, l);
    return l;
}

int Opbouw::Bijdragen(const PeriodeCijfers::Lijn& l, Bijdrage* bij) {
    // The ledger computation's own rule over the line's columns.
    PeriodeCijfers::Bijdrage deel[3];
    if (!bijdrageRegel_->Delen(l, delen_)) delen_ = {}; // (an amount past 64 bits: nothing to write)
    const int m = std::max(0, bijdrageRegel_->Bijdragen(l, deel));
    const int kolom[] = {i_.a, i_.t, i_.w};
    int n = 0;
    for (int k = 0; k < m; ++k) {
        const qint64 b = deel[k].bedrag;
        if (!b) continue;
        const qint64 doel = qRound64(deel[k].rek);
        if (!inGrootboek_.count(doel)) continue;
        bij[n++] = {int(deel[k].kant) + 1, kolom[deel[k].kant], doel, b};
    }
    return n;
}

std::optional<QString> Opbouw::Totalen() {
    inGrootboek_ = std::unordered_set<qint64>(rekeningen_.begin(), rekeningen_.end());
    QVariantList params;
    const QString sql = RegelsVanHetJaar(params, Lezing::Jaarpass);
    // (the lines are read once here, so a large cache gains nothing and its memory grows with them)
    KleineCache kleineCache(db_);
    platform::Cursor c(db_, sql, params);
    if (!c.Ok()) return c.Error();
    Kolommen(c);
    plaatsen_.emplace(jaar_);
    // (the first failure stands; the lines after it are not counted)
    std::optional<QString> fout;
    {
        RijenDraad draad([&](const RijenDraad::Regel& r) {
            if (!fout) fout = TelRegel(r.rij);
        });
        while (c.Next())
            c.Kopieer(draad.Nieuw().rij, getallen_);
        draad.Klaar();
    }
    if (!c.Ok()) return c.Error();
    return fout;
}

template <class R>
std::optional<QString> Opbouw::TelRegel(const R& c) {
    Bijdrage bij[3];
    std::optional<size_t> plek;
    // (of the opening balance by its kind, as its contributions read it)
    const PeriodeCijfers::Lijn l = LeesLijn(c);
    if (l.beginbalans()) {
        ob_.tel(c.Int(i_.obBedrag));
    } else {
        const int n = Bijdragen(l, bij);
        transacties_.tel(bij, n);
        plek = DagboekVan(c);
        if (!plek) return std::nullopt;
        teSchrijven_.tel(bij, n);
        if (!n) return std::nullopt;
    }
    if (!plaatsen_) return std::nullopt;
    Plaats plaats;
    if (!PlaatsVan(c, plek, plaats))
        plaatsen_.reset();
    else if (!plaatsen_->Voeg(plaats))
        return plaatsen_->Fout();
    return std::nullopt;
}

template <class R>
std::optional<size_t> Opbouw::DagboekVan(const R& c) {
    if (!c.IsTekst(i_.s)) return std::nullopt;
    const QByteArrayView code = c.Utf8(i_.s);
    if (vorigDagboek_ < dagboekCodes_.size() && code == QByteArrayView(dagboekCodes_[vorigDagboek_]))
        return vorigDagboek_;
    for (size_t i = 0; i < dagboekCodes_.size(); ++i)
        if (code == QByteArrayView(dagboekCodes_[i])) return vorigDagboek_ = i;
    return std::nullopt;
}

template <class R>
int Opbouw::Post(const R& c) const {
    return int(c.Int(i_.post));
}

template <class R>
void Opbouw::SchrijfRegel(const R& c, bool ob, std::optional<size_t> plek, int post) {
    if (ob) {
        ObRegel(c);
        return;
    }
    if (!transactiesOpen_) BeginTransacties();
    if (!plek) return;
    Bijdrage bij[3];
    const int n = Bijdragen(LeesLijn(c), bij);
    transactiesGeteld_.tel(bij, n);
    if (n) TransactieRegel(c, *plek, post, bij, n);
}

std::optional<QString> Opbouw::JournaalPass() {
    QVariantList params;
    const QString sql = RegelsVanHetJaar(params, plaatsen_ ? Lezing::Vanaf : Lezing::Gesorteerd);
    // SQLite sorts the year's lines in memory up to the connection's page cache size and spills
    // the rest to temporary files; with the large cache a period's totals want, the sort's memory
    // grew with the lines up to that size. A small cache for this one statement keeps it flat
    // (the lines are read once, so the cache gains nothing here).
    KleineCache kleineCache(db_);
    if (plaatsen_) {
        // Each line by its place: the lines are mostly stored in the file's order, so the walk
        // over the table goes on to the next line wanted when it is a few rows on and seeks it
        // otherwise.
        constexpr qint64 Sprong = 16;
        if (!plaatsen_->Klaar()) return plaatsen_->Fout();
        Plaats p;
        if (!plaatsen_->Volgende(p)) p.rij = 0;
        params << p.rij;
        platform::Cursor c(db_, sql, params);
        if (!c.Ok()) return c.Error();
        Kolommen(c);
        // (the walk holds only the cursor and the places; the state the text is made by is the
        // thread's until Klaar)
        RijenDraad draad([this](const RijenDraad::Regel& r) {
            const quint32 blok = r.blok & Plaats::Journaal;
            Plaats p;
            p.blok = r.blok;
            SchrijfRegel(r.rij, !blok, blok ? std::optional<size_t>(blok - 1) : std::nullopt, p.post());
        });
        bool opRij = c.Next();
        for (bool verder = plaatsen_->Aantal() > 0; verder; verder = plaatsen_->Volgende(p)) {
            qint64 rij = opRij ? c.Int(i_.rij) : 0;
            if (opRij && rij < p.rij && p.rij - rij <= Sprong)
                while ((opRij = c.Next()) && (rij = c.Int(i_.rij)) < p.rij) {
                }
            if (!opRij || rij != p.rij) {
                opRij = c.Opnieuw({p.rij}) && c.Next();
                rij = opRij ? c.Int(i_.rij) : 0;
            }
            if (!c.Ok()) return c.Error();
            if (rij != p.rij) return QStringLiteral("de regels geven niet de totalen die vooraf zijn geteld");
            RijenDraad::Regel& r = draad.Nieuw();
            c.Kopieer(r.rij, getallen_);
            r.blok = p.blok;
        }
        draad.Klaar();
        if (!plaatsen_->Fout().isEmpty()) return plaatsen_->Fout();
        plaatsen_.reset();
    } else {
        platform::Cursor c(db_, sql, params);
        if (!c.Ok()) return c.Error();
        Kolommen(c);
        while (c.Next())
            SchrijfRegel(c, c.Flag(i_.ob), c.IsNull(i_.plek) ? std::nullopt : std::optional<size_t>(size_t(c.Int(i_.plek))),
                         Post(c));
        if (!c.Ok()) return c.Error();
    }
    if (!transactiesOpen_) BeginTransacties();
    JournaalTot(dagboeken_.size());
    if (!onevenwichtig_.isEmpty()) {
        const qsizetype n = onevenwichtig_.size();
        QString lijst = onevenwichtig_.mid(0, 5).join(QStringLiteral("; "));
        if (n > 5) lijst += QStringLiteral("; en nog %1").arg(n - 5);
        return (n == 1 ? QStringLiteral("deze boeking is niet in evenwicht: ")
                       : QStringLiteral("deze boekingen zijn niet in evenwicht: ")) +
               lijst;
    }
    // Both passes read the administration at one moment, so this holds unless a read went wrong.
    if (!(obGeteld_ == ob_) || !(transactiesGeteld_ == teSchrijven_))
        return QStringLiteral("de regels geven niet de totalen die vooraf zijn geteld");
    Xml& s = *s_;
    s.sluit(); // transactions
    s.sluit(); // company
    s.ruw("</auditfile>\n");
    if (!s.leeg() || !bestand_->flush()) return platform::VolleSchijf::FoutVan(*bestand_);
    return std::nullopt;
}

void Opbouw::BeginTransacties() {
    Xml& s = *s_;
    if (obOpen_) s.sluit(), obOpen_ = false;
    s.open("transactions");
    s.getal("linesCount", transacties_.lijnen);
    s.bedrag("totalDebit", transacties_.debet);
    s.bedrag("totalCredit", transacties_.credit);
    transactiesOpen_ = true;
}

template <class R>
void Opbouw::ObRegel(const R& c) {
    Xml& o = *s_;
    if (!obOpen_) {
        o.open("openingBalance");
        o.datum("opBalDate", van_);
        o.veld("opBalDesc", QStringLiteral("Beginbalans %1").arg(jaar_));
        o.getal("linesCount", ob_.lijnen);
        o.bedrag("totalDebit", ob_.debet);
        o.bedrag("totalCredit", ob_.credit);
        obOpen_ = true;
    }
    const qint64 b = c.Int(i_.obBedrag);
    obGeteld_.tel(b);
    o.open("obLine");
    nummer(regel_, c, i_.regel);
    o.tekst("nr", std::string_view(regel_).substr(0, 35));
    nummer(rek_, c, i_.obRek);
    o.tekst("accID", std::string_view(rek_).substr(0, 35));
    o.bedrag("amnt", b);
    o.tekst("amntTp", b < 0 ? "C" : "D");
    o.sluit();
}

void Opbouw::SluitTransactie() {
    if (!transactie_) return;
    s_->sluit();
    transactie_ = false;
    if (saldo_ != 0) onevenwichtig_ << Onevenwichtig(openDagboek_, openDocument_, datumVan(openDag_), saldo_);
}

void Opbouw::SchrijfJournaal(const Dagboek& d) {
    Xml& r = *s_;
    r.open("journal");
    r.veld("jrnID", d.boek, 35);
    r.veld("desc", journaalOmschrijving(d.soort));
    r.veld("jrnTp", journaalSoort(d.soort));
    if (d.tegen && rekeningen_.count(d.tegen)) r.veld("offsetAccID", QString::number(d.tegen));
    // "0" is how a journal without a bank account stores it: no account number.
    if (d.bank.trimmed() != QLatin1String("0")) r.optie("bankAccNr", d.bank, 35);
}

void Opbouw::JournaalTot(size_t tot) {
    SluitTransactie();
    if (journaal_) s_->sluit(), journaal_ = false;
    for (; volgende_ < tot; ++volgende_) {
        SchrijfJournaal(dagboeken_[volgende_]);
        s_->sluit();
    }
}

// A line of a journal in the list: opens its journal and its transaction (the lines of one
// document: journal, document number and date) when they are not open, then writes a trLine per
// contribution.
template <class R>
void Opbouw::TransactieRegel(const R& c, size_t plek, int post, const Bijdrage* bij, int n) {
    Xml& r = *s_;
    if (!journaal_ || plek != volgende_ - 1) {
        JournaalTot(plek);
        SchrijfJournaal(dagboeken_[plek]);
        journaal_ = true;
        ++volgende_;
    }
    const bool factuur = c.Utf8(i_.soort) == QByteArrayView("F");
    nummer(regel_, c, i_.regel);
    nummer(fak_, c, i_.fak);
    const int maand = dagVan(c, i_.datum, dag_);
    const std::string_view oms = omschrijving(c, i_.oms, opslag_);
    // (a transaction is the lines of one document number and day in a journal)
    if (!transactie_ || std::string_view(fak_) != openDocument_ || dag_ != openDag_) {
        SluitTransactie();
        transactie_ = true;
        lijn_ = 0;
        saldo_ = 0;
        openDagboek_ = dagboeken_[plek].boek;
        openDocument_ = std::string_view(fak_);
        openDag_ = dag_;
        r.open("transaction");
        // an invoice is known by its number, another document by its first line
        r.tekst("nr", factuur ? fak_ : regel_);
        if (!oms.empty()) r.tekst("desc", oms);
        r.getal("periodNumber", maand);
        r.tekst("trDt", dag_);
    }
    const qint64 factuurNummer = qint64(c.Double(i_.fak));
    // The relation's number goes with the part on its collective account: the line's own
    // account for a line on it, the contra account for a combined booking (a line of the
    // relation's kind on no collective account keeps it on its own account). Worked out once for
    // the line's contributions.
    int relatieKant = 0;
    if (post >= 0 && !c.IsNull(i_.rel) && relaties_[post].count(c.Int(i_.rel))) {
        const auto& rekeningen = verzamel_[post];
        relatieKant = rekeningen.count(c.Int(i_.a)) ? 1 : rekeningen.count(c.Int(i_.t)) ? 2 : 1;
        // (a buffer of its own: the description may still be held in `opslag_`)
        nummer(relatie_, c, i_.rel);
    }
    for (int b = 0; b < n; ++b)
        TrLine(c, bij[b], post, relatieKant, factuurNummer, oms);
}

template <class R>
void Opbouw::TrLine(const R& c, const Bijdrage& d, int soort, int relatieKant, qint64 factuurNummer,
                    std::string_view oms) {
    Xml& r = *s_;
    saldo_ += d.b;
    r.open("trLine");
    char lijn[24];
    r.tekst("nr", {regel_, ".", {lijn, size_t(std::to_chars(lijn, lijn + sizeof lijn, ++lijn_).ptr - lijn)}});
    // (an account stored as none takes its part as account 0, as the ledger's rule reads it)
    if (c.IsNull(d.kolom))
        rek_.geheel(0);
    else
        nummer(rek_, c, d.kolom);
    r.tekst("accID", rek_);
    if (factuurNummer)
        r.getal("docRef", factuurNummer);
    else
        r.tekst("docRef", std::string_view());
    r.tekst("effDate", dag_);
    if (!oms.empty()) r.tekst("desc", oms);
    r.bedrag("amnt", d.b);
    r.tekst("amntTp", d.b < 0 ? "C" : "D");
    if (d.k == relatieKant) r.tekst("custSupID", {soort ? "C" : "D", relatie_});
    if (d.k == 1) {
        const qint64 kostenplaats = c.IsNull(i_.kost) ? 0 : qint64(c.Double(i_.kost));
        if (kostenplaats) r.getal("costID", kostenplaats);
        // The VAT's direction is the one it takes on the VAT account, whatever sign the
        // line stores it with (a purchase or sales journal stores it turned).
        const qint64 code = qint64(c.Double(i_.code)), btwBedrag = delen_[PeriodeCijfers::Bijdrage::Btw];
        if (code && btwBedrag) {
            auto kolom = kolomVanDag_.find(dag_);
            if (kolom == kolomVanDag_.end())
                kolom = kolomVanDag_
                            .emplace(dag_, BTW::KolomVoorDatum(datumVan(dag_).toString(QStringLiteral("dd-MM-yyyy"))))
                            .first;
            const auto tarief = tarieven_.find({code, kolom->second});
            if (tarief != tarieven_.end()) {
                r.open("vat");
                r.getal("vatID", code);
                r.veld("vatPerc", QString::number(qMax(0.0, tarief->second), 'f', 3));
                r.bedrag("vatAmnt", btwBedrag);
                r.tekst("vatAmntTp", btwBedrag < 0 ? "C" : "D");
                r.sluit();
            }
        }
    }
    r.sluit();
}

std::optional<QString> Opbouw::ControleerEnNoem() {
    if (const auto ongeldig = controle_->Uitslag())
        return QStringLiteral("het bestand voldoet niet aan het schema van de auditfile (%1)").arg(*ongeldig);
    if (!bestand_->commit()) return NietTeSchrijven();
    return std::nullopt;
}

} // namespace

Uitkomst Schrijf(platform::Database& db, const QString& pad) {
    Uitkomst u;
    if (!db.IsOpen()) {
        u.fout = QStringLiteral("er is geen administratie geopend");
        return u;
    }
    LeesMoment moment(db);
    const DagboekTabelWeg dagboekTabel{db};
    Opbouw o(db, pad);
    for (auto stap :
         {&Opbouw::Instellingen, &Opbouw::Relaties, &Opbouw::Grootboek, &Opbouw::BtwEnPerioden,
          &Opbouw::DagboekenEnTarieven, &Opbouw::Totalen, &Opbouw::JournaalPass, &Opbouw::ControleerEnNoem})
        if (auto fout = (o.*stap)()) {
            u.fout = *fout;
            return u;
        }
    u.gelukt = true;
    return u;
}

} // namespace AuditFile
