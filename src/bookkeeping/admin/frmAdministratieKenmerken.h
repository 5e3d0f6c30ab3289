#pragma once
// The administration's settings ("Kenmerken van deze Administratie"): fiscal year, booking
// period, company name and addresses, phone numbers, bank, giro, chamber-of-commerce and VAT
// numbers, the G-account and its percentage, one row each. One masked editor lies over the
// current row and takes the typing; Enter and the arrows move between rows. What is typed stays
// on the screen until "&Wijzigen" takes every row into the settings and writes them
// (AdminKenmerken::ReplaceAdminKenmerken); closing without it leaves the settings as stored.
//
// Opening balance, backup and restore, logo switches:
// - Settings screen `frmAdministratieKenmerken` ("menuknop1211", K on the home screen, the chooser
//   after a creation): 18 rows (`Text1`) with one masked editor (`MaskEdBox1`) over the current row;
//   typing changes only the screen, "&Wijzigen" takes every row into the settings (numbers without
//   their masks' dots and prompt characters) and writes them on the open connection
//   (`AdminKenmerken::ReplaceAdminKenmerken`); closing without it leaves memory and `TABELA` as
//   stored. Enter on the fiscal year checks it against the opening balance (`IsBoekjaarHoogGenoeg`)
//   and the end date (refused with a message when that is no date). A period date typed to its last
//   place that is no date is said at once (red), the caret back on the year's last two digits. The
//   editor has no Qt input mask: a masked row is typed over as a template but shows only the
//   characters typed, with the mask's separators between them (the grid's
//   `clsFlexgridTest::ZonderMasker` rule); an empty number or percentage shows nothing. Alt with a
//   letter opens the main menu of that letter (never typed); Esc on the menu gives the keyboard back
//   to the row. The home screen's information grid shows the company name in capitals whoever fills
//   it (opening, F10, chooser, save, restore).

#include "shell/Form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class QKeyEvent;

class frmAdministratieKenmerken : public Form {
    Q_OBJECT
  public:
    enum Rij {
        Boekjaar,
        PeriodeVan,
        PeriodeTot,
        Bedrijf,
        Adres,
        Postcode,
        Plaats,
        PBAdres,
        PBPostcode,
        PBPlaats,
        Telefoon,
        Telefax,
        Bankrekening,
        Giro,
        KvK,
        BtwNummer,
        GRekening,
        GPercentage,
        AantalRijen
    };
    enum KnopIndex { Afsluiten = 0, Wijzigen = 1 };

    static constexpr const char* MeldingNietBerekend = "De beginbalans is nog niet (opnieuw) berekend.";
    static constexpr const char* MeldingOpgeslagen = "De administratiegegevens zijn opgeslagen.";
    static constexpr const char* MeldingOngeldigJaar = "Het boekjaar is ongeldig.";
    static constexpr const char* MeldingJaarBuitenPeriode = "Het boekjaar moet in de boekingsperiode liggen.";
    static constexpr const char* MeldingJaarTeLaag =
        "Het boekjaar is te laag ingesteld. Verhoog die nu om verder te kunnen gaan.";
    static constexpr const char* MeldingVoorBegin =
        "Er zijn boekingen aanwezig met een datum voor de door u ingevoerde begindatum.";
    static constexpr const char* MeldingNaEinde =
        "Er zijn boekingen aanwezig met een datum na de door u ingevoerde einddatum.";
    static constexpr const char* MeldingOnjuisteDatum = "U heeft een onjuiste datum ingevoerd.";
    static constexpr const char* MeldingEindeGeenDatum = "De einddatum van de boekingsperiode is geen datum.";
    static constexpr const char* MeldingBeginFormaat = "De ingevulde beginperiode heeft het verkeerde format";
    static constexpr const char* MeldingEindFormaat = "De ingevulde eindperiode heeft het verkeerde format";

    frmAdministratieKenmerken();

    QLabel* Text2[AantalRijen] = {};    // the rows' labels
    QLineEdit* Text1[AantalRijen] = {}; // the rows' values
    QLineEdit* MaskEdBox1 = nullptr;    // the editor over the current row
    QPushButton* Command1[2] = {};      // "&Afsluiten", "&Wijzigen"

    int HuidigVeld = 0;         // the current row
    QStringList GeladenTeksten; // the rows' texts as loaded (or last saved)

    // True when no opening-balance invoice of a debtor or creditor without other lines of its
    // number is dated in or after the fiscal year `jaar`; otherwise says so.
    bool IsBoekjaarHoogGenoeg(const QString& jaar);
    // Takes every row into the settings and writes them; false (with its message) when refused.
    bool Opslaan();

    static constexpr const char* MeldingHerbouwBezig =
        "Even geduld alstublieft. De beginbalans wordt opnieuw aangemaakt.";
    static constexpr const char* MeldingHerbouwKlaar =
        "De beginbalans is berekend en oude boekingen zijn gesloten.";
    // "Zorg dat factuurnr " number " niet alleen voorkomt in de beginbalans."
    static QString MeldingAlleenInBeginbalans(qint64 factuur);
    // "01-01-" followed by the year text; "31-12-" followed by the year before it.
    static QString DatumBeginJaar(const QString& jaar);
    static QString DatumEindVorigJaar(const QString& jaar);
    // Makes the opening balance again for the fiscal year in memory (AdminBoekjaar), which the
    // settings already hold, and says how it went. No control calls it.
    static void MaakBeginbalansOpnieuwAan();
    // Archives the open administration without a question into its own folder under the
    // database folder ("Database" added when the path holds none), where the restore lists it.
    // No control calls it; a failure is reported, a success says nothing.
    static bool MaakBackupAan();

  protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRegularExpressionValidator* percentage_ = nullptr;
    void MenuMetAlt(const QKeyEvent* ke);
    void GaNaarRij(int rij);
    void Toets(int key, Qt::KeyboardModifiers mod);
    bool EnterOpRij();
    void VulLegePeriode(int rij);
    QString Waarde(int rij) const; // the row's text with its change when taken
};
