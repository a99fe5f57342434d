#include "EffectController.h"

#include "VXAlgorithmController.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Logging.h"
#include "core/common/UserToast.h"
#include "core/common/WindowContext.h"
#include "core/model/VXDeviceDimensions.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {
const QString kFullChain = QStringLiteral("The effects chain supports up to 12 modules");

int moduleCount()
{
    return int(moduleCategoryNames().size());
}
} // namespace

EffectController::EffectController(WindowContext& context) : m_context(context)
{
    // The editor is optional: if it is not registered by now the pointer stays null, so
    // renderEffect and setCurrentIndex test it before use.
    if (m_context.controllers().isRegistered<VXAlgorithmController>())
        m_algorithmController = m_context.controllers().find<VXAlgorithmController>();
}

EffectController::~EffectController()
{
    // The handler captures this, so the subscription must end before the controller does.
    m_subscription.cancel();
}

VXModelPresetControl* EffectController::control() const
{
    // Looked up on each call instead of being kept, because the connection can be absent; callers
    // test for null, and structural edits then stay local.
    return m_context.findConnection<VXModelPresetControl>();
}

VXAlgorithmController* EffectController::algorithmController() const
{
    return m_algorithmController.data();
}

int EffectController::slotCount() const
{
    return VXDeviceDimensions::instance(m_context).presetSlotCount;
}

bool EffectController::isFull() const
{
    // Counts the entries in the list, not the preset's positions: renderEffect leaves out
    // positions without a valid module.
    return effectList.size() >= slotCount();
}

void EffectController::onStart()
{
    // Drops an earlier subscription first, so a second start does not handle each notice twice.
    m_subscription.cancel();
    m_subscription = m_context.bus().on<VXMessageNoticeEvent>(
        this, [this](const VXMessageNoticeEvent& e) { notice(e.address); });
    renderEffect();
}

void EffectController::onClose()
{
    m_subscription.cancel();
}

// ---- Render and selection --------------------------------------------------

void EffectController::renderEffect()
{
    effectList.clear();
    VXModelPresetControl* c = control();
    const auto& catalogue = m_context.service<VXModelManagerCenter>();
    // The selection follows the slot id, not the old position: if the selected slot moved from 2
    // to 5, the index becomes 5 here.
    m_currentIndex = c ? c->getSlotIndexWithId(m_currentSlotId) : -1;
    // Holding a shared pointer keeps the preset, and the sequence reference taken from it, alive
    // through the loop even if a call made there replaces currentPreset.
    const std::shared_ptr<VXModelPreset> preset = c ? c->currentPreset : nullptr;
    if (preset && preset->slot.effectSlotSequence) {
        const QList<int>& sequence = *preset->slot.effectSlotSequence;
        // Stays within both the sequence and the device's slots: a sequence of 10 on a device with
        // 12 slots is read up to position 9.
        const int reach = std::min(int(sequence.size()), slotCount());
        for (int p = 0; p < reach; ++p) {
            const int moduleId = c->getModuleIdWithIndex(p);
            // Skipped positions leave gaps, so after a render an entry's position can be larger
            // than its list index. The check also guards the at(moduleId) lookup below.
            if (moduleId < 0 || moduleId >= moduleCount())
                continue;
            const int algorithm = c->getAlgroNumberWithIndex(p);
            const int slotId = sequence.at(p);
            const VXAlgorithmModelPtr model = catalogue.getAlgorithm(moduleId, algorithm);
            if (p == m_currentIndex) {
                // Listeners of notify see the index within the category the editor is showing now;
                // setCurrentIndex at the end computes it again and resets classify to "All".
                if (VXAlgorithmController* editor = algorithmController()) {
                    editor->moduleId = moduleId;
                    editor->algorithmNumber = algorithm;
                    editor->selectedModelIndex =
                        int(catalogue.getAlgrListIndex(moduleId, algorithm, editor->classify));
                    if (editor->selectedModelIndex >= 0)
                        editor->notify();
                }
            }
            // A reference, so that writing -1 below reaches the preset and later renders do not
            // reset the slot's values again.
            std::optional<int>& added = preset->slot.effectAddedSlotId;
            if (added && *added != -1 && *added == slotId) {
                // The pedal has just added this slot: it starts from its
                // model's defaults here, once.
                c->setSelectAlgor(slotId, moduleId, algorithm);
                added = -1;
            }
            effectList.append(Effect{p, moduleCategoryNames().at(moduleId),
                                     model ? model->name : QString(),
                                     c->getModuleSwitchWithIndex(p), algorithm});
        }
    }
    // When the selected slot is gone or its position was skipped, the first occupied position
    // takes over; an empty chain selects 0.
    if (indexOfPosition(m_currentIndex) < 0)
        m_currentIndex = effectList.isEmpty() ? 0 : effectList.front().position;
    // Also stores the slot id, refreshes the editor and emits changed, so this method needs no
    // signal of its own.
    setCurrentIndex(m_currentIndex);
}

