#include "bookkeeping/bookings/frmBoekhouding.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/InputBlock.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "platform/LockRoster.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/ModLogIn.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/SchermAanpassing.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Locale.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <array>

namespace {

// The font made smaller, half a point at a time, until the text fits the width and the height.
QFont PassendeLetter(QFont f, const QString& tekst, int breedte, int hoogte) {
    while (f.pointSizeF() > 6) {
        const QFontMetrics m(f);
        if (m.horizontalAdvance(tekst) <= breedte && m.height() <= hoogte) break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    return f;
}

// What the information grid's fonts are fitted to: each row's font at the design's size, whether
// it is made smaller to fit, its text as it stood when the grid was laid out, and the cell.
struct InfoMaat {
    std::array<QFont, frmBoekhouding::AantalRijen> ontwerp;
    std::array<bool, frmBoekhouding::AantalRijen> passend{};
    std::array<QString, frmBoekhouding::AantalRijen> tekst;
    std::array<int, frmBoekhouding::AantalRijen> hoogte{};
    int breedte = 0;
    bool operator==(const InfoMaat&) const = default;
};

// Draws each row of the information grid in a font of its own, the whole text or cut at the
// edge (never shortened with dots). The fonts are fitted to the last layout when a row is first
// drawn or asked for after it: the sizes a window passes through before its first paint measure
// no text and make no font of a size that is never drawn.
class InfoRijOpmaak : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void ZetMaat(InfoMaat maat) {
        if (maat == maat_) return;
        maat_ = std::move(maat);
        gepast_ = false;
    }

    // The font of row `rij` (0 to AantalRijen - 1) for the last layout; Qt's own font before any.
    const QFont& Letter(size_t rij) const {
        if (!gepast_) {
            for (size_t r = 0; r < letters_.size(); ++r)
                letters_[r] = maat_.passend[r] ? PassendeLetter(maat_.ontwerp[r], maat_.tekst[r], maat_.breedte,
                                                                maat_.hoogte[r])
                                               : maat_.ontwerp[r];
            gepast_ = true;
        }
        return letters_[rij];
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* optie, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(optie, index);
        if (index.row() >= 0 && index.row() < frmBoekhouding::AantalRijen)
            optie->font = Letter(static_cast<size_t>(index.row()));
        optie->textElideMode = Qt::ElideNone;
    }

  private:
    InfoMaat maat_;
    mutable std::array<QFont, frmBoekhouding::AantalRijen> letters_;
    mutable bool gepast_ = true;
};

int px(int twips) {
    return platform::Twips::ToPixels(twips);
}

bool isOpen() {
    return module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen();
}

bool isDatabaseMap() {
    return module1ext::HuidigeDatabaseDir.toUpper().contains(QLatin1String("DATABASE"));
}

QLabel* maakLabel(QWidget* ouder, const QString& naam, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(naam);
    return l;
}

} // namespace

