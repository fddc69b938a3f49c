#pragma once

// True for the error of a failed write that every later write into the same
// output folder would meet as well: the folder gone, not writable, or full.
// A run ends there instead of failing row after row.
bool failsEveryLaterWrite(int error);
