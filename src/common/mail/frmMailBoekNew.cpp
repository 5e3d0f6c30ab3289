#include "common/mail/frmMailBoekNew.h"

#include "common/mail/MailMap.h"
#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/mCommon.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
using platform::Twips::ToPixels;

namespace {

constexpr qint64 Mark = clsFlexgridTest::KleurGekozen;

// Looks a route list's mechanic up by abbreviation, as every look-up does while the mail book
// is open; an abbreviation no mechanic has gets the look-up's own message box.
std::optional<MailMap::Monteur> zoekMonteur(const QString& afkorting) {
    if (afkorting.isEmpty()) {
        NietGevonden = 1;
        return std::nullopt;
    }
    std::optional<QSqlQuery> q;
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        q = DatabaseVerbinding->Query(
            QStringLiteral(
                "SELECT MonteurKort, MonteurNaam, MonteurTelefoon FROM Monteur WHERE MonteurKort = ? "
                "ORDER BY ID"),
            {afkorting});
    if (q && q->next()) {
        MonteurGegevens.Kort = q->value(0).toString();
        MonteurGegevens.Naam = q->value(1).toString();
        MonteurGegevens.Telefoon = q->value(2).toString();
        NietGevonden = 0;
        return MailMap::Monteur{MonteurGegevens.Kort, MonteurGegevens.Naam, MonteurGegevens.Telefoon};
    }
    platform::MessageService::MsgBox(QStringLiteral("Monteur: het Monteurnummer (") + afkorting +
                                         QStringLiteral(") komt niet voor"),
                                     platform::vbOKOnly);
    NietGevonden = 1;
    return std::nullopt;
}

} // namespace

frmMailBoekNew::frmMailBoekNew() : Form(QStringLiteral("frmMailBoekNew")) {
    setWindowTitle(QStringLiteral("Mailboek"));
    setFixedSize(ToPixels(8300 - 120), ToPixels(7300 - 450));
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(0, 0, ToPixels(8140), ToPixels(2415));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->setGeometry(0, ToPixels(2400), ToPixels(8160), ToPixels(2175));
    MSHFlexGrid3 = new FlexGrid(this);
    MSHFlexGrid3->setObjectName(QStringLiteral("MSHFlexGrid3"));
    MSHFlexGrid3->setGeometry(0, ToPixels(4560), ToPixels(8160), ToPixels(1935));
    const char* bijschriften[] = {"Afsluiten", "Verwijder", "Relatie Mailen"};
    const int links[] = {2400, 1200, 0};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QLatin1String(bijschriften[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setGeometry(ToPixels(links[i]), height() - ToPixels(650 - 450 + 255), ToPixels(1215),
                       ToPixels(255) + 6);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, 13); });
        knoppen_.push_back(b);
    }
    setTabOrder(MSHFlexGrid1, MSHFlexGrid2);
    setTabOrder(MSHFlexGrid2, MSHFlexGrid3);
    for (FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    for (auto* b : knoppen_)
        b->installEventFilter(this);
}

std::vector<QAbstractButton*> frmMailBoekNew::Command1() {
    return knoppen_;
}

void frmMailBoekNew::RegistreerMenuHandlers() {
    auto& main = MDIForm1::Instance();
    main.SetMenuHandler(QStringLiteral("mnuMailmenu1VerwijderRegel"),
                        [] { FormRegistry::Get<frmMailBoekNew>().mnuMailmenu1VerwijderRegel_click(); });
    main.SetMenuHandler(QStringLiteral("mnuMailmenu2VerwijderRegel"),
                        [] { FormRegistry::Get<frmMailBoekNew>().mnuMailmenu2VerwijderRegel_Click(); });
}

// --- load -------------------------------------------------------------------------------------

void frmMailBoekNew::Form_Load() {
    MonteurOpAfkorting = true;
    ZetSchermStatus(*this, 0, true, true, QString(), true, QString(), 0, false, false);
    HuidigeLijst = 0;
    KoppenServiceRapporten();
    KoppenRouteLijsten();
    KoppenMailAdressen();
    if (auto* v = Venster(); v && FormRegistry::Find<MDIForm1>())
        v->move(v->x(),
                MDIForm1::Instance().MdiArea()->y() + ToPixels(100) - MDIForm1::Instance().MdiArea()->y());
    LeesMailMap();
    LeesAdresBoek();
    LijstMouseUp(MSHFlexGrid1, int(Qt::LeftButton));
    RegistreerMenuHandlers();
}

