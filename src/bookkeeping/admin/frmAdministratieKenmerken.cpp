/*
 * Lets the user view and change the settings of one administration (fiscal year, period, firm
 * details, numbers, percentage) in eighteen rows, worked from the keyboard through one shared
 * editor. Form_Load copies the module1ext globals into the row boxes; GaNaarRij lays the editor
 * MaskEdBox1 over the current row, and what is typed goes back into that row's box. The globals
 * change only in Opslaan, which checks year and period, takes each row through Waarde and writes
 * the lot, reading the stored values back if the write fails. HuidigVeld holds the current row,
 * GeladenTeksten the texts Esc returns to, and a non-empty HuidigeActie makes closing check the
 * period dates. Two further methods, apart from the rows, make a backup and rebuild the opening
 * balance.
 */
#include "bookkeeping/admin/frmAdministratieKenmerken.h"

#include "bookkeeping/admin/AdminBackup.h"
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "common/grid/clsFlexgridTest.h"
#include "platform/Datum.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace module1ext;
namespace Twips = platform::Twips;

namespace {

// How Waarde turns a row's text into the value to store: lower case, upper case, upper case and
// trimmed, trimmed, or as a percentage. Geen leaves the text as typed, apart from the apostrophes
// Waarde drops from every row.
enum class Wijziging { Geen, Klein, Groot, GrootGetrimd, Getrimd, Percentage };

struct RijInfo {
    const char* label;
    const char* masker; // as the design writes it: # digit, A letter or digit; "" none
    // The longest text the box takes, separators counted, so never less than the mask's own
    // length: a date mask is 10 long and gets 10, the 21 places of AAAA.AAAA.####.####.## get 22.
    // A character past the last place is dropped by zichtbaar.
    int lengte;
    Wijziging wijziging; // the change when the row is taken
};

// The index is the row number, so the order here must stay in step with the row constants, with
// the texts in Form_Load and with lijn. A row with an empty label is the second box on the line of
// the row before it.
const RijInfo Rijen[frmAdministratieKenmerken::AantalRijen] = {
    {"Boekjaar", "####", 4, Wijziging::Klein},
    {"Boekingsperiode", "##-##-####", 10, Wijziging::Klein},
    {"", "##-##-####", 10, Wijziging::Klein},
    {"Bedrijfsnaam", "", 40, Wijziging::Groot},
    {"Vestigingadres", "", 40, Wijziging::Geen},
    {"Postcode en Plaats", "", 7, Wijziging::Geen},
    {"", "", 40, Wijziging::GrootGetrimd},
    {"Postadres", "", 40, Wijziging::Getrimd},
    {"Postcode en Plaats", "", 7, Wijziging::Getrimd},
    {"", "", 40, Wijziging::Groot},
    {"Telefoon", "", 15, Wijziging::Geen},
    {"Telefax", "", 15, Wijziging::Klein},
    {"Bankrekeningnummer", "AAAA.AAAA.####.####.##", 22, Wijziging::Klein},
    {"Postbanknummer", "AAAA.AAAA.####.####.##", 22, Wijziging::Klein},
    {"Kamer van Koophandel", "####################", 20, Wijziging::Klein},
    {"BTW-Nummer", "AA.####.##.###.A##", 18, Wijziging::Groot},
    {"G-Rekening", "AAAA.AAAA.####.####.##", 22, Wijziging::Klein},
    // Digits and one decimal sign, checked as typed (see GaNaarRij).
    {"Percentage op G-Rekening", "", 5, Wijziging::Percentage},
};

// Tells whether a character may stand on an open place of a mask: digits on #, letters and digits
// on A. A separator fits neither, which lets zichtbaar take text that already carries its
// separators.
bool pastOp(QChar plek, QChar c) {
    return plek == '#' ? c.isDigit() : c.isLetterOrNumber();
}

// A masked row as the user sees it: the characters typed, with the mask's separators between
// them, never its open places nor a separator after the last one typed (the grid's rule for a
// value being typed). Characters that do not fit their place are dropped.
QString zichtbaar(const QString& masker, const QString& tekst) {
    if (masker.isEmpty()) return tekst;
    QString sjabloon;
    qsizetype i = 0;
    // Typed characters are used up from left to right, so once they run out the remaining places
    // are all open: open places stand only at the end. With ##-##-####, "0101" becomes
    // "01-01-####" and the function returns "01-01".
    for (QChar plek : masker) {
        if (plek != '#' && plek != 'A') {
            sjabloon += plek;
            continue;
        }
        // Skips what does not fit this place, old separators included; they are set anew from the
        // mask. Text that already fits its mask therefore comes out unchanged.
        while (i < tekst.size() && !pastOp(plek, tekst[i]))
            ++i;
        sjabloon += i < tekst.size() ? tekst[i++] : QChar('#');
    }
    QString t = clsFlexgridTest::ZonderMasker(sjabloon);
    // Takes off the separators left behind the last typed character. Otherwise "01" would show as
    // "01-", and Backspace could never get past the separator, which would return at once.
    while (!t.isEmpty() && !t.back().isLetterOrNumber())
        t.chop(1);
    return t;
}

// The place in `tekst` after its `n`-th typed character (letters and digits).
int naTeken(const QString& tekst, int n) {
    // Stops directly behind the counted character, before a separator that follows it: in "01-03",
    // n = 2 gives 2 and n = 3 gives 4. With fewer characters than n it ends at the text's length.
    int p = 0;
    for (int gezien = 0; p < tekst.size() && gezien < n; ++p)
        if (tekst[p].isLetterOrNumber()) ++gezien;
    return p;
}

// The line (0 to 14) a row stands on: rows 1 and 2, 5 and 6, 8 and 9 share one.
int lijn(int r) {
    // Each comparison counts as 1 from the second row of a shared line on, so the rows below move
    // up: row 6 gives 6-1-1 = 4, like row 5, and the last row, 17, gives 14.
    return r - (r >= 2) - (r >= 6) - (r >= 9);
}

// Accepts a complete existing date only: "31-02-2025" and the half-typed "01-01" are both refused.
// Callers may cut the year out with mid(6, 4) after this check.
bool isDatum(const QString& t) {
    return QDate::fromString(t.trimmed(), QStringLiteral("dd-MM-yyyy")).isValid();
}

// Four plain digits, spaces around them allowed. Opslaan relies on the fixed length when it
// compares years as text.
bool isJaar(const QString& t) {
    static const QRegularExpression vier(QStringLiteral("^[0-9]{4}$"));
    return vier.match(t.trimmed()).hasMatch();
}

// A number text without the prompt characters and the separators the mask shows.
QString zonderMasker(QString t) {
    // Gives the form in which numbers are stored: "NL.0012.34.567.B01" becomes "NL001234567B01".
    // Hyphens stay, so this is not meant for the period dates.
    return t.remove(QLatin1Char('_')).remove(QLatin1Char('.')).trimmed();
}

// The percentage with at least two digits before the decimal sign and two after it ("00,00" for
// 0); nothing where none is set.
QString percentageTekst(const QString& waarde) {
    QString t = waarde;
    bool ok = false;
    // Either decimal sign is read, since the comma is turned into a point first. "2.5" comes out
    // as 02,50 where the user's sign is a comma, and 100 as 100,00: five is the least width, not
    // the greatest.
    const double d = t.replace(',', '.').toDouble(&ok);
    if (!ok) return {};
    return QStringLiteral("%1").arg(d, 5, 'f', 2, QLatin1Char('0')).replace('.', DecimaalTeken);
}

// A box shows its text from its start, however long: its caret at the start, so the box is not
// scrolled to the text's end.
void toonVanafBegin(QLineEdit* box) {
    box->setCursorPosition(0);
}

} // namespace

