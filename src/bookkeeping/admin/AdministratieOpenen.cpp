#include "bookkeeping/admin/AdministratieOpenen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/BoekingIndexen.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/InputBlock.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

using module1ext::OpenUitkomst;

namespace AdministratieOpenen {

namespace {

// A repair runs at most once per opening: its own reopening must not start another.
bool herstelBezig = false;

// The progress bar of a long upgrade: placed in the status bar once the upgrade turns out to be
// long, moved after every table (the window repaints while input is blocked), gone at the end.
class Voortgangsbalk {
  public:
    Voortgangsbalk() = default;
    Voortgangsbalk(const Voortgangsbalk&) = delete;
    Voortgangsbalk& operator=(const Voortgangsbalk&) = delete;
    ~Voortgangsbalk() { delete balk_; }

    void Zet(qint64 gedaan, qint64 totaal) {
        if (totaal < VoortgangVanafRijen) return;
        if (!balk_) {
            balk_ = new QProgressBar;
            balk_->setObjectName(QStringLiteral("Voortgang"));
            balk_->setRange(0, 1000);
            MDIForm1::Instance().statusBar()->addPermanentWidget(balk_);
            balk_->show();
        }
        balk_->setValue(static_cast<int>(gedaan * 1000 / totaal));
        QCoreApplication::processEvents();
    }

  private:
    QPointer<QProgressBar> balk_;
};

} // namespace

OpenUitkomst Open(const QString& pad) {
    using namespace module1ext;
    // A restore or repair of this file that another program has had under way all the while the
    // wait lasted will take the file away under anything written now: nothing is opened.
    if (!platform::DatabaseFile::FinishInterrupted(pad)) {
        RodeMededeling(QString::fromUtf8(InGebruikBijVervangen).arg(HuidigeDatabaseNaam));
        return OpenUitkomst::Mislukt;
    }
    auto db = std::make_unique<platform::Database>();
    if (!db->Open(pad)) {
        // A file that is there but does not open: the repair, as the upgrade does for a
        // connection that never opened. Its reopening comes back here, without a second repair.
        if (herstelBezig) return OpenUitkomst::Mislukt;
        herstelBezig = true;
        HerstelDatabase();
        herstelBezig = false;
        return DatabaseVerbinding && DatabaseVerbinding->IsOpen() ? OpenUitkomst::Geopend
                                                                  : OpenUitkomst::Mislukt;
    }
    // A file without tables is one whose making was cut off: there is no administration yet.
    if (db->Tables().isEmpty()) return OpenUitkomst::NietGemaakt;

    if (AdminSchema::MoetAangepast(*db)) {
        GroeneMededeling(QStringLiteral("Even geduld alstublieft..."));
        const platform::InputBlock::Guard blokkeer;
        Voortgangsbalk balk;
        const auto r = AdminUpgrade::PasAanMetMelding(
            *db, HuidigeDatabaseNaam, [&](qint64 gedaan, qint64 totaal) { balk.Zet(gedaan, totaal); });
        // An administration in an older layout is not opened: its amounts and dates would be
        // read wrongly. The red message names what failed.
        if (!r.gelukt) return OpenUitkomst::Mislukt;
    }
    BoekingIndexen::MaakOntbrekende(*db);
    // A file that cannot be written (read-only share) still opens; its groups stay as they are.
    AdminUpgrade::HerstelStandaardArtikelGroepen(*db);
    // Before anything is written: the account totals the file holds as current are followed on
    // from, so the first save costs what it changes (a read-only file follows nothing).
    PeriodeCijfers::VolgVanafHier(*db);
    DatabaseVerbinding = std::move(db);
    return OpenUitkomst::Geopend;
}

} // namespace AdministratieOpenen
