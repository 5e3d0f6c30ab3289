#include "bookkeeping/relations/OpenPosten.h"

#include "platform/Cursor.h"

#include <QByteArray>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace OpenPosten {

namespace {

bool in(QChar c, const char* lijst) {
    for (const char* p = lijst; *p; ++p)
        if (c == QLatin1Char(*p)) return true;
    return false;
}

struct Regels {
    const char* bedrag;
    const char* nietNaBeginbalans;
    const char* betaling;
    const char* omschrijving;
};

const Regels& RegelsVan(RelatieSoort soort) {
    static const Regels tabel[3] = {
        {"BFV", "FV", "N", "F"}, // debtors
        {"BI", "I", "N", "I"},   // creditors
        {"BFIV", "", "N", "I"},  // sub-administrations
    };
    return tabel[static_cast<int>(soort)];
}

} // namespace

namespace {
// The rule of Telling::Gegeven: every kind counts, N as a payment; F and V follow an opening balance.
const Regels gegeven{"BFIV", "FV", "N", "FI"};

const Regels& RegelsVan(const Opties& o) {
    return o.telling == Telling::Gegeven ? gegeven : RegelsVan(o.soort);
}

Rol RolVan(const Regels& r, QChar dbSoort) {
    if (in(dbSoort.toUpper(), r.bedrag)) return Rol::Bedrag;
    if (in(dbSoort.toUpper(), r.betaling)) return Rol::Betaling;
    return Rol::Niets;
}
} // namespace

Rol RolVan(RelatieSoort soort, QChar dbSoort) {
    return RolVan(RegelsVan(soort), dbSoort);
}

bool TeltNaBeginbalansNiet(RelatieSoort soort, QChar dbSoort) {
    return in(dbSoort.toUpper(), RegelsVan(soort).nietNaBeginbalans);
}

bool IsOmschrijvingsRegel(RelatieSoort soort, QChar dbSoort) {
    return in(dbSoort.toUpper(), RegelsVan(soort).omschrijving);
}

Loop::Loop(Opties opties, std::function<void(const Post&)> uit, std::function<void(const Post&)> verborgen)
    : opties_(opties), uit_(std::move(uit)), verborgen_(std::move(verborgen)) {}

Stand Loop::Lees(const Regel& r) {
    const bool andereGroep =
        open_ && (r.relatie != p_.relatie || (opties_.groep == Groep::Factuur && r.faktuur != p_.faktuur));
    if (andereGroep) SluitGroep();
    if (!open_) {
        p_ = Post{};
        p_.relatie = r.relatie;
        p_.faktuur = r.faktuur;
        omschrijvingGezet_ = false;
        eersteOmschrijving_.clear();
        vlag_ = false;
        vervangen_ = false;
        laatsteBeginbalans_.reset();
        factuurVanVlag_ = r.faktuur;
        open_ = true;
    }
    // The opening flag belongs to one invoice of the relation.
    if (r.faktuur != factuurVanVlag_) {
        vlag_ = false;
        vervangen_ = false;
        laatsteBeginbalans_.reset();
        factuurVanVlag_ = r.faktuur;
    }
    Stand stand;
    const Regels& regels = RegelsVan(opties_);
    p_.faktuur = r.faktuur;
    p_.regel = r.regel;
    if (eersteOmschrijving_.isEmpty()) eersteOmschrijving_ = r.omschrijving.trimmed();

    const QChar soort = r.soort.toUpper();
    switch (RolVan(regels, soort)) {
    case Rol::Bedrag: {
        if (soort == QLatin1Char('B')) {
            vlag_ = true;
            vervangen_ = false;
            p_.beginbalans = true;
            laatsteBeginbalans_ = r.bedrag.value_or(Bedrag());
        }
        // A later invoice line of an invoice with an opening balance repeats what that balance
        // holds: it counts for nothing (or, in an overview of lines, once in the B line's
        // place), but its date and journal are still the invoice's.
        const bool later = vlag_ && in(soort, regels.nietNaBeginbalans);
        bool telt = !later;
        if (later && !vervangen_) {
            stand.vervangtBegin = true;
            vervangen_ = true;
            if (opties_.beginbalans == Beginbalans::Vervangt) {
                p_.bedrag -= *laatsteBeginbalans_;
                stand.weg = laatsteBeginbalans_;
                telt = true;
            }
        } else if (later && opties_.beginbalans == Beginbalans::Vervangt) {
            telt = true; // only the first takes the B line's place; the next ones are lines of their own
        }
        if (telt && r.bedrag) p_.bedrag += *r.bedrag;
        p_.heeftBedrag = true;
        p_.factuurDatum = r.datum;
        p_.factuurDagboek = r.dagboek;
        if (r.datum.isValid() && (!p_.eersteBedragDatum.isValid() || r.datum < p_.eersteBedragDatum))
            p_.eersteBedragDatum = r.datum;
        if (in(soort, regels.omschrijving)) {
            p_.omschrijving = r.omschrijving.trimmed();
            omschrijvingGezet_ = true;
        }
        break;
    }
    case Rol::Betaling:
        if (r.bedrag) p_.betaald += *r.bedrag;
        p_.heeftBetaling = true;
        p_.betaalDatum = r.datum;
        p_.betaalDagboek = r.dagboek;
        break;
    case Rol::Niets:
        break;
    }
    stand.saldo = p_.Saldo();
    return stand;
}

