/*
 * Generates a synthetic province from fixed outlines, weight tables and seeded random numbers.
 * Layered noise defines relief and regions; these decide the land use, species and stratum of each
 * cell of a regular grid whose corners are shifted to look natural. Municipalities come first,
 * because polygons are assigned to the nearest one, and sample plots last, because their number
 * depends on the wooded polygons counted. Each random stage has its own generator with a fixed
 * seed, and the order of draws within a stage is part of the result. The lookup methods then
 * answer questions by coordinate or species code.
 */
#include "sample/geografia.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "sample/azar.h"

namespace muestra {
namespace {

// Outline of the province, ETRS89 / UTM zone 30N metres, clockwise from the north-west.
const QVector<QPointF> kContorno = {
    {228538, 4232550}, {259094, 4228252}, {280639, 4214313}, {297642, 4191665}, {319275, 4174508},
    {327746, 4157675}, {345105, 4140684}, {351755, 4116146}, {331159, 4107655}, {317469, 4091289},
    {290534, 4083029}, {263943, 4089278}, {246389, 4098670}, {228232, 4088125}, {201688, 4094571},
    {193384, 4111538}, {216172, 4127407}, {203652, 4150066}, {200232, 4177973}, {192037, 4194948},
    {210427, 4216506}};

// The great river, from the north-east to the south-west.
const QVector<QPointF> kRio = {{352000, 4168000}, {318000, 4162000}, {290000, 4160000},
                               {262000, 4158000}, {242000, 4150000}, {236000, 4140000},
                               {231000, 4118000}, {222000, 4100000}, {212000, 4082000}};

bool dentro(const QVector<QPointF>& poligono, const QPointF& p) {
  bool d = false;
  // Even-odd test: counts the edges crossed by a ray running east from p, with j trailing i so
  // that the closing edge is included.
  for (qsizetype i = 0, j = poligono.size() - 1; i < poligono.size(); j = i++) {
    const QPointF& a = poligono[i];
    const QPointF& b = poligono[j];
    // Comparing both ends with the same strict sign counts a vertex shared by two edges once. It
    // also skips horizontal edges, which would otherwise divide by zero.
    if ((a.y() > p.y()) != (b.y() > p.y()) &&
        p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
      d = !d;
  }
  return d;
}

double distanciaAPolilinea(const QVector<QPointF>& linea, const QPointF& p) {
  double mejor = 1e18;
  for (qsizetype i = 0; i + 1 < linea.size(); ++i) {
    const QPointF a = linea[i], b = linea[i + 1];
    const QPointF ab = b - a;
    // t is the place of the projection along the segment. Clamping makes a point beyond an end
    // measure to that end, so t = 1.3 becomes 1. Consecutive points must differ, or the divisor is
    // zero.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF q = a + ab * t;
    mejor = std::min(mejor, std::hypot(p.x() - q.x(), p.y() - q.y()));
  }
  // A line with fewer than two points leaves the initial 1e18, which compares as infinitely far.
  return mejor;
}

// Smooth relief: the northern sierra, the south-eastern sierra, the marshes in the south-west and
// the river plain between them. Value noise keeps hills and borders irregular.
double suave(double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The curve is flat at both ends, so blends start and stop without a crease: 0.25 gives 0.156,
  // 0.5 gives 0.5, and whatever lies outside 0 to 1 is held at 0 or 1.
  return t * t * (3 - 2 * t);
}

// Blends the hash values of the four corners of the grid cell around the point, so the result
// stays between those values. Neighbouring cells share corners, which makes the field continuous.
// The same semilla repeats the same field, and a larger escala makes broader patches.
double ruido(double x, double y, double escala, uint64_t semilla) {
  const double fx = x / escala, fy = y / escala;
  const double ix = std::floor(fx), iy = std::floor(fy);
  const double tx = suave(fx - ix), ty = suave(fy - iy);
  auto h = [&](double a, double b) {
    // The shift by 100000 keeps slightly negative cell indices positive, because converting a
    // negative double to an unsigned type is undefined.
    return Azar::hash01(static_cast<uint64_t>(a + 100000), static_cast<uint64_t>(b + 100000), semilla);
  };
  const double arriba = h(ix, iy + 1) * (1 - tx) + h(ix + 1, iy + 1) * tx;
  const double abajo = h(ix, iy) * (1 - tx) + h(ix + 1, iy) * tx;
  return abajo * (1 - ty) + arriba * ty;
}

double ondulacion(double x, double y) {
  // Broad hills with finer detail on top. The weights add up to 1, so noise from 0 to 1 becomes a
  // swing of -0.5 to 0.5 around zero.
  return 0.55 * ruido(x, y, 9000, 11) + 0.3 * ruido(x, y, 3500, 12) + 0.15 * ruido(x, y, 1300, 13) - 0.5;
}

double alabeo(double x, double y) { return (ruido(x, y, 7000, 21) - 0.5) * 14000; }

// The border runs slightly south towards the east: 4168000 at x = 200000 and 4156000 at x =
// 300000.
double limiteSierraNorte(double x) { return 4168000 - (x - 200000) * 0.12; }

// Three independent strengths from 0 to 1; they need not add up to 1.
struct Pesos {
  double norte, sur, marisma;
};

Pesos pesos(double x, double y) {
  const double w = alabeo(x, y);
  // Each weight rises from 0 at its border to 1 at 45, 22 or 9 km inside. The min requires a point
  // to be past both limits, so the southern sierra lies east of 290000 and south of 4125000 before
  // warping. One shared w moves all three borders, so a positive value enlarges all three zones.
  return {suave((y - limiteSierraNorte(x) + w) / 45000.0),
          suave((std::min(x - 290000, 4125000 - y) + w) / 22000.0),
          suave((std::min(252000 - x, 4118000 - y) + w) / 9000.0)};
}

enum Region { Sierra, Campina, Marisma, SierraSur };

Region regionDe(double x, double y) {
  const Pesos p = pesos(x, y);
  // The order settles overlaps, with the northern sierra first. The thresholds put a region's edge
  // inside its border: without warping, 0.08 is reached about 7.8 km north of the line.
  if (p.norte > 0.08) return Sierra;
  if (p.sur > 0.12) return SierraSur;
  if (p.marisma > 0.4) return Marisma;
  return Campina;
}

double altitud(double x, double y) {
  const double n = ondulacion(x, y);
  const Pesos p = pesos(x, y);
  // The plain climbs from 20 m in the west to 140 m in the east, with hills on top. With n = 0,
  // full northern weight and x = 272500 it gives 80 m, and the sierra adds 760 * 0.75 = 570 m.
  const double llanura = 20 + (x - 190000) / 165000.0 * 120 + 60 * n;
  const double sierras = 760 * p.norte * (0.75 + 0.9 * n) + 820 * p.sur * (0.7 + 0.9 * n);
  const double h = llanura + sierras;
  // The marshes replace the computed height instead of adding to it: at full weight only the 5 + 5
  // * n part remains.
  return h * (1 - p.marisma) + (5 + 5 * n) * p.marisma;
}

struct Reparto {
  const char* especie;
  double peso;
};

// Weights are relative, and the order counts too: the species is picked along the cumulative sum
// from a smooth noise value, so entries next to each other here tend to border each other on the
// map.
const QVector<Reparto> kSierra = {{"045", 46}, {"046", 20}, {"023", 8}, {"060", 9}, {"026", 4}, {"044", 4},
                                  {"068", 3},  {"043", 2},  {"021", 1}, {"051", 1}, {"037", 2}};
const QVector<Reparto> kMarisma = {{"023", 62}, {"060", 18}, {"046", 8}, {"066", 6}, {"053", 6}};
const QVector<Reparto> kSierraSur = {{"045", 48}, {"024", 22}, {"066", 16},
                                     {"044", 6},  {"072", 5},  {"038", 3}};
const QVector<Reparto> kCampina = {{"051", 30}, {"060", 25}, {"045", 25}, {"055", 8}, {"058", 6}, {"057", 6}};

QString eligeEspecie(const QVector<Reparto>& reparto, double u) {
  double total = 0;
  for (const Reparto& r : reparto) total += r.peso;
  double acumulado = 0;
  for (const Reparto& r : reparto) {
    // For kSierra the cumulative bounds begin 0.46, 0.66, 0.74, so u = 0.70 picks "023". The last
    // entry catches a u that rounding leaves above the final sum; the list must not be empty.
    acumulado += r.peso / total;
    if (u < acumulado) return QString::fromLatin1(r.especie);
  }
  return QString::fromLatin1(reparto.last().especie);
}

QString estratoDe(const QString& esp, int fcc) {
  // The only stratum split by cover: 39 % gives "01" and 40 % gives "02", as the stratum names
  // state.
  if (esp == "045") return fcc < 40 ? "01" : "02";
  if (esp == "046") return "03";
  if (esp == "023") return "04";
  if (esp == "026" || esp == "024") return "05";
  if (esp == "060" || esp == "061") return "06";
  if (esp == "066") return "07";
  if (esp == "051" || esp == "055" || esp == "057" || esp == "058" || esp == "053") return "08";
  if (esp == "021" || esp == "037" || esp == "038") return "10";
  // Collects the remaining species, such as "043", "044", "068" and "072".
  return "09";
}

QVector<Municipio> nombresMunicipios() {
  const QStringList bases = {"Villanueva",  "Castilleja", "La Puebla",   "Alcalá",     "Torrealta",
                             "Fuentecilla", "Las Casas",  "El Campillo", "La Aldea",   "La Venta",
                             "Cortijuelo",  "Mairenilla", "Benajarafe",  "Almonaster", "Valdeolivas"};
  const QStringList calificativos = {"del Río",   "de la Sierra", "del Campo", "de los Olivos",
                                     "del Alcor", "de Guadaíra",  "de la Vega"};
  QVector<Municipio> m;
  // Gives 7 * 15 = 105 distinct names, with the qualifier changing slowest. Code and seed stay
  // empty until generaProvincia fills them.
  for (int q = 0; q < calificativos.size(); ++q)
    for (int b = 0; b < bases.size(); ++b)
      m.append({{}, bases[b] + QLatin1Char(' ') + calificativos[q], {}, 0});
  // Names with an apostrophe and with a leading accent: both must survive SQL and sorting.
  m[9].nombre = QStringLiteral("La Venta d'Alcor");
  m[3].nombre = QStringLiteral("Écija la Vieja");
  return m;
}

}  // namespace

QPointF Recinto::centro() const { return punto(0.5, 0.5); }

// Bilinear position in the quadrilateral: u runs from west to east and w from south to north. It
// relies on the corner order south-west, south-east, north-east, north-west.
QPointF Recinto::punto(double u, double w) const {
  const QPointF abajo = v[0] * (1 - u) + v[1] * u;
  const QPointF arriba = v[3] * (1 - u) + v[2] * u;
  return abajo * (1 - w) + arriba * w;
}

int Provincia::recintoEn(double x, double y) const {
  // floor is needed because a plain cast rounds towards zero and would put a point just west of
  // the origin into column 0. The lookup follows the regular grid, not the shifted corners, so
  // close to a border it can return the neighbouring polygon.
  const int i = static_cast<int>(std::floor((x - origen.x()) / lado));
  const int j = static_cast<int>(std::floor((y - origen.y()) / lado));
  if (i < 0 || j < 0 || i >= columnas || j >= filas) return -1;
  return celdas[j * columnas + i];
}

const Especie* Provincia::especie(const QString& codigo) const {
  for (const Especie& e : especies)
    if (e.codigo == codigo) return &e;
  // Callers must expect null: some polygons carry "099", which the list lacks. A returned pointer
  // is valid only while especies is unchanged.
  return nullptr;
}

int Provincia::altitudEn(double x, double y) const {
  return std::max(0, static_cast<int>(std::lround(altitud(x, y))));
}

Provincia generaProvincia(int escala) {
  Provincia p;
  p.escala = std::max(1, escala);
  p.contorno = kContorno;
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const QPointF& q : kContorno) {
    x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y());
    x1 = std::max(x1, q.x()), y1 = std::max(y1, q.y());
  }
  // The rectangle's top is the smallest northing, so its top is the southern edge.
  p.extension = QRectF(QPointF(x0, y0), QPointF(x1, y1));

