/*
 * Fills a new SQLite administration from the tables of an existing one and carries its text files
 * over. Each table step hands stap a lambda; stap attaches the source under the schema name bron,
 * runs the lambda inside a transaction and turns the outcome into a Resultaat. The lambdas build
 * their copy statements with neemOver from the column lists. KopieerGrootboek and KopieerSaldi
 * both refill TABELR, so whichever runs last decides the amounts there. KopieerTekstBestanden
 * works on folders alone and needs no database.
 */
#include "bookkeeping/admin/AdministratieKopie.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "platform/FileRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using platform::Database;

namespace AdministratieKopie {

namespace {

// Splits at every comma and trims nothing. Where a literal runs over several source lines, the
// comma at the end of a line keeps two column names from fusing into one.
QStringList lijst(const char* kolommen) {
    return QString::fromLatin1(kolommen).split(',');
}

QString samen(const QStringList& kolommen) {
    return kolommen.join(',');
}

// "INSERT INTO t (k...) SELECT k... FROM bron.t": the columns named on both sides, so SQLite
// (which matches an INSERT ... SELECT by position) puts every value in its own column.
QString neemOver(const QString& tabel, const QStringList& kolommen) {
    const QString k = samen(kolommen);
    // For TABELJ this gives "INSERT INTO main.TABELJ (KPTekst,KPCode) SELECT KPTekst,KPCode FROM
    // bron.TABELJ". Names go in as plain SQL text, since SQLite cannot bind them, so they must
    // come from the fixed lists or the layout.
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM bron.%1").arg(tabel, k);
}

// Runs a step: the source attached for it (before the transaction), its statements in one
// transaction, the source let go again whatever happened.
Resultaat stap(Database& doel, const QString& bronPad, const std::function<bool(Database&)>& werk) {
    Resultaat r;
    if (!doel.IsOpen()) {
        r.fout = QStringLiteral("De nieuwe administratie is niet geopend.");
        return r;
    }
    // ATTACH would make an empty file where none is: the source must be there.
    if (!QFileInfo(bronPad).isFile()) {
        r.fout = QStringLiteral("De administratie %1 is niet gevonden.")
                     .arg(QFileInfo(bronPad).completeBaseName());
        return r;
    }
    if (!doel.AttachReadOnly(bronPad, QStringLiteral("bron"))) {
        r.fout = doel.LastError();
        return r;
    }
    {
        // The inner block ends the life of t before the DETACH below, because SQLite refuses to
        // detach while a transaction is open. The error text is read while t still exists, so
        // nothing done at its end can replace it.
        platform::Transaction t(doel);
        if (!t.Ok() || !werk(doel) || !t.Commit())
            r.fout = doel.LastError();
        else
            r.gelukt = true;
    }
    // Runs after failure as well as success, since the name bron must be free before a next step
    // can attach. Its own outcome does not change r, which is already filled in.
    doel.Exec(QStringLiteral("DETACH DATABASE bron"));
    return r;
}

// Stops at the first statement that fails, so LastError in stap still describes that one. Undoing
// the earlier statements is left to the transaction around it.
bool alle(Database& db, const QStringList& statements) {
    for (const QString& s : statements)
        if (!db.Exec(s)) return false;
    return true;
}

} // namespace

// Built at the first call and kept, so the returned reference stays valid; the other lists work
// the same way. Every name must exist in both source and target, or SQLite rejects the statement
// and the whole step fails.
const QStringList& InstellingKolommen() {
    static const QStringList k = lijst(
        "Versienum,Versie,Boekjaar,Bedrijf,Adres,Postcode,Woonplaats,Postbus,PB_Adres,PB_POSTCO,PB_Plaats,"
        "Telefoon,Telefax,NUM_KVK,BankRek,Postbank,Controsal,Updatesal,Updatemut,UpdateSoor,UpdateDel,"
        "UpdateFakt,MVorig,BTW,S,Datum,Afsluiting,Rekeningen,Regels,Drive_LETT,Deb_Taal,Deb_Dagen,Deb_AanMaa,"
        "Deb_BTW,Deb_Kortin,Deb_Pak_pa,Deb_N_Afdr,Deb_Inclus,Cre_Dagen,Cre_Aanmaa,Sub_Dagen,Sub_Aanmaa,"
        "Deb_Memo,Cre_Memo,Sub_Memo,Valuta_Def,Valuta_1,Valuta_2,Valuta_KRS,Deb_G_Rekr,Deb_G_Perc,"
        "Last_DebNr,Last_CreNr,Last_SubNr,Last_ArtNr,Last_TB_01,Last_TB_02,VanDatum,TotDatum,BTW_Nummer,"
        "Positie,NummersopFactuur,Kostplaats,Boekja_van,Boekja_tot,logoperiode,logofactuur,logoaanmaning,"
        "logodagboek,logogrootboek,logosaldivdrekeningen,logoopenposten,DebBTWRek,CreBTWRek,SubBTWRek,"
        "VroegsteDatum,Toonalleboekingen");
    return k;
}

const QStringList& RelatieKolommen() {
    static const QStringList k = lijst(
        "num,init,sleutel_1,kont_pers1,naam,adres,pc,plaats,pa,pa_pc,pa_plaats,telefoon,telefax,auto_tel,"
        "pa_autotel,kont_pers2,giro,bank,opmerking,btw_landco,btw_identi,bet_termij,c_aanmanen,deb_btw,"
        "deb_inclus,deb_kortin,deb_reken,BTW_reken,bank_naam,bank_plaat,pa_telefoon,pa_telefax,pa_afdruk,"
        "bank_giro,antwoordnr,antwoordpc,antwoordpl,kamervkoop,deb_pak_pa,e_mail,internet,deb_taal,"
        "deb_n_afdr,deb_memo,deb_g_rekr,deb_g_perc,merk,dat_eerste,dat_wijzig");
    return k;
}

const QStringList& ArtikelKolommen() {
    static const QStringList k =
        lijst("Art_Nummer,Art_NaamKO,Art_NaamLa,Art_VRKPRY,Art_VRKBTW,Art_VRKEEN,Art_GROEP,Merk");
    return k;
}

const QStringList& ArtikelGroepKolommen() {
    static const QStringList k =
        lijst("Art_Groep,Art_GR_NAA,Art_GR_BT0,Art_GR_BT1,Art_GR_BT2,Art_GR_BT5,Art_GR_BT6");
    return k;
}

const QStringList& KopVoetKolommen() {
    static const QStringList k = lijst("RegelNummer,RegelTekst,LinksofRechts");
    return k;
}

const QStringList& GroepKolommen() {
    static const QStringList k = lijst("Reken_Soor,Groep_Num,Groep_Naam");
    return k;
}

const QStringList& RekeningKolommen() {
    static const QStringList k = lijst("Bedrag,Bedragv,Reken,Naamrekeni,Soort,Groep,Subadmin,BEG_BAL,PER_DEB,"
                                       "PER_CRE,JAR_DEB,JAR_CRE,SAL_DEB,SAL_CRE,BTW_CODE,TEGEN_REKE");
    return k;
}

const QStringList& KostenPlaatsKolommen() {
    static const QStringList k = lijst("KPTekst,KPCode");
    return k;
}

const QStringList& BTWKolommen() {
    // The thirteenth rate is the one used while the settings say "rate from the table": a copied
    // settings row may say so, and the codes would be left without their rate.
    static const QStringList k =
        lijst("BTW_ID,BTW_REK,BTW_PERC1,BTW_PERC2,BTW_PERC3,BTW_PERC4,BTW_PERC5,"
              "BTW_PERC6,BTW_PERC7,BTW_PERC8,BTW_PERC9,BTW_PERC10,BTW_PERC11,BTW_PERC12,BTW_PERC13");
    return k;
}

// Should the layout have no TABELC, the list stays empty and neemOver yields "INSERT INTO
// main.TABELC () ...", a syntax error that makes the step fail instead of committing an emptied
// table.
const QStringList& DagboekKolommen() {
    static const QStringList k = [] {
        QStringList uit;
        if (const platform::Table* t = AdminSchema::Tabel(QStringLiteral("TABELC")))
            for (const auto& c : t->columns)
                uit << c.name;
        return uit;
    }();
    return k;
}

Resultaat KopieerKopEnVoetRegels(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        return alle(db, {QStringLiteral("DELETE FROM main.TABELH"), neemOver("TABELH", KopVoetKolommen())});
    });
}

