// The size methods beside Width and Height, in the second column beside the
// size section: a menu of methods, the values of the one chosen, the crop of
// Fill and the sharpening. Each change is in force at once, as the output
// file's settings are; the first item leaves the size to the controls at left.

#include "options/OptionsWin.h"
#include "options/OptionControls.h"

#include "settings/SettingsInForce.h"
#include "settings/DecimalText.h"
#include "batch/KeptRenders.h"
#include "imagelist/ListWin.h"
#include "imaging/SizeRule.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

#include <optional>
#include <utility>

namespace {

bool takesBox(SizeMethod method)
{
    return method == SizeMethod::Fit || method == SizeMethod::Fill;
}

// The first value of a method: its side, its box's width or its percentage.
int &firstValueOf(OutputPrefs &prefs)
{
    switch (prefs.sizeMethod) {
    case SizeMethod::Fit:
    case SizeMethod::Fill: return prefs.sizeWidth;
    case SizeMethod::Percentage: return prefs.scalePercent;
    default: return prefs.sizeEdge;
    }
}

std::pair<int, int> rangeOf(SizeMethod method)
{
    return method == SizeMethod::Percentage ? std::pair{1, largestPercent} : std::pair{smallestSize, largestSize};
}

std::optional<int> numberIn(const QLineEdit *field, SizeMethod method)
{
    const double number = decimalValue(field->text());
    const auto [lowest, highest] = rangeOf(method);
    if (number < lowest || number >= highest + 1)
        return std::nullopt;
    return int(number);
}

} // namespace

void OptionsWin::createSizeMethodControls()
{
    constexpr int left = kSecondColumn;
    constexpr int right = kSecondColumn + kColumnWidth;
    // The two columns read apart.
    line(this, {252, 13, 1, 647});
    StaticText16 = label(this, Localization::optSize_method(), {left, 13, kColumnWidth, 16}, true);
    methodMenu = placed(new QComboBox(this), {left, 36, kColumnWidth, 20});
    // In the order of SizeMethod.
    methodMenu->addItems({Localization::optMethod_widthOrHeight(), Localization::optMethod_longest(),
                          Localization::optMethod_shortest(), Localization::optMethod_fit(), Localization::optMethod_fill(),
                          Localization::optMethod_percent()});
    const auto digits = [](QLineEdit *field) {
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), field));
        field->setAlignment(Qt::AlignRight);
    };
    firstSizeFld = field(this, QString(), {left + 20, 63, 55, 20});
    digits(firstSizeFld);
    byLabel = label(this, QStringLiteral("×"), {left + 80, 65, 12, 16});
    byLabel->setAlignment(Qt::AlignHCenter);
    secondSizeFld = field(this, QString(), {left + 97, 63, 55, 20});
    digits(secondSizeFld);
    unitLabel = label(this, QString(), {left + 157, 65, right - left - 157, 16});
    StaticText17 = new QLabel(Localization::optCrop(), this);
    // Less indented than the sizes: the crop's places are long words.
    const int cropLeft = left + 8 + StaticText17->sizeHint().width() + 6;
    StaticText17->setGeometry(left + 8, 91, cropLeft - left - 8, 16);
    cropMenu = placed(new QComboBox(this), {cropLeft, 89, right - cropLeft, 20});
    // In the order of CropFocus.
    cropMenu->addItems({Localization::optCrop_centre(), Localization::optCrop_attention()});
    sharpenCheck = placed(new QCheckBox(Localization::optSharpen(), this), {left, 115, kColumnWidth, 20});
    methodMenu->setAccessibleName(nameFromLabel(Localization::optSize_method()));
    StaticText16->setBuddy(methodMenu);
    cropMenu->setAccessibleName(nameFromLabel(Localization::optCrop()));
    StaticText17->setBuddy(cropMenu);
    secondSizeFld->setAccessibleName(Localization::optHeight());
    showSizeMethodValues();
    connect(methodMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::methodMenu_Change);
    connect(firstSizeFld, &QLineEdit::textChanged, this, &OptionsWin::methodSize_TextChange);
    connect(secondSizeFld, &QLineEdit::textChanged, this, &OptionsWin::methodSize_TextChange);
    connect(firstSizeFld, &QLineEdit::editingFinished, this, &OptionsWin::showSizeMethodValues);
    connect(secondSizeFld, &QLineEdit::editingFinished, this, &OptionsWin::showSizeMethodValues);
    connect(cropMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::cropMenu_Change);
    connect(sharpenCheck, &QCheckBox::toggled, this, &OptionsWin::sharpenCheck_Action);
}

