#include "WidgetSupport.h"

#include "FuzzSupport.h"

#include <QApplication>

namespace velantro::fuzz {

void ensureWidgetApplication()
{
    if (QCoreApplication::instance())
        return;
    prepareApplication();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends, as in ensureApplication().
    static int argc = 1;
    static char name[] = "velantro_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

} // namespace velantro::fuzz
