#include "Bureaublad.h"

#include "common/grid/GridHost.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTime>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

// X's headers last: their macros (None, KeyPress, Bool) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

pid_t xserver = 0;
pid_t vensterbeheer = 0;
Display* dpy = nullptr;

// Starts a child that dies with this process; `kindFd` stays open in it.
pid_t StartKind(const std::vector<std::string>& args, int kindFd = -1) {
    const pid_t ouder = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != ouder) _exit(127);
    const int stil = open("/dev/null", O_RDWR);
    dup2(stil, 0);
    // With the log on, what the child says (openbox's debug lines go to its output) joins the
    // test's own log.
    dup2(getenv("BUREAUBLAD_LOG") ? 2 : stil, 1);
    if (!getenv("BUREAUBLAD_LOG")) dup2(stil, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != kindFd) close(fd);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// What of the server's input has reached the program: presses and releases of keys and buttons.
// With BUREAUBLAD_LOG set, the last keys, map changes and focus changes the program received: what
// a key that never arrived is read against.
QStringList logboek;
void Noteer(const QString& s) {
    if (!getenv("BUREAUBLAD_LOG")) return;
    logboek << QStringLiteral("%1 %2").arg(QTime::currentTime().toString("hh:mm:ss.zzz"), s);
    if (logboek.size() > 60) logboek.removeFirst();
}

struct Teller : QAbstractNativeEventFilter {
    int toetsNeer = 0, toetsOp = 0, knopNeer = 0, knopOp = 0;
    int kaart = 0;   // changes of the keyboard's map the program has been told of
    int xinput = -1; // the input extension's opcode: the program takes its clicks through it
    int xkb = -1;    // the keyboard extension's first event: the program learns of a new map by it
    bool nativeEventFilter(const QByteArray& soort, void* bericht, qintptr*) override {
        if (soort != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(bericht);
        switch (e->response_type & 0x7f) {
        case XCB_KEY_PRESS:
            ++toetsNeer;
            Noteer(QStringLiteral("KeyPress %1").arg(reinterpret_cast<xcb_key_press_event_t*>(e)->detail));
            break;
        case XCB_KEY_RELEASE:
            ++toetsOp;
            Noteer(QStringLiteral("KeyRelease %1").arg(reinterpret_cast<xcb_key_press_event_t*>(e)->detail));
            break;
        case XCB_BUTTON_PRESS:
            ++knopNeer;
            break;
        case XCB_BUTTON_RELEASE:
            ++knopOp;
            break;
        case XCB_MAPPING_NOTIFY:
            ++kaart;
            Noteer("MappingNotify");
            break;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            auto* f = reinterpret_cast<xcb_focus_in_event_t*>(e);
            Noteer(QStringLiteral("%1 venster 0x%2 detail %3 mode %4")
                       .arg((e->response_type & 0x7f) == XCB_FOCUS_IN ? "FocusIn" : "FocusOut")
                       .arg(f->event, 0, 16)
                       .arg(f->detail)
                       .arg(f->mode));
            break;
        }
        case XCB_GE_GENERIC: {
            auto* g = reinterpret_cast<xcb_ge_generic_event_t*>(e);
            if (g->extension == xinput && g->event_type == 4) ++knopNeer; // XI_ButtonPress
            if (g->extension == xinput && g->event_type == 5) ++knopOp;   // XI_ButtonRelease
            break;
        }
        default:
            // The keyboard extension's notes of a new keyboard (0) or a changed map (1).
            if ((e->response_type & 0x7f) == xkb && (e->pad0 == 0 || e->pad0 == 1)) {
                ++kaart;
                Noteer(QStringLiteral("xkb %1").arg(e->pad0));
            }
            break;
        }
        return false;
    }
};
Teller* teller = nullptr;

// What of a click the program has handled: the toolkit takes a button's event from the server into
// its own queue and hands it to the window under the mouse later, so a click counted in the
// server's events may still wait there while the road goes on and reads a caret the click has not
// placed yet. Counted where the window gets it, the widget under the mouse handles it at once.
struct KlikTeller : QObject {
    int neer = 0, op = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o->isWindowType() && e->type() == QEvent::MouseButtonPress) ++neer;
        if (o->isWindowType() && e->type() == QEvent::MouseButtonRelease) ++op;
        return false;
    }
};
QPointer<KlikTeller> klikTeller; // goes with the application it counts for

