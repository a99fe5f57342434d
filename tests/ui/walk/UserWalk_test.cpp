// The whole editor walked through as a user would, in one window against the
// simulated pedal of the real stand-in library: every gesture goes to the real
// widgets, and after each step what the pedal itself holds is read back from
// its state. The pedal keeps its state in a file, so a second start shows what
// the first left.
#include "ui/transfer/TransferFixture.h"

#include "e2e/PedalSession.h"
#include "support/Fixtures.h"
#include "support/gui/ChainReadout.h"
#include "support/gui/Gestures.h"

#include "core/controllers/EffectController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXCatalogueRecords.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "core/multi_window/WindowKey.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/main_window/VXAppBar.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/VXPresetSettingWidget.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/algorithm_model_edit/VXKnobWidget.h"
#include "ui/pages/main_window/effect_chain/EffectChainMenus.h"
#include "ui/pages/main_window/effect_chain/EffectDragingData.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/EffectMenuWidget.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/pages/main_window/preset_list/PresetManageToolbar.h"
#include "ui/pages/main_window/preset_list/VXUserIrTab.h"
#include "ui/pages/preset_settings/CtrlSettingsContent.h"
#include "ui/pages/preset_settings/PresetAssignmentEntries.h"
#include "ui/pages/preset_settings/PresetSettingsbody.h"
#include "ui/pages/settings_menu_page/VXAboutBody.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"
#include "ui/pages/settings_menu_page/VXFWUpdateBody.h"
#include "ui/pages/settings_menu_page/VXGlobalSettingsBody.h"
#include "ui/transfer/ImportDestinationWindow.h"
#include "ui/transfer/PresetRenameWindow.h"
#include "ui/transfer/PresetSaveWindow.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/SwitchButton.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXToggleButton.h"
#include "ui/vx_components_package/VXValueField.h"
#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXMenuButton.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QMenu>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>
#include <iostream>

