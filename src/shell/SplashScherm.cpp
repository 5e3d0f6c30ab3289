#include "shell/SplashScherm.h"

#include "shell/Registry.h"
#include "shell/module1ext.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

SplashScherm::SplashScherm(const QString& naam, const QString& product, int letterGrootte,
                           const QString& instelling)
    : Form(naam), product_(product), letterGrootte_(letterGrootte), instelling_(instelling) {
    auto* outer = new QGridLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1);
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
    g->addWidget(lblCompanyProduct, 0, 0, 1, 3);
    g->addWidget(lblProductName, 1, 0, 1, 3);
    g->addWidget(lblPlatform, 2, 0, 1, 3);
    g->addWidget(lblWarning[0], 3, 0, 1, 3);
    g->addWidget(Check1, 4, 0);
    g->addWidget(lblWarning[1], 4, 1);
    g->addWidget(Command1, 4, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Keys reach the screen before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QString SplashScherm::VersieTekst(const QString& programmaVersie) {
    return QStringLiteral("Versie ") + QString::number(programmaVersie.toDouble() / 10.0, 'f', 1);
}

void SplashScherm::Form_Load() {
    QFont f(QStringLiteral("Arial"), letterGrootte_, QFont::Bold);
    lblProductName->setFont(f);
    lblProductName->setText(product_);
    lblPlatform->setText(VersieTekst(module1ext::ProgrammaVersie));
    Check1->setChecked(false);
    Command1->setFocus();
}

void SplashScherm::Command1_Click() {
    Registry::Instance().RegSave(instelling_,
                                 Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Unload();
}

bool SplashScherm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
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
    if (e->type() == QEvent::MouseButtonPress && watched == Frame1) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}

frmSplashKEL::frmSplashKEL()
    : SplashScherm(QStringLiteral("frmSplashKEL"), QStringLiteral("KEL2010"), 34,
                   QStringLiteral("SplashSchermKEL")) {}

frmSplashDUVA::frmSplashDUVA()
    : SplashScherm(QStringLiteral("frmSplashDUVA"), QStringLiteral("DUVA2010"), 20,
                   QStringLiteral("SplashSchermDUVA")) {}
