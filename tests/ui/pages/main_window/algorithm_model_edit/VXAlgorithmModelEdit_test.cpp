#include "ModelEditFixture.h"

#include "core/common/common.h"
#include "core/controllers/Effect.h"
#include "ui/pages/main_window/effect_chain/EffectDragingData.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

#include <cmath>

using namespace velantro;
using namespace velantro::test;

namespace {

constexpr int kDynModule = 0;
constexpr int kCloneModule = 11;
constexpr int kUserCloneFirst = 0x0F000000;

// The tolerance is relative to `b` above 1 and absolute below: 420 allows 0.042, while 0.5 allows
// 0.0001.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// What a parameter row shows: its title and the box of its control (a
// slider's drawn track), in the row's own coordinates.
struct RowParts {
    QLabel* title = nullptr;
    QRect control;
};

RowParts rowParts(VXKnobWidget& knob)
{
    const auto in = [&](QWidget* w, QRect r) { return r.translated(w->mapTo(&knob, QPoint())); };
    if (knob.slider()) {
        VXSliderCore* track = knob.slider()->slider();
        return {knob.slider()->label(), in(track, track->trackRect().toAlignedRect())};
    }
    if (knob.switchButton())
        return {knob.switchButton()->label(),
                in(knob.switchButton(), knob.switchButton()->boxRect())};
    QWidget* box = knob.dropdown()->parentWidget();
    return {box->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly),
            in(box, box->rect())};
}

// Where a left-aligned, vertically centred one-line title draws its text.
QRect titleText(VXKnobWidget& knob, QLabel& title)
{
    const QFontMetrics metrics(title.font());
    const QRect area = title.contentsRect().translated(title.mapTo(&knob, QPoint()));
    return QRect(area.left(), area.center().y() - metrics.height() / 2,
                 metrics.horizontalAdvance(title.text()), metrics.height());
}

class ModelEditTest : public ModelEditFixture {
protected:
    // Adds a DYN entry at the end of the chain and selects it.
    int addDynamics()
    {
        // The new entry goes to the end, so the old length is its position: with five entries it
        // lands at position 5.
        const int before = int(chain().effectList.size());
        chain().addEffect(newEffectOfCategory(catalogue(), kDynModule));
        // Both the chain list and the preset must know the entry before it is selected. The size
        // is tested first, so back() is not read too early.
        EXPECT_TRUE(spinUntil([&] {
            return int(chain().effectList.size()) == before + 1 &&
                   chain().effectList.back().categoryName == QStringLiteral("DYN") &&
                   control().getModuleIdWithIndex(before) == kDynModule;
        }));
        choosePosition(before);
        return before;
    }

    // Chooses `model` in the list of the selected entry and waits until the
    // pedal's chain report has reached the chain.
    void chooseModel(const QString& model)
    {
        // Only rows passing the current type filter are found; a filtered-out model fails here.
        const int row = rowOf(model);
        ASSERT_GE(row, 0) << model.toStdString();
        click(editor->modelRows()[row], QPointF(20, 10));
        const int position = chain().currentIndex();
        // The current entry can be absent while the chain is updated, hence the null test.
        // Comparing the position as well rules out a match from another entry.
        ASSERT_TRUE(spinUntil([&] {
            const auto entry = chain().getCurrentEffect();
            return entry && entry->position == position && entry->modelName == model;
        })) << model.toStdString();
        ASSERT_TRUE(settled());
    }

    // Waits until the pedal holds `value` at knob ID `id` of `slot`, then
    // checks that nothing else of the slot moved.
    void expectOnlyKnobChanged(int slot, const QList<double>& before, qint64 id, double value)
    {
        // The change takes time to reach the pedal. The other knobs are compared only after it
        // has, in a fresh snapshot.
        EXPECT_TRUE(spinUntil([&] { return near(pedalValues(slot).value(int(id)), value); }))
            << "ID " << id << " holds " << pedalValues(slot).value(int(id)) << ", expected "
            << value;
        const QList<double> after = pedalValues(slot);
        // `before` must come from the same slot with the same model, since the lists are compared
        // index by index.
        for (int i = 0; i < after.size(); ++i) {
            if (i != id) {
                EXPECT_TRUE(near(after[i], before[i])) << "ID " << i << " moved";
            }
        }
    }

