// The chart-of-accounts screen's prints: the mutation overview of the listed accounts as a
// spreadsheet file or a fixed-column text for the word processor (print chooser), and the chart
// print of the grid's rows (maintenance and picker, "Af&drukken").

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "common/output/Csv.h"
#include "common/output/Preview.h"
#include "common/output/Voortgang.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <limits>

using namespace module1ext;

namespace {

// Used for an empty result and also when reading the lines fails halfway through the text for the
// word processor.
constexpr const char* NietsTePrinten =
    "Er wordt niets geprint, omdat de rekeningnummers niet voorkomen in het mutatiebestand.";
constexpr const char* PrintenKlaar = "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.";

// The company fields come from the globals of the open administration. DrukGrootboekenAf can get
// here without a database connection; TelKop is then skipped and its part of the heading keeps the
// values a new Kop starts with.
GrootboekAfdrukken::Kop kop() {
    GrootboekAfdrukken::Kop k;
    k.bedrijfsnaam = BedrijfsNaam;
    k.adres = BedrijfsAdres;
    k.postcode = BedrijfsPostcode;
    k.plaats = BedrijfsPlaats;
    k.database = HuidigeDatabaseNaam;
    if (DatabaseVerbinding) GrootboekAfdrukken::TelKop(*DatabaseVerbinding, k);
    k.tijdstip = QDateTime::currentDateTime();
    return k;
}

// A work file that cannot be written (the program that has it open, the rights) stops the print
// with the message that tells the user what to do.
bool KanWerkbestand(const char* naam, const char* programma) {
    if (Preview::KanSchrijven(Preview::WerkBestand(QString::fromLatin1(naam)))) return true;
    GroeneMededeling(QStringLiteral("Sluit eerst het nog openstaande %1-bestand af.").arg(QString::fromLatin1(programma)));
    return false;
}

// The bar over status panel 3 runs up to the period's number of lines while a print walks them,
// moved on per account done.
qint64 AantalRegels(const QString& van, const QString& tot) {
    // Without a connection the count is 0, so the bar has nothing to run up to, but the print
    // itself is not stopped by it.
    return DatabaseVerbinding ? GrootboekAfdrukken::AantalRegels(*DatabaseVerbinding, van, tot) : 0;
}
// Turns accounts done into lines done, as the bar counts lines. With 200 lines and 4 accounts, the
// first account moves it to 200 * 1 / 4 = 50 and the third to 150; multiplying first keeps the
// whole-number division from losing the share. With no accounts at all it goes straight to the
// end. A bar without a step function gives an empty function back.
GrootboekAfdrukken::Voortgang PerRekening(Voortgang& balk, qint64 regels) {
    auto stap = balk.Stap();
    if (!stap) return {};
    return [stap, regels](qint64 gedaan, qint64 van) { stap(van > 0 ? regels * gedaan / van : regels); };
}

} // namespace

// The accounts come from the grid, so a search that narrowed the list narrows the print too.
// afdrukBezig_ keeps a second print from starting while this one runs; each way out has to clear
// it, or no print could start again on this screen.
void frmGrootboekenNew::MutatieOverzichtNaarExcel() {
    if (afdrukBezig_ || !DatabaseVerbinding) return;
    afdrukBezig_ = true;
    clsmshflexgrid.SelecteerAlles();
    std::vector<qint64> rekeningen;
    // Row 0 is the heading. A row whose number cell is no number, such as a blank entry row, is
    // passed over, and a fraction is cut off: 1300.7 counts as account 1300.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (const auto g = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(r, Reken)))
            rekeningen.push_back(static_cast<qint64>(std::trunc(*g)));
    // Checked before the lines are collected, because this print writes its file even when there
    // is nothing to report.
    if (!KanWerkbestand(Preview::AfdrukCsv, "excel")) {
        afdrukBezig_ = false;
        return;
    }
    GroeneMededeling(QStringLiteral("De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft."));
    // A period date that cannot be read becomes an empty string, and the print goes on with that
    // as its limit.
    const QString van = MutatieSql::IsoDatum(BoekingsPeriodeVan).value_or(QString());
    const QString tot = MutatieSql::IsoDatum(BoekingsPeriodeTot).value_or(QString());
    const auto o = GrootboekAfdrukken::Verzamel(*DatabaseVerbinding, rekeningen, van, tot);
    if (!o || o->leeg) {
        // A failed collection and an empty one end the same way: the file gets only its heading
        // line, the user gets the message, and the spreadsheet is not opened.
        const QString kopRegel = Csv::Regel(
            {"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving"},
            LijstScheidingsTeken);
        Preview::SchrijfAfdrukCsv(kopRegel);
        GroeneMededeling(QString::fromLatin1(NietsTePrinten));
        afdrukBezig_ = false;
        return;
    }
    bool geschreven = false;
    {
        // The inner block ends the life of the bar before the spreadsheet program is opened.
        const qint64 regels = AantalRegels(van, tot);
        Voortgang balk(regels);
        geschreven = Preview::SchrijfAfdrukCsv([&](const Preview::Schrijf& schrijf) {
            return GrootboekAfdrukken::MutatieCsv(*o, LijstScheidingsTeken, schrijf, PerRekening(balk, regels));
        });
    }
    if (geschreven) Preview::OpenAfdrukInExcel(this);
    afdrukBezig_ = false;
}

