#pragma once
// Small helpers the booking screen's files share: the open administration, the green status
// message and the screen's two actions.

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

inline void groen(const QString& tekst, int piep = 0) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, piep);
}

inline bool isGetal(const QString& t) {
    return BoekingRegels::LeesBedrag(t).has_value();
}

} // namespace BalansHulp