frmAdministratieKenmerken::frmAdministratieKenmerken()
    : Form(QString(SchermNaam::frmAdministratieKenmerken)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Kenmerken van deze Administratie"));
    // Builds a label and a box per row. The boxes mostly show; typing happens in MaskEdBox1, which
    // is laid over the current one.
    for (int r = 0; r < AantalRijen; ++r) {
        Text2[r] = new QLabel(QString::fromUtf8(Rijen[r].label), this);
        Text2[r]->setObjectName(QStringLiteral("Text2(%1)").arg(r));
        Text1[r] = new QLineEdit(this);
        Text1[r]->setObjectName(QStringLiteral("Text1(%1)").arg(r));
        Text1[r]->setMaxLength(Rijen[r].lengte);
        // Tab passes the row boxes by. A click does give focus, and eventFilter turns that into
        // GaNaarRij for the row clicked.
        Text1[r]->setFocusPolicy(Qt::ClickFocus);
        Text1[r]->installEventFilter(this);
        const int top = 240 + 240 * lijn(r);
        int links = 3720, breedte = 3100;
        if (r == PeriodeVan || r == PeriodeTot) links = r == PeriodeVan ? 3720 : 5280, breedte = 1545;
        if (r == Postcode || r == PBPostcode) breedte = 825;
        if (r == Plaats || r == PBPlaats) links = 4560, breedte = 2265;
        Text1[r]->setGeometry(Twips::ToPixels(links), Twips::ToPixels(top), Twips::ToPixels(breedte),
                              Twips::ToPixels(235) + 4);
        Text2[r]->setGeometry(Twips::ToPixels(120), Twips::ToPixels(top), Twips::ToPixels(3500),
                              Twips::ToPixels(235));
    }
    // One editor for all rows: GaNaarRij gives it the length, validator, text and place of the row
    // it opens.
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1(0)"));
    MaskEdBox1->installEventFilter(this);
    // Allows at most four digits, then the user's decimal sign with up to two more; the row's
    // length of 5 also counts. "12,50" can be typed, and so can "1250", which Waarde reads as
    // 12.5.
    percentage_ = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}(%1[0-9]{0,2})?").arg(QRegularExpression::escape(DecimaalTeken))),
        this);
    // What is typed shows in the row's box; the settings take it only when saved. A masked row
    // shows its typed characters only, the caret staying after the same one.
    connect(MaskEdBox1, &QLineEdit::textEdited, this, [this](const QString& getypt) {
        // textEdited comes from the user's typing and not from setText, so putting the masked text
        // back below does not start this handler again.
        if (const QString masker = QString::fromLatin1(Rijen[HuidigVeld].masker); !masker.isEmpty()) {
            int voor = 0;
            // The caret is remembered as a count of typed characters, because the mask may add or
            // remove separators before it. Typing "010" in a date has the caret at 3; the text
            // becomes "01-0" and the caret goes to 4, still after the third digit.
            for (QChar c : getypt.left(MaskEdBox1->cursorPosition()))
                voor += c.isLetterOrNumber();
            const QString t = zichtbaar(masker, getypt);
            MaskEdBox1->setText(t);
            MaskEdBox1->setCursorPosition(naTeken(t, voor));
        }
        Text1[HuidigVeld]->setText(MaskEdBox1->text());
        // Marks the screen as changed, so that Form_QueryUnload refuses to close on a wrong period
        // date.
        HuidigeActie = QStringLiteral("Wijzigen");
    });
    const char* knoppen[] = {"&Afsluiten", "&Wijzigen"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->installEventFilter(this);
        Command1[i]->setGeometry(Twips::ToPixels(i == 0 ? 3720 : 5280), Twips::ToPixels(3960),
                                 Twips::ToPixels(1575), Twips::ToPixels(255) + 4);
    }
    connect(Command1[Afsluiten], &QPushButton::clicked, this, [this] {
        // Emptied before Unload, so that Form_QueryUnload skips its date checks: this button
        // leaves the screen even with a half-typed date, and what was typed but not saved is
        // dropped.
        HuidigeActie.clear();
        Unload();
    });
    connect(Command1[Wijzigen], &QPushButton::clicked, this, [this] { Opslaan(); });
    ZetRand(Rand::VastZonderKnoppen, QSize(6945, 4320));
    resize(Twips::ToPixels(6945), Twips::ToPixels(4320));
}

