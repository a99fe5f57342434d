#include "TextLines.h"

#include "core/common/l10n/LineBreaks.h"

#include <QTextLayout>

namespace velantro::test {

WrappedText wrappedLines(const QLabel& label)
{
    WrappedText wrapped;
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        wrapped.lines.append(
            withoutLineBreakHints(label.text().mid(line.textStart(), line.textLength()).trimmed()));
    }
    layout.endLayout();
    wrapped.height = int(std::ceil(y));
    return wrapped;
}

bool noLoneCharacter(const QStringList& lines)
{
    if (lines.size() < 2)
        return true;
    for (const QString& line : lines) {
        int letters = 0;
        for (const QChar c : line)
            letters += c.isLetterOrNumber() ? 1 : 0;
        if (letters < 2)
            return false;
    }
    return true;
}

} // namespace velantro::test
