/*
 * Lets the user pick a folder in a tree and starts the conversion of the dBase administrations in
 * it. The opened folder is kept in pad_, which can differ from the tree's current entry after
 * moving with the keys; the conversion uses pad_. Selection changes and clicks both lead to
 * dir1Click, which ignores changes made by the code itself (laden_) and those made by a navigation
 * key (laatsteToets_), and otherwise opens the folder through dir1Enter and Dir1Open. The event
 * filter has to record the key before the tree handles it, since the selection signal follows from
 * that handling.
 */
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "bookkeeping/admin/MapWeergave.h"

#include "bookkeeping/admin/ConvertDBFtoMDB.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace {

const char* const Uitleg =
    "Geef  hieronder aan waar de databases staan die u wilt converteren. Als u meerdere databases heeft, "
    "geef dan de map aan waarin al die databases staan. OKU stelt die map standaard in op C:\\OKU\\Data. "
    "Wanneer u die map hieronder opzoekt en op Converteren drukt, dan wordt van iedere database in iedere "
    "submap een mdb-database gemaakt. Deze database is een volledige copy van de dbf-tabellen. Verder zijn "
    "deze mdb-databases aangepast voor optimale werking in KEL2010. LET OP: de nieuwe databases komen dus "
    "in dezelfde mappen als de oude databases. Als u C:\\OKU\\Data heeft gekozen, dan komen de nieuwe "
    "databases dus in dezelfde submappen. Bovendien worden de mdb-databases zelf steds opnieuw "
    "overschreven als u de conversie nogmaals uitvoert.";
const char* const InDezeMap =
    "De conversie vindt plaats in de onderstaande map en submappen als u op converteren klikt.";
const char* const InAangeklikteMap =
    "De conversie vindt plaats in de map die u hieronder hebt aangeklikt als u op converteren klikt.";

// Relies on Qt numbering these keys consecutively from Key_Home to Key_PageDown. The value 0, used
// for "no key", lies outside the range and so counts as a mouse click.
bool isNavigatieToets(int toets) {
    return toets >= Qt::Key_Home && toets <= Qt::Key_PageDown; // home, end, arrows, page up/down
}

// The drive (file-system root) a folder lies on.
QString schijf(const QString& pad) {
    QDir d(QFileInfo(pad).absoluteFilePath());
    // Climbs one folder at a time, so C:/OKU/Data ends at C:/. The loop also stops when cdUp
    // fails, in which case the folder reached so far is returned.
    while (!d.isRoot() && d.cdUp()) {
    }
    return d.absolutePath();
}

} // namespace

frmVanDBFnaarMDB::frmVanDBFnaarMDB() : Form(QStringLiteral("frmVanDBFnaarMDB")) {
    ZetRand(Rand::VastZonderKnoppen, QSize(7545, 3210));
    using platform::Twips::ToPixels;
    SetCaption(QStringLiteral("Converteren van DBF naar mdb-databases"));
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setWordWrap(true);
    }
    Dir1 = MapWeergave::Maak(this, Dir1Model);
    // This signal comes for mouse, keyboard and setCurrentIndex alike; dir1Click sorts out which
    // of them opens a folder.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { dir1Click(); });
    // A click on the entry that is already current changes nothing in the selection.
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        // After a normal click the selection change has already opened the folder, so pad_ matches
        // and nothing is done twice. They differ when the keys had moved to this entry without
        // opening it.
        if (Dir1Model->filePath(i) != pad_) dir1Click();
    });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    const char* knoppen[] = {"Converteren", "Afsluiten"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    lay->addWidget(Label1[0], 0, 0, 5, 1);
    lay->addWidget(Label1[1], 0, 1, 1, 2);
    lay->addWidget(Dir1, 1, 1, 1, 2);
    lay->addWidget(Text1, 2, 1, 1, 2);
    lay->addWidget(ProgressBar1, 3, 1, 1, 2);
    lay->addWidget(Command1[0], 4, 1);
    lay->addWidget(Command1[1], 4, 2);
    lay->setColumnStretch(0, 2); // the long explanation
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(2, 1);
    resize(ToPixels(7545), ToPixels(3210));
}

