#include "platform/RecordSet.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace platform {

// Both kinds of statement are read into a set by one rule: the column names as they stand, each
// value in its column's own form where the table describes the column.
template <class Statement, class Naam>
RecordSet RecordSet::lees(Statement& q, int n, Naam naam, const Table* tabel) {
    RecordSet rs;
    rs.open_ = true;
    rs.kolommen_ = static_cast<size_t>(n);
    std::vector<const Column*> omzetting(rs.kolommen_, nullptr);
    for (int i = 0; i < n; ++i) {
        const QString kolom = naam(i);
        rs.namen_ << kolom;
        const QString sleutel = kolom.toLower();
        if (!rs.index_.contains(sleutel)) rs.index_.insert(sleutel, i);
        if (!tabel) continue;
        // A read of the whole row (SELECT *) gives the table's columns in their own order: each is
        // found in its place, and only another result is looked up by name.
        const auto& kolommen = tabel->columns;
        omzetting[size_t(i)] = size_t(i) < kolommen.size() && kolommen[size_t(i)].name.compare(kolom, Qt::CaseInsensitive) == 0
                                   ? &kolommen[size_t(i)]
                                   : tabel->column(kolom);
    }
    while (q.next()) {
        for (int i = 0; i < n; ++i) {
            const Column* c = omzetting[size_t(i)];
            rs.waarden_.push_back(c ? Schema::FromStorage(*c, q.value(i)) : q.value(i));
        }
        ++rs.rijen_;
    }
    return rs;
}

RecordSet RecordSet::FromQuery(QSqlQuery& q, const Table* tabel) {
    const QSqlRecord kop = q.record();
    return lees(q, kop.count(), [&](int i) { return kop.fieldName(i); }, tabel);
}

RecordSet RecordSet::FromKept(KeptStatement& q, const Table* tabel) {
    return lees(q, q.columnCount(), [&](int i) { return q.columnName(i); }, tabel);
}

int RecordSet::Index(const QString& kolom) const {
    return index_.value(kolom.toLower(), -1);
}

QVariant RecordSet::Value(int index) const {
    if (Eof() || index < 0 || size_t(index) >= kolommen_) return {};
    return waarden_[pos_ * kolommen_ + size_t(index)];
}

Bedrag RecordSet::Amount(int index) const {
    const QVariant v = Value(index);
    if (v.metaType() == QMetaType::fromType<Bedrag>()) return v.value<Bedrag>();
    // A value read without its description: a plain number of units.
    return Bedrag::VanDouble(v.toDouble()).value_or(Bedrag());
}

} // namespace platform
