#pragma once
// Roads that start in the booking screen of a journal, opened as a user opens it on the desktop:
// "b" on the home screen opens the journal list, Down to the journal, Enter. Null (with the
// failure recorded) when a step does not bring up its screen.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "desktop/Bureaublad.h"

class DagboekWegTest : public BureaubladTest {
  protected:
    static frmBalans1New* OpenDagboek(const QString& code) {
        Toetsen("b");
        EXPECT_TRUE(WachtTot([] { return Scherm<frmDagBoekenNew>() != nullptr; }))
            << "'b' opent de dagboeken niet; toetsenbord op " << Focus().toStdString();
        auto* lijst = Scherm<frmDagBoekenNew>();
        if (!lijst) return nullptr;
        auto* g = lijst->MSHFlexGrid1;
        int rij = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == code) rij = r;
        EXPECT_GE(rij, g->Row()) << code.toStdString();
        if (rij < g->Row()) return nullptr;
        Toetsen(QString("Down ").repeated(rij - g->Row()) + "Return");
        EXPECT_TRUE(WachtTot([] { return Scherm<frmBalans1New>() != nullptr; }))
            << "Enter opent het boekingenscherm niet; toetsenbord op " << Focus().toStdString();
        return Scherm<frmBalans1New>();
    }
};
