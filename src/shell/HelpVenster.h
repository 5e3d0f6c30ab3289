#pragma once
// The help viewer: a window of the main window (so it stays above the screens) that shows
// the help pages of one help file, with the links between them working. The process-wide
// HtmlHelp opens it and closes it again at exit.

#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpVenster : public QWidget {
    Q_OBJECT
  public:
    // `bestand`: the help file whose pages it shows ("KELHELP.chm").
    HelpVenster(const QString& bestand, QWidget* eigenaar);

    QString Bestand() const { return bestand_; }
    // Shows the page (a file of the help file's folder) at the anchor ("" for the top).
    void ToonPagina(const QString& pad, const QString& anker);
    // The page shown: its file and the anchor, as "pad#anker" or "pad".
    QString Pagina() const;

    QTextBrowser* Browser = nullptr;

  private:
    QString bestand_;
};
