#pragma once

// Starts the image library; every Picture made calls it, and it does its work
// once per process. Returns false when the library cannot start.
bool startImaging();

// Gives the memory freed by a long operation back to the system.
void releaseFreedMemory();
