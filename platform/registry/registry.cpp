/*
 * Answers Win32-style registry calls from a tree of keys in memory that is mirrored to one JSON
 * file. Calls that touch a key turn their handle into a Location through locate, which loads the
 * file on first use. Reads merge the stored nodes with answers worked out from the desktop; writes
 * change the tree and end in commit, which rewrites the whole file. Tree, handle table and load
 * state share one static Store without a lock, so calls from different threads must not overlap.
 * Handles keep paths rather than node pointers, so they survive a reload.
 */
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/registry/desktop_knowledge.h"

namespace reg {
namespace {

// An empty name is the key's default value. The data is raw bytes, and a text includes its NUL
// when the writer passed one.
struct Value {
  QString name;
  std::uint32_t type = REG_NONE;
  QByteArray data;
};

// A node owns its sub keys through pointers, so a Node keeps its address while its siblings are
// inserted or removed. A reload destroys the whole tree, so fetch nodes after locate and do not
// keep them between calls.
struct Node {
  QString name;
  std::vector<std::unique_ptr<Node>> keys;  // kept in case-insensitive name order
  std::vector<Value> values;                // kept in the order written

  Node* child(const QString& n) const {
    for (const auto& k : keys)
      if (k->name.compare(n, Qt::CaseInsensitive) == 0) return k.get();
    return nullptr;
  }
  // Does not look for a duplicate: callers check child first. The new node goes before the first
  // greater name, so "beta" added to "Alpha", "gamma" lands between them.
  Node* addChild(const QString& n) {
    auto node = std::make_unique<Node>();
    node->name = n;
    Node* raw = node.get();
    auto pos = std::find_if(keys.begin(), keys.end(),
                            [&](const auto& k) { return k->name.compare(n, Qt::CaseInsensitive) > 0; });
    keys.insert(pos, std::move(node));
    return raw;
  }
  // The pointer leads into the vector and is good until a value is added or removed.
  Value* value(const QString& n) {
    for (auto& v : values)
      if (v.name.compare(n, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
  }
};

// Where a key lives: a storage root and the path below it.
struct Location {
  // HKEY_CLASSES_ROOT does not occur here, because rootLocation rewrites it to a path under
  // HKEY_LOCAL_MACHINE.
  HKEY root = 0;
  QStringList path;
};

// The key may be deleted while the handle is open, so locate checks the path again on each use.
// The access mask is the one asked for at opening.
struct Handle {
  Location location;
  REGSAM access = 0;
};

// Serves both as the test for predefined handles and as the list of trees to create. A root added
// here also needs a case in rootName, since that name is its key in the file.
constexpr HKEY kRoots[] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                           HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

struct Store {
  QString file;  // empty: default
  bool loaded = false;
  bool corrupt = false;  // the file could not be read: nothing is written over it
  std::map<HKEY, Node> roots;
  std::map<HKEY, Handle> handles;
  // Counts upward and is not reset by setStoreFile, so a handle from before the switch does not
  // come to mean another key. The start lies well below the predefined roots at 0x80000000.
  HKEY next = 0x1000;
};

Store& store() {
  static Store s;
  return s;
}

QString effectiveFile() {
  const Store& s = store();
  if (!s.file.isEmpty()) return s.file;
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/registry.json");
}

// Doubled, leading and trailing backslashes vanish: "\Software\\Classes\" gives "Software",
// "Classes". An empty path gives an empty list, which means the key itself.
QStringList splitPath(const QString& path) {
  QStringList parts;
  for (const QString& p : path.split(u'\\', Qt::SkipEmptyParts)) parts << p;
  return parts;
}

// Compares the first n parts and ignores the rest, so a caller that wants equal paths must compare
// the sizes too. With n = 0 the answer is true.
bool samePath(const QStringList& a, const QStringList& b, qsizetype n) {
  if (a.size() < n || b.size() < n) return false;
  for (qsizetype i = 0; i < n; ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

// ---- keys the desktop answers -------------------------------------------------------------

enum class Kind { Extensions, ShellFolders };

struct VirtualKey {
  HKEY root;
  QStringList path;
  Kind kind;
};

// Gives four Extensions keys (two roots times two system names), one Shell Folders key for the
// current user, and one or two more under HKEY_USERS. The list is built anew on each call, so a
// change in the user name shows at once.
std::vector<VirtualKey> virtualKeys() {
  const QString ext = QStringLiteral("Software\\Microsoft\\%1\\CurrentVersion\\Extensions");
  const QString shell =
      QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  std::vector<VirtualKey> keys;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    for (const char* os : {"Windows", "Windows NT"})
      keys.push_back({root, splitPath(ext.arg(QString::fromLatin1(os))), Kind::Extensions});
  keys.push_back({HKEY_CURRENT_USER, splitPath(shell), Kind::ShellFolders});
  // An empty user name is skipped because it would put an empty part in the path, which
  // virtualChildren would then list as a nameless key.
  for (const QString& user : {QStringLiteral(".Default"), desktopinfo::userName()})
    if (!user.isEmpty())
      keys.push_back({HKEY_USERS, QStringList{user} + splitPath(shell), Kind::ShellFolders});
  return keys;
}

// The NUL counts as data, so "abc" becomes 4 bytes, as with a text stored by RegSetValue.
QByteArray textData(const QString& text) {
  QByteArray bytes = text.toUtf8();
  bytes.append('\0');
  return bytes;
}

// The sizes must match as well: "Software" leads to a desktop key but is not one and has no values
// of its own from the desktop.
std::optional<Kind> virtualKind(const Location& loc) {
  for (const VirtualKey& v : virtualKeys())
    if (v.root == loc.root && v.path.size() == loc.path.size() && samePath(v.path, loc.path, v.path.size()))
      return v.kind;
  return std::nullopt;
}

// only: the one value name asked for (the others are not worked out).
std::vector<Value> virtualValues(const Location& loc, const QString* only = nullptr) {
  std::vector<Value> values;
  const auto kind = virtualKind(loc);
  if (!kind) return values;
  if (*kind == Kind::Extensions) {
    // The names differ by root: ".xls" under HKEY_LOCAL_MACHINE, "xls" under HKEY_CURRENT_USER.
    const QString dot = loc.root == HKEY_LOCAL_MACHINE ? QStringLiteral(".") : QString();
    for (const char* ext : {"xls", "xlsx"}) {
      const QString e = QString::fromLatin1(ext);
      // Skipped before the desktop is asked, which spares the lookup for the extension nobody
      // wants.
      if (only && only->compare(dot + e, Qt::CaseInsensitive) != 0) continue;
      // A spreadsheet program that opens only workbooks of the newer format still counts for the
      // older one: what reads this value asks whether there is a spreadsheet program at all.
      QString program = desktopinfo::defaultProgramForExtension(e);
      if (program.isEmpty() && e == QStringLiteral("xls"))
        program = desktopinfo::defaultProgramForExtension(QStringLiteral("xlsx"));
      // For a program "calc" the value xls reads "calc ^.xls". Without a program no entry is made,
      // so a stored value of that name shows through and can be written.
      if (!program.isEmpty())
        values.push_back({dot + e, REG_SZ, textData(program + QStringLiteral(" ^.") + e)});
    }
  } else {
    // All folders are returned here even when one name was asked for, so findValue and
    // isVirtualValue compare the names again.
    for (const auto& [name, path] : desktopinfo::shellFolders())
      values.push_back({name, REG_SZ, textData(QDir::toNativeSeparators(path))});
  }
  return values;
}

// Names of the keys below loc that exist only because a desktop-answered key lies beneath.
QStringList virtualChildren(const Location& loc) {
  QStringList names;
  for (const VirtualKey& v : virtualKeys()) {
    // A desktop key of the same depth or shallower has nothing beneath loc; this also keeps the
    // index into v.path below in range.
    if (v.root != loc.root || v.path.size() <= loc.path.size()) continue;
    if (!samePath(v.path, loc.path, loc.path.size())) continue;
    const QString name = v.path[loc.path.size()];
    // Several desktop keys share their upper parts: below HKEY_CURRENT_USER\Software all three
    // lead through "Microsoft", which is listed once.
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  }
  return names;
}

// True for a desktop key and for each key above it, stored or not. Roots count as present even
// when they hold nothing.
bool isVirtualPrefix(const Location& loc) {
  if (loc.path.isEmpty()) return true;
  for (const VirtualKey& v : virtualKeys())
    if (v.root == loc.root && samePath(v.path, loc.path, loc.path.size())) return true;
  return false;
}

// ---- persistence ----------------------------------------------------------------------------

QJsonObject toJson(const Node& node) {
  QJsonObject obj;
  obj[QStringLiteral("name")] = node.name;
  QJsonArray values;
  for (const Value& v : node.values) {
    QJsonObject jv;
    jv[QStringLiteral("name")] = v.name;
    // Widened to a signed 64-bit number so that types above 0x7FFFFFFF stay positive in the file.
    jv[QStringLiteral("type")] = static_cast<qint64>(v.type);
    // Base64 because a JSON string cannot carry arbitrary bytes: "A" with its NUL is written as
    // "QQA=".
    jv[QStringLiteral("data")] = QString::fromLatin1(v.data.toBase64());
    values.append(jv);
  }
  obj[QStringLiteral("values")] = values;
  QJsonArray keys;
  for (const auto& k : node.keys) keys.append(toJson(*k));
  obj[QStringLiteral("keys")] = keys;
  return obj;
}

// Fills node with the values and keys of obj; the node's own name is left to the caller. Missing
// arrays read as empty. On false the node may be partly filled, so the caller has to treat it as
// unusable or mark the store corrupt.
bool fromJson(const QJsonObject& obj, Node& node, int depth = 0) {
  // Bounds the recursion on deeply nested files. The top call has depth 0, so 512 levels below it
  // are accepted.
  if (depth > 512) return false;
  for (const QJsonValue& jv : obj.value(QStringLiteral("values")).toArray()) {
    const QJsonObject v = jv.toObject();
    const QString name = v.value(QStringLiteral("name")).toString();
    // A missing or non-integer type becomes -1 and is refused by the range check below, which also
    // refuses a second value whose name differs only in case.
    const qint64 type = v.value(QStringLiteral("type")).toInteger(-1);
    if (type < 0 || type > 0xFFFFFFFFLL || node.value(name)) return false;
    node.values.push_back({name, static_cast<std::uint32_t>(type),
                           QByteArray::fromBase64(v.value(QStringLiteral("data")).toString().toLatin1())});
  }
  for (const QJsonValue& jk : obj.value(QStringLiteral("keys")).toArray()) {
    const QJsonObject k = jk.toObject();
    const QString name = k.value(QStringLiteral("name")).toString();
    // splitPath yields neither empty parts nor parts with a backslash, so such a key could not be
    // reached by path. A duplicate name would hide behind the first.
    if (name.isEmpty() || name.contains(u'\\') || node.child(name)) return false;
    if (!fromJson(k, *node.addChild(name), depth + 1)) return false;
  }
  return true;
}

void ensureLoaded() {
  Store& s = store();
  if (s.loaded) return;
  // Set before reading, so a file that fails is not read again on each call; commit or
  // setStoreFile clears it to force another attempt.
  s.loaded = true;
  s.corrupt = false;
  s.roots.clear();
  // HKEY_CLASSES_ROOT gets no tree of its own: it is a view of Software\Classes under
  // HKEY_LOCAL_MACHINE, and a second tree would drift from it.
  for (HKEY r : kRoots)
    if (r != HKEY_CLASSES_ROOT) s.roots[r].name = rootName(r);
  QFile file(effectiveFile());
  // No file yet means an empty store that may be written, unlike a file that exists but cannot be
  // opened.
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    s.corrupt = true;
    return;
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  const QJsonObject roots = doc.object().value(QStringLiteral("roots")).toObject();
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    s.corrupt = true;
    return;
  }
  // A root absent from the file yields an empty object and so an empty tree. After a failure the
  // roots read so far stay visible to readers, while the corrupt flag stops commit from writing
  // the partial tree.
  for (auto& [handle, node] : s.roots) {
    if (!fromJson(roots.value(node.name).toObject(), node)) {
      s.corrupt = true;
      return;
    }
  }
}

// Writes the whole store; on failure what was changed in memory is forgotten (read again from
// the file on next use), so the store never claims what the file does not hold.
long commit() {
  Store& s = store();
  if (s.corrupt) {
    // Dropping the loaded state discards the refused change and rereads the file on the next call,
    // so a file repaired meanwhile is picked up.
    s.loaded = false;
    return ERROR_REGISTRY_CORRUPT;
  }
  QJsonObject roots;
  for (const auto& [handle, node] : s.roots) roots[node.name] = toJson(node);
  QJsonObject top;
  top[QStringLiteral("format")] = QStringLiteral("vxa-registry");
  top[QStringLiteral("version")] = 1;
  top[QStringLiteral("roots")] = roots;
  const QString path = effectiveFile();
  // The configuration folder may not exist before the first write. A failure here surfaces when
  // the file is opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target in commit, so a write that breaks
  // off leaves the previous store intact.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QJsonDocument(top).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
    s.loaded = false;
    return ERROR_CANTWRITE;
  }
  return ERROR_SUCCESS;
}

// ---- handles and lookup --------------------------------------------------------------------

Location rootLocation(HKEY root) {
  // ".txt" under HKEY_CLASSES_ROOT thus becomes Software\Classes\.txt under HKEY_LOCAL_MACHINE,
  // and both routes reach the same node.
  if (root == HKEY_CLASSES_ROOT)
    return {HKEY_LOCAL_MACHINE, {QStringLiteral("Software"), QStringLiteral("Classes")}};
  return {root, {}};
}

// Looks at stored keys alone: null for a key that exists through the desktop's answers. Relies on
// ensureLoaded having run, which locate sees to.
Node* findNode(const Location& loc) {
  Store& s = store();
  auto it = s.roots.find(loc.root);
  if (it == s.roots.end()) return nullptr;
  Node* node = &it->second;
  for (const QString& part : loc.path) {
    node = node->child(part);
    if (!node) return nullptr;
  }
  return node;
}

// Creates missing keys in memory, including stored nodes for keys known so far through the desktop
// alone. Nothing reaches the file until commit. Null means the root has no tree.
Node* ensureNode(const Location& loc) {
  Store& s = store();
  auto it = s.roots.find(loc.root);
  if (it == s.roots.end()) return nullptr;
  Node* node = &it->second;
  for (const QString& part : loc.path) {
    Node* next = node->child(part);
    node = next ? next : node->addChild(part);
  }
  return node;
}

bool exists(const Location& loc) { return findNode(loc) || isVirtualPrefix(loc); }

// The key a handle stands for, with the access it was opened with.
long locate(HKEY key, Location* loc, REGSAM* access) {
  // Must come first: a reload replaces the tree, and the existence check below has to see the new
  // one.
  ensureLoaded();
  if (isPredefinedRoot(key)) {
    *loc = rootLocation(key);
    *access = KEY_ALL_ACCESS;
    return ERROR_SUCCESS;
  }
  Store& s = store();
  auto it = s.handles.find(key);
  if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
  // The check goes by path, so a handle to a deleted key works again once a key of that path is
  // created. On failure loc and access are left as they were.
  if (!exists(it->second.location)) return ERROR_KEY_DELETED;
  *loc = it->second.location;
  *access = it->second.access;
  return ERROR_SUCCESS;
}

// The access returned is that of key, not of the sub key, and the sub key need not exist; callers
// test that themselves.
long locateSub(HKEY key, const QString& subKey, Location* loc, REGSAM* access) {
  const long rc = locate(key, loc, access);
  if (rc != ERROR_SUCCESS) return rc;
  loc->path << splitPath(subKey);
  return ERROR_SUCCESS;
}

// Checks nothing; callers make sure that the key exists before asking for a handle.
HKEY newHandle(const Location& loc, REGSAM access) {
  Store& s = store();
  const HKEY h = s.next++;
  s.handles[h] = {loc, access};
  return h;
}

// What a reader sees of a key: stored values, with the desktop's answers in place of any stored
// value of the same name.
std::vector<Value> valuesOf(const Location& loc) {
  const std::vector<Value> answered = virtualValues(loc);
  std::vector<Value> result;
  if (const Node* node = findNode(loc)) {
    for (const Value& v : node->values) {
      const bool shadowed = std::any_of(answered.begin(), answered.end(), [&](const Value& x) {
        return x.name.compare(v.name, Qt::CaseInsensitive) == 0;
      });
      if (!shadowed) result.push_back(v);
    }
  }
  // The desktop's answers follow the stored values, and RegEnumValue counts in this order. Stored
  // "xls" and "note" with a desktop answer for "xls" read as "note", then the desktop's "xls".
  result.insert(result.end(), answered.begin(), answered.end());
  return result;
}

QStringList childrenOf(const Location& loc) {
  QStringList names;
  if (const Node* node = findNode(loc))
    for (const auto& k : node->keys) names << k->name;
  // A key that is both stored and on the way to a desktop key appears once, in its stored
  // spelling.
  for (const QString& v : virtualChildren(loc))
    if (!names.contains(v, Qt::CaseInsensitive)) names << v;
  // The desktop's names were appended at the end, so the merged list is sorted again to give
  // RegEnumKeyEx one alphabetical order.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

// Gives the desktop's answer precedence, as valuesOf does, so a query and an enumeration agree.
// The result is a copy and does not depend on the tree.
std::optional<Value> findValue(const Location& loc, const QString& name) {
  for (const Value& v : virtualValues(loc, &name))
    if (v.name.compare(name, Qt::CaseInsensitive) == 0) return v;
  if (Node* node = findNode(loc))
    if (const Value* v = node->value(name)) return *v;
  return std::nullopt;
}

// Marks the values that cannot be set or deleted. It goes by value, not by key: other names in a
// desktop key can be stored as usual.
bool isVirtualValue(const Location& loc, const QString& name) {
  for (const Value& v : virtualValues(loc, &name))
    if (v.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

long copyOut(const QByteArray& bytes, std::uint8_t* data, std::uint32_t* cb) {
  if (!cb) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  if (!data) {
    *cb = size;
    return ERROR_SUCCESS;
  }
  // The buffer is left alone when it is too small: a 4-byte value and a 3-byte buffer give
  // ERROR_MORE_DATA with *cb = 4.
  if (*cb < size) {
    *cb = size;
    return ERROR_MORE_DATA;
  }
  if (size) std::memcpy(data, bytes.constData(), size);
  *cb = size;
  return ERROR_SUCCESS;
}

// Names come back NUL-terminated; cch holds the buffer's size going in, the length coming out.
long copyName(const QString& name, char* buffer, std::uint32_t* cch) {
  if (!cch) return ERROR_INVALID_PARAMETER;
  const QByteArray bytes = name.toUtf8();
  const auto size = static_cast<std::uint32_t>(bytes.size());
  // Equality is too small as well, because the NUL needs a byte: "Software" has 8 and needs a
  // buffer of 9. The size reported is 8, so the caller adds one. A null buffer gives
  // ERROR_MORE_DATA here, where copyOut would succeed.
  if (!buffer || *cch <= size) {
    *cch = size;
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, bytes.constData(), size);
  buffer[size] = '\0';
  *cch = size;
  return ERROR_SUCCESS;
}

// The view a reader has of loc and below, desktop answers included.
QJsonObject viewJson(const QString& name, const Location& loc) {
  // Has the same shape as toJson, so fromJson can read it, but goes through valuesOf and
  // childrenOf. The desktop's answers are therefore saved as ordinary values with their content at
  // that moment.
  QJsonObject obj;
  obj[QStringLiteral("name")] = name;
  QJsonArray values;
  for (const Value& v : valuesOf(loc)) {
    QJsonObject jv;
    jv[QStringLiteral("name")] = v.name;
    jv[QStringLiteral("type")] = static_cast<qint64>(v.type);
    jv[QStringLiteral("data")] = QString::fromLatin1(v.data.toBase64());
    values.append(jv);
  }
  obj[QStringLiteral("values")] = values;
  QJsonArray keys;
  for (const QString& child : childrenOf(loc)) {
    Location sub = loc;
    sub.path << child;
    keys.append(viewJson(child, sub));
  }
  obj[QStringLiteral("keys")] = keys;
  return obj;
}

}  // namespace

bool isPredefinedRoot(HKEY key) {
  return std::find(std::begin(kRoots), std::end(kRoots), key) != std::end(kRoots);
}

// These texts are also the keys of the roots in the store file: a changed spelling would leave the
// saved tree of that root unread.
QString rootName(HKEY key) {
  switch (key) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_PERFORMANCE_DATA: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case HKEY_DYN_DATA: return QStringLiteral("HKEY_DYN_DATA");
    default: return {};
  }
}

long RegOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t, REGSAM desired, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  Location loc;
  REGSAM access = 0;
  const long rc = locateSub(key, subKey, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  // Keys above a desktop key count as existing, so HKEY_CURRENT_USER\Software opens even with an
  // empty store.
  if (!exists(loc)) return ERROR_FILE_NOT_FOUND;
  *result = newHandle(loc, desired);
  return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY key, const QString& subKey, REGSAM desired, HKEY* result,
                    std::uint32_t* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  Location loc;
  REGSAM access = 0;
  long rc = locateSub(key, subKey, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  // Asks for a stored node rather than exists, so a key known through the desktop alone gets a
  // node and is reported as newly created.
  if (findNode(loc)) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
  } else {
    if (!isPredefinedRoot(key) && !(access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    if (!ensureNode(loc)) return ERROR_INVALID_HANDLE;
    // One write covers all missing keys of the path. When it fails, no handle is given out and the
    // new keys are dropped with the next load.
    rc = commit();
    if (rc != ERROR_SUCCESS) return rc;
    if (disposition) *disposition = REG_CREATED_NEW_KEY;
  }
  *result = newHandle(loc, desired);
  return ERROR_SUCCESS;
}

long RegCreateKey(HKEY key, const QString& subKey, HKEY* result) {
  return RegCreateKeyEx(key, subKey, KEY_ALL_ACCESS, result);
}

// Needs no loaded store and works for handles of deleted keys too. Closing a handle twice gives
// ERROR_INVALID_HANDLE the second time; a predefined root can be closed any number of times.
long RegCloseKey(HKEY key) {
  if (isPredefinedRoot(key)) return ERROR_SUCCESS;
  return store().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegQueryValueEx(HKEY key, const QString& valueName, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* cbData) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const auto value = findValue(loc, valueName);
  if (!value) return ERROR_FILE_NOT_FOUND;
  // Set before the copy, so the type is known even when the buffer turns out too small.
  if (type) *type = value->type;
  return copyOut(value->data, data, cbData);
}

long RegQueryValue(HKEY key, const QString& subKey, char* data, std::int32_t* cbData) {
  HKEY sub = 0;
  long rc = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, &sub);
  if (rc != ERROR_SUCCESS) return rc;
  std::uint32_t type = REG_NONE;
  std::uint32_t size = 0;
  // Asks for type and size first, with no buffer, then reads into a text of that size.
  rc = RegQueryValueEx(sub, QString(), &type, nullptr, &size);
  QByteArray text;
  if (rc == ERROR_SUCCESS) {
    // A default value of another type is treated like an unset one and ends up as an empty text.
    if (type != REG_SZ) rc = ERROR_FILE_NOT_FOUND;
    text.resize(size);
    if (rc == ERROR_SUCCESS && size)
      rc = RegQueryValueEx(sub, QString(), &type, reinterpret_cast<std::uint8_t*>(text.data()), &size);
  }
  if (rc == ERROR_FILE_NOT_FOUND) {
    // An unset default value reads as an empty text.
    rc = ERROR_SUCCESS;
    text.clear();
  }
  // Closed ahead of the returns below, so the temporary handle does not stay in the table on
  // failure.
  RegCloseKey(sub);
  if (rc != ERROR_SUCCESS) return rc;
  // A text stored without its NUL gets one, so "ab" is reported as 3 bytes and an empty text as 1.
  if (!text.endsWith('\0')) text.append('\0');
  if (!cbData) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // The size is signed here. A negative one would turn into a huge unsigned number, so it counts
  // as 0, and a non-null buffer then gives ERROR_MORE_DATA.
  std::uint32_t cb = (data && *cbData > 0) ? static_cast<std::uint32_t>(*cbData) : 0;
  const long result = copyOut(text, reinterpret_cast<std::uint8_t*>(data), &cb);
  *cbData = static_cast<std::int32_t>(cb);
  return result;
}

long RegSetValueEx(HKEY key, const QString& valueName, std::uint32_t type, const std::uint8_t* data,
                   std::uint32_t cbData) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (!data && cbData) return ERROR_INVALID_PARAMETER;
  // Refused because the desktop's answer would hide the stored value and the caller would never
  // read back what it wrote.
  if (isVirtualValue(loc, valueName)) return ERROR_ACCESS_DENIED;
  // The handle may stand for a key that exists through the desktop alone, so a node is created if
  // needed.
  Node* node = ensureNode(loc);
  if (!node) return ERROR_INVALID_HANDLE;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(cbData));
  // Overwriting keeps the value's place in the enumeration order and the spelling of its first
  // write.
  if (Value* v = node->value(valueName)) {
    v->type = type;
    v->data = bytes;
  } else {
    node->values.push_back({valueName, type, bytes});
  }
  return commit();
}

long RegSetValue(HKEY key, const QString& subKey, std::uint32_t type, const char* data, std::uint32_t) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  HKEY sub = 0;
  // Creating the key and setting its value are two separate writes of the file; if the second
  // fails, the new key remains.
  long rc = RegCreateKeyEx(key, subKey, KEY_SET_VALUE, &sub);
  if (rc != ERROR_SUCCESS) return rc;
  // The length comes from the text with its NUL, so "abc" is stored as 4 bytes.
  rc = RegSetValueEx(sub, QString(), REG_SZ, reinterpret_cast<const std::uint8_t*>(data),
                     static_cast<std::uint32_t>(std::strlen(data) + 1));
  RegCloseKey(sub);
  return rc;
}

long RegDeleteValue(HKEY key, const QString& valueName) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (isVirtualValue(loc, valueName)) return ERROR_ACCESS_DENIED;
  Node* node = findNode(loc);
  // Tested before erasing, so a missing value is reported and the file is not rewritten for
  // nothing.
  if (!node || !node->value(valueName)) return ERROR_FILE_NOT_FOUND;
  std::erase_if(node->values,
                [&](const Value& v) { return v.name.compare(valueName, Qt::CaseInsensitive) == 0; });
  return commit();
}

long RegDeleteKey(HKEY key, const QString& subKey) {
  Location loc;
  REGSAM access = 0;
  const long rc = locateSub(key, subKey, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!exists(loc)) return ERROR_FILE_NOT_FOUND;
  // The second test is for HKEY_CLASSES_ROOT, whose path is Software\Classes and therefore not
  // empty even though it is a root.
  if (loc.path.isEmpty() || (isPredefinedRoot(key) && splitPath(subKey).isEmpty()))
    return ERROR_ACCESS_DENIED;
  // Sub keys that come from the desktop count too, so HKEY_CURRENT_USER\Software cannot be
  // deleted. A key without a stored node has nothing to remove.
  if (!childrenOf(loc).isEmpty() || !findNode(loc)) return ERROR_ACCESS_DENIED;
  // Nodes have no link to their parent, so the parent is looked up by the path without its last
  // part.
  Location parentLoc = loc;
  const QString name = parentLoc.path.takeLast();
  Node* parent = findNode(parentLoc);
  if (!parent) return ERROR_FILE_NOT_FOUND;
  std::erase_if(parent->keys, [&](const auto& k) { return k->name.compare(name, Qt::CaseInsensitive) == 0; });
  return commit();
}

long RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* cchName) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  // The list is made anew for each call, so creating or deleting a key between calls shifts the
  // indexes.
  const QStringList children = childrenOf(loc);
  if (index >= static_cast<std::uint32_t>(children.size())) return ERROR_NO_MORE_ITEMS;
  return copyName(children[index], name, cchName);
}

long RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* cchName, std::uint32_t* type,
                  std::uint8_t* data, std::uint32_t* cbData) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const std::vector<Value> values = valuesOf(loc);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = values[index];
  if (type) *type = v.type;
  // Both copies run before either result is looked at, so one call reports both sizes needed. If
  // both fail, the name's code is returned.
  const long nameRc = copyName(v.name, name, cchName);
  const long dataRc = copyOut(v.data, data, cbData);
  if (nameRc != ERROR_SUCCESS) return nameRc;
  return dataRc;
}

long RegQueryInfoKey(HKEY key, std::uint32_t* subKeys, std::uint32_t* maxSubKeyLen, std::uint32_t* values,
                     std::uint32_t* maxValueNameLen, std::uint32_t* maxValueLen) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const QStringList children = childrenOf(loc);
  const std::vector<Value> vals = valuesOf(loc);
  // Lengths are UTF-8 bytes without the NUL, so "é" counts 2. A name buffer for the enumeration
  // calls needs one byte more.
  std::uint32_t longestKey = 0, longestName = 0, longestData = 0;
  for (const QString& c : children) longestKey = std::max<std::uint32_t>(longestKey, c.toUtf8().size());
  for (const Value& v : vals) {
    longestName = std::max<std::uint32_t>(longestName, v.name.toUtf8().size());
    longestData = std::max<std::uint32_t>(longestData, v.data.size());
  }
  if (subKeys) *subKeys = static_cast<std::uint32_t>(children.size());
  if (maxSubKeyLen) *maxSubKeyLen = longestKey;
  if (values) *values = static_cast<std::uint32_t>(vals.size());
  if (maxValueNameLen) *maxValueNameLen = longestName;
  if (maxValueLen) *maxValueLen = longestData;
  return ERROR_SUCCESS;
}

