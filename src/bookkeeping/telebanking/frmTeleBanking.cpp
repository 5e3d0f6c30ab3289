/*
 * Shows the screen on which a user picks a bank statement file, gives a start date and imports it
 * into the current journal, or removes all booking lines of that journal. Loading puts the
 * journal's bank and format in row 1 of the grid, and the later steps read them back from there.
 * Opening a folder sets `pad_` and refills the file list, and the chosen file is that folder plus
 * the selected name. The import checks date, file, bank, extension and CSV contents in turn, and
 * only then hands an order to `Telebank::Importeer`. Keys of the watched controls pass through one
 * event filter.
 */
#include "bookkeeping/telebanking/frmTeleBanking.h"

#include "bookkeeping/admin/MapWeergave.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekOpslag.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/telebanking/BankCsv.h"
#include "bookkeeping/telebanking/TelebankImport.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

const QString LegeDatum = QStringLiteral("__-__-____");
const QString FoutFormaat =
    QStringLiteral("Het bestand dat u heeft geselecteerd, heeft niet het juiste formaat.");

// Null while there is no connection, so callers test the result before using it.
platform::Database* Db() {
    return module1ext::DatabaseVerbinding ? module1ext::DatabaseVerbinding.get() : nullptr;
}

// One field of the current journal. This screen uses 0 for the journal code, 2 for the contra
// account and 3 for the bank account.
QString Dagboek(int i) {
    return module1ext::HuidigDagboek.value(i).trimmed();
}

} // namespace

frmTeleBanking::frmTeleBanking() : Form(QStringLiteral("frmTeleBanking")) {
    ZetRand(Rand::ZonderKnoppen); // sizeable: the file list widens the screen to its longest name
    using platform::Twips::ToPixels;
    SetCaption(QStringLiteral("TeleBanking"));
    auto* lay = new QGridLayout(this);
    MSHFlexGrid1 = new platform::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Row 0 holds the headings and row 1 the bank and format. `Bank()` and `Formaat()` read row 1,
    // so the grid is where this screen keeps both values.
    MSHFlexGrid1->SetRows(2);
    MSHFlexGrid1->SetCols(3);
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(0);
    const char* koppen[] = {"Bank", "FORMAAT", "ID"};
    // Widths in twips. The ID column gets 1 twip, which keeps it in the grid but practically out
    // of sight; the fixed size below adds 300 to the sum of the three.
    const int breedte[] = {2000, 1500, 1};
    for (int c = 0; c < 3; ++c) {
        MSHFlexGrid1->SetTextMatrix(0, c, QString::fromLatin1(koppen[c]));
        MSHFlexGrid1->SetColWidth(c, breedte[c]);
        MSHFlexGrid1->SetColAlignment(c, 1);
    }
    MSHFlexGrid1->SetBackColor(0xDFFFFF);
    MSHFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid1->setFixedSize(ToPixels(2000 + 1500 + 1 + 300), ToPixels(1815));

    // Has to come before the connections below, which use both the view and its model.
    Dir1 = MapWeergave::Maak(this, Dir1Model);
    // Bank folders lie deep: the names keep their width and the view scrolls sideways.
    Dir1->header()->setStretchLastSection(false);
    connect(Dir1, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { Dir1Open(Dir1Model->filePath(i)); });
    // The model reads folders in the background: the open folder is shown once its parents are read.
    connect(Dir1Model, &QFileSystemModel::directoryLoaded, this, [this](const QString& map) {
        // Only the open folder and the folders above it matter here; other folders that finish
        // loading must not move the view. The zero timer lets the model finish its own handling of
        // the signal first.
        if (!pad_.startsWith(map)) return;
        QTimer::singleShot(0, this, [this] { MapWeergave::Toon(Dir1, Dir1Model->index(pad_)); });
    });
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->installEventFilter(this);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_Kies(); });

    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(this);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        Label1[i] = new QLabel(this);
        // The object names of this pair count from 1 while the array counts from 0: `Label1[0]` is
        // named "Label1(1)". The names of `Label2` do follow their index.
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i + 1));
    }
    Label2[0]->setText(QStringLiteral("Huidig Pad:"));
    Label2[1]->setText(QStringLiteral("<u>Verwijder</u>"));
    Label2[1]->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the event filter takes the mouse release on it as the click
    // on "Verwijder".
    Label2[1]->installEventFilter(this);
    Label1[0]->setText(QStringLiteral("Datum vanaf:"));
    Label1[1]->setText(QStringLiteral("Lokatie van het telebank-bestand"));
    Label1[1]->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEnabled(false);
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    // Positions not yet filled show as an underscore. `Importeer` looks for that character in the
    // displayed text to recognise an incomplete date.
    MaskEdBox1->setInputMask(QStringLiteral("99-99-9999;_"));
    MaskEdBox1->installEventFilter(this);
    const char* knoppen[] = {"&Afsluiten", "&Importeren"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Dir1->setFocusPolicy(Qt::StrongFocus);

    // The grid, the folder list and the file list side by side; the path, the date and the
    // buttons below them.
    for (QWidget* lijst : {static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)}) {
        lijst->setFixedHeight(ToPixels(1815));
        // The starting minimum only: `VerbreedBestanden` raises the one of the file list when a
        // name needs more room.
        lijst->setMinimumWidth(ToPixels(1500));
    }
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setVerticalSpacing(4);
    lay->addWidget(MSHFlexGrid1, 0, 0, 1, 2);
    lay->addWidget(Dir1, 0, 2, 1, 2);
    lay->addWidget(File1, 0, 4, 1, 2);
    lay->addWidget(Label2[0], 1, 0);
    lay->addWidget(Text1, 1, 1, 1, 5);
    lay->addWidget(Label2[1], 2, 0);
    lay->addWidget(Label1[0], 2, 1, Qt::AlignRight);
    lay->addWidget(MaskEdBox1, 2, 2);
    lay->addWidget(Command1[1], 2, 4);
    lay->addWidget(Command1[0], 2, 5);
    // Tab follows the order of the work: file, date, import, close, and then the folders.
    setTabOrder(File1, MaskEdBox1);
    setTabOrder(MaskEdBox1, Command1[1]);
    setTabOrder(Command1[1], Command1[0]);
    setTabOrder(Command1[0], Dir1);
    QFont f(QStringLiteral("Arial"), 11);
    for (auto* b : Command1)
        b->setFont(f);
    resize(ToPixels(8265), ToPixels(3030));
}

