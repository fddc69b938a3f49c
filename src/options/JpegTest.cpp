/*
 * Encodes a picture in the output format in force, at the slider's quality, writes it to a
 * temporary file, reads it back and shows it along with the file's size. Event_Open takes the
 * quality from the options window and picks the picture: the main window's picture while a row is
 * selected, otherwise a gradient made at the preview's size. Every slider move, and every call to
 * outputSettingsChanged from the options window, runs the test again. With a size limit set,
 * limitText also encodes within that limit. writtenFile_ keeps track of the one test file on disk,
 * which is removed on closing, and the quality goes back to the options window.
 */
#include "options/JpegTest.h"

#include "settings/SettingsInForce.h"
#include "imagelist/ListWin.h"
#include "imaging/Gradient.h"
#include "imaging/Jpeg.h"
#include "imaging/OutputFormat.h"
#include "files/ReplaceFile.h"
#include "options/FormatWording.h"
#include "options/OptionsWin.h"
#include "platform/Desktop.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "canvas/PictureImage.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {
// The line the limit's text takes above the picture.
constexpr int kLimitLine = 22;

// Rounds to the nearest unit of 1024 bytes: 1536 bytes is 1.5, which qRound makes 2.
QString kilobytes(qint64 bytes)
{
    return QString::number(qRound(bytes / 1024.0));
}
} // namespace

JpegTest::JpegTest()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Pictavo - JPEG test"));
    // The design size; fitWindow later sizes the window to the picture.
    setFixedSize(680, 600);

    size = new QLabel(this);
    size->setAlignment(Qt::AlignHCenter);
    limit = new QLabel(this);
    limit->setAlignment(Qt::AlignHCenter);
    limit->hide();
    // A first text only; showFormat replaces it with the text for the output format.
    StaticText1 = new QLabel(Localization::JPEGtext_msg(), this);
    Quality = new QSlider(Qt::Horizontal, this);
    Quality->setRange(1, 100);
    // The design value; Event_Open sets the slider to the options window's quality.
    Quality->setValue(75);
    Quality->setSingleStep(1);
    Quality->setPageStep(5);
    Quality->setTracking(true);
    // The catalogue writes a lone ampersand doubled, as for a mnemonic.
    StaticText1->setBuddy(Quality);
    Quality->setAccessibleName(nameFromLabel(Localization::JPEGtext_msg()));
    value = new QLabel(QStringLiteral("75"), this);
    value->setAlignment(Qt::AlignRight);
    StaticText2 = new QLabel(QStringLiteral("%"), this);
    QFont bold = StaticText2->font();
    bold.setBold(true);
    StaticText2->setFont(bold);
    preview = new PictureCanvas(this);
    preview->setAccessibleName(Localization::optJPEG_test());
    PushButton1 = new QPushButton(Localization::JPEGclose_btn(), this);
    PushButton1->setDefault(true);

    const Qt::Edges stretches = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
    const Qt::Edges followsRight = Qt::TopEdge | Qt::RightEdge;
    // Design rectangles within 680 x 600 with the edges each control follows; Event_Resized
    // applies them. The preview is left out of the anchors because fitWindow moves it.
    anchors_.place(size, {20, 5, 640, 20}, stretches);
    anchors_.place(StaticText1, {27, 30, 231, 20});
    anchors_.place(Quality, {262, 34, 359, 16}, stretches);
    anchors_.place(value, {619, 30, 30, 20}, followsRight);
    anchors_.place(StaticText2, {650, 30, 14, 20}, followsRight);
    anchors_.place(limit, {20, 55, 640, 20}, stretches);
    // Positioned directly, since fitWindow moves it down by the limit line and takes the window's
    // size from it.
    preview->setGeometry(20, 68, 640, 480);
    anchors_.place(PushButton1, {300, 560, 80, 20}, Qt::RightEdge | Qt::BottomEdge);

    connect(Quality, &QSlider::valueChanged, this, &JpegTest::Quality_ValueChanged);
    connect(PushButton1, &QPushButton::clicked, this, &JpegTest::PushButton1_Action);
}

