/*
 * Builds the options window section by section and connects the handlers only at the end, so that
 * none of them fires while the controls get their design values. Event_Open loads the settings in
 * force into the controls with startUp set; during that load, the handlers skip storing values and
 * forgetting renders. Most handlers store their control's value at once and forget renders kept
 * for other settings. Changes to the format and the limit also re-test the JpegTest window when it
 * exists. Event_CancelClose and Event_Moved write the remaining state back.
 */
#include "options/OptionsWin.h"
#include "options/OptionControls.h"

#include "settings/SettingsInForce.h"
#include "settings/DecimalText.h"
#include "imagelist/ListWin.h"
#include "batch/KeptRenders.h"
#include "imaging/OutputFormat.h"
#include "options/FormatWording.h"
#include "options/JpegTest.h"
#include "platform/DesignLook.h"
#include "platform/ScreenFit.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace {
// A stored index outside a menu (a damaged file, or the first-run digit count
// of 3 in a menu of three) leaves the menu at its design selection, and the
// setting takes the index shown once the window stores it.
void selectIndex(QComboBox *menu, int index)
{
    // Any index outside the menu, negative or too large, leaves the selection unchanged.
    if (index >= 0 && index < menu->count())
        menu->setCurrentIndex(index);
}
} // namespace

// 0 to 24 is bad, 25 to 49 low, 50 to 74 medium, 75 to 90 good and 91 or more best; the design
// value of 75 gives "good", the label's first text.
QString qualityDescription(int quality)
{
    if (quality < 25)
        return Localization::optQuality_bad();
    if (quality < 50)
        return Localization::optQuality_low();
    if (quality < 75)
        return Localization::optQuality_medium();
    if (quality < 91)
        return Localization::optQuality_good();
    return Localization::optQuality_best();
}

OptionsWin::OptionsWin()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A fixed size; the colours are set on the window so that every child inherits white on dark.
    setFixedSize(504, 673);
    setWindowColours(this, QColor(0x1B, 0x1B, 0x1B), Qt::white);
    QPalette greyed = palette();
    // Only the disabled window text changes, so labels greyed with their controls look disabled.
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
    setPalette(greyed);

    // Each section places its controls at fixed coordinates; the order matters only for the tab
    // order of the controls made.
    createSizeControls();
    createQualityControls();
    createBrightnessControls();
    createNamingControls();
    createOutputFileControls();
    createSizeMethodControls();
    createPlacementControls();
    createPresetControls();
    connectHandlers();
}

// A longer word for "Width" (French "Largeur") would run into the second
// choice: that choice moves right, into the room its own shorter word leaves.
void OptionsWin::keepSizeChoicesApart()
{
    constexpr int gap = 8;
    const int widthEnd = StaticText10->x() + StaticText10->fontMetrics().horizontalAdvance(StaticText10->text());
    // Example: StaticText10 at x 102 with a 60 px text ends at 162; 162 + 8 - 152 gives a shift of
    // 18. The shift applies only if StaticText11 has at least 18 px spare (66 minus its text minus
    // 2). The "Height" label keeps its right edge, and the "Width" label widens to hold its text.
    const int shift = widthEnd + gap - RadioButtonV->x();
    const int room = StaticText11->width() - StaticText11->fontMetrics().horizontalAdvance(StaticText11->text()) - 2;
    if (shift <= 0 || shift > room)
        return;
    RadioButtonV->move(RadioButtonV->x() + shift, RadioButtonV->y());
    StaticText11->setGeometry(StaticText11->geometry().adjusted(shift, 0, 0, 0));
    StaticText10->resize(StaticText10->width() + shift, StaticText10->height());
}

