#pragma once
// "Agenda Invoeren": one new agenda message for the customer on the home screen. The entry date
// is today; the user types a deadline in the date mask and accepts it with Enter (Space empties
// the mask, Space in the accepted date opens it again), picks an office staff member from the
// list (Enter, or a mouse choice right after entering the list) and types the message.
// "InVoeren" stores on its second press and shows the agenda list; it needs an accepted deadline
// and a staff member that was found, and reopening the deadline or entering the list again
// takes it away until both are there. Esc takes the keyboard to "Afsluiten", which closes.
//
// frmAgendaGegevens ("Agendagegevens") shows the message of the agenda line a service report
// was started from, right under the report's data window, and makes it the report's remarks.
//
// Service agenda:
// - Entry `frmAgendaInvoer` (opened by name): the deadline mask takes Enter (a month above 12 empties
//   it) and Space; the staff list (`KantoorMW`) chooses on Enter or on the first mouse choice;
//   `AgendaBevestigen` is the flag between the two presses of "InVoeren", which is enabled only with
//   an accepted deadline and a staff member found (reopening the deadline or entering the list takes
//   it away). Choosing leaves the keyboard on "InVoeren"; a character typed there goes into the
//   message (a blank does not press the button). The list takes the whole row until the short code
//   beside it shows. The store reloads an open agenda list. `frmAgendaGegevens` shows the picked
//   line's message under the report data window and writes it into that window's `Text1(13)`.

#include "service/Agenda.h"
#include "service/CodeTabellen.h"
#include "shell/Form.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAgendaInvoer : public Form {
    Q_OBJECT
  public:
    enum Veld {
        InvoerDatum,
        LimietDatum,
        MedeWerker,
        KlantNr,
        KlantNaam,
        KlantAdres,
        KlantPlaats,
        BerichtVeld
    };
    enum KnopIndex { InVoeren, Afsluiten };
    static constexpr const char* Titel = "Agenda Invoeren";
    static constexpr const char* LegeDatum = "__-__-____";
    static constexpr const char* Keuzetekst = "Kies hier een medewerker";
    static constexpr const char* FouteDatum =
        "De ingevoerde limietdatum is onjuist. Het formaat moet bv zijn 14-12-2010";
    static constexpr const char* BevestigInvoeren =
        "Druk nogmaals op invoeren om het invoeren te bevestigen.";
    static constexpr const char* GeenMedewerker = "Kies een medewerker uit de lijst.";
    static constexpr int FrameBreedte = 5175; // twips
    static constexpr int FrameHoogte = 3495;

    frmAgendaInvoer();

    QFrame* Frame1 = nullptr;
    std::array<QLabel*, 8> Label1{};
    // Fields 0 to 7; field 7 (the message) is a multi-line box, the others one line.
    std::array<QLineEdit*, 7> Text1{};
    QPlainTextEdit* Text1_7 = nullptr;
    QLineEdit* MaskEdBox1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command1{};

    void Command1_Click(int Index);

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Activate() override;
    QWidget* EersteInvoer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaatsLijst();
    // True when the mask holds a whole date (dd-mm-yyyy, no prompt characters left).
    bool MaskIsDatum() const;
    void MaskEdBox1_KeyDown(int KeyCode);
    void Combo1_GotFocus();
    void Combo1_KeyDown(int KeyCode);
    void KiesMedewerker();
    void OpenDatumOpnieuw();
    void Bewaar();
    void KleurLabel(QWidget* veld, bool focus);

    KantoorMW kantoorMW_;
    Agenda agenda_;
    bool lijstNetBinnen_ = false; // the staff list got the focus and no key was pressed in it yet
    bool lijstOpen_ = false;      // Down opened the staff list's drop-down: its Enter chooses
    bool medewerkerGevonden_ = false;
    bool netGeladen_ = false; // the first activation after the load puts the keyboard in the deadline
};

class frmAgendaGegevens : public Form {
    Q_OBJECT
  public:
    static constexpr const char* Titel = "Agendagegevens";
    frmAgendaGegevens();
    QPlainTextEdit* Text1 = nullptr;

  protected:
    void Form_Load() override;
};
