#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The three-button message dialog: the action button is the default, the
// alternate and cancel buttons appear only when asked for. A question with a
// fourth answer asks for the other button too.
struct MessageDialog {
    enum class Icon { Note = 0, Caution = 1, Stop = 2 };
    Icon icon = Icon::Caution;
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    bool alternateVisible = false;
    QString alternateCaption;
    bool cancelVisible = false;
    QString cancelCaption = QStringLiteral("Cancel");
    bool otherVisible = false;
    QString otherCaption;
};

enum class DialogButton { Action, Alternate, Cancel, Other };

// A line of text asked for, with the text it starts with.
struct TextRequest {
    QString prompt;
    QString initialText;
    QString actionCaption; // empty: the desktop's own OK, in the user's language
    QString cancelCaption;
};

struct FolderChooser {
    QString title;
    QString prompt;
    QString actionCaption;
    QString initialFolder;
};

// Modal dialogs. Texts use CR as the line break; the dialogs show it as a new line.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void messageBox(const QString &text) = 0;
    // messageBox with a second button beside OK: true when that one was pressed.
    virtual bool messageBoxWithButton(const QString &text, const QString &buttonCaption) = 0;
    virtual DialogButton messageDialog(const MessageDialog &dialog) = 0;
    // Returns the chosen file's absolute path, or an empty text when cancelled.
    virtual QString chooseOpenFile(const QStringList &nameFilters, const QString &initialFolder) = 0;
    // Returns the chosen folder's absolute path, or an empty text when cancelled.
    virtual QString chooseFolder(const FolderChooser &chooser) = 0;
    // The text typed, or nothing when cancelled.
    virtual std::optional<QString> askText(const TextRequest &request) = 0;
};
