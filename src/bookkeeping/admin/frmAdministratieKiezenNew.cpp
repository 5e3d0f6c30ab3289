/*
 * Lets the user find, open, create or repair an administration from a searchable list, and fill a
 * new one from an existing one. Keys reach MSHFlexGrid1_KeyDown, which builds the search name in
 * Label1[1], refills the grid and on Enter opens or creates. The copy dialogue keeps its state in
 * message panel 3: Antwoord reads the question standing there to know which step a yes or no
 * belongs to, so the texts compared here must keep matching those of KiesMelding. Meanwhile
 * BronAdministratie names the source and DoelAdministratie the target, and the single open
 * connection moves between them. On closing, Form_QueryUnload decides in sluiten_ what must happen
 * and Scherm_Unload carries it out.
 */
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "bookkeeping/admin/MapWeergave.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdminKolommen.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/GridToetsen.h"
#include "platform/Datum.h"
#include "platform/FileDialogService.h"
#include "platform/FlexGrid.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "platform/Modules.h"
#include "platform/NetwerkModule.h"
#include "platform/Schema.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_AdministratieNaam.h"
#include "shell/module1ext_Database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

using namespace module1ext;
using platform::FlexGrid;
namespace M = KiesMelding;
namespace Overzicht = AdministratieOverzicht;

namespace {

constexpr int vbEnter = GridToetsen::vbKeyReturn;
constexpr int vbEsc = GridToetsen::vbKeyEscape;
constexpr int vbBack = GridToetsen::vbKeyBack;
constexpr int MaxNaam = 10; // a typed name holds at most this many characters

MDIForm1& hoofd() {
    return MDIForm1::Instance();
}
// Panel 3 is more than display: the standing text is read back through this function to choose
// what the next key or button does. Putting another message there in the middle of the copy
// dialogue changes its step.
QString paneel3() {
    return hoofd().PanelTekst(3);
}
// The dialogue counts on a text set here coming back through paneel3() unchanged.
void groen(const QString& tekst) {
    GroeneMededeling(tekst);
}
// Works on key codes, where a letter key carries the code of its capital. Keypad digits have codes
// of their own and go through KeypadAlsCijfer before they count as digits here.
bool isLetterOfCijfer(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9');
}
// The dialogue's end, whether everything was taken over or not.
bool isEindMelding(const QString& p) {
    // Compared by their beginnings, because MeldEinde lets the second message run on with the list
    // of what was left out.
    return p.startsWith(QLatin1String("Alle gegevens zijn overgenomen")) ||
           p.startsWith(QLatin1String("Niet alle gegevens zijn overgenomen"));
}
// The keys that change the typed name. Backspace is one of them, Enter is not, so Enter leaves the
// list's search as it is.
bool isTypToets(int k) {
    return isLetterOfCijfer(k) || k == vbBack;
}

// A neighbour that is not part of the program yet says so, in a box of its own: the message
// panel holds the dialogue's state.
void meldOntbrekend(const QString& onderdeel) {
    // The caller passes the subject of the sentence with its article; the rest of the sentence is
    // added here.
    platform::MessageService::MsgBox(onderdeel + QStringLiteral(" is nog niet beschikbaar."),
                                     platform::vbInformation, QStringLiteral("Administratie Kiezen"));
}

// The home screen's information grid, reached by name; nullptr when it is not there.
FlexGrid* informatieGrid() {
    // Looked up again at each call, so no pointer to the home screen is kept that could outlive
    // it.
    QObject* thuis = FormRegistry::FindByName(QStringLiteral("frmBoekhouding"));
    return thuis ? thuis->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
}
// A missing home screen or a grid with too few rows is passed over in silence: with Rows() at 6,
// rows 0 to 5 are written and row 6 is skipped.
void zetInformatie(int rij, const QString& tekst) {
    if (FlexGrid* g = informatieGrid(); g && rij < g->Rows()) g->SetTextMatrix(rij, 0, tekst);
}
// Command1_Click switches the home screen off during the copy dialogue and Scherm_Unload switches
// it on again. A new way out of the chooser that skips Scherm_Unload would leave the home screen
// dead.
void zetThuisschermActief(bool aan) {
    if (auto* w = qobject_cast<QWidget*>(FormRegistry::FindByName(QStringLiteral("frmBoekhouding"))))
        w->setEnabled(aan);
}
// Shows the global company fields as they stand, so after a change of database leesKenmerken has
// to run first, or the previous company stays on the screen.
void toonBedrijf() {
    zetInformatie(2, BedrijfsNaam.toUpper()); // the home screen's own rule: capitals
    zetInformatie(3, BedrijfsAdres);
    zetInformatie(4, BedrijfsPostcode + " " + BedrijfsPlaats);
}
void toonBoekingsregels() {
    // Without an open connection there is nothing to count, and row 5 keeps its former text.
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    zetInformatie(5, QString::number(mutatieboeken::AantalRegels(*DatabaseVerbinding)) + " boekingsregels");
}
void toonBtwModus() {
    zetInformatie(6, AdminBTW ? QStringLiteral("BTW-percentage afhankelijk van tabel")
                              : QStringLiteral("BTW-percentage afhankelijk van datum"));
}
// Reads the settings row of the open administration and tells whether there is one. Callers use
// BedrijfsNaam, AdminBoekjaar and the like straight after a true result, so they depend on
// GetAdministratieKenmerken having filled them.
bool leesKenmerken() {
    AdminKenmerken k;
    const auto rs = k.GetAdministratieKenmerken();
    if (!rs || rs->Eof()) {
        // Emptied so that a following toonBedrijf blanks the company lines instead of showing the
        // administration that was open before.
        BedrijfsNaam.clear(), BedrijfsAdres.clear(), BedrijfsPostcode.clear(), BedrijfsPlaats.clear();
        return false;
    }
    return true;
}
// The calculation is reached through a hook that may be unset. In that case a box says so and the
// caller simply carries on.
void herberekenTotalen() {
    if (BerekenPeriodeCijfersActie)
        BerekenPeriodeCijfersActie();
    else
        meldOntbrekend(QStringLiteral("Het herberekenen van de rekeningtotalen"));
}

// Opens the administration named in the settings, but only when its file is there: a missing
// file would bring up this chooser again from within its own steps.
bool openAlsBestaat() {
    // The return value is not used: the call is there to bring the stored name into
    // HuidigeDatabaseNaam, which the next line tests. Callers that want another administration
    // therefore save its name with RegSave first.
    Registry::Instance().RegGet(QStringLiteral("DatabaseNaam"));
    if (Overzicht::DatabaseVan(HuidigeDatabaseDir, HuidigeDatabaseNaam).isEmpty()) return false;
    return OpenDatabase();
}

// Points HuidigeDatabaseNaam and AdministratieMap at the administration `naam`, spelled as its
// folder and file are on disk.
void zetAdministratie(const QString& naam) {
    // When no folder matches, MapVan gives an empty text and the name is kept as typed. Both
    // globals are set in one statement so that they cannot drift apart.
    const QString map = Overzicht::MapVan(HuidigeDatabaseDir, naam);
    const QString echt = map.isEmpty() ? naam : map;
    HuidigeDatabaseNaam = AdministratieMap = echt;
}

bool isNetwerkMap(const QString& map) {
    // Compared in lower case with the type of the file system that holds the folder. A type
    // outside this list, such as ext4, counts as local, and so does a path whose file system
    // cannot be determined, since its type is empty.
    static const QStringList netwerk{"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "afs", "9p"};
    return netwerk.contains(QString::fromLatin1(QStorageInfo(map).fileSystemType()).toLower());
}

// A folder inside a folder named Database stands for that Database folder.
QString totDatabaseMap(QString pad) {
    // Separators are made uniform first, because the search below looks for forward slashes.
    pad = QDir::fromNativeSeparators(pad);
    // The closing slash in the search text keeps a folder such as DatabaseOud from matching and
    // leaves a path that ends in /Database as it is. Example: in /data/Database/DEMO the match is
    // at 5, and 5 + 9 characters give /data/Database. Upper and lower case are kept as they were
    // in the path.
    const int i = pad.indexOf(QLatin1String("/Database/"), 0, Qt::CaseInsensitive);
    return i < 0 ? pad : pad.left(i + int(qstrlen("/Database")));
}

} // namespace

// Builds the controls and their connections once. What belongs to one visit (texts, visibility,
// dialogue state) is set in Scherm_Load, so a new control needs its starting state there too.
frmAdministratieKiezenNew::frmAdministratieKiezenNew()
    : LijstScherm(QString(SchermNaam::frmAdministratieKiezenNew),
                  {"Afsluiten", "Map", "Herstellen", "Nieuw"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Administratie Kiezen"));
    const char* labels[] = {"Zoekstring:", ""};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    // A click on this caption gives the focus to the grid; eventFilter does that.
    Label1[0]->installEventFilter(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command2 = new QPushButton(QStringLiteral("NetwerkMap"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Zorg dat de map met administraties gedeeld is"));
    // Enter on this button is handled in eventFilter. As an auto-default button it could also be
    // pressed by an Enter meant for another control of a dialogue.
    Command2->setAutoDefault(false);
    Command2->installEventFilter(this);
    connect(Command2, &QPushButton::clicked, this, [this] { KiesNetwerkMap(); });
    Dir1 = MapWeergave::Maak(this, Dir1Model);
    // As with a folder list: a click enters a folder, the arrow keys only move the selection.
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        // A click is a real choice of folder. ZoekAdministraties does nothing while the last
        // folder key is Up or Page Up, so that memory is wiped before the folder opens.
        LaatsteMapToets = 0;
        Dir1Open(Dir1Model->filePath(i));
    });
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    // A 9 in the mask accepts a digit but does not demand one, and text() leaves the blanks out:
    // an untouched box gives "--", not an empty text. Readers must therefore parse the date
    // instead of testing for empty.
    MaskEdBox1->setInputMask(QStringLiteral("99-99-9999;_"));
    MaskEdBox1->installEventFilter(this);
    // Needed for the FocusOut case in eventFilter, which clears the typed name when the focus
    // leaves this button.
    if (QPushButton* b = Knop(Herstellen)) b->installEventFilter(this);
    ZetRand(Rand::VastZonderKnoppen, QSize(10147, 5200));
    resize(platform::Twips::ToPixels(10147), platform::Twips::ToPixels(5200));
}

// The order must follow the column constants (Naam, Boekjaar and on), since summaries are written
// to Boekjaar + c and search results are laid out in this order. The six visible columns add up to
// 1800 + 950 + 2000 + 2000 + 1000 + 2000 = 9750, against a form width of 10147. The array is
// static because the returned span only points at it.
std::span<const LijstKolom> frmAdministratieKiezenNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Naam:", 1800, FlexGrid::flexAlignLeftCenter, 20},
        {"Boekjaar", 950, FlexGrid::flexAlignLeftCenter, 4},
        {"Bedrijf", 2000, FlexGrid::flexAlignLeftCenter, 20},
        {"Straat", 2000, FlexGrid::flexAlignLeftCenter, 20},
        {"Postcode", 1000, FlexGrid::flexAlignLeftCenter, 7},
        {"Plaats", 2000, FlexGrid::flexAlignLeftCenter, 20},
        SleutelKolom(QString(), QStringLiteral("ID"), 2, FlexGrid::flexAlignRightCenter),
    };
    return k;
}

// EnterDoorgeven and SluitNaKeuze start as true and are switched off in Form_QueryUnload.
// SluitNaKeuze is what lets a mouse pick close the screen in eventFilter.
module1ext::SchermStatus frmAdministratieKiezenNew::Status() const {
    return {.ComboKolom = -1, .LijstModus = true, .EnterDoorgeven = true, .SluitNaKeuze = true};
}

void frmAdministratieKiezenNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    if (!Label2) return; // the base places the grid before the controls below exist
    constexpr int hoogte = 22, marge = 4;
    // Keeps two rows of controls free under the grid. Example: at a height of 346 the first row
    // starts at 346 - 44 - 12 = 290, the grid ends at 286 and Label2 runs from 316 to 338.
    const int onder = height() - 2 * hoogte - 3 * marge;
    MSHFlexGrid1->setGeometry(0, 0, width(), std::max(0, onder - marge));
    Label1[0]->setGeometry(marge, onder, 75, hoogte);
    Label1[1]->setGeometry(80, onder, 90, hoogte);
    // The folder tree lies over the lower part of the grid and over the labels: with onder at 290
    // it runs from 150 to 312. That is why it has to be raised when it is shown and hidden again
    // before the list can be read.
    Dir1->setGeometry(marge, std::max(0, onder - 140), 250, 140 + hoogte);
    Command2->setGeometry(marge, onder, 160, hoogte);
    Combo1->setGeometry(175, onder, 120, hoogte);
    // The date box takes the exact place of Combo1, which stays hidden after the load but still
    // carries the new administration's name.
    MaskEdBox1->setGeometry(Combo1->geometry());
    int x = 305;
    // Places the first three buttons at 305, 409 and 513. Nieuw has no place of its own and shares
    // that of Herstellen, so the two must not be visible together.
    for (int i = 0; i < 3; ++i) {
        if (QPushButton* b = Knop(i)) b->setGeometry(x, onder, 100, hoogte);
        x += 104;
    }
    if (QPushButton* nieuw = Knop(Nieuw)) nieuw->setGeometry(Knop(Herstellen)->geometry());
    Label2->setGeometry(marge, onder + hoogte + marge, width() - 2 * marge, hoogte);
}

