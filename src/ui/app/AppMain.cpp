#include "AppMain.h"

#include "StartupProbe.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "usb_tools/LinkLoader.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace velantro {

int appMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velantro Studio"));
    QApplication::setOrganizationName(QStringLiteral("Velantro"));
    installStartupProbe(app);
    loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());

    WindowRouter router;
    WindowContext context(0, &router);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velantro Studio"));
    auto* label = new QLabel(QStringLiteral("No Device Connected"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1400, 740);
    window.show();
    return app.exec();
}

} // namespace velantro