void EffectController::setCurrentIndex(int position)
{
    m_currentIndex = position;
    VXModelPresetControl* c = control();
    // Stays -1 when there is no preset or the position lies outside the sequence; the next render
    // then has no slot to follow.
    m_currentSlotId = -1;
    if (c && c->currentPreset && c->currentPreset->slot.effectSlotSequence) {
        const QList<int>& sequence = *c->currentPreset->slot.effectSlotSequence;
        if (position >= 0 && position < sequence.size())
            m_currentSlotId = sequence.at(position);
    }
    if (VXAlgorithmController* editor = algorithmController()) {
        const auto& catalogue = m_context.service<VXModelManagerCenter>();
        editor->moduleId = c ? c->getModuleIdWithIndex(position) : -1;
        editor->algorithmNumber = c ? c->getAlgroNumberWithIndex(position) : 0;
        editor->selectedModelIndex =
            int(catalogue.getAlgrListIndex(editor->moduleId, editor->algorithmNumber));
        editor->classify = QStringLiteral("All");
    }
    emit changed();
}

std::optional<Effect> EffectController::getCurrentEffect() const
{
    const int i = indexOfPosition(m_currentIndex);
    if (i < 0)
        return std::nullopt;
    return effectList.at(i);
}

// Maps a chain position to a list index, or -1. With entries at positions 0, 1 and 3, position 3
// gives index 2 and position 2 gives -1.
int EffectController::indexOfPosition(int position) const
{
    for (int i = 0; i < effectList.size(); ++i) {
        if (effectList.at(i).position == position)
            return i;
    }
    return -1;
}

// Closes the gaps after a local edit: positions 0, 1, 3 become 0, 1, 2.
void EffectController::resertIndex()
{
    for (int i = 0; i < effectList.size(); ++i)
        effectList[i].position = i;
}

// ---- Structural edits ------------------------------------------------------

std::optional<std::pair<int, int>> EffectController::newModuleOf(const Effect& effect) const
{
    const auto& catalogue = m_context.service<VXModelManagerCenter>();
    const qint64 id = catalogue.getCatagoryIdWithName(effect.categoryName);
    if (id < 0)
        return std::nullopt;
    // The pedal is given the category's first model whatever model the entry names, and a category
    // without models cannot be added.
    const VXAlgorithmModelPtr first = catalogue.getAlgorithmWithIndex(id);
    if (!first)
        return std::nullopt;
    return std::pair{int(id), int(first->fxid)};
}

bool EffectController::refuseWhenFull()
{
    if (!isFull())
        return false;
    UserToast::show(m_context, UserToastKind::warning, kFullChain);
    return true;
}

// Both checks run before the caller touches the list, so a refused entry leaves the list and the
// pedal unchanged. Only a full chain shows a toast; a missing model is just logged.
std::optional<std::pair<int, int>> EffectController::admitNewModule(const Effect& effect)
{
    if (refuseWhenFull())
        return std::nullopt;
    const auto module = newModuleOf(effect);
    if (!module)
        qCInfo(lcUi).noquote() << (QStringLiteral("no catalogue model for ") + effect.categoryName +
                                   QStringLiteral(", nothing added"));
    return module;
}

bool EffectController::addEffect(const Effect& effect)
{
    const auto module = admitNewModule(effect);
    if (!module)
        return false;
    // Renumbering must come before the command, which sends the new entry's position: added to
    // three entries, it gets position 3.
    effectList.append(effect);
    resertIndex();
    // In changeEffectChain the first argument is the old position and the second the new one: -1
    // as old adds, equal positions replace, and -1 as new removes.
    if (VXModelPresetControl* c = control())
        c->changeEffectChain(-1, effectList.back().position, module->first, module->second);
    emit changed();
    UserToast::show(m_context, UserToastKind::success, QStringLiteral("Added Success"));
    return true;
}

