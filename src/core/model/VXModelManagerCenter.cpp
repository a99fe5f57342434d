#include "VXModelManagerCenter.h"

#include "VXCatalogueLoader.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/Task/CLONE_ImportTask.h"
#include "core/Task/IR_ImportTask.h"
#include "core/Task/ImportTimings.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace velantro {

namespace {

// Tempo divisions: eleven positions, "1/4" (4) to start with.
void setTempoSyncMode(VXKnobModel& knob, bool on)
{
    if (on) {
        knob.codeing = QStringLiteral("0x99999999");
        knob.min = 0;
        knob.max = 10;
        knob.value = 4;
        knob.step = 1;
    } else {
        knob.codeing = knob.defaultCodeing;
        knob.min = knob.defaultMin;
        knob.max = knob.defaultMax;
        knob.value = knob.defaultValue;
        knob.step = knob.defaultStep;
    }
}

VXKnobModelPtr knobAt(const VXAlgorithmModel& model, qint64 position)
{
    if (position < 0 || position >= model.knobList.size())
        return nullptr;
    return model.knobList.at(position);
}

// Puts the knob that `knob`'s sync switch governs into tempo divisions (or
// back to its own range); gives that knob, or null when it has none.
VXKnobModelPtr switchSyncPartner(const VXAlgorithmModel& model, const VXKnobModelPtr& knob, bool on)
{
    if (!knob || knob->sync < 0)
        return nullptr;
    VXKnobModelPtr partner = knobAt(model, knob->sync);
    if (partner)
        setTempoSyncMode(*partner, on);
    return partner;
}

QString removeBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// Runs a new import batch after the start delay; a batch that found no place
// in the queue closes what it opened, one that did tells the caller.
void startBatchLater(WindowContext& context, QObject* owner, const char* what,
                     std::shared_ptr<ImportTask> batch, std::function<void()> run,
                     std::function<void()> started)
{
    QTimer::singleShot(
        ImportTimings::of(context).startDelayMs, owner,
        [what, batch = std::move(batch), run = std::move(run), started = std::move(started)] {
            guarded(what, [&] {
                run();
                if (!batch->inQueue())
                    batch->abandon();
                else if (started)
                    started();
            });
        });
}

} // namespace

VXModelManagerCenter::VXModelManagerCenter(WindowContext& context) : m_context(context) {}

VXModelManagerCenter::~VXModelManagerCenter() = default;

VXModelManagerCenter& VXModelManagerCenter::sharedInstance(WindowContext& context)
{
    if (auto* existing = context.findService<VXModelManagerCenter>())
        return *existing;
    auto& center = context.service<VXModelManagerCenter>();
    center.onInit();
    return center;
}

void VXModelManagerCenter::setKnobCommandsProvider(std::function<VXKnobCommands*()> provider)
{
    m_knobCommands = std::move(provider);
}

VXKnobCommands* VXModelManagerCenter::knobCommands() const
{
    VXKnobCommands* commands = m_knobCommands ? m_knobCommands() : nullptr;
    if (!commands)
        qCInfo(lcLink).noquote() << QStringLiteral("Knob change not passed on: no command layer");
    return commands;
}

void VXModelManagerCenter::onInit(LoadDone done, const QString& file)
{
    // The read is the one step that waits; nothing is half-built in between.
    QTimer::singleShot(0, this, [this, done = std::move(done), file] {
        guarded("catalogue load", [&] {
            const LoadResult result = loadNow(file);
            m_context.bus().fire(VXloadJsonFinishEvent{result.ok});
            if (done)
                done(result);
        });
    });
}

VXModelManagerCenter::LoadResult VXModelManagerCenter::loadNow(const QString& file)
{
    QFile in(file);
    CatalogueParse parsed;
    if (!in.open(QIODevice::ReadOnly))
        parsed.error = QStringLiteral("cannot be read (%1)").arg(in.errorString());
    else
        parsed = parseCatalogue(in.readAll());
    if (!parsed.ok()) {
        LoadResult failed{false, QStringLiteral("%1: %2").arg(file, parsed.error)};
        qCWarning(lcDecode).noquote()
            << QStringLiteral("Catalogue not loaded, the previous one is kept: %1")
                   .arg(failed.error);
        return failed;
    }
    bindKnobCallbacks(parsed.categories);
    categoryList = std::move(parsed.categories);
    return {};
}

