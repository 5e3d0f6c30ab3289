/*
 * Fills a grid with the agenda lines at each load and passes the line the user acts on to the home
 * screen and the service screens. Scherm_Load reads the cursor into one flat run of texts, notes
 * the red lines and then moves the texts into the grid. Clicks and the two service buttons meet in
 * KiesRegel, which fills the shared AgendaGegevens once the customer has been handed over. The ID
 * column tells a real line from the blank row of an empty list. VerwijderenGevraagd and
 * gevraagdID_ belong together: the first delete press sets both, and load, unload and deletion
 * reset both.
 */
#include "service/frmAgendaNew.h"

#include "platform/GridToetsen.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/Cursor.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <QPushButton>

using platform::FlexGrid;
using platform::Twips::ToPixels;
using namespace module1ext;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// A stored dd-mm-yyyy date shown as yyyy-mm-dd, within the bounds the date turn allows; a text
// that is no date shows empty. The stored form is turned round in its own text (a list of many
// lines opens without a date parse or a new text per cell); any other form goes through
// OmkeerFunctie.
void jaarEerst(QString& t) {
    if (t.isEmpty()) return;
    // Reads n digits from position van as a number, or gives -1 at the first character that is no
    // digit. A -1 keeps the text out of QDate and sends it on to OmkeerFunctie.
    auto cijfers = [&](int van, int n) {
        int v = 0;
        for (int i = van; i < van + n; ++i) {
            if (!t[i].isDigit()) return -1;
            v = v * 10 + t[i].digitValue();
        }
        return v;
    };
    if (t.size() == 10 && t[2] == u'-' && t[5] == u'-') {
        const int d = cijfers(0, 2), m = cijfers(3, 2), j = cijfers(6, 4);
        // A text of the right shape that is no real day, such as 31-02-2010, fails here and falls
        // through to OmkeerFunctie at the end.
        if (d >= 0 && m >= 0 && j >= 0 && QDate::isValid(j, m, d)) {
            // Dates outside the bounds are pulled to the nearest one: 02-01-2100 becomes
            // 2100-01-01 and 05-03-1987 becomes 1993-01-01.
            if (QDate(j, m, d) > QDate(2100, 1, 1)) {
                t = QStringLiteral("2100-01-01");
            } else if (j < 1993) {
                t = QStringLiteral("1993-01-01");
            } else {
                // Day and month are set aside first, because the year is written over their
                // places. For 14-12-2010 the loop puts 2010 in positions 0 to 3, after which
                // -12-14 fills 4 to 9, so the text keeps its ten characters.
                const QChar dd[2] = {t[0], t[1]}, mm[2] = {t[3], t[4]};
                QChar* p = t.data();
                for (int i = 0; i < 4; ++i)
                    p[i] = p[6 + i];
                p[4] = u'-', p[5] = mm[0], p[6] = mm[1], p[7] = u'-', p[8] = dd[0], p[9] = dd[1];
            }
            return;
        }
    }
    t = OmkeerFunctie(static_cast<const QString&>(t));
}

// A value of the current line as the list shows it: a stored text read straight from its
// UTF-8 bytes, trimmed as Cursor::Text trims.
QString tekst(const platform::Cursor& c, int i) {
    if (c.IsTekst(i)) return QString::fromUtf8(c.Utf8(i)).trimmed();
    if (c.IsGeheel(i)) return QString::number(c.Int(i));
    return c.Text(i);
}

// The order must stay that of enum Kolom, since the load and the line actions find a column by
// that number. The last text of an entry is the field name that Scherm_Load looks up in the
// cursor.
const LijstKolom kolommen[] = {
    {"InvoerDat", 1200, FlexGrid::flexAlignLeftCenter, 0, "DatumInvoer"},
    {"LimietDat", 1200, FlexGrid::flexAlignLeftCenter, 0, "DatumLimiet"},
    {"MW", 550, FlexGrid::flexAlignLeftCenter, 0, "Medewerker"},
    {"Klantnr", 900, FlexGrid::flexAlignLeftCenter, 0, "Bedrijfsnr"},
    {"Naam", 3000, FlexGrid::flexAlignLeftCenter, 0, "Bedrijfsnaam"},
    {"Plaats", 2600, FlexGrid::flexAlignLeftCenter, 0, "Plaats"},
    {"Bericht", 4500, FlexGrid::flexAlignLeftCenter, 0, "Bericht"},
    {"Agendakleur", 10, FlexGrid::flexAlignLeftCenter, 0, "AgendaKleur"},
    SleutelKolom("ID"),
};

} // namespace

