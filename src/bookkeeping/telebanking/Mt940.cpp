#include "bookkeeping/telebanking/Mt940.h"

#include "platform/Datum.h"

#include <QRegularExpression>
#include <optional>

namespace Telebank {

namespace {

// The sub-fields of the banks' structured ":86:" text; a value runs up to the next of them.
const QRegularExpression& VolgendVeld() {
    static const QRegularExpression r(QStringLiteral(
        "/(EREF|ORDP|CNTP|MARF|CSID|BENM|ULTC|ULTD|ULTB|PURP|RTRN|IREF|ISDT|REMI|ADDR|TRCD|BIC|NAME|"
        "SUM|PREF|BUSP)/"));
    return r;
}

// The text after `naam` in `t` (letter case ignored) up to the next sub-field, without a
// closing "/"; nullopt when `naam` is not there.
std::optional<QString> SubVeld(const QString& t, const QString& naam, int overslaan = 0) {
    const qsizetype p = t.indexOf(naam, 0, Qt::CaseInsensitive);
    if (p < 0) return std::nullopt;
    QString rest = t.mid(p + naam.size() + overslaan);
    const auto m = VolgendVeld().match(rest);
    if (m.hasMatch()) rest = rest.left(m.capturedStart());
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    return rest;
}

struct Open {
    Transactie t;
    bool vanRekening = false; // read inside a block of the journal's account
    bool heeft86 = false;
    QString tekst86;
};

} // namespace

Of<Afschrift> LeesMt940(const QByteArray& bytes, Bank bank, const QString& rekening) {
    auto tekst = Tekst(bytes);
    if (auto* w = std::get_if<Weigering>(&tekst)) return *w;
    const QStringList regels = Regels(std::get<QString>(tekst));

    static const QRegularExpression tag(QStringLiteral("^:([0-9]{2}[A-Z]?):"));
    Afschrift uit;
    bool inBlok = false, in86 = false, rekeningRegelVolgt = false;
    std::optional<Open> open;

    auto sluit = [&] {
        if (!open) return;
        if (open->vanRekening) {
            const QString& t = open->tekst86;
            std::optional<QString> oms;
            if (bank != Bank::Rabobank) oms = SubVeld(t, QStringLiteral("/REMI/USTD/"), 1);
            if (!oms) oms = SubVeld(t, QStringLiteral("/REMI/"));
            open->t.omschrijving = SchoneOmschrijving(oms ? *oms : t);
            if (open->t.tegenrekening.isEmpty())
                if (const auto c = SubVeld(t, QStringLiteral("/CNTP/")))
                    open->t.tegenrekening = c->section(QLatin1Char('/'), 0, 0).trimmed();
            uit.transacties.push_back(open->t);
        }
        open.reset();
    };

    for (qsizetype i = 0; i < regels.size(); ++i) {
        const int nr = static_cast<int>(i + 1);
        const QString& l = regels[i];
        const auto m = tag.match(l);
        const bool rekeningRegel = rekeningRegelVolgt;
        rekeningRegelVolgt = false;
        if (!m.hasMatch()) {
            if (in86)
                open->tekst86 += l;
            else if (rekeningRegel && open)
                open->t.tegenrekening = l.trimmed().section(QLatin1Char(' '), 0, 0);
            continue;
        }
        in86 = false;
        const QString naam = m.captured(1);
        if (naam == QLatin1String("86")) {
            if (open && !open->heeft86) {
                open->heeft86 = true;
                open->tekst86 = l.mid(4);
                in86 = true;
            }
            continue;
        }
        sluit();
        if (naam == QLatin1String("20")) {
            inBlok = false;
        } else if (naam == QLatin1String("25")) {
            const QString rest = l.mid(4);
            QString rek;
            if (bank == Bank::Rabobank) {
                const qsizetype b = rest.trimmed().indexOf(QLatin1Char(' '));
                if (b < 0)
                    return Weigering{
                        nr,
                        QStringLiteral("de rekeningregel (:25:) heeft geen spatie na het rekeningnummer.")};
                rek = rest.trimmed().left(b);
            } else {
                const qsizetype e = rest.indexOf(QLatin1String("EUR"), 0, Qt::CaseInsensitive);
                if (e < 0)
                    return Weigering{nr, QStringLiteral("de rekeningregel (:25:) heeft geen valuta EUR.")};
                rek = rest.left(e);
            }
            inBlok = ZelfdeRekening(rek, rekening);
            uit.rekeningGevonden = uit.rekeningGevonden || inBlok;
        } else if (naam == QLatin1String("61")) {
            if (l.size() < 15)
                return Weigering{nr, QStringLiteral("de regel :61: is te kort voor datum, teken en bedrag.")};
            Open o;
            o.vanRekening = inBlok;
            o.t.regel = nr;
            const QString jjmmdd = l.mid(4, 6);
            const auto datum = platform::LeesDatum(QStringLiteral("20") + jjmmdd.left(2) + QLatin1Char('-') +
                                                   jjmmdd.mid(2, 2) + QLatin1Char('-') + jjmmdd.mid(4, 2));
            static const QRegularExpression zes(QStringLiteral("^[0-9]{6}$"));
            if (!zes.match(jjmmdd).hasMatch() || !datum)
                return Weigering{nr, QStringLiteral("de valutadatum \"%1\" is geen datum.").arg(jjmmdd)};
            o.t.datum = *datum;
            qsizetype p = 10;
            static const QRegularExpression vier(QStringLiteral("^[0-9]{4}"));
            if (vier.match(l.mid(p, 4)).hasMatch()) p += 4;
            const QString teken = l.mid(p, 2);
            if (teken == QLatin1String("RC") || teken == QLatin1String("RD"))
                return Weigering{
                    nr,
                    QStringLiteral("het teken %1 (terugboeking) komt in dit formaat niet voor.").arg(teken)};
            if (l.mid(p, 1) == QLatin1String("C"))
                o.t.soort = QLatin1Char('D');
            else if (l.mid(p, 1) == QLatin1String("D"))
                o.t.soort = QLatin1Char('C');
            else
                return Weigering{nr, QStringLiteral("het teken \"%1\" is geen C of D.").arg(l.mid(p, 1))};
            ++p;
            if (p < l.size() && l[p].isLetter()) ++p; // the currency's third letter, when given
            qsizetype e = p;
            while (e < l.size() && (l[e].isDigit() || l[e] == QLatin1Char(',')))
                ++e;
            const auto bedrag = LeesBedrag(l.mid(p, e - p), QLatin1Char(','));
            if (e == p || !bedrag)
                return Weigering{nr, QStringLiteral("het bedrag \"%1\" is geen getal.").arg(l.mid(p, e - p))};
            o.t.bedrag = o.t.soort == QLatin1Char('D') ? -*bedrag : *bedrag;
            open = o;
            rekeningRegelVolgt = bank == Bank::Rabobank;
        }
    }
    sluit();
    return uit;
}

} // namespace Telebank
