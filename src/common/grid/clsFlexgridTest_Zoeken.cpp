// Finding rows in the grid controller's grid: type-ahead search, the jump back to a row by its
// hidden key, sorting on a column with the record kept current, mouse picks and duplicate keys.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"

#include <QLineEdit>
#include <QLocale>
#include <charconv>
#include <cmath>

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

// The slow road, for every text the quick one does not take: the locale routine and Qt's reading.
std::optional<Getal> LeesGetalVolledig(const QString& tekst) {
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
    if (!ok || std::isnan(g.d)) return std::nullopt;
    return g;
}

// Reads a number without making a copy of the text: a sign, digits with the grouping sign left
// out and one decimal sign, as the locale routine reads it. Anything else takes the slow road, so
// both roads always agree.
std::optional<Getal> LeesGetal(QStringView tekst, QChar dec) {
    const QChar groep = dec == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const QStringView t = tekst.trimmed();
    if (t.isEmpty()) return std::nullopt;
    char buf[64];
    int n = 0;
    bool decimaal = false, cijfer = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == groep) continue;
        if (n >= int(sizeof buf) - 1) return LeesGetalVolledig(tekst.toString());
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            buf[n++] = char(c.unicode());
            cijfer = true;
        } else if (c == dec && !decimaal) {
            buf[n++] = '.';
            decimaal = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && n == 0 && i == 0) {
            if (c == QLatin1Char('-')) buf[n++] = '-';
        } else {
            return LeesGetalVolledig(tekst.toString());
        }
    }
    if (!cijfer) return LeesGetalVolledig(tekst.toString());
    Getal g;
    if (!decimaal) {
        const auto [eind, fout] = std::from_chars(buf, buf + n, g.i);
        if (fout == std::errc() && eind == buf + n) {
            g.geheel = true;
            g.d = double(g.i);
            return g;
        }
    }
    const auto [eind, fout] = std::from_chars(buf, buf + n, g.d);
    if (fout != std::errc() || eind != buf + n) return LeesGetalVolledig(tekst.toString());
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

// A cell as the text search reads it: a leading ` or ' does not count.
QStringView Zoekdeel(const QString& cel) {
    QStringView deel(cel);
    if (deel.startsWith(QLatin1Char('`')) || deel.startsWith(QLatin1Char('\''))) deel = deel.mid(1);
    return deel;
}

// The decimal sign a number column is searched with: the locale's, but a customer number is
// written with a point between its two and three digits whatever the locale ("12.3" typed so far
// lies between 12.299 and 12.301, not at 123).
QChar ZoekDecimaal(const GridRegels& regels, int kolom) {
    return regels.klantNummerZoeken && kolom == 0 ? QLatin1Char('.') : GetLocalInfo::Decimaal().front();
}

} // namespace

