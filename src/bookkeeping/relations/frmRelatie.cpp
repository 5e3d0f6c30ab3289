/*
 * Edits one debtor, creditor or sub-administration on a card of 45 text boxes, where one index
 * ties box, label and record member together. HuidigeActie decides between adding, changing and
 * deleting: Form_Load fills the boxes from the defaults or the stored relation, and Bewaar acts on
 * the same word and clears it after success. Keys pass through eventFilter to the handler of the
 * box, overlay or button concerned. Masked fields and the VAT account are edited in a shared
 * masked box and a combo box laid over the field with the focus. Sluit goes back to the list.
 */
#include "bookkeeping/relations/frmRelatie.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "bookkeeping/relations/frmInfoTekstScherm.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <cmath>

using namespace module1ext;
namespace Twips = platform::Twips;

namespace {

using Lid = QString RelatieRecord::*;

// The label of the field that has the keyboard, in the selection's colours.
void markeer(QLabel* l, bool aan) {
    l->setAutoFillBackground(aan);
    Form::MarkeerLabel(l, aan, l->palette().color(QPalette::Highlight), Qt::white);
}

// Lower-case letters are refused in the number, the phone and fax numbers, the payment term and
// the debtors' account (a field the kind does not use is never typed in).
const frmRelatie::VeldInfo veldTabel[45] = {
    {"Nummer", 6, nullptr, true},
    {"Naam1", 32, &RelatieRecord::naam, false},
    {"Naam2", 32, &RelatieRecord::init, false},
    {"Zoekargument", 12, &RelatieRecord::sleutel_1, false},
    {"Postadres", 32, &RelatieRecord::adres, false},
    {"Postcode", 8, &RelatieRecord::pc, false},
    {"Plaats", 25, &RelatieRecord::plaats, false},
    {"Adres", 32, &RelatieRecord::pa, false},
    {"Postcode", 8, &RelatieRecord::pa_pc, false},
    {"Plaats", 25, &RelatieRecord::pa_plaats, false},
    {"Contact1", 32, &RelatieRecord::kont_pers1, false},
    {"Telefoon  Contact1", 15, &RelatieRecord::telefoon, true},
    {"Telefax Contact1", 15, &RelatieRecord::telefax, true},
    {"Mobiel Contact1", 15, &RelatieRecord::auto_tel, false},
    {"Contact2", 32, &RelatieRecord::kont_pers2, false},
    {"Telefoon Contact2", 15, &RelatieRecord::pa_telefoon, true},
    {"Telefax Contact2", 15, &RelatieRecord::pa_telefax, true},
    {"Mobiel Contact2", 15, &RelatieRecord::pa_autotel, false},
    {"Antwoordnr", 25, &RelatieRecord::antwoordnr, false},
    {"Antwoordnr Postcode", 8, &RelatieRecord::antwoordpc, false},
    {"Antwoordnr Plaats", 25, &RelatieRecord::antwoordpl, false},
    {"Opmerking", 68, &RelatieRecord::opmerking, false},
    {"Internet", 32, &RelatieRecord::internet, false},
    {"KvK", 32, &RelatieRecord::kamervkoop, false},
    {"Email", 32, &RelatieRecord::e_mail, false},
    {"Betaaltermijn (dagen)", 2, &RelatieRecord::bet_termij, true},
    {"Aanmanen", 1, &RelatieRecord::c_aanmanen, false},
    {"Afdruk Deb. nr..", 1, &RelatieRecord::deb_n_afdr, false},
    {"Afleveradres toepassen", 1, &RelatieRecord::deb_pak_pa, false},
    {"Factureren met BTW", 1, &RelatieRecord::deb_btw, false},
    {"Artikelprijs incl. BTW", 1, &RelatieRecord::deb_inclus, false},
    {"Debiteurenrekening", 5, &RelatieRecord::deb_reken, true},
    {"Kortingspercentage", 5, &RelatieRecord::deb_kortin, false},
    {"BTW-Nummer", 2, &RelatieRecord::btw_landco, false},
    {"BTW-Nummer", 18, &RelatieRecord::btw_identi, false},
    {"BTW-Rekening", 5, &RelatieRecord::btw_reken, false},
    {"Bankier", 25, &RelatieRecord::bank_naam, false},
    {"Adres Bankier", 25, &RelatieRecord::bank_plaat, false},
    {"Bankrekening", 22, &RelatieRecord::iban_1, false},
    {"Bankrekening-BIC", 8, &RelatieRecord::iban_1_bic, false},
    {"ING-bankrekening", 22, &RelatieRecord::iban_2, false},
    {"ING-BIC", 8, &RelatieRecord::iban_2_bic, false},
    {"Info Tekst", 1, &RelatieRecord::deb_memo, false},
    {"Aangemaakt op:", 10, &RelatieRecord::dat_eerste, false},
    {"Laatst Gewijzigd op:", 10, &RelatieRecord::dat_wijzig, false},
};

// Positions in veldTabel, and so in velden_, labels_ and OudeVeldTeksten as well. A field put in
// between shifts these and the plain numbers used elsewhere, such as 26 to 31 in ToonVoorkeuren,
// 30 in IsJN and 22 where the second column starts. LaatsteDebiteurVeld and Korting are the same
// field.
constexpr int Nummer = 0, Termijn = 25, EersteDebiteurVeld = 26, LaatsteDebiteurVeld = 32, Korting = 32,
              LandCode = 33, BtwNummer = 34, BtwRekening = 35, Iban1 = 38, Bic1 = 39, Iban2 = 40, Bic2 = 41,
              InfoTekst = 42, Aangemaakt = 43, Gewijzigd = 44;

// The masked box's notation: "0" a digit that may be left open, "n" a letter or digit.
QString qtMasker(const QString& masker) {
    // "AA.####.##.###.A##" becomes "nn.0000.00.000.n00; ", where the space behind the semicolon is
    // the mask's blank character.
    QString m;
    for (QChar c : masker)
        m += c == '#' ? QChar('0') : c == 'A' ? QChar('n') : c;
    // Places not yet typed stay blank: a prompt character would stand on screen, in the box
    // and in the field it writes ("2_,50").
    return m + QStringLiteral("; ");
}

// The discount as the field shows it: the typed places of "##,##" with two decimals, or
// nothing when no place is typed.
QString kortingTekst(QString t) {
    // Blank places go first, wherever they stand: "  ,5 " becomes ",5" and then "0,50", while an
    // untouched "  ,  " comes out empty. Text without a decimal sign only loses its spaces.
    t.remove(' ');
    const qsizetype d = t.indexOf(DecimaalTeken);
    if (d < 0) return t;
    const QString heel = t.left(d), dec = t.mid(d + DecimaalTeken.size());
    if (heel.isEmpty() && dec.isEmpty()) return {};
    return (heel.isEmpty() ? QStringLiteral("0") : heel) + DecimaalTeken + dec.leftJustified(2, '0');
}

// What a typed character replaces: the selection the user made, or else the one character after
// the caret as it stands on screen (an emoji or a letter with its accent whole, never half of
// one). At the end of the text nothing is selected and the character is added.
void KiesTekenNaCaret(QLineEdit& veld) {
    if (veld.hasSelectedText()) return;
    const QString t = veld.text();
    const int begin = veld.cursorPosition();
    if (begin >= t.size()) return;
    // Positions count QString units, and one visible character can take several: with the caret in
    // front of an emoji of two units the boundary lies at begin + 2, and both are selected.
    QTextBoundaryFinder grens(QTextBoundaryFinder::Grapheme, t);
    grens.setPosition(begin);
    const qsizetype eind = grens.toNextBoundary();
    veld.setSelection(begin, int((eind < 0 ? t.size() : eind) - begin));
}

QString vandaag() {
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

// Does the layout and the wiring for one kind, which stays fixed for the life of the form. Values,
// enabled state and the text of the action button are set by Form_Load at each opening.
frmRelatie::frmRelatie(RelatieSoort soort)
    : Form(QString::fromLatin1(Soort(soort).bewerkScherm)), soort_(soort), klasse_(soort) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QLatin1String(Info().bewerkCaption));
    const bool debiteur = soort == RelatieSoort::Debiteur;
    for (int i = 0; i < 45; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        int rij = i, lx = 0, tx = 2040, tb = 2850;
        if (i >= 22) {
            lx = 5040;
            tx = 7080;
            // Fields 22 to 32 take rows 0 to 10 of the second column, the country code and the VAT
            // number share row 11, and 35 to 44 take rows 12 to 21; i - 23 makes up for the shared
            // row. The first column has fields 0 to 21 on rows 0 to 21, so both end level.
            rij = i <= 32 ? i - 22 : i == LandCode || i == BtwNummer ? 11 : i - 23;
            if (i == LandCode) tb = debiteur ? 405 : 450;
            if (i == BtwNummer) tx = 7440, tb = 2490;
        }
        QString label = QString::fromLatin1(veldTabel[i].label);
        if (soort == RelatieSoort::Crediteur && i == Iban2) label = QStringLiteral("ING Bankrekening");
        if (soort == RelatieSoort::SubAdmin) {
            if (i == 8) label = QStringLiteral("PostCode");
            if (i == LandCode || i == BtwNummer) label = QStringLiteral("BTW-nummer");
            if (i == Iban2) label = QStringLiteral("ING-Bankrekening");
            if (i == Bic2) label = QStringLiteral("ING-Bank BIC");
        }
        // Fields 26 to 32 are the debtors' settings. For the other kinds the boxes stay but lose
        // their label, and Form_Load disables them; that way an index means the same field in
        // every kind.
        if (!debiteur && i >= EersteDebiteurVeld && i <= LaatsteDebiteurVeld) label.clear();
        l->setText(i == BtwNummer ? QString() : label);
        l->setGeometry(Twips::ToPixels(lx), Twips::ToPixels(rij * 240), Twips::ToPixels(1995),
                       Twips::ToPixels(240));
        t->setGeometry(Twips::ToPixels(tx), Twips::ToPixels(rij * 240), Twips::ToPixels(tb),
                       Twips::ToPixels(285) - 2);
        t->installEventFilter(this);
        velden_[i] = t;
        labels_[i] = l;
    }
    // One box serves all masked fields: VeldKrijgtFocus lays it over the current one with that
    // field's mask. The handler below finds its field through HuidigVeldIndex, so the index must
    // be right before the box gets the keyboard.
    masker_ = new QLineEdit(this);
    masker_->setObjectName(QStringLiteral("MaskEdBox1(0)"));
    masker_->hide();
    masker_->installEventFilter(this);
    // What is typed in the box follows into the field and the record at once; a text that was
    // only laid there (and may not fit the mask) never overwrites the field.
    connect(masker_, &QLineEdit::textEdited, this, [this] {
        const int f = HuidigVeldIndex;
        if (!IsMasker(f)) return;
        QString t = masker_->displayText();
        // The discount is a number: its blank places are no part of it ("2 ,5 " reads 2,50).
        if (f == Korting) t = kortingTekst(t);
        velden_[f]->setText(t);
        // The record gets the text with its separators for now; KopieerVelden writes it again
        // without them on saving. Since the record changes while typing, Esc in MaskerToets has to
        // restore the record as well as the field.
        Info().record->*(veldTabel[f].lid) = t;
    });
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    combo_->hide();
    combo_->installEventFilter(this);
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
    const int knopTop = debiteur ? 5520 : 5400;
    const int afsluitenX = soort == RelatieSoort::Crediteur ? 7440 : 7560;
    // Button 0 closes and button 1 carries out the action. A click goes through KnopToets as if
    // Enter were pressed, so one place decides what a press does.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("&Afsluiten") : QStringLiteral("&Opslaan"), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setAutoDefault(false);
        b->setGeometry(Twips::ToPixels(afsluitenX + 1200 * i), Twips::ToPixels(knopTop),
                       Twips::ToPixels(1215), Twips::ToPixels(255) + 4);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { KnopToets(i, GridToetsen::vbKeyReturn); });
        knoppen_[i] = b;
    }
    // Tab: fields 0 to 33, 35 to 43, the buttons, then the masked box, field 34, field 44, the combo box.
    QWidget* vorige = velden_[0];
    auto volgende = [&](QWidget* w) {
        setTabOrder(vorige, w);
        vorige = w;
    };
    for (int i = 1; i <= 43; ++i)
        if (i != BtwNummer) volgende(velden_[i]);
    volgende(knoppen_[0]);
    volgende(knoppen_[1]);
    volgende(masker_);
    volgende(velden_[BtwNummer]);
    volgende(velden_[Gewijzigd]);
    volgende(combo_);
    resize(Twips::ToPixels(debiteur ? 10020 : 10005), Twips::ToPixels(knopTop + 700));
}