void frmMailBoekNew::Form_Unload() {
    clsmshflexgrid.SetFlexGridControl(nullptr, nullptr);
    MonteurOpAfkorting = false;
    HuidigeMenuKnop.clear();
    MonteurGegevens.Kort.clear();
    MDIForm1::Instance().VerwijderMededeling();
}

void frmMailBoekNew::ZetLijst(FlexGrid* g, const QStringList& koppen, const std::vector<int>& breedtes) {
    g->SetRedraw(false);
    g->SetCols(5);
    g->SetRows(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    for (int c = 0; c < 5; ++c) {
        g->SetTextMatrix(0, c, koppen[c]);
        g->SetColWidth(c, breedtes[size_t(c)]);
        g->SetColAlignment(c, FlexGrid::flexAlignLeftCenter);
    }
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < 5; ++c)
            g->SetTextMatrix(r, c, QString());
    g->SetBackColor(clsFlexgridTest::KleurGrid);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setShowGrid(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
    if (GridKolomIndex > 4) GridKolomIndex = 0;
}

void frmMailBoekNew::KoppenServiceRapporten() {
    ZetLijst(MSHFlexGrid1, {"Planweek", "RelatieNr", "RelatieNaam", "WoonPlaats", "ID"},
             {1100, 1100, 2800, 2800, 1});
}

void frmMailBoekNew::KoppenRouteLijsten() {
    ZetLijst(MSHFlexGrid2,
             {"Datum Routelijst", "ID", "Monteur Routelijst", "Telefoonnummer/Faxnummer", "ID "},
             {1800, 400, 3200, 2350, 1});
}

void frmMailBoekNew::KoppenMailAdressen() {
    ZetLijst(MSHFlexGrid3, {"ID", "Naam", "Mail-adres", "Omschrijving", "ID"}, {500, 2500, 2400, 2400, 1});
}

// Rows 1..n hold the items; a list without items keeps its one empty data row.
void frmMailBoekNew::VulLijst(FlexGrid* g, const std::vector<QStringList>& rijen) {
    g->SetRedraw(false);
    g->SetRows(1 + std::max<int>(1, int(rijen.size())));
    for (int r = 0; r < int(rijen.size()); ++r)
        for (int c = 0; c < 5; ++c)
            g->SetTextMatrix(r + 1, c, rijen[size_t(r)].value(c));
    g->SetRow(1);
    g->SetRedraw(true);
}

void frmMailBoekNew::LeesMailMap() {
    const QStringList namen = QDir(MailMap::Pad()).entryList(QDir::Files, QDir::Name);
    const MailMap::Resultaat r = MailMap::Verdeel(namen, zoekMonteur);
    for (const QString& afkorting : r.onbekendeAfkortingen) {
        MDIForm1::Instance().Mededeling(QStringLiteral("U ziet niet alle regels omdat de afkorting ") +
                                            afkorting +
                                            QStringLiteral(" niet voorkomt in de tabel medewerker. "),
                                        Kleur::Groen, Kleur::Zwart, 0);
        MonteurGegevens = {};
    }
    VulLijst(MSHFlexGrid1, r.rapporten);
    VulLijst(MSHFlexGrid2, r.routeLijsten);
}

void frmMailBoekNew::LeesAdresBoek() {
    // A missing or unreadable address book gives an empty address list.
    std::vector<QStringList> rijen;
    if (auto rs = mailAdres_.Getmailadres(0)) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rijen.push_back({rs->Value("ID").toString(), rs->Value("Naam").toString(),
                             rs->Value("mailadres").toString(), rs->Value("Omschrijving").toString(),
                             QString::number(rijen.size() + 1)});
    }
    VulLijst(MSHFlexGrid3, rijen);
    MSHFlexGrid3->SetRowSel(1);
}

// --- marks and lists ----------------------------------------------------------------------------

bool frmMailBoekNew::IsGemarkeerd(const FlexGrid* g, int rij) const {
    auto* lijst = const_cast<FlexGrid*>(g);
    const int r = lijst->Row(), c = lijst->Col();
    lijst->SetRow(rij);
    lijst->SetCol(0);
    const bool mark = lijst->CellForeColor() == Mark;
    lijst->SetRow(r);
    lijst->SetCol(c);
    return mark;
}

std::vector<MailVoorinvulling::LijstRij> frmMailBoekNew::LijstRijen(int lijst) const {
    const FlexGrid* g = lijst == 1 ? MSHFlexGrid1 : MSHFlexGrid2;
    std::vector<MailVoorinvulling::LijstRij> uit;
    for (int r = 1; r < g->Rows(); ++r) {
        MailVoorinvulling::LijstRij rij;
        for (int c = 0; c < 4; ++c)
            rij.kolommen << g->TextMatrix(r, c);
        rij.gemarkeerd = IsGemarkeerd(g, r);
        uit.push_back(rij);
    }
    return uit;
}

