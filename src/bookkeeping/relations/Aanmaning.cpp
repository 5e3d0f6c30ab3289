#include "bookkeeping/relations/Aanmaning.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "shell/module1ext.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>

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

namespace {

// Where a line stands in its invoice as the item walk reads it: by kind, then line number (a line
// without number first). Lines alike in both keep the order they were read in: a later one is the
// last of them, an earlier one the first.
struct Plaats {
    qint64 regel = 0;
    qint8 soort = 0; // B, F, N, V as 0..3
    bool metRegel = false;
    bool operator<(const Plaats& o) const {
        return std::tie(soort, metRegel, regel) < std::tie(o.soort, o.metRegel, o.regel);
    }
};

// What an item needs beside its Post while its lines come in, in any order: where the lines
// that gave its shown values stand, and the F and V lines' sum apart from the B lines' (after a B
// line they count for nothing, the debtors' rule).
struct Stand {
    OpenPosten::Bedrag beginbalans, facturen;
    bool heeftF = false, heeftOmschrijving = false;
    Plaats laatsteBedrag, laatsteBetaling, laatsteF, eersteOmschrijving, laatste;
    QString omschrijvingF;
};

// A text column read as Text(i) reads it, where one value repeats down the lines (a journal, the
// description an invoice's lines share): the same bytes as the last time give the same text again,
// shared, in place of a new one.
class Herhaald {
  public:
    const QString& Lees(const platform::Cursor& c, int i) {
        const QByteArrayView bytes = c.Utf8(i);
        if (!c.IsTekst(i)) {
            tekst_ = c.Text(i);
            gevuld_ = false;
        } else if (!gevuld_ || QByteArrayView(bytes_) != bytes) {
            bytes_.resize(bytes.size()); // keeps its room: no allocation once warm
            std::copy(bytes.begin(), bytes.end(), bytes_.begin());
            tekst_ = c.Text(i);
            gevuld_ = true;
        }
        return tekst_;
    }

  private:
    QByteArray bytes_;
    QString tekst_;
    bool gevuld_ = false;
};

struct FactuurHash {
    size_t operator()(const std::pair<qint64, qint64>& k) const noexcept {
        return std::hash<qint64>()(k.first * 1000003 ^ k.second);
    }
};

} // namespace

