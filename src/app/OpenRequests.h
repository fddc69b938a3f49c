#pragma once

#include <QObject>

#include <deque>
#include <filesystem>
#include <vector>

// Files and folders that come from outside the windows: from the command line
// and from later starts of the program. Each request is added as a drop of its
// items would add them, once the start-up is over and the program is idle:
// never inside an add, a batch or a dialog that is running.
class OpenRequests : public QObject {
    Q_OBJECT
public:
    OpenRequests();

    // No items only brings the image list to the front.
    void add(const std::vector<std::filesystem::path> &items);
    // The start-up has run: the settings are loaded and the list window is open.
    void startAdding();

private:
    void addWhenIdle();

    std::deque<std::vector<std::filesystem::path>> pending_;
    bool started_ = false;
    bool adding_ = false;
};
