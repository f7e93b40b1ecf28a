#pragma once
// The window programs' own picture: the about box shows it and the main windows carry it as
// their icon.

#include <QIcon>

#include "platform/core/bitmap.h"

// A small colour ramp of 100 x 79 pixels, the kind of picture the programs work on.
TBitmap ProgramPicture();

// The program's picture as a window icon.
QIcon ProgramWindowIcon();
