#pragma once
// The agenda overview ("Agenda-Overzicht"): every agenda line, newest first, the lines of
// customers whose agenda question was answered No in red. A line action ("Servicerapport",
// "Serviceinvoer", a mouse click on a line) makes the line's customer current on the home screen
// as coming from the agenda and keeps the line in AgendaGegevens, so the visit or report that
// follows asks whether to remove it; Enter shows the line's customer as from a customer list
// (no question follows). "Verwijder regel" deletes the selected line on its second press; moving
// to another line in between asks again. A line whose customer no longer exists opens nothing.
// The list is read when the screen opens.
//
// Service agenda:
// - List `frmAgendaNew` (a `LijstScherm`, menu "Agenda"): read at each opening through
//   `Agenda::LeesAgenda` (a forward-only cursor); each text is made once from the stored UTF-8,
//   stored dd-mm-yyyy dates are turned round to yyyy-mm-dd inside that text (`OmkeerFunctie` for any
//   other form), and the texts are moved into the grid (`LijstScherm::VulRijen` over the count of
//   rows and a function giving each cell, which `FlexGrid::VulRijen` moves in). A line action (click,
//   "Servicerapport", "Serviceinvoer") hands the customer over with `GeefKlantDoor(2, ...)` and only
//   when the card then shows it keeps the line in `AgendaGegevens`; the buttons then open
//   `frmServiceRapport`, `frmPreServiceRapport` (focus in its `MaskEdBox1`) and `frmAgendaGegevens`,
//   or `frmServiceIVW` in "Invoeren", by name. Enter hands over as a customer list (origin 4, no
//   agenda question). "Verwijder regel" remembers the line its first press asked about; a press on
//   another line asks again.

#include "common/grid/LijstScherm.h"
#include "service/Agenda.h"

class frmAgendaNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { InvoerDat, LimietDat, MW, Klantnr, Naam, Plaats, Bericht, Agendakleur, ID, AantalKolommen };
    enum KnopIndex { Servicerapport, Serviceinvoer, VerwijderRegel, Afsluiten };
    static constexpr const char* Titel = "Agenda-Overzicht";
    static constexpr const char* BevestigVerwijderen =
        "Druk nogmaals op de knop verwijderen, om het verwijderen te bevestigen.";
    static constexpr int Breedte = 14460; // twips
    static constexpr int Hoogte = 7500;

    frmAgendaNew();

    // True between the first and the second press of "Verwijder regel" on the same line.
    bool VerwijderenGevraagd = false;

    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // The ID of a grid line; 0 for the blank line of an empty list.
    qint64 RegelID(int rij) const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVAAgendaIndex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The selected line's customer on the home screen as from the agenda, the line kept in
    // AgendaGegevens. False (nothing kept) without a line or when the customer is not found.
    bool KiesRegel();
    void OpenServiceRapport();
    void OpenServiceInvoer();
    void VerwijderAgendaRegel();
    Agenda agenda_;
    qint64 gevraagdID_ = 0; // the line the first press of "Verwijder regel" asked about
};
