#pragma once
// The audit file (XML Auditfile Financieel 3.2) of the open administration, written from its own
// data over its fiscal year: header, company (TABELA), the debtors and creditors that carry a
// booking line of their own kind, the chart of accounts, the VAT codes, the twelve months, the
// opening balance (the kind-B lines, only there) and one journal per TABELC row with one
// transaction per document (the lines of one journal, document number and date). A transaction's
// lines are its booking lines' contributions as the ledger computation defines them (own, contra
// and VAT account, by PeriodeCijfers::Regel), so each account's opening balance
// and transaction lines add up to the total the computation gives it over the fiscal year. The mapping is in
// docs/ARCHITECTURE.md ("Audit file").
//
// All reads share one read transaction: one pass over the year's lines counts the totals (the
// format puts them before the lines) and gives each line its place in the file; then the lines
// are read in the file's order and written as they come. The document is streamed (UTF-8, values escaped) into a work file and, at
// the same time, through the format's schema check in threads of their own; the work file replaces
// AuditFile.xml only when it is complete and valid; the old file stays after a failure.
//
// Period reports, audit file and intra-community supplies:
// - Audit file (`AuditFile::Schrijf`, screen `frmAuditFile`): written by `AuditFile::Xml`, which
//   gives the bytes `QXmlStreamWriter` gives (no indentation, UTF-8, `&<>"` escaped), each element
//   copied straight into a block of 256 KB that a thread of its own writes into a work file
//   beside the target (`platform::FileRights::PrivateSaveFile`, as every file written whole) and
//   hands, block by block, to the
//   format's schema check reading along in threads of their own (`platform::XmlSchema::Stroom`,
//   libxml2's schema validation of a stream, cut into pieces of whole journals, transactions and
//   list entries that several threads check side by side, `ControleDelen`; the XSD is a resource,
//   `AuditFile::Schema()`, which the check reads without its keys, `ControleSchema()`); only a file the check found valid is renamed over `AuditFile.xml`. `Schrijf` runs the named steps of
//   `Opbouw` (settings, master data, totals, the journal pass, check and rename). A failure leaves
//   the old file and no work file; the message names the schema's first faults, or the documents that
//   do not balance. All reads are in one read transaction. The opening balance and the transactions
//   are written in the file's order: the kind-B lines with an amount on a chart account by line
//   number, then the others by journal, document number, date and line, each line with its
//   contributions from the ledger computation's own rule (`PeriodeCijfers::Regel` over the line's
//   columns), so the file and `PeriodeCijfers::Bereken` cannot count a line differently. The totals
//   of `openingBalance` and `transactions` come before their lines in the format, so one pass
//   (`platform::Cursor`) over the fiscal year's open lines in the table's order, read as the
//   computation reads them (`LeesHeleTabel`), counts them first with the same contributions, and
//   keeps each line's place in the file (journal, document number, day, line number and row id:
//   16 bytes packed when its numbers are whole and within bounds, as nearly always, else 32) in
//   `platform::Sorteerder`, one for each size, which sorts them in runs of 2 MB and merges the runs
//   from a work file, so memory stays flat however many lines there are; the two are merged as they
//   are read. A line's journal is found by its code as the pass reads it. The lines are then read by their
//   places: a walk over the table by row id that steps on to the next line wanted when it is a few
//   rows on (the lines are mostly stored in the file's order) and seeks it otherwise; the pass
//   that writes checks that its lines give the totals. In both passes the calling thread only
//   steps the statement and copies each row (`platform::Cursor::Rij`) into batches that a thread
//   of its own counts, or makes into the file's text, by the same reads: SQLite's work and the
//   work on the lines run side by side. A line whose place holds a value the program
//   cannot order exactly as SQLite does (a line or document number stored as text, a day not stored
//   as "yyyy-MM-dd") leaves the order to SQLite: one statement sorted into the file's order, with a
//   page cache of 8 MB (the connection's own is restored after it) so its sort spills to temporary
//   files rather than hold up to the cache's 64 MB. Mapping:

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;
namespace platform::XmlSchema {
class Stroom;
struct Delen;
}