void OptionsWin::createSizeControls()
{
    StaticText6 = label(this, Localization::optSize_in_pixels(), {15, 13, 167, 16}, true);
    // 16 to 2560, the same range that sizeFld_TextChange accepts from the field.
    Slider1 = slider(this, 16, 2560, 640, {15, 36, 157, 23});
    sizeFld = field(this, QStringLiteral("640"), {184, 38, 55, 20});
    StaticText8 = label(this, Localization::optMode(), {15, 62, 57, 21});
    RadioButtonH = placed(new QRadioButton(this), {80, 65, 20, 22});
    StaticText10 = label(this, Localization::optWidth(), {102, 63, 50, 25});
    RadioButtonV = placed(new QRadioButton(this), {152, 65, 20, 22});
    StaticText11 = label(this, Localization::optHeight(), {173, 63, 66, 25});
    keepSizeChoicesApart();
    // The group makes the two radio buttons exclusive.
    direction_ = new QButtonGroup(this);
    direction_->addButton(RadioButtonH);
    direction_->addButton(RadioButtonV);
    RadioButtonH->setChecked(true);
    CheckBoxEnlarge = placed(new QCheckBox(this), {15, 93, 19, 20});
    qualityStatic1 = label(this, Localization::optDo_not_enlarge(), {42, 95, 177, 16});
    Rectangle1 = line(this, {15, 123, 224, 3});
    // A label only stands beside its control; screen readers need the name on the control.
    const QString sizeName = nameFromLabel(Localization::optSize_in_pixels());
    Slider1->setAccessibleName(sizeName);
    sizeFld->setAccessibleName(sizeName);
    RadioButtonH->setAccessibleName(Localization::optWidth());
    RadioButtonV->setAccessibleName(Localization::optHeight());
    CheckBoxEnlarge->setAccessibleName(Localization::optDo_not_enlarge());
}

void OptionsWin::createQualityControls()
{
    StaticText5 = label(this, Localization::optJPEG_compression(), {15, 136, 199, 16}, true);
    // Design value 75, which matches the field's "75" and the "good" description.
    Quality = slider(this, 0, 100, 75, {15, 161, 167, 11});
    value = field(this, QStringLiteral("75"), {193, 156, 35, 20});
    value->setAlignment(Qt::AlignRight);
    StaticText1 = label(this, QStringLiteral("%"), {234, 159, 14, 20}, true);
    qualityStatic = label(this, Localization::optQuality_good(), {2, 188, 230, 16});
    qualityStatic->setAlignment(Qt::AlignHCenter);
    BevelButton1 = bevelButton(this, Localization::optJPEG_test(), {15, 216, 224, 20});
    Rectangle2 = line(this, {15, 242, 224, 1});
    const QString qualityName = nameFromLabel(Localization::optJPEG_compression());
    Quality->setAccessibleName(qualityName);
    value->setAccessibleName(qualityName);
}

void OptionsWin::createBrightnessControls()
{
    StaticText41 = label(this, Localization::optBrightness(), {15, 254, 93, 16}, true);
    brightnessMenu = placed(new QComboBox(this), {110, 255, 80, 20});
    // 51 items from -25 to 25, so item i shows i - 25 and index 25 is 0; brightnessOfMenu turns
    // the index into the stored brightness.
    for (int brightness = -25; brightness <= 25; ++brightness)
        brightnessMenu->addItem(QString::number(brightness));
    brightnessMenu->setCurrentIndex(25);
    Rectangle4 = line(this, {15, 290, 224, 3});
    brightnessMenu->setAccessibleName(nameFromLabel(Localization::optBrightness()));
    // Screen readers on Linux name a popup menu by its chosen item and take
    // its name from the label it is the buddy of.
    StaticText41->setBuddy(brightnessMenu);
}