QString JpegTest::testFile()
{
    const QString desktopFolder = desktop::paths().desktopFolder();
    const QString folder = QFileInfo(desktopFolder).isDir() ? desktopFolder : QDir::tempPath();
    const std::string_view extension = formatFacts(settingsInForce().outputPrefs.format).extension;
    // The hidden name ".JPEGtest" plus the extension of the format in force, so each format gets
    // its own path; run removes the file of the previous format.
    return QDir(folder).filePath(QLatin1String(".JPEGtest") + QLatin1String(extension.data(), extension.size()));
}

void JpegTest::Event_Open()
{
    OptionsWin *options = optionsWin();
    // Set before the picture is chosen; the run below tests the chosen picture at this quality.
    Quality->setValue(options->Quality->value());
    value->setText(options->value->text());
    showFormat();
    const Picture shown = mainWin()->pic;
    // Without a selected row (a negative index) or without a shown picture, the gradient is
    // tested. Otherwise the preview takes sizeFor of the picture's size.
    if (listWin()->imageList->listIndex() < 0 || shown.isNull()) {
        create();
    } else {
        original = shown;
        preview->resize(preview->sizeFor({shown.width(), shown.height()}));
    }
    // The window and the preview's place follow the preview's size, which is now final.
    fitWindow();
    run();
    preview->setImage(toQImage(current));
}

// With no picture yet, only the texts and the layout follow the new settings.
void JpegTest::outputSettingsChanged()
{
    showFormat();
    fitWindow();
    if (original.isNull())
        return;
    run();
    preview->setImage(toQImage(current));
}

void JpegTest::showFormat()
{
    const OutputFormat format = settingsInForce().outputPrefs.format;
    const bool usesQuality = formatFacts(format).usesQuality;
    Quality->setEnabled(usesQuality);
    value->setEnabled(usesQuality);
    StaticText2->setEnabled(usesQuality);
    // formatWording keeps the JPEG texts for JPEG and names any other format in the format's
    // texts.
    setWindowTitle(formatWording(format, QStringLiteral("Pictavo - JPEG test"), Localization::formatTest_title()));
    StaticText1->setText(formatWording(format, Localization::JPEGtext_msg(), Localization::formatTest_msg()));
    Quality->setAccessibleName(nameFromLabel(StaticText1->text()));
    preview->setAccessibleName(
        formatWording(format, Localization::optJPEG_test(), Localization::optCompressionTest_asFormat()));
}

void JpegTest::fitWindow()
{
    // The gradient's preview of 640 x 480 gives the design size.
    const int limitLine = settingsInForce().outputPrefs.maxKilobytes > 0 ? kLimitLine : 0;
    // limitLine is 22 while a size limit is set and 0 otherwise; the preview moves down by that
    // amount.
    limit->setVisible(limitLine > 0);
    preview->move(20, 68 + limitLine);
    // Example: a 640 x 480 preview with a limit gives 680 x 622 (480 + 120 + 22). A preview of 319
    // or less keeps the window 380 wide and 20 px taller: 300 x 400 without a limit gives 380 x
    // 540.
    if (preview->width() > 319)
        setFixedSize(preview->width() + 40, preview->height() + 120 + limitLine);
    else
        setFixedSize(380, preview->height() + 140 + limitLine);
}

void JpegTest::create()
{
    // As many pixels as the preview has device pixels, so that the gradient,
    // shown one pixel on one device pixel, fills it at any device pixel ratio.
    const qreal ratio = preview->devicePixelRatioF();
    // Example: a ratio of 2 and a 640 x 480 preview give a gradient of 1280 x 960 pixels.
    original = gradientPicture({int(preview->width() * ratio), int(preview->height() * ratio)});
}