namespace velantro::test {
namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// The categories of a preset's chain, in chain order.
QStringList chainOf(const VXModelPreset& preset)
{
    QStringList out;
    const auto& slot = preset.slot;
    if (!slot.effectSlotSequence || !slot.effectSlotModule)
        return out;
    for (int id : *slot.effectSlotSequence) {
        if (id >= 0)
            out << moduleNameList().value(slot.effectSlotModule->value(id, -1));
    }
    return out;
}

class UserWalk : public TransferFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stateDir.isValid());
        statePath = stateDir.filePath(QStringLiteral("pedal.json"));
        qputenv("VELANTRO_SIM_STATE", QFile::encodeName(statePath));
        // The program's font, as its start-up code makes it before the window.
        installApplicationFont(*qApp);
        TransferFixture::SetUp();
        PresetBatchTimings& t = PresetBatchTimings::of(*context);
        t.stepTimeoutMs = 2000;
        t.exportTimeoutMs = 2000;
        manager().setHandOverDelaysMs(100, 10);
        findPanels();
    }
    void TearDown() override
    {
        qunsetenv("VELANTRO_SIM_STATE");
        TransferFixture::TearDown();
    }

    // The families of the fonts a label's glyphs come from, its text laid out
    // in its font on one line.
    static QSet<QString> drawnFamilies(const QLabel& label)
    {
        QTextLayout layout(label.text(), label.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QSet<QString> families;
        for (const QGlyphRun& run : layout.glyphRuns())
            families.insert(run.rawFont().familyName());
        return families;
    }
    // Every shown label of `window` with Chinese or Japanese in it is drawn in
    // `cut` of Noto Sans CJK and in no other cut; there is at least one.
    static void expectLabelsDrawnInCut(const QWidget& window, const QString& cut)
    {
        static const QRegularExpression cjk(
            QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
        const QString family = QStringLiteral("Noto Sans CJK ") + cut;
        int checked = 0;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || !label->text().contains(cjk))
                continue;
            ++checked;
            const QSet<QString> families = drawnFamilies(*label);
            EXPECT_TRUE(families.contains(family)) << label->text().toStdString();
            for (const QString& other : families)
                EXPECT_FALSE(other.startsWith(QStringLiteral("Noto Sans CJK")) && other != family)
                    << label->text().toStdString() << " in " << other.toStdString();
        }
        EXPECT_GT(checked, 0) << window.objectName().toStdString();
    }

    // ---- The main window's panels, found again after every rebuild ---------
    void findPanels()
    {
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        ASSERT_TRUE(spinUntil(
            [&] {
                page = shown<VXAppLayoutPage>("VXAppLayoutPage");
                return page && control().currentPreset;
            },
            kLoadTimeoutMs));
        list = page->findChild<VXPresetListWidget*>();
        chainView = page->findChild<VXEffectChainWidget*>();
        editor = page->findChild<VXAlgorithmModelEdit*>();
        bar = page->findChild<VXPresetSettingWidget*>();
        ASSERT_TRUE(list && chainView && editor && bar);
        ASSERT_TRUE(spinUntil([&] { return source().scrollController.isAttached(); }));
        ASSERT_TRUE(chainShowsController());
    }

    EffectController& chain() { return *context->controllers().find<EffectController>(); }
    VXMultiWindowManager& manager() { return VXMultiWindowManager::instance(*context); }
    GlobalDataStruct& global() { return GlobalDataStruct::sharedInstance(*context); }

    // ---- The pedal's own state ---------------------------------------------
    // Read once the pedal has handled everything sent to it.
    void pedalIdle()
    {
        if (VXDevice* d = device())
            standIn::waitIdle(d->deviceHandle());
    }
    QJsonObject pedalState()
    {
        pedalIdle();
        return pedal::state();
    }
    std::shared_ptr<VXModelPreset> pedalEdit()
    {
        return pedal::presetFrom(pedalState().value(QStringLiteral("edit")));
    }
    std::shared_ptr<VXModelPreset> pedalStored(int index)
    {
        pedalIdle();
        return pedal::storedPreset(index);
    }
    QString pedalStoredHex(int index)
    {
        pedalIdle();
        return pedal::storedHex(index);
    }
    int pedalCurrent() { return pedalState().value(QStringLiteral("current")).toInt(-1); }
    QStringList pedalNames()
    {
        QStringList out;
        for (const QJsonValue& p : pedalState().value(QStringLiteral("presets")).toArray())
            out << pedal::presetFrom(p.toObject().value(QStringLiteral("data")))->info.presetName;
        return out;
    }
    QStringList pedalChain() { return chainOf(*pedalEdit()); }
    QStringList pedalUserNames(bool clones)
    {
        QStringList out;
        const auto key = clones ? QStringLiteral("userClones") : QStringLiteral("userIrs");
        for (const QJsonValue& slot : pedalState().value(key).toArray())
            out << slot.toObject().value(QStringLiteral("name")).toString();
        return out;
    }
    int pedalGlobalByte(int at)
    {
        const QByteArray global =
            QByteArray::fromHex(pedalState().value(QStringLiteral("global")).toString().toLatin1());
        return at < global.size() ? quint8(global[at]) : -1;
    }
    VXGlobalEQModel pedalEq()
    {
        VXGlobalEQModel m;
        const QJsonArray eq = pedalState().value(QStringLiteral("eq")).toArray();
        for (int i = 0; i < eq.size(); ++i)
            m.setEQValue(i, eq[i].toDouble(), false);
        return m;
    }

    // ---- What the views show -------------------------------------------------
    QStringList listNames()
    {
        QStringList out;
        for (const VXPresetListModel& row : control().presetList)
            out << row.name;
        return out;
    }
    QStringList viewChain() const { return categoriesShown(*chainView); }
    QStringList controllerChain() { return categoriesOf(chain()); }
    bool chainShowsController()
    {
        return spinUntil(
            [&] { return !chainView->rebuildPending() && viewChain() == controllerChain(); });
    }
    // The pedal's working copy, the chain controller and the view all hold `expected`.
    // An earlier edit's report can still be on its way when the controller has
    // taken a newer chain, so the three are waited for together.
    void expectChain(const QStringList& expected)
    {
        EXPECT_TRUE(spinUntil([&] {
            return pedalChain() == expected && controllerChain() == expected &&
                   !chainView->rebuildPending() && viewChain() == expected;
        })) << "the pedal holds "
            << pedalChain().join(',').toStdString() << ", the chain holds "
            << controllerChain().join(',').toStdString() << ", the view shows "
            << viewChain().join(',').toStdString();
    }
    // The list shows the pedal's names and its current preset, and the
    // chain view its working copy's chain.
    void expectViewsShowThePedal()
    {
        EXPECT_TRUE(spinUntil([&] { return control().presetIndex == pedalCurrent(); }));
        // The reply that set the current preset has fired its notice, which the
        // list follows; it may still be queued on the bus.
        EXPECT_TRUE(deliverBus(context->bus()));
        EXPECT_EQ(source().selectedIndex(), pedalCurrent());
        EXPECT_EQ(listNames(), pedalNames());
        EXPECT_EQ(rowsShown().rowCount(), 240);
        expectChain(pedalChain());
        // Each entry names the model its slot holds on the pedal.
        const auto onPedal = pedalEdit();
        const QList<int> sequence = onPedal->slot.effectSlotSequence.value_or(QList<int>{});
        int position = 0;
        for (int id : sequence) {
            if (id < 0)
                continue;
            const VXAlgorithmModelPtr model =
                catalogue().getAlgorithm(onPedal->slot.effectSlotModule->value(id),
                                         onPedal->slot.effectSlotAlgro->value(id));
            ASSERT_TRUE(model) << "slot " << id;
            EXPECT_EQ(chain().effectList.value(position).modelName, model->name);
            ASSERT_NE(item(position), nullptr);
            EXPECT_EQ(item(position)->nameLabel()->toolTip(), model->name) << "entry " << position;
            ++position;
        }
        // The modified flag, the preset bar and the model editor's knobs.
        const bool modified = pedalState().value(QStringLiteral("modified")).toInt() == 1;
        EXPECT_EQ(control().currentPreset->modified == 1, modified);
        const auto edit = pedalEdit();
        EXPECT_TRUE(spinUntil([&] {
            return bar->volumeSlider()->value() == edit->scene.presetVol.value_or(-1);
        })) << "the bar shows "
            << bar->volumeSlider()->value();
        ASSERT_TRUE(spinUntil([&] { return !editor->refreshPending(); }));
        const int slot = selectedSlot();
        if (slot < 0)
            return;
        for (const VXKnobWidget* k : editor->knobWidgets())
            EXPECT_TRUE(near(k->shownValue(), edit->paramValue(slot, int(k->knob()->ID))))
                << k->knob()->name.toStdString() << " shows " << k->shownValue() << ", the pedal "
                << edit->paramValue(slot, int(k->knob()->ID));
    }

    // ---- Effect chain gestures -----------------------------------------------
    EffectItem* item(int i) const { return chainView->items().value(i); }
    int positionOf(const QString& category) { return int(controllerChain().indexOf(category)); }
    QList<ChainMenuRow*> menuRows()
    {
        VXRoute* top = navigator().top();
        return top ? top->findChildren<ChainMenuRow*>() : QList<ChainMenuRow*>{};
    }
    void chooseMenuRow(const QString& label)
    {
        ChainMenuRow* row = nullptr;
        for (ChainMenuRow* r : menuRows())
            if (r->label() == label)
                row = r;
        ASSERT_NE(row, nullptr) << label.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
    }
    // Clicks the entry's picture and waits for the model editor to show it.
    void selectEntry(int position)
    {
        ASSERT_NE(item(position), nullptr);
        QTest::mouseClick(item(position), Qt::LeftButton, Qt::NoModifier,
                          item(position)->pictureRect().center());
        ASSERT_EQ(chain().currentIndex(), position);
        ASSERT_TRUE(spinUntil([&] { return !editor->refreshPending(); }));
    }

    // ---- Model editor --------------------------------------------------------
    int selectedSlot() { return chain().currentSlotId(); }
    double pedalKnob(int slot, qint64 id) { return pedalEdit()->paramValue(slot, int(id)); }
    VXKnobWidget* knobNamed(const QString& name) const
    {
        for (VXKnobWidget* k : editor->knobWidgets())
            if (k->knob()->name == name)
                return k;
        return nullptr;
    }
    int modelRowOf(const QString& model) const
    {
        for (int r = 0; r < editor->modelRows().size(); ++r)
            if (editor->modelRows()[r]->name() == model)
                return r;
        return -1;
    }
    void chooseModel(const QString& model)
    {
        const int row = modelRowOf(model);
        ASSERT_GE(row, 0) << model.toStdString();
        const int slot = selectedSlot();
        test::click(editor->modelRows()[row], QPointF(20, 10));
        auto* algorithm = context->controllers().find<VXAlgorithmController>();
        ASSERT_NE(algorithm, nullptr);
        const VXAlgorithmModelPtr chosen =
            catalogue().getAlgorithm(algorithm->moduleId, algorithm->algorithmNumber);
        ASSERT_TRUE(chosen);
        ASSERT_EQ(chosen->name, model);
        EXPECT_TRUE(spinUntil(
            [&] { return pedalEdit()->slot.effectSlotAlgro->value(slot, -1) == chosen->fxid; }));
        for (const VXKnobModelPtr& knob : chosen->knobList)
            EXPECT_TRUE(near(pedalKnob(slot, knob->ID), knob->defaultValue))
                << knob->name.toStdString();
        ASSERT_TRUE(spinUntil([&] {
            return !editor->refreshPending() && !editor->knobWidgets().isEmpty() &&
                   editor->knobWidgets().front()->knob() == chosen->knobList.front();
        }));
    }
    VXModelManagerCenter& catalogue() { return context->service<VXModelManagerCenter>(); }

    // ---- Secondary windows ----------------------------------------------------
    // Chooses the application menu's entry `label` as a user would.
    void chooseAppMenu(const QString& label, const QString& submenu = QString())
    {
        VXMenuButton* button = page->appBar()->menuButton();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(button->menu(), nullptr);
        QMenu* menu = button->menu();
        if (!submenu.isEmpty()) {
            menu = nullptr;
            for (QAction* a : button->menu()->actions())
                if (a->menu() && a->text() == submenu)
                    menu = a->menu();
            ASSERT_NE(menu, nullptr) << submenu.toStdString();
        }
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == label)
                entry = a;
        ASSERT_NE(entry, nullptr) << label.toStdString();
        entry->trigger();
        button->menu()->close();
    }
    // The open secondary window of `key`, once the pedal has been handed to it.
    VXGlobalSettingWindow* openWindow(WindowKey key)
    {
        VXGlobalSettingWindow* found = nullptr;
        const bool ok = spinUntil([&] {
            found = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<VXGlobalSettingWindow*>(w);
                if (window && window->key() == key && window->isVisible())
                    found = window;
            }
            return found &&
                   VXDeviceManager::instance(found->context()).getCurrentDevice() != nullptr;
        });
        EXPECT_TRUE(ok) << windowKeyToString(key).toStdString();
        return ok ? found : nullptr;
    }
    // Opens the window of `key` from the application menu's `entry`; its page.
    template <class Page> Page* openFromMenu(const QString& entry, WindowKey key)
    {
        chooseAppMenu(entry);
        VXGlobalSettingWindow* window = openWindow(key);
        auto* page = window ? qobject_cast<Page*>(window->page()) : nullptr;
        EXPECT_NE(page, nullptr) << entry.toStdString();
        return page;
    }
    static VXDownboxRow* inputModeRow(VXGlobalSettingsBody& page)
    {
        return qobject_cast<VXDownboxRow*>(page.row(QStringLiteral("Input Mode")));
    }
    void closeWindow(QWidget* page)
    {
        closeWindow(qobject_cast<VXGlobalSettingWindow*>(page->window()));
    }
    void closeWindow(VXGlobalSettingWindow* window)
    {
        const WindowKey key = window->key();
        window->close();
        ASSERT_TRUE(spinUntil([&] { return manager().openWindowId(key) < 0; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList fixtureIrs()
    {
        QStringList out;
        for (const QString& f : fixtureFiles(QStringLiteral("wav"), QStringLiteral("*.wav")))
            if (!QFileInfo(f).fileName().startsWith(QLatin1String("broken_")))
                out << f;
        return out.mid(0, 3);
    }
    // Imports `files` through the editor's import button of the selected entry
    // into the first slots.
    void importThroughEditor(const QStringList& files)
    {
        auto* button = editor->importSlot()->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        chooser->answer(files);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return importWindow(); }));
        UserImportWindow* window = importWindow();
        for (int slot = 0; slot < files.size(); ++slot)
            tick(window->rows(), slot);
        click(window->importButton());
        ASSERT_TRUE(importsDone());
        ASSERT_TRUE(spinUntil([&] { return routes() == 0; }));
    }

    void chooseRowMenu(int index, const char* key)
    {
        QPushButton* chosen = entry(openMenu(index), key);
        ASSERT_NE(chosen, nullptr) << key;
        QTest::mouseClick(chosen, Qt::LeftButton);
    }
    // Answers the warning dialog on top with its confirming button, if one shows.
    bool confirmIfAsked()
    {
        QPointer<QPushButton> b = dialogButton("confirmButton");
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return !b || !b->isVisible(); }));
        return true;
    }
    // Waits until the batch `job()` gives has come to its end, answering each
    // question it asks on the way with "Continue"; the questions are counted.
    template <class Get> bool batchDone(Get job, int* questions = nullptr)
    {
        return spinUntil(
            [&] {
                if (confirmIfAsked() && questions)
                    ++*questions;
                const auto j = job();
                return j && j->state == batch_state::kDone;
            },
            15000);
    }

