#pragma once
// A serial port, opened by the modem module (libsuite_modem.so, platform/Modules.h) so the start
// does not load Qt's serial-port library: only the service product's phone book and home screen
// dial.
//
// Platform layer:
// - `ModemModule`, `SeriePoort` (replaces the serial-port control): `NieuwePoort()`; `Open(device,
//   fout)` at "9600,N,8,1", `Stuur`, `Lees`, `Sluit`, `IsOpen`

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class SeriePoort {
  public:
    virtual ~SeriePoort() = default;
    // Opens the device at 9600 baud, no parity, 8 data bits, 1 stop bit; false with the
    // system's reason in `fout`.
    virtual bool Open(const QString& apparaat, QString& fout) = 0;
    virtual bool IsOpen() const = 0;
    // Writes the bytes and waits until they are out.
    virtual bool Stuur(const QByteArray& bytes) = 0;
    // What comes in until `klaar` holds for all of it or `ms` passed.
    virtual QByteArray Lees(int ms, const std::function<bool(const QByteArray&)>& klaar) = 0;
    virtual void Sluit() = 0;
};

class ModemModule {
  public:
    // Raised with every change of these classes: a module of another build is not used.
    static constexpr int Versie = 1;
    virtual ~ModemModule() = default;
    virtual std::unique_ptr<SeriePoort> NieuwePoort() = 0;
};

} // namespace platform
