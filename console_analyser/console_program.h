#pragma once
// Orvik_Virelo: "-f picture" measures one picture, "-l list" every picture named in a list
// file, printing one result line each on standard output.

#include "console_analyser/photo_info.h"

// The console analyser's record of the picture being measured; it keeps the last measured
// picture's numbers until the next measurement succeeds.
extern PhotoInfo photoInfo;

// The whole program. Returns 0, or 1 when a picture with a known extension could not be
// opened or measured (each such picture is reported on standard error as "<file>: <reason>"
// and the list goes on) or when standard output could not be written or flushed (reported on
// standard error with the system's reason; a list stops there).
int RunConsoleAnalyser(int argc, char** argv);
