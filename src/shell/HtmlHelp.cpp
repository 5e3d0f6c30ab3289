#include "shell/HtmlHelp.h"

#include "shell/FormRegistry.h"
#include "shell/HelpPaginas.h"
#include "shell/HelpVenster.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The anchor as the page spells it: callers write some anchors in other capitals
// ("#Hiersubadm" for "HiersubAdm"), and the viewer matches anchors exactly.
QString ankerInPagina(const QString& pad, const QString& anker) {
    if (anker.isEmpty()) return anker;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return anker;
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression namen(QStringLiteral(R"((?:name|id)\s*=\s*["']([^"']+)["'])"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = namen.globalMatch(html); it.hasNext();) {
        const QString naam = it.next().captured(1);
        if (naam.compare(anker, Qt::CaseInsensitive) == 0) return naam;
    }
    return anker;
}

} // namespace

HtmlHelp::HtmlHelp() {
    setObjectName(QStringLiteral("HtmlHelp"));
}

HtmlHelp& HtmlHelp::Instance() {
    return FormRegistry::Get<HtmlHelp>();
}

void HtmlHelp::Koppel() {
    MenuRoute::ToonHelp = [](const QString& bestand, const QString& onderwerp) {
        Instance().DisplayTopic(bestand, onderwerp);
    };
}

QString HtmlHelp::ZoekPagina(const QString& bestand, const QString& pagina) {
    if (pagina.isEmpty() || pagina.contains('/') || pagina.contains('\\')) return {};
    const QDir map(HelpPaginas::Map(bestand));
    if (QFile::exists(map.filePath(pagina))) return map.filePath(pagina);
    for (const QString& naam : map.entryList(QDir::Files))
        if (naam.compare(pagina, Qt::CaseInsensitive) == 0) return map.filePath(naam);
    return {};
}

HelpVenster* HtmlHelp::DisplayTopic(const QString& bestand, const QString& onderwerp) {
    const qsizetype hekje = onderwerp.indexOf('#');
    const QString pagina = hekje < 0 ? onderwerp : onderwerp.left(hekje);
    const QString pad = ZoekPagina(bestand, pagina);
    if (pad.isEmpty()) return nullptr;

    QPointer<HelpVenster>& venster = vensters_[bestand.toUpper()];
    if (!venster) venster = new HelpVenster(bestand, &MDIForm1::Instance());
    venster->ToonPagina(pad, ankerInPagina(pad, hekje < 0 ? QString() : onderwerp.mid(hekje + 1)));
    venster->show();
    venster->raise();
    venster->activateWindow();
    return venster;
}

void HtmlHelp::HHClose() {
    for (auto& [bestand, venster] : vensters_)
        if (venster) venster->close();
    vensters_.clear();
}

std::vector<HelpVenster*> HtmlHelp::Vensters() const {
    std::vector<HelpVenster*> uit;
    for (const auto& [bestand, venster] : vensters_)
        if (venster && venster->isVisible()) uit.push_back(venster);
    return uit;
}
