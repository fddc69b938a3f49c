// Times adding a folder and the batch run, the program's own "Add one folder
// of images" and "Resize All..." with its windows run headless and the folder
// choosers answered by a double. The options are set before the folder is
// added and left alone until the batch run, so the renders made while adding
// are the ones the batch run writes; or, with --set-after-adding, set once the
// folder is added, which drops those renders and leaves the batch run all the
// work. bench/batch.sh and bench/speed.sh compare it with other resizers.
// Usage: batch_bench SOURCES OUTPUT WIDTH QUALITY [--set-after-adding]
//   adds the files of SOURCES, then writes them into OUTPUT (an empty folder)
//   bounded to WIDTH pixels at JPEG QUALITY, and prints four lines:
//   adding: N files in A ms, peak P MiB
//   batch run: N files in B ms, peak Q MiB, K renders kept from adding
//   adding + batch run: N files in S ms, peak R MiB
//   batch: N files in B ms, peak R MiB (adding P MiB, batch run Q MiB)
//   picture shown: V ms after the last file was checked
//   P is the process's peak from its start to the end of adding, Q its peak
//   during the batch run alone, R the larger of the two. K counts the rows
//   whose render made while adding was still kept when the batch run began.
//   V runs from the progress window's hiding, once the last file is checked,
//   to the viewer's first drawing of the picture of the row that adding
//   selects (the last one).

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "batch/AcceptanceQueue.h"
#include "settings/SettingsInForce.h"
#include "imaging/Imaging.h"
#include "batch/KeptRenders.h"
#include "options/OptionsWin.h"
#include "canvas/PictureCanvas.h"
#include "viewer/MainWin.h"
#include "windows/ProgressWin.h"
#include "support/ScriptedDesktop.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

int failure(const QString &message)
{
    std::fprintf(stderr, "batch_bench: %s\n", qPrintable(message));
    return 1;
}

