/*
 * Turns database rows into text cells for the detail grids, keeping reading and showing apart. The
 * read functions give back a Regels holding either rows or an error text; the Toon functions
 * report the error and pass the rows to VulGrid in both cases, so a failed read also clears what
 * the grid showed before. An invoice's balance comes from the OpenPosten walk over the lines read,
 * not from adding up the rows on display. The code leans on shared state: the open database
 * connection, the booking period's end, the current invoice number and the current record of each
 * relation kind.
 */
#include "bookkeeping/relations/FactuurDetail.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

using namespace module1ext;
using namespace PostenOpmaak;

namespace FactuurDetail {

// Collects two lists in one pass: `regels` keeps every line read for the balance, while
// `uit.rijen` loses the opening-balance row once an invoice line replaces it. The values in `p`
// must be appended in the order of the question marks in `sql`.
Regels BoekingsRegels(RelatieSoort soort, qint64 factuur, qint64 relatie, const QDate& tot) {
    Regels uit;
    if (!DatabaseVerbinding) return {false, QStringLiteral("geen administratie geopend"), {}, {}};
    QString sql =
        QStringLiteral("SELECT S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, DB_SOORT, SUBADMIN, BTW_BEDRAG "
                       "FROM TABELB WHERE ");
    QVariantList p;
    if (soort == RelatieSoort::SubAdmin) {
        sql += QStringLiteral("SUBADMIN='S'");
    } else {
        sql += QStringLiteral("DB_Soort<>? AND") + OpenPosten::ItemRegels(soort);
        p << (soort == RelatieSoort::Debiteur ? QStringLiteral("I") : QStringLiteral("V"));
    }
    sql += QStringLiteral(" AND FAKTUUR=? AND RELAT=?");
    p << factuur << relatie;
    if (tot.isValid()) {
        // With a bound, lines with a Null date or one before 1900 drop out as well; without one
        // they are included.
        sql += QStringLiteral(" AND DATUM BETWEEN '1900-01-01' AND ?");
        p << tot.toString(Qt::ISODate);
    }
    // The order matters to the result: an invoice line replaces the opening balance only when it
    // is read after the B line.
    sql += QStringLiteral(" ORDER BY REGEL, DATUM");
    platform::Cursor c(*DatabaseVerbinding, sql, p, AdminSchema::Tabel("TABELB"));
    std::vector<OpenPosten::Regel> regels;
    int beginRij = -1; // the opening-balance row a later invoice line of the invoice stands in for
    while (c.Next()) {
        OpenPosten::Regel r;
        r.faktuur = c.Int(3);
        r.relatie = c.Int(2);
        const QString s = c.Text(7);
        r.soort = s.isEmpty() ? QChar() : s.at(0).toUpper();
        // Lines without a SUBADMIN letter change sign, and a payment takes its VAT along: N with
        // 100.00 and VAT 21.00 becomes -121.00, F with 100.00 becomes -100.00. With a letter the
        // stored amount stays as it is, and a Null amount stays empty.
        r.bedrag = OpenPosten::Aandeel(r.soort, c.Text(8),
                                       c.IsNull(5) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(5)),
                                       c.IsNull(9) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(9)));
        r.datum = c.Date(4);
        regels.push_back(r);
        // Only the first such line removes the B row, as the reset index shows: B, F, F is
        // displayed as F, F. For sub-administrations this never happens, their list of replacing
        // kinds being empty.
        if (beginRij >= 0 && OpenPosten::TeltNaBeginbalansNiet(soort, r.soort)) {
            uit.rijen.erase(uit.rijen.begin() + beginRij);
            beginRij = -1;
        }
        if (r.soort == QLatin1Char('B') && beginRij < 0) beginRij = int(uit.rijen.size());
        uit.rijen.push_back({c.Text(0), QString::number(c.Int(1)), QString::number(r.relatie),
                             QString::number(r.faktuur), DatumTekst(r.datum),
                             BedragTekst(r.bedrag.value_or(OpenPosten::Bedrag())), c.Text(6)});
    }
    // Tested after the loop because a read that breaks off also ends it; the rows gathered so far
    // are then dropped.
    if (!c.Ok()) return {false, c.Error(), {}, {}};
    // The query fixes invoice and relation, so the walk yields at most one item, and none when
    // there are no lines.
    for (const OpenPosten::Post& post : OpenPosten::Posten(regels, {soort, OpenPosten::Groep::Factuur, true}))
        uit.saldo += post.Saldo();
    return uit;
}

// The tests run from journal to invoice to line, and the order decides the answer: in an invoicing
// journal, a line of another kind still gives GeenArtikelen when the invoice has no article lines.
Artikelen KanArtikelenTonen(const QString& dagboek, qint64 document, qint64 regel) {
    if (!DatabaseVerbinding) return Artikelen::Nee;
    const QString kind =
        DatabaseVerbinding->Scalar(QStringLiteral("SELECT DB_SOORT FROM TABELC WHERE BOEK=?"), {dagboek})
            .toString()
            .trimmed();
    if (kind != QLatin1String("F")) return Artikelen::Nee;
    const QVariant artikelen = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT 1 FROM TABELB WHERE SUBADMIN='F' AND FAKTUUR=? LIMIT 1"), {document});
    if (!artikelen.isValid() || artikelen.isNull()) return Artikelen::GeenArtikelen;
    const QString eigen =
        DatabaseVerbinding->Scalar(QStringLiteral("SELECT DB_SOORT FROM TABELB WHERE REGEL=?"), {regel})
            .toString()
            .trimmed();
    return eigen == QLatin1String("F") ? Artikelen::Ja : Artikelen::Nee;
}

