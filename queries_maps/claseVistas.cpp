/*
 * Keeps one map view, its raster and the marked polygons in step on a drawing surface. GeneraVista
 * has to come first, since the other methods that use the view raise error 91 without it; Escala
 * then ties the view to a device and gives the raster the same extent and pixel size. Marking a
 * label fills two lists: ColRecintos serves redrawing and look-ups, gRecintosActivos only the area
 * sum. Many methods end with DoEvents, so other handlers may run before they return.
 */
#include "queries_maps/claseVistas.h"

#include <QFileInfo>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "queries_maps/ClaseMapa.h"

namespace {
const QString kSource = QStringLiteral("claseVistas");

void requireVista(const claseVistas& v) {
  if (!v.Vista) throw RunTimeError(91, kSource, QStringLiteral("Variable de objeto no establecida"));
}
}  // namespace

// Examples: "7" and "0007" both become "007", "1234" stays, and "-5" becomes "-005". Text that is
// no number comes back as it was, blanks included.
QString FormatoRecinto(const QString& texto) {
  const QString t = texto.trimmed();
  // The usual case, plain digits, needs no locale (which is slow to ask for per polygon).
  if (!t.isEmpty() &&
      std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
    // Stops before the last character, so "000" keeps one zero to pad from.
    qsizetype cero = 0;
    while (cero + 1 < t.size() && t[cero] == QLatin1Char('0')) ++cero;
    return t.mid(cero).rightJustified(3, QLatin1Char('0'));
  }
  bool ok = false;
  // The user's locale has the first word and the C locale the second. Where the comma is the
  // decimal sign, "12,6" is read as 12.6, rounded to 13 and written "013".
  double v = QLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return texto;
  const long long n = std::llround(v);
  const QString digits = QString::number(std::llabs(n)).rightJustified(3, QLatin1Char('0'));
  return n < 0 ? QStringLiteral("-") + digits : digits;
}

claseVistas::claseVistas() = default;

// Releases the polygons first, then the raster, then the view. Left to the member order, the view
// would go before the raster.
claseVistas::~claseVistas() {
  ColRecintos.clear();
  gRecintosActivos.clear();
  Ecw.reset();
  Vista.reset();
}

// A false result may still leave Vista set, when the error comes after the view was created, so
// callers must test the result and not the pointer.
bool claseVistas::GeneraVista(xgeo::Composition& compos, const std::shared_ptr<xgeo::Map>& mapa) {
  try {
    Vista = compos.createView();
    Vista->attachMap(mapa);
    double x1, y1, x2, y2;
    mapa->ExtensionMapa(x1, y1, x2, y2);
    Vista->Extension(x1, y1, x2, y2);
    Vista->setMode(0);
  } catch (const RunTimeError&) {
    DoEvents();
    return false;
  }
  DoEvents();
  return true;
}

// The previous raster is replaced even when the name is empty. A missing or undecodable file costs
// only a message and the map goes on without a background; other errors reach the caller.
void claseVistas::AnadeImagen(const QString& sNomImg) {
  try {
    Ecw = std::make_shared<xecw::Image>();
    if (sNomImg.isEmpty()) return;
    if (QFileInfo(caseless::resolve(sNomImg)).isFile()) {
      try {
        Ecw->setURL(sNomImg);
      } catch (const RunTimeError& e) {
        if (e.number() != xecw::Image::kUnreadable) throw;
        // A raster this system cannot decode (an ECW without its driver) must not cost the map.
        msg::show(QStringLiteral("¡ No se puede leer la foto: ") + sNomImg + QStringLiteral(" !"),
                  msg::Icon::Information);
      }
    } else {
      msg::show(QStringLiteral("¡ No se encuentra la foto: ") + sNomImg + QStringLiteral(" !"),
                msg::Icon::Information);
    }
  } catch (const RunTimeError& e) {
    throw e.reraised();
  }
}

// Having no raster counts as success; false means that an error was raised while the extents were
// being set.
bool claseVistas::PonExtensionImagen(QWidget* hwnd) {
  try {
    if (Ecw && !Ecw->URL().isEmpty()) {
      requireVista(*this);
      // Without a window (a printer view) the raster fills the view's own device.
      const QSize size = hwnd ? Ecw->clientSize(hwnd) : Vista->deviceRect().size();
      double x1, y1, x2, y2;
      Vista->ExtensionVisible(x1, y1, x2, y2);
      Ecw->setMapWindow(x1, y1, x2, y2);
      Ecw->setDeviceWindow(0, 0, size.width(), size.height());
    }
  } catch (const RunTimeError&) {
    return false;
  }
  return true;
}

