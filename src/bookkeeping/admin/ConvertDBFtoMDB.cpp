#include "bookkeeping/admin/ConvertDBFtoMDB.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/DbfLezer.h"
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/Schema.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_AdministratieNaam.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <map>

using AdminSchema::Id;
using platform::Database;

namespace ConvertDBFtoMDB {

namespace {

// The file `naam` in `map`, its letter case ignored.
QString vind(const QString& map, const QString& naam) {
    for (const QFileInfo& fi : QDir(map).entryInfoList(QDir::Files))
        if (fi.fileName().compare(naam, Qt::CaseInsensitive) == 0) return fi.absoluteFilePath();
    return {};
}

using DbfTabel = DbfLezer::Tabel;

// Copies an old table whole: its columns under their dBase names, every row.
bool kopieer(Database& db, const DbfTabel& t, const QString& tabel) {
    QStringList defs, namen, vragen;
    for (int i = 0; i < t.namen.size(); ++i) {
        defs << Id(t.namen[i]) + " " + t.types[i] + (t.types[i] == "TEXT" ? " COLLATE NOCASE" : "");
        namen << Id(t.namen[i]);
        vragen << "?";
    }
    if (!db.Exec("CREATE TABLE " + Id(tabel) + " (" + defs.join(", ") + ")")) return false;
    for (const auto& rij : t.rijen)
        if (!db.Exec("INSERT INTO " + Id(tabel) + " (" + namen.join(",") + ") VALUES (" + vragen.join(",") +
                         ")",
                     rij))
            return false;
    return true;
}

QVariant veld(const DbfTabel& t, int rij, const QString& kolom) {
    if (rij < 0 || rij >= static_cast<int>(t.rijen.size())) return {};
    for (int i = 0; i < t.namen.size(); ++i)
        if (t.namen[i].compare(kolom, Qt::CaseInsensitive) == 0) return t.rijen[rij][i];
    return {};
}

// The 75 print lines from the old print-lines table: invoice header and footer (row 1),
// dunning header and footer (row 2) and dunning body (row 3); lines beyond a group's count
// lose their alignment.
bool drukregels(Database& db, const std::optional<DbfTabel>& l) {
    const platform::Table& h = *AdminSchema::Tabel("TABELH");
    if (!db.Exec(platform::Schema::CreateTableSql(h))) return false;
    auto bron = [&](int n) -> std::pair<int, QString> {
        auto kop = [](int i) { return QStringLiteral("FKOP%1").arg(i, 2, 10, QChar('0')); };
        auto voet = [](int i) { return QStringLiteral("FVOET%1").arg(i, 2, 10, QChar('0')); };
        if (n <= 15) return {0, kop(n)};
        if (n <= 24) return {0, voet(n - 15)};
        if (n == 25) return {0, "FVOET010"};
        if (n <= 30) return {-1, {}};
        if (n <= 45) return {1, kop(n - 30)};
        if (n <= 60) return {2, kop(n - 45)};
        if (n <= 69) return {1, voet(n - 60)};
        return {-1, {}};
    };
    auto aantal = [&](int rij) {
        const QVariant v = l ? veld(*l, rij, "FKOP_AANTA") : QVariant();
        return v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt());
    };
    int c1 = aantal(0).value_or(0);
    int c2 = aantal(1).value_or(c1);
    int c3 = aantal(2).value_or(c2);
    for (int n = 1; n <= 75; ++n) {
        const auto [rij, kolom] = bron(n);
        const QString tekst = (l && rij >= 0) ? veld(*l, rij, kolom).toString() : QString();
        bool leeg = (n <= 15 && n > c1) || (n >= 26 && n <= 30) || (n >= 31 && n <= 45 && n > c2 + 30) ||
                    (n >= 45 && n <= 60 && n > c3 + 45) || n >= 71;
        // Stored as the print-lines screen stores a line: as far as the line holds.
        if (!AdminSchema::VoegRijToe(db, h, {{"regelnummer", n}, {"regeltekst", tekst}, {"linksofrechts", leeg ? "" : "L"}}))
            return false;
    }
    return true;
}

// The nine VAT slots of the old settings row become rows of a small TABELW (code, account,
// rate); the fourth digit of the account is the code, a slot without account is (n, 0, 0).
bool btwCodes(Database& db, const std::optional<DbfTabel>& a) {
    if (!db.Exec("CREATE TABLE TABELW (BTW_ID REAL, BTW_REK REAL, BTW_PERC REAL)")) return false;
    if (!a || a->rijen.empty()) return true;
    for (int n = 1; n <= 9; ++n) {
        const QString rekKolom = QStringLiteral("BTW_%1REK").arg(n),
                      percKolom = QStringLiteral("BTW_%1").arg(n);
        if (!a->namen.contains(rekKolom, Qt::CaseInsensitive)) continue;
        const qint64 rek = veld(*a, 0, rekKolom).toLongLong();
        const QString tekst = QString::number(rek);
        const double code = rek != 0 && tekst.size() >= 4 ? tekst.mid(3, 1).toDouble() : n;
        const double perc = rek == 0 ? 0 : veld(*a, 0, percKolom).toDouble();
        if (!db.Exec("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC) VALUES (?,?,?)",
                     {code, double(rek), perc}))
            return false;
    }
    for (int n = 1; n <= 9; ++n)
        for (const QString& k : {QStringLiteral("BTW_%1").arg(n), QStringLiteral("BTW_%1REK").arg(n)})
            if (db.HasColumn("TABELA", k) && !db.Exec("ALTER TABLE TABELA DROP COLUMN " + Id(k)))
                return false;
    return true;
}

} // namespace

