#pragma once
// The modem on a serial port: the one port object of the service product (the home screen owns
// it; its open state outlives the phone book) and the dialling on it. A port number (1 the first
// port, as the modem settings in table Telefoon keep it) is mapped to a device by the
// installation setting "ModemPoort<n>" (Installatie::ModemApparaat). A call is up from the dial
// command until "ATH" is sent and the port closed; only a text message reads what the modem
// answers (ModemPoort::Lees).
//
// Used by the phone book and, later, by the home screen's customer dial button and text
// messages: they call Modem::Bel and Modem::Verbreek, which keep the home screen's dial button
// Command2(0) ("Klant\r\nBellen" / "Afbreken") and its notice label Label3(1) in step.
//
// Service master data, phone book and modem:
// - Modem (`ModemPoort.h`): `ModemPoort` owns one serial port of the modem module ("9600,N,8,1",
//   made at the first open; without the module the open fails saying so); port number n (1-9)
//   is the device of the installation setting `ModemPoort<n>` (`Installatie::ModemApparaat`, default
//   `/dev/ttyS<n-1>` or `COMn`). The home screen holds the one instance (`MSComm1`) and closes it
//   when it unloads. `Modem::Bel(number, fout)` reads the settings, opens the port, sends "ATDT" +
//   prefix + number + CR (`Modem::KiesTekst`: first "-" out, only digits, blanks, "-", "*", "#", ","
//   sent; an empty number dials nothing) and sets the home screen's `Command2(0)` to "Afbreken" and
//   `Label3(1)` to "Het nummer .. wordt nu gebeld."; a failure returns the reason and sends nothing.
//   `Modem::Verbreek()` sends "ATH" + CR when the port is open, closes it, shows "De verbinding wordt
//   nu verbroken." for two seconds and puts "Klant\r\nBellen" back. `Modem::InGesprek()` tells
//   whether a call is up. The phone book `frmTelefoonboekNew` and, later, the home screen's dial
//   button and text messages work through these. Tests point the setting at a pseudo-terminal.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class SeriePoort;
}

class ModemPoort {
  public:
    ModemPoort();
    ~ModemPoort();
    ModemPoort(const ModemPoort&) = delete;
    ModemPoort& operator=(const ModemPoort&) = delete;

    // Opens port `nummer` (1 to 9) at "9600,N,8,1". False with the reason in `fout` (a number
    // outside 1-9, a device that does not exist or is in use); a port already open is closed
    // first.
    bool Open(int nummer, QString& fout);
    bool IsOpen() const;
    // The port number it was opened on (0 when none).
    int Poort() const { return nummer_; }
    // Writes the bytes and waits until they are out; false when the port is closed or the write
    // failed.
    bool Stuur(const QByteArray& bytes);
    // Reads what the modem answers until `klaar` holds for all that came in or `ms` passed;
    // returns what came (empty when the port is closed or nothing came).
    QByteArray Lees(int ms, const std::function<bool(const QByteArray&)>& klaar);
    void Sluit();

  private:
    // Made at the first open, through the modem module: the home screen that owns the port
    // does not load the serial-port library at the start.
    std::unique_ptr<platform::SeriePoort> poort_;
    int nummer_ = 0;
};

namespace Modem {

// The home screen's port; nullptr while the home screen is not made.
ModemPoort* Poort();
// Whether a call is up (the home screen's port is open).
bool InGesprek();

// What is sent for a number: the first "-" taken out, then only digits, blanks, "-", "*", "#"
// and "," kept (other characters, a carriage return among them, would be modem commands), the
// prefix in front (kept to the same characters) when the number is not empty.
QString KiesTekst(const QString& voorcijfer, const QString& nummer);

// Dials: reads the modem settings (Telefoon.GetTelefoon), opens the port, sends "ATDT" + the
// prefix + the number + carriage return, puts "Afbreken" on the home screen's dial button and
// "Het nummer <number> wordt nu gebeld." in its notice label. False with the reason in `fout`
// and nothing sent when the number is empty, the settings cannot be read or the port cannot be
// opened.
bool Bel(const QString& nummer, QString& fout);

// Hangs up: "ATH" + carriage return when the port is open, the port closed, "De verbinding wordt
// nu verbroken." shown for `wachtSeconden`, the dial button back to "Klant\r\nBellen" and the
// notice label hidden. Returns whether a call was up.
bool Verbreek(double wachtSeconden = 2);

// True for a number of digits, blanks and "-", "+", ",", "*", "#" only (anything else could be
// a modem command).
bool IsKiesbaar(const QString& nummer);

// The home screen's dial button caption without a call.
inline constexpr const char* KlantBellen = "Klant\r\nBellen";
inline constexpr const char* Afbreken = "Afbreken";
inline constexpr const char* Verbroken = "De verbinding wordt nu verbroken.";

} // namespace Modem