void Loop::SluitGroep() {
    open_ = false;
    ++groepen_;
    if (!omschrijvingGezet_) p_.omschrijving = eersteOmschrijving_;
    if (opties_.toonAlle || !p_.Saldo().IsNul())
        uit_(p_);
    else if (verborgen_)
        verborgen_(p_);
}

void Loop::Sluit() {
    if (open_) SluitGroep();
}

QString ItemRegels(RelatieSoort soort, const QString& tabel, const QString& schema) {
    QString regels;
    switch (soort) {
    case RelatieSoort::Debiteur:
        regels = QStringLiteral(OPENPOSTEN_ITEMREGELS("D"));
        break;
    case RelatieSoort::Crediteur:
        regels = QStringLiteral(OPENPOSTEN_ITEMREGELS("C"));
        break;
    case RelatieSoort::SubAdmin:
        regels = QStringLiteral(" TABELB.SubAdmin='S' AND TABELB.Relat<>0 ");
        break;
    }
    if (tabel != QLatin1String("TABELB")) regels.replace(QStringLiteral("TABELB."), tabel + QLatin1Char('.'));
    if (!schema.isEmpty())
        regels.replace(QStringLiteral("FROM TABELR"), QStringLiteral("FROM ") + schema + ".TABELR");
    return regels;
}

QString AandeelSql(const QString& tabel) {
    return QStringLiteral("(CASE WHEN trim(coalesce(%1.SubAdmin, '')) <> '' THEN %1.Bedrag "
                          "WHEN upper(%1.DB_Soort) = 'N' THEN -(%1.Bedrag + coalesce(%1.BTW_BEDRAG, 0)) "
                          "ELSE -%1.Bedrag END)")
        .arg(tabel);
}

namespace {
// Aandeel, told whether the line carries a letter.
std::optional<Bedrag> AandeelMetLetter(QChar dbSoort, bool letter, std::optional<Bedrag> bedrag,
                                       std::optional<Bedrag> btw) {
    if (letter || !bedrag) return bedrag;
    Bedrag b = *bedrag;
    if (dbSoort.toUpper() == QLatin1Char('N') && btw) b += *btw;
    return -b;
}
} // namespace

std::optional<Bedrag> Aandeel(QChar dbSoort, const QString& subAdmin, std::optional<Bedrag> bedrag,
                              std::optional<Bedrag> btw) {
    return AandeelMetLetter(dbSoort, !subAdmin.trimmed().isEmpty(), bedrag, btw);
}

