#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The welcome window, the first the updater shows.
class Ayuda : public QWidget {
  Q_OBJECT

 public:
  explicit Ayuda(QWidget* parent = nullptr);

 private slots:
  void Command1_Click();

 private:
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Command1;
};
