#pragma once
// Texts in failure messages as text, for every test file of an executable at once (two headers
// that each defined it clashed once they met in one unity batch).

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
