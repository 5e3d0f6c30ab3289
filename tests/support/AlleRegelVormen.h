#pragma once
// One test administration that holds every shape of booking line the program stores, each made
// the way its screen or import makes it (the booking store with the values the booking screen
// leaves, the invoice store with those of the invoice screens, the bank import from a real
// MT940 statement), and beside it a recomputation of the ledger written from what each shape
// means, not from the product's own computation.
//
// Fiscal year and booking period 2024. What is in it (amounts in euro, VAT codes of the seed:
// 1 high sales on 1701, 2 low sales on 1702, 3 high purchase on 1703, 4 low purchase on 1704):
//   relations     debtor 40 "Bakkerij Über" (NL), debtor 41 "Café Lumière" (BE, IC supplies),
//                 creditor 20 "Groothandel Zoet"; each with an IBAN the bank import knows
//   BAL  (B)      opening balance 1 January: bank 1020 1.000,00, debtor 40 invoice 99 242,00
//                 on 1300, creditor 20 invoice 501 -150,00 on 1600, equity 1999 -1.092,00
//   KAS  (N)      plain bookings: a cash sale at the low rate (8101, 109,00 incl. 9 %) and
//                 office costs at the high rate (4300, 60,50 incl. 21 %, cost centre 12),
//                 stored net of VAT
//   VERKOO (V)    combined bookings (relation number on a revenue line, the default mode):
//                 debtor 40 document 7 on 8001 121,00 incl. 21 %, debtor 40 document 8 on
//                 8101 218,00 incl. 9 %, a credit note, document 9, 60,50 incl. 21 %, and
//                 the foreign debtor 41 document 10 on 8201 200,00 at code 0 (an IC supply)
//   INKOOP (I)    purchases as the booking screen stores them (amount including VAT, negative
//                 VAT part): creditor 20 document 502 on 7001 400,00 at 9 % (VAT 33,03), and
//                 document 503 on 7002 242,00 at 21 %
//   FAKTUU (F)    invoices: 2024001 to debtor 40 (article 1 at 21 % and a free-text line at
//                 9 %), 2024002 to debtor 41 (IC supply at code 0 on 8201, 500,00), 2024003 a
//                 credit invoice to debtor 40 (article 1, -50,00 at 21 %)
//   BANK (N)      typed: payment to creditor 20 of document 502 (400,00) and of the opening
//                 item 501 (150,00); debtor 40 pays document 7 with "Betaling café 🍞";
//                 imported (MT940): debtor 40 pays invoice 2024001 in two parts, debtor 41
//                 overpays invoice 2024002 (510,00 on 500,00), bank costs without relation
//   MEMORI (N)    memorial document 900: 4800 interest 25,00 against 1800 loan, two lines
//
// After Vul() the account totals (TABELR.bedrag) are those of the product's computation over
// the booking period, as the screens leave them.

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <map>

namespace AlleRegelVormen {

inline constexpr qint64 Debiteur = 40;
inline constexpr qint64 IcDebiteur = 41;
inline constexpr qint64 Crediteur = 20;
inline constexpr qint64 DebiteurenRekening = 1300;
inline constexpr qint64 CrediteurenRekening = 1600;
inline const QDate Van(2024, 1, 1);
inline const QDate Tot(2024, 12, 31);
// The description of debtor 40's typed payment: a relation line's text beyond ASCII.
inline const QString CafeOmschrijving = QStringLiteral("Betaling café 🍞");

// Fills the administration open on module1ext::DatabaseVerbinding (a fresh one at the current
// layout, e.g. BoekingTest::OpenAdministratie's) as described above; `werkMap` is a folder the
// bank statement may be written into. Sets TABELA's fiscal year and periods and the booking
// period in memory (BoekingsPeriodeVan/Tot, AdminBoekjaar) to 2024.
::testing::AssertionResult Vul(const QString& werkMap);

// The previous year's bookings the opening balance's invoices come from, typed as the booking
// screen stores them (combined, the default mode): debtor 40's sale 99 (242,00 incl. 21 % on
// 8001, 15-12-2023) and creditor 20's purchase 501 (150,00 incl. 21 % on 7002, 20-12-2023). With
// them the administration holds its earlier year too, as one whose fiscal year moves on does.
::testing::AssertionResult VulVorigJaar();

// Per account, in cents, what the open lines dated in [van, tot] give it, recomputed from what
// each stored line means:
//   opening balance (B)   the amount on its own account, nothing else
//   plain line (N)        the amount on its own account (net of VAT where the line has no
//                         relation kind), its VAT on the VAT account, and the whole (amount +
//                         VAT) the other way on the journal's contra account
//   relation line on the collective account (I, V; and a debtor line of an invoice, F)
//                         the amount on that account
//   combined line (I, V with a relation on another account)
//                         the amount less its (negatively stored) VAT part on its own account,
//                         the amount the other way on the collective account, the VAT part on
//                         the VAT account
//   invoice line (F)      the amount on its own account (article, free-text and VAT lines
//                         each carry their own amount)
std::map<qint64, qint64> Grootboek(platform::Database& db, const QDate& van, const QDate& tot);
// The same split into the opening balance (the B lines) and the rest of the period.
std::map<qint64, qint64> Beginbalans(platform::Database& db, const QDate& van, const QDate& tot);

} // namespace AlleRegelVormen
