#include "platform/XmlSchema.h"

#include "platform/Libxml2.h"
#include "platform/XmlSchemaSnel.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>
#include <condition_variable>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#ifdef Q_OS_LINUX
#include <sched.h>
#endif
#include <string_view>
#include <thread>
#include <vector>

namespace platform::XmlSchema {

namespace {

// The faults libxml2 reports, the first few kept with their line numbers.
struct Fouten {
    QStringList regels;
    int aantal = 0;
};

void meld(void* gebruiker, const xmlError* fout) {
    auto* f = static_cast<Fouten*>(gebruiker);
    if (!fout) return;
    if (++f->aantal > 3) return;
    const QString tekst = QString::fromUtf8(fout->message ? fout->message : "").trimmed();
    f->regels << (fout->line > 0 ? QStringLiteral("regel %1: %2").arg(fout->line).arg(tekst) : tekst);
}

// libxml2 2.9 passes the error as a non-const pointer, later versions as a const one.
void meldStructuur(void* gebruiker, xmlErrorPtr fout) {
    meld(gebruiker, fout);
}

QString samen(const Fouten& f) {
    QString t = f.regels.join(QStringLiteral("; "));
    if (f.aantal > f.regels.size())
        t += QStringLiteral(" (en nog %1 fouten)").arg(f.aantal - f.regels.size());
    return t;
}

using SchemaPtr = std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)>;

// The schema `xsd` read; nullptr with the reason in `fout` when it cannot be. libxml2 sets up its
// built-in types at the first schema it reads, unguarded: two threads reading their first schemas
// at once can see "xs:decimal" half made and refuse a sound schema. So schemas are read one at a
// time, the built-in types made before the first.
SchemaPtr leesSchema(const QByteArray& xsd, std::optional<QString>& fout) {
    static std::mutex lezen;
    std::lock_guard l(lezen);
    xmlSchemaInitTypes();
    Fouten schemaFouten;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> lezer(
        xmlSchemaNewMemParserCtxt(xsd.constData(), int(xsd.size())), xmlSchemaFreeParserCtxt);
    if (!lezer) {
        fout = Libxml2::Aanwezig() ? QStringLiteral("het schema is niet te lezen")
                                   : QString::fromUtf8(Libxml2::NietAanwezig);
        return SchemaPtr(nullptr, xmlSchemaFree);
    }
    xmlSchemaSetParserStructuredErrors(lezer.get(), meldStructuur, &schemaFouten);
    SchemaPtr schema(xmlSchemaParse(lezer.get()), xmlSchemaFree);
    if (!schema) fout = QStringLiteral("het schema is niet te lezen: ") + samen(schemaFouten);
    return schema;
}

// The schema `xsd` read, and `valideer` run with a validation context of it (libxml2's result:
// 0 valid); the verdict as Controleer gives it.
std::optional<QString> metSchema(const QByteArray& xsd,
                                 const std::function<int(xmlSchemaValidCtxt*)>& valideer) {
    std::optional<QString> fout;
    SchemaPtr schema = leesSchema(xsd, fout);
    if (!schema) return fout;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> toets(
        xmlSchemaNewValidCtxt(schema.get()), xmlSchemaFreeValidCtxt);
    if (!toets) return QStringLiteral("het schema is niet te gebruiken");
    Fouten fouten;
    xmlSchemaSetValidStructuredErrors(toets.get(), meldStructuur, &fouten);
    if (valideer(toets.get()) == 0) return std::nullopt;
    if (fouten.regels.isEmpty()) return QStringLiteral("het bestand is niet te lezen");
    return samen(fouten);
}

} // namespace

unsigned Kernen() {
#ifdef Q_OS_LINUX
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd) {
    xmlInitParser();
    const QByteArray bestand = QFile::encodeName(pad);
    return metSchema(
        xsd, [&](xmlSchemaValidCtxt* toets) { return xmlSchemaValidateFile(toets, bestand.constData(), 0); });
}

struct Stroom::Staat {
    // A block of the document as the writer handed it over, shared by every check that reads
    // bytes of it (the bytes are not copied), and a run of its bytes.
    using Blok = std::shared_ptr<const std::string>;
    struct Snede {
        Blok blok;
        size_t van = 0, tot = 0;
        std::string_view bytes() const { return std::string_view(*blok).substr(van, tot - van); }
    };

