// The progress, preset save, preset rename and import-destination windows in
// the connected main window; saves and renames are read back from the pedal.
#include "TransferFixture.h"

#include "ui/transfer/ImportDestinationWindow.h"
#include "ui/transfer/PresetRenameWindow.h"
#include "ui/transfer/PresetSaveWindow.h"
#include "ui/transfer/ProgressAlert.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/VXValueField.h"

using namespace velantro;
using namespace velantro::test;

namespace {

// Opens each window through VXAlertWidget, works it with mouse and keys, and checks what its
// callback receives. Routes are held in QPointer, which turns null when the route is deleted, so
// "closed" is tested as either gone or no longer open. Save and rename callbacks pass the result
// on to the control object, and the outcome is then read from pedalList(). The windows differ in
// who closes them: save and rename close themselves after a valid press, while progress and import
// stay open for their caller.
class PresetWindows : public TransferFixture {
protected:
    template <class W> W* content(VXRoute* route)
    {
        // Null comes back for a missing route and for content of another type.
        return route ? qobject_cast<W*>(route->content()) : nullptr;
    }
    // Reports failure through its result, as the fatal assertions only work in functions that
    // return void. The caller has to check it.
    bool chooseRow(DropdownSearchCore& box, int row)
    {
        box.openPopup();
        if (!box.popupRoute())
            return false;
        auto* rows = box.popupRoute()->findChild<QListWidget*>(QStringLiteral("rows"));
        if (!spinUntil([&] { return rows && rows->count() > row; }, 2000))
            return false;
        rows->scrollToItem(rows->item(row));
        // Lets pending events run after the scroll, so the rectangle is read from the settled
        // list.
        spinFor(0);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualItemRect(rows->item(row)).center());
        return true;
    }
    // Only makes up names and creates no files. The import tests depend on how many there are.
    QStringList paths(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("/presets/p%1.prst").arg(i);
        return out;
    }
};

TEST_F(PresetWindows, ProgressWindowFollowsItsObservablesAndOnlyItsCallerClosesIt)
{
    Observable<double> percent(0.0);
    Observable<QString> status(QStringLiteral("0/3"));
    QPointer<VXRoute> route =
        VXAlertWidget::getProgressAlert(*context, QStringLiteral("Import IR"), status, percent);
    ASSERT_TRUE(route);
    auto* window = content<ProgressAlert>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->statusText(), "0/3");
    // Both values change after the window is open, so the text and the bar must follow the
    // observables and not a copy taken at the start.
    percent.set(42);
    status.set(QStringLiteral("1/3"));
    EXPECT_EQ(window->statusText(), "1/3");
    EXPECT_EQ(window->bar()->field()->text(), "42%");

    QTest::keyClick(route, Qt::Key_Escape);
    QTest::mouseClick(route, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // Gives a close that was only queued by the key or the click time to happen, otherwise the
    // check could pass too early.
    spinFor(50);
    EXPECT_TRUE(route && route->isOpen()) << "the user cannot close it";
    EXPECT_EQ(window->findChildren<QPushButton*>().size(), 0);

    // A plain status text stays as given.
    QPointer<VXRoute> plain = VXAlertWidget::getProgressAlert(*context, QStringLiteral("Export"),
                                                              QStringLiteral("a"), percent);
    EXPECT_EQ(content<ProgressAlert>(plain)->statusText(), "a");
    // Both windows watch the same percent object, yet closing the first must leave the second
    // open.
    route->close();
    EXPECT_TRUE(plain && plain->isOpen()) << "closing one window never closes the other";
    plain->close();
}

