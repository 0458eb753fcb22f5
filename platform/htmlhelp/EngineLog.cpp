/*
 * Silences the debug and info messages of one logging category, once per process however often it
 * is called.
 */
#include "platform/htmlhelp/EngineLog.h"

#include <QLoggingCategory>

namespace htmlhelp {

void quietEngineLog() {
  static bool done = false;
  if (done) return;
  done = true;
  QLoggingCategory::setFilterRules(
      QStringLiteral("qt.webenginecontext.debug=false\n"
                     "qt.webenginecontext.info=false"));
}

}  // namespace htmlhelp