// The captions stand in the order of KnopIndex, as Command1_Click tells the buttons apart by their
// position.
frmAgendaNew::frmAgendaNew()
    : LijstScherm(QString(SchermNaam::frmAgendaNew),
                  {"Servicerapport", "Serviceinvoer", "Verwijder regel", "Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QString::fromLatin1(Titel));
    resize(ToPixels(Breedte), ToPixels(Hoogte));
}

std::span<const LijstKolom> frmAgendaNew::Kolommen() const {
    return kolommen;
}

module1ext::SchermStatus frmAgendaNew::Status() const {
    return {.ComboKolom = -1, .LijstModus = true};
}

// Lays the grid over the top of the window and the buttons along the bottom. The max calls keep
// heights and positions from going negative in a window lower than the button strip.
void frmAgendaNew::SchikKnoppen() {
    if (!MSHFlexGrid1) return;
    MSHFlexGrid1->setGeometry(0, 0, std::min(width(), ToPixels(14280)),
                              std::max(0, height() - ToPixels(800)));
    const int boven = std::max(0, height() - ToPixels(700));
    // Each button at its place in the row, or right after the one before where that caption
    // needs more room than designed.
    const int xs[] = {3600, 4800, 6000, 7200};
    int x = 0;
    for (int i = 0; i < 4; ++i)
        if (QPushButton* k = Knop(i)) {
            // With 15 twips to the pixel and captions that fit, the first button runs from 240 to
            // 321. The second was designed for 320 but moves to 323, two pixels clear of the
            // first, and the others follow in the same way to 406 and 489.
            const int breedte = std::max(ToPixels(1215), k->sizeHint().width());
            x = std::max(x, ToPixels(xs[i]));
            k->setGeometry(x, boven, breedte, std::max(ToPixels(255), k->sizeHint().height()));
            x += breedte + 2;
        }
}

// Row 0 is the header, so it gives 0 just as a row outside the grid does. An empty ID text also
// turns into 0.
qint64 frmAgendaNew::RegelID(int rij) const {
    if (rij < 1 || rij >= MSHFlexGrid1->Rows()) return 0;
    return MSHFlexGrid1->TextMatrix(rij, ID).toLongLong();
}

void frmAgendaNew::Scherm_Load() {
    // The pick of a click runs before the controller's own handling of the release.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    SetCaption(QString::fromLatin1(Titel));
    VerwijderenGevraagd = false;
    gevraagdID_ = 0;
    BewaarHuidigeKlant();
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    ZetRand(Rand::VastZonderKnoppen, QSize(Breedte, Hoogte));
    // Centred on the home screen and then raised by 1000 twips; a home screen smaller than this
    // window gives position 0 instead of a negative one.
    if (QWidget* v = Venster()) {
        auto& s = thuis();
        const int links = (s.width() - ToPixels(Breedte)) / 2;
        const int boven = (s.height() - ToPixels(Hoogte)) / 2 - ToPixels(1000);
        v->move(std::max(0, links), std::max(0, boven));
    }
    SchikKnoppen();
    // Read one line at a time: the grid takes the texts over as the cursor made them.
    auto cursor = agenda_.LeesAgenda();
    // One flat vector, line after line: cell (r, c) sits at r * AantalKolommen + c. With nine
    // columns the message of the third line (r = 2, c = 6) is at 24.
    std::vector<QString> cellen;
    if (cursor && cursor->Ok()) {
        // The field positions are looked up once, before the loop, and not again for each line.
        std::vector<int> plek;
        for (const LijstKolom& k : kolommen)
            plek.push_back(cursor->Index(k.veld));
        cellen.reserve(size_t(AantalKolommen) * 1024);
        while (cursor->Next())
            for (int c = 0; c < AantalKolommen; ++c) {
                QString t = tekst(*cursor, plek[c]);
                if (c == InvoerDat || c == LimietDat) jaarEerst(t);
                cellen.push_back(std::move(t));
            }
    }
    // The lines of customers whose agenda question was answered No, in red.
    std::vector<int> rood;
    // Must run before VulRijen, which moves the texts out of cellen. The 1 added to r skips the
    // header row of the grid.
    for (size_t r = 0; r < cellen.size() / AantalKolommen; ++r)
        if (cellen[r * AantalKolommen + Agendakleur] == QLatin1String("1")) rood.push_back(int(r) + 1);
    // Each text is moved out, so a cell can be asked for just once. Columns past the agenda's own
    // get an empty text.
    VulRijen(int(cellen.size() / AantalKolommen), [&](int r, int c) {
        return c < AantalKolommen ? std::move(cellen[size_t(r) * AantalKolommen + size_t(c)]) : QString();
    });
    // Ok is asked again after the reading. On failure the message takes the cursor's own error, or
    // the connection's when there is no cursor, and no row is coloured.
    if (!cursor || !cursor->Ok()) {
        RodeMededeling(QStringLiteral("De agenda kan niet worden gelezen: %1")
                           .arg(cursor               ? cursor->Error()
                                : DatabaseVerbinding ? DatabaseVerbinding->LastError()
                                                     : QString()));
    } else {
        for (int r : rood)
            MSHFlexGrid1->ZetRijVoorkleur(r, Kleur::Rood);
    }
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(1);
    GridKolomIndex = 0;
    clsmshflexgrid.MoveToCell(13, 0);
}

// Leaves the home screen with its grid on the first cell and holding the keyboard, whichever way
// this list was closed.
void frmAgendaNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    VerwijderenGevraagd = false;
    gevraagdID_ = 0;
    auto& s = thuis();
    s.MSHFlexGrid1->SetRow(0);
    s.MSHFlexGrid1->SetCol(0);
    s.MSHFlexGrid1->setFocus();
}