void OptionsWin::createNamingControls()
{
    StaticText4 = label(this, Localization::optFile_name(), {15, 304, 199, 16}, true);
    StaticText2 = label(this, Localization::optRenameText(), {15, 328, 199, 41});
    StaticText2->setWordWrap(true);
    renameFld = field(this, QString(), {15, 371, 224, 22});
    StaticText7 = label(this, Localization::optSeparator(), {15, 403, 75, 14});
    sepMenu = placed(new QComboBox(this), {105, 400, 134, 20});
    sepMenu->addItems({Localization::optSeparator_no(), Localization::optSeparator_empty(),
                       Localization::optSeparator_dash(), Localization::optSeparator_under()});
    // Index 2 is "-" in the order renameButton_Action maps indexes to separators: none, space,
    // dash, underscore.
    sepMenu->setCurrentIndex(2);
    StaticText9 = label(this, Localization::optDigits(), {15, 431, 65, 14});
    digitsMenu = placed(new QComboBox(this), {105, 426, 50, 20});
    // The stored digits setting is the index, while renameButton_Action reads the number from the
    // text: index 0 means 2 digits.
    digitsMenu->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    digitsMenu->setCurrentIndex(0);
    renameButton = bevelButton(this, Localization::optRename_btn(), {33, 461, 85, 20});
    revertButton = bevelButton(this, Localization::optRestore_btn(), {143, 461, 85, 20});
    Rectangle3 = line(this, {15, 493, 224, 1});
    StaticText3 = label(this, Localization::optAdd_text(), {15, 504, 199, 28});
    StaticText3->setWordWrap(true);
    extraCheck = placed(new QCheckBox(this), {15, 536, 19, 20});
    extraFld = field(this, QStringLiteral("-small"), {44, 536, 195, 22});
    // Limits the extra text added to each output name to 16 characters.
    extraFld->setMaxLength(16);
    renameFld->setAccessibleName(Localization::optRenameText());
    sepMenu->setAccessibleName(nameFromLabel(Localization::optSeparator()));
    digitsMenu->setAccessibleName(nameFromLabel(Localization::optDigits()));
    StaticText7->setBuddy(sepMenu);
    StaticText9->setBuddy(digitsMenu);
    const QString extraName = nameFromLabel(Localization::optAdd_text());
    extraCheck->setAccessibleName(extraName);
    extraFld->setAccessibleName(extraName);
}

void OptionsWin::createOutputFileControls()
{
    Rectangle5 = line(this, {15, 564, 224, 3});
    StaticText12 = label(this, Localization::optFormat(), {15, 577, 93, 16}, true);
    formatMenu = placed(new QComboBox(this), {110, 576, 80, 20});
    // formatMenu_Change turns the index back into OutputFormat, and showOutputPrefs selects by
    // int(format), so the items must follow the enum's values in this order.
    for (const OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Png, OutputFormat::WebP, OutputFormat::Avif})
        formatMenu->addItem(QString::fromUtf8(formatFacts(format).name));
    keepCheck = placed(new QCheckBox(Localization::optKeep_photo_information(), this), {15, 601, 224, 20});
    // Under the text of the box it belongs to, whose check it needs.
    locationCheck = placed(new QCheckBox(Localization::optIncluding_the_location(), this), {35, 622, 204, 20});
    // Starts disabled; keepCheck_Action enables it once the information is kept.
    locationCheck->setEnabled(false);
    // "At most 500 KB" reads as one phrase in every language.
    limitCheck = new QCheckBox(Localization::optAt_most(), this);
    // The field starts 4 px after the box's natural width, so a longer text pushes it right.
    // Example: a hint of 70 gives 89, and the "KB" label starts at 155 and is 84 wide, up to 239.
    const int fieldLeft = 15 + limitCheck->sizeHint().width() + 4;
    limitCheck->setGeometry(15, 646, fieldLeft - 15, 20);
    limitFld = field(this, QString(), {fieldLeft, 646, 60, 20});
    limitFld->setAlignment(Qt::AlignRight);
    // 1 to 99999 KB, or nothing, which is no limit: no picture of 2560
    // pixels a side comes near 100 MB even as PNG.
    limitFld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,4}")), limitFld));
    // The field and its "KB" label start disabled; limitCheck_Action enables them with the box.
    limitFld->setEnabled(false);
    StaticText13 = label(this, Localization::optKB(), {fieldLeft + 66, 648, 239 - fieldLeft - 66, 16});
    StaticText13->setEnabled(false);
    formatMenu->setAccessibleName(nameFromLabel(Localization::optFormat()));
    StaticText12->setBuddy(formatMenu);
    limitFld->setAccessibleName(Localization::optAt_most());
}