const frmRelatie::VeldInfo& frmRelatie::Veld(int i) {
    return veldTabel[i];
}

// The order counts: a disabled field is fixed whatever it would be otherwise, so that test comes
// before those on the kind of input.
frmRelatie::Vorm frmRelatie::VormVan(int veld) const {
    if (!Ingeschakeld(veld)) return Vorm::Vast;
    if (IsJN(veld)) return Vorm::JaNee;
    if (IsMasker(veld)) return Vorm::Masker;
    if (veld == BtwRekening) return Vorm::Keuze;
    if (veld == LandCode) return Vorm::LandCode;
    return Vorm::Tekst;
}

// The info text switch is a yes/no field in every kind, fields 26 to 30 only for debtors. The
// range stops at 30 because the last two debtor fields, the account (31) and the discount (32),
// are no yes/no answers.
bool frmRelatie::IsJN(int veld) const {
    if (veld == InfoTekst) return true;
    return soort_ == RelatieSoort::Debiteur && veld >= EersteDebiteurVeld && veld <= 30;
}

bool frmRelatie::IsMasker(int veld) const {
    if (veld == Korting) return soort_ == RelatieSoort::Debiteur;
    return veld == BtwNummer || (veld >= Iban1 && veld <= Bic2);
}

QString frmRelatie::Masker(int veld) const {
    if (veld == Korting) return QStringLiteral("##") + DecimaalTeken + QStringLiteral("##");
    // The country code and the letter of a VAT number's suffix ("NL001234567B01") are letters.
    if (veld == BtwNummer) return QStringLiteral("AA.####.##.###.A##");
    // Counting the points, this mask has 22 places and the one for the VAT number 18, the same as
    // the widths in veldTabel. "NL001234567B01" stands in the latter as "NL.0012.34.567.B01".
    if (veld == Iban1 || veld == Iban2) return QStringLiteral("AAAA.AAAA.####.####.##");
    if (veld == Bic1 || veld == Bic2) return QStringLiteral("AAAAAAAA");
    return {};
}