// Reads the row the grid stands on at this moment, so a refill or a change of row changes the
// answer. Callers that need the earlier name keep a copy.
QString frmAdministratieKiezenNew::Cel0() const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Naam);
}

void frmAdministratieKiezenNew::ZetCel0(const QString& tekst) {
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Naam, tekst);
}

bool frmAdministratieKiezenNew::DirectoryExists(const QString& map) const {
    return QFileInfo(map).isDir();
}

void frmAdministratieKiezenNew::FocusGrid() {
    // The grid is enabled first, because Qt gives no keyboard focus to a disabled widget and the
    // dialogue switches the grid off in several steps.
    MSHFlexGrid1->setEnabled(true);
    MSHFlexGrid1->setFocus();
}

void frmAdministratieKiezenNew::Help() {
    // The help is reached through a hook; when it is not set, nothing happens.
    if (MenuRoute::ToonHelp) MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), HelpOnderwerp());
}

QString frmAdministratieKiezenNew::BronPad() const {
    // Worked out anew for each copy step, so it follows both BronAdministratie and the current
    // database folder.
    return Overzicht::DatabaseVan(HuidigeDatabaseDir, BronAdministratie.trimmed());
}

// --- load, activation, closing ------------------------------------------------------------------

void frmAdministratieKiezenNew::Scherm_Load() {
    // Clears everything an earlier visit may have left. A remembered source, target or question
    // would otherwise steer the first Enter of this visit into the copy dialogue.
    NaamVoorvoegsel.clear();
    // Element 0 must exist before the next line writes to it.
    if (OudeCelTeksten.isEmpty()) OudeCelTeksten << QString();
    OudeCelTeksten[0].clear();
    NieuweAdministratie = false;
    KopierenActief = false;
    nietOvergenomen_.clear();
    DoelAdministratie.clear();
    BronAdministratie.clear();
    LaatsteDatumToets = 0;
    LaatsteMapToets = 0;
    laatsteFilter_ = QStringLiteral("\n");
    sluiten_ = Sluiten::Niets;
    // Repeating this at each load does no harm: Qt keeps one registration per filter object and
    // merely moves it to the front.
    if (QLineEdit* tb = clsmshflexgrid.EditBox()) tb->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    MaskEdBox1->hide();
    Combo1->hide();
    Combo1->setEnabled(true);
    Combo1->clear();
    Dir1->hide();
    Command2->hide();
    Knop(Nieuw)->hide();
    Knop(Map)->setProperty("Tag", QStringLiteral("1"));
    Knop(Herstellen)->setText(QStringLiteral("Herstellen"));
    for (int i = 0; i < 4; ++i)
        Knop(i)->setEnabled(true);
    MSHFlexGrid1->setEnabled(true);
    SchikKnoppen();

    groen(QString::fromUtf8(M::Zoekt));
    BewaardeMededeling.clear();
    if (HuidigeDatabaseNaam.isEmpty()) HuidigeDatabaseNaam = AdministratieMap;
    NaamVoorvoegsel = HuidigeDatabaseNaam;
    const QStringList rij{HuidigeDatabaseNaam.toUpper(),
                          AdminBoekjaar,
                          BedrijfsNaam,
                          BedrijfsAdres,
                          BedrijfsPostcode,
                          BedrijfsPlaats};
    for (int c = 0; c < rij.size(); ++c)
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), c, rij[c]);
    Label1[1]->setText(HuidigeDatabaseNaam);
    // A name that reads as a whole number, such as 2010, has its folder named in Label2 at once; a
    // name such as DEMO leaves the label as it was.
    bool getal = false;
    Cel0().toLongLong(&getal);
    if (getal) Label2->setText("De administratie staat in de map: " + HuidigeDatabaseDir + "/" + Cel0());
    Registry::Instance().RegGet(QStringLiteral("DatabaseX"));
    groen(QString::fromUtf8(M::TypeDeNaam));
    if (Overzicht::DatabaseVan(HuidigeDatabaseDir, AdministratieMap).isEmpty()) {
        groen(M::BestaatNietBijLaden(AdministratieMap));
        // The caption is also the button's mode. With "Kiezen" a press creates the named
        // administration, or says yes during the copy dialogue; with "Herstellen" it repairs.
        // Changing the caption changes what the button does.
        Knop(Herstellen)->setText(QStringLiteral("Kiezen"));
    }
    Dir1Open(HuidigeDatabaseDir);
    ZoekTekst = Cel0();
    // Marks this folder and name as already searched, so that releasing a key that changed neither
    // does not refill the grid and lose the row filled above.
    laatsteFilter_ = HuidigeDatabaseDir + "\n" + ZoekTekst;
    clsmshflexgrid.fg_EnterCell();
    RegelOpen = true;
}

