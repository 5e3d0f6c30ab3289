#include "shell/Form.h"

#include "platform/Twips.h"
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

void Form::ZetRand(Rand rand, QSize ontwerpTwips) {
    rand_ = rand;
    ontwerpTwips_ = ontwerpTwips;
    pasRandToe();
}

void Form::maakSubVenster() {
    if (SubWindow()) return;
    auto* main = FormRegistry::Find<MDIForm1>();
    if (!main) return;
    QMdiSubWindow* sub = main->MdiArea()->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->hide();
    pasRandToe();
}

void Form::pasRandToe() {
    QMdiSubWindow* sub = SubWindow();
    if (!sub || rand_ == Rand::Normaal) return;
    Qt::WindowFlags vlaggen = Qt::SubWindow | Qt::CustomizeWindowHint;
    vlaggen |= rand_ == Rand::VastZonderKnoppen ? Qt::WindowTitleHint : Qt::FramelessWindowHint;
    if (sub->windowFlags() != vlaggen) sub->setWindowFlags(vlaggen); // it would hide a shown frame
    QSize grootte = sub->sizeHint();
    if (ontwerpTwips_.isValid())
        grootte = grootte.expandedTo(QSize(platform::Twips::ToPixels(ontwerpTwips_.width()),
                                           platform::Twips::ToPixels(ontwerpTwips_.height())));
    sub->setFixedSize(grootte);
}

void Form::Show() {
    // The sub-window comes first: a screen that places or sizes itself in its load
    // (Venster()) then moves its frame, from the first opening on.
    maakSubVenster();
    Load();
    if (!loaded_) { // the load itself unloaded the form
        Hide();
        return;
    }
    pasRandToe(); // the load may have changed what the fixed frame must hold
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