bool EffectController::insertEffect(const Effect& effect, int position)
{
    const auto module = admitNewModule(effect);
    if (!module)
        return false;
    const int at = indexOfPosition(position);
    // A position that no entry holds, such as a gap or the end of the chain, puts the entry last
    // in the list, while the command still carries the requested position.
    effectList.insert(at < 0 ? effectList.size() : at, effect);
    resertIndex();
    if (VXModelPresetControl* c = control())
        c->changeEffectChain(-1, position, module->first, module->second);
    // Keeps the selection on the same entry: inserting at 2 with 4 selected moves the selection to
    // 5.
    if (position < m_currentIndex)
        ++m_currentIndex;
    emit changed();
    UserToast::show(m_context, UserToastKind::success, QStringLiteral("Added Success"));
    return true;
}

// Replaces one entry by another, so the length stays the same and a full chain is no obstacle.
bool EffectController::coverEffect(const Effect& effect, int position)
{
    const auto module = newModuleOf(effect);
    const int at = indexOfPosition(position);
    if (!module || at < 0) {
        qCInfo(lcUi).noquote() << (QStringLiteral("coverEffect: nothing to replace at %1 with %2")
                                       .arg(position)
                                       .arg(effect.categoryName));
        return false;
    }
    effectList[at] = effect;
    if (VXModelPresetControl* c = control())
        c->changeEffectChain(position, position, module->first, module->second);
    // The new entry may carry no position of its own (-1 by default); renumbering gives it one.
    resertIndex();
    emit changed();
    return true;
}

// Takes the entry by value because callers may pass one from effectList, and its position is still
// needed after removeAt.
bool EffectController::removeEffect(Effect effect)
{
    const int at = indexOfPosition(effect.position);
    if (at < 0) {
        qCInfo(lcUi).noquote()
            << (QStringLiteral("removeEffect: no entry at %1").arg(effect.position));
        return false;
    }
    effectList.removeAt(at);
    if (VXModelPresetControl* c = control())
        c->changeEffectChain(effect.position, -1, 0, 0);
    resertIndex();
    emit changed();
    UserToast::show(m_context, UserToastKind::delete_,
                    QStringLiteral("Selected module has been deleted"));
    if (effect.position < m_currentIndex)
        --m_currentIndex;
    return true;
}

// Sends -1 for module and model, as the entry itself does not change. The list gets its new order
// when a kEffectChain notice renders it again.
void EffectController::moveTo(int from, int to)
{
    if (from == to)
        return;
    if (VXModelPresetControl* c = control())
        c->changeEffectChain(from, to, -1, -1);
    emit changed();
}

// ---- Copy and paste --------------------------------------------------------

void EffectController::copyEffect(const Effect& effect)
{
    VXModelPresetControl* c = control();
    if (!c || !c->currentPreset || !c->currentPreset->slot.effectSlotSequence)
        return;
    const QList<int>& sequence = *c->currentPreset->slot.effectSlotSequence;
    if (effect.position < 0 || effect.position >= sequence.size())
        return;
    // Module and model are read from the preset at that position, not from the entry passed in.
    const int moduleId = c->getModuleIdWithIndex(effect.position);
    const int slotId = sequence.at(effect.position);
    const int algorithm = c->getAlgroNumberWithIndex(effect.position);
    const VXAlgorithmModelPtr model =
        m_context.service<VXModelManagerCenter>().getAlgorithm(moduleId, algorithm);
    const std::optional<QList<double>> values = c->getAlgParams(slotId);
    if (!model || !values) {
        qCInfo(lcUi).noquote()
            << (QStringLiteral("copyEffect: position %1 has no model or values, nothing copied")
                    .arg(effect.position));
        return;
    }
    QList<double> params;
    params.reserve(model->knobList.size());
    // Values are stored in knob order, not by ID: knobs with IDs 2 and 0 give the values at 2 and
    // then 0. An ID beyond the values gives 0.
    for (const VXKnobModelPtr& knob : model->knobList)
        params.append(values->value(knob->ID, 0.0));
    // Both parts are set together and only after the checks, so a failed copy keeps the previous
    // one.
    m_copiedParams = std::move(params);
    m_copiedEffect = effect;
    UserToast::show(m_context, UserToastKind::success, QStringLiteral("Copy Success"));
    emit changed();
}

