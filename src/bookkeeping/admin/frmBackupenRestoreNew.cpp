/*
 * Makes an archive of the open administration or puts one back, from a list screen whose mode is
 * fixed at load. Scherm_Load copies the menu code's mode into herstel_, and the list's contents,
 * the folder line and the archive paths follow from that. Keys pressed in the list just move the
 * keyboard to a button; Command1_Click starts the work. Actie_Druk arms a row on one press and
 * runs MaakBackup or ZetTerug on the next. ArchiefMap decides the folder for listing and writing
 * alike, while archieven_ runs parallel to the data rows, so that a row number leads back to its
 * file. A restore closes the shared DatabaseVerbinding and has to open it again, whatever the
 * outcome.
 */
#include "bookkeeping/admin/frmBackupenRestoreNew.h"
#include "bookkeeping/admin/MapWeergave.h"

#include "bookkeeping/admin/AdminBackup.h"
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/GridToetsen.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/InputBlock.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// Reads the global menu code as it is now. Kolommen asks this instead of herstel_, so its answer
// does not depend on Scherm_Load having run.
bool isHerstelCode() {
    return HuidigeMenuKnop.compare(MenuCode::Restore, Qt::CaseInsensitive) == 0;
}

// Pads with a zero to two digits: 7 gives "07", 12 stays "12".
QString tweeCijfers(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The home screen shows the administration now open: company and line count.
void werkThuisschermBij() {
    // The cast gives null when there is no such screen or it is of another class; nothing is
    // refreshed then.
    if (auto* thuis =
            qobject_cast<frmBoekhouding*>(FormRegistry::FindByName(QStringLiteral("frmBoekhouding"))))
        thuis->VulInformatie();
}

} // namespace

// The captions stand in the order of KnopIndex, because Knop and Command1_Click address the
// buttons by that number.
frmBackupenRestoreNew::frmBackupenRestoreNew()
    : LijstScherm(QString(SchermNaam::frmBackupenRestoreNew),
                  {"&Afsluiten", "&Backup DB", "&Mailen", "Verwijderen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Dir1 = MapWeergave::Maak(this, Dir1Model);
    MapWeergave::Verbreed(Dir1);
    // The file system answers later: the chosen folder is kept in view as its parents are read.
    connect(Dir1Model, &QFileSystemModel::directoryLoaded, this, [this] {
        // The zero timer puts the scrolling off until the current event has been handled. The
        // current index is read when the timer fires, so a choice made in between counts, and with
        // this as context the call lapses if the screen is destroyed first.
        QTimer::singleShot(0, this, [this] { MapWeergave::Toon(Dir1, Dir1->currentIndex()); });
    });
    ZetRand(Rand::VastZonderKnoppen, QSize(9780, 4500));
    // A twip is 1/1440 inch, so at 96 dpi 9780 by 4500 comes to 652 by 300 pixels.
    resize(platform::Twips::ToPixels(9780), platform::Twips::ToPixels(4500));
}

// Both tables fill the same seven columns, so Naam and ID are valid indexes in either mode. They
// are static because the returned span merely points at them.
std::span<const LijstKolom> frmBackupenRestoreNew::Kolommen() const {
    static const LijstKolom backup[AantalKolommen] = {
        {"Naam", 1300},     {"Boekjaar", 1000}, {"Bedrijf", 2000},       {"Straat", 2000},
        {"Postcode", 1100}, {"Plaats", 2100},   SleutelKolom(QString()),
    };
    static const LijstKolom herstel[AantalKolommen] = {
        {"Naam", 1900},
        {"Jaar", 1000},
        {"Maand", 1200, FlexGrid::flexAlignRightCenter},
        {"Dag", 1200, FlexGrid::flexAlignRightCenter},
        {"Uur", 1100, FlexGrid::flexAlignRightCenter},
        {"Minuut", 1200, FlexGrid::flexAlignRightCenter},
        SleutelKolom(QString()),
    };
    return isHerstelCode() ? std::span<const LijstKolom>(herstel) : std::span<const LijstKolom>(backup);
}

module1ext::SchermStatus frmBackupenRestoreNew::Status() const {
    return {.LijstModus = true, .EnterDoorgeven = true};
}

QString frmBackupenRestoreNew::HelpOnderwerp() const {
    return herstel_ ? QStringLiteral("RestoreDatabase.htm") : QStringLiteral("BackupDatabase.htm");
}

// Falls back on the database folder while no folder has been taken. The test looks at the whole
// path and ignores case: "D:/Kopie" becomes "D:/Kopie/Database", while "D:/databases/oud" stays as
// it is.
QString frmBackupenRestoreNew::BackupMap() const {
    QString map = QDir::cleanPath(dir1Pad_.isEmpty() ? HuidigeDatabaseDir : dir1Pad_);
    if (!map.contains(QStringLiteral("Database"), Qt::CaseInsensitive)) map += QStringLiteral("/Database");
    return map;
}

// A restore ignores the folder view and reads under the current database folder; a backup goes
// under BackupMap. Blanks around the administration's folder name are cut off, as they would
// become part of the path.
QString frmBackupenRestoreNew::ArchiefMap() const {
    return QDir(herstel_ ? HuidigeDatabaseDir : BackupMap()).filePath(AdministratieMap.trimmed());
}

// An empty name or a folder that does not exist leaves dir1Pad_ as it was. Scherm_Load clears it
// beforehand, so BackupMap then uses the database folder.
void frmBackupenRestoreNew::Dir1Open(const QString& map) {
    const QString pad = QFileInfo(map).absoluteFilePath();
    if (map.isEmpty() || !QFileInfo(pad).isDir()) return;
    dir1Pad_ = pad;
    const QModelIndex i = Dir1Model->index(pad);
    Dir1->expand(i);
    MapWeergave::Toon(Dir1, i);
}

// Shows the result of ArchiefMap, not the folder picked, so an added "/Database" and the
// administration's own folder are visible. It must run again after a change of dir1Pad_ or
// herstel_.
void frmBackupenRestoreNew::ToonMapRegel() {
    Label2->setText((herstel_ ? QStringLiteral("De backup komt uit de map: ")
                              : QStringLiteral("De backup komt in de map: ")) +
                    QDir::toNativeSeparators(ArchiefMap()));
}

bool frmBackupenRestoreNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Dir1) {
        // One line under the list; while it has the keyboard it opens upwards over the list.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The flag is set before the layout, which reads it for the height. Returning false
            // lets the view handle its own focus event as well.
            dir1Open_ = event->type() == QEvent::FocusIn;
            SchikKnoppen();
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving through the folders changes nothing yet; Enter takes the current one.
                // With no valid index the earlier folder stays.
                const QModelIndex i = Dir1->currentIndex();
                if (i.isValid()) dir1Pad_ = Dir1Model->filePath(i);
                ToonMapRegel();
                MDIForm1::Instance().VerwijderMededeling();
                // A path without "Database" is kept too, with BackupMap adding the folder, but the
                // keyboard then stays here so that the user can go on choosing.
                if (dir1Pad_.contains(QStringLiteral("Database"), Qt::CaseInsensitive))
                    MSHFlexGrid1->setFocus();
                return true;
            }
            if (key == Qt::Key_Escape) {
                Unload();
                return true;
            }
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

