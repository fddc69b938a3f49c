// The one place where pixels are resized: the viewer shows the result and the
// batch run writes it.

#include "imagelist/ListWin.h"

#include "settings/SettingsInForce.h"
#include "viewer/SelectedSource.h"
#include "batch/RowOutput.h"
#include "batch/SourceReading.h"
#include "batch/AcceptanceQueue.h"
#include "batch/OfferedRenders.h"
#include "platform/Desktop.h"
#include "viewer/MainWin.h"
#include "viewer/WhitePicture.h"
#include "strings/Localization.h"

#include <QFile>

#include <cstring>

namespace {

// Under the message: the row's file and why it failed, in the system's words
// where it can no longer be read (translated where the system has them).
void showResizingError(const QString &details)
{
    desktop::dialogs().messageBox(Localization1::errorTitle() + QLatin1String("\r\r") + Localization1::errorText1()
                                  + QLatin1Char('\r') + Localization1::errorText2()
                                  + (details.isEmpty() ? QString() : QLatin1String("\r\r") + details));
}

QString whyRowFailed(const std::filesystem::path &path, const std::string &renderError)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.filename().native()));
    if (const int readError = sourceReadError(path))
        return name + QLatin1Char('\r') + QString::fromLocal8Bit(std::strerror(readError));
    // The decoders name the file before their reason; the name is above already.
    std::string reason = renderError;
    if (const std::string prefix = path.native() + ": "; reason.starts_with(prefix))
        reason.erase(0, prefix.size());
    return reason.empty() ? name : name + QLatin1Char('\r') + QString::fromStdString(reason);
}

} // namespace

OutputShape ListWin::outputSizeOf(const Picture &source) const
{
    const SizeRule rule = outputSettingsInForce().sizeRule;
    if (source.isSameObject(whitePicture()))
        return outputShape(source.size(), rule, true);
    return rowOutputShape(source, rule);
}

std::optional<OutputSettings> ListWin::settingsToKeepRendersAt() const
{
    const OutputSettings settings = outputSettingsInForce();
    if (!writesPlainJpeg(settings))
        return std::nullopt;
    return settings;
}

void ListWin::scaleTheImage()
{
    const int brightness = settingsInForce().brightness;
    if (imageList->listIndex() == -1)
        selectedSource() = whitePicture();
    const Picture source = selectedSource();
    const int row = imageList->listIndex();
    if (source.isNull()) {
        showResizingError(row >= 0 ? whyRowFailed(rowPath(row), {}) : QString());
        return;
    }
    const RenderResult result =
        renderTakingOffered(source, outputSizeOf(source), brightness, formatFacts(settingsInForce().outputPrefs.format).keepsAlpha);
    if (result.picture.isNull()) {
        showResizingError(row >= 0 ? whyRowFailed(rowPath(row), result.error) : QString());
        return;
    }
    mainWin()->showPicture(result.picture);
}
