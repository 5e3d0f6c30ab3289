/*
 * Starts three passes of WoordenBoek from buttons and shows their progress in a bar laid over the
 * main window's status bar. Each pass handler fills a Voortgang with callbacks, runs its pass
 * before returning, and then emits PassKlaar. bezig_ keeps a second pass from starting inside a
 * running one. stoppen_ is the request to stop; the page pass reads it through its callback, which
 * also lets events run so that the request can arrive.
 */
#include "shell/frmWoordenBoek.h"

#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/WoordenBoek.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>
#include <climits>

using platform::Twips::ToPixels;

frmWoordenBoek::frmWoordenBoek() : Form(QStringLiteral("frmWoordenBoek")) {
    ZetRand(Rand::VastZonderKnoppen);
    auto* lay = new QVBoxLayout(this);
    auto knop = [&](const char* naam, const char* tekst) {
        auto* k = new QPushButton(QString::fromLatin1(tekst), this);
        k->setObjectName(QString::fromLatin1(naam));
        k->installEventFilter(this);
        lay->addWidget(k);
        return k;
    };
    Command1 = knop("Command1", "Individueel");
    Command2 = knop("Command2", "Per Letter");
    Command3 = knop("Command3", "Herindexen");
    cmdAfsluiten = knop("cmdAfsluiten", "Afsluiten");
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdAfsluiten, &QPushButton::clicked, this, [this] { cmdAfsluiten_Click(); });
    setFixedSize(ToPixels(3600), ToPixels(2700));
}

void frmWoordenBoek::Form_Load() {
    SetCaption(QStringLiteral("Produceer de html-files"));
    stoppen_ = false;
}

void frmWoordenBoek::Form_Unload() {
    stoppen_ = true; // a page pass still running stops at its next line
    if (ProgressBar1) ProgressBar1->hide();
}

void frmWoordenBoek::toonVoortgang(qint64 waarde, qint64 maximum) {
    QStatusBar* balk = MDIForm1::Instance().statusBar();
    // Made at first use, so other methods test the pointer for null; made anew if its parent is no
    // longer the main window's status bar.
    if (!ProgressBar1 || ProgressBar1->parentWidget() != balk) {
        delete ProgressBar1;
        ProgressBar1 = new QProgressBar(balk);
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        ProgressBar1->setTextVisible(false);
    }
    // Over the message panel: its left edge, a little lower and narrower than the panel.
    if (QLabel* paneel = MDIForm1::Instance().Panel(3)) {
        const QPoint links = paneel->mapTo(balk, QPoint(0, 0));
        ProgressBar1->setGeometry(links.x(), ToPixels(50), paneel->width() - ToPixels(30),
                                  balk->height() - ToPixels(65));
    }
    // The counts are 64-bit and QProgressBar takes int, so both are capped at INT_MAX: 3000000000
    // becomes 2147483647. The maximum is set first, because QProgressBar ignores a value outside
    // its current range.
    ProgressBar1->setMaximum(static_cast<int>(std::min<qint64>(maximum, INT_MAX)));
    ProgressBar1->setValue(static_cast<int>(std::min<qint64>(waarde, INT_MAX)));
    ProgressBar1->show();
    ProgressBar1->raise();
}

void frmWoordenBoek::klaar(const QString& melding, bool gelukt) {
    if (ProgressBar1) ProgressBar1->hide();
    // The page and letter passes can write their own text on this button through v.tekst, so its
    // caption has to be put back.
    cmdAfsluiten->setText(QStringLiteral("Afsluiten"));
    setFocus();
    if (gelukt)
        GroeneMededeling(melding);
    else
        RodeMededeling(melding);
}

void frmWoordenBoek::Command1_Click() {
    if (bezig_) return; // a press while the page pass lets events run
    bezig_ = true;
    // A stop left over from earlier would otherwise end this pass at the first v.doorgaan.
    stoppen_ = false;
    WoordenBoek::Voortgang v;
    bool gestart = false;
    // gestart is a local captured by reference, so v.stand may not be called after this method
    // returns. It makes the start time appear once, at the first progress report.
    v.stand = [this, &gestart](qint64 w, qint64 m) {
        if (!gestart) {
            Label1->setText(QStringLiteral("Start : ") +
                            QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
            gestart = true;
        }
        toonVoortgang(w, m);
    };
    v.doorgaan = [this] {
        setFocus();
        QApplication::processEvents();
        return !stoppen_;
    };
    v.tekst = [this](const QString& t) { cmdAfsluiten->setText(t); };
    const WoordenBoek::Uitkomst u = WoordenBoek::PaginaPass(WoordenBoek::VanInstallatie(), v);
    bezig_ = false;
    if (u.einde == WoordenBoek::Einde::Klaar)
        klaar(QStringLiteral("Klaar met aanmaken van individuele files"), true);
    else if (u.einde == WoordenBoek::Einde::Fout)
        klaar(u.fout, false);
    emit PassKlaar();
}

void frmWoordenBoek::Command2_Click() {
    if (bezig_) return;
    bezig_ = true;
    WoordenBoek::Voortgang v;
    v.stand = [this](qint64 w, qint64 m) { toonVoortgang(w, m); };
    // repaint draws at once but handles no waiting events, and the answer is a constant true, so
    // this callback does not stop the letter pass.
    v.doorgaan = [this] {
        setFocus();
        repaint();
        return true;
    };
    v.tekst = [this](const QString& t) { cmdAfsluiten->setText(t); };
    const WoordenBoek::Uitkomst u = WoordenBoek::LetterPass(WoordenBoek::VanInstallatie(), v);
    bezig_ = false;
    klaar(u.einde == WoordenBoek::Einde::Klaar ? QStringLiteral("Klaar met aanmaken van Letters") : u.fout,
          u.einde == WoordenBoek::Einde::Klaar);
    emit PassKlaar();
}

void frmWoordenBoek::Command3_Click() {
    if (bezig_) return;
    bezig_ = true;
    WoordenBoek::Voortgang v;
    v.stand = [this](qint64 w, qint64 m) { toonVoortgang(w, m); };
    const WoordenBoek::Uitkomst u = WoordenBoek::Herindexeer(WoordenBoek::VanInstallatie(), v);
    bezig_ = false;
    klaar(u.einde == WoordenBoek::Einde::Klaar ? QStringLiteral("Klaar met herindexeren.") : u.fout,
          u.einde == WoordenBoek::Einde::Klaar);
    emit PassKlaar();
}

void frmWoordenBoek::cmdAfsluiten_Click() {
    // During the page pass a press sets stoppen_, which makes v.doorgaan return false; once bezig_
    // is off again, the next press closes the screen.
    if (stoppen_ && !bezig_) {
        Unload();
        return;
    }
    stoppen_ = true;
    setFocus();
}

bool frmWoordenBoek::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Command1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // The key can arrive from processEvents in the middle of the page pass; it is then
        // swallowed, so the screen is not unloaded under a running pass.
        if (!bezig_) Unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}
