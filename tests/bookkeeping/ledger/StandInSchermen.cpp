#include "StandInSchermen.h"

StandInBoeking::StandInBoeking() : Form(QStringLiteral("frmBalans1New")) {
    MSHFlexGrid1 = new platform::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->SetCols(9);
    MSHFlexGrid1->SetRows(3);
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(1);
}

bool StandInBoeking::PastdezeRekeninginditDagboek(double /*rekening*/, int* teller) {
    if (past) return true;
    if (waarschuwEenmaal && teller && *teller > 0) return true;
    if (teller) ++*teller;
    return false;
}
