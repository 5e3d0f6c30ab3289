#include "service/ModemPoort.h"

#include "platform/Twips.h"
#include "service/Telefoon.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <algorithm>

ModemPoort::ModemPoort() : poort_(std::make_unique<QSerialPort>()) {}

ModemPoort::~ModemPoort() {
    Sluit();
}

bool ModemPoort::Open(int nummer, QString& fout) {
    Sluit();
    if (nummer < 1 || nummer > 9) {
        fout =
            QStringLiteral("Poort %1 bestaat niet; stel in de stamgegevens een poort van 1 tot en met 9 in.")
                .arg(nummer);
        return false;
    }
    poort_->setPortName(Installatie::ModemApparaat(nummer));
    if (!poort_->open(QIODevice::ReadWrite)) {
        fout = QStringLiteral("Poort %1 (%2) kan niet worden geopend: %3")
                   .arg(nummer)
                   .arg(poort_->portName(), poort_->errorString());
        return false;
    }
    poort_->setBaudRate(QSerialPort::Baud9600);
    poort_->setParity(QSerialPort::NoParity);
    poort_->setDataBits(QSerialPort::Data8);
    poort_->setStopBits(QSerialPort::OneStop);
    nummer_ = nummer;
    return true;
}

bool ModemPoort::IsOpen() const {
    return poort_->isOpen();
}

bool ModemPoort::Stuur(const QByteArray& bytes) {
    if (!poort_->isOpen()) return false;
    if (poort_->write(bytes) != bytes.size()) return false;
    while (poort_->bytesToWrite() > 0)
        if (!poort_->waitForBytesWritten(2000)) return false;
    return true;
}

QByteArray ModemPoort::Lees(int ms, const std::function<bool(const QByteArray&)>& klaar) {
    QByteArray uit;
    if (!poort_->isOpen()) return uit;
    QDeadlineTimer tijd(ms);
    for (;;) {
        uit += poort_->readAll();
        if (klaar && klaar(uit)) break;
        if (tijd.hasExpired()) break;
        poort_->waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(tijd.remainingTime(), 50))));
    }
    return uit;
}

void ModemPoort::Sluit() {
    if (poort_->isOpen()) poort_->close();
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

bool IsKiesbaar(const QString& nummer) {
    for (QChar c : nummer)
        if (!(c.isDigit() && c.unicode() < 128) && !QStringLiteral(" -+,*#").contains(c)) return false;
    return true;
}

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
    p->Stuur(QByteArrayLiteral("ATH\r"));
    p->Sluit();
    const QString tekst = QString::fromLatin1(Verbroken);
    GroeneMededeling(tekst);
    toonLabel(tekst);
    bool getoond = false;
    module1ext::WachtMetMededeling(wachtSeconden, QStringLiteral("Even geduld alstublieft..."), getoond);
    zetKnop(KlantBellen);
    if (auto* s = thuis()) s->Label3[1]->hide();
    MDIForm1::Instance().VerwijderMededeling();
    return true;
}

} // namespace Modem
