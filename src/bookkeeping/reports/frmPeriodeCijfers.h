#pragma once
// The report period dialog ("Tijdvak periodecijfers", "menuknop41"): two date boxes with the
// mask "##-##-####" in which digits are written at a counter of their own, and "&Opslaan", which
// stores the report period in TABELA.VanDatum/TotDatum (and recomputes the totals at once for a
// period that begins on 1 January). The booking period is left as it was, in memory and in the
// settings row.
//
// Period reports, audit file and intra-community supplies:
// - Report period dialog (`frmPeriodeCijfers`): two date boxes with their own digit counter over the
//   mask "__-__-____"; "&Opslaan" refuses a box that is no complete date or an end before the begin,
//   and recomputes at once for a period that begins on 1 January.

#include "shell/Form.h"

class QLineEdit;
class QPushButton;

class frmPeriodeCijfers : public Form {
    Q_OBJECT
  public:
    frmPeriodeCijfers();
    QLineEdit* MaskEdBox1(int i) const { return box_[i]; }
    QPushButton* Command1(int i) const { return knop_[i]; }
    int CursorPositie() const { return cursorPositie_; }

    static constexpr const char* LeegMasker = "__-__-____";
    static constexpr const char* MeldingEindVoorBegin =
        "De einddatum valt eerder dan de begindatum. Corrigeer dat nu.";
    static constexpr const char* MeldingGeenDatum =
        "De begin- en einddatum moeten volledige datums zijn (dd-mm-jjjj). Corrigeer dat nu.";
    static constexpr const char* MeldingKlaar =
        "U kunt de resultaten van de berekeningen zien in het menu-onderdeel Periodieken.";

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A box's text that is a date with a month of at most 12 (dd-mm-yyyy).
    static bool IsDatum(const QString& tekst);
    void BoxToets(int index, int KeyCode);
    void Opslaan();
    QLineEdit* box_[2] = {};
    QPushButton* knop_[2] = {};
    int cursorPositie_ = 10;
};
