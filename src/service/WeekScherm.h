#pragma once
// The base of the two small week screens (plan-week entry frmPlanWeek, planning period
// frmToonWeek): two rows, each a label, a text box Text1(i) that shows the stored week and a
// masked box MaskEdBox1(i) ("##-##", "_" for an open place) over it in which a new week is
// typed, and the buttons "OK" (Command1(0)) and "Afsluiten" (Command1(1)). The screens add their
// own checks in the call-backs below.
//
// Keys both screens share (WeekToetsen, MaskerEnter, FoutWeekNummer):
//   text box, digit      starts the typing in its masked box with that digit
//   text box, Enter      first week: on to the second; second week: OK enabled and focused
//   text box, Esc        Afsluiten
//   masked box, Enter    the typed week into its text box, then on as Enter in the text box
//                        (the second week's text box shown first)
//   masked box, 2 digits a week number other than 01..52 empties the box for typing anew

#include "shell/Form.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class WeekScherm : public Form {
    Q_OBJECT
  public:
    WeekScherm(const QString& naam, const QString& titel, const QString& label0, const QString& label1);

    std::array<QLabel*, 2> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QLineEdit*, 2> MaskEdBox1{};
    std::array<QPushButton*, 2> Command1{};

    static constexpr const char* Masker = "__-__";
    static constexpr const char* WeekVolgorde =
        "U heeft de eerste week groter dan of gelijk gemaakt aan de tweede week.";
    static constexpr const char* WeekOnvolledig =
        "Vul de week volledig in: weeknummer 01 tot en met 52 en jaar (ww-jj).";

  protected:
    // The screen's rules, by row i (0 first week, 1 second or last week).
    // A key pressed in text box i (original key codes, keypad digits already made digits); true
    // when the screen handled it completely.
    virtual bool TekstToets(int i, int KeyCode) = 0;
    // A character typed in masked box i; false refuses it.
    virtual bool MaskerTeken(int i, QChar c) = 0;
    // A key released in masked box i (the typed character is in place).
    virtual void MaskerLos(int i, int KeyCode) = 0;
    // The week of masked box i as its text box takes it over (by default as shown).
    virtual QString GetypteWeek(int i) const;
    // The buttons' actions (Enter or click).
    virtual void OK() = 0;
    virtual void Afsluiten() = 0;
    // A mouse click on a button (Enter on it runs the action alone).
    virtual void KnopGeklikt(int i);

    // What the shared keys of a text box did with a key (see the head of this file).
    enum class WeekToets {
        Geen,     // not a shared key: the screen's own rules decide
        Verwerkt, // a digit began the typing, or Enter went on to the second week
        Klaar,    // Esc closed the screen, or Enter went on to OK: nothing more to do
    };
    // The shared keys of text box i; a screen's TekstToets calls it first.
    WeekToets WeekToetsen(int i, int KeyCode);
    // Enter in masked box i: the typed week into text box i, then on to the second week or OK.
    void MaskerEnter(int i);
    // OK enabled and given the keyboard.
    void NaarOK();
    // True when `week` starts with a week number 01 .. 52.
    static bool GoedWeekNummer(const QString& week);
    // Masked box i with a week number that is not GoedWeekNummer is emptied, the caret at its
    // start; true when it was.
    bool FoutWeekNummer(int i);
    // Starts the typing of row i with the digit typed in its text box.
    void BeginTypen(int i, QChar cijfer);
    // The caret of masked box i (characters before it).
    int Caret(int i) const;
    // Text box i visible, masked box i hidden.
    void ToonTekst(int i);
    // Places the window centred on the service home screen (twips of the design).
    void Centreer(int breedte, int hoogte);

    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* EersteInvoer() override;
};
