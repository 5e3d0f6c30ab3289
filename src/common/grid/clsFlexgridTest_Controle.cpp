// Value checks and guards of the grid controller: masked entry of amounts and dates, the combo
// column's list check, the leave rules of the entry screens, the button-bar shortcuts, the
// hint to press Wijzigen first, the side-jump and the removal of abandoned new rows.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

using namespace module1ext;
using platform::FlexGrid;

namespace {

const QString EerstWijzigen =
    "Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.";
const QString GeldigBtwNummer = "Voer een geldig BTW-Nummer in om verder te gaan.";

using GetLocalInfo::Decimaal;

const QString DatumMasker = QStringLiteral("##-##-####");

// An amount typed here, read with the decimal sign of the user.
std::optional<double> AlsBedrag(const QString& t) {
    if (t.trimmed().isEmpty() || t.contains('#')) return std::nullopt;
    bool ok = false;
    const double v = GetLocalInfo::NaarPuntNotatie(t).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString FormatBedrag(double v, int decimalen) {
    QString s = QString::number(v, 'f', decimalen);
    s.replace(".", Decimaal());
    return s;
}

} // namespace

QString clsFlexgridTest::ZonderMasker(const QString& tekst) {
    const qsizetype open = tekst.indexOf('#');
    QString t = open < 0 ? tekst : tekst.left(open);
    const bool min = t.startsWith('-');
    if (min) t.remove(0, 1);
    // Only an amount has filled zeros; a date or number keeps its leading zero.
    if (t.contains(Decimaal()))
        while (t.size() > 1 && t[0] == '0' && t[1].isDigit())
            t.remove(0, 1);
    return min ? "-" + t : t;
}

QString clsFlexgridTest::MaskerAchterBox() const {
    if (!fg || !tb) return {};
    const QString zicht = tb->text().trimmed();
    if (masker.rij == fg->Row() && masker.kolom == fg->Col() && ZonderMasker(masker.tekst) == zicht)
        return masker.tekst;
    return tb->text();
}

void clsFlexgridTest::VerbergMasker() {
    if (!fg || !tb) return;
    const QString t = tb->text();
    if (!t.contains('#')) return;
    masker = {fg->Row(), fg->Col(), t};
    const QString zicht = ZonderMasker(t);
    if (fg->Text() == t) fg->SetText(zicht);
    tb->setText(zicht);
    tb->setCursorPosition(int(zicht.size()));
}

// One key typed into a templated cell (amount, number, date), as ControleerInvoer's steps see it.
struct clsFlexgridTest::MaskerInvoer {
    QString T;                // the value's template as typed so far ("0012,##", "03-##-####")
    QString M;                // the column's empty template ("####,##", "##-##-####")
    int caret = 0;            // where the next character goes
    int p = 0;                // 1-based place of the decimal sign in the template (0: none)
    int lengte = 0;           // places of the column
    int kolom = 0;            // the column typed in
    QChar k;                  // the character typed
    bool eersteToets = false; // the first key in a just opened cell
    bool tekenBlijft = false; // a value typed anew keeps its minus (the screen gives amounts their sign)
    bool losGetypt = false;   // T was typed in this cell without the template (the cell's first key)
    QString dec;              // the user's decimal sign

