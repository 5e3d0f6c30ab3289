#pragma once
// Reading one table of the older product's dBase files, whole and unchanged: texts in the code
// page the file's header names, memo texts from the .dbt file beside it (dBase III and IV
// blocks), numbers, dates and flags as values. A header that promises more records than the
// file holds, or a record that cannot be read, makes the table unreadable rather than half
// read. shapelib opens the file and describes its fields; the records' bytes are decoded here.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace DbfLezer {

struct Tabel {
    QStringList namen;               // field names as the file has them
    QStringList types;               // storage class per field: REAL, INTEGER or TEXT
    std::vector<QVariantList> rijen; // the records that are not marked deleted, in file order
};

// Reads the table at `pad`; nullopt (and `fout`) when it is missing or damaged.
std::optional<Tabel> Lees(const QString& pad, QString* fout = nullptr);

// The code page named by a dBase language-driver byte (437, 850, 1252, ...); 0 when the byte
// names none.
int CodePaginaVan(unsigned char taalDriver);

} // namespace DbfLezer