namespace {

// A short code column (DB_Soort, SubAdmin) as Text(i) reads it, without making a text per line:
// the first character and whether there is any. Stored bytes outside ASCII (or a NUL), and values
// stored other than as text, go through Text.
struct Code {
    QChar eerste;
    bool leeg = true;
};
Code LeesCode(const platform::Cursor& c, int i) {
    if (c.IsTekst(i)) {
        bool ascii = true;
        for (const char b : c.Utf8(i)) {
            if (uchar(b) >= 0x80 || b == 0) {
                ascii = false;
                break;
            }
            if (!QChar::isSpace(uchar(b))) return {QChar(QLatin1Char(b)), false};
        }
        if (ascii) return {};
    }
    const QString s = c.Text(i);
    return s.isEmpty() ? Code{} : Code{s.at(0), false};
}

// A text column whose values repeat down the rows (the journal, a line's description that its
// invoice and payment share), read as Text(i) reads it: a value stored with the same bytes as one
// of the last two is given that text again (shared) in place of a new one decoded and trimmed.
class HerhaaldeTekst {
  public:
    const QString& Lees(const platform::Cursor& c, int i) {
        if (!c.IsTekst(i)) {
            anders_ = c.Text(i);
            return anders_;
        }
        const QByteArrayView bytes = c.Utf8(i);
        for (Vak& v : vakken_)
            if (v.gevuld && QByteArrayView(v.bytes) == bytes) return v.tekst;
        Vak& v = vakken_[volgende_];
        volgende_ = 1 - volgende_;
        v.bytes.resize(bytes.size()); // keeps its room: no allocation once warm
        std::copy(bytes.begin(), bytes.end(), v.bytes.begin());
        v.tekst = c.Text(i);
        v.gevuld = true;
        return v.tekst;
    }

  private:
    struct Vak {
        QByteArray bytes;
        QString tekst;
        bool gevuld = false;
    };
    Vak vakken_[2];
    int volgende_ = 0;
    QString anders_;
};

} // namespace

namespace {

// A text column's values of a read kept for a sort, each text once while it repeats down the rows
// (the journal, a description that an invoice and its payment share): a value stored with the
// same bytes as one of the last two gets that one's place, read as Text(i) reads it. Place 0 is
// the empty text (a column the read does not have).
class TekstenLijst {
  public:
    TekstenLijst() { lijst_.emplace_back(); }
    quint32 Lees(const platform::Cursor& c, int i) {
        if (i < 0) return 0;
        if (!c.IsTekst(i)) return Nieuw(c.Text(i));
        const QByteArrayView bytes = c.Utf8(i);
        for (const Vak& v : vakken_)
            if (v.gevuld && QByteArrayView(v.bytes) == bytes) return v.plek;
        Vak& v = vakken_[volgende_];
        volgende_ = 1 - volgende_;
        v.bytes.resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), v.bytes.begin());
        v.plek = Nieuw(c.Text(i));
        v.gevuld = true;
        return v.plek;
    }
    const QString& operator[](quint32 plek) const { return lijst_[plek]; }

  private:
    quint32 Nieuw(QString tekst) {
        lijst_.push_back(std::move(tekst));
        return quint32(lijst_.size() - 1);
    }
    struct Vak {
        QByteArray bytes;
        quint32 plek = 0;
        bool gevuld = false;
    };
    Vak vakken_[2];
    int volgende_ = 0;
    std::vector<QString> lijst_;
};

// A line read for a sort: a Regel without texts of its own, so the lines of a read of every item
// line are plain values (no text to share or free per line) and cheap to keep and move.
struct GelezenRegel {
    qint64 faktuur = 0, relatie = 0, regel = 0, centen = 0;
    QDate datum;
    quint32 dagboek = 0, omschrijving = 0;
    char16_t soort = 0;
    bool heeftBedrag = false;
};

