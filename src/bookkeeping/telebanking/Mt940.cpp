#include "bookkeeping/telebanking/Mt940.h"

#include <QRegularExpression>
#include <optional>

namespace Telebank {

namespace {

// The sub-fields of the banks' structured ":86:" text; a value runs up to the next of them.
const QRegularExpression& VolgendVeld() {
    static const QRegularExpression r(QStringLiteral(
        "/(EREF|ORDP|CNTP|MARF|CSID|BENM|ULTC|ULTD|ULTB|PURP|RTRN|IREF|ISDT|REMI|ADDR|TRCD|BIC|NAME|"
        "SUM|PREF|BUSP|IBAN|TRTP|ORIG|CREF|RFND)/"));
    return r;
}

// The text after `naam` in `t` (letter case ignored) up to the next sub-field, without a
// closing "/"; nullopt when `naam` is not there.
std::optional<QString> SubVeld(const QString& t, const QString& naam) {
    const qsizetype p = t.indexOf(naam, 0, Qt::CaseInsensitive);
    if (p < 0) return std::nullopt;
    QString rest = t.mid(p + naam.size());
    const auto m = VolgendVeld().match(rest);
    if (m.hasMatch()) rest = rest.left(m.capturedStart());
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    return rest;
}

// What the ":86:" block tells: the description and the counterparty's account.
struct Informatie {
    QString omschrijving, tegenrekening;
};

// The banks write the block structured ("/NAME/", "/IBAN/", "/REMI/", ING's "/CNTP/" with
// account, BIC, name and town in that order; the remittance as "/REMI/USTD//text" or
// "/REMI/STRD/CUR/reference") or as free text. The description is the remittance, else the
// counterparty's name, else the whole block; an empty remittance ("/REMI//ISDT/...") counts as
// none.
Informatie LeesInformatie(const QString& t) {
    Informatie uit;
    QString naam;
    if (const auto c = SubVeld(t, QStringLiteral("/CNTP/"))) {
        const QStringList delen = c->split(QLatin1Char('/'));
        uit.tegenrekening = delen.value(0).trimmed();
        naam = delen.value(2).trimmed();
    }
    if (const auto iban = SubVeld(t, QStringLiteral("/IBAN/")); iban && uit.tegenrekening.isEmpty())
        uit.tegenrekening = iban->trimmed();
    if (const auto n = SubVeld(t, QStringLiteral("/NAME/")); n && !n->trimmed().isEmpty()) naam = n->trimmed();
    QString remi;
    if (auto r = SubVeld(t, QStringLiteral("/REMI/"))) {
        remi = *r;
        for (const char* kop : {"USTD//", "USTD/", "STRD/CUR/", "STRD/"})
            if (remi.startsWith(QLatin1String(kop), Qt::CaseInsensitive)) {
                remi = remi.mid(static_cast<qsizetype>(qstrlen(kop)));
                break;
            }
        remi = remi.trimmed();
    }
    uit.omschrijving = !remi.isEmpty() ? remi : !naam.isEmpty() ? naam : t;
    return uit;
}

} // namespace

QString RekeningVan(QString rest) {
    rest = rest.trimmed();
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) rest = rest.mid(slash + 1).trimmed();
    static const QRegularExpression valuta(QStringLiteral("^(.*[0-9])\\s*[A-Za-z]{3}$"));
    static const QRegularExpression alleenValuta(QStringLiteral("^[A-Za-z]{3}$"));
    if (const auto m = valuta.match(rest); m.hasMatch())
        rest = m.captured(1);
    else if (alleenValuta.match(rest).hasMatch())
        rest.clear();
    return rest.trimmed();
}

