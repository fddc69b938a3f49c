// Where the files go and their dates: in force at once, as the output
// file's settings are.

#include "options/OptionsWin.h"
#include "options/OptionControls.h"

#include "settings/SettingsInForce.h"
#include "batch/OutputPlacement.h"
#include "strings/LocalizedText.h"
#include "strings/Localization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// In the second column, under the size method.
void OptionsWin::createPlacementControls()
{
    constexpr int left = kSecondColumn;
    constexpr int right = kSecondColumn + kColumnWidth;
    Rectangle6 = line(this, {left, 142, kColumnWidth, 3});
    StaticText14 = label(this, Localization::optWrite_files(), {left, 155, kColumnWidth, 16}, true);
    placeMenu = placed(new QComboBox(this), {left, 178, kColumnWidth, 20});
    placeMenu->addItems(
        {Localization::optPlace_chosen(), Localization::optPlace_tree(), Localization::optPlace_beside()});
    // Indented under the menu's choice it belongs to, as the location is.
    StaticText15 = new QLabel(Localization::optBeside_folder(), this);
    // The folder field starts where the indented label's text ends, plus a gap of 6; if the
    // label's hint were 100 wide, the field would start at left + 126 and the label would be given
    // 106.
    const int fieldLeft = left + 20 + StaticText15->sizeHint().width() + 6;
    StaticText15->setGeometry(left + 20, 206, fieldLeft - left - 20, 16);
    // The field starts with the default OutputPlacement's name; showPlacement later puts in the
    // name in force.
    besideFld = field(this, QString::fromStdString(OutputPlacement().besideName), {fieldLeft, 204, right - fieldLeft, 20});
    // Any text without a slash passes, so the name stays one path component; an empty, "." or ".."
    // name still passes here and is refused when it is stored.
    besideFld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), besideFld));
    besideFld->setMaxLength(64);
    // Greyed until placeMenu_Change finds Beside chosen.
    StaticText15->setEnabled(false);
    besideFld->setEnabled(false);
    datesCheck = placed(new QCheckBox(Localization::optKeep_file_dates(), this), {left, 232, kColumnWidth, 20});
    placeMenu->setAccessibleName(nameFromLabel(Localization::optWrite_files()));
    StaticText14->setBuddy(placeMenu);
    besideFld->setAccessibleName(Localization::optBeside_folder());
    StaticText15->setBuddy(besideFld);
    // Connected last, so adding the items and setting the text above run no handler.
    connect(placeMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::placeMenu_Change);
    connect(besideFld, &QLineEdit::textChanged, this, &OptionsWin::besideFld_TextChange);
    connect(besideFld, &QLineEdit::editingFinished, this, &OptionsWin::besideFld_EditingFinished);
    connect(datesCheck, &QCheckBox::toggled, this, &OptionsWin::datesCheck_Action);
}

void OptionsWin::showPlacement()
{
    // A copy, because each setter below fires its handler, and the handlers write into
    // outputPrefs.placement before the next control is loaded.
    const OutputPlacement placement = settingsInForce().outputPrefs.placement;
    // The index is the Where value, which holds only while the menu's items keep that enum's
    // order.
    placeMenu->setCurrentIndex(int(placement.where));
    // The stored name is bytes in the file-name encoding; decodeName turns them into text to show.
    besideFld->setText(QFile::decodeName(QByteArray::fromStdString(placement.besideName)));
    datesCheck->setChecked(placement.keepDates);
}

void OptionsWin::placeMenu_Change()
{
    // The menu's order stands for OutputPlacement::Where, so the index converts straight to it.
    const auto where = OutputPlacement::Where(placeMenu->currentIndex());
    settingsInForce().outputPrefs.placement.where = where;
    // The folder name only counts when the files go beside the originals.
    StaticText15->setEnabled(where == OutputPlacement::Where::Beside);
    besideFld->setEnabled(where == OutputPlacement::Where::Beside);
}

void OptionsWin::besideFld_TextChange()
{
    // Loading shows the stored name, whose bytes stay as they are.
    if (settingsInForce().startUp)
        return;
    // Stored in the file-name encoding, the same bytes showPlacement decodes.
    const std::string name = QFile::encodeName(besideFld->text()).toStdString();
    // A refused name leaves the last good one in force, so typing "." on the way to ".old" never
    // stores ".".
    if (!isRefusedBesideName(name))
        settingsInForce().outputPrefs.placement.besideName = name;
}

void OptionsWin::besideFld_EditingFinished()
{
    // After "..", for example, this is still the last good name, so the field goes back to it.
    const QString inForce = QFile::decodeName(QByteArray::fromStdString(settingsInForce().outputPrefs.placement.besideName));
    // Only set when different, since setText fires textChanged again and moves the cursor.
    if (besideFld->text() != inForce)
        besideFld->setText(inForce);
}

void OptionsWin::datesCheck_Action()
{
    settingsInForce().outputPrefs.placement.keepDates = datesCheck->isChecked();
}
