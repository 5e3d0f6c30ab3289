// Finding rows in the grid controller's grid: type-ahead search, the jump back to a row by its
// hidden key, sorting on a column with the record kept current, mouse picks and duplicate keys.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"

#include <QLineEdit>
#include <QLocale>

using namespace module1ext;
using platform::FlexGrid;

namespace {

const QString MeldingSleutelBestaatAl = "Dit sleutelveld bestaat al. Voer een andere waarde in.";

// A number as the user writes it (decimal sign of the locale, the other sign grouping). Whole
// numbers are kept exactly, so long customer and line numbers compare without rounding.
struct Getal {
    bool geheel = false;
    qint64 i = 0;
    double d = 0;
};

std::optional<Getal> LeesGetal(const QString& tekst) {
    const QString t = GetLocalInfo::NaarPuntNotatie(tekst);
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    Getal g;
    g.i = t.toLongLong(&ok);
    if (ok) {
        g.geheel = true;
        g.d = double(g.i);
        return g;
    }
    g.d = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return g;
}

// The first characters of a cell, in capitals, compared on character codes with the search text
// (already in capitals); without copying the cell.
bool HoofdletterNietKleiner(QStringView cel, const QString& zoek) {
    const qsizetype n = std::min(cel.size(), zoek.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = cel[i].toUpper().unicode(), b = zoek[i].unicode();
        if (a != b) return a > b;
    }
    return cel.size() >= zoek.size();
}

bool NietKleiner(const Getal& a, const Getal& b) { // a >= b
    if (a.geheel && b.geheel) return a.i >= b.i;
    return a.d >= b.d;
}

} // namespace

void clsFlexgridTest::MSHZoekFunctie(int KeyCode, int Index) {
    if (!fg) return;
    const QString naam = Naam();
    if (naam == "frmGrootboekGroepenNew") return;
    if (naam == "frmAdministratieKiezenNew" && ZoekTekst.isEmpty() && KeyCode == 8 && fg->Rows() > 2) return;

    static const int nietToevoegen[] = {0, 8, 13, 16, 32, 37, 39, 188, 189, 190};
    if (std::find(std::begin(nietToevoegen), std::end(nietToevoegen), KeyCode) == std::end(nietToevoegen))
        ZoekTekst += QChar(char16_t(KeyCode));
    if (naam == "frmAdministratieKiezenNew" && ZoekTekst.size() > 10) ZoekTekst = ZoekTekst.left(10);
    if (KeyCode == 8 && !ZoekTekst.isEmpty() && HuidigeActie.isEmpty()) ZoekTekst.chop(1);
    if (KeyCode == 188) ZoekTekst += ",";
    if (KeyCode == 189) ZoekTekst += "-";
    if (KeyCode == 190) ZoekTekst += ".";
    if (KeyCode == 32) ZoekTekst += " ";
    // Customer numbers are two digits, a point and three digits: 1, 2, 3 becomes 12.3.
    if ((naam == "frmKlantenNew" || naam == "frmPlanWeekOverzichtNew" || naam == "frmOverZichtenNew") &&
        ZoekTekst.size() == 3 && GridKolomIndex == 0 && KeyCode != 8)
        ZoekTekst = ZoekTekst.left(2) + "." + ZoekTekst.mid(2);

    if (naam == "frmAdministratieKiezenNew" && host) {
        int code = KeyCode;
        host->MSHFlexGrid1_KeyUp(code, 0);
        if (!fg) return;
    }
    SorteerAflopend = true;
    GridKolomIndex = Index;
    fg_leavecell();
    fg->SetRedraw(false);

    const int uitlijning = fg->ColAlignment(fg->Col());
    if (uitlijning == FlexGrid::flexAlignLeftCenter) {
        const QString zoek = ZoekTekst.toUpper();
        bool gevonden = false;
        for (int i = 1; i < fg->Rows(); ++i) {
            const QString cel = fg->TextMatrix(i, Index);
            QStringView deel(cel);
            if (deel.startsWith('`') || deel.startsWith('\'')) deel = deel.mid(1);
            if (HoofdletterNietKleiner(deel.left(zoek.size()), zoek)) {
                GridRegelNummer = i;
                gevonden = true;
                break;
            }
        }
        if (!gevonden) GridRegelNummer = fg->Rows() - 1;
    } else if (uitlijning == FlexGrid::flexAlignRightCenter) {
        if (ZoekTekst == "0") ZoekTekst.clear();
        if (fg->Rows() <= 1) {
            GridRegelNummer = fg->Rows() - 1;
        } else if (ZoekTekst.isEmpty()) {
            GridRegelNummer = 1;
        } else if (const auto zoek = LeesGetal(ZoekTekst); !zoek) {
            // A letter in a number column is dropped again; the grid stays on the row found before.
            ZoekTekst.chop(1);
        } else {
            bool gevonden = false;
            for (int i = 1; i < fg->Rows(); ++i) {
                const auto cel = LeesGetal(fg->TextMatrix(i, Index));
                if (cel && NietKleiner(*cel, *zoek)) {
                    GridRegelNummer = i;
                    gevonden = true;
                    break;
                }
            }
            if (!gevonden) GridRegelNummer = fg->Rows() - 1;
        }
    }
    if (GridRegelNummer >= 0 && GridRegelNummer < fg->Rows()) {
        MoveToCell(14, 0);
        BoxNaarRij();
    }
    if (fg) fg->SetRedraw(true);
    if (!host) return;
    if (naam == "frmFactuurBekijkenNew") host->HaalDebiteurGegevensOp(0);
    if (naam == "frmAanmanenRelatiesNew") host->HaalDebiteurGegevensOp(116);
    if (naam == "frmAlleRelatiesPostenNew" || naam == "frmPostenNew") host->HaalRelatieGegevensOp();
}

