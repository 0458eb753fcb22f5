#include "platform/ado/reader/mdb_copy.h"

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace mdbcopy {
namespace {

// The extended date/time kind (Access 2016), unknown to libmdb.
constexpr int kExtendedDate = 0x14;
// MSysObjects' type of a saved query.
constexpr long kQueryObject = 5;

struct MdbCloser {
  void operator()(MdbHandle* m) const { mdb_close(m); }
};
struct TableCloser {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
struct StmtCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
struct GFree {
  void operator()(char* p) const { g_free(p); }
};

std::string quoted(const char* name) {
  std::string out = "\"";
  for (const char* p = name; *p; ++p) {
    if (*p == '"') out += '"';
    out += *p;
  }
  return out + "\"";
}

void exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err ? err : "sqlite error";
    sqlite3_free(err);
    throw Damaged("cannot build the copy: " + why);
  }
}

std::string declaredType(const MdbColumn* col) {
  switch (col->col_type) {
    case MDB_BOOL: return "BIT";
    case MDB_BYTE: return "BYTE";
    case MDB_INT: return "SHORT";
    case MDB_LONGINT: return "LONG";
    case MDB_MONEY: return "CURRENCY";
    case MDB_FLOAT: return "SINGLE";
    case MDB_DOUBLE: return "DOUBLE";
    case MDB_DATETIME:
    case kExtendedDate: return "DATETIME";
    case MDB_BINARY: return "BINARY(" + std::to_string(col->col_size) + ")";
    case MDB_OLE: return "LONGBINARY";
    case MDB_MEMO: return "LONGTEXT COLLATE JET";
    case MDB_REPID: return "GUID";
    case MDB_NUMERIC:
      // libmdb 1.0 fills col_prec with the scale and col_scale with the precision.
      return "DECIMAL(" + std::to_string(col->col_scale) + "," + std::to_string(col->col_prec) + ")";
    case MDB_TEXT:
    default: {
      // Jet 4 and ACE store two bytes per character.
      const int chars =
          (IS_JET3(col->table->entry->mdb) || col->col_type != MDB_TEXT) ? col->col_size : col->col_size / 2;
      return "TEXT(" + std::to_string(chars > 0 ? chars : 255) + ") COLLATE JET";
    }
  }
}

// Shortest decimal text that reads back as the same float: what the user saw in Access.
double singleValue(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

// Reads a page of the table into libmdb's page buffer. libmdb skips a page of the map that
// is not one of the table's data pages (with a warning only), which loses its rows.
void readDataPage(MdbHandle* mdb, size_t fileSize, MdbTableDef* table, unsigned long pg) {
  const size_t pgSize = static_cast<size_t>(mdb->fmt->pg_size);
  if (pg == 0 || pg >= fileSize / pgSize || mdb_read_pg(mdb, pg) != static_cast<ssize_t>(pgSize))
    throw Damaged("data page " + std::to_string(pg) + " outside the file");
  if (mdb->pg_buf[0] != 0x01 ||
      static_cast<uint32_t>(mdb_get_int32(mdb->pg_buf, 4)) != table->entry->table_pg)
    throw Damaged("page " + std::to_string(pg) + " of the map is not a data page of the table");
}

unsigned rowEntry(const MdbHandle* mdb, unsigned r) {
  const unsigned at = mdb->fmt->row_count_offset + 2 + 2 * r;
  return mdb->pg_buf[at] | (mdb->pg_buf[at + 1] << 8);
}

// Every live row of the table in stored order: the map's pages in turn and each page's rows in
// turn. A row that outgrew its page leaves a pointer (flag 0x4000) where it stood and lives on
// an overflow page marked 0x8000; it is read at its pointer and skipped where it lives.
// Both flags: deleted.
template <class Row>
void forEachRow(MdbHandle* mdb, size_t fileSize, MdbTableDef* table, Row&& row) {
  constexpr unsigned kPointer = 0x4000, kMoved = 0x8000, kOffset = 0x1fff;
  const unsigned pgSize = static_cast<unsigned>(mdb->fmt->pg_size);
  const unsigned maxRows = (pgSize - mdb->fmt->row_count_offset - 2) / 2;
  // libmdb reads nothing from a table whose stored row count is 0; the rows decide.
  if (table->num_rows == 0) table->num_rows = 1;
  auto rowsOnPage = [&] {
    const unsigned n =
        mdb->pg_buf[mdb->fmt->row_count_offset] | (mdb->pg_buf[mdb->fmt->row_count_offset + 1] << 8);
    if (n > maxRows) throw Damaged("bad row count on a data page");
    return n;
  };
  long moved = 0, followed = 0;
  long previous = 0;
  for (;;) {
    const long pg = mdb_map_find_next(mdb, table->usage_map, static_cast<unsigned>(table->map_sz),
                                      static_cast<guint32>(previous));
    if (pg == 0) break;
    if (pg < 0 || pg <= previous) throw Damaged("unreadable page map");
    previous = pg;
    readDataPage(mdb, fileSize, table, static_cast<unsigned long>(pg));
    const unsigned n = rowsOnPage();
    for (unsigned r = 0; r < n; ++r) {
      const unsigned e = rowEntry(mdb, r);
      if ((e & (kPointer | kMoved)) == (kPointer | kMoved)) continue;
      if (e & kMoved) {
        ++moved;
        continue;
      }
      if (!(e & kPointer)) {
        if (!mdb_read_row(table, r)) throw Damaged("unreadable row on page " + std::to_string(pg));
        row();
        continue;
      }
      // Follow the pointer: one byte of row number, three of page number.
      unsigned at = e & kOffset, targetRow = 0;
      for (int hops = 0;; ++hops) {
        if (hops > 4 || at + 4 > pgSize) throw Damaged("bad overflow pointer on page " + std::to_string(pg));
        const unsigned char* p = mdb->pg_buf + at;
        targetRow = p[0];
        const unsigned long targetPg = p[1] | (p[2] << 8) | (static_cast<unsigned long>(p[3]) << 16);
        readDataPage(mdb, fileSize, table, targetPg);
        if (targetRow >= rowsOnPage()) throw Damaged("overflow pointer past the rows of its page");
        const unsigned te = rowEntry(mdb, targetRow);
        if ((te & (kPointer | kMoved)) != kPointer) {
          if (!(te & kMoved)) throw Damaged("overflow pointer to a row not moved");
          break;
        }
        at = te & kOffset;
      }
      if (!mdb_read_row(table, targetRow)) throw Damaged("unreadable moved row");
      ++followed;
      row();
      readDataPage(mdb, fileSize, table, static_cast<unsigned long>(pg));
    }
  }
  // A moved row whose pointer was lost would vanish from the table.
  if (moved != followed) throw Damaged("moved rows without their pointers");
}

// A calculated column whose stored result we cannot tell the kind of.
struct Undecodable {
  std::string column;
};

class TableCopier {
 public:
  TableCopier(MdbHandle* mdb, sqlite3* db, size_t fileSize, void (*progress)())
      : mdb_(mdb), db_(db), fileSize_(fileSize), progress_(progress) {}

  // A column found undecodable midway is refused and the table copied again without it.
  long copy(MdbCatalogEntry* entry) {
    std::vector<std::string> refused;
    for (;;) {
      try {
        return copyOnce(entry, refused);
      } catch (const Undecodable& u) {
        if (std::find(refused.begin(), refused.end(), u.column) != refused.end())
          throw Damaged("column refused twice: " + u.column);
        refused.push_back(u.column);
        exec(db_, "DROP TABLE " + quoted(entry->object_name));
        std::string literal = "'";
        for (const char* c = entry->object_name; *c; ++c)
          literal += *c == '\'' ? std::string("''") : std::string(1, *c);
        exec(db_,
             "CREATE TABLE IF NOT EXISTS " + std::string(kRefusedColumns) + " (tabla TEXT, columna TEXT)");
        exec(db_, "DELETE FROM " + std::string(kRefusedColumns) + " WHERE tabla = " + literal + "'");
      }
    }
  }

  long copyOnce(MdbCatalogEntry* entry, const std::vector<std::string>& refused) {
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (!table) throw Damaged(std::string("cannot read the definition of table ") + entry->object_name);
    // libmdb walks the usage map without looking whether it could read it.
    if (!table->usage_map || table->map_sz < 2)
      throw Damaged(std::string("no page map for table ") + entry->object_name);
    if (!mdb_read_columns(table.get()) || !table->columns)
      throw Damaged(std::string("cannot read the columns of table ") + entry->object_name);
    const unsigned ncols = table->num_cols;
    if (ncols == 0 || ncols > MDB_MAX_COLS || table->columns->len != ncols)
      throw Damaged(std::string("bad column list in table ") + entry->object_name);

    std::string create = "CREATE TABLE " + quoted(entry->object_name) + " (";
    std::string insert = "INSERT INTO " + quoted(entry->object_name) + " VALUES (";
    // Columns of a kind we cannot decode stay out of the copy, listed by name instead.
    std::vector<MdbColumn*> cols;
    const std::vector<int> calculated = calculatedColumns(table.get());
    calculated_.clear();
    for (unsigned i = 0; i < ncols; ++i) {
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
      const bool calc = std::find(calculated.begin(), calculated.end(), col->col_num) != calculated.end();
      // A calculated long text keeps its value on long-value pages: not decoded.
      if (!readable(col->col_type) || std::find(refused.begin(), refused.end(), col->name) != refused.end() ||
          (calc && (col->col_type == MDB_MEMO || col->col_type == MDB_OLE ||
                    (col->col_type == MDB_TEXT && col->col_size == 0)))) {
        refuse(entry->object_name, col->name);
        continue;
      }
      if (!cols.empty()) {
        create += ", ";
        insert += ",";
      }
      cols.push_back(col);
      calculated_.push_back(calc);
      create += quoted(col->name) + " " + declaredType(col);
      insert += "?";
    }
    if (cols.empty()) return 0;
    create += ")";
    insert += ")";
    exec(db_, create);

    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK)
      throw Damaged(std::string("cannot prepare the copy of ") + entry->object_name);
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);

    // Only Booleans are bound: every other value is read from the row itself.
    std::vector<std::vector<char>> boolBuf(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
      if (cols[i]->col_type == MDB_BOOL) {
        boolBuf[i].assign(mdb_->bind_size + 1, 0);
        // libmdb numbers columns from 1 in the table's order.
        for (unsigned k = 0; k < ncols; ++k)
          if (g_ptr_array_index(table->columns, k) == cols[i])
            mdb_bind_column(table.get(), static_cast<int>(k) + 1, boolBuf[i].data(), nullptr);
      }
    }

    long rows = 0;
    // A table cannot hold more rows than its file has bytes; a looping page chain can.
    const long maxRows = static_cast<long>(fileSize_ / 2) + 16;
    forEachRow(mdb_, fileSize_, table.get(), [&] {
      if (++rows > maxRows) throw Damaged(std::string("endless rows in table ") + entry->object_name);
      if (progress_ && rows % 4096 == 0) progress_();
      for (size_t i = 0; i < cols.size(); ++i)
        bindValue(stmt.get(), static_cast<int>(i) + 1, cols[i], boolBuf[i], calculated_[i]);
      if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        throw Damaged(std::string("cannot store a row of ") + entry->object_name + ": " +
                      sqlite3_errmsg(db_));
      sqlite3_reset(stmt.get());
    });
    return rows;
  }

 private:
  // Attachments, multi-valued and version-history fields (complex), and kinds newer than
  // libmdb knows, have no value of their own in the row.
  static bool readable(int type) {
    switch (type) {
      case MDB_BOOL:
      case MDB_BYTE:
      case MDB_INT:
      case MDB_LONGINT:
      case MDB_MONEY:
      case MDB_FLOAT:
      case MDB_DOUBLE:
      case MDB_DATETIME:
      case MDB_BINARY:
      case MDB_TEXT:
      case MDB_OLE:
      case MDB_MEMO:
      case MDB_REPID:
      case MDB_NUMERIC:
      case kExtendedDate: return true;
      default: return false;
    }
  }

  void refuse(const char* table, const char* column) {
    exec(db_, "CREATE TABLE IF NOT EXISTS " + std::string(kRefusedColumns) + " (tabla TEXT, columna TEXT)");
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "INSERT INTO " + std::string(kRefusedColumns) + " VALUES (?, ?)";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
      throw Damaged("cannot list a refused column");
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);
    sqlite3_bind_text(raw, 1, table, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, column, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) throw Damaged("cannot list a refused column");
  }

  const unsigned char* raw(const MdbColumn* col, int need) const {
    const int start = col->cur_value_start;
    const int len = col->cur_value_len;
    if (start < 0 || len < 0 || start + len > static_cast<int>(mdb_->fmt->pg_size))
      throw Damaged(std::string("value out of its page in column ") + col->name);
    if (need >= 0 && len != need) throw Damaged(std::string("bad value size in column ") + col->name);
    return mdb_->pg_buf + start;
  }

  void bindText(sqlite3_stmt* st, int i, char* text) {
    std::unique_ptr<char, GFree> owned(text);
    if (!text) throw Damaged("unreadable text");
    sqlite3_bind_text(st, i, text, -1, SQLITE_TRANSIENT);
  }

  void bindValue(sqlite3_stmt* st, int i, MdbColumn* col, const std::vector<char>& boolBuf, bool calculated) {
    if (calculated && col->cur_value_len > 0) {
      // A calculated value: 16 bytes, its length (4), the result as the column's kind stores
      // it, 3 bytes more.
      const unsigned char* p = raw(col, -1);
      if (col->cur_value_len < 20) throw Damaged(std::string("bad calculated value in column ") + col->name);
      uint32_t length;
      std::memcpy(&length, p + 16, 4);
      if (length > static_cast<uint32_t>(col->cur_value_len - 20))
        throw Damaged(std::string("bad calculated value in column ") + col->name);
      col->cur_value_start += 20;
      col->cur_value_len = static_cast<int>(length);
      // An expression over Null stores no result.
      if (length == 0) {
        sqlite3_bind_null(st, i);
        return;
      }
      if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(st, i, length > 0 && p[20] ? -1 : 0);
        return;
      }
      // A decimal result (in a Double or Decimal column): precision, ?, scale, sign, then a 96-bit
      // whole number as three 32-bit words: high, low, middle.
      if (length == 16 && (col->col_type == MDB_DOUBLE || col->col_type == MDB_NUMERIC)) {
        const unsigned char* d = p + 20;
        auto word = [d](int at) {
          uint32_t w;
          std::memcpy(&w, d + at, 4);
          return static_cast<long double>(w);
        };
        const long double whole = (word(4) * 4294967296.0L + word(12)) * 4294967296.0L + word(8);
        const long double v = whole / std::pow(10.0L, static_cast<long double>(d[2]));
        sqlite3_bind_double(st, i, static_cast<double>(d[3] & 0x80 ? -v : v));
        return;
      }
      // A Yes/No expression in a whole-number column keeps one byte (-1 or 0).
      const int size = col->col_type == MDB_INT ? 2 : col->col_type == MDB_LONGINT ? 4 : 0;
      if (size && length >= 1 && static_cast<int>(length) < size) {
        int64_t v = static_cast<int8_t>(p[20 + length - 1]);
        for (int k = static_cast<int>(length) - 2; k >= 0; --k) v = v * 256 + p[20 + k];
        sqlite3_bind_int64(st, i, v);
        return;
      }
      // Other sizes (a Currency result in a Double column, a real one in a Decimal column) are
      // told apart only by the column's properties, which we do not read: refuse the column.
      const int fixed = col->col_type == MDB_BYTE                                     ? 1
                        : col->col_type == MDB_INT                                    ? 2
                        : col->col_type == MDB_LONGINT || col->col_type == MDB_FLOAT  ? 4
                        : col->col_type == MDB_MONEY || col->col_type == MDB_DATETIME ? 8
                        : col->col_type == MDB_TEXT                                   ? -1
                                                                                      : 0;
      if (fixed == 0 || (fixed > 0 && static_cast<int>(length) != fixed)) throw Undecodable{col->name};
    }
    if (col->col_type == MDB_BOOL) {
      sqlite3_bind_int(
          st, i, (boolBuf.data()[0] == '1' || boolBuf.data()[0] == 'T' || boolBuf.data()[0] == 't') ? -1 : 0);
      return;
    }
    if (col->cur_value_len == 0) {
      sqlite3_bind_null(st, i);
      return;
    }
    switch (col->col_type) {
      case MDB_BYTE: sqlite3_bind_int(st, i, raw(col, 1)[0]); break;
      case MDB_INT: {
        int16_t v;
        std::memcpy(&v, raw(col, 2), 2);
        sqlite3_bind_int(st, i, v);
        break;
      }
      case MDB_LONGINT: {
        int32_t v;
        std::memcpy(&v, raw(col, 4), 4);
        sqlite3_bind_int(st, i, v);
        break;
      }
      case MDB_MONEY: {
        int64_t v;
        std::memcpy(&v, raw(col, 8), 8);
        sqlite3_bind_double(st, i, static_cast<double>(v) / 10000.0);
        break;
      }
      case MDB_FLOAT: {
        float v;
        std::memcpy(&v, raw(col, 4), 4);
        if (std::isfinite(v))
          sqlite3_bind_double(st, i, singleValue(v));
        else
          sqlite3_bind_null(st, i);
        break;
      }
      case MDB_DOUBLE: {
        double v;
        std::memcpy(&v, raw(col, 8), 8);
        if (std::isfinite(v))
          sqlite3_bind_double(st, i, v);
        else
          sqlite3_bind_null(st, i);
        break;
      }
      case MDB_DATETIME: {
        double v;
        std::memcpy(&v, raw(col, 8), 8);
        const std::string t = jetDateText(v);
        if (t.empty())
          sqlite3_bind_null(st, i);
        else
          sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      case kExtendedDate: {
        const std::string t = extendedDateText(raw(col, 42), 42);
        if (t.empty()) throw Damaged(std::string("bad extended date in column ") + col->name);
        sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      case MDB_NUMERIC: {
        raw(col, 17);
        std::unique_ptr<char, GFree> s(
            mdb_numeric_to_string(mdb_, col->cur_value_start, col->col_scale, col->col_prec));
        if (!s) throw Damaged("unreadable number");
        sqlite3_bind_double(st, i, std::strtod(s.get(), nullptr));
        break;
      }
      case MDB_REPID: {
        raw(col, 16);
        bindText(st, i, mdb_uuid_to_string(mdb_->pg_buf, col->cur_value_start));
        break;
      }
      case MDB_BINARY: {
        const unsigned char* p = raw(col, -1);
        sqlite3_bind_blob(st, i, p, col->cur_value_len, SQLITE_TRANSIENT);
        break;
      }
      case MDB_OLE: bindLong(st, i, col, true); break;
      case MDB_MEMO: bindLong(st, i, col, false); break;
      case MDB_TEXT:
      default:
        raw(col, -1);
        bindText(
            st, i,
            mdb_col_to_string(mdb_, mdb_->pg_buf, col->cur_value_start, col->col_type, col->cur_value_len));
    }
  }

  // Memo and OLE values: a 12-byte header on the row, the data inline or on long-value pages.
  void bindLong(sqlite3_stmt* st, int i, MdbColumn* col, bool binary) {
    const unsigned char* head = raw(col, -1);
    if (col->cur_value_len < MDB_MEMO_OVERHEAD) throw Damaged(std::string("bad long value in ") + col->name);
    uint32_t declared;
    std::memcpy(&declared, head, 4);
    const uint32_t length = declared & 0x3fffffffu;
    if (length > fileSize_) throw Damaged(std::string("long value larger than the file in ") + col->name);
    checkLongValueChain(col, head);
    if (binary) {
      // libmdb copies up to a page, or MDB_BIND_SIZE bytes, into the bound buffer.
      std::vector<char> buf(std::max<size_t>({mdb_->bind_size, MDB_BIND_SIZE, size_t(mdb_->fmt->pg_size)}) +
                            MDB_MEMO_OVERHEAD);
      std::memcpy(buf.data(), head, MDB_MEMO_OVERHEAD);
      void* saved = col->bind_ptr;
      col->bind_ptr = buf.data();
      size_t size = 0;
      void* data = mdb_ole_read_full(mdb_, col, &size);
      col->bind_ptr = saved;
      if (!data) {
        sqlite3_bind_null(st, i);
        return;
      }
      sqlite3_bind_blob64(st, i, data, size, SQLITE_TRANSIENT);
      free(data);
      return;
    }
    bindText(st, i, convert(col, MDB_MEMO, length));
  }

  // A value on long-value pages is a chain of page rows, each starting with the next one's
  // address. libmdb follows it as long as it goes, growing the value without bound when a damaged
  // chain loops; walked here first, a row met twice or more bytes than the file holds is damage.
  void checkLongValueChain(MdbColumn* col, const unsigned char* head) {
    uint32_t flags, pgRow;
    std::memcpy(&flags, head, 4);
    std::memcpy(&pgRow, head + 4, 4);
    if ((flags & 0xff000000u) != 0) return;  // inline or on one page: no chain
    std::unordered_set<uint32_t> seen;
    size_t total = 0;
    while (pgRow != 0) {
      if (!seen.insert(pgRow).second)
        throw Damaged(std::string("long-value chain meets a page twice in ") + col->name);
      void* buf = nullptr;
      int start = 0;
      size_t len = 0;
      if (mdb_find_pg_row(mdb_, static_cast<int>(pgRow), &buf, &start, &len) != 0)
        return;  // libmdb stops too
      total += len;
      if (len < 4 || start < 0 || size_t(start) + len > size_t(mdb_->fmt->pg_size) || total > fileSize_)
        throw Damaged(std::string("long value longer than the file in ") + col->name);
      std::memcpy(&pgRow, static_cast<const unsigned char*>(buf) + start, 4);
    }
  }

  // libmdb converts text into a buffer of bind_size bytes and cuts what does not fit; make it
  // large enough for this value (UTF-8 needs at most 3 bytes per stored byte).
  char* convert(MdbColumn* col, int type, size_t storedBytes) {
    const size_t saved = mdb_->bind_size;
    const size_t need = storedBytes * 3 + 64;
    if (need > saved) mdb_set_bind_size(mdb_, need);
    char* text = mdb_col_to_string(mdb_, mdb_->pg_buf, col->cur_value_start, type, col->cur_value_len);
    mdb_set_bind_size(mdb_, saved);
    return text;
  }

  // Column numbers of the table's calculated columns (Access 2010 and later): libmdb does not
  // keep the column flags, so they are read from the table definition (0xC0 in the byte after
  // the flags).
  std::vector<int> calculatedColumns(const MdbTableDef* table) const {
    std::vector<int> out;
    if (IS_JET3(mdb_)) return out;
    const MdbFormatConstants* fmt = mdb_->fmt;
    const size_t pgSize = static_cast<size_t>(fmt->pg_size);
    const size_t start = fmt->tab_cols_start_offset + size_t(table->num_real_idxs) * fmt->tab_ridx_entry_size;
    const size_t need = start + size_t(table->num_cols) * fmt->tab_col_entry_size;
    // The definition: its first page whole, then the pages chained from byte 4, less their header.
    std::vector<unsigned char> def;
    unsigned long pg = table->entry->table_pg;
    for (int hops = 0; def.size() < need && pg != 0 && hops < 64; ++hops) {
      if (pg >= fileSize_ / pgSize || mdb_read_alt_pg(mdb_, pg) != static_cast<ssize_t>(pgSize)) break;
      const unsigned char* b = mdb_->alt_pg_buf;
      if (b[0] != 0x02) break;
      def.insert(def.end(), b + (def.empty() ? 0 : 8), b + pgSize);
      pg = static_cast<unsigned long>(mdb_get_int32(const_cast<unsigned char*>(b), 4));
    }
    if (def.size() < need) throw Damaged("cannot read the column flags");
    for (unsigned i = 0; i < table->num_cols; ++i) {
      const unsigned char* e = def.data() + start + size_t(i) * fmt->tab_col_entry_size;
      if ((e[fmt->col_flags_offset + 1] & 0xC0) == 0xC0)
        out.push_back(e[fmt->col_num_offset] | (e[fmt->col_num_offset + 1] << 8));
    }
    return out;
  }

  MdbHandle* mdb_;
  sqlite3* db_;
  std::vector<bool> calculated_;
  size_t fileSize_;
  void (*progress_)();
  std::vector<std::string> boolText_;
};

