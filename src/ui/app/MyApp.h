#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace velantro {

class DeviceConnectorPage;
class FactoryResetUi;
class ImportUi;
class VXNavigator;
class VXRootNavigator;
class WindowContext;

// The main window and its root view: the program's one theme, the title
// "Velantro Studio", the translations in the chosen locale (fallback en_US),
// the window's navigator and, as its home, the connection screen.
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp(WindowContext& context, const QString& language, const QString& country,
          QWidget* parent = nullptr);
    ~MyApp() override;

    DeviceConnectorPage* home() const { return m_home; }
    VXNavigator* navigator() const { return m_navigator; }

private:
    WindowContext& m_context;
    VXNavigator* m_navigator = nullptr;
    DeviceConnectorPage* m_home = nullptr;
    // The decoders' factory-reset dialog, on this window's navigator.
    std::shared_ptr<FactoryResetUi> m_factoryResetUi;
    std::shared_ptr<ImportUi> m_importUi;
};

// The key of the window's root navigator; code outside the views (dialogs,
// toasts, the decoders) reaches the navigator through it.
VXRootNavigator& navigatorKey(WindowContext& context);
// The navigator behind the key; null, with a console line, before the root
// view has built it.
VXNavigator* navigatorContext(WindowContext& context);

} // namespace velantro
