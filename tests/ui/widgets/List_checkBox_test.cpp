#include "WidgetFixture.h"

#include "ui/widgets/List_checkBox.h"

#include <QLabel>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class CheckBoxRowTest : public WindowFixture {};

TEST_F(CheckBoxRowTest, LabelAndCheckboxBothReportTheNegation)
{
    for (bool selected : {false, true}) {
        QList<bool> reports;
        List_checkBox row(
            context, selected, [&](bool v) { reports << v; }, "IR 01", 200, host.get());
        row.show();
        EXPECT_EQ(row.height(), 40);
        // The title's geometry is relative to its parent, so the parent's position is added to get
        // row coordinates.
        click(&row, row.findChild<QLabel*>("title")->geometry().center() +
                        row.findChild<QLabel*>("title")->parentWidget()->pos());
        click(row.checkBox());
        EXPECT_EQ(reports, (QList<bool>{!selected, !selected}));
        EXPECT_EQ(row.isSelected(), selected); // the owner rebuilds it
    }
}

} // namespace
