#include "platform/DocumentOpener.h"

#include "platform/CodePage.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QUrl>
#include <optional>

namespace platform {

namespace {
struct State {
    bool recording = false;
    std::deque<OpenedDocument> recorded;
};
State& state() {
    static State s;
    return s;
}

std::optional<QString> readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return CodePage::Utf8OfWindows1252(f.readAll());
}
} // namespace

bool DocumentOpener::Open(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    if (state().recording) {
        state().recorded.push_back({"open", path});
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DocumentOpener::OpenUrl(const QString& url) {
    if (state().recording) {
        state().recorded.push_back({"open", url});
        return true;
    }
    return QDesktopServices::openUrl(QUrl(url));
}

bool DocumentOpener::Print(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    if (state().recording) {
        state().recorded.push_back({"print", path});
        return true;
    }
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinter::HighResolution);
    return PrintTextFile(path, printer);
}

bool DocumentOpener::PrintTextFile(const QString& path, QPrinter& printer) {
    const auto text = readText(path);
    if (!text) return false;
    QTextDocument doc;
    doc.setDefaultFont(QFont("Courier New", 10));
    doc.setPlainText(*text);
    doc.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void DocumentOpener::SetRecording(bool on) {
    state().recording = on;
}
bool DocumentOpener::IsRecording() {
    return state().recording;
}
const std::deque<OpenedDocument>& DocumentOpener::Recorded() {
    return state().recorded;
}
void DocumentOpener::Reset() {
    state() = State{};
}

} // namespace platform