// Where the keyboard was when a key did not arrive: the X focus, the window the window manager
// calls active, whether someone holds the keyboard, the keys still down and the program's windows.
void ToonFocus(const char* waar) {
    Window focus = 0;
    int terug = 0;
    XGetInputFocus(dpy, &focus, &terug);
    Window actief = 0;
    Atom type = 0;
    int fmt = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &fmt, &n, &rest, &data) == Success &&
        data) {
        if (n) actief = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    const int grab =
        XGrabKeyboard(dpy, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (grab == GrabSuccess) XUngrabKeyboard(dpy, CurrentTime);
    char keys[32];
    XQueryKeymap(dpy, keys);
    QStringList neer;
    for (int k = 0; k < 256; ++k)
        if (keys[k / 8] & (1 << (k % 8))) neer << QString::number(k);
    std::fprintf(stderr,
                 "Bureaublad %s: X-focus 0x%lx (revert %d), _NET_ACTIVE_WINDOW 0x%lx, grab %d, ingedrukt "
                 "[%s], actief Qt %s\n",
                 waar, focus, terug, actief, grab, neer.join(' ').toLatin1().constData(),
                 QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                              : "(geen)");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            std::fprintf(stderr, "  venster 0x%llx %s '%s'\n", (unsigned long long)w->winId(),
                         w->metaObject()->className(), w->windowTitle().toLocal8Bit().constData());
    for (const QString& r : logboek)
        std::fprintf(stderr, "  %s\n", r.toLocal8Bit().constData());
}

// Whether the X input focus lies on a window of the program, where a key sent now arrives. After a
// window of the program opens or closes, or the keyboard's map changes, the window manager hands
// the focus over in its own time: a key sent before that goes to no window of the program and is
// lost, where a user's next key would simply come a moment later.
bool FocusOpProgramma() {
    Window focus = 0;
    int terug = 0;
    XGetInputFocus(dpy, &focus, &terug);
    if (focus == None || focus == PointerRoot) return false;
    const auto vensters = QGuiApplication::allWindows();
    return std::any_of(vensters.cbegin(), vensters.cend(),
                       [&](QWindow* w) { return w->handle() && w->winId() == focus; });
}

bool WachtOpFocus() {
    if (WachtTot(FocusOpProgramma)) return true;
    ToonFocus("de X-focus ligt niet op het programma");
    return false;
}

// Sends one fake event and waits until the program has received it and handled it.
template <class Stuur> bool Bezorg(int Teller::*tel, Stuur stuur) {
    const int voor = teller->*tel;
    stuur();
    XSync(dpy, False);
    if (!WachtTot([&] { return teller->*tel > voor; })) {
        ToonFocus("niet bezorgd");
        return false;
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// The key code and whether Shift is needed for a key symbol; a key without one in the layout gets
// a free key code of its own (kept for the next time).
bool ZoekToets(KeySym sym, KeyCode& code, bool& shift) {
    static QMap<KeySym, KeyCode> eigen;
    if (auto it = eigen.find(sym); it != eigen.end()) {
        code = *it;
        shift = false;
        return true;
    }
    if (KeyCode c = XKeysymToKeycode(dpy, sym)) {
        for (int niveau : {0, 1})
            if (XkbKeycodeToKeysym(dpy, c, 0, niveau) == sym) {
                code = c;
                shift = niveau == 1;
                return true;
            }
    }
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(dpy, &min, &max);
    KeySym* kaart = XGetKeyboardMapping(dpy, KeyCode(min), max - min + 1, &per);
    int vrij = 0;
    for (int c = max; c >= min && !vrij; --c) {
        bool leeg = !eigen.values().contains(KeyCode(c));
        for (int i = 0; i < per && leeg; ++i)
            leeg = kaart[(c - min) * per + i] == NoSymbol;
        if (leeg) vrij = c;
    }
    XFree(kaart);
    if (!vrij) return false;
    KeySym beide[2] = {sym, sym};
    // The program reads a key by the map it last took: a key sent before it took the new one would
    // arrive as no character at all, so the key waits until the program has been told of it.
    const int voor = teller->kaart;
    Noteer(QStringLiteral("kaart: code %1 krijgt 0x%2").arg(vrij).arg(sym, 0, 16));
    XChangeKeyboardMapping(dpy, vrij, 2, beide, 1);
    XSync(dpy, False);
    if (!WachtTot([&] { return teller->kaart > voor; })) return false;
    QCoreApplication::processEvents();
    eigen.insert(sym, KeyCode(vrij));
    code = KeyCode(vrij);
    shift = false;
    return true;
}

bool Druk(KeyCode code, bool neer) {
    if (!WachtOpFocus()) return false;
    Noteer(QStringLiteral("stuur %1 %2").arg(neer ? "neer" : "op").arg(code));
    return Bezorg(neer ? &Teller::toetsNeer : &Teller::toetsOp,
                  [&] { XTestFakeKeyEvent(dpy, code, neer ? True : False, CurrentTime); });
}

struct ToetsSlag {
    KeyCode code;
    bool neer;
};

// The presses and releases of a key: the modifiers, then the key, released in reverse.
bool Slagen(KeySym sym, QList<KeySym> mods, QList<ToetsSlag>& uit) {
    KeyCode code = 0;
    bool shift = false;
    if (!ZoekToets(sym, code, shift)) return false;
    if (shift && !mods.contains(XK_Shift_L)) mods << XK_Shift_L;
    QList<KeyCode> codes;
    for (KeySym m : mods)
        codes << XKeysymToKeycode(dpy, m);
    codes << code;
    for (KeyCode c : codes)
        uit << ToetsSlag{c, true};
    for (auto it = codes.crbegin(); it != codes.crend(); ++it)
        uit << ToetsSlag{*it, false};
    return true;
}

// Each press and release apart, as a user's: each delivered and handled before the next.
bool DrukApart(const QList<ToetsSlag>& slagen) {
    bool ok = true;
    for (const ToetsSlag& s : slagen)
        ok = Druk(s.code, s.neer) && ok;
    return ok;
}

// The key names as Toetsen takes them, as presses and releases.
bool SlagenVanNamen(const QString& namen, QList<ToetsSlag>& uit) {
    for (const QString& naam : namen.split(' ', Qt::SkipEmptyParts)) {
        QStringList delen = naam.split('+');
        const QString toets = delen.takeLast();
        QList<KeySym> mods;
        for (const QString& m : delen) {
            const QString l = m.toLower();
            mods << (l == "alt"     ? XK_Alt_L
                     : l == "ctrl"  ? XK_Control_L
                     : l == "shift" ? XK_Shift_L
                                    : NoSymbol);
            if (mods.last() == NoSymbol) return false;
        }
        const KeySym sym = XStringToKeysym(toets.toLatin1().constData());
        if (sym == NoSymbol || !Slagen(sym, mods, uit)) return false;
    }
    return true;
}

// The text as Typ types it, as presses and releases.
bool SlagenVanTekst(const QString& tekst, QList<ToetsSlag>& uit) {
    for (char32_t u : tekst.toUcs4()) {
        // Latin-1 characters are their own key symbols; the rest are Unicode symbols.
        const KeySym sym = u == '\n' ? XK_Return : u < 0x100 ? KeySym(u) : KeySym(0x01000000 | u);
        if (!Slagen(sym, {}, uit)) return false;
    }
    return true;
}

} // namespace

namespace Bureaublad {

bool StartScherm() {
    int pijp[2];
    if (pipe(pijp) != 0) return false;
    // No GLX: the widgets draw without it, and loading it doubles the start.
    xserver = StartKind({"Xvfb", "-displayfd", std::to_string(pijp[1]), "-screen", "0", "1920x1080x24",
                         "-nolisten", "tcp", "-noreset", "-extension", "GLX"},
                        pijp[1]);
    close(pijp[1]);
    std::string nummer;
    pollfd p{pijp[0], POLLIN, 0};
    char c = 0;
    // However long a loaded machine keeps it: the limit only ends a server that never starts.
    while (poll(&p, 1, 120000) > 0 && read(pijp[0], &c, 1) == 1 && c != '\n')
        nummer += c;
    close(pijp[0]);
    if (nummer.empty()) {
        std::fprintf(stderr, "Bureaublad: Xvfb gaf geen scherm (is xvfb geinstalleerd?)\n");
        Stop(xserver);
        return false;
    }
    setenv("DISPLAY", (":" + nummer).c_str(), 1);
    // Openbox holds the screen's manager selection long before it has finished its start, and a
    // window mapped in between is taken in as one found at its start: placed, but never given the
    // keyboard (the X focus stays on openbox's own window, no window is active). So the window
    // manager is there only once it runs the command it was given for after its start.
    char map[] = "/tmp/bureaublad-XXXXXX";
    if (!mkdtemp(map)) return false;
    const std::string klaar = std::string(map) + "/openbox-klaar";
    std::vector<std::string> ob{"openbox", "--sm-disable", "--startup", "touch " + klaar};
    // Its reasons for focusing a new window or not, beside the program's own log.
    if (getenv("BUREAUBLAD_LOG")) ob.push_back("--debug-focus");
    vensterbeheer = StartKind(ob);
    bool er = false;
    for (int i = 0; i < 24000 && !er; ++i) {
        er = access(klaar.c_str(), F_OK) == 0;
        if (!er && waitpid(vensterbeheer, nullptr, WNOHANG) == vensterbeheer) {
            vensterbeheer = 0;
            break;
        }
        if (!er) usleep(5000);
    }
    unlink(klaar.c_str());
    rmdir(map);
    if (!er) std::fprintf(stderr, "Bureaublad: openbox kwam niet (is openbox geinstalleerd?)\n");
    return er;
}

void StopScherm() {
    if (dpy) XCloseDisplay(dpy);
    dpy = nullptr;
    Stop(vensterbeheer);
    Stop(xserver);
}

bool KoppelToetsenbord() {
    dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    int ev = 0, fout = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &ev, &fout, &major, &minor)) return false;
    // A key held longer than the repeat delay while the program is busy would repeat.
    XAutoRepeatOff(dpy);
    teller = new Teller;
    int opcode = 0;
    if (XQueryExtension(dpy, "XInputExtension", &opcode, &ev, &fout)) teller->xinput = opcode;
    if (XQueryExtension(dpy, "XKEYBOARD", &opcode, &ev, &fout)) teller->xkb = ev;
    qApp->installNativeEventFilter(teller);
    return true;
}

bool Activeer(QWidget* venster) {
    const Window eigen = venster->winId();
    const Atom lijst = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    // Openbox decides whether a new window gets the keyboard while it takes the window in, and
    // lists it only after that: once the window is in the list, what openbox asked of the server
    // for it (the focus among it) has been done.
    const auto beheerd = [&] {
        Atom type = 0;
        int fmt = 0;
        unsigned long n = 0, rest = 0;
        unsigned char* data = nullptr;
        bool er = false;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), lijst, 0, 1024, False, XA_WINDOW, &type, &fmt,
                               &n, &rest, &data) == Success &&
            data) {
            const auto* w = reinterpret_cast<Window*>(data);
            er = std::find(w, w + n, eigen) != w + n;
            XFree(data);
        }
        return er;
    };
    if (!WachtTot([&] { return FocusOpProgramma() || beheerd(); })) {
        ToonFocus("het vensterbeheer neemt het venster niet op");
        return false;
    }
    XSync(dpy, False);
    if (FocusOpProgramma()) return true;
    // Refused: a user clicks the window, a pager asks for it (source 2, the user's own request,
    // which openbox does not hold against its focus-stealing rules).
    ToonFocus("het vensterbeheer gaf het venster het toetsenbord niet; het wordt geactiveerd als met een klik");
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = eigen;
    e.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = 0;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
    return true;
}

