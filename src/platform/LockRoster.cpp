#include "platform/LockRoster.h"

#include "platform/FileRights.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform::LockRoster {

namespace {

// Other processes change the roster only briefly; a lock older than this belongs to a process
// that died while it held it.
constexpr int SlotOudNa = 10000;
constexpr int SlotWachten = 5000;

QString schoon(QString s) {
    s.replace('\t', ' ');
    s.replace('\n', ' ');
    s.replace('\r', ' ');
    return s;
}

// The start time of a process as the system keeps it; "" where it cannot be read.
QString startVan(qint64 pid) {
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray regel = f.readAll();
    // The program name (field 2) may hold blanks and brackets: count from the last ')'.
    const int eind = regel.lastIndexOf(')');
    if (eind < 0) return {};
    const QList<QByteArray> velden = regel.mid(eind + 2).split(' ');
    // Field 22 (start time) is the 20th after the name.
    return velden.size() > 19 ? QString::fromLatin1(velden[19]) : QString();
#else
    (void)pid;
    return {};
#endif
}

bool draait(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool loopt = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return loopt;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

std::vector<Entry> lees(const QString& pad) {
    std::vector<Entry> uit;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return uit;
    const QList<QByteArray> regels = f.readAll().split('\n');
    for (const QByteArray& r : regels) {
        const QStringList v = QString::fromUtf8(r).split('\t');
        if (v.size() < 3) continue;
        bool ok = false;
        Entry e{v[0], v[1].toLongLong(&ok), v[2], v.size() > 3 ? v[3] : QString()};
        if (ok) uit.push_back(e);
    }
    return uit;
}

bool isZelf(const Entry& e) {
    const Entry ik = Self();
    return e.computer == ik.computer && e.process == ik.process;
}

// Writes the roster whole, or removes it when nobody is left.
bool schrijf(const QString& pad, const std::vector<Entry>& lijst) {
    if (lijst.empty()) return !QFileInfo::exists(pad) || QFile::remove(pad);
    QByteArray inhoud;
    for (const Entry& e : lijst)
        inhoud += (schoon(e.computer) + '\t' + QString::number(e.process) + '\t' + schoon(e.user) + '\t' +
                   schoon(e.started))
                      .toUtf8() +
                  '\n';
    // It names who works on the administration: its owner's only, as the administration.
    return FileRights::WritePrivate(pad, inhoud);
}

// Runs `wijzig` on the roster's live entries under the roster's lock and stores the result when
// it changed; false when the lock could not be had or the roster not written.
template <class F> bool onderSlot(const QString& pad, F wijzig) {
    QLockFile slot(pad + QStringLiteral("-slot"));
    slot.setStaleLockTime(SlotOudNa);
    if (!FileRights::TryLockPrivate(slot, SlotWachten)) return false;
    const std::vector<Entry> oud = lees(pad);
    std::vector<Entry> lijst;
    for (const Entry& e : oud)
        if (IsAlive(e)) lijst.push_back(e);
    const bool opgeruimd = lijst.size() != oud.size();
    const bool gewijzigd = wijzig(lijst);
    if (!gewijzigd && !opgeruimd) return true;
    return schrijf(pad, lijst);
}

} // namespace

Entry Self() {
    static const Entry ik = [] {
        const qint64 pid = QCoreApplication::applicationPid();
        QString gebruiker = qEnvironmentVariable("USER");
        if (gebruiker.isEmpty()) gebruiker = qEnvironmentVariable("USERNAME");
        return Entry{QSysInfo::machineHostName(), pid, gebruiker, startVan(pid)};
    }();
    return ik;
}

bool IsAlive(const Entry& e) {
    if (e.computer != Self().computer) return true;
    if (!draait(e.process)) return false;
    // The same id given to a later process: the entry's own process has gone.
    if (!e.started.isEmpty()) {
        const QString nu = startVan(e.process);
        if (!nu.isEmpty() && nu != e.started) return false;
    }
    return true;
}

bool Add(const QString& rosterPath) {
    return onderSlot(rosterPath, [](std::vector<Entry>& lijst) {
        for (const Entry& e : lijst)
            if (isZelf(e)) return false;
        lijst.push_back(Self());
        return true;
    });
}

void Remove(const QString& rosterPath) {
    onderSlot(rosterPath, [](std::vector<Entry>& lijst) {
        const auto voor = lijst.size();
        std::erase_if(lijst, isZelf);
        return lijst.size() != voor;
    });
}

std::vector<Entry> Entries(const QString& rosterPath) {
    std::vector<Entry> lijst;
    for (const Entry& e : lees(rosterPath))
        if (IsAlive(e)) lijst.push_back(e);
    return lijst;
}

bool HeldByOther(const QString& rosterPath) {
    for (const Entry& e : Entries(rosterPath))
        if (!isZelf(e)) return true;
    return false;
}

} // namespace platform::LockRoster