TEST_F(PresetWindows, SaveWindowSavesTheCurrentPresetUnderTheChosenPlaceAndName)
{
    const int from = control().presetIndex;
    QList<std::pair<int, QString>> saved;
    QPointer<VXRoute> route = VXAlertWidget::showPresetSaveWindow(
        *context, QStringLiteral("Save As"), control().presetList[from].name, from,
        [&](int index, const QString& name) {
            saved.append({index, name});
            control().savePreset(index, name);
        });
    auto* window = content<PresetSaveWindow>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->place()->shownText(), getPresetNumberWithIndex(from));
    ASSERT_TRUE(chooseRow(*window->place(), 17));
    EXPECT_EQ(window->place()->shownText(), "05-B");
    window->nameField()->clear();
    type(window->nameField(), QString("Big $Lead/") + QChar(0xE9));
    EXPECT_EQ(window->nameField()->text(), "Big $Lead/");
    click(window->saveButton());
    click(window->saveButton());
    ASSERT_EQ(saved.size(), 1) << "Save acts once";
    EXPECT_EQ(saved[0], (std::pair<int, QString>{17, "Big $Lead/"}));
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
    EXPECT_EQ(pedalList().value(17).name, "Big $Lead/");

    // An emptied name is handed on as it is; Cancel saves nothing.
    route = VXAlertWidget::showPresetSaveWindow(*context, "Save As", "x", 3,
                                                [&](int i, const QString& n) {
                                                    saved.append({i, n});
                                                });
    content<PresetSaveWindow>(route)->nameField()->clear();
    click(content<PresetSaveWindow>(route)->saveButton());
    EXPECT_EQ(saved.value(1), (std::pair<int, QString>{3, QString()}));
    route = VXAlertWidget::showPresetSaveWindow(*context, "Save As", "x", 3,
                                                [&](int i, const QString& n) {
                                                    saved.append({i, n});
                                                });
    click(content<PresetSaveWindow>(route)->cancelButton());
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
    EXPECT_EQ(saved.size(), 2);
}

// The place list opens at the place the window starts on, and names what
// each place holds.
TEST_F(PresetWindows, SaveWindowListOpensAtItsPlaceWithTheNames)
{
    QPointer<VXRoute> route = VXAlertWidget::showPresetSaveWindow(*context, "Save As", "x", 17, {});
    auto* window = content<PresetSaveWindow>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->place()->shownText(), "05-B") << "the box shows the number only";
    window->place()->openPopup();
    ASSERT_TRUE(window->place()->popupRoute());
    auto* rows = window->place()->popupRoute()->findChild<QListWidget*>(QStringLiteral("rows"));
    ASSERT_TRUE(spinUntil([&] {
        return rows && rows->count() == 240 &&
               rows->viewport()->rect().contains(rows->visualItemRect(rows->item(17)));
    })) << "scrolled to the place";
    EXPECT_EQ(rows->item(17)->text(), "05-B  " + control().presetList[17].name);
    QTest::keyClick(window->place()->popupRoute(), Qt::Key_Escape);
    route->close();
}

TEST_F(PresetWindows, RenameWindowRenamesAPresetWithItsStyle)
{
    const int index = 6;
    QPointer<VXRoute> route = VXAlertWidget::showReNameAlert(
        *context, getPresetNumberWithIndex(index), QStringLiteral("Rename"),
        control().presetList[index].name, control().presetList[index].style,
        [&](const QString& name, const QString& style) {
            control().presetRename(index, name);
            control().editPresetStyle(index, style);
        });
    auto* window = content<PresetRenameWindow>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), window->nameField()) << "ready to type the name";
    window->nameField()->clear();
    click(window->okButton());
    EXPECT_EQ(toastText(), "Max. 16 characters");
    EXPECT_TRUE(route && route->isOpen());

    // A paste longer than the field keeps its first characters, then filters.
    window->nameField()->insert(QString("Crunch/Rhythm") + QChar(0xE9) + " 2 (tight)");
    EXPECT_EQ(window->nameField()->text(), "Crunch/Rhythm 2");
    window->styleField()->clear();
    type(window->styleField(), "Metal Core X");
    EXPECT_EQ(window->styleField()->text(), "Metal Cor");
    click(window->okButton());
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = pedalList();
        return rows.value(index).name == "Crunch/Rhythm 2" &&
               rows.value(index).style == "Metal Cor";
    }));
}