void JpegTest::run()
{
    const OutputPrefs &prefs = settingsInForce().outputPrefs;
    const QString file = testFile();
    // The file is ours alone and rewritten at every step; 300 dots per inch as
    // a print would want.
    const FileEncoding encoding{prefs.format, Quality->value(), 300};
    // A failed encode or write returns early, which leaves the previous picture, size text and
    // limit text shown.
    const EncodedFile encoded = encodePicture(original, encoding);
    if (!encoded.error.empty() || !replaceFile(localPath(file), {encoded.bytes}).empty())
        return;
    // A test in another format leaves no file of the one before.
    if (!writtenFile_.isEmpty() && writtenFile_ != file)
        QFile::remove(writtenFile_);
    // Recorded only after a successful write, so Event_CancelClose removes the file that is
    // actually on disk.
    writtenFile_ = file;
    // Shown as written: over the checkerboard where the format keeps alpha.
    const Picture back = readJpeg(localPath(file), formatFacts(prefs.format).keepsAlpha);
    // A failed read keeps the picture shown before; the file stays recorded for removal.
    if (back.isNull())
        return;
    current = back;
    // Measured on disk after writing, so the size is that of the written file.
    const QString fileSize = kilobytes(QFileInfo(file).size());
    if (prefs.format == OutputFormat::Jpeg)
        size->setText(fileSize + QLatin1String(" KB"));
    else
        size->setText(Localization::JPEGfile_size().arg(QString::fromUtf8(formatFacts(prefs.format).name), fileSize));
    // An empty text when there is no limit; fitWindow decides whether the label is visible.
    limit->setText(prefs.maxKilobytes > 0 ? limitText(encoding, prefs.maxKilobytes) : QString());
}

// Encodes within the limit in bytes, worked out in 64 bits: 500 KB is 512000 bytes. For a format
// without quality, the text only says whether the limit is met. For a format with quality, it says
// the limit cannot be reached or gives the quality found.
QString JpegTest::limitText(const FileEncoding &encoding, int maxKilobytes) const
{
    const LimitedFile limited = encodeWithinSize(original, encoding, int64_t(maxKilobytes) * 1024);
    const QString most = QString::number(maxKilobytes);
    if (!formatFacts(encoding.format).usesQuality)
        return (limited.fits ? Localization::JPEGlimit_met() : Localization::JPEGlimit_exceeded()).arg(most);
    if (!limited.fits)
        return Localization::JPEGlimit_unreachable().arg(most);
    return Localization::JPEGlimit_quality().arg(most, QString::number(limited.quality));
}

void JpegTest::Quality_ValueChanged()
{
    // The number always follows the slider; the test runs only once there is a picture.
    value->setText(QString::number(Quality->value()));
    if (original.isNull())
        return;
    run();
    preview->setImage(toQImage(current));
}

void JpegTest::handBackQuality()
{
    // Quitting closes the options window on its own; a fresh one made now
    // would not be stored.
    if (!OptionsWin::exists() && isQuitting())
        return;
    OptionsWin *options = optionsWin();
    // The options window's own slider handler then stores the quality and describes it.
    options->Quality->setValue(Quality->value());
    options->value->setText(value->text());
}

void JpegTest::PushButton1_Action()
{
    // Called before close, so the options window has the quality even if the close stops partway.
    handBackQuality();
    close();
}

bool JpegTest::Event_CancelClose()
{
    // Removes the last test file, in whichever format it was written.
    if (!writtenFile_.isEmpty())
        QFile::remove(writtenFile_);
    handBackQuality();
    return false;
}

void JpegTest::Event_Resized()
{
    anchors_.apply(QWidget::size());
    // After the anchors, the Close button is centred: at width 680 with an 80-wide button, x is
    // 300.
    PushButton1->move((width() - PushButton1->width()) / 2, PushButton1->y());
}

void JpegTest::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base class handles the event first; the layout follows in Event_Resized.
    Event_Resized();
}

void JpegTest::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        PushButton1_Action();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