// Row 0 is the heading, so row 1 belongs to archieven_[0]. Backup mode and rows outside the list
// give an empty string, which the callers test for.
QString frmBackupenRestoreNew::ArchiefVanRij(int rij) const {
    const int i = rij - 1;
    if (!herstel_ || i < 0 || i >= archieven_.size()) return {};
    return QDir(ArchiefMap()).filePath(archieven_[i]);
}

void frmBackupenRestoreNew::Scherm_Load() {
    // This comes first: ArchiefMap, VulLijst and ToonMapRegel, all called below, depend on the
    // mode.
    herstel_ = isHerstelCode();
    // A reloaded screen must not act on a row armed earlier, nor mail an archive made before this
    // load.
    gewapendeRij_ = -1;
    gemaaktArchief_.clear();
    SetCaption((herstel_ ? QStringLiteral("Terugzetten van Administratie met de naam ")
                         : QStringLiteral("Backup maken van Administratie met de naam ")) +
               HuidigeDatabaseNaam);
    Knop(Actie)->setText(herstel_ ? QStringLiteral("&Restore DB") : QStringLiteral("&Backup DB"));
    Knop(Verwijderen)->hide();
    dir1Pad_.clear();
    Dir1Open(HuidigeDatabaseDir);
    // A restore reads the administration's own folder; a logged-in user on a server chooses none.
    Dir1->setEnabled(!herstel_ && !(IsIngelogd && IsServerOS));
    VulLijst();
    ToonMapRegel();
    // Backup mode: there is nothing to mail until an archive is made here.
    Knop(Mailen)->setEnabled(herstel_);
    // From the folder view Tab goes along the buttons and from the last back to the list.
    QWidget::setTabOrder(Dir1, Knop(Afsluiten));
    QWidget::setTabOrder(Knop(Afsluiten), Knop(Actie));
    QWidget::setTabOrder(Knop(Actie), Knop(Mailen));
    QWidget::setTabOrder(Knop(Mailen), MSHFlexGrid1);
    SchikKnoppen();
    MSHFlexGrid1->setFocus();
}

