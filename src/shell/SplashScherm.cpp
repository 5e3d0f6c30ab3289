/*
 * Builds the splash screen both products share and draws the logo that also serves as program
 * icon. The two subclasses at the end only pass their own name, product text, title size and
 * setting name to the common constructor. The icon can be drawn ahead: TekenIcoonVooruit starts
 * it, WachtOpIcoon waits for it and Icoon collects it, or draws one on the spot if nothing is
 * ready to collect. Command1_Click stores the tick box before closing, while the other keys and a
 * click on the frame unload directly.
 */
#include "shell/SplashScherm.h"

#include "platform/DraadVoorrang.h"
#include "platform/Twips.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <future>

// Product name and version stay empty here and are filled by Form_Load. The event filter goes on
// the child widgets that exist when its loop runs, so create new controls before that loop.
SplashScherm::SplashScherm(const QString& naam, const QString& product, int letterGrootte,
                           const QString& instelling)
    : Form(naam), product_(product), letterGrootte_(letterGrootte), instelling_(instelling) {
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The window has no caption; the frame draws its fixed border.
    Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame1->setLineWidth(2);
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1);
    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(Logo(product));
    // Fixed to the picture's size so that the layout cannot stretch the label.
    imgLogo->setFixedSize(imgLogo->pixmap().size());
    lblCompanyProduct = new QLabel(QStringLiteral("Tarvolen presenteert"), Frame1);
    lblProductName = new QLabel(Frame1);
    lblPlatform = new QLabel(Frame1);
    lblPlatform->setAlignment(Qt::AlignRight);
    lblWarning[0] = new QLabel(
        QStringLiteral("Druk op F1 of H om het helpmenu te starten en snel aan de slag te kunnen."), Frame1);
    lblWarning[1] =
        new QLabel(QStringLiteral("Vink dit vakje aan om het scherm niet meer te  tonen."), Frame1);
    Check1 = new QCheckBox(Frame1);
    Command1 = new QPushButton(QStringLiteral("Afsluiten"), Frame1);
    QFont f(QStringLiteral("Arial"), 18, QFont::Bold);
    lblCompanyProduct->setFont(f);
    f.setPointSizeF(15.75);
    lblPlatform->setFont(f);
    g->addWidget(imgLogo, 0, 0, 3, 1);
    g->addWidget(lblCompanyProduct, 0, 1, 1, 3);
    g->addWidget(lblProductName, 1, 1, 1, 3);
    g->addWidget(lblPlatform, 2, 1, 1, 3);
    g->addWidget(lblWarning[0], 3, 0, 1, 4);
    g->addWidget(Check1, 4, 0);
    g->addWidget(lblWarning[1], 4, 1, 1, 2);
    g->addWidget(Command1, 4, 3);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Keys reach the screen before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    ZetRand(Rand::VastZonderTitel, {7305, 4260});
}

namespace {
// The last four characters are drawn as the year and the start picks the colours, so a new product
// text must keep that shape. These are ordinary globals: no screen or icon may be made during
// another file's static initialisation.
const QString KEL = QStringLiteral("KEL2010");
const QString DUVA = QStringLiteral("DUVA2010");

QSize logoMaat() {
    return {platform::Twips::ToPixels(1815), platform::Twips::ToPixels(2385)};
}

// Drawn here rather than shipped as a picture: the product's name on a field in its colours.
void tekenLogo(QPaintDevice& beeld, const QString& product) {
    const QSize maat = logoMaat();
    const QRect vlak(QPoint(0, 0), maat);
    const bool service = product.startsWith(QLatin1String("DUVA"));
    const QColor boven = service ? QColor(0x1f, 0x6f, 0x3f) : QColor(0x1f, 0x3f, 0x8f);
    const QColor onder = service ? QColor(0x8f, 0xcf, 0x6f) : QColor(0x6f, 0x9f, 0xdf);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verloop(0, 0, 0, maat.height());
    verloop.setColorAt(0, boven);
    verloop.setColorAt(1, onder);
    // Covers the whole surface, corners included; needed because callers pass a pixmap or image
    // whose pixels are not yet set.
    p.fillRect(vlak, verloop);
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(vlak.adjusted(6, 6, -6, -6), 10, 10);
    QFont f(QStringLiteral("Arial"), 1, QFont::Bold);
    // Four letters need a smaller size than three: at a width of 121 pixels, "DUVA" gets 121 / 4 =
    // 30 and "KEL" 121 / 3 = 40.
    f.setPixelSize(maat.width() / (service ? 4 : 3));
    p.setFont(f);
    const QString naam = product.left(product.size() - 4); // "KEL2010" -> "KEL"
    p.drawText(vlak.adjusted(0, 0, 0, -maat.height() / 4), Qt::AlignCenter, naam);
    f.setPixelSize(maat.width() / 6);
    p.setFont(f);
    // The name is centred in the upper three quarters and the year in the lower two thirds: at a
    // height of 159 that is around 60 and 106 from the top.
    p.drawText(vlak.adjusted(0, maat.height() / 3, 0, 0), Qt::AlignCenter, product.right(4));
}

// The icon being drawn on its own thread (SplashScherm::TekenIcoonVooruit), and for which product.
struct Vooruit {
    // Valid from the start of the drawing until Icoon takes the result.
    std::future<QImage> beeld;
    Product product = Product::Boekhouding;
    // A program that leaves through exit() while it is drawn waits for it here.
    ~Vooruit() {
        if (beeld.valid()) beeld.wait();
    }
};
// Made at first use and destroyed at program exit. Its members have no lock, so the functions that
// use it belong on one thread.
Vooruit& vooruit() {
    static Vooruit v;
    return v;
}
} // namespace

