// The province and auxiliary databases: the metadata describes every result table, the query
// windows' own SQL texts run on the query tables, and the figures hang together.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "platform/ado/ado.h"
#include "tests/sample/bases_muestra.h"
#include "tests/support/test_paths.h"

namespace {

// First-level Spanish sort key: letter case and accents ignored, ñ right after n.
QString claveEspanola(const QString& texto) {
  // Builds a text whose plain character order gives the Spanish order. "Ñandú" becomes "n{andu":
  // the brace comes right after z in the character table, so "n{" sorts after "nz" and before "o".
  QString clave;
  for (QChar c : texto.toLower()) {
    // Has to be tested before the decomposition, which splits ñ into n and a tilde; taking the
    // first character would then leave a plain n and lose the letter's own place.
    if (c == u'ñ')
      clave += QStringLiteral("n{");
    else
      clave += QString(c).normalized(QString::NormalizationForm_D).at(0);
  }
  return clave;
}

TEST(BaseProvincia, EveryTableCodeHasItsTitleColumnsAndRowsInOrden) {
  ado::Recordset tablas = abre("SELECT CodTabla, Titulo FROM NombresTablas", provincia());
  // A floor on the row count, so that an almost empty metadata table cannot pass just because the
  // loop has little to check.
  ASSERT_GT(tablas.recordCount(), 100);
  QSet<QString> codigos;
  for (const auto& fila : tablas.rows()) {
    const QString codigo = fila[0].toString();
    SCOPED_TRACE(codigo.toStdString());
    // Each code may have only one title row; a second one fails here, before the code is added to
    // the set.
    EXPECT_FALSE(codigos.contains(codigo));
    codigos << codigo;
    // "T105" is titled "105. ..."; the indicator tables "Indicador 1.1. ...".
    static const QRegularExpression numero("^T([0-9]+)");
    // Captures only the digits after the T: "T105p" and "T105" both give "105", so a twin's title
    // starts with the same number. Codes such as "Criterio11" or "Viveros" do not match and skip
    // the title check.
    const auto m = numero.match(codigo);
    if (m.hasMatch()) {
      EXPECT_TRUE(fila[1].toString().startsWith(m.captured(1))) << qPrintable(fila[1].toString());
    }
    ado::Recordset campos = abre("SELECT NomCampo FROM NombresCampos WHERE CodTabla=? ORDER BY NumCabecera",
                                 provincia(), {codigo});
    EXPECT_GT(campos.recordCount(), 0);
    // A table name cannot be a bound parameter, so it is joined into the text, in brackets; the
    // code in the query above is a value and can be bound.
    ado::Recordset datos = abre("SELECT * FROM [" + codigo + "] ORDER BY Orden", provincia());
    EXPECT_GT(datos.recordCount(), 0);
    // Orden has to be the first column, not merely present, in each table that has a title.
    EXPECT_EQ(datos.fieldIndex("Orden"), 0);
  }
  // Every code the windows load.
  const char* cargadas[] = {"Criterio11",
                            "Criterio12",
                            "Criterio13",
                            "Criterio14",
                            "Criterio15",
                            "Criterio16",
                            "Criterio17",
                            "Criterio18",
                            "Criterio18p",
                            "Criterio21",
                            "Criterio22",
                            "Criterio23",
                            "Criterio24",
                            "Criterio31",
                            "Criterio32",
                            "Criterio33",
                            "Criterio33b",
                            "Criterio41",
                            "Criterio42",
                            "Criterio43",
                            "Criterio44",
                            "Criterio45",
                            "Criterio46",
                            "Criterio51",
                            "Criterio61",
                            "Criterio62",
                            "Criterio63",
                            "Criterio64",
                            "T101",
                            "T103",
                            "T103p",
                            "T104",
                            "T104p",
                            "T105",
                            "T105p",
                            "T106",
                            "T106p",
                            "T107",
                            "T107p",
                            "T108",
                            "T108d",
                            "T108p",
                            "T108s",
                            "T109",
                            "T109d",
                            "T109p",
                            "T109s",
                            "T111",
                            "T111p",
                            "T113",
                            "T113d",
                            "T113p",
                            "T113s",
                            "T116",
                            "T116VXA2",
                            "T117",
                            "T118",
                            "T119",
                            "T120",
                            "T122",
                            "T124",
                            "T125",
                            "T126",
                            "T151",
                            "T152Arb",
                            "T152Mat",
                            "T153",
                            "T154",
                            "T2001",
                            "T201",
                            "T201s",
                            "T202",
                            "T203",
                            "T203p",
                            "T204",
                            "T204p",
                            "T210",
                            "T210p",
                            "T210s",
                            "T211E",
                            "T211T",
                            "T213",
                            "T214a",
                            "T214ap",
                            "T214b",
                            "T214bp",
                            "T215a",
                            "T215ap",
                            "T215b",
                            "T215bp",
                            "T250",
                            "T250d",
                            "T3001",
                            "T301",
                            "T301CD",
                            "T301s",
                            "T304",
                            "T310",
                            "T311",
                            "T401Datos",
                            "T401Modelos",
                            "T402",
                            "T403",
                            "T406",
                            "T407",
                            "T430",
                            "T501a",
                            "T501b",
                            "T501c",
                            "T501sa",
                            "T501sb",
                            "T501sc",
                            "T502",
                            "T502d",
                            "T502s",
                            "T503",
                            "T503d",
                            "T503s",
                            "T504",
                            "T504d",
                            "T504s",
                            "T507",
                            "T507d",
                            "T507s",
                            "T510",
                            "T510s",
                            "T511",
                            "T511s",
                            "T512s",
                            "T514a",
                            "T514b",
                            "T514dReaccion",
                            "T514dTipo",
                            "T514sa",
                            "T514sb",
                            "T515",
                            "T515d",
                            "T515s",
                            "T516",
                            "T516d",
                            "T516s",
                            "T517",
                            "T517d",
                            "T517s",
                            "T620",
                            "T621",
                            "T630",
                            "T640",
                            "T850",
                            "T901",
                            "T902",
                            "T903",
                            "T910May",
                            "T910Todos",
                            "T920",
                            "T921",
                            "T922",
                            "T924",
                            "T933",
                            "T934",
                            "T935",
                            "T936",
                            "T937",
                            "T938",
                            "T943",
                            "T944",
                            "T945",
                            "T946",
                            "T947",
                            "T948",
                            "Municipios",
                            "PersonasOcupadas",
                            "CodigosPropiedad",
                            "ModCombustible",
                            "Viveros",
                            "CasasForest",
                            "BasesAereas",
                            "PtosAgua",
                            "AreasRecreat",
                            "Miradores",
                            "CentrosInterp",
                            "Refugios",
                            "T512"};
  // The set holds the codes exactly as stored, so a difference in letter case counts as missing.
  for (const char* c : cargadas) EXPECT_TRUE(codigos.contains(QString::fromLatin1(c))) << c;
  // The hunting indicator is not calculated for the province: no table at all.
  EXPECT_FALSE(codigos.contains(QStringLiteral("Criterio34")));
}

// The other way round: every table of the database but the metadata, query and coordinate tables
// is a result table with its metadata.
TEST(BaseProvincia, EveryResultTableHasItsMetadata) {
  // Written in lower case because each table name is lowered before the lookup. The "Coord"
  // ending, in contrast, is compared with the name as stored.
  const QSet<QString> propias = {"nombrestablas",     "nombrescampos", "pcdettabla",
                                 "consultasinfraest", "descespecie",   "estratos",
                                 "poligon",           "parcela",       "especieparcela"};
  int resultado = 0;
  for (const QString& t : provincia()->tableNames()) {
    if (propias.contains(t.toLower()) || t.endsWith("Coord")) continue;
    ++resultado;
    // Exactly one row: 0 means a table without a title, and 2 a duplicated code.
    EXPECT_EQ(abre("SELECT * FROM NombresTablas WHERE CodTabla=?", provincia(), {t}).recordCount(), 1)
        << qPrintable(t);
  }
  // Guards against a listing that comes back short, which would leave the loop with few tables to
  // check and let the test pass.
  EXPECT_GT(resultado, 180);
}

TEST(BaseProvincia, EveryNombresCamposRowNamesAColumnOfItsTable) {
  ado::Recordset filas = abre("SELECT CodTabla, NomCampo, NumCabecera FROM NombresCampos", provincia());
  ASSERT_GT(filas.recordCount(), 500);
  // The code of the table now open in datos. The table is reopened only when the code changes, so
  // a run of rows for one table costs a single query; rows out of sequence would only cause more
  // openings.
  QString actual;
  ado::Recordset datos;
  for (const auto& f : filas.rows()) {
    if (f[0].toString() != actual) {
      actual = f[0].toString();
      // The condition is false for every row, so the query returns the column names without
      // reading any data, which is all fieldIndex needs.
      datos = abre("SELECT * FROM [" + actual + "] WHERE 1=0", provincia());
    }
    EXPECT_GE(datos.fieldIndex(f[1].toString()), 0) << qPrintable(actual + "." + f[1].toString());
    // The heading number is either 1 or more, or exactly -1; 0 and other negative values are
    // rejected.
    EXPECT_TRUE(f[2].toInt() >= 1 || f[2].toInt() == -1);
  }
}

TEST(BaseProvincia, PercentageTwinsSumToAHundredAndTotalsAddUp) {
  ado::Recordset gemelas = abre(
      "SELECT CodTabla FROM NombresTablas WHERE CodTabla LIKE 'T%p' AND CodTabla IN "
      "('T105p','T108p','T109p','T113p','T111p','T203p','T204p','T210p')",
      provincia());
  // All eight codes in the list end in p and satisfy the LIKE, so a smaller count means that one
  // of them has no title row. Other codes ending in p, such as T103p, are not covered by this sum.
  ASSERT_EQ(gemelas.recordCount(), 8);
  for (const auto& g : gemelas.rows()) {
    const QString codigo = g[0].toString();
    ado::Recordset rs = abre("SELECT * FROM [" + codigo + "] ORDER BY Orden", provincia());
    for (const auto& fila : rs.rows()) {
      double suma = 0;
      // Only columns whose name starts with "Clase" are added, so Orden, the row labels and any
      // total column stay out of the sum.
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldName(i).startsWith("Clase")) suma += fila[i].toDouble();
      // A row whose classes are all zero or empty has no percentages to add up, so it is passed
      // over instead of failing against 100.
      if (suma > 0) {
        EXPECT_NEAR(suma, 100.0, 0.001) << qPrintable(codigo);
      }
    }
  }
  // T105: the use rows add up to the total row, and the whole is the area of the forest map.
  ado::Recordset t105 = abre("SELECT Uso, Total FROM T105 ORDER BY Orden", provincia());
  double usos = 0, total = 0;
  // The conditional picks the variable that receives the amount: the row labelled "Total" goes to
  // total and the others to usos. With rows of 30, 70 and a "Total" of 100, both end at 100.
  for (const auto& f : t105.rows()) (f[0].toString() == "Total" ? total : usos) += f[1].toDouble();
  EXPECT_NEAR(usos, total, 0.1);
  ado::Recordset mapa = abre("SELECT SUM(Superficie) FROM Poligon", provincia());
  // Compares the sum over thousands of polygons with one table figure, so the margin is ten times
  // wider than the one between the rows of the table.
  EXPECT_NEAR(mapa.value(0).toDouble(), total, 1.0);
}