bool Toetsen(const QString& namen) {
    QList<ToetsSlag> slagen;
    return SlagenVanNamen(namen, slagen) && DrukApart(slagen);
}

bool Typ(const QString& tekst) {
    QList<ToetsSlag> slagen;
    return SlagenVanTekst(tekst, slagen) && DrukApart(slagen);
}

bool Burst(const QStringList& stappen) {
    QList<ToetsSlag> slagen;
    for (const QString& stap : stappen) {
        const bool tekst = stap.startsWith('"') && stap.endsWith('"') && stap.size() >= 2;
        if (!(tekst ? SlagenVanTekst(stap.mid(1, stap.size() - 2), slagen) : SlagenVanNamen(stap, slagen)))
            return false;
    }
    const int neer =
        teller->toetsNeer + int(std::count_if(slagen.cbegin(), slagen.cend(), [](auto s) { return s.neer; }));
    const int op =
        teller->toetsOp + int(std::count_if(slagen.cbegin(), slagen.cend(), [](auto s) { return !s.neer; }));
    if (!WachtOpFocus()) return false;
    // All in the server's queue before the program sees the first.
    for (const ToetsSlag& s : slagen)
        XTestFakeKeyEvent(dpy, s.code, s.neer ? True : False, CurrentTime);
    XSync(dpy, False);
    if (!WachtTot([&] { return teller->toetsNeer >= neer && teller->toetsOp >= op; })) return false;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

bool Klik(QWidget* w, QPoint p) {
    if (!w) return false;
    const QPoint g = w->mapToGlobal(p);
    if (!klikTeller) {
        klikTeller = new KlikTeller;
        klikTeller->setParent(qApp);
        qApp->installEventFilter(klikTeller);
    }
    XTestFakeMotionEvent(dpy, -1, g.x(), g.y(), CurrentTime);
    XSync(dpy, False);
    // Each half of the click handled by the program before the next is sent, and before the road
    // reads what the click did.
    const auto behandeld = [](int KlikTeller::*tel) {
        const int voor = klikTeller->*tel;
        return [tel, voor] {
            if (WachtTot([&] { return klikTeller->*tel > voor; })) return true;
            ToonFocus("de klik is bezorgd maar niet behandeld");
            return false;
        };
    };
    auto neer = behandeld(&KlikTeller::neer);
    if (!Bezorg(&Teller::knopNeer, [] { XTestFakeButtonEvent(dpy, 1, True, CurrentTime); }) || !neer())
        return false;
    auto op = behandeld(&KlikTeller::op);
    return Bezorg(&Teller::knopOp, [] { XTestFakeButtonEvent(dpy, 1, False, CurrentTime); }) && op();
}

bool Sleep(QWidget* w, QPoint van, QPoint naar) {
    if (!w) return false;
    const QPoint a = w->mapToGlobal(van), b = w->mapToGlobal(naar);
    XTestFakeMotionEvent(dpy, -1, a.x(), a.y(), CurrentTime);
    XSync(dpy, False);
    if (!Bezorg(&Teller::knopNeer, [] { XTestFakeButtonEvent(dpy, 1, True, CurrentTime); })) return false;
    for (int stap = 1; stap <= 4; ++stap) {
        const QPoint p = a + (b - a) * stap / 4;
        XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), CurrentTime);
        XSync(dpy, False);
        QCoreApplication::processEvents();
    }
    return Bezorg(&Teller::knopOp, [] { XTestFakeButtonEvent(dpy, 1, False, CurrentTime); });
}

} // namespace Bureaublad

