#pragma once
// The current relation records of the global module: one per kind (debtors, creditors,
// sub-administrations), the one relation number they share, the relation defaults of the open
// administration and the address indent of printed letters. Screens pass a relation to each
// other through these values: the one that knows the number reads it with its kind's Get, the
// others read the members.

#include <QString>
#include <QStringList>

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"

namespace module1ext {

// One relation as the screens hold it: every member text, named like its column in lower case.
// Dates are "dd-mm-yyyy"; numbers are the text of the stored value (decimal sign of the user).
struct RelatieRecord {
    QString naam, init, sleutel_1, adres, pc, plaats, pa, pa_pc, pa_plaats, kont_pers1, telefoon, telefax,
        auto_tel, kont_pers2, pa_telefoon, pa_telefax, pa_autotel, antwoordnr, antwoordpc, antwoordpl, e_mail,
        internet, kamervkoop, opmerking, bet_termij, c_aanmanen, deb_n_afdr, deb_pak_pa, deb_btw, deb_inclus,
        deb_reken, deb_kortin, btw_landco, btw_identi, btw_reken, bank_naam, bank_plaat, bank, giro, iban_1,
        iban_1_bic, iban_2, iban_2_bic, deb_g_rekr, deb_g_perc, deb_memo, dat_eerste, dat_wijzig;
};

inline RelatieRecord DebiteurGegevens;
inline RelatieRecord CrediteurGegevens;
inline RelatieRecord SubAdminGegevens;
// The current relation number (HuidigRelatieNummer), the invoice's debtor and delivery-address
// relation live with the booking line's values (module1ext_Boekingen.h).
// The name of the current booking line's account (the kind's collective account while a list is
// open) and the booking screen's edit mode kept by pickers are the chart's values
// (HuidigeRekeningNaam and BewaardeActie in module1ext_Grootboeken.h): one variable each.
// The name of the relation chosen in a list for the edit screen or the mutation overview.
inline QString HuidigeRelatieNaam;
// The relation number last typed in the invoice choice's debtor or delivery-address field.
inline qint64 FactuurRelatieNummer = 0;
// Which of the invoice choice's fields opened the debtor list (1 the debtor, 2 the delivery
// address, 0 none).
inline int FactuurKiesVeld = 0;
// The delete guard's answer for the row that was current when a list's grid last got the focus.
inline bool MagVerwijderen = false;
// The relation list's grid row that the booking screen's relation panel reads.
inline int LijstRijNummer = 0;

// The relation defaults of the open administration (TABELA), one text per column. The three
// info-text defaults are the info-text flags of the three current records, and the cost-centre
// switch is the administration setting AdminKostPlaats: the same variables under two names.
struct RelatieVoorkeurenRecord {
    RelatieVoorkeurenRecord(QString& debMemo, QString& creMemo, QString& subMemo, QString& kostplaats)
        : DEB_MEMO(debMemo), CRE_MEMO(creMemo), SUB_MEMO(subMemo), Kostplaats(kostplaats) {}
    QString DEBBTWrek, CREBTWrek, SUBBTWrek;
    QString DEB_DAGEN, CRE_DAGEN, SUB_DAGEN;
    QString DEB_AANMAA, CRE_AANMAA, SUB_AANMAA;
    QString& DEB_MEMO;
    QString& CRE_MEMO;
    QString& SUB_MEMO;
    QString DEB_N_AFDR, DEB_PAK_PA, DEB_BTW, DEB_INCLUS, DEB_KORTIN;
    QString& Kostplaats;
};
extern RelatieVoorkeurenRecord RelatieVoorkeuren;

// Number of blanks in front of each address line of invoices, packing slips and dunning letters.
inline int AdresPositie = 30;

// Puts the values above back to their start values.
void ResetRelaties();

} // namespace module1ext