void frmVanDBFnaarMDB::Form_Load() {
    Label1[0]->setText(QString::fromUtf8(Uitleg));
    Label1[1]->setText(QString::fromUtf8(InDezeMap));
    // The screen takes the height its explanation needs at its width.
    if (QLayout* l = layout()) {
        // The texts have just been set, so the layout is brought up to date before it is asked for
        // a height. The window only grows here; it is never made lower.
        l->activate();
        if (l->hasHeightForWidth() && height() < l->totalHeightForWidth(width()))
            resize(width(), l->totalHeightForWidth(width()));
    }
    ProgressBar1->hide();
    Text1->hide();
    laatsteToets_ = 0;
    // The list starts at the process's current folder; that is not yet a choice of the user.
    laden_ = true;
    pad_ = QDir::currentPath();
    const QModelIndex start = Dir1Model->index(pad_);
    // Setting the current entry emits currentChanged at once. Without laden_ this would run
    // dir1Enter and show the chosen path before the user has chosen anything.
    Dir1->setCurrentIndex(start);
    Dir1->expand(start);
    Dir1->scrollTo(start);
    laden_ = false;
}

void frmVanDBFnaarMDB::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmVanDBFnaarMDB::Dir1Open(const QString& map) {
    auto& hoofd = MDIForm1::Instance();
    const QFileInfo fi(map);
    // Compares with the folder opened before, so it must run while pad_ still holds the old path.
    // A message about one drive is dropped on going to another.
    if (schijf(map) != schijf(pad_)) hoofd.VerwijderMededeling();
    // An unreadable folder leaves pad_ untouched, so the last folder that could be opened remains
    // the one to convert, even if the tree already stands on the failed entry.
    if (!fi.isDir() || !fi.isReadable()) {
        hoofd.Mededeling(fi.isRoot() ? QStringLiteral("Deze drive is momenteel niet beschikbaar.")
                                     : QStringLiteral("Deze map is momenteel niet beschikbaar."),
                         Kleur::Groen, Kleur::Zwart, 0);
        return;
    }
    const QString nieuw = fi.absoluteFilePath();
    // Must be determined before pad_ is overwritten. Opening the same folder again keeps the line
    // above the list as it is.
    const bool veranderd = nieuw != pad_;
    pad_ = nieuw;
    const QModelIndex i = Dir1Model->index(pad_);
    if (Dir1->currentIndex() != i) {
        laden_ = true; // the list follows the opened folder; that is no new click
        Dir1->setCurrentIndex(i);
        laden_ = false;
    }
    Dir1->expand(i);
    if (veranderd) Label1[1]->setText(QString::fromUtf8(InAangeklikteMap));
}

void frmVanDBFnaarMDB::toonGekozenPad() {
    Text1->setText(QStringLiteral("Gekozen pad: ") + QDir::toNativeSeparators(pad_));
    Text1->show();
}

// Shows pad_ after the attempt, not the selected entry: when opening fails, the text still names
// the folder that will be converted.
void frmVanDBFnaarMDB::dir1Enter() {
    const QModelIndex i = Dir1->currentIndex();
    if (i.isValid()) Dir1Open(Dir1Model->filePath(i));
    toonGekozenPad();
    laatsteToets_ = 0;
}

void frmVanDBFnaarMDB::dir1Click() {
    if (laden_) return;
    if (!isNavigatieToets(laatsteToets_)) dir1Enter();
    // The key is used up by one selection change; left in place, it would make the next mouse
    // click look like keyboard movement.
    laatsteToets_ = 0;
}

bool frmVanDBFnaarMDB::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(watched, e);
    const int toets = static_cast<QKeyEvent*>(e)->key();
    if (toets == Qt::Key_F1) {
        // ToonHelp may be unset; F1 is then swallowed without effect.
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("AdministratieKiezen.htm"));
        return true;
    }
    if (toets == Qt::Key_Escape) {
        Unload();
        return true;
    }
    const bool enter = toets == Qt::Key_Return || toets == Qt::Key_Enter;
    if (watched == Dir1) {
        // Stored before the tree gets the key, because the resulting selection change reads it in
        // dir1Click.
        laatsteToets_ = toets;
        if (enter) {
            dir1Enter();
            return true;
        }
        // Other keys move the selection only; the chosen folder stays the opened one.
        toonGekozenPad();
        return false;
    }
    for (int i = 0; i < 2; ++i)
        if (watched == Command1[i] && enter) {
            Command1[i]->click();
            return true;
        }
    return Form::eventFilter(watched, e);
}

// Index 1 closes the screen and index 0 converts. The 34 characters compared are exactly the
// length of the literal, so whatever follows it in the panel is ignored; text and number have to
// change together.
void frmVanDBFnaarMDB::Command1_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // While the conversion's message shows, a conversion is running: a second press waits.
    if (MDIForm1::Instance().PanelTekst(3).left(34) == QLatin1String("De conversie van de administraties"))
        return;
    ConvertDBFtoMDB::ConverteerAdministraties(pad_, QStringLiteral("dbf"));
}
