#include "Effect.h"

#include "core/model/VXModelManagerCenter.h"

namespace velantro {

const QStringList& moduleCategoryNames()
{
    return moduleNameList();
}

Effect newEffectOfCategory(const VXModelManagerCenter& catalogue, int categoryId, int position)
{
    Effect e;
    e.position = position;
    e.categoryName = moduleCategoryNames().value(categoryId);
    if (const VXAlgorithmModelPtr first = catalogue.getAlgorithmWithIndex(categoryId))
        e.modelName = first->name;
    return e;
}

} // namespace velantro
