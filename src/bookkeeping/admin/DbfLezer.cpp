/*
 * Loads one old dBase table into memory, all or nothing: the caller gets the complete table or
 * nullopt with a reason. `Lees` first reads and checks the header itself, then has shapelib open
 * the file and describe the fields, and finally cuts each record's raw bytes into values by
 * offsets it has summed. The header's language byte picks the code page for texts and memos alike,
 * and the memo file is opened before the first record is read. From the open onward, each way out
 * of `Lees` closes the shapelib handle first.
 */
#include "bookkeeping/admin/DbfLezer.h"

#include "platform/CodePage.h"
#include "platform/LaterGeladen.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <mutex>
#include <shapefil.h>

namespace DbfLezer {

namespace {

// shapelib's table reader, loaded the first time a table is read (platform/LaterGeladen.h): only
// the conversion of old tables uses it, and linked it was loaded at every start.
struct Shp {
    // `decltype` takes the signatures from shapelib's header without calling or linking the
    // functions, so only the header is needed at build time.
    decltype(&DBFOpen) open;
    decltype(&DBFClose) close;
    decltype(&DBFGetFieldCount) fieldCount;
    decltype(&DBFGetFieldInfo) fieldInfo;
    decltype(&DBFGetNativeFieldType) nativeFieldType;
    decltype(&DBFReadTuple) readTuple;
};

// nullptr when the library is not there.
const Shp* shp() {
    // Loading is tried once per process. A failure is remembered too: `functies` stays null and
    // later calls return nullptr without a new attempt.
    static std::once_flag eenmaal;
    static const Shp* functies = nullptr;
    std::call_once(eenmaal, [] {
        QLibrary* lib = platform::LaterGeladen::Laad(QStringLiteral("shp"), 2, {QStringLiteral("shp"), QStringLiteral("libshp")});
        if (!lib) return;
        using platform::LaterGeladen::Functie;
        // Static, because the returned pointer outlives this lambda. It is published only after
        // all six names are found, so a non-null result has no empty entry.
        static Shp f{};
        if (Functie(*lib, "DBFOpen", f.open) && Functie(*lib, "DBFClose", f.close) &&
            Functie(*lib, "DBFGetFieldCount", f.fieldCount) && Functie(*lib, "DBFGetFieldInfo", f.fieldInfo) &&
            Functie(*lib, "DBFGetNativeFieldType", f.nativeFieldType) && Functie(*lib, "DBFReadTuple", f.readTuple))
            functies = &f;
    });
    return functies;
}

// The counts and lengths are held as qint64, wider than in the file, so that the size arithmetic
// in `Lees` can go below zero without wrapping.
struct Kop {
    unsigned char versie = 0;
    qint64 aantal = 0;
    qint64 kopLengte = 0;
    qint64 recordLengte = 0;
    unsigned char taalDriver = 0;
};

// Gives nullopt for a file that cannot be opened or is shorter than 32 bytes. The values are
// passed on unchecked; `Lees` judges them.
std::optional<Kop> leesKop(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = f.read(32);
    if (b.size() < 32) return std::nullopt;
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    Kop k;
    k.versie = d[0];
    // Read byte by byte as little-endian, whatever the machine's own order: E8 03 00 00 gives
    // 1000.
    k.aantal = qFromLittleEndian<quint32>(d + 4);
    k.kopLengte = qFromLittleEndian<quint16>(d + 8);
    k.recordLengte = qFromLittleEndian<quint16>(d + 10);
    k.taalDriver = d[29];
    return k;
}

// Texts of the file: in its code page; a file that names none is read as UTF-8 and, where that
// fails, as Windows-1252.
class TekstLezer {
  public:
    explicit TekstLezer(int codePagina) : codePagina_(codePagina) {}
    QString operator()(const QByteArray& b) const {
        if (codePagina_ == 0) return platform::CodePage::Utf8OfWindows1252(b);
        if (auto s = platform::CodePage::Decode(b, codePagina_)) return *s;
        // A text that does not decode in the named code page falls back to Windows-1252 instead of
        // failing the table.
        return platform::CodePage::Windows1252(b);
    }

