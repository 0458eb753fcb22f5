/*
 * Holds one map, its composition and a collection of views found by name. CreaMapa must succeed
 * before CreaVista, which builds each view from both the composition and the map.
 * CopiaRecintosaImpresion then carries the polygons marked in the screen view over to the print
 * view.
 */
#include "queries_maps/ClaseMapa.h"

#include <QSet>

#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "queries_maps/claseVistas.h"

namespace {
// Keys into the view collection: CopiaRecintosaImpresion finds its two views only if they were
// added under exactly these names.
const QString kVistaPantalla = QStringLiteral("Rerazer");
const QString kVistaImpresion = QStringLiteral("Impresion");
}  // namespace

ClaseMapa::ClaseMapa() : factory_(std::make_unique<xgeo::Factory>()) {}

ClaseMapa::~ClaseMapa() {
  // The views go first: they hold features of the map.
  if (vistas_) vistas_->Clear();
  // Released by hand so that the order does not depend on how the members are declared.
  vistas_.reset();
  Mapa.reset();
  composition_.reset();
}

ColeccionVistas& ClaseMapa::ColVistas() {
  if (!vistas_) vistas_ = std::make_unique<ColeccionVistas>();
  return *vistas_;
}

// Has three outcomes: false after a message for an empty name, true on success, and an exception
// when the map cannot be opened or made.
bool ClaseMapa::CreaMapa(const QString& sNomMapaDDM) {
  if (sNomMapaDDM.isEmpty()) {
    msg::show(QStringLiteral("¡ No se encuentran mapas DMM: ") + sNomMapaDDM + QStringLiteral(" !\r\n"),
              msg::Icon::Information, QStringLiteral("Talvix"));
    DoEvents();
    return false;
  }
  try {
    auto contents = factory_->openContents(sNomMapaDDM);
    auto mapa = factory_->createMap();
    mapa->setContents(std::move(contents));
    // Assigned only once the contents are open, so a file that fails to open leaves the previous
    // map in place.
    Mapa = std::move(mapa);
    composition_ = factory_->createComposition();
  } catch (const RunTimeError& e) {
    DoEvents();
    throw e.reraised();
  }
  DoEvents();
  return true;
}

bool ClaseMapa::CreaVista(int nPos, const QString& sNombreVista, const QString& sNomImg, QWidget* hwnd,
                          maps::DeviceContext* hDC) {
  (void)nPos;
  bool ok = false;
  try {
    // Thrown inside the try on purpose: a missing map ends in the catch below, logged and answered
    // with false.
    if (!composition_ || !Mapa)
      throw RunTimeError(91, QStringLiteral("ClaseMapa"),
                         QStringLiteral("Variable de objeto no establecida"));
    auto vista = std::make_unique<claseVistas>();
    if (vista->GeneraVista(*composition_, Mapa)) {
      vista->AnadeImagen(sNomImg);
      // Add takes ownership of the view, so a plain pointer is kept for the Escala call that
      // follows.
      claseVistas* v = vista.get();
      ColVistas().Add(std::move(vista), sNombreVista);
      v->Escala(hwnd, hDC);
      ok = true;
    }
  } catch (const RunTimeError& e) {
    // Silent to the user: false tells the caller the view was not made.
    qWarning("ClaseMapa: view %s not made: %s", qUtf8Printable(sNombreVista), e.what());
    ok = false;
  }
  DoEvents();
  return ok;
}

void ClaseMapa::QuitaVista(const QString& sNombreVista) {
  try {
    ColVistas().Remove(sNombreVista);
  } catch (const RunTimeError& e) {
    throw e.reraised();
  }
}

void ClaseMapa::CopiaRecintosaImpresion() {
  try {
    claseVistas& pantalla = ColVistas().Item(kVistaPantalla);
    long idM = 0;
    // Nothing is copied when the screen view has no Vista or no "MAPA" theme.
    if (pantalla.Vista && pantalla.Vista->IdTema(QStringLiteral("MAPA"), idM)) {
      claseVistas& impresion = ColVistas().Item(kVistaImpresion);
      // One pass over each list: a search per polygon made a large selection slow to print.
      QSet<QString> yaMarcadas;
      for (const auto& f : impresion.ColRecintos) yaMarcadas.insert(f->ContenidoEtiq());
      QStringList faltan;
      for (const auto& f : pantalla.ColRecintos) {
        const QString etiqueta = f->ContenidoEtiq();
        if (!yaMarcadas.contains(etiqueta)) {
          // Also drops repeats within the screen list: with A and B already in print and B, C, C
          // on screen, faltan ends up holding a single C.
          yaMarcadas.insert(etiqueta);
          faltan << etiqueta;
        }
      }
      impresion.AnnadeRecintosEtiq(*this, idM, faltan);
    }
  } catch (const RunTimeError& e) {
    DoEvents();
    throw e.reraised();
  }
  DoEvents();
}
