#include "bookkeeping/journals/DagboekAfdruk.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "common/output/Csv.h"
#include "common/output/Preview.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "platform/Datum.h"
#include "platform/InputBlock.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QPushButton>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>
#include <vector>
#include <optional>
#include <string>
#include <utility>

using namespace module1ext;
using platform::Bedrag;

namespace DagboekAfdruk {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

QChar Decimaal() {
    return DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken.at(0);
}

// "#0.00" in the user's decimal sign.
QString Opmaak(Bedrag b) {
    return b.Tekst(false, Decimaal());
}

std::optional<QString> Iso(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

// One selected line, read typed.
struct Regel {
    QString regel, s, soort, datum, relat, faktuur, reken, oms, art;
    bool rekenGevuld = false;
    bool omsLeeg = true;
    Bedrag bedrag, btw;
};

// The statement of the journal's lines of the period in line order, with its values; none when
// a period date or the contra account cannot be read.
struct Selectie {
    QString sql;
    QVariantList params;
};
std::optional<Selectie> MaakSelectie(const Dagboek& d, const QString& periodeVan, const QString& periodeTot) {
    const auto van = Iso(periodeVan), tot = Iso(periodeTot);
    if (!van || !tot) return std::nullopt;
    const QString kolommen = QStringLiteral(
        "SELECT Regel, S, DB_Soort, Datum, Relat, Faktuur, Bedrag, BTW_BEDRAG, Reken, Omschrijv, Art_Nummer FROM TABELB NOT INDEXED ");
    if (d.tegenrekening.trimmed().isEmpty())
        return Selectie{kolommen + QStringLiteral("WHERE S = ? AND DB_Soort = ? AND Datum BETWEEN ? AND ? ORDER BY Regel"),
                        {d.code.trimmed(), d.soort.trimmed(), *van, *tot}};
    bool getal = false;
    const double tegen = d.tegenrekening.trimmed().toDouble(&getal);
    if (!getal) return std::nullopt;
    return Selectie{kolommen + QStringLiteral("WHERE ((S = ? AND DB_Soort = ?) OR (DB_Soort = 'B' AND Reken = ?)) AND "
                                              "Datum BETWEEN ? AND ? ORDER BY Regel"),
                    {d.code.trimmed(), d.soort.trimmed(), tegen, *van, *tot}};
}

// Walks the journal's lines of the period in line order; false when they could not be read.
bool LeesRegels(platform::Database& db, const Dagboek& d, const QString& periodeVan, const QString& periodeTot,
                const std::function<void(const Regel&)>& elk) {
    const auto sel = MaakSelectie(d, periodeVan, periodeTot);
    if (!sel) return false;
    platform::Cursor c(db, sel->sql, sel->params, AdminSchema::Tabel(QStringLiteral("TABELB")));
    auto getal = [&](int i) { return c.IsNull(i) ? QString() : QString::number(c.Int(i)); };
    Regel r;
    while (c.Next()) {
        r.regel = getal(0);
        r.s = c.Text(1);
        r.soort = c.Text(2);
        const QDate datum = c.Date(3);
        r.datum = datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        r.relat = getal(4);
        r.faktuur = getal(5);
        r.bedrag = c.Amount(6);
        r.btw = c.Amount(7);
        r.reken = getal(8);
        r.rekenGevuld = !c.IsNull(8);
        r.oms = c.IsNull(9) ? QString() : c.Value(9).toString();
        r.omsLeeg = r.oms.trimmed().isEmpty();
        r.art = getal(10);
        elk(r);
    }
    return c.Ok();
}

} // namespace

Klasse Klasseer(const QString& regelSoort, bool rekenGevuld, const QString& soort) {
    if (regelSoort == QLatin1String("N") && rekenGevuld) return Klasse::NRegel;
    if (regelSoort == QLatin1String("B") && soort == QLatin1String("N")) return Klasse::Opening;
    if (regelSoort == soort) return Klasse::EigenSoort;
    return Klasse::Anders;
}

namespace {

// The spreadsheet's rows are written as UTF-8 straight into one buffer, field by field from the
// cursor's own bytes, and made into text once at the end: a pass over hundreds of thousands of
// lines makes no text object per field. Values in an unusual form (not stored as text or whole
// number, edges that may be Unicode blanks, dates that are no ISO date) take the typed reads, so
// every field reads as the typed line would.
class CsvSchrijver {
  public:
    CsvSchrijver(std::string& uit, const QString& scheiding) : uit_(uit), scheiding_(scheiding.toStdString()) {}