  private:
    int codePagina_;
};

// The memo file beside a table: dBase III blocks of 512 bytes whose text ends at 0x1A, or
// dBase IV blocks (size in the file's header) that start with a marker and the text's length.
class MemoBestand {
  public:
    bool Open(const QString& pad, bool dBase4) {
        f_.setFileName(pad);
        if (!f_.open(QIODevice::ReadOnly)) return false;
        blok_ = 512;
        if (dBase4) {
            const QByteArray kop = f_.read(22);
            if (kop.size() == 22) {
                const int grootte =
                    qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(kop.constData()) + 20);
                // A header that is too short or gives size 0 keeps the 512 set above; a block size
                // of 0 would put every memo at offset 0.
                if (grootte > 0) blok_ = grootte;
            }
        }
        return true;
    }
    // The text of block `nummer`; nullopt when the file does not hold it.
    std::optional<QByteArray> Lees(qint64 nummer) {
        // Block 3 at 512 bytes starts at 1536. Block 0 is the memo file's own header, so numbers
        // from 1 up are accepted.
        const qint64 plaats = nummer * blok_;
        if (nummer <= 0 || plaats >= f_.size() || !f_.seek(plaats)) return std::nullopt;
        // Peeking leaves the position at the block's start, where the reading without a marker
        // below has to begin.
        const QByteArray begin = f_.peek(8);
        if (begin.size() == 8 && static_cast<uchar>(begin[0]) == 0xFF &&
            static_cast<uchar>(begin[1]) == 0xFF && begin[2] == 0x08 && begin[3] == 0x00) {
            const qint64 lengte =
                qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(begin.constData()) + 4);
            // The stored length includes the 8 bytes of marker and length: 20 means 12 bytes of
            // text. Below 8 the read size would be negative.
            if (lengte < 8 || plaats + lengte > f_.size()) return std::nullopt;
            f_.seek(plaats + 8);
            QByteArray t = f_.read(lengte - 8);
            if (t.size() != lengte - 8) return std::nullopt;
            return t;
        }
        // Without a marker the text runs on over blocks until 0x1A. With 512-byte blocks, a text
        // of 700 bytes takes the whole first block and 188 bytes of the second.
        QByteArray t;
        while (!f_.atEnd()) {
            const QByteArray stuk = f_.read(blok_);
            // Nothing read although the end was not reached means a read error, so the part
            // collected so far is not returned as the memo.
            if (stuk.isEmpty()) return std::nullopt;
            const int einde = stuk.indexOf('\x1A');
            if (einde >= 0) return t + stuk.left(einde);
            t += stuk;
        }
        return t; // the last block ends the file
    }

  private:
    QFile f_;
    qint64 blok_ = 512;
};

// Returns the first match, or an empty string. Comparing without case finds a .DBT for a .dbf even
// where file names are case-sensitive.
QString vind(const QString& map, const QString& naam) {
    for (const QFileInfo& fi : QDir(map).entryInfoList(QDir::Files))
        if (fi.fileName().compare(naam, Qt::CaseInsensitive) == 0) return fi.absoluteFilePath();
    return {};
}

// Blanks and NULs are removed in any mixture. A field of padding alone becomes an empty text, not
// a null.
QByteArray zonderBlanksAchter(QByteArray b) {
    while (!b.isEmpty() && (b.back() == ' ' || b.back() == '\0'))
        b.chop(1);
    return b;
}

} // namespace

