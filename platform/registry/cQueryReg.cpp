/*
 * Reads, writes, lists and deletes registry keys and values, and manages file associations and
 * class registrations built on them. Most path-taking members first call ParseRootKey, which
 * removes the root from the path and returns its handle; the typed getters then share readValue
 * and differ in which types they accept. Byte arrays given to and taken from callers carry one
 * byte more than the stored data, and readers, writers and text conversion all rely on that.
 * Folder look-ups use a collection kept in the object, filled by ShellFolders or on the first
 * GetFolder. Handles from the thin wrappers such as OpenKeyEx must be closed by the caller.
 */
#include "platform/registry/cQueryReg.h"

#include <cstring>

#include "platform/base/run_time_error.h"
#include "platform/registry/desktop_knowledge.h"

using namespace reg;

namespace {

const QString kSource = QStringLiteral("cQueryReg");

// A handle that is not a predefined root, including that of an opened subkey, is replaced by
// HKEY_CLASSES_ROOT.
HKEY normalised(HKEY hKey) { return isPredefinedRoot(hKey) ? hKey : HKEY_CLASSES_ROOT; }

QString hex(unsigned value) { return QString::number(value, 16).toUpper(); }

QString dwordText(std::int32_t number) {
  // The unsigned cast gives negative numbers their 32-bit pattern: 255 becomes "0x000000FF (255)"
  // and -1 becomes "0xFFFFFFFF (-1)".
  const QString digits = QStringLiteral("00000000") + hex(static_cast<std::uint32_t>(number));
  return QStringLiteral("0x") + digits.right(8) + QStringLiteral(" (") + QString::number(number) + u')';
}

// Text of the data a text value holds: its terminating NUL falls outside.
QString storedText(QByteArray bytes) {
  // Removes one NUL at most and accepts text stored without any. NULs inside remain, since
  // TrimNulls needs them to separate the strings of a multi-string value.
  if (bytes.endsWith('\0')) bytes.chop(1);
  return QString::fromUtf8(bytes);
}

std::int32_t dwordOf(const std::uint8_t* data, std::uint32_t size) {
  std::uint32_t v = 0;
  // Assembles the number low byte first whatever the machine's byte order; bytes that are absent
  // count as zero, so 2C 01 gives 300.
  for (std::uint32_t i = 0; i < 4 && i < size; ++i) v |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// What GetReg read: type, text, number, bytes (array convention: one byte more than the data).
struct Reading {
  std::uint32_t type = REG_NONE;
  QString text;
  std::int32_t number = 0;
  // The single zero byte is the extra one, so this means no data.
  QByteArray bytes = QByteArray(1, '\0');
};

Reading readValue(HKEY root, const QString& subKey, const QString& valueName) {
  Reading r;
  HKEY key = 0;
  // A key that cannot be opened yields the same empty reading as an absent value, so the getters
  // do not tell the two apart.
  if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return r;
  std::uint8_t area[4] = {};
  std::uint32_t size = 0;
  // A first query with size 0 asks for the type and length only, which is why ERROR_MORE_DATA
  // counts as success below.
  const long rc = RegQueryValueEx(key, valueName, &r.type, area, &size);
  if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) {
    // Type and size are reset together, so a failed query falls into the default branch and keeps
    // the empty bytes.
    r.type = REG_NONE;
    size = 0;
  }
  switch (r.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
      if (size != 0) {
        QByteArray buffer(static_cast<qsizetype>(size), '\0');
        if (RegQueryValueEx(key, valueName, &r.type, reinterpret_cast<std::uint8_t*>(buffer.data()), &size) ==
            ERROR_SUCCESS)
          r.text = storedText(buffer.left(size));
      }
      break;
    case REG_DWORD: {
      // The size from the first query is not used here: the second call needs the real capacity of
      // the four-byte area.
      std::uint32_t four = sizeof(area);
      if (RegQueryValueEx(key, valueName, &r.type, area, &four) == ERROR_SUCCESS)
        r.number = dwordOf(area, four);
      break;
    }
    default:
      if (size != 0) {
        // Allocates the extra byte of the array convention; size still tells the registry the true
        // length.
        r.bytes = QByteArray(static_cast<qsizetype>(size) + 1, '\0');
        RegQueryValueEx(key, valueName, &r.type, reinterpret_cast<std::uint8_t*>(r.bytes.data()), &size);
      }
      break;
  }
  RegCloseKey(key);
  return r;
}

QString bytesText(const QByteArray& bytes, bool padded) {
  QString text;
  // Stops before the last byte, which is not data. The bytes 0A FF 00 give "0A FF " when padded
  // and "A FF " when not, both with a trailing space.
  for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
    const QString h = hex(static_cast<std::uint8_t>(bytes[i]));
    text += (padded ? (QStringLiteral("00") + h).right(2) : h) + u' ';
  }
  return text;
}

}  // namespace

