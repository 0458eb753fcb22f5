#pragma once

// Copies the user tables of an Access (Jet 3, Jet 4, ACE) file into a SQLite database, reading
// around the faults of libmdb 1.0: dates are taken from their raw 8-byte value, memo fields are
// read whole, row counts come from the rows themselves. Knows nothing of Qt or of the viewer.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ado/reader/copy_names.h"
#include "platform/ado/reader/jet_dates.h"

struct sqlite3;

namespace mdbcopy {

// The file is not an Access database or is damaged; what() says why (English, for the log),
// `table` which table, when the damage lies in one.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
  std::string table;
};

struct Stats {
  long tables = 0;
  long rows = 0;
};

// Declared column types of the copies; Recordset maps them to ADO type codes.
//   TEXT(n) LONGTEXT LONG SHORT BYTE SINGLE DOUBLE CURRENCY DECIMAL(p,s) DATETIME BIT
//   BINARY(n) LONGBINARY GUID
// Text columns carry COLLATE JET, which the connection registers. Dates are stored as the text
// "YYYY-MM-DD HH:MM:SS", Booleans as -1/0.

// Registers a stand-in JET collation (plain binary) so that tables can be created on a bare
// connection; the data layer replaces it with the real one.
void registerPlaceholderCollation(sqlite3* db);

// Copies every user table of the Access file and its query catalogue (or only the tables named in
// `only`, when given).
// `bytes` and `size` hold the whole file. `bindSize`, when not 0, replaces libmdb's text buffer
// size (tests use a small one to show that long texts still come whole). `progress`, when
// given, is called after every table and every few thousand rows. Throws Damaged.
Stats copyBuffer(const void* bytes, size_t size, sqlite3* dest,
                 const std::vector<std::string>* only = nullptr, size_t bindSize = 0,
                 void (*progress)() = nullptr);

// The user tables of the Access file, in the catalog's order (table kTableList, column nombre),
// and its query catalogue, without the tables' rows. Throws Damaged.
void copyCatalog(const void* bytes, size_t size, sqlite3* dest, void (*progress)() = nullptr);

}  // namespace mdbcopy
