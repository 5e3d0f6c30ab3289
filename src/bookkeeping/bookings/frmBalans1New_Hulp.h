#pragma once
// Small helpers the booking screen's files share: the open administration, a first value of a
// bound query, the green status message and the screen's two actions.

#include "bookkeeping/bookings/BoekingRegels.h"
#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace BalansHulp {

inline const QString Invoeren = QStringLiteral("Invoeren");
inline const QString Wijzigen = QStringLiteral("Wijzigen");

// The open administration; nullptr when there is none.
inline platform::Database* db() {
    using module1ext::DatabaseVerbinding;
    return DatabaseVerbinding && DatabaseVerbinding->IsOpen() ? DatabaseVerbinding.get() : nullptr;
}

// The first value of a query; invalid when it gives no row (or there is no administration).
inline QVariant waarde(const QString& sql, const QVariantList& params = {}) {
    auto* d = db();
    return d ? d->Scalar(sql, params) : QVariant();
}
inline bool heeftRij(const QString& sql, const QVariantList& params = {}) {
    return waarde(sql, params).isValid();
}

inline void groen(const QString& tekst, int piep = 0) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, piep);
}

inline bool isGetal(const QString& t) {
    return BoekingRegels::LeesBedrag(t).has_value();
}

} // namespace BalansHulp
