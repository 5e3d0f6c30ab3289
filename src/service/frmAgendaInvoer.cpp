/*
 * Holds two forms around the shared record AgendaGegevens: one fills it from the user's input and
 * stores it, the other shows its message and copies it into the service report. Input goes in a
 * fixed order: an accepted deadline opens the staff list, a staff member that is found enables
 * "InVoeren", and Bewaar stores on its second run. Going back to the deadline or the list disables
 * the button again, so the steps after it have to be repeated. eventFilter turns keys and focus
 * changes into these steps, and the customer comes from HuidigKlantNummer and KlantGegevens.
 */
#include "service/frmAgendaInvoer.h"

#include "platform/GridToetsen.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/TekstBreedte.h"
#include "platform/Twips.h"
#include "service/Klanten.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QComboBox>
#include <QCoreApplication>
#include <utility>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

using platform::Twips::ToPixels;
namespace Twips = platform::Twips;
using namespace module1ext;

namespace {

// Sizes in twips. Row i starts at EersteRij + i * RijStap, so the message in row 7 starts at 60 +
// 1750 = 1810.
constexpr int LabelLinks = 120, VeldLinks = 2640, VeldBreedte = 2295, RijHoogte = 240, RijStap = 250,
              EersteRij = 60, BerichtHoogte = 1245;
// The label of the field with the focus (colour 2 of the 16-colour palette).
const QColor LabelGroen(0, 128, 0);

// Changes a copy of the palette and sets it back, so the other colours stay. The colour shows on
// the labels because the constructor turned on autoFillBackground; without it a label does not
// paint its Window colour.
void kleurAchtergrond(QWidget* w, const QColor& kleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
}

} // namespace

frmAgendaInvoer::frmAgendaInvoer() : Form(QString(SchermNaam::frmAgendaInvoer)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QString::fromLatin1(Titel));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::Rect(0, 0, FrameBreedte, FrameHoogte));
    const char* kopjes[] = {"InvoerDatum", "LimietDatum", "MedeWerker",  "KlantNr",
                            "KlantNaam",   "KlantAdres",  "KlantPlaats", "Bericht"};
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(QString::fromLatin1(kopjes[i]), Frame1);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setAutoFillBackground(true);
        l->setGeometry(
            Twips::Rect(LabelLinks, EersteRij + i * RijStap, VeldLinks - LabelLinks - 60, RijHoogte));
        Label1[i] = l;
    }
    // setMaxLength also cuts text set from code, so a longer customer name shows only its first 20
    // characters. Bewaar takes name and address from KlantGegevens and not from these boxes.
    const int limiet[] = {10, 10, 6, 20, 20, 20, 200};
    for (int i = 0; i < 7; ++i) {
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setGeometry(Twips::Rect(VeldLinks, EersteRij + i * RijStap, VeldBreedte, RijHoogte));
        t->setMaxLength(limiet[i]);
        t->setReadOnly(true); // the accepted deadline takes Space only, to reopen it
        t->installEventFilter(this);
        Text1[i] = t;
    }
    Text1_7 = new QPlainTextEdit(Frame1);
    Text1_7->setObjectName(QStringLiteral("Text1(7)"));
    Text1_7->setGeometry(Twips::Rect(VeldLinks, EersteRij + 7 * RijStap, VeldBreedte, BerichtHoogte));
    Text1_7->setTabChangesFocus(true);
    Text1_7->installEventFilter(this);
    connect(Text1_7, &QPlainTextEdit::textChanged, this, [this] {
        // At most 200 characters, as the message is stored (an emoji is one, never cut in half);
        // what goes beyond is not kept, and the status bar says so.
        const QString tekst = Text1_7->toPlainText();
        if (VakGrens::Tekens(tekst) <= Agenda::MaxBericht) return;
        QTextCursor c = Text1_7->textCursor();
        // setPlainText fires textChanged again from inside this handler; the nested call finds the
        // text within the limit and returns. It also puts the cursor at the start, which is why it
        // is moved to the end afterwards.
        Text1_7->setPlainText(platform::KnipOpTekens(tekst, Agenda::MaxBericht));
        c.movePosition(QTextCursor::End);
        Text1_7->setTextCursor(c);
        VakGrens::MeldVol(Agenda::MaxBericht);
    });
    MaskEdBox1 = new QLineEdit(Frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setInputMask(QStringLiteral("99-99-9999;_"));
    MaskEdBox1->setGeometry(Text1[LimietDatum]->geometry());
    MaskEdBox1->installEventFilter(this);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setPlaceholderText(QString::fromLatin1(Keuzetekst));
    // The chosen staff member's short code stands beside the list, at the row's right end.
    Text1[MedeWerker]->setGeometry(
        Twips::Rect(VeldLinks + VeldBreedte - 600, EersteRij + MedeWerker * RijStap, 600, RijHoogte));
    PlaatsLijst();
    Combo1->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, [this](int) {
        // A mouse choice right after the list got the focus, and Enter in the opened drop-down,
        // choose at once; a key typed on the closed list only moves it, and its Enter chooses.
        if (lijstNetBinnen_ || std::exchange(lijstOpen_, false)) KiesMedewerker();
    });
    const int knopBoven = EersteRij + 7 * RijStap + BerichtHoogte + 15;
    const std::pair<const char*, QRect> knoppen[] = {
        {"InVoeren", Twips::Rect(LabelLinks, knopBoven, 2295, 375)},
        {"Afsluiten", Twips::Rect(2520, knopBoven, 2535, 375)}};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(knoppen[i].first), Frame1);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setAutoDefault(false);
        b->setGeometry(knoppen[i].second);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = b;
    }
    // The tab order: deadline, staff member, message, the buttons.
    setTabOrder(MaskEdBox1, Text1[LimietDatum]);
    setTabOrder(Text1[LimietDatum], Combo1);
    setTabOrder(Combo1, Text1_7);
    setTabOrder(Text1_7, Command1[InVoeren]);
    setTabOrder(Command1[InVoeren], Command1[Afsluiten]);
    // These display fields take the focus by mouse only, so Tab passes them by. The deadline's
    // text box is not in the list because the keyboard must reach it for Space to reopen it.
    for (int i : {InvoerDatum, MedeWerker, KlantNr, KlantNaam, KlantAdres, KlantPlaats})
        Text1[i]->setFocusPolicy(Qt::ClickFocus);
    resize(ToPixels(FrameBreedte), ToPixels(FrameHoogte));
}