frmBoekhouding::frmBoekhouding() : Form(TagBoekhouding) {
    setWindowTitle("Boekhouding");
    // It stays open behind every screen for the whole run, where the program puts it: no title
    // bar or border to close, move or size it with.
    ZetRand(Rand::ZonderTitel);
    // The keyboard menu needs the keys when no control of the screen takes them.
    setFocusPolicy(Qt::StrongFocus);
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Image1 = maakLabel(Frame1, "Image1", QString());
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);
    Picture2 = new QWidget(Frame1);
    Picture2->setObjectName("Picture2");
    maakLabel(Picture2, "Label6(0)", QStringLiteral("Brookvaltimers 2010"));
    maakLabel(Picture2, "Label6(1)", QStringLiteral("Boekhouden voor boekhoudkantoren en bedrijven"));
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName("Picture1");
    maakLabel(Picture1, "Label5(0)", QString());
    maakLabel(Picture1, "Label5(1)", QString());
    Picture3 = new QWidget(Frame1);
    Picture3->setObjectName("Picture3");
    MSHFlexGrid1 = new platform::FlexGrid(Picture3);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->SetFixedRows(0);
    MSHFlexGrid1->SetFixedCols(0);
    MSHFlexGrid1->SetCols(1);
    MSHFlexGrid1->SetRows(AantalRijen);
    MSHFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setFrameShape(QFrame::NoFrame);
    // Shown but not used: it takes no focus or clicks.
    MSHFlexGrid1->setEnabled(false);
    MSHFlexGrid1->setItemDelegate(new InfoRijOpmaak(MSHFlexGrid1));
    MSHFlexGrid1->setTextElideMode(Qt::ElideNone);
    DTPicker1 = new QDateEdit(Frame1);
    DTPicker1->setObjectName("DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("dddd dd-MM-yyyy"));
    DTPicker1->setReadOnly(true);
    // Whatever the user does to it, it keeps showing today's date.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d != QDate::currentDate()) DTPicker1->setDate(QDate::currentDate());
    });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();
}

void frmBoekhouding::Form_Load() {
    MDIForm1& main = MDIForm1::Instance();
    module1ext::ZetKeyPreview(*this, true);
    module1ext::BoekhoudingGeladen = true;
    module1ext::EersteActivering = true;
    main.setWindowState(main.windowState() | Qt::WindowMaximized);
    // From here on Tag names the product; ToonMenuItems below reads it.
    main.Tag = TagBoekhouding;
    setWindowTitle(QString());
    MSHFlexGrid1->SetTextMatrix(BtwModus, 0, BtwModusTekst(module1ext::AdminBTW));
    module1ext::ProgrammaVersie = QString::number(SUITE_VERSION_MAJOR) + QString::number(SUITE_VERSION_MINOR);
    main.setWindowTitle(Titel);
    main.PanelText(1, Panel1Tekst, Kleur::ActieveRand, Kleur::VensterTekst, 0);
    main.ToonMenuItems();
    module1ext::DatabaseDirBevestigd = true;
    Registry::Instance().RegGet("Wachtwoord");
    GetLocalInfo::BepaalScheidingsTekens();
    ModLogIn::BepaalLoginModus();
    Registry::Instance().RegSave("RelatieMenu", "0");
    DTPicker1->setDate(QDate::currentDate());
    module1ext::OpenDatabase();
    BepalenCenDSubAdminRekening();
    module1ext::ControleerAdministratie(true);
    if (!module1ext::IsIngelogd) {
        GroeneMededeling(QStringLiteral("Even geduld alstublieft.."));
        if (module1ext::IsServerOS) GroeneMededeling(QStringLiteral("Kies een inlognaam"));
    }
}

void frmBoekhouding::Form_Activate() {
    using namespace module1ext;
    if (IsServerOS && !IsIngelogd) {
        ModLogIn::ThuisSchermGeactiveerd(); // opens the login screen
        return;
    }
    const bool eerste = EersteActivering;
    if (eerste && !EersteActiveringControles()) {
        EersteActivering = false;
        return;
    }
    // Clears the first activation, decides about the host-name tool and asks the start password.
    ModLogIn::ThuisSchermGeactiveerd();
    MDIForm1::Instance().VerwijderMededeling();
    // Invoices, bank imports and repairs store lines from screens of their own: back here, the
    // count is the table's again (the first activation's checks have just counted them).
    if (!eerste) VulAantalBoekingsregels();
    if (FoutePeriodeDatums) MenuRoute::ToonScherm(QString(SchermNaam::frmAdministratieKenmerken));
}

