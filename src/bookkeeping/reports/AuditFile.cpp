#include "bookkeeping/reports/AuditFile.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "platform/DatabaseFile.h"
#include "platform/VolleSchijf.h"
#include "platform/XmlSchema.h"
#include "shell/module1ext.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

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

QString nummer(const QVariant& v) {
    return PeriodeCijfers::RekeningTekst(v);
}

} // namespace

void Xml::open(const char* naam) {
    sluitStart();
    buf_ += '<';
    buf_ += naam;
    stapel_.push_back(naam);
    startOpen_ = true;
}

void Xml::sluit() {
    const char* naam = stapel_.back();
    stapel_.pop_back();
    if (startOpen_) {
        buf_ += "/>";
        startOpen_ = false;
    } else {
        buf_ += "</";
        buf_ += naam;
        buf_ += '>';
    }
    if (buf_.size() >= Blok) leeg();
}

void Xml::veld(const char* naam, const QString& waarde, int max) {
    tekst(naam, schoon(waarde, max).toStdString());
}

void Xml::optie(const char* naam, const QString& waarde, int max) {
    const QString s = schoon(waarde, max).trimmed();
    if (!s.isEmpty()) tekst(naam, s.toStdString());
}

void Xml::tekst(const char* naam, std::string_view utf8) {
    begin(naam);
    for (char c : utf8)
        switch (c) {
        case '&':
            buf_ += "&amp;";
            break;
        case '<':
            buf_ += "&lt;";
            break;
        case '>':
            buf_ += "&gt;";
            break;
        case '"':
            buf_ += "&quot;";
            break;
        default:
            buf_ += c;
        }
    eind(naam);
}

void Xml::getal(const char* naam, qint64 waarde) {
    begin(naam);
    char t[24];
    buf_.append(t, size_t(std::to_chars(t, t + sizeof t, waarde).ptr - t));
    eind(naam);
}

void Xml::bedrag(const char* naam, qint64 centen) {
    begin(naam);
    const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
    char t[24];
    buf_.append(t, size_t(std::to_chars(t, t + sizeof t, mag / 100).ptr - t));
    buf_ += '.';
    buf_ += char('0' + mag % 100 / 10);
    buf_ += char('0' + mag % 10);
    eind(naam);
}

namespace {
// A day as ISO text ("2024-03-01"), of its parts when they are at hand.
void dagTekst(std::string& uit, const QDate& d, int j, int m, int g) {
    if (!d.isValid() || j < 1000 || j > 9999) {
        uit = d.toString(Qt::ISODate).toStdString();
        return;
    }
    char t[10];
    t[0] = char('0' + j / 1000), t[1] = char('0' + j / 100 % 10), t[2] = char('0' + j / 10 % 10),
    t[3] = char('0' + j % 10), t[4] = '-', t[5] = char('0' + m / 10), t[6] = char('0' + m % 10), t[7] = '-',
    t[8] = char('0' + g / 10), t[9] = char('0' + g % 10);
    uit.assign(t, 10);
}
} // namespace

void Xml::datum(const char* naam, const QDate& d) {
    std::string t;
    dagTekst(t, d, d.year(), d.month(), d.day());
    tekst(naam, t);
}

void Xml::ruw(std::string_view bytes) {
    sluitStart();
    buf_ += bytes;
    if (buf_.size() >= Blok) leeg();
}

namespace {
// Writes all bytes: a write the disk takes in part is followed by one of the rest, which fails
// with the system's reason (a full disk), so the reason can be told.
bool schrijfAlles(QIODevice* dev, const char* data, qint64 n) {
    for (qint64 w = 0; n > 0; data += w, n -= w)
        if ((w = dev->write(data, n)) <= 0) return false;
    return true;
}
} // namespace

bool Xml::leeg() {
    if (!buf_.empty() && !schrijfAlles(dev_, buf_.data(), qint64(buf_.size()))) fout_ = true;
    buf_.clear();
    return !fout_;
}