// --- the fixture ---------------------------------------------------------------------------

void BureaubladTest::SetUp() {
    SuiteTest::SetUp();
    ASSERT_TRUE(Startup::FillProgramFolder());
}

void BureaubladTest::Start(Product product) {
    Startup::StartMainWindow(product);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    auto& m = MDIForm1::Instance();
    // The window manager shows the window and gives it the keyboard, as at a user's start.
    ASSERT_TRUE(Bureaublad::Activeer(&m));
    ASSERT_TRUE(WachtTot([&] { return m.isVisible() && m.isActiveWindow() && QApplication::focusWidget(); }))
        << "het hoofdvenster wordt niet actief; toetsenbord op " << Focus().toStdString();
}

void BureaubladTest::Kies(const QString& menuItem) {
    MDIForm1::Instance().MenuGekozen(menuItem);
    QApplication::processEvents();
}

void BureaubladTest::KlikCel(platform::FlexGrid* g, int rij, int kolom) {
    ASSERT_NE(g, nullptr);
    const QRect r = g->visualRect(g->model()->index(rij, kolom));
    ASSERT_TRUE(g->viewport()->rect().contains(r.center()))
        << "cel " << rij << "," << kolom << " niet in beeld";
    ASSERT_TRUE(Bureaublad::Klik(g->viewport(), r.center())) << "de klik kwam niet aan";
}

QString BureaubladTest::Cel(platform::FlexGrid* g, int rij, int kolom) {
    const QPoint midden = g->visualRect(g->model()->index(rij, kolom)).center();
    // What lies over the cell, the topmost first: the edit box, or the row overlay.
    const auto kinderen = g->viewport()->children();
    for (auto it = kinderen.crbegin(); it != kinderen.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || !w->isVisible() || !w->geometry().contains(midden)) continue;
        if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
        if (auto* over = qobject_cast<platform::FlexGrid*>(w)) {
            const QModelIndex i = over->indexAt(over->viewport()->mapFrom(g->viewport(), midden));
            if (i.isValid()) return over->TextMatrix(i.row(), i.column());
        }
    }
    return g->TextMatrix(rij, kolom);
}

QString BureaubladTest::Rij(const QString& sql) {
    auto q = module1ext::DatabaseVerbinding->Query(sql);
    if (!q || !q->next()) return QStringLiteral("(geen rij)");
    QStringList velden;
    for (int i = 0; i < q->record().count(); ++i)
        velden << q->value(i).toString();
    return velden.join('|');
}

QString BureaubladTest::Focus() {
    QWidget* w = QApplication::focusWidget();
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("(niets)");
}
