#pragma once
// Base of the print-engine tests: the bookkeeping main window on screen, the current printer
// printing into a PDF file of the test's own, and helpers to read golden files and PDF files
// (pdfinfo and pdftotext of poppler-utils, qpdf).

#include "common/output/Afdrukker.h"
#include "common/output/Preview.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <vector>

class OutputTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        MDIForm1::Instance().resize(1200, 900);
        MDIForm1::Instance().show();
        MDIForm1::Instance().activateWindow();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        Afdrukker::NaarPdfBestand(PrinterPdf());
    }

    QString PrinterPdf() const { return ScratchPath("printer.pdf"); }
    QString Werk(const QString& naam) const { return Preview::WerkBestand(naam); }

    // The golden files beside this header. A relative __FILE__ is relative to the folder the
    // compiler ran in (the build folder, the parent of the tests' own folder), not to where the
    // test runs: ctest starts it in the tests' folder.
    static QString GoldenMap() {
        const QString hier = QString::fromUtf8(__FILE__);
        if (QFileInfo(hier).isAbsolute()) return QFileInfo(hier).absolutePath() + "/golden";
        for (const QString& basis : {QDir::currentPath(), QCoreApplication::applicationDirPath() + "/..",
                                     QCoreApplication::applicationDirPath()}) {
            const QFileInfo pad(QDir(basis).filePath(hier));
            if (pad.exists()) return pad.absolutePath() + "/golden";
        }
        return QFileInfo(hier).absolutePath() + "/golden";
    }
    static QByteArray Golden(const QString& naam) {
        QFile f(GoldenMap() + "/" + naam);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam.toStdString();
        return f.readAll();
    }
    static QByteArray Lees(const QString& pad) {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What pdfinfo says of the file: "Pages", "Page size", ...; empty when it is no PDF.
    static QString PdfInfo(const QString& pad, const QString& veld) {
        QProcess p;
        p.start("pdfinfo", {pad});
        p.waitForFinished(30000);
        if (p.exitCode() != 0) return {};
        const auto m = QRegularExpression("^" + QRegularExpression::escape(veld) + ":\\s*(.*)$",
                                          QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).trimmed() : QString();
    }
    static int PdfPaginas(const QString& pad) {
        const QString s = PdfInfo(pad, "Pages");
        return s.isEmpty() ? -1 : s.toInt();
    }
    // The words of a PDF with their place (points from the top-left corner), in reading order.
    struct Woord {
        QString tekst;
        double x = 0, y = 0;
    };
    static std::vector<Woord> PdfWoorden(const QString& pad) {
        QProcess p;
        p.start("pdftotext", {"-bbox", pad, "-"});
        p.waitForFinished(30000);
        std::vector<Woord> uit;
        static const QRegularExpression re(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
        auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
        while (it.hasNext()) {
            const auto m = it.next();
            uit.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        return uit;
    }
    // The document's open action as qpdf reads it, with its first page's reference in place of
    // that page ("[eerste pagina, /XYZ, null, null, 1]"); empty when it has none.
    static QString PdfOpenActie(const QString& pad) {
        QProcess p;
        p.start("qpdf", {"--json=2", "--json-key=qpdf", "--json-key=pages", pad});
        p.waitForFinished(30000);
        const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        const QJsonObject objecten = doc["qpdf"].toArray().at(1).toObject();
        const QString root = objecten["trailer"].toObject()["value"].toObject()["/Root"].toString();
        const QJsonValue actie = objecten["obj:" + root].toObject()["value"].toObject()["/OpenAction"];
        if (!actie.isArray()) return {};
        QString tekst = QString::fromUtf8(QJsonDocument(actie.toArray()).toJson(QJsonDocument::Compact));
        const QString eerste = doc["pages"].toArray().at(0).toObject()["object"].toString();
        return eerste.isEmpty() ? tekst : tekst.replace('"' + eerste + '"', "eerste pagina");
    }
    static QString PdfTekst(const QString& pad) {
        QProcess p;
        p.start("pdftotext", {"-layout", pad, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
