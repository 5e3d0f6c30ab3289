// The booking store's reads: the booking screen's search, the screen-mode query, the period
// reads of the ledger and trial-balance screens, the invoice look-ups and the next numbers.
#include "bookkeeping/bookings/mutatieboeken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/MutatieZoeken.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "platform/RecordSet.h"
#include "platform/TekstVouw.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace {

// Column description for the reads that return rows of TABELB alone; joined reads pass a
// description of their own. The pointer is dereferenced untested, so the schema must hold TABELB.
const platform::Table& tabelB() {
    return *AdminSchema::Tabel("TABELB");
}

// A cursor that could not start: the reason is in the database's LastError and in Error().
std::unique_ptr<platform::Cursor> mislukt(const QString& reden) {
    return platform::Cursor::Geweigerd(*DatabaseVerbinding, reden);
}

// A statement that could not be built becomes a refused cursor instead of nullptr, which keeps a
// failure apart from a read whose condition does not hold. DatabaseVerbinding is dereferenced on
// both paths, so callers test it first.
std::unique_ptr<platform::Cursor> cursor(const MutatieSql::Opdracht& o, const platform::Table* kolommen) {
    if (!o.ok()) return mislukt(o.fout);
    return std::make_unique<platform::Cursor>(*DatabaseVerbinding, o.sql, o.params, kolommen);
}

} // namespace

// Callers must have tested DatabaseVerbinding. When the query fails, nullptr is returned and the
// current record stays what it was; a successful read replaces it, even with a set without rows.
std::shared_ptr<platform::RecordSet> mutatieboeken::leesAlles(const QString& sql, const QVariantList& params,
                                                              const platform::Table* kolommen) {
    auto q = DatabaseVerbinding->Query(sql, params);
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, kolommen));
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> mutatieboeken::ZoekMutatieRegels(const QString& zoekwoord) {
    NietGevonden = 0;
    // Must be taken before the menu code is overwritten below, otherwise the test would find
    // "menuknop1" and the search would not run.
    const bool zoeken = HuidigeMenuKnop == "ZoekenNaar";
    // The search ends the search mode whether or not it ran.
    HuidigeMenuKnop = "menuknop1";
    auto leeg = std::make_shared<platform::RecordSet>();
    if (!zoeken) {
        SetCurrentRecord(leeg);
        return leeg;
    }
    if (!DatabaseVerbinding) return nullptr;
    // The date and the amount are matched as the screen shows them (31-12-2024, -12,50), the
    // document number as a whole number; the word is a pattern of its own letters only.
    const auto& join = MutatieSql::Kolommen({"TABELB", "TABELR"});
    // Reorders the stored ISO text: from "2024-12-31" positions 9-10, 6-7 and 1-4 give
    // "31-12-2024". A part such as "12-2024" therefore matches as well.
    const QString datum =
        "(substr(TABELB.Datum,9,2)||'-'||substr(TABELB.Datum,6,2)||'-'||substr(TABELB.Datum,1,4))";
    // Builds the shown amount from cents: -1205 gives "-", 12, the decimal sign and "05". The sign
    // is written apart because -50 divided by 100 is 0 in whole numbers and would lose it; the
    // padding with '0' keeps two digits after the decimal sign.
    const QString bedrag =
        "(iif(TABELB.Bedrag<0,'-','')||(abs(CAST(TABELB.Bedrag AS INTEGER))/100)||:decimaal||"
        "substr('0'||(abs(CAST(TABELB.Bedrag AS INTEGER))%100),-2))";
    // The inner cast drops a fraction, so a number held as 12.0 is matched as "12" and not as
    // "12.0".
    const QString document = "CAST(CAST(TABELB.Faktuur AS INTEGER) AS TEXT)";
    // The texts are folded to one case on both sides: SQLite's LIKE alone folds A-Z only.
    const QString like = " LIKE :woord ESCAPE '\\'";
    const QString sql = "SELECT " + join.kolommen +
                        " FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:dagboek AND "
                        "(" + platform::TekstVouw::Kolom("TABELR.NAAMREKENI") + like + " OR " + datum + like +
                        " OR " + platform::TekstVouw::Kolom("TABELB.OMSCHRIJV") + like + " OR " + bedrag +
                        like + " OR " + document + like + ") ORDER BY TABELB.Regel";
    if (!platform::TekstVouw::Registreer(*DatabaseVerbinding)) return nullptr;
    // The word is folded in the same way as the account name and description; folding one side
    // only would miss words that differ in case.
    const QString patroon = platform::TekstVouw::Vouw(MutatieSql::BevatPatroon(zoekwoord));
    // Supplies the two values special to this search. Returning false for another name leaves it
    // to Maak, as happens with :decimaal.
    const auto o = MutatieSql::Maak(sql, [&](const QString& naam, QVariant& w, QString&) {
        if (naam == "woord")
            w = patroon;
        else if (naam == "dagboek")
            w = HuidigDagboek.value(0).trimmed();
        else
            return false;
        return true;
    });
    if (!o.ok()) {
        DatabaseVerbinding->Refuse(o.fout);
        return nullptr;
    }
    return leesAlles(o.sql, o.params, &join.resultaat);
}