bool frmBoekhouding::EersteActiveringControles() {
    using namespace module1ext;
    auto& hoofd = MDIForm1::Instance();
    ControleerGebruikers();
    if (AdministratieInGebruik) {
        RodeMededeling(MeldingInGebruik);
        SluitDatabase();
        if (auto* a = hoofd.MenuItem(QStringLiteral("mnuDatabaseAanpassen"))) a->setVisible(false);
        return false;
    }
    if (NietGevonden != 0) {
        hoofd.PanelText(2, QStringLiteral("Er is nog geen administratie actief."), Kleur::ActieveRand,
                        Kleur::VensterTekst, 0);
        RodeMededeling(MeldingGeenMap01);
        return false;
    }
    if (IsNiets(DatabaseVerbinding)) return false;
    if (DatabaseVerbinding->IsOpen()) GroeneMededeling(QStringLiteral("Even geduld alstublieft..."));
    if (auto* a = hoofd.MenuItem(QStringLiteral("mnuDatabaseAanpassen"))) a->setVisible(false);
    if (!IsdeDatabaseGoed()) return false;
    SchemaVersie = QStringLiteral("20181224");
    if (!AdminKenmerken::HeeftInstellingen(*DatabaseVerbinding)) {
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        GroeneMededeling(MeldingCorrupt);
        SluitDatabase();
        OpenDatabase();
        return false;
    }
    AdminKenmerken::VulOntbrekendeVersie(*DatabaseVerbinding);
    AdminVersieNum = AdminSchema::LeesVersie(*DatabaseVerbinding);
    // The opening routine upgrades an older file before the connection is set; one opened
    // another way is upgraded here, with input blocked.
    if (AdminSchema::MoetAangepast(AdminVersieNum)) {
        GroeneMededeling(QStringLiteral("Even geduld alstublieft..."));
        AdminUpgrade::PasAanMetMelding(*DatabaseVerbinding, HuidigeDatabaseNaam);
        AdminVersieNum = AdminSchema::LeesVersie(*DatabaseVerbinding);
    }
    AdminKenmerken kenmerken;
    if (!kenmerken.GetAdministratieKenmerken()) {
        GroeneMededeling(MeldingGeenSchrijfrechten);
        DatabaseDirBevestigd = false;
        return false;
    }
    VulInformatie();
    AdministratieGegevens();
    hoofd.VerwijderMededeling();
    return true;
}

void frmBoekhouding::ControleerGebruikers() {
    using namespace module1ext;
    AdministratieInGebruik = false;
    if (NietGevonden != 0 || !isOpen()) return;
    // The lock roster beside the administration lists every process that holds it open. Held by
    // another process, the administration is in use; a roster that is there but cannot be read
    // is not taken as free.
    const QString rooster = platform::Database::LockPathFor(DatabaseVerbinding->Path());
    QFile slot(rooster);
    if (!slot.exists()) return;
    if (!slot.open(QIODevice::ReadOnly)) {
        AdministratieInGebruik = true;
        return;
    }
    slot.close();
    AdministratieInGebruik = platform::LockRoster::HeldByOther(rooster);
}

bool frmBoekhouding::IsdeDatabaseGoed() {
    using namespace module1ext;
    if (auto* kiezen =
            qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmAdministratieKiezenNew))))
        if (kiezen->IsLoaded()) kiezen->Unload();
    if (!isDatabaseMap()) {
        GroeneMededeling(MeldingGeenMap02);
        return false;
    }
    if (AdministratieInGebruik) {
        RodeMededeling(MeldingInGebruikPoort);
        return false;
    }
    // A connection that cannot be read (none, or not open) cannot be used.
    return isOpen();
}

void frmBoekhouding::VulInformatie() {
    using namespace module1ext;
    MSHFlexGrid1->SetTextMatrix(Kop, 0, KopTekst);
    MSHFlexGrid1->SetTextMatrix(Lijn, 0, QString(200, QChar('-')));
    MSHFlexGrid1->SetTextMatrix(Naam, 0, BedrijfsNaam.toUpper());
    MSHFlexGrid1->SetTextMatrix(Adres, 0, BedrijfsAdres);
    MSHFlexGrid1->SetTextMatrix(Plaats, 0, BedrijfsPostcode + " " + BedrijfsPlaats);
    VulAantalBoekingsregels();
    MSHFlexGrid1->SetTextMatrix(BtwModus, 0, BtwModusTekst(AdminBTW));
}

