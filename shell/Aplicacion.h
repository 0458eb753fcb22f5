#pragma once

// The viewer's start-up and end: owns the single-instance lock and the shell's windows, and
// knows how the program ends (tests replace the end with their own).

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class frmentrada;
class frmProvincia;
class MDIFormGeneral;
class InstanciaUnica;

class Aplicacion : public QObject {
  Q_OBJECT

 public:
  struct Opciones {
    QString carpetaPrograma;    // empty: the folder of the running program
    QString archivoBloqueo;     // empty: "41vxa3.lock" in the user's runtime folder
    std::function<void()> fin;  // empty: leave the event loop
  };

  explicit Aplicacion(Opciones opciones = {});
  ~Aplicacion() override;

  // Registers the shell's windows and the stand-ins of the windows not built yet.
  static void RegistraVentanas();

  // Loads the entry screen. False when the program is to end at once (another instance runs).
  bool Inicia();

  const QString& CarpetaPrograma() const { return carpetaPrograma_; }
  frmentrada* Entrada() const;
  frmProvincia* Provincia() const;
  // The main window; loaded (hidden) on the first call with crear.
  MDIFormGeneral* Principal(bool crear = false);
  // True once the main window was shown.
  bool PrincipalMostrada() const { return principalMostrada_; }
  void MarcaPrincipalMostrada() { principalMostrada_ = true; }

  // Shows the data-location window, loading it afresh.
  void MuestraProvincia();
  // The whole shutdown: unloads the main window (children first), then ends.
  void Salir();
  // Ends the program at once.
  void Termina();
  bool Terminada() const { return terminada_; }

  // The lock of this instance; false when another running instance holds it.
  bool TomaBloqueo();

  static Aplicacion* Actual();

 private:
  Opciones opciones_;
  QString carpetaPrograma_;
  std::unique_ptr<InstanciaUnica> bloqueo_;
  QPointer<frmentrada> entrada_;
  QPointer<frmProvincia> provincia_;
  QPointer<MDIFormGeneral> principal_;
  bool principalMostrada_ = false;
  bool terminada_ = false;
};