QString TekstTotNul(const QString& tekst) {
    const int nul = tekst.indexOf(QChar(0));
    return nul < 0 ? tekst : tekst.left(nul);
}

void VerwijderWerkbestanden(const QString& map, const QString& naam) {
    const QDir dir(QDir(map).filePath(naam));
    const QStringList letters{"",  "A", "B", "C", "D", "E", "F", "G", "H", "I", "K",
                              "L", "M", "N", "O", "P", "Q", "R", "S", "T", "W"};
    auto verwijder = [&](const QString& bestand) {
        if (const QString pad = vind(dir.path(), bestand); !pad.isEmpty()) QFile::remove(pad);
    };
    for (const QString& x : letters)
        for (int k = 1; k <= 9; ++k) {
            if (x.isEmpty()) verwijder(naam + "___" + QString::number(k) + ".txt");
            verwijder(naam + x + "__" + QString::number(k) + ".dbf");
        }
}

bool ConverteerAdministratie(const QString& map, const QString& naam, QString* fout) {
    auto mislukt = [&](const QString& tekst) {
        if (fout) *fout = tekst;
        return false;
    };
    // The folder's name becomes the administration's name, so it must be one.
    if (!module1ext::IsVeiligeAdministratieNaam(naam))
        return mislukt(module1ext::OnveiligeAdministratieNaamMelding(naam));
    const QString a = QDir(map).filePath(naam);
    const QString pad = QDir(a).filePath(naam + platform::DatabaseExtension);
    const QString inGebruik =
        QStringLiteral("De database %1 is in gebruik en kan niet worden overschreven.").arg(pad);
    if (QFileInfo::exists(pad) && Database::IsInUse(pad)) return mislukt(inGebruik);
    VerwijderWerkbestanden(map, naam);
    // Every old table is read before anything is made: a table that is there but damaged
    // stops this administration's conversion; a missing one is left out as the layout allows.
    std::map<char, std::optional<DbfTabel>> oudeTabellen;
    for (const char letter : QByteArray("ABCDEFGILRS")) {
        const QString bestand = vind(a, naam + letter + ".dbf");
        if (bestand.isEmpty()) {
            oudeTabellen[letter] = std::nullopt;
            continue;
        }
        QString leesFout;
        oudeTabellen[letter] = DbfLezer::Lees(bestand, &leesFout);
        if (!oudeTabellen[letter]) return mislukt(leesFout);
    }
    auto oud = [&](const char* letter) -> const std::optional<DbfTabel>& { return oudeTabellen[letter[0]]; };
    // Without its settings row there is no administration to make.
    const auto& tabelA = oud("A");
    if (!tabelA) return mislukt(QStringLiteral("De tabel %1 ontbreekt.").arg(naam + "A.dbf"));
    // The new file is made beside the earlier one and takes its place in one rename only when it
    // is whole, so a failed conversion leaves the earlier database as it was.
    const auto uit = platform::DatabaseFile::Replace(pad, [&](const QString& werk, QString* werkFout) {
        return platform::DatabaseFile::FillNew(
            werk,
            [&](Database& db) {
                if (!kopieer(db, *tabelA, "TABELA")) return false;
                if (!db.HasColumn("TABELA", "versienum") &&
                    !db.Exec("ALTER TABLE TABELA ADD COLUMN versienum REAL"))
                    return false;
                if (!db.Exec("UPDATE TABELA SET versienum=1")) return false;
                for (const char* letter : {"B", "C", "D", "E", "F", "G", "I", "R", "S"}) {
                    const QString tabel = QStringLiteral("TABEL") + letter;
                    if (const auto& t = oud(letter)) {
                        if (!kopieer(db, *t, tabel)) return false;
                    } else if (QString("DEFGIS").contains(letter)) {
                        // A missing relation, article or group table is made empty.
                        if (!db.Exec(platform::Schema::CreateTableSql(
                                AdminSchema::Versie1(*AdminSchema::Tabel(tabel)))))
                            return false;
                    }
                }
                if (!drukregels(db, oud("L"))) return false;
                if (db.HasTable("TABELR") && !db.Exec("CREATE INDEX indxReken ON TABELR (REKEN)"))
                    return false;
                return btwCodes(db, tabelA);
            },
            werkFout);
    });
    if (uit.result == platform::DatabaseFile::Result::InUse) return mislukt(inGebruik);
    if (!uit.ok()) return mislukt(uit.error);
    return true;
}