void VXModelManagerCenter::bindKnobCallbacks(const QList<VXModuleCategoryPtr>& categories)
{
    QPointer<VXModelManagerCenter> self(this);
    for (const auto& category : categories) {
        for (const auto& model : category->algList) {
            for (const auto& knob : model->knobList) {
                // Weak: the callback lives in the knob itself.
                knob->onChange = [self, m = std::weak_ptr(model),
                                  k = std::weak_ptr(knob)](const KnobValue& v) {
                    auto model = m.lock();
                    auto knob = k.lock();
                    if (self && model && knob)
                        self->knobChanged(model, knob, v);
                };
            }
        }
    }
}

void VXModelManagerCenter::knobChanged(const VXAlgorithmModelPtr& model, const VXKnobModelPtr& knob,
                                       const KnobValue& value)
{
    if (const bool* on = std::get_if<bool>(&value)) {
        consoleLine(QStringLiteral("knobValue: %1")
                        .arg(*on ? QStringLiteral("true") : QStringLiteral("false")));
        if (VXKnobCommands* commands = knobCommands())
            commands->algKnobChangeValue(knob->ID, *on ? 1.0 : 0.0);
        changeSyncModelWithSyncIndex(model, knob->position, *on);
        return;
    }
    const double real = std::get<double>(value);
    consoleLine(QStringLiteral("knobValue: %1").arg(real));
    if (VXKnobCommands* commands = knobCommands())
        commands->algKnobChangeValue(knob->ID, real);
}

VXModuleCategoryPtr VXModelManagerCenter::firstCategory(qint64 categoryId) const
{
    for (const auto& category : categoryList) {
        if (category->index == categoryId)
            return category;
    }
    return nullptr;
}

VXAlgorithmModelPtr VXModelManagerCenter::getAlgorithm(qint64 categoryId, qint64 fxid) const
{
    auto category = firstCategory(categoryId);
    if (!category)
        return nullptr;
    for (const auto& model : category->algList) {
        if (model->fxid == fxid)
            return model;
    }
    return nullptr;
}

qint64 VXModelManagerCenter::getKnobIndex(qint64 categoryId, qint64 fxid, qint64 knobId) const
{
    auto model = getAlgorithm(categoryId, fxid);
    if (!model)
        return -1;
    for (qint64 i = 0; i < model->knobList.size(); ++i) {
        if (model->knobList.at(i)->ID == knobId)
            return i;
    }
    return -1;
}

VXKnobModelPtr VXModelManagerCenter::getKnobWithIndex(qint64 categoryId, qint64 fxid,
                                                      qint64 position) const
{
    auto model = getAlgorithm(categoryId, fxid);
    return model ? knobAt(*model, position) : nullptr;
}

QStringList VXModelManagerCenter::getAllClassifyName(qint64 categoryId) const
{
    QStringList names{QStringLiteral("All")};
    if (auto category = firstCategory(categoryId)) {
        for (const auto& model : category->algList) {
            if (!model->type.isEmpty() && !names.mid(1).contains(model->type))
                names.append(model->type);
        }
    }
    return names;
}

QList<VXAlgorithmModelPtr> VXModelManagerCenter::getModels(qint64 categoryId,
                                                           const QString& classify)
{
    auto category = firstCategory(categoryId);
    if (!category)
        return {};
    if (category->name == QLatin1String("IR")) {
        QList<VXAlgorithmModelPtr> userIRs;
        AddUserIRList(userIRs);
        return userIRs;
    }
    if (classify == QLatin1String("All"))
        return category->algList; // shares the category's own list
    QList<VXAlgorithmModelPtr> models;
    for (const auto& model : category->algList) {
        if (model->type == classify)
            models.append(model);
    }
    return models;
}

void VXModelManagerCenter::AddUserIRList(QList<VXAlgorithmModelPtr>& list)
{
    auto category = firstCategory(kIRCategoryId);
    if (!category)
        return;
    for (qint64 i = 0; i < userIRList.size() && i < category->algList.size(); ++i) {
        const QString& name = userIRList.at(i).name;
        const auto& model = category->algList.at(i);
        model->name = name.size() <= kUserIRNameLimit ? name : QStringLiteral("ERROR");
        list.append(model);
    }
}

