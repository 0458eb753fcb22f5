#pragma once

// A column-choice array of check boxes inside a frame: box i is named "<nombre>(i)", white text,
// one under the other from top, every alto twips.

#include <QAbstractButton>
#include <QCheckBox>
#include <QList>
#include <QStringList>
#include <algorithm>

#include "themes_physical/FormularioAmbito.h"

// A box or option takes the clicks on its mark and its text only: no wider than those.
inline void AjustaAlTexto(QAbstractButton* b) {
  b->resize(std::min(b->width(), b->sizeHint().width()), b->height());
}

inline QList<QCheckBox*> CreaCasillas(QWidget* marco, const QString& nombre, const QStringList& captions,
                                      bool marcadas, int left, int top, int alto, int ancho) {
  QList<QCheckBox*> l;
  for (int i = 0; i < captions.size(); ++i) {
    auto* c = new QCheckBox(captions[i], marco);
    c->setObjectName(QStringLiteral("%1(%2)").arg(nombre).arg(i));
    c->setChecked(marcadas);
    c->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    FormularioAmbito::Coloca(c, left, top + i * alto, ancho, 240);
    AjustaAlTexto(c);
    l << c;
  }
  return l;
}