void OptionsWin::showSizeMethod()
{
    // The handlers store as they go: a copy keeps what is loaded.
    const OutputPrefs prefs = settingsInForce().outputPrefs;
    methodMenu->setCurrentIndex(int(prefs.sizeMethod));
    cropMenu->setCurrentIndex(int(prefs.cropFocus));
    sharpenCheck->setChecked(prefs.sharpen);
    showSizeMethodValues();
}

void OptionsWin::showSizeMethodValues()
{
    OutputPrefs &prefs = settingsInForce().outputPrefs;
    const SizeMethod method = prefs.sizeMethod;
    const bool ownSize = method != SizeMethod::WidthOrHeight;
    // A method of its own leaves the controls at left nothing to say.
    for (QWidget *control : std::initializer_list<QWidget *>{Slider1, sizeFld, StaticText8, RadioButtonH, StaticText10,
                                                             RadioButtonV, StaticText11})
        control->setEnabled(!ownSize);
    for (QWidget *control : std::initializer_list<QWidget *>{firstSizeFld, unitLabel})
        control->setVisible(ownSize);
    for (QWidget *control : std::initializer_list<QWidget *>{byLabel, secondSizeFld})
        control->setVisible(takesBox(method));
    for (QWidget *control : std::initializer_list<QWidget *>{StaticText17, cropMenu})
        control->setVisible(method == SizeMethod::Fill);
    if (!ownSize)
        return;
    const QSignalBlocker first(firstSizeFld);
    const QSignalBlocker second(secondSizeFld);
    firstSizeFld->setText(QString::number(firstValueOf(prefs)));
    secondSizeFld->setText(QString::number(prefs.sizeHeight));
    unitLabel->setText(method == SizeMethod::Percentage ? QStringLiteral("%") : Localization::optPixels());
    // The unit follows the last field shown.
    const QLineEdit *last = takesBox(method) ? secondSizeFld : firstSizeFld;
    unitLabel->move(last->geometry().right() + 6, unitLabel->y());
    firstSizeFld->setAccessibleName(method == SizeMethod::Percentage ? Localization::optMethod_percent()
                                    : takesBox(method)              ? Localization::optWidth()
                                                                    : methodMenu->currentText());
}

void OptionsWin::methodMenu_Change()
{
    settingsInForce().outputPrefs.sizeMethod = SizeMethod(methodMenu->currentIndex());
    showSizeMethodValues();
    sizeMethodChanged();
}

void OptionsWin::methodSize_TextChange()
{
    OutputPrefs &prefs = settingsInForce().outputPrefs;
    const std::optional<int> first = numberIn(firstSizeFld, prefs.sizeMethod);
    const std::optional<int> second = numberIn(secondSizeFld, SizeMethod::Fill);
    // What is being typed counts once it is a size the method takes; the
    // field shows the size in force when typing ends.
    if (first)
        firstValueOf(prefs) = *first;
    if (second && takesBox(prefs.sizeMethod))
        prefs.sizeHeight = *second;
    if (first || second)
        sizeMethodChanged();
}

void OptionsWin::cropMenu_Change()
{
    settingsInForce().outputPrefs.cropFocus = CropFocus(cropMenu->currentIndex());
    sizeMethodChanged();
}

void OptionsWin::sharpenCheck_Action()
{
    settingsInForce().outputPrefs.sharpen = sharpenCheck->isChecked();
    sizeMethodChanged();
}

void OptionsWin::sizeMethodChanged()
{
    // Loading the stored values into the controls changes no setting.
    if (settingsInForce().startUp)
        return;
    forgetKeptRenders();
    retest();
    listWin()->reselectIfAny();
}
