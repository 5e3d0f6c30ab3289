#pragma once
// A pseudo-terminal standing in for the modem: the port opens its other end, and the test reads
// every byte written to it. With `Antwoord` on, it answers as a GSM modem does: "OK" to a
// command line, the prompt "> " to "AT+CMGS=", and "+CMGS" with "OK" to a message ended by
// Ctrl-Z (or "ERROR" to the line that holds `fout`).

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

class NepModem {
  public:
    NepModem() {
        meester_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (meester_ < 0 || grantpt(meester_) != 0 || unlockpt(meester_) != 0) return;
        naam_ = QString::fromLocal8Bit(ptsname(meester_));
        termios t{};
        tcgetattr(meester_, &t);
        cfmakeraw(&t);
        tcsetattr(meester_, TCSANOW, &t);
        fcntl(meester_, F_SETFL, fcntl(meester_, F_GETFL) | O_NONBLOCK);
    }
    ~NepModem() {
        Stop();
        if (meester_ >= 0) close(meester_);
    }
    const QString& Apparaat() const { return naam_; }
    // Everything received so far.
    QByteArray Lees() {
        std::lock_guard<std::mutex> slot(mutex_);
        if (!antwoorder_.joinable()) leesBeschikbaar();
        return ontvangen_;
    }
    // Starts answering; a line holding `fout` gets "ERROR".
    void Antwoord(const QByteArray& fout = {}) {
        Stop();
        fout_ = fout;
        stop_ = false;
        antwoorder_ = std::thread([this] { Lus(); });
    }
    void Stop() {
        stop_ = true;
        if (antwoorder_.joinable()) antwoorder_.join();
    }

  private:
    void leesBeschikbaar() {
        char buf[256];
        for (;;) {
            const ssize_t n = read(meester_, buf, sizeof buf);
            if (n <= 0) break;
            ontvangen_.append(buf, n);
            regel_.append(buf, n);
        }
    }
    void Schrijf(const QByteArray& b) {
        if (write(meester_, b.constData(), size_t(b.size())) < 0) return;
    }
    void Lus() {
        while (!stop_) {
            {
                std::lock_guard<std::mutex> slot(mutex_);
                leesBeschikbaar();
                for (;;) {
                    const qsizetype cr = regel_.indexOf('\r');
                    const qsizetype z = regel_.indexOf(char(26));
                    if (cr < 0 && z < 0) break;
                    const qsizetype eind = cr < 0 ? z : z < 0 ? cr : std::min(cr, z);
                    const QByteArray r = regel_.left(eind + 1);
                    regel_.remove(0, eind + 1);
                    if (!fout_.isEmpty() && r.contains(fout_))
                        Schrijf("\r\nERROR\r\n");
                    else if (r.endsWith(char(26)))
                        Schrijf("\r\n+CMGS: 7\r\n\r\nOK\r\n");
                    else if (r.startsWith("AT+CMGS="))
                        Schrijf("\r\n> ");
                    else
                        Schrijf("\r\nOK\r\n");
                }
            }
            usleep(2000);
        }
    }

    int meester_ = -1;
    QString naam_;
    QByteArray ontvangen_, regel_, fout_;
    std::mutex mutex_;
    std::thread antwoorder_;
    std::atomic<bool> stop_{true};
};