void frmBoekhouding::ToonAantalBoekingsregels() {
    if (auto* thuis = FormRegistry::Find<frmBoekhouding>()) thuis->VulAantalBoekingsregels();
}

void frmBoekhouding::VulAantalBoekingsregels() {
    using namespace module1ext;
    if (!isOpen()) return;
    const qint64 n = mutatieboeken::AantalRegels(*DatabaseVerbinding);
    MSHFlexGrid1->SetTextMatrix(Boekingsregels, 0, QString::number(n) + " boekingsregels");
}

void frmBoekhouding::AdministratieGegevens() {
    SchikBesturing();
}

void frmBoekhouding::HernoemDeTabellen() {
    using namespace module1ext;
    if (!isOpen()) return;
    AdminUpgrade::HernoemTabellen(*DatabaseVerbinding, HuidigeDatabaseNaam);
}

void frmBoekhouding::Form_KeyDown(const int& KeyCode, int Shift) {
    // The print preview hands its digit keys over as it closes itself.
    int toets = KeyCode;
    VoerToetsUit(toets, Shift);
}

void frmBoekhouding::ToonMenu(const char* menu, int xTwips) {
    MDIForm1::Instance().ToonMenuOpToets(QString::fromLatin1(menu), mapToGlobal(QPoint(px(xTwips), 0)));
}

void frmBoekhouding::Form_KeyDown(int& KeyCode, int Shift) {
    // (A key typed while another screen is in view goes to that screen before it gets here:
    // module1ext's key preview.)
    VoerToetsUit(KeyCode, Shift);
}

