#pragma once

#include <QPicture>

// The two pictures that the printed legend stretches into its boxes, drawn here as vector
// pictures so that they stay sharp on any printer.
namespace ImagenesImpresion {

// The logo: a frame of 195 x 58 units (millimetres of the legend's design).
QPicture Logo();
// The portrait picture: a frame of 459 x 579 units (pixels of the legend's design).
QPicture Retrato();

}  // namespace ImagenesImpresion
