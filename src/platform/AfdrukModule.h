#pragma once
// What the program asks of a printer, answered by the print module (libsuite_afdrukken.so,
// platform/Modules.h) so the start does not load Qt's print support. The printer is handed out
// as the paint device Qt's own printer is: reports draw on it with a QPainter as before.
//
// Platform layer:
// - `AfdrukModule`, `Printer` (replaces the printer object): `NieuwePrinter(volledigePagina)` a printer
//   at high resolution on the system's default printer (A4 to a PDF file when there is none);
//   `Apparaat()` the paint device to draw on, `NaarPdfBestand`, `Resolutie`, `Kopieen`/`ZetKopieen`,
//   `InFout` (the print failed); `HeeftStandaardPrinter()`

#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace platform {

class Printer {
  public:
    virtual ~Printer() = default;
    virtual QPagedPaintDevice& Apparaat() = 0;
    // From now on the output goes to this PDF file.
    virtual void NaarPdfBestand(const QString& pad) = 0;
    // Dots per inch of the paint device.
    virtual int Resolutie() const = 0;
    virtual int Kopieen() const = 0;
    virtual void ZetKopieen(int aantal) = 0;
    // The last print did not reach the printer or its file.
    virtual bool InFout() const = 0;
};

class AfdrukModule {
  public:
    // Raised with every change of these classes: a module of another build is not used.
    static constexpr int Versie = 1;
    virtual ~AfdrukModule() = default;
    virtual bool HeeftStandaardPrinter() = 0;
    // A printer at high resolution on the default printer (with none, PDF output on A4); with
    // `volledigePagina` its pages are drawn from the paper's corner, else within its margins.
    virtual std::unique_ptr<Printer> NieuwePrinter(bool volledigePagina) = 0;
};

} // namespace platform
