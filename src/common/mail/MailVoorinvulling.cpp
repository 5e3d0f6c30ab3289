/*
 * Works out the first contents of the mail composer from a Context, without reading or changing
 * anything outside it. Bepaal has two separate paths: the service product takes its recipient from
 * the customer card or the mail book and returns early, while bookkeeping lets the menu code
 * decide subject, attachment and recipient. AfspraakTekst writes the confirmation letter for the
 * service path, and the two file functions build the paths it attaches. Boxes that no branch fills
 * stay empty. Files are only named here, not looked up on disk.
 */
#include "common/mail/MailVoorinvulling.h"

#include "shell/SchermNamen.h"

#include <QDir>

namespace MailVoorinvulling {

namespace {

// Menu and button codes are compared without regard to letter case.
bool gelijk(const QString& a, QLatin1String b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
bool blanco(const QString& s) {
    return s.trimmed().isEmpty();
}
QString mailMap(const QString& programmaMap) {
    return QDir(programmaMap).filePath(QStringLiteral("mail-map"));
}

} // namespace

// Joins the first four columns with underscores: "12", "1001", "Jansen", "Delft" give
// "12_1001_Jansen_Delft_.pdf" in the mail folder. A missing column counts as empty text, so a
// short row still yields a path.
QString RapportBestand(const QString& programmaMap, const QStringList& k) {
    return mailMap(programmaMap) + '/' + k.value(0) + '_' + k.value(1) + '_' + k.value(2) + '_' + k.value(3) +
           QStringLiteral("_.pdf");
}

// Uses only the first two columns, date and abbreviation; the mechanic's name and telephone in the
// row are not part of the file name.
QString RouteLijstBestand(const QString& programmaMap, const QStringList& k) {
    return mailMap(programmaMap) + '/' + k.value(0) + '_' + k.value(1) + QStringLiteral("_.pdf");
}

Velden Bepaal(const Context& c) {
    Velden v;
    if (c.service) {
        if (!gelijk(c.menuKnop, MenuCode::MailBoek)) {
            // The contact person goes before the customer name, and a field of blanks only counts
            // as not filled in.
            v.toName = blanco(c.kaartContactPersoon) ? c.kaartNaam : c.kaartContactPersoon;
            v.to = c.kaartEmail;
        } else {
            if (!blanco(c.boekNaam)) v.toName = c.boekNaam;
            v.to = c.boekAdres;
            QStringList paden;
            // A marked report row is attached only when its plan weeks or its name is filled,
            // which keeps an empty row from becoming a path of bare underscores.
            for (const auto& r : c.rapporten)
                if (r.gemarkeerd && (!r.kolommen.value(0).isEmpty() || !r.kolommen.value(2).isEmpty()))
                    paden << RapportBestand(c.programmaMap, r.kolommen);
            for (const auto& r : c.routeLijsten)
                if (r.gemarkeerd) paden << RouteLijstBestand(c.programmaMap, r.kolommen);
            // The semicolon is the default Delimiter of MailComponent, which splits its attachment
            // list there. Without marked rows the box stays empty.
            v.attach = paden.join(';');
        }
        // Only the message depends on the appointment flag; subject and Cc are filled from the
        // company data on each service mail.
        if (c.afspraakMailen) v.message = AfspraakTekst(c.afspraak);
        v.subject = QStringLiteral("Servicebericht van ") + c.afspraak.bedrijfsNaam + QLatin1Char(' ');
        v.cc = c.afspraak.bedrijfsEmail2.trimmed();
        return v;
    }

    // The sub-button decides only the subject; with any other sub-button the subject stays empty,
    // while the attachment below is still set.
    if (gelijk(c.menuKnop, MenuCode::FacturenBekijken)) {
        if (gelijk(c.subKnop, QLatin1String("Factuur"))) v.subject = QStringLiteral("Toezending factuur");
        if (gelijk(c.subKnop, QLatin1String("Pakbon"))) v.subject = QStringLiteral("Toezending pakbon");
    } else if (gelijk(c.menuKnop, MenuCode::AanmanenDebiteuren)) {
        if (gelijk(c.subKnop, QLatin1String("Brief"))) v.subject = QStringLiteral("Toezending brief");
        if (gelijk(c.subKnop, QLatin1String("Overzicht"))) v.subject = QStringLiteral("Toezending overzicht");
    }
    const QString administratie = QDir(c.databaseDir).filePath(c.databaseNaam) + '/';
    if (gelijk(c.menuKnop, MenuCode::Restore)) {
        v.message =
            QStringLiteral("Deze backup van de admninistratie moet u plaatsen in de submap database\\") +
            c.databaseNaam + QLatin1Char('.');
        // The chosen archive's name comes in parts that are joined with underscores again: "a" and
        // "b" become "a_b.zip" in the administration's folder.
        v.attach = administratie + c.backupArchiefDelen.join('_') + QStringLiteral(".zip");
    } else if (gelijk(c.menuKnop, MenuCode::Backup)) {
        v.attach = administratie + c.backupArchiefNaam + QStringLiteral(".zip");
    } else if (gelijk(c.menuKnop, MenuCode::FacturenBekijken) ||
               gelijk(c.menuKnop, MenuCode::AanmanenDebiteuren)) {
        // A debtor's own print (an invoice, a dunning letter or statement) goes to that debtor.
        v.attach = QDir(c.programmaMap).filePath(QStringLiteral("Afdruk.rtf"));
        v.toName = c.afdrukAdresNaam;
        // The address name is filled even when the debtor has no e-mail address; the address box
        // is then left empty for the user.
        if (!c.debiteurEmail.isEmpty()) v.to = c.debiteurEmail;
    } else if (gelijk(c.menuKnop.left(9), MenuCode::GroepPeriodiek)) {
        // The company's own figures: no debtor a screen chose earlier is offered as recipient.
        v.attach = QDir(c.programmaMap).filePath(QStringLiteral("Afdruk.rtf"));
    }
    return v;
}

// Builds the letter as a list of lines, where each empty string is a blank line. Most record
// fields are inserted without a check, so an empty one leaves a gap in its line but does not
// remove it.
QString AfspraakTekst(const Afspraak& a) {
    const int blank = a.bedrijfsNaam.indexOf(QLatin1Char(' '));
    // The first word of the company name including its blank: "Aqua Service" gives "Aqua ". A name
    // without a blank gives an empty text.
    const QString f = blank < 0 ? QString() : a.bedrijfsNaam.left(blank + 1);
    const auto& r = a.rapport;
    const auto& rl = a.routeLijst;
    QStringList t;
    t << QStringLiteral("Geachte heer / mevrouw ") +
             (blanco(a.contactPersoon) ? a.klantNaam.trimmed() : a.contactPersoon.trimmed()) +
             QLatin1Char(',');
    t << QString() << QString();
    t << QStringLiteral("Betreft: Afspraak bevestiging");
    t << QString() << QString();
    t << QStringLiteral("Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze ") +
             a.bedrijfsNaam.left(8) + QStringLiteral(" medewerkers:");
    t << QStringLiteral("Service Monteur:  ") + a.monteur.Naam.trimmed() + QStringLiteral("   ") +
             a.monteur.Telefoon;
    t << QString();
    t << QStringLiteral("de volgende werkzaamheden/leveringen staan d.d. ") + r.Datum.trimmed() +
             QStringLiteral(" gepland:");
    t << QString();
    t << QStringLiteral("Reden bezoek : ") + r.Reden.trimmed();
    t << QString();
    t << rl.SB + QStringLiteral(" servicebeurt waterontharder(s)");
    t << r.VoorFilter + QStringLiteral(" voorfilter(s)");
    t << r.NaFilter + QStringLiteral(" nafilter(s)");
    t << rl.DSF + QStringLiteral(" desinfectie middel Vesk-Lunor 1 ltr.");
    t << rl.ZOUT.trimmed() + QStringLiteral(" kg ") + f + QStringLiteral(" regeneratiezout tabletten");
    t << QString();
    // Only the exact text "0" leaves the product line and its blank line out; an empty quantity
    // still prints them.
    if (r.Hoeveelheid != QLatin1String("0")) {
        t << r.VrijProduct.trimmed() + QLatin1Char(' ') + r.Hoeveelheid.trimmed() + QLatin1Char(' ') +
                 r.Eenheid.trimmed();
        t << QString();
    }
    t << QStringLiteral("opmerkingen : ") + r.Opmerkingen;
    t << QString();
    t << QStringLiteral(
        "Hopende u hiermee van dienst te zijn geweest, verblijven wij met vriendelijke groet,");
    t << QString();
    t << QStringLiteral("afdeling planning / logistiek");
    t << a.bedrijfsNaam + QLatin1Char(' ');
    t << a.bedrijfsAdres;
    t << a.bedrijfsPostcode + QLatin1Char(' ') + a.bedrijfsPlaats;
    t << a.bedrijfsTelefoon;
    t << QStringLiteral("e-mail: ") + a.bedrijfsEmail2;
    t << QString();
    // The extra location brings its own blank line. The three extra fields are tested one by one,
    // so any of them can appear without the others.
    if (!blanco(a.bedrijfsExtraLocatie)) t << QString() << a.bedrijfsExtraLocatie;
    if (!blanco(a.bedrijfsExtraAdres)) t << a.bedrijfsExtraAdres;
    if (!blanco(a.bedrijfsExtraTelefoon)) t << a.bedrijfsExtraTelefoon;
    t << QStringLiteral("(Dit bericht is automatisch gegenereerd)");
    t << QString();
    // This closing sentence runs on into the next line, so the two entries must stay together and
    // in this order.
    t << QStringLiteral("Voor het laatste ") + f + QStringLiteral(" nieuws bezoek onze homepage ") +
             a.bedrijfsWebsite.trimmed() + QStringLiteral(" of wilt u het nieuwste");
    t << f + QStringLiteral(" Serviceprogramma gratis ontvangen, surf dan naar ") + a.webAdres;
    return t.join(QStringLiteral("\r\n"));
}

} // namespace MailVoorinvulling
