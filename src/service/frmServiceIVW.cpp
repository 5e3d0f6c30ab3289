#include "service/frmServiceIVW.h"

#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "service/Agenda.h"
#include "service/BezoekOpslag.h"
#include "service/CodeTabellen.h"
#include "service/KaartScherm.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/PlanWeek.h"
#include "service/ServiceSchema.h"
#include "service/frmPlanWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace module1ext;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

const std::vector<KaartScherm::Veld>& velden() {
    // Each box takes what its column of ServHis holds (Field4 the date to Field15 the invoice
    // number); the mechanic box so holds the whole abbreviation of the mechanic table.
    static const std::vector<KaartScherm::Veld> v = [] {
        const char* koppen[] = {"Datum",       "Monteur",   "Servicebeurt", "Storing",
                                "Levering",    "Aftersale", "Garantie",     "Voor-en of Nafilter",
                                "Desinfectie", "Kg Zout",   "OpMerkingen",  "Nummer Nota"};
        std::vector<KaartScherm::Veld> velden;
        for (int i = 0; i < 12; ++i) {
            const QString kolom = QStringLiteral("Field%1").arg(i + 4);
            velden.push_back({QString::fromLatin1(koppen[i]), ServiceSchema::Breedte(QStringLiteral("ServHis"), kolom),
                              QStringLiteral("ServHis"), kolom});
        }
        return velden;
    }();
    return v;
}

KaartScherm::Opmaak opmaak() {
    return {120,
            2535,
            2640,
            2175,
            120,
            240,
            QRect(120, 3120, 2415, 375),
            QRect(2520, 3120, 2415, 375),
            QSize(5055, 3615)};
}

// The codes the mark boxes 2 to 6 toggle.
const char* code(int veld) {
    static const char* codes[] = {"SB", "ST", "LV", "AS", "GAR"};
    return veld >= 2 && veld <= 6 ? codes[veld - 2] : "";
}

bool isServiceBeurt(const QString& mark) {
    const QString m = mark.trimmed();
    return m == QLatin1String("SB") || m == QLatin1String("S.B.");
}

// A whole date as the date box shows it: ten characters, no open places.
bool heeftDatum(const QString& t) {
    return t.size() == 10 && !t.contains(QLatin1Char('_')) && IsDatum(t);
}

// An empty date box: no digit typed, only its dashes and open places.
bool geenDatumGetypt(const QString& t) {
    return QString(t).remove(QLatin1Char('-')).remove(QLatin1Char('_')).trimmed().isEmpty();
}

void kleurLabel(QLabel* l, bool focus) {
    KaartScherm::MarkeerLabel(l, focus);
}

void groen(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, 0);
}

platform::Database& db() {
    return *DatabaseVerbinding;
}

// A changed or deleted visit whose servicebeurt mark goes: plan week 1 is due again.
bool planWeekWeerOpen() {
    Klanten k;
    return k.UpdateSBinKlanten(HuidigKlantNummer, QString(), QString());
}

// A servicebeurt completed: the served plan week "klaar" and rolled one year on. The customer's
// last visit is left to PutLaatsteBezoekInKlanten, which keeps a later stored date.
bool planWeekKlaar() {
    Klanten k;
    return k.ZetServiceBeurtKlaar(HuidigKlantNummer, GekozenPlanWeek) &&
           VerschuifPlanWeekKlant(HuidigKlantNummer);
}

// The agenda line that led to this customer: deleted or the customer's lines marked.
void agendaVraag() {
    if (AgendaGegevens.ID == 0 || !HerkomstAgenda) return;
    const int antwoord =
        platform::MessageService::MsgBox(QString::fromUtf8(frmServiceIVW::AgendaVraag), platform::vbYesNo);
    Agenda a;
    if (!a.VerwijderBerichtuitAgenda(antwoord))
        RodeMededeling(QStringLiteral("Het agenda-overzicht is niet bijgewerkt: ") + db().LastError());
}

} // namespace

