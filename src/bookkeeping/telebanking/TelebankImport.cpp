#include "bookkeeping/telebanking/TelebankImport.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "bookkeeping/telebanking/BankCsv.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/FileRights.h"
#include "platform/TableStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>
#include <tuple>

namespace Telebank {

using platform::Bedrag;

namespace {

// A staged line, as `output.asc` holds it.
struct Staging {
    qint64 regel = 0, reken = 0, relat = 0, faktuur = 0;
    QString soort; // relation kind, "0" for a CSV line
    QDate datum;
    Bedrag bedrag;
    QString omschrijving;
};

const char* const SchemaIni[] = {"[output.asc]",
                                 "Format = TabDelimited",
                                 "col1=regel1 Double width 9",
                                 "col2=reken1 text width 5",
                                 "col3=subadmin1 text width 1",
                                 "col4=relat1 text width 10",
                                 "col5=faktuur1 text width 10",
                                 "col6=datum1 Text Width 12",
                                 "col7=bedrag1 Double Width 11",
                                 "col8=omschrijv1 Text Width 120",
                                 "Format=Delimited(;)"};
const char* const SchemaIniSns[] = {"[output.asc]",
                                    "Format = TabDelimited",
                                    "col1=regel Double width 9",
                                    "col2=bankreken text width 10",
                                    "col3=datum Text Width 10",
                                    "col4=bedrag Double Width 11",
                                    "col5=omschrijv Text Width 120",
                                    "Format=Delimited(;)"};

// The work files of an import, beside the statement: they hold its transactions.
QStringList WerkBestandNamen(const QDir& map) {
    return {map.filePath(QStringLiteral("schema.ini")), map.filePath(QStringLiteral("output.asc"))};
}

// Removes the work files this import wrote, however it ends.
struct WerkBestanden {
    QStringList geschreven;
    ~WerkBestanden() {
        for (const QString& f : geschreven)
            QFile::remove(f);
    }
};

// A work file written whole, its owner's only from its creation (an earlier run's is replaced).
bool Schrijf(const QString& pad, const QByteArray& inhoud, WerkBestanden& werk) {
    QFile f(pad);
    if (!platform::FileRights::OpenNewPrivate(f)) return false;
    werk.geschreven << pad;
    return f.write(inhoud) == inhoud.size() && f.flush();
}

QString Dag(const QDate& d) {
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// A staged day read back: yyyyMMdd as Dag writes it, without Qt's format parser, which took
// longer than the rest of the line; any other text as that parser reads it.
QDate StagingDag(const QString& t) {
    if (t.size() == 8) {
        const auto j = Cijfers(QStringView(t).mid(0, 4)), m = Cijfers(QStringView(t).mid(4, 2)),
                   d = Cijfers(QStringView(t).mid(6, 2));
        if (j && m && d && QDate(*j, *m, *d).isValid()) return QDate(*j, *m, *d);
    }
    return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
}

Resultaat Fout(const QString& melding) {
    Resultaat r;
    r.soort = Resultaat::Mislukt;
    r.melding = melding;
    r.rood = true;
    return r;
}

Resultaat Weiger(const Weigering& w) {
    Resultaat r;
    r.soort = Resultaat::Geweigerd;
    r.melding = w.Melding();
    r.rood = true;
    return r;
}

std::optional<qint64> VerzamelRekening(platform::Database& db, QChar soort) {
    const auto r = RelatieOpzoeken::VerzamelRekening(db, QString(soort));
    if (!r || r->nummer == 0) return std::nullopt;
    return r->nummer;
}

// The relations of one table by their accounts as compared (iban_1 and iban_2; the lowest
// number where two share one), read once per import.
std::map<QString, qint64> RelatiesOpRekening(platform::Database& db, const QString& tabel) {
    std::map<QString, qint64> uit;
    if (auto q = db.Query(QStringLiteral("SELECT num, iban_1, iban_2 FROM %1 ORDER BY num").arg(tabel)))
        while (q->next())
            for (int k : {1, 2}) {
                const QString r = NormaalRekening(q->value(k).toString());
                if (!r.isEmpty()) uit.emplace(r, q->value(0).toLongLong());
            }
    return uit;
}

// The staged file read back: every line after the names line.
Of<std::vector<Staging>> LeesStaging(const QString& pad, bool sns, qint64 snsReken) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return Weigering{0, QStringLiteral("het werkbestand output.asc is niet te lezen.")};
    const QStringList regels = Regels(QString::fromUtf8(f.readAll()));
    std::vector<Staging> uit;
    for (qsizetype i = 1; i < regels.size(); ++i) {
        const QStringList v = regels[i].split(QLatin1Char('\t'));
        Staging s;
        bool ok = v.size() == (sns ? 5 : 8);
        auto getal = [&](int n) {
            bool g = false;
            const qint64 x = ok ? v[n].toLongLong(&g) : 0;
            ok = ok && g;
            return x;
        };
        s.regel = getal(0);
        const int d = sns ? 2 : 5, b = sns ? 3 : 6;
        if (ok) {
            s.datum = StagingDag(v[d]);
            const auto bedrag = LeesBedrag(v[b].trimmed(), platform::InvoerDecimaalTeken.at(0));
            ok = s.datum.isValid() && bedrag;
            if (ok) s.bedrag = *bedrag;
        }
        if (sns) {
            s.reken = snsReken;
            s.soort = QStringLiteral("0");
            if (ok) s.omschrijving = v[4];
        } else {
            s.reken = getal(1);
            s.relat = getal(3);
            s.faktuur = getal(4);
            if (ok) {
                s.soort = v[2];
                s.omschrijving = v[7];
            }
        }
        if (!ok)
            return Weigering{
                0, QStringLiteral("regel %1 van het werkbestand output.asc is niet te lezen.").arg(i + 1)};
        uit.push_back(std::move(s));
    }
    return uit;
}

// Sets the totals of `rekeningen`, both collective accounts and every VAT account to what the
// ledger computation of the booking period gives them (joins the caller's transaction).
bool WerkTotalenBij(platform::Database& db, std::set<qint64> rekeningen, const QDate& van, const QDate& tot) {
    std::array<qint64, 2> collectief{
        db.Scalar(QStringLiteral("SELECT TegenReken FROM TABELC WHERE DB_Soort = 'I' LIMIT 1")).toLongLong(),
        db.Scalar(QStringLiteral("SELECT TegenReken FROM TABELC WHERE DB_Soort = 'V' LIMIT 1")).toLongLong()};
    rekeningen.insert(collectief[0]);
    rekeningen.insert(collectief[1]);
    if (auto q = db.Query(QStringLiteral("SELECT DISTINCT BTW_REK FROM TABELW WHERE BTW_REK <> 0")))
        while (q->next())
            rekeningen.insert(q->value(0).toLongLong());
    rekeningen.erase(0);
    return PeriodeCijfers::WerkBij(db, rekeningen, van.isValid() ? van : QDate(1900, 1, 1),
                                   tot.isValid() ? tot : QDate(9999, 12, 31), collectief);
}

// The description as TABELB keeps it: the column holds 30 characters, and a letter written in
// two halves (an emoji) is not cut between them.
QString Opgeslagen(const QString& omschrijving) {
    qsizetype n = std::min<qsizetype>(30, omschrijving.size());
    if (n > 0 && n < omschrijving.size() && omschrijving.at(n - 1).isHighSurrogate()) --n;
    return omschrijving.left(n).trimmed();
}

} // namespace

bool Dubbelen::Lees(platform::Database& db, const QString& code, const platform::Table* tabelB) {
    if (!MaakRegelTabel(db)) return false;
    platform::Cursor c(
        db, QStringLiteral("SELECT Datum, Bedrag, Omschrijv FROM TABELB WHERE S = ? AND Art_Nummer = -2"),
        {code}, tabelB);
    while (c.Next())
        ++groep_[{c.Date(0), c.Amount(1).InCenten(), c.Text(2).trimmed()}].geboekt;
    if (!c.Ok()) return false;
    auto q = db.Query(
        QStringLiteral("SELECT Datum, Bedrag, Omschrijving, Tegenrekening FROM TelebankRegel WHERE S = ?"),
        {code});
    if (!q) return false;
    while (q->next()) {
        const QString oms = q->value(2).toString();
        const QDate d = QDate::fromString(q->value(0).toString(), Qt::ISODate);
        auto it = groep_.find({d, q->value(1).toLongLong(), Opgeslagen(oms)});
        if (it != groep_.end()) ++it->second.volledig[{oms, q->value(3).toString()}];
    }
    for (auto& [sleutel, g] : groep_) {
        int bekend = 0;
        for (const auto& [v, n] : g.volledig)
            bekend += n;
        g.los = std::max(0, g.geboekt - bekend);
    }
    return true;
}

bool Dubbelen::Neem(const Transactie& t) {
    auto it = groep_.find({t.datum, t.bedrag.InCenten(), Opgeslagen(t.omschrijving)});
    if (it == groep_.end() || it->second.geboekt <= 0) return false;
    Groep& g = it->second;
    auto v = g.volledig.find({t.omschrijving, NormaalRekening(t.tegenrekening)});
    if (v != g.volledig.end() && v->second > 0)
        --v->second;
    else if (g.los > 0)
        --g.los;
    else
        return false;
    --g.geboekt;
    return true;
}

bool Dubbelen::Bewaar(platform::Database& db, const QString& code, const Transactie& t) {
    return db.Exec(QStringLiteral("INSERT INTO TelebankRegel (S, Datum, Bedrag, Omschrijving, Tegenrekening) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {code, t.datum.toString(Qt::ISODate), t.bedrag.InCenten(), t.omschrijving,
                    NormaalRekening(t.tegenrekening)});
}

bool Dubbelen::MaakRegelTabel(platform::Database& db) {
    return db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TelebankRegel (S TEXT, Datum TEXT, Bedrag "
                                  "INTEGER, Omschrijving TEXT, Tegenrekening TEXT)")) &&
           db.Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS indxTelebankRegel_S ON TelebankRegel (S)"));
}