void OptionsWin::connectHandlers()
{
    // Connected only after every control has its design value, so building fires none of these
    // handlers.
    connect(Slider1, &QSlider::valueChanged, this, &OptionsWin::Slider1_ValueChanged);
    connect(sizeFld, &QLineEdit::textChanged, this, &OptionsWin::sizeFld_TextChange);
    connect(Quality, &QSlider::valueChanged, this, &OptionsWin::Quality_ValueChanged);
    connect(sizeFld, &QLineEdit::editingFinished, this, &OptionsWin::sizeFld_EditingFinished);
    connect(value, &QLineEdit::textChanged, this, &OptionsWin::value_TextChange);
    connect(value, &QLineEdit::editingFinished, this, &OptionsWin::value_EditingFinished);
    connect(brightnessMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::brightnessMenu_Change);
    // One handler for the method and the enlarge rule: each renders the row anew.
    connect(RadioButtonH, &QRadioButton::toggled, this, &OptionsWin::sizeRule_Action);
    connect(CheckBoxEnlarge, &QCheckBox::toggled, this, &OptionsWin::sizeRule_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &OptionsWin::BevelButton1_Action);
    connect(renameButton, &QPushButton::clicked, this, &OptionsWin::renameButton_Action);
    connect(revertButton, &QPushButton::clicked, this, &OptionsWin::revertButton_Action);
    connect(extraCheck, &QCheckBox::toggled, this, &OptionsWin::extraCheck_Action);
    connect(formatMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::formatMenu_Change);
    connect(keepCheck, &QCheckBox::toggled, this, &OptionsWin::keepCheck_Action);
    connect(locationCheck, &QCheckBox::toggled, this, &OptionsWin::locationCheck_Action);
    connect(limitCheck, &QCheckBox::toggled, this, &OptionsWin::limitCheck_Action);
    connect(limitFld, &QLineEdit::textChanged, this, &OptionsWin::limitFld_TextChange);
}

void OptionsWin::Event_Open()
{
    setWindowTitle(Localization::optTitle());
    // The stored position with the fixed size; keepOnScreens then moves the window if needed.
    setGeometry(QRect(settingsInForce().optionsWinLeft, settingsInForce().optionsWinTop, width(), height()));
    keepOnScreens(*this);
    showSettingsInForce();
    showPresets();
}

void OptionsWin::showSettingsInForce()
{
    // Set for the whole load: the handlers fired by the setters below check it before they store
    // values or forget renders.
    settingsInForce().startUp = true;
    // This fires Slider1_ValueChanged only when the value changes; the explicit scaleTheImage
    // covers an unchanged value.
    Slider1->setValue(settingsInForce().resize);
    listWin()->scaleTheImage();
    selectIndex(brightnessMenu, settingsInForce().brightnessMenu);
    // The brightness settings are stored only on a choice; they follow the
    // design selection at once, so that the picture is what the menu shows.
    if (brightnessMenu->currentIndex() != settingsInForce().brightnessMenu) {
        settingsInForce().brightnessMenu = brightnessMenu->currentIndex();
        settingsInForce().brightness = brightnessOfMenu(brightnessMenu->currentIndex());
    }
    // Any stored text other than "width" selects height.
    if (settingsInForce().resizeDirection == QLatin1String("width"))
        RadioButtonH->setChecked(true);
    else
        RadioButtonV->setChecked(true);
    CheckBoxEnlarge->setChecked(settingsInForce().enlarge == 1);
    // The quality handler stores the same value and sets the field and the description.
    Quality->setValue(settingsInForce().compression);
    extraCheck->setChecked(settingsInForce().extraCheck == 1);
    extraFld->setText(settingsInForce().extraText);
    renameFld->setText(settingsInForce().renameText);
    selectIndex(digitsMenu, settingsInForce().digits);
    selectIndex(sepMenu, settingsInForce().separator);
    // Output prefs, placement and size method follow, while startUp is still set.
    showOutputPrefs();
    showPlacement();
    showSizeMethod();
    // From here on, control changes are user choices again.
    settingsInForce().startUp = false;
}

void OptionsWin::showOutputPrefs()
{
    // The controls' handlers store as they go; a copy keeps what is loaded.
    const OutputPrefs prefs = settingsInForce().outputPrefs;
    // Fires formatMenu_Change only when the index changes; that stores the format and re-tests,
    // but skips reselecting while startUp is set.
    formatMenu->setCurrentIndex(int(prefs.format));
    keepCheck->setChecked(prefs.keepPhotoInformation);
    locationCheck->setChecked(prefs.keepLocation);
    limitCheck->setChecked(prefs.maxKilobytes > 0);
    // Checking the box has already stored the field's old text (empty gives 0) through
    // limitCheck_Action. This setText fires limitFld_TextChange again, which stores the loaded
    // number, e.g. 500.
    limitFld->setText(prefs.maxKilobytes > 0 ? QString::number(prefs.maxKilobytes) : QString());
}

