/*
 * Turns an open recordset into the rows of a flex grid. LlenaRejilla writes the headings, gathers
 * in a Contexto what the rules depend on, and then passes each value through regla, which yields
 * the text to show and the text to measure. Rows are added as tab-separated lines while the
 * longest measured text of each column is kept, and the widths are set last. The rules look at
 * field names, field types, the SQL text and the active child window, so renaming a field or a
 * window can change how values appear.
 */
#include "core/LlenaRejilla.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "core/Globales.h"
#include "core/Validacion.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/grid/formato_numero.h"

namespace {

const QString kFuente = QStringLiteral("LlenaRejilla");
const QString kMiles2 = QStringLiteral("###,##0.00");
const QString kMiles0 = QStringLiteral("###,##0");

// Uses the first top-level window with that name; the answer is the object name of the widget
// inside the child, or of the frame when it holds none.
std::optional<QString> hijoActivoMdi() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != QLatin1String("MDIFormGeneral")) continue;
    auto* area = w->findChild<QMdiArea*>();
    if (!area) return std::nullopt;
    QMdiSubWindow* sub = area->activeSubWindow();
    // activeSubWindow is null while the application is not the active one; currentSubWindow still
    // knows the child then.
    if (!sub) sub = area->currentSubWindow();
    if (!sub) return std::nullopt;
    return sub->widget() ? sub->widget()->objectName() : sub->objectName();
  }
  return std::nullopt;
}

// Returned by reference so that setProveedorHijoActivo can replace the stored function.
ProveedorHijoActivo& proveedor() {
  static ProveedorHijoActivo p = hijoActivoMdi;
  return p;
}

// Masks are read once: a grid of tens of thousands of rows formats with the same few.
const formato::Mascara& mascara(const QString& m) {
  // Use the returned reference before the next call, since inserting another mask may move the
  // stored ones.
  static QHash<QString, formato::Mascara> leidas;
  auto it = leidas.find(m);
  if (it == leidas.end()) it = leidas.insert(m, formato::Mascara::lee(m));
  return *it;
}

formato::Separadores separadores() {
  formato::Separadores s = formato::Separadores::actuales();
  // A setting that is not exactly one character leaves the mark from Separadores::actuales in
  // place.
  if (Globales::SeparadorDecimal.size() == 1) s.decimal = Globales::SeparadorDecimal.at(0);
  if (Globales::SeparadorMiles.size() == 1) s.miles = Globales::SeparadorMiles.at(0);
  return s;
}

bool esCantidad(const QString& nombre) {
  return nombre == QLatin1String("CANT_P_MA") || nombre == QLatin1String("CANT P MA");
}

// texto is what the cell shows, medida what the column width is estimated from. They differ where
// a rule wants room for another form of the number.
struct Celda {
  QString texto;
  QString medida;
};

// Everything a cell rule may look at, worked out once per fill.
struct Contexto {
  formato::Separadores sep;
  bool formatea = false;
  int columnaPorTipo = 0;
  bool sqlPideBlanco = false;  // a Null text shows one blank
  bool sql201o202 = false;
  // No value means no active child, which is told apart from a child with an empty name when Nulls
  // are shown.
  std::optional<QString> hijo;
  QString hijoMayus;
};

bool pideBlanco(const QString& sql) {
  // Both foldings make the word lists match in either case of the SQL text.
  const QString bajo = sql.toLower(), alto = sql.toUpper();
  for (const char* t : {"ubicación", "descespecie", "coord"})
    if (bajo.contains(QString::fromUtf8(t))) return true;
  for (const char* t : {"116ESTRATOS", "DESCN1", "TORGMASA", "TFFMASA", "008VIVEROS", "010BASESAEREAS",
                        "015REFUGIOS", "012AREASRECREAT"})
    if (alto.contains(QLatin1String(t))) return true;
  // Matches these digits anywhere, also inside a longer number.
  return sql.contains(QLatin1String("101"));
}

Celda igual(const QString& t) { return {t, t}; }

