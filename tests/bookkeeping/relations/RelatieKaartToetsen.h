#pragma once
// Keys a user types into the relation cards, as data: each case opens a relation list from the
// menu, goes to a field of the card, types over the stored text and saves, and says what the
// field shows and what the file then holds. The offscreen test types them with QTest; a run on a
// real desktop can hand the same steps to xdotool (the key names are xdotool's).

#include <vector>

namespace RelatieKaartToetsen {

// One step: the key `toets` (an xdotool key name: "Return", "Insert", "F2", ...) pressed `keer`
// times, or, without a key, the text `tekst` typed as it stands.
struct Stap {
    const char* toets = nullptr;
    int keer = 1;
    const char* tekst = nullptr;
};

struct Geval {
    const char* wat;
    const char* menuItem;       // the list, as the main window's menu item opens it
    const char* voor;           // SQL that sets the stored values the case starts from
    std::vector<Stap> naarVeld; // from the list into the field
    int veld;                   // the card's field (Text1(veld)) the keyboard is then in
    std::vector<Stap> typen;
    const char* getoond;       // the field's text after typing
    bool vol;                  // whether the typing ran into the field's width (the notice shows)
    std::vector<Stap> bewaren; // on to the mode button and pressing it
    const char* tabel;
    long long nummer;
    const char* kolom;
    const char* opgeslagen; // the column's text after the save
};

// 31 characters and a party popper: 32 characters, as wide as the name's column, 33 UTF-16 units.
#define RKT_LANGE_NAAM "Noël-Ève & Zonen Bloemisterij B\xF0\x9F\x8E\x89"

inline const std::vector<Geval>& Gevallen() {
    static const std::vector<Geval> g = {
        {"a new debtor's payment term, typed over its default",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELA SET Deb_Dagen = 14",
         {{"Insert"}, {"Return"}, {"Return", 25}},
         25,
         {{nullptr, 1, "30"}},
         "30",
         false,
         {{"Insert"}, {"Return"}},
         "TABELD",
         13,
         "bet_termij",
         "30"},
        {"a new creditor's payment term, typed over its default",
         "mnuCrediteurenRelatieVasteGegevens",
         "UPDATE TABELA SET Cre_Dagen = 14",
         {{"Insert"}, {"Return"}, {"Return", 25}},
         25,
         {{nullptr, 1, "30"}},
         "30",
         false,
         {{"Insert"}, {"Return"}},
         "TABELI",
         4,
         "bet_termij",
         "30"},
        {"a debtor's town typed over with accents",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELD SET plaats = 'Liège' WHERE num = 12",
         {{"Return"}, {"Return", 5}},
         6,
         {{nullptr, 1, "Nîmes"}},
         "Nîmes",
         false,
         {{"Return", 38}},
         "TABELD",
         12,
         "plaats",
         "Nîmes"},
        {"a creditor's town typed over with accents",
         "mnuCrediteurenRelatieVasteGegevens",
         "UPDATE TABELI SET plaats = 'Liège' WHERE num = 3",
         {{"Return"}, {"Return", 5}},
         6,
         {{nullptr, 1, "Nîmes"}},
         "Nîmes",
         false,
         {{"Return", 31}},
         "TABELI",
         3,
         "plaats",
         "Nîmes"},
        {"F2 and typing add to a debtor's name",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELD SET naam = 'Léon & Fils BVBA' WHERE num = 12",
         {{"Return"}},
         1,
         {{"F2"}, {nullptr, 1, " NV"}},
         "Léon & Fils BVBA NV",
         false,
         {{"Return", 43}},
         "TABELD",
         12,
         "naam",
         "Léon & Fils BVBA NV"},
        {"a debtor's payment term typed beyond its width",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELD SET bet_termij = 14 WHERE num = 12",
         {{"Return"}, {"Return", 24}},
         25,
         {{nullptr, 1, "305"}},
         "30",
         true,
         {{"Return", 19}},
         "TABELD",
         12,
         "bet_termij",
         "30"},
        {"a lower-case letter refused in a debtor's payment term leaves the field as it was",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELD SET bet_termij = 14 WHERE num = 12",
         {{"Return"}, {"Return", 24}},
         25,
         {{nullptr, 1, "a"}, {"BackSpace"}},
         "14",
         false,
         {{"Return", 19}},
         "TABELD",
         12,
         "bet_termij",
         "14"},
        {"a lower-case letter refused in a creditor's payment term leaves the field as it was",
         "mnuCrediteurenRelatieVasteGegevens",
         "UPDATE TABELI SET bet_termij = 14 WHERE num = 3",
         {{"Return"}, {"Return", 24}},
         25,
         {{nullptr, 1, "a"}, {"BackSpace"}, {"End"}, {nullptr, 1, "a"}, {"BackSpace"}},
         "1",
         false,
         {{"Return", 12}},
         "TABELI",
         3,
         "bet_termij",
         "1"},
        {"a letter typed over an emoji replaces it whole",
         "mnuCrediteurenRelatieVasteGegevens",
         "UPDATE TABELI SET naam = '\xF0\x9F\x8E\x89 Feest' WHERE num = 3",
         {{"Return"}},
         1,
         {{nullptr, 1, "X"}},
         "X Feest",
         false,
         {{"Return", 36}},
         "TABELI",
         3,
         "naam",
         "X Feest"},
        {"a name as wide as its column, ending in an emoji, is kept whole",
         "mnuDebiteurenRelatieVasteGegevens",
         "UPDATE TABELD SET naam = '" RKT_LANGE_NAAM "' WHERE num = 12",
         {{"Return"}},
         1,
         {},
         RKT_LANGE_NAAM,
         false,
         {{"Return", 43}},
         "TABELD",
         12,
         "naam",
         RKT_LANGE_NAAM},
    };
    return g;
}

#undef RKT_LANGE_NAAM

} // namespace RelatieKaartToetsen
