// Random bytes for every address, sub-address and sub-type. The decoder must
// neither crash nor read outside its data (run under the sanitizers), and
// after each reply the model is unchanged or changed only where that reply
// points (a refused value may leave what was read before it); a single value
// it refuses fires no sub-code notice, one it takes fires exactly its own.

#include "ReplyDecodeFixture.h"

#include "core/model/ByteReader.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/decode/FactoryResetUi.h"
#include "core/model/decode/VXGlobalSingleTable.h"
#include "core/model/decode/VXPresetSingleTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QSet>

#include <cstring>
#include <map>
#include <random>

using namespace velantro;
using namespace velantro::test;

namespace {

class QuietUi : public FactoryResetUi {
public:
    void showLoading(const QString&) override {}
    void dismiss() override {}
    void reloadFailed() override {}
};

constexpr quint32 kPresetSingle = 0x10000001;
constexpr quint32 kGlobalSingle = 0x11000001;

const quint32 kAddresses[] = {
    0x05000007, 0x10000000, 0x10000001, 0x10000002, 0x11000000, 0x11000001, 0x12000000, 0x13000000,
    0x14000000, 0x14000001, 0x14000002, 0x14000003, 0x16000000, 0x16000001, 0x16000002, 0x17000000,
    0x18000000, 0x18000001, 0x18000002, 0x18000003, 0x00000000, 0xFFFFFFFF,
};

// The decoders print lines for nearly every message: collected, not printed.
QMutex g_linesMutex;
QStringList g_lines;
void collectQuietly(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_linesMutex);
    g_lines.append(message);
}

// A copy of what a reply can change. The copies share their data with the
// model until it changes, so taking one costs little.
struct Snapshot {
    GlobalDataStruct global;
    QString eq; // as text: a random float may be a NaN, which never equals itself
    const VXModelPreset* current = nullptr;
    std::optional<VXModelPreset> preset;
    int presetIndex = 0;
    int overload = 0;
    QList<VXPresetListModel> presetList;
    QList<VXUserIR> userIR;
    QList<VXUserClone> userClone;
    QStringList catalogue;
};

bool sameBits(const RealList& a, const RealList& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->size() == b->size() &&
                  std::memcmp(a->constData(), b->constData(), sizeof(double) * a->size()) == 0);
}

bool samePreset(const Snapshot& a, const Snapshot& b)
{
    if (a.current != b.current || a.preset.has_value() != b.preset.has_value())
        return false;
    if (!a.preset)
        return true;
    const VXModelPreset& x = *a.preset;
    const VXModelPreset& y = *b.preset;
    return x.modified == y.modified && x.info == y.info && x.qKnob == y.qKnob && x.fs == y.fs &&
           x.slot == y.slot && x.ctrl == y.ctrl && x.scene.presetVol == y.scene.presetVol &&
           x.scene.presetBPM == y.scene.presetBPM &&
           sameBits(x.scene.paramValues, y.scene.paramValues) &&
           x.exp.expABMode == y.exp.expABMode &&
           x.exp.expTargetAlgorObjectList == y.exp.expTargetAlgorObjectList &&
           x.exp.expTargetAlgorEffectNum == y.exp.expTargetAlgorEffectNum &&
           sameBits(x.exp.expTargetAlgorMin, y.exp.expTargetAlgorMin) &&
           sameBits(x.exp.expTargetAlgorMax, y.exp.expTargetAlgorMax);
}

