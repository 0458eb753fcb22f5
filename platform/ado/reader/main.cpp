// vxa-mdb-reader FILE [TABLE...]: copies the user tables of an Access file and its query
// catalogue (or the named tables only) into an in-memory SQLite database and writes that
// database's image to standard output.
// Runs as a child of the data layer so that a damaged or hostile file can at worst end this
// process. Exit status: 0 done, 2 damaged or not an Access file (standard output then holds the
// name of the damaged table, if the damage lies in one), 3 cannot read the file.

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ado/reader/mdb_copy.h"

namespace {

void limitResources() {
  // A hostile file must not take the machine with it.
#ifndef __SANITIZE_ADDRESS__  // the address sanitizer reserves terabytes of address space
  rlimit mem{4ull << 30, 4ull << 30};
  setrlimit(RLIMIT_AS, &mem);
#endif
  rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
}

// A sign of life for the parent, which ends a reader that stops making progress.
void progress() {
  const char dot = '.';
  (void)!write(STDERR_FILENO, &dot, 1);
}

bool writeAll(const unsigned char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(STDOUT_FILENO, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [TABLE...]\n", argv[0]);
    return 3;
  }
  limitResources();
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 3;
  }
  // Read in pieces with a sign of life after each: a large file on a slow disc takes time.
  std::vector<char> bytes;
  std::vector<char> piece(1 << 20);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    bytes.insert(bytes.end(), piece.begin(), piece.begin() + in.gcount());
    progress();
  }
  if (in.bad()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 3;
  }
  std::vector<std::string> only(argv + 2, argv + argc);

  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 3;
  mdbcopy::registerPlaceholderCollation(db);
  try {
    mdbcopy::copyBuffer(bytes.data(), bytes.size(), db, only.empty() ? nullptr : &only, 0, progress);
  } catch (const mdbcopy::Damaged& e) {
    std::fprintf(stderr, "\n%s\n", e.what());
    // The damaged table's name, for the user's message: the only output of a refusal.
    writeAll(reinterpret_cast<const unsigned char*>(e.table.data()), e.table.size());
    sqlite3_close(db);
    return 2;
  }
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(db, "main", &size, 0);
  // A database without tables has no pages to write.
  const bool ok = image ? writeAll(image, static_cast<size_t>(size)) : size == 0;
  sqlite3_free(image);
  sqlite3_close(db);
  return ok ? 0 : 3;
}