std::vector<DebiteurPosten> LeesDebiteuren(std::optional<qint64> relatie, bool& ok, QString& fout) {
    ok = false;
    auto* db = module1ext::DatabaseVerbinding.get();
    if (!db) {
        fout = QStringLiteral("geen administratie geopend");
        return {};
    }
    QVariantList p;
    if (relatie) p << *relatie;

    // The debtors to be dunned, once each (a number stored twice: its first record).
    std::vector<DebiteurPosten> debiteuren;
    std::unordered_map<qint64, size_t> debiteurVan;
    {
        platform::Cursor d(
            *db,
            QStringLiteral("SELECT NUM, BET_TERMIJ, SLEUTEL_1, NAAM, ADRES, PC, PLAATS, C_AANMANEN "
                           "FROM TABELD WHERE C_AANMANEN='J'") +
                (relatie ? QStringLiteral(" AND NUM=?") : QString()),
            p, AdminSchema::Tabel("TABELD"));
        while (d.Next()) {
            const qint64 nummer = d.Int(0);
            if (!debiteurVan.emplace(nummer, debiteuren.size()).second) continue;
            DebiteurPosten& dp = debiteuren.emplace_back();
            dp.nummer = nummer;
            dp.termijn = int(d.Int(1));
            dp.sleutel = d.Text(2);
            dp.naam = d.Text(3);
            dp.adres = d.Text(4);
            dp.pc = d.Text(5);
            dp.plaats = d.Text(6);
            dp.aanmanen = d.Text(7);
        }
        if (!d.Ok()) {
            fout = d.Error();
            return {};
        }
    }
    if (debiteuren.empty()) {
        ok = true;
        return {};
    }

    // Their lines in one pass in file order (one debtor's through its index), summed per invoice;
    // a line's texts are read only where it decides what the item shows.
    QString sql = QStringLiteral("SELECT RELAT, FAKTUUR, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, SUBADMIN, "
                                 "BTW_BEDRAG, REGEL FROM TABELB");
    sql += relatie ? QStringLiteral(" WHERE") : QStringLiteral(" NOT INDEXED WHERE");
    sql += QStringLiteral(OPENPOSTEN_ITEMREGELS("D") "AND TABELB.DB_SOORT IN ('B','F','N','V')");
    if (relatie) sql += QStringLiteral(" AND TABELB.RELAT=?");
    platform::Cursor c(*db, sql, p, AdminSchema::Tabel("TABELB"));
    // Each debtor's items grow in its own list as their invoices first appear, their states beside
    // them; the hash finds an invoice's place.
    std::vector<std::vector<Stand>> standen(debiteuren.size());
    std::unordered_map<std::pair<qint64, qint64>, size_t, FactuurHash> factuurVan;
    Herhaald factuurDagboek, betaalDagboek, omschrijvingF, omschrijving;
    while (c.Next()) {
        const qint64 relat = c.Int(0);
        const auto deb = debiteurVan.find(relat);
        if (deb == debiteurVan.end()) continue;
        auto& posten = debiteuren[deb->second].posten;
        auto& staat = standen[deb->second];
        const qint64 faktuur = c.Int(1);
        const auto [plek, nieuw] = factuurVan.try_emplace({relat, faktuur}, posten.size());
        if (nieuw) {
            OpenPosten::Post& n = posten.emplace_back();
            n.relatie = relat;
            n.faktuur = faktuur;
            staat.emplace_back();
        }
        OpenPosten::Post& v = posten[plek->second];
        Stand& st = staat[plek->second];
        // The statement lets through only these four kinds, each stored as its one letter.
        const QByteArrayView soortTekst = c.Utf8(2);
        const char soort = soortTekst.isEmpty() ? 'N' : soortTekst[0];
        const Plaats hier{c.Int(9),
                          qint8(soort == 'B'   ? 0
                                : soort == 'F' ? 1
                                : soort == 'N' ? 2
                                               : 3),
                          !c.IsNull(9)};
        const auto bedrag =
            OpenPosten::Aandeel(QLatin1Char(soort), c.Utf8(7).isEmpty() ? QString() : QStringLiteral("D"),
                                c.IsNull(3) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(3)),
                                c.IsNull(8) ? std::nullopt : std::optional<OpenPosten::Bedrag>(c.Amount(8)));
        if (nieuw || !(hier < st.laatste)) {
            st.laatste = hier;
            v.regel = hier.regel;
        }
        if (soort == 'N') {
            if (bedrag) v.betaald += *bedrag;
            if (!v.heeftBetaling || !(hier < st.laatsteBetaling)) {
                st.laatsteBetaling = hier;
                v.betaalDatum = c.Date(4);
                v.betaalDagboek = betaalDagboek.Lees(c, 5);
            }
            v.heeftBetaling = true;
        } else {
            if (bedrag) (soort == 'B' ? st.beginbalans : st.facturen) += *bedrag;
            if (soort == 'B') v.beginbalans = true;
            const QDate datum = c.Date(4);
            if (!v.heeftBedrag || !(hier < st.laatsteBedrag)) {
                st.laatsteBedrag = hier;
                v.factuurDatum = datum;
                v.factuurDagboek = factuurDagboek.Lees(c, 5);
            }
            v.heeftBedrag = true;
            if (datum.isValid() && (!v.eersteBedragDatum.isValid() || datum < v.eersteBedragDatum))
                v.eersteBedragDatum = datum;
            if (soort == 'F' && (!st.heeftF || !(hier < st.laatsteF))) {
                st.laatsteF = hier;
                st.omschrijvingF = omschrijvingF.Lees(c, 6);
                st.heeftF = true;
            }
        }
        if (!st.heeftOmschrijving || hier < st.eersteOmschrijving) {
            if (const QString& o = omschrijving.Lees(c, 6); !o.isEmpty()) {
                st.eersteOmschrijving = hier;
                v.omschrijving = o;
                st.heeftOmschrijving = true;
            }
        }
    }
    if (!c.Ok()) {
        fout = c.Error();
        return {};
    }

    // The items as the walk closes them, each debtor's sorted by number; debtors without lines drop out.
    std::vector<DebiteurPosten> uit;
    uit.reserve(debiteuren.size());
    for (size_t d = 0; d < debiteuren.size(); ++d) {
        auto& posten = debiteuren[d].posten;
        if (posten.empty()) continue;
        for (size_t i = 0; i < posten.size(); ++i) {
            Stand& st = standen[d][i];
            posten[i].bedrag = posten[i].beginbalans ? st.beginbalans : st.facturen;
            if (st.heeftF) posten[i].omschrijving = std::move(st.omschrijvingF);
        }
        const auto opNummer = [](const OpenPosten::Post& a, const OpenPosten::Post& b) {
            return a.faktuur < b.faktuur;
        };
        if (!std::is_sorted(posten.begin(), posten.end(), opNummer))
            std::sort(posten.begin(), posten.end(), opNummer);
        uit.push_back(std::move(debiteuren[d]));
    }
    std::sort(uit.begin(), uit.end(), [](const auto& a, const auto& b) { return a.nummer < b.nummer; });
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