// Calls done with false at once when nothing was copied or no pedal is connected, otherwise with
// the command's result. The list is not edited here; notices bring the change.
void EffectController::paste(int oldPos, int newPos, PasteDone done)
{
    VXModelPresetControl* c = control();
    if (!m_copiedEffect || !m_copiedParams || !c) {
        if (done)
            done(false);
        return;
    }
    const int mod = int(moduleCategoryNames().indexOf(m_copiedEffect->categoryName));
    // A copied entry without an fxid is sent with -1 as its model number.
    c->pasteEffectChain(oldPos, newPos, mod, m_copiedEffect->algorithmNumber.value_or(-1),
                        *m_copiedParams, [done = std::move(done)](const VXCommandResult& r) {
                            if (done)
                                done(r.ok);
                        });
}

// Needs a free slot, since old position -1 makes the paste an insertion.
void EffectController::pasteInsertEffect(int position, PasteDone done)
{
    if (refuseWhenFull()) {
        if (done)
            done(false);
        return;
    }
    paste(-1, position, std::move(done));
}

// Equal old and new positions replace the entry, so no room check is needed.
void EffectController::pasteCoverEffect(int position, PasteDone done)
{
    paste(position, position, std::move(done));
}

// ---- On/off and drag -------------------------------------------------------

void EffectController::switchEffect(Effect effect)
{
    const int at = indexOfPosition(effect.position);
    // The new state is the opposite of the passed entry's isOn, not of the one in the list, so
    // callers must pass a current entry.
    const bool on = !effect.isOn;
    if (at >= 0)
        effectList[at].isOn = on;
    if (VXModelPresetControl* c = control())
        c->effectSwitch(effect.position, on);
}

void EffectController::setDrag(bool dragging)
{
    m_isDragging = dragging;
    emit dragChanged(dragging);
    emit changed();
}

// ---- The pedal's notices ---------------------------------------------------

void EffectController::overload()
{
    VXModelPresetControl* c = control();
    // Without a connection the state counts as 0, which is why c can be used unchecked under state
    // 1.
    const int state = c ? c->overloadState : 0;
    if (state == 1) {
        if (c->currentPreset) {
            // A reference into the preset, so its slot states change along with the list; slots
            // past slotCount() keep theirs.
            IntList& states = c->currentPreset->slot.effectSlotState;
            if (states) {
                for (int s = 0; s < slotCount() && s < states->size(); ++s)
                    (*states)[s] = -1;
            }
        }
        for (Effect& e : effectList)
            e.isOn = false;
        UserToast::show(m_context, UserToastKind::warning, QStringLiteral("System Overload"));
    } else if (state == 2) {
        UserToast::show(m_context, UserToastKind::warning, QStringLiteral("System Overload"));
    }
    emit changed();
}

void EffectController::notice(qint64 address)
{
    switch (address) {
    case wire::global::kOverloadState:
        overload();
        break;
    case wire::preset::kEffectChain:
    case wire::preset::kSlotSwitch:
    case wire::preset::kSlotStates:
        renderEffect();
        break;
    case wire::preset::kChainPaste:
        resertIndex();
        emit changed();
        UserToast::show(m_context, UserToastKind::success, QStringLiteral("Paste Success"));
        break;
    case wire::kCurrentPreset:
        renderEffect();
        setCurrentIndex(0);
        break;
    default:
        // New user IR or clone names: the entries keep them, so that the
        // views' next rebuild from this list shows them too.
        if (const int category = userNamesCategory(address); category >= 0) {
            const auto& catalogue = m_context.service<VXModelManagerCenter>();
            for (Effect& e : effectList) {
                if (std::optional<QString> name = userEntryName(catalogue, category, e))
                    e.modelName = *name;
            }
        }
        break;
    }
}

int EffectController::userNamesCategory(qint64 notice)
{
    switch (notice) {
    case wire::kUserIrNames:
    case wire::kUserIrRename:
        return VXModelManagerCenter::kIRCategoryPosition;
    case wire::kUserCloneNames:
    case wire::kUserCloneRename:
        return VXModelManagerCenter::kCloneCategoryPosition;
    default:
        return -1;
    }
}

std::optional<QString> EffectController::userEntryName(const VXModelManagerCenter& catalogue,
                                                       int category, const Effect& entry)
{
    if (entry.categoryName != moduleCategoryNames().value(category) || !entry.algorithmNumber)
        return std::nullopt;
    const VXAlgorithmModelPtr model = catalogue.getAlgorithm(category, *entry.algorithmNumber);
    return model ? model->name : QString();
}

} // namespace velantro
