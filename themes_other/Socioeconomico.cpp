#include "themes_other/Socioeconomico.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <cmath>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"

namespace {

const QString kPanelSuperficie = QStringLiteral("Sup. forestal/habitante/tér. municipal");
const QString kConsultaPersonas = QStringLiteral("SELECT * FROM PersonasOcupadas ORDER BY Orden");

// A sector's value as the chart shows it: a whole number, halves to the even neighbour; a Null
// or a text that is not a number counts as 0.
QString Entero(const QVariant& v) {
  bool ok = false;
  const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
  return QString::number(ok ? static_cast<long long>(std::nearbyint(d)) : 0LL);
}

// A caption wider than the option goes onto two lines at the last blank that lets the first
// line fit (an option draws no wrapped text of its own); the words stay as they are.
void PartePorUnBlanco(QRadioButton* o) {
  const QFontMetrics fm(o->font());
  const int sitio = o->width() - o->sizeHint().width() + fm.horizontalAdvance(o->text());
  const QString texto = o->text();
  if (fm.horizontalAdvance(texto) <= sitio) return;
  for (qsizetype i = texto.lastIndexOf(QLatin1Char(' ')); i > 0;
       i = texto.lastIndexOf(QLatin1Char(' '), i - 1)) {
    if (fm.horizontalAdvance(texto.left(i)) <= sitio) {
      o->setText(texto.left(i) + QLatin1Char('\n') + texto.mid(i + 1));
      return;
    }
  }
}

}  // namespace

Socioeconomico::Socioeconomico(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Socioeconomico, parent) {
  PonVistaPreviaTeclado(false);
  resize(11880 / 15, 7800 / 15);
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("SOCIOECONÓMICO"));
  Coloca(Titulo1, 225, 30, 3990, 495);

  FrameIndicador = CreaMarco(QStringLiteral("FrameIndicador"), QStringLiteral("Indicadores"));
  Coloca(FrameIndicador, 225, 660, 3990, 2115);
  OptSuperficie = CreaOpcion(QStringLiteral("OptSuperficie"),
                             QStringLiteral("Superficie forestal arbolada por habitante y término municipal"),
                             FrameIndicador);
  OptPersonas = CreaOpcion(QStringLiteral("OptPersonas"),
                           QStringLiteral("Personas ocupadas por sector de actividad"), FrameIndicador);
  OptIndustrias =
      CreaOpcion(QStringLiteral("OptIndustrias"), QStringLiteral("Industrias forestales"), FrameIndicador);
  int top = 360;
  for (QRadioButton* o : {OptSuperficie, OptPersonas, OptIndustrias}) {
    Coloca(o, 120, top, 3780, 495);
    PartePorUnBlanco(o);
    top += 600;
  }

  // The frame line around the lower grid, behind it.
  Shape2 = new QFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setStyleSheet(QStringLiteral("#Shape2 { border: 1px solid white; background: transparent; }"));
  Coloca(Shape2, 240, 2910, 3990, 3885);

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  Coloca(grdDatos, 4455, 30, 7365, 2955);

  // The chart as designed: its title, axis titles and the four sectors as series.
  MSChart = new Chart(this);
  MSChart->setObjectName(QStringLiteral("MSChart"));
  MSChart->setTitleText(QStringLiteral("PERSONAS OCUPADAS POR SECTOR DE ACTIVIDAD"));
  MSChart->setCategoryAxisTitle(QStringLiteral("Sector de Actividad"));
  MSChart->setValueAxisTitle(QStringLiteral("Número de Personas "));
  MSChart->setShowLegend(true);
  MSChart->setRowCount(1);
  MSChart->setColumnCount(4);
  const char* const sectores[] = {"Agricultura", "Industria", "Construcción", "Servicios"};
  for (int c = 1; c <= 4; ++c) {
    MSChart->setColumn(c);
    MSChart->setColumnLabel(QString::fromUtf8(sectores[c - 1]));
  }
  Coloca(MSChart, 240, 2910, 11295, 4215);

  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos2, 300, 2970, 3870, 4560);

  setTabOrder(OptSuperficie, OptPersonas);
  setTabOrder(OptPersonas, OptIndustrias);
  setTabOrder(OptIndustrias, grdDatos);
  setTabOrder(grdDatos, grdDatos2);

  ConectaOpcion(OptSuperficie, [this] { OpcionSuperficie(); });
  ConectaOpcion(OptPersonas, [this] { OpcionPersonas(); });
  ConectaOpcion(OptIndustrias, [this] { OpcionIndustrias(); });
}

