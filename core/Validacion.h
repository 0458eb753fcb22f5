#pragma once

// Checks of typed values, thousands separators for counts, number texts for the spreadsheet, text
// width estimates and the twips / pixels / millimetres conversions of printing. Numbers and dates
// follow the user's regional separators (Globales::SeparadorDecimal, SeparadorMiles).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "platform/grid/formato_numero.h"

class QFont;
class QLineEdit;
class QPaintDevice;
class QWidget;

// Checks the text of the box against the ADO type code: 17, 2, 3 whole numbers in their range, 4 a
// number, 8 a text of at most longitud characters (cut to it), 7 a date (longitud 1: not after
// today; 2: a time), rewritten as dd/mm/yyyy or hh:mm. True accepted; False refused after a box
// (title "ERROR") with the focus back in the box; no value when the box is empty.
std::optional<bool> ValidaDato(int16_t tipo, int16_t longitud, QLineEdit* caja);

// "2048" -> "2.048"; a text holding "." comes back unchanged; decimals after "," are dropped.
QString FormatoMiles(const QString& texto);

// Rewrites a regionally formatted number with "," for thousands and "." for decimals.
void NormalizaSeparadores(QVariant& valor);

// Estimated width in twips of the text written in the font on the device: a run of as many "L" as
// the text has characters, measured and weighted by the kind of characters it holds.
int AnchoTexto(const QFont& fuente, const QPaintDevice* dispositivo, const QString& texto);
int AnchoTexto(const QWidget* ventana, const QString& texto);

// Conversions by the device's horizontal resolution (dots per inch); a result out of range raises
// the overflow error (6).
int16_t TwipsAPixels(const QPaintDevice* dispositivo, int32_t twips);
int16_t PixelsATwips(const QPaintDevice* dispositivo, int32_t pixels);
int32_t MmAPixels(const QPaintDevice* dispositivo, float milimetros);

// The regional numeric test and the regional date test the checks use.
bool EsNumerico(const QString& texto);
// The separators EsNumerico reads them with, for testing many texts in one go.
formato::Separadores SeparadoresRegionales();
std::optional<QDateTime> LeeFecha(const QString& texto);
