/*
 * Collects the data of a service report step by step and writes each accepted value straight onto
 * the report page, frmServiceRapport. The path runs from the date box through four lists and the
 * boxes 5 to 12 to the remarks; DatumEnter, LijstEnter and BoxEnter each check or complete a
 * value, store it in the shared RapportGegevens, MonteurGegevens or RouteLijstGegevens and open
 * the next step. DagInvoerOphalen fills the first steps from the last report instead. Printen and
 * Scannen then work from that page, one sheet per seven machines. Keys, focus and clicks arrive
 * through eventFilter.
 */
#include "service/frmPreServiceRapport.h"

#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Afdrukker.h"
#include "platform/AfdrukModule.h"
#include "common/output/BmpGen.h"
#include "common/output/Preview.h"
#include "common/output/cImage.h"
#include "platform/FileRights.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/PdfOpenActie.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "service/Agenda.h"
#include "service/CodeTabellen.h"
#include "service/Klanten.h"
#include "service/PlanWeek.h"
#include "service/Rapport.h"
#include "service/RouteLijst.h"
#include "service/frmServiceRapport.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

using namespace module1ext;
using platform::Twips::ToPixels;
namespace Twips = platform::Twips;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// Layout in twips: row i starts at Y0 + DY * i, so row 4 lies at 120 + 4 * 300 = 1320.
constexpr int LabelX = 120, LabelB = 1500, BoxX = 1680, BoxB = 2040, Y0 = 120, DY = 300, BoxH = 285;

// The index is the number of the label and of the Text1 box beside it, which the case numbers in
// BoxEnter rely on.
const char* const kopjes[] = {"Datum",         "Medewerker",  "Status",   "Reden van Bezoek",  "Facturatie",
                              "ServiceBeurt",  "VoorFilter",  "NaFilter", "DesInfectieMiddel", "KG Zout",
                              "Vrij  Product", "Hoeveelheid", "Eenheid"};
// Indexed by list number. LijstFocus and LijstEnter recognise an untouched list by comparing its
// text with these, so Form_Load must show exactly the same words.
const char* const plaatshouders[] = {"Kies hier een Medewerker", "Kies hier een Status",
                                     "Kies hier Reden van Bezoek", "Kies hier FacturatieVorm"};

void groen(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, 0);
}

// The width of a header column of the page in characters (twips / 100, rounded).
int tekens(int twipsBreed) {
    // Adding 50 rounds to the nearest whole: 1460 twips give 15 characters, 1440 give 14.
    return (twipsBreed + 50) / 100;
}

// Gives trimmed text, with 0 for an empty or blank box, so the page and the route line show a
// number where nothing was typed.
QString nulAlsLeeg(const QString& t) {
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
}

// The captions were laid out for a smaller type than this platform's: a caption that does not
// fit its control gets a smaller type until it does, so it is read whole.
void pasIn(QWidget* w, const QString& tekst, int ruimte) {
    QFont f = w->font();
    // The screen's letter is set in pixels; the steps go by points.
    if (f.pointSizeF() <= 0) f.setPointSizeF(QFontInfo(f).pointSizeF());
    // Goes down half a point at a time and stops at 6 points or just under, so a text that still
    // does not fit cannot keep the loop running.
    while (QFontMetrics(f).horizontalAdvance(tekst) > w->width() - ruimte && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f != w->font()) w->setFont(f);
}

} // namespace

// Builds the fixed controls; the values come in Form_Load. List i is laid over box i + 1 and
// created later, so it lies on top, and the box underneath keeps the accepted value.
frmPreServiceRapport::frmPreServiceRapport() : Form(QStringLiteral("frmPreServiceRapport")) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Gegevens voor ServiceRapport"));
    // The date box first: the keyboard starts there.
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setGeometry(Twips::Rect(BoxX, Y0, BoxB, BoxH));
    // With this mask text() leaves out the open places while displayText() shows them as
    // underscores; DatumEnter needs both.
    MaskEdBox1->setInputMask(QStringLiteral("00-00-0000;_"));
    MaskEdBox1->installEventFilter(this);
    for (int i = 0; i < 13; ++i) {
        auto* l = new QLabel(QLatin1String(kopjes[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setGeometry(Twips::Rect(LabelX, Y0 + DY * i, LabelB, BoxH));
        Label1[i] = l;
        pasIn(l, l->text(), 2);
        // Only the billing label listens for clicks: it puts the customer's own billing form back.
        if (i == 4) l->installEventFilter(this);
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setGeometry(Twips::Rect(BoxX, Y0 + DY * i, BoxB, BoxH));
        t->installEventFilter(this);
        // The date and header boxes lie under the date box and the lists, which take the keyboard.
        if (i <= 4) t->setFocusPolicy(Qt::NoFocus);
        Text1[i] = t;
    }
    Opmerkingen = new QPlainTextEdit(this);
    Opmerkingen->setObjectName(QStringLiteral("Text1(13)"));
    Opmerkingen->setGeometry(Twips::Rect(LabelX, Y0 + DY * 13, BoxX + BoxB - LabelX, 600));
    Opmerkingen->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(Text1[i + 1]->geometry().adjusted(0, 0, 0, ToPixels(30)));
        c->installEventFilter(this);
        // The filter is put on the list and on its edit line, because a key or focus event can
        // reach either of them.
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
        // A picked entry is taken at once only while netGefocust is set. LijstFocus sets it;
        // LijstEnter and a key other than PageDown in the box clear it, so after typing it is
        // Return that takes the text.
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            if (Combo1[i]->property("netGefocust").toBool()) LijstEnter(i);
        });
        Combo1[i] = c;
    }
    MaskEdBox1->raise();
    QWidget::setTabOrder(MaskEdBox1, Combo1[0]);
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(Combo1[i], Combo1[i + 1]);
    QWidget::setTabOrder(Combo1[3], Text1[5]);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(Twips::Rect(3780, Y0, 240, DY * 13));
    VScroll1->setRange(0, 7000);
    VScroll1->setSingleStep(100);
    VScroll1->setPageStep(1000);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    // The scroll value is in twips and moves the page's window up by that much; 0 puts its top at
    // the top of its parent.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (auto* p = FormRegistry::Find<frmServiceRapport>(); p && p->IsLoaded() && p->Venster())
            p->Venster()->move(p->Venster()->x(), -ToPixels(v));
    });
    // Entry 0 is empty because the buttons are numbered from 1, as in Command1_Click. Odd numbers
    // go in the left column, even ones in the right.
    const char* knoppen[] = {"", "Printen  servicerapport   ", "DagInvoer Ophalen        ",
                             "Scannen servicerapport  ", "Afsluiten                          "};
    for (int i = 1; i <= 4; ++i) {
        auto* k = new QPushButton(QLatin1String(knoppen[i]), this);
        k->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        k->setGeometry(Twips::Rect(i % 2 ? LabelX : 2100, i <= 2 ? 4740 : 5160, 1900, 375));
        k->setAutoDefault(false);
        pasIn(k, k->text(), 8);
        k->installEventFilter(this);
        connect(k, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = k;
    }
    resize(ToPixels(4200), ToPixels(6240));
}

