/*
 * Implements the modal dialogs with Qt widgets, each parented to the active window, titled with
 * the program's name and run with exec. Message texts pass through displayText, so CR line breaks
 * show as new lines. messageDialog maps its button flags onto message-box roles and back to a
 * DialogButton, while the choosers return the first selection or empty text.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
QWidget *dialogParent()
{
    // May be null when no program window is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QMessageBox::Icon messageIcon(MessageDialog::Icon icon)
{
    switch (icon) {
    case MessageDialog::Icon::Note: return QMessageBox::Information;
    case MessageDialog::Icon::Caution: return QMessageBox::Warning;
    case MessageDialog::Icon::Stop: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Warning;
}
} // namespace

QString displayText(QString text)
{
    // CR-LF is replaced first, so the pair becomes one new line rather than two: "a\r\nb" gives
    // "a\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void QtDialogs::messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pictavo"), displayText(text),
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

bool QtDialogs::messageBoxWithButton(const QString &text, const QString &buttonCaption)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pictavo"), displayText(text), QMessageBox::Ok,
                    dialogParent());
    // Any ending other than a click on this button, including closing the box, returns false.
    QPushButton *extra = box.addButton(buttonCaption, QMessageBox::ActionRole);
    box.exec();
    return box.clickedButton() == extra;
}

DialogButton QtDialogs::messageDialog(const MessageDialog &dialog)
{
    QMessageBox box(messageIcon(dialog.icon), QStringLiteral("Pictavo"), displayText(dialog.message),
                    QMessageBox::NoButton, dialogParent());
    box.setInformativeText(displayText(dialog.explanation));
    QPushButton *action = box.addButton(dialog.actionCaption, QMessageBox::AcceptRole);
    QPushButton *alternate = nullptr;
    QPushButton *cancel = nullptr;
    if (dialog.alternateVisible)
        alternate = box.addButton(dialog.alternateCaption, QMessageBox::DestructiveRole);
    if (dialog.cancelVisible)
        cancel = box.addButton(dialog.cancelCaption, QMessageBox::RejectRole);
    // Placed by its role beside the alternate button, away from the default.
    QPushButton *other = dialog.otherVisible ? box.addButton(dialog.otherCaption, QMessageBox::NoRole) : nullptr;
    box.setDefaultButton(action);
    // Escape maps to cancel when it is shown, else to the alternate button.
    box.setEscapeButton(cancel ? cancel : alternate);
    box.exec();

    // A dialog ended by quitting the program has no clicked button: treat it as cancelled.
    if (box.clickedButton() == action)
        return DialogButton::Action;
    // The null checks keep an absent button from matching a null clickedButton.
    if (alternate && box.clickedButton() == alternate)
        return DialogButton::Alternate;
    if (other && box.clickedButton() == other)
        return DialogButton::Other;
    return DialogButton::Cancel;
}

QString QtDialogs::chooseOpenFile(const QStringList &nameFilters, const QString &initialFolder)
{
    QFileDialog chooser(dialogParent(), QString(), initialFolder);
    // Qt's own widget dialog is used rather than the desktop's native one.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilters(nameFilters);
    // Cancelling and accepting with nothing selected both give empty text.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().constFirst();
}

QString QtDialogs::chooseFolder(const FolderChooser &folder)
{
    QFileDialog chooser(dialogParent(), folder.title, folder.initialFolder);
    // The non-native dialog is a widget with its own layout, which the prompt line below needs.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (!folder.actionCaption.isEmpty())
        chooser.setLabelText(QFileDialog::Accept, folder.actionCaption);
    // If the layout is not a grid, the prompt is left out without notice.
    if (!folder.prompt.isEmpty()) {
        // Qt's chooser has no prompt line of its own: add one under the controls.
        if (auto *grid = qobject_cast<QGridLayout *>(chooser.layout()))
            grid->addWidget(new QLabel(displayText(folder.prompt)), grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::askText(const TextRequest &request)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(QStringLiteral("Pictavo"));
    dialog.setLabelText(displayText(request.prompt));
    dialog.setTextValue(request.initialText);
    if (!request.actionCaption.isEmpty())
        dialog.setOkButtonText(request.actionCaption);
    // The cancel caption is set even when empty, unlike the OK caption.
    dialog.setCancelButtonText(request.cancelCaption);
    // A dialog closed any way but through OK returns nothing, which callers can tell apart from
    // empty text typed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
