/*
 * Borrows the home screen's progress bar for the length of a run. The constructor remembers its
 * parent and geometry and moves it over the status panel, the steps advance it, and the destructor
 * puts it back. If a needed widget is missing, `balk_` stays null and the later calls do nothing.
 */
#include "common/output/Voortgang.h"

#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <limits>

Voortgang::Voortgang(qint64 maximum) {
    Form* home = MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding));
    QLabel* paneel = MDIForm1::Instance().Panel(3);
    balk_ = home ? home->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
    if (!balk_ || !paneel || !paneel->parentWidget()) {
        balk_ = nullptr;
        return;
    }
    eigenaar_ = balk_->parentWidget();
    geometrie_ = balk_->geometry();
    balk_->setParent(paneel->parentWidget());
    const QRect p = paneel->geometry();
    balk_->setGeometry(p.x(), p.y() + 3, std::max(10, p.width() - 2), std::max(4, p.height() - 4));
    // At least 1, because Qt shows a range of 0 to 0 as a busy indicator without progress.
    maximum_ = int(std::clamp<qint64>(maximum, 1, std::numeric_limits<int>::max()));
    balk_->reset();
    balk_->setRange(0, maximum_);
    balk_->show();
    balk_->raise();
    balk_->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Voortgang::~Voortgang() {
    if (!balk_) return;
    balk_->hide();
    balk_->setParent(eigenaar_);
    balk_->setGeometry(geometrie_);
}

void Voortgang::Zet(qint64 gedaan) {
    if (!balk_) return;
    balk_->setValue(int(std::clamp<qint64>(gedaan, 0, maximum_)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::function<void(qint64)> Voortgang::Stap() {
    if (!balk_) return {};
    // The callback holds a bare `this`, so it must not outlive the object. Called at each of 1000
    // steps, it repaints at 256, 512, 768 and 1000.
    return [this, getoond = qint64(0)](qint64 gelezen) mutable {
        if (!balk_ || gelezen > maximum_) return;
        if (gelezen < getoond + 256 && gelezen != maximum_) return;
        getoond = gelezen;
        balk_->setValue(int(gelezen));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}
