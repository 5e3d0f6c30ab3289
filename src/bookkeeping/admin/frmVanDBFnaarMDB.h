#pragma once
// The screen on which the user picks the folder that holds the older product's dBase
// administrations and converts every administration subfolder of it into a database.
// The folder view stands for the old drive and folder lists: its top level holds the drives.
// As with a folder list, a click (or Enter) opens a folder and makes it the folder that is
// converted, while moving through the list with the keys only moves the selection.

#include "shell/Form.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

class frmVanDBFnaarMDB : public Form {
    Q_OBJECT
  public:
    frmVanDBFnaarMDB();

    QLabel* Label1[2] = {};    // explanation; line above the folder list
    QTreeView* Dir1 = nullptr; // the folder list
    QFileSystemModel* Dir1Model = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // progress over the subfolders
    QLineEdit* Text1 = nullptr;           // "Gekozen pad: " and the opened folder
    QPushButton* Command1[2] = {};        // "Converteren", "Afsluiten"

    // The folder list's path: the opened folder, the one that is converted.
    QString Dir1Path() const { return pad_; }
    // Opens a folder in the folder list, as a click on it does.
    void Dir1Open(const QString& map);
    void Command1_Click(int index);

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void dir1Click();
    void dir1Enter();
    void toonGekozenPad();

    QString pad_;
    // The last key pressed in the folder list; a selection moved by a navigation key is not
    // opened.
    int laatsteToets_ = 0;
    bool laden_ = false;
};
