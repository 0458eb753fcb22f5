#include "sample/tablas.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "sample/azar.h"

namespace muestra {
namespace {

const QString kHa = QStringLiteral("#,##0.00");
const QString kPorcentaje = QStringLiteral("0.0");
const QString kEntero = QStringLiteral("#,##0");

const QStringList kUsos = {
    "Monte arbolado", "Monte arbolado ralo", "Monte desarbolado", "Agrícola y prados artificiales", "Humedal",
    "Agua",           "Artificial"};
const QStringList kAltitudes = {"< 200 m", "200-400 m", "400-600 m", "600-800 m", "> 800 m"};
const QStringList kPendientes = {"< 3 %", "3-12 %", "12-20 %", "20-35 %", "> 35 %"};
const QStringList kOrientaciones = {"Norte", "Este", "Sur", "Oeste", "Llano"};
const QStringList kFcc = {"5-9%", "10-19%", "20-39%", "40-69%", "70-100%"};
const QStringList kFormaciones = {
    "Encinares",      "Alcornocales", "Pinares de pino piñonero", "Pinares de pino resinero y carrasco",
    "Eucaliptales",   "Acebuchales",  "Bosques de ribera",        "Quejigares y otras frondosas",
    "Otras coníferas"};
const QStringList kPropiedad = {"Montes de utilidad pública", "Montes públicos no catalogados",
                                "Montes de particulares", "Montes vecinales en mano común",
                                "Consorcios y convenios"};
const QStringList kAreasProtegidas = {"Parque natural", "Paraje natural", "Reserva natural",
                                      "Espacio Red Natura 2000", "Sin protección"};
const QStringList kClasesDiametricas = {"CD 10", "CD 15", "CD 20", "CD 25", "CD 30",
                                        "CD 35", "CD 40", "CD 45", "CD 50", "CD >= 55"};
const QStringList kExistencias = {"CANT. P. MA.", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³", "VLE m³"};
const QStringList kMatorral = {"Cistus ladanifer",       "Pistacia lentiscus",  "Quercus coccifera",
                               "Rosmarinus officinalis", "Chamaerops humilis",  "Erica arborea",
                               "Lavandula stoechas",     "Retama sphaerocarpa", "Ulex parviflorus",
                               "Phillyrea angustifolia"};

int formacionDeEstrato(const QString& e) {
  static const QHash<QString, int> m = {{"01", 0}, {"02", 0}, {"03", 1}, {"04", 2}, {"05", 3},
                                        {"06", 4}, {"07", 5}, {"08", 6}, {"09", 7}, {"10", 8}};
  return m.value(e, -1);
}

int claseAltitud(int a) { return a < 200 ? 0 : a < 400 ? 1 : a < 600 ? 2 : a < 800 ? 3 : 4; }
int clasePendiente(int p) { return p < 3 ? 0 : p < 12 ? 1 : p < 20 ? 2 : p < 35 ? 3 : 4; }
int claseFcc(int f) { return f < 10 ? 0 : f < 20 ? 1 : f < 40 ? 2 : f < 70 ? 3 : 4; }

double redondea(double v, int decimales) {
  const double f = std::pow(10.0, decimales);
  return std::round(v * f) / f;
}

CampoTabla etiqueta(const QString& campo, const QString& titulo, int n, int ancho = 2400) {
  return {campo, QStringLiteral("TEXT(100)"), titulo, n, ancho, 0, {}};
}
CampoTabla numero(const QString& campo, const QString& titulo, int n, const QString& formato,
                  const QString& tipo = QStringLiteral("DOUBLE")) {
  return {campo, tipo, titulo, n, QVariant(), 7, formato};
}
CampoTabla oculto(const QString& campo, const QString& tipo = QStringLiteral("TEXT(100)")) {
  return {campo, tipo, campo, -1, QVariant(), 0, {}};
}

// A table of rows by classes with a total column and, at the end of each block, a total row.
// When filtro names a field, one block of rows is written per filter value; that field has no
// grid column of its own (the windows show the value in the title).
struct Cruce {
  Cruce(QString codigo_, QString titulo_, QString campoFila_, QString tituloFila_, QStringList filas_,
        QStringList clases_, QString formato_ = kHa)
      : codigo(std::move(codigo_)),
        titulo(std::move(titulo_)),
        campoFila(std::move(campoFila_)),
        tituloFila(std::move(tituloFila_)),
        filas(std::move(filas_)),
        clases(std::move(clases_)),
        formato(std::move(formato_)) {}
  QString codigo, titulo;
  QString campoFila, tituloFila;
  QStringList filas, clases;
  QString formato;
  QString campoFiltro;
  QStringList valoresFiltro;
  bool total = true;      // total column
  bool filaTotal = true;  // total row per block
  bool huecos = false;    // zero cells written as Null
};

using Valor = std::function<double(int bloque, int fila, int clase)>;

TablaResultado cruzada(const Cruce& c, const Valor& valor) {
  TablaResultado t;
  t.codigo = c.codigo;
  t.titulo = c.titulo;
  int n = 1;
  t.campos.append(etiqueta(c.campoFila, c.tituloFila, n++));
  for (int k = 0; k < c.clases.size(); ++k)
    t.campos.append(numero(QStringLiteral("Clase%1").arg(k + 1), c.clases[k], n++, c.formato));
  if (c.total) t.campos.append(numero(QStringLiteral("Total"), QStringLiteral("Total"), n++, c.formato));
  if (!c.campoFiltro.isEmpty()) t.campos.append(oculto(c.campoFiltro));
  const QStringList bloques = c.campoFiltro.isEmpty() ? QStringList{QString()} : c.valoresFiltro;
  const int decimales = c.formato == kEntero ? 0 : c.formato == kPorcentaje ? 1 : 2;
  for (int b = 0; b < bloques.size(); ++b) {
    QVector<double> suma(c.clases.size() + 1, 0.0);
    for (int f = 0; f < c.filas.size(); ++f) {
      QVariantList fila{c.filas[f]};
      double total = 0;
      for (int k = 0; k < c.clases.size(); ++k) {
        const double v = redondea(valor(b, f, k), decimales);
        total += v;
        suma[k] += v;
        fila << (c.huecos && v == 0 ? QVariant() : QVariant(v));
      }
      suma[c.clases.size()] += total;
      if (c.total) fila << redondea(total, decimales);
      if (!c.campoFiltro.isEmpty()) fila << bloques[b];
      t.filas.append(fila);
    }
    if (c.filaTotal) {
      QVariantList fila{QStringLiteral("Total")};
      for (int k = 0; k < c.clases.size(); ++k) fila << redondea(suma[k], decimales);
      if (c.total) fila << redondea(suma[c.clases.size()], decimales);
      if (!c.campoFiltro.isEmpty()) fila << bloques[b];
      t.filas.append(fila);
    }
  }
  return t;
}

// The percentage twin of a cross table: each row's classes as a share of its total, one decimal,
// summing to exactly 100 (the largest share takes the rounding rest).
TablaResultado porcentajes(const TablaResultado& base, const QString& codigo, const QString& titulo) {
  TablaResultado t = base;
  t.codigo = codigo;
  t.titulo = titulo;
  int primera = -1, ultima = -1;
  for (int i = 0; i < t.campos.size(); ++i) {
    if (t.campos[i].campo.startsWith(QStringLiteral("Clase"))) {
      if (primera < 0) primera = i;
      ultima = i;
      t.campos[i].formato = kPorcentaje;
    }
    if (t.campos[i].campo == QStringLiteral("Total")) t.campos[i].formato = kPorcentaje;
  }
  for (QVariantList& fila : t.filas) {
    double total = 0;
    for (int i = primera; i <= ultima; ++i) total += fila[i].toDouble();
    if (total <= 0) {
      for (int i = primera; i <= ultima; ++i) fila[i] = fila[i].isNull() ? QVariant() : QVariant(0.0);
      continue;
    }
    double suma = 0;
    int mayor = primera;
    for (int i = primera; i <= ultima; ++i) {
      if (fila[i].isNull()) continue;
      const double v = redondea(fila[i].toDouble() * 100.0 / total, 1);
      if (v > fila[mayor].toDouble() * 100.0 / total || fila[mayor].isNull()) mayor = i;
      fila[i] = v;
      suma += v;
    }
    fila[mayor] = redondea(fila[mayor].toDouble() + (100.0 - suma), 1);
    if (ultima + 1 < t.campos.size() && t.campos[ultima + 1].campo == QStringLiteral("Total"))
      fila[ultima + 1] = 100.0;
  }
  return t;
}

// Random values, the same every run: a table's seed is its code.
Valor aleatorio(const QString& codigo, double minimo, double maximo, double pCero = 0.0) {
  uint64_t semilla = 1469598103934665603ull;  // FNV-1a of the code
  for (const QChar ch : codigo) semilla = (semilla ^ ch.unicode()) * 1099511628211ull;
  return [=](int b, int f, int k) {
    if (pCero > 0 && Azar::hash01(semilla, b * 1000 + f, k + 500) < pCero) return 0.0;
    return minimo + (maximo - minimo) * Azar::hash01(semilla, b * 1000 + f, k);
  };
}

QStringList nombresCientificos(const Provincia& p) {
  QStringList l;
  for (const Especie& e : p.especies) l << e.cientifico;
  return l;
}

QStringList codigosEstrato(const Provincia& p) {
  QStringList l;
  for (const EstratoDef& e : p.estratos) l << e.codigo;
  return l;
}

// Areas of the forest map added up by two properties of each polygon.
Valor superficieDe(const Provincia& p, const std::function<int(const Recinto&)>& fila,
                   const std::function<int(const Recinto&)>& clase, int filas, int clases) {
  auto suma = std::make_shared<QVector<double>>(filas * clases, 0.0);
  for (const Recinto& r : p.recintos) {
    const int f = fila(r), k = clase(r);
    if (f >= 0 && k >= 0) (*suma)[f * clases + k] += r.superficieHa;
  }
  return [suma, clases](int, int f, int k) { return (*suma)[f * clases + k]; };
}

bool arbolado(const Recinto& r) { return r.estrato != QStringLiteral("00"); }

void fisiografia(const Provincia& p, QVector<TablaResultado>& t) {
  auto alt = [](const Recinto& r) { return claseAltitud(r.altitud); };
  auto pen = [](const Recinto& r) { return clasePendiente(r.pendiente); };
  auto ori = [](const Recinto& r) { return r.orientacion; };
  auto form = [](const Recinto& r) { return arbolado(r) ? formacionDeEstrato(r.estrato) : -1; };
  const QStringList estratos = codigosEstrato(p);
  auto est = [estratos](const Recinto& r) {
    return arbolado(r) ? static_cast<int>(estratos.indexOf(r.estrato)) : -1;
  };

  Cruce c105{"T105", "105. SUPERFICIE POR USO Y ALTITUD.", "Uso", "Uso", kUsos, kAltitudes};
  t << cruzada(c105, superficieDe(
                         p, [](const Recinto& r) { return r.uso; }, alt, kUsos.size(), 5));
  t << porcentajes(t.last(), "T105p", "105. SUPERFICIE POR USO Y ALTITUD. PORCENTAJE (%)");

  struct Fisio {
    const char *codigo, *titulo;
    std::function<int(const Recinto&)> clase;
    QStringList clases;
  };
  const QVector<Fisio> formaciones = {
      {"T108", "108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD.", alt,
       kAltitudes},
      {"T109", "109. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PENDIENTE.", pen,
       kPendientes},
      {"T113", "113. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ORIENTACIÓN.", ori,
       kOrientaciones}};
  for (const Fisio& f : formaciones) {
    Cruce c{f.codigo, f.titulo, "Formacion", "Formación forestal dominante", kFormaciones, f.clases};
    t << cruzada(c, superficieDe(p, form, f.clase, kFormaciones.size(), 5));
    t << porcentajes(t.last(), QString::fromLatin1(f.codigo) + "p",
                     QString::fromUtf8(f.titulo) + " PORCENTAJE (%)");
  }
  const QVector<Fisio> porEstrato = {
      {"T119", "119. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y ALTITUD.", alt, kAltitudes},
      {"T120", "120. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PENDIENTE.", pen, kPendientes},
      {"T124", "124. SUPERFICIE FORESTAL ARBOLADA POR (ha) POR ESTRATO Y ORIENTACION.", ori, kOrientaciones}};
  for (const Fisio& f : porEstrato) {
    Cruce c{f.codigo, f.titulo, "Estrato", "Estrato", estratos, f.clases};
    t << cruzada(c, superficieDe(p, est, f.clase, estratos.size(), 5));
  }
  // Canopy cover by formation and by stratum.
  auto fcc = [](const Recinto& r) { return arbolado(r) ? claseFcc(r.fcc) : -1; };
  Cruce c111{
      "T111",
      "111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA",
      "Formacion",
      "Formación forestal dominante",
      kFormaciones,
      kFcc};
  t << cruzada(c111, superficieDe(p, form, fcc, kFormaciones.size(), 5));
  t << porcentajes(
      t.last(), "T111p",
      "111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA. "
      "PORCENTAJE (%)");
  Cruce c122{"T122",    "122. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y FRACCIÓN DE CABIDA CUBIERTA",
             "Estrato", "Estrato",
             estratos,  kFcc};
  t << cruzada(c122, superficieDe(p, est, fcc, estratos.size(), 5));

  // Treeless land: presence of shrub species by altitude, slope and aspect, in percent.
  const QVector<Fisio> desarbolado = {
      {"T108d", "108d. Presencia de las especies vegetales por altitud en monte desarbolado. Porcentaje (%)",
       alt, kAltitudes},
      {"T109d",
       "109d. Presencia de las especies vegetales por pendiente en monte desarbolado. Porcentaje (%)", pen,
       kPendientes},
      {"T113d",
       "113d. Presencia de las especies vegetales por orientación en monte desarbolado. Porcentaje (%)", ori,
       kOrientaciones}};
  for (const Fisio& f : desarbolado) {
    Cruce c{f.codigo, f.titulo, "Especie", "Especie", kMatorral, f.clases, kPorcentaje};
    c.total = false;
    c.filaTotal = false;
    c.huecos = true;
    t << cruzada(c, aleatorio(f.codigo, 0, 60, 0.15));
  }
}

void vegetacion(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  // 101: land uses in six levels; the grid joins equal cells of the first six columns.
  {
    TablaResultado u;
    u.codigo = "T101";
    u.titulo = "101. USOS DEL SUELO";
    const QStringList niveles = {"Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "Nivel6"};
    const QStringList titulos = {"Uso", "Tipo", "Subtipo", "Clase", "Subclase", "Detalle"};
    for (int i = 0; i < 6; ++i) u.campos << etiqueta(niveles[i], titulos[i], i + 1, 1500);
    u.campos << numero("Superficie", "Superficie (ha)", 7, kHa) << numero("Porcentaje", "%", 8, kPorcentaje);
    double total = 0;
    QVector<double> porUso(NumUsos, 0.0);
    for (const Recinto& r : p.recintos) porUso[r.uso] += r.superficieHa, total += r.superficieHa;
    const QStringList grupo = {"Forestal",    "Forestal",    "Forestal",   "No forestal",
                               "No forestal", "No forestal", "No forestal"};
    for (int k = 0; k < NumUsos; ++k) {
      const QString arbol = k == UsoArbolado ? "Fcc >= 20 %" : k == UsoArboladoRalo ? "Fcc 5-19 %" : "-";
      u.filas.append({grupo[k], kUsos[k], arbol, "-", "-", "-", redondea(porUso[k], 2),
                      redondea(porUso[k] * 100 / total, 1)});
    }
    u.filas.append({"Total", "Total", "Total", "Total", "Total", "Total", redondea(total, 2), 100.0});
    t << u;
  }
  // 125 and 126: wooded area by conifers/broadleaves and by species.
  {
    QVector<double> porGrupo(2, 0.0), porEspecie(p.especies.size(), 0.0);
    for (const Recinto& r : p.recintos) {
      if (!arbolado(r)) continue;
      const Especie* e = p.especie(r.esp1);
      porGrupo[e && e->conifera ? 0 : 1] += r.superficieHa;
      for (int k = 0; k < p.especies.size(); ++k)
        if (p.especies[k].codigo == r.esp1) porEspecie[k] += r.superficieHa;
    }
    Cruce c125{"T125",
               "125. SUPERFICIE FORESTAL ARBOLADA POR NIVEL MORFOESPECÍFICO",
               "Grupo",
               "Grupo",
               {"Coníferas", "Frondosas"},
               {"Superficie (ha)"}};
    c125.total = false;
    t << cruzada(c125, [porGrupo](int, int f, int) { return porGrupo[f]; });
    Cruce c126{"T126",    "126. SUPERFICIE FORESTAL ARBOLADA POR ESPECIE DOMINANTE",
               "Especie", "Especie",
               especies,  {"Superficie (ha)"}};
    c126.total = false;
    t << cruzada(c126, [porEspecie](int, int f, int) { return porEspecie[f]; });
  }
  // 116: the strata of the province with their area and plots.
  {
    TablaResultado s;
    s.codigo = "T116";
    s.titulo = "116. ESTRATOS DEL VXA3";
    s.campos << etiqueta("Estrato", "Estrato", 1, 800) << etiqueta("Descripcion", "Descripción", 2, 5000)
             << etiqueta("EspeciePrincipal", "Especie principal", 3, 2200)
             << numero("Superficie", "Superficie (ha)", 4, kHa)
             << numero("Parcelas", "Nº de parcelas", 5, kEntero, "LONG");
    for (const EstratoDef& e : p.estratos) {
      double sup = 0;
      int parcelas = 0;
      for (const Recinto& r : p.recintos)
        if (r.estrato == e.codigo) sup += r.superficieHa;
      for (const Parcela& pc : p.parcelas)
        if (pc.estrato == e.codigo && pc.tipo == "1") ++parcelas;
      const Especie* esp = p.especie(e.especie);
      s.filas.append(
          {e.codigo, e.descripcion, esp ? esp->cientifico : QString(), redondea(sup, 2), parcelas});
    }
    t << s;
  }
  Cruce c151{
      "T151",       "151. ESTADO DE MASA POR FORMACIÓN FORESTAL DOMINANTE", "Formacion", "Formación forestal",
      kFormaciones, {"Repoblado", "Monte bravo", "Latizal", "Fustal"},      kPorcentaje};
  c151.filaTotal = false;
  t << porcentajes(cruzada(c151, aleatorio("T151", 2, 60)), "T151",
                   "151. ESTADO DE MASA POR FORMACIÓN FORESTAL DOMINANTE. PORCENTAJE (%)");
  const QStringList procedencia = {"Autóctona", "Alóctona naturalizada", "Introducida"};
  Cruce c152a{"T152Arb",  "152. Procedencia geográfica de las especies vegetales arbóreas",
              "Especie",  "Especie",
              especies,   procedencia,
              kPorcentaje};
  c152a.filaTotal = false;
  t << porcentajes(cruzada(c152a, aleatorio("T152Arb", 0, 50, 0.3)), "T152Arb", c152a.titulo);
  Cruce c152m{"T152Mat",  "152. Procedencia geográfica de las especies vegetales arbustivas",
              "Especie",  "Especie",
              kMatorral,  procedencia,
              kPorcentaje};
  c152m.filaTotal = false;
  t << porcentajes(cruzada(c152m, aleatorio("T152Mat", 0, 50, 0.4)), "T152Mat", c152m.titulo);
  Cruce c153{"T153",     "153. Origen de la masa por especie",
             "Especie",  "Especie",
             especies,   {"Natural", "Repoblación", "Natural y repoblación"},
             kPorcentaje};
  c153.filaTotal = false;
  t << porcentajes(cruzada(c153, aleatorio("T153", 0, 50, 0.2)), "T153", c153.titulo);
  Cruce c154{"T154",     "154. Formas fundamentales de masa por especie",
             "Especie",  "Especie",
             especies,   {"Monte alto", "Monte medio", "Monte bajo", "Masa irregular"},
             kPorcentaje};
  c154.filaTotal = false;
  t << porcentajes(cruzada(c154, aleatorio("T154", 0, 50, 0.25)), "T154", c154.titulo);
}

void existencias(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  const QStringList estratos = codigosEstrato(p);
  QStringList estratosTodos = estratos;
  estratosTodos << "Todos los estratos";

  // 201: totals per stratum for the chosen species (filter EspecieVXA3).
  Cruce c201{"T201",      "201. EXISTENCIAS TOTALES POR ESPECIE Y ESTRATO", "Estrato", "Estrato", estratos,
             kExistencias};
  c201.total = false;
  c201.campoFiltro = "EspecieVXA3";
  c201.valoresFiltro = especies;
  c201.huecos = true;
  t << cruzada(c201, aleatorio("T201", 0, 90000, 0.35));
  // 202: stocks by classification concept (filter Concepto).
  {
    const QStringList conceptos = {"Propiedad", "Área protegida", "Formación forestal", "Estado de masa"};
    const QVector<QStringList> clases = {
        kPropiedad, kAreasProtegidas, kFormaciones, {"Repoblado", "Monte bravo", "Latizal", "Fustal"}};
    TablaResultado c;
    c.codigo = "T202";
    c.titulo = "202. EXISTENCIAS POR CONCEPTO DE CLASIFICACIÓN";
    c.campos << etiqueta("Clase", "Clase", 1, 4300);
    QStringList columnas = kExistencias;
    columnas << "Cantidad pies menores";
    for (int k = 0; k < columnas.size(); ++k)
      c.campos << numero(QStringLiteral("Clase%1").arg(k + 1), columnas[k], k + 2, kEntero);
    c.campos << oculto("Concepto");
    const Valor v = aleatorio("T202", 100, 500000);
    for (int b = 0; b < conceptos.size(); ++b)
      for (int f = 0; f < clases[b].size(); ++f) {
        QVariantList fila{clases[b][f]};
        for (int k = 0; k < columnas.size(); ++k) fila << std::round(v(b, f, k));
        fila << conceptos[b];
        c.filas << fila;
      }
    t << c;
  }
  Cruce c203{"T203",    "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO.",
             "Especie", "Especie",
             especies,  estratos,
             kEntero};
  c203.huecos = true;
  t << cruzada(c203, aleatorio("T203", 0, 400000, 0.5));
  t << porcentajes(t.last(), "T203p", "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO. PORCENTAJE (%)");
  Cruce c204{"T204",    "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO.",
             "Especie", "Especie",
             especies,  estratos,
             kHa};
  c204.huecos = true;
  t << cruzada(c204, aleatorio("T204", 0, 250000, 0.5));
  t << porcentajes(t.last(), "T204p",
                   "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO. PORCENTAJE (%)");
  Cruce c210{"T210",    "210. Cantidad de pies menores. (Categoría de desarrollo 4)",
             "Especie", "Especie",
             especies,  estratos,
             kEntero};
  c210.huecos = true;
  t << cruzada(c210, aleatorio("T210", 0, 300000, 0.5));
  t << porcentajes(t.last(), "T210p",
                   "210. Cantidad de pies menores. (Categoría de desarrollo 4). Porcentaje (%)");
  const QStringList errores = {"CANT. P. MA.", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³"};
  Cruce c211e{"T211E",    "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%) POR ESTRATO",
              "Estrato",  "Estrato",
              estratos,   errores,
              kPorcentaje};
  c211e.total = false;
  c211e.filaTotal = false;
  t << cruzada(c211e, aleatorio("T211E", 3, 45));
  Cruce c211t{"T211T",    "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%)",
              "Especie",  "Especie",
              especies,   errores,
              kPorcentaje};
  c211t.total = false;
  c211t.filaTotal = false;
  c211t.huecos = true;
  t << cruzada(c211t, aleatorio("T211T", 2, 60, 0.1));
  // 213: cork oak by stratum (filter Estrato, with "Todos los estratos").
  Cruce c213{"T213",
             "213. EXISTENCIAS DE ALCORNOQUE: PIES, LONGITUD Y SUPERFICIE DE DESCORCHE",
             "ClaseDiametrica",
             "Clase diamétrica",
             kClasesDiametricas,
             {"Pies", "Pies descorchados", "Longitud media de descorche (m)", "Superficie descorchada (m²)"},
             kEntero};
  c213.total = false;
  c213.campoFiltro = "Estrato";
  c213.valoresFiltro = estratosTodos;
  t << cruzada(c213, aleatorio("T213", 0, 60000, 0.2));
  const QStringList especies214 = {"Quercus ilex", "Quercus suber", "Pinus pinea",
                                   "Eucalyptus camaldulensis"};
  for (const char* codigo : {"T214a", "T214b"}) {
    const bool a = QString::fromLatin1(codigo).endsWith('a');
    Cruce c{codigo,
            a ? "214a. EXISTENCIAS POR CLASE DIAMÉTRICA: CANTIDAD DE PIES MAYORES"
              : "214b. EXISTENCIAS POR CLASE DIAMÉTRICA: VOLUMEN CON CORTEZA",
            "Estrato",
            "Estrato",
            estratos,
            kClasesDiametricas,
            a ? kEntero : kHa};
    c.campoFiltro = "Especie";
    c.valoresFiltro = especies214;
    c.huecos = true;
    t << cruzada(c, aleatorio(codigo, 0, 30000, 0.4));
  }
  // Dasometric indicators.
  const QStringList dasometricos = {"N pies/ha", "A.b. m²/ha", "VCC m³/ha", "VSC m³/ha", "IAVC m³/ha"};
  Cruce c301{"T301",    "301. INDICADORES DASOMÉTRICOS POR ESPECIE Y ESTRATO",
             "Estrato", "Estrato",
             estratos,  dasometricos,
             kHa};
  c301.total = false;
  c301.filaTotal = false;
  c301.campoFiltro = "EspecieVXA3";
  c301.valoresFiltro = especies;
  c301.huecos = true;
  t << cruzada(c301, aleatorio("T301", 0, 300, 0.4));
  {
    TablaResultado cd;
    cd.codigo = "T301CD";
    cd.titulo = "301. INDICADORES DASOMÉTRICOS POR ESPECIE, ESTRATO Y CLASE DIAMÉTRICA";
    cd.campos << etiqueta("Estrato", "Estrato", 1, 800)
              << etiqueta("ClaseDiametrica", "Clase diamétrica", 2, 1200);
    for (int k = 0; k < dasometricos.size(); ++k)
      cd.campos << numero(QStringLiteral("Clase%1").arg(k + 1), dasometricos[k], k + 3, kHa);
    cd.campos << oculto("EspecieVXA3");
    const Valor v = aleatorio("T301CD", 0, 120, 0.3);
    for (int b = 0; b < especies.size(); ++b)
      for (int e = 0; e < 3; ++e)
        for (int f = 0; f < kClasesDiametricas.size(); ++f) {
          QVariantList fila{estratos[(b + e) % estratos.size()], kClasesDiametricas[f]};
          for (int k = 0; k < dasometricos.size(); ++k) {
            const double x = redondea(v(b, e * 100 + f, k), 2);
            fila << (x == 0 ? QVariant() : QVariant(x));
          }
          fila << especies[b];
          cd.filas << fila;
        }
    t << cd;
  }
  Cruce c304{"T304",
             "304. PORCENTAJE DE PIES DE ALCORNOQUE POR CLASE DE DESCORCHE",
             "ClaseDiametrica",
             "Clase diamétrica",
             kClasesDiametricas,
             {"Bornizo", "Segundero", "Reproducción", "Sin descorchar"},
             kPorcentaje};
  c304.filaTotal = false;
  c304.campoFiltro = "Estrato";
  c304.valoresFiltro = estratosTodos;
  t << porcentajes(cruzada(c304, aleatorio("T304", 0, 50)), "T304", c304.titulo);
  // Dendrometric indicators per species.
  struct Dendro {
    const char *codigo, *titulo;
    QStringList clases;
  };
  const QVector<Dendro> dendro = {
      {"T402", "402. DISTRIBUCIÓN DE PIES POR CALIDAD", {"Calidad 1", "Calidad 2", "Calidad 3"}},
      {"T403",
       "403. VOLUMEN CON CORTEZA POR FORMA DE CUBICACIÓN",
       {"Forma 1", "Forma 2", "Forma 3", "Forma 4", "Forma 5"}},
      {"T406", "406. ALTURA MEDIA POR CALIDAD", {"Calidad 1", "Calidad 2", "Calidad 3"}},
      {"T407",
       "407. ALTURA MEDIA POR FORMA DE CUBICACIÓN",
       {"Forma 1", "Forma 2", "Forma 3", "Forma 4", "Forma 5"}}};
  for (const Dendro& d : dendro) {
    Cruce c{d.codigo, d.titulo, "ClaseDiametrica", "Clase diamétrica", kClasesDiametricas, d.clases, kHa};
    c.campoFiltro = "Especie";
    c.valoresFiltro = especies;
    c.huecos = true;
    c.total = QString::fromLatin1(d.codigo) == "T402" || QString::fromLatin1(d.codigo) == "T403";
    c.filaTotal = false;
    t << cruzada(c, aleatorio(d.codigo, 0, 40, 0.3));
  }
  // Volume and height models.
  {
    TablaResultado datos;
    datos.codigo = "T401Datos";
    datos.titulo = "401. MODELOS DE CUBICACIÓN Y DE ALTURA";
    datos.campos << etiqueta("Especie", "Especie", 1) << etiqueta("Parametro", "Parámetro", 2, 1500)
                 << etiqueta("Forma", "Forma", 3, 1200) << numero("Modelo", "Modelo", 4, {}, "SHORT");
    const QStringList coef = {"a", "b", "c", "d", "p", "q", "r", "Dnm"};
    for (int k = 0; k < coef.size(); ++k) datos.campos << numero(coef[k], coef[k], k + 5, {});
    struct Ajuste {
      const char* parametro;
      int modelo;
    };
    const QVector<Ajuste> ajustes = {
        {"VCC", 11}, {"VCC", 7}, {"VSC", 11}, {"IAVC", 20}, {"Altura total", 12}};
    Azar azar(4013);
    for (int e = 0; e < especies.size(); ++e)
      for (const Ajuste& a : ajustes)
        for (int forma = 1; forma <= (a.modelo == 12 ? 1 : 3); ++forma) {
          QVariantList fila{especies[e], QString::fromLatin1(a.parametro),
                            QStringLiteral("Forma %1").arg(forma), a.modelo};
          for (int k = 0; k < 7; ++k) fila << redondea(azar.entre(-2, 2), 4);
          fila << (a.modelo == 13 ? QVariant(redondea(azar.entre(15, 40), 1)) : QVariant());
          datos.filas << fila;
        }
    t << datos;
    TablaResultado modelos;
    modelos.codigo = "T401Modelos";
    modelos.titulo = "401. ECUACIONES DE LOS MODELOS";
    modelos.campos << etiqueta("Modelo", "Modelo", 1, 800) << etiqueta("Expresion", "Expresión", 2, 6000);
    modelos.filas << QVariantList{"7", "VCC = a + b · (D.n.)² · H.t. + c · (D.n.)"}
                  << QVariantList{"11", "V = p · (D.n.)^q · (H.t.)^r"}
                  << QVariantList{"12", "H.t. = p · (D.n.)^q"}
                  << QVariantList{"20", "IAVC = a + b · D.n. + d · D.n.³"};
    t << modelos;
  }
}

void regeneracionSuelos(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  const QStringList estratos = codigosEstrato(p);
  struct Rege {
    const char *codigo, *titulo;
    QStringList clases;
  };
  const QVector<Rege> rege = {
      {"T501a",
       "501a. Tipos de regeneración por estrato. Porcentaje (%)",
       {"Sin regeneración", "Brinzales", "Chirpiales", "Mixta", "Repoblación", "Total"}},
      {"T501b",
       "501b. Regeneración por categoría de desarrollo. Porcentaje (%)",
       {"Categoría 1", "Categoría 2", "Categoría 3", "Categoría 4"}},
      {"T501c",
       "501c. Densidad de la regeneración en las categorías de desarrollo 1,2 y 3. Porcentaje (%)",
       {"Escasa", "Normal", "Abundante", "Muy abundante"}}};
  for (const Rege& r : rege) {
    QStringList clases = r.clases;
    const bool conTotal = clases.last() == "Total";
    if (conTotal) clases.removeLast();
    Cruce c{r.codigo, r.titulo, "Estrato", "Estrato", estratos, clases, kPorcentaje};
    c.total = conTotal;
    c.filaTotal = false;
    c.campoFiltro = "Especie";
    c.valoresFiltro = especies;
    t << porcentajes(cruzada(c, aleatorio(r.codigo, 0, 50, 0.2)), r.codigo, r.titulo);
  }
  // Shrub cover by species: presence, cover and mean height per stratum.
  Cruce c502{"T502",     "502. MATORRAL POR ESPECIE Y ESTRATO",
             "Estrato",  "Estrato",
             estratos,   {"Presencia (%)", "F.c.c. (%)", "Altura media (dm)"},
             kPorcentaje};
  c502.total = false;
  c502.filaTotal = false;
  c502.campoFiltro = "Especie";
  c502.valoresFiltro = kMatorral;
  c502.huecos = true;
  t << cruzada(c502, aleatorio("T502", 0, 80, 0.2));
  Cruce c502d{"T502d",   "502d. Matorral por especie en monte desarbolado",    "Especie",  "Especie",
              kMatorral, {"Presencia (%)", "F.c.c. (%)", "Altura media (dm)"}, kPorcentaje};
  c502d.total = false;
  c502d.filaTotal = false;
  t << cruzada(c502d, aleatorio("T502d", 1, 80));

  struct Suelo {
    const char *codigo, *titulo;
    QStringList clases;
    bool desarbolado;
  };
  const QVector<Suelo> suelos = {
      {"T503", "503. CLASE DE SUELO. PORCENTAJE (%)", {"Arenoso", "Franco", "Arcilloso", "Limoso"}, false},
      {"T503d",
       "503d. Clase de suelo en monte desarbolado. Porcentaje (%)",
       {"Arenoso", "Franco", "Arcilloso", "Limoso"},
       true},
      {"T514a", "514a. TIPO DE SUELO. PORCENTAJE (%)", {"Silíceo", "Calizo", "Yesoso", "Salino"}, false},
      {"T514b", "514b. REACCIÓN DEL SUELO. PORCENTAJE (%)", {"Ácido", "Neutro", "Básico"}, false},
      {"T514dTipo",
       "514d. Tipo de suelo en monte desarbolado. Porcentaje (%)",
       {"Silíceo", "Calizo", "Yesoso", "Salino"},
       true},
      {"T514dReaccion",
       "514d. Reacción del suelo en monte desarbolado. Porcentaje (%)",
       {"Ácido", "Neutro", "Básico"},
       true},
      {"T515", "515. CONTENIDO EN MATERIA ORGÁNICA. PORCENTAJE (%)", {"Bajo", "Medio", "Alto"}, false},
      {"T515d",
       "515d. Contenido de materia orgánica en monte desarbolado. Porcentaje (%)",
       {"Bajo", "Medio", "Alto"},
       true}};
  for (const Suelo& s : suelos) {
    Cruce c{s.codigo,
            s.titulo,
            s.desarbolado ? "Especie" : "Estrato",
            s.desarbolado ? "Especie" : "Estrato",
            s.desarbolado ? kMatorral : estratos,
            s.clases,
            kPorcentaje};
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(s.codigo, 0, 50, 0.1)), s.codigo, s.titulo);
  }
}

void consultas(const Provincia&, QVector<TablaResultado>& t) {
  // Look-up tables of property codes and fuel models.
  TablaResultado prop;
  prop.codigo = "CodigosPropiedad";
  prop.titulo = "CÓDIGOS DE PROPIEDAD";
  prop.campos << etiqueta("Codigo", "Código", 1, 900) << etiqueta("Descripcion", "Descripción", 2, 9000);
  const QStringList codigos = {"1", "2", "3", "4", "5"};
  for (int i = 0; i < kPropiedad.size(); ++i) prop.filas << QVariantList{codigos[i], kPropiedad[i]};
  t << prop;
  TablaResultado mod;
  mod.codigo = "ModCombustible";
  mod.titulo = "MODELOS DE COMBUSTIBLE";
  mod.campos << etiqueta("Modelo", "Modelo", 1, 900) << etiqueta("Grupo", "Grupo", 2, 1500)
             << etiqueta("Descripcion", "Descripción", 3, 8000);
  const QStringList grupos = {"Pastos",   "Pastos",   "Pastos",    "Matorral",  "Matorral",
                              "Matorral", "Matorral", "Hojarasca", "Hojarasca", "Hojarasca",
                              "Restos",   "Restos",   "Restos"};
  const QStringList descripciones = {"Pasto fino, seco y bajo que recubre completamente el suelo",
                                     "Pasto fino, seco y bajo con presencia de matorral o arbolado claro",
                                     "Pasto grueso, denso, seco y alto (más de 1 m)",
                                     "Matorral o plantación joven muy densa, de más de 2 m de altura",
                                     "Matorral denso y verde, de menos de 1 m de altura",
                                     "Parecido al modelo 5, con especies más inflamables",
                                     "Matorral de especies muy inflamables, de 0,5 a 2 m, bajo arbolado",
                                     "Bosque denso sin matorral; hojarasca compacta",
                                     "Parecido al modelo 8, con hojarasca menos compacta",
                                     "Bosque con gran cantidad de leña y árboles caídos",
                                     "Bosque claro o fuertemente aclarado; restos de poda o aclareo",
                                     "Predominio de los restos sobre el arbolado",
                                     "Grandes acumulaciones de restos gruesos y pesados"};
  for (int i = 0; i < grupos.size(); ++i)
    mod.filas << QVariantList{QString::number(i + 1), grupos[i], descripciones[i]};
  t << mod;
  // 516: fuel model by stratum.
  QStringList modelos;
  for (int i = 1; i <= 13; ++i) modelos << QStringLiteral("Modelo %1").arg(i);
  Cruce c516{"T516",     "516. MODELO DE COMBUSTIBLE POR ESTRATO. PORCENTAJE (%)",     "Estrato",
             "Estrato",  {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}, modelos,
             kPorcentaje};
  c516.filaTotal = false;
  t << porcentajes(cruzada(c516, aleatorio("T516", 0, 40, 0.5)), "T516", c516.titulo);
}

// Comparison of the two editions and indicator tables: rows by class, the two editions and
// their difference.
void comparacionesIndicadores(QVector<TablaResultado>& t) {
  const QStringList clases = kFormaciones;
  auto edicion = [&](const QString& codigo, const QString& titulo) {
    Cruce c{codigo, titulo, "Clase", "Clase", clases, {"VXA2", "VXA3"}};
    c.total = false;
    TablaResultado r = cruzada(c, aleatorio(codigo, 500, 90000));
    r.campos.insert(r.campos.size(), numero("Diferencia", "Diferencia", 4, kHa));
    for (QVariantList& f : r.filas) f << redondea(f[2].toDouble() - f[1].toDouble(), 2);
    t << r;
  };
  struct Comp {
    const char *codigo, *titulo;
  };
  const QVector<Comp> comparaciones = {
      {"T901", "901. COMPARACIÓN DE SUPERFICIES ENTRE EL VXA2 Y EL VXA3"},
      {"T902", "902. COMPARACIÓN DE LA SUPERFICIE ARBOLADA POR FORMACIÓN"},
      {"T903", "903. COMPARACIÓN DE LA SUPERFICIE POR USO"},
      {"T910May", "910. COMPARACIÓN DE PIES MAYORES"},
      {"T910Todos", "910. COMPARACIÓN DE TODOS LOS PIES"},
      {"T920", "920. COMPARACIÓN DE EXISTENCIAS: CANTIDAD DE PIES"},
      {"T921", "921. COMPARACIÓN DE EXISTENCIAS: ÁREA BASIMÉTRICA"},
      {"T922", "922. COMPARACIÓN DE EXISTENCIAS: VOLUMEN CON CORTEZA"},
      {"T924", "924. COMPARACIÓN DE EXISTENCIAS: CRECIMIENTO"},
      {"T933", "933. COMPARACIÓN DASOMÉTRICA: PIES POR HECTÁREA"},
      {"T934", "934. COMPARACIÓN DASOMÉTRICA: ÁREA BASIMÉTRICA POR HECTÁREA"},
      {"T935", "935. COMPARACIÓN DASOMÉTRICA: VOLUMEN POR HECTÁREA"},
      {"T936", "936. COMPARACIÓN DASOMÉTRICA: CRECIMIENTO POR HECTÁREA"},
      {"T937", "937. COMPARACIÓN DASOMÉTRICA: DIÁMETRO MEDIO"},
      {"T938", "938. COMPARACIÓN DASOMÉTRICA: ALTURA MEDIA"},
      {"T943", "943. COMPARACIÓN DENDROMÉTRICA: CALIDAD"},
      {"T944", "944. COMPARACIÓN DENDROMÉTRICA: FORMA DE CUBICACIÓN"},
      {"T945", "945. COMPARACIÓN DENDROMÉTRICA: ALTURA POR CALIDAD"},
      {"T946", "946. COMPARACIÓN DENDROMÉTRICA: ALTURA POR FORMA"},
      {"T947", "947. COMPARACIÓN DE LA REGENERACIÓN"},
      {"T948", "948. COMPARACIÓN DEL MATORRAL"},
      {"T2001", "2001. COMPARACIÓN DE LA SUPERFICIE FORESTAL ARBOLADA POR ESTRATO"},
      {"T3001", "3001. COMPARACIÓN DE LAS EXISTENCIAS POR ESTRATO"}};
  for (const Comp& c : comparaciones) edicion(c.codigo, c.titulo);
  const QStringList criterios = {"11", "12", "13", "14", "15", "16", "17",  "18", "18p", "21",
                                 "22", "23", "24", "31", "32", "33", "33b", "34", "41",  "42",
                                 "43", "44", "45", "46", "51", "61", "62",  "63", "64"};
  for (const QString& n : criterios) {
    const QString numeroCriterio = QString(n).remove(QRegularExpression("[a-z]"));
    edicion("Criterio" + n,
            QStringLiteral("Indicador %1.%2. INDICADOR PANEUROPEO DE GESTIÓN FORESTAL SOSTENIBLE")
                .arg(numeroCriterio.left(1), numeroCriterio.mid(1)));
  }
}

}  // namespace

QVector<TablaResultado> tablasResultado(const Provincia& provincia) {
  QVector<TablaResultado> t;
  fisiografia(provincia, t);
  vegetacion(provincia, t);
  existencias(provincia, t);
  regeneracionSuelos(provincia, t);
  consultas(provincia, t);
  comparacionesIndicadores(t);
  return t;
}

}  // namespace muestra
