// The home screen's customer buttons (dial, mail, service report, visit, agenda line), the text
// message through the GSM modem, the keyboard shortcuts, the card print and the history list's
// pop-up menu.
#include "service/frmVorerezIrerized.h"

#include "common/mail/MailMap.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Afdrukker.h"
#include "common/output/AlternatieveTab.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "service/Telefoon.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;
using platform::Twips::ToPixels;

namespace {

// These are the card rows that ToonKlantGegevens fills with the two telephone and two mobile
// numbers. Bel walks the same four rows from a list of its own, so the two must change together.
bool IsBelRij(int rij) {
    return rij == 7 || rij == 8 || rij == 12 || rij == 13;
}

const QString Wachten = QStringLiteral("Even geduld alstublieft...");

// The flag is new for each call, so a second wait never starts from the state an earlier one left.
void Wacht(double seconden) {
    bool getoond = false;
    WachtMetMededeling(seconden, Wachten, getoond);
}

} // namespace

// The width follows the length of the text, so the factor has to suit the label's font: 42
// characters at 85 twips make 3570 twips. The label stays up after the return, and hiding it is
// left to the caller.
void frmVorerezIrerized::ToonMelding(int label, const QString& tekst, int twipsPerTeken) {
    QLabel* l = Label3[label];
    l->setText(tekst);
    l->resize(ToPixels(twipsPerTeken * int(tekst.size())), l->height());
    l->show();
    l->raise();
}

// Runs one customer button for the customer on the card. The screens it opens get no arguments:
// what they are to do is left in globals such as HuidigeActie and AfspraakMailen, which therefore
// have to be set before ToonScherm.
void frmVorerezIrerized::Command2_Click(int Index) {
    // The waits below let events run: a second press meanwhile (a letter on the focused button
    // among them) is passed over, so every press acts once.
    if (knopBezig_ || Index < 0 || Index > 4) return;
    knopBezig_ = true;
    // The customer number comes first, because HerstelMachineNummer compares it with the card.
    // With the number just taken from a filled card the two agree, and the machine on the card
    // becomes the current one.
    HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1);
    HerstelMachineNummer();
    SluitAlleSchermen();
    // The caption of the first button doubles as the call state. It is read once here, so the mail
    // and report buttons also know that a call has to be ended first.
    const bool inGesprek = Command2[0]->text() == QLatin1String(Modem::Afbreken);
    switch (Index) {
    case 0:
        if (inGesprek)
            HangOp();
        else if (Command2[0]->text().contains(QLatin1String("Bellen"), Qt::CaseInsensitive))
            Bel();
        break;
    case 1:
        if (inGesprek) HangOp();
        if (!MSHFlexGrid1->TextMatrix(14, 1).trimmed().isEmpty()) {
            AfspraakMailen = false;
            // A mail screen that is still loaded is unloaded first, so the one shown next is
            // loaded with AfspraakMailen already false.
            if (Form* mail = MenuRoute::Scherm(QString(SchermNaam::frmSendMail))) mail->Unload();
            MenuRoute::ToonScherm(QString(SchermNaam::frmSendMail));
        } else {
            // Label 1 may still hold a dialling message, so it makes way before label 0 appears.
            Label3[1]->hide();
            ToonMelding(0, QStringLiteral("Van deze klant is geen email-adres bekend."), 85);
            Wacht(2);
            Label3[0]->hide();
            MDIForm1::Instance().VerwijderMededeling();
        }
        break;
    case 2:
        if (inGesprek) HangOp();
        RapportPaginaNummer = 1;
        AfspraakMailen = true;
        // Both report windows are unloaded before either is shown again, and the action is emptied
        // in between so that no edit mode of an earlier visit is still set when they load.
        for (const char* naam : {"frmServiceRapport", "frmPreServiceRapport"})
            if (Form* f = MenuRoute::Scherm(QString::fromLatin1(naam))) f->Unload();
        HuidigeActie.clear();
        MenuRoute::ToonScherm(QStringLiteral("frmServiceRapport"));
        MenuRoute::ToonScherm(QStringLiteral("frmPreServiceRapport"));
        break;
    case 3:
        // The same visit screen serves entering, changing and deleting. This word selects
        // entering; HistorieWijzigen sets the other two.
        HuidigeActie = QStringLiteral("Invoeren");
        MenuRoute::ToonScherm(QStringLiteral("frmServiceIVW"));
        break;
    case 4:
        MenuRoute::ToonScherm(QStringLiteral("frmAgendaInvoer"));
        break;
    }
    // This is the one place that releases the buttons. A return added inside the switch would skip
    // it, and every later press would be ignored.
    knopBezig_ = false;
}