void frmAdministratieKiezenNew::Form_Activate() {
    BereidKeuzeVoor();
    // The open administration's own summary, as far as the file has values.
    const QString map = Overzicht::MapVan(HuidigeDatabaseDir, AdministratieMap);
    if (!map.isEmpty()) {
        const QString pad = Overzicht::SamenvattingVan(HuidigeDatabaseDir, map);
        // Row 1 is written below, so the grid must have more than its heading row.
        if (QFileInfo::exists(pad) && MSHFlexGrid1->Rows() > 1) {
            const QStringList w = Overzicht::LeesSamenvatting(pad);
            for (int c = 0; c < w.size(); ++c)
                MSHFlexGrid1->SetTextMatrix(1, Boekjaar + c, w[c]);
        }
    }
    if (!IsIngelogd) {
        Knop(Map)->setEnabled(false);
        Dir1->setEnabled(false);
    }
    // The name shown is the open administration's: the first character typed starts a new one.
    RegelOpen = true;
}

void frmAdministratieKiezenNew::showEvent(QShowEvent* e) {
    LijstScherm::showEvent(e);
    // Shown again while its frame is still the work area's active one, the chooser gets no new
    // activation from the work area; it prepares itself all the same.
    QMdiSubWindow* sub = SubWindow();
    if (IsLoaded() && sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub) Form_Activate();
}

void frmAdministratieKiezenNew::BereidKeuzeVoor() {
    NieuweAdministratie = false;
    // The folder setting is checked before the tree opens on it, because the tree's path is copied
    // back into HuidigeDatabaseDir a few lines down.
    ControleerDatabaseDir();
    Dir1Open(HuidigeDatabaseDir);
    if (isNetwerkMap(HuidigeDatabaseDir)) groen(QString::fromUtf8(M::Netwerk));
    MaakBoekhoudingenAan();
    // Dir1Open accepts existing folders only, so dir1Pad_ is the absolute path of the last folder
    // it could open. If the configured folder was refused, the program goes on with that earlier
    // one.
    if (!dir1Pad_.isEmpty()) HuidigeDatabaseDir = dir1Pad_;
    // Nothing found leaves the heading and one row, which still holds the name to work with.
    if (Overzicht::DoorzoekMap(HuidigeDatabaseDir, NaamVoorvoegsel) == 0 && MSHFlexGrid1->Rows() > 2)
        MSHFlexGrid1->SetRows(2);
    // The load's "does not exist" stays: it says what Enter will do.
    if (!Overzicht::DatabaseVan(HuidigeDatabaseDir, AdministratieMap).isEmpty())
        groen("Brookvaltimers 2010 werkt met: " + HuidigeDatabaseNaam);
    Combo1->clear();
    if (Cel0().isEmpty()) return;
    Combo1->setEditText(Cel0());
    // Remembers the current row only if it shows the administration in use, compared without
    // regard to case; otherwise row 1.
    HuidigeGridRij = Cel0().trimmed().toUpper() == HuidigeDatabaseNaam.toUpper() ? MSHFlexGrid1->Row() : 1;
}

// Makes nothing: it acts only while the source question stands, opening the administration named
// in the settings again and ending the picking of a source. With another text in the panel it
// returns at once.
void frmAdministratieKiezenNew::MaakBoekhoudingenAan() {
    if (paneel3() != QLatin1String(M::BronVraag)) return;
    openAlsBestaat();
    KopierenActief = false;
}

// Returns true to let the screen close and false to keep it, and records in sluiten_ what
// Scherm_Unload has to do. A database with a table missing is refused once with the red message; a
// second attempt finds that message standing and falls back on DEMO. That is why Esc must leave
// the message in the panel.
bool frmAdministratieKiezenNew::Form_QueryUnload() {
    EnterDoorgeven = false;
    SluitNaKeuze = false;
    if (paneel3() == QLatin1String(DatabaseMelding::ErnstigeFouten)) {
        sluiten_ = Sluiten::Demo;
        return true;
    }
    // Nothing chosen, or a name without an administration (none was made): nothing to open or
    // to check; the next opening of the connection shows the chooser again.
    if (HuidigeDatabaseNaam.isEmpty() ||
        Overzicht::DatabaseVan(HuidigeDatabaseDir, HuidigeDatabaseNaam).isEmpty()) {
        sluiten_ = Sluiten::Niets;
        return true;
    }
    // One missing table is enough to refuse: such an administration must not become the one in
    // use.
    for (const char* t : {"TABELF", "TABELE", "TABELD", "TABELC", "TABELB", "TABELA"}) {
        if (!BestaatTabel(HuidigeDatabaseNaam, QLatin1String(t))) {
            RodeMededeling(QString::fromUtf8(DatabaseMelding::ErnstigeFouten));
            return false;
        }
    }
    DoelAdministratie.clear();
    // The input block is lifted before the remaining steps, so that the user can still answer
    // whatever stays on the screen.
    platform::InputBlock::Block(false);
    MagDoorgaan = true;
    if (!Overzicht::IsDatabaseMap(HuidigeDatabaseDir)) {
        groen(QString::fromUtf8(M::GeenDatabaseMap));
        ControleerAdministratie(true);
        return false;
    }
    sluiten_ = Sluiten::Openen;
    return true;
}

void frmAdministratieKiezenNew::Scherm_Unload() {
    // Taken and reset in one step, so that the decision of this closing cannot be carried out
    // again at a later one.
    const Sluiten hoe = std::exchange(sluiten_, Sluiten::Niets);
    // The copy dialogue's presses disabled the home screen; every way out gives it back.
    zetThuisschermActief(true);
    if (hoe == Sluiten::Demo) {
        // Goes back to the demonstration administration when the chosen one was found damaged. The
        // name is saved first because openAlsBestaat opens what the settings name.
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        openAlsBestaat();
    }
    if (hoe != Sluiten::Openen) return;
    hoofd().VerwijderMededeling();
    // The old connection is closed before the setting changes and the chosen administration is
    // opened from it. A new administration goes by the name in Combo1, an existing one by
    // HuidigeDatabaseNaam.
    SluitDatabase();
    const QString nieuw = Combo1->currentText();
    Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"),
                                 NieuweAdministratie ? nieuw : HuidigeDatabaseNaam);
    openAlsBestaat();
    if (NieuweAdministratie) {
        // Set after the opening, which reads the setting again, so that both globals end on the
        // new name before the settings screen and the totals use them.
        AdministratieMap = HuidigeDatabaseNaam = nieuw;
        hoofd().PanelText(2, "Het programma gebruikt: " + nieuw + platform::DatabaseExtension,
                          Kleur::ActieveRand, Kleur::VensterTekst, 0);
        if (!MenuRoute::Scherm(QStringLiteral("frmAdministratieKenmerken")))
            meldOntbrekend(QStringLiteral("Het scherm met de kenmerken van de administratie"));
        else
            MenuRoute::ToonScherm(QStringLiteral("frmAdministratieKenmerken"));
        groen(QString::fromUtf8(M::VulBedrijfsgegevens));
        NieuweAdministratie = false;
        herberekenTotalen();
        if (auto* f =
                qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmControleRekeningenNew))))
            f->Unload();
    }
    zetThuisschermActief(true);
    ControleerAdministratie(true);
}

// --- the list ---------------------------------------------------------------------------------

void frmAdministratieKiezenNew::ZoekAdministraties() {
    // Up and Page Up in the folder tree merely move the selection, so no search is made for them.
    // A click, Enter in the tree and the network folder button replace the remembered key before
    // they come here.
    if (LaatsteMapToets == GridToetsen::vbKeyPageUp || LaatsteMapToets == GridToetsen::vbKeyUp) return;
    const auto lijst = Overzicht::ZoekAdministraties(HuidigeDatabaseDir, ZoekTekst);
    // No result is not the same as an empty result: here the list stays as it is, while an empty
    // result empties it and turns the button to "Kiezen".
    if (!lijst) return;
    std::vector<QStringList> rijen;
    rijen.reserve(lijst->size());
    // Each row is the name, the summary values and a number counted from 1. The values must match
    // the columns between Naam and the key column, so the summary has to give five of them, or the
    // number lands in the wrong column.
    for (const auto& a : *lijst)
        rijen.push_back(QStringList{a.naam} + a.waarden + QStringList{QString::number(rijen.size() + 1)});
    VulRijen(rijen);
    Label1[1]->setText(ZoekTekst);
    if (lijst->empty()) Knop(Herstellen)->setText(QStringLiteral("Kiezen"));
    // Remembered as folder plus name, so that a change of either one counts as a new search in
    // MSHFlexGrid1_KeyUp.
    laatsteFilter_ = HuidigeDatabaseDir + "\n" + ZoekTekst;
    clsmshflexgrid.fg_EnterCell();
    // The row as the controller remembers it for the guards of Enter.
    OudeCelTeksten.clear();
    for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
        OudeCelTeksten << MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), c);
}

// --- keys -------------------------------------------------------------------------------------

void frmAdministratieKiezenNew::Form_KeyDown(int& KeyCode, int Shift) {
    // Keys are taken only when the focus is in the grid or its edit box. The date box, the buttons
    // and the folder tree have their own handling and must receive their keys untouched.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != MSHFlexGrid1 && focus != clsmshflexgrid.EditBox())) return;
    // The arrows, page keys and Tab move through the grid (the controller); the chooser's own
    // keys are handled here and kept from the controller's type-ahead.
    if ((KeyCode >= GridToetsen::vbKeyPageUp && KeyCode <= GridToetsen::vbKeyDown) ||
        KeyCode == GridToetsen::vbKeyTab ||
        (KeyCode >= GridToetsen::vbKeyShift && KeyCode <= GridToetsen::vbKeyMenu))
        return;
    // The key is copied and then set to zero, which tells the caller it has been dealt with
    // whatever the routine below does to its own copy.
    int code = KeyCode;
    KeyCode = 0;
    // Makes eventFilter swallow the release of this key; otherwise the grid controller would treat
    // the same letter as typed once more.
    eigenToets_ = true;
    MSHFlexGrid1_KeyDown(code, Shift);
}