void frmBoekhouding::VoerToetsUit(int& KeyCode, int /*Shift*/) {
    using namespace module1ext;
    auto& hoofd = MDIForm1::Instance();
    StartSchermToets = KeyCode;
    auto kies = [&](const char* item) { hoofd.MenuGekozen(QString::fromLatin1(item)); };
    switch (GridToetsen::KeypadAlsCijfer(KeyCode)) {
    case GridToetsen::vbKeyF5:
        if (isOpen()) ControleerRekeningen(KeyCode = GridToetsen::vbKeyF5);
        break;
    case GridToetsen::vbKeyF10:
        WisselVorigeAdministratie();
        break;
    case 'B':
        kies("mnuDagBoeken");
        break;
    case 'M':
        ToonMenu("mnuMutaties", 2000);
        break;
    case 'P':
        ToonMenu("mnuPeriodeCijfers", 2800);
        break;
    case 'K':
        kies("mnuKenmerkenAdministratie");
        break;
    case '1':
        kies("mnuDebiteurenAlleRelatiesPostenVanuitPreview");
        break;
    case '2':
        kies("mnuCrediteurenAlleRelatiesPostenVanuitPreview");
        break;
    case '3':
        kies("mnuPeriodiekenPeriodeCijfersTijdvak");
        break;
    case '4':
        kies("mnuPeriodiekenExploitatierekening");
        break;
    case '5':
        kies("mnuPeriodiekenExploitatierekeningKort");
        break;
    case '6':
        kies("mnuPeriodiekenBalans");
        break;
    case '7':
        kies("mnuPeriodiekenBalansKort");
        break;
    case '8':
        kies("mnuPeriodiekenVermogensVerloop");
        break;
    case '9':
        kies("mnuPeriodiekenVermogensVerloopKort");
        break;
    case '0':
        kies("mnuPeriodiekenPeriodes");
        break;
    case 'R':
        MenuRoute::ToonScherm(QString(SchermNaam::frmRelatiesMenu));
        break;
    case 'F':
        ToonMenu("mnuFacturen", 4800);
        break;
    case 'G':
        ToonMenu("mnuGrootboek", 5600);
        break;
    case 'S':
        kies("mnuAfdrukkenSaldivandeRekeningen");
        break;
    case 'A':
        ToonMenu("mnuAfdrukken", 9200);
        break;
    case 'W':
        ToonMenu("mnuBTW", 10200);
        break;
    case 'I':
        ToonMenu("mnuInstellingenKEL", 10600);
        break;
    case 'T':
        kies("mnuTeleBanking");
        break;
    case 'X':
        kies("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
        break;
    case 'C':
        kies("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
        break;
    case 'Z':
        kies("mnuInstellingenKiesAdministratie");
        break;
    case GridToetsen::vbKeyF3:
        HuidigeMenuKnop = MenuCode::ZoekenNaarMutatieRegels;
        MenuRoute::ToonScherm(QString(SchermNaam::frmMutatieOverZichtNew));
        break;
    case GridToetsen::vbKeyF1:
        kies("mnuHelpSchermKEL");
        break;
    case 'H':
        ToonMenu("mnuHelpmenuKEL", 11000);
        break;
    case GridToetsen::vbKeyEscape:
        hoofd.VerwijderMededeling();
        break;
    default:
        break;
    }
    if (!DatabaseDirBevestigd) {
        Registry::Instance().RegSave(QStringLiteral("DatabaseDir"), HuidigeDatabaseDir);
        DatabaseDirBevestigd = true;
        hoofd.VerwijderMededeling();
        Show();
    }
    KeyCode = 0;
}

void frmBoekhouding::WisselVorigeAdministratie() {
    using namespace module1ext;
    auto& reg = Registry::Instance();
    reg.RegGet(QStringLiteral("DatabaseNaamF10"));
    const QString vorige = VorigeDatabaseNaam;
    reg.RegSave(QStringLiteral("DatabaseNaamF10"), HuidigeDatabaseNaam);
    reg.RegSave(QStringLiteral("DatabaseNaam"), vorige);
    SluitDatabase();
    OpenDatabase();
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    VulInformatie();
    AdministratieGegevens(); // the fonts follow the new texts
}

bool frmBoekhouding::Form_QueryUnload() {
    using namespace module1ext;
    if (!DagboekVerschil.IsNul() && HuidigDagboek.value(2).trimmed() == QLatin1String("0")) {
        RodeMededeling(MeldingDagboekSaldo);
        return false;
    }
    if (!isDatabaseMap()) {
        RodeMededeling(MeldingGeenMap03);
        return false;
    }
    return true;
}

void frmBoekhouding::Form_Unload() {
    using namespace module1ext;
    SluitAlleSchermen();
    // A refused unload keeps the open mark: the administration is still in use.
    if (isOpen()) ControleerAdministratie(false);
    const QString oku = platform::ProgramFolder::File(QStringLiteral("OKUKlant.txt"));
    if (QFile::exists(oku)) QFile::remove(oku);
}

void frmBoekhouding::Vergrendel() {
    using namespace module1ext;
    SluitAlleSchermen();
    MDIForm1::Instance().VerwijderMededeling();
    if (!StartWachtwoord.isEmpty()) {
        auto* w = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmWachtwoord)));
        if (w) {
            w->Unload();
            w->Show();
        }
    }
}

bool frmBoekhouding::eventFilter(QObject* o, QEvent* e) {
    if (o == Image1 && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        Vergrendel();
        return true;
    }
    return Form::eventFilter(o, e);
}

void frmBoekhouding::mousePressEvent(QMouseEvent* e) {
    if (isOpen()) MDIForm1::Instance().VerwijderMededeling();
    Form::mousePressEvent(e);
}

