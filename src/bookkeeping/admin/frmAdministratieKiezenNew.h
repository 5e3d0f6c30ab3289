#pragma once
// The administration chooser ("Administratie Kiezen"): the user types or picks the
// administration to work with, points the program at another administrations folder, repairs the
// open administration, or creates a new one and fills it, question by question, from another
// administration. The questions are the status bar's message panel, and so is the dialogue's
// state: each press compares the panel's text with the questions. The list comes from the
// administrations' summary files (AdministratieOverzicht), the copy steps from
// AdministratieKopie; every administration is opened through the product's opening routine.
//
// Administration chooser:
// - Screen `frmAdministratieKiezenNew` ("menuknop125", and shown by `OpenDatabase` when the named
//   administration has no file) stands on `LijstScherm`. Its own keys are taken in its key preview
//   while the grid or its edit box has the focus (letters, digits, keypad digits, Backspace, Enter,
//   Esc, Insert, Delete, F1, F3) and their releases are kept from the controller's type-ahead, which
//   has no rule of its own here (a lone Shift leaves the message standing); the
//   arrows and page keys stay the controller's (it hands Up and Down back to the screen). The typed
//   name is `Label1(1)` (at most 10 characters, a cap the chooser alone keeps; the first character
//   after the load starts a new name), copied into `ZoekTekst`, which filters the list. A mouse pick
//   on a data row opens that row as Enter does and then closes the chooser (outside the copy
//   dialogue); a double click then also gives Enter through the controller's Enter rules, which
//   takes the row as the copy's source (an empty row is not taken). While a copy question stands the
//   list is disabled and "Kiezen" has the keyboard.
// - State lives in the message panel as the system keeps it: the copy dialogue's questions are
//   `KiesMelding::` texts, and each press of "Kiezen" (yes) or "Afsluiten" (no) compares the panel's
//   text (`Antwoord`). One name per value: `KopierenActief` (the source is being chosen),
//   `DoelAdministratie`, `BronAdministratie`, `BewaardeMededeling`.
// - Openings: choosing a row (`OpenGekozenAdministratie`), the closing and "Herstellen" open through
//   `OpenDatabase`, so through `AdministratieOpenen::Open` (upgrade before any read); the column
//   repair follows. The closing refuses a chosen administration that lacks one of `TABELA` to
//   `TABELF` with the serious-error message; closing again while it stands opens DEMO. A name without
//   any file closes without opening anything (the next opening shows the chooser again).
// - Creation: "Kiezen" (or the second Enter on a typed name) runs `AdminDatabase::MaakDatabase`
//   (current layout before anything is copied); only a creation that went ahead starts the copy
//   dialogue, an existing name closes the chooser on that administration untouched.
//   `AdminDatabase::WerkSchermenBij` refreshes the chooser's list.
// - Neighbours by hook or name: the home screen's information grid (`frmBoekhouding`'s
//   `MSHFlexGrid1`), `BerekenPeriodeCijfersActie`, `ControleerRekeningenActie` (the menu code is kept
//   across it), `frmAdministratieKenmerken`, `frmControleRekeningenNew`, and
//   `frmAdministratieKiezenNew::MaakBeginbalansAanActie` for the opening balance; one that is missing
//   says so in a message box (the message panel is the dialogue's state), the opening balance in the
//   dialogue's end message.

