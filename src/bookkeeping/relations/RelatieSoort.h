#pragma once
// The three relation kinds (debtors, creditors, sub-administrations) as one table: what the
// record classes and screens of the kinds share is written once, and where the kinds differ
// (table, letter, record, screen names, menu codes, messages) the code reads this table.

#include "bookkeeping/relations/module1ext_Relaties.h"

#include <QString>

enum class RelatieSoort { Debiteur = 0, Crediteur = 1, SubAdmin = 2 };

struct RelatieSoortInfo {
    RelatieSoort soort;
    const char* letter; // "D", "C", "S": TABELB.SubAdmin and the info file's letter
    const char* tabel;  // TABELD, TABELI, TABELS
    module1ext::RelatieRecord* record;
    const char* lijstScherm;  // frmDebiteurenNew, ...
    const char* bewerkScherm; // frmDebiteur, ...
    const char* codeBegin;    // "menuknop51", "menuknop52", "menuknop53"
    const char* lastKolom;    // TABELA column of the relation last chosen in the list
    const char* boekSoort;    // journal kind whose lines carry the relation without a letter ("" none)
    const char* titel;        // "Debiteuren", "Crediteuren", "Subadministraties"
    const char* woord;        // "debiteur", "crediteur", "subadministratie"
    // Messages of the edit screen's number check and save.
    const char* geenNummer;
    const char* nummerNul;
    const char* nummerBestaat; // followed by the number and " bestaat al."
    const char* ingevoerd;
    const char* gewijzigd;
    const char* verwijderd;
    // The list's messages.
    const char* nietVerwijderen;
    const char* geenRekening;
    const char* geenKaart;
    const char* geenPosten;
    const char* bewerkCaption;
    const char* eersteRegelInfo; // first line of a new info file
    const char *helpGegevens, *helpKaart, *helpPosten, *helpInfo;
};

const RelatieSoortInfo& Soort(RelatieSoort soort);
// The kind whose menu codes begin like the code ("menuknop512" is a debtor code); nullptr else.
const RelatieSoortInfo* SoortVanCode(const QString& menuCode);
