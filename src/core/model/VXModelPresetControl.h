#pragma once

#include "PresetCommands.h"
#include "PresetFileCodec.h"
#include "VXCatalogueRecords.h"
#include "VXKnobCommands.h"
#include "VXModelPreset.h"
#include "core/EventBus/VXEvents.h"
#include "core/model/decode/PresetReplyDecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace velantro {

class WindowContext;

// How a request or a wait ends. `ok` false: nothing was sent, the awaited
// notice did not come in time, or the device / the per-connection state went
// away meanwhile (`error` says which). `notice` is the notice that completed
// a wait (address 0 when none was awaited).
struct VXCommandResult {
    bool ok = false;
    QString error;
    VXMessageNoticeEvent notice;
};

// Called exactly once per request or wait: at once when nothing was sent or
// nothing is awaited, else in a later turn of the event loop. A failure may be
// reported while the preset control is being dropped: a completion must not
// keep using the control it was given on failure; it reaches the new one, if
// any, through sharedInstance.
using VXCompletion = std::function<void(const VXCommandResult&)>;

// Sends `command` through the window's current device; false, with one
// console line naming `what`, when there is none.
bool sendCommand(WindowContext& context, const WireCommand& command, const char* what);

// The preset control of one window: the current preset, the pedal's preset
// list and index, the requests that read the pedal's state and the waits for
// their answers, the edit commands and the decoding of the pedal's replies
// into this state. Per connection (dropped by cleanCache). The messages are
// built by PresetCommands and the replies decoded by PresetReplyDecoder; this
// object keeps the state, sends, waits, and forwards the decoding.
//
// Every request and command returns whether its message went out. A request
// without a current device prints a console line and sends nothing.
class VXModelPresetControl : public QObject, public VXKnobCommands {
    Q_OBJECT
public:
    static constexpr int kPresetCount = 240;
    static constexpr int kDefaultWaitTimeoutMs = 10000;

    explicit VXModelPresetControl(WindowContext& context);
    ~VXModelPresetControl() override;

    static VXModelPresetControl& sharedInstance(WindowContext& context);

    // ---- State ----------------------------------------------------------
    int presetIndex = 0;   // 0..239, the preset current on the pedal
    int copyIndex = -1;    // the row marked for copying, -1 none
    int overloadState = 0; // the pedal's processing overload state
    std::shared_ptr<VXModelPreset> currentPreset;
    QList<VXPresetListModel> presetList; // 240 rows once the list block arrived
    QPointer<QTimer> requestTimer;       // the pending coalesced preset request

    // ---- Requests (type 17) ---------------------------------------------
    // Each completes after the notice named here (names of usb_tools/VXWire.h),
    // else right after sending. The wait subscribes before the message goes
    // out. Notices: startLoadPresetList preset::kListBlock (list decoded),
    // requestCurretPerset with toWait kCurrentPreset, checkPresetIfModified
    // global::kPresetModified, requestUserIrList / requestUserCloneList with
    // toWait kUserIrNames / kUserCloneNames, requestGlobalData kGlobalBlock,
    // requestDrumData kDrumBlock, requestGlobalEQ kEqBlock. Without a
    // completion nothing is awaited.
    bool startLoadPresetList(VXCompletion done = {});
    bool requestCurretPerset(bool toWait = false, VXCompletion done = {});
    bool checkPresetIfModified(VXCompletion done = {});
    bool requestUserIrList(bool toWait = false, VXCompletion done = {});
    bool requestUserCloneList(bool toWait = false, VXCompletion done = {});
    bool requestGlobalData(VXCompletion done = {});
    bool requestDrumData(VXCompletion done = {});
    bool requestGlobalEQ(VXCompletion done = {});
    // Asks for preset `index` in the next turn of the event loop; calls in the
    // same turn send one request, for the last index.
    void requestPresetWithIndex(int index);

    // Selects a preset on the pedal (indexes wrap at both ends). Nothing
    // changes here: the pedal's echo leads to the preset request.
    bool changeCurretIndex(int index);
    // The preset a switch was sent for until the pedal has sent it, or until
    // the wait time-out; nullopt when no switch is under way. Until then an
    // edit would reach that preset while the window shows the old one.
    std::optional<int> switchingTo() const { return m_switchingTo; }

    // Completes with the first notice whose address is `number`; fails after
    // the time-out, when the device is lost or the connection state dropped.
    void waitForResult(qint64 number, VXCompletion done);
    void setWaitTimeoutMs(int ms) { m_waitTimeoutMs = ms; }
    // Whether the last reply to `address` was decoded whole; false for one
    // cut short or refused (its notice still follows) and before any came.
    bool lastReplyWasWhole(quint32 address) const { return m_replies.lastReplyWasWhole(address); }
    int waitTimeoutMs() const { return m_waitTimeoutMs; }
    int pendingWaitCount() const { return static_cast<int>(m_waits.size()); }

    // ---- Lookups on the current preset's chain --------------------------
    int getModuleIdWithIndex(int position) const;
    int getAlgroNumberWithIndex(int position) const;
    bool getModuleSwitchWithIndex(int position) const;
    int getSlotIndexWithId(int slotId) const;
    std::optional<QList<double>> getAlgParams(int slotId) const;
    QString getPresetNameWithPresetNumber(int n) const;