// The range test lets callers pass a neighbouring index unchecked, as Terug does with -1 from
// field 0.
bool frmRelatie::Ingeschakeld(int veld) const {
    return veld >= 0 && veld < 45 && velden_[veld]->isEnabled();
}

frmRelatieLijst* frmRelatie::Lijst() const {
    return qobject_cast<frmRelatieLijst*>(MenuRoute::Scherm(QLatin1String(Info().lijstScherm)));
}

void frmRelatie::Melding(const QString& tekst) {
    GroeneMededeling(tekst);
}

// --- loading ---------------------------------------------------------------------------------

void frmRelatie::Form_Load() {
    const QString actie = HuidigeActie;
    knoppen_[1]->setText(actie == QLatin1String("Invoeren")      ? QStringLiteral("&Invoeren")
                         : actie == QLatin1String("Verwijderen") ? QStringLiteral("&Verwijderen")
                                                                 : QStringLiteral("&Wijzigen"));
    knoppen_[1]->setEnabled(true);
    const bool debiteur = soort_ == RelatieSoort::Debiteur;
    for (int i = 0; i < 45; ++i) {
        velden_[i]->clear();
        velden_[i]->setEnabled(i != Aangemaakt && i != Gewijzigd &&
                               (debiteur || i < EersteDebiteurVeld || i > LaatsteDebiteurVeld));
        // While deleting, Tab passes over the fields. A click still gets in, and VeldKrijgtFocus
        // then sends the keyboard on to the button.
        velden_[i]->setFocusPolicy(actie == QLatin1String("Verwijderen") ? Qt::ClickFocus : Qt::StrongFocus);
    }
    masker_->hide();
    combo_->hide();
    combo_->clear();
    for (qint64 rekening : RelatieOpzoeken::BTWRekeningen())
        combo_->addItem(QString::number(rekening));
    // The texts Esc puts back. ToonRecord fills them with what it shows; for a new relation they
    // stay empty, so there Esc empties a field, a default included.
    OudeVeldTeksten = QStringList(45, QString());
    HuidigVeldIndex = 0;
    if (actie == QLatin1String("Invoeren"))
        ToonVoorkeuren();
    else
        ToonRecord();
    // A relation opened to be deleted asks for the second press at once, with the keyboard on
    // the button that gives it.
    if (actie == QLatin1String("Verwijderen") && knoppen_[1]->isEnabled()) VraagBevestiging();
    // The number for a new relation, the name for an existing one, and for a deletion the delete
    // button, or the close button when the relation was not found.
    eerste_ = actie == QLatin1String("Invoeren")      ? static_cast<QWidget*>(velden_[Nummer])
              : actie != QLatin1String("Verwijderen") ? static_cast<QWidget*>(velden_[1])
              : knoppen_[1]->isEnabled()              ? static_cast<QWidget*>(knoppen_[1])
                                                      : static_cast<QWidget*>(knoppen_[0]);
    eerste_->setFocus();
}

