/*
 * Checks how ValidaDato judges text typed in a QLineEdit, then how the number formatting, text
 * width and unit conversion helpers compute their results. The fixture fixes the regional
 * separators, shows a small window with two boxes and records each message box request instead of
 * waiting for a user. The validation tests type through valida() and then compare the returned
 * optional, the text left in the box and the recorded message. The remaining tests call the
 * helpers directly and compare them with figures worked out beforehand.
 */
#include "core/Validacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <cmath>

#include "core/Globales.h"
#include "platform/base/message_service.h"

namespace {

class ValidacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    // The handler captures this, so TearDown must put the previous one back before the fixture is
    // destroyed. Answering Ok at once lets a rejected value run on without a user.
    anterior_ = msg::setHandler([this](const msg::Request& r) {
      cajas_ << r.text;
      titulo_ = r.title;
      icono_ = r.icon;
      return msg::Answer::Ok;
    });
    ventana_.resize(300, 100);
    // ventana_ is the parent of both boxes and deletes them, so the raw pointers need no cleanup.
    caja_ = new QLineEdit(&ventana_);
    otra_ = new QLineEdit(&ventana_);
    otra_->move(0, 40);
    ventana_.show();
    // A widget reports hasFocus() only while its window is the active one, and the focus checks
    // depend on that.
    QApplication::setActiveWindow(&ventana_);
  }
  void TearDown() override {
    msg::setHandler(anterior_);
    QLocale::setDefault(QLocale::c());
  }

  // Checks one typed text; returns the result and leaves the box and the boxes shown to read.
  std::optional<bool> valida(int16_t tipo, int16_t longitud, const QString& texto) {
    // Only the texts are cleared. titulo_ and icono_ keep the values of the last box shown, so
    // they mean something only after a new message.
    cajas_.clear();
    caja_->setText(texto);
    // Focus is moved away first, so finding it on caja_ afterwards proves that the validation
    // brought it back.
    otra_->setFocus();
    return ValidaDato(tipo, longitud, caja_);
  }

  QWidget ventana_;
  QLineEdit* caja_ = nullptr;
  QLineEdit* otra_ = nullptr;
  msg::Handler anterior_;
  QStringList cajas_;
  QString titulo_;
  msg::Icon icono_ = msg::Icon::None;
};

TEST_F(ValidacionTest, WholeNumbersByTypeCode) {
  struct Caso {
    // Type 2 runs from -32768 to 32767, type 17 stops at 255 and refuses -1, type 3 has the 32-bit
    // limits and type 4 takes decimals. The unknown code 99 accepts any text here.
    int tipo;
    const char* texto;
    const char* mensaje;  // nullptr: accepted
  } casos[] = {
      {2, "-32768", nullptr},
      {2, "32767", nullptr},
      {2, "0", nullptr},
      {2, "32768", "Valor superior al rango"},
      {2, "-32769", "Valor inferior al rango"},
      {2, "007", "No es un valor entero"},
      {2, "+7", "No es un valor entero"},
      {2, "12,5", "No es un valor entero"},
      {2, " 7", "No es un valor entero"},
      {2, "1.000", "No es un valor entero"},
      {2, "abc", "No es un valor numérico"},
      {17, "255", nullptr},
      {17, "256", "Valor superior al rango"},
      {17, "-1", "Valor inferior al rango"},
      {3, "2147483647", nullptr},
      {3, "2147483648", "Valor superior al rango"},
      {3, "-2147483649", "Valor inferior al rango"},
      {4, "12,5", nullptr},
      {4, "1e3", nullptr},
      {4, "doce", "No es un valor numérico"},
      {99, "lo que sea", nullptr},
  };
  // The parameter is generic because the two tables differ in size and constness. A failed ASSERT
  // leaves only this lambda, so the second table still runs after a failure in the first.
  auto comprueba = [&](const auto& tabla) {
    for (const auto& c : tabla) {
      const auto r = valida(c.tipo, 2, QString::fromUtf8(c.texto));
      ASSERT_TRUE(r.has_value()) << c.texto;
      if (!c.mensaje) {
        EXPECT_TRUE(*r) << c.texto;
        EXPECT_TRUE(cajas_.isEmpty()) << c.texto;
        continue;
      }
      EXPECT_FALSE(*r) << c.texto;
      // Exactly one box is required before cajas_[0] is read, since indexing an empty list is not
      // allowed.
      ASSERT_EQ(cajas_.size(), 1) << c.texto;
      EXPECT_EQ(cajas_[0], QString::fromUtf8(c.mensaje)) << c.texto;
      EXPECT_EQ(titulo_, "ERROR");
      EXPECT_EQ(icono_, msg::Icon::Critical);
      // A rejected number stays in the box as typed, unlike a rejected date or time, which is
      // emptied.
      EXPECT_EQ(caja_->text(), QString::fromUtf8(c.texto));
      EXPECT_TRUE(caja_->hasFocus()) << c.texto;
    }
  };
  comprueba(casos);

  // With the point as decimal separator a decimal reads back as typed; it is still no whole number.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Globales::SeparadorDecimal = ".";
  Globales::SeparadorMiles = ",";
  const Caso punto[] = {
      {2, "12.5", "No es un valor entero"},
      {17, "12.5", "No es un valor entero"},
      {3, "-12.5", "No es un valor entero"},
      {2, "1,000", "No es un valor entero"},
      {2, "12,5", "No es un valor entero"},
      {2, "-7", nullptr},
      {4, "12.5", nullptr},
  };
  comprueba(punto);
}