void clsFlexgridTest::SpringNaarPlek() {
    if (!fg) return;
    if (fg->Col() != LaatsteSorteerKolom) fg->SetSort(FlexGrid::flexSortGenericAscending);
    const int sleutel = fg->Cols() - 1;
    for (int i = 1; i < fg->Rows(); ++i) {
        if (fg->TextMatrix(i, sleutel) == ZoekTekst) {
            fg->SetRow(i);
            fg->SetTopRow(i);
            ZetEditBoxVoor(true);
            return;
        }
    }
}

void clsFlexgridTest::SortCol(long lngColumn, bool& blnDescending) {
    if (!fg) return;
    const QString naam = Naam();
    if (naam == "frmAlleRelatiesPostenNew" || naam == "frmPostenNew" ||
        naam == "frmSaldivandeRekeningenNew" || naam.startsWith("frmRelatie"))
        return;
    ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg->SetBackColor(KleurGrid);
    fg_leavecell();
    if (!fg) return;
    auto oplopend = [&](int a) {
        return a == FlexGrid::flexAlignRightCenter  ? FlexGrid::flexSortNumericAscending
               : a == FlexGrid::flexAlignLeftCenter ? FlexGrid::flexSortStringAscending
                                                    : FlexGrid::flexSortNone;
    };
    auto aflopend = [&](int a) {
        return a == FlexGrid::flexAlignRightCenter  ? FlexGrid::flexSortNumericDescending
               : a == FlexGrid::flexAlignLeftCenter ? FlexGrid::flexSortStringDescending
                                                    : FlexGrid::flexSortNone;
    };
    // The column asked for is sorted, also when a click put the cursor in another column since.
    fg->SetCol(int(lngColumn));
    if (lngColumn != LaatsteSorteerKolom) {
        fg->SetSort(oplopend(fg->ColAlignment(fg->Col())));
        blnDescending = false;
    }
    const int a = fg->ColAlignment(fg->Col());
    if (blnDescending) {
        fg->SetSort(aflopend(a));
        blnDescending = false;
    } else {
        fg->SetSort(oplopend(a));
        blnDescending = true;
    }
    GridKolomIndex = fg->Col();
    if (fg->Col() == 0) fg->SetSort(FlexGrid::flexSortGenericAscending);
    SpringNaarPlek();
    ZoekTekst.clear();
    LaatsteSorteerKolom = int(lngColumn);
}