bool Xml::kopieer(QIODevice& bron) {
    sluitStart();
    if (!leeg() || !bron.seek(0)) return fout_ = true, false;
    QByteArray blok(Blok, Qt::Uninitialized);
    for (qint64 n; (n = bron.read(blok.data(), blok.size())) != 0;)
        if (n < 0 || !schrijfAlles(dev_, blok.constData(), n)) return fout_ = true, false;
    return true;
}

void Xml::sluitStart() {
    if (startOpen_) buf_ += '>', startOpen_ = false;
}
void Xml::begin(const char* naam) {
    sluitStart();
    buf_ += '<';
    buf_ += naam;
    buf_ += '>';
}
void Xml::eind(const char* naam) {
    buf_ += "</";
    buf_ += naam;
    buf_ += '>';
}

namespace {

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

// A prepared forward-only statement on the connection; false when it did not run.
bool loop(platform::Database& db, QSqlQuery& q, const QString& sql) {
    q = QSqlQuery(db.Handle());
    q.setForwardOnly(true);
    if (q.prepare(sql)) return true;
    db.Refuse(q.lastError().text());
    return false;
}

// Every read of one file sees the administration at one moment: a read transaction around them
// (inside a caller's transaction that one does).
class LeesMoment {
  public:
    explicit LeesMoment(platform::Database& db)
        : db_(db), eigen_(!db.InTransaction() && db.Exec(QStringLiteral("BEGIN"))) {}
    ~LeesMoment() {
        if (eigen_ && !db_.Exec(QStringLiteral("COMMIT"))) db_.Exec(QStringLiteral("ROLLBACK"));
    }
    LeesMoment(const LeesMoment&) = delete;
    LeesMoment& operator=(const LeesMoment&) = delete;

  private:
    platform::Database& db_;
    bool eigen_;
};

// An account, line or invoice number of the current row as the file writes it (RekeningTekst:
// whole numbers without a fraction), into `uit`.
void nummer(std::string& uit, const platform::Cursor& c, int i) {
    constexpr qint64 grens = 1000000000000000;
    auto geheel = [&](qint64 v) {
        char t[24];
        uit.assign(t, size_t(std::to_chars(t, t + sizeof t, v).ptr - t));
    };
    if (c.IsGeheel(i)) {
        const qint64 v = c.Int(i);
        if (v > -grens && v < grens) return geheel(v);
    }
    const QVariant v = c.Value(i);
    // A number column stores a whole number as a real.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < double(grens)) return geheel(qint64(d));
    }
    uit = PeriodeCijfers::RekeningTekst(v).toStdString();
}

// A description as the file writes it: control characters dropped, blanks around it trimmed.
// Plain printable ASCII, the common case, is taken as it is.
std::string_view omschrijving(const platform::Cursor& c, int i, std::string& opslag) {
    const QByteArrayView u = c.Utf8(i);
    bool gewoon = !u.isEmpty() && u.front() != ' ' && u.back() != ' ';
    for (qsizetype k = 0; gewoon && k < u.size(); ++k)
        gewoon = u[k] >= 0x20 && u[k] < 0x7f;
    if (gewoon) return {u.data(), size_t(u.size())};
    opslag = schoon(c.IsNull(i) ? QString() : c.Value(i).toString()).trimmed().toStdString();
    return opslag;
}

// The connection's page cache at a small size while it lives, then as it was.
class KleineCache {
  public:
    explicit KleineCache(platform::Database& db) : db_(db) {
        const QVariant v = db.Scalar(QStringLiteral("PRAGMA cache_size"));
        if (v.isValid() && !v.isNull()) {
            was_ = v.toLongLong();
            db.Exec(QStringLiteral("PRAGMA cache_size = -8192"));
        }
    }
    ~KleineCache() {
        if (was_) db_.Exec(QStringLiteral("PRAGMA cache_size = %1").arg(*was_));
    }
    KleineCache(const KleineCache&) = delete;
    KleineCache& operator=(const KleineCache&) = delete;

  private:
    platform::Database& db_;
    std::optional<qint64> was_;
};

struct Dagboek {
    QString boek, soort;
    qint64 tegen = 0;
    QString bank;
};

