/*
 * Compares the running version with the one announced by a web server and, on request, replaces
 * the program file and restarts. Form_Load sets the texts and paths per product; cmdCheck_Click
 * sends the version request, whose answer versieAntwoord turns into a flag and a display state. A
 * click on a download link starts a second request, which passes through downloadStart,
 * downloadData and downloadKlaar to installeer. ZetStaat switches the controls by named state, and
 * stopDownload drops an unfinished request with its work file. The check has to come first,
 * because the download is verified against its result, gevonden_.
 */
#include "shell/frmDownLoad.h"

#include "platform/DocumentOpener.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "shell/CIniFile.h"
#include "shell/HttpRequester.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <climits>

#ifndef SUITE_VERSION_MAJOR
// Fallbacks for a build that does not pass the version numbers: with none of them defined the
// program reports itself as 0.0.0.
#define SUITE_VERSION_MAJOR 0
#endif
#ifndef SUITE_VERSION_MINOR
#define SUITE_VERSION_MINOR 0
#endif
#ifndef SUITE_VERSION_REVISION
#define SUITE_VERSION_REVISION 0
#endif

using platform::MessageService;
using platform::Twips::ToPixels;

namespace {

constexpr const char* NietGevonden = "De website kan het versienummer niet vinden.";
constexpr const char* LaatsteVersie = "U heeft de laatste versie, er is geen update beschikbaar.";
constexpr const char* StopVraag = "Stop program update ?";
constexpr const char* LeesDetailsTekst = "Lees Details Online";
constexpr int BalkGrens = 2000; // twips: the bar picture starts again above this height
// Twips added per tick of Timer1. From the 1000 twips that Image1 starts with, the picture passes
// BalkGrens after about ten steps.
constexpr int BalkStap = 100;

// Place and size are given in twips and converted here. The parent widget owns the label, so no
// caller has to delete it.
QLabel* label(QWidget* ouder, const char* naam, const QString& tekst, int x, int y, int b, int h) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setGeometry(ToPixels(x), ToPixels(y), ToPixels(b), ToPixels(h));
    return l;
}

