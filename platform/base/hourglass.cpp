/*
 * Each guard pushes one wait cursor on Qt's override stack and pops it when destroyed, while a
 * counter follows the nesting.
 */
#include "platform/base/hourglass.h"

#include <QApplication>
#include <QCursor>

namespace {
int g_depth = 0;
}

Hourglass::Hourglass() {
  ++g_depth;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass() {
  --g_depth;
  QApplication::restoreOverrideCursor();
}

int Hourglass::depth() { return g_depth; }

void DoEvents() { QApplication::processEvents(); }
