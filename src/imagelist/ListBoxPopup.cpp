/*
 * Implements a tree-widget list of top-level rows whose cells carry, beside their text, a cell
 * type, a tag and optional file-name bytes kept in user-data roles. A private delegate reads the
 * type role to draw popup cells with an arrow, to allow editors only on editable cells and to
 * report finished edits. The list's mouse and key handlers open a menu of a popup cell's tag
 * choices and hand the chosen action to the owner through MenuAction. The owner's
 * CellBackgroundPaint and CellClick callbacks are consulted before the control's own painting and
 * click handling. MyRowHeight is learnt by the delegate from the first cell it draws, and it feeds
 * GetCellY and the background fill below the last row.
 */
#include "imagelist/ListBoxPopup.h"

#include "platform/BundlePictures.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {
// Per-cell data roles kept on each item; a cell whose type role was never set reads as type 0
// (NormalCellType), since toInt() of an empty QVariant gives 0.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kBytesRole = Qt::UserRole + 2;
// Height every row reports through sizeHint; also the row height used for the fill below the rows
// before any cell has been drawn.
constexpr int kRowHeight = 20;

// The owner's painting must not leave its pen or brush to the next drawing.
bool ownerPaintsBackground(const ListBoxPopup &list, QPainter &painter, const QRect &cell, int row, int column)
{
    // Without a callback the caller falls through to its own drawing of the cell.
    if (!list.CellBackgroundPaint)
        return false;
    painter.save();
    const bool painted = list.CellBackgroundPaint(painter, cell, row, column);
    painter.restore();
    return painted;
}

// Draws, sizes and edits every cell by reading the type role; it keeps a plain pointer to the
// list, which is also its Qt parent, so it lives no longer than the list.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ListBoxPopup *list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // When the owner painted the background, nothing else is drawn for the cell, not even its
        // text.
        if (ownerPaintsBackground(*list_, *painter, option.rect, index.row(), index.column()))
            return;
        // Cells the owner painted never get here, so MyRowHeight stays 0 until the control draws
        // one cell itself.
        if (list_->MyRowHeight == 0)
            list_->MyRowHeight = option.rect.height();
        if (index.data(kTypeRole).toInt() != ListBoxPopup::PopupCellType) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }

        const QPixmap arrow = bundlePicture(QStringLiteral("picMacCombo.jpg"));
        QStyleOptionViewItem text = option;
        initStyleOption(&text, index);
        // A popup cell shows a choice; selecting the row does not highlight it.
        text.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // Drawn as any other cell that ends where the arrow begins, so the
        // style places and elides the text the same way.
        text.rect.setWidth(option.rect.width() - arrow.width());
        text.textElideMode = Qt::ElideRight;
        list_->style()->drawControl(QStyle::CE_ItemViewItem, &text, painter, list_);
        const int arrowX = option.rect.x() + option.rect.width() - bundlePicture(QStringLiteral("picWinCombo.jpg")).width();
        painter->drawPixmap(arrowX, option.rect.y(), arrow);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Width as the style computes it, height fixed, so with uniform row heights every row is
        // 20 pixels tall.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

    // Editability is a flag of the whole row, so the cell type decides here.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.data(kTypeRole).toInt() != ListBoxPopup::EditableCellType)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The signal follows the model update, so a handler reading cell() already sees the typed
        // text.
        QStyledItemDelegate::setModelData(editor, model, index);
        emit list_->CellEdited(index.row(), index.column());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Column alignment is kept on the header item by setColumnAlignment, so each cell of that
        // column picks it up here when drawn.
        const QVariant alignment = list_->headerItem()->data(index.column(), Qt::TextAlignmentRole);
        if (alignment.isValid())
            option->displayAlignment = Qt::Alignment(alignment.toInt());
    }

private:
    ListBoxPopup *list_;
};
} // namespace

ListBoxPopup::ListBoxPopup(QWidget *parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new CellDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(ExtendedSelection);
    // No trigger opens an editor by itself; editing starts only through editCell.
    setEditTriggers(NoEditTriggers);
    // Only its own rows move; files dragged in from elsewhere are ignored
    // here and reach the window, which adds them.
    setDragDropMode(InternalMove);
    // Whole rows scroll, so that the first visible row starts at the top
    // and GetCellY lands on a row.
    setVerticalScrollMode(ScrollPerItem);
}