// Named to the screen's opening, which puts the keyboard there as it shows the card, before any
// key typed behind the opening one is handled.
QWidget* frmRelatie::EersteInvoer() {
    return eerste_ ? eerste_.data() : Form::EersteInvoer();
}

void frmRelatie::ToonRecord() {
    velden_[Nummer]->setEnabled(false);
    klasse_.Get(HuidigRelatieNummer);
    if (NietGevonden == 1) {
        // The relation is not there (any more): its fields stay empty and nothing can be saved,
        // rather than the relation read last being shown under this number.
        knoppen_[1]->setEnabled(false);
        Melding(QStringLiteral("De %1 %2 bestaat niet (meer) in de administratie.")
                    .arg(QLatin1String(Info().woord))
                    .arg(HuidigRelatieNummer));
        return;
    }
    RelatieRecord& r = *Info().record;
    const bool debiteur = soort_ == RelatieSoort::Debiteur;
    if (r.dat_eerste.isEmpty()) r.dat_eerste = r.dat_wijzig;
    velden_[Nummer]->setText(QString::number(HuidigRelatieNummer));
    for (int i = 1; i < 45; ++i) {
        if (!debiteur && i >= EersteDebiteurVeld && i <= LaatsteDebiteurVeld) continue;
        // Formatting is for the screen only; r keeps the stored text. OudeVeldTeksten is filled
        // from the boxes afterwards, so Esc brings back the formatted text the user saw.
        QString t = r.*(veldTabel[i].lid);
        if (i == Termijn && t.isEmpty()) t = QStringLiteral("0");
        if (i == Korting) t = FormatKorting(t);
        if (i == BtwNummer) t = FormatBtwNummer(t);
        if (i == Iban1 || i == Iban2) t = FormatIban(t);
        if (i == InfoTekst) t = t.toUpper();
        velden_[i]->setText(t);
    }
    for (int i = 0; i < 45; ++i)
        OudeVeldTeksten[i] = velden_[i]->text();
}

void frmRelatie::ToonVoorkeuren() {
    // A new relation starts from the defaults alone: the record read last leaves nothing behind.
    *Info().record = RelatieRecord{};
    DebCreSubAdm().GetDebCreSubAdm();
    const auto& v = RelatieVoorkeuren;
    // One above the highest number in use, or 1 when there is none. The number field has six
    // places, so after 999999 the proposal falls back to 1; if that is taken,
    // ControleerNieuwNummer says so and the user has to type another.
    qint64 voorstel = 1;
    if (const auto hoogste = klasse_.HoogsteNummer()) voorstel = *hoogste + 1;
    if (voorstel < 1 || voorstel > 999999) voorstel = 1;
    velden_[Nummer]->setText(QString::number(voorstel));
    switch (soort_) {
    case RelatieSoort::Debiteur:
        velden_[Termijn]->setText(v.DEB_DAGEN);
        velden_[26]->setText(v.DEB_AANMAA);
        velden_[27]->setText(v.DEB_N_AFDR);
        velden_[28]->setText(v.DEB_PAK_PA);
        velden_[29]->setText(v.DEB_BTW);
        velden_[30]->setText(v.DEB_INCLUS);
        // This account is proposed from the collective account found for the letter D, not from
        // the defaults in v; without one the field stays empty.
        if (const auto rek = RelatieOpzoeken::VerzamelRekening(QStringLiteral("D")))
            velden_[31]->setText(QString::number(rek->nummer));
        velden_[Korting]->setText(v.DEB_KORTIN);
        velden_[BtwRekening]->setText(v.DEBBTWrek);
        velden_[InfoTekst]->setText(v.DEB_MEMO.toUpper());
        break;
    case RelatieSoort::Crediteur:
        velden_[Termijn]->setText(v.CRE_DAGEN);
        velden_[BtwRekening]->setText(v.CREBTWrek);
        velden_[InfoTekst]->setText(v.CRE_MEMO.toUpper());
        break;
    case RelatieSoort::SubAdmin:
        velden_[Termijn]->setText(v.SUB_DAGEN);
        velden_[BtwRekening]->setText(v.SUBBTWrek);
        velden_[InfoTekst]->setText(v.SUB_MEMO.toUpper());
        break;
    }
    velden_[Aangemaakt]->setText(vandaag());
    velden_[Gewijzigd]->setText(vandaag());
}

void frmRelatie::Form_Unload() {
    masker_->hide();
    combo_->hide();
    HuidigeActie.clear();
    if (soort_ != RelatieSoort::SubAdmin) MDIForm1::Instance().VerwijderMededeling();
}

// --- focus and keys --------------------------------------------------------------------------