namespace AuditFile {

inline constexpr const char* Bestand = "AuditFile.xml";
inline constexpr const char* Namespace = "http://www.auditfiles.nl/XAF/3.2";

struct Uitkomst {
    bool gelukt = false;
    QString fout; // why it failed, for the message
};

// Writes the audit file of the administration open on `db` to `pad`. Refused, with the documents
// named, when the lines of a document (journal, document number, date) do not add up to 0; the
// file is checked against the format's schema before it takes its name, and one that fails is
// not left (the reason names the first faults).
Uitkomst Schrijf(platform::Database& db, const QString& pad);

// The format's schema (XmlAuditfileFinancieel3.2.xsd), as the program carries it.
QByteArray Schema();

// The schema the check reads: the format's without its keys and key references. Their paths name
// elements in no namespace, and the file's are all in the format's, so they select nothing and add
// no fault; the check still followed them through every element (a third of its time).
QByteArray ControleSchema();

// How the check cuts the document into pieces that threads of their own check side by side: the
// lists' entries, the opening balance's lines, the journals and their transactions. The format's
// schema allows each of these without bound as the last required content of its parent, and its
// keys select elements in no namespace, none of the file's, so a piece checked apart from the
// others gives the verdict the whole would (see platform::XmlSchema::Delen).
platform::XmlSchema::Delen ControleDelen();
// A piece's own bytes at least (tests make it small, so a small file is checked in many pieces).
inline size_t ControleStuk = size_t(1) << 20;

// The bytes of the lines' places sorted in memory at a time, the rest spilled to a work file and
// merged back (tests make it small, so a small year spills).
inline size_t SorteerRun = size_t(2) << 20;

// Called with each block of the document before it goes to the work file and the check, for tests
// that spoil a file on its way.
inline std::function<void(std::string& blok)> OnderWeg;

// The document's bytes as QXmlStreamWriter writes them without indentation (UTF-8; "&", "<", ">"
// and '"' escaped in text; an element without content closed as "<x/>"), written straight into a
// block that goes to the device 256 KB at a time: the transactions write some ten elements per
// contribution, so an element is its tags and text copied in place, with one look at the room left.
// A thread of its own writes the full blocks to the device and then hands them to the check,
// while the next block is filled.
class Xml {
  public:
    // (the blocks in flight between here, the writer and the check are new memory each time a file
    // is written, and on a virtual machine a new page's first write can cost tens of microseconds:
    // blocks of a megabyte spent some 55 ms a file on it, of a quarter some 16 ms; handing on four
    // times as many blocks costs far less)
    static constexpr size_t Blok = size_t(1) << 18;
    explicit Xml(QIODevice* device);
    ~Xml();
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;
    // A start tag; sluit() ends the innermost element open.
    void open(std::string_view naam);
    void sluit();
    // An element that must be there, empty or not; control characters other than TAB, LF and CR
    // are dropped and the text is cut to `max` characters.
    void veld(std::string_view naam, const QString& waarde, int max = -1);
    // An optional element: as veld, trimmed, and left out when nothing is left.
    void optie(std::string_view naam, const QString& waarde, int max = -1);
    // Elements of values at hand: UTF-8 text, a whole number, an amount in cents as its magnitude
    // ("1234.50"), a day (ISO).
    void tekst(std::string_view naam, std::string_view utf8);
    // The same of several parts written one after the other.
    void tekst(std::string_view naam, std::initializer_list<std::string_view> delen);
    void getal(std::string_view naam, qint64 waarde);
    void bedrag(std::string_view naam, qint64 centen);
    void datum(std::string_view naam, const QDate& dag);
    // Bytes as they are (the declaration and the root's tags).
    void ruw(std::string_view bytes);
    // Hands what is written to the device (and to the check, when one is set) and waits until the
    // device has it all; false once a write failed.
    bool leeg();
    // The check that reads along with the device (set before anything is written).
    void controle(platform::XmlSchema::Stroom* stroom);

  private:
    // At least `n` bytes of room at the write position, the block made larger when it has less.
    char* ruimte(size_t n) {
        if (size_t(eind_ - p_) < n) groei(n);
        return p_;
    }
    void groei(size_t n);
    // The block's whole length available to write in (its bytes so far kept).
    void maakRuimte(size_t lengte);
    size_t gevuld() const { return size_t(p_ - buf_.data()); }
    // The start tag left open by open() closed, and "<naam>" after it, from `p` on; the end past it.
    char* begin(char* p, std::string_view naam);
    static char* eind(char* p, std::string_view naam);
    // The text escaped from `p` on (room for six bytes a byte); the end past it.
    static char* inhoud(char* p, std::string_view utf8);
    // The block to the writing thread; a block to fill in its place.
    void geefDoor();

    struct Schrijver;
    std::unique_ptr<Schrijver> schrijver_;
    std::string buf_;        // the block: its length is the room; the bytes written end at p_
    char* p_ = nullptr;
    char* eind_ = nullptr;
    std::vector<std::string_view> stapel_;
    bool startOpen_ = false;
};

// A relation's ID in the file: the kind letter and the number ("D100", "C100").
QString RelatieID(const QString& soort, const QVariant& nummer);

} // namespace AuditFile
