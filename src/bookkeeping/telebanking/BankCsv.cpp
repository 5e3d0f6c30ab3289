#include "bookkeeping/telebanking/BankCsv.h"

#include "bookkeeping/telebanking/CsvRegel.h"
#include "platform/Datum.h"

namespace Telebank {

namespace {

using CsvRegel::Veld;

// The first line of a file's text (the first of Regels) split at `scheiding`; nullopt when the
// file is refused as text or holds no line. Only that line is taken from the text: the file's
// other lines are split once, by the walk.
std::optional<QStringList> EersteRegel(const Of<QString>& tekst, const QString& scheiding = QStringLiteral(",")) {
    const QString* t = std::get_if<QString>(&tekst);
    if (!t || t->isEmpty()) return std::nullopt;
    qsizetype eind = 0;
    while (eind < t->size() && t->at(eind) != QLatin1Char('\r') && t->at(eind) != QLatin1Char('\n'))
        ++eind;
    return CsvRegel::Splits(t->left(eind), scheiding);
}

// ING's two layouts: nine fields separated by "," (the older export) or eleven separated by ";"
// (the current one, which adds "Saldo na mutatie" and "Tag"). Fields 1 to 9 mean the same in
// both. The first line tells which one a file has; nullopt when it is neither.
struct IngIndeling {
    QString scheiding;
    int velden = 0;
};
const IngIndeling IngKomma{QStringLiteral(","), 9}, IngPuntkomma{QStringLiteral(";"), 11};

std::optional<IngIndeling> IngIndelingVan(const Of<QString>& tekst) {
    for (const IngIndeling& i : {IngKomma, IngPuntkomma})
        if (const auto v = EersteRegel(tekst, i.scheiding); v && v->size() == i.velden) return i;
    return std::nullopt;
}

// A line that holds nothing: no field, or only empty ones.
bool LegeRegel(const QStringList& v) {
    for (int n = 1; n <= v.size(); ++n)
        if (!Veld(v, n).isEmpty()) return false;
    return true;
}

std::optional<QDate> JJJJMMDD(const QString& t) {
    if (t.size() != 8) return std::nullopt;
    const auto j = Cijfers(QStringView(t).mid(0, 4)), m = Cijfers(QStringView(t).mid(4, 2)),
               d = Cijfers(QStringView(t).mid(6, 2));
    if (!j || !m || !d) return std::nullopt;
    return Dag(*j, *m, *d);
}

std::optional<QDate> DDMMJJJJ(const QString& t) {
    if (t.size() != 10 || t.at(2) != QLatin1Char('-') || t.at(5) != QLatin1Char('-')) return std::nullopt;
    const auto d = Cijfers(QStringView(t).mid(0, 2)), m = Cijfers(QStringView(t).mid(3, 2)),
               j = Cijfers(QStringView(t).mid(6, 4));
    if (!j || !m || !d) return std::nullopt;
    return Dag(*j, *m, *d);
}

// The shared walk: each line of the account becomes a transaction through `lees`, which gives
// a refusal text for a line it cannot read and fills in the balance the line states, when its
// layout states one; the lines' balances must join up (SaldiSluitenAan).
// A file without a line besides its titles holds no statement and is refused.
template <class Lees>
Of<Afschrift> Walk(const Of<QString>& tekst, const QString& scheiding, int rekeningVeld, const QString& rekening,
                   int overslaan, Lees lees) {
    if (const auto* w = std::get_if<Weigering>(&tekst)) return *w;
    auto regels = CsvRegel::LeesTekst(std::get<QString>(tekst), scheiding);
    if (auto* w = std::get_if<Weigering>(&regels)) return *w;
    const auto& r = std::get<std::vector<QStringList>>(regels);
    if (r.empty()) return Weigering{0, QStringLiteral("het bestand is leeg.")};
    Afschrift uit;
    uit.transacties.reserve(r.size());
    bool afschrift = false;
    // The lines' balances in runs of lines that state one: a line without one ends a run.
    std::vector<std::vector<RegelSaldo>> saldi(1);
    for (size_t i = static_cast<size_t>(overslaan); i < r.size(); ++i) {
        const QStringList& v = r[i];
        afschrift = afschrift || !LegeRegel(v);
        if (!ZelfdeRekening(Veld(v, rekeningVeld), rekening)) continue;
        uit.rekeningGevonden = true;
        Transactie t;
        t.regel = static_cast<int>(i + 1);
        std::optional<RegelSaldo> saldo;
        const QString fout = lees(v, t, saldo);
        if (!fout.isEmpty()) return Weigering{t.regel, fout};
        if (saldo) {
            saldo->regel = t.regel;
            saldo->datum = t.datum;
            saldi.back().push_back(*saldo);
        } else if (!saldi.back().empty()) {
            saldi.emplace_back();
        }
        t.omschrijving = SchoneOmschrijving(t.omschrijving);
        uit.transacties.push_back(std::move(t));
    }
    if (!afschrift) return GeenAfschrift();
    for (const auto& reeks : saldi)
        if (auto w = SaldiSluitenAan(reeks)) return *w;
    return uit;
}

// The balance field `veld` of a line, when it holds one: the balance after the line's change of
// the account (`na`) or before it; "" when the field is empty, else a refusal text.
QString Saldo(const QStringList& v, int veld, bool na, platform::Bedrag verandering,
              std::optional<RegelSaldo>& saldo) {
    const QString tekst = Veld(v, veld);
    if (tekst.isEmpty()) return {};
    const auto b = LeesCsvBedrag(tekst);
    if (!b) return QStringLiteral("het saldo \"%1\" is geen getal.").arg(tekst);
    saldo = RegelSaldo{0, {}, na ? *b - verandering : *b, na ? *b : *b + verandering};
    return {};
}

QString Aantal(const QStringList& v, int n) {
    if (v.size() == n) return {};
    return QStringLiteral("de regel heeft %1 velden in plaats van %2.").arg(v.size()).arg(n);
}

// "Bij"/"Af" and the unsigned amount into kind and signed amount.
QString AfBij(const QString& afbij, const QString& bedragTekst, Transactie& t) {
    const auto bedrag = LeesCsvBedrag(bedragTekst);
    if (!bedrag || *bedrag < platform::Bedrag())
        return QStringLiteral("het bedrag \"%1\" is geen getal.").arg(bedragTekst);
    if (afbij == QLatin1String("Bij")) {
        t.soort = QLatin1Char('D');
        t.bedrag = -*bedrag;
    } else if (afbij == QLatin1String("Af")) {
        t.soort = QLatin1Char('C');
        t.bedrag = *bedrag;
    } else
        return QStringLiteral("het veld Af/Bij is \"%1\", geen Af of Bij.").arg(afbij);
    return {};
}

const QStringList& RabobankTitels() {
    static const QStringList t{"Boekdatum",
                               "Valutadatum",
                               "Rek.nr.klant",
                               "Muntsoort",
                               "Bedrag",
                               "Bij",
                               "Transactiesoort",
                               "Tegenrekening",
                               "Naam (tegenrekening)",
                               "Adres (tegenrekening)",
                               "Postcode Woonplaats (tegenrekening)",
                               "Betalingskenmerk",
                               "Omschrijving"};
    return t;
}

} // namespace

bool ControleerIngCsv(const QByteArray& bytes) {
    const auto tekst = Tekst(bytes);
    const auto v = EersteRegel(tekst);
    return !v || v->isEmpty() || IngIndelingVan(tekst);
}

bool ControleerSnsCsv(const QByteArray& bytes) {
    const auto v = EersteRegel(Tekst(bytes));
    return !v || v->isEmpty() || v->size() == 19;
}

bool ControleerRabobankCsv(const QByteArray& bytes) {
    const auto v = EersteRegel(Tekst(bytes));
    if (!v || v->isEmpty()) return true;
    const QStringList& t = RabobankTitels();
    for (int i = 0; i < t.size(); ++i) {
        const QString veld = Veld(*v, i + 1);
        if (i == 5 ? veld.left(3) != t[i] : veld != t[i]) return false;
    }
    return true;
}

Of<Afschrift> LeesIngCsv(const QByteArray& bytes, const QString& rekening) {
    const auto tekst = Tekst(bytes);
    const IngIndeling indeling = IngIndelingVan(tekst).value_or(IngKomma);
    // the titles line ("Datum", "Naam / Omschrijving", ...) is no statement line
    const auto eerste = EersteRegel(tekst, indeling.scheiding);
    const int titels = eerste && Veld(*eerste, 1) == QLatin1String("Datum") ? 1 : 0;
    return Walk(tekst, indeling.scheiding, 3, rekening, titels,
                [&](const QStringList& v, Transactie& t, std::optional<RegelSaldo>& saldo) -> QString {
        if (auto f = Aantal(v, indeling.velden); !f.isEmpty()) return f;
        // the exports write yyyymmdd; older ones dd-mm-yyyy
        auto d = JJJJMMDD(Veld(v, 1));
        if (!d) d = DDMMJJJJ(Veld(v, 1));
        if (!d)
            return QStringLiteral("de datum \"%1\" is geen datum (jjjjmmdd of dd-mm-jjjj).").arg(Veld(v, 1));
        t.datum = *d;
        if (auto f = AfBij(Veld(v, 6), Veld(v, 7), t); !f.isEmpty()) return f;
        t.extra = Veld(v, 2);
        t.omschrijving = Veld(v, 9).isEmpty() ? Veld(v, 2) : Veld(v, 9);
        t.tegenrekening = Veld(v, 4);
        // the current export: field 10, the balance after the line (money received raises it)
        if (indeling.velden == 11) return Saldo(v, 10, true, -t.bedrag, saldo);
        return {};
    });
}

Of<Afschrift> LeesSnsCsv(const QByteArray& bytes, const QString& rekening) {
    return Walk(Tekst(bytes), QStringLiteral(","), 2, rekening, 0,
                [](const QStringList& v, Transactie& t, std::optional<RegelSaldo>& saldo) -> QString {
        if (auto f = Aantal(v, 19); !f.isEmpty()) return f;
        const auto d = DDMMJJJJ(Veld(v, 1));
        if (!d) return QStringLiteral("de datum \"%1\" is geen datum (dd-mm-jjjj).").arg(Veld(v, 1));
        t.datum = *d;
        const auto b = LeesCsvBedrag(Veld(v, 11));
        if (!b) return QStringLiteral("het bedrag \"%1\" is geen getal.").arg(Veld(v, 11));
        t.bedrag = *b;
        t.soort = *b < platform::Bedrag() ? QLatin1Char('D') : QLatin1Char('C');
        QString oms = Veld(v, 18);
        if (oms.size() >= 2 && (oms.front() == QLatin1Char('\'') || oms.front() == QLatin1Char('"')) &&
            oms.back() == oms.front())
            oms = oms.mid(1, oms.size() - 2);
        t.omschrijving = oms;
        t.extra = Veld(v, 1);
        // field 9, the balance before the line; the amount has the sign of the account's change
        return Saldo(v, 9, false, t.bedrag, saldo);
    });
}

Of<Afschrift> LeesRabobankCsv(const QByteArray& bytes, const QString& rekening) {
    return Walk(Tekst(bytes), QStringLiteral(","), 3, rekening, 1,
                [](const QStringList& v, Transactie& t, std::optional<RegelSaldo>&) -> QString {
        if (auto f = Aantal(v, 13); !f.isEmpty()) return f;
        const auto d = DDMMJJJJ(Veld(v, 1));
        if (!d) return QStringLiteral("de boekdatum \"%1\" is geen datum (dd-mm-jjjj).").arg(Veld(v, 1));
        t.datum = *d;
        if (auto f = AfBij(Veld(v, 6), Veld(v, 5), t); !f.isEmpty()) return f;
        t.extra = Veld(v, 2);
        t.tegenrekening = Veld(v, 8);
        t.omschrijving = Veld(v, 13);
        return {};
    });
}

} // namespace Telebank
