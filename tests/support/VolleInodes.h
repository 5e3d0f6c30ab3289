#pragma once
// A disk on which no new file can be made: its file entries all used while bytes are still free,
// as a disk of very many small files ends up. The work runs in a child process with a mount
// namespace of its own, in which a small memory file system is mounted on `map`: `bereid` puts
// there what the work needs, empty files then take every file entry left, and `werk` runs; its
// text comes back. The mount goes with the child. Without the right to mount (root's, or a user
// namespace's on a system that allows those), `gemaakt` is false and `uit` says why, for a skip.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

struct VolleInodesUit {
    bool gemaakt = false;
    QString uit;
};

namespace VolleInodesIntern {
inline bool SchrijfProc(const char* pad, const QByteArray& tekst) {
    const int fd = ::open(pad, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool goed = ::write(fd, tekst.constData(), size_t(tekst.size())) == tekst.size();
    ::close(fd);
    return goed;
}
// A mount namespace of this process's own: as root directly, else as the root of a user
// namespace of its own. "" when made, else why not.
inline QByteArray EigenNaamruimte() {
    if (::unshare(CLONE_NEWNS) == 0) return {};
    const QByteArray alsRoot = std::strerror(errno);
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return "no mount namespace (" + alsRoot + "; as a user namespace: " + std::strerror(errno) + ")";
    if (!SchrijfProc("/proc/self/setgroups", "deny") ||
        !SchrijfProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !SchrijfProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return "no user mapping in the user namespace";
    return {};
}
} // namespace VolleInodesIntern

inline VolleInodesUit MetVolleInodes(const QString& map, const std::function<bool(const QString&)>& bereid,
                                     const std::function<QString()>& werk) {
    QDir().mkpath(map);
    int pijp[2];
    if (::pipe(pijp) != 0) return {false, QStringLiteral("no pipe")};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        const auto meld = [&](char soort, const QByteArray& tekst) {
            const QByteArray b = QByteArray(1, soort) + tekst;
            [[maybe_unused]] const auto n = ::write(pijp[1], b.constData(), size_t(b.size()));
            ::close(pijp[1]);
            _exit(0);
        };
        const QByteArray naam = QFile::encodeName(map);
        if (const QByteArray waarom = VolleInodesIntern::EigenNaamruimte(); !waarom.isEmpty()) meld('-', waarom);
        // Nothing mounted here reaches the machine's own mounts.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            meld('-', QByteArray("no private mounts: ") + std::strerror(errno));
        if (::mount("tmpfs", naam.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,nr_inodes=2048,mode=0700") !=
            0)
            meld('-', QByteArray("no memory file system: ") + std::strerror(errno));
        if (!bereid(map)) meld('!', "preparing the disk failed");
        for (int i = 0;; ++i) {
            const QByteArray vul = naam + "/.vol-" + QByteArray::number(i);
            const int fd = ::open(vul.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                continue;
            }
            if (errno != ENOSPC) meld('!', QByteArray("filling the disk: ") + std::strerror(errno));
            break;
        }
        meld('+', werk().toUtf8());
    }
    ::close(pijp[1]);
    QByteArray uit;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(pijp[0], buf, sizeof buf)) > 0)
        uit.append(buf, n);
    ::close(pijp[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || uit.isEmpty()) return {true, QStringLiteral("kind faalde")};
    const QString tekst = QString::fromUtf8(uit.mid(1));
    if (uit[0] == '-') return {false, tekst};
    if (uit[0] == '!') return {true, QStringLiteral("kind faalde: ") + tekst};
    return {true, tekst};
}
