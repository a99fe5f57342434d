/*
 * Builds asset paths by reducing a category name to its picture name and setting that between a
 * fixed prefix and suffix. It is string work only, so a path comes back whether or not such a
 * picture exists.
 */
#include "EffectPictures.h"

#include <QRegularExpression>

namespace velantro {

namespace {
const QString kFolder = QStringLiteral("assets/image/effect_chain/");
}

QString effectPictureName(const QString& categoryName)
{
    QString name = categoryName.toLower();
    name.remove(QRegularExpression(QStringLiteral("\\s")));
    return name;
}

QString chainImagePath(const QString& categoryName, bool on)
{
    return kFolder + QStringLiteral("chain_img_") + effectPictureName(categoryName) +
           (on ? QStringLiteral("_on.png") : QStringLiteral("_off.png"));
}

QString chainOnButtonPath(const QString& categoryName)
{
    // The comparisons below work on the reduced name, so their literals must be lower case without
    // blanks. "FX SND" becomes "fxsnd" and gets the FX loop button, while a name not listed, say
    // "EQ", gives chain_btn_eq_on.png.
    const QString name = effectPictureName(categoryName);
    if (name == QLatin1String("fxloop") || name == QLatin1String("fxsnd") ||
        name == QLatin1String("fxrtn"))
        return kFolder + QStringLiteral("chain_btn_fxloop_on.png");
    if (name == QLatin1String("ir") || name == QLatin1String("cab"))
        return kFolder + QStringLiteral("chain_btn_cab&ir_on.png");
    return kFolder + QStringLiteral("chain_btn_") + name + QStringLiteral("_on.png");
}

QString chainOffButtonPath()
{
    return kFolder + QStringLiteral("chain_btn_off.png");
}

QString paletteButtonPath(const QString& categoryName)
{
    return kFolder + QStringLiteral("module_btn_") + effectPictureName(categoryName) +
           QStringLiteral(".png");
}

QString paletteDragImagePath(const QString& categoryName)
{
    // The dragged picture is the one the chain uses for a module that is on.
    return chainImagePath(categoryName, true);
}

} // namespace velantro