  p.especies = {
      {"021", "Pinus sylvestris", "Pino silvestre", true},
      {"023", "Pinus pinea", "Pino piñonero", true},
      {"024", "Pinus halepensis", "Pino carrasco", true},
      {"026", "Pinus pinaster", "Pino resinero", true},
      {"037", "Juniperus oxycedrus", "Enebro", true},
      {"038", "Juniperus phoenicea", "Sabina negral", true},
      {"043", "Quercus pyrenaica", "Melojo", false},
      {"044", "Quercus faginea", "Quejigo", false},
      {"045", "Quercus ilex", "Encina", false},
      {"046", "Quercus suber", "Alcornoque", false},
      {"051", "Populus alba", "Álamo blanco", false},
      {"053", "Tamarix africana", "Taraje", false},
      {"055", "Fraxinus angustifolia", "Fresno", false},
      {"057", "Salix atrocinerea", "Sauce", false},
      {"058", "Populus x canadensis", "Chopo híbrido", false},
      {"060", "Eucalyptus camaldulensis", "Eucalipto rojo", false},
      {"061", "Eucalyptus globulus", "Eucalipto blanco", false},
      {"066", "Olea europaea", "Acebuche", false},
      {"068", "Arbutus unedo", "Madroño", false},
      {"072", "Ceratonia siliqua", "Algarrobo", false},
  };
  p.estratos = {
      {"01", "Encinares (Quercus ilex) con Fcc < 40 %: dehesas", "045"},
      {"02", "Encinares (Quercus ilex) con Fcc >= 40 %", "045"},
      {"03", "Alcornocales (Quercus suber)", "046"},
      {"04", "Pinares de pino piñonero (Pinus pinea)", "023"},
      {"05", "Pinares de Pinus pinaster y Pinus halepensis", "026"},
      {"06", "Eucaliptales (Eucalyptus spp.)", "060"},
      {"07", "Acebuchales (Olea europaea var. sylvestris)", "066"},
      {"08", "Bosques de ribera", "051"},
      {"09", "Quejigares y otras frondosas", "044"},
      {"10", "Otras coníferas", "038"},
  };