std::shared_ptr<platform::RecordSet> mutatieboeken::GetMutatieBoeken(const QString& strzoekterm0,
                                                                     const QString& strzoekterm1,
                                                                     const QString& strZoekterm2,
                                                                     const QString& strzoekterm3,
                                                                     const QString& strzoekterm4) {
    NietGevonden = 0;
    const Zoektermen a{strzoekterm0.trimmed(), strzoekterm1, strZoekterm2, strzoekterm3, strzoekterm4};
    // The arguments are stored before the mode is chosen, so they replace the former journal even
    // when the mode reads nothing or the read fails.
    HuidigDagboek = QStringList(a.begin(), a.end());
    const Selectie s = MutatieModi::Kies(HuidigeMenuKnop, a);
    // Row 0 means that no selection applies to this menu code. It is tested before the connection,
    // so such a mode gives an unopened record set and not the nullptr of a failure.
    if (s.rij == 0) {
        auto leeg = std::make_shared<platform::RecordSet>();
        SetCurrentRecord(leeg);
        return leeg;
    }
    if (!DatabaseVerbinding) return nullptr;
    if (!s.fout.isEmpty()) {
        DatabaseVerbinding->Refuse(s.fout);
        return nullptr;
    }
    return leesAlles(s.sql, s.params, s.kolommen);
}

// Chooses its statement exactly as GetMutatieBoeken does, but leaves the current record alone.
// Where that method returns an unopened record set this one returns nullptr, and a selection with
// an error gives a refused cursor.
std::unique_ptr<platform::Cursor> mutatieboeken::LeesMutatieBoeken(const Zoektermen& argumenten) {
    NietGevonden = 0;
    Zoektermen a = argumenten;
    a[0] = a[0].trimmed();
    HuidigDagboek = QStringList(a.begin(), a.end());
    const Selectie s = MutatieModi::Kies(HuidigeMenuKnop, a);
    if (s.rij == 0 || !DatabaseVerbinding) return nullptr;
    if (!s.fout.isEmpty()) return mislukt(s.fout);
    return std::make_unique<platform::Cursor>(*DatabaseVerbinding, s.sql, s.params, s.kolommen);
}

std::unique_ptr<platform::Cursor> mutatieboeken::LeesMutatieZoekenBlok(const std::optional<ZoekPlek>& na,
                                                                       int aantal) {
    return MutatieZoeken::LeesBlok(na, aantal, {});
}

std::unique_ptr<platform::Cursor> mutatieboeken::GetAlleMutatieBoeken(const QString& strRekenTerm0,
                                                                      const QString& strRekenTerm1) {
    NietGevonden = 0;
    if (strRekenTerm0 != "0" || strRekenTerm1 != "0" || !DatabaseVerbinding) return nullptr;
    // Maak gets no value function here and fills :van and :tot itself. Ordering by Regel after
    // Datum fixes the order of lines that share a date.
    return cursor(
        MutatieSql::Maak("SELECT * FROM TABELB WHERE Datum BETWEEN :van AND :tot ORDER BY Datum, Regel"),
        &tabelB());
}