int ListBoxPopup::rowCount() const
{
    return topLevelItemCount();
}

void ListBoxPopup::addRow(const QString &text)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    // Rows take no drops, so a dragged row lands between rows and never inside one.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    addTopLevelItem(item);
}

QString ListBoxPopup::cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ListBoxPopup::setCell(int row, int column, const QString &text)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

void ListBoxPopup::setCellBytes(int row, int column, const QByteArray &bytes)
{
    if (QTreeWidgetItem *item = topLevelItem(row)) {
        // The text shown is the bytes decoded as a local file name; the raw bytes go beside it for
        // cellBytes.
        item->setText(column, QFile::decodeName(bytes));
        item->setData(column, kBytesRole, bytes);
    }
}

QByteArray ListBoxPopup::cellBytes(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return {};
    const QString text = item->text(column);
    const QVariant bytes = item->data(column, kBytesRole);
    // Example: bytes are stored for a name and the user then renames the cell; the decoded bytes
    // no longer equal the text, so the new text is encoded instead.
    if (bytes.isValid() && QFile::decodeName(bytes.toByteArray()) == text)
        return bytes.toByteArray();
    return QFile::encodeName(text);
}

int ListBoxPopup::cellType(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // A row that does not exist reads as NormalCellType, so editCell and popupColumn treat it as a
    // plain cell.
    return item ? item->data(column, kTypeRole).toInt() : NormalCellType;
}

void ListBoxPopup::setCellType(int row, int column, int type)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setData(column, kTypeRole, type);
}

QVariant ListBoxPopup::cellTag(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->data(column, kTagRole) : QVariant();
}

void ListBoxPopup::setCellTag(int row, int column, const QVariant &tag)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setData(column, kTagRole, tag);
}

void ListBoxPopup::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Example: AlignRight alone carries no vertical flag, so it is stored as AlignRight |
    // AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    // Kept by the heading, so that it holds for rows added later too.
    headerItem()->setData(column, Qt::TextAlignmentRole, int(alignment));
    // Repaints so that rows already shown take the new alignment at once.
    viewport()->update();
}