QWidget* frmTeleBanking::EersteInvoer() {
    return File1;
}

void frmTeleBanking::ControleerBank() {
    if (BankNaam == QLatin1String("INGBank") || BankNaam == QLatin1String("RaboBank") ||
        BankNaam == QLatin1String("ABN-AMRO"))
        GroeneMededeling(QStringLiteral("De controle moet nog ingebouwd worden."));
}

QString frmTeleBanking::Bank() const {
    return MSHFlexGrid1->TextMatrix(1, 0);
}

QString frmTeleBanking::Formaat() const {
    return MSHFlexGrid1->TextMatrix(1, 1);
}

// The file pattern of the format, from its first three letters: "SWI" gives "*.swi".
QString frmTeleBanking::Patroon() const {
    return QStringLiteral("*.") + Formaat().left(3).toLower();
}

// Fills the date, the grid and the folder from the session and the journal. The grid must be
// filled before `Dir1Open`, because the file list made there is filtered on the format in it.
void frmTeleBanking::Form_Load() {
    wisBijEersteToets_ = false;
    // The statement folders of the banks, under the program folder's "telebank".
    const QDir programma(platform::ProgramFolder::Path());
    for (const char* bank : {"ING-BANK", "RABOBANK", "ABN-AMROBANK", "SNS-BANK"})
        programma.mkpath(QStringLiteral("telebank/") + QString::fromLatin1(bank));

    // The date lives outside the form, so a date left by an earlier import in this session comes
    // back; the fixed one serves only while there is none.
    if (module1ext::BankDagboekDatum.isEmpty()) module1ext::BankDagboekDatum = QStringLiteral("01-01-2000");
    const auto datum = platform::LeesDatum(module1ext::BankDagboekDatum);
    MaskEdBox1->setText(datum ? datum->toString(QStringLiteral("dd-MM-yyyy")) : QString());

    // Bank and format from the journal's bank format.
    QString formaat, opgeslagen;
    if (auto* db = Db()) {
        const auto bank = DagBoeken::LeesBankGegevens(*db, Dagboek(0));
        formaat = bank.formaat;
        opgeslagen = bank.pad;
    }
    // The stored format is eight characters of bank name, one separator and up to five characters
    // of format. "ING-BANK MT940" gives "ING-BANK" and "MT940", and the latter becomes "SWI", the
    // extension the files are listed under. Longer bank names are compared by their first eight
    // characters, such as "FRIESLAN". Without a connection both parts stay empty.
    QString bank = formaat.left(8), soort = formaat.mid(9, 5).trimmed();
    if (soort == QLatin1String("MT940")) soort = QStringLiteral("SWI");
    if (bank == QLatin1String("FRIESLAN")) {
        bank = QStringLiteral("RABOBANK");
        soort = QStringLiteral("CSV");
    } else if (bank == QLatin1String("ABN-AMRO")) {
        // Written in full because `Form_Activate` uses the name as the folder under "telebank"; it
        // must match the folder made above.
        bank = QStringLiteral("ABN-AMROBANK");
        soort = QStringLiteral("TAB");
    } else if (bank == QLatin1String("GEEN FOR")) {
        bank = QStringLiteral("GEEN FORMAAT.");
        soort = QStringLiteral("---------");
    }
    MSHFlexGrid1->SetTextMatrix(1, 0, bank);
    MSHFlexGrid1->SetTextMatrix(1, 1, soort);
    MSHFlexGrid1->SetRow(1);

    // The stored folder when it is still there, else the bank's own folder.
    const QString bankMap = DagboekOpslag::BankPad(formaat);
    // A stored folder may have been moved or deleted since, hence the check on disk. If the bank's
    // folder does not exist either, `Dir1Open` returns without changing anything.
    const QString map = !opgeslagen.isEmpty() && QFileInfo(opgeslagen).isDir() ? opgeslagen : bankMap;
    Dir1Open(map);
}

