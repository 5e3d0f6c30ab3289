#include "shell/ModLogIn.h"

#include "platform/Database.h"
#include "platform/FileRights.h"
#include "platform/PasswordHash.h"
#include "platform/VolleSchijf.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Registry.h"
#include "shell/frmLogIn.h"
#include "shell/frmWachtwoord.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ModLogIn {

namespace {
// The login database the installation names, only when it names it by a full path; otherwise why
// not, in the words the start shows.
struct GebruikersDatabasePad {
    QString pad;
    QString fout;
};
GebruikersDatabasePad gebruikersDatabase() {
    const QString pad = Installatie::GebruikersDatabase();
    if (pad.isEmpty()) return {{}, QString::fromUtf8(GeenGebruikersDatabase).arg(Installatie::Bestand())};
    if (QDir::isRelativePath(pad))
        return {{}, QString::fromUtf8(GebruikersDatabaseZonderVolPad).arg(Installatie::Bestand(), pad)};
    return {pad, {}};
}

constexpr const char* GebruikerTabel = "CREATE TABLE IF NOT EXISTS Gebruiker (GebruikerNr INTEGER PRIMARY "
                                       "KEY, UserName TEXT COLLATE NOCASE NOT NULL, "
                                       "Wachtwoord TEXT NOT NULL)";
} // namespace

bool BepaalLoginModus() {
    using namespace module1ext;
    if (Installatie::GehosteInstallatie()) {
        IsServerOS = true;
        IsIngelogd = false;
    } else {
        IsServerOS = false;
        IsIngelogd = true;
    }
    return IsServerOS;
}

void ToonInlogScherm() {
    FormRegistry::Get<frmLogIn>().Show();
}

void ThuisSchermGeactiveerd() {
    using namespace module1ext;
    if (IsServerOS && !IsIngelogd) {
        ToonInlogScherm();
        return;
    }
    if (EersteActivering) {
        EersteActivering = false;
        if (DatabaseVerbinding) MDIForm1::Instance().MaakResolveIPnaarHostNameZichtbaar();
    }
    // Asked on every activation, whatever the first activation found.
    if (HuidigeMenuKnop.isEmpty() && !StartWachtwoord.isEmpty()) {
        auto& w = FormRegistry::Get<frmWachtwoord>();
        if (!w.IsLoaded()) w.Show();
    }
}

bool IsVeiligeLoginNaam(const QString& naam) {
    // Anchored at the very end, so no closing line end (or other control character) gets in.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_'-][A-Za-z0-9 ._'-]{0,63}")));
    return re.match(naam).hasMatch() && !naam.endsWith(' ') && !naam.endsWith('.');
}

QString InstallatieFout() {
    if (!Installatie::GehosteInstallatie()) return {};
    return gebruikersDatabase().fout;
}

Controle ControleerGebruiker(const QString& naam, const QString& wachtwoord) {
    Controle c;
    const QString pad = gebruikersDatabase().pad;
    platform::Database db;
    if (pad.isEmpty() || !db.Open(pad)) return c;
    // The password is the table's third column.
    auto q = db.Query(QStringLiteral("SELECT * FROM Gebruiker WHERE UserName = ?"), {naam});
    if (!q) return c;
    if (!q->next()) {
        // The same work as for a known name, so the answer's timing does not tell names apart.
        platform::PasswordHash::Controleer(wachtwoord,
                                           QStringLiteral("pbkdf2-sha256$120000$AAAAAAAAAAAAAAAAAAAAAA==$"
                                                          "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
        c.uitkomst = Uitkomst::OnbekendeGebruiker;
        return c;
    }
    const QString opgeslagen = q->value(2).toString();
    const QString opgeslagenNaam = q->value(1).toString();
    q.reset();
    // Only a salted hash is a password: a text in clear is what anybody who could write the
    // file put there, and never lets anyone in.
    if (!platform::PasswordHash::IsHash(opgeslagen) ||
        !platform::PasswordHash::Controleer(wachtwoord, opgeslagen)) {
        c.uitkomst = Uitkomst::FoutWachtwoord;
        return c;
    }
    c.uitkomst = Uitkomst::Gelukt;
    c.naam = opgeslagenNaam;
    return c;
}

bool ZetGebruiker(const QString& naam, const QString& wachtwoord, QString* fout) {
    if (!IsVeiligeLoginNaam(naam)) {
        if (fout) *fout = QStringLiteral("De gebruikersnaam %1 kan geen mapnaam zijn.").arg(naam);
        return false;
    }
    const auto [pad, reden] = gebruikersDatabase();
    if (pad.isEmpty()) {
        if (fout) *fout = reden;
        return false;
    }
    // It holds the users' password hashes: made readable by its owner only (an installer may
    // share an existing file with a group; its rights are then left alone).
    if (!platform::FileRights::CreatePrivate(pad)) {
        if (fout)
            *fout = platform::VolleSchijf::Zin(platform::VolleSchijf::NietGemaakt(
                platform::VolleSchijf::MaakNummer(pad), QStringLiteral("het bestand %1").arg(pad)));
        return false;
    }
    platform::Database db;
    if (!db.Open(pad, platform::Database::OpenMode::CreateIfMissing) ||
        !db.Exec(QString::fromLatin1(GebruikerTabel))) {
        if (fout) *fout = db.LastError();
        return false;
    }
    const QString hash = platform::PasswordHash::Maak(wachtwoord);
    platform::Transaction t(db);
    const bool ok =
        db.Exec(QStringLiteral("UPDATE Gebruiker SET Wachtwoord = ? WHERE UserName = ?"), {hash, naam}) &&
        (db.RowsAffected() > 0 ||
         db.Exec(QStringLiteral("INSERT INTO Gebruiker (UserName, Wachtwoord) VALUES (?, ?)"), {naam, hash}));
    if (!ok || !t.Commit()) {
        if (fout) *fout = db.LastError();
        return false;
    }
    return true;
}

void NaLogin(const QString& naam) {
    using namespace module1ext;
    LoginNaam = naam;
    IsIngelogd = true;
    if (!Installatie::GehosteInstallatie()) return;

    auto& reg = Registry::Instance();
    const QString databaseMap =
        QDir(Installatie::GebruikersMap()).filePath(naam + QStringLiteral("/Database"));
    reg.RegSave(QStringLiteral("DatabaseDir"), databaseMap);
    if (!QFileInfo(QDir(databaseMap).filePath(QStringLiteral("DEMO"))).isDir()) {
        QDir().mkpath(databaseMap);
        reg.RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        AdministratieMap = HuidigeDatabaseNaam;
        if (MaakAdministratieActie) MaakAdministratieActie();
        SluitDatabase();
    }
    EersteActivering = true;
    OpenDatabase();
    // The home screen is reached by name: it belongs to the bookkeeping product.
    if (auto* thuis = qobject_cast<Form*>(FormRegistry::FindByName(QString::fromLatin1(TagBoekhouding)));
        thuis && thuis->IsLoaded())
        QMetaObject::invokeMethod(thuis, "StartFormActivate", Qt::DirectConnection);
    GroeneMededeling("U bent als " + LoginNaam + " ingelogd.");
}

} // namespace ModLogIn