public:
    // ---- The steps of the walk, in order ------------------------------------
    void connectAndLoad();
    void selectPresets();
    void editChainByDragAndDrop();
    void editChainByMenus();
    void chooseModelsAndTurnKnobs();
    void saveByLeavingThePreset();
    void saveAs();
    void renameCopyAndPaste();
    void secondaryWindows();
    void pedalLostAndBack();
    void importIrsAndClones();
    void exportDeleteAndImportBack();
    void updateFirmware();
    void secondStartShowsWhatTheFirstLeft();

protected:
    QTemporaryDir stateDir;
    QString statePath;
    VXAppLayoutPage* page = nullptr;
    VXEffectChainWidget* chainView = nullptr;
    VXAlgorithmModelEdit* editor = nullptr;
    VXPresetSettingWidget* bar = nullptr;

    // What the walk has made, for the later steps to find.
    int edited = -1;         // the preset whose chain was edited and saved
    QStringList editedChain; // its chain
    int saveAsIndex = 20;    // where "Save As" put it
    int pasteIndex = 30;     // where a copy of the edited preset went
    QString renamed = QStringLiteral("Walk Lead");
    QStringList importedIrs, importedClones;
};

void UserWalk::connectAndLoad()
{
    EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
}

void UserWalk::selectPresets()
{
    selectRow(5);
    EXPECT_EQ(pedalCurrent(), 5);
    EXPECT_EQ(pedalState().value(QStringLiteral("modified")).toInt(), 0);
    expectChain(pedalChain());

    // A key step down switches on release.
    key(QEvent::KeyPress, Qt::Key_Down);
    key(QEvent::KeyRelease, Qt::Key_Down);
    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == 6 && list->clicksEnabled(); }));
    EXPECT_EQ(pedalCurrent(), 6);
    EXPECT_EQ(control().currentPreset->info.presetName, pedalNames().value(6));
    edited = 6;
}