    // One field by the spreadsheet rule (`Csv`); the separator before every field but the first.
    void Veld(QByteArrayView v) {
        if (!eerste_) uit_.append(scheiding_);
        eerste_ = false;
        Csv::VoegVeldToe(uit_, std::string_view(v.data(), size_t(v.size())), scheiding_);
    }
    void Veld(const QString& v) { Veld(QByteArrayView(v.toUtf8())); }
    void EindeRij() {
        uit_.append("\r\n", 2);
        eerste_ = true;
    }

  private:
    std::string& uit_;
    const std::string scheiding_;
    bool eerste_ = true;
};

bool IsAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A text without its blanks at both ends, as QString::trimmed() leaves it; nullopt where an end
// is not ASCII (it may be a Unicode blank): the caller reads the value typed instead.
std::optional<QByteArrayView> Getrimd(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && IsAsciiBlank(v[b]))
        ++b;
    while (e > b && IsAsciiBlank(v[e - 1]))
        --e;
    if (b < e && (uchar(v[b]) >= 0x80 || uchar(v[e - 1]) >= 0x80)) return std::nullopt;
    return v.sliced(b, e - b);
}

// Writes a whole number's digits into `buf`; the view of them.
QByteArrayView Cijfers(qint64 n, char (&buf)[24]) {
    const auto [eind, fout] = std::to_chars(buf, buf + sizeof buf, n);
    (void)fout;
    return QByteArrayView(buf, eind - buf);
}

// Where a listed row's line number sorts as SQL's ORDER BY sorts it: no number first, then
// numbers by value, then texts by their bytes, then anything else; `begin` is where the row's
// text starts. Small, as there is one per row: a whole number or a double's bits in `waarde`, a
// text in the pass's list of texts.
struct RegelPlek {
    qint64 waarde = 0;
    size_t begin = 0;
    qint32 tekst = -1;
    qint8 rang = 0;
    bool heel = false;
};

RegelPlek Plek(const platform::Cursor& c, size_t begin, std::vector<QByteArray>& teksten) {
    RegelPlek p;
    p.begin = begin;
    if (c.IsNull(0)) return p;
    p.rang = 1;
    double getal = 0;
    // (a whole double within 2^53 compares as its whole number: the sort need not look at doubles)
    if (c.HeleWaarde(0, p.waarde)) {
        p.heel = true;
    } else if (c.Getal(0, getal)) {
        p.waarde = std::bit_cast<qint64>(getal);
    } else {
        p.rang = c.IsTekst(0) ? 2 : 3;
        p.tekst = qint32(teksten.size());
        teksten.push_back(c.IsTekst(0) ? c.Utf8(0).toByteArray() : c.Value(0).toByteArray());
    }
    return p;
}

bool VoorAf(const RegelPlek& a, const RegelPlek& b, const std::vector<QByteArray>& teksten) {
    if (a.rang != b.rang) return a.rang < b.rang;
    if (a.rang == 1) {
        if (a.heel && b.heel) return a.waarde < b.waarde;
        const auto alsDouble = [](const RegelPlek& p) {
            return p.heel ? double(p.waarde) : std::bit_cast<double>(p.waarde);
        };
        return alsDouble(a) < alsDouble(b);
    }
    if (a.rang == 0) return false;
    return teksten[size_t(a.tekst)] < teksten[size_t(b.tekst)];
}

} // namespace

