#pragma once

// A panel of options taller than its place: a fixed viewport clips a content panel that its two
// scroll bars move (the content's top is minus the vertical value, its left minus the horizontal
// one). Sizes are in twips as designed; the bars keep their designed ranges and steps, so the
// content moves by 500 twips a step whatever its height.

#include <QWidget>

class QScrollBar;

class PanelOpciones : public QWidget {
  Q_OBJECT

 public:
  // sufijo names the parts: picMainPanel<sufijo>, picScrollPanel<sufijo>, VScroll<sufijo>,
  // HScroll<sufijo>. altoContenido is the content's height in twips.
  PanelOpciones(const QString& sufijo, int altoContenido, QWidget* parent = nullptr);

  // Where the options go.
  QWidget* Contenido() const { return contenido_; }
  QScrollBar* Vertical() const { return vertical_; }
  QScrollBar* Horizontal() const { return horizontal_; }

  // Fits the bars to the content (each shown only when the content does not fit that way) and
  // scrolls so that visible lies in view with a margin.
  void AjustaBarras(QWidget* visible);
  // The keep-in-view step alone.
  void AseguraVisible(QWidget* opcion);

  // Offsets of the content, twips (0 or negative).
  int TopContenido() const { return top_; }
  int LeftContenido() const { return left_; }

 private:
  void PonTop(int twips);
  void PonLeft(int twips);

  QWidget* contenido_;
  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  int anchoContenido_;
  int altoContenido_;
  int top_ = 0;
  int left_ = 0;
};