// The key routine of the whole screen. Besides the keyboard it serves a mouse pick (as Enter), a
// letter typed on a button and Backspace in the folder tree. T is the name as typed, R the name in
// the current row and oude0 the row's name after the last refill; the Enter guards compare these
// three to tell a deliberate choice from a leftover row.
void frmAdministratieKiezenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const QString oude0 = OudeCelTeksten.value(0);
    // After the copy has been declined, Enter has one meaning left: close the chooser.
    if (BewaardeMededeling.startsWith(QLatin1String("U heeft het copieren afgebroken")) &&
        KeyCode == vbEnter) {
        BewaardeMededeling.clear();
        Unload();
        return;
    }
    // Another message may have replaced the question since it was asked. It is put back before the
    // guards below read the panel, as they recognise the source picking by its text.
    if (BewaardeMededeling == QLatin1String(M::BronVraag) && KeyCode == vbEnter) groen(BewaardeMededeling);
    // While this message stands and the bookkeeping is not loaded, keys are ignored, Esc included.
    if (paneel3().startsWith(QLatin1String("De database wordt nu aangepast")) && !BoekhoudingGeladen) return;
    // Esc closes: a message standing (the closing's own refusal among them) stays for it.
    if (KeyCode != vbEnter && KeyCode != vbEsc) hoofd().VerwijderMededeling();
    // The line above has just cleared the panel. As long as a target is waiting for its source,
    // the question must return, or the dialogue would lose its place.
    if (!DoelAdministratie.isEmpty() && KeyCode != vbEnter) groen(QString::fromUtf8(M::BronVraag));
    // A capital typed with Shift is the letter it shows; other keys with Shift, Ctrl or Alt are
    // not the chooser's.
    if (Shift != 0 && !(Shift == 1 && isLetterOfCijfer(KeyCode) && QChar(KeyCode).isLetter())) {
        // Shift+A passes as the letter A, while Shift+1 and Ctrl+A stop here. F1 opens the help
        // even with one of these keys held down.
        if (KeyCode == GridToetsen::vbKeyF1) Help();
        return;
    }
    // From here on a digit from the keypad and one from the main keyboard have the same code.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);

    QString T = Label1[1]->text();
    if (KeyCode == vbBack && !T.isEmpty()) T.chop(1);
    if (isLetterOfCijfer(KeyCode)) {
        // With RegelOpen the first character replaces the name shown: DEMO followed by K gives K,
        // and a following E gives KE. A name of ten characters takes no more. Backspace does not
        // start afresh but shortens what is shown, so DEMO becomes DEM.
        if (RegelOpen)
            T = QChar(KeyCode);
        else if (T.size() < MaxNaam)
            T += QChar(KeyCode);
    }
    Label1[1]->setText(T);
    const QString R = Cel0();

    // No administration is filled from itself.
    if (KeyCode == vbEnter && !DoelAdministratie.isEmpty() && !oude0.isEmpty() &&
        (T == DoelAdministratie || (R == DoelAdministratie && oude0 == DoelAdministratie)))
        return;
    // While a source is asked for, a row that differs from the typed name is accepted only if it
    // is the one remembered from the last refill. Enter on another row does nothing, so that no
    // unintended source is taken.
    if (R != T && paneel3().startsWith(QLatin1String("Uit welke administratie")) && KeyCode == vbEnter &&
        !(!oude0.isEmpty() && oude0 == R))
        return;
    // Enter on a name without a database is tried in this order: put the typed name in the row and
    // say it does not exist; report a folder that lacks its database; create it when the button
    // reads "Kiezen". If none applies, the key runs on to OpenGekozenAdministratie, which gives
    // its own message.
    if (KeyCode == vbEnter && Overzicht::DatabaseVan(HuidigeDatabaseDir, R).isEmpty()) {
        if (R != T && paneel3().startsWith(QLatin1String("De administraties staan in"))) {
            NieuweAdministratie = false;
            groen(M::BestaatNiet(T));
            ZetCel0(T);
            clsmshflexgrid.fg_EnterCell();
            // The first Enter only announces that the name is unknown. With the button now in its
            // creating mode, a following Enter can make the administration, so a typing error does
            // not create one at once.
            Knop(Herstellen)->setText(QStringLiteral("Kiezen"));
            FocusGrid();
            return;
        }
        if (!T.isEmpty() && !Overzicht::MapVan(HuidigeDatabaseDir, T).isEmpty()) {
            Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), T);
            groen(QString::fromUtf8(DatabaseMelding::StartMetDemo));
            return;
        }
        if (Knop(Herstellen)->text() == QLatin1String("Kiezen")) {
            if (!DoelAdministratie.isEmpty() && DoelAdministratie == oude0) return;
            int enter = vbEnter;
            Command1_KeyDown(Herstellen, enter, 0);
            return;
        }
    }
    ZoekTekst = T;
    // The tree covers part of the grid, so it goes away as soon as there is a name to search for.
    if (!ZoekTekst.isEmpty()) Dir1->hide();
    if (isTypToets(KeyCode) && !RegelOpen) {
        // Cut back to the heading and one row before the search, so that no rows of the previous
        // name remain if the search is skipped or gives no result.
        MSHFlexGrid1->SetRows(2);
        if (!T.isEmpty()) ZoekAdministraties();
    } else if (isTypToets(KeyCode)) {
        // Noted before the next message overwrites the question; it is needed to put the question
        // back after the search.
        if (paneel3().startsWith(QLatin1String("Uit welke administratie"))) KopierenActief = true;
        MSHFlexGrid1->SetRows(2);
        groen(QString::fromUtf8(M::Gezocht));
        ZoekAdministraties();
        // Restores the question, because Enter on a found row works as a choice of source only
        // while this text is in the panel.
        if (KopierenActief) groen(QString::fromUtf8(M::BronVraag));
        // The first character has been taken; from now on characters are added to the name.
        RegelOpen = false;
    }
    // Enter without a name first lists what the folder holds, and the switch below then goes on
    // with the row the grid stands on.
    if (KeyCode == vbEnter && T.isEmpty()) {
        groen(QString::fromUtf8(M::Gezocht));
        ZoekAdministraties();
    }
    switch (KeyCode) {
    case vbEsc:
        KopierenActief = false;
        Unload();
        return;
    case vbEnter:
        OpenGekozenAdministratie();
        return;
    case GridToetsen::vbKeyDown:
    case GridToetsen::vbKeyUp:
        // The label takes the name the row held when this key came in, so the next Enter starts
        // from that name rather than from the typed one.
        Label1[1]->setText(R);
        return;
    // Insert prepares for a new name by putting the button in its creating mode, without checking
    // whether the name is in use. MaakAdministratie copes with that by closing on the existing
    // administration.
    case GridToetsen::vbKeyInsert:
        if (paneel3().startsWith(QLatin1String("Type de naam van de admi")) ||
            paneel3().startsWith(QLatin1String("De administraties staan"))) {
            Combo1->setEditText(QString());
            if (Knop(Herstellen)->isEnabled()) {
                Knop(Herstellen)->setText(QStringLiteral("Kiezen"));
                Knop(Map)->setEnabled(false);
                Knop(Nieuw)->setEnabled(false);
                MSHFlexGrid1->setEnabled(false);
            }
        }
        return;
    case GridToetsen::vbKeyF3:
        if (Command2->isVisible()) Command2->setFocus();
        return;
    // Delete removes nothing here; it moves the focus to the Map button.
    case GridToetsen::vbKeyDelete:
        Knop(Map)->setFocus();
        return;
    case GridToetsen::vbKeyF1:
        Help();
        return;
    default:
        return;
    }
}

void frmAdministratieKiezenNew::MSHFlexGrid1_KeyUp(int& KeyCode, int /*Shift*/) {
    (void)KeyCode;
    // The list follows the typed name; a key that changed neither the name nor the folder leaves
    // it as it is.
    if (laatsteFilter_ != HuidigeDatabaseDir + "\n" + ZoekTekst && !ZoekTekst.isEmpty()) ZoekAdministraties();
    if (paneel3().startsWith(QLatin1String("Type de naam van de administratie en druk")) ||
        paneel3() == QLatin1String(M::BronVraag)) {
        // While a name or a source is still being asked for, these two buttons are off, so that
        // leaving or changing folder cannot cut through the question.
        Knop(Afsluiten)->setEnabled(false);
        Knop(Map)->setEnabled(false);
    } else if (!NieuweAdministratie) {
        // During the making of a new administration the panel is left alone, since its text is the
        // dialogue's current step.
        hoofd().VerwijderMededeling();
    }
}

void frmAdministratieKiezenNew::MSHFlexGrid1_GotFocus() {
    WaardeGeldig = false;
    // OpenGekozenAdministratie closes the connection while a source waits to be confirmed. Coming
    // back to the grid opens the administration named in the settings again.
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) openAlsBestaat();
}

