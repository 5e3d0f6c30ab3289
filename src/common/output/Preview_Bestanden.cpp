// The report work files of the program folder and their hand-over to the desktop.
#include "common/output/Preview.h"

#include "common/output/Afdrukker.h"
#include "platform/AfdrukModule.h"
#include "common/output/Rtf.h"
#include "platform/CodePage.h"
#include "platform/DocumentOpener.h"
#include "platform/FileRights.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringEncoder>
#include <algorithm>
#include <future>

namespace Preview {

namespace {

bool SchrijfHeel(const QString& pad, const QByteArray& inhoud) {
    if (!KanSchrijven(pad)) return false;
    platform::FileRights::PrivateSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(inhoud) != inhoud.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A text file as written here (UTF-8), or as an older program wrote it (Windows-1252).
QString LeesTekst(const QByteArray& b) {
    return platform::CodePage::Utf8OfWindows1252(b);
}

// A work file in UTF-8 written as its text is made, through a buffer of a fixed size; there only
// once `Klaar` has written all of it.
class Utf8Bestand {
  public:
    explicit Utf8Bestand(const QString& pad) : f_(pad) { goed_ = KanSchrijven(pad) && f_.open(QIODevice::WriteOnly); }
    ~Utf8Bestand() { f_.cancelWriting(); }
    void Bytes(QByteArrayView b) {
        buffer_.append(b);
        if (buffer_.size() >= Vol) Leeg();
    }
    void Tekst(QStringView t) {
        // Whole characters only: a pair of surrogates split over two parts joins in the encoder.
        const qsizetype begin = buffer_.size();
        buffer_.resize(begin + utf8_.requiredSpace(t.size()));
        char* eind = utf8_.appendToBuffer(buffer_.data() + begin, t);
        buffer_.resize(eind - buffer_.constData());
        if (buffer_.size() >= Vol) Leeg();
    }
    bool Goed() const { return goed_; }
    bool Klaar() {
        Leeg();
        return goed_ && f_.commit();
    }

  private:
    static constexpr qsizetype Vol = qsizetype(1) << 18;
    void Leeg() {
        if (goed_ && !buffer_.isEmpty()) goed_ = f_.write(buffer_) == buffer_.size();
        buffer_.resize(0);
    }
    platform::FileRights::PrivateSaveFile f_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
    QByteArray buffer_;
    bool goed_ = false;
};

// Afdruk.rtf of a list screen: the text in Courier New 5 points, not bold. A page end with only
// blanks behind it at the end of the text is left out: the page it opens would stay empty.
class LijstRtf {
  public:
    explicit LijstRtf(const QString& pad) : rtf_(pad, Vorm()) {}
    bool Deel(QStringView t) {
        // Most parts hold no page end: the quick forward search says so before the backward one.
        const qsizetype p = t.contains(QChar(12)) ? t.lastIndexOf(QChar(12)) : -1;
        const auto blanco = [](QStringView v) {
            return std::all_of(v.begin(), v.end(), [](QChar c) { return c.isSpace(); });
        };
        if (p < 0 && !wacht_.isEmpty() && blanco(t)) {
            wacht_ += t;
            return true;
        }
        bool goed = rtf_.Deel(wacht_);
        wacht_.clear();
        if (p >= 0 && blanco(t.sliced(p + 1))) {
            wacht_ = t.sliced(p).toString();
            return goed && rtf_.Deel(t.first(p));
        }
        return goed && rtf_.Deel(t);
    }
    bool Sluit() { return rtf_.Deel(QStringView(wacht_).mid(1)) && rtf_.Sluit(); }

  private:
    static Rtf::Inhoud Vorm() {
        Rtf::Inhoud in;
        in.lettertype = QStringLiteral("Courier New");
        in.punten = 5;
        in.vet = false;
        return in;
    }
    Rtf::Schrijver rtf_;
    QString wacht_; // the text from the last page end on, while only blanks follow it
};

} // namespace

namespace {

// The word-processor file being written beside the preview.
std::future<bool>& WerkRtf() {
    static std::future<bool> f;
    return f;
}

} // namespace

void LaatWerkRtfAf() {
    if (WerkRtf().valid()) WerkRtf().wait();
}

void WachtOpWerkRtf() {
    auto& f = WerkRtf();
    if (!f.valid()) return;
    if (!f.get())
        MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingRtfOpen), Kleur::Groen, Kleur::Zwart, 0);
}

bool SchrijfWerkRtf(const QString& pad, const Rtf::Inhoud& inhoud) {
    WachtOpWerkRtf();
    if (inhoud.tekst.size() < LangeTekst) return Rtf::SchrijfBestand(pad, inhoud);
    static const bool opgeruimd = [] {
        // The program does not end while the file is half written.
        qAddPostRoutine(&LaatWerkRtfAf);
        return true;
    }();
    Q_UNUSED(opgeruimd);
    WerkRtf() = std::async(std::launch::async, [pad, inhoud] {
        const bool goed = Rtf::SchrijfBestand(pad, inhoud);
        // Done: the main thread takes the outcome (and tells a failure) at its next turn.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { WachtOpWerkRtf(); }, Qt::QueuedConnection);
        return goed;
    });
    return true;
}

QString WerkBestand(const QString& naam) {
    if (naam == QLatin1String(AfdrukRtf)) WachtOpWerkRtf();
    return QDir(platform::ProgramFolder::Path()).filePath(naam);
}

