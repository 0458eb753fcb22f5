// The windows' own SQL texts on the sample province: every list a window fills returns values, and
// every value of such a list finds rows of the table the window then loads filtered by it.
#include <gtest/gtest.h>

#include "platform/ado/ado.h"
#include "tests/sample/bases_muestra.h"
#include "tests/support/test_paths.h"

namespace {

QString comillas(QString s) { return "'" + s.replace("'", "''") + "'"; }

// A list's item as the window shows it: the dasometric list writes a number below 10 with a
// leading zero ("7" becomes "07"); the other lists show the value as it stands.
QString textoDeLista(const QVariant& v, bool dasometrica) {
  bool numero = false;
  const double d = v.toString().toDouble(&numero);
  if (!dasometrica || !numero) return v.toString();
  return d >= 0 && d < 10 ? "0" + QString::number(d) : QString::number(d);
}

TEST(ConsultasVentanas, FixedTextsReturnRows) {
  const ConsultaMinima casos[] = {
      {"SELECT DISTINCT Especie FROM T401Datos ORDER BY Especie", false, 2},
      {"SELECT DISTINCT Concepto FROM T202", false, 4},
      // The values the windows treat apart: the property codes button, the all-strata title.
      {"SELECT * FROM T202 WHERE Concepto='Propiedad'", false, 2},
      {"SELECT * FROM T213 WHERE Estrato='Todos los estratos'", false, 1},
      {"SELECT * FROM T304 WHERE Estrato='Todos los estratos'", false, 1},
      {"SELECT * FROM T903 WHERE Especie='Todas las especies'", false, 1},
      {"SELECT * FROM T311 ORDER BY Orden", false, 10},
      {"SELECT * FROM T310 ORDER BY Orden", false, 10},
      {"SELECT * FROM PersonasOcupadas ORDER BY Orden", false, 2},
      {"SELECT Año, NumIncendios FROM T250", false, 5},
      {"SELECT Año, SuperficieMedia FROM T250;", false, 5},
      {"SELECT Año, NumIncendios, SupQuemada, SupArboladaQuemada, SuperficieMedia FROM T250;", false, 5},
      {"SELECT Año, SupNoArboladaQuemada FROM T250d", false, 5},
      {"select * from NombresTablas where CodTabla='T105'", false, 1},
      {"select * from NombresCampos where CodTabla='T105' Order by NumCabecera ASC", false, 3},
      {"select DenValor from PCDetTabla where CodTabla=14 and Valor='1'", false, 1},
      {"select * from estratos", false, 11},
      {"select NOMBREVXA3, Especie from DescEspecie order by NOMBREVXA3 asc", false, 15},
      {"select * from PcDetTabla where CodTabla = 17 order by Valor", false, 4},
      {"select NOMBREVXA3 from DescEspecie order by NOMBREVXA3 asc", false, 15},
      {"select NOMBREVXA from DescEspecie order by NOMBREVXA asc", false, 15},
      {"SELECT Estadillo From Parcela WHERE estrato<>'00' and not (Estrato<>'00' and Tipo='2')", false, 1900},
      {"select MUNICIPIO from Municipios  where CODIGO like '%105'", false, 1},
      {"select POLYGON from Poligon where POLYGON = 14980", false, 1},
      {"select Criterio from Criterio order by 1", true, 8},
      {"select Abreviatura from Comparacion", true, 6},
      {"SELECT Abreviatura FROM Comparacion", true, 6},
      {"select Valor from CriterioMorf order by 1", true, 22},
      // The hidden dasometric option lists the numeric species of the strata table: nothing numeric.
      {"SELECT DISTINCT(VAL(Especie)) AS c FROM [T938] ORDER BY 1", false, 1},
  };
  CompruebaConsultas(casos);
}

// A window lists the distinct values of a column and loads the table (or its twin) filtered by the
// value picked: each value of the list must find rows in every table it filters.
TEST(ConsultasVentanas, EveryListValueFindsRowsOfTheTablesItFilters) {
  struct Caso {
    const char* lista;    // the list's SQL text, first column read
    const char* columna;  // the filter column
    QStringList tablas;   // the tables the value filters
    int minimoValores;
    bool dasometrica = false;  // the list is cboDaso
  };
  const Caso casos[] = {
      {"SELECT DISTINCT Especie FROM T501a ORDER BY Especie", "Especie", {"T501a"}, 5},
      {"SELECT DISTINCT Especie FROM T501b ORDER BY Especie", "Especie", {"T501b"}, 5},
      {"SELECT DISTINCT Especie FROM T501c ORDER BY Especie", "Especie", {"T501c"}, 5},
      {"SELECT DISTINCT EspecieVXA3 FROM T201 ORDER BY EspecieVXA3", "EspecieVXA3", {"T201"}, 5},
      {"SELECT DISTINCT EspecieVXA3 FROM T201s ORDER BY EspecieVXA3", "EspecieVXA3", {"T201s"}, 5},
      {"SELECT DISTINCT Concepto FROM T202", "Concepto", {"T202"}, 4},
      {"SELECT DISTINCT EspecieVXA3 FROM T301 ORDER BY EspecieVXA3", "EspecieVXA3", {"T301"}, 5},
      {"SELECT DISTINCT EspecieVXA3 FROM T301CD ORDER BY EspecieVXA3", "EspecieVXA3", {"T301CD"}, 5},
      {"SELECT DISTINCT Especie FROM T402 ORDER BY Especie", "Especie", {"T402"}, 5},
      {"SELECT DISTINCT Especie FROM T403 ORDER BY Especie", "Especie", {"T403"}, 5},
      {"SELECT DISTINCT Especie FROM T406 ORDER BY Especie", "Especie", {"T406"}, 5},
      {"SELECT DISTINCT Especie FROM T407 ORDER BY Especie", "Especie", {"T407"}, 5},
      {"SELECT DISTINCT Especie FROM T401Datos ORDER BY Especie", "Especie", {"T401Datos"}, 2},
      {"SELECT DISTINCT estrato FROM T213 ORDER BY estrato", "Estrato", {"T213"}, 10},
      {"SELECT DISTINCT estrato FROM T304 ORDER BY estrato", "Estrato", {"T304"}, 10},
      {"SELECT DISTINCT Especie FROM T502 ORDER BY Especie", "Especie", {"T502"}, 5},
      // T214ap lacks one species of T214a on purpose (the plant-health window's empty twin).
      {"SELECT DISTINCT Especie FROM T214a ORDER BY Especie", "Especie", {"T214a"}, 4},
      {"SELECT DISTINCT Especie FROM T214b ORDER BY Especie", "Especie", {"T214b", "T214bp"}, 4},
      {"SELECT DISTINCT Especie FROM T215a ORDER BY Especie", "Especie", {"T215a", "T215ap"}, 4},
      {"SELECT DISTINCT Especie FROM T215b ORDER BY Especie", "Especie", {"T215b", "T215bp"}, 4},
      {"SELECT DISTINCT Especie FROM [T903] ORDER BY Especie", "Especie", {"T903"}, 5},
      {"SELECT DISTINCT Especie FROM [T910Todos] ORDER BY Especie", "Especie", {"T910Todos"}, 5},
      {"SELECT DISTINCT Especie FROM [T910May] ORDER BY Especie", "Especie", {"T910May"}, 5},
      {"SELECT DISTINCT Especie FROM [T920] ORDER BY Especie", "Especie", {"T920"}, 5},
      {"SELECT DISTINCT Especie FROM [T921] ORDER BY Especie", "Especie", {"T921"}, 5},
      {"SELECT DISTINCT Especie FROM [T922] ORDER BY Especie", "Especie", {"T922"}, 5},
      {"SELECT DISTINCT EspecieVxa FROM [T924] ORDER BY EspecieVxa", "EspecieVxa", {"T924"}, 5},
      // The dasometric lists: species codes as they stand, the strata by their numeric value.
      {"SELECT DISTINCT Especie FROM [T933] ORDER BY Especie", "Especie", {"T933"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T934] ORDER BY Especie", "Especie", {"T934"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T935] ORDER BY Especie", "Especie", {"T935"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T936] ORDER BY Especie", "Especie", {"T936"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T937] ORDER BY Especie", "Especie", {"T937"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T943] ORDER BY Especie", "Especie", {"T943"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T944] ORDER BY Especie", "Especie", {"T944"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T945] ORDER BY Especie", "Especie", {"T945"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T946] ORDER BY Especie", "Especie", {"T946"}, 5, true},
      {"SELECT DISTINCT Especie FROM [T947] ORDER BY Especie", "Especie", {"T947"}, 5, true},
      // The strata are stored as text ("3"): the window finds the list's "03" by its value.
      {"SELECT DISTINCT(VAL(Estrato)) AS c FROM [T938] ORDER BY 1", "VAL(Estrato)", {"T938"}, 10, true},
      {"SELECT DISTINCT(VAL(Estrato)) AS c FROM [T948] ORDER BY 1", "VAL(Estrato)", {"T948"}, 10, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    ado::Recordset lista;
    ASSERT_NO_THROW(lista = abre(QString::fromUtf8(c.lista), provincia()));
    EXPECT_GE(lista.recordCount(), c.minimoValores);
    for (const auto& fila : lista.rows()) {
      if (fila[0].isNull()) continue;
      const QString valor = textoDeLista(fila[0], c.dasometrica);
      for (const QString& t : c.tablas) {
        const QString sql =
            "select * from [" + t + "] WHERE " + c.columna + "=? Order by [" + t + "].Orden ASC";
        const QVariant v =
            QString::fromUtf8(c.columna).startsWith("VAL(") ? QVariant(valor.toDouble()) : valor;
        EXPECT_GT(abre(sql, provincia(), {v}).recordCount(), 0) << qPrintable(t + " " + valor);
      }
    }
  }
}

// The remeasurement and dasometric tables name the species by its code as a number.
TEST(ConsultasVentanas, ComparisonSpeciesCodesAreCodesOfTheSpeciesList) {
  for (const char* t : {"T920", "T921", "T922", "T924", "T933", "T934", "T935", "T936", "T937", "T943",
                        "T944", "T945", "T946", "T947"}) {
    const QString tabla = QString::fromLatin1(t);
    const QString columna = tabla == "T924" ? "EspecieVxa" : "Especie";
    ado::Recordset rs = abre("SELECT DISTINCT " + columna + " FROM [" + tabla + "]", provincia());
    ASSERT_GT(rs.recordCount(), 0) << t;
    QStringList bajoDiez;
    for (const auto& f : rs.rows()) {
      const QString codigo = f[0].toString();
      EXPECT_EQ(QString::number(codigo.toInt()), codigo) << t;
      // Codes below 10 stand for the list's leading zero; the others are codes of the species list.
      if (codigo.toInt() < 10) {
        bajoDiez << codigo;
        continue;
      }
      EXPECT_EQ(
          abre("select * from DescEspecie where Especie=?", provincia(), {codigo.rightJustified(3, '0')})
              .recordCount(),
          1)
          << qPrintable(tabla + " " + codigo);
    }
    bajoDiez.sort();
    EXPECT_EQ(bajoDiez, QStringList({"3", "7"})) << t;
  }
}

// The plot window's look-ups: every item of its lists is found again by the text it shows.
TEST(ConsultasVentanas, PlotWindowLookUpsFindEveryListItem) {
  const QString consulta =
      "select DescEspecie.NOMBREVXA3 as Nombre, Parcela.Estadillo as Parcela,Parcela.Cla as Clase, "
      "Parcela.Subclase "
      "as Subclase, FccTot as FccTotal, FccArb as FccArborea, CX as X, CY as Y FROM DescEspecie INNER JOIN "
      "(Parcela INNER JOIN EspecieParcela ON (Parcela.Subclase = EspecieParcela.Subclase) AND (Parcela.Cla = "
      "EspecieParcela.Cla) AND (Parcela.Estadillo = EspecieParcela.Estadillo)) ON DescEspecie.Especie = "
      "EspecieParcela.Especie WHERE especieparcela.especie=";
  ado::Recordset especies = abre("select NOMBREVXA3, NOMBREVXA from DescEspecie", provincia());
  for (const auto& f : especies.rows()) {
    SCOPED_TRACE(f[0].toString().toStdString());
    EXPECT_EQ(
        abre("select Especie from DescEspecie where NOMBREVXA3=" + comillas(f[0].toString()), provincia())
            .recordCount(),
        1);
    ado::Recordset codigo =
        abre("Select * from DescEspecie where  nombrevxa=" + comillas(f[1].toString()), provincia());
    ASSERT_EQ(codigo.recordCount(), 1);
    // Every species of the list grows on some plot.
    EXPECT_GT(abre(consulta + comillas(codigo.value(0).toString()) +
                       " ORDER BY Parcela.Estadillo, Parcela.Cla, Parcela.Subclase",
                   provincia())
                  .recordCount(),
              0);
  }
  ado::Recordset criterios = abre("select Criterio from Criterio order by 1", auxiliar());
  for (const auto& f : criterios.rows())
    EXPECT_EQ(abre("select Abreviatura from Criterio where Criterio=" + comillas(f[0].toString()), auxiliar())
                  .recordCount(),
              1);
  ado::Recordset morf = abre("select Valor from CriterioMorf order by 1", auxiliar());
  for (const auto& f : morf.rows()) {
    const QString criterio = f[0].toString();
    SCOPED_TRACE(criterio.toStdString());
    ado::Recordset tabla =
        abre("select Tabla from CriterioMorf where Valor=" + comillas(criterio), auxiliar());
    ASSERT_EQ(tabla.recordCount(), 1);
    EXPECT_EQ(abre("select Abreviatura from CriterioMorf where valor=" + comillas(criterio), auxiliar())
                  .recordCount(),
              1);
    const QString codigo = tabla.value(0).toString();
    if (codigo == "0") continue;
    ado::Recordset valores = abre("select DenValor from PCDetTabla where CodTabla=" + codigo, provincia());
    EXPECT_GT(valores.recordCount(), 1);
    for (const auto& v : valores.rows()) {
      const QString den = comillas(v[0].toString());
      EXPECT_EQ(
          abre("select Valor from PCDetTabla where DenValor=" + den + " and CodTabla=" + codigo, provincia())
              .recordCount(),
          1);
      EXPECT_EQ(abre("Select valor from pcdettabla where codtabla =" + codigo + " and denvalor=" + den + " ",
                     provincia())
                    .recordCount(),
                1);
    }
  }
}

// The equations tab: species, then parameter, then cubing form narrow T401Datos, and the model of
// every row has its expression.
TEST(ConsultasVentanas, EquationListsNarrowDownToAModelWithItsExpression) {
  ado::Recordset especies = abre("SELECT DISTINCT Especie FROM T401Datos ORDER BY Especie", provincia());
  ASSERT_GT(especies.recordCount(), 1);
  for (const auto& e : especies.rows()) {
    ado::Recordset parametros =
        abre("SELECT DISTINCT Parametro FROM T401Datos WHERE Especie=?", provincia(), {e[0]});
    EXPECT_GT(parametros.recordCount(), 0) << qPrintable(e[0].toString());
    for (const auto& pa : parametros.rows()) {
      if (pa[0].isNull()) continue;  // the parameter list leaves a Null out
      ado::Recordset formas =
          abre("SELECT Forma, Modelo FROM T401Datos WHERE Especie=? AND Parametro=? ORDER BY Orden",
               provincia(), {e[0], pa[0]});
      EXPECT_GT(formas.recordCount(), 0);
      for (const auto& f : formas.rows())
        EXPECT_EQ(
            abre("SELECT Expresion FROM T401Modelos WHERE Modelo='" + f[1].toString() + "'", provincia())
                .recordCount(),
            1)
            << qPrintable(f[1].toString());
    }
  }
}

// The polygon window: each stratum, state and species of its lists selects polygons.
TEST(ConsultasVentanas, PolygonQueryFindsPolygonsForEveryStratumAndState) {
  const QString base =
      "SELECT POLYGON as Recinto, Superficie, Estrato,DescEspecie.NOMBREVXA3 as Especie, O1 as Ocupación, E1 "
      "as "
      "Estado, Fcc FROM Poligon left JOIN DescEspecie ON Poligon.Esp1 = DescEspecie.Especie WHERE (";
  ado::Recordset estratos = abre("select * from estratos", provincia());
  for (const auto& f : estratos.rows()) {
    if (f[0].toString() == "Todos") continue;
    EXPECT_GT(abre(base + "Estrato = ? )", provincia(), {f[0]}).recordCount(), 0)
        << qPrintable(f[0].toString());
  }
  ado::Recordset estados = abre("select * from PcDetTabla where CodTabla = 17 order by Valor", provincia());
  for (const auto& f : estados.rows()) {
    const QString codigo = QString::number(f[1].toString().toInt());
    EXPECT_GT(abre(base + "E1 = ? )", provincia(), {codigo}).recordCount(), 0) << qPrintable(codigo);
  }
  // The main species of the map: the province's commonest ones select polygons.
  for (const char* especie : {"045", "046", "023", "060"})
    EXPECT_GT(abre(base + "Esp1 = ? )", provincia(), {QString::fromLatin1(especie)}).recordCount(), 0)
        << especie;
}

// The infrastructure window: per table, the grid query over its coordinate table and the search
// lists its ConsultasInfraest rows name.
TEST(ConsultasVentanas, InfrastructureGridsAndSearchListsReturnRows) {
  for (const char* t : {"Viveros", "CasasForest", "BasesAereas", "PtosAgua", "AreasRecreat", "Miradores",
                        "CentrosInterp", "Refugios"}) {
    const QString tabla = QString::fromLatin1(t);
    SCOPED_TRACE(t);
    const QString c = tabla + "Coord";
    const QString sql = "SELECT DISTINCTROW [" + c + "].X, [" + c + "].Y," + tabla + ".Nombre," + tabla +
                        ".Municipio FROM " + tabla + " INNER JOIN " + c + " ON [" + tabla + "].Codigo = [" +
                        c + "].Codigo  Order by [" + tabla + "].Orden ASC";
    ado::Recordset grid;
    ASSERT_NO_THROW(grid = abre(sql, provincia()));
    EXPECT_GT(grid.recordCount(), 0);
    ado::Recordset campos = abre(
        "SELECT NomCampo,TipoConsulta FROM ConsultasInfraest WHERE CodTabla='" + tabla + "'", provincia());
    EXPECT_GE(campos.recordCount(), 3);
    for (const auto& f : campos.rows()) {
      const QString campo = f[0].toString();
      EXPECT_EQ(
          abre("select * from NombresCampos where CodTabla=? and NomCampo=?", provincia(), {tabla, campo})
                  .recordCount() > 0,
          true)
          << qPrintable(campo);
      ado::Recordset valores =
          abre("SELECT DISTINCT " + campo + " FROM " + tabla + " ORDER BY " + campo, provincia());
      EXPECT_GT(valores.recordCount(), 1) << qPrintable(campo);
      QString filtro;
      if (f[1].toString() == "t") {
        // A value of a row with coordinates: the grid's join leaves out the rows without them.
        ado::Recordset conXY =
            abre("SELECT [" + tabla + "]." + campo + " FROM " + tabla + " INNER JOIN " + c + " ON [" + tabla +
                     "].Codigo = [" + c + "].Codigo WHERE [" + tabla + "]." + campo + " IS NOT NULL",
                 provincia());
        ASSERT_GT(conXY.recordCount(), 0);
        filtro = "WHERE " + campo + "=" + comillas(conXY.value(0).toString());
      } else {
        // The numeric search finds its column by the heading among the rows of NumCabecera -1.
        ado::Recordset oculta = abre(
            "select TituloCabecera from NombresCampos where CodTabla=? and NomCampo=? and "
            "NumCabecera=-1",
            provincia(), {tabla, campo});
        ASSERT_EQ(oculta.recordCount(), 1) << qPrintable(campo);
        EXPECT_EQ(abre("select * from NombresCampos where CodTabla=? and NumCabecera>0 and TituloCabecera=?",
                       provincia(), {tabla, oculta.value(0)})
                      .recordCount(),
                  1)
            << qPrintable(campo);
        filtro = "WHERE " + campo + ">=0";
      }
      EXPECT_GT(
          abre(sql.section("Order by", 0, 0) + filtro + " Order by [" + tabla + "].Orden ASC", provincia())
              .recordCount(),
          0)
          << qPrintable(filtro);
    }
  }
}

}  // namespace
