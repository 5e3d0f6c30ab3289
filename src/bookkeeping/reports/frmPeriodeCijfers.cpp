/*
 * Lets the user set the report period in two masked date boxes and saves it. Form_Load fills the
 * boxes from the settings and leaves only the begin date and the close button usable; Enter on a
 * complete date unlocks the next control, up to the save button. The event filter sends the keys
 * of a box to BoxToets, which edits the text itself at cursorPositie_. Opslaan checks both dates,
 * stores them and, for a period from 1 January, has the figures computed.
 */
#include "bookkeeping/reports/frmPeriodeCijfers.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Twips = platform::Twips;
using namespace module1ext;

namespace {

// 1-1-2024 becomes 01-01-2024; a full dd-mm-yyyy text stays as it is.
QString VulDatumAan(QString datum) {
    // The day comes first, because the month test below counts on a two-digit day: 1-1-2024
    // becomes 01-1-2024, its second dash is then at index 4, and a zero is put in at index 3.
    if (datum.indexOf('-') == 1) datum.prepend('0');
    if (datum.indexOf('-', 3) == 4) datum = datum.left(3) + '0' + datum.mid(3, 6);
    return datum;
}

// yyyymmdd of a dd-mm-yyyy text.
qint64 Volgnummer(const QString& d) {
    // With the year in front, comparing two of these numbers compares the dates: 31-12-2023 gives
    // 20231231, which is below 20240101.
    return (d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2)).toLongLong();
}

} // namespace

