/*
 * Hands files and web addresses to the desktop, and prints text files through the print module.
 * One shared state picks the path: while recording is on, Open, OpenUrl and Print store the
 * request there and return true, otherwise they do the work. PrintTextFile does not look at that
 * state, so a direct call prints even while recording.
 */
#include "platform/DocumentOpener.h"

#include "platform/AfdrukModule.h"
#include "platform/CodePage.h"
#include "platform/Modules.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPagedPaintDevice>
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
    // Checked before recording, so a missing file gives false and leaves no record in a test
    // either.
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
    // Recorded before the module and printer are looked at, so a test needs neither.
    if (state().recording) {
        state().recorded.push_back({"print", path});
        return true;
    }
    AfdrukModule* module = Modules::Afdrukken();
    if (!module) {
        Modules::MeldOntbrekend(Modules::AfdrukNaam);
        return false;
    }
    if (!module->HeeftStandaardPrinter()) return false;
    return PrintTextFile(path, *module->NieuwePrinter(false));
}

bool DocumentOpener::PrintTextFile(const QString& path, Printer& printer) {
    const auto text = readText(path);
    if (!text) return false;
    QTextDocument doc;
    doc.setDefaultFont(QFont("Courier New", 10));
    doc.setPlainText(*text);
    doc.print(&printer.Apparaat());
    return !printer.InFout();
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
    // Switches recording off too; a reference taken from Recorded() stays valid and sees the
    // emptied list.
    state() = State{};
}

} // namespace platform
