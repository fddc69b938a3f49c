#pragma once

#include <QTreeWidget>

#include <functional>

class QAction;
class QPainter;

// A multi-column list whose cells can be popup cells: a cell of cell type 99
// whose cell tag holds its choices (a QStringList) is drawn with a combo arrow
// at its right edge, and a click on it opens a menu of the choices at the cell.
// The control stores no choice and changes no text: the chosen item is handed
// to the owner through MenuAction. Every cell holds text; rows are addressed by
// index from 0, columns by number; a row that does not exist reads as empty
// and ignores writes.
class ListBoxPopup : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int NormalCellType = 0;
    static constexpr int EditableCellType = 3;
    static constexpr int PopupCellType = 99;

    explicit ListBoxPopup(QWidget *parent = nullptr);

    int rowCount() const;
    // Appends a row whose first cell is `text`; the other cells are empty.
    void addRow(const QString &text);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // A cell that stands for a file name keeps the name's bytes beside the
    // text shown, which may have lost bytes that are not UTF-8. The bytes are
    // read back while the cell still shows them; a text typed or set since
    // then is read as its own UTF-8 spelling.
    void setCellBytes(int row, int column, const QByteArray &bytes);
    QByteArray cellBytes(int row, int column) const;
    int cellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // The selected row: the current row when it is selected, otherwise the
    // first selected row; -1 when no row is selected.
    int listIndex() const;
    // Selects only `row` (none for -1). Qt reports no change when the row is
    // already the only selection; the owner re-runs its handling itself then.
    void setListIndex(int row);
    bool selected(int row) const;
    int selCount() const;
    void removeRow(int row);
    void deleteAllRows();
    // Index of the first visible row.
    int scrollPosition() const;
    // Opens the cell for inline editing; the typed text is stored in the cell
    // when editing ends. Only cells of EditableCellType can be edited.
    void editCell(int row, int column);

    void ShowMenu(int row, int column);
    // The popup cell of `row` that the keyboard opens: the current column when
    // it is one, else the first popup cell of the row; -1 when it has none.
    int popupColumn(int row) const;
    int GetCellX(int column) const;
    int GetCellY(int row) const;

    // Height of one row in pixels, learnt from the first cell painted.
    int MyRowHeight = 0;

    // Set by the owner. CellBackgroundPaint runs before the control's own
    // drawing of a cell, also for the empty rows below the last one (row >=
    // rowCount()); true means the owner painted the whole background.
    // CellClick runs for clicks on cells that are not popup cells; true means
    // the click is handled and the control does nothing more.
    std::function<bool(QPainter &g, const QRect &cell, int row, int column)> CellBackgroundPaint;
    std::function<bool(int row, int column, int x, int y)> CellClick;

signals:
    // After the menu of a popup cell closes; `item` is null when nothing was chosen.
    void MenuAction(int row, int column, QAction *item);
    // A double click in the list, at `position` in the viewport's coordinates.
    void DoubleClick(const QPoint &position);
    // The user finished editing a cell.
    void CellEdited(int row, int column);

protected:
    // F4 and Alt+Down open the popup cell of the current row, as they open a
    // combo box; the mouse's click has no other way in from the keyboard.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Rows dragged to another place stay selected, and the current row stays current.
    void dropEvent(QDropEvent *event) override;
};