int binaryCompare(void*, int na, const void* a, int nb, const void* b) {
  const int n = na < nb ? na : nb;
  const int c = std::memcmp(a, b, static_cast<size_t>(n));
  return c ? c : na - nb;
}

}  // namespace

void registerPlaceholderCollation(sqlite3* db) {
  sqlite3_create_collation(db, "JET", SQLITE_UTF8, nullptr, binaryCompare);
}

namespace {

struct Catalog {
  std::vector<std::unique_ptr<MdbCatalogEntry>> tables;
  // Saved queries: their object id and name; and the table that describes them.
  std::vector<std::pair<long, std::string>> queries;
  std::unique_ptr<MdbCatalogEntry> queryTable;
};

// The user tables and saved queries listed in MSysObjects. libmdb's own catalog reader also
// decodes every object's properties, where a damaged file sends it into an endless loop, and
// binds names into buffers smaller than it writes; the copy needs neither.
Catalog readCatalog(MdbHandle* mdb, size_t fileSize) {
  MdbCatalogEntry msysobj;
  std::memset(&msysobj, 0, sizeof msysobj);
  msysobj.mdb = mdb;
  msysobj.object_type = MDB_TABLE;
  msysobj.table_pg = 2;
  std::strcpy(msysobj.object_name, "MSysObjects");
  std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(&msysobj));
  if (!table || !table->usage_map || table->map_sz < 2 || !mdb_read_columns(table.get()))
    throw Damaged("cannot read the catalog");
  const size_t size = mdb->bind_size + 1;
  std::vector<char> id(size), name(size), type(size), flags(size);
  if (mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Id"), id.data(), nullptr) == -1 ||
      mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Name"), name.data(), nullptr) == -1 ||
      mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Type"), type.data(), nullptr) == -1 ||
      mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Flags"), flags.data(), nullptr) == -1)
    throw Damaged("the catalog lacks its columns");
  Catalog out;
  const unsigned long pages = static_cast<unsigned long>(fileSize / static_cast<size_t>(mdb->fmt->pg_size));
  long rows = 0;
  // libmdb stops quietly at a catalog page it cannot read, which would hide the tables after it.
  forEachRow(mdb, fileSize, table.get(), [&] {
    if (++rows > static_cast<long>(fileSize / 2) + 16) throw Damaged("endless catalog");
    const long objectType = std::strtol(type.data(), nullptr, 10) & 0x7F;
    const unsigned long objectFlags = std::strtoul(flags.data(), nullptr, 10);
    const long objectId = std::strtol(id.data(), nullptr, 10);
    // Names starting with '~' are the queries behind forms and reports.
    if (objectType == kQueryObject && name[0] && name[0] != '~' && !(objectFlags & 0x80000000ul))
      out.queries.emplace_back(objectId, name.data());
    const bool queryTable =
        objectType == MDB_TABLE && std::strcmp(name.data(), "MSysQueries") == 0 && !out.queryTable;
    if (queryTable) {
      auto entry = std::make_unique<MdbCatalogEntry>();
      std::memset(entry.get(), 0, sizeof(MdbCatalogEntry));
      entry->mdb = mdb;
      entry->object_type = MDB_TABLE;
      entry->table_pg = static_cast<unsigned long>(objectId) & 0x00FFFFFFul;
      std::snprintf(entry->object_name, sizeof entry->object_name, "%s", kQueryRows);
      if (entry->table_pg != 0 && entry->table_pg < pages) out.queryTable = std::move(entry);
    }
    // User tables: not system (0x80000000) nor hidden system (0x2) objects.
    if (objectType != MDB_TABLE || (objectFlags & 0x80000002ul) || !name[0]) return;
    auto entry = std::make_unique<MdbCatalogEntry>();
    std::memset(entry.get(), 0, sizeof(MdbCatalogEntry));
    entry->mdb = mdb;
    entry->object_type = MDB_TABLE;
    entry->table_pg = static_cast<unsigned long>(objectId) & 0x00FFFFFFul;
    entry->flags = static_cast<int>(objectFlags);
    std::snprintf(entry->object_name, sizeof entry->object_name, "%s", name.data());
    if (entry->table_pg == 0 || entry->table_pg >= pages) {
      Damaged outside("a table outside the file");
      outside.table = entry->object_name;
      throw outside;
    }
    out.tables.push_back(std::move(entry));
  });
  return out;
}

// The saved queries' names and the rows that describe them (MSysQueries, copied whole), for the
// data layer to rebuild their SQL from. A catalogue that cannot be read offers no query; the
// tables are still read.
void copyQueryCatalog(const Catalog& catalog, TableCopier& copier, sqlite3* dest) {
  if (catalog.queries.empty() || !catalog.queryTable) return;
  exec(dest, "SAVEPOINT consultas");
  try {
    copier.copy(catalog.queryTable.get());
    exec(dest, std::string("CREATE TABLE ") + kQueryNames + " (id LONG, nombre TEXT)");
    sqlite3_stmt* raw = nullptr;
    const std::string sql = std::string("INSERT INTO ") + kQueryNames + " VALUES (?, ?)";
    if (sqlite3_prepare_v2(dest, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
      throw Damaged("cannot list the saved queries");
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);
    for (const auto& [id, name] : catalog.queries) {
      sqlite3_bind_int64(raw, 1, id);
      sqlite3_bind_text(raw, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(raw) != SQLITE_DONE) throw Damaged("cannot list the saved queries");
      sqlite3_reset(raw);
    }
    exec(dest, "RELEASE consultas");
  } catch (const Damaged&) {
    exec(dest, "ROLLBACK TO consultas");
    exec(dest, "RELEASE consultas");
  }
}

}  // namespace

namespace {

std::unique_ptr<MdbHandle, MdbCloser> openBuffer(const void* bytes, size_t size) {
  if (size < 4096) throw Damaged("file too short for an Access database");
  std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open_buffer(const_cast<void*>(bytes), size, MDB_NOFLAGS));
  if (!mdb) throw Damaged("not an Access database");
  return mdb;
}

}  // namespace

