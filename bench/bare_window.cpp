// The yardstick of bench/startup.sh: the smallest Qt Widgets program, one
// label in a window, built with the editor's Qt. It answers the editor's two
// measurement variables with the editor's own code: VELANTRO_EXIT_AFTER_FIRST_FRAME=1
// prints "first frame: <CLOCK_REALTIME in ns>" on stderr once the label is
// painted and quits; VELANTRO_EXIT_AFTER_MS=<n> quits after n ms.
#include "ui/app/PaintClock.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_FIRST_FRAME") == 1)
        app.installEventFilter(new velantro::FirstFrameProbe(&app));
    bool ok = false;
    const int afterMs = qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_MS", &ok);
    if (ok && afterMs > 0)
        QTimer::singleShot(afterMs, &app, [] { QCoreApplication::quit(); });
    QLabel label(QStringLiteral("Velantro Studio"));
    label.show();
    return app.exec();
}