    // The first key in a just opened cell, a digit or a decimal sign, starts the value anew from
    // the empty template. The old value's sign goes with it ("3" or ",75" typed over -2,50 is
    // positive), except where the screen gives its amounts their sign: the booking screen's
    // amount keeps the minus its journal or the stored amount gave it.
    void BeginOpnieuw() {
        if (!eersteToets || T.contains('#')) return;
        T = tekenBlijft && T.startsWith('-') ? "-" + M.mid(1) : M;
    }
};

// Checks one typed character against the cell's template and writes the value as it then reads
// into the edit box and tekst; KeyAscii is 0 when the character was taken or refused here.
void clsFlexgridTest::ControleerInvoer(QString& tekst, int lengte, int positie, int& KeyAscii) {
    if (!fg || !tb) return;
    const GridRegels& regels = R();
    if (regels.breukKolom >= 0 && fg->Col() == regels.breukKolom && KeyAscii != GridToetsen::vbKeyBack) {
        TypBreuk(tekst, lengte, KeyAscii);
        return;
    }
    // Backspace at a caret the user chose takes the character before that caret, not the
    // template's last place.
    if (caretGekozen && KeyAscii == GridToetsen::vbKeyBack) {
        WisBijCaret(tekst, KeyAscii);
        return;
    }
    MaskerInvoer in = LeesMaskerInvoer(tekst, lengte);
    if (caretGekozen && KeyAscii != '-') {
        KiesMasker(in, positie);
        TypBijCaretInWaarde(in, tekst, KeyAscii);
        return;
    }
    if (KeyAscii == GridToetsen::vbKeyBack) blnMaskerVol = false;
    if (KeyAscii != '-' && blnMaskerVol) {
        WeigerBijVolMasker(in, KeyAscii);
        SchrijfMasker(in, tekst);
        return;
    }
    KiesMasker(in, positie);
    if (lengte == 0) {
        fg->SetText({});
        KeyAscii = 0;
        fg_EnterCell();
        return;
    }
    in.k = QChar(char16_t(KeyAscii));
    const bool cijferOfPlus = in.k.isDigit() || in.k == '+';
    // The first key in a just opened cell starts its value anew, a minus included: typing
    // "-15,00" over a stored amount books minus fifteen, whatever sign the old amount had.
    in.eersteToets = std::exchange(blnCelNetGeopend, false);
    in.tekenBlijft = bool(regels.bedragTeken);
    if (!(cijferOfPlus || in.k == ',' || in.k == '-' || in.k == '.' || KeyAscii == GridToetsen::vbKeyBack)) {
        KeyAscii = 0;
        return;
    }
    // A column too narrow for decimals (a group number, a VAT account) gets no separator: with
    // one after its last place the template would count as full after the first digit.
    if (in.p >= 1 && in.p <= lengte) in.M = in.M.left(in.p - 1) + in.dec + in.M.mid(in.p);
    // A decimal sign typed so is a value from its decimals on (",75" is 0,75); digits and a
    // minus are its start.
    if (in.losGetypt && (in.T == "," || in.T == ".")) {
        in.T = in.M;
        TypDecimaalTeken(in);
    } else if (in.losGetypt && (in.p < 1 || in.T.size() < in.p)) {
        in.T += in.M.mid(in.T.size());
    }
    ZetMaskerStart(in, KeyAscii);

    // The screen gives a new amount its sign (the journal's, the relation's).
    if (regels.bedragTeken && in.kolom == regels.bedragKolom && in.k != '-' &&
        (in.T.isEmpty() || in.caret == 1))
        regels.bedragTeken(*fg, in.T);

    if (in.k == '-' && in.M == DatumMasker) {
        TypDatumStreep(in);
        KeyAscii = 0;
    } else if (in.k == ',' || in.k == '.') {
        TypDecimaalTeken(in);
        KeyAscii = 0;
    } else if (in.k == '-' && intDecimalen > 0 && in.p >= 1 &&
               (in.eersteToets ||
                std::none_of(in.T.begin(), in.T.end(), [](QChar c) { return c.isDigit() && c != '0'; }))) {
        StartNegatief(in);
        KeyAscii = 0;
    } else if (in.k == '-') {
        KeerTekenOm(in, KeyAscii);
    } else if (KeyAscii == GridToetsen::vbKeyBack) {
        WisTerug(in);
        // The text is rewritten, so the box's own Backspace has nothing left to delete.
        KeyAscii = 0;
    } else if (cijferOfPlus) {
        TypCijfer(in, KeyAscii);
    }
    SchrijfMasker(in, tekst);
}

// A VAT code's rate may have a fraction (17,5 %): it is typed as it reads, digits and one
// decimal sign, in place of the whole-number template that dropped the comma and made 13,5
// into 135. The key is always used up; a value longer than lengte is refused with a message.
void clsFlexgridTest::TypBreuk(QString& tekst, int lengte, int& KeyAscii) {
    const int kolom = fg->Col();
    const QString dec = Decimaal();
    const QChar k = QChar(char16_t(KeyAscii));
    QString t = tb->text();
    if (std::exchange(blnCelNetGeopend, false) || (tb->hasSelectedText() && tb->selectedText() == t))
        t.clear();
    KeyAscii = 0;
    if (k == ',' || k == '.') {
        if (t.contains(dec)) return;
        t += t.isEmpty() ? "0" + dec : dec;
    } else if (k.isDigit()) {
        t += k;
    } else {
        return;
    }
    if (!VakGrens::PastInKolom(tb->text(), t, lengte)) {
        Mededeling(VakGrens::KolomMelding(lengte));
        return;
    }
    tekst = t;
    tb->setText(t);
    tb->setCursorPosition(int(t.size()));
    celGetypt = {fg->Row(), kolom, t};
}

// Home, End, F2 or a click kept the value: a digit or decimal sign goes where the caret is, in
// the value as shown ("21,00", Home, "4" is 421,00). A character that would not leave a value of
// the column's shape (more places or decimals than it has, a second decimal sign, a date longer
// than its ten) is refused with the reason, and the box stays as it was; what is shown is what
// Enter takes.
void clsFlexgridTest::TypBijCaretInWaarde(const MaskerInvoer& in, QString& tekst, int& KeyAscii) {
    const QChar k = QChar(char16_t(KeyAscii));
    KeyAscii = 0;
    const bool teken = k == ',' || k == '.';
    if (!k.isDigit() && !teken) return;
    QString t = tb->text();
    const int plek = tb->hasSelectedText() ? tb->selectionStart() : tb->cursorPosition();
    if (tb->hasSelectedText()) t.remove(plek, tb->selectedText().size());
    const bool datum = in.M == DatumMasker;
    if (teken && datum) return;
    t.insert(plek, teken ? in.dec : QString(k));
    const bool min = t.startsWith('-');
    const QString getal = min ? t.mid(1) : t;
    const qsizetype komma = getal.indexOf(in.dec);
    const qsizetype heel = komma < 0 ? getal.size() : komma;
    const qsizetype decimalen = komma < 0 ? 0 : getal.size() - komma - 1;
    const qsizetype plaatsen = in.p >= 1 ? in.p - 1 : in.lengte;
    if (datum) {
        if (t.size() > in.lengte) {
            Mededeling(VakGrens::KolomMelding(in.lengte));
            return;
        }
    } else if (getal.count(in.dec) > 1 || (komma >= 0 && in.p < 1)) {
        return;
    } else if (heel + (min ? 1 : 0) > plaatsen) {
        Mededeling(QStringLiteral("In deze kolom passen niet meer dan %1 cijfers voor de komma.").arg(plaatsen));
        return;
    } else if (decimalen > intDecimalen) {
        Mededeling(QStringLiteral("In deze kolom passen niet meer dan %1 cijfers na de komma.").arg(intDecimalen));
        return;
    }
    masker = {};
    tekst = t;
    tb->setText(t);
    tb->setCursorPosition(plek + (teken ? int(in.dec.size()) : 1));
    CelVolgtBox();
}

// Backspace at a chosen caret in an amount, number or date: the selection or the character
// before the caret goes (an emoji whole), the rest stays where it is, and the cell holds what
// the box then shows. A value left unfinished is said at Enter, as a typed one is.
void clsFlexgridTest::WisBijCaret(QString& tekst, int& KeyAscii) {
    KeyAscii = 0;
    blnMaskerVol = false;
    QString t = tb->text();
    int plek = tb->hasSelectedText() ? tb->selectionStart() : tb->cursorPosition();
    if (tb->hasSelectedText()) {
        t.remove(plek, tb->selectedText().size());
    } else if (plek > 0) {
        const int n = plek >= 2 && t.at(plek - 1).isLowSurrogate() && t.at(plek - 2).isHighSurrogate() ? 2 : 1;
        plek -= n;
        t.remove(plek, n);
    }
    masker = {};
    tekst = t;
    tb->setText(t);
    tb->setCursorPosition(plek);
    CelVolgtBox();
}

// The template behind the box's text (the rules work on it; the user sees it without its
// marks) and the caret: the box's, or the template's first open place when tekst differs.
clsFlexgridTest::MaskerInvoer clsFlexgridTest::LeesMaskerInvoer(const QString& tekst, int lengte) const {
    MaskerInvoer in;
    in.kolom = fg->Col();
    in.lengte = lengte;
    in.dec = Decimaal();
    in.T = MaskerAchterBox().trimmed();
    // The cell's first key may have been typed without the template (a screen that checks its
    // values on saving only lets the key engine take them up from the next key): the digits the
    // box then holds are the start of the value, not a finished one the next digit replaces; so
    // are a minus or a decimal sign typed first.
    static const QRegularExpression cijfers(QStringLiteral("^(-?[0-9]+|-|[,.])$"));
    in.losGetypt = !blnCelNetGeopend && !caretGekozen && in.T == tb->text().trimmed() &&
                   !(masker.rij == fg->Row() && masker.kolom == in.kolom) && cijfers.match(in.T).hasMatch();
    in.caret = tb->cursorPosition();
    if (in.T != tekst) {
        const int open = int(in.T.indexOf('#'));
        in.caret = open >= 1 ? open : int(in.T.size());
    }
    return in;
}

// The template is full: a digit is refused, and said so, rather than dropped unseen; any
// other key is used up too, and the caret goes to the end.
void clsFlexgridTest::WeigerBijVolMasker(MaskerInvoer& in, int& KeyAscii) {
    if (QChar(char16_t(KeyAscii)).isDigit()) {
        const auto plaatsen = std::count_if(in.T.begin(), in.T.end(), [](QChar c) { return c.isDigit(); });
        Mededeling(QStringLiteral("In deze kolom passen niet meer dan %1 cijfers.").arg(plaatsen));
    }
    KeyAscii = 0;
    in.caret = int(in.T.size());
}

// The separator's place and the template: the screen's for its columns, or lengte places with
// the separator at positie; an amount of two or three decimals is written out in them.
void clsFlexgridTest::KiesMasker(MaskerInvoer& in, int positie) {
    in.p = positie;
    in.M = QString(in.lengte, '#');
    if (const GridRegels& regels = R(); regels.sjabloon) {
        const GridRegels::Sjabloon sj = regels.sjabloon(fg->Row(), in.kolom, in.lengte, positie);
        in.p = sj.kommaPlek;
        if (!sj.masker.isEmpty()) in.M = sj.masker;
    }
    intDecimalen = in.p >= 1 ? in.lengte - in.p : 0;
    if ((intDecimalen == 2 || intDecimalen == 3) && !in.losGetypt)
        if (const auto v = AlsBedrag(in.T)) in.T = FormatBedrag(*v, intDecimalen);
}

// Where typing starts: a typed key at the template's first open place (1-based), Backspace at
// the caret or the end; the template loses its surrounding blanks.
void clsFlexgridTest::ZetMaskerStart(MaskerInvoer& in, int KeyAscii) {
    if (KeyAscii != GridToetsen::vbKeyBack) {
        intMaskerPositie = 0;
        const int eerste = in.T.indexOf('#');
        in.caret = eerste >= 0 ? eerste + 1 : 1;
    } else {
        blnTerugToets = true;
        if (in.caret == 0) in.caret = int(in.T.size());
    }
    in.T = in.T.trimmed();
}

// A date is typed with its dashes: a dash at a dash place is taken as the template has it, one
// after a single digit of the day or month gives that digit its leading zero (1-4-2026), and
// one anywhere else is not typed. It never turns into a minus sign.
void clsFlexgridTest::TypDatumStreep(MaskerInvoer& in) {
    QString& T = in.T;
    const QString& M = in.M;
    const int open = int(T.indexOf('#'));
    if (open == 1 && T[0].isDigit())
        T = "0" + T.left(1) + M.mid(2);
    else if (open == 4 && T[3].isDigit())
        T = T.left(3) + "0" + T.mid(3, 1) + M.mid(5);
}

// A decimal sign fills the places before it that were not typed with zeros (a leading minus
// stays in front) and puts the caret behind it; typed first in a just opened cell it starts the
// value anew, so ",75" over 10,00 is 0,75.
void clsFlexgridTest::TypDecimaalTeken(MaskerInvoer& in) {
    QString& T = in.T;
    const int p = in.p;
    in.BeginOpnieuw();
    int n = 0;
    for (int i = 0; i < std::min<int>(p, T.size()); ++i)
        if (T[i] == '#') ++n;
    if (n > 0) {
        QString nullen = in.M.left(n);
        nullen.replace('#', '0');
        // A leading minus stays in front of the zeros that fill the places not typed.
        if (T.startsWith('-'))
            T = "-" + nullen + T.mid(1, std::max(0, p - n - 2)) + in.dec + "##";
        else
            T = nullen + T.left(std::max(0, p - n - 1)) + in.dec + "##";
        in.caret = p;
    }
}

// A minus before any digit of an amount (an empty or zero cell, or the first key in a filled
// one) starts a negative amount: the sign takes the template's first place and the digits
// follow it; a second minus there takes it away again.
void clsFlexgridTest::StartNegatief(MaskerInvoer& in) {
    in.T = in.T.startsWith('-') && !in.eersteToets ? in.M : "-" + in.M.mid(1);
    fg->SetText(ZonderMasker(in.T));
}

// A minus in a value that fits its column turns its sign (a leading zero gives way to it); in
// one that does not fit, the key goes on to the box.
void clsFlexgridTest::KeerTekenOm(MaskerInvoer& in, int& KeyAscii) {
    QString& T = in.T;
    if (T.size() <= in.lengte) {
        if (T.startsWith('-'))
            T = T.mid(1);
        else if (T.startsWith('0'))
            T = "-" + T.mid(1);
        else
            T = "-" + T;
        KeyAscii = 0;
        fg->SetText(ZonderMasker(T));
    }
}

// Backspace: the last typed place (with a separator or sign just before it) opens again, or a
// value without open places gets the template's open places in front; the caret goes to the end.
void clsFlexgridTest::WisTerug(MaskerInvoer& in) {
    QString& T = in.T;
    const QString& M = in.M;
    int q = 1;
    while (!(q + 1 <= T.size() && T[q] == '#') && q < T.size())
        ++q;
    if ((q > T.size() || T[q - 1] != '#') && q <= T.size()) {
        for (const QChar teken : {QChar(','), QChar('.'), QChar('-')})
            if (q > 1 && T[q - 1] == teken) --q;
        T = T.left(q - 1) + M.right(std::max(0, int(T.size()) - q + 1));
    } else if (M.size() >= q) {
        T = M.left(M.size() - T.trimmed().size()) + T;
    }
    intMaskerPositie = q;
    in.caret = int(T.size());
}

// A digit (or plus) takes the template's first open place, behind a kept minus; the template
// counts as full once no open place is left, and a date refuses a day over 31 or a month over 12.
void clsFlexgridTest::TypCijfer(MaskerInvoer& in, int& KeyAscii) {
    QString& T = in.T;
    const QString& M = in.M;
    const int p = in.p;
    const QChar k = in.k;
    in.BeginOpnieuw();
    const int f = T.indexOf('#') + 1;
    if (f <= in.lengte) {
        auto rest = [&](int vanaf) { // 1-based
            return blnTerugToets ? T.mid(vanaf - 1) : M.mid(vanaf - 1);
        };
        if (!T.startsWith('-')) {
            T = f == 0 ? QString(k) + M.mid(1) : T.left(f - 1) + k + rest(f + 1);
        } else {
            T = f == 0 ? "-" + QString(k) + M.mid(2) : "-" + T.mid(1, std::max(0, f - 2)) + k + rest(f + 1);
        }
        KeyAscii = 0;
        if (!T.endsWith('#')) blnMaskerVol = true;
    }
    if (p >= 1 && T.size() >= p) T[p - 1] = in.dec[0];
    if (T.size() > in.lengte) T = T.left(in.lengte);
    const int eerste = T.indexOf('#');
    in.caret = eerste >= 1 ? eerste : int(T.size());
    if (M == DatumMasker) WeigerOnmogelijkeDatum(in);
}

// A day over 31 or a month over 12 just completed is taken out again, the caret back at it.
void clsFlexgridTest::WeigerOnmogelijkeDatum(MaskerInvoer& in) {
    QString& T = in.T;
    bool ok = false;
    if (in.caret == 3 && T.left(2).toInt(&ok) > 31 && ok) {
        T = "##-" + T.mid(3, 7);
        in.caret = 1;
    } else if (in.caret == 6 && T.mid(3, 2).toInt(&ok) > 12 && ok) {
        T = T.left(2) + "-##-" + T.mid(6, 4);
        in.caret = 4;
    }
}

// Writes the template to tekst, keeps it as the cell's template, and shows it without its
// marks in the edit box with the caret at the end.
void clsFlexgridTest::SchrijfMasker(const MaskerInvoer& in, QString& tekst) {
    tekst = in.T;
    masker = {fg->Row(), in.kolom, in.T};
    const QString zicht = ZonderMasker(in.T);
    tb->setText(zicht);
    tb->setCursorPosition(int(zicht.size()));
    celGetypt = {fg->Row(), in.kolom, zicht};
}

bool clsFlexgridTest::IsWaardeInCombo() {
    if (!fg || !tb) return false;
    fg->SetText(tb->text());
    const QString tekst = fg->Text();
    QString zonder = tekst;
    zonder.remove('#');
    bool gevonden = false;
    if (cb) {
        for (int i = 0; i < cb->count() && !gevonden; ++i) {
            const QString item = cb->itemText(i);
            const int blank = item.indexOf(' ');
            gevonden =
                blank >= 0 ? item.left(blank) == zonder : item.compare(zonder, Qt::CaseInsensitive) == 0;
        }
    }
    if (!tekst.isEmpty()) {
        WaardeGeldig = gevonden;
        if (gevonden) MDIForm1::Instance().VerwijderMededeling();
    }
    if (HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen && !WaardeGeldig && GridKolomIndex == 4)
        Mededeling(GeldigBtwNummer);
    tb->setCursorPosition(0);
    RegelOpen = true;
    return gevonden || WaardeGeldig;
}

bool clsFlexgridTest::MagCelVerlaten() {
    if (!R().legeCelHoudtVast) return true;
    if (tb && !tb->text().trimmed().isEmpty()) return true;
    return fg && fg->ColAlignment(fg->Col()) != FlexGrid::flexAlignRightCenter && WaardeGeldig;
}

void clsFlexgridTest::VerwijderVoorloopNullen() {
    if (!tb || !fg) return;
    QString t = tb->text();
    // The zeros behind a sign go too: a template filled after a minus reads "-000002,5".
    const bool min = t.startsWith('-');
    if (min) t.remove(0, 1);
    while (t.size() > 1 && t.startsWith('0') && t[1] != ',' && t[1] != '.')
        t = t.mid(1);
    if (min) t.prepend('-');
    tb->setText(t);
    fg->SetText(t);
}

bool clsFlexgridTest::SneltoetsNaarKnop(int& KeyCode) {
    if (!fg || !tb) return false;
    const int A = fg->ColAlignment(fg->Col());
    const int C = fg->Col();
    const int N = KnopAantal();
    // The keypad's 0 is offered too, but it never strips an amount being typed: the strip is for
    // a letter that landed in a number column.
    if (A == FlexGrid::flexAlignRightCenter && KeyCode != GridToetsen::vbKeyNumpad0) {
        // Only what reads as a number stays in a number column.
        QString t = tb->text();
        const int lengte = int(t.size());
        for (int i = 0; i < lengte && i < t.size(); ++i)
            if (!t[i].isDigit()) t.remove(t[i]);
        tb->setText(t);
    }
    auto geefFocus = [&](int index, auto past) {
        QAbstractButton* b = Knop(index);
        if (!b || !b->isEnabled() || !past(b->text())) return false;
        b->setFocus();
        KeyCode = 0;
        return true;
    };
    auto is = [](const char* caption) { return [caption](const QString& t) { return t == caption; }; };
    auto bevat = [](const char* deel) { return [deel](const QString& t) { return t.contains(deel); }; };
    const bool geenActie = HuidigeActie.isEmpty();
    if (A == FlexGrid::flexAlignLeftCenter && C == 0) {
        if (KeyCode == GridToetsen::vbKeyInsert && geenActie && N == 4 && geefFocus(1, is("&Invoeren")))
            return true;
        if (KeyCode == GridToetsen::vbKeyDelete && geenActie && N == 4 && geefFocus(2, is("&Verwijderen")))
            return true;
        if (KeyCode == GridToetsen::vbKeyA && geenActie && N == 4 && geefFocus(0, is("&Afsluiten")))
            return true;
        if (KeyCode == GridToetsen::vbKeyW && geenActie && N == 4 && geefFocus(3, is("&Wijzigen")))
            return true;
        if (KeyCode == GridToetsen::vbKeyE && N == 4 && geefFocus(2, is("&Excel"))) return true;
        if (KeyCode == GridToetsen::vbKeyD && N == 3 && geefFocus(2, bevat("&d"))) return true;
        if (KeyCode == GridToetsen::vbKeyP && N == 3 && geefFocus(1, bevat("&P"))) return true;
        if (KeyCode == GridToetsen::vbKeyW && N == 4 && geefFocus(3, is("&Word"))) return true;
    }
    // While a row is typed the keys belong to the cell: a letter in a number column is only
    // left out, it never sends the keyboard to a button (where the next Enter would press it).
    if (A == FlexGrid::flexAlignRightCenter && C == 0 && !geenActie && KeyCode >= GridToetsen::vbKeyA &&
        KeyCode <= GridToetsen::vbKeyZ)
        return false;
    if (A == FlexGrid::flexAlignRightCenter && C == 0) {
        // Insert and Delete stand for I and V on a bar of four buttons.
        const int letter = N == 4 ? GridToetsen::KnopLetter(KeyCode) : KeyCode;
        for (int i = 0; i < N; ++i) {
            QAbstractButton* b = Knop(i);
            if (!b) continue;
            const QString caption = b->text();
            const int amp = caption.indexOf('&');
            if (amp < 0 || amp + 1 >= caption.size()) continue;
            if (caption[amp + 1].toUpper().unicode() == letter && b->isEnabled() && b->isVisible()) {
                b->setFocus();
                KeyCode = 0;
                return true;
            }
        }
    }
    if (geenActie && !LijstModus) KeyCode = 0;
    return false;
}

bool clsFlexgridTest::MoetEerstWijzigen() {
    const bool geldt = HuidigeActie.isEmpty() && KnopAantal() == 4 && fg && fg->Col() == EersteInvoerKolom &&
                       HuidigeMenuKnop != MenuCode::Boeken &&
                       HuidigeMenuKnop != MenuCode::InstellingenGrootboekrekeningen &&
                       !MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepAfdrukken) &&
                       !MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) &&
                       !MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties) && !R().geenWijzigenNodig;
    if (geldt && !(LijstModus && RegelOpen)) {
        Mededeling(EerstWijzigen);
        return true;
    }
    if (geldt || !MDIForm1::Instance().PanelTekst(3).startsWith("De administraties staan in"))
        MDIForm1::Instance().VerwijderMededeling();
    return false;
}

