/*
 * Shows local help pages in a text browser that fills its own window. ToonPagina and clicked links
 * both change the browser's source, and the title and Pagina follow that source.
 */
#include "shell/HelpVenster.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpVenster::HelpVenster(const QString& bestand, QWidget* eigenaar)
    : QWidget(eigenaar, Qt::Window), bestand_(bestand) {
    setObjectName(QStringLiteral("HelpVenster"));
    // Closing destroys the window, so a holder needs a guarded pointer such as the QPointer in
    // HtmlHelp.
    setAttribute(Qt::WA_DeleteOnClose);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("TextBrowser"));
    Browser->setOpenExternalLinks(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Browser);
    resize(640, 520);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        // A page without a title shows the help file's name instead.
        setWindowTitle(Browser->documentTitle().isEmpty() ? bestand_ : Browser->documentTitle());
    });
}

void HelpVenster::ToonPagina(const QString& pad, const QString& anker) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(pad).absoluteFilePath());
    // Set apart from the path, because fromLocalFile would take a '#' as part of the file name.
    if (!anker.isEmpty()) url.setFragment(anker);
    Browser->setSource(url);
    // setSource keeps the position when only the anchor differs from the page shown; the anchor
    // must still be scrolled to.
    if (!anker.isEmpty()) Browser->scrollToAnchor(anker);
}

QString HelpVenster::Pagina() const {
    const QUrl url = Browser->source();
    const QString pad = url.toLocalFile();
    return url.hasFragment() ? pad + '#' + url.fragment() : pad;
}