namespace {

struct Stand {
    int omgezet = 0;
    QStringList mislukt;
};

// One level of the walk: the size of what `patroon` matches in `map`, or, where `map` has
// subfolders, the value of the walk of its last subfolder.
qint64 loop(const QString& map, const QString& patroon, Stand& stand, frmVanDBFnaarMDB* scherm) {
    QStringList submappen;
    for (const QString& s : QDir(map).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        submappen << TekstTotNul(s);
    qint64 v = 0;
    for (const QFileInfo& fi : QDir(map).entryInfoList(QDir::Files))
        if (fi.fileName().compare(patroon, Qt::CaseInsensitive) == 0) v += fi.size();
    const bool omzetten = patroon.toLower() == "dbf";
    for (int i = 0; i < submappen.size(); ++i) {
        const QString& s = submappen[i];
        v = loop(QDir(map).filePath(s), s + "A." + patroon, stand, scherm);
        if (omzetten && v != 0) {
            QString fout;
            if (ConverteerAdministratie(map, s, &fout))
                ++stand.omgezet;
            else
                stand.mislukt << s + " (" + fout + ")";
            QCoreApplication::processEvents();
            if (scherm && scherm->IsLoaded()) {
                scherm->ProgressBar1->setRange(0, static_cast<int>(submappen.size()));
                scherm->ProgressBar1->setValue(i + 1);
            }
        }
    }
    return v;
}

} // namespace

qint64 ConverteerAdministraties(const QString& map, const QString& patroon) {
    auto& hoofd = MDIForm1::Instance();
    hoofd.Mededeling("De conversie van de administraties wordt nu uitgevoerd. Even geduld alstublieft",
                     Kleur::Groen, Kleur::Zwart, 0);
    while (module1ext::HuidigeDatabaseDir.endsWith('/') || module1ext::HuidigeDatabaseDir.endsWith('\\'))
        module1ext::HuidigeDatabaseDir.chop(1);
    module1ext::DatabaseVerbinding.reset();

    auto* scherm = FormRegistry::Find<frmVanDBFnaarMDB>();
    if (scherm && !scherm->IsLoaded()) scherm = nullptr;
    if (scherm) {
        scherm->ProgressBar1->reset();
        scherm->ProgressBar1->show();
    }
    Stand stand;
    const qint64 v = loop(map, patroon, stand, scherm);
    if (scherm) scherm->ProgressBar1->hide();
    // The start message must always be replaced: while it shows, "Converteren" is refused.
    if (!stand.mislukt.isEmpty())
        hoofd.Mededeling("De conversie is uitgevoerd, maar niet voor: " + stand.mislukt.join("; "),
                         Kleur::Rood, Kleur::Wit, 0);
    else if (stand.omgezet == 0)
        hoofd.Mededeling("In deze map zijn geen administraties gevonden om te converteren.", Kleur::Groen,
                         Kleur::Zwart, 0);
    else
        hoofd.Mededeling("De conversie is uitgevoerd.", Kleur::Groen, Kleur::Zwart, 0);
    return v;
}

} // namespace ConvertDBFtoMDB