void clsFlexgridTest::MSHZoekFunctie(int KeyCode, int Index) {
    if (!fg) return;
    const GridRegels& regels = R();
    if (regels.zoekenUit) return;

    static const int nietToevoegen[] = {0, 8, 13, 16, 32, 37, 39, 188, 189, 190};
    if (std::find(std::begin(nietToevoegen), std::end(nietToevoegen), KeyCode) == std::end(nietToevoegen))
        ZoekTekst += QChar(char16_t(KeyCode));
    if (KeyCode == GridToetsen::vbKeyBack && !ZoekTekst.isEmpty() && HuidigeActie.isEmpty())
        ZoekTekst.chop(1);
    if (KeyCode == GridToetsen::vbKeyComma) ZoekTekst += ",";
    if (KeyCode == GridToetsen::vbKeyMinus) ZoekTekst += "-";
    if (KeyCode == GridToetsen::vbKeyPoint) ZoekTekst += ".";
    if (KeyCode == GridToetsen::vbKeySpace) ZoekTekst += " ";
    // Customer numbers are two digits, a point and three digits: 1, 2, 3 becomes 12.3. A point
    // typed there, as the list shows the number, is that point.
    if (regels.klantNummerZoeken && ZoekTekst.size() == 3 && GridKolomIndex == 0 &&
        KeyCode != GridToetsen::vbKeyBack && ZoekTekst[2] != QLatin1Char('.'))
        ZoekTekst = ZoekTekst.left(2) + "." + ZoekTekst.mid(2);

    SorteerAflopend = true;
    GridKolomIndex = Index;
    fg_leavecell();
    fg->SetRedraw(false);

    // The first row that reaches the search text. A column whose rows are in the order the
    // search compares in (as a sort leaves it) is searched by bisection; any other from the top.
    const int uitlijning = fg->ColAlignment(fg->Col());
    const QChar dec = ZoekDecimaal(regels, Index);
    const ZoekOrde& orde = BepaalZoekOrde(Index, uitlijning);
    if (uitlijning == FlexGrid::flexAlignLeftCenter) {
        const QString zoek = ZoekTekst.toUpper();
        auto bereikt = [&](int i) {
            return HoofdletterNietKleiner(Zoekdeel(fg->Tekst(i, Index)).left(zoek.size()), zoek);
        };
        GridRegelNummer = EersteRij(orde, 1, fg->Rows(), bereikt);
    } else if (uitlijning == FlexGrid::flexAlignRightCenter) {
        if (ZoekTekst == "0") ZoekTekst.clear();
        if (fg->Rows() <= 1) {
            GridRegelNummer = fg->Rows() - 1;
        } else if (ZoekTekst.isEmpty()) {
            GridRegelNummer = 1;
        } else if (const auto zoek = LeesGetal(ZoekTekst, dec); !zoek) {
            // A letter in a number column is dropped again; the grid stays on the row found before.
            ZoekTekst.chop(1);
        } else {
            auto bereikt = [&](int i) {
                const auto cel = LeesGetal(fg->Tekst(i, Index), dec);
                return cel && NietKleiner(*cel, *zoek);
            };
            GridRegelNummer = EersteRij(orde, orde.eerste, orde.laatste + 1, bereikt);
        }
    }
    if (GridRegelNummer >= 0 && GridRegelNummer < fg->Rows()) {
        MoveToCell(PlekHerstellen, 0);
        BoxNaarRij();
    }
    if (fg) fg->SetRedraw(true);
    if (!host) return;
    if (regels.naZoeken) regels.naZoeken(*host);
}

// What the search knows of a column's order, learnt once for the grid's texts as they are: in
// order for the search's comparison (text or numbers), and for numbers the rows they fill.
const clsFlexgridTest::ZoekOrde& clsFlexgridTest::BepaalZoekOrde(int kolom, int uitlijning) {
    if (zoekOrde.kolom == kolom && zoekOrde.uitlijning == uitlijning &&
        zoekOrde.versie == fg->TekstVersie() && zoekOrde.rijen == fg->Rows())
        return zoekOrde;
    ZoekOrde o;
    o.kolom = kolom;
    o.uitlijning = uitlijning;
    o.versie = fg->TekstVersie();
    o.rijen = fg->Rows();
    o.eerste = 1;
    o.laatste = fg->Rows() - 1;
    if (uitlijning == FlexGrid::flexAlignLeftCenter) {
        // The grid compares as the search does, on the keys it keeps per column.
        o.opVolgorde = fg->StijgtVoorZoeken(kolom, 1);
    } else if (uitlijning == FlexGrid::flexAlignRightCenter) {
        // The numbers must rise, with every cell that holds no number before or after them all.
        const QChar dec = ZoekDecimaal(R(), kolom);
        std::optional<Getal> vorige;
        int eerste = -1, laatste = -1;
        bool gatTussen = false, oplopend = true;
        for (int i = 1; i < fg->Rows() && oplopend && !gatTussen; ++i) {
            const auto g = LeesGetal(fg->Tekst(i, kolom), dec);
            if (!g) continue;
            if (vorige && !NietKleiner(*g, *vorige)) oplopend = false;
            if (laatste >= 0 && laatste != i - 1) gatTussen = true;
            if (eerste < 0) eerste = i;
            laatste = i;
            vorige = g;
        }
        o.opVolgorde = oplopend && !gatTussen;
        if (o.opVolgorde && eerste >= 0) {
            o.eerste = eerste;
            o.laatste = laatste;
        } else if (o.opVolgorde) {
            o.eerste = 1;
            o.laatste = 0; // no number at all: no row reaches the search
        }
    }
    zoekOrde = o;
    return zoekOrde;
}

