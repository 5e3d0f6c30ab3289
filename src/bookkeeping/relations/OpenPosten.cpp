#include "bookkeeping/relations/OpenPosten.h"

#include "platform/Cursor.h"

#include <QByteArray>
#include <algorithm>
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

bool Voer(platform::Cursor& c, Loop& loop) {
    if (!c.Ok()) return false;
    // A joined read names a column the tables share "TABELB.<name>"; the line's own is wanted.
    const auto kolom = [&](const char* naam) {
        const int i = c.Index(QStringLiteral("TABELB.") + QLatin1String(naam));
        return i >= 0 ? i : c.Index(QLatin1String(naam));
    };
    const int faktuur = kolom("FAKTUUR"), relat = kolom("RELAT"), soort = kolom("DB_SOORT"),
              bedrag = kolom("BEDRAG"), datum = kolom("DATUM"), dagboek = kolom("S"),
              omschrijving = kolom("OMSCHRIJV"), regel = kolom("REGEL"), subAdmin = kolom("SUBADMIN"),
              btw = kolom("BTW_BEDRAG");
    Regel r;
    HerhaaldeTekst dagboeken, omschrijvingen;
    while (c.Next()) {
        r.faktuur = c.Int(faktuur);
        r.relatie = c.Int(relat);
        r.soort = LeesCode(c, soort).eerste;
        r.bedrag = c.IsNull(bedrag) ? std::nullopt : std::optional<Bedrag>(c.Amount(bedrag));
        if (subAdmin >= 0) {
            // Aandeel asks only whether the letter is blank: its first character says so.
            r.bedrag = AandeelMetLetter(
                r.soort, !LeesCode(c, subAdmin).leeg, r.bedrag,
                btw < 0 || c.IsNull(btw) ? std::nullopt : std::optional<Bedrag>(c.Amount(btw)));
        }
        r.datum = c.Date(datum);
        r.dagboek = dagboeken.Lees(c, dagboek);
        r.omschrijving = omschrijving < 0 ? QString() : omschrijvingen.Lees(c, omschrijving);
        r.regel = regel < 0 ? 0 : c.Int(regel);
        loop.Lees(r);
    }
    if (!c.Ok()) return false;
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
