#include "platform/Cursor.h"

#include "platform/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace platform {

namespace {

// From SQLite's own UTF-8 bytes: asking it for UTF-16 makes it convert into a buffer of its own
// first, which costs a list of many rows more than the rest of its read.
QString tekstVan(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, i)) : QString();
}

QVariant ruw(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(tekstVan(s, i));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
        return QVariant();
    }
}

int bindWaarde(sqlite3_stmt* s, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(s, i, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

namespace {
// A failure of a statement of `h`, said as the database says every failure of its own.
QString Reden(Database& db, sqlite3* h, int code) {
    const int uitgebreid = sqlite3_extended_errcode(h);
    db.Failed(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                        QSqlError::StatementError,
                        QString::number((uitgebreid & 0xff) == (code & 0xff) ? uitgebreid : code)));
    return db.LastError();
}
} // namespace

Cursor::Cursor(Database& db, const QString& sql, const QVariantList& params, const Table* tabel) : db_(db) {
    sqlite3* h = db.IsOpen() ? db.native() : nullptr;
    if (!h) {
        fout_ = QStringLiteral("Er is geen database geopend.");
        db.Refuse(fout_);
        return;
    }
    if (const int r = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &stmt_, nullptr);
        r != SQLITE_OK) {
        fout_ = Reden(db, h, r);
        return;
    }
    begin(params, tabel);
}

Cursor::Cursor(Database& db, Bewaard, const QString& sql, const QVariantList& params, const Table* tabel) : db_(db) {
    if (!db.IsOpen()) {
        fout_ = QStringLiteral("Er is geen database geopend.");
        db.Refuse(fout_);
        return;
    }
    bewaard_ = db.kept(sql);
    if (!bewaard_) {
        fout_ = db.LastError();
        return;
    }
    stmt_ = bewaard_->stmt_;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    begin(params, tabel);
}

void Cursor::begin(const QVariantList& params, const Table* tabel) {
    if (!bind(params)) return;
    const int n = sqlite3_column_count(stmt_);
    typen_.assign(size_t(n), nullptr);
    opslag_.assign(size_t(n), static_cast<signed char>(-1));
    waarden_.assign(size_t(n), nullptr);
    if (tabel)
        for (int i = 0; i < n; ++i)
            typen_[size_t(i)] = tabel->column(QString::fromUtf8(sqlite3_column_name(stmt_, i)));
}

std::unique_ptr<Cursor> Cursor::Geweigerd(Database& db, const QString& reden) {
    auto c = std::unique_ptr<Cursor>(new Cursor(db));
    c->fout_ = reden;
    db.Refuse(reden);
    return c;
}

Cursor::~Cursor() {
    if (bewaard_) {
        // (a connection closed meanwhile has finalized it)
        if (bewaard_->stmt_) sqlite3_reset(stmt_);
    } else if (stmt_)
        sqlite3_finalize(stmt_);
}

bool Cursor::Next() {
    rij_ = false;
    if (!stmt_ || !Ok() || klaar_) return false;
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW) {
        std::fill(opslag_.begin(), opslag_.end(), static_cast<signed char>(-1));
        return rij_ = true;
    }
    if (r != SQLITE_DONE) {
        fout_ = Reden(db_, sqlite3_db_handle(stmt_), r);
    }
    // Done: the statement lets go of the file at once, not when the cursor goes.
    klaar_ = true;
    sqlite3_reset(stmt_);
    return false;
}

bool Cursor::Opnieuw(const QVariantList& params) {
    rij_ = false;
    if (!stmt_ || !Ok()) return false;
    sqlite3_reset(stmt_);
    klaar_ = !bind(params);
    return !klaar_;
}

bool Cursor::bind(const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i)
        if (const int r = bindWaarde(stmt_, i + 1, params[i]); r != SQLITE_OK) {
            fout_ = Reden(db_, sqlite3_db_handle(stmt_), r);
            return false;
        }
    return true;
}