QPixmap SplashScherm::Logo(const QString& product) {
    QPixmap beeld(logoMaat());
    tekenLogo(beeld, product);
    return beeld;
}

// Call this on the main thread, because it makes a QPixmap. The task itself paints on a QImage,
// which Qt allows on other threads, and it holds copies of the format and name, so nothing of this
// call has to outlive it.
void SplashScherm::TekenIcoonVooruit(Product product) {
    // The same pixels as the pixmap would hold: its own format, which the main thread knows.
    const QImage::Format formaat = QPixmap(1, 1).toImage().format();
    const QString naam = product == Product::Boekhouding ? KEL : DUVA;
    const auto teken = [formaat, naam] {
        QImage beeld(logoMaat(), formaat);
        tekenLogo(beeld, naam);
        return beeld;
    };
    // On the start's side lane, after Qt's font database it fills (no thread begun meanwhile);
    // where none runs, on a thread of its own.
    vooruit().beeld = platform::DraadVoorrang::Zijbaan::Ernaast(teken);
    vooruit().product = product;
}

// Leaves the result in place for Icoon; returns at once when nothing was started or the image has
// already been taken.
void SplashScherm::WachtOpIcoon() {
    if (vooruit().beeld.valid()) vooruit().beeld.wait();
}

QIcon SplashScherm::Icoon(Product product) {
    if (vooruit().beeld.valid()) {
        // get() waits if the drawing is still busy and empties the future, so a later call draws
        // afresh. An image for the other product is dropped here.
        const QImage beeld = vooruit().beeld.get();
        if (vooruit().product == product) return QIcon(QPixmap::fromImage(beeld));
    }
    return QIcon(Logo(product == Product::Boekhouding ? KEL : DUVA));
}

// The version is kept in tenths: "125" becomes "Versie 12.5". Text that is not a number gives
// "Versie 0.0".
QString SplashScherm::VersieTekst(const QString& programmaVersie) {
    return QStringLiteral("Versie ") + QString::number(programmaVersie.toDouble() / 10.0, 'f', 1);
}

void SplashScherm::Form_Load() {
    QFont f(QStringLiteral("Arial"), letterGrootte_, QFont::Bold);
    lblProductName->setFont(f);
    lblProductName->setText(product_);
    lblPlatform->setText(VersieTekst(module1ext::ProgrammaVersie));
    Check1->setChecked(false);
    // With the focus on the button, Enter takes the route in eventFilter that also saves the tick
    // box.
    Command1->setFocus();
}

void SplashScherm::Command1_Click() {
    // Both states are written, so an unticked box replaces an earlier "1" with "0".
    Registry::Instance().RegSave(instelling_,
                                 Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Unload();
}

bool SplashScherm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Must come before the general test below, which would close the screen without saving.
        if (enter && watched == Command1) {
            Command1_Click();
            return true;
        }
        if (enter || ke->key() == Qt::Key_Escape || !ke->text().isEmpty()) {
            Unload();
            return true;
        }
        return true; // keys without a character do nothing
    }
    // A press on one of the labels ends up here too, since a plain label passes it on to its
    // parent.
    if (e->type() == QEvent::MouseButtonPress && watched == Frame1) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}

frmSplashKEL::frmSplashKEL()
    : SplashScherm(QStringLiteral("frmSplashKEL"), KEL, 34,
                   QStringLiteral("SplashSchermKEL")) {}

frmSplashDUVA::frmSplashDUVA()
    : SplashScherm(QStringLiteral("frmSplashDUVA"), DUVA, 20,
                   QStringLiteral("SplashSchermDUVA")) {}