void Socioeconomico::InicializaAmbito() {
  // The option handlers trap their own errors; anything else goes to the window's box too.
  try {
    BarraEstado::PonTexto(2, QStringLiteral("Ámbito Socioeconómico"));
    BarraEstado::PonTexto(3, QString());
    BarraEstado::PonTexto(4, QString());
    Globales::ConsultaActual.clear();
    grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
    grdDatos->setVisible(false);
    grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
    if (OptSuperficie->isChecked())
      OpcionSuperficie();
    else if (OptIndustrias->isChecked())
      OpcionIndustrias();
    else if (OptPersonas->isChecked())
      OpcionPersonas();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void Socioeconomico::OpcionSuperficie() {
  EjecutaCarga([this] {
    Shape2->setVisible(true);
    BarraEstado::PonTexto(3, kPanelSuperficie);
    AbreMapa(411);
    grdDatos->setVisible(false);
    MSChart->setVisible(false);
    DoEvents();
    if (CargaTabla(grdDatos2, QStringLiteral("Municipios")) == 0) {
      BarraEstado::PonTexto(4, grdDatos2->TituloCaption());
      grdDatos2->setAjusteTabla(11);
      grdDatos2->setVisible(true);
    }
  });
}

void Socioeconomico::OpcionPersonas() {
  EjecutaCarga([this] {
    Shape2->setVisible(false);
    grdDatos2->setVisible(false);
    DoEvents();
    if (CargaTabla(grdDatos, QStringLiteral("PersonasOcupadas")) != 0) {
      // No table, no chart: an earlier drawing would pass for this table's.
      MSChart->setVisible(false);
      return;
    }
    BarraEstado::PonTexto(3, grdDatos->TituloCaption());
    grdDatos->setAnchoPrimeraColumna(400);
    grdDatos->setAjusteTabla(6);
    grdDatos->setVisible(true);
    LlenaGrafico();
  });
}

void Socioeconomico::LlenaGrafico() {
  MSChart->setVisible(false);
  Globales::ConsultaActual = kConsultaPersonas;
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs, Globales::ConsultaActual);
  if (rs.eof()) return;
  rs.moveLast();
  // The four sectors are the third to the sixth field; all are read before the first is drawn,
  // so the chart is never left half-filled.
  std::array<QString, 4> valores;
  for (int c = 1; c <= 4; ++c) valores[c - 1] = Entero(rs.value(c + 1));
  rs.close();
  MSChart->setChartType(Chart::kBar2d);
  for (int c = 1; c <= 4; ++c) {
    MSChart->setColumn(c);
    MSChart->setRow(1);
    MSChart->setData(valores[c - 1]);
  }
  MSChart->setVisible(true);
}

void Socioeconomico::OpcionIndustrias() {
  EjecutaCarga([this] {
    Shape2->setVisible(false);
    MSChart->setVisible(false);
    grdDatos2->setVisible(false);
    DoEvents();
    if (CargaTabla(grdDatos, QStringLiteral("T430")) != 0) {
      msg::show(QStringLiteral("No existen datos de Industrias Forestales."), msg::Icon::Exclamation,
                QStringLiteral("VXA3"));
      return;
    }
    BarraEstado::PonTexto(3, grdDatos->TituloCaption());
    grdDatos->setAnchoPrimeraColumna(520);
    grdDatos->setAjusteTabla(5);
    grdDatos->setCombinaCeldas(3);
    grdDatos->setCombinaColumna(0, true);
    grdDatos->setVisible(true);
  });
}