// The passes overlap on purpose of their conditions: a line outside kinds B and F with account
// 8000, VAT account 1701 and contra account 1100 appears in passes 1, 2 and 3, once under each
// account. A line of kind B appears in pass 0 only. Each pass sorts on the account it is about, so
// the lines of one account arrive together.
QString mutatieboeken::SaldiPasSql(int XeKeer) {
    static const char* const passen[] = {
        "SELECT * FROM TABELB WHERE DB_SOORT='B' AND Datum BETWEEN :van AND :tot ORDER BY REKEN",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND Datum BETWEEN :van AND :tot ORDER BY REKEN",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND Datum BETWEEN :van AND :tot AND BTW_REK>0 ORDER BY "
        "BTW_REK",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND Datum BETWEEN :van AND :tot AND DB_SOORT<>'F' "
        "AND TEGEN_REKE<>REKEN AND TEGEN_REKE<>0 ORDER BY TEGEN_REKE",
    };
    // The range test comes first, so a pass such as 4 gives an empty text instead of an index
    // outside the array.
    return XeKeer < 0 || XeKeer > 3 ? QString() : QString::fromLatin1(passen[XeKeer]);
}

std::unique_ptr<platform::Cursor> mutatieboeken::GetAlleMutatieBoekenSaldivdRekeningen(int XeKeer) {
    NietGevonden = 0;
    // Reads over the booking period; the report period in memory stays the dialog's.
    if (XeKeer < 0 || XeKeer > 3 || !DatabaseVerbinding) return nullptr;
    return cursor(MutatieSql::Maak(SaldiPasSql(XeKeer)), &tabelB());
}

std::shared_ptr<platform::RecordSet>
mutatieboeken::GetMutatieGegevensbijFactuurNr(const QString& lclfactuurnr) {
    NietGevonden = 0;
    // Under another menu code the caller gets an unopened record set, which also becomes the
    // current record, so an earlier invoice does not linger there.
    if (HuidigeMenuKnop != "menuknop1" && HuidigeMenuKnop != "menuknop514") {
        auto leeg = std::make_shared<platform::RecordSet>();
        SetCurrentRecord(leeg);
        return leeg;
    }
    if (!DatabaseVerbinding) return nullptr;
    const auto nummer = MutatieSql::Nummer(lclfactuurnr);
    if (!nummer) {
        DatabaseVerbinding->Refuse(MutatieSql::GeenNummer(lclfactuurnr.trimmed(), "factuurnummer"));
        return nullptr;
    }
    // An invoice number is shared by several lines: SUBADMIN 'D' leaves out its article and VAT
    // lines, and kind 'F' leaves out lines of other journals that carry the same number.
    return leesAlles("SELECT * FROM TABELB WHERE SUBADMIN='D' AND DB_SOORT='F' AND FAKTUUR=?", {*nummer},
                     &tabelB());
}

// The argument is ignored: :factuur is filled from the current invoice number, which the caller
// must have set beforehand.
std::shared_ptr<platform::RecordSet> mutatieboeken::GetMutatiesbijFactuurNr(const QString&) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    // Free-text lines (article -1) have no article: they join no TABELF row and read the short
    // name "temp" with the other article columns empty. Other lines whose article is gone are
    // left out, as the join with the articles leaves them out. Nothing is written to TABELF.
    static const platform::Table kolommen = [] {
        platform::Table t;
        for (const auto& c : MutatieSql::Kolommen({"TABELB", "TABELF"}).resultaat.columns)
            t.columns.push_back(c);
        return t;
    }();
    // The text is built once from the schema and kept. Its columns, first those of TABELB and then
    // those of TABELF, must keep the order and names of the description above, since the result is
    // read with it.
    static const QString sql = [] {
        QStringList lijst;
        const platform::Table& f = *AdminSchema::Tabel("TABELF");
        for (const auto& c : AdminSchema::Tabel("TABELB")->columns) {
            const QString k = AdminSchema::Id(c.name);
            // A column name found in both tables gets its table as prefix: Art_Nummer comes out as
            // "TABELB.ART_NUMMER". Without this the two columns of the join would carry the same
            // name.
            lijst << (f.column(c.name)
                          ? "TABELB." + k + " AS " + AdminSchema::Id("TABELB." + c.name.toUpper())
                          : "TABELB." + k);
        }
        for (const auto& c : f.columns) {
            const bool gedeeld = AdminSchema::Tabel("TABELB")->column(c.name) != nullptr;
            const QString naam = AdminSchema::Id(gedeeld ? "TABELF." + c.name.toUpper() : c.name);
            // For a free-text line the article number reads -1, the short name 'temp' and the
            // remaining article columns NULL; for other lines the CASE passes the article's own
            // value through.
            QString vrij = "NULL";
            if (c.name.compare("art_nummer", Qt::CaseInsensitive) == 0) vrij = "-1";
            if (c.name.compare("art_naamko", Qt::CaseInsensitive) == 0) vrij = "'temp'";
            lijst << "CASE WHEN TABELB.Art_Nummer=-1 THEN " + vrij + " ELSE TABELF." +
                         AdminSchema::Id(c.name) + " END AS " + naam;
        }
        // The condition <>-1 in the join keeps a free-text line from matching an article that
        // might be numbered -1. The WHERE then keeps lines with a matched article or number -1: a
        // line for article 12 drops out once TABELF has no row 12.
        return "SELECT " + lijst.join(", ") +
               " FROM TABELB LEFT JOIN TABELF ON TABELF.art_nummer=TABELB.Art_Nummer AND "
               "TABELB.Art_Nummer<>-1 "
               "WHERE TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=:factuur "
               "AND (TABELF.art_nummer IS NOT NULL OR TABELB.Art_Nummer=-1) ORDER BY TABELB.REGEL";
    }();
    // Only the text is kept between calls; the invoice number is bound anew on each call.
    const auto o = MutatieSql::Maak(sql);
    if (!o.ok()) {
        DatabaseVerbinding->Refuse(o.fout);
        return nullptr;
    }
    return leesAlles(o.sql, o.params, &kolommen);
}