Resultaat KopieerBedrijfsKenmerken(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        // Only a row with exactly this company name is removed; rows with another name stay. The
        // flag is set last because the copied row brings the source's own value with it.
        return db.Exec(QStringLiteral("DELETE FROM main.TABELA WHERE Bedrijf=?"),
                       {QStringLiteral("Nieuwe Administratie")}) &&
               db.Exec(neemOver("TABELA", InstellingKolommen())) &&
               AdminKenmerken::ZetTotalenOverAlleBoekingen(db, false);
    });
}

Resultaat KopieerRelaties(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        // All three tables share one transaction, so a failure in TABELS also drops the copies
        // already made of TABELD and TABELI.
        for (const char* t : {"TABELD", "TABELI", "TABELS"})
            if (!alle(db, {QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(t)),
                           neemOver(QLatin1String(t), RelatieKolommen())}))
                return false;
        return true;
    });
}

Resultaat KopieerDagboeken(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        // The UPDATE must follow the copy, which brings in the source's contra accounts.
        return alle(db, {QStringLiteral("DELETE FROM main.TABELB"), QStringLiteral("DELETE FROM main.TABELC"),
                         neemOver("TABELC", DagboekKolommen()),
                         QStringLiteral("UPDATE main.TABELC SET Tegenreken=0 WHERE DB_SOORT='B'")});
    });
}