int Cursor::Index(const QString& kolom) const {
    for (int i = 0; stmt_ && i < ColumnCount(); ++i)
        if (kolom.compare(QString::fromUtf8(sqlite3_column_name(stmt_, i)), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Cursor::vraagOpslag(int index) const {
    static_assert(OpslagNull == SQLITE_NULL);
    // The column's value once (the call takes the connection's lock); Geheel, Getal and Utf8 read
    // it from there without asking SQLite again. The cursor steps and reads on one thread, so the
    // value is not shared while it is read.
    sqlite3_value* v = sqlite3_column_value(stmt_, index);
    waarden_[size_t(index)] = v;
    const int s = sqlite3_value_type(v);
    opslag_[size_t(index)] = static_cast<signed char>(s);
    return s;
}

bool Cursor::HeelGetal(int index, qint64& waarde) const {
    if (IsNull(index)) return false;
    // A whole number is written whole, also in a column of any number (line 100000, not "1e+05"
    // as the shortest form of a double would have it).
    const Column* c = typen_[size_t(index)];
    if (!c || (c->type != ColType::Short && c->type != ColType::Integer && c->type != ColType::Real))
        return false;
    return HeleWaarde(index, waarde);
}

bool Cursor::HeleWaarde(int index, qint64& waarde) const {
    if (Geheel(index, waarde)) return true;
    double d = 0;
    if (!Getal(index, d) || std::trunc(d) != d || std::abs(d) >= ExactTot) return false;
    waarde = qint64(d);
    return true;
}

bool Cursor::DagAlsGetal(int index, quint32& waarde) const {
    return DagAlsGetal(Utf8(index), waarde);
}

bool Cursor::DagAlsGetal(QByteArrayView t, quint32& waarde) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    quint32 v = 0;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (t[k] < '0' || t[k] > '9') return false;
        v = v * 10 + quint32(t[k] - '0');
    }
    waarde = v;
    return true;
}

bool Cursor::ExactGetal(int index, double& waarde) const {
    return exactGetal(*this, index, waarde);
}

QString Cursor::Text(int index) const {
    if (IsNull(index)) return {};
    const Column* c = typen_[size_t(index)];
    // A whole number at once: lists read several texts per row. A text is taken from SQLite's own
    // UTF-8 bytes, trimmed in place.
    if (qint64 n = 0; HeelGetal(index, n)) return QString::number(n);
    const int soort = opslag(index);
    if (c && c->type != ColType::Text && c->type != ColType::Memo) return Value(index).toString().trimmed();
    if (soort == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt_, index)).trimmed();
    }
    return tekstVan(stmt_, index).trimmed();
}

qint64 Cursor::Int(int index) const {
    if (IsNull(index)) return 0;
    // (from the value IsNull read: no second call into SQLite for the row's column)
    sqlite3_value* v = waarden_[size_t(index)];
    if (opslag(index) == SQLITE_FLOAT) return qRound64(sqlite3_value_double(v));
    return sqlite3_value_int64(v);
}

double Cursor::Double(int index) const {
    if (IsNull(index)) return 0;
    const Column* c = typen_[size_t(index)];
    if (c && c->type == ColType::Decimal) return Value(index).toDouble();
    // (from the value IsNull read, as Int: no second call into SQLite under the connection's lock)
    return sqlite3_value_double(waarden_[size_t(index)]);
}

Bedrag Cursor::Amount(int index) const {
    if (IsNull(index)) return {};
    const Column* c = typen_[size_t(index)];
    if (c && c->type == ColType::Decimal) {
        // The column's scaled integer however it is stored: an amount written from outside with a
        // fraction of a cent is that many cents, not that many euros.
        const qint64 geschaald = opslag(index) == SQLITE_INTEGER ? sqlite3_value_int64(waarden_[size_t(index)])
                                                                 : Schema::Geschaald(ruw(stmt_, index));
        if (c->scale == 2) return Bedrag::Centen(geschaald);
        qint64 centen = 0;
        if (HerschaalGeschaald(geschaald, c->scale, 2, centen) == Leesuitkomst::Goed)
            return Bedrag::Centen(centen);
        return {};
    }
    sqlite3_value* v = waarden_[size_t(index)];
    if (opslag(index) == SQLITE_INTEGER) return Bedrag::Centen(sqlite3_value_int64(v) * 100);
    return Bedrag::VanDouble(sqlite3_value_double(v)).value_or(Bedrag());
}

QDate Cursor::Date(int index) const {
    if (IsNull(index)) return {};
    // A day as the store writes it ("yyyy-MM-dd", perhaps followed by a time) is read from its
    // bytes: reports read one per line, and Qt's parser is several times slower. Anything else
    // takes the parser.
    if (QDate d; dagVanTekst(Utf8(index), d)) return d;
    return QDate::fromString(tekstVan(stmt_, index).left(10), Qt::ISODate);
}

bool Cursor::dagVanTekst(QByteArrayView t, QDate& uit) {
    if (t.size() < 10) return false;
    const auto cijfer = [&](int i) { return t[i] >= '0' && t[i] <= '9'; };
    bool vorm = t[4] == '-' && t[7] == '-';
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        vorm = vorm && cijfer(i);
    if (!vorm) return false;
    const auto getal = [&](int i, int n) {
        int v = 0;
        for (int k = i; k < i + n; ++k)
            v = v * 10 + (t[k] - '0');
        return v;
    };
    uit = QDate(getal(0, 4), getal(5, 2), getal(8, 2));
    return true;
}

bool Cursor::Flag(int index) const {
    return !IsNull(index) && sqlite3_value_int64(waarden_[size_t(index)]) != 0;
}