// Dials the number of the green row. TelefoonRegel names the row to colour, the colour then
// decides the number, and each failure ends in a message on label 1 without an open call.
void frmVorerezIrerized::Bel() {
    auto* g = MSHFlexGrid1;
    // Only the caption cells of the four dialling rows keep their colour: the green ones say
    // which number is dialled.
    g->SetCol(0);
    for (int r = 0; r < g->Rows(); ++r)
        if (!IsBelRij(r)) g->ZetCelAchterkleur(r, 0, platform::FlexGrid::GeenKleur);
    // Zero means that no row was chosen, and the first telephone row is then taken.
    if (TelefoonRegel == 0) TelefoonRegel = 7;
    g->SetRow(TelefoonRegel);
    g->ZetCelAchterkleur(TelefoonRegel, 0, Groen);
    QString nummer;
    // A later green row replaces an earlier one: with rows 7 and 12 both green, the number of row
    // 12 is dialled.
    for (int r : {7, 8, 12, 13})
        if (g->CelAchterkleur(r, 0) == Groen) nummer = g->TextMatrix(r, 1).trimmed();
    // The choice holds for one attempt, so the next one starts from row 7 again unless a row is
    // chosen anew.
    TelefoonRegel = 0;
    if (nummer.isEmpty()) {
        // Nothing is dialled, so no call is open.
        ToonMelding(1, QStringLiteral(" In deze textbox is geen telefoonnummer ingevoerd."), 76);
        return;
    }
    QString fout;
    // The characters are checked before the modem is touched. Only a successful dial returns here;
    // a refused number and a modem failure both go on with their reason in fout.
    if (!Modem::IsKiesbaar(nummer))
        fout =
            QStringLiteral("Het telefoonnummer %1 bevat tekens die niet gekozen kunnen worden.").arg(nummer);
    else if (Modem::Bel(nummer, fout))
        return;
    ToonMelding(1, fout, 76);
    Wacht(1);
    Label3[1]->hide();
}

// Ends the call, or only tidies up the screen when the modem no longer has one. The first case
// leaves the rest to Modem::Verbreek, the second resets the caption itself.
void frmVorerezIrerized::HangOp() {
    Label3[1]->hide();
    if (Modem::InGesprek()) {
        Modem::Verbreek(1);
        return;
    }
    // A call the phone book closed: the button still goes back to its idle state.
    const QString tekst = QString::fromLatin1(Modem::Verbroken);
    ToonMelding(1, tekst, 85);
    GroeneMededeling(tekst);
    Wacht(1);
    // Command2_Click takes this caption as its call state. If it stayed on the hang-up text, the
    // next press would try to hang up again instead of dialling.
    Command2[0]->setText(QString::fromLatin1(Modem::KlantBellen));
    Label3[1]->hide();
    MDIForm1::Instance().VerwijderMededeling();
}

// Builds the whole page as text, writes it to the print file and has that file printed. The result
// tells whether the file was written; nothing is printed when it was not.
bool frmVorerezIrerized::PrintHoofdScherm() {
    namespace T = AlternatieveTab;
    QString tekst;
    const auto regel = [&tekst](const QString& r) { tekst += r + QStringLiteral("\r\n"); };
    const QString streep(125, QLatin1Char('-'));
    regel(QStringLiteral("\n"));
    regel(streep);
    // The tab line gets its width before the first text is placed on it. After that each line is
    // made by placing texts on columns and fetching the result.
    T::InitTabRegel(T::RegelBreedte);
    T::ZetOpKolom(QStringLiteral("HOOFDSCHERMGEGEVENS"), 10);
    regel(T::HaalTabRegel());
    regel(streep);
    T::ZetOpKolom(QStringLiteral("BEDRIJFSGEGEVENS"), 10);
    T::ZetOpKolom(QStringLiteral("MACHINEGEGEVENS"), 75);
    regel(T::HaalTabRegel());
    regel(T::HaalTabRegel());
    regel(streep);
    // Customer rows 0-26 beside machine rows 0-19; a long text runs under the next column's.
    for (int r = 0; r <= 26; ++r) {
        // Captions go to columns 10 and 75, values to 35 and 105. A customer value thus has 40
        // positions before the machine caption begins.
        T::ZetOpKolom(MSHFlexGrid1->TextMatrix(r, 0), 10);
        T::ZetOpKolom(MSHFlexGrid1->TextMatrix(r, 1), 35);
        if (r <= 19) {
            T::ZetOpKolom(MSHFlexGrid2->TextMatrix(r, 0), 75);
            T::ZetOpKolom(MSHFlexGrid2->TextMatrix(r, 1), 105);
        }
        regel(T::HaalTabRegel());
    }
    if (!Preview::SchrijfAfdrukTxt(tekst)) return false;
    Preview::PrintTekstBestand(this);
    return true;
}

