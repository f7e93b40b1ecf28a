// TForm1's keys: scrolling, the selection's key edits, the zoom keys and folder stepping
// (FormKeyDown), and the digit densities (FormKeyPress).
// Not built yet: the handlers are bound to the window and do nothing so far.
#include "editor/unit1.h"

void TForm1::FormKeyDown(TObject*, WORD&, TShiftState) {}
void TForm1::FormKeyPress(TObject*, char16_t&) {}
