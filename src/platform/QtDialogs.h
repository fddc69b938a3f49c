#pragma once

#include "platform/Dialogs.h"

// Qt's own (non-native) dialogs, so that they look and behave alike on every desktop.
class QtDialogs : public Dialogs {
public:
    void messageBox(const QString &text) override;
    bool messageBoxWithButton(const QString &text, const QString &buttonCaption) override;
    DialogButton messageDialog(const MessageDialog &dialog) override;
    QString chooseOpenFile(const QStringList &nameFilters, const QString &initialFolder) override;
    QString chooseFolder(const FolderChooser &chooser) override;
    std::optional<QString> askText(const TextRequest &request) override;
};

// The program joins lines with CR; Qt's widgets break lines at LF.
QString displayText(QString text);