// The process's peak resident memory since the start or since resetPeak().
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// When adding's progress window last hid, and when the viewer next drew its
// picture after that.
class AddEnd : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> progressHidden;
    std::optional<Clock::time_point> pictureDrawn;
    QImage drawn;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == progressWin() && event->type() == QEvent::Hide) {
            progressHidden = Clock::now();
            pictureDrawn.reset();
        } else if (watched == mainWin()->Canvas1 && event->type() == QEvent::Paint && progressHidden && !pictureDrawn) {
            pictureDrawn = Clock::now();
            drawn = mainWin()->Canvas1->image();
        }
        return false;
    }
};

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    const bool setAfterAdding = argc == 6 && QByteArray(argv[5]) == "--set-after-adding";
    if (argc != 5 && !setAfterAdding)
        return failure(QStringLiteral("usage: batch_bench SOURCES OUTPUT WIDTH QUALITY [--set-after-adding]"));
    if (!startImaging())
        return failure(QStringLiteral("the image library does not start"));
    QApplication application(argc, argv);
    // A real folder chooser answers with an absolute path. The rows are listed
    // under absolute paths, while the renders kept from adding go by the path
    // the folder was checked under: a relative answer would keep none.
    const QString sources = QFile::decodeName(std::filesystem::absolute(argv[1]).c_str());
    const QString output = QDir(QFile::decodeName(argv[2])).absolutePath();
    QTemporaryDir root;
    ScriptedDesktop desktop = installScriptedDesktop(root.path());
    App program;
    program.start();
    QCoreApplication::processEvents();

    const auto setOptions = [argv] {
        OptionsWin *options = optionsWin();
        options->RadioButtonH->setChecked(true);
        options->sizeFld->setText(QString::fromLatin1(argv[3]));
        options->value->setText(QString::fromLatin1(argv[4]));
        QCoreApplication::processEvents();
        const OutputSettings settings = outputSettingsInForce();
        return settings.sizeRule.size == QByteArray(argv[3]).toInt()
               && settings.quality == QByteArray(argv[4]).toInt();
    };
    if (!setAfterAdding && !setOptions())
        return failure(QStringLiteral("the options did not take the size and quality asked for"));
    const OutputSettings settings = outputSettingsInForce();

    desktop.dialogs->chosenFolders.enqueue(sources);
    AddEnd addEnd;
    progressWin()->installEventFilter(&addEnd);
    mainWin()->Canvas1->installEventFilter(&addEnd);
    const auto addStart = std::chrono::steady_clock::now();
    listWin()->actionButton_Action(listWin()->actionButton->menu()->actions().value(ListWin::AddOneFolder));
    const double addMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - addStart).count();
    // The viewer draws from the event loop, as it would for a user.
    const auto drawDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!addEnd.pictureDrawn && std::chrono::steady_clock::now() < drawDeadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    progressWin()->removeEventFilter(&addEnd);
    mainWin()->Canvas1->removeEventFilter(&addEnd);
    const double addingPeak = peakMiB();
    if (!addEnd.progressHidden || !addEnd.pictureDrawn)
        return failure(QStringLiteral("the viewer drew no picture after adding"));

    const int rows = listWin()->imageList->rowCount();
    const int files = int(QDir(sources).entryList(QDir::Files).size());
    if (rows == 0 || rows != files)
        return failure(QStringLiteral("%1 rows listed for %2 files").arg(rows).arg(files));
    if (listWin()->imageList->listIndex() != rows - 1 || addEnd.drawn.isNull())
        return failure(QStringLiteral("adding did not show the last row's picture"));
    const double shownMs =
        std::chrono::duration<double, std::milli>(*addEnd.pictureDrawn - *addEnd.progressHidden).count();
    if (setAfterAdding && !setOptions())
        return failure(QStringLiteral("the options did not take the size and quality asked for"));
    const OutputSettings unchanged = outputSettingsInForce();
    const bool same = unchanged.sizeRule.size == settings.sizeRule.size
                      && unchanged.sizeRule.boundsWidth == settings.sizeRule.boundsWidth
                      && unchanged.sizeRule.doNotEnlarge == settings.sizeRule.doNotEnlarge
                      && unchanged.brightness == settings.brightness && unchanged.quality == settings.quality;
    if (!setAfterAdding && !same)
        return failure(QStringLiteral("the settings changed between adding and the batch run"));
    // Outside both timings: reading the rows' headers again is the bench's own work.
    int kept = 0;
    for (int row = 0; row < rows; ++row) {
        const Picture source = listWin()->rowSource(row);
        kept += !source.isNull() && hasKeptRender(source, listWin()->outputSizeOf(source), app().brightness);
    }
    desktop.dialogs->chosenFolders.enqueue(output);
    resetPeak();

    const auto start = std::chrono::steady_clock::now();
    mainWin()->saveButton_Action();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    const int written = int(QDir(output).entryList(QDir::Files).size());
    program.quit();
    if (written != rows)
        return failure(QStringLiteral("%1 files written for %2 rows; messages: %3")
                           .arg(written)
                           .arg(rows)
                           .arg(desktop.dialogs->messages.join(QLatin1String(" | "))));
    const double batchPeak = peakMiB();
    const double peak = std::max(addingPeak, batchPeak);
    std::printf("adding: %d files in %.0f ms, peak %.1f MiB\n", rows, addMs, addingPeak);
    std::printf("batch run: %d files in %.0f ms, peak %.1f MiB, %d renders kept from adding\n", rows, ms, batchPeak,
                kept);
    std::printf("adding + batch run: %d files in %.0f ms, peak %.1f MiB\n", rows, addMs + ms, peak);
    std::printf("batch: %d files in %.0f ms, peak %.1f MiB (adding %.1f MiB, batch run %.1f MiB)\n", rows, ms,
                peak, addingPeak, batchPeak);
    std::printf("picture shown: %.0f ms after the last file was checked\n", shownMs);
    return 0;
}
