// The settings rows: the switch state shared by label, the drop-down's shown
// text and the position it reports.
#include "WidgetFixture.h"

#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXSwitchController.h"

#include <QLabel>
#include <QListWidget>

namespace velantro::test {
namespace {

class RowsTest : public WindowFixture {
protected:
    // Opens the row's popup itself, so the row must be visible and its popup closed. It waits
    // until the list holds more than index rows, because item(index) would be null before that.
    void choose(VXDownboxRow& row, int index)
    {
        click(row.dropdown());
        VXRoute* popup = row.dropdown()->popupRoute();
        ASSERT_NE(popup, nullptr);
        auto* rows = popup->findChild<QListWidget*>("rows");
        ASSERT_TRUE(spinUntil([&] { return rows && rows->count() > index; }));
        click(rows->viewport(), rows->visualItemRect(rows->item(index)).center());
        settle();
    }
};

TEST_F(RowsTest, SwitchRowsOfOneLabelShareTheirState)
{
    QList<bool> reported;
    auto* first = GlobalWidgets::getSwitchBtn(
        context, "AUX to USB", false, [&](bool on) { reported << on; }, 150, 120, host.get());
    auto* second =
        GlobalWidgets::getSwitchBtn(context, "AUX to USB", false, {}, 150, 120, host.get());
    auto* other =
        GlobalWidgets::getSwitchBtn(context, "Auto CAB Match", false, {}, 150, 120, host.get());
    second->move(0, 40);
    first->show();
    second->show();
    // Compares addresses: one label in one context has to lead to the same controller object.
    EXPECT_EQ(&VXSwitchController::forLabel(context, "AUX to USB"),
              &VXSwitchController::forLabel(context, "AUX to USB"));

    click(first->tapArea());
    EXPECT_EQ(reported, QList<bool>{true});
    EXPECT_TRUE(second->isOn()) << "shown at once, before any echo";
    // Sharing goes by label, so a row with another label stays off.
    EXPECT_FALSE(other->isOn());

    // A rebuild with the record's value shows that value.
    first->setValue(false);
    // The value set on the first row reaches the second through the shared state.
    EXPECT_FALSE(second->isOn());
    click(first->tapArea(), QPoint(first->tapArea()->width() - 5, 5)); // anywhere in the area
    // Only the two clicks are reported. Setting the value to false added no entry, and because it
    // turned the switch off, the second click gives true again.
    EXPECT_EQ(reported, (QList<bool>{true, true}));
    EXPECT_EQ(first->label()->text(), "AUX to USB");
}

TEST_F(RowsTest, TheSwitchAndTheDropDownLightUpUnderThePointer)
{
    auto* switchRow =
        GlobalWidgets::getSwitchBtn(context, "AUX to USB", false, {}, 150, 120, host.get());
    auto* listRow = GlobalWidgets::getDownbox(context, "Rec Mode(L)", {"Dry", "Wet"}, 0, {},
                                              std::nullopt, host.get());
    listRow->move(0, 60);
    switchRow->show();
    listRow->show();
    QWidget* const controls[] = {switchRow->tapArea(), listRow->dropdown()};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        // Near the box's left edge, where no text lies.
        const auto shade = [&] {
            return control->grab().toImage().pixel(QPoint(3, control->height() / 2));
        };
        QTest::mouseMove(host.get(), QPoint(host->width() - 2, host->height() - 2));
        ASSERT_TRUE(spinUntil([&] { return !control->underMouse(); }));
        const QRgb plain = shade();
        QTest::mouseMove(control, control->rect().center());
        EXPECT_TRUE(spinUntil([&] { return shade() != plain; })) << "no hover shade";
        QTest::mouseMove(host.get(), QPoint(host->width() - 2, host->height() - 2));
        EXPECT_TRUE(spinUntil([&] { return shade() == plain; }));
    }
}

TEST_F(RowsTest, DropDownShowsItsSelection)
{
    struct Case {
        const char* what;
        int index;
        std::optional<QString> selectName;
        QString shown;
    };
    // The list has two options, so 5 and -1 are both out of range and fall back to the first, Dry.
    // A selectName is shown as it is, even though "error" is not an option.
    const Case cases[] = {
        {"the index", 1, std::nullopt, "Wet"},
        {"an index outside the list", 5, std::nullopt, "Dry"},
        {"a negative index", -1, std::nullopt, "Dry"},
        {"selectName whatever the index", 0, QString("error"), "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<VXDownboxRow> row(GlobalWidgets::getDownbox(
            context, "Rec Mode(L)", {"Dry", "Wet"}, c.index, {}, c.selectName, host.get()));
        EXPECT_EQ(row->dropdown()->shownText(), c.shown);
    }
}

TEST_F(RowsTest, AChoiceReportsTheFirstMatchingPositionAndItsEnglishText)
{
    VXLocalizations::instance(context).setCurrentLocale("zh");
    const QString translatedNone = vxTr(context, "None");
    // The test needs a translation that differs from the English text, otherwise the two options
    // could not be told apart.
    ASSERT_NE(translatedNone, "None");
    // The second option's English text is the first option's translation.
    QList<std::pair<int, QString>> chosen;
    std::unique_ptr<VXDownboxRow> row(GlobalWidgets::getDownbox(
        context, "Mode", {"None", translatedNone, "", "TUNER"}, 0,
        [&](int index, const QString& name) {
            chosen.append({index, name});
        },
        std::nullopt, host.get()));
    row->show();
    // The empty option is left out of the shown list, so four options become three rows.
    EXPECT_EQ(row->shownOptions(),
              (QStringList{translatedNone, translatedNone, vxTr(context, "TUNER")}));
    choose(*row, 1);
    choose(*row, 2);
    // Row 1 reads the same as row 0, so the first match is reported: position 0 with None. Row 2
    // is TUNER, reported as 3 because positions count in the original list, where the empty option
    // still has its place.
    EXPECT_EQ(chosen, (QList<std::pair<int, QString>>{{0, "None"}, {3, "TUNER"}}));
}

} // namespace
} // namespace velantro::test
