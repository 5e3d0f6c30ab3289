/*
 * Runs the screen that adds or changes one journal, with HuidigeMenuKnop deciding which. The user
 * walks a chain: name (when adding), contra account, kind, document number, bank format, bank
 * account, save button. Enter in each box runs a handler that checks the choice, copies it into
 * its Text1 field and opens the next control. Bewaar reads the Text1 fields, not the combo boxes,
 * and hands them to DagboekOpslag. eventFilter feeds focus and keys to these handlers and decides
 * which keys still reach the control.
 */
#include "bookkeeping/journals/frmDagBoek.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekOpslag.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "platform/GridToetsen.h"
#include "platform/MessageService.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "shell/module1ext_Tekst.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace module1ext;
using namespace GridToetsen;

namespace {

// The bank account's groups; a place not typed yet shows blank, not a mask character, and counts
// as 0 when the number is taken.
constexpr const char* Masker = "NNNN.NNNN.9999.9999.99; ";
// Put behind one typed character: 1 + 21 makes 22 characters, the length the mask shows, with
// letters filling up the first two groups.
constexpr const char* MaskerVulling = "AAA.AAAA.    .    .  ";
const QString GeenFormaat = QStringLiteral("GEEN FORMAAT");
// The points the bank account shows between its groups: the store leaves them out, so its box
// neither counts them against the column's width nor when it asks whether the number is whole.
constexpr QStringView BankPunten = u".";

QString EenPerSoort(const QString& k) {
    return QStringLiteral("U kunt maar 1 dagboek van het soort ") + k + QStringLiteral(" met deze tegenrekening invoeren.");
}

std::optional<qint64> Getal(const QString& tekst) {
    // The whole text must be a number: "1300 " gives 1300, but "1300 Kas" gives nullopt. Callers
    // therefore cut the account part off the list text first.
    QString t = tekst.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || t.isEmpty()) return std::nullopt;
    return static_cast<qint64>(std::floor(d));
}

QString Vandaag() {
    QString t = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")), leeg;
    return ZetMaandOm(t, leeg);
}

frmDagBoekenNew* Lijst() {
    // Callers test the result for null and go on without the list.
    return FormRegistry::Find<frmDagBoekenNew>();
}

// The journal being changed: the list's current row, in change mode only (in add mode that row
// is whatever journal happened to be selected, and excuses nothing).
struct Gewijzigd {
    // Kept in upper case, because the rule checks compare it with an upper-case letter.
    QString soort;
    // Stays nullopt when the list's cell holds no number, and then matches no account.
    std::optional<qint64> tegen;
};
std::optional<Gewijzigd> JournaalInWijziging() {
    if (HuidigeMenuKnop != MenuCode::DagboekWijzigen) return std::nullopt;
    auto* l = Lijst();
    // Without the list there is no journal to excuse, so the checks treat each clash as one with
    // another journal.
    if (!l) return std::nullopt;
    return Gewijzigd{l->Cel(frmDagBoekenNew::Soort).toUpper(), Getal(l->Cel(frmDagBoekenNew::Tegenreken))};
}

void Groen(const QString& t) {
    GroeneMededeling(t);
}
void Wis() {
    MDIForm1::Instance().VerwijderMededeling();
}

} // namespace

