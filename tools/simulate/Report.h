#pragma once
// The simulation's tally as text for reading or as CSV sections for a spreadsheet.

#include "Simulation.h"

#include <ostream>

void printReport(const SimulationTally& tally, std::ostream& out);   // tables for a person
void printCsv(const SimulationTally& tally, std::ostream& out);      // one CSV section per table, blank line between
