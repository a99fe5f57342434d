#pragma once

#include "ui/pages/main_window/PresetListFixture.h"

#include "support/WavFiles.h"
#include "support/gui/ScriptedFileChooser.h"

#include "core/Task/ImportTimings.h"
#include "core/Task/VXTaskMangager.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/pages/main_window/preset_list/PresetManageToolbar.h"
#include "ui/transfer/SlotChecklist.h"
#include "ui/transfer/UserImportWindow.h"
#include "ui/transfer/VXAlertWidget.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/Toast.h"
#include "velantro_link_test.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <dlfcn.h>

namespace velantro::test {

// The transfer windows in the connected main window, over the simulated
// pedal, with the file dialogs answered by the test.
class TransferFixture : public PresetListFixture {
protected:
    void SetUp() override
    {
        PresetListFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        chooser = std::make_unique<ScriptedFileChooser>(*context);
        ImportTimings& t = ImportTimings::of(*context);
        t.startDelayMs = 0;
        t.resendIntervalMs = kLiveResendMs;
    }
    // Long enough that the simulated pedal answers a write before it is sent
    // again even in a sanitizer build on a busy machine: every resend is one
    // more write the pedal must take, so a short interval only makes it lag
    // further until the batch times out. Tests that withhold the answer set a
    // short one.
    static constexpr int kLiveResendMs = 1000;
    static constexpr int kWithheldResendMs = 100;
    void TearDown() override
    {
        chooser.reset();
        PresetListFixture::TearDown();
    }

    // Returns the full path. The file is flushed and closed when f leaves scope, so it is complete
    // by the time a window reads it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QString wav(const QString& name, int frames = 2000)
    {
        return write(name, makeWav(WavSpec{.frames = frames}));
    }
    // The weight is the one part that varies, so two models with different weights differ in
    // content: 0.1 ends the text with "[0.1]}".
    QString nam(const QString& name, double weight)
    {
        return write(name, QByteArray(R"({"version": "0.5.2", "architecture": "WaveNet",
            "config": {"layers": [1, 2]}, "weights": [)") +
                               QByteArray::number(weight) + "]}");
    }

    struct PedalSlot {
        QString name;
        QByteArray data;
    };
    // The function is looked up by name at run time and may be null; then n is -1 and the slot
    // comes back with an empty name and no data. Otherwise data is cut to the n bytes reported.
    PedalSlot pedalSlot(bool clone, int slot)
    {
        auto* f = reinterpret_cast<decltype(&vxTestPedalUserSlot)>(
            dlsym(RTLD_DEFAULT, "vxTestPedalUserSlot"));
        EXPECT_NE(f, nullptr);
        char name[32] = {};
        QByteArray data(9000, '\0');
        const int n = f ? f(clone ? 1 : 0, slot, name, sizeof name,
                            reinterpret_cast<uint8_t*>(data.data()), int(data.size()))
                        : -1;
        return {QString::fromUtf8(name), data.left(std::max(n, 0))};
    }

    VXModelManagerCenter& center() { return VXModelManagerCenter::sharedInstance(*context); }
    // True as soon as the task list is empty, so call it after an import has started; it gives up
    // after 10 seconds.
    bool importsDone()
    {
        return spinUntil([&] { return VXTaskMangager::instance(*context).taskList().empty(); },
                         10000);
    }

    // Hidden windows are passed over, so one that has closed but is not yet deleted does not count
    // as open.
    UserImportWindow* importWindow()
    {
        for (auto* w : app->findChildren<UserImportWindow*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The message of the warning dialog on top, or empty.
    QString warningMessage()
    {
        VXRoute* top = navigator().top();
        if (!top || !top->content() || top->content()->objectName() != "WarningDialog")
            return QString();
        auto* label = top->content()->findChild<QLabel*>("message");
        return label ? label->text() : QString();
    }
    QString toastText()
    {
        QWidget* entry = ToastState::instance(*context).current();
        auto* label = entry ? entry->findChild<QLabel*>("text") : nullptr;
        return label ? label->text() : QString();
    }
    void clearToast() { ToastState::instance(*context).removeCurrent(); }
    static void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    // Slots far down the list may be scrolled out of view, so the row is brought in before its box
    // is clicked. The index is the zero-based slot.
    static void tick(SlotChecklist* rows, int index)
    {
        ASSERT_NE(rows, nullptr);
        rows->ensureWidgetVisible(rows->row(index));
        click(rows->row(index)->checkBox());
    }
    int routes() { return navigator().depth(); }
    // Types each character as a key press with that text (also those that
    // have no key of their own, such as DEL or an accented letter).
    static void type(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }

    // ---- The preset list's manage toolbar and row menu ----------------------
    PresetManageToolbar* toolbar() { return list->findChild<PresetManageToolbar*>(); }
    PresetListActions* actions() { return list->findChild<PresetListActions*>(); }
    QToolButton* tool(const char* name) { return toolbar()->findChild<QToolButton*>(name); }
    bool available(QWidget* w) { return w && w->property("available").toBool(); }
    // Manage mode with `rows` marked.
    void manage(const QList<int>& rows)
    {
        if (!source().manageMode())
            QTest::mouseClick(list->manageButton(), Qt::LeftButton);
        ASSERT_TRUE(source().manageMode());
        for (int r : rows)
            clickRow(r);
        ASSERT_EQ(list->markedIndexes(), rows);
    }
    void confirm()
    {
        QPushButton* b = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (b = dialogButton("confirmButton")); }));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The row menu of preset `index`; its entries by translation key.
    VXRoute* openMenu(int index)
    {
        const QPoint at = rowPoint(index);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
        QApplication::sendEvent(view().viewport(), &event);
        spinFor(0);
        return navigator().top();
    }
    QPushButton* entry(VXRoute* menu, const char* key)
    {
        return menu ? menu->findChild<QPushButton*>(QString::fromLatin1(key)) : nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<ScriptedFileChooser> chooser;
};

} // namespace velantro::test
