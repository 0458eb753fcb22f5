/*
 * Loads metadata and data rows into a grid, saves its column widths and fills the search lists
 * from it. Both load functions go through carga, which owns the three recordsets, lets the opener
 * it is given fill them, lends them to the grid for the length of CargaDatos and closes them. The
 * openers read the table row and the column rows before the data, so missing metadata stops the
 * load before the data query. The search helpers need a grid that already has its table name and
 * columns.
 */
#include "core/CargaTabla.h"

#include "core/Globales.h"
#include "core/Procedimientos.h"
#include "platform/ado/ado.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"

namespace {

const QString kTitulo = QStringLiteral("VXA3");
const QString kFuente = QStringLiteral("CargaTabla");

// Table codes and field names come from the program and its metadata; a stray apostrophe must
// still not end the literal.
QString literal(const QString& texto) {
  // Doubles each apostrophe, the SQL way of writing one inside a literal: L'Horta becomes
  // L''Horta.
  QString t = texto;
  return t.replace(QLatin1Char('\''), QLatin1String("''"));
}

void abre(ado::Recordset& rs, const QString& sql, const QVariantList& valores = {}) {
  AbreRecordset(Globales::ConexionBD, rs, sql, 3, valores);
}

// The filter as the data query takes it: a caller's condition gets its WHERE.
QString clausula(const QString& filtro) {
  const QString f = filtro.trimmed();
  if (f.isEmpty()) return {};
  // The blank after the word matters: a condition on a column whose name merely begins with those
  // letters still gets its WHERE. So "Especie=?" becomes "WHERE Especie=?", while "where
  // Especie=?" stays as it is.
  if (f.startsWith(QLatin1String("where "), Qt::CaseInsensitive) ||
      f.compare(QLatin1String("where"), Qt::CaseInsensitive) == 0)
    return f;
  return QStringLiteral("WHERE ") + f;
}

void exige(const void* objeto) {
  if (!objeto)
    throw RunTimeError(91, kFuente, QStringLiteral("Variable de objeto o bloque With no establecido"));
}

[[noreturn]] void relanza() {
  // Works only inside a catch block, since the bare throw needs a current exception to sort by
  // type. A RunTimeError goes on through reraised(), another standard exception becomes a
  // RunTimeError with its text, and anything else leaves unchanged. An error while opening passes
  // here twice, in the opener and again in carga; the second time it is already a RunTimeError.
  try {
    throw;
  } catch (const RunTimeError& e) {
    throw e.reraised();
  } catch (const std::exception& e) {
    throw RunTimeError(RunTimeError::kObjectError1, kFuente, QString::fromLocal8Bit(e.what()));
  }
}

// Opens the table row and the column rows; -1 (after its box) when either is missing.
int16_t abreMetadatos(ado::Recordset& rsTabla, ado::Recordset& rsCampos, const QString& codTabla) {
  abre(rsTabla, QStringLiteral("select * from NombresTablas where CodTabla='") + literal(codTabla) +
                    QStringLiteral("'"));
  if (rsTabla.recordCount() == 0) {
    msg::show(QStringLiteral("No hay entrada en NombresTablas. "), msg::Icon::Critical, kTitulo);
    return -1;
  }
  // Ordering by NumCabecera puts the fields marked -1, which have no grid column, ahead of the
  // numbered ones.
  abre(rsCampos, QStringLiteral("select * from NombresCampos where CodTabla='") + literal(codTabla) +
                     QStringLiteral("' Order by NumCabecera ASC"));
  if (rsCampos.recordCount() == 0) {
    msg::show(QStringLiteral("No hay entrada en NombresCampos. "), msg::Icon::Critical, kTitulo);
    return -1;
  }
  return 0;
}

int16_t AbreTablaMetadatos(ado::Recordset& rsTabla, ado::Recordset& rsCampos, ado::Recordset& rsDatos,
                           const QString& codTabla, const QString& filtro, const QVariantList& valores) {
  try {
    if (abreMetadatos(rsTabla, rsCampos, codTabla) != 0) return -1;
    abre(rsDatos,
         QStringLiteral("select * from [") + codTabla + QStringLiteral("] ") + clausula(filtro) +
             QStringLiteral(" Order by Orden ASC"),
         valores);
    // No rows for the filter gives -1 without a box; telling the user is left to the caller.
    return rsDatos.recordCount() == 0 ? -1 : 0;
  } catch (...) {
    relanza();
  }
}

int16_t AbreTablaMetadatosSQL(ado::Recordset& rsTabla, ado::Recordset& rsCampos, ado::Recordset& rsDatos,
                              const QString& codTabla, QString& sql, const QString& filtro,
                              const QVariantList& valores) {
  try {
    if (abreMetadatos(rsTabla, rsCampos, codTabla) != 0) return -1;
    // The caller's string is extended before the query opens, so it holds the full text even when
    // no rows come back, but stays untouched when metadata is missing. A string used for a second
    // load must first be set back to the bare SELECT, or the filter and ordering are added twice.
    // Orden carries the table code because the SELECT may join tables that also have such a
    // column.
    sql = sql + clausula(filtro) + QStringLiteral(" Order by [") + codTabla + QStringLiteral("].Orden ASC");
    abre(rsDatos, sql, valores);
    return rsDatos.recordCount() == 0 ? -1 : 0;
  } catch (...) {
    relanza();
  }
}

template <typename Abre>
int16_t carga(TablaVXA3* rejilla, const QString& codTabla, Abre abreTodo) {
  ado::Recordset rsTabla, rsCampos, rsDatos;
  try {
    exige(rejilla);
    // Set before anything is opened, so the grid has it even when the load ends in -1.
    rejilla->setExportacionActiva(&Globales::ExcelDisponible);
    const int16_t resultado = abreTodo(rsTabla, rsCampos, rsDatos);
    if (resultado == 0) {
      rejilla->setRsTabla(&rsTabla);
      rejilla->setRsCampos(&rsCampos);
      rejilla->setRsDatos(&rsDatos);
      struct Suelta {  // the grid never keeps a recordset that is about to go
        TablaVXA3* r;
        ~Suelta() {
          r->setRsTabla(nullptr);
          r->setRsCampos(nullptr);
          r->setRsDatos(nullptr);
        }
      } suelta{rejilla};
      // The grid reads the recordsets during this call. The guard above clears its pointers when
      // the block ends, also when this throws, which is before the local recordsets are closed or
      // destroyed.
      rejilla->CargaDatos(codTabla);
    }
    rsDatos.close();
    rsCampos.close();
    rsTabla.close();
    return resultado;
  } catch (...) {
    relanza();
  }
}

}  // namespace

