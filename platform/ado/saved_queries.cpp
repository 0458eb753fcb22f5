#include "platform/ado/saved_queries.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>
#include <cctype>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/ado/jet_sql.h"
#include "platform/ado/reader/copy_names.h"
#include "platform/base/run_time_error.h"

namespace savedqueries {
namespace {

constexpr const char* kRefused = "vxa_consultas_rechazadas";

// The catalogue's rows: what each one holds depends on its attribute.
enum Attribute {
  kType = 1,       // flag: the query's kind
  kParameter = 2,  // name1: a declared parameter
  kOptions = 3,    // flag: DISTINCT, TOP..., name1: TOP's count
  kRemote = 4,     // a source in another database
  kSource = 5,     // name1: table or query, name2: alias, expression: another database
  kColumn = 6,     // expression, name1: alias
  kJoin = 7,       // name1 and name2 joined on expression; flag 1 inner, 2 left, 3 right
  kWhere = 8,
  kGroupBy = 9,
  kHaving = 10,
  kOrderBy = 11,  // name1 "D": descending
};

enum Kind {
  kSelect = 1,
  kMakeTable = 2,
  kAppend = 3,
  kUpdate = 4,
  kDelete = 5,
  kCrosstab = 6,
  kDefinition = 7,
  kPassThrough = 8,
  kUnion = 9
};

enum Option { kAllFields = 1, kDistinct = 2, kDistinctRow = 8, kTop = 16, kPercent = 32 };

struct Row {
  int attribute = 0;
  QString name1, name2, expression;
  int flag = 0;
};

struct Stored {
  QString name;
  QVector<Row> rows;
};

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

QString text(sqlite3_stmt* st, int col) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
}

QString quoted(const QString& name) {
  QString n = name;
  n.replace('"', QLatin1String("\"\""));
  return '"' + n + '"';
}

bool run(sqlite3* db, const QString& sql) {
  return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// While a view is made of a text from the file, nothing else may be done: no second statement,
// no attached file, no change to the copy.
int viewOnly(void*, int action, const char* object, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
      return object && std::strcmp(object, "sqlite_temp_master") == 0 ? SQLITE_OK : SQLITE_DENY;
    default: return SQLITE_DENY;
  }
}

bool createView(sqlite3* db, const QString& name, const QString& select) {
  const QByteArray sql = QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoted(name), select).toUtf8();
  sqlite3_set_authorizer(db, viewOnly, nullptr);
  Statement st;
  const char* tail = nullptr;
  bool made = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st.stmt, &tail) == SQLITE_OK && st.stmt;
  for (const char* p = tail; made && p && p < sql.constData() + sql.size(); ++p)
    made = std::isspace(static_cast<unsigned char>(*p)) || *p == ';';
  made = made && sqlite3_step(st.stmt) == SQLITE_DONE;
  sqlite3_set_authorizer(db, nullptr, nullptr);
  return made;
}

QVector<Stored> readCatalogue(sqlite3* db) {
  QVector<Stored> out;
  const QByteArray sql =
      QByteArray("SELECT q.nombre, r.Attribute, r.Name1, r.Name2, r.Expression, r.Flag FROM ") +
      mdbcopy::kQueryNames + " q LEFT JOIN " + mdbcopy::kQueryRows +
      " r ON r.ObjectId = q.id ORDER BY q.rowid, r.rowid";
  Statement st;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) {
    const QString name = text(st.stmt, 0);
    if (out.isEmpty() || out.last().name != name) out.append({name, {}});
    if (sqlite3_column_type(st.stmt, 1) == SQLITE_NULL) continue;
    out.last().rows.append({sqlite3_column_int(st.stmt, 1), text(st.stmt, 2), text(st.stmt, 3),
                            text(st.stmt, 4), sqlite3_column_int(st.stmt, 5)});
  }
  return out;
}

int kindOf(const Stored& q) {
  for (const Row& r : q.rows)
    if (r.attribute == kType) return r.flag;
  return 0;
}