// palette() gives a copy, so the changed one must be set back on the label before the colour
// shows.
void kleur(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Only gives a label the look of a hyperlink. The click itself is handled in eventFilter, so a new
// link also needs the filter installed and a branch there. It starts hidden, until a display state
// shows it.
QLabel* link(QWidget* ouder, const char* naam, const QString& tekst, int x, int y) {
    QLabel* l = label(ouder, naam, tekst, x, y, 3000, 255);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    kleur(l, Qt::blue);
    l->setCursor(Qt::PointingHandCursor);
    l->hide();
    return l;
}

// A number as the "0.00" format writes it: two decimals with the user's decimal sign, no grouping.
QString tweeDecimalen(double x) {
    // QString::number writes a point whatever the locale, so one replacement is enough: 1536 bytes
    // are 1.5 Kb, written as "1,50" where the comma is the decimal sign.
    QString t = QString::number(x, 'f', 2);
    t.replace('.', QLocale().decimalPoint());
    return t;
}

// ZetStaat parses these texts back with the same locale and the same short format, so the two
// places must change together. A date written under another locale may not be readable later.
QString nu() {
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace

frmDownLoad::frmDownLoad() : Form(QStringLiteral("frmDownLoad")) {
    ZetRand(Rand::VastZonderKnoppen);
    EigenVersie = {SUITE_VERSION_MAJOR, SUITE_VERSION_MINOR, SUITE_VERSION_REVISION};
    // A detached process lives on after this one ends, which the restart depends on. The empty
    // last argument lets it start in the current working directory.
    Starter = [](const QString& programma, const QStringList& argumenten) {
        return QProcess::startDetached(programma, argumenten, QString());
    };
    // exit() only tells the event loop to stop and then returns, so installeer still runs to its
    // end.
    ProgrammaEinde = [] { QCoreApplication::exit(0); };

    // Without this a form placed inside another window would not paint its own white background.
    setAutoFillBackground(true);
    QPalette wit = palette();
    wit.setColor(QPalette::Window, Qt::white);
    setPalette(wit);
    setFixedSize(ToPixels(7500), ToPixels(5700));

    ImageKop = label(this, "ImageKop", {}, 0, 0, 7200, 960);
    ImageLogo = label(this, "ImageLogo", {}, 6400, 1080, 960, 960);
    lblMessaage = label(this, "lblMessaage", {}, 240, 1140, 6000, 255);
    Label3 = label(this, "Label3", {}, 240, 1140, 6000, 255);
    Label3->hide();
    Label2 = label(this, "Label2", {}, 240, 1500, 6000, 720);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kleur(Label2, Qt::red);

    // The three version labels share one place, and so do the three details links and the three
    // download links below. A state therefore shows just the set of its own kind.
    lblRevisionVersion = label(this, "lblRevisionVersion", {}, 240, 2340, 4200, 255);
    lblMinorVersion = label(this, "lblMinorVersion", {}, 240, 2340, 4200, 255);
    lblMajorVersion = label(this, "lblMajorVersion", {}, 240, 2340, 4200, 255);
    Label4 = label(this, "Label4", QStringLiteral(" is beschikbaar !!!"), 4440, 2340, 1500, 255);
    for (QLabel* l : {lblRevisionVersion, lblMinorVersion, lblMajorVersion, Label4}) {
        kleur(l, Qt::red);
        l->hide();
    }
    lblReadRevisionFeatures = link(this, "lblReadRevisionFeatures", LeesDetailsTekst, 240, 2700);
    lblReadMinorFeatures = link(this, "lblReadMinorFeatures", LeesDetailsTekst, 240, 2700);
    lblReadMajorFeatures = link(this, "lblReadMajorFeatures", LeesDetailsTekst, 240, 2700);
    lblDownLoadRevision =
        link(this, "lblDownLoadRevision", QStringLiteral("Download Update (Gratis)"), 3300, 2700);
    lblDownLoadMinor =
        link(this, "lblDownLoadMinor", QStringLiteral("Download Update (niet gratis)"), 3300, 2700);
    lblDownLoadMajor =
        link(this, "lblDownLoadMajor", QStringLiteral("Download Update (Niet Gratis)"), 3300, 2700);
    // A QLabel has no clicked signal, so the form watches the mouse events of the links itself.
    for (QLabel* l : {lblReadRevisionFeatures, lblReadMinorFeatures, lblReadMajorFeatures,
                      lblDownLoadRevision, lblDownLoadMinor, lblDownLoadMajor})
        l->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(ToPixels(240), ToPixels(3240), ToPixels(5800), ToPixels(300));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { background: rgb(252, 234, 56); border: 1px solid gray; }"
                       "QProgressBar::chunk { background: rgb(0, 252, 64); }"));
    lblDownLoadProgress = label(this, "lblDownLoadProgress", {}, 240, 3600, 4500, 255);
    Label1 = label(this, "Label1", QStringLiteral("Downloading..."), 4800, 3600, 1400, 255);
    Image1 = label(this, "Image1", {}, 6600, 2160, 240, 1000);
    Image1->setScaledContents(true);

    // The three arrays run in step: index i picks the caption, the object name and the member that
    // receives the button. The left edges come out at 240, 2040, 3840 and 5640 twips, so the last
    // button ends at 7340, within the form's 7500.
    const char* knoppen[] = {"&Help", "&Check for Updates", "A&fbreken", "&Afsluiten"};
    const char* namen[] = {"cmdHelp", "cmdCheck", "cmdAfbreken", "cmdAfsluiten"};
    QPushButton** velden[] = {&cmdHelp, &cmdCheck, &cmdAfbreken, &cmdAfsluiten};
    for (int i = 0; i < 4; ++i) {
        auto* k = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        k->setObjectName(QString::fromLatin1(namen[i]));
        k->setGeometry(ToPixels(240 + i * 1800), ToPixels(4800), ToPixels(1700), ToPixels(420));
        k->installEventFilter(this);
        *velden[i] = k;
    }
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheck_Click(); });
    connect(cmdAfbreken, &QPushButton::clicked, this, [this] { cmdAfbreken_Click(); });
    connect(cmdAfsluiten, &QPushButton::clicked, this, [this] { cmdAfsluiten_Click(); });

    // Animation while a download runs: the bar picture grows and starts again.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // The height is kept in pixels and turned back into twips for the comparison. beginHoogte_
        // is filled by the FormLoad state, which therefore has to run before the first tick.
        // Label1 is hidden for the one tick at which the picture starts again, so the text blinks
        // in step with it.
        if (platform::Twips::FromPixels(Image1->height()) > BalkGrens) {
            Image1->resize(Image1->width(), beginHoogte_);
            Label1->hide();
        } else {
            Image1->resize(Image1->width(), Image1->height() + ToPixels(BalkStap));
            Label1->show();
        }
    });
    // The form filters its own events too, so the keys also work while no button has the focus.
    installEventFilter(this);
}

QString frmDownLoad::IniBestand() {
    return platform::ProgramFolder::File(QStringLiteral("vbDownloader.ini"));
}

