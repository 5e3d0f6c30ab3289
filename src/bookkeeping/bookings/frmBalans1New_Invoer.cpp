// The booking grid's key handler: Enter column by column, the column order (BepaalVolgendeKolom),
// Up and Esc, and the other keys; with the account, VAT, relation and date rules the steps call.
#include "bookkeeping/bookings/BoekingOpzoeken.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBalans1New_Hulp.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/GridToetsen.h"
#include "platform/TekstBreedte.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Rekening1999.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace module1ext;
using BoekingRegels::BedragTekst;
using BoekingRegels::LeesBedrag;
using BoekingRegels::LeesGetal;
namespace Opzoeken = BoekingOpzoeken;

namespace {

using namespace BalansHulp;

// Only the exact letters "I" (purchase) and "V" (sales) count; an empty kind gives false, so the
// callers treat a journal without a kind as neither.
bool inkoopOfVerkoop(const QString& soort) {
    return soort == QLatin1String("I") || soort == QLatin1String("V");
}

} // namespace

// --- the handler ---------------------------------------------------------------------------------

void frmBalans1New::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // The converted code goes back through the reference, so the test on '0' further down in
    // OverigeToetsen, and the caller, see the same key whichever way the digit was typed.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    // HuidigeGridRij takes the line number shown in the row, not the row's position. On the empty
    // new row there is no number to read and the former value stays.
    if (const auto n = LeesGetal(Cel(Regel))) HuidigeGridRij = double(*n);
    HuidigeKolom = MSHFlexGrid1->Col();
    // The counter lets a second Enter confirm an account that does not fit the journal, so any
    // other key has to end that confirmation. Enter in the relation column ends it too, which
    // keeps a count from the account cell from travelling further along the line.
    if (KeyCode != GridToetsen::vbKeyReturn || MSHFlexGrid1->Col() == Relat) intEnterTeller = 0;
    // Any other key than Delete on the armed line ends the armed state.
    if (KeyCode != GridToetsen::vbKeyDelete) verwijderKlaar_.clear();
    if (KeyCode == GridToetsen::vbKeyReturn) {
        Enter();
        return;
    }
    // Up steps back one cell while the cursor is inside a line. In column 0 it is row navigation
    // instead and falls through to OverigeToetsen; Esc takes the step back in every column.
    if ((KeyCode == GridToetsen::vbKeyUp && HuidigeKolom > 0) || KeyCode == GridToetsen::vbKeyEscape) {
        OmhoogOfEsc(KeyCode);
        return;
    }
    OverigeToetsen(KeyCode, Shift);
}

// Sends Enter to the step of the column that MSHFlexGrid1_KeyDown just stored in HuidigeKolom, so
// that field must be set before the call. Each step checks its own cell and asks
// BepaalVolgendeKolom for the next one; a step that returns before that call leaves the cursor
// where it is.
void frmBalans1New::Enter() {
    RegelOpen = true;
    HuidigeActie = Wijzigen;
    // While the go-to box is open, Enter chooses the row to jump to instead of starting to edit
    // it. A row without a number passes 0.
    if (Text3_->isVisible()) {
        GaNaarGevondenRegel(LeesGetal(Cel(Regel)).value_or(0));
        return;
    }
    switch (HuidigeKolom) {
    case Regel:
        MagDoorgaan = false;
        GridKolomIndex = 1;
        // The row is copied, all twelve cells, before VulVerzamelRekeningAan can fill in an
        // account. Up, Esc and Page Down put cells back from this copy, so taking it later would
        // make the proposed account look like a saved one.
        GridRegelWaarden.clear();
        for (int c = 0; c <= ID; ++c)
            GridRegelWaarden << Cel(c);
        // An empty number cell marks a new line. The action is Invoeren only while the three calls
        // below run and is Wijzigen again afterwards.
        HuidigeActie = Cel(Regel).isEmpty() ? Invoeren : Wijzigen;
        VulVerzamelRekeningAan();
        ToonSaldoEnCorrectie(GridToetsen::vbKeyReturn);
        BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
        HuidigeActie = Wijzigen;
        return;
    case Reken:
        EnterRekening();
        return;
    case NaamRekening:
        BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
        return;
    case Relat:
        EnterRelatie();
        return;
    case Doknr:
        EnterDocument();
        return;
    case KP:
        EnterKostenPlaats();
        return;
    case Datum:
        EnterDatum();
        return;
    case Bedrag:
        EnterBedrag();
        return;
    case BTW:
        EnterBTWCode();
        return;
    case BTWBed:
        EnterBTWBedrag();
        return;
    case Omschrijving:
        BewaarRegel();
        return;
    default:
        return;
    }
}

// Takes the account through its checks in a fixed order: fit with the journal, VAT account, fill
// from the row above, existence, name, sub-administration, contra account. BepaalVolgendeKolom
// comes after these because it chooses between relation and document by the HuidigeSubAdmin that
// BepaalSubAdminVanRekening has just set. Text that is not a number is wiped and the cursor stays.
void frmBalans1New::EnterRekening() {
    const QString cel = Cel(Reken).trimmed();
    if (isGetal(cel)) {
        double rekening = LeesBedrag(cel)->ToDouble();
        // The first Enter on an account that does not fit shows the message, leaves the counter at
        // 1 and stops here. The next Enter finds that count and gets true, so the line goes on
        // with the same account.
        if (!PastdezeRekeninginditDagboek(rekening, &intEnterTeller)) {
            GridKolomIndex = 0;
            MagDoorgaan = false;
            return;
        }
        GridKolomIndex = 1;
        MagDoorgaan = true;
    } else if (!cel.isEmpty()) {
        ZetCel(Reken, {});
        MagDoorgaan = false;
        return;
    }
    HuidigRekeningNummer = Cel(Reken);
    // A VAT account in a purchase or sales journal needs none of the steps below.
    // IsheteenBTWRekening has already written its name, and the column order can follow at once.
    if (IsheteenBTWRekening()) {
        BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
        return;
    }
    // VulRekeningAan may take the account from the row above. The picker opens only when the cell
    // is still empty after that, as on the first row of the grid.
    VulRekeningAan();
    if (Cel(Reken).trimmed().isEmpty()) {
        OpenPicker(QString(SchermNaam::frmGrootboekenNew));
        return;
    }
    HuidigRekeningNummer = Cel(Reken);
    // True means that ControleerRekening has already dealt with the key, by opening the picker or
    // by sending the cursor back, so nothing more may be done to the row.
    if (ControleerRekening()) return;
    if (!VulRekeningNaamIn()) return;
    BepaalSubAdminVanRekening();
    BepaalTegenRekening();
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    // When this check returns true the step ends here, with the balance panel and ToonAllePosten
    // left as they were.
    if (LeesGetal(Cel(Reken)) == 1999 && Controleer1999Rekening(objectName(), Cel(Reken))) return;
    // The balance panel follows the line's account, also while it still shows another one.
    ToonRekeningSaldo(double(LeesGetal(Cel(Reken)).value_or(0)));
    ToonAllePosten = false;
}