bool frmRelatie::eventFilter(QObject* watched, QEvent* event) {
    // For a key, true means it is used up here and false lets the control handle it itself. Fields
    // are tried first, then the masked box, the combo box and the buttons; other events of theirs
    // and other objects go to the base class.
    const auto type = event->type();
    for (int i = 0; i < 45; ++i) {
        if (watched != velden_[i]) continue;
        if (type == QEvent::FocusIn) {
            const auto reden = static_cast<QFocusEvent*>(event)->reason();
            // This may hand the keyboard straight on to the masked box, the combo box or the
            // delete button. The hasFocus test below therefore leaves the caret alone once the
            // field has lost the focus again.
            VeldKrijgtFocus(i);
            // A field reached by a key or by the program has the caret at the start of its text,
            // in every kind of relation, so what is typed replaces the text from the start (Tab
            // selects it whole, as everywhere); the number proposed for a new relation is replaced
            // whole by the first key, as in a grid cell. A click puts the caret where it was
            // clicked; a window coming back leaves the field as the user had it.
            if (reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason &&
                velden_[i]->hasFocus()) {
                if (i == Nummer && HuidigeActie == QLatin1String("Invoeren"))
                    velden_[i]->selectAll();
                else
                    velden_[i]->setCursorPosition(0);
            }
        } else if (type == QEvent::FocusOut) {
            VeldVerlaten(i);
        } else if (type == QEvent::KeyPress) {
            return VeldToets(i, *static_cast<QKeyEvent*>(event));
        } else if (type == QEvent::KeyRelease && i == LandCode) {
            // The country code in capitals; the caret stays behind a typed character, so a second
            // one replaces the next, and goes behind the code after any other key.
            const auto* ke = static_cast<QKeyEvent*>(event);
            const int plek = velden_[i]->cursorPosition();
            velden_[i]->setText(velden_[i]->text().toUpper());
            if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
                velden_[i]->setCursorPosition(plek);
            else
                velden_[i]->end(false);
        } else if (type == QEvent::MouseButtonPress) {
            // While the number of a new relation is invalid or taken, a click only brings the
            // notice and opens no info text. The event is passed on either way, so the field still
            // reacts to the click.
            if (ControleerNieuwNummer()) return false;
            if (i == InfoTekst && velden_[i]->text().toUpper() == QLatin1String("J")) OpenInfoTekst();
        }
        return false;
    }
    if (watched == masker_ && type == QEvent::KeyPress)
        return MaskerToets(GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event)));
    if ((watched == combo_ || watched == combo_->lineEdit()) && type == QEvent::KeyPress) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
        if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyEscape) {
            ComboToets(code);
            return true;
        }
    }
    // Opening the drop-down list can take the focus off the box as well, so the box stays as long
    // as its list is visible.
    if ((watched == combo_ || watched == combo_->lineEdit()) && type == QEvent::FocusOut &&
        combo_->isVisible() && !combo_->hasFocus() && !(combo_->view() && combo_->view()->isVisible())) {
        combo_->hide(); // leaving it any other way drops what was picked or typed
    }
    for (int k = 0; k < 2; ++k)
        if (watched == knoppen_[k] && type == QEvent::KeyPress) {
            // Keys without a code, and Tab, go to the button as usual. All others stop at
            // KnopToets, even those it does nothing with.
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            if (code == 0 || code == GridToetsen::vbKeyTab) return false;
            KnopToets(k, code);
            return true;
        }
    return Form::eventFilter(watched, event);
}

// Decides what edits the field that got the focus: the box itself, the masked box or the combo
// box. While deleting nothing is edited, so a field sends the keyboard back to the button and
// HuidigVeldIndex keeps its value.
void frmRelatie::VeldKrijgtFocus(int i) {
    for (int k = 0; k < 45; ++k)
        markeer(labels_[k], k == i);
    if (HuidigeActie == QLatin1String("Verwijderen")) {
        VraagBevestiging();
        return;
    }
    HuidigVeldIndex = i;
    if (IsMasker(i)) {
        QString tekst = velden_[i]->text();
        if (i == Korting) {
            // The discount as "##.00": the whole part without leading zeros, two decimals.
            platform::Column c{QStringLiteral("korting"), platform::ColType::Real};
            // With a comma as decimal sign, "2,5" gives d = 2.5, so " 2" before the sign and
            // qRound(0.5 * 100) = 50 behind it: " 2,50". For 2.05 the 5 is filled up to "05", and
            // for 0.5 the whole part stays blank. Text that does not read as a number goes into
            // the box as it is.
            const auto getal = platform::Schema::ToStorage(c, tekst.trimmed());
            if (getal && !getal.value.isNull()) {
                const double d = getal.value.toDouble();
                const QString heel = qint64(d) == 0 ? QString() : QString::number(qint64(d));
                tekst = heel.rightJustified(2, ' ') + DecimaalTeken +
                        QString::number(qRound(std::abs(d - qint64(d)) * 100)).rightJustified(2, '0');
            }
        }
        masker_->setGeometry(velden_[i]->geometry());
        // Mask before text: QLineEdit fits a text to the mask in force when it is set, and the
        // mask of the field edited before may still be there.
        masker_->setInputMask(qtMasker(Masker(i)));
        masker_->setText(tekst);
        // Selected whole: the first key typed starts the value anew, as in every other field.
        masker_->selectAll();
        masker_->show();
        masker_->raise();
        masker_->setFocus();
    } else if (i == BtwRekening) {
        masker_->hide();
        combo_->setGeometry(velden_[i]->x(), velden_[i]->y(), Twips::ToPixels(1455), Twips::ToPixels(315));
        combo_->show();
        combo_->raise();
        // Set as text rather than chosen from the list, so an account that is not in the list
        // still shows.
        combo_->setEditText(velden_[i]->text());
        combo_->setFocus();
    } else {
        // Leaving a masked field with Up or Down does not hide the masked box; it goes here, once
        // a plain field has the focus.
        masker_->hide();
    }
}

void frmRelatie::VraagBevestiging() {
    // Only warns and puts the focus on the button. The deletion itself is done by Bewaar, on Enter
    // or a click on that button.
    Melding(QStringLiteral("Druk nogmaals op de knop verwijderen om het verwijderen te bevestigen."));
    knoppen_[1]->setFocus();
}

void frmRelatie::VeldVerlaten(int i) {
    markeer(labels_[i], false);
    // A yes/no field may be left empty or with J or N, and a small letter becomes a capital.
    // Anything else is wiped and the focus called back, so a wrong letter is not left standing.
    if (!IsJN(i)) return;
    const QString t = velden_[i]->text();
    if (!t.trimmed().isEmpty() && t.toUpper() != QLatin1String("N") && t.toUpper() != QLatin1String("J")) {
        velden_[i]->clear();
        // Back once the key that left it is done, before the next one is handled.
        platform::ToetsTempo::NaDezeToets(velden_[i], [this, i] {
            if (isVisible()) velden_[i]->setFocus();
        });
    } else if (!t.trimmed().isEmpty()) {
        velden_[i]->setText(t.toUpper());
    }
}

void frmRelatie::NaarVeld(int i) {
    if (i >= 0 && i < 45) velden_[i]->setFocus();
}