// Reads the settings into the globals first, then fills the boxes from them; the other order would
// show the values of an earlier load. HuidigeActie starts empty, as nothing has been changed yet.
void frmAdministratieKenmerken::Form_Load() {
    AdminKenmerken().GetAdministratieKenmerken();
    HuidigeActie.clear();
    // In row order. A text left out would shift the ones after it to the wrong row, and the
    // compiler would not object: the array would end in empty strings.
    const QString teksten[AantalRijen] = {AdminBoekjaar,
                                          BoekingsPeriodeVan,
                                          BoekingsPeriodeTot,
                                          BedrijfsNaam,
                                          BedrijfsAdres,
                                          BedrijfsPostcode,
                                          BedrijfsPlaats,
                                          BedrijfsPBAdres,
                                          BedrijfsPBPostcode,
                                          BedrijfsPBPlaats,
                                          BedrijfsTelefoon,
                                          BedrijfsTelefax,
                                          FormatIban(BedrijfsBankRekening),
                                          FormatIban(BedrijfsGiroRekening),
                                          BedrijfsKvKNummer,
                                          FormatBtwNummer(BedrijfsBTWNummer),
                                          FormatIban(DebGRekening),
                                          percentageTekst(DebGPercentage)};
    GeladenTeksten.clear();
    for (int r = 0; r < AantalRijen; ++r) {
        // The same masking as while typing, so a loaded text looks as it would had the user typed
        // it. This is also the text Esc brings back.
        const QString t = zichtbaar(QString::fromLatin1(Rijen[r].masker), teksten[r]);
        Text1[r]->setText(t);
        toonVanafBegin(Text1[r]);
        GeladenTeksten << t;
    }
    GroeneMededeling(QString::fromUtf8(MeldingNietBerekend));
    GaNaarRij(Boekjaar);
}

