#include "shell/Form.h"

#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent) {
    setObjectName(formName);
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

QMdiSubWindow* Form::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* Form::Venster() {
    if (QMdiSubWindow* sub = SubWindow()) return sub;
    return this;
}

void Form::Show() {
    Load();
    if (!loaded_) return; // the load itself unloaded the form
    if (!SubWindow()) {
        if (auto* main = FormRegistry::Find<MDIForm1>()) {
            QMdiSubWindow* sub = main->MdiArea()->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
        }
    }
    if (auto* sub = SubWindow()) {
        sub->show();
        show();
        if (auto* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        show();
        activateWindow();
    }
}

void Form::Hide() {
    if (auto* sub = SubWindow())
        sub->hide();
    else
        hide();
}

bool Form::Unload() {
    if (!loaded_) return true;
    if (unloading_) return true;
    if (!Form_QueryUnload()) return false;
    UnloadWithoutAsking();
    return true;
}

bool Form::QueryUnload() {
    if (!loaded_ || unloading_) return true;
    return Form_QueryUnload();
}

void Form::UnloadWithoutAsking() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    loaded_ = false;
    Form_Unload();
    Hide();
    unloading_ = false;
}

void Form::Activated() {
    if (loaded_) Form_Activate();
}

void Form::closeEvent(QCloseEvent* e) {
    if (unloading_ || Unload())
        e->accept();
    else
        e->ignore();
}
