// One step of a handle drag on the global EQ page: the values from the
// handle's pixels, the slider texts, the other handles, and the whole graph
// painted again (grid picture, labels, curve, handles) into an image, as the
// screen would at every pointer move.
#include "core/common/WindowContext.h"
#include "ui/pages/settings_menu_page/EQGraphView.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace velantro;

namespace {

void BM_EQHandleDragRepaint(benchmark::State& state)
{
    WindowContext context;
    VXGlobalEQModel model;
    model.globalEQBand1Gain = 12;
    model.globalEQBand3Gain = -8;
    VXEQSettingBody page(context, model);
    page.resize(680, 640);
    page.show();
    QApplication::processEvents();
    EQGraphView* graph = page.graph();
    QImage image(graph->size(), QImage::Format_ARGB32_Premultiplied);
    double x = 0;
    for (auto _ : state) {
        x = x > 600 ? 0 : x + 3;
        page.setGlobalEQValue(2, QPointF(x, 60), false);
        QPainter painter(&image);
        graph->render(&painter);
    }
}
BENCHMARK(BM_EQHandleDragRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
