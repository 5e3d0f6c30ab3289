/*
 * Checks the life of a form in FormRegistry: Get hands out one instance, Show loads it into a sub
 * window of the main window's area, and Unload or closing that sub window takes it down while the
 * instance and its values stay. A probe form counts its load and unload events and can refuse to
 * go.
 */
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "support/TestFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
class frmProef : public Form {
public:
    frmProef() : Form("frmProef") {}
    int loads = 0;
    int unloads = 0;
    // While true, Form_QueryUnload returns false, which refuses the close.
    bool weiger = false;
    QString bewaard;

protected:
    void Form_Load() override { ++loads; }
    bool Form_QueryUnload() override { return !weiger; }
    void Form_Unload() override { ++unloads; }
};
} // namespace

class FormRegistryTest : public SuiteTest {};

TEST_F(FormRegistryTest, OneInstancePerFormKeepsItsValuesAfterUnload) {
    MDIForm1::Instance().show();
    auto& f = FormRegistry::Get<frmProef>();
    EXPECT_EQ(&f, &FormRegistry::Get<frmProef>());
    f.Show();
    EXPECT_EQ(f.loads, 1);
    ASSERT_NE(f.SubWindow(), nullptr);
    EXPECT_EQ(f.SubWindow()->mdiArea(), MDIForm1::Instance().MdiArea());
    f.bewaard = "waarde";
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(f.unloads, 1);
    EXPECT_EQ(FormRegistry::Get<frmProef>().bewaard, "waarde");
    // Form_Load runs again after an unload, so loads goes from 1 to 2.
    f.Show();
    EXPECT_EQ(f.loads, 2);
}

TEST_F(FormRegistryTest, ARefusedCloseKeepsTheScreenOpen) {
    MDIForm1::Instance().show();
    auto& f = FormRegistry::Get<frmProef>();
    f.Show();
    f.weiger = true;
    EXPECT_FALSE(f.SubWindow()->close());
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.SubWindow()->isVisible());
    f.weiger = false;
    EXPECT_TRUE(f.SubWindow()->close());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(FormRegistry::Find<frmProef>(), &f); // the instance stays
}
