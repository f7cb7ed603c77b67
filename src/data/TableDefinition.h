#pragma once
// A table of the game database written down as data: its name, whose rows it holds, and its
// columns in order with their types. Header-only and free of game code, so that the accessors,
// the master-data import and the master-data server's checker all read the same list
// (GameTables.h holds every table of the game).
//
// Every table and column also names the schema version that brought it (`since`, 1 for what the
// first release wrote). A file at version v holds exactly the tables and columns with since <= v;
// the upgrade step to a version (data/UpgradeSteps.cpp) adds what that version brought.

#include <cstddef>
#include <cstring>

struct TableColumn {
    // The SQL type texts the tables use.
    static constexpr const char* kIdType = "INTEGER PRIMARY KEY NOT NULL";   // always and only for `id`
    static constexpr const char* kIntegerType = "INTEGER NOT NULL";
    static constexpr const char* kTextType = "TEXT NOT NULL";
    static constexpr const char* kRealType = "REAL NOT NULL";                // for loading only; no table uses it

    enum Kind {
        Id,          // column 0 of every table
        Integer,     // a whole number
        Text,        // a text, or a list of numbers written as text
        ShownText,   // a text shown to the player as it stands (the parameters' messages)
    };

    const char* name;
    Kind kind;
    int since = 1;   // the schema version that added the column

    constexpr const char* type() const {   // the SQL type text of the column
        return kind == Id ? kIdType : kind == Integer ? kIntegerType : kTextType;
    }
    constexpr bool isInteger() const { return kind == Id || kind == Integer; }
};

struct TableDefinition {
    enum Owner {
        Master,    // game content, rebuilt from the downloaded master-data document
        Version,   // the version state of the master data (table `master`), kept by the game itself
        Player,    // the player's progress; a downloaded document never touches it
    };

    template <std::size_t N>
    constexpr TableDefinition(const char* tableName, Owner tableOwner, const TableColumn (&tableColumns)[N],
                              int sinceVersion = 1)
        : name(tableName), owner(tableOwner), columns(tableColumns), columnCount(N), since(sinceVersion) {}

    const char* name;
    Owner owner;
    const TableColumn* columns;   // in declaration order; columns[0] is `id`
    std::size_t columnCount;
    int since;                    // the schema version that added the table

    constexpr const TableColumn* begin() const { return columns; }
    constexpr const TableColumn* end() const { return columns + columnCount; }
    constexpr std::size_t size() const { return columnCount; }
    constexpr std::size_t count(TableColumn::Kind kind) const {   // columns of that kind
        std::size_t n = 0;
        for (const auto& column : *this) n += column.kind == kind ? 1 : 0;
        return n;
    }
    bool is(const char* tableName) const { return std::strcmp(name, tableName) == 0; }
};
