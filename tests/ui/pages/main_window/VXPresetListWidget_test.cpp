#include "PresetListFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

namespace velantro::test {
namespace {

using PresetList = PresetListFixture;

// One click has to bring four things into line: the selected row, the number of switches sent, the
// pedal's current index, and the loaded preset, which is compared with the pedal's stored copy.
TEST_F(PresetList, OpensOnThePedalsCurrentPresetAndAClickSwitchesIt)
{
    EXPECT_EQ(source().selectedIndex(), control().presetIndex);
    EXPECT_EQ(rowsShown().rowCount(), 240);

    console.clear();
    selectRow(5);
    EXPECT_EQ(switchesSent(), 1);
    EXPECT_EQ(source().selectedIndex(), 5);
    EXPECT_EQ(pedalCurrentIndex(), 5);
    const auto stored = pedalPreset(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(control().currentPreset->slot, stored->slot);
    EXPECT_EQ(control().currentPreset->info, stored->info);

    // The selected row again: nothing is sent.
    console.clear();
    clickRow(5);
    ASSERT_TRUE(deliverBus(context->bus()));
    EXPECT_EQ(switchesSent(), 0);
}

// Marks are kept apart from the selection: row 2 stays selected throughout, and no switch is sent
// from the first Ctrl click to the end of the test.
TEST_F(PresetList, CtrlAndShiftClicksMarkRowsAndLeaveTheSelection)
{
    selectRow(2);
    console.clear();
    // The selected row joins the marks with the first Ctrl click, which is why 2 is in the list
    // although it was never clicked with Ctrl.
    clickRow(4, Qt::ControlModifier);
    clickRow(7, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier); // never removes
    EXPECT_EQ(list->markedIndexes(), (QList<int>{2, 4, 7}));
    clickRow(2); // the selected row clears the marks
    EXPECT_TRUE(list->markedIndexes().isEmpty());
    // A Shift click marks from the selected row, not from the last click: 2 to 6.
    clickRow(6, Qt::ShiftModifier);
    EXPECT_EQ(list->markedIndexes(), (QList<int>{2, 3, 4, 5, 6}));

    // With a search, only shown rows between the two are marked.
    clickRow(2);
    // The search text is the end of preset 2's own name, so the selected row is certain to stay
    // shown.
    const QString common = control().presetList[2].name.right(3);
    list->searchField()->setText(common);
    QList<int> shownRows;
    for (int p = 0; p < rowsShown().rowCount(); ++p)
        shownRows.append(rowsShown().presetIndexAt(p));
    const int from = int(shownRows.indexOf(2));
    ASSERT_GE(from, 0);
    // The range needs two more shown rows after the selected one; without them the Shift click
    // would have no target.
    ASSERT_GE(shownRows.size(), from + 3);
    clickRow(shownRows[from + 2], Qt::ShiftModifier);
    EXPECT_EQ(list->markedIndexes(), shownRows.mid(from, 3));
    EXPECT_EQ(source().selectedIndex(), 2);
    EXPECT_EQ(switchesSent(), 0);
}

// After a switch, clicks stay blocked until the pedal's preset arrives, and a timer lifts the
// block when it doesn't. The withheld reply makes the timer the way out here.
TEST_F(PresetList, ClicksWaitForThePedalsPresetOrASecond)
{
    selectRow(2);
    // The pedal takes the switch but never sends the preset.
    withholdReply(0x10000000);
    console.clear();
    clickRow(5);
    EXPECT_FALSE(list->clicksEnabled());
    // The index moves with the switch itself; the preset's contents would have come with the
    // withheld reply.
    EXPECT_EQ(control().presetIndex, 5);
    // Clicks while waiting do nothing but start the one retry timer.
    clickRow(6);
    clickRow(7);
    EXPECT_EQ(source().selectedIndex(), 5);
    EXPECT_TRUE(list->holdsPendingTimer());
    ASSERT_TRUE(spinUntil([&] { return list->clicksEnabled(); }, 3000));
    // Still one: the clicks on 6 and 7 were dropped, not queued to run once clicking was possible
    // again.
    EXPECT_EQ(switchesSent(), 1);

    // With the preset coming again, the next click goes through.
    withholdReply(0x10000000, false);
    selectRow(6);
    EXPECT_EQ(pedalCurrentIndex(), 6);
}

// Shared start for the prompt tests: an edited preset 5, a click on row 6, and the prompt open
// with no switch sent yet.
class SavePrompt : public PresetListFixture {
protected:
    // Preset 5 edited on the pedal, then a click on row 6: the prompt shows.
    void editFiveThenClickSix()
    {
        selectRow(5);
        nameOfFive = control().presetList[5].name;
        const auto before = pedalPreset(5);
        ASSERT_TRUE(before);
        volumeBefore = before->scene.presetVol;
        // Were the stored volume already 77, a stored edit and a dropped one would look the same.
        ASSERT_NE(volumeBefore, std::optional<int>(77));
        editCurrentPreset(77);
        console.clear();
        clickRow(6);
        ASSERT_TRUE(spinUntil([&] { return dialogButton("confirmButton") != nullptr; }));
        EXPECT_EQ(switchesSent(), 0);
    }

    QString nameOfFive;
    std::optional<int> volumeBefore;
};

// The edit has to be stored before the switch: once preset 6 is current, the pedal's working copy
// no longer holds preset 5. The stored volume becomes 77 and the name stays.
TEST_F(SavePrompt, ContinueStoresTheEditUnderItsNameThenSwitches)
{
    editFiveThenClickSix();
    QTest::mouseClick(dialogButton("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 6 && list->clicksEnabled(); }));
    EXPECT_EQ(pedalCurrentIndex(), 6);
    const auto five = pedalPreset(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->scene.presetVol, std::optional<int>(77));
    EXPECT_EQ(five->info.presetName, nameOfFive);
}

// The switch still happens, but preset 5 has to keep the volume it had before the edit.
TEST_F(SavePrompt, CancelDropsTheEditAndSwitches)
{
    editFiveThenClickSix();
    QTest::mouseClick(dialogButton("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 6 && list->clicksEnabled(); }));
    EXPECT_EQ(pedalCurrentIndex(), 6);
    const auto five = pedalPreset(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->scene.presetVol, volumeBefore);
}

// Closing the prompt is a third answer: neither store nor switch. Selection, current index and
// edit all have to stay as they were before the click on row 6.
TEST_F(SavePrompt, TheCloseIconLeavesEverythingOnTheEditedPreset)
{
    editFiveThenClickSix();
    QTest::mouseClick(dialogButton("closeIcon"), Qt::LeftButton);
    // Nothing must follow: no delayed switch, as a "Continue" would leave, is waiting.
    ASSERT_TRUE(deliverBus(context->bus()));
    EXPECT_FALSE(source().hasPendingSwitch());
    EXPECT_EQ(switchesSent(), 0);
    EXPECT_EQ(source().selectedIndex(), 5);
    EXPECT_EQ(control().presetIndex, 5);
    EXPECT_TRUE(list->clicksEnabled());
    EXPECT_EQ(control().currentPreset->modified, 1);
    EXPECT_EQ(pedalCurrentIndex(), 5);
    // The pedal still holds the edit, and preset 5 its stored state.
    EXPECT_EQ(control().currentPreset->scene.presetVol, std::optional<int>(77));
    const auto five = pedalPreset(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->scene.presetVol, volumeBefore);
}

TEST_F(SavePrompt, StillAsksOnceTheLanguageChangedAndThePageWasRebuilt)
{
    selectRow(5);
    QPointer<VXPresetListWidget> before = list;
    // The new page comes first; the one it replaced goes a turn later (its
    // deferred deletion, which the test's loop turns do not run by themselves).
    ASSERT_TRUE(changeLanguage(QStringLiteral("ja"), QStringLiteral("JP")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(before);
    ASSERT_TRUE(spinUntil([&] { return source().scrollController.isAttached(); }));
    EXPECT_EQ(source().selectedIndex(), 5);
    editCurrentPreset(66);
    console.clear();
    clickRow(6);
    ASSERT_TRUE(spinUntil([&] { return dialogButton("confirmButton") != nullptr; }));
    EXPECT_EQ(switchesSent(), 0);
}

// The page is built again in the new language; the list keeps its marked
// rows and where the user had scrolled it.
TEST_F(PresetList, ALanguageChangeKeepsTheMarksAndTheScroll)
{
    selectRow(2);
    clickRow(4, Qt::ControlModifier);
    clickRow(7, Qt::ControlModifier);
    ASSERT_EQ(list->markedIndexes(), (QList<int>{2, 4, 7}));
    for (int notch = 0; notch < 12; ++notch) {
        const QPointF at = view().viewport()->rect().center();
        QWheelEvent wheel(at, view().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view().viewport(), &wheel);
    }
    const int offset = view().verticalScrollBar()->value();
    ASSERT_GT(offset, 0);

    ASSERT_TRUE(changeLanguage(QStringLiteral("zh"), QStringLiteral("CN")));
    ASSERT_TRUE(spinUntil([&] { return source().scrollController.isAttached(); }));
    EXPECT_EQ(list->markedIndexes(), (QList<int>{2, 4, 7}));
    EXPECT_TRUE(spinUntil([&] { return view().verticalScrollBar()->value() == offset; }))
        << view().verticalScrollBar()->value() << " of " << view().verticalScrollBar()->maximum();
}

// A drag reorders the model at once and then the pedal's list. Rows are followed by id, because
// their positions are what changes.
TEST_F(PresetList, DraggingARowGivesThePedalTheSameOrder)
{
    ASSERT_EQ(view().dragStartMode(), VXDragStartMode::handle);
    const qint64 moved = control().presetList[3].id;
    const qint64 seventh = control().presetList[7].id;
    // Scrolled to the top, so that the row rectangles are taken from a known scroll position.
    view().verticalScrollBar()->setValue(0);
    const auto parts = [&](int position) {
        return VXPresetItem::partsOf(view().rowRect(position), false, true);
    };
    QWidget* viewport = view().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, parts(3).handle.center());
    ASSERT_TRUE(view().isDragging());
    // The way from row 3 to row 7 passes row 5, as a hand would move, instead of jumping straight
    // to the target.
    QTest::mouseMove(viewport, parts(5).handle.center());
    QTest::mouseMove(viewport, parts(7).handle.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, parts(7).handle.center());

    // At once in the list, then on the pedal.
    EXPECT_EQ(control().presetList[7].id, moved);
    // Taking row 3 out moves rows 4 to 7 up by one, so the former row 7 is now at 6.
    EXPECT_EQ(control().presetList[6].id, seventh);
    EXPECT_EQ(rowsShown().index(7, 0).data(PresetListSourceRows::IdRole).toLongLong(), moved);
    const QList<VXPresetListModel> local = control().presetList;
    EXPECT_EQ(pedalList(), local);
}

TEST_F(PresetList, AStyleChosenInARowReachesThePedalAndComesBack)
{
    const int row = 4;
    const QString before = control().presetList[row].style;
    // The style wanted always differs from the row's present one, or the waits below would succeed
    // without any change.
    const QString wanted =
        before == QLatin1String("Jazz") ? QStringLiteral("Funk") : QStringLiteral("Jazz");
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(row, true));
    // The popup's rows follow styleNameList() directly; the filter box further down has one extra
    // entry in front.
    ASSERT_TRUE(chooseInPopup(*list->rowStyleBox(), int(styleNameList().indexOf(wanted))));
    ASSERT_TRUE(spinUntil([&] { return control().presetList[row].style == wanted; }));
    ASSERT_TRUE(spinUntil([&] {
        return rowsShown().index(row, 0).data(PresetListSourceRows::StyleRole).toString() == wanted;
    }));
    EXPECT_EQ(pedalList()[row].style, wanted);
}

TEST_F(PresetList, SearchAndStyleFilterTogether)
{
    QLineEdit* search = list->searchField();
    search->setFocus();
    // Only the name character set, at most 16 characters.
    QTest::keyClicks(search, QStringLiteral("r$o/"));
    EXPECT_EQ(search->text(), QStringLiteral("ro"));
    EXPECT_EQ(source().searchText(), QStringLiteral("ro"));

    QTest::mouseClick(list->styleFilterBox(), Qt::LeftButton);
    // "All" comes first.
    ASSERT_TRUE(chooseInPopup(*list->styleFilterBox(),
                              1 + int(styleNameList().indexOf(QStringLiteral("Rock")))));
    EXPECT_EQ(source().styleFilter(), QStringLiteral("Rock"));

    QList<qint64> expected;
    for (const VXPresetListModel& r : control().presetList)
        if (r.name.toLower().contains(QLatin1String("ro")) &&
            r.style.toLower().contains(QLatin1String("rock")))
            expected.append(r.id);
    ASSERT_FALSE(expected.isEmpty());
    QList<qint64> ids;
    for (int p = 0; p < rowsShown().rowCount(); ++p)
        ids.append(rowsShown().index(p, 0).data(PresetListSourceRows::IdRole).toLongLong());
    EXPECT_EQ(ids, expected);

    // The clear button shows with text and, clicked, empties the search.
    QToolButton* clear = nullptr;
    for (QToolButton* b : search->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("clearSearch"))
            clear = b;
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(spinUntil([&] { return clear->isVisible(); }));
    EXPECT_EQ(clear->toolTip(), QStringLiteral("Clear"));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(source().searchText().isEmpty());
    EXPECT_TRUE(spinUntil([&] { return !clear->isVisible(); }));

    QTest::keyClicks(search, QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(search->text(), QStringLiteral("abcdefghijklmnop"));
}

// A held key moves the selection step by step, at most once per step time, and leaves the pedal
// alone until the key is really let go. From row 2 the steps go to 3, 4 and 5, and one switch, to
// 5, is sent.
TEST_F(PresetList, AHeldArrowKeyStepsAndSwitchesOnceOnRelease)
{
    selectRow(2);
    console.clear();
    // A hold: the first press and the system's repeats (on X11 each repeat
    // comes as a release and a press).
    key(QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(source().selectedIndex(), 3);
    key(QEvent::KeyPress, Qt::Key_Down, true); // within the step time: no step
    EXPECT_EQ(source().selectedIndex(), 3);
    for (int expected : {4, 5}) {
        // The pending timer is the step time; a repeat that comes after it has run out moves one
        // row further.
        ASSERT_TRUE(spinUntil([&] { return !list->holdsPendingTimer(); }));
        // A release flagged as a repeat must not end the hold, or a switch would be sent at every
        // step.
        key(QEvent::KeyRelease, Qt::Key_Down, true);
        key(QEvent::KeyPress, Qt::Key_Down, true);
        EXPECT_EQ(source().selectedIndex(), expected);
    }
    EXPECT_EQ(switchesSent(), 0);
    key(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(switchesSent(), 1);
    EXPECT_FALSE(list->keyNavigating());
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 5 && list->clicksEnabled(); }));
    EXPECT_EQ(pedalCurrentIndex(), 5);
}

// Stepping up from row 0 wraps to 239, the last of the 240 rows. With no row shown there is
// nothing to step to, so the selection stays and the list must not be left waiting.
TEST_F(PresetList, ArrowKeysWrapWithinShownRowsAndSendNothingWhenNoneIsShown)
{
    selectRow(0);
    console.clear();
    key(QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(source().selectedIndex(), 239);
    key(QEvent::KeyRelease, Qt::Key_Up);
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 239 && list->clicksEnabled(); }));
    EXPECT_EQ(switchesSent(), 1);

    list->searchField()->setText(QStringLiteral("no such preset"));
    ASSERT_EQ(rowsShown().rowCount(), 0);
    view().setFocus();
    console.clear();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up}) {
        key(QEvent::KeyPress, k);
        key(QEvent::KeyRelease, k);
    }
    ASSERT_TRUE(deliverBus(context->bus()));
    EXPECT_EQ(switchesSent(), 0);
    EXPECT_EQ(source().selectedIndex(), 239);
    EXPECT_TRUE(list->clicksEnabled());
    EXPECT_FALSE(list->keyNavigating());
}

// With unsaved edits the question comes at the first step, before any switch. After Cancel the
// step from 5 to 4 goes ahead, and the hold counts as over although the key was never released.
TEST_F(SavePrompt, ArrowUpOnAnEditedPresetAsksFirst)
{
    selectRow(5);
    editCurrentPreset(70);
    console.clear();
    key(QEvent::KeyPress, Qt::Key_Up);
    ASSERT_TRUE(spinUntil([&] { return dialogButton("cancelButton") != nullptr; }));
    key(QEvent::KeyPress, Qt::Key_Up, true); // a repeat while the prompt shows asks nothing more
    EXPECT_EQ(switchesSent(), 0);
    QTest::mouseClick(dialogButton("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 4 && list->clicksEnabled(); }));
    EXPECT_EQ(switchesSent(), 1);
    EXPECT_FALSE(list->keyNavigating());
    EXPECT_EQ(pedalCurrentIndex(), 4);
}

// The index is written straight into the model and a notice fired, as if the change had come from
// elsewhere; the list has to take it up and load the matching preset.
TEST_F(PresetList, BusNoticesMoveTheSelection)
{
    selectRow(3);
    // A current preset whose index is out of range selects preset 0 and
    // switches the pedal there.
    control().presetIndex = 300;
    context->bus().fire(VXMessageNoticeEvent{0x10000000});
    ASSERT_TRUE(spinUntil([&] { return source().selectedIndex() == 0; }));
    ASSERT_TRUE(spinUntil([&] {
        return control().presetIndex == 0 &&
               control().currentPreset->info.presetName == control().presetList[0].name &&
               list->clicksEnabled();
    }));
    EXPECT_EQ(pedalCurrentIndex(), 0);

    // "Save As" elsewhere made another preset current.
    control().presetIndex = 8;
    context->bus().fire(kSavePresetRefresh);
    ASSERT_TRUE(spinUntil([&] { return source().selectedIndex() == 8; }));
    ASSERT_TRUE(spinUntil(
        [&] { return control().currentPreset->info.presetName == control().presetList[8].name; }));
    EXPECT_EQ(pedalCurrentIndex(), 8);
}

// The header's style filter stands over the rows' style column, in and out
// of manage mode, its text where the rows' style text starts.
TEST_F(PresetList, TheStyleFilterStandsOverTheRowsStyleColumn)
{
    for (bool manage : {false, true}) {
        SCOPED_TRACE(manage ? "manage mode" : "plain");
        if (source().manageMode() != manage)
            QTest::mouseClick(list->manageButton(), Qt::LeftButton);
        ASSERT_EQ(source().manageMode(), manage);
        const auto parts = VXPresetItem::partsOf(view().rowRect(0), manage,
                                                 view().dragStartMode() == VXDragStartMode::handle);
        QWidget* filter = list->styleFilterBox();
        const int filterLeft = filter->mapTo(list, QPoint(0, 0)).x();
        const int styleLeft = view().viewport()->mapTo(list, parts.style.topLeft()).x();
        EXPECT_EQ(filterLeft, styleLeft);
    }
}

// Ctrl+A is limited by the search. The text is the start of preset 1's own name, so at least that
// row is shown and the expected list isn't empty.
TEST_F(PresetList, SelectAllMarksTheShownRows)
{
    selectRow(1);
    list->searchField()->setText(control().presetList[1].name.left(3));
    key(QEvent::KeyPress, Qt::Key_A, false, Qt::ControlModifier);
    QList<int> expected;
    for (int p = 0; p < rowsShown().rowCount(); ++p)
        expected.append(rowsShown().presetIndexAt(p));
    EXPECT_EQ(list->markedIndexes(), expected);
}

} // namespace
} // namespace velantro::test