// Moves the editor to a row; every change of row goes through here. A number outside the table
// does nothing, so Up on the first row and Down on the last one stay put. Calling it with the
// current row reopens that row with its text selected, which is how a refused Enter and a closed
// menu return to it.
void frmAdministratieKenmerken::GaNaarRij(int rij) {
    if (rij < 0 || rij >= AantalRijen) return;
    // A period date left empty gets its default on leaving, not when the same row is merely
    // reopened.
    if (rij != HuidigVeld && (HuidigVeld == PeriodeVan || HuidigVeld == PeriodeTot))
        VulLegePeriode(HuidigVeld);
    // The period opens only while the fiscal year is high enough for the opening balance.
    if (rij == PeriodeVan && !IsBoekjaarHoogGenoeg(Text1[Boekjaar]->text())) rij = Boekjaar;
    // Done while HuidigVeld still names the row being left.
    toonVanafBegin(Text1[HuidigVeld]);
    HuidigVeld = rij;
    // The length comes before the text: after the year row, with its length of 4, setText would
    // otherwise cut a longer text short.
    MaskEdBox1->setMaxLength(Rijen[rij].lengte);
    MaskEdBox1->setValidator(rij == GPercentage ? percentage_ : nullptr);
    // setText does not raise textEdited, so opening a row does not count as a change.
    MaskEdBox1->setText(Text1[rij]->text());
    MaskEdBox1->setGeometry(Text1[rij]->geometry());
    MaskEdBox1->show();
    MaskEdBox1->raise();
    MaskEdBox1->setFocus();
    // The whole text selected for the first key to replace, the caret at its start: the row
    // opens showing its text from the beginning.
    MaskEdBox1->setSelection(int(MaskEdBox1->text().size()), -int(MaskEdBox1->text().size()));
}

// Fills the date only where nothing but prompt characters and hyphens stands in the box: with year
// 2025 the start becomes 01-01-2025 and the end 31-12-2025. A half-typed date is left alone for
// the checks to judge.
void frmAdministratieKenmerken::VulLegePeriode(int rij) {
    if (!Text1[rij]->text().remove(QLatin1Char('_')).remove(QLatin1Char('-')).trimmed().isEmpty()) return;
    Text1[rij]->setText((rij == PeriodeVan ? QStringLiteral("01-01-") : QStringLiteral("31-12-")) +
                        Text1[Boekjaar]->text().trimmed());
}

// The row's text as a setting, changed as the table says; the box itself is not touched.
// Separators of a mask are still in it, so Opslaan takes them out of the numbers afterwards.
QString frmAdministratieKenmerken::Waarde(int rij) const {
    QString t = Text1[rij]->text();
    t.remove(QLatin1Char('\''));
    switch (Rijen[rij].wijziging) {
    case Wijziging::Klein:
        return t.toLower();
    case Wijziging::Groot:
        return t.toUpper();
    case Wijziging::GrootGetrimd:
        return t.toUpper().trimmed();
    case Wijziging::Getrimd:
        return t.trimmed();
    case Wijziging::Percentage: {
        // Prompt characters count as zeros, and a text that is no number, the empty one included,
        // gives "0.00".
        t.replace(QLatin1Char('_'), QLatin1Char('0'));
        bool ok = false;
        const double d = QString(t).replace(DecimaalTeken, QStringLiteral(".")).toDouble(&ok);
        if (!ok) return QStringLiteral("0.00");
        // Above 100 the decimal sign is taken to be left out: "1250" becomes 12.5. Exactly 100
        // stays 100. Other values keep their digits as typed, with a point for the decimal sign.
        return d > 100 ? QString::number(d / 100) : QString(t).replace(DecimaalTeken, QStringLiteral("."));
    }
    case Wijziging::Geen:
        break;
    }
    return t;
}

