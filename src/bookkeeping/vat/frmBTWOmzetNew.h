#pragma once
// The two VAT return screens: "BTW-Omzet obv Grootboekrekeningen-indeling" (the return from the
// ledger accounts, frmBTWOmzet1New) and "BTW-Omzet obv gefactureerde omzet" (from the invoiced
// turnover, frmBTWOmzet2New). One class; the two differ only in the data of `Variant`. The user
// types the report period in two date boxes; "&Berekenen" stores it, computes the return
// (BTWAangifte), fills the grid, writes Afdruk.csv and shows the report in the preview.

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
