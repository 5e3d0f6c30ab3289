/*
 * Reads and writes five small code tables along one pattern. A read clears NietGevonden, trims the
 * key in the caller's own string and, for an empty key, lists the table through lees. Otherwise it
 * binds the key, copies the row found into a shared record and makes the set the class's current
 * record. The writes hand their columns and values through codeVoegToe, codeWijzig and
 * codeVerwijder to StamSchrijven, with ID as the key column.
 */
#include "service/CodeTabellen.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "service/ServiceSchema.h"
#include "service/StamSchrijven.h"
#include "shell/module1ext.h"

using namespace module1ext;
using platform::RecordSet;

namespace {

// Runs a read on the connection and keeps its rows as the class's current record; nullptr when
// the statement failed (the current record stays).
std::shared_ptr<RecordSet> lees(platform::RecordClass& klasse, const QString& tabel, const QString& sql,
                                const QVariantList& waarden = {}) {
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, waarden);
    if (!q) return nullptr;
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel(tabel)));
    // A set without rows becomes the current record too. Lookups that must keep the earlier record
    // when nothing matches therefore run their query themselves and call SetCurrentRecord only
    // after the Eof test.
    klasse.SetCurrentRecord(rs);
    return rs;
}

// A prefix for LIKE with its wildcards taken literally (ESCAPE '\').
QString prefix(QString s) {
    // The backslash goes first: done later, it would double the backslashes the other two
    // replacements put in. The key 5%_ becomes 5\%\_ and then, with the closing wildcard, 5\%\_%.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s + QLatin1Char('%');
}

// One column of every row of a code table by ID, trimmed; empty when the read failed.
QStringList kolomOpId(const char* tabel, const char* kolom) {
    QStringList uit;
    if (!DatabaseVerbinding) return uit;
    // A table or column name cannot be a bound value, so both are put into the text; the callers
    // pass fixed names. No RecordSet is made, so filling a list leaves the class's current record
    // and NietGevonden as they were.
    if (auto q = DatabaseVerbinding->Query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(QLatin1String(kolom), QLatin1String(tabel))))
        while (q->next())
            uit << q->value(0).toString().trimmed();
    return uit;
}

} // namespace

// A blank name stays in the list as an empty string, so a position in the list is also the
// position of the row in ID order.
QStringList Monteur::Namen() {
    return kolomOpId("Monteur", "MonteurNaam");
}

QStringList Factuur::Omschrijvingen() {
    return kolomOpId("Factuur", "FactuurOmschrijving");
}

QStringList Reden::Omschrijvingen() {
    return kolomOpId("Reden", "Redenomschrijving");
}

QStringList Status::Omschrijvingen() {
    return kolomOpId("Status", "Statusomschrijving");
}

bool Monteur::OpAfkorting(const QString& sleutel) {
    // The four tests in their order; the last one that holds decides.
    bool afkorting = false;
    if (!MonteurOpAfkorting || (ServiceSchermOpen && !AgendaBevestigen)) afkorting = false;
    if (MonteurOpAfkorting || (ServiceSchermOpen && AgendaBevestigen)) afkorting = true;
    // MonteurOpAfkorting rules this case out, so the length test below cannot undo that flag.
    const bool wijzigen =
        HuidigeActie == QLatin1String("Wijzigen") && !MonteurOpAfkorting && ServiceSchermOpen;
    if (wijzigen) afkorting = true;
    // Here the length of the key decides, even over AgendaBevestigen: Jan, with 3 characters, is
    // sought as an abbreviation and Piet, with 4, as a name. The abbreviation column is 3
    // characters wide, so a longer key cannot be one.
    if (wijzigen && sleutel.size() >= 4) afkorting = false;
    return afkorting;
}

