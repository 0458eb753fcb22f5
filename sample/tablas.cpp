#include "sample/tablas.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "sample/azar.h"
#include "sample/tablas_comun.h"

namespace muestra {
namespace {

using namespace tablas;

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
  // 116: the strata of the province; a stratum of two species has a row for each, and the
  // grid joins the repeated cells of the stratum, its formation, its name, its area and plots.
  {
    TablaResultado s;
    s.codigo = "T116";
    s.titulo = "116. ESTRATOS DEL VXA3";
    s.campos << etiqueta("Estrato", "Estrato", 1, 800) << etiqueta("Formacion", "Formación", 2, 2600)
             << etiqueta("Descripcion", "Descripción", 3, 4200) << etiqueta("Especie", "Especie", 4, 2400)
             << etiqueta("Fcc", "Fcc", 5, 1000) << numero("Superficie", "Superficie (ha)", 6, kHa)
             << numero("Parcelas", "Nº de parcelas", 7, kEntero, "LONG");
    const QHash<QString, QStringList> especiesEstrato = {
        {"05", {"Pinus pinaster", "Pinus halepensis"}},
        {"06", {"Eucalyptus camaldulensis", "Eucalyptus globulus"}},
        {"08", {"Populus alba", "Fraxinus angustifolia"}},
        {"09", {"Quercus faginea", "Arbutus unedo"}},
        {"10", {"Juniperus phoenicea", "Juniperus oxycedrus"}}};
    for (const EstratoDef& e : p.estratos) {
      double sup = 0;
      int parcelas = 0;
      for (const Recinto& r : p.recintos)
        if (r.estrato == e.codigo) sup += r.superficieHa;
      for (const Parcela& pc : p.parcelas)
        if (pc.estrato == e.codigo && pc.tipo == "1") ++parcelas;
      const Especie* esp = p.especie(e.especie);
      const QStringList especies = especiesEstrato.value(e.codigo, {esp ? esp->cientifico : QString()});
      const QString fcc = e.codigo == "01" ? "< 40 %" : e.codigo == "02" ? ">= 40 %" : ">= 5 %";
      for (const QString& especie : especies)
        s.filas.append({e.codigo, kFormaciones[formacionDeEstrato(e.codigo)], e.descripcion, especie, fcc,
                        redondea(sup, 2), parcelas});
    }
    t << s;
    // The strata of the previous edition, for the comparisons.
    TablaResultado v2;
    v2.codigo = "T116VXA2";
    v2.titulo = "116. ESTRATOS DEL VXA2";
    v2.campos << etiqueta("Estrato", "Estrato", 1, 800) << etiqueta("Descripcion", "Descripción", 2, 5200)
              << numero("Superficie", "Superficie (ha)", 3, kHa);
    const QStringList antiguos = {"Encinares",     "Alcornocales", "Pinares de pino piñonero",
                                  "Otros pinares", "Eucaliptales", "Riberas y otras frondosas"};
    for (int i = 0; i < antiguos.size(); ++i)
      v2.filas.append({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), antiguos[i],
                       redondea(5000 + 120000 * Azar::hash01(i, 1162), 2)});
    t << v2;
  }
}

void existencias(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList estratos = codigosEstrato(p);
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
}

void regeneracionSuelos(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  const QStringList estratos = codigosEstrato(p);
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

}  // namespace

QVector<TablaResultado> tablasResultado(const Provincia& provincia) {
  QVector<TablaResultado> t;
  fisiografia(provincia, t);
  vegetacion(provincia, t);
  existencias(provincia, t);
  tablas::tablasExistenciasArborea(provincia, t);
  regeneracionSuelos(provincia, t);
  tablas::tablasEstructuraRegeneracion(provincia, t);
  tablas::tablasOtrosAmbitos(provincia, t);
  tablas::tablasComparacion(provincia, t);
  tablas::tablasIndicadores(provincia, t);
  tablas::tablasTecnico(provincia, t);
  return t;
}

}  // namespace muestra
