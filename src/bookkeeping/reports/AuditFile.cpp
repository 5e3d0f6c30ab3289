#include "bookkeeping/reports/AuditFile.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Bedrag.h"
#include "shell/module1ext.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QXmlStreamWriter>
#include <set>

namespace AuditFile {

namespace {

// Text that XML 1.0 can hold (control characters other than TAB, LF and CR cannot), cut to the
// schema's maximum length.
QString schoon(const QString& t, int max = -1) {
    QString s;
    s.reserve(t.size());
    for (QChar c : t)
        if (c.unicode() >= 0x20 || c == '\t' || c == '\n' || c == '\r') s += c;
    return max >= 0 ? s.left(max) : s;
}

QString bedrag(qint64 centen) {
    return platform::Bedrag::Centen(centen < 0 ? -centen : centen).Tekst(false, QLatin1Char('.'));
}
QString debetCredit(qint64 centen) {
    return centen < 0 ? QStringLiteral("C") : QStringLiteral("D");
}
QString nummer(const QVariant& v) {
    return PeriodeCijfers::RekeningTekst(v);
}

class Schrijver {
  public:
    explicit Schrijver(QIODevice* d) : w(d) {}
    void open(const char* naam) { w.writeStartElement(QString::fromLatin1(naam)); }
    void sluit() { w.writeEndElement(); }
    // An element that must be there, empty or not.
    void veld(const char* naam, const QString& waarde, int max = -1) {
        w.writeTextElement(QString::fromLatin1(naam), schoon(waarde, max));
    }
    // An optional element: left out when it has no value.
    void optie(const char* naam, const QString& waarde, int max = -1) {
        const QString s = schoon(waarde, max).trimmed();
        if (!s.isEmpty()) w.writeTextElement(QString::fromLatin1(naam), s);
    }
    QXmlStreamWriter w;
};

QString tekst(const QSqlQuery& q, const char* kolom) {
    const int i = q.record().indexOf(QString::fromLatin1(kolom));
    return i < 0 ? QString() : q.value(i).toString().trimmed();
}

// What a journal's kind is in the format.
QString journaalSoort(const QString& soort) {
    if (soort == QLatin1String("B")) return QStringLiteral("O");
    if (soort == QLatin1String("I")) return QStringLiteral("P");
    if (soort == QLatin1String("V") || soort == QLatin1String("F")) return QStringLiteral("S");
    return QStringLiteral("M");
}
QString journaalOmschrijving(const QString& soort) {
    if (soort == QLatin1String("B")) return QStringLiteral("Beginbalans");
    if (soort == QLatin1String("I")) return QStringLiteral("Inkoop");
    if (soort == QLatin1String("V")) return QStringLiteral("Verkoop");
    if (soort == QLatin1String("F")) return QStringLiteral("Facturering");
    return QStringLiteral("Kas, bank en memoriaal");
}

// Every contribution of the fiscal year's open lines, as the ledger computation counts them:
// one row per line and target account (k 1 own, 2 contra, 3 VAT), only targets in the chart and
// amounts other than 0. Parameters: the creditors' and debtors' collective accounts, first and
// last day. `waar` narrows the lines (journal) and is one of the fixed texts below.
QString Bijdragen(const QString& waar) {
    return QStringLiteral(R"(
WITH l AS (
  SELECT Regel, S, DB_Soort, Datum, coalesce(Faktuur, 0) AS Faktuur, Omschrijv, SubAdmin, Relat, BTW_CODE,
    coalesce(BTW_BEDRAG, 0) AS btwBedrag,
    CASE WHEN SubAdmin = 'D' THEN EXISTS (SELECT 1 FROM TABELD WHERE Num = Relat)
         WHEN SubAdmin = 'C' THEN EXISTS (SELECT 1 FROM TABELI WHERE Num = Relat) ELSE 0 END AS relatie,
    coalesce(Reken, 0) AS a, coalesce(Tegen_REKE, 0) AS t, coalesce(BTW_REK, 0) AS w,
    CASE WHEN DB_Soort IN ('I', 'V') AND coalesce(Relat, 0) <> 0 AND coalesce(Tegen_REKE, 0) <> 0
              AND coalesce(Reken, 0) <> coalesce(Tegen_REKE, 0)
         THEN coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)
         WHEN coalesce(Reken, 0) <> 0 THEN coalesce(Bedrag, 0)
         ELSE 0 END AS eigen,
    CASE WHEN DB_Soort = 'N' THEN -(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))
         WHEN DB_Soort IN ('I', 'V') THEN -coalesce(Bedrag, 0)
         ELSE 0 END AS tegen,
    CASE WHEN DB_Soort = 'B' THEN 0
         WHEN DB_Soort = 'I' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> :c0 THEN -coalesce(BTW_BEDRAG, 0)
         WHEN DB_Soort = 'V' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> :c1 THEN -coalesce(BTW_BEDRAG, 0)
         ELSE coalesce(BTW_BEDRAG, 0) END AS btw
  FROM TABELB WHERE Datum BETWEEN :van AND :tot AND coalesce(DICHT, 0) = 0 %1),
c AS (
  SELECT l.*, a AS rek, eigen AS b, 1 AS k FROM l
  UNION ALL SELECT l.*, t, tegen, 2 FROM l WHERE t <> a
  UNION ALL SELECT l.*, w, btw, 3 FROM l WHERE w <> 0 AND w <> a AND w IN (SELECT BTW_REK FROM TABELW))
SELECT c.* FROM c WHERE b <> 0 AND rek IN (SELECT reken FROM TABELR))")
        .arg(waar);
}