// Skips disabled fields: from the payment term (25) a creditor goes to the country code (33), a
// debtor to 26. The two dates are not for typing, so behind the info text the way ends at the
// action button.
void frmRelatie::Vooruit(int i) {
    int n = i + 1;
    while (n < Aangemaakt && !Ingeschakeld(n))
        ++n;
    if (n >= Aangemaakt || i == InfoTekst)
        knoppen_[1]->setFocus();
    else
        NaarVeld(n);
}

// Skips disabled fields as well, so a creditor goes from 33 back to 25. With an existing relation
// the number box is disabled; from the name there is then nowhere to go and the focus stays.
void frmRelatie::Terug(int i) {
    int n = i - 1;
    while (n > 0 && !Ingeschakeld(n))
        --n;
    if (Ingeschakeld(n)) NaarVeld(n);
}

// Returns true for a key that is dealt with here and must not reach the box, false for one the box
// may still handle. Navigation keys come first, then the rules of single fields, and last the
// width test.
bool frmRelatie::VeldToets(int i, const QKeyEvent& toets) {
    QLineEdit* veld = velden_[i];
    const int KeyCode = GridToetsen::KeyCode(toets);
    const QString tekst = toets.text();
    const bool debiteur = soort_ == RelatieSoort::Debiteur;
    const bool teken = VakGrens::IsTeken(toets);
    switch (KeyCode) {
    case GridToetsen::vbKeyEscape:
        if (i >= 1) veld->setText(OudeVeldTeksten.value(i));
        if (i == 0 || i == 1) {
            Sluit(true);
            return true;
        }
        Terug(i);
        return true;
    case GridToetsen::vbKeyUp:
        // Only creditors and sub-administrations check the number on the way up. The check stands
        // before the test on i because it also gives the notice; the key is stopped only in the
        // number field.
        if (!debiteur && ControleerNieuwNummer() && i == 0) return true;
        if (i >= 1) Terug(i);
        return true;
    case GridToetsen::vbKeyReturn:
    case GridToetsen::vbKeyDown: {
        if (i == Gewijzigd) {
            knoppen_[1]->setFocus();
            return true;
        }
        // The number of a new relation is checked from each field, since a click can have passed
        // it by, but only in the number field itself does a bad one stop the key.
        if (ControleerNieuwNummer() && i == 0) return true;
        // On the way forward an empty yes/no field becomes N, j and n become capitals, and another
        // character is wiped while the focus stays.
        if (IsJN(i)) {
            const QString t = veld->text().toUpper();
            if (!t.isEmpty() && t != QLatin1String("J") && t != QLatin1String("N")) {
                veld->clear();
                return true;
            }
            veld->setText(t.isEmpty() ? QStringLiteral("N") : t);
        }
        // Focus first, then the info text, so the card already waits on the action button when the
        // editor opens. Down passes this field without opening it.
        Vooruit(i);
        if (KeyCode == GridToetsen::vbKeyReturn && i == InfoTekst && veld->text() == QLatin1String("J"))
            OpenInfoTekst();
        return true;
    }
    case GridToetsen::vbKeyDelete:
        if (HuidigeActie == QLatin1String("Verwijderen")) {
            knoppen_[1]->setFocus();
            return true;
        }
        return false;
    case GridToetsen::vbKeyInsert:
        if (HuidigeActie == QLatin1String("Invoeren")) knoppen_[1]->setFocus();
        return true;
    case GridToetsen::vbKeyF2:
        veld->end(false);
        return true;
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QLatin1String(Info().helpGegevens));
        return true;
    default:
        break;
    }
    // For debtors one key replaces the whole answer, so J over N needs no deleting. The info text
    // field of the other kinds takes the ordinary path below and gets its capital when it is left.
    if (debiteur && IsJN(i) && (KeyCode == 'J' || KeyCode == 'N')) {
        veld->setText(QString(QChar(KeyCode)));
        return true;
    }
    if (teken) {
        const QChar c = tekst.at(0);
        if (veldTabel[i].geenKleineLetters && c >= 'a' && c <= 'z') return true;
        if (i == LandCode) {
            // Both letters typed: the character goes nowhere and the hint says what to do.
            if (veld->cursorPosition() >= 2 && !veld->hasSelectedText()) {
                Melding(QStringLiteral("Druk op Enter om verder te gaan."));
                return true;
            }
            MDIForm1::Instance().VerwijderMededeling();
        }
    }
    // A character typed over the one after the caret: selected only now, once the key is known
    // to be taken, so a refused key leaves the field as it was. One beyond the field's width is
    // refused with the notice, never dropped unsaid, and the caret stays where it was.
    if (!teken) return VakGrens::Toets(*veld, veldTabel[i].breedte, toets);
    // Selecting the next character puts the caret behind it. When the key is refused the old place
    // is set again, which also drops that selection; a selection the user made is left alone.
    const int caret = veld->cursorPosition();
    const bool selectie = veld->hasSelectedText();
    KiesTekenNaCaret(*veld);
    if (!VakGrens::Toets(*veld, veldTabel[i].breedte, toets)) return false;
    if (!selectie) veld->setCursorPosition(caret);
    return true;
}

// Handles the keys of the masked box for the field in HuidigVeldIndex. Nothing is copied on
// leaving, because the handler in the constructor already did so at each change. Other keys return
// false, and the box applies its mask to them.
bool frmRelatie::MaskerToets(int KeyCode) {
    const int f = HuidigVeldIndex;
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        masker_->hide();
        // The next field is taken without the search Vooruit does: the fields behind 32, 34 and 38
        // to 41 are enabled in every kind.
        if (IsMasker(f)) NaarVeld(f + 1);
        return true;
    case GridToetsen::vbKeyEscape:
        masker_->hide();
        velden_[f]->setText(OudeVeldTeksten.value(f));
        if (IsMasker(f)) Info().record->*(veldTabel[f].lid) = OudeVeldTeksten.value(f);
        if (Ingeschakeld(f - 1)) NaarVeld(f - 1);
        return true;
    case GridToetsen::vbKeyUp:
        if (f > 0 && Ingeschakeld(f - 1)) NaarVeld(f - 1);
        return true;
    case GridToetsen::vbKeyDown:
        if (f < 44) NaarVeld(f + 1);
        return true;
    default:
        return false;
    }
}

