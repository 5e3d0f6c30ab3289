#pragma once
// A disk with little room, for the files the program writes itself: `werk` runs in a child
// process in which no file can grow past `ruimte` bytes (the system's file-size limit, its signal
// ignored), so a write past it is taken in part and the next one fails, as on a full disk.
// Returns what `werk` returned, or "kind faalde" when the child did not end normally.

#include <QByteArray>
#include <QString>
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline QString MetKleineSchijf(qint64 ruimte, const std::function<QString()>& werk) {
    int pijp[2];
    if (::pipe(pijp) != 0) return QStringLiteral("kind faalde");
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit grens{rlim_t(ruimte), rlim_t(ruimte)};
        ::setrlimit(RLIMIT_FSIZE, &grens);
        const QByteArray uit = werk().toUtf8();
        [[maybe_unused]] const auto n = ::write(pijp[1], uit.constData(), size_t(uit.size()));
        ::close(pijp[1]);
        _exit(0);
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("kind faalde");
    return QString::fromUtf8(uit);
}
