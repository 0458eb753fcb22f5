#pragma once

// The web engine reports its whole set-up (graphics, flags) each time it starts; none of it helps
// the user, so only its warnings and errors reach the console. QT_LOGGING_RULES still wins.
namespace htmlhelp {

void quietEngineLog();

}  // namespace htmlhelp