// Reads the relation, settles the contra account, moves to the next column and only then checks
// whether the account demands a relation. A relation that is missing or unknown opens the picker
// of the right kind; otherwise the relation's panel is shown.
void frmBalans1New::EnterRelatie() {
    BepaalRelatieNummer();
    BepaalTegenRekening();
    ToonAllePosten = true;
    const auto verkoopTegen = Opzoeken::TegenrekeningVanSoort(QStringLiteral("V")),
               inkoopTegen = Opzoeken::TegenrekeningVanSoort(QStringLiteral("I"));
    const auto rek = LeesGetal(HuidigRekeningNummer);
    // Relation 0 on the contra account of sales or purchase, with a debtor or creditor mark, opens
    // the picker before the column order runs, so the cursor does not leave the relation cell.
    if (HuidigRelatieNummer == 0 && rek && (*rek == verkoopTegen || *rek == inkoopTegen)) {
        if (HuidigeSubAdmin == QLatin1String("C") || HuidigeSubAdmin == QLatin1String("D")) {
            GridKolomIndex = 3;
            MagDoorgaan = false;
            HuidigeActie.clear();
            OpenRelatiePicker(HuidigeSubAdmin);
            return;
        }
    }
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    const QString soort = Soort();
    const qint64 dagboekTegen = LeesGetal(HuidigDagboek.value(2)).value_or(0);
    // Tells whether this line needs a relation of the given kind. An account with that mark always
    // does. An account without a mark does only if the setting equals jn, the journal has the
    // given kind and a contra account, the line is not on that contra account, and the journal
    // balance is nil, which means a new entry is starting.
    auto automatisch = [&](const char* letter, const char* dagboekSoort, const char* jn) {
        return HuidigeSubAdmin == QLatin1String(letter) ||
               (StandaardRekeningJN == QLatin1String(jn) && HuidigeSubAdmin.isEmpty() &&
                soort == QLatin1String(dagboekSoort) && dagboekTegen != 0 &&
                HuidigRekeningNummer.trimmed() != HuidigDagboek.value(2).trimmed() && DagboekSaldo.IsNul());
    };
    const auto v = LeesGetal(Cel(Relat));
    // An empty, unreadable or zero relation ends the step here. If no picker applies, as on an
    // ordinary ledger account with the journal out of balance, the line simply goes on without a
    // relation.
    if (!v || *v == 0) {
        WaardeGeldig = false;
        if (automatisch("C", "I", "N"))
            OpenRelatiePicker(QStringLiteral("C"));
        else if (automatisch("D", "V", "N"))
            OpenRelatiePicker(QStringLiteral("D"));
        else if (HuidigeSubAdmin == QLatin1String("S"))
            OpenRelatiePicker(QStringLiteral("S"));
        return;
    }
    // Looks the relation up by its absolute value, so -12 is checked as relation 12, while
    // HuidigRelatieNummer keeps the -12 as entered. The jump is set here because
    // BepaalVolgendeKolom has already put its own value in zijSprong_; 0 holds the cursor while
    // the picker is open.
    auto controleer = [&](const QString& letter) {
        if (!Opzoeken::RelatieBestaat(letter, std::llabs(*v))) {
            OpenRelatiePicker(letter);
            zijSprong_ = 0;
            return false;
        }
        HuidigRelatieNummer = *v;
        zijSprong_ = 1;
        MagDoorgaan = true;
        return true;
    };
    if (automatisch("C", "I", "J")) {
        if (!controleer(QStringLiteral("C"))) return;
    } else if (automatisch("D", "V", "J")) {
        if (!controleer(QStringLiteral("D"))) return;
    } else if (HuidigeSubAdmin == QLatin1String("S")) {
        if (!controleer(QStringLiteral("S"))) return;
    }
    ToonListview4(*v);
}

// The invoice check runs first, on the cell as typed, because the next line turns an empty or
// unreadable number into 0. Later steps can then count on a number in this cell.
void frmBalans1New::EnterDocument() {
    ControleerFactuurNummerRelatie();
    if (!isGetal(Cel(Doknr))) ZetCel(Doknr, QStringLiteral("0"));
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    ToonListview5();
    ComboKolom = 8;
    HuidigFactuurNummer = Cel(Doknr);
}

