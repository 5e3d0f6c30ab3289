#include "shell/module1ext_Schermen.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/KaartGridOpmaak.h"
#include "shell/MDIForm1.h"
#include "shell/MousewheelExt.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace module1ext {

namespace {

Form* geladenScherm(const QString& naam) {
    for (QObject* o : FormRegistry::All())
        if (auto* f = qobject_cast<Form*>(o); f && f->objectName() == naam) return f;
    return nullptr;
}

bool isThuisScherm(const QString& naam) {
    return naam == QLatin1String(TagBoekhouding) || naam == QLatin1String(TagService) ||
           naam == QLatin1String("MDIForm1");
}

constexpr int TwipsPerPixel = 15;

} // namespace

bool IsZichtbaar(const Form& scherm) {
    if (!scherm.IsLoaded()) return false;
    if (auto* sub = scherm.SubWindow()) return !sub->isHidden() && !scherm.isHidden();
    return !scherm.isHidden();
}

void SluitAlleSchermen() {
    static bool bezig = false;
    if (bezig) return;
    bezig = true;
    HuidigeMenuKnop.clear();
    bool gesloten = false;
    if (Form* f = geladenScherm(QStringLiteral("frmFactuurenArtikelenNew"))) {
        f->Unload();
        gesloten = true;
    }
    BoekingVanuitOverzicht = false;
    HuidigeSubAdmin.clear();
    GridRegelNummer = 0;

    // Closing lets window events run; take the list first so a screen opened or closed
    // meanwhile does not disturb the walk.
    std::vector<QPointer<Form>> teSluiten;
    for (QObject* o : FormRegistry::All())
        if (auto* f = qobject_cast<Form*>(o); f && IsZichtbaar(*f) && !isThuisScherm(f->objectName()))
            teSluiten.emplace_back(f);
    for (auto& f : teSluiten) {
        if (f && IsZichtbaar(*f)) {
            f->Unload(); // hides it; a screen that refuses stays in view
            gesloten = true;
            // The wheel belongs to the screen in front; a closed screen must not keep it.
            MousewheelExt::UnHook();
            platform::ToetsTempo::LaatVensterWerkLopen();
        }
    }
    if (Form* f = geladenScherm(QStringLiteral("frmRelatiesMenu"))) {
        f->Unload();
        gesloten = true;
    }
    GridKolomIndex = 0;
    // What the closed screens left for the window system runs before the caller goes on, and
    // the message panel is back at its standard text; no fixed pause is needed for either. Keys
    // typed meanwhile are meant for the screen that opens next: they wait for it. When the
    // program closes and no screen closed here, nothing is left to run and nothing opens next:
    // the pass would only paint a window that is going.
    if (gesloten || !MDIForm1::Instance().Sluit())
        platform::ToetsTempo::LaatVensterWerkLopen();
    MDIForm1::Instance().VerwijderMededeling();
    bezig = false;
}

void WachtMetMededeling(double seconden, const QString& tekst, bool& getoond) {
    QElapsedTimer klok; // a monotonic clock: a pause over midnight still ends on time
    klok.start();
    if (!getoond) {
        GroeneMededeling(tekst);
        getoond = true;
    }
    // Window events run while the pause lasts (input that is blocked stays blocked), but the
    // wait itself sleeps in the event loop instead of keeping a core busy.
    const qint64 ms = qint64(seconden * 1000);
    QEventLoop lus;
    QTimer wekker;
    wekker.setSingleShot(true);
    wekker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wekker, &QTimer::timeout, &lus, &QEventLoop::quit);
    while (klok.elapsed() < ms) {
        wekker.start(int(ms - klok.elapsed()));
        lus.exec();
    }
    MDIForm1::Instance().VerwijderMededeling();
}

void PlaatsFormulier(Form& scherm) {
    const QString tag = MDIForm1::Instance().Tag;
    if (tag != QLatin1String(TagBoekhouding) && tag != QLatin1String(TagService)) return;
    Form* thuis = geladenScherm(tag);
    if (!thuis || thuis == &scherm) return;
    scherm.Venster()->move(thuis->Venster()->pos());
}

namespace {
void centreer(Form& scherm) {
    auto& main = MDIForm1::Instance();
    const QSize ruimte = main.MdiArea() ? main.MdiArea()->size() : main.size();
    QWidget* w = scherm.Venster();
    w->move(ruimte.width() / 2 - w->width() / 2, ruimte.height() / 2 - w->height() / 2);
}
} // namespace

void CentreerFormulier(Form& scherm) {
    auto& main = MDIForm1::Instance();
    if (main.isMinimized()) return;
    if (main.isMaximized())
        centreer(scherm);
    else
        PlaatsFormulier(scherm);
}