// isVisibleTo also answers while the form itself is not on screen yet, where isVisible would say
// false. A visible masked box means that the deadline is still open.
QWidget* frmAgendaInvoer::EersteInvoer() {
    return MaskEdBox1->isVisibleTo(this) ? static_cast<QWidget*>(MaskEdBox1) : Text1_7;
}

void frmAgendaInvoer::Form_Load() {
    AgendaBevestigen = false;
    lijstNetBinnen_ = false;
    medewerkerGevonden_ = false;
    netGeladen_ = true;
    SetCaption(QString::fromLatin1(Titel));
    // The outer size: the frame with the caption bar above it and the borders beside it.
    ZetRand(Rand::VastZonderKnoppen, QSize(FrameBreedte + 150, FrameHoogte + 300));
    if (QWidget* v = Venster(); v && v->parentWidget()) {
        const QSize gebied = v->parentWidget()->size();
        const int links = (gebied.width() - ToPixels(FrameBreedte)) / 2;
        const int boven = gebied.height() / 2 - ToPixels(FrameHoogte + 300) / 2 + ToPixels(1000);
        v->move(std::max(0, links), std::max(0, boven));
    }
    for (QLabel* l : Label1)
        kleurAchtergrond(l, palette().color(QPalette::Button));
    Text1[InvoerDatum]->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    Text1[LimietDatum]->clear();
    Text1[LimietDatum]->hide();
    Combo1->show();
    Combo1->setEnabled(false);
    Text1[MedeWerker]->clear();
    Text1[MedeWerker]->hide();
    // Comes after the code box is hidden, because PlaatsLijst takes the list's width from that
    // box's visibility.
    PlaatsLijst();
    MaskEdBox1->clear();
    MaskEdBox1->show();
    Command1[InVoeren]->setEnabled(false);
    Text1_7->clear();
    Combo1->clear();
    QString leeg;
    // Without a record set the list stays empty, and then no staff member can be chosen. Rows with
    // an empty name are skipped, and sorting ignores case, so "b" comes before "C".
    if (auto rs = kantoorMW_.GetKantoorMW(leeg)) {
        QStringList namen;
        const int naam = rs->Index(QStringLiteral("KMNaam"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (!rs->Text(naam).isEmpty()) namen << rs->Text(naam);
        namen.sort(Qt::CaseInsensitive);
        Combo1->addItems(namen);
    }
    // Index -1 shows the placeholder, and KiesMedewerker reads it as no choice.
    Combo1->setCurrentIndex(-1);
    Text1[KlantNr]->setText(HuidigKlantNummer);
    Klanten k;
    // Without an open connection the lookup is skipped and the three boxes show what KlantGegevens
    // already holds.
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen()) k.GetKlanten(HuidigKlantNummer, 0);
    Text1[KlantNaam]->setText(KlantGegevens.Naam.trimmed());
    Text1[KlantAdres]->setText(KlantGegevens.Bezoekadres.trimmed());
    Text1[KlantPlaats]->setText(KlantGegevens.Woonplaats.trimmed());
    for (QLineEdit* t : Text1)
        t->setCursorPosition(0);
}

// A window is activated each time the user returns to it. netGeladen_ lets just the first
// activation after loading set the focus, so later ones leave the keyboard where it was.
void frmAgendaInvoer::Form_Activate() {
    if (!netGeladen_) return;
    netGeladen_ = false;
    EersteInvoer()->setFocus(Qt::OtherFocusReason);
}

void frmAgendaInvoer::Form_Unload() {
    AgendaBevestigen = false;
    MDIForm1::Instance().VerwijderMededeling();
}

// displayText keeps "_" for an open place, so the pattern refuses an unfinished "12-0_-2024"
// before IsDatum sees it. A well-formed "31-02-2024" does pass the pattern and is left to IsDatum.
bool frmAgendaInvoer::MaskIsDatum() const {
    static const QRegularExpression vorm(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d\\d\\d$"));
    const QString t = MaskEdBox1->displayText().toLower();
    return vorm.match(t).hasMatch() && IsDatum(t);
}

void frmAgendaInvoer::MaskEdBox1_KeyDown(int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        const QString t = MaskEdBox1->displayText();
        bool getal = false;
        // A month above 12, as in "15-13-2024", empties the box. For an unfinished month such as
        // "1_" toInt fails and getal stays false, so nothing is cleared; the date check below then
        // returns and leaves the entry to be completed.
        if (t.mid(3, 2).toInt(&getal) > 12 && getal) {
            MaskEdBox1->clear();
            return;
        }
        if (!MaskIsDatum()) return;
        Text1[LimietDatum]->setText(t.toLower());
        Text1[LimietDatum]->show();
        AgendaGegevens.DatumLimiet = Text1[LimietDatum]->text();
        MaskEdBox1->hide();
        Text1[MedeWerker]->hide();
        PlaatsLijst();
        // A newly accepted deadline voids an earlier staff choice, so it has to be made again
        // before storing.
        medewerkerGevonden_ = false;
        Combo1->show();
        // Enabled before the focus call, since a disabled widget does not take the focus. The
        // focus brings Combo1_GotFocus, which still finds the full date in the hidden masked box
        // and sets the same text again.
        Combo1->setEnabled(true);
        Combo1->setFocus();
        KleurLabel(MaskEdBox1, false);
    } else if (KeyCode == GridToetsen::vbKeySpace) {
        MaskEdBox1->clear();
        MaskEdBox1->setCursorPosition(0);
    }
}

void frmAgendaInvoer::OpenDatumOpnieuw() {
    Text1[LimietDatum]->clear();
    Text1[LimietDatum]->hide();
    // The old date must go from the masked box as well: Combo1_GotFocus would otherwise take it as
    // a complete entry and accept it again.
    MaskEdBox1->clear();
    MaskEdBox1->show();
    MaskEdBox1->setFocus();
    MaskEdBox1->setCursorPosition(0);
    // Without an accepted deadline nothing can be stored.
    Command1[InVoeren]->setEnabled(false);
    AgendaBevestigen = false;
}

// Entering the list also accepts a complete date that was left by Tab or mouse without Enter. With
// no valid deadline in either box the focus goes back to the masked box. Either way "InVoeren"
// stays disabled until KiesMedewerker finds a staff member again.
void frmAgendaInvoer::Combo1_GotFocus() {
    lijstNetBinnen_ = true;
    if (MaskIsDatum()) {
        Text1[LimietDatum]->setText(MaskEdBox1->displayText().toLower());
        MaskEdBox1->hide();
        Text1[LimietDatum]->show();
        MDIForm1::Instance().VerwijderMededeling();
    } else if (!IsDatum(Text1[LimietDatum]->text())) {
        GroeneMededeling(QString::fromLatin1(FouteDatum));
        MaskEdBox1->show();
        MaskEdBox1->setFocus();
    }
    Command1[InVoeren]->setEnabled(false);
    AgendaBevestigen = false;
}

void frmAgendaInvoer::Combo1_KeyDown(int KeyCode) {
    // Any key but Page Down ends the just-entered state, so that a move through the closed list
    // does not choose on each step.
    if (KeyCode != GridToetsen::vbKeyPageDown) lijstNetBinnen_ = false;
    lijstOpen_ = false;
    if (KeyCode == GridToetsen::vbKeyReturn) {
        KiesMedewerker();
    } else if (KeyCode == GridToetsen::vbKeyDown) {
        // Set before the list opens, so that the activated signal of a pick from it finds the
        // flag; the handler resets it, so one opening gives one choice.
        lijstOpen_ = true;
        Combo1->showPopup();
        // The list opens on the chosen name, or with none chosen on the first one: that Down is
        // the one that reaches it, and Enter takes it.
        if (Combo1->currentIndex() < 0 && Combo1->count() > 0)
            Combo1->view()->setCurrentIndex(Combo1->model()->index(0, Combo1->modelColumn()));
    }
}

void frmAgendaInvoer::KiesMedewerker() {
    lijstNetBinnen_ = false;
    QString naam = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    // The empty name is ruled out first, so GetKantoorMW is not called for it; a null result means
    // no such staff member.
    medewerkerGevonden_ = !naam.trimmed().isEmpty() && kantoorMW_.GetKantoorMW(naam) != nullptr;
    if (!medewerkerGevonden_) {
        // The placeholder or a name that is not there: no staff member, so nothing can be stored.
        Text1[MedeWerker]->clear();
        Text1[MedeWerker]->hide();
        PlaatsLijst();
        Command1[InVoeren]->setEnabled(false);
        GroeneMededeling(QString::fromLatin1(GeenMedewerker));
        Combo1->setFocus();
        return;
    }
    Text1[MedeWerker]->setText(KantoorMWGegevens.Kort);
    Text1[MedeWerker]->show();
    PlaatsLijst();
    KleurLabel(MaskEdBox1, false);
    // This is the one place that enables "InVoeren": staff member found and deadline valid. The
    // focus then moves there, from where eventFilter passes typed text on to the message.
    Command1[InVoeren]->setEnabled(IsDatum(Text1[LimietDatum]->text()));
    if (Command1[InVoeren]->isEnabled()) Command1[InVoeren]->setFocus();
}

void frmAgendaInvoer::Command1_Click(int Index) {
    if (Index == Afsluiten) {
        Unload();
        return;
    }
    if (Index == InVoeren) Bewaar();
}

// Stores in two runs: the first sets AgendaBevestigen and asks for confirmation, the second
// writes. The message is read in the second run, so text added in between is stored too.
void frmAgendaInvoer::Bewaar() {
    // The customer in row 0, column 1 of the home screen's grid counts at the moment of storing;
    // if that screen is not loaded the current number stays.
    if (auto* thuis = FormRegistry::Find<frmVorerezIrerized>(); thuis && thuis->IsLoaded())
        HuidigKlantNummer = thuis->MSHFlexGrid1->TextMatrix(0, 1);
    const QString limiet = Text1[LimietDatum]->text().toLower();
    // Checked on both runs, since the customer number has just been read anew. A failed check
    // withdraws a pending confirmation, so the next press starts at the first step.
    if (!IsDatum(limiet) || !medewerkerGevonden_ || HuidigKlantNummer.trimmed().isEmpty()) {
        AgendaBevestigen = false;
        GroeneMededeling(QString::fromLatin1(!IsDatum(limiet) ? FouteDatum : GeenMedewerker));
        return;
    }
    if (!AgendaBevestigen) {
        AgendaBevestigen = true;
        GroeneMededeling(QString::fromLatin1(BevestigInvoeren));
        return;
    }
    // Cleared before writing, so after a failed insert the user has to confirm again.
    AgendaBevestigen = false;
    AgendaGegevens.DatumInvoer = Text1[InvoerDatum]->text().toLower();
    AgendaGegevens.DatumLimiet = limiet;
    AgendaGegevens.Medewerker = Text1[MedeWerker]->text().left(2).toUpper();
    AgendaGegevens.Bedrijfsnr = HuidigKlantNummer;
    AgendaGegevens.Bedrijfsnaam = KlantGegevens.Naam.trimmed();
    AgendaGegevens.Adres = KlantGegevens.Bezoekadres.trimmed();
    AgendaGegevens.Plaats = KlantGegevens.Woonplaats.trimmed();
    AgendaGegevens.Bericht = Text1_7->toPlainText().toLower();
    // The pointers let the loop change the record's own fields in place. It has to run before
    // InSertAgenda, which takes no arguments and gets the data through AgendaGegevens.
    for (QString* t : {&AgendaGegevens.DatumInvoer, &AgendaGegevens.DatumLimiet, &AgendaGegevens.Medewerker,
                       &AgendaGegevens.Bedrijfsnr, &AgendaGegevens.Bedrijfsnaam, &AgendaGegevens.Adres,
                       &AgendaGegevens.Plaats, &AgendaGegevens.Bericht})
        *t = Agenda::ZonderQuotes(*t);
    if (!agenda_.InSertAgenda()) {
        RodeMededeling(QStringLiteral("Het bericht is niet opgeslagen: %1")
                           .arg(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString()));
        return;
    }
    // After this line no member of the form is used, only the menu route and the list screen.
    Unload();
    // An agenda list that is open already is read again, so the new line stands on top.
    if (Form* lijst = MenuRoute::Scherm(QString(SchermNaam::frmAgendaNew)); lijst && lijst->IsLoaded())
        lijst->Unload();
    MenuRoute::ToonScherm(QString(SchermNaam::frmAgendaNew));
}

// Finds the label of the field's row. The masked box and the deadline's text box share one label,
// as do the staff list and its code box. A button has none: index stays -1 and nothing changes.
void frmAgendaInvoer::KleurLabel(QWidget* veld, bool focus) {
    int index = -1;
    if (veld == MaskEdBox1)
        index = LimietDatum;
    else if (veld == Combo1)
        index = MedeWerker;
    else if (veld == Text1_7)
        index = BerichtVeld;
    for (int i = 0; i < 7 && index < 0; ++i)
        if (veld == Text1[i]) index = i;
    if (index < 0) return;
    kleurAchtergrond(Label1[index], focus ? LabelGroen : palette().color(QPalette::Button));
}

// The list takes the whole row while it shows its choice text; the chosen staff member's short
// code, once shown, takes the row's right end.
void frmAgendaInvoer::PlaatsLijst() {
    // With the code shown the list is 2295 - 660 = 1635 wide and ends at 4275; the code box starts
    // at 2640 + 2295 - 600 = 4335, which leaves a gap of 60.
    const bool kort = Text1[MedeWerker]->isVisibleTo(this);
    Combo1->setGeometry(Twips::Rect(VeldLinks, EersteRij + MedeWerker * RijStap,
                                    kort ? VeldBreedte - 660 : VeldBreedte, RijHoogte));
}

bool frmAgendaInvoer::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !isAncestorOf(w)) return Form::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        KleurLabel(w, true);
        // Closing the drop-down gives the focus back with the popup reason. That is no new entry
        // into the list, and treating it as one would disable "InVoeren" again and set
        // lijstNetBinnen_.
        if (w == Combo1 && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            Combo1_GotFocus();
        return false;
    }
    if (type == QEvent::FocusOut) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) KleurLabel(w, false);
        return false;
    }
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        // The screen's own keys first: F1 its help, Esc the way to "Afsluiten".
        if (code == GridToetsen::vbKeyF1) {
            if (MenuRoute::ToonHelp)
                MenuRoute::ToonHelp(QStringLiteral("DUVAHELP.chm"),
                                    QStringLiteral("DUVAAgendaPuntInvoeren.htm"));
            return true;
        }
        // From a field it takes two presses: the first puts the keyboard on "Afsluiten", the
        // second unloads without storing.
        if (code == GridToetsen::vbKeyEscape) {
            if (w == Command1[Afsluiten])
                Unload();
            else
                Command1[Afsluiten]->setFocus();
            return true;
        }
        if (w == MaskEdBox1) {
            MaskEdBox1_KeyDown(code);
            return code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeySpace;
        }
        if (w == Combo1) {
            Combo1_KeyDown(code);
            return code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyDown;
        }
        // The press is only swallowed; the release further down reopens the deadline.
        if (w == Text1[LimietDatum]) return code == GridToetsen::vbKeySpace;
        // Choosing the staff member leaves the keyboard on "InVoeren"; what the user types next
        // is the message, not presses of the button (a blank would store it half typed) nor
        // letters for the home screen.
        if (w == Command1[InVoeren] && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !ke->text().isEmpty() && ke->text().at(0).isPrint() && Text1_7->isEnabled()) {
            Text1_7->setFocus();
            Text1_7->moveCursor(QTextCursor::End);
            // The event passes this filter once more, now for Text1_7, matches none of the key
            // branches and comes out as false, so the editor inserts the character.
            QCoreApplication::sendEvent(Text1_7, event);
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (w == Command1[i] && code == GridToetsen::vbKeyReturn) {
                Command1_Click(i);
                return true;
            }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A held key repeats its release events; without this test a held key would run the steps
        // below more than once.
        if (ke->isAutoRepeat()) return false;
        const int code = GridToetsen::KeyCode(*ke);
        // On release the typed digit is in place, so the last digit of the date opens the list. It
        // is not disabled again if the date is changed afterwards; Combo1_GotFocus checks the date
        // on entry.
        if (w == MaskEdBox1 && MaskIsDatum()) Combo1->setEnabled(true);
        if (w == Text1[LimietDatum] && code == GridToetsen::vbKeySpace) OpenDatumOpnieuw();
        return false;
    }
    return Form::eventFilter(watched, event);
}

