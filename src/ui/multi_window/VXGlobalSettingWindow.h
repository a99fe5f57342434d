#pragma once

#include "SubWindowKinds.h"
#include "core/multi_window/WindowKey.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class QLabel;

namespace velantro {

class VXNavigator;
class VXSubWindowPage;
class WindowContext;
class WindowRouter;

// The root view of every secondary window: its own window context (its own
// bus, device manager, catalogue, translations, controllers), its theme, an
// app bar with the translated title, its own navigator for its dialogs and
// the page of its kind. It talks to the main window only through the router:
// it receives "updateLocale", "sendDeviceObject", "refreshUI",
// "overrideIRName" and "overrideCloneName", and its device only sends.
class VXGlobalSettingWindow : public QWidget {
    Q_OBJECT
public:
    // `data` is the start argument's "data" member; data that does not
    // decode for the kind is logged and the page opens with default data.
    VXGlobalSettingWindow(WindowRouter& router, int windowId, WindowKey key, const QString& title,
                          const nlohmann::ordered_json& data = nullptr);
    ~VXGlobalSettingWindow() override;

    WindowContext& context() { return *m_context; }
    WindowKey key() const { return m_key; }
    // The untranslated title.
    QString title() const { return m_title; }
    QLabel* titleLabel() const { return m_titleLabel; }
    VXSubWindowPage* page() const { return m_page; }
    VXNavigator* navigator() const { return m_navigator; }
    const SubWindowData& data() const { return m_data; }

    void handleMethodCallback(const QString& method, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void decodeStartData(const nlohmann::ordered_json& data);
    void refreshUI(const QString& text);
    void overrideNames(bool userIR, const QString& text);
    void applyUserSlotNames();
    void unregister();

    std::unique_ptr<WindowContext> m_context;
    WindowKey m_key;
    QString m_title;
    SubWindowData m_data;
    std::optional<QStringList> m_irNames;
    std::optional<QStringList> m_cloneNames;
    QLabel* m_titleLabel = nullptr;
    VXSubWindowPage* m_page = nullptr;
    VXNavigator* m_navigator = nullptr;
};

// The navigator of a secondary window (its "subWindow_navigatorKey"): the
// pages open their dialogs on it, so they appear in that window.
VXNavigator* subNavigatorContext(WindowContext& context);

} // namespace velantro
