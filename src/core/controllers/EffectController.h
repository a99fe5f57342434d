#pragma once

#include "Effect.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/ControllerRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace velantro {

class VXAlgorithmController;
class VXModelManagerCenter;
class VXModelPresetControl;
class WindowContext;

// The main window's picture of the current preset's effect chain: one entry
// per occupied position, the selection and the copied entry. Every chain edit
// becomes a command to the pedal; append, insert, replace, delete and on/off
// also change the entries at once, and the next render from the preset (after
// the pedal's report) replaces whatever was changed here. Per connection.
//
// Two numbers locate an entry: its chain position (what the pedal and the
// commands use) and its index in `effectList`. Local edits find entries by
// position and renumber positions to indexes afterwards.
class EffectController : public QObject, public Controller {
    Q_OBJECT
public:
    explicit EffectController(WindowContext& context);
    ~EffectController() override;

    // Rebuilds `effectList` from the current preset; the selection follows
    // `currentSlotId`, else falls back to the first position.
    void renderEffect();

    // The selected chain position; the setter also points the model editor's
    // controller at it and notifies.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int position);
    // The slot id at the selected position when it was selected or rendered.
    // Knob edits go to this slot, so an edit made between a local insert or
    // delete and the pedal's chain report reaches the slot the user sees.
    int currentSlotId() const { return m_currentSlotId; }

    // The entry at the selected position; none when no entry stands there.
    std::optional<Effect> getCurrentEffect() const;
    // The list index of the entry at chain position `position`, -1 when none.
    int indexOfPosition(int position) const;
    // Sets each entry's position to its index.
    void resertIndex();

    // Structural edits; false when refused (full chain, unknown category,
    // no entry there). The full-chain refusal shows its warning.
    bool addEffect(const Effect& effect);
    bool insertEffect(const Effect& effect, int position);
    bool coverEffect(const Effect& effect, int position);
    // By value: callers pass entries of effectList, which this changes.
    bool removeEffect(Effect effect);
    void moveTo(int from, int to);

    // Remembers the entry and its knob values in its model's knob order.
    void copyEffect(const Effect& effect);
    // Completes with true once the pedal has applied the paste; false at once
    // when refused or nothing is copied, later when the paste fails.
    using PasteDone = std::function<void(bool)>;
    void pasteInsertEffect(int position, PasteDone done = {});
    void pasteCoverEffect(int position, PasteDone done = {});

    // Flips the entry's on/off and sends it; the view follows the echo.
    void switchEffect(Effect effect);

    // A chain entry is being dragged (the model editor shows its delete area).
    void setDrag(bool dragging);
    bool isDragging() const { return m_isDragging; }

    // The chain holds as many entries as the pedal has slots.
    bool isFull() const;

    const std::optional<Effect>& copiedEffect() const { return m_copiedEffect; }
    const std::optional<QList<double>>& copiedParams() const { return m_copiedParams; }

    QList<Effect> effectList;

    // The user IR or clone category whose names a notice says have changed
    // (user IR or clone names stored, or one renamed); -1 for other notices.
    static int userNamesCategory(qint64 notice);
    // The catalogue's name now for the model of an entry of user `category`;
    // nullopt for an entry of another category or without its model id.
    static std::optional<QString> userEntryName(const VXModelManagerCenter& catalogue, int category,
                                                const Effect& entry);

    void onStart() override;
    void onClose() override;

signals:
    // Asks the views built on this controller to redraw.
    void changed();
    void dragChanged(bool dragging);

private:
    VXModelPresetControl* control() const;
    VXAlgorithmController* algorithmController() const;
    void notice(qint64 address);
    void overload();
    int slotCount() const;
    // Module id and first-model fxid of a category name; nullopt when the
    // catalogue has no such category or model.
    std::optional<std::pair<int, int>> newModuleOf(const Effect& effect) const;
    bool refuseWhenFull();
    // The module of a new entry when the chain has room for it (else the
    // full-chain warning) and the catalogue knows its category.
    std::optional<std::pair<int, int>> admitNewModule(const Effect& effect);
    void paste(int oldPos, int newPos, PasteDone done);

    WindowContext& m_context;
    QPointer<VXAlgorithmController> m_algorithmController;
    BusSubscription m_subscription;
    int m_currentIndex = -1;
    int m_currentSlotId = -1;
    std::optional<Effect> m_copiedEffect;
    std::optional<QList<double>> m_copiedParams;
    bool m_isDragging = false;
};

} // namespace velantro