std::shared_ptr<RecordSet> Monteur::GetMonteur(QString& strMonteurID) {
    NietGevonden = 0;
    strMonteurID = strMonteurID.trimmed();
    // An alias of the argument, so it sees the trimmed text and OpAfkorting does not count outer
    // blanks.
    const QString& k = strMonteurID;
    if (k.isEmpty()) return lees(*this, "Monteur", QStringLiteral("SELECT * FROM Monteur ORDER BY ID"));
    auto rs = lees(*this, "Monteur",
                   OpAfkorting(k) ? QStringLiteral("SELECT * FROM Monteur WHERE MonteurKort = ? ORDER BY ID")
                                  : QStringLiteral("SELECT * FROM Monteur WHERE MonteurNaam = ? ORDER BY ID"),
                   {k});
    if (!rs) return nullptr;
    if (rs->Eof()) {
        platform::MessageService::MsgBox(QStringLiteral("Monteur: het Monteurnummer (") + k +
                                             QStringLiteral(") komt niet voor"),
                                         platform::vbOKOnly);
        // NietGevonden stays 0 here, so a caller tells this from a match by Eof and not by the
        // flag. The empty set is already the current record.
        return rs;
    }
    MonteurGegevens.Kort = rs->Text(QStringLiteral("MonteurKort"));
    MonteurGegevens.Naam = rs->Text(QStringLiteral("MonteurNaam"));
    MonteurGegevens.Telefoon = rs->Text(QStringLiteral("MonteurTelefoon"));
    return rs;
}

std::shared_ptr<RecordSet> KantoorMW::GetKantoorMW(QString& strKantoorMWId) {
    NietGevonden = 0;
    strKantoorMWId = strKantoorMWId.trimmed();
    if (strKantoorMWId.isEmpty())
        return lees(*this, "KantoorMW", QStringLiteral("SELECT * FROM KantoorMW ORDER BY ID"));
    // Not through lees, because the current record may change only after a row is found. A missing
    // connection becomes nullopt and so takes the same path as a failed statement.
    auto q = DatabaseVerbinding
                 ? DatabaseVerbinding->Query(
                       QStringLiteral("SELECT * FROM KantoorMW WHERE KMNaam = ? ORDER BY KMNaam, ID"),
                       {strKantoorMWId})
                 : std::nullopt;
    if (!q) {
        NietGevonden = 1;
        return nullptr;
    }
    auto rs = std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("KantoorMW")));
    if (rs->Eof()) {
        NietGevonden = 1;
        return nullptr;
    }
    KantoorMWGegevens.Naam = rs->Text(QStringLiteral("KMNaam"));
    KantoorMWGegevens.Kort = rs->Text(QStringLiteral("KMKort"));
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<RecordSet> Factuur::GetFactuur(QString& strFactuurId) {
    NietGevonden = 0;
    strFactuurId = strFactuurId.trimmed();
    if (strFactuurId.isEmpty())
        return lees(*this, "Factuur", QStringLiteral("SELECT * FROM Factuur ORDER BY ID"));
    auto q = DatabaseVerbinding
                 ? DatabaseVerbinding->Query(
                       QStringLiteral("SELECT * FROM Factuur WHERE FactuurOmschrijving = ? ORDER BY ID"),
                       {strFactuurId})
                 : std::nullopt;
    // A failed read leaves rs null, so the one test below covers both failure and no row. The null
    // test has to come first there, since Eof is called on rs.
    auto rs =
        q ? std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("Factuur"))) : nullptr;
    if (!rs || rs->Eof()) {
        NietGevonden = 1;
        RapportGegevens.FacturatieID.clear();
        return nullptr;
    }
    // Kept as text, where GetReden keeps its ID as a number; that is why no match is an empty
    // string here and 0 there.
    RapportGegevens.FacturatieID = rs->Text(QStringLiteral("ID"));
    RapportGegevens.Facturatie = rs->Text(QStringLiteral("FactuurOmschrijving"));
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<RecordSet> Reden::GetReden(QString& strRedenId) {
    NietGevonden = 0;
    strRedenId = strRedenId.trimmed();
    if (strRedenId.isEmpty()) return lees(*this, "Reden", QStringLiteral("SELECT * FROM Reden ORDER BY ID"));
    auto q =
        DatabaseVerbinding
            ? DatabaseVerbinding->Query(
                  QStringLiteral("SELECT * FROM Reden WHERE Redenomschrijving = ? ORDER BY ID"), {strRedenId})
            : std::nullopt;
    auto rs =
        q ? std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("Reden"))) : nullptr;
    if (!rs || rs->Eof()) {
        NietGevonden = 1;
        RapportGegevens.RedenID = 0;
        return nullptr;
    }
    RapportGegevens.RedenID = int(rs->Int(QStringLiteral("ID")));
    RapportGegevens.Reden = rs->Text(QStringLiteral("Redenomschrijving"));
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<RecordSet> Status::GetStatus(QString& strStatusOmschrijving) {
    NietGevonden = 0;
    strStatusOmschrijving = strStatusOmschrijving.trimmed();
    if (strStatusOmschrijving.isEmpty())
        return lees(*this, "Status", QStringLiteral("SELECT * FROM Status ORDER BY ID"));
    // The beginning of a description is enough. When several begin with the key, ORDER BY ID puts
    // the lowest number first.
    auto q = DatabaseVerbinding
                 ? DatabaseVerbinding->Query(
                       QStringLiteral(
                           "SELECT * FROM Status WHERE Statusomschrijving LIKE ? ESCAPE '\\' ORDER BY ID"),
                       {prefix(strStatusOmschrijving)})
                 : std::nullopt;
    auto rs =
        q ? std::make_shared<RecordSet>(RecordSet::FromQuery(*q, ServiceSchema::Tabel("Status"))) : nullptr;
    if (!rs || rs->Eof()) {
        NietGevonden = 1;
        RapportGegevens.Status.clear();
        return nullptr;
    }
    // The whole stored description goes into the record, while the caller's string keeps the
    // shorter key it passed.
    RapportGegevens.Status = rs->Text(QStringLiteral("Statusomschrijving"));
    SetCurrentRecord(rs);
    return rs;
}