Celda booleano(const QVariant& v) {
  if (v.isNull()) return igual(QString());
  return igual(v.toDouble() != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
}

// The order of the tests is the rule: hidden-name columns first, then texts, then numbers under
// formateaNumeros, then the rest. The first match returns, so moving a branch changes what later
// ones receive.
Celda regla(const Contexto& cx, int i, const QString& nombre, ado::DataType tipo, const QVariant& v) {
  const auto& sep = cx.sep;
  auto fmt = [&](double x, const QString& m) { return formato::Numero(x, mascara(m), sep); };
  auto comoEsta = [&] { return formato::ComoTexto(v, sep, tipo == ado::adSingle ? 7 : 15); };

  // Table A
  if (nombre.startsWith(QLatin1Char('@')) || nombre == QLatin1String("Todas")) return {};
  if (tipo == ado::adVarWChar) {
    // Both results look empty, but the blank also counts as one character for the column width.
    if (v.isNull()) return cx.sqlPideBlanco ? igual(QStringLiteral(" ")) : Celda{};
    if (nombre == QLatin1String("C D")) {
      // A "C D" text that is no number is shown as stored.
      if (auto n = formato::LeeNumero(v.toString(), sep); n && *n < 10)
        return igual(QString::number(static_cast<qint64>(std::nearbyint(*n))));
    }
    return igual(v.toString());
  }

  const auto numero = formato::ValorNumerico(v, sep);
  // Judged on the written form, not on the value: a number whose plain text has no decimal mark is
  // treated as whole.
  const bool conDecimal = numero && comoEsta().contains(sep.decimal);
  const bool real =
      tipo == ado::adNumeric || tipo == ado::adCurrency || tipo == ado::adSingle || tipo == ado::adDouble;

  // Table B
  if (cx.formatea && numero) {
    const double x = *numero;
    // Every column follows its own type here; real types get two decimals except the quantity
    // fields.
    if (cx.columnaPorTipo == -1) {
      if (real) {
        if (!esCantidad(nombre)) return igual(fmt(x, kMiles2));
        // Quantities lose their decimals except in this child window, where they keep two unless
        // the SQL contains 201 or 202. The name is compared with exact case, unlike hijoMayus.
        if (cx.hijo.value_or(QString()) != QLatin1String("ExistenciasCubiertaArborea"))
          return igual(fmt(x, kMiles0));
        return igual(fmt(x, cx.sql201o202 ? kMiles0 : kMiles2));
      }
      if (tipo == ado::adBoolean) return booleano(v);
      if (nombre == QLatin1String("CD")) return igual(x == 70 ? QStringLiteral("70 y sup") : fmt(x, kMiles0));
      const QString alto = nombre.toUpper();
      if (alto != QStringLiteral("AÑO") &&
          alto != QStringLiteral("TANTO POR MIL RESPECTO AL TOTAL FORESTAL (0/00)"))
        return {fmt(x, kMiles0), fmt(x, QStringLiteral("0.00"))};
      return igual(fmt(x, QStringLiteral("0.00")));
    }
    // Counted from 0, like i. Only this column goes by its type; the others below go by whether
    // their plain text has decimals.
    if (i == cx.columnaPorTipo) {
      if (tipo == ado::adSingle || tipo == ado::adDouble)
        return igual(fmt(x, esCantidad(nombre) ? kMiles0 : kMiles2));
      if (tipo == ado::adBoolean) return booleano(v);
      return igual(comoEsta());
    }
    if (conDecimal) return igual(fmt(x, kMiles2));
    // Whole numbers also get two decimals in this window, while the width still follows the plain
    // text.
    if (cx.hijoMayus == QLatin1String("AMBITOTECNICO")) return {fmt(x, kMiles2), comoEsta()};
    return {fmt(x, kMiles0), comoEsta()};
  }

  // Table C
  if (tipo == ado::adBoolean) return booleano(v);
  if (numero) {
    const double x = *numero;
    // The measured text is empty, so these numbers never widen the column and the heading decides.
    if (nombre.startsWith(QLatin1String("Distri")) || nombre == QLatin1String("Superficie"))
      return {fmt(x, kMiles2), QString()};
    if (conDecimal) return igual(fmt(x, esCantidad(nombre) ? kMiles0 : kMiles2));
    // No grouping mark in a year: 1995 stays "1995" instead of "1.995".
    if (nombre.toUpper() == QStringLiteral("AÑO")) return {fmt(x, QStringLiteral("#####0")), comoEsta()};
    return {fmt(x, kMiles0), comoEsta()};
  }
  if (!v.isNull()) return igual(comoEsta());
  // From here the value is Null: a blank without an active child, a formatted zero in
  // AMBITOTECNICO, a dash in any other child.
  if (!cx.hijo) return igual(QStringLiteral(" "));
  if (cx.hijoMayus == QLatin1String("AMBITOTECNICO"))
    return igual(QStringLiteral("0") + sep.decimal + QStringLiteral("00"));
  return igual(QStringLiteral("-"));
}

// Runs one query per numeric heading, on the shared connection. Quotes in the name are doubled so
// that they stay inside the SQL literal.
QString cabeceraDecodificada(int16_t codTabla, const QString& nombre) {
  ado::Recordset rs;
  rs.open(QStringLiteral("select DenValor from PCDetTabla where CodTabla=") + QString::number(codTabla) +
              QStringLiteral(" and Valor='") +
              QString(nombre).replace(QLatin1Char('\''), QLatin1String("''")) + QStringLiteral("'"),
          Globales::ConexionBD);
  // A code without its row in the list keeps its field name.
  if (rs.recordCount() == 0 || rs.value(0).isNull()) return nombre;
  return rs.value(0).toString();
}

// Drawing comes back on whatever happens, so a failed fill never leaves a frozen grid.
struct RedibujaAlSalir {
  FlexGrid* rejilla;
  ~RedibujaAlSalir() { rejilla->setRedraw(true); }
};

}  // namespace