void UserWalk::editChainByDragAndDrop()
{
    const QStringList before = pedalChain();
    ASSERT_GE(before.size(), 3);
    // The EQ from the palette onto the right half: appended.
    dragFrom(*context, chainView->palette()->button(7), QPoint(20, 17),
             [&](const QMimeData* mime, const EffectDragingData&) {
                 QWidget* area = chainView->chainArea();
                 EXPECT_TRUE(dropOn(area, QPoint(area->width() - 20, area->height() - 10), mime));
             });
    QStringList expected = before;
    expected << QStringLiteral("EQ");
    expectChain(expected);

    // The first entry dragged onto the right half: it moves to the end.
    EffectItem* first = item(0);
    dragFrom(*context, first, first->pictureRect().center(),
             [&](const QMimeData* mime, const EffectDragingData&) {
                 QWidget* area = chainView->chainArea();
                 EXPECT_TRUE(dropOn(area, QPoint(area->width() - 10, area->height() - 4), mime));
             });
    expected.append(expected.takeFirst());
    expectChain(expected);
}

void UserWalk::editChainByMenus()
{
    QStringList expected = controllerChain();
    QWidget* area = chainView->chainArea();
    // Add an IR at the front from the left half's menu, a CLONE at the end
    // from the right half's.
    rightClick(area, QPoint(12, 12));
    chooseMenuRow(QStringLiteral("Add"));
    chooseMenuRow(QStringLiteral("IR"));
    expected.prepend(QStringLiteral("IR"));
    expectChain(expected);
    rightClick(area, QPoint(area->width() - 12, 12));
    chooseMenuRow(QStringLiteral("Add"));
    chooseMenuRow(QStringLiteral("CLONE"));
    expected.append(QStringLiteral("CLONE"));
    expectChain(expected);

    // Copy the AMP and paste it over the DLY; the pasted slot carries its values.
    const int amp = positionOf(QStringLiteral("AMP"));
    const int dly = positionOf(QStringLiteral("DLY"));
    ASSERT_GE(amp, 0);
    ASSERT_GE(dly, 0);
    rightClick(item(amp), item(amp)->pictureRect().center());
    chooseMenuRow(QStringLiteral("Copy"));
    rightClick(item(dly), item(dly)->pictureRect().center());
    chooseMenuRow(QStringLiteral("Paste"));
    expected[dly] = QStringLiteral("AMP");
    expectChain(expected);
    const auto onPedal = pedalEdit();
    const int ampSlot = onPedal->slot.effectSlotSequence->value(amp);
    const int pastedSlot = onPedal->slot.effectSlotSequence->value(dly);
    EXPECT_EQ(onPedal->slot.effectSlotAlgro->value(pastedSlot),
              onPedal->slot.effectSlotAlgro->value(ampSlot));
    for (int id = 0; id < 5; ++id)
        EXPECT_TRUE(near(onPedal->paramValue(pastedSlot, id), onPedal->paramValue(ampSlot, id)))
            << "knob " << id;

    // Delete the EQ from its menu.
    const int eq = positionOf(QStringLiteral("EQ"));
    rightClick(item(eq), item(eq)->pictureRect().center());
    chooseMenuRow(QStringLiteral("Delete"));
    expected.removeAt(eq);
    expectChain(expected);

    // The switch of an entry turns its slot off on the pedal.
    const int cab = positionOf(QStringLiteral("CAB"));
    const int cabSlot = pedalEdit()->slot.effectSlotSequence->value(cab);
    const bool wasOn = pedalEdit()->slot.effectSlotState->value(cabSlot) == 1;
    QTest::mouseClick(item(cab)->switchButton(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil(
        [&] { return (pedalEdit()->slot.effectSlotState->value(cabSlot) == 1) != wasOn; }));
    EXPECT_TRUE(spinUntil([&] { return item(cab) && item(cab)->effect().isOn != wasOn; }));
    EXPECT_EQ(pedalState().value(QStringLiteral("modified")).toInt(), 1);
}

void UserWalk::chooseModelsAndTurnKnobs()
{
    selectEntry(positionOf(QStringLiteral("AMP")));
    const int slot = selectedSlot();
    ASSERT_GE(slot, 0);
    // Another model first, so that the one with all three kinds of knob is a change.
    const QString current = chain().getCurrentEffect()->modelName;
    for (VXModelRow* row : editor->modelRows()) {
        if (row->name() != current && row->name() != QLatin1String("Molten Lead")) {
            chooseModel(row->name());
            break;
        }
    }
    chooseModel(QStringLiteral("Molten Lead"));

    enum Gesture { drag, choose, tap };
    const std::pair<const char*, Gesture> knobs[] = {
        {"Gain", drag}, {"Power Tube", choose}, {"Bright", tap}};
    for (const auto& [name, gesture] : knobs) {
        SCOPED_TRACE(name);
        VXKnobWidget* knob = knobNamed(QString::fromUtf8(name));
        ASSERT_NE(knob, nullptr);
        const qint64 id = knob->knob()->ID;
        const double old = pedalKnob(slot, id);
        double expected = 0;
        switch (gesture) {
        case drag:
            ASSERT_NE(knob->slider(), nullptr);
            dragSlider(*knob->slider()->slider(), near(old, knob->knob()->max) ? 0.3 : 0.8);
            expected = knob->slider()->value();
            break;
        case choose: {
            ASSERT_NE(knob->dropdown(), nullptr);
            const int row = int(old - knob->knob()->min) == 1 ? 0 : 1;
            knob->dropdown()->openPopup();
            ASSERT_TRUE(chooseInPopup(*knob->dropdown(), row));
            expected = knob->knob()->min + row;
            break;
        }
        case tap:
            ASSERT_NE(knob->switchButton(), nullptr);
            test::click(knob->switchButton(), QRectF(knob->switchButton()->boxRect()).center());
            expected = int(old) == 1 ? 0 : 1;
            break;
        }
        ASSERT_FALSE(near(expected, old));
        EXPECT_TRUE(spinUntil([&] { return near(pedalKnob(slot, id), expected); }))
            << "the pedal holds " << pedalKnob(slot, id) << ", expected " << expected;
        ASSERT_TRUE(spinUntil([&] { return !editor->refreshPending(); }));
        EXPECT_TRUE(near(knobNamed(QString::fromUtf8(name))->shownValue(), expected));
    }

    // The preset bar's volume, one wheel step.
    const int volume = *pedalEdit()->scene.presetVol;
    bar->volumeSlider()->setValue(volume);
    bar->volumeSlider()->scroll(volume < 100 ? -120 : 120);
    const int wanted = volume < 100 ? volume + 1 : volume - 1;
    EXPECT_TRUE(spinUntil([&] { return pedalEdit()->scene.presetVol == wanted; }));
    EXPECT_TRUE(spinUntil([&] { return bar->volumeSlider()->value() == wanted; }));
}

void UserWalk::saveByLeavingThePreset()
{
    ASSERT_EQ(control().presetIndex, edited);
    editedChain = controllerChain();
    const QString editHex = pedalState().value(QStringLiteral("edit")).toString();
    // Leaving the edited preset asks first; "Continue" stores it, then switches.
    clickRow(edited + 1);
    ASSERT_TRUE(spinUntil([&] { return dialogButton("confirmButton") != nullptr; }));
    EXPECT_EQ(pedalCurrent(), edited) << "nothing switched before the answer";
    QTest::mouseClick(dialogButton("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] { return control().presetIndex == edited + 1 && list->clicksEnabled(); }, 5000));
    EXPECT_EQ(pedalCurrent(), edited + 1);
    EXPECT_EQ(pedalStoredHex(edited), editHex) << "the edit is stored whole";
    EXPECT_EQ(chainOf(*pedalStored(edited)), editedChain);
    EXPECT_EQ(pedalState().value(QStringLiteral("modified")).toInt(), 0);
}

void UserWalk::saveAs()
{
    ASSERT_TRUE(control().setPresetVol(23));
    ASSERT_TRUE(spinUntil([&] { return pedalEdit()->scene.presetVol == 23; }));
    QTest::mouseClick(bar->saveAsButton(), Qt::LeftButton);
    PresetSaveWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = shown<PresetSaveWindow>("PresetSaveWindow")); }));
    window->place()->openPopup();
    ASSERT_TRUE(chooseInPopup(*window->place(), saveAsIndex));
    ASSERT_EQ(window->selectedIndex(), saveAsIndex);
    // Selected text is marked in the theme's amber, not the base style's blue.
    QTest::keyClick(window->nameField(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(window->nameField()->hasSelectedText());
    const QImage field = window->nameField()->grab().toImage();
    int amber = 0;
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            amber += (field.pixel(x, y) & 0xFFFFFF) == 0xF4B755;
    EXPECT_GT(amber, 50);
    window->nameField()->clear();
    QTest::keyClicks(window->nameField(), QStringLiteral("Saved Copy"));
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return pedalCurrent() == saveAsIndex && control().presetIndex == saveAsIndex &&
               list->clicksEnabled();
    }));
    const auto stored = pedalStored(saveAsIndex);
    EXPECT_EQ(stored->info.presetName, QStringLiteral("Saved Copy"));
    EXPECT_EQ(stored->scene.presetVol, 23);
    EXPECT_TRUE(spinUntil(
        [&] { return control().currentPreset->info.presetName == QStringLiteral("Saved Copy"); }));
}