frmServiceRapport& frmPreServiceRapport::pagina() {
    return FormRegistry::Get<frmServiceRapport>();
}

// Number 99.999 on the home screen marks a one-off customer. For such a customer Form_Load shows
// the page itself, and Printen prints it once and returns before the route list, plan week, mail
// and agenda steps.
bool frmPreServiceRapport::eenmalig() const {
    return thuis().MSHFlexGrid1->TextMatrix(0, 1) == QLatin1String("99.999");
}

// Once the date box is hidden, the list with the reason for the visit is the first entry.
// isVisibleTo looks at the box's own state, so the answer is also right while this screen is not
// shown yet.
QWidget* frmPreServiceRapport::EersteInvoer() {
    return MaskEdBox1->isVisibleTo(this) ? static_cast<QWidget*>(MaskEdBox1) : Combo1[2];
}

// Starts an empty report: shared values and page cells are cleared first, then the lists are
// filled and disabled. Each list is enabled when the step before it is accepted, so the entries
// are made in order.
void frmPreServiceRapport::Form_Load() {
    ZetRand(Rand::VastZonderKnoppen, QSize(4200, 6690));
    auto& p = pagina();
    if (eenmalig() && !p.isVisible()) p.Show();
    // Nothing an earlier report left stands in the route line.
    RouteLijstGegevens = {};
    RapportGegevens.NaFilter.clear();
    RapportGegevens.VoorFilter.clear();
    TotaalRapportPaginas = 0;
    cpPaginaNr = 0;
    for (int c = 0; c < 4; ++c)
        p.MSHFlexGrid7->SetTextMatrix(1, c, QString());
    for (int r = 0; r < 6; ++r)
        p.MSHFlexGrid3->SetTextMatrix(r, 1, QString());
    p.MSHFlexGrid4->SetTextMatrix(3, 2, QString());
    for (auto* t : Text1)
        t->clear();
    Opmerkingen->clear();
    MaskEdBox1->setText(QString());
    MaskEdBox1->show();
    MaskEdBox1->raise();
    // The lists from their tables in ID order.
    auto vul = [](QComboBox* c, const QStringList& regels, bool sorteer, const char* plaats) {
        QStringList r = regels;
        if (sorteer) r.sort(Qt::CaseInsensitive);
        c->blockSignals(true);
        c->clear();
        c->addItems(r);
        c->setEditText(QLatin1String(plaats));
        // The list's box reads its placeholder and its longest entry whole, by this screen's rule.
        QString langste = QLatin1String(plaats);
        for (const QString& t : r)
            if (QFontMetrics(c->font()).horizontalAdvance(t) > QFontMetrics(c->font()).horizontalAdvance(langste))
                langste = t;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const int veld = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        // The room to keep free is what the arrow and frame take plus 4 pixels: a list 136 wide
        // with an edit field of 110 gives 136 - 110 + 4 = 30.
        pasIn(c, langste, c->width() - veld + 4);
        // The placeholder read from its start, not scrolled to its end.
        if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
        c->blockSignals(false);
        c->show();
        c->raise();
        c->setEnabled(false);
    };
    vul(Combo1[0], Monteur::Namen(), true, plaatshouders[0]);
    vul(Combo1[1], Status::Omschrijvingen(), true, plaatshouders[1]);
    // The reasons are not sorted and keep the order of their table, unlike the names and the
    // statuses.
    vul(Combo1[2], Reden::Omschrijvingen(), false, plaatshouders[2]);
    QStringList facturen = Factuur::Omschrijvingen();
    // The two-digit number keeps the table's order through the text sort, since 02 comes before 10
    // where a bare 2 would come after it. LijstEnter takes the digits off again.
    for (int i = 0; i < facturen.size(); ++i)
        facturen[i] = QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(facturen[i]);
    vul(Combo1[3], facturen, true, plaatshouders[3]);
    for (int i = 7; i <= 12; ++i)
        Text1[i]->setEnabled(false);
    for (int i = 5; i <= 6; ++i)
        Text1[i]->setEnabled(true);
    Opmerkingen->setEnabled(false);
    Command1[1]->setEnabled(false);
    Command1[3]->setEnabled(false);
    VScroll1->setValue(0);
    // Beside the page, at the home screen's top.
    if (QWidget* v = Venster(); v && p.Venster()) {
        // For a one-off customer the window goes to the right edge of its parent, 200 twips in.
        // Otherwise it stands beside the page and overlaps it by 400 twips.
        const int links = eenmalig() ? std::max(0, v->parentWidget()->width() - v->width() - ToPixels(200))
                                     : p.Venster()->width() - ToPixels(400);
        v->move(std::max(0, links), p.Venster()->y());
    }
}