frmDagBoek::frmDagBoek() : Form(QString(SchermNaam::frmDagBoek)) {
    // Each combo box is laid over the Text1 field three places further (0 over 3, up to 3 over 6)
    // and the masked box over Text1(7). Both layers hold a value: the upper one is what the user
    // chooses in, the lower one is what gets saved.
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Dagboek"));
    using platform::Twips::ToPixels;
    const char* labels[9] = {"Naam DagBoek",          "Laatste Datum",      "TotaalSaldo Dagboek",
                             "TegenRekening",         "Soort Dagboek",      "Gebruik doc.nr. (J/N)",
                             "BankRekeningNummer",    "Druk op F4 voor de keuzelijst", "Bank-Formaat"};
    for (int i = 0; i < 9; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(labels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    const int regelHoogte = 21, veldX = 150, veldBreedte = 220;
    // Line of each label: 0-5 on lines 0-5, "Bank-Formaat" (8) on 6, "BankRekeningNummer" (6) on 7.
    const int labelRegel[9] = {0, 1, 2, 3, 4, 5, 7, 8, 6};
    for (int i = 0; i < 9; ++i)
        Label1[i]->setGeometry(6, 4 + labelRegel[i] * regelHoogte, veldX - 10, regelHoogte - 2);
    for (int i = 0; i < 8; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setGeometry(veldX, 4 + i * regelHoogte, veldBreedte, regelHoogte - 2);
        Text1[i]->installEventFilter(this);
    }
    for (int i = 0; i < 4; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setEditable(true);
        // The boxes are given texts that need not be in their lists, such as a bare account
        // number. NoInsert keeps typed text from becoming a list item.
        Combo1[i]->setInsertPolicy(QComboBox::NoInsert);
        Combo1[i]->setGeometry(Text1[i + 3]->geometry());
        Combo1[i]->installEventFilter(this);
        Combo1[i]->raise();
        connect(Combo1[i], &QComboBox::activated, this, [this, i](int) {
            // A choice made by mouse counts as Enter. After a key press KlikAlsEnter is false, so
            // a choice from a list opened by key just fills the box and waits for Enter.
            if (Combo1[i]->isEnabled() && KlikAlsEnter) Combo1_KeyDown(i, vbKeyReturn, 0);
        });
    }
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1(0)"));
    MaskEdBox1->setGeometry(Text1[7]->geometry());
    MaskEdBox1->setInputMask(QString::fromLatin1(Masker));
    MaskEdBox1->setFocusPolicy(Qt::ClickFocus);
    MaskEdBox1->installEventFilter(this);
    MaskEdBox1->raise();
    // "Druk op F4 voor de keuzelijst" stands whole at the left of the button line; the buttons
    // move along when the text needs more room than the label column gives it.
    const int hintBreedte = std::max(veldX - 10, Label1[7]->sizeHint().width());
    Label1[7]->setGeometry(6, 4 + 8 * regelHoogte + 2, hintBreedte, 22);
    const int knopX = std::max(veldX, 6 + hintBreedte + 4);
    const char* knoppen[2] = {"&Afsluiten", "&Wijzigen"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->setGeometry(knopX + i * 112, 4 + 8 * regelHoogte + 2, 108, 22);
        Command1[i]->installEventFilter(this);
        // A click follows the same path as Enter on the button, so closing and saving each have
        // one route.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, vbKeyReturn, 0); });
    }
    // QRect::right() is the last pixel inside the button, hence the extra 1 before the margin of
    // 6. Form_Load sets the height again.
    resize(std::max(ToPixels(5715), Command1[1]->geometry().right() + 1 + 6), ToPixels(2670));
}

bool frmDagBoek::WijzigModus() const {
    // The mode is read afresh at each call. While HuidigeMenuKnop holds some other code, such as
    // that of the ledger screen opened with Insert, neither mode applies and Bewaar does nothing.
    return HuidigeMenuKnop == MenuCode::DagboekWijzigen;
}

void frmDagBoek::ZetVeldLengtes() {
    // The boxes the screen fills itself; the typed ones (name, bank account) hold their column's
    // width through VakGrens, so what they show is what is stored.
    const int lengtes[8] = {0, 10, 10, 5, 1, 5, 25, 0};
    for (int i = 0; i < 8; ++i)
        Text1[i]->setMaxLength(lengtes[i] > 0 ? lengtes[i] : 32767);
}

int frmDagBoek::Limiet(int Index) {
    const char* kolom = Index == 0 ? "boek" : Index == 7 ? "Bank_Reken" : nullptr;
    if (!kolom) return 0;
    // The width comes from the table description, so the box follows the column. Boxes other than
    // 0 and 7 give 0.
    const platform::Column* c = AdminSchema::Tabel(QStringLiteral("TABELC"))->column(QString::fromLatin1(kolom));
    return c ? c->size : 0;
}

void frmDagBoek::VulKeuzeLijsten() {
    Combo1[1]->clear();
    // The handlers take the first character of the chosen text, so each entry must begin with its
    // kind letter.
    Combo1[1]->addItems({"B = Balans", "F = Factureren", "I = Inkoop", "N = Normaal", "V = Verkoop"});
    Combo1[2]->clear();
    Combo1[2]->addItems({"J", "N"});
    Combo1[3]->clear();
    // The last entry is not a bank format. Text1_GotFocus turns it into "GEEN FORMAAT" once the
    // bank account gets the focus.
    Combo1[3]->addItems({"GEEN FORMAAT", "ING-BANK CSV", "ING-BANK MT940", "RABOBANK CSV", "RABOBANK MT940",
                         "SNS-BANK CSV", "SNS-BANK MT940", "Bel anders TARVOLEN"});
    // Filling an empty combo box selects its first item. The text is blanked so that this does not
    // pass for a choice of the user.
    for (int i = 1; i < 4; ++i)
        Combo1[i]->setEditText(QString());
}

void frmDagBoek::LeesTegenRekeningNummersIn() {
    QComboBox* c = Combo1[0];
    c->clear();
    if (!DatabaseVerbinding) return;
    QStringList regels;
    for (const auto& r : GrootBoeken::RekeningenOpNummer()) {
        const QString nummer = r.reken.isNull() ? QString() : QString::number(r.reken.toLongLong());
        regels << VulRechtsAan(5, nummer) + ' ' + VulRechtsAan(30, r.naam);
    }
    // With no ledger accounts the list stays empty, and the "0" entry for no contra account is not
    // offered either.
    if (regels.isEmpty()) {
        c->setEditText(QString());
        return;
    }
    // Laid out like the account rows, so cutting the text at its first blank works on this entry
    // as well.
    c->addItem(VulRechtsAan(5, QStringLiteral("0")) + ' ' + VulRechtsAan(30, QStringLiteral("Geen Tegenrekening")));
    c->addItems(regels);
    c->setEditText(QString());
}

void frmDagBoek::Form_Load() {
    // Everything is set back first, since values of an earlier showing may remain: fields locked
    // and emptied, lengths set, lists filled. The journal's own values come last, because filling
    // the lists blanks the combo texts.
    ZetTabStopsUit(*this);
    geactiveerd_ = false;
    if (auto* l = Lijst()) {
        const QRect r = l->Venster()->geometry();
        move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
    }
    resize(width(), platform::Twips::ToPixels(3000));
    Wis();
    Command1[1]->setEnabled(false);
    for (auto* t : Text1) {
        t->setEnabled(false);
        t->clear();
        t->setVisible(true);
    }
    for (auto* c : Combo1) {
        c->setEnabled(false);
        c->setVisible(true);
    }
    Label1[6]->setVisible(false);
    Text1[6]->setVisible(false);
    MaskEdBox1->setVisible(true);
    MaskEdBox1->setEnabled(true);
    MaskEdBox1->clear();
    OudeDagboekNaam.clear();
    SetCaption(QStringLiteral("Dagboek"));
    ZetVeldLengtes();
    LeesTegenRekeningNummersIn();
    VulKeuzeLijsten();
    eersteFocus_ = nullptr;

    if (WijzigModus()) {
        auto* l = Lijst();
        const QString naam = l ? l->Cel(frmDagBoekenNew::Dagboek) : QString();
        auto rs = dagboeken_.GetDagBoeken(naam);
        if (!rs || rs->Eof()) return;
        // Gives `leeg` for a NULL column and the trimmed text otherwise.
        auto tekst = [&](const char* kolom, const QString& leeg) {
            return rs->IsNull(kolom) ? leeg : rs->Value(kolom).toString().trimmed();
        };
        const QDate datum = rs->Date("DATUM");
        // Fifteen significant digits keep the tail of the binary fraction out of sight: 0.1 + 0.2
        // shows as 0.3. The decimal point is then replaced by the program's own sign.
        QString totaal = rs->IsNull("BOEKBEDRAG") ? QStringLiteral("0")
                                                  : QString::number(rs->Double("BOEKBEDRAG"), 'g', 15);
        totaal.replace('.', DecimaalTeken);
        Text1[0]->setText(tekst("BOEK", {}));
        Text1[1]->setText(datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : Vandaag());
        Text1[2]->setText(totaal);
        Text1[3]->setText(rs->IsNull("TEGENREKEN") ? QStringLiteral("0") : QString::number(rs->Int("TEGENREKEN")));
        Text1[4]->setText(tekst("DB_SOORT", {}));
        Text1[5]->setText(tekst("DB_DOC_NR", QStringLiteral("N")));
        Text1[6]->setText(tekst("BANKFORMAT", GeenFormaat));
        Text1[7]->setText(tekst("BANK_REKEN", QStringLiteral("0")));
        // Wijzig finds the row by this name. The name field stays locked in change mode.
        OudeDagboekNaam = Text1[0]->text();
        Text1[3]->setEnabled(true);
        Text1[3]->setVisible(true);
        if (Text1[4]->text() == QLatin1String("N")) {
            Text1[6]->setVisible(true);
            Label1[6]->setVisible(true);
        }
        // The combo boxes cover fields 3 to 6, so the stored values must be shown in them too.
        // Just the first is opened; the others open as the user moves on.
        for (int i = 0; i < 4; ++i)
            Combo1[i]->setEditText(Text1[i + 3]->text());
        Combo1[0]->setEnabled(true);
        // The focus is not set here but kept for Form_Activate, when the screen is being shown.
        eersteFocus_ = Combo1[0];
        SetCaption(QStringLiteral("Dagboek Wijzigen"));
        // Hidden so that the stored number in Text1(7) underneath can be seen.
        MaskEdBox1->setVisible(false);
    } else if (HuidigeMenuKnop == MenuCode::DagboekInvoeren) {
        // When adding, the name is the one value field open at first. NaamControle opens the
        // contra account once the name is new.
        Text1[0]->setEnabled(true);
        eersteFocus_ = Text1[0];
        SetCaption(QStringLiteral("Dagboek Invoeren"));
    }
    ZetTabStopAan(*this);
    SchaalFormulier(*this);
}

void frmDagBoek::Form_Activate() {
    // Done once per load, so coming back from another screen, such as the ledger accounts, leaves
    // the focus where it was.
    if (geactiveerd_) return;
    geactiveerd_ = true;
    if (eersteFocus_ && eersteFocus_->isEnabled()) eersteFocus_->setFocus();
}

void frmDagBoek::Form_Unload() {
    // The list is switched on again and the earlier menu code put back here, so each way of
    // closing the screen restores both.
    if (auto* l = Lijst()) l->ZetWeerAan();
    HuidigeMenuKnop = VorigeMenuKnop;
    Wis();
}

// --- the lists -----------------------------------------------------------------------------------

QString frmDagBoek::RekeningDeel() {
    // Relies on LengteTegenRekening, which Combo1_GotFocus and EnterTegenRekening set to just past
    // the first blank: for "1300 Kas" that is 5, giving "1300 ".
    return Combo1[0]->currentText().left(LengteTegenRekening);
}

qint64 frmDagBoek::RekeningGetal() {
    // A text that is no number counts as 0, the same as no contra account.
    return Getal(RekeningDeel()).value_or(0);
}

void frmDagBoek::Combo1_GotFocus(int Index) {
    // The length is taken from the contra account box whichever box gets the focus, because the
    // later handlers still cut that text.
    const QString t = Combo1[0]->currentText();
    const int blanco = t.indexOf(' ');
    LengteTegenRekening = blanco >= 0 ? blanco + 1 : int(t.size());
    KlikAlsEnter = true;
    if (Index == 1 && (t.isEmpty() || !t.at(0).isDigit())) {
        // A kind cannot be chosen before a contra account.
        Combo1[0]->setEditText(QString());
        // Gives the focus back, which runs this method again for box 0.
        Combo1[0]->setFocus();
        return;
    }
    Label1[7]->setVisible(true);
}

void frmDagBoek::Combo1_KeyDown(int Index, int KeyCode, int Shift) {
    if (Index < 0 || Index > 3) return;
    QComboBox* veld = Combo1[Index];
    // From here on a choice in the list no longer counts as Enter, until a box gets the focus
    // again.
    if (KeyCode != vbKeyPageDown) KlikAlsEnter = false;
    if (Index == 3 && KeyCode == vbKeyBack) {
        veld->setEditText(GeenFormaat);
        Text1[6]->setText(GeenFormaat);
        return;
    }
    // Exactly 2, so Ctrl together with Shift or Alt does not count.
    const bool ctrl = Shift == 2;
    switch (KeyCode) {
    case vbKeyReturn:
        if (Index == 0) EnterTegenRekening();
        else if (Index == 1) EnterSoort();
        else if (Index == 2) EnterDocNr();
        else EnterBankFormaat();
        return;
    case vbKeyEscape:
        Command1[0]->setFocus();
        return;
    case vbKeyUp:
        if (!ctrl) {
            Wis();
        } else if (Index > 0 && !veld->currentText().isEmpty()) {
            Combo1[Index - 1]->setEnabled(true);
            Combo1[Index - 1]->setFocus();
        }
        return;
    case vbKeyDown:
    case vbKeyPageDown:
        if (ctrl && KeyCode == vbKeyDown) {
            // An empty box holds the user back: Ctrl+Down goes on only when something is filled
            // in.
            if (veld->currentText().isEmpty()) return;
            if (Index < 3) {
                Combo1[Index + 1]->setEnabled(true);
                Combo1[Index + 1]->setFocus();
            } else {
                Command1[1]->setEnabled(true);
                Text1[7]->setEnabled(true);
                Text1[7]->setVisible(true);
                Text1[7]->setFocus();
            }
            return;
        }
        KlikAlsEnter = false;
        veld->showPopup();
        return;
    case vbKeyF1:
        if (Index < 3 && MenuRoute::ToonHelp) {
            const char* onderwerp[3] = {"Tegenrekening.htm", "DagboekSoorten.htm", "Documentnummer.htm"};
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QString::fromLatin1(onderwerp[Index]));
        }
        return;
    case vbKeyInsert:
        if (Index == 0) {
            // The present menu code is kept in HuidigeSubKnop before the ledger screen's code
            // replaces it, so the way back is not lost.
            HuidigeSubKnop = HuidigeMenuKnop;
            HuidigeMenuKnop = QString(MenuCode::Grootboekrekeningen);
            MenuRoute::ToonScherm(QString(SchermNaam::frmGrootboekenNew));
        }
        return;
    default:
        break;
    }
    if (ctrl && (KeyCode == 'A' || KeyCode == 'W')) {
        if (KeyCode == 'A')
            Command1[0]->setFocus();
        else if (Command1[1]->isEnabled())
            Command1[1]->setFocus();
        return;
    }
    if ((KeyCode >= '0' && KeyCode <= '9') || (KeyCode >= 'A' && KeyCode <= 'Z'))
        if (veld->currentText().size() > (Index == 0 ? 4 : 1)) veld->setEditText(QString());
}

void frmDagBoek::EnterTegenRekening() {
    QComboBox* veld = Combo1[0];
    const QString t = veld->currentText();
    if (t.isEmpty()) return;
    Text1[1]->setText(Vandaag());
    Text1[2]->setText(QStringLiteral("0"));
    const int blanco = t.indexOf(' ');
    LengteTegenRekening = blanco >= 0 ? blanco + 1 : int(t.size());
    const QString deel = RekeningDeel();
    const auto n = Getal(deel);
    // A text without a leading number, such as "Kas", empties the box and the focus stays.
    if (!n) {
        veld->setEditText(QString());
        return;
    }
    Text1[3]->setText(deel);
    // R1: the contra account is in the ledger (0 is none).
    if (GrootBoeken::RekeningBestaat(*n)) {
        Wis();
    } else if (*n != 0) {
        veld->setEditText(QString());
        return;
    }
    Combo1[1]->setEnabled(true);
    Combo1[1]->setFocus();
    // An account that serves no journal yet needs none of the rules below, and the kind box is
    // already open.
    if (!DagBoeken::IsTegenRekening(*n)) return;
    const auto gewijzigd = JournaalInWijziging();
    // The focus has already moved to the kind box by now, so a refusal must lock the later boxes
    // and bring the user back to the account.
    auto weiger = [&](const QString& melding) {
        Groen(melding);
        Combo1[1]->setEnabled(false);
        Combo1[2]->setEnabled(false);
        veld->setFocus();
    };
    // R2: an account that serves a journal of kind N serves no other journal.
    if (*n != 0 && DagBoeken::IsTegenRekeningVanSoort(QStringLiteral("N"), *n)) {
        // The journal being changed is itself the N journal found, so it does not stand in its own
        // way.
        if (gewijzigd && gewijzigd->tegen == *n) {
            Wis();
            Combo1[1]->setEnabled(true);
            Combo1[2]->setEnabled(false);
            Combo1[1]->setFocus();
        } else {
            weiger(QStringLiteral("Er is al een dagboek van het soort N met deze tegenrekening aanwezig."));
        }
        return;
    }
    // R3: one journal of each other kind per contra account; the journal being changed keeps its own.
    const QString k = Combo1[1]->currentText().left(1);
    const bool andereSoort = k.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
    if (*n != 0 && andereSoort && DagBoeken::IsTegenRekeningVanSoort(k, *n) &&
        !(gewijzigd && gewijzigd->soort == k.toUpper() && gewijzigd->tegen == *n)) {
        weiger(EenPerSoort(k));
        return;
    }
    if (*n == 0 || !andereSoort || !DagBoeken::HeeftSoort(k))
        Combo1[2]->setEnabled(false);
}

void frmDagBoek::EnterSoort() {
    QComboBox* veld = Combo1[1];
    if (veld->currentText().isEmpty()) return;
    const QString k = veld->currentText().left(1).toUpper();
    Text1[4]->setText(k);
    // Without a contra account the kind is noted, but the chain stops here.
    if (Text1[3]->text().isEmpty()) return;
    // R4 (add): one journal per kind and contra account.
    if (!WijzigModus() && Text1[3]->text().trimmed() != QLatin1String("0") &&
        DagBoeken::IsTegenRekeningVanSoort(k, Getal(Text1[3]->text()).value_or(0))) {
        Groen(EenPerSoort(k));
        veld->setFocus();
        return;
    }
    const auto gewijzigd = JournaalInWijziging();
    if (k == QLatin1String("N")) {
        Text1[6]->setVisible(true);
        Label1[6]->setVisible(true);
    } else if (k == QLatin1String("V") || k == QLatin1String("I")) {
        Text1[6]->setVisible(false);
        Label1[6]->setVisible(false);
    } else if (k == QLatin1String("B") || k == QLatin1String("F")) {
        // R5, R6: one opening-balance journal and one invoicing journal.
        if (DagBoeken::HeeftSoort(k) && !(gewijzigd && gewijzigd->soort == k)) {
            veld->setEditText(QString());
            Groen(k == QLatin1String("B")
                      ? QStringLiteral("U kunt maar 1 dagboek van de soort balans en deze tegenrekening aanmaken.")
                      : QStringLiteral("U kunt maar 1 dagboek van de soort Factuur aanmaken."));
            return;
        }
    }
    Text1[4]->setVisible(true);
    Combo1[2]->setEnabled(true);
    Combo1[2]->setFocus();
    Text1[5]->setVisible(false);
}

void frmDagBoek::EnterDocNr() {
    const QString f = Combo1[2]->currentText().left(1).toUpper();
    // Any other first character, or an empty box, leaves the focus where it is without a message.
    if (f != QLatin1String("J") && f != QLatin1String("N")) return; // R7
    Text1[5]->setText(f);
    const QString k = Combo1[1]->currentText().left(1).toUpper();
    const qint64 n = RekeningGetal();
    // R8: one journal per kind and contra account; the journal being changed keeps its own.
    const auto gewijzigd = JournaalInWijziging();
    // This comes after both account and kind are known, so it also catches an account altered
    // after its own Enter.
    if (Text1[3]->text().trimmed() != QLatin1String("0") && n != 0 &&
        DagBoeken::IsTegenRekeningVanSoort(k, n) &&
        !(gewijzigd && gewijzigd->soort == k && gewijzigd->tegen == n)) {
        Groen(EenPerSoort(k));
        Combo1[0]->setFocus();
        return;
    }
    // Taken again from the box, since the account may have been chosen anew since
    // EnterTegenRekening.
    Text1[3]->setText(RekeningDeel());
    // The first journal of a kind and each N journal go on to the bank format. A second V journal,
    // for example, goes straight to the save button.
    if (!DagBoeken::HeeftSoort(k)) {
        Text1[6]->setVisible(true);
        Combo1[3]->setEnabled(true);
        Combo1[3]->setFocus();
    } else if (k == QLatin1String("N")) {
        Combo1[3]->setEnabled(true);
        Combo1[3]->setFocus();
    } else {
        Command1[1]->setEnabled(true);
        Command1[1]->setFocus();
    }
}

void frmDagBoek::EnterBankFormaat() {
    const QString formaat = Combo1[3]->currentText();
    Text1[6]->setText(formaat);
    MaskEdBox1->setVisible(true);
    MaskEdBox1->setGeometry(Text1[7]->geometry());
    Text1[7]->setEnabled(true);
    Text1[7]->setCursorPosition(0);
    MaskEdBox1->setEnabled(true);
    // Without a format there is no bank account: the number is wiped, and BankRekeningEnter
    // accepts the empty field.
    if (formaat == GeenFormaat) {
        MaskEdBox1->setInputMask(QString());
        MaskEdBox1->clear();
        Text1[7]->clear();
    } else {
        MaskEdBox1->setInputMask(QString::fromLatin1(Masker));
    }
    Text1[7]->setSelection(0, 1);
    Text1[7]->setVisible(true);
    // The focus brings Text1(7) above the masked box through Text1_GotFocus, so typing starts
    // there.
    Text1[7]->setFocus();
}

// --- the value fields and the masked box -------------------------------------------------------

void frmDagBoek::Text1_GotFocus(int Index) {
    if (Index == 7) {
        // The box with the keyboard lies over the masked box in the same place: what is typed
        // here (an accent, a point) is seen.
        Text1[7]->raise();
        const QString f = Combo1[3]->currentText().trimmed();
        // A format the import does not know is replaced in the box and in the field together, so
        // that what is shown and what is saved stay the same.
        if (!DagboekOpslag::BankFormaten().contains(f)) {
            Combo1[3]->setEditText(GeenFormaat);
            Text1[6]->setText(GeenFormaat);
        }
    }
}

void frmDagBoek::NaamControle() {
    const QString naam = Text1[0]->text().trimmed();
    if (naam.isEmpty() || !DatabaseVerbinding) return;
    // VoegToe refuses on kind and contra account, not on the name, so a name in use is stopped
    // here.
    if (DagBoeken::Bestaat(naam)) {
        Groen(QStringLiteral("Dit dagboek bestaat al. Kies een andere naam."));
        return;
    }
    Wis();
    // Date and total are locked fields, so a new journal gets today and 0 from the program.
    Text1[1]->setText(Vandaag());
    Text1[2]->setText(QStringLiteral("0"));
    Combo1[0]->setEnabled(true);
    Combo1[0]->setFocus();
}

void frmDagBoek::BankRekeningEnter() {
    // Counted as the box's width counts: "NL91.ABNA.0417.1643.00" and "NL91ABNA0417164300" are
    // both whole, and an emoji is one character.
    const qsizetype n = VakGrens::Tekens(Text1[7]->text(), BankPunten);
    // An empty number or one that fills the whole column opens the save button. Anything in
    // between leaves the focus in the field.
    if (n == 0 || n == Limiet(7)) {
        Command1[1]->setEnabled(true);
        Command1[1]->setFocus();
    }
}

void frmDagBoek::NaarMaskerBox(QChar teken) {
    MaskEdBox1->setVisible(true);
    MaskEdBox1->setEnabled(true);
    // The focus must come before the text: it runs MaskEdBox1_GotFocus, which fills the box from
    // Text1(7) and would overwrite the typed character.
    MaskEdBox1->setFocus();
    MaskEdBox1->setInputMask(QString::fromLatin1(Masker));
    MaskEdBox1->setText(teken.toUpper() + QString::fromLatin1(MaskerVulling));
    MaskEdBox1->setCursorPosition(1);
    // Hidden last, when it no longer has the focus. Hiding the focused field would make Qt move
    // the focus on by itself.
    Text1[7]->setVisible(false);
}

void frmDagBoek::Text1_KeyDown(int Index, int& KeyCode, int Shift) {
    // A branch that takes the key reaches the last line, which sets KeyCode to 0, the sign for
    // eventFilter to stop the key. The final else returns before that, so the code is kept and the
    // field gets the key.
    const bool ctrl = Shift == 2;
    if (KeyCode == vbKeyReturn && Index == 0) {
        NaamControle();
    } else if (KeyCode == vbKeyReturn && Index == 7) {
        BankRekeningEnter();
    } else if (KeyCode == vbKeyEscape) {
        Command1[0]->setFocus();
    } else if (ctrl && KeyCode == vbKeyUp && Index == 7) {
        Combo1[3]->setEnabled(true);
        Combo1[3]->setFocus();
    } else if (ctrl && KeyCode == vbKeyDown && Index == 0) {
        NaamControle();
    } else if (ctrl && KeyCode == vbKeyDown && Index == 3) {
        Text1[3]->setVisible(false);
        Combo1[0]->setVisible(true);
        Combo1[0]->setEnabled(true);
        Combo1[0]->setFocus();
    } else if (KeyCode == vbKeyDelete) {
        // Delete empties the whole field, not one character.
        Text1[Index]->clear();
    } else if (ctrl && KeyCode == 'A') {
        Command1[0]->setFocus();
    } else if (ctrl && KeyCode == 'W') {
        if (Command1[1]->isEnabled()) Command1[1]->setFocus();
    } else if (Index == 7 && !ctrl &&
               ((KeyCode >= 'A' && KeyCode <= 'Z') || (KeyCode >= '0' && KeyCode <= '9'))) {
        // The first letter or digit moves the typing to the masked box. Characters without such a
        // code, like an accented letter, stay in this field.
        NaarMaskerBox(QChar(KeyCode));
    } else if (KeyCode == vbKeyF1 && Index == 3) {
        if (MenuRoute::ToonHelp) MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("Tegenrekening.htm"));
    } else {
        return; // the field handles the key itself
    }
    KeyCode = 0;
}

