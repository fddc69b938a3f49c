// The image list control: popup cells and their menus, clicks, cell places,
// the owner's backgrounds, inline editing, selection and drops from outside.

#include "imagelist/ListBoxPopup.h"
#include "platform/BundlePictures.h"
#include "support/ScriptedDesktop.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// The captions for a rotation popup cell, which popupCellOpensMenuOfItsTag expects the menu to
// list in this order.
const QStringList kRotations{QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};

// A list with columns of the given widths and rows "Row 0", "Row 1", ...,
// shown as a window at a fixed place.
std::unique_ptr<ListBoxPopup> showList(const QList<int> &widths, int rows)
{
    // Returned as a unique_ptr, so each test owns the window and it closes when the test returns.
    auto list = std::make_unique<ListBoxPopup>();
    list->setColumnCount(int(widths.size()));
    // Without stretching, the last column keeps its given width, so cell places follow the widths
    // exactly.
    list->header()->setStretchLastSection(false);
    for (int column = 0; column < widths.size(); ++column)
        list->header()->resizeSection(column, widths[column]);
    for (int row = 0; row < rows; ++row)
        list->addRow(QStringLiteral("Row %1").arg(row));
    // No focus frame in the pictures of the cells.
    list->setFocusPolicy(Qt::NoFocus);
    // The fixed 320x200 size sets how many empty rows ownerBackgroundContinuesBelowLastRow sees
    // under the real ones.
    list->setGeometry(100, 100, 320, 200);
    list->show();
    return list;
}

QRect cellRect(const ListBoxPopup &list, int row, int column)
{
    // visualRect is in viewport coordinates, so the tests click on the viewport, not the list.
    return list.visualRect(list.model()->index(row, column));
}

QWidget *editorOf(const ListBoxPopup &list, int row, int column)
{
    // Non-null only while an editor is open on that cell.
    return list.indexWidget(list.model()->index(row, column));
}

