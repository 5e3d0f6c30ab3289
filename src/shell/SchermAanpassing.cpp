/*
 * Derives the home screen's sizes from the main window's measurements by plain arithmetic,
 * touching no widget, and tells the screen's size and whether it is wide.
 */
#include "shell/SchermAanpassing.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace SchermAanpassing {

Boekhouding BerekenBoekhouding(int hoofdBreedte, int hoofdHoogte, int statusBalkHoogte,
                               bool geminimaliseerd) {
    Boekhouding b;
    if (geminimaliseerd) {
        b.overslaan = true;
        return b;
    }
    b.breedteGezet = true;
    b.schermBreedte = int(std::lround(hoofdBreedte * 0.985));
    // A window no taller than three status bars gets no height, so schermHoogte never becomes zero
    // or negative here.
    if (3 * statusBalkHoogte < hoofdHoogte) {
        b.hoogteGezet = true;
        b.schermHoogte = hoofdHoogte - 3 * statusBalkHoogte;
    }
    b.paneelHoogte = int(std::lround(hoofdHoogte * 0.25));
    b.paneelBreedte = int(std::lround(hoofdBreedte * 0.35));
    b.bannerBreedte = int(std::lround(b.schermBreedte * 0.9));
    const double gridBreedte = b.paneelBreedte;
    for (int r = 0; r < 7; ++r) {
        // With hoofdHoogte 860 the panel is 215: row 0 gets 50, rows 2 to 6 get 25, row 1 stays
        // 100.
        b.rijHoogte[r] = r == 0   ? int(std::lround(b.paneelHoogte / 4.3))
                         : r == 1 ? 100
                                  : int(std::lround(b.paneelHoogte / 8.6));
        b.letterGrootte[r] = r == 0 ? gridBreedte / 225 : r == 1 ? gridBreedte / 425 : gridBreedte / 450;
    }
    return b;
}

bool IsBreedBeeld(int beeldBreedte, int beeldHoogte) {
    if (beeldHoogte <= 0) return false;
    // Exactly 1.5 counts as wide; integer division would turn 1.6 into 1.
    return float(beeldBreedte) / float(beeldHoogte) >= 1.5f;
}

QSize BeeldGrootte() {
    // A set Beeld replaces the real screen until Reset.
    if (Beeld) return Beeld();
    const QScreen* beeld = QGuiApplication::primaryScreen();
    return beeld ? beeld->size() : QSize();
}

void Reset() {
    Beeld = nullptr;
}

} // namespace SchermAanpassing
