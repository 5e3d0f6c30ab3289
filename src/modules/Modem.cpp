// The modem module: Qt's serial port behind the program's own interface, loaded when the service
// product first dials (platform/Modules.h).
#include "platform/ModemModule.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <algorithm>

namespace {

// One serial line, used in the order Open, Stuur and Lees as often as needed, Sluit. On a closed
// port Stuur returns false and Lees returns nothing.
class QtSeriePoort final : public platform::SeriePoort {
  public:
    bool Open(const QString& apparaat, QString& fout) override {
        // Lets the same object be opened again, also on another device; opening a port that is
        // still open fails.
        Sluit();
        poort_.setPortName(apparaat);
        if (!poort_.open(QIODevice::ReadWrite)) {
            fout = poort_.errorString();
            return false;
        }
        poort_.setBaudRate(QSerialPort::Baud9600);
        poort_.setParity(QSerialPort::NoParity);
        poort_.setDataBits(QSerialPort::Data8);
        poort_.setStopBits(QSerialPort::OneStop);
        return true;
    }

    bool IsOpen() const override { return poort_.isOpen(); }

    bool Stuur(const QByteArray& bytes) override {
        if (!poort_.isOpen()) return false;
        // write() only queues the bytes. The loop below pushes them out, and its 2000 ms limit
        // holds for each wait, not for the whole message.
        if (poort_.write(bytes) != bytes.size()) return false;
        while (poort_.bytesToWrite() > 0)
            if (!poort_.waitForBytesWritten(2000)) return false;
        return true;
    }

    QByteArray Lees(int ms, const std::function<bool(const QByteArray&)>& klaar) override {
        QByteArray uit;
        if (!poort_.isOpen()) return uit;
        QDeadlineTimer tijd(ms);
        for (;;) {
            uit += poort_.readAll();
            // The callback sees everything gathered so far, not just the newest piece, so an
            // answer that arrives in parts is still recognised. Without a callback the reading
            // goes on until the time is up.
            if (klaar && klaar(uit)) break;
            // Tested after the read, so ms = 0 still returns what was already waiting.
            if (tijd.hasExpired()) break;
            // Waits in slices of at most 50 ms: with 120 ms left it waits 50, with 30 left 30. The
            // lower bound of 1 keeps a negative remaining time from becoming an endless wait.
            poort_.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(tijd.remainingTime(), 50))));
        }
        return uit;
    }

    void Sluit() override {
        if (poort_.isOpen()) poort_.close();
    }

  private:
    QSerialPort poort_;
};

class QtModem final : public platform::ModemModule {
  public:
    std::unique_ptr<platform::SeriePoort> NieuwePoort() override { return std::make_unique<QtSeriePoort>(); }
};

} // namespace

extern "C" Q_DECL_EXPORT void* suite_modem_module(int versie) {
    static QtModem module;
    return versie == platform::ModemModule::Versie ? &module : nullptr;
}
