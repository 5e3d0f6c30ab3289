#include "platform/RecordSet.h"

namespace platform {

RecordSet RecordSet::FromQuery(QSqlQuery& q) {
    RecordSet rs;
    rs.open_ = true;
    rs.header_ = q.record();
    while (q.next())
        rs.rows_.push_back(q.record());
    return rs;
}

QStringList RecordSet::Fields() const {
    QStringList out;
    for (int i = 0; i < header_.count(); ++i)
        out << header_.fieldName(i);
    return out;
}

QVariant RecordSet::Value(const QString& kolom) const {
    if (Eof()) return {};
    const QSqlRecord& r = rows_[pos_];
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(kolom, Qt::CaseInsensitive) == 0) return r.value(i);
    return {};
}

} // namespace platform
