#pragma once
// The rules one screen adds to what every grid does: named traits and call-backs the grid
// controller consults (it names no screen). A screen gives its own through
// `GridHost::SchermRegels()`; a trait left out keeps its default, which is the rule of most lists.
// Key codes in the call-backs are the grid's (GridToetsen).

#include <QString>
#include <functional>

class clsFlexgridTest;
class GridHost;

namespace platform {
class FlexGrid;
}

struct GridRegels {
    // --- Lines of an entry (the booking and invoice-article screens) ---
    // The rows are lines typed in order, numbered in column 0 by the screen: column 0 takes no
    // typing, Insert on a numbered row and Delete go to the screen, Esc in column 0 closes from
    // the last row and leaves the edit on the last row, and no letter sorts the list.
    bool invoerRegels = false;
    // On the mutation menus lines may still be inserted and deleted.
    bool regelsInvoegbaarBijMutaties = false;
    // The edit row's texts, as they stand before its change begins, are also kept in
    // BewaardeCelTeksten[n] (-1: not): a screen opened over the row from its drop-down (Insert)
    // gives them back as the row's old texts when it closes, for Esc.
    int bewaarRegelIn = -1;

    // --- Typing ---
    // The template of an amount or date typed in a cell: where its decimal sign goes (1-based,
    // 0 none; `positie` is the default) and its mask ("" for `lengte` places).
    struct Sjabloon {
        int kommaPlek = 0;
        QString masker;
    };
    std::function<Sjabloon(int rij, int kolom, int lengte, int positie)> sjabloon;
    // The column of signed amounts typed from the first place (-1: none) and, with
    // `bedragTeken`, the sign the screen gives a new amount (its journal, its relation); the
    // first digit typed over such an amount then keeps the sign.
    int bedragKolom = -1;
    std::function<void(platform::FlexGrid& fg, QString& tekst)> bedragTeken;
    // The date column (-1: none): typed as dd-mm-yyyy, no amount clean-up on Enter.
    int datumKolom = -1;
    // A column typed as digits and one decimal sign, without a template (a VAT rate).
    int breukKolom = -1;
    // Column 1 holds a fixed description: typing in it is refused with a message.
    bool omschrijvingVast = false;
    // A full stop and a comma may be typed in the key column.
    bool punctInSleutel = false;
    // The text of column 0 is not shown in the edit box (its colour is the background's).
    bool sleutelKolomOnzichtbaar = false;
    // Backspace removes the box's last character itself; an empty box makes the value invalid.
    bool terugToetsWistTeken = false;
    // Digits typed go to the screen too (its price and amount look-ups).
    bool cijfersNaarScherm = false;
    // An empty cell in a number column is only left with a valid value.
    bool legeCelHoudtVast = false;
    // What Enter says on an empty cell that must be filled (the row stays there) in `kolom`: the
    // screen's own words for a missing value; "" (or none) for the lists' common message.
    std::function<QString(int kolom)> legeCelMelding;

    // --- Changing in place (VAT per account) ---
    // The list is changed in place: any key opens the row for change, a key typed replaces the
    // cell, Ctrl and Shift keys are worked, Ctrl+Down in column 2 changes, Up goes to the screen,
    // Down never opens the combo and the row keys move while a row is changed; the combo is as
    // wide as its column, no side-jump.
    bool directWijzigen = false;

    // --- Keys that go to the screen ---
    // Enter without an edit, on the relation, mutation and invoice menus, opens the row on the
    // screen (a booking from the overview).
    bool enterOpentRegel = false;
    // Enter in the combo column: the screen's own check of the value in place of the default
    // (a value not in the list is refused). `comboCel`: a value is being changed in the combo
    // column. Returns true when Enter stops there.
    std::function<bool(clsFlexgridTest& c, bool comboCel)> comboBijEnter;
    // Up and Down go to the screen after the move; Page keys, Home and End too.
    bool pijlenNaarScherm = false;
    bool paginaNaarScherm = false;
    // The screen finishes the arrow and page keys it gets: the controller does nothing after.
    bool schermRondtPijlAf = false;
    // The same for Down alone, outside the combo column.
    bool schermRondtOmlaagAf = false;
    // Left and Right go to the screen after the move.
    bool linksRechtsNaarScherm = false;
    // Left is refused in the first input column.
    bool nietLinksVanEersteKolom = false;
    // Backspace without an edit goes to the screen.
    bool terugToetsNaarScherm = false;
    // F9 and F10 go to the screen on the booking, mutation and invoice menus.
    bool f9EnF10NaarScherm = false;
    // When searching for lines, Up that ends on the first row (from the second, or on the first)
    // gives the search box (Text1(0)) the keyboard.
    bool omhoogNaarZoekveld = false;
    // Enter in the first column needs no Wijzigen first (a list that is chosen from).
    bool geenWijzigenNodig = false;
    // Ctrl does not switch the last button between "&Wijzigen" and "Af&drukken" (a list of
    // groups or lines).
    bool geenAfdrukWissel = false;
    // Enter in the combo column goes to the screen too (a group's description).
    bool comboEnterNaarScherm = false;

    // --- Search and sort ---
    // The type-ahead finds nothing (the list is not searched).
    bool zoekenUit = false;
    // Header clicks and the type-ahead never sort the list.
    bool geenSorteren = false;
    // A letter typed in the key column searches this column (-1: none), on the booking and
    // mutation menus and on `letterZoekMenu`.
    int letterZoektIn = -1;
    QString letterZoekMenu;
    // The search text is a customer number: two digits, a point, three digits.
    bool klantNummerZoeken = false;
    // After a search the screen shows the found row's details.
    std::function<void(GridHost& host)> naZoeken;
    // Left and Right on the booking menu sort and search the column moved to.
    bool linksRechtsSorteert = false;
    // F3 opens the search only in column 0, with its label "Zoek naar: ".
    bool f3ZoektOpNummer = false;

    // --- Mouse ---
    // A click on the header only gives the screen the keyboard.
    bool kopKlikAlleenFocus = false;
    // On the account settings menu the list is that table: a header click only gives the
    // screen the keyboard, and the combo is as wide as its column.
    bool rekeningInstellingen = false;
    // A click in the edit box goes to the screen (its own pick) on a list with rows (a list shown
    // empty keeps one empty row, so every loaded list has one).
    bool klikNaarScherm = false;
    // A double click is Enter.
    bool dubbelklikIsEnter = false;
    // A click in the header or a row sets the first input column (a list of lines).
    bool klikZetInvoerKolom = false;
    // In this column (-1: none) the row keys do not move the row (its picker has them).
    int vasteRijKolom = -1;
    // In this column (-1: none) the row keys move the row also while a row is changed.
    int bladerKolom = -1;

    // --- Look ---
    // The width (twips) of the combo box in a column (-1: as it is).
    std::function<int(int kolom)> comboBreedte;
    // The edit box stays behind the grid while keys are worked.
    bool editBoxAchter = false;
    // Rows may be marked for printing with Shift and the arrows.
    bool regelsMarkeren = false;
    // The side-jump is the screen's own (cpZijSprong); `geenZijSprong`: none.
    bool eigenZijSprong = false;
    bool geenZijSprong = false;
};