Regels ArtikelRegels(const QString& factuur) {
    Regels uit;
    // The shared invoice number is changed only around the query and put back before the result is
    // tested, so the early return leaves it restored too.
    const QString bewaard = HuidigFactuurNummer;
    HuidigFactuurNummer = factuur;
    mutatieboeken mb;
    auto rs = mb.GetMutatiesbijFactuurNr(factuur);
    HuidigFactuurNummer = bewaard;
    if (!rs) return {false, DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString(), {}, {}};
    // A column both tables have comes as "TABELB.<name>"; the line's own is the one wanted.
    const auto kolom = [&](const char* naam) {
        const int i = rs->Index(QStringLiteral("TABELB.") + QLatin1String(naam));
        return i >= 0 ? i : rs->Index(QLatin1String(naam));
    };
    // Positions are looked up once, before the walk. The article name may be absent from the set,
    // which gives a negative position and an empty text below.
    const int reken = kolom("REKEN"), btwRek = kolom("BTW_REK"), artikel = kolom("ART_NUMMER"),
              omschrijving = kolom("OMSCHRIJV"), bedrag = kolom("BEDRAG"), btwCode = kolom("BTW_CODE"),
              naam = rs->Index(QStringLiteral("ART_NAAMLA"));
    for (; rs->IsOpen() && !rs->Eof(); rs->MoveNext()) {
        if (rs->Int(reken) == rs->Int(btwRek)) continue; // the invoice's VAT lines
        uit.rijen.push_back(ArtikelCellen(rs->Int(artikel), rs->Value(omschrijving).toString(),
                                          naam >= 0 ? rs->Text(naam) : QString(), rs->Amount(bedrag),
                                          rs->Text(btwCode)));
    }
    return uit;
}

std::vector<QStringList> PaneelCellen(RelatieSoort soort, qint64 relatie, const QString& laatsteCel) {
    RelatieKlasse klasse(soort);
    const auto rs = klasse.Get(relatie);
    // Cuts or pads to exactly 40 characters: a text of 3 gets 37 blanks behind it.
    const auto cel = [](const QString& t) { return t.left(40).leftJustified(40); };
    // A relation without a row shows an empty panel, never the record another screen left.
    static const RelatieRecord leeg;
    // Get must have run before this line, since it is what fills the kind's shared record.
    const RelatieRecord& r = rs && rs->RecordCount() > 0 ? *Soort(soort).record : leeg;
    return {
        {cel(r.naam.trimmed().isEmpty() ? r.init : r.naam), cel(r.pa), cel(r.pa_pc + "  " + r.pa_plaats)},
        {cel(r.telefoon), cel(r.telefax), cel(r.e_mail)},
        {cel(r.internet), cel(r.kont_pers1), cel(laatsteCel)},
    };
}

void MaakPaneel(platform::FlexGrid& g) {
    g.SetCols(3);
    g.SetRows(3);
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.setFocusPolicy(Qt::NoFocus);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setTextElideMode(Qt::ElideNone); // the cells are 40 characters with blanks behind
}

// Takes the first row's height for all three, so the rows must be equally high: with rows of 20
// and a frame of 1 it gives 60 + 2 + 2 = 64.
int PaneelHoogte(const platform::FlexGrid& g) {
    return 3 * g.rowHeight(0) + 2 * g.frameWidth() + 2;
}

// Sets the number of rows but not of columns, so the grid must already have `idKolom` and a column
// for each cell. Row 0, the header, is left alone.
void VulGrid(platform::FlexGrid& g, const std::vector<QStringList>& rijen, int idKolom) {
    g.SetRedraw(false);
    // One row more than the data for the header, and never below two: no rows gives 2, five rows
    // give 6.
    g.SetRows(std::max<int>(2, int(rijen.size()) + 1));
    // Without this, an empty list would leave the previous contents standing in row 1.
    for (int c = 0; c < g.Cols(); ++c)
        g.SetTextMatrix(1, c, {});
    for (int r = 0; r < int(rijen.size()); ++r) {
        for (int k = 0; k < rijen[r].size(); ++k)
            g.SetTextMatrix(r + 1, k, rijen[r][k]);
        g.SetTextMatrix(r + 1, idKolom, QString::number(r + 1));
    }
    g.SetRedraw(true);
}

bool ToonBoekingsRegels(platform::FlexGrid& g, RelatieSoort soort, qint64 factuur, qint64 relatie) {
    // A period end that does not read as a date becomes an invalid QDate, which BoekingsRegels
    // takes as no bound.
    const auto tot = LeesDatum(BoekingsPeriodeTot);
    const Regels r = BoekingsRegels(soort, factuur, relatie, tot.value_or(QDate()));
    if (!r.ok)
        MeldLeesFout(QStringLiteral("De boekingsregels van deze factuur konden niet worden gelezen"), r.fout);
    VulGrid(g, r.rijen, 7);
    // Column 5 holds the amounts in the rows from BoekingsRegels, so the balance stands right
    // above them.
    g.SetTextMatrix(0, 5, BedragTekst(r.saldo));
    return r.ok;
}

bool ToonArtikelRegels(platform::FlexGrid& g, const QString& factuur) {
    const Regels r = ArtikelRegels(factuur);
    if (!r.ok)
        MeldLeesFout(QStringLiteral("De artikelregels van deze factuur konden niet worden gelezen"), r.fout);
    VulGrid(g, r.rijen, 7);
    return r.ok;
}

bool MagArtikelenTonen(const QString& dagboek, qint64 document, qint64 regel) {
    switch (KanArtikelenTonen(dagboek, document, regel)) {
    case Artikelen::Ja:
        return true;
    case Artikelen::GeenArtikelen:
        GroeneMededeling(QLatin1String(GeenArtikelenMelding));
        return false;
    case Artikelen::Nee:
        break;
    }
    return false;
}

} // namespace FactuurDetail
