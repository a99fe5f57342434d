#pragma once

#include "common/Observable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace velantro {

class ListSelectedController;
class WindowContext;

// A tab title with an underline, one of a row of tabs that switch the panel
// below through the connection's ListSelectedController: the tab whose index
// is the selected tab shows the accent underline.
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
    ListSelectedController* m_controller;
    // The controller goes with its connection; the tab then stays inert.
    QPointer<Observable<int>> m_selected;
    int m_titleSize;
    int m_underlineWidth = 0;
};

} // namespace velantro