// The columns of a booking-line cursor the walk reads, and each line read as the walk takes it.
class RegelLezer {
  public:
    explicit RegelLezer(const platform::Cursor& c) : c_(c) {
        // A joined read names a column the tables share "TABELB.<name>"; the line's own is wanted.
        const auto kolom = [&](const char* naam) {
            const int i = c.Index(QStringLiteral("TABELB.") + QLatin1String(naam));
            return i >= 0 ? i : c.Index(QLatin1String(naam));
        };
        faktuur = kolom("FAKTUUR");
        relat = kolom("RELAT");
        soort = kolom("DB_SOORT");
        bedrag_ = kolom("BEDRAG");
        datum_ = kolom("DATUM");
        dagboek_ = kolom("S");
        omschrijving_ = kolom("OMSCHRIJV");
        regel_ = kolom("REGEL");
        subAdmin_ = kolom("SUBADMIN");
        btw_ = kolom("BTW_BEDRAG");
    }
    void Lees(Regel& r) {
        r.faktuur = c_.Int(faktuur);
        r.relatie = c_.Int(relat);
        r.soort = LeesCode(c_, soort).eerste;
        r.bedrag = LeesBedrag(r.soort);
        r.datum = c_.Date(datum_);
        r.dagboek = dagboeken_.Lees(c_, dagboek_);
        r.omschrijving = omschrijving_ < 0 ? QString() : omschrijvingen_.Lees(c_, omschrijving_);
        r.regel = regel_ < 0 ? 0 : c_.Int(regel_);
    }
    // The same line kept for a sort: numbers and a day as they are, the texts as their place in
    // `dagboeken` and `omschrijvingen`.
    void Lees(GelezenRegel& r, TekstenLijst& dagboeken, TekstenLijst& omschrijvingen) {
        r.faktuur = c_.Int(faktuur);
        r.relatie = c_.Int(relat);
        r.soort = LeesCode(c_, soort).eerste.unicode();
        const std::optional<Bedrag> b = LeesBedrag(QChar(r.soort));
        r.heeftBedrag = b.has_value();
        r.centen = b ? b->InCenten() : 0;
        r.datum = c_.Date(datum_);
        r.dagboek = dagboeken.Lees(c_, dagboek_);
        r.omschrijving = omschrijvingen.Lees(c_, omschrijving_);
        r.regel = regel_ < 0 ? 0 : c_.Int(regel_);
    }
    int faktuur, relat, soort, regel_;

  private:
    std::optional<Bedrag> LeesBedrag(QChar soortVanRegel) const {
        std::optional<Bedrag> b = c_.IsNull(bedrag_) ? std::nullopt : std::optional<Bedrag>(c_.Amount(bedrag_));
        if (subAdmin_ < 0) return b;
        // Aandeel asks only whether the letter is blank: its first character says so.
        return AandeelMetLetter(soortVanRegel, !LeesCode(c_, subAdmin_).leeg, b,
                                btw_ < 0 || c_.IsNull(btw_) ? std::nullopt : std::optional<Bedrag>(c_.Amount(btw_)));
    }
    const platform::Cursor& c_;
    int bedrag_, datum_, dagboek_, omschrijving_, subAdmin_, btw_;
    HerhaaldeTekst dagboeken_, omschrijvingen_;
};