// Sends one text message in a fixed dialogue: check the number, open the port, set up the modem,
// announce the number, send the text, close the port. It returns true only after the modem has
// answered OK to the text itself; every refusal shows its reason in red.
bool frmVorerezIrerized::SendSMS(const QString& telefoonnummer, const QString& tekst) {
    const QString nummer = telefoonnummer.trimmed();
    // Returns false in every case, so a refusal can be reported and returned in one statement.
    const auto weiger = [](const QString& reden) {
        RodeMededeling(QStringLiteral("Het SMS-bericht is niet verstuurd: ") + reden);
        return false;
    };
    if (nummer.isEmpty()) return weiger(QStringLiteral("er is geen telefoonnummer."));
    Telefoon instellingen;
    QString leeg;
    instellingen.GetTelefoon(leeg);
    const QString voor = TelefoonVoorcijfer.trimmed();
    // Prefix and number are joined unchanged into the AT+CMGS line below, where a carriage return,
    // for instance, would end the command halfway. Both are therefore checked before the port is
    // opened.
    if (!Modem::IsKiesbaar(nummer) || !Modem::IsKiesbaar(voor))
        return weiger(
            QStringLiteral("het telefoonnummer %1 bevat andere tekens dan cijfers, spaties en - + , * #.")
                .arg(voor + nummer));
    QString fout;
    if (!MSComm2.Open(TelefoonPoort, fout)) return weiger(fout);
    GroeneMededeling(Wachten);

    // Antwoord is content with any reply, even ERROR; OK needs the word OK; Prompt needs the >
    // after which the modem takes the text.
    enum class Wacht { Antwoord, OK, Prompt };
    // Sends one line and reads the modem's answer; the reason when it is not the one waited for.
    const auto stuur = [&](const QByteArray& regel, Wacht op) -> QString {
        const QString naam = QString::fromLatin1(regel).trimmed();
        if (!MSComm2.Stuur(regel)) return QStringLiteral("het modem kan niet worden beschreven.");
        // The function tells Lees when enough has come in. ERROR ends the wait for every kind, so
        // a refusal does not have to run into the time limit.
        const QByteArray a = MSComm2.Lees(SmsAntwoordMs, [op](const QByteArray& b) {
            if (b.contains("ERROR")) return true;
            return op == Wacht::Prompt ? b.contains('>') : b.contains("OK");
        });
        if (a.isEmpty()) return QStringLiteral("het modem geeft geen antwoord op %1.").arg(naam);
        // An ERROR to the first command is let through, since that step asks for no more than a
        // sign of life; from the second command on it stops the sending.
        if (a.contains("ERROR") && op != Wacht::Antwoord)
            return QStringLiteral("het modem antwoordt ERROR op %1.").arg(naam);
        if (op == Wacht::Prompt && !a.contains('>'))
            return QStringLiteral("het modem vraagt niet om de tekst na %1.").arg(naam);
        if (op == Wacht::OK && !a.contains("OK"))
            return QStringLiteral("het modem geeft geen antwoord op %1.").arg(naam);
        return {};
    };
    // The text ends at Ctrl-Z; Ctrl-Z or Esc inside it would end or drop the message early.
    QByteArray bericht = tekst.toLatin1();
    bericht.replace(char(26), "").replace(char(27), "");
    // Each step runs only while no reason has been recorded, so the first failure skips the rest
    // and its reason is the one shown. CMGF=1 puts the modem in text mode and has to precede CMGS,
    // which here carries a plain number.
    QString reden = stuur("AT + CMS = 1\r", Wacht::Antwoord);
    if (reden.isEmpty()) reden = stuur("AT +CMGF=1\r", Wacht::OK);
    if (reden.isEmpty()) reden = stuur("AT+CMGS=" + (voor + nummer).toLatin1() + "\r", Wacht::Prompt);
    if (reden.isEmpty()) {
        reden = stuur(bericht + char(26), Wacht::OK);
        // The reason quotes the line that was sent, which in this step is the whole message. The
        // Ctrl-Z at its end gives that away, and a general reason takes its place; a write failure
        // quotes nothing and stays as it is.
        if (reden.contains(QChar(26)))
            reden = QStringLiteral("het modem meldt niet dat het bericht is verstuurd.");
    }
    // The port is closed before the outcome is examined, so success and failure both release it.
    MSComm2.Sluit();
    if (!reden.isEmpty()) return weiger(reden);
    GroeneMededeling(QStringLiteral("Het SMS-bericht is verstuurd naar telefoonnummer ") + telefoonnummer);
    return true;
}