// The hand-over comes first: when it fails, AgendaGegevens keeps what it held and the calling
// button opens nothing.
bool frmAgendaNew::KiesRegel() {
    const int rij = MSHFlexGrid1->Row();
    const qint64 id = RegelID(rij);
    if (id == 0 && MSHFlexGrid1->TextMatrix(rij, ID).isEmpty()) return false;
    const QString klant = MSHFlexGrid1->TextMatrix(rij, Klantnr);
    if (!GeefKlantDoor(2, klant)) return false;
    AgendaGegevens.ID = id;
    // The dates are kept as the grid shows them, year first: a stored 14-12-2010 arrives here as
    // 2010-12-14.
    AgendaGegevens.DatumInvoer = MSHFlexGrid1->TextMatrix(rij, InvoerDat);
    AgendaGegevens.DatumLimiet = MSHFlexGrid1->TextMatrix(rij, LimietDat);
    AgendaGegevens.Medewerker = MSHFlexGrid1->TextMatrix(rij, MW);
    AgendaGegevens.Bericht = MSHFlexGrid1->TextMatrix(rij, Bericht);
    return true;
}

void frmAgendaNew::Command1_Click(int Index) {
    const bool regel = !MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), ID).isEmpty();
    switch (Index) {
    case Servicerapport:
        if (regel && KiesRegel()) OpenServiceRapport();
        break;
    case Serviceinvoer:
        if (regel && KiesRegel()) OpenServiceInvoer();
        break;
    case VerwijderRegel: {
        if (!regel) break;
        const qint64 id = RegelID(MSHFlexGrid1->Row());
        if (!VerwijderenGevraagd || gevraagdID_ != id) {
            // The first press, or a press on another line than the one asked about.
            GroeneMededeling(QString::fromLatin1(BevestigVerwijderen));
            VerwijderenGevraagd = true;
            gevraagdID_ = id;
            break;
        }
        VerwijderAgendaRegel();
        break;
    }
    case Afsluiten:
        // The kept message is emptied here, as closing with this button follows up no line. The
        // focus call comes after Unload, because Scherm_Unload sets the focus too.
        AgendaGegevens.Bericht.clear();
        Unload();
        thuis().SetFocusNaSluitenOverzichten();
        break;
    default:
        break;
    }
}

