#include "bookkeeping/telebanking/TelebankImport.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "bookkeeping/telebanking/BankCsv.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/FileRights.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "platform/VolleSchijf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>
#include <span>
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

// A work file written whole, its owner's only from its creation (an earlier run's is replaced);
// false with why in `fout` (a disk without room named as on every write).
bool Schrijf(const QString& pad, const QByteArray& inhoud, WerkBestanden& werk, QString* fout) {
    QFile f(pad);
    if (!platform::FileRights::OpenNewPrivate(f)) {
        *fout = platform::VolleSchijf::NietGemaakt(platform::VolleSchijf::MaakNummer(pad), QFileInfo(pad).fileName());
        return false;
    }
    werk.geschreven << pad;
    if (!platform::VolleSchijf::SchrijfAlles(f, inhoud.constData(), inhoud.size(), fout)) return false;
    if (f.flush()) return true;
    *fout = platform::VolleSchijf::FoutVan(f);
    return false;
}

// A day of the years 1 to 9999 written digit by digit, as yyyyMMdd or (`streepjes`) yyyy-MM-dd
// (Qt's format writers took longer than the rest of a line); nullopt for any other day.
std::optional<QString> Cijferdag(const QDate& d, bool streepjes) {
    int jaar = 0, maand = 0, dag = 0;
    d.getDate(&jaar, &maand, &dag);
    if (!d.isValid() || jaar < 1 || jaar > 9999) return std::nullopt;
    char16_t t[10];
    int n = 0;
    const auto zet = [&t, &n](int breedte, int waarde) {
        for (int k = n + breedte - 1; k >= n; --k, waarde /= 10)
            t[k] = char16_t(u'0' + waarde % 10);
        n += breedte;
    };
    zet(4, jaar);
    if (streepjes) t[n++] = u'-';
    zet(2, maand);
    if (streepjes) t[n++] = u'-';
    zet(2, dag);
    return QString(reinterpret_cast<const QChar*>(t), n);
}

// A day as the work file holds it, yyyyMMdd.
QString Dag(const QDate& d) {
    const auto t = Cijferdag(d, false);
    return t ? *t : d.toString(QStringLiteral("yyyyMMdd"));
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
    const std::array<qint64, 2> collectief = PeriodeCijfers::VerzamelRekeningen(db);
    rekeningen.insert(collectief[0]);
    rekeningen.insert(collectief[1]);
    if (const auto btw = BTW::Rekeningen(db)) rekeningen.insert(btw->begin(), btw->end());
    rekeningen.erase(0);
    return PeriodeCijfers::WerkBij(db, rekeningen, van.isValid() ? van : QDate(1900, 1, 1),
                                   tot.isValid() ? tot : QDate(9999, 12, 31), collectief);
}