// Turns a key code into a menu, a menu item or a button. Many codes have two meanings, chosen by
// whether the card shows a customer: 77 opens mail for that customer, or mnuMailBoek on an empty
// card. The key is recorded even when there is no database connection and nothing else happens.
void frmVorerezIrerized::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    HoofdschermToets = KeyCode;
    if (!DatabaseVerbinding) return;
    MDIForm1& hoofd = MDIForm1::Instance();
    if (DatabaseVerbinding->IsOpen()) hoofd.VerwijderMededeling();
    // The name cell in row 1 decides whether there is a customer. It is read again at each test,
    // because an earlier row may have changed the card.
    const auto klant = [this] { return !MSHFlexGrid1->TextMatrix(1, 1).isEmpty(); };
    const auto menu = [this, &hoofd](const char* naam, int links) {
        hoofd.ToonMenuOpToets(QString::fromLatin1(naam), mapToGlobal(QPoint(ToPixels(links), 0)));
    };
    const auto item = [&hoofd](const char* naam) { hoofd.MenuGekozen(QString::fromLatin1(naam)); };
    const int k = KeyCode;
    // Each row on the state the rows before it left.
    if (k == 112) menu("mnuHelpmenuDUVA", 11000);
    if (k == 72 && Text1_0->toPlainText() != QLatin1String("99.999")) menu("mnuHelpmenuDUVA", 11000);
    if (k == 73 && !klant()) menu("mnuInstellingenDUVA", 10400);
    if (k == 76) item("mnuRoutelijsten");
    if (k == 66 && klant()) Command2_Click(0);
    if (k == 77 && klant())
        Command2_Click(1);
    else if (k == 77)
        item("mnuMailBoek");
    if (k == 83 && !klant())
        item("mnuStamgegevens");
    else if (k == 83)
        Command2_Click(3);
    if (k == 79) menu("mnuRapportages", 3200);
    if (k == 65 && !klant())
        item("mnuAgenda");
    else if (k == 65)
        Command2_Click(4);
    if (k == 80 && !klant()) {
        item("mnuPlanning");
    } else if (k == 80 && KlantGegevens.AantalMachines > 0) {
        ListView2_ColumnClick(2); // as a click on the header "PlanWeek Klant"
    }
    if (k == 84) item("mnuTelefoonBoek");
    // Code 82 opens this menu only on an empty card, since with a customer it makes the service
    // report; code 69 opens the menu in that case.
    if ((k == 82 && !klant()) || (k == 69 && klant()))
        menu("mnuRelaties1", 8400);
    else if (k == 82)
        Command2_Click(2);
    if (k == 73 && klant()) Command1_Click(2);
    if (k == 86 && klant()) Command1_Click(4);
    if (k == 87 && klant()) Command1_Click(3);
    if (k == 90 && MSHFlexGrid1->TextMatrix(0, 1).isEmpty()) ToonLaatsteKlant();
    if (k == 27) MaakSchermLeeg();
    if (k == 115) {
        // KeyCode is a reference, so the caller gets 0 back and sees the key as dealt with,
        // whatever the answer to the question is.
        KeyCode = 0;
        if (platform::MessageService::MsgBox(QString::fromLatin1(VraagAfsluiten), platform::vbYesNo,
                                             HuidigeDatabaseNaam) == platform::vbYes)
            hoofd.close();
        else
            hoofd.VerwijderMededeling();
    }
}