  // Municipalities: seeds spread over the province, numbered north to south.
  p.municipios = nombresMunicipios();
  {
    Azar azar(41);
    QVector<QPointF> semillas;
    const double minimo = 7000;
    // Rejection sampling: a candidate counts only inside the outline and more than 7 km from every
    // accepted seed. The loop ends only when each name has a seed, so a larger distance or many
    // more names could leave no room and keep it running.
    while (semillas.size() < p.municipios.size()) {
      const QPointF s(azar.entre(x0, x1), azar.entre(y0, y1));
      if (!dentro(kContorno, s)) continue;
      bool lejos = true;
      for (const QPointF& o : semillas) lejos = lejos && std::hypot(o.x() - s.x(), o.y() - s.y()) > minimo;
      if (lejos) semillas.append(s);
    }
    std::sort(semillas.begin(), semillas.end(), [](const QPointF& a, const QPointF& b) {
      // Seeds are grouped in 5 km bands, north first, and run west to east within a band.
      // Northings 4121000 and 4122000 both round to band 824, so x decides between them.
      return std::lround(a.y() / 5000) != std::lround(b.y() / 5000) ? a.y() > b.y() : a.x() < b.x();
    });
    for (int i = 0; i < semillas.size(); ++i) {
      p.municipios[i].semilla = semillas[i];
      // The sorted position gives the code, from 41001 to 41105; names keep their list order and
      // simply receive the seed of the same index.
      p.municipios[i].codigo = QStringLiteral("41%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    }
  }

  // The forest map: one polygon per grid cell inside the outline; shared corners are jittered.
  p.lado = 1030.0 / std::sqrt(static_cast<double>(p.escala));
  // The side shrinks with the square root of the scale, so scale 4 gives 515 m cells and four
  // times as many. A spare cell on each side surrounds the outline; at scale 1 the grid has 158
  // columns and 148 rows.
  p.origen = QPointF(x0 - p.lado, y0 - p.lado);
  p.columnas = static_cast<int>(std::ceil((x1 - x0) / p.lado)) + 2;
  p.filas = static_cast<int>(std::ceil((y1 - y0) / p.lado)) + 2;
  p.celdas.fill(-1, p.columnas * p.filas);
  auto vertice = [&](int i, int j) {
    // The shift depends only on the grid indices, so adjoining cells compute identical corners and
    // leave no gaps or overlaps. It stays within 0.18 of the side, too little for corners to swap
    // places.
    const double dx = (Azar::hash01(i, j, 1) - 0.5) * 0.36 * p.lado;
    const double dy = (Azar::hash01(i, j, 2) - 0.5) * 0.36 * p.lado;
    return QPointF(p.origen.x() + i * p.lado + dx, p.origen.y() + j * p.lado + dy);
  };
  // One generator serves the whole map, so an added or removed draw changes the polygons that
  // follow.
  Azar azar(4101);
  for (int j = p.filas - 1; j >= 0; --j) {  // numbered from the north
    for (int i = 0; i < p.columnas; ++i) {
      const QPointF c(p.origen.x() + (i + 0.5) * p.lado, p.origen.y() + (j + 0.5) * p.lado);
      if (!dentro(kContorno, c)) continue;
      Recinto r;
      r.numero = static_cast<int>(p.recintos.size()) + 1;
      r.v[0] = vertice(i, j);
      r.v[1] = vertice(i + 1, j);
      r.v[2] = vertice(i + 1, j + 1);
      r.v[3] = vertice(i, j + 1);
      double area = 0;
      for (int k = 0; k < 4; ++k)
        area += r.v[k].x() * r.v[(k + 1) % 4].y() - r.v[(k + 1) % 4].x() * r.v[k].y();
      // The shoelace sum is twice the area and positive for this corner order. A regular 1030 m
      // cell sums to 2121800, halves to 1060900 m2, and gives 106.09 ha.
      r.superficieHa = std::round(area / 2.0 / 100.0) / 100.0;  // m2 -> ha, two decimals
      double mejor = 1e18;
      for (int m = 0; m < p.municipios.size(); ++m) {
        const double d = std::hypot(p.municipios[m].semilla.x() - c.x(), p.municipios[m].semilla.y() - c.y());
        // The strict comparison gives a tie to the lower index.
        if (d < mejor) mejor = d, r.municipio = m;
      }
      r.altitud = p.altitudEn(c.x(), c.y());
      const double gx = altitud(c.x() + 200, c.y()) - altitud(c.x() - 200, c.y());
      const double gy = altitud(c.x(), c.y() + 200) - altitud(c.x(), c.y() - 200);
      const double grad = std::hypot(gx, gy) / 400.0;
      // The gradient comes from heights 400 m apart and is scaled by a random factor from 1 to 2.
      // A gradient of 0.12 with a draw of 0.5 gives 18 %; the cap is 80 %.
      r.pendiente = std::min(80, static_cast<int>(std::lround(grad * 100 * (1.0 + azar.uniforme()))));
      if (r.pendiente < 3) {
        r.orientacion = 4;
      } else {
        const double ang = std::atan2(-gx, -gy);  // direction the slope faces
        // Quarter turns clockwise from north: 0 north, 1 east, 2 south, 3 west. Ground rising to
        // the north has an angle of pi and gives 2. The modulo brings angles just short of a full
        // turn back to 0, and 4 is reserved for slopes under 3 %.
        r.orientacion = static_cast<int>(std::lround((ang < 0 ? ang + 2 * M_PI : ang) / (M_PI / 2))) % 4;
      }

      const Region region = regionDe(c.x(), c.y());
      // True for the cell that contains a municipality's seed.
      const bool pueblo = std::any_of(p.municipios.begin(), p.municipios.end(), [&](const Municipio& m) {
        return std::abs(m.semilla.x() - c.x()) <= p.lado / 2 && std::abs(m.semilla.y() - c.y()) <= p.lado / 2;
      });
      const double forestal = region == Sierra      ? 0.78
                              : region == SierraSur ? 0.55
                              : region == Marisma   ? 0.5
                                                    : 0.09;
      // Forest and species come in patches, as stands do.
      const double u = std::clamp(
          1.6 * (ruido(c.x(), c.y(), 4000, 32) - 0.5) + 0.5 + 0.25 * (azar.uniforme() - 0.5), 0.0, 1.0);
      // The first match wins: town, river, forest, marsh, farmland. A river point is at most 0.707
      // of the side from its cell's centre, so the 0.72 limit keeps the river unbroken. With u =
      // 0.66 a cell is forest in Sierra (0.78) but not in SierraSur (0.55).
      if (pueblo) {
        r.uso = UsoArtificial;
      } else if (distanciaAPolilinea(kRio, c) < 0.72 * p.lado) {
        r.uso = UsoAgua;
      } else if (u < forestal) {
        const QVector<Reparto>& reparto = region == Sierra      ? kSierra
                                          : region == Marisma   ? kMarisma
                                          : region == SierraSur ? kSierraSur
                                                                : kCampina;
        if (azar.probabilidad(0.18)) {
          r.uso = UsoDesarbolado;
        } else {
          // Multiplying by 2.3 and keeping the fraction spreads the noise over the whole table.
          // For example 0.5 * 2.3 + 0.06 leaves 0.21, which in Sierra selects "045".
          r.esp1 = eligeEspecie(reparto,
                                std::fmod(ruido(c.x(), c.y(), 5000, 31) * 2.3 + 0.12 * azar.uniforme(), 1.0));
          const bool dehesa = r.esp1 == "045" || r.esp1 == "046";
          r.fcc = dehesa ? azar.entero(8, 75) : azar.entero(15, 100);
          // Sparse woodland still gets a stratum, so it counts as wooded when plots are placed.
          r.uso = r.fcc < 20 ? UsoArboladoRalo : UsoArbolado;
          r.estrato = estratoDe(r.esp1, r.fcc);
          r.o1 = azar.entero(5, 10);
          const double e = azar.uniforme();
          r.e1 = e < 0.06 ? "1" : e < 0.16 ? "2" : e < 0.36 ? "3" : "4";
          // A few polygons whose main species the species list lacks.
          if (azar.probabilidad(0.004)) r.esp1 = "099", r.estrato = "09";
        }
      } else if (region == Marisma && azar.probabilidad(0.45)) {
        r.uso = UsoHumedal;
      } else {
        r.uso = azar.probabilidad(0.97) ? UsoAgricola : UsoArtificial;
      }
      // "00" marks a polygon without trees and is what the plot stage tests.
      if (r.estrato.isEmpty()) r.estrato = "00";
      // Stores the zero-based index, so it must run before the append; numero is one higher.
      p.celdas[j * p.columnas + i] = static_cast<int>(p.recintos.size());
      p.municipios[r.municipio].superficieHa += r.superficieHa;
      p.recintos.append(r);
    }
  }

  // Sample plots: about 2,000 per scale unit in wooded polygons, a few on treeless forest land.
  int arbolados = 0, desarbolados = 0;
  for (const Recinto& r : p.recintos) {
    if (r.estrato != "00") ++arbolados;
    if (r.uso == UsoDesarbolado) ++desarbolados;
  }
  // Each polygon is drawn independently, so the target is an average, not an exact count. With
  // 8000 wooded polygons at scale 1 the chance is 0.25. The max avoids division by zero.
  const double pArbolado = 2000.0 * p.escala / std::max(1, arbolados);
  const double pDesarbolado = 60.0 * p.escala / std::max(1, desarbolados);
  Azar azarParcelas(4102);
  int estadillos = 0;
  for (int k = 0; k < p.recintos.size(); ++k) {
    const Recinto& r = p.recintos[k];
    const bool arbolado = r.estrato != "00";
    if (!arbolado && r.uso != UsoDesarbolado) continue;
    if (!azarParcelas.probabilidad(arbolado ? pArbolado : pDesarbolado)) continue;
    Parcela pc;
    // Counted only for accepted polygons, so plot numbers have no gaps.
    pc.estadillo = ++estadillos;
    pc.recinto = k;
    // The middle range keeps the plot away from the shifted polygon edges.
    const QPointF q = r.punto(azarParcelas.entre(0.3, 0.7), azarParcelas.entre(0.3, 0.7));
    pc.x = static_cast<int>(std::lround(q.x()));
    pc.y = static_cast<int>(std::lround(q.y()));
    pc.estrato = r.estrato;
    pc.tipo = arbolado && azarParcelas.probabilidad(0.03) ? "2" : "1";
    const double c = azarParcelas.uniforme();
    pc.cla = c < 0.75 ? "A" : "N";
    // Class and subclass share one draw, which ties them together: below 0.65 gives A and 1, up to
    // 0.75 gives A and 3C, and above that N and 1.
    pc.subclase = c < 0.65 ? "1" : c < 0.75 ? "3C" : "1";
    pc.fccArb = arbolado ? std::clamp(r.fcc + azarParcelas.entero(-10, 10), 0, 100) : 0;
    // Total cover is never below tree cover, as a positive amount is added before the cap at 100.
    pc.fccTot = std::min(100, pc.fccArb + azarParcelas.entero(5, 40));
    if (arbolado) {
      QStringList presentes = {r.esp1};
      const int companeras = azarParcelas.entero(0, 3);
      for (int n = 0; n < companeras; ++n) {
        const QString e = p.especies[azarParcelas.entero(0, static_cast<int>(p.especies.size()) - 1)].codigo;
        // Repeated draws are dropped, so a plot can have fewer companions than drawn. The
        // polygon's main species stays first, which the next loop uses to recognise it.
        if (!presentes.contains(e)) presentes << e;
      }
      for (int n = 0; n < presentes.size(); ++n) {
        EspecieEnParcela ep;
        ep.especie = presentes[n];
        const bool principal = n == 0;
        const double f = principal ? 1.0 : 0.35;
        ep.piesMayores = static_cast<int>(std::lround(azarParcelas.entre(30, 550) * f));
        ep.areaBasimetrica = std::round(azarParcelas.entre(1.5, 32) * f * 100) / 100;
        ep.vcc = std::round(azarParcelas.entre(6, 240) * f * 100) / 100;
        ep.diametroMedio = std::round(azarParcelas.entre(12, 48) * 10) / 10;
        ep.alturaMedia = std::round(azarParcelas.entre(4, 17) * 10) / 10;
        // Companion species do not always get every measurement.
        if (!principal && azarParcelas.probabilidad(0.4)) ep.vcc = QVariant(), ep.alturaMedia = QVariant();
        // An empty QVariant means not measured, which differs from zero. The main species is
        // exempt and keeps all its values.
        if (!principal && azarParcelas.probabilidad(0.2)) ep.diametroMedio = QVariant();
        pc.especies.append(ep);
      }
    }
    p.parcelas.append(pc);
    // Now and then a plot number measured under two class and subclass combinations.
    if (arbolado && pc.estadillo % 40 == 0) {
      // Copies number, position and measurements. The other class and subclass "4", which the
      // first record cannot have, keep the pair distinct, so estadillo alone does not identify a
      // record.
      Parcela otra = pc;
      otra.cla = pc.cla == "A" ? "N" : "A";
      otra.subclase = "4";
      p.parcelas.append(otra);
    }
  }
  return p;
}

}  // namespace muestra