void copyCatalog(const void* bytes, size_t size, sqlite3* dest, void (*progress)()) {
  const auto mdb = openBuffer(bytes, size);
  mdb_set_boolean_fmt_numbers(mdb.get());
  const Catalog catalog = readCatalog(mdb.get(), size);
  exec(dest, "BEGIN");
  exec(dest, std::string("CREATE TABLE ") + kTableList + " (nombre TEXT)");
  sqlite3_stmt* raw = nullptr;
  const std::string sql = std::string("INSERT INTO ") + kTableList + " VALUES (?)";
  if (sqlite3_prepare_v2(dest, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw Damaged("cannot list the tables");
  std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);
  for (const auto& entry : catalog.tables) {
    sqlite3_bind_text(raw, 1, entry->object_name, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) throw Damaged("cannot list the tables");
    sqlite3_reset(raw);
  }
  TableCopier copier(mdb.get(), dest, size, progress);
  copyQueryCatalog(catalog, copier, dest);
  exec(dest, "COMMIT");
}

Stats copyBuffer(const void* bytes, size_t size, sqlite3* dest, const std::vector<std::string>* only,
                 size_t bindSize, void (*progress)()) {
  const auto mdb = openBuffer(bytes, size);
  mdb_set_boolean_fmt_numbers(mdb.get());
  const Catalog catalog = readCatalog(mdb.get(), size);
  const auto& tables = catalog.tables;
  if (bindSize) mdb_set_bind_size(mdb.get(), bindSize);

  Stats stats;
  exec(dest, "BEGIN");
  TableCopier copier(mdb.get(), dest, size, progress);
  for (const auto& entry : tables) {
    if (only) {
      bool wanted = false;
      for (const std::string& name : *only)
        wanted = wanted || sqlite3_stricmp(name.c_str(), entry->object_name) == 0;
      if (!wanted) continue;
    }
    try {
      stats.rows += copier.copy(entry.get());
    } catch (Damaged& e) {
      if (e.table.empty()) e.table = entry->object_name;
      throw;
    }
    ++stats.tables;
    if (progress) progress();
  }
  if (!only) copyQueryCatalog(catalog, copier, dest);
  exec(dest, "COMMIT");
  return stats;
}

}  // namespace mdbcopy