void UserWalk::renameCopyAndPaste()
{
    chooseRowMenu(saveAsIndex, "Rename");
    PresetRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<PresetRenameWindow*>()); }));
    window->nameField()->setText(renamed);
    window->styleField()->setText(QStringLiteral("Jazz"));
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return pedalStored(saveAsIndex)->info.presetName == renamed; }));
    EXPECT_EQ(pedalStored(saveAsIndex)->info.style, QStringLiteral("Jazz"));

    chooseRowMenu(edited, "Copy");
    EXPECT_EQ(control().copyIndex, edited);
    chooseRowMenu(pasteIndex, "Paste");
    confirm();
    ASSERT_TRUE(spinUntil([&] { return pedalStoredHex(pasteIndex) == pedalStoredHex(edited); }));
}

void UserWalk::secondaryWindows()
{
    // Global settings: the input mode.
    auto* settings = openFromMenu<VXGlobalSettingsBody>(QStringLiteral("Global Settings"),
                                                        WindowKey::globalSettings);
    ASSERT_NE(settings, nullptr);
    VXDownboxRow* inputMode = inputModeRow(*settings);
    ASSERT_NE(inputMode, nullptr);
    const int mode = pedalGlobalByte(15) == 2 ? 1 : 2;
    QTest::mouseClick(inputMode->dropdown(), Qt::LeftButton);
    ASSERT_TRUE(chooseInPopup(*inputMode->dropdown(), mode));
    EXPECT_TRUE(spinUntil([&] { return pedalGlobalByte(15) == mode; }));
    EXPECT_TRUE(spinUntil([&] { return global().globalDataIO.inputMode == mode; }));
    closeWindow(settings);

    // Global EQ: a band's gain typed in its field.
    auto* eqPage = openFromMenu<VXEQSettingBody>(QStringLiteral("Global EQ"), WindowKey::globalEQ);
    ASSERT_NE(eqPage, nullptr);
    VXValueField* field = eqPage->slider(3, VXEQSettingBody::gainRow)->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("-7"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(spinUntil([&] { return pedalEq().globalEQBand3Gain == -7.0; }));
    closeWindow(eqPage);

    // The preset's control assignments: a CTRL switches the last slot.
    QTest::mouseClick(bar->presetSettingsButton(), Qt::LeftButton);
    VXGlobalSettingWindow* assignments = openWindow(WindowKey::patchSettings);
    ASSERT_NE(assignments, nullptr);
    auto* ctrl = qobject_cast<CtrlSettingsContent*>(
        qobject_cast<PresetSettingsbody*>(assignments->page())->tab(0));
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !ctrl->slotEntries().isEmpty(); }));
    const int entry = int(ctrl->slotEntries().size()) - 1;
    const int cell = ctrl->slotEntries()[entry].slotId + 1 * kAssignmentSlotCount;
    const bool before = entryAt(pedalEdit()->ctrl.ctrlTargetSlot, cell, 0) == 1;
    ctrl->selectCtrl(1);
    QTest::mouseClick(ctrl->checkBox(entry), Qt::LeftButton);
    EXPECT_TRUE(spinUntil(
        [&] { return (entryAt(pedalEdit()->ctrl.ctrlTargetSlot, cell, 0) == 1) != before; }));
    EXPECT_TRUE(spinUntil([&] { return ctrl->checkBox(entry)->ticked() != before; }));
    closeWindow(assignments);

    // The firmware window: a chosen image shows its path (the update comes later).
    chooseAppMenu(QStringLiteral("Firmware Update"));
    VXGlobalSettingWindow* firmware = openWindow(WindowKey::globalFW);
    ASSERT_NE(firmware, nullptr);
    auto* body = qobject_cast<VXFWUpdateBody*>(firmware->page());
    ASSERT_NE(body, nullptr);
    const QString image = write(QStringLiteral("firmware.bin"),
                                QByteArray(16, '\0') + "ZRK-710" + QByteArray(2000, '\x5a'));
    {
        ScriptedFileChooser files(firmware->context());
        files.answer(image);
        QTest::mouseClick(body->browseButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return body->path() == image; }));
    }
    EXPECT_EQ(pedalState().value(QStringLiteral("current")).toInt(), control().presetIndex)
        << "choosing an image changes nothing on the pedal";
    closeWindow(firmware);

    // About: it follows the language chosen in the main window's menu.
    chooseAppMenu(QStringLiteral("About"));
    VXGlobalSettingWindow* about = openWindow(WindowKey::globalAbout);
    ASSERT_NE(about, nullptr);
    auto* aboutPage = qobject_cast<VXAboutBody*>(about->page());
    ASSERT_NE(aboutPage, nullptr);
    chooseAppMenu(QStringLiteral("日本語"), QStringLiteral("Language"));
    EXPECT_TRUE(spinUntil([&] { return aboutPage->pictureName().endsWith("_jp.png"); }));
    ASSERT_NO_FATAL_FAILURE(findPanels());
    // Each language's text in the cut that writes its glyph forms (直, 画),
    // in the main window and in the window open beside it.
    expectLabelsDrawnInCut(*page->window(), QStringLiteral("JP"));
    expectLabelsDrawnInCut(*about, QStringLiteral("JP"));
    chooseAppMenu(vxTr(*context, QStringLiteral("中文")),
                  vxTr(*context, QStringLiteral("Language")));
    EXPECT_TRUE(spinUntil([&] { return aboutPage->pictureName().endsWith("_cn.png"); }));
    ASSERT_NO_FATAL_FAILURE(findPanels());
    expectLabelsDrawnInCut(*page->window(), QStringLiteral("SC"));
    expectLabelsDrawnInCut(*about, QStringLiteral("SC"));
    chooseAppMenu(vxTr(*context, QStringLiteral("English")),
                  vxTr(*context, QStringLiteral("Language")));
    EXPECT_TRUE(spinUntil([&] { return aboutPage->pictureName().endsWith("_en.png"); }));
    ASSERT_NO_FATAL_FAILURE(findPanels());
    closeWindow(about);
}

