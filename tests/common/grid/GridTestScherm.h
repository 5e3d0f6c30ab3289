#pragma once
// Small host screens for the grid controller's tests, on the list screens' base: a screen of a
// given name with its columns, rows and buttons, the grid rules of the product screen of that
// name, and call-backs that record what the controller asked of them.

#include "support/TekstInMelding.h"
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"
#include "bookkeeping/vat/frmBTWIndelingNew.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "common/grid/LijstScherm.h"
#include "common/mail/frmMailBoekNew.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include "service/frmKlantenNew.h"
#include "service/frmOverZichtenNew.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

// The grid rules of the product screen a test screen stands in for ("frmRelatieKaartNew" for
// one relation's screens); none for another name.
inline const GridRegels& RegelsVanScherm(const QString& naam) {
    static const std::map<QString, const GridRegels& (*)()> schermen{
        {"frmArtikelenNew", &frmArtikelenNew::EigenGridRegels},
        {"frmBalans1New", &frmBalans1New::EigenGridRegels},
        {"frmKHVRegelsNew", &frmKHVRegelsNew::EigenGridRegels},
        {"frmMailBoekNew", &frmMailBoekNew::EigenGridRegels},
        {"frmRelatieKaartNew", &frmRelatieGrootboekKaartNew::EigenGridRegels},
        {"frmFactuurenArtikelenNew", &frmFactuurenArtikelenNew::EigenGridRegels},
        {"frmDagBoekenNew", &frmDagBoekenNew::EigenGridRegels},
        {"frmGrootboekenNew", &frmGrootboekenNew::EigenGridRegels},
        {"frmBTWIndelingNew", &frmBTWIndelingNew::EigenGridRegels},
        {"frmBTWNew", &frmBTWNew::EigenGridRegels},
        {"frmKlantenNew", &frmKlantenNew::EigenGridRegels},
        {"frmOverZichtenNew", &frmOverZichtenNew::EigenGridRegels},
    };
    static const GridRegels geen;
    const auto it = schermen.find(naam);
    return it == schermen.end() ? geen : it->second();
}

class GridScherm : public LijstScherm {
  public:
    explicit GridScherm(const QString& naam,
                        const QStringList& knoppen = {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"})
        : LijstScherm(naam, knoppen) {
        resize(800, 400);
        text3 = new QLineEdit(this);
        text3->hide();
        label3 = new QLabel(this);
        label3->hide();
    }

    // A list grid: the given columns (alignment 1 text, 7 numbers; width 1200 twips; edit limit
    // from `lengtes`) and as last column the row's key "ID"; `rijen` fill it when it loads.
    void Declareer(const QStringList& koppen, const QList<int>& uitlijning, const QList<int>& lengtes = {}) {
        kolommen.clear();
        for (int c = 0; c < koppen.size(); ++c)
            kolommen.push_back({koppen[c], 1200, uitlijning.value(c, 1), lengtes.value(c, 0)});
        kolommen.push_back(SleutelKolom({}));
    }
    std::span<const LijstKolom> Kolommen() const override { return kolommen; }

    const GridRegels& SchermRegels() const override { return RegelsVanScherm(objectName()); }
    QString HostTag() const override { return tag; }
    int cpZijSprong() const override { return zijSprong; }
    void MSHFlexGrid1_KeyDown(int& KeyCode, int) override { toetsen.push_back(KeyCode); }
    void MSHFlexGrid1_KeyUp(int& KeyCode, int) override { toetsenOp.push_back(KeyCode); }
    void Command1_Click(int Index) override {
        klikken.push_back(Index);
        if (Index == 1 && invoerenKnop) {
            // "&Invoeren" as the list screens have it: a new row through the key engine, then the
            // grid takes the focus again.
            module1ext::HuidigeActie = "Invoeren";
            module1ext::RegelOpen = true;
            module1ext::TypenToegestaan = true;
            clsmshflexgrid.Tb_KeyDown(45, 0);
            MSHFlexGrid1->setFocus();
        }
    }
    void VulCombo1(QComboBox* cb) override {
        cb->clear();
        cb->addItems(comboItems);
    }
    void Combo1_KeyDown(int KeyCode, int, QComboBox*) override { comboToetsen.push_back(KeyCode); }
    void HaalRelatieGegevensOp() override { ++opgehaald; }
    void HaalDebiteurGegevensOp(int) override { ++opgehaald; }
    QLineEdit* Text3() override { return text3; }
    QLabel* Label3() override { return label3; }

    QStringList Kolom(int c) const {
        QStringList out;
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
            out << MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }

    std::vector<LijstKolom> kolommen;
    std::vector<QStringList> rijen;
    QString tag;
    int zijSprong = 1;
    bool invoerenKnop = false; // "&Invoeren" starts a new row
    QStringList comboItems;
    std::vector<int> toetsen, toetsenOp, klikken, comboToetsen;
    int opgehaald = 0;
    QLineEdit* text3 = nullptr;
    QLabel* label3 = nullptr;

  protected:
    // The tests set the screen state themselves, before or after opening: the load keeps it.
    module1ext::SchermStatus Status() const override {
        using namespace module1ext;
        return {ComboKolom, LijstModus,        RegelOpen,      HuidigeActie, MagDoorgaan,
                ZoekTekst,  EersteInvoerKolom, EnterDoorgeven, SluitNaKeuze};
    }
    void Scherm_Load() override {
        VulRijen(rijen);
        // The rows as given, also a list without any (only its header row).
        MSHFlexGrid1->SetRows(int(rijen.size()) + 1);
        MSHFlexGrid1->SetRow(std::min(1, MSHFlexGrid1->Rows() - 1));
        MSHFlexGrid1->SetCol(0);
    }
    // The grid's size stays fixed, whatever the screen's: page moves count rows by it.
    void SchikKnoppen() override {
        MSHFlexGrid1->setGeometry(0, 0, 800, 300);
        for (int i = 0; Knop(i); ++i)
            Knop(i)->setGeometry(i * 100, 320, 90, 30);
    }
};

// Base of the grid tests: the bookkeeping product's main window and one host screen at a time.
class GridTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = "frmBoekhouding";
        MDIForm1::Instance().show();
        MDIForm1::Instance().activateWindow();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        module1ext::ComboKolom = -1;
    }
    void TearDown() override {
        scherm.reset();
        SuiteTest::TearDown();
    }

    // Opens a host screen as its menu would: state first, then the grid, then the screen.
    GridScherm& Open(const QString& naam, const QStringList& koppen, const QList<int>& uitlijning,
                     const QList<QStringList>& rijen, const QList<int>& lengtes = {},
                     const QStringList& knoppen = {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
        scherm = std::make_unique<GridScherm>(naam, knoppen);
        scherm->Declareer(koppen, uitlijning, lengtes);
        scherm->rijen = {rijen.begin(), rijen.end()};
        scherm->Show();
        scherm->clsmshflexgrid.fg_GotFocus();
        return *scherm;
    }

    clsFlexgridTest& C() { return scherm->clsmshflexgrid; }
    platform::FlexGrid& G() { return *scherm->MSHFlexGrid1; }
    QLineEdit* Box() { return C().EditBox(); }
    void Toets(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Box(), key, mods);
    }
    void Typ(const QString& tekst) {
        for (QChar ch : tekst)
            QTest::keyClick(Box(), ch.toLatin1());
    }
    QString Paneel() { return MDIForm1::Instance().PanelTekst(3); }

    std::unique_ptr<GridScherm> scherm;
};