bool clsFlexgridTest::EnterNaarMutatieOverzicht() {
    if (Boekhouding() && HuidigeActie.isEmpty() &&
        (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties) ||
         MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) ||
         HuidigeMenuKnop == MenuCode::FacturenBekijken) &&
        R().enterOpentRegel) {
        HostKrijgt(GridToetsen::vbKeyReturn);
        return true;
    }
    return false;
}

int clsFlexgridTest::BepaalZijSprong() {
    if (host && R().eigenZijSprong) return host->cpZijSprong();
    if (HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen || R().geenZijSprong) return 0;
    return 1;
}

bool clsFlexgridTest::ToonCombo() {
    if (!fg || !cb || fg->Col() != ComboKolom || ComboKolom < 0 || HuidigeActie.isEmpty() || !MagWijzigen)
        return false;
    cb->setEnabled(true);
    cb->show();
    cb->setFocus();
    cb->raise();
    return true;
}

void clsFlexgridTest::VerwijderLegeRegels() {
    if (!fg) return;
    RegelOpen = false;
    static const QStringList bladerMenus{MenuCode::Artikelen, MenuCode::ArtikelGroepen,
                                         MenuCode::Grootboekrekeningen, MenuCode::Grootboekgroepen,
                                         MenuCode::KostenPlaatsen};
    if (bladerMenus.contains(HuidigeMenuKnop)) LijstModus = true;
    if (MDIForm1::Instance().windowTitle().contains("VorerezIrerized", Qt::CaseInsensitive) || Planning())
        return;
    // Every row is looked at, the last too: a row with an empty key that stays (the entry row at
    // the bottom, the empty row of an empty list) still ends the edit and takes the message with
    // it, so an open question (a first Delete) is not left standing.
    const int tot = fg->Rows() - 1;
    for (int i = 1; i <= tot && i < fg->Rows(); ++i) {
        if (!fg->TextMatrix(i, fg->Cols() - 1).isEmpty()) continue;
        fg_leavecell();
        if (fg->Rows() - 1 >= fg->Row() && i < fg->Rows() - 1 && fg->Rows() > 2 && fg->Row() > 0)
            fg->RemoveItem(i);
        if (tb) tb->setText(fg->Text());
        fg_EnterCell();
        blnNieuweRegel = false;
        HuidigeActie.clear();
        MDIForm1::Instance().VerwijderMededeling();
        if (i < fg->Rows() - 1) {
            HoofdvensterKrijgtFocus();
            return;
        }
    }
    HuidigeActie.clear();
    if (R().invoerRegels) {
        fg_leavecell();
        fg->SetRow(fg->Rows() - 1);
        fg_EnterCell();
        HoofdvensterKrijgtFocus();
    }
}

// The main window takes the focus: it hands the keyboard on to the control its active screen had
// last, the grid's edit box, so the next key works the grid again.
void clsFlexgridTest::HoofdvensterKrijgtFocus() {
    MDIForm1::Instance().activateWindow();
    QWidget* scherm = host ? host->HostWidget() : nullptr;
    if (tb && scherm && scherm->isVisible()) {
        tb->show();
        tb->setFocus();
    } else {
        MDIForm1::Instance().setFocus();
    }
}