QString message(const QString& name, int kind) {
  QString why;
  switch (kind) {
    case kCrosstab:
      why = QStringLiteral("es una consulta de referencias cruzadas, que no se puede leer como tabla");
      break;
    case kUnion: why = QStringLiteral("es una consulta de unión, que no se puede leer como tabla"); break;
    case kMakeTable:
    case kAppend:
    case kUpdate:
    case kDelete: why = QStringLiteral("es una consulta de acción, que no se ejecuta"); break;
    case kDefinition:
      why = QStringLiteral("es una consulta de definición de datos, que no se ejecuta");
      break;
    case kPassThrough: why = QStringLiteral("es una consulta de paso a través, que no se ejecuta"); break;
    case -1: why = QStringLiteral("pide parámetros, que no se pueden dar al leerla como tabla"); break;
    default: why = QStringLiteral("no se puede leer como tabla: su texto no se puede reconstruir"); break;
  }
  return QStringLiteral("La consulta '%1' %2.").arg(name, why);
}

QString bracketed(const QString& name) { return '[' + name + ']'; }

// Whether an output expression names the source `ref` (alias or table) as a qualifier.
bool qualifies(const QString& expression, const QString& ref) {
  const QRegularExpression re(
      QStringLiteral("(^|[^\\w\\]])(\\[%1\\]|%1)\\.").arg(QRegularExpression::escape(ref)),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return re.match(expression).hasMatch();
}

// Names in brackets that no qualifier precedes: fields of whichever source holds them.
QStringList unqualifiedNames(const QString& expression) {
  static const QRegularExpression re(QStringLiteral("(^|[^.!\\]])\\[([^\\]]+)\\](?![.!])"));
  QStringList out;
  for (auto it = re.globalMatch(expression); it.hasNext();) out << it.next().captured(2);
  return out;
}

QStringList columnsOf(sqlite3* db, const QString& table, const CopyTable& copy) {
  if (copy) copy(table);
  QStringList out;
  Statement st;
  const QByteArray sql = ("PRAGMA main.table_info(" + quoted(table) + ")").toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) out << text(st.stmt, 1);
  return out;
}

