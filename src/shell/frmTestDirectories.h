#pragma once
// A developer's tool screen: fills the administrations folder with 2000 numbered copies of the
// demonstration administration ("demo1" to "demo2000", each a folder with its database and
// summary file), and removes them again. The connection is closed while a button works and
// opened again afterwards. The demonstration administration itself is never touched.
//
// Help, the update check and the developer's tools:
// - Test administrations (`frmTestDirectories`): `demo1` to `demo2000` in the administrations folder,
//   copies of `DEMO/DEMO.db` (and of `DEMO/DEMO.txt` when the chooser wrote one); the removal takes
//   exactly those folders. The connection is closed during a press and opened again after it.

#include "shell/Form.h"

class QPushButton;

class frmTestDirectories : public Form {
    Q_OBJECT
  public:
    frmTestDirectories();

    static constexpr int Aantal = 2000;

    QPushButton* Command1[3] = {nullptr, nullptr, nullptr}; // make, remove, "Afsluiten"

    void Command1_Click(int index);

    // The work of the first two buttons, without the connection; "" when done, otherwise why
    // it stopped. `databaseMap`: the administrations folder.
    static QString MaakTestDirectories(const QString& databaseMap);
    static QString VerwijderTestDirectories(const QString& databaseMap);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};