    // One piece of the document, checked as a document of its own: the envelope, the piece's own
    // bytes as the cutter hands them on, and the end tags that close it.
    struct Stuk {
        size_t nr = 0;
        std::string voor;          // the envelope
        qint64 regelsVoor = 0;     // line breaks in the envelope
        qint64 regelsEerder = 0;   // line breaks in the document before the piece
        std::deque<Snede> blokken; // its own bytes, not yet read
        bool compleet = false;     // no more blokken come; `na` is set
        std::string na;
    };

    // A piece's verdict: libxml2's result (0 valid) and its faults with the piece's lines.
    struct StukUitslag {
        int rc = 0;
        std::vector<std::pair<int, QString>> fouten;
        int aantal = 0;
    };

    static void meldStuk(void* gebruiker, xmlErrorPtr fout) {
        auto* u = static_cast<StukUitslag*>(gebruiker);
        if (!fout) return;
        if (++u->aantal > 3) return;
        u->fouten.emplace_back(fout->line, QString::fromUtf8(fout->message ? fout->message : "").trimmed());
    }

    static constexpr size_t Achter = 4; // blocks the check may be behind

    // The blocks the checks are done with, for the writer to fill again: a new megabyte each time
    // cost the writer the faults of its fresh pages and the checks its release. It holds no more
    // blocks than were once in use at the same time (each was made when it had none), and they keep
    // their length, so a writer that fills them in place need not clear them first.
    struct Voorraad {
        static constexpr size_t Hoogstens = 64;
        std::mutex m;
        std::vector<std::string> vrij;
        void terug(std::string&& b) {
            std::lock_guard l(m);
            if (vrij.size() < Hoogstens) vrij.push_back(std::move(b));
        }
        std::string neem() {
            std::lock_guard l(m);
            if (vrij.empty()) return {};
            std::string b = std::move(vrij.back());
            vrij.pop_back();
            return b;
        }
    };
    const std::shared_ptr<Voorraad> voorraad = std::make_shared<Voorraad>();
    // A block to share, which goes back to the store when the last check lets it go.
    Blok deel(std::string&& b) const {
        return Blok(new std::string(std::move(b)), [v = voorraad](const std::string* p) {
            // (made here as a string that may change)
            v->terug(std::move(*const_cast<std::string*>(p)));
            delete p;
        });
    }

    std::mutex m;
    std::condition_variable cvRij; // the writer's blocks
    std::condition_variable cv;    // the pieces
    // Between the writer and the cutter.
    std::deque<std::pair<std::string, size_t>> rij; // handed over with their lengths, not yet cut
    bool einde = false;            // nothing more comes from the writer
    bool gestopt = false;          // dropped before its verdict: the checks stop
    bool klaar = false;            // the cutter and the checks have ended
    // Between the cutter and the checks.
    std::deque<std::shared_ptr<Stuk>> wachtend; // not yet taken by a check
    bool alleStukken = false;                   // the cutter made its last piece
    size_t gemaakt = 0, gedaan = 0;             // pieces made and checked
    size_t eersteFout = SIZE_MAX;               // the earliest faulty piece
    std::optional<QString> schemaFout;          // the schema could not be used
    std::optional<QString> uitslag;             // the earliest faulty piece's faults
    std::vector<std::thread> draden;
    // The quick check, when the document is also in a file to read again.
    std::unique_ptr<Snel> snel;
    bool snelGoed = true; // it vouches so far
    QByteArray xsd;
    Delen delen;
    QString bestand;

    // The cutter's own state (its thread only).
    struct Open {
        std::string naam;
        bool eenheid = false, eerste = false;
        bool blad = false; // a unit with no units below it
        size_t skeletBegin = 0;
        qint64 skeletRegels = 0;
        int eenheden = 0; // its children that are units
    };
    std::vector<std::vector<std::string>> eenheden;
    std::vector<bool> bladen; // per unit: no unit below it
    size_t diepste = 0;  // the deepest unit's depth: names are kept down to it
    size_t stukMaat = 0; // a piece's own bytes at least
    size_t verhouding = 0;
    bool bevroren = false;
    bool begin = true;   // nothing read yet (a declaration may come)
    std::vector<Open> open;
    size_t dieper = 0;   // elements open below the names kept
    // The document so far without the units that ended in it. The bytes of a unit that is not
    // its parent's first and has no units below it are left out from its start: no cut falls
    // inside it, and they would go when it ends.
    std::string skelet;
    qint64 skeletRegels = 0, regels = 0;
    bool inBlad = false; // in such a unit
    std::string half;    // a tag cut off at a block's end
    std::shared_ptr<Stuk> stuk;
    size_t stukBytes = 0;
    std::vector<Snede> lopend; // the piece's bytes not yet handed to it
    size_t lopendBytes = 0;

