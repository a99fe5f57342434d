#include "VXAppFont.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace velantro {

namespace {

// The language whose families lead every font the program makes.
QString& fontLanguageSlot()
{
    static QString language;
    return language;
}

bool familiesSetOn(const QFont& font)
{
    return (font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) != 0;
}

} // namespace

QStringList vxFontFamilies(const QString& language)
{
    // Both cuts carry every kana and ideograph; they differ in the forms of
    // shared ideographs (直, 骨, 画) and of full-width punctuation, so the cut of
    // the language shown leads and the other stands in for what it lacks.
    const bool japanese = language == QLatin1String("ja");
    const QString sc = QStringLiteral("Noto Sans CJK SC");
    const QString jp = QStringLiteral("Noto Sans CJK JP");
    return {japanese ? jp : sc, japanese ? sc : jp,
            japanese ? QStringLiteral("Source Han Sans JP") : QStringLiteral("Source Han Sans SC"),
            QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")};
}

QStringList vxFontFamilies()
{
    return vxFontFamilies(fontLanguageSlot());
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

void setFontLanguage(const QString& language)
{
    const QStringList before = vxFontFamilies();
    fontLanguageSlot() = language;
    const QStringList after = vxFontFamilies();
    if (after == before || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const auto refamilied = [&after](QFont font) {
        font.setFamilies(after);
        return font;
    };
    if (QApplication::font().families() == before)
        QApplication::setFont(refamilied(QApplication::font()));
    if (QToolTip::font().families() == before)
        QToolTip::setFont(refamilied(QToolTip::font()));
    // A widget given a font of its own keeps its size and weight; one that
    // inherits its font follows the application font set above.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        const QFont font = widget->font();
        if (widget->testAttribute(Qt::WA_SetFont) && familiesSetOn(font) &&
            font.families() == before)
            widget->setFont(refamilied(font));
    }
}

} // namespace velantro
