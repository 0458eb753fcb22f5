/*
 * Checks the spreadsheet code at three levels: rules of a worksheet in memory, workbooks saved to
 * disk, and the choice of file name and opener for an export. The in-memory tests look at cells,
 * styles and widths directly. The tests of saved files write into a temporary folder and read the
 * result back with xlsxread, so they judge the file and not the object that made it. Rows and
 * columns are zero-based in calls and one-based in addresses, so row 3, column 0 is A4.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "xlsx_reader.h"

using sheet::HAlign;
using sheet::Range;

TEST(Worksheet, ColumnLettersAndAddresses) {
  // Letters count without a zero digit: 26 one-letter and 676 two-letter names cover indexes 0 to
  // 701, so 702 is the first with three letters. 16383 is the last column an .xlsx sheet can have.
  const std::pair<int, const char*> letters[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {51, "AZ"},
                                                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [i, s] : letters) EXPECT_EQ(sheet::columnLetters(i), s) << i;

  // Both corners are inclusive and become zero-based: AD is 1 * 26 + 4 = 30, hence col2 is 29, and
  // row 20 becomes 19.
  auto r = Range::fromAddress("B3:AD20");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row1, 2);
  EXPECT_EQ(r->col1, 1);
  EXPECT_EQ(r->row2, 19);
  EXPECT_EQ(r->col2, 29);
  r = Range::fromAddress("$A$4");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row1, 3);
  EXPECT_EQ(r->col2, 0);
  // XFE and row 1048577 each lie one past the sheet's limits, XFD and 1048576. The others break
  // the syntax: row zero, digits before letters, a missing or a third corner, a stray sign.
  for (const char* bad : {"", "A0", "3A", "A1:", "XFE1", "A1:B2:C3", "A@1", "A1048577"})
    EXPECT_FALSE(Range::fromAddress(bad)) << bad;
}

TEST(Worksheet, AssignedTextsBecomeNumbersUnlessTheCellIsText) {
  sheet::Worksheet ws;
  // Column 1 must be text before the values arrive, because the format a cell has at assignment
  // decides whether its text is converted. Rows 0 to 20 are enough for the 15 cases.
  ws.setNumberFormat(Range{0, 1, 20, 1}, "@");
  struct Case {
    const char* text;
    bool number;
    double value;
    const char* autoFormat;  // format the general cell ends with
  };
  // Grouping commas count only when three digits follow: "12,345" is a number, "12,34" and
  // "1,2345" stay text. An accepted comma also gives a general cell a grouped format, with two
  // decimals if the text had a decimal part.
  const Case cases[] = {
      {"5678.9", true, 5678.9, "General"}, {"-12", true, -12, "General"},
      {" 15 ", true, 15, "General"},       {"1,234.50", true, 1234.5, "#,##0.00"},
      {"12,345", true, 12345, "#,##0"},    {".5", true, 0.5, "General"},
      {"1e3", true, 1000, "General"},      {"12,34", false, 0, "General"},
      {"-", false, 0, "General"},          {" 10-20", false, 0, "General"},
      {"abc", false, 0, "General"},        {"1.2.3", false, 0, "General"},
      {"1,2345", false, 0, "General"},     {"1e", false, 0, "General"},
      {"", false, 0, "General"},
  };
  int row = 0;
  for (const Case& c : cases) {
    ws.setValue(row, 0, c.text);
    ws.setValue(row, 1, c.text);
    // Both cells are fetched after both writes, so the test does not depend on whether a write
    // moves cells already stored. They are used without a null check, so the row with empty text
    // needs a cell too.
    const auto* general = ws.cell(row, 0);
    const auto* text = ws.cell(row, 1);
    if (c.number) {
      EXPECT_EQ(general->kind, sheet::Worksheet::Kind::Number) << c.text;
      EXPECT_DOUBLE_EQ(general->number, c.value) << c.text;
    } else {
      EXPECT_NE(general->kind, sheet::Worksheet::Kind::Number) << c.text;
    }
    EXPECT_EQ(ws.style(general->style).numberFormat, c.autoFormat) << c.text;
    EXPECT_NE(text->kind, sheet::Worksheet::Kind::Number) << c.text;
    EXPECT_EQ(text->text, c.text) << c.text;
    ++row;
  }
}

TEST(Worksheet, NumberMasks) {
  // -0.001 rounds to zero and must then lose its minus sign. 0.125 is exact in binary, so it is a
  // true tie, and 0.13 shows that ties round away from zero; rounding to even would give 0.12.
  const std::tuple<double, const char*, const char*> cases[] = {
      {1234.5, "#,##0.00", "1,234.50"},
      {1234567, "#,##0", "1,234,567"},
      {-1234.5, "#,##0.0", "-1,234.5"},
      {-0.001, "#,##0", "0"},
      {0.125, "0.00", "0.13"},
      {12.5, "General", "12.5"},
      {999, "#,##0", "999"},
  };
  for (const auto& [v, mask, shown] : cases) EXPECT_EQ(sheet::formatNumber(v, mask), shown) << mask;
}

TEST(Workbook, WritesCellsStylesWidthsAndSelection) {
  QTemporaryDir dir;
  sheet::Workbook wb;
  sheet::Worksheet& ws = wb.sheet();
  ASSERT_TRUE(ws.setName("Resultado"));
  EXPECT_FALSE(ws.setName("a/b"));
  // A sheet name may have at most 31 characters, so 32 is the shortest that is too long.
  EXPECT_FALSE(ws.setName(QString(32, 'x')));
  ws.setValue(0, 0, "Título largo de la tabla");
  sheet::FontChange title;
  title.name = "Arial";
  title.size = 12;
  title.bold = true;
  title.colorBgr = 0x800000;
  ws.setFont(Range{0, 0, 0, 0}, title);
  // The whole block becomes text first, then B4:B5 is switched to a number format. Both steps come
  // before the values of row 3, so "1990" stays text in A4 while "5678.9" becomes a number in B4.
  ws.setNumberFormat(Range{2, 0, 4, 29}, "@");
  for (int c = 0; c < 30; ++c) ws.setValue(2, c, QString("Col %1").arg(c));
  ws.setNumberFormat(Range{3, 1, 4, 1}, "#,##0.00");
  ws.setHorizontalAlignment(Range{3, 1, 4, 1}, HAlign::Right);
  ws.setValue(3, 0, "1990");
  ws.setValue(3, 1, "5678.9");
  // The borders end at row index 3, one row above the end of the formatted block. That leaves B5
  // with a number format but neither value nor border, which is checked below.
  ws.setBorders(Range{2, 0, 3, 29});
  ws.autoFitColumns(Range{2, 0, 3, 29});
  ws.select(3, 0);
  const QString path = dir.filePath("libro.xlsx");
  QString error;
  ASSERT_TRUE(wb.save(path, &error)) << error.toStdString();

  const xlsxread::Sheet s = xlsxread::read(path);
  ASSERT_TRUE(s.ok) << s.error.toStdString();
  EXPECT_EQ(s.name, "Resultado");
  const auto* a1 = s.at("A1");
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->value, "Título largo de la tabla");
  EXPECT_EQ(a1->fontName, "Arial");
  EXPECT_EQ(a1->fontSize, 12);
  EXPECT_TRUE(a1->bold);
  EXPECT_EQ(a1->fontColor, "FF000080");  // BGR &H800000 is navy blue
  EXPECT_EQ(s.at("A4")->type, "s");      // "1990" in a text cell stays text
  EXPECT_EQ(s.at("A4")->numFmt, "@");
  EXPECT_EQ(s.at("B4")->type, "n");
  EXPECT_EQ(s.at("B4")->value, "5678.9");
  EXPECT_EQ(s.at("B4")->numFmt, "#,##0.00");
  EXPECT_EQ(s.at("B4")->hAlign, "right");
  EXPECT_EQ(s.text("AD3"), "Col 29");
  EXPECT_TRUE(s.at("AD3")->borderRight && s.at("AD3")->borderTop);
  EXPECT_EQ(s.at("B5")->type, "");  // formatted blank below the table
  EXPECT_EQ(s.at("B5")->numFmt, "#,##0.00");
  EXPECT_FALSE(s.at("B5")->borderTop);
  EXPECT_EQ(s.selection, "A4");
  // The long title in row 1 is outside the fitted range and does not widen column A.
  ASSERT_TRUE(s.widths.contains(0));
  // Within the fitted rows column A holds only "Col 0" and "1990", five characters at most. The 24
  // characters of the title would push the width past 8.
  EXPECT_LT(s.widths[0], 8);
  EXPECT_GT(s.widths[0], 3);
}

TEST(Workbook, ColumnFitFollowsTheFontAndTheShownText) {
  sheet::Worksheet ws;
  ws.setValue(0, 0, "MMMMMMMMMM");
  ws.setValue(0, 1, "iiiiiiiiii");
  ws.setValue(0, 2, "MMMMMMMMMM");
  sheet::FontChange big;
  big.name = "Arial";
  big.size = 20;
  big.bold = true;
  ws.setFont(Range{0, 2, 0, 2}, big);
  ws.setNumberFormat(Range{0, 3, 0, 3}, "#,##0.00");
  ws.setValue(0, 3, "1234567.891");  // shown as 1,234,567.89
  ws.setNumberFormat(Range{0, 4, 0, 4}, "0");
  ws.setValue(0, 4, "1234567.891");  // shown as 1234568
  ws.autoFitColumns(Range{0, 0, 0, 5});
  // Widths are compared with each other and not with fixed numbers, since the measured text
  // depends on the fonts installed.
  EXPECT_GT(*ws.columnWidth(0), *ws.columnWidth(1) * 2);
  EXPECT_GT(*ws.columnWidth(2), *ws.columnWidth(0) * 1.5);
  EXPECT_GT(*ws.columnWidth(3), *ws.columnWidth(4));
  EXPECT_DOUBLE_EQ(*ws.columnWidth(5), 8.43);  // empty column: the default width
}

TEST(Workbook, MergedRangesKeepTheFirstCell) {
  QTemporaryDir dir;
  sheet::Workbook wb;
  sheet::Worksheet& ws = wb.sheet();
  ws.setValue(0, 0, "Título");
  ws.setValue(2, 1, "42");
  // The lambda is called on the spot and yields a FontChange that sets bold alone.
  ws.setFont(Range{2, 1, 2, 1}, [] {
    sheet::FontChange f;
    f.bold = true;
    return f;
  }());
  ws.merge(*Range::fromAddress("A1:C1"));
  ws.merge(*Range::fromAddress("B3:B5"));
  ws.merge(*Range::fromAddress("D4"));  // one cell: ignored
  ws.merge(*Range::fromAddress("F1:G1"));
  ws.merge(*Range::fromAddress("G1:H2"));  // overlaps F1:G1, which goes
  const QString path = dir.filePath("m.xlsx");
  ASSERT_TRUE(wb.save(path));
  const xlsxread::Sheet s = xlsxread::read(path);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.merges, QStringList({"A1:C1", "B3:B5", "G1:H2"}));
  EXPECT_EQ(s.text("A1"), "Título");
  EXPECT_EQ(s.at("B3")->type, "n");
  EXPECT_EQ(s.at("B3")->value, "42");
  EXPECT_TRUE(s.at("B3")->bold);
}

TEST(Workbook, NumbersAreWrittenInTheirShortestExactForm) {
  QTemporaryDir dir;
  sheet::Workbook wb;
  sheet::Worksheet& ws = wb.sheet();
  // Each text has just enough digits to read back as the same double. 0.1 + 0.2 needs 17 of them,
  // because 0.3 would read back as a different value.
  const std::pair<double, const char*> cases[] = {{764.06, "764.06"}, {0.1 + 0.2, "0.30000000000000004"},
                                                  {-3.5, "-3.5"},     {2.0 / 3.0, "0.6666666666666666"},
                                                  {1e-7, "1e-07"},    {123456.78901234, "123456.78901234"}};
  int fila = 0;
  for (const auto& [v, texto] : cases) ws.setNumber(fila++, 1, v);
  // The value sits in the first cell of the merged block A11:C12 and must survive the merge.
  ws.setNumber(10, 0, 7.1);
  ws.merge(Range{10, 0, 11, 2});
  const QString path = dir.filePath("numeros.xlsx");
  ASSERT_TRUE(wb.save(path));
  const xlsxread::Sheet s = xlsxread::read(path);
  ASSERT_TRUE(s.ok) << s.error.toStdString();
  // The counter restarts at 1 because addresses are one-based: the value stored at row 0, column 1
  // is read from B1.
  fila = 1;
  for (const auto& [v, texto] : cases) {
    const QString celda = QStringLiteral("B%1").arg(fila++);
    EXPECT_EQ(s.text(celda), texto) << celda.toStdString();
    EXPECT_EQ(s.text(celda).toDouble(), v) << celda.toStdString();  // reads back the same value
  }
  EXPECT_EQ(s.text("A11"), "7.1");
}

TEST(Workbook, UnwritableTargetIsAnError) {
  sheet::Workbook wb;
  wb.sheet().setValue(0, 0, "x");
  QString error;
  EXPECT_FALSE(wb.save("/nonexistent-folder/libro.xlsx", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(WorkbookService, FileNamesStayInsideTheFolderAndNeverOverwrite) {
  QTemporaryDir dir;
  // The folder set here stays in force for later calls, so the test resets it before it looks at
  // the default one.
  sheet::setExportFolder(dir.path());
  // Separators, control characters and reserved signs turn into spaces, and a run of them into
  // one: the seven signs between c and d leave a single space. Leading and trailing dots go, and a
  // title with nothing left becomes "Resultado".
  const std::pair<const char*, const char*> cases[] = {
      {"105. SUPERFICIE POR USO Y ALTITUD.", "105. SUPERFICIE POR USO Y ALTITUD.xlsx"},
      {"../../etc/passwd", "etc passwd.xlsx"},
      {"/abs/path", "abs path.xlsx"},
      {"..", "Resultado.xlsx"},
      {"", "Resultado.xlsx"},
      {"a\r\nb\tc:*?<>|\"d", "a b c d.xlsx"},
      {"Año ÁREA (%)", "Año ÁREA (%).xlsx"},
  };
  for (const auto& [title, expected] : cases) {
    const QString path = sheet::workbookPathFor(title);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath()) << title;
    EXPECT_EQ(QFileInfo(path).fileName(), expected) << title;
  }
  // workbookPathFor only proposes a path, so the file has to exist on disk before the same title
  // yields "Tabla (2).xlsx".
  QFile f(sheet::workbookPathFor("Tabla"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(QFileInfo(sheet::workbookPathFor("Tabla")).fileName(), "Tabla (2).xlsx");
  sheet::setExportFolder({});

  // The default folder is private to the user.
  const QString def = sheet::exportFolder();
  EXPECT_TRUE(QFileInfo(def).isDir());
  EXPECT_EQ(QFileInfo(def).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
}

TEST(WorkbookService, OpenerCanBeReplaced) {
  QString seen;
  // setOpener hands back the opener it replaces. The lambda refers to the local seen, so the old
  // opener must be put back before the test returns.
  auto old = sheet::setOpener([&](const QString& p) {
    seen = p;
    return true;
  });
  EXPECT_TRUE(sheet::openWorkbook("/tmp/x.xlsx"));
  EXPECT_EQ(seen, "/tmp/x.xlsx");
  sheet::setOpener(old);
}