namespace {

// A ":86:" continuation line added to the block. A line is at most 65 characters; a full line
// was broken where the text goes on, a shorter one ended a line of text, which a blank keeps
// apart from the next.
void VoegToe(QString& blok, const QString& vorige, const QString& regel) {
    const bool vol = vorige.size() >= 65;
    if (!vol && !blok.isEmpty() && !blok.back().isSpace() && !regel.isEmpty() && !regel.front().isSpace())
        blok += QLatin1Char(' ');
    blok += regel;
}

// The envelope some downloads put around the statements ("{1:...}{2:...}{4:" before, "-}"
// after): no text of a transaction.
bool Omslag(const QString& l) {
    return l.startsWith(QLatin1Char('{')) || l.trimmed() == QLatin1String("-}");
}

// A balance line's text after its tag: the mark C (in credit) or D (overdrawn), the date YYMMDD,
// the currency and the amount with its decimal comma; nullopt when it is anything else.
std::optional<platform::Bedrag> LeesSaldo(const QString& rest) {
    if (rest.size() < 11) return std::nullopt;
    const QChar teken = rest.at(0);
    if (teken != QLatin1Char('C') && teken != QLatin1Char('D')) return std::nullopt;
    if (!Cijfers(QStringView(rest).mid(1, 6))) return std::nullopt;
    for (QChar c : QStringView(rest).mid(7, 3))
        if (!(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z')) return std::nullopt;
    const QString bedrag = rest.mid(10).trimmed();
    if (bedrag.isEmpty() || !bedrag.front().isDigit()) return std::nullopt;
    const auto b = LeesBedrag(bedrag, QLatin1Char(','));
    if (!b) return std::nullopt;
    return teken == QLatin1Char('D') ? -*b : *b;
}

// The names of the balances in a refusal.
QString BeginNaam() {
    return QStringLiteral("het beginsaldo (:60F:)");
}
QString EindNaam() {
    return QStringLiteral("het eindsaldo (:62F:)");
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

    static const QRegularExpression tag(QStringLiteral("^:([0-9]{2,3}[A-Z]?):"));
    Afschrift uit;
    bool inBlok = false, in86 = false, rekeningRegelVolgt = false, afschrift = false;
    std::optional<Open> open;
    // The statement being read: the line it began on (its ":20:", else its ":25:"; 0 for none),
    // whether its ":25:" was read and whether it closed; its balances held to its transactions.
    SaldoKeten saldo;
    int begin = 0;
    bool metRekening = false, gesloten = false;
    // A statement ends where the next begins or the file ends: it must have closed by then.
    const auto eindeAfschrift = [&](int nr) -> std::optional<Weigering> {
        const bool onaf = begin > 0 && (saldo.IsOpen() || !gesloten);
        const int van = begin;
        begin = 0;
        metRekening = gesloten = false;
        if (onaf) return SaldoKeten::NietGesloten(nr, van, QStringLiteral("eindsaldo (:62F:)"));
        return std::nullopt;
    };

    auto sluit = [&] {
        if (!open) return;
        if (open->vanRekening) {
            const Informatie info = LeesInformatie(open->tekst86);
            open->t.omschrijving = SchoneOmschrijving(info.omschrijving);
            if (open->t.tegenrekening.isEmpty()) open->t.tegenrekening = info.tegenrekening;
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
        if (!m.hasMatch() && !Omslag(l)) {
            if (in86)
                VoegToe(open->tekst86, regels[i - 1], l);
            else if (rekeningRegel && open)
                open->t.tegenrekening = l.trimmed().section(QLatin1Char(' '), 0, 0);
            continue;
        }
        in86 = false;
        const QString naam = m.hasMatch() ? m.captured(1) : QString();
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
            if (auto w = eindeAfschrift(nr)) return *w;
            begin = nr;
            inBlok = false;
        } else if (naam == QLatin1String("25")) {
            if (metRekening) {
                // a second account line: the statement before it ends here
                if (auto w = eindeAfschrift(nr)) return *w;
            }
            if (begin == 0) begin = nr;
            metRekening = true;
            const QString rek = RekeningVan(l.mid(4));
            if (rek.isEmpty())
                return Weigering{nr, QStringLiteral("de rekeningregel (:25:) heeft geen rekeningnummer.")};
            afschrift = true;
            inBlok = ZelfdeRekening(rek, rekening);
            uit.rekeningGevonden = uit.rekeningGevonden || inBlok;
        } else if (naam == QLatin1String("60F") || naam == QLatin1String("60M")) {
            // An opening balance while the one before has not closed: that statement is cut off.
            if (saldo.IsOpen()) return SaldoKeten::NietGesloten(nr, begin, QStringLiteral("eindsaldo (:62F:)"));
            const auto b = LeesSaldo(l.mid(5));
            if (!b) return Weigering{nr, QStringLiteral("het beginsaldo (:%1:) heeft geen teken C of D, datum, munt "
                                                        "en bedrag.")
                                             .arg(naam)};
            if (begin == 0) begin = nr;
            saldo.Open(nr, *b, BeginNaam());
            gesloten = false;
        } else if (naam == QLatin1String("62F") || naam == QLatin1String("62M")) {
            if (!saldo.IsOpen())
                return Weigering{nr, QStringLiteral("het eindsaldo (:%1:) staat buiten een afschrift: er gaat geen "
                                                    "beginsaldo (:60F:) aan vooraf.")
                                         .arg(naam)};
            const auto b = LeesSaldo(l.mid(5));
            if (!b) return Weigering{nr, QStringLiteral("het eindsaldo (:%1:) heeft geen teken C of D, datum, munt "
                                                        "en bedrag.")
                                             .arg(naam)};
            if (auto w = saldo.Sluit(nr, *b, EindNaam())) return *w;
            gesloten = true;
        } else if (naam == QLatin1String("61")) {
            if (!saldo.IsOpen())
                return Weigering{nr, QStringLiteral("de regel :61: staat buiten een afschrift: er gaat geen beginsaldo "
                                                    "(:60F:) aan vooraf.")};
            if (l.size() < 15)
                return Weigering{nr, QStringLiteral("de regel :61: is te kort voor datum, teken en bedrag.")};
            Open o;
            o.vanRekening = inBlok;
            o.t.regel = nr;
            const QString jjmmdd = l.mid(4, 6);
            // Six digits, the year in this century.
            const auto jj = Cijfers(QStringView(jjmmdd).mid(0, 2)), mm = Cijfers(QStringView(jjmmdd).mid(2, 2)),
                       dd = Cijfers(QStringView(jjmmdd).mid(4, 2));
            const auto datum = jjmmdd.size() == 6 && jj && mm && dd ? Dag(2000 + *jj, *mm, *dd) : std::nullopt;
            if (!datum)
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
            // Money received (kind 'D', a negative booking amount) raises the balance.
            if (auto w = saldo.Mutatie(nr, -o.t.bedrag)) return *w;
            open = o;
            rekeningRegelVolgt = bank == Bank::Rabobank;
        }
    }
    sluit();
    if (auto w = eindeAfschrift(static_cast<int>(regels.size()))) return *w;
    if (!afschrift) return GeenAfschrift();
    return uit;
}

} // namespace Telebank