void frmRelatie::ComboToets(int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // Enter is the one way in which a choice reaches the field. Esc restores the text from
        // before and goes back to the VAT number, whose focus brings up the masked box again.
        velden_[BtwRekening]->setText(combo_->currentText());
        masker_->hide();
        combo_->hide();
        NaarVeld(BtwRekening + 1);
    } else {
        velden_[BtwRekening]->setText(OudeVeldTeksten.value(BtwRekening));
        combo_->hide();
        NaarVeld(BtwNummer);
    }
}

// Letters, Insert and Delete only move the focus, and apart from A only when they fit the current
// action: V during a change does nothing. Carrying out takes Enter, so no letter saves or deletes
// by itself.
void frmRelatie::KnopToets(int index, int KeyCode) {
    if (KeyCode >= 'a' && KeyCode <= 'z') KeyCode -= 'a' - 'A';
    const QString actie = HuidigeActie;
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        if (index == 0)
            Sluit(true);
        else
            Bewaar();
        return;
    case GridToetsen::vbKeyEscape:
        Sluit(false);
        return;
    case 'V':
    case GridToetsen::vbKeyDelete:
        if (actie == QLatin1String("Verwijderen")) knoppen_[1]->setFocus();
        return;
    case 'W':
        if (actie == QLatin1String("Wijzigen")) knoppen_[1]->setFocus();
        return;
    case 'I':
    case GridToetsen::vbKeyInsert:
        if (actie == QLatin1String("Invoeren")) knoppen_[1]->setFocus();
        return;
    case 'A':
        knoppen_[0]->setFocus();
        return;
    default:
        return;
    }
}

// The list shown again is the one the menu code belongs to, and the code is read before Unload so
// that unloading cannot alter it. A code without a kind ends with just the card closed. With
// focusOpLijst the keyboard goes into the grid, for sub-administrations to the list form itself.
void frmRelatie::Sluit(bool focusOpLijst) {
    const QString code = HuidigeMenuKnop;
    Unload();
    const RelatieSoortInfo* soort = SoortVanCode(code);
    if (!soort) return;
    Form* lijst = MenuRoute::Scherm(QLatin1String(soort->lijstScherm));
    if (!lijst) return;
    lijst->Show();
    if (!focusOpLijst) return;
    if (auto* l = qobject_cast<frmRelatieLijst*>(lijst); l && soort_ != RelatieSoort::SubAdmin)
        l->MSHFlexGrid1->setFocus();
    else
        lijst->setFocus();
}

// --- saving ----------------------------------------------------------------------------------

