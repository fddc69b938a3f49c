#pragma once

#include "imaging/OutputFormat.h"

#include <QString>

// The text that names the output format: JPEG keeps the text it always had,
// `jpegText`; another format gets `namingText` with its name for "%1".
QString formatWording(OutputFormat format, const QString &jpegText, const QString &namingText);