qint64 VXModelManagerCenter::getCatagoryIdWithName(const QString& name) const
{
    const QString wanted = removeBlanks(name);
    for (const auto& category : categoryList) {
        if (category->name == wanted)
            return category->index;
    }
    return -1;
}

VXAlgorithmModelPtr VXModelManagerCenter::getAlgorithmWithIndex(qint64 categoryId) const
{
    auto category = firstCategory(categoryId);
    if (!category || category->algList.isEmpty())
        return nullptr;
    return category->algList.first();
}

qint64 VXModelManagerCenter::getAlgrListIndex(qint64 categoryId, qint64 fxid,
                                              const std::optional<QString>& classify) const
{
    auto category = firstCategory(categoryId);
    if (!category)
        return -1;
    const bool all = !classify || *classify == QLatin1String("All");
    qint64 position = 0;
    for (const auto& model : category->algList) {
        if (!all && model->type != *classify)
            continue;
        if (model->fxid == fxid)
            return position;
        ++position;
    }
    return -1;
}

VXModuleCategoryPtr
VXModelManagerCenter::getCategortWithModel(const VXAlgorithmModelPtr& model) const
{
    for (const auto& category : categoryList) {
        if (model && category->algList.contains(model))
            return category;
    }
    return nullptr;
}

void VXModelManagerCenter::overrideNames(int position, const QStringList& names)
{
    if (position >= categoryList.size())
        return;
    const auto& models = categoryList.at(position)->algList;
    for (qint64 i = 0; i < names.size() && i < models.size(); ++i)
        models.at(i)->name = names.at(i);
}

void VXModelManagerCenter::overrideIRAlgorithmNames(const QStringList& names)
{
    overrideNames(kIRCategoryPosition, names);
}

void VXModelManagerCenter::overrideCloneAlgorithmNames(const QStringList& names)
{
    overrideNames(kCloneCategoryPosition, names);
}

void VXModelManagerCenter::changeSyncModelWithSyncIndex(const VXAlgorithmModelPtr& model,
                                                        qint64 position, bool on)
{
    if (!model)
        return;
    const VXKnobModelPtr partner = switchSyncPartner(*model, knobAt(*model, position), on);
    if (!partner)
        return;
    // Only the switch's own change goes to the pedal; the partner is stored.
    if (VXKnobCommands* commands = knobCommands())
        commands->algKnobChangeSyncValue(partner->ID, partner->value);
}

void VXModelManagerCenter::machineChangeSyncModelWithSyncIndex(qint64 slotId, qint64 knobId,
                                                               bool on, bool write)
{
    VXKnobCommands* commands = knobCommands();
    if (!commands)
        return;
    const VXKnobCommands::SlotModel slot =
        slotId == -1 ? VXKnobCommands::SlotModel{} : commands->slotModel(slotId);
    auto model = getAlgorithm(slot.moduleId, slot.algorithmId);
    if (!model)
        return;
    const VXKnobModelPtr partner = switchSyncPartner(*model, model->getKnobModelWithId(knobId), on);
    if (!partner)
        return;
    if (write)
        commands->algKnobChangeSyncValueWithSlotID(slotId, partner->ID, partner->value);
}

void VXModelManagerCenter::MODELMNAGE_StartIrImport(const QList<int>& locations,
                                                    const QStringList& paths,
                                                    const QList<QByteArray>& datas,
                                                    const QStringList& names, ImportWindows windows,
                                                    std::function<void()> started)
{
    auto batch = std::make_shared<IR_ImportTask>(m_context, locations, paths, datas, names);
    batch->setWindows(std::move(windows));
    startBatchLater(
        m_context, this, "IR import start", batch, [batch] { batch->importIR(); },
        std::move(started));
}

void VXModelManagerCenter::MODELMNAGE_StartCLONEImport(const QList<int>& locations,
                                                       const QStringList& paths,
                                                       const QStringList& names,
                                                       ImportWindows windows,
                                                       std::function<void()> started)
{
    auto batch = std::make_shared<CLONE_ImportTask>(m_context, locations, paths, names);
    batch->setWindows(std::move(windows));
    startBatchLater(
        m_context, this, "clone import start", batch, [batch] { batch->importCLONE(); },
        std::move(started));
}

} // namespace velantro
