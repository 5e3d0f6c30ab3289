#pragma once
// What a screen offers the grid controller it attaches: its identity (form name, caption, tag),
// its own grid rules (GridRegels), its button bar and the call-backs the controller makes while the user
// works the grid. Every call-back has a default that does nothing, so a screen implements only what it needs.
//
// Grid controller:
// - Host interface `GridHost` (GridHost.h): a screen derives from `Form` and `GridHost` and overrides
//   only what it needs; every call-back defaults to doing nothing. Identity: `HostWidget()`,
//   `SchermRegels()` (none by default), `HostCaption`, `HostTag` ("F3 Is actief"), `HostUnload`.
//   Controls: `Command1()` (buttons by index), `Text1`, `Text3`, `Label3`, `MSHFlexGrid3`,
//   `cpZijSprong`. Call-backs: `MSHFlexGrid1_GotFocus`, `MSHFlexGrid1_KeyDown(int& KeyCode, Shift)`,
//   `MSHFlexGrid1_KeyPress`, `MSHFlexGrid1_KeyUp`, `MSHFlexGrid1_MouseUp`, `Command1_Click`,
//   `VulCombo1(QComboBox*)`, `Combo1_KeyDown`, `HaalRelatieGegevensOp`, `HaalDebiteurGegevensOp`.

#include "common/grid/GridRegels.h"

#include <QString>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class GridHost {
  public:
    virtual ~GridHost() = default;

    // The screen's window (its objectName is the screen's name).
    virtual QWidget* HostWidget() = 0;
    // The rules the screen adds to what every grid does; the default adds none.
    virtual const GridRegels& SchermRegels() const;
    virtual QString HostCaption() const;
    // "F3 Is actief" on a screen that offers the F3 search box.
    virtual QString HostTag() const { return {}; }
    // Closes the screen (a pick that ends a picker, Esc in the first column).
    virtual void HostUnload();

    // The button bar `Command1` by index (an index may be missing: nullptr).
    virtual std::vector<QAbstractButton*> Command1() { return {}; }
    // Side-jump of the booking and relation-defaults screens.
    virtual int cpZijSprong() const { return 1; }

    virtual void MSHFlexGrid1_GotFocus() {}
    virtual void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void MSHFlexGrid1_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    // A screen with key preview sees each character typed in the edit box after the key's
    // key-down rules and before the box takes it; KeyAscii 0 keeps it from the box.
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void MSHFlexGrid1_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Command1_Click(int Index) { (void)Index; }
    virtual void VulCombo1(QComboBox* cb) { (void)cb; }
    virtual void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) {
        (void)KeyCode, (void)Shift, (void)cb;
    }
    virtual void HaalRelatieGegevensOp() {}
    virtual void HaalDebiteurGegevensOp(int KeyCode) { (void)KeyCode; }

    // Controls the controller reaches by name; nullptr when the screen has none.
    virtual QWidget* Text1(int Index) {
        (void)Index;
        return nullptr;
    }
    virtual QLineEdit* Text3() { return nullptr; }
    virtual QLabel* Label3() { return nullptr; }
    virtual QWidget* MSHFlexGrid3() { return nullptr; }
};
