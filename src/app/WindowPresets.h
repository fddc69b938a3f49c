#pragma once

#include <QPoint>
#include <QRect>

// Places the three main windows for a screen size; the options window keeps its size.
struct WindowPreset {
    QRect listWin;
    QRect mainWin;
    QPoint optionsWin;
};

inline constexpr WindowPreset kSmallPreset{{2, 50, 330, 570}, {335, 50, 620, 570}, {792, 160}};
inline constexpr WindowPreset kMediumPreset{{5, 50, 330, 640}, {340, 50, 684, 640}, {1030, 50}};
// The large screen holds the three side by side: the viewer leaves room for
// the options window's two columns.
inline constexpr WindowPreset kLargePreset{{5, 50, 350, 840}, {360, 50, 1040, 840}, {1410, 50}};

// Creates any of the windows that is not open; their moved and resized
// handlers copy the new geometry into the settings.
void applyWindowPreset(const WindowPreset &preset);