    void dragSlider(VXKnobWidget& knob, double fraction)
    {
        test::dragSlider(*knob.slider()->slider(), fraction);
    }
};

TEST(KnobControlRules, SwitchPicturesAndDropdownTexts)
{
    // The name is lower-cased and its spaces become underscores; an empty name leaves the trailing
    // underscore.
    EXPECT_TRUE(switchOnImage(QStringLiteral("FX LOOP")).endsWith("edit_btn_para_on_fx_loop.png"));
    EXPECT_TRUE(switchOnImage(QStringLiteral("AMP")).endsWith("edit_btn_para_on_amp.png"));
    EXPECT_TRUE(switchOnImage(QString()).endsWith("edit_btn_para_on_.png"));

    struct Case {
        double min, max, step;
        QStringList texts;
    };
    // Entries advance by 1 from the minimum whatever the step is, which only decides the decimals.
    // So 1.5 to 3.7 gives 1.5, 2.5, 3.5 with step 0.5, but the rounded 2, 3, 4 with step 1. Equal
    // limits give one entry.
    const Case cases[] = {
        {0, 3, 1, {"0", "1", "2", "3"}},
        {1.5, 3.7, 0.5, {"1.5", "2.5", "3.5"}},
        {1.5, 3.7, 1, {"2", "3", "4"}},
        {0, 2, 0.1, {"0.0", "1.0", "2.0"}},
        {4, 4, 1, {"4"}},
    };
    for (const Case& c : cases) {
        VXKnobModel knob;
        knob.min = c.min;
        knob.max = c.max;
        knob.step = c.step;
        knob.codeing = QStringLiteral("ValToStr_021");
        EXPECT_EQ(knobDropdownItems(knob, nullptr), c.texts) << c.min << ".." << c.max;
    }
}

TEST_F(ModelEditTest, ChoosingAModelGivesThePedalSlotItsAlgorithmAndDefaults)
{
    struct Case {
        int position; // -1: a DYN entry added for the case
        const char* model;
    };
    // Hush Gate's knob IDs are not their positions.
    const Case cases[] = {
        {0, "Razor Box"}, {1, "Molten Lead"}, {4, "Reel Echo"}, {-1, "Hush Gate"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        if (c.position < 0)
            addDynamics();
        else
            choosePosition(c.position);
        const int slot = chain().currentSlotId();
        ASSERT_GE(slot, 0);
        chooseModel(QString::fromUtf8(c.model));
        const VXAlgorithmModelPtr model =
            catalogue().getAlgorithm(algorithm().moduleId, algorithm().algorithmNumber);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name, QString::fromUtf8(c.model));
        EXPECT_TRUE(spinUntil([&] { return pedalAlgorithm(slot) == model->fxid; }));
        const QList<double> values = pedalValues(slot);
        for (const VXKnobModelPtr& knob : model->knobList)
            EXPECT_TRUE(near(values.value(int(knob->ID)), knob->defaultValue))
                << knob->name.toStdString() << " at ID " << knob->ID;
        // The controls are the new model's, each showing its default (a
        // slider kept from the old model included).
        ASSERT_EQ(editor->knobWidgets().size(), model->knobList.size());
        for (int i = 0; i < model->knobList.size(); ++i) {
            const VXKnobModel& knob = *model->knobList[i];
            VXKnobWidget& control = *editor->knobWidgets()[i];
            EXPECT_EQ(control.knob(), model->knobList[i]);
            EXPECT_TRUE(near(control.shownValue(), knob.defaultValue));
            if (VXAlgorithmSlider* slider = control.slider()) {
                EXPECT_EQ(slider->label()->text(), knob.name);
                EXPECT_EQ(slider->slider()->min(), knob.min) << knob.name.toStdString();
                EXPECT_EQ(slider->slider()->max(), knob.max) << knob.name.toStdString();
                EXPECT_TRUE(near(slider->value(), knob.defaultValue)) << knob.name.toStdString();
                EXPECT_EQ(slider->colours().value(0).rgba(),
                          getProgressColor(knob.categoryName).value(0));
            }
        }
        const int highlighted =
            int(std::find_if(editor->modelRows().begin(), editor->modelRows().end(),
                             [](auto* r) { return r->isHighlighted(); }) -
                editor->modelRows().begin());
        EXPECT_EQ(highlighted, rowOf(QString::fromUtf8(c.model)));
    }
}

