#pragma once

#include <QPointer>
#include <QWidget>

class QApplication;

namespace velantro {

// The keyboard focus mark: an amber outline around the widget that the Tab
// key (or a shortcut) moved the focus to, in every window of the program.
// One mark per window, above its content and transparent to the pointer; it
// follows its widget when it or a parent moves, is clipped to what the parents
// show, and goes when the focus moves by the pointer or leaves the window.
class VXFocusMark : public QWidget {
    Q_OBJECT
public:
    // Watches the focus of every window of `app`.
    static void install(QApplication& app);
    // The mark of `window`, if one was made.
    static VXFocusMark* of(const QWidget& window);

    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    explicit VXFocusMark(QWidget& window);
    // Outlines `target`, or nothing (null).
    void follow(QWidget* target);

private:
    void place();
    void unwatch();

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace velantro
