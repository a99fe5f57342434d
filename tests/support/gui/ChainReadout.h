#pragma once

// What the effect chain's controller holds and its view shows, as the
// categories of the entries in chain order.
#include "core/controllers/EffectController.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"

#include <QStringList>

namespace velantro::test {

inline QStringList categoriesShown(const VXEffectChainWidget& view)
{
    QStringList out;
    for (const EffectItem* item : view.items())
        out << item->effect().categoryName;
    return out;
}

inline QStringList categoriesOf(const EffectController& chain)
{
    QStringList out;
    for (const Effect& e : chain.effectList)
        out << e.categoryName;
    return out;
}

} // namespace velantro::test