bool mutatieboeken::BepaalHoogsteFactuurNr() {
    if (!DatabaseVerbinding) return false;
    // Debtor lines alone are counted, one kind of line per invoice. With no invoices coalesce
    // gives 0, so the first number becomes 1.
    const QVariant hoogste = DatabaseVerbinding->Scalar(
        "SELECT coalesce(max(Faktuur), 0) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D'");
    if (!hoogste.isValid()) return false; // an aggregate always gives a row: none is a failure
    const qint64 volgend = hoogste.toLongLong() + 1;
    // The highest number 999999 leads here. Both numbers are emptied, whereas a failed read above
    // leaves them as they were; InsertFactuurinMutatieBoeken1 looks at that difference to choose
    // its message.
    if (volgend == 1000000) {
        // 999999 is the last number an invoice can carry and it is taken: no number is left.
        VolgendFactuurNummer.clear();
        HuidigFactuurNummer.clear();
        GroeneMededeling("Dit is het hoogst mogelijke factuurnummer.");
        return false;
    }
    VolgendFactuurNummer = QString::number(volgend);
    HuidigFactuurNummer = VolgendFactuurNummer;
    return true;
}

void mutatieboeken::BepaalHoogsteRegelNr() {
    if (!DatabaseVerbinding) return;
    // The maximum of an empty table is null and converts to 0, which gives line number "1"; a
    // highest line of 41 gives "42".
    const qint64 hoogste = DatabaseVerbinding->Scalar("SELECT max(Regel) FROM TABELB").toLongLong();
    HuidigRegelNummer = QString::number(hoogste > 0 ? hoogste + 1 : 1);
}

void mutatieboeken::KijkOfDeFactuurAlBestaat(const QString& lclfactuurnr) {
    // Cleared first, so an empty or unreadable number, or a closed connection, counts as not
    // existing. InsertFactuurinMutatieBoeken1 relies on this flag to decide whether the number
    // shown can still be used.
    FactuurBestaat = false;
    const auto nummer = MutatieSql::Getal(lclfactuurnr);
    if (lclfactuurnr.trimmed().isEmpty() || !nummer || !DatabaseVerbinding) return;
    const QVariant n = DatabaseVerbinding->Scalar(
        "SELECT count(*) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=?", {*nummer});
    FactuurBestaat = n.toLongLong() > 0;
}

bool mutatieboeken::DeleteMutatieBoekenobvFactuurNr(const QString& strMutatieBoekenId) {
    // Tested before the connection, so nothing to delete is a success even without a database.
    if (strMutatieBoekenId.trimmed().isEmpty()) return true;
    if (!DatabaseVerbinding) return false;
    const auto nummer = MutatieSql::Nummer(strMutatieBoekenId);
    if (!nummer)
        return DatabaseVerbinding->Refuse(MutatieSql::GeenNummer(strMutatieBoekenId, "factuurnummer"));
    // Kind 'F' limits the deletion to the invoice journal: the debtor, article and VAT lines go
    // together in one statement, while a payment booked elsewhere under the same number stays.
    return DatabaseVerbinding->Exec("DELETE FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {*nummer});
}
