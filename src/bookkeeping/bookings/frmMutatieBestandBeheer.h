#pragma once
// The bookings file management screen ("MutatieBestandBeheerScherm"): the year end and emptying
// of the bookings file (each after an archive of the database), the cleaning of lines with
// amount 0, the periods switch and the reopening of closed periods. The menu code leaves only
// its own group usable; opened without one, all four groups are.
//
// Ledger computation and the home screen:
// - Bookings file (`frmMutatieBestandBeheer`): the archive is a zip (libzip) of a `VACUUM INTO` copy
//   of the open database, named as the original named it (a second one in the same minute gets "_2"),
//   written under a work name, read back in full (checksums) and only then renamed;
//   `MutatieBestand::Archiveer` is the hook a test replaces to make it fail. The year end recomputes
//   every total over all dates first and then deletes and moves in the same transaction; the message
//   follows the commit and the home screen's line count is refreshed.

#include "shell/Form.h"
#include "shell/module1ext_Schermen.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

class frmMutatieBestandBeheer : public Form, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    frmMutatieBestandBeheer();

    std::array<QGroupBox*, 5> Frame{}; // 1 to 4
    std::array<QLabel*, 5> Label{};    // 1 to 4
    std::array<QPushButton*, 9> Command1{};

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index);

    static constexpr const char* MeldingBackup = "KEL2010 maakt nu eerst een backup.";
    static constexpr const char* MeldingVerplaatst =
        "De totaalbedragen in het grootboek zijn verplaatst naar de kolom 'Vorig Jaar'.";
    static constexpr const char* MeldingVerwijderd =
        "De totaalbedragen en het mutatiebestand zijn definitief verwijderd.";
    static QString MeldingGesaneerd(qint64 aantal) {
        return "Er zijn " + QString::number(aantal) + " records met bedrag 0 (muv. facturen) verwijderd.";
    }

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // The archive of the database before an emptying; false (with a red message) when it could
    // not be made and checked, and then nothing else happens.
    bool MaakBackup();
    void Verplaatsen();
    void Verwijderen();
    void Saneren();
    void WisselPeriodes();
    void OpenPeriodes();
    void NaWijziging();
};