// Keys on the four buttons. Setting KeyCode to zero marks a key as used up; what is not handled
// here goes on to the base class unchanged.
void frmAdministratieKiezenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    switch (KeyCode) {
    case vbEnter:
        KeyCode = 0;
        Command1_Click(Index);
        return;
    case vbBack: {
        QString t = Label1[1]->text();
        t.chop(1);
        Label1[1]->setText(t);
        KeyCode = 0;
        return;
    }
    case vbEsc:
        KeyCode = 0;
        // Before the bookkeeping is loaded, Esc on a button is used up but does not close the
        // chooser.
        if (BoekhoudingGeladen) Unload();
        return;
    case GridToetsen::vbKeyInsert:
        if (paneel3().startsWith(QLatin1String("De administraties staan"))) {
            Combo1->setEditText(QString());
            if (Knop(Herstellen)->isEnabled()) Knop(Herstellen)->setText(QStringLiteral("Kiezen"));
        }
        KeyCode = 0;
        return;
    case GridToetsen::vbKeyF1:
        KeyCode = 0;
        Help();
        return;
    default:
        break;
    }
    // A letter typed on a button starts a new search in the grid with that letter. While a "Wilt
    // u" question stands, letters are left to the base class, because moving to the grid would
    // abandon the question.
    if (KeyCode >= 'A' && KeyCode <= 'Z' && !paneel3().startsWith(QLatin1String("Wilt u"))) {
        int code = KeyCode;
        KeyCode = 0;
        ZoekTekst.clear();
        FocusGrid();
        MSHFlexGrid1_KeyDown(code, 0);
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmAdministratieKiezenNew::Command1_Click(int Index) {
    // During the making of a new administration the buttons only answer questions: Afsluiten is
    // no, Herstellen with its caption "Kiezen" is yes, and the others do nothing.
    if (NieuweAdministratie) {
        zetThuisschermActief(false);
        if (Index == Afsluiten)
            Antwoord(false);
        else if (Index == Herstellen && Knop(Herstellen)->text() == QLatin1String("Kiezen"))
            Antwoord(true);
        return;
    }
    switch (Index) {
    case Afsluiten:
        // The folder is saved before the connection is opened again, because the opening looks up
        // the administration in that folder.
        Registry::Instance().RegSave(QStringLiteral("DatabaseDir"), HuidigeDatabaseDir);
        SluitDatabase();
        openAlsBestaat();
        KopierenActief = false;
        platform::InputBlock::Block(false);
        Unload();
        return;
    case Map: {
        QPushButton* map = Knop(Map);
        // Successive presses alternate between the folder tree and the network button. The tag
        // starts at 1; the first press shows the tree (2), the next hides it and shows the button
        // (0), and the one after shows the tree again.
        const QString tag = map->property("Tag").toString();
        if (tag == QLatin1String("1") || tag == QLatin1String("0")) {
            map->setProperty("Tag", QStringLiteral("2"));
            Dir1->show();
            Dir1->raise();
            Command2->hide();
        } else if (tag == QLatin1String("2")) {
            map->setProperty("Tag", QStringLiteral("0"));
            Dir1->hide();
            Command2->show();
        }
        return;
    }
    case Herstellen:
        if (Knop(Herstellen)->text() == QLatin1String("Kiezen")) {
            MaakAdministratie();
            return;
        }
        // The repair opens the administration through the opening routine (which upgrades it)
        // and then puts the open one right.
        if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) openAlsBestaat();
        AdminUpgrade::mnuDatabaseAanpassen_Click();
        if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
            AdminKolommen::ControleerKolommen(*DatabaseVerbinding);
        return;
    default:
        return;
    }
}

// --- creating an administration ------------------------------------------------------------------

void frmAdministratieKiezenNew::MaakAdministratie() {
    // The name in the row goes before the typed one. It is cut to ten characters and put in
    // capitals, so nieuwbedrijf becomes NIEUWBEDRI; without either name nothing is made.
    Combo1->setEditText(Cel0().isEmpty() ? Label1[1]->text() : Cel0());
    if (Combo1->currentText().isEmpty()) return;
    const QString naam = Combo1->currentText().left(MaxNaam).toUpper();
    Combo1->setEditText(naam);
    // MaakDatabase is called without a name, so the globals and the setting must already point at
    // the new administration.
    HuidigeDatabaseNaam = AdministratieMap = naam;
    Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), naam);
    groen(QString::fromUtf8(M::Aanmaken));
    // Switched off while the database is being made, so that no second command can start
    // meanwhile. The failure path below must switch on the same four controls.
    for (QWidget* w : std::initializer_list<QWidget*>{Knop(Afsluiten), Knop(Herstellen),
                                                      static_cast<QWidget*>(Dir1), Command2})
        w->setEnabled(false);
    // Cleared here and tested again below: it turns true in the course of the making. If it is
    // still false afterwards, the name was already in use.
    NieuweAdministratie = false;
    const AdminDatabase::Maak uit = AdminDatabase::MaakDatabase();
    if (uit.resultaat == AdminDatabase::MaakResultaat::Mislukt) {
        RodeMededeling(uit.fout.isEmpty()
                           ? QStringLiteral("De administratie %1 kon niet worden aangemaakt.").arg(naam)
                           : uit.fout);
        for (QWidget* w : std::initializer_list<QWidget*>{Knop(Afsluiten), Knop(Herstellen),
                                                          static_cast<QWidget*>(Dir1), Command2})
            w->setEnabled(true);
        return;
    }
    if (uit.resultaat == AdminDatabase::MaakResultaat::Aangemaakt) {
        // Settings first, then the display and the totals, as the later calls work from what was
        // just read.
        leesKenmerken();
        toonBedrijf();
        herberekenTotalen();
    }
    if (!NieuweAdministratie) {
        // An administration of that name is there already: nothing is made or copied, and the
        // closing opens it as it is.
        Unload();
        return;
    }
    Knop(Nieuw)->setEnabled(false);
    Label2->setText("De administratie staat in de map: " + HuidigeDatabaseDir + "/" + AdministratieMap);
    groen(QString::fromUtf8(M::GegevensOvernemen));
    // Drops a question kept from an earlier round; the next Enter in the grid would otherwise put
    // it back in the panel.
    BewaardeMededeling.clear();
    Knop(Afsluiten)->setEnabled(true);
    Knop(Map)->setEnabled(false);
    Knop(Herstellen)->setEnabled(true);
    // Until the first question is answered, a yes and a no are the only ways on. FocusGrid enables
    // the grid again when a source has to be picked.
    for (QWidget* w :
         std::initializer_list<QWidget*>{static_cast<QWidget*>(Dir1), Command2, Combo1, MSHFlexGrid1})
        w->setEnabled(false);
    Knop(Herstellen)->setFocus();
}

// --- the copy dialogue ------------------------------------------------------------------------

bool frmAdministratieKiezenNew::Kopieer(Stap stap, const char* wat) {
    // Runs one copy step from the source file into the open connection. A failure is shown, added
    // to nietOvergenomen_ under the name in wat, and answered with false; the dialogue still goes
    // on to its next question, and MeldEinde lists what is missing.
    AdministratieKopie::Resultaat r;
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        r = stap(*DatabaseVerbinding, BronPad());
    else
        r.fout = QStringLiteral("De nieuwe administratie is niet geopend.");
    if (r.gelukt) return true;
    // Worded with its article, as it becomes part of the sentence that closes the dialogue.
    nietOvergenomen_ << QString::fromUtf8(wat);
    // The box must be answerable, also when the step ran with input blocked.
    const bool geblokkeerd = platform::InputBlock::IsBlocked();
    platform::InputBlock::Block(false);
    platform::MessageService::MsgBox(
        QStringLiteral(
            "Het overnemen uit %1 is mislukt; de nieuwe administratie is op dit punt ongewijzigd.\n%2")
            .arg(BronAdministratie, r.fout),
        platform::vbExclamation, QStringLiteral("Administratie Kiezen"));
    // Puts the block back as it was found. KopieerBedrijfsKenmerken runs under a guard that
    // expects the input to be still blocked after this step.
    platform::InputBlock::Block(geblokkeerd);
    return false;
}

void frmAdministratieKiezenNew::WisselNaarNieuwe() {
    // The order matters: the source is closed, the target's name is saved, and only then is the
    // connection opened from that setting. An opening that fails is not reported here; Kopieer
    // finds no open connection and says so.
    SluitDatabase();
    Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), DoelAdministratie.trimmed());
    zetAdministratie(DoelAdministratie.trimmed());
    openAlsBestaat();
}

// Goes back to the new administration without copying its company settings. The totals mark is set
// to false, the value on which OpenGekozenAdministratie runs the check of the accounts.
void frmAdministratieKiezenNew::OpenNieuweAdministratie() {
    WisselNaarNieuwe();
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        AdminKenmerken::ZetTotalenOverAlleBoekingen(*DatabaseVerbinding, false);
    leesKenmerken();
    toonBedrijf();
}

void frmAdministratieKiezenNew::KopieerBedrijfsKenmerken() {
    WisselNaarNieuwe();
    if (!Kopieer(&AdministratieKopie::KopieerBedrijfsKenmerken, "de bedrijfskenmerken")) return;
    // The summary was written from the seed row; the next search writes it from the copied one.
    const QString map = Overzicht::MapVan(HuidigeDatabaseDir, DoelAdministratie.trimmed());
    if (!map.isEmpty()) QFile::remove(Overzicht::SamenvattingVan(HuidigeDatabaseDir, map));
    // Without a settings row the company fields have just been emptied, so showing them clears the
    // old company from the home screen.
    if (!leesKenmerken()) {
        toonBedrijf();
        return;
    }
    toonBedrijf();
    toonBtwModus();
    const QStringList w{AdminBoekjaar, BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats};
    // An empty setting leaves the cell as it is instead of wiping what is shown there.
    for (int c = 0; c < w.size(); ++c)
        if (!w[c].isEmpty()) MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Boekjaar + c, w[c]);
}

