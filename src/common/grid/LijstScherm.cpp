#include "common/grid/LijstScherm.h"

#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"
#include "shell/Product.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

using platform::FlexGrid;

LijstKolom SleutelKolom(const QString& veld, const QString& kop, int breedte, int uitlijning) {
    LijstKolom k;
    k.kop = kop;
    k.breedte = breedte;
    k.uitlijning = uitlijning;
    k.veld = veld;
    k.sleutel = true;
    return k;
}

LijstScherm::LijstScherm(const QString& naam, const QStringList& knoppen) : Form(naam) {
    resize(platform::Twips::ToPixels(9000), platform::Twips::ToPixels(5000));
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    for (int i = 0; i < knoppen.size(); ++i) {
        auto* b = new QPushButton(knoppen[i], this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        knoppen_.push_back(b);
    }
    SchikKnoppen();
}

LijstScherm::~LijstScherm() {
    // The controller lets go of the grid while both still stand.
    clsmshflexgrid.SetFlexGridControl(nullptr, nullptr);
}

QPushButton* LijstScherm::Knop(int index) const {
    return index >= 0 && index < int(knoppen_.size()) ? knoppen_[index] : nullptr;
}

std::vector<QAbstractButton*> LijstScherm::Command1() {
    return {knoppen_.begin(), knoppen_.end()};
}

void LijstScherm::MSHFlexGrid1_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == GridToetsen::vbKeyF1) {
        KeyCode = 0;
        const QString onderwerp = HelpOnderwerp();
        if (!onderwerp.isEmpty() && MenuRoute::ToonHelp) {
            const bool service = MDIForm1::Instance().Tag == QLatin1String(TagService);
            MenuRoute::ToonHelp(service ? QStringLiteral("DUVAHELP.chm") : QStringLiteral("KELHELP.chm"),
                                onderwerp);
        }
    }
}

void LijstScherm::Command1_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    QPushButton* knop = Knop(Index);
    if (!knop) return;
    if (KeyCode == GridToetsen::vbKeyReturn) {
        KeyCode = 0;
        knop->click();
    } else if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else {
        module1ext::SneltoetsNaarKnop(KeyCode, *knop);
    }
}

bool LijstScherm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < int(knoppen_.size()); ++i) {
            if (watched != knoppen_[i]) continue;
            const auto* ke = static_cast<QKeyEvent*>(event);
            int code = GridToetsen::KeyCode(*ke);
            if (code == 0) return false;
            Command1_KeyDown(i, code, GridToetsen::Shift(*ke));
            return code == 0;
        }
    }
    return Form::eventFilter(watched, event);
}

void LijstScherm::SchikKnoppen() {
    constexpr int marge = 4, hoogte = 25;
    const int n = int(knoppen_.size());
    const int rij = n > 0 ? hoogte + 2 * marge : 0;
    MSHFlexGrid1->setGeometry(0, 0, width(), std::max(0, height() - rij));
    if (n == 0) return;
    const int breedte = std::clamp((width() - marge * (n + 1)) / n, 1, platform::Twips::ToPixels(1500));
    // Each button keeps its place in the row; one whose caption needs more room gets it, and the
    // buttons after it move along, so no caption is cut.
    int x = marge;
    for (int i = 0; i < n; ++i) {
        const int eigen =
            knoppen_[i]->isVisibleTo(this) ? std::max(breedte, knoppen_[i]->sizeHint().width()) : breedte;
        knoppen_[i]->setGeometry(x, height() - hoogte - marge, eigen, hoogte);
        x += eigen + marge;
    }
}

void LijstScherm::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    SchikKnoppen();
}

void LijstScherm::ZetKolommen() {
    const auto kolommen = Kolommen();
    Q_ASSERT(!kolommen.empty() && kolommen.back().sleutel); // rules find a row by its last cell
    ZetKolommen(kolommen);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->SetRedraw(true);
}

