/*
 * Reads and maintains the firm's details in table overige, and opens four label tables that are
 * made on first use. Lees and VulStamGegevens both start from Overige::Getoverige: the first
 * copies the values into the global firm texts, the second adds missing rows and then fills a
 * grid. Both place a value by its ID, with index ID - 1 into the fixed arrays. The label tables
 * share one helper and differ only in name, column definition and default labels.
 */
#include "service/BedrijfsGegevens.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "service/ServiceSchema.h"
#include "service/StamSchrijven.h"
#include "shell/module1ext.h"

#include <array>
#include <set>

using namespace module1ext;
using platform::RecordSet;

std::shared_ptr<RecordSet> Overige::Getoverige() {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM overige ORDER BY ID"));
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("overige")));
    SetCurrentRecord(rs);
    return rs;
}

namespace {
// The ID is left out because it is passed separately as the key; the values in the insert and the
// change follow this order.
const QStringList overigeKolommen{QStringLiteral("omschrijving"), QStringLiteral("waarde")};
} // namespace

std::shared_ptr<RecordSet> Overige::InSertoverige(int intOverigeId, const QString& strOverigeOmschrijving,
                                                  const QString& strOverigeWaarde) {
    // An invalid number stops here, before anything is written.
    if (!StamSchrijven::GeldigNummer(intOverigeId)) return nullptr;
    return StamSchrijven::VoegToe(*this, QStringLiteral("overige"), QStringLiteral("ID"), intOverigeId,
                                  overigeKolommen,
                                  {strOverigeOmschrijving, StamSchrijven::OfNull(strOverigeWaarde)});
}

// Only description and value are written, so the number of an existing row cannot be changed this
// way.
std::shared_ptr<RecordSet> Overige::ReplaceOverige(int intOverigeId, const QString& strOverigeOmschrijving,
                                                   const QString& strOverigeWaarde) {
    return StamSchrijven::Wijzig(*this, QStringLiteral("overige"), QStringLiteral("ID"), intOverigeId,
                                 overigeKolommen,
                                 {strOverigeOmschrijving, StamSchrijven::OfNull(strOverigeWaarde)});
}

std::shared_ptr<RecordSet> Overige::DeleteOverige(int intOverigeId) {
    return StamSchrijven::Verwijder(*this, QStringLiteral("overige"), QStringLiteral("ID"), intOverigeId);
}

namespace {

// Opens every row of a label table, first making the table with its default rows when the
// database lacks it.
std::shared_ptr<RecordSet> labelTabel(platform::RecordClass& klasse, const QString& tabel, const QString& kolommen,
                                      const QStringList& labels) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    auto& db = *DatabaseVerbinding;
    // Only a table that is absent gets the default rows. One that exists is taken as it is, even
    // when it is empty or lacks some labels.
    if (!db.HasTable(tabel)) {
        // Creating and filling belong together: each early return below leaves before Commit, so a
        // half-filled table is not kept, which a later call would take for complete.
        platform::Transaction t(db);
        // The column text is appended directly to the name, so it has to begin with its own blank.
        // Names cannot be bound as values; the callers in this file pass fixed texts.
        if (!t.Ok() || !db.Exec(QStringLiteral("create table ") + tabel + kolommen)) return nullptr;
        // IDs count from 1 and the list from 0: row 1 gets labels[0].
        for (int n = 1; n <= labels.size(); ++n)
            if (!db.Exec(QStringLiteral("INSERT INTO %1 (ID, omschrijving, invoer) VALUES (?, ?, '')").arg(tabel),
                         {n, labels[n - 1]}))
                return nullptr;
        if (!t.Commit()) return nullptr;
    }
    auto q = db.Query(QStringLiteral("Select * from %1 order by ID").arg(tabel));
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q));
    klasse.SetCurrentRecord(rs);
    return rs;
}

// "<word> <n>" filled with blanks to `breedte` characters, for n = 1 .. aantal.
QStringList genummerd(const QString& woord, int aantal, int breedte) {
    // The width only pads and never cuts. "Controle 1" has 10 characters and gets 3 blanks for
    // width 13; "Controle 20" has 11 and gets 2.
    QStringList uit;
    for (int n = 1; n <= aantal; ++n)
        uit << (woord + QLatin1Char(' ') + QString::number(n)).leftJustified(breedte);
    return uit;
}

} // namespace

// The trailing blanks are part of the labels and are stored with them when the table is made.
std::shared_ptr<RecordSet> NAWData::GetNAWData() {
    return labelTabel(*this, QStringLiteral("NAWData"),
                      QStringLiteral(" (ID number,omschrijving text(20),invoer text(42))"),
                      {QStringLiteral("Bedrijfsnaam    "), QStringLiteral("Adres           "),
                       QStringLiteral("Postcode        "), QStringLiteral("Plaats          "),
                       QStringLiteral("Vaste telefoon   "), QStringLiteral("Mobiele telefoon"),
                       QStringLiteral("Website         ")});
}

std::shared_ptr<RecordSet> ControleData::GetControleData() {
    return labelTabel(*this, QStringLiteral("ControleData"),
                      QStringLiteral(" (ID integer,omschrijving text(23),invoer text(32))"),
                      genummerd(QStringLiteral("Controle"), 20, 13));
}