void frmTeleBanking::Form_Activate() {
    // Renaming happens only in the bank's own folder, and before the list is filled, so that the
    // list shows the new names.
    if (Formaat() == QLatin1String("SWI"))
        GetFiles(QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("telebank/") + Bank()));
    VulBestanden();
    File1->setFocus();
}

// Gives each ".940" file in the folder the extension ".SWI", unless that name is taken in whatever
// letter case. "maart.940" becomes "maart.SWI", but stays as it is when "maart.swi" is already
// there.
void frmTeleBanking::GetFiles(const QString& map) {
    const QDir d(map);
    const QStringList namen = d.entryList(QDir::Files);
    QSet<QString> bezet; // the names of the folder as the users' file system compares them
    for (const QString& n : namen)
        bezet.insert(n.toLower());
    for (const QString& n : namen) {
        if (!n.endsWith(QLatin1String(".940"))) continue;
        const QString nieuw = n.chopped(4) + QStringLiteral(".SWI");
        if (bezet.contains(nieuw.toLower())) continue; // kept: the file of that name stays as it is
        // A name counts as taken only after the rename succeeded. Adding it keeps a later file
        // that differs only in letter case from claiming the same name.
        if (QFile::rename(d.filePath(n), d.filePath(nieuw))) bezet.insert(nieuw.toLower());
    }
}

void frmTeleBanking::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

// Makes `map` the open folder; a path that is no folder leaves the screen as it was. `pad_` is set
// first, since the list, the chosen file and the model's loading signal all go by it. It keeps
// forward slashes, which the folder test in `eventFilter` relies on; only the text box shows
// native ones.
void frmTeleBanking::Dir1Open(const QString& map) {
    const QFileInfo fi(map);
    if (!fi.isDir()) return;
    pad_ = fi.absoluteFilePath();
    const QModelIndex i = Dir1Model->index(pad_);
    Dir1->expand(i);
    MapWeergave::Toon(Dir1, i);
    Text1->setText(QDir::toNativeSeparators(pad_));
    VulBestanden();
}

// Refills the list with the files of the open folder that fit the journal's format. An empty
// format lists nothing.
void frmTeleBanking::VulBestanden() {
    const QString eigen = Formaat().left(3).toLower();
    QStringList namen;
    // MT940 statements are listed under each extension the banks give them: ".swi", ".sta" and
    // ".940" (in a folder other than the bank's own, or kept because its new name was taken).
    for (const QFileInfo& f : QDir(pad_).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString ext = f.suffix().toLower();
        if (!eigen.isEmpty() &&
            (ext == eigen || (eigen == QLatin1String("swi") &&
                                  (ext == QLatin1String("940") || ext == QLatin1String("sta")))))
            namen << f.fileName();
    }
    // Read before `clear`, which deletes the items. The same name is selected again if it is still
    // listed, otherwise the first one, so a list with files has a selection.
    const QString was = File1->currentItem() ? File1->currentItem()->text() : QString();
    File1->clear();
    File1->addItems(namen);
    const auto gelijk = File1->findItems(was, Qt::MatchExactly);
    if (!gelijk.isEmpty())
        File1->setCurrentItem(gelijk.first());
    else if (File1->count() > 0)
        File1->setCurrentRow(0);
    VerbreedBestanden();
}