frmPeriodeCijfers::frmPeriodeCijfers() : Form(QString(SchermNaam::frmPeriodeCijfers)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Tijdvak periodecijfers"));
    const char* labels[2] = {"Begindatum Periode", "Einddatum Periode"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromLatin1(labels[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setGeometry(Twips::Rect(120, 120 + 240 * i, 1815, 255));
        box_[i] = new QLineEdit(this);
        box_[i]->setObjectName(QStringLiteral("MaskEdBox1(%1)").arg(i));
        box_[i]->setMaxLength(10);
        box_[i]->setGeometry(Twips::Rect(2400, 120 + 240 * i, 1095, 255));
        box_[i]->installEventFilter(this);
    }
    knop_[0] = new QPushButton(QStringLiteral("&Opslaan"), this);
    knop_[0]->setGeometry(Twips::Rect(2520, 840, 975, 255));
    knop_[1] = new QPushButton(QStringLiteral("&Afsluiten"), this);
    knop_[1]->setGeometry(Twips::Rect(1560, 840, 975, 255));
    for (int i = 0; i < 2; ++i) {
        knop_[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        knop_[i]->setAutoDefault(false);
        knop_[i]->installEventFilter(this);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(knop_[i], &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                Opslaan();
            else
                Unload();
        });
    }
    setTabOrder(box_[0], box_[1]);
    ZetRand(Rand::VastZonderKnoppen, QSize(3690, 1540));
}

bool frmPeriodeCijfers::IsDatum(const QString& tekst) {
    // The length is tested first because at() needs an existing index. The empty mask passes this
    // shape test and is turned down by the date parsing below.
    if (tekst.size() != 10 || tekst.at(2) != '-' || tekst.at(5) != '-') return false;
    const QDate d = QDate::fromString(tekst, QStringLiteral("dd-MM-yyyy"));
    return d.isValid() && tekst.mid(3, 2).toInt() <= 12;
}

void frmPeriodeCijfers::Form_Load() {
    AdminKenmerken kenmerken;
    const auto rs = kenmerken.GetAdministratieKenmerken();
    // Without a settings row the period falls back to the whole fiscal year.
    if (!rs || rs->Eof()) {
        PeriodeVanDatum = "01-01-" + AdminBoekjaar;
        PeriodeTotDatum = "31-12-" + AdminBoekjaar;
    }
    // Writing back and reading again puts those fallback dates in the settings too; when the read
    // gave no result at all, nothing is written.
    if (rs) {
        kenmerken.ReplaceAdminKenmerken();
        kenmerken.GetAdministratieKenmerken();
    }
    EersteToets = true;
    PeriodeVanDatum = VulDatumAan(PeriodeVanDatum);
    PeriodeTotDatum = VulDatumAan(PeriodeTotDatum);
    box_[0]->setText(IsDatum(PeriodeVanDatum) ? PeriodeVanDatum : QString::fromLatin1(LeegMasker));
    box_[1]->setText(IsDatum(PeriodeTotDatum) ? PeriodeTotDatum : QString::fromLatin1(LeegMasker));
    // The end date and the save button stay locked until Enter in the box before them has accepted
    // a complete date, see BoxToets.
    box_[1]->setEnabled(false);
    knop_[0]->setEnabled(false);
    knop_[1]->setEnabled(true);
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        AdminKenmerken::ZetTotalenOverAlleBoekingen(*DatabaseVerbinding, false);
    box_[0]->setFocus();
    cursorPositie_ = 10;
}

void frmPeriodeCijfers::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

bool frmPeriodeCijfers::eventFilter(QObject* watched, QEvent* event) {
    // Position 10 lies behind the last character, so Backspace in a newly entered box starts at
    // the end of the year.
    for (int i = 0; i < 2; ++i)
        if (watched == box_[i] && event->type() == QEvent::FocusIn) cursorPositie_ = 10;
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
    for (int i = 0; i < 2; ++i)
        if (watched == knop_[i]) {
            if (code == GridToetsen::vbKeyReturn) {
                knop_[i]->click();
                return true;
            }
            if (code == GridToetsen::vbKeyEscape) {
                Unload();
                return true;
            }
            // Other keys, such as Space and Tab, keep their normal effect on a button.
            return false;
        }
    for (int i = 0; i < 2; ++i)
        if (watched == box_[i]) {
            switch (code) {
            case GridToetsen::vbKeyLeft:
            case GridToetsen::vbKeyRight:
            case GridToetsen::vbKeyHome:
            case GridToetsen::vbKeyEnd:
                return false; // the caret keys keep their own meaning
            default:
                BoxToets(i, code);
                return true; // the box's own typing never changes its text
            }
        }
    return Form::eventFilter(watched, event);
}

// Handles one key for a box. The text keeps the ten positions of the mask, with the dashes at 2
// and 5, and cursorPositie_ is the place of the next digit, from 0 to 10.
void frmPeriodeCijfers::BoxToets(int index, int KeyCode) {
    QLineEdit* box = box_[index];
    const QString masker = QString::fromLatin1(LeegMasker);
    // Keypad digits are mapped first, so that the digit test further down needs only the range '0'
    // to '9'.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // An incomplete or impossible date is wiped back to the mask and the focus stays where it
        // is.
        if (!IsDatum(box->text())) {
            box->setText(masker);
            return;
        }
        MDIForm1::Instance().VerwijderMededeling();
        // The next control must be enabled before it can take the focus.
        QWidget* volgende = index == 0 ? static_cast<QWidget*>(box_[1]) : knop_[0];
        volgende->setEnabled(true);
        volgende->setFocus();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        Unload();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) {
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("PeriodeCijfers.htm"));
        return;
    }
    if (KeyCode == GridToetsen::vbKeyBack) {
        if (EersteToets) {
            EersteToets = false;
            cursorPositie_ = 10;
        }
        if (cursorPositie_ > 0) --cursorPositie_;
        // Everything from the counter on is taken from the mask again: 01-01-2024 at position 10
        // becomes 01-01-202_ with the counter at 9. Stepping back over a dash puts the same dash
        // back.
        box->setText(box->text().left(cursorPositie_) + masker.mid(cursorPositie_));
        box->setCursorPosition(cursorPositie_);
        return;
    }
    if (KeyCode < '0' || KeyCode > '9') return;
    // The first digit after opening replaces the old date instead of adding to it: typing 3 over
    // 01-01-2024 gives 3_-__-____, because the rest comes from the mask.
    if (EersteToets) {
        EersteToets = false;
        cursorPositie_ = 0;
    }
    const int p = cursorPositie_;
    // Dashes and the end of the text are never overwritten.
    if (p != 2 && p != 5 && p != 10) {
        const QString oud = box->text().leftJustified(10, '_');
        box->setText(oud.left(p) + QChar(KeyCode) + masker.mid(p + 1));
    }
    if (cursorPositie_ < 10) ++cursorPositie_;
    // After the second digit of the day or month the counter skips the dash: a digit at 1 moves it
    // to 2 and then to 3.
    if (p != 2 && p != 5 && (cursorPositie_ == 2 || cursorPositie_ == 5)) ++cursorPositie_;
    box->setCursorPosition(p == 10 ? 10 : cursorPositie_);
}

void frmPeriodeCijfers::Opslaan() {
    QCoreApplication::processEvents();
    const QString van = box_[0]->text(), tot = box_[1]->text();
    // A box edited into an incomplete date is refused: the settings row keeps dates only.
    if (!IsDatum(van) || !IsDatum(tot)) {
        GroeneMededeling(QString::fromLatin1(MeldingGeenDatum));
        return;
    }
    PeriodeVanDatum = van;
    PeriodeTotDatum = tot;
    // Equal dates pass, so a period of a single day is possible.
    if (Volgnummer(tot) < Volgnummer(van)) {
        GroeneMededeling(QString::fromLatin1(MeldingEindVoorBegin));
        return;
    }
    GroeneMededeling(QString::fromLatin1(frmBoekhouding::MeldingPeriodieken));
    // This takes no arguments and stores the dates from memory, so it has to follow the
    // assignments above.
    AdminKenmerken().ReplaceAdminKenmerken();
    if (van.startsWith(QLatin1String("01-01"))) {
        // The calculation reports a missing account through this shared flag; a value left from an
        // earlier run would end the save here without the closing message.
        OntbrekendeRekening = false;
        frmBoekhouding::BerekenPeriodeCijfers();
        if (OntbrekendeRekening) return;
    }
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        AdminKenmerken::ZetTotalenOverAlleBoekingen(*DatabaseVerbinding, false);
    GroeneMededeling(QString::fromLatin1(MeldingKlaar));
}