frmServiceIVW::frmServiceIVW() : KaartScherm(QStringLiteral("frmServiceIVW"), velden(), opmaak()) {
    connect(Command1(1), &QPushButton::clicked, this, [] { VergeetInvoer(); });
    Combo1()->setInsertPolicy(QComboBox::NoInsert);
    Combo1()->installEventFilter(this);
    if (Combo1()->lineEdit()) Combo1()->lineEdit()->installEventFilter(this);
    for (int i = 2; i <= 6; ++i)
        Text1(i)->installEventFilter(this);
    connect(Combo1(), qOverload<int>(&QComboBox::activated), this, [this](int) {
        // A pick counts as Enter until a key is typed in the list; a pick in the list that Down
        // dropped is a deliberate choice as well.
        if (klikIsEnter_ || laatsteMonteurToets_ == GridToetsen::vbKeyDown)
            LijstToets(GridToetsen::vbKeyReturn);
    });
}

void frmServiceIVW::VergeetInvoer() {
    VorigeServiceDatum.clear();
    MonteurGegevens.Kort.clear();
    HuidigeActie.clear();
}

QString frmServiceIVW::Masker(int veld) const {
    return veld == Datum ? QStringLiteral("##-##-####") : QString();
}

QString frmServiceIVW::HelpOnderwerp() const {
    return QStringLiteral("DUVAServicesInvoeren.htm");
}

QTreeWidgetItem* frmServiceIVW::GekozenRegel() const {
    auto* lijst = thuis().ListView1;
    return lijst ? lijst->currentItem() : nullptr;
}

QWidget* frmServiceIVW::EersteInvoer() {
    for (QWidget* w : {static_cast<QWidget*>(Text1(Datum)), static_cast<QWidget*>(Combo1()),
                       static_cast<QWidget*>(Text1(ServiceBeurt)), static_cast<QWidget*>(Text1(OpMerkingen))})
        if (w->isVisibleTo(this) && w->isEnabled()) return w;
    return Command1(1);
}

bool frmServiceIVW::HeeftKlantMachines() {
    if (!DatabaseVerbinding) return false;
    return Machine::HeeftMachines(HuidigKlantNummer);
}