#include "bookkeeping/admin/AdministratieKopie.h"
#include "common/grid/LijstScherm.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// Texts of the chooser that its steps compare the message panel with.
namespace KiesMelding {
inline constexpr const char* TypeDeNaam =
    "Type de naam van de administratie en druk op Enter om daarmee te gaan werken.";
inline constexpr const char* Zoekt = "KEL2010 zoekt naar de administraties. Even geduld alstublieft...";
inline constexpr const char* BronVraag =
    "Uit welke administratie wilt u gegevens overnemen (kies een administratie en druk op Enter)?";
inline constexpr const char* GegevensOvernemen =
    "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?";
inline constexpr const char* Afgebroken =
    "U heeft het copieren afgebroken. De nieuwe administratie is nu leeg.";
inline constexpr const char* GeenBron =
    "U heeft geen administratie gekozen waaruit u wilde copieren. De nieuwe administratie is nu leeg.";
inline constexpr const char* Bedrijfskenmerken =
    "Wilt u de bedrijfskenmerken overnemen in de administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Relaties =
    "Wilt u de relaties overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Dagboeken =
    "Wilt u de dagboeken overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* BTWDeze =
    "Wilt u de BTW-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* BTWNieuwe =
    "Wilt u de BTW-gegevens overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Artikelen =
    "Wilt u de Artikel(groep)-en overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Grootboek =
    "Wilt u de Grootboek-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Saldi =
    "Wilt u de Saldigegevens overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* Beginbalans =
    "Wilt u beginbalansgegevens uit deze administratie aanmaken ('Kiezen'=Ja,'Afsluiten'=Nee)";
inline constexpr const char* BeginbalansDatum =
    "Voer nu eerst de beginbalansdatum in in het datumveld hieronder (bv '28-03-2008'";
inline constexpr const char* AllesOvergenomen =
    "Alle gegevens zijn overgenomen uit de oude administratie. Kies nu afsluiten.";
// The dialogue's end when a step asked for did not run whole; `wat` names what is missing.
inline QString NietAllesOvergenomen(const QString& wat) {
    return "Niet alle gegevens zijn overgenomen: " + wat + " Kies nu afsluiten.";
}
inline constexpr const char* NietUitDeze = "U kunt niet uit deze administratie kiezen.";
inline constexpr const char* AndereNaam =
    "De administratie heeft hier een andere naam dan de map. Pas de naam aan.";
inline constexpr const char* Aanmaken = "Even geduld alstublieft..., de administratie wordt nu aangemaakt.";
inline constexpr const char* Gezocht = "De administraties worden gezocht, even geduld aub.";
inline constexpr const char* GeenDatabaseMap = "Dit is geen database-directory. Selecteer een andere map.";
inline constexpr const char* GeenAdministraties =
    "In deze map staan geen administraties. Klik op 'Nieuw' om een administratie aan te maken.";
inline constexpr const char* Netwerk =
    "Ogenblikje... Het zoeken via een netwerkmap verloopt langzamer dan lokaal zoeken.";
inline constexpr const char* VulBedrijfsgegevens =
    "Vul nu alvast de bedrijfsgegevens van deze administratie in .";
inline QString BestaatNiet(const QString& naam) {
    return "De administratie " + naam + " bestaat niet, druk op Enter om deze nu aan te maken.";
}
inline QString BestaatNietBijLaden(const QString& naam) {
    return "De administratie " + naam + " bestaat niet. Druk op Enter om die nu aan te maken.";
}
inline QString GegevensUit(const QString& naam) {
    return "De gegevens uit " + naam + " worden overgenomen als u op Kiezen drukt.";
}
inline QString BronBevestigen(const QString& naam) {
    return "De gegevens uit " + naam + " overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?";
}
} // namespace KiesMelding

class frmAdministratieKiezenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Naam, Boekjaar, Bedrijf, Straat, Postcode, Plaats, ID, AantalKolommen };
    enum KnopIndex { Afsluiten = 0, Map = 1, Herstellen = 2, Nieuw = 3 };

    frmAdministratieKiezenNew();

    // What the opening-balance builder did.
    struct Beginbalans {
        enum class Uitkomst {
            Gemaakt,              // the lines are in the new administration (`regels` of them)
            Leeg,                 // the source has no balance and no open item: nothing written
            AlAanwezig,           // the new administration has an opening balance already: refused
            GeenDagboek,          // the new administration has no journal of kind B
            GeenVerzamelrekening, // no collective debtors' or creditors' account
            Mislukt,              // a statement failed or the source could not be read (`fout`)
        };
        Uitkomst uitkomst = Uitkomst::Mislukt;
        qint64 regels = 0;
        QString fout;
    };
    // The opening balance of the new administration (open on DatabaseVerbinding) from the source,
    // as of `datum`; one transaction, so anything but Gemaakt leaves the new administration as it
    // was. Set by the settings screens' subsystem; unset, the chooser says it is not available.
    static inline std::function<Beginbalans(const QString& bron, const QDate& datum)> MaakBeginbalansAanActie;

    // Whether this computer has a network connection: an interface other than the loopback that
    // is up and running. Nothing in the chooser asks it yet.
    static bool IsOnline();

    std::span<const LijstKolom> Kolommen() const override;

    // --- controls besides the grid and the buttons ---
    QLabel* Label1[2] = {};          // "Zoekstring:" and the typed name
    QLabel* Label2 = nullptr;        // the folder line
    QPushButton* Command2 = nullptr; // "NetwerkMap"
    QTreeView* Dir1 = nullptr;       // the folder view (the old drive and folder lists)
    QFileSystemModel* Dir1Model = nullptr;
    QComboBox* Combo1 = nullptr;     // the new administration's name
    QLineEdit* MaskEdBox1 = nullptr; // the opening-balance date

    // --- state of the screen and its copy dialogue ---
    QString NaamVoorvoegsel;    // name prefix of the activation's search
    QString DoelAdministratie;  // the new administration being filled
    QString BronAdministratie;  // the administration it is filled from
    QString BewaardeMededeling; // a dialogue text kept for the grid's Enter
    QDate BeginbalansDatum;
    int LaatsteDatumToets = 0; // last key in the date box; 0: none since the load
    int LaatsteMapToets = 0;   // last key in the folder view

    // --- the grid's handlers (the controller calls them too) ---
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_KeyUp(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // True when the folder exists.
    bool DirectoryExists(const QString& map) const;
    // The folder view's folder.
    QString Dir1Path() const { return dir1Pad_; }
    // Enters a folder in the folder view, as a click or Enter on it does.
    void Dir1Open(const QString& map);
    // Refills the list from the administrations folder, filtered by the typed name (ZoekTekst).
    void ZoekAdministraties();
    // Opens the administration of the grid's current row, or takes it as the copy's source.
    void OpenGekozenAdministratie();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("AdministratieKiezen.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void SchikKnoppen() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Sluiten { Niets, Demo, Openen };

    QString Cel0() const;
    void ZetCel0(const QString& tekst);
    void BereidKeuzeVoor();
    void MaakBoekhoudingenAan();
    void MaakAdministratie();
    void Antwoord(bool ja);
    void Einde();
    void WisselNaarNieuwe();
    void OpenNieuweAdministratie();
    void KopieerBedrijfsKenmerken();
    using Stap = AdministratieKopie::Resultaat (*)(platform::Database&, const QString&);
    // Runs a copy step on the open (new) administration; a failure is shown in a message box.
    // `wat` names the step's data for the dialogue's end message.
    bool Kopieer(Stap stap, const char* wat);
    void VerwerkBeginbalansDatum();
    // Runs the opening-balance builder; what it did not build is noted for the end message.
    void MaakBeginbalans(const QDate& datum);
    void MaskEdBox1_KeyDown(int KeyCode);
    void Dir1Enter();
    void Dir1Change();
    void KiesNetwerkMap();
    void Help();
    void FocusGrid();
    QString BronPad() const;

    // Ends the dialogue's steps: "all copied" only when every step asked for ran whole.
    void MeldEinde();
    // What the dialogue could not take over so far (empty: everything asked for).
    QStringList nietOvergenomen_;
    QString dir1Pad_;
    QString laatsteFilter_;   // the filter and folder of the last fill ("\n" between)
    bool eigenToets_ = false; // the key being released was handled by the screen itself
    Sluiten sluiten_ = Sluiten::Niets;
};
