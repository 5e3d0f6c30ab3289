/*
 * Shows a small window with one label and two buttons, from which the user writes the audit file
 * of the open administration. The constructor builds the controls and routes the clicks, and an
 * event filter on both buttons turns keys into clicks or into closing. The writing itself is left
 * to AuditFile::Schrijf; this screen checks beforehand whether it can start and reports the
 * outcome.
 */
#include "bookkeeping/reports/frmAuditFile.h"

#include "bookkeeping/reports/AuditFile.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace Twips = platform::Twips;

frmAuditFile::frmAuditFile() : Form(QString(SchermNaam::frmAuditFile)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("AuditFile"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setWordWrap(true);
    label_->setGeometry(0, Twips::ToPixels(120), Twips::ToPixels(3495), Twips::ToPixels(855));
    const char* teksten[2] = {"Afsluiten", "Aanmaken"};
    const int links[2] = {1800, 2640}, breed[2] = {855, 975};
    // Index 0 closes and index 1 creates; the connections, the focus in Form_Load and the key
    // filter all rely on this order.
    for (int i = 0; i < 2; ++i) {
        knop_[i] = new QPushButton(QString::fromLatin1(teksten[i]), this);
        knop_[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        knop_[i]->setAutoDefault(false);
        knop_[i]->setGeometry(Twips::ToPixels(links[i]), Twips::ToPixels(1200), Twips::ToPixels(breed[i]),
                              Twips::ToPixels(375));
        knop_[i]->installEventFilter(this);
    }
    connect(knop_[0], &QPushButton::clicked, this, [this] { Unload(); });
    connect(knop_[1], &QPushButton::clicked, this, [this] { MaakAuditFile(); });
    ZetRand(Rand::VastZonderKnoppen, QSize(3690, 1650));
}

void frmAuditFile::Form_Load() {
    label_->setText(QString::fromLatin1(Uitleg));
    knop_[1]->setFocus();
}

bool frmAuditFile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == knop_[0] || watched == knop_[1])) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
        if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeySpace) {
            // Returning true after the click keeps the button from handling the same key press a
            // second time.
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        // Any other key on "Afsluiten", and Esc on either button, closes the screen.
        if (watched == knop_[0] || code == GridToetsen::vbKeyEscape) {
            Unload();
            return true;
        }
        // Only "Aanmaken" gets here, so Tab and the arrows still work on that button.
        return false;
    }
    return Form::eventFilter(watched, event);
}

void frmAuditFile::MaakAuditFile() {
    using namespace module1ext;
    const QString pad = Preview::WerkBestand(QString::fromLatin1(AuditFile::Bestand));
    QString reden;
    // The order matters: the connection is tested before it is dereferenced, and the target before
    // any data is read. The first obstacle fills the reason, and an empty reason at the end means
    // success.
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen())
        reden = QStringLiteral("er is geen administratie geopend");
    else if (!Preview::KanSchrijven(pad))
        reden = platform::VolleSchijf::NietGeschreven(pad, QStringLiteral("het bestand %1").arg(pad));
    else {
        const auto u = AuditFile::Schrijf(*DatabaseVerbinding, pad);
        if (!u.gelukt) reden = u.fout;
    }
    if (!reden.isEmpty()) {
        RodeMededeling(QStringLiteral("De auditfile is niet aangemaakt: %1.").arg(reden));
        return;
    }
    label_->setText(QString::fromLatin1(MeldingKlaar));
    GroeneMededeling(QString::fromLatin1(MeldingKlaar));
}
