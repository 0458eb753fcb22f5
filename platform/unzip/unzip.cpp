/*
 * Lists, tests or extracts the entries of a ZIP archive through libzip and reports to the caller
 * by callbacks. One object per call opens the archive, picks entries by the include and exclude
 * names and hands each to listing or extraction; the highest result code met is returned.
 * Extraction checks the name, the file type and the size, opens the target folder step by step,
 * writes to a temporary file there and renames it when complete. Answers about overwriting and the
 * last good password carry over from one entry to the next.
 */
#include "platform/unzip/unzip.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>

namespace unzip {
namespace {

constexpr int kPasswordBuffer = 256;
constexpr int kPasswordTries = 3;

// Closes a descriptor at scope end.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  // Swapping hands the old descriptor to the source, which closes it when it goes away.
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Makes names comparable, and is used for matching only; extraction goes on with the name as
// stored. With folding, "Docs\A.TXT" and "docs/a.txt" are the same. Only A to Z are folded, so
// accented capitals stay different.
std::string normalized(std::string name, bool foldCase) {
  for (char& c : name) {
    if (c == '\\') c = '/';
    if (foldCase && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return name;
}

// Gives at least one part, so front() and back() can be used on the result. Empty parts are kept:
// "/a" gives an empty part and "a", by which safeTarget knows an absolute name.
std::vector<std::string> splitPath(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

bool hasDrive(const std::string& part) {
  return part.size() >= 2 && part[1] == ':' &&
         ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

// The place of an entry below the target folder: folders and file name, or nothing when the
// name could lead outside it.
bool safeTarget(const std::string& name, bool useFolders, std::vector<std::string>& folders,
                std::string& file) {
  std::vector<std::string> parts = splitPath(name);
  folders.clear();
  // Without folders only the last part of the name counts, so "a/../b.txt" is simply "b.txt". A
  // drive in front of a bare name is cut off: "C:b.txt" also gives "b.txt".
  if (!useFolders) {
    file = parts.back();
    if (parts.size() == 1 && hasDrive(file)) file = file.substr(2);
    return !file.empty() && file != "." && file != "..";
  }
  if (parts.front().empty() || hasDrive(parts.front())) return false;  // absolute or drive
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    // One ".." rejects the whole name, even where it would stay inside the folder. Empty parts and
    // "." are just dropped: "a//./b.txt" gives folder "a" and file "b.txt".
    if (parts[i] == "..") return false;
    if (parts[i].empty() || parts[i] == ".") continue;
    folders.push_back(parts[i]);
  }
  file = parts.back();
  return file != "." && file != "..";
}

// Renames without replacing an existing name; falls back to link and unlink where the file
// system has no such rename.
int renameNoReplace(int dir, const char* from, const char* to) {
  if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these two codes mean that this kind of rename is not available. Others, EEXIST above all,
  // are real answers and go back to the caller in errno.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // linkat fails with EEXIST on a taken name as well, so the caller sees the same error on both
  // ways.
  if (::linkat(dir, from, dir, to, 0) != 0) return -1;
  ::unlinkat(dir, from, 0);
  return 0;
}

std::string temporaryName() {
  static std::mt19937_64 random{std::random_device{}()};
  char text[32];
  // Eight hex digits from the low 32 bits: a draw of 42 gives ".unz0000002a.tmp". Names can
  // repeat, so the caller must create the file exclusively.
  snprintf(text, sizeof text, ".unz%08llx.tmp", static_cast<unsigned long long>(random() & 0xffffffffu));
  return text;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may take only part of the data; the loop goes on from where it stopped and repeats a
    // call interrupted by a signal.
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= size_t(written);
  }
  return true;
}

// Translates libzip's reason for not opening the archive into a result code.
int openResult(int zipError, const std::string& path) {
  switch (zipError) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN: return NoArchive;
    case ZIP_ER_MEMORY: return NoMemory;
    case ZIP_ER_NOZIP: {
      // A file that starts like a ZIP archive but has lost its end is damaged, not foreign.
      char magic[2] = {0, 0};
      Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
      if (fd.fd >= 0 && ::read(fd.fd, magic, 2) == 2 && magic[0] == 'P' && magic[1] == 'K') return Damaged;
      return NotZip;
    }
    default: return Damaged;
  }
}

// State of a single call: the open archive, the standing overwrite answers and the last good
// password. Options and callbacks are held by reference, so they must outlive it.
class Run {
 public:
  Run(const Options& options, Callbacks& callbacks) : opt_(options), cb_(callbacks) {
    // A copy, because a "replace all" answer changes it during the run while the options stay
    // const.
    overwriteAll_ = opt_.overwriteAll;
  }
  ~Run() {
    // explicit_bzero is not optimised away, as a plain memset before the memory is freed could be.
    explicit_bzero(lastPassword_.data(), lastPassword_.size());
    if (za_) zip_discard(za_);
  }

  int execute(const std::vector<std::string>& include, const std::vector<std::string>& exclude) {
    cb_.totalEntries = cb_.totalSize = cb_.totalCompressed = 0;
    if (opt_.zipFile.empty()) return BadParameter;
    struct stat st;
    // Only regular files go on: opening a pipe, for one, could block.
    if (::stat(opt_.zipFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return NoArchive;
    int error = 0;
    za_ = zip_open(opt_.zipFile.c_str(), ZIP_RDONLY, &error);
    if (!za_) return openResult(error, opt_.zipFile);
    zip_int64_t count = zip_get_num_entries(za_, 0);
    if (count < 0) return Damaged;
    // Checked before any entry is looked at, so an oversized archive produces neither files nor
    // callbacks for entries.
    if (std::uint64_t(count) > opt_.maxEntryCount) {
      message("demasiadas entradas en el archivo\n");
      return LimitExceeded;
    }

    std::vector<std::string> includes, excludes;
    for (const auto& name : include) includes.push_back(normalized(name, opt_.caseInsensitive));
    for (const auto& name : exclude) excludes.push_back(normalized(name, opt_.caseInsensitive));
    // One mark for each requested name, set once an entry has matched it.
    std::vector<bool> used(includes.size(), false);

    int result = Ok;
    bool any = false;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
      const char* raw = zip_get_name(za_, i, ZIP_FL_ENC_GUESS);
      if (!raw) {
        // An entry without a readable name is noted as damage, and the others are still processed.
        result = std::max(result, int(Damaged));
        continue;
      }
      std::string name = raw;
      std::string key = normalized(name, opt_.caseInsensitive);
      // Exclusion comes first, so a name on both lists is left out.
      if (std::find(excludes.begin(), excludes.end(), key) != excludes.end()) continue;
      if (!includes.empty()) {
        auto it = std::find(includes.begin(), includes.end(), key);
        if (it == includes.end()) continue;
        size_t at = size_t(it - includes.begin());
        // This applies only with an include list; without one, entries of the same name are each
        // processed.
        if (used[at]) continue;  // a later entry of a name already taken
        used[at] = true;
      }
      any = true;
      int entry = opt_.listOnly ? list(i, name) : extract(i, name);
      // Cancelling ends the run at once and outweighs the results gathered so far.
      if (entry == Cancelled) return Cancelled;
      // Keeps the numerically greatest code, so the result depends on the order of the code
      // values.
      result = std::max(result, entry);
    }
    if (!includes.empty() && !any) return std::max(result, int(NothingFound));
    return result;
  }

 private:
  void message(const std::string& text) {
    if (cb_.print && text.size() > 0) cb_.print(text.data(), text.size());
  }

  // Fills one record and hands it to the callback. Its name and method point into strings of this
  // call and of the caller, so a callback that wants to keep them must copy them.
  int list(zip_uint64_t index, const std::string& name) {
    zip_stat_t st;
    if (zip_stat_index(za_, index, 0, &st) != 0) return Damaged;
    EntryInfo info;
    info.name = name.c_str();
    // Fields libzip does not vouch for count as 0, in the record and in the totals.
    info.uncompressedSize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    // The ratio is the share saved, in thousandths: 1000 bytes packed into 250 give 1000 - 250 =
    // 750. Empty entries and those that grew skip the sum, which avoids a division by zero and a
    // negative result.
    if (info.uncompressedSize > 0 && info.compressedSize <= info.uncompressedSize)
      info.ratio = int(1000 - (info.compressedSize * 1000) / info.uncompressedSize);
    if (st.valid & ZIP_STAT_MTIME) {
      struct tm tm;
      localtime_r(&st.mtime, &tm);
      // struct tm counts months from 0 and years from 1900.
      info.month = tm.tm_mon + 1;
      info.day = tm.tm_mday;
      info.year = tm.tm_year + 1900;
      info.hour = tm.tm_hour;
      info.minute = tm.tm_min;
    }
    info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    info.encryptedMark = info.encrypted ? 'E' : ' ';
    std::string method = "Unk";
    if (st.valid & ZIP_STAT_COMP_METHOD) {
      switch (st.comp_method) {
        case ZIP_CM_STORE: method = "Stored"; break;
        case ZIP_CM_DEFLATE: method = "Defl:N"; break;
        case ZIP_CM_BZIP2: method = "BZip2"; break;
        case ZIP_CM_XZ: method = "XZ"; break;
        default: break;
      }
    }
    info.method = method.c_str();
    info.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
    cb_.totalEntries++;
    cb_.totalSize += info.uncompressedSize;
    cb_.totalCompressed += info.compressedSize;
    if (cb_.fileInfo) cb_.fileInfo(info);
    return Ok;
  }

  // Opens the folders of an entry below the target folder, creating them as needed, never
  // through a symbolic link.
  Fd openFolder(const std::vector<std::string>& folders) {
    const std::string base = opt_.extractDir.empty() ? std::string(".") : opt_.extractDir;
    // The target folder itself may be a link, as the caller chose it; the refusal of links starts
    // with the folders named in the archive.
    Fd dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const auto& folder : folders) {
      if (dir.fd < 0) break;
      // An existing name is fine here: if it is not a real folder, the openat below fails and the
      // loop ends with an invalid descriptor.
      if (::mkdirat(dir.fd, folder.c_str(), 0777) != 0 && errno != EEXIST) return Fd();
      // Each folder is opened relative to the one before it, so exchanging a parent for a link
      // meanwhile does not redirect the rest.
      dir = Fd(::openat(dir.fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir;
  }

  // Returns the opened entry, or null with the reason in result; on success result is not touched.
  zip_file_t* openEntry(zip_uint64_t index, const std::string& name, bool encrypted, int& result) {
    if (!encrypted) {
      zip_file_t* file = zip_fopen_index(za_, index, 0);
      if (!file) result = entryError(zip_get_error(za_));
      return file;
    }
    // Entries of one archive often share a password, so the last one that worked is tried before
    // asking again.
    if (!lastPassword_.empty()) {
      if (zip_file_t* file = zip_fopen_index_encrypted(za_, index, 0, lastPassword_.c_str())) return file;
      // Clears the failed try, so its error is not taken for that of a later call.
      zip_error_clear(za_);
    }
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
      char buffer[kPasswordBuffer] = {};
      // A missing callback and a nonzero answer both mean that no password is to be had, and end
      // the tries at once.
      if (!cb_.password || cb_.password(buffer, kPasswordBuffer, "Contraseña: ", name.c_str()) != 0) {
        explicit_bzero(buffer, sizeof buffer);
        result = BadPassword;
        return nullptr;
      }
      // The callback may fill the buffer to its last byte, and the string below needs an end.
      buffer[kPasswordBuffer - 1] = '\0';
      std::string password = buffer;
      explicit_bzero(buffer, sizeof buffer);
      zip_file_t* file = zip_fopen_index_encrypted(za_, index, 0, password.c_str());
      if (file) {
        // Wiped before the assignment, which may move to new memory and release the old characters
        // as they are.
        explicit_bzero(lastPassword_.data(), lastPassword_.size());
        lastPassword_ = password;
      }
      explicit_bzero(password.data(), password.size());
      if (file) return file;
      // The code has to be read before the next line clears it. Only a wrong or missing password
      // leads to another question; other errors end here.
      int code = zip_error_code_zip(zip_get_error(za_));
      zip_error_clear(za_);
      if (code != ZIP_ER_WRONGPASSWD && code != ZIP_ER_NOPASSWD) {
        result = entryError(code);
        return nullptr;
      }
    }
    result = BadPassword;
    return nullptr;
  }

  static int entryError(zip_error_t* error) { return entryError(zip_error_code_zip(error)); }
  static int entryError(int code) {
    switch (code) {
      case ZIP_ER_COMPNOTSUPP:
      case ZIP_ER_ENCRNOTSUPP: return Unsupported;
      case ZIP_ER_WRONGPASSWD:
      case ZIP_ER_NOPASSWD: return BadPassword;
      case ZIP_ER_MEMORY: return NoMemory;
      default: return Error;
    }
  }

  int extract(zip_uint64_t index, const std::string& name) {
    zip_stat_t st;
    // The size is required, since copy() measures the data against it.
    if (zip_stat_index(za_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return Damaged;
    // Counted before the checks below, so entries skipped later are in the totals too.
    cb_.totalEntries++;
    cb_.totalSize += st.size;
    if (st.valid & ZIP_STAT_COMP_SIZE) cb_.totalCompressed += st.comp_size;

    const bool folderEntry = !name.empty() && (name.back() == '/' || name.back() == '\\');
    std::vector<std::string> folders;
    std::string file;
    // A folder entry ends in a separator and has no file part, so an "x" is added to stand for
    // one: "docs/" becomes "docs/x", which gives folder "docs" and a file name that is not used.
    if (!safeTarget(folderEntry ? name + "x" : name, opt_.useFolderNames, folders, file)) {
      message("  omitido (nombre no seguro): " + name + "\n");
      return Warning;
    }

    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    mode_t mode = 0666;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0x81A40000 gives octal
    // 100644, a regular file with permissions 644.
    if (zip_file_get_external_attributes(za_, index, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX && (attributes >> 16) != 0) {
      mode_t unixMode = mode_t(attributes >> 16);
      // Some writers store the permission bits alone, without a file type: a plain file.
      if ((unixMode & S_IFMT) == 0) unixMode |= S_IFREG;
      if (S_ISDIR(unixMode)) {
        // The mode says folder but the name has no trailing separator; nothing is created for such
        // a contradiction.
        if (!folderEntry) return Warning;
      } else if (!S_ISREG(unixMode)) {
        message("  omitido (no es un fichero normal): " + name + "\n");
        return Warning;
      } else {
        // Keeps only the nine permission bits, which drops set-user-ID and the like; the umask
        // still applies when the file is created.
        mode = unixMode & 0777;
      }
    }
    if (folderEntry) {
      if (!opt_.useFolderNames || opt_.testOnly) return Ok;
      return openFolder(folders).fd >= 0 ? int(Ok) : int(WriteFailed);
    }

    // Announces the entry before its size is judged or anything is created; a nonzero answer
    // cancels the whole run.
    if (cb_.service && cb_.service(name.c_str(), (unsigned long)st.size) != 0) return Cancelled;
    // Refuses by the declared size first, before a folder is made or a password asked for; copy()
    // applies the limit again to the bytes really read.
    if (st.size > opt_.maxEntrySize) {
      message("  omitido (demasiado grande): " + name + "\n");
      return LimitExceeded;
    }

    Fd dir;
    bool replace = false;
    if (!opt_.testOnly) {
      dir = openFolder(folders);
      if (dir.fd < 0) return WriteFailed;
      struct stat existing;
      // Looks at the name itself, so a link there counts as an existing file even if it leads
      // nowhere.
      if (::fstatat(dir.fd, file.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) return Error;
        // Both standing answers are tested before asking, so after "all" or "none" the caller is
        // not asked again.
        if (skipAll_) return Ok;
        if (overwriteAll_) {
          replace = true;
        } else if (opt_.promptToOverwrite && cb_.replace) {
          std::string shown = opt_.useFolderNames ? name : file;
          switch (cb_.replace(shown.c_str())) {
            case ReplaceAll: overwriteAll_ = true; [[fallthrough]];
            case ReplaceYes: replace = true; break;
            case ReplaceNone: skipAll_ = true; return Ok;
            default: return Ok;  // the caller chose to keep the file
          }
        } else {
          message("  no se reemplaza: " + name + "\n");
          return Warning;
        }
      }
    }

    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    int result = Ok;
    // Opened before the temporary file is created, so a wrong password leaves nothing behind in
    // the folder.
    zip_file_t* zf = openEntry(index, name, encrypted, result);
    if (!zf) return result;

    std::string temporary;
    Fd out;
    if (!opt_.testOnly) {
      // Only a name already taken is worth another try; other errors would come back with each new
      // name.
      for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
        temporary = temporaryName();
        // O_EXCL makes sure the file is a new one. The mode rules later openings, not this
        // descriptor, so even a read-only file can be filled here.
        out = Fd(
            ::openat(dir.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (out.fd < 0 && errno != EEXIST) break;
      }
      if (out.fd < 0) {
        zip_fclose(zf);
        return WriteFailed;
      }
      message("  extrayendo: " + (opt_.useFolderNames ? name : file) + "\n");
    }

    // In a test run the descriptor is -1: the data is read and checked but not written.
    result = copy(zf, st.size, out.fd);
    int closeError = zip_fclose(zf);
    // A failure found only on closing the entry counts as well, but does not hide an earlier one.
    if (result == Ok && closeError != 0) result = entryError(closeError);
    if (out.fd >= 0) {
      // The data is put on disk before the rename, so the final name does not come to stand for a
      // half-written file after a crash.
      if (result == Ok && ::fsync(out.fd) != 0) result = WriteFailed;
      int fd = out.fd;
      // Taken out of the wrapper so that close can be checked and the destructor does not close
      // the same number again.
      out.fd = -1;
      if (::close(fd) != 0 && result == Ok) result = WriteFailed;
      if (result == Ok) {
        // With permission to replace, the rename swaps the old file for the new one in a single
        // step. Otherwise a file that appeared since the check above is kept, and the entry ends
        // as a warning.
        int moved = replace ? ::renameat(dir.fd, temporary.c_str(), dir.fd, file.c_str())
                            : renameNoReplace(dir.fd, temporary.c_str(), file.c_str());
        if (moved != 0) result = errno == EEXIST ? int(Warning) : int(WriteFailed);
      }
      // Removes the temporary file after any failure, the rename's included.
      if (result != Ok) ::unlinkat(dir.fd, temporary.c_str(), 0);
    }
    if (result != Ok && result != Warning) message("  error al extraer: " + name + "\n");
    return result;
  }

  // Reads the whole entry, checking it against its declared size and the limit; libzip checks
  // the checksum when the end is read.
  int copy(zip_file_t* zf, std::uint64_t declared, int out) {
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    for (;;) {
      zip_int64_t got = zip_fread(zf, buffer.data(), buffer.size());
      if (got < 0) return entryError(zip_file_get_error(zf));
      if (got == 0) break;
      total += std::uint64_t(got);
      // Tested before writing, so no block that goes beyond the declared size reaches the disk.
      if (total > declared) return Error;
      if (total > opt_.maxEntrySize) return LimitExceeded;
      if (out >= 0 && !writeAll(out, buffer.data(), size_t(got))) return WriteFailed;
    }
    // Too few bytes are an error too. A declared 100000 arrives, for example, as 65536 and 34464
    // bytes, followed by a read of 0 that ends the loop.
    return total == declared ? int(Ok) : int(Error);
  }

  const Options& opt_;
  Callbacks& cb_;
  zip_t* za_ = nullptr;
  bool overwriteAll_ = false;
  bool skipAll_ = false;
  std::string lastPassword_;
};

}  // namespace

int run(const std::vector<std::string>& include, const std::vector<std::string>& exclude,
        const Options& options, Callbacks& callbacks) {
  try {
    // Its destructor also runs when memory gives out, so the archive is closed and the password
    // wiped before NoMemory is returned.
    Run run(options, callbacks);
    return run.execute(include, exclude);
  } catch (const std::bad_alloc&) {
    return NoMemory;
  }
}

}  // namespace unzip
