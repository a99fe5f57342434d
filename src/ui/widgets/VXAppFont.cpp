#include "VXAppFont.h"

#include <QApplication>

namespace velantro {

QStringList vxFontFamilies()
{
    // The SC cut also carries kana, so Japanese text never falls into boxes.
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("Source Han Sans SC"), QStringLiteral("Noto Sans"),
            QStringLiteral("DejaVu Sans")};
}

QFont vxFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(vxFontFamilies());
    font.setPixelSize(qMax(1, pixelSize));
    font.setWeight(weight);
    return font;
}

void installApplicationFont(QApplication& app)
{
    QFont font = app.font();
    font.setFamilies(vxFontFamilies());
    app.setFont(font);
}

} // namespace velantro
