/*
 * Runs queries into recordsets and combos, selects combo items as the user types, places windows
 * and controls, and ends the application. RellenaCombo goes through AbreRecordset for the rows and
 * TextoDeValor for their text. CentraControles turns pixels into twips, leaves the arithmetic to
 * CalculaCentrado and turns the result back into pixels. SalirAplicacion unloads the main window
 * only if EstableceSalida was given the function for it beforehand.
 */
#include "core/Procedimientos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <exception>

#include "core/Globales.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/registry/cQueryReg.h"

namespace {

float aTwips(int pixels) { return static_cast<float>(twips::fromPixels(pixels)); }

// The function-local static is built on first use, so it is ready even if EstableceSalida is
// called during static initialisation.
std::function<void()>& salida() {
  static std::function<void()> f;
  return f;
}

// Any failure below a shared procedure reaches its caller as the re-raised run-time error.
[[noreturn]] void relanza(const QString& origen) {
  // Must run inside a catch block: the bare throw picks up the exception in flight and, without
  // one, would terminate the program. An exception of neither type below passes through unchanged.
  try {
    throw;
  } catch (const RunTimeError& e) {
    throw e.reraised();
  } catch (const std::exception& e) {
    throw RunTimeError(RunTimeError::kObjectError1, origen, QString::fromLocal8Bit(e.what()));
  }
}

// Whether a text reads as a number with the regional separators; its value in *valor.
bool EsNumerico(const QString& texto, double* valor) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  const QString dec = Globales::SeparadorDecimal.isEmpty() ? QStringLiteral(",") : Globales::SeparadorDecimal;
  // With "," as the separator, "12,5" is read as 12.5, while "12.5" is refused before the
  // replacement could make the two look alike.
  if (dec != QStringLiteral(".")) {
    if (t.contains(u'.')) return false;
    t.replace(dec, QStringLiteral("."));
  }
  bool ok = false;
  *valor = t.toDouble(&ok);
  return ok && std::isfinite(*valor);
}

}  // namespace

QString TextoDeValor(const QVariant& valor) {
  if (valor.isNull()) return {};
  switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0.3. Large values
      // keep an exponent, as in "1E+20".
      QString t = QString::number(valor.toDouble(), 'g', 15).replace(u'e', u'E');
      const QString dec =
          Globales::SeparadorDecimal.isEmpty() ? QStringLiteral(",") : Globales::SeparadorDecimal;
      return t.replace(u'.', dec);
    }
    case QMetaType::QDateTime: {
      const QDateTime d = valor.toDateTime();
      // Midnight is tested first, so a value without a time part shows as a bare date. 30/12/1899
      // is day zero of OLE dates and marks a time without a day.
      if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
      if (d.date() == QDate(1899, 12, 30)) return d.time().toString(QStringLiteral("H:mm:ss"));
      return d.toString(QStringLiteral("dd/MM/yyyy H:mm:ss"));
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return valor.toString();
  }
}

void AbreRecordset(const ado::ConnectionPtr& conexion, ado::Recordset& rs, const QString& sql, int,
                   const QVariantList& valores) {
  try {
    // Every cursor is static and client-side here, whatever type is asked for.
    rs = ado::Recordset();
    // Raised inside the try so that a null connection leaves through relanza like the other
    // failures.
    if (!conexion)
      throw RunTimeError(
          3709, QStringLiteral("ADODB.Recordset"),
          QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no "
                         "es válida en este contexto."));
    if (valores.isEmpty()) {
      rs.open(sql, conexion);
    } else {
      ado::Command comando(conexion);
      comando.setCommandText(sql);
      for (const QVariant& v : valores) comando.appendParameter(v);
      rs = comando.open();
    }
  } catch (...) {
    relanza(QStringLiteral("AbreRecordset"));
  }
}

void RellenaCombo(ComboBox* combo, const ado::ConnectionPtr& conexion, const QString& sql,
                  const QString& campo, const QVariantList& valores) {
  // Declared outside the try so that the catch block can still close it.
  ado::Recordset rs;
  try {
    // Runs before Clear(), so a query that fails to open leaves the old items in place; a failure
    // while reading the rows leaves the combo partly filled.
    AbreRecordset(conexion, rs, sql, 3, valores);
    combo->Clear();
    if (rs.recordCount() != 0) {
      const bool daso = combo->Name() == QStringLiteral("cboDaso");
      while (!rs.eof()) {
        const QVariant v = rs.value(campo);
        if (!v.isNull()) {
          QString texto = TextoDeValor(v);
          double numero = 0;
          // On that combo 7 is listed as "07" and 10 stays "10"; text that is not a number goes in
          // as it is.
          if (daso && EsNumerico(texto, &numero) && numero < 10) texto.prepend(u'0');
          combo->AddItem(texto);
        }
        rs.moveNext();
      }
    }
    rs.close();
  } catch (...) {
    if (rs.isOpen()) rs.close();
    relanza(QStringLiteral("RellenaCombo"));
  }
}

