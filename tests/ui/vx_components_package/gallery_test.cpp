// Builds each control of the kit in its states on a dark window and saves a
// screenshot of each into $VELANTRO_SHOTS_DIR, to be looked at.
#include "KitFixture.h"

#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/SwitchButton.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXToggleButton.h"

#include "core/controllers/ListSelectedController.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace velantro::test {
namespace {

// Each test adds captions and controls to the host's layout, and save() then grabs the whole host
// as one picture. Nothing compares the pictures: the assertions cover the window becoming active,
// the folder and the writing of the file.
class Gallery : public KitFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it use the host and the other
        // widget.
        KitFixture::SetUp();
        other->hide();
        // The height of 10 is provisional, since save() calls adjustSize() once the controls have
        // been added.
        host->resize(560, 10);
    }

    QWidget* caption(const QString& text)
    {
        auto* label = new QLabel(text);
        // The label's palette can't be edited in place, so a copy is changed and set back.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
        label->setPalette(palette);
        layout->addWidget(label);
        return label;
    }

    // Returns the widget with its concrete type, so a test can create it, add it and keep the
    // pointer in one expression. The layout's parent widget takes ownership, so tests do not
    // delete what they add.
    template <class W> W* add(W* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    // A failing ASSERT leaves this function but not the test that called it, so the mouse releases
    // that follow save() still run.
    void save(const QString& name)
    {
        // Sizing happens here because the space needed is known only after the last control has
        // been added.
        host->adjustSize();
        host->show();
        QApplication::setActiveWindow(host.get());
        // Qt palettes can differ between active and inactive windows, so the grab waits until the
        // host is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // Beside bin/ in the build tree when the suite does not say where.
        const QString dir =
            qEnvironmentVariable("VELANTRO_SHOTS_DIR", QCoreApplication::applicationDirPath() +
                                                           QStringLiteral("/../shots"));
        // Creates missing parent folders too, and succeeds when the folder already exists.
        ASSERT_TRUE(QDir().mkpath(dir));
        const QPixmap shot = host->grab();
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(dir + QStringLiteral("/kit_") + name + QStringLiteral(".png")));
    }

    // Sends no release, so the control stays in its pressed look while save() takes the picture.
    // The calling test has to release the button afterwards.
    static void press(QWidget* w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(Gallery, EffectParameterSliders)
{
    // The callbacks do nothing, because only the drawn state matters here.
    auto noop = [](double) {};
    caption("AMP, continuous, 0..100 step 1, value 35");
    add(new VXAlgorithmSlider(context, {"Gain", 0, 100, 35, 1, "", "AMP", noop}));
    caption("DLY, 10 divisions (tempo sync), value 4");
    add(new VXAlgorithmSlider(context, {"Sync", 0, 10, 4, 1, "0x99999999", "DLY", noop}));
    caption("unknown category (three colours), 0..1 step 0.01, value 0.8");
    add(new VXAlgorithmSlider(context, {"Mix", 0, 1, 0.8, 0.01, "", "?", noop}));
    caption("value outside the range shows min; a long label");
    add(new VXAlgorithmSlider(context,
                              {"A very long parameter label", 0, 100, 120, 1, "", "RVB", noop}));
    caption("at max");
    add(new VXAlgorithmSlider(context, {"Level", -12, 12, 12, 0.5, "", "EQ", noop}));
    save("algorithm_slider");
}

TEST_F(Gallery, IntegerSliders)
{
    auto noop = [](double) {};
    caption("titled, ValToStr_021, 0..100 value 50, dark track colour");
    add(new VXSlider(context, {0, 100, 50, QString("Volume"), QColor(0xFF1D1E1F), std::nullopt,
                               noop, "ValToStr_021"}));
    caption("untitled, 40..300 value 120, transparent track, amber text");
    add(new VXSlider(context, {40, 300, 120, std::nullopt, std::nullopt, QColor(0xFFF4B755), noop,
                               "ValToStr_140"}));
    caption("pressed, at min");
    auto* s = add(new VXSlider(
        context, {0, 100, 0, QString("Tempo"), QColor(0xFF303030), std::nullopt, noop, ""}));
    // The size must be final before the thumb is located: thumbX() and height() are read for the
    // press below, and a later resize would move the thumb away from that point. The same calls in
    // save() then come too late for this purpose.
    host->adjustSize();
    host->show();
    press(s->slider(), QPoint(int(s->slider()->thumbX()), s->slider()->height() / 2));
    save("integer_slider");
    // Released only after the picture is saved, so that the button is not still held down when the
    // test ends.
    QTest::mouseRelease(s->slider(), Qt::LeftButton);
}

TEST_F(Gallery, Switches)
{
    auto noop = [](bool) {};
    const QString on = ":/assets/image/switch_on.png";
    const QString off = ":/assets/image/switch_off.png";
    const QString down = ":/assets/image/switch_pressed.png";
    caption("on / off / pressed");
    add(new SwitchButton(context, {"Tempo Sync", on, off, down, noop, true}));
    add(new SwitchButton(context,
                         {"A label far too long for the row", on, off, down, noop, false}));
    auto* pressed = add(new SwitchButton(context, {"Pressed", on, off, down, noop, false}));
    // boxRect() gives the switch's own box in the button's coordinates, so the press lands on the
    // switch whatever the length of the label.
    press(pressed, pressed->boxRect().center());
    save("switch_button");
    QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, pressed->boxRect().center());
}