// False, with a notice, when the database holds opening-balance invoices that bar this year. A
// text that is no year, or a closed database, gives true: there is nothing to compare, and callers
// that need a real year test isJaar themselves.
bool frmAdministratieKenmerken::IsBoekjaarHoogGenoeg(const QString& jaar) {
    if (!isJaar(jaar) || !DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return true;
    // Opening-balance invoices that no other line of their kind carries are of an earlier year.
    if (mutatieboeken::HeeftBeginbalansFactuurVanaf(*DatabaseVerbinding, jaar.trimmed().toInt())) {
        GroeneMededeling(QString::fromUtf8(MeldingJaarTeLaag));
        return false;
    }
    return true;
}

// Enter on the current row: its checks, then the next row. False when the row keeps the focus.
bool frmAdministratieKenmerken::EnterOpRij() {
    const int r = HuidigVeld;
    QString waarde = Waarde(r);
    if (r == GPercentage) waarde.replace(QLatin1Char('.'), DecimaalTeken); // shown with the user's sign
    // The box now shows the value as it would be saved, for instance a firm's name in capitals,
    // and the checks below read that text.
    Text1[r]->setText(waarde);
    if (r == Boekjaar) {
        const QString jaar = Text1[Boekjaar]->text();
        if (!isJaar(jaar)) return false;
        if (!IsBoekjaarHoogGenoeg(jaar)) return false;
        const QString eind = Text1[PeriodeTot]->text();
        if (!isDatum(eind)) {
            RodeMededeling(QString::fromUtf8(MeldingEindeGeenDatum));
            return false;
        }
        // The end date only moves up, never back: for year 2025, 31-12-2024 becomes 31-12-2025,
        // while an end in 2026 stays.
        if (eind.mid(6, 4).toInt() < jaar.trimmed().toInt())
            Text1[PeriodeTot]->setText(eind.left(6) + jaar.trimmed());
    } else if ((r == PeriodeVan || r == PeriodeTot) && DatabaseVerbinding &&
               mutatieboeken::AantalRegels(*DatabaseVerbinding) > 0) {
        const QDate d = QDate::fromString(Text1[r]->text(), QStringLiteral("dd-MM-yyyy"));
        // Once there are bookings, a date that does not exist keeps the row open. Without bookings
        // it passes here and is stopped in Opslaan.
        if (!d.isValid()) return false;
        const auto g = r == PeriodeVan ? mutatieboeken::EersteDatum(*DatabaseVerbinding)
                                       : mutatieboeken::LaatsteDatum(*DatabaseVerbinding);
        // Bookings outside the period give a warning, not a refusal: with a first booking on
        // 15-01-2025 and a start of 01-02-2025 the red notice appears and the next row still
        // opens.
        if (g && (r == PeriodeVan ? *g < d : *g > d))
            RodeMededeling(QString::fromUtf8(r == PeriodeVan ? MeldingVoorBegin : MeldingNaEinde));
        else
            MDIForm1::Instance().VerwijderMededeling();
    }
    // The last row has no next one, so Enter leads on to the save button.
    if (r == GPercentage) {
        Command1[Wijzigen]->setFocus();
        return true;
    }
    GaNaarRij(r + 1);
    return true;
}

// Carries out the keys eventFilter picks out of the editor. A key added here must be added to the
// condition there too, or it goes to the text instead.
void frmAdministratieKenmerken::Toets(int key, Qt::KeyboardModifiers mod) {
    const int r = HuidigVeld;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        HuidigeActie = QStringLiteral("Wijzigen");
        // A refused row is opened again, which shows its adjusted text, selected and ready to be
        // typed over.
        if (!EnterOpRij()) GaNaarRij(HuidigVeld);
    } else if (key == Qt::Key_Escape) {
        // Esc gives up the changes of this row only, then goes one row back; from the year row it
        // closes the screen. HuidigeActie is emptied first there, so a wrong period date cannot
        // hold the screen open.
        Text1[r]->setText(GeladenTeksten.value(r));
        if (r == Boekjaar) {
            HuidigeActie.clear();
            Unload();
        } else {
            GaNaarRij(r - 1);
        }
    } else if (key == Qt::Key_Up) {
        MDIForm1::Instance().VerwijderMededeling();
        GaNaarRij(r - 1);
    } else if (key == Qt::Key_Down) {
        MDIForm1::Instance().VerwijderMededeling();
        GaNaarRij(r + 1);
    } else if (key == Qt::Key_A && (mod & Qt::ControlModifier)) {
        Command1[Afsluiten]->setFocus();
    } else if (key == Qt::Key_W && ((mod & Qt::ControlModifier) || r == Boekjaar)) {
        Command1[Wijzigen]->setFocus();
    } else if (key == Qt::Key_F1) {
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"),
                                QStringLiteral("KELKenmerkenvandezeAdministratie.htm"));
    }
}

