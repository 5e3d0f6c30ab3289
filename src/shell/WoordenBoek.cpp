/*
 * Turns a register of word links into static HTML pages and renumbers the links in that register.
 * Lees decodes a file into lines and remembers its encoding; LinkPositie finds the page number in
 * a line, and word and meaning are cut out at fixed distances from the link. PaginaPass writes a
 * page per entry, LetterPass a page per first letter, and Herindexeer rewrites the register
 * itself. A page pass deletes the whole output folder, letter pages included, so letter pages have
 * to be made after it. The passes share no state in memory, only the files that Mappen names.
 */
#include "shell/WoordenBoek.h"

#include "platform/CodePage.h"

#include "platform/VolleSchijf.h"
#include "shell/Installatie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <filesystem>
#include <map>

namespace WoordenBoek {

namespace {

constexpr QChar Q = u'"';
const QString CrLf = QStringLiteral("\r\n");

// The thirteen phrases of template lines 15 to 27; the word link goes behind each.
const char* const Zinnen[13] = {
    "het eerste woord daarna is:",    "het tweede woord daarna is: ",  "het derde woord daarna is: ",
    "het vierde woord daarna is: ",   "het vijfde woord daarna is: ",  "het zesde woord daarna is: ",
    "het zevende woord daarna is: ",  "het achtste woord daarna is: ", "het negende woord daarna is: ",
    "het tiende woord daarna is: ",   "het elfde woord daarna is: ",   "het twaalfde woord daarna is: ",
    "het dertiende woord daarna is: "};
constexpr int NavigatieRegel = 59;

// Gives the opening tag only; the caller puts the word behind it.
QString link(const QString& adres, qint64 nummer) {
    return QStringLiteral("<a href=") + Q + adres + Nummer(nummer) + QStringLiteral(".htm") + Q + '>';
}

// Positions below are 1-based, as in the register's description; Qt's are 0-based.
int positie(const QString& regel, const QString& zoek, Qt::CaseSensitivity cs) {
    // indexOf gives -1 when nothing is found, so adding 1 makes 0 the "not found" value that the
    // callers test for.
    return static_cast<int>(regel.indexOf(zoek, 0, cs)) + 1;
}
QString mid(const QString& s, int start, int lengte) {
    // Qt's mid takes a negative length as "up to the end", so lengths below 1 are caught here.
    // Betekenis counts on this to get an empty string from a line that is too short.
    return lengte <= 0 || start < 1 ? QString() : s.mid(start - 1, lengte);
}

// The register's lines, its length in lines and, for the progress bar, its maximum.
qint64 maximum(const Tekst& t) {
    return t.regels.size();
}

bool schrijf(const QString& pad, const QByteArray& inhoud) {
    QFile f(pad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhoud) == inhoud.size();
}

QString kanNietSchrijven(const QString& pad) {
    return platform::VolleSchijf::Zin(
        platform::VolleSchijf::NietGeschreven(pad, QStringLiteral("het bestand %1").arg(QDir::toNativeSeparators(pad))));
}

QString schoon(const QString& pad) {
    const QFileInfo i(pad);
    // canonicalFilePath is empty for a path that does not exist, as the output folder may not yet;
    // the cleaned absolute path then takes its place.
    const QString c = i.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(i.absoluteFilePath()) : c;
}

} // namespace

Mappen VanInstallatie() {
    return {Installatie::WoordenboekInvoer(), Installatie::WoordenboekUitvoer(),
            Installatie::WoordenboekSite()};
}

QByteArray Tekst::Codeer(const QString& s) const {
    if (utf8) return s.toUtf8();
    // One byte a character, as Windows-1252; a character the encoding cannot hold becomes an
    // HTML character reference, which every page reads back correctly.
    // The characters of bytes 0x80..0x9F, as the one Windows-1252 reader gives them.
    static const QString hoog = [] {
        QByteArray b;
        for (int i = 0x80; i < 0xA0; ++i)
            b += static_cast<char>(i);
        return platform::CodePage::Windows1252(b);
    }();
    QByteArray uit;
    uit.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // -1 means that no byte was found. ASCII and 0xA0 to 0xFF have the same value in both
        // encodings; the rest is looked up among the 32 characters of `hoog`. The euro sign,
        // U+20AC, is byte 0x80 in Windows-1252, while U+0100 has no byte there and is written as
        // "&#256;".
        int byte = -1;
        if (u < 0x80 || (u >= 0xA0 && u < 0x100))
            byte = u;
        else
            for (int i = 0; i < 32; ++i)
                if (hoog[i].unicode() == u) byte = 0x80 + i;
        if (byte >= 0)
            uit += static_cast<char>(byte);
        else
            uit += "&#" + QByteArray::number(u) + ';';
    }
    return uit;
}

