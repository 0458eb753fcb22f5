/*
 * Drives number formatting, number reading and OLE colour conversion through tables of inputs and
 * expected results. Numero turns a value and a mask into text, LeeNumero and EsNumero go from text
 * to number, and ComoTexto writes a value without a mask. The separators go in with each of these
 * calls, so one value can be checked in two regional styles side by side.
 */
#include <gtest/gtest.h>

#include "platform/grid/formato_numero.h"
#include "platform/grid/ole_color.h"

namespace {

// The decimal separator comes first, then the one between groups: 1234.56 under #,##0.00 reads
// 1.234,56 with kEs and 1,234.56 with kEn.
const formato::Separadores kEs{QLatin1Char(','), QLatin1Char('.')};
const formato::Separadores kEn{QLatin1Char('.'), QLatin1Char(',')};

// Halves round away from zero (2.5 gives 3, -2.5 gives -3), a value that rounds to zero loses its
// minus sign, and % multiplies by 100, so 0.25 reads 25.0%.
TEST(FormatoNumero, MasksWithRegionalSeparators) {
  struct Caso {
    double valor;
    const char* mascara;
    const char* es;
    const char* en;
  } casos[] = {
      {1234.56, "###,##0.00", "1.234,56", "1,234.56"},
      {1234.56, "###,##0", "1.235", "1,235"},
      {1234.56, "#,##0.00", "1.234,56", "1,234.56"},
      {0.5, "#,##0", "1", "1"},
      {2.5, "0", "3", "3"},
      {-2.5, "0", "-3", "-3"},
      {1234.565, "0.00", "1234,57", "1234.57"},
      {0, "###,##0.00", "0,00", "0.00"},
      {-0.001, "0.00", "0,00", "0.00"},
      {1234567.0, "#####0", "1234567", "1234567"},
      {12.3, "0.0", "12,3", "12.3"},
      {999, "###,##0", "999", "999"},
      {-1234567.891, "#,##0.00", "-1.234.567,89", "-1,234,567.89"},
      {0.25, "0.0%", "25,0%", "25.0%"},
      {12.5, "@", "12,5", "12.5"},
      {12.5, "", "12,5", "12.5"},
      // Large totals round at their last decimal, not by a margin that grows with the value.
      {1234567.894, "#,##0.00", "1.234.567,89", "1,234,567.89"},
      {5000000.004, "#,##0.00", "5.000.000,00", "5,000,000.00"},
      {1234567890.12, "#,##0.00", "1.234.567.890,12", "1,234,567,890.12"},
      {2.675, "0.00", "2,68", "2.68"},
      // Halves that binary doubles hold just below: the mask's margin lifts them.
      {1.005, "0.00", "1,01", "1.01"},
      {0.285, "0.00", "0,29", "0.29"},
      {1e17, "#,##0", "100.000.000.000.000.000", "100,000,000,000,000,000"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(formato::Numero(c.valor, QString::fromLatin1(c.mascara), kEs), QString::fromUtf8(c.es))
        << c.mascara;
    EXPECT_EQ(formato::Numero(c.valor, QString::fromLatin1(c.mascara), kEn), QString::fromUtf8(c.en))
        << c.mascara;
  }
}

TEST(FormatoNumero, RegionalNumericTest) {
  struct Caso {
    const char* texto;
    bool numerico;
    double valor;
  } casos[] = {
      {"12", true, 12},    {"-12", true, -12},   {"+7", true, 7},
      {" 7 ", true, 7},    {"12,5", true, 12.5}, {"1.234,5", true, 1234.5},
      {"1e3", true, 1000}, {"007", true, 7},     {"abc", false, 0},
      {"", false, 0},      {"12,5,3", false, 0}, {",5", true, 0.5},
      {"1e", false, 0},    {"12a", false, 0},    {".5", false, 0},
      {"-", false, 0},
  };
  // Both functions must agree on each text. With kEs the point is a group mark, so 1.234,5 is
  // 1234.5 while .5 is refused and ,5 is taken.
  for (const auto& c : casos) {
    const auto v = formato::LeeNumero(QString::fromLatin1(c.texto), kEs);
    EXPECT_EQ(v.has_value(), c.numerico) << c.texto;
    EXPECT_EQ(formato::EsNumero(QString::fromLatin1(c.texto), kEs), c.numerico) << c.texto;
    // An empty optional must not be dereferenced, so the value is compared only where there is
    // one.
    if (v && c.numerico) {
      EXPECT_DOUBLE_EQ(*v, c.valor) << c.texto;
    }
  }
  EXPECT_TRUE(formato::EsNumero(QStringLiteral("12.5"), kEn));
  EXPECT_FALSE(formato::ValorNumerico(QVariant(), kEs).has_value());
  EXPECT_EQ(formato::ValorNumerico(QVariant(QStringLiteral("3,5")), kEs).value(), 3.5);
}

TEST(FormatoNumero, ValuesAsStored) {
  EXPECT_EQ(formato::ComoTexto(QVariant(12.5), kEs), "12,5");
  EXPECT_EQ(formato::ComoTexto(QVariant(3.0), kEs), "3");
  EXPECT_EQ(formato::ComoTexto(QVariant(1e20), kEs), "1E+20");
  // 12.3f widened to double is about 12.30000019; the 7 passed here keeps the stray digits out of
  // the text.
  EXPECT_EQ(formato::ComoTexto(QVariant(static_cast<double>(12.3f)), kEs, 7), "12,3");
  EXPECT_EQ(formato::ComoTexto(QVariant(), kEs), "");
  EXPECT_EQ(formato::ComoTexto(QVariant(QStringLiteral("texto")), kEs), "texto");
}

TEST(OleColor, BgrAndSystemColours) {
  // Red sits in the lowest byte, so 0x4000 is green 64 and 0xFF is pure red.
  EXPECT_EQ(olecolor::toQColor(0x00004000), QColor(0, 64, 0));
  EXPECT_EQ(olecolor::toQColor(0x000000FF), QColor(255, 0, 0));
  EXPECT_EQ(olecolor::fromQColor(QColor(0, 255, 0)), 0x0000FF00);
  // The high bit marks a system colour, whose shade depends on the desktop, so only its validity
  // is checked.
  EXPECT_TRUE(olecolor::toQColor(static_cast<int32_t>(0x80000018u)).isValid());
}

}  // namespace
