#pragma once
// The bookkeeping product's home screen. Its load takes the main window over: it names the
// product in the main window's Tag, maximises it, sets its caption, chooses the bookkeeping
// menu set and puts the product's text in the first status-bar panel.

#include "shell/Form.h"
#include "shell/ModLogIn.h"

class frmBoekhouding : public Form {
    Q_OBJECT
  public:
    frmBoekhouding();

    static constexpr const char* Titel =
        "Brookvaltimers 2010 - Boekhouden voor boekhoudkantoren en bedrijven";
    static constexpr const char* Panel1Tekst = "KEL boekhouden";

    // After a login: the first activation's checks run again, and the main window's caption
    // names the user. The shell reaches it by name (it knows no product screen).
    Q_INVOKABLE void StartFormActivate();

  protected:
    void Form_Load() override;
    void Form_Activate() override { ModLogIn::ThuisSchermGeactiveerd(); }
    // A clean close: the administration's open marker is cleared, so the next start does not
    // take this run for one that crashed.
    void Form_Unload() override;
};