// Where a line goes in SQLite's ORDER BY of one column: NULL first, then numbers by value, then
// texts by their bytes (the BINARY collation), then anything else. A text's bytes stand in
// `teksten` (`getal` is their place there).
struct Sleutel {
    qint8 klasse = 0; // 0 NULL, 1 a whole number, 2 a text, 3 other
    qint64 getal = 0;
};
Sleutel LeesSleutel(const platform::Cursor& c, int i, bool tekstKolom, std::vector<std::string>& teksten) {
    Sleutel k;
    if (c.IsNull(i)) return k;
    if (!tekstKolom && c.HeelGetal(i, k.getal)) {
        k.klasse = 1;
    } else if (c.IsTekst(i)) {
        k.klasse = 2;
        const QByteArrayView b = c.Utf8(i);
        k.getal = qint64(teksten.size());
        teksten.emplace_back(b.data(), size_t(b.size()));
    } else {
        k.klasse = 3;
        k.getal = c.Int(i);
    }
    return k;
}
int Vergelijk(const Sleutel& a, const Sleutel& b, const std::vector<std::string>& teksten) {
    if (a.klasse != b.klasse) return a.klasse < b.klasse ? -1 : 1;
    if (a.klasse == 2) return teksten[size_t(a.getal)].compare(teksten[size_t(b.getal)]);
    return a.getal < b.getal ? -1 : a.getal > b.getal ? 1 : 0;
}

// The lines read, in blocks that never move: the blocks stay below the size malloc maps afresh, so
// those of one read serve the next instead of being met as new memory again.
class GelezenRegels {
  public:
    GelezenRegel& Nieuw() {
        if (n_ % Blok == 0) blokken_.push_back(std::make_unique<GelezenRegel[]>(Blok));
        return (*this)[n_++];
    }
    const GelezenRegel& operator[](size_t i) const { return blokken_[i / Blok][i % Blok]; }
    GelezenRegel& operator[](size_t i) { return blokken_[i / Blok][i % Blok]; }

  private:
    static constexpr size_t Blok = 1024;
    std::vector<std::unique_ptr<GelezenRegel[]>> blokken_;
    size_t n_ = 0;
};

} // namespace

bool Voer(platform::Cursor& c, Loop& loop) {
    if (!c.Ok()) return false;
    RegelLezer lezer(c);
    Regel r;
    while (c.Next()) {
        lezer.Lees(r);
        loop.Lees(r);
    }
    if (!c.Ok()) return false;
    loop.Sluit();
    return true;
}

