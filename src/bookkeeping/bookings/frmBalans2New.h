#pragma once
// The journal overview ("menuknop2") and the invoice check ("menuknop65") of the journal the
// journal list chose (HuidigDagboek). The overview lists the journal's lines of the booking period
// with a running balance: a journal of kind F in the invoice layout (by invoice, every line adding
// its amount and VAT), any other in the journal layout (opening-balance lines add, the others
// take off). The check first sums every invoice of the invoicing journal per number
// (RekeningControle::ControleerFacturen) and then lists, in the invoice layout, every line of the
// invoices that do not add up to 0.00; Enter on a line opens its invoice in the invoice editor.
// Both close on Esc and "&Afsluiten" and open no other screen then. Nothing stored is changed.
//
// Booking side lists, journal overview and invoice check:
// - Journal overview `frmBalans2New` (on `LijstScherm`, "menuknop2" and "menuknop65", opened by the
//   journal list, which closes first): the store's rows 10-12 (31 for the check) streamed through
//   `LeesMutatieBoeken` into the journal layout or, for the invoicing journal and the check, the
//   invoice layout (`ZetKolommen`), with a running balance in cents and a 64-bit row counter; numbers
//   are never cut.

#include "common/grid/LijstScherm.h"
#include "platform/Bedrag.h"

class QLineEdit;

class frmBalans2New : public LijstScherm {
    Q_OBJECT
  public:
    // The journal layout's columns; the invoice layout has as many, in its own order.
    enum Kolom { RegelNr, Datum, Bedrag, BTW, BTWBed, Reken, Factuur, KP, Omschrijving, Dagboek, Saldo, ID };
    enum FactuurKolom {
        FacNr,
        Klant,
        FDatum,
        FRegelNr,
        FBedrag,
        FBTW,
        FBTWBed,
        FReken,
        Artikel,
        FOmschrijving,
        FSaldo,
        FID
    };

    frmBalans2New();

    std::span<const LijstKolom> Kolommen() const override;
    static std::span<const LijstKolom> FactuurKolommen();
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    QLineEdit* Text3(int index) const { return text3_[index]; }
    // The invoice layout is shown (a journal of kind F, or the check).
    bool FactuurIndeling() const { return factuurIndeling_; }

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("OverzichtenIndex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Controle() const;
    void ControleerFacturen();
    void Vul();
    void OpenFactuur();

    QLineEdit* text3_[2] = {};
    bool factuurIndeling_ = false;
    // The check ran through (false: it failed, and `controleFout_` says why).
    bool gecontroleerd_ = false;
    QString controleFout_;
    QString leesFout_;
};
