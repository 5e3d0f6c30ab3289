#pragma once
// A developer's tool screen: fills the administrations folder with 2000 numbered copies of the
// demonstration administration ("demo1" to "demo2000", each a folder with its database and
// summary file), and removes them again. The connection is closed while a button works and
// opened again afterwards. The demonstration administration itself is never touched.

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
