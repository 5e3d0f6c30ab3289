#include "platform/Twips.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermAanpassing.h"

#include <QStatusBar>

namespace {
int twips(int px) {
    return platform::Twips::FromPixels(px);
}
int pixels(int tw) {
    return platform::Twips::ToPixels(tw);
}
void maakGrootte(Form& f, int breedteTwips, int hoogteTwips) {
    f.Venster()->resize(pixels(breedteTwips), pixels(hoogteTwips));
}
} // namespace

// Fits the home screen into the main window once at start. The home screens' own controls
// (banners, information panel, grid) follow the same sizes when they are there.
void MDIForm1::PasSchermAan() {
    const int hoofdB = twips(width());
    const int hoofdH = twips(height());
    if (Tag == TagService) {
        Form* thuis = HomeScherm();
        if (!thuis) return;
        const QSize beeld = SchermAanpassing::BeeldGrootte();
        if (!beeld.isEmpty() && SchermAanpassing::IsBreedBeeld(beeld.width(), beeld.height())) {
            setWindowTitle(QStringLiteral("De schermaanpasing is gelukt"));
            thuis->PasBreedBeeldAan();
        }
        maakGrootte(*thuis, hoofdB - 100, hoofdH - 100);
    } else if (Tag == TagBoekhouding) {
        Form* thuis = HomeScherm();
        if (!thuis) return;
        const auto b =
            SchermAanpassing::BerekenBoekhouding(hoofdB, hoofdH, twips(statusBar()->height()), isMinimized());
        if (b.overslaan) return;
        maakGrootte(*thuis, b.schermBreedte,
                    b.hoogteGezet ? b.schermHoogte : twips(thuis->Venster()->height()));
    }
}
