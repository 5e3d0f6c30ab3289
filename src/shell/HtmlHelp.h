#pragma once
// The process-wide help object: opens a page of a product's help file in that file's help
// window above the main window (what the screens' F1 and the Help items ask for through
// MenuRoute::ToonHelp), and closes every help window of the process at exit (HHClose).
// The pages lie in the program folder (HelpPaginas); a page is found without regard to
// letter case and keeps its anchor ("DebiteurenGegevens.htm#Hierdebet").
//
// Help, the update check and the developer's tools:
// - Help: first start (`EersteStart::VulProgrammaMap`) writes one short page per topic name the
//   screens use (`HelpPaginas`, UTF-8 with its charset declared) into a folder per help file in the
//   program folder: `KELHELP/` for "KELHELP.chm", `DUVAHELP/` for "DUVAHELP.chm"; a page already
//   there is left alone. The start does not wait for the pages to reach the disk (a thread of their
//   own syncs and names them); a page is looked up only once they have their names. `HtmlHelp`
//   (one instance, `HtmlHelp::Instance()`) sets the hook `MenuRoute::ToonHelp(file, page)` that F1
//   and the Help items call: the page (letter case ignored, "#anchor" kept, the anchor too found
//   without regard to case) opens in that file's `HelpVenster`, a `QTextBrowser` window owned by
//   the main window so it stays above the screens (a new one opens at the right of the work area,
//   below the caption and menu bar); a missing file or page opens
//   nothing and says nothing. `HtmlHelp::HHClose()` closes every help window; the main window's close
//   and "Afsluiten" call it before the screens close.

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

class HelpVenster;

class HtmlHelp : public QObject {
    Q_OBJECT
  public:
    HtmlHelp();
    // The one instance, made on first use.
    static HtmlHelp& Instance();
    // Lets MenuRoute::ToonHelp open pages here; the main window does this when it is made.
    static void Koppel();

    // Opens `onderwerp` (a page name, optionally "#" and an anchor) of the help file `bestand`
    // ("KELHELP.chm", "DUVAHELP.chm") in that file's help window, made on first use as a
    // window of the main window. A missing file or page opens nothing and says nothing.
    // Returns the window shown, or nullptr.
    HelpVenster* DisplayTopic(const QString& bestand, const QString& onderwerp);

    // Closes every help window of the process; never reports anything and may be called when
    // none is open or again.
    void HHClose();

    // The help windows open now.
    std::vector<HelpVenster*> Vensters() const;

    // The file of a page of a help file, letter case ignored; "" when there is none.
    static QString ZoekPagina(const QString& bestand, const QString& pagina);

  private:
    static void PlaatsInWerkgebied(QWidget& venster);
    std::map<QString, QPointer<HelpVenster>> vensters_; // by help file, upper case
};