// Empties the texts that Form_Load leaves alone, so they do not turn up in the next report.
void frmPreServiceRapport::Form_Unload() {
    RapportGegevens.Datum.clear();
    MonteurGegevens.Naam.clear();
    RapportGegevens.Reden.clear();
    RapportGegevens.Facturatie.clear();
    RapportGegevens.Status.clear();
}

namespace {
// A header value in lines of at most `n` characters, broken between words only (a word longer
// than a line stands whole on a line of its own), each line ended as BreekTekstAf ends it.
QString breekTussenWoorden(const QString& tekst, int n) {
    if (tekst.trimmed().isEmpty()) return {};
    QString uit, regel;
    for (const QString& woord : tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the blank between the words. With n = 12, Reparatie op is 9 + 1 + 2 = 12
        // and stays on one line, while locatie starts the next; the result is two lines, each
        // ended with a line break. A width below 1 counts as 1.
        if (!regel.isEmpty() && regel.size() + 1 + woord.size() > std::max(1, n)) {
            uit += regel + QStringLiteral("\r\n");
            regel.clear();
        }
        regel += (regel.isEmpty() ? QString() : QStringLiteral(" ")) + woord;
    }
    return uit + regel + QStringLiteral("\r\n");
}
} // namespace

void frmPreServiceRapport::zetKop(int kolom, const QString& tekst) {
    auto* g = pagina().MSHFlexGrid7;
    // The header's cells are narrow: a value is broken between its words, never inside one.
    g->SetTextMatrix(1, kolom, breekTussenWoorden(tekst, tekens(g->ColWidth(kolom))));
}

// Takes the date on Return. The month stands at positions 3 and 4 of dd-mm-yyyy; above 12 the box
// is emptied without a message. An incomplete or impossible date gets the green message, and the
// box stays open in both cases.
void frmPreServiceRapport::DatumEnter() {
    QString t = MaskEdBox1->text().toLower();
    if (t.mid(3, 2).toInt() > 12) {
        MaskEdBox1->setText(QString());
        MaskEdBox1->setCursorPosition(0);
        return;
    }
    // The text without its open places could still pass as a date, so the shown text is searched
    // for underscores as well.
    if (!IsDatum(t) || MaskEdBox1->displayText().contains(QLatin1Char('_'))) {
        groen(QString::fromUtf8(FouteDatum));
        return;
    }
    QString leeg;
    const QString datum = ZetMaandOm(t, leeg).trimmed();
    RapportGegevens.Datum = datum;
    // Kept here too because OpmerkingenOpPagina takes the date beside the customer's signature
    // from LaatsteRapportGegevens.
    LaatsteRapportGegevens.Datum = datum;
    Text1[0]->setText(datum);
    MaskEdBox1->hide();
    auto& p = pagina();
    p.MSHFlexGrid4->SetTextMatrix(3, 2, QStringLiteral("Akkoord Klant       Datum: ") + datum);
    p.Label1[7]->setText(QStringLiteral("datum: ") + datum);
    // The argument is the number of the entry just accepted: 0 for the date, then 1 to 4 for the
    // lists in LijstEnter. It is called after the shared values have been set.
    Rapport().ReplaceRapport(0);
    Combo1[0]->setEnabled(true);
    Combo1[0]->setFocus();
}

void frmPreServiceRapport::LijstFocus(int i) {
    Combo1[i]->setProperty("netGefocust", true);
    // A typed name replaces the list's placeholder.
    if (Combo1[i]->currentText() == QLatin1String(plaatshouders[i]) && Combo1[i]->lineEdit())
        platform::ToetsTempo::NaDezeToets(Combo1[i]->lineEdit(), [l = Combo1[i]->lineEdit()] { l->selectAll(); });
    // The date counts as given if it is in the open box or already stored in box 0. Without one
    // the warning stays and the customer's billing form is not filled in.
    const QString box = MaskEdBox1->text().toLower();
    if (!IsDatum(box) && !IsDatum(Text1[0]->text().toLower())) {
        groen(QString::fromUtf8(FouteDatum));
        return;
    }
    // The billing list opens with the customer's own form, so Return alone accepts it; without
    // such a form the list stays as it is.
    if (i == 3)
        if (const QString vorm = KlantFactuurVorm(); !vorm.isEmpty()) Combo1[3]->setEditText(vorm);
    MDIForm1::Instance().VerwijderMededeling();
}