// Returns 0 for a byte that is not listed, which `TekstLezer` takes as no code page named.
int CodePaginaVan(unsigned char taalDriver) {
    switch (taalDriver) {
    case 0x01:
    case 0x09:
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1B:
        return 437;
    case 0x02:
    case 0x0A:
    case 0x0E:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1A:
    case 0x1D:
    case 0x25:
    case 0x37:
        return 850;
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return 1252;
    case 0x08:
    case 0x17:
    case 0x66:
        return 865;
    case 0x1C:
    case 0x6C:
        return 863;
    case 0x1F:
    case 0x22:
    case 0x23:
    case 0x40:
    case 0x64:
    case 0x87:
        return 852;
    case 0x24:
        return 860;
    case 0x26:
    case 0x65:
        return 866;
    case 0x67:
        return 861;
    case 0x6A:
    case 0x86:
        return 737;
    case 0x6B:
    case 0x88:
        return 857;
    case 0x13:
    case 0x7B:
        return 932;
    case 0x4D:
    case 0x7A:
        return 936;
    case 0x4E:
    case 0x79:
        return 949;
    case 0x4F:
    case 0x78:
        return 950;
    case 0x50:
    case 0x7C:
        return 874;
    case 0x7D:
        return 1255;
    case 0x7E:
        return 1256;
    case 0xC8:
        return 1250;
    case 0xC9:
        return 1251;
    case 0xCA:
        return 1254;
    case 0xCB:
        return 1253;
    case 0xCC:
        return 1257;
    default:
        return 0;
    }
}

