/*
 * Resolves paths against three folders fixed by build macros; an empty relative path gives the
 * folder itself.
 */
#include "tests/support/test_paths.h"

#include <QDir>

namespace testpaths {
namespace {
// QDir::filePath returns an absolute path unchanged, ignoring the base.
QString join(const char* base, const QString& relative) {
  return relative.isEmpty() ? QString::fromUtf8(base) : QDir(QString::fromUtf8(base)).filePath(relative);
}
}  // namespace

QString testData(const QString& relative) { return join(VXA_TESTDATA_DIR, relative); }
QString programDir(const QString& relative) { return join(VXA_PROGRAM_DIR, relative); }
QString sourceDir(const QString& relative) { return join(VXA_SOURCE_DIR, relative); }

}  // namespace testpaths