bool VoerInVolgorde(platform::Cursor& c, Loop& loop, Volgorde volgorde) {
    if (!c.Ok()) return false;
    RegelLezer lezer(c);
    // A line's place: its two number keys, its kind as the rank of its text among the few kinds
    // the lines have (found once each, ranked after the read), and its line number where the
    // order asks for it.
    struct Plek {
        qint64 getal[3]; // the keys' Sleutel::getal: invoice or relation, the other, the line number
        qint8 klasse[3];
        quint32 soort; // after the read, the kind's rank
        quint32 regel;
    };
    GelezenRegels regels;
    TekstenLijst dagboeken, omschrijvingen;
    std::vector<Plek> plekken;
    plekken.reserve(1 << 16);
    std::vector<std::string> teksten;
    std::vector<Sleutel> soorten;
    const bool perFactuur = volgorde != Volgorde::RelatieFactuurSoort;
    const bool opRegel = volgorde == Volgorde::FactuurRelatieSoortRegel && lezer.regel_ >= 0;
    quint32 vorigeSoort = 0;
    while (c.Next()) {
        lezer.Lees(regels.Nieuw(), dagboeken, omschrijvingen);
        const Sleutel sleutels[3] = {LeesSleutel(c, perFactuur ? lezer.faktuur : lezer.relat, false, teksten),
                                     LeesSleutel(c, perFactuur ? lezer.relat : lezer.faktuur, false, teksten),
                                     opRegel ? LeesSleutel(c, lezer.regel_, false, teksten) : Sleutel{}};
        Plek p{{sleutels[0].getal, sleutels[1].getal, sleutels[2].getal},
               {sleutels[0].klasse, sleutels[1].klasse, sleutels[2].klasse},
               0,
               quint32(plekken.size())};
        // The kind: most lines repeat one of a handful.
        const size_t voor = teksten.size();
        const Sleutel soort = LeesSleutel(c, lezer.soort, true, teksten);
        const auto zelfde = [&](quint32 i) { return Vergelijk(soorten[i], soort, teksten) == 0; };
        if (!soorten.empty() && zelfde(vorigeSoort)) {
            p.soort = vorigeSoort;
        } else {
            quint32 i = 0;
            while (i < soorten.size() && !zelfde(i))
                ++i;
            if (i == soorten.size()) soorten.push_back(soort);
            p.soort = vorigeSoort = i;
        }
        if (soorten[p.soort].getal != soort.getal || soort.klasse != 2) teksten.resize(voor);
        plekken.push_back(p);
    }
    if (!c.Ok()) return false;
    std::vector<quint32> gesorteerd(soorten.size()), rang(soorten.size());
    for (quint32 i = 0; i < gesorteerd.size(); ++i)
        gesorteerd[i] = i;
    std::sort(gesorteerd.begin(), gesorteerd.end(),
              [&](quint32 a, quint32 b) { return Vergelijk(soorten[a], soorten[b], teksten) < 0; });
    for (quint32 i = 0; i < gesorteerd.size(); ++i)
        rang[gesorteerd[i]] = i;
    for (Plek& p : plekken)
        p.soort = rang[p.soort];
    // As Vergelijk, with the numbers (nearly every key) compared at once.
    const auto sleutel = [&](const Plek& a, const Plek& b, int k) {
        if (a.klasse[k] != b.klasse[k]) return a.klasse[k] < b.klasse[k] ? -1 : 1;
        if (a.klasse[k] == 2) [[unlikely]]
            return teksten[size_t(a.getal[k])].compare(teksten[size_t(b.getal[k])]);
        return a.getal[k] < b.getal[k] ? -1 : a.getal[k] > b.getal[k] ? 1 : 0;
    };
    // Lines alike in every key keep the order they were read in, the table's.
    std::sort(plekken.begin(), plekken.end(), [&](const Plek& a, const Plek& b) {
        if (const int k = sleutel(a, b, 0)) return k < 0;
        if (const int k = sleutel(a, b, 1)) return k < 0;
        if (a.soort != b.soort) return a.soort < b.soort;
        if (const int k = sleutel(a, b, 2)) return k < 0;
        return a.regel < b.regel;
    });
    // One line at a time as the walk takes it; a text is handed on only when it differs from the
    // line before's.
    Regel r;
    quint32 dagboek = 0, omschrijving = 0;
    for (const Plek& p : plekken) {
        const GelezenRegel& g = regels[p.regel];
        r.faktuur = g.faktuur;
        r.relatie = g.relatie;
        r.soort = QChar(g.soort);
        r.bedrag = g.heeftBedrag ? std::optional<Bedrag>(Bedrag::Centen(g.centen)) : std::nullopt;
        r.datum = g.datum;
        if (g.dagboek != dagboek) r.dagboek = dagboeken[dagboek = g.dagboek];
        if (g.omschrijving != omschrijving) r.omschrijving = omschrijvingen[omschrijving = g.omschrijving];
        r.regel = g.regel;
        loop.Lees(r);
    }
    loop.Sluit();
    return true;
}

std::vector<Post> Posten(std::span<const Regel> regels, const Opties& opties) {
    std::vector<Post> uit;
    Loop loop(opties, [&](const Post& p) { uit.push_back(p); });
    for (const Regel& r : regels)
        loop.Lees(r);
    loop.Sluit();
    return uit;
}

bool IsVervallen(const Post& p, int betaalTermijn, const QDate& vandaag) {
    return p.eersteBedragDatum.isValid() && p.eersteBedragDatum.addDays(betaalTermijn) < vandaag;
}

std::vector<Post> Vervallen(std::span<const Regel> regels, int betaalTermijn, const QDate& vandaag,
                            bool toonAlle) {
    std::vector<Post> uit;
    for (const Post& p : Posten(regels, {RelatieSoort::Debiteur, Groep::Factuur, true}))
        if (IsVervallen(p, betaalTermijn, vandaag) && (toonAlle || !p.Saldo().IsNul())) uit.push_back(p);
    return uit;
}

} // namespace OpenPosten
