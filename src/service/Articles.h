#pragma once
// Record class of the machine types (table articles): the look-up that fills the type members
// of the current machine. Assumes an open DatabaseVerbinding.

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
};
