#include "VXValueRules.h"

#include "core/common/vx_functions.h"

#include <QLocale>

#include <cmath>

namespace velantro {

QString realText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

int stepPrecision(double step)
{
    return getValuePrecision(realText(step));
}

double roundToPrecision(double value, int precision)
{
    return setValuePrecision(value, precision).toDouble();
}

int sliderDivisions(double min, double max, double step)
{
    // Written as negated comparisons so that NaN also ends here.
    if (!(step > 0) || !(max > min))
        return 0;
    const double quotient = (max - min) / step;
    const double nearest = std::round(quotient);
    // 0.3 / 0.1 comes out just under 3 and counts as 3, while 10 / 4 = 2.5 is too far from a whole
    // number and is cut to 2.
    const double whole = std::fabs(quotient - nearest) < 1e-9 * std::max(1.0, nearest)
                             ? nearest
                             : std::trunc(quotient);
    return whole >= 1 && whole <= 11 ? int(whole) : 0;
}

int typedLengthLimit(double min, double max, bool signRoom)
{
    // For -50..100 with sign room, "100.0" gives 5 and the minus sign makes 6.
    return int(realText(max).size()) + (signRoom && min < 0 ? 1 : 0);
}

bool outsideRange(double value, double min, double max)
{
    const float v = float(value);
    return v < float(min) || v > float(max);
}

double typedValueInRange(double value, double min, double max, int precision)
{
    // The ends are returned as they are, without rounding.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return roundToPrecision(value, precision);
}

} // namespace velantro
