#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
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
#include <QSqlQuery>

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
    auto& db = *DatabaseVerbinding;
    int hersteld = 0;
    {
        platform::Transaction tx(db);
        if (!tx.Ok()) return std::nullopt;
        // Visit dates are stored yyyy-mm-dd: characters 6 and 7 are the month. The mended month
        // keeps its two digits, so the date stays one the system reads.
        auto q = db.Query(QStringLiteral("SELECT ID, Field4 FROM ServHis WHERE CAST(substr(Field4, 6, 2) AS "
                                         "INTEGER) > 12"));
        if (!q) return std::nullopt;
        std::vector<std::pair<QVariant, QString>> rijen;
        while (q->next()) {
            const QString d = q->value(1).toString();
            const int maand = d.mid(5, 2).toInt() - 12;
            rijen.emplace_back(q->value(0), d.left(5) + QStringLiteral("%1").arg(maand, 2, 10, QLatin1Char('0')) +
                                                d.mid(7));
        }
        for (const auto& [id, datum] : rijen)
            if (!db.Exec(QStringLiteral("UPDATE ServHis SET Field4 = ? WHERE ID = ?"), {datum, id}))
                return std::nullopt;
        if (!tx.Commit()) return std::nullopt;
        hersteld = int(rijen.size());
    }
    auto q = db.Query(QStringLiteral("SELECT Field28 FROM Klanten"));
    if (!q) return std::nullopt;
    while (q->next()) {
        const QString d = q->value(0).toString();
        if (!d.trimmed().isEmpty() && !IsDatum(d)) OmkeerFunctie(d);
    }
    MDIForm1::Instance().VerwijderMededeling();
    return hersteld;
}
