#pragma once
// The booking screen of one journal (HuidigDagboek): a grid with one row per booking line and an
// empty row for a new one, typed cell by cell and confirmed with Enter; Enter in the description
// saves the line through the booking store together with the journal balance and the totals of
// the accounts it touches, in one transaction. Pickers (accounts, relations, cost centres) write
// their choice back into the current row. The screen closes only while the journal balance
// allows it. Rules without a window are in BoekingRegels; saving and deleting in
// frmBalans1New_Opslaan.cpp, the go-to-line and search box in frmBalans1New_Zoeken.cpp.
//
// Booking entry:
// - Screen: `frmBalans1New` (a `LijstScherm` with the buttons "&Afsluiten", "&Invoeren",
//   "&Verwijderen") is the booking screen of the journal in `HuidigDagboek`; the journal list opens
//   it by name. Its columns are the `Kolom` enum (0 line number to 10 description, 11 the hidden row
//   key). The grid controller hands it Enter, Up, Esc and the other keys through
//   `MSHFlexGrid1_KeyDown`; the column order is `BepaalVolgendeKolom` with `cpZijSprong`. The saved
//   row is the controller's `GridRegelWaarden` (`OudeRegelTeksten`). Files: the screen, fill and side
//   lists (`frmBalans1New.cpp`), the key handler and the line rules (`_Invoer.cpp`), saving, deleting
//   and closing (`_Opslaan.cpp`), the go-to-line and search box (`_Zoeken.cpp`; the digit 0 in column
//   0 opens it, while a digit 1-9 in column 0 of the empty new line begins the line as Enter does and
//   goes on into its account cell). The date cell takes typed dashes at its dash places (a dash after
//   one digit of day or month adds the leading zero). Rules that need no window are `BoekingRegels`
//   (date completion, period text, the VAT part on cents rounded half away from zero, the amount
//   limit, the VAT groups, the delete test).
// - Saving: Enter in the description takes the row into the booking-line globals
//   (`LeesBoekingsRegelUitGrid`, which refuses a cost centre that `TABELJ` does not hold) and runs
//   the store's write, `frmBoekhouding::BerekenDagboeksaldo` and `PasGrootBoekRekeningenaan` (both
//   report failure) in one transaction; a failure rolls back, puts `DagboekSaldo`, the line number
//   and the grid's number cells back and says why in red. After an insert every other row whose
//   number moved shows its new number (the controller's Insert has already raised the last row).
//   Delete (twice, on the line it was armed on) removes the line, renumbers the later lines and
//   recomputes balance and totals in one transaction. Line numbers are 64-bit throughout.
// - Pickers: the ledger, relation and cost-centre screens open non-modal; the shared grid values
//   their loads set (`GridKolomIndex`, `TypenToegestaan`, `LijstModus`, `EnterDoorgeven`) are this
//   screen's again when its grid gets the focus, so typed text never lands in another cell. They call
//   `PastdezeRekeninginditDagboek`, `IsheteenBTWRekening`, `ToonRekeningSaldo`,
//   `ListViewColumnHeaders4` and `ToonListview3` by name (`Q_INVOKABLE`).
// - Search box: F3 in column 0 searches the journal `ZoekVertraging` ms after the last key (tests set
//   0 and call `ZoekNu`); a newer key makes a pending or running search stale. The store binds the
//   word with `%` and `_` escaped and matches dates and amounts as the grid shows them.
// - Lines by journal and number: a change and a delete address the line by journal (`S`) and number;
//   a number that is another journal's line is refused with "Regel n hoort niet bij dagboek X." and
//   nothing changes. The controller's Insert does not raise the booking grid's numbers: the save
//   numbers the rows (a line inserted above a journal's first line takes that line's number), so an
//   abandoned insert leaves nothing to put back.
// - Look-ups: what the key handlers, the save and the delete ask of the administration are the named
//   look-ups of `BoekingOpzoeken` beside the store (each written once, every value bound; an
//   account's existence and mark, a VAT account and a relation's existence and name it takes from
//   `GrootBoeken`, `BTW` and `RelatieKlasse`); the delete
//   with its renumbering and the opening-balance carry are `MutatieSql::VerwijderRegel` and
//   `MutatieSql::NeemBeginBalansOver`. `_Invoer.cpp` and `_Opslaan.cpp` hold keys and cells only.
// - Entry limits: a line on a debtors', creditors' or sub-administration account always goes through
//   the relation column and is not saved without a relation; a digit or character that would pass a
//   column's width is refused with "In deze kolom passen niet meer dan n cijfers/tekens." (the grid
//   controller, for every grid). Keys carry whole characters (code points, `platform::TekenTekst`);
//   every cut to a width keeps whole characters (`platform::KnipOpBreedte`; the schema's cut of text
//   columns counts code points, as SQLite does: `platform::KnipOpTekens`). A minus typed before the
//   digits of an amount starts a negative amount in every amount column.
// - Closing: the close button, Esc on the new-line row and the unload recompute the balance; the
//   opening-balance journal carries each account's sum of its lines without relation kind into
//   `BedragV` once, and only when the close is allowed.
//
// Screens as they open:
// - Account picker: in the booking screen's ledger picker every letter typed narrows the search on
//   the description (`ZoekInKiezer`, the letters since the picker opened); a letter is never a
//   button's key there, and its release is kept from the grid controller. While a picker is in view
//   the booking grid's edit box hands the keyboard to it.
// - Booking screen window: `frmBalans1New` is as wide as its journal layout (columns plus 240, times
//   1.02) and as high as the work area allows; the height beyond the design goes to the grid. The
//   go-to box has a row of its own above the labels.
// - Booking screen opening: a screen opened on a journal's new line goes on to the account cell (the
//   line-number column's Enter, given once the event loop runs, unless a key came first); the period
//   text and the caption name the booking period, not the report period.