TEST_F(ModelEditTest, AUserCloneRowGivesTheSlotThatCloneSlot)
{
    const int before = int(chain().effectList.size());
    chain().addEffect(newEffectOfCategory(catalogue(), kCloneModule));
    ASSERT_TRUE(spinUntil([&] {
        return int(chain().effectList.size()) == before + 1 &&
               control().getModuleIdWithIndex(before) == kCloneModule;
    }));
    choosePosition(before);
    const int slot = chain().currentSlotId();
    ASSERT_GE(slot, 0);
    // The rows list the user clones in slot order, named as the pedal names them.
    ASSERT_EQ(editor->modelRows().size(), 10);
    EXPECT_EQ(editor->modelRows()[2]->name(), pedal::state()
                                                  .value(QStringLiteral("userClones"))
                                                  .toArray()
                                                  .at(2)
                                                  .toObject()
                                                  .value(QStringLiteral("name"))
                                                  .toString());
    for (int row : {2, 9, 0}) {
        SCOPED_TRACE(row);
        click(editor->modelRows()[row], QPointF(20, 10));
        EXPECT_TRUE(spinUntil([&] { return pedalAlgorithm(slot) == kUserCloneFirst + row; }))
            << "the pedal's slot holds " << pedalAlgorithm(slot);
        ASSERT_TRUE(spinUntil([&] {
            const auto entry = chain().getCurrentEffect();
            return entry && entry->modelName == editor->modelRows()[row]->name() && settled();
        }));
        EXPECT_TRUE(editor->modelRows()[row]->isHighlighted());
    }
}

TEST_F(ModelEditTest, EachGestureChangesExactlyItsKnobInThePedal)
{
    enum Gesture { drag, choose, tap };
    struct Case {
        int position; // -1: a DYN entry with Hush Gate
        const char* knob;
        Gesture gesture;
    };
    // The amp cases come first. The gate cases then share one added entry, which stays selected
    // between them.
    const Case cases[] = {
        {1, "Gain", drag},       {1, "Power Tube", choose}, {1, "Bright", tap},
        {-1, "Threshold", drag}, {-1, "Mode", choose},      {-1, "Attack", drag},
    };
    // Prevents a second gate from being added for the later gate cases.
    bool gateReady = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        if (c.position >= 0) {
            choosePosition(c.position);
        } else if (!gateReady) {
            addDynamics();
            chooseModel(QStringLiteral("Hush Gate"));
            gateReady = true;
        }
        const int slot = chain().currentSlotId();
        // Looked up after the selection, since the controls depend on the model shown.
        VXKnobWidget* knob = knobNamed(QString::fromUtf8(c.knob));
        ASSERT_NE(knob, nullptr);
        const QList<double> before = pedalValues(slot);
        const double old = before.value(int(knob->knob()->ID));
        double expected = 0;
        switch (c.gesture) {
        case drag:
            ASSERT_NE(knob->slider(), nullptr);
            // Aims at 80 percent of the track, or at 30 percent when the knob already stands at
            // its maximum.
            dragSlider(*knob, near(knob->slider()->value(), knob->knob()->max) ? 0.3 : 0.8);
            // Pixels and steps decide where a drag ends, so the slider's own value is what the
            // pedal must match.
            expected = knob->slider()->value();
            break;
        case choose:
            ASSERT_NE(knob->dropdown(), nullptr);
            // Picks row 1 unless that is the current choice, then row 0. With minimum 0, an old
            // value of 2 leads to 1, and an old value of 1 leads to 0.
            chooseInDropdown(*knob->dropdown(), int(old - knob->knob()->min) == 1 ? 0 : 1);
            expected = knob->knob()->min + (int(old - knob->knob()->min) == 1 ? 0 : 1);
            break;
        case tap:
            ASSERT_NE(knob->switchButton(), nullptr);
            // The click has to hit the switch's box, which need not fill the widget.
            click(knob->switchButton(), QRectF(knob->switchButton()->boxRect()).center());
            expected = int(old) == 1 ? 0 : 1;
            break;
        }
        // A gesture that changed nothing would let the checks below pass without proving anything.
        ASSERT_FALSE(near(expected, old));
        expectOnlyKnobChanged(slot, before, knob->knob()->ID, expected);
        ASSERT_TRUE(settled());
        // The control must still show the value once the refresh caused by the change is over.
        EXPECT_TRUE(near(knob->shownValue(), expected));
    }
}

