#pragma once

#include <QImage>

class Picture;

// The pixels of a picture held in memory, for painting; a null image for a
// picture that is not in memory.
QImage toQImage(const Picture &picture);
