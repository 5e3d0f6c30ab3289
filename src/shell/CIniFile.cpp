#include "shell/CIniFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

// The largest value the profile-string read gives back (a 255-character buffer with its NUL).
constexpr qsizetype MaxWaarde = 254;

struct IniTekst {
    QStringList regels;
    QString regeleinde = "\n";
};

// The file's lines, read as UTF-8 and, where that fails, as Windows-1252; nullopt when the
// file cannot be read.
std::optional<IniTekst> lees(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QString tekst = platform::CodePage::Utf8OfWindows1252(f.readAll());
    IniTekst ini;
    if (tekst.contains("\r\n")) ini.regeleinde = "\r\n";
    tekst.replace("\r\n", "\n");
    ini.regels = tekst.split('\n');
    if (!ini.regels.isEmpty() && ini.regels.last().isEmpty()) ini.regels.removeLast();
    return ini;
}

// Writes the whole file at once, so a failure leaves the old file as it was.
bool schrijf(const QString& pad, const IniTekst& ini) {
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QString tekst;
    for (const QString& r : ini.regels)
        tekst += r + ini.regeleinde;
    f.write(tekst.toUtf8());
    return f.commit();
}

// Name of a section header line ("[Naam]"), or nullopt for another line.
std::optional<QString> sectieNaam(const QString& regel) {
    const QString t = regel.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype eind = t.indexOf(']');
    if (eind < 0) return std::nullopt;
    return t.mid(1, eind - 1).trimmed();
}

struct Bereik {
    qsizetype kop = -1;  // index of the header line; -1 when the section is absent
    qsizetype eind = -1; // index of the next header or the end
};

Bereik zoekSectie(const QStringList& regels, const QString& naam) {
    Bereik b;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const auto s = sectieNaam(regels[i]);
        if (!s) continue;
        if (b.kop >= 0) {
            b.eind = i;
            return b;
        }
        if (s->compare(naam, Qt::CaseInsensitive) == 0) b.kop = i;
    }
    if (b.kop >= 0) b.eind = regels.size();
    return b;
}

// Key name of a "key=value" line, or nullopt for a comment or another line.
std::optional<QString> sleutelVan(const QString& regel) {
    const QString t = regel.trimmed();
    if (t.startsWith(';')) return std::nullopt;
    const qsizetype is = t.indexOf('=');
    if (is < 0) return std::nullopt;
    return t.left(is).trimmed();
}