int16_t CargaTabla(TablaVXA3* rejilla, const QString& codTabla, const QString& filtro,
                   const QVariantList& valores) {
  return carga(rejilla, codTabla, [&](ado::Recordset& t, ado::Recordset& c, ado::Recordset& d) {
    return AbreTablaMetadatos(t, c, d, codTabla, filtro, valores);
  });
}

int16_t CargaTablaSQL(TablaVXA3* rejilla, const QString& codTabla, QString& sql, const QString& filtro,
                      const QVariantList& valores) {
  return carga(rejilla, codTabla, [&](ado::Recordset& t, ado::Recordset& c, ado::Recordset& d) {
    // sql is captured by reference, so the extended query reaches the caller; the lambda runs
    // before carga returns, while the references are still valid.
    return AbreTablaMetadatosSQL(t, c, d, codTabla, sql, filtro, valores);
  });
}

int16_t GuardaAnchos() {
  auto* rejilla = qobject_cast<TablaVXA3*>(Globales::TablaExportar.data());
  if (!rejilla || rejilla->NomTabla().isEmpty()) return -1;
  ado::Command cmd(Globales::ConexionBD);
  int fallos = 0;
  QString motivo;
  for (const cColumna* c : *rejilla) {
    if (c->NumCabecera == -1) continue;
    // Each column has its own try, so one refused update does not stop the rest. Failures are
    // counted and shown in one box after the loop, with the reason of the last.
    try {
      // QString::number writes a decimal point whatever the user's locale, as SQL needs: 1234.5
      // never becomes 1234,5, where the comma would break the statement.
      cmd.setCommandText(QStringLiteral("UPDATE NombresCampos SET Ancho=") +
                         QString::number(rejilla->AnchoCol(c->NumCabecera), 'g', 15) +
                         QStringLiteral(" WHERE CodTabla='") + literal(rejilla->NomTabla()) +
                         QStringLiteral("' AND NomCampo='") + literal(c->NomCampo) + QStringLiteral("'"));
      cmd.execute();
    } catch (const RunTimeError& e) {
      ++fallos;
      motivo = e.description();
    } catch (const std::exception& e) {
      ++fallos;
      motivo = QString::fromLocal8Bit(e.what());
    }
  }
  if (fallos > 0)
    msg::show(QStringLiteral("No se han podido almacenar los anchos de las columnas en la base de datos.") +
                  QStringLiteral("\r\n") + motivo,
              msg::Icon::Critical, kTitulo);
  return 0;
}

