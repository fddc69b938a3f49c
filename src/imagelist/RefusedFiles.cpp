#include "imagelist/RefusedFiles.h"

#include "strings/Localization.h"

#include "platform/LocalPath.h"

namespace {

QString reasonText(FileVerdict verdict)
{
    switch (verdict) {
    case FileVerdict::TooLarge: return Localization1::progressRefusedTooLarge();
    case FileVerdict::Damaged: return Localization1::progressRefusedDamaged();
    case FileVerdict::NotAPicture:
    case FileVerdict::Picture: break;
    }
    return Localization1::progressRefusedNotAPicture();
}

} // namespace

void RefusedFiles::add(const std::filesystem::path &file, FileVerdict verdict)
{
    files_.push_back({file, verdict});
}

QString RefusedFiles::message() const
{
    QString text = Localization1::progressRefused() + QLatin1Char('\r');
    const int shown = std::min(int(files_.size()), namesShown);
    for (int i = 0; i < shown; ++i)
        text += QLatin1Char('\r') + displayPath(files_[i].file.filename()) + QLatin1String(": ")
                + reasonText(files_[i].verdict);
    if (int(files_.size()) > shown)
        text += QLatin1Char('\r') + Localization1::progressRefusedMore().arg(int(files_.size()) - shown);
    return text;
}
