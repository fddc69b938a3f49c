#pragma once

// The user-cancel query of long loops: true once for each press of the stop
// key (Ctrl+., Meta+. or Escape) since the previous query.
class StopKey {
public:
    virtual ~StopKey() = default;
    virtual bool userCancelled() = 0;
};