Resultaat KopieerBTWGegevens(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        // With an eleventh rate of 21, a twelfth of 0 becomes 21 and a twelfth of 9 stays 9. A
        // NULL twelfth does not match "=0" and stays NULL.
        return alle(db, {QStringLiteral("DELETE FROM main.TABELW"), neemOver("TABELW", BTWKolommen()),
                         QStringLiteral("UPDATE main.TABELW SET BTW_PERC12=BTW_PERC11 WHERE BTW_PERC12=0")});
    });
}

Resultaat KopieerArtikelen(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        return alle(db, {QStringLiteral("DELETE FROM main.TABELE"), QStringLiteral("DELETE FROM main.TABELF"),
                         neemOver("TABELF", ArtikelKolommen()), neemOver("TABELE", ArtikelGroepKolommen())});
    });
}

Resultaat KopieerGrootboek(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        // The accounts keep the source's Bedrag and Bedragv as they stand, unlike in KopieerSaldi.
        return alle(db, {QStringLiteral("DELETE FROM main.TABELG"), neemOver("TABELG", GroepKolommen()),
                         QStringLiteral("DELETE FROM main.TABELR"), neemOver("TABELR", RekeningKolommen())});
    });
}

Resultaat KopieerKostenPlaatsen(Database& doel, const QString& bronPad) {
    return stap(doel, bronPad, [](Database& db) {
        return alle(db,
                    {QStringLiteral("DELETE FROM main.TABELJ"), neemOver("TABELJ", KostenPlaatsKolommen())});
    });
}

Resultaat KopieerSaldi(Database& doel, const QString& bronPad) {
    // Amounts are whole cents, so the previous-year amount is the total exactly.
    return stap(doel, bronPad, [](Database& db) {
        // The order of the two updates matters: a row with Bedrag 12500 and Bedragv 9000 ends as 0
        // and 12500, but clearing bedrag first would leave both 0. SQLite ignores letter case in
        // column names, so bedragv is Bedragv.
        return alle(db, {QStringLiteral("DELETE FROM main.TABELR"), neemOver("TABELR", RekeningKolommen()),
                         QStringLiteral("UPDATE main.TABELR SET bedragv=bedrag"),
                         QStringLiteral("UPDATE main.TABELR SET bedrag=0")});
    });
}

// Nothing is rolled back: files copied before a failure stay in the target. The count alone does
// not reveal a failure, and fout is untouched on success, so a caller should pass it in empty.
int KopieerTekstBestanden(const QString& bronMap, const QString& doelMap, QString* fout) {
    int n = 0;
    // Neither path may end in a slash: QFileInfo would then give an empty name and the summary
    // file would not be recognised.
    const QDir bron(bronMap);
    // Each folder's summary file is named after the folder and describes that administration
    // only: neither the source's nor the target's is copied.
    const QStringList samenvattingen{QFileInfo(bronMap).fileName() + QStringLiteral(".txt"),
                                     QFileInfo(doelMap).fileName() + QStringLiteral(".txt")};
    for (const QString& naam : bron.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (samenvattingen.contains(naam, Qt::CaseInsensitive)) continue;
        QFile in(bron.filePath(naam));
        platform::FileRights::PrivateSaveFile uit(QDir(doelMap).filePath(naam));
        // The target is opened only once the source could be, and an existing file is replaced
        // only at commit. An empty file writes 0 bytes, which is not below 0, so it is copied too.
        if (!in.open(QIODevice::ReadOnly) || !uit.open(QIODevice::WriteOnly) || uit.write(in.readAll()) < 0 ||
            !uit.commit()) {
            if (fout) *fout = QStringLiteral("Het bestand %1 kon niet worden gekopieerd.").arg(naam);
            return n;
        }
        ++n;
    }
    return n;
}

} // namespace AdministratieKopie
