#pragma once
// A forward-only read of a large query (totals, reports, the audit file, exports) that holds one
// row at a time, straight on SQLite's statement: memory stays flat however many rows there are.
// Columns are resolved once (Index) and read typed through the table description, as in a
// RecordSet. The statement stays open until the cursor ends or goes: do not change the tables it
// reads while it lives, and let it go before the connection closes.
//
// Data rules for record classes:
// - Reads: small reads (a record, a list for a screen) use `RecordSet::FromQuery(query, &table)`:
//   values come back typed (a decimal of two places as `Bedrag`, a date as `QDate`, a flag as
//   `bool`); resolve column positions once with `Index(name)` and read with `Text`, `Int`, `Double`,
//   `Amount`, `Date`, `Flag`. Large reads (totals, reports, the audit file, exports) use a
//   forward-only `platform::Cursor(db, sql, params, &table)` with the same typed reads, which holds
//   one row at a time; a computed column named like a table column (`sum(Bedrag) AS Bedrag`) is read
//   as that column. Where one SQL aggregate answers the question, that is better still. A cursor must
//   not live across changes to the tables it reads, nor past the connection. For sums over many rows,
//   `Geheel(i, waarde)` and `Getal(i, waarde)` give a value only when it is stored as a whole number,
//   or as a number of either kind, with one look at its kind.

#include "platform/Bedrag.h"
#include "platform/Schema.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

class Database;
class KeptStatement;

class Cursor {
  public:
    // Prepares the query and binds its positional (?) parameters. With `tabel`, result columns
    // named like one of its columns are read through that column's type.
    Cursor(Database& db, const QString& sql, const QVariantList& params = {}, const Table* tabel = nullptr);
    // The same on the statement the connection keeps under `sql` (as Database::QueryKept keeps
    // it), for a read a save runs each time: reset, not finalized, when the cursor goes.
    struct Bewaard {};
    Cursor(Database& db, Bewaard, const QString& sql, const QVariantList& params = {}, const Table* tabel = nullptr);
    ~Cursor();
    // A cursor that never started because a value for its query could not be used: not Ok(),
    // with the reason as Error() and as the database's LastError.
    static std::unique_ptr<Cursor> Geweigerd(Database& db, const QString& reden);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // False when the query could not be prepared or a read failed; Error() (and the
    // database's LastError) then says why.
    bool Ok() const { return fout_.isEmpty(); }
    QString Error() const { return fout_; }

    // Steps to the next row; false at the end or on a failure.
    bool Next();
    // Runs the query again from its start with other values for its parameters (a seek in a walk
    // that jumps); false, with the reason as Error(), when a value cannot be bound.
    bool Opnieuw(const QVariantList& params);

    int ColumnCount() const { return static_cast<int>(typen_.size()); }
    // Position of a result column (letter case ignored); -1 when absent.
    int Index(const QString& kolom) const;

    // Typed reads of the current row; null reads as "", 0, an invalid date or false.
    bool IsNull(int index) const { return !geldig(index) || opslag(index) == OpslagNull; }
    QString Text(int index) const; // trimmed, as readers of old fixed-width text expect
    qint64 Int(int index) const;
    double Double(int index) const;
    // A decimal column's value; another number read as a plain amount.
    Bedrag Amount(int index) const;
    QDate Date(int index) const;
    bool Flag(int index) const;
    // The value converted as Schema::FromStorage does (raw when the column is not described).
    QVariant Value(int index) const;
    // For writers of large texts (exports): whether the value is stored as text or as a whole
    // number, and a text value's UTF-8 bytes as SQLite holds them, without a copy (valid until the
    // next step; empty for any other value).
    bool IsTekst(int index) const;
    bool IsGeheel(int index) const;
    // Whether Text(index) is the whole number `waarde` written out (a number column holding a
    // whole number, stored as an integer or as a whole double), so a list can write it itself.
    bool HeelGetal(int index, qint64& waarde) const;
    QByteArrayView Utf8(int index) const;
    // For sums over many rows: the value when it is stored as a whole number (Geheel) or as a
    // number of either kind (Getal); false, leaving `waarde` as it was, for anything else.
    bool Geheel(int index, qint64& waarde) const;
    bool Getal(int index, double& waarde) const;
    // The value as a whole number when it is stored as one or as a whole double below 2^53 (which
    // compares with a whole number exactly as SQLite compares them), whatever the column.
    bool HeleWaarde(int index, qint64& waarde) const;
    // The value as a double that compares with other numbers exactly as SQLite compares the
    // stored value: a real, or a whole number within 2^53; false for text, null and a whole number
    // beyond.
    bool ExactGetal(int index, double& waarde) const;
    // A day stored as "yyyy-MM-dd" as the number of its digits (yyyyMMdd), which orders as the
    // text does, as SQLite orders it; false, leaving `waarde` as it was, for anything else.
    bool DagAlsGetal(int index, quint32& waarde) const;
    static constexpr double ExactTot = 9007199254740992.0; // 2^53
    // The same rule for bytes read elsewhere (LeesRuw).
    static bool DagAlsGetal(QByteArrayView tekst, quint32& waarde);