// A document whose lines do not add up to 0, as the message names it.
QString Onevenwichtig(const QString& dagboek, const std::string& document, const QDate& datum, qint64 verschil) {
    return QStringLiteral("dagboek %1, document %2 van %3 (verschil %4)")
        .arg(dagboek, QString::fromStdString(document), datum.toString(QStringLiteral("dd-MM-yyyy")),
             platform::Bedrag::Centen(verschil).Tekst(false, ','));
}

} // namespace

QByteArray Schema() {
    QFile f(QStringLiteral(":/auditfile/XmlAuditfileFinancieel3.2.xsd"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    LeesMoment moment(db);

    // The settings row: fiscal year and company.
    auto a = db.Query(QStringLiteral("SELECT * FROM TABELA"));
    if (!a) return fout(db.LastError());
    if (!a->next()) return fout(QStringLiteral("de administratie heeft geen kenmerken"));
    const QString boekjaar = tekst(*a, "Boekjaar");
    const int jaar = boekjaar.left(4).toInt();
    if (jaar < 1900 || jaar > 9999)
        return fout(QStringLiteral("het boekjaar \"%1\" is geen jaartal").arg(boekjaar));
    const QDate van(jaar, 1, 1), tot(jaar, 12, 31);
    // The collective accounts of the purchase and sales journals, as the computation takes them.
    const std::array<qint64, 2> collectief = PeriodeCijfers::VerzamelRekeningen(db);

    // The file is written under a work name beside it and takes its name only once it is complete
    // and valid against the format's schema: a failed or invalid file never stands as the audit
    // file, and the old one stays.
    QTemporaryFile bestand(QFileInfo(pad).absoluteDir().filePath(QStringLiteral("AuditFile-XXXXXX.xml")));
    if (!bestand.open()) return fout(bestand.errorString());
    // The journals go to a work file beside it while their totals are counted: the format puts
    // the totals before them.
    QTemporaryFile romp(QFileInfo(pad).absoluteDir().filePath(QStringLiteral("AuditFile-XXXXXX.tmp")));
    if (!romp.open()) return fout(romp.errorString());
    Xml s(&bestand);
    s.ruw(R"(<?xml version="1.0" encoding="UTF-8"?><auditfile xmlns="http://www.auditfiles.nl/XAF/3.2" )"
          R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
          R"(xsi:schemaLocation="http://www.auditfiles.nl/XAF/3.2 XmlAuditfileFinancieel3.2.xsd">)");

    s.open("header");
    s.veld("fiscalYear", boekjaar, 9);
    s.datum("startDate", van);
    s.datum("endDate", tot);
    s.veld("curCode", QStringLiteral("EUR"));
    s.datum("dateCreated", QDate::currentDate());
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
    // Debtors and creditors with lines on their collective account (combined bookings
    // included: the relation's items), each once.
    std::set<qint64> relaties[2]; // debtors, creditors written
    s.open("customersSuppliers");
    for (const auto& [tabel, soort, tp] : {std::tuple{"TABELD", "D", "C"}, std::tuple{"TABELI", "C", "S"}}) {
        if (!loop(db, q,
                  QStringLiteral(
                      "SELECT * FROM %1 r WHERE EXISTS (SELECT 1 FROM TABELB WHERE TABELB.Relat = r.Num "
                      "AND %2) ORDER BY r.Num")
                      .arg(QLatin1String(tabel),
                           OpenPosten::ItemRegels(soort[0] == 'D' ? RelatieSoort::Debiteur
                                                                  : RelatieSoort::Crediteur))) ||
            !q.exec())
            return fout(q.lastError().text());
        std::set<qint64>& gehad = relaties[soort[0] == 'D' ? 0 : 1];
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

    // The accounts the chart marks as the debtors' and the creditors' collective accounts: the
    // relation's number goes with a line's part on one of them.
    std::set<qint64> verzamel[2];
    if (!loop(
            db, q,
            QStringLiteral("SELECT Reken, trim(SubAdmin) FROM TABELR WHERE trim(SubAdmin) IN ('D', 'C')")) ||
        !q.exec())
        return fout(q.lastError().text());
    while (q.next())
        verzamel[q.value(1).toString() == QLatin1String("D") ? 0 : 1].insert(qint64(q.value(0).toDouble()));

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
        s.getal("periodNumber", m);
        s.veld("periodDesc", nl.monthName(m) + ' ' + QString::number(jaar), 50);
        s.datum("startDatePeriod", begin);
        s.datum("endDatePeriod", begin.addMonths(1).addDays(-1));
        s.sluit();
    }
    s.sluit();

    // A year that spans a good part of the booked dates is read in one pass over the table, as the
    // ledger computation reads it, rather than line by line through the date index.
    const QString index =
        PeriodeCijfers::LeesHeleTabel(db, van, tot) ? QStringLiteral("NOT INDEXED") : QString();

    // The journals, each code once whatever its letter case.
    std::vector<Dagboek> dagboeken;
    if (!loop(db, q,
              QStringLiteral("SELECT boek, DB_Soort, Tegenreken, Bank_Reken FROM TABELC ORDER BY boek")) ||
        !q.exec())
        return fout(q.lastError().text());
    {
        std::set<QString> boeken;
        while (q.next()) {
            const QString boek = q.value(0).toString().trimmed();
            if (boek.isEmpty() || !boeken.insert(boek.toUpper()).second) continue;
            dagboeken.push_back({boek, q.value(1).toString().trimmed().toUpper(),
                                 qint64(q.value(2).toDouble()), q.value(3).toString()});
        }
    }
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
    q = QSqlQuery();

    // One pass over the year's open lines in the order of the file. First the opening balance: the
    // kind-B lines with an amount on an account of the chart, by line number. Then the other lines
    // by journal (its place in the list above; a line of a journal that is not there is counted in
    // the totals only), document number and date, then by line. The lines of one document
    // (journal, document number, date) are one transaction, which must add up to 0. Each line's
    // contributions come from the ledger computation's own definition. A kind-B line is read as
    // the ledger computation reads it (the kind in the column's own letter case rule) and is only
    // part of the opening balance.
    QString journaalPlek;
    QVariantList params;
    // (a list of values, which has no limit on its rows as a compound select has)
    for (size_t i = 0; i < dagboeken.size(); ++i) {
        journaalPlek +=
            (i ? QStringLiteral(", (?, ") : QStringLiteral("VALUES (?, ")) + QString::number(i) + ')';
        params << dagboeken[i].boek;
    }
    if (dagboeken.empty()) journaalPlek = QStringLiteral("SELECT NULL, NULL WHERE 0");
    params << collectief[0] << collectief[1] << van.toString(Qt::ISODate) << tot.toString(Qt::ISODate);
    const QString sql =
        QStringLiteral(
            "WITH j(code, plek) AS (%1) SELECT j.plek, l.*, %2 AS tegenTelt, %3 AS btwTelt FROM ("
            "SELECT rowid AS rij, Regel, S, DB_Soort, Datum, coalesce(Faktuur, 0) AS Faktuur, "
            "Omschrijv, SubAdmin, Relat, BTW_CODE, KOSTPLAATS, %4, "
            "coalesce(DB_Soort = 'B', 0) AS ob, Reken AS obRek, coalesce(Bedrag, 0) AS obBedrag, "
            "coalesce(%7, 0) AS debiteurPost, coalesce(%8, 0) AS crediteurPost "
            "FROM TABELB %5 WHERE %6) l LEFT JOIN j ON j.code = l.S "
            "WHERE NOT l.ob OR (l.obBedrag <> 0 AND l.obRek IN (SELECT reken FROM TABELR)) "
            "ORDER BY l.ob DESC, CASE WHEN l.ob THEN NULL ELSE j.plek END, "
            "CASE WHEN l.ob THEN NULL ELSE l.Faktuur END, CASE WHEN l.ob THEN NULL ELSE l.Datum END, "
            "l.Regel, l.rij")
            .arg(journaalPlek, QLatin1String(PeriodeCijfers::TegenTelt), PeriodeCijfers::BtwTelt(),
                 QLatin1String(PeriodeCijfers::BijdrageKolommen), index,
                 QLatin1String(PeriodeCijfers::OpenLijn), OpenPosten::ItemRegels(RelatieSoort::Debiteur),
                 OpenPosten::ItemRegels(RelatieSoort::Crediteur));
    // SQLite sorts the year's lines in memory up to the connection's page cache size and spills
    // the rest to temporary files; with the large cache a period's totals want, the sort's memory
    // grew with the lines up to that size. A small cache for this one statement keeps it flat
    // (the lines are read once, so the cache gains nothing here).
    KleineCache kleineCache(db);
    platform::Cursor c(db, sql, params);
    if (!c.Ok()) return fout(c.Error());
    const int iPlek = c.Index(QStringLiteral("plek")), iRegel = c.Index(QStringLiteral("Regel")),
              iSoort = c.Index(QStringLiteral("DB_Soort")), iDatum = c.Index(QStringLiteral("Datum")),
              iFak = c.Index(QStringLiteral("Faktuur")), iOms = c.Index(QStringLiteral("Omschrijv")),
              iRel = c.Index(QStringLiteral("Relat")), iCode = c.Index(QStringLiteral("BTW_CODE")),
              iA = c.Index(QStringLiteral("a")), iT = c.Index(QStringLiteral("t")),
              iW = c.Index(QStringLiteral("w")), iEigen = c.Index(QStringLiteral("eigen")),
              iTegen = c.Index(QStringLiteral("tegen")), iBtwDeel = c.Index(QStringLiteral("btw")),
              iTegenTelt = c.Index(QStringLiteral("tegenTelt")),
              iBtwTelt = c.Index(QStringLiteral("btwTelt")), iOb = c.Index(QStringLiteral("ob")),
              iObRek = c.Index(QStringLiteral("obRek")), iObBedrag = c.Index(QStringLiteral("obBedrag")),
              iDebPost = c.Index(QStringLiteral("debiteurPost")),
              iCredPost = c.Index(QStringLiteral("crediteurPost")),
              iKost = c.Index(QStringLiteral("KOSTPLAATS"));

    const std::unordered_set<qint64> inGrootboek(rekeningen.begin(), rekeningen.end());
    Xml r(&romp);
    // The opening balance's lines go to a work file of their own while they are counted: its
    // totals come before them as well.
    QTemporaryFile obRomp(QFileInfo(pad).absoluteDir().filePath(QStringLiteral("AuditFile-XXXXXX.tmp")));
    if (!obRomp.open()) return fout(obRomp.errorString());
    Xml o(&obRomp);
    qint64 obLijnen = 0, obDebet = 0, obCredit = 0;
    qint64 lijnen = 0, debet = 0, credit = 0;
    size_t volgende = 0;       // the next journal to open
    bool journaal = false;     // a journal element is open
    bool transactie = false;   // a transaction element is open
    std::string sleutel, open; // the transaction of the line, the one being written
    std::string regel, fak, rek, opslag, relatie, dag;
    qint64 saldo = 0;            // of the transaction being written
    QString openDagboek;         // its journal, document and day, for the message
    std::string openDocument;
    QDate openDatum;
    QStringList onevenwichtig;   // the documents that do not add up to 0
    auto sluitTransactie = [&] {
        if (!transactie) return;
        r.sluit();
        transactie = false;
        if (saldo != 0) onevenwichtig << Onevenwichtig(openDagboek, openDocument, openDatum, saldo);
    };
    int lijn = 0;
    // The rate column of each day met, worked out once (reading a date text back is slow).
    std::map<qint64, int> kolomVanDag;
    auto schrijfJournaal = [&](const Dagboek& d) {
        r.open("journal");
        r.veld("jrnID", d.boek, 35);
        r.veld("desc", journaalOmschrijving(d.soort));
        r.veld("jrnTp", journaalSoort(d.soort));
        if (d.tegen && rekeningen.count(d.tegen)) r.veld("offsetAccID", QString::number(d.tegen));
        // "0" is how a journal without a bank account stores it: no account number.
        if (d.bank.trimmed() != QLatin1String("0")) r.optie("bankAccNr", d.bank, 35);
    };
    // Closes what is open and writes the journals before `tot` (those without lines empty).
    auto journaalTot = [&](size_t tot) {
        sluitTransactie();
        if (journaal) r.sluit(), journaal = false;
        for (; volgende < tot; ++volgende) {
            schrijfJournaal(dagboeken[volgende]);
            r.sluit();
        }
    };
    struct Bijdrage {
        int k, kolom;
        qint64 rek, b;
    };
    while (c.Next()) {
        if (c.Flag(iOb)) {
            const qint64 b = c.Int(iObBedrag);
            ++obLijnen;
            (b > 0 ? obDebet : obCredit) += b > 0 ? b : -b;
            o.open("obLine");
            nummer(regel, c, iRegel);
            o.tekst("nr", std::string_view(regel).substr(0, 35));
            nummer(rek, c, iObRek);
            o.tekst("accID", std::string_view(rek).substr(0, 35));
            o.bedrag("amnt", b);
            o.tekst("amntTp", b < 0 ? "C" : "D");
            o.sluit();
            continue;
        }
        Bijdrage bij[3];
        int n = 0;
        auto neem = [&](int k, int iRek, int iB) {
            const qint64 b = c.Int(iB);
            if (!b) return;
            const qint64 doel = c.Int(iRek);
            if (!inGrootboek.count(doel)) return;
            bij[n++] = {k, iRek, doel, b};
            ++lijnen;
            (b > 0 ? debet : credit) += b > 0 ? b : -b;
        };
        neem(1, iA, iEigen);
        if (c.Flag(iTegenTelt)) neem(2, iT, iTegen);
        if (c.Flag(iBtwTelt)) neem(3, iW, iBtwDeel);
        if (!n || c.IsNull(iPlek)) continue;

        const size_t plek = size_t(c.Int(iPlek));
        if (!journaal || plek != volgende - 1) {
            journaalTot(plek);
            schrijfJournaal(dagboeken[plek]);
            journaal = true;
            ++volgende;
        }
        const bool factuur = c.Utf8(iSoort) == QByteArrayView("F");
        nummer(regel, c, iRegel);
        nummer(fak, c, iFak);
        const QDate datum = c.Date(iDatum);
        int jaarDeel = 0, maand = 0, dagDeel = 0;
        datum.getDate(&jaarDeel, &maand, &dagDeel);
        dagTekst(dag, datum, jaarDeel, maand, dagDeel);
        sleutel = fak + ' ' + dag;
        const std::string_view oms = omschrijving(c, iOms, opslag);
        if (!transactie || sleutel != open) {
            sluitTransactie();
            transactie = true;
            open = sleutel;
            lijn = 0;
            saldo = 0;
            openDagboek = dagboeken[plek].boek;
            openDocument = fak;
            openDatum = datum;
            r.open("transaction");
            // an invoice is known by its number, another document by its first line
            r.tekst("nr", factuur ? fak : regel);
            if (!oms.empty()) r.tekst("desc", oms);
            r.getal("periodNumber", maand);
            r.tekst("trDt", dag);
        }
        const qint64 factuurNummer = qint64(c.Double(iFak));
        for (int b = 0; b < n; ++b) {
            const Bijdrage& d = bij[b];
            saldo += d.b;
            r.open("trLine");
            r.tekst("nr", regel + '.' + std::to_string(++lijn));
            nummer(rek, c, d.kolom);
            r.tekst("accID", rek);
            if (factuurNummer)
                r.getal("docRef", factuurNummer);
            else
                r.tekst("docRef", {});
            r.tekst("effDate", dag);
            if (!oms.empty()) r.tekst("desc", oms);
            r.bedrag("amnt", d.b);
            r.tekst("amntTp", d.b < 0 ? "C" : "D");
            // The relation's number goes with the part on its collective account: the line's own
            // account for a line on it, the contra account for a combined booking (a line of the
            // relation's kind on no collective account keeps it on its own account).
            const int soort = c.Flag(iDebPost) ? 0 : c.Flag(iCredPost) ? 1 : -1;
            bool opVerzamel = false;
            if (soort >= 0) {
                const auto& rekeningen = verzamel[soort];
                if (rekeningen.count(c.Int(iA)))
                    opVerzamel = d.k == 1;
                else if (rekeningen.count(c.Int(iT)))
                    opVerzamel = d.k == 2;
                else
                    opVerzamel = d.k == 1;
            }
            if (opVerzamel && !c.IsNull(iRel) && relaties[soort].count(c.Int(iRel))) {
                // (a buffer of its own: the description may still be held in `opslag`)
                nummer(relatie, c, iRel);
                r.tekst("custSupID", (soort ? "C" : "D") + relatie);
            }
            if (d.k == 1) {
                const qint64 kostenplaats = c.IsNull(iKost) ? 0 : qint64(c.Double(iKost));
                if (kostenplaats) r.getal("costID", kostenplaats);
                // The VAT's direction is the one it takes on the VAT account, whatever sign the
                // line stores it with (a purchase or sales journal stores it turned).
                const qint64 code = qint64(c.Double(iCode)), btwBedrag = c.Int(iBtwDeel);
                if (code && btwBedrag) {
                    auto [plek, nieuw] = kolomVanDag.try_emplace(datum.toJulianDay(), 0);
                    if (nieuw)
                        plek->second = BTW::KolomVoorDatum(datum.toString(QStringLiteral("dd-MM-yyyy")));
                    const auto tarief = tarieven.find({code, plek->second});
                    if (tarief != tarieven.end()) {
                        r.open("vat");
                        r.getal("vatID", code);
                        r.veld("vatPerc", QString::number(qMax(0.0, tarief->second), 'f', 3));
                        r.bedrag("vatAmnt", btwBedrag);
                        r.tekst("vatAmntTp", btwBedrag < 0 ? "C" : "D");
                        r.sluit();
                    }
                }
            }
            r.sluit();
        }
    }
    if (!c.Ok()) return fout(c.Error());
    journaalTot(dagboeken.size());
    if (!onevenwichtig.isEmpty()) {
        const qsizetype n = onevenwichtig.size();
        QString lijst = onevenwichtig.mid(0, 5).join(QStringLiteral("; "));
        if (n > 5) lijst += QStringLiteral("; en nog %1").arg(n - 5);
        return fout((n == 1 ? QStringLiteral("deze boeking is niet in evenwicht: ")
                            : QStringLiteral("deze boekingen zijn niet in evenwicht: ")) +
                    lijst);
    }
    if (!r.leeg()) return fout(platform::VolleSchijf::FoutVan(romp));
    if (!o.leeg()) return fout(platform::VolleSchijf::FoutVan(obRomp));

    if (obLijnen > 0) {
        s.open("openingBalance");
        s.datum("opBalDate", van);
        s.veld("opBalDesc", QStringLiteral("Beginbalans %1").arg(jaar));
        s.getal("linesCount", obLijnen);
        s.bedrag("totalDebit", obDebet);
        s.bedrag("totalCredit", obCredit);
        if (!s.kopieer(obRomp))
            return fout(
                platform::VolleSchijf::FoutVan(bestand.error() != QFileDevice::NoError ? bestand : obRomp));
        s.sluit();
    }

    s.open("transactions");
    s.getal("linesCount", lijnen);
    s.bedrag("totalDebit", debet);
    s.bedrag("totalCredit", credit);
    if (!s.kopieer(romp))
        return fout(platform::VolleSchijf::FoutVan(bestand.error() != QFileDevice::NoError ? bestand : romp));
    s.sluit(); // transactions
    s.sluit(); // company
    s.ruw("</auditfile>\n");
    if (!s.leeg() || !bestand.flush()) return fout(platform::VolleSchijf::FoutVan(bestand));
    bestand.close();
    romp.close();
    obRomp.close();
    if (VoorControle) VoorControle(bestand.fileName());
    if (const auto ongeldig = platform::XmlSchema::Controleer(bestand.fileName(), Schema()))
        return fout(QStringLiteral("het bestand voldoet niet aan het schema van de auditfile (%1)").arg(*ongeldig));
    if (!platform::DatabaseFile::SyncFile(bestand.fileName()) ||
        std::rename(QFile::encodeName(bestand.fileName()).constData(), QFile::encodeName(pad).constData()) != 0)
        return fout(QStringLiteral("het bestand %1 kan niet worden geschreven").arg(QDir::toNativeSeparators(pad)));
    bestand.setAutoRemove(false);
    platform::DatabaseFile::SyncFolder(QFileInfo(pad).absolutePath());
    u.gelukt = true;
    return u;
}

} // namespace AuditFile
