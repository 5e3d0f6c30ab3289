#pragma once
// Small host screens for the grid controller's tests: a form of a given name with a grid, a
// button bar and call-backs that record what the controller asked of them.

#include "common/grid/clsFlexgridTest.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class GridScherm : public Form, public GridHost {
  public:
    explicit GridScherm(const QString& naam,
                        const QStringList& knoppen = {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"})
        : Form(naam) {
        resize(800, 400);
        MSHFlexGrid1 = new platform::FlexGrid(this);
        MSHFlexGrid1->setGeometry(0, 0, 800, 300);
        for (int i = 0; i < knoppen.size(); ++i) {
            auto* b = new QPushButton(knoppen[i], this);
            b->setGeometry(i * 100, 320, 90, 30);
            knoppen_.push_back(b);
        }
        text3 = new QLineEdit(this);
        text3->hide();
        label3 = new QLabel(this);
        label3->hide();
    }

    QWidget* HostWidget() override { return this; }
    QString HostTag() const override { return tag; }
    std::vector<QAbstractButton*> Command1() override { return knoppen_; }
    int cpZijSprong() const override { return zijSprong; }
    void MSHFlexGrid1_KeyDown(int& KeyCode, int) override { toetsen.push_back(KeyCode); }
    void MSHFlexGrid1_KeyUp(int& KeyCode, int) override { toetsenOp.push_back(KeyCode); }
    void Command1_Click(int Index) override { klikken.push_back(Index); }
    void VulCombo1(QComboBox* cb) override {
        cb->clear();
        cb->addItems(comboItems);
    }
    void Combo1_KeyDown(int KeyCode, int, QComboBox*) override { comboToetsen.push_back(KeyCode); }
    void HaalRelatieGegevensOp() override { ++opgehaald; }
    void HaalDebiteurGegevensOp(int) override { ++opgehaald; }
    QLineEdit* Text3() override { return text3; }
    QLabel* Label3() override { return label3; }

    // A list grid: one header row, no fixed column, the given columns (alignment 1 text, 7
    // numbers) and as last column the row's key "ID", 1 twip wide.
    void VulLijst(const QStringList& koppen, const QList<int>& uitlijning, const QList<QStringList>& rijen,
                  const QList<int>& lengtes = {}) {
        auto* g = MSHFlexGrid1;
        g->SetCols(int(koppen.size()) + 1);
        g->SetRows(int(rijen.size()) + 1);
        g->SetFixedRows(1);
        g->SetFixedCols(0);
        for (int c = 0; c < koppen.size(); ++c) {
            g->SetTextMatrix(0, c, koppen[c]);
            g->SetColAlignment(c, uitlijning.value(c, 1));
            g->SetColWidth(c, 1200);
            g->SetColData(c, lengtes.value(c, 0));
        }
        g->SetTextMatrix(0, g->Cols() - 1, "ID");
        g->SetColWidth(g->Cols() - 1, 1);
        for (int r = 0; r < rijen.size(); ++r)
            for (int c = 0; c < rijen[r].size(); ++c)
                g->SetTextMatrix(r + 1, c, rijen[r][c]);
        g->SetRow(std::min(1, g->Rows() - 1));
        g->SetCol(0);
    }

    QStringList Kolom(int c) const {
        QStringList out;
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
            out << MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }

    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    clsFlexgridTest clsmshflexgrid;
    QString tag;
    int zijSprong = 1;
    QStringList comboItems;
    std::vector<int> toetsen, toetsenOp, klikken, comboToetsen;
    int opgehaald = 0;
    QLineEdit* text3 = nullptr;
    QLabel* label3 = nullptr;

  private:
    std::vector<QAbstractButton*> knoppen_;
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
        scherm->clsmshflexgrid.SetFlexGridControl(scherm->MSHFlexGrid1, scherm.get());
        scherm->VulLijst(koppen, uitlijning, rijen, lengtes);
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