// ---- cCollection -----------------------------------------------------------------------------

void cCollection::Add(const QString& item, const QString& key) {
  // Keys that differ only in letter case count as duplicates, matching the look-up in Item.
  if (Contains(key))
    throw RunTimeError(457, QStringLiteral("Collection"),
                       QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
  // Items and keys are parallel lists, so both must grow together for a position to mean the same
  // entry.
  items_ << item;
  keys_ << key;
}

QString cCollection::Item(int index) const {
  if (index < 1 || index > Count())
    throw RunTimeError(9, QStringLiteral("Collection"), QStringLiteral("Subíndice fuera del intervalo"));
  return items_[index - 1];
}

QString cCollection::Item(const QString& key) const {
  for (qsizetype i = 0; i < keys_.size(); ++i)
    if (keys_[i].compare(key, Qt::CaseInsensitive) == 0) return items_[i];
  throw RunTimeError(5, QStringLiteral("Collection"),
                     QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

bool cCollection::Contains(const QString& key) const { return keys_.contains(key, Qt::CaseInsensitive); }

QString cCollection::Key(int index) const {
  // An index out of range gives an empty string here, while Item throws for it.
  return index >= 1 && index <= Count() ? keys_[index - 1] : QString();
}

// ---- cQueryReg -------------------------------------------------------------------------------

cQueryReg::cQueryReg() : sUserName(desktopinfo::userName()) {}

// Changes sKey in place to the path below the root and returns the root. "HKLM\Software\X\"
// becomes "Software\X" with HKEY_LOCAL_MACHINE; hKey counts only when the path names no root.
HKEY cQueryReg::ParseRootKey(QString& sKey, HKEY hKey) {
  sKey = sKey.trimmed();
  if (sKey.endsWith(u'\\')) sKey.chop(1);
  QString rootName;
  if (sKey.contains(QStringLiteral("HKEY_"))) {
    const qsizetype slash = sKey.indexOf(u'\\');
    rootName = slash < 0 ? sKey : sKey.left(slash);
    // A path without a backslash is the root alone, which leaves an empty subkey.
    sKey = slash < 0 ? QString() : sKey.mid(slash + 1);
  } else {
    static const struct {
      const char* prefix;
      HKEY root;
    } prefixes[] = {{"HKCR\\", HKEY_CLASSES_ROOT},    {"HKCU\\", HKEY_CURRENT_USER},
                    {"HKLM\\", HKEY_LOCAL_MACHINE},   {"HKU\\", HKEY_USERS},
                    {"HKCC\\", HKEY_CURRENT_CONFIG},  {"HKDD\\", HKEY_DYN_DATA},
                    {"HKPD\\", HKEY_PERFORMANCE_DATA}};
    // The short prefixes are matched with their backslash and in capitals, so a key whose name
    // merely begins with such letters is not taken for a root.
    for (const auto& p : prefixes) {
      const QString prefix = QString::fromLatin1(p.prefix);
      if (sKey.startsWith(prefix, Qt::CaseSensitive)) {
        sKey = sKey.mid(prefix.size());
        return p.root;
      }
    }
    return normalised(hKey);
  }
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG,
                    HKEY_DYN_DATA, HKEY_PERFORMANCE_DATA})
    if (reg::rootName(root) == rootName) return root;
  // An unknown HKEY_ name falls back to this root, although its segment has already been removed
  // from the path.
  return HKEY_CLASSES_ROOT;
}

QString cQueryReg::TrimNulls(const QString& text, bool multi) {
  if (!multi) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
  }
  QString result = text;
  // For a multi-string, the last NUL and what follows are cut and the remaining NULs become
  // spaces: "a", NUL, "b", NUL turns into "a b".
  const qsizetype last = result.lastIndexOf(QChar(u'\0'));
  if (last >= 0) result.truncate(last);
  result.replace(QChar(u'\0'), QChar(u' '));
  return result;
}

