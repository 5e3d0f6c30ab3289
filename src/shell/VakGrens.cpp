/*
 * Keeps what is typed or pasted into a line edit within a character limit. Toets has to get a key
 * press before the box does: it carries out a paste itself, works out beforehand what a typed
 * character would leave, and returns true when the box must do nothing more with the key.
 * PastInKolom holds the width rule, Tekens does the counting, and MeldVol shows the refusal
 * through MDIForm1. No state is kept between calls.
 */
#include "shell/VakGrens.h"

#include "shell/MDIForm1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace VakGrens {

namespace {
// Whether a surrogate pair (one character) starts at `i`.
bool paarOp(QStringView t, qsizetype i) {
    return t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate();
}
// Characters still free in the box when its selection is replaced.
qsizetype ruimte(const QLineEdit& vak, int limiet, QStringView nietGeteld) {
    // Replacing the selection frees its characters, so they are added back: with limit 10, ten
    // counted characters in the box and three of them selected, 3 are free. A stored value longer
    // than the limit can bring the sum below zero, which then counts as 0.
    return std::max<qsizetype>(0, limiet - Tekens(vak.text(), nietGeteld) + Tekens(vak.selectedText(), nietGeteld));
}
} // namespace

void MeldVol(int limiet) {
    MDIForm1::Instance().Mededeling(Melding(limiet), Kleur::Rood, Kleur::Wit, 1);
}

QString Melding(int tekens) {
    return QStringLiteral("Dit vak neemt ten hoogste %1 tekens; wat verder getypt is, staat er niet in.").arg(tekens);
}

QString KolomMelding(int tekens) {
    return QStringLiteral("In deze kolom passen niet meer dan %1 tekens.").arg(tekens);
}

bool PastInKolom(QStringView voor, QStringView na, int limiet, QStringView nietGeteld) {
    const qsizetype n = Tekens(na, nietGeteld);
    // With limit 5, going from 8 characters to 7 passes and from 8 to 9 does not.
    return limiet <= 0 || n <= limiet || n <= Tekens(voor, nietGeteld);
}

qsizetype Tekens(QStringView tekst, QStringView nietGeteld) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (paarOp(tekst, i)) {
            ++i;
            ++n;
        } else if (!nietGeteld.contains(tekst.at(i))) {
            ++n;
        }
    }
    return n;
}

bool IsTeken(const QKeyEvent& toets) {
    if (toets.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = toets.text();
    return !t.isEmpty() && QChar::isPrint(paarOp(t, 0) ? QChar::surrogateToUcs4(t.at(0), t.at(1)) : t.at(0).unicode());
}

bool Toets(QLineEdit& vak, int limiet, const QKeyEvent& toets, QStringView nietGeteld) {
    if (toets.matches(QKeySequence::Paste)) {
        QString tekst = QGuiApplication::clipboard()->text();
        tekst.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        // As much as fits, on whole characters; the points left out of the count come along.
        const qsizetype vrij = limiet > 0 ? ruimte(vak, limiet, nietGeteld) : tekst.size();
        qsizetype eind = 0;
        for (qsizetype geteld = 0; eind < tekst.size();) {
            const qsizetype lengte = paarOp(tekst, eind) ? 2 : 1;
            // Uncounted points pass even when no room is left, so the loop ends only at a counted
            // character: with room for 2 and "." uncounted, "1.2.3" is pasted as "1.2.".
            const bool telt = lengte == 2 || !nietGeteld.contains(tekst.at(eind));
            if (telt && geteld == vrij) break;
            geteld += telt ? 1 : 0;
            eind += lengte;
        }
        if (eind < tekst.size()) MeldVol(limiet);
        if (eind > 0) vak.insert(tekst.left(eind));
        return true;
    }
    if (limiet <= 0 || !IsTeken(toets)) return false;
    QString na = vak.text();
    const int plek = vak.hasSelectedText() ? vak.selectionStart() : vak.cursorPosition();
    if (vak.hasSelectedText()) na.remove(plek, vak.selectedText().size());
    na.insert(plek, toets.text());
    // The text in `na` is only a forecast. When it fits, false leaves the actual insertion to the
    // box, so the character is not put in twice.
    if (PastInKolom(vak.text(), na, limiet, nietGeteld)) return false;
    MeldVol(limiet);
    return true;
}

} // namespace VakGrens