void clsFlexgridTest::fg_MouseUp(int Button, int Shift, int mouseRow, int mouseCol) {
    if (!fg) return;
    (void)Button, (void)Shift;
    const QString naam = Naam();
    const bool kop = mouseRow >= 0 && mouseRow < fg->FixedRows();
    auto geefHostFocus = [&] {
        if (host && host->HostWidget()) host->HostWidget()->setFocus();
    };
    static const QStringList alleenFocus{
        "frmRelatiePostenNew",    "frmRelatieGrootboekKaartNew", "frmFactuurenArtikelenNew",
        "frmBalans1New",          "frmKostenPlaatsNew",          "frmBTWIndelingNew",
        "frmPostenNew",           "frmAlleRelatiesPostenNew",    "frmFactuurBekijkenNew",
        "frmAanmanenRelatiesNew", "frmSaldivandeRekeningenNew"};
    if (kop && alleenFocus.contains(naam)) return geefHostFocus();
    if (naam.contains("Regels", Qt::CaseInsensitive)) {
        if (kop) {
            geefHostFocus();
            EersteInvoerKolom = 1;
        } else {
            EersteInvoerKolom = fg->Col();
        }
        return;
    }
    // Other menus and an open row where a header click sorts nothing either.
    if (kop &&
        (HuidigeMenuKnop.startsWith("menuknop11") || HuidigeMenuKnop.startsWith("menuknop4") ||
         (Bewerken() && RegelOpen) || HuidigeMenuKnop == "menuknop1212" || naam == "frmRoutelijstNew" ||
         (HuidigeMenuKnop == "menuknop123" && naam == "frmGrootboekenNew")))
        return geefHostFocus();

    // The pick.
    fg_leavecell();
    if (kop) {
        if (mouseCol >= 0) SortCol(mouseCol, SorteerAflopend);
        return;
    }
    fg_EnterCell();
    int nul = 0;
    Tb_KeyDown(nul, 0);
    if (!fg) return;
    if (HuidigeMenuKnop.left(9) == "menuknop3" || !SluitNaKeuze) return;
    ZetEditBoxVoor(false);
    if (HuidigeMenuKnop == "menuknop1") return;
    SluitHost();
}

void clsFlexgridTest::tb_MouseUp(int Button, int Shift) {
    if (!fg) return;
    if (RegelOpen) {
        fg_leavecell();
        return;
    }
    const QString naam = Naam();
    if (naam == "frmPlanWeekOverzichtNew" || naam == "frmRoutelijstNew" ||
        (fg->Rows() >= 2 &&
         (naam == "frmKlantenNew" || naam == "frmAgendaNew" || naam == "frmOverZichtenNew"))) {
        const QRect r = fg->CellRect();
        if (host)
            host->MSHFlexGrid1_MouseUp(Button, Shift, platform::Twips::FromPixels(r.x()),
                                       platform::Twips::FromPixels(r.y()) +
                                           fg->RowHeight(std::max(0, fg->FixedRows() - 1)));
        if (!fg) return;
        sngCelTop = fg->Row();
        fg_MouseUp(Button, Shift, sngCelTop, fg->Col());
    }
}

bool clsFlexgridTest::BestaatSleutelAl() {
    blnSleutelBestaatAl = false;
    if (!fg || !tb) return false;
    if (fg->ColAlignment(0) == FlexGrid::flexAlignLeftCenter || fg->Col() != 0) return false;
    const QString tekst = tb->text();
    for (int i = 1; i < fg->Rows(); ++i) {
        if (i == fg->Row() || tekst.isEmpty() || fg->TextMatrix(i, fg->Col()) != tekst) continue;
        if (tekst == OudeCelTeksten.value(0)) return false;
        fg->SetCol(0);
        fg->SetText({});
        bezig = true;
        fg->setFocus();
        bezig = false;
        blnSleutelBestaatAl = true;
        Mededeling(MeldingSleutelBestaatAl);
        return true;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return false;
}
