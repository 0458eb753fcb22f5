#pragma once

#include <QString>

namespace maps {

// The file a data-tree path names on this system: back slashes become slashes and, where the
// exact name is not there, each part is matched ignoring letter case (the data tree was made on a
// system that ignores it). Returns the path unchanged when nothing matches.
QString resolvePath(const QString& path);

}  // namespace maps
