#pragma once

// Reads (and can write) the registry through key paths given as text: a path that names its root
// ("HKEY_LOCAL_MACHINE\Software\...", "HKLM\...") or a path without root plus a default root.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "platform/registry/registry.h"

// A collection of text items keyed by text (keys compared without regard to case), in the order
// added. Adding a key that is already there throws RunTimeError 457.
class cCollection {
 public:
  void Add(const QString& item, const QString& key);
  int Count() const { return static_cast<int>(items_.size()); }
  // 1-based position.
  QString Item(int index) const;
  QString Item(const QString& key) const;
  bool Contains(const QString& key) const;
  QString Key(int index) const;

 private:
  QStringList items_;
  QStringList keys_;
};

class cQueryReg {
 public:
  cQueryReg();

  // The value sValue of key sKey (empty name: the key's default value). A string comes back as
  // QString, a REG_DWORD as int, anything else (a missing value too) as a QByteArray with one byte
  // more than the data, the last 0. With bAsString every result is a QString.
  QVariant GetReg(QString sKey, const QString& sValue = {}, reg::HKEY hKey = reg::HKEY_CLASSES_ROOT,
                  bool bAsString = false) const;
  QVariant GetRegDWord(QString sKey, const QString& sValue = {}, reg::HKEY hKey = reg::HKEY_CLASSES_ROOT,
                       bool bAsString = false) const;
  QVariant GetRegBinary(QString sKey, const QString& sValue = {}, reg::HKEY hKey = reg::HKEY_CLASSES_ROOT,
                        bool bAsString = false) const;
  QString GetRegString(QString sKey, const QString& sValue = {},
                       reg::HKEY hKey = reg::HKEY_CLASSES_ROOT) const;
  QString QueryRegBase(const QString& sValue, reg::HKEY hKey = reg::HKEY_CLASSES_ROOT) const;

  long CreateKey(QString sKey) const;
  bool ExistKey(QString sKey) const;
  QString ClassCLSID(const QString& sClass) const;
  QString ClassTypeLib(const QString& sClass) const;

  // Thin wrappers; the keys belong to the caller.
  long OpenKeyEx(reg::HKEY hKey, const QString& lpSubKey, reg::REGSAM samDesired, reg::HKEY& phkResult) const;
  long OpenKeyQuery(reg::HKEY hKey, const QString& lpSubKey, reg::HKEY& phkResult) const;
  long EnumValueString(reg::HKEY hKey, std::uint32_t dwIndex, QString& lpValueName,
                       std::uint32_t& lpcbValueName, std::uint32_t lpReserved, std::uint32_t& lpType,
                       QString& lpData, std::uint32_t& lpcbData) const;
  long EnumValue(reg::HKEY hKey, std::uint32_t dwIndex, QString& lpValueName, std::uint32_t& lpcbValueName,
                 std::uint32_t lpReserved, std::uint32_t& lpType, void* lpData,
                 std::uint32_t& lpcbData) const;
  long CloseKey(reg::HKEY hKey) const;
  long QueryInfoKey(reg::HKEY hKey, std::uint32_t& lpcbMaxValueNameLen) const;
  long EnumKeyEx(reg::HKEY hKey, std::uint32_t dwIndex, QString& lpName, std::uint32_t& lpcbName) const;
  long RegSetValue2(reg::HKEY hKey, const QString& lpSubKey, const QString& lpData,
                    std::uint32_t cbData) const;
  long DeleteKeyWin95(reg::HKEY hKey, const QString& szKey) const;

  // The folders of the "Shell Folders" keys plus "WindowsDir" and "SystemDir": the names alone
  // (bSoloClaves) or names with paths.
  cCollection ShellFolders(bool bSoloClaves = false, bool Usuario = true);
  // By value name or by 1-based position; empty when there is none.
  QString GetFolder(const QVariant& vIndex);

  void AsociarExt(QString sExt, QString sExe, QString sCommand, bool bDefault = false, QString sProgId = {},
                  QString sDescription = {}) const;
  void DesasociarExt(QString sExt) const;

  // RegDataType 1 (text), 3 (bytes, array convention) or 4 (number). Returns the write's result
  // when it failed, else the close's.
  long SetReg(QString sKey, const QString& sName, const QVariant& vValue,
              reg::HKEY hKey = reg::HKEY_CLASSES_ROOT, std::uint32_t RegDataType = reg::REG_SZ,
              bool bCreateKey = true) const;
  // With an empty sValue the whole key with its sub keys, deepest first; else that value.
  long DeleteKey(QString sKey, const QString& sValue = {}, reg::HKEY hKey = reg::HKEY_CLASSES_ROOT) const;

  // colKeys[0] stays empty; names from index 1. True when the key could be opened.
  bool EnumKeys(QStringList& colKeys, QString sKey) const;
  // colKeys[0] empty, then pairs (name, data text), the first pair "(Default)".
  bool EnumValues(QStringList& colKeys, QString sKey) const;

  // Saves the key with its sub keys and data to lpFile (replaced when it exists).
  long RegSaveKey(QString sKey, const QString& lpFile) const;
  long UnRegister(const QString& sClass) const;

  const QString& UserName() const { return sUserName; }

  // The text form of a result: texts as they are, numbers in decimal, byte arrays without the
  // convention's last byte, up to their first NUL.
  static QString ToText(const QVariant& value);

 private:
  static reg::HKEY ParseRootKey(QString& sKey, reg::HKEY hKey);
  static QString TrimNulls(const QString& text, bool multi);
  long DeleteKeyTree(reg::HKEY hKey, const QString& sKey) const;

  cCollection colShellFolders;
  QString sUserName;
};