QVariant cQueryReg::GetReg(QString sKey, const QString& sValue, HKEY hKey, bool bAsString) const {
  // Must run before the read because it shortens sKey; sKey is a copy, so the caller's path stays
  // intact.
  const HKEY root = ParseRootKey(sKey, hKey);
  const Reading r = readValue(root, sKey, sValue);
  switch (r.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return r.text;
    case REG_DWORD: return bAsString ? QVariant(dwordText(r.number)) : QVariant(r.number);
    case REG_MULTI_SZ: return TrimNulls(r.text, true);
    // An absent value also ends here: it returns an array of one zero byte, or empty text when
    // bAsString is set.
    default: return bAsString ? QVariant(bytesText(r.bytes, true)) : QVariant(r.bytes);
  }
}

QVariant cQueryReg::GetRegDWord(QString sKey, const QString& sValue, HKEY hKey, bool bAsString) const {
  const HKEY root = ParseRootKey(sKey, hKey);
  const Reading r = readValue(root, sKey, sValue);
  // A value of another type gives 0, so the caller cannot tell it from a stored zero.
  const std::int32_t number = r.type == REG_DWORD ? r.number : 0;
  return bAsString ? QVariant(dwordText(number)) : QVariant(number);
}

QVariant cQueryReg::GetRegBinary(QString sKey, const QString& sValue, HKEY hKey, bool bAsString) const {
  const HKEY root = ParseRootKey(sKey, hKey);
  const Reading r = readValue(root, sKey, sValue);
  const QByteArray bytes = r.type == REG_BINARY ? r.bytes : QByteArray(1, '\0');
  // Bytes are written without padding here, so 0A appears as "A", while GetReg writes "0A".
  return bAsString ? QVariant(bytesText(bytes, false)) : QVariant(bytes);
}

QString cQueryReg::GetRegString(QString sKey, const QString& sValue, HKEY hKey) const {
  const HKEY root = ParseRootKey(sKey, hKey);
  const Reading r = readValue(root, sKey, sValue);
  // Expandable text is rejected and gives an empty string, although GetReg returns it.
  return r.type == REG_SZ ? r.text : QString();
}

QString cQueryReg::QueryRegBase(const QString& sValue, HKEY hKey) const {
  QByteArray buffer(300, '\0');
  std::int32_t size = static_cast<std::int32_t>(buffer.size());
  // The size includes the terminating NUL, so 1 means empty text. A failed query gives the same
  // empty result, and callers use that as the sign that nothing is set.
  if (RegQueryValue(normalised(hKey), sValue, buffer.data(), &size) != ERROR_SUCCESS || size <= 1) return {};
  return QString::fromUtf8(buffer.left(size - 1));
}

long cQueryReg::CreateKey(QString sKey) const {
  const HKEY root = ParseRootKey(sKey, HKEY_CLASSES_ROOT);
  HKEY key = 0;
  long rc = RegOpenKeyEx(root, sKey, 0, KEY_WRITE, &key);
  // Creation is tried only after opening fails. The result is the code of the last step tried,
  // including the close.
  if (rc != ERROR_SUCCESS) rc = RegCreateKey(root, sKey, &key);
  if (rc == ERROR_SUCCESS) rc = RegCloseKey(key);
  return rc;
}

