/*
 * Holds the fixed table of infrastructure kinds and builds the SELECT that reads the points of one
 * kind. The table code links the two: it finds the colour in the table and, with "Coord" added,
 * names the coordinate table of the join.
 */
#include "queries_maps/CriteriosInfraestructura.h"

const std::vector<ClaseInfraestructura>& ClasesInfraestructura() {
  // Built on the first call and shared by every later one.
  static const std::vector<ClaseInfraestructura> clases = {
      {"optViveros", "Viveros forestales", "Viveros", QColor(0, 255, 0), "Viveros forestales"},
      {"optCasas", "Casas forestales", "CasasForest", QColor(255, 255, 0), "Casas forestales"},
      {"optBases", "Bases de medios aéreos", "BasesAereas", QColor(255, 0, 0), "Bases de medios aéreos"},
      {"optPuntos", "Puntos de agua", "PtosAgua", QColor(0, 0, 255), "Puntos de agua"},
      // This option has always named its kind with a capital R in the box.
      {"OptAreas", "Áreas recreativas", "AreasRecreat", QColor(0, 100, 100), "Áreas Recreativas"},
      {"OptMiradores", "Miradores", "Miradores", QColor(0, 100, 0), "Miradores"},
      {"OptCentros", "Centros de interpretación", "CentrosInterp", QColor(255, 255, 255),
       "Centros de interpretación"},
      {"OptRefugio", "Casas refugio", "Refugios", QColor(138, 43, 226), "Casas refugio"},
      {"OptEstaciones", "Estaciones de invierno", "EstacInvierno", QColor(100, 100, 0),
       "Estaciones de invierno"},
  };
  return clases;
}

QColor ColorInfraestructura(const QString& tabla) {
  for (const ClaseInfraestructura& c : ClasesInfraestructura())
    if (tabla == QLatin1String(c.tabla)) return c.color;
  // The match is case-sensitive, so "viveros" ends here while "Viveros" gives green.
  return Qt::black;
}

QString ConsultaInfraestructuraSql(const QString& tabla, const QString& campos) {
  const QString coord = tabla + QStringLiteral("Coord");
  // campos follows a comma, so it must not be empty. The inner join drops rows whose Codigo has no
  // coordinates, and the closing blank lets a clause be appended directly.
  return QStringLiteral("SELECT DISTINCTROW [") + coord + QStringLiteral("].X, [") + coord +
         QStringLiteral("].Y,") + campos + QStringLiteral(" FROM ") + tabla + QStringLiteral(" INNER JOIN ") +
         coord + QStringLiteral(" ON [") + tabla + QStringLiteral("].Codigo = [") + coord +
         QStringLiteral("].Codigo ");
}