void frmDagBoek::MaskEdBox1_GotFocus() {
    MaskEdBox1->raise();
    // The stored number is shown in the mask's groups; without one the mask stays unfilled.
    QString nummer = Text1[7]->text();
    // The mask sets its own points, so "NL91.ABNA.0417.1643.00" goes in as "NL91ABNA0417164300".
    // "0" is what change mode shows for no number and counts as empty.
    nummer.remove('.');
    MaskEdBox1->setInputMask(QString::fromLatin1(Masker));
    if (nummer.trimmed().isEmpty() || nummer.trimmed() == QLatin1String("0"))
        MaskEdBox1->clear();
    else
        MaskEdBox1->setText(nummer);
    MaskEdBox1->setCursorPosition(0);
}

void frmDagBoek::MaskEdBox1_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyReturn) {
        QString t = MaskEdBox1->displayText();
        // displayText includes the points and the blank places, and the blanks become zeros:
        // "NL91.ABNA.0417.16  .  " is kept as "NL91.ABNA.0417.1600.00".
        t.replace(' ', '0');
        Text1[7]->setVisible(true);
        Text1[7]->setEnabled(true);
        Text1[7]->setText(t);
        MaskEdBox1->setVisible(false);
        Text1[7]->setFocus();
        BankRekeningEnter();
        KeyCode = 0;
    } else if (KeyCode == vbKeyUp) {
        Combo1[3]->setEnabled(true);
        Combo1[3]->setFocus();
        KeyCode = 0;
    }
}

