#pragma once
// Checks a master-data document or a version document before it is shipped: the shape the game
// imports (every column present as a string), every reference resolving, the tags matching the
// ids, and the limits the visitor selection and the shell gifts rely on (lists never empty,
// threshold tables covering every value that can occur, stay times of at least one minute).
// The designer runs it as `zururiva-master --check FILE`.

#include <string>
#include <vector>

class DocumentChecker {
public:
    struct Result {
        std::vector<std::string> errors;    // the document must not ship
        std::vector<std::string> warnings;  // allowed, but probably not meant
        bool ok() const { return errors.empty(); }
    };

    static Result check(const std::string& text);         // either kind, told apart by the "master" key
    static Result checkMasterData(const std::string& text);  // the master-data document
    static Result checkVersions(const std::string& text);    // the version document
};