// One step of the copy dialogue per call. The branch is chosen by the beginning of the standing
// question; a yes carries out that step, and most branches then put up the next question. The
// chain runs from source and confirmation through the copies to the opening balance and its date.
// A question whose opening words no longer match a branch leaves both buttons without effect.
void frmAdministratieKiezenNew::Antwoord(bool ja) {
    const QString p = paneel3();
    auto is = [&](const char* begin) { return p.startsWith(QLatin1String(begin)); };
    auto vraag = [](const char* tekst) { groen(QString::fromUtf8(tekst)); };

    if (is("Wilt u gegevens overnemen")) {
        if (ja) {
            vraag(M::BronVraag);
            BewaardeMededeling = QString::fromUtf8(M::BronVraag);
            ZoekTekst.clear();
            // The target is fixed here, before the picking of a source moves the global names to
            // another administration.
            DoelAdministratie = Combo1->currentText();
            Combo1->setEnabled(false);
            Knop(Map)->setEnabled(false);
            FocusGrid();
        } else {
            vraag(M::Afgebroken);
            BewaardeMededeling = QString::fromUtf8(M::Afgebroken);
            Knop(Herstellen)->setEnabled(false);
            FocusGrid();
        }
    } else if (ja ? p == QLatin1String(M::BronVraag) : is("Uit welke administratie")) {
        // A yes needs the full question in the panel, a no just its beginning. The shortened text
        // that eventFilter sets for a mouse pick therefore does not count as a question to say yes
        // to.
        BewaardeMededeling.clear();
        if (ja) {
            const QString naam = Cel0();
            groen(M::GegevensUit(naam));
            Registry::Instance().RegSave(QStringLiteral("databasenaam"), naam);
            BronAdministratie = naam;
            MSHFlexGrid1->setEnabled(true);
            // Opens the source as a test; if it is usable, that routine closes it again and asks
            // for confirmation.
            OpenGekozenAdministratie();
        } else {
            vraag(M::GeenBron);
            FocusGrid();
        }
    } else if (is("De gegevens uit")) {
        if (ja) {
            vraag(M::Bedrijfskenmerken);
            Knop(Map)->setEnabled(false);
            Knop(Nieuw)->setEnabled(false);
            MSHFlexGrid1->setEnabled(false);
            // The connection moves to the new administration before the first copy, since Kopieer
            // writes into whatever is open. The heading and footer lines go along without a
            // question of their own; if they fail, they end up in the closing list.
            WisselNaarNieuwe();
            Kopieer(&AdministratieKopie::KopieerKopEnVoetRegels, "de kop- en voetregels");
            Knop(Herstellen)->setEnabled(true);
            Knop(Afsluiten)->setEnabled(true);
            Knop(Herstellen)->setFocus();
        } else {
            vraag(M::Afgebroken);
            BewaardeMededeling.clear();
            OpenNieuweAdministratie();
            FocusGrid();
        }
    } else if (is("U heeft geen administratie") || is("U heeft het copieren")) {
        if (!ja) Unload();
    } else if (is("Wilt u de bedrijfskenmerken")) {
        vraag(M::Relaties);
        if (ja) {
            // Keeps input blocked until the end of this branch, so that no key can answer the next
            // question, which is already in the panel, while the copy is still running.
            const platform::InputBlock::Guard blokkeer;
            KopieerBedrijfsKenmerken();
        } else {
            OpenNieuweAdministratie();
        }
    } else if (is("Wilt u de relaties")) {
        if (ja && Kopieer(&AdministratieKopie::KopieerRelaties, "de relaties") &&
            HuidigeMenuKnop == MenuCode::KiesAdministratie) {
            // The relations' info texts beside the database go with them.
            const QString bron = Overzicht::MapVan(HuidigeDatabaseDir, BronAdministratie.trimmed());
            const QString doel = Overzicht::MapVan(HuidigeDatabaseDir, DoelAdministratie.trimmed());
            QString fout;
            if (!bron.isEmpty() && !doel.isEmpty())
                AdministratieKopie::KopieerTekstBestanden(QDir(HuidigeDatabaseDir).filePath(bron),
                                                          QDir(HuidigeDatabaseDir).filePath(doel), &fout);
            // Listed apart from the relations themselves: those have been copied at this point,
            // and just their text files have not.
            if (!fout.isEmpty()) nietOvergenomen_ << QStringLiteral("de infoteksten van de relaties");
            if (!fout.isEmpty())
                platform::MessageService::MsgBox(fout, platform::vbExclamation,
                                                 QStringLiteral("Administratie Kiezen"));
        }
        vraag(M::Dagboeken);
    } else if (is("Wilt u de dagboeken")) {
        if (ja) Kopieer(&AdministratieKopie::KopieerDagboeken, "de dagboeken");
        // The wording depends on the answer just given, but both texts must begin with the words
        // the next branch looks for.
        vraag(ja ? M::BTWDeze : M::BTWNieuwe);
    } else if (is("Wilt u de BTW-gegevens")) {
        if (ja) Kopieer(&AdministratieKopie::KopieerBTWGegevens, "de BTW-gegevens");
        vraag(M::Artikelen);
    } else if (is("Wilt u de Artikel(gr")) {
        if (ja) Kopieer(&AdministratieKopie::KopieerArtikelen, "de artikelen");
        vraag(M::Grootboek);
    } else if (is("Wilt u de Grootboek")) {
        // The cost centres follow only after the ledger has been copied; when that is refused or
        // fails, they are not tried.
        if (ja && Kopieer(&AdministratieKopie::KopieerGrootboek, "het grootboek"))
            Kopieer(&AdministratieKopie::KopieerKostenPlaatsen, "de kostenplaatsen");
        vraag(M::Saldi);
    } else if (is("Wilt u de Saldigegevens")) {
        if (ja) Kopieer(&AdministratieKopie::KopieerSaldi, "de saldi");
        vraag(M::Beginbalans);
    } else if (is("Wilt u beginbalansgegevens")) {
        if (ja) {
            // The date box offers today's date; a date left from an earlier copy is not taken.
            LaatsteDatumToets = 0;
            MaskEdBox1->clear();
            VerwerkBeginbalansDatum();
        } else {
            MeldEinde();
            KopierenActief = false;
            Einde();
        }
    } else if (is("Voer nu eerst de beginbalansdatum")) {
        if (!ja || QDate::fromString(MaskEdBox1->text(), QStringLiteral("dd-MM-yyyy")).isValid()) {
            VerwerkBeginbalansDatum();
        } else {
            // A yes with a date that does not exist, such as 31-02-2010, changes nothing and puts
            // the caret back on the first place.
            MaskEdBox1->setFocus();
            MaskEdBox1->setCursorPosition(0);
        }
    } else if (isEindMelding(p)) {
        // At the end only Afsluiten, the no, closes the screen; the yes button has nothing left to
        // do.
        if (!ja) Einde();
    }
}

// Closes the copy dialogue with one of two messages. Both are recognised by isEindMelding, which
// is how a later Enter or Afsluiten knows that the work is done.
void frmAdministratieKiezenNew::MeldEinde() {
    // The new administration's summary, from its own settings row (a copy of the source's
    // folder never stands for it).
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen()) {
        const QString map = Overzicht::MapVan(HuidigeDatabaseDir, HuidigeDatabaseNaam);
        if (const auto w = Overzicht::LeesUitDatabase(DatabaseVerbinding->Path()); w && !map.isEmpty())
            Overzicht::SchrijfSamenvatting(Overzicht::SamenvattingVan(HuidigeDatabaseDir, map), *w);
    }
    // The parts left out are joined into one sentence: "de dagboeken" and "de saldi" give "de
    // dagboeken, de saldi." in the message.
    if (nietOvergenomen_.isEmpty())
        hoofd().PanelText(3, QString::fromUtf8(M::AllesOvergenomen), Kleur::ActieveRand, Kleur::VensterTekst,
                          0);
    else
        groen(M::NietAllesOvergenomen(nietOvergenomen_.join(QStringLiteral(", ")) + QLatin1Char('.')));
}

void frmAdministratieKiezenNew::Einde() {
    // Counted before the closing, while the new administration is still the open one.
    toonBoekingsregels();
    if (!OudeCelTeksten.isEmpty()) OudeCelTeksten[0].clear();
    Unload();
}