bool frmDownLoad::DownloadLoopt() const {
    // The pointer is the mark of a running download, set from the click on a link until
    // stopDownload or downloadKlaar clears it. It thus also covers the wait for the first answer,
    // when bezig_ is still false. Code that ends a download must set it to null.
    return download_ != nullptr;
}

QString frmDownLoad::serverAdres(const QString& pad) const {
    QString server = Installatie::UpdateServer();
    // Every path passed in begins with its own slash, so those at the end of the setting go first:
    // a server ending in "//" and "/KEL2010.exe" are joined by a single slash.
    while (server.endsWith('/'))
        server.chop(1);
    return server + pad;
}

// --- opening and display states -----------------------------------------------------------------

void frmDownLoad::Form_Load() {
    // The Tag of the main window decides the product, and the other names follow from it: with the
    // service tag the program is fetched as "/DUVA2010.exe", otherwise as "/KEL2010.exe".
    const bool service = MDIForm1::Instance().Tag == QLatin1String(TagService);
    const QString naam = service ? QStringLiteral("DUVA2010") : QStringLiteral("KEL2010");
    SetCaption(naam + QStringLiteral(" Versie Checker"));
    programma_ = naam;
    serverVersie_ = service ? QStringLiteral("/QNVersieDUVA.txt") : QStringLiteral("/QNVersieKEL.txt");
    serverProgramma_ = QStringLiteral("/") + naam + QStringLiteral(".exe");
    versieRegel_ = QStringLiteral("U gebruikt ") + naam + QStringLiteral(" met Versienummer: ");
    gevondenTekst_ = naam + QStringLiteral(" met Versienummer ");
    helpTekst_ = QStringLiteral("Hier kunt u checken of er een update van ") + naam +
                 QStringLiteral(" op de website aanwezig is. U kunt hier die update ook downloaden.");
    // A find from an earlier load must be forgotten. A flag left standing would keep
    // versieAntwoord from showing the up-to-date text and would bring old links back after an
    // interruption.
    revisie_ = minor_ = major_ = bezig_ = false;
    gevonden_ = {};
    Label2->clear();
    cmdCheck->setEnabled(true);
    // The FormLoad state leaves the two revision links and Label4 as they are, so a fresh load
    // hides them here.
    for (QLabel* l : {lblRevisionVersion, lblReadRevisionFeatures, lblDownLoadRevision, Label4})
        l->hide();
    ZetStaat(QStringLiteral("FormLoad"));
}