void UserWalk::pedalLostAndBack()
{
    // With a window open, the pedal goes.
    chooseAppMenu(QStringLiteral("Global Settings"));
    ASSERT_NE(openWindow(WindowKey::globalSettings), nullptr);
    const QJsonObject before = pedalState();
    standIn::setAttached(false);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::notConnected, 5000));
    EXPECT_TRUE(spinUntil([&] { return manager().getAllSubWindowsIds().isEmpty(); }));
    EXPECT_EQ(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    EXPECT_EQ(pedal::state(), before) << "the pedal lost nothing";

    standIn::setAttached(true);
    ASSERT_NO_FATAL_FAILURE(findPanels());
    EXPECT_EQ(navigator().depth(), 0);
    expectViewsShowThePedal();
    EXPECT_EQ(listNames().value(saveAsIndex), renamed);
}

void UserWalk::importIrsAndClones()
{
    if (fixturesDir(QStringLiteral("wav")).isEmpty() ||
        fixturesDir(QStringLiteral("nam")).isEmpty()) {
        std::cout << "[ walk     ] no ../shared/fixtures beside the source tree: IR and clone "
                     "imports not walked\n";
        return;
    }
    // An IR and a CLONE entry, each appended by a double click on the palette.
    QStringList expected = controllerChain();
    for (const auto& [category, name] : {std::pair{6, "IR"}, std::pair{11, "CLONE"}}) {
        QTest::mouseDClick(chainView->palette()->button(category), Qt::LeftButton);
        expected << QString::fromLatin1(name);
        expectChain(expected);
    }

    // IRs through the IR entry's import button.
    ASSERT_NO_FATAL_FAILURE(selectEntry(positionOf(QStringLiteral("IR"))));
    const QStringList irs = fixtureIrs();
    ASSERT_FALSE(irs.isEmpty());
    ASSERT_NO_FATAL_FAILURE(importThroughEditor(irs));
    for (const QString& f : irs)
        importedIrs << QFileInfo(f).completeBaseName().left(16);
    EXPECT_EQ(pedalUserNames(false).mid(0, irs.size()).join(','), importedIrs.join(','));
    for (int slot = 0; slot < irs.size(); ++slot)
        EXPECT_EQ(pedalSlot(false, slot).data.size(), 4096) << irs[slot].toStdString();
    EXPECT_TRUE(spinUntil([&] { return center().userIRList.value(0).name == importedIrs[0]; }));

    // Clones through the CLONE entry's.
    ASSERT_NO_FATAL_FAILURE(selectEntry(int(controllerChain().lastIndexOf("CLONE"))));
    const QStringList clones = fixtureFiles(QStringLiteral("nam"), QStringLiteral("*.nam"));
    ASSERT_FALSE(clones.isEmpty());
    ASSERT_NO_FATAL_FAILURE(importThroughEditor(clones));
    for (const QString& f : clones)
        importedClones << QFileInfo(f).completeBaseName().left(16);
    EXPECT_EQ(pedalUserNames(true).mid(0, clones.size()).join(','), importedClones.join(','));
    for (int slot = 0; slot < clones.size(); ++slot)
        EXPECT_EQ(pedalSlot(true, slot).data.size(), 8840) << clones[slot].toStdString();
    EXPECT_TRUE(
        spinUntil([&] { return center().userCloneList.value(0).name == importedClones[0]; }));
}