std::optional<Tekst> Lees(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    Tekst t;
    // The charset a page declares decides; without one, text that is valid UTF-8 is UTF-8.
    static const QRegularExpression charset(QStringLiteral(R"(charset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are searched for a declaration. Latin-1 turns each byte into one
    // character, so this works before the encoding is known.
    const auto gevonden = charset.match(QString::fromLatin1(bytes.left(4096)));
    // Stateless makes a sequence cut off at the end of the file count as an error, instead of
    // being held for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bytes);
    const QString naam = gevonden.hasMatch() ? gevonden.captured(1).toLower() : QString();
    // A declaration of UTF-8 is not enough by itself: when the bytes do not decode without error,
    // the file is read as Windows-1252. A declared charset with another name gives Windows-1252
    // even if the bytes would be valid UTF-8.
    t.utf8 = !utf8.hasError() &&
             (naam.isEmpty() || naam == QLatin1String("utf-8") || naam == QLatin1String("utf8"));
    if (!t.utf8) tekst = platform::CodePage::Windows1252(bytes);
    t.regels = tekst.split('\n');
    // A line break at the end of the file leaves an empty last piece that is no line; an empty
    // file ends up with no lines at all.
    if (!t.regels.isEmpty() && t.regels.back().isEmpty()) t.regels.removeLast();
    for (QString& r : t.regels)
        if (r.endsWith('\r')) r.chop(1);
    return t;
}

int LinkPositie(const QString& regel) {
    const int htm = positie(regel, QStringLiteral(".htm"), Qt::CaseInsensitive);
    if (htm == 0) return 0;
    // The number is taken to be exactly eight characters wide. In <a href="00000012.htm"> the
    // ".htm" stands at position 18, so P is 10. With ".htm" at position 8 or earlier the result
    // would be below 1, and 0 is returned.
    const int p = htm - 8;
    return p >= 1 ? p : 0;
}

bool IsNummer(const QString& regel, int p) {
    if (p < 1 || regel.size() < p - 1 + 8) return false;
    for (int i = 0; i < 8; ++i)
        if (!regel.at(p - 1 + i).isDigit() || regel.at(p - 1 + i).unicode() > '9') return false;
    return true;
}

QString Woord(const QString& regel, int p) {
    const int eind = positie(regel, QStringLiteral("</a>"), Qt::CaseSensitive);
    // P + 14 steps over the eight digits, the four characters of ".htm", the closing quote and the
    // ">". With P at 10 the word starts at 24, and a "</a>" at 27 gives the three characters 24 to
    // 26.
    return eind > p + 14 ? mid(regel, p + 14, eind - (p + 14)) : QString();
}

QString VolgWoord(const QString& regel, int p) {
    const int eind = positie(regel, QStringLiteral("</a>"), Qt::CaseSensitive);
    return eind > p + 14 ? mid(regel, p + 14, eind - (p + 14)) : regel;
}

QString Betekenis(const QString& regel) {
    const int eind = positie(regel, QStringLiteral("</a>"), Qt::CaseSensitive);
    if (eind == 0) return {};
    const int start = eind + 22;
    // With "</a>" at position 30 in a line of 80 characters, the start is 52 and the length 80 - 4
    // - 51 = 25, so positions 52 to 76 are taken and the last four are left off.
    return mid(regel, start, static_cast<int>(regel.size()) - 4 - (start - 1));
}

QString Nummer(qint64 n) {
    // Eight is the least width, not the greatest. LinkPositie and IsNummer count on exactly eight
    // digits, which holds for numbers up to 99999999.
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString Navigatie(qint64 nummer) {
    // Steps back stop at page 1: entry 14 still gives 1, entry 15 gives 2.
    const qint64 terug = nummer <= 14 ? 1 : nummer - 13;
    const qint64 vorige = nummer <= 1 ? 1 : nummer - 1;
    const QString htm = QStringLiteral(".htm") + Q;
    return QStringLiteral("<br>Navigatie <a href=") + Q + Nummer(terug) + htm +
           QStringLiteral("> <<  </a>&nbsp;&nbsp;") + QStringLiteral("<a href=") + Q + Nummer(vorige) + htm +
           QStringLiteral(">  <   </a>&nbsp;&nbsp; ") + QStringLiteral("  <a href=") + Q +
           Nummer(nummer + 1) + htm + QStringLiteral("  >>  </a>&nbsp;&nbsp;") +
           QStringLiteral("  <a href=") + Q + Nummer(nummer + 13) + htm + QStringLiteral("> >> </a></>");
}

QString Pagina(const QStringList& sjabloon, qint64 nummer, const QString& woord, const QString& betekenis,
               const QStringList& volgende, const QString& siteAdres) {
    QString pagina;
    for (int t = 1; t <= sjabloon.size(); ++t) {
        QString regel = sjabloon.at(t - 1);
        if (t >= 3 && t <= 5) {
            regel.replace(QStringLiteral("Aagje"), woord);
        } else if (t == 14) {
            // The word goes in before the meaning, so that an "Aagje" inside the meaning itself is
            // not replaced.
            regel.replace(QStringLiteral("Aagje"), woord);
            regel.replace(QStringLiteral("Nieuwsgierig persoontje"), betekenis);
        } else if (t >= 15 && t <= 27) {
            const int k = t - 14;
            const QString zin = QString::fromLatin1(Zinnen[k - 1]);
            // Line 15's phrase ends without the blank that the others carry.
            regel.replace(zin, zin + (k == 1 ? QStringLiteral(" ") : QString()) +
                                   link(siteAdres, nummer + k) + volgende.value(k - 1));
        } else if (t == NavigatieRegel) {
            regel = Navigatie(nummer);
        }
        pagina += regel;
    }
    return pagina;
}

QString ControleerMappen(const Mappen& m, bool sjabloonNodig) {
    if (!QFileInfo(m.Register()).isFile())
        return QStringLiteral("Het register %1 is niet gevonden.")
            .arg(QDir::toNativeSeparators(m.Register()));
    if (sjabloonNodig && !QFileInfo(m.Sjabloon()).isFile())
        return QStringLiteral("Het paginasjabloon %1 is niet gevonden.")
            .arg(QDir::toNativeSeparators(m.Sjabloon()));
    const QString in = schoon(m.invoer), uit = schoon(m.uitvoer);
    // The added slash keeps a mere likeness of names apart: output /a is refused for input /a/b
    // but not for /ab. The root is tested by itself because it already ends in a slash. An output
    // folder inside the input folder is allowed.
    if (in == uit || in.startsWith(uit + '/') || uit == QStringLiteral("/"))
        return QStringLiteral("De uitvoermap %1 is de invoermap of bevat die. Kies een andere uitvoermap.")
            .arg(QDir::toNativeSeparators(m.uitvoer));
    return {};
}

Uitkomst PaginaPass(const Mappen& m, const Voortgang& v) {
    Uitkomst u;
    if (u.fout = ControleerMappen(m, true); !u.fout.isEmpty()) {
        u.einde = Einde::Fout;
        return u;
    }
    const auto sjabloon = Lees(m.Sjabloon());
    QDir uitvoer(m.uitvoer);
    if (uitvoer.exists() && !uitvoer.removeRecursively()) {
        u.einde = Einde::Fout;
        u.fout = QStringLiteral("De uitvoermap %1 kan niet worden leeggemaakt.")
                     .arg(QDir::toNativeSeparators(m.uitvoer));
        return u;
    }
    if (!QDir().mkpath(m.uitvoer)) {
        u.einde = Einde::Fout;
        u.fout = platform::VolleSchijf::Zin(platform::VolleSchijf::NietGemaakt(
            platform::VolleSchijf::MaakMapNummer(m.uitvoer),
            QStringLiteral("de uitvoermap %1").arg(QDir::toNativeSeparators(m.uitvoer))));
        return u;
    }
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier pass has to go
    // first.
    QFile::remove(m.Kopie());
    if (!QFile::copy(m.Register(), m.Kopie())) {
        u.einde = Einde::Fout;
        u.fout = kanNietSchrijven(m.Kopie());
        return u;
    }
    // The working copy is read once; each page takes its following words from memory.
    const auto register_ = Lees(m.Kopie());
    if (!register_ || !sjabloon) {
        u.einde = Einde::Fout;
        u.fout = QStringLiteral("Het register of het paginasjabloon kan niet worden gelezen.");
        return u;
    }
    const QStringList& regels = register_->regels;
    const qint64 max = maximum(*register_);
    const QString site = m.SiteAdres();
    qint64 waarde = 0, nummer = 0;
    if (v.stand) v.stand(waarde, max);
    for (const QString& regel : regels) {
        if (v.doorgaan && !v.doorgaan()) {
            // The pages written so far stay, and so does the working copy, which the next page
            // pass replaces.
            u.einde = Einde::Gestopt;
            return u;
        }
        if (!regel.contains(QStringLiteral("<a href="), Qt::CaseInsensitive)) continue;
        // Counted before the link is checked, so a line with an unusable link still uses up a
        // number and the entries after it keep theirs.
        ++nummer;
        const int p = LinkPositie(regel);
        if (p == 0 || !IsNummer(regel, p)) continue;
        QStringList volgende;
        for (int k = 1; k <= 13; ++k) {
            const qint64 r = nummer + 12 + k; // line number, 1-based
            volgende << (r <= regels.size() ? VolgWoord(regels.at(static_cast<int>(r - 1)), p) : QString());
        }
        const QString pagina =
            Pagina(sjabloon->regels, nummer, Woord(regel, p), Betekenis(regel), volgende, site);
        const QString pad = uitvoer.filePath(Nummer(nummer) + QStringLiteral(".htm"));
        if (!schrijf(pad, sjabloon->Codeer(pagina + CrLf))) {
            u.einde = Einde::Fout;
            u.fout = kanNietSchrijven(pad);
            return u;
        }
        ++u.aantal;
        // The bar moves per page written, not per line read. One page out of a maximum of 8 shows
        // as 12.500 %, with the decimal sign of the locale; at the maximum itself no text is sent.
        if (waarde < max) {
            ++waarde;
            if (v.stand) v.stand(waarde, max);
            if (waarde < max && v.tekst) {
                QString procent = QString::number(100.0 * double(waarde) / double(max), 'f', 3);
                procent.replace('.', QLocale().decimalPoint());
                v.tekst(procent + QStringLiteral(" %"));
            }
        }
    }
    QFile::remove(m.Kopie());
    return u;
}

Uitkomst LetterPass(const Mappen& m, const Voortgang& v) {
    Uitkomst u;
    if (u.fout = ControleerMappen(m, false); !u.fout.isEmpty()) {
        u.einde = Einde::Fout;
        return u;
    }
    const auto register_ = Lees(m.Register());
    if (!register_ || !QDir().mkpath(m.uitvoer)) {
        u.einde = Einde::Fout;
        u.fout = QStringLiteral("Het register of de uitvoermap kan niet worden gebruikt.");
        return u;
    }
    const QDir uitvoer(m.uitvoer);
    const qint64 max = maximum(*register_);
    qint64 waarde = 1;
    if (v.stand) v.stand(waarde, max);

    // One page per letter, whatever its case: the page is emptied the first time its letter
    // comes along in this pass, and written on when the letter comes back.
    std::map<QString, QString> paginas; // folded letter -> file
    std::map<QString, QByteArray> inhoud;
    QString huidige;
    for (const QString& regel : register_->regels) {
        // The answer is not used: false does not end this pass, and only PaginaPass can give
        // Gestopt.
        if (v.doorgaan) v.doorgaan();
        const int p = LinkPositie(regel);
        if (p == 0 || !IsNummer(regel, p) || p >= regel.size()) continue;
        // The first character of the word, at the same P + 14 where Woord starts, less 1 for Qt's
        // counting from 0.
        const QString letter = regel.mid(p + 14 - 1, 1);
        if (letter.isEmpty()) continue;
        const QString sleutel = letter.toCaseFolded();
        if (sleutel != huidige.toCaseFolded() || huidige.isEmpty()) {
            if (v.tekst) v.tekst(QStringLiteral("Letter ") + letter);
            huidige = letter;
            // The first line met with a letter decides the case in the file name: with "Aap"
            // before "appel", both lines go to woord-A.htm.
            if (!paginas.count(sleutel)) {
                QString naam = letter;
                if (naam == QStringLiteral("/") || naam == QStringLiteral("\\") || naam.at(0).unicode() < 32)
                    naam = QStringLiteral("_");
                const QString bestand = QStringLiteral("woord-") + naam + QStringLiteral(".htm");
                // A page of this letter in the other case, from an earlier pass, is this page.
                for (const QString& oud : uitvoer.entryList({QStringLiteral("woord-*.htm")}, QDir::Files))
                    if (oud.compare(bestand, Qt::CaseInsensitive) == 0) QFile::remove(uitvoer.filePath(oud));
                paginas[sleutel] = uitvoer.filePath(bestand);
            }
        }
        // Whole register lines are gathered in memory and written only after the loop, so a letter
        // that comes back later is added to its earlier lines.
        inhoud[sleutel] += register_->Codeer(regel + CrLf);
        if (v.stand) v.stand(++waarde, max);
    }
    for (const auto& [sleutel, pad] : paginas) {
        if (!schrijf(pad, inhoud[sleutel])) {
            u.einde = Einde::Fout;
            u.fout = kanNietSchrijven(pad);
            return u;
        }
        ++u.aantal;
    }
    QFile::remove(m.Kopie()); // left by an interrupted page pass
    return u;
}

Uitkomst Herindexeer(const Mappen& m, const Voortgang& v) {
    Uitkomst u;
    const auto register_ = Lees(m.Register());
    if (!register_) {
        u.einde = Einde::Fout;
        u.fout =
            QStringLiteral("Het register %1 is niet gevonden.").arg(QDir::toNativeSeparators(m.Register()));
        return u;
    }
    const qint64 max = maximum(*register_);
    qint64 waarde = 0, nummer = 0;
    if (v.stand) v.stand(waarde, max);
    QString uit;
    for (QString regel : register_->regels) {
        if (v.doorgaan) v.doorgaan();
        int p = 0;
        if (regel.contains(QStringLiteral(".htm"), Qt::CaseInsensitive)) {
            ++nummer;
            p = LinkPositie(regel);
            if (p == 0) p = -1; // holds ".htm", but too early in the line to carry a number
        }
        // The first line without a link after the entries ends the register.
        if (nummer > 0 && p == 0) break;
        // Eight characters replace eight, so the rest of the line keeps its position; the third
        // line with ".htm" gets 00000003, whatever number it had.
        if (p > 0 && IsNummer(regel, p)) regel = regel.left(p - 1) + Nummer(nummer) + regel.mid(p - 1 + 8);
        uit += regel + CrLf;
        if (v.stand) v.stand(++waarde, max);
    }
    u.aantal = nummer;
    // Written beside the register, then renamed over it: the register is never half written.
    if (!schrijf(m.Werkbestand(), register_->Codeer(uit))) {
        QFile::remove(m.Werkbestand());
        u.einde = Einde::Fout;
        u.fout = kanNietSchrijven(m.Werkbestand());
        return u;
    }
    std::error_code fout;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. The
    // paths go over as UTF-16, so letters outside ASCII in a folder name are kept.
    std::filesystem::rename(std::filesystem::path(m.Werkbestand().toStdU16String()),
                            std::filesystem::path(m.Register().toStdU16String()), fout);
    if (fout) {
        // The register still has its old contents here; only the work file is cleared away.
        QFile::remove(m.Werkbestand());
        u.einde = Einde::Fout;
        u.fout = QStringLiteral("Het register %1 kan niet worden vervangen.")
                     .arg(QDir::toNativeSeparators(m.Register()));
    }
    return u;
}

} // namespace WoordenBoek