// Bounds of the pixels of `area` that differ from `background`.
QRect inkBounds(const QImage &image, const QRect &area, const QColor &background)
{
    // Starts as a null rect. Uniting a null rect with another gives the other, so the result stays
    // null when every pixel matches the background.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Colours must match exactly, so any anti-aliased pixel counts as ink.
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// What answerMenu saw of the menu: its captions in order and its top-left on screen.
struct MenuSeen {
    QStringList captions;
    QPoint position;
};

// Answers the next menu to open: records it, then picks the item captioned
// `choice`, or closes the menu when there is none.
void answerMenu(MenuSeen &seen, const QString &choice)
{
    // A zero-delay timer runs the answer inside the menu's own event loop, after the click has
    // opened it. The caller's click returns only after the menu closes, and seen is captured by
    // reference, so it must outlive that click.
    QTimer::singleShot(0, [&seen, choice] {
        // If no popup is open when the timer fires, nothing is recorded and the caller's
        // comparisons fail.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.position = menu->pos();
        for (QAction *action : menu->actions()) {
            seen.captions.append(action->text());
            if (action->text() == choice)
                menu->setActiveAction(action);
        }
        // Return triggers the chosen action. Escape closes the menu with none, which the list
        // reports as a null action.
        QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
}

// A window taking file drops, as the list window does.
class DropWindow : public QWidget {
public:
    DropWindow() { setAcceptDrops(true); }
    // Counts the drag-enter events that reach the window itself.
    int enters = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        ++enters;
        // Accepting here shows that the drag got past the child list to the window.
        event->acceptProposedAction();
    }
};
} // namespace

class ListBoxPopupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        // The scripted desktop is rooted in the temporary folder for the whole run.
        installScriptedDesktop(root_.path());
        // The arrow picture must load, because popupCellTextEndsBeforeArrow compares pixels
        // against it.
        QVERIFY(!bundlePicture(QStringLiteral("picMacCombo.jpg")).isNull());
    }

    void popupCellOpensMenuOfItsTag_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("reported");

        // Choosing "180" reports that action, while closing with Escape reports a null action,
        // printed as "no item".
        QTest::newRow("item chosen") << QStringLiteral("180") << QStringLiteral("180");
        QTest::newRow("menu closed") << QString() << QStringLiteral("no item");
    }

    void popupCellOpensMenuOfItsTag()
    {
        QFETCH(QString, choice);
        QFETCH(QString, reported);
        const auto list = showList({60, 50, 80}, 3);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        list->setCell(1, 2, QStringLiteral("90"));
        // The tag supplies the menu's items, and the cell's text stays what it shows.
        list->setCellType(1, 2, ListBoxPopup::PopupCellType);
        list->setCellTag(1, 2, kRotations);
        QStringList actions;
        // Records the row, the column, and the chosen action, or "no item" for null.
        connect(list.get(), &ListBoxPopup::MenuAction, this, [&actions](int row, int column, QAction *item) {
            actions.append(QStringLiteral("%1,%2 %3").arg(row).arg(column).arg(item ? item->text() : QStringLiteral("no item")));
        });

        MenuSeen seen;
        answerMenu(seen, choice);
        // Returns only after answerMenu has closed the menu.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect(*list, 1, 2).center());

        QCOMPARE(seen.captions, kRotations);
        // At the cell: past the two columns to its left, and two rows of 20
        // pixels (the heading and row 0) down from the list's top left.
        QCOMPARE(seen.position, list->mapToGlobal(QPoint(110, 40)));
        QCOMPARE(actions, QStringList{QStringLiteral("1,2 ") + reported});
        // The click selects nothing, and choosing "180" leaves the text at "90". Any change is
        // left to the MenuAction receiver.
        QCOMPARE(list->selCount(), 0);
        QCOMPARE(list->cell(1, 2), QStringLiteral("90"));
    }

    void clickOnOtherCells_data()
    {
        QTest::addColumn<bool>("hasHandler");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("selects");

        // Without a handler, or with one returning false, the click selects as usual; a handler
        // returning true keeps the selection from changing.
        QTest::newRow("no handler") << false << false << true;
        QTest::newRow("handler passes") << true << false << true;
        QTest::newRow("handler takes it") << true << true << false;
    }

    void clickOnOtherCells()
    {
        QFETCH(bool, hasHandler);
        QFETCH(bool, handled);
        QFETCH(bool, selects);
        const auto list = showList({60, 50, 80}, 3);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // An editable cell, which a single click still must not put into editing.
        list->setCellType(2, 1, ListBoxPopup::EditableCellType);
        QStringList clicks;
        if (hasHandler) {
            // x and y are relative to the cell's top left, as the expected "at 7,5" shows for a
            // click 7,5 into the cell.
            list->CellClick = [&clicks, handled](int row, int column, int x, int y) {
                clicks.append(QStringLiteral("%1,%2 at %3,%4").arg(row).arg(column).arg(x).arg(y));
                return handled;
            };
        }

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect(*list, 2, 1).topLeft() + QPoint(7, 5));

        QCOMPARE(clicks, hasHandler ? QStringList{QStringLiteral("2,1 at 7,5")} : QStringList());
        QCOMPARE(list->selected(2), selects);
        QCOMPARE(list->selCount(), selects ? 1 : 0);
        QVERIFY(!editorOf(*list, 2, 1));
    }

    void doubleClickReportsViewportPoint()
    {
        const auto list = showList({60, 50}, 3);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QSignalSpy spy(list.get(), &ListBoxPopup::DoubleClick);
        // The point is in viewport coordinates and must be reported unchanged.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(30, 25));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toPoint(), QPoint(30, 25));
    }

    void cellX_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("x");

        // Zero-width columns take no room: column 8 starts at 225, and column 9 at 225 + 65 = 290.
        const QList<int> oneWide{225, 0, 0, 0, 0, 0, 0, 0, 65, 0};
        QTest::newRow("first column") << oneWide << 0 << 0;
        QTest::newRow("past empty columns") << oneWide << 8 << 225;
        QTest::newRow("last column") << oneWide << 9 << 290;
        // Column 3 starts at 30 + 45 + 0 = 75.
        QTest::newRow("several widths") << QList<int>{30, 45, 0, 60} << 3 << 75;
    }

    void cellX()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, column);
        QFETCH(int, x);
        ListBoxPopup list;
        list.setColumnCount(int(widths.size()));
        list.header()->setStretchLastSection(false);
        for (int i = 0; i < widths.size(); ++i)
            list.header()->resizeSection(i, widths[i]);
        QCOMPARE(list.GetCellX(column), x);
    }

    void cellYFollowsScrolling()
    {
        // A list never shown or filled reports no scroll and a cell Y of 0 whatever the row.
        ListBoxPopup unpainted;
        QCOMPARE(unpainted.scrollPosition(), 0);
        QCOMPARE(unpainted.GetCellY(3), 0);

        const auto list = showList({100, 100}, 30);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // The row height is known only after the shown rows are laid out, hence the wait.
        QTRY_COMPARE(list->MyRowHeight, 20);
        QCOMPARE(list->scrollPosition(), 0);
        // Row 0's Y includes the 20-pixel heading.
        QCOMPARE(list->GetCellY(0), 20);

        list->scrollToItem(list->topLevelItem(5), QAbstractItemView::PositionAtTop);
        QCOMPARE(list->visualItemRect(list->topLevelItem(5)).top(), 0);
        QCOMPARE(list->scrollPosition(), 5);
        // With row 5 at the top, row 7 is two rows down: (7 - 5) × 20 plus the 20-pixel heading
        // gives 60.
        QCOMPARE(list->GetCellY(7), 60);
    }

    void ownerBackgroundContinuesBelowLastRow()
    {
        const auto list = showList({100, 80}, 3);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const auto shade = [](int row) { return row % 2 ? QColor(230, 230, 230) : QColor(200, 200, 200); };
        int lastRow = -1;
        // Returning true tells the list that the owner painted the whole cell; lastRow records the
        // deepest row painted.
        list->CellBackgroundPaint = [&](QPainter &g, const QRect &cell, int row, int) {
            g.fillRect(cell, shade(row));
            lastRow = qMax(lastRow, row);
            return true;
        };

        const QImage image = list->viewport()->grab().toImage();

        // The row holding the viewport's last pixel line, which lies below the three real rows;
        // painting must reach it.
        const int bottomRow = (list->viewport()->height() - 1) / 20;
        QVERIFY(bottomRow > list->rowCount());
        QCOMPARE(lastRow, bottomRow);
        // The rows with text too: the owner took the whole cell.
        for (int row = 0; row <= bottomRow; ++row) {
            // Columns span 0..100 and 100..180, each 20 pixels high. Clipping to the image keeps a
            // partial last row in range.
            for (const QRect &column : {QRect(0, 0, 100, 20), QRect(100, 0, 80, 20)}) {
                const QRect cell = column.translated(0, row * 20) & image.rect();
                QCOMPARE(inkBounds(image, cell, shade(row)), QRect());
            }
        }
    }

    void popupCellTextEndsBeforeArrow()
    {
        // Column 0 is 120 wide, leaving 104 beside a 16-pixel arrow, and column 1 is exactly 104
        // wide.
        const auto list = showList({120, 104}, 1);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const QString text = QStringLiteral("A rather long file name that cannot fit.jpg");
        list->setCell(0, 0, text);
        list->setCell(0, 1, text);
        list->setCellType(0, 0, ListBoxPopup::PopupCellType);
        list->setCellTag(0, 0, kRotations);

        const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QRect popup = cellRect(*list, 0, 0);
        const QRect normal = cellRect(*list, 0, 1);
        QCOMPARE(popup.size(), QSize(120, 20));
        // Elided as a normal cell as wide as the room left of the arrow.
        QCOMPARE(image.copy(popup.x(), popup.y(), 104, 20), image.copy(normal));
        const QImage arrow = bundlePicture(QStringLiteral("picMacCombo.jpg")).toImage().convertToFormat(QImage::Format_RGB32);
        // The arrow is drawn at 16x16 at the cell's right edge, top-aligned.
        QCOMPARE(image.copy(popup.x() + 104, popup.y(), 16, 16), arrow);
        const QRect belowArrow(popup.x() + 104, popup.y() + 16, 16, 4);
        // The 4 pixels under the arrow must stay the base colour.
        QCOMPARE(inkBounds(image, belowArrow, list->palette().color(QPalette::Base)), QRect());
    }

    void columnAlignment_data()
    {
        QTest::addColumn<bool>("rowsFirst");

        QTest::newRow("rows already listed") << true;
        QTest::newRow("rows added later") << false;
    }

    void columnAlignment()
    {
        QFETCH(bool, rowsFirst);
        // The second row starts with an empty list, so the alignment must apply to rows added
        // after it is set.
        const auto list = showList({150, 150}, rowsFirst ? 1 : 0);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        list->setColumnAlignment(1, Qt::AlignRight);
        if (!rowsFirst)
            list->addRow(QStringLiteral("Row 0"));
        list->setCell(0, 1, QStringLiteral("Row 0"));

        const QImage image = list->viewport()->grab().toImage();

        const QColor base = list->palette().color(QPalette::Base);
        const QRect left = inkBounds(image, cellRect(*list, 0, 0), base);
        const QRect right = inkBounds(image, cellRect(*list, 0, 1), base);
        QVERIFY(!left.isEmpty());
        QVERIFY(!right.isEmpty());
        // Column 0 keeps the default, to the left.
        QVERIFY(left.right() < 75);
        // The right-aligned text must lie in the right half of column 1, which starts at 150.
        QVERIFY(right.left() > 150 + 75);
    }

    void editableCellTakesTypedText()
    {
        const auto list = showList({60, 50, 80}, 2);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        list->setCellType(1, 2, ListBoxPopup::EditableCellType);
        QSignalSpy edited(list.get(), &ListBoxPopup::CellEdited);

        // editCell opens a line edit on the editable cell.
        list->editCell(1, 2);
        auto *editor = qobject_cast<QLineEdit *>(editorOf(*list, 1, 2));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("12.5"));
        QTest::keyClick(editor, Qt::Key_Return);

        // The editor commits once the key has been handled.
        QTRY_COMPARE(list->cell(1, 2), QStringLiteral("12.5"));
        QCOMPARE(edited.count(), 1);
        // CellEdited carries the row and column of the edited cell.
        QCOMPARE(edited.at(0), (QVariantList{1, 2}));
        QTRY_VERIFY(!editorOf(*list, 1, 2));

        list->setCell(1, 2, QStringLiteral("7"));
        // Setting the text from code emits no CellEdited.
        QCOMPARE(edited.count(), 1);
    }

    void otherCellsOpenNoEditor_data()
    {
        QTest::addColumn<int>("type");

        QTest::newRow("normal") << ListBoxPopup::NormalCellType;
        QTest::newRow("popup") << ListBoxPopup::PopupCellType;
    }

    void otherCellsOpenNoEditor()
    {
        QFETCH(int, type);
        const auto list = showList({60, 50, 80}, 2);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // The type under test goes in column 0, beside an editable cell in column 2.
        list->setCellType(1, 0, type);
        // As after editing an editable cell of the same row.
        list->setCellType(1, 2, ListBoxPopup::EditableCellType);
        list->editCell(1, 2);
        QVERIFY(editorOf(*list, 1, 2));
        QTest::keyClick(editorOf(*list, 1, 2), Qt::Key_Escape);
        QTRY_VERIFY(!editorOf(*list, 1, 2));

        // Neither editCell nor the view's own editItem may open an editor on a normal or popup
        // cell.
        list->editCell(1, 0);
        QVERIFY(!editorOf(*list, 1, 0));
        list->editItem(list->topLevelItem(1), 0);
        QVERIFY(!editorOf(*list, 1, 0));
    }

    void listIndex_data()
    {
        QTest::addColumn<QList<int>>("selectedRows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("listIndex");

        // With no selection, listIndex is -1 whatever the current row.
        QTest::newRow("none selected") << QList<int>() << 2 << -1;
        // When the current row is selected, it is the index.
        QTest::newRow("current row selected") << QList<int>{1, 3, 4} << 3 << 3;
        // When the current row is not selected, the result is 1, not 4, so the order in which rows
        // were selected does not decide it.
        QTest::newRow("current row not selected") << QList<int>{4, 1} << 2 << 1;
    }

    void listIndex()
    {
        QFETCH(QList<int>, selectedRows);
        QFETCH(int, current);
        QFETCH(int, listIndex);
        const auto list = showList({60, 50}, 6);
        QItemSelectionModel *selection = list->selectionModel();
        selection->setCurrentIndex(list->model()->index(current, 0), QItemSelectionModel::NoUpdate);
        for (int row : selectedRows)
            selection->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        QCOMPARE(list->listIndex(), listIndex);
        QCOMPARE(list->selCount(), selectedRows.size());
        for (int row = 0; row < list->rowCount(); ++row)
            QCOMPARE(list->selected(row), selectedRows.contains(row));
    }

    void setListIndexSelectsOnlyThatRow()
    {
        const auto list = showList({60, 50}, 6);
        for (int row : {0, 2, 4})
            list->topLevelItem(row)->setSelected(true);

        // setListIndex drops the other selected rows and makes that row current.
        list->setListIndex(3);
        QCOMPARE(list->listIndex(), 3);
        QCOMPARE(list->selCount(), 1);
        QCOMPARE(list->currentItem(), list->topLevelItem(3));

        // -1 clears both the selection and the current item.
        list->setListIndex(-1);
        QCOMPARE(list->listIndex(), -1);
        QCOMPARE(list->selCount(), 0);
        QCOMPARE(list->currentItem(), nullptr);
    }

    void filesDraggedInAreLeftToTheWindow()
    {
        DropWindow window;
        // The window is its parent and deletes it.
        auto *list = new ListBoxPopup(&window);
        list->addRow(QStringLiteral("photo.jpg"));
        window.setGeometry(100, 100, 300, 300);
        list->setGeometry(20, 20, 260, 260);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(root_.filePath(QStringLiteral("photo.jpg")))});

        // The point (150,150) in window coordinates falls inside the list, which covers 20..280.
        QDragEnterEvent enter(QPoint(150, 150), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &enter);

        QVERIFY(enter.isAccepted());
        // Exactly one enter reached the window, so the list did not keep the event for itself.
        QCOMPARE(window.enters, 1);
    }

private:
    // Lives for the whole run, and its folder is the scripted desktop's root.
    QTemporaryDir root_;
};

QTEST_MAIN(ListBoxPopupTest)
#include "tst_listboxpopup.moc"
