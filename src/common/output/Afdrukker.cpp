/*
 * Keeps one printer and at most one open document for the whole process. Nearly every call goes
 * through maak, which makes the printer on first use and tries again on the next call as long as
 * there is no print module. Callers get a painter from Document, draw on it and close it with
 * EndDoc. The chosen orientation is held apart, so it can be set and read back without a printer.
 */
#include "common/output/Afdrukker.h"

#include "platform/AfdrukModule.h"
#include "platform/MessageService.h"
#include "platform/Modules.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <memory>

namespace Afdrukker {

namespace {

// The painter is declared after the printer it draws on, so at exit it is destroyed first.
std::unique_ptr<platform::Printer> printer;
std::unique_ptr<QPainter> document;
// Kept apart from the printer: it is set before a page is laid out, with or without a printer.
QPageLayout::Orientation orientatie = QPageLayout::Portrait;

platform::Printer* maak() {
    if (printer) return printer.get();
    platform::AfdrukModule* module = platform::Modules::Afdrukken();
    if (!module) return nullptr;
    // Pictures of whole pages are drawn from the paper's corner, as the reports place them.
    printer = module->NieuwePrinter(true);
    // Hands over an orientation chosen before the printer existed.
    printer->Apparaat().setPageOrientation(orientatie);
    return printer.get();
}

} // namespace

// Unlike the other queries, which use maak and stay silent, this one reports a missing module.
platform::Printer* Printer() {
    platform::Printer* p = maak();
    if (!p) platform::Modules::MeldOntbrekend(platform::Modules::AfdrukNaam);
    return p;
}

int Resolutie() {
    platform::Printer* p = maak();
    return p ? p->Resolutie() : 600;
}

bool InFout() {
    platform::Printer* p = maak();
    return !p || p->InFout();
}

void NaarPdfBestand(const QString& pad) {
    if (platform::Printer* p = maak()) p->NaarPdfBestand(pad);
}

QSize PaginaTwips() {
    const platform::Printer* p = maak();
    const QPageLayout vel = p ? printer->Apparaat().pageLayout()
                              : QPageLayout(QPageSize(QPageSize::A4), orientatie, QMarginsF());
    // In millimetres: points are whole numbers in the page layout (A4 would be 595 by 842).
    const QRectF r = vel.fullRect(QPageLayout::Millimeter);
    // A twip is 1/1440 inch: 210 mm / 25.4 * 1440 = 11905.5, rounded to 11906.
    return {int(std::lround(r.width() / 25.4 * 1440)), int(std::lround(r.height() / 25.4 * 1440))};
}

void ZetOrientatie(int o) {
    orientatie = o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (platform::Printer* p = maak()) p->Apparaat().setPageOrientation(orientatie);
}

int Orientatie() {
    const platform::Printer* p = maak();
    const auto o = p ? printer->Apparaat().pageLayout().orientation() : orientatie;
    return o == QPageLayout::Landscape ? 2 : 1;
}

QPainter* Document() {
    // An active painter is handed out again, so successive calls draw in the same document.
    if (document && document->isActive()) return document.get();
    platform::Printer* p = Printer();
    if (!p) return nullptr;
    document = std::make_unique<QPainter>();
    if (!document->begin(&p->Apparaat())) {
        // A painter that could not begin is dropped, so the next call starts afresh.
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
    // The document must end while its printer still exists.
    EndDoc();
    printer.reset();
    orientatie = QPageLayout::Portrait;
}

} // namespace Afdrukker
