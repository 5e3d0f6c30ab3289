#pragma once
// Stand-ins for the screens around the preview, under the names the preview reaches them by: a
// report screen with its grid, the home screen's key handler, the mail composer, and the
// service report's two screens that make its page bitmaps.

#include "platform/FlexGrid.h"
#include "shell/Form.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <vector>

// A report screen with a grid "MSHFlexGrid1".
class RapportScherm : public Form {
    Q_OBJECT
  public:
    explicit RapportScherm(const QString& naam) : Form(naam) {
        resize(500, 300);
        MSHFlexGrid1 = new platform::FlexGrid(this);
        MSHFlexGrid1->setObjectName("MSHFlexGrid1");
        MSHFlexGrid1->setGeometry(0, 0, 400, 200);
    }
    platform::FlexGrid* MSHFlexGrid1 = nullptr;
};

// One class per name, as the form registry keeps one instance per class.
class RapportSchermFactuur : public RapportScherm {
  public:
    RapportSchermFactuur() : RapportScherm("frmFactuurBekijkenNew") {}
};
class RapportSchermBalans : public RapportScherm {
  public:
    RapportSchermBalans() : RapportScherm("frmPeriodeBalansNew") {}
};
class RapportSchermMail : public RapportScherm {
  public:
    RapportSchermMail() : RapportScherm("frmSendMail") {}
};
class RouteLijstScherm : public RapportScherm {
  public:
    RouteLijstScherm() : RapportScherm("frmRoutelijstNew") {
        MSHFlexGrid3 = new platform::FlexGrid(this);
        MSHFlexGrid3->setObjectName("MSHFlexGrid3");
        MSHFlexGrid3->setGeometry(0, 220, 400, 60);
    }
    platform::FlexGrid* MSHFlexGrid3 = nullptr;
};

// The bookkeeping home screen's key handler, as the preview's digits call it.
class ThuisScherm : public Form {
    Q_OBJECT
  public:
    ThuisScherm() : Form("frmBoekhouding") {}
    Q_INVOKABLE void Form_KeyDown(int KeyCode, int Shift) { toetsen.push_back({KeyCode, Shift}); }
    std::vector<std::pair<int, int>> toetsen;
};

// The service report's page screen: each capture writes the page bitmap of the machine page the
// data screen shows, and "Vlg Pagina" turns the page.
class ServiceRapportScherm : public Form {
    Q_OBJECT
  public:
    ServiceRapportScherm() : Form("frmServiceRapport") {
        auto* knop = new QPushButton("Vlg Pagina", this);
        knop->setObjectName("NextPage");
        connect(knop, &QPushButton::clicked, this, [this] { ++volgende; });
    }
    Q_INVOKABLE void CreateServiceRapport();
    QString map, naam; // mail folder and the name before the page number
    int paginas = 1;   // pages of the report
    int volgende = 0;  // presses of "Vlg Pagina"
    int opnames = 0;
};

class PreServiceRapportScherm : public Form {
    Q_OBJECT
    Q_PROPERTY(int TotaalRapportPaginas MEMBER TotaalRapportPaginas)
    Q_PROPERTY(int cpPaginaNr MEMBER cpPaginaNr)
  public:
    PreServiceRapportScherm() : Form("frmPreServiceRapport") {}
    int TotaalRapportPaginas = 1;
    int cpPaginaNr = 1;
};