// --- writes ----------------------------------------------------------------------------------

namespace {

using SchrijfUitkomst = std::shared_ptr<RecordSet>;

// Columns and values pair up by position, so both lists need the same length and order. A number
// outside the allowed range is refused before StamSchrijven is asked to write.
SchrijfUitkomst codeVoegToe(platform::RecordClass& k, const char* tabel, int id, const QStringList& kolommen,
           const QVariantList& waarden) {
    if (!StamSchrijven::GeldigNummer(id)) return nullptr;
    return StamSchrijven::VoegToe(k, QString::fromLatin1(tabel), QStringLiteral("ID"), id, kolommen, waarden);
}

// Has no range test as the insert has: the number only serves to find an existing row.
SchrijfUitkomst codeWijzig(platform::RecordClass& k, const char* tabel, int id, const QStringList& kolommen,
          const QVariantList& waarden) {
    return StamSchrijven::Wijzig(k, QString::fromLatin1(tabel), QStringLiteral("ID"), id, kolommen, waarden);
}

SchrijfUitkomst codeVerwijder(platform::RecordClass& k, const char* tabel, int id) {
    return StamSchrijven::Verwijder(k, QString::fromLatin1(tabel), QStringLiteral("ID"), id);
}

} // namespace

SchrijfUitkomst Monteur::InSertmonteur(int intMonteurId, const QString& strMonteurNaam, const QString& strMonteurKort,
                          const QString& strmonteurTelefoon) {
    return codeVoegToe(*this, "Monteur", intMonteurId, {"MonteurNaam", "MonteurKort", "MonteurTelefoon"},
                   {strMonteurNaam, strMonteurKort, strmonteurTelefoon});
}

SchrijfUitkomst Monteur::Replacemonteur(int intMonteurId, const QString& strMonteurNaam, const QString& strMonteurKort,
                           const QString& strmonteurTelefoon) {
    return codeWijzig(*this, "Monteur", intMonteurId, {"MonteurNaam", "MonteurKort", "MonteurTelefoon"},
                  {strMonteurNaam, strMonteurKort, strmonteurTelefoon});
}

