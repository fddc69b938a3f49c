// Times the batch run, the program's own "Resize All..." with its windows run
// headless and the folder chooser answered by a double, over every file of a
// folder. bench/batch.sh compares it with other resizers.
// Usage: batch_bench SOURCES OUTPUT WIDTH QUALITY
//   adds the files of SOURCES, then writes them into OUTPUT (an empty folder)
//   bounded to WIDTH pixels at JPEG QUALITY, and prints one line:
//   batch: N files in T ms, peak P MiB (adding A MiB, batch run B MiB)
//   T is the batch run alone; P is the process's peak, the larger of the
//   peak while adding the files (A) and the peak during the batch run (B).

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "platform/LocalPath.h"
#include "imaging/Imaging.h"
#include "options/OptionsWin.h"
#include "resize/MainWin.h"
#include "support/ScriptedDesktop.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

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

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return failure(QStringLiteral("usage: batch_bench SOURCES OUTPUT WIDTH QUALITY"));
    if (!startImaging())
        return failure(QStringLiteral("the image library does not start"));
    QApplication application(argc, argv);
    const QString sources = QFile::decodeName(argv[1]);
    const QString output = QDir(QFile::decodeName(argv[2])).absolutePath();
    QTemporaryDir root;
    ScriptedDesktop desktop = installScriptedDesktop(root.path());
    App program;
    program.start();
    QCoreApplication::processEvents();

    listWin()->LoadFolder(localPath(sources));
    const int rows = listWin()->imageList->rowCount();
    const int files = int(QDir(sources).entryList(QDir::Files).size());
    if (rows == 0 || rows != files)
        return failure(QStringLiteral("%1 rows listed for %2 files").arg(rows).arg(files));
    OptionsWin *options = optionsWin();
    options->RadioButtonH->setChecked(true);
    options->sizeFld->setText(QString::fromLatin1(argv[3]));
    options->value->setText(QString::fromLatin1(argv[4]));
    desktop.dialogs->chosenFolders.enqueue(output);
    const double addingPeak = peakMiB();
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
    std::printf("batch: %d files in %.0f ms, peak %.1f MiB (adding %.1f MiB, batch run %.1f MiB)\n", rows, ms,
                std::max(addingPeak, batchPeak), addingPeak, batchPeak);
    return 0;
}