// The names of the parts that differ.
QSet<QString> changedParts(const Snapshot& a, const Snapshot& b)
{
    QSet<QString> changed;
    const auto note = [&](bool same, const char* part) {
        if (!same)
            changed.insert(QString::fromLatin1(part));
    };
    note(a.global.globalDataDevice == b.global.globalDataDevice, "device");
    note(a.global.globalDataIO == b.global.globalDataIO, "io");
    note(a.global.globalDataUSBAudio == b.global.globalDataUSBAudio, "usbAudio");
    note(a.global.globalDataEXPs == b.global.globalDataEXPs, "exp");
    note(a.global.globalDataFS == b.global.globalDataFS, "fs");
    note(a.global.globalDataMIDI == b.global.globalDataMIDI, "midi");
    note(a.global.globalDataDisplay == b.global.globalDataDisplay, "display");
    note(a.global.globalDataDrum == b.global.globalDataDrum, "drum");
    note(a.eq == b.eq, "eq");
    note(samePreset(a, b), "current");
    note(a.presetIndex == b.presetIndex, "presetIndex");
    note(a.overload == b.overload, "overload");
    note(a.presetList == b.presetList, "presetList");
    note(a.userIR == b.userIR, "userIR");
    note(a.userClone == b.userClone, "userClone");
    note(a.catalogue == b.catalogue, "catalogue");
    return changed;
}

// Which parts a reply may change: by its address, and for the two
// single-value addresses by the sub-type or sub-address it names.
QSet<QString> mayChange(quint32 address, qint32 sub)
{
    switch (address) {
    case 0x10000000:
        return {"current", "presetIndex"};
    case kPresetSingle: {
        const qint32 group = sub & 0xFFFF0000;
        if (group == 0x01010000 || sub == 0x010A0000)
            return {"presetList"};
        if (sub == 0x010A0001)
            return {}; // asks for the named preset, changes nothing itself
        return {"current"};
    }
    case 0x11000000:
        return {"device", "io", "usbAudio", "exp", "fs", "midi", "display"};
    case kGlobalSingle: {
        if (sub == 0x0700)
            return {"overload"};
        if (sub == 0x0800)
            return {"current"};
        if (sub == 0x2500 || sub == 0x2600)
            return {"fs"};
        if (sub == 0x8400)
            return {"drum", "current"}; // tempo sync
        static const std::map<qint32, QString> groups{
            {0x0000, "device"}, {0x1000, "display"}, {0x2000, "io"},   {0x3000, "usbAudio"},
            {0x4000, "exp"},    {0x5000, "fs"},      {0x6000, "midi"}, {0x8000, "drum"}};
        const auto it = groups.find(sub & 0xF000);
        return it == groups.end() ? QSet<QString>{} : QSet<QString>{it->second};
    }
    case 0x13000000:
        return {"drum", "current"};
    case 0x14000000:
        return {"userIR", "catalogue"};
    case 0x18000000:
        return {"userClone", "catalogue"};
    case 0x16000000:
    case 0x16000001:
    case 0x16000002:
        return {"eq"};
    default:
        return {};
    }
}

class RandomReplies : public ReplyDecodeTest {
protected:
    void SetUp() override
    {
        FactoryResetUi::install(ctx, ui);
        loadCatalogue();
        control().setWaitTimeoutMs(5);
        m_previousHandler = qInstallMessageHandler(collectQuietly);
    }
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    QByteArray randomBytes(int maxSize)
    {
        std::uniform_int_distribution<int> size(0, maxSize);
        std::uniform_int_distribution<int> byte(0, 255);
        QByteArray out(size(random), '\0');
        for (char& c : out)
            c = char(byte(random));
        return out;
    }
    // Mostly small values, sometimes the edges, so that indexes hit both sides
    // of their ranges.
    qint32 randomIndex()
    {
        static const qint32 edges[] = {-1, 0,  1,  2,  3,   5,   8,         9,
                                       11, 12, 15, 16, 239, 240, INT32_MIN, INT32_MAX};
        std::uniform_int_distribution<int> pick(0, int(std::size(edges)) - 1);
        return edges[pick(random)];
    }
    QByteArray indexedBytes(qint32 sub, int maxSize)
    {
        Payload p;
        p.i32(sub);
        for (int i = 0; i < 3; ++i)
            p.i32(randomIndex());
        return p.bytes() + randomBytes(maxSize);
    }