int16_t RellenaCamposConsulta(TablaVXA3* rejilla, ComboBox* combo) {
  try {
    exige(rejilla);
    exige(combo);
    ado::Recordset rs;
    const QString tabla = rejilla->NomTabla();
    abre(rs, QStringLiteral("SELECT NomCampo,TipoConsulta ") + QStringLiteral("FROM ConsultasInfraest ") +
                 QStringLiteral("WHERE CodTabla='") + literal(tabla) + QStringLiteral("'"));
    if (rs.recordCount() == 0) {
      msg::show(QStringLiteral("No hay registros de ") + tabla + QStringLiteral("\r\nen ConsultaInfraest"),
                msg::Icon::Critical, kTitulo);
      return -1;
    }
    // Cleared only once there are rows, so a table without search fields leaves the old entries. A
    // field the grid lacks stops the filling later, with the headings added so far still in the
    // list.
    combo->Clear();
    rs.moveFirst();
    // Text is the starting kind. Rows of kinds n, x and t get 1, 1 and 0; an x in the first row
    // gets 0.
    int tipo = 0;
    while (!rs.eof()) {
      const QString campo = rs.value(QStringLiteral("NomCampo")).toString();
      const cColumna* columna = rejilla->columna(campo);
      if (!columna) {
        msg::show(QStringLiteral("El campo '") + campo + QStringLiteral("'") +
                      QStringLiteral(" de ConsultaInfraest ") + QStringLiteral("\r\n") +
                      QStringLiteral(" no existe en la tabla '") + tabla + QStringLiteral("'"),
                  msg::Icon::Critical, kTitulo);
        return -1;
      }
      // Another kind keeps the previous row's.
      const QString clase = rs.value(QStringLiteral("TipoConsulta")).toString();
      if (clase == QLatin1String("t")) tipo = 0;
      if (clase == QLatin1String("n")) tipo = 1;
      combo->AddItem(columna->TituloCabecera);
      combo->setItemData(combo->NewIndex(), tipo);
      rs.moveNext();
    }
    rs.close();
    return 0;
  } catch (...) {
    relanza();
  }
}

int16_t RellenaValoresCampo(TablaVXA3* rejilla, ComboBox* combo, QString& cabecera, int16_t /*tipo*/) {
  try {
    exige(rejilla);
    exige(combo);
    const QString tabla = rejilla->NomTabla();
    QString campo;
    for (const cColumna* c : *rejilla)
      if (c->TituloCabecera == cabecera) {
        campo = c->NomCampo;
        break;
      }
    if (campo.isEmpty()) {
      msg::show(QStringLiteral("No se ha encontrado coincidencia ") + QStringLiteral("\r\n") +
                    QStringLiteral("con la columna '") + cabecera + QStringLiteral("'") +
                    QStringLiteral("\r\n") + QStringLiteral("en la tabla '") + tabla + QStringLiteral("'"),
                msg::Icon::Critical, kTitulo);
      return -1;
    }
    ado::Recordset rs;
    abre(rs, QStringLiteral("SELECT DISTINCT ") + campo + QStringLiteral(" FROM ") + tabla +
                 QStringLiteral(" ORDER BY ") + campo);
    if (rs.recordCount() == 0) {
      msg::show(QStringLiteral("No existen datos para comparar. ") + QStringLiteral("\r\n") +
                    QStringLiteral("Campo '") + campo + QStringLiteral("'") + QStringLiteral("\r\n") +
                    QStringLiteral("Tabla '") + tabla + QStringLiteral("'"),
                msg::Icon::Critical, kTitulo);
      return -1;
    }
    combo->Clear();
    rs.moveFirst();
    while (!rs.eof()) {
      const QVariant v = rs.value(0);
      // DISTINCT returns Null as a row of its own. A field holding nothing but Nulls therefore
      // passes the count check above, and the result is an empty list and 0.
      if (!v.isNull()) combo->AddItem(TextoDeValor(v));
      rs.moveNext();
    }
    rs.close();
    return 0;
  } catch (...) {
    relanza();
  }
}

QString ListaCamposTabla(TablaVXA3* rejilla) {
  if (!rejilla) return {};
  QStringList campos;
  // Columns are numbered from 1, and each number up to NumColumnas must have a column, as the
  // pointer is used unchecked. X and Y are matched in capitals only.
  for (int i = 1; i <= rejilla->NumColumnas(); ++i) {
    const QString campo = rejilla->columna(i)->NomCampo;
    if (campo == QLatin1String("X") || campo == QLatin1String("Y")) continue;
    campos << rejilla->NomTabla() + QLatin1Char('.') + campo;
  }
  return campos.join(QLatin1Char(','));
}
