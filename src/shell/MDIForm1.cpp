#include "shell/MDIForm1.h"

#include "shell/FormRegistry.h"
#include "shell/module1ext.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QStatusBar>

MDIForm1::MDIForm1() {
    setObjectName("MDIForm1");
    mdiArea_ = new QMdiArea(this);
    setCentralWidget(mdiArea_);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    setStatusBar(bar);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setAutoFillBackground(true);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
}

MDIForm1::~MDIForm1() = default;

MDIForm1& MDIForm1::Instance() { return FormRegistry::Get<MDIForm1>(); }

QAction* MDIForm1::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

QColor MDIForm1::VbKleur(qint64 colour) {
    if (colour & 0x80000000LL) {
        switch (colour & 0xFF) {
        case 0x08: return QPalette().color(QPalette::WindowText);
        case 0x0A: return QPalette().color(QPalette::Window);
        default: return QPalette().color(QPalette::Window);
        }
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QLabel* MDIForm1::Panel(int panelIndex) const {
    if (panelIndex < 1 || panelIndex > 3) return nullptr;
    return panels_[panelIndex - 1];
}

QString MDIForm1::PanelTekst(int panelIndex) const {
    auto* p = Panel(panelIndex);
    return p ? p->text() : QString();
}

void MDIForm1::PanelText(int panelIndex, const QString& aText, qint64 bkColor, qint64 fgColor, int lAlign) {
    QLabel* p = Panel(panelIndex);
    if (!p) return;
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, VbKleur(bkColor));
    pal.setColor(QPalette::WindowText, VbKleur(fgColor));
    p->setPalette(pal);
    p->setAlignment((lAlign == 1 ? Qt::AlignRight : lAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                    Qt::AlignVCenter);
    p->setText(aText);
}

void MDIForm1::Mededeling(const QString& lcltekst, qint64 lclachtergrondkleur, qint64 lclvoorgrondkleur,
                          int intbeep) {
    PanelText(3, lcltekst, lclachtergrondkleur, lclvoorgrondkleur, 0);
    if (intbeep == 1) QApplication::beep();
}

void MDIForm1::VerwijderMededeling() {
    if (Tag == "frmVorerezIrerized") {
        if (PanelTekst(3).left(21) == "De database staat in:") return;
        panels_[1]->setText("Het programma gebruikt: " + module1ext::HuidigeDatabaseNaam + ".mdb");
        PanelText(3, "De database staat in: " + module1ext::HuidigeDatabaseDir, Kleur::ActieveRand,
                  Kleur::VensterTekst, 0);
    } else if (Tag == "frmBoekhouding") {
        if (PanelTekst(3).left(27) == "De administraties staan in:") return;
        PanelText(3, "De administraties staan in: " + module1ext::HuidigeDatabaseDir, Kleur::ActieveRand,
                  Kleur::VensterTekst, 0);
    }
}