#include "bookkeeping/bookings/ZijLijsten.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/vat/BTW.h"
#include "common/grid/LijstScherm.h"
#include "platform/Bedrag.h"

#include <QTimer>
#include <array>

class QLabel;
class QLineEdit;
class QTreeView;
class QTreeWidget;

class frmBalans1New : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom {
        Regel,
        Reken,
        NaamRekening,
        Relat,
        Doknr,
        KP,
        Datum,
        Bedrag,
        BTW,
        BTWBed,
        Omschrijving,
        ID,
        AantalKolommen
    };

    frmBalans1New();

    // --- controls ---------------------------------------------------------------------------
    std::array<QLabel*, 4> Label1{};
    QLabel* Label3_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QTreeView* ListView2 = nullptr;   // open invoices of the line's relation or of its kind
    QTreeWidget* ListView3 = nullptr; // bookings of one account
    QTreeWidget* ListView4 = nullptr; // the line's relation
    QTreeWidget* ListView5 = nullptr; // state of one invoice
    QTreeWidget* ListView6 = nullptr; // balance of one account

    // --- GridHost ---------------------------------------------------------------------------
    std::span<const LijstKolom> Kolommen() const override;
    int cpZijSprong() const override { return zijSprong_; }
    QString HostTag() const override { return QStringLiteral("F3 Is actief"); }
    QLineEdit* Text3() override { return Text3_; }
    QLabel* Label3() override { return Label3_; }
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // Characters typed in the grid's edit box, before the box takes them (0: swallowed).
    void Form_KeyPress(int& KeyAscii);

    // --- services the pickers call by name ----------------------------------------------------
    Q_INVOKABLE bool PastdezeRekeninginditDagboek(double rekening, int* teller);
    Q_INVOKABLE bool IsheteenBTWRekening();
    Q_INVOKABLE void ToonRekeningSaldo(double rekening);
    Q_INVOKABLE void ListViewColumnHeaders4();
    Q_INVOKABLE void ToonListview3(int volgorde); // 1 by line, 2 by date
    // The open invoices of HuidigRelatieNummer (0, or opened from the relation column: every
    // relation of the line's kind), open ones or all by ToonAllePosten.
    void ToonListview2();

    // Whether the opening value of HuidigRekeningNummer is entered as negative: its PlusofMin
    // mark is "-" (blanks aside). No row, no mark or any other mark: no.
    bool IsBeginWaardeBedragNegatief();

    // --- grid ---------------------------------------------------------------------------------
    void ZetGridKolommen();
    void ZetZoekGridKolommen();
    void ToonBoekingsRegels();
    void ToonSaldoEnCorrectie(int KeyCode);
    void BepaalVolgendeKolom(int KeyCode);
    // Invoice balance of a purchase or sales journal (F5 in column 0).
    void ControleerFacturenInEvenwicht();
    // The go-to-line and search box: Enter in the grid while the box is open.
    void GaNaarGevondenRegel(qint64 regel);

    // State a test or another screen may read.
    int intEnterTeller = 0;
    bool blnIsBTWRekening = false;
    platform::Bedrag dblOpenstaandSaldo; // the balance of the invoice picked or shown beside the line
    QString strPostOmschrijving;         // its description
    // The line the first Delete press was accepted on ("" when none is armed).
    QString VerwijderKlaarRegel() const { return verwijderKlaar_; }
    // Milliseconds the search box waits after the last key before it searches.
    static inline int ZoekVertraging = 250;
    // Runs a search the box still has pending at once (tests, Enter in the box).
    void ZoekNu();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    bool Form_QueryUnload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The screen's designed height in twips, with a row for the go-to box above the labels.
    static constexpr int OntwerpHoogte = 8175 + 300;
    // The fixed frame for the journal layout and the main window's work area.
    void PasGrootteAan();
    // A side list's columns at their contents, and the list as large as it needs.
    void PasLijstAan(QTreeWidget* lijst);

    // Cells of the current row.
    QString Cel(int kolom) const;
    void ZetCel(int kolom, const QString& tekst);
    QString CelBoven(int kolom) const;
    int Rij() const;
    QString Soort() const;
    QWidget* Venster2() { return this; }

    // Enter, column by column, and the save.
    void Enter();
    void EnterRekening();
    void EnterRelatie();
    void EnterDocument();
    void EnterKostenPlaats();
    void EnterDatum();
    void EnterBedrag();
    void EnterBTWCode();
    void EnterBTWBedrag();
    void BewaarRegel();
    void OmhoogOfEsc(int KeyCode);

    // The column order (BepaalVolgendeKolom) in steps; soort and letter are the journal's kind and
    // the account's sub-administration as they stood when the key came.
    // The column the grid goes to next, and how the controller jumps there (cpZijSprong).
    void GaNaarKolom(int kolom, int sprong);
    // The row's VAT code 0 and its VAT amount nil.
    void ZetBtwOpNul();
    // Enter in kolom: sets the next column; false when the grid must not enter it (a relation
    // picker opened, or a column without a next one).
    bool VolgendeKolomNaEnter(int kolom, const QString& soort, const QString& letter);
    // Enter in the account: relation or document next, by journal kind, sub-administration and balance.
    void VolgendeKolomNaRekening(const QString& soort, const QString& letter);
    // Enter in the relation: false after opening the picker for an unknown debtor or creditor.
    bool VolgendeKolomNaRelatie(const QString& soort, const QString& letter);
    // Enter in the amount: VAT code or description next, with the VAT cells and description filled.
    void VolgendeKolomNaBedrag(const QString& soort, const QString& letter);
    // Up or Esc in kolom: sets the column before it (the caller enters it on Up).
    void VorigeKolom(int kolom, const QString& soort, const QString& letter);
    // Up or Esc in the description: amount, VAT code or VAT amount before it; a VAT account's VAT
    // cells back as the row was saved.
    void VorigeKolomVanOmschrijving(const QString& soort, const QString& letter);
    void OverigeToetsen(int& KeyCode, int Shift);
    void Verwijder();
    bool VerwijderBoekingsRegel();

    // Rules the Enter steps call.
    bool ControleerRekening();
    bool VulRekeningNaamIn();
    void BepaalSubAdminVanRekening();
    void BepaalTegenRekening();
    void VerbergNullen();
    void VulVerzamelRekeningAan();
    void VulRekeningAan();
    void BepaalRelatieNummer();
    void BepaalDocumentNummer();
    void ControleerFactuurNummerRelatie();
    void ControleerBTWCode(int code);
    int BerekenBTWPercentage(int code);
    bool LeesBoekingsRegelUitGrid();
    void BepaalNieuwRegelNummer();
    bool IsRelatieRegelOpGewoneRekening();
    bool IsBtwRekening(const QString& rekening) const;
    void ToonListview5();
    void ToonListview4(qint64 relatie);
    void ListViewColumnHeaders2();
    void ListViewColumnHeaders3();
    void ListViewColumnHeaders5();
    void ListViewColumnHeaders6();
    void KiesPost();
    // The open-invoices list's item under its cursor (nullptr: none), and the list emptied.
    const ZijLijsten::Item* HuidigePost() const;
    void WisListview2();
    void ListView2_KeyDown(int KeyCode);
    void ListView2_KeyUp(int KeyCode);
    void SluitListview3();
    void VerbergLijsten();
    void ToonPeriodeTekst();
    void Kleur(int kolom, bool onzichtbaar);
    void ToonRegelNummer(const QString& nummer, bool inLabel2 = false);
    void ToonSaldoLabel();
    void OpenPicker(const QString& naam);
    void OpenRelatiePicker(const QString& soort);
    static void GeefKarakterAanRelatieLijst(Form* lijst, int karakter);

    // Closing.
    bool MagSluiten();
    void DraagBeginBalansOver();

    // Search box.
    void OpenZoekVak(bool zoeken, const QString& tekst);
    void SluitZoekVak();
    void Text3_KeyDown(int KeyCode);
    bool Text3_KeyPress(QChar teken);
    void Zoek(const QString& woord);
    bool NaarRegelModus() const;

    // What the open-invoices list shows: its items, each row's texts made as it is drawn.
    class PostenModel;
    PostenModel* posten_ = nullptr;
    mutatieboeken mutatie_;
    ::BTW btw_;
    int zijSprong_ = 1;
    bool naarRekening_ = false; // opened on the new line: the keyboard goes on to its account cell
    QString periodeTekst_;      // the period message the opening showed
    QString verwijderKlaar_;
    QTimer zoekTimer_;
    QString zoekWoord_;
    quint64 zoekGeneratie_ = 0;
    bool boxFilter_ = false;
};