void frmServiceIVW::Form_Load() {
    KaartScherm::Form_Load();
    // The plan-week screen disables this screen while a servicebeurt waits on it.
    setEnabled(true);
    verwijderd_ = false;
    laatsteMonteurToets_ = 0;
    auto& s = thuis();
    // The machine the visit belongs to: the first line of the home screen's machine list. A
    // customer without machines has none, and a visit cannot be stored for it.
    const QTreeWidgetItem* machine = s.ListView2 ? s.ListView2->topLevelItem(0) : nullptr;
    const int nummer = machine ? machine->text(0).trimmed().toInt() : 0;
    const bool opnieuw = HuidigeActie != QLatin1String("Invoeren");
    if (nummer <= 0 || KlantGegevens.AantalMachines <= 0 || !HeeftKlantMachines() ||
        (opnieuw && !GekozenRegel())) {
        platform::ToetsTempo::NaDezeToets(this, [this] {
            Unload();
            groen(QString::fromUtf8(GeenMachines));
        });
        return;
    }
    HuidigMachineNummer = nummer;
    ServiceSchermOpen = true;
    for (int i = 0; i < AantalVelden(); ++i) {
        Text1(i)->setEnabled(true);
        Text1(i)->clear();
    }
    Combo1()->setEnabled(true);
    if (opnieuw) {
        const QTreeWidgetItem* r = GekozenRegel();
        Text1(Datum)->setText(r->text(0).trimmed());
        for (int i = 1; i < AantalVelden(); ++i)
            Text1(i)->setText(r->text(i).trimmed());
        ServiceGegevens.ServHisID = r->text(12).trimmed().toLongLong();
        Text1(Datum)->setEnabled(false);
        MaskEdBox1()->hide();
    } else {
        VulDatumEnMonteurIn();
    }
    oudeMarkering_ = Text1(ServiceBeurt)->text();
    if (HuidigeActie == QLatin1String("Verwijderen")) {
        for (int i = 0; i < AantalVelden(); ++i)
            Text1(i)->setEnabled(false);
        Combo1()->setEnabled(false);
        Combo1()->hide();
    }
    SetCaption(QStringLiteral("Service ") + HuidigeActie);
    Command1(0)->setText(HuidigeActie);
    // The mechanic list: every mechanic's name.
    class Monteur m;
    QString leeg;
    QStringList namen;
    if (auto rs = m.GetMonteur(leeg)) {
        const int naam = rs->Index(QStringLiteral("MonteurNaam"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            namen << rs->Text(naam);
    }
    namen.sort(Qt::CaseInsensitive);
    Combo1()->blockSignals(true);
    Combo1()->clear();
    Combo1()->addItems(namen);
    Combo1()->setEditText(Text1(Monteur)->text().isEmpty() ? QString::fromLatin1(KiesMonteurTekst)
                                                           : Text1(Monteur)->text());
    // The list's text read from its start, not scrolled to its end.
    if (Combo1()->lineEdit()) Combo1()->lineEdit()->setCursorPosition(0);
    Combo1()->blockSignals(false);
    // Centred across, 1000 twips below the middle of the work area.
    if (QWidget* v = Venster())
        if (QWidget* ouder = v->parentWidget())
            v->move(std::max(0, (ouder->width() - v->width()) / 2),
                    std::clamp((ouder->height() - v->height()) / 2 + platform::Twips::ToPixels(1000), 0,
                               std::max(0, ouder->height() - v->height())));
}

void frmServiceIVW::VulDatumEnMonteurIn() {
    MaskEdBox1()->hide();
    const bool datum = !VorigeServiceDatum.isEmpty();
    const bool monteur = !MonteurGegevens.Kort.isEmpty();
    if (!datum) VorigeServiceDatum = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    Text1(Datum)->setText(VorigeServiceDatum);
    Text1(Datum)->setEnabled(!datum);
    if (datum && monteur) {
        Text1(Monteur)->setText(MonteurGegevens.Kort);
        Text1(Monteur)->setEnabled(false);
        Combo1()->hide();
    } else if (datum) {
        Text1(Monteur)->clear();
        ToonMonteurLijst();
    } else if (monteur) {
        Combo1()->hide();
    } else {
        ToonMonteurLijst();
    }
}

void frmServiceIVW::ToonMonteurLijst() {
    Combo1()->setGeometry(Text1(Monteur)->x(), Text1(Monteur)->y(), Text1(Monteur)->width(),
                          platform::Twips::ToPixels(315));
    Combo1()->show();
    Combo1()->raise();
}

void frmServiceIVW::Form_Unload() {
    KaartScherm::Form_Unload();
    ServiceSchermOpen = false;
}

void frmServiceIVW::VeldKrijgtFocus(int veld) {
    // Entering the servicebeurt box cancels a confirmation that stands.
    if (veld == ServiceBeurt) MDIForm1::Instance().VerwijderMededeling();
    // While a date is being typed, the mechanic waits for a whole date.
    if (veld == Datum && MaskEdBox1()->isVisible()) Combo1()->setEnabled(false);
    if (veld == Monteur && Combo1()->isVisible() && Combo1()->isEnabled()) Combo1()->setFocus();
}

int frmServiceIVW::NaEnter(int veld) {
    if (veld == Datum) {
        const QString t = Text1(Datum)->text();
        if (t.mid(3, 2).toInt() > 12) {
            Text1(Datum)->clear();
            return Datum;
        }
        if (geenDatumGetypt(t)) {
            // Nothing typed: how a date is written, and the mechanic can be chosen meanwhile.
            platform::MessageService::MsgBox(QString::fromUtf8(DatumUitleg));
            Combo1()->setEnabled(true);
            ToonMonteurLijst();
            Combo1()->setFocus();
            return -1;
        }
        if (!IsDatum(t) || t.contains(QLatin1Char('_'))) {
            groen(QString::fromUtf8(FouteDatum));
            return Datum;
        }
        Text1(Datum)->setText(t.toLower());
        VorigeServiceDatum = Text1(Datum)->text();
        if (Text1(Monteur)->text().isEmpty() || Combo1()->isVisible()) {
            Combo1()->setEnabled(true);
            ToonMonteurLijst();
            if (KlantGegevens.AantalMachines > 0) {
                Combo1()->setFocus();
                return -1;
            }
            return OpMerkingen;
        }
        return ServiceBeurt;
    }
    if (veld >= 2 && veld <= 6) {
        Text1(veld)->setText(Text1(veld)->text().isEmpty() ? QString::fromLatin1(code(veld)) : QString());
        return veld + 1;
    }
    if (veld == Monteur) {
        if (Combo1()->isEnabled()) {
            ToonMonteurLijst();
            Combo1()->setFocus();
            return -1;
        }
        return ServiceBeurt;
    }
    if (veld == NotaNummer) {
        Command1(0)->setFocus();
        return -1;
    }
    return veld + 1;
}

int frmServiceIVW::NaOmlaag(int veld) {
    return veld < NotaNummer ? veld + 1 : -1;
}

int frmServiceIVW::NaOmhoog(int veld) {
    if (veld == ServiceBeurt && Combo1()->isEnabled()) {
        ToonMonteurLijst();
        Combo1()->setFocus();
        return -1;
    }
    return veld >= 3 ? veld - 1 : -1;
}

void frmServiceIVW::VeldToetsOp(int veld, int KeyCode) {
    (void)KeyCode;
    // The mechanic can be chosen once the date box holds a whole date.
    if (veld == Datum && MaskEdBox1()->isVisible())
        Combo1()->setEnabled(heeftDatum(MaskEdBox1()->displayText()));
}

bool frmServiceIVW::NeemMonteurOver() {
    QString naam = Combo1()->currentText().trimmed();
    class Monteur m;
    auto rs = m.GetMonteur(naam);
    // A name the table does not hold keeps the box empty (the message box said so), never the
    // mechanic found before.
    if (!rs || rs->Eof()) {
        Text1(Monteur)->clear();
        return false;
    }
    Text1(Monteur)->setText(MonteurGegevens.Kort);
    return true;
}

void frmServiceIVW::ToonDatumVak(bool leeg) {
    NaarVeld(Datum);
    if (leeg) MaskEdBox1()->clear();
    MaskEdBox1()->setCursorPosition(0);
    Combo1()->setEnabled(false);
}

bool frmServiceIVW::VeldKlik(int veld) {
    if (!Text1(veld)->isEnabled()) return false;
    if (veld == Datum) {
        // A click on the date starts it over in the date box.
        ToonDatumVak(true);
        return true;
    }
    if (veld == Monteur) {
        if (!Combo1()->isEnabled()) return false;
        ToonMonteurLijst();
        Combo1()->setFocus();
        return true;
    }
    // The marks and the other boxes follow a date and a mechanic.
    if (Text1(Datum)->isEnabled() && !heeftDatum(MaskEdBox1()->displayText()) &&
        !heeftDatum(Text1(Datum)->text())) {
        ToonDatumVak(false);
        return true;
    }
    const QString lijst = Combo1()->currentText().trimmed();
    if (Combo1()->isVisible() && Combo1()->isEnabled() && lijst == QLatin1String(KiesMonteurTekst)) {
        Combo1()->setFocus();
        return true;
    }
    if (Combo1()->isVisible() && !lijst.isEmpty() && lijst != QLatin1String(KiesMonteurTekst) &&
        NeemMonteurOver()) {
        // The mechanic typed in the list is taken as Enter takes it.
        Combo1()->hide();
        if (MDIForm1::Instance().PanelTekst(3) == QLatin1String(KiesMonteur))
            MDIForm1::Instance().VerwijderMededeling();
    }
    return false;
}

bool frmServiceIVW::LijstToets(int KeyCode) {
    // Tab leaves the list without being one of its keys.
    if (KeyCode == GridToetsen::vbKeyTab) return false;
    laatsteMonteurToets_ = KeyCode;
    if (KeyCode != GridToetsen::vbKeyPageDown) klikIsEnter_ = false;
    if (KeyCode == GridToetsen::vbKeyReturn) {
        const QString naam = Combo1()->currentText().trimmed();
        if (naam.isEmpty() || naam == QLatin1String(KiesMonteurTekst)) return true;
        if (!NeemMonteurOver()) {
            Combo1()->setFocus();
            return true;
        }
        Combo1()->hide();
        kleurLabel(Label1(Monteur), false);
        laatsteMonteurToets_ = 0;
        NaarVeld(ServiceBeurt);
        return true;
    }
    if (KeyCode == GridToetsen::vbKeyUp) {
        Text1(Datum)->setEnabled(true);
        NaarVeld(Datum);
        return true;
    }
    if (KeyCode == GridToetsen::vbKeyDown) {
        klikIsEnter_ = false;
        Combo1()->showPopup();
        return true;
    }
    if (KeyCode == GridToetsen::vbKeyF1) {
        if (MenuRoute::ToonHelp) MenuRoute::ToonHelp(QStringLiteral("DUVAHELP.chm"), HelpOnderwerp());
        return true;
    }
    return false;
}

bool frmServiceIVW::eventFilter(QObject* o, QEvent* e) {
    // "Afsluiten" by Enter forgets the date, the mechanic and the mode (Esc closes without).
    if (o == Command1(1) && e->type() == QEvent::KeyPress &&
        GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e)) == GridToetsen::vbKeyReturn)
        VergeetInvoer();
    const bool lijst = o == Combo1() || (Combo1()->lineEdit() && o == Combo1()->lineEdit());
    if (lijst && e->type() == QEvent::KeyPress &&
        GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e)) == GridToetsen::vbKeyEscape) {
        // Esc in the list forgets the date and the mechanic for the next visit.
        VorigeServiceDatum.clear();
        MonteurGegevens.Kort.clear();
        Text1(Datum)->setEnabled(true);
        Text1(Monteur)->setEnabled(true);
    }
    // The list's own focus; the drop-down opening and closing is no change of focus.
    const bool lijstFocus = (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
                            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason;
    if (lijst && lijstFocus && e->type() == QEvent::FocusIn) {
        laatsteMonteurToets_ = 0;
        klikIsEnter_ = true;
        kleurLabel(Label1(Monteur), true);
        // A typed name replaces the list's placeholder.
        if (Combo1()->currentText() == QLatin1String(KiesMonteurTekst) && Combo1()->lineEdit())
            platform::ToetsTempo::NaDezeToets(Combo1()->lineEdit(), [l = Combo1()->lineEdit()] { l->selectAll(); });
    }
    QWidget* naar = QApplication::focusWidget();
    const bool binnenLijst = naar && (naar == Combo1() || naar == Combo1()->lineEdit());
    if (lijst && lijstFocus && e->type() == QEvent::FocusOut && !binnenLijst) {
        kleurLabel(Label1(Monteur), false);
        // Leaving the list after typing in it without a mechanic taken (an empty text, or more
        // than an abbreviation) brings the keyboard back to it; Esc, "Afsluiten" and going back to
        // the date leave freely.
        const QString t = Combo1()->currentText().trimmed();
        if (Combo1()->isVisible() && laatsteMonteurToets_ != 0 &&
            laatsteMonteurToets_ != GridToetsen::vbKeyEscape && (t.isEmpty() || t.size() > 3) &&
            naar != Command1(1) && naar != MaskEdBox1() && naar != Text1(Datum)) {
            laatsteMonteurToets_ = 0;
            groen(QString::fromUtf8(KiesMonteur));
            platform::ToetsTempo::NaDezeToets(Combo1(), [c = Combo1()] {
                if (c->isVisible() && c->isEnabled()) c->setFocus();
            });
        }
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int i = 0; i < AantalVelden(); ++i)
            if (o == Text1(i)) {
                if (VeldKlik(i)) return true;
                // A click on a mark box toggles its mark as Enter does.
                if (i >= 2 && i <= 6 && Text1(i)->isEnabled())
                    Text1(i)->setText(Text1(i)->text().isEmpty() ? QString::fromLatin1(code(i)) : QString());
                break;
            }
    return KaartScherm::eventFilter(o, e);
}

