#pragma once
// Record class of the cost centres (TABELJ: code KPCode, name KPtekst). The cost-centre screen
// lists them all and deletes one after its own checks; reads and writes are keyed on the code,
// every value bound, writes through the table's statements (TableStatements).

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

// The current cost centre, as the last read left it.
struct KostenPlaatsRecord {
    qint64 KPNum = 0;
    QString KPTekst;
    qint64 KPCode = 0;
};

class KostenPlaats : public platform::RecordClass {
  public:
    QString Straat;
    QString Plaats;
    QString KostenPlaatsnummer() const { return nummer_; }
    void nummer(const QString& n) { nummer_ = n; }

    // With 0: every cost centre by code; otherwise the one of that code. The first row goes to
    // KostenPlaatsGegevens (its name "" and its code kept when there is none). nullptr when the
    // read failed.
    std::shared_ptr<platform::RecordSet> GetKostenPlaats(qint64 intKostenPlaats);
    // Deletes every row of the code; false when the delete failed.
    bool DeleteKostenPlaats(qint64 intKostenPlaatsid);
    // Gives the cost centre of the code the name of KostenPlaatsGegevens.
    bool ChangeKostenPlaats(qint64 intKostenPlaatsid);

    enum class Opslag { Bewaard, BestaatAl, Mislukt };
    // Stores the cost centre in one transaction: a new one (`nieuw`; BestaatAl when the code is
    // taken) or the name of the stored one of the code (a missing one is added). Mislukt: the
    // write failed, Database::LastError() says why, nothing is stored.
    static Opslag BewaarKostenPlaats(qint64 code, const QString& naam, bool nieuw);
    // True when a booking line carries the cost centre.
    static bool InGebruik(qint64 code);
    // The name of the cost centre of the code, trimmed; "" when there is none.
    static QString Naam(qint64 code);
    // Deletes the rows an entry left half-way: without code or name.
    static bool VerwijderOnvolledigeKostenPlaatsen();

  private:
    QString nummer_;
};

namespace module1ext {
inline KostenPlaatsRecord KostenPlaatsGegevens;
}
