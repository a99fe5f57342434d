/*
 * Declares a name prompt whose owner supplies the send action and, after pushing it, the route it
 * closes through.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velantro {

class VXRoute;
class WindowContext;

// The new name of a user IR or clone slot.
class UserRenameWindow : public QWidget {
    Q_OBJECT
public:
    // Used for the name field and for the length hint alike.
    static constexpr int kNameLength = 16;

    UserRenameWindow(WindowContext& context, const QString& fieldLabel, const QString& title,
                     const QString& currentName, const QString& infoLabel, const QString& infoValue,
                     std::function<bool(const QString&)> onOk, QWidget* parent = nullptr);

    void setRoute(VXRoute* route) { m_route = route; }
    QLineEdit* field() const { return m_field; }
    QLabel* hint() const { return m_hint; }
    QLabel* infoValue() const { return m_infoValue; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void okPressed();

    WindowContext& m_context;
    // Returns whether the rename went out; false keeps the window open.
    std::function<bool(const QString&)> m_onOk;
    // Null until setRoute, and again once the route is destroyed, so it is checked before closing.
    QPointer<VXRoute> m_route;
    QLineEdit* m_field = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_infoValue = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // Set after a successful send; later OK presses then do nothing.
    bool m_done = false;
};

} // namespace velantro
