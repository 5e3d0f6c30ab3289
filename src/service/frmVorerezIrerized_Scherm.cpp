#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "service/Klanten.h"
#include "service/ServHis.h"
#include "service/frmVorerezIrerized.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void frmVorerezIrerized::PasBreedBeeldAan() {
    namespace Twips = platform::Twips;
    MSHFlexGrid2->move(Frame2->x(), MSHFlexGrid2->y());
    // Both remarks boxes start where column 1 of the customer card starts (the notes marker
    // keeps its place in the right half of that cell).
    const int kolom = MSHFlexGrid1->x() + MSHFlexGrid1->columnViewportPosition(1) +
                      MSHFlexGrid1->viewport()->x();
    const int verschil = Text1_1->x() - Text1_0->x();
    Text1_0->move(kolom, Text1_0->y());
    Text1_1->move(kolom + verschil, Text1_1->y());
    QFont f(QStringLiteral("Arial Unicode MS"));
    f.setPointSize(8);
    for (int i = 1; i < int(Label3.size()); ++i) {
        Label3[i]->resize(Twips::ToPixels(3400), Twips::ToPixels(225));
        Label3[i]->setFont(f);
    }
    // The picture at the top of the machine side (design: top 0, 1065 high), then the picker.
    constexpr int afbeeldingBoven = 0, afbeeldingHoogte = 1065;
    DTPicker1->move(DTPicker1->x(), Twips::ToPixels(afbeeldingBoven + afbeeldingHoogte) + DTPicker1->height());
    QFont df = DTPicker1->font();
    df.setPointSize(10);
    DTPicker1->setFont(df);
}

QString frmVorerezIrerized::WindowsMap() {
    return platform::ProgramFolder::Path();
}

std::optional<int> frmVorerezIrerized::HerstelServHisDatums() {
    using namespace module1ext;
    if (!DatabaseVerbinding) return std::nullopt;
    const auto hersteld = ServHis::HerstelMaanden();
    if (!hersteld) return std::nullopt;
    const auto bezoeken = Klanten::LaatsteBezoeken();
    if (!bezoeken) return std::nullopt;
    for (const QString& d : *bezoeken)
        if (!d.trimmed().isEmpty() && !IsDatum(d)) OmkeerFunctie(d);
    MDIForm1::Instance().VerwijderMededeling();
    return hersteld;
}