void UserWalk::exportDeleteAndImportBack()
{
    const QList<int> rows{edited, saveAsIndex, pasteIndex};
    ASSERT_NO_FATAL_FAILURE(manage(rows));

    const QString folder = dir.filePath(QStringLiteral("exported"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const bool asks = control().currentPreset->modified == 1;
    const QString editHex = pedalState().value(QStringLiteral("edit")).toString();
    chooser->answer(folder);
    QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
    if (asks) {
        confirm(); // "Continue" stores the edited current preset first
    }
    int questions = 0;
    ASSERT_TRUE(batchDone([&] { return actions()->exportJob(); }, &questions));
    EXPECT_EQ(questions, 2) << "the edited preset uses a user IR and a user clone";
    if (asks) {
        EXPECT_EQ(pedalStoredHex(control().presetIndex), editHex);
    }
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.prst")}, QDir::Files);
    ASSERT_EQ(files.size(), rows.size());
    QStringList before;
    for (int r : rows)
        before << pedalStoredHex(r);

    QTest::mouseClick(tool("deleteButton"), Qt::LeftButton);
    confirm();
    ASSERT_TRUE(batchDone([&] { return actions()->deleteJob(); }));
    for (int r : rows)
        EXPECT_NE(pedalStoredHex(r), before[rows.indexOf(r)]) << "preset " << r << " deleted";
    EXPECT_EQ(listNames(), pedalNames());

    QStringList paths;
    for (const QString& f : files)
        paths << QDir(folder).filePath(f);
    chooser->answer(paths);
    QTest::mouseClick(tool("importButton"), Qt::LeftButton);
    // Files whose presets use user IRs or clones are imported after a warning.
    ImportDestinationWindow* window = nullptr;
    bool warned = false;
    ASSERT_TRUE(spinUntil([&] {
        warned = confirmIfAsked() || warned;
        window = app->findChild<ImportDestinationWindow*>();
        return window && window->isVisible();
    }));
    EXPECT_TRUE(warned);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    ASSERT_TRUE(batchDone([&] { return actions()->importJob(); }));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(pedalStoredHex(rows[i]), before[i]) << "preset " << rows[i];
    QTest::mouseClick(list->manageButton(), Qt::LeftButton);
    EXPECT_FALSE(source().manageMode());
}

void UserWalk::updateFirmware()
{
    const QStringList names = pedalNames();
    chooseAppMenu(QStringLiteral("Firmware Update"));
    VXGlobalSettingWindow* firmware = openWindow(WindowKey::globalFW);
    ASSERT_NE(firmware, nullptr);
    auto* body = qobject_cast<VXFWUpdateBody*>(firmware->page());
    const QString image = dir.filePath(QStringLiteral("firmware.bin"));
    {
        ScriptedFileChooser files(firmware->context());
        files.answer(image);
        QTest::mouseClick(body->browseButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return body->path() == image; }));
    }
    QTest::mouseClick(body->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected_Firmware));
    EXPECT_TRUE(manager().getAllSubWindowsIds().isEmpty());
    ASSERT_NO_FATAL_FAILURE(findPanels());
    EXPECT_EQ(pedalNames(), names) << "the update keeps the presets";
}