// Returns the former provider so that a caller can put it back; an empty function restores the
// main-window lookup.
ProveedorHijoActivo setProveedorHijoActivo(ProveedorHijoActivo nuevo) {
  ProveedorHijoActivo anterior = proveedor();
  proveedor() = nuevo ? std::move(nuevo) : ProveedorHijoActivo(hijoActivoMdi);
  return anterior;
}

void LlenaRejilla(ado::Recordset& rs, FlexGrid* rejilla, int16_t codTabla, bool formateaNumeros,
                  int16_t columnaPorTipo) {
  try {
    if (!rejilla)
      throw RunTimeError(91, kFuente, QStringLiteral("Variable de objeto o bloque With no establecido"));
    // Created only after the null test, because its destructor uses the grid. It also runs before
    // the handlers below, so drawing is on again when an error leaves this function.
    RedibujaAlSalir redibuja{rejilla};
    rejilla->setRedraw(false);
    // Drops the records of an earlier fill and keeps just the heading row.
    rejilla->setRows(1);
    const int campos = rs.fieldCount();
    rejilla->setCols(campos);
    QVector<QString> medidas(campos);
    rejilla->setVisible(true);

    QVector<QString> nombres(campos);
    QVector<ado::DataType> tipos(campos);
    const formato::Separadores sep = separadores();
    for (int i = 0; i < campos; ++i) {
      nombres[i] = rs.fieldName(i);
      tipos[i] = rs.fieldType(i);
      rejilla->setColWidth(i, -1);
      const QString& nombre = nombres[i];
      if (codTabla == 0) {
        rejilla->setTextMatrix(0, i, nombre == QLatin1String(",") ? QString() : nombre);
      } else if (formato::EsNumero(nombre, sep)) {
        rejilla->setTextMatrix(0, i, cabeceraDecodificada(codTabla, nombre));
      } else {
        rejilla->setTextMatrix(0, i, nombre == QLatin1String("<>") ? QStringLiteral(" Sin datos") : nombre);
        if (nombre == QLatin1String("Todas")) rejilla->setColWidth(i, 0);
      }
    }
    rejilla->setCols(campos);

    Contexto cx;
    cx.sep = sep;
    cx.formatea = formateaNumeros;
    cx.columnaPorTipo = columnaPorTipo;
    cx.sqlPideBlanco = pideBlanco(rs.source());
    cx.sql201o202 = rs.source().contains(QLatin1String("201")) || rs.source().contains(QLatin1String("202"));
    // Asked once, before the rows, so one fill cannot mix the rules of two child windows.
    cx.hijo = proveedor() ? proveedor()() : std::nullopt;
    cx.hijoMayus = cx.hijo.value_or(QString()).toUpper();

    // Counted in 32 bits: tables of more than 32,767 rows fill like any other.
    int32_t agregadas = 0;
    QString linea;
    while (!rs.eof()) {
      linea.clear();
      for (int i = 0; i < campos; ++i) {
        Celda c = regla(cx, i, nombres[i], tipos[i], rs.value(i));
        linea += c.texto;
        // Each cell ends with a tab, the last one included, so two columns give "a", tab, "b",
        // tab.
        linea += QLatin1Char('\t');
        // Compares numbers of characters, not pixels; on a tie the earlier text stays.
        if (c.medida.size() > medidas[i].size()) medidas[i] = std::move(c.medida);
      }
      rejilla->AddItem(linea);
      ++agregadas;
      // Row 0 is the heading, so the count of added records is also the index of the newest row.
      rejilla->setRow(agregadas);
      rs.moveNext();
    }

    // The widths are measured with the grid's font on the window that holds it.
    const QWidget* ventana = rejilla->parentWidget() ? rejilla->parentWidget() : rejilla;
    const QFont fuente = rejilla->font();
    for (int c = 0; c < rejilla->Cols(); ++c) {
      const QString cabecera = rejilla->TextMatrix(0, c);
      QString texto = cabecera.size() > medidas[c].size() ? cabecera : medidas[c];
      if (cabecera.startsWith(QLatin1Char('@')) || cabecera == QLatin1String("Todas")) texto.clear();
      int ancho = AnchoTexto(fuente, ventana, texto);
      // A text as wide as the grid or wider gets half of it: in a grid of width 600, a text of 700
      // gives 300.
      if (ancho >= rejilla->Width()) ancho = rejilla->Width() / 2;
      rejilla->setColWidth(c, ancho);
    }
  } catch (const RunTimeError& e) {
    throw e.reraised();
  } catch (const std::exception& e) {
    // Other standard exceptions become a RunTimeError too, so callers have one type to catch.
    throw RunTimeError(RunTimeError::kObjectError1, kFuente, QString::fromLocal8Bit(e.what()));
  }
}
