/*
 * Passes the command line to RunConsoleAnalyser and returns its result.
 */
#include "console_analyser/console_program.h"

int main(int argc, char** argv) {
    return RunConsoleAnalyser(argc, argv);
}