void frmBackupenRestoreNew::Scherm_Unload() {
    gewapendeRij_ = -1;
    MDIForm1::Instance().VerwijderMededeling();
    // A restore closes the shared connection and may not manage to reopen it; leaving the screen
    // tries once more.
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) OpenDatabase();
}

void frmBackupenRestoreNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // Both pointers are null until the constructor has made the controls, so an earlier layout
    // stops after the base's part.
    if (!Label2 || !Dir1) return;
    constexpr int hoogte = 22, marge = 4;
    // Room for two lines of 22 pixels and three margins of 4: at a height of 300 the buttons start
    // at 244 and the folder line at 270.
    const int onder = height() - 2 * hoogte - 3 * marge;
    // The folder view shows three whole rows (the chosen folder between its neighbours), its
    // foot level with the buttons' beside it; the list above ends over it.
    const int rij = Dir1->sizeHintForRow(0) > 0 ? Dir1->sizeHintForRow(0) : Dir1->fontMetrics().height() + 4;
    const int dicht = std::max(hoogte, 3 * rij + 2 * Dir1->frameWidth());
    MSHFlexGrid1->setGeometry(0, 0, width(), std::max(0, onder + hoogte - dicht - marge));
    // Three buttons of 100 pixels with 4 between them, set from the right: at a width of 652 they
    // start at 336, 440 and 544.
    int x = width() - 3 * 104 - marge;
    for (int i = 0; i < 3; ++i) {
        if (QPushButton* b = Knop(i)) b->setGeometry(x, onder, 100, hoogte);
        x += 104;
    }
    Label2->setGeometry(marge, onder + hoogte + marge, width() - 2 * marge, hoogte);
    // With the keyboard in it, the view grows by at most 140 pixels while its foot stays put. At a
    // height of 300 and rows of ordinary size it becomes 162 high and starts at 104, over the
    // list.
    const int open = dir1Open_ ? std::min(140, std::max(0, onder - marge)) : 0;
    const int hoog = std::max(dicht, hoogte + open);
    Dir1->setGeometry(marge, onder + hoogte - hoog, std::min(225, std::max(0, width() - 3 * 104 - 3 * marge)),
                      hoog);
    // The opened view overlaps the grid, so it has to lie on top.
    Dir1->raise();
    // The new height can leave the chosen folder outside the visible part, so it is brought back
    // into view.
    MapWeergave::Toon(Dir1, Dir1->currentIndex());
}

// The list reads and writes nothing but the grid: no file is renamed or removed by it.
void frmBackupenRestoreNew::VulLijst() {
    std::vector<QStringList> rijen;
    archieven_.clear();
    if (herstel_) {
        for (const QString& a : AdminBackup::Archieven(ArchiefMap())) {
            const auto d = MutatieBestand::LeesArchiefNaam(a);
            const QDate dag = d->moment.date();
            const QTime tijd = d->moment.time();
            // Month, day, hour and minute get two digits: 5 March 2024, 09:07 gives "2024", "03",
            // "05", "09", "07".
            rijen.push_back({d->administratie, QString::number(dag.year()), tweeCijfers(dag.month()),
                             tweeCijfers(dag.day()), tweeCijfers(tijd.hour()), tweeCijfers(tijd.minute())});
            // Added in the same pass as its row, because ArchiefVanRij finds the file by position
            // alone.
            archieven_ << a;
        }
    } else if (DatabaseVerbinding && DatabaseVerbinding->IsOpen()) {
        const QString pad = DatabaseVerbinding->Path();
        const auto w = AdministratieOverzicht::LeesUitDatabase(pad);
        // The name comes from the file itself, so an administration whose summary cannot be read
        // still gives a named row, and the action button accepts it.
        QStringList rij{QFileInfo(pad).completeBaseName()};
        if (w) rij += *w;
        rijen.push_back(rij);
    }
    VulRijen(rijen);
}

void frmBackupenRestoreNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const bool gevuld = !MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Naam).trimmed().isEmpty();
    // The key is used up even when the button is disabled: M before an archive has been made moves
    // nothing, but does not reach the base class as typing either.
    auto naar = [&](int knop) {
        KeyCode = 0;
        if (QPushButton* b = Knop(knop); b && b->isEnabled()) b->setFocus();
    };
    if (KeyCode == GridToetsen::vbKeyReturn && gevuld) {
        naar(Actie);
    } else if (KeyCode == 'A') {
        naar(Afsluiten);
    } else if (KeyCode == 'M' && gevuld) {
        // M, B and R need a filled row, and B and R count in their own mode alone; otherwise the
        // key goes on to the base class.
        naar(Mailen);
    } else if ((KeyCode == 'B' && !herstel_ && gevuld) || (KeyCode == 'R' && herstel_ && gevuld)) {
        naar(Actie);
    } else {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
    }
}

// Enter on a filled row of the list goes to the action button, and the list's letters (A, M, B,
// R, typed small or as capitals) to theirs, before the grid controller would take the key as
// typing in the list.
void frmBackupenRestoreNew::Form_KeyDown(int& KeyCode, int Shift) {
    QWidget* f = QApplication::focusWidget();
    // Keys pressed in the folder view or on a button are left alone; the rules below are for the
    // list and its edit box.
    if (!f || (f != MSHFlexGrid1 && f != clsmshflexgrid.EditBox())) return;
    // Tab leaves the list for the controls under it as they stand, left to right: the folder
    // view, then the buttons (Shift+Tab: the last of them first).
    if (KeyCode == GridToetsen::vbKeyTab) {
        // The first control that is visible and enabled gets the keyboard. In restore mode the
        // folder view is disabled, so Tab lands on Afsluiten; in backup mode without an archive
        // Shift+Tab skips Mailen and lands on the action button.
        std::vector<QWidget*> rij{Dir1, Knop(Afsluiten), Knop(Actie), Knop(Mailen)};
        if (Shift & 1) std::reverse(rij.begin(), rij.end());
        for (QWidget* w : rij)
            if (w && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        KeyCode = 0;
        return;
    }
    // The mask 6 covers the Ctrl (2) and Alt (4) bits, so a combination such as Alt+B is not taken
    // for a list letter.
    const bool letter =
        (Shift & 6) == 0 && (KeyCode == 'A' || KeyCode == 'M' || KeyCode == 'B' || KeyCode == 'R');
    if (KeyCode == GridToetsen::vbKeyReturn || letter) MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmBackupenRestoreNew::Command1_Click(int Index) {
    switch (Index) {
    case Afsluiten:
        Unload();
        break;
    case Actie:
        Actie_Druk();
        break;
    case Mailen:
        Mail();
        break;
    case Verwijderen:
        VerwijderBackup();
        break;
    default:
        break;
    }
}

void frmBackupenRestoreNew::Actie_Druk() {
    const int rij = MSHFlexGrid1->Row();
    // A row without a name stands for no administration or archive, so it is never armed.
    if (MSHFlexGrid1->TextMatrix(rij, Naam).trimmed().isEmpty()) {
        if (herstel_) GroeneMededeling(QString::fromUtf8(MeldingGeenBackup));
        return;
    }
    // The second press acts, and only on the row the first one asked about.
    if (gewapendeRij_ != rij) {
        // Example: a press on row 2 asks; after a move to row 3 the next press asks again, and a
        // further press on row 3 acts.
        gewapendeRij_ = rij;
        GroeneMededeling(QString::fromUtf8(herstel_ ? MeldingRestoreVraag : MeldingBackupVraag));
        return;
    }
    // Disarmed before the work starts, so a repeat needs a new question, also after a failure.
    gewapendeRij_ = -1;
    // The guard lasts until the method returns, so it still holds while the screen is enabled
    // again and the focus is put back.
    const platform::InputBlock::Guard blokkeer;
    setEnabled(false);
    if (herstel_)
        ZetTerug();
    else
        MaakBackup();
    setEnabled(true);
    // Disabling the screen takes the keyboard away from the button, so it is given back once the
    // screen is enabled.
    Knop(Actie)->setFocus();
}

void frmBackupenRestoreNew::MaakBackup() {
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) {
        GroeneMededeling(QString::fromUtf8(MeldingNietGemaakt) +
                         QStringLiteral(" (de administratie is niet geopend)."));
        return;
    }
    GroeneMededeling(QStringLiteral("Even geduld alstublieft... De backup wordt nu gemaakt..."));
    const auto u = AdminBackup::MaakBackup(*DatabaseVerbinding, DatabaseVerbinding->Path(), ArchiefMap(),
                                           QDateTime::currentDateTime());
    if (!u.gelukt) {
        GroeneMededeling(QString::fromUtf8(MeldingNietGemaakt) + " (" + u.fout + ").");
        return;
    }
    // Set on success alone: a later backup that fails leaves the earlier archive available to
    // Mail.
    gemaaktArchief_ = u.pad;
    Knop(Mailen)->setEnabled(true);
    GroeneMededeling(QString::fromUtf8(MeldingGemaakt));
}

void frmBackupenRestoreNew::VerwijderBackup() {
    const QString archief = ArchiefVanRij(MSHFlexGrid1->Row());
    if (archief.isEmpty() || !QFileInfo(archief).isFile()) return;
    // Removing a file shifts the rows below it, so an armed row number could come to mean another
    // archive.
    gewapendeRij_ = -1;
    if (!QFile::remove(archief)) {
        RodeMededeling(QStringLiteral("Het bestand %1 kan niet worden verwijderd.").arg(archief));
        return;
    }
    const int rij = MSHFlexGrid1->Row();
    VulLijst();
    // Keeps the cursor in place, or moves it up when the last row went: row 5 of 5 becomes row 4.
    // The inner max keeps the upper bound at 1 or more for an empty list, since clamp needs a
    // lower bound that is not above the upper one.
    MSHFlexGrid1->SetRow(std::clamp(rij, 1, std::max(1, MSHFlexGrid1->Rows() - 1)));
    GroeneMededeling(QString::fromUtf8(MeldingVerwijderd));
}

void frmBackupenRestoreNew::ZetTerug() {
    // The path is fixed before anything is closed; without an archive the method returns with the
    // connection untouched.
    const QString archief = ArchiefVanRij(MSHFlexGrid1->Row());
    if (archief.isEmpty()) {
        GroeneMededeling(QString::fromUtf8(MeldingGeenBackup));
        return;
    }
    GroeneMededeling(QStringLiteral("Even geduld alstublieft... De backup wordt nu teruggezet..."));
    // The file is replaced whole, which no open connection may hold.
    SluitDatabase();
    const auto u = AdminBackup::ZetTerug(archief, HuidigeDatabaseDir);
    // The restored administration, whichever it is, is opened through the opening routine
    // (which upgrades an older one); after a failure the one that was open comes back.
    if (u.gelukt) Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), u.naam);
    // Runs after a failed restore too, because the connection was closed in both cases. The
    // connection itself is tested as well, since the next step reads from it.
    const bool open = OpenDatabase() && DatabaseVerbinding && DatabaseVerbinding->IsOpen();
    // The restored file may hold other company details, or be another administration, so the
    // details in memory are read anew.
    if (open) AdminKenmerken().GetAdministratieKenmerken();
    werkThuisschermBij();
    if (!u.gelukt) {
        GroeneMededeling(QString::fromUtf8(MeldingNietTeruggezet) + " (" + u.fout + ").");
        return;
    }
    // The archive is back on disk here even though opening failed, so the message reports both
    // facts.
    if (!open) {
        RodeMededeling(QString::fromUtf8(MeldingTeruggezet) +
                       QStringLiteral(", maar de administratie kan niet worden geopend."));
        return;
    }
    GroeneMededeling(QString::fromUtf8(MeldingTeruggezet));
}