void frmDagBoek::MaskEdBox1_KeyUp(int KeyCode, int /*Shift*/) {
    if (!((KeyCode >= 'A' && KeyCode <= 'Z') || (KeyCode >= '0' && KeyCode <= '9'))) return;
    Text1[7]->setVisible(false);
    // Copied after each letter or digit, so the number reaches the field that is saved even when
    // Enter is not pressed here.
    Text1[7]->setText(MaskEdBox1->displayText());
    // 22 is the position behind the mask's last character, so the number is filled in and the save
    // button opens.
    if (MaskEdBox1->cursorPosition() == 22) {
        Command1[1]->setEnabled(true);
        Command1[1]->setFocus();
    } else if (MaskEdBox1->cursorPosition() == 0) {
        // The cursor is still at the start after a typed key, so the box is begun again with that
        // key as its first character.
        MaskEdBox1->setText(QChar(KeyCode) + QString::fromLatin1(MaskerVulling));
        MaskEdBox1->setCursorPosition(1);
    }
}

// --- the buttons -------------------------------------------------------------------------------

void frmDagBoek::Command1_KeyDown(int Index, int KeyCode, int /*Shift*/) {
    // Escape closes from either button without saving.
    if ((KeyCode == vbKeyReturn && Index == 0) || KeyCode == vbKeyEscape) {
        Sluit();
    } else if (KeyCode == vbKeyUp) {
        if (Combo1[2]->isEnabled()) Combo1[2]->setFocus();
    } else if (KeyCode == vbKeyReturn && Index == 1) {
        Bewaar();
    }
}