TEST_F(ModelEditTest, TempoSyncSwitchGivesItsPartnerTheDivisionRange)
{
    choosePosition(4); // a delay: its Sync switch turns Time into divisions
    VXKnobWidget* sync = nullptr;
    // A `sync` of zero or more is the index of the partner control, so this finds the switch that
    // has one.
    for (VXKnobWidget* k : editor->knobWidgets()) {
        if (k->switchButton() && k->knob()->sync >= 0)
            sync = k;
    }
    ASSERT_NE(sync, nullptr);
    const VXKnobModelPtr partner = editor->knobWidgets()[int(sync->knob()->sync)]->knob();
    // The slider is fetched anew on each call, because toggling may replace the controls.
    const auto partnerSlider = [&] {
        return editor->knobWidgets()[int(sync->knob()->sync)]->slider()->slider();
    };
    const bool wasOn = sync->switchButton()->value();
    // Toggling away from the initial state and back covers both ranges, whichever state the preset
    // starts in.
    for (bool on : {!wasOn, wasOn}) {
        SCOPED_TRACE(on);
        VXKnobWidget* s = editor->knobWidgets()[int(sync->knob()->position)];
        click(s->switchButton(), QRectF(s->switchButton()->boxRect()).center());
        if (on) {
            // Switched on, the partner covers 0 to 10 in ten divisions, one per whole number.
            EXPECT_TRUE(spinUntil([&] {
                return partnerSlider()->min() == 0 && partnerSlider()->max() == 10 &&
                       partnerSlider()->divisions() == 10;
            }));
        } else {
            // Switched off, the partner must return to the model's default limits.
            EXPECT_TRUE(spinUntil([&] {
                return partnerSlider()->min() == partner->defaultMin &&
                       partnerSlider()->max() == partner->defaultMax;
            }));
        }
    }
}

// A pedal that reports fewer knob values per slot than a model has knobs:
// the knobs it does not report are not shown (they would show -1 and send
// values the pedal does not keep).
TEST_F(ModelEditTest, KnobsThePedalDoesNotReportAreNotShown)
{
    addDynamics();
    chooseModel(QStringLiteral("Hush Gate"));
    const int all = int(editor->knobWidgets().size());
    ASSERT_GT(all, 3);
    ASSERT_TRUE(standIn::setSlotParamCount(3));
    bool reloaded = false;
    control().requestCurretPerset(true, [&](const VXCommandResult& r) { reloaded = r.ok; });
    ASSERT_TRUE(spinUntil([&] { return reloaded && settled(); }));
    ASSERT_EQ(control().currentPreset->dimensions().slotParamCount, 3);
    ASSERT_TRUE(spinUntil([&] { return editor->knobWidgets().size() == 3; }))
        << editor->knobWidgets().size() << " of " << all;
    for (VXKnobWidget* knob : editor->knobWidgets()) {
        EXPECT_LT(knob->knob()->ID, 3) << knob->knob()->name.toStdString();
        EXPECT_NE(knob->shownValue(), -1) << knob->knob()->name.toStdString();
        EXPECT_TRUE(knob->isVisible());
    }
}