std::pair<QString, QString> frmMailBoekNew::GekozenAdres() const {
    const int r = std::clamp(MSHFlexGrid3->RowSel(), 1, std::max(1, MSHFlexGrid3->Rows() - 1));
    return {MSHFlexGrid3->TextMatrix(r, Naam), MSHFlexGrid3->TextMatrix(r, MailAdresKolom)};
}

void frmMailBoekNew::KoppelController(FlexGrid* lijst) {
    if (clsmshflexgrid.FlexGridControl() != lijst) clsmshflexgrid.SetFlexGridControl(lijst, this);
    // The screen sees keys before its controls, also those typed in the controller's edit box.
    if (auto* tb = clsmshflexgrid.EditBox()) tb->installEventFilter(this);
    lijst->viewport()->installEventFilter(this);
}

void frmMailBoekNew::LijstMouseUp(FlexGrid* lijst, int Button) {
    if (Button != int(Qt::LeftButton)) return;
    GridKolomIndex = 0;
    KoppelController(lijst);
    if (lijst->Rows() - 1 > 1) clsmshflexgrid.fg_EnterCell();
}

void frmMailBoekNew::ToggleMark(FlexGrid* lijst) {
    KoppelController(lijst);
    clsmshflexgrid.SelecteerRegelsVoorAfdrukken();
}

// --- buttons ----------------------------------------------------------------------------------

void frmMailBoekNew::Command1_KeyDown(int Index, int KeyCode) {
    if (KeyCode != 13) return;
    switch (Index) {
    case 0:
        Unload();
        break;
    case 1:
        Verwijder();
        break;
    case 2:
        RelatieMailen();
        break;
    default:
        break;
    }
}

void frmMailBoekNew::Verwijder() {
    auto heeftMark = [this](FlexGrid* g) {
        for (int r = 1; r < g->Rows(); ++r)
            if (IsGemarkeerd(g, r)) return r;
        return 0;
    };
    if (const int r = heeftMark(MSHFlexGrid1);
        r > 0 && (!MSHFlexGrid1->TextMatrix(r, 0).isEmpty() || !MSHFlexGrid1->TextMatrix(r, 1).isEmpty())) {
        mnuMailmenu1VerwijderRegel_click();
        KoppelController(MSHFlexGrid1);
        clsmshflexgrid.fg_EnterCell();
        if (MSHFlexGrid1->Rows() - 1 <= 1) {
            MSHFlexGrid2->setFocus();
            KoppelController(MSHFlexGrid2);
            clsmshflexgrid.fg_EnterCell();
        }
        return;
    }
    if (const int r = heeftMark(MSHFlexGrid2);
        r > 0 && (!MSHFlexGrid2->TextMatrix(r, 0).isEmpty() || !MSHFlexGrid2->TextMatrix(r, 1).isEmpty())) {
        mnuMailmenu2VerwijderRegel_Click();
        KoppelController(MSHFlexGrid2);
        clsmshflexgrid.fg_EnterCell();
        if (MSHFlexGrid2->Rows() - 1 <= 1) {
            MSHFlexGrid3->setFocus();
            KoppelController(MSHFlexGrid3);
            clsmshflexgrid.fg_EnterCell();
        }
    }
}

void frmMailBoekNew::RelatieMailen() {
    AfspraakMailen = false;
    bool mark1 = false, mark2 = false;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        mark1 = mark1 || IsGemarkeerd(MSHFlexGrid1, r);
    for (int r = 1; r < MSHFlexGrid2->Rows(); ++r)
        mark2 = mark2 || IsGemarkeerd(MSHFlexGrid2, r);
    if (mark1 && mark2) {
        for (FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2}) {
            KoppelController(g);
            clsmshflexgrid.DeselectGeselecteerd();
        }
        clsmshflexgrid.fg_EnterCell();
        MDIForm1::Instance().Mededeling(QString::fromUtf8(BeideGemarkeerd), Kleur::Groen, Kleur::Zwart, 0);
        return;
    }
    if (auto* mail = MenuRoute::Scherm(QStringLiteral("frmSendMail"))) {
        mail->Unload();
        mail->Show();
    }
}

// --- deleting ---------------------------------------------------------------------------------

QString frmMailBoekNew::RapportPad(int r) const {
    QStringList k;
    for (int c = 0; c < 4; ++c)
        k << MSHFlexGrid1->TextMatrix(r, c);
    return MailVoorinvulling::RapportBestand(platform::ProgramFolder::Path(), k);
}

