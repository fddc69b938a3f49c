#pragma once

// Lets the event loop run once inside a long loop, so that windows redraw and
// the stop key reaches the program.
class Yield {
public:
    virtual ~Yield() = default;
    virtual void yield() = 0;
};
