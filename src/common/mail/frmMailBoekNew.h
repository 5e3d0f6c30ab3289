#pragma once
// The mail book ("Mailboek") of the service product: three lists over the mail folder and the
// address book: the service reports and the route lists waiting in "mail-map", and the
// addresses of table mailadres. The user marks files in the first or second list, picks an
// address in the third and presses "Relatie Mailen" (the composer opens with that address and
// the marked files), or "Verwijder", which deletes the marked files after a question. The two
// delete procedures are the handlers of the main window's hidden mail-menu items as well.
//
// Mail:
// - Mail book `frmMailBoekNew` over `MailMap::Verdeel` (the folder listing sorted into service
//   reports and route lists; a name that cannot be cut is passed over) and the record class
//   `MailAdres` (table `mailadres` of the service database, values bound). The delete procedures are
//   the screen's `mnuMailmenu1VerwijderRegel_click`/`mnuMailmenu2VerwijderRegel_Click`, registered as
//   the handlers of the main window's hidden mail-menu items. Route-list blanks are removed from the
//   file name only; a file that cannot be deleted keeps its row and says so in the status bar;
//   emptying the last row of a list clears its mark.

#include "common/grid/LijstScherm.h"
#include "common/mail/MailAdres.h"
#include "common/mail/MailVoorinvulling.h"
#include "platform/FlexGrid.h"

#include <QString>
#include <utility>
#include <vector>

class frmMailBoekNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    frmMailBoekNew();

    // MSHFlexGrid1 (the base's grid) lists the service reports.
    platform::FlexGrid* MSHFlexGrid2; // route lists
    platform::FlexGrid* MSHFlexGrid3; // addresses

    // The columns of the three lists.
    enum RapportKolom { Planweek = 0, RelatieNr, RelatieNaam, WoonPlaats, RapportID };
    enum RouteKolom { DatumRoutelijst = 0, Afkorting, MonteurRoutelijst, Telefoon, RouteID };
    enum AdresKolom { AdresNummer = 0, Naam, MailAdresKolom, Omschrijving, AdresID };
    enum KnopIndex { Afsluiten = 0, Verwijder = 1, RelatieMailen = 2 };

    // The list that had the focus last: 0, 1 or 2.
    int HuidigeLijst = 0;

    // --- what the mail composer reads --------------------------------------------------------
    // The data rows of list 1 (service reports) or 2 (route lists) with their marks.
    std::vector<MailVoorinvulling::LijstRij> LijstRijen(int lijst) const;
    // The selected row of the address list: its name and mail address.
    std::pair<QString, QString> GekozenAdres() const;

    // --- the delete procedures of the main window's mail menus --------------------------------
    void mnuMailmenu1VerwijderRegel_click();
    void mnuMailmenu2VerwijderRegel_Click();
    // Registers them as the handlers of the hidden menu items.
    static void RegistreerMenuHandlers();

    // A release of the left mouse button over a list: the controller moves to that list.
    void LijstMouseUp(platform::FlexGrid* lijst, int Button);

    // LijstScherm
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    static constexpr const char* VraagRapport =
        "Wilt u dit servicerapport echt verwijderen uit de bovenste lijst?";
    static constexpr const char* VraagRoute =
        "Wilt u deze routelijst echt verwijderen uit de middelste lijst?.";
    static constexpr const char* VraagTitel = "Tarvolen DUVA2010";
    static constexpr const char* BeideGemarkeerd =
        "U kunt niet een servicerapport én een routelijst versturen.";

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVAMailboekindex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void KoppenRouteLijsten();
    void KoppenMailAdressen();
    void LeesMailMap();
    void LeesAdresBoek();
    void Mailen();
    void VerwijderBestanden();
    // Walks a file list from the bottom up and deletes the marked rows' files.
    void VerwijderGemarkeerd(platform::FlexGrid* lijst, int sleutelKolom, bool rapport);
    void ZetLijst(platform::FlexGrid* lijst, const QStringList& koppen, const std::vector<int>& breedtes);
    void VulLijst(platform::FlexGrid* lijst, const std::vector<QStringList>& rijen);
    bool IsGemarkeerd(const platform::FlexGrid* lijst, int rij) const;
    int EersteMark(const platform::FlexGrid* lijst) const;
    void ToggleMark(platform::FlexGrid* lijst);
    void KoppelController(platform::FlexGrid* lijst);
    bool FocusInLijst() const;
    QString RapportPad(int rij) const;
    QString RoutePad(int rij) const;

    MailAdres mailAdres_;
};
