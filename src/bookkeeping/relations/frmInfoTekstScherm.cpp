/*
 * Shows one relation's note in a text box and writes it back to its file. ZetRelatie must be
 * called before Form_Load, since both loading and saving derive the path from soort_ and nummer_.
 * Lees and Schrijf mirror each other: line ends are a bare line feed in the box and CR LF on disk.
 * Only the save button writes; closing by button or Esc calls Unload without saving first.
 */
#include "bookkeeping/relations/frmInfoTekstScherm.h"

#include "bookkeeping/relations/Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/CodePage.h"
#include "platform/FileRights.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

namespace Twips = platform::Twips;

frmInfoTekstScherm::frmInfoTekstScherm() : Form(QString(SchermNaam::frmInfoTekstScherm)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("InfoTekstScherm"));
    tekst_ = new QPlainTextEdit(this);
    tekst_->setObjectName(QStringLiteral("Text1"));
    tekst_->setGeometry(0, 0, Twips::ToPixels(14895), Twips::ToPixels(7935));
    tekst_->setStyleSheet(QStringLiteral("background-color: #FFFFDF;"));
    tekst_->installEventFilter(this);
    const char* captions[2] = {"&Opslaan", "&Afsluiten"};
    // Index 0, the save button, stands to the right of index 1. The index decides what a click
    // does, not the place on the screen.
    const int links[2] = {13560, 12360};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setAutoDefault(false);
        b->setGeometry(Twips::ToPixels(links[i]), Twips::ToPixels(8040), Twips::ToPixels(1215),
                       Twips::ToPixels(375));
        b->installEventFilter(this);
        // The index is captured by value, because the loop variable no longer exists when the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                Opslaan();
            else
                Unload();
        });
        knoppen_[i] = b;
    }
    resize(Twips::ToPixels(14940), Twips::ToPixels(8565));
}

void frmInfoTekstScherm::ZetRelatie(RelatieSoort soort, qint64 nummer) {
    soort_ = soort;
    nummer_ = nummer;
}

bool frmInfoTekstScherm::Schrijf(const QString& pad, const QString& tekst) {
    QString t = tekst;
    // Existing CR LF pairs are folded to a line feed first; expanding at once would turn them into
    // CR CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\n', QLatin1String("\r\n"));
    platform::FileRights::PrivateSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Lees takes this closing line end off again. An empty note becomes a file of two bytes and is
    // read back as empty.
    f.write((t + QStringLiteral("\r\n")).toUtf8());
    // The result of write is not looked at because commit fails after a write error, and until
    // commit the old note stays in place.
    return f.commit();
}

QString frmInfoTekstScherm::Lees(const QString& pad) {
    QFile f(pad);
    // A file that is absent or cannot be opened gives an empty text, so a relation without a note
    // starts with an empty box.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // Notes are UTF-8; an older one in the Windows code page is read as such.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString t = utf8(bytes);
    // The error flag means something only after the assignment above, which performs the decoding.
    // Latin-1 is the last resort, as it accepts any byte.
    if (utf8.hasError()) t = platform::CodePage::Decode(bytes, 1252).value_or(QString::fromLatin1(bytes));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Just one line end goes, so blank lines at the end of a note survive: a text ending in two
    // line ends keeps one.
    if (t.endsWith('\n')) t.chop(1);
    return t;
}

void frmInfoTekstScherm::Form_Load() {
    tekst_->setPlainText(Lees(Relaties::InfoBestand(soort_, nummer_)));
    tekst_->setFocus();
}

bool frmInfoTekstScherm::Opslaan() {
    if (Schrijf(Relaties::InfoBestand(soort_, nummer_), tekst_->toPlainText())) return true;
    GroeneMededeling(QStringLiteral("De infotekst kon niet worden opgeslagen."));
    return false;
}

void frmInfoTekstScherm::Help(bool knop) {
    if (!MenuRoute::ToonHelp) return;
    // Ten characters are exactly the length of the codes compared below, so longer codes that
    // begin with one of them get the same topic. Any other code leaves the topic empty and shows
    // no help.
    const QString code = module1ext::HuidigeMenuKnop.left(10);
    QString onderwerp;
    if (code == QLatin1String("menuknop51")) onderwerp = QStringLiteral("DebiteurenGegevens.htm#Hierdebet");
    if (code == QLatin1String("menuknop52")) onderwerp = QStringLiteral("CrediteurenGegevens.htm#Hiercredit");
    if (code == QLatin1String("menuknop53"))
        onderwerp = knop ? QStringLiteral("SubAdministratiesGegevens.htm#HiersubAdm")
                         : QStringLiteral("SubAdministratiesGegevens.htm#Hiersubadm");
    if (!onderwerp.isEmpty()) MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), onderwerp);
}

bool frmInfoTekstScherm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
    if (watched == tekst_) {
        if (code == GridToetsen::vbKeyEscape) {
            Unload();
            return true;
        }
        if (code == GridToetsen::vbKeyF1) {
            Help(false);
            return true;
        }
        // Other keys go on to the text box, which would receive no typing if this returned true.
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != knoppen_[i]) continue;
        if (code == GridToetsen::vbKeyReturn) {
            knoppen_[i]->click();
            return true;
        }
        if (code == GridToetsen::vbKeyEscape) {
            // Esc on a button only returns to the text; a second Esc there closes the window.
            tekst_->setFocus();
            return true;
        }
        if (code == GridToetsen::vbKeyF1) {
            Help(true);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
