#include "VXValueField.h"

#include "core/common/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace velantro {

namespace {

bool allowedCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
           c == QLatin1Char('-');
}

} // namespace

VXValueField::VXValueField(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setAcceptDrops(false);
    // The standard menu's Paste would bypass the character filter.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // Only a click gives a field the focus: a window that opens must not hand
    // it to the first field, which would then hold off the owner's rebuilds.
    setFocusPolicy(Qt::ClickFocus);
}

void VXValueField::showText(const QString& text, int cursor)
{
    m_written = text;
    setText(text);
    setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
}

void VXValueField::insertTyped(const QString& typed)
{
    if (isReadOnly())
        return;
    QString kept;
    for (QChar c : typed) {
        if (allowedCharacter(c))
            kept += c;
    }
    if (m_limit >= 0) {
        const qsizetype remaining = m_limit - (text().size() - selectedText().size());
        kept.truncate(std::max<qsizetype>(0, remaining));
    }
    if (!kept.isEmpty())
        insert(kept);
}

void VXValueField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clearFocus();
        return;
    }
    if (event == QKeySequence::Paste) {
        insertTyped(QApplication::clipboard()->text());
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                                           [](QChar c) { return c.isPrint(); });
    if (printable &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (std::any_of(typed.begin(), typed.end(), allowedCharacter))
            insertTyped(typed);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void VXValueField::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text goes through the same filter; pre-edit text is not shown.
    const QString commit = event->commitString();
    QInputMethodEvent none;
    QLineEdit::inputMethodEvent(&none);
    insertTyped(commit);
    event->accept();
}

void VXValueField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        insertTyped(QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void VXValueField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a popup keeps the field in focus.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    guarded("value field commit", [&] {
        if (onCommit)
            onCommit();
    });
}

} // namespace velantro
