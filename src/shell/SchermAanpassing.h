#pragma once
// The sizes with which the main window fits the active product's home screen at start, in
// twips, computed apart from the screens so that the rules can be checked on their own.

#include <QSize>

#include <array>
#include <functional>

namespace SchermAanpassing {

struct Boekhouding {
    bool breedteGezet = false, hoogteGezet = false;
    int schermBreedte = 0, schermHoogte = 0; // the home screen
    int paneelBreedte = 0, paneelHoogte = 0; // the information panel Picture3
    int bannerBreedte = 0;                   // Picture1 and Picture2
    std::array<int, 7> rijHoogte{};          // rows of the information grid
    std::array<double, 7> letterGrootte{};   // points per row
    bool overslaan = false;                  // the main window is minimised
};

// Bookkeeping home screen in a main window of the given size with that status-bar height.
Boekhouding BerekenBoekhouding(int hoofdBreedte, int hoofdHoogte, int statusBalkHoogte, bool geminimaliseerd);

// Service home screen: a display of proportion 1.5 or more counts as wide.
bool IsBreedBeeld(int beeldBreedte, int beeldHoogte);

// The size of the whole display in pixels: the primary screen's, unless a test puts another
// display in its place through `Beeld` (reset with the process state).
QSize BeeldGrootte();
inline std::function<QSize()> Beeld;
void Reset();

} // namespace SchermAanpassing
