#include "VXModelPresetControl.h"

namespace velantro {

void VXModelPresetControl::analysisData(quint32 address, const QByteArray& bytes)
{
    Q_UNUSED(address);
    Q_UNUSED(bytes);
}

void VXModelPresetControl::analysisPersetSingleData(const QByteArray& bytes)
{
    Q_UNUSED(bytes);
}

void VXModelPresetControl::analysisGlobalSingleData(const QByteArray& bytes)
{
    Q_UNUSED(bytes);
}

} // namespace velantro