// Checks, fills the globals, writes, then brings the rest up to date. False means the settings
// were not stored. The checks come before the first assignment, so a refused save leaves the
// globals as they were.
bool frmAdministratieKenmerken::Opslaan() {
    const QString jaar = Text1[Boekjaar]->text().trimmed();
    if (!isJaar(jaar)) {
        MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingOngeldigJaar), Kleur::Rood, Kleur::Wit, 1);
        return false;
    }
    const QString van = Text1[PeriodeVan]->text(), tot = Text1[PeriodeTot]->text();
    // A period that is no date (31-02-2025) is refused here as at closing: stored, it would
    // keep the administration from opening.
    if (!isDatum(van)) {
        GroeneMededeling(QString::fromUtf8(MeldingBeginFormaat));
        return false;
    }
    if (!isDatum(tot)) {
        GroeneMededeling(QString::fromUtf8(MeldingEindFormaat));
        return false;
    }
    // Both sides are four digits here, so comparing text gives the order of the years. Year 2025
    // fits a period from 01-07-2024 to 30-06-2025; 2023 and 2026 do not.
    if (jaar > tot.mid(6, 4) || jaar < van.mid(6, 4)) {
        MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingJaarBuitenPeriode), Kleur::Rood, Kleur::Wit,
                                        1);
        return false;
    }
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return false;
    HuidigeActie = QStringLiteral("Wijzigen");
    // The settings as they were, should the write fail.
    AdminKenmerken kenmerken;
    // Read before the write: afterwards the stored year would equal the new one and the change
    // could no longer be seen.
    const QString opgeslagenJaar = AdminKenmerken::OpgeslagenBoekjaar(*DatabaseVerbinding);
    // From here until the write succeeds the globals run ahead of the database.
    // ReplaceAdminKenmerken gets no values passed, so they must all be set before it is called.
    AdminBoekjaar = Waarde(Boekjaar);
    BoekingsPeriodeVan = Waarde(PeriodeVan);
    BoekingsPeriodeTot = Waarde(PeriodeTot);
    BedrijfsNaam = Waarde(Bedrijf);
    BedrijfsAdres = Waarde(Adres);
    BedrijfsPostcode = Waarde(Postcode);
    BedrijfsPlaats = Waarde(Plaats);
    BedrijfsPBAdres = Waarde(PBAdres);
    BedrijfsPBPostcode = Waarde(PBPostcode);
    BedrijfsPBPlaats = Waarde(PBPlaats);
    BedrijfsTelefoon = Waarde(Telefoon);
    BedrijfsTelefax = Waarde(Telefax);
    // Numbers are stored without the separators and prompt characters of their masks.
    BedrijfsBankRekening = zonderMasker(Waarde(Bankrekening));
    BedrijfsGiroRekening = zonderMasker(Waarde(Giro));
    BedrijfsKvKNummer = zonderMasker(Waarde(KvK));
    BedrijfsBTWNummer = zonderMasker(Waarde(BtwNummer));
    DebGRekening = zonderMasker(Waarde(GRekening));
    DebGPercentage = Waarde(GPercentage);
    if (!kenmerken.ReplaceAdminKenmerken()) {
        // The error text is taken before the settings are read again, as that uses the database
        // too and could replace it.
        const QString fout = DatabaseVerbinding->LastError();
        kenmerken.GetAdministratieKenmerken(); // memory back to what is stored
        RodeMededeling(QStringLiteral("De administratiegegevens zijn NIET opgeslagen (%1).").arg(fout));
        return false;
    }
    // A new administration's invoices carry the firm's details from the first one on.
    const bool kopRegelsOk = KopHoofdenVoetRegels::VulLegeKopRegels();
    const QString kopFout = kopRegelsOk ? QString() : DatabaseVerbinding->LastError();
    if (opgeslagenJaar.trimmed() != AdminBoekjaar.trimmed())
        RodeMededeling(QString::fromUtf8(MeldingNietBerekend));
    // The home screen is refreshed only if it is open; without it the cast gives null and the step
    // is skipped.
    if (auto* thuis =
            qobject_cast<frmBoekhouding*>(FormRegistry::FindByName(QStringLiteral("frmBoekhouding"))))
        thuis->VulInformatie();
    // From now on Esc returns to the saved texts instead of those from the opening of the screen.
    for (int r = 0; r < AantalRijen; ++r)
        GeladenTeksten[r] = Text1[r]->text();
    if (!kopRegelsOk)
        RodeMededeling(QStringLiteral("De kopregels van de factuur zijn niet gevuld (%1).").arg(kopFout));
    else
        GroeneMededeling(QString::fromUtf8(MeldingOpgeslagen));
    return true;
}

// False keeps the screen open. Without a pending HuidigeActie the dates are not looked at, so a
// stored period that is wrong does not lock in a user who changed nothing.
bool frmAdministratieKenmerken::Form_QueryUnload() {
    if (!HuidigeActie.isEmpty()) {
        if (!isDatum(Text1[PeriodeVan]->text())) {
            GroeneMededeling(QString::fromUtf8(MeldingBeginFormaat));
            return false;
        }
        if (!isDatum(Text1[PeriodeTot]->text())) {
            GroeneMededeling(QString::fromUtf8(MeldingEindFormaat));
            return false;
        }
        MDIForm1::Instance().VerwijderMededeling();
    }
    return true;
}

void frmAdministratieKenmerken::Form_Unload() {
    // The chooser's list writes the summary anew from the stored row.
    const QString map = AdministratieOverzicht::MapVan(HuidigeDatabaseDir, AdministratieMap);
    // Removed on every close, saved or not; with no folder found there is no summary to point at.
    if (!map.isEmpty()) QFile::remove(AdministratieOverzicht::SamenvattingVan(HuidigeDatabaseDir, map));
    // Judged by the globals, thus by the period last loaded or saved, not by what stands in the
    // boxes.
    if (isDatum(BoekingsPeriodeVan) && isDatum(BoekingsPeriodeTot)) FoutePeriodeDatums = false;
    HuidigeActie.clear();
}