int ListBoxPopup::listIndex() const
{
    QTreeWidgetItem *current = currentItem();
    if (current && current->isSelected())
        return indexOfTopLevelItem(current);
    // Scans in row order, so the lowest selected row wins.
    for (int row = 0; row < rowCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void ListBoxPopup::setListIndex(int row)
{
    if (row < 0)
        selectionModel()->clear();
    else
        setCurrentItem(topLevelItem(row), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBoxPopup::selected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

int ListBoxPopup::selCount() const
{
    return int(selectedItems().size());
}

void ListBoxPopup::removeRow(int row)
{
    // An out-of-range row yields no item, and deleting a null pointer does nothing.
    delete takeTopLevelItem(row);
}

void ListBoxPopup::deleteAllRows()
{
    clear();
}

int ListBoxPopup::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBoxPopup::editCell(int row, int column)
{
    // Checked per cell here because the editable flag set below applies to the whole item; the
    // delegate's createEditor checks the type again for each column.
    if (cellType(row, column) != EditableCellType)
        return;
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, column);
}

void ListBoxPopup::ShowMenu(int row, int column)
{
    // The menu's corner goes to the column's left edge and to the row's lower edge as GetCellY
    // computes it, mapped from the list's coordinates to the screen.
    const QPoint position = mapToGlobal(QPoint(GetCellX(column), GetCellY(row)));
    // Without a parent: a slot of MenuAction may delete this list, and the
    // menu with it, before the menu goes out of scope.
    QMenu menu;
    for (const QString &choice : cellTag(row, column).toStringList())
        menu.addAction(choice);
    // exec blocks until the menu closes and gives null when it is dismissed without a choice.
    QAction *chosen = menu.exec(position);
    emit MenuAction(row, column, chosen);
}

int ListBoxPopup::popupColumn(int row) const
{
    // currentIndex() has column -1 when there is no current item.
    const int current = currentIndex().column();
    if (current >= 0 && cellType(row, current) == PopupCellType)
        return current;
    for (int column = 0; column < columnCount(); ++column) {
        if (cellType(row, column) == PopupCellType)
            return column;
    }
    return -1;
}

void ListBoxPopup::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped so that Alt with the keypad's Down key counts as Alt+Down.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool opens = (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
                       || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    const int row = currentIndex().row();
    // Other keys, no current row, or a row without popup cells all fall through to the tree
    // widget's own handling.
    const int column = opens && row >= 0 ? popupColumn(row) : -1;
    if (column < 0) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Scrolled into view first, so that the menu is placed at a visible cell.
    scrollTo(model()->index(row, column));
    ShowMenu(row, column);
}

int ListBoxPopup::GetCellX(int column) const
{
    int x = 0;
    // Example: with columns 120 and 60 pixels wide, column 2 starts at x = 180.
    for (int i = 0; i < column; ++i)
        x += header()->sectionSize(i);
    return x;
}

int ListBoxPopup::GetCellY(int row) const
{
    // Example: rows 20 pixels high, first visible row 3, row 5 gives 20 * (5 - 3 + 1) = 60; the
    // result is 0 while MyRowHeight is still unknown.
    return MyRowHeight * (row - scrollPosition() + 1);
}

void ListBoxPopup::paintEvent(QPaintEvent *event)
{
    // The rows are drawn first; the owner's fill covers only the area below them.
    QTreeWidget::paintEvent(event);
    if (!CellBackgroundPaint)
        return;

    // The owner's row backgrounds go on below the last row, to the bottom.
    const int height = MyRowHeight > 0 ? MyRowHeight : kRowHeight;
    int top = 0;
    // With no rows the fill starts at the viewport's top.
    if (rowCount() > 0) {
        const QRect last = visualItemRect(topLevelItem(rowCount() - 1));
        top = last.y() + last.height();
    }
    QPainter painter(viewport());
    // Row numbers go on past rowCount(), so the owner sees row >= rowCount() for these strips; the
    // loop stops once a strip would start below the viewport.
    for (int row = rowCount(); top < viewport()->height(); ++row, top += height) {
        for (int column = 0; column < columnCount(); ++column) {
            const int width = header()->sectionSize(column);
            // Columns of zero width are skipped.
            if (width > 0)
                ownerPaintsBackground(*this, painter, {header()->sectionViewportPosition(column), top, width, height},
                                      row, column);
        }
    }
}

void ListBoxPopup::mousePressEvent(QMouseEvent *event)
{
    // The position is in the viewport's coordinates, the same ones indexAt and visualRect use.
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (index.isValid()) {
        // A popup cell opens its menu on the press itself and never reaches the base class, so the
        // press neither selects the row nor starts a drag.
        if (index.data(kTypeRole).toInt() == PopupCellType) {
            event->accept();
            ShowMenu(index.row(), index.column());
            return;
        }
        // Example: a press at (130, 47) in a cell whose corner is at (120, 40) reaches CellClick
        // as (10, 7).
        const QPoint inCell = position - visualRect(index).topLeft();
        if (CellClick && CellClick(index.row(), index.column(), inCell.x(), inCell.y())) {
            event->accept();
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void ListBoxPopup::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Emitted for every double click, also on empty space below the rows.
    emit DoubleClick(event->position().toPoint());
    QTreeWidget::mouseDoubleClickEvent(event);
}

void ListBoxPopup::dropEvent(QDropEvent *event)
{
    // Qt moves the rows by taking them out and putting them back, which
    // empties the selection on the way; the owner would show no row meanwhile.
    const QList<QTreeWidgetItem *> selection = selectedItems();
    QTreeWidgetItem *current = currentItem();
    {
        // Signals stay blocked while the selection is empty and being restored, so the owner
        // receives no passing selection changes.
        const QSignalBlocker quiet(this);
        QTreeWidget::dropEvent(event);
        if (current)
            setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        for (QTreeWidgetItem *item : selection)
            item->setSelected(true);
    }
    // One signal afterwards reports the restored selection; when nothing was selected before, none
    // is sent.
    if (!selection.isEmpty())
        emit itemSelectionChanged();
}