bool KanSchrijven(const QString& pad) {
    const QFileInfo fi(pad);
    if (fi.exists()) return fi.isFile() && fi.isWritable();
    const QFileInfo map(fi.absolutePath());
    return map.isDir() && map.isWritable();
}

bool SchrijfAfdrukCsv(const QString& tekst) {
    return SchrijfAfdrukCsv([&tekst](const Schrijf& schrijf) { schrijf(tekst); });
}

bool SchrijfAfdrukTxt(const QString& tekst) {
    if (SchrijfHeel(WerkBestand(QString::fromLatin1(AfdrukTxt)), tekst.toUtf8())) return true;
    MeldAfdrukAfgebroken();
    return false;
}

bool ZetAfdrukTxtOmInRtf() {
    QFile f(WerkBestand(QString::fromLatin1(AfdrukTxt)));
    if (!f.open(QIODevice::ReadOnly)) {
        MeldAfdrukAfgebroken();
        return false;
    }
    const QString tekst = LeesTekst(f.readAll());
    const QString rtf = WerkBestand(QString::fromLatin1(AfdrukRtf));
    if (KanSchrijven(rtf)) {
        LijstRtf uit(rtf);
        if (uit.Deel(tekst) && uit.Sluit()) return true;
    }
    MeldAfdrukAfgebroken();
    return false;
}

bool SchrijfAfdrukCsvGemaakt(const Maak& maak) {
    Utf8Bestand csv(WerkBestand(QString::fromLatin1(AfdrukCsv)));
    csv.Bytes("\xEF\xBB\xBF");
    const bool gemaakt = maak([&csv](QStringView t) { csv.Tekst(t); });
    csv.Tekst(u"\r\n");
    AfdrukCsvActueel = gemaakt && csv.Klaar();
    if (AfdrukCsvActueel) return true;
    MeldAfdrukAfgebroken();
    return false;
}

bool SchrijfAfdrukTxtEnRtfGemaakt(const Maak& maak) {
    const QString rtfPad = WerkBestand(QString::fromLatin1(AfdrukRtf));
    Utf8Bestand txt(WerkBestand(QString::fromLatin1(AfdrukTxt)));
    if (txt.Goed() && KanSchrijven(rtfPad)) {
        LijstRtf rtf(rtfPad);
        bool goed = true;
        const bool gemaakt = maak([&](QStringView t) {
            txt.Tekst(t);
            if (goed) goed = rtf.Deel(t);
        });
        goed = goed && gemaakt;
        // The word-processor file follows the text file, as when it is made from it.
        if (goed && txt.Klaar() && rtf.Sluit()) return true;
    }
    MeldAfdrukAfgebroken();
    return false;
}

void OpenAfdrukInExcel(QWidget* /*form*/) {
    if (!AfdrukCsvActueel) return MeldAfdrukAfgebroken();
    platform::DocumentOpener::Open(WerkBestand(QString::fromLatin1(AfdrukCsv)));
    MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingSpreadsheet), Kleur::Groen, Kleur::Zwart, 0);
}

void OpenAfdrukInWord(QWidget* /*form*/) {
    platform::DocumentOpener::Open(WerkBestand(QString::fromLatin1(AfdrukRtf)));
}

void PrintTekstBestand(QWidget* form) {
    if (!form || MDIForm1::Instance().Tag != QLatin1String(TagService)) return;
    platform::DocumentOpener::Print(WerkBestand(QString::fromLatin1(AfdrukTxt)));
}

bool PrintFormulier(QWidget* form) {
    if (!form) return false;
    if (form->objectName() == SchermNaam::frmServiceRapport &&
        MDIForm1::Instance().Tag == QLatin1String(TagService))
        Afdrukker::ZetOrientatie(1);
    platform::Printer* printer = Afdrukker::Printer();
    if (!printer) return false;
    // The form's image as on a 96-dpi screen, at the same size on paper.
    const QImage beeld = form->grab().toImage();
    const double schaal = printer->Resolutie() / 96.0;
    const QRectF plek(0, 0, beeld.width() * schaal, beeld.height() * schaal);
    // While the caller holds the printer's document open the form goes onto its current page
    // (a report of several pages is one job); otherwise the form is a job of its own.
    if (Afdrukker::DocumentOpen()) {
        Afdrukker::Document()->drawImage(plek, beeld);
        return true;
    }
    QPainter p;
    if (!p.begin(&printer->Apparaat())) return false;
    p.drawImage(plek, beeld);
    return p.end();
}

void BeginBrievenRun() {
    QFile::remove(WerkBestand(QString::fromLatin1(AfdrukTotaal)));
}

bool BrievenNaarAfdruk() {
    const QString totaal = WerkBestand(QString::fromLatin1(AfdrukTotaal));
    QFile f(totaal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    Rtf::Inhoud in;
    in.tekst = LeesTekst(f.readAll());
    f.close();
    in.tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The last letter's page end would leave an empty page behind the run.
    const qsizetype laatste = in.tekst.lastIndexOf(QChar(12));
    if (laatste >= 0 && in.tekst.mid(laatste + 1).trimmed().isEmpty()) in.tekst.remove(laatste, 1);
    in.lettertype = QStringLiteral("Courier New");
    in.vet = true;
    const QString rtf = WerkBestand(QString::fromLatin1(AfdrukRtf));
    if (!KanSchrijven(rtf) || !Rtf::SchrijfBestand(rtf, in)) return false;
    QFile::remove(totaal);
    return true;
}

} // namespace Preview