// The description as TABELB keeps it: cut by its column's own rule (whole characters, as the
// database counts them), without the spaces the cut may leave at its end.
QString Opgeslagen(const QString& omschrijving) {
    static const platform::Column& kolom =
        *AdminSchema::Tabel(QStringLiteral("TABELB"))->column(QStringLiteral("Omschrijv"));
    return platform::Schema::ToStorage(kolom, omschrijving).value.toString().trimmed();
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

bool Dubbelen::Bewaar(platform::Database& db, const QString& code, const std::vector<const Transactie*>& regels) {
    using platform::ColType;
    static const platform::Table tabel{QStringLiteral("TelebankRegel"),
                                       {{QStringLiteral("S"), ColType::Memo},
                                        {QStringLiteral("Datum"), ColType::Memo},
                                        {QStringLiteral("Bedrag"), ColType::Integer},
                                        {QStringLiteral("Omschrijving"), ColType::Memo},
                                        {QStringLiteral("Tegenrekening"), ColType::Memo}},
                                       {}};
    static const platform::TableStatements insert(tabel);
    platform::TableStatements::Reeks reeks(insert, db);
    for (const Transactie* t : regels) {
        const auto iso = Cijferdag(t->datum, true);
        if (!reeks.Insert({code, iso ? *iso : t->datum.toString(Qt::ISODate), t->bedrag.InCenten(), t->omschrijving,
                           NormaalRekening(t->tegenrekening)}))
            return false;
    }
    return true;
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
    // An import asks this once a statement line: the statement's text is made once per kind and
    // kept prepared on the connection.
    const auto sql = [](RelatieSoort kind) {
        return QStringLiteral("SELECT Faktuur FROM TABELB WHERE Relat = ? AND Bedrag <> 0 AND Faktuur <> 0 "
                              "AND %1 ORDER BY Regel")
            .arg(OpenPosten::ItemRegels(kind));
    };
    static const QString debiteuren = sql(RelatieSoort::Debiteur), crediteuren = sql(RelatieSoort::Crediteur);
    platform::Cursor c(db, platform::Cursor::Bewaard{}, soort == QLatin1Char('D') ? debiteuren : crediteuren,
                       {relatie});
    while (c.Next())
        if (getallen.count(c.Int(0))) return c.Int(0);
    return 0;
}

namespace {

// A step's value, or the result the import ends with when the step stops it.
template <class T> using OfEinde = std::variant<T, Resultaat>;

// The failure of a database statement inside the import's transaction: nothing is posted.
Resultaat NietIngelezen(platform::Database& db) {
    return Fout(QStringLiteral("De boekingen zijn niet ingelezen: ") + db.LastError());
}

// An SNS CSV export: its lines are staged without relation, against account 4.
bool SnsCsv(const Opdracht& o) {
    return o.bank == Bank::SNS && o.formaat == Formaat::Csv;
}

// Reads the statement file whole; a failure when it does not exist, a refusal when it cannot be
// read.
OfEinde<QByteArray> LeesBestand(const QString& pad) {
    QFile bestand(pad);
    if (!QFileInfo::exists(pad))
        return Fout(QStringLiteral("Het bestand ") + QFileInfo(pad).fileName() +
                    QStringLiteral(" bestaat niet."));
    const auto onleesbaar = [&bestand] {
        return Weiger({0, QStringLiteral("het bestand is niet te lezen (") + bestand.errorString() +
                              QStringLiteral(").")});
    };
    if (!bestand.open(QIODevice::ReadOnly)) return onleesbaar();
    QByteArray bytes = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError) return onleesbaar();
    return bytes;
}

// Removes the work files an import that was cut off left beside the statement, whatever this
// one does next; nothing else in the folder is touched.
void RuimOudeWerkBestandenOp(const QString& bestand) {
    for (const QString& rest : WerkBestandNamen(QFileInfo(bestand).absoluteDir()))
        QFile::remove(rest);
}

// The statement as the reader of the bank and format gives it; a refusal when the reader
// refuses the file or the file does not hold the journal's bank account.
OfEinde<Afschrift> LeesAfschrift(const QByteArray& bytes, const Opdracht& o) {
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
    if (!std::get<Afschrift>(gelezen).rekeningGevonden) {
        Resultaat r;
        r.soort = Resultaat::Geweigerd;
        r.melding = QStringLiteral("Het rekeningnummer komt niet voor in de boekingen.");
        return r;
    }
    return std::get<Afschrift>(std::move(gelezen));
}

// The account the lines are booked against: the journal's contra account (for an SNS CSV export
// account 4 when the journal has none); a failure when there is none.
OfEinde<qint64> TegenRekening(const Opdracht& o) {
    const qint64 tegen = SnsCsv(o) && (o.tegen == 0 || o.tegen == 4) ? 4 : o.tegen;
    if (tegen == 0)
        return Fout(QStringLiteral(
            "Het dagboek heeft geen tegenrekening; de bankrekening in het grootboek ontbreekt."));
    return tegen;
}

// Matches a statement line to its collective account, relation and invoice. The relations by
// their accounts are read once per import, each collective account when a line first needs it.
class Koppelaar {
  public:
    Koppelaar(platform::Database& db, const Opdracht& o)
        : db_(db), sns_(SnsCsv(o)), csv_(o.formaat == Formaat::Csv) {
        if (!csv_) {
            debiteuren_ = RelatiesOpRekening(db, QStringLiteral("TABELD"));
            crediteuren_ = RelatiesOpRekening(db, QStringLiteral("TABELI"));
        }
    }

    // Fills the account, relation kind, relation and invoice of `s`, the staged line of `t`; a
    // refusal when the ledger has no collective account of the line's kind. A CSV line gets no
    // relation; an SNS CSV line is booked on account 4.
    std::optional<Weigering> Koppel(const Transactie& t, Staging& s) {
        if (sns_) {
            s.reken = 4;
            s.soort = QStringLiteral("0");
            return std::nullopt;
        }
        if (!verzamel_.count(t.soort)) {
            const auto r = VerzamelRekening(db_, t.soort);
            if (!r)
                return Weigering{
                    t.regel,
                    t.soort == QLatin1Char('D')
                        ? QStringLiteral("het grootboek heeft geen verzamelrekening van de debiteuren.")
                        : QStringLiteral("het grootboek heeft geen verzamelrekening van de crediteuren.")};
            verzamel_[t.soort] = *r;
        }
        s.reken = verzamel_[t.soort];
        if (csv_) {
            s.soort = QStringLiteral("0");
            s.faktuur = 0;
            return std::nullopt;
        }
        s.soort = QString(t.soort);
        auto& relaties = t.soort == QLatin1Char('C') ? crediteuren_ : debiteuren_;
        const auto rel = relaties.find(NormaalRekening(t.tegenrekening));
        s.relat = rel == relaties.end() || t.tegenrekening.trimmed().isEmpty() ? 0 : rel->second;
        s.faktuur = ZoekFactuurNummer(db_, t.soort, s.relat, t.omschrijving);
        return std::nullopt;
    }

  private:
    platform::Database& db_;
    const bool sns_, csv_;
    std::map<QChar, qint64> verzamel_;
    std::map<QString, qint64> debiteuren_, crediteuren_;
};

// The lines an import stages, the statement lines they come from, and the lines left out.
struct Keuze {
    std::vector<Staging> staging;
    std::vector<const Transactie*> bron; // the statement line of each staged line
    int overgeslagen = 0;                // already in the journal
    int buitenPeriode = 0;               // outside the booking period
    int voorVanaf = 0;                   // before "Datum vanaf"
};

// Chooses the lines to stage: inside the booking period, from "Datum vanaf" on, not yet booked,
// numbered on from the highest line of TABELB and matched by `Koppelaar`; the lines left out are
// counted. A refusal when a line's collective account is missing. Joins the caller's
// transaction; `afschrift` outlives the result, which points into it.
Of<Keuze> KiesRegels(platform::Database& db, const Opdracht& o, const Afschrift& afschrift,
                     Dubbelen& dubbel) {
    const qint64 hoogste = db.Scalar(QStringLiteral("SELECT max(Regel) FROM TABELB")).toLongLong();
    Keuze k;
    Koppelaar koppelaar(db, o);
    for (const Transactie& t : afschrift.transacties) {
        if ((o.periodeVan.isValid() && t.datum < o.periodeVan) ||
            (o.periodeTot.isValid() && t.datum > o.periodeTot)) {
            ++k.buitenPeriode;
            continue;
        }
        if (o.vanaf.isValid() && t.datum < o.vanaf) {
            ++k.voorVanaf;
            continue;
        }
        if (dubbel.Neem(t)) {
            ++k.overgeslagen;
            continue;
        }
        Staging s;
        s.regel = hoogste + static_cast<qint64>(k.staging.size()) + 1;
        s.datum = t.datum;
        s.bedrag = t.bedrag;
        s.omschrijving = t.omschrijving;
        if (auto w = koppelaar.Koppel(t, s)) return *w;
        k.staging.push_back(std::move(s));
        k.bron.push_back(&t);
    }
    return k;
}

// Writes `schema.ini` and `output.asc` into `map` in their fixed layouts, both registered with
// `werk` so they go when the import ends; returns the path of `output.asc`, or a failure when
// either cannot be written.
OfEinde<QString> SchrijfWerkBestanden(const QDir& map, const Opdracht& o, const std::vector<Staging>& staging,
                                      WerkBestanden& werk) {
    const bool sns = SnsCsv(o);
    QByteArray schema;
    using Regels = std::span<const char* const>;
    const Regels regelsIni = sns ? Regels(SchemaIniSns) : Regels(SchemaIni);
    for (size_t i = 0; i < regelsIni.size(); ++i)
        schema += QByteArray(regelsIni[i]) + (i + 1 < regelsIni.size() ? "\r\n" : "");
    QByteArray output = o.formaat == Formaat::Csv ? "Regel\tReken\tDatum\tBedrag\tOmschrijving\r\n"
                                                  : "regel\treken\tdatum\tnaam\tomschrijving\r\n";
    const QChar teken = platform::InvoerDecimaalTeken.at(0);
    const QString bankRekening = sns ? NormaalRekening(o.bankRekening) : QString();
    QString regel; // one line's fields joined by TABs, made in one buffer
    for (const Staging& s : staging) {
        regel.clear();
        const auto veld = [&regel](const QString& v) {
            if (!regel.isEmpty()) regel += QLatin1Char('\t');
            regel += v;
        };
        veld(QString::number(s.regel));
        if (sns) {
            veld(bankRekening);
        } else {
            veld(QString::number(s.reken));
            veld(s.soort);
            veld(QString::number(s.relat));
            veld(QString::number(s.faktuur));
        }
        veld(Dag(s.datum));
        veld(s.bedrag.Tekst(false, teken) + QStringLiteral("     "));
        regel += QLatin1Char('\t');
        regel += s.omschrijving;
        output += regel.toUtf8();
        output += "\r\n";
    }
    const QStringList werkNamen = WerkBestandNamen(map);
    const QString &ini = werkNamen[0], &asc = werkNamen[1];
    QString waarom;
    if (!Schrijf(ini, schema, werk, &waarom) || !Schrijf(asc, output, werk, &waarom))
        return Fout(QStringLiteral("De werkbestanden in %1 zijn niet te schrijven: %2; er is niets geboekt.")
                        .arg(QDir::toNativeSeparators(map.path()), waarom));
    return asc;
}

// Posts the staged lines into TABELB against `tegen`, every value bound, keeps each statement
// line of `bron` for the duplicate check of later imports, and adds the accounts posted on to
// `rekeningen`. False with db.LastError() set; joins the caller's transaction.
bool BoekRegels(platform::Database& db, const Opdracht& o, qint64 tegen, const std::vector<Staging>& staged,
                const std::vector<const Transactie*>& bron, std::set<qint64>& rekeningen) {
    static const platform::TableStatements insert(
        *AdminSchema::Tabel(QStringLiteral("TABELB")), {},
        {"periode", "S", "DB_Soort", "Regel", "Reken", "Tegen_REKE", "SubAdmin", "Relat", "Faktuur", "Datum",
         "Bedrag", "Omschrijv", "Art_Nummer", "BTW_CODE", "BTW_REK", "BTW_BEDRAG", "KOSTPLAATS"});
    platform::TableStatements::Reeks regels(insert, db);
    for (const Staging& s : staged) {
        if (!regels.Insert({0, o.code.trimmed(), QStringLiteral("N"), s.regel, s.reken, tegen, s.soort,
                            s.relat, s.faktuur, s.datum, QVariant::fromValue(s.bedrag),
                            Opgeslagen(s.omschrijving), -2, 0, 0, QVariant::fromValue(Bedrag()), 0}))
            return false;
        rekeningen.insert(s.reken);
    }
    return Dubbelen::Bewaar(db, o.code.trimmed(), bron);
}

// Gives the journal `tegen` as its contra account when it has none, creates each of
// `rekeningen` the ledger lacks (named o.rekeningNaam) and recomputes their totals over the
// booking period. False with db.LastError() set; joins the caller's transaction.
bool WerkRekeningenBij(platform::Database& db, const Opdracht& o, qint64 tegen,
                       const std::set<qint64>& rekeningen) {
    if (!db.Exec(QStringLiteral("UPDATE TABELC SET Tegenreken = ? WHERE BOEK = ? AND Tegenreken = 0"),
                 {tegen, o.code.trimmed()}))
        return false;
    static const platform::TableStatements nieuweRekening(
        *AdminSchema::Tabel(QStringLiteral("TABELR")), {},
        {"reken", "naamrekeni", "soort", "groep", "bedrag", "bedragv"});
    for (qint64 r : rekeningen) {
        if (GrootBoeken::RekeningBestaat(db, r)) continue;
        if (!nieuweRekening.Insert(db, {r, o.rekeningNaam, QStringLiteral("A"), 1,
                                        QVariant::fromValue(Bedrag()), QVariant::fromValue(Bedrag())}))
            return false;
    }
    return WerkTotalenBij(db, rekeningen, o.periodeVan, o.periodeTot);
}

// Writes the journal row's start date and statement folder. The start date stays what the user
// chose: the newest booked date would keep out the lines of the next statement whose value dates
// lie before it. False with db.LastError() set; joins the caller's transaction.
bool WerkDagboekBij(platform::Database& db, const Opdracht& o, const QDir& map) {
    static const platform::TableStatements journaal(*AdminSchema::Tabel(QStringLiteral("TABELC")), {"boek"},
                                                    {"Datum", "Bank_Drive", "Bank_Pad", "boek"});
    return journaal.Update(db, {o.vanaf, QString(), QDir::toNativeSeparators(map.path()), o.code.trimmed()});
}

// The result of a committed import: the counts of `k`, the next "Datum vanaf" and the message
// that names them.
Resultaat Verslag(const Opdracht& o, const Keuze& k) {
    Resultaat r;
    r.voorstel = o.vanaf;
    r.geboekt = static_cast<int>(k.staging.size());
    r.overgeslagen = k.overgeslagen;
    r.buitenPeriode = k.buitenPeriode;
    r.voorVanaf = k.voorVanaf;
    r.melding = Melding(o, r);
    return r;
}

} // namespace