    // For a pass that reads a few values of very many rows (a list made in memory): a value of the
    // current row as SQLite holds it, asked of SQLite once and kept nowhere, so it costs no more
    // than SQLite's own calls; the typed reads above ask again. The kind is Geen for null and for
    // a column the statement does not have; a text's bytes are valid until the next step.
    struct Ruw {
        enum Soort { Geen, Geheel, Reeel, Tekst, Blob } soort = Geen;
        qint64 geheel = 0;
        double getal = 0;
        QByteArrayView tekst;
        // As ExactGetal: a real, or a whole number within 2^53.
        bool ExactGetal(double& waarde) const {
            if (soort == Reeel) {
                waarde = getal;
                return true;
            }
            return soort == Geheel && exactHeel(geheel, waarde);
        }
    };
    Ruw LeesRuw(int index) const;

    // A copy of the current row, read as the cursor reads it once the cursor has stepped on: a
    // row handed to another thread. Only of a cursor without a table description (values raw).
    class Rij {
      public:
        bool IsNull(int index) const { return !geldig(index) || w_[size_t(index)].soort == OpslagNull; }
        qint64 Int(int index) const {
            if (IsNull(index)) return 0;
            const Waarde& w = w_[size_t(index)];
            return w.soort == OpslagReeel ? qRound64(w.getal) : w.heel;
        }
        double Double(int index) const { return IsNull(index) ? 0 : w_[size_t(index)].getal; }
        bool Flag(int index) const { return !IsNull(index) && w_[size_t(index)].heel != 0; }
        QDate Date(int index) const;
        QVariant Value(int index) const;
        bool IsTekst(int index) const { return geldig(index) && w_[size_t(index)].soort == OpslagTekst; }
        QByteArrayView Utf8(int index) const {
            if (!IsTekst(index)) return {};
            const Waarde& w = w_[size_t(index)];
            return QByteArrayView(tekst_.data() + w.van, qsizetype(w.lengte));
        }
        bool Geheel(int index, qint64& waarde) const {
            if (!geldig(index) || w_[size_t(index)].soort != OpslagGeheel) return false;
            waarde = w_[size_t(index)].heel;
            return true;
        }
        bool Getal(int index, double& waarde) const {
            if (!geldig(index)) return false;
            const Waarde& w = w_[size_t(index)];
            if (w.soort != OpslagGeheel && w.soort != OpslagReeel) return false;
            waarde = w.getal;
            return true;
        }
        bool ExactGetal(int index, double& waarde) const { return Cursor::exactGetal(*this, index, waarde); }
        bool DagAlsGetal(int index, quint32& waarde) const { return Cursor::DagAlsGetal(Utf8(index), waarde); }
        // The value as the cursor's LeesRuw gave it of the row (a text's bytes valid while the copy
        // holds this row), so a reader of either reads it by one rule. (inline: a reader on another
        // thread reads several columns of every line so)
        Ruw LeesRuw(int index) const {
            Ruw r;
            if (!geldig(index)) return r;
            const Waarde& w = w_[size_t(index)];
            r.soort = ruwSoort(w.soort);
            if (r.soort == Ruw::Geheel)
                r.geheel = w.heel;
            else if (r.soort == Ruw::Reeel)
                r.getal = w.getal;
            else if (r.soort == Ruw::Tekst)
                r.tekst = QByteArrayView(tekst_.data() + w.van, qsizetype(w.lengte));
            return r;
        }