void frmBoekhouding::keyPressEvent(QKeyEvent* e) {
    // A key that reaches the screen itself (no control took it) goes to the keyboard menu too.
    int code = GridToetsen::KeyCode(*e);
    if (code == 0) return Form::keyPressEvent(e);
    Form_KeyDown(code, GridToetsen::Shift(*e));
    e->accept();
}

void frmBoekhouding::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    SchikBesturing();
}

void frmBoekhouding::SchikBesturing() {
    // The sizes the main window fits the screen with; the controls follow them here.
    auto& hoofd = MDIForm1::Instance();
    const auto b = SchermAanpassing::BerekenBoekhouding(
        platform::Twips::FromPixels(hoofd.width()), platform::Twips::FromPixels(hoofd.height()),
        platform::Twips::FromPixels(hoofd.statusBar()->height()), hoofd.isMinimized());
    if (b.overslaan) return;
    Frame1->setGeometry(rect());
    Image1->setGeometry(0, 0, Frame1->width(), static_cast<int>(Frame1->height() * 1.1));
    const int paneelB = px(b.paneelBreedte), paneelH = px(b.paneelHoogte), bannerB = px(b.bannerBreedte);
    const int bannerH = px(600);
    Picture2->setGeometry((hoofd.width() - bannerB) / 2 - px(200), 0, bannerB, bannerH);
    Picture1->setGeometry((hoofd.width() - bannerB) / 2 - px(200), Frame1->height() - bannerH, bannerB,
                          bannerH);
    Picture3->setGeometry(Picture1->x() + bannerB - paneelB, Picture1->y() - paneelH, paneelB, paneelH);
    for (auto* banner : {Picture1, Picture2}) {
        int i = 0;
        for (auto* l : banner->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            l->setGeometry(0, (i++) * bannerH / 2, bannerB, bannerH / 2);
    }
    MSHFlexGrid1->setGeometry(0, 0, paneelB, paneelH);
    MSHFlexGrid1->SetColWidth(0, b.paneelBreedte);
    for (int r = 0; r < AantalRijen; ++r)
        MSHFlexGrid1->setRowHeight(r, std::max(1, px(b.rijHoogte[static_cast<size_t>(r)])));
    // Each row in its own size (the line row small and not bold), each made smaller where its
    // text would otherwise be cut at the cell's edge or bottom.
    if (auto* opmaak = dynamic_cast<InfoRijOpmaak*>(MSHFlexGrid1->itemDelegate())) {
        InfoMaat maat;
        maat.breedte = paneelB - 8;
        for (int r = 0; r < AantalRijen; ++r) {
            const auto i = static_cast<size_t>(r);
            QFont f = MSHFlexGrid1->font();
            f.setBold(r != Lijn);
            f.setItalic(false);
            f.setPointSizeF(std::max(1.0, r == Lijn ? 11.0 : b.letterGrootte[i]));
            maat.ontwerp[i] = f;
            maat.passend[i] = r != Lijn;
            maat.tekst[i] = MSHFlexGrid1->TextMatrix(r, 0);
            maat.hoogte[i] = MSHFlexGrid1->rowHeight(r);
        }
        opmaak->ZetMaat(std::move(maat));
        MSHFlexGrid1->viewport()->update();
    }
    DTPicker1->move(Picture3->x() + paneelB - DTPicker1->width(), bannerH);
    MSHFlexGrid1->show();
}

QFont frmBoekhouding::InfoLetter(int rij) const {
    if (auto* opmaak = dynamic_cast<InfoRijOpmaak*>(MSHFlexGrid1->itemDelegate());
        opmaak && rij >= 0 && rij < AantalRijen)
        return opmaak->Letter(static_cast<size_t>(rij));
    return MSHFlexGrid1->font();
}

void frmBoekhouding::StartFormActivate() {
    module1ext::EersteActivering = true;
    Activated();
    // Set whole, so a second login with another name does not stack the names.
    MDIForm1::Instance().setWindowTitle(module1ext::LoginNaam + QStringLiteral("  ") + Titel);
}
