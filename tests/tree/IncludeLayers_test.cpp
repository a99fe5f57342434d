// The floors of src/: every project include goes down a floor, never up and
// never sideways between two folders of one floor, so no two folders include
// each other. The command layer's two designed reaches upward (the model
// starts import tasks and reads the effect chain's selection) are the only
// exceptions. A new folder must be given its floor here (and in the map of
// docs/architecture.md).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Floor {
    const char* folder; // below src/, a first-level folder of its layer
    int layer;
    int floor; // inside the layer
};

// Layers: link 0, core 1, ui 2, the entry point 3. Inside a layer a folder
// may include the folders of lower floors only.
constexpr Floor kFloors[] = {
    {"core/common", 1, 0},
    {"core/EventBus", 1, 1},
    {"core/usb_tools", 1, 2},
    {"core/model", 1, 3},
    {"core/wav_path_util", 1, 4},
    {"core/Task", 1, 5},
    {"core/controllers", 1, 6},
    {"core/file_select", 1, 6},
    {"core/multi_window", 1, 6},
    {"core/preset_batch", 1, 7},
    {"ui/navigator", 2, 0},
    {"ui/vx_components_package", 2, 1},
    {"ui/widgets", 2, 2},
    {"ui/transfer", 2, 3},
    {"ui/pages", 2, 4},
    {"ui/multi_window", 2, 5},
    {"ui/app", 2, 6},
    {"app", 3, 0},
};

// The command layer reaches up on purpose (see docs/architecture.md).
constexpr const char* kDesignedReaches[][2] = {
    {"core/model", "core/Task"},
    {"core/model", "core/controllers"},
};

// The folder of a path below src/ that the table knows it by: the first
// level of its layer ("core/model/decode/X.h" is in "core/model").
QString folderOf(const QString& pathBelowSrc)
{
    const QStringList parts = pathBelowSrc.split(QLatin1Char('/'));
    if (parts.value(0) == QLatin1String("app"))
        return QStringLiteral("app");
    if (parts.size() < 3)
        return pathBelowSrc.section(QLatin1Char('/'), 0, 0);
    return parts[0] + QLatin1Char('/') + parts[1];
}

std::optional<Floor> floorOf(const QString& folder)
{
    for (const Floor& f : kFloors) {
        if (folder == QLatin1String(f.folder))
            return f;
    }
    return std::nullopt;
}

// Why an include from `from` to `to` (paths below the tree's root: "src/…",
// "link/include/…") climbs, or an empty text when it goes down.
QString climb(const QString& from, const QString& to)
{
    if (to.startsWith(QLatin1String("link/")))
        return {};
    const QString a = folderOf(from.mid(4));
    const QString b = folderOf(to.mid(4));
    if (a == b)
        return {};
    for (const auto& reach : kDesignedReaches) {
        if (a == QLatin1String(reach[0]) && b == QLatin1String(reach[1]))
            return {};
    }
    const auto fa = floorOf(a);
    const auto fb = floorOf(b);
    if (!fa || !fb)
        return QStringLiteral("%1 has no floor in the table").arg(fa ? b : a);
    if (fb->layer < fa->layer)
        return {};
    if (fb->layer > fa->layer)
        return QStringLiteral("%1 reaches the layer above (%2)").arg(a, b);
    if (fb->floor < fa->floor)
        return {};
    return QStringLiteral("%1 (floor %2) reaches %3 (floor %4)")
        .arg(a)
        .arg(fa->floor)
        .arg(b)
        .arg(fb->floor);
}

// The file an include names, searched as the compiler does: the including
// file's folder, then the include roots (src/, where every include of another
// folder is rooted, such as "core/model/X.h", and link/include). Nullopt for a
// header that is not ours.
std::optional<QString> resolveInclude(const QDir& root, const QString& file, const QString& text)
{
    const QStringList bases{QFileInfo(file).path(), QStringLiteral("src"),
                            QStringLiteral("link/include")};
    for (const QString& base : bases) {
        const QString candidate = QDir::cleanPath(base + QLatin1Char('/') + text);
        if (QFileInfo::exists(root.filePath(candidate)))
            return candidate;
    }
    return std::nullopt;
}

QDir sourceRoot()
{
    return QDir(QString::fromLocal8Bit(qgetenv("VELANTRO_SOURCE_DIR")));
}