void AutoCompletaCombo(ComboBox* combo, int& keyAscii) {
  // The Tag holds the prefix typed so far, in capitals. Typing "m" and "a" makes it "MA", selects
  // the first item that begins so and highlights two characters; a following "x" that matches
  // nothing is taken off again and the selection stays.
  QString tag = combo->Tag();
  // Backspace shortens the prefix. When nothing is left the item is deselected and the key is
  // passed on; other control characters pass untouched.
  if (keyAscii == 8) {
    if (!tag.isEmpty()) tag.chop(1);
    combo->setTag(tag);
    if (tag.isEmpty()) {
      combo->setListIndex(-1);
      return;
    }
  } else if (keyAscii < 32) {
    return;
  } else {
    const char32_t codigo = static_cast<char32_t>(keyAscii);
    tag += QString::fromUcs4(&codigo, 1).toUpper();
    combo->setTag(tag);
  }

  const qsizetype n = tag.size();
  int encontrado = -1;
  for (int i = 0; i < combo->ListCount(); ++i) {
    const QString item = combo->List(i);
    if (item.left(n).toUpper() == tag) {
      encontrado = i;
      break;
    }
    // A sorted list allows an early stop: with "MA", an item starting with "N" sorts after the
    // prefix and ends the search, while a lone "M" sorts before it and does not.
    if (combo->Sorted() && QString::compare(item.left(1).toUpper(), tag, Qt::CaseSensitive) > 0) break;
  }
  if (encontrado >= 0) {
    combo->setListIndex(encontrado);
    combo->setSelStart(0);
    combo->setSelLength(static_cast<int>(n));
  } else {
    tag.chop(1);
    combo->setTag(tag);
  }
  keyAscii = 0;
}

void CentrarFormulario(QWidget* ventana) {
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  if (!ventana || !pantalla) return;
  const QRect area = pantalla->geometry();
  // The frame is measured, title bar included: 800 pixels wide on a 1920 pixel screen leaves 560
  // on the left.
  const QRect marco = ventana->frameGeometry();
  ventana->move(area.x() + (area.width() - marco.width()) / 2,
                area.y() + (area.height() - marco.height()) / 2);
}

Centrado CalculaCentrado(float topContenedor, float altoContenedor, float altoRejilla, bool haySegundo,
                         float altoSegundoActual, float alto) {
  Centrado c;
  // For a container at 1000 and 4000 high the centre is 3000. A grid of 2000 alone starts at 2000;
  // with a second control of 400 the pair is centred as one block of 2400, so the grid starts at
  // 1800 and the second at 3800.
  const float centro = topContenedor + altoContenedor / 2;
  c.altoSegundo = altoSegundoActual;
  if (!haySegundo) {
    c.topRejilla = centro - altoRejilla / 2;
    return c;
  }
  if (alto > 0) c.altoSegundo = alto;
  c.topRejilla = centro - (altoRejilla + c.altoSegundo) / 2;
  c.topSegundo = c.topRejilla + altoRejilla;
  return c;
}

void CentraControles(QWidget* contenedor, QWidget* rejilla, QWidget* segundo, float& alto) {
  // contenedor->y() is relative to the container's parent, so the result fits controls that share
  // that parent, not children of the container.
  const Centrado c =
      CalculaCentrado(aTwips(contenedor->y()), aTwips(contenedor->height()), aTwips(rejilla->height()),
                      segundo != nullptr, segundo ? aTwips(segundo->height()) : 0, alto);
  rejilla->move(rejilla->x(), twips::toPixels(c.topRejilla));
  if (!segundo) return;
  // The second control takes the grid's width. Without a requested height its pixel height is
  // reused directly, so no rounding through twips can change it.
  segundo->setGeometry(segundo->x(), twips::toPixels(c.topSegundo), rejilla->width(),
                       alto > 0 ? twips::toPixels(c.altoSegundo) : segundo->height());
}

bool HayExcel() {
  struct Lectura {
    const char* clave;
    const char* valor;
    reg::HKEY raiz;
  };
  static const Lectura lecturas[] = {
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Extensions", "xls", reg::HKEY_CURRENT_USER},
      {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions", "xls", reg::HKEY_CURRENT_USER},
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Extensions", ".xls", reg::HKEY_LOCAL_MACHINE},
      {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions", ".xls", reg::HKEY_LOCAL_MACHINE},
  };
  QStringList textos;
  {
    const cQueryReg registro;
    for (const Lectura& l : lecturas)
      textos << cQueryReg::ToText(
          registro.GetReg(QString::fromLatin1(l.clave), QString::fromLatin1(l.valor), l.raiz, false));
  }
  for (QString texto : textos) {
    // "program path ^.xls": the blank before "^" goes too.
    const qsizetype i = texto.indexOf(u'^');
    // For "C:\X\EXCEL.EXE ^.xls" the mark is at 15 and the first 14 characters remain. The lower
    // bound matters when the text begins with "^": left(-1) would return the whole text.
    if (i >= 0) texto = texto.left(std::max<qsizetype>(0, i - 1));
    if (texto.isEmpty()) continue;
    const QFileInfo fichero(texto);
    if (fichero.isFile() && fichero.fileName().size() > 1) return true;
  }
  return false;
}

void EstableceSalida(std::function<void()> descargaVentanaPrincipal) {
  salida() = std::move(descargaVentanaPrincipal);
}

void SalirAplicacion() {
  // The main window's own unload calls back here; the second call only ends the program.
  static bool saliendo = false;
  if (!saliendo) {
    saliendo = true;
    if (salida()) salida()();
    saliendo = false;
  }
  // Only tells the event loop to finish: this call returns, and the caller's remaining lines still
  // run.
  QCoreApplication::exit(0);
}
