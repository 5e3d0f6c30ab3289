#pragma once
// The example list screen of docs/ARCHITECTURE.md on the shared base: cost centres from TABELJ,
// a code and a text per row. It declares its columns, takes the controller's default rules, adds
// its own in the host call-backs, and is opened by name as its menu would.

#include "common/grid/LijstScherm.h"
#include "shell/module1ext.h"

class frmVoorbeeldNew : public LijstScherm {
  public:
    enum Kolom { Code, Omschrijving, ID, AantalKolommen };

    frmVoorbeeldNew()
        : LijstScherm(QStringLiteral("frmVoorbeeldNew"),
                      {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {}

    std::span<const LijstKolom> Kolommen() const override {
        using platform::FlexGrid;
        static const LijstKolom kolommen[AantalKolommen] = {
            {"Code", 900, FlexGrid::flexAlignRightCenter, 4, "KPCODE"},
            {"Omschrijving", 3000, FlexGrid::flexAlignLeftCenter, 30, "KPTEKST"},
            SleutelKolom("KPCODE"),
        };
        return kolommen;
    }

    // Its own rule: Enter at the end of a changed row saves the text of that row.
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override {
        using namespace module1ext;
        if (KeyCode == 13 && HuidigeActie == "Wijzigen" && MSHFlexGrid1->Col() == Omschrijving) {
            const int r = MSHFlexGrid1->Row();
            DatabaseVerbinding->Exec(
                "UPDATE TABELJ SET KPTEKST = ? WHERE KPCODE = ?",
                {MSHFlexGrid1->TextMatrix(r, Omschrijving), MSHFlexGrid1->TextMatrix(r, ID).toInt()});
            return;
        }
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // Esc closes, F1 shows the help topic
    }

    // "&Wijzigen" opens the current row for typing in its text column.
    void Command1_Click(int Index) override {
        using namespace module1ext;
        if (Index == 0) {
            Unload();
        } else if (Index == 3) {
            HuidigeActie = "Wijzigen";
            LijstModus = false; // typing now edits the row instead of searching
            RegelOpen = true;
            TypenToegestaan = true;
            GridKolomIndex = Omschrijving;
            clsmshflexgrid.fg_GotFocus();
        }
    }

  protected:
    module1ext::SchermStatus Status() const override {
        return {.LijstModus = true, .MagDoorgaan = true, .EersteInvoerKolom = Code};
    }
    QString HelpOnderwerp() const override { return QStringLiteral("KELKostenplaatsen.htm"); }

    void Scherm_Load() override {
        if (auto q =
                module1ext::DatabaseVerbinding->Query("SELECT KPCODE, KPTEKST FROM TABELJ ORDER BY KPCODE"))
            VulRijen(*q);
        module1ext::GridKolomIndex = Code;
    }
};