// Takes the text of list i. An empty text or one that starts with a blank is ignored. A text the
// table does not know gives the focus back to the list, and nothing is stored or enabled.
void frmPreServiceRapport::LijstEnter(int i) {
    QComboBox* c = Combo1[i];
    c->setProperty("netGefocust", false);
    if (c->currentText().startsWith(QLatin1Char(' '))) return;
    QString tekst = c->currentText().trimmed();
    if (i < 3 && tekst == QLatin1String(plaatshouders[i])) return;
    if (tekst.isEmpty()) return;
    auto terug = [c] { c->setFocus(); };
    switch (i) {
    case 0: {
        // The employee is looked up by full name here, so the switch for looking up by
        // abbreviation is turned off before the query.
        MonteurOpAfkorting = false;
        class Monteur m;
        auto rs = m.GetMonteur(tekst);
        if (!rs || rs->Eof()) return terug();
        Text1[1]->setText(tekst);
        MonteurGegevens.Naam = tekst;
        Combo1[1]->setEnabled(true);
        Combo1[1]->setFocus();
        zetKop(0, tekst);
        Rapport().ReplaceRapport(1);
        break;
    }
    case 1: {
        Status s;
        if (!s.GetStatus(tekst)) return terug();
        Text1[2]->setText(tekst);
        RapportGegevens.Status = tekst;
        Combo1[2]->setEnabled(true);
        Combo1[2]->setFocus();
        zetKop(1, tekst);
        Rapport().ReplaceRapport(2);
        break;
    }
    case 2: {
        Reden r;
        if (!r.GetReden(tekst)) return terug();
        Text1[3]->setText(tekst);
        RapportGegevens.Reden = tekst;
        // DagInvoerOphalen hides the billing list, so it must be shown again before it can take
        // the focus.
        Combo1[3]->show();
        Combo1[3]->setEnabled(true);
        Combo1[3]->setFocus();
        zetKop(2, tekst);
        // The title depends on RedenID, so it is set only after the reason has been looked up.
        ZetRapportTitel();
        Rapport().ReplaceRapport(3);
        break;
    }
    case 3: {
        QString t = c->currentText();
        // Takes off the number that Form_Load put before the billing forms: 03 and a name leaves a
        // blank and the name. The lookup uses the trimmed text. The customer's own form has no
        // number and passes unchanged unless it starts with two digits.
        if (t.size() >= 2 && t.at(0).isDigit() && t.at(1).isDigit()) t = t.mid(2);
        QString sleutel = t.trimmed();
        Factuur f;
        if (!f.GetFactuur(sleutel)) return terug();
        Text1[4]->setText(t);
        RapportGegevens.Facturatie = sleutel;
        zetKop(3, t);
        Text1[5]->setEnabled(true);
        Text1[5]->setFocus();
        Rapport().ReplaceRapport(4);
        break;
    }
    default:
        break;
    }
}

// Names the report by its reason: a service report needs reason 1 and a filled count in box 5
// other than 0, anything else is a visit report. It runs when the reason is accepted and again
// from box 5, since either can change the title.
void frmPreServiceRapport::ZetRapportTitel() {
    const int blank = BedrijfsNaam.indexOf(QLatin1Char(' '));
    // The company name up to and including its first blank, or the whole name if it has none.
    const QString eerste = blank < 0 ? BedrijfsNaam : BedrijfsNaam.left(blank + 1);
    const QString q = Text1[5]->text().trimmed();
    auto& p = pagina();
    QString titel;
    if (!q.isEmpty() && q != QLatin1String("0") && RapportGegevens.RedenID == 1) {
        titel = eerste + QStringLiteral(" Service Rapport");
        RouteLijstGegevens.SB = q;
        p.MSHFlexGrid3->SetTextMatrix(0, 1, q);
    } else {
        titel = eerste + QStringLiteral(" Bezoek Rapport");
        if (RapportGegevens.RedenID == 1) {
            RouteLijstGegevens.SB = QStringLiteral("0");
            p.MSHFlexGrid3->SetTextMatrix(0, 1, QStringLiteral("0"));
        }
    }
    p.Label1[3]->setText(titel);
    RapportTitel = titel;
}

