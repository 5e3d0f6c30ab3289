#include "service/BedrijfsGegevens.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "service/ServiceSchema.h"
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

namespace BedrijfsGegevens {

namespace {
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
    std::array<QString, AantalRegels> w;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant id = rs->Value(QStringLiteral("ID"));
        if (!id.isNull() && geldig(int(id.toLongLong())))
            w[id.toLongLong() - 1] = rs->Value(QStringLiteral("waarde")).toString(); // null reads as ""
    }
    BedrijfsNaam = w[0];
    BedrijfsAdres = w[1];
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
        platform::Transaction t(db);
        if (!t.Ok()) return -1;
        std::set<qint64> aanwezig;
        auto q = db.Query(QStringLiteral("SELECT ID FROM overige WHERE ID BETWEEN 1 AND 10"));
        if (!q) return -1;
        while (q->next())
            aanwezig.insert(q->value(0).toLongLong());
        for (int id = 1; id <= AantalRegels; ++id)
            if (!aanwezig.count(id) &&
                !db.Exec(QStringLiteral("INSERT INTO overige (ID, omschrijving) VALUES (?, ?)"),
                         {id, NieuweOmschrijving(id)}))
                return -1;
        if (!t.Commit()) return -1;
    }
    Overige o;
    auto rs = o.Getoverige();
    if (!rs) return -1;
    int n = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++n;
        grid.AddItem(QString());
        const QVariant id = rs->Value(QStringLiteral("ID"));
        const QVariant waarde = rs->Value(QStringLiteral("waarde"));
        const bool vast = !id.isNull() && geldig(int(id.toLongLong()));
        grid.SetTextMatrix(n, 0, id.toString());
        grid.SetTextMatrix(n, 1, vast ? Label(int(id.toLongLong())) : QString());
        grid.SetTextMatrix(n, 2,
                           !waarde.isNull() ? waarde.toString()
                           : vast           ? QStringLiteral(".")
                                            : QString());
    }
    return n;
}

} // namespace BedrijfsGegevens
