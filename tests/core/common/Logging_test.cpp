// The program's own diagnostics go to their area's category and can be turned
// off there; the console lines the system prescribes stay where they are.
#include "core/common/ControllerRegistry.h"
#include "core/common/WindowContext.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QMutex>

#include <functional>

using namespace velantro;
using namespace velantro::test;

namespace {

struct Line {
    QString category;
    QString text;
};
// A Qt message handler is a plain function and cannot capture, so the lines go to globals. The
// mutex is there because messages may come from other threads.
QMutex g_mutex;
QList<Line> g_lines;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&g_mutex);
    g_lines.append({QString::fromUtf8(context.category ? context.category : "default"), message});
}

// Collects the log lines of an action for comparison. The message handler and the filter rules
// apply to the whole process, so TearDown puts both back; otherwise one test's settings would
// reach the next.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = qInstallMessageHandler(collect); }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    // The categories of the lines `action` printed that contain `fragment`.
    QStringList categoriesOf(const std::function<void()>& action, const QString& fragment)
    {
        {
            // The lock is released before the action runs. collect() takes the same mutex, which
            // is not recursive, so holding it across the action would deadlock at the first line
            // logged.
            QMutexLocker lock(&g_mutex);
            g_lines.clear();
        }
        action();
        QMutexLocker lock(&g_mutex);
        QStringList out;
        for (const Line& line : g_lines)
            if (line.text.contains(fragment))
                out.append(line.category);
        // Repeats are kept, so a line printed twice gives two entries and fails against the
        // one-element list the tests expect.
        return out;
    }

    WindowContext context;

private:
    QtMessageHandler m_previous = nullptr;
};

struct Case {
    const char* name;
    std::function<void(WindowContext&)> action;
    const char* fragment;
    const char* category;
};

// The cases run in this order on one context. The request without a device has to come before
// those that install one.
const Case kCases[] = {
    {"request without a device",
     [](WindowContext& c) { VXModelPresetControl::sharedInstance(c).requestGlobalData(); },
     "no current device, nothing sent", "velantro.link"},
    {"controller not registered",
     [](WindowContext& c) { c.controllers().find<EffectController>(); }, "is not registered",
     "velantro.ui"},
    // A global single value cut inside its value: refused by the decoder.
    {"refused reply",
     [](WindowContext& c) {
         RecordingDevice::install(c).reply(0x11000001, QByteArray::fromHex("00030000 0100"));
     },
     "rest of the message ignored", "velantro.decode"},
    // The system's own line for every reply.
    {"prescribed decoder line",
     [](WindowContext& c) {
         RecordingDevice::install(c).reply(0x11000001, QByteArray::fromHex("00030000 0100"));
     },
     "analysisData：", "default"},
};

} // namespace

TEST_F(LoggingTest, EachAreasLinesAreInItsCategory)
{
    // Has to come before the cases run, so that the replies they send are decoded and logged.
    installReplyDecoder(context);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(categoriesOf([&] { c.action(context); }, QString::fromUtf8(c.fragment)),
                  QStringList{QString::fromUtf8(c.category)});
    }
}

TEST_F(LoggingTest, AnAreaTurnedOffPrintsNothingElseChanges)
{
    installReplyDecoder(context);
    // Rules are separated by line breaks and name a category and level. Info and warning are
    // switched off for the decoder alone, so the refusal disappears while the prescribed line for
    // the same reply stays.
    QLoggingCategory::setFilterRules(QStringLiteral("velantro.decode.info=false\n"
                                                    "velantro.decode.warning=false"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QStringList got =
            categoriesOf([&] { c.action(context); }, QString::fromUtf8(c.fragment));
        if (QString::fromUtf8(c.category) == QStringLiteral("velantro.decode"))
            EXPECT_TRUE(got.isEmpty());
        else
            EXPECT_EQ(got, QStringList{QString::fromUtf8(c.category)});
    }
}
