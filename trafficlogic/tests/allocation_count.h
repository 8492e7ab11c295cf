// Counts the allocations of a whole program, library objects included, while counting is
// on. Linked into a program by adding allocation_count.cpp to its sources: it replaces the
// global operator new and delete.
#pragma once

namespace tcas::test {

// Starts counting from zero.
void start_counting_allocations();
// Stops counting and gives the count since the start.
long stop_counting_allocations();

}  // namespace tcas::test