void frmDownLoad::ZetStaat(const QString& staat) {
    // A state changes only the controls it names and does not first undo the previous one, so what
    // is visible also depends on the states before it. A name without a branch below is merely
    // remembered.
    staat_ = staat;
    if (staat == QLatin1String("FormLoad")) {
        CIniFile ini;
        ini.Path = IniBestand();
        // The ini object keeps its section, key and default between calls, so each read sets all
        // three.
        auto lees = [&](const char* sectie, const char* sleutel, const QString& standaard) {
            ini.section = QString::fromLatin1(sectie);
            ini.Key = QString::fromLatin1(sleutel);
            ini.Default = standaard;
            return ini.Value();
        };
        const QString laatstGecheckt = lees("Dates", "LastChecked", nu());
        const QString minor = lees("Dates", "Minor", nu());
        lees("Dates", "Major", nu());
        lees("StartSettings", "FirstLoad", QStringLiteral("True"));
        ini.section = QStringLiteral("StartSettings");
        ini.Key = QStringLiteral("FirstLoad");
        ini.SetValue(QStringLiteral("False"));
        // The hint of the two dates, prepared as the checker always did; it stays hidden.
        auto dagen = [](const QString& tekst) {
            // A text that cannot be read as a date counts as 0 days and so gives no hint. The
            // limit itself is excluded: 30 days gives nothing, 31 days gives the hint.
            const QDateTime d = QLocale().toDateTime(tekst, QLocale::ShortFormat);
            return d.isValid() ? d.date().daysTo(QDate::currentDate()) : 0;
        };
        QString hint;
        if (dagen(minor) > 30)
            hint = QStringLiteral("You last updated your software , %1 days ago").arg(dagen(minor));
        // Tested last on purpose of order: when both dates are more than 30 days old, this hint
        // replaces the one about the update.
        if (dagen(laatstGecheckt) > 30)
            hint = QStringLiteral("You last checked for updates, %1 days ago").arg(dagen(laatstGecheckt));
        Label3->setText(hint);

        ImageKop->setPixmap(QPixmap(QStringLiteral(":/shell/downloadkop.jpg")));
        ImageLogo->setPixmap(QPixmap(QStringLiteral(":/shell/downloadlogo.png")));
        Image1->setPixmap(QPixmap(QStringLiteral(":/shell/downloadbalk.png")));
        lblMessaage->setText(versieRegel_ + QStringLiteral("%1.%2.%3")
                                                .arg(EigenVersie.major)
                                                .arg(EigenVersie.minor)
                                                .arg(EigenVersie.revisie));
        Timer1->stop();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ProgressBar1, Image1, Label1, lblRevisionVersion, lblMinorVersion, lblMajorVersion,
                 lblReadMinorFeatures, lblDownLoadMinor, lblReadMajorFeatures, lblDownLoadMajor,
                 lblDownLoadProgress})
            w->hide();
        beginHoogte_ = Image1->height();
    } else if (staat == QLatin1String("NewRevisionVersionAvailable")) {
        lblRevisionVersion->show();
        lblReadRevisionFeatures->show();
        lblDownLoadRevision->show();
        // Only Form_Load switches this button on again, so after a find no second check can be
        // started from it during the same load.
        cmdCheck->setEnabled(false);
    } else if (staat == QLatin1String("NewMinorVersionAvailable")) {
        lblMinorVersion->show();
        lblReadMinorFeatures->show();
        lblDownLoadMinor->show();
        cmdCheck->setEnabled(false);
    } else if (staat == QLatin1String("NewMajorVersionAvailable")) {
        lblMajorVersion->show();
        lblReadMajorFeatures->show();
        lblDownLoadMajor->show();
        cmdCheck->setEnabled(false);
    } else if (staat == QLatin1String("DownLoadOnStart")) {
        ProgressBar1->show();
        Image1->show();
        lblDownLoadProgress->show();
        Timer1->start();
    } else if (staat == QLatin1String("DownLoadInterrupted")) {
        Timer1->stop();
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
        SetCaption(QStringLiteral("Program update incomplete"));
        // The flags set by the check decide which links come back, so the user can try again. The
        // revision links need no line here, because no state hides them.
        if (minor_) {
            lblMinorVersion->show();
            lblReadMinorFeatures->show();
            lblDownLoadMinor->show();
        }
        if (major_) {
            lblReadMajorFeatures->show();
            lblDownLoadMajor->show();
            lblDownLoadProgress->hide();
            Label1->hide();
            Image1->hide();
        }
    }
}

// --- buttons and keys ---------------------------------------------------------------------------

void frmDownLoad::cmdHelp_Click() {
    Label2->setText(helpTekst_);
    Label2->show();
    lblRevisionVersion->hide();
    lblMinorVersion->hide();
    lblMajorVersion->hide();
}

void frmDownLoad::LeesDetails() {
    // The three details links lead to the same page, the root of the update server, whatever kind
    // of update was found.
    platform::DocumentOpener::OpenUrl(serverAdres(QStringLiteral("/")));
}

void frmDownLoad::cmdAfbreken_Click() {
    Label2->hide();
    if (DownloadLoopt()) {
        const int antwoord = MessageService::MsgBox(StopVraag, platform::vbYesNo | platform::vbInformation);
        ZetStaat(QStringLiteral("DownLoadInterrupted"));
        // After a No the request simply runs on, and the next piece of data puts the download
        // state back on the screen.
        if (antwoord == platform::vbYes) stopDownload();
        ZetStaat(QStringLiteral("DownLoadInterrupted"));
        return;
    }
    // The FormLoad state would hide the label and links of a minor update; the interrupted state
    // keeps them in view.
    ZetStaat(minor_ ? QStringLiteral("DownLoadInterrupted") : QStringLiteral("FormLoad"));
}

void frmDownLoad::cmdAfsluiten_Click() {
    // versieAntwoord returns before it writes this date when it finds a minor update, so the date
    // is written here, on closing.
    if (!DownloadLoopt() && minor_) schrijfDatum(QStringLiteral("LastChecked"));
    Unload(); // asks whether to stop a running download
}

bool frmDownLoad::Form_QueryUnload() {
    // True lets the form close, false keeps it open. Without a running download there is nothing
    // to ask; with one, only a Yes stops it and lets the closing go on.
    if (!DownloadLoopt()) return true;
    const int antwoord = MessageService::MsgBox(StopVraag, platform::vbYesNo | platform::vbInformation);
    ZetStaat(QStringLiteral("DownLoadInterrupted"));
    if (antwoord != platform::vbYes) {
        ZetStaat(QStringLiteral("DownLoadInterrupted"));
        return false;
    }
    stopDownload();
    return true;
}