bool frmRelatie::ControleerNieuwNummer() {
    // True means the number cannot be used and the reason has been shown. Outside adding the
    // number is fixed, so there is nothing to check and the answer is false.
    if (HuidigeActie != QLatin1String("Invoeren")) return false;
    const auto& info = Info();
    const QString tekst = velden_[Nummer]->text();
    const auto nummer = Relaties::LeesNummer(tekst);
    if (!nummer) {
        // Once LeesNummer has refused the text there are two notices: a number below 1, such as
        // "0", gets nummerNul, and anything else, such as "abc", gets geenNummer.
        bool getal = false;
        const double d = tekst.trimmed().toDouble(&getal);
        Melding(QLatin1String(getal && d < 1 ? info.nummerNul : info.geenNummer));
        return true;
    }
    if (klasse_.Bestaat(*nummer)) {
        velden_[Nummer]->setFocus();
        Melding(QLatin1String(info.nummerBestaat) + tekst + QStringLiteral(" bestaat al."));
        return true;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return false;
}

// Moves the boxes into the record and the number into HuidigRelatieNummer, under which InSert
// stores a new relation. Creditors skip 26 to 32, so their empty boxes do not overwrite what the
// record holds there.
void frmRelatie::KopieerVelden() {
    RelatieRecord& r = *Info().record;
    if (const auto n = Relaties::LeesNummer(velden_[Nummer]->text())) HuidigRelatieNummer = *n;
    for (int i = 1; i < 45; ++i) {
        if (soort_ == RelatieSoort::Crediteur && i >= EersteDebiteurVeld && i <= LaatsteDebiteurVeld)
            continue;
        QString t = velden_[i]->text();
        if (i == Termijn && soort_ != RelatieSoort::SubAdmin) {
            bool getal = false;
            t.trimmed().toInt(&getal);
            if (!getal) continue; // an empty or unreadable term keeps the one the record held
            t = t.trimmed();
        }
        // Stored without the separators and the unfilled places of the masks.
        if (i == BtwNummer || i == BtwRekening || i == Iban1 || i == Iban2) t.remove('.');
        // "NL.0012.34.567.B01" has lost its points above; here the discount " 2,50" loses its
        // blank and becomes "2,50". Points are not removed from the discount, as its decimal sign
        // may be one.
        if (IsMasker(i)) t.remove('_').remove(' ');
        if (i == InfoTekst) t = t.toUpper();
        r.*(veldTabel[i].lid) = t;
    }
}

// The order matters: first the number, then the deletion, which needs none of the other fields,
// then the payment term. Only after these tests are the boxes copied, so a save refused by one of
// them has copied nothing.
void frmRelatie::Bewaar() {
    if (ControleerNieuwNummer()) return;
    const QString actie = HuidigeActie;
    const auto& info = Info();
    // The action is cleared after each success, so pressing the button again on a finished card
    // ends here instead of storing it twice.
    if (actie != QLatin1String("Invoeren") && actie != QLatin1String("Wijzigen") &&
        actie != QLatin1String("Verwijderen"))
        return;
    if (actie == QLatin1String("Verwijderen")) {
        QString fout;
        switch (Relaties::VerwijderRelatie(soort_, HuidigRelatieNummer, &fout)) {
        case Relaties::VerwijderUitkomst::HeeftBoekingen:
            Melding(QLatin1String(info.nietVerwijderen));
            return;
        case Relaties::VerwijderUitkomst::Mislukt:
            Melding(QStringLiteral("De %1 is niet verwijderd: %2").arg(QLatin1String(info.woord), fout));
            return;
        case Relaties::VerwijderUitkomst::Verwijderd:
            break;
        }
        // The list still holds the row just deleted, so it is unloaded rather than corrected. The
        // editor may have this relation's info text open and goes too.
        if (Form* lijst = Lijst()) lijst->Unload();
        if (auto* info2 = FormRegistry::Find<frmInfoTekstScherm>()) info2->Unload();
        HuidigeActie.clear();
        Melding(QLatin1String(info.verwijderd));
        knoppen_[1]->setEnabled(false);
        knoppen_[0]->setFocus();
        return;
    }
    // A payment term that is no whole number is said, never left for the one stored before while
    // the field shows another (sub-administrations store theirs as it is typed, or say why not).
    if (soort_ != RelatieSoort::SubAdmin) {
        const QString termijn = velden_[Termijn]->text().trimmed();
        // An empty term passes, because getal then starts as true; KopieerVelden keeps the term
        // the record held.
        bool getal = termijn.isEmpty();
        if (!getal) termijn.toInt(&getal);
        if (!getal) {
            Melding(QStringLiteral("De betaaltermijn is geen getal; typ het aantal dagen."));
            velden_[Termijn]->setFocus();
            return;
        }
    }
    KopieerVelden();
    RelatieRecord& r = *info.record;
    // Kept for the failure below: the old date goes back, so the record does not claim a change
    // that was not stored. HuidigeActie is still set then, and the user can press the button
    // again.
    const QString oudWijzig = r.dat_wijzig;
    r.dat_wijzig = vandaag();
    const bool nieuw = actie == QLatin1String("Invoeren");
    const bool gelukt = nieuw ? klasse_.InSert(HuidigRelatieNummer) : klasse_.Replace();
    if (!gelukt) {
        r.dat_wijzig = oudWijzig;
        Melding(
            QStringLiteral("De %1 is niet opgeslagen: %2").arg(QLatin1String(info.woord), klasse_.Fout()));
        return;
    }
    velden_[Gewijzigd]->setText(r.dat_wijzig);
    if (auto* editor = FormRegistry::Find<frmInfoTekstScherm>()) editor->Unload();
    if (frmRelatieLijst* lijst = Lijst(); lijst && lijst->IsLoaded()) {
        if (nieuw) {
            auto* g = lijst->MSHFlexGrid1;
            // A blank last row, as in a list without relations, is filled; otherwise a row is
            // added. Either way the new relation stands last until the list is read again.
            if (!g->TextMatrix(g->Rows() - 1, 0).isEmpty()) g->SetRows(g->Rows() + 1);
            const int rij = g->Rows() - 1;
            const QString waarden[] = {QString::number(HuidigRelatieNummer),
                                       r.sleutel_1,
                                       r.naam,
                                       r.adres,
                                       r.pc,
                                       r.plaats,
                                       r.pa,
                                       r.pa_pc,
                                       r.pa_plaats,
                                       QString::number(HuidigRelatieNummer)};
            for (int c = 0; c < 10; ++c)
                g->SetTextMatrix(rij, c, waarden[c]);
        } else {
            StuurNAWGegevensNaarLijst();
        }
    }
    HuidigeActie.clear();
    Melding(QLatin1String(nieuw ? info.ingevoerd : info.gewijzigd));
    knoppen_[0]->setFocus();
}

void frmRelatie::StuurNAWGegevensNaarLijst() {
    frmRelatieLijst* lijst = Lijst();
    if (!lijst || !lijst->IsLoaded()) return;
    auto* g = lijst->MSHFlexGrid1;
    // Writes to the list's current row and so counts on the list still standing on the relation
    // that was opened; row 0 is the header. Boxes 3, 1, 4, 5 and 6 go to columns 1 to 5, the same
    // order Bewaar uses for a new row.
    const int r = g->Row();
    if (r < 1 || r >= g->Rows()) return;
    g->SetTextMatrix(r, 1, velden_[3]->text());
    g->SetTextMatrix(r, 2, velden_[1]->text());
    g->SetTextMatrix(r, 3, velden_[4]->text());
    g->SetTextMatrix(r, 4, velden_[5]->text());
    g->SetTextMatrix(r, 5, velden_[6]->text());
}

// --- the info text ---------------------------------------------------------------------------

void frmRelatie::OpenInfoTekst() {
    // Opens the editor when the relation has a text file. Without one, a file with the kind's
    // first line is made and no editor opens yet; the next call finds the file and shows it. A
    // number that cannot be read ends here, as the path is built from it.
    const auto nummer = Relaties::LeesNummer(velden_[Nummer]->text());
    if (!nummer) return;
    const QString pad = Relaties::InfoBestand(soort_, *nummer);
    if (QFile::exists(pad)) {
        MDIForm1::Instance().VerwijderMededeling();
        auto& editor = FormRegistry::Get<frmInfoTekstScherm>();
        // All relations share one editor. If it already has this relation loaded it is only shown
        // again; otherwise it is unloaded before it gets the new one, so the previous text is
        // closed first.
        if (!editor.IsLoaded() || editor.Soort() != soort_ || editor.Nummer() != *nummer) {
            editor.Unload();
            editor.ZetRelatie(soort_, *nummer);
        }
        editor.Show();
        return;
    }
    if (velden_[InfoTekst]->text().toUpper() != QLatin1String("J")) return;
    if (!frmInfoTekstScherm::Schrijf(pad, QLatin1String(Info().eersteRegelInfo)))
        Melding(QStringLiteral("Het infotekstbestand kon niet worden aangemaakt."));
}