Uitvoer SpreadsheetTekst(platform::Database& db, const Dagboek& d, const QString& periodeVan,
                         const QString& periodeTot, const QString& scheiding) {
    Uitvoer u;
    const QByteArray soort = d.soort.trimmed().toUtf8();
    const QByteArray decimaal = QString(Decimaal()).toUtf8();
    std::string uit;
    uit.reserve(1 << 20);
    CsvSchrijver csv(uit, scheiding);
    for (const char* kop : {"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Reken", "Omschrijving"})
        csv.Veld(QByteArrayView(kop));
    csv.EindeRij();
    const size_t kopLengte = uit.size();
    Bedrag totaal;

    // The lines are read in the file's order and their rows put in line order afterwards, only
    // where the read did not give them so: SQLite's own sort of the whole lines spilled them to
    // temporary files, and a walk of an index fetched each line out of the file's order.
    auto sel = MaakSelectie(d, periodeVan, periodeTot);
    if (sel) sel->sql.remove(QLatin1String(" ORDER BY Regel"));
    std::optional<platform::Cursor> c;
    if (sel) c.emplace(db, sel->sql, sel->params, AdminSchema::Tabel(QStringLiteral("TABELB")));
    std::vector<RegelPlek> plekken;
    std::vector<QByteArray> teksten;
    bool opVolgorde = true;
    QByteArray reserve; // a field read typed, in bytes
    char buf[24];
    // A trimmed text column: its own bytes where they are plain, else the typed read.
    auto tekst = [&](int i) -> QByteArrayView {
        if (c->IsNull(i)) return {};
        if (c->IsTekst(i))
            if (const auto t = Getrimd(c->Utf8(i))) return *t;
        reserve = c->Text(i).toUtf8();
        return reserve;
    };
    auto getal = [&](int i) -> QByteArrayView { return c->IsNull(i) ? QByteArrayView() : Cijfers(c->Int(i), buf); };
    while (c && c->Next()) {
        ++u.records;
        const bool rekenGevuld = !c->IsNull(8);
        const QByteArrayView regelSoort = tekst(2);
        const Klasse k = regelSoort == "N" && rekenGevuld     ? Klasse::NRegel
                         : regelSoort == "B" && soort == "N" ? Klasse::Opening
                         : regelSoort == soort               ? Klasse::EigenSoort
                                                             : Klasse::Anders;
        if (k == Klasse::Anders) continue;
        plekken.push_back(Plek(*c, uit.size(), teksten));
        opVolgorde =
            opVolgorde && (plekken.size() < 2 || !VoorAf(plekken.back(), plekken[plekken.size() - 2], teksten));
        csv.Veld(getal(0));
        csv.Veld(tekst(1));
        // The date as dd-mm-yyyy: an ISO date's digits moved; anything else through the typed read.
        const QByteArrayView iso = c->Utf8(3);
        auto cijfer = [&](qsizetype p) { return iso[p] >= '0' && iso[p] <= '9'; };
        bool snel = iso.size() >= 10 && iso[4] == '-' && iso[7] == '-';
        for (qsizetype p : {0, 1, 2, 3, 5, 6, 8, 9})
            snel = snel && cijfer(p);
        const int jaar = snel ? (iso[0] - '0') * 1000 + (iso[1] - '0') * 100 + (iso[2] - '0') * 10 + (iso[3] - '0') : 0;
        const int maand = snel ? (iso[5] - '0') * 10 + (iso[6] - '0') : 0, dag = snel ? (iso[8] - '0') * 10 + (iso[9] - '0') : 0;
        if (snel && QDate::isValid(jaar, maand, dag)) {
            const char datum[10] = {iso[8], iso[9], '-', iso[5], iso[6], '-', iso[0], iso[1], iso[2], iso[3]};
            csv.Veld(QByteArrayView(datum, 10));
        } else {
            const QDate datum = c->Date(3);
            csv.Veld(datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        }
        csv.Veld(getal(4));
        csv.Veld(getal(5));
        const Bedrag bedrag = c->Amount(6), btw = c->Amount(7);
        {
            // The amount without a fixed number of decimals ("12,5", "100").
            const qint64 centen = (k == Klasse::NRegel ? -bedrag : bedrag).InCenten();
            const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
            char tekens[48];
            char* p = tekens;
            if (centen < 0) *p++ = '-';
            p = std::to_chars(p, tekens + 24, mag / 100).ptr;
            const int rest = int(mag % 100);
            if (rest != 0) {
                p = std::copy(decimaal.begin(), decimaal.end(), p);
                *p++ = char('0' + rest / 10);
                if (rest % 10 != 0) *p++ = char('0' + rest % 10);
            }
            csv.Veld(QByteArrayView(tekens, p - tekens));
        }
        csv.Veld(getal(8));
        // The description as stored (blanks kept); one of blanks only is left empty.
        if (c->IsNull(9)) {
            csv.Veld(QByteArrayView());
        } else if (c->IsTekst(9)) {
            const QByteArrayView oms = c->Utf8(9);
            const auto t = Getrimd(oms);
            if (t && t->isEmpty())
                csv.Veld(QByteArrayView());
            else if (t)
                csv.Veld(oms);
            else {
                const QString o = c->Value(9).toString();
                csv.Veld(o.trimmed().isEmpty() ? QString() : o);
            }
        } else {
            const QString o = c->Value(9).toString();
            csv.Veld(o.trimmed().isEmpty() ? QString() : o);
        }
        csv.EindeRij();
        if (k == Klasse::NRegel)
            totaal -= bedrag + btw;
        else
            totaal += bedrag + btw;
    }
    u.gelukt = sel && c->Ok();
    if (!u.gelukt) {
        // A selection that cannot be read ends the pass as an empty one.
        u.records = 0;
        totaal = Bedrag();
        uit.resize(kopLengte);
        opVolgorde = true;
    }
    const size_t rijenEind = uit.size();
    // The ruler is a field as any other: through the spreadsheet rule.
    const QByteArray streep(100, '-');
    csv.Veld(QByteArrayView(streep));
    csv.EindeRij();
    uit.append((QStringLiteral("Totaal: ") + scheiding.repeated(5) + Opmaak(totaal) + CrLf).toStdString());
    if (opVolgorde) {
        u.tekst = QString::fromUtf8(uit.data(), qsizetype(uit.size()));
        return u;
    }
    // Lines of one number keep the file's order. The rows are made into text in line order
    // straight from where they were written, with no second buffer of them: each row is whole
    // UTF-8, so row by row the text is what the bytes in that order read as at once.
    std::vector<size_t> volgorde(plekken.size());
    bool alleHeel = true;
    for (const RegelPlek& p : plekken)
        alleHeel = alleHeel && p.heel;
    if (alleHeel) {
        // (whole line numbers, the usual case: a plain sort of number and place)
        std::vector<std::pair<qint64, size_t>> sleutels(plekken.size());
        for (size_t i = 0; i < plekken.size(); ++i)
            sleutels[i] = {plekken[i].waarde, i};
        std::sort(sleutels.begin(), sleutels.end());
        for (size_t i = 0; i < sleutels.size(); ++i)
            volgorde[i] = sleutels[i].second;
    } else {
        for (size_t i = 0; i < volgorde.size(); ++i)
            volgorde[i] = i;
        std::stable_sort(volgorde.begin(), volgorde.end(),
                         [&](size_t a, size_t b) { return VoorAf(plekken[a], plekken[b], teksten); });
    }
    QString geordend(qsizetype(uit.size()), Qt::Uninitialized);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QChar* p = geordend.data();
    const auto stuk = [&](size_t begin, size_t eind) {
        p = utf8.appendToBuffer(p, QByteArrayView(uit.data() + begin, qsizetype(eind - begin)));
    };
    stuk(0, kopLengte);
    for (const size_t i : volgorde)
        stuk(plekken[i].begin, i + 1 < plekken.size() ? plekken[i + 1].begin : rijenEind);
    stuk(rijenEind, uit.size());
    geordend.truncate(p - geordend.constData());
    u.tekst = std::move(geordend);
    return u;
}

Uitvoer VerslagTekst(platform::Database& db, const Dagboek& d, const QString& periodeVan,
                     const QString& periodeTot, const Bedrijf& b, const QDateTime& nu) {
    Uitvoer u;
    QString& t = u.tekst;
    const QString soort = d.soort.trimmed();
    QString telMutaties, telGrootboek;
    if (const auto van = Iso(periodeVan), tot = Iso(periodeTot); van && tot)
        telMutaties = db.Scalar(QStringLiteral("SELECT count(Regel) FROM TABELB WHERE Datum BETWEEN ? AND ?"),
                                {*van, *tot})
                          .toString();
    telGrootboek = db.Scalar(QStringLiteral("SELECT count(Reken) FROM TABELR")).toString();

    t += CrLf + CrLf;
    t += VulLinksAan(26, QStringLiteral("OVERZICHTSVERSLAG")) + CrLf;
    t += VulLinksAan(23, QStringLiteral("Bedrijfsnaam: ")) + b.naam + Tab + b.adres + Tab + b.postcode + Tab +
         b.plaats + CrLf;
    t += VulLinksAan(31, QStringLiteral("Tijdstip afdrukken: ")) + nu.date().toString(QStringLiteral("dd-MM-yyyy")) +
         Tab + nu.time().toString(QStringLiteral("HH:mm:ss")) + CrLf;
    t += CrLf;
    t += VulLinksAan(47, QStringLiteral("Aantal records in het mutatiebestand   ")) + telMutaties + CrLf;
    t += VulLinksAan(49, QStringLiteral("Aantal records in het grootboekbestand ")) + telGrootboek + CrLf;
    t += VulLinksAan(62, QStringLiteral("Regel  Dagboek       Datum        Relatie   Boekst.")) +
         QStringLiteral("  ----------Bedrag----------  Reken  Omschrijving") + CrLf;
    t += CrLf;

    Bedrag sub1, sub2;
    qint64 aantal = 0;
    u.gelukt = LeesRegels(db, d, periodeVan, periodeTot, [&](const Regel& r) {
        ++u.records;
        const Klasse k = Klasseer(r.soort, r.rekenGevuld, soort);
        if (k == Klasse::Anders) return;
        ++aantal;
        const bool eigen = k == Klasse::EigenSoort;
        t += VulLinksAan(14, r.regel) + VulLinksAan(10, r.s) + VulLinksAan(eigen ? 14 : 17, r.datum) +
             VulLinksAan(eigen ? 14 : 9, r.relat) + VulLinksAan(eigen ? 10 : 9, r.faktuur) +
             VulLinksAan(21, Opmaak(r.bedrag)) + VulLinksAan(eigen ? 12 : 15, r.reken);
        if (k == Klasse::NRegel)
            t += r.omsLeeg ? r.art : Tab + VulRechtsAan(35, r.oms.trimmed());
        else if (r.omsLeeg)
            t += Tab + VulRechtsAan(30, r.art); // also an opening line without description
        else
            t += Tab + VulRechtsAan(30, eigen ? r.oms.trimmed() : r.oms);
        t += CrLf;
        if (k == Klasse::NRegel)
            sub1 -= r.bedrag + r.btw;
        else
            sub2 += r.bedrag + r.btw;
    });
    const Bedrag totaal = sub1 + sub2;
    const QString streep = VulLinksAan(113, QString(103, '-')) + CrLf;
    const QString saldo = QStringLiteral("saldo: ") + Opmaak(totaal);
    t += streep;
    // The grand total keeps all its digits: its field widens when the amount does not fit.
    t += VulLinksAan(29, QStringLiteral("Aantal regels: ") + QString::number(aantal)) +
         VulLinksAan(35, QStringLiteral("saldo: ") + Opmaak(sub1)) + VulLinksAan(24, Opmaak(sub2)) +
         VulLinksAan(std::max<int>(14, saldo.size()), saldo) + CrLf;
    t += streep;
    t += VulLinksAan(113, QStringLiteral("Einde overzicht")) + CrLf;
    t += streep;
    return u;
}

namespace {
void ZetHuidig(const Dagboek& d) {
    // The selection makes the row's journal the current one.
    HuidigDagboek = {d.code.trimmed(), d.soort, d.tegenrekening, QString(), QString()};
}
} // namespace

void SpreadsheetPass(const Dagboek& d) {
    ZetHuidig(d);
    if (!DatabaseVerbinding) return;
    const Uitvoer u =
        SpreadsheetTekst(*DatabaseVerbinding, d, BoekingsPeriodeVan, BoekingsPeriodeTot, LijstScheidingsTeken);
    AfdrukTekst = u.tekst;
    if (!Preview::SchrijfAfdrukCsv(AfdrukTekst)) return;
    Preview::OpenAfdrukInExcel();
    if (u.records == 0) GroeneMededeling(QStringLiteral("Er komen geen boekingen voor in de boekingsperiode."));
}

void TekstPass(const Dagboek& d, frmDagBoekenNew& lijst) {
    ZetHuidig(d);
    if (!DatabaseVerbinding) return;
    const QString klaar = QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    {
        platform::InputBlock::Guard blok;
        GroeneMededeling(QStringLiteral("Het Dagboek ") + d.code.trimmed() +
                         QStringLiteral(" wordt nu afgedrukt. Even geduld alstublieft."));
        QApplication::processEvents();
        const Uitvoer u = VerslagTekst(*DatabaseVerbinding, d, BoekingsPeriodeVan, BoekingsPeriodeTot,
                                       {BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats},
                                       QDateTime::currentDateTime());
        if (!Preview::SchrijfAfdrukTxt(u.tekst)) return;
        QApplication::processEvents();
    }
    GroeneMededeling(klaar);
    for (int i : {0, 2, 3})
        if (auto* k = lijst.Knop(i)) k->setEnabled(true);
    if (auto* k = lijst.Knop(0)) k->setFocus();
    if (!Preview::ZetAfdrukTxtOmInRtf()) {
        Preview::MeldAfdrukAfgebroken();
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(klaar);
    Preview::OpenAfdrukInWord();
    lijst.MSHFlexGrid1->SetCol(0);
    lijst.MSHFlexGrid1->setFocus();
}

} // namespace DagboekAfdruk