void frmDagBoek::Sluit() {
    // Put back before Unload, so code that runs while closing already sees the earlier menu code.
    HuidigeMenuKnop = VorigeMenuKnop;
    Unload();
    if (auto* l = Lijst()) l->MSHFlexGrid1->setFocus();
}

void frmDagBoek::Bewaar() {
    if (!DatabaseVerbinding) return;
    const bool toevoegen = HuidigeMenuKnop == MenuCode::DagboekInvoeren;
    if (!toevoegen && !WijzigModus()) return;
    // The order is that of the members of Velden, and it equals the numbering of Text1.
    const DagboekOpslag::Velden v{Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1[3]->text(),
                                  Text1[4]->text(), Text1[5]->text(), Text1[6]->text(), Text1[7]->text()};
    auto* lijst = Lijst();
    DagboekOpslag::Uitkomst u;
    if (toevoegen) {
        u = DagboekOpslag::VoegToe(*DatabaseVerbinding, v);
    } else {
        DagboekOpslag::LijstRij oud;
        std::vector<DagboekOpslag::LijstRij> andere;
        // Without the list the row stays 0 and both the old values and the other rows stay empty.
        int rij = 0;
        if (lijst) {
            auto* g = lijst->MSHFlexGrid1;
            rij = g->Row();
            // Row 0 is skipped as the grid's heading. The current row becomes the old state, the
            // rest are the journals it may not clash with.
            for (int r = 1; r < g->Rows(); ++r) {
                const DagboekOpslag::LijstRij l{g->TextMatrix(r, frmDagBoekenNew::Dagboek),
                                                g->TextMatrix(r, frmDagBoekenNew::Soort),
                                                g->TextMatrix(r, frmDagBoekenNew::Tegenreken)};
                if (r == rij)
                    oud = l;
                else
                    andere.push_back(l);
            }
        }
        u = DagboekOpslag::Wijzig(*DatabaseVerbinding, v, OudeDagboekNaam, oud, andere, rij);
    }
    // After a refusal or a failure the screen stays open with what was filled in.
    if (u.soort == DagboekOpslag::Uitkomst::Geweigerd) {
        if (u.berichtVenster)
            platform::MessageService::MsgBox(u.melding, platform::vbOKOnly);
        else
            Groen(u.melding);
        return;
    }
    if (u.soort == DagboekOpslag::Uitkomst::Mislukt) {
        RodeMededeling(u.melding);
        return;
    }
    // Saved: the list is read afresh under the code it had.
    if (toevoegen) {
        Unload();
        // Shown after Unload, because Form_Unload wipes the message line.
        if (!u.melding.isEmpty()) Groen(u.melding);
        if (lijst) {
            lijst->Unload();
            lijst->Show();
        }
    } else {
        Wis();
        if (lijst) lijst->Unload();
        // The earlier code must be back before the list is shown, since this screen's own Unload
        // comes last here.
        HuidigeMenuKnop = VorigeMenuKnop;
        if (lijst) lijst->Show();
        Unload();
    }
}

