#pragma once
// The rules of the two master-data documents, kept in one place for both of their readers: the
// game's import, which refuses a document that breaks any of them before it writes anything, and
// the designer's `zururiva-master --check FILE`, which says so before the document ships.
//
// A master-data document must hold, for every master table (GameTables.h), a non-empty array of
// rows with every column as a string; whole numbers inside the range the code that reads them
// can hold (server/masterdata/README.md lists each range beside the screen that reads it); ids
// 1, 2, 3 ...; tags matching the ids; every reference resolving; and the limits the visitor
// selection, the shell gifts and the tutorials rely on. A version document must hold an entry for
// this build's version.
//
// Each real error is reported once: rows that break the shape are reported alone, and the checks
// of what the rows say only run on rows of the right shape.

#include "data/Row.h"

#include <map>
#include <string>
#include <vector>

namespace picojson { class value; }

class MasterDataChecker {
public:
    using Tables = std::map<std::string, std::vector<Row>>;   // table name -> rows in column order

    struct Result {
        std::vector<std::string> errors;    // the document must not be imported nor shipped
        std::vector<std::string> warnings;  // allowed, but probably not meant
        Tables tables;                      // the master tables the document names, when ok()
        bool ok() const { return errors.empty(); }
    };

    // Either kind of document, told apart by its "master" key.
    static Result check(const std::string& text);
    // The master-data document on its own, as it ships: every master table must be in it.
    static Result checkMasterData(const std::string& text);
    // The master-data document as the import applies it: a master table the document leaves out
    // keeps its stored rows, which are checked together with the document's.
    static Result checkMasterData(const std::string& text, const Tables& stored);
    // The version document.
    static Result checkVersions(const std::string& text);

    // One JSON value with nothing but blanks after it, as the game reads both documents: an empty
    // text, or the reason the text is not such a document.
    static std::string parse(const std::string& text, picojson::value& document);
};
