/*
 * Checks which program is found for spreadsheets on a made-up desktop, and that registry queries
 * give the same program. Each case fills a fresh FakeDesktop with programs, .desktop entries and a
 * mimeapps.list, then asks for the program of "xls". The second test reads the answer through
 * cQueryReg, under keys to which the test itself writes nothing.
 */
#include "platform/registry/desktop_knowledge.h"

#include <gtest/gtest.h>

#include "platform/registry/cQueryReg.h"
#include "tests/platform/registry/fake_desktop.h"

namespace {
// The closing semicolon lets both types be joined into one MimeType list, as the second test does.
const char* kXls = "application/vnd.ms-excel;";
const char* kXlsx = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;";
}  // namespace

// Which program opens spreadsheets, by the XDG rules: defaults in precedence order, then added
// associations, then what installed entries claim; removed, hidden and uninstalled ones never.
TEST(DesktopKnowledge, SpreadsheetProgramFollowsTheMimeAssociations) {
  struct Case {
    const char* name;
    std::function<void(FakeDesktop&)> setUp;
    const char* expectedProgram;  // below bin/, or "" for none, or an absolute path
  };
  const Case cases[] = {
      {"nada instalado", [](FakeDesktop&) {}, ""},
      {"una entrada que lo declara",
       [](FakeDesktop& d) {
         d.program("hoja");
         d.application("hoja.desktop", "hoja %U", kXls);
       },
       "hoja"},
      {"la predeterminada gana a la que solo lo declara",
       [](FakeDesktop& d) {
         // calc declares no type, so only the list of defaults can choose it. The first default
         // isn't installed and must be passed over for the next.
         d.program("hoja");
         d.program("calc");
         d.application("hoja.desktop", "hoja %U", kXls);
         d.application("calc.desktop", "calc --nuevo %U", "");
         d.mimeApps("[Default Applications]\napplication/vnd.ms-excel=noinstalada.desktop;calc.desktop;\n");
       },
       "calc"},
      {"asociación añadida",
       [](FakeDesktop& d) {
         // The entry claims nothing itself; the association alone links it to the type. The quotes
         // around the command must not end up in the path.
         d.program("calc");
         d.application("calc.desktop", "\"calc\" %F", "");
         d.mimeApps("[Added Associations]\napplication/vnd.ms-excel=calc.desktop;\n");
       },
       "calc"},
      {"asociación quitada",
       [](FakeDesktop& d) {
         // The program is installed and claims the type, yet the removal outweighs the claim.
         d.program("hoja");
         d.application("hoja.desktop", "hoja %U", kXls);
         d.mimeApps("[Removed Associations]\napplication/vnd.ms-excel=hoja.desktop;\n");
       },
       ""},
      {"entrada oculta",
       [](FakeDesktop& d) {
         d.program("hoja");
         d.application("hoja.desktop", "hoja %U", kXls, "Hidden=true\n");
       },
       ""},
      {"TryExec que no está",
       [](FakeDesktop& d) {
         // The program of Exec is there, but the one TryExec asks for isn't, and that rules the
         // entry out.
         d.program("hoja");
         d.application("hoja.desktop", "hoja %U", kXls, "TryExec=noesta\n");
       },
       ""},
      {"programa fuera del PATH", [](FakeDesktop& d) { d.application("hoja.desktop", "hoja %U", kXls); }, ""},
      {"ruta absoluta que no existe",
       [](FakeDesktop& d) { d.application("hoja.desktop", "/opt/nada/hoja %U", kXls); }, "/opt/nada/hoja"},
      {"env delante",
       [](FakeDesktop& d) {
         // Both env and its LANG= assignment must be skipped to reach the real program.
         d.program("hoja");
         d.application("hoja.desktop", "env LANG=es_ES.UTF-8 hoja %U", kXls);
       },
       "hoja"},
      {"solo xlsx no abre xls",
       [](FakeDesktop& d) {
         d.program("hoja");
         d.application("hoja.desktop", "hoja %U", kXlsx);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew in each round: its destructor restores the environment and the store, so no case
    // sees the files of another.
    FakeDesktop desktop;
    c.setUp(desktop);
    // Bare names are looked for below bin/. An absolute path is compared as it stands, because an
    // absolute Exec is returned even when no such file exists, whereas a bare name missing from
    // PATH gives no program.
    QString expected = QString::fromUtf8(c.expectedProgram);
    if (!expected.isEmpty() && !expected.startsWith('/')) expected = desktop.path("bin/" + expected);
    EXPECT_EQ(desktopinfo::defaultProgramForExtension("xls"), expected);
  }
}

TEST(DesktopKnowledge, ExtensionsKeysAnswerInThePathCaretForm) {
  FakeDesktop desktop;
  const QString program = desktop.program("hoja");
  desktop.application("hoja.desktop", "hoja %U", QString(kXls) + kXlsx);
  const cQueryReg r;
  for (const char* os : {"Windows", "Windows NT"}) {
    const QString key = QString("Software\\Microsoft\\%1\\CurrentVersion\\Extensions").arg(os);
    // The value name works with or without its dot and under either root. The answer is the
    // program's full path, a space, a caret and the dotted extension.
    EXPECT_EQ(r.GetReg(key, "xls", reg::HKEY_CURRENT_USER).toString(), program + " ^.xls");
    EXPECT_EQ(r.GetReg(key, ".xls", reg::HKEY_LOCAL_MACHINE).toString(), program + " ^.xls");
    EXPECT_EQ(r.GetReg(key, "xlsx", reg::HKEY_CURRENT_USER).toString(), program + " ^.xlsx");
    QStringList values;
    EXPECT_TRUE(r.EnumValues(values, "HKLM\\" + key));
    EXPECT_TRUE(values.contains(".xls"));
  }
  QStringList keys;
  EXPECT_TRUE(r.EnumKeys(keys, "HKCU\\Software\\Microsoft"));
  // The list opens with an empty item, so the real names start at index 1.
  EXPECT_EQ(keys, (QStringList{"", "Windows", "Windows NT"}));
}