bool frmServiceIVW::ControleerInvoer() {
    // The mechanic can be chosen before the date; a visit is not stored without one.
    if (!heeftDatum(Text1(Datum)->text())) {
        NaarVeld(Datum);
        groen(QString::fromUtf8(FouteDatum));
        return false;
    }
    for (int i = 2; i < AantalVelden(); ++i)
        if (!Text1(i)->text().trimmed().isEmpty()) return true;
    groen(QString::fromUtf8(NietsGeselecteerd));
    return false;
}

bool frmServiceIVW::ControleerMonteur() {
    if (!Text1(Monteur)->text().trimmed().isEmpty()) return true;
    groen(QString::fromUtf8(GeenMonteur));
    return false;
}

bool frmServiceIVW::Voorwaarde() {
    if (verwijderd_) {
        // The visit on the screen is gone: a further press closes instead of deleting another.
        Unload();
        return false;
    }
    if (HuidigeActie == QLatin1String("Invoeren")) return ControleerInvoer() && ControleerMonteur();
    return true;
}

void frmServiceIVW::VulServiceGegevens() {
    auto& g = ServiceGegevens;
    g.Datum = Text1(0)->text();
    g.Monteur = Text1(1)->text();
    g.SB = Text1(2)->text();
    g.ST = Text1(3)->text();
    g.LV = Text1(4)->text();
    g.AS = Text1(5)->text();
    g.GAR = Text1(6)->text();
    g.FIL = Text1(7)->text();
    g.DSF = Text1(8)->text();
    g.ZOUT = Text1(9)->text();
    g.OpMerkingen = Text1(10)->text();
    g.NotaNummer = Text1(11)->text();
}

