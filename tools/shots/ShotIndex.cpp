#include "ShotIndex.h"

#include "ShotSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

// How the screens read in the index; other screens follow in name order.
struct ScreenTitle {
    const char* prefix;
    const char* title;
};
constexpr ScreenTitle kScreens[] = {
    {"connect", "Connection screen"},
    {"import", "Import notices"},
    {"main", "Main window"},
    {"preset", "Preset list actions"},
    {"topbar", "Top bar and drum panel"},
    {"presetbar", "Preset bar"},
    {"menu", "Application menu"},
    {"chain", "Effect chain"},
    {"editor", "Model editor"},
    {"transfer", "Transfer windows"},
    {"notice", "Toasts and dialogs"},
    {"settings", "Global settings and about"},
    {"eq", "Global EQ"},
    {"firmware", "Firmware update"},
    {"assignments", "Preset control assignments"},
};

constexpr int kThumbWidth = 560;
constexpr int kLabelHeight = 26;
constexpr int kGap = 12;
constexpr int kRowsPerSheet = 5;

struct Shot {
    QString name;                 // without the language
    QMap<QString, QString> files; // language -> file name
    QDateTime taken;
};

struct Screen {
    QString prefix;
    QString title;
    QList<Shot> shots;
};

QList<Screen> collect(const QString& dir)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)_([a-z]{2})\\.png$"));
    QMap<QString, Shot> byName;
    const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.png")}, QDir::Files,
                                                        QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = pattern.match(file.fileName());
        if (!match.hasMatch() || !shotLanguages().contains(match.captured(2)))
            continue;
        Shot& shot = byName[match.captured(1)];
        shot.name = match.captured(1);
        shot.files.insert(match.captured(2), file.fileName());
        if (!shot.taken.isValid() || file.lastModified() < shot.taken)
            shot.taken = file.lastModified();
    }
    QList<Shot> shots = byName.values();
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Shot& a, const Shot& b) { return a.taken < b.taken; });

    QList<Screen> screens;
    for (const ScreenTitle& known : kScreens)
        screens.append({QString::fromLatin1(known.prefix), QString::fromLatin1(known.title), {}});
    for (const Shot& shot : shots) {
        const QString prefix = shot.name.section(QLatin1Char('_'), 0, 0);
        auto it = std::find_if(screens.begin(), screens.end(),
                               [&](const Screen& s) { return s.prefix == prefix; });
        if (it == screens.end()) {
            screens.append({prefix, prefix, {}});
            it = screens.end() - 1;
        }
        it->shots.append(shot);
    }
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [](const Screen& s) { return s.shots.isEmpty(); }),
                  screens.end());
    return screens;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

bool writeHtml(const QString& dir, const QList<Screen>& screens)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screenshots</title>\n"
        "<style>body{font-family:sans-serif;background:#202020;color:#ddd;margin:16px}"
        "a{color:#8cf}table{border-collapse:collapse;width:100%}"
        "td,th{vertical-align:top;padding:6px;border-bottom:1px solid #444}"
        "th{text-align:left}td img{width:100%;height:auto;border:1px solid #555}"
        "td.name{width:12em;font-family:monospace}</style></head><body>\n"
        "<h1>Screenshots</h1>\n<p>");
    for (const Screen& screen : screens)
        html += QStringLiteral("<a href=\"#%1\">%2</a> (%3) &middot; ")
                    .arg(screen.prefix, escaped(screen.title))
                    .arg(screen.shots.size());
    html += QStringLiteral("</p>\n");
    for (const Screen& screen : screens) {
        html += QStringLiteral("<h2 id=\"%1\">%2</h2>\n<table><tr><th></th>")
                    .arg(screen.prefix, escaped(screen.title));
        for (const QString& language : shotLanguages())
            html += QStringLiteral("<th>%1</th>").arg(language);
        html += QStringLiteral("</tr>\n");
        for (const Shot& shot : screen.shots) {
            html += QStringLiteral("<tr><td class=\"name\">%1</td>").arg(escaped(shot.name));
            for (const QString& language : shotLanguages()) {
                const QString file = shot.files.value(language);
                html += file.isEmpty() ? QStringLiteral("<td>(none)</td>")
                                       : QStringLiteral("<td><a href=\"%1\"><img src=\"%1\" "
                                                        "loading=\"lazy\" alt=\"%2\"></a></td>")
                                             .arg(escaped(file), escaped(shot.name));
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body></html>\n");

    QFile file(QDir(dir).filePath(QStringLiteral("index.html")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = html.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

// One sheet: a row per shot, the languages in columns, each under its label.
QImage sheet(const QString& dir, const QList<Shot>& rows)
{
    QList<QList<QImage>> thumbs;
    int height = kGap;
    for (const Shot& shot : rows) {
        QList<QImage> row;
        int rowHeight = 0;
        for (const QString& language : shotLanguages()) {
            QImage image(QDir(dir).filePath(shot.files.value(language)));
            if (!image.isNull() && image.width() > kThumbWidth)
                image = image.scaledToWidth(kThumbWidth, Qt::SmoothTransformation);
            rowHeight = std::max(rowHeight, image.height());
            row.append(image);
        }
        thumbs.append(row);
        height += kLabelHeight + rowHeight + kGap;
    }
    const int columns = int(shotLanguages().size());
    QImage out(kGap + columns * (kThumbWidth + kGap), height, QImage::Format_RGB32);
    out.fill(QColor(32, 32, 32));
    QPainter painter(&out);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    int y = kGap;
    for (int r = 0; r < rows.size(); ++r) {
        int rowHeight = 0;
        for (int c = 0; c < columns; ++c) {
            const int x = kGap + c * (kThumbWidth + kGap);
            painter.setPen(QColor(220, 220, 220));
            painter.drawText(
                QRect(x, y, kThumbWidth, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                rows[r].name + QStringLiteral("  [") + shotLanguages()[c] + QLatin1Char(']'));
            const QImage& image = thumbs[r][c];
            if (image.isNull())
                continue;
            painter.drawImage(x, y + kLabelHeight, image);
            painter.setPen(QColor(90, 90, 90));
            painter.drawRect(
                QRect(x, y + kLabelHeight, image.width(), image.height()).adjusted(0, 0, -1, -1));
            rowHeight = std::max(rowHeight, image.height());
        }
        y += kLabelHeight + rowHeight + kGap;
    }
    painter.end();
    return out;
}

} // namespace

bool writeShotIndex(const QString& dir)
{
    const QList<Screen> screens = collect(dir);
    bool ok = writeHtml(dir, screens);
    std::fprintf(stderr, "%s %s/index.html\n", ok ? "wrote" : "could not write", qPrintable(dir));

    const QString sheets = QDir(dir).filePath(QStringLiteral("sheets"));
    QDir(sheets).removeRecursively();
    if (!QDir().mkpath(sheets))
        return false;
    for (const Screen& screen : screens) {
        const int pages = int((screen.shots.size() + kRowsPerSheet - 1) / kRowsPerSheet);
        for (int page = 0; page < pages; ++page) {
            const QString name =
                pages == 1 ? screen.prefix : screen.prefix + QStringLiteral("-%1").arg(page + 1);
            ok &= shotSave(sheet(dir, screen.shots.mid(page * kRowsPerSheet, kRowsPerSheet)),
                           sheets, name);
        }
    }
    return ok;
}
