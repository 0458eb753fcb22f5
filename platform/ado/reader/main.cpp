// vxa-mdb-reader FILE [TABLE...]: copies the user tables of an Access file and its query
// catalogue (or the named tables only) into an in-memory SQLite database and writes that
// database's image to standard output.
// vxa-mdb-reader --catalogo FILE: the image holds instead the table vxa_catalogo (nombre), the
// file's user tables in the catalog's order, and the query catalogue.
// Runs as a child of the data layer so that a damaged or hostile file can at worst end this
// process. Exit status: 0 done, 2 damaged or not an Access file (standard output then holds the
// name of the damaged table, if the damage lies in one), 3 cannot read the file.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
  const bool catalog = argc >= 2 && std::string(argv[1]) == "--catalogo";
  const int first = catalog ? 2 : 1;
  if (argc < first + 1) {
    std::fprintf(stderr, "usage: %s [--catalogo] FILE [TABLE...]\n", argv[0]);
    return 3;
  }
  limitResources();
  // Mapped, not read: a copy of a few tables touches only their pages of a large file. Private,
  // so that nothing libmdb does to its buffer can reach the file.
  const int fd = open(argv[first], O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    std::fprintf(stderr, "cannot open %s\n", argv[first]);
    return 3;
  }
  const size_t length = static_cast<size_t>(st.st_size);
  void* bytes = length ? mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0) : nullptr;
  close(fd);
  if (bytes == MAP_FAILED) {
    std::fprintf(stderr, "cannot read %s\n", argv[first]);
    return 3;
  }
  progress();
  std::vector<std::string> only(argv + first + 1, argv + argc);

  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 3;
  mdbcopy::registerPlaceholderCollation(db);
  try {
    if (catalog) {
      mdbcopy::copyCatalog(bytes, length, db, progress);
    } else {
      mdbcopy::copyBuffer(bytes, length, db, only.empty() ? nullptr : &only, 0, progress);
    }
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