// The window, when given, decides the size, but hDC is the device bound in both cases.
void claseVistas::Escala(QWidget* hwnd, maps::DeviceContext* hDC) {
  try {
    requireVista(*this);
    QSize size;
    if (hwnd) {
      size = Ecw ? Ecw->clientSize(hwnd) : hwnd->size();
    } else if (hDC) {
      const QSizeF s = hDC->scaleSize();
      size = QSize(int(std::lround(s.width())), int(std::lround(s.height())));
    }
    Vista->bindDevice(hDC, QRect(QPoint(0, 0), size));
    // The visible extent is read only after the device is bound and the transformation defined, so
    // that the raster covers the same ground as the view at the new size.
    Vista->DefineTrf();
    double x1, y1, x2, y2;
    Vista->ExtensionVisible(x1, y1, x2, y2);
    if (Ecw && !Ecw->URL().isEmpty()) {
      Ecw->setMapWindow(x1, y1, x2, y2);
      Ecw->setDeviceWindow(0, 0, size.width(), size.height());
    }
  } catch (const RunTimeError& e) {
    DoEvents();
    throw e.reraised();
  }
  DoEvents();
}

// Shared step of the two public marking methods, which add the DoEvents. BuscaEtiqueta starts the
// search and BuscaSiguiente carries it on until null, so several features with one label are all
// marked and outlined at once.
bool claseVistas::MarcaEtiqueta(ClaseMapa& clmapa, long& idM, QString& sRecinto) {
  bool ok = false;
  try {
    requireVista(*this);
    if (Vista->IdTema(QStringLiteral("MAPA"), idM) && clmapa.Mapa) {
      sRecinto = FormatoRecinto(sRecinto);
      xgeo::FeaturePtr f = clmapa.Mapa->BuscaEtiqueta(idM, sRecinto);
      ok = f != nullptr;
      while (f) {
        gRecintosActivos.append(f);
        ColRecintos.append(f);
        Vista->drawOutline(*f);
        f = clmapa.Mapa->BuscaSiguiente();
      }
    }
  } catch (const RunTimeError&) {
    ok = false;
  }
  return ok;
}

bool claseVistas::AnnadeRecintoEtiq(ClaseMapa& clmapa, long& idM, QString& sRecinto) {
  const bool ok = MarcaEtiqueta(clmapa, idM, sRecinto);
  DoEvents();
  return ok;
}

int claseVistas::AnnadeRecintosEtiq(ClaseMapa& clmapa, long& idM, const QStringList& etiquetas) {
  int marcadas = 0;
  // Each label is copied because MarcaEtiqueta rewrites its argument; the caller's list stays as
  // it was. A label listed twice is marked and counted twice.
  for (QString e : etiquetas) marcadas += MarcaEtiqueta(clmapa, idM, e) ? 1 : 0;
  DoEvents();
  return marcadas;
}

int claseVistas::DameNRecintos() const { return ColRecintos.size(); }

// Positions below 1 throw error 9, while positions past the end give an empty string.
QString claseVistas::DameEtiquetaRecinto(int iRecinto) const {
  if (iRecinto < 1) {
    DoEvents();
    throw RunTimeError(9, kSource, QStringLiteral("El subíndice está fuera del intervalo")).reraised();
  }
  DoEvents();
  return iRecinto <= ColRecintos.size() ? ColRecintos[iRecinto - 1]->ContenidoEtiq() : QString();
}

// Compares the text exactly, without FormatoRecinto: "7" does not find a polygon labelled "007".
bool claseVistas::ExisteRecinto(const QString& sEtiqueta) const {
  bool found = false;
  for (const auto& f : ColRecintos)
    if (f->ContenidoEtiq() == sEtiqueta) {
      found = true;
      break;
    }
  DoEvents();
  return found;
}

// Leaves gRecintosActivos alone, so a later SupRecintos still counts these polygons.
void claseVistas::QuitaTodosRecintos() {
  ColRecintos.clear();
  DoEvents();
}

// Reading the total also empties the list: a second call with no marking in between returns 0. A
// polygon marked twice counts twice.
double claseVistas::SupRecintos() {
  double total = 0;
  for (const auto& f : gRecintosActivos) total += f->Superficie();
  gRecintosActivos = {};
  return total;
}

void claseVistas::DibujaRecintos() {
  requireVista(*this);
  Vista->EstiloLinea(0, 1, QColor(0, 0, 255));
  for (const auto& f : ColRecintos) Vista->drawOutline(*f);
}

// A null polygon paints nothing, but the green fill style is set on the view all the same.
void claseVistas::PintaRecinto(const xgeo::FeaturePtr& R) {
  requireVista(*this);
  Vista->setFillStyle(0, QColor(0, 255, 0));
  if (R) Vista->fillFeature(*R);
}
