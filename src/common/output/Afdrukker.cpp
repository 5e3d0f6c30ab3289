#include "common/output/Afdrukker.h"

#include "platform/MessageService.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>

namespace Afdrukker {

namespace {

std::unique_ptr<QPrinter> printer;
std::unique_ptr<QPainter> document;

void maak() {
    if (printer) return;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
    }
    printer->setPageOrientation(QPageLayout::Portrait);
    // Pictures of whole pages are drawn from the paper's corner, as the reports place them.
    printer->setFullPage(true);
}

} // namespace

QPrinter& Printer() {
    maak();
    return *printer;
}

void NaarPdfBestand(const QString& pad) {
    maak();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pad);
}

QSize PaginaTwips() {
    // In millimetres: points are whole numbers in the page layout (A4 would be 595 by 842).
    const QRectF r = Printer().pageLayout().fullRect(QPageLayout::Millimeter);
    return {int(std::lround(r.width() / 25.4 * 1440)), int(std::lround(r.height() / 25.4 * 1440))};
}

void ZetOrientatie(int orientatie) {
    Printer().setPageOrientation(orientatie == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Orientatie() {
    return Printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

QPainter* Document() {
    if (document && document->isActive()) return document.get();
    document = std::make_unique<QPainter>();
    if (!document->begin(&Printer())) {
        document.reset();
        return nullptr;
    }
    return document.get();
}

bool DocumentOpen() {
    return document && document->isActive();
}

void EndDoc() {
    if (document && document->isActive()) document->end();
    document.reset();
}

void MeldPrinterFout() {
    platform::MessageService::MsgBox(
        QStringLiteral("Controleer of er een printer is ge\u00efnstalleerd. Is er een printer ge\u00efnstalleerd, ") +
            QStringLiteral("open dan de eigenschappen van de printer, kijk of de printer aan staat en ") +
            QStringLiteral("papier heeft en druk opnieuw af."),
        platform::vbOKOnly, QStringLiteral("Printerfout"));
}

void Reset() {
    EndDoc();
    printer.reset();
}

} // namespace Afdrukker
