// The selected row drives the viewer: every change of the selection loads the
// row's file, applies its rotation, scales it and captions it.

#include "imagelist/ListWin.h"

#include "settings/SettingsInForce.h"
#include "viewer/SelectedSource.h"
#include "imaging/OutputFormat.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "viewer/WhitePicture.h"
#include "strings/Localization.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>

namespace {
// The rotation menu's item for an angle, or -1 for an angle it does not offer.
int rotationItem(int degrees)
{
    switch (degrees) {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return -1;
    }
}
} // namespace

void ListWin::reselect()
{
    imageList_Change();
}

void ListWin::reselectIfAny()
{
    if (imageList->listIndex() >= 0)
        reselect();
}

void ListWin::imageList_Change()
{
    if (removing_)
        return;
    QScopedValueRollback<bool> selecting(selecting_, true);
    MainWin *viewer = mainWin();
    viewer->saveButton->setEnabled(imageList->rowCount() > 0);
    const int row = imageList->listIndex();
    const bool hasExif = row >= 0 && imageList->cell(row, EXIF) == QLatin1String("yes");
    viewer->exifButton->setVisible(hasExif);
    viewer->movePictureName(hasExif ? 75 : 30);
    if (row < 0) {
        viewer->setCaption(Localization::mainNo_image_selected());
        viewer->rotationMenu->setCurrentIndex(0);
        selectedSource() = whitePicture();
        scaleTheImage();
        return;
    }
    showSelectedRow(row);
}

void ListWin::showSelectedRow(int row)
{
    MainWin *viewer = mainWin();
    const int rotation = imageList->cell(row, Rotation).toInt();
    if (const int item = rotationItem(rotation); item >= 0)
        viewer->rotationMenu->setCurrentIndex(item);
    optionsWin()->Slider1->setValue(settingsInForce().resize);

    const std::filesystem::path path = rowPath(row);
    // A path whose folder is gone leads to no file at all, which is worse
    // than a file that no longer decodes.
    std::error_code error;
    if (!std::filesystem::is_directory(path.parent_path(), error)) {
        showProgramError();
        return;
    }
    // One read of the file's header, turned as the row is.
    selectedSource() = rowSource(row);
    if (rotation > 0 && selectedSource().isNull()) {
        showProgramError();
        return;
    }

    OptionsWin *options = optionsWin();
    const QString suffix = options->extraCheck->isChecked() ? options->extraFld->text() : QString();
    const QLatin1String extension(formatFacts(settingsInForce().outputPrefs.format).extension.data());
    viewer->setCaption(imageList->cell(row, Name) + suffix + extension + QLatin1String("  (")
                       + imageList->cell(row, MB) + QLatin1String(" MB, ") + imageList->cell(row, Width)
                       + QLatin1String(" x ") + imageList->cell(row, Height) + QLatin1String(" px.)"));
    scaleTheImage();
}

void ListWin::imageList_MenuAction(int row, int column, QAction *item)
{
    if (!item || imageList->listIndex() < 0)
        return;
    // A row's own cell turns that row only.
    imageList->setCell(row, column, item->text());
    if (row != imageList->listIndex())
        return;
    // The viewer's menu follows the row it shows; set as the selection sets
    // it, so that it passes nothing on to the other selected rows.
    if (const int index = rotationItem(item->text().toInt()); index >= 0) {
        QScopedValueRollback<bool> selecting(selecting_, true);
        mainWin()->rotationMenu->setCurrentIndex(index);
    }
    mainWin()->rotate();
}