// The banks name a statement after the account and the period ("NL69INGB0123456789_01-03-2026_
// 31-03-2026.sta"), wider than the design's list; no key scrolls a list sideways, so the list
// takes the width of its longest name and the screen grows with it, as far as the work area
// holds it. It never narrows while open: the screen does not jump as folders are opened.
void frmTeleBanking::VerbreedBestanden() {
    const int nodig = File1->sizeHintForColumn(0) + 2 * File1->frameWidth() +
                      File1->verticalScrollBar()->sizeHint().width();
    // The minimum counts as well as the width, because a minimum set by an earlier call may not
    // have reached the actual width yet.
    if (nodig <= std::max(File1->width(), File1->minimumWidth())) return;
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    layout()->activate();
    int breedst = nodig; // as wide as the work area lets the screen become
    if (area) {
        const QMargins m = sub->contentsMargins();
        // The width the form needs for everything except the file list. With a work area of 1000
        // pixels, margins of 4 on both sides and a rest of 600, the list may become at most 392
        // wide.
        const int rest = layout()->minimumSize().width() - File1->minimumWidth();
        breedst = std::min(nodig, area->viewport()->width() - m.left() - m.right() - rest);
    }
    // Keeps the minimum from shrinking, also when a small work area makes the outcome negative.
    if (breedst <= File1->minimumWidth()) return;
    File1->setMinimumWidth(breedst);
    layout()->activate();
    const int breed = layout()->minimumSize().width();
    if (breed <= width()) return;
    if (sub && sub->isVisible()) {
        // The subwindow is wider than the form by its frame, so it grows by the difference: a form
        // of 800 that needs 900 takes its frame from 820 to 920.
        sub->resize(sub->width() + breed - width(), sub->height());
        PasInWerkgebied();
    } else {
        // Before the first showing: the frame is made around the form's size.
        resize(breed, height());
    }
}

// Full path of the selected file, empty without a selection. The list holds bare names, so it must
// always belong to `pad_`; `Dir1Open` refills it whenever that changes.
QString frmTeleBanking::GekozenBestand() const {
    if (!File1->currentItem()) return {};
    return QDir(pad_).filePath(File1->currentItem()->text());
}

// Looks at the contents of CSV files only, with the check of the journal's bank. Another extension
// or bank passes here, and `Importeer` does its own tests on both.
bool frmTeleBanking::Controleer(const QString& bestand) const {
    const QString ext = QFileInfo(bestand).suffix().toUpper();
    if (ext != QLatin1String("CSV")) return true;
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly)) return true; // the import says why it cannot read it
    const QByteArray bytes = f.readAll();
    const QString bank = Bank().left(8);
    if (bank == QLatin1String("ING-BANK")) return Telebank::ControleerIngCsv(bytes);
    if (bank == QLatin1String("SNS-BANK")) return Telebank::ControleerSnsCsv(bytes);
    if (bank == QLatin1String("RABOBANK")) return Telebank::ControleerRabobankCsv(bytes);
    return true;
}

// Accepts the selected file and moves on to the date. With the cursor at position 0 the first
// digit typed replaces the whole date.
void frmTeleBanking::File1_Kies() {
    const QString bestand = GekozenBestand();
    if (bestand.isEmpty()) return;
    if (!Controleer(bestand)) {
        GroeneMededeling(FoutFormaat);
        return;
    }
    MaskEdBox1->setFocus();
    MaskEdBox1->setCursorPosition(0);
    wisBijEersteToets_ = true;
    MDIForm1::Instance().VerwijderMededeling();
}

void frmTeleBanking::Command1_Click(int index) {
    // Returns straight after `Unload`, so that no control is touched once the form is closing.
    if (index == 0) {
        Unload();
        return;
    }
    Importeer();
    Command1[1]->setEnabled(true);
    Command1[1]->setFocus();
}