bool cQueryReg::ExistKey(QString sKey) const {
  // A path without a root is looked up under HKEY_LOCAL_MACHINE here, whereas CreateKey places it
  // under HKEY_CLASSES_ROOT; name the root when using both.
  const HKEY root = ParseRootKey(sKey, HKEY_LOCAL_MACHINE);
  HKEY key = 0;
  if (RegOpenKeyEx(root, sKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

QString cQueryReg::ClassCLSID(const QString& sClass) const {
  return GetRegString(
      QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\") + sClass + QStringLiteral("\\clsid"),
      QString());
}

QString cQueryReg::ClassTypeLib(const QString& sClass) const {
  const QString clsid = ClassCLSID(sClass);
  // Without an identifier the path below would skip a level, so the search ends here.
  if (clsid.isEmpty()) return {};
  return GetRegString(
      QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\") + clsid + QStringLiteral("\\TypeLib"),
      QString());
}

long cQueryReg::OpenKeyEx(HKEY hKey, const QString& lpSubKey, REGSAM samDesired, HKEY& phkResult) const {
  return RegOpenKeyEx(hKey, lpSubKey, 0, samDesired, &phkResult);
}

long cQueryReg::OpenKeyQuery(HKEY hKey, const QString& lpSubKey, HKEY& phkResult) const {
  return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_QUERY_VALUE, &phkResult);
}

long cQueryReg::EnumValueString(HKEY hKey, std::uint32_t dwIndex, QString& lpValueName,
                                std::uint32_t& lpcbValueName, std::uint32_t, std::uint32_t& lpType,
                                QString& lpData, std::uint32_t& lpcbData) const {
  // lpcbValueName and lpcbData are capacities on entry and lengths on success, so a caller that
  // loops must set them again before each call. The extra byte leaves room for a NUL.
  QByteArray name(static_cast<qsizetype>(lpcbValueName) + 1, '\0');
  QByteArray data(static_cast<qsizetype>(lpcbData), '\0');
  const long rc = RegEnumValue(hKey, dwIndex, name.data(), &lpcbValueName, &lpType,
                               reinterpret_cast<std::uint8_t*>(data.data()), &lpcbData);
  if (rc == ERROR_SUCCESS) {
    lpValueName = QString::fromUtf8(name.left(lpcbValueName));
    const QByteArray got = data.left(lpcbData);
    const bool text = lpType == REG_SZ || lpType == REG_EXPAND_SZ || lpType == REG_MULTI_SZ;
    // Latin-1 maps each byte to one character, so binary data keeps its length and values; UTF-8
    // decoding could merge or replace bytes.
    lpData = text ? QString::fromUtf8(got) : QString::fromLatin1(got);
  }
  return rc;
}

long cQueryReg::EnumValue(HKEY hKey, std::uint32_t dwIndex, QString& lpValueName,
                          std::uint32_t& lpcbValueName, std::uint32_t, std::uint32_t& lpType, void* lpData,
                          std::uint32_t& lpcbData) const {
  QByteArray name(static_cast<qsizetype>(lpcbValueName) + 1, '\0');
  // The data goes straight into the caller's memory, which must hold at least lpcbData bytes.
  const long rc = RegEnumValue(hKey, dwIndex, name.data(), &lpcbValueName, &lpType,
                               static_cast<std::uint8_t*>(lpData), &lpcbData);
  if (rc == ERROR_SUCCESS) lpValueName = QString::fromUtf8(name.left(lpcbValueName));
  return rc;
}

long cQueryReg::CloseKey(HKEY hKey) const { return RegCloseKey(hKey); }

long cQueryReg::QueryInfoKey(HKEY hKey, std::uint32_t& lpcbMaxValueNameLen) const {
  // Asks only for the longest value name, from which a caller can size the name buffer for the
  // enumeration calls.
  return RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &lpcbMaxValueNameLen, nullptr);
}

long cQueryReg::EnumKeyEx(HKEY hKey, std::uint32_t dwIndex, QString& lpName, std::uint32_t& lpcbName) const {
  QByteArray name(static_cast<qsizetype>(lpcbName) + 1, '\0');
  const long rc = RegEnumKeyEx(hKey, dwIndex, name.data(), &lpcbName);
  if (rc == ERROR_SUCCESS) lpName = QString::fromUtf8(name.left(lpcbName));
  return rc;
}

long cQueryReg::RegSetValue2(HKEY hKey, const QString& lpSubKey, const QString& lpData, std::uint32_t) const {
  // lpSubKey serves as the value name and the type is fixed to text. No terminating NUL is stored,
  // unlike in SetReg; storedText copes with both.
  const QByteArray bytes = lpData.toUtf8();
  return RegSetValueEx(hKey, lpSubKey, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::uint32_t>(bytes.size()));
}

long cQueryReg::DeleteKeyWin95(HKEY hKey, const QString& szKey) const { return RegDeleteKey(hKey, szKey); }

cCollection cQueryReg::ShellFolders(bool bSoloClaves, bool Usuario) {
  // Starts empty so that a repeated call does not meet its own earlier names, which Add would
  // refuse.
  colShellFolders = cCollection();
  cCollection names;
  const QString shell =
      QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  const QString user = !sUserName.isEmpty() && Usuario ? sUserName : QStringLiteral(".Default");
  struct Source {
    QString key;
    bool drivePathsOnly;
  };
  // The second key holds other settings besides folders, so only values containing ":\" are taken
  // from it. Names must not repeat across the sources, as Add raises error 457 for a duplicate.
  const Source sources[] = {
      {QStringLiteral("HKEY_USERS\\") + user + shell, false},
      {QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion"), true}};
  for (const Source& source : sources) {
    QStringList pairs;
    if (!EnumValues(pairs, source.key)) continue;
    // EnumValues puts an unused entry at index 0, so names sit at odd positions and their values
    // right after them.
    for (qsizetype i = 1; i + 1 < pairs.size(); i += 2) {
      if (source.drivePathsOnly && !pairs[i + 1].contains(QStringLiteral(":\\"))) continue;
      names.Add(pairs[i], pairs[i]);
      colShellFolders.Add(pairs[i + 1], pairs[i]);
    }
  }
  const QPair<QString, QString> system[] = {{QStringLiteral("WindowsDir"), desktopinfo::windowsDirectory()},
                                            {QStringLiteral("SystemDir"), desktopinfo::systemDirectory()}};
  for (const auto& [name, path] : system) {
    names.Add(name, name);
    colShellFolders.Add(path, name);
  }
  return bSoloClaves ? names : colShellFolders;
}

QString cQueryReg::GetFolder(const QVariant& vIndex) {
  try {
    // Fills the collection for the current user on first need; later calls reuse it until
    // ShellFolders runs again.
    if (colShellFolders.Count() == 0) ShellFolders(false, true);
    if (vIndex.typeId() == QMetaType::QString) return colShellFolders.Item(vIndex.toString());
    // An index that is not a string is taken as a 1-based position. Errors from a missing name, a
    // bad position or the filling itself become an empty string.
    return colShellFolders.Item(vIndex.toInt());
  } catch (const RunTimeError&) {
    return {};
  }
}

void cQueryReg::AsociarExt(QString sExt, QString sExe, QString sCommand, bool bDefault, QString sProgId,
                           QString sDescription) const {
  sExt = sExt.trimmed();
  sExe = sExe.trimmed();
  sCommand = sCommand.trimmed();
  sProgId = sProgId.trimmed();
  sDescription = sDescription.trimmed();
  if (!sExt.contains(u'.')) sExt.prepend(u'.');
  if (!sExe.isEmpty()) {
    if (!sExe.contains(u'.')) sExe += QStringLiteral(".exe");
    // The space separates the program from the quoted file argument added later: "visor" becomes
    // "visor.exe " and the command is visor.exe "%1".
    sExe += u' ';
  }
  if (sProgId.isEmpty()) sProgId = QStringLiteral("progID") + sExt;
  if (sDescription.isEmpty()) sDescription = QStringLiteral("Descripción de ") + sProgId;

  QString verb = sCommand;
  // The first ampersand marks the menu shortcut and is kept out of the key name: "&Abrir" is
  // stored under the key "Abrir" with "&Abrir" as its menu text.
  if (const qsizetype amp = verb.indexOf(u'&'); amp >= 0) verb.remove(amp, 1);

  auto setDefault = [](HKEY key, const QString& subKey, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    RegSetValue(key, subKey, REG_SZ, bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
  };
  // An extension that already has a program identifier keeps it; sProgId and sDescription are used
  // only for a new one.
  if (QueryRegBase(sExt, HKEY_CLASSES_ROOT).isEmpty()) {
    setDefault(HKEY_CLASSES_ROOT, sExt, sProgId);
    setDefault(HKEY_CLASSES_ROOT, sProgId, sDescription);
  }
  // Read again to obtain the identifier in force, whether just written or found. Empty here means
  // the write failed, and there is nowhere to put the verb.
  const QString progId = QueryRegBase(sExt, HKEY_CLASSES_ROOT);
  if (progId.isEmpty()) return;
  HKEY shell = 0;
  if (RegCreateKey(HKEY_LOCAL_MACHINE,
                   QStringLiteral("Software\\Classes\\") + progId + QStringLiteral("\\shell"),
                   &shell) != ERROR_SUCCESS)
    return;
  QString commandKey;
  // The verb "open" gets no menu text of its own. For either kind, a command is written only when
  // a program was given.
  if (verb != QStringLiteral("open")) {
    setDefault(shell, verb, sCommand);
    if (!sExe.isEmpty()) commandKey = verb + QStringLiteral("\\command");
  } else if (!sExe.isEmpty()) {
    commandKey = QStringLiteral("open\\command");
  }
  if (!commandKey.isEmpty()) setDefault(shell, commandKey, sExe + QStringLiteral("\"%1\""));
  // The unnamed value of the shell key names the verb used by default.
  if (bDefault) setDefault(shell, QString(), verb);
  RegCloseKey(shell);
}

void cQueryReg::DesasociarExt(QString sExt) const {
  if (!sExt.contains(u'.')) sExt.prepend(u'.');
  // Read before the extension key is deleted, because that key is what leads to the identifier.
  const QString progId = QueryRegBase(sExt, HKEY_CLASSES_ROOT);
  if (progId.isEmpty()) return;
  DeleteKeyTree(HKEY_CLASSES_ROOT, sExt);
  DeleteKeyTree(HKEY_CLASSES_ROOT, progId);
}

long cQueryReg::SetReg(QString sKey, const QString& sName, const QVariant& vValue, HKEY hKey,
                       std::uint32_t RegDataType, bool bCreateKey) const {
  const HKEY root = ParseRootKey(sKey, hKey);
  HKEY key = 0;
  long rc = RegOpenKeyEx(root, sKey, 0, KEY_WRITE, &key);
  if (rc != ERROR_SUCCESS && bCreateKey) rc = RegCreateKey(root, sKey, &key);
  if (rc != ERROR_SUCCESS) return rc;
  long written = ERROR_SUCCESS;
  switch (RegDataType) {
    case REG_SZ: {
      QByteArray bytes = vValue.toString().toUtf8();
      // The NUL is part of the stored data, so the size passed on counts it.
      bytes.append('\0');
      written = RegSetValueEx(key, sName, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::uint32_t>(bytes.size()));
      break;
    }
    case REG_BINARY: {
      const QByteArray bytes = vValue.toByteArray();
      // Drops the extra byte of the array convention, so an array of four bytes stores three; an
      // empty array stores none.
      const auto count = static_cast<std::uint32_t>(bytes.isEmpty() ? 0 : bytes.size() - 1);
      written = RegSetValueEx(key, sName, REG_BINARY,
                              reinterpret_cast<const std::uint8_t*>(bytes.constData()), count);
      break;
    }
    case REG_DWORD: {
      // Text that is not a number converts to 0. The bytes are laid out low first, the order
      // dwordOf reads: 300 is stored as 2C 01 00 00.
      const auto number = static_cast<std::uint32_t>(vValue.toInt());
      const std::uint8_t data[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                    static_cast<std::uint8_t>(number >> 16),
                                    static_cast<std::uint8_t>(number >> 24)};
      written = RegSetValueEx(key, sName, REG_DWORD, data, sizeof(data));
      break;
    }
    default:
      // A type this member does not write is a failure, not a silent success.
      written = ERROR_INVALID_PARAMETER;
      break;
  }
  const long closed = RegCloseKey(key);
  // The key is closed even when writing failed, and the write error takes precedence over that of
  // the close.
  return written != ERROR_SUCCESS ? written : closed;
}

// Works depth first, since a key that still has subkeys may be refused by RegDeleteKey. Failures
// below are not passed up directly; the result is that of deleting this key.
long cQueryReg::DeleteKeyTree(HKEY hKey, const QString& sKey) const {
  HKEY key = 0;
  long rc = RegOpenKeyEx(hKey, sKey, 0, KEY_ALL_ACCESS, &key);
  if (rc != ERROR_SUCCESS) return rc;
  std::uint32_t count = 0, longest = 0;
  rc = RegQueryInfoKey(key, &count, &longest, nullptr, nullptr, nullptr);
  if (rc != ERROR_SUCCESS) {
    RegCloseKey(key);
    return rc;
  }
  // Runs from the last index down, because deleting a subkey shifts those after it. With three
  // subkeys the order is 2, 1, 0, and going upward would skip some.
  for (std::uint32_t i = count; i-- > 0;) {
    QByteArray name(static_cast<qsizetype>(longest) + 1, '\0');
    // Set anew on each pass, as the call replaces the capacity with the length of the name found.
    std::uint32_t size = longest + 1;
    if (RegEnumKeyEx(key, i, name.data(), &size) == ERROR_SUCCESS)
      DeleteKeyTree(key, QString::fromUtf8(name.left(size)));
  }
  RegCloseKey(key);
  return RegDeleteKey(hKey, sKey);
}

long cQueryReg::DeleteKey(QString sKey, const QString& sValue, HKEY hKey) const {
  const HKEY root = ParseRootKey(sKey, hKey);
  // An empty value name removes the whole key with its subkeys, not its unnamed value, so callers
  // must check the name if they mean a single value.
  if (sValue.isEmpty()) return DeleteKeyTree(root, sKey);
  HKEY key = 0;
  const long rc = RegOpenKeyEx(root, sKey, 0, KEY_WRITE, &key);
  if (rc != ERROR_SUCCESS) return rc;
  const long deleted = RegDeleteValue(key, sValue);
  RegCloseKey(key);
  return deleted;
}

bool cQueryReg::EnumKeys(QStringList& colKeys, QString sKey) const {
  // The empty first entry makes real names start at index 1. It is there even when the key cannot
  // be opened and the result is false.
  colKeys = QStringList{QString()};
  const HKEY root = ParseRootKey(sKey, HKEY_CLASSES_ROOT);
  HKEY key = 0;
  if (RegOpenKeyEx(root, sKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  std::uint32_t count = 0, longest = 0;
  RegQueryInfoKey(key, &count, &longest, nullptr, nullptr, nullptr);
  for (std::uint32_t i = 0; i < count; ++i) {
    QByteArray name(static_cast<qsizetype>(2 * longest) + 1, '\0');
    std::uint32_t size = 2 * longest;
    const long rc = RegEnumKeyEx(key, i, name.data(), &size);
    if (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA)
      colKeys << TrimNulls(QString::fromUtf8(name.left(size)), false);
  }
  RegCloseKey(key);
  return true;
}

bool cQueryReg::EnumValues(QStringList& colKeys, QString sKey) const {
  const HKEY root = ParseRootKey(sKey, HKEY_CLASSES_ROOT);
  HKEY key = 0;
  const bool opened = RegOpenKeyEx(root, sKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
  // Sets the layout before the open is checked: an unused entry, then name and value pairs
  // beginning with the unnamed value. A false result therefore still leaves three entries.
  colKeys = QStringList{QString(), QStringLiteral("(Default)"), QueryRegBase(sKey, root)};
  if (!opened) return false;
  std::uint32_t count = 0, longestName = 0, longestData = 0;
  const long info = RegQueryInfoKey(key, nullptr, nullptr, &count, &longestName, &longestData);
  if (info == ERROR_INVALID_PARAMETER) {
    RegCloseKey(key);
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t type = REG_NONE, nameSize = 0, dataSize = 0;
    // The first call has no buffers and only checks that the value can be read, so ERROR_MORE_DATA
    // is accepted.
    const long first = RegEnumValue(key, i, nullptr, &nameSize, &type, nullptr, &dataSize);
    if (first != ERROR_SUCCESS && first != ERROR_MORE_DATA) continue;
    QByteArray name(static_cast<qsizetype>(longestName) + 1, '\0');
    QByteArray data(static_cast<qsizetype>(longestData), '\0');
    // The first call overwrote both sizes, so the full capacities must be restored before the real
    // read.
    nameSize = longestName + 1;
    dataSize = longestData;
    if (RegEnumValue(key, i, name.data(), &nameSize, &type, reinterpret_cast<std::uint8_t*>(data.data()),
                     &dataSize) != ERROR_SUCCESS)
      continue;
    // The buffer is as long as the longest value of the key; without the cut, shorter values would
    // carry trailing zeros.
    data.truncate(dataSize);
    QString text;
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
      text = TrimNulls(storedText(data), type == REG_MULTI_SZ);
    } else if (type == REG_DWORD) {
      text = QString::number(dwordOf(reinterpret_cast<const std::uint8_t*>(data.constData()), dataSize));
    } else {
      if (longestData == 0) continue;
      // bytesText leaves out the last byte, so one is appended to keep all the real data.
      text = bytesText(data + '\0', true);
    }
    // Name and text are added in one step after the last check, so a skipped value cannot leave
    // half a pair.
    colKeys << TrimNulls(QString::fromUtf8(name.left(nameSize)), false) << text;
  }
  RegCloseKey(key);
  return true;
}

long cQueryReg::RegSaveKey(QString sKey, const QString& lpFile) const {
  const HKEY root = ParseRootKey(sKey, HKEY_CURRENT_USER);
  HKEY key = 0;
  const long rc = RegOpenKeyEx(root, sKey, 0, 0, &key);
  if (rc != ERROR_SUCCESS) return rc;
  // The qualifier is required: inside the class the plain name means this member, not the registry
  // function.
  const long saved = reg::RegSaveKey(key, lpFile);
  RegCloseKey(key);
  return saved;
}

long cQueryReg::UnRegister(const QString& sClass) const {
  const QString clsid = ClassCLSID(sClass);
  if (clsid.isEmpty()) return 2;
  // Read before the class key goes, since the type library is found through it.
  const QString typeLib = ClassTypeLib(sClass);
  const QString classes = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\");
  // These paths name their root, so the HKEY_CURRENT_USER argument has no effect. An empty value
  // name makes DeleteKey remove the whole tree.
  long rc = DeleteKey(classes + sClass, QString(), HKEY_CURRENT_USER);
  if (rc != ERROR_SUCCESS) return rc;
  // By now the class key is gone; without a type library the CLSID key stays and the result is 2.
  if (typeLib.isEmpty()) return 2;
  rc = DeleteKey(classes + QStringLiteral("CLSID\\") + clsid, QString(), HKEY_CURRENT_USER);
  if (rc != ERROR_SUCCESS) return rc;
  return DeleteKey(classes + QStringLiteral("TypeLib\\") + typeLib, QString(), HKEY_CURRENT_USER);
}

QString cQueryReg::ToText(const QVariant& value) {
  if (value.typeId() == QMetaType::QByteArray) {
    QByteArray bytes = value.toByteArray();
    // Drops the extra byte, then cuts at the first NUL left: "ab", NUL, "cd" plus the extra byte
    // gives "ab". Values that are not byte arrays use their normal text form.
    if (!bytes.isEmpty()) bytes.chop(1);
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
  }
  return value.toString();
}