void frmDownLoad::Form_Unload() {
    // Whatever closed the screen, nothing that is still under way may install afterwards.
    stopDownload();
    if (versieVerzoek_) {
        // Disconnected before the abort, so that no signal of the dying request reaches a form
        // that is being closed.
        versieVerzoek_->disconnect(this);
        versieVerzoek_->Abort();
        versieVerzoek_->deleteLater();
        versieVerzoek_ = nullptr;
    }
    Timer1->stop();
}

bool frmDownLoad::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == lblReadRevisionFeatures || watched == lblReadMinorFeatures ||
            watched == lblReadMajorFeatures) {
            LeesDetails();
            return true;
        }
        if (watched == lblDownLoadRevision || watched == lblDownLoadMinor || watched == lblDownLoadMajor) {
            // The kind of update makes no difference to the download: all three links fetch the
            // same program file.
            cmdDownLoad_Click();
            return true;
        }
    }
    // The bare letters follow the underlined ones in the captions, such as F for "A&fbreken". They
    // only move the focus and do not press the button; Escape does ask the form to close.
    if (e->type() == QEvent::KeyPress && (watched == this || qobject_cast<QPushButton*>(watched))) {
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Escape:
            Unload();
            return true;
        case Qt::Key_A:
            cmdAfsluiten->setFocus();
            return true;
        case Qt::Key_C:
            cmdCheck->setFocus();
            return true;
        case Qt::Key_H:
            cmdHelp->setFocus();
            return true;
        case Qt::Key_F:
            cmdAfbreken->setFocus();
            return true;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, e);
}

// --- the check ----------------------------------------------------------------------------------

void frmDownLoad::cmdCheck_Click() {
    {
        // Whether the site answers at all; its answer itself does not matter.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // This guard and the trial request live only within the block, so both are gone before the
        // version request is made.
        platform::InputBlock::Guard stil;
        HttpRequester proef;
        connect(&proef, &HttpRequester::OnError, this, [](int nummer, const QString&) {
            if (nummer == HttpRequester::FoutAlleenHttps) return; // the version request says why
            const QString tekst =
                nummer == HttpRequester::FoutGeenVerbinding
                    ? QStringLiteral("Error number %1\nYour firewall may be blocking this connection, make "
                                     "adjustments and try again")
                          .arg(nummer)
                    : QStringLiteral(
                          "An internet connection could not be established, connect to the internet "
                          "befoe proceeding");
            MessageService::MsgBox(tekst, platform::vbAbortRetryIgnore | platform::vbExclamation,
                                   QStringLiteral("Internet connection unavailable"));
        });
        // The outcome does not stop the check: after an error message, or when the address is
        // refused, the version request below still follows if the form is loaded.
        if (proef.Open(QUrl(serverAdres(QStringLiteral("/Boekhoudprogramma"))))) {
            proef.SetTimeouts(10000, 10000, 10000, 10000);
            proef.SendEnWacht();
        }
        QApplication::restoreOverrideCursor();
    }
    if (!IsLoaded()) return; // closed while waiting

    // A repeated check replaces the earlier request. It is disconnected first, so a late answer
    // cannot be taken for that of the new one.
    if (versieVerzoek_) {
        versieVerzoek_->disconnect(this);
        versieVerzoek_->deleteLater();
    }
    versieVerzoek_ = new HttpRequester(this);
    // The handlers are connected before Open is called, because Open can itself report an error. A
    // status other than 200 is settled here, as soon as the response starts, without waiting for
    // the body.
    connect(versieVerzoek_, &HttpRequester::OnResponseStart, this, [this](int status) {
        if (status == 200) return;
        Label2->setText(NietGevonden);
        Label2->show();
        versieVerzoek_->Abort();
        emit CheckKlaar();
    });
    connect(versieVerzoek_, &HttpRequester::OnResponseFinished, this, [this] { versieAntwoord(); });
    connect(versieVerzoek_, &HttpRequester::OnError, this, [this](int nummer, const QString& beschrijving) {
        // A server setting that is no https address is the installation's to mend: say so.
        MessageService::MsgBox(
            nummer == HttpRequester::FoutAlleenHttps
                ? beschrijving
                : QStringLiteral("The online site could reached, Check the URL and spelling and try again"),
            platform::vbInformation);
        emit CheckKlaar();
    });
    Label2->hide();
    if (!versieVerzoek_->Open(QUrl(serverAdres(serverVersie_)))) return;
    versieVerzoek_->SetTimeouts(1000, 1000, 1000, 1000);
    versieVerzoek_->Send();
}