// --- events ------------------------------------------------------------------------------------

bool frmDagBoek::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::FocusIn) {
        for (int i = 0; i < 4; ++i)
            if (watched == Combo1[i]) Combo1_GotFocus(i);
        for (int i = 0; i < 8; ++i)
            if (watched == Text1[i]) Text1_GotFocus(i);
        if (watched == MaskEdBox1) {
            // The switch from the bank-account field sets its own text after this.
            MaskEdBox1_GotFocus();
        }
        // The control still has to handle the focus itself, so the event is passed on.
        return false;
    }
    if (type == QEvent::FocusOut) {
        for (int i = 0; i < 4; ++i)
            if (watched == Combo1[i]) Label1[7]->setVisible(false);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return Form::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    int code = GridToetsen::KeyCode(*ke);
    const int shift = GridToetsen::Shift(*ke);
    if (type == QEvent::KeyRelease) {
        // A held key sends repeated releases, and only the real one counts.
        if (watched == MaskEdBox1 && !ke->isAutoRepeat()) MaskEdBox1_KeyUp(code, shift);
        if (watched == Text1[3] && !ke->isAutoRepeat()) Text1[3]->setText(Combo1[0]->currentText());
        return false;
    }
    // Typed Enter and Esc never reach a control as characters. A handler sets the code to 0 when
    // it took the key; a key without a code of its own (an accented letter, an emoji) is typed.
    const bool enterOfEsc = code == vbKeyReturn || code == vbKeyEscape;
    const bool zonderCode = code == 0;
    const auto genomen = [&] { return (code == 0 && !zonderCode) || enterOfEsc; };
    for (int i = 0; i < 4; ++i) {
        if (watched != Combo1[i]) continue;
        const int ascii = GridToetsen::KeyAscii(*ke);
        Combo1_KeyDown(i, code, shift);
        // These keys were handled above. Passed on, they would also move the choice or open the
        // list in the combo box itself.
        if (enterOfEsc || code == vbKeyDown || code == vbKeyPageDown || (shift == 2 && code == vbKeyUp)) return true;
        // In the bank format box Backspace has already set "GEEN FORMAAT" and is stopped. The
        // other boxes get it to erase with.
        if (code == vbKeyBack) return i == 3;
        // The lists are chosen from, not typed into.
        return ascii >= vbKeySpace || code == vbKeyDelete;
    }
    for (int i = 0; i < 8; ++i) {
        if (watched != Text1[i]) continue;
        Text1_KeyDown(i, code, shift);
        if (genomen()) return true;
        // The bank account is stored without the points between its groups.
        return VakGrens::Toets(*Text1[i], Limiet(i), *ke, i == 7 ? BankPunten : QStringView());
    }
    if (watched == MaskEdBox1) {
        MaskEdBox1_KeyDown(code, shift);
        return genomen();
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != Command1[i]) continue;
        // Other keys go to the button itself, so Space still presses it and arrives through
        // clicked.
        if (code == vbKeyReturn || code == vbKeyEscape || code == vbKeyUp) {
            Command1_KeyDown(i, code, shift);
            return true;
        }
        return false;
    }
    return Form::eventFilter(watched, event);
}