// Unlike the spreadsheet print, an empty result writes no file here, so the work files are only
// checked once there is something to print.
void frmGrootboekenNew::MutatieOverzichtNaarWord() {
    if (afdrukBezig_ || !DatabaseVerbinding) return;
    afdrukBezig_ = true;
    clsmshflexgrid.SelecteerAlles();
    HuidigeActie = QStringLiteral("Afdrukken");
    std::vector<qint64> rekeningen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (const auto g = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(r, Reken)))
            rekeningen.push_back(static_cast<qint64>(std::trunc(*g)));
    const QString van = MutatieSql::IsoDatum(BoekingsPeriodeVan).value_or(QString());
    const QString tot = MutatieSql::IsoDatum(BoekingsPeriodeTot).value_or(QString());
    const auto o = GrootboekAfdrukken::Verzamel(*DatabaseVerbinding, rekeningen, van, tot);
    if (!o || o->leeg) {
        GroeneMededeling(QString::fromLatin1(NietsTePrinten));
        afdrukBezig_ = false;
        return;
    }
    // The same text goes into both the plain and the RTF file, so both must be writable before the
    // print begins.
    if (!KanWerkbestand(Preview::AfdrukTxt, "word") || !KanWerkbestand(Preview::AfdrukRtf, "word")) {
        afdrukBezig_ = false;
        return;
    }
    GroeneMededeling(QStringLiteral("De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft."));
    const auto k = kop();
    // gelezen is set inside the writer to tell a reading failure from a writing failure. It starts
    // as true, so if the writer is never called the user is told to close the open file.
    bool gelezen = true, ok = false;
    {
        const qint64 regels = AantalRegels(van, tot);
        Voortgang balk(regels);
        ok = Preview::SchrijfAfdrukTxtEnRtf([&](const Preview::Schrijf& schrijf) {
            return gelezen = GrootboekAfdrukken::MutatieTekst(*o, k, schrijf, PerRekening(balk, regels));
        });
    }
    afdrukBezig_ = false;
    if (!ok) {
        // Lines that could not be read leave nothing to print, as when none could be read at all.
        GroeneMededeling(gelezen ? QStringLiteral("Sluit eerst het nog openstaande word-bestand af.")
                                 : QString::fromLatin1(NietsTePrinten));
        return;
    }
    // Takes away the "please wait" message before the closing one is shown.
    MDIForm1::Instance().VerwijderMededeling();
    Knop(3)->setEnabled(true);
    GroeneMededeling(QString::fromLatin1(PrintenKlaar));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}

// Prints from the grid alone and therefore needs no database connection. The files are checked
// before afdrukBezig_ is set, so that early return has nothing to undo.
void frmGrootboekenNew::DrukGrootboekenAf() {
    if (afdrukBezig_) return;
    HuidigeActie = QStringLiteral("Afdrukken");
    if (!KanWerkbestand(Preview::AfdrukTxt, "word") || !KanWerkbestand(Preview::AfdrukRtf, "word")) return;
    afdrukBezig_ = true;
    clsmshflexgrid.SelecteerAlles();
    // Every row prints as the grid shows it (its order and any search filter).
    std::vector<QStringList> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        // Takes the seven cells Reken up to and including Rel; the ID column after them is left
        // out.
        for (int c = 0; c <= Rel; ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    // The whole text is built in memory first. The RTF is made from the text file just written, so
    // the conversion only runs when that writing succeeded.
    const bool ok = Preview::SchrijfAfdrukTxt(GrootboekAfdrukken::RekeningSchemaTekst(rijen, kop())) &&
                    Preview::ZetAfdrukTxtOmInRtf();
    afdrukBezig_ = false;
    if (!ok) {
        GroeneMededeling(QStringLiteral("Sluit eerst het nog openstaande word-bestand af."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(QString::fromLatin1(PrintenKlaar));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}