long RegSaveKey(HKEY key, const QString& file) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  if (file.isEmpty()) return ERROR_INVALID_PARAMETER;
  // A root has no last path part and takes its full name. HKEY_CLASSES_ROOT is saved as "Classes",
  // since that is where it leads.
  const QJsonObject tree = viewJson(loc.path.isEmpty() ? rootName(loc.root) : loc.path.last(), loc);
  QJsonObject top;
  // Differs from the format text of the store file, so RegRestoreKey refuses a store file passed
  // by mistake.
  top[QStringLiteral("format")] = QStringLiteral("vxa-registry-key");
  top[QStringLiteral("version")] = 1;
  top[QStringLiteral("key")] = tree;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return ERROR_CANTOPEN;
  if (out.write(QJsonDocument(top).toJson(QJsonDocument::Indented)) < 0 || !out.commit())
    return ERROR_CANTWRITE;
  return ERROR_SUCCESS;
}

long RegRestoreKey(HKEY key, const QString& file) {
  Location loc;
  REGSAM access = 0;
  const long rc = locate(key, &loc, &access);
  if (rc != ERROR_SUCCESS) return rc;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return ERROR_FILE_NOT_FOUND;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
  if (error.error != QJsonParseError::NoError ||
      doc.object().value(QStringLiteral("format")).toString() != QStringLiteral("vxa-registry-key"))
    return ERROR_REGISTRY_CORRUPT;
  // Read into a separate node first, so a damaged file leaves the key as it was.
  Node restored;
  if (!fromJson(doc.object().value(QStringLiteral("key")).toObject(), restored))
    return ERROR_REGISTRY_CORRUPT;
  Node* node = ensureNode(loc);
  if (!node) return ERROR_INVALID_HANDLE;
  // Replaces rather than merges: sub keys and values missing from the file are gone afterwards.
  // The key keeps its own name, whatever name the file gives.
  node->keys = std::move(restored.keys);
  node->values = std::move(restored.values);
  return commit();
}

void setStoreFile(const QString& path) {
  Store& s = store();
  s.file = path;
  s.loaded = false;
  // Open handles hold paths of the previous store and could otherwise match keys in the new one.
  // The new file is read when a key is next located.
  s.handles.clear();
}

QString storeFile() { return effectiveFile(); }

}  // namespace reg
