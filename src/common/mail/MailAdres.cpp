#include "common/mail/MailAdres.h"

#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

using namespace module1ext;

std::shared_ptr<platform::RecordSet> MailAdres::voerUit(const QString& sql, const QVariantList& waarden,
                                                        bool lezen) {
    if (!DatabaseVerbinding) return nullptr;
    std::shared_ptr<platform::RecordSet> rs;
    if (lezen) {
        auto q = DatabaseVerbinding->Query(sql, waarden);
        if (!q) return nullptr;
        rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q));
    } else {
        if (!DatabaseVerbinding->Exec(sql, waarden)) return nullptr;
        rs = std::make_shared<platform::RecordSet>(); // a changing statement gives a closed set
    }
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> MailAdres::Getmailadres(int nummer) {
    NietGevonden = 0;
    if (nummer != 0) return voerUit(QStringLiteral("SELECT * FROM mailadres WHERE ID = ?"), {nummer}, true);
    if (HuidigeMenuKnop.compare(MenuCode::StamGegevens, Qt::CaseInsensitive) == 0)
        return voerUit(QStringLiteral("SELECT * FROM mailadres ORDER BY ID"), {}, true);
    if (HuidigeMenuKnop.compare(MenuCode::MailBoek, Qt::CaseInsensitive) == 0)
        return voerUit(QStringLiteral("SELECT * FROM mailadres ORDER BY Naam"), {}, true);
    auto leeg = std::make_shared<platform::RecordSet>();
    SetCurrentRecord(leeg);
    return leeg;
}

std::shared_ptr<platform::RecordSet>
MailAdres::InSertmailadres(int id, const QString& naam, const QString& adres, const QString& omschrijving) {
    NietGevonden = 0;
    return voerUit(
        QStringLiteral("INSERT INTO mailadres (ID, Naam, mailAdres, Omschrijving) VALUES (?, ?, ?, ?)"),
        {id, naam.left(25), adres.left(35), omschrijving.left(25) + QLatin1Char(' ')}, false);
}

std::shared_ptr<platform::RecordSet>
MailAdres::Replacemailadres(int id, const QString& naam, const QString& adres, const QString& omschrijving) {
    NietGevonden = 0;
    return voerUit(
        QStringLiteral("UPDATE mailadres SET ID = ?, Naam = ?, mailAdres = ?, Omschrijving = ? WHERE ID = ?"),
        {id, naam.left(25), adres.left(35), omschrijving.left(25), id}, false);
}

std::shared_ptr<platform::RecordSet> MailAdres::Deletemailadres(int id) {
    NietGevonden = 0;
    return voerUit(QStringLiteral("DELETE FROM mailadres WHERE ID = ?"), {id}, false);
}
