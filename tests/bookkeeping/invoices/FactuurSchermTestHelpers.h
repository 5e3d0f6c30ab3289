#pragma once
// What the invoice screen tests share: the bookkeeping main window with an administration open
// (booking period 2024, VAT 21 % and 9 % on codes 1 and 2), debtors 40 and 41, and invoices
// stated straight in TABELB in their stored form.

#include "support/SchermZicht.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "platform/FlexGrid.h"
#include "support/WachtTot.h"

class FactuurSchermTest : public BTWSchermTest {
  protected:
    void SetUp() override {
        BTWSchermTest::SetUp();
        // The screens open in fixed frames at their design size: a main window as large as a
        // laptop's holds them.
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=21 WHERE BTW_ID=1"));
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=9 WHERE BTW_ID=2"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, "Pietersen"));
    }
    void voeg(const BoekingTest::Lijn& l) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    }
    // An invoice as a new invoice starts (debtor line and the VAT lines of codes 1 and 2) at line
    // `regel`, with its article lines `lijnen` (centen, code) after them, brought up to date.
    void factuur(qint64 nummer, qint64 relatie, qint64 regel, const QString& datum,
                 std::initializer_list<std::pair<qint64, int>> lijnen, bool dicht = false) {
        voeg({.regel = regel,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1300,
              .sub = "D",
              .relat = relatie,
              .faktuur = nummer,
              .datum = datum,
              .oms = "Levering",
              .art = relatie,
              .dicht = dicht});
        voeg({.regel = regel + 1,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1701,
              .relat = relatie,
              .faktuur = nummer,
              .datum = datum,
              .code = 1,
              .btwrek = 1701,
              .dicht = dicht});
        voeg({.regel = regel + 2,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1702,
              .relat = relatie,
              .faktuur = nummer,
              .datum = datum,
              .code = 2,
              .btwrek = 1702,
              .dicht = dicht});
        qint64 r = regel + 3;
        for (const auto& [centen, code] : lijnen)
            voeg({.regel = r++,
                  .s = "FAKTUU",
                  .soort = "F",
                  .reken = 8001,
                  .sub = "F",
                  .relat = relatie,
                  .faktuur = nummer,
                  .datum = datum,
                  .centen = -centen,
                  .oms = FactuurOmschrijving::PakVrijeTekst("Werk", code),
                  .art = -1,
                  .code = code,
                  .btwrek = code == 0 ? 0 : 1700 + code,
                  .dicht = dicht});
        ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(nummer)) << db().LastError().toStdString();
    }
};