// Handles Return in box n: completes the value, stores it for the report or route line, copies it
// to the page and moves the focus on. Boxes 6 to 9 turn an empty entry into 0.
void frmPreServiceRapport::BoxEnter(int n) {
    auto& p = pagina();
    auto* g = p.MSHFlexGrid3;
    if (n <= 11) Text1[n + 2]->setEnabled(true);
    if (n == 11) Opmerkingen->setEnabled(true);
    const QString q = n < 13 ? Text1[n]->text().trimmed() : QString();
    switch (n) {
    case 5: {
        const int id = RapportGegevens.RedenID;
        // The count of services holds only for reason 1. With reason 3 and 2 typed, the box, the
        // route line and the page all show 0.
        RouteLijstGegevens.SB =
            (id == 1 && !q.isEmpty() && q != QLatin1String("0")) ? q : QStringLiteral("0");
        // Written back before ZetRapportTitel, which reads this box and not the route line.
        Text1[5]->setText(RouteLijstGegevens.SB);
        ZetRapportTitel();
        // The route line's kind of visit by the reason: 1 service, 2 breakdown and delivery,
        // 3 breakdown, 4 delivery.
        RouteLijstGegevens.ST = QString::number(id == 2 || id == 3 ? 1 : 0);
        RouteLijstGegevens.LV = QString::number(id == 2 || id == 4 ? 1 : 0);
        if (id != 1) RouteLijstGegevens.SB = QStringLiteral("0");
        g->SetTextMatrix(0, 1, RouteLijstGegevens.SB);
        break;
    }
    case 6:
        Text1[6]->setText(nulAlsLeeg(q));
        RapportGegevens.VoorFilter = Text1[6]->text();
        g->SetTextMatrix(1, 1, Text1[6]->text());
        break;
    case 7:
        Text1[7]->setText(nulAlsLeeg(q));
        RapportGegevens.NaFilter = Text1[7]->text();
        // Both filter counts together: 2 before and 3 after give 5, and text that is no whole
        // number counts as 0. The sum is made here only, so a change in box 6 takes effect after
        // Return in box 7.
        RouteLijstGegevens.FI = QString::number(RapportGegevens.NaFilter.toInt() +
                                                nulAlsLeeg(RapportGegevens.VoorFilter).toInt());
        g->SetTextMatrix(2, 1, Text1[7]->text());
        break;
    case 8:
        Text1[8]->setText(nulAlsLeeg(q));
        RouteLijstGegevens.DSF = Text1[8]->text();
        g->SetTextMatrix(3, 1, Text1[8]->text());
        break;
    case 9:
        Text1[9]->setText(nulAlsLeeg(q));
        RouteLijstGegevens.ZOUT = Text1[9]->text();
        g->SetTextMatrix(4, 1, Text1[9]->text());
        break;
    case 10:
        // The free product fills the last row of the page's grid: name in column 0, quantity in
        // column 1 and unit in column 2.
        RapportGegevens.VrijProduct = Text1[10]->text();
        g->SetTextMatrix(5, 0, Text1[10]->text());
        break;
    case 11:
        // An empty quantity is stored as 0, but its cell on the page stays blank.
        RapportGegevens.Hoeveelheid = q.isEmpty() ? QStringLiteral("0") : Text1[11]->text();
        g->SetTextMatrix(5, 1, Text1[11]->text());
        break;
    case 12:
        RapportGegevens.Eenheid = Text1[12]->text();
        g->SetTextMatrix(5, 2, Text1[12]->text());
        // Printing and scanning become available at the last box, when Return has passed it.
        Command1[1]->setEnabled(true);
        Command1[3]->setEnabled(true);
        break;
    default:
        break;
    }
    if (n < 12)
        Text1[n + 1]->setFocus();
    else if (n == 12)
        Opmerkingen->setFocus();
}

// Repeats the date, employee and status of the last report, so only the reason, the billing form
// and the counts remain to be entered. The reason is proposed in its list but must be accepted
// with Return, which brings the billing list back.
void frmPreServiceRapport::DagInvoerOphalen() {
    MonteurOpAfkorting = false;
    Rapport().GetRapport();
    Text1[0]->setText(LaatsteRapportGegevens.Datum);
    Text1[1]->setText(LaatsteRapportGegevens.Medewerker);
    QString naam = LaatsteRapportGegevens.Medewerker;
    class Monteur m;
    auto rs = m.GetMonteur(naam);
    // With an employee who is not found the method stops after the message. The shared values are
    // untouched by then, though boxes 0 and 1 already show the fetched data.
    if (!rs || rs->Eof()) {
        platform::MessageService::MsgBox(QString::fromUtf8(HerstelVraag));
        return;
    }
    MonteurGegevens.Naam = LaatsteRapportGegevens.Medewerker;
    RapportGegevens.Datum = LaatsteRapportGegevens.Datum.trimmed();
    Text1[2]->setText(LaatsteRapportGegevens.Status);
    RapportGegevens.Status = LaatsteRapportGegevens.Status;
    Text1[3]->setText(LaatsteRapportGegevens.Reden);
    // The reason is not looked up here, so a service visit is recognised by its text, in upper or
    // lower case.
    if (LaatsteRapportGegevens.Reden.contains(QLatin1String("servicebeurt"), Qt::CaseInsensitive))
        RapportGegevens.RedenID = 1;
    Text1[4]->clear();
    auto& p = pagina();
    p.MSHFlexGrid4->SetTextMatrix(
        3, 2, QStringLiteral("Akkoord Klant:       Datum: ") + LaatsteRapportGegevens.Datum);
    p.Label1[7]->setText(QStringLiteral("datum: ") + LaatsteRapportGegevens.Datum);
    p.MSHFlexGrid7->SetTextMatrix(1, 0, LaatsteRapportGegevens.Medewerker);
    p.MSHFlexGrid7->SetTextMatrix(1, 1, LaatsteRapportGegevens.Status);
    // Reason and billing stay blank on the page until LijstEnter has accepted them.
    p.MSHFlexGrid7->SetTextMatrix(1, 2, QString());
    p.MSHFlexGrid7->SetTextMatrix(1, 3, QString());
    MaskEdBox1->hide();
    Combo1[0]->hide();
    Combo1[1]->hide();
    Combo1[3]->hide();
    Combo1[2]->show();
    Combo1[2]->raise();
    Text1[3]->hide();
    // Only the service count and the first filter count stay open; the others open again as
    // BoxEnter passes along.
    for (int i = 0; i <= 12; ++i)
        Text1[i]->setEnabled(i == 5 || i == 6);
    Command1[1]->setEnabled(false);
    Combo1[2]->setEnabled(true);
    Combo1[2]->setEditText(LaatsteRapportGegevens.Reden);
    Combo1[2]->setFocus();
}

void frmPreServiceRapport::BepaalAantalRapportPaginas() {
    const int m = KlantGegevens.AantalMachines;
    // Seven machines go on a page, rounded up: 7 give 13 / 7 = 1 and 8 give 14 / 7 = 2. Without
    // machines (6 / 7 = 0) there is still one page.
    TotaalRapportPaginas = std::max(1, (m + 6) / 7);
    cpPaginaNr = 1;
}

