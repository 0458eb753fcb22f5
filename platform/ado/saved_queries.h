#pragma once

// The saved queries of an Access file, as the engine offered them: each select query answers
// under its name like a table. Their SQL is rebuilt from the query catalogue that the Access
// reader copies (copy_names.h), rewritten by jet_sql and kept as a temporary view of the copy; the
// other kinds, and queries that cannot be rebuilt, keep a message that names them instead.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct sqlite3;

namespace savedqueries {

struct Query {
  QString name;
  // The file's tables it reads, through the saved queries it reads (tables named only inside a
  // subquery of an expression are not listed).
  QStringList tables;
  bool offered = false;
  // Select, crosstab and union queries answer rows; action, pass-through and data-definition
  // queries do not.
  bool givesRows = false;
};

// Copies a table of the file not in the copy yet (tables are copied on first use); whether it did.
using CopyTable = std::function<bool(const QString& table)>;

// The names the saved queries read from (tables and queries of the file; not those of another
// database), in the catalogue's order: for copying the tables first, in one go.
QStringList sourceNames(sqlite3* db);

// Reads the catalogue of the copy, makes a view of every select query it can rebuild and keeps
// the message of the others. Runs before the copy is made read-only. `copy` brings in the tables
// a query's text needs before its columns are looked at and its view is read back.
QVector<Query> offer(sqlite3* db, const CopyTable& copy = {});

// The message for asking for a saved query that is not offered; empty when `name` is none.
QString refusal(sqlite3* db, const QString& name);

}  // namespace savedqueries