struct Periode {
    QDate van, tot;
    qint64 c0 = 0, c1 = 0;
};

bool bind(QSqlQuery& q, const Periode& p, const QString& journaal = {}) {
    q.bindValue(QStringLiteral(":c0"), p.c0);
    q.bindValue(QStringLiteral(":c1"), p.c1);
    q.bindValue(QStringLiteral(":van"), p.van.toString(Qt::ISODate));
    q.bindValue(QStringLiteral(":tot"), p.tot.toString(Qt::ISODate));
    if (!journaal.isNull()) q.bindValue(QStringLiteral(":boek"), journaal);
    return q.exec();
}

// A prepared forward-only statement on the connection; false when it did not run.
bool loop(platform::Database& db, QSqlQuery& q, const QString& sql) {
    q = QSqlQuery(db.Handle());
    q.setForwardOnly(true);
    if (q.prepare(sql)) return true;
    db.Refuse(q.lastError().text());
    return false;
}

} // namespace

QString RelatieID(const QString& soort, const QVariant& nummer) {
    return soort + PeriodeCijfers::RekeningTekst(nummer);
}

Uitkomst Schrijf(platform::Database& db, const QString& pad) {
    Uitkomst u;
    auto fout = [&](const QString& reden) {
        u.fout = reden;
        return u;
    };
    if (!db.IsOpen()) return fout(QStringLiteral("er is geen administratie geopend"));

    // The settings row: fiscal year and company.
    auto a = db.Query(QStringLiteral("SELECT * FROM TABELA"));
    if (!a) return fout(db.LastError());
    if (!a->next()) return fout(QStringLiteral("de administratie heeft geen kenmerken"));
    const QString boekjaar = tekst(*a, "Boekjaar");
    const int jaar = boekjaar.left(4).toInt();
    if (jaar < 1900 || jaar > 9999)
        return fout(QStringLiteral("het boekjaar \"%1\" is geen jaartal").arg(boekjaar));
    Periode p;
    p.van = QDate(jaar, 1, 1);
    p.tot = QDate(jaar, 12, 31);
    // The collective accounts of the purchase and sales journals, as the computation takes them.
    for (int i = 0; i < 2; ++i) {
        const QVariant v = db.Scalar(
            QStringLiteral("SELECT TegenReken FROM TABELC WHERE DB_Soort = ? LIMIT 1"), {i == 0 ? "I" : "V"});
        (i == 0 ? p.c0 : p.c1) = v.isNull() || !v.isValid() ? 0 : qint64(v.toDouble());
    }

    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly)) return fout(bestand.errorString());
    Schrijver s(&bestand);
    QXmlStreamWriter& w = s.w;
    w.setAutoFormatting(false);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDefaultNamespace(QString::fromLatin1(Namespace));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeStartElement(QString::fromLatin1(Namespace), QStringLiteral("auditfile"));
    w.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                     QStringLiteral("schemaLocation"),
                     QString::fromLatin1(Namespace) + QStringLiteral(" XmlAuditfileFinancieel3.2.xsd"));

    s.open("header");
    s.veld("fiscalYear", boekjaar, 9);
    s.veld("startDate", p.van.toString(Qt::ISODate));
    s.veld("endDate", p.tot.toString(Qt::ISODate));
    s.veld("curCode", QStringLiteral("EUR"));
    s.veld("dateCreated", QDate::currentDate().toString(Qt::ISODate));
    s.veld("softwareDesc", QStringLiteral("KEL2010"));
    s.optie("softwareVersion", module1ext::ProgrammaVersie, 20);
    s.sluit();

    s.open("company");
    s.veld("companyName", tekst(*a, "Bedrijf"));
    s.veld("taxRegistrationCountry", QStringLiteral("NL"));
    s.veld("taxRegIdent", tekst(*a, "BTW_Nummer"), 30);
    auto adres = [&](const char* element, const QString& straat, const QString& postcode,
                     const QString& plaats) {
        if (straat.isEmpty() && postcode.isEmpty() && plaats.isEmpty()) return;
        s.open(element);
        s.optie("streetname", straat);
        s.optie("city", plaats, 50);
        s.optie("postalCode", postcode, 10);
        s.veld("country", QStringLiteral("NL"));
        s.sluit();
    };
    adres("streetAddress", tekst(*a, "Adres"), tekst(*a, "PostCode"), tekst(*a, "WoonPlaats"));
    adres("postalAddress", tekst(*a, "PB_Adres"), tekst(*a, "PB_Postco"), tekst(*a, "PB_Plaats"));
    a.reset();

    QSqlQuery q;
    // Debtors and creditors with a booking line of their own kind, each once.
    s.open("customersSuppliers");
    for (const auto& [tabel, soort, tp] : {std::tuple{"TABELD", "D", "C"}, std::tuple{"TABELI", "C", "S"}}) {
        if (!loop(db, q,
                  QStringLiteral(
                      "SELECT * FROM %1 r WHERE EXISTS (SELECT 1 FROM TABELB b WHERE b.Relat = r.Num "
                      "AND b.SubAdmin = '%2') ORDER BY r.Num")
                      .arg(QLatin1String(tabel), QLatin1String(soort))) ||
            !q.exec())
            return fout(q.lastError().text());
        std::set<qint64> gehad;
        while (q.next()) {
            const QVariant num = q.value(q.record().indexOf(QStringLiteral("Num")));
            if (!gehad.insert(qint64(num.toDouble())).second) continue;
            s.open("customerSupplier");
            s.veld("custSupID", RelatieID(QString::fromLatin1(soort), num), 35);
            s.optie("custSupName", tekst(q, "Naam"), 50);
            s.optie("contact", tekst(q, "Kont_Pers1"), 50);
            s.optie("telephone", tekst(q, "Telefoon"), 30);
            s.optie("fax", tekst(q, "Telefax"), 30);
            s.optie("eMail", tekst(q, "E_Mail"));
            s.optie("website", tekst(q, "Internet"));
            s.optie("commerceNr", tekst(q, "KamerVKoop"), 999);
            s.veld("custSupTp", QString::fromLatin1(tp));
            adres("streetAddress", tekst(q, "Adres"), tekst(q, "PC"), tekst(q, "Plaats"));
            adres("postalAddress", tekst(q, "PA"), tekst(q, "PA_PC"), tekst(q, "Pa_plaats"));
            s.sluit();
        }
    }
    s.sluit();

    // The chart: P for costs and revenue, B for the balance accounts. An empty chart leaves the
    // block out (it must hold an account).
    if (!loop(db, q,
              QStringLiteral("SELECT reken, naamrekeni, soort FROM TABELR WHERE reken IS NOT NULL "
                             "ORDER BY reken")) ||
        !q.exec())
        return fout(q.lastError().text());
    bool grootboek = false;
    std::set<qint64> rekeningen;
    while (q.next()) {
        if (!rekeningen.insert(qint64(q.value(0).toDouble())).second) continue;
        if (!grootboek) s.open("generalLedger"), grootboek = true;
        s.open("ledgerAccount");
        s.veld("accID", nummer(q.value(0)), 35);
        s.veld("accDesc", q.value(1).toString());
        const QString soort = q.value(2).toString().trimmed().toUpper();
        s.veld("accTp", soort == QLatin1String("K") || soort == QLatin1String("O") ? QStringLiteral("P")
                                                                                   : QStringLiteral("B"));
        s.sluit();
    }
    if (grootboek) s.sluit();

    // VAT codes: codes 1, 2, 5 and 6 are paid, 3, 4, 7 and 8 claimed; an account outside the
    // chart is not named.
    if (!loop(
            db, q,
            QStringLiteral("SELECT BTW_ID, BTW_REK FROM TABELW WHERE BTW_ID IS NOT NULL ORDER BY BTW_ID")) ||
        !q.exec())
        return fout(q.lastError().text());
    bool btw = false;
    while (q.next()) {
        if (!btw) s.open("vatCodes"), btw = true;
        const qint64 code = qint64(q.value(0).toDouble());
        const qint64 rek = qint64(q.value(1).toDouble());
        s.open("vatCode");
        s.veld("vatID", QString::number(code));
        s.veld("vatDesc", QStringLiteral("BTW-code %1").arg(code));
        if (rekeningen.count(rek)) {
            const bool betalen = code == 1 || code == 2 || code == 5 || code == 6;
            const bool vorderen = code == 3 || code == 4 || code == 7 || code == 8;
            if (betalen) s.veld("vatToPayAccID", QString::number(rek));
            if (vorderen) s.veld("vatToClaimAccID", QString::number(rek));
        }
        s.sluit();
    }
    if (btw) s.sluit();

    // The twelve months of the fiscal year.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    s.open("periods");
    for (int m = 1; m <= 12; ++m) {
        const QDate begin(jaar, m, 1);
        s.open("period");
        s.veld("periodNumber", QString::number(m));
        s.veld("periodDesc", nl.monthName(m) + ' ' + QString::number(jaar), 50);
        s.veld("startDatePeriod", begin.toString(Qt::ISODate));
        s.veld("endDatePeriod", begin.addMonths(1).addDays(-1).toString(Qt::ISODate));
        s.sluit();
    }
    s.sluit();

    // The opening balance: the year's open kind-B lines on accounts of the chart.
    const QString obWaar = QStringLiteral(
        "FROM TABELB WHERE DB_Soort = 'B' AND Datum BETWEEN :van AND :tot AND coalesce(DICHT, 0) = 0 "
        "AND coalesce(Bedrag, 0) <> 0 AND Reken IN (SELECT reken FROM TABELR)");
    if (!loop(db, q,
              "SELECT count(*), sum(CASE WHEN Bedrag > 0 THEN Bedrag ELSE 0 END), "
              "sum(CASE WHEN Bedrag < 0 THEN -Bedrag ELSE 0 END) " +
                  obWaar) ||
        !bind(q, p) || !q.next())
        return fout(q.lastError().text());
    if (q.value(0).toLongLong() > 0) {
        s.open("openingBalance");
        s.veld("opBalDate", p.van.toString(Qt::ISODate));
        s.veld("opBalDesc", QStringLiteral("Beginbalans %1").arg(jaar));
        s.veld("linesCount", QString::number(q.value(0).toLongLong()));
        s.veld("totalDebit", bedrag(q.value(1).toLongLong()));
        s.veld("totalCredit", bedrag(q.value(2).toLongLong()));
        if (!loop(db, q, "SELECT Regel, Reken, Bedrag " + obWaar + " ORDER BY Regel") || !bind(q, p))
            return fout(q.lastError().text());
        while (q.next()) {
            s.open("obLine");
            s.veld("nr", nummer(q.value(0)), 35);
            s.veld("accID", nummer(q.value(1)), 35);
            s.veld("amnt", bedrag(q.value(2).toLongLong()));
            s.veld("amntTp", debetCredit(q.value(2).toLongLong()));
            s.sluit();
        }
        s.sluit();
    }

    // Transactions: the totals first (the format puts them before the journals), then one
    // journal per TABELC row, its lines read in transaction order.
    if (!loop(db, q,
              "SELECT count(*), sum(CASE WHEN b > 0 THEN b ELSE 0 END), sum(CASE WHEN b < 0 THEN -b ELSE 0 "
              "END) FROM (" +
                  Bijdragen({}) + ")") ||
        !bind(q, p) || !q.next())
        return fout(q.lastError().text());
    s.open("transactions");
    s.veld("linesCount", QString::number(q.value(0).toLongLong()));
    s.veld("totalDebit", bedrag(q.value(1).toLongLong()));
    s.veld("totalCredit", bedrag(q.value(2).toLongLong()));
    QSqlQuery j;
    if (!loop(db, j,
              QStringLiteral("SELECT boek, DB_Soort, Tegenreken, Bank_Reken FROM TABELC ORDER BY boek")) ||
        !j.exec())
        return fout(j.lastError().text());
    // The VAT rates by code and rate column, for the VAT of a line.
    std::map<std::pair<qint64, int>, double> tarieven;
    {
        auto t = db.Query(QStringLiteral("SELECT * FROM TABELW"));
        if (!t) return fout(db.LastError());
        while (t->next())
            for (int k = 1; k <= 13; ++k) {
                const int i = t->record().indexOf(QStringLiteral("BTW_PERC%1").arg(k));
                if (i >= 0) tarieven[{qint64(t->value(0).toDouble()), k}] = t->value(i).toDouble();
            }
    }
    const QString regels =
        Bijdragen(QStringLiteral("AND S = :boek")) +
        QStringLiteral(" ORDER BY CASE WHEN DB_Soort = 'F' THEN Faktuur ELSE 0 END, Regel, k");
    std::set<QString> boeken;
    // The rate column of each day met, worked out once (reading a date text back is slow).
    std::map<qint64, int> kolomVanDag;
    while (j.next()) {
        const QString boek = j.value(0).toString().trimmed();
        if (boek.isEmpty() || !boeken.insert(boek.toUpper()).second) continue;
        const QString soort = j.value(1).toString().trimmed().toUpper();
        s.open("journal");
        s.veld("jrnID", boek, 35);
        s.veld("desc", journaalOmschrijving(soort));
        s.veld("jrnTp", journaalSoort(soort));
        const qint64 tegen = qint64(j.value(2).toDouble());
        if (tegen && rekeningen.count(tegen)) s.veld("offsetAccID", QString::number(tegen));
        s.optie("bankAccNr", j.value(3).toString(), 35);
        if (!loop(db, q, regels) || !bind(q, p, boek)) return fout(q.lastError().text());
        const QSqlRecord r = q.record();
        const int iRegel = r.indexOf("Regel"), iDatum = r.indexOf("Datum"), iFak = r.indexOf("Faktuur"),
                  iOms = r.indexOf("Omschrijv"), iSub = r.indexOf("SubAdmin"), iRel = r.indexOf("Relat"),
                  iSoort = r.indexOf("DB_Soort"), iCode = r.indexOf("BTW_CODE"),
                  iBtw = r.indexOf("btwBedrag"), iRek = r.indexOf("rek"), iB = r.indexOf("b"),
                  iK = r.indexOf("k"), iBestaat = r.indexOf("relatie");
        QString open; // the transaction being written
        int lijn = 0;
        while (q.next()) {
            const bool factuur = q.value(iSoort).toString() == QLatin1String("F");
            const QString sleutel = factuur ? "F" + nummer(q.value(iFak)) : nummer(q.value(iRegel));
            const QDate datum = q.value(iDatum).toDate();
            if (sleutel != open) {
                if (!open.isNull()) s.sluit();
                open = sleutel;
                lijn = 0;
                s.open("transaction");
                s.veld("nr", factuur ? nummer(q.value(iFak)) : nummer(q.value(iRegel)), 35);
                s.optie("desc", q.value(iOms).toString());
                s.veld("periodNumber", QString::number(datum.month()));
                s.veld("trDt", datum.toString(Qt::ISODate));
            }
            const qint64 b = q.value(iB).toLongLong();
            s.open("trLine");
            s.veld("nr", QStringLiteral("%1.%2").arg(nummer(q.value(iRegel))).arg(++lijn), 35);
            s.veld("accID", nummer(q.value(iRek)), 35);
            const qint64 fak = qint64(q.value(iFak).toDouble());
            s.veld("docRef", fak ? QString::number(fak) : QString());
            s.veld("effDate", datum.toString(Qt::ISODate));
            s.optie("desc", q.value(iOms).toString());
            s.veld("amnt", bedrag(b));
            s.veld("amntTp", debetCredit(b));
            const QString sub = q.value(iSub).toString().trimmed().toUpper();
            const bool eigen = q.value(iK).toInt() == 1;
            if (eigen && q.value(iBestaat).toInt()) s.veld("custSupID", RelatieID(sub, q.value(iRel)), 35);
            const qint64 code = qint64(q.value(iCode).toDouble()), btwBedrag = q.value(iBtw).toLongLong();
            auto [plek, nieuw] = kolomVanDag.try_emplace(datum.toJulianDay(), 0);
            if (nieuw) plek->second = BTW::KolomVoorDatum(datum.toString(QStringLiteral("dd-MM-yyyy")));
            const int kolom = plek->second;
            const auto tarief = tarieven.find({code, kolom});
            if (eigen && code && btwBedrag && tarief != tarieven.end()) {
                s.open("vat");
                s.veld("vatID", QString::number(code));
                s.veld("vatPerc", QString::number(qMax(0.0, tarief->second), 'f', 3));
                s.veld("vatAmnt", bedrag(btwBedrag));
                s.veld("vatAmntTp", debetCredit(btwBedrag));
                s.sluit();
            }
            s.sluit();
        }
        if (q.lastError().isValid()) return fout(q.lastError().text());
        if (!open.isNull()) s.sluit();
        s.sluit();
    }
    s.sluit(); // transactions
    s.sluit(); // company
    w.writeEndDocument();
    if (w.hasError()) {
        bestand.cancelWriting();
        return fout(bestand.errorString());
    }
    if (!bestand.commit()) return fout(bestand.errorString());
    u.gelukt = true;
    return u;
}

} // namespace AuditFile