// The Jet SQL of a select query; nothing when its rows cannot be rebuilt faithfully.
std::optional<QString> selectText(sqlite3* db, const Stored& q, const CopyTable& copy) {
  struct Source {
    QString ref;  // how the query's expressions name it
    QString table;
    QString from;
  };
  QVector<Source> sources;
  QStringList columns, where, groupBy, having, orderBy;
  struct Join {
    QString left, right;
    int flag;
    QStringList on;
  };
  QVector<Join> joins;
  int options = 0;
  QString top;
  for (const Row& r : q.rows) {
    switch (r.attribute) {
      case kType:
      case 0:
      case 255: break;
      case kOptions:
        options = r.flag;
        top = r.name1;
        break;
      case kSource:
        if (r.name1.isEmpty() || !r.expression.isEmpty()) return std::nullopt;
        sources.append({r.name2.isEmpty() ? r.name1 : r.name2, r.name1,
                        bracketed(r.name1) + (r.name2.isEmpty() ? QString() : " AS " + bracketed(r.name2))});
        break;
      case kColumn:
        if (r.expression.isEmpty() || r.flag != 0) return std::nullopt;
        columns << r.expression + (r.name1.isEmpty() ? QString() : " AS " + bracketed(r.name1));
        break;
      case kJoin: {
        if (r.flag < 1 || r.flag > 3 || r.expression.isEmpty()) return std::nullopt;
        // Two rows joining the same pair the same way are one join on both conditions.
        bool merged = false;
        for (Join& j : joins)
          if (j.left.compare(r.name1, Qt::CaseInsensitive) == 0 &&
              j.right.compare(r.name2, Qt::CaseInsensitive) == 0 && j.flag == r.flag) {
            j.on << r.expression;
            merged = true;
          }
        if (!merged) joins.append({r.name1, r.name2, r.flag, {r.expression}});
        break;
      }
      case kWhere: where << r.expression; break;
      case kGroupBy:
        if (r.flag != 0) return std::nullopt;
        groupBy << r.expression;
        break;
      case kHaving: having << r.expression; break;
      case kOrderBy: orderBy << r.expression + (r.name1 == QLatin1String("D") ? " DESC" : ""); break;
      default: return std::nullopt;  // parameters, other databases, what we do not know
    }
  }
  if (sources.isEmpty() || (options & kPercent)) return std::nullopt;
  if (options & kAllFields) columns << QStringLiteral("*");
  if (columns.isEmpty() || where.size() > 1 || having.size() > 1) return std::nullopt;

  // DISTINCTROW keeps one row per records of the sources whose fields are shown: the same rows
  // as a plain SELECT while every source shows a field, else one group per those records' row
  // ids. A totals query shows no record: there it has no effect.
  QStringList recordGroups;
  if ((options & kDistinctRow) && sources.size() > 1 && groupBy.isEmpty() && !columns.contains("*")) {
    QStringList loose;
    for (const QString& c : columns) loose << unqualifiedNames(c);
    bool partial = false;
    for (const Source& s : sources) {
      bool shown = false;
      for (const QString& c : columns) shown = shown || qualifies(c, s.ref);
      const QStringList own = columnsOf(db, s.table, copy);
      for (const QString& n : loose) shown = shown || own.contains(n, Qt::CaseInsensitive);
      if (!shown) {
        partial = true;
        continue;
      }
      // A saved query has no records of its own to tell apart.
      recordGroups << (own.isEmpty() ? QString() : bracketed(s.ref) + QStringLiteral(".rowid"));
    }
    if (!partial) recordGroups.clear();
    if (partial && (recordGroups.isEmpty() || recordGroups.contains(QString()) || !having.isEmpty()))
      return std::nullopt;
  }

  // Joined sources nest left to right, as the design grid saved them.
  struct Group {
    QStringList refs;
    QString from;
  };
  QVector<Group> groups;
  for (const Source& s : sources) groups.append({{s.ref}, s.from});
  auto groupOf = [&](const QString& ref) {
    for (int i = 0; i < groups.size(); ++i)
      if (groups[i].refs.contains(ref, Qt::CaseInsensitive)) return i;
    return -1;
  };
  for (const Join& j : joins) {
    const int l = groupOf(j.left), r = groupOf(j.right);
    if (l < 0 || r < 0 || l == r) return std::nullopt;
    static const char* const how[] = {"", " INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN "};
    QStringList on;
    for (const QString& c : j.on) on << '(' + c + ')';
    groups[l].from = '(' + groups[l].from + how[j.flag] + groups[r].from + " ON " + on.join(" AND ") + ')';
    groups[l].refs << groups[r].refs;
    groups.remove(r);
  }
  QStringList from;
  for (const Group& g : groups) from << g.from;

  QString sql = QStringLiteral("SELECT ");
  if (options & kDistinct) sql += QStringLiteral("DISTINCT ");
  if (options & kTop) {
    bool ok = false;
    if (top.toInt(&ok) <= 0 || !ok) return std::nullopt;
    sql += QStringLiteral("TOP ") + top + ' ';
  }
  sql += columns.join(", ") + QStringLiteral(" FROM ") + from.join(", ");
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.first();
  if (!groupBy.isEmpty()) sql += QStringLiteral(" GROUP BY ") + groupBy.join(", ");
  if (!recordGroups.isEmpty()) sql += QStringLiteral(" GROUP BY ") + recordGroups.join(", ");
  if (!having.isEmpty()) sql += QStringLiteral(" HAVING ") + having.first();
  if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy.join(", ");
  return sql;
}

bool readsBack(sqlite3* db, const QString& view, const CopyTable& copy) {
  const QByteArray sql = ("SELECT * FROM temp." + quoted(view)).toUtf8();
  for (;;) {
    Statement st;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) == SQLITE_OK) return true;
    // A table of the file the view reads, not copied yet: copied, and the view read again.
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    if (!copy || !why.startsWith(QLatin1String("no such table: ")) || !copy(why.mid(15))) return false;
  }
}

}  // namespace

