#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace velantro {

class WindowContext;

// The first-run tips over the main page: the page dimmed except for the
// controls they explain, each framed by a dashed box with a pointer to its
// text on a dark backing, a welcome line, and an "OK" button (80 x 40, 40 px
// above the bottom, its left edge at (width + 40) / 2). Everything is placed
// from the live controls' geometry at every paint, so the tips follow any
// window size, scale and language. Where the window shows only part of the
// page (it scrolls on a small screen), texts and button keep to that part,
// and a control scrolled out of it gets its pointer from the nearest edge.
class FirstRunTips : public QWidget {
    Q_OBJECT
public:
    struct Tip {
        QString text;
        QRect box;        // around the control; empty for the welcome line
        QRect backing;    // the text's backing
        QPointF from, to; // the pointer, from the box to the backing
    };

    // `page` is the main page the tips explain.
    FirstRunTips(WindowContext& context, QWidget& page, std::function<void()> onOk,
                 QWidget* parent);

    // The tips as they are drawn now: the welcome line first, then the menu
    // button, a preset's drag handle and a preset row (those whose control is
    // shown), in this widget's coordinates.
    QList<Tip> layout() const;

    // The part of this widget the window shows.
    QRect shownPart() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchControls();
    void placeOk();

    WindowContext& m_context;
    QPointer<QWidget> m_page;
    QPushButton* m_ok = nullptr;
};

} // namespace velantro
