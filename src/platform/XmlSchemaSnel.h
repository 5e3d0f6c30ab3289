#pragma once
// A quick check of a document against a plain XML Schema, compiled from the schema's text: each
// element's content as a sequence of children (name, least and most times) or a simple type's
// facets (lengths, enumerations, digits). libxml2's check of the same spends most of its time on
// what a plain schema does not need (an automaton and its allocations per element, a dictionary
// lookup per name, a typed value built and freed per text), several times the cost of reading the
// bytes; this one reads them once.
//
// It only vouches: a document it says is valid, libxml2 finds valid too. Whatever it cannot vouch
// for (a fault, or anything it does not take apart: a comment, CDATA, an attribute below the root,
// an entity it does not know, a value whose lexical form it does not read with certainty) is left
// to libxml2, whose verdict and message stand. A schema with anything outside what it compiles
// (choices, attributes, identity constraints, patterns, ...) gives no quick check at all.

#include <QByteArray>
#include <memory>
#include <string>
#include <string_view>

namespace platform::XmlSchema {

class Snel {
  public:
    // The check for the schema `xsd` (its text); nullptr when the schema has anything it does not
    // compile.
    static std::unique_ptr<Snel> Maak(const QByteArray& xsd);
    ~Snel();

    // The document's next bytes; false from the first byte it cannot vouch for on (the rest is
    // not read).
    bool Lees(std::string_view bytes);
    // The document is complete: true when it vouches for it as valid. Begin starts a new one.
    bool Einde();
    void Begin();

    struct Schema;
    struct Staat;

  private:
    Snel() = default;
    std::shared_ptr<const Schema> schema_;
    std::unique_ptr<Staat> s_;
};

// Whether the quick check of `xsd` vouches for `document` as valid (false too without a quick
// check for the schema).
bool SnelGeldig(const QByteArray& xsd, std::string_view document);

// Whether `t` is a day as an xs:date without a zone writes it ("2024-02-29"): a year of four
// digits from 0001, a month, and a day the month has in that year.
bool GeldigeDag(std::string_view t);

} // namespace platform::XmlSchema
