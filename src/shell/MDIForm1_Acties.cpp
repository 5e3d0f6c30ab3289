// Menu actions that the main window does itself instead of opening a screen.

#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/mCommon.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Database.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

// The separators stand between the members whatever their content, so a customer without a
// visiting address still gives five lines, with the postcode on the third.
void MDIForm1::mnuSelecterenNAWGegevens_Click() {
    const auto& k = module1ext::KlantGegevens;
    const QString crlf = QStringLiteral("\r\n");
    QClipboard* klembord = QGuiApplication::clipboard();
    if (!klembord) return;
    klembord->clear();
    klembord->setText(k.Naam + crlf + k.Bezoekadres + crlf + k.PostCode + crlf + k.Woonplaats + crlf +
                      k.ContactPersoon);
}

void MDIForm1::MaakResolveIPnaarHostNameZichtbaar() {
    QAction* item = MenuItem(QStringLiteral("mnuInstellingenResolve"));
    if (!item) return;
    // Hidden first, so a test that fails leaves the item hidden even when an earlier call had
    // shown it.
    item->setVisible(false);
    // All three tests run, as each file test may report its own trouble.
    const QString server = Installatie::ServiceServer();
    // Only the computer name is raised to capitals, so the two match only when ServiceServer()
    // returns capitals.
    const bool opServer = !server.isEmpty() && module1ext::GetComputerNaam().toUpper() == server;
    const bool administratie = mCommon::FileExists(module1ext::AdministratieBestand());
    const QString markering = Installatie::OntwikkelaarsMarkering();
    const bool ontwikkelaar = !markering.isEmpty() && mCommon::FileExists(markering);
    if (opServer && administratie && ontwikkelaar) item->setVisible(true);
}

bool MDIForm1::ControleerComputerNaam(const QString& naam) {
    const QString dezeComputer = module1ext::GetComputerNaam();
    // Both names lose their last character, so "KANTOOR1" matches a computer named "KANTOOR2";
    // capitals count. The qMin keeps chopped() within range when a name is empty.
    if (naam.chopped(qMin<qsizetype>(1, naam.size())) ==
            dezeComputer.chopped(qMin<qsizetype>(1, dezeComputer.size())) &&
        !naam.trimmed().isEmpty())
        return true;
    GroeneMededeling(QStringLiteral("Geef aan op welke computer de database staat (zie instellingen)."));
    return false;
}