      private:
        friend class Cursor;
        bool geldig(int index) const { return index >= 0 && size_t(index) < w_.size(); }
        struct Waarde {
            signed char soort = OpslagNull;
            qint64 heel = 0;  // as SQLite reads it as a whole number (a real cut off)
            double getal = 0; // and as a real
            quint32 van = 0, lengte = 0; // a text's or blob's bytes in tekst_
        };
        std::vector<Waarde> w_;
        std::string tekst_;
    };
    // The current row into `uit` (its memory kept from the row it held before). A text's number
    // (Int, Double, Flag of a text) is worked out only in the columns of `getallen` (bit k: column
    // k; columns past 63 always): the other texts' read 0, as a reader that takes them only as
    // text need not pay for it.
    void Kopieer(Rij& uit, quint64 getallen = ~quint64(0)) const;

  private:
    // The rules a copied row reads by as well.
    template <class R>
    static bool exactGetal(const R& r, int index, double& waarde) {
        if (qint64 g = 0; r.Geheel(index, g)) return exactHeel(g, waarde);
        return r.Getal(index, waarde);
    }
    // The kind of a value LeesRuw gives, of how SQLite stores it (SQLITE_INTEGER, ...): the first
    // four kinds are numbered as SQLite numbers them, null (and anything else) is none.
    static Ruw::Soort ruwSoort(int opslag) {
        static_assert(Ruw::Geheel == OpslagGeheel && Ruw::Reeel == OpslagReeel && Ruw::Tekst == OpslagTekst &&
                      Ruw::Blob == OpslagBlob);
        return opslag >= OpslagGeheel && opslag <= OpslagBlob ? static_cast<Ruw::Soort>(opslag) : Ruw::Geen;
    }
    // A whole number as a real where the real holds it exactly (within 2^53).
    static bool exactHeel(qint64 g, double& waarde) {
        if (g < -qint64(ExactTot) || g > qint64(ExactTot)) return false;
        waarde = double(g);
        return true;
    }
    // A day stored as "yyyy-MM-dd" (perhaps followed by a time) from its bytes; false for any
    // other text.
    static bool dagVanTekst(QByteArrayView t, QDate& uit);
    static constexpr int OpslagGeheel = 1, OpslagReeel = 2, OpslagTekst = 3, OpslagBlob = 4; // SQLITE_*
    explicit Cursor(Database& db) : db_(db) {}
    // Binds the query's parameters; false, with the reason as Error(), when a value cannot be bound.
    bool bind(const QVariantList& params);
    bool geldig(int index) const { return rij_ && index >= 0 && index < ColumnCount(); }
    // How the current row's value is stored (SQLITE_INTEGER, ...), for a valid index: asked once
    // per column and row, as a list reads several values of a row, each asking first how it is
    // stored, and every question is a call into SQLite that takes the connection's lock.
    int opslag(int index) const {
        const signed char s = opslag_[size_t(index)];
        return s >= 0 ? s : vraagOpslag(index);
    }
    int vraagOpslag(int index) const;
    static constexpr int OpslagNull = 5; // SQLITE_NULL

    // The columns' types and the parameters bound, once stmt_ is prepared.
    void begin(const QVariantList& params, const Table* tabel);

    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<KeptStatement> bewaard_; // the kept statement stmt_ belongs to, if any
    std::vector<const Column*> typen_;
    mutable std::vector<signed char> opslag_;     // per column of the current row; -1: not asked yet
    mutable std::vector<sqlite3_value*> waarden_; // the current row's values, where opslag_ is asked
    QString fout_;
    bool rij_ = false;
    bool klaar_ = false;
};

// Binds one parameter (1-based) of a statement of SQLite's own as the connection's driver would
// bind it, as a cursor binds its parameters; TableStatements::Reeks binds its rows with it.
int BindWaarde(sqlite3_stmt* s, int i, const QVariant& v);

} // namespace platform
