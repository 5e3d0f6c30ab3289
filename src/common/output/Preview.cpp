#include "common/output/Preview.h"

#include "common/output/Afdrukker.h"
#include "common/output/frmPreview.h"
#include "platform/FileRights.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QFile>
#include <algorithm>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QTabBar>

namespace Preview {

namespace {

// The report text that the menu code puts into the preview; nullopt leaves the text the preview
// already holds (a code outside the table).
std::optional<QString> TekstVoorCode(const QString& code, const QString& sub) {
    const QString& t = module1ext::AfdrukTekst;
    auto is = [&](const char* c) { return code == QLatin1String(c); };
    if (is("menuknop1") || is("menuknop61")) return t;
    if (is("menuknop62")) {
        if (sub == QLatin1String("Brief")) return t;
        if (sub == QLatin1String("Overzicht")) return QStringLiteral("\r\n\r\n") + t;
        return std::nullopt;
    }
    for (const char* c :
         {"menuknop512", "menuknop513", "menuknop522", "menuknop523", "menuknop532", "menuknop533",
          "menuknop514", "menuknop524", "menuknop534", "menuknop113", "menuknop114"})
        if (is(c)) return t;
    if (code.startsWith(QLatin1String("menuknop4")) || code.startsWith(QLatin1String("menuknop10"))) return t;
    return std::nullopt;
}

bool IsBrief() {
    return module1ext::HuidigeMenuKnop == QLatin1String("menuknop62") &&
           module1ext::HuidigeSubKnop == QLatin1String("Brief");
}

double LeesPunten(const QString& tekst) {
    bool ok = false;
    double d = QLocale().toDouble(tekst.trimmed(), &ok);
    if (!ok) d = QLocale::c().toDouble(tekst.trimmed(), &ok);
    return ok ? d : 9;
}

// A dunning letter joins the letters of the run: its text, a form feed behind a letter of at
// most 2650 characters, and CR LF.
bool VoegBriefToe(const QString& tekst) {
    QFile f(WerkBestand(QString::fromLatin1(AfdrukTotaal)));
    // The run's letters hold the firm's debtors: the file is its owner's only from its creation.
    if (!platform::FileRights::CreatePrivate(f.fileName()) ||
        !f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Every letter ends its page, however long it is; the run's end drops the last page end.
    QString brief = tekst;
    brief += QChar(12);
    brief += QStringLiteral("\r\n");
    const QByteArray b = brief.toUtf8();
    return f.write(b) == b.size();
}

} // namespace

void ToonAfdruk() {
    ToonAfdruk(FormRegistry::Get<frmPreview>());
}

int KiesOrientatie(RapportOpmaak& box, int links) {
    // A line that wraps puts its end under the start of the next (the passiva amounts of a balance
    // sheet under its activa names): every line stays whole, on portrait paper when it fits,
    // else on landscape paper, and at a smaller size when even that is too narrow.
    auto past = [&](int orientatie, double punten) {
        Afdrukker::ZetOrientatie(orientatie);
        return box.BreedsteRegel(punten) <= Afdrukker::PaginaTwips().width() - links;
    };
    if (past(1, box.Punten())) return 1;
    double punten = box.Punten();
    while (!past(2, punten) && punten > KleinstePunten)
        punten = std::max(KleinstePunten, punten - 0.5);
    box.ZetPunten(punten);
    return 2;
}

void ToonAfdruk(frmPreview& scherm) {
    using namespace module1ext;
    scherm.Load(); // the first use of the screen loads it
    scherm.Hide();
    scherm.Venster()->move(scherm.Venster()->x(), 0);

    scherm.GetFontGrootte();
    if (HuidigeFontGrootte == 0) {
        HuidigeFontGrootte = 9;
        scherm.SaveFontGrootte();
    }
    scherm.Label1->setText(QLocale().toString(HuidigeFontGrootte));

    RapportOpmaak& box = scherm.RichTextBox1;
    // A word-processor file still being written may read the text the box lets go of here.
    WachtOpWerkRtf();
    const auto tekst = TekstVoorCode(HuidigeMenuKnop, HuidigeSubKnop);
    const bool uitAfdrukTekst = tekst && tekst->constData() == AfdrukTekst.constData();
    if (tekst) box.ZetTekst(*tekst);
    box.ZetLettertype(QStringLiteral("Courier New"), LeesPunten(scherm.Label1->text()) / SchermFactor, true);

    // Over the main window's work area, 1000 twips less high.
    SchaalFormulier(scherm);
    auto& main = MDIForm1::Instance();
    const QSize ruimte = main.MdiArea() ? main.MdiArea()->size() : main.size();
    scherm.Venster()->setGeometry(0, 0, ruimte.width(),
                                  std::max(1, ruimte.height() - platform::Twips::ToPixels(1000)));
    box.ZetPunten(LeesPunten(scherm.Label1->text()));

    // The word-processor file is the text as laid out; what cannot be written stops the preview.
    // The layout is of the text as the file holds it.
    const QString rtf = WerkBestand(QString::fromLatin1(AfdrukRtf));
    if (!KanSchrijven(rtf) || !SchrijfWerkRtf(rtf, box.AlsRtf())) {
        MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingRtfOpen), Kleur::Groen, Kleur::Zwart, 0);
        return;
    }
    box.AlsGelezen();
    // A long report is read from a temporary file while it is shown; the report screen's copy
    // becomes a view of it, so the text is not held in memory twice, nor at all.
    if (box.Tekst().size() >= LangeTekst) {
        if (!box.NaarBestand()) {
            MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingTijdelijkBestand), Kleur::Groen, Kleur::Zwart, 0);
            return;
        }
        if (uitAfdrukTekst) AfdrukTekst = box.Tekst();
    }

    MaakPaginas(scherm, 1000, 1000, 1, 1000, KiesOrientatie(box, 1000));
    scherm.ZetExcelVoorRapport();

    scherm.Show();
    // Its first showing places a frame at the size it had before it was filled: over the work
    // area again.
    scherm.Venster()->setGeometry(0, 0, ruimte.width(),
                                  std::max(1, ruimte.height() - platform::Twips::ToPixels(1000)));
    scherm.setFocus();

    // A letter that cannot join the run would be missing from the run's print without a word.
    if (IsBrief() && !VoegBriefToe(box.Tekst())) MeldAfdrukAfgebroken();
}