qsizetype zoekSleutel(const QStringList& regels, const Bereik& b, const QString& sleutel) {
    for (qsizetype i = b.kop + 1; i < b.eind; ++i) {
        const auto k = sleutelVan(regels[i]);
        if (k && k->compare(sleutel, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString waardeVan(const QString& regel) {
    QString w = regel.mid(regel.indexOf('=') + 1).trimmed();
    // A value in matching quotes reads without them.
    if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
        w = w.mid(1, w.size() - 2);
    return w;
}

bool heeftRegeleinde(const QString& s) {
    return s.contains('\n') || s.contains('\r');
}

// Where a new line of the section goes: after its last non-blank line.
qsizetype invoegPlek(const QStringList& regels, const Bereik& b) {
    qsizetype i = b.eind;
    while (i - 1 > b.kop && regels[i - 1].trimmed().isEmpty())
        --i;
    return i;
}

// The file as it stands before a write; nullopt when it is there but cannot be read, so that it
// is not rewritten as if it were empty (its other sections would be lost). A new file is empty.
std::optional<IniTekst> leesVoorSchrijven(const QString& pad) {
    auto gelezen = lees(pad);
    if (!gelezen && QFileInfo::exists(pad)) return std::nullopt;
    return gelezen.value_or(IniTekst{});
}

// The section's lines, with the section added at the end when it is absent.
Bereik metSectie(IniTekst& ini, const QString& naam) {
    Bereik b = zoekSectie(ini.regels, naam);
    if (b.kop < 0) {
        ini.regels << "[" + naam + "]";
        b = {ini.regels.size() - 1, ini.regels.size()};
    }
    return b;
}

} // namespace

QString CIniFile::Value() const {
    if (section.isEmpty() || Key.isEmpty()) return Default.left(MaxWaarde);
    const auto ini = lees(Path);
    if (!ini) return Default.left(MaxWaarde);
    const Bereik b = zoekSectie(ini->regels, section);
    if (b.kop < 0) return Default.left(MaxWaarde);
    const qsizetype i = zoekSleutel(ini->regels, b, Key);
    if (i < 0) return Default.left(MaxWaarde);
    return waardeVan(ini->regels[i]).left(MaxWaarde);
}

void CIniFile::SetValue(QString& tekst) {
    tekst.remove(QChar(0));
    lastReturnCode_ = 0;
    if (section.trimmed().isEmpty() || Key.trimmed().isEmpty() || heeftRegeleinde(tekst) ||
        heeftRegeleinde(section) || heeftRegeleinde(Key) || Key.contains('=') || section.contains(']'))
        return;
    auto ini = leesVoorSchrijven(Path);
    if (!ini) return;
    const Bereik b = metSectie(*ini, section);
    const qsizetype i = zoekSleutel(ini->regels, b, Key);
    if (i >= 0)
        ini->regels[i] = *sleutelVan(ini->regels[i]) + "=" + tekst; // keeps the key as it was written
    else
        ini->regels.insert(invoegPlek(ini->regels, b), Key + "=" + tekst);
    lastReturnCode_ = schrijf(Path, *ini) ? 1 : 0;
}

void CIniFile::SetValue(const QString& tekst) {
    QString kopie = tekst;
    SetValue(kopie);
}

void CIniFile::DeleteValue() {
    lastReturnCode_ = 0;
    auto ini = lees(Path);
    if (!ini) return;
    const Bereik b = zoekSectie(ini->regels, section);
    const qsizetype i = b.kop < 0 ? -1 : zoekSleutel(ini->regels, b, Key);
    if (i >= 0) ini->regels.removeAt(i);
    lastReturnCode_ = i < 0 || schrijf(Path, *ini) ? 1 : 0;
}

void CIniFile::DeleteSection() {
    lastReturnCode_ = 0;
    auto ini = lees(Path);
    if (!ini) return;
    const Bereik b = zoekSectie(ini->regels, section);
    if (b.kop >= 0) ini->regels.remove(b.kop, b.eind - b.kop);
    lastReturnCode_ = b.kop < 0 || schrijf(Path, *ini) ? 1 : 0;
}

QString CIniFile::INISection() const {
    const auto ini = lees(Path);
    if (!ini) return {};
    const Bereik b = zoekSectie(ini->regels, section);
    QStringList uit;
    for (qsizetype i = b.kop + 1; b.kop >= 0 && i < b.eind; ++i)
        if (sleutelVan(ini->regels[i])) uit << ini->regels[i].trimmed();
    return uit.join('\n');
}

void CIniFile::SetINISection(const QString& regels) {
    lastReturnCode_ = 0;
    if (section.trimmed().isEmpty() || heeftRegeleinde(section) || section.contains(']')) return;
    QStringList nieuw;
    for (QString r : QString(regels).remove(QChar(0)).replace("\r\n", "\n").split('\n'))
        if (sleutelVan(r)) nieuw << r.trimmed();
    auto ini = leesVoorSchrijven(Path);
    if (!ini) return;
    const Bereik b = metSectie(*ini, section);
    const qsizetype eind = invoegPlek(ini->regels, b);
    ini->regels.remove(b.kop + 1, eind - b.kop - 1);
    for (qsizetype i = 0; i < nieuw.size(); ++i)
        ini->regels.insert(b.kop + 1 + i, nieuw[i]);
    lastReturnCode_ = schrijf(Path, *ini) ? 1 : 0;
}