// Both output routes call this, so the page carries the remarks as they stand at that moment. The
// same broken text goes into rows 1 to 5 of the remarks column.
void frmPreServiceRapport::OpmerkingenOpPagina() {
    RapportGegevens.Opmerkingen = Opmerkingen->toPlainText().trimmed();
    auto& p = pagina();
    for (int r = 1; r <= 5; ++r)
        p.MSHFlexGrid3->SetTextMatrix(r, 3,
                                      BreekTekstAf(RapportGegevens.Opmerkingen, p.MSHFlexGrid3->ColWidth(3)));
    p.MSHFlexGrid4->SetTextMatrix(
        3, 2, QStringLiteral("Akkoord Klant:       Datum: ") + LaatsteRapportGegevens.Datum);
}

void frmPreServiceRapport::ZetPaginaKnoppen() {
    auto& p = pagina();
    const int n = KlantGegevens.AantalMachines;
    p.NextPage->setVisible(n > 7);
    p.PreviousPage->setVisible(n > 7);
    // With 15 machines, Next works on pages 1 and 2 (7 and 14 are below 15) and is off on page 3
    // (21). Up to seven machines both buttons are hidden.
    p.NextPage->setEnabled(HuidigeRapportPagina * 7 < n);
    p.PreviousPage->setEnabled(HuidigeRapportPagina > 1);
}

void frmPreServiceRapport::VoegKlantToeAanRouteLijst() {
    RouteLijst r;
    r.InSertRouteLijst();
}

// Prints the page for each group of seven machines and then deals with the visit: route list, plan
// week, appointment mail and agenda, in that order.
void frmPreServiceRapport::Printen() {
    OpmerkingenOpPagina();
    // The route line only refers to the report; the remarks themselves are not copied to it.
    RouteLijstGegevens.Opmerkingen =
        RapportGegevens.Opmerkingen.isEmpty() ? QString() : QStringLiteral("Zie servicerapport");
    auto& p = pagina();
    if (eenmalig()) {
        if (!Preview::PrintFormulier(&p)) RodeMededeling(QString::fromUtf8(NietAfgedrukt));
        return;
    }
    BepaalAantalRapportPaginas();
    Afdrukker::ZetOrientatie(1);
    QPainter* doc = Afdrukker::Document();
    bool gelukt = doc != nullptr;
    for (int n = 1; gelukt && n <= TotaalRapportPaginas; ++n) {
        // The page number is set before ZetMachineOpRapport fills the page, and the browse buttons
        // are hidden after it so that they do not appear in print.
        HuidigeRapportPagina = n;
        p.ZetMachineOpRapport();
        p.NextPage->hide();
        p.PreviousPage->hide();
        // The document opens on its first page, so a new one is asked for from the second on. A
        // failure here or in printing ends the loop.
        if (n > 1) gelukt = Afdrukker::Printer()->Apparaat().newPage();
        gelukt = gelukt && Preview::PrintFormulier(&p);
    }
    // A document that was opened is closed even after a failure.
    if (doc) Afdrukker::EndDoc();
    HuidigeRapportPagina = 1;
    if (KlantGegevens.AantalMachines > 7) {
        p.NextPage->show();
        p.PreviousPage->show();
    }
    // A print that failed is said, and the questions still follow: the visit is planned all the
    // same, and the report can still be scanned into a PDF.
    if (!gelukt || Afdrukker::InFout())
        RodeMededeling(QString::fromUtf8(NietAfgedrukt));
    using platform::MessageService;
    if (MessageService::MsgBox(QString::fromUtf8(RouteVraag), platform::vbYesNo) == platform::vbYes)
        VoegKlantToeAanRouteLijst();
    // Whatever the answer, a service visit's plan week is planned now.
    if (RapportGegevens.RedenID == 1) {
        Klanten k;
        if (!k.UpdateSBinKlanten(HuidigKlantNummer, QString(PlanWeek::Pland), GekozenPlanWeek))
            RodeMededeling(QStringLiteral("De planweek is niet bijgewerkt: ") +
                           DatabaseVerbinding->LastError());
    }
    if (!thuis().MSHFlexGrid1->TextMatrix(14, 1).trimmed().isEmpty() &&
        MessageService::MsgBox(QString::fromUtf8(MailVraag), platform::vbYesNo) == platform::vbYes) {
        // Set before the mail screen is shown. That screen is unloaded first, so it loads again
        // even if it was still open.
        AfspraakMailen = true;
        if (Form* mail = MenuRoute::Scherm(QStringLiteral("frmSendMail"))) {
            mail->Unload();
            mail->Show();
        }
    }
    // Asked only if the visit came from the agenda. The answer is passed on whether it is yes or
    // no.
    if (AgendaGegevens.ID != 0 && HerkomstAgenda) {
        const int antwoord = MessageService::MsgBox(QString::fromUtf8(AgendaVraag), platform::vbYesNo);
        Agenda a;
        if (!a.VerwijderBerichtuitAgenda(antwoord))
            RodeMededeling(QStringLiteral("Het agenda-overzicht is niet bijgewerkt: ") +
                           DatabaseVerbinding->LastError());
    }
}

