#include "bookkeeping/relations/Aanmaning.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "shell/module1ext.h"

#include <algorithm>

namespace Aanmaning {

using namespace PostenOpmaak;

namespace {
const QString nl = QStringLiteral("\r\n");

QString Veld(int rechts, int breedte, const QString& tekst) {
    return Rechts(rechts, tekst).leftJustified(breedte);
}
} // namespace

QString KopRegel() {
    return Veld(8, 8, "Factuur:") + Rechts(16, "Datum:") + QString(10, ' ') + Veld(12, 21, "Bedrag:") +
           Rechts(10, "Betaald:") + QString(6, ' ') + Rechts(9, "Saldo:");
}

QString ItemRegel(const OpenPosten::Post& p) {
    return Veld(8, 8, QString::number(p.faktuur)) + Veld(20, 26, DatumTekst(p.factuurDatum)) +
           Veld(12, 21, BedragTekst(p.bedrag)) + Rechts(10, BedragTekst(-p.betaald)) + QString(6, ' ') +
           Rechts(9, BedragTekst(p.Saldo()));
}

OpenPosten::Bedrag Totaal(const std::vector<OpenPosten::Post>& posten) {
    OpenPosten::Bedrag t;
    for (const auto& p : posten)
        t += p.Saldo();
    return t;
}

QString Overzicht(const Debiteur& d, const std::vector<OpenPosten::Post>& posten, bool eerste, bool toonAlle,
                  const QDate& vandaag) {
    QString t;
    if (eerste)
        t += nl + nl + nl +
             (toonAlle ? QStringLiteral("Overzicht alle posten    ")
                       : QStringLiteral("Overzicht openstaande posten    ")) +
             DatumTekst(vandaag) + nl + nl;
    t += nl + nl + nl + d.naam + "    ";
    if (!d.init.isEmpty() && d.init != d.naam) t += d.init + "    ";
    t += d.adres + "    " + d.pc + "   " + d.plaats + "    ";
    t += nl + QString(81, '=') + nl + KopRegel() + nl + QString(81, '=') + nl;
    for (const auto& p : posten)
        t += ItemRegel(p) + nl;
    t += QString(69, ' ') + QString(11, '-') + nl;
    t += QStringLiteral("FactuurBedrag") + Rechts(67, BedragTekst(Totaal(posten))) + nl;
    t += QString(69, ' ') + QString(11, '=') + nl;
    return t;
}

QString Brief(const Debiteur& d, const std::vector<OpenPosten::Post>& posten, int adresPositie,
              const QString& kop, const QString& hoofd, const QString& voet) {
    const QString inspring(std::max(0, adresPositie), ' ');
    QString t = nl + inspring + d.naam + nl;
    if (!d.init.isEmpty() && d.init != d.naam) t += inspring + d.init + nl;
    t += inspring + d.adres + nl + inspring + d.pc + "   " + d.plaats + nl + nl + nl + nl + nl;
    if (d.afleverAdres) {
        const auto ofAnders = [](const QString& a, const QString& b) {
            return a.trimmed().isEmpty() ? b : a;
        };
        t += QStringLiteral("Afleveradres:") + nl + d.naam + nl + ofAnders(d.pa, d.adres) + nl +
             ofAnders(d.pa_pc, d.pc) + " " + ofAnders(d.pa_plaats, d.plaats) + nl + nl;
    }
    t += hoofd;
    t += nl + QString(80, '=') + nl + KopRegel() + nl + QString(80, '=') + nl;
    for (const auto& p : posten)
        t += ItemRegel(p) + nl;
    t += QString(69, ' ') + QString(11, '-') + nl;
    t += QStringLiteral("Factuurbedrag") + Rechts(67, BedragTekst(Totaal(posten))) + nl;
    t += QString(69, ' ') + QString(11, '=') + nl;
    return nl + nl + kop + t + voet;
}

std::vector<OpenPosten::Post> DebiteurPosten::Vervallen(const QDate& vandaag, bool toonAlle) const {
    std::vector<OpenPosten::Post> uit;
    for (const auto& p : posten)
        if (OpenPosten::IsVervallen(p, termijn, vandaag) && (toonAlle || !p.Saldo().IsNul()))
            uit.push_back(p);
    return uit;
}

std::vector<DebiteurPosten> LeesDebiteuren(std::optional<qint64> relatie, bool& ok, QString& fout) {
    ok = false;
    std::vector<DebiteurPosten> uit;
    auto* db = module1ext::DatabaseVerbinding.get();
    if (!db) {
        fout = QStringLiteral("geen administratie geopend");
        return uit;
    }
    QString sql = QStringLiteral(
        "SELECT TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, "
        "TABELB.OMSCHRIJV, TABELD.BET_TERMIJ, TABELD.SLEUTEL_1, TABELD.NAAM, TABELD.ADRES, TABELD.PC, "
        "TABELD.PLAATS, TABELD.C_AANMANEN, TABELB.SUBADMIN, TABELB.BTW_BEDRAG FROM TABELB "
        "JOIN TABELD ON TABELD.NUM=TABELB.RELAT WHERE TABELD.C_AANMANEN='J' AND" OPENPOSTEN_ITEMREGELS("D")
        "AND TABELB.DB_SOORT IN ('B','F','N','V')");
    QVariantList p;
    if (relatie) {
        sql += QStringLiteral(" AND TABELB.RELAT=?");
        p << *relatie;
    }
    sql += QStringLiteral(" ORDER BY TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.REGEL");
    platform::Cursor c(*db, sql, p, AdminSchema::Tabel("TABELB"));
    DebiteurPosten* huidig = nullptr;
    OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, true},
                          [&](const OpenPosten::Post& post) {
                              if (huidig) huidig->posten.push_back(post);
                          });
    OpenPosten::Regel r;
    while (c.Next()) {
        r.relatie = c.Int(0);
        if (!huidig || huidig->nummer != r.relatie) {
            loop.Sluit(); // the last debtor's last invoice
            uit.push_back({});
            huidig = &uit.back();
            huidig->nummer = r.relatie;
            huidig->termijn = int(c.Int(7));
            huidig->sleutel = c.Text(8);
            huidig->naam = c.Text(9);
            huidig->adres = c.Text(10);
            huidig->pc = c.Text(11);
            huidig->plaats = c.Text(12);
            huidig->aanmanen = c.Text(13);
        }
        r.faktuur = c.Int(1);
        const QString soort = c.Text(2);
        r.soort = soort.isEmpty() ? QChar() : soort.at(0).toUpper();
        r.bedrag = OpenPosten::Aandeel(
            r.soort, c.Text(14), c.IsNull(3) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(3)),
            c.IsNull(15) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(15)));
        r.datum = c.Date(4);
        r.dagboek = c.Text(5);
        r.omschrijving = c.Text(6);
        loop.Lees(r);
    }
    if (!c.Ok()) {
        fout = c.Error();
        return {};
    }
    loop.Sluit();
    ok = true;
    return uit;
}

std::vector<DebiteurPosten> TeManen(std::vector<DebiteurPosten> alle, const QDate& vandaag) {
    std::vector<DebiteurPosten> uit;
    for (auto& d : alle)
        if (std::any_of(d.posten.begin(), d.posten.end(), [&](const OpenPosten::Post& p) {
                return OpenPosten::IsVervallen(p, d.termijn, vandaag) && !p.Saldo().IsNul();
            }))
            uit.push_back(std::move(d));
    return uit;
}

} // namespace Aanmaning
