/*
 * Exercises cQueryReg against a registry store kept in a JSON file. Each test first creates a
 * FakeDesktop, which points the store to a temporary folder, so that must come before any registry
 * call. Values go in through cQueryReg, or through the raw Reg functions where exact bytes or
 * other types are needed, and are read back through cQueryReg. Setting the store file again to the
 * same path makes the next read come from disk, which shows what was really saved.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/registry/cQueryReg.h"
#include "tests/platform/registry/fake_desktop.h"

using namespace reg;

namespace {

const QString kKey = QStringLiteral("Software\\VXA\\Pruebas");

// Stores the bytes exactly as given, terminators included, and creates the key if needed. A failed
// ASSERT here leaves only this helper; the calling test goes on.
void setRaw(HKEY root, const QString& subKey, const QString& name, std::uint32_t type,
            const QByteArray& data) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKey(root, subKey, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, name, type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<std::uint32_t>(data.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Takes ints so that values such as 255 can be listed without a narrowing error, and zeros are
// kept as data.
QByteArray bytes(std::initializer_list<int> list) {
  QByteArray b;
  for (int v : list) b.append(static_cast<char>(v));
  return b;
}

}  // namespace

// Every type is written (through SetReg where it writes that type, else through the store),
// read back after the store was read again from its file, plain and as text.
TEST(QueryReg, EveryValueTypeRoundTripsThroughTheStore) {
  FakeDesktop desktop;
  const cQueryReg r;
  ASSERT_EQ(r.SetReg(kKey, "sz", QString("C:\\Archivos\\hoja.exe ^.xls"), HKEY_CURRENT_USER, REG_SZ, true),
            0);
  // An empty string, as against "cero" below, which is stored with no bytes at all, not even a
  // terminator. Both must read as "".
  ASSERT_EQ(r.SetReg(kKey, "vacio", QString(), HKEY_CURRENT_USER, REG_SZ, true), 0);
  ASSERT_EQ(r.SetReg(kKey, "diez", 10, HKEY_CURRENT_USER, REG_DWORD, true), 0);
  ASSERT_EQ(r.SetReg(kKey, "menosuno", -1, HKEY_CURRENT_USER, REG_DWORD, true), 0);
  ASSERT_EQ(r.SetReg(kKey, "bin", bytes({10, 31, 0}), HKEY_CURRENT_USER, REG_BINARY, true), 0);
  ASSERT_EQ(r.SetReg(kKey, "ñandú", QString("año"), HKEY_CURRENT_USER, REG_SZ, true), 0);
  setRaw(HKEY_CURRENT_USER, kKey, "cero", REG_SZ, QByteArray());
  // The length is given because the data holds NULs: 12 characters and the terminator make 13. In
  // the list below, 5 counts both letters, their NULs and the closing one.
  setRaw(HKEY_CURRENT_USER, kKey, "expand", REG_EXPAND_SZ, QByteArray("%HOME%\\datos\0", 13));
  setRaw(HKEY_CURRENT_USER, kKey, "multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
  setRaw(HKEY_CURRENT_USER, kKey, "qword", REG_QWORD, bytes({1, 0, 0, 0, 0, 0, 0, 0}));
  HKEY key = 0;
  ASSERT_EQ(r.OpenKeyEx(HKEY_CURRENT_USER, kKey, KEY_WRITE, key), 0);
  EXPECT_EQ(r.RegSetValue2(key, "sinnul", "abc", 99), 0);  // written without its NUL
  r.CloseKey(key);
  setStoreFile(storeFile());  // forget what is in memory: read the file again

  struct Case {
    const char* value;
    QVariant plain;
    QString text;
  };
  // Plain binary data ends in a zero byte that the text form leaves out: the eight bytes of
  // "qword" come back as nine and print as eight. The strings of "multi" are joined by a space. A
  // missing value reads as a single zero byte, and its text is empty.
  const Case cases[] = {
      {"sz", QString("C:\\Archivos\\hoja.exe ^.xls"), "C:\\Archivos\\hoja.exe ^.xls"},
      {"vacio", QString(""), ""},
      {"cero", QString(""), ""},
      {"ñandú", QString("año"), "año"},
      {"sinnul", QString("abc"), "abc"},
      {"expand", QString("%HOME%\\datos"), "%HOME%\\datos"},
      {"diez", 10, "0x0000000A (10)"},
      {"menosuno", -1, "0xFFFFFFFF (-1)"},
      {"multi", QString("a b"), "a b"},
      {"bin", bytes({10, 31, 0}), "0A 1F "},
      {"qword", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0}), "01 00 00 00 00 00 00 00 "},
      {"noexiste", bytes({0}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(r.GetReg(kKey, c.value, HKEY_CURRENT_USER, false), c.plain);
    EXPECT_EQ(r.GetReg(kKey, c.value, HKEY_CURRENT_USER, true).toString(), c.text);
  }
  // A missing key answers just like a missing value.
  EXPECT_EQ(r.GetReg("Software\\NoHay", "sz", HKEY_CURRENT_USER), QVariant(bytes({0})));
  EXPECT_EQ(cQueryReg::ToText(r.GetReg("Software\\NoHay", "sz", HKEY_CURRENT_USER)), "");

  // The typed readers take only their own type.
  EXPECT_EQ(r.GetRegBinary(kKey, "bin", HKEY_CURRENT_USER, true).toString(), "A 1F ");
  EXPECT_EQ(r.GetRegBinary(kKey, "sz", HKEY_CURRENT_USER, false), QVariant(bytes({0})));
  EXPECT_EQ(r.GetRegBinary(kKey, "sz", HKEY_CURRENT_USER, true).toString(), "");
  EXPECT_EQ(r.GetRegDWord(kKey, "menosuno", HKEY_CURRENT_USER).toInt(), -1);
  // A value of another type reads as 0 here, so this answer alone can't tell a stored zero from a
  // wrong type.
  EXPECT_EQ(r.GetRegDWord(kKey, "sz", HKEY_CURRENT_USER, true).toString(), "0x00000000 (0)");
  EXPECT_EQ(r.GetRegString(kKey, "sz", HKEY_CURRENT_USER), "C:\\Archivos\\hoja.exe ^.xls");
  // REG_EXPAND_SZ doesn't count as a string for this reader, though GetReg returns its text.
  EXPECT_EQ(r.GetRegString(kKey, "expand", HKEY_CURRENT_USER), "");
}

TEST(QueryReg, KeyPathsNameTheirRoot) {
  FakeDesktop desktop;
  const cQueryReg r;
  // Each text names the place it was stored in, so the answer shows which root was used. The empty
  // sub key below writes to the root itself.
  setRaw(HKEY_LOCAL_MACHINE, "Software\\X", "v", REG_SZ, QByteArray("maquina\0", 8));
  setRaw(HKEY_CURRENT_USER, "Software\\X", "v", REG_SZ, QByteArray("usuario\0", 8));
  setRaw(HKEY_CURRENT_USER, "hklm\\Software\\X", "v", REG_SZ, QByteArray("minusculas\0", 11));
  setRaw(HKEY_LOCAL_MACHINE, "Software\\Classes\\Software\\X", "v", REG_SZ, QByteArray("clases\0", 7));
  setRaw(HKEY_CURRENT_USER, QString(), "raiz", REG_SZ, QByteArray("en la raiz\0", 11));
  struct Case {
    const char* key;
    HKEY hKey;
    const char* value;
    const char* expected;
  };
  // A root named in the path outweighs the hKey argument, but only in capitals: "hklm" is taken as
  // an ordinary sub key. Outer spaces and a closing backslash are dropped. An unknown root name or
  // handle falls back to the classes root, which reads HKLM\Software\Classes. Key and value names
  // ignore letter case.
  const Case cases[] = {
      {"HKLM\\Software\\X", HKEY_CURRENT_USER, "v", "maquina"},
      {"hklm\\Software\\X", HKEY_CURRENT_USER, "v", "minusculas"},
      {"  HKEY_LOCAL_MACHINE\\Software\\X\\  ", HKEY_CURRENT_USER, "v", "maquina"},
      {"HKEY_CURRENT_USER", HKEY_LOCAL_MACHINE, "raiz", "en la raiz"},
      {"HKEY_NINGUNA\\Software\\X", HKEY_CURRENT_USER, "v", "clases"},
      {"Software\\X", 0, "v", "clases"},
      {"Software\\X", 12345, "v", "clases"},
      {"SOFTWARE\\x", HKEY_CURRENT_USER, "V", "usuario"},
      {"HKCR\\Software\\X", HKEY_CURRENT_USER, "v", "clases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(r.GetReg(c.key, c.value, c.hKey).toString(), c.expected);
  }
}

TEST(QueryReg, DeleteKeyRemovesTheTreeDeepestFirst) {
  FakeDesktop desktop;
  const cQueryReg r;
  // Only the leaves are named; A, B and D come into being on the way.
  for (const char* k : {"A\\B\\C", "A\\B\\D\\E", "A\\F", "G"})
    ASSERT_EQ(r.SetReg(QString("HKCU\\Software\\") + k, "v", QString(k), HKEY_CURRENT_USER, REG_SZ, true), 0);
  // The store itself refuses a key that still has sub keys: the tree must go from the bottom.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\A\\B"), ERROR_ACCESS_DENIED);
  // The refused deletion must leave the tree whole.
  EXPECT_TRUE(r.ExistKey("HKCU\\Software\\A\\B\\D\\E"));

  EXPECT_EQ(r.DeleteKey("HKCU\\Software\\A"), ERROR_SUCCESS);
  EXPECT_FALSE(r.ExistKey("HKCU\\Software\\A"));
  EXPECT_TRUE(r.ExistKey("HKCU\\Software\\G"));
  EXPECT_EQ(r.DeleteKey("HKCU\\Software\\A"), ERROR_FILE_NOT_FOUND);

  // One value only.
  ASSERT_EQ(r.SetReg("HKCU\\Software\\G", "w", 3, 0, REG_DWORD, true), 0);
  // With a value name, only that value goes; the key and its other value stay.
  EXPECT_EQ(r.DeleteKey("HKCU\\Software\\G", "w"), ERROR_SUCCESS);
  EXPECT_EQ(r.GetReg("HKCU\\Software\\G", "w"), QVariant(bytes({0})));
  EXPECT_EQ(r.GetReg("HKCU\\Software\\G", "v").toString(), "G");
  // Reads the file again to show that the deletion was saved too.
  setStoreFile(storeFile());
  EXPECT_FALSE(r.ExistKey("HKCU\\Software\\A\\B"));
}

TEST(QueryReg, SetRegReportsAFailedWrite) {
  FakeDesktop desktop;
  const cQueryReg r;
  // SetReg doesn't write this type, which is why the tests store such values through setRaw.
  EXPECT_EQ(r.SetReg("HKCU\\Software\\X", "v", QString("a"), 0, REG_EXPAND_SZ, true),
            ERROR_INVALID_PARAMETER);
  // The last argument says whether a missing key may be created; with false the write fails.
  EXPECT_EQ(r.SetReg("HKCU\\Software\\NoExiste", "v", QString("a"), 0, REG_SZ, false), ERROR_FILE_NOT_FOUND);

  // A store whose folder cannot be made: the write fails and nothing is claimed afterwards.
  const QString blocker = desktop.path("soy_un_fichero.txt");
  // A plain file stands where the store's path needs a folder, so the folder can't be made.
  FakeDesktop::write(blocker, "x");
  setStoreFile(blocker + "/registro/registry.json");
  EXPECT_EQ(r.SetReg("HKCU\\Software\\X", "v", QString("a"), 0, REG_SZ, true), ERROR_CANTWRITE);
  // The failed value must not linger in memory either.
  EXPECT_FALSE(r.ExistKey("HKCU\\Software\\X"));

  // A damaged store file is never written over.
  const QString damaged = desktop.path("roto.json");
  FakeDesktop::write(damaged, "{ esto no es json");
  setStoreFile(damaged);
  EXPECT_EQ(r.SetReg("HKCU\\Software\\X", "v", QString("a"), 0, REG_SZ, true), ERROR_REGISTRY_CORRUPT);
  // Read directly, not through the registry, to compare the file's own bytes.
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "{ esto no es json");
}

TEST(QueryReg, EnumerationsListEachKeyAndValueOnce) {
  FakeDesktop desktop;
  const cQueryReg r;
  ASSERT_EQ(r.SetReg("HKCU\\Software\\E", "", QString("por defecto"), 0, REG_SZ, true), 0);
  ASSERT_EQ(r.SetReg("HKCU\\Software\\E", "texto", QString("hola"), 0, REG_SZ, true), 0);
  ASSERT_EQ(r.SetReg("HKCU\\Software\\E", "numero", 42, 0, REG_DWORD, true), 0);
  ASSERT_EQ(r.SetReg("HKCU\\Software\\E", "bytes", bytes({255, 1, 0}), 0, REG_BINARY, true), 0);
  setRaw(HKEY_CURRENT_USER, "Software\\E", "lista", REG_MULTI_SZ, QByteArray("x\0y\0\0", 5));
  for (const char* k : {"zeta", "Alfa", "beta"})
    ASSERT_EQ(r.CreateKey(QString("HKCU\\Software\\E\\") + k), 0);

  // The names come sorted without regard to case, not in the order of creation, after one empty
  // item.
  QStringList keys;
  EXPECT_TRUE(r.EnumKeys(keys, "HKCU\\Software\\E"));
  EXPECT_EQ(keys, (QStringList{"", "Alfa", "beta", "zeta"}));
  // On a missing key the list is reset to its one empty item, so names from the call before don't
  // remain.
  EXPECT_FALSE(r.EnumKeys(keys, "HKCU\\Software\\NoHay"));
  EXPECT_EQ(keys, QStringList{""});

  QStringList values;
  // After the empty first item come pairs of name and text. The default value appears twice, first
  // as "(Default)" and then under its own empty name.
  EXPECT_TRUE(r.EnumValues(values, "HKCU\\Software\\E"));
  EXPECT_EQ(values, (QStringList{"", "(Default)", "por defecto", "", "por defecto", "texto", "hola", "numero",
                                 "42", "bytes", "FF 01 ", "lista", "x y"}));
  // Even without a key the list holds the "(Default)" pair, with empty text.
  EXPECT_FALSE(r.EnumValues(values, "HKCU\\Software\\NoHay"));
  EXPECT_EQ(values, (QStringList{"", "(Default)", ""}));

  // The thin wrappers over an open key.
  HKEY key = 0;
  ASSERT_EQ(r.OpenKeyQuery(HKEY_CURRENT_USER, "Software\\E", key), 0);
  std::uint32_t longest = 0;
  EXPECT_EQ(r.QueryInfoKey(key, longest), 0);
  // The longest value name is "numero", with six characters.
  EXPECT_EQ(longest, 6u);
  QString name, data;
  std::uint32_t nameSize = 16, type = 0, dataSize = 16;
  // Index 0 is the default value, so "texto" is at index 1.
  EXPECT_EQ(r.EnumValueString(key, 1, name, nameSize, 0, type, data, dataSize), 0);
  EXPECT_EQ(name, "texto");
  EXPECT_EQ(type, REG_SZ);
  // The raw data keeps its terminator: four letters and a NUL.
  EXPECT_EQ(data, QString::fromUtf8("hola\0", 5));
  // The sizes are passed as variables, so they are set again rather than relying on what the last
  // call left.
  nameSize = 16;
  dataSize = 16;
  // The key has five values, indexes 0 to 4.
  EXPECT_EQ(r.EnumValueString(key, 9, name, nameSize, 0, type, data, dataSize), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(r.CloseKey(key), 0);
  ASSERT_EQ(r.OpenKeyEx(HKEY_CURRENT_USER, "Software\\E", KEY_READ, key), 0);
  // "Alfa" needs more than two characters of room; with eight it fits.
  std::uint32_t size = 2;
  EXPECT_EQ(r.EnumKeyEx(key, 0, name, size), ERROR_MORE_DATA);
  size = 8;
  EXPECT_EQ(r.EnumKeyEx(key, 0, name, size), 0);
  EXPECT_EQ(name, "Alfa");
  EXPECT_EQ(r.CloseKey(key), 0);
  // Closing the same key again is reported as an error code.
  EXPECT_EQ(r.CloseKey(key), ERROR_INVALID_HANDLE);
}

TEST(QueryReg, RegSaveKeyWritesTheChosenFile) {
  FakeDesktop desktop;
  const cQueryReg r;
  ASSERT_EQ(r.SetReg("HKCU\\Software\\S\\Hija", "n", 7, 0, REG_DWORD, true), 0);
  ASSERT_EQ(r.SetReg("HKCU\\Software\\S", "t", QString("texto"), 0, REG_SZ, true), 0);
  const QString file = desktop.path("copias/clave.reg");
  // The target already exists and must be replaced, as the restore below shows.
  FakeDesktop::write(file, "antiguo");
  EXPECT_EQ(r.RegSaveKey("Software\\S", file), 0);
  EXPECT_FALSE(QFile::exists("/tmp.reg"));
  // A missing key must not leave an empty file behind.
  EXPECT_EQ(r.RegSaveKey("Software\\NoHay", desktop.path("otra.reg")), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(QFile::exists(desktop.path("otra.reg")));

  // What was saved comes back whole under another key.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Restaurada", &key), 0);
  EXPECT_EQ(RegRestoreKey(key, file), 0);
  RegCloseKey(key);
  EXPECT_EQ(r.GetReg("HKCU\\Software\\Restaurada", "t").toString(), "texto");
  // The sub key is restored along with the values, below the new key.
  EXPECT_EQ(r.GetReg("HKCU\\Software\\Restaurada\\Hija", "n").toInt(), 7);
}

TEST(QueryReg, AssociationsLiveInTheStoreAndGoAway) {
  FakeDesktop desktop;
  const cQueryReg r;
  // Spaces around the extension are dropped and a dot is put in front. The empty last two
  // arguments are filled in: the identifier becomes progID.vxa and the description is made from
  // it.
  r.AsociarExt(" vxa ", "visor", "&Abrir con el visor", true, "", "");
  EXPECT_EQ(r.QueryRegBase(".vxa", HKEY_CLASSES_ROOT), "progID.vxa");
  EXPECT_EQ(r.QueryRegBase("progID.vxa"), "Descripción de progID.vxa");
  const QString shell = "HKLM\\Software\\Classes\\progID.vxa\\shell";
  // The ampersand is left out of the key's name but kept in the menu text stored below it. A bare
  // "visor" becomes visor.exe in the command.
  EXPECT_EQ(r.GetReg(shell).toString(), "Abrir con el visor");
  EXPECT_EQ(r.GetReg(shell + "\\Abrir con el visor").toString(), "&Abrir con el visor");
  EXPECT_EQ(r.GetReg(shell + "\\Abrir con el visor\\command").toString(), "visor.exe \"%1\"");

  // A program with a path and extension is used as it stands, and the given identifier and
  // description replace the defaults.
  r.AsociarExt("txt2", "/usr/bin/editor.sh", "open", false, "Editor.Doc", "Documento");
  EXPECT_EQ(r.GetReg("HKCR\\Editor.Doc\\shell\\open\\command").toString(), "/usr/bin/editor.sh \"%1\"");
  EXPECT_EQ(r.GetReg("HKCR\\Editor.Doc").toString(), "Documento");

  // Removes the extension's key and the identifier it points to; the other association stays.
  r.DesasociarExt("vxa");
  EXPECT_FALSE(r.ExistKey("HKCR\\.vxa"));
  EXPECT_FALSE(r.ExistKey("HKCR\\progID.vxa"));
  EXPECT_TRUE(r.ExistKey("HKCR\\Editor.Doc"));
}

TEST(QueryReg, UnRegisterRemovesClassIdentifierAndTypeLibrary) {
  FakeDesktop desktop;
  const cQueryReg r;
  const QString classes = "HKLM\\Software\\Classes\\";
  // Sets up the chain that UnRegister has to follow: the class name leads to {1234}, and
  // CLSID\{1234}\TypeLib leads to {ABCD}.
  ASSERT_EQ(r.SetReg(classes + "Vxa.Mapa\\clsid", "", QString("{1234}"), 0, REG_SZ, true), 0);
  ASSERT_EQ(r.SetReg(classes + "CLSID\\{1234}\\TypeLib", "", QString("{ABCD}"), 0, REG_SZ, true), 0);
  ASSERT_EQ(r.CreateKey(classes + "TypeLib\\{ABCD}\\1.0"), 0);
  EXPECT_EQ(r.ClassCLSID("Vxa.Mapa"), "{1234}");
  EXPECT_EQ(r.ClassTypeLib("Vxa.Mapa"), "{ABCD}");
  EXPECT_EQ(r.UnRegister("Vxa.Mapa"), 0);
  for (const char* k : {"Vxa.Mapa", "CLSID\\{1234}", "TypeLib\\{ABCD}"})
    EXPECT_FALSE(r.ExistKey(classes + k)) << k;
  // With the class gone there is no identifier to follow, and the call returns 2 instead of 0.
  EXPECT_EQ(r.UnRegister("Vxa.Mapa"), 2);
}

TEST(QueryReg, ShellFoldersComeFromTheUserFolders) {
  FakeDesktop desktop;
  // The user's own folder names, as the desktop keeps them.
  QFile dirs(desktop.path("config/user-dirs.dirs"));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  // $HOME is stored literally and must be expanded when the folders are read.
  dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n");
  dirs.close();
  cQueryReg r;
  EXPECT_EQ(r.GetFolder("Personal"), QDir::homePath() + "/Mis documentos");
  EXPECT_EQ(r.GetFolder("Desktop"), QDir::homePath() + "/Escritorio");
  EXPECT_EQ(r.GetFolder("WindowsDir"), "/usr");
  // An unknown folder, by name or by number, gives an empty string.
  EXPECT_EQ(r.GetFolder("NoExiste"), "");
  EXPECT_EQ(r.GetFolder(999), "");
  const cCollection names = r.ShellFolders(true, true);
  // The collection counts from 1, so its last item is at Count().
  EXPECT_EQ(names.Item(1), "(Default)");
  EXPECT_TRUE(names.Contains("Personal"));
  EXPECT_EQ(names.Item(names.Count()), "SystemDir");
  // With both arguments false, the collection holds the folders themselves, found by name.
  EXPECT_EQ(r.ShellFolders(false, false).Item("Personal"), r.GetFolder("Personal"));

  // What the desktop answers cannot be written over.
  EXPECT_EQ(r.SetReg("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     "Personal", QString("/otra"), 0, REG_SZ, false),
            ERROR_ACCESS_DENIED);
}