void frmServiceIVW::Actie() {
    if (HuidigeActie == QLatin1String("Verwijderen")) {
        Verwijder();
        return;
    }
    const QString mark = Text1(ServiceBeurt)->text().trimmed();
    if (!mark.isEmpty() && !isServiceBeurt(mark)) {
        NaarVeld(ServiceBeurt);
        groen(QString::fromUtf8(FouteMarkering));
        return;
    }
    if (HuidigeActie == QLatin1String("Wijzigen"))
        Wijzig();
    else if (HuidigeActie == QLatin1String("Invoeren"))
        Invoeren();
}

void frmServiceIVW::Wijzig() {
    auto* regel = GekozenRegel();
    if (!regel) return;
    GekozenHistorieRegel = thuis().ListView1->indexOfTopLevelItem(regel);
    ServiceGegevens.ServHisID = regel->text(12).trimmed().toLongLong();
    VulServiceGegevens();
    const bool wasSB = isServiceBeurt(oudeMarkering_);
    const bool isSB = isServiceBeurt(ServiceGegevens.SB);
    // Only a servicebeurt mark that is taken away opens the plan week again.
    const bool ok = BezoekOpslag::WijzigBezoek([&] {
        if (wasSB && !isSB) return planWeekWeerOpen();
        if (!isSB) return true;
        // The customer's last visit is kept as dd-mm-yyyy; the history holds yyyy-mm-dd.
        const bool richting = OmkeerRichting;
        OmkeerRichting = true;
        const QString datum = OmkeerFunctie(static_cast<const QString&>(ServiceGegevens.Datum));
        OmkeerRichting = richting;
        Klanten k;
        return k.UpdateSBinKlanten(HuidigKlantNummer, QStringLiteral("SB"), QString(), datum);
    });
    if (!ok) {
        RodeMededeling(QString::fromUtf8(InvoerFout) + QStringLiteral(" (") +
                       DatabaseVerbinding->LastError() + QLatin1Char(')'));
        return;
    }
    for (int i = 1; i < AantalVelden(); ++i)
        regel->setText(i, Text1(i)->text());
    ToonOpgeslagenKlant();
    Unload();
    // The change is done: no edit mode stands, so the next customer shown is read afresh.
    HuidigeActie.clear();
}