bool OptionsWin::Event_CancelClose()
{
    // Stores the position first, then the values whose handlers do not store them, or only store
    // them outside the load.
    Event_Moved();
    settingsInForce().resize = Slider1->value();
    settingsInForce().compression = Quality->value();
    settingsInForce().resizeDirection = RadioButtonH->isChecked() ? QStringLiteral("width") : QStringLiteral("height");
    settingsInForce().enlarge = CheckBoxEnlarge->isChecked() ? 1 : 0;
    settingsInForce().extraCheck = extraCheck->isChecked() ? 1 : 0;
    settingsInForce().extraText = extraFld->text();
    settingsInForce().renameText = renameFld->text();
    settingsInForce().separator = sepMenu->currentIndex();
    settingsInForce().digits = digitsMenu->currentIndex();
    return false;
}

void OptionsWin::Event_Moved()
{
    // Without known window positions, the stored position is left as it was.
    if (!windowPositionsKnown())
        return;
    settingsInForce().optionsWinTop = geometry().top();
    settingsInForce().optionsWinLeft = geometry().left();
}

void OptionsWin::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void OptionsWin::Slider1_ValueChanged()
{
    // Stored first: the field's handler renders the shown row at the size in force.
    settingsInForce().resize = Slider1->value();
    // The field's handler scales the shown image; setting the slider from there to the same value
    // fires nothing more.
    sizeFld->setText(QString::number(Slider1->value()));
    forgetRendersOfOtherSettings();
}

void OptionsWin::sizeFld_TextChange()
{
    // Only 16 to 2560 is taken, truncated: 640.7 becomes 640. Any other text stays as typed until
    // editing ends, when sizeFld_EditingFinished puts back the slider's value.
    const double size = decimalValue(sizeFld->text());
    if (size > 15 && size < 2561) {
        Slider1->setValue(static_cast<int>(size));
        sizeFld->setCursorPosition(sizeFld->text().size());
        listWin()->scaleTheImage();
    }
}

void OptionsWin::sizeFld_EditingFinished()
{
    const QString inForce = QString::number(Slider1->value());
    // Also sets the text back when it reads as the same number in another form, e.g. "640.0".
    if (sizeFld->text() != inForce)
        sizeFld->setText(inForce);
}

void OptionsWin::Quality_ValueChanged()
{
    // The field follows first; its handler sets the slider to the same value, which fires nothing.
    value->setText(QString::number(Quality->value()));
    settingsInForce().compression = Quality->value();
    // Updated on every change, e.g. 90 gives "good" and 91 "best".
    qualityStatic->setText(qualityDescription(Quality->value()));
    forgetRendersOfOtherSettings();
}

void OptionsWin::value_TextChange()
{
    // What the user is typing is corrected once typing ends; a text set from
    // code (the slider's value, say) is corrected at once.
    const double quality = decimalValue(value->text());
    // 1 up to 100.99 is taken, truncated; a 0 typed by the user waits until editing ends.
    if (quality >= 1 && quality < 101) {
        Quality->setValue(static_cast<int>(quality));
        value->setCursorPosition(value->text().size());
    } else if (!value->isModified()) {
        value_EditingFinished();
    }
}

void OptionsWin::value_EditingFinished()
{
    // An in-range text is rewritten to the slider's number. Below 1 it becomes 1, and 101 or more
    // becomes 100: "250" gives 100.
    const double quality = decimalValue(value->text());
    if (quality >= 1 && quality < 101) {
        const QString inForce = QString::number(Quality->value());
        if (value->text() != inForce)
            value->setText(inForce);
    } else if (quality < 1) {
        value->setText(QStringLiteral("1"));
        Quality->setValue(1);
    } else {
        value->setText(QStringLiteral("100"));
        Quality->setValue(100);
    }
}

