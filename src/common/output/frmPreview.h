#pragma once
// The print preview "Printvoorbeeld": the pages of a bookkeeping report as the printer will print
// them, laid out by the print engine (Preview::ToonAfdruk). From here the report is printed,
// zoomed, opened in the word processor or spreadsheet program, made into a PDF, mailed, or laid
// out again in a smaller or larger font (kept per report kind). The screen branches on the menu
// code of the report that opened it. Keys: letters move the focus to the toolbar buttons, Home,
// End, PgUp and PgDn scroll and turn pages, Up and Down scroll while the preview has the focus,
// digits open another report through the home screen, Esc closes, F1 shows the help topic.
//
// Print engine, preview and work files:
// - Preview screen `frmPreview` (registered as "frmPreview"): the toolbar, zoom list, page tabs and
//   scroll bars of the original, measured in twips (15 a pixel, no 16-bit limit on the bars). The
//   page tabs are a `PaginaTabs` strip: `ZetPaginaTabs` gives it all pages at once, in a time that
//   does not grow with the pages. Font sizes per report kind: `frmPreview::FontSleutel(code)` gives
//   the settings key (`FontFactuur`, ...); the buttons move the size by 0.5 between 5.5 and 10.5.
//   Keys: a key-preview event filter on its controls; Up and Down (500 twips for every press and for
//   the release) come from `Command::ZetToetsHook`, an application event filter that acts only on
//   keys sent to the preview or one of its controls (the zoom list's popup too), never on other
//   screens (the mail composer keeps its arrows). The wheel: `MousewheelExt::Hook(form, rule)` with 4
//   × delta on the vertical bar, over any part of the preview. Digits 1, 2, 4-9 unload the preview
//   and call the home screen's `Q_INVOKABLE void Form_KeyDown(int KeyCode, int Shift)` by name; F1
//   calls `MenuRoute::ToonHelp("KELHELP.chm", "Printvoorbeeld.htm")`; "&Mailen" shows "frmSendMail"
//   by name (or the standard "not available" message). The company logo (`bedrijfslogo.jpg`) goes
//   into the document itself by the report kind's switch (`module1ext::LogoSchakelaars`, read by
//   `BedrijfsLogo::getlogo` from `TABELA`), never through the clipboard.

#include "common/output/PaginaTabs.h"
#include "common/output/RapportOpmaak.h"
#include "shell/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The page as the user sees it: page `Pagina()` of the report, stretched to the widget's size.
class PaginaBeeld : public QWidget {
    Q_OBJECT
  public:
    PaginaBeeld(const RapportOpmaak& opmaak, QWidget* parent);
    void ZetPagina(int index);
    int Pagina() const { return pagina_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    const RapportOpmaak& opmaak_;
    int pagina_ = 0;
};

class frmPreview : public Form {
    Q_OBJECT
    Q_PROPERTY(int cpAantalPages MEMBER cpAantalPages)
  public:
    frmPreview();
    ~frmPreview() override;

    // Pages of the current layout (printing and the PDF cover 1 to cpAantalPages).
    int cpAantalPages = 1;
    int ZoomPercentage = 100; // 30 to 200
    bool ZoomLijstBezig = false;

    // The report text being laid out (the hidden rich-text box of the screen).
    RapportOpmaak RichTextBox1;

    // Used by the print engine.
    void AddPage(int PageNumber);
    // One tab per page, the current tab kept within them.
    void ZetPaginaTabs(int aantal);
    void PictureShow();
    void SizePreview(int lWidth, int lHeight);
    // "&Excel" for the report being opened: off only for the kinds that write no spreadsheet.
    void ZetExcelVoorRapport();
    static bool HeeftSpreadsheet(const QString& code);
    // The report kind's font size in the settings (by menu code) into HuidigeFontGrootte, and
    // Label1's caption stored under that key.
    void GetFontGrootte();
    void SaveFontGrootte();
    // The settings key of a menu code; empty for a code without one.
    static QString FontSleutel(const QString& menuKnop);

    void VulZoomLijst();
    void ZoomIn();
    void ZoomOut();
    void ZetScrollBars();
    void PrintPaginas();
    void BladerToets(int KeyCode);
    void cmdBron_Click(int index);

    // Controls (twips in the comments are the design sizes).
    QWidget* picToolbar = nullptr;
    QPushButton* btnWord = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnPreview[3] = {};
    QComboBox* cboPercent = nullptr;
    QPushButton* cmdMailen = nullptr;
    QPushButton* cmdBron[2] = {};
    QPushButton* CmdClose = nullptr;
    QWidget* picParent = nullptr;
    PaginaBeeld* picChild = nullptr;
    QScrollBar* vscPreview = nullptr;
    QScrollBar* hscPreview = nullptr;
    QWidget* imgCorner = nullptr;
    PaginaTabs* TabPreview = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void bouwScherm();
    void plaatsControls();
    void plaatsViewport();
    void toonPagina(int index);
    void zoomGekozen();
    void kiesPagina();
    void btnWord_Click();
    void btnExcel_Click();
    void btnPDF_Click();
    void cmdMailen_Click();
    void CmdClose_Click();
    void wielGedraaid(int delta);
    // Screen-level keys; true when the screen was closed by the key.
    bool Form_KeyDown(int KeyCode, bool numeriek);
    // The control's own keys after the screen's; true when the key is consumed.
    bool controlToets(QObject* control, int KeyCode);

    QSize paginaTwips_{11906, 16838};
};
