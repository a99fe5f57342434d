// The preset list's user IR tab over the simulated pedal: its 20 rows, and
// its row menu's rename (read back from the pedal) and import question.
#include "ui/transfer/TransferFixture.h"

#include "core/controllers/ListSelectedController.h"
#include "ui/pages/main_window/preset_list/VXUserIrTab.h"
#include "ui/transfer/UserRenameWindow.h"

#include <QContextMenuEvent>

using namespace velantro;
using namespace velantro::test;

namespace {

// Fixture for the tests below: SetUp leaves the tab visible. Helpers take slots from zero, while
// the rows display numbers from one.
class UserIrTab : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        context->controllers().find<ListSelectedController>()->selectedTab.set(1);
        // The lookup runs again on each turn of the wait, so the tab may be created or shown some
        // time after the selection changes.
        ASSERT_TRUE(
            spinUntil([&] { return (tab = app->findChild<VXUserIrTab*>()) && tab->isVisible(); }));
    }
    QString rowText(int slot, const char* part)
    {
        return tab->row(slot)->findChild<QLabel*>(QString::fromLatin1(part))->text();
    }
    VXRoute* openMenu(int slot)
    {
        QWidget* row = tab->row(slot);
        // The row must be in view and the scrolling processed before its centre is mapped to a
        // screen position.
        tab->scrollArea()->ensureWidgetVisible(row);
        spinFor(0);
        const QPoint at = row->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, row->mapToGlobal(at));
        QApplication::sendEvent(row, &event);
        spinFor(0);
        // This is whatever route is on top. If no menu opened, press() fails because the button is
        // missing.
        return navigator().top();
    }
    void press(VXRoute* menu, const char* key)
    {
        // A null menu and an unknown key end in the same failed assertion, which names the key.
        auto* entry = menu ? menu->findChild<QPushButton*>(QString::fromLatin1(key)) : nullptr;
        ASSERT_NE(entry, nullptr) << key;
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    VXUserIrTab* tab = nullptr;
};

TEST_F(UserIrTab, TwentyNumberedRowsWithThePedalsNames)
{
    for (int slot = 0; slot < VXUserIrTab::kSlotCount; ++slot) {
        // Two digits with a leading zero: slot 0 reads "01" and slot 9 reads "10".
        EXPECT_EQ(rowText(slot, "number"),
                  QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(rowText(slot, "name"), center().userIRList.value(slot).name);
    }
    EXPECT_EQ(tab->row(VXUserIrTab::kSlotCount), nullptr);
}

TEST_F(UserIrTab, TheRowUnderThePointerLightsUp)
{
    const auto shade = [&](int slot) {
        QWidget* row = tab->row(slot);
        return row->grab().toImage().pixel(QPoint(row->width() - 4, row->height() / 2));
    };
    const QRgb plain = shade(3);
    QTest::mouseMove(tab->row(3), tab->row(3)->rect().center());
    EXPECT_TRUE(spinUntil([&] { return shade(3) != plain; }));
    EXPECT_EQ(shade(2), plain) << "only the row under the pointer";
    QTest::mouseMove(tab->row(2), tab->row(2)->rect().center());
    EXPECT_TRUE(spinUntil([&] { return shade(3) == plain && shade(2) != plain; }));
    const QRgb hovered = shade(2);

    // The row whose menu is open stays marked, apart from the hovered one.
    VXRoute* menu = openMenu(9);
    ASSERT_NE(menu, nullptr);
    const QRgb whileOpen = shade(9);
    EXPECT_NE(whileOpen, plain);
    EXPECT_NE(whileOpen, hovered);
    menu->close();
    EXPECT_TRUE(spinUntil([&] { return shade(9) == plain; }));
}

TEST_F(UserIrTab, RenameFromTheMenuReachesThePedalAndTheRowFollowsItsReply)
{
    press(openMenu(12), "Rename IR");
    UserRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<UserRenameWindow*>()); }));
    window->field()->setText(QStringLiteral("Cab Room"));
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return toastText() == "Rename Success"; }));
    ASSERT_TRUE(spinUntil([&] { return rowText(12, "name") == "Cab Room"; }));
    // No wait is needed here, because the row has already taken the new name.
    EXPECT_EQ(pedalSlot(false, 12).name, "Cab Room");
}

TEST_F(UserIrTab, ImportAsksBeforeOverwritingTheSlot)
{
    press(openMenu(3), "Import IR");
    QPushButton* cancel = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (cancel = dialogButton("cancelButton")); }));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // A request that must not come cannot be waited for, so events get a fixed time to produce
    // one.
    spinFor(50);
    EXPECT_TRUE(chooser->requests().isEmpty()) << "cancel opens nothing";

    chooser->cancel();
    press(openMenu(3), "Import IR");
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (confirm = dialogButton("confirmButton")); }));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The cancelled round left no request, so this single one comes from the confirmation.
    EXPECT_TRUE(spinUntil([&] { return chooser->requests().size() == 1; }));
}

} // namespace