// The first row from `van` up to (not including) `tot` that reaches the search; the last row of
// the grid when none does.
template <class Bereikt>
int clsFlexgridTest::EersteRij(const ZoekOrde& orde, int van, int tot, Bereikt bereikt) {
    if (orde.opVolgorde) {
        int lo = van, hi = tot;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (bereikt(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        if (lo < tot) return lo;
    } else {
        for (int i = 1; i < fg->Rows(); ++i)
            if (bereikt(i)) return i;
    }
    return fg->Rows() - 1;
}

void clsFlexgridTest::SpringNaarPlek() {
    if (!fg) return;
    if (fg->Col() != LaatsteSorteerKolom) fg->SetSort(FlexGrid::flexSortGenericAscending);
    ZoekSleutel();
}

// The row whose hidden key is ZoekTekst becomes current and the top row; none: nothing moves.
void clsFlexgridTest::ZoekSleutel() {
    const int sleutel = fg->Cols() - 1;
    for (int i = 1; i < fg->Rows(); ++i) {
        if (fg->Tekst(i, sleutel) == ZoekTekst) {
            fg->SetRow(i);
            fg->SetTopRow(i);
            ZetEditBoxVoor(true);
            return;
        }
    }
}

void clsFlexgridTest::SortCol(long lngColumn, bool& blnDescending) {
    if (!fg) return;
    if (R().geenSorteren) return;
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
    // The sorts of the cycle are gathered and made in one pass, which leaves the order they
    // leave one after the other: a new column's ascending sort, the sort by the direction flag,
    // the generic one of column 0, and the generic one the jump back makes on a new column.
    fg->SetCol(int(lngColumn));
    const int a = fg->ColAlignment(fg->Col());
    std::vector<int> reeks;
    if (lngColumn != LaatsteSorteerKolom) {
        reeks.push_back(oplopend(a));
        blnDescending = false;
    }
    if (blnDescending) {
        reeks.push_back(aflopend(a));
        blnDescending = false;
    } else {
        reeks.push_back(oplopend(a));
        blnDescending = true;
    }
    GridKolomIndex = fg->Col();
    if (fg->Col() == 0) reeks.push_back(FlexGrid::flexSortGenericAscending);
    if (fg->Col() != LaatsteSorteerKolom) reeks.push_back(FlexGrid::flexSortGenericAscending);
    const int rij = fg->Row();
    fg->SetSortReeks(reeks);
    // The row the user was on is found back by its key; where the sort put it is looked at first
    // (a key names one record).
    const int plek = fg->PlekNaSort(rij);
    if (!ZoekTekst.isEmpty() && plek >= 0 && fg->Tekst(plek, fg->Cols() - 1) == ZoekTekst) {
        fg->SetRow(plek);
        fg->SetTopRow(plek);
        ZetEditBoxVoor(true);
    } else {
        ZoekSleutel();
    }
    ZoekTekst.clear();
    LaatsteSorteerKolom = int(lngColumn);
}

void clsFlexgridTest::fg_MouseUp(int Button, int Shift, int mouseRow, int mouseCol) {
    if (!fg) return;
    (void)Button, (void)Shift;
    const GridRegels& regels = R();
    const bool kop = mouseRow >= 0 && mouseRow < fg->FixedRows();
    auto geefHostFocus = [&] {
        if (host && host->HostWidget()) host->HostWidget()->setFocus();
    };
    if (kop && regels.kopKlikAlleenFocus) return geefHostFocus();
    if (regels.klikZetInvoerKolom) {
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
        (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepBTW) ||
         MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepPeriodiek) || (Bewerken() && RegelOpen) ||
         HuidigeMenuKnop == MenuCode::VoorkeurenDCS ||
         (HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen && regels.rekeningInstellingen)))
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
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) || !SluitNaKeuze) return;
    ZetEditBoxVoor(false);
    if (HuidigeMenuKnop == MenuCode::Boeken) return;
    SluitHost();
}

void clsFlexgridTest::tb_MouseUp(int Button, int Shift) {
    if (!fg) return;
    if (RegelOpen) {
        fg_leavecell();
        return;
    }
    const GridRegels& regels = R();
    if (regels.klikNaarScherm && fg->Rows() >= 2) {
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
        if (i == fg->Row() || tekst.isEmpty() || fg->Tekst(i, fg->Col()) != tekst) continue;
        if (tekst == OudeCelTeksten.value(0)) return false;
        fg->SetCol(0);
        fg->SetText({});
        blnSleutelBestaatAl = true;
        // The grid takes the focus: its focus rule reopens the emptied key cell with the keyboard
        // in the edit box, so the next key typed goes there.
        bezig = true;
        fg->setFocus();
        bezig = false;
        GridKolomIndex = 0;
        fg_GotFocus();
        Mededeling(MeldingSleutelBestaatAl);
        return true;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return false;
}
