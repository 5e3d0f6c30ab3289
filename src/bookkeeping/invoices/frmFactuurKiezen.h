#pragma once
// The invoice choice ("Factuur Kiezen"), the first screen of invoicing on the journal road: five
// boxes (invoice number, invoiced debtor, delivery-address debtor, date, subject) over a plain
// panel that shows the two debtors' addresses and the invoice amount or "Nieuwe Factuur". Enter
// walks the boxes; Enter in the subject makes a new invoice (debtor line and the VAT lines of
// codes 1 and 2) or rewrites an existing invoice's head, opens the line editor and closes.
// The date (FactuurKiezenDatum) and the debtor line's number (FactuurKiezenRegelNummer) outlive
// the screen: the line editor, the VAT lookup and the summary read them.

#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/Relaties.h"
#include "shell/Form.h"

#include <QLineEdit>
#include <array>

namespace platform {
class FlexGrid;
}

class frmFactuurKiezen : public Form {
    Q_OBJECT
  public:
    enum Box { Nummer, Relatie, Aflever, Datum, Betreft, AantalBoxen };
    // Rows of the panel that carry the boxes.
    static constexpr std::array<int, AantalBoxen> BoxRij{0, 2, 6, 10, 14};

    frmFactuurKiezen();

    QLineEdit* Text1(int i) const { return i >= 0 && i < AantalBoxen ? boxen_[i] : nullptr; }
    QLineEdit* MaskEdBox1 = nullptr; // the date being typed, "__-__-____"
    platform::FlexGrid* MSHFlexGrid1 = nullptr;

    // Shows invoice HuidigFactuurNummer of the invoice journal, or a new invoice of that number.
    void ToonFactuurGegevens();
    // Puts the debtor just read (DebiteurGegevens, HuidigRelatieNummer) on the screen: `index` 1
    // as the invoiced relation, 2 as the delivery address. Called by the debtor list as picker.
    Q_INVOKABLE void StuurNAWGegevensNaarScherm(int index);
    // Removes the debtor lines of amount 0 of the typed invoice when it has more than one,
    // keeping one.
    void VerwijderNulDebiteurRegels();
    // The invoice chosen in the invoice list as picker: taken as if its number were typed.
    void NeemFactuurOver(qint64 factuur);

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    QWidget* EersteInvoer() override { return boxen_[Nummer]; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void opmaak();
    void plaatsBoxen();
    void boxKrijgtFocus(int i);
    bool toetsInBox(int i, QKeyEvent* e);
    bool toetsInDatumBox(QKeyEvent* e);
    void enterNummer();
    void enterRelatie(int i);
    void enterDatum();
    void enterBetreft();
    bool debiteurBestaat(const QString& tekst) const;
    bool beideDebiteuren() const;
    void zetCel(int rij, int kol, const QString& t);
    void wisPaneel();
    void toonDatumBox(const QString& tekst, int caret);
    void openDebiteurenLijst(int i);
    void openFacturenLijst();

    std::array<QLineEdit*, AantalBoxen> boxen_{};
    mutatieboeken mutatieboeken_;
    Debiteuren debiteuren_;
    bool eersteToetsWist_ = false;
    int bevestigTeller_ = 0;
};
