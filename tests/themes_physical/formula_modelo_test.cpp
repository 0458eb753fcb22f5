// The readable equation of each model rule, from a model row and its expression.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/base/run_time_error.h"
#include "themes_physical/FormulaModelo.h"

namespace {

// Coefficients a, b, c, d, p, q, r, Dnm; nullptr is Null.
struct Caso {
  // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* nombre;
  // A variant because the model can arrive as a number or as text; ModeloEnTexto covers the text.
  QVariant modelo;
  // Kept as text so that nullptr can stand for Null. A shorter list leaves the remaining places at
  // nullptr.
  std::array<const char*, 8> coef;
  const char* expresion;
  // Empty where the model has no rule: the function then returns nothing instead of raising an
  // error.
  const char* formula;
};

QVariantList Fila(const Caso& c) {
  QVariantList f{c.modelo};
  for (const char* v : c.coef) f << (v ? QVariant(QString::fromLatin1(v).toDouble()) : QVariant());
  return f;
}

// Spaces in the expected texts count: Modelo17 has two after its second coefficient where
// Modelo8Ejemplo has one. In Modelo1TomaNueve the two characters after b are spaces; the nine
// taken from the second are one space and 01234567, so 8 and 9 are lost before " x H.t." is added.
// Modelo10 shows that a Null coefficient is written as (0). The locale test uses the row at index
// 1, so new rows must not go before it.
const Caso kCasos[] = {
    // The three worked examples.
    {"Modelo8Ejemplo",
     8,
     {"12.5", "-0.75", "0.031"},
     "VCC = a + b D.n. + c (D.n.)²",
     "VCC = 12,5 + (-0,75) D.n. + (0,031) (D.n.)²"},
    {"Modelo15Ejemplo", 15, {"1.3", "0.85"}, "H.t. = a + b ln(D.n.)", "H.t. = 1,3 + (0,85) ln(D.n.)"},
    {"Modelo20Ejemplo",
     20,
     {"12.5", "-0.75", nullptr, "0.002"},
     "VCC = a + b D.n. + d (D.n.)³",
     "VCC = (12,5) + (-0,75) (D.n.) + (0,002) (D.n.)³"},
    // Nine characters from the second after b, then " x H.t.".
    {"Modelo1", 1, {"2.1", "0.045"}, "VCC = a + b  (D.n.)²", "VCC = 2,1 + (0,045) (D.n.)² x H.t."},
    {"Modelo1TomaNueve", 1, {"1", "2"}, "VCC = a + b  0123456789", "VCC = 1 + (2) 01234567 x H.t."},
    {"Modelo7",
     7,
     {"-3.2", "0.0245", "1.5"},
     "VCC = a + b (D.n.)² H.t. + c D.n.",
     "VCC = -3,2 + (0,0245) (D.n.)² H.t. + (1,5) D.n."},
    {"Modelo10",
     10,
     {"1.25", "0.5", nullptr},
     "VSC = a + b D.n. + c (D.n.)² H.t.",
     "VSC = 1,25 + (0,5) D.n. + (0) (D.n.)² H.t."},
    {"Modelo11",
     11,
     {nullptr, nullptr, nullptr, nullptr, "0.0003", "2.1", "0.9"},
     "VCC = p (D.n.)^q (H.t.)^r",
     "VCC = 0,0003 (D.n.)^2,1 (H.t.)^0,9"},
    // Nothing of the expression after q.
    {"Modelo12",
     12,
     {nullptr, nullptr, nullptr, nullptr, "1.9", "0.42", "7"},
     "H.t. = p (D.n.)^q resto",
     "H.t. = 1,9 (D.n.)^0,42"},
    {"Modelo13",
     13,
     {"4.75", "0.6", nullptr, nullptr, nullptr, nullptr, nullptr, "225.5"},
     "VCC = a + b (D.n. - D.n.m.)",
     "VCC = 4,75 + (0,6) (D.n. - 225,5 )"},
    {"Modelo14",
     14,
     {nullptr, nullptr, nullptr, nullptr, "0.12", "2.05"},
     "VSC = p (D.n.)^q",
     "VSC = 0,12 (D.n.)^2,05"},
    {"Modelo16", 16, {"0.3", "0.0012"}, "IAVC = a + b (D.n.)²", "IAVC = 0,3 + (0,0012) (D.n.)²"},
    {"Modelo17", 17, {"1", "2", "3"}, "VCC = a + b D.n. + c (D.n.)²", "VCC = 1 + (2)  D.n. + (3) (D.n.)²"},
    {"Modelo18",
     18,
     {nullptr, nullptr, nullptr, nullptr, "2.5", "3.75"},
     "H.t. = p + q ln(D.n.)",
     "H.t. = 2,5 + (3,75) ln(D.n.)"},
    {"Modelo19",
     19,
     {"0.5", "-1.5", "0.25", "0.001"},
     "VCC = a + b D.n. + c (D.n.)² + d (D.n.)³",
     "VCC = 0,5 + (-1,5)  D.n. + (0,25)  (D.n.)² + (0,001) (D.n.)³"},
    // Only the text before c comes from the expression.
    {"Modelo21",
     21,
     {nullptr, nullptr, "0.05", "-0.0002"},
     "VCC = c X + d Y",
     "VCC = (0,05) (D.n.)² + (-0,0002) (D.n.)³"},
    {"Modelo25",
     25,
     {nullptr, nullptr, nullptr, nullptr, "1.5", "-0.2", "0.04"},
     "VCC = p + q D.n. + r (D.n.)²",
     "VCC = (1,5) + (-0,2) D.n. + (0,04) (D.n.)²"},
    // The model number is read from its text; Dnm only reaches model 13.
    {"ModeloEnTexto",
     QStringLiteral("8"),
     {"1", "2", "3", nullptr, nullptr, nullptr, nullptr, "99"},
     "VCC = a + b D.n. + c (D.n.)²",
     "VCC = 1 + (2) D.n. + (3) (D.n.)²"},
    {"NumerosLargosYPequenos",
     16,
     {"123456.789", "0.00001"},
     "IAVC = a + b (D.n.)²",
     "IAVC = 123456,789 + (1E-05) (D.n.)²"},
    // No rule: nothing.
    {"Modelo9SinRegla", 9, {"1", "2"}, "VCC = a · b^D.n.", ""},
    {"Modelo2SinRegla", 2, {"1", "2"}, "VCC = a + b", ""},
    {"Modelo0SinRegla", 0, {"1", "2"}, "VCC = a + b", ""},
    {"Modelo26SinRegla", 26, {"1", "2"}, "VCC = a + b", ""},
};

class CadaRegla : public ::testing::TestWithParam<Caso> {};

TEST_P(CadaRegla, PutsTheValuesInTheExpression) {
  const Caso& c = GetParam();
  // Both texts go through fromUtf8 because the superscripts take more than one byte.
  EXPECT_EQ(FormulaModelo(Fila(c), QString::fromUtf8(c.expresion)), QString::fromUtf8(c.formula));
}

INSTANTIATE_TEST_SUITE_P(FormulaModelo, CadaRegla, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(FormulaModelo, WritesTheDecimalCommaWhateverTheLocale) {
  // A default-constructed QLocale copies the current default, which is put back below. The default
  // is shared by the whole process, so later tests would otherwise inherit the American one.
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FormulaModelo(Fila(kCasos[1]), QString::fromUtf8(kCasos[1].expresion)),
            "H.t. = 1,3 + (0,85) ln(D.n.)");
  // No thousands separator either; the locale just set would write 1,234,567.5.
  EXPECT_EQ(TextoCoeficiente(1234567.5), "1234567,5");
  QLocale::setDefault(antes);
  EXPECT_EQ(TextoCoeficiente(QVariant()), "0");
  EXPECT_EQ(TextoCoeficiente(-1.5), "-1,5");
}

// Input that must raise an error, as opposed to a valid model number without a rule, which gives
// an empty text.
struct Fallo {
  const char* nombre;
  // Holds text where the case is about a model that cannot be read as a number.
  QVariant modelo;
  const char* expresion;
};

class CadaFallo : public ::testing::TestWithParam<Fallo> {};

TEST_P(CadaFallo, IsRaisedAgainToTheCaller) {
  const Fallo& f = GetParam();
  try {
    // All eight coefficients are present, so only the model or the expression can cause the error.
    FormulaModelo({f.modelo, 1, 2, 3, 4, 5, 6, 7, 8}, QString::fromUtf8(f.expresion));
    // Reached only when nothing was thrown.
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    // Every cause gives the same error number; the description only has to say something.
    EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
    EXPECT_FALSE(e.description().isEmpty());
  }
}

// The first two rows fail on the model number, the others on finding the letters. In
// LetrasEnOtroOrden both letters are there, but b comes before a, so presence alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    FormulaModelo, CadaFallo,
    ::testing::Values(Fallo{"ModeloQueNoEsNumero", QStringLiteral("ocho"), "VCC = a + b + c"},
                      Fallo{"ModeloVacio", QString(), "VCC = a + b + c"},
                      Fallo{"FaltaLaLetraC", 8, "VCC = a + b D.n."},
                      Fallo{"LetrasEnOtroOrden", 15, "VCC = b + a"}, Fallo{"FaltaLaLetraP", 11, "VCC = q r"},
                      Fallo{"ExpresionVacia", 20, ""}),
    [](const ::testing::TestParamInfo<Fallo>& i) { return std::string(i.param.nombre); });

}  // namespace
