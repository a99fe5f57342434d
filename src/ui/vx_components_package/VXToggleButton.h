#pragma once

#include <QString>
#include <QWidget>

namespace velantro {

class ConnectionAttachment;
class WindowContext;

// A tab title with an underline, one of a row of tabs that switch the panel
// below through the connection's ListSelectedController: the tab whose index
// is the selected tab shows the accent underline. Without a connection the tab
// is inert (drawn unselected, taps ignored) until the next one.
class VXToggleButton : public QWidget {
    Q_OBJECT
public:
    // Throws std::logic_error when ListSelectedController is not registered.
    VXToggleButton(WindowContext& context, int index, QString title, QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool isSelected() const;
    // Width of the underline: the title measured when the tab was built, + 15.
    int underlineWidth() const { return m_underlineWidth; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    QString m_title;
    ConnectionAttachment* m_connection;
    int m_titleSize;
    int m_underlineWidth = 0;
};

} // namespace velantro
