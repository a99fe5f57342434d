#pragma once

#include <QLineEdit>

#include <functional>

namespace velantro {

// The kit's value field: a frameless line edit that accepts typed digits, "."
// and "-" up to a length limit, and commits when it loses the keyboard focus
// (Return gives the focus up). Texts the control itself writes (values with
// units) are not limited.
class VXValueField : public QLineEdit {
    Q_OBJECT
public:
    explicit VXValueField(QWidget* parent = nullptr);

    // Characters the user may type; negative means no limit.
    void setTypedLengthLimit(int limit) { m_limit = limit; }
    int typedLengthLimit() const { return m_limit; }

    // Writes the control's own text with the cursor at `cursor` (the end when
    // negative) and remembers it, so that a commit can tell an untouched text.
    void showText(const QString& text, int cursor = -1);
    // True while the text is still the one the control last wrote.
    bool isUntouched() const { return text() == m_written; }

    // Called when the field loses the focus to another widget or by Return.
    std::function<void()> onCommit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Inserts what of `typed` is allowed, as far as it fits.
    void insertTyped(const QString& typed);

    QString m_written;
    int m_limit = -1;
};

} // namespace velantro
