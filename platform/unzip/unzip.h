#pragma once

// Lists or extracts a ZIP archive in one call, asking its caller through a record of callbacks,
// over libzip. Names, paths and passwords are bytes in UTF-8, the system's encoding.
//
// Extraction is guarded: an entry never writes outside the target folder (no "..", no absolute
// names, no drive letters, no symbolic links), each file is written to a temporary file in its
// folder and takes its final name only once complete with its checksum verified, and limits on
// the size and number of entries stop archives built to fill the disk.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace unzip {

// Result of `run`. 0 is success; every other value means something was not done.
enum Result : int {
  Ok = 0,
  Warning = 1,  // some entry was skipped (existing file not replaced, unsafe name, ...)
  Error = 2,    // an entry could not be extracted (damaged data, checksum, unsupported)
  Damaged = 3,  // the archive is a ZIP archive but cannot be read
  NoMemory = 4,
  NotZip = 9,  // the file is not a ZIP archive (or is empty of any ZIP structure)
  BadParameter = 10,
  NothingFound = 11,  // no entry matched the include list
  NoArchive = 12,     // the archive file does not exist or cannot be opened
  WriteFailed = 50,   // the target folder or file could not be written (rights, full disk)
  Cancelled = 80,     // the service callback asked to stop
  Unsupported = 81,   // compression or encryption method not supported
  BadPassword = 82,   // no password given, or every given password was wrong
  LimitExceeded = 83  // an entry larger than the limit, or too many entries
};

// Answers of the replace callback.
enum ReplaceAnswer : int { ReplaceNo = 100, ReplaceYes = 102, ReplaceAll = 103, ReplaceNone = 104 };

// The option record of one call.
struct Options {
  bool testOnly = false;           // read and check every entry, write nothing
  bool promptToOverwrite = false;  // ask through `replace` before an existing file is replaced
  bool overwriteAll = false;       // replace existing files without asking
  bool caseInsensitive = false;    // match include and exclude names ignoring ASCII letter case
  bool listOnly = false;           // report entries through `fileInfo` instead of extracting
  bool useFolderNames = false;     // recreate the entries' folders under the target folder
  std::string zipFile;             // the archive
  std::string extractDir;          // the target folder; empty: the current folder
  std::uint64_t maxEntrySize = std::uint64_t(1) << 30;  // bytes of one extracted entry
  std::uint64_t maxEntryCount = 65536;                  // entries in the archive
};

// What `fileInfo` gets for each listed entry.
struct EntryInfo {
  std::uint64_t uncompressedSize = 0;
  std::uint64_t compressedSize = 0;
  int ratio = 0;  // per mille saved by compression
  int month = 0, day = 0, year = 0, hour = 0, minute = 0;
  char encryptedMark = ' ';  // 'E' when the entry is encrypted
  const char* name = "";     // zero-terminated, UTF-8 (CP437 names converted)
  const char* method = "";   // "Stored", "Defl:N", ...
  std::uint32_t crc = 0;
  bool encrypted = false;
};

// The record of callbacks. All are called on the caller's thread before `run` returns; any may
// be empty.
struct Callbacks {
  // A message of `length` bytes (not zero-terminated). The result is ignored.
  std::function<int(const char* text, unsigned long length)> print;
  // `name` (zero-terminated) exists already; the answer is a ReplaceAnswer.
  std::function<int(const char* name)> replace;
  // Fill `buffer` (of `size` bytes) with a zero-terminated password and return 0, or return
  // non-zero to refuse. Asked again (at most three times per entry) while the password is wrong.
  std::function<int(char* buffer, int size, const char* prompt, const char* name)> password;
  // One call per entry while listing.
  std::function<void(const EntryInfo& info)> fileInfo;
  // Before each entry is extracted, with its name and size; non-zero stops the whole call.
  std::function<int(const char* name, unsigned long size)> service;

  // Totals of the last call.
  std::uint64_t totalEntries = 0;
  std::uint64_t totalSize = 0;
  std::uint64_t totalCompressed = 0;
};

// Lists or extracts the archive of `options`. An empty include list means every entry; names
// match literally ("/" and "\" alike), each include name by the first entry of that name only.
// Exclude names are never extracted.
int run(const std::vector<std::string>& include, const std::vector<std::string>& exclude,
        const Options& options, Callbacks& callbacks);

}  // namespace unzip