void LijstScherm::ZetKolommen(std::span<const LijstKolom> kolommen) {
    auto* g = MSHFlexGrid1;
    const bool redraw = g->Redraw();
    g->SetRedraw(false);
    g->SetCols(int(kolommen.size()));
    // The data row is made anew: the one of the list before keeps the colours it got there (the
    // current row's paint, a print's marks), which a fill writing its texts in place leaves.
    g->SetRows(1);
    g->SetRows(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    for (int c = 0; c < int(kolommen.size()); ++c) {
        const LijstKolom& k = kolommen[c];
        g->SetTextMatrix(0, c, k.kop);
        g->SetColWidth(c, k.breedte);
        g->SetColAlignment(c, k.uitlijning);
        g->SetColData(c, k.lengte);
        g->SetTextMatrix(1, c, {});
    }
    g->SetRow(1);
    g->SetRedraw(redraw);
}

void LijstScherm::MaakLeeg() {
    VulRijen(std::vector<QStringList>{});
}

template <class Lees> void LijstScherm::Vul(Lees&& lees, int aantal, bool legeRegelOnder) {
    auto* g = MSHFlexGrid1;
    const int cols = g->Cols();
    g->SetRedraw(false);
    g->VulRijen(1, std::max(aantal + (legeRegelOnder ? 1 : 0), 1),
                [&](int r, int c) { return r < aantal && c < cols ? lees(r, c) : QString(); });
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
}

namespace {
QString Tekst(const LijstKolom& k, const QVariant& v) {
    if (k.opmaak) return k.opmaak(v);
    return v.isNull() ? QString() : v.toString();
}
} // namespace

void LijstScherm::VulRijen(const std::vector<QStringList>& rijen, bool legeRegelOnder) {
    Vul([&](int r, int c) { return rijen[r].value(c); }, int(rijen.size()), legeRegelOnder);
}

void LijstScherm::VulRijen(int aantal, const std::function<QString(int, int)>& tekst, bool legeRegelOnder) {
    Vul(tekst, aantal, legeRegelOnder);
}

void LijstScherm::VulRijen(platform::RecordSet& rs, bool legeRegelOnder) {
    const auto kolommen = Kolommen();
    // Field positions are looked up once, not per row.
    std::vector<int> plek;
    for (const LijstKolom& k : kolommen)
        plek.push_back(k.veld.isEmpty() ? -1 : rs.Index(k.veld));
    std::vector<QStringList> rijen;
    rijen.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList rij;
        rij.reserve(qsizetype(kolommen.size()));
        for (size_t c = 0; c < kolommen.size(); ++c)
            rij << (plek[c] < 0 ? QString() : Tekst(kolommen[c], rs.Value(plek[c])));
        rijen.push_back(std::move(rij));
    }
    VulRijen(rijen, legeRegelOnder);
}

void LijstScherm::VulRijen(QSqlQuery& cursor, bool legeRegelOnder) {
    const auto kolommen = Kolommen();
    // Field positions are looked up once, not per row.
    std::vector<int> plek;
    const QSqlRecord kop = cursor.record();
    for (const LijstKolom& k : kolommen)
        plek.push_back(k.veld.isEmpty() ? -1 : kop.indexOf(k.veld));
    // The texts go straight into the grid's cells (the rows it has are written in place), as
    // VulRijen of a list of rows leaves them: every row's cells, at least one row.
    auto* g = MSHFlexGrid1;
    const int cols = std::min(g->Cols(), int(kolommen.size()));
    g->SetRedraw(false);
    {
        FlexGrid::Aanvulling rijen(*g, 1);
        while (cursor.next()) {
            const size_t r = rijen.Nieuw();
            for (int c = 0; c < cols; ++c)
                if (plek[size_t(c)] >= 0)
                    rijen.Tekst(r, c) = Tekst(kolommen[size_t(c)], cursor.value(plek[size_t(c)]));
        }
        if (legeRegelOnder || rijen.Rijen() == 0) rijen.Nieuw();
        rijen.Klaar();
    }
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
}

void LijstScherm::Koppel(FlexGrid* grid) {
    clsmshflexgrid.SetFlexGridControl(grid, this);
}

void LijstScherm::Form_Load() {
    // A button a screen turns off for the time of one step (Wijzigen while its change is open)
    // would stay off at every later opening when the screen was closed in that step: every opening
    // starts from the buttons as the screen was built, before its own load decides.
    if (knopAanBijBouw_.empty())
        for (QPushButton* b : knoppen_)
            knopAanBijBouw_.push_back(b->isEnabled());
    else
        for (size_t i = 0; i < knoppen_.size(); ++i)
            knoppen_[i]->setEnabled(knopAanBijBouw_[i]);
    module1ext::ZetSchermStatus(*this, Status());
    Koppel(MSHFlexGrid1);
    ZetKolommen();
    Scherm_Load();
}

void LijstScherm::Form_Unload() {
    Scherm_Unload();
    clsmshflexgrid.SetFlexGridControl(nullptr, nullptr);
}

void LijstScherm::OpenNieuweRegel(bool magDoorgaan) {
    module1ext::HuidigeActie = QStringLiteral("Invoeren");
    MSHFlexGrid1->SetCol(0);
    module1ext::RegelOpen = true;
    module1ext::TypenToegestaan = true;
    module1ext::LijstModus = false;
    if (magDoorgaan) module1ext::MagDoorgaan = true;
    clsmshflexgrid.Tb_KeyDown(GridToetsen::vbKeyInsert, 0);
    MSHFlexGrid1->setFocus();
}

void LijstScherm::OpenRegelVoorWijzigen(bool magDoorgaan, bool regelOpen) {
    module1ext::HuidigeActie = QStringLiteral("Wijzigen");
    module1ext::RegelOpen = regelOpen;
    module1ext::LijstModus = false;
    module1ext::TypenToegestaan = true;
    if (magDoorgaan) module1ext::MagDoorgaan = true;
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell();
}