void frmServiceIVW::Verwijder() {
    auto* regel = GekozenRegel();
    if (!regel) return;
    const bool sb = isServiceBeurt(Text1(ServiceBeurt)->text());
    const qint64 id = regel->text(12).trimmed().toLongLong();
    const auto u = BezoekOpslag::VerwijderBezoek(id, HuidigKlantNummer, HuidigMachineNummer,
                                                 [&] { return !sb || planWeekWeerOpen(); });
    if (!u) {
        RodeMededeling(QStringLiteral("De service kon niet worden verwijderd: ") +
                       DatabaseVerbinding->LastError());
        return;
    }
    delete regel;
    auto& s = thuis();
    MachineGegevens.LaatsteBezoek = u->laatsteMachine;
    KlantGegevens.LaatsteBezoek = u->laatsteKlant;
    s.MSHFlexGrid2->SetTextMatrix(18, 1, u->laatsteMachine);
    ToonOpgeslagenKlant();
    if (sb) {
        Unload();
        HuidigeActie.clear();
        return;
    }
    verwijderd_ = true;
    MDIForm1::Instance().VerwijderMededeling();
    Command1(1)->setFocus();
}

void frmServiceIVW::Invoeren() {
    VulServiceGegevens();
    if (isServiceBeurt(ServiceGegevens.SB)) {
        // The plan-week screen confirms the weeks and then completes the visit.
        if (Form* plan = MenuRoute::Scherm(QString(SchermNaam::frmPlanWeek))) plan->Show();
        return;
    }
    ServiceInvoerenofAanpassen(QString());
    if (IsLoaded()) Unload();
}

