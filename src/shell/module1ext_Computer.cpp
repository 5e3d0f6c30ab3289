/*
 * Asks Qt for the host name, which openService upper-cases and compares.
 */
#include "shell/module1ext_Computer.h"

#include <QSysInfo>

namespace module1ext {

QString GetComputerNaam() {
    return QSysInfo::machineHostName();
}

} // namespace module1ext