std::shared_ptr<RecordSet> MachineData::GetMachineData() {
    QStringList labels = genummerd(QStringLiteral("Kenmerk"), 6, 16);
    // The sixth label is one character shorter than the others: "Kenmerk 6" is padded to 16 and
    // then cut to 15, so 6 of its 7 blanks remain.
    labels[5] = labels[5].left(15);
    return labelTabel(*this, QStringLiteral("MachineData"),
                      QStringLiteral(" (ID number,omschrijving text(20),invoer text(32))"), labels);
}

std::shared_ptr<RecordSet> LeveringsData::GetLeveringsData() {
    return labelTabel(*this, QStringLiteral("LeveringsData"),
                      QStringLiteral(" (ID number,omschrijving text(20),invoer text(32))"),
                      genummerd(QStringLiteral("Levering"), 3, 16));
}

namespace BedrijfsGegevens {

namespace {
// Shown on the screen, while the list below is what gets stored in a new row. Both are indexed by
// ID - 1, so their entries must stay in the same order.
const std::array<const char*, AantalRegels> labels = {
    "Bedrijfsnaam",     "Straat en huisnummer", "Postcode en plaats",
    "Telefoon/Telefax", "Emailadres 1",         "Emailadres 2",
    "Website",          "Extralocatie",         "Extraadres",
    "Extratelefoon"};
const std::array<const char*, AantalRegels> namen = {
    "bedrijfsnaam",     "straat en huisnummer", "postcode en plaats",
    "telefoon/Telefax", "email-adres 1",        "email-adres 2",
    "website",          "extralocatie",         "extraadres",
    "extratelefoon"};

// Guards every index into the arrays of AantalRegels entries; ID 0 or 11 would fall outside them.
bool geldig(int id) {
    return id >= 1 && id <= AantalRegels;
}
} // namespace

QString Label(int id) {
    return geldig(id) ? QString::fromLatin1(labels[id - 1]) : QString();
}
QString NieuweOmschrijving(int id) {
    return geldig(id) ? QString::fromLatin1(namen[id - 1]) : QString();
}

bool Lees() {
    Overige o;
    auto rs = o.Getoverige();
    if (!rs) return false;
    // Starts as ten empty texts, so an ID without a row yields an empty detail. Everything is
    // gathered here first, and the globals are assigned after the read has succeeded.
    std::array<QString, AantalRegels> w;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant id = rs->Value(QStringLiteral("ID"));
        // Rows with another ID are passed over; ID 10 lands in w[9].
        if (!id.isNull() && geldig(int(id.toLongLong())))
            w[id.toLongLong() - 1] = rs->Value(QStringLiteral("waarde")).toString(); // null reads as ""
    }
    BedrijfsNaam = w[0];
    BedrijfsAdres = w[1];
    // The split is by position, not by blank. "1234 AB Utrecht" gives "1234 AB" and " Utrecht",
    // with the blank kept in front of the place; "1234AB Utrecht" gives "1234AB " and "Utrecht".
    BedrijfsPostcode = w[2].left(7);
    BedrijfsPlaats = w[2].mid(7, 23);
    BedrijfsTelefoon = w[3];
    BedrijfsEmail1 = w[4];
    BedrijfsEmail2 = w[5];
    BedrijfsWebsite = w[6];
    BedrijfsExtraLocatie = w[7];
    BedrijfsExtraAdres = w[8];
    BedrijfsExtraTelefoon = w[9];
    return true;
}

int VulStamGegevens(platform::FlexGrid& grid) {
    if (!DatabaseVerbinding) return -1;
    auto& db = *DatabaseVerbinding;
    {
        // The block ends the transaction before the rows are read again. The grid is not touched
        // until both the additions and the second read have succeeded.
        platform::Transaction t(db);
        if (!t.Ok()) return -1;
        Overige o;
        auto rs = o.Getoverige();
        if (!rs) return -1;
        std::set<qint64> aanwezig;
        for (; !rs->Eof(); rs->MoveNext())
            aanwezig.insert(rs->Int(QStringLiteral("ID")));
        // With IDs 1 to 8 present only 9 and 10 are inserted; a row that exists keeps its
        // description and value.
        for (int id = 1; id <= AantalRegels; ++id)
            if (!aanwezig.count(id) && !o.InSertoverige(id, NieuweOmschrijving(id), QString())) return -1;
        if (!t.Commit()) return -1;
    }
    // Read afresh, because the set above was opened before the additions and has been walked to
    // its end.
    Overige o;
    auto rs = o.Getoverige();
    if (!rs) return -1;
    int n = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++n;
        // The new row is added before row n is filled, so an empty one stays behind it. A grid
        // that starts with a header and one empty row has three rows after the first pass: header,
        // filled row 1 and empty row 2.
        grid.AddItem(QString());
        const QVariant id = rs->Value(QStringLiteral("ID"));
        const QVariant waarde = rs->Value(QStringLiteral("waarde"));
        // Rows outside 1 to 10 are laid out and counted too, but with an empty label.
        const bool vast = !id.isNull() && geldig(int(id.toLongLong()));
        grid.SetTextMatrix(n, 0, id.toString());
        grid.SetTextMatrix(n, 1, vast ? Label(int(id.toLongLong())) : QString());
        // An empty value shows empty: a mark shown in its place would be typed around and stored.
        grid.SetTextMatrix(n, 2, waarde.isNull() ? QString() : waarde.toString());
    }
    return n;
}

} // namespace BedrijfsGegevens