TEST_F(ValidacionTest, TextsDatesTimesAndEmptyBoxes) {
  // An empty box gives no value at all, which differs from false, and shows no message.
  EXPECT_FALSE(valida(2, 2, "").has_value());
  EXPECT_TRUE(cajas_.isEmpty());

  // The seven letters are cut to five and the result is still false, although the text left in the
  // box now fits.
  EXPECT_EQ(valida(8, 5, "Encinar").value(), false);
  EXPECT_EQ(caja_->text(), "Encin");
  EXPECT_EQ(cajas_.value(0), "El literal excede la longitud (5), se recorta");
  EXPECT_TRUE(valida(8, 5, "Pino").value());
  EXPECT_TRUE(valida(8, 5, "Pinar").value());  // exactly the length allowed
  EXPECT_EQ(caja_->text(), "Pinar");

  // Today is read once so that both checks use the same day. Tomorrow is refused and today is
  // accepted, coming back padded to two digits.
  const QDate hoy = QDate::currentDate();
  EXPECT_FALSE(valida(7, 1, hoy.addDays(1).toString("d/M/yyyy")).value());
  EXPECT_EQ(caja_->text(), "");
  EXPECT_EQ(cajas_.value(0), "La fecha no puede ser posterior a la fecha actual");
  EXPECT_TRUE(valida(7, 1, hoy.toString("d/M/yyyy")).value());
  EXPECT_EQ(caja_->text(), hoy.toString("dd/MM/yyyy"));

  struct Caso {
    // For type 7 the length selects the kind of value: 0 is a date, 1 a date no later than today
    // and 2 a time. Two-digit years turn between 29, read as 2029, and 30, read as 1930.
    int longitud;
    const char* texto;
    const char* queda;    // the box's text afterwards
    const char* mensaje;  // nullptr: accepted
  } casos[] = {
      {0, "3-7-2005", "03/07/2005", nullptr},      {0, "2005-07-03", "03/07/2005", nullptr},
      {0, "3/7/05", "03/07/2005", nullptr},        {0, "3/7/29", "03/07/2029", nullptr},
      {0, "3/7/30", "03/07/1930", nullptr},        {0, "31/2/2005", "", "No es una fecha válida"},
      {0, "mañana", "", "No es una fecha válida"}, {2, "9:05", "09:05", nullptr},
      {2, "25:00", "", "No es una hora válida"},
  };
  for (const auto& c : casos) {
    const auto r = valida(7, c.longitud, QString::fromUtf8(c.texto));
    EXPECT_EQ(r.value(), c.mensaje == nullptr) << c.texto;
    EXPECT_EQ(caja_->text(), QString::fromUtf8(c.queda)) << c.texto;
    EXPECT_EQ(cajas_.value(0), c.mensaje ? QString::fromUtf8(c.mensaje) : QString()) << c.texto;
  }
}

