/*
 * Passes the command line to RunBenchmarks and exits with its result.
 */
#include "GoalTable.h"

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