// Each check ends with a message and a return before the order is handed over, so a refused file
// never reaches the database.
void frmTeleBanking::Importeer() {
    const QString bestand = GekozenBestand();
    if (bestand.isEmpty()) return;
    // The displayed text still holds the underscores of the mask, so a half-typed date is caught
    // by the first test and a complete but unreadable one by the second.
    const auto vanaf = platform::LeesDatum(MaskEdBox1->displayText());
    if (MaskEdBox1->displayText().contains(QLatin1Char('_')) || !vanaf) {
        GroeneMededeling(QStringLiteral("U heeft geen datum ingevoerd. Probeer opnieuw."));
        return;
    }
    // The list may be older than the folder: a file removed since is reported and the list read
    // again.
    if (!QFileInfo::exists(bestand)) {
        RodeMededeling(QStringLiteral("Het bestand ") + QFileInfo(bestand).fileName() +
                       QStringLiteral(" bestaat niet."));
        VulBestanden();
        return;
    }
    Telebank::Opdracht o;
    // Eight characters are enough to tell the banks apart; "ABN-AMROBANK" becomes "ABN-AMRO",
    // matches none of the three and is refused with a message.
    const QString bank = Bank().left(8), ext = QFileInfo(bestand).suffix().toUpper();
    if (bank == QLatin1String("ING-BANK"))
        o.bank = Telebank::Bank::ING;
    else if (bank == QLatin1String("RABOBANK"))
        o.bank = Telebank::Bank::Rabobank;
    else if (bank == QLatin1String("SNS-BANK"))
        o.bank = Telebank::Bank::SNS;
    else {
        GroeneMededeling(QStringLiteral("Bestanden van ") + Bank() + QStringLiteral(" in het formaat ") +
                         Formaat() + QStringLiteral(" kunnen niet worden ingelezen."));
        return;
    }
    // The extension of the file picks the reader, not the format in the grid, so the three MT940
    // extensions the list shows must all be accepted here.
    if (ext == QLatin1String("CSV"))
        o.formaat = Telebank::Formaat::Csv;
    else if (ext == QLatin1String("SWI") || ext == QLatin1String("940") || ext == QLatin1String("STA"))
        o.formaat = Telebank::Formaat::Mt940;
    else {
        GroeneMededeling(FoutFormaat);
        return;
    }
    // Checked again because the import button can be pressed without the file having passed
    // through `File1_Kies`.
    if (!Controleer(bestand)) {
        GroeneMededeling(FoutFormaat);
        return;
    }
    auto* db = Db();
    if (!db) return;
    o.bestand = bestand;
    o.code = Dagboek(0);
    o.tegen = Dagboek(2).toLongLong();
    // The account stored with the journal's bank details goes first; the one in the current
    // journal's fields fills in when that is empty.
    o.bankRekening = DagBoeken::LeesBankGegevens(*db, o.code).rekening;
    if (o.bankRekening.isEmpty()) o.bankRekening = Dagboek(3);
    o.vanaf = *vanaf;
    o.rekeningNaam = Bank() + QLatin1Char(' ') + Formaat();
    // A period date that cannot be read leaves its field an invalid `QDate`.
    if (const auto v = platform::LeesDatum(module1ext::BoekingsPeriodeVan.trimmed())) o.periodeVan = *v;
    if (const auto t = platform::LeesDatum(module1ext::BoekingsPeriodeTot.trimmed())) o.periodeTot = *t;

    MDIForm1::Instance().Mededeling(QStringLiteral("Even geduld alstublieft."), Kleur::Groen, Kleur::Zwart,
                                    0);
    const Telebank::Resultaat r = Telebank::Importeer(*db, o);
    // Refreshed whatever the outcome, before the message is shown.
    frmBoekhouding::ToonAantalBoekingsregels();
    if (r.rood)
        RodeMededeling(r.melding);
    else
        GroeneMededeling(r.melding);
    // After a refusal or failure the date stays as typed, ready for another try. A successful
    // import stores its date for the session, where `Form_Load` finds it the next time.
    if (r.soort == Telebank::Resultaat::Geboekt && r.voorstel.isValid()) {
        module1ext::BankDagboekDatum = r.voorstel.toString(QStringLiteral("dd-MM-yyyy"));
        MaskEdBox1->setText(module1ext::BankDagboekDatum);
    }
}

