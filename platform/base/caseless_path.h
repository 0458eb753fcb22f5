#pragma once

#include <QString>

// Names that reach the program from systems that ignore letter case (the data tree, the program
// folder, paths stored in the maps) found on one that does not. The rule, part by part: a part
// spelt as it exists is taken as it is; otherwise the first entry of its folder (sorted by name)
// equal to it ignoring letter case, both compared in Unicode form C (a name copied from another
// system may carry its accents decomposed). Back slashes count as slashes.
namespace caseless {

// The existing path of relative below base, base taken as it is ("" is the current folder);
// relative "" gives base itself. Empty when a part is missing.
QString find(const QString& base, const QString& relative);

// The existing file a whole path (absolute or relative) names; the path with its back slashes
// turned into slashes when a part is missing.
QString resolve(const QString& path);

}  // namespace caseless
