/*
 * Dials and hangs up through a modem on a serial port and keeps the home screen's button and
 * notice label in step. Bel reads the settings, builds the text to send with KiesTekst, opens the
 * port and sends it; Verbreek undoes this. Both reach the port through the home screen found in
 * FormRegistry, so without that screen there is no call. An open port is itself the sign that a
 * call is up, which is why a failed dial has to close it.
 */
#include "service/ModemPoort.h"

#include "platform/ModemModule.h"
#include "platform/Modules.h"
#include "platform/Twips.h"
#include "service/Telefoon.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

// Constructor and destructor are defined here because the header only forward-declares
// platform::SeriePoort, and unique_ptr needs the full type to delete it.
ModemPoort::ModemPoort() = default;

ModemPoort::~ModemPoort() {
    Sluit();
}

bool ModemPoort::Open(int nummer, QString& fout) {
    // Comes before the number is checked, so a refused number also leaves the port closed and
    // Poort() at 0.
    Sluit();
    if (nummer < 1 || nummer > 9) {
        fout =
            QStringLiteral("Poort %1 bestaat niet; stel in de stamgegevens een poort van 1 tot en met 9 in.")
                .arg(nummer);
        return false;
    }
    // The port object is kept across calls; when the module was absent, a later Open tries again.
    if (!poort_) {
        platform::ModemModule* modem = platform::Modules::Modem();
        if (!modem) {
            fout = platform::Modules::OntbrekendTekst(platform::Modules::ModemNaam);
            return false;
        }
        poort_ = modem->NieuwePoort();
    }
    const QString apparaat = Installatie::ModemApparaat(nummer);
    QString reden;
    if (!poort_->Open(apparaat, reden)) {
        fout = QStringLiteral("Poort %1 (%2) kan niet worden geopend: %3").arg(nummer).arg(apparaat, reden);
        return false;
    }
    // Set after the device has opened, so a failed Open leaves the 0 from Sluit.
    nummer_ = nummer;
    return true;
}

bool ModemPoort::IsOpen() const {
    return poort_ && poort_->IsOpen();
}

bool ModemPoort::Stuur(const QByteArray& bytes) {
    return poort_ && poort_->Stuur(bytes);
}

QByteArray ModemPoort::Lees(int ms, const std::function<bool(const QByteArray&)>& klaar) {
    return poort_ ? poort_->Lees(ms, klaar) : QByteArray();
}

void ModemPoort::Sluit() {
    if (poort_) poort_->Sluit();
    nummer_ = 0;
}

namespace Modem {

namespace {
frmVorerezIrerized* thuis() {
    return FormRegistry::Find<frmVorerezIrerized>();
}
void toonLabel(const QString& tekst) {
    if (auto* s = thuis()) {
        QLabel* l = s->Label3[1];
        l->setText(tekst);
        // As wide as the text measures in the label's own font (never less than the design's
        // 83 twips a character), so the number and its end read whole.
        l->resize(std::max(platform::Twips::ToPixels(83 * int(tekst.size())),
                           l->fontMetrics().horizontalAdvance(tekst) + 2 * l->margin() + 2 * l->frameWidth() + 1),
                  l->height());
        l->show();
    }
}
void zetKnop(const char* tekst) {
    if (auto* s = thuis()) s->Command2[0]->setText(QString::fromLatin1(tekst));
}
// The test below 128 is needed because isDigit also accepts digits of other scripts, which
// toLatin1 in Bel could not send as digits.
QString alleenKiestekens(const QString& s) {
    QString uit;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            uit += c;
        else if (c == ' ' || c == '-' || c == '*' || c == '#' || c == ',')
            uit += c;
    return uit;
}
} // namespace

ModemPoort* Poort() {
    auto* s = thuis();
    return s ? &s->MSComm1 : nullptr;
}

bool InGesprek() {
    ModemPoort* p = Poort();
    return p && p->IsOpen();
}

// Accepts "+", which KiesTekst later drops, and also an empty text; Bel is what stops an empty
// number.
bool IsKiesbaar(const QString& nummer) {
    for (QChar c : nummer)
        if (!(c.isDigit() && c.unicode() < 128) && !QStringLiteral(" -+,*#").contains(c)) return false;
    return true;
}

// Only the first hyphen goes: prefix "0," and number "012-34-56" give "0,01234-56". An empty
// number stays empty without the prefix, so Bel can recognise it.
QString KiesTekst(const QString& voorcijfer, const QString& nummer) {
    QString n = nummer;
    if (const int streep = n.indexOf('-'); streep >= 0) n.remove(streep, 1);
    n = alleenKiestekens(n);
    return n.isEmpty() ? n : alleenKiestekens(voorcijfer) + n;
}

bool Bel(const QString& nummer, QString& fout) {
    ModemPoort* p = Poort();
    if (!p) {
        fout = QStringLiteral("Er is geen modem beschikbaar.");
        return false;
    }
    Telefoon t;
    QString leeg;
    // Has to precede the use of TelefoonVoorcijfer and TelefoonPoort below, which hold the
    // settings read here.
    if (!t.GetTelefoon(leeg)) {
        fout = QStringLiteral("De telefooninstellingen kunnen niet worden gelezen.");
        return false;
    }
    const QString kies = KiesTekst(module1ext::TelefoonVoorcijfer, nummer);
    if (kies.isEmpty()) {
        fout = QStringLiteral("Er is geen telefoonnummer om te bellen.");
        return false;
    }
    if (!p->Open(module1ext::TelefoonPoort, fout)) return false;
    if (!p->Stuur(QByteArray("ATDT") + kies.toLatin1() + '\r')) {
        fout = QStringLiteral("Het nummer kan niet naar het modem worden gestuurd.");
        // Left open, the port would make InGesprek report a call that was never dialled.
        p->Sluit();
        return false;
    }
    zetKnop(Afbreken);
    toonLabel(QStringLiteral("Het nummer ") + kies + QStringLiteral(" wordt nu gebeld."));
    return true;
}

bool Verbreek(double wachtSeconden) {
    ModemPoort* p = Poort();
    if (!p || !p->IsOpen()) return false;
    // The result is not looked at: the port closes whether or not the command got out.
    p->Stuur(QByteArrayLiteral("ATH\r"));
    p->Sluit();
    const QString tekst = QString::fromLatin1(Verbroken);
    GroeneMededeling(tekst);
    toonLabel(tekst);
    bool getoond = false;
    module1ext::WachtMetMededeling(wachtSeconden, QStringLiteral("Even geduld alstublieft..."), getoond);
    zetKnop(KlantBellen);
    // The home screen is looked up again after the wait instead of holding a pointer across it.
    if (auto* s = thuis()) s->Label3[1]->hide();
    MDIForm1::Instance().VerwijderMededeling();
    return true;
}

} // namespace Modem