void UserWalk::secondStartShowsWhatTheFirstLeft()
{
    const QJsonObject left = pedalState();
    app->close();
    ASSERT_TRUE(spinUntil([&] { return !app->isVisible(); }));
    EXPECT_EQ(standIn::liveConnections(), 0);
    app.reset();
    context.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new pedal over the same state file, and a new window.
    standIn::reset();
    EXPECT_EQ(pedal::state(), left);
    start(false);
    ASSERT_NO_FATAL_FAILURE(findPanels());
    chooser = std::make_unique<ScriptedFileChooser>(*context);
    expectViewsShowThePedal();
    EXPECT_EQ(listNames().value(saveAsIndex), renamed);
    EXPECT_EQ(control().presetIndex, left.value(QStringLiteral("current")).toInt());
    for (int i = 0; i < importedIrs.size(); ++i)
        EXPECT_TRUE(spinUntil([&] { return center().userIRList.value(i).name == importedIrs[i]; }));
    for (int i = 0; i < importedClones.size(); ++i)
        EXPECT_TRUE(
            spinUntil([&] { return center().userCloneList.value(i).name == importedClones[i]; }));
    selectRow(edited);
    expectChain(editedChain);
    expectViewsShowThePedal();

    // The user IR tab lists the imported names.
    const QList<VXToggleButton*> tabs = list->findChildren<VXToggleButton*>();
    ASSERT_EQ(tabs.size(), 2);
    QTest::mouseClick(tabs[1], Qt::LeftButton);
    VXUserIrTab* irTab = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (irTab = list->findChild<VXUserIrTab*>()) && irTab->isVisible(); }));
    const QStringList onPedal = pedalUserNames(false);
    for (int slot = 0; slot < VXUserIrTab::kSlotCount; ++slot)
        EXPECT_EQ(irTab->row(slot)->findChild<QLabel*>(QStringLiteral("name"))->text(),
                  onPedal.value(slot))
            << "IR " << slot;
    QTest::mouseClick(tabs[0], Qt::LeftButton);

    // The settings and the EQ the first start left.
    auto* settings = openFromMenu<VXGlobalSettingsBody>(QStringLiteral("Global Settings"),
                                                        WindowKey::globalSettings);
    ASSERT_NE(settings, nullptr);
    VXDownboxRow* inputMode = inputModeRow(*settings);
    ASSERT_NE(inputMode, nullptr);
    EXPECT_EQ(inputMode->dropdown()->shownText(),
              inputMode->shownOptions().value(pedalGlobalByte(15)));
    closeWindow(settings);
    auto* eqPage = openFromMenu<VXEQSettingBody>(QStringLiteral("Global EQ"), WindowKey::globalEQ);
    ASSERT_NE(eqPage, nullptr);
    EXPECT_EQ(eqPage->eqModel().globalEQBand3Gain, -7.0);
    EXPECT_EQ(eqPage->slider(3, VXEQSettingBody::gainRow)->value(), -7.0);
    closeWindow(eqPage);
}

TEST_F(UserWalk, ThroughTheWholeEditorAndBack)
{
    using Step = void (UserWalk::*)();
    const std::pair<const char*, Step> steps[] = {
        {"connect and load", &UserWalk::connectAndLoad},
        {"select presets by click and keys", &UserWalk::selectPresets},
        {"chain by drag and drop", &UserWalk::editChainByDragAndDrop},
        {"chain by menus", &UserWalk::editChainByMenus},
        {"models and knobs", &UserWalk::chooseModelsAndTurnKnobs},
        {"save", &UserWalk::saveByLeavingThePreset},
        {"save as", &UserWalk::saveAs},
        {"rename, copy and paste", &UserWalk::renameCopyAndPaste},
        {"secondary windows", &UserWalk::secondaryWindows},
        {"pedal lost and back", &UserWalk::pedalLostAndBack},
        {"IR and clone imports", &UserWalk::importIrsAndClones},
        {"export, delete and import back", &UserWalk::exportDeleteAndImportBack},
        {"firmware update", &UserWalk::updateFirmware},
        {"second start", &UserWalk::secondStartShowsWhatTheFirstLeft},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        (this->*step)();
        ASSERT_FALSE(HasFatalFailure()) << "the walk stops at: " << name;
        // Whatever the step did, the views show what the pedal holds.
        expectViewsShowThePedal();
        ASSERT_FALSE(HasFatalFailure()) << "the views differ from the pedal after: " << name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace velantro::test