TEST_F(Gallery, ToggleTabs)
{
    // Sets the shared selection explicitly, so the picture matches its caption whatever the
    // starting index was.
    context.controllers().find<ListSelectedController>()->selectedTab.set(0);
    caption("tab 0 selected");
    auto* row = new QWidget;
    auto* tabs = new QHBoxLayout(row);
    tabs->setSpacing(80);
    tabs->addWidget(new VXToggleButton(context, 0, "Preset List"));
    tabs->addWidget(new VXToggleButton(context, 1, "IR(20)"));
    // The stretch takes up the spare width and keeps the two tabs together on the left, 80 pixels
    // apart.
    tabs->addStretch();
    add(row);
    save("toggle_tabs");
}

TEST_F(Gallery, SlidersWithValueField)
{
    auto noop = [](double) {};
    auto pointer = [](bool, double, int) {};
    // Holds the settings shared by the variants below. Each variant is a copy, so changing one
    // leaves the others as they were.
    EQSliderWidget::Params base;
    base.backgroundColor = QColor(0xFF303030);
    base.onChanged = noop;
    base.onPointer = pointer;

    caption("LeftAndRight, -12..12 step 0.1, value 3.5");
    auto lr = base;
    lr.alignment = EQSliderAlignment::LeftAndRight;
    // Comma operators join these assignments into one statement. The value 3.5 lies (3.5 + 12) /
    // 24, or about 65 percent, along the range.
    lr.min = -12, lr.max = 12, lr.step = 0.1, lr.value = 3.5, lr.width = 400, lr.height = 40,
    lr.textSize = 14;
    add(new EQSliderWidget(context, lr));

    caption("UpAndDown, 20..20000, value 1000, gap 6");
    auto ud = base;
    ud.alignment = EQSliderAlignment::UpAndDown;
    ud.min = 20, ud.max = 20000, ud.step = 1, ud.value = 1000, ud.width = 140, ud.height = 60,
    ud.sizeBoxHeight = 6;
    add(new EQSliderWidget(context, ud));

    caption("operation false (grey text), pressed thumb with halo");
    // Copied from lr, so it keeps the range -12..12, and -6 lies (-6 + 12) / 24 = a quarter of the
    // way along.
    auto grey = lr;
    grey.operation = false;
    grey.value = -6;
    auto* pressed = add(new EQSliderWidget(context, grey));

    caption("progress, 0..100 value 42, \"%\"");
    auto progress = base;
    progress.alignment = EQSliderAlignment::UpAndDown;
    // Progress mode is combined with operation set to false. The step is not set here and keeps
    // the default of the parameters.
    progress.isProgress = true;
    progress.operation = false;
    progress.backgroundColor = QColor(0xFF101010);
    progress.lineColor = QColor(0xFFF4B755);
    progress.min = 0, progress.max = 100, progress.value = 42, progress.width = 400,
    progress.height = 60;
    progress.symbol = QString("%");
    add(new EQSliderWidget(context, progress));

    // As with the integer slider, the layout has to be settled before the thumb's position is read
    // for the press.
    host->adjustSize();
    host->show();
    QTest::mousePress(pressed->slider(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(pressed->slider()->thumbX()), pressed->slider()->height() / 2));
    save("eq_slider");
    QTest::mouseRelease(pressed->slider(), Qt::LeftButton);
}

} // namespace
} // namespace velantro::test