    void snij() {
        for (;;) {
            std::string blok;
            {
                std::unique_lock l(m);
                cvRij.wait(l, [&] { return !rij.empty() || einde; });
                if (rij.empty()) break;
                blok = std::move(rij.front().first);
                if (rij.front().second < blok.size()) blok.resize(rij.front().second);
                rij.pop_front();
                cvRij.notify_all();
            }
            const bool overslaan = [&] {
                std::lock_guard l(m);
                return gestopt || eersteFout < stuk->nr;
            }();
            if (!overslaan) {
                if (!half.empty()) {
                    half += blok;
                    blok = std::move(half);
                    half = std::string();
                }
                lees(deel(std::move(blok)));
                // (small blocks are gathered first)
                if (lopendBytes >= 64 * 1024) geefDoor();
            }
        }
        // (a tag the document ends in)
        if (!half.empty()) {
            auto rest = std::make_shared<const std::string>(std::move(half));
            lopend.push_back({rest, 0, rest->size()});
        }
        half.clear();
        sluitStuk(true);
        std::lock_guard l(m);
        alleStukken = true;
        cv.notify_all();
    }

    // The bytes [van, tot) of `b` go to the piece (and the envelope to be).
    void neem(const Blok& b, size_t van, size_t tot) {
        if (tot <= van) return;
        const char* p = b->data() + van;
        const size_t n = tot - van;
        qint64 nl = 0;
        // (line breaks are few: each found at once)
        for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', size_t(p + n - q)))); ++q)
            ++nl;
        if (!lopend.empty() && lopend.back().blok == b && lopend.back().tot == van)
            lopend.back().tot = tot;
        else
            lopend.push_back({b, van, tot});
        lopendBytes += n;
        stukBytes += n;
        regels += nl;
        if (!bevroren && !inBlad) {
            skelet.append(p, n);
            skeletRegels += nl;
        }
    }

    // The piece's bytes so far handed to its check; waits while it is the maximum behind.
    void geefDoor() {
        if (lopend.empty()) return;
        std::unique_lock l(m);
        cv.wait(l, [&] { return stuk->blokken.size() < Achter || gestopt; });
        for (Snede& d : lopend)
            stuk->blokken.push_back(std::move(d));
        lopend.clear();
        lopendBytes = 0;
        cv.notify_all();
    }

    void nieuwStuk() {
        auto s = std::make_shared<Stuk>();
        s->voor = skelet;
        s->regelsVoor = skeletRegels;
        s->regelsEerder = regels;
        std::unique_lock l(m);
        // (a few pieces wait for a check at most)
        cv.wait(l, [&] { return wachtend.size() < 2 || gestopt; });
        s->nr = gemaakt++;
        stuk = s;
        stukBytes = 0;
        wachtend.push_back(std::move(s));
        cv.notify_all();
    }

    // The piece ends: at the document's end, or before a unit with the open elements closed.
    void sluitStuk(bool laatste) {
        geefDoor();
        std::string na;
        if (!laatste)
            for (auto o = open.rbegin(); o != open.rend(); ++o)
                na += "</" + o->naam + '>';
        std::lock_guard l(m);
        stuk->na = std::move(na);
        stuk->compleet = true;
        cv.notify_all();
    }

    // The quick check's thread: each block read once, as it comes, then back to the store.
    void snelLees() {
        for (;;) {
            std::pair<std::string, size_t> blok;
            bool verder;
            {
                std::unique_lock l(m);
                cvRij.wait(l, [&] { return !rij.empty() || einde; });
                if (rij.empty()) break;
                blok = std::move(rij.front());
                rij.pop_front();
                verder = !gestopt;
                cvRij.notify_all();
            }
            if (snelGoed && verder)
                snelGoed = snel->Lees(std::string_view(blok.first).substr(0, blok.second));
            voorraad->terug(std::move(blok.first));
        }
        snelGoed = snelGoed && snel->Einde();
    }

