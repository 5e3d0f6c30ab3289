#pragma once
// GoogleTest prints a QString as its text (instead of its bytes) in a failed check.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