void frmDownLoad::zetGevonden(QLabel* l) {
    l->setText(gevondenTekst_ + gevonden_.VersieTekst());
    // The label must shrink to its text before Label4 is placed, or the rest of the sentence would
    // not follow directly. With the label at x 16 and a text 200 pixels wide, Label4 lands at x
    // 216.
    l->adjustSize();
    Label4->move(l->x() + l->width(), l->y());
    Label4->show();
}

void frmDownLoad::versieAntwoord() {
    // Another status has already been reported when the response started, with its own CheckKlaar,
    // so a finish that still comes in is ignored.
    if (versieVerzoek_->Status() != 200) return;
    // Kept in a member, because installeer later checks the downloaded bytes against this same
    // version file.
    gevonden_ = UpdateControle::LeesVersieBestand(versieVerzoek_->Body(), programma_);
    switch (UpdateControle::Vergelijk(gevonden_, EigenVersie)) {
    // A revision or minor find returns from its own branch and so skips the date at the end; for a
    // minor one cmdAfsluiten_Click writes it. A major find does go on to that line.
    case UpdateControle::Vondst::Revisie:
        zetGevonden(lblRevisionVersion);
        revisie_ = true;
        ZetStaat(QStringLiteral("NewRevisionVersionAvailable"));
        emit CheckKlaar();
        return;
    case UpdateControle::Vondst::Minor:
        zetGevonden(lblMinorVersion);
        minor_ = true;
        ZetStaat(QStringLiteral("NewMinorVersionAvailable"));
        emit CheckKlaar();
        return;
    case UpdateControle::Vondst::Major:
        ZetStaat(QStringLiteral("NewMajorVersionAvailable"));
        major_ = true;
        zetGevonden(lblMajorVersion);
        break;
    case UpdateControle::Vondst::Geen:
        break;
    }
    // A major find also gets here, but its flag is set by then. What remains is the case without
    // an update, whose text borrows lblMinorVersion.
    if (!revisie_ && !minor_ && !major_) {
        lblMinorVersion->setText(LaatsteVersie);
        lblMinorVersion->adjustSize();
        lblRevisionVersion->hide();
        lblMajorVersion->hide();
        lblMinorVersion->show();
    }
    schrijfDatum(QStringLiteral("LastChecked"));
    emit CheckKlaar();
}

// Two keys are written: LastChecked for a check and Minor for a download that came in whole,
// whatever kind of update it was.
void frmDownLoad::schrijfDatum(const QString& sleutel) {
    CIniFile ini;
    ini.Path = IniBestand();
    ini.section = QStringLiteral("Dates");
    ini.Key = sleutel;
    ini.SetValue(nu());
}

// --- the download -------------------------------------------------------------------------------

void frmDownLoad::cmdDownLoad_Click() {
    stopDownload(); // one request at a time: a second link replaces the running one
    download_ = new HttpRequester(this);
    connect(download_, &HttpRequester::OnResponseStart, this, &frmDownLoad::downloadStart);
    connect(download_, &HttpRequester::OnResponseDataAvailable, this, &frmDownLoad::downloadData);
    connect(download_, &HttpRequester::OnResponseFinished, this, &frmDownLoad::downloadKlaar);
    connect(download_, &HttpRequester::OnError, this, &frmDownLoad::downloadFout);
    // downloadStart opens the work file in this folder, so it has to exist before the request goes
    // out. mkpath also succeeds when the folder is already there.
    if (const QString tmp = platform::ProgramFolder::File(QStringLiteral("tmp")); !QDir().mkpath(tmp)) {
        // The request has not been sent yet, but it must still be dropped, or DownloadLoopt would
        // go on reporting a download.
        stopDownload();
        foutMelding(QStringLiteral("cmdDownLoad_Click "), QStringLiteral("75"),
                    platform::VolleSchijf::Zin(platform::VolleSchijf::NietGemaakt(
                        platform::VolleSchijf::MaakMapNummer(tmp), QStringLiteral("de map tmp"))));
        return;
    }
    if (!download_->Open(QUrl(serverAdres(serverProgramma_)))) return; // reported by the error event
    download_->SetTimeouts(60000, 60000, 60000, 60000);
    download_->Send();
    ProgressBar1->show();
}

