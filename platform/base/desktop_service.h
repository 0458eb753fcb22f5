#pragma once

#include <QString>
#include <functional>

// Opening a document in the user's default program, and printing a document, go through one
// replaceable service, so tests see what would have been opened.
namespace desktop {

enum class Verb { Open, Print };

// Returns true when the desktop accepted the request.
using Handler = std::function<bool(Verb verb, const QString& path)>;

bool openDocument(const QString& path);
bool printDocument(const QString& path);

Handler setHandler(Handler handler);

}  // namespace desktop