TEST_F(PresetWindows, DestinationWindowPromptsWhenMoreAreTickedThanFiles)
{
    QList<QList<int>> imports;
    QList<int> preselected{4, 0, 2, 3, 1};
    QPointer<VXRoute> route = VXAlertWidget::getImprtAlert(
        *context, preselected, paths(3), [&](const QList<int>& rows) { imports.append(rows); });
    // Emptying the caller's list shows that the window works on its own copy.
    preselected.clear();
    auto* window = content<ImportDestinationWindow>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rows()->rowCount(), 240);
    // The header gives ticked rows, then files. More rows than files may be preselected, and
    // Import stays enabled so that pressing it can explain the problem.
    EXPECT_EQ(window->header()->text(), "Select Preset import Location (5 / 3)");
    EXPECT_TRUE(window->importButton()->isEnabled());
    click(window->importButton());
    EXPECT_EQ(navigator().top()->content()->objectName(), "PromptDialog");
    // The prompt lies on top of the import window and has to go before the ticks below.
    navigator().top()->close();
    EXPECT_TRUE(imports.isEmpty());

    // With five rows ticked for three files a further tick is refused, and row 9 stays clear.
    tick(window->rows(), 9);
    EXPECT_EQ(toastText(), "The selected locations are already more than the preset files your "
                           "selected.");
    EXPECT_FALSE(window->selection().isTicked(9));
    // Ticking a ticked row clears it, even while the count is over the limit. Without rows 1 and 3
    // the selection is 0, 2, 4, handed over in ascending order although it was given as 4, 0, 2,
    // 3, 1.
    tick(window->rows(), 1);
    tick(window->rows(), 3);
    EXPECT_EQ(window->header()->text(), "Select Preset import Location (3 / 3)");
    click(window->importButton());
    click(window->importButton());
    EXPECT_EQ(imports, (QList<QList<int>>{{0, 2, 4}})) << "Import acts once";
    EXPECT_TRUE(route && route->isOpen()) << "the caller closes it when the import ends";
    route->close();
}

TEST_F(PresetWindows, DestinationWindowAllSelectAndItsWaysOut)
{
    QList<QList<int>> imports;
    QPointer<VXRoute> route = VXAlertWidget::getImprtAlert(
        *context, {}, paths(2), [&](const QList<int>& rows) { imports.append(rows); });
    auto* window = content<ImportDestinationWindow>(route);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->importButton()->isEnabled());
    EXPECT_EQ(window->rows()->row(1)->findChild<QLabel*>("title")->text(),
              "01-B     " + control().presetList[1].name);
    // Selecting all ticks only as many rows as there are files, from the top: two files give rows
    // 0 and 1.
    click(window->allSelectBox());
    EXPECT_EQ(window->selection().locations(), (QList<int>{0, 1}));
    EXPECT_TRUE(window->importButton()->isEnabled());
    // This press lands on the inner check box instead of the whole control and must toggle just
    // the same, clearing the selection.
    click(window->allSelectBox()->checkBox());
    EXPECT_EQ(window->selection().selectedCount(), 0);
    EXPECT_EQ(window->header()->text(), "Select Preset import Location (0 / 2)");
    click(window->closeIcon());
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));

    // Row 200 is far down the list, so a scroll position above zero shows that the window moved to
    // it. The callback is empty because this window is only cancelled.
    route = VXAlertWidget::getImprtAlert(*context, {200}, paths(1), {});
    window = content<ImportDestinationWindow>(route);
    // The first ticked row is brought into view.
    EXPECT_TRUE(spinUntil([&] { return window->rows()->verticalScrollBar()->value() > 0; }));
    click(window->cancelButton());
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
    // Neither the close icon nor Cancel may start an import.
    EXPECT_TRUE(imports.isEmpty());
}

} // namespace
