// Value text and its parser over every conversion code: reading any text gives
// a finite number, and the text shown for any value reads back finite.
//
// Input: code selector (byte 0xFF: "0x99999999"; else two bytes, the code
// number modulo 1000) | mode byte | mode 0: text; mode 1: value (8 bytes),
// precision byte; mode 2: step text.
#include "FuzzSupport.h"

#include "core/common/vx_functions.h"

#include <cmath>

using namespace velantro;

namespace {

QString codeFrom(fuzz::Input& in)
{
    if (in.byte() == 0xFF)
        return QStringLiteral("0x99999999");
    const int number = static_cast<int>(in.integer(2) % 1000);
    return QStringLiteral("ValToStr_%1").arg(number, 3, 10, QLatin1Char('0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const QString code = codeFrom(in);
    switch (in.byte() % 3) {
    case 0: {
        const QString text = QString::fromUtf8(in.rest());
        if (!std::isfinite(getControlsConversionValueNumber(code, text)))
            fuzz::fail("text read back to a non-finite value");
        break;
    }
    case 1: {
        const double value = in.real();
        const int precision = in.byte() % 32 - 1;
        const QString shown = getControlsConversionValue(code, value, precision);
        if (!std::isfinite(getControlsConversionValueNumber(code, shown)))
            fuzz::fail("shown text read back to a non-finite value");
        (void)setValuePrecision(value, precision);
        break;
    }
    default:
        (void)getValuePrecision(QString::fromUtf8(in.rest()));
        break;
    }
    return 0;
}
