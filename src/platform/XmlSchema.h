#pragma once
// Checks an XML file against an XML Schema (XSD) with libxml2's schema validation, the one the
// xmllint tool uses: structure, types, lengths, and the schema's keys and key references; a long
// document written by the program can be checked in pieces by several threads (Stroom).

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::XmlSchema {

// nullopt when the file at `pad` is valid against the schema `xsd` (the schema's text);
// otherwise why not, in the user's words: the first faults with their line numbers, or that the
// schema or the file could not be read.
std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd);

// The processors this process may run on (its affinity: a share of the machine given to it), at
// least 1.
unsigned Kernen();

// A document checked while it is written: the blocks handed to Voeg are parsed and checked in
// threads of their own as the writer goes on (at most a few blocks behind it, so memory stays
// flat), and Uitslag gives the verdict on the whole as Controleer gives it on a file. Dropped
// before Uitslag, the check is stopped and gives none.
//
// Without `Delen::eenheden` one thread reads the whole document. With them, the document is cut
// into pieces, each checked by one of several threads as a document of its own: the envelope (the
// document before the piece without the units that ended in it, the first unit of each parent
// kept) followed by the piece's own bytes and the end tags of the elements still open. A unit is
// an element named by its path from the root ("auditfile/company/transactions/journal"); a piece
// starts at a unit that is not the first of its parent. Each byte of the document is checked in
// one piece, after the same ancestors and siblings as in the document but for whole units, and
// a fault's line is the document's own. The verdict is the earliest faulty piece's.
//
// This checks what the whole document's check checks only for a schema where:
// - each unit's element, in its parent's content, may repeat without bound, is required at most
//   once, and only optional content follows it (in the parent and in every ancestor), so leaving
//   whole units out or closing the parent after one changes no verdict;
// - nothing relates elements across the document: no identity constraint that can select an
//   element of a valid document, no ID or IDREF;
// - the unit paths have distinct parents.
// The checks share the blocks handed to Voeg rather than copy their bytes; the envelope is the one
// copy the cutter keeps. The cutter reads start and end tags only; on anything it does not take apart (a comment,
// CDATA, a processing instruction or declaration after the first, an attribute on an element
// below the root, an end tag that does not match) it stops cutting and the rest is one piece.
struct Delen {
    std::vector<std::string> eenheden; // paths from the root, "/" between the names
    size_t stuk = size_t(1) << 20;     // a piece's own bytes at least, before it is cut
    size_t verhouding = 4;             // and at least this many times its envelope's
};

class Stroom {
  public:
    explicit Stroom(const QByteArray& xsd, Delen delen = {});
    // The same for a document the writer also writes to the file `bestand`: the blocks are read
    // once by the quick check (XmlSchemaSnel.h) where the schema allows one, and only a document
    // it cannot vouch for is read again from the file at Uitslag, which must be whole by then, and
    // checked as above (so its verdict and message are libxml2's).
    Stroom(const QByteArray& xsd, Delen delen, const QString& bestand);
    ~Stroom();
    Stroom(const Stroom&) = delete;
    Stroom& operator=(const Stroom&) = delete;

    // The document's next bytes; `blok` is taken and comes back empty (a buffer to reuse). Waits
    // while the check is the maximum number of blocks behind.
    void Voeg(std::string& blok);
    // The same of the first `lengte` bytes of `blok`; it comes back as a block to fill again, of
    // some length, whose bytes mean nothing (a writer that fills it in place need not clear it).
    void Voeg(std::string& blok, size_t lengte);
    // The document is complete: waits for the check's end; nullopt when it is valid.
    std::optional<QString> Uitslag();
    // The pieces the document was checked in (after Uitslag).
    size_t Stukken() const;

    struct Staat;

  private:
    std::unique_ptr<Staat> s_;
};

} // namespace platform::XmlSchema
