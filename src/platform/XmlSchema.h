#pragma once
// Checks an XML file against an XML Schema (XSD) with libxml2's schema validation, the one the
// xmllint tool uses: structure, types, lengths, and the schema's keys and key references.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace platform::XmlSchema {

// nullopt when the file at `pad` is valid against the schema `xsd` (the schema's text);
// otherwise why not, in the user's words: the first faults with their line numbers, or that the
// schema or the file could not be read.
std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd);

// A document checked while it is written: the blocks handed to Voeg are parsed and checked in a
// thread of its own as the writer goes on (at most a few blocks behind it, so memory stays flat),
// and Uitslag gives the verdict on the whole as Controleer gives it on a file. Dropped before
// Uitslag, the check is stopped and gives none.
class Stroom {
  public:
    explicit Stroom(const QByteArray& xsd);
    ~Stroom();
    Stroom(const Stroom&) = delete;
    Stroom& operator=(const Stroom&) = delete;

    // The document's next bytes; `blok` is taken and comes back empty (a buffer to reuse). Waits
    // while the check is the maximum number of blocks behind.
    void Voeg(std::string& blok);
    // The document is complete: waits for the check's end; nullopt when it is valid.
    std::optional<QString> Uitslag();

    struct Staat;

  private:
    std::unique_ptr<Staat> s_;
};

} // namespace platform::XmlSchema