// Makes a PDF of the page as it stands on the screen, after filling it with the first seven
// machines and the remarks.
void frmPreServiceRapport::Scannen() {
    BepaalAantalRapportPaginas();
    auto& p = pagina();
    HuidigeRapportPagina = 1;
    p.ZetMachineOpRapport();
    OpmerkingenOpPagina();
    p.NextPage->hide();
    p.PreviousPage->hide();
    // Form_Load lets this window overlap the page a little; it is moved fully to the right so that
    // it does not cover it.
    if (QWidget* v = Venster(); v && p.Venster()) v->move(p.Venster()->x() + p.Venster()->width(), v->y());
    Command1[4]->setFocus();
    // Lets the move and the new focus be drawn before the page is captured.
    QApplication::processEvents();
    Command1[3]->setFocus();
    QApplication::processEvents();
    QDir().mkpath(QFileInfo(frmServiceRapport::BitmapNaam(1, 1)).path());
    QString pad = frmServiceRapport::BitmapNaam(1, TotaalRapportPaginas);
    Preview::MaakPDF(this, pad);
    // The browse buttons were hidden for the capture and come back according to the number of
    // machines.
    ZetPaginaKnoppen();
}

// Closes this screen together with the report page and, if it is open, the agenda entry. It then
// puts the home screen's grid on row 7.
void frmPreServiceRapport::Afsluiten() {
    Unload();
    if (auto* p = FormRegistry::Find<frmServiceRapport>(); p && p->IsLoaded()) p->Unload();
    if (Form* a = MenuRoute::Scherm(QStringLiteral("frmAgendaGegevens")); a && a->IsLoaded()) a->Unload();
    MonteurGegevens.Kort.clear();
    auto& s = thuis();
    s.MSHFlexGrid1->SetRow(7);
    s.mshflexgrid1_LeaveCell();
}

void frmPreServiceRapport::Command1_Click(int Index) {
    switch (Index) {
    case 1:
        Printen();
        break;
    case 2:
        DagInvoerOphalen();
        break;
    case 3:
        Scannen();
        break;
    case 4:
        Afsluiten();
        break;
    default:
        break;
    }
}

// Empty means there is no form to propose: no database connection, nothing found or the value
// FaxNr. Both callers then leave the list as it is.
QString frmPreServiceRapport::KlantFactuurVorm() const {
    if (!DatabaseVerbinding) return {};
    const QString vorm = Klanten::Facturatie(HuidigKlantNummer);
    return vorm == QLatin1String("FaxNr") ? QString() : vorm;
}

void frmPreServiceRapport::FacturatieVanKlant() {
    // The label puts the customer's own billing form back, on screen and on the page, without
    // storing it as the day's choice.
    const QString vorm = KlantFactuurVorm();
    if (vorm.isEmpty()) return;
    Text1[4]->setText(vorm);
    Combo1[3]->setEditText(vorm);
    RapportGegevens.Facturatie = vorm;
    pagina().MSHFlexGrid7->SetTextMatrix(1, 3, vorm);
}

void frmPreServiceRapport::Wiel(const QWheelEvent& e) {
    // One notch is 120 units and moves 250 twips: 240 units down raises the value by 500. Smaller
    // movements divide to 0 and are ignored, and the clamp keeps the value within the bar's range.
    const int notches = e.angleDelta().y() / 120;
    if (notches == 0) return;
    VScroll1->setValue(
        std::clamp(VScroll1->value() - notches * 250, VScroll1->minimum(), VScroll1->maximum()));
}

void frmPreServiceRapport::wheelEvent(QWheelEvent* e) {
    Wiel(*e);
    e->accept();
}

// Directs keys, clicks, wheel and focus for all controls. True means the event is used up; false
// or the base class lets the control handle it, as with ordinary typing.
bool frmPreServiceRapport::eventFilter(QObject* o, QEvent* e) {
    const auto type = e->type();
    // The whole window scrolls the page with the wheel, also over its lists and boxes.
    if (type == QEvent::Wheel) return Wiel(*static_cast<QWheelEvent*>(e)), true;
    if (type == QEvent::MouseButtonPress && o == Label1[4]) return FacturatieVanKlant(), true;
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int code = GridToetsen::KeyCode(*ke);
        if (o == MaskEdBox1) {
            if (ke->text() == QLatin1String("d") || ke->text() == QLatin1String("D")) return true;
            if (code == GridToetsen::vbKeyReturn) return DatumEnter(), true;
            if (code == GridToetsen::vbKeyEscape) return Afsluiten(), true;
            // Down in the date box fetches the last report instead of taking a date.
            if (code == GridToetsen::vbKeyDown) return DagInvoerOphalen(), true;
        }
        for (int i = 0; i < 4; ++i)
            if (o == Combo1[i] || o == Combo1[i]->lineEdit()) {
                if (code != GridToetsen::vbKeyPageDown) Combo1[i]->setProperty("netGefocust", false);
                if (code == GridToetsen::vbKeyReturn) return LijstEnter(i), true;
                if (code == GridToetsen::vbKeyEscape) return Afsluiten(), true;
                if (code == GridToetsen::vbKeyDown) return Combo1[i]->showPopup(), true;
                return false;
            }
        for (int n = 5; n <= 12; ++n)
            if (o == Text1[n]) {
                const QString t = ke->text();
                // Lower-case letters are refused in the number boxes; box 10 (product) and box 12
                // (unit) take text.
                if (((n >= 5 && n <= 9) || n == 11) && t.size() == 1 && t[0] >= QLatin1Char('a') &&
                    t[0] <= QLatin1Char('z'))
                    return true;
                if (code == GridToetsen::vbKeyReturn) return BoxEnter(n), true;
                if (code == GridToetsen::vbKeyUp && n >= 6) return Text1[n - 1]->setFocus(), true;
                if (code == GridToetsen::vbKeyDown) {
                    bool getal = false;
                    Text1[n]->text().toDouble(&getal);
                    // Down moves on only from a box that holds a number, and without BoxEnter:
                    // from box 7 with 3 in it to box 8, while nothing is stored or put on the
                    // page.
                    if (getal) {
                        Text1[n + 1]->setEnabled(true);
                        Text1[n + 1]->setFocus();
                    }
                    return true;
                }
                return false;
            }
        if (o == Opmerkingen) {
            // Plain Down prints at once; with a modifier, such as Shift to select lines, the key
            // stays with the text.
            if (code == GridToetsen::vbKeyDown && !ke->modifiers()) return Printen(), true;
            if (code == GridToetsen::vbKeyUp) return Text1[12]->setFocus(), true;
            return false;
        }
        for (int i = 1; i <= 4; ++i)
            if (o == Command1[i]) {
                if (code == GridToetsen::vbKeyReturn) return Command1_Click(i), true;
                if (code == GridToetsen::vbKeyEscape) return Afsluiten(), true;
            }
    } else if (type == QEvent::FocusIn) {
        if (o == MaskEdBox1) MaskEdBox1->setCursorPosition(0);
        for (int i = 0; i < 4; ++i)
            if (o == Combo1[i] || o == Combo1[i]->lineEdit()) LijstFocus(i);
    } else if (type == QEvent::MouseButtonPress && o == Text1[0] && !Text1[0]->text().isEmpty()) {
        MaskEdBox1->setText(QString());
        MaskEdBox1->setCursorPosition(0);
        MaskEdBox1->show();
        MaskEdBox1->raise();
        MaskEdBox1->setFocus();
        return true;
    }
    return Form::eventFilter(o, e);
}