QStringList sourceNames(sqlite3* db) {
  QStringList out;
  for (const Stored& q : readCatalogue(db))
    for (const Row& r : q.rows)
      if (r.attribute == kSource && !r.name1.isEmpty() && r.expression.isEmpty() &&
          !out.contains(r.name1, Qt::CaseInsensitive))
        out << r.name1;
  return out;
}

QVector<Query> offer(sqlite3* db, const CopyTable& copy) {
  const QVector<Stored> stored = readCatalogue(db);
  QVector<Query> out;
  if (stored.isEmpty()) return out;
  run(db, QStringLiteral("CREATE TEMP TABLE %1 (nombre TEXT, mensaje TEXT)").arg(kRefused));
  QStringList refused;
  QStringList messages;
  auto refuse = [&](const QString& name, const QString& why) {
    refused << name;
    messages << why;
  };
  for (const Stored& q : stored) {
    Query query;
    query.name = q.name;
    const int kind = kindOf(q);
    query.givesRows = kind == kSelect || kind == kCrosstab || kind == kUnion;
    bool parameters = false;
    for (const Row& r : q.rows) parameters = parameters || r.attribute == kParameter;
    if (kind != kSelect) {
      refuse(q.name, message(q.name, kind));
    } else if (parameters) {
      refuse(q.name, message(q.name, -1));
    } else if (const std::optional<QString> jet = selectText(db, q, copy)) {
      try {
        query.offered = createView(db, q.name, jetsql::toSqlite(*jet));
      } catch (const RunTimeError&) {
      }
      if (!query.offered) refuse(q.name, message(q.name, 0));
    } else {
      refuse(q.name, message(q.name, 0));
    }
    out.append(query);
  }
  // A view binds its names when it is read: one that cannot be read (an unknown function, a field
  // or query that is not there) is dropped, and so, in turn, are the views that read it.
  for (bool again = true; again;) {
    again = false;
    for (Query& q : out) {
      if (!q.offered || readsBack(db, q.name, copy)) continue;
      run(db, "DROP VIEW temp." + quoted(q.name));
      q.offered = false;
      refuse(q.name, message(q.name, 0));
      again = true;
    }
  }
  // The file's tables each query reads, through the queries it reads.
  std::function<void(const QString&, QStringList&, QSet<QString>&)> collect =
      [&](const QString& name, QStringList& tables, QSet<QString>& seen) {
        if (seen.contains(name.toLower())) return;
        seen.insert(name.toLower());
        for (const Stored& q : stored) {
          if (q.name.compare(name, Qt::CaseInsensitive) != 0) continue;
          for (const Row& r : q.rows)
            if (r.attribute == kSource && !r.name1.isEmpty()) {
              bool isQuery = false;
              for (const Stored& other : stored)
                isQuery = isQuery || other.name.compare(r.name1, Qt::CaseInsensitive) == 0;
              if (isQuery)
                collect(r.name1, tables, seen);
              else if (!tables.contains(r.name1, Qt::CaseInsensitive))
                tables << r.name1;
            }
        }
      };
  for (Query& q : out) {
    QSet<QString> seen;
    collect(q.name, q.tables, seen);
  }
  Statement st;
  const QByteArray sql = QStringLiteral("INSERT INTO temp.%1 VALUES (?, ?)").arg(kRefused).toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) == SQLITE_OK) {
    for (int i = 0; i < refused.size(); ++i) {
      const QByteArray n = refused[i].toUtf8(), m = messages[i].toUtf8();
      sqlite3_bind_text(st.stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
      sqlite3_bind_text(st.stmt, 2, m.constData(), m.size(), SQLITE_TRANSIENT);
      sqlite3_step(st.stmt);
      sqlite3_reset(st.stmt);
    }
  }
  return out;
}

QString refusal(sqlite3* db, const QString& name) {
  Statement st;
  const QByteArray sql =
      QStringLiteral("SELECT mensaje FROM temp.%1 WHERE nombre = ?1 COLLATE NOCASE").arg(kRefused).toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return {};
  const QByteArray n = name.toUtf8();
  sqlite3_bind_text(st.stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
  return sqlite3_step(st.stmt) == SQLITE_ROW ? text(st.stmt, 0) : QString();
}

}  // namespace savedqueries
