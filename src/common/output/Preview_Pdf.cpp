// PDF files made of page bitmaps: one bitmap per A4 page, 1 cm from the left and the top, 19 cm
// wide (the route list's below its caption line), opening at 100 %. The file is written under a
// temporary name and takes its name in one rename.
#include "common/output/Preview.h"

#include "platform/DocumentOpener.h"
#include "platform/FileRights.h"
#include "platform/PdfOpenActie.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace Preview {

namespace {

constexpr double CmPerInch = 2.54;

// Places a bitmap file on the current PDF page: 1 cm from the left and the top, 19 cm wide, its
// height from its proportions. A missing or unreadable bitmap leaves the page empty.
void DrawImage(QPainter& p, const QPdfWriter& pdf, const QString& bitmap, double bovenCm = 1.0) {
    const QImage beeld(bitmap);
    if (beeld.isNull()) return;
    const double perCm = pdf.resolution() / CmPerInch;
    // The page less 1 cm either side: 19 cm on portrait A4, 27.7 on a landscape page.
    const double breed = pdf.pageLayout().fullRect(QPageLayout::Millimeter).width() / 10.0 - 2.0;
    const double hoog = breed * beeld.height() / beeld.width();
    p.drawImage(QRectF(1.0 * perCm, bovenCm * perCm, breed * perCm, hoog * perCm), beeld);
}

// The screen's caption as the line above its picture, 1 cm from the left and the top (the
// route list's caption names the firm, the mechanic and the date). Returns where the picture
// starts, in cm from the top.
double DrawCaption(QPainter& p, const QPdfWriter& pdf, const QString& caption) {
    const double perCm = pdf.resolution() / CmPerInch;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11);
    f.setBold(true);
    p.save();
    p.setFont(f);
    const QRectF plek(1.0 * perCm, 1.0 * perCm, 19.0 * perCm, 0.8 * perCm);
    p.drawText(plek, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    p.restore();
    return 1.9;
}

// The service product's bitmap path with the name cleaned: no slash, comma or double quote, no
// blank beside an underscore. The folders stay as they are.
QString SchoonPad(const QString& pad) {
    const QFileInfo fi(pad);
    QString naam = fi.fileName();
    naam.remove(QLatin1Char('/')).remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    naam.replace(QLatin1String(" _"), QLatin1String("_")).replace(QLatin1String("_ "), QLatin1String("_"));
    return QDir(fi.path()).filePath(naam);
}

// The PDF of a bitmap in the mail folder: the program folder, then the path from the mail
// folder up to ".bmp", then ".pdf" (the mail folder's name in any letter case).
QString PdfVoorBitmap(const QString& pad) {
    const QString map = QStringLiteral("/mail-map/");
    const int begin = pad.indexOf(map, 0, Qt::CaseInsensitive);
    const int bmp = pad.indexOf(QLatin1String(".bmp"), begin < 0 ? 0 : begin, Qt::CaseInsensitive);
    const QString zonder = bmp < 0 ? pad : pad.left(bmp);
    if (begin < 0) return zonder + QStringLiteral(".pdf");
    return QDir(platform::ProgramFolder::Path()).path() + zonder.mid(begin) + QStringLiteral(".pdf");
}

Form* SchermOpNaam(const QString& naam) {
    return MenuRoute::Scherm(naam);
}

// One page of the service report: the report screen shows machine page n, is captured twice
// (its upper and its lower half) into the page bitmap, and turns to the next page.
void ServiceRapportPaginaNaarPDF(int n, QPainter& p, const QPdfWriter& pdf, int aantal, const QString& pad) {
    if (Form* pre = SchermOpNaam(QString(SchermNaam::frmPreServiceRapport)))
        pre->setProperty("cpPaginaNr", n);
    Form* rapport = SchermOpNaam(QString(SchermNaam::frmServiceRapport));
    if (rapport) {
        rapport->setFocus();
        QMetaObject::invokeMethod(rapport, "CreateServiceRapport", Qt::DirectConnection);
        QWidget* w = rapport->Venster();
        w->move(w->x(), -platform::Twips::ToPixels(6750));
        rapport->setFocus();
        QMetaObject::invokeMethod(rapport, "CreateServiceRapport", Qt::DirectConnection);
        w->move(w->x(), 0);
    }
    QString bitmap = pad;
    bitmap.remove(QLatin1Char(','));
    if (aantal > 1) bitmap = bitmap.chopped(5) + QString::number(n) + QStringLiteral(".bmp");
    DrawImage(p, pdf, bitmap);
    if (rapport)
        if (auto* volgende = rapport->findChild<QAbstractButton*>(QStringLiteral("NextPage")))
            volgende->click();
    QFile::remove(bitmap);
}

void RodeMelding(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Rood, Kleur::Wit, 0);
}

} // namespace

