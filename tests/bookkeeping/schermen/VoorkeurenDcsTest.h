#pragma once
// The relation defaults as their menu item opens them, for the grid-rule tests that type on them:
// the keyboard is where the screen itself puts it (its grid, on the first row's number), never
// put there by the test.

#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QLineEdit>

class VoorkeurenDcsTest : public RelatieTest {
  protected:
    using Dcs = frmDebCreSubAdmNew;

    // "Voorkeuren" of the relations menu: the screen in view with the keyboard in its grid.
    static Dcs& OpenVoorkeuren() {
        Kies("mnuVoorkeurenDCS");
        auto& s = FormRegistry::Get<Dcs>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        const auto inGrid = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == s.MSHFlexGrid1 || f == s.clsmshflexgrid.EditBox());
        };
        EXPECT_TRUE(WachtTot(inGrid, 2000)) << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
        return s;
    }
};