void frmDownLoad::downloadStart(int status) {
    const QString stap = QStringLiteral("Sub http_OnResponseStart ");
    // Status and length are both tested before bezig_ is set, so no data of a refused response
    // reaches the work file.
    if (status != 200) {
        stopDownload();
        foutMelding(stap, QStringLiteral("1"), QStringLiteral("Invalid HTTP Response Code"));
        emit DownloadKlaar(false);
        return;
    }
    bool getal = false;
    // The announced length is needed for the progress and later for the check in installeer. A
    // missing header or a text that is no number leaves getal false and ends the download.
    const qint64 lengte = download_->GetResponseHeader("Content-Length").trimmed().toLongLong(&getal);
    if (!getal || lengte < 0) {
        stopDownload();
        foutMelding(
            stap, QStringLiteral("13"),
            QStringLiteral("Het antwoord van de website vermeldt geen geldige lengte (Content-Length)."));
        emit DownloadKlaar(false);
        return;
    }
    ontvangen_ = 0;
    verwacht_ = lengte;
    // The bar counts in int, so a larger length is capped: 3221225472 bytes become a maximum of
    // 2147483647. downloadData caps the value at the same maximum.
    ProgressBar1->setMaximum(static_cast<int>(std::min<qint64>(lengte, INT_MAX)));
    ZetStaat(QStringLiteral("DownLoadOnStart"));
    bezig_ = true;
    // Written afresh: an older work file must not lend its tail to this download.
    werkbestand_.setFileName(
        platform::ProgramFolder::File(QStringLiteral("tmp/") + programma_ + QStringLiteral(".exe")));
    // Opening creates or empties the file. If that fails, stopDownload also takes back the bezig_
    // that was just set.
    if (!werkbestand_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString fout = werkbestand_.errorString();
        stopDownload();
        foutMelding(stap, QStringLiteral("75"), fout);
        emit DownloadKlaar(false);
    }
}

void frmDownLoad::downloadData(const QByteArray& stuk) {
    // Data count only once downloadStart has accepted the response.
    if (!bezig_) return;
    ZetStaat(QStringLiteral("DownLoadOnStart"));
    Timer1->setInterval(600);
    lblDownLoadProgress->setText(QStringLiteral("Recieved ") + tweeDecimalen(ontvangen_ / 1024.0) +
                                 QStringLiteral(" Kb of ") + tweeDecimalen(verwacht_ / 1024.0) +
                                 QStringLiteral(" Kb"));
    ontvangen_ += stuk.size();
    ProgressBar1->setValue(static_cast<int>(std::min<qint64>(ontvangen_, ProgressBar1->maximum())));
    if (verwacht_ == 0)
        foutMelding(QStringLiteral("Function EstimatedEndTime "), QStringLiteral("11"),
                    QStringLiteral("Division by zero"));
    SetCaption(QString::number(UpdateControle::Percentage(ontvangen_, verwacht_)) +
               QStringLiteral("% Percent complete"));
    // Both an error (-1) and a write that took only part of the piece count as failure, since one
    // gap would make the whole file useless.
    if (werkbestand_.write(stuk) != stuk.size()) {
        // Taken before stopDownload, because closing and removing the file clears its error text.
        const QString fout = werkbestand_.errorString();
        stopDownload();
        ZetStaat(QStringLiteral("DownLoadInterrupted"));
        foutMelding(QStringLiteral("Sub DownloadProgress "), QStringLiteral("75"), fout);
        emit DownloadKlaar(false);
    }
}

void frmDownLoad::downloadKlaar() {
    // A finish without an accepted start has nothing to install; only the request is cleared away.
    if (!bezig_) {
        stopDownload();
        return;
    }
    // Closing writes out what is still buffered, so installeer reads the complete file. It also
    // keeps a later stopDownload from deleting it, as that removes only an open work file.
    werkbestand_.close();
    bezig_ = false;
    SetCaption(QStringLiteral("Download complete"));
    // This runs inside a signal of the request, so the object may only be deleted later. The
    // pointer is cleared before installeer starts, and from here on the form can close without the
    // stop question.
    download_->deleteLater();
    download_ = nullptr;
    ProgressBar1->hide();
    Timer1->stop();
    lblDownLoadProgress->hide();
    // Written before the contents are checked: the date marks a finished download, not a
    // successful installation.
    schrijfDatum(QStringLiteral("Minor"));
    installeer();
}

void frmDownLoad::downloadFout(int nummer, const QString& beschrijving) {
    stopDownload();
    ZetStaat(QStringLiteral("DownLoadInterrupted"));
    // For these two errors the request's own description says what is wrong; the others get the
    // general text about the connection.
    Label2->setText(
        nummer == HttpRequester::FoutBeveiliging || nummer == HttpRequester::FoutAlleenHttps
            ? beschrijving
            : QStringLiteral("Your internet connection has been disconnected\nConnect to the internet "
                             "and try again"));
    // cmdCheck_Click and cmdAfbreken_Click hide this label, so setting the text alone might show
    // nothing.
    Label2->show();
    emit DownloadKlaar(false);
}