bool frmPreServiceRapport::MaakJpgVanRapport() {
    QString fout;
    // Only the picture of the first page is converted; on failure the reason is shown in red.
    if (BmpNaarJpg(frmServiceRapport::BitmapNaam(1, 1), &fout)) return true;
    RodeMededeling(fout);
    return false;
}

// Puts Pic1.jpg and Pic2.jpg from the folder side by side in PicNew.jpg. If either cannot be read,
// it says which and stops before the old result is touched.
bool frmPreServiceRapport::StempelAfbeeldingen(const QString& map) {
    const QDir d(map);
    const QImage links(d.filePath(QStringLiteral("Pic1.jpg")));
    const QImage rechts(d.filePath(QStringLiteral("Pic2.jpg")));
    for (const auto& [beeld, naam] : {std::pair{&links, "Pic1.jpg"}, std::pair{&rechts, "Pic2.jpg"}})
        if (beeld->isNull()) {
            RodeMededeling(QStringLiteral("Het bestand %1 kan niet worden gelezen.")
                               .arg(d.filePath(QString::fromLatin1(naam))));
            return false;
        }
    // The canvas starts as the one-bit blank of the report pictures (back colour black) and takes
    // the colours of what is stamped on it.
    QImage doek = QImage::fromData(BmpGen::MakeMono(0, links.width() + rechts.width(),
                                                    std::max(links.height(), rechts.height())),
                                   "BMP")
                      .convertToFormat(QImage::Format_RGB32);
    {
        // The block ends the painter before the picture is saved.
        QPainter p(&doek);
        p.drawImage(QPoint(0, 0), links);
        p.drawImage(QPoint(links.width(), 0), rechts);
    }
    const QString nieuw = d.filePath(QStringLiteral("PicNew.jpg"));
    QFile::remove(nieuw);
    // An empty canvas means the blank could not be built; it is reported in the same way as a
    // failed write.
    if (doek.isNull() ||
        !platform::FileRights::WritePrivate(nieuw, [&](QIODevice& d) { return doek.save(&d, "JPG", 70); })) {
        RodeMededeling(platform::VolleSchijf::Zin(platform::VolleSchijf::NietGeschreven(nieuw, QStringLiteral("het bestand %1").arg(nieuw))));
        return false;
    }
    platform::MessageService::MsgBox(QStringLiteral("Done"));
    return true;
}

// Joins the named files from the folder in the order of the list and writes the result to doel.
// Nothing is written if one of them cannot be opened or added.
bool frmPreServiceRapport::CombineerPDFBestanden(const QString& map, const QStringList& namen,
                                                 const QString& doel) {
    QStringList paden;
    for (const QString& naam : namen)
        paden << QDir(map).filePath(naam);
    platform::PdfOpenActie::SamenvoegFout fout;
    const auto samen = platform::PdfOpenActie::VoegSamen(paden, &fout);
    if (!samen) {
        const QString naam = QFileInfo(fout.bestand).fileName();
        // The message tells a file that would not open from one that could not be added; without a
        // file name the general error text is shown.
        const QString waarom =
            fout.openen ? QStringLiteral("Unable to open ") : QStringLiteral("Unable to add ");
        platform::MessageService::MsgBox(QStringLiteral("Combine\r\n") +
                                             (naam.isEmpty() ? fout.tekst : waarom + naam),
                                         platform::vbExclamation);
        return false;
    }
    platform::FileRights::PrivateSaveFile uit(doel);
    // Opening, the number of bytes written and the final commit must all succeed, so a short write
    // on a full disk counts as a failure.
    if (!uit.open(QIODevice::WriteOnly) || uit.write(*samen) != samen->size() || !uit.commit()) {
        RodeMededeling(platform::VolleSchijf::Zin(platform::VolleSchijf::NietGeschreven(doel, QStringLiteral("het bestand %1").arg(doel))));
        return false;
    }
    return true;
}