namespace {

QString Melding(const Opdracht& o, const Resultaat& r) {
    const QString woord = BankWoord(o.bank);
    if (r.geboekt == 0 && r.overgeslagen == 0 && r.buitenPeriode == 0 && r.voorVanaf == 0)
        return QStringLiteral("De ") + woord +
               QStringLiteral("-boekingen komen niet voor in de geselecteerde periode");
    QString m = r.geboekt > 0 ? QStringLiteral("Er zijn %1 ").arg(r.geboekt) + woord +
                                    QStringLiteral("-boekingen geimporteerd in de administratie.")
                              : QStringLiteral("Er zijn geen nieuwe ") + woord +
                                    QStringLiteral("-boekingen geimporteerd.");
    if (r.overgeslagen > 0)
        m += QStringLiteral(" %1 regel(s) stonden al in het dagboek en zijn overgeslagen.").arg(r.overgeslagen);
    if (r.buitenPeriode > 0)
        m += QStringLiteral(" %1 regel(s) vallen buiten de boekingsperiode en zijn geweigerd.")
                 .arg(r.buitenPeriode);
    if (r.voorVanaf > 0)
        m += QStringLiteral(" %1 regel(s) liggen voor de datum vanaf en zijn geweigerd.").arg(r.voorVanaf);
    return m;
}

void Haak(const char* stap) {
    if (StapHaak) StapHaak(stap);
}

} // namespace