TEST(BaseProvincia, QueryWindowsSqlRunsOnTheQueryTables) {
  // Each entry is a query text, a flag and the fewest rows expected. The flag is true for the
  // queries on Criterio, Comparacion and CriterioMorf; two of these are opened through auxiliar()
  // in the tests below. The first condition looks redundant, but it reduces to estrato<>'00' and
  // Tipo<>'2'.
  const ConsultaMinima casos[] = {
      {"SELECT Estadillo From Parcela WHERE estrato<>'00' and not (Estrato<>'00' and Tipo='2')", false, 1900},
      {"select NOMBREVXA3 from DescEspecie order by NOMBREVXA3 asc", false, 15},
      {"select NOMBREVXA from DescEspecie order by NOMBREVXA asc", false, 15},
      {"select DescEspecie.NOMBREVXA3 as Nombre, Parcela.Estadillo as Parcela,Parcela.Cla as Clase, "
       "Parcela.Subclase as Subclase, FccTot as FccTotal, FccArb as FccArborea, CX as X, CY as Y FROM "
       "DescEspecie "
       "INNER JOIN (Parcela INNER JOIN EspecieParcela ON (Parcela.Subclase = EspecieParcela.Subclase) AND "
       "(Parcela.Cla = EspecieParcela.Cla) AND (Parcela.Estadillo = EspecieParcela.Estadillo)) ON "
       "DescEspecie.Especie = EspecieParcela.Especie WHERE (especieparcela.especie='045') ORDER BY "
       "Parcela.Estadillo, Parcela.Cla, Parcela.Subclase",
       false, 300},
      {"select * from estratos", false, 11},
      {"select NOMBREVXA3, Especie from DescEspecie order by NOMBREVXA3 asc", false, 15},
      {"select * from PcDetTabla where CodTabla = 17 order by Valor", false, 4},
      {"SELECT POLYGON as Recinto, Superficie, Estrato,DescEspecie.NOMBREVXA3 as Especie, O1 as Ocupación, "
       "E1 as "
       "Estado, Fcc FROM Poligon left JOIN DescEspecie ON Poligon.Esp1 = DescEspecie.Especie WHERE (Estrato "
       "= '03' "
       "And Esp1 = '046' And O1 >= 5 And E1 = '4' And Fcc > 40 )",
       false, 10},
      {"select MUNICIPIO from Municipios  where CODIGO like '%7'", false, 1},
      {"select POLYGON from Poligon where POLYGON = 7", false, 1},
      {"SELECT DISTINCTROW [PtosAguaCoord].X, [PtosAguaCoord].Y,PtosAgua.Nombre FROM PtosAgua INNER JOIN "
       "PtosAguaCoord ON [PtosAgua].Codigo = [PtosAguaCoord].Codigo WHERE [PtosAgua].Capacidad>1000 Order by "
       "[PtosAgua].Orden ASC",
       false, 50},
      {"SELECT NomCampo,TipoConsulta FROM ConsultasInfraest WHERE CodTabla='Viveros'", false, 4},
      {"SELECT Expresion FROM T401Modelos WHERE Modelo='11'", false, 1},
      {"SELECT DISTINCT estrato FROM T213 ORDER BY estrato", false, 11},
      {"select Criterio from Criterio order by 1", true, 8},
      {"select Abreviatura from Comparacion", true, 6},
      {"select Valor from CriterioMorf order by 1", true, 22},
  };
  // The entries hold only lower bounds: the first asks for 1900 rows, and its exact count, 1946,
  // is checked separately below.
  CompruebaConsultas(casos);
  // The figures docs/sample-province.md gives, which window tests may rely on.
  EXPECT_EQ(abre(QString::fromUtf8(casos[0].sql), provincia()).recordCount(), 1946);
  // Exact counts, so a change in the generated data that moves them shows up here before it
  // confuses a window test.
  EXPECT_EQ(abre("SELECT * FROM Poligon", provincia()).recordCount(), 14980);
  // Counts distinct numbers, not rows: one Estadillo can appear in several rows of Parcela, which
  // the joins tell apart by adding Cla and Subclase.
  EXPECT_EQ(abre("SELECT DISTINCT Estadillo FROM Parcela", provincia()).recordCount(), 2028);
  // The tooltip's LIKE takes the first match: rows in code order make it the right municipality.
  ado::Recordset m = abre("select CODIGO from Municipios  where CODIGO like '%7'", provincia());
  // The pattern accepts any code that ends in 7, as 41017 would, and the query has no ORDER BY.
  // The answer therefore rests on the order in which the rows are returned.
  EXPECT_EQ(m.value(0).toString(), "41007");
}

