// The chart-of-accounts screen's prints: the mutation overview of the listed accounts as a
// spreadsheet file or a fixed-column text for the word processor (print chooser), and the chart
// print of the grid's rows (maintenance and picker, "Af&drukken").

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "common/output/Csv.h"
#include "common/output/Preview.h"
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

constexpr const char* NietsTePrinten =
    "Er wordt niets geprint, omdat de rekeningnummers niet voorkomen in het mutatiebestand.";
constexpr const char* PrintenKlaar = "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.";

GrootboekAfdrukken::Kop kop() {
    GrootboekAfdrukken::Kop k;
    k.bedrijfsnaam = BedrijfsNaam;
    k.adres = BedrijfsAdres;
    k.postcode = BedrijfsPostcode;
    k.plaats = BedrijfsPlaats;
    k.database = HuidigeDatabaseNaam;
    if (DatabaseVerbinding) {
        k.aantalMutaties = DatabaseVerbinding->Scalar("SELECT count(REGEL) FROM TABELB").toLongLong();
        k.aantalRekeningen = DatabaseVerbinding->Scalar("SELECT count(REKEN) FROM TABELR").toLongLong();
    }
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

// The home screen's progress bar, laid over status panel 3 while the period's lines are read,
// hidden afterwards and given back to the home screen. Without a home screen nothing shows.
class Voortgang {
  public:
    explicit Voortgang(const QString& van, const QString& tot) {
        Form* home = MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding));
        QLabel* paneel = MDIForm1::Instance().Panel(3);
        balk_ = home ? home->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
        if (!balk_ || !paneel || !paneel->parentWidget()) return;
        eigenaar_ = balk_->parentWidget();
        geometrie_ = balk_->geometry();
        balk_->setParent(paneel->parentWidget());
        const QRect p = paneel->geometry();
        balk_->setGeometry(p.x(), p.y() + 3, std::max(10, p.width() - 2), std::max(4, p.height() - 4));
        qint64 aantal = 0;
        if (DatabaseVerbinding)
            aantal = DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB WHERE Datum BETWEEN ? AND ?", {van, tot})
                         .toLongLong();
        maximum_ = int(std::clamp<qint64>(aantal, 1, std::numeric_limits<int>::max()));
        balk_->reset();
        balk_->setRange(0, maximum_);
        balk_->show();
        balk_->raise();
        balk_->setValue(0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Voortgang() {
        if (!balk_) return;
        balk_->hide();
        balk_->setParent(eigenaar_);
        balk_->setGeometry(geometrie_);
    }
    Voortgang(const Voortgang&) = delete;
    Voortgang& operator=(const Voortgang&) = delete;

    // Called per line read; the bar moves and the window is repainted now and then, not at
    // every line.
    std::function<void(qint64)> Stap() {
        if (!balk_) return {};
        return [this](qint64 gelezen) {
            if (!balk_ || gelezen > maximum_) return;
            if (gelezen % 256 != 0 && gelezen != maximum_) return;
            balk_->setValue(int(gelezen));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

  private:
    QPointer<QProgressBar> balk_;
    QPointer<QWidget> eigenaar_;
    QRect geometrie_;
    int maximum_ = 1;
};

} // namespace

void frmGrootboekenNew::MutatieOverzichtNaarExcel() {
    if (afdrukBezig_ || !DatabaseVerbinding) return;
    afdrukBezig_ = true;
    clsmshflexgrid.SelecteerAlles();
    std::vector<qint64> rekeningen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (const auto g = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(r, Reken)))
            rekeningen.push_back(static_cast<qint64>(std::trunc(*g)));
    if (!KanWerkbestand(Preview::AfdrukCsv, "excel")) {
        afdrukBezig_ = false;
        return;
    }
    GroeneMededeling(QStringLiteral("De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft."));
    const QString van = MutatieSql::IsoDatum(BoekingsPeriodeVan).value_or(QString());
    const QString tot = MutatieSql::IsoDatum(BoekingsPeriodeTot).value_or(QString());
    std::optional<GrootboekAfdrukken::Overzicht> o;
    {
        Voortgang balk(van, tot);
        o = GrootboekAfdrukken::Verzamel(*DatabaseVerbinding, rekeningen, van, tot, balk.Stap());
    }
    if (!o || o->regels.empty()) {
        const QString kopRegel = Csv::Regel(
            {"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving"},
            LijstScheidingsTeken);
        Preview::SchrijfAfdrukCsv(kopRegel);
        GroeneMededeling(QString::fromLatin1(NietsTePrinten));
        afdrukBezig_ = false;
        return;
    }
    if (Preview::SchrijfAfdrukCsv(GrootboekAfdrukken::MutatieCsv(*o, LijstScheidingsTeken)))
        Preview::OpenAfdrukInExcel(this);
    afdrukBezig_ = false;
}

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
    std::optional<GrootboekAfdrukken::Overzicht> o;
    {
        Voortgang balk(van, tot);
        o = GrootboekAfdrukken::Verzamel(*DatabaseVerbinding, rekeningen, van, tot, balk.Stap());
    }
    if (!o || o->regels.empty()) {
        GroeneMededeling(QString::fromLatin1(NietsTePrinten));
        afdrukBezig_ = false;
        return;
    }
    if (!KanWerkbestand(Preview::AfdrukTxt, "word") || !KanWerkbestand(Preview::AfdrukRtf, "word")) {
        afdrukBezig_ = false;
        return;
    }
    GroeneMededeling(QStringLiteral("De rekeningnrs 0 tot en met 0 worden nu geprint. Even geduld alstublieft."));
    const bool ok = Preview::SchrijfAfdrukTxt(GrootboekAfdrukken::MutatieTekst(*o, kop())) &&
                    Preview::ZetAfdrukTxtOmInRtf();
    afdrukBezig_ = false;
    if (!ok) {
        GroeneMededeling(QStringLiteral("Sluit eerst het nog openstaande word-bestand af."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    Knop(3)->setEnabled(true);
    GroeneMededeling(QString::fromLatin1(PrintenKlaar));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}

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
        for (int c = 0; c <= Rel; ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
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