void frmBackupenRestoreNew::Mail() {
    if (!herstel_) {
        // As the action button: the first press asks, the second makes the archive to mail.
        if (gemaaktArchief_.isEmpty()) {
            Actie_Druk();
            if (gemaaktArchief_.isEmpty()) return;
        }
        // The mail screen gets the archive through two globals. Each mode fills one and clears the
        // other, so that no name from an earlier visit stays behind. Only the last extension is
        // dropped: "a.b.zip" gives "a.b".
        BackupArchiefNaam = QFileInfo(gemaaktArchief_).completeBaseName();
        BackupArchiefDelen.clear();
    } else {
        const QString archief = ArchiefVanRij(MSHFlexGrid1->Row());
        if (archief.isEmpty()) {
            GroeneMededeling(QString::fromUtf8(MeldingNietsTeMailen));
            return;
        }
        // The mail screen joins the parts with "_": the real file name is one part.
        BackupArchiefDelen = QStringList{QFileInfo(archief).completeBaseName()};
        BackupArchiefNaam.clear();
    }
    if (!MenuRoute::ToonScherm(QStringLiteral("frmSendMail"))) MenuRoute::NietBeschikbaar();
}

// The rules are built once, at the first call, and live until the program ends, so the returned
// reference stays valid.
const GridRegels& frmBackupenRestoreNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.geenWijzigenNodig = true;
        return r;
    }();
    return regels;
}
