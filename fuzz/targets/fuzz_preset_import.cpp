// A preset file dropped on or opened in the preset list, the whole way it
// takes before anything is sent: the list's checks of the file (suffix, the
// old form, decoding, decompression and a parse of its own), then an import
// batch of one step for it. The checks never change the live preset, the
// window's counts or the preset list; a file they refuse is refused by the
// batch step too and sends nothing; a file they accept is sent by the step,
// which then changes only the destination row of the list.
//
// Input: destination byte (a preset index, modulo 240) | file content.
#include "FuzzSupport.h"

#include "PresetBlockBuilder.h"
#include "core/common/WindowContext.h"
#include "core/model/VXDeviceDimensions.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velantro;

namespace {

// Counts the preset transfers instead of handing them to the library.
class CountingDevice : public VXDevice {
public:
    explicit CountingDevice(WindowContext& context) : VXDevice(context)
    {
        setDeviceHandle(0x5EC0DE);
    }
    int transfers = 0;

protected:
    std::optional<qint64> transmit(quint32 address, const QByteArray&, int type) override
    {
        if (address == wire::kPresetTransfer && type == kSet)
            ++transfers;
        return ++m_id;
    }

private:
    qint64 m_id = 0;
};

struct Window {
    WindowContext context;
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(context);
    CountingDevice* device = nullptr;
    QTemporaryDir folder;
    QString link;

    Window()
    {
        // The live preset has counts of its own, unlike most files.
        builder::PresetData live;
        live.counts = {2, 1, 3, 1, 2, 4};
        live.name = "Live";
        const builder::Bytes bytes = builder::buildPreset(live);
        if (!control.takeCurrentPreset(3,
                                       QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                      qsizetype(bytes.size()))))
            fuzz::fail("the live preset does not read");
        for (int i = 0; i < VXModelPresetControl::kPresetCount; ++i)
            control.presetList.append(
                VXPresetListModel{QStringLiteral("Row %1").arg(i), i, QStringLiteral("Rock")});
        auto counting = std::make_unique<CountingDevice>(context);
        device = counting.get();
        VXDeviceManager::instance(context).appendDevice(std::move(counting));
        if (!folder.isValid())
            fuzz::fail("no temporary folder");
        link = QDir(folder.path()).filePath(QStringLiteral("dropped.prst"));
    }
};

struct Snapshot {
    std::shared_ptr<VXModelPreset> live;
    QString liveJson;
    VXDeviceDimensions dimensions;
    QList<VXPresetListModel> rows;

    explicit Snapshot(Window& w)
        : live(w.control.currentPreset), liveJson(live->toJson()),
          dimensions(VXDeviceDimensions::instance(w.context)), rows(w.control.presetList)
    {
    }

    // True when only `row` of the list may differ.
    bool same(Window& w, int row = -1) const
    {
        if (w.control.currentPreset != live || live->toJson() != liveJson ||
            !(VXDeviceDimensions::instance(w.context) == dimensions) ||
            w.control.presetList.size() != rows.size())
            return false;
        for (int i = 0; i < rows.size(); ++i)
            if (i != row && !(w.control.presetList[i] == rows[i]))
                return false;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::ensureLinkLibrary();
    static Window w;
    fuzz::Input in(data, size);
    const int destination = in.byte() % VXModelPresetControl::kPresetCount;
    // The file is the memory file under a name with the preset suffix.
    const fuzz::MemoryFile file(in.rest());
    QFile::remove(w.link);
    if (!QFile::link(file.path(), w.link))
        fuzz::fail("cannot name the memory file");

    const Snapshot before(w);
    bool usesUserIr = false;
    const QString refusal = PresetListActions::refusal(w.context, w.link, &usesUserIr);
    if (!before.same(w))
        fuzz::fail("checking a file changed the window");
    if (!refusal.isEmpty() && usesUserIr)
        fuzz::fail("a refused file reported as using a user IR");

    const int sentBefore = w.device->transfers;
    auto job = VXModelUploadCenter::instance(w.context).addOperateTask({destination},
                                                                       wire::kPresetTransfer);
    job->setPaths({w.link});
    job->startOperate();
    const int sent = w.device->transfers - sentBefore;
    if (refusal.isEmpty()) {
        if (sent != 1 || !job->failed.isEmpty())
            fuzz::fail("a file the checks took was not sent");
        if (!before.same(w, destination))
            fuzz::fail("sending a file changed more than its destination row");
    } else if (sent == 0) {
        if (job->failed != QStringList{w.link} || !job->checkAllDone())
            fuzz::fail("an unsent file not reported as failed");
        if (!before.same(w))
            fuzz::fail("an unsent file changed the window");
    }
    // A refused file may still be sent by the step alone only when the list's
    // own checks are stricter (an old-form file whose bytes read as text).
    else if (VXModelPreset::checkFilePathisOldPresetVersion(w.link) == -1) {
        fuzz::fail("the import step sent a file the checks refused");
    }
    w.control.presetList = before.rows;
    return 0;
}