TEST(IncludeLayers, AClimbIsNamedAndTheDesignedReachesPass)
{
    const struct {
        const char* from;
        const char* to;
        bool climbs;
    } cases[] = {
        {"src/ui/pages/main_window/VXAppBar.cpp", "src/core/model/VXModelPreset.h", false},
        {"src/core/model/VXModelPreset.cpp", "src/ui/widgets/Toast.h", true},
        {"src/ui/widgets/Toast.cpp", "src/ui/pages/VXSubWindowPage.h", true},
        {"src/ui/vx_components_package/VXSlider.cpp", "src/ui/widgets/VXAppFont.h", true},
        {"src/core/common/common.cpp", "src/core/controllers/EffectController.h", true},
        {"src/core/common/common.h", "src/core/multi_window/WindowKey.h", true},
        {"src/core/common/l10n/VXLocalizations.cpp", "src/core/common/Console.h", false},
        {"src/core/model/decode/FactoryResetUi.cpp", "src/core/model/VXModelPreset.h", false},
        // Two folders of one floor may not lean on each other.
        {"src/core/controllers/Effect.cpp", "src/core/multi_window/WindowKey.h", true},
        {"src/core/model/VXModelManagerCenter.cpp", "src/core/Task/IR_ImportTask.h", false},
        {"src/core/model/VXModelPresetControl.cpp", "src/core/controllers/EffectController.h",
         false},
        {"src/core/usb_tools/VXDevice.cpp", "src/core/controllers/EffectController.h", true},
        {"src/core/usb_tools/LinkLoader.cpp", "link/include/velantro_link.h", false},
        {"src/ui/pages/X.cpp", "src/ui/multi_window/SubWindowKinds.h", true},
        {"src/core/newfolder/X.cpp", "src/core/common/Console.h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!climb(c.from, c.to).isEmpty(), c.climbs) << c.from << " -> " << c.to;
}

TEST(IncludeLayers, IncludesResolveAsTheCompilerFindsThem)
{
    const QDir root = sourceRoot();
    if (!root.exists(QStringLiteral("src/core")))
        GTEST_SKIP() << "the source tree is not at VELANTRO_SOURCE_DIR";
    const struct {
        const char* file;
        const char* text;
        const char* found;
    } cases[] = {
        // A folder name that both layers have says nothing without its root.
        {"src/ui/pages/X.cpp", "multi_window/SubWindowKinds.h", ""},
        {"src/ui/pages/X.cpp", "ui/multi_window/SubWindowKinds.h",
         "src/ui/multi_window/SubWindowKinds.h"},
        {"src/core/common/X.cpp", "core/multi_window/WindowKey.h",
         "src/core/multi_window/WindowKey.h"},
        // Rooted at src/.
        {"src/ui/pages/X.cpp", "core/model/VXModelPreset.h", "src/core/model/VXModelPreset.h"},
        {"src/core/model/X.cpp", "ui/widgets/Toast.h", "src/ui/widgets/Toast.h"},
        {"src/core/model/X.cpp", "VXModelPreset.h", "src/core/model/VXModelPreset.h"},
        {"src/core/model/decode/X.cpp", "../VXModelPreset.h", "src/core/model/VXModelPreset.h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveInclude(root, c.file, c.text).value_or(QString()), c.found) << c.text;
    // A climb is found whichever way the include is written.
    EXPECT_FALSE(climb("src/core/model/X.cpp",
                       *resolveInclude(root, "src/core/model/X.cpp", "ui/widgets/Toast.h"))
                     .isEmpty());
}

TEST(IncludeLayers, NoIncludeInSrcClimbs)
{
    const QDir root = sourceRoot();
    if (!root.exists(QStringLiteral("src/core")))
        GTEST_SKIP() << "the source tree is not at VELANTRO_SOURCE_DIR";
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList climbs;
    int files = 0;
    QDirIterator it(root.filePath(QStringLiteral("src")),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = root.relativeFilePath(it.next());
        QFile in(root.filePath(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
        ++files;
        int line = 0;
        while (!in.atEnd()) {
            ++line;
            const auto match = include.match(QString::fromUtf8(in.readLine()));
            if (!match.hasMatch())
                continue;
            const auto target = resolveInclude(root, file, match.captured(1));
            if (!target)
                continue;
            const QString why = climb(file, *target);
            if (!why.isEmpty())
                climbs << QStringLiteral("%1:%2 \"%3\": %4")
                              .arg(file)
                              .arg(line)
                              .arg(match.captured(1), why);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(climbs.isEmpty()) << climbs.join(QLatin1Char('\n')).toStdString();
}

} // namespace
