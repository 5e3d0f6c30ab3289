#include "service/frmVorerezIrerized.h"

#include "platform/MessageService.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QKeyEvent>
#include <QStatusBar>

frmVorerezIrerized::frmVorerezIrerized() : Form(TagService) {
    setWindowTitle("Service");
    setFocusPolicy(Qt::StrongFocus);
}

void frmVorerezIrerized::Form_Load() {
    MDIForm1& main = MDIForm1::Instance();
    // From here on Tag names the product; ToonMenuItems below reads it.
    main.Tag = TagService;
    main.setWindowState(main.windowState() | Qt::WindowMaximized);
    main.setWindowTitle(Titel);
    module1ext::ProgrammaVersie = QString::number(SUITE_VERSION_MAJOR) + QString::number(SUITE_VERSION_MINOR);
    if (QAction* a = main.MenuItem("mnuBoekhouding")) a->setEnabled(false);
    main.ToonMenuItems();
    main.PanelText(1, Panel1Tekst, Kleur::ActieveRand, Kleur::VensterTekst, 0);
    module1ext::OpenDatabase();
    QFont f = main.statusBar()->font();
    f.setPointSize(10);
    main.statusBar()->setFont(f);
}

void frmVorerezIrerized::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        if (platform::MessageService::MsgBox(VraagAfsluiten, platform::vbYesNo + platform::vbQuestion) ==
            platform::vbYes)
            MDIForm1::Instance().close();
        return;
    }
    Form::keyPressEvent(e);
}