    // Sends the ".prst" file at `path` as preset number `index`; the row
    // takes the file's name and style once the message went out. False when
    // the file does not pass PresetFileCodec::accept.
    bool importPreset(const QString& path, int index);
    // The same for a file already accepted: nothing is read or parsed again.
    bool importPreset(const AcceptedPresetFile& file, int index);

    // Makes preset data sent by the pedal (bytes after the preset number) the
    // current preset with that number, re-applying tempo sync. False, and
    // nothing changes, when the bytes do not parse.
    bool takeCurrentPreset(int number, QByteArrayView bytes);

    // ---- Preset commands (set, wire::kPresetSingle) ---------------------
    bool presetRename(int index, const QString& name);
    bool editPresetStyle(int index, const QString& style);
    bool setKnobModule(int index, int value);
    bool setKnobParam(int index, int value);
    bool setFSSettings(int type, int index, int value);
    bool resetFS();
    bool changeEffectChain(int oldPos, int newPos, int mod, int alg);
    bool changeAlgro(int index, int moduleId, int value);
    // Completes when the pedal's echo wire::preset::kChainPaste has been decoded; without a
    // device it completes at once with failure.
    bool pasteEffectChain(int oldPos, int newPos, int mod, int alg, const QList<double>& values,
                          VXCompletion done = {});
    bool algKnobChangeValue(qint64 parameterId, double value) override;
    bool effectSwitch(int position, bool on);
    bool setPresetVol(int volume);
    bool setPresetBPM(int tempo);
    bool setExpTarget(int index, int ctrlIndex, int target,
                      std::optional<int> param = std::nullopt);
    bool setExpMinValue(int index, int ctrlIndex, double value);
    bool setExpMaxValue(int index, int ctrlIndex, double value);
    bool setCtrlOnOff(int index, int ctrlIndex, int value);

    // ---- Preset list commands -------------------------------------------
    bool savePreset(int pos, const QString& name);
    bool movePreset(int to, int from);
    bool deletePreset(int index);
    bool copyPreset(int target, int source);

    // ---- User IR and clone names ----------------------------------------
    bool renameUserIr(int id, const QString& name);
    bool renameUserClone(int id, const QString& name);

    // ---- Export request (type 17) ---------------------------------------
    bool requestPresetExportWithIndex(int index);

    // ---- Local edits of the current preset (no message) -----------------
    void setSelectAlgor(int slotId, int moduleId, int algorithmId);
    bool setCurretAlgID(int slotId, int algorithmId);
    void setDefaultParamWithAlgID(int slotId, int algorithmId);
    void algKnobChangeSyncValue(qint64 parameterId, double value) override;
    void algKnobChangeSyncValueWithSlotID(qint64 slotId, qint64 parameterId, double value) override;
    SlotModel slotModel(qint64 slotId) const override;
    void searchSync(int slotId, qint64 parameterId, double value, bool write);

    // ---- Decoding of the pedal's replies (PresetReplyDecoder) -----------
    // Called by the device for every reply before its notice is fired.
    void analysisData(quint32 address, const QByteArray& bytes)
    {
        m_replies.decode(address, bytes);
    }
    void analysisPersetSingleData(const QByteArray& bytes) { m_replies.decodePresetSingle(bytes); }
    void analysisGlobalSingleData(const QByteArray& bytes) { m_replies.decodeGlobalSingle(bytes); }

    WindowContext& context() const { return m_context; }

signals:
    // A switch was sent, or its wait ran out. Its end by the preset's arrival
    // is the notice kCurrentPreset.
    void switchingChanged();

private:
    struct PendingWait;

    // The entry at `i`, or nullopt when the list is absent or too short.
    static std::optional<int> entry(const IntList& list, qint64 i);

    // The slot id the main window's effect chain has selected: -1 when there
    // is no current preset or it has no chain; nullopt when no position is
    // selected or it is outside the chain.
    std::optional<int> selectedSlotId() const;
    // Tells the catalogue where knob changes go (this window's preset control).
    void installKnobCommands();
    // Puts every tempo-sync partner of the current preset into the form its
    // switch's stored value asks for, storing nothing.
    void reapplyTempoSync();
    // Minimum and maximum of the expression pedal's target knob: those of the
    // knob of slot `target` at list position `param`, else 0 and 100.
    std::pair<double, double> expTargetRange(int target, int param) const;
    bool send(const WireCommand& command, const char* what);
    // Sends `command` after subscribing a wait for `notice`; completes right
    // after sending when there is no notice to wait for, no completion or no
    // device.
    bool requestAndWait(std::optional<qint64> notice, const WireCommand& command, const char* what,
                        VXCompletion done);
    void finishWait(PendingWait* wait, const VXCommandResult& result);
    void failAllWaits(const QString& why);

    WindowContext& m_context;
    int m_waitTimeoutMs = kDefaultWaitTimeoutMs;
    std::list<std::unique_ptr<PendingWait>> m_waits;
    PresetReplyDecoder m_replies{*this};
    std::optional<int> m_switchingTo;
    QTimer m_switchWait;
};

} // namespace velantro
