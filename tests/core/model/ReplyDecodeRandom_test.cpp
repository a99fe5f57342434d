// Random bytes for every address, sub-address and sub-type: the decoder must
// neither crash nor read outside its data (run under the sanitizers).

#include "ReplyDecodeFixture.h"

#include "model/decode/FactoryResetUi.h"
#include "model/decode/VXGlobalSingleTable.h"
#include "model/decode/VXPresetSingleTable.h"

#include <QLoggingCategory>

#include <random>

using namespace velantro;
using namespace velantro::test;

namespace {

class QuietUi : public FactoryResetUi {
public:
    void showLoading(const QString&) override {}
    void dismiss() override {}
};

const quint32 kAddresses[] = {
    0x05000007, 0x10000000, 0x10000001, 0x10000002, 0x11000000, 0x11000001, 0x12000000, 0x13000000,
    0x14000000, 0x14000001, 0x14000002, 0x14000003, 0x16000000, 0x16000001, 0x16000002, 0x17000000,
    0x18000000, 0x18000001, 0x18000002, 0x18000003, 0x00000000, 0xFFFFFFFF,
};

class RandomReplies : public ReplyDecodeTest {
protected:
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
    void feedMany(quint32 address, const std::function<QByteArray()>& payload, int count)
    {
        for (int i = 0; i < count; ++i) {
            const QByteArray bytes = payload();
            device.reply(address, bytes);
            // Sometimes the 4-byte head only, cut at every length.
            device.reply(address, bytes.first(std::min<qsizetype>(bytes.size(), i % 9)));
        }
        spinFor(0);
    }

    std::mt19937 random{20240611};
};

} // namespace

TEST_F(RandomReplies, NeverCrashWithOrWithoutACurrentPreset)
{
    // The decoders print a line for nearly every message; keep the log short.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false"));
    auto ui = std::make_shared<QuietUi>();
    FactoryResetUi::install(ctx, ui);
    loadCatalogue();
    control().setWaitTimeoutMs(5);
    for (bool withPreset : {false, true}) {
        if (withPreset)
            makeCurrentPreset();
        for (quint32 address : kAddresses)
            feedMany(
                address, [&] { return randomBytes(address == 0x10000001 ? 8000 : 600); }, 60);
        for (const decode::GlobalSingleRow& row : decode::globalSingleRows())
            feedMany(
                0x11000001, [&] { return indexedBytes(row.subAddress, 12); }, 30);
        for (const decode::PresetSingleRow& row : decode::presetSingleRows()) {
            const int maxSize = row.subType == 0x010A0000 ? 7600 : 200;
            feedMany(
                0x10000001, [&] { return indexedBytes(row.subType, maxSize); }, 40);
        }
        // The preset may have been replaced by a random one that parsed, or
        // kept; either way the decoder goes on.
        control().presetList = QList<VXPresetListModel>(240);
    }
    spinFor(20);
    QLoggingCategory::setFilterRules(QString());
    SUCCEED();
}