// --- frmAgendaGegevens ----------------------------------------------------------------------------

frmAgendaGegevens::frmAgendaGegevens() : Form(QString(SchermNaam::frmAgendaGegevens)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QString::fromLatin1(Titel));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont f = Text1->font();
    f.setPointSizeF(9.75);
    Text1->setFont(f);
    Text1->setBackgroundRole(QPalette::Base);
    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(0, 0, 0, 0);
    vak->addWidget(Text1);
    resize(ToPixels(4170), ToPixels(4230));
}

// Shows AgendaGegevens.Bericht as it stands at loading, so the record has to be filled before the
// form is opened.
void frmAgendaGegevens::Form_Load() {
    ZetRand(Rand::VastZonderKnoppen, QSize(4170, 4230));
    Form* pre = MenuRoute::Scherm(QString(SchermNaam::frmPreServiceRapport));
    if (pre && pre->IsLoaded()) {
        // Right under the report's data window.
        if (QWidget* v = Venster(); v && pre->Venster()) {
            const QRect r = pre->Venster()->geometry();
            v->move(r.left(), r.top() + r.height());
        }
    }
    Text1->setPlainText(AgendaGegevens.Bericht);
    // The report need not be loaded for the text to be handed over; only the placement above
    // requires that.
    if (!pre) return;
    // The message becomes the report's remarks.
    QWidget* opmerkingen = pre->findChild<QWidget*>(QStringLiteral("Text1(13)"));
    if (auto* regel = qobject_cast<QLineEdit*>(opmerkingen))
        regel->setText(AgendaGegevens.Bericht);
    else if (auto* tekst = qobject_cast<QPlainTextEdit*>(opmerkingen))
        tekst->setPlainText(AgendaGegevens.Bericht);
    else if (auto* rijk = qobject_cast<QTextEdit*>(opmerkingen))
        rijk->setPlainText(AgendaGegevens.Bericht);
}
