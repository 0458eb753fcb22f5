#pragma once

// Shared procedures of every window: recordsets, combo filling and type-ahead, centring, the Excel
// check and the end of the program. AbreRecordset and RellenaCombo trap every error and raise it
// again with RunTimeError::reraised(); the others trap nothing.

#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/ado/ado.h"

class ComboBox;
class QWidget;

// Opens sql on conexion into rs (whatever rs held is replaced): static, client-side, read-only.
// Each value of valores is bound in order to a "?" of the text; values never become SQL text.
void AbreRecordset(const ado::ConnectionPtr& conexion, ado::Recordset& rs, const QString& sql,
                   int cursorType = 3, const QVariantList& valores = {});

// Empties combo and adds the non-Null values of campo in the query's row order; on "cboDaso" a
// number below 10 gets a leading "0".
void RellenaCombo(ComboBox* combo, const ado::ConnectionPtr& conexion, const QString& sql,
                  const QString& campo, const QVariantList& valores = {});

// Type-ahead for one key press of combo's KeyPress; keyAscii may come back as 0 (key dropped).
void AutoCompletaCombo(ComboBox* combo, int& keyAscii);

// Moves the window to the middle of the screen.
void CentrarFormulario(QWidget* ventana);

// Centres rejilla, and segundo right below it, vertically on contenedor. alto (twips) > 0 becomes
// segundo's height. Left positions never change.
void CentraControles(QWidget* contenedor, QWidget* rejilla, QWidget* segundo, float& alto);

// The arithmetic of CentraControles in twips: tops of the grid and of the second control and the
// second's height (unchanged when alto <= 0).
struct Centrado {
  float topRejilla = 0;
  float topSegundo = 0;
  float altoSegundo = 0;
};
Centrado CalculaCentrado(float topContenedor, float altoContenedor, float altoRejilla, bool haySegundo,
                         float altoSegundoActual, float alto);

// True when a spreadsheet program is registered and exists on disk.
bool HayExcel();

// Unloads the main window and ends the program. The shell gives the unload of its main window;
// without it the program just ends.
void SalirAplicacion();
void EstableceSalida(std::function<void()> descargaVentanaPrincipal);

// The text of a field value as the windows show it (decimal separator SeparadorDecimal).
QString TextoDeValor(const QVariant& valor);