    // The tags of `b`: whether a piece ends before a unit, and which units end (to leave out of
    // the envelope); bytes after the last whole tag wait in `half`.
    void lees(const Blok& blok) {
        const std::string& b = *blok;
        size_t klaarTot = 0, i = 0;
        const size_t n = b.size();
        const char* d = b.data();
        while (!bevroren) {
            const void* lt = std::memchr(d + i, '<', n - i);
            if (!lt) break;
            const size_t t = size_t(static_cast<const char*>(lt) - d);
            if (t + 1 >= n) {
                neem(blok, klaarTot, t);
                half.assign(d + t, n - t);
                return;
            }
            const char c = d[t + 1];
            if (c == '?' && begin && t == 0 && regels == 0 && skelet.empty()) {
                // the declaration
                const size_t e = b.find("?>", t + 2);
                if (e == std::string::npos) {
                    half.assign(d + t, n - t);
                    return;
                }
                begin = false;
                i = e + 2;
                continue;
            }
            begin = false;
            if (c == '?' || c == '!') {
                bevroren = true;
                break;
            }
            if (c == '/') {
                const void* gt = std::memchr(d + t + 2, '>', n - t - 2);
                if (!gt) {
                    neem(blok, klaarTot, t);
                    half.assign(d + t, n - t);
                    return;
                }
                const size_t e = size_t(static_cast<const char*>(gt) - d);
                i = e + 1;
                if (dieper) {
                    --dieper;
                    continue;
                }
                size_t k = t + 2;
                while (k < e && !isBlank(d[k]))
                    ++k;
                for (size_t w = k; w < e; ++w)
                    if (!isBlank(d[w])) bevroren = true;
                if (open.empty() || open.back().naam.compare(0, std::string::npos, d + t + 2, k - t - 2) != 0)
                    bevroren = true;
                if (bevroren) break;
                const Open o = std::move(open.back());
                open.pop_back();
                if (o.eenheid && !o.eerste) {
                    // a whole unit, not its parent's first: out of the envelopes to come
                    neem(blok, klaarTot, i);
                    klaarTot = i;
                    skelet.resize(o.skeletBegin);
                    skeletRegels = o.skeletRegels;
                    inBlad = false;
                }
                continue;
            }
            // A start tag: its name, then to its end outside quoted values.
            size_t k = t + 1;
            while (k < n && !isBlank(d[k]) && d[k] != '>' && d[k] != '/')
                ++k;
            size_t e = k;
            char quote = 0;
            bool attribuut = false;
            for (; e < n; ++e) {
                const char x = d[e];
                if (quote) {
                    if (x == quote) quote = 0;
                } else if (x == '"' || x == '\'') {
                    quote = x, attribuut = true;
                } else if (x == '>') {
                    break;
                } else if (!isBlank(x) && x != '/') {
                    attribuut = true;
                }
            }
            if (e >= n) {
                neem(blok, klaarTot, t);
                half.assign(d + t, n - t);
                return;
            }
            const bool leeg = d[e - 1] == '/';
            i = e + 1;
            if (dieper || open.size() >= diepste) {
                if (!leeg) ++dieper;
                continue;
            }
            if (attribuut && !open.empty()) {
                bevroren = true;
                break;
            }
            Open o;
            o.naam.assign(d + t + 1, k - t - 1);
            for (size_t u = 0; u < eenheden.size(); ++u) {
                const auto& pad = eenheden[u];
                if (pad.size() == open.size() + 1 && pad.back() == o.naam &&
                    std::equal(open.begin(), open.end(), pad.begin(),
                               [](const Open& a, const std::string& b) { return a.naam == b; }))
                    o.eenheid = true, o.blad = bladen[u];
            }
            if (o.eenheid) {
                o.eerste = open.back().eenheden++ == 0;
                if (!o.eerste && stukBytes + (t - klaarTot) >= stukMaat &&
                    stukBytes + (t - klaarTot) >= verhouding * skelet.size()) {
                    neem(blok, klaarTot, t);
                    klaarTot = t;
                    sluitStuk(false);
                    nieuwStuk();
                }
                neem(blok, klaarTot, t);
                klaarTot = t;
                o.skeletBegin = skelet.size();
                o.skeletRegels = skeletRegels;
                inBlad = !o.eerste && o.blad;
            }
            if (leeg) {
                if (o.eenheid && !o.eerste) {
                    neem(blok, klaarTot, i);
                    klaarTot = i;
                    skelet.resize(o.skeletBegin);
                    skeletRegels = o.skeletRegels;
                    inBlad = false;
                }
            } else {
                open.push_back(std::move(o));
            }
        }
        if (bevroren) {
            skelet = std::string();
        }
        neem(blok, klaarTot, n);
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // A check's thread: the schema read once, then piece after piece.
    void controleer(const QByteArray& xsd) {
        std::optional<QString> fout;
        SchemaPtr schema = leesSchema(xsd, fout);
        std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> toets(nullptr,
                                                                                     xmlSchemaFreeValidCtxt);
        if (schema && (toets.reset(xmlSchemaNewValidCtxt(schema.get())), !toets))
            fout = QStringLiteral("het schema is niet te gebruiken");
        if (fout) {
            std::lock_guard l(m);
            if (!schemaFout) schemaFout = fout;
        }
        for (;;) {
            std::shared_ptr<Stuk> s;
            {
                std::unique_lock l(m);
                cv.wait(l, [&] { return !wachtend.empty() || alleStukken; });
                if (wachtend.empty()) return;
                s = std::move(wachtend.front());
                wachtend.pop_front();
                cv.notify_all();
            }
            StukUitslag u;
            if (toets && !overbodig(s->nr)) {
                xmlSchemaSetValidStructuredErrors(toets.get(), meldStuk, &u);
                Lezer lz{this, s.get(), 0, {}, 0};
                // (the stream's buffer is the validation's to free)
                xmlParserInputBufferPtr invoer =
                    xmlParserInputBufferCreateIO(&Lezer::lees, nullptr, &lz, XML_CHAR_ENCODING_NONE);
                u.rc = invoer ? xmlSchemaValidateStream(toets.get(), invoer, XML_CHAR_ENCODING_NONE, nullptr, nullptr)
                              : -1;
            }
            // (what the check left unread)
            {
                std::unique_lock l(m);
                for (;;) {
                    s->blokken.clear();
                    cv.notify_all();
                    if (s->compleet || gestopt) break;
                    cv.wait(l, [&] { return !s->blokken.empty() || s->compleet || gestopt; });
                }
            }
            std::lock_guard l(m);
            ++gedaan;
            if (u.rc != 0 && toets && s->nr < eersteFout && !gestopt) {
                eersteFout = s->nr;
                uitslag = tekstVan(u, *s);
            }
            cv.notify_all();
        }
    }

    bool overbodig(size_t nr) {
        std::lock_guard l(m);
        return gestopt || eersteFout < nr;
    }

    // The faults in the user's words, with the document's lines.
    static QString tekstVan(const StukUitslag& u, const Stuk& s) {
        if (u.fouten.empty()) return QStringLiteral("het bestand is niet te lezen");
        QStringList regels;
        for (const auto& [regel, tekst] : u.fouten) {
            const qint64 echt = regel > s.regelsVoor ? regel - s.regelsVoor + s.regelsEerder : regel;
            regels << (regel > 0 ? QStringLiteral("regel %1: %2").arg(echt).arg(tekst) : tekst);
        }
        QString t = regels.join(QStringLiteral("; "));
        if (u.aantal > int(u.fouten.size()))
            t += QStringLiteral(" (en nog %1 fouten)").arg(u.aantal - int(u.fouten.size()));
        return t;
    }

    // libxml2's read of one piece: the envelope, its own bytes as they come, the end tags.
    struct Lezer {
        Staat* s;
        Stuk* stuk;
        int deel = 0; // 0 envelope, 1 own bytes, 2 end tags, 3 done
        Snede huidig;
        size_t pos = 0;

        static int lees(void* lezer, char* uit, int len) {
            auto& z = *static_cast<Lezer*>(lezer);
            size_t gelezen = 0;
            while (gelezen < size_t(len) && z.deel < 3) {
                const std::string_view bron = z.deel == 0   ? std::string_view(z.stuk->voor)
                                              : z.deel == 2 ? std::string_view(z.stuk->na)
                                              : z.huidig.blok ? z.huidig.bytes()
                                                              : std::string_view();
                if (z.pos == bron.size()) {
                    if (!z.volgende()) break;
                    continue;
                }
                const size_t n = std::min(size_t(len) - gelezen, bron.size() - z.pos);
                std::memcpy(uit + gelezen, bron.data() + z.pos, n);
                z.pos += n;
                gelezen += n;
            }
            return int(gelezen);
        }

        // On to the next block or part; false at the piece's end.
        bool volgende() {
            pos = 0;
            if (deel == 0) {
                deel = 1;
                return true;
            }
            if (deel == 1) {
                std::unique_lock l(s->m);
                s->cv.wait(l, [&] { return !stuk->blokken.empty() || stuk->compleet || s->gestopt; });
                if (s->gestopt) return false;
                if (!stuk->blokken.empty()) {
                    huidig = std::move(stuk->blokken.front());
                    stuk->blokken.pop_front();
                    s->cv.notify_all();
                    return true;
                }
                huidig = {};
                deel = 2;
                return true;
            }
            deel = 3;
            return false;
        }
    };

    void stop() {
        {
            std::lock_guard l(m);
            einde = true;
            cvRij.notify_all();
            cv.notify_all();
        }
        for (auto& d : draden)
            if (d.joinable()) d.join();
        std::lock_guard l(m);
        klaar = true;
    }
};

Stroom::Stroom(const QByteArray& xsd, Delen delen, const QString& bestand) : s_(std::make_unique<Staat>()) {
    Staat& s = *s_;
    s.snel = Snel::Maak(xsd);
    if (!s.snel) {
        Stroom gewoon(xsd, std::move(delen));
        std::swap(s_, gewoon.s_);
        return;
    }
    s.xsd = xsd;
    s.delen = std::move(delen);
    s.bestand = bestand;
    s.gemaakt = 1;
    s.draden.emplace_back([&s] { s.snelLees(); });
}

Stroom::Stroom(const QByteArray& xsd, Delen delen) : s_(std::make_unique<Staat>()) {
    xmlInitParser();
    Staat& s = *s_;
    for (const std::string& pad : delen.eenheden) {
        std::vector<std::string> namen;
        for (const QByteArray& naam : QByteArray::fromStdString(pad).split('/'))
            namen.push_back(naam.toStdString());
        if (namen.size() < 2) continue; // (the root is no unit)
        s.diepste = std::max(s.diepste, namen.size());
        s.eenheden.push_back(std::move(namen));
    }
    for (const auto& pad : s.eenheden)
        s.bladen.push_back(std::none_of(s.eenheden.begin(), s.eenheden.end(), [&](const auto& onder) {
            return onder.size() > pad.size() && std::equal(pad.begin(), pad.end(), onder.begin());
        }));
    s.bevroren = s.eenheden.empty();
    s.stukMaat = delen.stuk;
    s.verhouding = delen.verhouding;
    s.nieuwStuk();
    // One thread for the writer, the others check (at least one; both of two, as the writer waits
    // for the disk and the checks in turn). The processors counted are those the program may run
    // on (a CI machine's share, taskset), not all the machine has: more checks than those only
    // read the schema once more each and take turns.
    const unsigned kernen = Kernen();
    const unsigned controles = s.eenheden.empty() ? 1 : std::clamp(kernen - 1, std::min(kernen, 2u), 16u);
    s.draden.emplace_back([&s] { s.snij(); });
    for (unsigned i = 0; i < controles; ++i)
        s.draden.emplace_back([&s, xsd] { s.controleer(xsd); });
}

Stroom::~Stroom() {
    {
        std::lock_guard l(s_->m);
        s_->gestopt = s_->gestopt || !s_->klaar;
    }
    s_->stop();
}

void Stroom::Voeg(std::string& blok) {
    Voeg(blok, blok.size());
    blok.clear();
}

void Stroom::Voeg(std::string& blok, size_t lengte) {
    if (blok.empty() || !lengte) return;
    Staat& s = *s_;
    std::unique_lock l(s.m);
    s.cvRij.wait(l, [&] { return s.rij.size() < Staat::Achter || s.einde; });
    if (s.einde) {
        blok.clear();
        return;
    }
    s.rij.emplace_back(std::move(blok), lengte);
    blok = s.voorraad->neem();
    s.cvRij.notify_all();
}

std::optional<QString> Stroom::Uitslag() {
    s_->stop();
    if (s_->snel) {
        if (s_->snelGoed) return std::nullopt;
        // Read again from the file and checked by libxml2, whose verdict and words stand.
        QFile f(s_->bestand);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("het bestand is niet te lezen");
        Stroom opnieuw(s_->xsd, s_->delen);
        std::string blok;
        for (;;) {
            blok.resize(size_t(1) << 20);
            const qint64 n = f.read(blok.data(), qint64(blok.size()));
            if (n < 0) return QStringLiteral("het bestand is niet te lezen");
            if (n == 0) break;
            opnieuw.Voeg(blok, size_t(n));
        }
        auto u = opnieuw.Uitslag();
        std::lock_guard l(s_->m);
        s_->gemaakt = opnieuw.Stukken();
        return u;
    }
    if (s_->schemaFout) return s_->schemaFout;
    return s_->uitslag;
}

size_t Stroom::Stukken() const {
    std::lock_guard l(s_->m);
    return s_->gemaakt;
}

} // namespace platform::XmlSchema