QVariant Cursor::Value(int index) const {
    if (!geldig(index)) return {};
    const QVariant v = ruw(stmt_, index);
    const Column* c = typen_[size_t(index)];
    return c ? Schema::FromStorage(*c, v) : v;
}

bool Cursor::IsTekst(int index) const {
    return geldig(index) && opslag(index) == SQLITE_TEXT;
}

bool Cursor::IsGeheel(int index) const {
    return geldig(index) && opslag(index) == SQLITE_INTEGER;
}

bool Cursor::Geheel(int index, qint64& waarde) const {
    if (!geldig(index) || opslag(index) != SQLITE_INTEGER) return false;
    waarde = sqlite3_value_int64(waarden_[size_t(index)]);
    return true;
}

bool Cursor::Getal(int index, double& waarde) const {
    if (!geldig(index)) return false;
    const int soort = opslag(index);
    if (soort != SQLITE_INTEGER && soort != SQLITE_FLOAT) return false;
    waarde = sqlite3_value_double(waarden_[size_t(index)]);
    return true;
}

Cursor::Ruw Cursor::LeesRuw(int index) const {
    Ruw r;
    if (!geldig(index)) return r;
    sqlite3_value* v = sqlite3_column_value(stmt_, index);
    r.soort = ruwSoort(sqlite3_value_type(v));
    if (r.soort == Ruw::Geheel)
        r.geheel = sqlite3_value_int64(v);
    else if (r.soort == Ruw::Reeel)
        r.getal = sqlite3_value_double(v);
    else if (r.soort == Ruw::Tekst) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (p) r.tekst = QByteArrayView(p, sqlite3_value_bytes(v));
        else r.soort = Ruw::Geen;
    }
    return r;
}

QByteArrayView Cursor::Utf8(int index) const {
    if (!IsTekst(index)) return {};
    sqlite3_value* v = waarden_[size_t(index)];
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QByteArrayView(p, sqlite3_value_bytes(v)) : QByteArrayView();
}

void Cursor::Kopieer(Rij& uit, quint64 getallen) const {
    static_assert(OpslagGeheel == SQLITE_INTEGER && OpslagReeel == SQLITE_FLOAT && OpslagTekst == SQLITE_TEXT &&
                  OpslagBlob == SQLITE_BLOB);
    const size_t n = rij_ ? typen_.size() : 0;
    if (uit.w_.size() != n) uit.w_.resize(n);
    uit.tekst_.clear();
    for (size_t k = 0; k < n; ++k) {
        Rij::Waarde& w = uit.w_[k];
        // (a column the cursor asked of this row is taken from there; any other is asked once here
        // and not kept: a copy reads each column once, and a pass copies every row)
        const signed char gevraagd = opslag_[k];
        sqlite3_value* v = gevraagd >= 0 ? waarden_[k] : sqlite3_column_value(stmt_, int(k));
        w.soort = gevraagd >= 0 ? gevraagd : static_cast<signed char>(sqlite3_value_type(v));
        switch (w.soort) {
        case SQLITE_INTEGER:
            w.heel = sqlite3_value_int64(v);
            w.getal = double(w.heel);
            break;
        case SQLITE_FLOAT:
            w.getal = sqlite3_value_double(v);
            w.heel = sqlite3_value_int64(v);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // (the bytes first: a number read of them leaves them as they are)
            const auto* p = static_cast<const char*>(w.soort == SQLITE_TEXT ? sqlite3_value_text(v) : sqlite3_value_blob(v));
            w.van = quint32(uit.tekst_.size());
            w.lengte = p ? quint32(sqlite3_value_bytes(v)) : 0;
            uit.tekst_.append(p, w.lengte);
            if (k >= 64 || (getallen >> k & 1)) {
                w.heel = sqlite3_value_int64(v);
                w.getal = sqlite3_value_double(v);
            } else {
                w.heel = 0, w.getal = 0;
            }
            break;
        }
        default:
            break;
        }
    }
}

QDate Cursor::Rij::Date(int index) const {
    if (IsNull(index)) return {};
    if (QDate d; dagVanTekst(Utf8(index), d)) return d;
    return QDate::fromString(Value(index).toString().left(10), Qt::ISODate);
}

QVariant Cursor::Rij::Value(int index) const {
    if (IsNull(index)) return {};
    const Waarde& w = w_[size_t(index)];
    switch (w.soort) {
    case SQLITE_INTEGER:
        return QVariant(w.heel);
    case SQLITE_FLOAT:
        return QVariant(w.getal);
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(tekst_.data() + w.van, qsizetype(w.lengte)));
    default:
        return QVariant(QByteArray(tekst_.data() + w.van, qsizetype(w.lengte)));
    }
}

int BindWaarde(sqlite3_stmt* s, int i, const QVariant& v) {
    return bindWaarde(s, i, v);
}

} // namespace platform