QString frmMailBoekNew::RoutePad(int r) const {
    // Blanks are taken out of the file name only, never out of the program folder's path.
    QString naam =
        MSHFlexGrid2->TextMatrix(r, 0) + '_' + MSHFlexGrid2->TextMatrix(r, 1) + QStringLiteral("_.pdf");
    naam.remove(QLatin1Char(' '));
    return QDir(MailMap::Pad()).filePath(naam);
}

void frmMailBoekNew::VerwijderGemarkeerd(FlexGrid* g, int sleutelKolom, bool rapport) {
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (r >= g->Rows()) continue;
        g->SetRow(r);
        g->SetCol(2);
        if (g->TextMatrix(r, sleutelKolom).isEmpty() || !IsGemarkeerd(g, r)) continue;
        const QString pad = rapport ? RapportPad(r) : RoutePad(r);
        if (!mCommon::FileExists(pad)) continue;
        if (!mCommon::DeleteFile(pad)) {
            // The file stays (open elsewhere, no rights): so does its row.
            MDIForm1::Instance().Mededeling(QStringLiteral("Het bestand ") + QDir::toNativeSeparators(pad) +
                                                QStringLiteral(" kon niet worden verwijderd."),
                                            Kleur::Groen, Kleur::Zwart, 0);
            continue;
        }
        if (g->Rows() - 1 > 1) {
            g->RemoveItem(r);
        } else {
            // The last row is emptied instead of removed; its mark goes with its texts.
            for (int c = 0; c < g->Cols(); ++c) {
                g->SetTextMatrix(1, c, QString());
                g->SetCol(c);
                g->SetCellForeColor(0);
            }
            g->SetCol(0);
            return;
        }
    }
    g->SetRow(std::min(g->Rows() - 1, std::max(1, g->Row())));
}

void frmMailBoekNew::mnuMailmenu1VerwijderRegel_click() {
    if (platform::MessageService::MsgBox(QString::fromLatin1(VraagRapport), platform::vbYesNo,
                                         QString::fromLatin1(VraagTitel)) != platform::vbYes)
        return;
    VerwijderGemarkeerd(MSHFlexGrid1, RelatieNr, true);
}

void frmMailBoekNew::mnuMailmenu2VerwijderRegel_Click() {
    if (platform::MessageService::MsgBox(QString::fromLatin1(VraagRoute), platform::vbYesNo,
                                         QString::fromLatin1(VraagTitel)) != platform::vbYes)
        return;
    VerwijderGemarkeerd(MSHFlexGrid2, DatumRoutelijst, false);
}

// --- keys and mouse ---------------------------------------------------------------------------

bool frmMailBoekNew::eventFilter(QObject* watched, QEvent* e) {
    FlexGrid* lijsten[] = {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3};
    for (int i = 0; i < 3; ++i) {
        FlexGrid* g = lijsten[i];
        if (watched == g && e->type() == QEvent::FocusIn) HuidigeLijst = i;
        if (watched != g->viewport()) continue;
        if (e->type() == QEvent::MouseButtonPress) {
            HuidigeLijst = i;
            if (clsmshflexgrid.FlexGridControl() == g) return false; // the controller moves the row
            auto* me = static_cast<QMouseEvent*>(e);
            const int r = g->MouseRowAt(me->position().toPoint());
            if (r >= g->FixedRows()) g->SetRow(r);
            if (r >= g->FixedRows() && g == MSHFlexGrid3) g->SetRowSel(r);
            g->SetCol(0);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (g == MSHFlexGrid3) g->SetRowSel(g->Row());
            LijstMouseUp(g, int(me->button()));
            if (i < 2 && me->button() == Qt::LeftButton) ToggleMark(g);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            Unload();
            return true;
        }
        if (k->key() == Qt::Key_F1) {
            if (MenuRoute::ToonHelp)
                MenuRoute::ToonHelp(QStringLiteral("DUVAHELP.chm"), QStringLiteral("DUVAMailboekindex.htm"));
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter) {
            for (int i = 0; i < 3; ++i)
                if (watched == knoppen_[size_t(i)]) {
                    Command1_KeyDown(i, 13);
                    return true;
                }
            if (HuidigeLijst < 2) {
                FlexGrid* g = HuidigeLijst == 0 ? MSHFlexGrid1 : MSHFlexGrid2;
                ToggleMark(g);
                g->SetCol(0);
                GridKolomIndex = 0;
                clsmshflexgrid.fg_EnterCell();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, e);
}