SchrijfUitkomst Monteur::Deletemonteur(int intMonteurId) {
    return codeVerwijder(*this, "Monteur", intMonteurId);
}

SchrijfUitkomst KantoorMW::InSertKantoorMW(int intKantoorMWID, const QString& strKantoorMWNaam,
                              const QString& strKantoorMWKort) {
    return codeVoegToe(*this, "KantoorMW", intKantoorMWID, {"KMNaam", "KMKort"},
                   {strKantoorMWNaam, strKantoorMWKort});
}

// The row is found by number, so KMNaam, the key of GetKantoorMW, can itself be changed; a later
// lookup then needs the new name.
SchrijfUitkomst KantoorMW::ReplaceKantoorMW(int intKantoorMWID, const QString& strKantoorMWNaam,
                               const QString& strKantoorMWKort) {
    return codeWijzig(*this, "KantoorMW", intKantoorMWID, {"KMNaam", "KMKort"},
                  {strKantoorMWNaam, strKantoorMWKort});
}

SchrijfUitkomst KantoorMW::DeleteKantoorMW(int intKantoorMWID) {
    return codeVerwijder(*this, "KantoorMW", intKantoorMWID);
}

SchrijfUitkomst Factuur::InSertFactuur(int intFactuurId, const QString& strFactuurOmschrijving) {
    return codeVoegToe(*this, "Factuur", intFactuurId, {"FactuurOmschrijving"}, {strFactuurOmschrijving});
}

SchrijfUitkomst Factuur::ReplaceFactuur(int intFactuurId, const QString& strFactuurOmschrijving) {
    return codeWijzig(*this, "Factuur", intFactuurId, {"FactuurOmschrijving"}, {strFactuurOmschrijving});
}

SchrijfUitkomst Factuur::DeleteFactuur(int intFactuurId) {
    return codeVerwijder(*this, "Factuur", intFactuurId);
}

SchrijfUitkomst Reden::InSertReden(int intRedenId, const QString& strRedenOmschrijving) {
    // Tested here as well as in codeVoegToe, because a nullptr from the insert below is announced
    // as a number already in use. A number such as 120 leaves here without that message.
    if (!StamSchrijven::GeldigNummer(intRedenId)) return nullptr;
    auto rs = codeVoegToe(*this, "Reden", intRedenId, {"Redenomschrijving"}, {strRedenOmschrijving});
    if (!rs) {
        platform::MessageService::MsgBox(QString::fromLatin1(IndexKomtAlVoor), platform::vbOKOnly);
        NietGevonden = 1;
    }
    return rs;
}

SchrijfUitkomst Reden::ReplaceReden(int intRedenId, const QString& strRedenOmschrijving) {
    // The number decides, not the given text. Row 1 is still written, with the fixed text, so the
    // caller gets the outcome of an ordinary replace.
    const QString tekst = intRedenId == 1 ? QString::fromLatin1(VasteReden) : strRedenOmschrijving;
    return codeWijzig(*this, "Reden", intRedenId, {"Redenomschrijving"}, {tekst});
}

SchrijfUitkomst Reden::DeleteReden(int RedenID) {
    return codeVerwijder(*this, "Reden", RedenID);
}

SchrijfUitkomst Status::InSertStatus(int intStatusId, const QString& strStatusOmschrijving) {
    return codeVoegToe(*this, "Status", intStatusId, {"Statusomschrijving"}, {strStatusOmschrijving});
}

// RapportGegevens.Status is not touched here; GetStatus has to run again to pick up a changed
// text.
SchrijfUitkomst Status::ReplaceStatus(int intStatusId, const QString& strStatusOmschrijving) {
    return codeWijzig(*this, "Status", intStatusId, {"Statusomschrijving"}, {strStatusOmschrijving});
}

SchrijfUitkomst Status::DeleteStatus(int intStatusId) {
    return codeVerwijder(*this, "Status", intStatusId);
}