std::optional<Tabel> Lees(const QString& pad, QString* fout) {
    const QString naam = QFileInfo(pad).fileName();
    // Fills `fout` when the caller gave one and returns nullopt, so a failure is reported and
    // returned in one statement.
    auto beschadigd = [&](const QString& waarom) -> std::optional<Tabel> {
        if (fout) *fout = QStringLiteral("De tabel %1 %2").arg(naam, waarom);
        return std::nullopt;
    };
    if (pad.isEmpty() || !QFileInfo(pad).isFile()) return beschadigd(QStringLiteral("ontbreekt."));
    const auto kop = leesKop(pad);
    // 33 is the 32 bytes just read plus at least one more to close the field list. The record
    // length must be at least 1 because it is the divisor below.
    if (!kop || kop->kopLengte < 33 || kop->recordLengte < 1)
        return beschadigd(QStringLiteral("heeft geen geldige kop."));
    // The header's record count is checked against what the file can hold, so a damaged count
    // never makes the reader run on.
    const qint64 passend = (QFileInfo(pad).size() - kop->kopLengte) / kop->recordLengte;
    // A file of 1000 bytes with a header of 200 and records of 50 holds 16, so a count of 17 is
    // refused. A lower count is accepted, and only that many records are read.
    if (kop->aantal > passend)
        return beschadigd(QStringLiteral("is beschadigd: de kop noemt %1 records, het bestand bevat er %2.")
                              .arg(kop->aantal)
                              .arg(std::max<qint64>(passend, 0)));

    const Shp* dbf = shp();
    if (!dbf) return beschadigd(QStringLiteral("kan niet worden gelezen: shapelib is niet geïnstalleerd."));
    DBFHandle h = dbf->open(QFile::encodeName(pad).constData(), "rb");
    if (!h) return beschadigd(QStringLiteral("kan niet worden geopend."));
    struct Veld {
        char soort;
        int breedte;
        int plaats;
    };
    std::vector<Veld> velden;
    Tabel t;
    int plaats = 1; // after the deletion mark
    bool metMemo = false;
    for (int i = 0; i < dbf->fieldCount(h); ++i) {
        char veldNaam[12] = {};
        int breedte = 0, decimalen = 0;
        dbf->fieldInfo(h, i, veldNaam, &breedte, &decimalen);
        // The native letter tells a memo from ordinary text; the column types and the conversion
        // of each value depend on it.
        const char soort = dbf->nativeFieldType(h, i);
        velden.push_back({soort, breedte, plaats});
        // Widths of 10, 8 and 4 give offsets 1, 11 and 19 and end at 23, so the record must be at
        // least 23 bytes long.
        plaats += breedte;
        metMemo = metMemo || soort == 'M';
        t.namen << QString::fromLatin1(veldNaam);
        // These types match the values made below: numbers as doubles, logicals as 1 or 0, and
        // dates as ISO text.
        t.types << (soort == 'N' || soort == 'F' ? "REAL" : soort == 'L' ? "INTEGER" : "TEXT");
    }
    if (plaats > kop->recordLengte) {
        dbf->close(h);
        return beschadigd(QStringLiteral("heeft velden die niet in een record passen."));
    }
    const TekstLezer tekst(CodePaginaVan(kop->taalDriver));
    MemoBestand memo;
    // A table with a memo column needs its .dbt file even when no record refers to a memo.
    if (metMemo) {
        const QFileInfo fi(pad);
        const QString memoPad = vind(fi.absolutePath(), fi.completeBaseName() + ".dbt");
        // dBase IV files carry their memo block size in the memo file's header.
        if (memoPad.isEmpty() || !memo.Open(memoPad, (kop->versie & 0x0F) == 0x0B || kop->versie == 0x8B)) {
            dbf->close(h);
            return beschadigd(QStringLiteral("mist haar memobestand (.dbt)."));
        }
    }

    // Besides ending the record loop, this guards the row: a `break` in the memo case leaves only
    // the switch, so the remaining fields are still handled and the row is one value short.
    std::optional<QString> probleem;
    for (qint64 r = 0; r < kop->aantal && !probleem; ++r) {
        // shapelib hands the record's own bytes; a record it cannot read ends the table.
        const char* ruw = dbf->readTuple(h, static_cast<int>(r));
        if (!ruw) {
            probleem = QStringLiteral("kan niet worden gelezen vanaf record %1.").arg(r + 1);
            break;
        }
        // Copies the bytes, since shapelib may reuse its buffer at the next read. The length is
        // given explicitly because a record can contain NULs.
        const QByteArray record(ruw, static_cast<qsizetype>(kop->recordLengte));
        // A record marked as deleted is left out, so the table can have fewer rows than the header
        // counts.
        if (record[0] == '*') continue;
        QVariantList rij;
        for (const auto& v : velden) {
            const QByteArray ruwVeld = record.mid(v.plaats, v.breedte);
            const QByteArray waarde = ruwVeld.trimmed();
            switch (v.soort) {
            case 'N':
            case 'F': {
                bool ok = false;
                const double d = waarde.toDouble(&ok);
                // A blank or unreadable number becomes null, not 0, so it stays distinct from a
                // real zero.
                rij << (ok ? QVariant(d) : QVariant());
                break;
            }
            case 'L': {
                const char c =
                    waarde.isEmpty() ? '?' : static_cast<char>(QChar(waarde[0]).toUpper().toLatin1());
                // T and Y give 1, F and N give 0, in either letter case; a blank, a question mark
                // or another character gives null.
                rij << (c == 'T' || c == 'Y' ? QVariant(1) : c == 'F' || c == 'N' ? QVariant(0) : QVariant());
                break;
            }
            case 'D': {
                const QDate d = QDate::fromString(QString::fromLatin1(waarde), "yyyyMMdd");
                // "19991231" becomes "1999-12-31"; a blank or impossible date such as "19990230"
                // becomes null.
                rij << (d.isValid() ? QVariant(d.toString("yyyy-MM-dd")) : QVariant());
                break;
            }
            case 'M': {
                bool ok = false;
                const qint64 blok = waarde.toLongLong(&ok);
                // Blank or zero means the record has no memo. Text that is not a number goes on as
                // a missing memo and fails the table.
                if (waarde.isEmpty() || (ok && blok == 0)) {
                    rij << QVariant();
                    break;
                }
                const auto memoTekst = ok ? memo.Lees(blok) : std::nullopt;
                if (!memoTekst) {
                    probleem = QStringLiteral("verwijst naar een memo die ontbreekt (record %1).").arg(r + 1);
                    break;
                }
                rij << tekst(*memoTekst);
                break;
            }
            default:
                // Text is padded with blanks at its end; blanks in front belong to it.
                rij << tekst(zonderBlanksAchter(ruwVeld));
                break;
            }
        }
        // A complete row has one value per field in the order of `t.namen`; nulls hold their
        // place, so values can be found by column index.
        if (!probleem) t.rijen.push_back(rij);
    }
    dbf->close(h);
    if (probleem) return beschadigd(*probleem);
    return t;
}

} // namespace DbfLezer