// Called twice in a normal run. The first time the box is empty, so it is shown with today's date
// in it; the second time, after Enter or a yes, the date is valid, the opening balance is made and
// the booking period set.
void frmAdministratieKiezenNew::VerwerkBeginbalansDatum() {
    groen(QString::fromUtf8(M::BeginbalansDatum));
    MaskEdBox1->setGeometry(Combo1->geometry());
    MaskEdBox1->show();
    MaskEdBox1->setFocus();
    const QDate datum = QDate::fromString(MaskEdBox1->text(), QStringLiteral("dd-MM-yyyy"));
    if (datum.isValid()) {
        BeginbalansDatum = datum;
        MaakBeginbalans(datum);
        // The opening-balance date starts the booking period; its end stays, unless it would lie
        // before the start (a period copied from an earlier year): then the year from the date.
        if (DatabaseVerbinding && DatabaseVerbinding->IsOpen()) {
            const QString tekst = datum.toString(QStringLiteral("dd-MM-yyyy"));
            // Example: with 01-01-2010 as the date, a stored end of 31-12-2011 stays. An end of
            // 31-12-2009 lies before the start and becomes 01-01-2010 plus a year less a day,
            // 31-12-2010; an unreadable end is treated the same way.
            const auto tot =
                platform::LeesDatum(AdminKenmerken::OpgeslagenBoekingsperiodeTot(*DatabaseVerbinding).trimmed());
            const QString eind = tot && *tot >= datum
                                     ? tot->toString(QStringLiteral("dd-MM-yyyy"))
                                     : datum.addYears(1).addDays(-1).toString(QStringLiteral("dd-MM-yyyy"));
            if (AdminKenmerken::ZetBoekingsperiode(*DatabaseVerbinding, tekst, eind)) {
                // The period in memory changes only after the database has taken it, so that the
                // two stay equal when the write fails.
                BoekingsPeriodeVan = tekst;
                BoekingsPeriodeTot = eind;
            } else {
                nietOvergenomen_ << QStringLiteral("de boekingsperiode");
            }
        }
        MeldEinde();
        toonBoekingsregels();
        Knop(Afsluiten)->setFocus();
        // The target is no longer waiting for a source; if it stayed set, the grid would put the
        // source question back at the next key.
        DoelAdministratie.clear();
    }
    if (!datum.isValid()) MaskEdBox1->setFocus();
    // Zero means no key has been given in the box yet, and Esc asks for the proposal again; after
    // other keys the typed text is left alone.
    if (LaatsteDatumToets == 0 || LaatsteDatumToets == vbEsc)
        MaskEdBox1->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    // Makes the first digit typed replace the proposed date as a whole.
    RegelOpen = true;
}

bool frmAdministratieKiezenNew::IsOnline() {
    // Without the network module nothing can go on the network: offline as far as the program goes.
    platform::NetwerkModule* netwerk = platform::Modules::Netwerk();
    return netwerk && netwerk->IsOnline();
}

void frmAdministratieKiezenNew::MaakBeginbalans(const QDate& datum) {
    using U = Beginbalans::Uitkomst;
    // The making of the opening balance is reached through a hook. Each outcome other than a
    // balance with lines adds its reason to nietOvergenomen_, so the closing message cannot claim
    // that everything was taken over.
    if (!MaakBeginbalansAanActie) {
        nietOvergenomen_ << QStringLiteral("het aanmaken van de beginbalans is nog niet beschikbaar");
        return;
    }
    const Beginbalans b = MaakBeginbalansAanActie(BronAdministratie.trimmed(), datum);
    switch (b.uitkomst) {
    case U::Gemaakt:
        // A balance that was made but has no lines falls through and is reported as empty.
        if (b.regels > 0) return;
        [[fallthrough]];
    case U::Leeg:
        nietOvergenomen_ << QStringLiteral(
                                "de beginbalans is leeg (%1 heeft geen saldi en geen openstaande posten)")
                                .arg(BronAdministratie.trimmed());
        return;
    case U::AlAanwezig:
        nietOvergenomen_ << QStringLiteral(
            "de beginbalans is niet aangemaakt (deze administratie heeft al een beginbalans)");
        return;
    case U::GeenDagboek:
        nietOvergenomen_ << QStringLiteral(
            "de beginbalans is niet aangemaakt (er is geen dagboek van soort B)");
        return;
    case U::GeenVerzamelrekening:
        nietOvergenomen_ << QStringLiteral(
            "de beginbalans is niet aangemaakt (er is geen verzamelrekening voor debiteuren of crediteuren)");
        return;
    case U::Mislukt:
        nietOvergenomen_ << QStringLiteral("de beginbalans is niet aangemaakt (%1)").arg(b.fout);
        return;
    }
}

void frmAdministratieKiezenNew::MaskEdBox1_KeyDown(int KeyCode) {
    // Stored before the keypad conversion; later it is compared only with zero and Esc.
    LaatsteDatumToets = KeyCode;
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    // The first digit empties the box and is not used up: eventFilter lets it through to the box,
    // which then places it at the start.
    if (KeyCode >= '0' && KeyCode <= '9' && RegelOpen) {
        MaskEdBox1->setText(QString());
        MaskEdBox1->setCursorPosition(0);
        RegelOpen = false;
        return;
    }
    if (KeyCode != vbEnter && KeyCode != vbEsc) return;
    const QString t = MaskEdBox1->text();
    if (!QDate::fromString(t, QStringLiteral("dd-MM-yyyy")).isValid()) {
        // The month stands at positions 3 and 4. 12-13-2010 has 13 there, so the box is emptied;
        // 31-02-2010 has a possible month and stays for correction.
        if (t.mid(3, 2).toInt() > 12) MaskEdBox1->setText(QString());
        return;
    }
    // With the closing message standing, Enter or Esc on a valid date closes the chooser instead
    // of making the balance again.
    if (isEindMelding(paneel3())) {
        Unload();
        return;
    }
    VerwerkBeginbalansDatum();
}

// --- opening the chosen administration ----------------------------------------------------------

void frmAdministratieKiezenNew::OpenGekozenAdministratie() {
    // Serves both the opening of an administration to work with and the test of a copy source. The
    // question is read once at the start, because messages set further on replace it, and the
    // later tests must know how the routine was entered.
    const QString p = paneel3();
    if (p.startsWith(QLatin1String("Uit welke administratie"))) {
        BronAdministratie = Cel0();
        DoelAdministratie = Combo1->currentText();
        KopierenActief = true;
    }
    // A source equal to the target sends the user back to the question. When the panel already
    // speaks of the chosen source, the comparison further down, which ignores case, does this
    // work.
    if (!DoelAdministratie.isEmpty() && DoelAdministratie == BronAdministratie &&
        !p.startsWith(QLatin1String("De gegevens uit"))) {
        groen(QString::fromUtf8(M::BronVraag));
        FocusGrid();
        return;
    }
    const QString cel = Cel0().trimmed();
    if (cel.isEmpty()) return;
    // The name becomes a folder and a file only when it is one.
    if (!IsVeiligeAdministratieNaam(cel)) {
        RodeMededeling(OnveiligeAdministratieNaamMelding(cel));
        return;
    }
    // The globals and the setting are changed before the current connection is closed, so that
    // OpenDatabase below finds the new name.
    zetAdministratie(cel);
    Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), HuidigeDatabaseNaam);
    SluitDatabase();
    if (Overzicht::DatabaseVan(HuidigeDatabaseDir, cel).isEmpty()) {
        // During the copy dialogue the routine stops without a message of its own, so that the
        // question stays in the panel.
        if (p.startsWith(QLatin1String("De gegevens uit")) ||
            p.startsWith(QLatin1String("Uit welke administratie")))
            return;
        groen(QString::fromUtf8(M::AndereNaam));
        // The setting must not keep pointing at an administration without a database, so it goes
        // to DEMO for the next opening.
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        return;
    }
    if (!OpenDatabase() || !DatabaseVerbinding) return;
    auto& db = *DatabaseVerbinding;
    if (!AdminKenmerken::HeeftInstellingen(db)) {
        // This same text, still standing when the screen is closed, makes Form_QueryUnload fall
        // back on DEMO.
        RodeMededeling(QString::fromUtf8(DatabaseMelding::ErnstigeFouten));
        return;
    }
    if (AdminKenmerken::TotalenOverAlleBoekingen(db) == false) {
        // The check works under its own menu code; the chooser's stays in force after it.
        const QString menuKnop = HuidigeMenuKnop;
        if (ControleerRekeningenActie) ControleerRekeningenActie();
        HuidigeMenuKnop = menuKnop;
        if (!ControleerRekeningenActie) meldOntbrekend(QStringLiteral("De controle van de rekeningen"));
    }
    if (AdministratieInGebruik) return;
    // The connection is looked up again instead of using db, because the check of the accounts has
    // run in between.
    if (DatabaseVerbinding) AdminKolommen::ControleerKolommen(*DatabaseVerbinding);

    if (p.startsWith(QLatin1String("De gegevens uit")) ||
        p.startsWith(QLatin1String("Uit welke administratie"))) {
        if (cel.toUpper() == DoelAdministratie.trimmed().toUpper()) {
            groen(QString::fromUtf8(M::NietUitDeze));
            FocusGrid();
            return;
        }
        // The source is confirmed before anything is copied; the connection waits closed.
        SluitDatabase();
        groen(M::BronBevestigen(cel));
        Knop(Afsluiten)->setEnabled(true);
        Knop(Herstellen)->setEnabled(true);
        // Focus on the yes button, so that a plain Enter confirms the source; Afsluiten declines
        // it.
        Knop(Herstellen)->setFocus();
        return;
    }
    groen("Brookvaltimers 2010 gaat nu met " + cel + " werken.");
    Label2->setText("De administratie staat in de map: " + HuidigeDatabaseDir + "/" + AdministratieMap);
    for (int i = 0; i < 4; ++i)
        Knop(i)->setEnabled(true);
    // The settings are read first, since the company and VAT lines below show the global values.
    leesKenmerken();
    toonBedrijf();
    toonBoekingsregels();
    toonBtwModus();
}