void SchaalFormulier(Form& scherm) {
    auto& reg = Registry::Instance();
    reg.RegGet(QStringLiteral("SchermGrootte"));
    if (HuidigeSchermGrootte == 0) reg.RegSave(QStringLiteral("SchermGrootte"), QStringLiteral("9"));
    SchermFactor = 1.0;

    auto& main = MDIForm1::Instance();
    const QString naam = scherm.objectName();
    const bool thuis = isThuisScherm(naam);
    if (main.isMinimized()) {
        // no placement
    } else if (main.isMaximized()) {
        if (thuis)
            scherm.Venster()->move(0, 0);
        else if (naam.startsWith(QLatin1String("frmSplash")))
            scherm.Venster()->move(500 / TwipsPerPixel, 500 / TwipsPerPixel);
        else if (naam == QLatin1String("frmGrootboekenNew") && HuidigeMenuKnop == QLatin1String("menuknop1"))
            ; // the account picker of the booking screen keeps its place
        else
            centreer(scherm);
    } else if (!thuis) {
        PlaatsFormulier(scherm);
    }

    const QString tag = main.Tag;
    if ((tag != QLatin1String(TagBoekhouding) && tag != QLatin1String(TagService)) || thuis) return;
    Form* home = geladenScherm(tag);
    QWidget* picker = home ? home->findChild<QWidget*>(QStringLiteral("DTPicker1")) : nullptr;
    if (!picker) return;
    const double grootte = picker->font().pointSizeF() * SchermFactor;
    if (grootte <= 0) return;
    for (QWidget* c : scherm.findChildren<QWidget*>()) {
        QFont f = c->font();
        f.setPointSizeF(grootte);
        c->setFont(f);
    }
}

void WisFormulierPositie() {
    auto& reg = Registry::Instance();
    for (const char* k : {"FormTop", "FormLeft", "FormHeight", "FormWidth"})
        reg.RegSave(QString::fromLatin1(k), QStringLiteral("0"));
}

namespace {
bool hoortBij(const QString& objectNaam, const QString& naam) {
    return objectNaam == naam || (objectNaam.startsWith(naam + '(') && objectNaam.endsWith(')'));
}
void zetTabStops(QWidget& scherm, const QStringList& namen, bool aan) {
    for (QWidget* c : scherm.findChildren<QWidget*>())
        for (const QString& n : namen)
            if (hoortBij(c->objectName(), n)) c->setFocusPolicy(aan ? Qt::StrongFocus : Qt::ClickFocus);
}
} // namespace

void ZetTabStopsUit(QWidget& scherm) {
    zetTabStops(scherm,
                {"Text1", "Text2", "Text3", "ListView1", "ListView2", "ListView3", "ListView4", "ListView5",
                 "MaskEdBox1"},
                false);
}

void ZetTabStopAan(QWidget& scherm) {
    zetTabStops(scherm, {"Text1"}, true);
}

void ZetSchermStatus(QWidget& scherm, const SchermStatus& status) {
    ZetKeyPreview(scherm, true);
    ComboKolom = status.ComboKolom;
    LijstModus = status.LijstModus;
    RegelOpen = status.RegelOpen;
    HuidigeActie = status.HuidigeActie;
    MagDoorgaan = status.MagDoorgaan;
    ZoekTekst = status.ZoekTekst;
    EersteInvoerKolom = status.EersteInvoerKolom;
    EnterDoorgeven = status.EnterDoorgeven;
    SluitNaKeuze = status.SluitNaKeuze;
}

namespace {

constexpr const char* KeyPreviewEigenschap = "KeyPreview";

// Hands a key to the screen with key preview that holds the control it is meant for, before the
// control sees it. Qt offers an ignored key to the control's parents too; only its first delivery
// (to the focused control, or to a window without one) counts.
class KeyPreviewFilter : public QObject {
    // A key that reaches a home screen while another screen is in view is meant for that screen
    // (the keyboard lands on the home screen when a screen closed over another, or while the next
    // one still opened): it goes to that screen's input, never to the home screen's one-key menu.
    // A key in one of the home screen's own controls, which the user put the keyboard in, stays
    // there. True when it went to the screen in view.
    static bool NaarSchermInBeeld(QWidget& thuis, QWidget& ontvanger, const QKeyEvent& ke) {
        if (&ontvanger != &thuis) return false;
        QMdiSubWindow* eigen = qobject_cast<QMdiSubWindow*>(thuis.parentWidget());
        QMdiArea* area = eigen ? eigen->mdiArea() : nullptr;
        if (!area) return false;
        Form* doel = nullptr;
        const auto vensters = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = vensters.rbegin(); it != vensters.rend() && !doel; ++it)
            if (auto* f = qobject_cast<Form*>((*it)->widget());
                f && f != &thuis && IsZichtbaar(*f) && !isThuisScherm(f->objectName()) && f->isEnabled())
                doel = f;
        if (!doel) return false;
        if (area->activeSubWindow() != doel->SubWindow()) area->setActiveSubWindow(doel->SubWindow());
        doel->ZetFocusInInvoer();
        QWidget* invoer = QApplication::focusWidget();
        if (!invoer || !doel->isAncestorOf(invoer)) return true;
        QKeyEvent kopie(ke.type(), ke.key(), ke.modifiers(), ke.nativeScanCode(), ke.nativeVirtualKey(),
                        ke.nativeModifiers(), ke.text(), ke.isAutoRepeat(), ke.count());
        QApplication::sendEvent(invoer, &kopie);
        return true;
    }

  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !w->isWindow()) return false;
        for (QWidget* s = w; s; s = s->parentWidget()) {
            if (!s->property(KeyPreviewEigenschap).toBool()) continue;
            auto* scherm = dynamic_cast<KeyPreviewScherm*>(s);
            if (!scherm) return false;
            const auto* ke = static_cast<QKeyEvent*>(e);
            if (isThuisScherm(s->objectName()) && NaarSchermInBeeld(*s, *w, *ke)) return true;
            int code = GridToetsen::KeyCode(*ke);
            if (code == 0) return false;
            scherm->Form_KeyDown(code, GridToetsen::Shift(*ke));
            return code == 0;
        }
        return false;
    }
};

} // namespace

