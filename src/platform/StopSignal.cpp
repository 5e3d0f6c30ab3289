/*
 * Carries SIGTERM and SIGINT from the signal handler to the event loop: opSignaal sets gevraagd
 * and writes a byte to a socket pair, and the notifier on the other end runs the stored handler
 * there. Work that does not run the loop can poll the flag through IsGevraagd. The gestopt state
 * is separate: BeginStop sets it, not the signal, and Uninstall clears it.
 */
#include "platform/StopSignal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform::StopSignal {

namespace {
bool gestopt = false;
volatile std::sig_atomic_t gevraagd = 0;
} // namespace

bool IsGevraagd() {
    return gevraagd != 0;
}

void BeginStop() {
    // Set before the boxes close, so a caller that resumes after its box already sees IsGestopt as
    // true.
    gestopt = true;
    // Every box that is open returns; its caller gets the answer that changes nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) d->reject();
}

bool IsGestopt() {
    return gestopt;
}

#ifdef Q_OS_UNIX
namespace {

// The signal handler may only write a byte; the event loop reads it from the other end.
int paar[2] = {-1, -1};
std::function<void()>& afhandeling() {
    static std::function<void()> f;
    return f;
}
std::unique_ptr<QSocketNotifier>& melder() {
    static std::unique_ptr<QSocketNotifier> m;
    return m;
}

extern "C" void opSignaal(int) {
    gevraagd = 1;
    // The interrupted code may be about to read errno, which the write can change.
    const int bewaard = errno;
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(paar[0], &b, 1);
    errno = bewaard;
}

void zet(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void Install(std::function<void()> handler) {
    afhandeling() = std::move(handler);
    if (paar[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) != 0) return;
        // Non-blocking at both ends: a full buffer cannot hang the signal handler, and the
        // draining loop ends once nothing is left to read.
        for (int fd : paar) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    if (!melder()) {
        melder() = std::make_unique<QSocketNotifier>(paar[1], QSocketNotifier::Read);
        QObject::connect(melder().get(), &QSocketNotifier::activated, [] {
            char b[16];
            // Empties the socket first, so three signals that arrived before the loop ran give one
            // call, not three.
            while (::read(paar[1], b, sizeof b) > 0) {
            }
            if (auto f = afhandeling()) f(); // a copy: the handler may install another
        });
    }
    zet(&opSignaal);
}

void Uninstall() {
    gestopt = false;
    gevraagd = 0;
    // The signals go back to default before the notifier goes; the socket pair stays open for a
    // later Install.
    zet(SIG_DFL);
    melder().reset();
    afhandeling() = nullptr;
}
#else
void Install(std::function<void()>) {}
void Uninstall() {
    gestopt = false;
}
#endif

} // namespace platform::StopSignal