TEST_F(ModelEditTest, PedalSideKnobTurnMovesTheControlOfThatId)
{
    addDynamics();
    chooseModel(QStringLiteral("Hush Gate"));
    const int slot = chain().currentSlotId();
    // The build count and the list of controls are kept to show later that the turns updated
    // existing widgets.
    const int builds = editor->knobBuilds();
    const QList<VXKnobWidget*> controls = editor->knobWidgets();
    struct Case {
        const char* knob;
        float value;
    };
    // The values differ from one another, so one landing on the wrong control is noticed.
    const Case cases[] = {{"Threshold", -33}, {"Release", 420}, {"Mode", 1}, {"Attack", 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        VXKnobWidget* knob = knobNamed(QString::fromUtf8(c.knob));
        ASSERT_NE(knob, nullptr);
        // The turn happens on the pedal's side and is addressed by knob ID, so the editor has to
        // map the ID back to a control.
        ASSERT_TRUE(pedal::turnKnob(handle(), slot, int(knob->knob()->ID), c.value));
        EXPECT_TRUE(spinUntil([&] { return near(knob->shownValue(), c.value) && settled(); }));
        // Not all of these knobs have a slider; shownValue() has covered the others.
        if (knob->slider()) {
            EXPECT_TRUE(near(knob->slider()->value(), c.value));
        }
        for (VXKnobWidget* other : editor->knobWidgets()) {
            if (other != knob) {
                EXPECT_FALSE(near(other->shownValue(), c.value))
                    << other->knob()->name.toStdString();
            }
        }
    }
    // Shown by the controls that were there.
    EXPECT_EQ(editor->knobBuilds(), builds);
    EXPECT_EQ(editor->knobWidgets(), controls);
}

TEST_F(ModelEditTest, HeaderTypeFilterAndHighlightFollowTheChainSelection)
{
    choosePosition(1); // an amp
    EXPECT_EQ(editor->header()->text(), "AMP");
    EXPECT_EQ(editor->header()->palette().color(QPalette::WindowText).rgba(),
              getProgressColor("AMP").last());
    const QStringList types = catalogue().getAllClassifyName(4);
    EXPECT_EQ(editor->typeDropdown()->settings().items, types);
    EXPECT_EQ(editor->typeDropdown()->shownText(), "All");
    const auto highlightedNames = [&] {
        QStringList out;
        for (VXModelRow* r : editor->modelRows()) {
            if (r->isHighlighted())
                out << r->name();
        }
        return out;
    };
    // Takes the model from the preset, so the highlight is checked against a source outside the
    // editor.
    const auto slotModel = [&] {
        return catalogue().getAlgorithm(4, control().getAlgroNumberWithIndex(1))->name;
    };
    EXPECT_EQ(highlightedNames(), QStringList{slotModel()});
    EXPECT_EQ(editor->modelRows().size(), catalogue().getModels(4, "All").size());

    // The drop-down was just shown to hold `types` in this order, so an index in the list is also
    // the row to click.
    chooseInDropdown(*editor->typeDropdown(), int(types.indexOf("Crunch")));
    ASSERT_TRUE(spinUntil([&] { return algorithm().classify == "Crunch" && settled(); }));
    QStringList rows;
    for (VXModelRow* r : editor->modelRows())
        rows << r->name();
    EXPECT_EQ(rows, (QStringList{"Copper Crunch", "Ember Stack"}));

    // Leaving the amp and coming back must drop the "Crunch" filter, restoring the full list and
    // the highlight.
    choosePosition(0);
    EXPECT_EQ(editor->header()->text(), "DRV");
    choosePosition(1);
    EXPECT_EQ(algorithm().classify, "All");
    EXPECT_EQ(editor->typeDropdown()->shownText(), "All");
    EXPECT_EQ(editor->modelRows().size(), catalogue().getModels(4, "All").size());
    EXPECT_EQ(highlightedNames(), QStringList{slotModel()});
}

// Sliders, switches and lists stand one pitch apart, their controls begin at
// one x and every title of the catalogue is drawn whole, clear of its
// control and level with it, in each language.
TEST_F(ModelEditTest, EveryKindOfRowHasOnePitchAndItsTitleClearOfItsControl)
{
    choosePosition(1); // an amp: sliders, a switch and lists
    const QList<VXKnobWidget*> shown = editor->knobWidgets();
    ASSERT_GT(shown.size(), 3);
    QSet<QString> kinds;
    for (int i = 1; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]->knob()->name.toStdString());
        EXPECT_EQ(shown[i]->y() - shown[i - 1]->y(), shown[1]->y() - shown[0]->y());
        EXPECT_EQ(rowParts(*shown[i]).control.left(), rowParts(*shown[0]).control.left());
        kinds << (shown[i]->slider() ? "slider" : shown[i]->switchButton() ? "switch" : "list");
    }
    EXPECT_EQ(kinds.size(), 3);

    const std::pair<const char*, const char*> languages[] = {
        {"en", "US"}, {"zh", "CN"}, {"ja", "JP"}};
    for (const auto& [language, country] : languages) {
        VXLocalizations::instance(context).setCurrentLocale(QString::fromLatin1(language),
                                                            QString::fromLatin1(country));
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QSet<QString> seen;
        QList<VXKnobWidget*> rows;
        for (const VXModuleCategoryPtr& category : catalogue().categoryList) {
            for (const VXAlgorithmModelPtr& model : category->algList) {
                for (const VXKnobModelPtr& knob : model->knobList) {
                    const QString key = knob->name + QString::number(int(knob->widgetType));
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    rows << getKnobWidget(context, knob, category->index, model->fxid, -1, &page);
                    column->addWidget(rows.back());
                }
            }
        }
        page.resize(700, page.sizeHint().height());
        page.show();
        QCoreApplication::processEvents();
        for (VXKnobWidget* row : rows) {
            SCOPED_TRACE(testing::Message() << language << " " << row->knob()->name.toStdString());
            const RowParts parts = rowParts(*row);
            ASSERT_NE(parts.title, nullptr);
            EXPECT_EQ(parts.title->text(), row->knob()->name);
            const QRect text = titleText(*row, *parts.title);
            EXPECT_LE(text.right(),
                      parts.title->mapTo(row, QPoint(parts.title->width() - 1, 0)).x());
            EXPECT_GE(parts.control.left() - text.right(), 8) << "the title runs into its control";
            EXPECT_LE(std::abs(text.center().y() - parts.control.center().y()), 1);
            EXPECT_EQ(row->height(), shown[0]->height());
        }
    }
}