void ZetKeyPreview(QWidget& scherm, bool aan) {
    static KeyPreviewFilter* filter = nullptr;
    if (aan && !filter && qApp) {
        filter = new KeyPreviewFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    scherm.setProperty(KeyPreviewEigenschap, aan);
}

namespace {
// The style of a password box: its own character in place of the platform's dot.
class HekjesStijl : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* optie, const QWidget* widget,
                  QStyleHintReturn* terug) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, optie, widget, terug);
    }
};
} // namespace

void ToonAlsHekjes(QLineEdit& vak) {
    auto* stijl = new HekjesStijl;
    stijl->setParent(&vak); // goes with the box
    vak.setStyle(stijl);
    vak.setEchoMode(QLineEdit::Password);
}

bool KeyPreview(const QWidget& scherm) {
    return scherm.property(KeyPreviewEigenschap).toBool();
}

void MaakGridOp(platform::FlexGrid& grid) {
    if (grid.Cols() < 2) return; // no value column to format
    grid.SetRedraw(false);
    const int eersteRij = grid.FixedRows();
    const int laatsteRij = grid.Rows() - 1;
    // The block runs between column 1 and the fixed-column count, whichever is the smaller.
    const int vanKolom = std::min(1, grid.FixedCols());
    const int totKolom = std::min(std::max(1, grid.FixedCols()), grid.Cols() - 1);
    if (laatsteRij >= eersteRij) {
        const double grootte = grid.font().pointSizeF() - 1.5;
        for (int c = vanKolom; c <= totKolom; ++c) {
            delete qobject_cast<KaartGridOpmaak*>(grid.itemDelegateForColumn(c)); // a second call
            grid.setItemDelegateForColumn(c, new KaartGridOpmaak(eersteRij, laatsteRij, grootte, &grid));
        }
    }
    grid.SetRow(0);
    grid.SetCol(1);
    grid.SetRowSel(0);
    grid.SetColSel(1);
    grid.SetRedraw(true);
}

QWidget* Element(QWidget& scherm, const QString& naam, int index) {
    return scherm.findChild<QWidget*>(QStringLiteral("%1(%2)").arg(naam).arg(index));
}

std::vector<std::pair<int, QWidget*>> Elementen(QWidget& scherm, const QString& naam) {
    std::vector<std::pair<int, QWidget*>> uit;
    const QRegularExpression re(QStringLiteral("^%1\\((\\d+)\\)$").arg(QRegularExpression::escape(naam)));
    for (QWidget* c : scherm.findChildren<QWidget*>()) {
        const auto m = re.match(c->objectName());
        if (m.hasMatch()) uit.emplace_back(m.captured(1).toInt(), c);
    }
    std::sort(uit.begin(), uit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return uit;
}

void SneltoetsNaarKnop(int& toets, QWidget& control) {
    const int letter = GridToetsen::KnopLetter(toets);
    QWidget* scherm = &control;
    while (scherm && !qobject_cast<Form*>(scherm))
        scherm = scherm->parentWidget();
    if (!scherm) scherm = control.window();
    if (letter < 'A' || letter > 'Z') return;
    for (auto& [index, w] : Elementen(*scherm, QStringLiteral("Command1"))) {
        auto* knop = qobject_cast<QAbstractButton*>(w);
        if (!knop) continue;
        const QString tekst = knop->text();
        const int amp = tekst.indexOf('&');
        const QChar teken =
            amp >= 0 && amp + 1 < tekst.size() ? tekst[amp + 1] : (tekst.isEmpty() ? QChar() : tekst[0]);
        if (teken.toUpper().unicode() == letter && knop->isEnabled() && !knop->isHidden()) {
            toets = 0;
            knop->setFocus();
            return;
        }
    }
}

bool SneltoetsNaarKnop(const QKeyEvent& e, QWidget& control) {
    int toets = GridToetsen::KeyCode(e);
    if (toets == 0) return false;
    SneltoetsNaarKnop(toets, control);
    return toets == 0;
}

} // namespace module1ext
