#include "shell/HtmlHelp.h"

#include "shell/FormRegistry.h"
#include "shell/HelpPaginas.h"
#include "shell/HelpVenster.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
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
    // The pages of a first start may still be on their way to the disk.
    HelpPaginas::WachtOpPaginas();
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
    const bool nieuw = !venster;
    if (nieuw) venster = new HelpVenster(bestand, &MDIForm1::Instance());
    venster->ToonPagina(pad, ankerInPagina(pad, hekje < 0 ? QString() : onderwerp.mid(hekje + 1)));
    // A new window is placed once it has its size (its page shown, its first show done); a
    // window the user moved stays where it is.
    if (nieuw) PlaatsInWerkgebied(*venster);
    venster->show();
    if (nieuw) PlaatsInWerkgebied(*venster);
    venster->raise();
    venster->activateWindow();
    return venster;
}

void HtmlHelp::PlaatsInWerkgebied(QWidget& venster) {
    // At the right of the main window's work area, below its caption and menu bar, so the
    // screen it explains stays in view beside it as far as the area allows.
    QMdiArea* area = MDIForm1::Instance().MdiArea();
    if (!area || !area->isVisible()) return;
    const QRect werk(area->mapToGlobal(QPoint(0, 0)), area->size());
    // The frame the window system draws around it lies inside the area as well.
    const QRect buiten = venster.frameGeometry(), binnen = venster.geometry();
    const QMargins rand(binnen.left() - buiten.left(), binnen.top() - buiten.top(), buiten.right() - binnen.right(),
                        buiten.bottom() - binnen.bottom());
    const QSize grootte = venster.size().boundedTo(werk.size().shrunkBy(rand));
    venster.resize(grootte);
    venster.move(werk.right() + 1 - grootte.grownBy(rand).width(), werk.top());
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
