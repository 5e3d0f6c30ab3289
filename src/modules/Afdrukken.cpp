// The print module: Qt's printer behind the program's own printer interface, loaded when a
// screen first prints or lays out a page (platform/Modules.h).
#include "platform/AfdrukModule.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Owns the QPrinter behind the interface, so the paint device that Apparaat hands out lives only
// as long as this object. Whoever draws on it must finish the painter before letting the printer
// go.
class QtPrinter final : public platform::Printer {
  public:
    explicit QtPrinter(bool volledigePagina) : printer_(QPrinter::HighResolution) {
        // Without a default printer the output would have nowhere to go, so it becomes a PDF with
        // a page size set explicitly. With one, the format and paper size stay as Qt set them up.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setPageSize(QPageSize(QPageSize::A4));
        }
        printer_.setFullPage(volledigePagina);
    }
    QPagedPaintDevice& Apparaat() override { return printer_; }
    void NaarPdfBestand(const QString& pad) override {
        // Set explicitly so that a path without a .pdf suffix still yields a PDF.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(pad);
    }
    int Resolutie() const override { return printer_.resolution(); }
    int Kopieen() const override { return printer_.copyCount(); }
    void ZetKopieen(int aantal) override { printer_.setCopyCount(aantal); }
    bool InFout() const override { return printer_.printerState() == QPrinter::Error; }

  private:
    QPrinter printer_;
};

class QtAfdrukken final : public platform::AfdrukModule {
  public:
    bool HeeftStandaardPrinter() override { return !QPrinterInfo::defaultPrinter().isNull(); }
    std::unique_ptr<platform::Printer> NieuwePrinter(bool volledigePagina) override {
        return std::make_unique<QtPrinter>(volledigePagina);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void* suite_afdrukken_module(int versie) {
    // One instance per process, owned by this module: callers must not delete it.
    static QtAfdrukken module;
    return versie == platform::AfdrukModule::Versie ? &module : nullptr;
}
