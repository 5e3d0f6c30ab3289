#pragma once
// The two VAT return screens: "BTW-Omzet obv Grootboekrekeningen-indeling" (the return from the
// ledger accounts, frmBTWOmzet1New) and "BTW-Omzet obv gefactureerde omzet" (from the invoiced
// turnover, frmBTWOmzet2New). One class; the two differ only in the data of `Variant`. The user
// types the report period in two date boxes; "&Berekenen" stores it, computes the return
// (BTWAangifte), fills the grid, writes Afdruk.csv and shows the report in the preview.
//
// VAT returns:
// - Screen (`frmBTWOmzetNew`, a `LijstScherm`; `frmBTWOmzet1New`/`frmBTWOmzet2New` are its two
//   variants as data): two masked date boxes and "&Berekenen", which stores the period
//   (`ReplaceAdminKenmerken`), blocks input (`InputBlock::Guard`), runs the ledger check
//   (`frmBoekhouding::BerekenPeriodeCijfers`) and the computation, fills the grid from `Cellen`,
//   writes `RapportTekst` with `Preview::SchrijfAfdrukCsv` and shows it. Any stop shows its reason in
//   red and no report; the busy test is the screen's own flag. A refused period (equal dates, a box
//   that holds no date, the end before the start, no bookings) says so in green and hands the
//   keyboard to the date to put right, where the first digit starts it afresh. The report time is
//   `frmPeriodeStaat::Nu()`; a value wider than its report field widens it.

#include "bookkeeping/vat/BTWAangifte.h"
#include "common/grid/LijstScherm.h"

class QLabel;
class QLineEdit;

class frmBTWOmzetNew : public LijstScherm {
    Q_OBJECT
  public:
    struct Variant {
        BTWAangifte::Soort soort;
        const char* naam;
        const char* titel;
        const char* help;
        int totLinks; // left edge of the Tot box in twips
    };
    explicit frmBTWOmzetNew(const Variant& v);

    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    QLineEdit* MaskEdBox1(int i) const { return box_[i]; }
    bool IsBezig() const { return bezig_; }

    static constexpr const char* LeegMasker = "__-__-____";
    static constexpr const char* MeldingGelijk = "De begindatum is gelijk aan de einddatum. Pas dit nu aan.";
    static constexpr const char* MeldingVanGeenDatum =
        "De begindatum is geen geldige datum (dd-mm-jjjj). Corrigeer dat nu.";
    static constexpr const char* MeldingTotGeenDatum =
        "De einddatum is geen geldige datum (dd-mm-jjjj). Corrigeer dat nu.";

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true}; }
    QString HelpOnderwerp() const override { return QString::fromLatin1(variant_.help); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    QWidget* EersteInvoer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BoxToets(int index, int& KeyCode);
    void NaarBox(int index);
    void Berekenen();
    void Help();
    void ToonRijen(const std::vector<QStringList>& rijen);
    static QDate AlsDatum(const QString& tekst);

    Variant variant_;
    QLineEdit* box_[2] = {};
    QLabel* label_[2] = {};
    bool eersteToetsWist_ = false;
    int wisVoorBox_ = -1; // the box whose coming focus keeps eersteToetsWist_
    bool bezig_ = false;
};

class frmBTWOmzet1New : public frmBTWOmzetNew {
    Q_OBJECT
  public:
    frmBTWOmzet1New();
};

class frmBTWOmzet2New : public frmBTWOmzetNew {
    Q_OBJECT
  public:
    frmBTWOmzet2New();
};
