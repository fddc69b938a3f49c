#pragma once

// The user-cancel query of long loops: true once for each press of the stop
// key (Ctrl+., Meta+. or Escape) since the previous query.
class StopKey {
public:
    virtual ~StopKey() = default;
    virtual bool userCancelled() = 0;
    // A stop asked for without the key: closing the progress window.
    virtual void press() = 0;
};