QString BankWoord(Bank bank) {
    switch (bank) {
    case Bank::ING:
        return QStringLiteral("ING-Bank");
    case Bank::SNS:
        return QStringLiteral("SNS-Bank");
    case Bank::Rabobank:
        return QStringLiteral("RABOBANK");
    }
    return {};
}

qint64 ZoekFactuurNummer(platform::Database& db, QChar soort, qint64 relatie, const QString& omschrijving) {
    const QString klein = omschrijving.toLower();
    if (relatie == 0 || (!klein.contains(QLatin1String("fakt")) && !klein.contains(QLatin1String("fact"))))
        return 0;
    std::set<qint64> getallen;
    static const QRegularExpression cijfers(QStringLiteral("[0-9]+"));
    for (auto it = cijfers.globalMatch(omschrijving); it.hasNext();) {
        const qint64 n = it.next().captured().toLongLong();
        if (n != 0) getallen.insert(n);
    }
    if (getallen.empty()) return 0;
    // The relation's own lines: those that move its kind's collective account, so a combined
    // booking in the sales (purchase) journal is its debtor's (creditor's) invoice.
    if (soort != QLatin1Char('D') && soort != QLatin1Char('C')) return 0;
    platform::Cursor c(
        db,
        QStringLiteral("SELECT Faktuur FROM TABELB WHERE Relat = ? AND Bedrag <> 0 AND Faktuur <> 0 "
                       "AND %1 ORDER BY Regel")
            .arg(OpenPosten::ItemRegels(soort == QLatin1Char('D') ? RelatieSoort::Debiteur
                                                                  : RelatieSoort::Crediteur)),
        {relatie});
    while (c.Next())
        if (getallen.count(c.Int(0))) return c.Int(0);
    return 0;
}