// Sees the events of the editor, the row boxes and the two buttons before they do; true means the
// event is used up. What is not handled goes on to Form.
bool frmAdministratieKenmerken::eventFilter(QObject* watched, QEvent* event) {
    // A period date typed to its end is judged at once; a wrong one puts the caret back on the
    // year's last two digits. Only a key that edits counts: the release of Enter or an arrow
    // belongs to the row that was left.
    const auto bewerkt = [](const QKeyEvent* ke) {
        return ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete ||
               (!ke->text().isEmpty() && ke->text()[0].isPrint());
    };
    if (event->type() == QEvent::KeyRelease && watched == MaskEdBox1 &&
        bewerkt(static_cast<QKeyEvent*>(event)) &&
        (HuidigVeld == PeriodeVan || HuidigVeld == PeriodeTot) && MaskEdBox1->cursorPosition() == 10) {
        if (isDatum(MaskEdBox1->text())) {
            MDIForm1::Instance().VerwijderMededeling();
        } else {
            // Between the third and fourth digit of the year's end, position 8 lies before the
            // last two: in 31-12-20|25 the next two digits typed replace "25", since the key
            // handling below selects the character at the caret.
            MaskEdBox1->setCursorPosition(8);
            RodeMededeling(QString::fromUtf8(MeldingOnjuisteDatum));
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (watched == MaskEdBox1) {
            const int k = ke->key();
            // An Alt key belongs to the menus, never to the row's text.
            if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier)) {
                // Ctrl and Alt together do not come here: Windows reports AltGr that way, and it
                // may be part of typing a character.
                MenuMetAlt(ke);
                return true;
            }
            // A masked row is typed over as a template: the character at the caret (past a
            // separator) is replaced; a separator typed is the mask's, not the user's.
            if (const QString masker = QString::fromLatin1(Rijen[HuidigVeld].masker);
                !masker.isEmpty() && !ke->text().isEmpty() && ke->text()[0].isPrint() &&
                !(ke->modifiers() & Qt::ControlModifier)) {
                if (!ke->text()[0].isLetterOrNumber()) return true;
                // A selection is replaced by the line edit itself, so a freshly opened row is
                // typed over whole.
                if (!MaskEdBox1->hasSelectedText()) {
                    const QString t = MaskEdBox1->text();
                    int p = MaskEdBox1->cursorPosition();
                    while (p < t.size() && !t[p].isLetterOrNumber())
                        ++p;
                    // Selecting the one character makes the key replace it rather than insert. In
                    // "01-01-2025" with the caret at 2, a 3 passes the hyphen and gives
                    // "01-31-2025". At the end of the text nothing is selected and the key adds a
                    // character.
                    if (p < t.size()) MaskEdBox1->setSelection(p, 1);
                }
            }
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Up ||
                k == Qt::Key_Down || k == Qt::Key_F1 ||
                ((k == Qt::Key_A || k == Qt::Key_W) && (ke->modifiers() & Qt::ControlModifier)) ||
                (k == Qt::Key_W && HuidigVeld == Boekjaar)) {
                // Used up here, so the line edit does not act on it as well: Ctrl+A would
                // otherwise select the text instead of going to the close button.
                Toets(k, ke->modifiers());
                return true;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (watched != Command1[i]) continue;
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                Command1[i]->click();
                return true;
            }
            if (ke->key() == Qt::Key_Escape) {
                // Unlike a click on the close button, this leaves HuidigeActie as it is, so after
                // a change the period dates are still checked.
                Unload();
                return true;
            }
            if (ke->modifiers() & Qt::ControlModifier) {
                if (ke->key() == Qt::Key_A) Command1[Afsluiten]->setFocus();
                if (ke->key() == Qt::Key_W) Command1[Wijzigen]->setFocus();
                // Other Ctrl combinations are not used up here and are left to the button.
                return ke->key() == Qt::Key_A || ke->key() == Qt::Key_W;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        for (int r = 0; r < AantalRijen; ++r)
            if (watched == Text1[r]) {
                // GaNaarRij hands the focus on to the editor, so a row box does not keep it. The
                // editor is no row box, so this does not repeat itself.
                GaNaarRij(r);
                return true;
            }
    }
    return Form::eventFilter(watched, event);
}

