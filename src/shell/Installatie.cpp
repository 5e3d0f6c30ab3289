#include "shell/Installatie.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <memory>

namespace Installatie {

namespace {
QString& gekozenBestand() {
    static QString pad;
    return pad;
}
// The installation's own settings file, apart from the user's settings, which only the installer
// can write. Some of these settings decide whether a user must log in at all, and others where
// the program is updated from and under which key, so nothing a user controls may move the file:
// not the user's own settings, and not the environment (the system-wide scope of the settings
// store would also search the folders of XDG_CONFIG_DIRS, which anybody can set).
std::unique_ptr<QSettings> opslag() {
#ifdef Q_OS_WIN
    if (gekozenBestand().isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                           QCoreApplication::organizationName(),
                                           QStringLiteral("Installatie"));
#endif
    return std::make_unique<QSettings>(Bestand(), QSettings::IniFormat);
}
QString lees(const QString& sleutel) {
    return opslag()->value(QStringLiteral("Installatie/") + sleutel).toString().trimmed();
}
QString ofStandaard(const QString& waarde, const QString& standaard) {
    return waarde.isEmpty() ? standaard : waarde;
}
} // namespace

QString Bestand() {
    if (!gekozenBestand().isEmpty()) return gekozenBestand();
    return QStringLiteral("/etc/xdg/%1/Installatie.ini").arg(QCoreApplication::organizationName());
}

void ZetBestand(const QString& pad) {
    gekozenBestand() = pad;
}

void Zet(const QString& sleutel, const QString& waarde) {
    opslag()->setValue(QStringLiteral("Installatie/") + sleutel, waarde);
}

bool GehosteInstallatie() {
    const QString v = lees(QStringLiteral("GehosteInstallatie")).toUpper();
    return v == "1" || v == "J" || v == "JA" || v == "TRUE";
}

QString GebruikersMap() {
    return ofStandaard(lees(QStringLiteral("GebruikersMap")),
                       platform::ProgramFolder::File(QStringLiteral("Gebruikers")));
}

QString GebruikersDatabase() {
    // No default: the program folder is whatever the user names with --programmamap, and a
    // login database there would let anybody in.
    return lees(QStringLiteral("GebruikersDatabase"));
}

QString SmsTestNummer() {
    return lees(QStringLiteral("SmsTestNummer"));
}

QString ModemApparaat(int nummer) {
#ifdef Q_OS_WIN
    const QString standaard = QStringLiteral("COM%1").arg(nummer);
#else
    const QString standaard = QStringLiteral("/dev/ttyS%1").arg(nummer - 1);
#endif
    return ofStandaard(lees(QStringLiteral("ModemPoort%1").arg(nummer)), standaard);
}

QString Waarde(const QString& sleutel) {
    return lees(sleutel);
}

QString ServiceServer() {
    return lees(QStringLiteral("ServiceServer")).toUpper();
}
QString ServiceDatabaseMap() {
    return lees(QStringLiteral("ServiceDatabaseMap"));
}
QString OntwikkelaarsMarkering() {
    return lees(QStringLiteral("OntwikkelaarsMarkering"));
}

QString UpdateServer() {
    return ofStandaard(lees(QStringLiteral("UpdateServer")), QStringLiteral("https://www.brookvaltimers.nl"));
}
QString UpdateSleutel() {
    return lees(QStringLiteral("UpdateSleutel"));
}
QString UpdateCertificaat() {
    return lees(QStringLiteral("UpdateCertificaat"));
}

QString WoordenboekInvoer() {
    return ofStandaard(lees(QStringLiteral("WoordenboekInvoer")),
                       platform::ProgramFolder::File(QStringLiteral("woordenboekinput")));
}
QString WoordenboekUitvoer() {
    return ofStandaard(lees(QStringLiteral("WoordenboekUitvoer")),
                       platform::ProgramFolder::File(QStringLiteral("woordenboekoutput")));
}
QString WoordenboekSite() {
    return ofStandaard(lees(QStringLiteral("WoordenboekSite")), QStringLiteral("www.brookvaltimers.nl"));
}

} // namespace Installatie
