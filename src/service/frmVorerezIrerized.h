#pragma once
// The service product's home screen. Its load takes the main window over: it names the
// product in the main window's Tag, maximises it, sets its caption, chooses the service menu
// set and styles the status bar. F4 ends the program after a question.

#include "shell/Form.h"

class frmVorerezIrerized : public Form {
    Q_OBJECT
  public:
    frmVorerezIrerized();

    // The service product's title; it never says "boekhouden" (the status bar reads that word
    // as the bookkeeping product).
    static constexpr const char* Titel = "Brookvaltimers DUVA 2010 - Service- en onderhoudsplanning";
    static constexpr const char* Panel1Tekst = "DUVA serviceplanning";
    static constexpr const char* VraagAfsluiten = "Wilt u het programma nu echt afsluiten?";

  protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;
};