Resultaat Importeer(platform::Database& db, const Opdracht& o) {
    // The file, whole.
    QFile bestand(o.bestand);
    if (!QFileInfo::exists(o.bestand))
        return Fout(QStringLiteral("Het bestand ") + QFileInfo(o.bestand).fileName() +
                    QStringLiteral(" bestaat niet."));
    if (!bestand.open(QIODevice::ReadOnly))
        return Weiger({0, QStringLiteral("het bestand is niet te lezen (") + bestand.errorString() +
                              QStringLiteral(").")});
    const QByteArray bytes = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError)
        return Weiger({0, QStringLiteral("het bestand is niet te lezen (") + bestand.errorString() +
                              QStringLiteral(").")});
    bestand.close();
    // What an import that was cut off left beside the statement goes, whatever this one does.
    for (const QString& rest : WerkBestandNamen(QFileInfo(o.bestand).absoluteDir()))
        QFile::remove(rest);

    Of<Afschrift> gelezen = Weigering{};
    if (o.formaat == Formaat::Mt940)
        gelezen = LeesMt940(bytes, o.bank, o.bankRekening);
    else if (o.bank == Bank::ING)
        gelezen = LeesIngCsv(bytes, o.bankRekening);
    else if (o.bank == Bank::SNS)
        gelezen = LeesSnsCsv(bytes, o.bankRekening);
    else
        gelezen = LeesRabobankCsv(bytes, o.bankRekening);
    if (auto* w = std::get_if<Weigering>(&gelezen)) return Weiger(*w);
    const Afschrift& afschrift = std::get<Afschrift>(gelezen);
    if (!afschrift.rekeningGevonden) {
        Resultaat r;
        r.soort = Resultaat::Geweigerd;
        r.melding = QStringLiteral("Het rekeningnummer komt niet voor in de boekingen.");
        return r;
    }

    const bool sns = o.bank == Bank::SNS && o.formaat == Formaat::Csv;
    const bool csv = o.formaat == Formaat::Csv;
    const qint64 tegen = sns && (o.tegen == 0 || o.tegen == 4) ? 4 : o.tegen;
    if (tegen == 0)
        return Fout(QStringLiteral(
            "Het dagboek heeft geen tegenrekening; de bankrekening in het grootboek ontbreekt."));

    platform::Transaction tr(db);
    if (!tr.Ok()) return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
    const platform::Table* tabelB = AdminSchema::Tabel(QStringLiteral("TABELB"));

    // What the journal already holds of earlier imports. A statement line is a duplicate of a
    // booked line with its date, amount, whole description and counterparty; lines booked
    // before the whole description was kept are known by what TABELB holds.
    Dubbelen dubbel;
    if (!dubbel.Lees(db, o.code.trimmed(), tabelB))
        return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());

    // The lines to stage: inside the booking period, from "Datum vanaf" on, not yet booked.
    const qint64 hoogste = db.Scalar(QStringLiteral("SELECT max(Regel) FROM TABELB")).toLongLong();
    std::vector<Staging> staging;
    std::vector<const Transactie*> teBoekenBron;
    int overgeslagen = 0, buitenPeriode = 0, voorVanaf = 0;
    std::map<QChar, qint64> verzamel;
    std::map<QString, qint64> debiteuren, crediteuren;
    if (!csv) {
        debiteuren = RelatiesOpRekening(db, QStringLiteral("TABELD"));
        crediteuren = RelatiesOpRekening(db, QStringLiteral("TABELI"));
    }
    for (const Transactie& t : afschrift.transacties) {
        if ((o.periodeVan.isValid() && t.datum < o.periodeVan) ||
            (o.periodeTot.isValid() && t.datum > o.periodeTot)) {
            ++buitenPeriode;
            continue;
        }
        if (o.vanaf.isValid() && t.datum < o.vanaf) {
            ++voorVanaf;
            continue;
        }
        if (dubbel.Neem(t)) {
            ++overgeslagen;
            continue;
        }
        Staging s;
        s.regel = hoogste + static_cast<qint64>(staging.size()) + 1;
        s.datum = t.datum;
        s.bedrag = t.bedrag;
        s.omschrijving = t.omschrijving;
        if (sns) {
            s.reken = 4;
            s.soort = QStringLiteral("0");
        } else {
            if (!verzamel.count(t.soort)) {
                const auto r = VerzamelRekening(db, t.soort);
                if (!r)
                    return Weiger(
                        {t.regel,
                         t.soort == QLatin1Char('D')
                             ? QStringLiteral("het grootboek heeft geen verzamelrekening van de debiteuren.")
                             : QStringLiteral(
                                   "het grootboek heeft geen verzamelrekening van de crediteuren.")});
                verzamel[t.soort] = *r;
            }
            s.reken = verzamel[t.soort];
            if (csv) {
                s.soort = QStringLiteral("0");
                s.faktuur = 0;
            } else {
                s.soort = QString(t.soort);
                auto& relaties = t.soort == QLatin1Char('C') ? crediteuren : debiteuren;
                const auto rel = relaties.find(NormaalRekening(t.tegenrekening));
                s.relat = rel == relaties.end() || t.tegenrekening.trimmed().isEmpty() ? 0 : rel->second;
                s.faktuur = ZoekFactuurNummer(db, t.soort, s.relat, t.omschrijving);
            }
        }
        staging.push_back(std::move(s));
        teBoekenBron.push_back(&t);
    }

    // The work files in the statement folder, in their fixed layouts.
    const QDir map = QFileInfo(o.bestand).absoluteDir();
    WerkBestanden werk;
    QByteArray schema;
    const auto& regelsIni = sns ? std::vector<const char*>(std::begin(SchemaIniSns), std::end(SchemaIniSns))
                                : std::vector<const char*>(std::begin(SchemaIni), std::end(SchemaIni));
    for (size_t i = 0; i < regelsIni.size(); ++i)
        schema += QByteArray(regelsIni[i]) + (i + 1 < regelsIni.size() ? "\r\n" : "");
    QByteArray output = sns ? "Regel\tReken\tDatum\tBedrag\tOmschrijving\r\n"
                            : (csv ? "Regel\tReken\tDatum\tBedrag\tOmschrijving\r\n"
                                   : "regel\treken\tdatum\tnaam\tomschrijving\r\n");
    const QChar teken = platform::InvoerDecimaalTeken.at(0);
    for (const Staging& s : staging) {
        const QString bedrag = s.bedrag.Tekst(false, teken) + QStringLiteral("     ");
        QStringList v;
        if (sns)
            v = {QString::number(s.regel), NormaalRekening(o.bankRekening), Dag(s.datum), bedrag,
                 s.omschrijving};
        else
            v = {QString::number(s.regel),
                 QString::number(s.reken),
                 s.soort,
                 QString::number(s.relat),
                 QString::number(s.faktuur),
                 Dag(s.datum),
                 bedrag,
                 s.omschrijving};
        output += v.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    const QStringList werkNamen = WerkBestandNamen(map);
    const QString &ini = werkNamen[0], &asc = werkNamen[1];
    if (!Schrijf(ini, schema, werk) || !Schrijf(asc, output, werk))
        return Fout(QStringLiteral("De werkbestanden in ") + QDir::toNativeSeparators(map.path()) +
                    QStringLiteral(" zijn niet te schrijven; er is niets geboekt."));

    // Posting: the staged lines read back, every value bound.
    auto teBoeken = LeesStaging(asc, sns, 4);
    if (auto* w = std::get_if<Weigering>(&teBoeken)) return Fout(w->Melding());
    static const platform::TableStatements insert(
        *tabelB, {},
        {"periode", "S", "DB_Soort", "Regel", "Reken", "Tegen_REKE", "SubAdmin", "Relat", "Faktuur", "Datum",
         "Bedrag", "Omschrijv", "Art_Nummer", "BTW_CODE", "BTW_REK", "BTW_BEDRAG", "KOSTPLAATS"});
    std::set<qint64> rekeningen{tegen};
    platform::TableStatements::Reeks regels(insert, db);
    for (const Staging& s : std::get<std::vector<Staging>>(teBoeken)) {
        if (!regels.Insert({0, o.code.trimmed(), QStringLiteral("N"), s.regel, s.reken, tegen, s.soort,
                            s.relat, s.faktuur, s.datum, QVariant::fromValue(s.bedrag),
                            Opgeslagen(s.omschrijving), -2, 0, 0, QVariant::fromValue(Bedrag()), 0}))
            return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
        rekeningen.insert(s.reken);
    }
    for (const Transactie* t : teBoekenBron)
        if (!Dubbelen::Bewaar(db, o.code.trimmed(), *t))
            return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
    Haak("geboekt");

    // The journal's contra account, the accounts the lines need, the totals.
    if (!db.Exec(QStringLiteral("UPDATE TABELC SET Tegenreken = ? WHERE BOEK = ? AND Tegenreken = 0"),
                 {tegen, o.code.trimmed()}))
        return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
    static const platform::TableStatements nieuweRekening(
        *AdminSchema::Tabel(QStringLiteral("TABELR")), {},
        {"reken", "naamrekeni", "soort", "groep", "bedrag", "bedragv"});
    for (qint64 r : rekeningen) {
        if (db.Scalar(QStringLiteral("SELECT count(*) FROM TABELR WHERE REKEN = ?"), {r}).toLongLong() > 0)
            continue;
        if (!nieuweRekening.Insert(db, {r, o.rekeningNaam, QStringLiteral("A"), 1,
                                        QVariant::fromValue(Bedrag()), QVariant::fromValue(Bedrag())}))
            return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
    }
    if (!WerkTotalenBij(db, rekeningen, o.periodeVan, o.periodeTot))
        return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());

    // The journal row: the start date and the statement folder. The start date stays what the
    // user chose: the newest booked date would keep out the lines of the next statement whose
    // value dates lie before it.
    Resultaat r;
    r.voorstel = o.vanaf;
    static const platform::TableStatements journaal(*AdminSchema::Tabel(QStringLiteral("TABELC")), {"boek"},
                                                    {"Datum", "Bank_Drive", "Bank_Pad", "boek"});
    if (!journaal.Update(db, {r.voorstel, QString(), QDir::toNativeSeparators(map.path()), o.code.trimmed()}))
        return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
    Haak("klaar");
    if (!tr.Commit()) return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());

    r.geboekt = static_cast<int>(staging.size());
    r.overgeslagen = overgeslagen;
    r.buitenPeriode = buitenPeriode;
    r.voorVanaf = voorVanaf;
    r.melding = Melding(o, r);
    return r;
}