// The theme and comparison windows' own texts, as they send them, with user values in the case
// the user may type them: each prepares and lists what the window shows, in Spanish order.
TEST(BaseProvincia, ThemeWindowsSqlAnswersAsTheWindowsExpect) {
  // A query as a window sends it, the values bound to its question marks in order, and the fewest
  // rows it must return. An empty list goes with a text that has no question mark.
  struct Caso {
    const char* sql;
    QVariantList valores;
    long minimo;
  };
  const Caso casos[] = {
      {"SELECT DISTINCT Concepto FROM T202", {}, 2},
      {"SELECT DISTINCT Especie FROM T401Datos ORDER BY Especie", {}, 10},
      {"SELECT DISTINCT Especie FROM T501a ORDER BY Especie", {}, 10},
      {"SELECT DISTINCT Especie FROM T214b ORDER BY Especie", {}, 2},
      {"SELECT DISTINCT Especie FROM T502 ORDER BY Especie", {}, 5},
      {"SELECT DISTINCT EspecieVXA3 FROM T201s ORDER BY EspecieVXA3", {}, 5},
      {"SELECT DISTINCT EspecieVXA3 FROM T301CD ORDER BY EspecieVXA3", {}, 10},
      {"SELECT DISTINCT estrato FROM T304 ORDER BY estrato", {}, 5},
      {"SELECT DISTINCT Especie FROM [T910May] ORDER BY Especie", {}, 5},
      {"SELECT DISTINCT(VAL(Estrato)) AS c FROM [T938] ORDER BY 1", {}, 5},
      {"SELECT * FROM PersonasOcupadas ORDER BY Orden", {}, 2},
      {"SELECT * FROM T311 ORDER BY Orden", {}, 2},
      {"SELECT Año, NumIncendios, SupQuemada, SupArboladaQuemada, SuperficieMedia FROM T250;", {}, 2},
      {"SELECT Año, SupNoArboladaQuemada FROM T250d", {}, 2},
      {"select * from NombresTablas where CodTabla='T105p'", {}, 1},
      {"select * from NombresCampos where CodTabla='T105' Order by NumCabecera ASC", {}, 2},
      {"select * from [T502] WHERE Especie=? Order by Orden ASC", {"CISTUS LADANIFER"}, 2},
      {"select * from [T201s] WHERE EspecieVXA3=? Order by Orden ASC", {"quercus ilex"}, 2},
      // The list's "03" finds the stored "3" by its value.
      {"select * from [T938] WHERE VAL(Estrato)=? Order by Orden ASC", {3.0}, 2},
      {"Select * from DescEspecie where  nombrevxa3='PINUS PINEA'", {}, 1},
      {"select Especie from DescEspecie where NOMBREVXA=?", {"pino piñonero"}, 1},
      {"select DenValor from PCDetTabla where CodTabla=17", {}, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    ado::Recordset rs;
    // The assignment sits inside the macro and rs is declared outside, so a query that throws ends
    // the test with its text in the trace, and one that succeeds leaves its rows for the checks
    // below.
    ASSERT_NO_THROW(rs = abre(QString::fromUtf8(c.sql), provincia(), c.valores));
    EXPECT_GE(rs.recordCount(), c.minimo);
    // Lists come in Spanish order, letter case ignored, each value once.
    if (QString::fromUtf8(c.sql).contains("DISTINCT") && QString::fromUtf8(c.sql).contains("ORDER BY")) {
      // Compares each row with the one before, starting at the second, so a list with fewer than
      // two rows has nothing to compare.
      for (int i = 1; i < rs.rows().size(); ++i) {
        const QVariant& antes = rs.rows()[i - 1][0];
        const QVariant& ahora = rs.rows()[i][0];
        // Texts may tie, because the key drops case and accents: two distinct values such as
        // "Álamo" and "alamo" share one key. Numbers, as from the VAL query on T938, have no such
        // folding, so after DISTINCT each must be strictly greater than the last.
        if (antes.typeId() == QMetaType::QString)
          EXPECT_LE(claveEspanola(antes.toString()), claveEspanola(ahora.toString()))
              << qPrintable(antes.toString()) << " / " << qPrintable(ahora.toString());
        else
          EXPECT_LT(antes.toDouble(), ahora.toDouble());
      }
    }
  }
}

// The plot query finds the code list of a coded criterion by its position in the sorted list.
TEST(BaseProvincia, MorphologicalCriteriaSortInTheOrderOfTheirCodeLists) {
  // The code list number expected for each criterion, by its position when sorted by Valor: the
  // first has list 31, the second 14. A 0 marks a criterion with no list, which is tested below as
  // a plain number. Adding or renaming a criterion shifts the positions, so this array has to
  // change with it.
  const int tablas[] = {31, 14, 34, 56, 13, 0, 39, 17, 0, 0, 37, 38, 45, 35, 32, 33, 42, 30, 36, 61, 67, 43};
  ado::Recordset rs = abre("select Valor, Abreviatura, Tabla from CriterioMorf order by 1", auxiliar());
  // Has to stop the test on a mismatch, since i indexes tablas once per row and an extra row would
  // read past its end.
  ASSERT_EQ(rs.recordCount(), static_cast<long>(std::size(tablas)));
  // Ends in WHERE so that each criterion can append its own condition. Plots and their species are
  // joined on three columns together, as Estadillo alone does not identify a row.
  const QString base =
      "select DescEspecie.NOMBREVXA3 as Nombre, Parcela.Estadillo as Parcela FROM DescEspecie INNER JOIN "
      "(Parcela INNER JOIN EspecieParcela ON (Parcela.Subclase = EspecieParcela.Subclase) AND (Parcela.Cla = "
      "EspecieParcela.Cla) AND (Parcela.Estadillo = EspecieParcela.Estadillo)) ON DescEspecie.Especie = "
      "EspecieParcela.Especie WHERE ";
  int i = 0;
  for (const auto& f : rs.rows()) {
    SCOPED_TRACE(f[0].toString().toStdString());
    EXPECT_EQ(f[2].toString().toInt(), tablas[i]);
    if (tablas[i] != 0) {
      ado::Recordset lista =
          abre("select Valor, DenValor from PCDetTabla where CodTabla=" + f[2].toString(), provincia());
      // A coded criterion needs at least two values to choose from, and the first of them is used
      // just below, so an empty list must stop the test here.
      ASSERT_GT(lista.recordCount(), 1);
      // The abbreviation becomes part of the text because it names what is compared, while the
      // code is bound as a value. At least one plot must carry the first code of the list.
      ado::Recordset r = abre(base + f[1].toString() + " = ?", provincia(), {lista.rows()[0][0]});
      EXPECT_GT(r.recordCount(), 0);
    } else {
      // With no list there is no code to pick, so any number from 0 up will do. Null values do not
      // satisfy the comparison, so the criterion must have real figures.
      ado::Recordset r = abre(base + f[1].toString() + " >= 0", provincia());
      EXPECT_GT(r.recordCount(), 0);
    }
    ++i;
  }
  // These criteria come from another auxiliary table and face a stricter condition: a column
  // holding nothing but zeros would pass the >= 0 test above but fails here.
  ado::Recordset criterios = abre("select Criterio, Abreviatura from Criterio", auxiliar());
  for (const auto& f : criterios.rows()) {
    ado::Recordset r = abre(base + f[1].toString() + " > 0", provincia());
    EXPECT_GT(r.recordCount(), 0) << qPrintable(f[0].toString());
  }
}

TEST(BaseProvincia, NamesWithApostrophesAndGapsAreThere) {
  // The pattern is bound as a value, so its apostrophe does not close a string in the SQL text and
  // needs no doubling. Exactly one municipality has such a name.
  EXPECT_EQ(abre("select * from Municipios where MUNICIPIO like ?", provincia(), {"%'%"}).recordCount(), 1);
  EXPECT_GT(abre("select * from PtosAgua where Nombre like ?", provincia(), {"%'%"}).recordCount(), 0);
  // Some volumes must be null, not zero, so that code reading this column meets the empty case in
  // the sample data.
  EXPECT_GT(abre("select * from EspecieParcela where VCC is null", provincia()).recordCount(), 0);
  // Polygons whose main species the list lacks: the LEFT JOIN of the polygon query keeps them.
  EXPECT_GT(abre("select * from Poligon left join DescEspecie on Poligon.Esp1 = DescEspecie.Especie where "
                 "Poligon.Esp1 is not null and DescEspecie.Especie is null",
                 provincia())
                .recordCount(),
            0);
  // Exact, unlike the checks above that only need some rows: a municipality gained or lost in the
  // sample fails here.
  EXPECT_EQ(abre("select * from Municipios", provincia()).recordCount(), 105);
}

}  // namespace
