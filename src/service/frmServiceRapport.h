#pragma once
// The service report page: a portrait page of fixed boxes, labels and nine grids for one
// customer: the firm header, the customer block, the report header, seven machines a page, the
// check list, deliveries and services, notes, the direct-debit data and mandate text and the
// signature lines. The report-data window (frmPreServiceRapport) writes its variable cells and
// drives the output; the page fills the customer, firm and machine data itself, pages over the
// machines and captures itself into the page bitmap in mail-map (CreateServiceRapport).
//
// Service visits and the service report:
// - Report page `frmServiceRapport`: nine `FlexGrid`s and the labels at the design's twips;
//   `ZetMachineOpRapport` reads seven machines a page with their types in one query.
//   `CreateServiceRapport()` renders the page widget itself into a 756 x 1102 canvas (upper 450 rows
//   on the first call of a pair, the rest on the second) and saves it as BMP under
//   `BitmapNaam(pagina, totaal)`, the one rule for the capture and the scan; the customer record is
//   not changed. The firm header is the client's when this computer is `Installatie::ServiceServer`;
//   otherwise the maker's six lines. The installation settings `RapportLogo`, `RapportSlogan`,
//   `RapportIncassoID` and `RapportMakerRegel1` .. `6` supply the outside parties' texts
//   (`Installatie::Waarde`); an empty one stays blank. The direct-debit mandate names the firm from
//   its firm details (`overige`, read again each time the page opens).

#include "shell/Form.h"

#include <QImage>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frmServiceRapport : public Form {
    Q_OBJECT
  public:
    frmServiceRapport();

    platform::FlexGrid* MSHFlexGrid1 = nullptr; // machines
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // check list
    platform::FlexGrid* MSHFlexGrid3 = nullptr; // deliveries and services
    platform::FlexGrid* MSHFlexGrid4 = nullptr; // notes, times, initials
    platform::FlexGrid* MSHFlexGrid5 = nullptr; // customer
    platform::FlexGrid* MSHFlexGrid6 = nullptr; // direct-debit data
    platform::FlexGrid* MSHFlexGrid7 = nullptr; // report header
    platform::FlexGrid* MSHFlexGrid8 = nullptr; // firm header
    platform::FlexGrid* MSHFlexGrid9 = nullptr; // mandate text
    QFrame* Frame1 = nullptr;
    std::array<QLabel*, 11> Label1{};
    QLabel* Picture1 = nullptr; // the client firm's logo
    QLabel* Picture2 = nullptr;
    QPushButton* NextPage = nullptr;
    QPushButton* PreviousPage = nullptr;

    // The page size in twips once loaded, and the capture canvas in pixels.
    static constexpr int BreedteTwips = 11175, HoogteTwips = 16600;
    static constexpr int CanvasBreedte = 756, CanvasHoogte = 1102;

    // Fills the machine block for HuidigeRapportPagina and sets the page buttons.
    void ZetMachineOpRapport();
    void NextPage_Click();
    void PreviousPage_Click();
    // One half of the page as shown into the canvas: the upper part on the first call of a pair,
    // the lower part (the page shifted up 450 pixels) on the second; then the canvas is saved as
    // the page bitmap in mail-map. Nothing is written for a page number below 1.
    Q_INVOKABLE void CreateServiceRapport();
    // The bitmap of a report page: <program folder>/mail-map/<plan weeks>_<number>_<name>_<place>_
    // followed by the page number when the report has more than one page, and ".bmp"; the name
    // without slashes, commas and double quotes, and no blank beside an underscore. The scan
    // passes the same name to the print engine.
    static QString BitmapNaam(int pagina, int totaal);
    // True when this computer is the client firm's server (its firm header is shown).
    static bool OpKlantServer();

    int OpnameOffset = 0;
    const QImage& Canvas() const { return canvas_; }

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void RichtRapportIn();
    void KiesKop();
    QImage canvas_;
};
