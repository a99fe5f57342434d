#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velantro {

class WindowContext;

// The main page of a connected pedal, with the first-run tips over it until
// their "OK" is pressed. Built anew for each connection.
class MainScreen : public QWidget {
    Q_OBJECT
public:
    MainScreen(WindowContext& context, bool showTips, std::function<void()> onTipsOk,
               QWidget* parent = nullptr);

    // Removes the tips (after their "OK").
    void hideTips();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_tips;
};

} // namespace velantro