std::optional<qint64> TelDagboekRegels(platform::Database& db, const QString& code) {
    const QVariant n =
        db.Scalar(QStringLiteral("SELECT count(*) FROM TABELB WHERE S = ? AND EXISTS (SELECT 1 FROM TABELC "
                                 "WHERE TABELC.boek = TABELB.S AND coalesce(TABELC.Bank_Reken, '') <> '')"),
                  {code.trimmed()});
    if (!n.isValid()) return std::nullopt;
    return n.toLongLong();
}

bool VerwijderDagboekRegels(platform::Database& db, const QString& code, const QDate& periodeVan,
                            const QDate& periodeTot) {
    platform::Transaction tr(db);
    if (!tr.Ok()) return false;
    const QString wie =
        QStringLiteral("S = ? AND EXISTS (SELECT 1 FROM TABELC WHERE TABELC.boek = TABELB.S AND "
                       "coalesce(TABELC.Bank_Reken, '') <> '')");
    std::set<qint64> rekeningen;
    if (auto q = db.Query(QStringLiteral("SELECT DISTINCT Reken, Tegen_REKE FROM TABELB WHERE ") + wie,
                          {code.trimmed()}))
        while (q->next()) {
            rekeningen.insert(q->value(0).toLongLong());
            rekeningen.insert(q->value(1).toLongLong());
        }
    else
        return false;
    // The numbers that go, so the lines after them close up into one gap-free sequence.
    if (!db.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TelebankWeg (Regel INTEGER)")) ||
        !db.Exec(QStringLiteral("DELETE FROM temp.TelebankWeg")) ||
        !db.Exec(QStringLiteral("INSERT INTO temp.TelebankWeg SELECT Regel FROM TABELB WHERE ") + wie,
                 {code.trimmed()}) ||
        !db.Exec(QStringLiteral("DELETE FROM TABELB WHERE ") + wie, {code.trimmed()}) ||
        !Dubbelen::MaakRegelTabel(db) ||
        !db.Exec(QStringLiteral("DELETE FROM TelebankRegel WHERE S = ? AND EXISTS (SELECT 1 FROM TABELC WHERE "
                                "TABELC.boek = TelebankRegel.S AND coalesce(TABELC.Bank_Reken, '') <> '')"),
                 {code.trimmed()}) ||
        !db.Exec(QStringLiteral(
            "UPDATE TABELB SET Regel = Regel - (SELECT count(*) FROM temp.TelebankWeg w WHERE w.Regel < "
            "TABELB.Regel)")) ||
        !db.Exec(QStringLiteral("DELETE FROM temp.TelebankWeg")))
        return false;
    if (!WerkTotalenBij(db, rekeningen, periodeVan, periodeTot)) return false;
    return tr.Commit();
}

} // namespace Telebank