void OptionsWin::brightnessMenu_Change()
{
    // Both the index and the brightness it stands for are stored, then the shown image is scaled
    // anew.
    settingsInForce().brightnessMenu = brightnessMenu->currentIndex();
    settingsInForce().brightness = brightnessOfMenu(brightnessMenu->currentIndex());
    forgetRendersOfOtherSettings();
    listWin()->scaleTheImage();
}

void OptionsWin::sizeRule_Action()
{
    // While the stored values are loaded into the controls, a control set
    // first must not store the state of one not set yet.
    if (!settingsInForce().startUp) {
        settingsInForce().resizeDirection = RadioButtonH->isChecked() ? QStringLiteral("width") : QStringLiteral("height");
        settingsInForce().enlarge = CheckBoxEnlarge->isChecked() ? 1 : 0;
    }
    // Runs even during the load; only the forgetting is held back then.
    forgetRendersOfOtherSettings();
    listWin()->reselectIfAny();
}

void OptionsWin::forgetRendersOfOtherSettings()
{
    // Loading the stored values into the controls changes no setting.
    if (!settingsInForce().startUp)
        forgetKeptRenders();
}

void OptionsWin::formatMenu_Change()
{
    // The menu index is the enum value; see the order in createOutputFileControls.
    settingsInForce().outputPrefs.format = OutputFormat(formatMenu->currentIndex());
    showQualityInUse();
    retest();
    // The viewer shows the file as written: its name, and its transparency
    // where the format keeps it.
    if (!settingsInForce().startUp && ListWin::exists() && listWin()->imageList->selCount() == 1)
        listWin()->reselect();
}

void OptionsWin::showQualityInUse()
{
    // The stored quality stays as it is, for the next format that has one.
    const OutputFormat format = settingsInForce().outputPrefs.format;
    const bool usesQuality = formatFacts(format).usesQuality;
    // Greys the slider, the field, the percent sign and the description for a format without
    // quality.
    for (QWidget *control : std::initializer_list<QWidget *>{Quality, value, StaticText1, qualityStatic})
        control->setEnabled(usesQuality);
    StaticText5->setText(
        formatWording(format, Localization::optJPEG_compression(), Localization::optCompression_asFormat()));
    BevelButton1->setText(
        formatWording(format, Localization::optJPEG_test(), Localization::optCompressionTest_asFormat()));
    const QString qualityName = nameFromLabel(StaticText5->text());
    Quality->setAccessibleName(qualityName);
    value->setAccessibleName(qualityName);
}

void OptionsWin::keepCheck_Action()
{
    // Stored as checked; the location's own check is kept separately.
    settingsInForce().outputPrefs.keepPhotoInformation = keepCheck->isChecked();
    // The location is part of the information: it keeps its check, which
    // means nothing while the information goes.
    locationCheck->setEnabled(keepCheck->isChecked());
}

void OptionsWin::locationCheck_Action()
{
    settingsInForce().outputPrefs.keepLocation = locationCheck->isChecked();
}

void OptionsWin::limitCheck_Action()
{
    limitFld->setEnabled(limitCheck->isChecked());
    StaticText13->setEnabled(limitCheck->isChecked());
    // A click asks for a number next.
    if (limitCheck->isChecked() && !settingsInForce().startUp) {
        limitFld->setFocus(Qt::OtherFocusReason);
        limitFld->selectAll();
    }
    // Toggling does not change the text, so the limit is stored here: 0 when unchecked, the
    // field's number when checked.
    limitFld_TextChange();
}

void OptionsWin::limitFld_TextChange()
{
    // The validator lets through 1 to 99999 or nothing, and nothing is no limit.
    settingsInForce().outputPrefs.maxKilobytes = limitCheck->isChecked() ? limitFld->text().toInt() : 0;
    retest();
}

void OptionsWin::retest()
{
    // Only an open test window re-tests; a change here never opens it.
    if (JpegTest::exists())
        jpegTest()->outputSettingsChanged();
}

void OptionsWin::BevelButton1_Action()
{
    JpegTest *test = jpegTest();
    test->bringToFront();
    // Fires the test window's slider handler only when the value differs, which then re-tests any
    // picture it has.
    test->Quality->setValue(Quality->value());
}