void LaatTekst(frmPreview& scherm) {
    RapportOpmaak& box = scherm.RichTextBox1;
    if (!box.OpSchijf()) return;
    WachtOpWerkRtf();
    if (module1ext::AfdrukTekst.constData() == box.Tekst().constData()) module1ext::AfdrukTekst.clear();
    box.Laat();
}

void MaakPaginas(frmPreview& scherm, int links, int boven, int rechts, int onder, int orientatie) {
    Afdrukker::ZetOrientatie(orientatie);
    const QSize papier = Afdrukker::PaginaTwips();
    const QRect teken(links, boven, papier.width() - rechts - links, papier.height() - onder - boven);
    scherm.SizePreview(papier.width(), papier.height());
    // The line width the text wraps at: the paper less the left margin.
    scherm.ZetPaginaTabs(scherm.RichTextBox1.Opmaak(papier, teken, papier.width() - links));
}

void MeldAfdrukAfgebroken() {
    MDIForm1::Instance().Mededeling(QString::fromUtf8(MeldingAfgebroken), Kleur::Groen, Kleur::Zwart, 0);
    Afdrukker::EndDoc();
}

void Reset() {
    // The program's end may leave without Qt's own clean-up, where this wait was left to.
    LaatWerkRtfAf();
    Afdrukker::Reset();
    AfdrukCsvActueel = true;
}

} // namespace Preview