// Prints the screen itself, so the form is rearranged for the print and put back afterwards.
// Whatever is changed before the print needs its counterpart after it.
void frmVorerezIrerized::AfdrukkenKlantenkaart() {
    if (!Command1[3]->isEnabled()) {
        HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1);
        HerstelMachineNummer();
    }
    if (!MSHFlexGrid1->TextMatrix(0, 1).isEmpty()) {
        // The two cards side by side on white, without the lists.
        ListView1->hide();
        ListView2->hide();
        const QString stijl = styleSheet(), stijl1 = Frame1->styleSheet(), stijl2 = Frame2->styleSheet();
        const QString wit = QStringLiteral("background-color: #ffffff;");
        setStyleSheet(wit);
        Frame1->setStyleSheet(wit);
        Frame2->setStyleSheet(wit);
        const int links2 = Frame2->x();
        const int links2Kaart = MSHFlexGrid2->x();
        // Puts the machine frame 300 twips to the right of the customer frame. With a width of 400
        // pixels, a frame at 500 and a gap of 20, the shift is -80 and the frame lands at 420. The
        // machine grid moves by the same amount and so keeps its place relative to the frame.
        const int schuif = Frame1->width() + ToPixels(300) - links2;
        Frame2->move(links2 + schuif, Frame2->y());
        MSHFlexGrid2->move(links2Kaart + schuif, MSHFlexGrid2->y());
        Afdrukker::ZetOrientatie(2);
        // The outcome is kept until the screen has been restored, so a failed print also gets its
        // lists, colours and positions back.
        const bool gedrukt = Preview::PrintFormulier(this);
        Afdrukker::EndDoc();
        ListView1->show();
        ListView2->show();
        setStyleSheet(stijl);
        Frame1->setStyleSheet(stijl1);
        Frame2->setStyleSheet(stijl2);
        Frame2->move(links2, Frame2->y());
        MSHFlexGrid2->move(links2Kaart, MSHFlexGrid2->y());
        if (!gedrukt)
            RodeMededeling(
                QStringLiteral("De klantenkaart kan niet worden afgedrukt: de printer werkt niet."));
    }
    ListView1->setFocus();
}

// Opens the stored report of the selected visit. A missing file gives a green message, a file that
// will not open a red one.
void frmVorerezIrerized::HistorieServiceRapport() {
    SluitAlleSchermen();
    QTreeWidgetItem* regel = ListView1->currentItem();
    // A line can be current without being selected, so both are asked for before it counts as
    // chosen.
    if (!regel || !regel->isSelected()) return;
    // The name is the customer number directly followed by the date text of the line: customer
    // 1234 gives 1234yyyy-MM-dd.pdf. The date format of the history list is therefore part of the
    // file name.
    const QString pad =
        QDir(MailMap::Pad()).filePath(HuidigKlantNummer + regel->text(0) + QStringLiteral(".pdf"));
    if (!QFile::exists(pad)) {
        GroeneMededeling(
            QStringLiteral("Het servicerapport %1 is niet gevonden.").arg(QDir::toNativeSeparators(pad)));
        return;
    }
    if (!platform::DocumentOpener::Open(pad))
        RodeMededeling(QStringLiteral("Het servicerapport %1 kan niet worden geopend.")
                           .arg(QDir::toNativeSeparators(pad)));
}

// Opens the visit screen to change or delete the selected visit. Without a selection it returns
// before HuidigeActie is touched.
void frmVorerezIrerized::HistorieWijzigen(bool verwijderen) {
    SluitAlleSchermen();
    QTreeWidgetItem* regel = ListView1->currentItem();
    if (!regel || !regel->isSelected()) return;
    HuidigeActie = verwijderen ? QStringLiteral("Verwijderen") : QStringLiteral("Wijzigen");
    MenuRoute::ToonScherm(QStringLiteral("frmServiceIVW"));
}

namespace module1ext {
void ResetHoofdscherm() {
    RapportPaginaNummer = 1;
    HoofdschermToets = 0;
}
} // namespace module1ext
