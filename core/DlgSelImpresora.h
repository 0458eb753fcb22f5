#pragma once

#include <QDialog>
#include <QString>

class RunTimeError;

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

// The program's one printer: what the print commands draw on and the dialog sets up.
QPrinter& Impresora();
// The PDF file the PDF printer writes (chosen anew each time that printer is picked).
void FijaCarpetaPdf(const QString& carpeta);  // tests; empty: the user's documents folder

// Shows the printer dialog; True when "Imprimir" was pressed, and then TextoLibre receives the
// free text (otherwise it is left as it was).
bool SeleccionaImpresora(QString& TextoLibre);

class DlgSelImpresora : public QDialog {
  Q_OBJECT
 public:
  explicit DlgSelImpresora(QWidget* parent = nullptr);

  bool DameVariables(QString& TextoLibre) const;
  bool DameRetorno() const { return aceptado_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void eligeImpresora(int indice);
  void eligePapel(int indice);
  void eligeOrientacion(int indice);
  void muestraError(const RunTimeError& error);

  QComboBox* cbImpresoras_;
  QComboBox* cbPapel_;
  QComboBox* cbOrientacion_;
  QLineEdit* txtLibre_;
  QToolButton* btnImprimir_;
  QToolButton* btnCancelar_;
  QLabel* imgPortrait_;
  QLabel* imgLandscape_;
  bool aceptado_ = false;
  int indiceImpresora_ = 0;
};