TEST_F(ModelEditTest, DescriptionFollowsTheLanguage)
{
    choosePosition(0);
    const VXAlgorithmModelPtr model =
        catalogue().getAlgorithm(algorithm().moduleId, algorithm().algorithmNumber);
    ASSERT_TRUE(model);
    struct Case {
        const char* language;
        const char* country;
        QString expected;
    };
    // Japanese has to fall back to the English text. Chinese comes first, so the first two cases
    // each change the text from what was shown.
    const Case cases[] = {{"zh", "CN", model->descriptionCN},
                          {"ja", "JP", model->descriptionEN},
                          {"en", "US", model->descriptionEN}};
    for (const Case& c : cases) {
        VXLocalizations::instance(context).setCurrentLocale(QString::fromUtf8(c.language),
                                                            QString::fromUtf8(c.country));
        EXPECT_TRUE(spinUntil([&] { return editor->description()->text() == c.expected; }))
            << c.language;
        EXPECT_TRUE(editor->description()->isVisible());
    }
}

TEST_F(ModelEditTest, WithoutASelectedSlotItShowsNothingAndSendsNothing)
{
    choosePosition(1);
    // Position -1 clears the selection.
    select(-1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->header()->text(), "");
    EXPECT_TRUE(editor->modelRows().isEmpty());
    EXPECT_TRUE(editor->knobWidgets().isEmpty());
    // Counted after the editor has settled, so messages from the earlier selection are not
    // mistaken for new ones.
    const int sent = standIn::messagesReceived(handle());
    // Sends go to the library at once.
    editor->chooseModel(0);
    EXPECT_EQ(standIn::messagesReceived(handle()), sent);
}

