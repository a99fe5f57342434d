#include "VXFonts.h"

#include "core/common/WindowContext.h"

#include <QVariant>

namespace velantro {

VXFonts& VXFonts::instance(WindowContext& context)
{
    return context.service<VXFonts>();
}

void VXFonts::applyFontSizePreference(const QVariant& stored)
{
    bool ok = true;
    const int step = stored.isValid() ? stored.toInt(&ok) : 1;
    if (!ok)
        return;
    switch (step) {
    case 0:
        m_offset = 2;
        break;
    case 1:
        m_offset = 0;
        break;
    case 2:
        m_offset = -2;
        break;
    default:
        break;
    }
}

void VXFonts::applySizes()
{
    // Starts from the bases on each call, so repeats never add up: offset -2 turns 12 into 10.
    static constexpr int kBase[7] = {12, 13, 14, 16, 20, 22, 26};
    for (int i = 0; i < 7; ++i)
        m_sizes[i] = kBase[i] + m_offset;
    emit sizesChanged();
}

} // namespace velantro
