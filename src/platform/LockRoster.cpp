#include "platform/LockRoster.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#include <memory>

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
    // It names who works on the administration: its owner's only, as the administration, written
    // whole under a work name and renamed over the old one in one step, so another process reads
    // the old roster or the new one (a work file a killed write left goes at the next write). It
    // does not wait for the disk: it lists running processes, and a power cut that could lose the
    // write ends every one of them, so a roster the disk has not taken is as true afterwards as one
    // it has (a line of a process that no longer runs is dropped when read).
    FileRights::PrivateSaveFile werk(pad);
    return werk.open() && werk.write(inhoud) == inhoud.size() && werk.commit(false);
}

// The roster's lock, `<roster>-slot`. Other programs take it through QLockFile, so it is made as
// QLockFile makes it: the file made anew (O_EXCL; owner-only, as every lock of the books), held
// with the system's lock on it, naming this process in QLockFile's words; a program that finds it waits, and
// none removes it as stale while the system's lock is held. QLockFile then waits for the disk, which the
// roster's lock need not: it lives for one read and write of the roster and names a process a power cut ends,
// and a lock file the disk has not taken is simply not there after one. When the file is there already (held
// by another program, or left by one that died), QLockFile itself waits for it or clears it.
class Slot {
  public:
    explicit Slot(const QString& pad) : pad_(pad) {}
    ~Slot() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0) {
            ::unlink(QFile::encodeName(pad_).constData());
            ::close(fd_);
        }
#endif
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    bool tryLock(int wachten) {
        if (maak()) return true;
        qt_ = std::make_unique<QLockFile>(pad_);
        qt_->setStaleLockTime(SlotOudNa);
        return FileRights::TryLockPrivate(*qt_, wachten);
    }

  private:
    bool maak() {
#ifdef Q_OS_UNIX
        const QByteArray naam = QFile::encodeName(pad_);
        const int fd = ::open(naam.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // QLockFile's content: process id, program name, computer, machine and boot id.
        const QByteArray inhoud = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                  QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
                                  '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
                                  QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
            ::write(fd, inhoud.constData(), size_t(inhoud.size())) != ssize_t(inhoud.size())) {
            ::unlink(naam.constData());
            ::close(fd);
            return false;
        }
        fd_ = fd;
        return true;
#else
        return false;
#endif
    }

    QString pad_;
    int fd_ = -1;
    std::unique_ptr<QLockFile> qt_;
};

// Runs `wijzig` on the roster's live entries under the roster's lock and stores the result when
// it changed; false when the lock could not be had or the roster not written.
template <class F> bool onderSlot(const QString& pad, F wijzig) {
    Slot slot(pad + QStringLiteral("-slot"));
    if (!slot.tryLock(SlotWachten)) return false;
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
