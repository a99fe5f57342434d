/*
 * Gathers the lookups and label helpers shared by the program, and sets up and clears a window's
 * per-connection controllers. The lookups scan small fixed tables and answer unknown input with a
 * fallback value instead of throwing. lazyPutControllers and cleanCache are a pair: the first
 * registers factories and then lets views attach, the second detaches the views and removes the
 * controllers again.
 */
#include "common.h"

#include "Console.h"
#include "WindowContext.h"
#include "controllers/EffectController.h"
#include "controllers/ListSelectedController.h"
#include "controllers/PresetListSourceController.h"
#include "controllers/VXAlgorithmController.h"

#include <memory>

namespace velantro {

QString getPresetNumberWithIndex(int index)
{
    // Four presets make a bank: index 7 gives bank 7 / 4 + 1 = 2 and letter 7 & 3 = 3, so "02-D".
    // The index must not be negative, since division and mask agree only from 0 up.
    const int bank = index / 4 + 1;
    const QChar letter(char16_t(u'A' + (index & 3)));
    return QStringLiteral("%1-").arg(bank, 2, 10, QLatin1Char('0')) + letter;
}

QList<quint32> getProgressColor(const QString& moduleType)
{
    struct Row {
        std::initializer_list<const char*> types;
        quint32 rgb; // the full-opacity colour without its alpha
    };
    static const Row rows[] = {
        {{"AMP"}, 0x4DE1FF},
        {{"IR", "CAB"}, 0xFFF04D},
        {{"EQ"}, 0x4DFF79},
        {{"DRV"}, 0xFF524D},
        {{"DYN"}, 0x4DF0FF},
        {{"FREQ"}, 0x79FF4C},
        {{"RVB"}, 0x4DFFDB},
        {{"FX LOOP", "FX SND", "FX RTN", "FXLOOP", "FXSND", "FXRTN"}, 0xC2EDF2},
        {{"VOL"}, 0xF64DFF},
        {{"MOD"}, 0x4D79FF},
        {{"WAH"}, 0xFF4C91},
        {{"DLY"}, 0x6A4DFF},
        {{"CLONE"}, 0xFF8533},
    };
    for (const Row& row : rows) {
        for (const char* type : row.types) {
            // The alpha byte is added here: "CAB" yields 0x80FFF04D and 0xFFFFF04D.
            if (moduleType == QLatin1String(type))
                return {0x80000000u | row.rgb, 0xFF000000u | row.rgb};
        }
    }
    return {0xFFFFCC80u, 0xFFFFE0B2u, 0xFFFFB74Du};
}

QString getFsFuncNameWithValue(int code)
{
    for (const FsFunction& f : kFSMapFunc) {
        if (f.code == code)
            return QString::fromLatin1(f.name);
    }
    // This text is no function name, so passing it to getFsValueWithName gives -2, not the code
    // that was asked for.
    return QStringLiteral("error");
}

int getFsValueWithName(const QString& name)
{
    for (const FsFunction& f : kFSMapFunc) {
        if (name == QLatin1String(f.name))
            return f.code;
    }
    return -2;
}

const QStringList& styleNameList()
{
    static const QStringList styles = {"Rock", "Metal",  "Pop",  "Blues", "Country",
                                       "Jazz", "Fusion", "Folk", "Funk",  "Acoustic"};
    return styles;
}

QList<WindowKey> windowKeyValues()
{
    return {WindowKey::globalSettings, WindowKey::globalEQ,    WindowKey::globalFW,
            WindowKey::patchSettings,  WindowKey::globalAbout, WindowKey::globalHistory};
}

namespace {
QString afterLastDot(const QString& text)
{
    // Without a dot lastIndexOf gives -1, so mid starts at 0 and the whole text is kept.
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1);
}
} // namespace

std::optional<WindowKey> enumFromString(const QList<WindowKey>& values, const QString& text,
                                        QString* error)
{
    // Both sides are cut to the part after the last dot, so a qualifier in front, whatever it
    // says, does not affect the match.
    const QString wanted = afterLastDot(text);
    for (WindowKey value : values) {
        if (afterLastDot(windowKeyToString(value)) == wanted)
            return value;
    }
    QStringList names;
    for (WindowKey value : values)
        names << windowKeyToString(value);
    // Both texts go into one arg call, so a "%1" inside the searched value is not taken for a
    // placeholder.
    const QString message = QStringLiteral("string转枚举类型出现异常，values:[%1], value:%2")
                                .arg(names.join(QStringLiteral(", ")), text);
    consoleLine(message);
    if (error)
        *error = message;
    return std::nullopt;
}

QString breakWord(const QString& text)
{
    // Twice the length is enough: a single unit becomes two, a surrogate pair three. The last
    // character gets a break mark too, so the result is for display and no longer equals the
    // original text.
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            out += text[++i];
        out += QChar(0x200B);
    }
    return out;
}

namespace {
template <class T>
void putOnce(ControllerRegistry& registry, std::function<std::unique_ptr<T>()> factory)
{
    // Skipping registered types makes repeated calls harmless to live controllers.
    if (!registry.isRegistered<T>())
        registry.lazyPut<T>(std::move(factory));
}
} // namespace

void lazyPutControllers(WindowContext& context)
{
    ControllerRegistry& registry = context.controllers();
    // The effect chain follows the model editor's selection, so it brings the
    // editor's controller up first.
    putOnce<EffectController>(registry, [&registry, &context] {
        // This runs when the effect controller is first looked up, not now, so the editor's
        // controller may be registered further down.
        registry.find<VXAlgorithmController>();
        return std::make_unique<EffectController>(context);
    });
    putOnce<PresetListSourceController>(
        registry, [&context] { return std::make_unique<PresetListSourceController>(context); });
    putOnce<ListSelectedController>(registry,
                                    [] { return std::make_unique<ListSelectedController>(); });
    putOnce<VXAlgorithmController>(
        registry, [&context] { return std::make_unique<VXAlgorithmController>(context); });
    // Comes last because views attaching on this signal may look up any of the controllers above.
    context.announceConnectionReady();
}

void cleanCache(WindowContext& context)
{
    // Views detach before any of this goes; controllers go before the other
    // objects, so their close steps still find them.
    context.dropConnectionState([](ControllerRegistry& registry) {
        // The effect controller goes before the model editor's controller whose selection it
        // follows.
        registry.remove<EffectController>();
        registry.remove<PresetListSourceController>();
        registry.remove<ListSelectedController>();
        registry.remove<VXAlgorithmController>();
    });
}

} // namespace velantro