// Opens the menu that belongs to an Alt key pressed in the editor. Keys other than letters and
// digits open nothing, and the caller uses them up all the same.
void frmAdministratieKenmerken::MenuMetAlt(const QKeyEvent* ke) {
    const int k = ke->key();
    const QChar letter = k >= Qt::Key_A && k <= Qt::Key_Z   ? QChar(char16_t('a' + (k - Qt::Key_A)))
                         : k >= Qt::Key_0 && k <= Qt::Key_9 ? QChar(char16_t('0' + (k - Qt::Key_0)))
                                                            : QChar();
    QMenuBar* balk = MDIForm1::Instance().menuBar();
    if (letter.isNull() || !balk) return;
    // The menu of the letter: its marked letter, else its first (as the home screen's keys).
    for (QAction* a : balk->actions()) {
        const QString t = a->text();
        // Without a mark indexOf gives -1 and i becomes 0, the first letter; with "&Bestand" it
        // becomes 1, the B behind the mark.
        const qsizetype i = t.indexOf(QLatin1Char('&')) + 1;
        if (a->isVisible() && a->isEnabled() && i < t.size() && t[i].toLower() == letter) {
            balk->setActiveAction(a);
            // Closed without a choice (Esc), the menu gives the keyboard back to the row.
            if (QMenu* m = a->menu())
                connect(
                    m, &QMenu::aboutToHide, this,
                    [this] {
                        // The row takes the keyboard back only if the screen is still visible and
                        // no other popup is open, so a next menu or a dialog's list is not robbed
                        // of it. The connection serves once; otherwise each opening would add
                        // another.
                        platform::ToetsTempo::NaDezeToets(this, [this] {
                            if (!isVisible() || QApplication::activePopupWidget()) return;
                            window()->activateWindow();
                            GaNaarRij(HuidigVeld);
                        });
                    },
                    Qt::SingleShotConnection);
            return;
        }
    }
}

QString frmAdministratieKenmerken::MeldingAlleenInBeginbalans(qint64 factuur) {
    return QStringLiteral("Zorg dat factuurnr %1 niet alleen voorkomt in de beginbalans.").arg(factuur);
}

QString frmAdministratieKenmerken::DatumBeginJaar(const QString& jaar) {
    return QStringLiteral("01-01-") + jaar;
}

// "2025" gives 31-12-2024. The text must be a number: one that cannot be read counts as 0 and
// leads to year -1.
QString frmAdministratieKenmerken::DatumEindVorigJaar(const QString& jaar) {
    return QStringLiteral("31-12-%1").arg(jaar.trimmed().toLongLong() - 1);
}

// Returns true only when the backup was made; a failure is shown in red with its reason. A
// database that is not open gives false without a notice.
bool frmAdministratieKenmerken::MaakBackupAan() {
    using namespace module1ext;
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return false;
    QString map = QDir::cleanPath(HuidigeDatabaseDir.trimmed());
    // The subfolder is added unless "Database" already occurs somewhere in the path, in that
    // spelling: C:/Boek becomes C:/Boek/Database.
    if (!map.contains(QLatin1String("Database"))) map = QDir(map).filePath(QStringLiteral("Database"));
    GroeneMededeling(QStringLiteral("Even geduld alstublieft... De backup wordt nu gemaakt..."));
    const auto u =
        AdminBackup::MaakBackup(*DatabaseVerbinding, DatabaseVerbinding->Path(),
                                QDir(map).filePath(AdministratieMap.trimmed()), QDateTime::currentDateTime());
    if (!u.gelukt) {
        RodeMededeling(QStringLiteral("De backup van de administratie is NIET gemaakt (") + u.fout +
                       QStringLiteral(")."));
        return false;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return true;
}

// Runs the rebuild and turns its outcome into a notice. It uses the year in the globals, so a year
// typed but not yet saved does not count.
void frmAdministratieKenmerken::MaakBeginbalansOpnieuwAan() {
    using namespace module1ext;
    using U = BeginbalansOpbouw::Herbouw::Uitkomst;
    if (!DatabaseVerbinding) return;
    GroeneMededeling(QString::fromUtf8(MeldingHerbouwBezig));
    const auto h = BeginbalansOpbouw::MaakOpnieuw(*DatabaseVerbinding, AdminBoekjaar.trimmed().toInt());
    // The busy notice stands until a case replaces or removes it. There is no default, so a new
    // outcome needs a case of its own here.
    switch (h.uitkomst) {
    case U::Gemaakt:
        GroeneMededeling(QString::fromUtf8(MeldingHerbouwKlaar));
        break;
    case U::Geweigerd:
        GroeneMededeling(MeldingAlleenInBeginbalans(h.factuur));
        break;
    // Nothing to rebuild is no error: the busy notice just goes away.
    case U::GeenRegels:
        MDIForm1::Instance().VerwijderMededeling();
        break;
    case U::GeenDagboek:
    case U::GeenVerzamelrekening:
    case U::Mislukt:
        // Two of the failures have a fixed reason; for Mislukt the text comes from the rebuild
        // itself.
        RodeMededeling(QStringLiteral("De beginbalans is niet opnieuw aangemaakt (%1).")
                           .arg(h.uitkomst == U::GeenDagboek ? QStringLiteral("geen dagboek van soort B")
                                : h.uitkomst == U::GeenVerzamelrekening
                                    ? QStringLiteral("geen verzamelrekening")
                                    : h.fout));
        break;
    }
}