// Screens still loaded from an earlier report are unloaded first, so each one loads anew for this
// line. Showing stops at the first of the two report screens that cannot be shown. The focus is
// set last, after the message screen has been shown, and finds the date box by its object name.
void frmAgendaNew::OpenServiceRapport() {
    AfspraakMailen = true;
    Unload();
    for (QLatin1String naam :
         {SchermNaam::frmServiceRapport, SchermNaam::frmPreServiceRapport, SchermNaam::frmAgendaGegevens})
        if (Form* f = MenuRoute::Scherm(QString(naam)); f && f->IsLoaded()) f->Unload();
    if (!MenuRoute::ToonScherm(QString(SchermNaam::frmServiceRapport))) return;
    if (!MenuRoute::ToonScherm(QString(SchermNaam::frmPreServiceRapport))) return;
    MenuRoute::ToonScherm(QString(SchermNaam::frmAgendaGegevens));
    if (Form* pre = MenuRoute::Scherm(QString(SchermNaam::frmPreServiceRapport)))
        if (auto* datum = pre->findChild<QWidget*>(QStringLiteral("MaskEdBox1"))) datum->setFocus();
}

void frmAgendaNew::OpenServiceInvoer() {
    Unload();
    HuidigeActie = QStringLiteral("Invoeren");
    MenuRoute::ToonScherm(QString(SchermNaam::frmServiceIVW));
}

void frmAgendaNew::VerwijderAgendaRegel() {
    const int rij = MSHFlexGrid1->Row();
    const qint64 id = RegelID(rij);
    // The question is withdrawn before the delete is tried, so after a failure two presses are
    // needed again.
    VerwijderenGevraagd = false;
    gevraagdID_ = 0;
    if (!agenda_.DeleteAgenda(id)) {
        RodeMededeling(QStringLiteral("De regel kan niet worden verwijderd: %1")
                           .arg(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString()));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    // More than two rows means at least one line stays behind. Deleting row 4 of 5 leaves 4 rows,
    // and the selection moves to row 3, the new last one.
    if (MSHFlexGrid1->Rows() > 2) {
        MSHFlexGrid1->RemoveItem(rij);
        MSHFlexGrid1->SetRow(std::min(rij, MSHFlexGrid1->Rows() - 1));
    } else {
        MaakLeeg(); // the header and one blank line
    }
    clsmshflexgrid.MoveToCell(13, 0);
    MSHFlexGrid1->setFocus();
}

// Enter is passed on just when the list has the keyboard, so that Enter on a button is not taken
// for a choice in the list.
void frmAgendaNew::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    }
    // Enter in the list (the grid or the controller's edit box over it) is the list's own key.
    QWidget* focus = QApplication::focusWidget();
    const bool inLijst = focus && (focus == MSHFlexGrid1 || focus == clsmshflexgrid.EditBox());
    if (KeyCode == GridToetsen::vbKeyReturn && inLijst) MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmAgendaNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // The code is converted before the comparisons, so all of them work on the converted key.
    // Setting KeyCode to 0 marks Escape and Enter as used up.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyReturn) {
        KeyCode = 0;
        const int rij = MSHFlexGrid1->Row();
        if (MSHFlexGrid1->TextMatrix(rij, ID).isEmpty()) return;
        // As from a customer list: no agenda question follows.
        GeefKlantDoor(4, MSHFlexGrid1->TextMatrix(rij, Klantnr));
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// The selected row decides, not Y, which merely keeps clicks on the header out. The caller must
// therefore have selected the clicked row already.
void frmAgendaNew::MSHFlexGrid1_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double Y) {
    if (Y < MSHFlexGrid1->RowHeight(0)) return;
    if (MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), ID).isEmpty()) return;
    KiesRegel();
}

bool frmAgendaNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport()) {
        // The release of the first click has picked the line by the time the double click arrives,
        // so closing is all that is left to do.
        if (event->type() == QEvent::MouseButtonDblClick) {
            Unload();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
            if (rij >= MSHFlexGrid1->FixedRows()) {
                // The row is selected before the handler reads it. The height of the header row is
                // passed as Y, since the row was already checked and that value just passes the
                // handler's test. Returning false lets the release travel on to the grid's own
                // handling.
                MSHFlexGrid1->SetRow(rij);
                MSHFlexGrid1_MouseUp(int(me->button()), 0, 0, MSHFlexGrid1->RowHeight(0));
            }
            return false;
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

const GridRegels& frmAgendaNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.klikNaarScherm = true;
        return r;
    }();
    return regels;
}
