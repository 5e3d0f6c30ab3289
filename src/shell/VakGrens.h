#pragma once
// The limit of a typed box: a box takes at most as many characters as its column holds, counted
// as the column counts them (one per code point: an emoji is one, never half of one). What is
// typed beyond it is not taken, and the status bar says so ("Dit vak neemt ten hoogste N tekens;
// wat verder getypt is, staat er niet in.") with a beep; Ctrl+V pastes as much as fits, whole
// characters, line breaks as blanks. So a box never shows more than is stored. The cards of the
// service product, the relation cards and the journal screen use it (the agenda's message box
// its notice); such a box keeps no maxLength, which would cut a longer stored value silently the
// moment it is shown.

#include <QString>
#include <QStringView>

class QKeyEvent;
class QLineEdit;

namespace VakGrens {

// The status-bar message of a full box, and of a full grid column ("In deze kolom passen niet
// meer dan N tekens.").
QString Melding(int tekens);
QString KolomMelding(int tekens);

// The one width rule of every typed box and grid cell: whether `na`, the text a key would leave
// where `voor` stood, may stand in `limiet` characters (0 or less: no limit). It fits, or it is no
// longer than before (a longer value an older file holds is kept, never cut unseen, and can still
// be shortened).
bool PastInKolom(QStringView voor, QStringView na, int limiet, QStringView nietGeteld = {});

// Characters of `tekst` as its column counts them, leaving out those in `nietGeteld` (the points
// a masked box shows between its groups and the store leaves out).
qsizetype Tekens(QStringView tekst, QStringView nietGeteld = {});

// The notice of a full box of `limiet` characters in the status bar, with a beep (for a box
// that cuts its text itself, as a message box of several lines).
void MeldVol(int limiet);

// Whether a key press types a character (printable, no Ctrl or Alt; an emoji's text is both
// halves of its pair, and printable is asked of the character, not a half).
bool IsTeken(const QKeyEvent& toets);
// A key press in `vak`, which takes `limiet` characters (0 or less: no limit). A printable
// character that does not fit is refused with the message, and Ctrl+V pastes as far as it fits:
// true. Any other key is left to the box: false.
bool Toets(QLineEdit& vak, int limiet, const QKeyEvent& toets, QStringView nietGeteld = {});

} // namespace VakGrens
