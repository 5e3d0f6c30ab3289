#pragma once
// Stand-ins for screens of other subsystems that the ledger screens reach by name: the booking
// screen with its grid and the services the account picker asks of it, the mutation overview
// and a relation list, and the journal dialog whose contra-account list is refilled.

#include "platform/FlexGrid.h"
#include "shell/Form.h"

#include <QStringList>

class StandInBoeking : public Form {
    Q_OBJECT
  public:
    StandInBoeking();
    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    bool past = true;        // the account suits the journal
    bool waarschuwEenmaal = false; // the journal check warns once, then lets the next Enter pass
    bool btwRekening = false;
    QStringList saldi;       // accounts whose balance was shown
    Q_INVOKABLE bool PastdezeRekeninginditDagboek(double rekening, int* teller);
    Q_INVOKABLE bool IsheteenBTWRekening() { return btwRekening; }
    Q_INVOKABLE void ToonRekeningSaldo(double rekening) { saldi << QString::number(rekening); }
};

class StandInScherm : public Form {
    Q_OBJECT
  public:
    explicit StandInScherm(const QString& naam) : Form(naam) {}
    int geopend = 0;
    int herlezen = 0;
    Q_INVOKABLE void LeesTegenRekeningNummersIn() { ++herlezen; }

  protected:
    void Form_Load() override { ++geopend; }
};