bool IsBestandInGebruik(const QString& pad) {
    const QFileInfo fi(pad);
    if (fi.exists() && !(fi.isFile() && fi.isWritable())) {
        RodeMelding(QString::fromUtf8(MeldingInGebruik));
        return true;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return false;
}

void MaakPDF(QWidget* form, QString& bitmapPad) {
    const bool service = MDIForm1::Instance().Tag == QLatin1String(TagService);
    const QString naam = form ? form->objectName() : QString();
    QString doel;
    if (!service) {
        doel = WerkBestand(QString::fromLatin1(AfdrukPdf));
    } else {
        bitmapPad = SchoonPad(bitmapPad);
        doel = PdfVoorBitmap(bitmapPad);
    }
    if (IsBestandInGebruik(doel)) return;

    platform::FileRights::PrivateSaveFile bestand(doel);
    if (!bestand.open(QIODevice::WriteOnly)) {
        MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingPdfBestaat), Kleur::Groen, Kleur::Zwart, 0);
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();

    int aantal = 0;
    if (!service)
        aantal = form ? form->property("cpAantalPages").toInt() : 0;
    else if (naam == SchermNaam::frmPreServiceRapport)
        aantal = form->property("TotaalRapportPaginas").toInt();
    else if (naam == QLatin1String("frmRoutelijstNew"))
        aantal = 1;

    // The writer's document is finished in memory first: the open action goes into it after.
    QBuffer werk;
    werk.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&werk);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // A preview page laid out on landscape paper gets a landscape page.
        auto orientatie = [&](int n) {
            const QSize maat = service ? QSize() : QImageReader(WerkBestand(QStringLiteral("Afdruk%1.bmp").arg(n))).size();
            return maat.width() > maat.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
        };
        pdf.setPageOrientation(orientatie(1));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Brookvaltimers"));
        QPainter p;
        if (!p.begin(&pdf)) {
            bestand.cancelWriting();
            MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingPdfBestaat), Kleur::Groen, Kleur::Zwart,
                                            0);
            return;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int n = 1; n <= aantal; ++n) {
            if (n > 1) {
                pdf.setPageOrientation(orientatie(n));
                pdf.newPage();
            }
            if (!service)
                DrawImage(p, pdf, WerkBestand(QStringLiteral("Afdruk%1.bmp").arg(n)));
            else if (naam == SchermNaam::frmPreServiceRapport)
                ServiceRapportPaginaNaarPDF(n, p, pdf, aantal, bitmapPad);
            else if (naam == QLatin1String("frmRoutelijstNew"))
                DrawImage(p, pdf, bitmapPad, DrawCaption(p, pdf, form->windowTitle()));
        }
        p.end();
    }
    // Without qpdf's library the document keeps the viewer's own zoom.
    const QByteArray document = platform::PdfOpenActie::OpHonderdProcent(werk.data()).value_or(werk.data());
    if (bestand.write(document) != document.size() || !bestand.commit()) {
        RodeMelding(QString::fromUtf8(MeldingInGebruik));
        return;
    }

    // A report of several pages was named after its first page's bitmap ("...1.pdf"): it takes
    // the name without the 1, replacing an older file of that name in one step.
    if (service && aantal > 1 && doel.endsWith(QLatin1String("1.pdf"))) {
        const QString basis = doel.chopped(5) + QStringLiteral(".pdf");
        if (std::rename(QFile::encodeName(doel).constData(), QFile::encodeName(basis).constData()) != 0)
            RodeMelding(
                QStringLiteral("Het bestand %1 kan niet worden vervangen; het nieuwe PDF-bestand heet %2.")
                    .arg(QFileInfo(basis).fileName(), QFileInfo(doel).fileName()));
    }
    if (!service) platform::DocumentOpener::Open(doel);
}

} // namespace Preview