TEST_F(ModelEditTest, WheelScrollsTheEditViewInsteadOfTurningAKnobWhenItScrolls)
{
    struct Case {
        int height;
        bool scrolls;
    };
    // An amp has more knobs than fit in the short editor.
    for (const Case c : {Case{260, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.height);
        host->resize(900, c.height);
        choosePosition(1);
        // The scroll range follows the resize with a delay, and the wheel's effect depends on it.
        ASSERT_TRUE(spinUntil(
            [&] { return (editor->editView()->verticalScrollBar()->maximum() > 0) == c.scrolls; }));
        VXKnobWidget* gain = knobNamed("Gain");
        ASSERT_NE(gain, nullptr);
        const double before = gain->slider()->value();
        const int sent = standIn::messagesReceived(handle());
        // The slider's row takes the wheel (its track leaves it to the row).
        VXAlgorithmSlider* row = gain->slider();
        const QPointF at = row->slider()->geometry().center();
        // An angle of -120 is one wheel notch downwards.
        QWheelEvent wheel(at, row->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(row, &wheel);
        if (c.scrolls) {
            // The wheel moved the view, so the knob must keep its value and nothing may be sent.
            EXPECT_GT(editor->editView()->verticalScrollBar()->value(), 0);
            // Sends go to the library at once.
            EXPECT_EQ(standIn::messagesReceived(handle()), sent);
            EXPECT_EQ(gain->slider()->value(), before);
        } else {
            // With nothing to scroll, the same notch turns the knob, which shows as a new message
            // to the pedal.
            EXPECT_TRUE(spinUntil([&] { return standIn::messagesReceived(handle()) > sent; }));
        }
    }
}

TEST_F(ModelEditTest, DroppingAChainEntryOnTheDeleteAreaDeletesIt)
{
    choosePosition(1);
    const int length = int(chain().effectList.size());
    EXPECT_FALSE(editor->deleteArea()->isVisible());
    chain().setDrag(true);
    ASSERT_TRUE(spinUntil([&] { return editor->deleteArea()->isVisible(); }));
    // The area covers the whole editor, so an entry can be dropped anywhere on it.
    EXPECT_EQ(editor->deleteArea()->geometry(), editor->rect());

    // Follows the order of a real drag: the drop is sent only if the enter event was accepted. The
    // mime object outlives both events, which only point to it.
    const auto drop = [&](EffectDragingData data) {
        EffectDragMime mime(data);
        const QPoint at = editor->deleteArea()->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->deleteArea(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->deleteArea(), &event);
        return event.isAccepted();
    };
    // A palette entry is not in the chain yet, so there is nothing to delete and it must be
    // refused.
    EffectDragingData palette;
    palette.effect = newEffectOfCategory(catalogue(), kDynModule);
    palette.isAdd = palette.isInsert = true;
    EXPECT_FALSE(drop(palette));

    EffectDragingData entry;
    entry.effect = chain().effectList[2];
    entry.isMove = true;
    EXPECT_TRUE(drop(entry));
    chain().setDrag(false);
    EXPECT_TRUE(spinUntil([&] { return !editor->deleteArea()->isVisible(); }));
    // The shorter list alone covers only the application's side. Equal counts of empty places (-1)
    // show that the pedal's sequence has followed.
    EXPECT_TRUE(spinUntil([&] {
        return int(chain().effectList.size()) == length - 1 &&
               pedal::workingCopy()->slot.effectSlotSequence->count(-1) ==
                   control().currentPreset->slot.effectSlotSequence->count(-1);
    }));
    EXPECT_TRUE(toasts.contains("Selected module has been deleted"));
}

} // namespace

namespace {

TEST_F(ModelEditTest, UserSlotCategoriesCarryTheirImportButtonAndTheCloneMenu)
{
    struct Case {
        int category;
        const char* button; // "" for none
        bool menu;
    };
    const Case cases[] = {{6, "Import IR", false}, {11, "Import Clone", true}, {4, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Uses an entry already in the chain if there is one, the last when several match;
        // otherwise one is added at the end.
        int position = -1;
        for (const Effect& e : chain().effectList) {
            if (e.categoryName == moduleCategoryNames().value(c.category))
                position = e.position;
        }
        if (position < 0) {
            const int before = int(chain().effectList.size());
            chain().addEffect(newEffectOfCategory(catalogue(), c.category));
            ASSERT_TRUE(spinUntil([&] {
                return int(chain().effectList.size()) == before + 1 &&
                       control().getModuleIdWithIndex(before) == c.category;
            }));
            position = before;
        }
        choosePosition(position);
        QPushButton* button = editor->importSlot()->findChild<QPushButton*>();
        // An empty text starts with the terminating zero, so this branch is for categories that
        // have a button.
        if (*c.button) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(editor->importSlot()->isVisible());
            EXPECT_EQ(button->text(), QString::fromUtf8(c.button));
        } else {
            EXPECT_EQ(button, nullptr);
            EXPECT_FALSE(editor->importSlot()->isVisible());
        }
        // The third row is used below, so the list must have at least three.
        ASSERT_GE(editor->modelRows().size(), 3);
        VXModelRow* third = editor->modelRows()[2];
        const int routes = int(navigator->routes().size());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                third->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(third, &event);
        // Checked without a wait: the menu's route has to be pushed while the event is handled.
        EXPECT_EQ(int(navigator->routes().size()), routes + (c.menu ? 1 : 0));
        if (c.menu) {
            EXPECT_EQ(navigator->routes().back()->findChildren<QPushButton*>().size(), 2);
            navigator->routes().back()->close();
            // The route must be gone before the next case counts the routes again.
            EXPECT_TRUE(spinUntil([&] { return int(navigator->routes().size()) == routes; }));
        }
    }
}

} // namespace
