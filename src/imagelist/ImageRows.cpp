// The image list model: the columns of a row, how a row is made, the count
// in the title, and how the list draws and edits its cells.

#include "imagelist/ListWin.h"

#include "batch/OutputNames.h"
#include "imagelist/RowTexts.h"
#include "imaging/Picture.h"
#include "platform/LocalPath.h"
#include "strings/Localization.h"

#include <QHeaderView>
#include <QPainter>

namespace {
// One list shared by every row. It is given to each Rotation cell as its tag, and rowQuarterTurns
// reads these same four values back.
const QStringList &rotationChoices()
{
    static const QStringList choices = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"),
                                        QStringLiteral("270")};
    return choices;
}
} // namespace

void ListWin::imageList_Open()
{
    // The labels below fill the eleven columns in order. Code elsewhere reaches cells by the
    // column constants, so a label moved here must match its constant.
    imageList->setColumnCount(11);
    imageList->setHeaderLabels({Localization::listHeader1(), QStringLiteral("Extra"), QStringLiteral("MB"),
                                QStringLiteral("Kind"), QStringLiteral("Width"), QStringLiteral("Height"),
                                QStringLiteral("Full path"), QStringLiteral("Original"), Localization::listHeader2(),
                                QString(), QStringLiteral("Subfolder")});
    for (const int column : {MB, Width, Height})
        imageList->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (const int column : {Kind, Rotation, EXIF})
        imageList->setColumnAlignment(column, Qt::AlignCenter);
    // Only the name and the rotation are shown; the other columns carry data.
    QHeaderView *header = imageList->header();
    // Without this, the last column, Subfolder, would stretch to fill the width and show its data.
    header->setStretchLastSection(false);
    // Needed so that sections can be resized to zero below, which hides the data columns.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 stretches to take the width. Every column from 1 through Subfolder is squeezed to
    // zero, except Rotation at 65 pixels.
    for (int column = 1; column <= Subfolder; ++column)
        header->resizeSection(column, column == Rotation ? 65 : 0);

    imageList->CellBackgroundPaint = [this](QPainter &g, const QRect &cell, int row, int column) {
        return imageList_CellBackgroundPaint(g, cell, row, column);
    };
    connect(imageList, &QTreeWidget::itemSelectionChanged, this, &ListWin::imageList_Change);
    connect(imageList, &ListBoxPopup::MenuAction, this, &ListWin::imageList_MenuAction);
    connect(imageList, &ListBoxPopup::DoubleClick, this, &ListWin::imageList_DoubleClick);
    // A renamed row shows its new name in the viewer's caption at once.
    connect(imageList, &ListBoxPopup::CellEdited, this, [this](int row) {
        if (row == imageList->listIndex())
            reselect();
    });
}

bool ListWin::imageList_CellBackgroundPaint(QPainter &g, const QRect &cell, int row, int)
{
    // Even rows get light grey and odd rows white, so row 0 is grey and row 1 white.
    g.fillRect(cell, row % 2 == 0 ? QColor(0xEF, 0xEF, 0xEF) : QColor(Qt::white));
    return false;
}

void ListWin::imageList_DoubleClick(const QPoint &position)
{
    // An invalid index means the click fell outside every row.
    const QModelIndex index = imageList->indexAt(position);
    // A rotation cell keeps its menu: typed angles would mean nothing.
    if (!index.isValid() || imageList->cellType(index.row(), index.column()) == ListBoxPopup::PopupCellType)
        return;
    // The cell is made editable before editing starts. This method never sets the type back.
    imageList->setCellType(index.row(), index.column(), ListBoxPopup::EditableCellType);
    imageList->editCell(index.row(), index.column());
}

void ListWin::addImageRow(const std::filesystem::path &file, const Picture &picture, const std::string &exif)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    // If the absolute path cannot be made, the path as given is stored instead.
    const std::filesystem::path &path = error ? file : absolute;
    const QByteArray name = pathBytes(path.filename());
    imageList->addRow(QString());
    // addRow appends, so the new row is the last one.
    const int row = imageList->rowCount() - 1;
    // The Name column shows the file name without its extension, while Original keeps the whole
    // name as bytes.
    imageList->setCellBytes(row, Name, toBytes(stripExtension(bytesView(name))));
    imageList->setCell(row, Extra, QString());
    // If the size cannot be read, the row shows the text for 0 instead of failing.
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    imageList->setCell(row, MB, megabytesText(error ? 0 : qint64(length)));
    // Linux files carry no four-character type code; the Kind column stays empty.
    imageList->setCell(row, Width, QString::number(picture.width()));
    imageList->setCell(row, Height, QString::number(picture.height()));
    imageList->setCellBytes(row, FullPath, pathBytes(path));
    imageList->setCellBytes(row, Original, name);
    imageList->setCellType(row, Rotation, ListBoxPopup::PopupCellType);
    imageList->setCellTag(row, Rotation, rotationChoices());
    // A new row starts at "0", which rowQuarterTurns reads as no turn.
    imageList->setCell(row, Rotation, QStringLiteral("0"));
    imageList->setCell(row, EXIF, QString::fromStdString(exif));
}

std::filesystem::path ListWin::rowPath(int row) const
{
    return pathFromBytes(imageList->cellBytes(row, FullPath));
}

std::filesystem::path ListWin::rowSubfolder(int row) const
{
    return pathFromBytes(imageList->cellBytes(row, Subfolder));
}

void ListWin::showCountInTitle()
{
    // The title shows no count for an empty list. One row adds ", 1" with the singular word, and
    // three rows add ", 3" with the plural word.
    const int count = imageList->rowCount();
    if (count < 1) {
        setWindowTitle(Localization::listWinTitle());
        return;
    }
    const QString word = count == 1 ? Localization::listWinTitleOne() : Localization::listWinTitleMore();
    setWindowTitle(Localization::listWinTitle() + QLatin1String(", ") + QString::number(count) + word);
}

void ListWin::updateTheList()
{
    showCountInTitle();
    const int count = imageList->rowCount();
    // An empty list clears the selection with index -1.
    if (count < 1) {
        imageList->setListIndex(-1);
        return;
    }
    // The newest row is the last one; selecting it again still shows it anew.
    if (imageList->listIndex() == count - 1 && imageList->selCount() == 1)
        reselect();
    else
        imageList->setListIndex(count - 1);
}

int ListWin::rowQuarterTurns(int row) const
{
    const int degrees = imageList->cell(row, Rotation).toInt();
    // 90, 180 and 270 give 1, 2 and 3 turns. Any other text, "0" included, gives 0.
    return degrees == 90 ? 1 : degrees == 180 ? 2 : degrees == 270 ? 3 : 0;
}

Picture ListWin::rowSource(int row) const
{
    const int turns = rowQuarterTurns(row);
    // The file is decoded anew on each call, and nothing is cached here.
    Picture picture = Picture::fromFile(rowPath(row));
    // For 270 degrees the picture is turned three times. A picture that failed to decode stays
    // null and is not turned.
    for (int i = 0; i < turns && !picture.isNull(); ++i)
        picture = picture.quarterTurned();
    return picture;
}
