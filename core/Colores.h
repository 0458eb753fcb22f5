#pragma once

#include <QColor>

// The colours the windows share, as the forms give them (&H00bbggrr&).
namespace Colores {

inline const QColor VerdeOscuro{0, 64, 0};          // &H00004000&: window, frame and option backgrounds
inline const QColor Verde{0, 128, 0};               // &H00008000&: titles and buttons
inline const QColor AmarilloPalido{254, 252, 222};  // &H00DEFCFE&: the data buttons

}  // namespace Colores