void frmBalans1New::EnterKostenPlaats() {
    const auto code = LeesGetal(Cel(KP));
    // An empty, unreadable or negative code does nothing: no message, no picker, and the cursor
    // stays in the cell.
    if (!code || *code < 0) return;
    // Code 0 stands for a line without a cost centre and passes without a look-up. A code that is
    // not found leaves HuidigeKostenPlaats unchanged and opens the picker after the column has
    // moved on.
    if (*code == 0 || Opzoeken::KostenplaatsBestaat(*code)) {
        HuidigeKostenPlaats = int(*code);
        BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
        MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    RegelOpen = true;
    OpenPicker(QString(SchermNaam::frmKostenPlaatsNew));
}

// VulDatumAan completes the date from what was typed, the date in the row above and today's date,
// and is told whether this is the first row. The completed date is stored before the period test,
// so HuidigeBoekingsDatum also holds a date that the test then refuses.
void frmBalans1New::EnterDatum() {
    bool opnieuw = false;
    const QString vandaag = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    const QString t = BoekingRegels::VulDatumAan(Cel(Datum), CelBoven(Datum), vandaag, Rij() == 1, opnieuw);
    ZetCel(Datum, t);
    if (opnieuw) GridKolomIndex = 5;
    if (t != Cel(Datum) || opnieuw) clsmshflexgrid.fg_EnterCell();
    HuidigeBoekingsDatum = Cel(Datum);
    if (frmBoekhouding::ValtDatuminBoekingsperiode(MSHFlexGrid1, Cel(Datum), intEnterTeller)) {
        BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    } else {
        // Index 5 is the cost centre, the column just before the date. Together with MagDoorgaan
        // at false it keeps the cursor from passing a date outside the booking period.
        GridKolomIndex = 5;
        MagDoorgaan = false;
    }
}

// An unreadable amount becomes nil rather than an error. An amount above the ledger's limit stops
// the step before HuidigBedrag is set, so the previous amount stays in force and the cell keeps
// what was typed.
void frmBalans1New::EnterBedrag() {
    if (!LeesBedrag(Cel(Bedrag))) ZetCel(Bedrag, BedragTekst({}));
    const auto bedrag = LeesBedrag(Cel(Bedrag)).value_or(platform::Bedrag());
    if (BoekingRegels::IsBedragTeGroot(bedrag)) {
        groen(QStringLiteral("Het bedrag dat u heeft ingevoerd is te groot voor het grootboek. "));
        RegelOpen = true;
        MagDoorgaan = false;
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    HuidigBedrag = bedrag;
    ZetCel(Bedrag, BedragTekst(bedrag));
    // A nil amount carries no VAT, so its code goes to 0 before the column order looks at the row.
    if (bedrag.IsNul()) ZetCel(BTW, QStringLiteral("0"));
    ToonSaldoEnCorrectie(GridToetsen::vbKeyReturn);
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    HuidigeBTWCode = 0;
}

void frmBalans1New::EnterBTWCode() {
    const QString cel = Cel(BTW).trimmed();
    if (!cel.isEmpty() && !LeesGetal(cel)) return;
    if (cel.isEmpty()) ZetCel(BTW, QStringLiteral("0"));
    // The saved copy may hold fewer cells than the VAT column's index when the line was not
    // entered through column 0. It is filled up to nine entries so that the index below is valid.
    while (GridRegelWaarden.size() <= BTW)
        GridRegelWaarden << QString();
    // An empty saved code counts as 0, so a later Up or Esc brings back "0" and not a blank cell.
    if (GridRegelWaarden[BTW].isEmpty()) GridRegelWaarden[BTW] = QStringLiteral("0");
    HuidigeBTWCode = int(LeesGetal(Cel(BTW)).value_or(0));
    ControleerBTWCode(HuidigeBTWCode);
    // The colour follows the cell and not HuidigeBTWCode, because ControleerBTWCode may just have
    // set the cell back to 0 while HuidigeBTWCode still holds the typed code.
    Kleur(BTW, LeesGetal(Cel(BTW)).value_or(0) == 0);
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
}

void frmBalans1New::EnterBTWBedrag() {
    if (!LeesBedrag(Cel(BTWBed))) ZetCel(BTWBed, BedragTekst({}));
    // Reads the code again because ControleerBTWCode can have put the cell back to 0; the global
    // then follows it. A code that was already 0 stays 0.
    if (HuidigeBTWCode != 0) HuidigeBTWCode = int(LeesGetal(Cel(BTW)).value_or(0));
    HuidigBTWBedrag = LeesBedrag(Cel(BTWBed)).value_or(platform::Bedrag());
    // An empty description takes the relation's name, cut to 30, when the account has a debtor,
    // creditor or sub-administration mark. Only the letter equal to HuidigeSubAdmin gets as far as
    // the look-up, and a typed description is never replaced.
    for (const char* letter : {"D", "C", "S"}) {
        if (!Cel(Omschrijving).isEmpty() || HuidigeSubAdmin != QLatin1String(letter) ||
            HuidigRelatieNummer == 0)
            continue;
        if (const auto naam = Opzoeken::RelatieNaam(QString::fromLatin1(letter), HuidigRelatieNummer))
            ZetCel(Omschrijving, platform::KnipOpBreedte(*naam, 30));
    }
    Kleur(BTW, Cel(BTW) == QLatin1String("0"));
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    const QString soort = Soort();
    // An account without a mark gives no kind of relation, so here the journal decides: creditors
    // for purchase, debtors for sales. The number comes from the cell.
    if (inkoopOfVerkoop(soort) && Cel(Omschrijving).isEmpty() && HuidigeSubAdmin.isEmpty()) {
        if (const auto rel = LeesGetal(Cel(Relat))) {
            const auto naam = Opzoeken::RelatieNaam(
                soort == QLatin1String("I") ? QStringLiteral("C") : QStringLiteral("D"), *rel);
            if (naam) ZetCel(Omschrijving, platform::KnipOpBreedte(*naam, 30));
        }
    }
}

// --- column order --------------------------------------------------------------------------------

void frmBalans1New::BepaalVolgendeKolom(int KeyCode) {
    // The starting column comes from the grid itself and not from HuidigeKolom, which the steps
    // below overwrite. Enter sets the next column and enters it. Up leaves the old cell, sets the
    // column before it and enters that. Esc only sets the column and the jump; it neither leaves
    // nor enters a cell.
    const int kolom = MSHFlexGrid1->Col();
    const QString soort = Soort();
    const QString letter = HuidigeSubAdmin;
    if (KeyCode == GridToetsen::vbKeyReturn) {
        if (!VolgendeKolomNaEnter(kolom, soort, letter)) return;
        clsmshflexgrid.fg_EnterCell();
        return;
    }
    if (KeyCode != GridToetsen::vbKeyUp && KeyCode != GridToetsen::vbKeyEscape) return;
    if (KeyCode == GridToetsen::vbKeyUp) clsmshflexgrid.fg_leavecell();
    VorigeKolom(kolom, soort, letter);
    if (KeyCode == GridToetsen::vbKeyUp) {
        GridKolomIndex = HuidigeKolom;
        clsmshflexgrid.fg_EnterCell();
    }
}

// Only records the target; the grid moves when the controller reads cpZijSprong or the caller
// enters the cell. The jump counts columns from the one being left: account 1 to relation 3 is 2,
// amount 7 to description 10 is 3.
void frmBalans1New::GaNaarKolom(int kolom, int sprong) {
    HuidigeKolom = kolom;
    zijSprong_ = sprong;
}

void frmBalans1New::ZetBtwOpNul() {
    ZetCel(BTW, QStringLiteral("0"));
    ZetCel(BTWBed, BedragTekst({}));
}

bool frmBalans1New::VolgendeKolomNaEnter(int kolom, const QString& soort, const QString& letter) {
    switch (kolom) {
    case Regel:
        GaNaarKolom(Reken, 1);
        return true;
    case Reken:
        VolgendeKolomNaRekening(soort, letter);
        return true;
    case NaamRekening:
        GaNaarKolom(Relat, 1);
        return true;
    case Relat:
        return VolgendeKolomNaRelatie(soort, letter);
    case Doknr:
        GaNaarKolom(KP, 1);
        return true;
    case KP:
        GaNaarKolom(Datum, 1);
        return true;
    case Datum:
        GaNaarKolom(Bedrag, 1);
        return true;
    case Bedrag:
        VolgendeKolomNaBedrag(soort, letter);
        return true;
    case BTW:
        GaNaarKolom(BTWBed, 1);
        return true;
    // The VAT amount and the description have no case here. For them no new column is recorded and
    // BepaalVolgendeKolom returns without entering a cell.
    default:
        return false;
    }
}

// The tests run from top to bottom and the first match decides, so their order matters: a
// sub-administration mark comes before the VAT test, and that before the journal kinds. When no
// test matches, HuidigeKolom and zijSprong_ keep their values.
void frmBalans1New::VolgendeKolomNaRekening(const QString& soort, const QString& letter) {
    if (Cel(Relat).isEmpty()) ZetCel(Relat, QStringLiteral("0"));
    if (Cel(Bedrag).isEmpty()) ZetCel(Bedrag, QStringLiteral("0"));
    const bool N = isGetal(Cel(Reken));
    // True when this amount would bring the journal to nil, for example -50,00 in the cell with a
    // journal balance of 50,00.
    const bool S = (LeesBedrag(Cel(Bedrag)).value_or(platform::Bedrag()) + DagboekSaldo).IsNul();
    const bool T = HuidigeTegenRekening != 0;
    const bool vi = inkoopOfVerkoop(soort);
    const bool bnf = soort == QLatin1String("B") || soort == QLatin1String("N") || soort == QLatin1String("F");
    // A relation's collective account always asks for its relation, whatever VAT code the line
    // before left behind.
    if (!soort.isEmpty() && !letter.isEmpty()) {
        GaNaarKolom(Relat, 2);
    } else if (const bool btw = IsheteenBTWRekening(); !soort.isEmpty() && letter.isEmpty() && btw) {
        GaNaarKolom(Doknr, 3);
    } else if (bnf && !letter.isEmpty()) {
        GaNaarKolom(Doknr, 3);
    } else if (bnf && letter.isEmpty()) {
        // In the journal kinds B, N and F an account without a mark has no relation. The cell is
        // forced to 0, which also removes a relation left from an earlier account on this row.
        ZetCel(Relat, QStringLiteral("0"));
        clsmshflexgrid.Muis();
        GaNaarKolom(Doknr, 3);
    } else if (vi && letter.isEmpty() && N) {
        GaNaarKolom(Relat, 2);
    } else if (vi && letter.isEmpty()) {
        if (T || S)
            GaNaarKolom(Relat, 2);
        else
            GaNaarKolom(Doknr, 3);
    } else if (vi && !letter.isEmpty() && N && (T || S)) {
        GaNaarKolom(Relat, 2);
    }
}

// Checks only a relation on an account without a mark; marked accounts are checked in EnterRelatie
// after the move. In a sales journal it must be a debtor and in a purchase journal a creditor.
// Relation 0 passes.
bool frmBalans1New::VolgendeKolomNaRelatie(const QString& soort, const QString& letter) {
    if (HuidigRelatieNummer != 0 && letter.isEmpty()) {
        if (soort == QLatin1String("V") && !Opzoeken::RelatieBestaat(QStringLiteral("D"), HuidigRelatieNummer)) {
            OpenRelatiePicker(QStringLiteral("D"));
            return false;
        }
        if (soort == QLatin1String("I") && !Opzoeken::RelatieBestaat(QStringLiteral("C"), HuidigRelatieNummer)) {
            OpenRelatiePicker(QStringLiteral("C"));
            return false;
        }
    }
    GaNaarKolom(Doknr, 1);
    return true;
}

// Decides whether the line gets VAT. The journal's own collective account and an unmarked account
// in kind N go to the VAT code when the amount is not nil. Unmarked accounts in purchase and sales
// go there when they have a relation. Everything else goes straight to the description.
void frmBalans1New::VolgendeKolomNaBedrag(const QString& soort, const QString& letter) {
    const bool nieuw = Cel(Regel).isEmpty();
    const auto bedrag = LeesBedrag(Cel(Bedrag));
    // An amount that cannot be read counts as nil here.
    const bool nul = !bedrag || bedrag->IsNul();
    const bool btwRek = IsBtwRekening(Cel(Reken));
    if ((soort == QLatin1String("I") && letter == QLatin1String("C")) ||
        (soort == QLatin1String("V") && letter == QLatin1String("D"))) {
        if (soort == QLatin1String("I") && Cel(Bedrag).isEmpty()) ZetCel(Bedrag, QStringLiteral("0"));
        if (!nul) {
            GaNaarKolom(BTW, 1);
        } else {
            GaNaarKolom(Omschrijving, 3);
            ZetBtwOpNul();
        }
        if (nieuw) ZetCel(BTW, QStringLiteral("0"));
    } else if (inkoopOfVerkoop(soort) && letter.isEmpty()) {
        // While the journal is out of balance, a later line belongs to an entry already begun, so
        // an empty description takes the text of the row above.
        if (Rij() > 1 && !DagboekSaldo.IsNul() && Cel(Omschrijving).isEmpty())
            ZetCel(Omschrijving, CelBoven(Omschrijving));
        if (Cel(Relat) == QLatin1String("0") || Cel(Relat).isEmpty())
            GaNaarKolom(Omschrijving, 3);
        else
            GaNaarKolom(BTW, 1);
        // Comes after the choice above in order to overrule it: a line on a VAT account carries no
        // VAT of its own, so both VAT cells go to nil and the description is next.
        if (btwRek) {
            GaNaarKolom(Omschrijving, 3);
            ZetBtwOpNul();
        }
    } else if (soort == QLatin1String("N") && letter.isEmpty()) {
        if (!nul) {
            GaNaarKolom(BTW, 1);
        } else {
            GaNaarKolom(Omschrijving, 3);
            ZetBtwOpNul();
        }
        if (btwRek) {
            GaNaarKolom(Omschrijving, 3);
            ZetBtwOpNul();
        } else if (!LeesGetal(Cel(BTW))) {
            ZetCel(BTW, QStringLiteral("0"));
        }
    } else {
        // The remaining lines, such as those in kinds B and F, have no VAT. An empty description
        // takes the relation's name, looked up under the account's mark.
        ZetBtwOpNul();
        if (HuidigRelatieNummer != 0 && Cel(Omschrijving).isEmpty())
            if (const auto naam = Opzoeken::RelatieNaam(letter, HuidigRelatieNummer))
                ZetCel(Omschrijving, platform::KnipOpBreedte(*naam, 30));
        GaNaarKolom(Omschrijving, 3);
    }
}

// Walks the order of VolgendeKolomNaEnter backwards, passing over the cells that Enter skipped.
// Columns 0 and 2 have no case, so for them the recorded column stays.
void frmBalans1New::VorigeKolom(int kolom, const QString& soort, const QString& letter) {
    switch (kolom) {
    case Omschrijving:
        VorigeKolomVanOmschrijving(soort, letter);
        break;
    case BTWBed:
        GaNaarKolom(BTW, 1);
        break;
    case BTW:
        GaNaarKolom(Bedrag, 1);
        break;
    case Bedrag:
        GaNaarKolom(Datum, 1);
        // OmhoogOfEsc restores the saved amount only after this step, so the test sees the amount
        // as typed. If it is nil, the zeros that were filled in as VAT are cleared again.
        if (const auto b = LeesBedrag(Cel(Bedrag)); b && b->IsNul()) {
            ZetCel(BTW, {});
            ZetCel(BTWBed, {});
        }
        break;
    case Datum:
        GaNaarKolom(KP, 1);
        break;
    case KP:
        GaNaarKolom(Doknr, 1);
        break;
    case Doknr:
        // A marked account always returns to its relation. Without a mark the relation is visited
        // only if it is filled; with 0 or nothing the step goes from column 4 back 3 to the
        // account.
        if (!soort.isEmpty() && !letter.isEmpty())
            GaNaarKolom(Relat, 1);
        else if (!soort.isEmpty()) {
            if (Cel(Relat) != QLatin1String("0") && !Cel(Relat).isEmpty())
                GaNaarKolom(Relat, 1);
            else
                GaNaarKolom(Reken, 3);
        }
        break;
    case Relat:
        GaNaarKolom(Reken, 2);
        break;
    case Reken:
        GaNaarKolom(Regel, 1);
        HuidigeActie.clear();
        break;
    default:
        break;
    }
}

// The way back depends on whether VAT cells were visited. VAT code 0 in a purchase or sales
// journal leaves no VAT amount to return to, so the step goes from column 10 back 3 to the amount.
void frmBalans1New::VorigeKolomVanOmschrijving(const QString& soort, const QString& letter) {
    const bool btwRek = IsBtwRekening(Cel(Reken));
    if (soort == QLatin1String("I") && (letter == QLatin1String("C") || letter.isEmpty())) {
        if (Cel(Bedrag) == QLatin1String("0"))
            GaNaarKolom(Bedrag, 3);
        else
            GaNaarKolom(BTWBed, 1);
        if (Cel(BTW) == QLatin1String("0")) GaNaarKolom(Bedrag, 3);
    } else if (soort == QLatin1String("V") && (letter == QLatin1String("D") || letter.isEmpty())) {
        if (LeesBedrag(Cel(Bedrag)).value_or(platform::Bedrag()).IsNul())
            GaNaarKolom(Bedrag, 3);
        else
            GaNaarKolom(BTWBed, 1);
        if (Cel(BTW) == QLatin1String("0")) GaNaarKolom(Bedrag, 3);
    } else if (soort == QLatin1String("N") && letter.isEmpty()) {
        if (Cel(Bedrag) == QLatin1String("0"))
            GaNaarKolom(Bedrag, 3);
        else if (btwRek)
            GaNaarKolom(BTW, 3);
        else
            GaNaarKolom(BTWBed, 1);
    } else {
        GaNaarKolom(Bedrag, 3);
    }
    // VolgendeKolomNaBedrag set the VAT cells of such a line to nil on the way forward, so
    // stepping back restores them from the saved copy. A copy that is too short yields empty text,
    // not an error.
    if (btwRek) {
        ZetCel(BTW, GridRegelWaarden.value(BTW));
        ZetCel(BTWBed, GridRegelWaarden.value(BTWBed));
    }
}

bool frmBalans1New::VulRekeningNaamIn() {
    if (Cel(Reken).trimmed().isEmpty()) return true;
    // The look-up leaves its result in this global. Without clearing it first, an account that is
    // not found would seem to have the name of the previous one and the picker would stay closed.
    HuidigeRekeningNaam.clear();
    GrootBoeken gb;
    gb.RelatieRekenNaamReken(double(LeesGetal(Cel(Reken)).value_or(0)));
    if (HuidigeRekeningNaam.isEmpty()) {
        OpenPicker(QString(SchermNaam::frmGrootboekenNew));
        return false;
    }
    ZetCel(NaamRekening, HuidigeRekeningNaam);
    return true;
}

// A saved line takes the contra account stored with it. If none is found, relation 0 gives 0 and
// any other relation gives the journal's own contra account. A row without a line number returns
// early, and HuidigeTegenRekening keeps the value from before.
void frmBalans1New::BepaalTegenRekening() {
    if (Cel(Relat).isEmpty()) ZetCel(Relat, QStringLiteral("0"));
    const auto regel = LeesGetal(HuidigRegelNummer);
    if (!LeesGetal(Cel(Regel)) || !regel) return;
    if (const auto t = Opzoeken::TegenrekeningVanRegel(HuidigDagboek.value(0).trimmed(), *regel))
        HuidigeTegenRekening = *t;
    else
        HuidigeTegenRekening =
            LeesGetal(Cel(Relat)).value_or(0) == 0 ? 0 : LeesGetal(HuidigDagboek.value(2)).value_or(0);
}

void frmBalans1New::VerbergNullen() {
    for (int kolom : {Doknr, KP, BTW, BTWBed}) {
        const auto b = LeesBedrag(Cel(kolom));
        if (!b) continue;
        // The method moves the grid's current column and does not put it back, so a caller that
        // needs its own column must set it again.
        MSHFlexGrid1->SetCol(kolom);
        Kleur(kolom, b->IsNul());
    }
}

// --- account rules -------------------------------------------------------------------------------

bool frmBalans1New::PastdezeRekeninginditDagboek(double rekening, int* teller) {
    // Refuses just two combinations: a debtors' account in a purchase journal and a creditors'
    // account in a sales journal. The counter belongs to the caller, so a second call with the
    // same counter passes; a null pointer gives a fresh counter and the check is made every time.
    int eigen = 0;
    int& n = teller ? *teller : eigen;
    const qint64 rek = qint64(rekening);
    // An account that does not exist is not a question of fit. It passes here, and
    // ControleerRekening opens the picker for it later.
    if (!Opzoeken::RekeningBestaat(rek)) return true;
    bool antwoord = false;
    if (n >= 1) {
        n = 0;
        MDIForm1::Instance().VerwijderMededeling();
        return true;
    }
    const auto mark = Opzoeken::RekeningSubAdmin(rek);
    if (!mark) return true;
    const QString m = *mark;
    const QString soort = Soort();
    auto naam = [&] { ZetCel(NaamRekening, Opzoeken::RekeningNaam(rek)); };
    if (m == QLatin1String("D") && soort == QLatin1String("I")) {
        groen(QStringLiteral("Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan."),
              1);
        naam();
        HuidigeKolom = 0;
        HuidigeSubAdmin = QStringLiteral("D");
    } else if (m == QLatin1String("C") && soort == QLatin1String("V")) {
        groen(QStringLiteral("Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan"),
              1);
        naam();
        HuidigeSubAdmin = QStringLiteral("C");
        HuidigeKolom = 0;
    } else {
        antwoord = true;
    }
    MagDoorgaan = true;
    // Works with the mark set just above, so it has to follow the branches: 2 leads from the
    // account to the relation, 3 to the document number.
    zijSprong_ = HuidigeSubAdmin.isEmpty() ? 3 : 2;
    ++n;
    return antwoord;
}

// Answers true only in purchase and sales journals, so the same VAT account gives false elsewhere;
// IsBtwRekening is the test without that condition. Every call rewrites blnIsBTWRekening, and a
// true answer also fills in the name cell.
bool frmBalans1New::IsheteenBTWRekening() {
    bool ja = false;
    const QString cel = Cel(Reken).trimmed();
    if (inkoopOfVerkoop(Soort()) && LeesGetal(cel)) {
        const qint64 rek = *LeesGetal(cel);
        if (Opzoeken::RekeningBestaat(rek) && IsBtwRekening(cel)) {
            ZetCel(NaamRekening, Opzoeken::RekeningNaam(rek));
            ja = true;
        }
    }
    blnIsBTWRekening = ja;
    return ja;
}

// Returns true when the caller must stop: the account is unknown and the picker has opened, or it
// is the contra account of a money journal, which is booked automatically.
bool frmBalans1New::ControleerRekening() {
    const qint64 rek = LeesGetal(Cel(Reken)).value_or(0);
    if (!Opzoeken::RekeningBestaat(rek)) {
        VorigeRegelRekening = rek;
        OpenPicker(QString(SchermNaam::frmGrootboekenNew));
        return true;
    }
    // ControleerBTWCode needs this kind later, in a journal of kind N, to decide which VAT codes
    // suit the account.
    if (const auto s = Opzoeken::RekeningSoort(rek)) HuidigeRekeningSoort = *s;
    HuidigRekeningNummer = Cel(Reken);
    if (!Opzoeken::DagboekSoortBestaat(Soort())) return false;
    if (!Opzoeken::IsTegenrekeningVanGeldDagboek(rek)) return false;
    groen(QStringLiteral("Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt."), 1);
    // Putting the grid on column 0 makes BepaalVolgendeKolom treat this as Enter in the line
    // number, and its next column is the account. The cursor therefore ends in the account cell
    // again, ready for another number.
    GridKolomIndex = 0;
    MSHFlexGrid1->SetCol(0);
    HuidigeKolom = 0;
    BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
    return true;
}

void frmBalans1New::BepaalSubAdminVanRekening() {
    // Reads HuidigRekeningNummer and not the cell, so the caller must have stored the account
    // there first. An unknown or unmarked account gives empty text, which the column order reads
    // as an ordinary account.
    HuidigeSubAdmin =
        Opzoeken::RekeningSubAdmin(LeesGetal(HuidigRekeningNummer).value_or(0)).value_or(QString());
}

// True for a line with a relation and an invoice number on an account that is neither a VAT
// account nor one of the two collective accounts. Page Down in the amount leaves such a line
// alone.
bool frmBalans1New::IsRelatieRegelOpGewoneRekening() {
    const auto rek = LeesGetal(HuidigRekeningNummer);
    return LeesGetal(HuidigFactuurNummer).value_or(0) != 0 && HuidigRelatieNummer != 0 &&
           !IsBtwRekening(Cel(Reken)) && rek != CenDSubAdminRekening[0] && rek != CenDSubAdminRekening[1];
}

// --- relation lines ------------------------------------------------------------------------------

void frmBalans1New::VulVerzamelRekeningAan() {
    // Proposes an account for a new line. With the setting other than "N" it repeats the account
    // of the row above in a purchase or sales journal that has a contra account. With "N" it looks
    // up a suitable account, provided the row above has a document number.
    HuidigeSubAdmin.clear();
    const int rij = Rij();
    if (rij >= 2 && Cel(Regel).isEmpty() && CelBoven(Doknr).isEmpty()) ZetCel(Doknr, QStringLiteral("0"));
    const QString soort = Soort();
    if (StandaardRekeningJN != QLatin1String("N")) {
        if (LeesGetal(HuidigDagboek.value(2)).value_or(0) != 0 && Cel(Reken).isEmpty() && rij >= 2 &&
            inkoopOfVerkoop(soort) && RegelOpen) {
            ZetCel(Reken, CelBoven(Reken));
            ZetCel(NaamRekening, CelBoven(NaamRekening));
            GridKolomIndex = 1;
            BepaalVolgendeKolom(GridToetsen::vbKeyReturn);
            clsmshflexgrid.fg_EnterCell();
        }
        return;
    }
    if (inkoopOfVerkoop(soort) && isGetal(CelBoven(Doknr))) {
        const QString letter = soort == QLatin1String("I") ? QStringLiteral("C") : QStringLiteral("D");
        const QString rekSoort = soort == QLatin1String("I") ? QStringLiteral("K") : QStringLiteral("O");
        // A look-up that finds no account leaves the cells as they were.
        auto zet = [&](const std::optional<Opzoeken::Rekening>& r) {
            if (!r) return false;
            if (Cel(Reken).isEmpty() && !r->reken.isEmpty()) ZetCel(Reken, r->reken);
            if (Cel(NaamRekening).isEmpty() && !r->naam.isEmpty()) ZetCel(NaamRekening, r->naam);
            return true;
        };
        // When account and name are both filled no look-up is made, and the mark and column index
        // stay as they are.
        const bool leeg = Cel(Reken).isEmpty() || Cel(NaamRekening).isEmpty();
        // A journal in balance is about to start a new invoice, so the first account marked C or D
        // is proposed. Out of balance, the line is the other side of an invoice: in a sales
        // journal with 121,00 still open it gets the first account of kind O and relation 0.
        if (DagboekSaldo.IsNul()) {
            const bool gevonden = leeg && zet(Opzoeken::EersteRekeningMetSubAdmin(letter));
            if (gevonden) {
                GridKolomIndex = 3;
                HuidigeSubAdmin = letter;
            }
        } else {
            const bool gevonden = leeg && zet(Opzoeken::EersteRekeningVanSoort(rekSoort));
            if (gevonden) {
                GridKolomIndex = 1;
                HuidigeSubAdmin.clear();
                MagDoorgaan = true;
                ZetCel(Relat, QStringLiteral("0"));
            }
        }
    }
    clsmshflexgrid.fg_EnterCell();
}

// On a saved line an emptied account comes back from the row above and the balance panel is
// refreshed. On a new line an unreadable account is replaced by the one above. The first row has
// nothing to copy, so its cell stays as it is and EnterRekening opens the picker if it is empty.
void frmBalans1New::VulRekeningAan() {
    if (!Cel(Regel).isEmpty()) {
        if (Cel(Reken).isEmpty() && Rij() > 1) {
            ZetCel(Reken, CelBoven(Reken));
            VorigeRegelRekening = LeesGetal(Cel(Reken)).value_or(0);
        }
        if (LeesGetal(Cel(Reken))) ToonRekeningSaldo(double(*LeesGetal(Cel(Reken))));
        return;
    }
    if (!LeesGetal(Cel(Reken))) {
        if (Rij() == 1) {
            VorigeRegelRekening = 0;
        } else if (const auto boven = LeesGetal(CelBoven(Reken))) {
            VorigeRegelRekening = *boven;
            ZetCel(Reken, QString::number(*boven));
        }
    }
    if (const auto n = LeesGetal(Cel(Reken))) VorigeRegelRekening = *n;
}

// A cell with a number, 0 included, is taken as it stands. Otherwise the latest relation number
// for the account's mark is used, or 0 if there is none; the cell itself is not filled.
void frmBalans1New::BepaalRelatieNummer() {
    if (const auto n = LeesGetal(Cel(Relat))) {
        HuidigRelatieNummer = *n;
        return;
    }
    HuidigRelatieNummer = Opzoeken::LaatsteRelatieNummer(HuidigeSubAdmin).value_or(0);
}

void frmBalans1New::BepaalDocumentNummer() {
    // Only a new line whose document cell is still empty gets a proposal; a typed or saved number
    // is never replaced.
    if (!Cel(Doknr).isEmpty() || !Cel(Regel).isEmpty()) return;
    const QString soort = Soort();
    if (!inkoopOfVerkoop(soort)) return;
    const auto max = Opzoeken::HoogsteDocumentNummer(soort, HuidigDagboek.value(0).trimmed());
    // Out of balance, the line belongs to the same document as the row above and copies its
    // number. In balance a new document starts: with 41 as the highest number the proposal is 42,
    // or 1 when the row above has no number.
    if (!DagboekSaldo.IsNul()) {
        if (!max) return;
        if (isGetal(CelBoven(Doknr))) ZetCel(Doknr, CelBoven(Doknr));
    } else if (isGetal(CelBoven(Doknr))) {
        ZetCel(Doknr, QString::number(max.value_or(0) + 1));
    } else {
        ZetCel(Doknr, QStringLiteral("1"));
    }
    // The cell is re-entered where it stands: the controller may ask this while it moves on.
    GridKolomIndex = Doknr;
    clsmshflexgrid.fg_EnterCell();
}

void frmBalans1New::ControleerFactuurNummerRelatie() {
    const QString soort = Soort();
    const auto N = LeesGetal(Cel(Doknr));
    if (!inkoopOfVerkoop(soort) || !N) return;
    const auto eerste = Opzoeken::FactuurSubAdmin(soort, *N);
    // Goes on only for an invoice whose mark suits the journal, C for purchase and D for sales. A
    // number that is not in use yet ends the check here.
    if (!eerste || *eerste != (soort == QLatin1String("I") ? QLatin1String("C") : QLatin1String("D"))) return;
    const auto R = LeesGetal(Cel(Relat));
    if (!R || *R == 0) return;
    // A number used by another relation withdraws MagDoorgaan and shows the message. A number
    // already used by this relation is allowed, since one invoice can have several lines.
    if (Opzoeken::FactuurVanAndereRelatie(soort, *R, *N)) {
        MagDoorgaan = false;
        intEnterTeller = 0;
        groen(QStringLiteral(
                  "Dit FaktuurNr komt al voor bij een andere relatie. Druk een toets om verder te gaan."),
              1);
        return;
    }
    if (Opzoeken::FactuurVanRelatie(soort, *R, *N)) {
        MagDoorgaan = true;
        intEnterTeller = 0;
        MDIForm1::Instance().VerwijderMededeling();
    }
}

// --- VAT -----------------------------------------------------------------------------------------

int frmBalans1New::BerekenBTWPercentage(int code) {
    if (code <= 0) return 0;
    btw_.GetBTW(code);
    // The rate comes out of a global that GetBTW sets. In the default rounding mode a half goes to
    // the even number, so 6.5 becomes 6 and 5.5 becomes 6.
    return int(std::nearbyint(HuidigBTWPercentage));
}

bool frmBalans1New::IsBeginWaardeBedragNegatief() {
    // Text that is not a number converts to 0, so account 0 is then looked up.
    return BoekingOpzoeken::IsMinRekening(HuidigRekeningNummer.trimmed().toDouble());
}

// Works out the VAT amount for the code and warns about a code that is unusual for the line,
// without refusing it. GetBTW runs first because it sets the rate that everything below uses. The
// row's date is stored before that call.
void frmBalans1New::ControleerBTWCode(int code) {
    HuidigeBoekingsDatum = Cel(Datum);
    auto rs = btw_.GetBTW(code);
    if (code == 0) {
        ZetCel(BTW, QStringLiteral("0"));
        ZetCel(BTWBed, BedragTekst({}));
    }
    // A code the VAT table does not hold gives no VAT amount and no message.
    if (code != 0 && (!rs || !rs->IsOpen() || rs->RecordCount() == 0)) return;
    const QString soort = Soort();
    // If the amount cell cannot be read, the last accepted amount is used.
    const auto bedrag = LeesBedrag(Cel(Bedrag)).value_or(HuidigBedrag);
    const auto deel = BoekingRegels::BtwDeel(bedrag, HuidigBTWPercentage);
    auto tarief = [&] { groen("Het BTW-percentage is " + QLocale().toString(HuidigBTWPercentage) + "."); };
    if (soort == QLatin1String("I") || soort == QLatin1String("V")) {
        const bool inkoop = soort == QLatin1String("I");
        const QString eigen = inkoop ? QStringLiteral("C") : QStringLiteral("D");
        // A line on the other kind's collective account gets no VAT here, and its cells stay as
        // they are.
        if (!HuidigeSubAdmin.isEmpty() && HuidigeSubAdmin != eigen) return;
        const bool verwacht =
            code == 0 || (inkoop ? BoekingRegels::IsVoorbelasting(code) : BoekingRegels::IsAfTeDragen(code));
        const bool ander = inkoop ? BoekingRegels::IsAfTeDragen(code) : BoekingRegels::IsVoorbelasting(code);
        if (verwacht) {
            // Code 0 must also clear the rate, or the message below would name a percentage while
            // the VAT amount is nil.
            if (LeesGetal(Cel(BTW)).value_or(-1) == 0) HuidigBTWPercentage = 0;
            // In purchase and sales journals the VAT gets the opposite sign of the amount's VAT
            // part: a part of 21,00 is written as -21,00. In kind N below it keeps its sign.
            ZetCel(BTWBed, BedragTekst(-(code == 0 ? platform::Bedrag() : deel)));
            tarief();
        } else if (ander) {
            // A code without a rate falls back to 0 in the cell. With a rate the VAT is still
            // filled in and only the warning shows that the code is unusual.
            if (HuidigBTWPercentage == 0) ZetCel(BTW, QStringLiteral("0"));
            ZetCel(BTWBed, BedragTekst(-deel));
            groen(inkoop ? QStringLiteral("Let op: deze BTW-Code is doorgaans ongeldig voor Crediteuren")
                         : QStringLiteral("Let op: deze BTW-Code is doorgaans ongeldig voor Debiteuren"));
        }
    } else if (soort == QLatin1String("N")) {
        if (HuidigeSubAdmin == QLatin1String("D") || HuidigeSubAdmin == QLatin1String("C")) return;
        // In this journal the account's kind takes the place of the journal's: O and V expect VAT
        // to be paid, K, A and P expect input tax. Any other kind returns with the cells
        // unchanged.
        const QString rs_ = HuidigeRekeningSoort.trimmed().toUpper();
        const bool afdracht = rs_ == QLatin1String("O") || rs_ == QLatin1String("V");
        const bool voorbelasting =
            rs_ == QLatin1String("K") || rs_ == QLatin1String("A") || rs_ == QLatin1String("P");
        if (!afdracht && !voorbelasting) return;
        if (code == 0) {
            ZetCel(BTW, QStringLiteral("0"));
            ZetCel(BTWBed, BedragTekst({}));
            MDIForm1::Instance().VerwijderMededeling();
            return;
        }
        if (HuidigBTWPercentage == 0) ZetCel(BTW, QStringLiteral("0"));
        ZetCel(BTWBed, BedragTekst(HuidigBTWPercentage == 0 ? platform::Bedrag() : deel));
        const bool inGroep =
            afdracht ? BoekingRegels::IsAfTeDragen(code) : BoekingRegels::IsVoorbelasting(code);
        // The amount has already been written at this point. A missing VAT account or a code from
        // the other group changes the message, not the calculation.
        if (HuidigBTWRekening == 0 || !inGroep) {
            if (rs_ == QLatin1String("O")) MSHFlexGrid1->setFocus();
            groen(QStringLiteral("Let op de BTW-Code."));
        } else {
            tarief();
        }
    }
}

// --- Up and Esc ----------------------------------------------------------------------------------

void frmBalans1New::OmhoogOfEsc(int KeyCode) {
    // Closes the go-to box if it is open; otherwise it puts the current cell back from the saved
    // copy and steps back one column. HuidigeKolom changes halfway through, because
    // BepaalVolgendeKolom sets it to the column stepped to.
    if (KeyCode == GridToetsen::vbKeyUp && HuidigeKolom == 1) HuidigeActie.clear();
    if (Text3_->isVisible()) {
        const auto n = LeesGetal(Cel(Regel).trimmed());
        if (!n) {
            Text3_->setFocus();
            return;
        }
        if (MDIForm1::Instance().PanelTekst(3) == QLatin1String("De F10-functie werkt hier niet."))
            MDIForm1::Instance().VerwijderMededeling();
        // The full list replaces the found rows, so the line number was read beforehand. The
        // cursor goes to the first row with that number or a higher one: looking for 12 among 11
        // and 14 lands on 14.
        ToonBoekingsRegels();
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
            if (const auto m = LeesGetal(MSHFlexGrid1->TextMatrix(r, Regel)); m && *m >= *n) {
                HuidigeGridRij = r;
                MSHFlexGrid1->SetRow(r);
                break;
            }
        Text3_->hide();
        Label3_->hide();
        ToonRegelNummer(Cel(Regel));
        Label1[2]->hide();
        ListView6->hide();
        MSHFlexGrid1->setFocus();
        return;
    }
    auto bewaard = [](int k) { return GridRegelWaarden.value(k); };
    const bool nieuw = Cel(Regel).isEmpty();
    // The cells are restored before the step in the account, relation and document columns, since
    // VorigeKolom reads the relation to choose its target. From the cost centre on they are
    // restored after it, so that it still sees the amount as typed.
    switch (HuidigeKolom) {
    case Reken:
        ToonSaldoLabel();
        Label1[2]->clear();
        ListView6->hide();
        ZetCel(Reken, bewaard(Reken));
        ZetCel(NaamRekening, bewaard(NaamRekening));
        // On a new line these hold the zeros that VolgendeKolomNaRekening filled in, so they are
        // emptied again with the account.
        if (nieuw) {
            ZetCel(Relat, {});
            ZetCel(Bedrag, {});
        }
        BepaalVolgendeKolom(KeyCode);
        break;
    case NaamRekening:
        HuidigeKolom = 1;
        zijSprong_ = 1;
        break;
    case Relat:
        ZetCel(Doknr, bewaard(Doknr));
        ZetCel(Relat, bewaard(Relat));
        // The name belongs to the account cell, which stays as typed.
        if (Cel(Reken) == bewaard(Reken)) ZetCel(NaamRekening, bewaard(NaamRekening));
        ListView4->clear();
        ListView4->hide();
        ListView2->hide();
        dblOpenstaandSaldo = {};
        BepaalVolgendeKolom(KeyCode);
        break;
    case Doknr:
        ZetCel(Doknr, bewaard(Doknr));
        if (Cel(Relat).isEmpty()) ZetCel(Relat, QStringLiteral("0"));
        // A line with a relation closes its invoice panels and returns to the relation. Without
        // one the saved relation comes back first; on a new line it is emptied, so VorigeKolom
        // finds nothing there and goes to the account.
        if (LeesGetal(Cel(Relat)).value_or(0) != 0) {
            ListView5->clear();
            ListView5->hide();
            WisListview2();
            ListView2->hide();
        } else {
            ZetCel(Relat, bewaard(Relat));
            ZetCel(NaamRekening, bewaard(NaamRekening));
            if (nieuw) {
                GridRegelWaarden[Doknr].clear();
                ZetCel(Relat, {});
                GridRegelWaarden[NaamRekening].clear();
            }
        }
        BepaalVolgendeKolom(KeyCode);
        ToonAllePosten = false;
        break;
    case KP:
        BepaalVolgendeKolom(KeyCode);
        ZetCel(KP, bewaard(KP));
        MDIForm1::Instance().VerwijderMededeling();
        break;
    case Datum:
        BepaalVolgendeKolom(KeyCode);
        ZetCel(Datum, bewaard(Datum));
        if (AdminKostPlaats.trimmed() == QLatin1String("N")) MSHFlexGrid1->SetCol(Datum);
        break;
    case Bedrag:
        BepaalVolgendeKolom(KeyCode);
        ZetCel(Bedrag, bewaard(Bedrag));
        // The balance display is refreshed after the saved amount is back in the cell. The Esc
        // code is passed for Up as well.
        ToonSaldoEnCorrectie(GridToetsen::vbKeyEscape);
        break;
    case BTW:
        BepaalVolgendeKolom(KeyCode);
        ZetCel(BTW, bewaard(BTW));
        ZetCel(BTWBed, bewaard(BTWBed));
        if (const auto b = LeesGetal(Cel(BTW)); (b && *b == 0) || Cel(BTW).isEmpty())
            ZetCel(BTW, QStringLiteral("0"));
        ToonSaldoEnCorrectie(GridToetsen::vbKeyEscape);
        MDIForm1::Instance().VerwijderMededeling();
        break;
    case BTWBed:
        BepaalVolgendeKolom(KeyCode);
        ZetCel(BTWBed, bewaard(BTWBed));
        ZetCel(BTW, bewaard(BTW));
        // Column 8 is the VAT code and 7 the amount. Only a VAT account with a filled VAT amount
        // passes over the code cell; there the code is taken from the account.
        if (Cel(BTWBed).isEmpty()) {
            HuidigeKolom = 8;
        } else if (!IsBtwRekening(Cel(Reken))) {
            HuidigeKolom = 8;
        } else {
            ZetCel(MSHFlexGrid1->Col(), Cel(Bedrag));
            if (const auto code = Opzoeken::BtwCodeVanRekening(LeesGetal(Cel(Reken)).value_or(0)))
                ZetCel(BTW, QString::number(*code));
            HuidigeKolom = 7;
        }
        break;
    case Omschrijving:
        BepaalVolgendeKolom(KeyCode);
        // HuidigeKolom is already the column stepped to, the amount or the VAT amount. On a new
        // line the saved texts of the cells behind it are dropped, so they cannot come back later;
        // the size test guards against a short copy.
        if ((HuidigeKolom == 7 || HuidigeKolom == 9) && nieuw)
            for (int k : {Omschrijving, BTWBed, BTW})
                if (k < GridRegelWaarden.size()) GridRegelWaarden[k].clear();
        ToonSaldoEnCorrectie(GridToetsen::vbKeyEscape);
        break;
    default:
        BepaalVolgendeKolom(KeyCode);
        break;
    }
    // A copy is passed, so the caller's key code stays unchanged. After Up in the account cell
    // HuidigeKolom is 0, and OverigeToetsen then treats the same key as row navigation. Esc
    // matches none of its branches.
    int code = KeyCode;
    OverigeToetsen(code, 0);
}

// --- the other keys ------------------------------------------------------------------------------

void frmBalans1New::OverigeToetsen(int& KeyCode, int /*Shift*/) {
    // The tests below are separate and not an else chain, so one key can pass several of them.
    // Navigation in column 0, for example, first updates the line number and then reaches its own
    // branch.
    auto* g = MSHFlexGrid1;
    const bool navigatie = KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown ||
                           KeyCode == GridToetsen::vbKeyPageUp || KeyCode == GridToetsen::vbKeyPageDown ||
                           KeyCode == GridToetsen::vbKeyHome || KeyCode == GridToetsen::vbKeyEnd;
    if (navigatie && HuidigeKolom == 0) {
        // The period list message and the one about the journal balance stay in view while moving
        // through the rows; other messages are removed.
        if (!MDIForm1::Instance().PanelTekst(3).startsWith(QLatin1String("De administraties")) &&
            MDIForm1::Instance().PanelTekst(3) != QLatin1String(frmBoekhouding::MeldingDagboekSaldo))
            MDIForm1::Instance().VerwijderMededeling();
        HuidigRegelNummer = Cel(Regel);
        clsmshflexgrid.blnKeyCode = true;
        // When the last row holds a saved line, an empty row is added below it, so there is always
        // a place to enter a new line.
        if (Rij() == g->Rows() - 1 && !Cel(Regel).isEmpty()) g->AddItem(QString());
        ToonRegelNummer(Cel(Regel), Text3_->isVisible());
        if (Cel(BTWBed) == QLatin1String("0")) ZetCel(BTWBed, BedragTekst({}));
    }
    if (KeyCode == GridToetsen::vbKeyPageUp && Rij() > 1 && HuidigeKolom > 0) {
        if (HuidigeKolom == Relat) {
            // The relation is not copied from the row above but looked up: the previous one booked
            // on the same account in this journal. A saved line searches from its own number, a
            // new line from the number above it.
            const QString regel = Cel(Regel);
            const bool opgeslagen = !regel.isEmpty() && regel != QLatin1String("0");
            const auto n = LeesGetal(opgeslagen ? regel : CelBoven(Regel));
            const auto rek = LeesGetal(Cel(Reken));
            if (n && rek) {
                const auto rel = Opzoeken::VorigeRelatie(HuidigDagboek.value(0).trimmed(), *rek, *n);
                if (rel && (opgeslagen || regel.isEmpty())) ZetCel(Relat, QString::number(*rel));
            }
        } else {
            ZetCel(HuidigeKolom, CelBoven(HuidigeKolom));
            if (HuidigeKolom == Doknr) {
                // A document whose lines add up to nil is complete, so the next number is
                // proposed: a copied 17 with sum 0 becomes 18. A document still open keeps its
                // number.
                if (const auto doc = LeesGetal(Cel(Doknr)))
                    if (Opzoeken::DocumentSom(HuidigDagboek.value(0).trimmed(), *doc) == 0)
                        ZetCel(Doknr, QString::number(*doc + 1));
            }
        }
        clsmshflexgrid.fg_EnterCell();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEnd && HuidigeKolom == 0) g->SetRow(g->Rows() - 1);
    if (KeyCode == GridToetsen::vbKeyRight && HuidigeKolom == 0) MagDoorgaan = false;
    if (KeyCode == GridToetsen::vbKeyPageDown) {
        switch (HuidigeKolom) {
        case Reken: {
            ZetCel(Reken, GridRegelWaarden.value(Reken));
            clsmshflexgrid.fg_EnterCell();
            // Down goes through the whole handler again and opens the account picker on the
            // restored account. The local variable keeps the caller's key code at Page Down.
            int neer = GridToetsen::vbKeyDown;
            MSHFlexGrid1_KeyDown(neer, 0);
            break;
        }
        case Relat:
            // The open invoices of every relation of the kind, unless the relation was changed
            // (an empty cell counts as 0): then the line's relation comes back.
            ToonAllePosten = false;
            if (LeesGetal(Cel(Relat)).value_or(0) != LeesGetal(GridRegelWaarden.value(Relat)).value_or(0)) {
                ZetCel(Relat, GridRegelWaarden.value(Relat));
                clsmshflexgrid.fg_EnterCell();
            } else {
                ToonListview2();
            }
            break;
        case Doknr:
            if (Cel(Relat).isEmpty()) ZetCel(Relat, QStringLiteral("0"));
            if (Cel(Doknr).isEmpty()) ZetCel(Doknr, QStringLiteral("0"));
            HuidigRelatieNummer = LeesGetal(Cel(Relat)).value_or(0);
            // Page Down lists only the open invoices; Down in this same column sets the flag to
            // true and lists them all.
            ToonAllePosten = false;
            ToonListview2();
            break;
        case Bedrag: {
            const QString soort = Soort();
            // A debtor's or creditor's line takes the balance of the invoice beside it.
            if (HuidigeSubAdmin == QLatin1String("C") || HuidigeSubAdmin == QLatin1String("D")) {
                // The line settles the invoice, so its balance is negated: an open 121,00 gives
                // -121,00. With no invoice shown, or nothing open, the saved amount comes back.
                if (ListView5->topLevelItemCount() > 0 && !dblOpenstaandSaldo.IsNul())
                    ZetCel(Bedrag, BedragTekst(-dblOpenstaandSaldo));
                else
                    ZetCel(Bedrag, GridRegelWaarden.value(Bedrag));
                clsmshflexgrid.fg_EnterCell();
                break;
            }
            HuidigeBTWCode = int(Opzoeken::BtwCodeVanRekening(LeesGetal(Cel(Reken)).value_or(0)).value_or(0));
            // Loads the rate of the account's VAT code into HuidigBTWPercentage, which the VAT
            // calculation below needs.
            if (HuidigeBTWCode != 0) btw_.GetBTW(HuidigeBTWCode);
            if (soort == QLatin1String("B") || inkoopOfVerkoop(soort)) {
                if (!Cel(Bedrag).isEmpty() && !LeesBedrag(Cel(Bedrag))) break;
                if (IsRelatieRegelOpGewoneRekening()) break;
                if (HuidigeSubAdmin.isEmpty() && HuidigeBTWCode == 0) {
                    const auto b = LeesBedrag(Cel(Bedrag));
                    // A filled amount is reduced by the document's sum, which is held in cents:
                    // 100,00 with a sum of 4000 becomes 60,00. An empty or nil amount takes the
                    // journal balance.
                    if (b && !b->IsNul()) {
                        const auto som = Opzoeken::DocumentSom(HuidigDagboek.value(0).trimmed(),
                                                               LeesGetal(Cel(Doknr)).value_or(0));
                        ZetCel(Bedrag, BedragTekst(*b - platform::Bedrag::Centen(som.value_or(0))));
                    } else {
                        ZetCel(Bedrag, BedragTekst(DagboekSaldo));
                    }
                } else if (HuidigeSubAdmin.isEmpty() && inkoopOfVerkoop(soort)) {
                    // Index 0 is the creditors' collective account and 1 the debtors'. The amount
                    // for this VAT account is the VAT part of what the document has on that
                    // collective account, with the sign reversed.
                    const qint64 verz = CenDSubAdminRekening[soort == QLatin1String("I") ? 0 : 1];
                    const qint64 G =
                        Opzoeken::DocumentSomOpRekening(soort, verz, LeesGetal(Cel(Doknr)).value_or(0));
                    ZetCel(Bedrag, BedragTekst(-BoekingRegels::BtwDeel(platform::Bedrag::Centen(G),
                                                                       HuidigBTWPercentage)));
                }
                clsmshflexgrid.fg_EnterCell();
            }
            break;
        }
        case Omschrijving:
            if (ListView5->topLevelItemCount() > 0) ZetCel(Omschrijving, strPostOmschrijving.trimmed());
            break;
        default:
            break;
        }
    }
    if (KeyCode == GridToetsen::vbKeyDown) {
        switch (HuidigeKolom) {
        case Regel:
            if (Cel(BTWBed) == QLatin1String("0")) ZetCel(BTWBed, BedragTekst({}));
            break;
        case Reken:
            RegelOpen = true;
            if (Text3_->isVisible()) break;
            // A # in the account cell is left out before reading the number; text that is still
            // not a number leaves VorigeRegelRekening unchanged.
            if (const auto n = LeesGetal(QString(Cel(Reken)).remove('#'))) VorigeRegelRekening = *n;
            OpenPicker(QString(SchermNaam::frmGrootboekenNew));
            break;
        case Relat: {
            const auto n = LeesGetal(Cel(Relat));
            if (!n) break;
            HuidigRelatieNummer = *n;
            const QString m =
                Opzoeken::RekeningSubAdmin(LeesGetal(Cel(Reken)).value_or(0)).value_or(QString());
            const QString soort = Soort();
            // The account's mark or the journal's kind chooses the picker, tested in the order C,
            // D, S. If neither applies, no picker opens.
            if (m == QLatin1String("C") || soort == QLatin1String("I"))
                OpenRelatiePicker(QStringLiteral("C"));
            else if (m == QLatin1String("D") || soort == QLatin1String("V"))
                OpenRelatiePicker(QStringLiteral("D"));
            else if (m == QLatin1String("S"))
                OpenRelatiePicker(QStringLiteral("S"));
            break;
        }
        case Doknr:
            if (Cel(Relat).isEmpty()) break;
            HuidigRelatieNummer = LeesGetal(Cel(Relat)).value_or(0);
            ToonAllePosten = true;
            ToonListview2();
            break;
        case KP:
            OpenPicker(QString(SchermNaam::frmKostenPlaatsNew));
            break;
        case Datum:
            if (Rij() > 1) {
                ZetCel(Datum, CelBoven(Datum));
                clsmshflexgrid.fg_EnterCell();
            }
            break;
        default:
            break;
        }
    }
    if (KeyCode == GridToetsen::vbKeyInsert) {
        if (HuidigeKolom == 0) {
            HuidigRegelNummer =
                Rij() < 2 ? QStringLiteral("1") : QString::number(LeesGetal(CelBoven(Regel)).value_or(0) + 1);
            HuidigeActie = Invoeren;
            RegelOpen = true;
        } else if (HuidigeKolom == KP) {
            OpenPicker(QString(SchermNaam::frmKostenPlaatsNew));
        }
    }
    // Delete works only from the line-number column. The handler leaves the armed line in place
    // for this key, which is how Verwijder can recognise the second press.
    if (KeyCode == GridToetsen::vbKeyDelete && HuidigeKolom == 0) Verwijder();
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, 0);
    if (KeyCode == GridToetsen::vbKeyF2) RegelOpen = false;
    if (HuidigeKolom == 0 &&
        (KeyCode == GridToetsen::vbKeyF3 || KeyCode == GridToetsen::vbKeyF10 || KeyCode == '0')) {
        if (KeyCode == GridToetsen::vbKeyF10 && Text3_->isVisible()) {
            groen(QStringLiteral("De F10-functie werkt hier niet."));
            MSHFlexGrid1->setFocus();
        } else {
            // F3 opens the box for searching, F10 and 0 for going to a line. The digit passes the
            // current line number as the starting text; F3 and F10 start empty.
            OpenZoekVak(KeyCode == GridToetsen::vbKeyF3, KeyCode == '0' ? Cel(Regel) : QString());
        }
    }
    // In the account column F9 lists the account's bookings by line and F10 by date. F10 therefore
    // has a different task here than in column 0.
    if (HuidigeKolom == 1 && (KeyCode == GridToetsen::vbKeyF9 || KeyCode == GridToetsen::vbKeyF10)) {
        HuidigeSubKnop = QStringLiteral("frmbalans1New");
        ToonListview3(KeyCode == GridToetsen::vbKeyF9 ? 1 : 2);
    }
}
