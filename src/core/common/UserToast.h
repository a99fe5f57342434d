#pragma once

#include <QString>

#include <functional>

namespace velantro {

class WindowContext;

enum class UserToastKind { success, warning, delete_ };

// Toasts asked for by code without widgets (controllers). The window's root
// view installs the sink that shows them; the text is a translation key,
// looked up when shown. Without a sink the request is a console line.
class UserToast {
public:
    using Sink = std::function<void(UserToastKind kind, const QString& key)>;

    static void install(WindowContext& context, Sink sink);
    static void show(WindowContext& context, UserToastKind kind, const QString& key);
};

} // namespace velantro