TEST_F(ValidacionTest, ThousandsAndSpreadsheetSeparators) {
  // Decimals are dropped, not rounded: 8500,75 gives 8.500. Text that already has its points is
  // left unchanged.
  const std::pair<const char*, const char*> miles[] = {
      {"2.048", "2.048"},   {"999", "999"},
      {"1000", "1.000"},    {"32767", "32.767"},
      {"8500,75", "8.500"}, {"2147483647", "2.147.483.647"},
      {"45678", "45.678"},  {"", ""},
  };
  for (const auto& [texto, esperado] : miles) EXPECT_EQ(FormatoMiles(texto), esperado) << texto;

  QVariant v = QStringLiteral("2.048,5");
  NormalizaSeparadores(v);
  EXPECT_EQ(v.toString(), "2,048.5");
  // A variant holding a double has no separators to swap, so it still reads 1234.5.
  v = 1234.5;
  NormalizaSeparadores(v);
  EXPECT_EQ(v.toString(), "1234.5");
}

TEST_F(ValidacionTest, TextWidthFactorsAndDeviceConversions) {
  QImage dispositivo(10, 10, QImage::Format_RGB32);
  dispositivo.setDotsPerMeterX(3780);  // 96 pixels per inch
  dispositivo.setDotsPerMeterY(3780);
  ASSERT_EQ(dispositivo.logicalDpiX(), 96);
  // A monospaced font of 10 pixels: every letter is 6 pixels, 90 twips, wide.
  QFont fuente(QStringLiteral("DejaVu Sans Mono"));
  fuente.setPixelSize(10);
  // Every width below rests on this measure, so the test stops here if the font found has other
  // metrics.
  ASSERT_EQ(QFontMetrics(fuente, &dispositivo).horizontalAdvance(QStringLiteral("LLLL")), 24);
  // Worked by hand: letters x 90 twips x the factor for the kind of text.
  const std::pair<const char*, int> casos[] = {
      {"ab", 360},                // 180 x 2
      {"abc", 351},               // 270 x 1.3
      {"abcde", 585},             // 450 x 1.3
      {"ABCDEFG", 882},           // 630 x 1.4, mostly capitals
      {"AB CDEFG", 864},          // 720 x 1.2, capitals and a blank
      {"2005 a 2010", 1089},      // 990 x 1.1, mostly digits
      {"de la provincia", 1296},  // 1350 x (1 - 2 x 0.02), two blanks
      {"abcdefgh", 792},          // 720 x 1.1
  };
  for (const auto& [texto, twips] : casos)
    EXPECT_EQ(AnchoTexto(fuente, &dispositivo, QString::fromUtf8(texto)), twips) << texto;
  EXPECT_EQ(AnchoTexto(fuente, &dispositivo, ""), 0);
  EXPECT_GT(AnchoTexto(fuente, &dispositivo, QString(4000, 'x')), 32767);  // no overflow

  EXPECT_EQ(TwipsAPixels(&dispositivo, 1440), 96);
  EXPECT_EQ(PixelsATwips(&dispositivo, 96), 1440);
  // 254 mm are 10 inches, so 960 pixels. 10 mm come to 37.8 pixels and give 37, without rounding
  // up.
  EXPECT_EQ(MmAPixels(&dispositivo, 254), 960);
  EXPECT_EQ(MmAPixels(&dispositivo, 10), 37);
  EXPECT_EQ(TwipsAPixels(&dispositivo, -15), -1);  // toward minus infinity
  // Results past 32767 must throw: 1440 x 400 twips are 38400 pixels, and 3000 pixels are 45000
  // twips. In the last case the product 30000000 x 96 would not fit in 32 bits either.
  // std::function gives the three lambdas the single type that the list needs.
  for (auto desborda : {std::function<void()>([&] { TwipsAPixels(&dispositivo, 1440 * 400); }),
                        std::function<void()>([&] { PixelsATwips(&dispositivo, 3000); }),
                        std::function<void()>([&] { TwipsAPixels(&dispositivo, 30000000); })}) {
    try {
      desborda();
      ADD_FAILURE() << "no overflow";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
}

}  // namespace
