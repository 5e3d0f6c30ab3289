#pragma once
// Sorts many small records of fixed size (trivially copyable) in bounded memory: what does not fit
// in one run's buffer is sorted a run at a time into a work file and merged when read back, so
// memory stays flat however many records there are. A report that reads its rows once in the
// table's order keeps a sort key and a row id per row here, and reads the rows back in the order
// it writes them.

#include "platform/NieuwePaginas.h"
#include "platform/VolleSchijf.h"

#include <QString>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>
#include <optional>
#include <queue>
#include <type_traits>
#include <vector>

namespace platform {

template <class T, class Kleiner = std::less<T>>
class Sorteerder {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    // At most `perRun` records in memory (8 MB of them by default). A run's buffer is set aside
    // whole at the first record, so it is never moved as it fills, in large pages where the system
    // gives them; its pages are taken a megabyte at a time as the records reach them.
    explicit Sorteerder(size_t perRun = (size_t(8) << 20) / sizeof(T), Kleiner kleiner = {})
        : perRun_(std::max<size_t>(perRun, 2)), kleiner_(kleiner) {}
    Sorteerder(const Sorteerder&) = delete;
    Sorteerder& operator=(const Sorteerder&) = delete;

    // Adds a record; false once a run could not be written (Fout() says why).
    bool Voeg(const T& r) {
        if (!fout_.isEmpty() || lezen_) return false;
        if (buf_.size() == perRun_ && !schrijfRun()) return false;
        // (a buffer that doubled as it filled copied every record once more into new pages)
        if (buf_.capacity() < perRun_) buf_.reserve(perRun_);
        if (buf_.size() % PerStap == 0)
            NeemPaginas(buf_.data() + buf_.size(), std::min(PerStap, perRun_ - buf_.size()) * sizeof(T));
        buf_.push_back(r);
        ++aantal_;
        return true;
    }

    // All records are in: from now on Volgende gives them in order. False when the last run could
    // not be written.
    bool Klaar() {
        if (lezen_) return fout_.isEmpty();
        lezen_ = true;
        if (!fout_.isEmpty()) return false;
        if (runs_.empty()) {
            sorteer();
            return true;
        }
        if (!buf_.empty() && !schrijfRun()) return false;
        buf_ = std::vector<T, GrootGeheugen<T>>();
        for (size_t i = 0; i < runs_.size(); ++i)
            if (vul(runs_[i])) rij_.push(i);
        return fout_.isEmpty();
    }

    // The next record in order into `uit`; false at the end or when a run could not be read back.
    bool Volgende(T& uit) {
        if (!lezen_ || !fout_.isEmpty()) return false;
        if (runs_.empty()) {
            if (pos_ == buf_.size()) return false;
            uit = buf_[pos_++];
            return true;
        }
        if (rij_.empty()) return false;
        const size_t i = rij_.top();
        rij_.pop();
        Run& r = runs_[i];
        uit = r.buf[r.i++];
        if (r.i < r.buf.size() || vul(r)) rij_.push(i);
        return fout_.isEmpty();
    }

    size_t Aantal() const { return aantal_; }
    // The runs written to the work file (none when all records fitted in memory).
    size_t Runs() const { return runs_.size(); }
    // Why writing or reading a run failed, as part of a sentence; empty when nothing failed.
    QString Fout() const { return fout_; }

  private:
    // A sorted run in the work file, read back a block at a time.
    struct Run {
        qint64 van = 0, tot = 0; // its bytes in the work file not yet read
        std::vector<T> buf;
        size_t i = 0;
    };
    static constexpr size_t LeesBlok = (size_t(64) << 10) / sizeof(T) + 1;
    // The records whose pages are taken from the system at once, ahead of them (a megabyte).
    static constexpr size_t PerStap = (size_t(1) << 20) / sizeof(T) + 1;

    // (records often come in order already: then the sort is one look at each)
    void sorteer() {
        if (!std::is_sorted(buf_.begin(), buf_.end(), kleiner_)) std::sort(buf_.begin(), buf_.end(), kleiner_);
    }

    bool schrijfRun() {
        sorteer();
        if (!bestand_) {
            bestand_.emplace();
            if (!bestand_->open()) {
                fout_ = bestand_->errorString();
                return false;
            }
        }
        Run r;
        r.van = bestand_->size();
        const qint64 n = qint64(buf_.size() * sizeof(T));
        if (!bestand_->seek(r.van) ||
            !VolleSchijf::SchrijfAlles(*bestand_, reinterpret_cast<const char*>(buf_.data()), n, &fout_)) {
            if (fout_.isEmpty()) fout_ = VolleSchijf::FoutVan(*bestand_);
            return false;
        }
        r.tot = r.van + n;
        runs_.push_back(std::move(r));
        buf_.clear();
        return true;
    }

    // The run's next block; false when it has no records left (or they could not be read).
    bool vul(Run& r) {
        r.i = 0;
        const qint64 n = std::min<qint64>(r.tot - r.van, qint64(LeesBlok * sizeof(T)));
        r.buf.resize(size_t(n) / sizeof(T));
        if (r.buf.empty()) return false;
        if (!bestand_->seek(r.van) || bestand_->read(reinterpret_cast<char*>(r.buf.data()), n) != n) {
            fout_ = bestand_->errorString();
            r.buf.clear();
            return false;
        }
        r.van += n;
        return true;
    }

    // The run whose next record comes first on top (ties: the earlier run, so equal records keep
    // the order of their runs).
    struct RunKleiner {
        const Sorteerder* s;
        bool operator()(size_t a, size_t b) const {
            const Run& x = s->runs_[a];
            const Run& y = s->runs_[b];
            if (s->kleiner_(y.buf[y.i], x.buf[x.i])) return true;
            if (s->kleiner_(x.buf[x.i], y.buf[y.i])) return false;
            return a > b;
        }
    };

    size_t perRun_;
    Kleiner kleiner_;
    std::vector<T, GrootGeheugen<T>> buf_;
    size_t pos_ = 0;
    size_t aantal_ = 0;
    bool lezen_ = false;
    std::optional<QTemporaryFile> bestand_;
    std::vector<Run> runs_;
    std::priority_queue<size_t, std::vector<size_t>, RunKleiner> rij_{RunKleiner{this}};
    QString fout_;
};

} // namespace platform
