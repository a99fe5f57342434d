#include "WindowKey.h"

#include "common/Console.h"
#include <QStringList>

#include <array>

namespace velantro {

namespace {

struct KindInfo {
    const char* name;
    const char* title;
    double width;
    double height;
    WindowDataForm data;
};

constexpr std::array<KindInfo, 6> kKinds = {{
    {"globalSettings", "Global Settings", 680, 980, WindowDataForm::object},
    {"globalEQ", "Global EQ", 700, 664, WindowDataForm::text},
    {"globalFW", "Firmware Update", 680, 570, WindowDataForm::none},
    {"patchSettings", "Preset Settings", 740, 540, WindowDataForm::text},
    {"globalAbout", "About", 600, 430, WindowDataForm::none},
    {"globalHistory", "Software History", 600, 430, WindowDataForm::none},
}};

const KindInfo& info(WindowKey key)
{
    return kKinds[size_t(key)];
}

} // namespace

QString windowKeyToString(WindowKey key)
{
    return QStringLiteral("WindowKey.") + QString::fromLatin1(info(key).name);
}

std::optional<WindowKey> windowKeyFromName(const QString& name)
{
    for (size_t i = 0; i < kKinds.size(); ++i) {
        if (name == QLatin1String(kKinds[i].name))
            return WindowKey(int(i));
    }
    return std::nullopt;
}

QList<WindowKey> windowKeyValues()
{
    return QList<WindowKey>(std::begin(kAllWindowKeys), std::end(kAllWindowKeys));
}

namespace {
QString afterLastDot(const QString& text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1);
}
} // namespace

std::optional<WindowKey> enumFromString(const QList<WindowKey>& values, const QString& text,
                                        QString* error)
{
    const QString wanted = afterLastDot(text);
    for (WindowKey value : values) {
        if (afterLastDot(windowKeyToString(value)) == wanted)
            return value;
    }
    QStringList names;
    for (WindowKey value : values)
        names << windowKeyToString(value);
    const QString message = QStringLiteral("string转枚举类型出现异常，values:[%1], value:%2")
                                .arg(names.join(QStringLiteral(", ")), text);
    consoleLine(message);
    if (error)
        *error = message;
    return std::nullopt;
}

QString windowKeyTitle(WindowKey key)
{
    return QString::fromLatin1(info(key).title);
}

QSizeF windowKeySize(WindowKey key)
{
    return {info(key).width, info(key).height};
}

WindowDataForm windowKeyDataForm(WindowKey key)
{
    return info(key).data;
}

QString makeWindowStartArgument(WindowKey key, const QString& data, QString* error)
{
    const QSizeF size = windowKeySize(key);
    nlohmann::ordered_json start = nlohmann::ordered_json::object();
    start["key"] = windowKeyToString(key).toStdString();
    start["size"] = QStringLiteral("Size(%1, %2)")
                        .arg(size.width(), 0, 'f', 1)
                        .arg(size.height(), 0, 'f', 1)
                        .toStdString();
    start["title"] = windowKeyTitle(key).toStdString();
    start["data"] = nullptr;
    switch (windowKeyDataForm(key)) {
    case WindowDataForm::object: {
        auto object = nlohmann::ordered_json::parse(data.toStdString(), nullptr, false);
        if (!object.is_discarded() && object.is_object())
            start["data"] = std::move(object);
        else if (error)
            *error =
                QStringLiteral("the data of %1 is not a JSON object").arg(windowKeyToString(key));
        break;
    }
    case WindowDataForm::text:
        if (!data.isEmpty())
            start["data"] = data.toStdString();
        break;
    case WindowDataForm::none:
        break;
    }
    return QString::fromStdString(start.dump());
}

} // namespace velantro
