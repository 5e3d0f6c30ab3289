#include "platform/RecordSet.h"

#include "platform/Database.h"

#include <QSqlRecord>

namespace platform {

RecordSet RecordSet::FromQuery(QSqlQuery& q, const Table* tabel) {
    RecordSet rs;
    rs.open_ = true;
    const QSqlRecord kop = q.record();
    rs.kolommen_ = static_cast<size_t>(kop.count());
    std::vector<const Column*> omzetting(rs.kolommen_, nullptr);
    for (int i = 0; i < kop.count(); ++i) {
        rs.namen_ << kop.fieldName(i);
        if (!rs.index_.contains(kop.fieldName(i).toLower())) rs.index_.insert(kop.fieldName(i).toLower(), i);
        if (tabel) omzetting[size_t(i)] = tabel->column(kop.fieldName(i));
    }
    while (q.next()) {
        for (int i = 0; i < kop.count(); ++i) {
            const Column* c = omzetting[size_t(i)];
            rs.waarden_.push_back(c ? Schema::FromStorage(*c, q.value(i)) : q.value(i));
        }
        ++rs.rijen_;
    }
    return rs;
}

RecordSet RecordSet::FromKept(KeptStatement& q, const Table* tabel) {
    RecordSet rs;
    rs.open_ = true;
    const int n = q.columnCount();
    rs.kolommen_ = static_cast<size_t>(n);
    std::vector<const Column*> omzetting(rs.kolommen_, nullptr);
    for (int i = 0; i < n; ++i) {
        const QString naam = q.columnName(i);
        rs.namen_ << naam;
        if (!rs.index_.contains(naam.toLower())) rs.index_.insert(naam.toLower(), i);
        if (tabel) omzetting[size_t(i)] = tabel->column(naam);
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
