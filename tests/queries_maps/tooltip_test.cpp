/*
 * Checks the texts the map tooltip builds from numbers, and the number it reads from the start of
 * a text. Ties go to the even digit: 12500 m2 is 1.25 ha and gives 1.2, while 13500 m2 is 1.35 ha
 * and gives 1.4.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "queries_maps/TooltipMapa.h"

namespace {

TEST(TooltipMapaTest, RoundsHalvesToEvenAndWritesTheLocalesSeparator) {
  struct Caso {
    double m2;
    const char* c;
    const char* es;
  } casos[] = {
      {123456, "12.3", "12,3"}, {125000, "12.5", "12,5"}, {120000, "12", "12"}, {12500, "1.2", "1,2"},
      {13500, "1.4", "1,4"},    {400, "0", "0"},          {0, "0", "0"},        {980000000, "98000", "98000"},
  };
  // The default locale is shared by the whole process, so it is saved here and restored after the
  // loop for later tests.
  const QLocale previo;
  for (const Caso& k : casos) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TooltipMapa::TextoHectareas(k.m2), k.c) << k.m2;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(TooltipMapa::TextoHectareas(k.m2), k.es) << k.m2;
  }
  QLocale::setDefault(previo);
  EXPECT_EQ(TooltipMapa::TextoCoordenadas(235100.5, 4141001.5), " X = 235100, Y = 4141002 (m)");
  EXPECT_EQ(TooltipMapa::TextoCoordenadas(-0.4, 2.5), " X = 0, Y = 2 (m)");
}

// Spaces inside the number are skipped, so " 7 5" reads as 75, and a text with no leading number
// gives 0.
TEST(TooltipMapaTest, ValReadsTheLeadingNumber) {
  struct Caso {
    const char* texto;
    double valor;
  } casos[] = {{"41007", 41007}, {"007", 7}, {"12abc", 12},  {"abc", 0},
               {" 7 5", 75},     {"", 0},    {"-3.5x", -3.5}};
  for (const Caso& k : casos) EXPECT_DOUBLE_EQ(TooltipMapa::Val(k.texto), k.valor) << k.texto;
}

}  // namespace