void frmDownLoad::stopDownload() {
    // May be called at any moment, also with nothing running: each part first looks whether there
    // is something to end.
    if (download_) {
        // The order matters: an abort that could still signal would come back into this form's
        // handlers. Deletion is put off, because downloadStart and downloadData call this from
        // within a signal of the same request.
        download_->disconnect(this);
        download_->Abort();
        download_->deleteLater();
        download_ = nullptr;
    }
    bezig_ = false;
    // A download that did not end whole leaves nothing in tmp: no part of a program lies about.
    if (werkbestand_.isOpen()) {
        // An open work file is the mark of an unfinished download, since downloadKlaar closes it
        // when the last data are in.
        werkbestand_.close();
        werkbestand_.remove();
    }
}

void frmDownLoad::installeer() {
    const QString stap = QStringLiteral("Sub InstallUpdate ");
    // The state first, so the report carries the failure's title, not "Download complete".
    auto mislukt = [&](const QString& waarom) {
        ZetStaat(QStringLiteral("DownLoadInterrupted"));
        foutMelding(stap, QStringLiteral("0"), waarom);
        emit DownloadKlaar(false);
    };
    // A separate file object on the same path; werkbestand_ stays closed, so stopDownload will not
    // touch the file during the installation.
    QFile werk(werkbestand_.fileName());
    // Only the program that was installed stays in tmp: a rejected or unreadable download, or
    // one that could not take the program's place, is not left lying there.
    auto weg = [&](const QString& waarom) {
        werk.remove();
        mislukt(waarom);
    };
    if (!werk.open(QIODevice::ReadOnly)) return weg(werk.errorString());
    // What is checked is exactly what is installed: the bytes are read once.
    const QByteArray inhoud = werk.readAll();
    werk.close();
    // An empty text means that the contents are accepted. This comes before the program file is
    // touched, so a rejected download changes nothing but the work file.
    if (const QString fout =
            UpdateControle::Controleer(inhoud, verwacht_, gevonden_, Installatie::UpdateSleutel());
        !fout.isEmpty())
        return weg(fout);

    const QString programma =
        ProgrammaBestand.isEmpty() ? QCoreApplication::applicationFilePath() : ProgrammaBestand;
    // Only the last suffix is replaced, in the same folder: "KEL2010.exe" is kept as
    // "KEL2010.backup".
    const QFileInfo info(programma);
    const QString backup = info.dir().filePath(info.completeBaseName() + QStringLiteral(".backup"));
    // The database is still open at this point, so after a failure the running program can simply
    // go on. It is closed only once the new file is in place.
    if (const QString fout = UpdateControle::VervangProgramma(programma, backup, inhoud); !fout.isEmpty())
        return weg(fout);

    // The connection goes as at the end of the program: the administration is no longer marked
    // open and the lock file no longer names this process, so the new program finds it free.
    module1ext::WisOpenMarkering();
    module1ext::SluitDatabase();
    // The new process is given the id of this one and the program folder in use.
    const QStringList argumenten = {QStringLiteral("/updaterestart"),
                                    QString::number(QCoreApplication::applicationPid()),
                                    QStringLiteral("--programmamap"), platform::ProgramFolder::Path()};
    // An empty function is tested first, because calling it would throw. When the start fails the
    // new file is already in place, so the result is still reported as installed, but this program
    // is not ended.
    if (!Starter || !Starter(programma, argumenten)) {
        foutMelding(
            stap, QStringLiteral("0"),
            QStringLiteral("Het nieuwe programma %1 kan niet worden gestart. Start het programma opnieuw.")
                .arg(programma));
        emit DownloadKlaar(true);
        return;
    }
    // Sent before the program is told to end, so that listeners still hear the result.
    emit DownloadKlaar(true);
    if (ProgrammaEinde) ProgrammaEinde();
}

// Callers pass the step with a space at the end, which is trimmed here. The three texts are filled
// in by one call to arg, so a "%1" inside a description is left as it is. The current caption
// becomes the title, which is why a caller that wants another title must set the state first.
void frmDownLoad::foutMelding(const QString& stap, const QString& nummer, const QString& beschrijving) {
    MessageService::MsgBox(
        QStringLiteral("Fout in %1\nFoutnummer: %2\n%3").arg(stap.trimmed(), nummer, beschrijving),
        platform::vbCritical, Caption());
}
