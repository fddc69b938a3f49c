#pragma once

// What the window's batch run asks and tells: the replace question, the
// progress text, the completion and stop messages and the box for a row that
// could not be written.

#include "batch/ExistingTarget.h"
#include "files/ReplaceFile.h"
#include "imaging/OutputFormat.h"

#include <QString>
#include <QStringList>

// The question for a target that is there; `original`: it is the source of
// the row written. Quitting meanwhile makes any answer Stop.
ReplaceAnswer askToReplace(const QString &fileName, bool original);

// The progress window's text for a run of `count` rows.
QString progressText(int count, OutputFormat format);
// "… saved N images …" of the completion and stop messages.
QString savedSentence(int saved, OutputFormat format);

// What a run tells besides its count: the files that were given a number,
// those over the size limit, the existing files left as they were and the
// rows that could not be saved.
struct RunNotes {
    QStringList numbered;
    QStringList overLimit;
    int kept = 0;
    int failed = 0;         // each told in a box of its own
    QStringList notResized; // named at the end instead

    // A row whose file could not be written: told at once in a box, or
    // named at the end.
    void failedToWrite(const QString &shownName, const FileWrite &failure, bool inABox);
    QString text() const;
};

// The box for a row that could not be written, with the system's words for
// why (translated where the system has them), or the encoder's.
void showWriteError(const QString &shownName, const FileWrite &failure);
