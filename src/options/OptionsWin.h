#pragma once

#include "platform/ImplicitWindow.h"

#include <QWidget>

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The floating tool window where the user sets size, direction, enlarging,
// quality, brightness, the naming scheme and the output file's format,
// photo information and size limit; in a second column, the size methods
// beside width and height, sharpening, place, dates and the presets. Its controls are live: other
// windows read them at the moment they work. It loads the settings when it
// opens and stores them when it closes.
class OptionsWin : public ImplicitWindow<OptionsWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    OptionsWin();

    void Event_Open();
    bool Event_CancelClose();
    void Event_Moved();

    void Slider1_ValueChanged();
    void sizeFld_TextChange();
    // Once typing ends (Return, Tab, focus leaving), the field shows the size
    // in force: a size out of range gives way to the slider's.
    void sizeFld_EditingFinished();
    void Quality_ValueChanged();
    void value_TextChange();
    // The quality typed is corrected to 1 to 100 once typing ends, so that
    // emptying the field to type 80 does not give 180.
    void value_EditingFinished();
    void brightnessMenu_Change();
    // RadioButtonH_Action, RadioButtonV_Action and CheckBoxEnlarge_Action
    void sizeRule_Action();
    void BevelButton1_Action();

    // The naming scheme's commands
    void renameButton_Action();
    void revertButton_Action();
    void extraCheck_Action();

    // The output file: each change is in force at once (settingsInForce().outputPrefs)
    void formatMenu_Change();
    void keepCheck_Action();
    void locationCheck_Action();
    void limitCheck_Action();
    void limitFld_TextChange();

    // The size methods beside Width and Height, and sharpening, in force at once
    void methodMenu_Change();
    // Either field of the chosen method
    void methodSize_TextChange();
    void cropMenu_Change();
    void sharpenCheck_Action();

    // Where the files go and their dates, in force at once as the output file's
    void placeMenu_Change();
    void besideFld_TextChange();
    // A name that is refused (empty, ".", "..") gives way to the one in force.
    void besideFld_EditingFinished();
    void datesCheck_Action();

    // The presets: the options in force saved under a name, and put in force again
    void applyPresetButton_Action();
    void savePresetButton_Action();
    void renamePresetButton_Action();
    void deletePresetButton_Action();

    QLabel *StaticText6;
    QSlider *Slider1;
    QLineEdit *sizeFld;
    QLabel *StaticText8;
    QRadioButton *RadioButtonH;
    QLabel *StaticText10;
    QRadioButton *RadioButtonV;
    QLabel *StaticText11;
    QCheckBox *CheckBoxEnlarge;
    QLabel *qualityStatic1;
    QFrame *Rectangle1;
    QLabel *StaticText5;
    QSlider *Quality;
    QLineEdit *value;
    QLabel *StaticText1;
    QLabel *qualityStatic;
    QPushButton *BevelButton1;
    QFrame *Rectangle2;
    QLabel *StaticText41;
    QComboBox *brightnessMenu;
    QFrame *Rectangle4;

    // The naming scheme
    QLabel *StaticText4;
    QLabel *StaticText2;
    QLineEdit *renameFld;
    QLabel *StaticText7;
    QComboBox *sepMenu;
    QLabel *StaticText9;
    QComboBox *digitsMenu;
    QPushButton *renameButton;
    QPushButton *revertButton;
    QFrame *Rectangle3;
    QLabel *StaticText3;
    QCheckBox *extraCheck;
    QLineEdit *extraFld;

    // The output file
    QFrame *Rectangle5;
    QLabel *StaticText12;
    QComboBox *formatMenu;
    QCheckBox *keepCheck;
    QCheckBox *locationCheck; // "including the location", under keepCheck
    QCheckBox *limitCheck;
    QLineEdit *limitFld;
    QLabel *StaticText13;

    // The size methods, in the second column
    QLabel *StaticText16;
    QComboBox *methodMenu; // in the order of SizeMethod
    QLineEdit *firstSizeFld; // the side, the box's width or the percentage
    QLabel *byLabel;         // "×", between the box's width and height
    QLineEdit *secondSizeFld; // the box's height
    QLabel *unitLabel;
    QLabel *StaticText17; // "Crop:", before cropMenu
    QComboBox *cropMenu;  // in the order of CropFocus
    QCheckBox *sharpenCheck;

    // Where the files go, and their dates
    QFrame *Rectangle6;
    QLabel *StaticText14;
    QComboBox *placeMenu; // in the order of OutputPlacement::Where
    QLabel *StaticText15; // "in the folder", before besideFld
    QLineEdit *besideFld;
    QCheckBox *datesCheck;

    // The presets
    QFrame *Rectangle7;
    QLabel *StaticText18;
    QComboBox *presetMenu; // the names, their bytes as item data
    QPushButton *applyPresetButton;
    QPushButton *savePresetButton;
    QPushButton *renamePresetButton;
    QPushButton *deletePresetButton;

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    // The renders kept from adding files were made at the settings before.
    void forgetRendersOfOtherSettings();
    void createSizeControls();
    void keepSizeChoicesApart();
    void createQualityControls();
    void createBrightnessControls();
    void createNamingControls();
    void createOutputFileControls();
    void createSizeMethodControls();
    void createPlacementControls();
    void createPresetControls();
    // Loads every setting in force into the controls.
    void showSettingsInForce();
    // Fills the preset menu, choosing `selected` where it is there.
    void showPresets(const std::string &selected = {});
    // The built-in presets cannot be renamed nor deleted.
    void showPresetCommands();
    std::string selectedPreset() const;
    void showSizeMethod();
    // The fields of the method in force, showing its values.
    void showSizeMethodValues();
    // The viewer and the test window show what the size method now makes.
    void sizeMethodChanged();
    void showPlacement();
    // Loads settingsInForce().outputPrefs into the output file's controls.
    void showOutputPrefs();
    // Quality means nothing to a lossless format: its controls are greyed.
    void showQualityInUse();
    // An open test window tests what the output file now is.
    void retest();
    void connectHandlers();

    QButtonGroup *direction_;
};

inline OptionsWin *optionsWin()
{
    return OptionsWin::instance();
}

// The description shown under the quality slider for a quality of 0 to 100.
QString qualityDescription(int quality);
