#pragma once

// What the look-up windows share: a modeless top-level window in the tool-tip colour with one
// result grid, which takes over status panels 2 to 4 while it is open and gives them back when it
// closes. It opens wide enough for its table (within the screen) and Escape closes it. Each
// look-up only gives its caption, sizes, table code and the layout after its load.

#include <QString>
#include <QWidget>
#include <cstdint>

class TablaVXA3;

class VentanaReferencia : public QWidget {
  Q_OBJECT

 public:
  struct Diseno {
    const char* nombre;            // a catalogued name; the caption is the catalogue's
    int ancho, alto;               // outer size, twips
    int left, top, width, height;  // the grid, twips
    QString codTabla;
    bool centradaEnPantalla;  // else on the main window
  };

  TablaVXA3* grdDatos() const { return grdDatos_; }

 protected:
  explicit VentanaReferencia(const Diseno& diseno, QWidget* parent = nullptr);
  // Runs the load (constructors of the look-ups call it once they are built).
  void Carga();
  // The layout values after a successful load.
  virtual void AjustaRejilla() = 0;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Centra();
  void AjustaAlContenido();

  Diseno diseno_;
  TablaVXA3* grdDatos_;
  QString TextoPanel2, TextoPanel3, TextoPanel4;
  bool descargada_ = false;
};

// The system's tool-tip background colour, as the grid takes colours (system colour code).
inline constexpr int32_t kColorFondoInfo = static_cast<int32_t>(0x80000018u);
