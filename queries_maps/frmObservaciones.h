#pragma once

// The note on the plot search method: a small modeless window over the main window that keeps
// the status panels 2 to 4 it found and gives them back when it closes.

#include <QString>
#include <QWidget>

class QLabel;

class frmObservaciones : public QWidget {
  Q_OBJECT
 public:
  explicit frmObservaciones(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QString paneles_[3];
  bool centrada_ = false;
  bool descargada_ = false;
};
