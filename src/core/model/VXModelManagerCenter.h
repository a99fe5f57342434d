#pragma once

#include "VXCatalogueRecords.h"
#include "VXKnobCommands.h"
#include "core/Task/ImportUi.h"
#include "core/common/Observable.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velantro {

class WindowContext;

// The window's effect catalogue (categories, models, knobs read from the data
// file), the user IR and clone names and the import progress values. One per
// window; it survives disconnection. Lookups never fail: a miss gives -1,
// nullptr, ["All"] or an empty list.
class VXModelManagerCenter : public QObject {
    Q_OBJECT
public:
    static inline const QString kCatalogueFile = QStringLiteral(":/assets/alg/alg_data.json");
    static constexpr qint64 kIRCategoryId = 6;
    static constexpr int kIRCategoryPosition = 6;
    static constexpr int kCloneCategoryPosition = 11;
    static constexpr int kUserIRNameLimit = 17;

    struct LoadResult {
        bool ok = true;
        QString error; // "<file>: <member path>: <problem>" when not ok
    };
    using LoadDone = std::function<void(const LoadResult&)>;

    explicit VXModelManagerCenter(WindowContext& context);
    ~VXModelManagerCenter() override;

    // The window's one instance; the call that creates it also starts a load
    // without waiting for it.
    static VXModelManagerCenter& sharedInstance(WindowContext& context);

    // (Re)loads the catalogue. The file is read in a later turn of the event
    // loop; then the records are built in one go. On success they replace
    // categoryList; on any failure categoryList stays as it was and the file
    // and failing member are printed. Either way VXloadJsonFinishEvent is fired
    // (ok says which) and then `done` is called with the result.
    void onInit(LoadDone done = {}, const QString& file = kCatalogueFile);

    // Where knob changes go; asked at every change (see VXKnobCommands).
    void setKnobCommandsProvider(std::function<VXKnobCommands*()> provider);

    VXAlgorithmModelPtr getAlgorithm(qint64 categoryId, qint64 fxid) const;
    qint64 getKnobIndex(qint64 categoryId, qint64 fxid, qint64 knobId) const;
    VXKnobModelPtr getKnobWithIndex(qint64 categoryId, qint64 fxid, qint64 position) const;
    QStringList getAllClassifyName(qint64 categoryId) const;
    // The category named "IR": the user IR entries whatever `classify` is;
    // "All": the category's own algList; otherwise its models of that type.
    QList<VXAlgorithmModelPtr> getModels(qint64 categoryId, const QString& classify);
    // Appends the IR category's models named after the user IRs (a name over
    // 17 characters shows as "ERROR"). Renames the catalogue's own records.
    void AddUserIRList(QList<VXAlgorithmModelPtr>& list);
    // The id of the first category whose name equals `name` without blanks.
    qint64 getCatagoryIdWithName(const QString& name) const;
    VXAlgorithmModelPtr getAlgorithmWithIndex(qint64 categoryId) const;
    qint64 getAlgrListIndex(qint64 categoryId, qint64 fxid,
                            const std::optional<QString>& classify = std::nullopt) const;
    VXModuleCategoryPtr getCategortWithModel(const VXAlgorithmModelPtr& model) const;

    // Names models 0.. of the category at position 6 (IR) / 11 (clone),
    // unchanged; names beyond the category's models are ignored.
    void overrideIRAlgorithmNames(const QStringList& names);
    void overrideCloneAlgorithmNames(const QStringList& names);

    // Tempo-sync from the editor: the switch at `position` of `model` puts its
    // partner into tempo divisions (on) or back to its loaded form (off), and
    // the partner's new value is stored for the selected slot.
    void changeSyncModelWithSyncIndex(const VXAlgorithmModelPtr& model, qint64 position, bool on);
    // Tempo-sync reported by the pedal for a slot of the current preset; with
    // `write` the partner's new value is stored for that slot. Sends nothing.
    void machineChangeSyncModelWithSyncIndex(qint64 slotId, qint64 knobId, bool on, bool write);

    // Creates the batch, waits (ImportTimings::startDelayMs, 400 ms) and
    // queues it; `started` is called then. The batch closes `windows` when it
    // ends in any way; a batch without files closes them at once and does
    // not start.
    void MODELMNAGE_StartIrImport(const QList<int>& locations, const QStringList& paths,
                                  const QList<QByteArray>& datas, const QStringList& names,
                                  ImportWindows windows = {}, std::function<void()> started = {});
    void MODELMNAGE_StartCLONEImport(const QList<int>& locations, const QStringList& paths,
                                     const QStringList& names, ImportWindows windows = {},
                                     std::function<void()> started = {});

    QList<VXModuleCategoryPtr> categoryList;
    QList<VXUserIR> userIRList;
    QList<VXUserClone> userCloneList;
    Observable<double> irImportProgress{0.0};
    Observable<QString> irImportStatus;
    Observable<double> cloneImportProgress{0.0};
    Observable<QString> cloneImportStatus;

private:
    LoadResult loadNow(const QString& file);
    void bindKnobCallbacks(const QList<VXModuleCategoryPtr>& categories);
    void knobChanged(const VXAlgorithmModelPtr& model, const VXKnobModelPtr& knob,
                     const KnobValue& value);
    VXKnobCommands* knobCommands() const;
    VXModuleCategoryPtr firstCategory(qint64 categoryId) const;
    void overrideNames(int position, const QStringList& names);

    WindowContext& m_context;
    std::function<VXKnobCommands*()> m_knobCommands;
};

} // namespace velantro
