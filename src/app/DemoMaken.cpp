// Build step: makes the demonstration administration's database with the program's own code
// (AdminDatabase::MaakDemoBestand), which the executables then carry as it is, so that a first
// start copies it instead of making it (AdminDatabase::MaakDemo).
//
//   demo_maken FILE   (writes FILE whole: made under a work name beside it, renamed when complete)
#include "bookkeeping/admin/AdminDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_maken FILE\n");
        return 2;
    }
    const QString pad = QFile::decodeName(argv[1]);
    const QString werk = pad + QStringLiteral("-nieuw");
    QFile::remove(werk);
    QString fout;
    if (!AdminDatabase::MaakDemoBestand(werk, &fout)) {
        QFile::remove(werk);
        std::fprintf(stderr, "demo_maken: %s\n", qPrintable(fout));
        return 1;
    }
    QFile::remove(pad);
    if (!QFile::rename(werk, pad)) {
        std::fprintf(stderr, "demo_maken: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
