#pragma once

// A registry with the semantics of the Win32 calls: predefined roots, keys found by
// backslash-separated paths (names compared without regard to case), typed values, open handles
// and result codes. It is kept in one file in the user's configuration folder. Some keys answer
// with what the desktop knows instead: the spreadsheet program under the "Extensions" keys and the
// user folders under "Shell Folders" (read-only).
//
// Texts are UTF-8 bytes; lengths and sizes count bytes, as the ANSI calls did.

#include <QString>
#include <cstdint>

namespace reg {

using HKEY = std::uintptr_t;
using REGSAM = std::uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

bool isPredefinedRoot(HKEY key);
// "HKEY_LOCAL_MACHINE" for HKEY_LOCAL_MACHINE; empty for anything else.
QString rootName(HKEY key);

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_LINK = 6;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Result codes.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;
inline constexpr long ERROR_CANTOPEN = 1011;
inline constexpr long ERROR_CANTREAD = 1012;
inline constexpr long ERROR_CANTWRITE = 1013;
inline constexpr long ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr long ERROR_KEY_DELETED = 1018;

// Disposition of RegCreateKeyEx.
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

long RegOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t options, REGSAM desired, HKEY* result);
// Creates every missing key of the path; opens with KEY_ALL_ACCESS.
long RegCreateKey(HKEY key, const QString& subKey, HKEY* result);
long RegCreateKeyEx(HKEY key, const QString& subKey, REGSAM desired, HKEY* result,
                    std::uint32_t* disposition = nullptr);
long RegCloseKey(HKEY key);

// type and cbData may be null. With data null the size is reported and the call succeeds; with a
// buffer smaller than the value, ERROR_MORE_DATA and the size needed.
long RegQueryValueEx(HKEY key, const QString& valueName, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* cbData);
// The default value of subKey (of key itself when empty) as text with its terminating NUL.
long RegQueryValue(HKEY key, const QString& subKey, char* data, std::int32_t* cbData);
long RegSetValueEx(HKEY key, const QString& valueName, std::uint32_t type, const std::uint8_t* data,
                   std::uint32_t cbData);
// Sets the default value of subKey (created when missing) to the NUL-terminated text data;
// type must be REG_SZ and cbData is not consulted.
long RegSetValue(HKEY key, const QString& subKey, std::uint32_t type, const char* data, std::uint32_t cbData);
long RegDeleteValue(HKEY key, const QString& valueName);
// Deletes a key without sub keys (ERROR_ACCESS_DENIED while it has any).
long RegDeleteKey(HKEY key, const QString& subKey);

// cchName counts bytes without the NUL on the way out, the buffer's size on the way in.
long RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* cchName);
long RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* cchName, std::uint32_t* type,
                  std::uint8_t* data, std::uint32_t* cbData);
// Any pointer may be null. Lengths of names count bytes without the NUL.
long RegQueryInfoKey(HKEY key, std::uint32_t* subKeys, std::uint32_t* maxSubKeyLen, std::uint32_t* values,
                     std::uint32_t* maxValueNameLen, std::uint32_t* maxValueLen);

// Writes the key with its sub keys and values to a file of our own format (replacing it).
long RegSaveKey(HKEY key, const QString& file);
// Reads such a file back into key, replacing what the key held.
long RegRestoreKey(HKEY key, const QString& file);

// The store's file. Empty path: the default, registry.json in the user's configuration folder.
// Setting it forgets what was loaded and closes every open handle.
void setStoreFile(const QString& path);
QString storeFile();

}  // namespace reg
