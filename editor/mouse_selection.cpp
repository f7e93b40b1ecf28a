// TForm1's selection with the mouse: the overlay written into the current row (N6Click), tiny
// selections dropped (N8Click), and the picture's and the overlay's mouse handlers.
// Not built yet: the handlers are bound to their controls and do nothing so far.
#include "editor/unit1.h"

void TForm1::N6Click(TObject*) {}
void TForm1::N8Click(TObject*) {}
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) {}
void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Shape1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Shape1MouseMove(TObject*, TShiftState, int, int) {}
void TForm1::Shape1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
