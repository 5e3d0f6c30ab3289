#pragma once
// The dictionary generator's screen: three buttons start the page pass ("Individueel"), the
// letter pass ("Per Letter") and the renumbering ("Herindexen") of WoordenBoek, with the
// progress bar shown over the main window's message panel. "Afsluiten" stops a running page
// pass with its first press and closes the screen with its second.

#include "shell/Form.h"

#include <QPointer>
#include <QProgressBar>

class QLabel;
class QPushButton;

class frmWoordenBoek : public Form {
    Q_OBJECT
  public:
    frmWoordenBoek();

    QPushButton* Command1 = nullptr; // "Individueel"
    QPushButton* Command2 = nullptr; // "Per Letter"
    QPushButton* Command3 = nullptr; // "Herindexen"
    QPushButton* cmdAfsluiten = nullptr;
    QLabel* Label1 = nullptr; // "Start : <time>"
    // Shown in the main window's status bar while a pass runs (a child of the status bar).
    QPointer<QProgressBar> ProgressBar1;

    bool Stoppen() const { return stoppen_; }
    bool Bezig() const { return bezig_; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cmdAfsluiten_Click();

  signals:
    // A pass ended (normally, stopped or refused).
    void PassKlaar();

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void toonVoortgang(qint64 waarde, qint64 maximum);
    void klaar(const QString& melding, bool gelukt);

    bool stoppen_ = false;
    bool bezig_ = false;
};
