#pragma once
// Checks an XML file against an XML Schema (XSD) with libxml2's schema validation, the one the
// xmllint tool uses: structure, types, lengths, and the schema's keys and key references.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::XmlSchema {

// nullopt when the file at `pad` is valid against the schema `xsd` (the schema's text);
// otherwise why not, in the user's words: the first faults with their line numbers, or that the
// schema or the file could not be read.
std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd);

} // namespace platform::XmlSchema