// --- folders ------------------------------------------------------------------------------------

void frmAdministratieKiezenNew::Dir1Open(const QString& map) {
    // An empty or non-existing folder changes nothing, so dir1Pad_ is either empty or a folder
    // that existed when it was set. HuidigeDatabaseDir is not touched here; callers take the path
    // over themselves.
    if (map.isEmpty()) return;
    const QString pad = QFileInfo(map).absoluteFilePath();
    if (!QFileInfo(pad).isDir()) return;
    dir1Pad_ = pad;
    const QModelIndex i = Dir1Model->index(pad);
    // Setting the same index again is avoided, so that the tree does not go through a change of
    // selection without need.
    if (Dir1->currentIndex() != i) Dir1->setCurrentIndex(i);
    Dir1->expand(i);
}

void frmAdministratieKiezenNew::Dir1Change() {
    // A folder inside an administration is traded for the Database folder above it:
    // /data/Database/DEMO becomes /data/Database, where the list can find DEMO and its neighbours.
    const QString terug = totDatabaseMap(dir1Pad_);
    if (terug != dir1Pad_) Dir1Open(terug);
    if (Dir1->isVisible()) ZoekAdministraties();
}

void frmAdministratieKiezenNew::Dir1Enter() {
    const QModelIndex i = Dir1->currentIndex();
    if (i.isValid()) Dir1Open(Dir1Model->filePath(i));
    MSHFlexGrid1->SetRows(2);
    // Saved before Dir1Change, because the search it starts and the label below both work from
    // HuidigeDatabaseDir, not from the tree's own path.
    Registry::Instance().RegSave(QStringLiteral("DatabaseDir"), totDatabaseMap(dir1Pad_));
    Dir1Change();
    MSHFlexGrid1->setEnabled(true);
    Label2->setText("De administratie staat in de map: " + HuidigeDatabaseDir);
    if (HuidigeDatabaseDir.contains(QLatin1String("Database"), Qt::CaseInsensitive))
        hoofd().VerwijderMededeling();
    clsmshflexgrid.fg_EnterCell();
    // In a folder that is not a Database folder the focus stays in the tree, so that the user can
    // go on looking.
    if (Overzicht::IsDatabaseMap(HuidigeDatabaseDir)) FocusGrid();
}

void frmAdministratieKiezenNew::KiesNetwerkMap() {
    const QString gekozen = QDir::fromNativeSeparators(platform::FileDialogService::GetExistingDirectory(
        "Browsing " + Combo1->currentText(), HuidigeDatabaseDir));
    // A cancelled dialogue gives an empty path: the folder then stays as it was and the user is
    // told that no administrations were found.
    if (!gekozen.isEmpty()) {
        groen(QStringLiteral("KEL2010 zoekt naar administraties. Even geduld alstublieft..."));
        const QString map = totDatabaseMap(gekozen);
        // The path got shorter, so something inside a Database folder was picked. Example:
        // /data/Database/DEMO/x is cut to 14 characters, the rest from position 15 is DEMO/x, and
        // its first part, DEMO, is the administration.
        if (map.size() < gekozen.size()) {
            // An administration's own folder was picked: it becomes the chosen one.
            const QString naam = gekozen.mid(map.size() + 1).section('/', 0, 0);
            if (IsVeiligeAdministratieNaam(naam))
                Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), naam);
        }
        Dir1Open(map);
        LaatsteMapToets = 0;
        MSHFlexGrid1->SetRows(2);
        // Saves the path the tree actually opened, which is the former one if the picked folder
        // could not be opened.
        Registry::Instance().RegSave(QStringLiteral("DatabaseDir"), dir1Pad_);
        Label2->setText("De administratie staat in de map: " + HuidigeDatabaseDir);
    }
    Registry::Instance().RegSave(QStringLiteral("DatabaseDir"), HuidigeDatabaseDir);
    // Here a path ending in /Database counts as well; the search is made for the administration in
    // use at that moment.
    if (!gekozen.isEmpty() && gekozen.contains(QLatin1String("/Database"), Qt::CaseInsensitive)) {
        groen(QString::fromUtf8(M::Zoekt));
        ZoekTekst = HuidigeDatabaseNaam;
        ZoekAdministraties();
    } else {
        groen(QString::fromUtf8(M::GeenAdministraties));
    }
    if (!gekozen.isEmpty()) Label2->setText("De administratie staat in de map: " + gekozen);
    if (Label2->text().contains(QLatin1String("/Database"), Qt::CaseInsensitive))
        hoofd().VerwijderMededeling();
    FocusGrid();
}

// --- events -------------------------------------------------------------------------------------

bool frmAdministratieKiezenNew::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyRelease && eigenToets_ &&
        (watched == clsmshflexgrid.EditBox() || watched == MSHFlexGrid1)) {
        // The release of a key the chooser handled itself: the controller's type-ahead must not
        // take it a second time.
        const auto* ke = static_cast<QKeyEvent*>(event);
        // Releases that belong to a key held down are swallowed but leave the mark set, so that
        // the real release at the end is still recognised.
        if (ke->isAutoRepeat()) return true;
        eigenToets_ = false;
        int code = GridToetsen::KeyCode(*ke);
        code = GridToetsen::KeypadAlsCijfer(code);
        // The press may already have closed the screen, so the list is refreshed only while it is
        // still loaded.
        if (isTypToets(code) && IsLoaded()) MSHFlexGrid1_KeyUp(code, 0);
        return true;
    }
    if (watched == MSHFlexGrid1->viewport() && type == QEvent::MouseButtonRelease && IsLoaded()) {
        // A pick with the mouse: the row's administration is opened as Enter opens it, and
        // outside the copy dialogue the pick then closes the chooser.
        const auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        // A click on the heading or below a disabled grid is no choice and is left to normal
        // handling.
        if (rij < MSHFlexGrid1->FixedRows() || !MSHFlexGrid1->isEnabled()) return false;
        const QString R = Cel0();
        if (!R.isEmpty() && IsVeiligeAdministratieNaam(R.trimmed())) HuidigeDatabaseNaam = R.trimmed();
        Label1[1]->setText(R);
        // Turns the confirmation back into the choice of a source, so that clicking another row
        // while one is waiting for confirmation replaces it.
        if (BewaardeMededeling.startsWith(QLatin1String("De gegevens uit")))
            groen(QStringLiteral("Uit welke administratie "));
        int enter = vbEnter;
        MSHFlexGrid1_KeyDown(enter, 0);
        // The Enter just handled may have closed the screen or begun a new administration; in both
        // cases there is nothing left to close here.
        if (IsLoaded() && !NieuweAdministratie && SluitNaKeuze) Unload();
        return true;
    }
    // Leaving the button drops the typed name, so a later search does not go on from an old one.
    if (watched == Knop(Herstellen) && type == QEvent::FocusOut) Label1[1]->clear();
    if (watched == Label1[0] && type == QEvent::MouseButtonRelease && MSHFlexGrid1->isEnabled()) FocusGrid();
    if (type == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        if (watched == MaskEdBox1) {
            MaskEdBox1_KeyDown(code);
            // Enter and Esc are used up here. Digits and the other keys go on to the box, whose
            // input mask has to place them.
            return code == vbEnter || code == vbEsc;
        }
        if (watched == Dir1) {
            // Kept for ZoekAdministraties, which uses it to tell moving through the tree from
            // choosing a folder.
            LaatsteMapToets = code;
            if (code == vbBack) {
                int k = vbBack;
                // Backspace in the tree shortens the search name, just as it does in the grid.
                MSHFlexGrid1_KeyDown(k, 0);
                return true;
            }
            if (code == vbEnter) {
                Dir1Enter();
                LaatsteMapToets = 0;
                return true;
            }
            if (code == vbEsc) {
                FocusGrid();
                return true;
            }
            if (code == GridToetsen::vbKeyF1) {
                Help();
                return true;
            }
            return false; // the arrows move the selection only
        }
        if (watched == Command2) {
            if (code == vbEnter) {
                KiesNetwerkMap();
                return true;
            }
            if (code == vbEsc) {
                Unload();
                return true;
            }
            // A letter here moves the focus to a button without pressing it: A to Afsluiten, H to
            // Herstellen and V to Map.
            const int naar = code == 'A' ? Afsluiten : code == 'H' ? Herstellen : code == 'V' ? Map : -1;
            if (naar >= 0) {
                Knop(naar)->setFocus();
                return true;
            }
            if (code == GridToetsen::vbKeyF1) {
                Help();
                return true;
            }
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

// Built at the first call and then shared by reference, so the rules are the same for each
// instance and do not change while the program runs.
const GridRegels& frmAdministratieKiezenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // Its own keys, Enter and the typed name's cap are the chooser's (its key preview): the
        // controller hands it only Up and Down, and a double click.
        r.pijlenNaarScherm = true;
        // A double click is Enter, through the controller's Enter rules: while the copy's source
        // is being picked, the double click on a row leaves the question to confirm that source.
        r.dubbelklikIsEnter = true;
        r.legeCelHoudtVast = true;
        r.geenWijzigenNodig = true;
        return r;
    }();
    return regels;
}
