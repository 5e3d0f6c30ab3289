// Replays every file of each target's corpus (fuzz/corpus/<target>/) through its reader with the
// normal compiler; a crash fails the test. Prints "N passed, 0 failed".
#include "Doelen.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "herhaal CORPUSMAP\n");
        return 2;
    }
    int aantal = 0;
    for (const auto& doel : FuzzDoelen::Alle) {
        const QDir map(QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::fromLatin1(doel.naam)));
        const QStringList bestanden = map.entryList(QDir::Files, QDir::Name);
        if (bestanden.isEmpty()) {
            std::fprintf(stderr, "no corpus for %s\n", doel.naam);
            return 1;
        }
        const long voor = FuzzDoelen::Gelezen;
        for (const QString& b : bestanden) {
            QFile f(map.filePath(b));
            if (!f.open(QIODevice::ReadOnly)) return 1;
            const QByteArray data = f.readAll();
            doel.fn(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
            ++aantal;
        }
        // a statement reader's seeds must reach its transactions, not stop at the account
        if (QByteArray(doel.naam) != "csv_regel" && FuzzDoelen::Gelezen == voor) {
            std::fprintf(stderr, "no transaction read from the corpus of %s\n", doel.naam);
            return 1;
        }
    }
    std::printf("%d passed, 0 failed\n", aantal);
    return 0;
}
