/*
 * Looks up machine types in table articles and passes their writes to StamSchrijven, with
 * ArticleNummer as the key. GetArticles has side effects beyond its result: it refills four type
 * members of the global MachineGegevens and replaces the current record. Typen and ZoekType touch
 * neither, so they suit a caller that only wants the texts. The reads use DatabaseVerbinding
 * directly, so the connection must exist before they are called.
 */
#include "service/Articles.h"

#include "platform/Database.h"
#include "service/ServiceSchema.h"
#include "service/StamSchrijven.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QSqlQuery>
#include <QStringList>

std::shared_ptr<platform::RecordSet> Articles::GetArticles(const QString& nummer) {
    using namespace module1ext;
    NietGevonden = 0;
    const QString n = nummer.trimmed();
    const platform::Table* t = ServiceSchema::Tabel(QStringLiteral("articles"));
    auto& m = MachineGegevens;
    // The master-data screen lists the types by number, every other screen by type.
    const bool stam = HuidigeMenuKnop == MenuCode::StamGegevens;
    // Two globals steer the choice. With the text "12" and HuidigeActie empty the row is sought by
    // ArticleNummer "12"; with HuidigeActie set the same "12" is compared with ArticleType. The
    // menu button matters only for the order of the full list.
    auto q =
        n.isEmpty() ? DatabaseVerbinding->Query(
                          stam ? QStringLiteral("SELECT * FROM articles ORDER BY ArticleNummer, ID")
                               : QStringLiteral("SELECT * FROM articles ORDER BY ArticleType, ID"))
        : HuidigeActie.isEmpty()
            ? DatabaseVerbinding->Query(
                  QStringLiteral("SELECT * FROM articles WHERE ArticleNummer = ? ORDER BY ArticleNummer, ID"),
                  {n})
            : DatabaseVerbinding->Query(
                  QStringLiteral("SELECT * FROM articles WHERE ArticleType = ? ORDER BY ArticleNummer, ID"),
                  {n});
    // Emptied before the result is tested, so neither a failed read nor a number without a row
    // leaves the previous machine's type standing.
    m.ArtikelNummer.clear();
    m.Soort.clear();
    m.Merk.clear();
    m.Type.clear();
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, t));
    // The full list does not fill the members. When several rows share an ArticleType the first
    // one counts, which the query makes the lowest ArticleNummer and then the lowest ID. The set
    // is not moved, so the caller receives it on that same row.
    if (!n.isEmpty() && !rs->Eof()) {
        m.ArtikelNummer = rs->Text(QStringLiteral("ArticleNummer"));
        m.Soort = rs->Text(QStringLiteral("ArticleOmschrijving"));
        m.Merk = rs->Text(QStringLiteral("ArticleMerk"));
        m.Type = rs->Text(QStringLiteral("ArticleType"));
    }
    SetCurrentRecord(rs);
    return rs;
}

namespace {
// The key column comes first and the rest follow in the order in which the insert and the change
// list their values; moving a name here means moving the values in both.
const QStringList articleKolommen{QStringLiteral("ArticleNummer"), QStringLiteral("ArticleOmschrijving"),
                                  QStringLiteral("ArticleMerk"), QStringLiteral("ArticleType")};
} // namespace

std::shared_ptr<platform::RecordSet> Articles::InSertArticles(const QString& strArticleNummer,
                                                              const QString& strArticleOmschrijving,
                                                              const QString& strArticleMerk,
                                                              const QString& strArticleType) {
    // Refused before StamSchrijven is reached. The reason goes to the connection through Refuse,
    // and the caller sees only nullptr.
    if (strArticleNummer.trimmed().isEmpty()) {
        module1ext::NietGevonden = 0;
        if (module1ext::DatabaseVerbinding)
            module1ext::DatabaseVerbinding->Refuse(QStringLiteral("Een machinetype heeft een nummer nodig."));
        return nullptr;
    }
    // The number goes along separately as the key, so mid(1) drops ArticleNummer from the list:
    // three columns remain for the three values.
    return StamSchrijven::VoegToe(
        *this, QStringLiteral("articles"), QStringLiteral("ArticleNummer"), strArticleNummer, articleKolommen.mid(1),
        {strArticleOmschrijving, strArticleMerk, strArticleType});
}

std::shared_ptr<platform::RecordSet> Articles::ReplaceArticles(const QString& strArticleNummer,
                                                               const QString& strArticleOmschrijving,
                                                               const QString& strArticleMerk,
                                                               const QString& strArticleType) {
    // Here all four columns are written, the key included. The row is found by the same number
    // that is written, so this call cannot give a type another number.
    return StamSchrijven::Wijzig(
        *this, QStringLiteral("articles"), QStringLiteral("ArticleNummer"), strArticleNummer, articleKolommen,
        {strArticleNummer, strArticleOmschrijving, strArticleMerk, strArticleType});
}

std::shared_ptr<platform::RecordSet> Articles::DeleteArticles(const QString& strArticleNummer) {
    return StamSchrijven::Verwijder(*this, QStringLiteral("articles"), QStringLiteral("ArticleNummer"),
                                    strArticleNummer);
}

// Equal type texts are not merged: two rows with the same ArticleType give two entries.
QStringList Articles::Typen() {
    QStringList typen;
    if (auto q = module1ext::DatabaseVerbinding->Query(
            QStringLiteral("SELECT ArticleType FROM articles ORDER BY ArticleType, ID")))
        while (q->next())
            typen << q->value(0).toString().trimmed();
    return typen;
}

// The text is compared as passed, without trimming, while both results are trimmed.
bool Articles::ZoekType(const QString& type, QString& nummer, QString& typeTekst) {
    auto q = module1ext::DatabaseVerbinding->Query(
        QStringLiteral("SELECT ArticleNummer, ArticleType FROM articles WHERE ArticleType = ? "
                       "ORDER BY ArticleNummer, ID LIMIT 1"),
        {type});
    // The two output texts are assigned only after a row is found; on false they keep what the
    // caller had in them.
    if (!q || !q->next()) return false;
    nummer = q->value(0).toString().trimmed();
    typeTekst = q->value(1).toString().trimmed();
    return true;
}
