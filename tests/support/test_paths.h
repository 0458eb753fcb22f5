#pragma once

#include <QString>

namespace testpaths {

// ../shared/testdata beside the source tree.
QString testData(const QString& relative = {});
// The program folder of the build (executables and the sample province).
QString programDir(const QString& relative = {});
// The source tree.
QString sourceDir(const QString& relative = {});

}  // namespace testpaths
