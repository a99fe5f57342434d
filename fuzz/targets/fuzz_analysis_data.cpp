// The reply decoder over every address the pedal sends from: each input is
// one reply to a fresh connection state, decoded, then its bus deliveries run.
//
// Input: address selector byte (below the table's size: that address; else
// the next four bytes are the address) | reply bytes.
#include "FuzzSupport.h"

#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/PresetReplyDecoder.h"

#include <QCoreApplication>

#include <iterator>

using namespace velantro;

namespace {

// The addresses the decoder chooses by: preset, global, drum, EQ, IR and
// clone blocks, single values, acknowledgements, export data and progress.
constexpr quint32 kAddresses[] = {
    0x05000007, 0x10000000, 0x10000001, 0x10000002, 0x11000000, 0x11000001, 0x12000000,
    0x13000000, 0x14000000, 0x14000001, 0x14000002, 0x14000003, 0x16000000, 0x16000001,
    0x16000002, 0x17000000, 0x18000000, 0x18000001, 0x18000002, 0x18000003,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    static WindowContext context;
    fuzz::Input in(data, size);
    const std::uint8_t selector = in.byte();
    const quint32 address = selector < std::size(kAddresses) ? kAddresses[selector]
                                                             : static_cast<quint32>(in.integer(4));
    const QByteArray bytes = in.rest();

    PresetReplyDecoder(VXModelPresetControl::sharedInstance(context)).decode(address, bytes);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // Nothing decoded survives into the next input, as after a disconnection.
    context.dropConnectionState();
    QCoreApplication::sendPostedEvents();
    return 0;
}
