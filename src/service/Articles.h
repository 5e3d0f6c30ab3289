#pragma once
// Record class of the machine types (table articles): the look-up that fills the type members
// of the current machine, and the writes of the master-data screen (the number 8 characters, the
// kind, brand and type as their columns hold them; found by the number as given; run as
// StamSchrijven says). Assumes an open DatabaseVerbinding.
//
// Service master data, phone book and modem:
// - Machine types: `Articles::GetArticles("")` lists by number under the menu code "stamgegevens";
//   `Machine::TypeInGebruik(number)` is one EXISTS on the index of `Machine.Field1`
//   (`Machine::TypeInGebruikSql`; a test checks its query plan).

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class Articles : public platform::RecordClass {
  public:
    // With a number: the type of that ArticleNummer (of that ArticleType while HuidigeActie is
    // set) into MachineGegevens.ArtikelNummer, Soort, Merk and Type, which are emptied when there
    // is none. Empty: every type ordered by ArticleType, by ArticleNummer under the
    // master-data screen (the four members emptied). nullptr when
    // the read failed.
    std::shared_ptr<platform::RecordSet> GetArticles(const QString& nummer);
    // A number already there, or an empty number, is refused.
    std::shared_ptr<platform::RecordSet> InSertArticles(const QString& strArticleNummer,
                                                        const QString& strArticleOmschrijving,
                                                        const QString& strArticleMerk,
                                                        const QString& strArticleType);
    std::shared_ptr<platform::RecordSet> ReplaceArticles(const QString& strArticleNummer,
                                                         const QString& strArticleOmschrijving,
                                                         const QString& strArticleMerk,
                                                         const QString& strArticleType);
    std::shared_ptr<platform::RecordSet> DeleteArticles(const QString& strArticleNummer);
    // Every type text, ordered by type (the machine card's list); empty when the read failed.
    static QStringList Typen();
    // The first type (by number) whose ArticleType is `type`: its number and the type as the
    // table spells it. False when there is none or the read failed.
    static bool ZoekType(const QString& type, QString& nummer, QString& typeTekst);
};
