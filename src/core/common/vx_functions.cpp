// Placeholder conversions until the value-text tables land: plain numbers.
#include "vx_functions.h"

namespace velantro {

QString getControlsConversionValue(const QString&, double value, int precision, const VXLocalizations*)
{
    return setValuePrecision(value, precision);
}

int getValuePrecision(const QString& step)
{
    const int point = step.indexOf(QLatin1Char('.'));
    return point < 0 ? -1 : int(step.size()) - point - 1;
}

QString setValuePrecision(double value, int precision)
{
    return precision < 0 ? QString::number(qRound64(value)) : QString::number(value, 'f', precision);
}

double getControlsConversionValueNumber(const QString&, const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace velantro
