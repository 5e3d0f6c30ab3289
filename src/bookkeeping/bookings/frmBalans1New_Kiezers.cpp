// The relation lists as pickers of the booking screen: the character that opened one starts its
// type-ahead search. Apart from the other sources, as the relation and ledger modules both name
// a current account name of their own.
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/relations/frmRelatieLijst.h"

void frmBalans1New::GeefKarakterAanRelatieLijst(Form* lijst, int karakter) {
    if (auto* l = dynamic_cast<frmRelatieLijst*>(lijst)) l->cpKarakteruitBalans1 = karakter;
}
