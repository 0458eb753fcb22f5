/*
 * Runs the registry calls through real handles: one test follows a value through create, set,
 * query and delete, the other shows that a value written under one root key is readable under
 * another. Each test builds its FakeDesktop first and keeps it alive until the last call. Lookups
 * spell key and value names in a different case from the stored one and must still find them.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include "tests/platform/registry/fake_desktop.h"

using namespace reg;

// The buffer protocol of the value calls: size first, then data; a short buffer says how much.
TEST(RegistryStore, QueryReportsSizeThenDataAndHonoursAccess) {
  FakeDesktop desktop;
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Z", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::uint8_t data[] = {'h', 'o', 'l', 'a', 0};
  ASSERT_EQ(RegSetValueEx(key, "Saludo", REG_SZ, data, 5), ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\z", 0, KEY_READ, &key), ERROR_SUCCESS);
  std::uint32_t type = 0, size = 0;
  std::uint8_t four[4];
  // size goes in as 0, so the call fails and leaves 5 in size. The next query passes that 5 on as
  // the capacity of buffer.
  EXPECT_EQ(RegQueryValueEx(key, "SALUDO", &type, four, &size), ERROR_MORE_DATA);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 5u);
  std::uint8_t buffer[5];
  EXPECT_EQ(RegQueryValueEx(key, "saludo", &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 5), QByteArray("hola", 5));
  EXPECT_EQ(RegQueryValueEx(key, "otro", &type, buffer, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegSetValueEx(key, "x", REG_SZ, data, 5), ERROR_ACCESS_DENIED);  // opened for reading

  // A key deleted under an open handle.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Z"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, "saludo", &type, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Z", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QString()), ERROR_ACCESS_DENIED);
}

TEST(RegistryStore, ClassesRootIsTheMachineClassesKey) {
  FakeDesktop desktop;
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".vxa", REG_SZ, "Vxa.Documento", 0), ERROR_SUCCESS);
  char text[64];
  std::int32_t size = sizeof(text);
  ASSERT_EQ(RegQueryValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\.vxa", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "Vxa.Documento");
  // The value was set with length 0, yet 14 is reported: 13 characters plus the terminating zero.
  EXPECT_EQ(size, 14);
  size = 3;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".vxa", text, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14);
}