// The steps in order: the file read and checked, an earlier run's work files cleared, the
// journal's contra account found; then in one transaction the journal's booked lines read, the
// statement lines chosen and matched, staged in the work files and posted from them, the
// accounts and totals brought up to date and the journal row written; last the report.
Resultaat Importeer(platform::Database& db, const Opdracht& o) {
    auto bytes = LeesBestand(o.bestand);
    if (auto* einde = std::get_if<Resultaat>(&bytes)) return *einde;
    RuimOudeWerkBestandenOp(o.bestand);
    auto gelezen = LeesAfschrift(std::get<QByteArray>(bytes), o);
    if (auto* einde = std::get_if<Resultaat>(&gelezen)) return *einde;
    const Afschrift& afschrift = std::get<Afschrift>(gelezen);
    const auto tegenOf = TegenRekening(o);
    if (auto* einde = std::get_if<Resultaat>(&tegenOf)) return *einde;
    const qint64 tegen = std::get<qint64>(tegenOf);

    platform::Transaction tr(db);
    if (!tr.Ok()) return NietIngelezen(db);
    // What the journal already holds of earlier imports, to skip a statement line booked before.
    Dubbelen dubbel;
    if (!dubbel.Lees(db, o.code.trimmed(), AdminSchema::Tabel(QStringLiteral("TABELB"))))
        return NietIngelezen(db);
    const auto keuze = KiesRegels(db, o, afschrift, dubbel);
    if (auto* w = std::get_if<Weigering>(&keuze)) return Weiger(*w);
    const Keuze& k = std::get<Keuze>(keuze);

    const QDir map = QFileInfo(o.bestand).absoluteDir();
    WerkBestanden werk;
    const auto asc = SchrijfWerkBestanden(map, o, k.staging, werk);
    if (auto* einde = std::get_if<Resultaat>(&asc)) return *einde;
    const auto teBoeken = LeesStaging(std::get<QString>(asc), SnsCsv(o), 4);
    if (auto* w = std::get_if<Weigering>(&teBoeken)) return Fout(w->Melding());
    std::set<qint64> rekeningen{tegen};
    if (!BoekRegels(db, o, tegen, std::get<std::vector<Staging>>(teBoeken), k.bron, rekeningen))
        return NietIngelezen(db);
    Haak("geboekt");
    if (!WerkRekeningenBij(db, o, tegen, rekeningen) || !WerkDagboekBij(db, o, map)) return NietIngelezen(db);
    Haak("klaar");
    if (!tr.Commit()) return NietIngelezen(db);
    return Verslag(o, k);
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