void frmServiceIVW::SluitNaMislukking(const QString& reden) {
    platform::MessageService::MsgBox(QString::fromUtf8(InvoerFout));
    if (!reden.isEmpty()) RodeMededeling(reden);
    setEnabled(true);
    thuis().setEnabled(true);
}

void frmServiceIVW::ServiceInvoerenofAanpassen(const QString& soort) {
    if (!soort.isEmpty() && soort != QLatin1String("SB")) return;
    if (HuidigeActie == QLatin1String("Invoeren") || HerkomstAgenda) {
        const auto u = BezoekOpslag::NieuwBezoek(HuidigKlantNummer, HuidigMachineNummer, [&] {
            return soort != QLatin1String("SB") || planWeekKlaar();
        });
        if (!u) {
            SluitNaMislukking(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
            return;
        }
        auto& s = thuis();
        MachineGegevens.LaatsteBezoek = u->laatsteMachine;
        KlantGegevens.LaatsteBezoek = u->laatsteKlant;
        s.MSHFlexGrid2->SetTextMatrix(18, 1, u->laatsteMachine);
        auto* r = new QTreeWidgetItem;
        r->setText(0, OmkeerFunctie(static_cast<const QString&>(ServiceGegevens.Datum)));
        for (int i = 1; i < AantalVelden(); ++i)
            r->setText(i, Text1(i)->text());
        r->setText(12, QString::number(u->id));
        s.ListView1->insertTopLevelItem(0, r);
        ToonOpgeslagenKlant();
    }
    agendaVraag();
    Unload();
    // The visit is stored and its screen closed: no edit mode stands any more, so the next
    // customer shown is read afresh.
    HuidigeActie.clear();
    thuis().setEnabled(true);
}