// Counts, asks and then removes. The count comes first so that the question can name it and an
// empty journal needs no question.
void frmTeleBanking::VerwijderDagboekRegels() {
    auto* db = Db();
    if (!db) return;
    const QString code = Dagboek(0);
    const auto n = Telebank::TelDagboekRegels(*db, code);
    // No value means the counting failed, which differs from a count of zero.
    if (!n) {
        RodeMededeling(QStringLiteral("De boekingsregels zijn niet te tellen: ") + db->LastError());
        return;
    }
    if (*n == 0) {
        GroeneMededeling(QStringLiteral("Dagboek ") + code + QStringLiteral(" heeft geen boekingsregels."));
        return;
    }
    // The number is filled in before the code is added, so a percent sign in a journal code is not
    // taken for a placeholder.
    const QString vraag = QStringLiteral("Wilt u alle %1 boekingsregels van dagboek ").arg(*n) + code +
                          QStringLiteral(" verwijderen, ook de regels die met de hand zijn ingevoerd?");
    // "No" is the default button, so a thoughtless Enter leaves the lines in place.
    if (platform::MessageService::MsgBox(
            vraag, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
            QStringLiteral("TeleBanking")) != platform::vbYes)
        return;
    QDate van, tot;
    if (const auto v = platform::LeesDatum(module1ext::BoekingsPeriodeVan.trimmed())) van = *v;
    if (const auto t = platform::LeesDatum(module1ext::BoekingsPeriodeTot.trimmed())) tot = *t;
    if (!Telebank::VerwijderDagboekRegels(*db, code, van, tot)) {
        RodeMededeling(QStringLiteral("De boekingsregels zijn niet verwijderd: ") + db->LastError());
        return;
    }
    frmBoekhouding::ToonAantalBoekingsregels();
    GroeneMededeling(QStringLiteral("Er zijn %1 boekingsregels van dagboek ").arg(*n) + code +
                     QStringLiteral(" verwijderd."));
}

// Returning true consumes the event, so the control itself never sees it. Escape, F1 and the
// letter A are handled first and therefore work the same in each watched control.
bool frmTeleBanking::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && watched == Label2[1]) {
        VerwijderDagboekRegels();
        return true;
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int toets = k->key();
    if (toets == Qt::Key_Escape) {
        Unload();
        return true;
    }
    if (toets == Qt::Key_F1) {
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("TeleBankingIndex.htm"));
        return true;
    }
    // Moves to the close button without pressing it. In the file list this takes precedence over
    // searching by first letter.
    if ((k->text() == QLatin1String("a") && Command1[0]->isEnabled()) || k->text() == QLatin1String("A")) {
        Command1[0]->setFocus();
        return true;
    }
    const bool enter = toets == Qt::Key_Return || toets == Qt::Key_Enter;
    for (int i = 0; i < 2; ++i)
        if (watched == Command1[i]) {
            // Consumed after the click, so the button cannot respond to the same Enter a second
            // time.
            if (enter) {
                Command1_Click(i);
                return true;
            }
            if (wisBijEersteToets_ && toets >= Qt::Key_0 && toets <= Qt::Key_9) {
                wisBijEersteToets_ = false;
                MaskEdBox1->clear();
            }
        }
    if (watched == File1 && enter) {
        File1_Kies();
        return true;
    }
    if (watched == Dir1 && enter) {
        const QModelIndex i = Dir1->currentIndex();
        if (i.isValid()) Dir1Open(Dir1Model->filePath(i));
        // Below "telebank" the files are the next step; elsewhere the focus stays in the tree to
        // go on browsing. The "telebank" folder itself does not match, as its path lacks the
        // closing slash.
        if (pad_.contains(QStringLiteral("/telebank/"), Qt::CaseInsensitive)) File1->setFocus();
        return true;
    }
    if (watched == MaskEdBox1) {
        // Enter only moves to the import button; a second Enter there starts the import.
        if (enter) {
            Command1[1]->setFocus();
            return true;
        }
        // A digit at the very start replaces the old date: 3 typed before 01-01-2000 begins an
        // empty mask. Further on in the box digits edit in place. The key is not consumed here,
        // since the box still has to receive it.
        if (toets >= Qt::Key_0 && toets <= Qt::Key_9 && MaskEdBox1->cursorPosition() == 0) {
            wisBijEersteToets_ = false;
            MaskEdBox1->clear();
            MaskEdBox1->setCursorPosition(0);
        }
    }
    return Form::eventFilter(watched, e);
}