    Snapshot snapshot()
    {
        const VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(ctx);
        Snapshot out;
        out.global = global();
        out.eq = VXGlobalEQModel::sharedInstance(ctx).toJson();
        out.current = control().currentPreset.get();
        if (out.current)
            out.preset = *out.current;
        out.presetIndex = control().presetIndex;
        out.overload = control().overloadState;
        out.presetList = control().presetList;
        out.userIR = catalogue.userIRList;
        out.userClone = catalogue.userCloneList;
        for (const auto& category : catalogue.categoryList)
            for (const auto& alg : category->algList)
                out.catalogue.append(alg->name);
        return out;
    }

    // One reply, then every check on what it did.
    void checkOne(quint32 address, const QByteArray& bytes)
    {
        const Snapshot before = snapshot();
        const qsizetype operationsBefore = operations.size();
        const qsizetype exportsBefore = exports.size();
        {
            QMutexLocker lock(&g_linesMutex);
            g_lines.clear();
        }
        notices.clear();
        device.reply(address, bytes);
        // The notices are posted: delivered by the next turns of the loop.
        QElapsedTimer waited;
        waited.start();
        while (!(!notices.isEmpty() && notices.back() == qint64(address)) &&
               waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        const QList<qint64> fired = notices;
        const Snapshot after = snapshot();
        QStringList lines;
        {
            QMutexLocker lock(&g_linesMutex);
            lines = g_lines;
        }

        const qint32 sub = bytes.size() >= 4 ? ByteReader(bytes).readInt32() : 0;
        const QSet<QString> allowed = mayChange(address, sub);
        const auto trace = [&] {
            return QStringLiteral("address %1 sub %2 bytes %3")
                .arg(address, 0, 16)
                .arg(sub, 0, 16)
                .arg(QString::fromLatin1(bytes.left(24).toHex()))
                .toStdString();
        };
        for (const QString& part : changedParts(before, after))
            EXPECT_TRUE(allowed.contains(part)) << part.toStdString() << " changed, " << trace();

        const bool refused =
            !lines.filter(QStringLiteral("rest of the message ignored")).isEmpty() ||
            !lines.filter(QStringLiteral("no sub-code")).isEmpty();
        const bool single = address == kPresetSingle || address == kGlobalSingle;
        const QList<qint64> expected = single && !refused ? QList<qint64>{sub, qint64(address)}
                                                          : QList<qint64>{qint64(address)};
        EXPECT_EQ(fired, expected) << (refused ? "refused, " : "taken, ") << trace();

        const bool acknowledgement =
            address == 0x14000003 || address == 0x17000000 || address == 0x18000003;
        EXPECT_EQ(operations.size() - operationsBefore, acknowledgement && bytes.size() >= 4)
            << trace();
        EXPECT_EQ(exports.size() - exportsBefore, address == 0x10000002 && bytes.size() >= 4)
            << trace();
    }

    void feedMany(quint32 address, const std::function<QByteArray()>& payload, int count)
    {
        for (int i = 0; i < count && !HasFailure(); ++i) {
            const QByteArray bytes = payload();
            checkOne(address, bytes);
            // Sometimes the 4-byte head only, cut at every length.
            checkOne(address, bytes.first(std::min<qsizetype>(bytes.size(), i % 9)));
        }
    }

    void feedAll()
    {
        for (quint32 address : kAddresses)
            feedMany(
                address, [&] { return randomBytes(address == kPresetSingle ? 8000 : 600); }, 60);
        for (const decode::GlobalSingleRow& row : decode::globalSingleRows())
            feedMany(
                kGlobalSingle, [&] { return indexedBytes(row.subAddress, 12); }, 30);
        for (const decode::PresetSingleRow& row : decode::presetSingleRows()) {
            const int maxSize = row.subType == 0x010A0000 ? 7600 : 200;
            feedMany(
                kPresetSingle, [&] { return indexedBytes(row.subType, maxSize); }, 40);
        }
    }

    std::shared_ptr<QuietUi> ui = std::make_shared<QuietUi>();
    std::mt19937 random{20240611};

private:
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

TEST_F(RandomReplies, WithoutACurrentPreset)
{
    feedAll();
}

TEST_F(RandomReplies, WithACurrentPreset)
{
    makeCurrentPreset();
    control().presetList = QList<VXPresetListModel>(240);
    feedAll();
}
